// Solid of revolution against theory: a thick cylinder under internal pressure
// (Lamé) and reactions balancing the loads with self weight.
#include "models/SolideRevolution.h"

#include "IhmRecorder.h"
#include "TrianglesTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class PhysiqueSolide : public ReglagesTest {
protected:
    IhmRecorder rec;
};

TEST_F(PhysiqueSolide, ThickCylinderUnderInternalPressureFollowsLame)
{
    // Radii a = 50 and b = 100, a slice of height 10 held axially (plane strain),
    // pressure p on the bore as ring forces p·2π·a·h shared by the two bore nodes.
    const double a = 50, b = 100, h = 10, p = 20, E = 210000, nu = 0.3;
    const int64_t nr = 40;
    SolideRevolution m;
    m.iElemFin();
    Grille(m, nr, 1, b - a, h, a, 0);
    for (int64_t i = 0; i <= nr; ++i) {
        AjouteAppui(m, NoeudGrille(1, i, 0), 0, 1);
        AjouteAppui(m, NoeudGrille(1, i, 1), 0, 1);
    }
    const double anneau = p * 2 * M_PI * a * h;
    AjouteCharge(m, NoeudGrille(1, 0, 0), anneau / 2, 0);
    AjouteCharge(m, NoeudGrille(1, 0, 1), anneau / 2, 0);
    ASSERT_EQ(m.CalculSysteme(), 1);
    ASSERT_TRUE(m.bCalcul);

    // u(r) = (1 + ν)/E · a²p/(b² − a²) · ((1 − 2ν)·r + b²/r).
    auto u = [&](double r) { return (1 + nu) / E * a * a * p / (b * b - a * a) * ((1 - 2 * nu) * r + b * b / r); };
    m.Deplacements();
    for (int64_t i : {int64_t(0), nr / 2, nr}) {
        const double r = a + (b - a) * double(i) / double(nr);
        EXPECT_NEAR(m.cResult->Get(NoeudGrille(1, i, 0), 1), u(r), 2e-3 * u(r)) << r;
        EXPECT_NEAR(m.cResult->Get(NoeudGrille(1, i, 1), 2), 0.0, 1e-15);
    }
    // Hoop and radial stresses at the centroid of the elements at mid-thickness:
    // σθ, σr = a²p/(b² − a²)·(1 ± b²/r²).
    m.Contraintes();
    const int64_t e = 2 * (nr / 2) + 1;
    const double rc = a + (b - a) * (double(nr / 2) + 2.0 / 3.0) / double(nr);
    const double k = a * a * p / (b * b - a * a);
    EXPECT_NEAR(m.cResult->Get(e, 3), k * (1 + b * b / (rc * rc)), 0.01 * k * (1 + b * b / (rc * rc)));
    EXPECT_NEAR(m.cResult->Get(e, 1), k * (1 - b * b / (rc * rc)), 0.03 * std::fabs(k * (1 - b * b / (rc * rc))));
    // σz = ν(σr + σθ) in plane strain.
    EXPECT_NEAR(m.cResult->Get(e, 2), nu * 2 * k, 0.02 * nu * 2 * k);
}

TEST_F(PhysiqueSolide, AxialReactionsBalanceLoadsAndSelfWeight)
{
    // A ring of radii 200..500 mm, height 300, standing on its base, with an axial
    // load on top and one on a supported node.
    SolideRevolution m;
    m.iElemFin();
    const int64_t nr = 6, nz = 4;
    Grille(m, nr, nz, 300, 300, 200, 0);
    for (int64_t i = 0; i <= nr; ++i) AjouteAppui(m, NoeudGrille(nz, i, 0), i == 0 ? 1 : 0, 1);
    AjouteCharge(m, NoeudGrille(nz, 3, nz), 40, -900);
    AjouteCharge(m, NoeudGrille(nz, 2, 0), 0, -250);
    for (int64_t pesanteur : {0, 1}) {
        m.Pesanteur = pesanteur;
        ASSERT_EQ(m.CalculSysteme(), 1);
        m.Reactions();
        // Volume π(0.5² − 0.2²)·0.3 m³ of 7.8 t/m³, in N (the model's π to 10 digits).
        const double poids = pesanteur ? 3.141592654 * (0.25 - 0.04) * 0.3 * 7.8 * 9810 : 0.0;
        EXPECT_NEAR(SommeColonne(*m.cResult, 3), 900 + 250 + poids, 1e-6) << pesanteur;
    }
}

}  // namespace
