// Plate model: the example and its kind row, its computation tables with the self
// weight, its table headings, the example's results, and the data checks and safety
// refusals the model needs.
#include "PlaqueTest.h"

#include "IhmRecorder.h"
#include "models/TableGenres.h"
#include "TrianglesTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test starts from its own model m, filled with the one-rectangle example, and changes it in
// place. The recorder keeps what the model tells the user, so a test can require silence or an
// exact text.
class PlaqueModele : public ReglagesTest {
protected:
    void SetUp() override
    {
        // The base fixture's settings come first, so that the example is built under them.
        ReglagesTest::SetUp();
        m.iElemFin();
    }
    // Declared before m, so it is constructed before the model and destroyed after it.
    IhmRecorder rec;
    FlexPlaque m;
};

// Copies row r, whose columns count from 1, into a vector that counts from 0: column 4 of the
// table is element 3 of the result. The values are copied, so the row can still be compared after
// the table has been refilled.
std::vector<double> Ligne(const cArray& t, int64_t r)
{
    std::vector<double> v;
    for (int64_t c = 1; c <= t.NbColonnes; ++c) v.push_back(t.Get(r, c));
    return v;
}

// Pins the example's numbers, on which the other tests' expected values rest, then checks that the
// row of kind 41 builds a model with the sizes it announces.
TEST_F(PlaqueModele, ExampleModelAndItsKindRow)
{
    EXPECT_EQ(m.TypePb, 41);
    EXPECT_EQ(m.TitrePb, "Board flexion");
    EXPECT_EQ(m.NDIM, 3);
    EXPECT_EQ(m.NNEL, 4);
    EXPECT_EQ(m.NDLN, 3);
    EXPECT_EQ(m.cCORGu->NbColonnes, 2);
    // The corners run up the y axis first: nodes 1 (0, 0), 2 (0, 100), 3 (50, 0) and 4 (50, 100).
    // The element takes them in that order.
    EXPECT_EQ(Ligne(*m.cCORGu, 4), (std::vector<double>{50, 100}));
    EXPECT_EQ(Ligne(*m.cCONECu, 1), (std::vector<double>{1, 2, 3, 4}));
    // A load row is a node, its two moments, then its force along z.
    EXPECT_EQ(Ligne(*m.cFEXTu, 1), (std::vector<double>{4, 0, 0, 50}));
    EXPECT_EQ(Ligne(*m.cFEXTu, 2), (std::vector<double>{2, 0, 0, 50}));
    EXPECT_EQ(Ligne(*m.cREACu, 2), (std::vector<double>{3, 1, 1, 1}));
    EXPECT_EQ(m.Young, 200000);
    EXPECT_EQ(m.section, 5);
    EXPECT_EQ(m.Densite, 7.8);
    EXPECT_EQ(m.poisson, 0.2);
    EXPECT_EQ(m.TailleMaille, 5);
    EXPECT_EQ(m.cCORP->quoi, 6);
    EXPECT_EQ(m.cCORP->NbColonnes, 2);
    EXPECT_EQ(m.cFREPu->NbColonnes, 3);
    EXPECT_EQ(m.cResult->quoi, 0);
    EXPECT_EQ(m.cResult->NbLignes, 4);
    EXPECT_FALSE(m.cResult->bEditable);
    const GenreModele* g = TableGenres::De(41);
    // An assertion rather than an expectation, since the next lines go through g and call its
    // factory.
    ASSERT_TRUE(g && g->Construit());
    auto neuf = g->cree();
    neuf->iElemFin();
    EXPECT_EQ(neuf->TitrePb, "Board flexion");
    EXPECT_EQ(neuf->NNEL, g->NNEL);
    EXPECT_EQ(neuf->NDLN, g->NDLN);
}

