// Plane stress and plane strain, the two kinds side by side: example model and its
// hand-worked solution, material matrices, self weight, table presentation in every
// unit pair, the triangle and material refusals (checks on and off), documents.
#include "models/ContPlane.h"
#include "models/DefPlane.h"

#include "IhmRecorder.h"
#include "TrianglesTest.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Expected values for one kind of plane problem. Each test of the suite takes a row through
// GetParam, so the same body runs for both kinds and the numbers that differ between them come
// from here.
struct Genre {
    const char* nom;
    int64_t typePb;
    const char* titre;
    // D11 and D12 of E = 200000, ν = 0.2.
    double d11, d12;
    // The von Mises column: plane strain's leaves out σz, and its title says so; the
    // least width holds the title in any unit.
    const char* vonMises;
    int64_t largeurVonMises;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// failure text would show the raw bytes of the struct.
void PrintTo(const Genre& g, std::ostream* os) { *os << g.nom; }

// With ν = 0.2, plane stress gives D11 = 200000/0.96 = 208333.33 and D12 = 41666.67; plane strain
// gives D11 = 160000/0.72 = 222222.22 and D12 = 55555.56. The ratio D12/D11 is thus 0.2 and 0.25,
// which the stress and reaction checks below rely on.
const Genre kGenres[] = {
    {"ContPlane", 31, "Plane Stresses", 200000 / (1 - 0.04), 0.2 * 200000 / (1 - 0.04), "von Mises", 135},
    {"DefPlane", 32, "Plane Deformations", 200000 * 0.8 / (1.2 * 0.6), 0.2 * 200000 / (1.2 * 0.6),
     "von Mises without Cz", 205},
};

// Returns a model already holding the one-triangle example, since iElemFin runs before the return.
// 31 gives plane stress and any other number plane strain, so a third kind would need its own
// branch.
std::unique_ptr<ElasticitePlane> Nouveau(int64_t typePb)
{
    std::unique_ptr<ElasticitePlane> m;
    if (typePb == 31)
        m = std::make_unique<ContPlane>();
    else
        m = std::make_unique<DefPlane>();
    m->iElemFin();
    return m;
}

class PlanTest : public ReglagesTest, public ::testing::WithParamInterface<Genre> {
protected:
    void SetUp() override
    {
        ReglagesTest::SetUp();
        m = Nouveau(GetParam().typePb);
    }
    // Declared before the model, so it is destroyed after it and outlives it.
    IhmRecorder rec;
    std::unique_ptr<ElasticitePlane> m;
};

TEST_P(PlanTest, ExampleModelAndItsKindRow)
{
    const Genre& g = GetParam();
    EXPECT_EQ(m->TypePb, g.typePb);
    EXPECT_EQ(m->TitrePb, g.titre);
    EXPECT_EQ(m->NDIM, 2);
    EXPECT_EQ(m->NNEL, 3);
    EXPECT_EQ(m->NDLN, 2);
    EXPECT_EQ(m->NNTu, 3);
    EXPECT_EQ(m->NELTu, 1);
    EXPECT_EQ(m->cCONECu->Get(1, 2), 3);
    EXPECT_EQ(m->cCORGu->Get(3, 1), 10);
    EXPECT_EQ(m->cCORGu->Get(3, 2), 5);
    EXPECT_EQ(m->cFEXTu->Get(1, 2), 1000);
    EXPECT_EQ(m->Young, 200000);
    EXPECT_EQ(m->poisson, 0.2);
    EXPECT_EQ(m->section, 1.0);
    EXPECT_EQ(m->Densite, 7.8);
    EXPECT_EQ(m->TailleMaille, 5.0);
    EXPECT_EQ(m->Pesanteur, 0);
    EXPECT_EQ(m->cCORP->quoi, 6);
    EXPECT_FALSE(m->cResult->bEditable);

    // The row found by number must build the right class: the object it creates is initialised
    // like any other model and its title compared, and the titles of the two kinds differ.
    const GenreModele* row = TableGenres::De(g.typePb);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Construit());
    auto cree = row->cree();
    cree->iElemFin();
    EXPECT_EQ(cree->TitrePb, g.titre);
}

