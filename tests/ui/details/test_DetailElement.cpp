// End values and curves of one element, read from calculated models and checked
// against statics and beam theory worked out by hand.
#include "IhmRecorder.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "ui/details/CourbeDonnees.h"
#include "ui/details/DetailElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using DetailElement::Axe;

class DetailElementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        r_ = Module1::ReglagesCourants();
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
        c.Event_Opening();
    }
    void TearDown() override { Module1::AppliqueReglages(r_); }

    template <class M>
    std::shared_ptr<M> Exemple()
    {
        auto m = std::make_shared<M>();
        m->iElemFin();
        return m;
    }
    void Calcule(ElemFin& m)
    {
        m.CalculSysteme();
        ASSERT_TRUE(m.bCalcul) << (rec.messages.empty() ? std::string() : rec.messages.front());
    }
    static void Attendu(const std::vector<double>& lu, const std::vector<double>& attendu, double tol)
    {
        ASSERT_EQ(lu.size(), attendu.size());
        for (size_t i = 0; i < lu.size(); ++i) EXPECT_NEAR(lu[i], attendu[i], tol) << "entry " << i;
    }

    IhmRecorder rec;
    CourbeDonnees c;
    Module1::Reglages r_;
};

// Bar 1 of the plane truss example (TreillisPlan below): N1 = -500 sqrt 5.
const double kN1 = -500.0 * std::sqrt(5.0);

}  // namespace

TEST_F(DetailElementTest, ABarsDeflectionIsTheStraightLineBetweenItsEndsOverItsDeformedLength)
{
    auto m = Exemple<Barre2D>();
    Calcule(*m);
    // Bar 3 (400 long) stretches by 500 x 400 / (200000 x 12): node 1 goes down by that.
    // Bars 1 and 2 change length by -+d, d = 500 sqrt 5 x 200 sqrt 5 / 2.4e6; with the
    // node-1 shift uy1 this gives node 2 ux = uy1 / 4 and uy = 2 ux - sqrt 5 d.
    const double s5 = std::sqrt(5.0), L = 200.0 * s5;
    const double uy1 = -500.0 * 400.0 / 2.4e6, d = 500.0 * s5 * L / 2.4e6;
    const double ux2 = uy1 / 4.0, uy2 = 2.0 * ux2 - s5 * d;
    // In bar 1's axes, x = (2, 1) / sqrt 5 and y = (-1, 2) / sqrt 5.
    const double v1 = 2.0 * uy1 / s5, v2 = (-ux2 + 2.0 * uy2) / s5;
    const double u1 = uy1 / s5, u2 = (2.0 * ux2 + uy2) / s5;
    DetailElement::CalculDef(*m, 1, Axe::V, c);
    EXPECT_NEAR(c.lg, L, 1e-9);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(c.DefY[size_t(i)], v1 + (v2 - v1) * i / 10.0, 1e-9);
        EXPECT_NEAR(c.abscisseX[size_t(i)], (L + u2 - u1) * i / 10.0, 1e-9);
    }
    EXPECT_EQ(c.nameX, "u=");
    EXPECT_EQ(c.nameY, "dv=");
    EXPECT_EQ(c.uniteX, "mm");
    EXPECT_EQ(c.uniteY, "mm");
}

TEST_F(DetailElementTest, ABarsStressCurveIsFlatAtItsAbsoluteStressInTensionAndCompression)
{
    auto m = Exemple<Barre2D>();
    Calcule(*m);
    const double L[3] = {200.0 * std::sqrt(5.0), 200.0 * std::sqrt(5.0), 400.0};
    const double N[3] = {kN1, -kN1, 500.0};
    for (int64_t e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        DetailElement::CalculCont(*m, e, c);
        EXPECT_NEAR(c.lg, L[e - 1], 1e-9);
        for (int i = 0; i <= 10; ++i) {
            EXPECT_NEAR(c.DefY[size_t(i)], std::fabs(N[e - 1]) / 12.0, 1e-6);
            EXPECT_NEAR(c.abscisseX[size_t(i)], L[e - 1] * i / 10.0, 1e-9);
        }
    }
    EXPECT_EQ(c.nameY, "s=");
    EXPECT_EQ(c.uniteY, "N/mm2");
    // In the model's own units.
    m->UniteForce = "Kg";
    m->UniteLongueur = "m";
    DetailElement::CalculCont(*m, 1, c);
    EXPECT_EQ(c.uniteX, "m");
    EXPECT_EQ(c.uniteY, "Kg/m2");
}

