// The grid as a user reads and edits it like a spreadsheet: columns sized to what they
// show and dragged by their header borders, numbers that never touch, small values
// readable, Delete, the page keys and the wheel, and the note after a short paste.
#include "GrilleFenetreFixture.h"

#include "models/Poutre2D.h"
#include "models/SolideRevolution.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

class Fenetre1Tableur : public GrilleFenetreFixture {
protected:
    // n nodes along x, 100 apart, shown in the grid.
    void NoeudsSur(int64_t n)
    {
        cArray& t = *Modele().cCORGu;
        while (t.NbLignes < n) t.AddLigne(t.NbLignes + 1);
        while (t.NbLignes > n) t.SupLigne(t.NbLignes);
        for (int64_t r = 1; r <= n; ++r) {
            t.Put(r, 1, 100.0 * double(r));
            t.Put(r, 2, 0.0);
        }
        Modele().NNTu = n;
        w->SetTab(Modele().cCORGu);
    }

    // The grid's texts as it paints them now, with the window's own font.
    DessinGrille Peint() const
    {
        G()->repaint();
        const QFontMetricsF fm(G()->font());
        MesureTexte m;
        m.hauteurLigne = fm.height();
        m.largeur = [fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); };
        return G()->Logique().Dessin(G()->width(), G()->height(), m);
    }

    // Every painted value stands inside its cell, `marge` pixels at least from both
    // its borders (its blanks of padding left out), and the title strip follows.
    void AttendLisible(const char* quoi, double marge = 3)
    {
        const DessinGrille d = Peint();
        const QFontMetricsF fm(G()->font());
        ASSERT_FALSE(d.textes.empty()) << quoi;
        for (const TexteGrille& t : d.textes) {
            const QString s = QString::fromStdString(t.texte);
            const QString nu = s.trimmed();
            const double debut = t.x + fm.horizontalAdvance(s.left(s.indexOf(nu)));
            const double fin = t.x + fm.horizontalAdvance(s);
            // The cell under the text's middle.
            double gauche = -double(G()->Xpos());
            int64_t j = 1;
            for (; j <= G()->NbColonnes(); ++j) {
                const double droite = gauche + double(G()->LargColonne(j));
                if ((debut + fin) / 2 < droite) break;
                gauche = droite;
            }
            ASSERT_LE(j, G()->NbColonnes()) << quoi << ": " << t.texte;
            EXPECT_GE(debut, gauche + marge) << quoi << ": " << t.texte;
            EXPECT_LE(fin, gauche + double(G()->LargColonne(j)) - marge) << quoi << ": " << t.texte;
        }
        EXPECT_EQ(w->TitreCol()->LargColonnes(), G()->LargColonnes()) << quoi;
        int64_t total = 0;
        for (int64_t l : G()->LargColonnes()) total += l;
        EXPECT_EQ(w->ScrollBarHori()->maximum(), std::max<int64_t>(0, total - G()->width())) << quoi;
    }

    // The right border of column j in the title strip, as it is scrolled now.
    int Bord(int64_t j) const
    {
        int64_t x = 0;
        for (int64_t k = 1; k <= j; ++k) x += G()->LargColonne(k);
        return int(x - G()->Xpos());
    }

    void Tire(int x1, int x2)
    {
        QWidget* titres = w->TitreCol();
        QTest::mousePress(titres, Qt::LeftButton, {}, QPoint(x1, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(x2, 10), titres->mapToGlobal(QPointF(x2, 10)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titres, &move);
        QTest::mouseRelease(titres, Qt::LeftButton, {}, QPoint(x2, 10));
    }

    static double Lit(const std::string& s)
    {
        std::string t = QString::fromStdString(s).trimmed().toStdString();
        EXPECT_TRUE(Module1::VerifReel(t)) << s;
        return Module1::ValReel(t);
    }
};

}  // namespace

