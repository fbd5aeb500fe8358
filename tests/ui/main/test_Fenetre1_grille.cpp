// Showing a table in the grid group, its scroll ranges, and scrolling it with the
// bars, the wheel and from code.
#include "GrilleFenetreFixture.h"

#include "models/TableGenres.h"

#include <QFontMetrics>

#include <limits>

namespace {

class Fenetre1Grille : public GrilleFenetreFixture {
protected:
    // The node table grown to n rows, shown.
    void NoeudsSur(int64_t n)
    {
        cArray& t = *Modele().cCORGu;
        while (t.NbLignes < n) t.AddLigne(t.NbLignes + 1);
        w->SetTab(Modele().cCORGu);
    }

    // The element table grown to n rows, every column 200 pixels wide but the
    // third, hidden; shown.
    void ElementsLarges(int64_t n = 3)
    {
        cArray& t = *Modele().cCONECu;
        while (t.NbLignes < n) t.AddLigne(t.NbLignes + 1);
        for (int64_t j = 1; j <= t.NbColonnes; ++j) t.largCol[size_t(j)] = j == 3 ? 0 : 200;
        w->SetTab(Modele().cCONECu);
    }

    // Grid, strips and bars agree on the offsets.
    void AttendDecalage(int x, int y, const char* quoi)
    {
        EXPECT_EQ(G()->Xpos(), x) << quoi;
        EXPECT_EQ(w->TitreCol()->Xpos(), x) << quoi;
        EXPECT_EQ(w->ScrollBarHori()->value(), x) << quoi;
        EXPECT_EQ(G()->Ypos(), y) << quoi;
        EXPECT_EQ(w->TitreRan()->Ypos(), y) << quoi;
        EXPECT_EQ(w->ScrollBarVert()->value(), y) << quoi;
    }
};

}  // namespace

TEST_F(Fenetre1Grille, ShowingATableBindsTheWholeGroup)
{
    const cArray& t = *Modele().cCORGu;
    EXPECT_EQ(w->TitreTab()->text().toStdString(), t.TitreCol[0]);
    EXPECT_EQ(w->TitreRan()->NbRangees(), 3);
    EXPECT_EQ(w->TitreRan()->HautRangees(), 20);
    EXPECT_EQ(w->TitreCol()->NbColonnes(), 2);
    EXPECT_EQ(w->TitreCol()->NomColonnes()[1], t.TitreCol[2]);
    EXPECT_EQ(G()->Data(), Modele().cCORGu);
    // Three rows and two columns fit: nothing to scroll.
    EXPECT_EQ(w->ScrollBarVert()->maximum(), 0);
    EXPECT_EQ(w->ScrollBarHori()->maximum(), 0);
    EXPECT_EQ(w->ScrollBarVert()->pageStep(), G()->height());
    EXPECT_EQ(w->ScrollBarHori()->pageStep(), G()->width());
    EXPECT_EQ(w->ScrollBarVert()->singleStep(), 10);
    // The editor holds cell (1, 1), all of it selected; the grid has the focus.
    EXPECT_TRUE(Editeur()->isEnabled());
    EXPECT_EQ(Editeur()->text(), "0");
    EXPECT_EQ(Editeur()->selectedText(), "0");
    EXPECT_TRUE(G()->hasFocus());
    EXPECT_FALSE(w->ButEditCell()->isEnabled());
}

TEST_F(Fenetre1Grille, AResultTableLeavesTheEditorEmptyAndDisabled)
{
    Calcule();
    Modele().Deplacements();
    w->SetTab(Modele().cResult);
    EXPECT_EQ(w->TitreTab()->text().toStdString(), Modele().cResult->TitreCol[0]);
    EXPECT_TRUE(Editeur()->text().isEmpty());
    EXPECT_FALSE(Editeur()->isEnabled());
    EXPECT_FALSE(w->ButEditCell()->isEnabled());
    // A key typed on it starts no entry that could be validated.
    QTest::keyClick(G(), Qt::Key_5);
    EXPECT_FALSE(Editeur()->hasFocus());
}

