// Space frame results: the section and stresses the shared bodies read, and the
// displacement, stress and reaction tables.
#include "models/Poutre3D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <cmath>

void Poutre3D::Section(int64_t element, Coupe& c) const
{
    const int64_t u = TronqueVersZero(Lit(*cCONEC, element, 3));
    const cArray& t = *cCONECu;
    c.s = {Lit(t, u, 5), Lit(t, u, 6), Lit(t, u, 7), Lit(t, u, 8), Lit(t, u, 9), Lit(t, u, 10)};
}

// The moments about w and v at x from the end forces (N, Vv, Vw, Mt, Mv, Mw) at node 1,
// each over its own section modulus.
double Poutre3D::Flexion(const Coupe& c, double x) const
{
    const double L = c.L, Vv = c.f[1], Vw = c.f[2], Mv = c.f[4], Mw = c.f[5];
    const double Iv = c.s[1], Iw = c.s[2], cv = c.s[4], cw = c.s[5];
    return Quotient(std::fabs(L * Vw * x + Mv) * cw, Iv) + Quotient(std::fabs(Mw - L * Vv * x) * cv, Iw);
}

void Poutre3D::Flexions(const Coupe& c, const double* x, double* f, int n) const
{
    for (int i = 0; i < n; ++i) f[i] = Poutre3D::Flexion(c, x[i]);
}

double Poutre3D::Cisaillement(const Coupe& c, std::array<double, 21>& T) const
{
    const double A = c.s[0], Iv = c.s[1], Iw = c.s[2], r = c.s[3];
    const double tauV = std::fabs(Quotient(c.f[1], A));
    const double tauW = std::fabs(Quotient(c.f[2], A));
    const double tauT = Quotient(r * c.f[3], Iv + Iw);
    T[1] = tauV;
    T[2] = tauW;
    T[3] = tauT;
    return std::sqrt(std::pow(tauV, 2) + std::pow(tauW, 2)) + std::fabs(tauT);
}

void Poutre3D::ContElemX(int64_t element, std::array<double, 21>& T, double x)
{
    Poutres::ContElemX(element, T, x);
    if (ElementCalcule(element)) T[6] = x * T[5];
}

// ---------------------------------------------------------------------------------
// Result tables
// ---------------------------------------------------------------------------------

void Poutre3D::Deplacements()
{
    const std::string L = UniteLongueur;
    const std::string rad = Module1::Unites::Rotation();
    const int64_t w = Largeur(80);
    TableDeplacements({{Module1::Titre21(), 80, FormatR()},
                       {"dx [" + L + "]", w, FormatD()},
                       {"dy [" + L + "]", w, FormatD()},
                       {"dz [" + L + "]", w, FormatD()},
                       {"dMx [" + rad + "]", w, FormatD()},
                       {"dMy [" + rad + "]", w, FormatD()},
                       {"dMz [" + rad + "]", w, FormatD()}});
}

void Poutre3D::Reactions()
{
    const std::string F = UniteForce;
    const std::string M = Unites().Moment();
    const int64_t w = Largeur(80);
    const int64_t wm = Largeur(100);
    // The moments: four more integer digits, and the decimals of the other columns (in
    // large units a moment without them could lose most of its value).
    const std::string fm = Module1::FormatColonne(Module1::NbDigitEntier + 4, Module1::NbDigitDeci);
    TableReactions({{Module1::Titre20(), 80, FormatR()},
                    {Module1::Titre219(), 80, FormatI()},
                    {"Rx [" + F + "]", w, FormatD()},
                    {"Ry [" + F + "]", w, FormatD()},
                    {"Rz [" + F + "]", w, FormatD()},
                    {"RMx [" + M + "]", wm, fm},
                    {"RMy [" + M + "]", wm, fm},
                    {"RMz [" + M + "]", wm, fm}});
}

void Poutre3D::Contraintes()
{
    cArray& r = *cResult;
    r.iArray(NELTu, 5);
    r.quoi = 12;
    const std::string u = " [" + Unites().Contrainte() + "]";
    const std::string D = FormatD();
    Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    Entete(r, 1, Module1::Titre36() + u, D, Largeur(125));
    Entete(r, 2, Module1::Titre37() + u, D, Largeur(125));
    Entete(r, 3, Module1::Titre38() + u, D, Largeur(125));
    Entete(r, 4, Module1::Titre39() + u, D, Largeur(155));
    // Always 135, whatever the digit counts: the title in any unit.
    Entete(r, 5, "von Mises" + u, D, 135);
    for (int64_t i = 1; i <= NELTu; ++i) {
        ContElemU(i, TorCont);
        r.Put(i, 1, TorCont[0]);
        r.Put(i, 2, std::sqrt(std::pow(TorCont[2], 2) + std::pow(TorCont[1], 2)));
        r.Put(i, 3, TorCont[3]);
        r.Put(i, 4, TorCont[4]);
        r.Put(i, 5, TorCont[7]);
    }
}
