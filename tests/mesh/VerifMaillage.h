/*
 * Copies the perimeter, nodes and elements into plain vectors, then runs its checks in sequence,
 * appending each fault as text to one result, so a single call reports more than the first
 * failure. Elements naming a node out of range drop out before later steps index the node list.
 * Rectangles are cut into two triangles for the pair tests, while area, usage and side checks take
 * them whole. A grid of cells limits the hanging-node and overlap tests to triangles sharing a
 * cell.
 */
#pragma once
// An independent judge of a mesh: counter-clockwise elements of positive area, no two
// overlapping, areas summing to the polygon's, every node used, no duplicate node,
// every perimeter vertex a node, no node outside, no hanging node, every inner side
// shared by exactly two elements and every other side on the perimeter. Triangles
// (3 corners) or plate rectangles (4 corners: lower-left, upper-left, lower-right,
// upper-right, axis-parallel).
#include "core/cArray.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace verif {

struct P {
    double x, y;
};

// Twice the signed area of the triangle o, a, b, positive when they turn counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
inline double Cross(P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Distance from p to the segment ab.
inline double DistSeg(P p, P a, P b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, L2 = dx * dx + dy * dy;
    // A segment of no length would divide by zero; t = 0 then measures the distance to a.
    double t = L2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / L2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

struct Resultat {
    std::vector<std::string> fautes;
    bool Valide() const { return fautes.empty(); }
    std::string Texte() const
    {
        std::string s;
        // Ten faults at most are printed, as one bad node can raise many; fautes keeps the full
        // list.
        for (size_t i = 0; i < fautes.size() && i < 10; ++i) s += fautes[i] + "\n";
        return s;
    }
};

inline Resultat VerifieMaillage(const cArray& perimetre, const cArray& points, const cArray& elements, int coins)
{
    Resultat res;
    auto faute = [&](const std::string& s) { res.fautes.push_back(s); };
    std::vector<P> poly;
    // The last row repeats the first point, so it is left out; loops over poly close it with the
    // modulo instead.
    for (int64_t i = 1; i < perimetre.NbLignes; ++i) poly.push_back({perimetre.Get(i, 1), perimetre.Get(i, 2)});
    std::vector<P> pts;
    for (int64_t i = 1; i <= points.NbLignes; ++i) pts.push_back({points.Get(i, 1), points.Get(i, 2)});
    double aireP = 0, bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P a = poly[i], b = poly[(i + 1) % poly.size()];
        // Shoelace sum, positive for a counter-clockwise perimeter; a clockwise one gives a
        // negative area that the elements' sum cannot match.
        aireP += (a.x * b.y - b.x * a.y) / 2;
        bx0 = std::min(bx0, a.x), bx1 = std::max(bx1, a.x), by0 = std::min(by0, a.y), by1 = std::max(by1, a.y);
    }
    const double taille = std::max(bx1 - bx0, by1 - by0);
    // Relative to the perimeter's larger extent, so a shape 1000 wide tolerates 1e-6 and the
    // verdict does not depend on the units.
    const double tol = 1e-9 * taille;
    if (elements.NbLignes == 0) faute("no element");

    // Elements as triangles (a rectangle: two), with their checks.
    std::vector<std::array<int64_t, 3>> tri;
    std::vector<std::array<int64_t, 4>> elts;
    double aire = 0;
    for (int64_t e = 1; e <= elements.NbLignes; ++e) {
        // Zero-filled, so the fourth entry stays 0 for a triangle and must not be used as a node.
        std::array<int64_t, 4> n{};
        bool ok = true;
        for (int c = 0; c < coins; ++c) {
            n[size_t(c)] = int64_t(elements.Get(e, c + 1));
            if (n[size_t(c)] < 1 || n[size_t(c)] > int64_t(pts.size())) ok = false;
        }
        if (!ok) {
            faute("element " + std::to_string(e) + " names no node");
            continue;
        }
        elts.push_back(n);
        auto p = [&](int c) { return pts[size_t(n[size_t(c)] - 1)]; };
        if (coins == 3) {
            const double a = Cross(p(0), p(1), p(2)) / 2;
            // Written as a negation so that a NaN area is a fault too.
            if (!(a > 0)) faute("element " + std::to_string(e) + " not counter-clockwise with positive area");
            aire += a;
            tri.push_back({n[0], n[1], n[2]});
        } else {
            const P ll = p(0), ul = p(1), lr = p(2), ur = p(3);
            // Corners are compared exactly, without tolerance: the two nodes of an upright side
            // must hold the same x to the last bit.
            if (ll.x != ul.x || lr.x != ur.x || ll.y != lr.y || ul.y != ur.y || !(ll.x < lr.x) || !(ll.y < ul.y))
                faute("rectangle " + std::to_string(e) + " not axis-parallel in corner order");
            aire += (lr.x - ll.x) * (ul.y - ll.y);
            // Cut along the diagonal from lower-left to upper-right, both halves
            // counter-clockwise. They are pushed together, so a rectangle's halves sit at indices
            // 2k and 2k + 1, which the overlap test relies on.
            tri.push_back({n[0], n[2], n[3]});
            tri.push_back({n[0], n[3], n[1]});
        }
    }
    if (std::fabs(aire - aireP) > 1e-9 * std::fabs(aireP))
        faute("areas sum to " + std::to_string(aire) + ", polygon " + std::to_string(aireP));

    // Every node used, no duplicates, perimeter vertices are nodes, no node outside.
    std::vector<int> usage(pts.size(), 0);
    // Counts kept elements only, so a node named just by a rejected element is also reported
    // unused.
    for (const auto& n : elts)
        for (int c = 0; c < coins; ++c) ++usage[size_t(n[size_t(c)] - 1)];
    for (size_t i = 0; i < pts.size(); ++i)
        if (usage[i] == 0) faute("node " + std::to_string(i + 1) + " unused");
    {
        std::vector<std::pair<std::pair<double, double>, size_t>> tri_pts;
        for (size_t i = 0; i < pts.size(); ++i) tri_pts.push_back({{pts[i].x, pts[i].y}, i});
        std::sort(tri_pts.begin(), tri_pts.end());
        for (size_t i = 1; i < tri_pts.size(); ++i)
            if (std::hypot(tri_pts[i].first.first - tri_pts[i - 1].first.first,
                           tri_pts[i].first.second - tri_pts[i - 1].first.second) <= tol)
                faute("duplicate nodes " + std::to_string(tri_pts[i - 1].second + 1) + " and " +
                      std::to_string(tri_pts[i].second + 1));
    }
    for (size_t v = 0; v < poly.size(); ++v) {
        bool trouve = false;
        for (const P& q : pts)
            if (std::hypot(q.x - poly[v].x, q.y - poly[v].y) <= tol) trouve = true;
        if (!trouve) faute("perimeter vertex " + std::to_string(v + 1) + " is no node");
    }
    auto surPerimetre = [&](P q) {
        for (size_t i = 0; i < poly.size(); ++i)
            if (DistSeg(q, poly[i], poly[(i + 1) % poly.size()]) <= tol) return true;
        return false;
    };
    for (size_t i = 0; i < pts.size(); ++i) {
        const P q = pts[i];
        // Points on the boundary are accepted first, because the crossing count below can go
        // either way there.
        if (surPerimetre(q)) continue;
        bool dedans = false;
        // Even-odd rule: each side crossed to the right of q flips the state. The strict
        // comparison on both ends counts a vertex at q's height once, skips horizontal sides and
        // so keeps the divisor from being zero.
        for (size_t k = 0, j = poly.size() - 1; k < poly.size(); j = k++)
            if ((poly[k].y > q.y) != (poly[j].y > q.y) &&
                q.x < (poly[j].x - poly[k].x) * (q.y - poly[k].y) / (poly[j].y - poly[k].y) + poly[k].x)
                dedans = !dedans;
        if (!dedans) faute("node " + std::to_string(i + 1) + " outside the polygon");
    }

    // Sides: inner ones shared by two elements in opposite directions, the others on
    // the perimeter; no node strictly inside a side (hanging node).
    std::map<std::pair<int64_t, int64_t>, int> cotes;
    for (const auto& n : elts) {
        std::vector<std::pair<int64_t, int64_t>> s;
        // Sides are listed in counter-clockwise travel, so two neighbours run their common side in
        // opposite directions: one stores (a, b), the other (b, a).
        if (coins == 3) s = {{n[0], n[1]}, {n[1], n[2]}, {n[2], n[0]}};
        else s = {{n[0], n[2]}, {n[2], n[3]}, {n[3], n[1]}, {n[1], n[0]}};
        for (auto c : s) ++cotes[c];
    }
    for (const auto& kv : cotes) {
        const auto [a, b] = kv.first;
        // The same direction twice means two elements lie on the same side of that edge.
        if (kv.second > 1) faute("side " + std::to_string(a) + "-" + std::to_string(b) + " used twice one way");
        const bool inverse = cotes.count({b, a}) > 0;
        if (!inverse) {
            const P pa = pts[size_t(a - 1)], pb = pts[size_t(b - 1)];
            // The ends alone prove nothing: a side closing the mouth of a notch has both ends on
            // the perimeter but its middle off it.
            const P m = {(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
            if (!surPerimetre(m) || !surPerimetre(pa) || !surPerimetre(pb))
                faute("side " + std::to_string(a) + "-" + std::to_string(b) + " has one element, off the perimeter");
        }
    }
    // Grid of triangles for the pair tests.
    const double cell = std::max(taille / std::max(1.0, std::sqrt(double(tri.size()))), 1e-12);
    // Cell indices to the triangles whose bounding box touches that cell. With 100 triangles on a
    // shape of size 1 the cells are 0.1 wide, about one per triangle.
    std::map<std::pair<int64_t, int64_t>, std::vector<size_t>> grille;
    auto cle = [&](double x, double y) {
        // Floor, not a plain cast, keeps cells left of or below the origin distinct: -0.5 goes to
        // -1, where a cast would merge it with 0.
        return std::make_pair(int64_t(std::floor((x - bx0) / cell)), int64_t(std::floor((y - by0) / cell)));
    };
    for (size_t t = 0; t < tri.size(); ++t) {
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        for (int64_t n : tri[t]) {
            const P q = pts[size_t(n - 1)];
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        // Covering the whole bounding box guarantees that two triangles with a common point share
        // at least one cell.
        const auto c0 = cle(x0, y0), c1 = cle(x1, y1);
        for (int64_t i = c0.first; i <= c1.first; ++i)
            for (int64_t j = c0.second; j <= c1.second; ++j) grille[{i, j}].push_back(t);
    }
    // Hanging nodes: a node on a side's line strictly between its ends.
    for (size_t i = 0; i < pts.size(); ++i) {
        auto it = grille.find(cle(pts[i].x, pts[i].y));
        if (it == grille.end()) continue;
        for (size_t t : it->second)
            for (int s = 0; s < 3; ++s) {
                // For rectangles the cutting diagonal is tested like a side. A node on a side
                // common to two triangles can be reported once for each.
                const int64_t a = tri[t][size_t(s)], b = tri[t][size_t((s + 1) % 3)];
                if (a == int64_t(i + 1) || b == int64_t(i + 1)) continue;
                const P pa = pts[size_t(a - 1)], pb = pts[size_t(b - 1)];
                if (DistSeg(pts[i], pa, pb) <= tol && std::hypot(pts[i].x - pa.x, pts[i].y - pa.y) > tol &&
                    std::hypot(pts[i].x - pb.x, pts[i].y - pb.y) > tol)
                    faute("node " + std::to_string(i + 1) + " hangs on a side of " + std::to_string(a) + "-" +
                          std::to_string(b));
            }
    }
    // Overlaps: two triangles whose interiors meet (a vertex strictly inside the other,
    // or two sides crossing properly).
    auto strictDedans = [&](P q, const std::array<int64_t, 3>& t) {
        const P a = pts[size_t(t[0] - 1)], b = pts[size_t(t[1] - 1)], c = pts[size_t(t[2] - 1)];
        // Cross yields an area, so the length tolerance is multiplied by the size to compare like
        // with like.
        const double e = tol * taille;
        return Cross(a, b, q) > e && Cross(b, c, q) > e && Cross(c, a, q) > e;
    };
    auto croise = [&](P a, P b, P c, P d) {
        const double e = tol * taille;
        // Each segment must have the other's ends strictly on opposite sides; segments sharing an
        // end give a zero and do not count, so neighbours pass.
        const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
        return ((d1 > e && d2 < -e) || (d1 < -e && d2 > e)) && ((d3 > e && d4 < -e) || (d3 < -e && d4 > e));
    };
    // A pair can meet in several cells; keyed by smaller then larger index, it is tested and
    // reported once.
    std::map<std::pair<size_t, size_t>, bool> vus;
    for (const auto& kv : grille) {
        const auto& v = kv.second;
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j) {
                const size_t s = std::min(v[i], v[j]), t = std::max(v[i], v[j]);
                if (coins == 4 && t == s + 1 && s % 2 == 0) continue;  // the two halves of one rectangle
                if (!vus.emplace(std::make_pair(s, t), true).second) continue;
                bool chevauche = false;
                auto A = tri[s], B = tri[t];
                // Sorted copies catch two triangles on the same three nodes, which the strict
                // tests miss since everything merely touches. A and B keep their order, which
                // strictDedans needs counter-clockwise.
                std::array<int64_t, 3> sa = A, sb = B;
                std::sort(sa.begin(), sa.end());
                std::sort(sb.begin(), sb.end());
                if (sa == sb) chevauche = true;
                for (int k = 0; k < 3 && !chevauche; ++k) {
                    // Finds a triangle lying within another, where no sides cross; the crossing
                    // test finds star-like overlaps, where no corner is inside.
                    if (strictDedans(pts[size_t(A[size_t(k)] - 1)], B) || strictDedans(pts[size_t(B[size_t(k)] - 1)], A))
                        chevauche = true;
                    for (int l = 0; l < 3 && !chevauche; ++l)
                        if (croise(pts[size_t(A[size_t(k)] - 1)], pts[size_t(A[size_t((k + 1) % 3)] - 1)],
                                   pts[size_t(B[size_t(l)] - 1)], pts[size_t(B[size_t((l + 1) % 3)] - 1)]))
                            chevauche = true;
                }
                if (chevauche) {
                    std::ostringstream o;
                    // These are positions in the triangle list, from 1, not element numbers:
                    // triangles 3 and 4 are the second kept rectangle.
                    o << "elements overlap (triangles " << s + 1 << ", " << t + 1 << ")";
                    faute(o.str());
                }
            }
    }
    return res;
}

} // namespace verif
