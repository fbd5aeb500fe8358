// The plate and material dialog: its controls, filling from a model, the material
// library, storing (every field checked before anything is stored), closing, and the
// document window it tells when the results go out of date.
#include "ui/dialogs/CaractPlaque.h"

#include "IhmRecorder.h"
#include "SelonTypePb.h"
#include "common/Module1.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "ui/main/Fenetre1.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Prepares a plane stress model and the shared, still unbound dialog for each test. Tests that
// press OK or close must expect the instance to be destroyed, so they check the pointer and ask
// for a new one before going on.
class CaractPlaqueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteForce = "N";
        Module1::UniteLongueur = "mm";
        Module1::NbDigitEntier = 8;
        Module1::NbDigitDeci = 3;
        Module1::LoadMaterial("/nonexistent/material.csv");
        // The tests rewrite TypePb on this one object, which gives another kind and another window
        // title without building a second model.
        modele = std::make_shared<SelonTypePb<ContPlane>>();
        modele->iElemFin();
        d = CaractPlaqueInstance();
    }
    void TearDown() override { delete d.data(); }
    // May be called again on the same instance: init binds the model and refills the fields, so
    // text left from an earlier turn is replaced.
    void Ouvre()
    {
        d->init(modele);
        d->show();
    }
    void Tape(QLineEdit* e, const QString& texte)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texte);
    }
    // Both calls are needed: setCurrentIndex alone does not send activated, the signal Qt reserves
    // for a user's choice.
    void Choisit(int ligne)
    {
        d->PopMenuMaterial()->setCurrentIndex(ligne);
        emit d->PopMenuMaterial()->activated(ligne);
    }
    IhmRecorder rec;
    std::shared_ptr<ContPlane> modele;
    // A QPointer, because closing the dialog destroys it: the tests read null here as the sign
    // that the instance has ended.
    QPointer<CaractPlaque> d;
};

TEST_F(CaractPlaqueTest, ControlsAreWhereTheLayoutPutsThem)
{
    EXPECT_EQ(d->windowTitle(), "Characteristic");
    EXPECT_EQ(d->size(), QSize(449, 300));
    EXPECT_FALSE(d->isModal());
    struct Cas {
        const char* nom;
        QRect r;
        const char* texte;
    };
    // No model is bound yet, so the edit fields are expected empty, while the unit labels already
    // follow the default units of Module1.
    const Cas cas[] = {
        {"StaticEpaisseur", {52, 198, 115, 16}, "Thickness"},
        {"TFEpaisseur", {154, 196, 80, 22}, ""},
        {"PushAnnuler", {246, 257, 71, 20}, "Cancel"},
        {"PushButtonOK", {344, 257, 71, 20}, "OK"},
        {"UniteEpaisseur", {245, 198, 92, 20}, "mm"},
        {"Rectangle1", {20, 20, 417, 155}, nullptr},
        {"PopMenuMaterial", {61, 40, 317, 20}, nullptr},
        {"Label1", {49, 75, 106, 20}, "Young"},
        {"Label2", {49, 106, 106, 20}, "Poisson's ratio"},
        {"Label3", {49, 140, 95, 20}, "SpecG"},
        {"UniteYoung", {334, 75, 92, 20}, "N/mm2"},
        {"TFyoung", {167, 74, 145, 22}, ""},
        {"TFpoisson", {167, 105, 145, 22}, ""},
        {"TFdensite", {167, 139, 145, 22}, ""},
    };
    for (const Cas& c : cas) {
        QWidget* w = d->findChild<QWidget*>(c.nom);
        ASSERT_NE(w, nullptr) << c.nom;
        // The place is compared in dialog coordinates. The material list, for example, is a child
        // of the frame at (20, 20), so its expected (61, 40) is (41, 20) within that frame.
        EXPECT_EQ(QRect(w->mapTo(d.data(), QPoint(0, 0)), w->size()), c.r) << c.nom;
        if (!c.texte) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) { EXPECT_EQ(l->text(), c.texte) << c.nom; }
        if (auto* b = qobject_cast<QPushButton*>(w)) { EXPECT_EQ(b->text(), c.texte) << c.nom; }
        if (auto* e = qobject_cast<QLineEdit*>(w)) { EXPECT_EQ(e->text(), c.texte) << c.nom; }
    }
    EXPECT_EQ(d->TFEpaisseur()->toolTip(), "Thickness of the plate or the slice considered.");
    EXPECT_TRUE(d->PushButtonOK()->isDefault());
    EXPECT_EQ(d->PopMenuMaterial()->parentWidget(), d->Rectangle1());
    EXPECT_EQ(d->PopMenuMaterial()->count(), 0);
}

