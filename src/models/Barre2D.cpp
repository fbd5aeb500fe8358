#include "models/Barre2D.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

std::shared_ptr<cArray> NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi)
{
    auto t = std::make_shared<cArray>();
    t->iArray(lignes, colonnes);
    t->bEditable = editable;
    t->quoi = quoi;
    return t;
}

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

    // Each node's load row through a map (the first row of a node, as a scan finds
    // it); rows for unloaded nodes are appended in the order the bars meet them.
    const int64_t colY = 3;
    std::unordered_map<int64_t, int64_t> ligneDuNoeud;
    ligneDuNoeud.reserve(static_cast<size_t>(std::max<int64_t>(0, m.NFEXT + 2 * m.NELTu)));
    std::vector<double> fy;
    std::vector<int64_t> noeudsAjoutes;
    fy.reserve(static_cast<size_t>(std::max<int64_t>(0, m.NFEXT)));
    for (int64_t i = 1; i <= m.NFEXT; ++i) {
        ligneDuNoeud.emplace(TronqueVersZero(m.cFEXT->Get(i, 1)), i);
        fy.push_back(m.cFEXT->Get(i, colY));
    }
    auto ajoutePoids = [&](int64_t noeud, double poids) {
        auto it = ligneDuNoeud.find(noeud);
        if (it == ligneDuNoeud.end()) {
            fy.push_back(0.0);
            noeudsAjoutes.push_back(noeud);
            it = ligneDuNoeud.emplace(noeud, static_cast<int64_t>(fy.size())).first;
        }
        double& f = fy[static_cast<size_t>(it->second - 1)];
        f = f - poids;
    };

    const double fl = Module1::FacteurLongueur();
    const double unites = Module1::FacteurForce() * (fl * fl * fl);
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
        ajoutePoids(p, poids);
        ajoutePoids(q, poids);
    }

    // One sizing for all the appended rows, then the cells in their row order.
    const int64_t nUser = m.NFEXT;
    const int64_t nCol = m.cFEXT->NbColonnes;
    const int64_t nTotal = nUser + static_cast<int64_t>(noeudsAjoutes.size());
    if (nTotal != nUser) {
        std::vector<double> garde(static_cast<size_t>(nUser * nCol));
        for (int64_t i = 1; i <= nUser; ++i)
            for (int64_t c = 1; c <= nCol; ++c) garde[static_cast<size_t>((i - 1) * nCol + c - 1)] = m.cFEXT->Get(i, c);
        m.cFEXT->iArray(nTotal, nCol);
        for (int64_t i = 1; i <= nUser; ++i)
            for (int64_t c = 1; c <= nCol; ++c) m.cFEXT->Put(i, c, garde[static_cast<size_t>((i - 1) * nCol + c - 1)]);
        for (size_t k = 0; k < noeudsAjoutes.size(); ++k)
            m.cFEXT->Put(nUser + 1 + static_cast<int64_t>(k), 1, static_cast<double>(noeudsAjoutes[k]));
        m.NFEXT = nTotal;
    }
    for (int64_t i = 1; i <= m.NFEXT; ++i) m.cFEXT->Put(i, colY, fy[static_cast<size_t>(i - 1)]);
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
    const cArray& fext = *m.cFEXTu;
    for (int64_t i = 1; i <= m.NFEXTu; ++i) {
        for (int64_t c = 2; c <= m.NDLN + 1; ++c) {
            if (!Fini(fext.Get(i, c))) {
                Module1::AfficheErreurNum(Module1::erreur01(), i);
                return false;
            }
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
    return Surete(m);
}

int64_t Barres::CalculSysteme(ElemFin& m)
{
    if (m.PrefVerifData != 1) {
        const int64_t debut = ihm().Ticks();
        if (!Surete(m)) {
            m.bCalcul = false;
            m.TempsCalcul = ihm().Ticks() - debut;
            return 0;
        }
    }
    return m.ElemFin::CalculSysteme();
}

bool Barres::VerifDDL(ElemFin& m, int64_t multiplicateur)
{
    int64_t S = 0;
    for (int64_t i = 1; i <= m.NREACu; ++i)
        for (int64_t j = 1; j <= m.NDLN; ++j) S = TronqueVersZero(static_cast<double>(S) + m.cREACu->Get(i, j + 1));
    if (S + m.NELTu < multiplicateur * m.NNTu) {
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
    const std::string L = Module1::UniteLongueur;
    Entete(r, 0, Module1::Titre21(), FormatR(), 80);
    for (int64_t d = 1; d <= m.NDLN; ++d)
        Entete(r, d, std::string("d") + kAxes[d - 1] + " [" + L + "]", FormatD(), larg);
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t d = 1; d <= m.NDLN; ++d) {
            const int64_t k = TronqueVersZero(m.cIVK->Get((i - 1) * m.NDLN + d, 1));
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
    const std::string F = Module1::UniteForce;
    Entete(r, 0, Module1::Titre20(), FormatR(), 80);
    Entete(r, 1, Module1::Titre219(), FormatI(), 80);
    static const char* const noms[3] = {"Rx", "Ry", "Rz"};
    for (int64_t d = 1; d <= m.NDLN; ++d) Entete(r, d + 1, std::string(noms[d - 1]) + " [" + F + "]", FormatD(), larg);

    // The applied load of a node: its first row in cFEXT, compared as a double.
    std::unordered_map<double, int64_t> ligneCharge;
    ligneCharge.reserve(static_cast<size_t>(std::max<int64_t>(0, m.NFEXT)));
    for (int64_t i = m.NFEXT; i >= 1; --i) ligneCharge[m.cFEXT->Get(i, 1)] = i;

    const int64_t ndof = m.NDLN * m.NNT;
    const int64_t lignesIVK = m.cIVK->NbLignes;
    for (int64_t i = 1; i <= m.NREAC; ++i) {
        const int64_t n = TronqueVersZero(m.cREAC->Get(i, 1));
        r.Put(i, 1, static_cast<double>(n));
        for (int64_t d = 1; d <= m.NDLN; ++d) {
            double R = 0.0;
            const int64_t k = TronqueVersZero(m.cIVK->Get((n - 1) * m.NDLN + d, 1));
            if (k < 0) {
                const int64_t b = -k;
                const auto it = ligneCharge.find(static_cast<double>(n));
                const double charge = it == ligneCharge.end() ? 0.0 : m.cFEXT->Get(it->second, d + 1);
                R = -charge;
                for (int64_t l = 1; l <= ndof && l <= lignesIVK; ++l) {
                    const int64_t eq = TronqueVersZero(m.cIVK->Val(l, 1));
                    if (eq > 0) R = m.cVKR->Get(b, eq) * m.cUNO->Get(eq, 1) + R;
                }
            }
            r.Put(i, d + 1, R);
        }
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
    double sigma = A != 0.0 ? -N1 / A : 0.0;
    if (!Fini(sigma)) sigma = 0.0;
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
           Module1::Titre36() + " [" + std::string(Module1::UniteForce) + "/" + std::string(Module1::UniteLongueur) + "2]",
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
    const std::string L = Module1::UniteLongueur;
    const std::string F = Module1::UniteForce;
    const std::string R = FormatR(), I = FormatI(), D = FormatD();
    auto mx = [W](int64_t minimum) { return std::max<int64_t>(minimum, W); };

    m.TitrePb = m.NDIM == 3 ? Module1::TitrePb13() : Module1::TitrePb12();

    Entete(*m.cCORGu, 0, Module1::Titre17(), R, 80);
    for (int64_t d = 1; d <= m.NDIM; ++d) Entete(*m.cCORGu, d, std::string(kAxes[d - 1]) + " [" + L + "]", D, mx(80));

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
    for (int64_t d = 1; d <= m.NDLN; ++d) Entete(*m.cFEXTu, d + 1, std::string(forces[d - 1]) + " [" + F + "]", D, mx(80));

    static const char* const blocages[3] = {"Rx", "Ry", "Rz"};
    Entete(*m.cREACu, 0, Module1::Titre20(), R, 80);
    Entete(*m.cREACu, 1, Module1::Titre219(), I, 80);
    for (int64_t d = 1; d <= m.NDLN; ++d) Entete(*m.cREACu, d + 1, blocages[d - 1], I, 40);
}

// ---------------------------------------------------------------------------------
// Barre2D
// ---------------------------------------------------------------------------------

void Barre2D::iElemFin()
{
    iElemFin0();
    TypePb = 12;
    TitrePb = Module1::TitrePb12();
    NDIM = 2;
    NNEL = 2;
    NDLN = 2;
    NNTu = 3;
    NELTu = 3;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 2;
    Young = 200000;
    section = 12;
    Densite = 7.8;
    fibreexty = 0;
    fibreextz = 0;
    trans = 0;
    poisson = 0.2;
    Pesanteur = 0;
    inertiex = 0;
    inertiey = 0;
    inertiez = 0;

    cCORP = NouvelleTable(0, NDIM, true, 6);

    cCORGu = NouvelleTable(NNTu, NDIM, true, 1);
    const double noeuds[3][2] = {{0, 0}, {400, 200}, {0, 400}};
    for (int64_t i = 1; i <= NNTu; ++i)
        for (int64_t d = 1; d <= NDIM; ++d) cCORGu->Put(i, d, noeuds[i - 1][d - 1]);
    cCORG = std::make_shared<cArray>();

    cCONECu = NouvelleTable(NELTu, NNEL + 3, true, 2);
    const double barres[3][2] = {{1, 2}, {2, 3}, {3, 1}};
    for (int64_t i = 1; i <= NELTu; ++i) {
        cCONECu->Put(i, 1, barres[i - 1][0]);
        cCONECu->Put(i, 2, barres[i - 1][1]);
        cCONECu->Put(i, 3, Young);
        cCONECu->Put(i, 4, section);
        cCONECu->Put(i, 5, Densite);
    }
    cCONEC = std::make_shared<cArray>();

    cFEXTu = NouvelleTable(NFEXTu, NDLN + 1, true, 3);
    cFEXTu->Put(1, 1, 2);
    cFEXTu->Put(1, 2, 0);
    cFEXTu->Put(1, 3, -1000);
    cFEXT = std::make_shared<cArray>();

    cFREPu = std::make_shared<cArray>();
    cFREPu->iArray(0, 3);

    cREACu = NouvelleTable(NREACu, NDLN + 1, true, 4);
    const double appuis[2][3] = {{1, 1, 0}, {3, 1, 1}};
    for (int64_t i = 1; i <= NREACu; ++i)
        for (int64_t c = 1; c <= NDLN + 1; ++c) cREACu->Put(i, c, appuis[i - 1][c - 1]);
    cREAC = std::make_shared<cArray>();

    cResult = NouvelleTable(NNTu, NDLN, false, 0);

    Barres::MatricesDeTravail(*this);

    InitEntete();
}

void Barre2D::Deplacements() { Barres::Deplacements(*this); }
void Barre2D::Contraintes() { Barres::Contraintes(*this, 120); }
void Barre2D::Reactions() { Barres::Reactions(*this); }
bool Barre2D::DimMatCalcul() { return Barres::DimMatCalcul(*this); }
bool Barre2D::VerifCarac() { return Barres::VerifCarac(*this); }
int64_t Barre2D::CalculSysteme() { return Barres::CalculSysteme(*this); }
bool Barre2D::VerifDDL() { return Barres::VerifDDL(*this, 2); }
bool Barre2D::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }
void Barre2D::InitEntete() { Barres::InitEntete(*this, 110); }
void Barre2D::ConstDonnees() { Barres::ConstDonnees(*this); }
double Barre2D::FindDeplacementU(int64_t noeud, int64_t ddl) { return FindDeplacement(noeud, ddl); }
void Barre2D::EffortElemU(int64_t element, std::array<double, 21>& valeurs)
{
    DpltElem(element, valeurs);
    EffortElem(element, valeurs);
}
double Barre2D::ContrainteMax() { return Barres::ContrainteMax(*this); }
void Barre2D::ContElem(int64_t element, std::array<double, 21>& valeurs) { Barres::ContElem(*this, element, valeurs, 6); }

void Barre2D::ConstKe(int64_t element, double L)
{
    cVKE->Zero();
    const double E = cCONEC->Get(element, 3);
    const double A = cCONEC->Get(element, 4);
    // A bar without length has no stiffness (it is refused before any calculation).
    const double k = (L > 0.0 && Fini(L)) ? (A * E) / L : 0.0;
    const int64_t m = NDLN + 1;
    cVKE->Put(1, 1, k);
    cVKE->Put(1, m, -k);
    cVKE->Put(m, 1, -k);
    cVKE->Put(m, m, k);
}

void Barre2D::ConstB(double s, double c)
{
    cB->Zero();
    cBT->Zero();
    for (int64_t o = 0; o <= 2; o += 2) {
        cB->Put(o + 1, o + 1, c);
        cB->Put(o + 1, o + 2, s);
        cB->Put(o + 2, o + 1, -s);
        cB->Put(o + 2, o + 2, c);
    }
    cBT->Copie(*cB);
    cBT->Transpose();
}

namespace {
// Sine and cosine of plane bar e, (0, 0) when it has no length.
void AngleBarre2D(const ElemFin& m, int64_t e, double& L, double& s, double& c)
{
    const int64_t p = TronqueVersZero(m.cCONEC->Get(e, 1));
    const int64_t q = TronqueVersZero(m.cCONEC->Get(e, 2));
    const double dx = m.cCORG->Get(q, 1) - m.cCORG->Get(p, 1);
    const double dy = m.cCORG->Get(q, 2) - m.cCORG->Get(p, 2);
    L = std::sqrt(dx * dx + dy * dy);
    if (L > 0.0 && Fini(L)) {
        s = dy / L;
        c = dx / L;
    } else {
        s = 0.0;
        c = 0.0;
    }
}
}  // namespace

void Barre2D::CalculKe(int64_t element)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, n);
    double L = 0.0, s = 0.0, c = 0.0;
    AngleBarre2D(*this, element, L, s, c);
    ConstKe(element, L);
    ConstB(s, c);
    travail.Multiplication(*cVKE, *cB);
    cVKE->Multiplication(*cBT, travail);
}