namespace {

// The truss examples. The plane one: node 2 (400, 200) hangs on bar 1 from node 1
// (0, 0) and on bar 2 from node 3 (0, 400), loaded by (0, -1000); bar 3 joins node 3
// to node 1, which slides along y. At node 2, with the bars at (+-2, 1)/sqrt 5:
// N1 = -N2 = -500 sqrt 5 (bar 1 shortened), and at node 1, N3 = -N1 / sqrt 5 = 500
// (stretched). Node 3 is held: bar 2's second end and bar 3's first.
struct TreillisPlan {
    using Modele = Barre2D;
    static constexpr int64_t NDIM = 2;
    static std::vector<double> N() { return {kN1, -kN1, 500.0}; }
    static std::vector<std::pair<int64_t, int>> BoutsTenus() { return {{2, 2}, {3, 1}}; }
};
// The space one: node 3 (400, 200, 0) hangs on bars from (0, 400, +-200) and (0, 0, 0),
// all held, loaded by (0, -1000, 0). By symmetry N1 = N2 = N; along x N3 = -2 N
// (447.214 / 489.898), and then along y 4 N (200 / 489.898) = 1000: N = 612.372
// (stretched), N3 = -1118.034 (shortened). Every first end is held.
struct TreillisEspace {
    using Modele = Barre3D;
    static constexpr int64_t NDIM = 3;
    static std::vector<double> N()
    {
        const double N = 1000.0 * std::sqrt(240000.0) / 800.0;
        return {N, N, -2.0 * N * std::sqrt(200000.0) / std::sqrt(240000.0)};
    }
    static std::vector<std::pair<int64_t, int>> BoutsTenus() { return {{1, 1}, {2, 1}, {3, 1}}; }
};

template <class G>
class DetailTreillis : public DetailElementTest {};
using GenresTreillis = ::testing::Types<TreillisPlan, TreillisEspace>;
TYPED_TEST_SUITE(DetailTreillis, GenresTreillis);

}  // namespace

TYPED_TEST(DetailTreillis, BarsShowTheirAxialForceAtBothEndsAndNothingElse)
{
    using G = TypeParam;
    auto m = this->template Exemple<typename G::Modele>();
    this->Calcule(*m);
    const std::vector<double> N = G::N();
    // 3 values per node in the plane, 6 in space.
    const size_t pas = G::NDIM == 3 ? 6 : 3;
    for (int64_t e = 1; e <= 3; ++e) {
        SCOPED_TRACE(e);
        // Forces mode: the forces on the bar's ends, -N at node 1 and +N at node 2
        // along the bar's axis, in equilibrium.
        std::vector<double> attendu(2 * pas, 0.0);
        attendu[0] = -N[size_t(e - 1)];
        attendu[pas] = N[size_t(e - 1)];
        this->Attendu(DetailElement::ValeursExtremites(*m, e, true), attendu, 1e-6);
        // Bars have no rotation.
        const std::vector<double> d = DetailElement::ValeursExtremites(*m, e, false);
        ASSERT_EQ(d.size(), 2 * pas);
        for (size_t k = 0; k < 2 * pas; ++k) {
            if (k % pas < size_t(G::NDIM)) continue;
            EXPECT_EQ(d[k], 0.0) << k;
        }
    }
    // Held ends do not move.
    for (const auto& [e, bout] : G::BoutsTenus()) {
        SCOPED_TRACE(::testing::Message() << "bar " << e << " end " << bout);
        const std::vector<double> d = DetailElement::ValeursExtremites(*m, e, false);
        for (size_t k = 0; k < size_t(G::NDIM); ++k) EXPECT_EQ(d[size_t(bout - 1) * pas + k], 0.0) << k;
    }
}

