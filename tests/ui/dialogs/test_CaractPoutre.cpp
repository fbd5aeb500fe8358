// The beam characteristics dialog, opened by a double click on an element of a plane
// frame (the model kind) or of a frame of the tests' own with the element table of a
// plane or space frame.
#include "CaractFixture.h"

#include "common/Module1.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "ui/dialogs/CaractPoutre.h"
#include "ui/shell/Canevas.h"
#include "ui/shell/Pictures.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <cmath>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>

namespace {

using Textes = std::vector<QString>;

// The order is that of every expected list below: area, inertias u, v, w, then fibres u, v, w.
// Changing it here means reordering all those lists.
const char* const kSection[] = {"TFsection", "TFinertieU", "TFinertieV", "TFinertieW",
                                "TFfibreU",  "TFfibreV",   "TFfibreW"};
// Controls that only a space frame uses, with their captions and units. The plane frame tests
// require them hidden, the space frame test requires them visible.
const char* const kEspace[] = {"LabelTFInertieU", "TFinertieU",    "InertieUniteLg4u", "LabelTfInertieV", "TFinertieV",
                               "InertieUniteLg4v", "LabelTffibreu", "TFfibreU",         "UniteLgFibreU",   "LabelTffibrew",
                               "TFfibreW",        "UniteLgFibreW", "LabelTrans",       "TFtrans",         "UniteTrans"};

// Opens the dialog through the document window, as a user does, on a model chosen by Genre or
// Modele0. The derived fixtures change only that choice, so the same helpers serve the plane
// frame, the space frame and the tests' own frame.
class CaractPoutreTest : public CaractFixture {
protected:
    // The model of the test: 22 the plane frame kind, 23 a space frame of the tests.
    virtual int64_t Genre() const { return 23; }
    // Genre 22 gives the real plane frame with its own example data. Otherwise it is a
    // CadreTemoin, whose element rows the tests can fill with values of their choice.
    std::shared_ptr<ElemFin> Modele0() override
    {
        if (Genre() == 22) return std::make_shared<Poutre2D>();
        return std::make_shared<CadreTemoin>(Genre());
    }

    void SetUp() override
    {
        CaractFixture::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so it is looked for
        // here before the model is touched.
        ASSERT_FALSE(HasFatalFailure());
        // Only the tests' own frame gets this row: E, G, A, Iv, Iw, fibres u, v, w and density.
        // For the two real models the cast gives null and their example data stays.
        if (auto* c = dynamic_cast<CadreTemoin*>(&Modele()))
            c->Ligne(1, {210000, 81000, 400, 2, 3, 5, 6, 7, 7.85});
    }

    // Returns null after recording a failure, so callers assert on the result. It waits for
    // activation because focus and key events depend on it, and clears the recorder so that later
    // checks see only alerts raised after the opening.
    CaractPoutre* Ouvre(int64_t r)
    {
        CaractPoutre* d = DoubleClic<CaractPoutre>(r);
        EXPECT_NE(d, nullptr);
        if (d) {
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        }
        ihm.Clear();
        return d;
    }

    // Returns the texts as displayed, so comparisons are on rounded values and not on the doubles
    // behind them.
    static Textes Section(QWidget* d)
    {
        Textes t;
        for (const char* nom : kSection) t.push_back(Texte(d, nom));
        return t;
    }

