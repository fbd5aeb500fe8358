// The bar characteristics dialog, opened by a double click on a bar of a truss and
// driven as a user drives it.
#include "CaractFixture.h"
#include "FenetreTemoin.h"
#include "LocaleNumerique.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "models/Barre3D.h"
#include "ui/dialogs/CaractBarre.h"
#include "ui/shell/Canevas.h"
#include "ui/shell/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Common base of the tests below. CaractFixture supplies the model, the document window and the
// record of alerts; this class adds the opening of the bar dialog, so that the tests start from
// the same state: dialog active, alert record empty.
class CaractBarreTest : public CaractFixture {
protected:
    // Opens the dialog of bar r by a double click and returns it, or null when none opened. The
    // EXPECT here does not stop the caller, so a test must check the pointer with ASSERT before it
    // uses it.
    CaractBarre* Ouvre(int64_t r)
    {
        CaractBarre* d = DoubleClic<CaractBarre>(r);
        EXPECT_NE(d, nullptr);
        if (d) {
            d->activateWindow();
            // Keyboard focus belongs to the active window. Without this wait, the checks on
            // hasFocus() and the key clicks sent to the focused widget could run before the dialog
            // has it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        }
        // Emptied after the opening, so that a test's Alerts() and messages hold what the user's
        // later actions caused.
        ihm.Clear();
        return d;
    }
};

// Runs a test once per model type. The parameter reaches the fixture through Modele0(), which it
// overrides: 13 gives a Barre3D, another value the model of the base fixture.
class CaractBarreGenre : public CaractBarreTest, public ::testing::WithParamInterface<int> {
protected:
    std::shared_ptr<ElemFin> Modele0() override
    {
        if (GetParam() == 13) return std::make_shared<Barre3D>();
        return CaractBarreTest::Modele0();
    }
};

}  // namespace

