#pragma once
// Plane stress: a thin plate loaded in its plane, σz = 0.
// D = E/(1 − ν²)·[[1, ν, 0], [ν, 1, 0], [0, 0, (1 − ν)/2]].
#include "models/ElasticitePlane.h"

class ContPlane : public ElasticitePlane {
public:
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void MatriceD(double (&d)[3][3]) const override;
    void MatriceD(long double (&d)[3][3]) const override;
    // D stays positive definite for every ratio in (-1, 1).
    std::pair<double, double> BornesPoisson() const override { return {-1.0, 1.0}; }

protected:
    std::string TitreModele() const override;
};