    // For an OK that is expected to succeed. The queued deletion is run here, so the caller's
    // pointer to the dialog is dangling afterwards and must not be used again.
    void OkSansRien(QWidget* d)
    {
        QPointer<QWidget> garde(d);
        QTest::mouseClick(d->findChild<QPushButton*>("BtOK"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(garde) << "OK closes the dialog";
    }
};

class CaractPoutrePlan : public CaractPoutreTest {
protected:
    // Makes the base fixture build a Poutre2D, whose rows have fewer columns: no G, Iv, fibre u or
    // fibre w.
    int64_t Genre() const override { return 22; }
};

// The space frame kind's own example: one beam 1-2 with E 200000, G 80000, A 400,
// Iv = Iw = 13333, fibres 14, 10, 10, density 7.8.
class CaractPoutreEspace : public CaractPoutreTest {
protected:
    // Replaces the choice by Genre altogether, so the example row of Poutre3D is kept by SetUp.
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<Poutre3D>(); }
};

}  // namespace

TEST_F(CaractPoutreEspace, ASpaceFrameBeamIsShownAndItsNewSectionStoredAfterACalculation)
{
    // Calculated first, so that the cleared bCalcul and the disabled button at the end can only
    // come from OK. bModif is reset for the same reason.
    Calcule();
    Modele().bModif = false;
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // The second value, 26666, is the sum of Iv and Iw, 13333 each; it is derived for display and
    // has no column of its own.
    EXPECT_EQ(Section(d),
              (Textes{"400.000", "26666.000", "13333.000", "13333.000", "14.000", "10.000", "10.000"}));
    EXPECT_EQ(d->TFyoung()->text(), "200000.000");
    EXPECT_EQ(d->TFtrans()->text(), "80000.000");
    EXPECT_EQ(d->TFdensite()->text(), "7.800");
    // Page 3 is the rectangular tube, and typing its three dimensions refills the section fields
    // without a button.
    d->TabPanel1()->setCurrentIndex(3);
    Tape(d, "TubeRectHauteur", "6");
    Tape(d, "TubeRectLargeur", "4");
    Tape(d, "TubeRectEpaisseur", "1");
    OkSansRien(d);
    // E, G, A 16, Iv 88/3, Iw 184/3 and the fibres, as the calculator computed them.
    const std::vector<double> r = Rangee(1);
    // For 6 by 4 with a wall of 1, the hole is 4 by 2. A = 24 - 8 = 16, Iv = (6 * 4^3 - 4 * 2^3) /
    // 12 = 88/3, Iw = (4 * 6^3 - 2 * 4^3) / 12 = 184/3. The fibres are half the diagonal, 3 and 2.
    const std::vector<double> attendu = {200000, 80000, 16, 88.0 / 3, 184.0 / 3, std::sqrt(52.0) / 2, 3, 2, 7.8};
    // The first two columns of a row are the nodes, hence the shift by 2. The whole doubles are
    // expected, not the three decimals on display.
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_DOUBLE_EQ(r[i + 2], attendu[i]) << i;
    EXPECT_TRUE(Modele().bModif);
    EXPECT_FALSE(Modele().bCalcul);
    EXPECT_FALSE(w->ButDeplts()->isEnabled()) << "the old results are out of date";
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractPoutrePlan, APlaneFrameElementShowsItsFiveValuesAndHidesTheSpaceFields)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Element N° 1"));
    EXPECT_EQ(d->TFyoung()->text(), "200000.000");
    EXPECT_EQ(d->TFsection()->text(), "400.000");
    EXPECT_EQ(d->TFinertieW()->text(), "13333.000");
    EXPECT_EQ(d->TFfibreV()->text(), "10.000");
    EXPECT_EQ(d->TFdensite()->text(), "7.800");
    // Hidden fields still exist and hold a formatted zero, so findChild must find them while
    // isVisible is false.
    for (const char* nom : kEspace) {
        QWidget* c = d->findChild<QWidget*>(nom);
        ASSERT_NE(c, nullptr) << nom;
        EXPECT_FALSE(c->isVisible()) << nom;
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            EXPECT_EQ(e->text(), "0.000") << nom;
        }
    }
    // The cursor starts in the calculator's first page and not in the element's own values.
    EXPECT_TRUE(d->RondDiametre()->hasFocus());
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractPoutreTest, ASpaceFrameElementShowsItsNineValuesAndTheTorsionInertia)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // The row holds no torsion inertia: the 5.000 after the area is Iv + Iw = 2 + 3.
    const Textes attendu = {"400.000", "5.000", "2.000", "3.000", "5.000", "6.000", "7.000"};
    EXPECT_EQ(Section(d), attendu);
    EXPECT_EQ(d->TFyoung()->text(), "210000.000");
    EXPECT_EQ(d->TFtrans()->text(), "81000.000");
    EXPECT_EQ(d->TFdensite()->text(), "7.850");
    for (const char* nom : kEspace) {
        EXPECT_TRUE(d->findChild<QWidget*>(nom)->isVisible()) << nom;
    }
    EXPECT_EQ(d->PopMenuMaterial()->count(), 16);
    EXPECT_EQ(d->PopMenuMaterial()->currentIndex(), -1);
}

