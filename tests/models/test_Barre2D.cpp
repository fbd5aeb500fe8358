// Plane truss: headers in other units and digits, computation tables with self
// weight, bar stiffness, data checks and bar end values. Figures are worked out by
// hand; what both truss kinds do alike is in test_Barres.cpp.
#include "models/Barre2D.h"

#include "BarresTest.h"
#include "IhmRecorder.h"
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Barre2DTest = BarreTest<Treillis2D>;

// One bar from (x1, y1) to (x2, y2), E = 200000, A = 12, node 1 fully blocked.
void UneBarre(Barre2D& m, double x1, double y1, double x2, double y2)
{
    // The row counts and the tables are set together, as the counts say how many rows to use.
    // ConstDonnees comes last because it builds from them the computation tables that CalculKe and
    // the end value methods work on; a later change to a user table would need another call.
    m.NNTu = 2;
    Remplit(*m.cCORGu, {{x1, y1}, {x2, y2}});
    m.NELTu = 1;
    Remplit(*m.cCONECu, {{1, 2, 200000, 12, 7.8}});
    m.NFEXTu = 0;
    Remplit(*m.cFEXTu, {});
    m.NREACu = 1;
    Remplit(*m.cREACu, {{1, 1, 1}});
    m.ConstDonnees();
}

// Numbering with node 1 blocked and node 2 free, and node 2's displacements.
void DeplaceNoeud2(Barre2D& m, double ux, double uy)
{
    // One row per dof, node by node: a negative entry marks a blocked dof, a positive one gives
    // the row of cUNO holding its displacement. Rows 3 and 4 belong to node 2, so its x reads ux
    // and its y reads uy.
    Colonne(*m.cIVK, {-1, -2, 1, 2});
    Colonne(*m.cUNO, {ux, uy});
    // Four rows and columns for one bar: two ends with two dofs each.
    m.cVKE->imatrice(4, 4);
    m.cB->imatrice(4, 4);
    m.cBT->imatrice(4, 4);
}

TEST_F(Barre2DTest, HeadersFollowUnitsAndDigitsWithoutTouchingCells)
{
    // One display setting with the headers, widths and formats it must give. W = 7 x (ent + dec +
    // 2), so 8/3 gives 91: more than the minimum of 80 for values, but less than the 110 and 100
    // of the Young and section columns. The number leading formatD is ent + 1 + dec when there are
    // decimals (8 + 1 + 3 = 12) and just ent without them.
    struct Cas {
        const char* force;
        const char* longueur;
        int64_t ent, dec;
        const char* x;
        const char* young;
        const char* sect;
        const char* fx;
        int64_t largValeur, largYoung, largSection;
        const char* formatR;
        const char* formatI;
        const char* formatD;
    } cas[] = {
        {"lbf", "in", 8, 3, "x [in]", "Young [lbf/in2]", "Section [in2]", "Fx [lbf]", 91, 110, 100, "08-######0",
         "12-##########0", "12-######0.000"},
        // W = 7 x (12 + 6 + 2) = 140 overrides every minimum.
        {"N", "mm", 12, 6, "x [mm]", "Young [N/mm2]", "Section [mm2]", "Fx [N]", 140, 140, 140, "12-##########0",
         "16-##############0", "19-##########0.000000"},
        // W = 70: every minimum holds; R and D are the same format.
        {"N", "mm", 8, 0, "x [mm]", "Young [N/mm2]", "Section [mm2]", "Fx [N]", 80, 110, 100, "08-######0",
         "12-##########0", "08-######0"},
        // 4 digits stored: W from the stored 4 (63), formats raised to 5.
        {"N", "mm", 4, 3, "x [mm]", "Young [N/mm2]", "Section [mm2]", "Fx [N]", 80, 110, 100, "05-###0",
         "08-######0", "09-###0.000"},
    };
    // The same model goes through every case, so InitEntete must replace the titles, widths and
    // formats left by the case before.
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.longueur) + " " + std::to_string(c.ent) + "/" + std::to_string(c.dec));
        m.UniteForce = c.force;
        m.UniteLongueur = c.longueur;
        // The digit counts belong to Module1 and not to the model, so they have to be set before
        // InitEntete turns them into widths and formats.
        Module1::NbDigitEntier = c.ent;
        Module1::NbDigitDeci = c.dec;
        m.InitEntete();
        EXPECT_EQ(m.cCORGu->TitreCol[1], c.x);
        EXPECT_EQ(m.cCONECu->TitreCol[3], c.young);
        EXPECT_EQ(m.cCONECu->TitreCol[4], c.sect);
        EXPECT_EQ(m.cFEXTu->TitreCol[2], c.fx);
        EXPECT_EQ(m.cCORGu->largCol[1], c.largValeur);
        EXPECT_EQ(m.cCONECu->largCol[3], c.largYoung);
        EXPECT_EQ(m.cCONECu->largCol[4], c.largSection);
        // Number and support flag columns keep their fixed widths in every case, even when W
        // reaches 140.
        EXPECT_EQ(m.cCONECu->largCol[1], 80);
        EXPECT_EQ(m.cREACu->largCol[2], 40);
        EXPECT_EQ(m.cCORGu->FormatCol[0], c.formatR);
        EXPECT_EQ(m.cCONECu->FormatCol[1], c.formatI);
        EXPECT_EQ(m.cCORGu->FormatCol[1], c.formatD);
        // Cells, sizes and kinds are untouched.
        EXPECT_EQ(m.cCORGu->Get(2, 1), 400);
        EXPECT_EQ(m.cCONECu->Get(3, 3), 200000);
        EXPECT_EQ(m.cCONECu->NbLignes, 3);
        EXPECT_EQ(m.cFEXTu->quoi, 3);
        EXPECT_TRUE(m.cREACu->bEditable);
    }
}

