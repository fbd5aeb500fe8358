// The guards of a new triangle, beyond the tests on the five nearest points that choose it: no
// node inside it or on its sides, no side of the perimeter crossed. A triangle that
// fails them cannot belong to a sound mesh, so they never change a mesh that is.
// Points made free (by the hole filling, which takes them in afterwards) do not count.
#include "mesh/maillage.h"

#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>

// Accepts a candidate triangle a, b, c only when neither guard finds anything; the crossing guard
// runs only if the node guard has let it through. Each guard applies one test along two routes:
// over the entries that a grid of idx_ returns near the triangle, or over the whole table when
// that grid does not exist. The grid of perimeter sides is filled by IndexeCotesPerimetre and
// holds row numbers of PointsPerimetre, whose points are read again at each test.
bool maillage::TriangleAdmis(int64_t a, int64_t b, int64_t c, const std::vector<char>* libres)
{
    return !NoeudSurTriangle(a, b, c, libres) && !CoupePerimetre(a, b, c);
}

// The three products are all >= 0 for a position to the left of or on each side, so a, b, c must
// turn counter-clockwise. The corners are skipped by number, not by position.
bool maillage::NoeudSurTriangle(int64_t a, int64_t b, int64_t c, const std::vector<char>* libres)
{
    const double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    auto tient = [&](int64_t i, double x, double y) {
        if (i == a || i == b || i == c) return false;
        if (libres && size_t(i) < libres->size() && (*libres)[size_t(i)]) return false;
        return VectorielArrondi(x, y, xa, ya, xb, yb) >= 0 && VectorielArrondi(x, y, xb, yb, xc, yc) >= 0 &&
               VectorielArrondi(x, y, xc, yc, xa, ya) >= 0;
    };
    if (idx_ && idx_->points) {
        // The box is widened so that a node on a side is not lost to rounding: with TailleMaille 2
        // and coordinates up to 99, m is 2e-6 + 1e-7.
        const double m = 1e-6 * TailleMaille + 1e-9 * (1 + MaxAbs(xa, xb, xc, ya, yb, yc));
        const double x0 = std::min({xa, xb, xc}) - m, x1 = std::max({xa, xb, xc}) + m;
        const double y0 = std::min({ya, yb, yc}) - m, y1 = std::max({ya, yb, yc}) + m;
        bool trouve = false;
        idx_->points->Parcourt((x0 + x1) / 2, (y0 + y1) / 2, std::max(x1 - x0, y1 - y0) / 2,
                               [&](const GrillePoints::Entree& e) {
                                   // The walk is not stopped by a find, so later entries return at
                                   // once; entries outside the box are dropped before the three
                                   // products.
                                   if (trouve || e.x < x0 || e.x > x1 || e.y < y0 || e.y > y1) return;
                                   trouve = tient(e.i, e.x, e.y);
                               });
        return trouve;
    }
    for (int64_t i = 1; i <= Points->NbLignes; ++i)
        if (tient(i, X(i), Y(i))) return true;
    return false;
}

bool maillage::CoupePerimetre(int64_t a, int64_t b, int64_t c)
{
    const int64_t N = PointsPerimetre->NbLignes, nb = Points->NbLignes;
    const int64_t cotes[3][2] = {{a, b}, {b, c}, {c, a}};
    auto coupe = [&](int64_t r) {
        // Row r stands for the side from its point to that of row r + 1, so the last row starts
        // none.
        if (r < 1 || r >= N) return false;
        const int64_t u = PointDeLigne(r), v = PointDeLigne(r + 1);
        if (u == v || u < 1 || v < 1 || u > nb || v > nb) return false;
        for (const auto& s : cotes) {
            // A triangle side that shares an end with the perimeter side meets it there by
            // construction, which is no crossing.
            if (s[0] == u || s[0] == v || s[1] == u || s[1] == v) continue;
            if (CroisementFranc(X(s[0]), Y(s[0]), X(s[1]), Y(s[1]), X(u), Y(u), X(v), Y(v))) return true;
        }
        return false;
    };
    if (idx_ && idx_->cotes) {
        const double m = idx_->marge;
        const double x0 = std::min({X(a), X(b), X(c)}) - m, x1 = std::max({X(a), X(b), X(c)}) + m;
        const double y0 = std::min({Y(a), Y(b), Y(c)}) - m, y1 = std::max({Y(a), Y(b), Y(c)}) + m;
        bool trouve = false;
        idx_->cotes->Parcourt(x0, y0, x1, y1, [&](int64_t r) { trouve = trouve || coupe(r); });
        return trouve;
    }
    for (int64_t r = 1; r < N; ++r)
        if (coupe(r)) return true;
    return false;
}

void maillage::IndexeCotesPerimetre()
{
    // Without this grid CoupePerimetre walks all the rows, with the same test.
    if (!Indexe) return;
    if (!idx_) idx_ = std::make_unique<IndexMaillage>();
    IndexMaillage& ix = *idx_;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int64_t i = 1; i <= Perimetre->NbLignes; ++i) {
        const double x = Perimetre->Get(i, 1), y = Perimetre->Get(i, 2);
        if (i == 1 || x < x0) x0 = x;
        if (i == 1 || x > x1) x1 = x;
        if (i == 1 || y < y0) y0 = y;
        if (i == 1 || y > y1) y1 = y;
    }
    ix.cotes = std::make_unique<GrilleElements>(x0, y0, x1, y1, TailleMaille);
    const int64_t N = PointsPerimetre->NbLignes, nb = Points->NbLignes;
    // IndexeTriangles computes this margin; the boxes filed here keep the value it has at this
    // call.
    const double m = ix.marge;
    for (int64_t r = 1; r < N; ++r) {
        const int64_t u = PointDeLigne(r), v = PointDeLigne(r + 1);
        if (u < 1 || v < 1 || u > nb || v > nb) continue;
        ix.cotes->Ajoute(r, std::min(X(u), X(v)) - m, std::min(Y(u), Y(v)) - m, std::max(X(u), X(v)) + m,
                         std::max(Y(u), Y(v)) + m);
    }
}
