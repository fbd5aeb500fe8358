#include "mesh/ArbrePerimetre.h"

#include "mesh/GeometrieMaillage.h"

#include <algorithm>
#include <cmath>

namespace {

// Enough cells for the finest mesh, few enough to hold them.
constexpr double MaxCellules = 1.0e6;

// A fraction of a cell that no ratio of small whole numbers comes near.
constexpr double DecalageCellules = 0.2360679774997897;

} // namespace

ArbrePerimetre::ArbrePerimetre(std::vector<Point> points, double pas) : pts_(std::move(points))
{
    boites_.resize(pts_.size());
    if (pts_.empty()) return;
    const Boite b = Construit(0, pts_.size(), 0);
    const double w = b.x1 - b.x0, h = b.y1 - b.y0;
    if (!(pas > 0) || !std::isfinite(pas) || !std::isfinite(w) || !std::isfinite(h)) return;
    while ((w / pas + 2) * (h / pas + 2) > MaxCellules) pas *= 2;
    // Cell lines off the box's by an odd fraction: where the mesh size divides the
    // sides, the perpendiculars at the points would fall on cell lines, and no cell
    // touching one gets a verdict.
    x0_ = b.x0 - DecalageCellules * pas;
    y0_ = b.y0 - DecalageCellules * pas;
    pas_ = pas;
    nc_ = int64_t(w / pas + DecalageCellules) + 2;
    nl_ = int64_t(h / pas + DecalageCellules) + 2;
    cellules_.resize(size_t(nc_ * nl_));
    pretes_.assign(size_t(nc_ * nl_), 0);
}

ArbrePerimetre::Boite ArbrePerimetre::Construit(size_t debut, size_t fin, int axe)
{
    const size_t milieu = debut + (fin - debut) / 2;
    if (fin - debut <= 1) {
        const Point& p = pts_[debut];
        return boites_[milieu] = {p.x, p.y, p.x, p.y};
    }
    std::nth_element(pts_.begin() + std::ptrdiff_t(debut), pts_.begin() + std::ptrdiff_t(milieu),
                     pts_.begin() + std::ptrdiff_t(fin), [axe](const Point& a, const Point& b) {
                         return axe == 0 ? a.x < b.x : a.y < b.y;
                     });
    const Point& p = pts_[milieu];
    Boite b = {p.x, p.y, p.x, p.y};
    for (const Boite& e : {debut < milieu ? Construit(debut, milieu, 1 - axe) : b,
                           milieu + 1 < fin ? Construit(milieu + 1, fin, 1 - axe) : b}) {
        b.x0 = std::min(b.x0, e.x0);
        b.y0 = std::min(b.y0, e.y0);
        b.x1 = std::max(b.x1, e.x1);
        b.y1 = std::max(b.y1, e.y1);
    }
    return boites_[milieu] = b;
}

int64_t ArbrePerimetre::Cellule(double x, double y) const
{
    if (nc_ == 0) return -1;
    const double kc = std::floor((x - x0_) / pas_), kl = std::floor((y - y0_) / pas_);
    if (!(kc >= 0 && kl >= 0 && kc < double(nc_) && kl < double(nl_))) return -1;
    return int64_t(kl) * nc_ + int64_t(kc);
}

void ArbrePerimetre::Carre(int64_t k, double& x0, double& y0, double& x1, double& y1) const
{
    // As the candidates take it: the half diagonal a little wider than the cell's.
    const double cx = x0_ + (double(k % nc_) + 0.5) * pas_, cy = y0_ + (double(k / nc_) + 0.5) * pas_;
    const double r = pas_ * 0.5 * (1 + 1e-9) + 1e-12 * (1 + std::fabs(cx) + std::fabs(cy));
    x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
}

const ArbrePerimetre::Point& ArbrePerimetre::PlusProche(double x, double y, double& d) const
{
    if (nc_ > 0) {
        const int64_t k = Cellule(x, y);
        if (k >= 0) {
            const std::vector<uint32_t>& c = Candidats(k % nc_, k / nc_);
            if (!c.empty()) {
                // In key order, keeping the strictly nearer: the smallest key among equals.
                const Point* best = &pts_[c[0]];
                d = DistancePoints(best->x, best->y, x, y);
                for (size_t i = 1; i < c.size(); ++i) {
                    const Point& p = pts_[c[i]];
                    const double dp = DistancePoints(p.x, p.y, x, y);
                    if (dp < d) {
                        best = &p;
                        d = dp;
                    }
                }
                return *best;
            }
        }
    }
    return ParArbre(x, y, d);
}

