// Space frame: the example model, the user table headers and the beam stiffness.
#include "models/Poutre3D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

Poutre3D::Poutre3D() : Poutres(4, {0, 1, 2, 3, 4, 7}) {}

const GenreModele& Poutre3D::Genre() const
{
    static const GenreModele& g = *TableGenres::De(23);
    return g;
}

void Poutre3D::iElemFin()
{
    Exemple(23, 3, 6, 13, {200000, 80000, 400, 13333, 13333, 14, 10, 10, 7.8}, {2, 0, -10, -10});
}

void Poutre3D::InitEntete()
{
    const std::string L = UniteLongueur;
    const std::string F = UniteForce;
    const std::string R = FormatR(), I = FormatI(), Dc = FormatD(), ID = FormatID();

    TitrePb = Module1::TitrePb23();

    cArray& n = *cCORGu;
    Entete(n, 0, Module1::Titre17(), R, 80);
    Entete(n, 1, "x [" + L + "]", Dc, Largeur(80));
    Entete(n, 2, "y [" + L + "]", Dc, Largeur(80));
    Entete(n, 3, "z [" + L + "]", Dc, Largeur(80));
    // Stored as it always was: N, U+00AC, U+221E, a space and "noeud cCORG".
    Entete(n, 4, "N\xC2\xAC\xE2\x88\x9E noeud cCORG", R, 0);

    cArray& e = *cCONECu;
    Entete(e, 0, Module1::Titre18(), R, 80);
    Entete(e, 1, Module1::Titre22(), I, 80);
    Entete(e, 2, Module1::Titre23(), I, 80);
    Entete(e, 3, "Young [" + F + "/" + L + "2]", I, Largeur(120));
    Entete(e, 4, Module1::Titre67() + " [" + F + "/" + L + "2]", I, Largeur(140));
    Entete(e, 5, Module1::Titre66() + " [" + L + "2]", Dc, Largeur(100));
    Entete(e, 6, Module1::Titre70() + " [" + L + "4]", ID, Largeur(120));
    Entete(e, 7, Module1::Titre71() + " [" + L + "4]", ID, Largeur(120));
    Entete(e, 8, Module1::Titre72() + " [" + L + "]", Dc, Largeur(110));
    Entete(e, 9, Module1::Titre73() + " [" + L + "]", Dc, Largeur(110));
    Entete(e, 10, Module1::Titre74() + " [" + L + "]", Dc, Largeur(110));
    Entete(e, 11, Module1::Titre14(), Dc, Largeur(80));
    Entete(e, 12, "1er elem", I, 0);

    cArray& p = *cFEXTu;
    Entete(p, 0, Module1::Titre19(), R, 80);
    Entete(p, 1, Module1::Titre219(), I, 80);
    Entete(p, 2, "Fx [" + F + "]", Dc, Largeur(80));
    Entete(p, 3, "Fy [" + F + "]", Dc, Largeur(80));
    Entete(p, 4, "Fz [" + F + "]", Dc, Largeur(80));
    const std::string M = Unites().Moment();
    Entete(p, 5, "Mx [" + M + "]", ID, Largeur(100));
    Entete(p, 6, "My [" + M + "]", ID, Largeur(100));
    Entete(p, 7, "Mz [" + M + "]", ID, Largeur(100));

    cArray& q = *cFREPu;
    Entete(q, 0, Module1::Titre78(), R, 80);
    Entete(q, 1, Module1::Titre18(), I, 80);
    Entete(q, 2, "Fx [" + F + "/" + L + "]", Dc, Largeur(80));
    Entete(q, 3, "Fy [" + F + "/" + L + "]", Dc, Largeur(80));
    Entete(q, 4, "Fz [" + F + "/" + L + "]", Dc, Largeur(80));
    q.bEditable = true;
    q.quoi = 5;

    cArray& s = *cREACu;
    Entete(s, 0, Module1::Titre20(), R, 80);
    Entete(s, 1, Module1::Titre219(), I, 80);
    const char* drapeaux[6] = {"Rx", "Ry", "Rz", "RMx", "RMy", "RMz"};
    for (int64_t c = 0; c < 6; ++c) Entete(s, c + 2, drapeaux[c], R, Largeur(40));
}

