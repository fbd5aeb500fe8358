// The meshed kinds' element stiffness and self weight in extended precision: the double
// stiffness to its rounding, the closed-form energy of uniform strain (or curvature)
// states, symmetry, the rigid-body motions that a double kernel leaves a visible force
// for and the extended one does not, and the weight the calculation spreads onto the
// corners.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/SolideRevolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using Vecteur = std::vector<long double>;
using modeles::Bande;

constexpr double kYoung = 201234.567, kPoisson = 0.2873, kEpaisseur = 1.234, kDensite = 7.77;
// The constant the solid's stiffness is written with.
constexpr long double kDeuxPi = 6.2831853L;

// A nodal vector with its energy uᵀ·K·u worked out by hand.
struct Etat {
    Vecteur u;
    long double energie;
};

struct Sommets {
    long double x[4], y[4];
};

Sommets Coins(const ElemFin& m, int64_t e)
{
    Sommets s{};
    for (int64_t k = 0; k < m.NNEL; ++k) {
        const int64_t n = int64_t(m.cCONEC->Get(e, k + 1));
        s.x[k] = m.cCORG->Get(n, 1);
        s.y[k] = m.cCORG->Get(n, 2);
    }
    return s;
}

long double AireTriangle(const Sommets& s)
{
    return ((s.x[1] - s.x[0]) * (s.y[2] - s.y[0]) - (s.x[2] - s.x[0]) * (s.y[1] - s.y[0])) / 2;
}

// A field (f, g) of the two in-plane displacements sampled at the corners.
template <class F>
Vecteur Plan(const Sommets& s, F champ)
{
    Vecteur u(6);
    for (size_t k = 0; k < 3; ++k) champ(s.x[k], s.y[k], u[2 * k], u[2 * k + 1]);
    return u;
}

// A deflection w with its slopes: θx = −w,y, θy = w,x, w at the four corners.
template <class F>
Vecteur Flexion(const Sommets& s, F champ)
{
    Vecteur u(12);
    for (size_t k = 0; k < 4; ++k) champ(s.x[k], s.y[k], u[3 * k], u[3 * k + 1], u[3 * k + 2]);
    return u;
}

// Plane stress and strain: D = [[a, b, 0], [b, a, 0], [0, 0, G]]; u = αx, v = βy gives
// the strains (α, β, 0), u = γy the shear γ, each over the volume t·A (x and y from the
// first corner, so that the energy does not cancel a large rigid motion).
std::vector<Etat> EtatsPlans(const ElemFin& m, int64_t e, long double a, long double b)
{
    const Sommets s = Coins(m, e);
    const long double V = kEpaisseur * AireTriangle(s), G = kYoung / (2 * (1 + (long double)kPoisson));
    const long double al = 0.3L, be = -0.7L, ga = 0.45L;
    return {
        {Plan(s, [&](long double x, long double y, long double& u, long double& v) { u = al * (x - s.x[0]), v = be * (y - s.y[0]); }),
         V * (a * al * al + 2 * b * al * be + a * be * be)},
        {Plan(s, [&](long double, long double y, long double& u, long double& v) { u = ga * (y - s.y[0]), v = 0; }), V * G * ga * ga},
    };
}

std::vector<Etat> EtatsContPlane(const ElemFin& m, int64_t e)
{
    const long double E = kYoung, nu = kPoisson;
    return EtatsPlans(m, e, E / (1 - nu * nu), nu * E / (1 - nu * nu));
}

std::vector<Etat> EtatsDefPlane(const ElemFin& m, int64_t e)
{
    const long double E = kYoung, nu = kPoisson, q = E / ((1 + nu) * (1 - 2 * nu));
    return EtatsPlans(m, e, (1 - nu) * q, nu * q);
}

// Solid of revolution: u = αr, w = βz strain the ring uniformly, (α, β, α, 0), the hoop
// strain u/r included; w = γr shears it by γ; each over the ring 2π·rm·A.
std::vector<Etat> EtatsRevolution(const ElemFin& m, int64_t e)
{
    const Sommets s = Coins(m, e);
    const long double E = kYoung, nu = kPoisson, q = E / ((1 + nu) * (1 - 2 * nu));
    const long double rm = (s.x[0] + s.x[1] + s.x[2]) / 3, V = kDeuxPi * rm * AireTriangle(s);
    const long double al = 0.3L, be = -0.7L, ga = 0.45L;
    const long double eps[3] = {al, be, al};
    long double w = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) w += eps[i] * eps[j] * (i == j ? 1 - nu : nu) * q;
    return {
        {Plan(s, [&](long double r, long double z, long double& u, long double& v) { u = al * r, v = be * z; }), V * w},
        {Plan(s, [&](long double r, long double, long double& u, long double& v) { u = 0, v = ga * r; }),
         V * E / (2 * (1 + nu)) * ga * ga},
    };
}