// Four nodes of three dofs give 12 rows; the two clamped nodes block 6 of them and leave 6
// equations. Hence 6 solution rows, and 6 x 6 coupling cells between blocked dofs and equations.
TEST_F(PlaqueModele, ComputationTablesSizesAndExtent)
{
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_EQ(m.cIVK->NbLignes, 12);
    EXPECT_EQ(m.cVKE->NbLignes, 12);
    EXPECT_EQ(m.cUNO->NbLignes, 6);
    EXPECT_EQ(m.cVKR->NbLignes, 6);
    EXPECT_EQ(m.cVKR->NbColonnes, 6);
    EXPECT_EQ(m.cUNO->NbLignes, 6);
    // The user's table has x and y only; the computation table gets a third column, z, at zero.
    ASSERT_EQ(m.cCORG->NbColonnes, 3);
    EXPECT_EQ(Ligne(*m.cCORG, 2), (std::vector<double>{0, 100, 0}));
    EXPECT_EQ(Ligne(*m.cCORG, 3), (std::vector<double>{50, 0, 0}));
    EXPECT_EQ(m.NFEXT, 2);

    m.ScanMinMax();
    EXPECT_EQ(m.Xmini, 0);
    EXPECT_EQ(m.Xmaxi, 50);
    EXPECT_EQ(m.Ymini, 0);
    EXPECT_EQ(m.Ymaxi, 100);
    EXPECT_EQ(m.Zmini, 0);
    EXPECT_EQ(m.Zmaxi, 0);
    // Without nodes no coordinate replaces the starting bounds, so the smallest x stays above the
    // largest y, while z stays flat at 0.
    m.NNTu = 0;
    m.ScanMinMax();
    EXPECT_EQ(m.Xmini, 999999);
    EXPECT_EQ(m.Ymaxi, -999999);
    EXPECT_EQ(m.Zmini, 0);
    EXPECT_TRUE(rec.Alerts().empty());
}

// The weight goes into the computation's load table and leaves the user's two rows as they were.
// Nodes 4 and 2 already have a row, which the weight reduces to 50 - 0.4782375 = 49.5217625; nodes
// 1 and 3 get new rows after them.
TEST_F(PlaqueModele, SelfWeightAQuarterOfEachRectangleOnEachCorner)
{
    m.Pesanteur = 1;
    m.ConstDonnees();
    // 50 x 100 x 5 mm³ of density 7.8: 5000 × 7.8 × 5 × 9810 / 10⁹ = 1.91295 N.
    const double w = 0.4782375;
    // Asserted because the loop below reads four rows.
    ASSERT_EQ(m.NFEXT, 4);
    const double attendu[4][4] = {{4, 0, 0, 50 - w}, {2, 0, 0, 50 - w}, {1, 0, 0, -w}, {3, 0, 0, -w}};
    for (int64_t i = 1; i <= 4; ++i)
        for (int64_t c = 1; c <= 4; ++c) EXPECT_NEAR(m.cFEXT->Get(i, c), attendu[i - 1][c - 1], 1e-12) << i << "," << c;
    EXPECT_EQ(m.cFEXTu->NbLignes, 2);
    // A rectangle numbered from its other side weighs the same; other units convert.
    Remplit(*m.cCORGu, {{50, 0}, {50, 100}, {0, 0}, {0, 100}});
    // The coordinates and the thickness keep their numbers and are now read as centimetres: 5000 x
    // 5 = 25000 cm³ at 7.8 is 195 kg, so 48.75 on each corner. The corners now run towards smaller
    // x, so a signed width would turn the weight upwards.
    m.UniteForce = "Kg";
    m.UniteLongueur = "cm";
    m.ConstDonnees();
    const double wkg = 5000 * 7.8 * 5 * 9810 / (9.81 * 1e6) / 4;
    // Row 3 is the first one added for the weight alone, so no user load is mixed into it.
    EXPECT_NEAR(m.cFEXT->Get(3, 4), -wkg, 1e-9);
    // The load table is rebuilt on each call: with the weight off, the rows added before are gone.
    m.Pesanteur = 0;
    m.ConstDonnees();
    EXPECT_EQ(m.NFEXT, 2);
}

