#include "models/SolideRevolution.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Triangles.h"
#include "models/TableGenres.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

template <class T>
T Delta(T r1, T z1, T r2, T z2, T r3, T z3)
{
    return (r2 * z3 + r3 * z1 + r1 * z2) - (r2 * z1 + r1 * z3 + r3 * z2);
}

// The constants stay as written: stored results were computed with them. The extended
// kernel takes the same decimal values, which round to the double ones.
constexpr long double kDeuxPiRigidite = 6.2831853L;
constexpr long double kPiPoids = 3.141592654L;
static_assert(static_cast<double>(kDeuxPiRigidite) == 6.2831853, "");
static_assert(static_cast<double>(kPiPoids) == 3.141592654, "");

// The strain matrix B = T·M of the triangle into b: M (6 x 6) the nodal coefficients
// of the linear field over 2·area, T (4 x 6) its strains at the centroid. M is scaled
// cell by cell as matrice's MultipliK scales it, and each cell of B summed in the order
// of matrice's Multiplication, leaving out the products with T's zeros, which add
// nothing to the sum: the double numbers are those of the matrices.
template <class S>
void MatriceB(S r1, S z1, S r2, S z2, S r3, S z3, S (&b)[4][6])
{
    S M[6][6] = {};
    const S delta = Delta(r1, z1, r2, z2, r3, z3);
    const S rm = (r1 + r2 + r3) / 3, zm = (z1 + z2 + z3) / 3;
    const S a[3] = {r2 * z3 - z2 * r3, r3 * z1 - r1 * z3, r1 * z2 - z1 * r2};
    const S bb[3] = {z2 - z3, z3 - z1, z1 - z2};
    const S c[3] = {r3 - r2, r1 - r3, r2 - r1};
    const S x = 1 / delta;
    for (int k = 0; k < 3; ++k) {
        M[0][2 * k] = a[k] * x;
        M[1][2 * k] = bb[k] * x;
        M[2][2 * k] = c[k] * x;
        M[3][2 * k + 1] = a[k] * x;
        M[4][2 * k + 1] = bb[k] * x;
        M[5][2 * k + 1] = c[k] * x;
    }
    // T: εr = ∂u/∂r, εz = ∂w/∂z, εθ = u/r at the centroid, γrz = ∂u/∂z + ∂w/∂r.
    const S t20 = 1 / rm, t22 = zm / rm;
    const S zero = 0;
    for (int i = 0; i < 6; ++i) {
        b[0][i] = zero + M[1][i];
        b[1][i] = zero + M[5][i];
        b[2][i] = ((zero + t20 * M[0][i]) + M[1][i]) + t22 * M[2][i];
        b[3][i] = (zero + M[2][i]) + M[4][i];
    }
}

// The axisymmetric elasticity matrix, every cell scaled as matrice's MultipliK scales
// it (its zeros too).
template <class T>
void Elasticite(T E, T nu, T (&d)[4][4])
{
    const T a = nu / (1 - nu);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) d[i][j] = i < 3 && j < 3 ? (i == j ? T(1) : a) : T(0);
    d[3][3] = (1 - 2 * nu) / (2 * (1 - nu));
    const T f = (1 - nu) * E / ((1 + nu) * (1 - 2 * nu));
    for (auto& ligne : d)
        for (T& v : ligne) v = v * f;
}

// The ring's volume factor of the stiffness, 2π·rm times the area.
template <class T>
T FacteurAnneau(const T (&r)[3], const T (&z)[3])
{
    const T rm = (r[0] + r[1] + r[2]) / 3;
    return static_cast<T>(kDeuxPiRigidite) * rm * Delta(r[0], z[0], r[1], z[1], r[2], z[2]) / 2;
}

// The weight each corner of the ring carries: a third of the element's.
template <class T>
T PoidsCoin(const T (&r)[3], const T (&z)[3], T densite, T unites)
{
    const T A = Delta(r[0], z[0], r[1], z[1], r[2], z[2]) / 2;
    const T rm = (r[1] + r[0] + r[2]) / 3;
    return A * densite * 2 * static_cast<T>(kPiPoids) * rm * 9810 / unites / 3;
}