namespace {

// The frame examples: a cantilever 1000 long along x, held at node 1, E = 200000,
// A = 400, I = 13333 (Iv = Iw in space), fibres 10, loaded at its free end by P down
// along y, and in space along z too; its local v (and w) are the global y (and z).
// With an axial pull F at the free end too, the end moves along x by
// F L / EA = 50 x 1000 / (200000 x 400) = 0.000625, and the end forces k·u along the
// axis are -F at the held end and +F at the free one.
constexpr double kE = 200000, kI = 13333, kA = 400, kL = 1000, kF = 50;

// Plane: P = -100; the support pushes up by 100 and turns by 100 x 1000
// counter-clockwise; the free end carries the load, moves by P L^3 / 3EI and turns by
// P L^2 / 2EI.
struct ConsolePlane {
    using Modele = Poutre2D;
    static constexpr double P = -100;
    // Its deflection curves, and the bending terms that add up at a section.
    static std::vector<Axe> Axes() { return {Axe::V}; }
    static constexpr int flexions = 1;
    static std::vector<double> Efforts(double F) { return {-F, -P, -P * kL, F, P, 0}; }
    static std::vector<double> Deplacements(double F)
    {
        return {0, 0, 0, F * kL / (kE * kA), P * kL * kL * kL / (3 * kE * kI), P * kL * kL / (2 * kE * kI)};
    }
};
// Space: P = -10 along y and z; the support takes the load (+10, +10) and its moment
// r x F = (0, 10000, -10000) with the opposite sign; the free end moves by
// v = w = P L^3 / 3EI and turns by θw = dv/du = P L^2 / 2EI, θv = -dw/du.
struct ConsoleEspace {
    using Modele = Poutre3D;
    static constexpr double P = -10;
    static std::vector<Axe> Axes() { return {Axe::V, Axe::W}; }
    static constexpr int flexions = 2;
    static std::vector<double> Efforts(double F) { return {-F, -P, -P, 0, P * kL, -P * kL, F, P, P, 0, 0, 0}; }
    static std::vector<double> Deplacements(double F)
    {
        const double f = P * kL * kL * kL / (3 * kE * kI), p = P * kL * kL / (2 * kE * kI);
        return {0, 0, 0, 0, 0, 0, F * kL / (kE * kA), f, f, 0, -p, p};
    }
};

template <class G>
class DetailConsole : public DetailElementTest {
protected:
    static double Fleche(double x) { return G::P * x * x * (3 * kL - x) / (6 * kE * kI); }
};
using GenresConsole = ::testing::Types<ConsolePlane, ConsoleEspace>;
TYPED_TEST_SUITE(DetailConsole, GenresConsole);

}  // namespace

TYPED_TEST(DetailConsole, EndForcesAndDisplacementsMatchStatics)
{
    using G = TypeParam;
    for (const double F : {0.0, kF}) {
        SCOPED_TRACE(F);
        auto m = this->template Exemple<typename G::Modele>();
        m->cFEXTu->Put(1, 2, F);
        this->Calcule(*m);
        this->Attendu(DetailElement::ValeursExtremites(*m, 1, true), G::Efforts(F), 1e-6);
        this->Attendu(DetailElement::ValeursExtremites(*m, 1, false), G::Deplacements(F), 1e-9);
    }
}

TYPED_TEST(DetailConsole, DeflectionCurvesAreTheBeamFormula)
{
    using G = TypeParam;
    auto& c = this->c;
    auto m = this->template Exemple<typename G::Modele>();
    this->Calcule(*m);
    for (Axe axe : G::Axes()) {
        SCOPED_TRACE(axe == Axe::V ? "v" : "w");
        DetailElement::CalculDef(*m, 1, axe, c);
        EXPECT_EQ(c.nameY, axe == Axe::V ? "dv=" : "dw=");
        EXPECT_DOUBLE_EQ(c.lg, kL);
        for (int i = 0; i <= 10; ++i) {
            SCOPED_TRACE(i);
            const double x = kL * i / 10.0;
            // No axial load: the deformed length is the length.
            EXPECT_NEAR(c.abscisseX[size_t(i)], x, 1e-9);
            EXPECT_NEAR(c.DefY[size_t(i)], this->Fleche(x), 1e-9);
        }
        // Twice gives the same curve.
        const std::vector<double> avant = c.DefY;
        DetailElement::CalculDef(*m, 1, axe, c);
        EXPECT_EQ(c.DefY, avant);
    }
}

