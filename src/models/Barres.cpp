#include "models/Barres.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Triangles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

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
    const int64_t p = TronqueVersZero(Filaire::Lit(conec, e, 1));
    const int64_t q = TronqueVersZero(Filaire::Lit(conec, e, 2));
    if (p < 1 || p > nbNoeuds || q < 1 || q > nbNoeuds) return std::nan("");
    double s = 0.0;
    for (int64_t d = 1; d <= ndim; ++d) {
        const double delta = Filaire::Lit(corg, q, d) - Filaire::Lit(corg, p, d);
        s = s + delta * delta;
    }
    return std::sqrt(s);
}

bool Fini(double x) { return std::isfinite(x); }

}  // namespace

Barres::Barres(int64_t largeurYoung, int64_t largeurContrainte)
    : largeurYoung_(largeurYoung), largeurContrainte_(largeurContrainte)
{
}

void Barres::Exemple(int64_t typePb, int64_t ndim, const std::vector<std::vector<double>>& noeuds,
                     const std::vector<std::array<double, 2>>& barres, const std::vector<double>& charge,
                     const std::vector<std::vector<double>>& appuis)
{
    std::vector<std::vector<double>> elements;
    for (const auto& b : barres) elements.push_back({b[0], b[1], 200000, 12, 7.8});
    ModeleExemple({typePb, ndim, 2, ndim, 200000, 12, 0, 0, ndim, 5, noeuds, elements, {charge}, appuis});
    cFREPu = std::make_shared<cArray>();
    cFREPu->iArray(0, 3);
    InitEntete();
}

void Barres::ConstDonnees()
{
    auto copie = [](std::shared_ptr<cArray>& t, const cArray& u) {
        t = std::make_shared<cArray>();
        t->Copie(u);
    };
    NNT = NNTu;
    copie(cCORG, *cCORGu);
    NELT = NELTu;
    copie(cCONEC, *cCONECu);
    NREAC = NREACu;
    copie(cREAC, *cREACu);
    NFEXT = NFEXTu;
    copie(cFEXT, *cFEXTu);
    if (Pesanteur == 0) return;
    RetientUnites();

    // Half of each bar's weight on each of its end nodes, in element order, then onto
    // the load rows at once (as addPoids would, one at a time).
    const cArray& conec = *cCONECu;
    std::vector<std::pair<int64_t, double>> poids;
    poids.reserve(2 * static_cast<size_t>(std::max<int64_t>(NELTu, 0)));
    for (int64_t i = 1; i <= NELTu; ++i) {
        const int64_t p = TronqueVersZero(conec.Get(i, 1));
        const int64_t q = TronqueVersZero(conec.Get(i, 2));
        const double w = DemiPoids<double>(i);
        poids.emplace_back(p, w);
        poids.emplace_back(q, w);
    }
    if (NELTu >= 1) {
        section = conec.Get(NELTu, 4);
        Densite = conec.Get(NELTu, 5);
    }
    Triangles::AjoutePoids(*this, poids, Genre().colonnePoids);
}

template <class T>
T Barres::DemiPoids(int64_t i) const
{
    using std::sqrt;
    const cArray& corg = *cCORGu;
    const cArray& conec = *cCONECu;
    const int64_t p = TronqueVersZero(Lit(conec, i, 1));
    const int64_t q = TronqueVersZero(Lit(conec, i, 2));
    T s = 0;
    for (int64_t d = 1; d <= NDIM; ++d) {
        const T delta = T(Lit(corg, q, d)) - Lit(corg, p, d);
        s = s + delta * delta;
    }
    return DemiPoids<T>(i, sqrt(s));
}

template <class T>
T Barres::DemiPoids(int64_t i, T L) const
{
    const double fl = facteurLongueur_;
    const T unites = T(facteurForce_) * (T(fl) * fl * fl);
    const cArray& conec = *cCONECu;
    return L * T(Lit(conec, i, 5)) * Lit(conec, i, 4) * 9810 / unites / 2;
}

void Barres::ChargesEtendues(int64_t element, std::vector<long double>& fe) const { Poids(element, nullptr, fe); }

void Barres::Poids(int64_t element, const long double* L, std::vector<long double>& fe) const
{
    if (Pesanteur == 0 || element < 1 || element > NELTu) return;
    const int64_t d = Genre().colonnePoids - 2;
    if (d < 0 || d >= NDLN || fe.size() < size_t(2 * NDLN)) return;
    const long double poids = L ? DemiPoids<long double>(element, *L) : DemiPoids<long double>(element);
    fe[size_t(d)] -= poids;
    fe[size_t(NDLN + d)] -= poids;
}

