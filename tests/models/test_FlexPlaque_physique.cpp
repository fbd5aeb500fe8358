// Plates against plate theory: a simply supported square under a central point load
// and under a uniform load converging toward Navier's series as the mesh is refined, a
// clamped square against its textbook deflection, a square in pure twist, rectangles
// numbered from their other side, and the equilibrium of the reactions with the loads
// and the self weight.
#include "PlaqueTest.h"

#include "IhmRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Navier's series at the centre of a simply supported square of side L (odd terms
// only), per unit of P·L²/D, q·L⁴/D and q·L².
double NavierPointCentre()
{
    double s = 0;
    for (int m = 1; m <= 4001; m += 2)
        for (int n = 1; n <= 4001; n += 2) s += 1.0 / std::pow(double(m * m + n * n), 2);
    return 4 / std::pow(kPi, 4) * s;
}
double NavierUniformeCentre()
{
    double s = 0;
    for (int m = 1; m <= 401; m += 2)
        for (int n = 1; n <= 401; n += 2)
            s += ((m + n) / 2 % 2 == 1 ? 1 : -1) / (double(m) * n * std::pow(double(m * m + n * n), 2));
    return 16 / std::pow(kPi, 6) * s;
}
double NavierMomentCentre(double nu)
{
    double s = 0;
    for (int m = 1; m <= 801; m += 2)
        for (int n = 1; n <= 801; n += 2)
            s += ((m + n) / 2 % 2 == 1 ? 1 : -1) * (m * m + nu * n * n) / (double(m) * n * std::pow(double(m * m + n * n), 2));
    return 16 / std::pow(kPi, 4) * s;
}

class PlaquePhysique : public ReglagesTest {
protected:
    static constexpr double L = 1000, t = 10, E = 210000, nu = 0.3;

    // A square plate of n x n rectangles, its edges simply supported (w and the
    // rotation along the edge held) or clamped.
    void Carre(int64_t n, bool encastre)
    {
        m.iElemFin();
        GrillePlaque(m, n, n, L, L);
        m.Young = E;
        m.section = t;
        m.poisson = nu;
        for (int64_t i = 0; i <= n; ++i)
            for (int64_t j = 0; j <= n; ++j) {
                const bool bordX = i == 0 || i == n, bordY = j == 0 || j == n;
                if (!bordX && !bordY) continue;
                if (encastre)
                    AppuiPlaque(m, NoeudPlaque(n, i, j), 1, 1, 1);
                else
                    AppuiPlaque(m, NoeudPlaque(n, i, j), bordX ? 1 : 0, bordY ? 1 : 0, 1);
            }
    }

    // q shared among the nodes by the areas they stand for.
    void Uniforme(int64_t n, double q)
    {
        const double h = L / double(n);
        for (int64_t i = 0; i <= n; ++i)
            for (int64_t j = 0; j <= n; ++j) {
                const double fx = i == 0 || i == n ? 0.5 : 1, fy = j == 0 || j == n ? 0.5 : 1;
                ChargePlaque(m, NoeudPlaque(n, i, j), 0, 0, q * h * h * fx * fy);
            }
    }

    double FlecheCentre(int64_t n)
    {
        m.Deplacements();
        return m.cResult->Get(NoeudPlaque(n, n / 2, n / 2), 3);
    }

    double D() const { return E * t * t * t / (12 * (1 - nu * nu)); }

    IhmRecorder rec;
    FlexPlaque m;
};

