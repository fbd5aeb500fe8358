// Solid of revolution: example model and its element matrices worked out by hand,
// self weight, solution, tables in every unit pair, and the data checks and safety
// refusals the model needs.
#include "models/SolideRevolution.h"

#include "IhmRecorder.h"
#include "TrianglesTest.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// Each test starts from a freshly built example: one triangle, nodes 1 and 3 held, 10 along z on
// node 2. The constants below rework its matrices outside the model, so the tests compare two
// separate calculations.
class SolideTest : public ReglagesTest {
protected:
    void SetUp() override
    {
        // The base settings go in before iElemFin, so the example is built under them.
        ReglagesTest::SetUp();
        m.iElemFin();
    }
    // Declared before m, so it is constructed first and destroyed last: the recorder is in place
    // for the model's whole life.
    IhmRecorder rec;
    SolideRevolution m;
};

// E = 210000, ν = 0.3.
const double kNormal = 210000 * 0.7 / (1.3 * 0.4);
// Here 1.3 is 1 + ν and 0.4 is 1 − 2ν, so both normal terms divide by 0.52 and grow without bound
// as ν nears 0.5.
const double kCroise = 210000 * 0.3 / (1.3 * 0.4);
const double kCisaille = 210000 / 2.6;
// The example triangle (50, 0), (100, 50), (50, 100): Δ = 5000, rm = 200/3, with
// b = (−50, 100, −50), c = (−50, 0, 50) and the hoop row 1/(3·rm).
const double kB[4][6] = {{-0.01, 0, 0.02, 0, -0.01, 0},
                         {0, -0.01, 0, 0, 0, 0.01},
                         {0.005, 0, 0.005, 0, 0.005, 0},
                         {-0.01, -0.01, 0, 0.02, 0.01, -0.01}};
// Rows and columns follow those of kB: radial, axial, hoop, shear. Swapping two strains in one
// table means swapping them in the other.
const double kD[4][4] = {{kNormal, kCroise, kCroise, 0},
                         {kCroise, kNormal, kCroise, 0},
                         {kCroise, kCroise, kNormal, 0},
                         {0, 0, 0, kCisaille}};
// Mean circumference times the area Δ/2: 2π·66.667·2500 ≈ 1047197.55 mm³, the volume of the ring.
// It multiplies BᵀDB to give the element stiffness.
const double kFacteur = 6.2831853 * (200.0 / 3) * 5000 / 2;

// Term (a, b) of BᵀDB, counted from 0, without the ring volume. For example, column 3 of kB holds
// only the shear 0.02, so BtDB(3, 3) = 80769.23·0.0004 ≈ 32.308, and times kFacteur that is the
// 3.3833e7 expected at (4, 4).
double BtDB(int a, int b)
{
    double s = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) s += kB[i][a] * kD[i][j] * kB[j][b];
    return s;
}

TEST_F(SolideTest, ExampleModelAndItsKindRow)
{
    EXPECT_EQ(m.TypePb, 52);
    EXPECT_EQ(m.TitrePb, "Solid of revolution");
    EXPECT_EQ(m.NNTu, 3);
    EXPECT_EQ(m.cCORGu->Get(2, 1), 100);
    EXPECT_EQ(m.cCORGu->Get(3, 2), 100);
    EXPECT_EQ(m.cCONECu->Get(1, 3), 3);
    EXPECT_EQ(m.cFEXTu->Get(1, 1), 2);
    EXPECT_EQ(m.cFEXTu->Get(1, 3), 10);
    EXPECT_EQ(m.cREACu->Get(2, 1), 3);
    EXPECT_EQ(m.Young, 210000);
    EXPECT_EQ(m.poisson, 0.3);
    // No thickness is set: the expected stiffness takes its scale from the mean radius instead.
    EXPECT_EQ(m.section, 0);
    EXPECT_EQ(m.cCORP->quoi, 6);
    EXPECT_EQ(m.cResult->quoi, 0);
    EXPECT_EQ(m.cResult->NbLignes, 3);
    EXPECT_FALSE(m.cResult->bEditable);
    // De returns a pointer, tested before Construit is called on it.
    const GenreModele* g = TableGenres::De(52);
    ASSERT_TRUE(g && g->Construit());
}