// A reaction row read "57337.010-10388746.467": wide values, typed or computed, widen
// their columns, and each stands clear of its neighbours.
TEST_F(Fenetre1Tableur, WideNumbersWidenTheirColumnsAndNeverTouch)
{
    // The example's load at node 2; statics: the supports take it back whole.
    const double Fx = 57337.010, Fy = -10388746.467;
    cArray& charges = *Modele().cFEXTu;
    ASSERT_EQ(charges.NbLignes, 1);
    charges.Put(1, 2, Fx);
    charges.Put(1, 3, Fy);
    Calcule();
    Clique("ButReacts");
    const std::shared_ptr<cArray> r = TableAffichee();
    ASSERT_EQ(r->quoi, 13);
    double sx = 0, sy = 0;
    for (int64_t i = 1; i <= r->NbLignes; ++i) {
        sx += Lit(r->Printf(i, 2));
        sy += Lit(r->Printf(i, 3));
    }
    EXPECT_NEAR(sx, -Fx, 0.002);
    EXPECT_NEAR(sy, -Fy, 0.002);
    AttendLisible("reactions");

    // Typed into a node table, one value each side of zero.
    NoeudsSur(3);
    CliqueCellule(1, 1);
    Tape("-10388746.467");
    ToucheEditeur(Qt::Key_Tab);
    Tape("57337010.125");
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(Modele().cCORGu->Get(1, 1), -10388746.467);
    AttendLisible("typed coordinates");
}

