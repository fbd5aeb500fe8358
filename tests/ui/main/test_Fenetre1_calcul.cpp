// The main road of the document window, driven as a user drives it: the table buttons,
// the check, the calculation of the plane-truss example and its three result tables,
// the calculation time, and the self-weight box.
//
// The example: nodes 1 (0, 0), 2 (400, 200), 3 (0, 400); bars 1-2, 2-3, 3-1 with
// E = 200000, A = 12; 1000 down at node 2; node 1 held along X, node 3 along X and Y.
// At node 2 the two sloping bars (length L = sqrt(200000)) share the load: N2 = -N1 =
// 1000 L / 400 = 2.5 L = 1118.0339887, so their stresses are -/+93.1694991; at node 1
// the vertical bar takes -200 N1 / L = 500, stress 41.6666667, and the support 1000
// along X. The vertical bar lengthens by 500 x 400 / (E A) = 0.0833333, which node 1
// follows downwards.
#include "FenetreFixture.h"

#include "common/cArray.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kResultats[] = {"ButDeplts", "ButContraintes", "ButReacts", "ButGraphResult", "ButDetails"};

struct Attendu {
    const char* bouton;
    const char* titre;
    std::vector<std::vector<double>> valeurs;  // row by row
};

const double kL = std::sqrt(200000.0);

// The three result tables of the example, self weight off.
const Attendu kTables[] = {
    {"ButDeplts", "Displts", {{0, -0.0833333}, {-0.0208333, -0.5075142}, {0, 0}}},
    {"ButContraintes", "Stresses", {{-2.5 * kL / 12}, {2.5 * kL / 12}, {500.0 / 12}}},
    {"ButReacts", "Reactions", {{1, 1000, 0}, {3, -1000, 1000}}},
};

void VerifieTable(const cArray& t, const Attendu& a)
{
    SCOPED_TRACE(a.titre);
    ASSERT_EQ(t.NbLignes, int64_t(a.valeurs.size()));
    ASSERT_EQ(t.NbColonnes, int64_t(a.valeurs[0].size()));
    EXPECT_EQ(t.TitreCol[0], a.titre);
    EXPECT_FALSE(t.bEditable);
    for (int64_t i = 1; i <= t.NbLignes; ++i)
        for (int64_t j = 1; j <= t.NbColonnes; ++j)
            EXPECT_NEAR(t.Get(i, j), a.valeurs[i - 1][j - 1], 1e-6) << "row " << i << " column " << j;
}

}  // namespace

using Fenetre1Calcul = FenetreFixture;

TEST_F(Fenetre1Calcul, TableButtonsShowTheirTablesAndChangeNothing)
{
    const struct {
        const char* bouton;
        std::shared_ptr<cArray> ElemFin::*table;
    } cas[] = {
        {"ButEditElts", &ElemFin::cCONECu},
        {"ButEditFponct", &ElemFin::cFEXTu},
        {"ButEditReac", &ElemFin::cREACu},
        {"ButEditNoeuds", &ElemFin::cCORGu},
    };
    for (const auto& c : cas) {
        Clique(c.bouton);
        EXPECT_EQ(TableAffichee(), Modele().*c.table) << c.bouton;
    }
    // Hidden for a truss, but the handlers show their tables all the same.
    w->ButEditPerimetre_Pressed(w->ButEditPerimetre());
    EXPECT_EQ(TableAffichee(), Modele().cCORP);
    w->ButEditFrepart_Pressed(w->ButEditFrepart());
    EXPECT_EQ(TableAffichee(), Modele().cFREPu);
    EXPECT_FALSE(Modele().bModif);
    for (const char* b : kResultats) EXPECT_FALSE(Actif(b)) << b;
}

TEST_F(Fenetre1Calcul, CheckReportsTheFirstFailingCheckOnlyAndChangesNothing)
{
    Clique("ButVerif");
    EXPECT_TRUE(ihm.Alerts().empty());

    // Bar 1 names node 9, and a load names node 7: only the bar is reported.
    Modele().cCONECu->Put(1, 1, 9);
    Modele().cFEXTu->Put(1, 1, 7);
    Clique("ButEditElts");
    Clique("ButVerif");
    EXPECT_EQ(ihm.messages.size(), 1u);
    EXPECT_EQ(TableAffichee(), Modele().cCONECu);
    EXPECT_FALSE(Modele().bModif);
    EXPECT_FALSE(Modele().bCalcul);
}

TEST_F(Fenetre1Calcul, CalculatingTheExampleShowsItsDisplacementsAndTime)
{
    // 3725 s between the two readings of the clock: 1 h 2 m 5 s.
    ihm.ticksStep = 3725 * 60;
    Clique("ButCalcul");
    ASSERT_TRUE(Modele().bCalcul);
    EXPECT_EQ(w->tfDureeCalcul()->text(), "1 h 2 m 5 s");
    for (const char* b : kResultats) EXPECT_TRUE(Actif(b)) << b;
    ASSERT_NE(TableAffichee(), nullptr);
    VerifieTable(*TableAffichee(), kTables[0]);
    EXPECT_TRUE(Modele().bModif);
    EXPECT_EQ(Modele().Pesanteur, 0);
    EXPECT_FALSE(ihm.waitCursor);
    EXPECT_TRUE(ihm.messages.empty());
}

TEST_F(Fenetre1Calcul, EachResultButtonRebuildsItsTableFromTheSolution)
{
    Clique("ButCalcul");
    ASSERT_TRUE(Modele().bCalcul);
    Modele().bModif = false;
    for (int tour = 0; tour < 2; ++tour)
        for (const Attendu& a : kTables) {
            Clique(a.bouton);
            ASSERT_NE(TableAffichee(), nullptr);
            VerifieTable(*TableAffichee(), a);
        }
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    EXPECT_FALSE(ihm.waitCursor);
}

