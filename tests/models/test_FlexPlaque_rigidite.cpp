// The plate rectangle's stiffness and corner-moment matrices against what they must
// be: the bending energy and the corner moments of the 12-term deflection field, built
// here from the polynomial itself; symmetry; no force and no moment for the three
// rigid-body motions; exact moments for a constant curvature and a constant twist;
// and the entries the element is known by.
#include "PlaqueTest.h"
#include "IhmRecorder.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M12 = std::array<std::array<double, 12>, 12>;

// The 12 terms 1, x, y, x², xy, y², x³, x²y, xy², y³, x³y, xy³ and their derivatives.
struct Termes {
    double p[12], px[12], py[12], pxx[12], pyy[12], pxy[12];
    Termes(double x, double y)
    {
        const double v[12] = {1, x, y, x * x, x * y, y * y, x * x * x, x * x * y, x * y * y, y * y * y, x * x * x * y, x * y * y * y};
        const double dx[12] = {0, 1, 0, 2 * x, y, 0, 3 * x * x, 2 * x * y, y * y, 0, 3 * x * x * y, y * y * y};
        const double dy[12] = {0, 0, 1, 0, x, 2 * y, 0, x * x, 2 * x * y, 3 * y * y, x * x * x, 3 * x * y * y};
        const double dxx[12] = {0, 0, 0, 2, 0, 0, 6 * x, 2 * y, 0, 0, 6 * x * y, 0};
        const double dyy[12] = {0, 0, 0, 0, 0, 2, 0, 0, 2 * x, 6 * y, 0, 6 * x * y};
        const double dxy[12] = {0, 0, 0, 0, 1, 0, 0, 2 * x, 2 * y, 0, 3 * x * x, 3 * y * y};
        for (int i = 0; i < 12; ++i) {
            p[i] = v[i];
            px[i] = dx[i];
            py[i] = dy[i];
            pxx[i] = dxx[i];
            pyy[i] = dyy[i];
            pxy[i] = dxy[i];
        }
    }
};

// The element built from its field: the nodal values (θx = −w,y, θy = w,x, w) of the
// 12 terms at the corners, inverted, turn nodal values into coefficients.
struct ChampPlaque {
    double x[4], y[4], D, nu;
    M12 Cinv{};

    ChampPlaque(const double xs[4], const double ys[4], double D_, double nu_) : D(D_), nu(nu_)
    {
        M12 C{};
        for (int k = 0; k < 4; ++k) {
            x[k] = xs[k];
            y[k] = ys[k];
            const Termes t(x[k], y[k]);
            for (int j = 0; j < 12; ++j) {
                C[3 * k][j] = -t.py[j];
                C[3 * k + 1][j] = t.px[j];
                C[3 * k + 2][j] = t.p[j];
            }
        }
        // Gauss-Jordan with partial pivoting.
        M12 I{};
        for (int i = 0; i < 12; ++i) I[i][i] = 1;
        for (int c = 0; c < 12; ++c) {
            int piv = c;
            for (int r = c + 1; r < 12; ++r)
                if (std::fabs(C[r][c]) > std::fabs(C[piv][c])) piv = r;
            std::swap(C[c], C[piv]);
            std::swap(I[c], I[piv]);
            const double d = C[c][c];
            for (int j = 0; j < 12; ++j) {
                C[c][j] /= d;
                I[c][j] /= d;
            }
            for (int r = 0; r < 12; ++r) {
                if (r == c) continue;
                const double f = C[r][c];
                for (int j = 0; j < 12; ++j) {
                    C[r][j] -= f * C[c][j];
                    I[r][j] -= f * I[c][j];
                }
            }
        }
        Cinv = I;
    }

