// The perimeters a mesh refuses before it starts, each with a message that names the
// lines typed, and the sound ones it must not refuse: far from the origin, tiny, or
// touching themselves without crossing.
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

struct Cas {
    const char* nom;
    std::vector<Pt> poly;
    double taille;
    std::string message;
};

// A run refused before anything is emptied: one message, the tables as handed in.
void Refuse(const Cas& c, double k = 1, double dx = 0)
{
    IhmRecorder rec;
    auto m = Mailleur(Deplace(c.poly, k, dx, 0), c.taille * k);
    Remplit(*m->Points, {{1, 2}});
    EXPECT_EQ(m->doMaillage(), 1);
    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + c.message}));
    EXPECT_EQ(rec.messages.at(0).find("nan"), std::string::npos);
    EXPECT_FALSE(m->ElementsConstruits);
    EXPECT_EQ(m->Points->NbLignes, 1);
    EXPECT_EQ(m->Points->Get(1, 1), 1);
    EXPECT_EQ(m->Points->Get(1, 2), 2);
    EXPECT_EQ(m->Perimetre->Get(2, 1), c.poly[1].x * k + dx);  // the typed perimeter, untouched
    EXPECT_EQ(m->TailleMaille, c.taille * k);
    EXPECT_FALSE(rec.progressVisible);
    EXPECT_FALSE(rec.waitCursor);
}

TEST(MaillageRefus, APerimeterThatCrossesItselfIsRefusedNamingTheLines)
{
    const std::string texte = Module1::erreur60();
    const Cas cas[] = {
        // Sides 1-2 and 3-4 cross at (5, 5).
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 3, texte + "1-2, 3-4"},
        // Sides 2-3 and 6-7 cross at (15, 10).
        {"figure eight", {{0, 0}, {10, 0}, {20, 20}, {30, 20}, {30, 0}, {20, 0}, {10, 20}, {0, 20}}, 2,
         texte + "2-3, 6-7"},
        // Side 1-2 meets 3-4 at (2.33, 3), and 4-5 further on.
        {"five-pointed star", {{0, 10}, {6, -8}, {-9.5, 3}, {9.5, 3}, {-6, -8}}, 1, texte + "1-2, 3-4"},
        // The walk passes twice through (10, 10), lines 2 and 5, crossing over.
        {"figure eight through a point typed twice", {{0, 0}, {10, 10}, {20, 20}, {20, 0}, {10, 10}, {0, 20}}, 2,
         texte + "2, 5"},
        // Line 5, (5, 0), lies inside side 1-2; the walk goes from above it to below.
        {"through a side at a corner", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 0}, {5, -5}, {0, -5}}, 2,
         texte + "1-2, 5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Refuse(c);
        // The same far from the origin and tiny.
        Refuse(c, 1, 4.5e5);
        Refuse(c, 1e-7);
    }
}

TEST(MaillageRefus, PointsTooCloseAreNamedByTheLinesTyped)
{
    const std::string texte = Module1::erreur38();
    const Cas cas[] = {
        // A slot 1 wide at step 2: its mouth, (5.5, 10) and (4.5, 10), and its walls, the
        // closest pair met first; sizes below 2 keep them apart.
        {"slot", {{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5.5, 2}, {4.5, 2}, {4.5, 10}, {0, 10}}, 2,
         texte + "4, 7" + Proches(Module1::MaillageProches(), "1", "1.99")},
        // A strip 0.8 high at step 3: its sides and its ends 0.8 apart, the first pair its
        // lines 1 and 4. At 1.59 the long sides are cut at 1.67, and nothing comes closer.
        {"strip", Rectangle(0, 0, 10, 0.8), 3, texte + "1, 4" + Proches(Module1::MaillageProches(), "0.8", "1.59")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = Mailleur(c.poly, c.taille);
        EXPECT_EQ(m->doMaillage(), 1);
        EXPECT_EQ(rec.messages, std::vector<std::string>{c.message});
    }
}

TEST(MaillageRefus, TooFewLinesAndCoordinatesTooLargeSayWhatIsWrong)
{
    const std::string grandes = Module1::erreur61();
    const Cas cas[] = {
        {"reaching 1e308", Rectangle(0, 0, 1e308, 1e308), 1e307, grandes},
        {"reaching 1e308 at a fine step", Rectangle(0, 0, 1e308, 1e308), 1, grandes},
        {"from -1e200 to 1e200", Rectangle(-1e200, -1e200, 1e200, 1e200), 1e199, grandes},
        {"small, beyond 1e150", Rectangle(2e150, 0, 2e150 + 1e140, 1e140), 1e139, grandes},
        {"two points", {{0, 0}, {1, 0}}, 0.5, Module1::erreur59()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Refuse(c);
    }
    // Just inside the bound, a mesh.
    IhmRecorder rec;
    auto m = Mailleur(Rectangle(0, 0, 1e150, 1e150), 1e149);
    EXPECT_NE(m->doMaillage(), 1);
    EXPECT_TRUE(rec.Alerts().empty());
    EXPECT_TRUE(VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, 3).Valide());
}

// Meshes one perimeter and expects a sound mesh of area `aire` without a message (the
// typed corners far from the origin carry the rounding of their coordinates).
void Maille(const std::vector<Pt>& poly, double taille, double aire)
{
    IhmRecorder rec;
    auto m = Mailleur(poly, taille);
    EXPECT_NE(m->doMaillage(), 1);
    EXPECT_TRUE(rec.Alerts().empty()) << (rec.messages.empty() ? "" : rec.messages[0]);
    ASSERT_TRUE(m->ElementsConstruits);
    const VerifMaillage v(*m->Perimetre, *m->Points, *m->Elements, 3);
    EXPECT_TRUE(v.Valide()) << v.Texte();
    EXPECT_NEAR(AireElements(*m), aire, 1e-6 * aire);
}

TEST(MaillageRefus, APerimeterThatTouchesItselfWithoutCrossingIsMeshed)
{
    // A square hole of 10 linked to the outer square of 30 by a cut travelled out and back.
    Maille({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}, {10, 15}, {10, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 15},
            {0, 15}},
           2, 900 - 100);
}

