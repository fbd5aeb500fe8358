// A plate end to end in the window, as a user runs it: File > New, the example
// calculated, its loads typed over, a square perimeter meshed into rectangles, simply
// supported and uniformly loaded, calculated with and without self weight, the three
// result tables, saving, opening the document again with its results, and printing.
//
// The example is one 50 x 100 rectangle clamped at its corners on y = 0 with 50 up at
// the two others: they rise by 0.310098 and each clamp takes 5000 about x and −50
// along z. The meshed square (side 100, E 200000, t 5, ν 0.2, q 0.01) deflects at its
// centre by Navier's 0.00406235 q·L⁴/D.
#include "BoutEnBoutFixture.h"
#include "mesh/VerifMaillage.h"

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
#include <map>

namespace {

const double L = 100, q = 0.01;
const double D = 200000.0 * 125 / (12 * (1 - 0.04));
const double kPoids = L * L * 5 * 7.8 * 9810 / 1e9;

class PlaqueFenetre : public BoutEnBoutFixture {
protected:
    PlaqueFenetre() : BoutEnBoutFixture("plaque") {}
    void SetUp() override
    {
        BoutEnBoutFixture::SetUp();
        // Releases far apart in time: no click is a double click.
        rec.ticksStep = 1000;
        rec.ticks = Module1::DernierClic + 1000;
    }

    static const cArray& Table(Fenetre1* w) { return *w->Tableau()->Data(); }

    // A click in cell (c, r) of the grid, then the text typed and Return.
    static void TapeCellule(Fenetre1* w, int64_t c, int64_t r, const QString& texte)
    {
        CTableau* g = w->Tableau();
        int64_t gauche = 0;
        for (int64_t j = 1; j < c; ++j) gauche += g->LargColonne(j);
        const QPoint p(int(gauche + g->LargColonne(c) / 2 - g->Xpos()), int((r - 1) * 20 + 10 - g->Ypos()));
        QTest::mouseClick(g, Qt::LeftButton, {}, p);
        QLineEdit* e = w->EditCell();
        e->selectAll();
        QTest::keyClicks(e, texte);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Shows the table behind the button and pastes the text from its first cell.
    void Colle(Fenetre1* w, const char* bouton, const QString& texte)
    {
        Clique(w, bouton);
        QGuiApplication::clipboard()->setText(texte);
        Commande("EditPaste");
    }

};

// Navier's deflection at the centre of the simply supported square, per q·L⁴/D.
double Navier()
{
    double s = 0;
    for (int m = 1; m <= 201; m += 2)
        for (int n = 1; n <= 201; n += 2)
            s += ((m + n) / 2 % 2 == 1 ? 1 : -1) / (double(m) * n * std::pow(double(m * m + n * n), 2));
    return 16 / std::pow(3.14159265358979323846, 6) * s;
}

TEST_F(PlaqueFenetre, NewEditMeshCalculateSaveReopenAndPrint)
{
    // File > New > plate: a window on the one-rectangle example.
    Commande("FileNewFlexPlaque");
    ASSERT_EQ(Fenetres().size(), 1);
    Fenetre1* w = Fenetres().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->Titre()->text(), "Board flexion");
    EXPECT_EQ(w->NbreNoeuds()->text(), "4");
    EXPECT_EQ(w->NbreElts()->text(), "1");
    EXPECT_EQ(w->Tableau()->Data(), w->itsContents->cCORGu);
    EXPECT_TRUE(w->findChild<QPushButton*>("ButMaillage")->isEnabled());
    EXPECT_FALSE(w->ButDeplts()->isEnabled());

    // The example as it is.
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_EQ(Table(w).quoi, 11);
    EXPECT_EQ(Table(w).TitreCol[3], "dz [mm]");
    EXPECT_NEAR(Table(w).Get(2, 3), 0.310098, 5e-7);
    EXPECT_NEAR(Table(w).Get(4, 3), 0.310098, 5e-7);
    Clique(w, "ButReacts");
    EXPECT_EQ(Table(w).TitreCol[2], "RMx [N.mm]");
    EXPECT_NEAR(Table(w).Get(1, 2), 5000, 1e-7);
    EXPECT_NEAR(Table(w).Get(2, 4), -50, 1e-9);