TYPED_TEST(DetailConsole, StressCurveFollowsTheMomentsAndTheShears)
{
    using G = TypeParam;
    auto& c = this->c;
    auto m = this->template Exemple<typename G::Modele>();
    this->Calcule(*m);
    DetailElement::CalculCont(*m, 1, c);
    EXPECT_DOUBLE_EQ(c.lg, kL);
    // Each moment is |P| (L - x), each shear |P| / A.
    const double tau = std::sqrt(double(G::flexions)) * std::fabs(G::P) / kA;
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const double x = kL * i / 10.0;
        const double sigma = G::flexions * std::fabs(G::P) * (kL - x) * 10.0 / kI;
        EXPECT_NEAR(c.DefY[size_t(i)], std::sqrt(sigma * sigma + 3 * tau * tau), 1e-9);
        EXPECT_NEAR(c.abscisseX[size_t(i)], x, 1e-9);
    }
}

namespace {

// A beam 1000 long on a pin (node 1) and a roller (node 2) under q = -1 along y, which
// the calculation splits into ten: q L / 9 on each interior node, at (2k - 1) L / 18.
std::shared_ptr<Poutre2D> PoutreRepartie()
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    m->cCORGu->Put(2, 1, kL);
    m->NFEXTu = 0;
    m->cFEXTu->iArray(0, 4);
    m->NREACu = 2;
    m->cREACu->iArray(2, 4);
    const double appuis[2][4] = {{1, 1, 1, 0}, {2, 0, 1, 0}};
    for (int64_t r = 1; r <= 2; ++r)
        for (int64_t k = 1; k <= 4; ++k) m->cREACu->Put(r, k, appuis[r - 1][k - 1]);
    m->NFREPu = 1;
    m->cFREPu->iArray(1, 4);
    m->cFREPu->Put(1, 1, 1);
    m->cFREPu->Put(1, 3, -1);
    return m;
}

// The stations of a split beam and the interior loads.
double Station(int j) { return j == 0 ? 0.0 : j == 10 ? kL : kL * (2 * j - 1) / 18.0; }
constexpr double kCharge = kL / 9.0;  // downwards

// Deflection at x of the simply supported beam under the nine loads (point load P at a:
// P b x (L^2 - b^2 - x^2) / 6EIL left of it, and the mirror right of it).
double FlecheRepartie(double x)
{
    double w = 0;
    for (int k = 1; k <= 9; ++k) {
        const double a = Station(k), b = kL - a;
        const double P = -kCharge;
        if (x <= a)
            w += P * b * x * (kL * kL - b * b - x * x) / (6 * kE * kI * kL);
        else
            w += P * a * (kL - x) * (kL * kL - a * a - (kL - x) * (kL - x)) / (6 * kE * kI * kL);
    }
    return w;
}

}  // namespace

TEST_F(DetailElementTest, SplitBeamDeflectionIsThatOfItsChainsNodes)
{
    auto m = PoutreRepartie();
    Calcule(*m);
    EXPECT_LT(m->cCONECu->Get(1, 8), 0.0);
    DetailElement::CalculDef(*m, 1, Axe::V, c);
    EXPECT_NEAR(c.lg, kL, 1e-9);
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(c.abscisseX[size_t(j)], Station(j), 1e-9);
        EXPECT_NEAR(c.DefY[size_t(j)], FlecheRepartie(Station(j)), 1e-6);
    }
    // And mid-span is within a percent of the uniform load's 5 q L^4 / 384 EI.
    EXPECT_NEAR(c.DefY[5], -5 * kL * kL * kL * kL / (384 * kE * kI), 0.01 * 5 * std::pow(kL, 4) / (384 * kE * kI));
}

TEST_F(DetailElementTest, SplitBeamStressCurveIsTheStressAtEachNodeOfItsChain)
{
    auto m = PoutreRepartie();
    Calcule(*m);
    DetailElement::CalculCont(*m, 1, c);
    EXPECT_NEAR(c.lg, kL, 1e-9);
    // Statics of the chain: reactions q L / 2; just right of node j the shear is
    // R - j P and the moment R x - sum of P (x - x_k) over the loads before it.
    const double R = kL / 2.0, v = 10.0;
    double plusGrand = 0;
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        const double x = Station(j);
        double M = R * x, V = R - (j == 10 ? 9 : j) * kCharge;
        for (int k = 1; k < j && k <= 9; ++k) M -= kCharge * (x - Station(k));
        if (j == 10) M = 0;
        const double s = std::fabs(M) * v / kI, tau = std::fabs(V) / kA;
        EXPECT_NEAR(c.abscisseX[size_t(j)], x, 1e-9);
        EXPECT_NEAR(c.DefY[size_t(j)], std::sqrt(s * s + 3 * tau * tau), 1e-6);
        plusGrand = std::max(plusGrand, c.DefY[size_t(j)]);
    }
    // The stress table's envelope of the element is at least the curve's largest value.
    std::array<double, 21> T{};
    m->ContElemU(1, T);
    EXPECT_GE(T[7] + 1e-9, plusGrand);
}

