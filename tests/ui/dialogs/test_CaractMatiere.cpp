// The material dialog of the solid of revolution: its controls, filling, the library,
// storing only when every field is accepted, one shared instance bound to the model
// that asked last.
#include "ui/dialogs/CaractMatiere.h"

#include "IhmRecorder.h"
#include "common/Module1.h"
#include "models/SolideRevolution.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test starts from the same units, number format, material table and freshly set up model,
// with the shared dialog created but not yet bound. Binding is left to the tests through init,
// because the layout test looks at the dialog before any model fills it.
class CaractMatiereTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These settings belong to Module1 and not to the dialog, so a value left by another test
        // would change labels such as "N/mm2" and texts such as "30000.000". They are set before
        // the dialog is created.
        Module1::UniteForce = "N";
        Module1::UniteLongueur = "mm";
        Module1::NbDigitEntier = 8;
        Module1::NbDigitDeci = 3;
        Module1::LoadMaterial("/nonexistent/material.csv");
        modele = std::make_shared<SolideRevolution>();
        modele->iElemFin();
        d = CaractMatiereInstance();
    }
    // Destroying the shared instance makes the next SetUp create a new one. If the dialog has
    // already gone, the QPointer is null and the delete does nothing.
    void TearDown() override { delete d.data(); }
    // Goes through key events rather than setText, so the dialog sees the edit as it would from a
    // user. An empty text leaves the field empty.
    void Tape(QLineEdit* e, const QString& texte)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texte);
    }
    IhmRecorder rec;
    std::shared_ptr<SolideRevolution> modele;
    QPointer<CaractMatiere> d;
};

TEST_F(CaractMatiereTest, ControlsAreWhereTheLayoutPutsThem)
{
    EXPECT_EQ(d->windowTitle(), "Characteristic");
    EXPECT_EQ(d->size(), QSize(449, 311));
    struct Cas {
        const char* nom;
        QRect r;
        const char* texte;
    };
    const Cas cas[] = {
        {"PushAnnuler", {187, 271, 71, 20}, "Cancel"},
        {"PushButton2", {342, 271, 71, 20}, "OK"},
        {"Placard1", {20, 14, 409, 225}, nullptr},
        {"Label1", {32, 85, 106, 20}, "Young"},
        {"TFyoung", {150, 84, 145, 22}, ""},
        {"Label2", {32, 116, 106, 20}, "Poisson's ratio"},
        {"TFpoisson", {150, 115, 145, 22}, ""},
        {"UniteYoung", {307, 86, 92, 20}, "N/mm2"},
        {"PopMenuMaterial", {44, 27, 317, 20}, nullptr},
        {"TFdensite", {150, 149, 145, 22}, ""},
        {"Label3", {32, 150, 95, 20}, "SpecG"},
    };
    // A null text means that only the place is checked. The rectangles are relative to the dialog,
    // so mapTo is needed for controls that sit inside another one.
    for (const Cas& c : cas) {
        QWidget* w = d->findChild<QWidget*>(c.nom);
        ASSERT_NE(w, nullptr) << c.nom;
        EXPECT_EQ(QRect(w->mapTo(d.data(), QPoint(0, 0)), w->size()), c.r) << c.nom;
        if (!c.texte) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) { EXPECT_EQ(l->text(), c.texte) << c.nom; }
        if (auto* b = qobject_cast<QPushButton*>(w)) { EXPECT_EQ(b->text(), c.texte) << c.nom; }
        if (auto* e = qobject_cast<QLineEdit*>(w)) { EXPECT_EQ(e->text(), c.texte) << c.nom; }
    }
    EXPECT_TRUE(d->PushButton2()->isDefault());
}