TEST_F(CaractPoutreTest, ControlsLieAtTheirPlacesWithTheirCaptions)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size(), QSize(974, 470));
    // Equal minimum and maximum sizes mean that the window cannot be resized, which the fixed
    // places below depend on.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    struct Cas {
        const char* nom;
        // 0 stands for a control outside the tabs; 1 to 4 is the tab page counted from 1, so the
        // tab index is this number less 1.
        int page;
        QRect r;
        QString texte;
    };
    const QString mm = "mm";
    const Cas cas[] = {
        {"PopMenuMaterial", 0, {610, 26, 317, 20}, {}},
        {"Placard1", 0, {598, 58, 364, 195}, {}},
        {"TabPanel1", 0, {11, 7, 572, 246}, {}},
        {"Label3", 0, {122, 268, 72, 20}, "Section"},
        {"TFsection", 0, {189, 266, 151, 22}, {}},
        {"SectionUniteLg2", 0, {352, 268, 100, 20}, "mm2"},
        {"LabelTFInertieU", 0, {11, 300, 70, 20}, "Inertia to u"},
        {"TFinertieU", 0, {83, 301, 145, 22}, {}},
        {"InertieUniteLg4u", 0, {240, 303, 100, 20}, "mm4"},
        {"LabelTfInertieV", 0, {11, 332, 70, 20}, "Inertia to v"},
        {"TFinertieV", 0, {83, 335, 145, 22}, {}},
        {"InertieUniteLg4v", 0, {240, 336, 100, 20}, "mm4"},
        {"LabelTfInertieW", 0, {11, 364, 70, 20}, "Inertia to w"},
        {"TFinertieW", 0, {83, 369, 145, 22}, {}},
        {"InertieUniteLg4w", 0, {240, 371, 100, 20}, "mm4"},
        {"LabelTffibreu", 0, {380, 302, 82, 20}, "Ext. fibre/u"},
        {"TFfibreU", 0, {467, 300, 145, 22}, {}},
        {"UniteLgFibreU", 0, {624, 300, 100, 20}, mm},
        {"LabelTffibrev", 0, {380, 334, 82, 20}, "Ext. fibre/v"},
        {"TFfibreV", 0, {467, 336, 145, 22}, {}},
        {"UniteLgFibreV", 0, {625, 336, 100, 20}, mm},
        {"LabelTffibrew", 0, {380, 366, 82, 20}, "Ext. fibre/w"},
        {"TFfibreW", 0, {467, 370, 145, 22}, {}},
        {"UniteLgFibreW", 0, {624, 370, 100, 20}, mm},
        {"PushButton1", 0, {489, 430, 80, 20}, "Cancel"},
        {"BtOK", 0, {592, 430, 80, 20}, "OK"},
        {"Label17", 0, {610, 109, 82, 20}, "Young"},
        {"TFyoung", 0, {697, 107, 145, 22}, {}},
        {"UniteYoung", 0, {854, 109, 92, 20}, "N/mm2"},
        {"LabelTrans", 0, {610, 141, 82, 20}, "G modulus"},
        {"TFtrans", 0, {697, 140, 145, 22}, {}},
        {"UniteTrans", 0, {854, 144, 100, 20}, "N/mm2"},
        {"Label19", 0, {610, 173, 82, 20}, "SpecG"},
        {"TFdensite", 0, {697, 174, 145, 22}, {}},
        {"Canvas1", 1, {20, 45, 200, 200}, {}},
        {"Label1", 1, {232, 128, 67, 20}, "Diameter"},
        {"RondDiametre", 1, {311, 127, 129, 22}, {}},
        {"RondUniteLg", 1, {452, 128, 100, 20}, mm},
        {"Canvas2", 2, {20, 44, 200, 200}, {}},
        {"Label2", 2, {230, 78, 70, 20}, "Diameter"},
        {"Label11", 2, {321, 78, 16, 20}, "D"},
        {"TubeDiametre", 2, {340, 76, 129, 22}, {}},
        {"TubeDiaUniteLg", 2, {481, 78, 100, 20}, mm},
        {"Label10", 2, {230, 110, 70, 20}, "Thickness"},
        {"Label12", 2, {321, 109, 16, 20}, "E"},
        {"TubeEpaisseur", 2, {340, 109, 129, 22}, {}},
        {"TubeEpUniteLg", 2, {481, 109, 100, 20}, mm},
        {"Canvas3", 3, {20, 46, 200, 200}, {}},
        {"Label14", 3, {232, 81, 70, 20}, "Height"},
        {"Label13", 3, {323, 81, 16, 20}, "H"},
        {"RectHauteur", 3, {342, 79, 129, 22}, {}},
        {"RectHauteurUniteLg", 3, {483, 81, 100, 20}, mm},
        {"Label16", 3, {232, 115, 70, 20}, "Width"},
        {"Label15", 3, {323, 115, 16, 20}, "B"},
        {"RectLargeur", 3, {342, 113, 129, 22}, {}},
        {"RectLargeurUniteLg", 3, {483, 115, 100, 20}, mm},
        {"Canvas4", 4, {20, 46, 200, 200}, {}},
        {"Label20", 4, {232, 81, 80, 20}, "Height"},
        {"Label21", 4, {323, 81, 16, 20}, "H"},
        {"TubeRectHauteur", 4, {342, 79, 129, 22}, {}},
        {"TubeRectHauteurUniteLg", 4, {483, 81, 100, 20}, mm},
        {"Label23", 4, {232, 113, 80, 20}, "Width"},
        {"Label25", 4, {324, 113, 16, 20}, "B"},
        {"TubeRectLargeur", 4, {342, 113, 129, 22}, {}},
        {"TubeRectLargeurUniteLg", 4, {483, 113, 100, 20}, mm},
        {"Label24", 4, {232, 145, 80, 20}, "Thickness"},
        {"Label26", 4, {324, 145, 16, 20}, "E"},
        {"TubeRectEpaisseur", 4, {342, 145, 129, 22}, {}},
        {"TubeRectEpaisseurUniteLg", 4, {483, 147, 100, 20}, mm},
    };
    // Guards the table itself: a row lost in an edit would otherwise go unnoticed.
    EXPECT_EQ(std::size(cas), 69u);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The page has to be turned first, because a control on a tab page that is not current is
        // not visible.
        if (c.page) d->TabPanel1()->setCurrentIndex(c.page - 1);
        QWidget* ctl = d->findChild<QWidget*>(c.nom);
        ASSERT_NE(ctl, nullptr);
        EXPECT_TRUE(ctl->isVisible());
        EXPECT_EQ(Place(d, c.nom), c.r);
        if (c.page) {
            // The place alone would not show on which page a control sits, since the pages
            // overlap, so its parent is checked too.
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
    for (QWidget* c : d->findChildren<QWidget*>()) {
        EXPECT_TRUE(c->toolTip().isEmpty()) << c->objectName().toStdString();
    }
    EXPECT_TRUE(d->BtOK()->isDefault());
    for (Canevas* c : {d->Canvas1(), d->Canvas2(), d->Canvas3(), d->Canvas4()})
        EXPECT_EQ(c->Backdrop().size(), QSize(200, 200)) << c->objectName().toStdString();
    // Here the tube's width is B, on the sketch as beside the field.
    EXPECT_EQ(d->findChild<QLabel*>("Label25")->text(), "B");
    ASSERT_TRUE(Pictures::TubeRectangulaire());
    // Compared pixel by pixel with the loaded picture, so a canvas showing another section's
    // sketch fails even though the sizes agree.
    EXPECT_EQ(d->Canvas4()->Backdrop().toImage(), Pictures::TubeRectangulaire()->toImage());
}

