// A square of side 10 meshed whole (perimeter, interior grid, triangles, optimisation)
// to about 5,000 and 20,000 nodes; a plate rectangle of as many nodes; a plate square of
// side 1000 at sizes that divide its side and at sizes just above them; and a circular
// plate drawn as a 200-sided polygon of radius 500 at about 5,000 and 20,000 nodes.
#include "common/cArray.h"
#include "mesh/maillage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<maillage> Mailleur(const std::vector<std::array<double, 2>>& poly, double taille, int64_t typePb)
{
    auto m = std::make_unique<maillage>();
    m->Constructor();
    const int64_t n = int64_t(poly.size());
    m->Perimetre->iArray(n + 1, 2);
    for (int64_t i = 0; i <= n; ++i) {
        m->Perimetre->Put(i + 1, 1, poly[size_t(i % n)][0]);
        m->Perimetre->Put(i + 1, 2, poly[size_t(i % n)][1]);
    }
    m->Points->iArray(0, 2);
    m->Elements->iArray(0, typePb == 41 ? 4 : 3);
    m->TailleMaille = taille;
    m->Rectangles = typePb == 41;
    return m;
}

std::vector<std::array<double, 2>> Carre() { return {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; }

std::vector<std::array<double, 2>> Carre1000() { return {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}; }

std::vector<std::array<double, 2>> Cercle()
{
    std::vector<std::array<double, 2>> p;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < 200; ++i) p.push_back({500 * std::cos(2 * pi * i / 200), 500 * std::sin(2 * pi * i / 200)});
    return p;
}

void Maillage(benchmark::State& state, const std::vector<std::array<double, 2>>& poly, double taille, int64_t typePb)
{
    int64_t noeuds = 0, elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = Mailleur(poly, taille, typePb);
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
void BM_MaillageCarre5000(benchmark::State& s) { Maillage(s, Carre(), 10.0 / 70, 31); }
void BM_MaillageCarre20000(benchmark::State& s) { Maillage(s, Carre(), 10.0 / 140, 31); }
void BM_MaillagePlaque5000(benchmark::State& s) { Maillage(s, Carre(), 10.0 / 70, 41); }
// 101 x 101 nodes and 10,000 rectangles at 10 as at 10.00001; 51 x 51 and 2,500 at 20.
void BM_MaillagePlaque1000(benchmark::State& s, double taille) { Maillage(s, Carre1000(), taille, 41); }
// About pi (500 / T)^2 nodes: 5,000 at T = 12.5, 20,000 at T = 6.25.
void BM_MaillageCercle5000(benchmark::State& s) { Maillage(s, Cercle(), 12.5, 31); }
void BM_MaillageCercle20000(benchmark::State& s) { Maillage(s, Cercle(), 6.25, 31); }

} // namespace

BENCHMARK(BM_MaillageCarre5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaillageCarre20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaillagePlaque5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MaillagePlaque1000, taille_10, 10.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MaillagePlaque1000, taille_10_00001, 10.00001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MaillagePlaque1000, taille_20, 20.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MaillagePlaque1000, taille_20_00001, 20.00001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaillageCercle5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaillageCercle20000)->Unit(benchmark::kMillisecond);
