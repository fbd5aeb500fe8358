#include "models/Barres.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

std::shared_ptr<matrice> NouvelleMatrice(int64_t lignes, int64_t colonnes)
{
    auto m = std::make_shared<matrice>();
    m->imatrice(lignes, colonnes);
    return m;
}

// Writes one column header; a table read with fewer columns than designed keeps its
// arrays as they are.
void Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg)
{
    const auto i = static_cast<size_t>(col);
    if (col < 0 || i >= t.TitreCol.size() || i >= t.FormatCol.size() || i >= t.largCol.size()) return;
    t.TitreCol[i] = titre;
    t.FormatCol[i] = format;
    t.largCol[i] = larg;
}

int64_t LargeurBase()
{
    return 7 * (static_cast<int64_t>(Module1::NbDigitEntier) + static_cast<int64_t>(Module1::NbDigitDeci) + 2);
}

std::string FormatR() { return Module1::FormatColonne(Module1::NbDigitEntier, 0); }
std::string FormatI() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, 0); }
std::string FormatD() { return Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci); }

// The name of axis d (1 to 3) with a prefix; a dof beyond the three axes has no name
// of its own and gets its number.
std::string NomAxe(const char* const (&noms)[3], int64_t d)
{
    if (d >= 1 && d <= 3) return noms[d - 1];
    return std::to_string(d);
}

const char* const kAxes[3] = {"x", "y", "z"};

// Length of bar `e` of `conec` over the nodes of `corg`; NaN when a node is outside
// the table, so that callers refuse it rather than read a beeping 0.
double LongueurBarre(const cArray& corg, const cArray& conec, int64_t e, int64_t ndim, int64_t nbNoeuds)
{
    const int64_t p = TronqueVersZero(conec.Get(e, 1));
    const int64_t q = TronqueVersZero(conec.Get(e, 2));
    if (p < 1 || p > nbNoeuds || q < 1 || q > nbNoeuds) return std::nan("");
    double s = 0.0;
    for (int64_t d = 1; d <= ndim; ++d) {
        const double delta = corg.Get(q, d) - corg.Get(p, d);
        s = s + delta * delta;
    }
    return std::sqrt(s);
}

bool Fini(double x) { return std::isfinite(x); }

}  // namespace

void Barres::MatricesDeTravail(ElemFin& m)
{
    m.cIVK = NouvelleMatrice(10, 1);
    m.cVKE = NouvelleMatrice(10, 10);
    m.cBT = NouvelleMatrice(10, 10);
    m.cB = NouvelleMatrice(10, 10);
    m.cVKG = NouvelleMatrice(10, 10);
    m.cVKR = NouvelleMatrice(2, 8);
    m.cUNO = NouvelleMatrice(8, 1);
    m.cVEE = NouvelleMatrice(m.NDLN * m.NNEL, 1);
}

// ---------------------------------------------------------------------------------
// Shared bodies
// ---------------------------------------------------------------------------------

double Barres::Longueur(const ElemFin& m, int64_t e)
{
    const double L = LongueurBarre(*m.cCORG, *m.cCONEC, e, m.NDIM, m.cCORG->NbLignes);
    return std::isnan(L) ? 0.0 : L;
}

void Barres::ConstDonnees(ElemFin& m)
{
    m.NNT = m.NNTu;
    m.cCORG = std::make_shared<cArray>();
    m.cCORG->Copie(*m.cCORGu);
    m.NELT = m.NELTu;
    m.cCONEC = std::make_shared<cArray>();
    m.cCONEC->Copie(*m.cCONECu);
    m.NREAC = m.NREACu;
    m.cREAC = std::make_shared<cArray>();
    m.cREAC->Copie(*m.cREACu);
    m.NFEXT = m.NFEXTu;
    m.cFEXT = std::make_shared<cArray>();
    m.cFEXT->Copie(*m.cFEXTu);
    if (m.Pesanteur == 0) return;

    const double fl = Module1::FacteurLongueur(m.Unites());
    const double unites = Module1::FacteurForce(m.Unites()) * (fl * fl * fl);
    const cArray& corg = *m.cCORGu;
    const cArray& conec = *m.cCONECu;
    for (int64_t i = 1; i <= m.NELTu; ++i) {
        const int64_t p = TronqueVersZero(conec.Get(i, 1));
        const int64_t q = TronqueVersZero(conec.Get(i, 2));
        m.section = conec.Get(i, 4);
        m.Densite = conec.Get(i, 5);
        double s = 0.0;
        for (int64_t d = 1; d <= m.NDIM; ++d) {
            const double delta = corg.Get(q, d) - corg.Get(p, d);
            s = s + delta * delta;
        }
        const double L = std::sqrt(s);
        const double poids = L * m.Densite * m.section * 9810.0 / unites / 2.0;
        m.addPoids(p, poids);
        m.addPoids(q, poids);
    }
}

