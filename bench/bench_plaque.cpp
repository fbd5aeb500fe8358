// Plates computed end to end: checks, computation tables with self weight, numbering,
// assembly, solution, then the displacement, stress and reaction tables. The plate is
// nx x 20 rectangles, numbered across its width, clamped along x = 0 and loaded along
// its far edge.
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/FlexPlaque.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<FlexPlaque> Plaque(int64_t nx, int64_t ny)
{
    auto m = std::make_unique<FlexPlaque>();
    m->iElemFin();
    auto noeud = [ny](int64_t i, int64_t j) { return i * (ny + 1) + j + 1; };
    m->NNTu = (nx + 1) * (ny + 1);
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) {
            m->cCORGu->Put(noeud(i, j), 1, 50.0 * i);
            m->cCORGu->Put(noeud(i, j), 2, 50.0 * j);
        }
    m->NELTu = nx * ny;
    m->cCONECu->iArray(m->NELTu, 4);
    int64_t e = 1;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j, ++e) {
            const int64_t n[4] = {noeud(i, j), noeud(i, j + 1), noeud(i + 1, j), noeud(i + 1, j + 1)};
            for (int64_t k = 0; k < 4; ++k) m->cCONECu->Put(e, k + 1, static_cast<double>(n[k]));
        }
    m->NFEXTu = ny + 1;
    m->cFEXTu->iArray(ny + 1, 4);
    for (int64_t j = 0; j <= ny; ++j) {
        m->cFEXTu->Put(j + 1, 1, static_cast<double>(noeud(nx, j)));
        m->cFEXTu->Put(j + 1, 4, -100);
    }
    m->NREACu = ny + 1;
    m->cREACu->iArray(ny + 1, 4);
    for (int64_t j = 0; j <= ny; ++j) {
        m->cREACu->Put(j + 1, 1, static_cast<double>(noeud(0, j)));
        for (int64_t c = 2; c <= 4; ++c) m->cREACu->Put(j + 1, c, 1);
    }
    m->Pesanteur = 1;
    return m;
}

void BM_Plaque(benchmark::State& state)
{
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    auto m = Plaque(state.range(0), 20);
    m->PrefVerifData = state.range(1);
    for (auto _ : state) {
        m->CalculSysteme();
        if (!m->bCalcul) {
            state.SkipWithError("calculation failed");
            break;
        }
        m->Deplacements();
        m->Contraintes();
        m->Reactions();
        benchmark::DoNotOptimize(m->cResult->Get(1, 2));
    }
    state.counters["equations"] = static_cast<double>(m->cUNO->NbLignes);
    state.counters["rectangles"] = static_cast<double>(m->NELTu);
}

}  // namespace

// 3 x 21 x 127 = 8,001 and 3 x 21 x 254 = 16,002 equations; second argument: the data
// checks before the calculation (1 on, 0 off).
BENCHMARK(BM_Plaque)
    ->Args({127, 1})
    ->Args({254, 1})
    ->Args({254, 0})
    ->ArgNames({"nx", "verif"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
