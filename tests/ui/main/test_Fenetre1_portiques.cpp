// A frame of either kind end to end in the window, as a user runs it: File > New, a
// distributed load pasted into its table, self weight ticked, the calculation and the
// three result tables, saving, opening the document again with its results, and
// printing. What differs per kind comes from its traits.
//
// The example is a cantilever along x of L = 1000 (E = 200000, I = 13333 about both
// axes in space, A = 400) with P down at its free end (along y, and along z in space).
// With a load q along it and its weight W = 7.8 x 1000 x 400 x 9810 / 1e9 = 30.6072 N,
// the beam is split and each of nine interior nodes at (2k - 1) L / 18 carries a ninth
// of qL and of W: the free end moves by P L³ / 3EI plus the sum of p a² (3L - a) / 6EI
// along each axis, and the clamp takes the loads and their moments about it.
#include "BoutEnBoutFixture.h"

#include "core/ElemFin.h"
#include "common/cArray.h"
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
#include <vector>

namespace {

const double E = 200000, I = 13333, L = 1000;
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

// The grid's table after a result button.
const cArray* Resultat(Fenetre1* w, const char* bouton, int64_t quoi, int64_t lignes)
{
    Clique(w, bouton);
    const cArray* t = w->Tableau()->Data().get();
    EXPECT_EQ(t->quoi, quoi);
    EXPECT_EQ(t->NbLignes, lignes);
    return t;
}

// The plane frame: 100 N down at the tip, 0.1 N/mm down along the beam.
struct PortiquePlan {
    static constexpr const char *commande = "FileNewP2D", *titre = "Beams 2D", *nom = "portique";
    static constexpr int64_t typePb = 22, lienNoeud = 3, lienElem = 8;
    // The distributed load as pasted; the column of the result printed last.
    static constexpr const char* reparti = "1\t0\t-0.1\n";
    static constexpr int64_t colonneImprimee = 4;
    static std::vector<const char*> TitresImprimes()
    {
        return {"Nodes", "Elements", "Repart. L.", "Displts", "Stresses", "Reactions", "Rz [N.mm]",
                "von Mises [N/mm2]"};
    }
    static constexpr double P = 100, q = 0.1;

    // The example as it is: the cantilever's tip deflection.
    static void VerifieExemple(Fenetre1* w)
    {
        EXPECT_NEAR(w->Tableau()->Data()->Get(2, 2), -P * L * L * L / (3 * E * I), 1e-9);
        EXPECT_EQ(w->Tableau()->Data()->Printf(2, 2), "     -12.500");
    }
    static void VerifieReparti(Fenetre1*) {}
    // The three result tables of the loaded example.
    static void VerifieResultats(Fenetre1* w)
    {
        const cArray* d = Resultat(w, "ButDeplts", 11, 2);
        EXPECT_EQ(d->TitreCol[2], "dy [mm]");
        EXPECT_NEAR(d->Get(2, 2), -Fleche(P, (q * L + W) / 9), 1e-9);
        EXPECT_EQ(d->Get(1, 2), 0);

        const double M = P * L + (q * L + W) * L / 2;
        const cArray* s = Resultat(w, "ButContraintes", 12, 1);
        EXPECT_NEAR(s->Get(1, 3), M * 10 / I, 1e-9);
        EXPECT_NEAR(s->Get(1, 2), (P + q * L + W) / 400, 1e-9);

        const cArray* r = Resultat(w, "ButReacts", 13, 1);
        EXPECT_NEAR(r->Get(1, 3), P + q * L + W, 1e-9);
        EXPECT_NEAR(r->Get(1, 4), M, 1e-6);
        EXPECT_EQ(r->TitreCol[4], "Rz [N.mm]");
    }
};

// The space frame: 10 N down along y and z at the tip, q = (0, -0.1, 0.05) N/mm.
struct PortiqueEspace {
    static constexpr const char *commande = "FileNewP3D", *titre = "Beams 3D", *nom = "portique3d";
    static constexpr int64_t typePb = 23, lienNoeud = 4, lienElem = 12;
    static constexpr const char* reparti = "1\t0\t-0.1\t0.05\n";
    static constexpr int64_t colonneImprimee = 7;
    static std::vector<const char*> TitresImprimes()
    {
        return {"Nodes",     "Elements",   "Repart. L.",       "Displts",           "Stresses",
                "Reactions", "RMy [N.mm]", "Twisting [N/mm2]", "G modulus [N/mm2]", "z [mm]"};
    }
    static constexpr double P = 10, qy = -0.1, qz = 0.05;

