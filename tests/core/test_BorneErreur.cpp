// The estimate of ‖|K⁻¹|·w‖∞ on K = tridiag(-1, 2, -1), whose inverse is known and
// positive, so that the norm is the largest entry of K⁻¹·w: the search finds it, and
// finds the same when its first step was solved beforehand with another right-hand
// side. On matrices whose inverse has both signs, it stays a lower bound within a
// factor of 3 of the truth, ended on its first step or not.
#include "core/BorneErreur.h"

#include "common/PagesLarges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// K·x = b for K = tridiag(-1, 2, -1) of order n, by elimination down the chain.
void ResoutChaine(double* b, int64_t n)
{
    std::vector<double> d(static_cast<size_t>(n));
    d[0] = 2.0;
    for (int64_t i = 1; i < n; ++i) {
        const double f = -1.0 / d[size_t(i - 1)];
        d[size_t(i)] = 2.0 + f;
        b[i] -= f * b[i - 1];
    }
    b[n - 1] /= d[size_t(n - 1)];
    for (int64_t i = n - 1; i-- > 0;) b[i] = (b[i] + b[i + 1]) / d[size_t(i)];
}

TEST(BorneErreur, TheLargestRowOfTheInverseTimesTheWeightsIsFoundWithOrWithoutItsFirstStepSolvedBefore)
{
    // 20,000 rows: the first reading is shared out in ranges.
    for (const int64_t n : {1, 2, 7, 50, 1000, 20000}) {
        SCOPED_TRACE(n);
        // Weights with zeros and a spread of sizes, as residuals have.
        VecteurPages<double> w(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) w[size_t(i)] = i % 5 == 3 ? 0.0 : 1.0 + double((i * 37) % 11) * 0.25;
        // (K⁻¹)_ij = min(i, j)·(n + 1 − max(i, j)) / (n + 1), i and j from 1; its rows
        // times w summed in two running sums (the rows before i and those from i on).
        double attendu = 0.0;
        int64_t ligne = 0;
        {
            long double avant = 0.0L, apres = 0.0L;
            for (int64_t j = 1; j <= n; ++j) apres += double(n + 1 - j) * w[size_t(j - 1)];
            for (int64_t i = 1; i <= n; ++i) {
                // Σ_{j<i} j·w_j·(n+1−i) + Σ_{j≥i} i·(n+1−j)·w_j, over n + 1.
                const double s = double((avant * double(n + 1 - i) + double(i) * apres) / double(n + 1));
                if (s > attendu) {
                    attendu = s;
                    ligne = i - 1;
                }
                avant += double(i) * w[size_t(i - 1)];
                apres -= double(n + 1 - i) * w[size_t(i - 1)];
            }
        }
        const ResoutFacteurs resout = [n](double* b, int64_t nrhs) {
            for (int64_t k = 0; k < nrhs; ++k) ResoutChaine(b + k * n, n);
        };
        VecteurPages<double> kx0(static_cast<size_t>(n)), kAlterne(static_cast<size_t>(n));
        BorneErreur::Depart(n, kx0.data(), kAlterne.data());
        resout(kx0.data(), 1);
        resout(kAlterne.data(), 1);
        const BorneErreur::Estimation seule = BorneErreur::Estime(resout, n, w.data(), kx0.data(), kAlterne.data());
        std::vector<double> premier(static_cast<size_t>(n));
        BorneErreur::PremierPas(w.data(), kx0.data(), premier.data(), 0, size_t(n));
        resout(premier.data(), 1);
        const BorneErreur::Estimation avant = BorneErreur::Estime(resout, n, w.data(), kx0.data(), kAlterne.data(), premier.data());
        for (const auto* e : {&seule, &avant}) {
            ASSERT_TRUE(e->reussie);
            // The chain's solves round to about n²·ε of their largest.
            EXPECT_NEAR(e->norme, attendu, (n > 1000 ? 1e-16 * double(n) * double(n) : 1e-12) * attendu);
            EXPECT_NEAR(double(e->equation), double(ligne), n > 2 ? 1.0 : 0.0);
        }
        if (n > 1) {
            EXPECT_EQ(avant.solves + 1, seule.solves);
        }
    }
}

