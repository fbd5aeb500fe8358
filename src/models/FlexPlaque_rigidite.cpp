// The rectangle's stiffness and corner-moment matrices, in closed form.
//
// Both are written for the standard layout: node 1 at (0, 0), 2 at (0, b), 3 at (a, 0),
// 4 at (a, b). An element whose nodes 3 and 4 lie left of node 1 is that layout seen
// in a mirror x → −x: w, θx, Mx, My are unchanged there while θy = ∂w/∂x and Mxy
// change sign, so its matrices are the standard ones with those rows and columns
// negated.
#include "models/FlexPlaque.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Triangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Entries of the dofs θy (2, 5, 8, 11) change sign in the mirror image.
template <class T>
T SigneMiroir(int64_t i, bool miroir)
{
    return miroir && i % 3 == 2 ? T(-1) : T(1);
}

template <class T>
T RigiditeFlexion(T E, T t, T nu)
{
    return E * t * t * t / (12 * (1 - nu * nu));
}

// The stiffness of the rectangle of sides a and b (mirrored when `miroir`), for the
// rigidity D: each cell (i, j) of the lower triangle scaled and handed to ecrit(i, j, v)
// (counted from 1), which writes it and its mirror above the diagonal.
template <class T, class Ecrit>
void RigiditeRectangle(T a, T b, T nu, T D, bool miroir, Ecrit ecrit)
{
    const T m = 1 - nu, c = 3 + 12 * nu, d0 = 42 - 12 * nu;
    const T A2 = a * a, B2 = b * b;
    const T ab2 = A2 / b, ba2 = B2 / a, r = A2 / B2, s = B2 / A2;

    const T x = 1 / (15 * a * b);
    // The sign of a mirrored cell on D: (−D·k)·x is −(D·k)·x to the bit.
    const T Dx[2] = {D, -D};
    // k(i, j) of the lower triangle, row by row, each cell handed on as it is worked
    // out; K = D·k / (15·a·b).
    int64_t i = 1, j = 1;
    auto k = [&](T kij) {
        ecrit(i, j, Dx[SigneMiroir<T>(i, miroir) != SigneMiroir<T>(j, miroir)] * kij * x);
        if (++j > i) {
            ++i;
            j = 1;
        }
    };
    k(20 * A2 + 4 * m * B2);
    k(-15 * nu * a * b); k(4 * m * A2 + 20 * B2);
    k(-30 * ab2 - c * b); k(30 * ba2 + c * a); k(60 * r + 60 * s + d0);
    k(10 * A2 - m * B2); k(0); k(-30 * ab2 - 3 * m * b); k(20 * A2 + 4 * m * B2);
    k(0); k(-4 * m * A2 + 10 * B2); k(15 * ba2 - c * a); k(15 * nu * a * b); k(4 * m * A2 + 20 * B2);
    k(30 * ab2 + 3 * m * b); k(15 * ba2 - c * a); k(-60 * r + 30 * s - d0); k(30 * ab2 + c * b); k(30 * ba2 + c * a);
    k(60 * r + 60 * s + d0);
    k(10 * A2 - 4 * m * B2); k(0); k(-15 * ab2 + c * b); k(5 * A2 + m * B2); k(0); k(15 * ab2 - 3 * m * b);
    k(20 * A2 + 4 * m * B2);
    k(0); k(-m * A2 + 10 * B2); k(30 * ba2 + 3 * m * a); k(0); k(m * A2 + 5 * B2); k(15 * ba2 - 3 * m * a);
    k(15 * nu * a * b); k(4 * m * A2 + 20 * B2);
    k(-15 * ab2 + c * b); k(-30 * ba2 - 3 * m * a); k(30 * r - 60 * s - d0); k(-15 * ab2 + 3 * m * b);
    k(-15 * ba2 + 3 * m * a); k(-30 * r - 30 * s + d0); k(-30 * ab2 - c * b); k(-30 * ba2 - c * a);
    k(60 * r + 60 * s + d0);
    k(5 * A2 + m * B2); k(0); k(-15 * ab2 + 3 * m * b); k(10 * A2 - 4 * m * B2); k(0); k(15 * ab2 - c * b);
    k(10 * A2 - m * B2); k(0); k(-30 * ab2 - 3 * m * b); k(20 * A2 + 4 * m * B2);
    k(0); k(m * A2 + 5 * B2); k(15 * ba2 - 3 * m * a); k(0); k(-m * A2 + 10 * B2); k(30 * ba2 + 3 * m * a); k(0);
    k(-4 * m * A2 + 10 * B2); k(-15 * ba2 + c * a); k(-15 * nu * a * b); k(4 * m * A2 + 20 * B2);
    k(15 * ab2 - 3 * m * b); k(-15 * ba2 + 3 * m * a); k(-30 * r - 30 * s + d0); k(15 * ab2 - c * b);
    k(-30 * ba2 - 3 * m * a); k(30 * r - 60 * s - d0); k(30 * ab2 + 3 * m * b); k(-15 * ba2 + c * a);
    k(-60 * r + 30 * s - d0); k(30 * ab2 + c * b); k(-30 * ba2 - c * a); k(60 * r + 60 * s + d0);
}

