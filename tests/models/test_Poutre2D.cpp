// Plane frame: user table headers, computation model (the split of a loaded beam) and
// beam stiffness. Figures are worked out by hand.
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/matrice.h"

#include <cmath>
#include <string>

namespace {

// Checks the plane frame in three stages: the column headers that InitEntete gives the user
// tables, the node, element and load tables that DimMatCalcul builds from them, and the 6 x 6
// matrix that CalculKe leaves in cVKE. The tests change the user tables, the units or the digit
// counts of one small beam model, run a stage and read the tables back. DimMatCalcul also writes
// links into the user tables, so a user node or beam can be found again among the computation
// ones. It has to run after each change of geometry and before CalculKe, which works on the
// computation model.
TEST_F(Poutre2DTest, HeadersWithDefaultSettings)
{
    const std::string lien = "N\xC2\xAC\xE2\x88\x9E noeud cCORG";
    // The size counts bytes, not characters: 1 for N, 2 and 3 for the two escaped characters, 12
    // for the plain text.
    EXPECT_EQ(lien.size(), 18u);
    EXPECT_EQ(Titres(*m.cCORGu), (std::vector<std::string>{"Nodes", "x [mm]", "y [mm]", lien}));
    // Index 0 is the row-title column, so data column n is at index n. The link column keeps its
    // title but has width 0.
    EXPECT_EQ(Largeurs(*m.cCORGu), (std::vector<int64_t>{80, 91, 91, 0}));
    // The number before the dash is integer digits, plus decimals, plus one for the point: 8 + 3 +
    // 1 = 12. The pattern itself shows one integer place fewer, and columns without decimals stop
    // at the integer count.
    EXPECT_EQ(m.cCORGu->FormatCol,
              (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000", "08-######0"}));

    EXPECT_EQ(Titres(*m.cCONECu),
              (std::vector<std::string>{"Elements", "Node 1", "Node 2", "Young [N/mm2]", "Section [mm2]",
                                        "Inertia to w [mm4]", "Ext. fibre/v [mm]", "SpecG", "1er elem"}));
    EXPECT_EQ(Largeurs(*m.cCONECu), (std::vector<int64_t>{80, 80, 80, 110, 105, 120, 115, 91, 0}));
    EXPECT_EQ(m.cCONECu->FormatCol,
              (std::vector<std::string>{"08-######0", "12-##########0", "12-##########0", "12-##########0",
                                        "12-######0.000", "16-##########0.000", "12-######0.000",
                                        "12-######0.000", "12-##########0"}));

    EXPECT_EQ(Titres(*m.cFEXTu), (std::vector<std::string>{"Pt Load", "Node", "Fx [N]", "Fy [N]", "Mz [N.mm]"}));
    EXPECT_EQ(Largeurs(*m.cFEXTu), (std::vector<int64_t>{80, 80, 91, 91, 95}));
    EXPECT_EQ(m.cFEXTu->FormatCol[4], "16-##########0.000");

    EXPECT_EQ(Titres(*m.cFREPu), (std::vector<std::string>{"Repart. L.", "Elements", "Fx [N/mm]", "Fy [N/mm]", ""}));
    EXPECT_EQ(Largeurs(*m.cFREPu), (std::vector<int64_t>{80, 80, 91, 91, 0}));
    EXPECT_EQ(m.cFREPu->FormatCol[1], "12-##########0");
    EXPECT_EQ(m.cFREPu->FormatCol[4], "");

    EXPECT_EQ(Titres(*m.cREACu), (std::vector<std::string>{"Reactions", "Node", "Rx", "Ry", "RMz"}));
    EXPECT_EQ(Largeurs(*m.cREACu), (std::vector<int64_t>{80, 80, 40, 40, 40}));
    EXPECT_EQ(m.cREACu->FormatCol[4], "12-##########0");
}

TEST_F(Poutre2DTest, HeadersFollowEveryUnitPairAndTheDigitCounts)
{
    const char* forces[] = {"N", "Kg", "ton", "lbf"};
    const char* longueurs[] = {"mm", "cm", "dm", "m", "in", "ft", "yd"};
    for (const char* F : forces)
        for (const char* L : longueurs) {
            SCOPED_TRACE(std::string(F) + "/" + L);
            m.UniteForce = F;
            m.UniteLongueur = L;
            m.InitEntete();
            const std::string f(F), l(L);
            EXPECT_EQ(m.cCORGu->TitreCol[2], "y [" + l + "]");
            EXPECT_EQ(m.cCONECu->TitreCol[3], "Young [" + f + "/" + l + "2]");
            EXPECT_EQ(m.cCONECu->TitreCol[4], "Section [" + l + "2]");
            EXPECT_EQ(m.cCONECu->TitreCol[5], "Inertia to w [" + l + "4]");
            EXPECT_EQ(m.cCONECu->TitreCol[6], "Ext. fibre/v [" + l + "]");
            EXPECT_EQ(m.cFEXTu->TitreCol[2], "Fx [" + f + "]");
            EXPECT_EQ(m.cFEXTu->TitreCol[4], "Mz [" + f + "." + l + "]");
            EXPECT_EQ(m.cFREPu->TitreCol[3], "Fy [" + f + "/" + l + "]");
            EXPECT_EQ(m.cREACu->TitreCol[2], "Rx");
        }

    // Expected widths follow 7 per format character plus 7, with a floor for each column. With 12
    // and 6 digits the format has 19 characters, giving 140; with 5 and 0 it would give 42, so the
    // floors of 80, 110, 105, 120 and 115 show instead. The moment column is 4 wider, 144, with a
    // floor of 90. The long formats add 4 integer digits: 12 + 4 + 6 + 1 = 23.
    struct Cas {
        int64_t ent, dec;
        int64_t valeur, young, section, inertie, fibre, moment;
        const char* formatD;
        const char* formatID;
        const char* formatI;
    } cas[] = {
        {12, 6, 140, 140, 140, 140, 140, 144, "19-##########0.000000", "23-##############0.000000",
         "16-##############0"},
        {5, 0, 80, 110, 105, 120, 115, 90, "05-###0", "09-#######0", "09-#######0"},
    };
    // The loops above end on lbf and yd, so the units are put back before the digit counts vary.
    m.UniteForce = "N";
    m.UniteLongueur = "mm";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ent);
        Module1::NbDigitEntier = c.ent;
        Module1::NbDigitDeci = c.dec;
        m.InitEntete();
        m.InitEntete();  // twice leaves the same lists
        EXPECT_EQ(m.cCORGu->largCol[1], c.valeur);
        EXPECT_EQ(m.cCONECu->largCol[3], c.young);
        EXPECT_EQ(m.cCONECu->largCol[4], c.section);
        EXPECT_EQ(m.cCONECu->largCol[5], c.inertie);
        EXPECT_EQ(m.cCONECu->largCol[6], c.fibre);
        EXPECT_EQ(m.cFEXTu->largCol[4], c.moment);
        EXPECT_EQ(m.cCONECu->largCol[1], 80);
        EXPECT_EQ(m.cREACu->largCol[2], 40);
        EXPECT_EQ(m.cCONECu->largCol[8], 0);
        EXPECT_EQ(m.cCORGu->FormatCol[1], c.formatD);
        EXPECT_EQ(m.cCONECu->FormatCol[5], c.formatID);
        EXPECT_EQ(m.cCONECu->FormatCol[1], c.formatI);
        // Presentation only: cells, sizes and kinds unchanged.
        EXPECT_EQ(m.cCONECu->Get(1, 5), 13333);
        EXPECT_EQ(m.cCONECu->NbColonnes, 8);
        EXPECT_EQ(m.cResult->quoi, 0);
    }
}

TEST_F(Poutre2DTest, HeadersOnShortTablesSetWhatExistsAndMakeTheLoadTableEditable)
{
    // A distributed-load table as an old document brings it: 3 columns, no kind.
    m.cFREPu = std::make_shared<cArray>();
    // No rows and 3 data columns, so the title list below has 4 entries with the row title.
    m.cFREPu->iArray(0, 3);
    m.cCORGu->iArray(2, 2);  // no link column
    m.InitEntete();
    EXPECT_EQ(m.cFREPu->quoi, 5);
    EXPECT_TRUE(m.cFREPu->bEditable);
    EXPECT_EQ(m.cFREPu->TitreCol.size(), 4u);
    EXPECT_EQ(m.cFREPu->TitreCol[3], "Fy [N/mm]");
    // The link title has no column to go to and is dropped, without widening the table.
    EXPECT_EQ(Titres(*m.cCORGu), (std::vector<std::string>{"Nodes", "x [mm]", "y [mm]"}));
    EXPECT_EQ(Titres(*m.cREACu)[4], "RMz");
    EXPECT_EQ(rec.beeps, 0);
}

// ---------------------------------------------------------------------------------
// Computation model
// ---------------------------------------------------------------------------------

TEST_F(Poutre2DTest, SelfWeightSplitsTheBeamIntoTenLoadedSubElements)
{
    m.Pesanteur = 1;
    ASSERT_TRUE(m.DimMatCalcul());
    ASSERT_EQ(m.NNT, 11);
    ASSERT_EQ(m.NELT, 10);
    // Column 3 of the user node table holds the computation node made for it: the far end comes
    // after the nine interior nodes, hence 11.
    EXPECT_EQ(m.cCORGu->Get(1, 3), 1);
    EXPECT_EQ(m.cCORGu->Get(2, 3), 11);
    // Column 8 holds the beam's first computation element, made negative when the beam is split.
    EXPECT_EQ(m.cCONECu->Get(1, 8), -1);
    // Interior nodes at 1/18, 3/18, ..., 17/18 of the beam.
    for (int k = 1; k <= 9; ++k) {
        // These are the centres of nine equal slices, from 55.56 to 944.44. The two end
        // sub-elements are therefore 1/18 of the beam long and the eight between them 1/9.
        EXPECT_NEAR(m.cCORG->Get(k + 1, 1), 1000.0 * (2 * k - 1) / 18, 1e-9) << k;
        EXPECT_EQ(m.cCORG->Get(k + 1, 2), 0);
    }
    for (int e = 1; e <= 10; ++e) EXPECT_EQ(Element(e), (std::array<int64_t, 3>{e, e + 1, 1})) << e;
    // Weight 7.8 x 1000 x 400 mm3 x 9810 N/m3 / 1e9 = 30.6072 N, a ninth on each interior node.
    ASSERT_EQ(m.NFEXT, 10);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(m.cFEXT->Get(k, 1), k + 1);
        EXPECT_EQ(m.cFEXT->Get(k, 2), 0);
        EXPECT_NEAR(m.cFEXT->Get(k, 3), -3.4008, 1e-12);
        EXPECT_EQ(m.cFEXT->Get(k, 4), 0);
    }
    // The user's point load on node 2 follows its node to number 11 and comes after the interior
    // rows.
    EXPECT_EQ(m.cFEXT->Get(10, 1), 11);
    EXPECT_EQ(m.cFEXT->Get(10, 3), -100);
    // 11 nodes with 3 dofs each give 33; the clamp removes 3 and leaves 30 equations.
    EXPECT_EQ(m.cIVK->NbLignes, 33);
    EXPECT_EQ(m.cUNO->NbLignes, 30);
    EXPECT_EQ(m.cVKR->NbColonnes, 30);
    EXPECT_EQ(m.section, 400);
    EXPECT_EQ(m.Densite, 7.8);
}