bool Barres::DimMatCalcul(ElemFin& m)
{
    m.ConstDonnees();
    const int64_t n = m.NNEL * m.NDLN;
    if (!m.cVKE->Dimensionner(n, n)) return false;
    if (!m.cBT->Dimensionner(n, n)) return false;
    if (!m.cB->Dimensionner(n, n)) return false;
    return m.DimSysteme();
}

bool Barres::Surete(ElemFin& m)
{
    const cArray& conec = *m.cCONECu;
    for (int64_t i = 1; i <= m.NELTu; ++i) {
        const int64_t p = TronqueVersZero(conec.Get(i, 1));
        const int64_t q = TronqueVersZero(conec.Get(i, 2));
        if (p < 1 || p > m.NNTu || q < 1 || q > m.NNTu || p == q) {
            Module1::AfficheErreurNum(Module1::erreur17(), i);
            return false;
        }
        const double L = LongueurBarre(*m.cCORGu, conec, i, m.NDIM, m.NNTu);
        const double E = conec.Get(i, 3);
        const double A = conec.Get(i, 4);
        const bool densiteOk = m.Pesanteur == 0 || Fini(conec.Get(i, 5));
        // Finite values can still overflow once multiplied: the stiffness E·A/L and
        // the bar's weight must be finite too.
        const bool raideurOk = Fini(A * E / L);
        const bool poidsOk = m.Pesanteur == 0 || Fini(L * conec.Get(i, 5) * A * 9810.0);
        if (!(L > 0.0) || !Fini(L) || A == 0.0 || !Fini(A) || !Fini(E) || !densiteOk || !raideurOk || !poidsOk) {
            Module1::AfficheErreurNum(Module1::erreur16(), i);
            return false;
        }
    }
    return true;
}

bool Barres::VerifCarac(ElemFin& m)
{
    bool ok = true;
    int64_t i = 1;
    for (; i <= m.NELTu; ++i) {
        if (m.cCONECu->Get(i, 3) == 0.0) ok = false;
        if (m.cCONECu->Get(i, 4) == 0.0) ok = false;
        if (!ok) break;
    }
    if (!ok) {
        Module1::AfficheErreurNum(Module1::erreur16(), i);
        return false;
    }
    return m.VerifSurete();
}

bool Barres::VerifDDL(ElemFin& m, int64_t multiplicateur)
{
    int64_t S = 0;
    for (int64_t i = 1; i <= m.NREACu; ++i)
        for (int64_t j = 1; j <= m.NDLN; ++j) S = TronqueVersZero(static_cast<double>(S) + m.cREACu->Get(i, j + 1));
    // A flag of 1e300 saturates the sum: compared without adding, nothing overflows.
    if (SommeSaturee(S, m.NELTu) < ProduitSature(multiplicateur, m.NNTu)) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

void Barres::Deplacements(ElemFin& m)
{
    const int64_t W = LargeurBase();
    const int64_t larg = std::max<int64_t>(80, W);
    cArray& r = *m.cResult;
    // Rows of the calculation that produced the solution, not of the node table now.
    const int64_t lignes = m.NNT;
    r.iArray(lignes, m.NDLN);
    r.quoi = 11;
    const std::string L = m.UniteLongueur;
    Entete(r, 0, Module1::Titre21(), FormatR(), 80);
    for (int64_t d = 1; d <= m.NDLN; ++d)
        Entete(r, d, "d" + NomAxe(kAxes, d) + " [" + L + "]", FormatD(), larg);
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t d = 1; d <= m.NDLN; ++d) {
            const int64_t k = m.NumeroEquation(i, d);
            r.Put(i, d, k > 0 ? m.cUNO->Get(k, 1) : 0.0);
        }
}