// Checks the headings in each unit pair, then the formats and column widths for several digit
// counts in one pair.
TEST_F(PlaqueModele, TablesInEveryUnitPairAndDigitCount)
{
    // The three result tables need a finished calculation; the units changed below affect only
    // what is checked of their headings.
    ASSERT_EQ(m.CalculSysteme(), 1);
    for (const std::string& F : UnitesForce())
        for (const std::string& L : UnitesLongueur()) {
            m.UniteForce = F;
            m.UniteLongueur = L;
            // The headings of the user's tables are texts built here, so they follow a change of
            // units only after this call.
            m.InitEntete();
            EXPECT_EQ(Titres(*m.cCORP), (std::vector<std::string>{"Perimeter", "x [" + L + "]", "y [" + L + "]"}));
            EXPECT_EQ(Titres(*m.cCORGu), (std::vector<std::string>{"Nodes", "x [" + L + "]", "y [" + L + "]"}));
            EXPECT_EQ(Titres(*m.cCONECu), (std::vector<std::string>{"Elements", "Node 1", "Node 2", "Node 3", "Node 4"}));
            // Moments are force times length, rotations radians, in every unit pair.
            const std::string M = F + "." + L;
            EXPECT_EQ(Titres(*m.cFEXTu),
                      (std::vector<std::string>{"Pt Load", "Node", "Rx [" + M + "]", "Ry [" + M + "]", "Fz [" + F + "]"}));
            EXPECT_EQ(Titres(*m.cREACu), (std::vector<std::string>{"Reactions", "Node", "RMx", "RMy", "Rz"}));
            // The displacements, reactions and stresses share cResult: each call refills it and
            // its headings, so they are checked before the next call.
            m.Deplacements();
            EXPECT_EQ(Titres(*m.cResult),
                      (std::vector<std::string>{"Displts", "dMx [rad]", "dMy [rad]", "dz [" + L + "]"}));
            m.Reactions();
            EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Reactions", "Node", "RMx [" + M + "]",
                                                                      "RMy [" + M + "]", "Rz [" + F + "]"}));
            m.Contraintes();
            const std::string S = " [" + F + "/" + L + "2]";
            EXPECT_EQ(Titres(*m.cResult),
                      (std::vector<std::string>{"Stresses", "Max. bending X" + S, "Max. bending Y" + S,
                                                "Twisting 6Mxy/t2" + S, "von Mises" + S}));
        }
    // The loops above leave the last unit pair set; the cases below start again from one known
    // pair.
    m.UniteForce = "N";
    m.UniteLongueur = "mm";
    // E and D are the digits before and after the point. Then come the expected formats of a real
    // column, of the row heading and of a node number, and the width w of a real column.
    struct Cas {
        int64_t E, D;
        const char* reel;
        const char* zero;
        const char* entier;
        int64_t w;
    };
    // The number before the dash is the character count. For a real it is E + D + 1, the point
    // included (8 + 3 + 1 = 12), or E without decimals, and at least 5; for a node number it is E
    // + 4. The width is 7 times the real's count plus 7, and at least 80: 12 gives 91, 15 gives
    // 112, 5 gives 80.
    const Cas cas[] = {
        {8, 3, "12-######0.000", "08-######0", "12-##########0", 91},
        {5, 0, "05-###0", "05-###0", "09-#######0", 80},
        {10, 4, "15-########0.0000", "10-########0", "14-############0", 112},
        {3, 0, "05-###0", "05-###0", "07-#####0", 80},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.E);
        // These settings belong to Module1 and not to m, so they carry over from one case to the
        // next until set again.
        Module1::NbDigitEntier = c.E;
        Module1::NbDigitDeci = c.D;
        m.InitEntete();
        EXPECT_EQ(m.cCORGu->FormatCol, (std::vector<std::string>{c.zero, c.reel, c.reel}));
        EXPECT_EQ(m.cCONECu->FormatCol, (std::vector<std::string>{c.zero, c.entier, c.entier, c.entier, c.entier}));
        EXPECT_EQ(m.cFEXTu->FormatCol, (std::vector<std::string>{c.zero, c.entier, c.reel, c.reel, c.reel}));
        EXPECT_EQ(m.cREACu->FormatCol, (std::vector<std::string>{c.zero, c.entier, c.entier, c.entier, c.entier}));
        EXPECT_EQ(Largeurs(*m.cCORGu), (std::vector<int64_t>{80, c.w, c.w}));
        EXPECT_EQ(Largeurs(*m.cCONECu), (std::vector<int64_t>{80, 80, 80, 80, 80}));
        // The moments' columns hold their longer unit ("RMx [ton.mm]"): 100 at least.
        const int64_t wm = std::max<int64_t>(100, c.w);
        EXPECT_EQ(Largeurs(*m.cFEXTu), (std::vector<int64_t>{80, 80, wm, wm, c.w}));
        // Support flags need less room than numbers: their three columns stay at 40 whatever the
        // digit count.
        EXPECT_EQ(Largeurs(*m.cREACu), (std::vector<int64_t>{80, 80, 40, 40, 40}));
        m.Deplacements();
        EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, c.w, c.w, c.w}));
        m.Reactions();
        EXPECT_EQ(m.cResult->FormatCol, (std::vector<std::string>{c.zero, c.entier, c.reel, c.reel, c.reel}));
        EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 80, wm, wm, c.w}));
        m.Contraintes();
        // Wide enough for the titles in any unit: 170, 175 and 135 at least.
        const auto s = [&](int64_t plancher) { return std::max<int64_t>(plancher, c.w); };
        // The widest w tried here is 112, so each stress column shows its own minimum.
        EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, s(170), s(170), s(175), s(135)}));
    }
    // A table read with a column too few keeps what it has.
    m.cCONECu->iArray(1, 3);
    m.InitEntete();
    // Four titles are the row heading and three columns; the plate's full set would be five.
    EXPECT_EQ(m.cCONECu->TitreCol.size(), 4u);
}

