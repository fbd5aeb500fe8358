// The estimate of ‖|K⁻¹|·w‖∞ on K = tridiag(-1, 2, -1), whose inverse is known and
// positive, so that the norm is the largest entry of K⁻¹·w: the search finds it, and
// finds the same when its first step was solved beforehand with another right-hand
// side.
#include "core/BorneErreur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    for (const int64_t n : {1, 2, 7, 50, 1000}) {
        SCOPED_TRACE(n);
        // Weights with zeros and a spread of sizes, as residuals have.
        VecteurPages<double> w(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) w[size_t(i)] = i % 5 == 3 ? 0.0 : 1.0 + double((i * 37) % 11) * 0.25;
        // (K⁻¹)_ij = min(i, j)·(n + 1 − max(i, j)) / (n + 1), i and j from 1.
        double attendu = 0.0;
        int64_t ligne = 0;
        for (int64_t i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int64_t j = 1; j <= n; ++j)
                s += double(std::min(i, j)) * double(n + 1 - std::max(i, j)) / double(n + 1) * w[size_t(j - 1)];
            if (s > attendu) {
                attendu = s;
                ligne = i - 1;
            }
        }
        const ResoutFacteurs resout = [n](double* b, int64_t nrhs) {
            for (int64_t k = 0; k < nrhs; ++k) ResoutChaine(b + k * n, n);
        };
        VecteurPages<double> kx0(static_cast<size_t>(n)), kAlterne(static_cast<size_t>(n));
        BorneErreur::Depart(n, kx0.data(), kAlterne.data());
        resout(kx0.data(), 1);
        resout(kAlterne.data(), 1);
        const BorneErreur::Estimation seule = BorneErreur::Estime(resout, w, kx0, kAlterne);
        std::vector<double> premier(static_cast<size_t>(n));
        BorneErreur::PremierPas(w, kx0, premier.data());
        resout(premier.data(), 1);
        const BorneErreur::Estimation avant = BorneErreur::Estime(resout, w, kx0, kAlterne, premier.data());
        for (const auto* e : {&seule, &avant}) {
            ASSERT_TRUE(e->reussie);
            EXPECT_NEAR(e->norme, attendu, 1e-12 * attendu);
            EXPECT_NEAR(double(e->equation), double(ligne), n > 2 ? 1.0 : 0.0);
        }
        if (n > 1) {
            EXPECT_EQ(avant.solves + 1, seule.solves);
        }
    }
}

}  // namespace