// ConstD is called here outside CalculSysteme, so the test sizes the 3 x 3 matrix itself first.
TEST_P(PlanTest, MaterialMatrix)
{
    const Genre& g = GetParam();
    m->cD->imatrice(3, 3);
    m->ConstD();
    EXPECT_NEAR(m->cD->Get(1, 1), g.d11, 1e-9);
    EXPECT_NEAR(m->cD->Get(2, 2), g.d11, 1e-9);
    EXPECT_NEAR(m->cD->Get(1, 2), g.d12, 1e-9);
    EXPECT_NEAR(m->cD->Get(2, 1), g.d12, 1e-9);
    // The shear term E/(2(1 + ν)) = 83333.33 is the same for both kinds, so it is not in the
    // parameter row.
    EXPECT_NEAR(m->cD->Get(3, 3), 200000 / 2.4, 1e-9);
    EXPECT_EQ(m->cD->Get(1, 3), 0.0);
    EXPECT_EQ(m->cD->Get(3, 2), 0.0);
}

TEST_P(PlanTest, ExampleStrainMatrixAndStiffness)
{
    // Local nodes 1, 3, 2 at (0, 0), (10, 5), (0, 10): det = 100.
    m->cB->imatrice(3, 6);
    m->cBT->imatrice(6, 3);
    m->ConstB(0, 0, 10, 5, 0, 10);
    // Rows are εx, εy and γxy; columns alternate x and y for each node in the order of the
    // arguments. The x factors are differences of y: 5 − 10 = −5, 10 − 0 = 10, 0 − 5 = −5. The y
    // factors are differences of x: 0 − 10 = −10, 0 − 0 = 0, 10 − 0 = 10. The third row holds both
    // sets swapped.
    const double attendu[3][6] = {{-5, 0, 10, 0, -5, 0}, {0, -10, 0, 0, 0, 10}, {-10, -5, 0, 10, 10, -5}};
    for (int64_t i = 1; i <= 3; ++i)
        for (int64_t j = 1; j <= 6; ++j) {
            EXPECT_NEAR(m->cB->Get(i, j), attendu[i - 1][j - 1] / 100, 1e-15);
            // Compared exactly, because the transpose must carry the same numbers, not a second
            // computation that rounds differently.
            EXPECT_EQ(m->cBT->Get(j, i), m->cB->Get(i, j));
        }
    // Rigid translation: every row's x columns and y columns sum to zero.
    for (int64_t i = 1; i <= 3; ++i) {
        EXPECT_NEAR(m->cB->Get(i, 1) + m->cB->Get(i, 3) + m->cB->Get(i, 5), 0.0, 1e-15);
        EXPECT_NEAR(m->cB->Get(i, 2) + m->cB->Get(i, 4) + m->cB->Get(i, 6), 0.0, 1e-15);
    }
}

