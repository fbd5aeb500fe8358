#pragma once
// The mesher's plain arithmetic, shared by its searches and their indexes so that both
// compute every distance and rounding the same way.
#include <algorithm>
#include <cmath>
#include <limits>

// Distance between (x1, y1) and (x2, y2).
inline double DistancePoints(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

// Rounded to 12 decimals (halves away from zero, as every rounding of the mesher).
inline double Arrondi12(double v) { return std::round(v * 1e12) / 1e12; }

// The rounding that a product of coordinate differences u * v - w * z can carry, m being
// the largest coordinate magnitude involved: the coordinates are built by sums
// (division points, grid points) and are off by a few units of their last place, which
// the product multiplies by the lengths it spans. Rounding to 12 decimals hides that only
// for coordinates of order 1; beyond, a product within this bound is taken as 0.
inline double BruitProduit(double m, double u, double v, double w, double z)
{
    constexpr double k = 8 * std::numeric_limits<double>::epsilon();
    return k * (m * (std::fabs(u) + std::fabs(v) + std::fabs(w) + std::fabs(z)) + std::fabs(u * v) +
                std::fabs(w * z));
}

inline double MaxAbs(double a, double b, double c, double d, double e, double f)
{
    return std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), std::fabs(e), std::fabs(f)});
}

// ProduitVectoriel(...) >= 0 without the division: rounding v to 12 decimals, halves
// away from zero, gives a value >= 0 exactly when v * 1e12 > -0.5 (NaN neither).
inline bool PositifArrondi(double x, double y, double x1, double y1, double x2, double y2)
{
    return ((x2 - x1) * (y - y1) - (x - x1) * (y2 - y1)) * 1e12 > -0.5;
}

// The cross and dot products of the mesher (P1P2 with P1P, rounded to 12 decimals) with
// that rounding taken as 0 too: a position on a side's line, or on the perpendicular at
// a corner, then reads 0 whatever the size of its coordinates.
inline double VectorielArrondi(double x, double y, double x1, double y1, double x2, double y2)
{
    const double ax = x2 - x1, ay = y2 - y1, bx = x - x1, by = y - y1;
    const double v = ax * by - bx * ay;
    return std::fabs(v) <= BruitProduit(MaxAbs(x, y, x1, y1, x2, y2), ax, by, bx, ay) ? 0 : Arrondi12(v);
}

inline double ScalaireArrondi(double x, double y, double x1, double y1, double x2, double y2)
{
    const double ax = x2 - x1, ay = y2 - y1, bx = x - x1, by = y - y1;
    const double v = ax * bx + ay * by;
    return std::fabs(v) <= BruitProduit(MaxAbs(x, y, x1, y1, x2, y2), ax, bx, ay, by) ? 0 : Arrondi12(v);
}

// Whether P lies on the line P1 -> P2 to the rounding of the coordinates alone: a
// product within the 12 decimals but beyond that rounding is a width, however small.
inline bool SurLaLigne(double x, double y, double x1, double y1, double x2, double y2)
{
    const double ax = x2 - x1, ay = y2 - y1, bx = x - x1, by = y - y1;
    return std::fabs(ax * by - bx * ay) <= BruitProduit(MaxAbs(x, y, x1, y1, x2, y2), ax, by, bx, ay);
}

// The side of P from the line P1 -> P2: 1 left, -1 right, 0 on it within rounding.
inline int CoteDeLigne(double x, double y, double x1, double y1, double x2, double y2)
{
    const double v = VectorielArrondi(x, y, x1, y1, x2, y2);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// True when the segments AB and CD cross at a point inside both, beyond rounding.
inline bool CroisementFranc(double xa, double ya, double xb, double yb, double xc, double yc, double xd, double yd)
{
    return CoteDeLigne(xc, yc, xa, ya, xb, yb) * CoteDeLigne(xd, yd, xa, ya, xb, yb) < 0 &&
           CoteDeLigne(xa, ya, xc, yc, xd, yd) * CoteDeLigne(xb, yb, xc, yc, xd, yd) < 0;
}

// v to three significant digits: the nearest (sens 0), the nearest at or above it (1),
// or the nearest strictly below it (-1); values not above 0, or not finite, as they are.
inline double Arrondi3(double v, int sens = 0)
{
    if (!(v > 0) || !std::isfinite(v)) return v;
    // Below: from just under v, so that three digits give the three under them (2 gives
    // 1.99, 10 gives 9.99).
    const double u = sens < 0 ? v * (1 - 1e-9) : v;
    const int e = int(std::floor(std::log10(u))) - 2;
    const double k = std::pow(10.0, std::abs(e));
    auto valeur = [&](double chiffres) { return e < 0 ? chiffres / k : chiffres * k; };
    const double m = e < 0 ? u * k : u / k;
    // Beyond the doubles' range of powers of ten (below 1e-305), as it is.
    if (!std::isfinite(k) || !std::isfinite(m)) return v;
    if (sens < 0) return valeur(std::floor(m));
    if (sens == 0) return valeur(std::round(m));
    const double r = valeur(std::ceil(m * (1 - 1e-12)));
    return r < v ? valeur(std::ceil(m)) : r;
}

// The angle constants are decimal values, not multiples of pi: comparisons and wraps
// use them as written.
constexpr double DemiPiM = 1.570796327;
constexpr double PiM = 3.141592654;
constexpr double TroisDemiPiM = 4.712388981;
constexpr double DeuxPiM = 6.283185308;