TEST_P(CaractBarreGenre, ADoubleClickOnABarOpensItsDialogWithItsValuesInTheNumberFormat)
{
    // Three values that tell a format apart from a plain conversion: 210000.123456789 is cut to
    // 210000.123, 1/3 becomes 0.333, and 7.85 is padded to 7.850. They are put in before the
    // opening because the dialog fills its fields then.
    Modele().cCONECu->Put(2, 3, 210000.123456789);
    Modele().cCONECu->Put(2, 4, 1.0 / 3.0);
    Modele().cCONECu->Put(2, 5, 7.85);
    CaractBarre* d = Ouvre(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Element N° 2"));
    EXPECT_EQ(d->pElem, 2);
    // The dialog must know the window it was opened from, since OK reports to that window.
    EXPECT_EQ(d->pFenetre(), w);
    // One format for every field, the one of the tables: three decimals.
    EXPECT_EQ(d->TFyoung()->text(), "210000.123");
    EXPECT_EQ(d->TFsection()->text(), "0.333");
    EXPECT_EQ(d->TFdensite()->text(), "7.850");
    EXPECT_EQ(d->TabPanel1()->currentIndex(), 0);
    // The first dimension is ready to be typed at once, and it starts empty: the model holds an
    // area, not the diameter it came from.
    EXPECT_TRUE(d->RondDiametre()->hasFocus());
    EXPECT_TRUE(d->RondDiametre()->text().isEmpty());
    EXPECT_TRUE(ihm.Alerts().empty());
    // The material list: the library in English, nothing chosen.
    EXPECT_EQ(d->PopMenuMaterial()->count(), CaractDialogue::NombreMateriaux());
    EXPECT_EQ(d->PopMenuMaterial()->itemText(0).toStdString(), Module1::TabMateriaux[1][1]);
    EXPECT_EQ(d->PopMenuMaterial()->currentIndex(), -1);
    // Two requests, two windows.
    CaractBarre* d2 = Ouvre(2);
    EXPECT_NE(d2, d);
    EXPECT_EQ(Ouverts<CaractBarre>().size(), 2u);
}

// The generator names the two runs Plan (12) and Espace (13) in the test report, instead of their
// index.
INSTANTIATE_TEST_SUITE_P(Treillis, CaractBarreGenre, ::testing::Values(12, 13),
                         [](const auto& i) { return i.param == 12 ? "Plan" : "Espace"; });

TEST_F(CaractBarreTest, ControlsLieAtTheirPlacesWithTheirCaptionsAndNoTooltip)
{
    CaractBarre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size(), QSize(962, 334));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog, so the fixed
    // places below hold for its whole life.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    // The mask joins both flags, so the result is zero, as expected here, only when neither button
    // is present.
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d->isModal());
    // One control and what is expected of it. The text is compared for labels and buttons alone;
    // for the other controls it stays empty and is not looked at.
    struct Cas {
        const char* nom;
        int page;  // 1 to 4 on TabPanel1, 0 elsewhere
        QRect r;
        QString texte;  // of a label or button; unit labels as the window opens (N, mm)
    };
    const QString mm = "mm";
    const Cas cas[] = {
        {"Placard1", 0, {598, 60, 364, 193}, {}},
        {"Label17", 0, {610, 110, 82, 20}, "Young"},
        {"TFyoung", 0, {697, 108, 145, 22}, {}},
        {"Label19", 0, {610, 174, 82, 20}, "SpecG"},
        {"TFdensite", 0, {697, 175, 145, 22}, {}},
        {"UniteYoung", 0, {854, 110, 92, 20}, "N/mm2"},
        {"BtOK", 0, {664, 294, 80, 20}, "OK"},
        {"TabPanel1", 0, {11, 7, 572, 246}, {}},
        {"Label1", 1, {232, 128, 67, 20}, "Diameter"},
        {"RondUniteLg", 1, {452, 128, 100, 20}, mm},
        {"RondDiametre", 1, {311, 127, 129, 22}, {}},
        {"Canvas1", 1, {20, 45, 200, 200}, {}},
        {"TubeDiaUniteLg", 2, {481, 78, 100, 20}, mm},
        {"TubeDiametre", 2, {340, 76, 129, 22}, {}},
        {"Label2", 2, {230, 78, 70, 20}, "Diameter"},
        {"Label10", 2, {230, 110, 70, 20}, "Thickness"},
        {"TubeEpaisseur", 2, {340, 109, 129, 22}, {}},
        {"TubeEpUniteLg", 2, {481, 109, 100, 20}, mm},
        {"Canvas2", 2, {20, 44, 200, 200}, {}},
        {"Label11", 2, {321, 78, 16, 20}, "D"},
        {"Label12", 2, {321, 109, 16, 20}, "E"},
        {"Canvas3", 3, {20, 46, 200, 200}, {}},
        {"RectHauteur", 3, {342, 79, 129, 22}, {}},
        {"Label13", 3, {323, 81, 16, 20}, "H"},
        {"Label14", 3, {232, 81, 79, 20}, "Height"},
        {"RectHauteurUniteLg", 3, {483, 81, 100, 20}, mm},
        {"RectLargeur", 3, {342, 113, 129, 22}, {}},
        {"Label15", 3, {323, 115, 16, 20}, "B"},
        {"Label16", 3, {232, 115, 79, 20}, "Width"},
        {"RectLargeurUniteLg", 3, {483, 115, 100, 20}, mm},
        {"Canvas4", 4, {19, 45, 200, 200}, {}},
        {"TubeRectHauteur", 4, {342, 79, 129, 22}, {}},
        {"Label20", 4, {231, 79, 78, 20}, "Height"},
        {"Label21", 4, {231, 111, 85, 20}, "Width"},
        {"Label22", 4, {321, 79, 26, 20}, "H"},
        {"Label23", 4, {321, 111, 33, 20}, "L"},
        {"TubeRectLargeur", 4, {342, 113, 129, 22}, {}},
        {"Label24", 4, {231, 147, 85, 20}, "Thickness"},
        {"Label25", 4, {321, 147, 33, 20}, "E"},
        {"TubeRectEpaisseur", 4, {342, 145, 129, 22}, {}},
        {"TubeRectHauteurUniteLg", 4, {483, 81, 100, 20}, mm},
        {"TubeRectLargeurUniteLg", 4, {483, 115, 100, 20}, mm},
        {"TubeRectEpaisseurUniteLg", 4, {483, 146, 100, 20}, mm},
        {"Label3", 0, {122, 268, 72, 20}, "Section"},
        {"SectionUniteLg2", 0, {352, 268, 100, 20}, "mm2"},
        {"TFsection", 0, {189, 266, 151, 22}, {}},
        {"PushButton1", 0, {564, 294, 80, 20}, "Cancel"},
        {"PopMenuMaterial", 0, {622, 28, 317, 20}, {}},
    };
    // Guards the table itself: a row lost in an edit would otherwise just reduce what is tested,
    // without a failure.
    EXPECT_EQ(std::size(cas), 48u);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The table counts pages from 1 and the tab widget from 0. The page must be current before
        // isVisible() is asked, because a tab widget hides its other pages. Controls with page 0
        // lie outside the tabs and need no switch.
        if (c.page) d->TabPanel1()->setCurrentIndex(c.page - 1);
        QWidget* ctl = d->findChild<QWidget*>(c.nom);
        ASSERT_NE(ctl, nullptr);
        EXPECT_TRUE(ctl->isVisible());
        EXPECT_EQ(Place(d, c.nom), c.r);
        if (c.page) {
            // The place alone would not show that a control sits on the right page, since the
            // pages overlap. Its parent does.
            EXPECT_EQ(ctl->parentWidget(), d->TabPanel1()->widget(c.page - 1));
        }
        if (auto* l = qobject_cast<QLabel*>(ctl)) {
            EXPECT_EQ(l->text(), c.texte);
        }
        if (auto* b = qobject_cast<QPushButton*>(ctl)) {
            EXPECT_EQ(b->text(), c.texte);
        }
        if (auto* e = qobject_cast<QLineEdit*>(ctl)) {
            EXPECT_FALSE(e->isReadOnly());
        }
    }
    const QStringList pages = {"Round", "Round Tube", "Rectangular", "Tube Rectangular"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d->TabPanel1()->tabText(i), pages[i]);
    }
    for (QWidget* c : d->findChildren<QWidget*>()) {
        EXPECT_TRUE(c->toolTip().isEmpty()) << c->objectName().toStdString();
    }
    // The default button is the one Return presses from a field, so it must be OK and not Cancel.
    EXPECT_TRUE(d->BtOK()->isDefault());
    EXPECT_FALSE(d->PushButton1()->isDefault());
    for (Canevas* c : {d->Canvas1(), d->Canvas2(), d->Canvas3(), d->Canvas4()}) {
        EXPECT_EQ(c->Backdrop().size(), QSize(200, 200)) << c->objectName().toStdString();
        // A sketch that took the focus would add a stop to the Tab order tested below.
        EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(d->Placard1()->title(), QString());
    // The tube's sketch marks its width L, as the letter beside the width field says.
    EXPECT_EQ(d->findChild<QLabel*>("Label23")->text(), "L");
    // ASSERT, because the next line dereferences the picture.
    ASSERT_TRUE(Pictures::TubeRectangulaireL());
    EXPECT_EQ(d->Canvas4()->Backdrop().toImage(), Pictures::TubeRectangulaireL()->toImage());
}

