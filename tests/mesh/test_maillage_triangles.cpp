// Triangle creation, the near-point tests of its search, and the optimisation.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mailleur;

namespace {

class MaillageTriangles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Constructor();
        m.Points->iArray(0, 2);
        m.Elements->iArray(0, 3);
        m.PointsPerimetre->iArray(0, 2);
    }
    maillage::Candidats Liste(const std::vector<std::vector<double>>& pts)
    {
        maillage::Candidats c;
        for (const auto& p : pts) c.e[size_t(c.n++)] = {p[0], p[1], p[2], 0};
        return c;
    }
    maillage m;
    IhmRecorder rec;
};

TEST_F(MaillageTriangles, QualityOfATriangle)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> pts;
        double qualite;
    };
    const Cas cas[] = {
        {"right isosceles", {{0, 0}, {1, 0}, {0, 1}}, 0.25},
        {"clockwise", {{0, 0}, {0, 1}, {1, 0}}, -0.25},
        {"three nodes at one place", {{2, 2}, {2, 2}, {2, 2}}, 10},
        {"equilateral", {{0, 0}, {2, 0}, {1, std::sqrt(3.0)}}, 0.288675134595},
        {"base 4, height 1", {{0, 0}, {4, 0}, {2, 1}}, 0.153846153846},   // 4 / 26
        {"base 10, height 1", {{0, 0}, {10, 0}, {5, 1}}, 0.065789473684}, // 10 / 152
        {"flat", {{0, 0}, {1, 0}, {3, 0}}, 0},
    };
    for (const Cas& c : cas) {
        Remplit(*m.Points, c.pts);
        EXPECT_EQ(m.QualiteTriangle(1, 2, 3), c.qualite) << c.nom;
    }
}

// The threshold of each sweep, by repeated multiplication by 0.8 from 0.13; the long
// triangle of base 10 and height 1 passes from the fifth sweep on.
TEST_F(MaillageTriangles, ThresholdSequenceOfTheSweeps)
{
    const double table[10] = {0.13,       0.104,      0.0832,      0.06656,      0.053248,
                              0.0425984,  0.03407872, 0.027262976, 0.0218103808, 0.01744830464};
    double r = 0.13;
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(r, table[k], 1e-15) << k + 1;
        EXPECT_EQ(0.065789473684 > r, k >= 4) << k + 1;
        EXPECT_EQ(0.153846153846 > r, true);
        r = 0.8 * r;
    }
    // A stage that meets no position inside ends after one sweep with 0 and lowers the
    // threshold once: a flat triangle whose scan grid lies on its base. The place the
    // sweeps left open, the whole triangle, is then closed by itself.
    Remplit(*m.Points, {{0, 0}, {10, 0}, {0, 0.5}});
    Remplit(*m.PointsPerimetre, {{1, 0}, {2, 0}, {3, 0}, {1, 0}});
    m.TailleMaille = 5;
    m.xmin = 0, m.xmax = 10, m.ymin = 0, m.ymax = 0.5;
    m.RatioMax = 0.13;
    EXPECT_EQ(m.AjoutElements(), 0);
    EXPECT_EQ(m.RatioMax, 0.8 * 0.13);
    ASSERT_EQ(m.Elements->NbLignes, 1);
    EXPECT_EQ(m.ElementCite2fois(1, 2, 3), 1);
}

TEST_F(MaillageTriangles, PointInTriangleIsStrictAndTurnsClockwiseTriples)
{
    Remplit(*m.Points, {{0, 0}, {0, 4}, {4, 0}});
    struct Cas {
        double x, y;
        int64_t attendu;
    };
    const Cas cas[] = {{1, 1, 1}, {2, 0, 0}, {0, 0, 0}, {2, 2, 0}, {3, 3, 0}};
    for (const Cas& c : cas) {
        int64_t a = 1, b = 2, cc = 3;
        EXPECT_EQ(m.PointDansTriangle(c.x, c.y, a, b, cc), c.attendu) << c.x << " " << c.y;
        EXPECT_EQ(b, 3);  // exchanged whatever the answer
        EXPECT_EQ(cc, 2);
    }
    Remplit(*m.Points, {{0, 0}, {1, 0}, {2, 0}});
    int64_t a = 1, b = 2, c = 3;
    EXPECT_EQ(m.PointDansTriangle(1, 0, a, b, c), 0);  // flat
}