TEST_F(CaractPoutreTest, TabMovesThroughThePageFieldsThenTheSectionThenTheMaterial)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // On the tube page the chain has two page fields, the seven section fields and three material
    // fields, twelve in all.
    d->TabPanel1()->setCurrentIndex(1);
    std::vector<std::string> noms;
    // The name is recorded before Tab is pressed. The thirteenth turn therefore shows the return
    // to the first field, with neither the buttons nor the material list in between.
    for (int i = 0; i < 13; ++i) {
        noms.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(noms, (std::vector<std::string>{"TubeDiametre", "TubeEpaisseur", "TFsection", "TFinertieU", "TFinertieV",
                                              "TFinertieW", "TFfibreU", "TFfibreV", "TFfibreW", "TFyoung", "TFtrans",
                                              "TFdensite", "TubeDiametre"}));
}

TEST_F(CaractPoutreTest, EachPageComputesTheSevenSectionValues)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    struct Cas {
        int page;
        std::vector<std::pair<const char*, QString>> dimensions;
        Textes attendu;  // A, Iu, Iv, Iw, fibres u, v, w, three decimals
    };
    // Seven empty texts: dimensions that cannot be used blank the whole section instead of leaving
    // the values of an earlier one.
    const Textes vide(7);
    // For a diameter of 10, A = pi * 100 / 4 = 78.540 and Iv = Iw = pi * 10^4 / 64 = 490.874. Iu
    // is their sum and the fibres are the radius.
    const Textes rond10 = {"78.540", "981.748", "490.874", "490.874", "5.000", "5.000", "5.000"};
    // For height 6 and width 4, Iv = 6 * 4^3 / 12 = 32, Iw = 4 * 6^3 / 12 = 72 and Iu = 104. Fibre
    // u is half the diagonal, sqrt(52) / 2.
    const Textes rect64 = {"24.000", "104.000", "32.000", "72.000", "3.606", "3.000", "2.000"};
    // The tube rows probe the wall's limit. A wall of exactly half the diameter, or half the
    // smaller side, closes the hole and gives the solid section: 10 with 5 equals the bar, 6 by 4
    // with 2 equals the rectangle. Beyond it, at 6 or 2.5, the section is blank. An unfinished
    // number such as "1e" blanks it too.
    const Cas cas[] = {
        {0, {{"RondDiametre", "10"}}, rond10},
        {0, {{"RondDiametre", "1e"}}, vide},
        // 1e3 once the 3 is typed; with pi to ten digits, pi 1e12 / 32 = 98174770437.5.
        {0, {{"RondDiametre", "1e3"}}, {"785398.164", "98174770437.500", "49087385218.750", "49087385218.750",
                                          "500.000", "500.000", "500.000"}},
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "1"}},
         {"28.274", "579.624", "289.812", "289.812", "5.000", "5.000", "5.000"}},
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "5"}}, rond10},
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", "6"}}, vide},
        {1, {{"TubeDiametre", "10"}, {"TubeEpaisseur", ""}}, vide},
        {2, {{"RectHauteur", "6"}, {"RectLargeur", "4"}}, rect64},
        {3, {{"TubeRectHauteur", "6"}, {"TubeRectLargeur", "4"}, {"TubeRectEpaisseur", "1"}},
         {"16.000", "90.667", "29.333", "61.333", "3.606", "3.000", "2.000"}},
        {3, {{"TubeRectHauteur", "6"}, {"TubeRectLargeur", "4"}, {"TubeRectEpaisseur", "2"}}, rect64},
        {3, {{"TubeRectHauteur", "6"}, {"TubeRectLargeur", "4"}, {"TubeRectEpaisseur", "2.5"}}, vide},
    };
    // All cases run in one dialog. Each one types every dimension of its page, so texts left there
    // by an earlier case cannot reach its result.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dimensions.front().second.toStdString() + " " + c.dimensions.back().second.toStdString());
        d->TabPanel1()->setCurrentIndex(c.page);
        for (const auto& [nom, texte] : c.dimensions) Tape(d, nom, texte);
        EXPECT_EQ(Section(d), c.attendu);
        // Moves to the following page, and from the last back to the first. That page may hold
        // dimensions from an earlier case, which must not take over the section.
        d->TabPanel1()->setCurrentIndex((c.page + 1) % 4);
        EXPECT_EQ(Section(d), c.attendu) << "a change of page recomputes nothing";
    }
    EXPECT_EQ(Texte(d, "TFyoung"), "210000.000") << "the calculator touches no material field";
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractPoutreTest, OkWithoutAChangeWritesNothing)
{
    auto& c = dynamic_cast<CadreTemoin&>(Modele());
    // Numbers that the display cannot give back: 1/3 shows as 0.333 and 1e-7 as 0.000. Reading any
    // field back on OK would alter the row.
    c.Ligne(2, {210000.123456789, 80769.23076923077, 1.0 / 3.0, 0.1 + 0.2, 2.0 / 3.0, 1e-7, 12.3456789, 1e20, 7.85});
    Modele().bModif = false;
    Modele().bCalcul = true;
    const std::vector<double> avant = Rangee(2);
    CaractPoutre* d = Ouvre(2);
    ASSERT_NE(d, nullptr);
    OkSansRien(d);
    const std::vector<double> apres = Rangee(2);
    for (size_t i = 0; i < avant.size(); ++i) {
        // Compares the bytes of each double, so even a change in the last bit is found.
        EXPECT_EQ(std::memcmp(&apres[i], &avant[i], sizeof(double)), 0) << i;
    }
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractPoutreTest, OkStoresEachChangedValueInItsSpaceFrameColumn)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // Page 2 is the solid rectangle; 6 by 4 gives the A 24, Iv 32 and Iw 72 expected in the row.
    d->TabPanel1()->setCurrentIndex(2);
    Tape(d, "RectHauteur", "6");
    Tape(d, "RectLargeur", "4");
    // Typed after the dimensions, because the calculator would otherwise overwrite it with 104.
    Tape(d, "TFinertieU", "999");  // shown only: never stored
    Tape(d, "TFtrans", "80000");
    OkSansRien(d);
    // E, G, A, Iv, Iw, fibres u, v, w, density; the nodes and the last column untouched.
    // The torsion fibre as calculated, half the diagonal, not its three shown decimals.
    const std::vector<double> attendu = {1, 2, 210000, 80000, 24, 32, 72, std::sqrt(6.0 * 6 + 4 * 4) / 2, 3, 2, 7.85, 0};
    // Exact equality on the whole row also covers the two nodes and E, none of which was edited.
    EXPECT_EQ(Rangee(1), attendu);
    EXPECT_TRUE(Modele().bModif);
    EXPECT_FALSE(Modele().bCalcul);
    // Makes sure that the grid is showing the element table before one of its cells is read.
    ASSERT_EQ(TableAffichee(), Modele().cCONECu);
    // Columns count from 1 here: two nodes, E, G, then the area in column 5.
    EXPECT_EQ(G()->Get(1, 5), 24) << "the grid shows the new section";
}