// The one-rectangle example: nodes 1 and 3 clamped, 50 along z at nodes 2 and 4.
// Moments about the clamped edge y = 0: each support takes half of 100 × 100 about x;
// about y the loads balance, so the two clamps' moments are opposite.
TEST_F(PlaqueModele, ExampleDisplacementsAndReactions)
{
    // A failed calculation stops the test here, before tables that would hold no results are read.
    ASSERT_EQ(m.CalculSysteme(), 1);
    ASSERT_TRUE(m.bCalcul);
    m.Deplacements();
    ASSERT_EQ(m.cResult->quoi, 11);
    ASSERT_EQ(m.cResult->NbLignes, 4);
    // Clamped dofs are exactly zero, not merely small, hence the comparison without tolerance.
    for (int64_t n : {1, 3}) EXPECT_EQ(Ligne(*m.cResult, n), (std::vector<double>{0, 0, 0}));
    EXPECT_NEAR(m.cResult->Get(2, 3), 0.310098, 5e-7);
    // The example is symmetric about x = 25, so nodes 2 and 4 share the deflection and the
    // rotation about x, and their rotations about y are opposite.
    EXPECT_NEAR(m.cResult->Get(4, 3), m.cResult->Get(2, 3), 1e-12);
    EXPECT_NEAR(m.cResult->Get(4, 1), m.cResult->Get(2, 1), 1e-12);
    EXPECT_NEAR(m.cResult->Get(4, 2), -m.cResult->Get(2, 2), 1e-12);
    // The 12-character format of 8 and 3 digits, padded on the left.
    EXPECT_EQ(m.cResult->Printf(2, 3), "       0.310");

    m.Reactions();
    ASSERT_EQ(m.cResult->quoi, 13);
    ASSERT_EQ(m.cResult->NbLignes, 2);
    // The first column of the reactions is the support's node, so the moments are in columns 2 and
    // 3 and the force in column 4.
    EXPECT_EQ(m.cResult->Get(1, 1), 1);
    EXPECT_EQ(m.cResult->Get(2, 1), 3);
    for (int64_t r : {1, 2}) {
        EXPECT_NEAR(m.cResult->Get(r, 2), 5000, 1e-7);
        // Reactions oppose the loads: 100 upwards in all gives -50 at each clamp.
        EXPECT_NEAR(m.cResult->Get(r, 4), -50, 1e-9);
    }
    EXPECT_NEAR(m.cResult->Get(1, 3), -1094.3396, 5e-5);
    EXPECT_NEAR(m.cResult->Get(2, 3), 1094.3396, 5e-5);

    m.Contraintes();
    ASSERT_EQ(m.cResult->quoi, 12);
    ASSERT_EQ(m.cResult->NbLignes, 1);
    // With a single element the model's largest stress is that element's von Mises value, in
    // column 4.
    EXPECT_NEAR(m.ContrainteMax(), m.cResult->Get(1, 4), 1e-12);
    EXPECT_GT(m.cResult->Get(1, 4), 0);
    EXPECT_TRUE(rec.messages.empty());
}

TEST_F(PlaqueModele, SelfWeightReactionsBalanceEveryLoad)
{
    // The weight must be on before the calculation, which builds the loads it solves for.
    m.Pesanteur = 1;
    ASSERT_EQ(m.CalculSysteme(), 1);
    // The supports take the loads and the whole weight, the corners on them included.
    m.Reactions();
    // The loads push up by 100 and the weight pulls down by 1.91295, so the two supports together
    // give -98.08705. The quarters on the clamped corners move nothing but must still appear in
    // this sum.
    EXPECT_NEAR(m.cResult->Get(1, 4) + m.cResult->Get(2, 4), -(100 - 1.91295), 1e-9);
    const Travaux t = ChargesEtReactions(m);
    EXPECT_NEAR(t.z, 0, 1e-9);
    EXPECT_NEAR(t.autourX, 0, 1e-7);
    EXPECT_NEAR(t.autourY, 0, 1e-7);
    // A load on a clamped corner moves nothing and shows in its reaction.
    m.Pesanteur = 0;
    // Node 1 takes the moments 7 and -3 and the force 11. Its reaction changes by exactly the
    // opposite of each: 5000 becomes 4993, -1094.3396 becomes -1091.3396 and -50 becomes -61.
    ChargePlaque(m, 1, 7, -3, 11);
    ASSERT_EQ(m.CalculSysteme(), 1);
    m.Reactions();
    EXPECT_NEAR(m.cResult->Get(1, 2), 5000 - 7, 1e-7);
    EXPECT_NEAR(m.cResult->Get(1, 3), -1094.3396 + 3, 5e-5);
    EXPECT_NEAR(m.cResult->Get(1, 4), -50 - 11, 1e-9);
    m.Deplacements();
    EXPECT_NEAR(m.cResult->Get(2, 3), 0.310098, 5e-7);
}

