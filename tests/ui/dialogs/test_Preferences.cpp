/*
 * Opens the settings window on a FenetreTemoin, edits it with simulated input and checks what OK,
 * Cancel and the close box leave behind. Settings live in two places: the model of the document
 * holds the display switches, the amplification and its own units, while the Module1 statics hold
 * the digit counts and the default units. Init copies both into the controls, and OK checks the
 * fields, writes them back, rebuilds the table headers and has the window refresh. The window
 * survives its hiding, so each opening must call Init again.
 */
#include "ui/dialogs/Preferences.h"

#include "FenetreTemoin.h"
#include "IhmRecorder.h"
#include "common/Module1.h"
#include "common/cArray.h"
#include "models/Barre2D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are program-wide and OK changes them, so each test starts by resetting them. It
        // must happen before the window is built, because its constructor already picks the menu
        // rows from the units.
        Module1::UniteForce = "N";
        Module1::UniteLongueur = "mm";
        Module1::NbDigitEntier = 8;
        Module1::NbDigitDeci = 3;
        w = std::make_unique<Preferences>();
    }
    // The window as a document window opens it.
    void Ouvre()
    {
        // Init comes before show and must be repeated at each opening, since it is what replaces
        // the values left from the previous one.
        w->Init(&doc);
        w->show();
    }
    void Tape(QLineEdit* e, const QString& texte)
    {
        // Clears the field by keys first, so that an empty texte leaves it blank instead of
        // keeping the old value.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texte);
    }
    // The window is declared last and so destroyed first, while the document and the recorder
    // still exist.
    IhmRecorder rec;
    FenetreTemoin doc;
    std::unique_ptr<Preferences> w;
};

// Finds a control by type and object name among the direct children only, so inner widgets of a
// combo box, for instance, cannot match. Gives null if the name or the type differs.
template <class T>
T* Controle(QWidget* w, const char* nom)
{
    return w->findChild<T*>(nom, Qt::FindDirectChildrenOnly);
}

}  // namespace