TEST_F(CaractPoutreTest, CalculatedSectionValuesAreStoredWholeUntilTheirFieldIsEdited)
{
    // A 10 mm round bar in metres: every value but the fibres shows as 0.000.
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // The area is about 7.85e-5 and Iv about 4.9e-10, so storing the shown text would put zeros
    // into the model.
    Tape(d, "RondDiametre", "0.01");
    EXPECT_EQ(Texte(d, "TFsection"), "0.000");
    // Editing one field gives up the calculated value for that field only; the other five stored
    // values must still be the calculated ones.
    Tape(d, "TFinertieW", "0.5");  // edited: the typed value goes in
    const std::vector<double> avant = Rangee(1);
    OkSansRien(d);
    // A, Iv, Iw and the three fibres (columns 5 to 10) as calculated, Iw as typed.
    const double pi = 3.141592654, D = 0.01;
    std::vector<double> attendu = avant;
    const double section[] = {pi * D * D / 4, pi * D * D * D * D / 64, 0.5, D / 2, D / 2, D / 2};
    // Index 4 of the vector is column 5 of the table, since the vector counts from 0.
    for (size_t i = 0; i < std::size(section); ++i) attendu[4 + i] = section[i];
    const std::vector<double> rangee = Rangee(1);
    ASSERT_EQ(rangee.size(), attendu.size());
    // Compared to within a few units in the last place, because the test may multiply in another
    // order than the calculator.
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_DOUBLE_EQ(rangee[i], attendu[i]) << i;
}