TEST_F(DetailElementTest, ResultsAreReadOnlyWhileValidAndForAnElementStillInTheTables)
{
    auto m = Exemple<Poutre2D>();
    EXPECT_FALSE(DetailElement::Lisible(*m, 1));  // not calculated
    Calcule(*m);
    EXPECT_TRUE(DetailElement::Lisible(*m, 1));
    for (int64_t n : {0, 2, -1}) EXPECT_FALSE(DetailElement::Lisible(*m, n)) << n;
    // Out of date: nothing is read, the curve is the bare bar but keeps its labels.
    m->bCalcul = false;
    EXPECT_TRUE(DetailElement::ValeursExtremites(*m, 1, true).empty());
    c.lg = 5;
    DetailElement::CalculDef(*m, 1, Axe::V, c);
    EXPECT_FALSE(c.Trace());
    EXPECT_EQ(c.nameY, "dv=");
    DetailElement::CalculCont(*m, 1, c);
    EXPECT_FALSE(c.Trace());
    // An element added after the calculation has no link to computation elements.
    m->bCalcul = true;
    m->NELTu = 2;
    m->cCONECu->iArray(2, 8);
    EXPECT_FALSE(DetailElement::Lisible(*m, 2));
    // Nor a truss bar past the last calculation.
    auto b = Exemple<Barre2D>();
    Calcule(*b);
    b->NELTu = 4;
    EXPECT_FALSE(DetailElement::Lisible(*b, 4));
}

TEST_F(DetailElementTest, SplitSpaceCantileverDeflectionIsThatOfItsChainsNodes)
{
    // q = -1 along y on the whole cantilever: q L / 9 on each interior node at a_k.
    auto m = Exemple<Poutre3D>();
    m->NFEXTu = 0;
    m->cFEXTu->iArray(0, 7);
    m->NFREPu = 1;
    m->cFREPu->iArray(1, 7);
    m->cFREPu->Put(1, 1, 1);
    m->cFREPu->Put(1, 3, -1);
    Calcule(*m);
    EXPECT_LT(m->cCONECu->Get(1, 12), 0.0);
    // A point load P at a on a cantilever: P x^2 (3a - x) / 6EI up to a, then
    // P a^2 (3x - a) / 6EI.
    auto fleche = [](double x) {
        double w = 0;
        for (int k = 1; k <= 9; ++k) {
            const double a = Station(k), P = -kCharge;
            w += x <= a ? P * x * x * (3 * a - x) / (6 * kE * kI) : P * a * a * (3 * x - a) / (6 * kE * kI);
        }
        return w;
    };
    DetailElement::CalculDef(*m, 1, Axe::V, c);
    EXPECT_NEAR(c.lg, kL, 1e-9);
    for (int j = 0; j <= 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(c.abscisseX[size_t(j)], Station(j), 1e-9);
        EXPECT_NEAR(c.DefY[size_t(j)], fleche(Station(j)), 1e-9);
    }
    // Nothing along w; the stations are the same.
    DetailElement::CalculDef(*m, 1, Axe::W, c);
    for (int j = 0; j <= 10; ++j) EXPECT_NEAR(c.DefY[size_t(j)], 0.0, 1e-12);
    EXPECT_NEAR(c.abscisseX[5], Station(5), 1e-9);
    // The stress curve of a cantilever peaks at the support: |M| = q L^2 / 2 there less
    // the first sub-element's share, with the shear of the whole load.
    DetailElement::CalculCont(*m, 1, c);
    EXPECT_NEAR(c.lg, kL, 1e-9);
    double M0 = 0;
    for (int k = 1; k <= 9; ++k) M0 += kCharge * Station(k);
    const double s0 = M0 * 10.0 / kI, t0 = kL / kA;
    EXPECT_NEAR(c.DefY[0], std::sqrt(s0 * s0 + 3 * t0 * t0), 1e-6);
    // The free end carries neither moment nor shear.
    EXPECT_NEAR(c.DefY[10], 0.0, 1e-6);
}
