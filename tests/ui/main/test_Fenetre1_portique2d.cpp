// A plane frame end to end in the window, as a user runs it: File > New, a distributed
// load pasted into its table, self weight ticked, the calculation and the three result
// tables, saving, opening the document again with its results, and printing.
//
// The example is a cantilever of L = 1000 (E = 200000, I = 13333, A = 400) with 100 N
// down at its free end. With 0.1 N/mm along it and its weight W = 7.8 x 1000 x 400 x
// 9810 / 1e9 = 30.6072 N, the beam is split and each of nine interior nodes at
// (2k - 1) L / 18 carries (100 + W) / 9: the free end moves down by
// P L³ / 3EI + sum of p a² (3L - a) / 6EI, and the clamp takes 100 + 100 + W upwards and
// the moment 100 L + (100 + W) L / 2.
#include "../../app/AppTest.h"

#include "core/ElemFin.h"
#include "core/cArray.h"
#include "ui/grid/CTableau.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

const double E = 200000, I = 13333, L = 1000, P = 100, q = 0.1;
const double W = 7.8 * L * 400 * 9810 / 1e9;

double FlecheBout()
{
    double f = P * L * L * L / (3 * E * I);
    const double p = (q * L + W) / 9;
    for (int k = 1; k <= 9; ++k) {
        const double a = (2 * k - 1) * L / 18;
        f += p * a * a * (3 * L - a) / (6 * E * I);
    }
    return f;
}

class Portique2DFenetre : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ancienneSauvegarde = Fenetre1::ChoixFichierEnregistrement;
        ancienneImpression = Fenetre1::DialogueImpression;
        Fenetre1::ChoixFichierEnregistrement = [this](QWidget*, const QString&) { return Chemin("portique.dat"); };
        Fenetre1::DialogueImpression = [this](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(Chemin("portique.pdf"));
            p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            return true;
        };
        Fenetre1::JournalImpression = &journal;
    }
    void TearDown() override
    {
        Fenetre1::ChoixFichierEnregistrement = ancienneSauvegarde;
        Fenetre1::DialogueImpression = ancienneImpression;
        Fenetre1::JournalImpression = nullptr;
        AppTest::TearDown();
    }

    void Commande(const char* nom)
    {
        Menu* bar = MenuBarInstance();
        bar->MenuBarSelected();
        QAction* a = bar->Item(QString::fromLatin1(nom));
        ASSERT_NE(a, nullptr) << nom;
        ASSERT_TRUE(a->isEnabled()) << nom;
        a->trigger();
    }

    static void Clique(Fenetre1* w, const char* nom)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(nom));
        ASSERT_NE(b, nullptr) << nom;
        ASSERT_TRUE(b->isEnabled()) << nom;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The three result tables of the loaded example, read from the grid's table after
    // each button.
    static void VerifieResultats(Fenetre1* w)
    {
        Clique(w, "ButDeplts");
        const cArray* d = w->Tableau()->Data().get();
        ASSERT_EQ(d->quoi, 11);
        ASSERT_EQ(d->NbLignes, 2);
        EXPECT_EQ(d->TitreCol[2], "dy [mm]");
        EXPECT_NEAR(d->Get(2, 2), -FlecheBout(), 1e-9);
        EXPECT_EQ(d->Get(1, 2), 0);

        Clique(w, "ButContraintes");
        const cArray* s = w->Tableau()->Data().get();
        ASSERT_EQ(s->quoi, 12);
        ASSERT_EQ(s->NbLignes, 1);
        const double M = P * L + (q * L + W) * L / 2;
        EXPECT_NEAR(s->Get(1, 3), M * 10 / I, 1e-9);
        EXPECT_NEAR(s->Get(1, 2), (P + q * L + W) / 400, 1e-9);

        Clique(w, "ButReacts");
        const cArray* r = w->Tableau()->Data().get();
        ASSERT_EQ(r->quoi, 13);
        ASSERT_EQ(r->NbLignes, 1);
        EXPECT_NEAR(r->Get(1, 3), P + q * L + W, 1e-9);
        EXPECT_NEAR(r->Get(1, 4), M, 1e-6);
        EXPECT_EQ(r->TitreCol[4], "Rz [N.mm]");
    }

    std::vector<Fenetre1::TexteImprime> journal;
    std::function<QString(QWidget*, const QString&)> ancienneSauvegarde;
    std::function<bool(QPrinter&, QWidget*)> ancienneImpression;
};