TEST_F(CaractPoutreTest, ChangingOnlyTheTorsionInertiaStoresNothing)
{
    Modele().bModif = false;
    const std::vector<double> avant = Rangee(1);
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // Not even a number, yet OK must not refuse it: the torsion inertia is never stored, so its
    // field is neither checked nor counted as a change.
    Tape(d, "TFinertieU", "abc");
    OkSansRien(d);
    EXPECT_EQ(Rangee(1), avant);
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractPoutrePlan, OkStoresThePlaneFrameColumnsAndIgnoresTheHiddenFields)
{
    Calcule();
    Modele().bModif = false;
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    Tape(d, "RondDiametre", "10");
    // Set after the diameter, since the calculator fills the section fields, hidden ones included,
    // and would replace these texts. setText is used because a hidden field cannot be typed into.
    for (const char* nom : {"TFtrans", "TFinertieV", "TFfibreU", "TFfibreW"}) Champ(d, nom)->setText("not a number");
    OkSansRien(d);
    // E, A, Iw, fibre v, density, as the calculator computed them.
    const double pi = 3.141592654;
    // Iw is pi * 10^4 / 64, about 490.874, and the fibre is the radius, 5. E and the density keep
    // their example values.
    const std::vector<double> attendu = {200000, pi * 100 / 4, pi * 10000 / 64, 5, 7.8};
    const std::vector<double> r = Rangee(1);
    for (size_t i = 0; i < attendu.size(); ++i) EXPECT_DOUBLE_EQ(r[i + 2], attendu[i]) << i;
    EXPECT_TRUE(Modele().bModif);
    EXPECT_FALSE(Modele().bCalcul);
    EXPECT_FALSE(w->ButDeplts()->isEnabled());
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(CaractPoutrePlan, ARefusedFieldOrAThickWallStopsOkNamingTheFieldAndStoresNothing)
{
    struct Cas {
        const char* nom;
        // Run on a newly opened dialog in each turn, so a case holds only its own wrong entry.
        std::function<void(CaractPoutre*)> saisie;
        const char* refuse;
        const char* message;
    };
    // The plane frame's modulus, area, inertia and fibre distance must not be 0; its
    // density may.
    const Cas cas[] = {
        {"letters in the modulus", [](CaractPoutre* d) { Tape(d, "TFyoung", "2x5"); }, "TFyoung",
         "Young must be a number."},
        {"empty fibre distance", [](CaractPoutre* d) { Tape(d, "TFfibreV", ""); }, "TFfibreV",
         "Ext. fibre/v must be a number."},
        {"no inertia", [](CaractPoutre* d) { Tape(d, "TFinertieW", "0"); }, "TFinertieW",
         "Inertia to w must be a number other than 0."},
        {"no fibre distance", [](CaractPoutre* d) { Tape(d, "TFfibreV", "0e3"); }, "TFfibreV",
         "Ext. fibre/v must be a number other than 0."},
        {"tube wall past the centre",
         [](CaractPoutre* d) {
             // A wall of 6 in a tube of 10 leaves the section fields blank, and these would be
             // refused as well. The message must name the wall, the cause, and not the first blank
             // field.
             d->TabPanel1()->setCurrentIndex(1);
             Tape(d, "TubeDiametre", "10");
             Tape(d, "TubeEpaisseur", "6");
         },
         "TubeEpaisseur", "Thickness must be a number from 0 to half of Diameter."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Reset in each turn so that the check after the refusal concerns this turn's OK alone.
        Modele().bModif = false;
        const std::vector<double> avant = Rangee(1);
        CaractPoutre* d = Ouvre(1);
        ASSERT_NE(d, nullptr);
        c.saisie(d);
        QTest::mouseClick(d->BtOK(), Qt::LeftButton);
        // Ouvre cleared the recorder, so this is the complete list of alerts from the click: one
        // beep, then one message.
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{
                                    "Beep", std::string("MsgBox:Incorrect numerical value. ") + c.message}));
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(Champ(d, c.refuse)->hasFocus());
        EXPECT_EQ(Rangee(1), avant);
        EXPECT_FALSE(Modele().bModif);
        // The refused dialog is still open and has to be closed before the next turn opens the
        // element again.
        d->close();
    }
}

