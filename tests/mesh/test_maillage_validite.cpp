// Whole meshes judged by the validity checker, and the indexed searches against the
// plain scans.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <array>

using namespace mailleur;

namespace {

// One polygon with the element sizes it is meshed at; each size makes a separate mesh. Sizes are
// in the polygon's own unit, so a shape that is scaled needs its sizes scaled with it.
struct Forme {
    const char* nom;
    std::vector<Pt> poly;
    std::vector<double> tailles;
};

const std::vector<Forme>& Formes()
{
    // Built on the first call and kept, so the returned reference stays valid for the whole run.
    // The sizes add up to 17 meshes, and the fine ones on large shapes cost the most time.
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
            // A new recorder for each mesh, so an alert counted below belongs to this shape and
            // size alone. It is declared before the mesher and therefore outlives it.
            IhmRecorder rec;
            auto m = Mailleur(f.poly, t);
            const int64_t r = m->doMaillage();
            // Only the result 1 counts as failure here; other return values pass. The number of
            // alerts is printed to help when it does fail.
            EXPECT_NE(r, 1) << rec.Alerts().size();
            EXPECT_TRUE(rec.Alerts().empty());
            // The mesh is judged from its three tables alone, with 3 as the number of corners per
            // element.
            const auto v = VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, 3);
            EXPECT_TRUE(v.Valide()) << v.Texte();
        }
}

} // namespace

namespace {

TEST(MaillageValidite, PlateRectangleMeshesAreValid)
{
    // Each size divides every side of its plate: 100 x 50 at 25 gives 4 and 2 steps, 60 x 3 at 1
    // gives 60 and 3. Sizes that do not divide are met in the comparison of indexed and plain
    // searches below.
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
            // Problem type 41 gives elements of four corners, so the checker is told 4 instead of
            // 3.
            const auto v = VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, 4);
            EXPECT_TRUE(v.Valide()) << v.Texte();
        }
}

