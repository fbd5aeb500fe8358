// Each document keeps its own units with several windows open: what it shows, what it
// computes, what it saves and what it prints; the preferences window edits the units of
// its document and the default for new ones.
#include "AppTest.h"

#include "../ui/FenetresOuvertes.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/Barre2D.h"
#include "models/ContPlane.h"
#include "ui/details/Courbe.h"
#include "ui/details/InfoElt2D.h"
#include "ui/dialogs/CaractElement.h"
#include "ui/dialogs/CaractMatiere.h"
#include "ui/dialogs/Preferences.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/grid/CTableau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

std::string Natif(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

QString Titre(Fenetre1* w, int64_t colonne)
{
    const std::shared_ptr<cArray>& t = w->Tableau()->Data();
    return t ? QString::fromStdString(t->TitreCol[size_t(colonne)]) : QString();
}

// A click in the middle of cell (c, r) of the grid, which is not scrolled.
void CliqueCellule(Fenetre1* w, int64_t c, int64_t r)
{
    CTableau* g = w->Tableau();
    int64_t gauche = 0;
    for (int64_t j = 1; j < c; ++j) gauche += g->LargColonne(j);
    QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(int(gauche + g->LargColonne(c) / 2), int((r - 1) * 20 + 10)));
}

// A value typed into a cell as the user types it: click, type, Return.
void Tape(Fenetre1* w, int64_t c, int64_t r, const QString& texte)
{
    CliqueCellule(w, c, r);
    QTest::keyClicks(w->EditCell(), texte);
    QTest::keyClick(w->EditCell(), Qt::Key_Return);
}

void Clique(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// The vertical reaction at node 3, the only support that holds vertically, after a
// calculation with the self weight.
double ReactionVerticaleAvecPoids(Fenetre1* w)
{
    Clique(w->CBpoids());
    EXPECT_TRUE(w->CBpoids()->isChecked());
    Clique(w->ButCalcul());
    EXPECT_TRUE(w->itsContents->bCalcul);
    Clique(w->ButReacts());
    const std::shared_ptr<cArray>& r = w->Tableau()->Data();
    for (int64_t i = 1; i <= r->NbLignes; ++i)
        if (r->Get(i, 1) == 3) return r->Get(i, 3);
    ADD_FAILURE() << "no reaction at node 3";
    return 0;
}

// What a print of the window writes, every text in order.
QStringList Imprime(Fenetre1* w)
{
    std::vector<Fenetre1::TexteImprime> journal;
    const auto dialogue = Fenetre1::DialogueImpression;
    QTemporaryDir sortie;
    Fenetre1::DialogueImpression = [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QDir(sortie.path()).filePath(QStringLiteral("print.pdf")));
        return true;
    };
    Fenetre1::JournalImpression = &journal;
    w->_FilePrint_Action();
    Fenetre1::JournalImpression = nullptr;
    Fenetre1::DialogueImpression = dialogue;
    QStringList textes;
    for (const auto& t : journal) textes << t.texte;
    return textes;
}

// The open window of class D that shows the document of w.
template <class D, class Lie>
D* FenetreDu(Fenetre1* w, Lie lie)
{
    for (D* d : FenetresOuvertes<D>())
        if (lie(d) == w->itsContents.get()) return d;
    return nullptr;
}

// The sum of the vertical reactions (column Ry) of the window's last calculation.
double SommeRy(Fenetre1* w)
{
    Clique(w->ButReacts());
    const std::shared_ptr<cArray>& r = w->Tableau()->Data();
    double s = 0;
    for (int64_t i = 1; i <= r->NbLignes; ++i) s += r->Get(i, 3);
    return s;
}

}  // namespace

