// Plane-stress strips computed end to end: checks, computation tables with self
// weight, numbering, assembly, solution, then the displacement, stress and reaction
// tables. The strip is nx x 20 cells of two triangles, numbered across its depth,
// clamped on its left edge and loaded along its top.
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/ContPlane.h"

#include <benchmark/benchmark.h>

#include "CalculComplet.h"

#include <memory>

namespace {

std::unique_ptr<ContPlane> Bande(int64_t nx, int64_t ny)
{
    auto m = std::make_unique<ContPlane>();
    m->iElemFin();
    auto noeud = [ny](int64_t i, int64_t j) { return i * (ny + 1) + j + 1; };
    m->NNTu = (nx + 1) * (ny + 1);
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) {
            m->cCORGu->Put(noeud(i, j), 1, 50.0 * i);
            m->cCORGu->Put(noeud(i, j), 2, 50.0 * j);
        }
    m->NELTu = 2 * nx * ny;
    m->cCONECu->iArray(m->NELTu, 3);
    int64_t e = 1;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            const int64_t a = noeud(i, j), b = noeud(i + 1, j), c = noeud(i + 1, j + 1), d = noeud(i, j + 1);
            const int64_t t[2][3] = {{a, b, c}, {a, c, d}};
            for (const auto& k : t) {
                for (int64_t col = 0; col < 3; ++col) m->cCONECu->Put(e, col + 1, static_cast<double>(k[col]));
                ++e;
            }
        }
    m->NFEXTu = nx;
    m->cFEXTu->iArray(nx, 3);
    for (int64_t i = 1; i <= nx; ++i) {
        m->cFEXTu->Put(i, 1, static_cast<double>(noeud(i, ny)));
        m->cFEXTu->Put(i, 3, -1000);
    }
    m->NREACu = ny + 1;
    m->cREACu->iArray(ny + 1, 3);
    for (int64_t j = 0; j <= ny; ++j) {
        m->cREACu->Put(j + 1, 1, static_cast<double>(noeud(0, j)));
        m->cREACu->Put(j + 1, 2, 1);
        m->cREACu->Put(j + 1, 3, 1);
    }
    m->Pesanteur = 1;
    return m;
}

void BM_ContraintesPlanes(benchmark::State& state)
{
    UnitesBanc();
    auto m = Bande(state.range(0), 20);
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
