// Plane frame: the example model, the user table headers and the beam stiffness.
#include "models/Poutre2D.h"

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

Poutre2D::Poutre2D() : Poutres(3, {0, 1, 3, 7}) {}

const GenreModele& Poutre2D::Genre() const
{
    static const GenreModele& g = *TableGenres::De(22);
    return g;
}

void Poutre2D::iElemFin() { Exemple(22, 2, 3, 8, {200000, 400, 13333, 10, 7.8}, {2, 0, -100}); }

void Poutre2D::InitEntete()
{
    const std::string L = UniteLongueur;
    const std::string F = UniteForce;
    const std::string R = FormatR(), I = FormatI(), Dc = FormatD(), ID = FormatID();

    TitrePb = Module1::TitrePb22();

    cArray& n = *cCORGu;
    Entete(n, 0, Module1::Titre17(), R, 80);
    Entete(n, 1, "x [" + L + "]", Dc, Largeur(80));
    Entete(n, 2, "y [" + L + "]", Dc, Largeur(80));
    // Stored as it always was: N, U+00AC, U+221E, a space and "noeud cCORG".
    Entete(n, 3, "N\xC2\xAC\xE2\x88\x9E noeud cCORG", R, 0);

    cArray& e = *cCONECu;
    Entete(e, 0, Module1::Titre18(), R, 80);
    Entete(e, 1, Module1::Titre22(), I, 80);
    Entete(e, 2, Module1::Titre23(), I, 80);
    Entete(e, 3, "Young [" + F + "/" + L + "2]", I, Largeur(110));
    Entete(e, 4, Module1::Titre66() + " [" + L + "2]", Dc, Largeur(105));
    Entete(e, 5, Module1::Titre71() + " [" + L + "4]", ID, Largeur(120));
    Entete(e, 6, Module1::Titre73() + " [" + L + "]", Dc, Largeur(115));
    Entete(e, 7, Module1::Titre14(), Dc, Largeur(80));
    Entete(e, 8, "1er elem", I, 0);

    cArray& p = *cFEXTu;
    Entete(p, 0, Module1::Titre19(), R, 80);
    Entete(p, 1, Module1::Titre219(), I, 80);
    Entete(p, 2, "Fx [" + F + "]", Dc, Largeur(80));
    Entete(p, 3, "Fy [" + F + "]", Dc, Largeur(80));
    // The moment column compares its floor with the digit width plus 4.
    Entete(p, 4, "Mz [" + Unites().Moment() + "]", ID,
           static_cast<int64_t>(std::max(90.0, static_cast<double>(LargeurChiffres() + 4))));

    cArray& q = *cFREPu;
    Entete(q, 0, Module1::Titre78(), R, 80);
    Entete(q, 1, Module1::Titre18(), I, 80);
    Entete(q, 2, "Fx [" + F + "/" + L + "]", Dc, Largeur(80));
    Entete(q, 3, "Fy [" + F + "/" + L + "]", Dc, Largeur(80));
    q.quoi = 5;
    q.bEditable = true;

    cArray& s = *cREACu;
    Entete(s, 0, Module1::Titre20(), R, 80);
    Entete(s, 1, Module1::Titre219(), I, 80);
    Entete(s, 2, "Rx", I, 40);
    Entete(s, 3, "Ry", I, 40);
    Entete(s, 4, "RMz", I, 40);
}

// ---------------------------------------------------------------------------------
// Beam stiffness
// ---------------------------------------------------------------------------------