// n × n, row by row, in long double.
using Dense = std::vector<long double>;

// The inverse of the Hilbert matrix 1/(i + j − 1) from its closed form (integers of
// alternating sign): (−1)^(i+j)·(i + j − 1)·C(n+i−1, n−j)·C(n+j−1, n−i)·C(i+j−2, i−1)².
Dense HilbertInverse(int64_t n)
{
    auto c = [](int64_t a, int64_t b) {
        long double r = 1.0L;
        for (int64_t k = 1; k <= b; ++k) r = r * static_cast<long double>(a - b + k) / static_cast<long double>(k);
        return r;
    };
    Dense inv(static_cast<size_t>(n * n));
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = 1; j <= n; ++j) {
            const long double b = c(i + j - 2, i - 1);
            inv[size_t((i - 1) * n + j - 1)] = ((i + j) % 2 == 0 ? 1.0L : -1.0L) * static_cast<long double>(i + j - 1) *
                                               c(n + i - 1, n - j) * c(n + j - 1, n - i) * b * b;
        }
    return inv;
}

// BᵀB + d·I for B of small integers of both signs from a fixed sequence (its last
// column the opposite of its first when `doublee`: BᵀB singular, K as near as d), and
// its inverse by Gauss-Jordan elimination in long double.
Dense InverseMelange(int64_t n, long double d, bool doublee)
{
    Dense b(static_cast<size_t>(n * n)), k(static_cast<size_t>(n * n), 0.0L);
    uint32_t x = 12345u;
    for (long double& v : b) {
        x = x * 1103515245u + 12345u;
        v = static_cast<long double>(int((x >> 16) % 9u) - 4);
    }
    if (doublee)
        for (int64_t l = 0; l < n; ++l) b[size_t(l * n + n - 1)] = -b[size_t(l * n)];
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
            long double s = i == j ? d : 0.0L;
            for (int64_t l = 0; l < n; ++l) s += b[size_t(l * n + i)] * b[size_t(l * n + j)];
            k[size_t(i * n + j)] = s;
        }
    Dense inv(static_cast<size_t>(n * n), 0.0L);
    for (int64_t i = 0; i < n; ++i) inv[size_t(i * n + i)] = 1.0L;
    // Symmetric positive definite: no pivoting needed.
    for (int64_t p = 0; p < n; ++p) {
        const long double piv = k[size_t(p * n + p)];
        for (int64_t j = 0; j < n; ++j) {
            k[size_t(p * n + j)] /= piv;
            inv[size_t(p * n + j)] /= piv;
        }
        for (int64_t i = 0; i < n; ++i) {
            if (i == p) continue;
            const long double f = k[size_t(i * n + p)];
            for (int64_t j = 0; j < n; ++j) {
                k[size_t(i * n + j)] -= f * k[size_t(p * n + j)];
                inv[size_t(i * n + j)] -= f * inv[size_t(p * n + j)];
            }
        }
    }
    return inv;
}

