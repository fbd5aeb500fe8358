// The plate's result tables: displacements, reactions and stresses, read from the
// computation tables and the solution of the last calculation only.
//
// Every stress is the one at the plate's surface: σx = 6·Mx/t², σy = 6·My/t² and the
// shear τ = 6·Mxy/t², and the von Mises stress is theirs, √(σx² − σx·σy + σy² + 3·τ²).
// Every value is the one of the element's corner of largest von Mises stress.
#include "models/FlexPlaque.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Nodes, corners and nodal values (u, unless null) of computation element e; false
// when the element or one of its nodes lies outside the last calculation's tables.
bool ElementCalcule(const ElemFin& m, int64_t e, double x[4], double y[4], double* u)
{
    if (!m.cCONEC || !m.cCORG || !m.cIVK || !m.cUNO || e < 1 || e > m.NELT || e > m.cCONEC->NbLignes ||
        m.cCONEC->NbColonnes < 4 || m.cCORG->NbColonnes < 2)
        return false;
    for (int64_t k = 0; k < 4; ++k) {
        const int64_t n = TronqueVersZero(m.cCONEC->Val(e, k + 1));
        if (n < 1 || n > m.NNT || n > m.cCORG->NbLignes) return false;
        x[k] = m.cCORG->Val(n, 1);
        y[k] = m.cCORG->Val(n, 2);
        if (m.NDLN < 3 || n > m.cIVK->NbLignes / m.NDLN || m.cIVK->NbColonnes < 1) return false;
        if (!u) continue;
        for (int64_t j = 1; j <= 3; ++j) {
            const int64_t q = m.NumeroEquation(n, j);
            u[3 * k + j - 1] = q > 0 ? m.cUNO->Val(q, 1) : 0.0;
        }
    }
    return true;
}

}  // namespace

// The first two degrees of freedom are rotations, their loads and reactions moments.
void FlexPlaque::Deplacements()
{
    const std::string rad = Module1::Unites::Rotation();
    Triangles::Deplacements(*this, {{"Mx", rad}, {"My", rad}, {"z", UniteLongueur}});
}

void FlexPlaque::Reactions()
{
    const std::string M = Unites().Moment();
    Triangles::Reactions(*this, {{"Mx", M, 100}, {"My", M, 100}, {"z", UniteForce}});
}

void FlexPlaque::ContElem(int64_t element, std::array<double, 21>& valeurs)
{
    double x[4], y[4], u[12];
    // The corner moments stay in cVEE (0 for an element outside the calculation).
    Triangles::Taille(*cVEE, 12, 1);
    cVEE->Zero();
    if (!ElementCalcule(*this, element, x, y, u)) {
        for (size_t i : {1, 2, 5, 6, 7}) valeurs[i] = 0.0;
        return;
    }
    const bool miroir = x[3] - x[0] < 0;
    // The mirror image of the standard layout has θy and Mxy of the other sign.
    double ue[12];
    for (int64_t i = 1; i <= 12; ++i) ue[i - 1] = miroir && i % 3 == 2 ? -u[i - 1] : u[i - 1];
    double he[12][12];
    MomentsCoins(he, std::fabs(x[3] - x[0]), std::fabs(y[3] - y[0]));
    // He·ue summed from 0.0 over k in order, as matrice's Multiplication sums it.
    double mc[12];
    for (int64_t i = 0; i < 12; ++i) {
        double s = 0.0;
        for (int64_t k = 0; k < 12; ++k) s = s + he[i][k] * ue[k];
        mc[i] = miroir && i % 3 == 2 ? -s : s;
        cVEE->Pose(i + 1, 1, mc[i]);
    }

    // From the solution to its low parts, in extended precision, where it is at hand.
    if (MomentsEtendus(element, x, y, mc, incertitudes_))
        for (int64_t i = 0; i < 12; ++i) cVEE->Pose(i + 1, 1, mc[i]);
    Valeurs(mc, section, valeurs);
}

bool FlexPlaque::ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const
{
    double x[4], y[4], mc[12];
    if (!ElementCalcule(*this, element, x, y, nullptr) || !MomentsEtendus(element, x, y, mc, notes)) return false;
    Valeurs(mc, section, valeurs);
    return true;
}

namespace {

// The extended corner-moment matrix last worked out on this thread, and the numbers it
// was worked out from: on a regular mesh every element finds it there.
struct DerniersCoins {
    bool pret = false;
    long double a = 0, b = 0;
    double young = 0, epaisseur = 0, poisson = 0;
    // Whether its cells at the table's zeros are zeros (not NaN): products with them are
    // then zeros too, for finite displacements.
    bool zeros = false;
    long double hl[12][12] = {};
};
thread_local DerniersCoins derniersCoins;

}  // namespace