// Stresses of imposed nodal values: a constant curvature and a constant twist are
// exact in the element, so every corner shows them.
TEST_F(PlaqueModele, StressesOfAConstantCurvatureAndTwist)
{
    // Node 1 clamped, the others free: nine equations, the solution then replaced.
    Remplit(*m.cREACu, {{1, 1, 1, 1}});
    m.NREACu = 1;
    m.Young = 70000;
    m.section = 2;
    m.poisson = 0.3;
    // The calculation is run for its equation numbers and tables; its own solution is then
    // overwritten.
    ASSERT_EQ(m.CalculSysteme(), 1);
    // D is the bending stiffness E·t³ / (12(1 - nu²)), about 51282 here, and t2 the square of the
    // thickness.
    const double D = 70000.0 * 8 / (12 * (1 - 0.09)), t2 = 4, nu = 0.3;
    const double xs[4] = {0, 0, 50, 50}, ys[4] = {0, 100, 0, 100};
    // Writes a deflection w and its slopes wx and wy into the solution, in the order of a node's
    // dofs: -wy, wx, w. Node 1 is clamped and has no equation, so a shape passed here must have
    // zero deflection and slopes at (0, 0). cIVK turns dof 3(k - 1) + j into its equation.
    auto impose = [&](auto w, auto wx, auto wy) {
        for (int64_t k = 2; k <= 4; ++k) {
            const double v[3] = {-wy(xs[k - 1], ys[k - 1]), wx(xs[k - 1], ys[k - 1]), w(xs[k - 1], ys[k - 1])};
            for (int64_t j = 1; j <= 3; ++j) m.cUNO->Put(int64_t(m.cIVK->Get(3 * (k - 1) + j, 1)), 1, v[j - 1]);
        }
    };
    std::array<double, 21> s;
    // A value that no expected stress takes, to tell the places ContElem writes from those it
    // leaves alone.
    s.fill(-9);
    const double kappa = 1e-4;
    impose([&](double x, double) { return kappa * x * x / 2; }, [&](double x, double) { return kappa * x; },
           [](double, double) { return 0.0; });
    m.ContElem(1, s);
    // D·kappa is about 5.1282, so the surface stress along x is 6 x 5.1282 / 4 = 7.692, and along
    // y 0.3 times that, 2.308. Place 7 combines them into a von Mises stress of about 6.837.
    EXPECT_NEAR(s[1], -6 * D * kappa / t2, 1e-9);
    EXPECT_NEAR(s[2], -6 * nu * D * kappa / t2, 1e-9);
    EXPECT_NEAR(s[5], 0, 1e-9);
    EXPECT_EQ(s[6], 0);
    EXPECT_NEAR(s[7], 6 * D * kappa / t2 * std::sqrt(1 - nu + nu * nu), 1e-9);
    // Only places 1, 2, 5, 6 and 7 are the plate's; the others tried still hold the fill value.
    for (size_t i : {0, 3, 4, 8, 20}) EXPECT_EQ(s[i], -9);
    // The moments along x, in the first of each corner's three rows, are the same at the four
    // corners because the curvature is constant.
    for (int64_t k = 1; k <= 4; ++k) EXPECT_NEAR(m.cVEE->Get(3 * k - 2, 1), -D * kappa, 1e-9);

    // The slopes of kappa·x·y are kappa·y along x and kappa·x along y, all zero at node 1 as its
    // clamp requires.
    impose([&](double x, double y) { return kappa * x * y; }, [&](double, double y) { return kappa * y; },
           [&](double x, double) { return kappa * x; });
    m.ContElem(1, s);
    // Mxy = D(1 − ν)·w,xy: the surface shear 6·Mxy/t², in one shear place.
    const double tau = 6 * (1 - nu) * D * kappa / t2;
    EXPECT_NEAR(s[1], 0, 1e-9);
    EXPECT_NEAR(s[2], 0, 1e-9);
    EXPECT_NEAR(s[5], tau, 1e-9);
    EXPECT_EQ(s[6], 0);
    EXPECT_NEAR(s[7], std::sqrt(3.0) * std::fabs(tau), 1e-9);
}

