// Plane-stress strips computed end to end: checks, computation tables with self
// weight, numbering, assembly, solution, then the displacement, stress and reaction
// tables. The strip is nx x 20 cells of two triangles, numbered across its depth,
// clamped on its left edge and loaded along its top.
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/ContPlane.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"

#include <memory>

namespace {

void BM_ContraintesPlanes(benchmark::State& state)
{
    UnitesBanc();
    auto m = modeles::Bande<ContPlane>(state.range(0), 20);
    CalculComplet(state, *m, state.range(1));
    state.counters["triangles"] = static_cast<double>(m->NELTu);
}

}  // namespace

// 2 x 191 x 21 - 42 = 7,980 and 2 x 381 x 21 - 42 = 15,960 equations; second argument:
// the data checks before the calculation (1 on, 0 off).
BENCHMARK(BM_ContraintesPlanes)
    ->Args({190, 1})
    ->Args({380, 1})
    ->Args({380, 0})
    ->ArgNames({"nx", "verif"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