// Plate: the bending energy of a constant curvature, 2U = D·A·(κx² + κy² + 2ν·κx·κy +
// 2(1 − ν)·κxy²), for w = x²/2, w = xy and w = (x² + y²)/2.
std::vector<Etat> EtatsPlaque(const ElemFin& m, int64_t e)
{
    const Sommets s = Coins(m, e);
    const long double nu = kPoisson, t = kEpaisseur;
    const long double D = kYoung * t * t * t / (12 * (1 - nu * nu));
    const long double A = std::fabs((s.x[3] - s.x[0]) * (s.y[3] - s.y[0]));
    using L = long double;
    // About the first corner: the same curvatures, without the rigid motion that a
    // field far from the origin carries and the energy cancels.
    const L x0 = s.x[0], y0 = s.y[0];
    return {
        {Flexion(s, [&](L x, L, L& tx, L& ty, L& w) { tx = 0, ty = x - x0, w = (x - x0) * (x - x0) / 2; }), D * A},
        {Flexion(s, [&](L x, L y, L& tx, L& ty, L& w) { tx = -(x - x0), ty = y - y0, w = (x - x0) * (y - y0); }),
         2 * D * A * (1 - nu)},
        {Flexion(s, [&](L x, L y, L& tx, L& ty, L& w) {
             tx = -(y - y0), ty = x - x0, w = ((x - x0) * (x - x0) + (y - y0) * (y - y0)) / 2;
         }),
         2 * D * A * (1 + nu)},
    };
}

// The rigid-body motions of each kind at the element's corners.
std::vector<Vecteur> RigidesPlans(const ElemFin& m, int64_t e)
{
    const Sommets s = Coins(m, e);
    using L = long double;
    return {Plan(s, [](L, L, L& u, L& v) { u = 1, v = 0; }), Plan(s, [](L, L, L& u, L& v) { u = 0, v = 1; }),
            Plan(s, [](L x, L y, L& u, L& v) { u = -y, v = x; })};
}

std::vector<Vecteur> RigidesRevolution(const ElemFin& m, int64_t e)
{
    return {Plan(Coins(m, e), [](long double, long double, long double& u, long double& v) { u = 0, v = 1; })};
}

std::vector<Vecteur> RigidesPlaque(const ElemFin& m, int64_t e)
{
    const Sommets s = Coins(m, e);
    using L = long double;
    return {Flexion(s, [](L, L, L& tx, L& ty, L& w) { tx = 0, ty = 0, w = 1; }),
            Flexion(s, [](L x, L, L& tx, L& ty, L& w) { tx = 0, ty = 1, w = x; }),
            Flexion(s, [](L, L y, L& tx, L& ty, L& w) { tx = -1, ty = 0, w = y; })};
}

long double Energie(const Vecteur& k, const Vecteur& u)
{
    const size_t n = u.size();
    long double s = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) s += u[i] * k[n * i + j] * u[j];
    return s;
}

// The largest force K·r leaves, against the largest sum of the magnitudes it cancels.
long double ForceRelative(const Vecteur& k, const Vecteur& r)
{
    const size_t n = r.size();
    long double force = 0, echelle = 0;
    for (size_t i = 0; i < n; ++i) {
        long double s = 0, a = 0;
        for (size_t j = 0; j < n; ++j) {
            s += k[n * i + j] * r[j];
            a += std::fabs(k[n * i + j] * r[j]);
        }
        force = std::max(force, std::fabs(s));
        echelle = std::max(echelle, a);
    }
    return force / echelle;
}

long double PlusGrand(const Vecteur& k)
{
    long double g = 0;
    for (long double v : k) g = std::max(g, std::fabs(v));
    return g;
}

struct Genre {
    const char* nom;
    std::unique_ptr<ElemFin> (*fabrique)();
    std::vector<Etat> (*etats)(const ElemFin&, int64_t);
    std::vector<Vecteur> (*rigides)(const ElemFin&, int64_t);
};

// Skewed nodes, so that no product is round; the material and thickness neither.
template <class M>
std::unique_ptr<ElemFin> TrianglesBiais(double x0 = 0)
{
    auto m = Bande<M>(3, 2, x0);
    for (int64_t n = 1; n <= m->NNTu; ++n) {
        m->cCORGu->Put(n, 1, m->cCORGu->Get(n, 1) + 3.7 * double(n * n) / 11.0);
        m->cCORGu->Put(n, 2, 0.731 * m->cCORGu->Get(n, 2) + 0.1 * double(n));
    }
    return m;
}