TEST_F(CaractBarreTest, TabMovesThroughThePageFieldsThenAreaModulusDensity)
{
    CaractBarre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // Goes to a page, then six times notes the focused control and presses Tab. It relies on the
    // page change putting the focus in the first field of the new page: the previous walk leaves
    // it elsewhere.
    auto suite = [d](int page) {
        d->TabPanel1()->setCurrentIndex(page);
        std::vector<std::string> noms;
        for (int i = 0; i < 6; ++i) {
            noms.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return noms;
    };
    using V = std::vector<std::string>;
    // Page 0 has one field and shares three with the others, so its walk is four stops long and
    // the last two of the six names show it starting again. On page 3 the six stops are all
    // different.
    EXPECT_EQ(suite(0), (V{"RondDiametre", "TFsection", "TFyoung", "TFdensite", "RondDiametre", "TFsection"}));
    EXPECT_EQ(suite(1), (V{"TubeDiametre", "TubeEpaisseur", "TFsection", "TFyoung", "TFdensite", "TubeDiametre"}));
    EXPECT_EQ(suite(3), (V{"TubeRectHauteur", "TubeRectLargeur", "TubeRectEpaisseur", "TFsection", "TFyoung",
                           "TFdensite"}));
}

TEST_F(CaractBarreTest, EachPageComputesTheAreaWhileTyping)
{
    CaractBarre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // The dimensions are typed in the order given, and a row gives each dimension its page needs,
    // because the same dialog serves all rows and keeps the values of earlier ones. An empty
    // expected area means that the calculator clears the field.
    struct Cas {
        int page;
        std::vector<std::pair<const char*, QString>> dimensions;
        QString aire;  // pi = 3.141592654, three decimals
    };
    // Worked rows: a tube of 10 with wall 1 has an inner diameter of 8, so pi (100 - 64) / 4 =
    // 28.274. A box of 20 by 10 with wall 1 gives 200 - 18 * 8 = 56; with wall 5 the hole has no
    // width and the full 200 remains; wall 6 passes half of 10 and gives no area. The space in "1
    // 0" is ignored, so it reads as 10.
    const Cas cas[] = {
        {0, {{"RondDiametre", "2"}}, "3.142"},  // pi itself
        {0, {{"RondDiametre", "10"}}, "78.540"},
        {0, {{"RondDiametre", "1 0"}}, "78.540"},
        {0, {{"RondDiametre", "2,5"}}, "4.909"},  // pi 6.25 / 4 = 4.9087
        {0, {{"RondDiametre", "1e"}}, ""},
        {0, {{"RondDiametre", "-"}}, ""},
        {0, {{"RondDiametre", ""}}, ""},
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "1"}}, "28.274"},  // 9 pi
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "5"}}, "78.540"},  // the full disc
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "6"}}, ""},        // wall past the centre
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", ""}}, ""},
        {2, {{"RectHauteur", "6"}, {"RectLargeur", "4"}}, "24.000"},
        {3, {{"TubeRectHauteur", "20"}, {"TubeRectLargeur", "10"}, {"TubeRectEpaisseur", "1"}}, "56.000"},
        {3, {{"TubeRectHauteur", "20"}, {"TubeRectLargeur", "10"}, {"TubeRectEpaisseur", "5"}}, "200.000"},
        {3, {{"TubeRectHauteur", "20"}, {"TubeRectLargeur", "10"}, {"TubeRectEpaisseur", "6"}}, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dimensions.front().second.toStdString() + " " + c.dimensions.back().second.toStdString());
        d->TabPanel1()->setCurrentIndex(c.page);
        // No row expects 9, so a calculator that left the field alone would fail the check, also
        // in the rows that expect an empty field.
        d->TFsection()->setText("9");
        for (const auto& [nom, texte] : c.dimensions) Tape(d, nom, texte);
        EXPECT_EQ(d->TFsection()->text(), c.aire);
        // A change of page recomputes nothing.
        d->TabPanel1()->setCurrentIndex((c.page + 1) % 4);
        EXPECT_EQ(d->TFsection()->text(), c.aire);
    }
    EXPECT_TRUE(ihm.Alerts().empty());
    EXPECT_EQ(Modele().cCONECu->Get(1, 4), 12) << "the calculator writes nothing into the model";
}