// The strain matrices this thread last worked out.
thread_local Triangles::DerniersB<4> derniersB;

// b into cB (4 x 6) and its transpose into cBT, every cell written.
void EcritB(matrice& B, matrice& BT, const double (&b)[4][6])
{
    Triangles::Taille(B, 4, 6);
    Triangles::Taille(BT, 6, 4);
    for (int64_t j = 0; j < 4; ++j)
        for (int64_t i = 0; i < 6; ++i) {
            B.Pose(j + 1, i + 1, b[j][i]);
            BT.Pose(i + 1, j + 1, b[j][i]);
        }
}

}  // namespace

const GenreModele& SolideRevolution::Genre() const
{
    static const GenreModele& g = *TableGenres::De(52);
    return g;
}

void SolideRevolution::iElemFin()
{
    using Triangles::NouvelleMatrice;
    iElemFin0();
    TypePb = 52;
    TitrePb = Module1::TitrePb52();
    NDIM = 2;
    NNEL = 3;
    NDLN = 2;
    NNTu = 3;
    NELTu = 1;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 2;
    Young = 210000;
    poisson = 0.3;
    section = 0;
    Densite = 7.8;
    Pesanteur = 0;
    TailleMaille = 5;
    fibreexty = fibreextz = trans = inertiex = inertiey = inertiez = 0.0;

    const double noeuds[3][2] = {{50, 0}, {100, 50}, {50, 100}};
    const int64_t conec[3] = {1, 2, 3};
    const double charge[3] = {2, 0, 10};
    const double appuis[2][3] = {{1, 1, 1}, {3, 1, 1}};
    Triangles::TablesExemple(*this, noeuds, conec, charge, appuis);

    cIVK = NouvelleMatrice(6, 1);
    cVKE = NouvelleMatrice(6, 6);
    cBT = NouvelleMatrice(6, 4);
    cB = NouvelleMatrice(4, 6);
    cD = NouvelleMatrice(4, 4);
    cVKG = NouvelleMatrice(6, 6);
    cVKR = NouvelleMatrice(2, 2);
    cUNO = NouvelleMatrice(6, 1);

    InitEntete();
}

void SolideRevolution::Deplacements() { Triangles::Deplacements(*this, "r", "z"); }
void SolideRevolution::Reactions() { Triangles::Reactions(*this, "r", "z"); }
void SolideRevolution::Contraintes()
{
    Triangles::Contraintes(*this, {{"Cr", 1, 90}, {"Cz", 2, 90}, {"Ct", 3, 90}, {"Trz", 4, 90}, {"von Mises", 7, 135}});
}
double SolideRevolution::ContrainteMax() { return Triangles::ContrainteMax(*this); }
bool SolideRevolution::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }
bool SolideRevolution::VerifElem() { return Triangles::VerifElem(*this); }

void SolideRevolution::InitEntete()
{
    TitrePb = Module1::TitrePb52();
    Triangles::InitEntete(*this, "r", "z");
    // A load on an axisymmetric node acts on its whole ring: the heading says so where
    // it is typed, lest a load per unit length or per radian be entered.
    for (int64_t c = 2; c <= 3 && c < int64_t(cFEXTu->TitreCol.size()); ++c) {
        std::string& t = cFEXTu->TitreCol[size_t(c)];
        if (!t.empty() && t.back() == ']') t.insert(t.size() - 1, Module1::AnneauEntier());
    }
}

bool SolideRevolution::VerifNoeud()
{
    if (!ElemFin::VerifNoeud()) return false;
    // A radius below the axis has no ring.
    for (int64_t i = 1; i <= NNTu; ++i)
        if (!(cCORGu->Get(i, 1) >= 0.0)) {
            Module1::AfficheErreurNum(Module1::erreur01(), i);
            return false;
        }
    return true;
}

