// The space detail window: its layout, how it opens from the document window, what its
// buttons and slider show for a space truss bar, and how it follows its model once
// open (the frame example's values are in test_InfoEltPoutres.cpp).
#include "DetailFixture.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "models/Barre3D.h"
#include "models/Poutre3D.h"
#include "ui/details/InfoElt3D.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include <cmath>

namespace {

struct Place {
    const char* nom;
    const char* classe;
    int x, y, l, h;
    const char* texte;
    const char* bulle;
};

const char* const kEffort = "Show efforts value apply on element extremity in local reference.";
const char* const kAllure = "Draw the deformation curve on local reference of element.";

// The fields along and about y by the sketch's vertical arrows, those of z by its
// oblique ones: the element's local y is up on a horizontal member.
const Place kPlaces[] = {
    {"CvsEffortDef", "QLabel", 5, 39, 740, 185, nullptr, "Show effort or deformation values in local reference of element."},
    {"Efx1", "QLineEdit", 14, 102, 130, 22, nullptr, ""},
    {"Efy1", "QLineEdit", 236, 98, 130, 22, nullptr, ""},
    {"Efy2", "QLineEdit", 420, 89, 130, 22, nullptr, ""},
    {"Efx2", "QLineEdit", 603, 102, 130, 22, nullptr, ""},
    {"Efz2", "QLineEdit", 419, 192, 130, 22, nullptr, ""},
    {"Efz1", "QLineEdit", 80, 192, 130, 22, nullptr, ""},
    {"EfRx1", "QLineEdit", 9, 141, 130, 22, nullptr, ""},
    {"EfRx2", "QLineEdit", 587, 147, 130, 22, nullptr, ""},
    {"EfRz1", "QLineEdit", 221, 150, 130, 22, nullptr, ""},
    {"EfRz2", "QLineEdit", 398, 150, 130, 22, nullptr, ""},
    {"EfRy1", "QLineEdit", 126, 44, 130, 22, nullptr, ""},
    {"EfRy2", "QLineEdit", 572, 44, 130, 22, nullptr, ""},
    {"Line1", "QFrame", 0, 0, 64, 20, nullptr, ""},
    {"Placard1", "QGroupBox", 3, 5, 739, 29, nullptr, ""},
    {"RBeffort", "QRadioButton", 15, 10, 370, 20, "Element efforts in local reference :", kEffort},
    {"RBdef", "QRadioButton", 394, 10, 346, 20, "Element deformations in local reference :",
     "Show deformations value on element extremity in local reference."},
    {"CourbeElem", "Courbe", 5, 281, 737, 159, nullptr, "Show deformation or von Mise stresse on element."},
    {"Curseur", "QSlider", 83, 457, 563, 19, nullptr, "Move the slider to show a specific value of the curve."},
    {"Placard2", "QGroupBox", 5, 245, 740, 32, nullptr, ""},
    {"RBAllureY", "QRadioButton", 27, 251, 240, 20, "v Shape of elastic curve", kAllure},
    {"RBMises", "QRadioButton", 534, 251, 200, 20, "von mises stress", "Draw the  von Mise stresse curve of element."},
    {"RBAllureZ", "QRadioButton", 279, 251, 240, 20, "w Shape of elastic curve", kAllure},
};

// In the order of the end values.
const char* const kChamps[] = {"Efx1", "Efy1", "Efz1", "EfRx1", "EfRy1", "EfRz1",
                               "Efx2", "Efy2", "Efz2", "EfRx2", "EfRy2", "EfRz2"};

class InfoElt3DTest : public DetailFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<Barre3D>(); }
};

class InfoElt3DPoutre : public DetailFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<Poutre3D>(); }
};

void AttendChamps(InfoElt3D* f, const std::vector<QString>& attendu)
{
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(DetailFixture_Texte(f, kChamps[i]), attendu[i]) << kChamps[i];
}

}  // namespace

