// Plane frame results against beam theory: a propped cantilever and a two-span
// continuous beam under uniform load, a fixed portal under a side load, equilibrium of
// the reactions with every kind of load, the stress envelope of a split beam, the
// user-element queries and the result tables.
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/matrice.h"

#include <cmath>
#include <string>

namespace {

const double E = 200000, A = 400, I = 13333, L = 1000, P = 100;

// A propped cantilever (clamped at 1, on a roller at 2) and a two-span continuous beam
// (three-moment equation) under a uniform load q. The split puts the load on nine
// nodes; superposing the cantilever formula over them gives the prop reaction of the
// model exactly, within 1/1296 qL of the continuous 3qL/8.
TEST_F(Poutre2DTest, UniformLoadOnPropppedCantileverAndTwoSpanBeam)
{
    const double q = -2.0, l = 4000;
    double somme = 0;
    for (double a : PositionsInterieures(l)) somme += (-q * l / 9) * a * a * (3 * l - a) / (2 * l * l * l);
    const double prop = somme;
    EXPECT_NEAR(prop, -q * l * 3 / 8, -q * l / 1000);

    {
        SCOPED_TRACE("propped cantilever");
        Portique2D p;
        p.noeuds = {{0, 0}, {l, 0}};
        p.barres = {{2, 1, E, A, I, 10, 0}};  // drawn from the prop to the clamp
        p.charges = {};
        p.reparties = {{1, 0, q}};
        p.appuis = {{1, 1, 1, 1}, {2, 0, 1, 0}};
        p.Pose(m);
        Calcule();
        m.Reactions();
        EXPECT_NEAR(m.cResult->Get(2, 3), prop, 1e-7);
        EXPECT_NEAR(m.cResult->Get(1, 3), -q * l - prop, 1e-7);
        EXPECT_NEAR(m.cResult->Get(1, 4), -q * l * l / 2 - prop * l, 1e-3);
    }
    {
        SCOPED_TRACE("two spans");
        m.iElemFin();
        Portique2D p;
        p.noeuds = {{0, 0}, {l, 0}, {2 * l, 0}};
        p.barres = {{1, 2, E, A, I, 10, 0}, {2, 3, E, A, I, 10, 0}};
        p.reparties = {{1, 0, q}, {2, 0, q}};
        p.appuis = {{1, 1, 1, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}};
        p.Pose(m);
        Calcule();
        m.Reactions();
        EXPECT_NEAR(m.cResult->Get(1, 3), prop, 1e-7);
        EXPECT_NEAR(m.cResult->Get(3, 3), prop, 1e-7);
        EXPECT_NEAR(m.cResult->Get(2, 3), -2 * q * l - 2 * prop, 1e-7);
        EXPECT_NEAR(m.cResult->Get(2, 3), -q * l * 10 / 8, -q * l / 500);
        // Moment over the middle support: q l²/8 (three-moment equation), here
        // q l²/2 - prop l for the nine loads.
        std::array<double, 21> T{};
        m.DpltElemU(1, T);
        m.EffortElemU(1, T);
        const double M = -q * l * l / 2 - prop * l;
        EXPECT_NEAR(std::fabs(T[5]), M, 1e-3);
        EXPECT_NEAR(std::fabs(T[5]), -q * l * l / 8, -q * l * l / 500);
        // The middle support neither turns nor moves.
        m.Deplacements();
        EXPECT_NEAR(m.cResult->Get(2, 3), 0, 1e-12);
        EXPECT_EQ(m.cResult->Get(2, 2), 0);
    }
}

// A portal with fixed feet under a side load H at the top of a column; slope-deflection
// (axial strains negligible with a large section): θ = 3aψ / (2a + c), H = 2a(6ψ - 3θ)/h
// with a = 2EI/h, c = 6EI/b, ψ the sway over h.
TEST_F(Poutre2DTest, FixedPortalUnderASideLoad)
{
    const double h = 3000, b = 6000, Ip = 1e8, Ap = 1e7, H = 10000;
    Portique2D p;
    p.noeuds = {{0, 0}, {0, h}, {b, h}, {b, 0}};
    p.barres = {{1, 2, E, Ap, Ip, 150, 0}, {2, 3, E, Ap, Ip, 150, 0}, {4, 3, E, Ap, Ip, 150, 0}};
    p.charges = {{2, H, 0, 0}};
    p.appuis = {{1, 1, 1, 1}, {4, 1, 1, 1}};
    p.Pose(m);
    Calcule();
    const double a = 2 * E * Ip / h, c = 6 * E * Ip / b;
    const double psi = H * h / (2 * a * (6 - 9 * a / (2 * a + c)));
    const double theta = 3 * a * psi / (2 * a + c);
    const double sway = psi * h, base = a * (theta - 3 * psi);
    m.Deplacements();
    EXPECT_NEAR(m.cResult->Get(2, 1), sway, sway * 1e-4);
    EXPECT_NEAR(m.cResult->Get(3, 1), sway, sway * 1e-4);
    EXPECT_NEAR(std::fabs(m.cResult->Get(2, 3)), theta, theta * 1e-4);
    m.Reactions();
    // With the beam's shortening negligible the feet share H equally.
    EXPECT_NEAR(m.cResult->Get(1, 2) + m.cResult->Get(2, 2), -H, 1e-6);
    EXPECT_NEAR(m.cResult->Get(1, 2), -H / 2, H * 1e-4);
    EXPECT_NEAR(m.cResult->Get(1, 4), m.cResult->Get(2, 4), std::fabs(base) * 1e-4);
    EXPECT_NEAR(std::fabs(m.cResult->Get(1, 4)), std::fabs(base), std::fabs(base) * 1e-4);
    EXPECT_NEAR(m.cResult->Get(1, 3), -m.cResult->Get(2, 3), 1e-6);
}

// Reactions balance the point loads, the distributed loads and the self weight, in
// force and in moment, for an inclined gable frame in two pairs of units.
TEST_F(Poutre2DTest, ReactionsBalanceEveryLoad)
{
    struct Unites {
        const char* force;
        const char* longueur;
        double facteurForce, facteurLongueur;
    } unites[] = {{"N", "mm", 1, 1000}, {"ton", "m", 9810, 1}};
    for (const auto& u : unites) {
        SCOPED_TRACE(u.force);
        Module1::UniteForce = u.force;
        Module1::UniteLongueur = u.longueur;
        m.iElemFin();
        const double Ab = 5000, sg = 7.8;
        Portique2D p;
        p.noeuds = {{0, 0}, {0, 3000}, {4000, 4500}, {8000, 3000}, {8000, 0}};
        p.barres = {{1, 2, E, Ab, 5e7, 100, sg},
                    {2, 3, E, Ab, 5e7, 100, sg},
                    {3, 4, E, Ab, 5e7, 100, sg},
                    {5, 4, E, Ab, 5e7, 100, sg}};
        p.charges = {{2, 500, -1000, 2e5}, {3, 0, -2000, 0}};
        p.reparties = {{2, 0.1, -0.5}, {3, 0, -0.5}};
        p.appuis = {{1, 1, 1, 1}, {5, 1, 1, 0}};
        p.Pose(m);
        m.Pesanteur = 1;
        Calcule();

        // Applied loads and their moment about the origin; a distributed load and the
        // weight act at the middle of their beam.
        double fx = 0, fy = 0, mz = 0;
        for (const auto& c : p.charges) {
            const auto& n = p.noeuds[size_t(c.noeud - 1)];
            fx += c.fx;
            fy += c.fy;
            mz += n.x * c.fy - n.y * c.fx + c.mz;
        }
        auto milieu = [&](int e, double& x, double& y, double& l) {
            const auto& b = p.barres[size_t(e - 1)];
            const auto& n1 = p.noeuds[size_t(b.n1 - 1)];
            const auto& n2 = p.noeuds[size_t(b.n2 - 1)];
            x = (n1.x + n2.x) / 2;
            y = (n1.y + n2.y) / 2;
            l = std::hypot(n2.x - n1.x, n2.y - n1.y);
        };
        for (const auto& r : p.reparties) {
            double x, y, l;
            milieu(r.element, x, y, l);
            fx += r.qx * l;
            fy += r.qy * l;
            mz += x * r.qy * l - y * r.qx * l;
        }
        for (int e = 1; e <= 4; ++e) {
            double x, y, l;
            milieu(e, x, y, l);
            const double W = sg * l * Ab * 9810 / (u.facteurForce * std::pow(u.facteurLongueur, 3));
            fy -= W;
            mz -= x * W;
        }

        m.Reactions();
        double rx = 0, ry = 0, rm = 0;
        for (int i = 1; i <= 2; ++i) {
            const auto& n = p.noeuds[size_t(m.cResult->Get(i, 1) - 1)];
            rx += m.cResult->Get(i, 2);
            ry += m.cResult->Get(i, 3);
            rm += n.x * m.cResult->Get(i, 3) - n.y * m.cResult->Get(i, 2) + m.cResult->Get(i, 4);
        }
        const double echelle = std::fabs(fy);
        EXPECT_NEAR(rx + fx, 0, echelle * 1e-9);
        EXPECT_NEAR(ry + fy, 0, echelle * 1e-9);
        EXPECT_NEAR(rm + mz, 0, std::fabs(mz) * 1e-9);
        // The pinned foot takes no moment.
        EXPECT_EQ(m.cResult->Get(2, 4), 0);
    }
}

// ---------------------------------------------------------------------------------
// Envelope of a split beam and the user-element queries
// ---------------------------------------------------------------------------------

TEST_F(Poutre2DTest, EnvelopeAbscissaIsMeasuredFromTheFirstNode)
{
    // Clamped at its second node, loaded along the whole span: the largest bending is
    // at the far end of the last sub-element, L from node 1.
    Portique2D p;
    p.noeuds = {{0, 0}, {L, 0}};
    p.barres = {{1, 2, E, A, I, 10, 0}};
    p.reparties = {{1, 0, -1}};
    p.appuis = {{2, 1, 1, 1}};
    p.Pose(m);
    Calcule();
    std::array<double, 21> T{};
    m.ContElemU(1, T);
    // Nine loads of 1000/9 at 17/18 L, 15/18 L, ... from the clamp: moment q L²/2.
    EXPECT_NEAR(T[3], 1000.0 * L / 2 * 10 / I, 1e-6);
    EXPECT_NEAR(T[6], L, 1e-9);
    m.Contraintes();
    EXPECT_EQ(m.cResult->NbLignes, 1);
    EXPECT_NEAR(m.cResult->Get(1, 3), T[3], 1e-12);

    // Clamped at its first node instead: the maximum is at abscissa 0.
    p.appuis = {{1, 1, 1, 1}};
    p.Pose(m);
    Calcule();
    m.ContElemU(1, T);
    EXPECT_EQ(T[6], 0);
}

TEST_F(Poutre2DTest, UserElementQueriesOfWholeAndSplitBeams)
{
    Calcule();
    // Not split: the queries give the computation element's results.
    std::array<double, 21> a{}, b{};
    m.ContElemU(1, a);
    m.ContElem(1, b);
    EXPECT_EQ(a, b);
    // End forces on a fresh array and on one left by another query are the same.
    std::array<double, 21> frais{}, sale{};
    sale.fill(12345.0);
    m.EffortElemU(1, frais);
    m.EffortElemU(1, sale);
    for (size_t k = 0; k <= 5; ++k) EXPECT_EQ(frais[k], sale[k]) << k;
    EXPECT_NEAR(frais[1], P, 1e-9);
    EXPECT_NEAR(frais[2], P * L, 1e-6);
    EXPECT_NEAR(frais[4], -P, 1e-9);
    EXPECT_NEAR(frais[5], 0, 1e-6);
    // Stresses at the two ends: |Mi| v / I and |Mj| v / I.
    std::array<double, 21> x{};
    m.ContElemX(1, x, 0);
    EXPECT_NEAR(x[3], P * L * 10 / I, 1e-9);
    EXPECT_EQ(x[5], L);
    m.ContElemX(1, x, 1);
    EXPECT_NEAR(x[3], 0, 1e-9);

    // Split: the end displacements of the whole beam and its whole length.
    m.Pesanteur = 1;
    Calcule();
    std::array<double, 21> d{};
    m.DpltElemU(1, d);
    EXPECT_EQ(d[6], L);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(d[4], m.FindDeplacementU(2, 2));
    EXPECT_EQ(d[5], m.FindDeplacementU(2, 3));
    std::array<double, 21> f{};
    m.EffortElemU(1, f);
    const double W = 7.8 * L * A * 9810 / 1e9;
    EXPECT_NEAR(f[1], P + W, 1e-9);
    EXPECT_NEAR(f[4], -P, 1e-9);
}

// ---------------------------------------------------------------------------------
// Result tables
// ---------------------------------------------------------------------------------

TEST_F(Poutre2DTest, ResultTablesTitlesWidthsAndFormats)
{
    Calcule();
    m.Deplacements();
    EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]", "dMz [rad]"}));
    EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 91, 91, 91}));
    EXPECT_EQ(m.cResult->FormatCol,
              (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000", "12-######0.000"}));
    EXPECT_FALSE(m.cResult->bEditable);
    m.Contraintes();
    EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Stresses", "normal [N/mm2]", "Slicing [N/mm2]",
                                                            "Max. bending [N/mm2]", "von Mises [N/mm2]"}));
    EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 125, 130, 155, 135}));
    EXPECT_EQ(m.cResult->FormatCol[0], "08-######0");
    EXPECT_EQ(m.cResult->FormatCol[4], "12-######0.000");
    m.Reactions();
    EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Reactions", "Node", "Rx [N]", "Ry [N]", "Rz [N.mm]"}));
    EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 80, 91, 91, 91}));
    EXPECT_EQ(m.cResult->FormatCol, (std::vector<std::string>{"08-######0", "12-##########0", "12-######0.000",
                                                              "12-######0.000", "16-##########0.000"}));

    struct Cas {
        int64_t ent, dec;
        int64_t depl, normal, flexion, reac;
        const char* formatD;
    } cas[] = {{20, 3, 175, 175, 175, 175, "24-##################0.000"}, {5, 0, 80, 125, 155, 80, "05-###0"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ent);
        Module1::NbDigitEntier = c.ent;
        Module1::NbDigitDeci = c.dec;
        m.Deplacements();
        EXPECT_EQ(m.cResult->largCol[3], c.depl);
        EXPECT_EQ(m.cResult->largCol[0], 80);
        EXPECT_EQ(m.cResult->FormatCol[1], c.formatD);
        m.Contraintes();
        EXPECT_EQ(m.cResult->largCol[1], c.normal);
        EXPECT_EQ(m.cResult->largCol[3], c.flexion);
        m.Reactions();
        EXPECT_EQ(m.cResult->largCol[4], c.reac);
        EXPECT_EQ(m.cResult->largCol[1], 80);
    }
}

