// Plane frame results: end displacements, end forces and stresses of one element or
// user beam, and the displacement, stress and reaction tables.
#include "models/Poutre2D.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <cmath>

namespace {

std::string FormatR() { return Module1::FormatColonne(Module1::NbDigitEntier, 0); }
std::string FormatI() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, 0); }
std::string FormatD() { return Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci); }

// Section, inertia and fibre distance of the user beam of computation element e.
void Section(const ElemFin& m, int64_t e, double& A, double& I, double& v)
{
    const int64_t u = TronqueVersZero(m.cCONEC->Get(e, 3));
    A = m.cCONECu->Get(u, 4);
    I = m.cCONECu->Get(u, 5);
    v = m.cCONECu->Get(u, 6);
}

// Quotients whose divisor the checks refuse at 0: a document read with such a beam
// gives no stress rather than an infinite one.
double Quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

}  // namespace

void Poutre2D::DpltElem(int64_t element, std::array<double, 21>& T)
{
    if (cVEE->NbLignes != 6 || cVEE->NbColonnes != 1) cVEE->imatrice(6, 1);
    if (cB->NbLignes != 6 || cB->NbColonnes != 6) cB->imatrice(6, 6);
    if (cBT->NbLignes != 6 || cBT->NbColonnes != 6) cBT->imatrice(6, 6);
    matrice P;
    P.imatrice(6, 1);
    const int64_t n[2] = {TronqueVersZero(cCONEC->Get(element, 1)), TronqueVersZero(cCONEC->Get(element, 2))};
    for (int64_t i = 0; i < 2; ++i)
        for (int64_t d = 1; d <= 3; ++d) {
            const int64_t q = NumeroEquation(n[i], d);
            cVEE->Put(i * 3 + d, 1, q > 0 ? cUNO->Get(q, 1) : 0.0);
        }
    const double x1 = cCORG->Get(n[0], 1), y1 = cCORG->Get(n[0], 2);
    const double x2 = cCORG->Get(n[1], 1), y2 = cCORG->Get(n[1], 2);
    const double L = std::sqrt(std::pow(x2 - x1, 2) + std::pow(y2 - y1, 2));
    if (L > 0.0 && std::isfinite(L))
        ConstB((y2 - y1) / L, (x2 - x1) / L);
    else
        ConstB(0.0, 0.0);
    P.Multiplication(*cB, *cVEE);
    for (size_t k = 0; k < 6; ++k) T[k] = P.Get(int64_t(k) + 1, 1);
    T[6] = L;
    T[7] = x1;
    T[8] = y1;
    T[9] = x2;
    T[10] = y2;
}

void Poutre2D::EffortElem(int64_t element, std::array<double, 21>& T)
{
    if (cVEE->NbLignes != 6 || cVEE->NbColonnes != 1) cVEE->imatrice(6, 1);
    if (cVKE->NbLignes != 6 || cVKE->NbColonnes != 6) cVKE->imatrice(6, 6);
    matrice F;
    F.imatrice(6, 1);
    for (size_t k = 0; k < 6; ++k) cVEE->Put(int64_t(k) + 1, 1, T[k]);
    ConstKe(element, T[6]);
    F.Multiplication(*cVKE, *cVEE);
    for (size_t k = 0; k < 6; ++k) T[k] = F.Get(int64_t(k) + 1, 1);
}

void Poutre2D::ContElem(int64_t element, std::array<double, 21>& T)
{
    double A, I, v;
    Section(*this, element, A, I, v);
    DpltElem(element, T);
    const double L = T[6];
    EffortElem(element, T);
    const double N = T[0], V = T[1], M = T[2];
    const double sigmaN = -Quotient(N, A);
    const double tau = std::fabs(Quotient(V, A));
    double sigmaB = 0.0, x = 0.0, xmax = 0.0;
    for (int i = 0; i <= 10; ++i) {
        const double s = std::fabs(Quotient((M - L * V * x) * v, I));
        if (s > sigmaB) {
            sigmaB = s;
            xmax = x;
        }
        // A running sum: the last point is 1 to within the sum's rounding.
        x = x + 1.0 / 10;
    }
    T[0] = sigmaN;
    T[1] = tau;
    T[3] = sigmaB;
    T[5] = L;
    T[6] = L * xmax;
    T[7] = VonMises(std::fabs(sigmaN) + sigmaB, 0, 0, 0, tau, 0);
}

