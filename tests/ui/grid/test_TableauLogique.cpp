#include "GrilleTest.h"

#include "IhmRecorder.h"
#include "common/Module1.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class TableauLogiqueTest : public ::testing::Test {
protected:
    IhmRecorder ihm_;
    EcouteurTest ec_;
    TableauLogique g_;
    std::vector<int64_t> larg_;
    std::shared_ptr<cArray> t_;

    void SetUp() override
    {
        ihm_.ticks = 100000;
        Module1::DernierClic = 0;
        g_.SetEcouteur(&ec_);
    }
    void Lie(int64_t rangees, std::vector<int64_t> largeurs)
    {
        larg_ = std::move(largeurs);
        t_ = TableTest(rangees, larg_);
        g_.ITableau(t_);
    }
    // Makes (c, r) current and the anchor, raising nothing.
    void Place(int64_t c, int64_t r)
    {
        int64_t x, y;
        MilieuCellule(larg_, c, r, x, y);
        g_.MouseDown(x, y, false);
        ec_.Vide();
    }
    // A press on one cell, a drag to another and the release.
    void Glisse(int64_t c1, int64_t r1, int64_t c2, int64_t r2)
    {
        int64_t x, y;
        MilieuCellule(larg_, c1, r1, x, y);
        g_.MouseDown(x, y, false);
        MilieuCellule(larg_, c2, r2, x, y);
        g_.MouseDrag(x, y);
        g_.MouseUp();
        ihm_.ticks += 100;  // no double click between gestures
        ec_.Vide();
    }
};

TEST_F(TableauLogiqueTest, BindingTakesTheTableColumnsAndStartsTopLeft)
{
    Lie(4, {80, 0, 60});
    EXPECT_EQ(g_.NbRangees(), 4);
    EXPECT_EQ(g_.NbColonnes(), 3);
    EXPECT_EQ(g_.HautRangees(), 20);
    EXPECT_EQ(g_.LargColonnes(), (std::vector<int64_t>{80, 0, 60}));  // not the row-number width
    EXPECT_EQ(g_.xCell(), 1);
    EXPECT_EQ(g_.yCell(), 1);
    EXPECT_EQ(g_.PrevXcell(), 1);
    EXPECT_EQ(g_.PrevYcell(), 1);
    EXPECT_EQ(g_.Data(), t_);
    EXPECT_TRUE(ec_.evenements.empty());
    EXPECT_EQ(ec_.repeints, 0);

    g_.SetXpos(30);
    g_.SetYpos(40);
    Place(3, 2);
    g_.ITableau(TableTest(2, {50}));
    EXPECT_EQ(g_.Xpos(), 0);
    EXPECT_EQ(g_.Ypos(), 0);
    EXPECT_EQ(g_.xCell(), 1);
    EXPECT_EQ(g_.yCell(), 1);
    EXPECT_EQ(t_.use_count(), 1);  // the old table is let go
}

TEST_F(TableauLogiqueTest, HitTestOnCellsLinesAndEdges)
{
    // Columns 80, hidden, 60, 50: edges at 0, 80, 140, 190; 5 rows of 20.
    struct Cas {
        const char* nom;
        int64_t x, y, xpos, ypos;
        int64_t colonne, rangee;
    };
    const Cas cas[] = {
        {"inside first cell", 10, 5, 0, 0, 1, 1},
        {"pixel column 0 keeps the column", 0, 45, 0, 0, 4, 3},
        {"line after column 1 (hidden column 2 behind it)", 80, 5, 0, 0, 4, 1},
        {"just right of that line", 81, 5, 0, 0, 3, 1},
        {"line after column 3", 140, 25, 0, 0, 4, 2},
        {"right of the last column", 195, 5, 0, 0, 4, 1},
        {"horizontal line belongs to the row below", 10, 20, 0, 0, 1, 2},
        {"last pixel of row 1", 10, 19, 0, 0, 1, 1},
        {"below the last row", 10, 1000, 0, 0, 1, 5},
        {"above the first row", 10, -25, 0, 0, 1, 1},
        {"scrolled right", 31, 5, 50, 0, 3, 1},
        {"scrolled down", 10, 0, 0, 30, 1, 2},
        {"scrolled onto a line", 30, 10, 50, 10, 4, 2},
    };
    Lie(5, {80, 0, 60, 50});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        g_.SetXpos(0);
        g_.SetYpos(0);
        Place(4, 4);
        g_.SetXpos(c.xpos);
        g_.SetYpos(c.ypos);
        EXPECT_TRUE(g_.MouseDown(c.x, c.y, false));
        EXPECT_EQ(g_.xCell(), c.colonne);
        EXPECT_EQ(g_.yCell(), c.rangee);
        EXPECT_EQ(g_.PrevXcell(), c.colonne);
        EXPECT_EQ(g_.PrevYcell(), c.rangee);
    }
    EXPECT_TRUE(ec_.evenements.empty());  // a press raises nothing
}