TEST_F(PlaquePhysique, SimplySupportedSquareConvergesToNavier)
{
    const double P = 1000, q = 0.01;
    const double wP = NavierPointCentre() * P * L * L / D();
    const double wq = NavierUniformeCentre() * q * std::pow(L, 4) / D();
    // Known figures: 0.01160 P·L²/D and 0.00406 q·L⁴/D.
    EXPECT_NEAR(NavierPointCentre(), 0.01160, 5e-5);
    EXPECT_NEAR(NavierUniformeCentre(), 0.00406, 5e-6);
    double eP = 1, eq = 1;
    for (int64_t n : {4, 8, 16, 32}) {
        SCOPED_TRACE(n);
        Carre(n, false);
        ChargePlaque(m, NoeudPlaque(n, n / 2, n / 2), 0, 0, P);
        ASSERT_EQ(m.CalculSysteme(), 1);
        ASSERT_TRUE(m.bCalcul);
        const double ep = std::fabs(FlecheCentre(n) - wP) / wP;
        EXPECT_LT(ep, 0.6 * eP);
        eP = ep;

        Carre(n, false);
        Uniforme(n, q);
        ASSERT_EQ(m.CalculSysteme(), 1);
        const double e = std::fabs(FlecheCentre(n) - wq) / wq;
        EXPECT_LT(e, 0.4 * eq);
        eq = e;
        // The supports take the whole load.
        m.Reactions();
        double r = 0;
        for (int64_t i = 1; i <= m.cResult->NbLignes; ++i) r += m.cResult->Get(i, 4);
        EXPECT_NEAR(r, -q * L * L, 1e-9 * q * L * L);
    }
    EXPECT_LT(eP, 0.003);
    EXPECT_LT(eq, 0.001);

    // The bending stress at the centre corner, 6·Mx/t², toward Navier's moment.
    const int64_t n = 32;
    m.Contraintes();
    const double sx = 6 * NavierMomentCentre(nu) * q * L * L / (t * t);
    EXPECT_NEAR(NavierMomentCentre(nu), 0.0479, 1e-4);
    // The element whose corner 4 is the centre.
    const int64_t e = (n / 2 - 1) * n + n / 2;
    EXPECT_NEAR(m.cResult->Get(e, 1), sx, 0.002 * sx);
    EXPECT_NEAR(m.cResult->Get(e, 2), sx, 0.002 * sx);
    // σx = σy and no twist at the centre: its von Mises stress is σx.
    EXPECT_NEAR(m.cResult->Get(e, 4), sx, 0.003 * sx);
    // The largest one is at the plate's corners, in pure twist: Mxy = D(1 − ν)·w,xy,
    // and Navier's series gives w,xy(0, 0) = 16·q·L²/(π⁴·D)·Σ 1/(m² + n²)², the sum of
    // the central point load's series, so Mxy = 4·(1 − ν)·0.01160·q·L² = 0.0325·q·L²
    // (half the textbooks' corner force 0.065·q·L²), and von Mises √3·6·Mxy/t².
    const double mxy = 4 * (1 - nu) * NavierPointCentre() * q * L * L;
    EXPECT_NEAR(mxy, 0.0325 * q * L * L, 1e-4 * q * L * L);
    const double coin = std::sqrt(3.0) * 6 * mxy / (t * t);
    EXPECT_NEAR(m.ContrainteMax(), coin, 0.01 * coin);
    EXPECT_TRUE(rec.messages.empty());
}

TEST_F(PlaquePhysique, ClampedSquareUnderUniformLoad)
{
    // 0.00126 q·L⁴/D at the centre.
    const double q = 0.01, w = 0.0012653 * q * std::pow(L, 4) / D();
    double ecart = 1;
    for (int64_t n : {8, 16, 32}) {
        Carre(n, true);
        Uniforme(n, q);
        ASSERT_EQ(m.CalculSysteme(), 1);
        const double e = std::fabs(FlecheCentre(n) - w) / w;
        EXPECT_LT(e, ecart) << n;
        ecart = e;
    }
    EXPECT_LT(ecart, 0.003);
}