TEST_F(Poutre2DTest, ResultTitlesInEveryUnitPairWithoutConverting)
{
    Calcule();
    const char* forces[] = {"N", "Kg", "ton", "lbf"};
    const char* longueurs[] = {"mm", "cm", "dm", "m", "in", "ft", "yd"};
    for (const char* F : forces)
        for (const char* Lg : longueurs) {
            SCOPED_TRACE(std::string(F) + "/" + Lg);
            m.UniteForce = F;
            m.UniteLongueur = Lg;
            const std::string f(F), l(Lg);
            m.Deplacements();
            EXPECT_EQ(m.cResult->TitreCol[1], "dx [" + l + "]");
            EXPECT_EQ(m.cResult->TitreCol[3], "dMz [rad]");
            EXPECT_NEAR(m.cResult->Get(2, 2), -P * L * L * L / (3 * E * I), 1e-9);
            m.Contraintes();
            EXPECT_EQ(m.cResult->TitreCol[2], "Slicing [" + f + "/" + l + "2]");
            EXPECT_EQ(m.cResult->TitreCol[4], "von Mises [" + f + "/" + l + "2]");
            EXPECT_NEAR(m.cResult->Get(1, 2), 0.25, 1e-12);
            m.Reactions();
            EXPECT_EQ(m.cResult->TitreCol[3], "Ry [" + f + "]");
            EXPECT_EQ(m.cResult->TitreCol[4], "Rz [" + f + "." + l + "]");
            EXPECT_NEAR(m.cResult->Get(1, 4), 100000, 1e-6);
        }
}

}  // namespace
