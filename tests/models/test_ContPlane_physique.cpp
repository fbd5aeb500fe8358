// Plane stress and plane strain against theory: a patch test on an irregular mesh, a
// cantilever strip converging toward beam theory, and reactions balancing the loads
// with self weight.
#include "models/ContPlane.h"
#include "models/DefPlane.h"

#include "IhmRecorder.h"
#include "TrianglesTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace {

class PhysiquePlan : public ReglagesTest {
protected:
    IhmRecorder rec;
};

// Uniform tension s along x on [0, 60] x [0, 30] cut into an nx x ny grid whose nodes
// are moved off the grid (edge nodes along their edge) by up to a fifth of a cell, or
// with `lignes` whose lines are moved apart unevenly (its cells rectangles of many
// sizes): the left edge slides on x = 0, the bottom-left node is pinned, and the right
// edge carries the traction as nodal forces.
template <class M>
std::unique_ptr<M> Patch(double s, int64_t nx = 4, int64_t ny = 3, bool lignes = false)
{
    auto m = std::make_unique<M>();
    m->iElemFin();
    m->poisson = 0.3;
    m->section = 2;
    // The 4 x 3 grid's cells are 15 x 10.
    const double kx = 60.0 / double(nx) / 15, ky = 30.0 / double(ny) / 10;
    Grille(*m, nx, ny, 60, 30, 0, 0, [=](int64_t i, int64_t j, double& x, double& y) {
        const double dx = std::sin(1.7 * i + 2.3 * (lignes ? 0 : j)) * 3.1 * kx;
        const double dy = std::cos(2.9 * (lignes ? 0 : i) + 1.1 * j) * 2.3 * ky;
        if (i != 0 && i != nx) x += dx;
        if (j != 0 && j != ny) y += dy;
    });
    for (int64_t j = 0; j <= ny; ++j) AjouteAppui(*m, NoeudGrille(ny, 0, j), 1, j == 0 ? 1 : 0);
    for (int64_t j = 0; j < ny; ++j) {
        const int64_t a = NoeudGrille(ny, nx, j), b = NoeudGrille(ny, nx, j + 1);
        const double l = m->cCORGu->Get(b, 2) - m->cCORGu->Get(a, 2);
        AjouteCharge(*m, a, s * m->section * l / 2, 0);
        AjouteCharge(*m, b, s * m->section * l / 2, 0);
    }
    return m;
}

template <class M>
void VerifiePatch(double ex, double ey)
{
    const double s = 25;
    auto m = Patch<M>(s);
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul);
    m->Contraintes();
    ASSERT_EQ(m->cResult->NbLignes, 24);
    for (int64_t e = 1; e <= 24; ++e) {
        EXPECT_NEAR(m->cResult->Get(e, 1), s, 1e-9) << e;
        EXPECT_NEAR(m->cResult->Get(e, 2), 0.0, 1e-9) << e;
        EXPECT_NEAR(m->cResult->Get(e, 3), 0.0, 1e-9) << e;
        EXPECT_NEAR(m->cResult->Get(e, 4), s, 1e-9) << e;
    }
    // The linear field u = εx·x, v = εy·y at every node.
    m->Deplacements();
    for (int64_t n = 1; n <= m->NNTu; ++n) {
        EXPECT_NEAR(m->cResult->Get(n, 1), ex * s * m->cCORGu->Get(n, 1), 1e-12) << n;
        EXPECT_NEAR(m->cResult->Get(n, 2), ey * s * m->cCORGu->Get(n, 2), 1e-12) << n;
    }
}

TEST_F(PhysiquePlan, PatchTestReproducesUniformTensionOnAnIrregularMesh)
{
    const double E = 200000, nu = 0.3;
    // Plane stress: εx = s/E, εy = −ν·s/E; plane strain: εx = (1 − ν²)·s/E, εy = −ν(1 + ν)·s/E.
    VerifiePatch<ContPlane>(1 / E, -nu / E);
    VerifiePatch<DefPlane>((1 - nu * nu) / E, -nu * (1 + nu) / E);
}

// The patch cut into thousands of triangles along unevenly spaced lines, whose check
// shares them between threads, calculated again on the same model with other
// materials: every element shows the
// uniform tension each time, and the loaded edge moves by εx·60 and the top one by
// εy·30 of each material (plane stress εx = s/E, εy = −ν·s/E; plane strain
// εx = (1 − ν²)·s/E, εy = −ν(1 + ν)·s/E).
TEST_F(PhysiquePlan, PatchOfThousandsOfTrianglesFollowsEachNewMaterial)
{
    const double s = 25;
    const int64_t nx = 48, ny = 24;
    for (const bool deformations : {false, true}) {
        SCOPED_TRACE(deformations ? "plane strain" : "plane stress");
        std::unique_ptr<ElemFin> m;
        if (deformations)
            m = Patch<DefPlane>(s, nx, ny, true);
        else
            m = Patch<ContPlane>(s, nx, ny, true);
        ASSERT_GE(2 * nx * ny, ElemFin::kBalayageParallele);
        for (const auto& [E, nu] : {std::pair{200000.0, 0.3}, std::pair{70000.0, 0.1}, std::pair{70000.0, 0.45}}) {
            SCOPED_TRACE(::testing::Message() << E << " " << nu);
            m->Young = E;
            m->poisson = nu;
            ASSERT_EQ(m->CalculSysteme(), 1);
            ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
            m->Contraintes();
            ASSERT_EQ(m->cResult->NbLignes, 2 * nx * ny);
            for (int64_t e = 1; e <= 2 * nx * ny; ++e) {
                ASSERT_NEAR(m->cResult->Get(e, 1), s, 1e-9) << e;
                ASSERT_NEAR(m->cResult->Get(e, 2), 0.0, 1e-9) << e;
                ASSERT_NEAR(m->cResult->Get(e, 3), 0.0, 1e-9) << e;
            }
            const double ex = deformations ? (1 - nu * nu) * s / E : s / E;
            const double ey = deformations ? -nu * (1 + nu) * s / E : -nu * s / E;
            m->Deplacements();
            EXPECT_NEAR(m->cResult->Get(NoeudGrille(ny, nx, 0), 1), ex * 60, 1e-12);
            EXPECT_NEAR(m->cResult->Get(NoeudGrille(ny, 0, ny), 2), ey * 30, 1e-12);
        }
    }
    EXPECT_TRUE(rec.messages.empty());
}

