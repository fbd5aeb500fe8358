// The commands that open other windows on the document: which window each opens for
// which kind, what it hands it, the title and colour-scale controls of the drawings,
// the element-number request, and the model-editing dialogs closing with the window.
// Stand-in windows take the place of the drawing, detail and characteristics windows.
#include "FenetreFixture.h"
#include "SelonTypePb.h"

#include "models/Barre3D.h"
#include "ui/dialogs/DialogueDocument.h"
#include "ui/dialogs/FDemandeNum.h"
#include "ui/dialogs/Preferences.h"
#include "ui/main/FenetresLiees.h"

#include <QLabel>
#include <QWindow>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

const char* const kEchelle[] = {"TFContMax", "Unite1", "STcarre", "EchCouleurs"};

// What a stand-in was asked to open.
struct Ouverture {
    std::string quoi;
    ElemFin* modele;
    int64_t n;  // drawing kind or element number
    QPointer<QWidget> fenetre;
};

// Stand-ins for every entry; the entries as they were come back at the end.
class Doublures {
public:
    Doublures() : avant_(Liees())
    {
        FenetresLiees& l = Liees();
        l.winGraph2D = [this](const std::shared_ptr<ElemFin>& m, int64_t g) { return Dessin("2D", m.get(), g); };
        l.winGraph3D = [this](const std::shared_ptr<ElemFin>& m, int64_t g) { return Dessin("3D", m.get(), g); };
        l.InfoElt2D = [this](const std::shared_ptr<ElemFin>& m, int64_t n) { faits.push_back({"InfoElt2D", m.get(), n, {}}); };
        l.InfoElt3D = [this](const std::shared_ptr<ElemFin>& m, int64_t n) { faits.push_back({"InfoElt3D", m.get(), n, {}}); };
        l.CaractBarre = [this](IFenetre1* f, int64_t n) { return Fenetre("CaractBarre", f->ModeleDocument(), n); };
        l.CaractPoutre = [this](IFenetre1* f, int64_t n) { return Fenetre("CaractPoutre", f->ModeleDocument(), n); };
        l.CaractPlaque = [this](const std::shared_ptr<ElemFin>& m) { return Partage("CaractPlaque", m.get()); };
        l.CaractMatiere = [this](const std::shared_ptr<ElemFin>& m) { return Partage("CaractMatiere", m.get()); };
        l.CodeCouleurs = [this](const std::shared_ptr<ElemFin>& m) { return Partage("CodeCouleurs", m.get()); };
    }
    ~Doublures()
    {
        Liees() = avant_;
        for (auto& f : faits) delete f.fenetre.data();
        for (auto& p : partages_) delete p.second.data();
    }

    std::vector<Ouverture> faits;

private:
    QWidget* Dessin(const char* quoi, ElemFin* m, int64_t genre)
    {
        auto* d = new QWidget;
        for (const char* nom : {"TFContMax", "Unite1", "STcarre", "EchCouleurs", "ButContrainte"})
            (new QLabel(d))->setObjectName(nom);
        faits.push_back({quoi, m, genre, d});
        return d;
    }
    // A dialog the window binds when it shows it, as the real ones are.
    class Dialogue : public QWidget, public DialogueDocument {};

    QWidget* Fenetre(const char* quoi, ElemFin* m, int64_t n)
    {
        auto* d = new Dialogue;
        d->show();
        faits.push_back({quoi, m, n, d});
        return d;
    }
    // One instance per name, as the shared dialogs are.
    QWidget* Partage(const char* quoi, ElemFin* m)
    {
        QPointer<QWidget>& d = partages_[quoi];
        if (!d) d = new Dialogue;
        faits.push_back({quoi, m, 0, d});
        return d;
    }

    FenetresLiees avant_;
    std::map<std::string, QPointer<QWidget>> partages_;
};

bool Montre(QWidget* fenetre, const char* nom)
{
    QWidget* c = fenetre->findChild<QWidget*>(QString::fromLatin1(nom));
    return c && !c->isHidden();
}

}  // namespace

class Fenetre1Fenetres : public FenetreFixture {
protected:
    // A truss whose kind the tests change through its TypePb.
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<SelonTypePb<Barre2D>>(); }
    Doublures doublures;
};