TEST_F(Fenetre1Calcul, ResultCommandsShowNothingWithoutValidResults)
{
    // Reached directly: the buttons themselves are disabled.
    w->ButDeplts_Pressed(w->ButDeplts());
    w->ButContraintes_Pressed(w->ButContraintes());
    w->ButReacts_Pressed(w->ButReacts());
    EXPECT_EQ(TableAffichee(), Modele().cCORGu);
    EXPECT_FALSE(ihm.waitCursor);
}

TEST_F(Fenetre1Calcul, SelfWeightIsReadFromTheBoxAtEachCalculation)
{
    // With the bars' weight (density 7.8 per the example's units) the supports carry it too.
    QCheckBox* box = Controle<QCheckBox>("CBpoids");
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->isChecked());
    Clique("ButCalcul");
    ASSERT_TRUE(Modele().bCalcul);
    EXPECT_EQ(Modele().Pesanteur, 1);
    Clique("ButReacts");
    VerifieTable(*TableAffichee(), {"ButReacts", "Reactions", {{1, 1000.4106387, 0}, {3, -1000.4106387, 1001.1885638}}});

    QTest::mouseClick(box, Qt::LeftButton);
    Clique("ButCalcul");
    EXPECT_EQ(Modele().Pesanteur, 0);
    Clique("ButReacts");
    VerifieTable(*TableAffichee(), kTables[2]);
}

TEST_F(Fenetre1Calcul, TogglingTheSelfWeightBoxPutsTheResultsOutOfDate)
{
    const struct {
        const char* nom;
        bool clavier;
    } cas[] = {{"mouse", false}, {"keyboard", true}};
    QCheckBox* box = Controle<QCheckBox>("CBpoids");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Clique("ButCalcul");
        Clique("ButContraintes");
        ASSERT_TRUE(Modele().bCalcul);
        Modele().bModif = false;
        const bool avant = box->isChecked();
        if (c.clavier) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            QTest::mouseClick(box, Qt::LeftButton);
        }
        EXPECT_NE(box->isChecked(), avant);
        EXPECT_TRUE(Modele().bModif);
        EXPECT_FALSE(Modele().bCalcul);
        for (const char* b : kResultats) EXPECT_FALSE(Actif(b)) << b;
        // The stresses of the old state are not left in view.
        EXPECT_EQ(TableAffichee(), Modele().cCORGu);
    }
}

TEST_F(Fenetre1Calcul, AFailedCalculationLeavesNoResultInViewAndMarksTheDocument)
{
    const struct {
        const char* nom;
        const char* tableAvant;                 // button pressed before the failing run
        std::shared_ptr<cArray> ElemFin::*vue;  // what the grid shows after it
    } cas[] = {
        {"data table stays", "ButEditElts", &ElemFin::cCONECu},
        {"stale stresses go", "ButContraintes", &ElemFin::cCORGu},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Modele().cCONECu->Put(1, 1, 1);
        Clique("ButCalcul");
        ASSERT_TRUE(Modele().bCalcul);
        Clique(c.tableAvant);
        Modele().bModif = false;
        ihm.Clear();
        ihm.ticksStep = 60;

        Modele().cCONECu->Put(1, 1, 9);  // bar 1 now names a node that does not exist
        Clique("ButCalcul");
        EXPECT_EQ(ihm.messages.size(), 1u);
        EXPECT_FALSE(Modele().bCalcul);
        for (const char* b : kResultats) EXPECT_FALSE(Actif(b)) << b;
        EXPECT_EQ(TableAffichee(), Modele().*c.vue);
        EXPECT_EQ(w->tfDureeCalcul()->text(), "0 h 0 m 1 s");
        EXPECT_TRUE(Modele().bModif);
        EXPECT_FALSE(ihm.waitCursor);
        ihm.ticksStep = 0;
    }
}

TEST_F(Fenetre1Calcul, TheTimeShownAfterARefusedCalculationLeavesOutTheErrorBox)
{
    ihm.ticksStep = 60;       // the calculation itself: 1 s
    ihm.ticksParBoite = 600;  // the user reads the error box for 10 s
    Modele().cCONECu->Put(1, 1, 9);  // bar 1 names a node that does not exist
    Clique("ButCalcul");
    ASSERT_EQ(ihm.messages.size(), 1u);
    EXPECT_FALSE(Modele().bCalcul);
    EXPECT_EQ(w->tfDureeCalcul()->text(), "0 h 0 m 1 s");
    ihm.ticksStep = 0;
    ihm.ticksParBoite = 0;
}

// A system the elimination refuses (checks off): node 2 moved level with node 3 and
// bar 1 turned into a second bar 3-2, so node 2 hangs on two horizontal bars and
// nothing holds it along Y, though the supports hold the structure as a whole. One box, which
// names where the elimination stopped: node 2's Y, whose column is all zeros.
TEST_F(Fenetre1Calcul, ASystemTheEliminationRefusesShowsOneBoxNamingWhereItStopped)
{
    Modele().cCORGu->Put(2, 2, 400);
    Modele().cCONECu->Put(1, 1, 3);
    Modele().PrefVerifData = 0;
    ihm.Clear();
    Clique("ButCalcul");
    EXPECT_FALSE(Modele().bCalcul);
    for (const char* b : kResultats) EXPECT_FALSE(Actif(b)) << b;
    EXPECT_EQ(ihm.messages, (std::vector<std::string>{Module1::erreur70() + "2, " + Modele().cREACu->TitreCol[3]}));
}