// Result tables describe the model as it was calculated, even after the user's tables have grown.
TEST_F(PlaqueModele, ResultsReadOnlyTheirOwnCalculation)
{
    ASSERT_EQ(m.CalculSysteme(), 1);
    m.Contraintes();
    // A copy, because the next call to Contraintes refills the same table.
    const std::vector<double> avant = Ligne(*m.cResult, 1);
    // Elements and nodes added since: the tables still show the one calculated.
    Remplit(*m.cCORGu, {{0, 0}, {0, 100}, {50, 0}, {50, 100}, {100, 0}, {100, 100}});
    m.NNTu = 6;
    Remplit(*m.cCONECu, {{1, 2, 3, 4}, {3, 4, 5, 6}});
    m.NELTu = 2;
    rec.Clear();
    m.Contraintes();
    EXPECT_EQ(m.cResult->NbLignes, 1);
    EXPECT_EQ(Ligne(*m.cResult, 1), avant);
    EXPECT_NEAR(m.ContrainteMax(), avant[3], 1e-12);
    std::array<double, 21> s;
    // Filled with -1 so that the zero below is known to have been written: element 2 exists in the
    // user's table but not in the calculation.
    s.fill(-1);
    m.ContElem(2, s);
    EXPECT_EQ(s[7], 0);
    m.Deplacements();
    EXPECT_EQ(m.cResult->NbLignes, 4);
    EXPECT_TRUE(rec.Alerts().empty());
    // A model never calculated: empty tables, no stress.
    FlexPlaque neuf;
    neuf.iElemFin();
    neuf.Deplacements();
    EXPECT_EQ(neuf.cResult->NbLignes, 0);
    EXPECT_EQ(neuf.cResult->NbColonnes, 3);
    EXPECT_EQ(neuf.ContrainteMax(), 0);
    EXPECT_TRUE(rec.Alerts().empty());
}

// ---- data checks ----

TEST_F(PlaqueModele, NodeAndElementChecks)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> noeuds;
        std::vector<std::vector<double>> elements;
        std::vector<std::string> messages;
    };
    const std::vector<std::vector<double>> ex = {{0, 0}, {0, 100}, {50, 0}, {50, 100}};
    // The messages end with the row number of the faulty element.
    const std::string e12 = "The element is not enumerate properly: ";
    const std::string e17 = "A elem is fixed with a impossible node.: ";
    // Corner 2 must lie straight above corner 1 and the four corners must form an upright
    // rectangle, but corners 3 and 4 may be on either side. Nodes 1e-12 apart count as one place.
    // Among three equal elements the pair reported is the last, 2 and 3, and a badly shaped
    // element does not keep equal ones from being reported too.
    const Cas cas[] = {
        {"example", ex, {{1, 2, 3, 4}}, {}},
        {"three nodes", {{0, 0}, {0, 100}, {50, 0}}, {{1, 2, 3, 4}}, {"You must define four nodes"}},
        {"nodes 2 and 4 at one place", {{0, 0}, {0, 100}, {50, 0}, {0, 100 + 1e-12}}, {{1, 2, 3, 4}},
         {"Two nodes have same the co-ordinates.: \n2\n4"}},
        {"no element", ex, {}, {"You must define one elem"}},
        {"node repeated", ex, {{1, 2, 3, 3}}, {e17 + "1"}},
        {"node 5", ex, {{1, 2, 3, 5}}, {e17 + "1"}},
        {"node 0", ex, {{0, 2, 3, 4}}, {e17 + "1"}},
        {"corner 2 below corner 1", ex, {{2, 1, 4, 3}}, {e12 + "1"}},
        {"corner 2 beside corner 1", ex, {{1, 3, 2, 4}}, {e12 + "1"}},
        // Shapes calculated as some other rectangle are refused.
        {"corners 3 and 4 swapped", ex, {{1, 2, 4, 3}}, {e12 + "1"}},
        {"parallelogram", {{0, 0}, {0, 100}, {50, 10}, {50, 110}}, {{1, 2, 3, 4}}, {e12 + "1"}},
        {"trapezium", {{0, 0}, {0, 100}, {50, 0}, {50, 90}}, {{1, 2, 3, 4}}, {e12 + "1"}},
        {"corner 3 left of corner 1", {{50, 0}, {50, 100}, {0, 0}, {0, 100}}, {{1, 2, 3, 4}}, {}},
        {"second element turned round", ex, {{1, 2, 3, 4}, {4, 3, 2, 1}}, {e12 + "2"}},
        {"two equal elements", ex, {{1, 2, 3, 4}, {1, 2, 3, 4}}, {"There are two elements defined with same nodes.: \n1\n2"}},
        {"three equal elements", ex, {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
         {"There are two elements defined with same nodes.: \n2\n3"}},
        {"bad shape and equal elements", ex, {{1, 2, 4, 3}, {1, 2, 3, 4}, {1, 2, 3, 4}},
         {e12 + "1", "There are two elements defined with same nodes.: \n2\n3"}},
    };
    for (const Cas& c : cas) {
        FlexPlaque p;
        p.iElemFin();
        p.NNTu = int64_t(c.noeuds.size());
        p.cCORGu->iArray(p.NNTu, 2);
        for (size_t i = 0; i < c.noeuds.size(); ++i)
            for (size_t j = 0; j < 2; ++j) p.cCORGu->Put(int64_t(i) + 1, int64_t(j) + 1, c.noeuds[i][j]);
        p.NELTu = int64_t(c.elements.size());
        p.cCONECu->iArray(p.NELTu, 4);
        for (size_t i = 0; i < c.elements.size(); ++i)
            for (size_t j = 0; j < 4; ++j) p.cCONECu->Put(int64_t(i) + 1, int64_t(j) + 1, c.elements[i][j]);
        rec.Clear();
        // The elements are checked only once the nodes pass, so a case with bad nodes shows the
        // node message alone.
        const bool ok = p.VerifNoeud() && p.VerifElem();
        EXPECT_EQ(ok, c.messages.empty()) << c.nom;
        EXPECT_EQ(rec.messages, c.messages) << c.nom;
    }
}