TEST_P(PlanTest, ExampleSolutionStressesAndReactions)
{
    const Genre& g = GetParam();
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul);
    // Three nodes of two dofs make six equations; the two supported nodes take four of them and
    // two stay free, which the three row counts match.
    EXPECT_EQ(m->cUNO->NbLignes, 2);
    EXPECT_EQ(m->cVKR->NbLignes, 4);
    EXPECT_EQ(m->cIVK->NbLignes, 6);

    // Node 3 carries only ε_x = u3·b/det with b = 10, det = 100: K = t·A·D11·0.01.
    const double u3 = 1000 / (1.0 * 50 * g.d11 * 0.01);
    // Plane stress: 1000/(50 · 208333.33 · 0.01) = 0.0096. Plane strain, being stiffer: 1000/(50 ·
    // 222222.22 · 0.01) = 0.009.
    EXPECT_NEAR(u3, g.typePb == 31 ? 0.0096 : 0.009, 1e-15);
    // Displacements, stresses and reactions all fill the one table cResult, and quoi (11, 12 or
    // 13) tells which it holds. Each set must be read before the next of these calls replaces it.
    m->Deplacements();
    EXPECT_EQ(m->cResult->quoi, 11);
    EXPECT_NEAR(m->cResult->Get(3, 1), u3, 1e-15);
    EXPECT_NEAR(m->cResult->Get(3, 2), 0.0, 1e-15);
    EXPECT_EQ(m->cResult->Get(1, 1), 0.0);

    // σx = D11 · u3 · 10/100, and D11 · u3 is 2000 whatever the material, hence 200 for both
    // kinds. σy follows by the ratio D12/D11: 40 or 50.
    const double sx = 200, sy = 200 * g.d12 / g.d11;
    EXPECT_NEAR(sy, g.typePb == 31 ? 40 : 50, 1e-9);
    // Plane stress: √(40000 − 8000 + 1600) = 183.303. Plane strain: √(40000 − 10000 + 2500) =
    // 180.278, from the in-plane stresses alone.
    const double vm = std::sqrt(sx * sx - sx * sy + sy * sy);
    EXPECT_NEAR(vm, g.typePb == 31 ? 183.303 : 180.278, 5e-4);
    m->Contraintes();
    EXPECT_EQ(m->cResult->quoi, 12);
    ASSERT_EQ(m->cResult->NbLignes, 1);
    EXPECT_NEAR(m->cResult->Get(1, 1), sx, 1e-9);
    EXPECT_NEAR(m->cResult->Get(1, 2), sy, 1e-9);
    EXPECT_NEAR(m->cResult->Get(1, 3), 0.0, 1e-9);
    EXPECT_NEAR(m->cResult->Get(1, 4), vm, 1e-9);
    EXPECT_NEAR(m->ContrainteMax(), vm, 1e-9);

    // Node 1 takes the x row (−5)(10)/100²·t·A·D11·u3 = −500 and ν'·(−1000) along y.
    m->Reactions();
    EXPECT_EQ(m->cResult->quoi, 13);
    // The first column is the node number, so the components start at the second. Along x the two
    // nodes give −500 each against the load of 1000; along y they cancel, ∓200 in plane stress and
    // ∓250 in plane strain.
    EXPECT_EQ(m->cResult->Get(1, 1), 1);
    EXPECT_NEAR(m->cResult->Get(1, 2), -500, 1e-9);
    EXPECT_NEAR(m->cResult->Get(1, 3), -1000 * g.d12 / g.d11, 1e-9);
    EXPECT_NEAR(m->cResult->Get(2, 2), -500, 1e-9);
    EXPECT_NEAR(m->cResult->Get(2, 3), 1000 * g.d12 / g.d11, 1e-9);
}

TEST_P(PlanTest, StressArrayKeepsTheEntriesItDoesNotWrite)
{
    ASSERT_EQ(m->CalculSysteme(), 1);
    std::array<double, 21> v;
    // −7 marks the entries: one that still holds it after the call was left untouched.
    v.fill(-7.0);
    m->ContElem(1, v);
    for (size_t i : {2, 4, 5, 6, 8, 20}) EXPECT_EQ(v[i], -7.0) << i;
    EXPECT_NEAR(v[0], 200, 1e-9);
    // An element the calculation did not have gives no stress.
    v.fill(-7.0);
    // The example has one element, so 2 is out of range: the stress entries are set to zero rather
    // than left stale, and the unused ones still keep their mark.
    m->ContElem(2, v);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[7], 0.0);
    EXPECT_EQ(v[2], -7.0);
}