TEST_F(Barre2DTest, ComputationTablesWithoutSelfWeightCopyTheUserTables)
{
    // If both handles named one array, the checks below would compare a table with itself, so the
    // test stops here.
    ASSERT_FALSE(m.cFEXT == m.cFEXTu);
    m.ConstDonnees();
    EXPECT_EQ(m.NNT, 3);
    EXPECT_EQ(m.NELT, 3);
    EXPECT_EQ(m.NREAC, 2);
    EXPECT_EQ(m.NFEXT, 1);
    EXPECT_EQ(m.cFEXT->NbLignes, 1);
    EXPECT_EQ(m.cFEXT->Get(1, 3), -1000);
    EXPECT_EQ(m.cCONEC->TitreCol[3], "Young [N/mm2]");
    EXPECT_EQ(m.section, 12);
    EXPECT_EQ(m.Densite, 7.8);
    // Independent copies: changing one leaves the user table alone.
    m.cFEXT->Put(1, 3, 5);
    EXPECT_EQ(m.cFEXTu->Get(1, 3), -1000);
}

// Half weight of a bar: L x 7.8 t/m3 x 12 mm2 x 9810 N/t / 1e9 mm3/m3 / 2.
double DemiPoids(double L) { return L * 7.8 * 12 * 9810 / 1e9 / 2; }