TEST_F(MaillageTriangles, SearchRadiusTiesAndThreshold)
{
    // Three points exactly 5 from the origin, numbered so that the triple is clockwise.
    Remplit(*m.Points, {{-3, -4}, {0, 5}, {4, -3}});
    m.RatioMax = 0.13;
    int64_t p1 = -7, p2 = -7, p3 = -7;
    m.TailleMaille = 0.5;  // radius exactly 5: no candidate
    EXPECT_EQ(m.Cherche3ptsProches(0, 0, p1, p2, p3), 0);
    EXPECT_EQ(p1, -7);
    m.TailleMaille = 0.50000001;
    ASSERT_EQ(m.Cherche3ptsProches(0, 0, p1, p2, p3), 1);
    // Equal distances keep the number order; the corners come counter-clockwise.
    EXPECT_EQ(p1, 1);
    EXPECT_EQ(p2, 3);
    EXPECT_EQ(p3, 2);
    // A quality equal to the threshold is refused.
    const double q = m.QualiteTriangle(1, 3, 2);
    m.RatioMax = q;
    EXPECT_EQ(m.Cherche3ptsProches(0, 0, p1, p2, p3), 0);
    m.RatioMax = q - 1e-12;
    EXPECT_EQ(m.Cherche3ptsProches(0, 0, p1, p2, p3), 1);
    // A triangle already stored is not found again.
    m.AjoutElement(3, 2, 1);
    EXPECT_EQ(m.ElementCite2fois(1, 2, 3), 1);
    EXPECT_EQ(m.Cherche3ptsProches(0, 0, p1, p2, p3), 0);
}

TEST_F(MaillageTriangles, EqualBestQualitiesTakeTheSmallerCoordinateSum)
{
    // Around (0.5, 0.4) both (1, 2, 3) and (1, 2, 4) qualify with 0.25: sums 3 and 2.
    Remplit(*m.Points, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.TailleMaille = 1;
    m.RatioMax = 0.13;
    int64_t p1 = 0, p2 = 0, p3 = 0;
    ASSERT_EQ(m.Cherche3ptsProches(0.5, 0.4, p1, p2, p3), 1);
    EXPECT_EQ(std::vector<int64_t>({p1, p2, p3}), std::vector<int64_t>({1, 2, 4}));
    EXPECT_EQ(m.SommeCoordonnees(1, 2, 4), 2);
}

// A triangle across a side of the perimeter is refused even when that side's ends are
// not among the five nearest points (the hollow corner of a star, a narrow slot).
TEST_F(MaillageTriangles, ATriangleAcrossAPerimeterSideIsRefused)
{
    // Around (0.5, 0), 1, 2 and 3 make a good triangle; the wall from 4 to 5 runs
    // through it along x = 0, its ends 5 away.
    Remplit(*m.Points, {{-1, 0}, {1, -0.5}, {1, 0.5}, {0, -5}, {0, 5}});
    m.TailleMaille = 1;
    m.RatioMax = 0.13;
    int64_t p1 = 0, p2 = 0, p3 = 0;
    ASSERT_EQ(m.Cherche3ptsProches(0.5, 0, p1, p2, p3), 1);
    EXPECT_EQ(std::vector<int64_t>({p1, p2, p3}), std::vector<int64_t>({2, 3, 1}));
    // With the wall on the perimeter (out and back), every triangle around the position
    // either crosses it or is too poor.
    Remplit(*m.PointsPerimetre, {{4, 0}, {5, 0}, {4, 0}});
    p1 = p2 = p3 = 0;
    EXPECT_EQ(m.Cherche3ptsProches(0.5, 0, p1, p2, p3), 0);
    EXPECT_EQ(p1, 0);
}

// Places that the sweeps cannot close (here no triangle is good enough for them) are
// closed from their outlines, and a point that they left out is taken in.
TEST(MaillageTrous, OpenPlacesAreClosedFromTheirOutlines)
{
    IhmRecorder rec;
    // The square of side 10 at size 5: eight perimeter points and point 9 at (5, 5),
    // meshed into eight triangles.
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 5);
    ASSERT_EQ(m->CalculPerimetreDetail() + m->Verif2noeudsTropProche() + m->MarquagePointsLiaisons() +
                  m->AjoutPointsMaillage(),
              0);
    m->SupPointExternePerimetre();
    ASSERT_EQ(m->Points->NbLignes, 9);
    m->RatioMax = 0.13;
    ASSERT_EQ(m->AjoutElements(), 0);
    cArray complet;
    complet.Copie(*m->Elements);
    ASSERT_EQ(complet.NbLignes, 8);
    const int64_t a = TronqueVersZero(complet.Get(3, 1)), b = TronqueVersZero(complet.Get(3, 2)),
                  c = TronqueVersZero(complet.Get(3, 3));
    for (bool tous : {false, true}) {
        SCOPED_TRACE(tous ? "every triangle taken away" : "one triangle taken away");
        m->Elements->Copie(complet);
        if (tous) m->Elements->Raz();
        else m->Elements->SupLigne(3);
        m->RatioMax = 10;  // above any quality through the ten sweeps: they add nothing
        EXPECT_EQ(m->AjoutElements(), 1);
        const VerifMaillage v(*m->Perimetre, *m->Points, *m->Elements, 3);
        EXPECT_TRUE(v.Valide()) << v.Texte();
        if (!tous) {
            EXPECT_EQ(m->Elements->NbLignes, 8);
            EXPECT_EQ(m->ElementCite2fois(a, b, c), 8);
        }
    }
    EXPECT_TRUE(rec.Alerts().empty());
}