TEST_F(CaractMatiereTest, OneInstanceFollowsTheModelThatAskedLast)
{
    modele->Young = 210000.0 / 7.0;
    d->init(modele);
    d->show();
    EXPECT_EQ(d->windowTitle(), "Solid of revolution");
    // 30000 in the number format; kept whole.
    EXPECT_EQ(d->TFyoung()->text(), "30000.000");
    EXPECT_EQ(d->TFpoisson()->text(), "0.300");
    EXPECT_EQ(d->focusWidget(), d->TFyoung());
    EXPECT_EQ(d->TFyoung()->selectedText(), d->TFyoung()->text());

    auto second = std::make_shared<SolideRevolution>();
    second->iElemFin();
    second->Densite = 2.7;
    // An edit left pending for the first model: binding to the second must drop it, which the
    // unchanged Young of the first model shows at the end.
    Tape(d->TFyoung(), "1");
    EXPECT_EQ(CaractMatiereInstance(), d.data());
    d->init(second);
    // Cell [0][0] holds the number of materials as text. Finding exactly that count after two
    // calls of init shows that the list was not appended to twice.
    const int n = static_cast<int>(Module1::ValReel(Module1::TabMateriaux[0][0]));
    EXPECT_EQ(d->PopMenuMaterial()->count(), n);
    EXPECT_EQ(d->TFdensite()->text(), "2.700");
    Tape(d->TFpoisson(), "0.25");
    QTest::mouseClick(d->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(second->poisson, 0.25);
    EXPECT_TRUE(second->bModif);
    EXPECT_FALSE(modele->bModif);
    EXPECT_EQ(modele->Young, 210000.0 / 7.0);
}

TEST_F(CaractMatiereTest, RefusedFieldStoresNothingAndChoiceFillsThreeFields)
{
    d->init(modele);
    d->show();
    // What the solid's material law cannot take is refused at OK, naming the field.
    struct Cas {
        const char *young, *poisson;
        // A pointer to the getter, since the table is built without a field at hand; it is called
        // on the dialog when the focus is compared.
        QLineEdit* (CaractMatiere::*fautif)() const;
        const char* message;
    };
    const Cas cas[] = {
        {"150000", "x", &CaractMatiere::TFpoisson, "Poisson's ratio must be a number."},
        {"0", "0.3", &CaractMatiere::TFyoung, "Young must be a number greater than 0."},
        {"-2e5", "0.3", &CaractMatiere::TFyoung, "Young must be a number greater than 0."},
        {"150000", "0.5", &CaractMatiere::TFpoisson, "Poisson's ratio must be a number greater than -1 and less than 0.5."},
        {"150000", "-1", &CaractMatiere::TFpoisson, "Poisson's ratio must be a number greater than -1 and less than 0.5."},
    };
    // Both fields are retyped in each turn, so nothing remains from the turn before. The first
    // case has an acceptable Young of 150000 beside a bad ratio: the model keeping 210000 shows
    // that checking comes before storing.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        rec.Clear();
        Tape(d->TFyoung(), c.young);
        Tape(d->TFpoisson(), c.poisson);
        QTest::mouseClick(d->PushButton2(), Qt::LeftButton);
        EXPECT_EQ(rec.messages, (std::vector<std::string>{std::string("Incorrect numerical value. ") + c.message}));
        EXPECT_EQ(d->focusWidget(), (d->*c.fautif)());
        EXPECT_EQ(modele->Young, 210000);
        EXPECT_EQ(modele->poisson, 0.3);
        EXPECT_FALSE(modele->bModif);
        ASSERT_FALSE(d.isNull());
        EXPECT_TRUE(d->isVisible());
    }

    // Converted to the model's units, not the default ones.
    modele->UniteLongueur = "m";
    // Setting the index from code does not send activated, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand.
    d->PopMenuMaterial()->setCurrentIndex(0);
    emit d->PopMenuMaterial()->activated(0);
    const auto& l = Module1::TabMateriaux[1];
    // One square metre is 1e6 square millimetres, so a modulus of 216000 N/mm2 becomes 2.16e11
    // N/m2. The tolerance covers the rounding of the shown text.
    EXPECT_NEAR(Module1::ValReel(d->TFyoung()->text().toStdString()), Module1::ValReel(l[2]) * 1e6, 1e-3);
    EXPECT_EQ(d->TFpoisson()->text().toStdString(), Module1::FormatNombre(Module1::ValReel(l[4])));
    EXPECT_EQ(d->TFdensite()->text(), "7.800");
    EXPECT_EQ(d->UniteYoung()->text(), "N/mm2");
    QTest::mouseClick(d->PushButton2(), Qt::LeftButton);
    EXPECT_EQ(modele->Young, Module1::ValReel(l[2]) * 1e6);
    EXPECT_EQ(modele->poisson, Module1::ValReel(l[4]));
    EXPECT_EQ(modele->Densite, 7.8);
    EXPECT_FALSE(modele->bCalcul);
}

}  // namespace
