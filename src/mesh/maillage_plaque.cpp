// Plate rectangle mesh: sweeps of ever finer scan grids, each free position inside the
// perimeter getting the rectangle of its four nearest nodes when they form one.
#include "mesh/maillage.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The corners of a true rectangle reach their order in five exchanges at most; some
// sheared quadruples would exchange for ever.
constexpr int MaxEchanges = 24;

} // namespace

// Relies on the corner order set by Cherche4ptsProches: corner 1 has the smallest x and y, corner
// 4 the largest, so these two bound the rectangle. With cotesCompris the sides count as inside,
// otherwise they do not.
bool maillage::DansUnRectangle(double x, double y, bool cotesCompris)
{
    auto contient = [&](int64_t r) {
        const int64_t a = Coin(r, 1), b = Coin(r, 4);
        if (cotesCompris) return x >= X(a) && x <= X(b) && y >= Y(a) && y <= Y(b);
        return x > X(a) && x < X(b) && y > Y(a) && y < Y(b);
    };
    // A rectangle is filed in every cell its open inside meets: a position strictly
    // inside is in one of them, one on a side in that of a position next to it.
    if (idx_ && idx_->elements) {
        if (!cotesCompris) {
            for (int64_t r : idx_->elements->Case(x, y))
                if (contient(r)) return true;
            return false;
        }
        bool dedans = false;
        // The box reaches one representable number to each side of the position, so that a
        // position on the border between cells also finds the rectangles filed in the neighbouring
        // ones.
        idx_->elements->Parcourt(std::nextafter(x, -INFINITY), std::nextafter(y, -INFINITY),
                                 std::nextafter(x, INFINITY), std::nextafter(y, INFINITY),
                                 [&](int64_t r) { dedans = dedans || contient(r); });
        return dedans;
    }
    for (int64_t r = 1; r <= Elements->NbLignes; ++r)
        if (contient(r)) return true;
    return false;
}

int64_t maillage::ExterieurElementsFlexPlaque(double x, double y) { return DansUnRectangle(x, y, false) ? -1 : 1; }

// Gives the row that already has these four corners, or 0. Both sides are sorted before comparing,
// so the order of the corners does not matter.
int64_t maillage::ElementCite2fois(int64_t a, int64_t b, int64_t c, int64_t d)
{
    std::array<int64_t, 4> k = {a, b, c, d};
    std::sort(k.begin(), k.end());
    if (idx_ && idx_->elements) {
        auto it = idx_->coins.find(k);
        return it == idx_->coins.end() ? 0 : it->second;
    }
    for (int64_t i = 1; i <= Elements->NbLignes; ++i) {
        std::array<int64_t, 4> r;
        for (int col = 0; col < 4; ++col) r[size_t(col)] = Coin(i, col + 1);
        std::sort(r.begin(), r.end());
        if (r == k) return i;
    }
    return 0;
}

void maillage::AjoutElement(int64_t c1, int64_t c2, int64_t c3, int64_t c4)
{
    // The corners may be aligned only approximately; c1 stays and the others are squared on it.
    // From c1 (0, 0), c2 (0.001, 1), c3 (1, 0.002) and c4 (1.001, 1.001), the four moves give c2
    // (0, 1), c3 (1, 0) and c4 (1, 1). The y of c4 comes from c2, its x from c3.
    DeplacePoint(c2, X(c1), Y(c2));
    DeplacePoint(c4, X(c3), Y(c4));
    DeplacePoint(c3, X(c3), Y(c1));
    DeplacePoint(c4, X(c4), Y(c2));
    Elements->AddLigne(Elements->NbLignes + 1);
    const int64_t r = Elements->NbLignes;
    Elements->Put(r, 1, double(c1));
    Elements->Put(r, 2, double(c2));
    Elements->Put(r, 3, double(c3));
    Elements->Put(r, 4, double(c4));
    if (idx_ && idx_->elements) {
        // Filed after the moves, with the final coordinates, so that the next positions of the
        // sweep see this rectangle.
        idx_->ClasseRectangle(r, X(c1), Y(c1), X(c4), Y(c4), true);
        for (int64_t c : {c1, c2, c3, c4}) {
            auto& v = idx_->rectanglesDuPoint[c];
            if (v.empty() || v.back() != r) v.push_back(r);
        }
        std::array<int64_t, 4> k = {c1, c2, c3, c4};
        std::sort(k.begin(), k.end());
        idx_->coins.emplace(k, r);
    }
}

