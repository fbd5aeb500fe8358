// The mesh button and the mesh-step field of a meshable model, and the guard that holds
// every other command back while a calculation or a mesh runs. The model is the plane
// stress example, with a stand-in mesher where a mesh has to come out.
#include "FenetreFixture.h"

#include "common/Ihm.h"
#include "models/ContPlane.h"
#include "ui/shell/Menu.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>

#include <cmath>
#include <functional>
#include <limits>

namespace {

class ModeleSonde : public ContPlane {
public:
    // Runs inside the calculation and the mesh, where the engine lets events through.
    std::function<void()> pendant;
    // The stand-in mesh: 5 nodes and 4 elements, in 9 ticks.
    bool maillageSimule = false;
    // A message the stand-in mesh shows before it ends, when not empty.
    std::string messageMaillage;
    int calculs = 0, maillages = 0;

    void iElemFin() override
    {
        ContPlane::iElemFin();
        TailleMaille = 10;
    }
    int64_t CalculSysteme() override
    {
        ++calculs;
        if (pendant) pendant();
        return ContPlane::CalculSysteme();
    }
    int64_t Maillage() override
    {
        ++maillages;
        if (pendant) pendant();
        if (!maillageSimule) return ContPlane::Maillage();
        const int64_t t0 = ihm().Ticks();
        if (!messageMaillage.empty()) Module1::AfficheErreur(messageMaillage);
        cCORGu->iArray(5, 2);
        NNTu = 5;
        cCONECu->iArray(4, 5);
        NELTu = 4;
        bModif = true;
        bCalcul = false;
        return ihm().Ticks() - t0 + 9;
    }
};

}  // namespace

class Fenetre1Maillage : public FenetreFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<ModeleSonde>(); }
    ModeleSonde& Sonde() { return static_cast<ModeleSonde&>(Modele()); }

    // Types into the mesh-step field and leaves it, as the user does.
    void TapePas(const QString& texte)
    {
        QLineEdit* champ = w->FdPasMaille();
        champ->setFocus();
        champ->selectAll();
        champ->clear();
        QTest::keyClicks(champ, texte);
        w->EditCell()->setFocus();
        QCoreApplication::processEvents();
    }

    void Active()
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

TEST_F(Fenetre1Maillage, TheMeshStepIsAFiniteLengthAboveZero)
{
    Active();
    ASSERT_EQ(w->FdPasMaille()->text(), "10");
    const struct {
        const char* tape;
        bool accepte;
        double pas;
    } cas[] = {
        {"12.5", true, 12.5},  {" 2,5 ", true, 2.5}, {"1e-3", true, 0.001}, {"abc", false, 0}, {"", false, 0},
        {"0", false, 0},       {"-5", false, 0},     {"1e999", false, 0},  {"-", false, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        Sonde().TailleMaille = 10;
        ihm.Clear();
        TapePas(QString::fromUtf8(c.tape));
        if (c.accepte) {
            EXPECT_DOUBLE_EQ(Modele().TailleMaille, c.pas);
            EXPECT_EQ(w->FdPasMaille()->text(), QString::fromUtf8(c.tape));  // left as typed
            EXPECT_TRUE(ihm.Alerts().empty());
        } else {
            // The field shows the step kept, and the message says what is accepted.
            EXPECT_EQ(Modele().TailleMaille, 10);
            EXPECT_EQ(w->FdPasMaille()->text(), "10");
            EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur54()}));
        }
        EXPECT_FALSE(Modele().bModif);
    }
}

TEST_F(Fenetre1Maillage, MeshWithARefusedStepTypedSaysWhyAndMeshesNothing)
{
    Active();
    Sonde().maillageSimule = true;
    // Each way of reaching the button with "0" in the field: a mouse click (the focus
    // leaves the field on the press), the keyboard, and a press that leaves the focus
    // in the field (a screen reader's action).
    const struct {
        const char* nom;
        std::function<void(QPushButton*)> presse;
    } cas[] = {
        {"mouse", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
        {"keyboard", [](QPushButton* b) {
             b->setFocus(Qt::TabFocusReason);
             QTest::keyClick(b, Qt::Key_Space);
         }},
        {"action", [](QPushButton* b) { b->click(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Sonde().maillages = 0;
        QLineEdit* champ = w->FdPasMaille();
        champ->setFocus();
        champ->selectAll();
        QTest::keyClicks(champ, "0");
        ihm.Clear();
        c.presse(w->ButMaillage());
        QTest::qWait(20);
        EXPECT_EQ(Sonde().maillages, 0);
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur54()}));
        EXPECT_EQ(champ->text(), "10");
        EXPECT_EQ(Modele().NNTu, 3);
    }
    // A step typed and valid is the one meshed, even with the focus still in the field.
    QLineEdit* champ = w->FdPasMaille();
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, "2.5");
    ihm.Clear();
    w->ButMaillage()->click();
    EXPECT_EQ(Sonde().maillages, 1);
    EXPECT_DOUBLE_EQ(Modele().TailleMaille, 2.5);
    EXPECT_EQ(ihm.Alerts(), std::vector<std::string>{"Beep"});
}

TEST_F(Fenetre1Maillage, AMenuOrAnotherWindowDoesNotLeaveTheField)
{
    Active();
    QLineEdit* champ = w->FdPasMaille();
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, "abc");
    ihm.Clear();
    for (Qt::FocusReason r : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent sort(QEvent::FocusOut, r);
        QCoreApplication::sendEvent(champ, &sort);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(ihm.Alerts().empty());
    EXPECT_EQ(champ->text(), "abc");
    EXPECT_EQ(Modele().TailleMaille, 10);
}