bool Barres::VerifSurete()
{
    if (!ElemFin::VerifSurete()) return false;
    const cArray& conec = *cCONECu;
    for (int64_t i = 1; i <= NELTu; ++i) {
        const int64_t p = TronqueVersZero(Lit(conec, i, 1));
        const int64_t q = TronqueVersZero(Lit(conec, i, 2));
        if (p < 1 || p > NNTu || q < 1 || q > NNTu || p == q) {
            Module1::AfficheErreurNum(Module1::erreur17(), i);
            return false;
        }
        const double L = LongueurBarre(*cCORGu, conec, i, NDIM, NNTu);
        const double E = Lit(conec, i, 3);
        const double A = Lit(conec, i, 4);
        const bool densiteOk = Pesanteur == 0 || Fini(Lit(conec, i, 5));
        // Finite values can still overflow once multiplied: the stiffness E·A/L and
        // the bar's weight must be finite too.
        const bool raideurOk = Fini(A * E / L);
        const bool poidsOk = Pesanteur == 0 || Fini(L * Lit(conec, i, 5) * A * 9810.0);
        if (!(L > 0.0) || !Fini(L) || A == 0.0 || !Fini(A) || !Fini(E) || !densiteOk || !raideurOk || !poidsOk) {
            Module1::AfficheErreurNum(Module1::erreur16(), i);
            return false;
        }
    }
    return true;
}

bool Barres::VerifCarac()
{
    bool ok = true;
    int64_t i = 1;
    for (; i <= NELTu; ++i) {
        if (cCONECu->Get(i, 3) == 0.0) ok = false;
        if (cCONECu->Get(i, 4) == 0.0) ok = false;
        if (!ok) break;
    }
    if (!ok) {
        Module1::AfficheErreurNum(Module1::erreur16(), i);
        return false;
    }
    return VerifSurete();
}

bool Barres::VerifDDL()
{
    int64_t S = 0;
    for (int64_t i = 1; i <= NREACu; ++i)
        for (int64_t j = 1; j <= NDLN; ++j) S = TronqueVersZero(static_cast<double>(S) + cREACu->Get(i, j + 1));
    // A flag of 1e300 saturates the sum: compared without adding, nothing overflows.
    if (SommeSaturee(S, NELTu) < ProduitSature(NDLN, NNTu)) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

void Barres::Deplacements()
{
    const int64_t larg = Largeur(80);
    cArray& r = *cResult;
    // Rows of the calculation that produced the solution, not of the node table now.
    const int64_t lignes = NNT;
    r.iArray(lignes, NDLN);
    r.quoi = 11;
    const std::string L = UniteLongueur;
    Entete(r, 0, Module1::Titre21(), FormatR(), 80);
    for (int64_t d = 1; d <= NDLN; ++d) Entete(r, d, "d" + NomAxe(kAxes, d) + " [" + L + "]", FormatD(), larg);
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t d = 1; d <= NDLN; ++d) {
            const int64_t k = NumeroEquation(i, d);
            r.Put(i, d, k > 0 ? cUNO->Get(k, 1) : 0.0);
        }
}

void Barres::Reactions()
{
    const int64_t larg = Largeur(80);
    cArray& r = *cResult;
    r.iArray(NREAC, NDLN + 1);
    r.quoi = 13;
    const std::string F = UniteForce;
    Entete(r, 0, Module1::Titre20(), FormatR(), 80);
    Entete(r, 1, Module1::Titre219(), FormatI(), 80);
    static const char* const noms[3] = {"Rx", "Ry", "Rz"};
    for (int64_t d = 1; d <= NDLN; ++d) Entete(r, d + 1, NomAxe(noms, d) + " [" + F + "]", FormatD(), larg);

    for (int64_t i = 1; i <= NREAC; ++i) {
        const int64_t n = TronqueVersZero(cREAC->Get(i, 1));
        r.Put(i, 1, static_cast<double>(n));
        for (int64_t d = 1; d <= NDLN; ++d) r.Put(i, d + 1, ReactionDdl(n, d));
    }
}

void Barres::ConstKe(int64_t element, double L)
{
    EffaceRaideur();
    Raideur(element, L, raideur_);
}

void Barres::ConstKeEtendu(int64_t element, long double L, Carre<long double>& K) const { Raideur(element, L, K); }