// Cantilever strip L x h, clamped on x = 0, a load P shared over the end section's
// nodes in proportion to the parabolic shear it carries.
double FlecheConsole(int64_t nx, int64_t ny, double L, double h, double P)
{
    ContPlane m;
    m.iElemFin();
    m.poisson = 0.25;
    Grille(m, nx, ny, L, h);
    for (int64_t j = 0; j <= ny; ++j) AjouteAppui(m, NoeudGrille(ny, 0, j), 1, 1);
    // Nodal shares of τ(y) = 1.5·P/h·(1 − (2y/h − 1)²) integrated with linear shapes.
    std::vector<double> part(static_cast<size_t>(ny + 1), 0.0);
    const int sub = 200;
    for (int64_t j = 0; j < ny; ++j)
        for (int k = 0; k < sub; ++k) {
            const double t = (k + 0.5) / sub;
            const double y = h * (double(j) + t) / double(ny);
            const double eta = 2 * y / h - 1;
            const double q = 1.5 * P / h * (1 - eta * eta) * (h / double(ny)) / sub;
            part[static_cast<size_t>(j)] += q * (1 - t);
            part[static_cast<size_t>(j + 1)] += q * t;
        }
    for (int64_t j = 0; j <= ny; ++j) AjouteCharge(m, NoeudGrille(ny, nx, j), 0, -part[static_cast<size_t>(j)]);
    EXPECT_EQ(m.CalculSysteme(), 1);
    m.Deplacements();
    // Deflection of the mid-depth node of the free end.
    return -m.cResult->Get(NoeudGrille(ny, nx, ny / 2), 2);
}

TEST_F(PhysiquePlan, CantileverStripConvergesTowardBeamTheory)
{
    const double L = 100, h = 10, P = 100, E = 200000, nu = 0.25;
    const double I = h * h * h / 12, A = h, G = E / (2 * (1 + nu));
    // Bending plus shear deflection of the end (Timoshenko, κ = 5/6).
    const double theorie = P * L * L * L / (3 * E * I) + P * L / (5.0 / 6.0 * G * A);
    double erreurAvant = 1e9;
    for (int64_t k : {1, 2, 4, 8, 16}) {
        const double f = FlecheConsole(10 * k, 2 * k, L, h, P);
        const double erreur = std::fabs(theorie - f) / theorie;
        // Constant-strain triangles are too stiff: below the theory, ever closer.
        EXPECT_LT(f, theorie * 1.005) << k;
        EXPECT_LT(erreur, erreurAvant) << k;
        // Second order once the mesh resolves the bending (the clamp's own
        // restraint of the contraction is what is left at the end).
        if (k >= 4) { EXPECT_GT(erreurAvant / erreur, 2.5) << k; }
        erreurAvant = erreur;
    }
    EXPECT_LT(erreurAvant, 0.015);
}

TEST_F(PhysiquePlan, ReactionsBalanceLoadsAndSelfWeight)
{
    for (int typePb : {31, 32}) {
        std::unique_ptr<ElasticitePlane> m;
        if (typePb == 31)
            m = std::make_unique<ContPlane>();
        else
            m = std::make_unique<DefPlane>();
        m->iElemFin();
        m->Densite = 2.5;
        m->section = 3;
        // A wall 3 m x 2 m on its base, in mm: loads on top and one on a supported node.
        const int64_t nx = 6, ny = 4;
        Grille(*m, nx, ny, 3000, 2000);
        for (int64_t i = 0; i <= nx; ++i) AjouteAppui(*m, NoeudGrille(ny, i, 0), 1, 1);
        AjouteCharge(*m, NoeudGrille(ny, 2, ny), 500, -2000);
        AjouteCharge(*m, NoeudGrille(ny, nx, ny), -150, -800);
        AjouteCharge(*m, NoeudGrille(ny, 3, 0), 70, -300);
        for (int64_t pesanteur : {0, 1}) {
            m->Pesanteur = pesanteur;
            ASSERT_EQ(m->CalculSysteme(), 1);
            m->Reactions();
            // Weight: 3000 x 2000 x 3 mm³ of 2.5 t/m³ = 0.045 t, 441.45 N.
            const double poids = pesanteur ? 3000.0 * 2000 * 3 * 2.5 * 9810 / 1e9 : 0.0;
            EXPECT_NEAR(SommeColonne(*m->cResult, 2), -(500 - 150 + 70), 1e-7) << typePb << " " << pesanteur;
            EXPECT_NEAR(SommeColonne(*m->cResult, 3), 2000 + 800 + 300 + poids, 1e-7) << typePb << " " << pesanteur;
            if (pesanteur) { EXPECT_NEAR(poids, 441.45, 1e-9); }
        }
    }
}

}  // namespace