TEST_F(Barre2DTest, SelfWeightMergesIntoLoadsAndAppendsRowsInMeetingOrder)
{
    // The inclined bars are sqrt(400² + 200²) = 447.21 mm long and the horizontal one 400 mm. Each
    // bar gives half its weight to each of its two nodes.
    const double w12 = DemiPoids(std::sqrt(400.0 * 400 + 200 * 200));
    const double w3 = DemiPoids(400);
    EXPECT_NEAR(w12, 0.2053193, 1e-7);
    EXPECT_NEAR(w3, 0.1836432, 1e-7);

    m.Pesanteur = 1;
    m.ConstDonnees();
    ASSERT_EQ(m.NFEXT, 3);
    ASSERT_EQ(m.cFEXT->NbLignes, 3);
    // Node 2 already has a user load, so the halves of both inclined bars merge into row 1: -1000
    // - 2 x 0.2053193 = -1000.4106387. Nodes 1 and 3 have none, so each gets a new row holding one
    // inclined and one horizontal half, 0.2053193 + 0.1836432 = 0.3889625, negative because weight
    // acts downwards.
    const double attendu[3][3] = {{2, 0, -1000 - 2 * w12}, {1, 0, -(w12 + w3)}, {3, 0, -(w12 + w3)}};
    for (int i = 1; i <= 3; ++i)
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(m.cFEXT->Get(i, c), attendu[i - 1][c - 1], 1e-12) << i << "," << c;
    EXPECT_NEAR(m.cFEXT->Get(1, 3), -1000.4106387, 1e-7);
    EXPECT_NEAR(m.cFEXT->Get(2, 3), -0.3889625, 1e-7);
    // The user table is unchanged and a second calculation does not accumulate.
    EXPECT_EQ(m.cFEXTu->NbLignes, 1);
    EXPECT_EQ(m.cFEXTu->Get(1, 3), -1000);
    m.ConstDonnees();
    EXPECT_EQ(m.NFEXT, 3);
    EXPECT_NEAR(m.cFEXT->Get(1, 3), -1000 - 2 * w12, 1e-12);
}

TEST_F(Barre2DTest, SelfWeightFollowsTheUnitsAndTheLastBarIsKept)
{
    m.Pesanteur = 1;
    // Bar 3 alone gets another section and density, which shows that the section and Densite left
    // in the model are those of the last bar. It does not touch node 2, so the weight checked
    // there keeps its value.
    m.cCONECu->Put(3, 4, 6);
    m.cCONECu->Put(3, 5, 2.5);
    const double w12 = DemiPoids(std::sqrt(400.0 * 400 + 200 * 200));
    // The cell values stay the same and only their units change. Read in metres, a length grows by
    // 1e3 and a section by 1e6, hence 1e9 on the weight; Kg and ton then divide the newtons by
    // 9.81 and 9810.
    struct Cas {
        const char* force;
        const char* longueur;
        double facteur;  // on the weight in N and mm
    } cas[] = {{"N", "mm", 1}, {"N", "m", 1e9}, {"Kg", "mm", 1 / 9.81}, {"ton", "m", 1e9 / 9810}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.force) + " " + c.longueur);
        m.UniteForce = c.force;
        m.UniteLongueur = c.longueur;
        m.ConstDonnees();
        // Node 2 carries only bars 1 and 2 (section 12, density 7.8).
        EXPECT_NEAR(m.cFEXT->Get(1, 3) + 1000, -2 * w12 * c.facteur, 1e-9 * std::fabs(w12 * c.facteur));
        EXPECT_EQ(m.section, 6);
        EXPECT_EQ(m.Densite, 2.5);
    }
}

TEST_F(Barre2DTest, SelfWeightOfACollapsedBarIsZeroButItsRowsAreStillAppended)
{
    m.Pesanteur = 1;
    // Without user loads there is no row to merge into, so both ends of the bar must append their
    // own.
    m.NFEXTu = 0;
    Remplit(*m.cFEXTu, {});
    m.NELTu = 1;
    m.cCORGu->Put(3, 1, 400);
    m.cCORGu->Put(3, 2, 200);  // node 3 on node 2
    Remplit(*m.cCONECu, {{2, 3, 200000, 12, 7.8}});
    m.ConstDonnees();
    ASSERT_EQ(m.NFEXT, 2);
    EXPECT_EQ(m.cFEXT->Get(1, 1), 2);
    EXPECT_EQ(m.cFEXT->Get(2, 1), 3);
    EXPECT_EQ(m.cFEXT->Get(1, 3), 0);
    EXPECT_EQ(m.cFEXT->Get(2, 3), 0);
}

