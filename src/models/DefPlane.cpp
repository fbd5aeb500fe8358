#include "models/DefPlane.h"

#include "common/TextesLocalises.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

const GenreModele& DefPlane::Genre() const
{
    static const GenreModele& g = *TableGenres::De(32);
    return g;
}

void DefPlane::iElemFin() { Exemple(32); }

std::string DefPlane::TitreModele() const { return Module1::TitrePb32(); }

// Positive definite for −1 < ν < 0.5.
void DefPlane::ConstD()
{
    const double E = Young, nu = poisson;
    const double q = (1 + nu) * (1 - 2 * nu);
    cD->Zero();
    cD->Put(1, 1, E * (1 - nu) / q);
    cD->Put(2, 2, E * (1 - nu) / q);
    cD->Put(1, 2, nu * E / q);
    cD->Put(2, 1, nu * E / q);
    cD->Put(3, 3, E / (2 * (1 + nu)));
}