TEST_F(PreferencesTest, ControlsAreWhereTheLayoutPutsThem)
{
    // The window is read here before any Init, so the edit fields are expected blank and the boxes
    // unticked.
    struct Cas {
        const char* nom;
        QRect r;
        const char* texte;  // caption or label text, nullptr for none
        // Expected tooltip; an empty string means that the control must have none.
        std::string aide;
    };
    const std::string efCoef =
        "To represent the deformed structure it is necessary to amplify the deformations so that "
        "they are visible.";
    // An empty texte is still compared, so the edit fields must be blank, whereas nullptr skips
    // the text check for separators and menus.
    const Cas cas[] = {
        {"PushButton1", {196, 367, 71, 20}, "OK", ""},
        {"CheckVerif", {13, 3, 274, 25}, "Checking of the data before calculation",
         "If on: the program will check the coherence of the data before undertaking calculation. "},
        {"StaticVisuGraph", {20, 39, 167, 16}, "Graphic view :", ""},
        {"CheckAffNoeud", {13, 64, 274, 20}, "Display of the numbers of the nodes",
         "If on: the numbers of the nodes will be showed next to representatives points of the "
         "nodes of the structure."},
        {"CheckAffElem", {13, 84, 274, 20}, "Display of the numbers of the elements",
         "If on: the numbers of the elements will be showed next to elements or in the triangles "
         "representatives the elements of the structure."},
        {"CheckAffFext", {13, 106, 274, 20}, "Display of external forces",
         "If on: the forces will be represented by vectors."},
        {"CheckAffReac", {13, 132, 274, 20}, "Display of the supports", 
         "If on: the supports will be symbolized with the nodes where they are applied. "},
        {"StaticCoef", {13, 210, 169, 16}, "Multiplying coefficient", ""},
        {"EditAmpli", {197, 207, 80, 22}, "", efCoef},
        {"PushAnnuler", {80, 367, 71, 20}, "Cancel", ""},
        {"CheckAffInit", {13, 170, 274, 20}, "Display initial structure",
         "If on: the structure in initial position will be represented during the graphic display "
         "of the results. "},
        {"Separator1", {4, 241, 292, 4}, nullptr, ""},
        {"StaticUniteLg", {20, 257, 112, 20}, "Lenght unit", ""},
        {"StaticUniteF", {20, 283, 112, 20}, "Force unit", ""},
        {"PopUniteF", {172, 283, 80, 25}, nullptr, "Choose the force unit wanted."},
        {"PopUniteLg", {172, 257, 80, 25}, nullptr, "Choose the lenght unit wanted."},
        {"Separator2", {4, 307, 292, 6}, nullptr, ""},
        {"Separator3", {4, 355, 292, 6}, nullptr, ""},
        {"EditNbEntier", {141, 325, 35, 22}, "", efCoef},
        {"EditNbDeci", {264, 325, 32, 22}, "", efCoef},
        {"StaticUniteF1", {13, 315, 126, 38}, "length of the integer part of the number", ""},
        {"StaticUniteF11", {184, 326, 68, 20}, "Decimal", ""},
        {"Separator4", {5, 32, 292, 4}, nullptr, ""},
    };
    EXPECT_EQ(w->objectName(), "Preferences");
    EXPECT_EQ(w->windowTitle(), "Preferences");
    EXPECT_EQ(w->size(), QSize(305, 410));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());  // not resizable
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget* ctl = Controle<QWidget>(w.get(), c.nom);
        // Stops the whole test, as the lines below would use a null pointer.
        ASSERT_NE(ctl, nullptr);
        EXPECT_EQ(ctl->geometry(), c.r);
        EXPECT_EQ(ctl->toolTip().toStdString(), c.aide);
        if (!QString(c.nom).startsWith("Separator")) {
            // Every control at 12 px: the window reads at one size.
            EXPECT_EQ(ctl->font().pixelSize(), 12);
        }
        if (!c.texte) continue;
        // Check boxes and push buttons are both QAbstractButton, so this one branch reads the
        // caption of either.
        if (auto* b = qobject_cast<QAbstractButton*>(ctl)) {
            EXPECT_EQ(b->text(), c.texte);
        } else if (auto* l = qobject_cast<QLabel*>(ctl)) {
            EXPECT_EQ(l->text(), c.texte);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::black));
        } else if (auto* e = qobject_cast<QLineEdit*>(ctl)) {
            EXPECT_EQ(e->text(), c.texte);
            EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::white));
        }
    }
    EXPECT_TRUE(w->StaticVisuGraph()->font().underline());
    EXPECT_FALSE(w->StaticCoef()->font().underline());
    for (QCheckBox* b : w->findChildren<QCheckBox*>()) EXPECT_FALSE(b->isChecked());
    QStringList force, longueur;
    for (int i = 0; i < w->PopUniteF()->count(); ++i) force << w->PopUniteF()->itemText(i);
    for (int i = 0; i < w->PopUniteLg()->count(); ++i) longueur << w->PopUniteLg()->itemText(i);
    EXPECT_EQ(force, QStringList({"N", "Kg", "ton", "lbf"}));
    EXPECT_EQ(longueur, QStringList({"mm", "cm", "dm", "m", "in", "ft", "yd"}));
}

TEST_F(PreferencesTest, TabFollowsTheCreationOrder)
{
    QStringList ordre;
    QWidget* debut = w->PushButton1();
    QWidget* x = debut;
    // The focus chain is a ring, so the walk ends when it is back at the start. The start has to
    // be recorded before that comparison, hence do-while. The limit of 40 names ends the loop if
    // the ring never leads back to it.
    do {
        if ((x->focusPolicy() & Qt::TabFocus) && x->isEnabled()) ordre << x->objectName();
        x = x->nextInFocusChain();
    } while (x != debut && ordre.size() < 40);
    EXPECT_EQ(ordre, QStringList({"PushButton1", "CheckVerif", "CheckAffNoeud", "CheckAffElem",
                                  "CheckAffFext", "CheckAffReac", "EditAmpli", "PushAnnuler",
                                  "CheckAffInit", "PopUniteF", "PopUniteLg", "EditNbEntier",
                                  "EditNbDeci"}));
}