TEST_F(CaractBarreTest, OkWithoutAChangeWritesNothingEvenForValuesBeyondTheShownDecimals)
{
    Calcule();
    // Neither value survives a trip through three decimals: the first shows as 12.346, and 0.1 +
    // 0.2 is not exactly the double 0.3. If OK read back the shown text of untouched fields, both
    // would change in the model.
    Modele().cCONECu->Put(2, 4, 12.3456789012345);
    Modele().cCONECu->Put(2, 5, 0.1 + 0.2);
    // The flags are set last, after the direct writes to the table, and to the values that a
    // stored change would reverse. Whatever differs after OK is then the work of OK.
    Modele().bModif = false;
    Modele().bCalcul = true;
    const std::vector<double> avant = Rangee(2);
    CaractBarre* d = Ouvre(2);
    ASSERT_NE(d, nullptr);
    QPointer<CaractBarre> garde(d);
    QTest::keyClick(d->RondDiametre(), Qt::Key_Return);  // Return presses OK
    // Deletion of the dialog is deferred to the event loop, which does not run in a test. Sending
    // the DeferredDelete events carries it out, after which the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(garde);
    const std::vector<double> apres = Rangee(2);
    ASSERT_EQ(apres.size(), avant.size());
    for (size_t i = 0; i < avant.size(); ++i) {
        // Compared bit by bit: == would take 0.0 and -0.0 for equal and would miss that kind of
        // rewrite.
        EXPECT_EQ(std::memcmp(&apres[i], &avant[i], sizeof(double)), 0);
    }
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    // The results of the calculation stay available, since nothing they depend on has changed. The
    // next test shows the opposite case.
    EXPECT_TRUE(w->ButDeplts()->isEnabled());
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractBarreTest, OkStoresTheChangedValuesMarksTheDocumentAndTheGridShowsThem)
{
    Calcule();
    Modele().bModif = false;
    CaractBarre* d = Ouvre(3);
    ASSERT_NE(d, nullptr);
    // Typing the diameter makes the calculator fill the area, so the area counts as changed
    // although its own field is never typed in.
    Tape(d, "RondDiametre", "10");
    Tape(d, "TFyoung", "2.1e5");
    Tape(d, "TFdensite", "7.8");  // the same value: not a change
    QTest::mouseClick(d->BtOK(), Qt::LeftButton);
    EXPECT_EQ(Modele().cCONECu->Get(3, 3), 210000);
    // The calculated area itself, not its three shown decimals: pi 10² / 4.
    const double aire = 3.141592654 * 100 / 4;
    // 78.53981635, where the field shows 78.540. EXPECT_DOUBLE_EQ allows for the last bits, as the
    // dialog may multiply and divide in another order.
    EXPECT_DOUBLE_EQ(Modele().cCONECu->Get(3, 4), aire);
    EXPECT_EQ(Modele().cCONECu->Get(3, 5), 7.8);
    EXPECT_EQ(Modele().cCONECu->Get(2, 4), 12) << "other bars keep theirs";
    EXPECT_TRUE(Modele().bModif);
    // A stored change makes earlier results out of date: the calculated flag falls and the results
    // button is disabled with it.
    EXPECT_FALSE(Modele().bCalcul);
    EXPECT_FALSE(w->ButDeplts()->isEnabled());
    EXPECT_TRUE(Ouverts<CaractBarre>().empty());
    // The grid shows the model's own table, the same object and not a copy, so the values read
    // through G() below are the stored ones.
    ASSERT_EQ(TableAffichee(), Modele().cCONECu);
    EXPECT_DOUBLE_EQ(G()->Get(3, 4), aire);
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractBarreTest, ACalculatedAreaIsStoredWholeUntilItsFieldIsEdited)
{
    // In metres a small bar's area shows as 0.000; it is stored as calculated. Typed,
    // 0 is an area the calculation refuses.
    const double avant = Modele().cCONECu->Get(3, 4);
    // The order of the rows matters. The refused one comes first, while the model still holds the
    // value read above; the next two store a new area. For a diameter of 0.01 the calculated area
    // is about 0.0000785, hence the shown 0.000.
    const struct {
        const char* nom;
        const char* aireTapee;  // typed into the area field after the calculation, or null
        double stockee;
        bool refusee;
    } cas[] = {
        {"its own text typed again", "0.000", avant, true},
        {"calculated", nullptr, 3.141592654 * 0.01 * 0.01 / 4, false},
        {"typed over", "0.25", 0.25, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ihm.Clear();
        CaractBarre* d = Ouvre(3);
        ASSERT_NE(d, nullptr);
        Tape(d, "RondDiametre", "0.01");
        EXPECT_EQ(d->TFsection()->text(), "0.000");
        // Typing makes the field's text count in place of the calculated value, even when the text
        // is identical: "0.000" then means 0.
        if (c.aireTapee) Tape(d, "TFsection", c.aireTapee);
        QTest::mouseClick(d->BtOK(), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(Modele().cCONECu->Get(3, 4), c.stockee);
        if (c.refusee) {
            EXPECT_EQ(ihm.messages,
                      std::vector<std::string>{"Incorrect numerical value. Section must be a number other than 0."});
            // A refusal leaves the dialog open, so it is closed here before the next row opens its
            // own.
            d->close();
        } else {
            EXPECT_TRUE(ihm.Alerts().empty());
        }
    }
}

TEST_F(CaractBarreTest, UnderADecimalCommaTheFieldsShowItAndTakeACommaOrAPointTyped)
{
    // Set before the dialog opens, because the fields are formatted then.
    LocaleNumerique virgule(LocaleVirgule());
    ASSERT_TRUE(virgule.Ok()) << kLocaleManquante;
    Modele().cCONECu->Put(2, 4, 1.0 / 3.0);
    Modele().cCONECu->Put(2, 5, 7.85);
    CaractBarre* d = Ouvre(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TFsection()->text(), "0,333");
    EXPECT_EQ(d->TFdensite()->text(), "7,850");
    // The calculator reads either mark and shows the area with the comma.
    Tape(d, "RondDiametre", "2,5");
    EXPECT_EQ(d->TFsection()->text(), "4,909");  // pi 6.25 / 4 = 4.9087
    Tape(d, "RondDiametre", "2.5");
    EXPECT_EQ(d->TFsection()->text(), "4,909");
    Tape(d, "TFyoung", "2,1e5");
    Tape(d, "TFdensite", "7.9");
    QTest::mouseClick(d->BtOK(), Qt::LeftButton);
    EXPECT_EQ(Modele().cCONECu->Get(2, 3), 210000);
    // The tolerance is half a unit of the third decimal: it accepts the area kept whole, 4.90874,
    // as well as the shown 4.909.
    EXPECT_NEAR(Modele().cCONECu->Get(2, 4), 3.14159265358979 * 6.25 / 4, 5e-4);
    EXPECT_EQ(Modele().cCONECu->Get(2, 5), 7.9);
    EXPECT_TRUE(ihm.Alerts().empty());
    ASSERT_EQ(TableAffichee(), Modele().cCONECu);
    EXPECT_EQ(G()->GetStr(2, 5).trimmed(), "7,900");
}

TEST_F(CaractBarreTest, ARefusedFieldStopsOkWithAMessageNamingItAndStoresNothing)
{
    // A field, the text typed into it and the end of the message expected. The texts cover
    // letters, nothing, blanks, a lone sign, an unfinished exponent, a zero written "-0,0", and
    // 1e999, which is beyond the range of a double and is reported as not a number.
    struct Cas {
        const char* champ;
        QString texte;
        const char* message;
    };
    const char* const nombre = " must be a number.";
    const char* const nonNul = " must be a number other than 0.";
    // A bar of no modulus or no area cannot be calculated; a density of 0 can.
    const Cas cas[] = {{"TFyoung", "abc", nombre},  {"TFyoung", "", nombre},       {"TFyoung", "0", nonNul},
                       {"TFsection", "-", nombre},  {"TFsection", "1e", nombre},   {"TFsection", "-0,0", nonNul},
                       {"TFdensite", "  ", nombre}, {"TFdensite", "1e999", nombre}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " '" + c.texte.toStdString() + "'");
        Modele().bModif = false;
        const std::vector<double> avant = Rangee(1);
        CaractBarre* d = Ouvre(1);
        ASSERT_NE(d, nullptr);
        // A valid change beside the slip is not stored either.
        Tape(d, "RondDiametre", "10");
        // Typed after the diameter, since the calculator would otherwise overwrite the bad text
        // put in the area field.
        Tape(d, c.champ, c.texte);
        QTest::mouseClick(d->BtOK(), Qt::LeftButton);
        const std::string nom = c.champ == std::string("TFyoung") ? "Young"
                                : c.champ == std::string("TFsection") ? "Section"
                                                                      : "SpecG";
        EXPECT_EQ(ihm.Alerts(),
                  (std::vector<std::string>{"Beep", "MsgBox:Incorrect numerical value. " + nom + c.message}));
        EXPECT_TRUE(d->isVisible());
        QLineEdit* f = Champ(d, c.champ);
        EXPECT_TRUE(f->hasFocus());
        // With its whole text selected, the faulty entry is replaced by the next key typed.
        EXPECT_EQ(f->selectedText(), f->text());
        EXPECT_EQ(Rangee(1), avant);
        EXPECT_FALSE(Modele().bModif);
        d->close();
    }
}

TEST_F(CaractBarreTest, AnAreaEmptiedByTheCalculatorNamesTheDimensionToCorrect)
{
    // A row types dimensions that give no area, then names the field that must receive the focus
    // and the message that explains it. The area field is empty too, but the user is sent to the
    // dimension that caused it.
    struct Cas {
        const char* nom;
        int page;
        std::vector<std::pair<const char*, const char*>> tapes;
        const char* fautif;
        const char* message;
        double aire;  // once the wall or the diameter is typed 1; pi as the calculator takes it
    };
    const double pi = 3.141592654;
    // The message names the side that limits the wall. For 10 by 4 and a wall of 2.5, half the
    // width is 2 and half the height 5, so it is Width; for 3 by 8 and a wall of 2, half the
    // height is 1.5, so it is Height. With the wall corrected to 1 the areas are 40 - 8 * 2 = 24
    // and 24 - 1 * 6 = 18.
    const Cas cas[] = {
        {"tube wall over half the diameter", 1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "5.5"}}, "TubeEpaisseur",
         "Thickness must be a number from 0 to half of Diameter.", pi * (100 - 64) / 4},
        {"negative wall", 1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "-1"}}, "TubeEpaisseur",
         "Thickness must be a number from 0 to half of Diameter.", pi * (100 - 64) / 4},
        {"box wall over half its width", 3,
         {{"TubeRectHauteur", "10"}, {"TubeRectLargeur", "4"}, {"TubeRectEpaisseur", "2.5"}}, "TubeRectEpaisseur",
         "Thickness must be a number from 0 to half of Width.", 10 * 4 - 8 * 2},
        {"box wall over half its height", 3,
         {{"TubeRectHauteur", "3"}, {"TubeRectLargeur", "8"}, {"TubeRectEpaisseur", "2"}}, "TubeRectEpaisseur",
         "Thickness must be a number from 0 to half of Height.", 3 * 8 - 1 * 6},
        {"diameter cleared", 0, {{"RondDiametre", "4"}, {"RondDiametre", ""}}, "RondDiametre",
         "Diameter must be a number.", pi / 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ihm.Clear();
        // Read again for each row, because the end of the previous one stored a new area in this
        // bar.
        const std::vector<double> avant = Rangee(1);
        CaractBarre* d = Ouvre(1);
        ASSERT_NE(d, nullptr);
        d->TabPanel1()->setCurrentIndex(c.page);
        for (const auto& [champ, texte] : c.tapes) Tape(d, champ, texte);
        EXPECT_TRUE(d->TFsection()->text().isEmpty());
        QTest::mouseClick(d->BtOK(), Qt::LeftButton);
        EXPECT_EQ(ihm.messages, std::vector<std::string>{std::string("Incorrect numerical value. ") + c.message});
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(Champ(d, c.fautif)->hasFocus());
        EXPECT_EQ(Rangee(1), avant);
        // Corrected, the area is calculated again and OK stores it.
        Tape(d, c.fautif, "1");
        EXPECT_FALSE(d->TFsection()->text().isEmpty());
        ihm.Clear();
        QTest::mouseClick(d->BtOK(), Qt::LeftButton);
        EXPECT_TRUE(ihm.Alerts().empty());
        EXPECT_DOUBLE_EQ(Modele().cCONECu->Get(1, 4), c.aire);
    }
}

