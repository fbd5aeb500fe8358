// The document window kept in step with its model: what MajWin shows for each kind,
// the result buttons of Calculfait, the place and size given at opening, and the
// modified mark every table change goes through.
#include "FenetreFixture.h"
#include "SelonTypePb.h"

#include "common/Module1.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <string>
#include <tuple>

namespace {

// A model of any kind, without its own tables: what the window reads of it only.
std::shared_ptr<ElemFin> ModeleDuGenre(int64_t typePb)
{
    auto m = std::make_shared<SelonTypePb<>>();
    // The kind is a plain field set after construction, so one C++ type stands for any number,
    // even 99, which the visibility test below uses as a kind with no optional rows.
    m->TypePb = typePb;
    m->TitrePb = "Kind " + std::to_string(typePb);
    return m;
}

// Ties a document window to the life of a local variable: the constructor opens it on a model and
// fills it, the destructor deletes it. The QPointer turns null if the window is destroyed earlier,
// and deleting null does nothing.
struct Fenetre {
    explicit Fenetre(std::shared_ptr<ElemFin> m) : w(new Fenetre1())
    {
        // The model has to be in place before MajWin, which fills the window from it. The move
        // only empties the parameter: a test that passed its own shared pointer still holds the
        // same model and can change it afterwards.
        w->itsContents = std::move(m);
        w->MajWin();
    }
    ~Fenetre() { delete w.data(); }
    QPointer<Fenetre1> w;
};

// isHidden tells whether the widget itself was hidden. isVisible would also need its parents to be
// on screen.
bool Montre(QWidget* c) { return !c->isHidden(); }

}  // namespace

TEST(Fenetre1Etat, MajWinShowsTheOptionalRowsByKind)
{
    // Declared before any window, so it is destroyed after them.
    IhmRecorder ihm;
    const struct Cas {
        int64_t typePb;
        bool reparti, maillage;
    } cas[] = {
        {12, false, false}, {13, false, false}, {22, true, false}, {23, true, false}, {31, false, true},
        {32, false, true},  {41, false, true},  {52, false, true}, {99, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.typePb);
        // A new window for each kind, so no row keeps the visibility an earlier kind gave it.
        Fenetre f(ModeleDuGenre(c.typePb));
        Fenetre1* w = f.w;
        for (QWidget* x : {static_cast<QWidget*>(w->StaticNbreFrepart()), static_cast<QWidget*>(w->NbreFrepart()),
                           static_cast<QWidget*>(w->ButEditFrepart())})
            EXPECT_EQ(Montre(x), c.reparti) << x->objectName().toStdString();
        for (QWidget* x : {static_cast<QWidget*>(w->PlacardMaillage()), static_cast<QWidget*>(w->StaticDefPerimetre()),
                           static_cast<QWidget*>(w->ButEditPerimetre()), static_cast<QWidget*>(w->ButMaillage()),
                           static_cast<QWidget*>(w->StaticPasMaillage()), static_cast<QWidget*>(w->FdPasMaille()),
                           static_cast<QWidget*>(w->UniteMaille())})
            EXPECT_EQ(Montre(x), c.maillage) << x->objectName().toStdString();
        EXPECT_EQ(w->Titre()->text().toStdString(), "Kind " + std::to_string(c.typePb));
    }
}

TEST(Fenetre1Etat, MajWinShowsCountsGravityAndMeshStep)
{
    IhmRecorder ihm;
    auto m = ModeleDuGenre(31);
    m->NNTu = 17;
    m->NELTu = 24;
    m->NFEXTu = 3;
    m->NFREPu = 2;  // set for every kind, also when the row is hidden
    m->NREACu = 5;
    m->TailleMaille = 12.5;
    Fenetre f(m);
    Fenetre1* w = f.w;
    EXPECT_EQ(w->NbreNoeuds()->text(), "17");
    EXPECT_EQ(w->NbreElts()->text(), "24");
    EXPECT_EQ(w->NbreFponct()->text(), "3");
    EXPECT_EQ(w->NbreFrepart()->text(), "2");
    EXPECT_EQ(w->NbreReacts()->text(), "5");
    EXPECT_EQ(w->FdPasMaille()->text(), "12.5");
    EXPECT_EQ(w->UniteMaille()->text().toStdString(), Module1::UniteLongueur);

    // Only 1 ticks the box; filling the window marks nothing.
    for (int64_t p : {int64_t(1), int64_t(0), int64_t(2), int64_t(-1)}) {
        // The window shares this model, so the new value reaches it at the next MajWin. Starting
        // with 1 means that 0 then has to untick a ticked box, while 2 and -1 must leave it
        // unticked.
        m->Pesanteur = p;
        // Cleared just before MajWin, so a mark found afterwards was set while the window was
        // being filled.
        m->bModif = false;
        w->MajWin();
        EXPECT_EQ(w->CBpoids()->isChecked(), p == 1) << p;
        EXPECT_FALSE(m->bModif);
    }
}

