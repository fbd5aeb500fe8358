// Perimeter preparation and interior points: the division of the sides, merged and
// too-close points, link marks, the plate's side checks, the interior grid.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

using namespace mailleur;

namespace {

// Turns a table whose rows and columns count from 1 into nested vectors, so that a test can
// compare it whole: a missing row, an extra one or a changed order fails as well as a wrong value.
// Values are compared exactly, with no tolerance.
std::vector<std::vector<double>> Lignes(const cArray& t)
{
    std::vector<std::vector<double>> r;
    for (int64_t i = 1; i <= t.NbLignes; ++i) {
        r.emplace_back();
        for (int64_t c = 1; c <= t.NbColonnes; ++c) r.back().push_back(t.Get(i, c));
    }
    return r;
}

// The walk as point numbers, closing row included. The link marks in column 2 are left out and
// need their own check.
std::vector<int> Chemin(const maillage& m)
{
    std::vector<int> r;
    for (int64_t i = 1; i <= m.PointsPerimetre->NbLignes; ++i) r.push_back(int(m.PointsPerimetre->Get(i, 1)));
    return r;
}

// The recorded form of a message about two lines, each number on its own row. The multiples
// warning lists its sides as "1-2, 2-3" instead and is not built here.
std::string Message2(const std::string& texte, int a, int b)
{
    return "MsgBox:" + texte + ": \n" + std::to_string(a) + "\n" + std::to_string(b);
}

TEST(MaillagePerimetre, TheSquareOfSize5)
{
    // Both settings of Indexe must give the same tables, numbers and messages.
    for (bool indexe : {false, true}) {
        IhmRecorder rec;
        auto m = Mailleur(Rectangle(0, 0, 10, 10), 5, 31, indexe);
        m->RAZ();
        EXPECT_EQ(m->CalculPerimetreDetail(), 0);
        EXPECT_EQ(Lignes(*m->Points), (std::vector<std::vector<double>>{
                                          {0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}}));
        // Nine rows for eight points: the closing row takes number 1 again instead of adding a
        // point.
        EXPECT_EQ(Chemin(*m), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
        EXPECT_EQ(m->Verif2noeudsTropProche(), 0);
        EXPECT_EQ(m->MarquagePointsLiaisons(), 0);
        // Point 1 stands in rows 1 and 9, yet closing the walk alone marks no link.
        for (int64_t r = 1; r <= 9; ++r) EXPECT_EQ(m->PointsPerimetre->Get(r, 2), 0);
        // The interior grid: nine candidates, eight on perimeter points, (5, 5) kept.
        EXPECT_EQ(m->AjoutPointsMaillage(), 0);
        m->SupPointExternePerimetre();
        EXPECT_EQ(m->Points->NbLignes, 9);
        EXPECT_EQ(m->Points->Get(9, 1), 5);
        EXPECT_EQ(m->Points->Get(9, 2), 5);
        EXPECT_EQ(m->xmax, 10);
        EXPECT_EQ(m->ymin, 0);
        EXPECT_TRUE(rec.Alerts().empty());
    }
}

TEST(MaillagePerimetre, SidesAreCutIntoPartsOfAboutOneSize)
{
    // 1.4 T is not cut, 1.6 T gets its middle, 2.126 T is cut in two.
    auto m = Mailleur({{0, 0}, {7, 0}, {7, 8}}, 5);
    m->RAZ();
    m->CalculPerimetreDetail();
    // The third side is the closing one, from (7, 8) to (0, 0), 10.63 long. Its middle (3.5, 4) is
    // numbered after the typed points, in the order of the walk.
    EXPECT_EQ(Lignes(*m->Points), (std::vector<std::vector<double>>{{0, 0}, {7, 0}, {7, 4}, {7, 8}, {3.5, 4}}));
    EXPECT_EQ(Chemin(*m), (std::vector<int>{1, 2, 3, 4, 5, 1}));
}

TEST(MaillagePerimetre, NearVerticesMergeOrAreRefused)
{
    for (bool indexe : {false, true}) {
        SCOPED_TRACE(indexe);
        IhmRecorder rec;
        // 0.15 T from point 1: takes its number.
        auto m = Mailleur({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.75}}, 5, 31, indexe);
        m->RAZ();
        m->CalculPerimetreDetail();
        EXPECT_EQ(m->Points->NbLignes, 8);
        // The last side typed, 9.25 long, gets its middle as point 8. Then the vertex at 0.75 and
        // the closing row both take number 1, and the check that follows must not read this
        // repeated number as two close points.
        EXPECT_EQ(Chemin(*m), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 1}));
        EXPECT_EQ(m->Verif2noeudsTropProche(), 0);
        // 0.3 T from point 1: a new point, then refused naming the lines typed (rows 1
        // and 9 of the walk), their distance, and the largest size below twice it.
        m = Mailleur({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1.5}}, 5, 31, indexe);
        m->RAZ();
        m->CalculPerimetreDetail();
        EXPECT_EQ(m->Points->NbLignes, 9);
        // At 1.5 the vertex is beyond T/5 = 1, so it is not merged, but within T/2 = 2.5. The
        // division says nothing about it; the refusal comes from the check that follows.
        EXPECT_TRUE(rec.Alerts().empty());
        EXPECT_EQ(m->Verif2noeudsTropProche(), 1);
        EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur38() + "1, 5" +
                                                                      Proches(Module1::MaillageProches(), "1.5", "2.99")}));
    }
}