// Each case replaces the whole support table of the same model; nodes, elements and loads stay
// those of the example.
TEST_F(PlaqueModele, SupportChecks)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> appuis;
        std::vector<std::string> messages;
    };
    const std::string e23 = "Shortage of blockage of structure following Z";
    const std::string e09 = "The structure is too deformable, or not sufficiently blocked.";
    const std::string e07 = "There are two Reactions fixed on a same node: \n";
    const std::string e08 = "A reaction has an impossible number of node: ";
    // A flag holds its dof only when it is 1: 0.5 and 1.7 count as free. Deflections held at nodes
    // 1 and 3 alone let the plate turn about the edge y = 0, hence the "too deformable" refusal.
    // For nodes 3, 2, 2, 3 the pair reported is rows 1 and 4, the one that begins first. Of two
    // impossible nodes the later row is named: 9, 1, 9 gives 3.
    const Cas cas[] = {
        {"example", {{1, 1, 1, 1}, {3, 1, 1, 1}}, {}},
        {"one clamp", {{1, 1, 1, 1}}, {}},
        {"none", {}, {"You must define one reaction"}},
        {"rotations only", {{1, 1, 1, 0}, {3, 1, 1, 0}}, {e23}},
        {"deflection flags 0.5", {{1, 0, 0, 0.5}, {2, 0, 0, 0.5}, {3, 0, 0, 0.5}}, {e23}},
        {"deflection flags 1.7", {{1, 1, 1, 1.7}, {3, 1, 1, 1.7}}, {e23}},
        {"deflections of two corners", {{1, 0, 0, 1}, {3, 0, 0, 1}}, {e09}},
        {"nodes 1, 1, 3", {{1, 1, 1, 1}, {1, 1, 1, 1}, {3, 1, 1, 1}}, {e07 + "1\n2"}},
        {"nodes 3, 2, 2, 3", {{3, 1, 1, 1}, {2, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}}, {e07 + "1\n4"}},
        {"nodes 2, 2, 7", {{2, 1, 1, 1}, {2, 1, 1, 1}, {7, 1, 1, 1}}, {e07 + "1\n2", e08 + "3"}},
        {"nodes 7, 2, 2", {{7, 1, 1, 1}, {2, 1, 1, 1}, {2, 1, 1, 1}}, {e08 + "1"}},
        {"nodes 9, 1, 9", {{9, 1, 1, 1}, {1, 1, 1, 1}, {9, 1, 1, 1}}, {e08 + "3"}},
    };
    for (const Cas& c : cas) {
        m.NREACu = int64_t(c.appuis.size());
        m.cREACu->iArray(m.NREACu, 4);
        for (size_t i = 0; i < c.appuis.size(); ++i)
            for (size_t j = 0; j < 4; ++j) m.cREACu->Put(int64_t(i) + 1, int64_t(j) + 1, c.appuis[i][j]);
        rec.Clear();
        // The blocked dofs are examined only when the support rows themselves are accepted.
        const bool ok = m.Verifreac() && m.VerifDDL();
        EXPECT_EQ(ok, c.messages.empty()) << c.nom;
        EXPECT_EQ(rec.messages, c.messages) << c.nom;
    }
}

