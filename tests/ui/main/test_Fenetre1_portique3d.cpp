// A space frame end to end in the window, as a user runs it: File > New, a distributed
// load pasted into its table, self weight ticked, the calculation and the three result
// tables, saving, opening the document again with its results, and printing.
//
// The example is a cantilever along x of L = 1000 (E = 200000, Iv = Iw = 13333,
// A = 400) with 10 N down along y and z at its free end. With q = (0, -0.1, 0.05) N/mm
// along it and its weight W = 7.8 x 1000 x 400 x 9810 / 1e9 = 30.6072 N, the beam is
// split and each of nine interior nodes at (2k - 1) L / 18 carries a ninth of qL and of
// W: the free end moves by P L³ / 3EI plus the sum of p a² (3L - a) / 6EI along each
// axis, and the clamp takes the loads and their moments about it.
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

const double E = 200000, I = 13333, L = 1000, P = 10, qy = -0.1, qz = 0.05;
const double W = 7.8 * L * 400 * 9810 / 1e9;

// Tip deflection under the tip load p0 and nine shares p of a load spread over the beam.
double Fleche(double p0, double p)
{
    double f = p0 * L * L * L / (3 * E * I);
    for (int k = 1; k <= 9; ++k) {
        const double a = (2 * k - 1) * L / 18;
        f += p * a * a * (3 * L - a) / (6 * E * I);
    }
    return f;
}

class Portique3DFenetre : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ancienneSauvegarde = Fenetre1::ChoixFichierEnregistrement;
        ancienneImpression = Fenetre1::DialogueImpression;
        Fenetre1::ChoixFichierEnregistrement = [this](QWidget*, const QString&) { return Chemin("portique3d.dat"); };
        Fenetre1::DialogueImpression = [this](QPrinter& p, QWidget*) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(Chemin("portique3d.pdf"));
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
        ASSERT_EQ(d->NbColonnes, 6);
        EXPECT_EQ(d->TitreCol[3], "dz [mm]");
        EXPECT_NEAR(d->Get(2, 2), Fleche(-P, (qy * L - W) / 9), 1e-9);
        EXPECT_NEAR(d->Get(2, 3), Fleche(-P, qz * L / 9), 1e-9);
        EXPECT_EQ(d->Get(1, 2), 0);

        // Moments at the clamp: about z from the y loads, about y from the z loads.
        const double Mz = P * L + (-qy * L + W) * L / 2, My = P * L - qz * L * L / 2;
        const double Vy = P - qy * L + W, Vz = -P + qz * L;
        Clique(w, "ButContraintes");
        const cArray* s = w->Tableau()->Data().get();
        ASSERT_EQ(s->quoi, 12);
        ASSERT_EQ(s->NbLignes, 1);
        EXPECT_EQ(s->TitreCol[3], "Twisting [N/mm2]");
        EXPECT_NEAR(s->Get(1, 4), (std::fabs(Mz) + std::fabs(My)) * 10 / I, 1e-9);
        EXPECT_NEAR(s->Get(1, 2), std::hypot(Vy, Vz) / 400, 1e-9);
        EXPECT_NEAR(s->Get(1, 3), 0, 1e-9);

        Clique(w, "ButReacts");
        const cArray* r = w->Tableau()->Data().get();
        ASSERT_EQ(r->quoi, 13);
        ASSERT_EQ(r->NbLignes, 1);
        EXPECT_NEAR(r->Get(1, 3), Vy, 1e-9);
        EXPECT_NEAR(r->Get(1, 4), -Vz, 1e-9);
        EXPECT_NEAR(r->Get(1, 6), -My, 1e-6);
        EXPECT_NEAR(r->Get(1, 7), Mz, 1e-6);
        EXPECT_EQ(r->TitreCol[7], "RMz [N.mm]");
    }

    std::vector<Fenetre1::TexteImprime> journal;
    std::function<QString(QWidget*, const QString&)> ancienneSauvegarde;
    std::function<bool(QPrinter&, QWidget*)> ancienneImpression;
};

TEST_F(Portique3DFenetre, NewEditCalculateSaveReopenAndPrint)
{
    // File > New > space frame: a window on the one-beam example.
    Commande("FileNewP3D");
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->Titre()->text(), "Beams 3D");
    EXPECT_EQ(w->NbreNoeuds()->text(), "2");
    EXPECT_TRUE(w->ButEditFrepart()->isVisible());
    EXPECT_TRUE(w->NbreFrepart()->isVisible());
    EXPECT_EQ(w->NbreFrepart()->text(), "0");
    // The link column of the nodes is kept out of the grid.
    EXPECT_EQ(w->Tableau()->Data(), w->itsContents->cCORGu);
    EXPECT_EQ(w->Tableau()->LargColonne(4), 0);

    // The example as it is: the cantilever's figures.
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_NEAR(w->Tableau()->Data()->Get(2, 2), -P * L * L * L / (3 * E * I), 1e-9);
    EXPECT_NEAR(w->Tableau()->Data()->Get(2, 6), -P * L * L / (2 * E * I), 1e-12);
    EXPECT_EQ(w->Tableau()->Data()->Printf(2, 3), "      -1.250");

    // A distributed load pasted into its table, and the self weight ticked.
    Clique(w, "ButEditFrepart");
    ASSERT_EQ(w->Tableau()->Data(), w->itsContents->cFREPu);
    QGuiApplication::clipboard()->setText("1\t0\t-0.1\t0.05\n");
    Commande("EditPaste");
    EXPECT_EQ(w->itsContents->NFREPu, 1);
    EXPECT_EQ(w->NbreFrepart()->text(), "1");
    EXPECT_EQ(w->itsContents->cFREPu->Get(1, 4), 0.05);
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
    ASSERT_TRUE(QFile::exists(Chemin("portique3d.dat")));
    EXPECT_FALSE(w->itsContents->bModif);
    app->DialogueOuvrir = [this] { return Chemin("portique3d.dat"); };
    Commande("FileOpen");
    ASSERT_EQ(Fenetres().size(), 2);
    Fenetre1* relu = Fenetres()[0] == w ? Fenetres()[1] : Fenetres()[0];
    ASSERT_TRUE(relu->itsContents);
    EXPECT_EQ(relu->itsContents->TypePb, 23);
    EXPECT_EQ(relu->windowTitle(), "portique3d.dat");
    EXPECT_TRUE(relu->CBpoids()->isChecked());
    EXPECT_EQ(relu->NbreFrepart()->text(), "1");
    ASSERT_TRUE(relu->itsContents->bCalcul);
    EXPECT_EQ(relu->itsContents->cCONECu->Get(1, 12), -1);
    VerifieResultats(relu);

    // Printed: the data, then the three result tables with their values.
    journal.clear();
    relu->_FilePrint_Action();
    EXPECT_TRUE(QFile::exists(Chemin("portique3d.pdf")));
    auto imprime = [&](const QString& texte) {
        for (const auto& t : journal)
            if (t.texte == texte) return true;
        return false;
    };
    for (const char* titre : {"Nodes", "Elements", "Repart. L.", "Displts", "Stresses", "Reactions", "RMy [N.mm]",
                              "Twisting [N/mm2]", "G modulus [N/mm2]", "z [mm]"})
        EXPECT_TRUE(imprime(QString::fromLatin1(titre))) << titre;
    EXPECT_TRUE(imprime(QString::fromStdString(relu->itsContents->cResult->Printf(1, 7))));
    // Hidden link columns are not printed.
    EXPECT_FALSE(imprime(QStringLiteral("1er elem")));
    EXPECT_TRUE(rec.messages.empty());
}

}  // namespace