// A border dragged in the title strip sizes its column; narrower than its values, the
// column shows "#"s rather than cut digits, and the width lasts while the table is shown.
TEST_F(Fenetre1Tableur, DraggingAHeaderBorderSizesTheColumn)
{
    NoeudsSur(3);
    const int64_t w1 = G()->LargColonne(1), w2 = G()->LargColonne(2);
    const struct Cas {
        const char* nom;
        int dx;
        int64_t attendu;  // column 1 after the drag, from its width before
        bool diese;
    } cas[] = {
        {"wider by 40", 40, w1 + 40, false},
        {"back by 40", -40, w1, false},
        {"to 30 px, narrower than its values", 30 - int(w1), 30, true},
        {"to a sliver: nothing of its values shows", -30, TableauLogique::LargeurMini, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Tire(Bord(1), Bord(1) + c.dx);
        EXPECT_EQ(G()->LargColonne(1), c.attendu);
        EXPECT_EQ(G()->LargColonne(2), w2);
        EXPECT_EQ(w->TitreCol()->LargColonnes(), G()->LargColonnes());
        EXPECT_FALSE(Modele().bModif);
        const DessinGrille d = Peint();
        bool diese = false;
        for (const TexteGrille& t : d.textes) diese = diese || t.texte.find('#') != std::string::npos;
        EXPECT_EQ(diese, c.diese);
    }
    AttendLisible("after the drags", 0);
    // Shown again, the table keeps the width the user gave it.
    w->SetTab(Modele().cCORGu);
    EXPECT_EQ(G()->LargColonne(1), TableauLogique::LargeurMini);
    // Away from any border, a drag sizes nothing.
    Tire(Bord(1) + 30, Bord(1) + 80);
    EXPECT_EQ(G()->LargColonne(2), w2);
}

// Delete clears the selected cells as Edit > Clear does; in the cell editor it stays
// the editor's key.
TEST_F(Fenetre1Tableur, DeleteClearsTheSelectedCells)
{
    NoeudsSur(4);
    Glisse(1, 2, 2, 3);
    ASSERT_TRUE(G()->hasFocus());
    QTest::keyClick(G(), Qt::Key_Delete);
    EXPECT_EQ(Valeurs(*Modele().cCORGu), (std::vector<std::vector<double>>{{100, 0}, {0, 0}, {0, 0}, {400, 0}}));
    EXPECT_TRUE(Modele().bModif);

    Modele().bModif = false;
    CliqueCellule(1, 4);
    ASSERT_TRUE(Editeur()->hasFocus());
    Editeur()->setCursorPosition(0);
    QTest::keyClick(Editeur(), Qt::Key_Delete);
    EXPECT_EQ(Editeur()->text(), "00");
    EXPECT_EQ(Modele().cCORGu->Get(4, 1), 400.0);
    EXPECT_FALSE(Modele().bModif);
}

// PageDown and PageUp move the current cell by the rows the grid shows, Ctrl+End and
// Ctrl+Home to the last and first cells, from the grid or from the cell editor; the
// current row is scrolled into view.
TEST_F(Fenetre1Tableur, PageKeysAndCtrlHomeEndMoveTheCurrentCell)
{
    NoeudsSur(40);
    const int64_t page = G()->height() / 20;
    ASSERT_GE(page, 2);
    const struct Cas {
        const char* nom;
        int64_t depart;
        Qt::Key touche;
        Qt::KeyboardModifiers mod;
        int64_t colonne, rangee;
    } cas[] = {
        {"PageDown", 1, Qt::Key_PageDown, Qt::NoModifier, 2, 1 + page},
        {"PageDown near the end", 39, Qt::Key_PageDown, Qt::NoModifier, 2, 40},
        {"PageUp", 1 + 2 * page, Qt::Key_PageUp, Qt::NoModifier, 2, 1 + page},
        {"PageUp near the top", 2, Qt::Key_PageUp, Qt::NoModifier, 2, 1},
        {"Ctrl+End", 3, Qt::Key_End, Qt::ControlModifier, 2, 40},
        {"Ctrl+Home", 30, Qt::Key_Home, Qt::ControlModifier, 1, 1},
    };
    for (bool editeur : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (editeur ? " in the editor" : " on the grid"));
            w->SetTab(Modele().cCORGu);
            G()->EditCellule(2, c.depart);
            CliqueCellule(2, c.depart);
            ASSERT_EQ(G()->yCell(), c.depart);
            if (editeur) {
                ASSERT_TRUE(Editeur()->hasFocus());
                ToucheEditeur(c.touche, c.mod);
            } else {
                G()->setFocus();
                QTest::keyClick(G(), c.touche, c.mod);
            }
            EXPECT_EQ(G()->xCell(), c.colonne);
            EXPECT_EQ(G()->yCell(), c.rangee);
            EXPECT_FALSE(G()->MultipleSelect());
            EXPECT_GE((c.rangee - 1) * 20, G()->Ypos());
            EXPECT_LE(c.rangee * 20, G()->Ypos() + G()->height());
            EXPECT_EQ(w->TitreRan()->Ypos(), G()->Ypos());
            EXPECT_EQ(w->ScrollBarVert()->value(), G()->Ypos());
            EXPECT_FALSE(Modele().bModif);
        }
    }
}

// A notch of the wheel scrolls as many rows as the desktop is set to.
TEST_F(Fenetre1Tableur, TheWheelFollowsTheDesktopsLinesPerNotch)
{
    NoeudsSur(40);
    const int lignes = QApplication::wheelScrollLines();
    for (int n : {3, 1, 5}) {
        SCOPED_TRACE(n);
        QApplication::setWheelScrollLines(n);
        w->ScrollBarVert()->setValue(0);
        Molette(0, -120);
        EXPECT_EQ(G()->Ypos(), 20 * n);
        EXPECT_EQ(w->TitreRan()->Ypos(), 20 * n);
    }
    QApplication::setWheelScrollLines(lignes);
}

