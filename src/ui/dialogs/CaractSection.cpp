/*
 * Computes area, inertias and fibre distances in closed form; the two tube functions check the
 * wall, then start from the matching solid shape and take the hole away.
 */
#include "ui/dialogs/CaractSection.h"

#include <cmath>

CaractSection CaractSection::Rond(double D)
{
    CaractSection s;
    s.aire = std::pow(D, 2) * Pi / 4;
    s.inertieV = std::pow(D, 4) * Pi / 64;
    s.inertieW = s.inertieV;
    s.inertieU = std::pow(D, 4) * Pi / 32;
    s.fibreU = s.fibreV = s.fibreW = D / 2;
    return s;
}

// For H = 4 and B = 2: area 8, inertias 2.67 about v, 10.67 about w and 13.33 in torsion, fibres
// 2.24, 2 and 1.
CaractSection CaractSection::Rectangle(double H, double B)
{
    CaractSection s;
    s.aire = H * B;
    s.inertieV = H * std::pow(B, 3) / 12;
    s.inertieW = B * std::pow(H, 3) / 12;
    s.inertieU = H * std::pow(B, 3) / 12 + B * std::pow(H, 3) / 12;
    s.fibreU = std::sqrt(std::pow(H, 2) + std::pow(B, 2)) / 2;
    s.fibreV = H / 2;
    s.fibreW = B / 2;
    return s;
}

bool CaractSection::Tube(double D, double E, CaractSection& s)
{
    const double d = D - 2 * E;
    // The negation also refuses NaN.
    if (!(E >= 0 && d >= 0)) return false;
    const CaractSection dehors = Rond(D);
    // Copied for the fibre distances, which the hole does not change; the other values are
    // overwritten below.
    s = dehors;
    s.aire = (std::pow(D, 2) - std::pow(d, 2)) * Pi / 4;
    s.inertieU = (std::pow(D, 4) - std::pow(d, 4)) * Pi / 32;
    s.inertieV = (std::pow(D, 4) - std::pow(d, 4)) * Pi / 64;
    s.inertieW = s.inertieV;
    return true;
}

bool CaractSection::TubeRectangle(double H, double B, double E, CaractSection& s)
{
    const double h = H - 2 * E, b = B - 2 * E;
    // Both inner sizes are tested, as the smaller side closes first; a size of exactly 0 passes
    // and gives the solid rectangle.
    if (!(E >= 0 && h >= 0 && b >= 0)) return false;
    const CaractSection dehors = Rectangle(H, B);
    s = dehors;
    s.aire = H * B - h * b;
    s.inertieU = H * std::pow(B, 3) / 12 + B * std::pow(H, 3) / 12 - h * std::pow(b, 3) / 12 -
                 b * std::pow(h, 3) / 12;
    s.inertieV = H * std::pow(B, 3) / 12 - h * std::pow(b, 3) / 12;
    s.inertieW = B * std::pow(H, 3) / 12 - b * std::pow(h, 3) / 12;
    return true;
}