// A square plate in pure twist: w held at three corners, a force P at the fourth.
// w = c·x·y is exact in every rectangle, so any mesh gives the theory: the corner
// force is 2·Mxy, so |Mxy| = P/2 everywhere and Mx = My = 0; with Mxy = D(1 − ν)·c the
// loaded corner moves by c·a² = 6·P·a²·(1 + ν) / (E·t³). The example's E = 200000,
// t = 5, ν = 0.2, a = 100 and P = 10 give w = 0.0288, the surface shear
// 6·Mxy/t² = 1.2 and von Mises √3 · 1.2 = 2.0785.
TEST_F(PlaquePhysique, PureTwistGivesTheSurfaceShearAndItsVonMisesOnAnyMesh)
{
    const double a = 100, P = 10, w = 0.0288, tau = 1.2, vm = std::sqrt(3.0) * 1.2;
    const int64_t maillages[][2] = {{1, 1}, {2, 2}, {3, 2}, {4, 5}};
    for (const auto& [nx, ny] : maillages) {
        SCOPED_TRACE(::testing::Message() << nx << " x " << ny);
        m.iElemFin();
        ASSERT_EQ(m.Young, 200000);
        ASSERT_EQ(m.section, 5);
        ASSERT_EQ(m.poisson, 0.2);
        GrillePlaque(m, nx, ny, a, a);
        AppuiPlaque(m, NoeudPlaque(ny, 0, 0), 0, 0, 1);
        AppuiPlaque(m, NoeudPlaque(ny, 0, ny), 0, 0, 1);
        AppuiPlaque(m, NoeudPlaque(ny, nx, 0), 0, 0, 1);
        ChargePlaque(m, NoeudPlaque(ny, nx, ny), 0, 0, P);
        ASSERT_EQ(m.CalculSysteme(), 1);
        m.Deplacements();
        EXPECT_NEAR(m.cResult->Get(NoeudPlaque(ny, nx, ny), 3), w, 1e-9);
        m.Contraintes();
        ASSERT_EQ(m.cResult->NbLignes, nx * ny);
        for (int64_t e = 1; e <= nx * ny; ++e) {
            SCOPED_TRACE(e);
            EXPECT_NEAR(m.cResult->Get(e, 1), 0, 1e-9);
            EXPECT_NEAR(m.cResult->Get(e, 2), 0, 1e-9);
            EXPECT_NEAR(std::fabs(m.cResult->Get(e, 3)), tau, 1e-9);
            EXPECT_NEAR(m.cResult->Get(e, 4), vm, 1e-9);
        }
        EXPECT_NEAR(m.ContrainteMax(), vm, 1e-9);
    }
    EXPECT_TRUE(rec.messages.empty());
}

// The same twist calculated again and again with another thickness, modulus or ratio,
// on a mesh fine enough that the check shares its rectangles between threads and on a
// coarse one: each calculation shows its own material, the loaded corner moving by
// 6·P·a²·(1 + ν)/(E·t³) and every rectangle carrying the surface shear 6·(P/2)/t²,
// its von Mises √3 times that.
TEST_F(PlaquePhysique, PureTwistFollowsEachNewMaterial)
{
    struct Cas {
        double E, t, nu;
        int64_t nx, ny;
    };
    const Cas cas[] = {{200000, 5, 0.2, 64, 40}, {200000, 10, 0.2, 64, 40}, {70000, 10, 0.2, 64, 40},
                       {70000, 10, 0.35, 64, 40}, {70000, 10, 0.35, 3, 2},  {200000, 5, 0.2, 3, 2}};
    const double a = 100, P = 10;
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::Message() << c.E << " " << c.t << " " << c.nu << " " << c.nx << " x " << c.ny);
        const double w = 6 * P * a * a * (1 + c.nu) / (c.E * c.t * c.t * c.t), tau = 3 * P / (c.t * c.t);
        m.iElemFin();
        GrillePlaque(m, c.nx, c.ny, a, a);
        m.Young = c.E;
        m.section = c.t;
        m.poisson = c.nu;
        AppuiPlaque(m, NoeudPlaque(c.ny, 0, 0), 0, 0, 1);
        AppuiPlaque(m, NoeudPlaque(c.ny, 0, c.ny), 0, 0, 1);
        AppuiPlaque(m, NoeudPlaque(c.ny, c.nx, 0), 0, 0, 1);
        ChargePlaque(m, NoeudPlaque(c.ny, c.nx, c.ny), 0, 0, P);
        ASSERT_EQ(m.CalculSysteme(), 1);
        ASSERT_TRUE(m.bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
        m.Deplacements();
        EXPECT_NEAR(m.cResult->Get(NoeudPlaque(c.ny, c.nx, c.ny), 3), w, 1e-9 * w);
        m.Contraintes();
        ASSERT_EQ(m.cResult->NbLignes, c.nx * c.ny);
        for (int64_t e = 1; e <= c.nx * c.ny; ++e) {
            ASSERT_NEAR(m.cResult->Get(e, 1), 0, 1e-9 * tau) << e;
            ASSERT_NEAR(m.cResult->Get(e, 2), 0, 1e-9 * tau) << e;
            ASSERT_NEAR(std::fabs(m.cResult->Get(e, 3)), tau, 1e-9 * tau) << e;
            ASSERT_NEAR(m.cResult->Get(e, 4), std::sqrt(3.0) * tau, 1e-9 * tau) << e;
        }
    }
    EXPECT_TRUE(rec.messages.empty());
}

