// A square of side 10 meshed whole (perimeter, interior grid, triangles, optimisation)
// to about 5,000 and 20,000 nodes; and a plate rectangle of as many nodes.
#include "core/cArray.h"
#include "mesh/maillage.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<maillage> Carre(double taille, int64_t typePb)
{
    auto m = std::make_unique<maillage>();
    m->Constructor();
    const double p[5][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    m->Perimetre->iArray(5, 2);
    for (int64_t i = 0; i < 5; ++i) {
        m->Perimetre->Put(i + 1, 1, p[i][0]);
        m->Perimetre->Put(i + 1, 2, p[i][1]);
    }
    m->Points->iArray(0, 2);
    m->Elements->iArray(0, typePb == 41 ? 4 : 3);
    m->TailleMaille = taille;
    m->Rectangles = typePb == 41;
    return m;
}

void Maillage(benchmark::State& state, double taille, int64_t typePb)
{
    int64_t noeuds = 0, elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = Carre(taille, typePb);
        state.ResumeTiming();
        m->doMaillage();
        noeuds = m->Points->NbLignes;
        elements = m->Elements->NbLignes;
        benchmark::DoNotOptimize(noeuds);
    }
    state.counters["nodes"] = double(noeuds);
    state.counters["elements"] = double(elements);
}

// (10 / T + 1)^2 nodes: 71 x 71 = 5041 and 141 x 141 = 19881.
void BM_MaillageCarre5000(benchmark::State& s) { Maillage(s, 10.0 / 70, 31); }
void BM_MaillageCarre20000(benchmark::State& s) { Maillage(s, 10.0 / 140, 31); }
void BM_MaillagePlaque5000(benchmark::State& s) { Maillage(s, 10.0 / 70, 41); }

} // namespace

BENCHMARK(BM_MaillageCarre5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaillageCarre20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaillagePlaque5000)->Unit(benchmark::kMillisecond);
