// The result tables alone, on the 128,000-equation trusses of the scale cases: the
// model is calculated once, then each iteration builds one table (reactions, stresses
// or displacements) from the stored solution.
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"
#include "ModelesTypes.h"

#include <memory>
#include <vector>

namespace {

using namespace modeles;

enum Table { kReactions, kContraintes, kDeplacements };

void Tableau(benchmark::State& state, std::unique_ptr<ElemFin> m)
{
    UnitesBanc();
    m->PrefVerifData = 1;
    m->CalculSysteme();
    if (!m->bCalcul) {
        state.SkipWithError("calculation failed");
        return;
    }
    for (auto _ : state) {
        switch (state.range(0)) {
        case kReactions: m->Reactions(); break;
        case kContraintes: m->Contraintes(); break;
        default: m->Deplacements(); break;
        }
        benchmark::DoNotOptimize(m->cResult->Get(1, 1));
    }
    state.counters["equations"] = static_cast<double>(m->cUNO->NbLignes);
    state.counters["lignes"] = static_cast<double>(m->cResult->NbLignes);
    state.counters["bloques"] = static_cast<double>(m->cVKR->NbLignes);
}

// The scale case with, past its pinned end, every node of its bottom chord (y = 0)
// held vertically: about a thousand blocked dofs more.
std::unique_ptr<ElemFin> Appuye(std::unique_ptr<ElemFin> m)
{
    cArray& reac = *m->cREACu;
    const int64_t colonnes = m->NDLN + 1;
    std::vector<std::vector<double>> lignes;
    for (int64_t i = 1; i <= m->NREACu; ++i) {
        lignes.emplace_back();
        for (int64_t c = 1; c <= colonnes; ++c) lignes.back().push_back(reac.Get(i, c));
    }
    for (int64_t n = 1; n <= m->NNTu; ++n)
        if (m->cCORGu->Get(n, 1) > 0 && m->cCORGu->Get(n, 2) == 0) {
            std::vector<double> l(static_cast<size_t>(colonnes), 0.0);
            l[0] = static_cast<double>(n);
            l[2] = 1;
            lignes.push_back(l);
        }
    m->NREACu = static_cast<int64_t>(lignes.size());
    reac.iArray(m->NREACu, colonnes);
    for (int64_t i = 1; i <= m->NREACu; ++i)
        for (int64_t c = 1; c <= colonnes; ++c) reac.Put(i, c, lignes[size_t(i - 1)][size_t(c - 1)]);
    return m;
}

void BM_TableauTreillisPlan(benchmark::State& s) { Tableau(s, Treillis<Barre2D>(1000, 64, 1)); }
void BM_TableauTreillisEspace(benchmark::State& s) { Tableau(s, Treillis<Barre3D>(667, 8, 8)); }
void BM_TableauTreillisPlanAppuye(benchmark::State& s) { Tableau(s, Appuye(Treillis<Barre2D>(1000, 64, 1))); }
void BM_TableauTreillisEspaceAppuye(benchmark::State& s) { Tableau(s, Appuye(Treillis<Barre3D>(667, 8, 8))); }

}  // namespace

// Argument: the table (0 reactions, 1 stresses, 2 displacements).
BENCHMARK(BM_TableauTreillisPlan)->Arg(kReactions)->Arg(kContraintes)->Arg(kDeplacements)->ArgNames({"table"})
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableauTreillisEspace)->Arg(kReactions)->Arg(kContraintes)->Arg(kDeplacements)->ArgNames({"table"})
    ->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableauTreillisPlanAppuye)->Arg(kReactions)->ArgNames({"table"})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableauTreillisEspaceAppuye)->Arg(kReactions)->ArgNames({"table"})->Unit(benchmark::kMillisecond)->Iterations(3);