TEST_F(TableauLogiqueTest, MovesWrapAndStepOverHiddenColumns)
{
    // The last column is hidden.
    struct Cas {
        const char* nom;
        void (TableauLogique::*move)();
        int64_t c0, r0;
        int64_t c, r;
        std::vector<std::string> evenements;
    };
    const Cas cas[] = {
        {"right", &TableauLogique::NextColonne, 1, 2, 2, 2, {"Click(2,2)"}},
        {"right past the last visible column", &TableauLogique::NextColonne, 2, 1, 1, 2, {"Click(1,2)"}},
        {"right from the very end", &TableauLogique::NextColonne, 2, 3, 1, 1, {"Click(1,1)"}},
        {"left", &TableauLogique::PrecColonne, 2, 2, 1, 2, {"Click(1,2)"}},
        {"left from the very start", &TableauLogique::PrecColonne, 1, 1, 2, 3, {"Click(3,3)", "Click(2,3)"}},
        {"left from column 1", &TableauLogique::PrecColonne, 1, 3, 2, 2, {"Click(3,2)", "Click(2,2)"}},
        {"down", &TableauLogique::NextRangee, 2, 1, 2, 2, {"Click(2,2)"}},
        {"down from the last row", &TableauLogique::NextRangee, 2, 3, 2, 1, {"Click(2,1)"}},
        {"up from the first row", &TableauLogique::PrecRangee, 1, 1, 1, 3, {"Click(1,3)"}},
        {"edit right from the very end", &TableauLogique::EditNextColonne, 2, 3, 1, 1, {"Edition(1,1)"}},
        {"edit left wraps", &TableauLogique::EditPrecColonne, 1, 2, 2, 1, {"Edition(3,1)", "Edition(2,1)"}},
        {"edit down", &TableauLogique::EditNextRangee, 1, 3, 1, 1, {"Edition(1,1)"}},
        {"edit up", &TableauLogique::EditPrecRangee, 2, 2, 2, 1, {"Edition(2,1)"}},
    };
    Lie(3, {50, 50, 0});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Place(c.c0, c.r0);
        (g_.*c.move)();
        EXPECT_EQ(g_.xCell(), c.c);
        EXPECT_EQ(g_.yCell(), c.r);
        EXPECT_EQ(g_.PrevXcell(), c.c);  // a move never leaves a block behind
        EXPECT_EQ(g_.PrevYcell(), c.r);
        EXPECT_EQ(ec_.evenements, c.evenements);
        EXPECT_GE(ec_.repeints, 1);
    }
}

TEST_F(TableauLogiqueTest, ArrowKeysMoveAndOtherKeysAreLeft)
{
    Lie(3, {50, 50});
    Place(1, 1);
    EXPECT_TRUE(g_.KeyDown(TableauLogique::ToucheDroite));
    EXPECT_TRUE(g_.KeyDown(TableauLogique::ToucheBas));
    EXPECT_TRUE(g_.KeyDown(TableauLogique::ToucheBas));
    EXPECT_TRUE(g_.KeyDown(TableauLogique::ToucheGauche));
    EXPECT_TRUE(g_.KeyDown(TableauLogique::ToucheHaut));
    EXPECT_EQ(ec_.evenements,
              (std::vector<std::string>{"Click(2,1)", "Click(2,2)", "Click(2,3)", "Click(1,3)", "Click(1,2)"}));
    EXPECT_FALSE(g_.KeyDown('a'));
    EXPECT_FALSE(g_.KeyDown(13));
    EXPECT_EQ(ec_.evenements.size(), 5u);
}

