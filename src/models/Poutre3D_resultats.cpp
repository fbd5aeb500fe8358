// Space frame results: end displacements, end forces and stresses of one element or
// user beam, and the displacement, stress and reaction tables.
#include "models/Poutre3D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <cmath>

namespace {

std::string FormatR() { return Module1::FormatColonne(Module1::NbDigitEntier, 0); }
std::string FormatI() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, 0); }
std::string FormatD() { return Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci); }

// Entries the per-element queries fill: 12 end values, the length, 6 coordinates.
constexpr size_t kEntrees = 19;

// A computation element of the last valid calculation, its nodes in its node table.
bool ElementCalcule(const ElemFin& m, int64_t e)
{
    if (!Poutres::ResultatsValides(m) || e < 1 || e > m.NELT) return false;
    const int64_t p = TronqueVersZero(m.cCONEC->Get(e, 1));
    const int64_t q = TronqueVersZero(m.cCONEC->Get(e, 2));
    const int64_t u = TronqueVersZero(m.cCONEC->Get(e, 3));
    return p >= 1 && p <= m.NNT && q >= 1 && q <= m.NNT && u >= 1 && u <= Poutres::Lignes(m.NELTu, m.cCONECu.get());
}

void Efface(std::array<double, 21>& T, size_t n)
{
    for (size_t k = 0; k < n; ++k) T[k] = 0.0;
}

// Section properties of the user beam of computation element e.
struct Section {
    double A, Iv, Iw, r, cv, cw;
};
Section SectionDe(const ElemFin& m, int64_t e)
{
    const int64_t u = TronqueVersZero(m.cCONEC->Get(e, 3));
    const cArray& c = *m.cCONECu;
    return {c.Get(u, 5), c.Get(u, 6), c.Get(u, 7), c.Get(u, 8), c.Get(u, 9), c.Get(u, 10)};
}

// Quotients whose divisor the checks refuse at 0: a document read with such a beam
// gives no stress rather than an infinite one.
double Quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// Bending stress at the relative position x from the end forces at node 1: the
// moments about w and v at x, each over its own section modulus.
double Flexion(const Section& s, double L, double Vv, double Vw, double Mv, double Mw, double x)
{
    return Quotient(std::fabs(L * Vw * x + Mv) * s.cw, s.Iv) + Quotient(std::fabs(Mw - L * Vv * x) * s.cv, s.Iw);
}

}  // namespace

void Poutre3D::DpltElem(int64_t element, std::array<double, 21>& T)
{
    if (!ElementCalcule(*this, element)) {
        Efface(T, kEntrees);
        return;
    }
    if (cB->NbLignes != 12 || cB->NbColonnes != 12) cB->imatrice(12, 12);
    if (cBT->NbLignes != 12 || cBT->NbColonnes != 12) cBT->imatrice(12, 12);
    matrice G, P;
    G.imatrice(12, 1);
    P.imatrice(12, 1);
    const int64_t n[2] = {TronqueVersZero(cCONEC->Get(element, 1)), TronqueVersZero(cCONEC->Get(element, 2))};
    for (int64_t i = 0; i < 2; ++i)
        for (int64_t d = 1; d <= 6; ++d) {
            const int64_t q = NumeroEquation(n[i], d);
            G.Put(i * 6 + d, 1, q > 0 ? cUNO->Get(q, 1) : 0.0);
        }
    double x[2][3];
    for (int64_t i = 0; i < 2; ++i)
        for (int64_t k = 0; k < 3; ++k) x[i][k] = cCORG->Get(n[i], k + 1);
    const Direction d = Directions(x[1][0] - x[0][0], x[1][1] - x[0][1], x[1][2] - x[0][2]);
    ConstB(d.sb, d.cb, d.sa, d.ca, 0.0, 1.0);
    P.Multiplication(*cB, G);
    for (size_t k = 0; k < 12; ++k) T[k] = P.Get(int64_t(k) + 1, 1);
    T[12] = d.L;
    for (size_t k = 0; k < 3; ++k) {
        T[13 + k] = x[0][k];
        T[16 + k] = x[1][k];
    }
}

void Poutre3D::EffortElem(int64_t element, std::array<double, 21>& T)
{
    if (!ElementCalcule(*this, element)) {
        Efface(T, 12);
        return;
    }
    if (cVEE->NbLignes != 12 || cVEE->NbColonnes != 1) cVEE->imatrice(12, 1);
    if (cVKE->NbLignes != 12 || cVKE->NbColonnes != 12) cVKE->imatrice(12, 12);
    matrice F;
    F.imatrice(12, 1);
    for (size_t k = 0; k < 12; ++k) cVEE->Put(int64_t(k) + 1, 1, T[k]);
    ConstKe(element, T[12]);
    F.Multiplication(*cVKE, *cVEE);
    for (size_t k = 0; k < 12; ++k) T[k] = F.Get(int64_t(k) + 1, 1);
}