    // The example as it is: the tip's rotation about z and its deflection along z.
    static void VerifieExemple(Fenetre1* w)
    {
        EXPECT_NEAR(w->Tableau()->Data()->Get(2, 2), -P * L * L * L / (3 * E * I), 1e-9);
        EXPECT_NEAR(w->Tableau()->Data()->Get(2, 6), -P * L * L / (2 * E * I), 1e-12);
        EXPECT_EQ(w->Tableau()->Data()->Printf(2, 3), "      -1.250");
    }
    static void VerifieReparti(Fenetre1* w) { EXPECT_EQ(w->itsContents->cFREPu->Get(1, 4), 0.05); }
    static void VerifieResultats(Fenetre1* w)
    {
        const cArray* d = Resultat(w, "ButDeplts", 11, 2);
        ASSERT_EQ(d->NbColonnes, 6);
        EXPECT_EQ(d->TitreCol[3], "dz [mm]");
        EXPECT_NEAR(d->Get(2, 2), Fleche(-P, (qy * L - W) / 9), 1e-9);
        EXPECT_NEAR(d->Get(2, 3), Fleche(-P, qz * L / 9), 1e-9);
        EXPECT_EQ(d->Get(1, 2), 0);

        // Moments at the clamp: about z from the y loads, about y from the z loads.
        const double Mz = P * L + (-qy * L + W) * L / 2, My = P * L - qz * L * L / 2;
        const double Vy = P - qy * L + W, Vz = -P + qz * L;
        const cArray* s = Resultat(w, "ButContraintes", 12, 1);
        EXPECT_EQ(s->TitreCol[3], "Twisting [N/mm2]");
        EXPECT_NEAR(s->Get(1, 4), (std::fabs(Mz) + std::fabs(My)) * 10 / I, 1e-9);
        EXPECT_NEAR(s->Get(1, 2), std::hypot(Vy, Vz) / 400, 1e-9);
        EXPECT_NEAR(s->Get(1, 3), 0, 1e-9);

        const cArray* r = Resultat(w, "ButReacts", 13, 1);
        EXPECT_NEAR(r->Get(1, 3), Vy, 1e-9);
        EXPECT_NEAR(r->Get(1, 4), -Vz, 1e-9);
        EXPECT_NEAR(r->Get(1, 6), -My, 1e-6);
        EXPECT_NEAR(r->Get(1, 7), Mz, 1e-6);
        EXPECT_EQ(r->TitreCol[7], "RMz [N.mm]");
    }
};

template <class G>
class PortiqueFenetre : public BoutEnBoutFixture {
protected:
    PortiqueFenetre() : BoutEnBoutFixture(G::nom) {}
};
using GenresPortique = ::testing::Types<PortiquePlan, PortiqueEspace>;
TYPED_TEST_SUITE(PortiqueFenetre, GenresPortique);

}  // namespace

TYPED_TEST(PortiqueFenetre, NewEditCalculateSaveReopenAndPrint)
{
    using G = TypeParam;
    auto& rec = this->rec;
    // File > New: a window on the one-beam example.
    this->Commande(G::commande);
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->Titre()->text(), G::titre);
    EXPECT_EQ(w->NbreNoeuds()->text(), "2");
    EXPECT_TRUE(w->ButEditFrepart()->isVisible());
    EXPECT_TRUE(w->NbreFrepart()->isVisible());
    EXPECT_EQ(w->NbreFrepart()->text(), "0");
    // The link column of the nodes is kept out of the grid.
    EXPECT_EQ(w->Tableau()->Data(), w->itsContents->cCORGu);
    EXPECT_EQ(w->Tableau()->LargColonne(int(G::lienNoeud)), 0);

    // The example as it is: the cantilever's figures.
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    G::VerifieExemple(w);

    // A distributed load pasted into its table, and the self weight ticked.
    Clique(w, "ButEditFrepart");
    ASSERT_EQ(w->Tableau()->Data(), w->itsContents->cFREPu);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(G::reparti));
    this->Commande("EditPaste");
    EXPECT_EQ(w->itsContents->NFREPu, 1);
    EXPECT_EQ(w->NbreFrepart()->text(), "1");
    G::VerifieReparti(w);
    EXPECT_FALSE(w->itsContents->bCalcul);
    EXPECT_FALSE(w->ButDeplts()->isEnabled());
    QTest::mouseClick(w->CBpoids(), Qt::LeftButton);
    ASSERT_TRUE(w->CBpoids()->isChecked());

    rec.Clear();
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(w->itsContents->NELT, 10);
    G::VerifieResultats(w);

    // Saved, then opened again: the results come back with the document.
    w->_FileSave_Action();
    ASSERT_TRUE(QFile::exists(this->Document()));
    EXPECT_FALSE(w->itsContents->bModif);
    this->app->DialogueOuvrir = [this] { return this->Document(); };
    this->Commande("FileOpen");
    ASSERT_EQ(Fenetres().size(), 2);
    Fenetre1* relu = Fenetres()[0] == w ? Fenetres()[1] : Fenetres()[0];
    ASSERT_TRUE(relu->itsContents);
    EXPECT_EQ(relu->itsContents->TypePb, G::typePb);
    EXPECT_EQ(relu->NomDocument(), QString::fromLatin1(G::nom) + ".dat");
    EXPECT_TRUE(relu->CBpoids()->isChecked());
    EXPECT_EQ(relu->NbreFrepart()->text(), "1");
    ASSERT_TRUE(relu->itsContents->bCalcul);
    EXPECT_EQ(relu->itsContents->cCONECu->Get(1, G::lienElem), -1);
    G::VerifieResultats(relu);

    // Printed: the data, then the three result tables with their values.
    this->journal.clear();
    relu->_FilePrint_Action();
    EXPECT_TRUE(QFile::exists(this->Pdf()));
    for (const char* titre : G::TitresImprimes()) EXPECT_TRUE(this->Imprime(QString::fromLatin1(titre))) << titre;
    EXPECT_TRUE(this->Imprime(QString::fromStdString(relu->itsContents->cResult->Printf(1, G::colonneImprimee))));
    // Hidden link columns are not printed.
    EXPECT_FALSE(this->Imprime(QStringLiteral("1er elem")));
    EXPECT_TRUE(rec.messages.empty());
}
