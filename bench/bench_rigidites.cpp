// The element stiffnesses alone of the meshed kinds' 128,000-equation models: every
// computation element's CalculKe, once per iteration, as the assembly calls it; or,
// with `etendu`, its stiffness and loads in extended precision, as the residual of the
// refinement asks for them.
#include "ModelesTypes.h"

#include "common/matrice.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/SolideRevolution.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"

#include <memory>
#include <vector>

namespace {

using namespace modeles;

// Takes ownership of the model, which the caller builds before the timed loop starts, so only the
// element sweeps are measured.
void Rigidites(benchmark::State& state, std::unique_ptr<ElemFin> m, bool etendu = false)
{
    UnitesBanc();
    // Must come before the loop, which takes its bound from NELT, the computation elements, and
    // not from the NELTu entered by the user.
    if (!m->DimMatCalcul()) {
        state.SkipWithError("not sized");
        return;
    }
    // Kept outside the loop so that the same two vectors serve every element.
    std::vector<long double> ke, fe;
    for (auto _ : state) {
        for (int64_t e = 1; e <= m->NELT; ++e) {
            if (etendu) {
                if (!m->CalculKeEtendu(e, ke, fe)) {
                    state.SkipWithError("no extended form");
                    // SkipWithError does not leave the loop by itself, hence the return; the
                    // elements counter is then not set.
                    return;
                }
                benchmark::DoNotOptimize(ke.data());
            } else {
                m->CalculKe(e);
                // CalculKe leaves its matrix in cVKE, so one coefficient is read back from there
                // to keep the work observable.
                benchmark::DoNotOptimize(m->cVKE->Val(1, 1));
            }
        }
    }
    state.counters["elements"] = double(m->NELT);
}

// 999 x 63 cells of two triangles make 125,874 elements, and 2 x 1000 x 64 - 128 clamped = 127,872
// equations.
void BM_Rigidites_ContraintesPlanes(benchmark::State& s) { Rigidites(s, Bande<ContPlane>(999, 63)); }
void BM_Rigidites_DeformationsPlanes(benchmark::State& s) { Rigidites(s, Bande<DefPlane>(999, 63)); }
// Three unknowns per node need fewer columns for the same size: 3 x 64 x 666 = 127,872 equations,
// from 41,958 rectangles.
void BM_Rigidites_Plaque(benchmark::State& s) { Rigidites(s, Bande<FlexPlaque>(666, 63)); }
void BM_Rigidites_Revolution(benchmark::State& s) { Rigidites(s, Bande<SolideRevolution>(999, 63, 100)); }
void BM_RigiditesEtendues_ContraintesPlanes(benchmark::State& s) { Rigidites(s, Bande<ContPlane>(999, 63), true); }
void BM_RigiditesEtendues_DeformationsPlanes(benchmark::State& s) { Rigidites(s, Bande<DefPlane>(999, 63), true); }
void BM_RigiditesEtendues_Plaque(benchmark::State& s) { Rigidites(s, Bande<FlexPlaque>(666, 63), true); }
void BM_RigiditesEtendues_Revolution(benchmark::State& s) { Rigidites(s, Bande<SolideRevolution>(999, 63, 100), true); }

}  // namespace

// Five iterations are five full sweeps over the elements, whatever the time taken.
#define KV_RIGIDITES(nom) BENCHMARK(nom)->Unit(benchmark::kMillisecond)->Iterations(5)
KV_RIGIDITES(BM_Rigidites_ContraintesPlanes);
KV_RIGIDITES(BM_Rigidites_DeformationsPlanes);
KV_RIGIDITES(BM_Rigidites_Plaque);
KV_RIGIDITES(BM_Rigidites_Revolution);
KV_RIGIDITES(BM_RigiditesEtendues_ContraintesPlanes);
KV_RIGIDITES(BM_RigiditesEtendues_DeformationsPlanes);
KV_RIGIDITES(BM_RigiditesEtendues_Plaque);
KV_RIGIDITES(BM_RigiditesEtendues_Revolution);