TEST_F(SolideTest, ElementMatricesOfTheExample)
{
    ASSERT_TRUE(m.DimMatCalcul());
    // Three nodes with two directions each.
    EXPECT_EQ(m.cIVK->NbLignes, 6);
    EXPECT_EQ(m.cUNO->NbLignes, 2);
    // The sizes follow the supports: nodes 1 and 3 block four directions and node 2 keeps two
    // free.
    EXPECT_EQ(m.cVKR->NbLignes, 4);
    EXPECT_EQ(m.cVKR->NbColonnes, 2);
    EXPECT_EQ(m.cUNO->NbLignes, 2);
    EXPECT_EQ(m.cBT->NbColonnes, 4);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.cD->Get(i + 1, j + 1), kD[i][j], 1e-9);
    // The constants are themselves held to figures worked out by hand, so a slip in their formulas
    // cannot pass unseen by agreeing with the model.
    EXPECT_NEAR(kNormal, 2.826923077e5, 1e-4);
    EXPECT_NEAR(kCroise, 1.211538462e5, 1e-4);
    EXPECT_NEAR(kCisaille, 8.076923077e4, 1e-4);

    m.ConstIVK();
    m.CalculKe(1);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 6; ++j) {
            EXPECT_NEAR(m.cB->Get(i + 1, j + 1), kB[i][j], 1e-15) << i << "," << j;
            // Compared exactly, not within a tolerance: the transpose must hold the very same
            // values as B.
            EXPECT_EQ(m.cBT->Get(j + 1, i + 1), m.cB->Get(i + 1, j + 1));
        }
    EXPECT_NEAR(kFacteur, 1.04719755e6, 1);
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) EXPECT_NEAR(m.cVKE->Get(a + 1, b + 1), kFacteur * BtDB(a, b), 1e-6) << a << "," << b;
    // Traced for (1, 1): 1.25e-4·282692.3 − 1e-4·121153.8 + 1e-4·80769.2 ≈ 31.298, and times the
    // ring volume 3.2775e7.
    EXPECT_NEAR(m.cVKE->Get(1, 1), 3.277526947e7, 1);
    EXPECT_NEAR(m.cVKE->Get(3, 3), 1.511891463e8, 1);
    EXPECT_NEAR(m.cVKE->Get(4, 4), 3.383253623e7, 1);
    EXPECT_NEAR(m.cVKE->Get(1, 3), -4.546247056e7, 1);
    // Column 3 of B has no shear and column 4 has nothing else, and D does not couple the two. The
    // solution test relies on this zero.
    EXPECT_NEAR(m.cVKE->Get(3, 4), 0.0, 1e-6);

    matrice He;
    // The caller gives He its size, four strains by six displacements, before ConstHe fills it.
    He.imatrice(4, 6);
    m.ConstHe(He, 1);
    // He is D·B without the ring volume: the first term is −0.01·282692.3 + 0.005·121153.8 ≈
    // −2221.15.
    const double r1[6] = {-2221.1538, -1211.5385, 6259.6154, 0, -2221.1538, 1211.5385};
    const double r4[6] = {-807.6923, -807.6923, 0, 1615.3846, 807.6923, -807.6923};
    for (int j = 0; j < 6; ++j) {
        EXPECT_NEAR(He.Get(1, j + 1), r1[j], 1e-4);
        EXPECT_NEAR(He.Get(4, j + 1), r4[j], 1e-4);
        EXPECT_NEAR(He.Get(1, j + 1), kD[0][0] * kB[0][j] + kD[0][1] * kB[1][j] + kD[0][2] * kB[2][j], 1e-9);
    }
}