TEST_P(PlanTest, SelfWeightAThirdOfEachTriangleOnEachNode)
{
    m->Pesanteur = 1;
    m->ConstDonnees();
    // In N and mm: 50 mm² by a thickness of 1, divided by 1e9 to get m³, times 7.8 t/m³ and 9810 N
    // per tonne, is 0.0038259 N, a third of it for each node.
    const double w = 50 * 7.8 * 1 * 9810 / 1e9 / 3;
    EXPECT_NEAR(w, 0.0012753, 1e-10);
    // Node 3 already has a load, so its share of the weight goes into that row; nodes 1 and 2 get
    // rows of their own after it. The user's table cFEXTu stays at one row, so the weight never
    // becomes part of the input data.
    ASSERT_EQ(m->NFEXT, 3);
    EXPECT_EQ(m->cFEXT->Get(1, 1), 3);
    EXPECT_EQ(m->cFEXT->Get(1, 2), 1000);
    EXPECT_NEAR(m->cFEXT->Get(1, 3), -w, 1e-15);
    EXPECT_EQ(m->cFEXT->Get(2, 1), 1);
    EXPECT_NEAR(m->cFEXT->Get(2, 3), -w, 1e-15);
    EXPECT_EQ(m->cFEXT->Get(3, 1), 2);
    EXPECT_EQ(m->NFEXTu, 1);
    EXPECT_EQ(m->cFEXTu->NbLignes, 1);
    // Units: in kg and m a triangle of 50 m² weighs 50·7.8·9810/9.81 kg.
    m->UniteForce = "Kg";
    m->UniteLongueur = "m";
    // Called again on the same model, it starts over from the user's loads: the row holds the new
    // weight of 130000 alone, with nothing left from the previous call.
    m->ConstDonnees();
    EXPECT_NEAR(m->cFEXT->Get(2, 3), -50 * 7.8 * 1000.0 / 3, 1e-9);
    // No element, no weight.
    m->NELTu = 0;
    m->ConstDonnees();
    EXPECT_EQ(m->NFEXT, 1);
}