    // Row vector (over the nodal values) of a combination of terms.
    std::array<double, 12> Ligne(const double t[12]) const
    {
        std::array<double, 12> r{};
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < 12; ++i) r[j] += t[i] * Cinv[i][j];
        return r;
    }

    // ∫ κᵀ·Dm·κ over the rectangle, κ = (w,xx, w,yy, 2w,xy), by 3 x 3 Gauss points
    // (exact: the integrand is of degree 4 at most in each coordinate).
    M12 Energie() const
    {
        const double g[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)}, wg[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
        const double x0 = std::min(x[0], x[3]), x1 = std::max(x[0], x[3]);
        const double y0 = std::min(y[0], y[3]), y1 = std::max(y[0], y[3]);
        M12 K{};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const double px = (x0 + x1) / 2 + g[a] * (x1 - x0) / 2, py = (y0 + y1) / 2 + g[b] * (y1 - y0) / 2;
                const double poids = wg[a] * wg[b] * (x1 - x0) * (y1 - y0) / 4;
                const Termes t(px, py);
                double txy2[12];
                for (int i = 0; i < 12; ++i) txy2[i] = 2 * t.pxy[i];
                const auto kx = Ligne(t.pxx), ky = Ligne(t.pyy), kxy = Ligne(txy2);
                for (int i = 0; i < 12; ++i)
                    for (int j = 0; j < 12; ++j)
                        K[i][j] += poids * D *
                                   (kx[i] * kx[j] + ky[i] * ky[j] + nu * (kx[i] * ky[j] + ky[i] * kx[j]) +
                                    (1 - nu) / 2 * kxy[i] * kxy[j]);
            }
        return K;
    }

    // Rows Mx, My, Mxy at each corner.
    M12 Moments() const
    {
        M12 H{};
        for (int k = 0; k < 4; ++k) {
            const Termes t(x[k], y[k]);
            double mx[12], my[12], mxy[12];
            for (int i = 0; i < 12; ++i) {
                mx[i] = -D * (t.pxx[i] + nu * t.pyy[i]);
                my[i] = -D * (t.pyy[i] + nu * t.pxx[i]);
                mxy[i] = D * (1 - nu) * t.pxy[i];
            }
            const auto a = Ligne(mx), b = Ligne(my), c = Ligne(mxy);
            for (int j = 0; j < 12; ++j) {
                H[3 * k][j] = a[j];
                H[3 * k + 1][j] = b[j];
                H[3 * k + 2][j] = c[j];
            }
        }
        return H;
    }
};

// One element of sides a (negative: nodes 3 and 4 left of node 1) and b, with D = 1.
class RigiditePlaque : public ReglagesTest {
protected:
    void SetUp() override
    {
        ReglagesTest::SetUp();
        m.iElemFin();
    }

    void Element(double a, double b, double nu, double D = 1)
    {
        m.NNTu = 4;
        m.NELTu = 1;
        Remplit(*m.cCORGu, {{0, 0}, {0, b}, {a, 0}, {a, b}});
        Remplit(*m.cCONECu, {{1, 2, 3, 4}});
        m.poisson = nu;
        m.section = 1;
        m.Young = 12 * (1 - nu * nu) * D;
        ASSERT_TRUE(m.DimMatCalcul());
    }

    const M12 K(int64_t e = 1)
    {
        m.CalculKe(e);
        M12 k{};
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) k[i][j] = m.cVKE->Get(i + 1, j + 1);
        return k;
    }

    IhmRecorder rec;
    FlexPlaque m;
};

double PlusGrand(const M12& k)
{
    double s = 0;
    for (const auto& l : k)
        for (double v : l) s = std::max(s, std::fabs(v));
    return s;
}

// The rigid-body motions at the corners (0, 0), (0, b), (a, 0), (a, b): w = 1,
// w = y (θx = −1) and w = x (θy = 1).
std::array<std::array<double, 12>, 3> Rigides(double a, double b)
{
    const double xs[4] = {0, 0, a, a}, ys[4] = {0, b, 0, b};
    std::array<std::array<double, 12>, 3> r{};
    for (int k = 0; k < 4; ++k) {
        r[0][3 * k + 2] = 1;
        r[1][3 * k] = -1;
        r[1][3 * k + 2] = ys[k];
        r[2][3 * k + 1] = 1;
        r[2][3 * k + 2] = xs[k];
    }
    return r;
}