TEST_F(SolideTest, SelfWeightAThirdOfEachRingOnEachNode)
{
    m.Pesanteur = 1;
    m.ConstDonnees();
    // Area 2500 mm² times 7.8 t/m³ times the mean circumference gives the mass of the ring once
    // 1e9 has turned mm³ into m³; 9810 turns tonnes into newtons. The whole ring weighs about
    // 80.13 N, a third of it per node.
    const double w = 2500 * 7.8 * 2 * 3.141592654 * (200.0 / 3) * 9810 / 1e9 / 3;
    EXPECT_NEAR(w, 26.7098207, 1e-7);
    // Node 2 already has a load, so its share is added to that row (10 − 26.71 ≈ −16.71); nodes 1
    // and 3 get new rows after it.
    ASSERT_EQ(m.NFEXT, 3);
    EXPECT_EQ(m.cFEXT->Get(1, 1), 2);
    EXPECT_NEAR(m.cFEXT->Get(1, 3), 10 - w, 1e-9);
    EXPECT_EQ(m.cFEXT->Get(2, 1), 1);
    EXPECT_NEAR(m.cFEXT->Get(2, 3), -w, 1e-9);
    EXPECT_EQ(m.cFEXT->Get(3, 1), 3);
    // The weight goes only into the working table cFEXT. The user's table keeps its single row, so
    // the weight is never saved or counted as an entered load.
    EXPECT_EQ(m.cFEXTu->NbLignes, 1);
    m.Pesanteur = 0;
    // Building the data again starts from the user's table: the rows added for the weight are
    // gone.
    m.ConstDonnees();
    EXPECT_EQ(m.NFEXT, 1);
}

TEST_F(SolideTest, ExampleSolutionStressesAndReactions)
{
    ASSERT_EQ(m.CalculSysteme(), 1);
    ASSERT_TRUE(m.bCalcul);
    // Node 2 only moves axially: K44 = factor·D44·0.02², K34 = 0.
    const double w2 = 10 / (kFacteur * kCisaille * 0.02 * 0.02);
    m.Deplacements();
    EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Displts", "dr [mm]", "dz [mm]"}));
    EXPECT_NEAR(m.cResult->Get(2, 1), 0.0, 1e-18);
    EXPECT_NEAR(m.cResult->Get(2, 2), w2, 1e-18);
    // Only the shear: τ = D44·0.02·w2, Von Mises √3·τ.
    const double tau = kCisaille * 0.02 * w2;
    m.Contraintes();
    EXPECT_EQ(m.cResult->quoi, 12);
    // The axial movement of node 2 enters only the shear row of B, so the three normal stresses
    // vanish.
    EXPECT_NEAR(m.cResult->Get(1, 1), 0.0, 1e-12);
    EXPECT_NEAR(m.cResult->Get(1, 2), 0.0, 1e-12);
    EXPECT_NEAR(m.cResult->Get(1, 3), 0.0, 1e-12);
    EXPECT_NEAR(m.cResult->Get(1, 4), tau, 1e-12);
    EXPECT_NEAR(m.cResult->Get(1, 5), std::sqrt(3.0) * tau, 1e-12);
    // With a single element, the maximum is that element's von Mises stress.
    EXPECT_NEAR(m.ContrainteMax(), std::sqrt(3.0) * tau, 1e-12);
    std::array<double, 21> v;
    // The value −3 marks the slots: those still holding it after the call were not written by
    // ContElem.
    v.fill(-3);
    m.ContElem(1, v);
    for (size_t i : {0, 5, 6, 8}) EXPECT_EQ(v[i], -3);
    m.Reactions();
    EXPECT_EQ(m.cResult->quoi, 13);
    // Column 3 is Rz. The two supports together must oppose the axial load of 10, however they
    // share it.
    EXPECT_NEAR(m.cResult->Get(1, 3) + m.cResult->Get(2, 3), -10, 1e-9);
}

TEST_F(SolideTest, CalculatedDocumentReopensWithTheSameResults)
{
    m.Pesanteur = 1;
    ASSERT_EQ(m.CalculSysteme(), 1);
    m.Contraintes();
    const double tau = m.cResult->Get(1, 4);
    const std::string chemin = ::testing::TempDir() + "kv_solide.dat";
    ASSERT_TRUE(m.Enregistre(chemin));
    EXPECT_EQ(ElemFin::LitTypePb(chemin), 52);
    // The current unit is changed before the second model is built, so the "r [mm]" heading found
    // after Ouvre can only come from the saved document.
    Module1::UniteLongueur = "cm";
    SolideRevolution r;
    r.iElemFin();
    ASSERT_TRUE(r.Ouvre(chemin));
    EXPECT_EQ(r.TitrePb, "Solid of revolution");
    EXPECT_EQ(r.cCORGu->TitreCol[1], "r [mm]");
    ASSERT_TRUE(r.bCalcul);
    r.Contraintes();
    // Exact equality: the stress must come back without any rounding from the trip through the
    // file.
    EXPECT_EQ(r.cResult->Get(1, 4), tau);
    std::remove(chemin.c_str());
}

