// Plates computed end to end: checks, computation tables with self weight, numbering,
// assembly, solution, then the displacement, stress and reaction tables. The plate is
// nx x 20 rectangles, numbered across its width, clamped along x = 0 and loaded along
// its long free edge.
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/FlexPlaque.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_Plaque(benchmark::State& state)
{
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    auto m = modeles::Bande<FlexPlaque>(state.range(0), 20);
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