TEST_F(Fenetre1Fenetres, DataDrawingChecksFirstThenOpensAPlainDrawingEachTime)
{
    // Bar 1 names a node that does not exist: reported, and drawn all the same.
    Modele().cCONECu->Put(1, 2, 9);
    Clique("ButGraphData");
    Clique("ButGraphData");
    EXPECT_EQ(ihm.messages.size(), 2u);
    ASSERT_EQ(doublures.faits.size(), 2u);
    for (const Ouverture& o : doublures.faits) {
        EXPECT_EQ(o.quoi, "2D");
        EXPECT_EQ(o.modele, &Modele());
        EXPECT_EQ(o.n, 1);
        ASSERT_TRUE(o.fenetre);
        EXPECT_TRUE(o.fenetre->isVisible());
        EXPECT_EQ(o.fenetre->windowTitle(), "Graphic - Datas — Untitled");
        for (const char* nom : kEchelle) EXPECT_FALSE(Montre(o.fenetre, nom)) << nom;
        EXPECT_FALSE(Montre(o.fenetre, "ButContrainte"));
    }
    EXPECT_NE(doublures.faits[0].fenetre, doublures.faits[1].fenetre);
    EXPECT_FALSE(ihm.waitCursor);
    EXPECT_FALSE(Modele().bModif);
}

TEST_F(Fenetre1Fenetres, ResultDrawingShowsTheColourScaleOnlyForValidResults)
{
    w->ButGraphResult_Pressed(w->ButGraphResult());
    EXPECT_TRUE(doublures.faits.empty());

    Clique("ButCalcul");
    Clique("ButGraphResult");
    ASSERT_EQ(doublures.faits.size(), 1u);
    const Ouverture& o = doublures.faits[0];
    EXPECT_EQ(o.quoi, "2D");
    EXPECT_EQ(o.n, 2);
    EXPECT_EQ(o.fenetre->windowTitle(), "Graphic - Results — Untitled");
    for (const char* nom : kEchelle) EXPECT_TRUE(Montre(o.fenetre, nom)) << nom;
    EXPECT_TRUE(Montre(o.fenetre, "ButContrainte"));
    EXPECT_TRUE(ihm.messages.empty());
}

TEST_F(Fenetre1Fenetres, ASpaceTrussGetsTheSpaceDrawingAndDetail)
{
    QPointer<Fenetre1> w3 = OuvreDocumentNeuf(std::make_shared<Barre3D>());
    w3->ButGraphData_Pressed(w3->ButGraphData());
    w3->ButCalcul_Pressed(w3->ButCalcul());
    ASSERT_TRUE(w3->itsContents->bCalcul);
    w3->ButGraphResult_Pressed(w3->ButGraphResult());
    w3->AfficheDetailElem(3);
    ASSERT_EQ(doublures.faits.size(), 3u);
    EXPECT_EQ(doublures.faits[0].quoi, "3D");
    EXPECT_EQ(doublures.faits[1].quoi, "3D");
    EXPECT_EQ(doublures.faits[1].n, 2);
    EXPECT_EQ(doublures.faits[2].quoi, "InfoElt3D");
    EXPECT_EQ(doublures.faits[2].n, 3);
    delete w3.data();
}

