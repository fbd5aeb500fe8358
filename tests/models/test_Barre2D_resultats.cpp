// Plane trusses computed end to end: displacement, stress and reaction tables of the
// example and of hand-solved trusses, equilibrium with and without self weight, and a
// failed calculation that leaves no table.
#include "models/Barre2D.h"

#include "BarresTest.h"
#include "IhmRecorder.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Barre2DCalcul = BarreTest<Treillis2D>;

// Sum over the support rows of the reaction along d, plus every applied load along d
// (self weight included, from the computation loads).
double Residu(Barre2D& m, int64_t d)
{
    // Both tables carry the node number in column 1, so direction d sits in column d + 1. Building
    // the reactions replaces whatever cResult showed before, so a caller must not rely on an
    // earlier table after this call.
    m.Reactions();
    double s = 0.0;
    for (int64_t i = 1; i <= m.cResult->NbLignes; ++i) s += m.cResult->Get(i, d + 1);
    for (int64_t i = 1; i <= m.NFEXT; ++i) s += m.cFEXT->Get(i, d + 1);
    return s;
}

TEST_F(Barre2DCalcul, ExampleDisplacementTable)
{
    Calcule();
    EXPECT_EQ(rec.beeps, 1);  // the beep of a successful calculation
    EXPECT_TRUE(rec.messages.empty());
    m.Deplacements();
    const cArray& r = *m.cResult;
    EXPECT_EQ(r.quoi, 11);
    EXPECT_FALSE(r.bEditable);
    ASSERT_EQ(r.NbLignes, 3);
    ASSERT_EQ(r.NbColonnes, 2);
    // Titles, widths and formats have one entry more than NbColonnes, because index 0 describes
    // the row header column.
    EXPECT_EQ(Titres(r), (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]"}));
    EXPECT_EQ(Largeurs(r), (std::vector<int64_t>{80, 91, 91}));
    EXPECT_EQ(r.FormatCol, (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000"}));
    // Node 1 slides down by the shortening of bar 3 under 500 N: 500 x 400 / (E·A).
    const double EA = 200000.0 * 12;
    // Node 1 moves by -500 x 400 / 2400000 = -0.0833 along y. Node 2 hangs on the two inclined
    // bars, and node 3 is fully held.
    const double attendu[3][2] = {{0, -500 * 400 / EA}, {-0.0208333, -0.5075142}, {0, 0}};
    for (int i = 1; i <= 3; ++i)
        for (int d = 1; d <= 2; ++d) EXPECT_NEAR(r.Get(i, d), attendu[i - 1][d - 1], 1e-7) << i << "," << d;
    EXPECT_EQ(r.Get(1, 1), 0.0);  // blocked: exactly 0
    // The column format asks for 12 characters and three decimals, so -0.5075142 is rounded to
    // -0.508 and padded with six spaces.
    EXPECT_EQ(r.Printf(2, 2), "      -0.508");
}

TEST_F(Barre2DCalcul, ExampleSizes)
{
    Calcule();
    // Three nodes with two directions give the 6 rows of cIVK, and a bar's two ends give the 4 x 4
    // element matrices. Three of the six directions are blocked, which leaves 3 unknowns in cUNO
    // and a cVKR of 3 blocked rows by 3 free columns.
    const struct {
        const char* nom;
        const matrice* mat;
        int64_t l, c;
    } tailles[] = {{"cIVK", m.cIVK.get(), 6, 1}, {"cVKE", m.cVKE.get(), 4, 4}, {"cB", m.cB.get(), 4, 4},
                   {"cBT", m.cBT.get(), 4, 4}, {"cVKR", m.cVKR.get(), 3, 3},
                   {"cUNO", m.cUNO.get(), 3, 1}};
    for (const auto& t : tailles) {
        EXPECT_EQ(t.mat->NbLignes, t.l) << t.nom;
        EXPECT_EQ(t.mat->NbColonnes, t.c) << t.nom;
    }
}

TEST_F(Barre2DCalcul, ExampleStressAndReactionTables)
{
    Calcule();
    m.Contraintes();
    const cArray& s = *m.cResult;
    EXPECT_EQ(s.quoi, 12);
    ASSERT_EQ(s.NbLignes, 3);
    ASSERT_EQ(s.NbColonnes, 1);
    EXPECT_EQ(Titres(s), (std::vector<std::string>{"Stresses", "normal [N/mm2]"}));
    EXPECT_EQ(Largeurs(s), (std::vector<int64_t>{80, 120}));
    EXPECT_EQ(s.FormatCol, (std::vector<std::string>{"08-######0", "12-######0.000"}));
    // Node 2: the two bars at ±26.57° share the 1000 N load, N = 1000·√5/2 each.
    const double N = 1000 * std::sqrt(5.0) / 2;
    // N is about 1118 N, so the first two bars carry 93.17 N/mm2 with opposite signs: bar 1 is
    // compressed, bar 2 stretched.
    EXPECT_NEAR(s.Get(1, 1), -N / 12, 1e-7);
    EXPECT_NEAR(s.Get(2, 1), N / 12, 1e-7);
    EXPECT_NEAR(s.Get(3, 1), 500.0 / 12, 1e-7);
    EXPECT_NEAR(m.ContrainteMax(), N / 12, 1e-7);
    EXPECT_NEAR(m.TorCont[0], 500.0 / 12, 1e-7);  // the last bar's
    EXPECT_EQ(m.TorCont[5], 400);

    m.Reactions();
    const cArray& r = *m.cResult;
    EXPECT_EQ(r.quoi, 13);
    ASSERT_EQ(r.NbLignes, 2);
    ASSERT_EQ(r.NbColonnes, 3);
    EXPECT_EQ(Titres(r), (std::vector<std::string>{"Reactions", "Node", "Rx [N]", "Ry [N]"}));
    EXPECT_EQ(Largeurs(r), (std::vector<int64_t>{80, 80, 91, 91}));
    EXPECT_EQ(r.FormatCol, (std::vector<std::string>{"08-######0", "12-##########0", "12-######0.000", "12-######0.000"}));
    // Each row is node, Rx, Ry. The vertical reactions add up to the 1000 N load, and the
    // horizontal ones cancel because nothing pushes along x.
    const double attendu[2][3] = {{1, 1000, 0}, {3, -1000, 1000}};
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(r.Get(i, c), attendu[i - 1][c - 1], 1e-7) << i << "," << c;
    EXPECT_EQ(rec.beeps, 1);
}

TEST_F(Barre2DCalcul, ExampleWithSelfWeight)
{
    m.Pesanteur = 1;
    Calcule();
    m.Reactions();
    // Ry grows by the weight of the three bars: their total length of 1294.43 mm x 7.8 x 12 x 9810
    // / 1e9 gives 1.18856 N. Rx still cancels between the two supports.
    const double attendu[2][3] = {{1, 1000.4106387, 0}, {3, -1000.4106387, 1001.1885638}};
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(m.cResult->Get(i, c), attendu[i - 1][c - 1], 1e-7) << i << "," << c;
    EXPECT_NEAR(Residu(m, 1), 0.0, 1e-9);
    EXPECT_NEAR(Residu(m, 2), 0.0, 1e-9);
}

TEST_F(Barre2DCalcul, LoadAlongABlockedDirectionGoesStraightIntoTheReaction)
{
    m.NFEXTu = 2;
    // The second load acts on node 3, which is blocked along y, so it enters no equation for the
    // unknowns and can only show up in the reaction.
    Remplit(*m.cFEXTu, {{2, 0, -1000}, {3, 0, -500}});
    Calcule();
    m.Reactions();
    // Row 2 is the support at node 3 and column 3 its Ry: 1000 N from the truss plus the 500 N
    // applied directly.
    EXPECT_NEAR(m.cResult->Get(2, 3), 1500, 1e-7);
    m.Deplacements();
    EXPECT_NEAR(m.cResult->Get(2, 2), -0.5075142, 1e-7);
}

TEST_F(Barre2DCalcul, TwoBarSymmetricTrussUnderAVerticalLoad)
{
    // Nodes (-300, 0) and (300, 0) pinned, apex (0, 400) loaded by P = 1000 downwards:
    // each bar 500 long at sin 0.8 carries N = -P / (2 x 0.8) = -625, and the apex
    // drops by P·L / (2·E·A·sin²).
    m.NNTu = 3;
    // Row counts such as NNTu are stored apart from the tables, so each count has to be set along
    // with the table it describes.
    Remplit(*m.cCORGu, {{-300, 0}, {300, 0}, {0, 400}});
    m.NELTu = 2;
    Remplit(*m.cCONECu, {{1, 3, 200000, 12, 7.8}, {2, 3, 200000, 12, 7.8}});
    m.NFEXTu = 1;
    Remplit(*m.cFEXTu, {{3, 0, -1000}});
    m.NREACu = 2;
    Remplit(*m.cREACu, {{1, 1, 1}, {2, 1, 1}});
    Calcule();
    m.Deplacements();
    EXPECT_NEAR(m.cResult->Get(3, 1), 0.0, 1e-12);
    // With sin² = 0.64 this comes to -500000 / 3072000, a drop of about 0.163 mm.
    EXPECT_NEAR(m.cResult->Get(3, 2), -1000.0 * 500 / (2 * 200000 * 12 * 0.64), 1e-12);
    m.Contraintes();
    EXPECT_NEAR(m.cResult->Get(1, 1), -625.0 / 12, 1e-9);
    EXPECT_NEAR(m.cResult->Get(2, 1), -625.0 / 12, 1e-9);
    EXPECT_EQ(m.ContrainteMax(), 0.0);  // no bar in tension
    m.Reactions();
    // Each 625 N bar splits into 625 x 0.6 = 375 along x and 625 x 0.8 = 500 along y. The supports
    // push inwards, hence the opposite signs of Rx.
    const double attendu[2][3] = {{1, 375, 500}, {2, -375, 500}};
    for (int i = 1; i <= 2; ++i)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(m.cResult->Get(i, c), attendu[i - 1][c - 1], 1e-9);
    // End forces of bar 1: compression, -N at the first end and +N at the second.
    std::array<double, 21> D{};
    m.EffortElemU(1, D);
    EXPECT_NEAR(D[0], 625, 1e-9);
    EXPECT_NEAR(D[3], -625, 1e-9);
    // In the plane each end takes three slots, 0 to 2 and 3 to 5, and the bar length follows at
    // index 6.
    EXPECT_EQ(D[6], 500);
}

// A lattice beam of n panels, h high: bottom nodes 2i+1, top nodes 2i+2.
void Treillis(Barre2D& m, int n, double pas, double h)
{
    // n panels need n + 1 verticals with two nodes each, so 12 panels give 26 nodes.
    m.NNTu = 2 * (n + 1);
    m.cCORGu->iArray(m.NNTu, 2);
    // The y of the bottom nodes is not written here, so the shape relies on iArray leaving new
    // cells at 0.
    for (int i = 0; i <= n; ++i) {
        m.cCORGu->Put(2 * i + 1, 1, i * pas);
        m.cCORGu->Put(2 * i + 2, 1, i * pas);
        m.cCORGu->Put(2 * i + 2, 2, h);
    }
    // The n + 1 verticals and three bars per panel make 4n + 1 bars, 49 for 12 panels. With the
    // three blocked directions that equals the 52 nodal directions, so the lattice is just stable
    // and removing a bar or a support flag would make it a mechanism.
    std::vector<std::pair<int, int>> barres;
    for (int i = 0; i <= n; ++i) barres.push_back({2 * i + 1, 2 * i + 2});
    for (int i = 0; i < n; ++i) {
        barres.push_back({2 * i + 1, 2 * i + 3});
        barres.push_back({2 * i + 2, 2 * i + 4});
        barres.push_back({2 * i + 1, 2 * i + 4});
    }
    m.NELTu = static_cast<int64_t>(barres.size());
    m.cCONECu->iArray(m.NELTu, 5);
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        m.cCONECu->Put(e, 1, barres[e - 1].first);
        m.cCONECu->Put(e, 2, barres[e - 1].second);
        m.cCONECu->Put(e, 3, 210000);
        // Sections run from 50 to 56, so neighbouring bars differ and a stress computed with
        // another bar's section would not match.
        m.cCONECu->Put(e, 4, 50 + e % 7);
        m.cCONECu->Put(e, 5, 7.8);
    }
    m.NFEXTu = n;
    m.cFEXTu->iArray(n, 3);
    for (int i = 1; i <= n; ++i) {
        // Loads start at top node 4 and end at node 2n + 2. Top node 2 gets none, so with self
        // weight it needs a row of its own.
        m.cFEXTu->Put(i, 1, 2 * i + 2);
        m.cFEXTu->Put(i, 2, 100.0 * i);
        m.cFEXTu->Put(i, 3, -2000);
    }
    m.NREACu = 2;
    // The far bottom node is free along x and held along y, which lets the beam lengthen without
    // adding a horizontal reaction there.
    Remplit(*m.cREACu, {{1, 1, 1}, {static_cast<double>(2 * n + 1), 0, 1}});
}

TEST_F(Barre2DCalcul, LatticeReactionsBalanceTheLoadsWithAndWithoutSelfWeight)
{
    Treillis(m, 12, 1000, 800);
    for (int64_t pes : {0, 1}) {
        SCOPED_TRACE(pes);
        m.Pesanteur = pes;
        Calcule();
        double total = 0;
        // The sum of vertical load sizes scales the tolerance: without self weight it is 12 x 2000
        // = 24000 N, which allows a residue of 2.4e-5 N.
        for (int64_t i = 1; i <= m.NFEXT; ++i) total += std::fabs(m.cFEXT->Get(i, 3));
        EXPECT_NEAR(Residu(m, 1), 0.0, 1e-9 * total);
        EXPECT_NEAR(Residu(m, 2), 0.0, 1e-9 * total);
        // With self weight every node has one load row, the 12 user rows first.
        EXPECT_EQ(m.NFEXT, pes ? m.NNTu : 12);
        // Each bar's stress against its lengthening E·Δ/L, from the displacement table.
        m.Deplacements();
        // This must be a copy, not a reference, because Contraintes puts the stress table into the
        // same cResult.
        const cArray u = *m.cResult;
        m.Contraintes();
        for (int64_t e = 1; e <= m.NELTu; ++e) {
            const int64_t a = static_cast<int64_t>(m.cCONECu->Get(e, 1)), b = static_cast<int64_t>(m.cCONECu->Get(e, 2));
            const double dx = m.cCORGu->Get(b, 1) - m.cCORGu->Get(a, 1), dy = m.cCORGu->Get(b, 2) - m.cCORGu->Get(a, 2);
            const double L = std::hypot(dx, dy);
            // Projecting the difference of the end displacements on the bar's direction gives its
            // lengthening, positive in tension.
            const double delta = (dx * (u.Get(b, 1) - u.Get(a, 1)) + dy * (u.Get(b, 2) - u.Get(a, 2))) / L;
            EXPECT_NEAR(m.cResult->Get(e, 1), 210000 * delta / L, 1e-9 * 210000) << e;
        }
    }
    EXPECT_EQ(rec.messages, std::vector<std::string>{});
}

TEST_F(Barre2DCalcul, ResultTablesFollowTheUnitsAndDigitsWithoutConverting)
{
    Calcule();
    m.UniteForce = "Kg";
    m.UniteLongueur = "cm";
    m.Deplacements();
    EXPECT_EQ(m.cResult->TitreCol[1], "dx [cm]");
    EXPECT_NEAR(m.cResult->Get(2, 2), -0.5075142, 1e-7);
    m.Reactions();
    EXPECT_EQ(m.cResult->TitreCol[2], "Rx [Kg]");
    EXPECT_NEAR(m.cResult->Get(1, 2), 1000, 1e-7);
    m.UniteForce = "ton";
    m.UniteLongueur = "m";
    m.Contraintes();
    EXPECT_EQ(m.cResult->TitreCol[1], "normal [ton/m2]");

    // Value columns are 7 x (ent + dec + 2) wide but at least 80, and the stress column at least
    // 120. For 10 and 4 digits that gives 112 for a reaction, while the stress column stays at
    // 120.
    struct Cas {
        int64_t ent, dec;
        int64_t largValeur, largContrainte;
        const char* R;
        const char* I;
        const char* D;
    } cas[] = {{5, 0, 80, 120, "05-###0", "09-#######0", "05-###0"},
               {10, 4, 112, 120, "10-########0", "14-############0", "15-########0.0000"},
               {12, 6, 140, 140, "12-##########0", "16-##############0", "19-##########0.000000"}};
    // The formats follow the same digits: the row header takes ent characters, the node number ent
    // + 4, and a value ent + dec + 1 for the decimal point, or just ent when there are no
    // decimals. The tables are rebuilt after each change because they take the settings in force
    // when they are built.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ent);
        Module1::NbDigitEntier = c.ent;
        Module1::NbDigitDeci = c.dec;
        m.Reactions();
        EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 80, c.largValeur, c.largValeur}));
        EXPECT_EQ(m.cResult->FormatCol, (std::vector<std::string>{c.R, c.I, c.D, c.D}));
        m.Contraintes();
        EXPECT_EQ(m.cResult->largCol[1], c.largContrainte);
    }
}

TEST_F(Barre2DCalcul, ZeroSectionWithChecksOffNeverReachesATable)
{
    // Turning the optional checks off does not lift this refusal: a zero section in column 4 still
    // stops the calculation, and the message ends with the bar's number.
    m.PrefVerifData = 0;
    m.cCONECu->Put(2, 4, 0);
    EXPECT_EQ(m.CalculSysteme(), 0);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"One of elem characteristic is incorrect.: 2"}));
    // The window still builds the displacement table: it is empty, nothing was solved.
    m.Deplacements();
    EXPECT_EQ(m.cResult->NbLignes, 0);
    m.Contraintes();
    EXPECT_EQ(m.cResult->NbLignes, 0);
}

}  // namespace
