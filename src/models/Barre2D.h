#pragma once
// Plane truss: two-node bars that carry axial force only, two translations per node.
// A bar's stiffness in global axes is (E·A/L)·[[r·rT, -r·rT], [-r·rT, r·rT]], r its
// unit vector; its stress is E·Δ/L, Δ the lengthening along the bar.
#include "models/Barres.h"

class Barre2D : public Barres {
public:
    Barre2D();
    void iElemFin() override;
    const GenreModele& Genre() const override;

    // Rotation from global to local axes of a bar at sine s and cosine c to x.
    virtual void ConstB(double s, double c);

protected:
    double Oriente(int64_t element) override;
    double Longueur(int64_t element) const override;
    long double AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const override;
    long double DirectionEtendue(const long double (&d)[3], long double (&r)[3]) const override;

private:
    // The sine and cosine of bar e to x; returns its length.
    double Axe(int64_t element, double& s, double& c) const;
};