TEST_F(CaractPoutreTest, OkOnAnElementDeletedMeanwhileTellsTheUserAndStoresNothing)
{
    CaractPoutre* d = Ouvre(2);
    ASSERT_NE(d, nullptr);
    // A real change, so that OK has something to store and cannot pass merely by finding nothing
    // to do.
    Tape(d, "TFyoung", "1");
    CliqueCellule(1, 2);
    // Deletes the line of element 2 while its dialog is open. One line must remain, which the next
    // check confirms before OK is tried.
    w->_SaisieDelLine_Action();
    ASSERT_EQ(Modele().cCONECu->NbLignes, 1);
    Modele().bModif = false;
    const std::vector<double> r1 = Rangee(1);
    // Drops whatever the deletion itself reported, so only the alerts from OK are compared.
    ihm.Clear();
    QTest::mouseClick(d->BtOK(), Qt::LeftButton);
    EXPECT_EQ(ihm.Alerts(),
              (std::vector<std::string>{"Beep", "MsgBox:" + CaractElement::MessageElementDisparu(2)}));
    // The values must not end up in the neighbouring element that is left in the table.
    EXPECT_EQ(Rangee(1), r1);
    EXPECT_FALSE(Modele().bModif);
}

TEST_F(CaractPoutreTest, AMaterialFillsBothModuliAndTheDensityOnly)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    // Changed after the opening: the choice must convert to the model's units as they are now,
    // here with a factor of 1e6 from N/mm2 to N/m2.
    Modele().UniteLongueur = "m";
    d->PopMenuMaterial()->activated(0);
    // 216000 and 86400 MPa in N/m2.
    EXPECT_EQ(d->TFyoung()->text(), "216000000000.000");
    EXPECT_EQ(d->TFtrans()->text(), "86400000000.000");
    EXPECT_EQ(d->TFdensite()->text(), "7.800");
    // A material says nothing of the shape, so the seven section values stay as they were.
    EXPECT_EQ(Section(d), (Textes{"400.000", "5.000", "2.000", "3.000", "5.000", "6.000", "7.000"}));
    QTest::mouseClick(d->PushButton1(), Qt::LeftButton);
    // Column 3, after the two nodes, is the modulus; it still has the value given in SetUp.
    EXPECT_EQ(Modele().cCONECu->Get(1, 3), 210000) << "Cancel stores nothing";
}