const std::vector<uint32_t>& ArbrePerimetre::Candidats(int64_t c, int64_t l) const
{
    const size_t k = size_t(l * nc_ + c);
    std::vector<uint32_t>& v = cellules_[k];
    if (pretes_[k]) return v;
    pretes_[k] = 1;
    // Every position of the cell has its nearest point within u = (nearest to the
    // centre) + (half diagonal); a point farther than u from the whole cell is never
    // nearest. The margins cover the rounding of positions and distances.
    const double cx = x0_ + (double(c) + 0.5) * pas_, cy = y0_ + (double(l) + 0.5) * pas_;
    const double r = pas_ * 0.7072 * (1 + 1e-9);
    double dc;
    ParArbre(cx, cy, dc);
    const double u = (dc + r) * (1 + 1e-9) + 1e-12 * (1 + std::fabs(cx) + std::fabs(cy));
    std::vector<uint32_t> autour;
    Autour(0, pts_.size(), cx, cy, u + r, autour);
    const double cx0 = cx - r, cx1 = cx + r, cy0 = cy - r, cy1 = cy + r;
    for (uint32_t i : autour) {
        const Point& p = pts_[i];
        const double bx = std::max({cx0 - p.x, 0.0, p.x - cx1}), by = std::max({cy0 - p.y, 0.0, p.y - cy1});
        if (std::sqrt(bx * bx + by * by) <= u) v.push_back(i);
    }
    std::sort(v.begin(), v.end(), [&](uint32_t a, uint32_t b) { return pts_[a].cle < pts_[b].cle; });
    // A cell whose list is long gains nothing over the tree.
    if (v.size() > 48) v.clear();
    v.shrink_to_fit();
    return v;
}

void ArbrePerimetre::Autour(size_t debut, size_t fin, double x, double y, double r, std::vector<uint32_t>& out) const
{
    if (debut >= fin) return;
    const size_t milieu = debut + (fin - debut) / 2;
    const Boite& b = boites_[milieu];
    if (b.x0 - x > r || x - b.x1 > r || b.y0 - y > r || y - b.y1 > r) return;
    const Point& p = pts_[milieu];
    if (std::fabs(p.x - x) <= r && std::fabs(p.y - y) <= r) out.push_back(uint32_t(milieu));
    Autour(debut, milieu, x, y, r, out);
    Autour(milieu + 1, fin, x, y, r, out);
}

const ArbrePerimetre::Point& ArbrePerimetre::ParArbre(double x, double y, double& d) const
{
    const Point* best = &pts_[dernier_ < pts_.size() ? dernier_ : 0];
    d = DistancePoints(best->x, best->y, x, y);
    Cherche(0, pts_.size(), 0, x, y, best, d);
    dernier_ = size_t(best - pts_.data());
    return *best;
}

void ArbrePerimetre::Cherche(size_t debut, size_t fin, int axe, double x, double y, const Point*& best,
                             double& d) const
{
    if (debut >= fin) return;
    const size_t milieu = debut + (fin - debut) / 2;
    // A subtree whose box lies clearly farther than the best so far holds no answer (the
    // margin covers the rounding of the distances, equally near points being kept).
    const Boite& b = boites_[milieu];
    const double bx = std::max({b.x0 - x, 0.0, x - b.x1}), by = std::max({b.y0 - y, 0.0, y - b.y1});
    // Squares compared first, with a wider margin: the roots only when it may matter.
    const double d2 = d * d;
    if ((bx * bx + by * by) * (1 - 4e-12) > d2 && std::sqrt(bx * bx + by * by) * (1 - 1e-12) > d) return;
    const Point& p = pts_[milieu];
    const double ex = p.x - x, ey = p.y - y;
    if (!((ex * ex + ey * ey) * (1 - 4e-12) > d2) || std::isnan(d)) {
        const double dp = DistancePoints(p.x, p.y, x, y);
        if (dp < d || (dp == d && p.cle < best->cle) || std::isnan(d)) {
            best = &p;
            d = dp;
        }
    }
    const double ecart = axe == 0 ? x - p.x : y - p.y;
    const bool gauche = ecart < 0;
    if (gauche) Cherche(debut, milieu, 1 - axe, x, y, best, d);
    else Cherche(milieu + 1, fin, 1 - axe, x, y, best, d);
    // The far side can hold an equally near point of a smaller key: visited unless it
    // lies clearly farther (the margin covers the rounding of the distances).
    if (std::fabs(ecart) * (1 - 1e-12) <= d || std::isnan(d)) {
        if (gauche) Cherche(milieu + 1, fin, 1 - axe, x, y, best, d);
        else Cherche(debut, milieu, 1 - axe, x, y, best, d);
    }
}