TEST_F(Fenetre1Fenetres, DetailsAskAnElementNumberWithinTheElementTable)
{
    FDemandeNum* demande = FDemandeNumInstance();
    demande->hide();
    w->ButDetails_Pressed(w->ButDetails());
    EXPECT_FALSE(demande->isVisible());

    Clique("ButCalcul");
    Clique("ButDetails");
    ASSERT_TRUE(demande->isVisible());
    auto* reponse = demande->findChild<QLineEdit*>("EfReponse");
    auto* ok = demande->findChild<QPushButton*>("PushButton1");
    ASSERT_TRUE(reponse && ok);
    EXPECT_EQ(reponse->text(), "1");
    EXPECT_EQ(demande->findChild<QLabel*>("STquestion")->text(),
              QString::fromUtf8("Donner le numéro de l'élément que vous souhaitez voir :"));
    for (const char* refuse : {"4", "0"}) {
        ihm.Clear();
        reponse->setText(refuse);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The example's three bars.
        EXPECT_EQ(ihm.messages,
                  std::vector<std::string>{"Incorrect numerical value. Give a whole number from 1 to 3."})
            << refuse;
        EXPECT_TRUE(demande->isVisible());
    }
    EXPECT_TRUE(doublures.faits.empty());
    reponse->setText("2");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(demande->isVisible());
    ASSERT_EQ(doublures.faits.size(), 1u);
    EXPECT_EQ(doublures.faits[0].quoi, "InfoElt2D");
    EXPECT_EQ(doublures.faits[0].modele, &Modele());
    EXPECT_EQ(doublures.faits[0].n, 2);

    // Cancel leaves without a detail window.
    Clique("ButDetails");
    demande = FDemandeNumInstance();
    ASSERT_TRUE(demande->isVisible());
    demande->findChild<QLineEdit*>("EfReponse")->setText("3");
    QTest::mouseClick(demande->findChild<QPushButton*>("PushAnnuler"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(doublures.faits.size(), 1u);
    EXPECT_FALSE(FDemandeNumInstance()->isVisible());
}

TEST_F(Fenetre1Fenetres, ADetailNeedsValidResultsAndAnElementInTheTable)
{
    // As a double click on the stress table asks for it.
    w->AfficheDetailElem(1);
    Clique("ButCalcul");
    for (int64_t n : {0, 4, -1}) w->AfficheDetailElem(n);
    EXPECT_TRUE(doublures.faits.empty());
    w->AfficheDetailElem(3);
    ASSERT_EQ(doublures.faits.size(), 1u);
    EXPECT_EQ(doublures.faits[0].n, 3);

    w->CBpoids_MouseDown(w->CBpoids(), 0, 0);  // results out of date
    w->AfficheDetailElem(3);
    EXPECT_EQ(doublures.faits.size(), 1u);
}

TEST_F(Fenetre1Fenetres, CharacteristicsFollowTheKind)
{
    w->AfficheCaractElem(2);
    for (int64_t n : {0, 4}) w->AfficheCaractElem(n);
    ASSERT_EQ(doublures.faits.size(), 1u);
    EXPECT_EQ(doublures.faits[0].quoi, "CaractBarre");
    EXPECT_EQ(doublures.faits[0].n, 2);

    // For a truss the menu command only refreshes the window.
    EXPECT_FALSE(w->_SaisieCaract_Action());
    EXPECT_EQ(doublures.faits.size(), 1u);
    EXPECT_FALSE(Modele().bModif);

    const struct {
        int64_t typePb;
        const char* dialogue;
    } cas[] = {{22, "CaractPoutre"}, {31, "CaractPlaque"}, {32, "CaractPlaque"}, {41, "CaractPlaque"}, {52, "CaractMatiere"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.typePb);
        Modele().TypePb = c.typePb;
        doublures.faits.clear();
        w->AfficheCaractElem(1);
        ASSERT_EQ(doublures.faits.size(), 1u);
        EXPECT_EQ(doublures.faits[0].quoi, c.dialogue);
        EXPECT_EQ(doublures.faits[0].modele, &Modele());
    }
}

TEST_F(Fenetre1Fenetres, MenuDialogsOpenWithoutMarkingTheDocument)
{
    const struct {
        const char* nom;
        int64_t typePb;
        bool (Fenetre1::*commande)();
        const char* dialogue;
    } cas[] = {
        {"colour code", 12, &Fenetre1::_SaisieCodecouleurs_Action, "CodeCouleurs"},
        {"plate", 41, &Fenetre1::_SaisieCaract_Action, "CaractPlaque"},
        {"material", 52, &Fenetre1::_SaisieCaract_Action, "CaractMatiere"},
        {"preferences", 12, &Fenetre1::_SaisiePref_Action, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Modele().TypePb = c.typePb;
        Modele().bModif = false;
        doublures.faits.clear();
        EXPECT_FALSE((w->*c.commande)());
        EXPECT_FALSE(Modele().bModif);
        if (c.dialogue) {
            ASSERT_EQ(doublures.faits.size(), 1u);
            EXPECT_EQ(doublures.faits[0].quoi, c.dialogue);
            // Centred on the document window, give or take the rounding of a half pixel.
            QWidget* d = doublures.faits[0].fenetre;
            ASSERT_NE(d, nullptr);
            EXPECT_LE((d->frameGeometry().center() - w->frameGeometry().center()).manhattanLength(), 2);
            d->hide();
        } else {
            // The modal window is given to the document window, so that a window manager
            // centres it there and not on the screen's corner.
            Preferences* p = PreferencesInstance();
            EXPECT_TRUE(p->isVisible());
            ASSERT_NE(p->windowHandle(), nullptr);
            EXPECT_EQ(p->windowHandle()->transientParent(), w->windowHandle());
            p->hide();
        }
    }
}

TEST_F(Fenetre1Fenetres, DialogsThatEditTheModelCloseWithTheirWindow)
{
    QPointer<Fenetre1> autre = OuvreDocumentNeuf(std::make_shared<Barre2D>());
    w->AfficheCaractElem(1);
    ASSERT_EQ(doublures.faits.size(), 1u);
    QPointer<QWidget> barre = doublures.faits[0].fenetre;
    w->_SaisiePref_Action();
    Preferences* prefs = PreferencesInstance();
    ASSERT_TRUE(barre->isVisible() && prefs->isVisible());

    // The preferences are bound to the other window now: they stay when this one goes.
    autre->_SaisiePref_Action();
    delete w.data();
    EXPECT_TRUE(!barre || !barre->isVisible());
    EXPECT_TRUE(prefs->isVisible());

    delete autre.data();
    EXPECT_FALSE(prefs->isVisible());
}