// The two opposite corners p and q (nodes 1 and 4) of element e; false when the
// element or a corner lies outside the calculation's tables.
bool Coins(const FlexPlaque& m, int64_t e, int64_t& p, int64_t& q)
{
    if (!m.cCONEC || !m.cCORG || e < 1 || e > m.NELT || e > m.cCONEC->NbLignes || m.cCONEC->NbColonnes < 4 ||
        m.cCORG->NbColonnes < 2)
        return false;
    p = TronqueVersZero(m.cCONEC->Get(e, 1));
    q = TronqueVersZero(m.cCONEC->Get(e, 4));
    return p >= 1 && q >= 1 && p <= m.cCORG->NbLignes && q <= m.cCORG->NbLignes;
}

}  // namespace

double FlexPlaque::Rigidite() const { return RigiditeFlexion(Young, section, poisson); }

void FlexPlaque::CalculKe(int64_t element)
{
    matrice& K = *cVKE;
    if (K.NbLignes != 12 || K.NbColonnes != 12) K.imatrice(12, 12);
    const int64_t p = TronqueVersZero(cCONEC->Get(element, 1));
    const int64_t q = TronqueVersZero(cCONEC->Get(element, 4));
    const double dx = cCORG->Get(q, 1) - cCORG->Get(p, 1);
    const double a = std::fabs(dx), b = std::fabs(cCORG->Get(q, 2) - cCORG->Get(p, 2));
    const double entrees[5] = {a, b, poisson, Rigidite(), dx < 0 ? 1.0 : 0.0};
    if (K.Identite() == dernierKe_.identite && K.Revision() == dernierKe_.revision &&
        std::memcmp(entrees, dernierKe_.entrees, sizeof(entrees)) == 0)
        return;
    RigiditeRectangle(a, b, poisson, Rigidite(), dx < 0, [&K](int64_t i, int64_t j, double v) {
        K.Pose(i, j, v);
        if (j < i) K.Pose(j, i, v);
    });
    dernierKe_.identite = K.Identite();
    dernierKe_.revision = K.Revision();
    std::memcpy(dernierKe_.entrees, entrees, sizeof(entrees));
}

int64_t FlexPlaque::EntreesNoyauEtendu(int64_t element, long double* entrees) const
{
    int64_t p = 0, q = 0;
    if (!Coins(*this, element, p, q)) return 0;
    entrees[0] = static_cast<long double>(cCORG->Get(q, 1)) - cCORG->Get(p, 1);
    entrees[1] = static_cast<long double>(cCORG->Get(q, 2)) - cCORG->Get(p, 2);
    return 2;
}

bool FlexPlaque::CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe)
{
    ke.resize(144);
    fe.assign(12, 0.0L);
    long double cotes[kEntreesNoyauEtendu];
    if (FlexPlaque::EntreesNoyauEtendu(element, cotes) != 2) {
        std::fill(ke.begin(), ke.end(), 0.0L);
        return false;
    }
    const long double dx = cotes[0], dy = cotes[1];
    const long double a = std::fabs(dx), b = std::fabs(dy);
    RigiditeRectangle<long double>(a, b, poisson, RigiditeFlexion<long double>(Young, section, poisson), dx < 0,
                                   [&ke](int64_t i, int64_t j, long double v) {
                                       const auto l = static_cast<size_t>(i - 1), c = static_cast<size_t>(j - 1);
                                       ke[12 * l + c] = v;
                                       ke[12 * c + l] = v;
                                   });
    if (Pesanteur != 0) {
        const long double w = PoidsCoin<long double>(dx, dy, Densite, section, UnitesPoidsEtendues());
        // Along −z, the deflection dof of each corner.
        for (size_t c = 0; c < 4; ++c) fe[3 * c + 2] = -w;
    }
    return true;
}

void FlexPlaque::ConstHe(matrice& He, double a, double b)
{
    double he[12][12];
    MomentsCoins(he, a, b);
    for (int64_t i = 1; i <= 12; ++i)
        for (int64_t j = 1; j <= 12; ++j) He.Put(i, j, he[i - 1][j - 1]);
}

template <class T>
void FlexPlaque::MomentsCoins(T (&he)[12][12], T a, T b) const
{
    const FlexPlaque::CellulesCoins<T> h = FlexPlaque::TableCoins<T>(a, b, poisson);
    const T D = RigiditeFlexion<T>(Young, section, poisson);
    const T x = 1 / (a * b);
    // The table's zeros all give the same cell.
    const T zero = D * T(0) * x;
    Triangles::Pour<12>([&](auto i) {
        constexpr int l = Triangles::Indice<decltype(i)>;
        Triangles::Pour<12>([&](auto j) {
            constexpr int c = Triangles::Indice<decltype(j)>;
            if constexpr ((kMotifCoins[size_t(l)] >> c & 1u) != 0)
                he[l][c] = D * h.h[l][c] * x;
            else
                he[l][c] = zero;
        });
    });
}

template void FlexPlaque::MomentsCoins<double>(double (&)[12][12], double, double) const;
template void FlexPlaque::MomentsCoins<long double>(long double (&)[12][12], long double, long double) const;
