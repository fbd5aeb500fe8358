// matrice's own elimination (the small systems', not the calculation's, which factors a
// sparse triangle) on stiffness systems of a square plane-stress mesh of unit
// quadrilaterals with two unknowns per node, numbered row by row, so the half-bandwidth
// is about 2·sqrt(n/2) + 3. The bottom nodes rest on springs.
#include "common/matrice.h"

#include <benchmark/benchmark.h>

#include "MemoireCas.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Bilinear square element in plane stress (E = 1, nu = 0.3), nodes counter-clockwise
// from the lower left, unknowns (u, v) per node.
void RaideurQuad(double Ke[8][8])
{
    const double nu = 0.3;
    const double k[8] = {0.5 - nu / 6,       0.125 + nu / 8, -0.25 - nu / 12, -0.125 + 3 * nu / 8,
                         -0.25 + nu / 12,    -0.125 - nu / 8, nu / 6,          0.125 - 3 * nu / 8};
    const int idx[8][8] = {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 0, 7, 6, 5, 4, 3, 2}, {2, 7, 0, 5, 6, 3, 4, 1},
                           {3, 6, 5, 0, 7, 2, 1, 4}, {4, 5, 6, 7, 0, 1, 2, 3}, {5, 4, 3, 2, 1, 0, 7, 6},
                           {6, 3, 4, 1, 2, 7, 0, 5}, {7, 2, 1, 4, 3, 6, 5, 0}};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) Ke[i][j] = k[idx[i][j]] / (1 - nu * nu);
}

// `melange`: each element's matrix is replaced by G^T G with G random, a positive
// definite system on which partial pivoting exchanges rows at nearly every step.
void AssembleMaillage(matrice& K, int64_t cote, bool melange)
{
    const int64_t n = 2 * cote * cote;
    K.imatrice(n, n + 1);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    double Ke[8][8], G[8][8];
    RaideurQuad(Ke);
    int64_t ddl[8];
    for (int64_t y = 0; y + 1 < cote; ++y)
        for (int64_t x = 0; x + 1 < cote; ++x) {
            const int64_t noeuds[4] = {y * cote + x, y * cote + x + 1, (y + 1) * cote + x + 1,
                                       (y + 1) * cote + x};
            for (int k = 0; k < 4; ++k) {
                ddl[2 * k] = 2 * noeuds[k] + 1;
                ddl[2 * k + 1] = 2 * noeuds[k] + 2;
            }
            const double E = 1.0 + 0.5 * u(gen);
            if (melange) {
                for (auto& l : G)
                    for (double& v : l) v = u(gen);
                for (int i = 0; i < 8; ++i)
                    for (int j = 0; j < 8; ++j) {
                        double s = 0.0;
                        for (int k = 0; k < 8; ++k) s += G[k][i] * G[k][j];
                        Ke[i][j] = s;
                    }
            }
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 8; ++j) K.Ajoute(ddl[i], ddl[j], E * Ke[i][j]);
        }
    for (int64_t i = 1; i <= 2 * cote; ++i) K.Ajoute(i, i, 1.0);
    if (melange)
        for (int64_t i = 1; i <= n; ++i) K.Ajoute(i, i, 1e-3);
    for (int64_t i = 1; i <= n; ++i) K.Pose(i, n + 1, u(gen));
}

void Resoudre(benchmark::State& state, bool melange)
{
    const int64_t cote = std::llround(std::sqrt(double(state.range(0)) / 2.0));
    const int64_t n = 2 * cote * cote;
    const PicMemoire pic;
    matrice K, X;
    X.imatrice(n, 1);
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        AssembleMaillage(K, cote, melange);
        state.ResumeTiming();
        ok = K.Resolution(X) && ok;
        benchmark::DoNotOptimize(X.Val(1, 1));
    }
    state.counters["equations"] = double(n);
    state.counters["demi_largeur"] = double(2 * cote + 3);
    state.counters["pic_memoire_Mo"] = PicMemoire::Mo();
    if (!ok) state.SkipWithError("Resolution failed");
}

void BM_Resolution(benchmark::State& state) { Resoudre(state, false); }
void BM_ResolutionEchanges(benchmark::State& state) { Resoudre(state, true); }

}  // namespace

BENCHMARK(BM_Resolution)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolutionEchanges)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
