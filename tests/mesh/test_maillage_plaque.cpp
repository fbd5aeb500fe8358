// Plate rectangles: the four-node search and its corner ordering, the squaring, and
// the inside-a-rectangle test.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/cArray.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

using namespace mailleur;

namespace {

class MaillagePlaque : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Constructor();
        m.Points->iArray(0, 2);
        m.Elements->iArray(0, 4);
        m.TailleMaille = 5;
    }
    std::vector<int64_t> Cherche(double x, double y, int64_t attendu)
    {
        int64_t c1 = -1, c2 = -1, c3 = -1, c4 = -1;
        EXPECT_EQ(m.Cherche4ptsProches(x, y, c1, c2, c3, c4), attendu);
        return {c1, c2, c3, c4};
    }
    maillage m;
    IhmRecorder rec;
};

TEST_F(MaillagePlaque, CornersAreOrderedLowerLeftUpperLeftLowerRightUpperRight)
{
    // Nearest order 3, 1, 2, 4 (1 and 2 tie, 1 stays ahead); two exchanges.
    Remplit(*m.Points, {{5, 5}, {0, 0}, {5, 0}, {0, 5}});
    EXPECT_EQ(Cherche(4, 1, 1), (std::vector<int64_t>{2, 4, 3, 1}));
    // A parallelogram with two horizontal sides is accepted, then squared.
    Remplit(*m.Points, {{0, 0}, {1, 2}, {2, 0}, {3, 2}});
    const auto c = Cherche(0.9, 0.5, 1);
    EXPECT_EQ(c, (std::vector<int64_t>{1, 2, 3, 4}));
    m.AjoutElement(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(m.Points->Get(2, 1), 0);
    EXPECT_EQ(m.Points->Get(2, 2), 2);
    EXPECT_EQ(m.Points->Get(4, 1), 2);
    EXPECT_EQ(m.Points->Get(4, 2), 2);
    EXPECT_EQ(m.Elements->NbLignes, 1);
    // Now a duplicate: found again, refused.
    EXPECT_EQ(Cherche(0.9, 0.5, 0), (std::vector<int64_t>{0, 0, 0, 0}));
    EXPECT_EQ(m.ElementCite2fois(4, 3, 2, 1), 1);
}

TEST_F(MaillagePlaque, SearchesThatFindNoRectangle)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> pts;
        double x, y;
    };
    const Cas cas[] = {
        // Nearest 3, 4, 1, 5: the pair test compares 25 with 100.
        {"on a line of nodes", {{0, 0}, {0, 5}, {5, 0}, {5, 5}, {10, 0}, {10, 5}}, 5, 2},
        {"three nodes within the radius", {{0, 0}, {0, 5}, {5, 0}, {500, 500}}, 1, 1},
        // A rhombus whose corners would be exchanged for ever: bounded, no rectangle.
        {"endless exchanges", {{-3, 1}, {-7, -3}, {-7, 5}, {-11, 1}}, -6, 0},
        {"four collinear nodes", {{3, -4}, {3, -5}, {3, -7}, {3, -8}}, -6, -4.5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplit(*m.Points, c.pts);
        EXPECT_EQ(Cherche(c.x, c.y, 0), (std::vector<int64_t>{0, 0, 0, 0}));
    }
}

TEST_F(MaillagePlaque, InsideARectangleIsStrict)
{
    Remplit(*m.Points, {{0, 0}, {0, 5}, {5, 0}, {5, 5}});
    EXPECT_EQ(m.ExterieurElementsFlexPlaque(1, 1), 1);
    m.AjoutElement(1, 2, 3, 4);
    EXPECT_EQ(m.ExterieurElementsFlexPlaque(1, 1), -1);
    EXPECT_EQ(m.ExterieurElementsFlexPlaque(5, 2), 1);  // on an edge
    EXPECT_EQ(m.ExterieurElementsFlexPlaque(0, 0), 1);  // at a corner
    EXPECT_EQ(m.ExterieurElementsFlexPlaque(6, 2), 1);
}