namespace {

// The length of a beam along (dx, dy).
template <class T>
T Norme(T dx, T dy)
{
    using std::pow;
    using std::sqrt;
    return sqrt(pow(dx, 2) + pow(dy, 2));
}

// The sine and cosine of a beam along (dx, dy), (0, 0) for one without length; returns
// the length.
template <class T>
T Direction(T dx, T dy, T& s, T& c)
{
    const T L = Norme(dx, dy);
    const bool longueur = L > 0 && std::isfinite(L);
    s = longueur ? dy / L : T(0);
    c = longueur ? dx / L : T(0);
    return L;
}

// The rotation of both nodes' dofs at sine s and cosine c into R.
template <class T>
void Rotation(T s, T c, Filaire::Carre<T>& R)
{
    T Q[3][3];
    Filaire::AxesPlans(s, c, Q);
    for (int64_t o = 0; o <= 3; o += 3) {
        for (int64_t i = 0; i < 2; ++i)
            for (int64_t j = 0; j < 2; ++j) R[o + i][o + j] = Q[i][j];
        R[o + 2][o + 2] = 1;
    }
}

// The beam's local stiffness, row by row, over its coefficients k1, k2, k3, k4, 2·k4.
constexpr Filaire::CelluleRaideur kCellules[] = {
    {0, 0, 0, false}, {0, 3, 0, true},  {1, 1, 1, false}, {1, 2, 2, false}, {1, 4, 1, true},
    {1, 5, 2, false}, {2, 1, 2, false}, {2, 2, 4, false}, {2, 4, 2, true},  {2, 5, 3, false},
    {3, 0, 0, true},  {3, 3, 0, false}, {4, 1, 1, true},  {4, 2, 2, true},  {4, 4, 1, false},
    {4, 5, 2, true},  {5, 1, 2, false}, {5, 2, 3, false}, {5, 4, 2, true},  {5, 5, 4, false},
};

}  // namespace

template <class T>
bool Poutre2D::CoefficientsDe(int64_t element, T L, T* c) const
{
    using std::pow;
    // A beam without length has no stiffness (refused before any calculation).
    if (!(L > 0) || !std::isfinite(L)) return false;
    const int64_t u = TronqueVersZero(Lit(*cCONEC, element, 3));
    const double e = Lit(*cCONECu, u, 3), a = Lit(*cCONECu, u, 4), i = Lit(*cCONECu, u, 5);
    auto calcule = [&] {
        const T E = e, A = a, I = i;
        const T k4 = 2 * E * I / L;
        c[0] = E * A / L;
        c[1] = 12 * E * I / pow(L, 3);
        c[2] = 6 * E * I / pow(L, 2);
        c[3] = k4;
        c[4] = 2 * k4;
    };
    if constexpr (std::is_same_v<T, long double>) {
        std::array<uint64_t, 5> cle = {0, 0, Mot(e), Mot(a), Mot(i)};
        Mots(L, &cle[0]);
        // A few kept: a split beam's end and interior parts, and the columns, take turns.
        thread_local Derniers<5, 5, 4> derniers;
        if (const long double* v = derniers.Trouve(cle)) {
            Copie(v, c, 5);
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
template bool Poutre2D::CoefficientsDe(int64_t, double, double*) const;
template bool Poutre2D::CoefficientsDe(int64_t, long double, long double*) const;

const Poutres::TableRaideur& Poutre2D::RaideurEnCellules() const { return TableDe<kCellules, 6, true>(); }

void Poutre2D::ConstB(double s, double c)
{
    EffaceRotation();
    Rotation(s, c, rotation_);
    EcritRotation(6);
}

double Poutre2D::Axe(int64_t element, double& s, double& c) const
{
    double d[3];
    Vecteur(element, d);
    return Direction(d[0], d[1], s, c);
}

double Poutre2D::Oriente(int64_t element)
{
    double s = 0.0, c = 0.0;
    const double L = Axe(element, s, c);
    ConstB(s, c);
    return L;
}

double Poutre2D::Longueur(int64_t element) const
{
    // Axe's length without its sine and cosine.
    double d[3];
    Vecteur(element, d);
    return Norme(d[0], d[1]);
}

long double Poutre2D::AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const
{
    long double s = 0.0L, c = 0.0L;
    const long double L = Direction(d[0], d[1], s, c);
    AxesPlans(s, c, Q);
    return L;
}