long double Barres::DirectionEtendue(const long double (&d)[3], long double (&r)[3]) const
{
    long double Q[3][3] = {};
    const long double L = AxesEtendus(d, Q);
    for (int64_t j = 0; j < 3; ++j) r[j] = Q[0][j];
    return L;
}

bool Barres::Normal(int64_t element, const long double* ue, const long double* ueBas, long double& N, long double& t,
                    long double (&r)[3], long double& L) const
{
    const int64_t m = NDLN, n = DdlElement();
    if (n != 2 * m || m > 3) return false;
    long double d[3] = {};
    VecteurEtendu(element, d);
    L = DirectionEtendue(d, r);
    const long double k = RaideurAxiale(element, L);
    long double allonge = 0.0L, ampleur = 0.0L;
    for (int64_t j = 0; j < m; ++j) {
        long double delta = ue[m + j] - ue[j];
        if (ueBas) delta += ueBas[m + j] - ueBas[j];
        allonge += r[j] * delta;
        ampleur += std::fabs(r[j] * delta);
    }
    N = k * allonge;
    t = std::fabs(k) * ampleur;
    return true;
}

bool Barres::ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                            long double* termes, std::vector<long double>& fe)
{
    const int64_t m = NDLN, n = DdlElement();
    long double r[3], N = 0.0L, t = 0.0L, L = 0.0L;
    if (!Normal(element, ue, ueBas, N, t, r, L)) return false;
    for (int64_t j = 0; j < m; ++j) {
        forces[j] = -N * r[j];
        forces[m + j] = N * r[j];
        termes[j] = termes[m + j] = std::fabs(r[j]) * t;
    }
    Vide(fe, n);
    // The weight's length is the one the stiffness took: the same sum of the same
    // coordinates' squares.
    Poids(element, &L, fe);
    return true;
}

bool Barres::ForcesLocalesEtendues(int64_t element, const long double* ue, const long double* ueBas,
                                   long double* forces, long double* termes) const
{
    const int64_t m = NDLN;
    long double r[3], N = 0.0L, t = 0.0L, L = 0.0L;
    if (!Normal(element, ue, ueBas, N, t, r, L)) return false;
    for (int64_t j = 0; j < 2 * m; ++j) forces[j] = termes[j] = 0.0L;
    forces[0] = -N;
    forces[m] = N;
    termes[0] = termes[m] = t;
    return true;
}

template <class T>
T Barres::RaideurAxiale(int64_t element, T L) const
{
    const T E = Lit(*cCONEC, element, 3);
    const T A = Lit(*cCONEC, element, 4);
    // A bar without length has no stiffness (it is refused before any calculation).
    return (L > 0 && std::isfinite(L)) ? (A * E) / L : T(0);
}

template <class T>
void Barres::Raideur(int64_t element, T L, Carre<T>& K) const
{
    const T k = RaideurAxiale(element, L);
    const int64_t m = NDLN;
    if (DdlElement() == 0 || m >= DdlElement()) return;
    K[0][0] = k;
    K[0][m] = -k;
    K[m][0] = -k;
    K[m][m] = k;
}

void Barres::EffortElemU(int64_t element, std::array<double, 21>& valeurs)
{
    DpltElem(element, valeurs);
    EffortElem(element, valeurs);
}

void Barres::ContElem(int64_t e, std::array<double, 21>& D)
{
    DpltElem(e, D);
    EffortElem(e, D);
    EcritContrainte(e, D);
}

double Barres::EcritContrainte(int64_t e, std::array<double, 21>& D) const
{
    const double A = Lit(*cCONEC, e, 4);
    const double N1 = D[0];
    const double L = D[2 * Pas()];
    // A section of 0 is refused before any calculation; one read from an old document
    // still gives no stress rather than an infinite one.
    const double sigma = A != 0.0 ? -N1 / A : 0.0;
    D[0] = sigma;
    D[1] = 0.0;
    D[3] = 0.0;
    D[5] = L;
    D[6] = 0.0;
    D[7] = VonMisesDe(std::fabs(sigma), 0, 0, 0, 0, 0);
    return sigma;
}

bool Barres::ContElemSeul(int64_t e, std::array<double, 21>& D, Incertitudes& notes) const
{
    if (!EffortsSeuls(e, D, notes)) return false;
    D[2 * Pas()] = Longueur(e);
    const double sigma = EcritContrainte(e, D);
    if (balayage_) balayage_[e - 1] = sigma;
    return true;
}

