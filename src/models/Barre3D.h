#pragma once
// Space truss: two-node bars that carry axial force only, three translations per node.
// Same bar as the plane truss; its rotation keeps local z horizontal, local y in the
// vertical plane through the bar (undefined, and left zero, for a vertical bar).
#include "models/Barres.h"

class Barre3D : public Barres {
public:
    Barre3D();
    void iElemFin() override;
    const GenreModele& Genre() const override;

    // Rotation from global to local axes: p1 = dy/L, p2 = w/L, p3 = (z1-z2)/w,
    // p4 = dx/w (w the horizontal projection); p5 and p6 are not used.
    virtual void ConstB(double p1, double p2, double p3, double p4, double p5, double p6);

protected:
    double Oriente(int64_t element) override;
    double Longueur(int64_t element) const override;
    long double AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const override;
    long double DirectionEtendue(const long double (&d)[3], long double (&r)[3]) const override;

private:
    // The rotation's parameters of bar e into r; returns its length.
    double Axe(int64_t element, double (&r)[4]) const;
};
