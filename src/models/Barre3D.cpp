#include "models/Barre3D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

#include <cmath>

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
    const double R[3][3] = {
        {p4 * p2, p1, -p3 * p2},
        {-p1 * p4, p2, p1 * p3},
        {p3, 0.0, p4},
    };
    for (int64_t o = 0; o <= 3; o += 3)
        for (int64_t i = 0; i < 3; ++i)
            for (int64_t j = 0; j < 3; ++j) rotation_[o + i][o + j] = R[i][j];
    EcritRotation(6);
}

// A bar without (finite) length gets all-zero parameters: no direction, no stiffness,
// no division by 0.
double Barre3D::Oriente(int64_t element)
{
    const int64_t p = TronqueVersZero(Lit(*cCONEC, element, 1));
    const int64_t q = TronqueVersZero(Lit(*cCONEC, element, 2));
    const cArray& corg = *cCORG;
    const double x1 = Lit(corg, p, 1), y1 = Lit(corg, p, 2), z1 = Lit(corg, p, 3);
    const double x2 = Lit(corg, q, 1), y2 = Lit(corg, q, 2), z2 = Lit(corg, q, 3);
    const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    const double w = std::sqrt(dx * dx + dz * dz);
    const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
    double p1 = 0.0, p2 = 0.0, p3 = 0.0, p4 = 0.0;
    if (L > 0.0 && std::isfinite(L)) {
        p1 = dy / L;
        p2 = w / L;
        // A bar along the vertical: local y and z have no meaning, leave them zero.
        if (!Module1::EgalApprox(w, 0.0)) {
            p3 = (z1 - z2) / w;
            p4 = dx / w;
        }
    }
    ConstB(p1, p2, p3, p4, 0, 1);
    return L;
}
