// The indexes that the stages of the mesher build over its tables.
#include "mesh/maillage.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>

namespace {

// The box of the typed perimeter, every mesh point lying in it or near it.
void BoiteDe(const cArray& p, double& x0, double& y0, double& x1, double& y1)
{
    // An empty table leaves a null box at the origin. Otherwise the first line replaces these
    // zeros, so a perimeter far from the origin does not stretch its box to it.
    x0 = y0 = x1 = y1 = 0;
    for (int64_t i = 1; i <= p.NbLignes; ++i) {
        const double x = p.Get(i, 1), y = p.Get(i, 2);
        if (i == 1 || x < x0) x0 = x;
        if (i == 1 || x > x1) x1 = x;
        if (i == 1 || y < y0) y0 = y;
        if (i == 1 || y > y1) y1 = y;
    }
}

} // namespace

// Leaves the nearest points at the head of vus, in order, and returns how many there are, at most
// n. The radius doubles up to rayon: with a step of 2 and a rayon of 10 it is 3, 6, then 10.
size_t IndexMaillage::PlusProches(double x, double y, double rayon, size_t n)
{
    double r = points->Pas() * 1.5;
    for (;;) {
        if (r > rayon) r = rayon;
        vus.clear();
        points->Parcourt(x, y, r, [&](const GrillePoints::Entree& e) {
            const double d = DistancePoints(e.x, e.y, x, y);
            // Points beyond r are refused even if the grid hands them over: counting them could
            // end the search while a nearer point is still unseen. The outer limit rayon is itself
            // excluded.
            if (d <= r && d < rayon) vus.push_back({d, e.i, e.x, e.y});
        });
        if (vus.size() >= n || r >= rayon) break;
        r *= 2;
    }
    const size_t m = std::min(n, vus.size());
    // Equal distances are settled by point number, so the result does not depend on the order of
    // the grid's cells.
    std::partial_sort(vus.begin(), vus.begin() + std::ptrdiff_t(m), vus.end(),
                      [](const Trouve& u, const Trouve& v) { return u.d < v.d || (u.d == v.d && u.i < v.i); });
    return m;
}

void IndexMaillage::ClasseRectangle(int64_t r, double xa, double ya, double xb, double yb, bool ajoute)
{
    // A rectangle without an inside, or with a NaN, is not filed, and for the same corners its
    // removal is skipped too, so both stay matched.
    if (!(xa < xb && ya < yb)) return;
    // The extreme positions of the inside: the cells meeting it lie between theirs, and a
    // position on a side is in a cell of the next position inward. Sides one step apart
    // have no inside position: the closed box then.
    double x0 = std::nextafter(xa, INFINITY), y0 = std::nextafter(ya, INFINITY);
    double x1 = std::nextafter(xb, -INFINITY), y1 = std::nextafter(yb, -INFINITY);
    if (x0 > x1) x0 = xa, x1 = xb;
    if (y0 > y1) y0 = ya, y1 = yb;
    if (ajoute) elements->Ajoute(r, x0, y0, x1, y1);
    else elements->Retire(r, x0, y0, x1, y1);
}

// Drops all the grids and kept answers at once; the tests then walk the tables until an index is
// built again.
void maillage::LibereIndex() { idx_.reset(); }

void maillage::IndexePoints()
{
    if (!Indexe) return;
    if (!idx_) idx_ = std::make_unique<IndexMaillage>();
    double x0, y0, x1, y1;
    BoiteDe(*Perimetre, x0, y0, x1, y1);
    idx_->points = std::make_unique<GrillePoints>(x0, y0, x1, y1, TailleMaille);
    for (int64_t i = 1; i <= Points->NbLignes; ++i) idx_->points->Ajoute(i, X(i), Y(i));
}

