// Near-point tests of a candidate triangle: a point inside it or on a side, or just
// outside within a quarter of a mesh size of a side.
#include "mesh/maillage.h"

#include "common/Nombres.h"
#include "common/cArray.h"

#include <cmath>

// The corners must run in the direction that makes all three products positive inside;
// PointDansTriangle swaps b and c for this before Cherche3ptsProches calls here. Products of zero
// count, so a point on a side gives 1 as well.
int64_t maillage::NoeudProcheDansElement(int64_t a, int64_t b, int64_t c, const Candidats& candidats)
{
    const double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    for (int k = 0; k < candidats.n; ++k) {
        const auto& e = candidats.e[size_t(k)];
        // A candidate holds its point number as a double, then x, y and its distance. The corners
        // are usually among the candidates and would count as lying on a side.
        if (e[0] == double(a) || e[0] == double(b) || e[0] == double(c)) continue;
        const double u = e[1], v = e[2];
        if (ProduitVectoriel(u, v, xa, ya, xb, yb) >= 0 && ProduitVectoriel(u, v, xb, yb, xc, yc) >= 0 &&
            ProduitVectoriel(u, v, xc, yc, xa, ya) >= 0)
            return 1;
    }
    return 0;
}

namespace {

// A side from its first end to its second, with its length L as divisor for the distances.
struct Cote {
    double x1, y1, x2, y2, L;
};

} // namespace

// Returns the number of the first candidate in the strip outside a side, or 0, which is free
// because points count from 1.
int64_t maillage::NoeudProchePresElt(int64_t a, int64_t b, int64_t c, const Candidats& candidats)
{
    const double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    const Cote cotes[3] = {
        {xa, ya, xb, yb, std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya))},
        {xb, yb, xc, yc, std::sqrt((xc - xb) * (xc - xb) + (yc - yb) * (yc - yb))},
        {xc, yc, xa, ya, std::sqrt((xa - xc) * (xa - xc) + (ya - yc) * (ya - yc))},
    };
    const double bande = TailleMaille / 4;
    for (int k = 0; k < candidats.n; ++k) {
        const auto& e = candidats.e[size_t(k)];
        if (e[0] == double(a) || e[0] == double(b) || e[0] == double(c)) continue;
        for (const Cote& s : cotes) {
            // Divided by the length, the products become a signed distance d, negative outside,
            // and a position p along the side. For the side (0,0) to (4,0) and a mesh size of 2,
            // the point (1,-0.3) gives d = -0.3 and p = 1: within the band of 0.5, so it is
            // reported.
            const double d = ProduitVectoriel(e[1], e[2], s.x1, s.y1, s.x2, s.y2) / s.L;
            const double p = ProduitScalaire(e[1], e[2], s.x1, s.y1, s.x2, s.y2) / s.L;
            if (-bande <= d && d <= 0 && 0 <= p && p <= s.L) return TronqueVersZero(e[0]);
        }
    }
    return 0;
}

// The same strip test over the whole point table instead of a candidate list, so the
// lowest-numbered match is returned.
int64_t maillage::NoeudProcheElt(int64_t a, int64_t b, int64_t c)
{
    const double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    const Cote cotes[3] = {
        {xa, ya, xb, yb, std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya))},
        {xb, yb, xc, yc, std::sqrt((xc - xb) * (xc - xb) + (yc - yb) * (yc - yb))},
        {xc, yc, xa, ya, std::sqrt((xa - xc) * (xa - xc) + (ya - yc) * (ya - yc))},
    };
    const double bande = TailleMaille / 4;
    for (int64_t i = 1; i <= Points->NbLignes; ++i) {
        if (i == a || i == b || i == c) continue;
        for (const Cote& s : cotes) {
            const double d = ProduitVectoriel(X(i), Y(i), s.x1, s.y1, s.x2, s.y2) / s.L;
            const double p = ProduitScalaire(X(i), Y(i), s.x1, s.y1, s.x2, s.y2) / s.L;
            if (-bande <= d && d <= 0 && 0 <= p && p <= s.L) return i;
        }
    }
    return 0;
}