    // Both loads typed over with 100: twice the deflection, twice the reactions.
    Clique(w, "ButEditFponct");
    ASSERT_EQ(w->Tableau()->Data(), w->itsContents->cFEXTu);
    TapeCellule(w, 4, 1, "100");
    TapeCellule(w, 4, 2, "100");
    EXPECT_EQ(w->itsContents->cFEXTu->Get(1, 4), 100);
    EXPECT_EQ(w->itsContents->cFEXTu->Get(2, 4), 100);
    EXPECT_FALSE(w->itsContents->bCalcul);
    EXPECT_FALSE(w->ButDeplts()->isEnabled());
    Clique(w, "ButCalcul");
    ASSERT_TRUE(w->itsContents->bCalcul);
    EXPECT_NEAR(Table(w).Get(2, 3), 2 * 0.310098, 1e-6);
    Clique(w, "ButReacts");
    EXPECT_NEAR(Table(w).Get(2, 2), 10000, 1e-6);
    EXPECT_NEAR(Table(w).Get(2, 3), 2 * 1094.3396, 1e-4);

    // A square perimeter meshed into rectangles with a step of 10.
    Colle(w, "ButEditPerimetre", "0\t0\n100\t0\n100\t100\n0\t100\n0\t0\n");
    ASSERT_EQ(w->itsContents->cCORP->NbLignes, 5);
    QLineEdit* pas = w->FdPasMaille();
    pas->setFocus();
    pas->selectAll();
    QTest::keyClicks(pas, "10");
    w->EditCell()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->itsContents->TailleMaille, 10);
    rec.Clear();
    Clique(w, "ButMaillage");
    ElemFin& m = *w->itsContents;
    ASSERT_GE(m.NELTu, 50);
    EXPECT_EQ(w->NbreElts()->text().toLongLong(), m.NELTu);
    const auto v = VerifMaillage(*m.cCORP, *m.cCORGu, *m.cCONECu, 4);
    EXPECT_TRUE(v.Valide()) << v.Texte();