// ---------------------------------------------------------------------------------
// Beam stiffness
// ---------------------------------------------------------------------------------

namespace {

// The length of a member along (dx, dy, dz).
template <class T>
T Norme(T dx, T dy, T dz)
{
    using std::pow;
    using std::sqrt;
    return sqrt(pow(dx, 2) + pow(dy, 2) + pow(dz, 2));
}

// A member's length and direction values (Poutre3D::Direction, in its order) over the
// scalar type of the calculation or of the refinement's residual.
template <class T>
void Angles(T dx, T dy, T dz, T (&v)[5])
{
    using std::pow;
    using std::sqrt;
    const T L = Norme(dx, dy, dz);
    const T Lh = sqrt(pow(dx, 2) + pow(dz, 2));
    const bool nul = Module1::EgalApprox(static_cast<double>(L), 0.0);
    v[0] = L;
    v[1] = nul ? T(0) : dy / L;
    v[2] = nul ? T(1) : Lh / L;
    // A vertical member: w along +z.
    const bool vertical = Module1::EgalApprox(static_cast<double>(Lh), 0.0);
    v[3] = vertical ? T(0) : dz / Lh;
    v[4] = vertical ? T(1) : dx / Lh;
}

// R = Rz·Ry, the block of each node's translations and of its rotations: every product
// term that Rz·Ry adds is a zero except one.
template <class T>
void Axes(T sb, T cb, T sa, T ca, T (&R)[3][3])
{
    const T Q[3][3] = {
        {cb * ca, sb, cb * sa},
        {-sb * ca, cb, -sb * sa},
        {-sa, T(0), ca},
    };
    for (int64_t i = 0; i < 3; ++i)
        for (int64_t j = 0; j < 3; ++j) R[i][j] = Q[i][j];
}

// R on each of the four 3 x 3 blocks of B, its zeros left as they are.
template <class T>
void Rotation(T sb, T cb, T sa, T ca, Filaire::Carre<T>& B)
{
    T R[3][3];
    Axes(sb, cb, sa, ca, R);
    for (int64_t o = 0; o < 12; o += 3)
        for (int64_t i = 0; i < 3; ++i)
            for (int64_t j = 0; j < 3; ++j)
                if (R[i][j] != 0) B[o + i][o + j] = R[i][j];
}

// The beam's local stiffness, row by row, over its coefficients a, t, w12, w6, w2, w4,
// v12, v6, v2, v4: bending in u-v (translation v, rotation about w) with Iw, in u-w
// with Iv.
enum : int8_t { kA, kT, kW12, kW6, kW2, kW4, kV12, kV6, kV2, kV4 };
constexpr Filaire::CelluleRaideur kCellules[] = {
    {0, 0, kA, false},    {0, 6, kA, true},     {1, 1, kW12, false},  {1, 5, kW6, false},   {1, 7, kW12, true},
    {1, 11, kW6, false},  {2, 2, kV12, false},  {2, 4, kV6, true},    {2, 8, kV12, true},   {2, 10, kV6, true},
    {3, 3, kT, false},    {3, 9, kT, true},     {4, 2, kV6, true},    {4, 4, kV4, false},   {4, 8, kV6, false},
    {4, 10, kV2, false},  {5, 1, kW6, false},   {5, 5, kW4, false},   {5, 7, kW6, true},    {5, 11, kW2, false},
    {6, 0, kA, true},     {6, 6, kA, false},    {7, 1, kW12, true},   {7, 5, kW6, true},    {7, 7, kW12, false},
    {7, 11, kW6, true},   {8, 2, kV12, true},   {8, 4, kV6, false},   {8, 8, kV12, false},  {8, 10, kV6, false},
    {9, 3, kT, true},     {9, 9, kT, false},    {10, 2, kV6, true},   {10, 4, kV2, false},  {10, 8, kV6, false},
    {10, 10, kV4, false}, {11, 1, kW6, false},  {11, 5, kW2, false},  {11, 7, kW6, true},   {11, 11, kW4, false},
};

}  // namespace