void Poutre2D::ContElemX(int64_t element, std::array<double, 21>& T, double x)
{
    double A, I, v;
    Section(*this, element, A, I, v);
    DpltElem(element, T);
    const double L = T[6];
    EffortElem(element, T);
    const double N = T[0], V = T[1], M = T[2];
    T[0] = -Quotient(N, A);
    T[1] = std::fabs(Quotient(V, A));
    T[3] = std::fabs(Quotient((M - V * L * x) * v, I));
    T[5] = L;
    T[7] = VonMises(std::fabs(T[0]) + T[3], 0, 0, 0, T[1], 0);
}

void Poutre2D::DpltElemU(int64_t element, std::array<double, 21>& T)
{
    Poutres::DpltElemU(*this, Disposition(), element, T);
}

void Poutre2D::EffortElemU(int64_t element, std::array<double, 21>& T)
{
    Poutres::EffortElemU(*this, Disposition(), element, T);
}

void Poutre2D::ContElemU(int64_t element, std::array<double, 21>& T)
{
    Poutres::ContElemU(*this, Disposition(), element, T, {0, 1, 3, 7}, 3, 6, 5);
}

double Poutre2D::ContrainteMax() { return Poutres::ContrainteMax(*this); }

// ---------------------------------------------------------------------------------
// Result tables
// ---------------------------------------------------------------------------------

void Poutre2D::Deplacements()
{
    const std::string L = UniteLongueur;
    const int64_t w = Poutres::Largeur(80);
    Poutres::Deplacements(*this, {{Module1::Titre21(), 80, FormatR()},
                                  {"dx [" + L + "]", w, FormatD()},
                                  {"dy [" + L + "]", w, FormatD()},
                                  {"dMz", w, FormatD()}});
}

void Poutre2D::Reactions()
{
    const std::string F = UniteForce;
    const std::string L = UniteLongueur;
    const int64_t w = Poutres::Largeur(80);
    Poutres::Reactions(*this, {{Module1::Titre20(), 80, FormatR()},
                               {Module1::Titre219(), 80, FormatI()},
                               {"Rx [" + F + "]", w, FormatD()},
                               {"Ry [" + F + "]", w, FormatD()},
                               {"Rz [" + F + "." + L + "]", w,
                                Module1::FormatColonne(Module1::NbDigitEntier + 4, Module1::NbDigitDeci)}});
}

void Poutre2D::Contraintes()
{
    cArray& r = *cResult;
    r.iArray(NELTu, 4);
    r.quoi = 12;
    const std::string u = " [" + Unites().Contrainte() + "]";
    Poutres::Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    Poutres::Entete(r, 1, Module1::Titre36() + u, FormatD(), Poutres::Largeur(125));
    Poutres::Entete(r, 2, Module1::Titre37() + u, FormatD(), Poutres::Largeur(130));
    Poutres::Entete(r, 3, Module1::Titre39() + u, FormatD(), Poutres::Largeur(155));
    Poutres::Entete(r, 4, "von Mises" + u, FormatD(), Poutres::Largeur(135));
    for (int64_t i = 1; i <= NELTu; ++i) {
        ContElemU(i, TorCont);
        r.Put(i, 1, TorCont[0]);
        r.Put(i, 2, TorCont[1]);
        r.Put(i, 3, TorCont[3]);
        r.Put(i, 4, TorCont[7]);
    }
}