TEST(MaillageRefus, AHoleLinkedByAnObliqueCutWalkedOutAndBackIsMeshed)
{
    // A square hole of 10 in a square of 30, linked to it by a cut walked out and back:
    // from the corner (0, 0), and from (0, 3) on the outer side. The cut's two passes
    // divide it from opposite ends, so their points differ by the last digits only.
    const std::vector<Pt> coin = {{0, 0},   {10, 10}, {10, 20}, {20, 20}, {20, 10},
                                  {10, 10}, {0, 0},   {30, 0},  {30, 30}, {0, 30}};
    const std::vector<Pt> cote = {{0, 0},          {30, 0},      {30, 30},     {0, 30},
                                  {0, 3},          {10.3, 11.1}, {10.3, 21.1}, {20.3, 21.1},
                                  {20.3, 11.1},    {10.3, 11.1}, {0, 3}};
    for (const auto* poly : {&coin, &cote})
        for (double T : {0.7, 1.3, 2.9})
            for (double k : {1.0, 1e-3, 1e4}) {
                SCOPED_TRACE(std::to_string(T) + " x" + std::to_string(k));
                Maille(Deplace(*poly, k, 0, 0), T * k, 800 * k * k);
                Maille(Deplace(*poly, k, 314159.27 * k, 219911.49 * k), T * k, 800 * k * k);
            }
}