// Whatever vector of 1-norm 1 starts the search, and whether it ends on its first step
// (far below the level asked for) or goes on (near it), the estimate is a lower bound
// of the largest row of |K⁻¹|·w and within a factor of 3 of it; ended on its first
// step, the bound solves nothing of its own, and near the level it finds what the
// whole search finds.
TEST(BorneErreur, AnEstimateEndedOnItsFirstStepOrNotIsALowerBoundWithinAFactorOfThree)
{
    struct Cas {
        std::string nom;
        int64_t n;
        Dense inverse;
    };
    const Cas cas[] = {{"Hilbert 4", 4, HilbertInverse(4)},
                       {"Hilbert 7", 7, HilbertInverse(7)},
                       {"mixed 12", 12, InverseMelange(12, 1.0L, false)},
                       {"mixed 30, near singular", 30, InverseMelange(30, 1e-6L, true)}};
    for (const Cas& c : cas) {
        const int64_t n = c.n;
        const size_t t = static_cast<size_t>(n);
        const ResoutFacteurs resout = [&c, n](double* b, int64_t nrhs) {
            for (int64_t k = 0; k < nrhs; ++k) {
                std::vector<long double> x(static_cast<size_t>(n), 0.0L);
                for (int64_t i = 0; i < n; ++i)
                    for (int64_t j = 0; j < n; ++j) x[size_t(i)] += c.inverse[size_t(i * n + j)] * b[k * n + j];
                for (int64_t i = 0; i < n; ++i) b[k * n + i] = static_cast<double>(x[size_t(i)]);
            }
        };
        for (const bool uniforme : {true, false}) {
            for (const int poids : {0, 1}) {
                SCOPED_TRACE(c.nom + (uniforme ? ", from 1/n" : ", from a residual") +
                             (poids ? ", weights spread" : ", weights even"));
                VecteurPages<double> w(t);
                for (int64_t i = 0; i < n; ++i)
                    w[size_t(i)] = poids == 0 ? 1.0 : i % 4 == 1 ? 0.0 : std::ldexp(1.0 + double((i * 7) % 5), -int(i % 6));
                long double vrai = 0.0L;
                for (int64_t i = 0; i < n; ++i) {
                    long double s = 0.0L;
                    for (int64_t j = 0; j < n; ++j) s += std::fabs(c.inverse[size_t(i * n + j)]) * w[size_t(j)];
                    vrai = std::max(vrai, s);
                }
                VecteurPages<double> kx0(t), kAlterne(t);
                BorneErreur::Depart(n, kx0.data(), kAlterne.data());
                if (!uniforme) {
                    // Both signs and a spread of sizes, of 1-norm 1 as a residual over its own.
                    double norme1 = 0.0;
                    for (int64_t i = 0; i < n; ++i) norme1 += 1.0 + double((i * 5) % 3);
                    for (int64_t i = 0; i < n; ++i)
                        kx0[size_t(i)] = ((i * 3) % 7 < 3 ? -1.0 : 1.0) * (1.0 + double((i * 5) % 3)) / norme1;
                }
                resout(kx0.data(), 1);
                resout(kAlterne.data(), 1);
                std::vector<double> premier(t);
                BorneErreur::PremierPas(w.data(), kx0.data(), premier.data(), 0, size_t(n));
                resout(premier.data(), 1);
                const BorneErreur::Estimation tout = BorneErreur::Estime(resout, n, w.data(), kx0.data(), kAlterne.data(), premier.data());
                const BorneErreur::Estimation loin =
                    BorneErreur::Estime(resout, n, w.data(), kx0.data(), kAlterne.data(), premier.data(), double(1e3L * vrai));
                // Just below what the first step alone finds: the search goes on.
                const BorneErreur::Estimation pres =
                    BorneErreur::Estime(resout, n, w.data(), kx0.data(), kAlterne.data(), premier.data(), 0.5 * loin.norme);
                for (const auto* e : {&tout, &loin, &pres}) {
                    ASSERT_TRUE(e->reussie);
                    EXPECT_LE(e->norme, double(vrai * (1.0L + 1e-9L)));
                    EXPECT_GE(e->norme, double(vrai / 3.0L));
                }
                EXPECT_LE(loin.norme, tout.norme);
                EXPECT_EQ(loin.solves, 0);
                EXPECT_GE(pres.solves, 1);
                EXPECT_EQ(pres.solves, tout.solves);
                EXPECT_EQ(pres.norme, tout.norme);
                EXPECT_EQ(pres.equation, tout.equation);
            }
        }
    }
}

}  // namespace