const struct Forme {
    double a, b, nu;
} kFormes[] = {{1, 1, 0}, {2, 1, 0.25}, {1, 3, 0.3}, {50, 100, 0.2}, {0.01, 7, 0.45}, {4, 0.5, -0.5},
               {-2, 1, 0.25}, {-50, 100, 0.3}};

TEST_F(RigiditePlaque, StiffnessIsTheBendingEnergyOfTheTwelveTermField)
{
    for (const Forme& f : kFormes) {
        SCOPED_TRACE(testing::Message() << "a " << f.a << " b " << f.b << " nu " << f.nu);
        const double D = 3.5;
        Element(f.a, f.b, f.nu, D);
        const double xs[4] = {0, 0, f.a, f.a}, ys[4] = {0, f.b, 0, f.b};
        const M12 attendu = ChampPlaque(xs, ys, D, f.nu).Energie();
        const M12 k = K();
        const double s = PlusGrand(attendu);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) EXPECT_NEAR(k[i][j], attendu[i][j], 1e-10 * s) << i + 1 << "," << j + 1;
    }
}

TEST_F(RigiditePlaque, StiffnessSymmetricAndFreeOfForceUnderRigidMotions)
{
    for (const Forme& f : kFormes) {
        SCOPED_TRACE(testing::Message() << "a " << f.a << " b " << f.b << " nu " << f.nu);
        Element(f.a, f.b, f.nu);
        const M12 k = K();
        const double s = PlusGrand(k);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) EXPECT_EQ(k[i][j], k[j][i]);
        for (const auto& u : Rigides(f.a, f.b))
            for (int i = 0; i < 12; ++i) {
                double F = 0;
                for (int j = 0; j < 12; ++j) F += k[i][j] * u[j];
                EXPECT_NEAR(F, 0, 1e-12 * s * std::max({1.0, std::fabs(f.a), std::fabs(f.b)}));
            }
    }
}

TEST_F(RigiditePlaque, EntriesTheElementIsKnownBy)
{
    // Unit square, D = 1, ν = 0.
    Element(1, 1, 0);
    M12 k = K();
    EXPECT_NEAR(k[0][0], 1.6, 1e-14);
    EXPECT_NEAR(k[1][0], 0, 1e-14);
    EXPECT_NEAR(k[2][0], -2.2, 1e-14);
    EXPECT_NEAR(k[2][1], 2.2, 1e-14);
    EXPECT_NEAR(k[2][2], 10.8, 1e-14);
    // a = 2, b = 1, ν = 0.25, D = 1.
    Element(2, 1, 0.25);
    k = K();
    const struct {
        int i, j;
        double v;
    } cas[] = {{1, 1, 83.0 / 30}, {2, 1, -0.25}, {2, 2, 16.0 / 15}, {3, 1, -4.2}, {3, 2, 0.9},   {3, 3, 9.8},
               {4, 1, 157.0 / 120}, {5, 2, -1.0 / 15}, {6, 3, -9.05}, {9, 3, 2.2}, {12, 3, -2.95}};
    for (const auto& c : cas) EXPECT_NEAR(k[c.i - 1][c.j - 1], c.v, 1e-13) << c.i << "," << c.j;
    // The example's rectangle, 50 x 100, ν = 0.2.
    m.iElemFin();
    ASSERT_TRUE(m.DimMatCalcul());
    k = K();
    const double D = 200000.0 * 125 / (12 * 0.96);
    EXPECT_NEAR(k[0][0], 82.0 / 75 * D, 1e-9 * D);
    EXPECT_NEAR(k[1][0], -0.2 * D, 1e-9 * D);
    EXPECT_NEAR(k[1][1], 208.0 / 75 * D, 1e-9 * D);
}