TEST(MaillagePerimetre, PointTresProcheAndPointProcheBounds)
{
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 5);
    // Replaces the points by hand, so distances are measured to these three only, with T/5 = 1 and
    // T/2 = 2.5. Finding no point is answered by 0 in PointTresProche and by -1 in PointProche.
    Remplit(*m->Points, {{0, 0}, {0.5, 0}, {3, 3}});
    // Point 2 is nearer, at 0.5, but the lowest number within reach wins, not the nearest point.
    EXPECT_EQ(m->PointTresProche(1, 0), 1);    // exactly T/5 counts
    EXPECT_EQ(m->PointTresProche(1.6, 0), 0);
    EXPECT_EQ(m->PointTresProche(1.5, 0), 2);
    EXPECT_EQ(m->PointTresProche(0.25, 0), 1);  // near two: the lower number
    EXPECT_EQ(m->PointTresProche(7, 7), 0);
    EXPECT_EQ(m->PointProche(3, 5.5), -1);      // exactly T/2: not close
    EXPECT_EQ(m->PointProche(3, 5.45), 3);
    EXPECT_EQ(m->PointProche(0.25, 0), 1);
    EXPECT_EQ(m->PointProche(8, 8), -1);
}

TEST(MaillagePerimetre, LinkMarksStayOnlyInsideRunsOfRepeatedPoints)
{
    for (bool indexe : {false, true}) {
        maillage m;
        m.Constructor();
        m.Indexe = indexe;
        std::vector<std::vector<double>> rows;
        for (int p : {1, 2, 3, 4, 1, 5, 6, 7, 8, 9, 7, 6, 5, 1}) rows.push_back({double(p), 0});
        Remplit(*m.PointsPerimetre, rows);
        EXPECT_EQ(m.MarquagePointsLiaisons(), 0);
        std::vector<int> marquees;
        for (int64_t r = 1; r <= 14; ++r)
            if (m.PointsPerimetre->Get(r, 2) == 1) marquees.push_back(int(r));
        // The stretch 1-5-6-7 is walked out in rows 5 to 8 and back in rows 11 to 14. Rows 5, 8
        // and 11 stay unmarked, while the last row is marked along with the points between.
        EXPECT_EQ(marquees, (std::vector<int>{6, 7, 12, 13, 14}));
    }
}

// An oblique side or a repeated row ends with 1. Sides that are not whole multiples only warn and
// still return 0, so the result and the alerts are checked separately.
TEST(MaillagePerimetre, PlateSidesMustBeAxisParallelWholeMultiples)
{
    struct Cas {
        const char* nom;
        std::vector<Pt> poly;
        double taille;
        int64_t resultat;
        std::vector<std::string> alertes;
    };
    const std::string multiples = "MsgBox:" + Module1::MaillagePlaqueMultiples();
    const Cas cas[] = {
        {"whole multiples", {{0, 0}, {0, 100}, {50, 100}, {50, 0}}, 5, 0, {}},
        {"not multiples: one box for every side, accepted",
         {{0, 0}, {0, 100}, {50, 100}, {50, 0}},
         6,
         0,
         {"Beep", multiples + "1-2, 2-3, 3-4, 4-5"}},
        {"two sides of four not multiples", {{0, 0}, {0, 100}, {45, 100}, {45, 0}}, 10, 0,
         {"Beep", multiples + "2-3, 4-5"}},
        {"oblique side", {{0, 0}, {30, 40}, {0, 40}}, 5, 1, {"Beep", Message2(Module1::erreur36(), 1, 2)}},
        {"a row repeated", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 5, 1,
         {"Beep", Message2(Module1::erreur35(), 2, 3)}},
        {"ten decimals", {{0, 0}, {10.00000000001, 0}, {10.00000000001, 10}, {0, 10}}, 5, 0, {}},
        {"beyond ten decimals", {{0, 0}, {10.001, 0}, {10.001, 10}, {0, 10}}, 5, 0, {"Beep", multiples + "1-2, 3-4"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = Mailleur(c.poly, c.taille, 41);
        EXPECT_EQ(m->VerifPerimetreFlexPlaque(), c.resultat);
        EXPECT_EQ(rec.Alerts(), c.alertes);
    }
}

TEST(MaillagePoints, InteriorGridSpansTheBox)
{
    struct Cas {
        const char* nom;
        std::vector<Pt> poly;
        double taille;
        std::vector<std::vector<double>> interieurs;
    };
    // 12 / 5 = 2.4 gives two steps of 6, and 10 / 5 two steps of 5. In the L, (2, 2), (3, 2) and
    // (2, 3) fall on the perimeter and (3, 3) in the notch; the rest stay row by row, x moving
    // first.
    const Cas cas[] = {
        {"box 12 x 10: steps 6 and 5", Rectangle(0, 0, 12, 10), 5, {{6, 5}}},
        {"strip 100 x 2: no interior point", Rectangle(0, 0, 100, 2), 5, {}},
        {"L: the notch's candidates deleted, order kept",
         {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}},
         1,
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}},
    };
    for (bool indexe : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            auto m = Mailleur(c.poly, c.taille, 31, indexe);
            m->RAZ();
            m->CalculPerimetreDetail();
            // Must be read before the grid is added: perimeter points hold the first P numbers,
            // and whatever follows them is interior.
            const int64_t P = m->Points->NbLignes;
            m->AjoutPointsMaillage();
            m->SupPointExternePerimetre();
            std::vector<std::vector<double>> interieurs;
            for (int64_t i = P + 1; i <= m->Points->NbLignes; ++i)
                interieurs.push_back({m->Points->Get(i, 1), m->Points->Get(i, 2)});
            EXPECT_EQ(interieurs, c.interieurs);
        }
}

} // namespace