TEST_F(CaractBarreTest, OkOnABarDeletedMeanwhileTellsTheUserAndStoresNothing)
{
    CaractBarre* d = Ouvre(3);
    ASSERT_NE(d, nullptr);
    Tape(d, "TFyoung", "1");
    // Row 3 deleted in the grid while the dialog is open.
    CliqueCellule(1, 3);
    // Works on the row of the cell just clicked, so the click must come first.
    w->_SaisieDelLine_Action();
    ASSERT_EQ(Modele().cCONECu->NbLignes, 2);
    // Set after the deletion, so that the checks below see the effect of OK alone.
    Modele().bModif = false;
    Modele().bCalcul = true;
    const std::vector<double> r1 = Rangee(1), r2 = Rangee(2);
    ihm.Clear();
    QTest::mouseClick(d->BtOK(), Qt::LeftButton);
    EXPECT_EQ(ihm.Alerts(),
              (std::vector<std::string>{"Beep", "MsgBox:" + CaractElement::MessageElementDisparu(3)}));
    EXPECT_EQ(Rangee(1), r1);
    EXPECT_EQ(Rangee(2), r2);
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    // Unlike a refused field, which the user can correct, a bar that is gone leaves nothing to do
    // in the dialog, so it closes.
    EXPECT_TRUE(Ouverts<CaractBarre>().empty());
}