TEST_F(RigiditePlaque, EachElementGetsItsOwnMatrixWhole)
{
    // Two rectangles of different sides: the second leaves nothing of the first.
    Remplit(*m.cCORGu, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {3, 0}, {3, 1}});
    m.NNTu = 6;
    m.NELTu = 2;
    Remplit(*m.cCONECu, {{1, 2, 3, 4}, {3, 4, 5, 6}});
    ASSERT_TRUE(m.DimMatCalcul());
    K(1);
    const M12 deux = K(2);
    Element(2, 1, m.poisson, m.Rigidite());
    const M12 seul = K(1);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) EXPECT_EQ(deux[i][j], seul[i][j]);
}

// Unit squares, D = 1: an element like the one before still gets its whole matrix
// when that matrix was written over in between, a mirrored one or another Poisson
// ratio gets its own (entries as in the unit square above).
TEST_F(RigiditePlaque, AnElementLikeTheLastGetsItsOwnMatrixWhateverChangedBetween)
{
    Remplit(*m.cCORGu, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}});
    m.NNTu = 6;
    m.NELTu = 3;
    // The third has nodes 3 and 4 left of node 1.
    Remplit(*m.cCONECu, {{1, 2, 3, 4}, {3, 4, 5, 6}, {5, 6, 3, 4}});
    m.poisson = 0;
    m.section = 1;
    m.Young = 12;
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_NEAR(K(1)[2][0], -2.2, 1e-14);
    m.cVKE->Pose(3, 1, 99);
    M12 k = K(2);
    EXPECT_NEAR(k[0][0], 1.6, 1e-14);
    EXPECT_NEAR(k[2][0], -2.2, 1e-14);
    EXPECT_NEAR(k[2][1], 2.2, 1e-14);
    EXPECT_NEAR(k[2][2], 10.8, 1e-14);
    // Mirrored, the θy rows and columns change sign.
    k = K(3);
    EXPECT_NEAR(k[2][0], -2.2, 1e-14);
    EXPECT_NEAR(k[2][1], -2.2, 1e-14);
    // ν = 0.25 with D = 1: k(2, 1) = −15·ν·a·b / (15·a·b) = −0.25.
    m.poisson = 0.25;
    m.Young = 12 * (1 - 0.0625);
    k = K(2);
    EXPECT_NEAR(k[1][0], -0.25, 1e-14);
    EXPECT_NEAR(k[0][0], (20 + 4 * 0.75) / 15.0, 1e-14);
}

