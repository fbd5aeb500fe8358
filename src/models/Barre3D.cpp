#include "models/Barre3D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

#include <cmath>

namespace {

// The rotation's parameters of a bar along (dx, dy, dz), as ConstB takes them, all 0
// for a bar without (finite) length: no direction, no stiffness, no division by 0;
// returns the length.
template <class T>
T Parametres(T dx, T dy, T dz, T (&p)[4])
{
    using std::sqrt;
    const T w = sqrt(dx * dx + dz * dz);
    const T L = sqrt(dx * dx + dy * dy + dz * dz);
    p[0] = p[1] = p[2] = p[3] = 0;
    if (L > 0 && std::isfinite(L)) {
        p[0] = dy / L;
        p[1] = w / L;
        // A bar along the vertical: local y and z have no meaning, leave them zero.
        if (!Module1::EgalApprox(static_cast<double>(w), 0.0)) {
            p[2] = -dz / w;
            p[3] = dx / w;
        }
    }
    return L;
}

// The axes of each node's translations.
template <class T>
void Axes(const T (&p)[4], T (&R)[3][3])
{
    const T Q[3][3] = {
        {p[3] * p[1], p[0], -p[2] * p[1]},
        {-p[0] * p[3], p[1], p[0] * p[2]},
        {p[2], T(0), p[3]},
    };
    for (int64_t i = 0; i < 3; ++i)
        for (int64_t j = 0; j < 3; ++j) R[i][j] = Q[i][j];
}

// The rotation of both nodes' translations into B.
template <class T>
void Rotation(const T (&p)[4], Filaire::Carre<T>& B)
{
    T R[3][3];
    Axes(p, R);
    for (int64_t o = 0; o <= 3; o += 3)
        for (int64_t i = 0; i < 3; ++i)
            for (int64_t j = 0; j < 3; ++j) B[o + i][o + j] = R[i][j];
}

}  // namespace

Barre3D::Barre3D() : Barres(120, 130) {}

const GenreModele& Barre3D::Genre() const
{
    static const GenreModele& g = *TableGenres::De(13);
    return g;
}

void Barre3D::iElemFin()
{
    Exemple(13, 3, {{0, 400, 200}, {0, 400, -200}, {400, 200, 0}, {0, 0, 0}}, {{1, 3}, {2, 3}, {4, 3}},
            {3, 0, -1000}, {{1, 1, 1, 1}, {2, 1, 1, 1}, {4, 1, 1, 1}});
}

void Barre3D::ConstB(double p1, double p2, double p3, double p4, double, double)
{
    EffaceRotation();
    const double p[4] = {p1, p2, p3, p4};
    Rotation(p, rotation_);
    EcritRotation(6);
}

double Barre3D::Axe(int64_t element, double (&r)[4]) const
{
    double d[3];
    Vecteur(element, d);
    return Parametres(d[0], d[1], d[2], r);
}

double Barre3D::Oriente(int64_t element)
{
    double r[4];
    const double L = Axe(element, r);
    ConstB(r[0], r[1], r[2], r[3], 0, 1);
    return L;
}

double Barre3D::Longueur(int64_t element) const
{
    double r[4];
    return Axe(element, r);
}

long double Barre3D::AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const
{
    long double p[4];
    const long double L = Parametres(d[0], d[1], d[2], p);
    Axes(p, Q);
    return L;
}

long double Barre3D::DirectionEtendue(const long double (&d)[3], long double (&r)[3]) const
{
    long double p[4];
    const long double L = Parametres(d[0], d[1], d[2], p);
    // The first row of Axes.
    r[0] = p[3] * p[1];
    r[1] = p[0];
    r[2] = -p[2] * p[1];
    return L;
}
