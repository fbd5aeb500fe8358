// Plate rectangles: the four-node search and its corner ordering, the squaring, and
// the inside-a-rectangle test.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/cArray.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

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

} // namespace
