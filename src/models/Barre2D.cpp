#include "models/Barre2D.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

#include <cmath>

Barre2D::Barre2D() : Barres(110, 120) {}

const GenreModele& Barre2D::Genre() const
{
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
    for (int64_t o = 0; o <= 2; o += 2) {
        rotation_[o][o] = c;
        rotation_[o][o + 1] = s;
        rotation_[o + 1][o] = -s;
        rotation_[o + 1][o + 1] = c;
    }
    EcritRotation(4);
}

// Sine and cosine to x; (0, 0) for a bar without length.
double Barre2D::Oriente(int64_t element)
{
    const int64_t p = TronqueVersZero(Lit(*cCONEC, element, 1));
    const int64_t q = TronqueVersZero(Lit(*cCONEC, element, 2));
    const double dx = Lit(*cCORG, q, 1) - Lit(*cCORG, p, 1);
    const double dy = Lit(*cCORG, q, 2) - Lit(*cCORG, p, 2);
    const double L = std::sqrt(dx * dx + dy * dy);
    if (L > 0.0 && std::isfinite(L))
        ConstB(dy / L, dx / L);
    else
        ConstB(0.0, 0.0);
    return L;
}