bool FlexPlaque::MomentsEtendus(int64_t element, const double (&x)[4], const double (&y)[4], double (&mc)[12],
                                Incertitudes& notes) const
{
    // Less corner 1's deflection (a rigid motion, which bends nothing), rounded once.
    long double ul[12], bas[12];
    if (!SolutionElement(element, ul, bas)) return false;
    const bool miroir = x[3] - x[0] < 0;
    const long double a = std::fabs(static_cast<long double>(x[3]) - x[0]);
    const long double b = std::fabs(static_cast<long double>(y[3]) - y[0]);
    using Triangles::MemesBits;
    DerniersCoins& c = derniersCoins;
    if (!c.pret || !MemesBits(c.a, a) || !MemesBits(c.b, b) || !MemesBits(c.young, Young) ||
        !MemesBits(c.epaisseur, section) || !MemesBits(c.poisson, poisson)) {
        MomentsCoins(c.hl, a, b);
        // Every zero of the table gives the same cell.
        static_assert((kMotifCoins[0] >> 4 & 1u) == 0, "");
        c.zeros = c.hl[0][4] == 0;
        c.a = a;
        c.b = b;
        c.young = Young;
        c.epaisseur = section;
        c.poisson = poisson;
        c.pret = true;
    }
    const long double(&hl)[12][12] = c.hl;
    long double v[12];
    bool finis = c.zeros;
    for (int64_t i = 0; i < 12; ++i) {
        const long double d = i % 3 == 2 ? (ul[i] - ul[2]) + (bas[i] - bas[2]) : ul[i] + bas[i];
        v[i] = miroir && i % 3 == 1 ? -d : d;
        finis = finis && std::isfinite(v[i]);
    }
    // The stress columns: 6·M/t² of each moment.
    const size_t colonnes[3] = {1, 2, 5};
    auto ecrit = [&](int64_t i, long double s, long double termes) {
        const long double mi = miroir && i % 3 == 2 ? -s : s;
        mc[i] = static_cast<double>(mi);
        notes.Note(colonnes[i % 3], 0, mi, EcartEtendu(mi, termes, 16));
    };
    if (finis) {
        // The products with the table's zeros are zeros, which leave a sum begun at +0
        // as it is: only the others are summed, in the same order.
        Triangles::Pour<12>([&](auto i) {
            constexpr int l = Triangles::Indice<decltype(i)>;
            long double s = 0.0L, termes = 0.0L;
            Triangles::Pour<12>([&](auto k) {
                constexpr int j = Triangles::Indice<decltype(k)>;
                if constexpr ((kMotifCoins[size_t(l)] >> j & 1u) != 0) {
                    const long double p = hl[l][j] * v[j];
                    s += p;
                    termes += std::fabs(p);
                }
            });
            ecrit(l, s, termes);
        });
        return true;
    }
    for (int64_t i = 0; i < 12; ++i) {
        long double s = 0.0L, termes = 0.0L;
        for (int64_t k = 0; k < 12; ++k) {
            s += hl[i][k] * v[k];
            termes += std::fabs(hl[i][k] * v[k]);
        }
        ecrit(i, s, termes);
    }
    return true;
}

void FlexPlaque::Valeurs(const double (&mc)[12], double t, std::array<double, 21>& valeurs)
{
    double vm = 0.0;
    for (int64_t k = 1; k <= 4; ++k) {
        const double sx = 6 * mc[3 * k - 3] / t / t;
        const double sy = 6 * mc[3 * k - 2] / t / t;
        const double tau = 6 * mc[3 * k - 1] / t / t;
        const double v = VonMisesDe(sx, sy, 0, tau, 0, 0);
        // On a tie the earlier corner stays.
        if (k == 1 || std::fabs(v) > std::fabs(vm)) {
            valeurs[1] = sx;
            valeurs[2] = sy;
            valeurs[5] = tau;
            // One shear stress: the record's second shear place stays empty.
            valeurs[6] = 0.0;
            valeurs[7] = v;
            vm = v;
        }
    }
}

void FlexPlaque::Contraintes()
{
    // The twisting title says which of the shear stresses it shows (see above).
    const std::string x = Module1::Titre39() + " X", y = Module1::Titre39() + " Y";
    const std::string torsion = Module1::Titre38() + " 6Mxy/t2";
    // Each column wide enough for its title in any unit.
    Triangles::Contraintes(*this, {{x.c_str(), 1, 170},
                                   {y.c_str(), 2, 170},
                                   {torsion.c_str(), 5, 175},
                                   {"von Mises", 7, 135}});
}

double FlexPlaque::ContrainteMax() { return Triangles::ContrainteMax(*this); }
