#include "GrilleTest.h"

#include "IhmRecorder.h"
#include "ui/grid/TitreColLogique.h"
#include "ui/grid/TitreRangeesLogique.h"

#include <gtest/gtest.h>

namespace {

// Every text 7 pixels a character; lines of 14.
const MesureTexte mesure{[](const std::string& s) { return 7.0 * static_cast<double>(s.size()); }, 14};

std::vector<int64_t> Verticales(const DessinGrille& d)
{
    std::vector<int64_t> x;
    for (const TraitGrille& t : d.traits)
        if (t.x1 == t.x2) x.push_back(t.x1);
    return x;
}

TEST(TitreCol, SeparatorsAndTitlesStandOnTheGridColumns)
{
    // Entry 0 (the row-number column) is not used; the last two columns are hidden.
    TitreColLogique t;
    t.ITitreCol(4, {999, 80, 50, 0, 0}, {"Nodes", "X", "Titre long de 14", "hidden", "hidden too"});
    EXPECT_EQ(t.NbColonnes(), 4);
    EXPECT_EQ(t.LargColonnes(), (std::vector<int64_t>{80, 50, 0, 0}));
    EXPECT_EQ(t.NomColonnes()[0], "X");

    const DessinGrille d = t.Dessin(300, 20, mesure);
    EXPECT_EQ(d.cadre.size(), 4u);
    EXPECT_EQ(Verticales(d), (std::vector<int64_t>{80, 130}));
    ASSERT_EQ(d.textes.size(), 2u);
    EXPECT_EQ(d.textes[0].texte, "X");
    EXPECT_DOUBLE_EQ(d.textes[0].x, 40.0 - 3.5);  // centre of the column less half the text
    EXPECT_DOUBLE_EQ(d.textes[0].ligneBase, 7.0 + 10.0 - 4.0);
    // A title wider than its column overflows both sides, centred.
    EXPECT_DOUBLE_EQ(d.textes[1].x, 105.0 - 56.0);

    // The last separator is the grid's last vertical line.
    IhmRecorder ihm;
    TableauLogique g;
    g.ITableau(TableTest(2, {80, 50, 0, 0}));
    EXPECT_EQ(Verticales(g.Dessin(300, 100, mesure)).back(), 130);
}

TEST(TitreCol, ScrolledFirstColumnShowsItsTitleOnlyWhileMoreThanOnePixelRemains)
{
    struct Cas {
        int64_t xpos;
        bool separateur, titre;
        int64_t x;
    };
    const Cas cas[] = {{78, true, true, 2}, {79, true, false, 1}, {80, false, false, 0}};
    TitreColLogique t;
    t.ITitreCol(2, {0, 80, 500}, {"", "A", "B"});
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.xpos);
        t.SetXpos(c.xpos);
        const DessinGrille d = t.Dessin(200, 20, mesure);
        const std::vector<int64_t> v = Verticales(d);
        EXPECT_EQ(!v.empty() && v[0] == c.x, c.separateur);
        bool titreA = false;
        for (const TexteGrille& s : d.textes) titreA = titreA || s.texte == "A";
        EXPECT_EQ(titreA, c.titre);
    }
}

TEST(TitreCol, ShortListsAndNoColumnsPaintOnlyWhatExists)
{
    TitreColLogique t;
    EXPECT_EQ(t.Dessin(100, 20, mesure).traits.size(), 0u);
    EXPECT_EQ(t.Dessin(100, 20, mesure).textes.size(), 0u);
    t.SetXpos(40);
    t.ITitreCol(3, {0, 60}, {"", "A"});  // lists shorter than the count
    EXPECT_EQ(t.Xpos(), 0);
    EXPECT_EQ(t.LargColonnes(), (std::vector<int64_t>{60, 0, 0}));
    EXPECT_EQ(t.Dessin(100, 20, mesure).textes.size(), 1u);
}

// Widths as a document may store them (a distributed-load table of a space frame with
// a column of 2^62 pixels): their sums stop at the bound instead of wrapping round to
// put a far column's separator and title back on screen.
TEST(TitreCol, WidthsNearTheIntegerBoundSaturate)
{
    const int64_t g = int64_t(1) << 62;
    TitreColLogique t;
    t.ITitreCol(6, {0, 60, g, g, g, g, 50}, {"", "A", "B", "C", "D", "E", "F"});
    const DessinGrille d = t.Dessin(300, 20, mesure);
    EXPECT_EQ(Verticales(d), std::vector<int64_t>{60});
    std::vector<std::string> titres;
    for (const TexteGrille& s : d.textes) titres.push_back(s.texte);
    // B starts on screen and reaches past it; every later column starts beyond it.
    EXPECT_EQ(titres, (std::vector<std::string>{"A", "B"}));
    EXPECT_GT(d.textes[1].x, 1e18);
}