TEST_F(Poutre2DTest, DistributedLoadsSplitOnlyTheirBeamsAndSumToTheWholeLoad)
{
    // Two beams on node 2, the second loaded (qy = -1 over 1000, qx = 0.5) and
    // pointing back along x; a second load row on node 3 and two support rows on node 1.
    Portique2D p;
    p.noeuds = {{0, 0}, {1000, 0}, {1000, 1000}};
    p.barres = {{1, 2, 200000, 400, 13333, 10, 7.8}, {3, 2, 200000, 400, 13333, 10, 7.8}};
    p.charges = {{3, 1, 2, 3}, {3, 10, 20, 30}};
    p.reparties = {{2, 0.5, -1}};
    p.appuis = {{1, 1, 1, 1}, {1, 0, 0, 0}};
    p.Pose(m);
    m.PrefVerifData = 0;
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_EQ(m.NNT, 3 + 9);
    EXPECT_EQ(m.NELT, 1 + 10);
    // Beam 1 carries no distributed load and stays whole, so its link is positive; beam 2 starts
    // at element 2 and is split, so its link is -2.
    EXPECT_EQ(m.cCONECu->Get(1, 8), 1);
    EXPECT_EQ(m.cCONECu->Get(2, 8), -2);
    // Node 3 is made for beam 2 first, then its interior nodes, then node 2 is reused.
    EXPECT_EQ(m.cCORGu->Get(3, 3), 3);
    EXPECT_EQ(Element(2), (std::array<int64_t, 3>{3, 4, 2}));
    EXPECT_EQ(Element(11), (std::array<int64_t, 3>{12, 2, 2}));
    double sx = 0, sy = 0;
    for (int k = 1; k <= 9; ++k) {
        EXPECT_NEAR(m.cFEXT->Get(k, 3), -1000.0 / 9, 1e-9);
        sx += m.cFEXT->Get(k, 2);
        sy += m.cFEXT->Get(k, 3);
        // Beam 2 starts at y = 1000 and runs down to node 2, so y falls from 944.44 to 55.56. Its
        // interior nodes are 4 to 12, hence k + 3.
        EXPECT_NEAR(m.cCORG->Get(k + 3, 2), 1000 - 1000.0 * (2 * k - 1) / 18, 1e-9);
    }
    EXPECT_NEAR(sx, 500, 1e-9);
    EXPECT_NEAR(sy, -1000, 1e-9);
    // The two point loads on node 3 add up in one row after the interior rows.
    ASSERT_EQ(m.NFEXT, 10);
    EXPECT_EQ(m.cFEXT->Get(10, 1), 3);
    // 1 + 10 = 11, and 3 + 30 = 33 for the moment.
    EXPECT_EQ(m.cFEXT->Get(10, 2), 11);
    EXPECT_EQ(m.cFEXT->Get(10, 4), 33);
    // The first support row of node 1 is the one kept.
    ASSERT_EQ(m.NREAC, 1);
    EXPECT_EQ(m.cREAC->Get(1, 2), 1);
}