TEST_F(SolideTest, TablesInEveryUnitPairAndDigitCount)
{
    // One calculation serves every unit pair; the loops then change only the units and rebuild the
    // tables.
    ASSERT_EQ(m.CalculSysteme(), 1);
    for (const std::string& F : UnitesForce())
        for (const std::string& L : UnitesLongueur()) {
            m.UniteForce = F;
            m.UniteLongueur = L;
            // InitEntete has to follow the change of units, since it rewrites the headings of the
            // data tables.
            m.InitEntete();
            EXPECT_EQ(Titres(*m.cCORP), (std::vector<std::string>{"Perimeter", "r [" + L + "]", "z [" + L + "]"}));
            EXPECT_EQ(Titres(*m.cCORGu), (std::vector<std::string>{"Nodes", "r [" + L + "]", "z [" + L + "]"}));
            EXPECT_EQ(Titres(*m.cCONECu), (std::vector<std::string>{"Elements", "Node 1", "Node 2", "Node 3"}));
            // The loads are whole-ring totals, and their headings say it.
            EXPECT_EQ(Titres(*m.cFEXTu), (std::vector<std::string>{"Pt Load", "Node", "Fr [" + F + ", whole ring]",
                                                                  "Fz [" + F + ", whole ring]"}));
            // The support columns hold flags, not forces, so they carry no unit; the calculated
            // reactions below do.
            EXPECT_EQ(Titres(*m.cREACu), (std::vector<std::string>{"Reactions", "Node", "Rr", "Rz"}));
            m.Deplacements();
            EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Displts", "dr [" + L + "]", "dz [" + L + "]"}));
            m.Reactions();
            EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Reactions", "Node", "Rr [" + F + "]", "Rz [" + F + "]"}));
            m.Contraintes();
            // The closing bracket is part of S: "Cr [" + S reads "Cr [N/mm2]".
            const std::string S = F + "/" + L + "2]";
            EXPECT_EQ(Titres(*m.cResult), (std::vector<std::string>{"Stresses", "Cr [" + S, "Cz [" + S, "Ct [" + S,
                                                                      "Trz [" + S, "von Mises [" + S}));
        }
    m.UniteForce = "N";
    m.UniteLongueur = "mm";
    // E and D are the digits before and after the point, reel the format of the coordinates,
    // entier that of loads and supports, w the width of a number column and cont the widths of the
    // stress table.
    struct Cas {
        int64_t E, D;
        const char* reel;
        const char* entier;
        int64_t w;
        std::vector<int64_t> cont;
    };
    // The number leading a format is its total length: 8 + 3 + 1 = 12 for reel, never under 5, and
    // E + 4 for entier. The width is 7 per character of reel plus 7, at least 80: 12 gives 91, 19
    // gives 140, while 5 would give 42 and stays at 80. Stress columns have higher floors, 90 and
    // 135 for von Mises, which only the last case exceeds.
    const Cas cas[] = {
        {8, 3, "12-######0.000", "12-##########0", 91, {80, 91, 91, 91, 91, 135}},
        {5, 0, "05-###0", "09-#######0", 80, {80, 90, 90, 90, 90, 135}},
        {3, 0, "05-###0", "07-#####0", 80, {80, 90, 90, 90, 90, 135}},
        {12, 3, "16-##########0.000", "16-##############0", 119, {80, 119, 119, 119, 119, 135}},
        {12, 6, "19-##########0.000000", "16-##############0", 140, {80, 140, 140, 140, 140, 140}},
    };
    for (const Cas& c : cas) {
        Module1::NbDigitEntier = c.E;
        Module1::NbDigitDeci = c.D;
        m.InitEntete();
        EXPECT_EQ(m.cCORGu->FormatCol[1], c.reel) << c.E;
        EXPECT_EQ(m.cCORGu->FormatCol[0], Module1::FormatColonne(c.E, 0));
        EXPECT_EQ(m.cFEXTu->FormatCol[1], c.entier);
        EXPECT_EQ(m.cREACu->FormatCol[2], c.entier);
        EXPECT_EQ(Largeurs(*m.cCORGu), (std::vector<int64_t>{80, c.w, c.w}));
        EXPECT_EQ(Largeurs(*m.cFEXTu), (std::vector<int64_t>{80, 80, c.w, c.w}));
        // The flag columns stay at 40 whatever the digits.
        EXPECT_EQ(Largeurs(*m.cREACu), (std::vector<int64_t>{80, 80, 40, 40}));
        m.Deplacements();
        EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, c.w, c.w}));
        m.Reactions();
        EXPECT_EQ(Largeurs(*m.cResult), (std::vector<int64_t>{80, 80, c.w, c.w}));
        m.Contraintes();
        EXPECT_EQ(Largeurs(*m.cResult), c.cont) << c.E << "," << c.D;
    }
}