// Rectangles stay along the axes: the grid stretched, moved off the origin, and for
// `miroir` seen in a mirror, nodes 3 and 4 left of node 1.
std::unique_ptr<ElemFin> RectanglesBiais(bool miroir)
{
    auto m = Bande<FlexPlaque>(3, 2);
    for (int64_t n = 1; n <= m->NNTu; ++n) {
        m->cCORGu->Put(n, 1, (miroir ? -1.37 : 1.37) * m->cCORGu->Get(n, 1) + 0.1);
        m->cCORGu->Put(n, 2, 0.731 * m->cCORGu->Get(n, 2) + 0.3);
    }
    return m;
}

const Genre kGenres[] = {
    {"plane stress", [] { return TrianglesBiais<ContPlane>(); }, &EtatsContPlane, &RigidesPlans},
    {"plane strain", [] { return TrianglesBiais<DefPlane>(); }, &EtatsDefPlane, &RigidesPlans},
    {"solid of revolution", [] { return TrianglesBiais<SolideRevolution>(100); }, &EtatsRevolution, &RigidesRevolution},
    {"plate", [] { return RectanglesBiais(false); }, &EtatsPlaque, &RigidesPlaque},
    {"plate, mirrored", [] { return RectanglesBiais(true); }, &EtatsPlaque, &RigidesPlaque},
};

class RigiditeEtendue : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteForce = "N";
        Module1::UniteLongueur = "mm";
    }
    static std::unique_ptr<ElemFin> Modele(const Genre& g)
    {
        auto m = g.fabrique();
        m->Young = kYoung;
        m->poisson = kPoisson;
        m->Densite = kDensite;
        if (m->TypePb != 52) m->section = kEpaisseur;
        m->Pesanteur = 1;
        // No typed loads: the computation loads are then the self weight alone.
        m->NFEXTu = 0;
        m->cFEXTu->iArray(0, m->NDLN + 1);
        EXPECT_TRUE(m->DimMatCalcul());
        // The skew keeps every triangle counter-clockwise.
        for (int64_t e = 1; e <= m->NELT && m->NNEL == 3; ++e) EXPECT_GT(AireTriangle(Coins(*m, e)), 100.0L) << e;
        return m;
    }
    IhmRecorder rec;
};

TEST_F(RigiditeEtendue, LaRigiditeDoubleASonArrondiEtLEnergieDesEtatsUniformes)
{
    for (const Genre& g : kGenres) {
        SCOPED_TRACE(g.nom);
        auto m = Modele(g);
        const size_t n = size_t(m->NDLN * m->NNEL);
        Vecteur ke, fe;
        for (int64_t e = 1; e <= m->NELT; ++e) {
            SCOPED_TRACE(e);
            m->CalculKe(e);
            ASSERT_TRUE(m->CalculKeEtendu(e, ke, fe));
            ASSERT_EQ(ke.size(), n * n);
            ASSERT_EQ(fe.size(), n);
            const long double g0 = PlusGrand(ke);
            ASSERT_GT(g0, 0);
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) {
                    const long double kd = m->cVKE->Get(int64_t(i) + 1, int64_t(j) + 1);
                    EXPECT_LE(std::fabs(ke[n * i + j] - kd), 4e-15L * g0) << i << "," << j;
                    EXPECT_LE(std::fabs(ke[n * i + j] - ke[n * j + i]), 1e-18L * g0) << i << "," << j;
                }
            for (const Etat& s : g.etats(*m, e))
                EXPECT_LE(std::fabs(Energie(ke, s.u) - s.energie), 1e-16L * s.energie) << (double)s.energie;
        }
    }
    EXPECT_EQ(rec.beeps, 0);
}

// A double kernel leaves K·r at the rounding of double, some 1e-16 of the forces it
// cancels; the extended one at that of long double.
TEST_F(RigiditeEtendue, LesMouvementsRigidesNeDonnentAucuneForce)
{
    for (const Genre& g : kGenres) {
        SCOPED_TRACE(g.nom);
        auto m = Modele(g);
        const size_t n = size_t(m->NDLN * m->NNEL);
        long double pireEtendu = 0, pireDouble = 0;
        Vecteur ke, fe, kd(n * n);
        for (int64_t e = 1; e <= m->NELT; ++e) {
            m->CalculKe(e);
            ASSERT_TRUE(m->CalculKeEtendu(e, ke, fe));
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j < n; ++j) kd[n * i + j] = m->cVKE->Get(int64_t(i) + 1, int64_t(j) + 1);
            for (const Vecteur& r : g.rigides(*m, e)) {
                pireEtendu = std::max(pireEtendu, ForceRelative(ke, r));
                pireDouble = std::max(pireDouble, ForceRelative(kd, r));
            }
        }
        EXPECT_LT(pireEtendu, 1e-18L);
        EXPECT_GT(pireDouble, 1e-17L);
    }
}

