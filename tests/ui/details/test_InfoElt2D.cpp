// The plane detail window: its layout, how it opens from the document window, what its
// buttons and slider show for a truss bar, and how it follows its model once open (the
// frame example is in test_InfoEltPoutres.cpp).
#include "DetailFixture.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "ui/details/InfoElt2D.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include <cmath>

namespace {

struct Place {
    const char* nom;
    const char* classe;
    int x, y, l, h;
    const char* texte;  // caption, or null
    const char* bulle;
};

const Place kPlaces[] = {
    {"CvsEffortDef", "QLabel", 6, 37, 670, 150, nullptr, "Show effort or deformation values in local reference of element."},
    {"Efx1", "QLineEdit", 12, 66, 130, 22, nullptr, ""},
    {"Efy1", "QLineEdit", 177, 153, 130, 22, nullptr, ""},
    {"Efy2", "QLineEdit", 376, 153, 130, 22, nullptr, ""},
    {"Efx2", "QLineEdit", 539, 66, 130, 22, nullptr, ""},
    {"Efm2", "QLineEdit", 347, 59, 130, 22, nullptr, ""},
    {"Efm1", "QLineEdit", 200, 59, 130, 22, nullptr, ""},
    {"Placard1", "QGroupBox", 6, 2, 669, 32, nullptr, ""},
    {"RBeffort", "QRadioButton", 26, 9, 315, 20, "Element efforts in local reference :",
     "Show efforts value apply on element extremity in local reference."},
    {"RBdef", "QRadioButton", 353, 9, 316, 20, "Element deformations in local reference :",
     "Show deformations value on element extremity in local reference."},
    {"CourbeElem", "Courbe", 6, 240, 669, 159, nullptr, "Show deformation or von Mise stresse on element."},
    {"Curseur", "QSlider", 56, 411, 563, 19, nullptr, "Move the slider to show a specific value of the curve."},
    {"Placard2", "QGroupBox", 6, 205, 669, 32, nullptr, ""},
    {"RBAllure", "QRadioButton", 26, 211, 304, 20, "Shape of elastic curve",
     "Draw the deformation curve on local reference of element."},
    {"RBMises", "QRadioButton", 353, 211, 316, 20, "von mises stress", "Draw the  von Mise stresse curve of element."},
};

const char* const kChamps[] = {"Efx1", "Efy1", "Efm1", "Efx2", "Efy2", "Efm2"};

class InfoElt2DTest : public DetailFixture {};

// Counts the operations the handlers run.
class InfoElt2DCompte : public InfoElt2D {
public:
    int effort = 0, deplt = 0, def = 0, cont = 0;
    void AffEffort() override { ++effort, InfoElt2D::AffEffort(); }
    void AffDeplt() override { ++deplt, InfoElt2D::AffDeplt(); }
    void CalculDef() override { ++def, InfoElt2D::CalculDef(); }
    void CalculCont() override { ++cont, InfoElt2D::CalculCont(); }
};

}  // namespace

TEST_F(InfoElt2DTest, ControlsStandAtTheirPlacesWithTheirCaptionsAndTooltips)
{
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(1);
    ASSERT_NE(f, nullptr);
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.nom);
        QWidget* c = De(f, p.nom);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->inherits(p.classe));
        EXPECT_EQ(QRect(c->mapTo(f, QPoint(0, 0)), c->size()), QRect(p.x, p.y, p.l, p.h));
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(p.bulle));
        if (p.texte) { EXPECT_EQ(static_cast<QRadioButton*>(c)->text(), QString::fromUtf8(p.texte)); }
        EXPECT_TRUE(c->isEnabled());
        EXPECT_TRUE(c->isVisible());
    }
    // The pairs are radio groups of their boxes.
    EXPECT_EQ(f->RBeffort()->parentWidget(), f->Placard1());
    EXPECT_EQ(f->RBAllure()->parentWidget(), f->Placard2());
    EXPECT_TRUE(f->Placard1()->title().isEmpty());
    // Fixed size, white, with a close box and a minimise button but no maximise one.
    EXPECT_EQ(f->size(), QSize(682, 450));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(255, 255, 255));
    ASSERT_NE(f->CvsEffortDef()->pixmap().size(), QSize(0, 0));
    EXPECT_EQ(f->CvsEffortDef()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f->CourbeElem()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(f->CourbeElem()->autoFillBackground());
}