// After a paste that ends above the table's last row, a note says the rows below kept
// their values; not when they hold nothing or when the block reaches the end.
TEST_F(Fenetre1Tableur, AShortPasteSaysTheRowsBelowKeptTheirValues)
{
    const std::string note =
        "MsgBox:The pasted block ends at row 2: rows 3 to 4 below it kept their former values. Delete them "
        "(Ctrl+D) if they are no longer wanted.";
    const struct Cas {
        const char* nom;
        bool vides;  // rows 3 and 4 hold only zeros
        QString texte;
        std::vector<std::string> alertes;
    } cas[] = {
        {"two rows over four", false, "1\t2\n3\t4\n", {note}},
        {"two rows over four, empty below", true, "1\t2\n3\t4\n", {}},
        {"four rows over four", false, "1\t2\n3\t4\n5\t6\n7\t8\n", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        NoeudsSur(4);
        if (c.vides)
            for (int64_t r = 3; r <= 4; ++r) Modele().cCORGu->Put(r, 1, 0.0);
        w->SetTab(Modele().cCORGu);
        CliqueCellule(1, 1);
        ihm.Clear();
        PressePapiers(c.texte);
        Commande("EditPaste");
        EXPECT_EQ(Modele().cCORGu->Get(2, 2), 4.0);
        EXPECT_EQ(ihm.Alerts(), c.alertes);
    }
}

namespace {

// A plane frame: the example's cantilever, L = 1000, E = 200000, I = 13333, with a
// tip load P = 1 down. Its tip turns by P L² / 2EI = 1.875e-4, which reads 0.000 at
// three decimals; the tip deflection P L³ / 3EI = 0.125 reads as it is.
class Fenetre1TableurPortique : public Fenetre1Tableur {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<Poutre2D>(); }
};

}  // namespace

TEST_F(Fenetre1TableurPortique, RotationsThatRoundToZeroAreShownInScientificForm)
{
    const double L = 1000, E = 200000, I = 13333, P = 1;
    ASSERT_EQ(Modele().cFEXTu->Get(1, 1), 2.0);
    Modele().cFEXTu->Put(1, 3, -P);
    Calcule();
    Clique("ButDeplts");
    const std::shared_ptr<cArray> t = TableAffichee();
    ASSERT_EQ(t->quoi, 11);
    ASSERT_EQ(t->NbLignes, 2);
    const int64_t rotation = t->NbColonnes;  // u, v, then the rotation
    const DessinGrille d = Peint();
    std::vector<std::string> textes;
    for (const TexteGrille& x : d.textes) textes.push_back(x.texte);
    const std::string tete = Module1::TexteCellule(*t, 2, rotation, true);
    EXPECT_NE(std::find(textes.begin(), textes.end(), tete), textes.end()) << tete;
    EXPECT_NE(tete.find('E'), std::string::npos) << tete;
    EXPECT_NEAR(Lit(tete), -P * L * L / (2 * E * I), 0.0005e-4);
    // The deflection's column keeps its fixed decimals.
    const std::string fleche = Module1::TexteCellule(*t, 2, rotation - 1, Module1::ColonneEnScientifique(*t, rotation - 1));
    EXPECT_EQ(fleche.find('E'), std::string::npos) << fleche;
    EXPECT_NEAR(Lit(fleche), -P * L * L * L / (3 * E * I), 0.0005);
    AttendLisible("displacements");
}

namespace {

class Fenetre1TableurRevolution : public Fenetre1Tableur {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<SolideRevolution>(); }
};

}  // namespace

// The loads of a solid of revolution act on whole rings: their headings say so, whole.
TEST_F(Fenetre1TableurRevolution, LoadHeadingsSayTheyAreWholeRingTotals)
{
    Clique("ButEditFponct");
    const std::shared_ptr<cArray> t = TableAffichee();
    ASSERT_EQ(t->quoi, 3);
    const std::vector<std::string>& titres = w->TitreCol()->NomColonnes();
    ASSERT_GE(titres.size(), 3u);
    EXPECT_EQ(titres[1], "Fr [N, whole ring]");
    EXPECT_EQ(titres[2], "Fz [N, whole ring]");
    const QFontMetricsF fm(w->TitreCol()->font());
    for (int64_t j = 2; j <= 3; ++j)
        EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(titres[size_t(j - 1)])) + 8, G()->LargColonne(j));
}
