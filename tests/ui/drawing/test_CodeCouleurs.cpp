// The colour-code dialog: one instance bound again to each caller's model, the top of
// the scale typed or automatic, OK refusing anything but a positive finite top with a
// beep and a message and storing nothing then, Cancel, and a new instance after the
// close box.
#include "DessinTest.h"

#include "models/TableGenres.h"
#include "ui/drawing/CodeCouleurs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include "ui/drawing/EchelleCouleurs.h"
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace dessin_test;

namespace {

class CodeCouleursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
        d = CodeCouleursInstance();
    }
    void TearDown() override { delete d.data(); }
    void Ok() { QTest::mouseClick(d->PushButton1(), Qt::LeftButton); }
    IhmRecorder ihm;
    QPointer<CodeCouleurs> d;
};

TEST_F(CodeCouleursTest, UneSeuleInstanceEtSaDisposition)
{
    EXPECT_EQ(CodeCouleursInstance(), d.data());
    EXPECT_EQ(d->windowTitle(), "Colors code");
    EXPECT_EQ(d->size(), QSize(366, 320));
    EXPECT_EQ(d->Unite1()->text(), "N/mm");
    EXPECT_EQ(d->LevelAutomatic()->text(), "Automatic scale");
    EXPECT_EQ(d->EchCouleur()->geometry(), QRect(73, 58, 26, 206));
    d->show();
    d->close();  // the close box: the next opening makes a new one
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    d = CodeCouleursInstance();
    EXPECT_FALSE(d.isNull());
}

TEST_F(CodeCouleursTest, InitSelonLeModele)
{
    auto m = DeuxBarres(1000, false);
    m->contrainte5 = 5;  // any value but 1 is a fixed scale
    m->contrainte4 = 120;
    d->init(m);
    EXPECT_FALSE(d->LevelAutomatic()->isChecked());
    EXPECT_TRUE(d->FldRouge()->isEnabled());
    EXPECT_EQ(d->FldRouge()->text().toStdString(), Module1::FormatNombre(120));
    m->contrainte5 = 1;
    d->init(m);
    EXPECT_TRUE(d->LevelAutomatic()->isChecked());
    EXPECT_FALSE(d->FldRouge()->isEnabled());
    // Filling the box is not the user ticking it: the field keeps the stored top.
    EXPECT_EQ(d->FldRouge()->text().toStdString(), Module1::FormatNombre(120));
}

// The heading names the stress the colours show, as the stress table of the bound
// model does: a truss's signed normal stress, the others' von Mises stress.
TEST_F(CodeCouleursTest, LeTitreNommeLaContrainteDesCouleurs)
{
    const auto titre = [](const char* critere) {
        return "Colors definition of the elements according to the level of stress (criterion of " +
               std::string(critere) + "):";
    };
    EXPECT_EQ(d->StaticTitre()->text().toStdString(), titre("von Mises"));
    const struct Cas {
        int64_t typePb;
        const char* critere;
    } cas[] = {{32, "von Mises without Cz"}, {31, "von Mises"}, {41, "von Mises"}, {12, "normal"}, {13, "normal"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.typePb);
        const std::shared_ptr<ElemFin> m = TableGenres::De(c.typePb)->cree();
        m->iElemFin();
        d->init(m);
        EXPECT_EQ(d->StaticTitre()->text().toStdString(), titre(c.critere));
    }
}

TEST_F(CodeCouleursTest, EchelleAutomatique)
{
    auto sans = DeuxBarres(1000, false);
    sans->contrainte5 = 0;
    sans->contrainte4 = 7;
    d->init(sans);
    d->LevelAutomatic()->click();
    EXPECT_EQ(sans->contrainte5, 1);
    EXPECT_EQ(d->FldRouge()->text(), "---");
    Ok();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(sans->contrainte4, 7);
    EXPECT_EQ(sans->contrainte5, 1);

    // Calculated: the largest stress the drawings colour, the compressed bar's 166.667,
    // not the largest tension 133.333.
    auto calc = DeuxBarres(1000);
    calc->contrainte5 = 0;
    d->init(calc);
    d->LevelAutomatic()->click();
    EXPECT_EQ(d->FldRouge()->text().toStdString(), Module1::FormatNombre(1000 / 0.6 / 10));
    d->LevelAutomatic()->click();
    EXPECT_EQ(calc->contrainte5, 0);
    EXPECT_TRUE(d->FldRouge()->isEnabled());
    EXPECT_EQ(d->FldRouge()->text().toStdString(), Module1::FormatNombre(calc->contrainte4));
}

