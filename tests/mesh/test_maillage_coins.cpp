// The shapes engineers draw: corners from 10 degrees on meshed whatever the size, sharper
// ones refused by their line and angle, slits and spikes of no width refused by their
// lines, clockwise walks of any shape told their direction, and points too close told
// their distance and a size that would do.
#include "IhmRecorder.h"
#include "PerimetresTest.h"

#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace mailleur;

namespace {

double Rad(double degres) { return degres * M_PI / 180; }

struct Forme {
    std::string nom;
    std::vector<Pt> poly;
    double aire;  // worked out from the shape's dimensions
};

// A trapezoid 10 high on a top of 10, its base angles `a`: an embankment or a dam.
Forme Trapeze(double a)
{
    const double d = 10 / std::tan(Rad(a));
    return {"trapezoid", {{0, 0}, {10 + 2 * d, 0}, {10 + d, 10}, {d, 10}}, (10 + 10 + 2 * d) / 2 * 10};
}

// A wedge of sides 30 meeting at `a`: a gusset plate.
Forme Coin(double a)
{
    return {"wedge", {{0, 0}, {30, 0}, {30 * std::cos(Rad(a)), 30 * std::sin(Rad(a))}}, 450 * std::sin(Rad(a))};
}

// A block 40 x 20 with a V cut 10 deep from its top, the V opening at `a`.
Forme Entaille(double a)
{
    const double e = 10 * std::tan(Rad(a / 2));
    return {"V notch", {{0, 0}, {40, 0}, {40, 20}, {20 + e, 20}, {20, 10}, {20 - e, 20}, {0, 20}}, 800 - 10 * e};
}

TEST(MaillageCoins, CornersFrom10To40DegreesMeshValidlyAtEverySize)
{
    for (double a : {10.0, 15.0, 20.0, 26.565051177, 30.0, 40.0})
        for (Forme f : {Trapeze(a), Coin(a), Entaille(a)})
            for (double T : {0.7, 2.0, 4.5})
                // At 1, 100 times larger far from the origin, and a thousandth.
                for (double k : {1.0, 100.0, 0.001}) {
                    SCOPED_TRACE(f.nom + " at " + std::to_string(a) + " degrees, size " + std::to_string(T) + ", x" +
                                 std::to_string(k));
                    IhmRecorder rec;
                    const double dx = k > 1 ? 3.7e5 : 0;
                    auto m = Mailleur(Deplace(f.poly, k, dx, -dx / 2), T * k);
                    EXPECT_NE(m->doMaillage(), 1);
                    EXPECT_TRUE(rec.Alerts().empty()) << (rec.messages.empty() ? "" : rec.messages[0]);
                    ASSERT_TRUE(m->ElementsConstruits);
                    const VerifMaillage v(*m->Perimetre, *m->Points, *m->Elements, 3);
                    EXPECT_TRUE(v.Valide()) << v.Texte();
                    EXPECT_NEAR(AireElements(*m), f.aire * k * k, 1e-9 * f.aire * k * k);
                }
}

// A run refused before anything is emptied: one message, the tables as handed in.
void Refuse(const std::vector<Pt>& poly, double taille, const std::string& message)
{
    IhmRecorder rec;
    auto m = Mailleur(poly, taille);
    Remplit(*m->Points, {{1, 2}});
    EXPECT_EQ(m->doMaillage(), 1);
    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + message}));
    EXPECT_FALSE(m->ElementsConstruits);
    EXPECT_EQ(m->Points->NbLignes, 1);
    EXPECT_EQ(m->Points->Get(1, 1), 1);
    EXPECT_FALSE(rec.progressVisible);
    EXPECT_FALSE(rec.waitCursor);
}