TEST(MaillageRefus, NotchesAndStripsNarrowerThanTheRuleAreRefusedByTheirWidth)
{
    // A square of side S with a notch S/2 deep from the middle of its top, its walls at
    // S/2 and S/2 + w (or a small notch, w wide and deep); and a strip S long, w high.
    // The mesh size is S/20 and every pair of points closer than half of it is refused
    // by name: the mouth of the notch (lines 4 and 7) and the long sides of the strip
    // come within w, the closest pairs. From twice w, to three digits and below it, the
    // largest size that would do: the notch's box of S at a size of S/503 holds more than
    // 100,000 points, the strip's does not; from w = 1e-6 S on such a size would cut the
    // perimeter (5 S long, or 2 S) into more than 100,000 parts, and none is offered.
    // With no width at all, the notch is a slit and the strip a side walked back.
    const double tailles[] = {1, 100, 10000};
    enum Suite { Taille, Limite, Distance, Fente };
    struct Cas {
        const char* nom;
        bool bande;
        double w;  // in mesh sizes when above 0.01, else in parts of S
        double profondeur;  // of the notch, in mesh sizes; 0: S/2
        Suite suite;
        const char* distance[3];
        const char* taille[3];
    };
    const Cas cas[] = {
        {"notch a fifth of a size wide", false, 0.2, 0, Taille, {"0.01", "1", "100"}, {"0.0199", "1.99", "199"}},
        {"notch a fiftieth of a size wide", false, 0.02, 0, Limite, {"0.001", "0.1", "10"},
         {"0.00199", "0.199", "19.9"}},
        {"notch 1e-6 of the part wide", false, 1e-6, 0, Distance, {"1e-06", "0.0001", "0.01"}, {}},
        {"notch 1e-9 of the part wide", false, 1e-9, 0, Distance, {"1e-09", "1e-07", "0.00001"}, {}},
        {"notch 1e-12 of the part wide", false, 1e-12, 0, Distance, {"1e-12", "1e-10", "1e-08"}, {}},
        {"notch of no width", false, 0, 0, Fente, {}, {}},
        {"notch a tenth of a size wide and deep", false, 0.1, 0.1, Taille, {"0.005", "0.5", "50"},
         {"0.00999", "0.999", "99.9"}},
        {"strip a tenth of a size high", true, 0.1, 0, Taille, {"0.005", "0.5", "50"}, {"0.00999", "0.999", "99.9"}},
        {"strip a fiftieth of a size high", true, 0.02, 0, Taille, {"0.001", "0.1", "10"},
         {"0.00199", "0.199", "19.9"}},
        {"strip 1e-6 of the part high", true, 1e-6, 0, Distance, {"1e-06", "0.0001", "0.01"}, {}},
        {"strip 1e-9 of the part high", true, 1e-9, 0, Distance, {"1e-09", "1e-07", "0.00001"}, {}},
        {"strip 1e-12 of the part high", true, 1e-12, 0, Distance, {"1e-12", "1e-10", "1e-08"}, {}},
        {"strip of no height", true, 0, 0, Fente, {}, {}},
    };
    for (const Cas& c : cas)
        for (int t = 0; t < 3; ++t) {
            const double S = tailles[t], T = S / 20, w = c.w > 0.01 ? c.w * T : c.w * S;
            const double a = S / 2, b = a + w, fond = c.profondeur > 0 ? S - c.profondeur * T : a;
            const std::vector<Pt> poly =
                c.bande ? Rectangle(0, 0, S, w)
                        : std::vector<Pt>{{0, 0}, {S, 0}, {S, S}, {b, S}, {b, fond}, {a, fond}, {a, S}, {0, S}};
            std::string attendu;
            if (c.suite == Fente) {
                attendu = Module1::MaillageFente() + (c.bande ? "1-2, 3-4" : "4-5, 6-7");
            } else {
                const std::string suite = c.suite == Taille   ? Module1::MaillageProches()
                                          : c.suite == Limite ? Module1::MaillageProchesLimite()
                                                              : Module1::MaillageProchesDistance();
                // Along the strip the ends take one point each, and its sides' points pair.
                attendu = Module1::erreur38() + (c.bande ? "1-2, 3-4" : "4, 7") +
                          Proches(suite, c.distance[t], c.suite == Distance ? "" : c.taille[t]);
            }
            // The plate measures its sides to ten decimals first: below 5e-11 the notch's
            // end, or the strip's, is two points superimposed.
            const std::string superposes = Module1::erreur35() + ": \n" + (c.bande ? "2\n3" : "5\n6");
            // The plain searches and the indexed ones alike.
            for (int64_t typePb : {31, 32, 41, 52})
                for (bool indexe : {true, false}) {
                    SCOPED_TRACE(std::string(c.nom) + ", part of " + std::to_string(S) + ", kind " +
                                 std::to_string(typePb) + (indexe ? "" : ", plain"));
                    IhmRecorder rec;
                    auto m = Mailleur(poly, T, typePb, indexe);
                    EXPECT_EQ(m->doMaillage(), 1);
                    EXPECT_FALSE(m->ElementsConstruits);
                    if (rec.messages.empty()) {
                        ADD_FAILURE() << "no message";
                        continue;
                    }
                    if (typePb != 41) {
                        EXPECT_EQ(rec.messages, std::vector<std::string>{attendu});
                        continue;
                    }
                    const bool plaqueSuperposes = c.suite != Fente && w < 5e-11;
                    EXPECT_EQ(rec.messages.back(), plaqueSuperposes ? superposes : attendu);
                    // Before it, at most the note on sides that are not whole mesh sizes.
                    for (size_t i = 0; i + 1 < rec.messages.size(); ++i)
                        EXPECT_EQ(rec.messages[i].rfind(Module1::MaillagePlaqueMultiples(), 0), 0u)
                            << rec.messages[i];
                    EXPECT_LE(rec.messages.size(), 2u);
                }
        }
}