TEST_F(Fenetre1Grille, AnEditableTableWithoutRowsLeavesTheEditorEnabledAndEmpty)
{
    auto t = std::make_shared<cArray>();
    t->iArray(0, 2);
    t->largCol = {60, 80, 80};
    t->bEditable = true;
    w->SetTab(t);
    EXPECT_TRUE(Editeur()->isEnabled());
    EXPECT_TRUE(Editeur()->text().isEmpty());
    EXPECT_EQ(w->ScrollBarVert()->maximum(), 0);
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(Fenetre1Grille, ScrollRangesFollowTheRowsAndTheShownColumns)
{
    NoeudsSur(20);
    const int vmax = 20 * 20 - G()->height();
    EXPECT_EQ(w->ScrollBarVert()->maximum(), vmax);
    EXPECT_EQ(w->TitreRan()->NbRangees(), 20);

    ElementsLarges();
    // Four shown columns of 200: the hidden one adds nothing.
    EXPECT_EQ(w->ScrollBarHori()->maximum(), 4 * 200 - G()->width());
    // Widths stored near the integer bound add up to the bar's whole range.
    std::vector<int64_t>& larg = Modele().cCONECu->largCol;
    ASSERT_GE(larg.size(), 5u);
    for (size_t j = 1; j < larg.size(); ++j) larg[j] = j <= 4 ? int64_t(1) << 62 : 0;
    w->SetTab(Modele().cCONECu);
    EXPECT_EQ(w->ScrollBarHori()->maximum(), std::numeric_limits<int>::max());
    ElementsLarges();

    // From code: the bottom row and an offset past the end are clamped.
    NoeudsSur(20);
    w->SetScrollTableau(5000, 20);
    AttendDecalage(0, vmax, "to the bottom");
    w->SetScrollTableau(-5, -3);
    AttendDecalage(0, 0, "before the start");
}

TEST_F(Fenetre1Grille, TheScrollBarsMoveTheGridAndItsStrips)
{
    ElementsLarges(20);
    QScrollBar* v = w->ScrollBarVert();
    QScrollBar* h = w->ScrollBarHori();
    const int hmax = h->maximum();
    ASSERT_GT(v->maximum(), 10 + v->pageStep());
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Down);
    AttendDecalage(0, 10, "one line down");
    QTest::keyClick(v, Qt::Key_PageDown);
    AttendDecalage(0, 10 + G()->height(), "one page down");
    QTest::keyClick(v, Qt::Key_End);
    AttendDecalage(0, 20 * 20 - G()->height(), "to the end");
    h->setFocus();
    QTest::keyClick(h, Qt::Key_End);
    EXPECT_EQ(G()->Xpos(), hmax);
    EXPECT_EQ(w->TitreCol()->Xpos(), hmax);
    // A click on the bar's far end steps one line.
    QTest::keyClick(h, Qt::Key_Home);
    QTest::mouseClick(h, Qt::LeftButton, {}, QPoint(h->width() - 4, h->height() / 2));
    EXPECT_EQ(G()->Xpos(), 10);
    EXPECT_EQ(w->TitreCol()->Xpos(), 10);
}

TEST_F(Fenetre1Grille, TheWheelScrollsByRowsAndPixelsWithinRange)
{
    NoeudsSur(20);
    const int vmax = w->ScrollBarVert()->maximum();
    const struct Cas {
        const char* nom;
        bool large;     // a table wider than the grid
        int depart;     // vertical offset before
        int angleX, angleY;
        int x, y;       // offsets after
    } cas[] = {
        // A notch is the desktop's three rows of 20 px.
        {"one notch down", false, 0, 0, -120, 0, 60},
        {"one notch up from 10", false, 10, 0, 120, 0, 0},
        {"down at the bottom", false, vmax, 0, -120, 0, vmax},
        {"three notches down", false, 0, 0, -360, 0, 180},
        {"sideways, table too narrow", false, 0, -360, 0, 0, 0},
        {"sideways, wide table", true, 0, -360, 0, 3, 0},
    };
    for (const Cas& c : cas) {
        if (c.large) ElementsLarges(); else NoeudsSur(20);
        w->ScrollBarVert()->setValue(c.depart);
        Molette(c.angleX, c.angleY);
        const int yAttendu = c.large ? 0 : c.y;
        AttendDecalage(c.x, yAttendu, c.nom);
    }
}

