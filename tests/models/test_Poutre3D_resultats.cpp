// Space frame results against beam theory: the example's end forces in local axes, an
// L-shaped cantilever in bending and torsion, equilibrium of a table frame under every
// kind of load, a frame loaded in its plane against the plane frame, the stress
// envelope of a split beam, the user-element queries in local axes, documents, and the
// result tables.
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

const double E = 200000, G = 80000, A = 400, I = 13333, L = 1000, P = 10;

// The example's end forces and stresses in local axes (its tables are checked with the
// plane frame's in test_Poutres_resultats.cpp).
TEST_F(Poutre3DTest, ExampleEndForcesAndStressesInLocalAxes)
{
    Calcule();
    // End forces at the clamp in local axes: Vv1 = Vw1 = 10, Mv1 = -10000, Mw1 = 10000.
    std::array<double, 21> T{};
    m.EffortElemU(1, T);
    const double efforts[12] = {0, P, P, 0, -P * L, P * L, 0, -P, -P, 0, 0, 0};
    for (size_t k = 0; k < 12; ++k) EXPECT_NEAR(T[k], efforts[k], 1e-8) << k;

    m.ContElemU(1, T);
    const double flexion = 2 * P * L * 10 / I;  // both bending terms at the clamp
    const double cis = P / A;
    EXPECT_NEAR(T[0], 0, 1e-12);
    EXPECT_NEAR(T[1], 0.025, 1e-12);
    EXPECT_NEAR(T[2], 0.025, 1e-12);
    EXPECT_NEAR(T[3], 0, 1e-12);
    EXPECT_NEAR(T[4], flexion, 1e-9);
    EXPECT_NEAR(T[4], 15.000375, 1e-6);
    EXPECT_EQ(T[5], L);
    EXPECT_EQ(T[6], 0);  // at the clamp
    EXPECT_NEAR(T[7], std::sqrt(flexion * flexion + 3 * 2 * cis * cis), 1e-9);
    EXPECT_NEAR(T[7], 15.0005, 1e-4);
    m.Contraintes();
    EXPECT_NEAR(m.cResult->Get(1, 5), T[7], 1e-12);
    EXPECT_NEAR(m.ContrainteMax(), T[7], 1e-12);
}

// An L of two beams: a along x from the clamp, then b along z, a load P down at the end.
// The first beam bends under P and twists under P·b; the end drops by
// P a³/3EIw + P b³/3EIw + P b² a/GJ, J = Iv + Iw.
TEST_F(Poutre3DTest, LShapedCantileverInBendingAndTorsion)
{
    const double a = 1000, b = 600, Iv = 2e4, Iw = 3e4, J = Iv + Iw, F = 50;
    Portique3D p;
    p.noeuds = {{0, 0, 0}, {a, 0, 0}, {a, 0, b}};
    p.barres = {{1, 2, E, G, A, Iv, Iw, 14, 10, 12, 0}, {2, 3, E, G, A, Iv, Iw, 14, 10, 12, 0}};
    p.charges = {{3, {0, -F, 0, 0, 0, 0}}};
    p.appuis = {{1, Portique3D::Encastre()}};
    p.Pose(m);
    Calcule();
    const double torsion = F * b * a / (G * J);
    m.Deplacements();
    const cArray& d = *m.cResult;
    EXPECT_NEAR(d.Get(2, 2), -F * a * a * a / (3 * E * Iw), 1e-9);
    EXPECT_NEAR(d.Get(2, 4), torsion, 1e-12);
    EXPECT_NEAR(d.Get(2, 6), -F * a * a / (2 * E * Iw), 1e-12);
    const double bout = F * a * a * a / (3 * E * Iw) + F * b * b * b / (3 * E * Iw) + F * b * b * a / (G * J);
    EXPECT_NEAR(d.Get(3, 2), -bout, 1e-9);
    EXPECT_NEAR(d.Get(3, 1), 0, 1e-12);
    EXPECT_NEAR(d.Get(3, 3), 0, 1e-12);

    m.Reactions();
    const double reaction[7] = {1, 0, F, 0, -F * b, 0, F * a};
    for (int j = 1; j <= 7; ++j) EXPECT_NEAR(m.cResult->Get(1, j), reaction[j - 1], 1e-7) << j;

    // The first beam carries the torque -F b at the clamp (the clamp twists it back),
    // the second none; a negative torque gives a negative torsion stress.
    std::array<double, 21> T{};
    m.EffortElemU(1, T);
    EXPECT_NEAR(T[3], -F * b, 1e-7);
    EXPECT_NEAR(T[1], F, 1e-9);
    m.EffortElemU(2, T);
    EXPECT_NEAR(T[3], 0, 1e-7);
    m.ContElemU(1, T);
    EXPECT_NEAR(T[3], -14 * F * b / J, 1e-9);
    m.Contraintes();
    EXPECT_NEAR(m.cResult->Get(1, 3), -14 * F * b / J, 1e-9);
    // Bending of the first beam at the clamp: F a about w over Iw with the fibre
    // along v, nothing about v.
    EXPECT_NEAR(m.cResult->Get(1, 4), F * a * 10 / Iw, 1e-9);
    EXPECT_NEAR(m.cResult->Get(2, 4), F * b * 10 / Iw, 1e-9);
}