void maillage::IndexePerimetre()
{
    if (!Indexe) return;
    if (!idx_) idx_ = std::make_unique<IndexMaillage>();
    IndexMaillage& ix = *idx_;
    // Dropped first, so that each early return below leaves no tree and the callers fall back on
    // the plain walks.
    ix.perimetre.reset();
    ix.perimetreSale = false;
    const cArray& pp = *PointsPerimetre;
    const int64_t N = pp.NbLignes, nb = Points->NbLignes;
    if (pp.NbColonnes < 2) return;
    ix.premiere.assign(size_t(nb) + 1, 0);
    ix.seconde.assign(size_t(nb) + 1, 0);
    std::vector<int64_t> cle(size_t(nb) + 1, 0);
    ix.dernierPointPerimetre = 0;
    for (int64_t r = 1; r <= N; ++r) {
        const int64_t p = PointDeLigne(r);
        // A row naming no point: the plain walks read outside the tables.
        if (p < 1 || p > nb || pp.Val(r, 1) != double(p)) return;
        ix.dernierPointPerimetre = std::max(ix.dernierPointPerimetre, p);
        // Row N only repeats the first point and must not count as a second visit. A third visit
        // is not kept.
        if (r <= N - 1) {
            if (ix.premiere[size_t(p)] == 0) ix.premiere[size_t(p)] = r;
            else if (ix.seconde[size_t(p)] == 0) ix.seconde[size_t(p)] = r;
        }
        // The first unmarked row of each point is its key in the tree; a point whose rows are all
        // marked keeps 0 and stays out of it.
        if (pp.Val(r, 2) == 0 && cle[size_t(p)] == 0) cle[size_t(p)] = r;
    }
    std::vector<ArbrePerimetre::Point> pts;
    for (int64_t p = 1; p <= nb; ++p)
        if (cle[size_t(p)] != 0) pts.push_back({X(p), Y(p), cle[size_t(p)]});
    ix.perimetre = std::make_unique<ArbrePerimetre>(std::move(pts), TailleMaille / 2);
    // Corners and verdicts depend on the positions of the points, so they restart empty with each
    // new tree and are filled on demand.
    ix.coinsPerimetre.assign(size_t(N) + 1, IndexMaillage::Coin{0, 0, 0, 0, 0, 0, -1, false});
    ix.verdicts.assign(ix.perimetre->NbCellules(), 0);
}

// Moves only raise perimetreSale, so a series of them costs a single rebuild, here, at the next
// question.
bool maillage::PerimetreIndexe()
{
    if (!idx_ || !idx_->perimetre) return false;
    if (idx_->perimetreSale) IndexePerimetre();
    // Tested again because the rebuild may have given up without a tree.
    return idx_ && idx_->perimetre;
}

void maillage::IndexeTriangles()
{
    if (!Indexe) return;
    if (!idx_) idx_ = std::make_unique<IndexMaillage>();
    IndexMaillage& ix = *idx_;
    const double T = TailleMaille;
    double x0, y0, x1, y1;
    BoiteDe(*Perimetre, x0, y0, x1, y1);
    ix.elements = std::make_unique<GrilleElements>(x0, y0, x1, y1, T);
    // Wider than any rounding of the in-triangle test: a position that the test counts
    // as in a triangle always lies in one of the cells of its box.
    const double echelle = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1), 1.0});
    // With T = 2 and coordinates up to 100 this is 2e-6 + 1e-7 + 5e-12; the last term is left out
    // when T is not positive, to avoid the division.
    ix.marge = 1e-6 * T + 1e-9 * echelle + (T > 0 ? 1e-11 / T : 0.0);
    ix.coins.clear();
    ix.boites.assign(size_t(Elements->NbLignes) + 1, {0, 0, 0, 0});
    for (int64_t r = 1; r <= Elements->NbLignes; ++r) {
        const int64_t a = Coin(r, 1), b = Coin(r, 2),
                      c = Coin(r, 3);
        const double xa = std::min({X(a), X(b), X(c)}), xb = std::max({X(a), X(b), X(c)});
        const double ya = std::min({Y(a), Y(b), Y(c)}), yb = std::max({Y(a), Y(b), Y(c)});
        ix.boites[size_t(r)] = {xa - ix.marge, ya - ix.marge, xb + ix.marge, yb + ix.marge};
        ix.plusGrandElement = std::max({ix.plusGrandElement, xb - xa + 2 * ix.marge, yb - ya + 2 * ix.marge});
        ix.elements->Ajoute(r, xa - ix.marge, ya - ix.marge, xb + ix.marge, yb + ix.marge);
        // Sorted corners make a key that does not depend on their order in the row: 7, 3, 5 gives
        // 3, 5, 7, 0. The last place stays 0 and is kept out of the sort.
        std::array<int64_t, 4> k = {a, b, c, 0};
        std::sort(k.begin(), k.begin() + 3);
        ix.coins.emplace(k, r);
    }
}

