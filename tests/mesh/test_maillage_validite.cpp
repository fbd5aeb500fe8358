// Whole meshes judged by the validity checker, and the indexed searches against the
// plain scans.
#include "IhmRecorder.h"
#include "MailleurTest.h"
#include "VerifMaillage.h"

#include "core/cArray.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

using namespace mailleur;

namespace {

struct Forme {
    const char* nom;
    std::vector<Pt> poly;
    std::vector<double> tailles;
};

const std::vector<Forme>& Formes()
{
    static const std::vector<Forme> f = {
        {"square", Rectangle(0, 0, 10, 10), {5, 2, 1, 0.7}},
        {"rectangle off the origin", Rectangle(-3, 2, 9, 6.5), {1.5, 0.5}},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, {2, 1, 0.5}},
        {"near circle", Polygone(40, 10), {2, 1}},
        {"long thin strip", Rectangle(0, 0, 100, 2), {1, 0.5}},
        {"notch", {{0, 0}, {4, 0}, {4, 6}, {6, 6}, {6, 0}, {10, 0}, {10, 10}, {0, 10}}, {1, 0.5}},
        {"triangle", {{0, 0}, {10, 0}, {3, 8}}, {1, 0.5}},
    };
    return f;
}

TEST(MaillageValidite, TriangleMeshesOfEveryShapeAndSizeAreValid)
{
    for (const Forme& f : Formes())
        for (double t : f.tailles) {
            SCOPED_TRACE(std::string(f.nom) + " size " + std::to_string(t));
            IhmRecorder rec;
            auto m = Mailleur(f.poly, t);
            const int64_t r = m->doMaillage();
            EXPECT_NE(r, 1) << rec.Alerts().size();
            EXPECT_TRUE(rec.Alerts().empty());
            const auto v = verif::VerifieMaillage(*m->Perimetre, *m->Points, *m->Elements, 3);
            EXPECT_TRUE(v.Valide()) << v.Texte();
        }
}

} // namespace

namespace {

TEST(MaillageValidite, PlateRectangleMeshesAreValid)
{
    const std::vector<Forme> formes = {
        {"plate 100 x 50", {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, {25, 10, 5, 2.5}},
        {"plate off the origin", {{-20, 10}, {10, 10}, {10, 30}, {-20, 30}}, {5, 2}},
        {"plate L", {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}, {10, 5, 2}},
        {"plate strip", {{0, 0}, {60, 0}, {60, 3}, {0, 3}}, {3, 1}},
    };
    for (const Forme& f : formes)
        for (double t : f.tailles) {
            SCOPED_TRACE(std::string(f.nom) + " size " + std::to_string(t));
            IhmRecorder rec;
            auto m = Mailleur(f.poly, t, 41);
            EXPECT_NE(m->doMaillage(), 1);
            EXPECT_TRUE(rec.Alerts().empty());
            const auto v = verif::VerifieMaillage(*m->Perimetre, *m->Points, *m->Elements, 4);
            EXPECT_TRUE(v.Valide()) << v.Texte();
        }
}

// The judge itself: a sound mesh passes, each kind of fault is caught.
TEST(MaillageValidite, TheCheckerCatchesBrokenMeshes)
{
    IhmRecorder rec;
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 5);
    ASSERT_NE(m->doMaillage(), 1);
    ASSERT_TRUE(verif::VerifieMaillage(*m->Perimetre, *m->Points, *m->Elements, 3).Valide());
    struct Cas {
        const char* nom;
        void (*casse)(cArray& pts, cArray& elts);
    };
    const Cas cas[] = {
        {"an element missing", [](cArray&, cArray& e) { e.SupLigne(1); }},
        {"an element clockwise", [](cArray&, cArray& e) {
             const double b = e.Get(1, 2);
             e.Put(1, 2, e.Get(1, 3));
             e.Put(1, 3, b);
         }},
        {"an element twice", [](cArray&, cArray& e) {
             e.AddLigne(e.NbLignes + 1);
             for (int c = 1; c <= 3; ++c) e.Put(e.NbLignes, c, e.Get(1, c));
         }},
        {"an unused node", [](cArray& p, cArray&) {
             p.AddLigne(p.NbLignes + 1);
             p.Put(p.NbLignes, 1, 2);
             p.Put(p.NbLignes, 2, 2);
         }},
        {"a node moved outside", [](cArray& p, cArray&) { p.Put(9, 1, 12); }},
        {"a node moved onto another", [](cArray& p, cArray&) { p.Put(9, 1, 10); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        cArray pts, elts;
        pts.Copie(*m->Points);
        elts.Copie(*m->Elements);
        c.casse(pts, elts);
        EXPECT_FALSE(verif::VerifieMaillage(*m->Perimetre, pts, elts, 3).Valide());
    }
}

// The indexed searches give the plain scans' mesh, point for point and element for
// element, through every stage.
TEST(MaillageValidite, IndexedSearchesGiveThePlainMeshExactly)
{
    struct Cas {
        const char* nom;
        std::vector<Pt> poly;
        double taille;
        int64_t typePb;
    };
    const Cas cas[] = {
        {"square", Rectangle(0, 0, 10, 10), 1, 31},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 0.8, 32},
        {"near circle", Polygone(24, 5), 1, 52},
        {"notch", {{0, 0}, {4, 0}, {4, 6}, {6, 6}, {6, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, 31},
        {"odd quadrilateral", {{0, 0}, {7.3, 0.4}, {8.1, 5.9}, {-1.2, 4.4}}, 0.9, 31},
        {"plate L", {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}, 5, 41},
        {"plate, size not a divisor", {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, 3, 41},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto plain = Mailleur(c.poly, c.taille, c.typePb, false);
        auto indexe = Mailleur(c.poly, c.taille, c.typePb, true);
        plain->doMaillage();
        const auto alertesPlain = rec.Alerts();
        rec.Clear();
        indexe->doMaillage();
        EXPECT_EQ(rec.Alerts(), alertesPlain);
        ASSERT_EQ(indexe->Points->NbLignes, plain->Points->NbLignes);
        for (int64_t i = 1; i <= plain->Points->NbLignes; ++i)
            for (int64_t k = 1; k <= 2; ++k) ASSERT_EQ(indexe->Points->Get(i, k), plain->Points->Get(i, k)) << i;
        ASSERT_EQ(indexe->Elements->NbLignes, plain->Elements->NbLignes);
        for (int64_t i = 1; i <= plain->Elements->NbLignes; ++i)
            for (int64_t k = 1; k <= plain->Elements->NbColonnes; ++k)
                ASSERT_EQ(indexe->Elements->Get(i, k), plain->Elements->Get(i, k)) << i;
        EXPECT_EQ(indexe->RatioMax, plain->RatioMax);
        EXPECT_GT(plain->Elements->NbLignes, 10);
    }
}

} // namespace
