// Each document keeps its own units with several windows open: what it shows, what it
// computes, what it saves and what it prints; the preferences window edits the units of
// its document and the default for new ones.
#include "AppTest.h"

#include "core/ElemFin.h"
#include "core/cArray.h"
#include "models/Barre2D.h"
#include "ui/dialogs/Preferences.h"
#include "ui/grid/CTableau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <cmath>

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

}  // namespace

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
    std::vector<Fenetre1::TexteImprime> journal;
    const auto dialogue = Fenetre1::DialogueImpression;
    QTemporaryDir sortie;
    Fenetre1::DialogueImpression = [&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QDir(sortie.path()).filePath(QStringLiteral("print.pdf")));
        return true;
    };
    Fenetre1::JournalImpression = &journal;
    const auto imprime = [&](Fenetre1* w) {
        journal.clear();
        w->_FilePrint_Action();
        QStringList textes;
        for (const auto& t : journal) textes << t.texte;
        return textes;
    };
    const QStringList pa = imprime(a), pb = imprime(b);
    Fenetre1::JournalImpression = nullptr;
    Fenetre1::DialogueImpression = dialogue;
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
