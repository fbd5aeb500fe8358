#pragma once
// The mesher's plain arithmetic, shared by its searches and their indexes so that both
// compute every distance and rounding the same way.
#include <cmath>

// Distance between (x1, y1) and (x2, y2).
inline double DistancePoints(double x1, double y1, double x2, double y2)
{
    const double dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

// Rounded to 12 decimals (halves away from zero, as every rounding of the mesher).
inline double Arrondi12(double v) { return std::round(v * 1e12) / 1e12; }

// The angle constants are decimal values, not multiples of pi: comparisons and wraps
// use them as written.
constexpr double DemiPiM = 1.570796327;
constexpr double PiM = 3.141592654;
constexpr double TroisDemiPiM = 4.712388981;
constexpr double DeuxPiM = 6.283185308;