TEST_F(Barre2DTest, MatrixSizesOfTheExample)
{
    // DimMatCalcul sizes every matrix; the global ones come from the base's sizing.
    m.DimMatCalcul();
    // The bar matrices have 2 ends x 2 dofs = 4 rows, whatever the number of nodes in the
    // structure.
    EXPECT_EQ(m.cVKE->NbLignes, 4);
    EXPECT_EQ(m.cVKE->NbColonnes, 4);
    EXPECT_EQ(m.cB->NbLignes, 4);
    EXPECT_EQ(m.cBT->NbColonnes, 4);
    EXPECT_EQ(m.cVEE->NbLignes, 4);
}

TEST_F(Barre2DTest, BarStiffnessInGlobalAxes)
{
    // The expected matrix is k · v · vᵀ with v = (c, s, -c, -s). Swapping the ends flips the sign
    // of all of v but of none of the products, so the swapped 3-4-5 bar must give the same matrix
    // as the first.
    struct Cas {
        const char* nom;
        double x1, y1, x2, y2;
        double k;         // E·A/L
        double r[2];      // unit vector
    } cas[] = {
        {"3-4-5", 0, 0, 3, 4, 12 * 200000 / 5.0, {0.6, 0.8}},
        {"along x", 0, 0, 2, 0, 12 * 200000 / 2.0, {1, 0}},
        {"swapped 3-4-5", 3, 4, 0, 0, 12 * 200000 / 5.0, {-0.6, -0.8}},
        {"along -y", 1, 5, 1, 1, 12 * 200000 / 4.0, {0, -1}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        UneBarre(m, c.x1, c.y1, c.x2, c.y2);
        m.cVKE->imatrice(4, 4);
        m.cB->imatrice(4, 4);
        m.cBT->imatrice(4, 4);
        m.CalculKe(1);
        const double v[4] = {c.r[0], c.r[1], -c.r[0], -c.r[1]};
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j)
                EXPECT_NEAR(m.cVKE->Get(i, j), c.k * v[i - 1] * v[j - 1], 1e-9 * c.k) << i << "," << j;
    }
    // The 3-4-5 bar's first two rows, as worked out by hand.
    UneBarre(m, 0, 0, 3, 4);
    m.CalculKe(1);
    // k = 12 x 200000 / 5. The factors below are 0.6² = 0.36, 0.6 x 0.8 = 0.48 and 0.8² = 0.64.
    const double k = 480000;
    const double ligne1[4] = {0.36 * k, 0.48 * k, -0.36 * k, -0.48 * k};
    const double ligne2[4] = {0.48 * k, 0.64 * k, -0.48 * k, -0.64 * k};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(m.cVKE->Get(1, j), ligne1[j - 1], 1e-6);
        EXPECT_NEAR(m.cVKE->Get(2, j), ligne2[j - 1], 1e-6);
    }
    // cB turns global displacements into bar axes: row 1 is (c, s) along the bar and row 2 is (-s,
    // c) across it. cBT is its transpose, so the sine found at (1, 2) in cB is at (2, 1) in cBT.
    EXPECT_NEAR(m.cB->Get(1, 2), 0.8, 1e-15);
    EXPECT_NEAR(m.cBT->Get(2, 1), 0.8, 1e-15);
    EXPECT_NEAR(m.cB->Get(2, 1), -0.8, 1e-15);
}

TEST_F(Barre2DTest, ZeroModulusOrSectionGivesZeroStiffness)
{
    for (int col : {3, 4}) {
        UneBarre(m, 0, 0, 3, 4);
        // The zero goes into the computation table, since ConstDonnees has already run inside
        // UneBarre and CalculKe reads the copy. Column 3 is the modulus, column 4 the section.
        m.cCONEC->Put(1, col, 0);
        m.CalculKe(1);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) EXPECT_EQ(m.cVKE->Get(i, j), 0.0);
    }
}

