#include "models/ElasticitePlane.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Triangles.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The strain matrix of the triangle into b, each cell scaled by 1/det as matrice's
// MultipliK scales it (its zeros too), so the double numbers are those of ConstB.
template <class T>
void MatriceB(T x1, T y1, T x2, T y2, T x3, T y3, T (&b)[3][6])
{
    const T b1 = y2 - y3, b2 = y3 - y1, b3 = y1 - y2;
    const T c1 = x3 - x2, c2 = x1 - x3, c3 = x2 - x1;
    const T v[3][6] = {{b1, 0, b2, 0, b3, 0}, {0, c1, 0, c2, 0, c3}, {c1, b1, c2, b2, c3, b3}};
    const T x = 1 / Triangles::Determinant(x1, y1, x2, y2, x3, y3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 6; ++j) b[i][j] = v[i][j] * x;
}

// The strain matrices this thread last worked out.
thread_local Triangles::DerniersB<3> derniersB;

// The weight each corner of the triangle carries: a third of the element's.
template <class T>
T PoidsCoin(const T (&x)[3], const T (&y)[3], T densite, T epaisseur, T unites)
{
    const T A = Triangles::Determinant(x[0], y[0], x[1], y[1], x[2], y[2]) / 2;
    return A * densite * epaisseur * 9810 / unites / 3;
}

// b into B (3 x 6) and its transpose into BT, every cell written.
void EcritB(matrice& B, matrice& BT, const double (&b)[3][6])
{
    Triangles::Taille(B, 3, 6);
    Triangles::Taille(BT, 6, 3);
    for (int64_t i = 0; i < 3; ++i)
        for (int64_t j = 0; j < 6; ++j) {
            B.Pose(i + 1, j + 1, b[i][j]);
            BT.Pose(j + 1, i + 1, b[i][j]);
        }
}

}  // namespace

void ElasticitePlane::Exemple(int64_t typePb)
{
    using Triangles::NouvelleMatrice;
    iElemFin0();
    TypePb = typePb;
    TitrePb = TitreModele();
    NDIM = 2;
    NNEL = 3;
    NDLN = 2;
    NNTu = 3;
    NELTu = 1;
    NFEXTu = 1;
    NFREPu = 0;
    NREACu = 2;
    Young = 200000.0;
    poisson = 0.2;
    section = 1.0;
    Densite = 7.8;
    fibreexty = fibreextz = trans = inertiex = inertiey = inertiez = 0.0;
    Pesanteur = 0;
    TailleMaille = 5.0;

    const double noeuds[3][2] = {{0, 0}, {0, 10}, {10, 5}};
    const int64_t conec[3] = {1, 3, 2};
    const double charge[3] = {3, 1000, 0};
    const double appuis[2][3] = {{1, 1, 1}, {2, 1, 1}};
    Triangles::TablesExemple(*this, noeuds, conec, charge, appuis);

    cIVK = NouvelleMatrice(10, 1);
    cVKE = NouvelleMatrice(10, 10);
    cBT = NouvelleMatrice(10, 10);
    cB = NouvelleMatrice(10, 10);
    cD = NouvelleMatrice(3, 3);
    cVKG = NouvelleMatrice(10, 10);
    cVKR = NouvelleMatrice(2, 8);
    cUNO = NouvelleMatrice(8, 1);

    InitEntete();
}

void ElasticitePlane::Deplacements() { Triangles::Deplacements(*this, "x", "y"); }
void ElasticitePlane::Reactions() { Triangles::Reactions(*this, "x", "y"); }
void ElasticitePlane::Contraintes()
{
    const auto [vonMises, largeur] = ColonneVonMises();
    Triangles::Contraintes(*this, {{"Cx", 0, 90}, {"Cy", 1, 90}, {"Cxy", 3, 100}, {vonMises.c_str(), 7, largeur}});
}
double ElasticitePlane::ContrainteMax() { return Triangles::ContrainteMax(*this); }
bool ElasticitePlane::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }
bool ElasticitePlane::VerifElem() { return Triangles::VerifElem(*this); }

void ElasticitePlane::InitEntete()
{
    TitrePb = TitreModele();
    Triangles::InitEntete(*this, "x", "y");
}

bool ElasticitePlane::VerifCarac()
{
    const bool ok = Young > 0.0 && std::isfinite(Young) && section > 0.0 && std::isfinite(section) &&
                    PoissonAdmis() && std::isfinite(Densite);
    if (!ok) {
        Module1::AfficheErreur(Module1::erreur16());
        return false;
    }
    return true;
}