TEST_F(CaractPlaqueTest, InitShowsTheModelInTheNumberFormatAndTheLibraryOnce)
{
    // Values chosen because three decimals cannot hold them: 1/3 shows as 0.333, and 0.1 + 0.2,
    // slightly above 0.3 in binary, shows as 0.300. The OK at the end of the test relies on this
    // difference.
    modele->Young = 1.0 / 3.0;
    modele->section = 0.1 + 0.2;
    Ouvre();
    EXPECT_EQ(d->windowTitle(), "Plane Stresses");
    // Every field in the one number format of the program.
    EXPECT_EQ(d->TFyoung()->text(), "0.333");
    EXPECT_EQ(d->TFEpaisseur()->text(), "0.300");
    EXPECT_EQ(d->TFpoisson()->text(), "0.200");
    EXPECT_EQ(d->TFdensite()->text(), "7.800");
    // The whole text is selected on opening, so the first key typed replaces the thickness.
    EXPECT_EQ(d->TFEpaisseur()->selectedText(), d->TFEpaisseur()->text());
    EXPECT_EQ(d->focusWidget(), d->TFEpaisseur());
    const int n = static_cast<int>(Module1::ValReel(Module1::TabMateriaux[0][0]));
    // Stops the test on an empty library, since row 1 is read below and exists only if there is at
    // least one material.
    ASSERT_GT(n, 0);
    EXPECT_EQ(d->PopMenuMaterial()->count(), n);
    // No material is preselected: the values come from the model, which does not have to match a
    // library row.
    EXPECT_EQ(d->PopMenuMaterial()->currentIndex(), -1);
    // Row 0 of the table holds the count, so list item 0 corresponds to row 1, whose column 1 is
    // the name.
    EXPECT_EQ(d->PopMenuMaterial()->itemText(0).toStdString(), Module1::TabMateriaux[1][1]);
    // Bound again (here to a plane-strain model with another kind), still listed once.
    modele->TypePb = 32;
    d->init(modele);
    EXPECT_EQ(d->windowTitle(), "Plane Deformations");
    EXPECT_EQ(d->PopMenuMaterial()->count(), n);
    modele->TypePb = 41;
    d->init(modele);
    EXPECT_EQ(d->windowTitle(), "Board flexion");

    // OK without a change stores nothing, even for values beyond the shown decimals.
    QTest::mouseClick(d->PushButtonOK(), Qt::LeftButton);
    EXPECT_FALSE(modele->bModif);
    // Had OK read the field back, Young would now be 0.333. An untouched field must leave the
    // stored double exactly as it was.
    EXPECT_EQ(modele->Young, 1.0 / 3.0);
    EXPECT_EQ(modele->section, 0.1 + 0.2);
    // Closing hides the dialog at once, but its deletion may still be pending, so either state is
    // accepted.
    EXPECT_TRUE(d.isNull() || !d->isVisible());
}