// A 3 x 2 plate clamped along x = 0, loaded by forces and moments here and there, one
// of them on the clamp, with its self weight: the reactions balance every load.
TEST_F(PlaquePhysique, ReactionsBalanceLoadsAndSelfWeight)
{
    m.iElemFin();
    GrillePlaque(m, 3, 2, 600, 300);
    for (int64_t j = 0; j <= 2; ++j) AppuiPlaque(m, NoeudPlaque(2, 0, j), 1, 1, 1);
    ChargePlaque(m, NoeudPlaque(2, 3, 2), 0, 0, -40);
    ChargePlaque(m, NoeudPlaque(2, 2, 0), 1500, 0, 25);
    ChargePlaque(m, NoeudPlaque(2, 1, 1), 0, -800, 0);
    ChargePlaque(m, NoeudPlaque(2, 0, 1), 300, 200, 10);
    m.Pesanteur = 1;
    m.Densite = 7800;
    ASSERT_EQ(m.CalculSysteme(), 1);
    EXPECT_EQ(m.NFEXT, 12);
    const Travaux tr = ChargesEtReactions(m);
    const double poids = 600.0 * 300 * 5 * 7800 * 9810 / 1e9;
    EXPECT_NEAR(poids, 68866.2, 1e-6);
    // Relative to the weight's moment about the clamp.
    const double echelle = poids * 600;
    EXPECT_NEAR(tr.z, 0, 1e-12 * echelle);
    EXPECT_NEAR(tr.autourX, 0, 1e-12 * echelle);
    EXPECT_NEAR(tr.autourY, 0, 1e-12 * echelle);
    double rz = 0;
    for (int64_t i = 1; i <= m.cResult->NbLignes; ++i) rz += m.cResult->Get(i, 4);
    EXPECT_NEAR(rz, -(-40 + 25 + 10 - poids), 1e-12 * echelle);
}

// The same plate with each rectangle numbered from its right side (node 3 left of node
// 1) is the same plate: the same displacements, reactions and stresses.
TEST_F(PlaquePhysique, RectanglesNumberedFromTheOtherSide)
{
    auto resultats = [this](bool miroir) {
        m.iElemFin();
        GrillePlaque(m, 3, 2, 600, 300);
        if (miroir)
            for (int64_t e = 1; e <= m.NELTu; ++e) {
                const double n[4] = {m.cCONECu->Get(e, 1), m.cCONECu->Get(e, 2), m.cCONECu->Get(e, 3), m.cCONECu->Get(e, 4)};
                for (int64_t k = 0; k < 4; ++k) m.cCONECu->Put(e, k + 1, n[(k + 2) % 4]);
            }
        AppuiPlaque(m, NoeudPlaque(2, 0, 0), 1, 1, 1);
        AppuiPlaque(m, NoeudPlaque(2, 0, 2), 0, 0, 1);
        AppuiPlaque(m, NoeudPlaque(2, 3, 0), 0, 1, 1);
        ChargePlaque(m, NoeudPlaque(2, 3, 2), 100, 0, -40);
        ChargePlaque(m, NoeudPlaque(2, 1, 1), 0, -800, 15);
        std::vector<std::vector<double>> r;
        for (auto table : {&FlexPlaque::Deplacements, &FlexPlaque::Reactions, &FlexPlaque::Contraintes}) {
            EXPECT_EQ(m.CalculSysteme(), 1);
            (m.*table)();
            for (int64_t i = 1; i <= m.cResult->NbLignes; ++i) {
                r.emplace_back();
                for (int64_t c = 1; c <= m.cResult->NbColonnes; ++c) r.back().push_back(m.cResult->Get(i, c));
            }
        }
        return r;
    };
    const auto a = resultats(false), b = resultats(true);
    ASSERT_EQ(a.size(), b.size());
    double s = 0;
    for (const auto& l : a)
        for (double v : l) s = std::max(s, std::fabs(v));
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < a[i].size(); ++c) EXPECT_NEAR(b[i][c], a[i][c], 1e-9 * s) << i << "," << c;
    EXPECT_TRUE(rec.messages.empty());
}

}  // namespace