TEST_F(TableauLogiqueTest, ShiftPressStretchesABlockThatStopsTheMoves)
{
    Lie(4, {50, 50, 50});
    Glisse(1, 1, 1, 1);
    EXPECT_FALSE(g_.MultipleSelect());

    int64_t x, y;
    MilieuCellule(larg_, 3, 2, x, y);
    g_.MouseDown(x, y, true);
    g_.MouseUp();
    EXPECT_TRUE(g_.MultipleSelect());
    BlocTableau b = g_.Bloc();
    EXPECT_EQ(b.c1, 1);
    EXPECT_EQ(b.c2, 3);
    EXPECT_EQ(b.r1, 1);
    EXPECT_EQ(b.r2, 2);
    ec_.Vide();

    // The arrows are consumed but nothing moves while the block stands.
    for (int k : {TableauLogique::ToucheGauche, TableauLogique::ToucheDroite, TableauLogique::ToucheHaut,
                  TableauLogique::ToucheBas})
        EXPECT_TRUE(g_.KeyDown(k));
    g_.EditNextColonne();
    EXPECT_EQ(g_.xCell(), 3);
    EXPECT_EQ(g_.yCell(), 2);
    EXPECT_TRUE(ec_.evenements.empty());
    EXPECT_EQ(ec_.repeints, 0);

    // A plain click ends the block state.
    ihm_.ticks += 100;
    Glisse(2, 4, 2, 4);
    EXPECT_FALSE(g_.MultipleSelect());
    g_.NextColonne();
    EXPECT_EQ(g_.xCell(), 3);
}

TEST_F(TableauLogiqueTest, DoubleClickIsTwoReleasesFewerThan31TicksApartInAnyGrid)
{
    struct Cas {
        int64_t ecart;
        bool double_;
    };
    const Cas cas[] = {{0, true}, {30, true}, {31, false}, {500, false}};
    Lie(3, {50, 50});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ecart);
        ihm_.ticks += 1000;
        Place(1, 1);
        g_.MouseUp();
        ihm_.ticks += c.ecart;
        Place(2, 3);  // another cell: the cell plays no part
        g_.MouseUp();
        std::vector<std::string> attendu{"Click(2,3)"};
        if (c.double_) attendu.push_back("Dble(2,3)");
        EXPECT_EQ(ec_.evenements, attendu);
        EXPECT_EQ(Module1::DernierClic, ihm_.ticks);
    }

    // A third quick release is another double click; a release in another grid counts.
    TableauLogique autre;
    EcouteurTest ec2;
    autre.SetEcouteur(&ec2);
    autre.ITableau(TableTest(2, {40}));
    ihm_.ticks += 1000;
    g_.MouseUp();
    ihm_.ticks += 10;
    g_.MouseUp();
    ihm_.ticks += 10;
    autre.MouseDown(5, 25, false);
    autre.MouseUp();
    EXPECT_EQ(ec2.evenements, (std::vector<std::string>{"Click(1,2)", "Dble(1,2)"}));
}