TEST_F(InfoElt3DTest, ControlsStandAtTheirPlacesWithTheirCaptionsColoursAndTabOrder)
{
    InfoElt3D* f = DoubleClicContrainte<InfoElt3D>(1);
    ASSERT_NE(f, nullptr);
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.nom);
        QWidget* c = De(f, p.nom);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->inherits(p.classe));
        EXPECT_EQ(QRect(c->mapTo(f, QPoint(0, 0)), c->size()), QRect(p.x, p.y, p.l, p.h));
        EXPECT_EQ(c->toolTip(), QString::fromUtf8(p.bulle));
        if (p.texte) { EXPECT_EQ(static_cast<QRadioButton*>(c)->text(), QString::fromUtf8(p.texte)); }
        if (auto* champ = qobject_cast<QLineEdit*>(c)) {
            EXPECT_TRUE(champ->isReadOnly());
            EXPECT_TRUE(champ->alignment() & Qt::AlignRight);
            const bool rotation = p.nom[2] == 'R';
            EXPECT_EQ(champ->palette().color(QPalette::Base), rotation ? QColor(255, 191, 191) : QColor(130, 255, 127));
            EXPECT_EQ(champ->parentWidget(), f->CvsEffortDef());
        }
    }
    EXPECT_EQ(f->RBAllureZ()->parentWidget(), f->Placard2());
    EXPECT_TRUE(static_cast<QFrame*>(f->Line1())->frameShape() == QFrame::HLine);
    EXPECT_EQ(f->size(), QSize(749, 492));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(255, 255, 255));
    ASSERT_NE(f->CvsEffortDef()->pixmap().size(), QSize(0, 0));
    // No two fields overlap.
    for (size_t i = 0; i < 12; ++i)
        for (size_t j = i + 1; j < 12; ++j)
            EXPECT_FALSE(De(f, kChamps[i])->geometry().intersects(De(f, kChamps[j])->geometry()))
                << kChamps[i] << " " << kChamps[j];

    QStringList ordre;
    QWidget* c = f->Efx1();
    do {
        if (c->focusPolicy() & Qt::TabFocus) ordre << c->objectName();
        c = c->nextInFocusChain();
    } while (c != f->Efx1());
    EXPECT_EQ(ordre, (QStringList{"Efx1", "Efy1", "Efy2", "Efx2", "Efz2", "Efz1", "EfRx1", "EfRx2", "EfRz1", "EfRz2",
                                   "EfRy1", "EfRy2", "RBeffort", "RBdef", "Curseur", "RBAllureY", "RBMises",
                                   "RBAllureZ"}));
}

TEST_F(InfoElt3DTest, ASpaceBarShowsItsAxialForceAtBothEndsAndAFlatStressCurve)
{
    // Bar 3 of the space truss example is shortened by 1118.034 (the engine tests'
    // statics); bars 1 and 2 stretched by 612.372.
    InfoElt3D* f = DoubleClicContrainte<InfoElt3D>(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Element N° 3 — Untitled"));
    EXPECT_EQ(f->pElem, 3);
    EXPECT_TRUE(f->RBeffort()->isChecked());
    EXPECT_TRUE(f->RBAllureY()->isChecked());
    EXPECT_EQ(f->CourbeElem()->t, 0);
    std::vector<QString> attendu(12, "0.000");
    // The forces on its ends along its axis: +1118.034 pushes node 1's end toward
    // node 2, -1118.034 node 2's end back.
    attendu[0] = "1118.034";
    attendu[6] = "-1118.034";
    AttendChamps(f, attendu);
    // Its first end, node 4, is held.
    f->RBdef()->click();
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(DetailFixture_Texte(f, kChamps[i]), "0.000") << kChamps[i];
    f->RBMises()->click();
    f->Curseur()->setValue(100);
    EXPECT_EQ(Lectures(f->CourbeElem()),
              (std::vector<std::string>{"u=447.214mm", "s=" + Module1::FormatNombre(500.0 * std::sqrt(5.0) / 12.0) +
                                                             "N/mm2"}));
    InfoElt3D* g = Details<InfoElt3D>(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Efx1()->text(), "-612.372");
    EXPECT_EQ(f->Efx1()->text(), "0.000");
}

TEST_F(InfoElt3DPoutre, AWindowShowsResultsOnlyWhileTheyAreThoseOfTheData)
{
    InfoElt3D* f = DoubleClicContrainte<InfoElt3D>(1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Efy1()->text(), "10.000");
    // Self weight ticked: out of date until calculated again, then the beam is split.
    QTest::mouseClick(Controle<QCheckBox>("CBpoids"), Qt::LeftButton);
    ASSERT_FALSE(Modele().bCalcul);
    for (const char* nom : kChamps) EXPECT_TRUE(DetailFixture_Texte(f, nom).isEmpty()) << nom;
    EXPECT_FALSE(f->CourbeElem()->Trace());
    Calcule();
    ASSERT_LT(Modele().cCONECu->Get(1, 12), 0.0);
    EXPECT_FALSE(f->Efy1()->text().isEmpty());
    EXPECT_TRUE(f->CourbeElem()->Trace());
    EXPECT_NEAR(f->CourbeElem()->abscisseX[1], 1000.0 / 18.0, 1e-9);
    // The document window goes; the model stays with the detail window.
    std::weak_ptr<ElemFin> modele = w->itsContents;
    delete w.data();
    f->RBAllureZ()->click();
    EXPECT_TRUE(f->CourbeElem()->Trace());
    EXPECT_FALSE(modele.expired());
}