TEST_F(Fenetre1Maillage, TheMeshTimeLeavesOutAMessageWaitingForTheUser)
{
    Sonde().maillageSimule = true;
    Sonde().messageMaillage = Module1::erreur33();
    ihm.ticksParBoite = 600 * 60;  // ten minutes in front of the box
    Clique("ButMaillage");
    ASSERT_EQ(ihm.messages, std::vector<std::string>{Module1::erreur33()});
    EXPECT_EQ(w->tfDureeCalcul()->text(), QString::fromStdString(Module1::FormatDuree(9)));
}

TEST_F(Fenetre1Maillage, AShortPerimeterIsRefusedWithItsCauseAndChangesNoTable)
{
    // The example has no perimeter; three lines are still too few.
    const struct {
        const char* nom;
        std::vector<std::vector<double>> lignes;
    } cas[] = {{"empty", {}}, {"three lines", {{0, 0}, {10, 0}, {0, 0}}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!c.lignes.empty()) {
            Modele().cCORP->iArray(int64_t(c.lignes.size()), 2);
            for (size_t r = 0; r < c.lignes.size(); ++r)
                for (size_t k = 0; k < 2; ++k) Modele().cCORP->Put(int64_t(r + 1), int64_t(k + 1), c.lignes[r][k]);
        }
        Clique("ButEditPerimetre");
        ihm.Clear();
        Clique("ButMaillage");
        // The mesher's message, then the window's one beep at the end.
        EXPECT_EQ(ihm.Alerts(),
                  (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur59(), "Beep"}));
        EXPECT_EQ(Modele().NNTu, 3);
        EXPECT_EQ(w->NbreNoeuds()->text(), "3");
        EXPECT_EQ(TableAffichee(), Modele().cCORP);
        EXPECT_EQ(w->Tableau()->NbRangees(), int64_t(c.lignes.size()));
        EXPECT_FALSE(Modele().bModif);
        EXPECT_EQ(w->tfDureeCalcul()->text(), "0 h 0 m 0 s");  // the code 1 as a duration
    }
}

TEST_F(Fenetre1Maillage, AfterMeshingTheWindowShowsTheNewTables)
{
    Sonde().maillageSimule = true;
    const struct {
        const char* vue;
        std::shared_ptr<cArray> ElemFin::*apres;
        int64_t lignes;
    } cas[] = {
        {"ButEditNoeuds", &ElemFin::cCORGu, 5},
        {"ButEditElts", &ElemFin::cCONECu, 4},
        {"ButEditPerimetre", &ElemFin::cCORP, 0},
        {"ButDeplts", &ElemFin::cCORGu, 5},  // the old results give way to the new nodes
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vue);
        Sonde().iElemFin();  // the example again, as the last mesh left no usable data
        w->MajWin();
        Clique("ButCalcul");
        ASSERT_TRUE(Modele().bCalcul);
        Clique(c.vue);
        ihm.Clear();
        Clique("ButMaillage");
        EXPECT_EQ(w->NbreNoeuds()->text(), "5");
        EXPECT_EQ(w->NbreElts()->text(), "4");
        EXPECT_EQ(w->tfDureeCalcul()->text(), "0 h 0 m 0 s");
        EXPECT_EQ(ihm.beeps, 1);
        EXPECT_FALSE(Actif("ButDeplts"));
        EXPECT_TRUE(Modele().bModif);
        ASSERT_EQ(TableAffichee(), Modele().*c.apres);
        EXPECT_EQ(w->Tableau()->NbRangees(), c.lignes);
    }
}

TEST_F(Fenetre1Maillage, NothingStartsOrClosesWhileACalculationOrAMeshRuns)
{
    Active();
    const struct {
        const char* nom;
        const char* bouton;
    } cas[] = {{"calculation", "ButCalcul"}, {"mesh", "ButMaillage"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Sonde().calculs = 0;
        bool vu = false;
        Sonde().pendant = [&] {
            vu = true;
            EXPECT_TRUE(Fenetre1::Occupe());
            const int64_t lignes = Modele().cCORGu->NbLignes;
            Clique("ButEditElts");
            EXPECT_EQ(TableAffichee(), Modele().cCORGu);
            Clique("ButCalcul");
            EXPECT_EQ(Sonde().calculs, c.bouton == std::string("ButCalcul") ? 1 : 0);
            QCheckBox* box = w->CBpoids();
            const bool coche = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton);
            EXPECT_EQ(box->isChecked(), coche);
            EXPECT_FALSE(MenuBarInstance()->Execute("SaisieAddLine"));
            EXPECT_EQ(Modele().cCORGu->NbLignes, lignes);
            EXPECT_FALSE(w->close());
            EXPECT_TRUE(w->isVisible());
        };
        Clique("ButEditNoeuds");
        Clique(c.bouton);
        Sonde().pendant = nullptr;
        EXPECT_TRUE(vu);
        EXPECT_FALSE(Fenetre1::Occupe());
        ASSERT_TRUE(w);
    }
    // Free again once the work is done.
    Clique("ButEditElts");
    EXPECT_EQ(TableAffichee(), Modele().cCONECu);
}
