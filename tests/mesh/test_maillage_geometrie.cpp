// The mesher's plane geometry: rounded products, angles, crossings, in-triangle tests,
// the perimeter walks and the inside test.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/cArray.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mailleur;

namespace {

class MaillageGeometrie : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Constructor();
        m.Points->iArray(0, 2);
        m.Elements->iArray(0, 3);
        m.PointsPerimetre->iArray(0, 2);
    }
    void Chemin(const std::vector<int>& points, const std::vector<int>& liaisons = {})
    {
        std::vector<std::vector<double>> rows;
        for (int p : points) rows.push_back({double(p), 0});
        for (int r : liaisons) rows[size_t(r - 1)][1] = 1;
        Remplit(*m.PointsPerimetre, rows);
    }
    maillage m;
    IhmRecorder rec;
};

TEST_F(MaillageGeometrie, RoundedProducts)
{
    struct Cas {
        double x, y, x1, y1, x2, y2, vectoriel, scalaire;
    };
    const Cas cas[] = {
        {0, 1, 0, 0, 1, 0, 1, 0},          // left of the line
        {1, -1, 0, 0, 2, 0, -2, 2},        // right of it
        {1, 0, 0, 0, 2, 0, 0, 2},          // on it
        {0, -3e-13, 0, 0, 1, 0, 0, 0},     // below the 12th decimal: 0
        {2, 3, 0, 0, 1, 0, 3, 2},
        {-1, 3, 0, 0, 1, 0, 3, -1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(m.ProduitVectoriel(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.vectoriel) << c.x << " " << c.y;
        EXPECT_EQ(m.ProduitScalaire(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.scalaire) << c.x << " " << c.y;
    }
}

TEST_F(MaillageGeometrie, OrientationAndAngleUseTheNineDecimalConstants)
{
    const double a1 = std::atan(1.0);
    struct Cas {
        double dx, dy, attendu;
    };
    const Cas cas[] = {
        {0, 0, 1.570796327},  {0, -1, 4.712388981},          {-1, 0, 3.141592654},
        {1, 1, a1},           {-1, -1, 3.141592654 + a1},    {1, -1, 6.283185308 - a1},
        {3e-11, -1, 4.712388981},                             // near-zero dx: the axis
        {-3e-11, 1, 3.141592654 - std::atan(std::fabs(1 / 3e-11))},  // a negative dx is divided by
    };
    for (const Cas& c : cas) EXPECT_EQ(m.Orientation(c.dx, c.dy), c.attendu) << c.dx << " " << c.dy;
    EXPECT_GT(m.Orientation(-3e-11, 1), 1.570796327);

    struct Angle {
        double x1, y1, x3, y3, attendu;
    };
    const Angle angles[] = {
        {1, 0, 0, 1, 1.570796327}, {0, 1, 1, 0, 4.712388981}, {1, 0, 1, 0, 0}, {1, 0, -1, 0, 3.141592654}};
    for (const Angle& a : angles) EXPECT_EQ(m.angle3ptsXY(a.x1, a.y1, 0, 0, a.x3, a.y3), a.attendu);
}

TEST_F(MaillageGeometrie, SegmentsCrossOnlyProperly)
{
    Remplit(*m.Points, {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}, {3, 3}});
    struct Cas {
        const char* nom;
        int64_t a, b, c, d, attendu;
    };
    const Cas cas[] = {
        {"diagonals", 1, 2, 3, 4, 1},
        {"a shared point number", 1, 2, 2, 4, 2},
        {"an end on the other segment", 1, 5, 3, 4, 0},
        {"parallel", 1, 3, 4, 2, 0},
        {"collinear, overlapping", 1, 2, 5, 6, 0},
        {"touching at an end point of other numbers", 1, 5, 5, 6, 2},
    };
    for (const Cas& c : cas) EXPECT_EQ(m.IntersectionSegments(c.a, c.b, c.c, c.d), c.attendu) << c.nom;
}

TEST_F(MaillageGeometrie, TestsAgainstTheStoredTriangles)
{
    Remplit(*m.Points, {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}});
    EXPECT_EQ(m.ElementsCroises(1, 2, 3), 0);  // no triangle yet
    EXPECT_EQ(m.ExterieurElements(1, 0.5), 1);
    m.AjoutElement(1, 4, 2);  // (0, 0), (2, 0), (2, 2), counter-clockwise
    EXPECT_EQ(m.ElementsCroises(1, 2, 3), 0);   // shares the side 1-2
    EXPECT_EQ(m.ElementsCroises(3, 1, 4), 1);   // its side 3-4 cuts the triangle
    EXPECT_EQ(m.ExterieurElements(1.5, 0.5), -1);
    EXPECT_EQ(m.ExterieurElements(1, 0), -1);   // on a side
    EXPECT_EQ(m.ExterieurElements(2, 2), -1);   // at a corner
    EXPECT_EQ(m.ExterieurElements(0.5, 1.5), 1);
    EXPECT_EQ(m.NoeudDansElement(1, 4, 2), 1);  // point 5 on its side 2-1
    EXPECT_EQ(m.NoeudDansElement(1, 2, 4), 0);  // clockwise: holds nothing
    EXPECT_EQ(m.NoeudDansElement(1, 4, 3), 1);  // point 5 on its side 4-3
    // A triangle stored clockwise holds no position.
    m.Elements->Raz();
    m.AjoutElement(1, 2, 4);
    EXPECT_EQ(m.ExterieurElements(1.5, 0.5), 1);
}

TEST_F(MaillageGeometrie, WalksAndInsideTestOnTheSquare)
{
    Remplit(*m.Points, {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}});
    Chemin({1, 2, 3, 4, 5, 6, 7, 8, 1});
    m.TailleMaille = 5;
    EXPECT_EQ(m.PointPerimetrePrecedent(1), 8);
    EXPECT_EQ(m.PointPerimetreSuivant(1), 2);
    EXPECT_EQ(m.PointPerimetrePrecedent(9), 8);
    EXPECT_EQ(m.PointPerimetreSuivant(9), 2);
    EXPECT_EQ(m.PointPerimetrePrecedent(8), 7);
    EXPECT_EQ(m.PointPerimetreSuivant(8), 1);
    struct Cas {
        double x, y;
        int64_t attendu;
    };
    const Cas cas[] = {{5, 5, 1},    {1, 1, 1},      {9.9, 0.1, 1},  {5, 0.001, 1}, {12, 5, -1},
                       {-1, -1, -1}, {5, -0.001, -1}, {5, 0, -1},     {2.5, 0, -1},  {0, 0, -1},
                       {10, 10, -1}, {15, 15, -1},    {-3, 4, -1}};
    for (const Cas& c : cas) EXPECT_EQ(m.InterieurPerimetre(c.x, c.y), c.attendu) << c.x << ", " << c.y;
    EXPECT_EQ(rec.beeps, 0);
    // Listed clockwise, the answers off the sides turn over.
    Chemin({1, 8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(m.InterieurPerimetre(5, 5), -1);
    EXPECT_EQ(m.InterieurPerimetre(12, 5), 1);
}

// Far inside a large region, more than 100 mesh sizes from every perimeter point, the
// position still finds its nearest perimeter point (it used to be judged against a
// corner at the origin, reading outside the tables).
TEST_F(MaillageGeometrie, InsideTestFindsTheNearestPointAtAnyDistance)
{
    Remplit(*m.Points, {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}});
    Chemin({1, 2, 3, 4, 5, 6, 7, 8, 1});
    m.TailleMaille = 0.01;
    EXPECT_EQ(m.InterieurPerimetre(5, 5), 1);
    EXPECT_EQ(m.InterieurPerimetre(4, 6), 1);
    EXPECT_EQ(m.InterieurPerimetre(30, 5), -1);
    EXPECT_EQ(m.InterieurPerimetre(-40, -40), -1);
    EXPECT_EQ(rec.beeps, 0);
    // No unmarked row: outside, without reading beyond the tables.
    Chemin({1, 2, 3, 1}, {1, 2, 3, 4});
    EXPECT_EQ(m.InterieurPerimetre(5, 5), -1);
    EXPECT_EQ(rec.beeps, 0);
}

// Positions on a slanted side read as on the perimeter (outside) at any size of the
// coordinates: far from the origin the rounding of the products left noise there, and
// a grid point on the side was kept as an inside point.
TEST(MaillageInterieur, PositionsOnASideAreOnItFarFromTheOrigin)
{
    struct Cas {
        const char* nom;
        double k, dx, dy;
    };
    const Cas cas[] = {{"coordinates of 10", 0.01, 0, 0},
                       {"coordinates of 1000", 1, 0, 0},
                       {"coordinates of 3000, off the origin", 1, 2000, -1000}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = Mailleur({{c.dx, c.dy}, {1000 * c.k + c.dx, c.dy}, {300 * c.k + c.dx, 800 * c.k + c.dy}}, 12.5 * c.k);
        ASSERT_EQ(m->CalculPerimetreDetail() + m->MarquagePointsLiaisons(), 0);
        // Along the side from (1000, 0) to (300, 800), at sixteenths: exact values.
        for (int j = 1; j < 16; ++j) {
            const double x = (1000 - 43.75 * j) * c.k + c.dx, y = 50 * j * c.k + c.dy;
            EXPECT_EQ(m->InterieurPerimetre(x, y), -1) << j;
            // A little inside (towards the opposite corner) and outside.
            EXPECT_EQ(m->InterieurPerimetre(x - 1e-3 * c.k, y - 1e-3 * c.k), 1) << j;
            EXPECT_EQ(m->InterieurPerimetre(x + 1e-3 * c.k, y + 1e-3 * c.k), -1) << j;
        }
        EXPECT_EQ(rec.beeps, 0);
    }
}

TEST_F(MaillageGeometrie, WalksStepOverALink)
{
    Remplit(*m.Points, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
    // A stretch 1-5-6-7 travelled out and back to the loop 7-8-9.
    Chemin({1, 2, 3, 4, 1, 5, 6, 7, 8, 9, 7, 6, 5, 1}, {6, 7, 12, 13, 14});
    struct Cas {
        int64_t ligne, precedent, suivant;
    };
    const Cas cas[] = {{1, 4, 2}, {5, 4, 2}, {8, 9, 8}, {11, 9, 8}, {9, 7, 9}};
    for (const Cas& c : cas) {
        EXPECT_EQ(m.PointPerimetrePrecedent(c.ligne), c.precedent) << c.ligne;
        EXPECT_EQ(m.PointPerimetreSuivant(c.ligne), c.suivant) << c.ligne;
    }
    int64_t premier = 0, second = 0;
    EXPECT_EQ(m.NoeudCite2fois(1, premier, second), 2);
    EXPECT_EQ(premier, 1);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(m.DistanceTrou(1), 4);
    EXPECT_EQ(m.DistanceTrou(5), 9);
    EXPECT_EQ(m.DistanceTrou(11), 10);  // on from row 1: row 8
    EXPECT_EQ(m.DistanceTrou(2), 0);
    EXPECT_EQ(m.NoeudPerimetrePrecedent(7), 9);
    EXPECT_EQ(m.noeudPerimetreSuivant(7), 8);
    // A link without intermediate points: the link's other end is a neighbour.
    Chemin({1, 2, 3, 4, 1, 5, 6, 7, 5, 1});
    EXPECT_EQ(m.PointPerimetrePrecedent(1), 5);
    EXPECT_EQ(m.PointPerimetreSuivant(1), 2);
}

} // namespace
