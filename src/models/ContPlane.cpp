#include "models/ContPlane.h"

#include "common/TextesLocalises.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

const GenreModele& ContPlane::Genre() const
{
    static const GenreModele& g = *TableGenres::De(31);
    return g;
}

void ContPlane::iElemFin() { Exemple(31); }

std::string ContPlane::TitreModele() const { return Module1::TitrePb31(); }

// Positive definite for −1 < ν < 1.
void ContPlane::ConstD()
{
    const double E = Young, nu = poisson;
    const double a = E / (1 - nu * nu);
    cD->Zero();
    cD->Put(1, 1, a);
    cD->Put(2, 2, a);
    cD->Put(1, 2, nu * E / (1 - nu * nu));
    cD->Put(2, 1, nu * E / (1 - nu * nu));
    cD->Put(3, 3, E / (2 * (1 + nu)));
}