int64_t maillage::Cherche4ptsProches(double x, double y, int64_t& c1, int64_t& c2, int64_t& c3, int64_t& c4)
{
    c1 = c2 = c3 = c4 = 0;
    const double rayon = 10 * TailleMaille;
    int64_t num[4] = {0, 0, 0, 0};
    double dist[4] = {rayon, rayon, rayon, rayon};
    // Keeps the four nearest in ascending distance: 2.5 put into {1, 2, 3, 30} gives {1, 2, 2.5,
    // 3}. The test is strict, so at equal distance the point met first stays ahead, and one at the
    // full radius is never taken.
    auto insere = [&](int64_t i, double d) {
        for (int s = 0; s < 4; ++s)
            if (dist[s] > d) {
                for (int k = 3; k > s; --k) {
                    num[k] = num[k - 1];
                    dist[k] = dist[k - 1];
                }
                num[s] = i;
                dist[s] = d;
                return;
            }
    };
    if (idx_ && idx_->points) {
        const std::vector<IndexMaillage::Trouve>& vus = idx_->vus;
        const size_t m = idx_->PlusProches(x, y, rayon, 4);
        for (size_t k = 0; k < m; ++k) {
            num[k] = vus[k].i;
            dist[k] = vus[k].d;
        }
    } else {
        for (int64_t i = 1; i <= Points->NbLignes; ++i) insere(i, DistancePoints(X(i), Y(i), x, y));
    }
    for (int64_t n : num)
        if (n == 0) return 0;

    using Module1::EgalApprox;
    // Puts the corners in the order lower left, upper left, lower right, upper right, one exchange
    // per turn. A rectangle passes the length test in any order, as its opposite sides are equal
    // and so are its diagonals. From (1,1), (0,0), (0,1), (1,0), exchanging 1 and 3, then 1 and 2,
    // then 3 and 4 gives (0,0), (0,1), (1,0), (1,1).
    for (int echanges = 0;; ++echanges) {
        const double x1 = X(num[0]), y1 = Y(num[0]), x2 = X(num[1]), y2 = Y(num[1]);
        const double x3 = X(num[2]), y3 = Y(num[2]), x4 = X(num[3]), y4 = Y(num[3]);
        const double d12 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
        const double d34 = (x4 - x3) * (x4 - x3) + (y4 - y3) * (y4 - y3);
        if (!EgalApprox(d12, d34)) return 0;
        if (EgalApprox(x3, x1)) std::swap(num[1], num[2]);
        else if (!(x3 > x1)) std::swap(num[0], num[2]);
        else if (!(x4 > x2)) std::swap(num[1], num[3]);
        else if (EgalApprox(y1, y2)) std::swap(num[1], num[2]);
        else if (!(y2 > y1)) std::swap(num[0], num[1]);
        else if (!(y4 > y3)) std::swap(num[2], num[3]);
        else break;
        // Exchanging without end: no rectangle here.
        if (echanges + 1 >= MaxEchanges) return 0;
    }
    // A quadruple already in Elements leaves c1 to c4 at 0, and the answer is then 0.
    if (ElementCite2fois(num[0], num[1], num[2], num[3]) == 0) {
        c1 = num[0];
        c2 = num[1];
        c3 = num[2];
        c4 = num[3];
    }
    return (c1 != 0 && c2 != 0 && c3 != 0 && c4 != 0) ? 1 : 0;
}

// Sweeps with steps of T/5, T/6 and so on, T being the mesh size, down to T/14 at the tenth.
// Returns 0 when an earlier sweep leaves nothing to do, and 1 when the tenth is reached or the
// step becomes too small.
int64_t maillage::AjoutElementsFlexPlaque()
{
    LibereIndex();
    IndexePoints();
    IndexePerimetre();
    IndexeRectangles();
    int64_t diviseur = 5, k = 0, resultat = 0;
    for (;;) {
        ++k;
        bool trouve = false;
        const double s = TailleMaille / double(diviseur);
        // A step lost in the rounding of a bound would leave x or y unchanged and the loops below
        // would not end.
        if (!(s > 0) || xmin + s == xmin || ymin + s == ymin || xmax + s == xmax || ymax + s == ymax) {
            resultat = 1;
            break;
        }
        for (double x = xmin; x <= xmax; x += s) {
            for (double y = ymin; y <= ymax; y += s) {
                if (PointTresProche(x, y) != 0 || InterieurPerimetre(x, y) != 1 ||
                    ExterieurElementsFlexPlaque(x, y) != 1)
                    continue;
                int64_t c1, c2, c3, c4;
                if (Cherche4ptsProches(x, y, c1, c2, c3, c4) == 1) {
                    trouve = true;
                    AjoutElement(c1, c2, c3, c4);
                    Evenements();
                } else if (!DansUnRectangle(x, y, true)) {
                    // A position on a side of a rectangle counts as covered: where
                    // the mesh size divides the sides, every sweep's sums land on
                    // sides, and counting them ran finer sweeps over a finished mesh.
                    trouve = true;
                }
            }
        }
        ++diviseur;
        if (!trouve || k == 10) {
            resultat = k == 10 ? 1 : 0;
            break;
        }
    }
    LibereIndex();
    return resultat;
}
