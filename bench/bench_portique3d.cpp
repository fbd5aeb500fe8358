// Space frames computed end to end: checks, computation tables (every beam split by
// its distributed load), numbering, assembly, solution, then the displacement, stress
// and reaction tables. The frame is a tower of `etages` storeys on a plan of
// `baiesX` x `baiesZ` bays, its feet clamped, wind along x and z at every floor and a
// uniform load on every beam; elements are listed storey by storey (columns, then the
// beams) so that the band of the system stays about one storey wide.
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Poutre3D.h"

#include <benchmark/benchmark.h>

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

std::unique_ptr<Poutre3D> Tour(int64_t baiesX, int64_t baiesZ, int64_t etages)
{
    auto m = std::make_unique<Poutre3D>();
    m->iElemFin();
    const int64_t parEtage = (baiesX + 1) * (baiesZ + 1);
    auto noeud = [=](int64_t s, int64_t i, int64_t k) { return s * parEtage + k * (baiesX + 1) + i + 1; };
    m->NNTu = (etages + 1) * parEtage;
    m->cCORGu->iArray(m->NNTu, 4);
    for (int64_t s = 0; s <= etages; ++s)
        for (int64_t k = 0; k <= baiesZ; ++k)
            for (int64_t i = 0; i <= baiesX; ++i) {
                const int64_t n = noeud(s, i, k);
                m->cCORGu->Put(n, 1, 6000.0 * i);
                m->cCORGu->Put(n, 2, 3500.0 * s);
                m->cCORGu->Put(n, 3, 5000.0 * k);
            }
    struct Barre {
        int64_t n1, n2;
        double A, Iv, Iw;
    };
    std::vector<Barre> barres;
    std::vector<int64_t> poutres;
    for (int64_t s = 1; s <= etages; ++s) {
        for (int64_t k = 0; k <= baiesZ; ++k)
            for (int64_t i = 0; i <= baiesX; ++i) barres.push_back({noeud(s - 1, i, k), noeud(s, i, k), 20000, 3e8, 3e8});
        auto poutre = [&](int64_t a, int64_t b) {
            barres.push_back({a, b, 8000, 1e8, 2e8});
            poutres.push_back(static_cast<int64_t>(barres.size()));
        };
        for (int64_t k = 0; k <= baiesZ; ++k)
            for (int64_t i = 0; i < baiesX; ++i) poutre(noeud(s, i, k), noeud(s, i + 1, k));
        for (int64_t i = 0; i <= baiesX; ++i)
            for (int64_t k = 0; k < baiesZ; ++k) poutre(noeud(s, i, k), noeud(s, i, k + 1));
    }
    m->NELTu = static_cast<int64_t>(barres.size());
    m->cCONECu->iArray(m->NELTu, 13);
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        const Barre& b = barres[size_t(e - 1)];
        const double v[11] = {double(b.n1), double(b.n2), 210000, 81000, b.A, b.Iv, b.Iw, 200, 200, 200, 7.8};
        for (int64_t c = 1; c <= 11; ++c) m->cCONECu->Put(e, c, v[c - 1]);
    }
    m->NFREPu = static_cast<int64_t>(poutres.size());
    m->cFREPu->iArray(m->NFREPu, 7);
    for (int64_t i = 1; i <= m->NFREPu; ++i) {
        m->cFREPu->Put(i, 1, static_cast<double>(poutres[size_t(i - 1)]));
        m->cFREPu->Put(i, 3, -20);
    }
    m->NFEXTu = etages;
    m->cFEXTu->iArray(etages, 7);
    for (int64_t s = 1; s <= etages; ++s) {
        m->cFEXTu->Put(s, 1, static_cast<double>(noeud(s, 0, 0)));
        m->cFEXTu->Put(s, 2, 5000);
        m->cFEXTu->Put(s, 4, 3000);
    }
    m->NREACu = parEtage;
    m->cREACu->iArray(m->NREACu, 7);
    for (int64_t n = 1; n <= parEtage; ++n) {
        m->cREACu->Put(n, 1, static_cast<double>(n));
        for (int64_t c = 2; c <= 7; ++c) m->cREACu->Put(n, c, 1);
    }
    return m;
}

void BM_PortiqueEspace(benchmark::State& state)
{
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    auto m = Tour(1, 1, state.range(0));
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
    state.counters["elements"] = static_cast<double>(m->NELTu);
    state.counters["pic_memoire_Mo"] = PicMemoireMo();
}

}  // namespace

// One bay each way: 4 corners and 4 split beams, 40 nodes and 240 equations a storey;
// 33 storeys give 7,920 equations and 67 give 16,080. Second argument: the data checks
// (1 on, 0 off).
BENCHMARK(BM_PortiqueEspace)
    ->Args({33, 1})
    ->Args({67, 1})
    ->Args({33, 0})
    ->Args({67, 0})
    ->ArgNames({"etages", "verif"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