// A table: four legs, four beams round the top and one across, two feet clamped and two
// pinned; point loads and moments, distributed loads along all three axes, self weight.
// The reactions balance everything in force and in moment about the origin.
TEST_F(Poutre3DTest, ReactionsOfATableBalanceEveryLoad)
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
        const Portique3D::Barre b{0, 0, E, G, Ab, 4e7, 6e7, 100, 100, 100, sg};
        Portique3D p;
        p.noeuds = {{0, 0, 0},    {4000, 0, 0},    {4000, 0, 3000},    {0, 0, 3000},
                    {0, 2500, 0}, {4000, 2800, 0}, {4000, 2800, 3000}, {0, 2500, 3000}};
        const int liens[9][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {5, 7}};
        for (const auto& l : liens) {
            p.barres.push_back(b);
            p.barres.back().n1 = l[0];
            p.barres.back().n2 = l[1];
        }
        p.charges = {{6, {500, -1000, 200, 1e5, -2e5, 3e5}}, {8, {0, -2000, -300, 0, 0, 0}}};
        p.reparties = {{5, 0.1, -0.5, 0}, {7, 0, -0.4, 0.2}, {9, -0.05, -0.3, 0.05}};
        p.appuis = {{1, Portique3D::Encastre()},
                    {2, {1, 1, 1, 0, 0, 0}},
                    {3, Portique3D::Encastre()},
                    {4, {1, 1, 1, 0, 0, 0}}};
        p.Pose(m);
        m.Pesanteur = 1;
        Calcule();

        // Applied forces and their moment about the origin; a distributed load and the
        // weight act at the middle of their beam.
        std::array<double, 3> f{}, mo{};
        auto ajoute = [&](const std::array<double, 3>& x, const std::array<double, 3>& v) {
            for (int k = 0; k < 3; ++k) f[size_t(k)] += v[size_t(k)];
            mo[0] += x[1] * v[2] - x[2] * v[1];
            mo[1] += x[2] * v[0] - x[0] * v[2];
            mo[2] += x[0] * v[1] - x[1] * v[0];
        };
        auto position = [&](int n) {
            const auto& q = p.noeuds[size_t(n - 1)];
            return std::array<double, 3>{q.x, q.y, q.z};
        };
        for (const auto& c : p.charges) {
            ajoute(position(c.noeud), {c.f[0], c.f[1], c.f[2]});
            for (int k = 0; k < 3; ++k) mo[size_t(k)] += c.f[size_t(3 + k)];
        }
        auto milieu = [&](int e, std::array<double, 3>& x, double& l) {
            const auto& br = p.barres[size_t(e - 1)];
            const auto x1 = position(br.n1), x2 = position(br.n2);
            double s = 0;
            for (int k = 0; k < 3; ++k) {
                x[size_t(k)] = (x1[size_t(k)] + x2[size_t(k)]) / 2;
                s += (x2[size_t(k)] - x1[size_t(k)]) * (x2[size_t(k)] - x1[size_t(k)]);
            }
            l = std::sqrt(s);
        };
        for (const auto& r : p.reparties) {
            std::array<double, 3> x{};
            double l;
            milieu(r.element, x, l);
            ajoute(x, {r.qx * l, r.qy * l, r.qz * l});
        }
        for (int e = 1; e <= 9; ++e) {
            std::array<double, 3> x{};
            double l;
            milieu(e, x, l);
            ajoute(x, {0, -sg * l * Ab * 9810 / (u.facteurForce * std::pow(u.facteurLongueur, 3)), 0});
        }

        m.Reactions();
        ASSERT_EQ(m.cResult->NbLignes, 4);
        std::array<double, 3> rf{}, rm{};
        for (int i = 1; i <= 4; ++i) {
            const auto x = position(int(m.cResult->Get(i, 1)));
            const double R[3] = {m.cResult->Get(i, 2), m.cResult->Get(i, 3), m.cResult->Get(i, 4)};
            for (int k = 0; k < 3; ++k) rf[size_t(k)] += R[k];
            rm[0] += x[1] * R[2] - x[2] * R[1] + m.cResult->Get(i, 5);
            rm[1] += x[2] * R[0] - x[0] * R[2] + m.cResult->Get(i, 6);
            rm[2] += x[0] * R[1] - x[1] * R[0] + m.cResult->Get(i, 7);
        }
        const double echelle = std::fabs(f[1]), echelleM = std::fabs(mo[0]) + std::fabs(mo[2]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(rf[size_t(k)] + f[size_t(k)], 0, echelle * 1e-9) << k;
            EXPECT_NEAR(rm[size_t(k)] + mo[size_t(k)], 0, echelleM * 1e-9) << k;
        }
        // Pinned feet take no moment.
        for (int j = 5; j <= 7; ++j) {
            EXPECT_EQ(m.cResult->Get(2, j), 0);
            EXPECT_EQ(m.cResult->Get(4, j), 0);
        }
        m.Deplacements();
        EXPECT_EQ(m.cResult->NbLignes, 8);  // no row for the 81 interior nodes
    }
}