TEST_F(SolideTest, SupportCheck)
{
    // A support row is node, radial flag, axial flag; a load row is node, Fr, Fz. An empty message
    // list means the supports are accepted.
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> appuis;
        std::vector<std::vector<double>> charges;
        std::vector<std::string> messages;
    };
    const std::string e23 = "Shortage of blockage of structure following Z";
    // The numbers in the messages are rows, not nodes: nodes 0, 2, 9 report 3, the row of node 9,
    // and node 0 draws no message. Order matters too: 2, 2, 7 reports both the pair and the bad
    // node, whereas 7, 2, 2 reports row 1 alone. Radial loads without support pass here; the test
    // after this one covers their refusal.
    const Cas cas[] = {
        {"example", {{1, 1, 1}, {3, 1, 1}}, {{2, 0, 10}}, {}},
        {"radial loads, no support", {}, {{2, 5, 0}}, {}},
        {"radial supports under an axial load", {{1, 1, 0}, {3, 1, 0}}, {{2, 0, 10}}, {e23}},
        // Small axial forces and flags the numbering does not take still need a support.
        {"axial forces 0.4 and 0.4", {{1, 1, 0}}, {{2, 0, 0.4}, {3, 0, 0.4}}, {e23}},
        {"axial flags of 1.7", {{1, 1, 1.7}, {3, 1, 1.7}}, {{2, 0, 10}}, {e23}},
        {"nodes 1, 1, 3", {{1, 1, 1}, {1, 1, 1}, {3, 1, 1}}, {{2, 0, 10}},
         {"There are two Reactions fixed on a same node: \n1\n2"}},
        {"nodes 0, 2, 9", {{0, 1, 1}, {2, 1, 1}, {9, 1, 1}}, {{2, 0, 10}},
         {"A reaction has an impossible number of node: 3"}},
        {"nodes 2, 2, 7", {{2, 1, 1}, {2, 1, 1}, {7, 1, 1}}, {{2, 0, 10}},
         {"There are two Reactions fixed on a same node: \n1\n2", "A reaction has an impossible number of node: 3"}},
        {"nodes 7, 2, 2", {{7, 1, 1}, {2, 1, 1}, {2, 1, 1}}, {{2, 0, 10}},
         {"A reaction has an impossible number of node: 1"}},
    };
    for (const Cas& c : cas) {
        // The row count and the table size change together, down to zero rows for the case without
        // supports.
        m.NREACu = static_cast<int64_t>(c.appuis.size());
        m.cREACu->iArray(m.NREACu, 3);
        for (size_t i = 0; i < c.appuis.size(); ++i)
            for (size_t j = 0; j < 3; ++j) m.cREACu->Put(int64_t(i) + 1, int64_t(j) + 1, c.appuis[i][j]);
        m.NFEXTu = static_cast<int64_t>(c.charges.size());
        m.cFEXTu->iArray(m.NFEXTu, 3);
        for (size_t i = 0; i < c.charges.size(); ++i)
            for (size_t j = 0; j < 3; ++j) m.cFEXTu->Put(int64_t(i) + 1, int64_t(j) + 1, c.charges[i][j]);
        rec.Clear();
        EXPECT_EQ(m.Verifreac(), c.messages.empty()) << c.nom;
        EXPECT_EQ(rec.messages, c.messages) << c.nom;
    }
}

