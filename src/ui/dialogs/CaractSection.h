#pragma once
// Section properties of the four shapes the characteristics dialogs offer, from their
// dimensions in the current length unit. Plain C++, no Qt, so tests call it directly.
//
// With pi = 3.141592654 and, for tubes, the inner sizes d = D - 2E, h = H - 2E,
// b = B - 2E:
//   round         A = pi D^2/4,  Iv = Iw = pi D^4/64,  Iu = Iv + Iw,  fibres D/2
//   rectangle     A = H B,  Iv = H B^3/12,  Iw = B H^3/12,  Iu = Iv + Iw,
//                 fibres sqrt(H^2 + B^2)/2 (torsion), H/2 (along v), B/2 (along w)
//   tubes         the outer shape minus the inner one, fibres of the outer shape.
// A tube whose wall is negative or thicker than half its outer size has no section
// (its inner size would be negative, its area wrong): the calculators give nothing.

class CaractSection {
public:
    double aire = 0;                             // A, length^2
    double inertieU = 0, inertieV = 0, inertieW = 0;  // torsion, about v, about w, length^4
    double fibreU = 0, fibreV = 0, fibreW = 0;   // extreme-fibre distances, length

    static constexpr double Pi = 3.141592654;

    static CaractSection Rond(double D);
    static CaractSection Rectangle(double H, double B);
    // False, and s untouched, for a wall below 0 or above half the outer size.
    static bool Tube(double D, double E, CaractSection& s);
    static bool TubeRectangle(double H, double B, double E, CaractSection& s);
};