// A gable frame loaded in its plane gives the plane frame's figures: in the x-y plane
// (bending in the plane uses Iw and the fibre along v), and turned into the y-z plane
// (X -> z; a rotation about the plane's normal is then minus a rotation about x).
TEST_F(Poutre3DTest, FrameLoadedInItsPlaneGivesThePlaneFrameFigures)
{
    const double Ab = 5000, Ip = 5e7, v = 100, sg = 7.8;
    struct N2 {
        double x, y;
    };
    const N2 noeuds[5] = {{0, 0}, {0, 3000}, {4000, 4500}, {8000, 3000}, {8000, 0}};
    const int barres[4][2] = {{1, 2}, {2, 3}, {3, 4}, {5, 4}};
    struct C2 {
        int n;
        double fx, fy, mz;
    } const charges[2] = {{2, 500, -1000, 2e5}, {3, 0, -2000, 0}};
    struct R2 {
        int e;
        double qx, qy;
    } const reparties[2] = {{2, 0.1, -0.5}, {3, 0, -0.5}};

    Poutre2D plan;
    plan.iElemFin();
    Portique2D p2;
    for (const auto& n : noeuds) p2.noeuds.push_back({n.x, n.y});
    for (const auto& b : barres) p2.barres.push_back({b[0], b[1], E, Ab, Ip, v, sg});
    for (const auto& c : charges) p2.charges.push_back({c.n, c.fx, c.fy, c.mz});
    for (const auto& r : reparties) p2.reparties.push_back({r.e, r.qx, r.qy});
    p2.appuis = {{1, 1, 1, 1}, {5, 1, 1, 0}};
    p2.Pose(plan);
    plan.Pesanteur = 1;
    plan.CalculSysteme();
    ASSERT_TRUE(plan.bCalcul);
    const TablesResultats resultats2 = Resultats(plan);
    const cArray &d2 = resultats2.deplacements, &r2 = resultats2.reactions, &s2 = resultats2.contraintes;

    for (bool tourne : {false, true}) {
        SCOPED_TRACE(tourne ? "y-z plane" : "x-y plane");
        m.iElemFin();
        Portique3D p;
        // Out of the plane the inertias differ when in-plane bending is about w alone.
        const double Iv = tourne ? Ip : 3 * Ip;
        for (const auto& n : noeuds) p.noeuds.push_back(tourne ? Portique3D::Noeud{0, n.y, n.x} : Portique3D::Noeud{n.x, n.y, 0});
        for (const auto& b : barres) p.barres.push_back({b[0], b[1], E, G, Ab, Iv, Ip, 10, v, v, sg});
        for (const auto& c : charges)
            p.charges.push_back(tourne ? Portique3D::Charge{c.n, {0, c.fy, c.fx, -c.mz, 0, 0}}
                                       : Portique3D::Charge{c.n, {c.fx, c.fy, 0, 0, 0, c.mz}});
        for (const auto& r : reparties)
            p.reparties.push_back(tourne ? Portique3D::Repartie{r.e, 0, r.qy, r.qx} : Portique3D::Repartie{r.e, r.qx, r.qy, 0});
        p.appuis = {{1, Portique3D::Encastre()},
                    {5, tourne ? std::array<double, 6>{1, 1, 1, 0, 1, 1} : std::array<double, 6>{1, 1, 1, 1, 1, 0}}};
        p.Pose(m);
        m.Pesanteur = 1;
        Calcule();

        // Plane columns (dx, dy, rotation) and their places and signs in space.
        const int colD[3] = {tourne ? 3 : 1, 2, tourne ? 4 : 6};
        const double signeR = tourne ? -1 : 1;
        // Two solvers of different sizes agree to rounding: relative 1e-8 of each
        // value plus 1e-12 of its column's largest.
        auto proche = [](const cArray& t, int col, double x, double y) {
            double grand = 0;
            for (int i = 1; i <= t.NbLignes; ++i) grand = std::max(grand, std::fabs(t.Get(i, col)));
            return std::fabs(x - y) <= 1e-8 * std::fabs(y) + 1e-12 * grand;
        };
        m.Deplacements();
        for (int i = 1; i <= 5; ++i) {
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(proche(d2, k + 1, m.cResult->Get(i, colD[k]), (k == 2 ? signeR : 1) * d2.Get(i, k + 1)))
                    << i << ":" << k << " " << m.cResult->Get(i, colD[k]) << " " << d2.Get(i, k + 1);
            // Nothing leaves the plane.
            for (int j : {tourne ? 1 : 3, tourne ? 5 : 4, tourne ? 6 : 5})
                EXPECT_NEAR(m.cResult->Get(i, j), 0, 1e-12) << i << ":" << j;
        }
        m.Reactions();
        const int colR[3] = {tourne ? 4 : 2, 3, tourne ? 5 : 7};
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(m.cResult->Get(i, 1), r2.Get(i, 1));
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(proche(r2, k + 2, m.cResult->Get(i, colR[k]), (k == 2 ? signeR : 1) * r2.Get(i, k + 2)))
                    << i << ":" << k << " " << m.cResult->Get(i, colR[k]) << " " << r2.Get(i, k + 2);
        }
        m.Contraintes();
        for (int e = 1; e <= 4; ++e) {
            // normal, slicing, bending, von Mises; no twisting.
            const int col3[4] = {1, 2, 4, 5};
            for (int k = 0; k < 4; ++k)
                EXPECT_TRUE(proche(s2, k + 1, m.cResult->Get(e, col3[k]), s2.Get(e, k + 1)))
                    << e << ":" << k << " " << m.cResult->Get(e, col3[k]) << " " << s2.Get(e, k + 1);
            EXPECT_NEAR(m.cResult->Get(e, 3), 0, 1e-9);
        }
    }
}