void maillage::IndexeRectangles()
{
    if (!Indexe) return;
    if (!idx_) idx_ = std::make_unique<IndexMaillage>();
    IndexMaillage& ix = *idx_;
    double x0, y0, x1, y1;
    BoiteDe(*Perimetre, x0, y0, x1, y1);
    // IndexeTriangles fills this same grid and coins, so each of the two calls replaces what the
    // other had filed.
    ix.elements = std::make_unique<GrilleElements>(x0, y0, x1, y1, TailleMaille);
    ix.coins.clear();
    ix.rectanglesDuPoint.clear();
    for (int64_t r = 1; r <= Elements->NbLignes; ++r) {
        std::array<int64_t, 4> k;
        for (int c = 0; c < 4; ++c) k[size_t(c)] = Coin(r, c + 1);
        // Filed by the strict inside of corner 1 to corner 4, the box the test reads.
        ix.ClasseRectangle(r, X(k[0]), Y(k[0]), X(k[3]), Y(k[3]), true);
        for (int c = 0; c < 4; ++c) {
            auto& v = ix.rectanglesDuPoint[k[size_t(c)]];
            // Rows come in increasing order, so looking at the last one is enough to keep a
            // rectangle that names a point twice from being listed, then re-filed, twice.
            if (v.empty() || v.back() != r) v.push_back(r);
        }
        std::sort(k.begin(), k.end());
        ix.coins.emplace(k, r);
    }
}

void maillage::DeplacePoint(int64_t i, double x, double y)
{
    const double xa = X(i), ya = Y(i);
    if (xa == x && ya == y) return;
    if (!idx_) {
        Points->Put(i, 1, x);
        Points->Put(i, 2, y);
        return;
    }
    IndexMaillage& ix = *idx_;
    // The kept triangle holds copies of coordinates that this move may make stale.
    ix.dernierContenant = 0;
    // The rectangles of the point are re-filed by their new boxes.
    std::vector<int64_t>* rects = nullptr;
    if (ix.elements) {
        auto it = ix.rectanglesDuPoint.find(i);
        if (it != ix.rectanglesDuPoint.end()) rects = &it->second;
    }
    auto boite = [&](int64_t r, bool ajoute) {
        const int64_t a = Coin(r, 1), d = Coin(r, 4);
        ix.ClasseRectangle(r, X(a), Y(a), X(d), Y(d), ajoute);
    };
    // Removal must come before the new coordinates are written: boite reads the current positions,
    // and it needs the old ones to find the cells where the rectangle was filed.
    if (rects)
        for (int64_t r : *rects) boite(r, false);
    Points->Put(i, 1, x);
    Points->Put(i, 2, y);
    if (rects)
        for (int64_t r : *rects) boite(r, true);
    if (ix.points) ix.points->Deplace(i, xa, ya, x, y);
    // Numbers above the largest on the perimeter cannot belong to it. With 40 as the largest,
    // moving point 41 keeps the tree, while moving any point up to 40 marks it for a rebuild, even
    // one not on the perimeter.
    if (ix.perimetre && i <= ix.dernierPointPerimetre) ix.perimetreSale = true;
}