void Barre2D::DpltElem(int64_t element, std::array<double, 21>& D)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, 1);
    if (cVEE->NbLignes != n || cVEE->NbColonnes != 1) cVEE->imatrice(n, 1);
    for (int64_t i = 1; i <= NNEL; ++i) {
        const int64_t noeud = TronqueVersZero(cCONEC->Get(element, i));
        for (int64_t j = 1; j <= NDLN; ++j) {
            const int64_t q = TronqueVersZero(cIVK->Get((noeud - 1) * NDLN + j, 1));
            cVEE->Put((i - 1) * NDLN + j, 1, q > 0 ? cUNO->Get(q, 1) : 0.0);
        }
    }
    double L = 0.0, s = 0.0, c = 0.0;
    AngleBarre2D(*this, element, L, s, c);
    ConstB(s, c);
    travail.Multiplication(*cB, *cVEE);
    D[0] = travail.Get(1, 1);
    D[1] = travail.Get(2, 1);
    D[2] = 0.0;
    D[3] = travail.Get(3, 1);
    D[4] = travail.Get(4, 1);
    D[5] = 0.0;
    D[6] = L;
}

void Barre2D::EffortElem(int64_t element, std::array<double, 21>& D)
{
    const int64_t n = NDLN * NNEL;
    matrice travail;
    travail.imatrice(n, 1);
    if (cVEE->NbLignes != n || cVEE->NbColonnes != 1) cVEE->imatrice(n, 1);
    cVEE->Put(1, 1, D[0]);
    cVEE->Put(2, 1, D[1]);
    cVEE->Put(3, 1, D[3]);
    cVEE->Put(4, 1, D[4]);
    ConstKe(element, D[6]);
    travail.Multiplication(*cVKE, *cVEE);
    D[0] = travail.Get(1, 1);
    D[1] = travail.Get(2, 1);
    D[2] = 0.0;
    D[3] = travail.Get(3, 1);
    D[4] = travail.Get(4, 1);
    D[5] = 0.0;
}