void Poutre3D::ContElem(int64_t element, std::array<double, 21>& T)
{
    if (!ElementCalcule(*this, element)) {
        Efface(T, kEntrees);
        return;
    }
    const Section s = SectionDe(*this, element);
    DpltElem(element, T);
    const double L = T[12];
    EffortElem(element, T);
    const double N = T[0], Vv = T[1], Vw = T[2], Mt = T[3], Mv = T[4], Mw = T[5];
    const double sigmaN = -Quotient(N, s.A);
    const double tauV = std::fabs(Quotient(Vv, s.A));
    const double tauW = std::fabs(Quotient(Vw, s.A));
    const double tauT = Quotient(s.r * Mt, s.Iv + s.Iw);
    double sigmaB = 0.0, x = 0.0, xmax = 0.0;
    for (int i = 0; i <= 10; ++i) {
        const double b = Flexion(s, L, Vv, Vw, Mv, Mw, x);
        if (b > sigmaB) {
            sigmaB = b;
            xmax = x;
        }
        // A running sum: the last point is 1 to within the sum's rounding.
        x = x + 1.0 / 10;
    }
    const double tau = std::sqrt(std::pow(tauV, 2) + std::pow(tauW, 2)) + std::fabs(tauT);
    T[0] = sigmaN;
    T[1] = tauV;
    T[2] = tauW;
    T[3] = tauT;
    T[4] = sigmaB;
    T[5] = L;
    T[6] = L * xmax;
    T[7] = VonMises(std::fabs(sigmaN) + sigmaB, 0, 0, 0, tau, 0);
}

void Poutre3D::ContElemX(int64_t element, std::array<double, 21>& T, double x)
{
    if (!ElementCalcule(*this, element)) {
        Efface(T, kEntrees);
        return;
    }
    const Section s = SectionDe(*this, element);
    DpltElem(element, T);
    const double L = T[12];
    EffortElem(element, T);
    const double N = T[0], Vv = T[1], Vw = T[2], Mt = T[3], Mv = T[4], Mw = T[5];
    const double sigmaN = -Quotient(N, s.A);
    const double tauV = std::fabs(Quotient(Vv, s.A));
    const double tauW = std::fabs(Quotient(Vw, s.A));
    const double tauT = Quotient(s.r * Mt, s.Iv + s.Iw);
    const double sigmaB = Flexion(s, L, Vv, Vw, Mv, Mw, x);
    const double tau = std::sqrt(std::pow(tauV, 2) + std::pow(tauW, 2)) + std::fabs(tauT);
    T[0] = sigmaN;
    T[1] = tauV;
    T[2] = tauW;
    T[3] = tauT;
    T[4] = sigmaB;
    T[5] = L;
    T[6] = x * L;
    T[7] = VonMises(std::fabs(sigmaN) + sigmaB, 0, 0, 0, tau, 0);
}

void Poutre3D::DpltElemU(int64_t element, std::array<double, 21>& T)
{
    Poutres::DpltElemU(*this, Disposition(), element, T);
}

void Poutre3D::EffortElemU(int64_t element, std::array<double, 21>& T)
{
    Poutres::EffortElemU(*this, Disposition(), element, T);
}

void Poutre3D::ContElemU(int64_t element, std::array<double, 21>& T)
{
    Poutres::ContElemU(*this, Disposition(), element, T, {0, 1, 2, 3, 4, 7}, 4, 6, 5);
}

double Poutre3D::ContrainteMax() { return Poutres::ContrainteMax(*this); }

// ---------------------------------------------------------------------------------
// Result tables
// ---------------------------------------------------------------------------------

void Poutre3D::Deplacements()
{
    const std::string L = UniteLongueur;
    const int64_t w = Poutres::Largeur(80);
    Poutres::Deplacements(*this, {{Module1::Titre21(), 80, FormatR()},
                                  {"dx [" + L + "]", w, FormatD()},
                                  {"dy [" + L + "]", w, FormatD()},
                                  {"dz [" + L + "]", w, FormatD()},
                                  {"dMx", w, FormatD()},
                                  {"dMy", w, FormatD()},
                                  {"dMz", w, FormatD()}});
}

void Poutre3D::Reactions()
{
    const std::string F = UniteForce;
    const std::string L = UniteLongueur;
    const int64_t w = Poutres::Largeur(80);
    const int64_t wm = Poutres::Largeur(100);
    // The moments: four more integer digits, and the decimals of the other columns (in
    // large units a moment without them could lose most of its value).
    const std::string fm = Module1::FormatColonne(Module1::NbDigitEntier + 4, Module1::NbDigitDeci);
    Poutres::Reactions(*this, {{Module1::Titre20(), 80, FormatR()},
                               {Module1::Titre219(), 80, FormatI()},
                               {"Rx [" + F + "]", w, FormatD()},
                               {"Ry [" + F + "]", w, FormatD()},
                               {"Rz [" + F + "]", w, FormatD()},
                               {"RMx [" + F + "." + L + "]", wm, fm},
                               {"RMy [" + F + "." + L + "]", wm, fm},
                               {"RMz [" + F + "." + L + "]", wm, fm}});
}

void Poutre3D::Contraintes()
{
    cArray& r = *cResult;
    r.iArray(NELTu, 5);
    r.quoi = 12;
    const std::string u = " [" + Unites().Contrainte() + "]";
    const std::string D = FormatD();
    Poutres::Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    Poutres::Entete(r, 1, Module1::Titre36() + u, D, Poutres::Largeur(125));
    Poutres::Entete(r, 2, Module1::Titre37() + u, D, Poutres::Largeur(125));
    Poutres::Entete(r, 3, Module1::Titre38() + u, D, Poutres::Largeur(125));
    Poutres::Entete(r, 4, Module1::Titre39() + u, D, Poutres::Largeur(155));
    // Always 135, whatever the digit counts: the title in any unit.
    Poutres::Entete(r, 5, "von Mises" + u, D, 135);
    for (int64_t i = 1; i <= NELTu; ++i) {
        ContElemU(i, TorCont);
        r.Put(i, 1, TorCont[0]);
        r.Put(i, 2, std::sqrt(std::pow(TorCont[2], 2) + std::pow(TorCont[1], 2)));
        r.Put(i, 3, TorCont[3]);
        r.Put(i, 4, TorCont[4]);
        r.Put(i, 5, TorCont[7]);
    }
}