TEST_F(TableauLogiqueTest, BlockOperationsIgnoreTheDirectionItWasMadeIn)
{
    // Rows 2..3, columns 1..3 of a 4 x 3 table holding 10 r + c; column 2 is hidden
    // and is copied, cleared and copied down like the others.
    struct Cas {
        const char* nom;
        int64_t c1, r1, c2, r2;
    };
    const Cas cas[] = {
        {"down and right", 1, 2, 3, 3},
        {"up and left", 3, 3, 1, 2},
        {"up and right", 1, 3, 3, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lie(4, {50, 0, 50});
        Glisse(c.c1, c.r1, c.c2, c.r2);
        EXPECT_TRUE(g_.MultipleSelect());
        EXPECT_EQ(g_.TexteClipBoard(), "21\t22\t23\n31\t32\t33\n");

        g_.CopieBas();  // the block's top row is the source
        for (int64_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(t_->Get(3, k), 20.0 + k);
            EXPECT_EQ(t_->Get(4, k), 40.0 + k);
            EXPECT_EQ(t_->Get(1, k), 10.0 + k);
        }

        g_.Effacer();
        for (int64_t r = 1; r <= 4; ++r)
            for (int64_t k = 1; k <= 3; ++k) {
                const bool dedans = r == 2 || r == 3;
                EXPECT_EQ(t_->Get(r, k), dedans ? 0.0 : 10.0 * r + k) << r << "," << k;
            }
    }
    EXPECT_EQ(ihm_.beeps, 0);
}

TEST_F(TableauLogiqueTest, SingleCellCopyClearAndCopyDown)
{
    Lie(3, {50, 50});
    Glisse(2, 2, 2, 2);
    EXPECT_EQ(g_.TexteClipBoard(), "22\n");
    g_.CopieBas();  // one row: nothing happens
    EXPECT_EQ(ec_.repeints, 0);
    EXPECT_EQ(t_->Get(3, 2), 32);
    g_.Effacer();
    EXPECT_EQ(t_->Get(2, 2), 0);
    EXPECT_EQ(t_->Get(2, 1), 21);
    EXPECT_EQ(t_->Get(3, 2), 32);
    EXPECT_EQ(t_->Get(1, 2), 12);
}

TEST_F(TableauLogiqueTest, ClipboardTextReadsBackToTheSameValues)
{
    const double valeurs[2][3] = {{0.1, -1.0 / 3.0, 123456789.125}, {-2.5e-300, 1e21, -0.0}};
    Lie(2, {50, 50, 50});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) t_->Put(r + 1, c + 1, valeurs[r][c]);
    Glisse(3, 2, 1, 1);
    const std::string texte = g_.TexteClipBoard();
    EXPECT_EQ(texte.find('\r'), std::string::npos);

    // Lines end with a line feed; the values of a line are separated by tabs, with
    // none after the last.
    std::vector<std::vector<std::string>> lignes;
    size_t debut = 0;
    for (size_t fin; (fin = texte.find('\n', debut)) != std::string::npos; debut = fin + 1) {
        const std::string ligne = texte.substr(debut, fin - debut);
        std::vector<std::string> cellules;
        size_t d = 0;
        for (size_t f; (f = ligne.find('\t', d)) != std::string::npos; d = f + 1)
            cellules.push_back(ligne.substr(d, f - d));
        cellules.push_back(ligne.substr(d));
        lignes.push_back(cellules);
    }
    EXPECT_EQ(debut, texte.size());
    ASSERT_EQ(lignes.size(), 2u);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(lignes[r].size(), 3u);
        for (int c = 0; c < 3; ++c) {
            std::string s = lignes[r][c];
            EXPECT_TRUE(Module1::VerifReel(s)) << s;
            EXPECT_EQ(Module1::ValReel(s), valeurs[r][c]) << lignes[r][c];
        }
    }
}