// The judge itself: a sound mesh passes, each kind of fault is caught and named.
TEST(MaillageValidite, TheCheckerCatchesBrokenMeshes)
{
    IhmRecorder rec;
    // The square of side 10 at size 5: eight perimeter nodes, node 9 at (5, 5).
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 5);
    ASSERT_NE(m->doMaillage(), 1);
    // The starting mesh has to pass first. Otherwise a fault found later could come from the
    // mesher and not from the damage done on purpose.
    ASSERT_TRUE(VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, 3).Valide());
    using G = VerifMaillage::Faute;
    struct Cas {
        const char* nom;
        // Damages the tables it is given, which are copies. As a plain function pointer it accepts
        // only lambdas without captures, so a case can work on nothing but its two arguments.
        void (*casse)(cArray& pts, cArray& elts);
        std::vector<G::Genre> attendus;  // each of them found
    };
    const Cas cas[] = {
        {"an element missing", [](cArray&, cArray& e) { e.SupLigne(1); }, {G::Trou, G::AireDifferente}},
        {"an element clockwise", [](cArray&, cArray& e) {
             // Exchanging corners 2 and 3 reverses the turn of the triangle while its three sides
             // stay where they are.
             const double b = e.Get(1, 2);
             e.Put(1, 2, e.Get(1, 3));
             e.Put(1, 3, b);
         }, {G::ElementInvalide, G::AireDifferente}},
        {"an element naming no node", [](cArray&, cArray& e) { e.Put(1, 2, 99); }, {G::ElementInvalide}},
        {"an element twice", [](cArray&, cArray& e) {
             // AddLigne takes the number of the row to add, here one past the end. NbLignes then
             // names the new row, which the copy on the next line relies on.
             e.AddLigne(e.NbLignes + 1);
             for (int c = 1; c <= 3; ++c) e.Put(e.NbLignes, c, e.Get(1, c));
         }, {G::Chevauchement, G::AireDifferente}},
        {"an unused node", [](cArray& p, cArray&) {
             p.AddLigne(p.NbLignes + 1);
             p.Put(p.NbLignes, 1, 2);
             p.Put(p.NbLignes, 2, 2);
         }, {G::NoeudInutile}},
        {"a node moved outside", [](cArray& p, cArray&) { p.Put(9, 1, 12); }, {G::NoeudExterieur}},
        {"a node moved onto another", [](cArray& p, cArray&) { p.Put(9, 1, 10); }, {G::NoeudsConfondus}},
        {"a perimeter corner moved off", [](cArray& p, cArray&) { p.Put(1, 1, 1); }, {G::SommetAbsent}},
        {"a node hanging on a side", [](cArray& p, cArray& e) {
             // Element 1 split at the middle m of an inner side a-b; its neighbour
             // across b-a is left whole, so m hangs on its side.
             int64_t k[3];
             // The tables hold node numbers as doubles; they are made integers here because they
             // serve as row numbers in the point table.
             for (int i = 0; i < 3; ++i) k[i] = TronqueVersZero(e.Get(1, i + 1));
             // Looks for a side of element 1 that another element shares. The index is declared
             // outside the loop because it is used afterwards; a value of 3 means that no side was
             // shared.
             int s = 0;
             for (; s < 3; ++s) {
                 const int64_t a = k[s], b = k[(s + 1) % 3];
                 bool voisin = false;
                 // Starts at row 2, since row 1 is the element being split. Neighbours turn the
                 // same way, so a shared side a-b appears as b-a in the other element; i % 3 + 1
                 // leads from the last corner back to the first.
                 for (int64_t r = 2; r <= e.NbLignes; ++r)
                     for (int i = 1; i <= 3; ++i)
                         voisin = voisin || (e.Get(r, i) == double(b) && e.Get(r, i % 3 + 1) == double(a));
                 if (voisin) break;
             }
             // A failure here leaves only the lambda, not the test, so the checks after the call
             // still run.
             ASSERT_LT(s, 3);
             const int64_t a = k[s], b = k[(s + 1) % 3], c = k[(s + 2) % 3];
             p.AddLigne(p.NbLignes + 1);
             const int64_t mi = p.NbLignes;
             p.Put(mi, 1, (p.Get(a, 1) + p.Get(b, 1)) / 2);
             p.Put(mi, 2, (p.Get(a, 2) + p.Get(b, 2)) / 2);
             // Both halves keep the turn of a, b, c and together cover exactly the old triangle.
             // The total area is therefore unchanged, and the fault lies only in the node on the
             // neighbour's side.
             const double un[3] = {double(a), double(mi), double(c)}, deux[3] = {double(mi), double(b), double(c)};
             e.AddLigne(e.NbLignes + 1);
             for (int i = 0; i < 3; ++i) {
                 e.Put(1, i + 1, un[i]);
                 e.Put(e.NbLignes, i + 1, deux[i]);
             }
         }, {G::NoeudSurCote}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Fresh copies for each case, so that the damage of one never reaches the next.
        cArray pts, elts;
        pts.Copie(*m->Points);
        elts.Copie(*m->Elements);
        c.casse(pts, elts);
        // The perimeter is the untouched one. That is how a corner moved in the point table shows
        // up as absent.
        const VerifMaillage v(*m->Perimetre, pts, elts, 3);
        EXPECT_FALSE(v.Valide());
        // Each expected kind may stand anywhere in the list, and further kinds are allowed, since
        // one damage often causes several faults.
        for (G::Genre g : c.attendus) {
            bool trouve = false;
            for (const auto& f : v.fautes) trouve = trouve || f.genre == g;
            EXPECT_TRUE(trouve) << "kind " << int(g) << " not found in:\n" << v.Texte();
        }
    }
    // Rectangles: a corner out of place.
    auto p = Mailleur(Rectangle(0, 0, 10, 10), 5, 41);
    ASSERT_NE(p->doMaillage(), 1);
    ASSERT_TRUE(VerifMaillage(*p->Perimetre, *p->Points, *p->Elements, 4).Valide());
    // Column 4 of element 1 names its fourth corner. Moving that node in x alone spoils the
    // rectangle; the mesh is changed in place because it is not used again.
    p->Points->Put(TronqueVersZero(p->Elements->Get(1, 4)), 1, 4);
    const VerifMaillage v(*p->Perimetre, *p->Points, *p->Elements, 4);
    // Must stop the test when no fault was found, because the main fault is dereferenced on the
    // following lines.
    ASSERT_FALSE(v.Valide());
    EXPECT_EQ(v.Principale()->genre, G::ElementInvalide);
    EXPECT_EQ(v.Principale()->n1, 1);
}