TEST_F(PreferencesTest, UnitMenusOpenOnTheCurrentUnitsOrTheirLastRow)
{
    struct Cas {
        const char* force;
        const char* longueur;
        const char* montreF;
        const char* montreLg;
    };
    // Units missing from the menus, such as kN and km, fall back to the last rows, lbf and yd.
    const Cas cas[] = {{"N", "mm", "N", "mm"},
                       {"ton", "ft", "ton", "ft"},
                       {"lbf", "yd", "lbf", "yd"},
                       {"kN", "km", "lbf", "yd"}};  // not in the menus
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.force);
        Module1::UniteForce = c.force;
        Module1::UniteLongueur = c.longueur;
        // Built inside the loop because the constructor reads the units; the window from SetUp has
        // already read N and mm.
        Preferences neuve;
        EXPECT_EQ(neuve.PopUniteF()->currentText(), c.montreF);
        EXPECT_EQ(neuve.PopUniteLg()->currentText(), c.montreLg);
    }
}

TEST_F(PreferencesTest, InitShowsTheModelAndTheCurrentSettingsEachTime)
{
    doc.modele.PrefVerifData = 1;
    doc.modele.PrefAffNumNoeud = 0;
    doc.modele.PrefAffNumElem = 1;
    doc.modele.PrefAffFext = 2;  // anything but 1 shows unticked
    doc.modele.PrefAffReac = 1;
    // Like the 2 above, -1 must show unticked.
    doc.modele.PrefAffResinit = -1;
    doc.modele.ampli = 10;
    Ouvre();
    EXPECT_TRUE(w->CheckVerif()->isChecked());
    EXPECT_FALSE(w->CheckAffNoeud()->isChecked());
    EXPECT_TRUE(w->CheckAffElem()->isChecked());
    EXPECT_FALSE(w->CheckAffFext()->isChecked());
    EXPECT_TRUE(w->CheckAffReac()->isChecked());
    EXPECT_FALSE(w->CheckAffInit()->isChecked());
    EXPECT_EQ(w->EditAmpli()->text(), "10");
    // The amplification is selected at opening, so typing replaces it at once.
    EXPECT_EQ(w->EditAmpli()->selectedText(), "10");
    EXPECT_EQ(w->EditNbEntier()->text(), "8");
    EXPECT_EQ(w->EditNbDeci()->text(), "3");

    // Cancelled with other units chosen; the window shows its document's own units
    // again, not the default.
    w->PopUniteF()->setCurrentText("Kg");
    w->PopUniteLg()->setCurrentText("in");
    QTest::mouseClick(w->PushAnnuler(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // Module1 still says N and mm, because Cancel stored nothing. Seeing ton and m therefore
    // proves that Init takes the units from the document.
    doc.modele.UniteForce = "ton";
    doc.modele.UniteLongueur = "m";
    // The digit counts, unlike the units, have no copy in the document and are read from Module1.
    Module1::NbDigitEntier = 12;
    doc.modele.ampli = 2.5;
    Ouvre();
    EXPECT_EQ(w->PopUniteF()->currentText(), "ton");
    EXPECT_EQ(w->PopUniteLg()->currentText(), "m");
    EXPECT_EQ(w->EditNbEntier()->text(), "12");
    EXPECT_EQ(w->EditAmpli()->text(), "2.5");

    // A large whole amplification shows as digits, so that OK takes it back.
    doc.modele.ampli = 100000;
    // The window is still visible here; Init must refresh its fields all the same.
    Ouvre();
    EXPECT_EQ(w->EditAmpli()->text(), "100000");
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(rec.beeps, 0);
    // Comes back through the text of the field, so showing and reading have to agree.
    EXPECT_EQ(doc.modele.ampli, 100000);
}

TEST_F(PreferencesTest, OkStoresEverythingThenRefreshesTheWindow)
{
    doc.modele.PrefVerifData = 1;
    // Neither 0 nor 1, to see what OK writes for a box that nobody touches.
    doc.modele.PrefAffFext = 7;
    Ouvre();
    QTest::mouseClick(w->CheckVerif(), Qt::LeftButton);   // off
    QTest::mouseClick(w->CheckAffNoeud(), Qt::LeftButton);  // on
    QTest::mouseClick(w->CheckAffInit(), Qt::LeftButton);   // on
    // Blanks are dropped wherever they stand, so this reads as 25.
    Tape(w->EditAmpli(), " 2 5");
    Tape(w->EditNbEntier(), "6");
    Tape(w->EditNbDeci(), "0");
    w->PopUniteF()->setCurrentText("Kg");
    w->PopUniteLg()->setCurrentText("m");
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);

    EXPECT_EQ(rec.Alerts(), std::vector<std::string>{});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(doc.modele.PrefVerifData, 0);
    EXPECT_EQ(doc.modele.PrefAffNumNoeud, 1);
    EXPECT_EQ(doc.modele.PrefAffNumElem, 0);
    EXPECT_EQ(doc.modele.PrefAffFext, 0);  // 7 showed unticked
    EXPECT_EQ(doc.modele.PrefAffReac, 0);
    EXPECT_EQ(doc.modele.PrefAffResinit, 1);
    EXPECT_EQ(doc.modele.ampli, 25.0);
    // The document's units, and the default for new documents.
    EXPECT_EQ(doc.modele.UniteForce, "Kg");
    EXPECT_EQ(doc.modele.UniteLongueur, "m");
    EXPECT_EQ(Module1::UniteForce, "Kg");
    EXPECT_EQ(Module1::UniteLongueur, "m");
    EXPECT_EQ(Module1::NbDigitEntier, 6);
    EXPECT_EQ(Module1::NbDigitDeci, 0);
    // The headers are rebuilt with the new settings, then the node table is shown and
    // the documents' other windows show their values again.
    EXPECT_EQ(doc.modele.entetes, std::vector<std::string>{"Kg m 6 0"});
    // The whole list is compared, so a missing, extra or reordered call fails.
    EXPECT_EQ(doc.appels, (std::vector<std::string>{"UniteMaille m", "SetTab cCORGu", "Reformate"}));
    EXPECT_TRUE(doc.modele.bModif);  // values the document stores changed
}

TEST_F(PreferencesTest, OkRenamesTheColumnsOfATrussWithoutConvertingItsNumbers)
{
    Barre2D treillis;
    // Fills the tables of the truss; the reading of cCORGu below relies on it.
    treillis.iElemFin();
    const double x2 = treillis.cCORGu->Get(2, 1);
    // From here the window works on the truss, whose real tables show the effect on titles and
    // formats.
    doc.autreModele = &treillis;
    Ouvre();
    w->PopUniteF()->setCurrentText("Kg");
    w->PopUniteLg()->setCurrentText("m");
    Tape(w->EditNbEntier(), "6");
    Tape(w->EditNbDeci(), "2");
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
    EXPECT_EQ(treillis.cCORGu->TitreCol[1], "x [m]");
    EXPECT_EQ(treillis.cCORGu->FormatCol[1], "09-####0.00");  // 6 + 2 + 1 wide, two decimals
    // Young's modulus is a force per squared length, so this title must pick up both units.
    EXPECT_EQ(treillis.cCONECu->TitreCol[3], "Young [Kg/m2]");
    // Exact equality is meant: changing the unit renames the column, and the stored number must
    // not be rescaled or even rounded.
    EXPECT_EQ(treillis.cCORGu->Get(2, 1), x2);
    EXPECT_EQ(doc.appels.back(), "Reformate");
}

TEST_F(PreferencesTest, ReturnPressesOkAndEscapePressesNothing)
{
    Ouvre();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    // Escape leaves this window open, whereas it ends the number request dialog.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(doc.appels.empty());
    // Return is sent to an edit field, not to the button, and must still reach OK.
    QTest::keyClick(w->EditAmpli(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    // The three calls of one OK: UniteMaille, SetTab and Reformate.
    EXPECT_EQ(doc.appels.size(), 3u);
}

TEST_F(PreferencesTest, ARefusedFieldBeepsAndStoresNothing)
{
    struct Cas {
        const char* champ;
        const char* texte;
    };
    // The last EditNbEntier row is 2^64 + 7. Kept to 64 bits it would wrap round to 7, an
    // acceptable count, so overflow has to be detected while reading. "+8" is refused for its
    // sign, since 8 itself is within the bounds, and 31 is one above the highest count.
    const Cas cas[] = {
        {"EditAmpli", "-5"},         {"EditAmpli", "2.5"},       {"EditAmpli", "1e3"},
        {"EditAmpli", "x"},          {"EditAmpli", "1000000001"},  // above the bound
        {"EditAmpli", "99999999999999999999999"},                  // wider than 64 bits
        {"EditNbEntier", "31"},      {"EditNbEntier", "+8"},     {"EditNbEntier", "18446744073709551623"},
        {"EditNbDeci", "3,5"},       {"EditNbDeci", "31"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + c.texte);
        // Each round starts from the same state, so a value stored by mistake cannot carry over
        // and mask or cause another failure.
        doc.modele.PrefVerifData = 1;
        doc.modele.ampli = 10;
        doc.appels.clear();
        doc.modele.entetes.clear();
        rec.Clear();
        Ouvre();
        // Valid changes are made alongside the bad field. They must not be stored either, which
        // means that OK has to check every field before it writes the first one.
        QTest::mouseClick(w->CheckVerif(), Qt::LeftButton);
        w->PopUniteF()->setCurrentText("lbf");
        Tape(w->EditNbDeci(), "5");
        // Typed last, so in the EditNbDeci rows the bad text replaces the valid 5.
        Tape(Controle<QLineEdit>(w.get(), c.champ), c.texte);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);

        EXPECT_EQ(rec.Alerts(), std::vector<std::string>{"Beep"});  // no message
        EXPECT_TRUE(w->isVisible());
        // The refused text stays in the field for the user to correct.
        EXPECT_EQ(Controle<QLineEdit>(w.get(), c.champ)->text(), c.texte);
        EXPECT_EQ(doc.modele.PrefVerifData, 1);
        EXPECT_EQ(doc.modele.ampli, 10);
        EXPECT_EQ(Module1::UniteForce, "N");
        EXPECT_EQ(Module1::NbDigitEntier, 8);
        EXPECT_EQ(Module1::NbDigitDeci, 3);
        EXPECT_TRUE(doc.appels.empty());
        EXPECT_TRUE(doc.modele.entetes.empty());
        // A refusal leaves the window open, so it is hidden by hand before the next round.
        w->hide();
    }
}

TEST_F(PreferencesTest, BlanksAreDroppedAndTheBoundsThemselvesAreAccepted)
{
    struct Cas {
        const char* ampli;
        const char* entier;
        const char* deci;
        double ampliLu;
        int64_t entierLu, deciLu;
    };
    // 1000000000 and 30 are the highest values accepted; one more of either is refused in the test
    // above. Inner blanks vanish, so " 3 0" reads as 30, and so do the leading zeros of "0030".
    const Cas cas[] = {
        {"1 000", " 3 0", "3 0 ", 1000, 30, 30},
        {"   ", "", "0", 0, 0, 0},  // blank fields store 0, small counts as typed
        {"1000000000", "0030", "1", 1e9, 30, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ampli);
        Ouvre();
        Tape(w->EditAmpli(), c.ampli);
        Tape(w->EditNbEntier(), c.entier);
        Tape(w->EditNbDeci(), c.deci);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        EXPECT_EQ(rec.beeps, 0);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(doc.modele.ampli, c.ampliLu);
        EXPECT_EQ(Module1::NbDigitEntier, c.entierLu);
        EXPECT_EQ(Module1::NbDigitDeci, c.deciLu);
    }
}

TEST_F(PreferencesTest, CancelStoresNothing)
{
    doc.modele.ampli = 10;
    Ouvre();
    // A box, a field and a menu are each changed, so the checks below cover the model as well as
    // Module1.
    QTest::mouseClick(w->CheckVerif(), Qt::LeftButton);
    Tape(w->EditAmpli(), "50");
    w->PopUniteLg()->setCurrentText("cm");
    QTest::mouseClick(w->PushAnnuler(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(doc.modele.PrefVerifData, 0);
    EXPECT_EQ(doc.modele.ampli, 10);
    EXPECT_EQ(Module1::UniteLongueur, "mm");
    EXPECT_TRUE(doc.appels.empty());
    // Cancel must not make an untouched document look modified.
    EXPECT_FALSE(doc.modele.bModif);
}

TEST_F(PreferencesTest, OkMarksTheDocumentOnlyWhenAValueItStoresChanged)
{
    // Each change acts on the open window between Init and OK. The expected flag is true only for
    // values held by the model; the decimals belong to Module1 and leave the document unmarked.
    const struct Cas {
        const char* nom;
        std::function<void(Preferences&)> change;
        bool modifie;
    } cas[] = {
        {"nothing changed", [](Preferences&) {}, false},
        {"program-wide digits only", [this](Preferences& p) { Tape(p.EditNbDeci(), "5"); }, false},
        {"a display switch", [](Preferences& p) { QTest::mouseClick(p.CheckAffReac(), Qt::LeftButton); }, true},
        {"the amplification", [this](Preferences& p) { Tape(p.EditAmpli(), "11"); }, true},
        {"the force unit", [](Preferences& p) { p.PopUniteF()->setCurrentText("lbf"); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        doc.modele.ampli = 10;
        doc.modele.PrefAffReac = 0;
        // Resetting the document is enough for the menus, as Init takes the units from it and not
        // from Module1.
        doc.modele.UniteForce = "N";
        doc.modele.UniteLongueur = "mm";
        doc.modele.bModif = false;
        Ouvre();
        // The only difference from the state set above, so the flag depends on this edit alone.
        c.change(*w);
        QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(doc.modele.bModif, c.modifie);
    }
}

TEST_F(PreferencesTest, OkAfterTheDocumentWindowWentKeepsOnlyTheProgramSettings)
{
    // A separate window, so that it can be destroyed while the settings are open.
    auto parti = std::make_unique<FenetreTemoin>();
    w->Init(parti.get());
    w->show();
    w->PopUniteLg()->setCurrentText("in");
    parti.reset();
    // The pointer to the document reads null once the document is gone, which OK has to test
    // before using it.
    EXPECT_EQ(w->myFenetre(), nullptr);
    QTest::mouseClick(w->PushButton1(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    // The default unit does not depend on a document, so OK stores it even here.
    EXPECT_EQ(Module1::UniteLongueur, "in");
}

TEST_F(PreferencesTest, ReopensWhereTheUserLeftIt)
{
    Ouvre();
    w->move(140, 160);  // dragged there by its title bar
    // pos() includes the window frame and geometry() does not. Comparing both catches a window
    // that creeps by the height of its title bar at each opening.
    const QPoint cadre = w->pos(), client = w->geometry().topLeft();
    // Leaves by both buttons and reopens three times, since a small shift could add up from one
    // round to the next.
    for (QPushButton* sortie : {w->PushAnnuler(), w->PushButton1(), w->PushAnnuler()}) {
        QTest::mouseClick(sortie, Qt::LeftButton);
        ASSERT_FALSE(w->isVisible());
        Ouvre();
        EXPECT_EQ(w->pos(), cadre);
        EXPECT_EQ(w->geometry().topLeft(), client);
    }
    EXPECT_EQ(cadre, QPoint(140, 160));
}

TEST(PreferencesInstance, OneInstanceThatTheCloseBoxEnds)
{
    IhmRecorder rec;
    FenetreTemoin doc;
    Preferences* p = PreferencesInstance();
    // A second call must return the same window and not build another.
    EXPECT_EQ(PreferencesInstance(), p);
    p->Init(&doc);
    p->show();
    QTest::mouseClick(p->PushAnnuler(), Qt::LeftButton);
    EXPECT_EQ(PreferencesInstance(), p);  // hidden, kept

    QPointer<Preferences> garde(p);
    p->show();
    // Ticks the box, so applying the settings on close would turn PrefVerifData into 1.
    QTest::mouseClick(p->CheckVerif(), Qt::LeftButton);
    p->close();
    // Delivers the deletion that close() posted, as no event loop runs here. The pointer p must
    // not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
    EXPECT_EQ(doc.modele.PrefVerifData, 0);  // nothing applied
    Preferences* q = PreferencesInstance();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->windowTitle(), "Preferences");
    // This instance was never closed, so the test deletes it itself.
    delete q;
}
