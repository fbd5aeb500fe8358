/*
 * Works out the direction of a plane bar and the rotation matrix that follows from it. An
 * element's vector goes through one template that yields length, sine and cosine; Oriente passes
 * these on to ConstB, which rewrites the stored rotation, while Longueur keeps the length and
 * changes nothing. The long double variants run the same template on a vector supplied by the
 * caller.
 */
#include "models/Barre2D.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

#include <cmath>

namespace {

// The sine and cosine to x of a bar along (dx, dy), (0, 0) for one without length;
// returns the length.
template <class T>
T Direction(T dx, T dy, T& s, T& c)
{
    using std::sqrt;
    const T L = sqrt(dx * dx + dy * dy);
    // A zero, infinite or NaN length gives s = c = 0 instead of a bad quotient, but L is still
    // returned as computed. For (3, 4), L is 5, s 0.8 and c 0.6.
    const bool longueur = L > 0 && std::isfinite(L);
    s = longueur ? dy / L : T(0);
    c = longueur ? dx / L : T(0);
    return L;
}

// The rotation of both nodes' translations at sine s and cosine c into R.
template <class T>
void Rotation(T s, T c, Filaire::Carre<T>& R)
{
    T Q[3][3];
    Filaire::AxesPlans(s, c, Q);
    // The same 2x2 block goes to rows and columns 0-1 and 2-3, one per node. The other entries are
    // not written, which is why ConstB clears the rotation first.
    for (int64_t o = 0; o <= 2; o += 2)
        for (int64_t i = 0; i < 2; ++i)
            for (int64_t j = 0; j < 2; ++j) R[o + i][o + j] = Q[i][j];
}

}  // namespace

Barre2D::Barre2D() : Barres(110, 120) {}

const GenreModele& Barre2D::Genre() const
{
    // The entry is looked up once, at the first call, and must exist because the pointer is
    // dereferenced unchecked.
    static const GenreModele& g = *TableGenres::De(12);
    return g;
}

void Barre2D::iElemFin()
{
    Exemple(12, 2, {{0, 0}, {400, 200}, {0, 400}}, {{1, 2}, {2, 3}, {3, 1}}, {2, 0, -1000}, {{1, 1, 0}, {3, 1, 1}});
}

void Barre2D::ConstB(double s, double c)
{
    EffaceRotation();
    Rotation(s, c, rotation_);
    EcritRotation(4);
}

double Barre2D::Axe(int64_t element, double& s, double& c) const
{
    double d[3];
    Vecteur(element, d);
    return Direction(d[0], d[1], s, c);
}

double Barre2D::Oriente(int64_t element)
{
    double s = 0.0, c = 0.0;
    const double L = Axe(element, s, c);
    ConstB(s, c);
    return L;
}

double Barre2D::Longueur(int64_t element) const
{
    double s = 0.0, c = 0.0;
    return Axe(element, s, c);
}

long double Barre2D::AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const
{
    long double s = 0.0L, c = 0.0L;
    const long double L = Direction(d[0], d[1], s, c);
    AxesPlans(s, c, Q);
    return L;
}

long double Barre2D::DirectionEtendue(const long double (&d)[3], long double (&r)[3]) const
{
    long double s = 0.0L, c = 0.0L;
    const long double L = Direction(d[0], d[1], s, c);
    r[0] = c;
    r[1] = s;
    r[2] = 0.0L;
    return L;
}
