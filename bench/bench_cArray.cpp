// Growing and shrinking a table row by row, as a paste into the grid or the row
// commands do: each step should cost in proportion to the columns, not the table.
#include "common/cArray.h"

#include <benchmark/benchmark.h>

namespace {

cArray Table3()
{
    cArray t;
    t.iArray(0, 3);
    return t;
}

// Rows appended one at a time, each filled as a pasted line is.
void BM_cArrayAjoutLignes(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        cArray t = Table3();
        for (int64_t r = 1; r <= n; ++r) {
            t.AddLigne(t.NbLignes + 1);
            t.Put(r, 1, double(r));
            t.Put(r, 2, 0.5 * double(r));
            t.Put(r, 3, -double(r));
        }
        benchmark::DoNotOptimize(t.Val(n, 3));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Rows inserted at the top of a table, then deleted from the top until it is empty.
void BM_cArrayInsereSupprimeEnTete(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        cArray t = Table3();
        for (int64_t r = 1; r <= n; ++r) {
            t.AddLigne(1);
            t.Put(1, 2, double(r));
        }
        while (t.NbLignes > 0) t.SupLigne(1);
        benchmark::DoNotOptimize(t.NbLignes);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_cArrayAjoutLignes)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_cArrayInsereSupprimeEnTete)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
