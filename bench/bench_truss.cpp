// Plane lattice trusses computed end to end: checks, computation tables with self
// weight, numbering, assembly, solution, then the displacement, stress and reaction
// tables. The lattice is nx columns of ny nodes, with horizontals, verticals and one
// diagonal per cell, pinned at one bottom corner and on a roller at the other.
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"

#include "MemoireCas.h"

#include <memory>
#include <vector>

namespace {

std::unique_ptr<Barre2D> Treillis(int64_t nx, int64_t ny)
{
    auto m = std::make_unique<Barre2D>();
    m->iElemFin();
    auto noeud = [ny](int64_t i, int64_t j) { return i * ny + j + 1; };
    m->NNTu = nx * ny;
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            m->cCORGu->Put(noeud(i, j), 1, 1000.0 * i);
            m->cCORGu->Put(noeud(i, j), 2, 800.0 * j);
        }
    std::vector<std::pair<int64_t, int64_t>> barres;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            if (j + 1 < ny) barres.push_back({noeud(i, j), noeud(i, j + 1)});
            if (i + 1 < nx) barres.push_back({noeud(i, j), noeud(i + 1, j)});
            if (i + 1 < nx && j + 1 < ny) barres.push_back({noeud(i, j), noeud(i + 1, j + 1)});
        }
    m->NELTu = static_cast<int64_t>(barres.size());
    m->cCONECu->iArray(m->NELTu, 5);
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        m->cCONECu->Put(e, 1, static_cast<double>(barres[e - 1].first));
        m->cCONECu->Put(e, 2, static_cast<double>(barres[e - 1].second));
        m->cCONECu->Put(e, 3, 210000);
        m->cCONECu->Put(e, 4, 5000);
        m->cCONECu->Put(e, 5, 7.8);
    }
    // A load on every top node.
    m->NFEXTu = nx;
    m->cFEXTu->iArray(nx, 3);
    for (int64_t i = 0; i < nx; ++i) {
        m->cFEXTu->Put(i + 1, 1, static_cast<double>(noeud(i, ny - 1)));
        m->cFEXTu->Put(i + 1, 3, -10000);
    }
    m->NREACu = 2;
    m->cREACu->iArray(2, 3);
    m->cREACu->Put(1, 1, static_cast<double>(noeud(0, 0)));
    m->cREACu->Put(1, 2, 1);
    m->cREACu->Put(1, 3, 1);
    m->cREACu->Put(2, 1, static_cast<double>(noeud(nx - 1, 0)));
    m->cREACu->Put(2, 3, 1);
    m->Pesanteur = 1;
    return m;
}

void BM_TreillisPlan(benchmark::State& state)
{
    UnitesBanc();
    const int64_t ny = state.range(2);
    const int64_t nx = state.range(0);
    const PicMemoire pic;
    auto m = Treillis(nx, ny);
    CalculComplet(state, *m, state.range(1));
    state.counters["bars"] = static_cast<double>(m->NELTu);
    state.counters["pic_memoire_Mo"] = PicMemoire::Mo();
}

}  // namespace

// 2 x 800 x 5 - 3 = 7,997 and 2 x 1600 x 5 - 3 = 15,997 equations; second argument:
// the data checks before the calculation (1 on, 0 off); third, the nodes per column.
// The last case is a banded system of 2 x 1000 x 64 - 3 = 127,997 equations with a
// half-bandwidth of about 130, whose dense estimate (131 GB) no machine would give.
BENCHMARK(BM_TreillisPlan)
    ->Args({800, 1, 5})
    ->Args({1600, 1, 5})
    ->Args({800, 0, 5})
    ->Args({1600, 0, 5})
    ->Args({1000, 1, 64})
    ->ArgNames({"nx", "verif", "ny"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