TEST_F(Barre2DTest, CollapsedBarReachingTheStiffnessGivesZerosNotNaN)
{
    // Both ends at the same point give L = 0, which E·A/L and the direction cosines would divide
    // by. A NaN would fail the exact comparison, as it equals nothing.
    UneBarre(m, 1, 1, 1, 1);
    m.CalculKe(1);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(m.cVKE->Get(i, j), 0.0);
}

TEST_F(Barre2DTest, EndDisplacementsForcesAndStressOfOneBar)
{
    UneBarre(m, 0, 0, 2, 0);
    DeplaceNoeud2(m, 0.1, 0.2);
    const double k = 200000.0 * 12 / 2;
    // One array passes from call to call: DpltElem writes the local displacements, then EffortElem
    // turns them into forces in place, so that order matters.
    std::array<double, 21> D{};
    D.fill(7);  // entries past the bar's must stay as they were
    m.DpltElem(1, D);
    // Entries 0 to 2 belong to the first end, 3 to 5 to the second, and 6 is the bar length. The
    // third entry of each end stays zero in a plane truss.
    const double dplt[7] = {0, 0, 0, 0.1, 0.2, 0, 2};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(D[i], dplt[i], 1e-15) << i;
    EXPECT_EQ(D[7], 7);
    m.EffortElem(1, D);
    // Only the stretch along the bar makes a force: 0.1 x 1200000 = 120000, opposite at the two
    // ends. The 0.2 across the bar gives none.
    const double efforts[7] = {-0.1 * k, 0, 0, 0.1 * k, 0, 0, 2};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(D[i], efforts[i], 1e-9) << i;

    // EffortElemU fills the array with the forces whatever it held.
    std::array<double, 21> U{};
    U.fill(123);
    m.EffortElemU(1, U);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(U[i], efforts[i], 1e-9) << i;

    // Stress is E·Δ/L: 200000 x 0.1 / 2 = 10000, positive when the bar lengthens. A purely
    // transverse move gives 0.
    struct Cas {
        double ux, uy, sigma;
    } cas[] = {{0.1, 0.2, 10000}, {-0.1, 0.2, -10000}, {0, 0.5, 0}};
    for (const auto& c : cas) {
        DeplaceNoeud2(m, c.ux, c.uy);
        std::array<double, 21> S{};
        S.fill(9);
        m.ContElem(1, S);
        EXPECT_NEAR(S[0], c.sigma, 1e-9);
        for (int i : {1, 2, 3, 4, 6}) EXPECT_EQ(S[i], 0.0) << i;
        // The stress layout differs from the other two: the length is at 5 instead of 6, and 7
        // holds the absolute value of the stress.
        EXPECT_EQ(S[5], 2);
        EXPECT_NEAR(S[7], std::fabs(c.sigma), 1e-9);
        EXPECT_EQ(S[8], 9);
    }
}

TEST_F(Barre2DTest, LocalDisplacementsOfAnInclinedBar)
{
    UneBarre(m, 0, 0, 3, 4);  // s = 0.8, c = 0.6
    DeplaceNoeud2(m, 0.3, -0.1);
    std::array<double, 21> D{};
    m.DpltElem(1, D);
    // Along the bar: 0.18 - 0.08 = 0.10; across it: -0.24 - 0.06 = -0.30. The first is the
    // lengthening used for the stress below, 200000 x 0.1 / 5 = 4000.
    EXPECT_NEAR(D[3], 0.6 * 0.3 + 0.8 * -0.1, 1e-15);
    EXPECT_NEAR(D[4], -0.8 * 0.3 + 0.6 * -0.1, 1e-15);
    EXPECT_NEAR(D[6], 5, 1e-15);
    m.ContElem(1, D);
    EXPECT_NEAR(D[0], 200000 * 0.1 / 5, 1e-9);  // E·Δ/L
}