    // Simply supported edges (the deflection and the rotation along the edge held) and
    // the uniform load, a quarter of each rectangle's share on each corner.
    QString appuis, charges;
    std::map<int64_t, double> part;
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        const int64_t n1 = int64_t(m.cCONECu->Get(e, 1)), n4 = int64_t(m.cCONECu->Get(e, 4));
        const double aire = std::fabs((m.cCORGu->Get(n4, 1) - m.cCORGu->Get(n1, 1)) *
                                      (m.cCORGu->Get(n4, 2) - m.cCORGu->Get(n1, 2)));
        for (int64_t k = 1; k <= 4; ++k) part[int64_t(m.cCONECu->Get(e, k))] += q * aire / 4;
    }
    int64_t centre = 0, nAppuis = 0;
    for (int64_t i = 1; i <= m.NNTu; ++i) {
        const double x = m.cCORGu->Get(i, 1), y = m.cCORGu->Get(i, 2);
        const bool bx = std::fabs(x) < 1e-9 || std::fabs(x - L) < 1e-9, by = std::fabs(y) < 1e-9 || std::fabs(y - L) < 1e-9;
        if (std::fabs(x - L / 2) < 1e-9 && std::fabs(y - L / 2) < 1e-9) centre = i;
        if (bx || by) {
            appuis += QString("%1\t%2\t%3\t1\n").arg(i).arg(bx ? 1 : 0).arg(by ? 1 : 0);
            ++nAppuis;
        }
        charges += QString("%1\t0\t0\t%2\n").arg(i).arg(part[i], 0, 'g', 17);
    }
    ASSERT_NE(centre, 0);
    Colle(w, "ButEditReac", appuis);
    ASSERT_EQ(m.NREACu, nAppuis);
    Colle(w, "ButEditFponct", charges);
    ASSERT_EQ(m.NFEXTu, m.NNTu);

    rec.Clear();
    Clique(w, "ButCalcul");
    ASSERT_TRUE(m.bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_TRUE(rec.messages.empty());
    const double wNavier = Navier() * q * std::pow(L, 4) / D;
    EXPECT_NEAR(Table(w).Get(centre, 3), wNavier, 0.01 * wNavier);
    Clique(w, "ButReacts");
    double rz = 0;
    for (int64_t i = 1; i <= Table(w).NbLignes; ++i) rz += Table(w).Get(i, 4);
    EXPECT_NEAR(rz, -q * L * L, 1e-9);

    // With self weight: the supports take the load and the whole weight.
    QTest::mouseClick(w->CBpoids(), Qt::LeftButton);
    ASSERT_TRUE(w->CBpoids()->isChecked());
    Clique(w, "ButCalcul");
    ASSERT_TRUE(m.bCalcul);
    Clique(w, "ButReacts");
    auto verifie = [&](Fenetre1* f) {
        Clique(f, "ButReacts");
        double s = 0;
        for (int64_t i = 1; i <= Table(f).NbLignes; ++i) s += Table(f).Get(i, 4);
        EXPECT_NEAR(s, -(q * L * L - kPoids), 1e-9);
        Clique(f, "ButDeplts");
        EXPECT_NEAR(Table(f).Get(centre, 3), wNavier * (q - kPoids / (L * L)) / q, 0.01 * wNavier);
        Clique(f, "ButContraintes");
        EXPECT_EQ(Table(f).quoi, 12);
        EXPECT_EQ(Table(f).NbLignes, f->itsContents->NELT);
        EXPECT_EQ(Table(f).TitreCol[3], "Twisting 6Mxy/t2 [N/mm2]");
        EXPECT_EQ(Table(f).TitreCol[4], "von Mises [N/mm2]");
    };
    verifie(w);

    // Saved, then opened again: the results come back with the document.
    w->_FileSave_Action();
    ASSERT_TRUE(QFile::exists(Document()));
    EXPECT_FALSE(m.bModif);
    app->DialogueOuvrir = [this] { return Document(); };
    Commande("FileOpen");
    ASSERT_EQ(Fenetres().size(), 2);
    Fenetre1* relu = Fenetres()[0] == w ? Fenetres()[1] : Fenetres()[0];
    ASSERT_TRUE(relu->itsContents);
    EXPECT_EQ(relu->itsContents->TypePb, 41);
    EXPECT_EQ(relu->Titre()->text(), "Board flexion");
    EXPECT_EQ(relu->NomDocument(), "plaque.dat");
    EXPECT_TRUE(relu->CBpoids()->isChecked());
    EXPECT_EQ(relu->itsContents->NELTu, m.NELTu);
    EXPECT_EQ(relu->itsContents->cCORP->NbLignes, 5);
    ASSERT_TRUE(relu->itsContents->bCalcul);
    verifie(relu);
    // And calculated again from what it holds.
    Clique(relu, "ButCalcul");
    ASSERT_TRUE(relu->itsContents->bCalcul);
    verifie(relu);

    // Printed: the data, then the three result tables with their values.
    journal.clear();
    relu->_FilePrint_Action();
    EXPECT_TRUE(QFile::exists(Pdf()));
    for (const char* titre : {"Nodes", "Elements", "Pt Load", "Reactions", "Displts", "Stresses", "Node 4", "Fz [N]",
                              "RMy", "dMx [rad]", "RMx [N.mm]", "Rx [N.mm]", "Rz [N]", "Twisting 6Mxy/t2 [N/mm2]"})
        EXPECT_TRUE(Imprime(QString::fromLatin1(titre))) << titre;
    relu->itsContents->Deplacements();
    EXPECT_TRUE(Imprime(QString::fromStdString(relu->itsContents->cResult->Printf(centre, 3))));
    EXPECT_TRUE(rec.messages.empty()) << rec.messages.front();
}

}  // namespace