TEST_F(CaractBarreTest, CancelCloseBoxFileCloseAndEscapeStoreNothing)
{
    enum class Sortie { Annuler, Croix, Menu, Echap };
    for (Sortie s : {Sortie::Annuler, Sortie::Croix, Sortie::Menu, Sortie::Echap}) {
        SCOPED_TRACE(int(s));
        Modele().bModif = false;
        const std::vector<double> avant = Rangee(1);
        CaractBarre* d = Ouvre(1);
        ASSERT_NE(d, nullptr);
        QPointer<CaractBarre> garde(d);
        Tape(d, "TFyoung", "5");
        // Emits the menu's signal as a choice of its third row would, so that values filled in by
        // a material are also among those to be dropped.
        d->PopMenuMaterial()->activated(2);
        switch (s) {
        case Sortie::Annuler: QTest::mouseClick(d->PushButton1(), Qt::LeftButton); break;
        case Sortie::Croix: d->close(); break;
        case Sortie::Menu: QTest::keyClick(d->TFyoung(), Qt::Key_W, Qt::ControlModifier); break;
        case Sortie::Echap: QTest::keyClick(d->TFyoung(), Qt::Key_Escape); break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Three of the exits destroy the dialog; Escape leaves it open, and it is closed by hand
        // on the next line.
        EXPECT_EQ(bool(garde), s == Sortie::Echap) << "Escape presses no button";
        if (garde) garde->close();
        EXPECT_EQ(Rangee(1), avant);
        EXPECT_FALSE(Modele().bModif);
        EXPECT_TRUE(w->isVisible()) << "File > Close closes the dialog only";
    }
}

TEST_F(CaractBarreTest, ChoosingAMaterialFillsModulusAndDensityInTheCurrentUnits)
{
    struct Cas {
        const char* force;
        const char* longueur;
        double young;  // 216000 MPa = 216000e6 N/m2
    };
    // One N/mm2 is 1e6 N/m2, and a Kg of force is 9.81 N. In Kg and cm the modulus is therefore
    // 216000e6 / 9.81 / 1e4, about 2201834.862.
    const Cas cas[] = {{"N", "mm", 216000.0},
                       {"N", "m", 216000e6},
                       {"Kg", "mm", 216000.0 / 9.81},
                       {"Kg", "cm", 216000e6 / (9.81 * 1e4)}};
    CaractBarre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Module1::TabMateriaux[1][2], "216000");
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.force) + " " + c.longueur);
        // The document's own units, under which every operation on it runs.
        Modele().UniteForce = c.force;
        // Changed while the dialog is open: the conversion must read the units at the moment of
        // the choice, not those of the opening.
        Modele().UniteLongueur = c.longueur;
        d->TFsection()->setText("5");
        d->PopMenuMaterial()->activated(0);
        // Shown in the number format, kept whole.
        double e = 0;
        ASSERT_TRUE(CaractDialogue::LitNombre(d->TFyoung()->text(), e));
        EXPECT_NEAR(e, c.young, 5e-4);
        EXPECT_EQ(d->TFyoung()->text().toStdString(), Module1::FormatNombre(c.young));
        EXPECT_EQ(d->TFdensite()->text(), "7.800");
        EXPECT_EQ(d->TFsection()->text(), "5");
        // The labels keep the units of the opening.
        EXPECT_EQ(d->UniteYoung()->text(), "N/mm2");
    }
    EXPECT_FALSE(Modele().bModif) << "a material reaches the model only through OK";
    // OK stores the converted modulus itself, not its three shown decimals.
    QTest::mouseClick(d->BtOK(), Qt::LeftButton);
    // The relative tolerance of 1e-12 allows about 2e-6 here. The shown text 2201834.862 is some
    // 4e-4 away from the exact value, so storing it would fail.
    EXPECT_NEAR(Modele().cCONECu->Get(1, 3), cas[3].young, 1e-12 * cas[3].young);
    EXPECT_EQ(Modele().cCONECu->Get(1, 5), 7.8);
}