TEST(MaillageCoins, CornersSharperThan10DegreesAreRefusedNamingTheirLineAndAngle)
{
    const struct {
        const char* nom;
        std::vector<Pt> poly;
        int ligne;
        const char* angle;
    } cas[] = {
        {"wedge of 9.5 degrees", Coin(9.5).poly, 1, "9.5"},
        {"wedge of 2 degrees at its last line", {{30, 0}, {30 * std::cos(Rad(2)), 30 * std::sin(Rad(2))}, {0, 0}}, 3,
         "2"},
        {"V notch of 6 degrees", Entaille(6).poly, 5, "6"},
        {"trapezoid of 8 degrees", Trapeze(8).poly, 2, "8"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (double T : {0.5, 5.0})
            Refuse(c.poly, T, Proches(Module1::MaillageCoinAigu(), std::to_string(c.ligne), c.angle));
    }
}

TEST(MaillageCoins, SlitsAndSpikesOfNoWidthAreRefusedNamingTheirLines)
{
    const std::string texte = Module1::MaillageFente();
    const struct {
        const char* nom;
        std::vector<Pt> poly;
        const char* lignes;
    } cas[] = {
        // Cut 6 deep into a square from the middle of its top, out and back.
        {"slit", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 4}, {5, 10}, {0, 10}}, "4-5, 5-6"},
        // Sticking 5 out of its right side.
        {"spike", {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {10, 5}, {10, 10}, {0, 10}}, "3-4, 4-5"},
        // Coming back only part of the way.
        {"slit of two depths", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 2}, {5, 6}, {4, 10}, {0, 10}}, "4-5, 5-6"},
        // Two squares of diagonal 20 whose walk runs out and back along their common side,
        // from (0, 0) to (10, 10) and back to the first point.
        {"a common side walked twice", {{0, 0}, {10, 10}, {0, 20}, {-10, 10}, {0, 0}, {10, -10}, {20, 0}, {10, 10}},
         "8-9, 1-2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (double T : {1.0, 3.0}) Refuse(c.poly, T, texte + c.lignes);
    }
}

TEST(MaillageCoins, ClockwisePerimetersOfAnyShapeAreToldTheirDirection)
{
    const struct {
        const char* nom;
        std::vector<Pt> poly;
    } cas[] = {
        {"L", {{0, 0}, {0, 40}, {20, 40}, {20, 20}, {40, 20}, {40, 0}}},
        {"T", {{0, 30}, {40, 30}, {40, 20}, {25, 20}, {25, 0}, {15, 0}, {15, 20}, {0, 20}}},
        {"U", {{0, 0}, {0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 30}, {40, 30}, {40, 0}}},
        {"square", Rectangle(0, 0, 10, 10)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Pt> poly = c.poly;
        // The square is typed counter-clockwise: reversed like the others are by hand.
        if (std::string(c.nom) == "square") poly = {poly[0], poly[3], poly[2], poly[1]};
        Refuse(poly, 2, Module1::erreur53());
    }
}

TEST(MaillageProches, CirclesAreToldTheRuleAndASizeThatWouldDo)
{
    // 100 points on a radius of 50: 100 sin(pi / 100) = 3.1411 apart. Sizes below twice
    // that leave them apart: to three digits, 6.28.
    {
        IhmRecorder rec;
        auto m = Mailleur(Polygone(100, 50), 10);
        EXPECT_EQ(m->doMaillage(), 1);
        EXPECT_EQ(rec.messages, (std::vector<std::string>{Module1::erreur38() + "1, 2" +
                                                          Proches(Module1::MaillageProches(), "3.14", "6.28")}));
        rec.Clear();
        m = Mailleur(Polygone(100, 50), 6.28);
        EXPECT_NE(m->doMaillage(), 1);
        EXPECT_TRUE(rec.Alerts().empty());
        EXPECT_TRUE(VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, 3).Valide());
    }
    // 10,000 points on a radius of 1000, 0.62832 apart (chords of k steps 2000 sin(k pi /
    // 10000)). Within T/5 of each other they take one number: at 10, lines 1 to 4 (1.885
    // apart at most), then 5 to 8, so the first pair too close is lines 1 and 5, 2.513
    // apart. Sizes below 1.2566 keep them all apart, but a box of 2000 holds
    // (2000 / T + 1)^2 <= 100,000 points only from T = 6.345 on.
    const struct {
        double taille;
        const char *lignes, *distance;
    } cas[] = {{6.4, "1, 4", "1.88"}, {10, "1, 5", "2.51"}, {20, "1, 8", "4.4"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.taille);
        IhmRecorder rec;
        auto m = Mailleur(Polygone(10000, 1000), c.taille);
        EXPECT_EQ(m->doMaillage(), 1);
        EXPECT_EQ(rec.messages, (std::vector<std::string>{Module1::erreur38() + c.lignes +
                                                          Proches(Module1::MaillageProchesLimite(), c.distance, "1.25")}));
    }
    IhmRecorder rec;
    auto m = Mailleur(Polygone(10000, 1000), 6.3);
    EXPECT_EQ(m->doMaillage(), 1);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], Module1::erreur56() + " 6.35.");
}

}  // namespace