bool SolideRevolution::Verifreac()
{
    // Summed as numbers and counted as the numbering blocks, so that neither a small
    // force nor a flag other than 1 skips the axial support.
    double S = 0.0;
    for (int64_t j = 1; j <= NFEXTu; ++j) S = S + cFEXTu->Get(j, 3);
    if (S != 0.0) {
        int64_t T = 0;
        for (int64_t k = 1; k <= NREACu; ++k)
            if (Module1::EgalApprox(cREACu->Get(k, 3), 1.0)) ++T;
        if (T == 0) {
            Module1::AfficheErreur(Module1::erreur23());
            return false;
        }
    }
    int64_t b = 0;
    for (int64_t i = 1; i <= NREACu; ++i) {
        const int64_t n = TronqueVersZero(cREACu->Get(i, 1));
        if (n < 1 || n > NNTu) b = i;
    }
    int64_t a = 0, d = 0;
    bool fin = false;
    for (int64_t k = 1; k <= NREACu - 1 && !fin; ++k)
        for (int64_t l = k + 1; l <= NREACu; ++l) {
            if (TronqueVersZero(cREACu->Get(k, 1)) == TronqueVersZero(cREACu->Get(l, 1))) {
                a = k;
                d = l;
            }
            if (a != 0 || b != 0) {
                fin = true;
                break;
            }
        }
    if (a == 0 && b == 0) return true;
    if (a != 0) Module1::AfficheErreurNum2(Module1::erreur07(), a, d);
    if (b != 0) Module1::AfficheErreurNum(Module1::erreur08(), b);
    return false;
}

bool SolideRevolution::VerifCarac()
{
    // The strain law needs −1 < ν < 0.5 (it divides by 1 − 2ν and 1 + ν).
    const bool ok = Young > 0.0 && std::isfinite(Young) && PoissonAdmis() && std::isfinite(Densite);
    if (!ok) {
        Module1::AfficheErreur(Module1::erreur16());
        return false;
    }
    return true;
}

