// Result access: displacements, loads, elements of a node, stresses and extents.
#include "core/ElemFin.h"

#include "common/Nombres.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <cmath>

void ElemFin::ScanMinMax()
{
    Xmini = Ymini = Zmini = 999999;
    Xmaxi = Ymaxi = Zmaxi = -999999;
    if (NNTu < 1 || !cCORGu) return;
    // Start from the first node so that coordinates beyond the sentinels count too.
    const int64_t nd = NDIM;
    const double x1 = cCORGu->Get(1, 1);
    Xmini = Xmaxi = x1;
    if (nd >= 2) Ymini = Ymaxi = cCORGu->Get(1, 2);
    if (nd == 3) Zmini = Zmaxi = cCORGu->Get(1, 3);
    for (int64_t i = 2; i <= NNTu; ++i) {
        const double x = cCORGu->Get(i, 1);
        if (Xmini > x) Xmini = x;
        if (x > Xmaxi) Xmaxi = x;
        if (nd >= 2) {
            const double y = cCORGu->Get(i, 2);
            if (Ymini > y) Ymini = y;
            if (y > Ymaxi) Ymaxi = y;
        }
        if (nd == 3) {
            const double z = cCORGu->Get(i, 3);
            if (Zmini > z) Zmini = z;
            if (z > Zmaxi) Zmaxi = z;
        }
    }
}

double ElemFin::SommeCouplage(int64_t bloque, double depart) const
{
    if (!cVKR || !cUNO || bloque < 1 || bloque > cVKR->NbLignes) return depart;
    int64_t debut = 1, fin = 0;
    cVKR->EtendueLigne(bloque, debut, fin);
    fin = std::min(fin, cUNO->NbLignes);
    // The cells outside the extent are exact zeros: their products add nothing.
    double R = depart;
    for (int64_t c = debut; c <= fin; ++c) R = cVKR->Val(bloque, c) * cUNO->Val(c, 1) + R;
    return R;
}

double ElemFin::FindDeplacement(int64_t noeud, int64_t ddl)
{
    const int64_t k = NumeroEquation(noeud, ddl);
    if (k > 0) return cUNO->Get(k, 1);
    return 0.0;
}

double ElemFin::FindDeplacementU(int64_t noeud, int64_t ddl) { return FindDeplacement(noeud, ddl); }

double ElemFin::FindFext(int64_t noeud, int64_t ddl)
{
    // The first row whose node, compared as a double, is this one: through the map
    // that the self weight keeps, so the reactions cost no scan per support.
    const CarteFext& carte = CarteFextAJour();
    const auto it = carte.parValeur.find(static_cast<double>(noeud));
    if (it == carte.parValeur.end()) return 0.0;
    return cFEXT->Get(it->second, ddl + 1);
}

int64_t ElemFin::FindElement(int64_t noeud)
{
    const double n = static_cast<double>(noeud);
    const int64_t lignes = cCONECu->NbLignes;
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t j = 1; j <= NNEL; ++j)
            if (cCONECu->Get(i, j) == n) return i;
    return 0;
}

void ElemFin::ContElem(int64_t, std::array<double, 21>& valeurs)
{
    for (size_t i = 1; i <= 8; ++i) valeurs[i] = 0.0;
}

void ElemFin::ContElemU(int64_t, std::array<double, 21>& valeurs)
{
    // The base body of ContElem, not the kind's.
    for (size_t i = 1; i <= 8; ++i) valeurs[i] = 0.0;
}

double ElemFin::VonMises(double a, double b, double c, double d, double e, double f)
{
    double s = std::pow(a - b, 2) + std::pow(b - c, 2);
    s = s + std::pow(c - a, 2);
    double t = std::pow(d, 2) + std::pow(e, 2);
    t = t + std::pow(f, 2);
    return std::sqrt(s + 6 * t) / std::sqrt(2.0);
}

void ElemFin::DpltElem(int64_t, std::array<double, 21>&) {}
void ElemFin::EffortElem(int64_t, std::array<double, 21>&) {}
void ElemFin::DpltElemU(int64_t element, std::array<double, 21>& valeurs) { DpltElem(element, valeurs); }
void ElemFin::EffortElemU(int64_t element, std::array<double, 21>& valeurs) { EffortElem(element, valeurs); }
void ElemFin::ContElemX(int64_t, std::array<double, 21>&, double) {}
double ElemFin::ContrainteMax() { return 0.0; }
