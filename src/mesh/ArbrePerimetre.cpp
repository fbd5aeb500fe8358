#include "mesh/ArbrePerimetre.h"

#include "mesh/GeometrieMaillage.h"

#include <algorithm>
#include <cmath>

ArbrePerimetre::ArbrePerimetre(std::vector<Point> points) : pts_(std::move(points))
{
    boites_.resize(pts_.size());
    if (!pts_.empty()) Construit(0, pts_.size(), 0);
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

const ArbrePerimetre::Point& ArbrePerimetre::PlusProche(double x, double y, double& d) const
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