TEST_F(CaractPlaqueTest, OkStoresOnlyChangedValuesOnceEveryFieldIsAccepted)
{
    struct Cas {
        const char* nom;
        const char *young, *poisson, *epaisseur, *densite;
        bool accepte, modifie;
        const char* refus;  // what the message says of the first refused field
    };
    // The second row differs from the shown texts only in writing: 2e5, a decimal comma, a leading
    // blank and a missing zero all give the same numbers, so nothing counts as modified. The
    // refused rows mostly carry a Young of 210000 or a thickness of 2.5, valid but different from
    // the model, so that a partial store would be seen.
    const Cas cas[] = {
        {"nothing changed", "200000", "0.2", "1", "7.8", true, false, ""},
        {"same value typed otherwise", "2e5", "0,20", " 1.0", "7.80", true, false, ""},
        {"thickness changed", "200000", "0.2", "2.5", "7.8", true, true, ""},
        // Plane stress takes any ratio in (-1, 1); a density of 0 weighs nothing.
        {"ratio of 0.7", "200000", "0.7", "1", "0", true, true, ""},
        // Refused fields leave the model as it was, fields before them included.
        {"letters as Poisson's ratio", "210000", "abc", "2.5", "7.8", false, false, "Poisson's ratio must be a number."},
        {"empty density", "210000", "0.3", "2.5", "", false, false, "SpecG must be a number."},
        {"blank thickness", "210000", "0.3", "  ", "7.8", false, false, "Thickness must be a number."},
        {"a sign alone", "210000", "-", "2.5", "7.8", false, false, "Poisson's ratio must be a number."},
        {"no thickness", "210000", "0.3", "0", "7.8", false, false, "Thickness must be a number greater than 0."},
        {"negative thickness", "210000", "0.3", "-1", "7.8", false, false,
         "Thickness must be a number greater than 0."},
        {"no modulus", "0", "0.3", "2.5", "7.8", false, false, "Young must be a number greater than 0."},
        {"ratio of 1", "210000", "1", "2.5", "7.8", false, false,
         "Poisson's ratio must be a number greater than -1 and less than 1."},
    };
    for (const Cas& c : cas) {
        // Puts the model back to 200000, 0.2, 1 and 7.8, the values of the first row. The loop
        // also relies on it to clear bModif after a turn that stored something.
        modele->iElemFin();
        Ouvre();
        Tape(d->TFyoung(), c.young);
        Tape(d->TFpoisson(), c.poisson);
        Tape(d->TFEpaisseur(), c.epaisseur);
        Tape(d->TFdensite(), c.densite);
        // Cleared after typing and just before OK, so only the alerts raised by the click are
        // compared.
        rec.Clear();
        // Set by hand so that the check below can tell the outcomes apart: a stored change must
        // clear it, while an unchanged or refused entry must leave it true.
        modele->bCalcul = true;
        QTest::mouseClick(d->PushButtonOK(), Qt::LeftButton);
        // One beep and one message, for the first refused field only.
        const std::vector<std::string> refus = {"Beep", std::string("MsgBox:Incorrect numerical value. ") + c.refus};
        EXPECT_EQ(rec.Alerts(), c.accepte ? std::vector<std::string>() : refus) << c.nom;
        EXPECT_EQ(modele->bModif, c.modifie) << c.nom;
        EXPECT_EQ(modele->bCalcul, !c.modifie) << c.nom;
        if (c.accepte) {
            EXPECT_TRUE(d.isNull() || !d->isVisible()) << c.nom;
            EXPECT_EQ(modele->section, Module1::ValReel(c.epaisseur) == 0 ? 1.0 : Module1::ValReel(c.epaisseur));
        } else {
            ASSERT_FALSE(d.isNull()) << c.nom;
            EXPECT_TRUE(d->isVisible()) << c.nom;
            EXPECT_EQ(modele->Young, 200000) << c.nom;
            EXPECT_EQ(modele->section, 1.0) << c.nom;
            // A refusal keeps the typed text, so the user can correct it instead of typing it
            // again.
            EXPECT_EQ(d->TFpoisson()->text(), c.poisson) << c.nom;
        }
        // Destruction after closing is only queued, and a test has no running event loop to carry
        // it out. Sending the queued events here makes d null when the dialog has closed, and the
        // next turn then needs a new instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!d) d = CaractPlaqueInstance();
    }
}