// Summed node by node over the elements, the extended loads are the self weight that
// the calculation adds to its loads.
TEST_F(RigiditeEtendue, LesChargesSontLePoidsQueLeCalculRepartit)
{
    for (const Genre& g : kGenres) {
        SCOPED_TRACE(g.nom);
        auto m = Modele(g);
        const int64_t ndln = m->NDLN;
        std::map<int64_t, Vecteur> parNoeud;
        Vecteur ke, fe;
        for (int64_t e = 1; e <= m->NELT; ++e) {
            ASSERT_TRUE(m->CalculKeEtendu(e, ke, fe));
            for (int64_t k = 0; k < m->NNEL; ++k) {
                Vecteur& f = parNoeud.try_emplace(int64_t(m->cCONEC->Get(e, k + 1)), size_t(ndln)).first->second;
                for (int64_t d = 0; d < ndln; ++d) f[size_t(d)] += fe[size_t(ndln * k + d)];
            }
        }
        ASSERT_EQ(int64_t(parNoeud.size()), m->NNT);
        ASSERT_EQ(m->NFEXT, m->NNT);
        for (int64_t i = 1; i <= m->NFEXT; ++i) {
            const Vecteur& f = parNoeud.at(int64_t(m->cFEXT->Get(i, 1)));
            for (int64_t d = 1; d <= ndln; ++d) {
                const long double calcul = m->cFEXT->Get(i, d + 1);
                EXPECT_LE(std::fabs(f[size_t(d - 1)] - calcul), 4e-15L * std::fabs(calcul)) << i << "," << d;
                if (d < ndln) {
                    EXPECT_EQ(f[size_t(d - 1)], 0.0L);
                }
            }
        }
        // Without self weight, no load.
        m->Pesanteur = 0;
        ASSERT_TRUE(m->CalculKeEtendu(1, ke, fe));
        for (long double v : fe) EXPECT_EQ(v, 0.0L);
    }
}

// Each kind's example element: its weight by hand, in N and mm (9810 N/m³ per t/m³, a
// volume in mm³ over 1e9), shared equally by its corners along the vertical dof.
TEST_F(RigiditeEtendue, LePoidsDeLElementExemple)
{
    struct Cas {
        const char* nom;
        std::unique_ptr<ElemFin> (*fabrique)();
        long double poids;
    };
    // Triangle (0, 0), (10, 5), (0, 10): area 50, thickness 1, density 7.8. Ring of the
    // triangle (50, 0), (100, 50), (50, 100): area 2500 at the mean radius 200/3, with
    // the program's 3.141592654. Rectangle 50 x 100, thickness 5.
    // The density as the model holds it, the double nearest 7.8.
    static constexpr long double kRho = 7.8;
    const Cas cas[] = {
        {"plane stress", [] { return std::unique_ptr<ElemFin>(new ContPlane); }, 50 * kRho * 9810 / 1e9L},
        {"plane strain", [] { return std::unique_ptr<ElemFin>(new DefPlane); }, 50 * kRho * 9810 / 1e9L},
        {"solid of revolution", [] { return std::unique_ptr<ElemFin>(new SolideRevolution); },
         2500 * kRho * 2 * 3.141592654L * (200.0L / 3) * 9810 / 1e9L},
        {"plate", [] { return std::unique_ptr<ElemFin>(new FlexPlaque); }, 5000 * kRho * 5 * 9810 / 1e9L},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        m->iElemFin();
        m->Pesanteur = 1;
        ASSERT_TRUE(m->DimMatCalcul());
        Vecteur ke, fe;
        ASSERT_TRUE(m->CalculKeEtendu(1, ke, fe));
        const size_t ndln = size_t(m->NDLN);
        long double somme = 0;
        for (size_t i = 0; i < fe.size(); ++i) {
            somme += fe[i];
            if (i % ndln == ndln - 1)
                EXPECT_LE(std::fabs(fe[i] * m->NNEL + c.poids), 1e-18L * c.poids) << i;
            else
                EXPECT_EQ(fe[i], 0.0L);
        }
        EXPECT_LE(std::fabs(somme + c.poids), 1e-18L * c.poids);
    }
}

TEST_F(RigiditeEtendue, UnElementHorsDesTablesNAPasDeFormeEtendue)
{
    for (const Genre& g : kGenres) {
        SCOPED_TRACE(g.nom);
        auto m = Modele(g);
        const size_t n = size_t(m->NDLN * m->NNEL);
        Vecteur ke(3, 1.0L), fe(2, 1.0L);
        for (int64_t e : {int64_t(0), m->NELT + 1}) {
            EXPECT_FALSE(m->CalculKeEtendu(e, ke, fe));
            EXPECT_EQ(ke, Vecteur(n * n, 0.0L));
            EXPECT_EQ(fe, Vecteur(n, 0.0L));
        }
    }
    EXPECT_EQ(rec.beeps, 0);
}

}  // namespace