bool SolideRevolution::VerifDDL()
{
    // The rings hold the radial direction; nothing but a support holds the axial one.
    // A triangle gives four strains, so fewer than 4 per element plus the blocked
    // directions cannot hold every direction of the nodes.
    if (Triangles::BlocagesU(*this, 2) < 1 || 4 * NELTu + Triangles::BlocagesU(*this) < 2 * NNTu) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

bool SolideRevolution::VerifSurete()
{
    if (!ElemFin::VerifSurete()) return false;
    if (!Triangles::VerifTriangles(*this)) return false;
    // The hoop strain divides by the centroid's radius.
    for (int64_t e = 1; e <= NELTu; ++e) {
        double rm = 0.0;
        for (int64_t k = 1; k <= 3; ++k) rm = rm + cCORGu->Get(TronqueVersZero(cCONECu->Get(e, k)), 1);
        if (!(rm > 0.0) || !std::isfinite(rm)) {
            Module1::AfficheErreurNum(Module1::Erreur12(), e);
            return false;
        }
    }
    Triangles::Taille(*cD, 4, 4);
    ConstD();
    bool fini = Pesanteur == 0 || std::isfinite(Densite);
    fini = fini && Triangles::MatriceFinie(*cD, 4);
    if (!fini) {
        Module1::AfficheErreur(Module1::erreur16());
        return false;
    }
    return Triangles::VerifChargesFinies(*this);
}

void SolideRevolution::ConstDonnees()
{
    Triangles::CopieDonnees(*this);
    if (Pesanteur == 0) return;
    const double fl = Module1::FacteurLongueur(Unites());
    const double unites = Module1::FacteurForce(Unites()) * std::pow(fl, 3);
    std::vector<std::pair<int64_t, double>> poids;
    poids.reserve(static_cast<size_t>(3 * std::max<int64_t>(NELTu, 0)));
    for (int64_t i = 1; i <= NELTu; ++i) {
        int64_t n[3];
        double r[3], z[3];
        for (int64_t k = 0; k < 3; ++k) {
            n[k] = TronqueVersZero(cCONECu->Get(i, k + 1));
            r[k] = cCORGu->Get(n[k], 1);
            z[k] = cCORGu->Get(n[k], 2);
        }
        const double w = PoidsCoin(r, z, Densite, unites);
        for (int64_t k = 0; k < 3; ++k) poids.emplace_back(n[k], w);
    }
    Triangles::AjoutePoids(*this, poids);
}

bool SolideRevolution::DimMatCalcul()
{
    ConstDonnees();
    const int64_t n = NNEL * NDLN;
    if (!cVKE->Dimensionner(n, n)) return false;
    if (!cBT->Dimensionner(n, 4)) return false;
    if (!cB->Dimensionner(4, n)) return false;
    if (!DimSysteme()) return false;
    Triangles::Taille(*cD, 4, 4);
    ConstD();
    return true;
}

void SolideRevolution::ConstD()
{
    double d[4][4];
    Elasticite(Young, poisson, d);
    for (int64_t i = 0; i < 4; ++i)
        for (int64_t j = 0; j < 4; ++j) cD->Put(i + 1, j + 1, d[i][j]);
}

void SolideRevolution::ConstB(double r1, double z1, double r2, double z2, double r3, double z3)
{
    double b[4][6];
    MatriceB(r1, z1, r2, z2, r3, z3, b);
    EcritB(*cB, *cBT, b);
}

void SolideRevolution::CalculKe(int64_t element)
{
    double r[3], z[3];
    Triangles::Taille(*cVKE, 6, 6);
    if (!Triangles::CoordonneesElement(*this, element, r, z)) {
        cVKE->Zero();
        return;
    }
    ConstB(r[0], z[0], r[1], z[1], r[2], z[2]);
    const double facteur = FacteurAnneau(r, z);
    if (Triangles::RigiditeBtDB(*this, 4, facteur)) return;
    matrice DB;
    DB.imatrice(4, NDLN * NNEL);
    DB.Multiplication(*cD, *cB);
    cVKE->Multiplication(*cBT, DB);
    cVKE->MultipliK(facteur);
}

int64_t SolideRevolution::EntreesNoyauEtendu(int64_t element, long double* entrees) const
{
    // The radii, and the heights as seen from corner 1: a ring's kernel does not
    // depend on how high it lies.
    long double r[3], z[3];
    if (!Triangles::Sommets(*this, element, false, true, r, z)) return 0;
    const long double e[5] = {r[0], r[1], r[2], z[1], z[2]};
    std::copy(e, e + 5, entrees);
    return 5;
}

bool SolideRevolution::CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe)
{
    long double r[3], z[3];
    if (!Triangles::SommetsEtendus(*this, element, false, true, r, z, ke, fe)) return false;
    long double d[4][4], b[4][6];
    Elasticite<long double>(Young, poisson, d);
    MatriceB(r[0], z[0], r[1], z[1], r[2], z[2], b);
    Triangles::ProduitBtDB<long double, 4, Triangles::kPleinDAnneau, Triangles::kPleinBAnneau>(d, b, FacteurAnneau(r, z),
                                                                                            ke.data());
    if (Pesanteur != 0) {
        const long double w = PoidsCoin<long double>(r, z, Densite, UnitesPoidsEtendues());
        // Along −z, the second dof of each corner.
        for (size_t c = 0; c < 3; ++c) fe[2 * c + 1] = -w;
    }
    return true;
}

void SolideRevolution::ConstHe(matrice& He, int64_t element)
{
    double r[3], z[3];
    if (!Triangles::CoordonneesElement(*this, element, r, z)) return;
    ConstB(r[0], z[0], r[1], z[1], r[2], z[2]);
    He.Multiplication(*cD, *cB);
}