TEST(MaillageRepere, SoundPerimetersFarFromTheOriginAreMeshed)
{
    // The L of 100 x 100 with arms 40 wide, and the square of 100.
    const std::vector<Pt> L = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
    const double aireL = 100 * 40 + 40 * 60;
    for (double T : {5.0, 7.0, 10.0, 13.0, 20.0}) {
        SCOPED_TRACE(T);
        Maille(Deplace(L, 1, 4.5e5, 0), T, aireL);
        Maille(Deplace(L, 1, 314159.27, 314159.27 * 0.7), T, aireL);
        Maille(Deplace(Rectangle(0, 0, 100, 100), 1, 314159.27, 314159.27), T, 1e4);
    }
    // Shapes of 100 at offsets from 1e3 to 1e8, at two steps each.
    struct Forme {
        const char* nom;
        std::vector<Pt> poly;
        double aire;
    };
    const Forme formes[] = {
        {"L", L, aireL},
        {"U", Deplace({{0, 0}, {1, 0}, {1, 1}, {0.7, 1}, {0.7, 0.3}, {0.3, 0.3}, {0.3, 1}, {0, 1}}, 100, 0, 0),
         1e4 - 40 * 70},
        // A regular 7-gon of radius 50: 7/2 r^2 sin(2 pi / 7).
        {"7-gon", Polygone(7, 50), 3.5 * 2500 * std::sin(2 * M_PI / 7)},
        // A star of 5 tips at radius 100 and hollows at 40: 10 triangles r R sin(pi/5) / 2.
        {"star", Deplace(Etoile(5, 0.4), 100, 0, 0), 10 * 0.5 * 100 * 40 * std::sin(M_PI / 5)},
    };
    for (const Forme& f : formes)
        for (double decalage : {1e3, 1e4, 1e5, 1e6, 1e7, 1e8})
            for (double T : {8.0, 13.0}) {
                SCOPED_TRACE(std::string(f.nom) + " at " + std::to_string(decalage) + ", step " + std::to_string(T));
                Maille(Deplace(f.poly, 1, decalage, decalage * 0.7), T, f.aire);
            }
}

TEST(MaillageRepere, TheCheckerSumsTheAreaOfAFarPerimeterFromOneOfItsPoints)
{
    // An L of 100 with arms 40 wide cut by hand into six triangles, checked where the
    // products of absolute coordinates lose the area's last digits (1.5e-5 of 6400 at
    // the first offset, 7.8e-3 at the last).
    const std::vector<Pt> noeuds = {{0, 0}, {40, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}, {0, 40}};
    const std::vector<std::vector<double>> triangles = {{1, 2, 5}, {1, 5, 8}, {2, 3, 4}, {2, 4, 5}, {8, 5, 6}, {8, 6, 7}};
    for (double decalage : {0.0, 314159.27, 271828.18, 9876543.21}) {
        SCOPED_TRACE(decalage);
        const double dx = decalage, dy = decalage * 0.7;
        auto m = Mailleur(Deplace({{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}}, 1, dx, dy), 10);
        std::vector<std::vector<double>> p;
        for (const Pt& q : Deplace(noeuds, 1, dx, dy)) p.push_back({q.x, q.y});
        Remplit(*m->Points, p);
        Remplit(*m->Elements, triangles);
        const VerifMaillage v(*m->Perimetre, *m->Points, *m->Elements, 3);
        EXPECT_TRUE(v.Valide()) << v.Texte();
    }
}

TEST(MaillageRepere, ASmallPartMeshesAsItsCopyOfSizeOne)
{
    // A power of two apart, the two runs see the same numbers: the same elements, and
    // points that are the larger ones scaled.
    const std::vector<Pt> L = {{0, 0}, {1, 0}, {1, 0.4}, {0.4, 0.4}, {0.4, 1}, {0, 1}};
    const double k = std::ldexp(1.0, -24);
    IhmRecorder rec;
    auto grand = Mailleur(L, 0.1);
    auto petit = Mailleur(Deplace(L, k, 0, 0), 0.1 * k);
    EXPECT_NE(grand->doMaillage(), 1);
    EXPECT_NE(petit->doMaillage(), 1);
    EXPECT_TRUE(rec.Alerts().empty());
    ASSERT_EQ(petit->Points->NbLignes, grand->Points->NbLignes);
    ASSERT_EQ(petit->Elements->NbLignes, grand->Elements->NbLignes);
    for (int64_t i = 1; i <= grand->Points->NbLignes; ++i)
        for (int64_t c = 1; c <= 2; ++c) EXPECT_EQ(petit->Points->Get(i, c), grand->Points->Get(i, c) * k);
    for (int64_t e = 1; e <= grand->Elements->NbLignes; ++e)
        for (int64_t c = 1; c <= 3; ++c) EXPECT_EQ(petit->Elements->Get(e, c), grand->Elements->Get(e, c));
    EXPECT_EQ(petit->xmax, k);
    EXPECT_EQ(petit->TailleMaille, 0.1 * k);
    // Parts of 1e-7 and 1e-6 at a tenth of their size, at the origin and away from it.
    for (double s : {1e-7, 1e-6}) {
        SCOPED_TRACE(s);
        Maille(Deplace(L, s, 0, 0), s / 10, 0.64 * s * s);
        Maille(Deplace(L, s, 1, 2), s / 10, 0.64 * s * s);
    }
}

} // namespace