// Four documents in two pairs of units, while the default is a third pair that none of
// them has: every path that shows or converts a unit shows each document's own. A path
// that read the program-wide names would show "lbf" or "yd"; one whose window or dialog
// kept what it showed for another document would show the other pair.
TEST_F(AppTest, EveryPathShowsItsOwnDocumentsUnitsWhateverTheDefault)
{
    rec.ticksStep = 1000;  // no two clicks make a double click
    struct Doc {
        const char* nom;
        int64_t typePb;
        const char *force, *longueur;
        double f, l;        // newtons per force unit, length units per metre
        double volumePoids;  // sum of volume x density x 9810 in the example: the weight
                             // is this / (f l^3)
        Fenetre1* w = nullptr;
        std::string F() const { return force; }
        std::string L() const { return longueur; }
        std::string S() const { return F() + "/" + L() + "2"; }
        double Poids() const { return volumePoids / (f * l * l * l); }
    };
    // The truss example: bars of 447.2136 (twice) and 400, section 12, density 7.8; the
    // plane example: one triangle of area 50, thickness 1, density 7.8.
    const double treillis = (2 * std::sqrt(400.0 * 400 + 200 * 200) + 400) * 12 * 7.8 * 9810;
    const double plan = 50 * 1 * 7.8 * 9810;
    Doc docs[] = {
        {"new truss", 12, "Kg", "cm", 9.81, 100, treillis},
        {"opened truss", 12, "ton", "m", 9810, 1, treillis},
        {"new plane", 31, "Kg", "cm", 9.81, 100, plan},
        {"opened plane", 31, "ton", "m", 9810, 1, plan},
    };
    Module1::UniteForce = "Kg";
    Module1::UniteLongueur = "cm";
    docs[0].w = app->NouveauDocument(12);
    docs[2].w = app->NouveauDocument(31);
    for (Doc* d : {&docs[1], &docs[3]}) {
        std::unique_ptr<ElemFin> m;
        if (d->typePb == 12) m = std::make_unique<Barre2D>();
        else m = std::make_unique<ContPlane>();
        m->iElemFin();
        m->UniteForce = d->force;
        m->UniteLongueur = d->longueur;
        const QString chemin = Chemin(QString::fromLatin1(d->nom) + QStringLiteral(".dat"));
        ASSERT_TRUE(m->Enregistre(Natif(chemin)));
        d->w = app->OuvreDocument(chemin);
    }
    for (const Doc& d : docs) {
        ASSERT_NE(d.w, nullptr) << d.nom;
        Clique(d.w->ButCalcul());
        ASSERT_TRUE(d.w->itsContents->bCalcul) << d.nom;
    }
    Module1::UniteForce = "lbf";
    Module1::UniteLongueur = "yd";
    Module1::LoadMaterial("/nonexistent/material.csv");  // the built-in library
    const double E = Module1::ValReel(Module1::TabMateriaux[1][2]);  // MPa
    ASSERT_GT(E, 0);

    struct Chemin {
        const char* nom;
        bool treillisSeul;
        std::function<void(const Doc&)> verifie;
    };
    const Chemin chemins[] = {
        {"data titles and the mesh unit", false,
         [](const Doc& d) {
             Clique(d.w->ButEditNoeuds());
             EXPECT_EQ(Titre(d.w, 1).toStdString(), "x [" + d.L() + "]");
             EXPECT_EQ(d.w->itsContents->cFEXTu->TitreCol[2], "Fx [" + d.F() + "]");
             EXPECT_EQ(d.w->UniteMaille()->text().toStdString(), d.L());
         }},
        {"result tables", false,
         [](const Doc& d) {
             Clique(d.w->ButDeplts());
             EXPECT_EQ(Titre(d.w, 1).toStdString(), "dx [" + d.L() + "]");
             Clique(d.w->ButReacts());
             EXPECT_EQ(Titre(d.w, 2).toStdString(), "Rx [" + d.F() + "]");
             Clique(d.w->ButContraintes());
             EXPECT_TRUE(Titre(d.w, 1).endsWith(QString::fromStdString(" [" + d.S() + "]"))) << Titre(d.w, 1).toStdString();
         }},
        {"self weight", false,
         [](const Doc& d) {
             const double sans = SommeRy(d.w);
             Clique(d.w->CBpoids());
             Clique(d.w->ButCalcul());
             const double avec = SommeRy(d.w);
             Clique(d.w->CBpoids());
             Clique(d.w->ButCalcul());
             EXPECT_NEAR(std::fabs(avec - sans), d.Poids(), 1e-9 * d.Poids());
         }},
        {"detail window", true,
         [](const Doc& d) {
             d.w->AfficheDetailElem(1);
             InfoElt2D* f = FenetreDu<InfoElt2D>(d.w, [](InfoElt2D* i) { return i->pElemFin.get(); });
             ASSERT_NE(f, nullptr);
             f->RBMises()->click();
             EXPECT_EQ(f->CourbeElem()->uniteX, d.L());
             EXPECT_EQ(f->CourbeElem()->uniteY, d.S());
             f->RBAllure()->click();
             EXPECT_EQ(f->CourbeElem()->uniteY, d.L());
         }},
        {"drawing scale unit", false,
         [](const Doc& d) {
             Clique(d.w->ButGraphResult());
             FenetreDessin* f = FenetreDu<FenetreDessin>(d.w, [](FenetreDessin* g) { return g->myElemFin.get(); });
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->Unite1()->text().toStdString(), d.F() + "/" + d.L());
         }},
        {"colour code dialog", false,
         [](const Doc& d) {
             d.w->_SaisieCodecouleurs_Action();
             CodeCouleurs* c = FenetreDu<CodeCouleurs>(d.w, [](CodeCouleurs* k) { return k->Modele().get(); });
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->Unite1()->text().toStdString(), d.F() + "/" + d.L());
         }},
        {"characteristics dialog and material", false,
         [E](const Doc& d) {
             d.w->AfficheCaractElem(1);
             auto lie = [](CaractDialogue* c) -> const ElemFin* {
                 if (auto* e = qobject_cast<CaractElement*>(c)) return e->Modele();
                 if (auto* m = qobject_cast<CaractModele*>(c)) return m->myElemFin.get();
                 return nullptr;
             };
             CaractDialogue* c = FenetreDu<CaractDialogue>(d.w, lie);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->findChild<QLabel*>(QStringLiteral("UniteYoung"))->text().toStdString(), d.S());
             emit c->PopMenuMaterial()->activated(0);
             // Shown in the number format (and kept whole for OK).
             const double attendu = E * 1e6 / (d.f * d.l * d.l);
             EXPECT_EQ(c->findChild<QLineEdit*>(QStringLiteral("TFyoung"))->text().toStdString(),
                       Module1::FormatNombre(attendu));
         }},
        {"preferences window", false,
         [](const Doc& d) {
             d.w->_SaisiePref_Action();
             Preferences* p = PreferencesInstance();
             EXPECT_EQ(p->PopUniteF()->currentText().toStdString(), d.F());
             EXPECT_EQ(p->PopUniteLg()->currentText().toStdString(), d.L());
             Clique(p->PushAnnuler());
         }},
        {"printing", false,
         [](const Doc& d) {
             const QStringList textes = Imprime(d.w);
             for (const std::string& t : {"x [" + d.L() + "]", "Fx [" + d.F() + "]", "dx [" + d.L() + "]",
                                          "Rx [" + d.F() + "]"})
                 EXPECT_TRUE(textes.contains(QString::fromStdString(t))) << t;
             for (const QString& t : textes) EXPECT_FALSE(t.contains(QStringLiteral("lbf")) || t.contains(QStringLiteral("yd"))) << t.toStdString();
         }},
    };
    // Each path in turn on each document, the two of a pair one right after the other,
    // with whatever the path left open for the first one still open.
    for (const Chemin& c : chemins)
        for (const Doc& d : docs) {
            if (c.treillisSeul && d.typePb != 12) continue;
            SCOPED_TRACE(std::string(c.nom) + ", " + d.nom);
            c.verifie(d);
        }
    EXPECT_EQ(Module1::UniteForce, "lbf");
    EXPECT_EQ(Module1::UniteLongueur, "yd");
}