TEST_F(TableauLogiqueTest, SelectAllTakesEveryCellWithTheFirstOneCurrent)
{
    // Tables holding 10 r + c; a hidden column is part of the table like the others.
    const struct Cas {
        const char* nom;
        int64_t rangees;
        std::vector<int64_t> largeurs;
        bool bloc;
        const char* texte;
    } cas[] = {
        {"three rows, hidden middle column", 3, {50, 0, 50}, true, "11\t12\t13\n21\t22\t23\n31\t32\t33\n"},
        {"one row", 1, {50, 50}, true, "11\t12\n"},
        {"one cell", 1, {50}, false, "11\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lie(c.rangees, c.largeurs);
        Place(int64_t(c.largeurs.size()), c.rangees);
        g_.SelectionneTout();
        const BlocTableau b = g_.Bloc();
        EXPECT_EQ(b.c1, 1);
        EXPECT_EQ(b.c2, int64_t(c.largeurs.size()));
        EXPECT_EQ(b.r1, 1);
        EXPECT_EQ(b.r2, c.rangees);
        EXPECT_EQ(g_.xCell(), 1);
        EXPECT_EQ(g_.yCell(), 1);
        EXPECT_EQ(g_.MultipleSelect(), c.bloc);
        EXPECT_EQ(ec_.evenements, (std::vector<std::string>{"Click(1,1)"}));
        EXPECT_GE(ec_.repeints, 1);
        EXPECT_EQ(g_.TexteClipBoard(), c.texte);
    }

    // An empty table has nothing to select: no event.
    Lie(0, {50, 50});
    ec_.Vide();
    g_.SelectionneTout();
    EXPECT_TRUE(ec_.evenements.empty());
    EXPECT_FALSE(g_.MultipleSelect());
    EXPECT_EQ(g_.TexteClipBoard(), "");
}

TEST_F(TableauLogiqueTest, RowOperationsKeepTheCountsAndTheCurrentCell)
{
    Lie(7, {50, 50});
    Place(2, 7);
    g_.SupLigne(5, 3);
    EXPECT_EQ(g_.NbRangees(), 4);
    EXPECT_EQ(t_->NbLignes, 4);
    EXPECT_EQ(g_.yCell(), 4);
    EXPECT_EQ(g_.PrevYcell(), 4);
    EXPECT_EQ(g_.xCell(), 2);
    const double restants[] = {11, 21, 61, 71};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(t_->Get(r + 1, 1), restants[r]);
    EXPECT_EQ(ec_.repeints, 1);

    ec_.Vide();
    g_.AddLigne(5);
    g_.AddLigne(1);
    EXPECT_EQ(g_.NbRangees(), 6);
    EXPECT_EQ(t_->NbLignes, 6);
    EXPECT_EQ(t_->Get(1, 1), 0);
    EXPECT_EQ(t_->Get(2, 1), 11);
    EXPECT_EQ(t_->Get(6, 2), 0);
    EXPECT_EQ(g_.yCell(), 4);  // insertions move nothing
    EXPECT_EQ(ec_.repeints, 0);

    // Positions the table lacks delete nothing and keep grid and table equal.
    g_.SupLigne(9, 6);
    EXPECT_EQ(g_.NbRangees(), 5);
    EXPECT_EQ(t_->NbLignes, 5);

    g_.EditCellule(1, 99);
    EXPECT_EQ(g_.yCell(), 5);
    EXPECT_EQ(g_.xCell(), 2);  // the column argument is not used
    EXPECT_EQ(g_.PrevYcell(), 5);
    EXPECT_EQ(ec_.evenements.back(), "Click(2,5)");
    g_.EditCellule(1, -3);
    EXPECT_EQ(g_.yCell(), 1);
}

// Unbound, empty and all-hidden grids: no division by a zero row height, no endless
// walk over hidden columns, no read outside the table.
TEST_F(TableauLogiqueTest, ZeroSizesNeverReachOutsideTheTable)
{
    const MesureTexte mesure{[](const std::string& s) { return 6.0 * static_cast<double>(s.size()); }, 12};

    // Never bound.
    EXPECT_TRUE(g_.MouseDown(15, 15, false));
    g_.MouseDrag(-4, 300);
    g_.MouseUp();
    EXPECT_EQ(g_.yCell(), 0);
    for (auto m : {&TableauLogique::NextColonne, &TableauLogique::PrecColonne, &TableauLogique::NextRangee,
                   &TableauLogique::PrecRangee})
        (g_.*m)();
    g_.CopieBas();
    g_.Effacer();
    g_.SupLigne(1, 2);
    EXPECT_EQ(g_.TexteClipBoard(), "");
    EXPECT_EQ(g_.Dessin(100, 50, mesure).traits.size(), 0u);
    EXPECT_EQ(g_.Dessin(100, 50, mesure).cadre.size(), 4u);

    // A table without rows: a click names row 0, nothing reads it.
    Lie(0, {50, 50});
    ec_.Vide();
    g_.MouseDown(60, 30, false);
    g_.MouseUp();
    EXPECT_EQ(g_.xCell(), 2);
    EXPECT_EQ(g_.yCell(), 0);
    ec_.Vide();
    g_.NextColonne();
    g_.PrecRangee();
    g_.EditNextRangee();
    EXPECT_TRUE(ec_.evenements.empty());
    g_.Effacer();
    g_.CopieBas();
    EXPECT_EQ(g_.TexteClipBoard(), "");
    const DessinGrille d = g_.Dessin(200, 100, mesure);
    EXPECT_TRUE(d.traits.empty());
    EXPECT_TRUE(d.textes.empty());
    EXPECT_FALSE(d.ombre);

    // Every column hidden: moves end, on column 1.
    Lie(3, {0, 0, 0});
    Place(1, 2);
    g_.PrecColonne();
    EXPECT_EQ(g_.xCell(), 1);
    EXPECT_EQ(g_.yCell(), 1);
    g_.NextColonne();
    EXPECT_EQ(g_.xCell(), 1);
    EXPECT_EQ(g_.yCell(), 2);
    g_.EditPrecColonne();
    EXPECT_EQ(g_.xCell(), 1);
    EXPECT_EQ(g_.yCell(), 1);

    // The table lost rows behind the grid's back: nothing past its end is read.
    Lie(5, {50, 50});
    Glisse(1, 4, 2, 5);
    t_->SupLigne(5);
    t_->SupLigne(4);
    EXPECT_EQ(g_.TexteClipBoard(), "");
    g_.Effacer();
    g_.CopieBas();
    EXPECT_EQ(g_.Dessin(200, 200, mesure).textes.size(), 6u);
    EXPECT_EQ(ihm_.beeps, 0);
}

TEST_F(TableauLogiqueTest, PaintingFollowsTheGridGeometry)
{
    const MesureTexte mesure{[](const std::string& s) { return 6.5 * static_cast<double>(s.size()); }, 12};
    Lie(4, {80, 0, 60});
    Glisse(1, 1, 3, 2);
    g_.SetYpos(10);
    DessinGrille d = g_.Dessin(200, 60, mesure);

    EXPECT_EQ(d.cadre.size(), 4u);
    EXPECT_EQ(d.cadre[1].x1, 199);
    EXPECT_EQ(d.cadre[1].y2, 59);
    ASSERT_TRUE(d.ombre);
    EXPECT_EQ(d.rectOmbre.x, 0);
    EXPECT_EQ(d.rectOmbre.y, -10);
    EXPECT_EQ(d.rectOmbre.largeur, 140);
    EXPECT_EQ(d.rectOmbre.hauteur, 40);

    // Lines: after columns 1 and 3 only, and at the row ends 10, 30, 50 (70 is below).
    std::vector<std::vector<int64_t>> traits;
    for (const TraitGrille& t : d.traits) traits.push_back({t.x1, t.y1, t.x2, t.y2});
    EXPECT_EQ(traits, (std::vector<std::vector<int64_t>>{
                          {80, 0, 80, 59}, {140, 0, 140, 59}, {0, 10, 199, 10}, {0, 30, 199, 30}, {0, 50, 199, 50}}));

    // Texts of the four rows that show, hidden column left out, right end 4 px inside
    // (52 px wide: ceil(52) = 52).
    ASSERT_EQ(d.textes.size(), 8u);
    const std::string s = t_->Printf(1, 1);
    EXPECT_EQ(d.textes[0].texte, s);
    EXPECT_DOUBLE_EQ(d.textes[0].x, 80.0 - 6.5 * 8 - 4.0);
    EXPECT_DOUBLE_EQ(d.textes[0].ligneBase, 0.0 + 6.0);  // middle of row 1 (-10..10) + half a line
    EXPECT_EQ(d.textes[1].texte, t_->Printf(1, 3));
    EXPECT_EQ(d.textes[5].texte, t_->Printf(3, 3));
    EXPECT_DOUBLE_EQ(d.textes[5].ligneBase, 40.0 + 6.0);

    // Column 1 scrolled just out of sight is not drawn; the one before a line is.
    g_.SetXpos(80);
    d = g_.Dessin(200, 60, mesure);
    for (const TexteGrille& t : d.textes) EXPECT_NE(t.texte, t_->Printf(1, 1));
    EXPECT_EQ(d.traits[0].x1, 60);
    EXPECT_EQ(ihm_.beeps, 0);
}

// Widths stored near the integer bound: painting, hit testing and the selection
// shading add them up saturated, so no far column comes back on screen.
TEST_F(TableauLogiqueTest, WidthsNearTheIntegerBoundSaturate)
{
    const MesureTexte mesure{[](const std::string& s) { return 6.5 * static_cast<double>(s.size()); }, 12};
    const int64_t g = int64_t(1) << 62;
    Lie(1, {60, g, g, g, g, 50});
    DessinGrille d = g_.Dessin(300, 40, mesure);
    std::vector<int64_t> verticales;
    for (const TraitGrille& t : d.traits)
        if (t.x1 == t.x2) verticales.push_back(t.x1);
    EXPECT_EQ(verticales, std::vector<int64_t>{60});
    std::vector<std::string> textes;
    for (const TexteGrille& t : d.textes) textes.push_back(t.texte);
    EXPECT_EQ(textes, (std::vector<std::string>{t_->Printf(1, 1), t_->Printf(1, 2)}));

    // Column 3 reaches the bound: a press inside it finds it, and the block 1..3
    // shades up to the bound.
    g_.MouseDown(30, 10, false);
    g_.MouseDown(60 + g + 1, 10, true);
    EXPECT_EQ(g_.xCell(), 3);
    d = g_.Dessin(300, 40, mesure);
    ASSERT_TRUE(d.ombre);
    EXPECT_EQ(d.rectOmbre.x, 0);
    EXPECT_EQ(d.rectOmbre.largeur, std::numeric_limits<int64_t>::max());
}

}  // namespace