bool ElasticitePlane::VerifDDL()
{
    if (2 * NELTu + 1 + Triangles::BlocagesU(*this) < 2 * NNTu) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

bool ElasticitePlane::VerifSurete()
{
    if (!ElemFin::VerifSurete()) return false;
    if (!Triangles::VerifTriangles(*this)) return false;
    // A material that divides by zero (or is not a number) would fill the system
    // with infinities.
    Triangles::Taille(*cD, 3, 3);
    ConstD();
    bool fini = std::isfinite(section) && (Pesanteur == 0 || std::isfinite(Densite));
    fini = fini && Triangles::MatriceFinie(*cD, 3);
    if (!fini) {
        Module1::AfficheErreur(Module1::erreur16());
        return false;
    }
    return Triangles::VerifChargesFinies(*this);
}

void ElasticitePlane::ConstDonnees()
{
    Triangles::CopieDonnees(*this);
    if (Pesanteur == 0) return;
    const double fl = Module1::FacteurLongueur(Unites());
    const double unites = Module1::FacteurForce(Unites()) * (fl * fl * fl);
    std::vector<std::pair<int64_t, double>> poids;
    poids.reserve(static_cast<size_t>(3 * std::max<int64_t>(NELTu, 0)));
    for (int64_t i = 1; i <= NELTu; ++i) {
        int64_t n[3];
        double x[3], y[3];
        for (int64_t k = 0; k < 3; ++k) {
            n[k] = TronqueVersZero(cCONECu->Get(i, k + 1));
            x[k] = cCORGu->Get(n[k], 1);
            y[k] = cCORGu->Get(n[k], 2);
        }
        const double w = PoidsCoin(x, y, Densite, section, unites);
        for (int64_t k = 0; k < 3; ++k) poids.emplace_back(n[k], w);
    }
    Triangles::AjoutePoids(*this, poids);
}

bool ElasticitePlane::DimMatCalcul()
{
    ConstDonnees();
    const int64_t n = NDLN * NNEL;
    if (!cVKE->Dimensionner(n, n)) return false;
    if (!cBT->Dimensionner(n, NNEL)) return false;
    if (!cB->Dimensionner(NNEL, n)) return false;
    if (!cD->Dimensionner(NNEL, NNEL)) return false;
    return DimSysteme();
}

void ElasticitePlane::ConstB(double x1, double y1, double x2, double y2, double x3, double y3)
{
    double b[3][6];
    MatriceB(x1, y1, x2, y2, x3, y3, b);
    EcritB(*cB, *cBT, b);
}

void ElasticitePlane::CalculKe(int64_t element)
{
    double x[3], y[3];
    if (!Triangles::CoordonneesElement(*this, element, x, y)) {
        Triangles::Taille(*cVKE, 6, 6);
        cVKE->Zero();
        return;
    }
    Triangles::Taille(*cD, 3, 3);
    Triangles::Taille(*cVKE, 6, 6);
    ConstD();
    ConstB(x[0], y[0], x[1], y[1], x[2], y[2]);
    const double det = Triangles::Determinant(x[0], y[0], x[1], y[1], x[2], y[2]);
    if (Triangles::RigiditeBtDB(*this, 3, section * det / 2)) return;
    matrice DB;
    DB.imatrice(NNEL, NNEL * NDLN);
    DB.Multiplication(*cD, *cB);
    cVKE->Multiplication(*cBT, DB);
    cVKE->MultipliK(section * det / 2);
}

int64_t ElasticitePlane::EntreesNoyauEtendu(int64_t element, long double* entrees) const
{
    // Corners 2 and 3 as seen from corner 1: the kernel is worked out from them alone.
    long double x[3], y[3];
    if (!Triangles::Sommets(*this, element, true, true, x, y)) return 0;
    const long double e[4] = {x[1], y[1], x[2], y[2]};
    std::copy(e, e + 4, entrees);
    return 4;
}

bool ElasticitePlane::CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe)
{
    long double x[3], y[3];
    if (!Triangles::SommetsEtendus(*this, element, true, true, x, y, ke, fe)) return false;
    long double d[3][3], b[3][6];
    MatriceD(d);
    MatriceB(x[0], y[0], x[1], y[1], x[2], y[2], b);
    const long double det = Triangles::Determinant(x[0], y[0], x[1], y[1], x[2], y[2]);
    Triangles::ProduitBtDB<long double, 3, Triangles::kPleinDPlan, Triangles::kPleinBPlan>(
        d, b, static_cast<long double>(section) * det / 2, ke.data());
    if (Pesanteur != 0) {
        const long double w = PoidsCoin<long double>(x, y, Densite, section, UnitesPoidsEtendues());
        // Along −y, the second dof of each corner.
        for (size_t c = 0; c < 3; ++c) fe[2 * c + 1] = -w;
    }
    return true;
}