TEST_F(Barre2DTest, ClampedBarHasZeroEndValuesButItsLength)
{
    UneBarre(m, 0, 0, 3, 4);
    // All four dofs are blocked, so there is no unknown and cUNO can be empty.
    Colonne(*m.cIVK, {-1, -2, -3, -4});
    Colonne(*m.cUNO, {});
    std::array<double, 21> D{};
    m.EffortElemU(1, D);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(D[i], 0.0);
    EXPECT_EQ(D[6], 5);
}

TEST_F(Barre2DTest, StabilityCount)
{
    // The check needs bars + blocked dofs to reach 2 x nodes, here 6. Flags are added up as whole
    // numbers, each on its own: a 2 adds 2, while 0.5 and 0.5 add 0, leaving 3 + 2 = 5.
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> appuis;
        bool ok;
    } cas[] = {
        {"example: 3 + 3 = 2 x 3", {{1, 1, 0}, {3, 1, 1}}, true},
        {"x and y, then y only: 3 + 3", {{1, 1, 1}, {3, 0, 1}}, true},
        {"second support removed: 2 + 3 < 6", {{1, 1, 1}}, false},
        {"flag of 2 counts twice", {{1, 2, 0}, {3, 1, 0}}, true},
        {"two halves count nothing", {{1, 0.5, 0.5}, {3, 1, 1}}, false},
        {"all-free row adds nothing", {{1, 0, 0}, {3, 1, 1}}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        rec.Clear();
        m.NREACu = static_cast<int64_t>(c.appuis.size());
        // The cases have one or two support rows, so the table is sized again before it is filled.
        m.cREACu->iArray(m.NREACu, 3);
        for (int64_t i = 1; i <= m.NREACu; ++i)
            for (int64_t j = 1; j <= 3; ++j) m.cREACu->Put(i, j, c.appuis[i - 1][j - 1]);
        EXPECT_EQ(m.VerifDDL(), c.ok);
        if (c.ok) {
            EXPECT_TRUE(rec.messages.empty());
        } else {
            EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{
                                        "Beep", "MsgBox:The structure is too deformable, or not sufficiently blocked."}));
        }
    }
    // No support rows: passes only with as many bars as twice the nodes.
    m.NREACu = 0;
    // 3 bars + 0 blocked dofs is less than 6; with 6 bars the count is just reached.
    EXPECT_FALSE(m.VerifDDL());
    m.NELTu = 6;
    m.cCONECu->iArray(6, 5);
    EXPECT_TRUE(m.VerifDDL());
}

TEST_F(Barre2DTest, CharacteristicsCheckNamesTheFirstFaultyBar)
{
    EXPECT_TRUE(m.VerifCarac());
    // When several bars are faulty, the check stops at the lowest numbered one and gives a single
    // alert: with bars 3 and 5 at fault, only 3 is named.
    struct Cas {
        const char* nom;
        std::vector<std::pair<int, int>> zeros;  // (bar, column) set to 0
        int barre;                               // 0: passes
    } cas[] = {
        {"section of bar 1", {{1, 4}}, 1},
        {"section of 3, modulus of 5", {{3, 4}, {5, 3}}, 3},
        {"density is not looked at", {{2, 5}}, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        rec.Clear();
        m.NNTu = 6;
        Remplit(*m.cCORGu, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
        m.NELTu = 5;
        Remplit(*m.cCONECu, {{1, 2, 2e5, 12, 7.8}, {2, 3, 2e5, 12, 7.8}, {3, 4, 2e5, 12, 7.8}, {4, 5, 2e5, 12, 7.8},
                             {5, 6, 2e5, 12, 7.8}});
        // The zeros are set after the tables have been refilled, so none is left over from an
        // earlier case.
        for (auto [b, col] : c.zeros) m.cCONECu->Put(b, col, 0);
        EXPECT_EQ(m.VerifCarac(), c.barre == 0);
        if (c.barre != 0) {
            EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{
                                        "Beep", "MsgBox:One of elem characteristic is incorrect.: " +
                                                    std::to_string(c.barre)}));
        } else {
            EXPECT_TRUE(rec.messages.empty());
        }
    }
    // Negative values pass: only an exact zero is refused.
    m.cCONECu->Put(2, 3, -5);
    m.cCONECu->Put(2, 4, -1);
    EXPECT_TRUE(m.VerifCarac());
}