TEST_F(AppTest, TwoDocumentsInTwoUnitsEachShowComputeSaveAndPrintTheirOwn)
{
    rec.ticksStep = 1000;  // no two clicks make a double click
    // A: a new plane truss in the default units; B: one saved in Kg and cm, opened after.
    Fenetre1* a = app->NouveauDocument(12);
    ASSERT_NE(a, nullptr);
    const QString cheminB = Chemin(QStringLiteral("b.dat"));
    {
        Barre2D m;
        m.iElemFin();
        m.UniteForce = "Kg";
        m.UniteLongueur = "cm";
        ASSERT_TRUE(m.Enregistre(Natif(cheminB)));
    }
    Fenetre1* b = app->OuvreDocument(cheminB);
    ASSERT_NE(b, nullptr);

    // Each shows its own.
    EXPECT_EQ(Titre(a, 1), QStringLiteral("x [mm]"));
    EXPECT_EQ(Titre(b, 1), QStringLiteral("x [cm]"));
    EXPECT_EQ(a->itsContents->cCONECu->TitreCol[3], "Young [N/mm2]");
    EXPECT_EQ(b->itsContents->cCONECu->TitreCol[3], "Young [Kg/cm2]");
    EXPECT_EQ(a->UniteMaille()->text(), QStringLiteral("mm"));
    EXPECT_EQ(b->UniteMaille()->text(), QStringLiteral("cm"));

    // Each computes its self weight in its own units. The three bars (447.2136, 447.2136
    // and 400 long, 12 in section, density 7.8) weigh sum(L) * 93.6 * 9810 / (F * L^3):
    // 1.188564 N in N and mm, 121.1584 Kg in Kg and cm, added to the 1000 of the load.
    EXPECT_NEAR(std::fabs(ReactionVerticaleAvecPoids(b)), 1121.1584, 1e-3);
    EXPECT_NEAR(std::fabs(ReactionVerticaleAvecPoids(a)), 1001.1886, 1e-3);
    EXPECT_EQ(Titre(a, 3), QStringLiteral("Ry [N]"));
    EXPECT_EQ(Titre(b, 3), QStringLiteral("Ry [Kg]"));

    // Each prints its own.
    const QStringList pa = Imprime(a), pb = Imprime(b);
    for (const char* t : {"x [mm]", "Young [N/mm2]", "Ry [N]", "dx [mm]"}) {
        EXPECT_TRUE(pa.contains(QString::fromLatin1(t))) << t;
        EXPECT_FALSE(pb.contains(QString::fromLatin1(t))) << t;
    }
    for (const char* t : {"x [cm]", "Young [Kg/cm2]", "Ry [Kg]", "dx [cm]"}) EXPECT_TRUE(pb.contains(QString::fromLatin1(t))) << t;

    // Each saves its own; reopened, each gives back what was typed, in its units.
    Clique(a->ButEditNoeuds());
    Tape(a, 1, 2, QStringLiteral("450"));
    Clique(b->ButEditNoeuds());
    Tape(b, 2, 2, QStringLiteral("250"));
    const QString cheminA = Chemin(QStringLiteral("a.dat"));
    const auto choix = Fenetre1::ChoixFichierEnregistrement;
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return cheminA; };
    a->_FileSaveAs_Action();
    Fenetre1::ChoixFichierEnregistrement = choix;
    b->_FileSave_Action();
    EXPECT_FALSE(a->itsContents->bModif);
    EXPECT_FALSE(b->itsContents->bModif);
    for (const auto& [chemin, force, longueur, c, valeur] :
         {std::tuple{cheminA, "N", "mm", 1, 450.0}, std::tuple{cheminB, "Kg", "cm", 2, 250.0}}) {
        SCOPED_TRACE(longueur);
        Fenetre1* w = app->OuvreDocument(chemin);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->itsContents->UniteForce, force);
        EXPECT_EQ(w->itsContents->UniteLongueur, longueur);
        EXPECT_EQ(w->itsContents->cCORGu->Get(2, c), valeur);
        EXPECT_EQ(Titre(w, 1), QStringLiteral("x [%1]").arg(QLatin1String(longueur)));
    }
    // No document changed the program's units, which new documents take.
    EXPECT_EQ(Module1::UniteForce, "N");
    EXPECT_EQ(Module1::UniteLongueur, "mm");
}