TEST_F(SolideTest, AxiallyFreeModelRefusedBeforeTheSolver)
{
    // Radial loads only, radial supports only: nothing holds the solid along z.
    m.NREACu = 2;
    Remplit(*m.cREACu, {{1, 1, 0}, {3, 1, 0}});
    Remplit(*m.cFEXTu, {{2, 5, 0}});
    rec.Clear();
    // With no axial force, the shortage message along Z does not appear; the refusal comes from a
    // later step of the calculation.
    EXPECT_EQ(m.CalculSysteme(), 0);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"The structure is too deformable, or not sufficiently blocked."}));
    // A single triangle has four strains for its six directions: two blocked ones
    // are needed, not necessarily radial ones.
    Remplit(*m.cREACu, {{1, 0, 1}, {3, 0, 0}});
    rec.Clear();
    EXPECT_EQ(m.CalculSysteme(), 0);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"The structure is too deformable, or not sufficiently blocked."}));
    // One axial and one radial direction, on different nodes, make up the two that are needed (6 −
    // 4), so this model is solved.
    Remplit(*m.cREACu, {{1, 0, 1}, {3, 1, 0}});
    rec.Clear();
    EXPECT_EQ(m.CalculSysteme(), 1);
    EXPECT_TRUE(m.bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
}

TEST_F(SolideTest, DataRefusedBeforeTheCalculation)
{
    // Each case replaces the three nodes, the modulus, Poisson's ratio and the data-check
    // preference of the example.
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> noeuds;
        double E, nu;
        int64_t verif;
        std::string message;
    };
    const std::string carac = "One of elem characteristic is incorrect.";
    const std::string elem = "The element is not enumerate properly: 1";
    // Clockwise order gives Δ = −5000 and the aligned nodes give 0. The centroid case has a
    // positive Δ of 150 but a mean radius of (−10 + 5 + 5)/3 = 0, so the radius alone condemns it.
    // Poisson 0.5 and −1 cancel 1 − 2ν and 1 + ν, which divide in D. The cases with checks off
    // show that these refusals do not depend on the preference.
    const Cas cas[] = {
        {"negative radius", {{50, 0}, {100, 50}, {-5, 100}}, 210000, 0.3, 1, "Incorrect numerical value: 3"},
        {"clockwise", {{50, 0}, {50, 100}, {100, 50}}, 210000, 0.3, 1, elem},
        {"clockwise, checks off", {{50, 0}, {50, 100}, {100, 50}}, 210000, 0.3, 0, elem},
        {"zero area", {{50, 0}, {75, 50}, {100, 100}}, 210000, 0.3, 1, elem},
        {"zero area, checks off", {{50, 0}, {75, 50}, {100, 100}}, 210000, 0.3, 0, elem},
        {"centroid on the axis, checks off", {{-10, 0}, {5, 0}, {5, 10}}, 210000, 0.3, 0, elem},
        {"Poisson 0.5", {{50, 0}, {100, 50}, {50, 100}}, 210000, 0.5, 1, carac},
        {"Poisson 0.5, checks off", {{50, 0}, {100, 50}, {50, 100}}, 210000, 0.5, 0, carac},
        {"Poisson -1", {{50, 0}, {100, 50}, {50, 100}}, 210000, -1, 1, carac},
        {"Poisson 0.6", {{50, 0}, {100, 50}, {50, 100}}, 210000, 0.6, 1, carac},
        {"zero modulus", {{50, 0}, {100, 50}, {50, 100}}, 0, 0.3, 1, carac},
    };
    for (const Cas& c : cas) {
        // A new model for each case, so that nothing is carried over from the previous one.
        SolideRevolution s;
        s.iElemFin();
        Remplit(*s.cCORGu, {c.noeuds[0], c.noeuds[1], c.noeuds[2]});
        s.Young = c.E;
        s.poisson = c.nu;
        s.PrefVerifData = c.verif;
        rec.Clear();
        EXPECT_EQ(s.CalculSysteme(), 0) << c.nom;
        EXPECT_FALSE(s.bCalcul);
        // Exactly one message: the first refusal must end the calculation without a second
        // complaint.
        EXPECT_EQ(rec.messages, (std::vector<std::string>{c.message})) << c.nom;
    }
}

}  // namespace