TEST_F(InfoElt2DTest, FieldsAreReadOnlyRightAlignedGreenForForcesAndPinkForMoments)
{
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(1);
    ASSERT_NE(f, nullptr);
    for (const char* nom : kChamps) {
        SCOPED_TRACE(nom);
        auto* c = De<QLineEdit>(f, nom);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isReadOnly());
        EXPECT_TRUE(c->hasFrame());
        EXPECT_TRUE(c->alignment() & Qt::AlignRight);
        EXPECT_EQ(c->font().pixelSize(), 12);
        EXPECT_EQ(c->parentWidget(), f->CvsEffortDef());
        const bool moment = nom[2] == 'm';
        EXPECT_EQ(c->palette().color(QPalette::Base), moment ? QColor(255, 191, 191) : QColor(130, 255, 127));
        EXPECT_EQ(c->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
    // Typing changes nothing; the text can still be selected.
    const QString avant = f->Efx1()->text();
    f->Efx1()->setFocus();
    QTest::keyClicks(f->Efx1(), "12");
    EXPECT_EQ(f->Efx1()->text(), avant);
    f->Efx1()->selectAll();
    EXPECT_EQ(f->Efx1()->selectedText(), avant);
    // The slider: 0 to 100 by 1, pages of 20, reported when let go.
    EXPECT_EQ(f->Curseur()->minimum(), 0);
    EXPECT_EQ(f->Curseur()->maximum(), 100);
    EXPECT_EQ(f->Curseur()->singleStep(), 1);
    EXPECT_EQ(f->Curseur()->pageStep(), 20);
    EXPECT_FALSE(f->Curseur()->hasTracking());
    EXPECT_EQ(f->Curseur()->tickPosition(), QSlider::NoTicks);
}

TEST_F(InfoElt2DTest, TabGoesThroughTheFieldsThenTheButtonsAndTheSlider)
{
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(1);
    ASSERT_NE(f, nullptr);
    QStringList ordre;
    QWidget* c = f->Efx1();
    do {
        if (c->focusPolicy() & Qt::TabFocus) ordre << c->objectName();
        c = c->nextInFocusChain();
    } while (c != f->Efx1());
    EXPECT_EQ(ordre, (QStringList{"Efx1", "Efy1", "Efy2", "Efx2", "Efm2", "Efm1", "RBeffort", "RBdef", "Curseur",
                                   "RBAllure", "RBMises"}));
}

TEST_F(InfoElt2DTest, ABarOpensOnItsEndForcesDeflectionAndCursorAtItsFirstEnd)
{
    // Bar 2 of the truss example is stretched by 500 sqrt 5 = 1118.034.
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(2);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Element N° 2 — Untitled"));
    EXPECT_EQ(f->pelem, 2);
    EXPECT_EQ(f->pElemFin, w->itsContents);
    EXPECT_TRUE(f->RBeffort()->isChecked());
    EXPECT_FALSE(f->RBdef()->isChecked());
    EXPECT_TRUE(f->RBAllure()->isChecked());
    EXPECT_FALSE(f->RBMises()->isChecked());
    EXPECT_EQ(f->CourbeElem()->t, 0);
    EXPECT_EQ(f->Curseur()->value(), 0);
    // The forces on its ends along its axis, node 2 toward node 3: -N, then +N.
    const QString attendu[6] = {"-1118.034", "0.000", "0.000", "1118.034", "0.000", "0.000"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Texte(f, kChamps[i]), attendu[i]) << kChamps[i];
    EXPECT_TRUE(f->CourbeElem()->Trace());
    EXPECT_EQ(f->CourbeElem()->nameY, "dv=");
    EXPECT_NEAR(f->CourbeElem()->lg, 200.0 * std::sqrt(5.0), 1e-9);
    // The stress curve of the bar: 1118.034 / 12, flat, read at the cursor.
    f->RBMises()->click();
    EXPECT_EQ(Lectures(f->CourbeElem()), (std::vector<std::string>{"u=0.000mm", "s=93.169N/mm2"}));
    // The details button's number opens another window, on the same element too.
    InfoElt2D* g = Details<InfoElt2D>(2);
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, f);
    EXPECT_TRUE(g->RBAllure()->isChecked());
    EXPECT_TRUE(f->RBMises()->isChecked());
    // Bar 1, (0, 0) to (400, 200), axis (2, 1) / sqrt 5: node 1 slides down by
    // 500 x 400 / 2.4e6 = 0.0833 and node 2 moves by (-0.0208, -0.5075) (the engine
    // tests' statics), so along the axis -0.0373 and -0.2456, as the nodes moved.
    InfoElt2D* h = Details<InfoElt2D>(1);
    ASSERT_NE(h, nullptr);
    h->RBdef()->click();
    EXPECT_EQ(h->Efx1()->text(), "-0.037");
    EXPECT_EQ(h->Efx2()->text(), "-0.246");
}

