#include "models/DefPlane.h"

#include "common/TextesLocalises.h"
#include "models/TableGenres.h"

namespace {

// Positive definite for −1 < ν < 0.5.
template <class T>
void Elasticite(T E, T nu, T (&d)[3][3])
{
    const T q = (1 + nu) * (1 - 2 * nu);
    const T a = E * (1 - nu) / q;
    const T b = nu * E / q;
    ElasticitePlane::Isotrope(a, b, E / (2 * (1 + nu)), d);
}

}  // namespace

const GenreModele& DefPlane::Genre() const
{
    static const GenreModele& g = *TableGenres::De(32);
    return g;
}

void DefPlane::iElemFin() { Exemple(32); }

std::string DefPlane::TitreModele() const { return Module1::TitrePb32(); }

void DefPlane::MatriceD(double (&d)[3][3]) const { Elasticite(Young, poisson, d); }
void DefPlane::MatriceD(long double (&d)[3][3]) const { Elasticite<long double>(Young, poisson, d); }
