// Plane frames computed end to end: checks, computation tables (every beam split by
// its distributed load), numbering, assembly, solution, then the displacement, stress
// and reaction tables. The frame has `baies` bays and `etages` storeys, its feet
// clamped, a side load at every floor and a uniform load on every beam; elements are
// listed storey by storey so that the band of the system stays about 10 bays wide.
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Poutre2D.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace {

double PicMemoireMo()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux; the whole run so far
}

void BM_PortiquePlan(benchmark::State& state)
{
    UnitesBanc();
    auto m = modeles::PortiquePlan(4, state.range(0));
    CalculComplet(state, *m, state.range(1));
    state.counters["elements"] = static_cast<double>(m->NELTu);
    state.counters["pic_memoire_Mo"] = PicMemoireMo();
}

}  // namespace

// Four bays: 41 nodes and 123 equations a storey once the beams are split; 65 storeys
// give 7,995 equations and 130 give 15,990. Second argument: the data checks (1 on, 0 off).
BENCHMARK(BM_PortiquePlan)
    ->Args({65, 1})
    ->Args({130, 1})
    ->Args({65, 0})
    ->Args({130, 0})
    ->ArgNames({"etages", "verif"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