// Meshes of the square of side 10 made by hand, with a fifth node inside at (6, 5):
// only the overlap test sees triangles that all turn counter-clockwise and share no
// side in the same direction, yet lie over one another.
TEST(MaillageValidite, TheCheckerJudgesHandMadeMeshes)
{
    cArray perimetre, points;
    // Both tables have five rows for different reasons: the perimeter repeats its first corner to
    // close the outline, while the fifth point is the inner node.
    perimetre.iArray(5, 2);
    points.iArray(5, 2);
    const double coins[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {6, 5}};
    for (int64_t i = 1; i <= 5; ++i)
        for (int64_t c = 1; c <= 2; ++c) {
            points.Put(i, c, coins[i - 1][c - 1]);
            perimetre.Put(i, c, coins[(i - 1) % 4][c - 1]);  // the last row repeats the first
        }
    const struct {
        const char* nom;
        std::vector<std::array<double, 3>> triangles;
        std::vector<std::string> fautes;  // as found; none: valid
    } cas[] = {
        {"four triangles round the inner node", {{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {4, 1, 5}}, {}},
        // Areas 50, 50 and 5: the third lies across both halves, its sides on no other.
        {"two halves and a triangle across them",
         {{1, 2, 3}, {1, 3, 4}, {4, 2, 5}},
         {"side 2-5 has one element, off the perimeter", "side 4-2 has one element, off the perimeter",
          "side 5-4 has one element, off the perimeter", "elements 1 and 3 overlap", "elements 2 and 3 overlap",
          "areas do not sum to the polygon's"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        cArray elements;
        elements.iArray(int64_t(c.triangles.size()), 3);
        for (size_t e = 0; e < c.triangles.size(); ++e)
            for (int64_t k = 1; k <= 3; ++k) elements.Put(int64_t(e) + 1, k, c.triangles[e][size_t(k - 1)]);
        const VerifMaillage v(perimetre, points, elements, 3);
        std::vector<std::string> trouvees;
        for (const auto& f : v.fautes) trouvees.push_back(f.Texte());
        // The texts are compared whole and in order, so a change to the wording or to the order of
        // the checks shows here. In the first mesh the areas are 25, 20, 25 and 30, which make the
        // square's 100; in the second they make 105.
        EXPECT_EQ(trouvees, c.fautes);
    }
}

// The indexed searches give the plain scans' mesh, point for point and element for
// element, through every stage (the closing of the places the sweeps leave open too).
TEST(MaillageValidite, IndexedSearchesGiveThePlainMeshExactly)
{
    struct Cas {
        const char* nom;
        std::vector<Pt> poly;
        double taille;
        int64_t typePb;
    };
    // The cases mix problem types and awkward sizes. For the last plate 100 / 10.00001 is just
    // under 10, so a count of steps rounded down would give 9 where a size of 10 gives 10.
    const Cas cas[] = {
        {"square", Rectangle(0, 0, 10, 10), 1, 31},
        {"L shape", {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}, 0.8, 32},
        {"near circle", Polygone(24, 5), 1, 52},
        {"notch", {{0, 0}, {4, 0}, {4, 6}, {6, 6}, {6, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, 31},
        {"odd quadrilateral", {{0, 0}, {7.3, 0.4}, {8.1, 5.9}, {-1.2, 4.4}}, 0.9, 31},
        {"U at 1000, whose sweeps leave two places open",
         {{-88.5, 0}, {911.5, 0}, {911.5, 1000}, {576.3, 1000}, {576.3, 588.7}, {246.75, 588.7}, {246.75, 1000}, {-88.5, 1000}},
         136.2, 31},
        // Sharp corners, whose two sides' points lie closer than half a size.
        {"wedge of 12 degrees", {{0, 0}, {20, 0}, {20 * std::cos(M_PI / 15), 20 * std::sin(M_PI / 15)}}, 1, 31},
        {"V notch of 20 degrees", {{0, 0}, {10, 0}, {10, 8}, {5.9, 8}, {5, 2.9}, {4.1, 8}, {0, 8}}, 0.7, 32},
        {"plate L", {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}, 5, 41},
        {"plate, size not a divisor", {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, 3, 41},
        // Sides on the lines of the index cells, and the sweeps' positions on the sides.
        {"plate off the origin, size dividing the sides", Rectangle(-37, 12, 63, 72), 5, 41},
        {"plate, size just above a divisor", Rectangle(0, 0, 100, 50), 10.00001, 41},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto plain = Mailleur(c.poly, c.taille, c.typePb, false);
        auto indexe = Mailleur(c.poly, c.taille, c.typePb, true);
        plain->doMaillage();
        // Keeps a copy, because the same recorder is emptied and used again for the indexed run.
        const auto alertesPlain = rec.Alerts();
        rec.Clear();
        indexe->doMaillage();
        EXPECT_EQ(rec.Alerts(), alertesPlain);
        // The counts must agree before the loop, which reads both tables up to the plain mesh's
        // count.
        ASSERT_EQ(indexe->Points->NbLignes, plain->Points->NbLignes);
        // Coordinates are compared without tolerance: an indexed search has to meet the same
        // candidates in the same order, or ties and rounding would come out differently. The first
        // difference ends the whole test, later cases included.
        for (int64_t i = 1; i <= plain->Points->NbLignes; ++i)
            for (int64_t k = 1; k <= 2; ++k) ASSERT_EQ(indexe->Points->Get(i, k), plain->Points->Get(i, k)) << i;
        ASSERT_EQ(indexe->Elements->NbLignes, plain->Elements->NbLignes);
        for (int64_t i = 1; i <= plain->Elements->NbLignes; ++i)
            for (int64_t k = 1; k <= plain->Elements->NbColonnes; ++k)
                ASSERT_EQ(indexe->Elements->Get(i, k), plain->Elements->Get(i, k)) << i;
        // The quality threshold left at the end must agree too, not only the tables.
        EXPECT_EQ(indexe->RatioMax, plain->RatioMax);
        // Two empty meshes would also be equal, so a minimum is asked for. A case added above
        // needs at least 11 elements.
        EXPECT_GT(plain->Elements->NbLignes, 10);
    }
}

} // namespace
