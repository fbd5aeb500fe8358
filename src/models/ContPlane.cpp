#include "models/ContPlane.h"

#include "common/TextesLocalises.h"
#include "models/TableGenres.h"

namespace {

// Positive definite for −1 < ν < 1.
template <class T>
void Elasticite(T E, T nu, T (&d)[3][3])
{
    const T a = E / (1 - nu * nu);
    const T b = nu * E / (1 - nu * nu);
    ElasticitePlane::Isotrope(a, b, E / (2 * (1 + nu)), d);
}

}  // namespace

const GenreModele& ContPlane::Genre() const
{
    static const GenreModele& g = *TableGenres::De(31);
    return g;
}

void ContPlane::iElemFin() { Exemple(31); }

std::string ContPlane::TitreModele() const { return Module1::TitrePb31(); }

void ContPlane::MatriceD(double (&d)[3][3]) const { Elasticite(Young, poisson, d); }
void ContPlane::MatriceD(long double (&d)[3][3]) const { Elasticite<long double>(Young, poisson, d); }