TEST_F(CaractPoutreTest, TheDialogClosesWithItsDocumentWindow)
{
    // A QPointer is needed to see the dialog disappear, since only the document window is deleted
    // here.
    QPointer<CaractPoutre> d = Ouvre(1);
    ASSERT_TRUE(d);
    delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d);
}

TEST_F(CaractPoutreTest, EachPageShowsItsSketchCaptionAndField)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    for (int page = 0; page < 4; ++page) MontrePage(d, page, "CaractPoutre");
}

TEST_F(CaractPoutrePlan, ThePlaneFrameDialogShowsItsFieldsAndNoneOfTheSpaceOnes)
{
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    MontrePage(d, 0, "CaractPoutre_plan");
    // Converted to a known pixel format. The grabbed image shows what is really painted, which the
    // visibility flags alone do not prove.
    const QImage image = d->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // White pixels at a field's place: its ground where it is shown.
    auto blancs = [&](const char* nom) {
        // Gives the share of pure white pixels, from 0 to 1. The mask drops the top byte, which is
        // not colour. QRect's bottom and right are the last pixels inside, hence the inclusive
        // loops.
        const QRect r = Place(d, nom);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += (image.pixel(x, y) & 0xffffff) == 0xffffff;
        return double(n) / double(r.width() * r.height());
    };
    // The digits cover only a small part of a shown field, so more than half stays white; where a
    // field is hidden, not one white pixel may appear.
    for (const char* nom : {"TFyoung", "TFsection", "TFinertieW", "TFfibreV", "TFdensite"})
        EXPECT_GT(blancs(nom), 0.5) << nom;
    for (const char* nom : kEspace)
        if (Champ(d, nom)) {
            EXPECT_EQ(blancs(nom), 0.0) << nom;
        }
}

TEST_F(CaractPoutreTest, UnitLabelsTakeTheDocumentsUnitsWhenTheDialogOpens)
{
    // Set before the opening, because the labels are filled at that moment.
    Modele().UniteForce = "ton";
    Modele().UniteLongueur = "m";
    CaractPoutre* d = Ouvre(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->UniteYoung()->text(), "ton/m2");
    EXPECT_EQ(d->UniteTrans()->text(), "ton/m2");
    EXPECT_EQ(d->SectionUniteLg2()->text(), "m2");
    // The power follows the quantity: m4 for inertias, m2 for the area, plain m for fibres and
    // dimensions, and force over m2 for the moduli.
    for (QLabel* l : {d->InertieUniteLg4u(), d->InertieUniteLg4v(), d->InertieUniteLg4w()}) {
        EXPECT_EQ(l->text(), "m4");
    }
    for (QLabel* l : {d->UniteLgFibreU(), d->UniteLgFibreV(), d->UniteLgFibreW(), d->RondUniteLg(),
                      d->TubeRectEpaisseurUniteLg()})
        EXPECT_EQ(l->text(), "m") << l->objectName().toStdString();
}