void ElasticitePlane::ConstD()
{
    double d[3][3];
    MatriceD(d);
    for (int64_t i = 0; i < 3; ++i)
        for (int64_t j = 0; j < 3; ++j) cD->Put(i + 1, j + 1, d[i][j]);
}

void ElasticitePlane::ContElem(int64_t element, std::array<double, 21>& valeurs)
{
    double u[6], x[3], y[3];
    // Only an element of the calculation that produced the solution has stresses.
    if (!Triangles::DeplacementsElement(*this, element, u) || !Triangles::CoordonneesElement(*this, element, x, y)) {
        valeurs[0] = valeurs[1] = valeurs[3] = valeurs[7] = 0.0;
        return;
    }
    double b[3][6];
    MatriceB(x[0], y[0], x[1], y[1], x[2], y[2], b);
    EcritB(*cB, *cBT, b);
    Triangles::Taille(*cD, 3, 3);
    ConstD();
    // D·B, then its product with u, each sum from 0.0 over k in order as matrice's
    // Multiplication adds it.
    double db[3][6], sigma[3];
    for (int64_t i = 0; i < 3; ++i)
        for (int64_t j = 0; j < 6; ++j) {
            double s = 0.0;
            for (int64_t k = 0; k < 3; ++k) s = s + cD->Val(i + 1, k + 1) * b[k][j];
            db[i][j] = s;
        }
    for (int64_t i = 0; i < 3; ++i) {
        double s = 0.0;
        for (int64_t k = 0; k < 6; ++k) s = s + db[i][k] * u[k];
        sigma[i] = s;
    }
    // From the solution to its low parts, in extended precision, where it is at hand.
    ContraintesEtendues(element, sigma, incertitudes_);
    Valeurs(sigma, valeurs);
}

bool ElasticitePlane::ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const
{
    // Its corners are read, and checked, by ContraintesEtendues.
    double sigma[3];
    if (!Triangles::ElementCalcule(*this, element) || !ContraintesEtendues(element, sigma, notes)) return false;
    Valeurs(sigma, valeurs);
    return true;
}

bool ElasticitePlane::ContraintesEtendues(int64_t element, double (&sigma)[3], Incertitudes& notes) const
{
    // Less corner 1's translation (which strains nothing), rounded once.
    long double ue[6], bas[6], xe[3], ye[3];
    if (!SolutionElement(element, ue, bas) || !Triangles::Sommets(*this, element, true, true, xe, ye)) return false;
    long double de[3][3], v[6], t[3], termes[3];
    bool dFini = dBalayage_.fini, bFini = false;
    if (!dBalayage_.pret) {
        MatriceD(de);
        dFini = Triangles::Finie(de);
    }
    const long double(&d)[3][3] = dBalayage_.pret ? dBalayage_.d : de;
    const long double(&be)[3][6] = derniersB.De(
        xe, ye, [](const long double(&x)[3], const long double(&y)[3], long double(&b)[3][6]) {
            MatriceB(x[0], y[0], x[1], y[1], x[2], y[2], b);
        },
        bFini);
    for (int64_t i = 0; i < 6; ++i) v[i] = (ue[i] - ue[i % 2]) + (bas[i] - bas[i % 2]);
    Triangles::ContraintesDBv<3, Triangles::kPleinDPlan, Triangles::kPleinBPlan>(d, be, v, dFini && bFini, t, termes);
    for (int64_t i = 0; i < 3; ++i) {
        sigma[i] = static_cast<double>(t[i]);
        notes.Note(i == 2 ? 3 : size_t(i), 0, t[i], EcartEtendu(t[i], termes[i], 16));
    }
    return true;
}

void ElasticitePlane::DebutBalayage()
{
    MatriceD(dBalayage_.d);
    dBalayage_.fini = Triangles::Finie(dBalayage_.d);
    dBalayage_.pret = true;
}

void ElasticitePlane::FinBalayage(bool) { dBalayage_.pret = false; }

void ElasticitePlane::Valeurs(const double (&sigma)[3], std::array<double, 21>& valeurs)
{
    const double sx = sigma[0], sy = sigma[1], txy = sigma[2];
    valeurs[0] = sx;
    valeurs[1] = sy;
    valeurs[3] = txy;
    valeurs[7] = VonMisesDe(sx, sy, 0, txy, 0, 0);
}