// ---------------------------------------------------------------------------------
// Envelope of a split beam and the user-element queries
// ---------------------------------------------------------------------------------

TEST_F(Poutre3DTest, EnvelopeOfASplitBeam)
{
    // A beam along +z (v = +y, w = -x) clamped at its second node, loaded along y and
    // x over its whole length: every envelope value is at the clamp, L from node 1:
    // moments q L²/2, shears q L.
    const double qy = -1, qx = 0.5, Iv = 2e4, Iw = 3e4, cv = 10, cw = 12;
    Portique3D p;
    p.noeuds = {{0, 0, 0}, {0, 0, L}};
    p.barres = {{1, 2, E, G, A, Iv, Iw, 14, cv, cw, 0}};
    p.reparties = {{1, qx, qy, 0}};
    p.appuis = {{2, Portique3D::Encastre()}};
    p.Pose(m);
    Calcule();
    std::array<double, 21> T{};
    m.ContElemU(1, T);
    const double flexion = -qy * L * L / 2 * cv / Iw + qx * L * L / 2 * cw / Iv;
    const double tv = -qy * L / A, tw = qx * L / A;
    EXPECT_NEAR(T[0], 0, 1e-9);
    EXPECT_NEAR(T[1], tv, 1e-9);
    EXPECT_NEAR(T[2], tw, 1e-9);
    EXPECT_NEAR(T[4], flexion, 1e-6);
    EXPECT_NEAR(T[6], L, 1e-9);
    EXPECT_NEAR(T[7], std::sqrt(flexion * flexion + 3 * (tv * tv + tw * tw)), 1e-6);
    m.Contraintes();
    EXPECT_NEAR(m.cResult->Get(1, 2), std::sqrt(tv * tv + tw * tw), 1e-9);
    EXPECT_NEAR(m.cResult->Get(1, 4), T[4], 1e-12);
    EXPECT_NEAR(m.ContrainteMax(), T[7], 1e-12);
    // The last sub-element, L/18 long, ends at the clamp; the stress there is the
    // envelope's.
    std::array<double, 21> x{};
    m.ContElemX(10, x, 1);
    EXPECT_NEAR(x[4], flexion, 1e-6);
    EXPECT_NEAR(x[5], L / 18, 1e-9);
    EXPECT_NEAR(x[6], L / 18, 1e-9);
    m.ContElemX(1, x, 0);  // the free end
    EXPECT_NEAR(x[4], 0, 1e-9);
    EXPECT_EQ(x[6], 0);

    // Clamped at its first node instead: the maximum is at abscissa 0.
    p.appuis = {{1, Portique3D::Encastre()}};
    p.Pose(m);
    Calcule();
    m.ContElemU(1, T);
    EXPECT_EQ(T[6], 0);
    EXPECT_NEAR(T[4], flexion, 1e-6);
}