Poutre3D::Direction Poutre3D::Directions(double dx, double dy, double dz)
{
    double v[5];
    Angles(dx, dy, dz, v);
    return Direction{v[0], v[1], v[2], v[3], v[4]};
}

void Poutre3D::ConstB(double sb, double cb, double sa, double ca, double, double)
{
    EffaceRotation();
    Rotation(sb, cb, sa, ca, rotation_);
    EcritRotation(12);
}

template <class T>
bool Poutre3D::CoefficientsDe(int64_t element, T L, T* c) const
{
    using std::pow;
    // A beam without length has no stiffness (refused before any calculation).
    if (!(L > 0) || !std::isfinite(L)) return false;
    const int64_t u = TronqueVersZero(Lit(*cCONEC, element, 3));
    const double e = Lit(*cCONECu, u, 3), g = Lit(*cCONECu, u, 4), a = Lit(*cCONECu, u, 5);
    const double iv = Lit(*cCONECu, u, 6), iw = Lit(*cCONECu, u, 7);
    auto calcule = [&] {
        const T E = e, G = g, A = a, Iv = iv, Iw = iw;
        const T L3 = pow(L, 3), L2 = pow(L, 2);
        c[kA] = E * A / L;
        c[kT] = G * (Iv + Iw) / L;
        c[kW12] = 12 * E * Iw / L3;
        c[kW6] = 6 * E * Iw / L2;
        c[kW2] = 2 * E * Iw / L;
        c[kV12] = 12 * E * Iv / L3;
        c[kV6] = 6 * E * Iv / L2;
        c[kV2] = 2 * E * Iv / L;
        c[kW4] = 2 * c[kW2];
        c[kV4] = 2 * c[kV2];
    };
    if constexpr (std::is_same_v<T, long double>) {
        std::array<uint64_t, 7> cle = {0, 0, Mot(e), Mot(g), Mot(a), Mot(iv), Mot(iw)};
        Mots(L, &cle[0]);
        // A few kept: a split beam's end and interior parts, and the columns, take turns.
        thread_local Derniers<7, kCoefficientsMax, 4> derniers;
        if (const long double* v = derniers.Trouve(cle)) {
            Copie(v, c, size_t(kCoefficientsMax));
            return true;
        }
        calcule();
        derniers.Garde(cle, c);
    } else {
        calcule();
    }
    return true;
}

// For the header's Coefficients, wherever they are emitted.
template bool Poutre3D::CoefficientsDe(int64_t, double, double*) const;
template bool Poutre3D::CoefficientsDe(int64_t, long double, long double*) const;

const Poutres::TableRaideur& Poutre3D::RaideurEnCellules() const { return TableDe<kCellules, 12, false>(); }

double Poutre3D::Longueur(int64_t element) const
{
    // Axe's length without its angles.
    double d[3];
    Vecteur(element, d);
    return Norme(d[0], d[1], d[2]);
}

Poutre3D::Direction Poutre3D::Axe(int64_t element) const
{
    double d[3];
    Vecteur(element, d);
    return Directions(d[0], d[1], d[2]);
}

double Poutre3D::Oriente(int64_t element)
{
    const Direction d = Axe(element);
    ConstB(d.sb, d.cb, d.sa, d.ca, 0.0, 1.0);
    return d.L;
}

long double Poutre3D::AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const
{
    long double v[5];
    Angles(d[0], d[1], d[2], v);
    Axes(v[1], v[2], v[3], v[4], Q);
    return v[0];
}