TEST_F(CaractBarreTest, AMaterialFileReplacesTheBuiltInRowsInTheMenuAndTheFields)
{
    const std::string chemin = ::testing::TempDir() + "kv_caract_materiaux.csv";
    {
        std::ofstream f(chemin, std::ios::binary);
        // The fields are separated by semicolons, which leaves the comma free as a decimal mark:
        // 7,85 and 0.6 are both read. The second column gives the name in the menu.
        f << "Acier doux;Mild steel;210000;81000;0.3;7,85\r\nBois;Wood;11000;690;0.35;0.6\r\n";
    }
    Module1::LoadMaterial(chemin);
    std::remove(chemin.c_str());
    CaractBarre* d = Ouvre(2);
    // A plain test instead of ASSERT, which would leave the function at once and skip the reload
    // below. The material table is shared by the whole program, so the two rows would then reach
    // other tests.
    if (d) {
        EXPECT_EQ(d->PopMenuMaterial()->count(), 2);
        EXPECT_EQ(d->PopMenuMaterial()->itemText(0), "Mild steel");
        EXPECT_EQ(d->PopMenuMaterial()->itemText(1), "Wood");
        d->PopMenuMaterial()->activated(1);
        // Modulus and density in the one format of the dialog.
        EXPECT_EQ(d->TFyoung()->text(), "11000.000");
        EXPECT_EQ(d->TFdensite()->text(), "0.600");
        d->PopMenuMaterial()->activated(0);
        EXPECT_EQ(d->TFyoung()->text(), "210000.000");
        EXPECT_EQ(d->TFdensite()->text(), "7.850");
        // Filled again, the menu lists each material once.
        d->InitMaterial();
        EXPECT_EQ(d->PopMenuMaterial()->count(), 2);
    }
    // Back to the built-in rows for the other tests.
    Module1::LoadMaterial(chemin + ".absent");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(CaractDialogue::NombreMateriaux(), 16);
}