TEST_F(Poutre3DTest, BendingLargestAtTheSecondNode)
{
    // The example clamped at node 2 and loaded at node 1: the eleventh point, at the
    // running sum of ten tenths, carries the largest bending.
    Remplit(*m.cFEXTu, {{1, 0, -10, -10, 0, 0, 0}});
    Remplit(*m.cREACu, {{2, 1, 1, 1, 1, 1, 1}});
    Calcule();
    std::array<double, 21> T{};
    m.ContElemU(1, T);
    EXPECT_EQ(T[6], L * 0.9999999999999999);
    EXPECT_NEAR(T[4], 2 * P * L * 10 / I, 1e-9);
    m.ContElemX(1, T, 1);
    EXPECT_EQ(T[6], L);
    EXPECT_NEAR(T[4], 2 * P * L * 10 / I, 1e-9);
    m.ContElemX(1, T, 0);
    EXPECT_EQ(T[6], 0);
    EXPECT_NEAR(T[4], 0, 1e-9);
}

TEST_F(Poutre3DTest, UserElementQueriesInLocalAxes)
{
    Calcule();
    // Not split: the queries give the computation element's own.
    std::array<double, 21> a{}, b{};
    m.DpltElemU(1, a);
    m.DpltElem(1, b);
    EXPECT_EQ(a, b);
    m.ContElemU(1, a);
    m.ContElem(1, b);
    EXPECT_EQ(a, b);
    // Along x the local values are the global ones, then the length and coordinates.
    m.DpltElem(1, a);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(a[size_t(5 + k)], m.FindDeplacementU(2, k)) << k;
    EXPECT_EQ(a[12], L);
    EXPECT_EQ(a[16], L);
    // End forces on a fresh array and on one left by another query are the same; the
    // last two entries of the array are never written.
    std::array<double, 21> frais{}, sale{};
    sale.fill(12345.0);
    m.EffortElemU(1, frais);
    m.EffortElemU(1, sale);
    for (size_t k = 0; k <= 12; ++k) EXPECT_EQ(frais[k], sale[k]) << k;
    EXPECT_EQ(sale[19], 12345.0);
    EXPECT_EQ(sale[20], 12345.0);

    // Split: the end displacements of the whole beam and its whole length; the end
    // forces keep the last sub-element's length.
    m.Pesanteur = 1;
    Calcule();
    std::array<double, 21> d{};
    m.DpltElemU(1, d);
    EXPECT_EQ(d[12], L);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(d[k], 0) << k;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(d[size_t(5 + k)], m.FindDeplacementU(2, k)) << k;
    std::array<double, 21> f{};
    m.EffortElemU(1, f);
    const double W = 7.8 * L * A * 9810 / 1e9;
    EXPECT_NEAR(f[12], L / 18, 1e-9);
    EXPECT_NEAR(f[1], P + W, 1e-9);
    EXPECT_NEAR(f[2], P, 1e-9);
    EXPECT_NEAR(f[7], -P, 1e-9);
    EXPECT_NEAR(f[8], -P, 1e-9);

    // Along +z (u = z, v = y, w = -x) and along +y (u = y, v = -x, w = z): a tip load
    // along x shows as minus the local w displacement, or as minus the local v.
    struct Cas {
        const char* nom;
        double x2, y2, z2;
        size_t local;
        double signe;
    } cas[] = {{"along z", 0, 0, L, 8, -1}, {"along y", 0, L, 0, 7, -1}, {"along -y", 0, -L, 0, 7, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        m.iElemFin();
        Remplit(*m.cCORGu, {{0, 0, 0}, {c.x2, c.y2, c.z2}});
        Remplit(*m.cFEXTu, {{2, 7, 0, 0, 0, 0, 0}});
        Calcule();
        std::array<double, 21> t{};
        m.DpltElemU(1, t);
        const double dx = m.FindDeplacementU(2, 1);
        EXPECT_NEAR(dx, 7 * L * L * L / (3 * E * I), 1e-9);
        EXPECT_NEAR(t[c.local], c.signe * dx, 1e-12);
    }
}

TEST_F(Poutre3DTest, PureAxialForce)
{
    // A tip force of 4000 along x pulls the example beam: N at both ends, nothing else.
    Remplit(*m.cFEXTu, {{2, 4000, 0, 0, 0, 0, 0}});
    Calcule();
    std::array<double, 21> T{};
    m.EffortElemU(1, T);
    EXPECT_NEAR(T[0], -4000, 1e-9);
    EXPECT_NEAR(T[6], 4000, 1e-9);
    for (size_t k : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(T[k], 0) << k;
    EXPECT_NEAR(m.FindDeplacementU(2, 1), 4000 * L / (E * A), 1e-12);
    m.ContElemU(1, T);
    EXPECT_NEAR(T[0], 4000 / A, 1e-9);
    for (size_t k = 1; k <= 4; ++k) EXPECT_EQ(T[k], 0) << k;
    EXPECT_EQ(T[6], 0);  // the first point stays the maximum
    EXPECT_NEAR(T[7], 4000 / A, 1e-9);
}

TEST_F(Poutre3DTest, DocumentReopensWithItsResultsAndTheHeadersOfItsUnits)
{
    Remplit(*m.cFREPu, {{1, 0, -0.1, 0.05}});
    m.NFREPu = 1;
    m.Pesanteur = 1;
    Calcule();
    std::array<double, 21> avant{};
    m.ContElemU(1, avant);
    const double fleche = m.FindDeplacementU(2, 3);
    const auto chemin = (std::filesystem::temp_directory_path() / "kv_space_frame_test.dat").string();
    ASSERT_TRUE(m.Enregistre(chemin));
    EXPECT_EQ(ElemFin::LitTypePb(chemin), 23);

    // Opened under other units: the model takes the document's, and its headers too.
    Module1::UniteForce = "Kg";
    Module1::UniteLongueur = "cm";
    Poutre3D r;
    r.iElemFin();
    ASSERT_TRUE(r.Ouvre(chemin));
    std::filesystem::remove(chemin);
    EXPECT_EQ(r.UniteLongueur, "mm");
    EXPECT_EQ(r.UniteForce, "N");
    EXPECT_EQ(r.cCORGu->TitreCol[3], "z [mm]");
    EXPECT_EQ(r.cCONECu->TitreCol[4], "G modulus [N/mm2]");
    EXPECT_EQ(r.cFREPu->TitreCol[4], "Fz [N/mm]");
    EXPECT_EQ(r.TitrePb, "Beams 3D");
    ASSERT_TRUE(r.bCalcul);
    EXPECT_EQ(r.Pesanteur, 1);
    EXPECT_EQ(r.cCONECu->Get(1, 12), -1);
    EXPECT_EQ(r.cCORGu->Get(2, 4), 11);
    EXPECT_EQ(r.FindDeplacementU(2, 3), fleche);
    std::array<double, 21> apres{};
    r.ContElemU(1, apres);
    for (size_t k : {0, 1, 2, 3, 4, 6, 7}) EXPECT_EQ(apres[k], avant[k]) << k;
    r.Reactions();
    EXPECT_NEAR(r.cResult->Get(1, 4), P - 0.05 * L, 1e-9);
    EXPECT_EQ(rec.messages, std::vector<std::string>{});
}

// A document whose tables lack columns the kind reads (as a damaged or foreign file
// brings them) is refused when it is read, and the model keeps what it had.
TEST_F(Poutre3DTest, DocumentWithTooFewColumnsIsRefusedAndChangesNothing)
{
    const std::string illisible =
        "The document cannot be read: it is damaged, incomplete or not a document of this program.";
    struct Cas {
        const char* nom;
        void (*abime)(Poutre3D&);
    } cas[] = {
        {"nodes without their link", [](Poutre3D& m) { m.cCORGu->SupColonne(4); }},
        {"beams without column 13", [](Poutre3D& m) { m.cCONECu->SupColonne(13); }},
        {"beams with the plane frame's 8", [](Poutre3D& m) { m.cCONECu->iArray(1, 8); }},
        {"point loads without Mz", [](Poutre3D& m) { m.cFEXTu->SupColonne(7); }},
        {"distributed loads without qz", [](Poutre3D& m) { m.cFREPu->iArray(0, 3); }},
        {"supports without RMz", [](Poutre3D& m) { m.cREACu->SupColonne(7); }},
        {"computation elements without their user element",
         [](Poutre3D& m) {
             m.CalculSysteme();
             m.cCONEC->SupColonne(3);
         }},
    };
    const auto chemin = (std::filesystem::temp_directory_path() / "kv_space_frame_short.dat").string();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Poutre3D abime;
        abime.iElemFin();
        c.abime(abime);
        ASSERT_TRUE(abime.Enregistre(chemin));
        m.iElemFin();
        m.cCORGu->Put(2, 1, 1234);  // what the window had
        rec.Clear();
        EXPECT_FALSE(m.Ouvre(chemin));
        EXPECT_EQ(rec.messages, std::vector<std::string>{illisible});
        EXPECT_EQ(m.cCORGu->Get(2, 1), 1234);
        EXPECT_EQ(m.cCORGu->NbColonnes, 4);
        EXPECT_EQ(m.cCONECu->NbColonnes, 13);
        EXPECT_EQ(m.cCONECu->Get(1, 4), 80000);
        EXPECT_FALSE(m.bCalcul);
        // Still calculates as it was.
        rec.Clear();
        Calcule();
        EXPECT_NEAR(m.FindDeplacementU(2, 3), -P * 1234.0 * 1234 * 1234 / (3 * E * I), 1e-9);
    }
    std::filesystem::remove(chemin);
}

// ---------------------------------------------------------------------------------
// Result tables
// ---------------------------------------------------------------------------------

TEST_F(Poutre3DTest, ReactionTableRows)
{
    // A load of 7 up on the clamped node enters its reaction with the opposite sign; a
    // prop along z at the tip takes the whole z load, and its free dofs show 0 though
    // the node is loaded along y. (A second row on the clamp is refused by the safety
    // check, whatever the check preference.)
    Remplit(*m.cFEXTu, {{2, 0, -10, -10, 0, 0, 0}, {1, 0, 7, 0, 0, 0, 0}});
    m.NFEXTu = 2;
    Remplit(*m.cREACu, {{1, 1, 1, 1, 1, 1, 1}, {2, 0, 0, 1, 0, 0, 0}});
    m.NREACu = 2;
    m.PrefVerifData = 0;
    Calcule();
    m.Reactions();
    const cArray& r = *m.cResult;
    ASSERT_EQ(r.NbLignes, 2);
    const double clamp[7] = {1, 0, 10 - 7, 0, 0, 0, 10 * L};
    const double prop[7] = {2, 0, 0, 10, 0, 0, 0};
    for (int j = 1; j <= 7; ++j) {
        EXPECT_NEAR(r.Get(1, j), clamp[j - 1], 1e-7) << j;
        EXPECT_NEAR(r.Get(2, j), prop[j - 1], 1e-7) << j;
    }
}

TEST_F(Poutre3DTest, ResultTablesTitlesWidthsAndFormats)
{
    Calcule();
    m.Deplacements();
    EXPECT_EQ(Titres(*m.cResult),
              (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]", "dz [mm]", "dMx [rad]", "dMy [rad]", "dMz [rad]"}));
    EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 91, 91, 91, 91, 91, 91}));
    EXPECT_EQ(m.cResult->FormatCol[0], "08-######0");
    for (size_t c = 1; c <= 6; ++c) EXPECT_EQ(m.cResult->FormatCol[c], "12-######0.000") << c;
    EXPECT_FALSE(m.cResult->bEditable);
    m.Reactions();
    EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Reactions", "Node", "Rx [N]", "Ry [N]", "Rz [N]",
                                                            "RMx [N.mm]", "RMy [N.mm]", "RMz [N.mm]"}));
    EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 80, 91, 91, 91, 100, 100, 100}));
    EXPECT_EQ(m.cResult->FormatCol,
              (std::vector<std::string>{"08-######0", "12-##########0", "12-######0.000", "12-######0.000",
                                        "12-######0.000", "16-##########0.000", "16-##########0.000",
                                        "16-##########0.000"}));
    // Moments with the decimals of the other columns: 10000 N.mm.
    EXPECT_EQ(m.cResult->Printf(1, 7), "       10000.000");
    // A moment below one unit keeps them too: a tip load of 0.00028 at 1000 holds 0.28
    // about each axis, no longer shown as 0.
    m.cFEXTu->Put(1, 3, -0.00028);
    m.cFEXTu->Put(1, 4, -0.00028);
    Calcule();
    m.Reactions();
    EXPECT_EQ(m.cResult->Printf(1, 6), "          -0.280");
    EXPECT_EQ(m.cResult->Printf(1, 7), "           0.280");
    m.cFEXTu->Put(1, 3, -10);
    m.cFEXTu->Put(1, 4, -10);
    Calcule();
    m.Contraintes();
    EXPECT_EQ(Titres(*m.cResult),
              (std::vector<std::string>{"Stresses", "normal [N/mm2]", "Slicing [N/mm2]", "Twisting [N/mm2]",
                                        "Max. bending [N/mm2]", "von Mises [N/mm2]"}));
    EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 125, 125, 125, 155, 135}));
    EXPECT_EQ(m.cResult->FormatCol[0], "08-######0");
    EXPECT_EQ(m.cResult->FormatCol[5], "12-######0.000");
    EXPECT_FALSE(m.cResult->bEditable);

    struct Cas {
        int64_t ent, dec;
        int64_t depl, force, moment, normal, flexion;
    } cas[] = {{5, 0, 80, 80, 100, 125, 155}, {12, 5, 133, 133, 133, 133, 155}, {14, 6, 154, 154, 154, 154, 155}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ent);
        Module1::NbDigitEntier = c.ent;
        Module1::NbDigitDeci = c.dec;
        m.Deplacements();
        EXPECT_EQ(m.cResult->largCol[0], 80);
        EXPECT_EQ(m.cResult->largCol[5], c.depl);
        m.Reactions();
        EXPECT_EQ(m.cResult->largCol[1], 80);
        EXPECT_EQ(m.cResult->largCol[3], c.force);
        EXPECT_EQ(m.cResult->largCol[6], c.moment);
        EXPECT_EQ(m.cResult->FormatCol[6], Module1::FormatColonne(c.ent + 4, c.dec));
        m.Contraintes();
        EXPECT_EQ(m.cResult->largCol[1], c.normal);
        EXPECT_EQ(m.cResult->largCol[4], c.flexion);
        EXPECT_EQ(m.cResult->largCol[5], 135);
    }

    // Units in the titles, values never converted.
    Module1::NbDigitEntier = 8;
    Module1::NbDigitDeci = 3;
    m.UniteForce = "ton";
    m.UniteLongueur = "m";
    m.Deplacements();
    EXPECT_EQ(m.cResult->TitreCol[3], "dz [m]");
    EXPECT_NEAR(m.cResult->Get(2, 3), -P * L * L * L / (3 * E * I), 1e-9);
    m.Reactions();
    EXPECT_EQ(m.cResult->TitreCol[4], "Rz [ton]");
    EXPECT_EQ(m.cResult->TitreCol[5], "RMx [ton.m]");
    EXPECT_NEAR(m.cResult->Get(1, 7), P * L, 1e-6);
    m.Contraintes();
    EXPECT_EQ(m.cResult->TitreCol[3], "Twisting [ton/m2]");
    EXPECT_EQ(m.cResult->TitreCol[5], "von Mises [ton/m2]");

    // No beams: a table of 0 rows with its titles.
    m.NELTu = 0;
    m.Contraintes();
    EXPECT_EQ(m.cResult->NbLignes, 0);
    EXPECT_EQ(m.cResult->TitreCol.size(), 6u);
    EXPECT_EQ(m.ContrainteMax(), 0);
}

}  // namespace