TEST_F(AppTest, PreferencesShowAndChangeTheUnitsOfTheirDocumentAndTheDefault)
{
    Fenetre1* a = app->NouveauDocument(12);
    ASSERT_NE(a, nullptr);
    Barre2D m;
    m.iElemFin();
    m.UniteForce = "Kg";
    m.UniteLongueur = "cm";
    const QString chemin = Chemin(QStringLiteral("b.dat"));
    ASSERT_TRUE(m.Enregistre(Natif(chemin)));
    Fenetre1* b = app->OuvreDocument(chemin);
    ASSERT_NE(b, nullptr);

    Preferences* p = PreferencesInstance();
    a->_SaisiePref_Action();
    EXPECT_EQ(p->PopUniteF()->currentText(), QStringLiteral("N"));
    EXPECT_EQ(p->PopUniteLg()->currentText(), QStringLiteral("mm"));
    Clique(p->PushAnnuler());
    b->_SaisiePref_Action();
    EXPECT_EQ(p->PopUniteF()->currentText(), QStringLiteral("Kg"));
    EXPECT_EQ(p->PopUniteLg()->currentText(), QStringLiteral("cm"));
    p->PopUniteF()->setCurrentText(QStringLiteral("ton"));
    p->PopUniteLg()->setCurrentText(QStringLiteral("m"));
    Clique(p->PushButton1());

    EXPECT_EQ(Titre(b, 1), QStringLiteral("x [m]"));
    EXPECT_EQ(b->UniteMaille()->text(), QStringLiteral("m"));
    EXPECT_EQ(Titre(a, 1), QStringLiteral("x [mm]"));
    EXPECT_EQ(a->itsContents->UniteForce, "N");
    // The default follows: a new document takes ton and m, and so does the file at quit.
    Fenetre1* c = app->NouveauDocument(12);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Titre(c, 1), QStringLiteral("x [m]"));
    EXPECT_EQ(c->itsContents->UniteForce, "ton");
    EXPECT_EQ(Module1::ReglagesCourants().UniteLongueur, "m");
}