TEST_F(CaractBarreTest, TheDialogClosesWithItsDocumentWindow)
{
    QPointer<CaractBarre> d = Ouvre(1);
    ASSERT_TRUE(d);
    // Destroys the window outright, without closing it first. The dialog must follow without any
    // action of its own.
    delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
}

TEST_F(CaractBarreTest, EachPageShowsItsSketchCaptionAndField)
{
    CaractBarre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    for (int page = 0; page < 4; ++page) MontrePage(d, page, "CaractBarre");
}

TEST_F(CaractBarreTest, UnitLabelsTakeTheDocumentsUnitsWhenTheDialogOpens)
{
    // Set before the opening, which is when the labels take their units; a later change does not
    // reach them, as the material test shows.
    Modele().UniteForce = "Kg";
    Modele().UniteLongueur = "cm";
    CaractBarre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->UniteYoung()->text(), "Kg/cm2");
    EXPECT_EQ(d->SectionUniteLg2()->text(), "cm2");
    for (QLabel* l : {d->RondUniteLg(), d->TubeDiaUniteLg(), d->TubeEpUniteLg(), d->RectHauteurUniteLg(),
                      d->RectLargeurUniteLg(), d->TubeRectHauteurUniteLg(), d->TubeRectLargeurUniteLg(),
                      d->TubeRectEpaisseurUniteLg()})
        EXPECT_EQ(l->text(), "cm") << l->objectName().toStdString();
    // Values are shown as the table holds them: no unit factor.
    EXPECT_EQ(d->TFyoung()->text(), "200000.000");
}

// The dialog needs no document window but its interface: a stand-in one gets the calls
// of an OK that stored, in order, and no call once it is gone.
TEST_F(CaractBarreTest, TheDialogReachesItsWindowThroughItsInterfaceOnly)
{
    auto temoin = std::make_unique<FenetreTemoin>();
    temoin->autreModele = &Modele();
    Modele().cCONECu->Put(1, 5, 7.85);
    // The dialog class's own Ouvre, not the fixture's: no grid or double click is involved, just
    // an IFenetre1 and a bar number.
    QPointer<CaractBarre> d = static_cast<CaractBarre*>(CaractBarre::Ouvre(temoin.get(), 1));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pFenetre(), temoin.get());
    EXPECT_EQ(d->TFdensite()->text(), "7.850");
    Tape(d, "TFdensite", "2.5");
    QTest::mouseClick(d->BtOK(), Qt::LeftButton);
    EXPECT_EQ(Modele().cCONECu->Get(1, 5), 2.5);
    // The exact list also proves that no other recorded call was made. The document is marked as
    // modified before its table and its drawing are refreshed.
    EXPECT_EQ(temoin->appels, (std::vector<std::string>{"MarqueModifie", "MajTab", "Redessine"}));

    // Its window gone, the dialog has closed with it and calls nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    d = static_cast<CaractBarre*>(CaractBarre::Ouvre(temoin.get(), 1));
    ASSERT_TRUE(d);
    // The record dies with the window, so what can be checked afterwards is that the dialog is
    // gone too.
    temoin.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
}