TEST_F(Fenetre1Grille, WideningTheWindowBringsTheViewBackAndReloadsTheEditor)
{
    ElementsLarges();
    const int hmax = w->ScrollBarHori()->maximum();
    CliqueCellule(2, 2);
    Tape("9");  // typed but not validated
    w->ScrollBarHori()->setValue(30);
    const QSize avant = w->TailleContenu();
    w->SetTailleContenu(avant.width() + 50, avant.height());
    QTest::qWait(0);
    EXPECT_EQ(w->ScrollBarHori()->maximum(), hmax - 50);
    AttendDecalage(0, 0, "after widening");
    // The editor shows the current cell's own value: Return writes nothing.
    EXPECT_EQ(Editeur()->text(), "3");
    Editeur()->setFocus();
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(G()->yCell(), 3);
    EXPECT_EQ(Modele().cCONECu->Get(2, 2), 3.0);
    EXPECT_FALSE(Modele().bModif);
}

// Every title of every kind's data and result tables stands whole in its column of the
// header strip, in any pair of units and with the fewest digits: none runs into its
// neighbour.
TEST(Fenetre1Titres, EveryColumnTitleStandsInItsColumnInEveryUnit)
{
    IhmRecorder silence;
    const ReglagesSauves reglages;
    const char* const forces[] = {"N", "Kg", "ton", "lbf"};
    const char* const longueurs[] = {"mm", "cm", "dm", "m", "in", "ft", "yd"};
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        if (!g->Construit()) continue;
        SCOPED_TRACE(g->TypePb);
        std::shared_ptr<ElemFin> m = g->cree();
        Fenetre1* f = OuvreDocumentNeuf(m);
        const QFontMetrics fm(f->TitreCol()->font());
        f->ButCalcul_Pressed(f->ButCalcul());
        ASSERT_TRUE(m->bCalcul);
        const auto verifie = [&](const std::shared_ptr<cArray>& t, const std::string& quoi) {
            ASSERT_NE(t, nullptr);
            // As the grid shows it: the document's widths, widened to the contents.
            f->SetTab(t);
            for (int64_t c = 0; c <= t->NbColonnes; ++c) {
                const int64_t larg = c == 0 ? t->largCol[0] : f->Tableau()->LargColonne(c);
                if (larg == 0) continue;  // a hidden column
                EXPECT_EQ(f->TitreCol()->LargColonnes()[size_t(std::max<int64_t>(c, 1) - 1)],
                          f->Tableau()->LargColonne(std::max<int64_t>(c, 1)));
                const QString titre = QString::fromStdString(t->TitreCol[size_t(c)]);
                // A pixel clear of each border.
                EXPECT_LE(fm.horizontalAdvance(titre) + 4, larg)
                    << quoi << " \"" << titre.toStdString() << "\" in " << larg;
            }
        };
        for (const int64_t chiffres : {8, 1})
        for (const char* force : forces)
            for (const char* longueur : longueurs) {
                // The column widths grow with the digits shown: the fewest give the
                // narrowest columns.
                Module1::NbDigitEntier = chiffres;
                Module1::NbDigitDeci = chiffres == 8 ? 3 : 0;
                m->UniteForce = force;
                m->UniteLongueur = longueur;
                m->InitEntete();
                const std::string u = std::string(force) + "/" + longueur + ": ";
                for (const auto& t : {m->cCORGu, m->cCONECu, m->cFEXTu, m->cREACu, m->cFREPu, m->cCORP})
                    if (t && t->NbLignes > 0) verifie(t, u + "data");
                m->Deplacements();
                verifie(m->cResult, u + "displacements");
                m->Contraintes();
                verifie(m->cResult, u + "stresses");
                m->Reactions();
                verifie(m->cResult, u + "reactions");
            }
        delete f;
    }
}