// A support flag of 1e300 is not 1: the dof stays free, as with a flag of 0, and the
// blocked count that saturates on it overflows nothing.
TEST_F(Barre2DTest, SupportFlagOf1e300CountsAsFree)
{
    Barre2D ref;
    ref.iElemFin();
    // The flag to be replaced must be 0 in the unchanged model; otherwise the two results could
    // not be expected to match.
    ASSERT_EQ(ref.cREACu->Get(1, 3), 0.0);
    ASSERT_EQ(ref.CalculSysteme(), 1);
    // The result must be the same with the data checks switched on and off.
    for (int64_t verif : {1, 0}) {
        SCOPED_TRACE(verif);
        Barre2D b;
        b.iElemFin();
        b.PrefVerifData = verif;
        b.cREACu->Put(1, 3, 1e300);
        rec.Clear();
        EXPECT_TRUE(b.VerifDDL());
        ASSERT_EQ(b.CalculSysteme(), 1);
        ASSERT_TRUE(b.bCalcul);
        for (int64_t n = 1; n <= 3; ++n)
            for (int64_t d = 1; d <= 2; ++d) EXPECT_EQ(b.FindDeplacement(n, d), ref.FindDeplacement(n, d));
    }
}

// Six dofs per node is no truss, but naming its columns stays inside the three axis
// names: the dofs beyond them get their number.
TEST_F(Barre2DTest, HeadersOfSixDofsStayInsideTheNameArrays)
{
    // The tables are widened to match: six coordinate columns, and seven for loads and supports,
    // whose first column is the node number. Dof d is therefore in column d + 1 there, and column
    // 5 of the loads is titled 4.
    m.NDIM = 6;
    m.NDLN = 6;
    m.cCORGu->iArray(3, 6);
    m.cFEXTu->iArray(1, 7);
    m.cREACu->iArray(2, 7);
    m.InitEntete();
    EXPECT_EQ(m.cCORGu->TitreCol[3], "z [mm]");
    EXPECT_EQ(m.cCORGu->TitreCol[6], "6 [mm]");
    EXPECT_EQ(m.cFEXTu->TitreCol[4], "Fz [N]");
    EXPECT_EQ(m.cFEXTu->TitreCol[5], "4 [N]");
    EXPECT_EQ(m.cREACu->TitreCol[7], "6");
    // With no nodes to list, Deplacements still sets the titles of cResult, so they can be read
    // without solving. Reactions below reuses the same table, hence a check after each call.
    m.NNT = 0;
    m.Deplacements();
    EXPECT_EQ(m.cResult->TitreCol[6], "d6 [mm]");
    m.NREAC = 0;
    m.Reactions();
    EXPECT_EQ(m.cResult->TitreCol[7], "6 [N]");
}

TEST_F(Barre2DTest, FindDeplacementUAnswersAsFindDeplacement)
{
    m.ConstDonnees();
    // Node 1 is blocked in x and free in y, node 2 is free and node 3 blocked, so both lookups
    // meet free and blocked dofs. The free ones read rows 1 to 3 of cUNO: 0.5 for node 1, then
    // -0.25 and 4 for node 2.
    Colonne(*m.cIVK, {-1, 1, 2, 3, -2, -3});
    Colonne(*m.cUNO, {0.5, -0.25, 4});
    for (int n = 1; n <= 3; ++n)
        for (int d = 1; d <= 2; ++d) EXPECT_EQ(m.FindDeplacementU(n, d), m.FindDeplacement(n, d)) << n << "," << d;
}

}  // namespace