TEST_F(Portique2DFenetre, NewEditCalculateSaveReopenAndPrint)
{
    // File > New > plane frame: a window on the one-beam example.
    Commande("FileNewP2D");
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->Titre()->text(), "Beams 2D");
    EXPECT_EQ(w->NbreNoeuds()->text(), "2");
    EXPECT_TRUE(w->ButEditFrepart()->isVisible());
    EXPECT_TRUE(w->NbreFrepart()->isVisible());
    EXPECT_EQ(w->NbreFrepart()->text(), "0");
    // The link column of the nodes is kept out of the grid.
    EXPECT_EQ(w->Tableau()->Data(), w->itsContents->cCORGu);
    EXPECT_EQ(w->Tableau()->LargColonne(3), 0);

    // The example as it is: the cantilever's figures.
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_NEAR(w->Tableau()->Data()->Get(2, 2), -P * L * L * L / (3 * E * I), 1e-9);
    EXPECT_EQ(w->Tableau()->Data()->Printf(2, 2), "     -12.500");

    // A distributed load pasted into its table, and the self weight ticked.
    Clique(w, "ButEditFrepart");
    ASSERT_EQ(w->Tableau()->Data(), w->itsContents->cFREPu);
    QGuiApplication::clipboard()->setText("1\t0\t-0.1\n");
    Commande("EditPaste");
    EXPECT_EQ(w->itsContents->NFREPu, 1);
    EXPECT_EQ(w->NbreFrepart()->text(), "1");
    EXPECT_FALSE(w->itsContents->bCalcul);
    EXPECT_FALSE(w->ButDeplts()->isEnabled());
    QTest::mouseClick(w->CBpoids(), Qt::LeftButton);
    ASSERT_TRUE(w->CBpoids()->isChecked());

    rec.Clear();
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(w->itsContents->NELT, 10);
    VerifieResultats(w);

    // Saved, then opened again: the results come back with the document.
    w->_FileSave_Action();
    ASSERT_TRUE(QFile::exists(Chemin("portique.dat")));
    EXPECT_FALSE(w->itsContents->bModif);
    app->DialogueOuvrir = [this] { return Chemin("portique.dat"); };
    Commande("FileOpen");
    ASSERT_EQ(Fenetres().size(), 2);
    Fenetre1* relu = Fenetres()[0] == w ? Fenetres()[1] : Fenetres()[0];
    ASSERT_TRUE(relu->itsContents);
    EXPECT_EQ(relu->itsContents->TypePb, 22);
    EXPECT_EQ(relu->windowTitle(), "portique.dat");
    EXPECT_TRUE(relu->CBpoids()->isChecked());
    EXPECT_EQ(relu->NbreFrepart()->text(), "1");
    ASSERT_TRUE(relu->itsContents->bCalcul);
    EXPECT_EQ(relu->itsContents->cCONECu->Get(1, 8), -1);
    VerifieResultats(relu);

    // Printed: the data, then the three result tables with their values.
    journal.clear();
    relu->_FilePrint_Action();
    EXPECT_TRUE(QFile::exists(Chemin("portique.pdf")));
    auto imprime = [&](const QString& texte) {
        for (const auto& t : journal)
            if (t.texte == texte) return true;
        return false;
    };
    for (const char* titre : {"Nodes", "Elements", "Repart. L.", "Displts", "Stresses", "Reactions", "Rz [N.mm]",
                              "von Mises [N/mm2]"})
        EXPECT_TRUE(imprime(QString::fromLatin1(titre))) << titre;
    EXPECT_TRUE(imprime(QString::fromStdString(relu->itsContents->cResult->Printf(1, 4))));
    // Hidden link columns are not printed.
    EXPECT_FALSE(imprime(QStringLiteral("1er elem")));
    EXPECT_TRUE(rec.messages.empty());
}

}  // namespace