void SolideRevolution::ContElem(int64_t element, std::array<double, 21>& valeurs)
{
    double u[6];
    if (!Triangles::DeplacementsElement(*this, element, u) || cD->NbLignes != 4 || cD->NbColonnes != 4) {
        for (size_t i : {1, 2, 3, 4, 7}) valeurs[i] = 0.0;
        return;
    }
    // He = D·B, then He·u, summed as ConstHe and matrice's Multiplication sum them; cB
    // and cBT are left as ConstHe leaves them, the stresses in cVEE.
    double sigma[4] = {};
    double r[3], z[3];
    if (Triangles::CoordonneesElement(*this, element, r, z)) {
        double b[4][6], he[4][6];
        MatriceB(r[0], z[0], r[1], z[1], r[2], z[2], b);
        EcritB(*cB, *cBT, b);
        for (int64_t j = 0; j < 4; ++j)
            for (int64_t i = 0; i < 6; ++i) {
                double s = 0.0;
                for (int64_t k = 0; k < 4; ++k) s = s + cD->Val(j + 1, k + 1) * b[k][i];
                he[j][i] = s;
            }
        for (int64_t j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int64_t k = 0; k < 6; ++k) s = s + he[j][k] * u[k];
            sigma[j] = s;
        }
    }
    // From the solution to its low parts, in extended precision, where it is at hand.
    ContraintesEtendues(element, sigma, incertitudes_);
    Triangles::Taille(*cVEE, 4, 1);
    for (int64_t j = 0; j < 4; ++j) cVEE->Pose(j + 1, 1, sigma[j]);
    Valeurs(sigma, valeurs);
}

bool SolideRevolution::ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const
{
    // Its corners are read, and checked, by ContraintesEtendues.
    double sigma[4];
    if (!Triangles::ElementCalcule(*this, element) || cD->NbLignes != 4 || cD->NbColonnes != 4 ||
        !ContraintesEtendues(element, sigma, notes))
        return false;
    Valeurs(sigma, valeurs);
    return true;
}

bool SolideRevolution::ContraintesEtendues(int64_t element, double (&sigma)[4], Incertitudes& notes) const
{
    // Less corner 1's axial translation (which strains nothing), rounded once.
    long double ue[6], bas[6], re[3], ze[3];
    if (!SolutionElement(element, ue, bas) || !Triangles::Sommets(*this, element, false, true, re, ze)) return false;
    long double de[4][4], v[6], t[4], termes[4];
    bool dFini = dBalayage_.fini, bFini = false;
    if (!dBalayage_.pret) {
        Elasticite<long double>(Young, poisson, de);
        dFini = Triangles::Finie(de);
    }
    const long double(&d)[4][4] = dBalayage_.pret ? dBalayage_.d : de;
    const long double(&be)[4][6] = derniersB.De(
        re, ze, [](const long double(&r)[3], const long double(&z)[3], long double(&b)[4][6]) {
            MatriceB(r[0], z[0], r[1], z[1], r[2], z[2], b);
        },
        bFini);
    for (int64_t i = 0; i < 6; ++i) v[i] = i % 2 == 1 ? (ue[i] - ue[1]) + (bas[i] - bas[1]) : ue[i] + bas[i];
    Triangles::ContraintesDBv<4, Triangles::kPleinDAnneau, Triangles::kPleinBAnneau>(d, be, v, dFini && bFini, t,
                                                                                      termes);
    for (int64_t j = 0; j < 4; ++j) {
        sigma[j] = static_cast<double>(t[j]);
        notes.Note(size_t(j) + 1, 0, t[j], EcartEtendu(t[j], termes[j], 16));
    }
    return true;
}

void SolideRevolution::DebutBalayage()
{
    Elasticite<long double>(Young, poisson, dBalayage_.d);
    dBalayage_.fini = Triangles::Finie(dBalayage_.d);
    dBalayage_.pret = true;
}

void SolideRevolution::FinBalayage(bool) { dBalayage_.pret = false; }

void SolideRevolution::Valeurs(const double (&sigma)[4], std::array<double, 21>& valeurs)
{
    const double sr = sigma[0], sz = sigma[1], st = sigma[2], trz = sigma[3];
    valeurs[1] = sr;
    valeurs[2] = sz;
    valeurs[3] = st;
    valeurs[4] = trz;
    valeurs[7] = VonMisesDe(sr, sz, st, trz, 0, 0);
}