TEST_P(PlanTest, DataTablesInEveryUnitPair)
{
    for (const std::string& F : UnitesForce())
        for (const std::string& L : UnitesLongueur()) {
            m->UniteForce = F;
            m->UniteLongueur = L;
            m->InitEntete();
            const std::vector<std::string> corg = {"Nodes", "x [" + L + "]", "y [" + L + "]"};
            EXPECT_EQ(Titres(*m->cCORGu), corg);
            const std::vector<std::string> corp = {"Perimeter", "x [" + L + "]", "y [" + L + "]"};
            EXPECT_EQ(Titres(*m->cCORP), corp);
            const std::vector<std::string> conec = {"Elements", "Node 1", "Node 2", "Node 3"};
            EXPECT_EQ(Titres(*m->cCONECu), conec);
            const std::vector<std::string> fext = {"Pt Load", "Node", "Fx [" + F + "]", "Fy [" + F + "]"};
            EXPECT_EQ(Titres(*m->cFEXTu), fext);
            // The support columns carry no unit because they hold blocking flags, not forces;
            // their width of 40 below is narrow for the same reason.
            const std::vector<std::string> reac = {"Reactions", "Node", "Rx", "Ry"};
            EXPECT_EQ(Titres(*m->cREACu), reac);
        }
    m->UniteForce = "N";
    m->UniteLongueur = "mm";
    m->InitEntete();
    // A real column has E + 1 + D characters, 8 + 1 + 3 = 12 here; the node number columns have E
    // + 4, also 12, without decimals.
    EXPECT_EQ(m->cCORGu->FormatCol, (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000"}));
    EXPECT_EQ(m->cCONECu->FormatCol[1], "12-##########0");
    EXPECT_EQ(m->cREACu->FormatCol[3], "12-##########0");
    EXPECT_EQ(Largeurs(*m->cCORGu), (std::vector<int64_t>{80, 91, 91}));
    EXPECT_EQ(Largeurs(*m->cCONECu), (std::vector<int64_t>{80, 80, 80, 80}));
    EXPECT_EQ(Largeurs(*m->cFEXTu), (std::vector<int64_t>{80, 80, 91, 91}));
    EXPECT_EQ(Largeurs(*m->cREACu), (std::vector<int64_t>{80, 80, 40, 40}));
    // E = 5, D = 0: every real column at the floor.
    Module1::NbDigitEntier = 5;
    Module1::NbDigitDeci = 0;
    // The digit counts are program-wide settings that reach the tables only when the headings are
    // built again.
    m->InitEntete();
    EXPECT_EQ(m->cCORGu->FormatCol, (std::vector<std::string>{"05-###0", "05-###0", "05-###0"}));
    EXPECT_EQ(m->cFEXTu->FormatCol[1], "09-#######0");
    EXPECT_EQ(Largeurs(*m->cCORGu), (std::vector<int64_t>{80, 80, 80}));
}

TEST_P(PlanTest, ResultTablesInEveryUnitPairAndDigitCount)
{
    // One calculation serves the whole test: changing units or digits afterwards alters only
    // titles, formats and widths.
    ASSERT_EQ(m->CalculSysteme(), 1);
    for (const std::string& F : UnitesForce())
        for (const std::string& L : UnitesLongueur()) {
            m->UniteForce = F;
            m->UniteLongueur = L;
            m->Deplacements();
            EXPECT_EQ(Titres(*m->cResult), (std::vector<std::string>{"Displts", "dx [" + L + "]", "dy [" + L + "]"}));
            m->Reactions();
            EXPECT_EQ(Titres(*m->cResult), (std::vector<std::string>{"Reactions", "Node", "Rx [" + F + "]", "Ry [" + F + "]"}));
            EXPECT_NEAR(m->cResult->Get(1, 2), -500, 1e-9);  // no conversion
            m->Contraintes();
            // Ends with the closing bracket; the opening one comes with each column's title, as in
            // "Cx [N/mm2]".
            const std::string S = F + "/" + L + "2]";
            EXPECT_EQ(Titres(*m->cResult),
                      (std::vector<std::string>{"Stresses", "Cx [" + S, "Cy [" + S, "Cxy [" + S,
                                                std::string(GetParam().vonMises) + " [" + S}));
        }
    // Column widths expected for E integer digits and D decimals. A real column takes 7 · (E + D +
    // 1) + 7, with a floor of 80, or of 90 and 100 in the stress table: for 8 and 3 that is 7 · 12
    // + 7 = 91, for 5 and 3 it is 70, raised to the floor.
    struct Cas {
        int64_t E, D;
        std::vector<int64_t> depl, reac, cont;
    };
    const Cas cas[] = {
        {5, 3, {80, 80, 80}, {80, 80, 80, 80}, {80, 90, 90, 100, 0}},
        {7, 3, {80, 84, 84}, {80, 80, 84, 84}, {80, 90, 90, 100, 0}},
        {8, 3, {80, 91, 91}, {80, 80, 91, 91}, {80, 91, 91, 100, 0}},
        {10, 3, {80, 105, 105}, {80, 80, 105, 105}, {80, 105, 105, 105, 0}},
        {8, 6, {80, 112, 112}, {80, 80, 112, 112}, {80, 112, 112, 112, 0}},
        {12, 5, {80, 133, 133}, {80, 80, 133, 133}, {80, 133, 133, 133, 133}},
    };
    for (const Cas& c : cas) {
        Module1::NbDigitEntier = c.E;
        Module1::NbDigitDeci = c.D;
        m->Deplacements();
        EXPECT_EQ(Largeurs(*m->cResult), c.depl) << c.E << "," << c.D;
        m->Reactions();
        EXPECT_EQ(Largeurs(*m->cResult), c.reac) << c.E << "," << c.D;
        EXPECT_EQ(m->cResult->FormatCol[1], Module1::FormatColonne(c.E + 4, 0));
        m->Contraintes();
        // The von Mises column: the larger of its floor and the digits' width.
        std::vector<int64_t> cont = c.cont;
        // Even the widest case, 12 and 5 digits, needs only 133, below the title's 135 or 205, so
        // the title decides in every case listed.
        cont[4] = std::max(cont[4], GetParam().largeurVonMises);
        EXPECT_EQ(Largeurs(*m->cResult), cont) << c.E << "," << c.D;
        EXPECT_EQ(m->cResult->FormatCol[4], Module1::FormatColonne(c.E, c.D));
    }
    // The stress table's four columns give way to the displacement table's two.
    m->Deplacements();
    EXPECT_EQ(m->cResult->NbColonnes, 2);
}

TEST_P(PlanTest, DegenerateAndClockwiseTrianglesRefusedWithChecksOnAndOff)
{
    struct Cas {
        const char* nom;
        // Coordinates of nodes 4, 5 and 6, in that order. The element names them 4, 6, 5, so the
        // first case, counterclockwise as listed, is walked clockwise and its determinant is −100.
        double noeuds[3][2];
        // What the node check says first when the checks are on (else the element's).
        const char* verifNoeuds;
    };
    const std::string elem2 = "MsgBox:The element is not enumerate properly: 2";
    // Element 2 (nodes 4, 6, 5) is the faulty one; element 1 is sound.
    const Cas cas[] = {
        {"clockwise", {{0, 0}, {10, 5}, {0, 10}}, nullptr},
        {"collinear", {{0, 0}, {5, 0.5}, {10, 1}}, nullptr},
        {"coincident", {{0, 0}, {10, 5}, {0, 0}}, "MsgBox:Two nodes have same the co-ordinates.: \n4\n6"},
        {"nearly collinear by rounding", {{0.1, 0.1}, {0.3, 0.3}, {0.2, 0.2}}, nullptr},
    };
    for (int64_t verif : {1, 0})
        for (const Cas& c : cas) {
            // A new model for each case, so nothing from the previous refusal can influence this
            // one.
            m = Nouveau(GetParam().typePb);
            m->PrefVerifData = verif;
            m->NNTu = 6;
            Remplit(*m->cCORGu, {{20, 0}, {30, 0}, {20, 10}, {c.noeuds[0][0], c.noeuds[0][1]},
                                 {c.noeuds[1][0], c.noeuds[1][1]}, {c.noeuds[2][0], c.noeuds[2][1]}});
            m->NELTu = 2;
            Remplit(*m->cCONECu, {{1, 2, 3}, {4, 6, 5}});
            m->NREACu = 3;
            Remplit(*m->cREACu, {{1, 1, 1}, {2, 1, 1}, {4, 1, 1}});
            m->NFEXTu = 1;
            Remplit(*m->cFEXTu, {{3, 10, 0}});
            rec.Clear();
            EXPECT_EQ(m->CalculSysteme(), 0) << c.nom;
            EXPECT_FALSE(m->bCalcul);
            // Coincident nodes are caught by the node check when it runs; with the checks off the
            // same data reaches the element test, where the zero area is refused. The other cases
            // give the element message both times.
            const std::string attendu = verif == 1 && c.verifNoeuds ? c.verifNoeuds : elem2;
            // The whole list is compared, so the refusal must stop at the first fault with a
            // single beep and message.
            EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", attendu})) << c.nom << " verif " << verif;
        }
}

TEST_P(PlanTest, ImpossibleNodesAndMaterialsRefused)
{
    // Checks off: an element naming node 4 of three.
    m->PrefVerifData = 0;
    // Node 4 lies beyond the three rows of coordinates, so it must be refused even with the checks
    // off, before anything is read at that index.
    Remplit(*m->cCONECu, {{1, 4, 2}});
    rec.Clear();
    EXPECT_EQ(m->CalculSysteme(), 0);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"A elem is fixed with a impossible node.: 1"}));

    struct Cas {
        const char* nom;
        double E, nu, t;
        int64_t verif;
    };
    // The limit differs by kind: plane stress divides by 1 − ν², zero at ν = 1, and plane strain
    // by 1 − 2ν, zero at ν = 0.5. Both also vanish or divide by zero at ν = −1 through 1 + ν.
    const bool plan = GetParam().typePb == 31;
    const Cas cas[] = {
        {"zero modulus", 0, 0.2, 1, 1},
        {"negative modulus", -5, 0.2, 1, 1},
        {"zero thickness", 200000, 0.2, 0, 1},
        {"Poisson -1", 200000, -1, 1, 1},
        {plan ? "Poisson 1" : "Poisson 0.5", 200000, plan ? 1.0 : 0.5, 1, 1},
        {"Poisson dividing by zero, checks off", 200000, plan ? 1.0 : 0.5, 1, 0},
        {"NaN thickness, checks off", 200000, 0.2, std::nan(""), 0},
    };
    for (const Cas& c : cas) {
        m = Nouveau(GetParam().typePb);
        m->Young = c.E;
        m->poisson = c.nu;
        m->section = c.t;
        m->PrefVerifData = c.verif;
        rec.Clear();
        EXPECT_EQ(m->CalculSysteme(), 0) << c.nom;
        EXPECT_EQ(rec.messages, (std::vector<std::string>{"One of elem characteristic is incorrect."})) << c.nom;
    }
    // Plane stress takes ν up to 1, plane strain only below 0.5.
    m = Nouveau(GetParam().typePb);
    m->poisson = 0.7;
    rec.Clear();
    // At ν = 0.7 plane stress has 1 − 0.49 = 0.51, still positive, while plane strain has 1 − 1.4
    // = −0.4. The result must therefore equal plan: accepted for one kind, refused for the other.
    EXPECT_EQ(m->CalculSysteme() == 1 && m->bCalcul, plan);
}