TEST_F(MaillageTriangles, ElementTableHelpers)
{
    Remplit(*m.Points, {{0, 0}, {1, 0}, {0, 1}});
    m.Elements->iArray(0, 4);
    m.AjoutElement(1, 2, 3);
    m.AjoutElement(2, 3, 1);
    EXPECT_EQ(m.Elements->Get(1, 4), 0);
    EXPECT_EQ(m.ElementCite2fois(3, 1, 2), 1);  // any order, the first row
    EXPECT_EQ(m.ElementCite2fois(1, 2, 4), 0);
    EXPECT_EQ(m.ElementSensTrigoSAV(1, 2, 3), 1);
    EXPECT_EQ(m.ElementSensTrigoSAV(1, 3, 2), -1);
    EXPECT_EQ(m.SurfaceElementSAV(1, 2, 3), 0.5);
}

TEST_F(MaillageTriangles, NearPointTests)
{
    Remplit(*m.Points, {{0, 0}, {4, 0}, {2, 3}});
    m.TailleMaille = 4;
    // Candidate numbers 7, 8, 9 name no corner; 1 names one.
    EXPECT_EQ(m.NoeudProcheDansElement(1, 2, 3, Liste({{7, 2, 0}})), 1);    // on a side
    EXPECT_EQ(m.NoeudProcheDansElement(1, 2, 3, Liste({{7, 2, 1}})), 1);    // inside
    EXPECT_EQ(m.NoeudProcheDansElement(1, 2, 3, Liste({{1, 2, 1}})), 0);    // a corner's number
    EXPECT_EQ(m.NoeudProcheDansElement(1, 2, 3, Liste({{7, 5, 5}})), 0);
    struct Cas {
        double x, y;
        int64_t attendu;
    };
    const Cas cas[] = {{2, -0.5, 7}, {2, -1.5, 0}, {5, -0.5, 0}, {2, 0, 7}, {4.5, 0, 0}};
    for (const Cas& c : cas)
        EXPECT_EQ(m.NoeudProchePresElt(1, 2, 3, Liste({{7, c.x, c.y}})), c.attendu) << c.x << " " << c.y;
    // The first entry is examined like the others; the first that lies near is given.
    EXPECT_EQ(m.NoeudProchePresElt(1, 2, 3, Liste({{8, 2, -0.5}, {9, 2, -0.2}})), 8);
    EXPECT_EQ(m.NoeudProchePresElt(1, 2, 3, Liste({{8, 2, -3}, {9, 2, -0.2}})), 9);
    Remplit(*m.Points, {{0, 0}, {1, 0}, {0, 5}, {0.9, 4.0}});
    EXPECT_EQ(m.NoeudProchePresElt(1, 2, 3, Liste({{4, 0.9, 4.0}})), 4);  // 0.686 off the long side
    EXPECT_EQ(m.NoeudProcheElt(1, 2, 3), 4);
}

TEST_F(MaillageTriangles, SideExchangeOfTwoFlatTriangles)
{
    Remplit(*m.Points, {{0, 0}, {4, 0}, {2, 0.5}, {2, -0.5}});
    for (bool indexe : {false, true}) {
        m.Indexe = indexe;
        Remplit(*m.Elements, {{1, 2, 3}, {2, 1, 4}});
        EXPECT_EQ(m.QualiteTriangle(1, 2, 3), 0.081632653061);
        EXPECT_EQ(m.OptimisationElements(), 0);
        EXPECT_EQ(m.Elements->Get(1, 1), 3);
        EXPECT_EQ(m.Elements->Get(1, 2), 4);
        EXPECT_EQ(m.Elements->Get(1, 3), 2);
        EXPECT_EQ(m.Elements->Get(2, 1), 1);
        EXPECT_EQ(m.Elements->Get(2, 2), 4);
        EXPECT_EQ(m.Elements->Get(2, 3), 3);
        EXPECT_EQ(m.QualiteTriangle(3, 4, 2), 0.210526315789);
        // Sharing only a corner, or a side run the same way: never exchanged.
        Remplit(*m.Elements, {{1, 2, 3}, {1, 2, 4}});
        m.OptimisationElements();
        EXPECT_EQ(m.Elements->Get(1, 3), 3);
        EXPECT_EQ(m.Elements->Get(2, 3), 4);
    }
}