TEST_F(Poutre2DTest, ZeroDistributedLoadStillSplitsAndFlagsAreTruncated)
{
    // The split depends on the row being there, not on its value: nine load rows are made, all
    // zero.
    Remplit(*m.cFREPu, {{1, 0, 0}});
    m.NFREPu = 1;
    // Support flags lose their fraction rather than being rounded: 1.9 blocks the dof as 1, while
    // 0.7 becomes 0 and leaves the rotation free.
    Remplit(*m.cREACu, {{1, 1.9, 1, 0.7}});
    m.PrefVerifData = 0;
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_EQ(m.NELT, 10);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(m.cFEXT->Get(k, 3), 0);
    EXPECT_EQ(m.cREAC->Get(1, 2), 1);
    EXPECT_EQ(m.cREAC->Get(1, 4), 0);
    // Two blocked dofs: 33 - 2 equations.
    EXPECT_EQ(m.cUNO->NbLignes, 31);
}

TEST_F(Poutre2DTest, TablesWithoutTheirWorkColumnsGetThemBack)
{
    // Node and element tables as a damaged document could bring them.
    m.cCORGu->SupColonne(3);
    m.cCONECu->SupColonne(8);
    m.CalculSysteme();
    ASSERT_TRUE(m.bCalcul);
    EXPECT_EQ(m.cCORGu->NbColonnes, 3);
    EXPECT_EQ(m.cCONECu->NbColonnes, 8);
    EXPECT_EQ(m.cCORGu->largCol[3], 0);
    EXPECT_EQ(m.NNT, 2);
    // Tip deflection of a cantilever, PL³/3EI, with 1e9 standing for L³: about -12.5.
    EXPECT_NEAR(m.FindDeplacementU(2, 2), -100.0 * 1e9 / (3 * 200000.0 * 13333), 1e-9);
}

