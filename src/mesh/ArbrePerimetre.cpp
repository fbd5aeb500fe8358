#include "mesh/ArbrePerimetre.h"

#include "mesh/GeometrieMaillage.h"

#include <algorithm>
#include <cmath>

ArbrePerimetre::ArbrePerimetre(std::vector<Point> points) : pts_(std::move(points))
{
    if (!pts_.empty()) Construit(0, pts_.size(), 0);
}

void ArbrePerimetre::Construit(size_t debut, size_t fin, int axe)
{
    if (fin - debut <= 1) return;
    const size_t milieu = debut + (fin - debut) / 2;
    std::nth_element(pts_.begin() + std::ptrdiff_t(debut), pts_.begin() + std::ptrdiff_t(milieu),
                     pts_.begin() + std::ptrdiff_t(fin), [axe](const Point& a, const Point& b) {
                         return axe == 0 ? a.x < b.x : a.y < b.y;
                     });
    Construit(debut, milieu, 1 - axe);
    Construit(milieu + 1, fin, 1 - axe);
}

const ArbrePerimetre::Point& ArbrePerimetre::PlusProche(double x, double y, double& d) const
{
    const Point* best = nullptr;
    d = INFINITY;
    Cherche(0, pts_.size(), 0, x, y, best, d);
    return *best;
}

void ArbrePerimetre::Cherche(size_t debut, size_t fin, int axe, double x, double y, const Point*& best,
                             double& d) const
{
    if (debut >= fin) return;
    const size_t milieu = debut + (fin - debut) / 2;
    const Point& p = pts_[milieu];
    const double dp = DistancePoints(p.x, p.y, x, y);
    if (!best || dp < d || (dp == d && p.cle < best->cle)) {
        best = &p;
        d = dp;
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