TEST_P(PlanTest, BlockedCountFollowsTheNumberingRule)
{
    // Only node 1 blocked: 2 + 1 + 2 < 6.
    m->NREACu = 1;
    Remplit(*m->cREACu, {{1, 1, 1}});
    rec.Clear();
    EXPECT_FALSE(m->VerifDDL());
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"The structure is too deformable, or not sufficiently blocked."}));
    // Flags of 1.7 block nothing, so they count for nothing.
    m->NREACu = 2;
    Remplit(*m->cREACu, {{1, 1, 1}, {2, 1.7, 1.7}});
    EXPECT_FALSE(m->VerifDDL());
    // The same two nodes with flags of exactly 1 are enough, so the refusal just above came from
    // the flag values alone.
    Remplit(*m->cREACu, {{1, 1, 1}, {2, 1, 1}});
    EXPECT_TRUE(m->VerifDDL());
}

TEST_P(PlanTest, CalculatedDocumentReopensWithTheSameResults)
{
    m->Pesanteur = 1;
    ASSERT_EQ(m->CalculSysteme(), 1);
    m->Contraintes();
    const double sx = m->cResult->Get(1, 1);
    const std::string chemin = ::testing::TempDir() + "kv_plan_" + std::to_string(GetParam().typePb) + ".dat";
    ASSERT_TRUE(m->Enregistre(chemin));
    // The kind can be read from the file without a model, which lets a caller choose the class
    // before opening.
    EXPECT_EQ(ElemFin::LitTypePb(chemin), GetParam().typePb);
    // Changed after saving, so that the program's unit and the document's differ when it is
    // reopened; otherwise the two unit checks below could not tell them apart.
    Module1::UniteLongueur = "cm";
    auto r = Nouveau(GetParam().typePb);
    ASSERT_TRUE(r->Ouvre(chemin));
    EXPECT_EQ(r->TitrePb, GetParam().titre);
    // The document's units are its model's; the program's stay as they were.
    EXPECT_EQ(r->UniteLongueur, "mm");
    EXPECT_EQ(Module1::UniteLongueur, "cm");
    EXPECT_EQ(r->cCORGu->TitreCol[1], "x [mm]");
    ASSERT_TRUE(r->bCalcul);
    r->Contraintes();
    // Exact equality, with no new calculation on the reopened model: the results must pass through
    // the file without losing a digit.
    EXPECT_EQ(r->cResult->Get(1, 1), sx);
    std::remove(chemin.c_str());
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so nom must keep to these.
INSTANTIATE_TEST_SUITE_P(Genres, PlanTest, ::testing::ValuesIn(kGenres),
                         [](const ::testing::TestParamInfo<Genre>& i) { return std::string(i.param.nom); });

}  // namespace
