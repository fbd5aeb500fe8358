/*
 * Checks a finished mesh against its perimeter and words the refusal. The constructor does all the
 * checking: it copies the tables into vectors, cuts rectangles into triangles, then uses bucket
 * grids to test nodes, sides and overlaps, and compares the areas last. Each check reports through
 * Faut into one list and most of them carry on after a fault. Accepte runs the whole and displays
 * the one fault that Principale picks.
 */
#include "mesh/VerifMaillage.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/GrilleElements.h"
#include "mesh/GrillePoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace {

struct P {
    double x, y;
};

// Twice the signed area of the triangle o, a, b, above 0 when it turns counterclockwise: (0,0),
// (2,0), (0,1) gives 2 * 1 - 0 * 0 = 2, for an area of 1.
double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Distance from p to the segment ab.
double DistSeg(P p, P a, P b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
    // Where p projects on the line, as a fraction of ab. A segment of no length takes 0, so the
    // distance is then the one to a.
    double t = L2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2 : 0;
    // Past an end, the distance is the one to that end: for p (3,1) and the segment (0,0)-(2,0), t
    // is 6 / 4 = 1.5, held to 1, and the result is the distance to (2,0).
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Cells of about `n` items over a box of larger side `taille`.
double PasPour(double taille, size_t n) { return std::max(taille / std::max(1.0, std::sqrt(double(n))), 1e-300); }

} // namespace

std::string VerifMaillage::Faute::Texte() const
{
    const std::string a = std::to_string(n1), b = std::to_string(n2);
    switch (genre) {
    case AucunElement: return "no element";
    case ElementInvalide: return "element " + a + " names no node, is flat, clockwise or misshapen";
    case SommetAbsent: return "perimeter vertex " + a + " is no node";
    case NoeudsConfondus: return "duplicate nodes " + a + " and " + b;
    case NoeudExterieur: return "node " + a + " outside the polygon";
    case Chevauchement: return "elements " + a + " and " + b + " overlap";
    case NoeudSurCote: return "node " + a + " hangs on a side of element " + b;
    case Trou: return "side " + a + "-" + b + " has one element, off the perimeter";
    case NoeudInutile: return "node " + a + " unused";
    case AireDifferente: return "areas do not sum to the polygon's";
    }
    return "";
}

void VerifMaillage::Faut(Faute::Genre g, int64_t n1, int64_t n2)
{
    // A few of each kind tell enough.
    size_t n = 0;
    for (const Faute& f : fautes) n += f.genre == g;
    // The eleventh fault of a kind is dropped, so the list tells which kinds occur but not how
    // often.
    if (n < 10) fautes.push_back({g, n1, n2});
}

std::string VerifMaillage::Texte() const
{
    std::string s;
    // The first ten in the order found, whatever their kinds: ten faults of an early check hide
    // those of the later ones.
    for (size_t i = 0; i < fautes.size() && i < 10; ++i) s += fautes[i].Texte() + "\n";
    return s;
}

const VerifMaillage::Faute* VerifMaillage::Principale() const
{
    // The smallest genre wins, and the first found among equals, so the order of the enumeration
    // decides which fault is told. Null when there is none.
    const Faute* p = nullptr;
    for (const Faute& f : fautes)
        if (!p || f.genre < p->genre) p = &f;
    return p;
}