TEST_F(CaractPlaqueTest, PoissonsRatioIsBoundedAsEachKindsMaterialLawWants)
{
    // Plane strain and the plate divide by 1 - 2 nu; plane stress by 1 - nu^2.
    struct Cas {
        const char* nom;
        // Held through the base type, so one table can mix the three kinds and the dialog has to
        // find the limit from the model itself.
        std::shared_ptr<ElemFin> m;
        const char* poisson;
        const char* refus;  // empty: accepted
    };
    const char* const moitie = "Poisson's ratio must be a number greater than -1 and less than 0.5.";
    // The divisor is 0 at the refused limits: 1 - 2 * 0.5 for plane strain and the plate, 1 -
    // (-1)^2 for plane stress. Just inside, at 0.49, it is still 0.02, and plane stress at 0.5
    // keeps 0.75, so these are accepted.
    const Cas cas[] = {
        {"plane strain at 0.5", std::make_shared<DefPlane>(), "0.5", moitie},
        {"plane strain at 0.49", std::make_shared<DefPlane>(), "0.49", ""},
        {"plate at 0.5", std::make_shared<FlexPlaque>(), "0,5", moitie},
        {"plate at -0.99", std::make_shared<FlexPlaque>(), "-0.99", ""},
        {"plane stress at 0.5", std::make_shared<ContPlane>(), "0.5", ""},
        {"plane stress at -1", std::make_shared<ContPlane>(), "-1", "Poisson's ratio must be a number greater than -1 and less than 1."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.m->iElemFin();
        // Read from the model after its reset, so the check after a refusal does not assume a
        // starting ratio for each kind.
        const double avant = c.m->poisson;
        rec.Clear();
        d->init(c.m);
        d->show();
        Tape(d->TFpoisson(), c.poisson);
        QTest::mouseClick(d->PushButtonOK(), Qt::LeftButton);
        if (*c.refus) {
            EXPECT_EQ(rec.messages, (std::vector<std::string>{std::string("Incorrect numerical value. ") + c.refus}));
            EXPECT_EQ(c.m->poisson, avant);
            EXPECT_EQ(d->focusWidget(), d->TFpoisson());
        } else {
            EXPECT_TRUE(rec.Alerts().empty());
            EXPECT_EQ(c.m->poisson, Module1::ValReel(c.poisson));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!d) d = CaractPlaqueInstance();
    }
}

TEST_F(CaractPlaqueTest, MaterialChoiceFillsThreeFieldsInTheCurrentUnits)
{
    // Row 1 is the first material. Column 2 holds the modulus in N/mm2, column 4 Poisson's ratio
    // and column 5 the density.
    const auto& l = Module1::TabMateriaux[1];
    const double E = Module1::ValReel(l[2]);
    struct Cas {
        const char *force, *longueur;
        double facteur;
    };
    // Factors from N/mm2. For Kg and cm, 1e6 gives N/m2, 9.81 turns newtons into kilograms and 1e4
    // turns square metres into square centimetres: 216000 becomes about 2201834.862.
    const Cas cas[] = {{"N", "mm", 1}, {"N", "m", 1e6}, {"Kg", "cm", 1e6 / (9.81 * 1e4)}, {"Kg", "mm", 1 / 9.81}};
    Ouvre();
    // Typed without decimals on purpose: finding "4" and not "4.000" after each choice shows that
    // the choice does not even reformat the thickness.
    Tape(d->TFEpaisseur(), "4");
    for (const Cas& c : cas) {
        // The model's units, whatever the default ones.
        modele->UniteForce = c.force;
        modele->UniteLongueur = c.longueur;
        Choisit(0);
        // The model's units change after the dialog was opened, so the conversion has to read them
        // at the moment of the choice.
        EXPECT_EQ(d->TFyoung()->text().toStdString(), Module1::FormatNombre(E * c.facteur))
            << c.force << " " << c.longueur;
        EXPECT_EQ(d->TFpoisson()->text().toStdString(), Module1::FormatNombre(Module1::ValReel(l[4])));
        EXPECT_EQ(d->TFdensite()->text().toStdString(), Module1::FormatNombre(Module1::ValReel(l[5])));
        EXPECT_EQ(d->TFEpaisseur()->text(), "4");
    }
    // The labels keep the units of the opening.
    EXPECT_EQ(d->UniteYoung()->text(), "N/mm2");
    EXPECT_EQ(E, 216000);
    EXPECT_EQ(d->TFdensite()->text(), "7.800");
    // Cancel after a choice leaves the model as it was.
    QTest::mouseClick(d->PushAnnuler(), Qt::LeftButton);
    EXPECT_EQ(modele->Young, 200000);
    EXPECT_EQ(modele->section, 1.0);
    EXPECT_FALSE(modele->bModif);
}

TEST_F(CaractPlaqueTest, CloseCommandAndCloseBoxStoreNothingAndEndTheInstance)
{
    // Three ways out: the Ctrl+W shortcut, the command called directly, and the window's own
    // close. None of them goes through OK, so the typed modulus of 5 must be lost.
    for (int maniere : {0, 1, 2}) {
        Ouvre();
        Tape(d->TFyoung(), "5");
        // Watches this very instance, because d is pointed at a new one at the end of the turn.
        QPointer<CaractPlaque> garde(d);
        if (maniere == 0) {
            d->activateWindow();
            // Qt delivers shortcuts only in an active window, so the key is not sent before
            // activation is confirmed.
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.data()));
            QTest::keyClick(d->TFyoung(), Qt::Key_W, Qt::ControlModifier);
        }
        if (maniere == 1) d->_FileClose_Action();
        if (maniere == 2) d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(garde.isNull()) << maniere;
        EXPECT_EQ(modele->Young, 200000) << maniere;
        d = CaractPlaqueInstance();
        EXPECT_NE(d.data(), nullptr);
    }
    // Escape is no Cancel.
    Ouvre();
    // A plain QDialog hides itself on Escape, so staying visible is behaviour of this dialog that
    // a change of its key handling could lose.
    QTest::keyClick(d->TFyoung(), Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(CaractPlaqueTest, PutsTheResultsOutOfDateInTheWindowItHoldsOnlyWhileItLives)
{
    QPointer<Fenetre1> doc = new Fenetre1;
    doc->itsContents = modele;
    doc->MajWin();
    // Results must exist first: the cleared bCalcul and the disabled button below only mean
    // something after a successful calculation.
    ASSERT_EQ(modele->CalculSysteme(), 1);
    doc->Calculfait(true);
    Ouvre();
    // As the document window binds a dialog it shows.
    doc->LieDialogue(d);
    EXPECT_EQ(d->pFenetre(), doc.data());
    Tape(d->TFdensite(), "2.5");
    QTest::mouseClick(d->PushButtonOK(), Qt::LeftButton);
    EXPECT_EQ(modele->Densite, 2.5);
    EXPECT_FALSE(modele->bCalcul);
    EXPECT_FALSE(doc->findChild<QPushButton*>("ButDeplts")->isEnabled());

    // A window that is gone is not called; the dialog it showed closed with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The OK above ended the first instance, so a new one is opened and bound to the window again.
    d = CaractPlaqueInstance();
    Ouvre();
    doc->LieDialogue(d);
    // Only the window is deleted here; the dialog must follow by itself once the queued deletions
    // have run.
    delete doc.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    // Bound by no window, OK still stores into the model.
    d = CaractPlaqueInstance();
    Ouvre();
    // A new instance starts without a window, so storing must work with a null pFenetre.
    EXPECT_EQ(d->pFenetre(), nullptr);
    Tape(d->TFdensite(), "3.5");
    QTest::mouseClick(d->PushButtonOK(), Qt::LeftButton);
    EXPECT_EQ(modele->Densite, 3.5);
}

}  // namespace