// With 6.5 px a character, a column of "08-###0.00" values needs 8 x 6.5 = 52 px and
// a margin of 4 each side: 60. Titles "C1".. are shorter.
TEST_F(TableauLogiqueTest, ColumnsWidenToTheirContentsUnlessTheUserSizedThem)
{
    const MesureTexte mesure{[](const std::string& s) { return 6.5 * static_cast<double>(s.size()); }, 12};
    const struct Cas {
        const char* nom;
        double valeur;     // put in row 2 of column 1
        int64_t largeur;   // column 1 after the fitting, from 40
    } cas[] = {
        {"values of eight characters", 21.0, 60},
        // "-123456.78": 10 characters, 65 px, 73 with the margins.
        {"a wide negative value", -123456.78, 73},
        // "1234567.50": as many characters.
        {"a wide positive value", 1234567.5, 73},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Lie(3, {40, 0, 200});
        t_->Put(2, 1, c.valeur);
        EXPECT_TRUE(g_.AjusteLargeurs(mesure));
        EXPECT_EQ(g_.LargColonnes(), (std::vector<int64_t>{c.largeur, 0, 200}));  // hidden and wide ones stay
        EXPECT_FALSE(g_.AjusteLargeurs(mesure));
    }

    // Sized by the user: kept narrow, its values shown as "#"s within the cell.
    g_.ImposeLargeur(1, 30);
    EXPECT_FALSE(g_.AjusteLargeurs(mesure));
    EXPECT_EQ(g_.LargColonne(1), 30);
    DessinGrille d = g_.Dessin(300, 60, mesure);
    ASSERT_EQ(d.textes.size(), 6u);
    // 30 - 2 x 4 = 22 px: three "#" of 6.5 px, right end 4 px inside.
    EXPECT_EQ(d.textes[0].texte, "###");
    EXPECT_DOUBLE_EQ(d.textes[0].x, 30.0 - 20.0 - 4.0);
    EXPECT_EQ(d.textes[1].texte, t_->Printf(1, 3));
    // Never below the least width; bound again, the table keeps it.
    g_.ImposeLargeur(1, 2);
    EXPECT_EQ(g_.LargColonne(1), TableauLogique::LargeurMini);
    g_.ITableau(t_);
    EXPECT_EQ(g_.LargColonne(1), TableauLogique::LargeurMini);
    EXPECT_TRUE(g_.LargeurImposee(1));
    // Another table starts from its own widths.
    const auto autre = TableTest(2, {40});
    g_.ITableau(autre);
    EXPECT_FALSE(g_.LargeurImposee(1));
    EXPECT_EQ(g_.LargColonne(1), 40);
}