void Barres::DebutBalayage()
{
    balayage_ = nullptr;
    try {
        retenues_.assign(size_t(std::max<int64_t>(NELT, 0)), 0.0);
        sourcesRetenues_ = SourcesContraintes();
        balayage_ = retenues_.data();
    } catch (const std::bad_alloc&) {
        // The table works them out again.
        retenues_.clear();
    }
}

void Barres::FinBalayage(bool complet)
{
    balayage_ = nullptr;
    if (!complet) retenues_.clear();
}

void Barres::Contraintes()
{
    cArray& r = *cResult;
    const int64_t n = NELT;
    r.iArray(n, 1);
    r.quoi = 12;
    Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    Entete(r, 1, Module1::Titre36() + " [" + Unites().Contrainte() + "]", FormatD(), Largeur(largeurContrainte_));
    // The check of the results worked them out from this very solution: taken as they
    // are, only the last bar again, so that TorCont and the scratch matrices end as
    // the loop over the bars leaves them.
    const bool retenues = n >= 1 && int64_t(retenues_.size()) == n && sourcesRetenues_ == SourcesContraintes();
    for (int64_t i = 1; i <= n; ++i) {
        if (retenues) {
            r.Put(i, 1, retenues_[size_t(i - 1)]);
            continue;
        }
        ContElem(i, TorCont);
        r.Put(i, 1, TorCont[0]);
    }
    if (retenues) ContElem(n, TorCont);
}

std::array<uint64_t, 9> Barres::SourcesContraintes() const
{
    std::array<uint64_t, 9> s{};
    size_t k = 0;
    for (const matrice* t : {static_cast<const matrice*>(cUNO.get()), static_cast<const matrice*>(cIVK.get()),
                             static_cast<const matrice*>(cCONEC.get()), static_cast<const matrice*>(cCORG.get())}) {
        s[k++] = t ? t->Identite() : 0;
        s[k++] = t ? t->Revision() : 0;
    }
    s[k] = uint64_t(NELT);
    return s;
}

void Barres::RetientContraintes(int64_t e, const std::array<double, 21>& valeurs)
{
    try {
        if (e == 1) {
            retenues_.clear();
            retenues_.reserve(size_t(std::max<int64_t>(NELT, 0)));
            sourcesRetenues_ = SourcesContraintes();
        }
        if (int64_t(retenues_.size()) == e - 1) retenues_.push_back(valeurs[0]);
    } catch (const std::bad_alloc&) {
        // The table works them out again.
        retenues_.clear();
    }
}

double Barres::ContrainteMax()
{
    double mx = 0.0;
    for (int64_t i = 1; i <= NELT; ++i) {
        ContElem(i, TorCont);
        if (TorCont[0] > mx) mx = TorCont[0];
    }
    return mx;
}

void Barres::InitEntete()
{
    const std::string L = UniteLongueur;
    const std::string F = UniteForce;
    const std::string R = FormatR(), I = FormatI(), D = FormatD();

    TitrePb = NDIM == 3 ? Module1::TitrePb13() : Module1::TitrePb12();

    Entete(*cCORGu, 0, Module1::Titre17(), R, 80);
    for (int64_t d = 1; d <= NDIM; ++d) Entete(*cCORGu, d, NomAxe(kAxes, d) + " [" + L + "]", D, Largeur(80));

    cArray& el = *cCONECu;
    Entete(el, 0, Module1::Titre18(), R, 80);
    Entete(el, 1, Module1::Titre22(), I, 80);
    Entete(el, 2, Module1::Titre23(), I, 80);
    Entete(el, 3, "Young [" + F + "/" + L + "2]", I, Largeur(largeurYoung_));
    Entete(el, 4, Module1::Titre66() + " [" + L + "2]", D, Largeur(100));
    Entete(el, 5, Module1::Titre14(), D, Largeur(80));

    static const char* const forces[3] = {"Fx", "Fy", "Fz"};
    Entete(*cFEXTu, 0, Module1::Titre19(), R, 80);
    Entete(*cFEXTu, 1, Module1::Titre219(), I, 80);
    for (int64_t d = 1; d <= NDLN; ++d) Entete(*cFEXTu, d + 1, NomAxe(forces, d) + " [" + F + "]", D, Largeur(80));

    static const char* const blocages[3] = {"Rx", "Ry", "Rz"};
    Entete(*cREACu, 0, Module1::Titre20(), R, 80);
    Entete(*cREACu, 1, Module1::Titre219(), I, 80);
    for (int64_t d = 1; d <= NDLN; ++d) Entete(*cREACu, d + 1, NomAxe(blocages, d), I, 40);
}