TEST_F(RigiditePlaque, CornerMomentsAreThoseOfTheTwelveTermField)
{
    for (const Forme& f : kFormes) {
        if (f.a < 0) continue;
        SCOPED_TRACE(testing::Message() << "a " << f.a << " b " << f.b << " nu " << f.nu);
        Element(f.a, f.b, f.nu, 2.5);
        matrice He;
        He.imatrice(12, 12);
        m.ConstHe(He, f.a, f.b);
        const double xs[4] = {0, 0, f.a, f.a}, ys[4] = {0, f.b, 0, f.b};
        const M12 attendu = ChampPlaque(xs, ys, 2.5, f.nu).Moments();
        const double s = PlusGrand(attendu);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) EXPECT_NEAR(He.Get(i + 1, j + 1), attendu[i][j], 1e-11 * s) << i + 1 << "," << j + 1;

        // Moments of given fields at the corners: rigid motions none; w = x²/2, y²/2 and
        // xy constant ones; w = x³/6 and x³y varying with the corner.
        const double D = 2.5, nu = f.nu, a = f.a, b = f.b;
        struct Champ {
            std::function<double(double, double)> w, wx, wy;
            std::function<std::array<double, 3>(double, double)> M;
        };
        const Champ champs[] = {
            {[](double, double) { return 1.0; }, [](double, double) { return 0.0; }, [](double, double) { return 0.0; },
             [](double, double) { return std::array<double, 3>{0, 0, 0}; }},
            {[](double, double y) { return y; }, [](double, double) { return 0.0; }, [](double, double) { return 1.0; },
             [](double, double) { return std::array<double, 3>{0, 0, 0}; }},
            {[](double x, double) { return x; }, [](double, double) { return 1.0; }, [](double, double) { return 0.0; },
             [](double, double) { return std::array<double, 3>{0, 0, 0}; }},
            {[](double x, double) { return x * x / 2; }, [](double x, double) { return x; }, [](double, double) { return 0.0; },
             [=](double, double) { return std::array<double, 3>{-D, -nu * D, 0}; }},
            {[](double, double y) { return y * y / 2; }, [](double, double) { return 0.0; }, [](double, double y) { return y; },
             [=](double, double) { return std::array<double, 3>{-nu * D, -D, 0}; }},
            {[](double x, double y) { return x * y; }, [](double, double y) { return y; }, [](double x, double) { return x; },
             [=](double, double) { return std::array<double, 3>{0, 0, (1 - nu) * D}; }},
            {[](double x, double) { return x * x * x / 6; }, [](double x, double) { return x * x / 2; },
             [](double, double) { return 0.0; }, [=](double x, double) { return std::array<double, 3>{-D * x, -nu * D * x, 0}; }},
            {[](double x, double y) { return x * x * x * y; }, [](double x, double y) { return 3 * x * x * y; },
             [](double x, double) { return x * x * x; },
             [=](double x, double y) { return std::array<double, 3>{-6 * D * x * y, -6 * nu * D * x * y, 3 * (1 - nu) * D * x * x}; }},
        };
        for (size_t c = 0; c < std::size(champs); ++c) {
            const Champ& ch = champs[c];
            double U[12];
            for (int k = 0; k < 4; ++k) {
                U[3 * k] = -ch.wy(xs[k], ys[k]);
                U[3 * k + 1] = ch.wx(xs[k], ys[k]);
                U[3 * k + 2] = ch.w(xs[k], ys[k]);
            }
            for (int k = 0; k < 4; ++k) {
                const auto M = ch.M(xs[k], ys[k]);
                for (int r = 0; r < 3; ++r) {
                    double v = 0;
                    for (int j = 0; j < 12; ++j) v += He.Get(3 * k + r + 1, j + 1) * U[j];
                    EXPECT_NEAR(v, M[size_t(r)], 1e-9 * D * std::max({1.0, a * a * b, a * b * b, a * a * a})) << "field " << c << " corner " << k + 1 << " moment " << r + 1;
                }
            }
        }
    }
}

TEST_F(RigiditePlaque, CornerMomentEntriesTheElementIsKnownBy)
{
    Element(2, 1, 0.25);
    matrice He;
    He.imatrice(12, 12);
    m.ConstHe(He, 2, 1);
    const struct {
        int i, j;
        double v;
    } cas[] = {{1, 1, -1}, {1, 2, 2}, {1, 3, 3}, {2, 3, 6.375}, {3, 1, 0.375}, {3, 3, -0.375}, {4, 6, 3}, {7, 9, 3}, {10, 12, 3}};
    for (const auto& c : cas) EXPECT_NEAR(He.Get(c.i, c.j), c.v, 1e-14) << c.i << "," << c.j;
    m.iElemFin();
    const double D = m.Rigidite();
    m.ConstHe(He, 50, 100);
    EXPECT_NEAR(He.Get(1, 1), -0.008 * D, 1e-12 * D);
    EXPECT_NEAR(He.Get(1, 2), 0.08 * D, 1e-12 * D);
    EXPECT_NEAR(He.Get(3, 3), -0.00016 * D, 1e-12 * D);
}

}  // namespace
