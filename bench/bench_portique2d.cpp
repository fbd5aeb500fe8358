// Plane frames computed end to end: checks, computation tables (every beam split by
// its distributed load), numbering, assembly, solution, then the displacement, stress
// and reaction tables. The frame has `baies` bays and `etages` storeys, its feet
// clamped, a side load at every floor and a uniform load on every beam; elements are
// listed storey by storey so that the band of the system stays about 10 bays wide.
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

std::unique_ptr<Poutre2D> Portique(int64_t baies, int64_t etages)
{
    auto m = std::make_unique<Poutre2D>();
    m->iElemFin();
    auto noeud = [baies](int64_t s, int64_t j) { return s * (baies + 1) + j + 1; };
    m->NNTu = (etages + 1) * (baies + 1);
    m->cCORGu->iArray(m->NNTu, 3);
    for (int64_t s = 0; s <= etages; ++s)
        for (int64_t j = 0; j <= baies; ++j) {
            m->cCORGu->Put(noeud(s, j), 1, 6000.0 * j);
            m->cCORGu->Put(noeud(s, j), 2, 3500.0 * s);
        }
    struct Barre {
        int64_t n1, n2;
        double A, I;
    };
    std::vector<Barre> barres;
    std::vector<int64_t> poutres;
    for (int64_t s = 1; s <= etages; ++s) {
        for (int64_t j = 0; j <= baies; ++j) barres.push_back({noeud(s - 1, j), noeud(s, j), 20000, 3e8});
        for (int64_t j = 0; j < baies; ++j) {
            barres.push_back({noeud(s, j), noeud(s, j + 1), 8000, 2e8});
            poutres.push_back(static_cast<int64_t>(barres.size()));
        }
    }
    m->NELTu = static_cast<int64_t>(barres.size());
    m->cCONECu->iArray(m->NELTu, 8);
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        const Barre& b = barres[size_t(e - 1)];
        const double v[7] = {double(b.n1), double(b.n2), 210000, b.A, b.I, 200, 7.8};
        for (int64_t c = 1; c <= 7; ++c) m->cCONECu->Put(e, c, v[c - 1]);
    }
    m->NFREPu = static_cast<int64_t>(poutres.size());
    m->cFREPu->iArray(m->NFREPu, 4);
    for (int64_t i = 1; i <= m->NFREPu; ++i) {
        m->cFREPu->Put(i, 1, static_cast<double>(poutres[size_t(i - 1)]));
        m->cFREPu->Put(i, 3, -20);
    }
    m->NFEXTu = etages;
    m->cFEXTu->iArray(etages, 4);
    for (int64_t s = 1; s <= etages; ++s) {
        m->cFEXTu->Put(s, 1, static_cast<double>(noeud(s, 0)));
        m->cFEXTu->Put(s, 2, 5000);
    }
    m->NREACu = baies + 1;
    m->cREACu->iArray(m->NREACu, 4);
    for (int64_t j = 0; j <= baies; ++j) {
        m->cREACu->Put(j + 1, 1, static_cast<double>(noeud(0, j)));
        for (int64_t c = 2; c <= 4; ++c) m->cREACu->Put(j + 1, c, 1);
    }
    return m;
}

void BM_PortiquePlan(benchmark::State& state)
{
    UnitesBanc();
    auto m = Portique(4, state.range(0));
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
