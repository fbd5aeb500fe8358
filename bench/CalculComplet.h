#pragma once
// The end-to-end driver the model benchmarks share: in N and mm, the whole calculation
// (checks as the case asks, numbering, assembly, solution) and the displacement, stress
// and reaction tables, once per iteration.
#include "common/Module1.h"
#include "core/ElemFin.h"
#include "core/SolveurCreux.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <benchmark/benchmark.h>

#include <cstdint>

inline void UnitesBanc()
{
    // As the program starts.
    SolveurCreux::Initialise();
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
}

// `verif`: the data checks before the calculation (1 on, 0 off). A failed calculation
// marks the case failed and stops it. Counts the equations of the last calculation.
inline void CalculComplet(benchmark::State& state, ElemFin& m, int64_t verif)
{
    m.PrefVerifData = verif;
    for (auto _ : state) {
        m.CalculSysteme();
        if (!m.bCalcul) {
            state.SkipWithError("calculation failed");
            break;
        }
        m.Deplacements();
        m.Contraintes();
        m.Reactions();
        benchmark::DoNotOptimize(m.cResult->Get(1, 2));
    }
    state.counters["equations"] = static_cast<double>(m.cUNO->NbLignes);
}