TEST(Fenetre1Etat, CalculfaitEnablesDetailsForTrussesAndFramesOnly)
{
    IhmRecorder ihm;
    for (int64_t typePb : {12, 13, 22, 23, 31, 32, 41, 52}) {
        SCOPED_TRACE(typePb);
        auto m = ModeleDuGenre(typePb);
        // Set before the window is built: the MajWin call in the Fenetre constructor is then
        // enough to enable the result buttons, without a direct call to Calculfait.
        m->bCalcul = true;
        Fenetre f(m);
        Fenetre1* w = f.w;
        for (QWidget* b : {static_cast<QWidget*>(w->ButDeplts()), static_cast<QWidget*>(w->ButContraintes()),
                           static_cast<QWidget*>(w->ButReacts()), static_cast<QWidget*>(w->ButGraphResult())})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // 12, 13, 22 and 23 are below 30 and get the details button; 31, 32, 41 and 52 do not.
        EXPECT_EQ(w->ButDetails()->isEnabled(), typePb < 30);

        // The model's bCalcul is still true at this call, so it is the argument that turns the
        // buttons off.
        w->Calculfait(false);
        for (QWidget* b : {static_cast<QWidget*>(w->ButDeplts()), static_cast<QWidget*>(w->ButContraintes()),
                           static_cast<QWidget*>(w->ButReacts()), static_cast<QWidget*>(w->ButGraphResult()),
                           static_cast<QWidget*>(w->ButDetails())})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(w->ButCalcul()->isEnabled());
        EXPECT_TRUE(w->ButGraphData()->isEnabled());
    }
}

TEST(Fenetre1Etat, OpeningAppliesTheStoredPlaceAndUnit)
{
    IhmRecorder ihm;
    // These settings are static and outlive the test. make_tuple copies their values, and the
    // std::tie at the end must list them in the same order to put each one back.
    const auto avant = std::make_tuple(Module1::PrefFenLeft, Module1::PrefFenTop, Module1::PrefFenLargeur,
                                       Module1::PrefFenHauteur, Module1::UniteLongueur);
    // A place and size that the screen holds.
    Module1::PrefFenLeft = 60;
    Module1::PrefFenTop = 30;
    Module1::PrefFenLargeur = 720;
    Module1::PrefFenHauteur = 510;
    Module1::UniteLongueur = "cm";
    {
        // No model is given and MajWin is not called here, so the place, size and unit checked
        // below come from the constructor alone.
        Fenetre1* w = new Fenetre1();
        ASSERT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
        EXPECT_EQ(w->pos(), QPoint(60, 30));
        EXPECT_EQ(w->TailleContenu(), QSize(720, 510));
        EXPECT_EQ(w->UniteMaille()->text(), "cm");
        delete w;
    }
    // The default 418 x 418 is below the minimum: the content area keeps its minimum.
    Module1::PrefFenLargeur = 418;
    Module1::PrefFenHauteur = 418;
    {
        Fenetre1* w = new Fenetre1();
        EXPECT_GE(w->TailleContenu().width(), Fenetre1::kLargeurMin);
        EXPECT_GE(w->TailleContenu().height(), Fenetre1::kHauteurMin);
        delete w;
    }
    std::tie(Module1::PrefFenLeft, Module1::PrefFenTop, Module1::PrefFenLargeur, Module1::PrefFenHauteur,
             Module1::UniteLongueur) = avant;
}