TEST_F(Poutre2DTest, DistributedLoadAndSelfWeightTogether)
{
    Remplit(*m.cFREPu, {{1, 0.3, -0.2}});
    m.NFREPu = 1;
    m.Pesanteur = 1;
    ASSERT_TRUE(m.DimMatCalcul());
    for (int k = 1; k <= 9; ++k) {
        // Both loads share the same nine rows: 0.3 x 1000 / 9 = 33.33 along x, and -22.22 - 3.4008
        // = -25.62 along y.
        EXPECT_NEAR(m.cFEXT->Get(k, 2), 300.0 / 9, 1e-12);
        EXPECT_NEAR(m.cFEXT->Get(k, 3), -200.0 / 9 - 3.4008, 1e-12);
    }
}

TEST_F(Poutre2DTest, BeamStiffnessInGlobalAxes)
{
    const double E = 200000, A = 400, I = 13333, L = 1000;
    // Axial, shear, shear-to-rotation and far-end rotation terms: 80000, 31.9992, 15999.6 and
    // 5333200. The near-end rotation term 4EI/L is written 2 * k4.
    const double k1 = E * A / L, k2 = 12 * E * I / (L * L * L), k3 = 6 * E * I / (L * L), k4 = 2 * E * I / L;
    // Turning the beam upright swaps the axial and shear terms between x and y. The
    // shear-to-rotation term moves from (2,3) to (1,3) and changes sign, because the beam's
    // transverse axis then points along -x.
    struct Cas {
        const char* nom;
        double x2, y2;
        // Expected (1,1), (2,2), (1,3), (2,3), (3,3), (3,6)
        double a11, a22, a13, a23, a33, a36;
    } cas[] = {
        {"along x", 1000, 0, k1, k2, 0, k3, 2 * k4, k4},
        {"vertical", 0, 1000, k2, k1, -k3, 0, 2 * k4, k4},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplit(*m.cCORGu, {{0, 0}, {c.x2, c.y2}});
        ASSERT_TRUE(m.DimMatCalcul());
        // With no distributed load or self weight the beam is not split, so computation element 1
        // is the whole beam.
        m.CalculKe(1);
        const matrice& K = *m.cVKE;
        EXPECT_NEAR(K.Get(1, 1), c.a11, 1e-6);
        EXPECT_NEAR(K.Get(2, 2), c.a22, 1e-6);
        EXPECT_NEAR(K.Get(1, 3), c.a13, 1e-6);
        EXPECT_NEAR(K.Get(2, 3), c.a23, 1e-6);
        EXPECT_NEAR(K.Get(3, 3), c.a33, 1e-6);
        EXPECT_NEAR(K.Get(3, 6), c.a36, 1e-6);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) EXPECT_NEAR(K.Get(i, j), K.Get(j, i), 1e-6);
    }
}

TEST_F(Poutre2DTest, ReversedBeamHasTheSameStiffnessWithItsBlocksExchanged)
{
    // A 3-4-5 slope of length 1000 has cosine 0.6 and sine 0.8, so axial and shear terms mix in
    // both directions.
    Remplit(*m.cCORGu, {{0, 0}, {600, 800}});
    ASSERT_TRUE(m.DimMatCalcul());
    m.CalculKe(1);
    // Kept as a copy, since the second CalculKe writes its result into the same cVKE.
    const matrice avant = *m.cVKE;
    m.cCONECu->Put(1, 1, 2);
    m.cCONECu->Put(1, 2, 1);
    ASSERT_TRUE(m.DimMatCalcul());
    m.CalculKe(1);
    // Reversing the beam exchanges the dofs of its two ends: (i + 2) % 6 + 1 sends 1, 2, 3 to 4,
    // 5, 6 and 4, 5, 6 back to 1, 2, 3.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            EXPECT_NEAR(m.cVKE->Get(i, j), avant.Get((i + 2) % 6 + 1, (j + 2) % 6 + 1), 1e-6) << i << "," << j;
}

}  // namespace