// Rows are read from 1. With 3 coins the elements are triangles; otherwise they are rectangles of
// four corners, in the order lower left, upper left, lower right, upper right.
VerifMaillage::VerifMaillage(const cArray& perimetre, const cArray& points, const cArray& elements, int coins)
{
    std::vector<P> poly;
    // The last row is left out, since the modulo below closes the polygon: a table of 5 rows gives
    // 4 vertices and 4 sides.
    for (int64_t i = 1; i < perimetre.NbLignes; ++i) poly.push_back({perimetre.Get(i, 1), perimetre.Get(i, 2)});
    std::vector<P> pts;
    for (int64_t i = 1; i <= points.NbLignes; ++i) pts.push_back({points.Get(i, 1), points.Get(i, 2)});
    // The area keeps its sign, so the perimeter has to run counterclockwise: clockwise, aireP is
    // negative and cannot match the sum of well-turned elements.
    double aireP = 0, bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        // About the first vertex: far from the origin, products of absolute
        // coordinates would cancel away the area's digits.
        aireP += Cross(poly[0], a, b) / 2;
        if (i == 0 || a.x < bx0) bx0 = a.x;
        if (i == 0 || a.x > bx1) bx1 = a.x;
        if (i == 0 || a.y < by0) by0 = a.y;
        if (i == 0 || a.y > by1) by1 = a.y;
    }
    const double taille = std::max(bx1 - bx0, by1 - by0);
    // Lengths are judged relative to the size of the perimeter: a box 1000 wide gives a tolerance
    // of 1e-6.
    const double tol = 1e-9 * taille;
    if (elements.NbLignes == 0 || poly.size() < 3) {
        Faut(Faute::AucunElement);
        return;
    }
    const int64_t npts = int64_t(pts.size());

    // Elements, as triangles (a rectangle: two) with the row they come from.
    std::vector<std::array<int64_t, 3>> tri;
    // Runs parallel to tri, so faults can name the table's row. The two halves of a rectangle
    // carry the same row.
    std::vector<int64_t> ligneTri;
    std::vector<std::array<int64_t, 4>> elts;
    std::vector<int64_t> ligneElt;
    double aire = 0;
    for (int64_t e = 1; e <= elements.NbLignes; ++e) {
        std::array<int64_t, 4> n{};
        bool ok = true;
        for (int c = 0; c < coins; ++c) {
            const double v = elements.Get(e, c + 1);
            n[size_t(c)] = TronqueVersZero(v);
            // A number has to be whole and name an existing node: 2.5 differs from its whole
            // value, and 0 or npts + 1 lies outside the table.
            if (v != double(n[size_t(c)]) || n[size_t(c)] < 1 || n[size_t(c)] > npts) ok = false;
        }
        if (!ok) {
            Faut(Faute::ElementInvalide, e);
            // The row is left out of all that follows, where its numbers would index outside pts.
            continue;
        }
        elts.push_back(n);
        ligneElt.push_back(e);
        auto p = [&](int c) { return pts[size_t(n[size_t(c)] - 1)]; };
        if (coins == 3) {
            const double a = Cross(p(0), p(1), p(2)) / 2;
            // Written as a negation so that a NaN area is a fault too. The element stays in the
            // lists, and the later checks still see it.
            if (!(a > 0)) Faut(Faute::ElementInvalide, e);
            aire += a;
            tri.push_back({n[0], n[1], n[2]});
            ligneTri.push_back(e);
        } else {
            const P ll = p(0), ul = p(1), lr = p(2), ur = p(3);
            // Corners are compared exactly, without tolerance: the sides must be parallel to the
            // axes, with a width and a height above 0.
            if (ll.x != ul.x || lr.x != ur.x || ll.y != lr.y || ul.y != ur.y || !(ll.x < lr.x) || !(ll.y < ul.y))
                Faut(Faute::ElementInvalide, e);
            aire += (lr.x - ll.x) * (ul.y - ll.y);
            // Cut from the lower left to the upper right corner. Both halves turn
            // counterclockwise, as the strict inside test below needs.
            tri.push_back({n[0], n[2], n[3]});
            tri.push_back({n[0], n[3], n[1]});
            ligneTri.push_back(e);
            ligneTri.push_back(e);
        }
    }

    // The perimeter's sides by box, for "on the perimeter" and the inside test.
    GrilleElements grilleCotes(bx0, by0, bx1, by1, PasPour(taille, poly.size()));
    for (size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        // The boxes are widened here because surPerimetre looks in the cell of the bare point: a
        // side within tol of it must be filed in that cell.
        grilleCotes.Ajoute(int64_t(i), std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol, std::max(a.x, b.x) + tol,
                           std::max(a.y, b.y) + tol);
    }
    auto surCote = [&](P q, size_t i) { return DistSeg(q, poly[i], poly[(i + 1) % poly.size()]) <= tol; };
    auto surPerimetre = [&](P q) {
        bool sur = false;
        grilleCotes.Parcourt(q.x, q.y, q.x, q.y, [&](int64_t i) { sur = sur || surCote(q, size_t(i)); });
        return sur;
    };
    // Even-odd count of the sides crossed by the ray from q towards +x.
    auto dedans = [&](P q) {
        bool d = false;
        // The ray needs only the cells from q to the right edge of the box. Parcourt gives each
        // side once, without which a side filed in several cells would flip the answer several
        // times.
        grilleCotes.Parcourt(q.x, q.y, bx1, q.y, [&](int64_t i) {
            const P a = poly[size_t(i)], b = poly[(size_t(i) + 1) % poly.size()];
            // A side counts when just one end is strictly above the ray, so a vertex on the ray is
            // not counted twice: at height 1, a side from 0 to 1 does not count and the next, from
            // 1 to 2, does. Level sides are ruled out before the division.
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) d = !d;
        });
        return d;
    };

    // Points by position.
    GrillePoints grillePts(bx0, by0, bx1, by1, PasPour(taille, pts.size()));
    // Filed under their table numbers, from 1, while pts starts at 0.
    for (int64_t i = 0; i < npts; ++i) grillePts.Ajoute(i + 1, pts[size_t(i)].x, pts[size_t(i)].y);

    for (size_t v = 0; v < poly.size(); ++v) {
        bool trouve = false;
        grillePts.Parcourt(poly[v].x, poly[v].y, tol, [&](const GrillePoints::Entree& e) {
            trouve = trouve || std::hypot(e.x - poly[v].x, e.y - poly[v].y) <= tol;
        });
        if (!trouve) Faut(Faute::SommetAbsent, int64_t(v) + 1);
    }
    for (int64_t i = 1; i <= npts; ++i) {
        const P q = pts[size_t(i - 1)];
        grillePts.Parcourt(q.x, q.y, tol, [&](const GrillePoints::Entree& e) {
            // Taking only higher numbers skips the point itself and reports each pair once.
            if (e.i > i && std::hypot(e.x - q.x, e.y - q.y) <= tol) Faut(Faute::NoeudsConfondus, i, e.i);
        });
        // The perimeter is tried first, because the even-odd count can go either way for a node
        // lying on a side.
        if (!surPerimetre(q) && !dedans(q)) Faut(Faute::NoeudExterieur, i);
    }

    // Sides: inner ones shared by two elements in opposite directions, the others on
    // one side of the perimeter.
    struct Cote {
        int64_t a, b, ligne;
    };
    std::vector<Cote> cotes;
    for (size_t k = 0; k < elts.size(); ++k) {
        const auto& n = elts[k];
        const int64_t e = ligneElt[k];
        if (coins == 3) {
            cotes.push_back({n[0], n[1], e});
            cotes.push_back({n[1], n[2], e});
            cotes.push_back({n[2], n[0], e});
        } else {
            // Follows the outline lower left, lower right, upper right, upper left, so that
            // rectangles turn counterclockwise like triangles. The diagonal is not a side.
            cotes.push_back({n[0], n[2], e});
            cotes.push_back({n[2], n[3], e});
            cotes.push_back({n[3], n[1], e});
            cotes.push_back({n[1], n[0], e});
        }
    }
    auto avant = [](const Cote& u, const Cote& v) { return std::tie(u.a, u.b, u.ligne) < std::tie(v.a, v.b, v.ligne); };
    std::sort(cotes.begin(), cotes.end(), avant);
    for (size_t k = 0; k < cotes.size(); ++k) {
        const Cote& c = cotes[k];
        // Two counterclockwise elements with the same side in the same direction lie on the same
        // side of it, hence overlap. The sort puts such sides next to each other.
        if (k > 0 && cotes[k - 1].a == c.a && cotes[k - 1].b == c.b) {
            Faut(Faute::Chevauchement, cotes[k - 1].ligne, c.ligne);
            continue;
        }
        // Row 0 sorts before every real row, so the search lands on the first side from b to a, if
        // there is one: with elements (1,2,3) and (2,1,4), side 1-2 finds 2-1 and is an inner one.
        const Cote inverse = {c.b, c.a, 0};
        auto it = std::lower_bound(cotes.begin(), cotes.end(), inverse, avant);
        if (it != cotes.end() && it->a == c.b && it->b == c.a) continue;
        const P pa = pts[size_t(c.a - 1)], pb = pts[size_t(c.b - 1)];
        bool porte = false;
        // Both ends must lie on the same perimeter side: ends on two different ones would make a
        // chord across the polygon. The side may be just a part of the perimeter's.
        grilleCotes.Parcourt(std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y),
                             [&](int64_t i) { porte = porte || (surCote(pa, size_t(i)) && surCote(pb, size_t(i))); });
        if (!porte) Faut(Faute::Trou, c.a, c.b);
    }

    // Triangles by box, for the hanging nodes and the pairs.
    GrilleElements grilleTri(bx0, by0, bx1, by1, PasPour(taille, tri.size()));
    std::vector<std::array<double, 4>> boites(tri.size());
    for (size_t t = 0; t < tri.size(); ++t) {
        auto& b = boites[t];
        // Starts reversed, so that the first corner sets all four bounds.
        b = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int64_t n : tri[t]) {
            const P q = pts[size_t(n - 1)];
            b[0] = std::min(b[0], q.x), b[1] = std::min(b[1], q.y), b[2] = std::max(b[2], q.x), b[3] = std::max(b[3], q.y);
        }
        grilleTri.Ajoute(int64_t(t), b[0] - tol, b[1] - tol, b[2] + tol, b[3] + tol);
    }
    // Hanging nodes: a node on a side's line strictly between its ends.
    for (int64_t i = 1; i <= npts; ++i) {
        const P q = pts[size_t(i - 1)];
        grilleTri.Parcourt(q.x, q.y, q.x, q.y, [&](int64_t t) {
            for (int s = 0; s < 3; ++s) {
                const int64_t a = tri[size_t(t)][size_t(s)], b = tri[size_t(t)][size_t((s + 1) % 3)];
                if (a == i || b == i) continue;
                const P pa = pts[size_t(a - 1)], pb = pts[size_t(b - 1)];
                // A node within tol of an end is left out here, being already reported as a
                // duplicate of that end.
                if (DistSeg(q, pa, pb) <= tol && std::hypot(q.x - pa.x, q.y - pa.y) > tol &&
                    std::hypot(q.x - pb.x, q.y - pb.y) > tol)
                    Faut(Faute::NoeudSurCote, i, ligneTri[size_t(t)]);
            }
        });
    }
    // Overlaps: two triangles whose interiors meet (the same corners, a corner strictly
    // inside the other, or two sides crossing properly). Each pair is judged once, in
    // the cell of the lower-left corner of the meeting of their boxes.
    const double e = tol * taille;
    auto strictDedans = [&](P q, const std::array<int64_t, 3>& t) {
        const P a = pts[size_t(t[0] - 1)], b = pts[size_t(t[1] - 1)], c = pts[size_t(t[2] - 1)];
        // Holds only for a counterclockwise triangle, and a point on its outline is not inside.
        return Cross(a, b, q) > e && Cross(b, c, q) > e && Cross(c, a, q) > e;
    };
    auto croise = [&](P a, P b, P c, P d) {
        const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
        // Each segment must have its ends clearly on both sides of the other. Sides that merely
        // touch, share a corner or run along each other do not cross, so neighbours pass.
        return ((d1 > e && d2 < -e) || (d1 < -e && d2 > e)) && ((d3 > e && d4 < -e) || (d3 < -e && d4 > e));
    };
    for (size_t s = 0; s < tri.size(); ++s) {
        const auto& bs = boites[s];
        grilleTri.Parcourt(bs[0] - tol, bs[1] - tol, bs[2] + tol, bs[3] + tol, [&](int64_t ti) {
            const size_t t = size_t(ti);
            if (t <= s || ligneTri[t] == ligneTri[s]) return;  // each pair once; a rectangle's halves
            const auto& bt = boites[t];
            // Sharing a cell does not mean that the boxes meet; this spares the costlier tests
            // below.
            if (bt[0] > bs[2] + tol || bt[2] < bs[0] - tol || bt[1] > bs[3] + tol || bt[3] < bs[1] - tol) return;
            const auto& A = tri[s];
            const auto& B = tri[t];
            std::array<int64_t, 3> sa = A, sb = B;
            std::sort(sa.begin(), sa.end());
            std::sort(sb.begin(), sb.end());
            // Compared as sorted sets, so (1,2,3) equals (2,3,1). Neither test below would see
            // such a pair: no corner is strictly inside and no sides cross.
            bool chevauche = sa == sb;
            for (int k = 0; k < 3 && !chevauche; ++k) {
                if (strictDedans(pts[size_t(A[size_t(k)] - 1)], B) || strictDedans(pts[size_t(B[size_t(k)] - 1)], A))
                    chevauche = true;
                for (int l = 0; l < 3 && !chevauche; ++l)
                    if (croise(pts[size_t(A[size_t(k)] - 1)], pts[size_t(A[size_t((k + 1) % 3)] - 1)],
                               pts[size_t(B[size_t(l)] - 1)], pts[size_t(B[size_t((l + 1) % 3)] - 1)]))
                        chevauche = true;
            }
            // Judged by triangles but reported by rows, so one pair of rectangles can appear up to
            // four times.
            if (chevauche) Faut(Faute::Chevauchement, ligneTri[s], ligneTri[t]);
        });
    }

    // Every node used.
    std::vector<char> utilise(pts.size(), 0);
    for (const auto& n : elts)
        for (int c = 0; c < coins; ++c) utilise[size_t(n[size_t(c)] - 1)] = 1;
    for (size_t i = 0; i < pts.size(); ++i)
        if (!utilise[i]) Faut(Faute::NoeudInutile, int64_t(i) + 1);

    // Relative to the perimeter's area: 50 allows a gap of 5e-8. The negation makes a NaN sum a
    // fault.
    if (!(std::fabs(aire - aireP) <= 1e-9 * std::fabs(aireP))) Faut(Faute::AireDifferente);
}