// A fan of slivers is rebuilt by many exchanges on the same rows: each exchange is
// judged on the row as it now is, so no two triangles end up overlapping.
TEST_F(MaillageTriangles, ExchangesReadTheNewTrianglesAgain)
{
    std::vector<Pt> poly;
    for (int i = 0; i < 14; ++i) poly.push_back({10 * std::cos(2 * M_PI * i / 14), 2 * std::sin(2 * M_PI * i / 14)});
    std::vector<std::vector<double>> pts;
    for (const Pt& p : poly) pts.push_back({p.x, p.y});
    std::vector<std::vector<double>> fan;
    for (int i = 2; i < 14; ++i) fan.push_back({1, double(i), double(i + 1)});
    auto perim = Mailleur(poly, 1);
    std::vector<std::vector<double>> resultats[2];
    for (bool indexe : {false, true}) {
        m.Indexe = indexe;
        Remplit(*m.Points, pts);
        Remplit(*m.Elements, fan);
        m.OptimisationElements();
        const auto v = VerifMaillage(*perim->Perimetre, *m.Points, *m.Elements, 3);
        EXPECT_TRUE(v.Valide()) << v.Texte();
        for (int64_t r = 1; r <= m.Elements->NbLignes; ++r)
            resultats[indexe].push_back({m.Elements->Get(r, 1), m.Elements->Get(r, 2), m.Elements->Get(r, 3)});
    }
    EXPECT_EQ(resultats[0], resultats[1]);
    EXPECT_NE(resultats[0], fan);
}

TEST_F(MaillageTriangles, SmoothingMovesInteriorPointsToTheMeanOfTheirNeighbours)
{
    for (bool indexe : {false, true}) {
        m.Indexe = indexe;
        Remplit(*m.Points, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1.5, 0.5}, {7, 7}});
        Remplit(*m.PointsPerimetre, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 0}});
        Remplit(*m.Elements, {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}});
        EXPECT_EQ(m.OptimisationPoints(), 0);
        EXPECT_EQ(m.Points->Get(5, 1), 1);
        EXPECT_EQ(m.Points->Get(5, 2), 1);
        EXPECT_EQ(m.Points->Get(1, 1), 0);  // perimeter points stay
        EXPECT_EQ(m.Points->Get(6, 1), 7);  // in no triangle: stays
    }
}

} // namespace

namespace {

// Records the scan grid of the sweeps: every position is called outside but the first of
// each sweep, so all ten sweeps run.
class SondeGrille : public maillage {
public:
    std::vector<std::vector<double>> xs;  // per sweep, the x values of the bottom row
    int64_t InterieurPerimetre(double x, double y) override
    {
        if (x == xmin && y == ymin) xs.emplace_back();
        if (y == ymin) xs.back().push_back(x);
        return x == xmin && y == ymin ? 1 : -1;
    }
};

// The scan positions accumulate by repeated addition of the step: with a step of 5 from
// 0, the divisors 9, 11 and 14 reach 4.999999999999999, 13 reaches 5.000000000000001 and
// the others 5 exactly.
TEST(MaillageGrille, SweepPositionsAreRepeatedSums)
{
    for (int64_t typePb : {31, 41}) {
        SCOPED_TRACE(typePb);
        SondeGrille m;
        m.Constructor();
        m.Points->iArray(0, 2);
        m.Elements->iArray(0, typePb == 41 ? 4 : 3);
        m.TailleMaille = 5;
        m.xmin = 0, m.xmax = 10, m.ymin = 0, m.ymax = 10;
        m.RatioMax = 0.13;
        EXPECT_EQ(typePb == 41 ? m.AjoutElementsFlexPlaque() : m.AjoutElements(), 1);
        ASSERT_EQ(m.xs.size(), 10u);
        const double attendu[10] = {5, 5, 5, 5, 4.999999999999999, 5, 4.999999999999999, 5, 5.000000000000001,
                                    4.999999999999999};
        for (int k = 0; k < 10; ++k) {
            const int diviseur = 5 + k;
            ASSERT_GT(m.xs[size_t(k)].size(), size_t(diviseur));
            EXPECT_EQ(m.xs[size_t(k)][size_t(diviseur)], attendu[k]) << diviseur;
        }
    }
}

} // namespace