// What would be calculated wrong, or divide by zero, is refused before assembly with
// the data checks on or off.
TEST_F(PlaqueModele, RefusedBeforeAssemblyWithOrWithoutChecks)
{
    // A change made to a fresh example, and the one message it must bring.
    struct Cas {
        const char* nom;
        std::function<void(FlexPlaque&)> change;
        std::string message;
        // Needed for the zero width only: nodes 1e-11 apart are first caught as coincident by the
        // data checks, and by the element's shape when those are off.
        std::string messageVerif = "";  // when the data checks say it first
    };
    const std::string carac = "One of elem characteristic is incorrect.";
    const std::string elem = "The element is not enumerate properly: 1";
    // Poisson's ratio must lie strictly between -1 and 0.5: both bounds are refused, and at -1 the
    // stiffness would divide by 1 - nu² = 0. The bad density is tried with the self weight on,
    // where it enters the loads. Messages about a value end with its row, 4 for the NaN corner.
    const Cas cas[] = {
        {"corners 3 and 4 swapped", [](FlexPlaque& p) { Remplit(*p.cCONECu, {{1, 2, 4, 3}}); }, elem},
        {"parallelogram", [](FlexPlaque& p) { Remplit(*p.cCORGu, {{0, 0}, {0, 100}, {50, 10}, {50, 110}}); }, elem},
        {"zero width", [](FlexPlaque& p) { Remplit(*p.cCORGu, {{0, 0}, {0, 100}, {1e-11, 0}, {1e-11, 100}}); }, elem,
         "Two nodes have same the co-ordinates.: \n1\n3"},
        {"NaN corner", [](FlexPlaque& p) { p.cCORGu->Put(4, 1, std::nan("")); }, "Incorrect numerical value: 4"},
        {"node 7", [](FlexPlaque& p) { p.cCONECu->Put(1, 4, 7); }, "A elem is fixed with a impossible node.: 1"},
        {"zero thickness", [](FlexPlaque& p) { p.section = 0; }, carac},
        {"negative thickness", [](FlexPlaque& p) { p.section = -5; }, carac},
        {"infinite thickness", [](FlexPlaque& p) { p.section = INFINITY; }, carac},
        {"zero modulus", [](FlexPlaque& p) { p.Young = 0; }, carac},
        {"NaN modulus", [](FlexPlaque& p) { p.Young = std::nan(""); }, carac},
        {"Poisson 0.5", [](FlexPlaque& p) { p.poisson = 0.5; }, carac},
        {"Poisson -1", [](FlexPlaque& p) { p.poisson = -1; }, carac},
        {"Poisson 0.7", [](FlexPlaque& p) { p.poisson = 0.7; }, carac},
        {"NaN density with self weight", [](FlexPlaque& p) { p.Densite = std::nan(""); p.Pesanteur = 1; }, carac},
        {"infinite load", [](FlexPlaque& p) { p.cFEXTu->Put(1, 3, INFINITY); }, "Incorrect numerical value: 1"},
    };
    for (const Cas& c : cas)
        for (int64_t verif : {1, 0}) {
            FlexPlaque p;
            p.iElemFin();
            p.PrefVerifData = verif;
            // Applied after iElemFin, which would otherwise put the example's values back.
            c.change(p);
            rec.Clear();
            EXPECT_EQ(p.CalculSysteme(), 0) << c.nom << " checks " << verif;
            EXPECT_FALSE(p.bCalcul);
            // back() on an empty list is undefined, so a missing message must stop the test here.
            ASSERT_FALSE(rec.messages.empty()) << c.nom;
            EXPECT_EQ(rec.messages.back(), verif == 1 && !c.messageVerif.empty() ? c.messageVerif : c.message)
                << c.nom << " checks " << verif;
            // One message only: the refusal that comes first must not be followed by a second for
            // the same fault.
            EXPECT_EQ(rec.messages.size(), 1u) << c.nom;
        }
    // Poisson just inside, and a negative one, are taken.
    for (double nu : {0.49, -0.5}) {
        FlexPlaque p;
        p.iElemFin();
        p.poisson = nu;
        EXPECT_EQ(p.CalculSysteme(), 1);
        EXPECT_TRUE(p.bCalcul) << nu;
    }
}

}  // namespace