TEST_F(TableauLogiqueTest, PageMovesAndEndsStayInTheTable)
{
    Lie(30, {80, 60, 0});
    const struct Cas {
        const char* nom;
        int64_t c, r;  // start
        int quoi;      // +n / -n: page of n rows; 100: Ctrl+End; -100: Ctrl+Home
        int64_t c2, r2;
    } cas[] = {
        {"down a page", 1, 1, 6, 1, 7},
        {"down past the end", 2, 28, 6, 2, 30},
        {"up a page", 2, 20, -6, 2, 14},
        {"up past the top", 1, 3, -6, 1, 1},
        {"to the end: the last shown column", 1, 4, 100, 2, 30},
        {"to the start", 2, 17, -100, 1, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Glisse(c.c == 1 ? 2 : 1, c.r, c.c, c.r);  // a block, (c, r) current: the move gives it up
        if (c.quoi == 100 || c.quoi == -100)
            g_.Extremite(c.quoi > 0);
        else
            g_.PageRangees(c.quoi);
        EXPECT_EQ(g_.xCell(), c.c2);
        EXPECT_EQ(g_.yCell(), c.r2);
        EXPECT_FALSE(g_.MultipleSelect());
        EXPECT_EQ(g_.Bloc().r1, c.r2);
        EXPECT_EQ(g_.Bloc().r2, c.r2);
        EXPECT_EQ(ec_.evenements,
                  (std::vector<std::string>{"Click(" + std::to_string(c.c2) + "," + std::to_string(c.r2) + ")"}));
    }
}
