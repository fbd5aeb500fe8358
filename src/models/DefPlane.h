#pragma once
// Plane strain: a long body loaded across its length, εz = 0.
// D = E/((1 + ν)(1 − 2ν))·[[1 − ν, ν, 0], [ν, 1 − ν, 0], [0, 0, (1 − 2ν)/2]].
#include "models/ElasticitePlane.h"

class DefPlane : public ElasticitePlane {
public:
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void MatriceD(double (&d)[3][3]) const override;
    void MatriceD(long double (&d)[3][3]) const override;
    // The equivalent stress of the in-plane stresses only: the titles say so.
    std::string TitreContrainteEquivalente() const override { return "von Mises without Cz"; }

protected:
    std::string TitreModele() const override;
    std::pair<std::string, int64_t> ColonneVonMises() const override { return {TitreContrainteEquivalente(), 205}; }
};