TEST_F(InfoElt2DTest, OnlyTheNewlySelectedButtonRunsItsOperationOnce)
{
    auto* f = new InfoElt2DCompte();
    f->iInfoElt2D(w->itsContents, 1);
    EXPECT_EQ(f->effort, 1);
    EXPECT_EQ(f->def, 1);
    EXPECT_EQ(f->deplt + f->cont, 0);
    QTest::mouseClick(f->RBdef(), Qt::LeftButton);
    EXPECT_EQ(f->deplt, 1);
    EXPECT_EQ(f->effort, 1);
    // Clicking the selected button again runs nothing.
    QTest::mouseClick(f->RBdef(), Qt::LeftButton);
    EXPECT_EQ(f->deplt, 1);
    // A choice set by the program runs its operation once, and the other nothing.
    f->RBMises()->setChecked(true);
    EXPECT_EQ(f->cont, 1);
    EXPECT_EQ(f->def, 1);
    EXPECT_TRUE(f->RBdef()->isChecked());
    // The slider moves the cursor and recomputes nothing.
    f->Curseur()->setValue(60);
    EXPECT_EQ(f->CourbeElem()->t, 60);
    EXPECT_EQ(f->effort + f->deplt + f->def + f->cont, 4);
    delete f;
}

TEST_F(InfoElt2DTest, AWindowShowsResultsOnlyWhileTheyAreThoseOfTheData)
{
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(3);
    ASSERT_NE(f, nullptr);
    const QString force = f->Efx1()->text();
    ASSERT_EQ(force, "-500.000");
    // An edit puts the results out of date: every field empties, the curve goes.
    w->MarqueModifie();
    for (const char* nom : kChamps) EXPECT_TRUE(Texte(f, nom).isEmpty()) << nom;
    EXPECT_FALSE(f->CourbeElem()->Trace());
    // Choices made meanwhile show nothing either.
    f->RBdef()->click();
    f->RBMises()->click();
    EXPECT_TRUE(f->Efx1()->text().isEmpty());
    EXPECT_FALSE(f->CourbeElem()->Trace());
    // A new calculation brings them back.
    f->RBeffort()->click();
    f->RBAllure()->click();
    Calcule();
    EXPECT_EQ(f->Efx1()->text(), force);
    EXPECT_TRUE(f->CourbeElem()->Trace());
    // The load doubled: the window reads the new results.
    Modele().cFEXTu->Put(1, 3, -2000);
    w->MarqueModifie();
    Calcule();
    EXPECT_EQ(f->Efx1()->text(), "-1000.000");
    // The bar is gone from the tables (node 1 now held both ways, so that the two bars
    // left stand): nothing to show, also after a calculation.
    Modele().cREACu->Put(1, 3, 1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Clique("ButEditElts");
    CliqueCellule(1, 3);
    Commande("SaisieDelLine");
    ASSERT_EQ(Modele().NELTu, 2);
    EXPECT_TRUE(f->Efx1()->text().isEmpty());
    Calcule();
    EXPECT_TRUE(f->Efx1()->text().isEmpty());
    EXPECT_FALSE(f->CourbeElem()->Trace());
}

TEST_F(InfoElt2DTest, AWindowOutlivesItsDocumentWindowOnTheSameModel)
{
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(1);
    ASSERT_NE(f, nullptr);
    QPointer<InfoElt2D> garde(f);
    std::weak_ptr<ElemFin> modele = w->itsContents;
    delete w.data();
    ASSERT_TRUE(garde);
    ASSERT_FALSE(modele.expired());
    // Its choices still read the model it holds.
    f->RBdef()->click();
    EXPECT_FALSE(f->Efx1()->text().isEmpty());
    f->RBMises()->click();
    EXPECT_TRUE(f->CourbeElem()->Trace());
    delete f;
    EXPECT_TRUE(modele.expired());
}

TEST_F(InfoElt2DTest, FileCloseIsEnabledInFrontOfTheWindowAndClosesItAlone)
{
    InfoElt2D* f = DoubleClicContrainte<InfoElt2D>(1);
    InfoElt2D* g = Details<InfoElt2D>(2);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(g, nullptr);
    QPointer<InfoElt2D> pf(f), pg(g);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Menu* m = MenuBarInstance();
    ASSERT_NE(m, nullptr);
    m->MenuBarSelected();
    EXPECT_TRUE(m->Item(QStringLiteral("FileClose"))->isEnabled());
    EXPECT_TRUE(m->Execute(QStringLiteral("FileClose")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pf);
    EXPECT_TRUE(pg);
    EXPECT_TRUE(w);
}