TEST_F(MaillagePlaque, TheRectangleOfSize5)
{
    // 100 x 50 by 5: 20 x 10 squares of side 5.
    IhmRecorder r;
    auto p = Mailleur({{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 5, 41);
    EXPECT_NE(p->doMaillage(), 1);
    EXPECT_EQ(p->Points->NbLignes, 21 * 11);
    ASSERT_EQ(p->Elements->NbLignes, 200);
    for (int64_t e = 1; e <= 200; ++e) {
        const int64_t a = int64_t(p->Elements->Get(e, 1)), d = int64_t(p->Elements->Get(e, 4));
        EXPECT_EQ(p->Points->Get(d, 1) - p->Points->Get(a, 1), 5) << e;
        EXPECT_EQ(p->Points->Get(d, 2) - p->Points->Get(a, 2), 5) << e;
    }
}

// Sizes that divide every side: the grid's sums land on the sides of the rectangles
// already made, and the mesh is the lattice all the same. Every node is a lattice
// point of the closed shape and every lattice point is a node; every rectangle is one
// lattice cell inside the shape, corners in the element order, and no cell comes twice.
TEST_F(MaillagePlaque, SizesThatDivideTheSidesGiveTheLattice)
{
    struct Cas {
        const char* nom;
        std::vector<Pt> poly;
        double taille, x0, y0;
        int64_t noeuds, rectangles;
    };
    const std::vector<Pt> L = {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 60}, {0, 60}};
    const Cas cas[] = {
        {"square 1000 by 20", Rectangle(0, 0, 1000, 1000), 20, 0, 0, 51 * 51, 50 * 50},
        {"100 x 50 by 10", Rectangle(0, 0, 100, 50), 10, 0, 0, 11 * 6, 10 * 5},
        {"offset rectangle by 2.5", Rectangle(-37, 12, 63, 72), 2.5, -37, 12, 41 * 25, 40 * 24},
        // 7 x 3 nodes along the foot and 3 x 4 above it; 6 x 2 + 2 x 4 cells.
        {"L by 10", L, 10, 0, 0, 21 + 12, 12 + 8},
        {"L by 5", L, 5, 0, 0, 13 * 5 + 5 * 8, 12 * 4 + 4 * 8},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto p = Mailleur(c.poly, c.taille, 41);
        ASSERT_EQ(p->doMaillage(), 0);
        EXPECT_TRUE(rec.Alerts().empty());
        const cArray& pts = *p->Points;
        const cArray& el = *p->Elements;
        ASSERT_EQ(pts.NbLignes, c.noeuds);
        ASSERT_EQ(el.NbLignes, c.rectangles);
        // The lattice index of a coordinate, -1 when it is not exactly on the lattice.
        auto indice = [&](double v, double origine) {
            const double k = std::round((v - origine) / c.taille);
            return origine + k * c.taille == v ? int64_t(k) : int64_t(-1);
        };
        auto dedans = [&](double x, double y) {  // even-odd rule, off the sides
            bool in = false;
            for (size_t i = 0, j = c.poly.size() - 1; i < c.poly.size(); j = i++) {
                const Pt& a = c.poly[i];
                const Pt& b = c.poly[j];
                if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
            }
            return in;
        };
        std::set<std::pair<int64_t, int64_t>> noeuds, cellules;
        for (int64_t i = 1; i <= pts.NbLignes; ++i) {
            const int64_t a = indice(pts.Get(i, 1), c.x0), b = indice(pts.Get(i, 2), c.y0);
            ASSERT_TRUE(a >= 0 && b >= 0) << "node " << i;
            noeuds.insert({a, b});
        }
        EXPECT_EQ(int64_t(noeuds.size()), c.noeuds);  // no node twice
        for (int64_t e = 1; e <= el.NbLignes; ++e) {
            int64_t n[4];
            for (int k = 0; k < 4; ++k) n[k] = int64_t(el.Get(e, k + 1));
            const double xa = pts.Get(n[0], 1), ya = pts.Get(n[0], 2), h = c.taille;
            const double attendu[4][2] = {{xa, ya}, {xa, ya + h}, {xa + h, ya}, {xa + h, ya + h}};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(pts.Get(n[k], 1), attendu[k][0]) << "element " << e << " corner " << k + 1;
                EXPECT_EQ(pts.Get(n[k], 2), attendu[k][1]) << "element " << e << " corner " << k + 1;
            }
            EXPECT_TRUE(dedans(xa + h / 2, ya + h / 2)) << "element " << e;
            cellules.insert({indice(xa, c.x0), indice(ya, c.y0)});
        }
        EXPECT_EQ(int64_t(cellules.size()), c.rectangles);
    }
}

} // namespace