TEST_F(CodeCouleursTest, OkNeGardeQuUnSommetPositifFini)
{
    auto m = DeuxBarres(1000, false);
    m->contrainte5 = 0;
    m->contrainte4 = 50;
    struct {
        const char* texte;
        bool garde;
        double valeur;
    } cas[] = {
        {"abc", false, 0}, {"", false, 0},   {"0", false, 0},          {"-20", false, 0},
        {"1e999", false, 0}, {"-0", false, 0}, {"12,5", true, 12.5}, {" 2 000 ", true, 2000}, {"3e2", true, 300},
    };
    for (const auto& k : cas) {
        m->contrainte4 = 50;
        d->init(m);
        d->show();
        ihm.Clear();
        d->FldRouge()->setText(QString::fromUtf8(k.texte));
        Ok();
        EXPECT_EQ(d->isVisible(), !k.garde) << k.texte;
        EXPECT_EQ(ihm.beeps, k.garde ? 0 : 1) << k.texte;
        // A refusal says which field and what it takes, quoting what was typed.
        if (k.garde) {
            EXPECT_TRUE(ihm.messages.empty()) << k.texte;
        } else {
            ASSERT_EQ(ihm.messages.size(), 1u) << k.texte;
            const std::string& msg = ihm.messages.front();
            EXPECT_NE(msg.find("Maximum stress of the color scale"), std::string::npos) << msg;
            EXPECT_NE(msg.find("greater than 0"), std::string::npos) << msg;
            EXPECT_NE(msg.find(std::string("\"") + k.texte + "\""), std::string::npos) << msg;
        }
        EXPECT_EQ(m->contrainte4, k.garde ? k.valeur : 50) << k.texte;
    }
    // Cancel stores nothing.
    m->contrainte4 = 50;
    d->init(m);
    d->show();
    d->FldRouge()->setText("999");
    QTest::mouseClick(d->PushAnnuler(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m->contrainte4, 50);
}

TEST_F(CodeCouleursTest, SeulUnChangementDeLEchelleMarqueLeDocument)
{
    auto m = DeuxBarres(1000, false);
    const struct Cas {
        const char* nom;
        std::function<void(CodeCouleurs&)> geste;
        bool modifie;
        double sommet, automatique;
    } cas[] = {
        {"Cancel after typing", [](CodeCouleurs& c) {
             c.FldRouge()->setText("999");
             QTest::mouseClick(c.PushAnnuler(), Qt::LeftButton);
         }, false, 50, 0},
        {"OK on the stored top", [this](CodeCouleurs&) { Ok(); }, false, 50, 0},
        {"OK on a new top", [this](CodeCouleurs& c) {
             c.FldRouge()->setText("75");
             Ok();
         }, true, 75, 0},
        {"automatic ticked, then Cancel", [](CodeCouleurs& c) {
             c.LevelAutomatic()->click();
             QTest::mouseClick(c.PushAnnuler(), Qt::LeftButton);
         }, true, 50, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        m->contrainte4 = 50;
        m->contrainte5 = 0;
        m->bModif = false;
        d->init(m);
        d->show();
        c.geste(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(m->bModif, c.modifie);
        EXPECT_EQ(m->contrainte4, c.sommet);
        EXPECT_EQ(m->contrainte5, c.automatique);
    }
}

TEST_F(CodeCouleursTest, LeDialogueNeGardePasLeModeleEnVie)
{
    auto m = DeuxBarres(1000, false);
    std::weak_ptr<ElemFin> w = m;
    d->init(m);
    m.reset();
    EXPECT_TRUE(w.expired());
    d->LevelAutomatic()->click();
    d->FldRouge()->setText("5");
    Ok();
    EXPECT_FALSE(d->isVisible());
}

}  // namespace