void Barres::Reactions(ElemFin& m)
{
    const int64_t W = LargeurBase();
    const int64_t larg = std::max<int64_t>(80, W);
    cArray& r = *m.cResult;
    r.iArray(m.NREAC, m.NDLN + 1);
    r.quoi = 13;
    const std::string F = m.UniteForce;
    Entete(r, 0, Module1::Titre20(), FormatR(), 80);
    Entete(r, 1, Module1::Titre219(), FormatI(), 80);
    static const char* const noms[3] = {"Rx", "Ry", "Rz"};
    for (int64_t d = 1; d <= m.NDLN; ++d) Entete(r, d + 1, NomAxe(noms, d) + " [" + F + "]", FormatD(), larg);

    for (int64_t i = 1; i <= m.NREAC; ++i) {
        const int64_t n = TronqueVersZero(m.cREAC->Get(i, 1));
        r.Put(i, 1, static_cast<double>(n));
        for (int64_t d = 1; d <= m.NDLN; ++d) r.Put(i, d + 1, m.ReactionDdl(n, d));
    }
}

void Barres::ContElem(ElemFin& m, int64_t e, std::array<double, 21>& D, int64_t indiceLongueur)
{
    const double A = m.cCONEC->Get(e, 4);
    m.DpltElem(e, D);
    m.EffortElem(e, D);
    const double N1 = D[0];
    const double L = D[static_cast<size_t>(indiceLongueur)];
    // A section of 0 is refused before any calculation; one read from an old document
    // still gives no stress rather than an infinite one.
    const double sigma = A != 0.0 ? -N1 / A : 0.0;
    D[0] = sigma;
    D[1] = 0.0;
    D[3] = 0.0;
    D[5] = L;
    D[6] = 0.0;
    D[7] = m.VonMises(std::fabs(sigma), 0, 0, 0, 0, 0);
}

void Barres::Contraintes(ElemFin& m, int64_t largeurMin)
{
    cArray& r = *m.cResult;
    const int64_t n = m.NELT;
    r.iArray(n, 1);
    r.quoi = 12;
    Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    Entete(r, 1,
           Module1::Titre36() + " [" + m.Unites().Contrainte() + "]",
           FormatD(), std::max<int64_t>(largeurMin, LargeurBase()));
    for (int64_t i = 1; i <= n; ++i) {
        m.ContElem(i, m.TorCont);
        r.Put(i, 1, m.TorCont[0]);
    }
}

double Barres::ContrainteMax(ElemFin& m)
{
    double mx = 0.0;
    for (int64_t i = 1; i <= m.NELT; ++i) {
        m.ContElem(i, m.TorCont);
        if (m.TorCont[0] > mx) mx = m.TorCont[0];
    }
    return mx;
}

void Barres::InitEntete(ElemFin& m, int64_t largeurYoung)
{
    const int64_t W = LargeurBase();
    const std::string L = m.UniteLongueur;
    const std::string F = m.UniteForce;
    const std::string R = FormatR(), I = FormatI(), D = FormatD();
    auto mx = [W](int64_t minimum) { return std::max<int64_t>(minimum, W); };

    m.TitrePb = m.NDIM == 3 ? Module1::TitrePb13() : Module1::TitrePb12();

    Entete(*m.cCORGu, 0, Module1::Titre17(), R, 80);
    for (int64_t d = 1; d <= m.NDIM; ++d) Entete(*m.cCORGu, d, NomAxe(kAxes, d) + " [" + L + "]", D, mx(80));

    cArray& el = *m.cCONECu;
    Entete(el, 0, Module1::Titre18(), R, 80);
    Entete(el, 1, Module1::Titre22(), I, 80);
    Entete(el, 2, Module1::Titre23(), I, 80);
    Entete(el, 3, "Young [" + F + "/" + L + "2]", I, mx(largeurYoung));
    Entete(el, 4, Module1::Titre66() + " [" + L + "2]", D, mx(100));
    Entete(el, 5, Module1::Titre14(), D, mx(80));

    static const char* const forces[3] = {"Fx", "Fy", "Fz"};
    Entete(*m.cFEXTu, 0, Module1::Titre19(), R, 80);
    Entete(*m.cFEXTu, 1, Module1::Titre219(), I, 80);
    for (int64_t d = 1; d <= m.NDLN; ++d) Entete(*m.cFEXTu, d + 1, NomAxe(forces, d) + " [" + F + "]", D, mx(80));

    static const char* const blocages[3] = {"Rx", "Ry", "Rz"};
    Entete(*m.cREACu, 0, Module1::Titre20(), R, 80);
    Entete(*m.cREACu, 1, Module1::Titre219(), I, 80);
    for (int64_t d = 1; d <= m.NDLN; ++d) Entete(*m.cREACu, d + 1, NomAxe(blocages, d), I, 40);
}