std::string VerifMaillage::TexteRefus(const Faute& f)
{
    // Numbers are prepared for all kinds, but only those that the kind uses enter the message; a
    // node on a side is told without its element.
    const std::string a = Module1::TexteEntier(f.n1), b = Module1::TexteEntier(f.n2);
    std::string raison;
    switch (f.genre) {
    case Faute::AucunElement: raison = Module1::erreur52(); break;
    case Faute::ElementInvalide: raison = Module1::erreur43() + a; break;
    case Faute::SommetAbsent: raison = Module1::erreur44() + a; break;
    case Faute::NoeudsConfondus: raison = Module1::erreur45() + a + ", " + b; break;
    case Faute::NoeudExterieur: raison = Module1::erreur46() + a; break;
    case Faute::Chevauchement: raison = Module1::erreur47() + a + ", " + b; break;
    case Faute::NoeudSurCote: raison = Module1::erreur48() + a; break;
    case Faute::Trou: raison = Module1::erreur49() + a + ", " + b; break;
    case Faute::NoeudInutile: raison = Module1::erreur50() + a; break;
    case Faute::AireDifferente: raison = Module1::erreur51(); break;
    }
    return Module1::erreur42() + "\n" + raison;
}

bool VerifMaillage::Accepte(const cArray& perimetre, const cArray& points, const cArray& elements, int coins)
{
    const VerifMaillage v(perimetre, points, elements, coins);
    if (v.Valide()) return true;
    // Principale is null on an empty list, so this relies on Valide being false only when a fault
    // was recorded.
    Module1::AfficheErreur(TexteRefus(*v.Principale()));
    return false;
}