TEST(TitreRangees, TitreRangeePlusCounts)
{
    const std::pair<const char*, const char*> cas[] = {
        {"0", "1"}, {"9", "10"}, {"41", "42"}, {"2.7", "3"}, {"-0.5", "0"}, {"", "1"}, {"99999999999", "100000000000"}};
    for (const auto& c : cas) EXPECT_EQ(TitreRangeesLogique::TitreRangeePlus(c.first), c.second) << c.first;
}

TEST(TitreRangees, LabelsRunFromOneWhateverTheScroll)
{
    TitreRangeesLogique t;
    t.ITitreRangees(10, 20);
    t.SetYpos(60);
    const DessinGrille d = t.Dessin(40, 100, mesure);
    // Rows 1 to 3 end at or above the top; rows 4 to 8 show.
    std::vector<std::string> labels;
    for (const TexteGrille& s : d.textes) labels.push_back(s.texte);
    EXPECT_EQ(labels, (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_DOUBLE_EQ(d.textes[0].ligneBase, 7.0 + 10.0 + 0.0);
    EXPECT_DOUBLE_EQ(d.textes[0].x, (40.0 - 7.0) / 2.0);
    EXPECT_DOUBLE_EQ(d.textes[2].ligneBase, 7.0 + 10.0 + 40.0);
    EXPECT_DOUBLE_EQ(d.textes[4].x, (40.0 - 7.0) / 2.0);
    // Separators at the grid's row lines 20, 40, 60, 80 (0 and 100 excluded).
    std::vector<int64_t> y;
    for (const TraitGrille& s : d.traits) y.push_back(s.y1);
    EXPECT_EQ(y, (std::vector<int64_t>{20, 40, 60, 80}));

    t.SetYpos(0);
    t.ITitreRangees(12, 20);
    EXPECT_EQ(t.Dessin(40, 300, mesure).textes.back().texte, "12");
    EXPECT_DOUBLE_EQ(t.Dessin(40, 300, mesure).textes.back().x, (40.0 - 14.0) / 2.0);
}

TEST(TitreRangees, RowCountFollowsTheGridAndEmptyStripsPaintTheirFrame)
{
    TitreRangeesLogique t;
    EXPECT_EQ(t.Dessin(40, 100, mesure).traits.size(), 0u);
    EXPECT_EQ(t.Dessin(40, 100, mesure).cadre.size(), 4u);
    t.ITitreRangees(5, 20);
    t.SupRangee(2);
    EXPECT_EQ(t.NbRangees(), 3);
    EXPECT_EQ(t.Dessin(40, 200, mesure).textes.size(), 3u);
    t.AddRangee();
    EXPECT_EQ(t.NbRangees(), 4);
    t.SupRangee(9);
    EXPECT_EQ(t.NbRangees(), 0);
    EXPECT_TRUE(t.Dessin(40, 200, mesure).textes.empty());
    t.ITitreRangees(3, 0);  // a zero row height puts nothing on a line
    EXPECT_TRUE(t.Dessin(40, 200, mesure).traits.empty());
}

}  // namespace

// A border is found within three pixels either side, the nearest one, as scrolled.
TEST(TitreCol, BordersAreFoundNearTheirLines)
{
    TitreColLogique t;
    t.ITitreCol(3, {80, 50, 0, 70}, {"", "a", "b", "c"});
    const struct {
        int64_t xpos, x, colonne;
    } cas[] = {
        {0, 50, 1}, {0, 47, 1}, {0, 53, 1}, {0, 46, 0}, {0, 54, 0}, {0, 120, 3}, {0, 118, 3},
        {0, 10, 0}, {40, 10, 1}, {40, 80, 3},
    };
    for (const auto& c : cas) {
        t.SetXpos(c.xpos);
        EXPECT_EQ(t.BordSous(c.x), c.colonne) << c.xpos << " " << c.x;
    }
    t.SetLargeurs({60, 0, 70});
    t.SetXpos(0);
    EXPECT_EQ(t.BordSous(60), 1);
    EXPECT_EQ(t.BordSous(130), 3);
}
