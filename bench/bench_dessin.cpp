// One repaint of a plane drawing of 10,000 elements into an 800 x 600 offscreen image:
// the strokes of the whole view made from the model, then painted. A lattice truss
// (68 columns of 50 nodes, horizontals, verticals and one diagonal per cell: 9,965
// bars) and a plane-stress plate of 100 x 50 cells of two triangles (10,000 triangles),
// both calculated, drawn as their data (1) and as their results (2).
#include "core/cArray.h"
#include "models/Barre2D.h"
#include "models/ContPlane.h"
#include "ui/drawing/DessinPlan.h"
#include "ui/drawing/ListeDessin.h"
#include "ui/drawing/PeintureDessin.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// Texts need the toolkit's font database: one offscreen application for the run.
void Application()
{
    static int argc = 1;
    static char nom[] = "kv_bench";
    static char* argv[] = {nom, nullptr};
    if (QGuiApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

std::shared_ptr<ElemFin> Treillis(int64_t nx, int64_t ny)
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    auto noeud = [ny](int64_t i, int64_t j) { return i * ny + j + 1; };
    m->NNTu = nx * ny;
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            m->cCORGu->Put(noeud(i, j), 1, 1000.0 * double(i));
            m->cCORGu->Put(noeud(i, j), 2, 800.0 * double(j));
        }
    std::vector<std::array<int64_t, 2>> barres;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            if (j + 1 < ny) barres.push_back({noeud(i, j), noeud(i, j + 1)});
            if (i + 1 < nx) barres.push_back({noeud(i, j), noeud(i + 1, j)});
            if (i + 1 < nx && j + 1 < ny) barres.push_back({noeud(i, j), noeud(i + 1, j + 1)});
        }
    m->NELTu = int64_t(barres.size());
    m->cCONECu->iArray(m->NELTu, 5);
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        m->cCONECu->Put(e, 1, double(barres[size_t(e - 1)][0]));
        m->cCONECu->Put(e, 2, double(barres[size_t(e - 1)][1]));
        m->cCONECu->Put(e, 3, 210000);
        m->cCONECu->Put(e, 4, 5000);
        m->cCONECu->Put(e, 5, 7.8);
    }
    m->NFEXTu = nx;
    m->cFEXTu->iArray(nx, 3);
    for (int64_t i = 0; i < nx; ++i) {
        m->cFEXTu->Put(i + 1, 1, double(noeud(i, ny - 1)));
        m->cFEXTu->Put(i + 1, 3, -10000);
    }
    m->NREACu = 2;
    m->cREACu->iArray(2, 3);
    m->cREACu->Put(1, 1, double(noeud(0, 0)));
    m->cREACu->Put(1, 2, 1);
    m->cREACu->Put(1, 3, 1);
    m->cREACu->Put(2, 1, double(noeud(nx - 1, 0)));
    m->cREACu->Put(2, 3, 1);
    return m;
}

std::shared_ptr<ElemFin> Plaque(int64_t nx, int64_t ny)
{
    auto m = std::make_shared<ContPlane>();
    m->iElemFin();
    auto noeud = [ny](int64_t i, int64_t j) { return i * (ny + 1) + j + 1; };
    m->NNTu = (nx + 1) * (ny + 1);
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) {
            m->cCORGu->Put(noeud(i, j), 1, 10.0 * double(i));
            m->cCORGu->Put(noeud(i, j), 2, 10.0 * double(j));
        }
    m->NELTu = 2 * nx * ny;
    m->cCONECu->iArray(m->NELTu, 3);
    int64_t e = 0;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            const int64_t a = noeud(i, j), b = noeud(i + 1, j), c = noeud(i + 1, j + 1), d = noeud(i, j + 1);
            for (auto t : {std::array<int64_t, 3>{a, b, c}, std::array<int64_t, 3>{a, c, d}}) {
                ++e;
                for (int64_t k = 0; k < 3; ++k) m->cCONECu->Put(e, k + 1, double(t[size_t(k)]));
            }
        }
    // Clamped along x = 0, pulled at the far corner.
    m->NREACu = ny + 1;
    m->cREACu->iArray(m->NREACu, 3);
    for (int64_t j = 0; j <= ny; ++j) {
        m->cREACu->Put(j + 1, 1, double(noeud(0, j)));
        m->cREACu->Put(j + 1, 2, 1);
        m->cREACu->Put(j + 1, 3, 1);
    }
    m->NFEXTu = 1;
    m->cFEXTu->iArray(1, 3);
    m->cFEXTu->Put(1, 1, double(noeud(nx, ny)));
    m->cFEXTu->Put(1, 3, -1000);
    return m;
}

void BM_DessinPlan(benchmark::State& state)
{
    Application();
    const bool plaque = state.range(0) == 31;
    const int64_t genre = state.range(1);
    std::shared_ptr<ElemFin> m = plaque ? Plaque(100, 50) : Treillis(68, 50);
    m->contrainte5 = 1;
    m->CalculSysteme();
    if (!m->bCalcul) {
        state.SkipWithError("calculation failed");
        return;
    }
    DessinPlan d;
    d.Largeur = 800;
    d.Hauteur = 600;
    d.iGraphique2D(m, genre);
    QImage image(800, 600, QImage::Format_RGB32);
    size_t traces = 0;
    // The canvas keeps its list from one paint to the next.
    ListeDessin g(800, 600);
    for (auto _ : state) {
        image.fill(Qt::white);
        g.Vide();
        d.Event_Paint(g);
        QPainter p(&image);
        PeintDessin(p, g);
        p.end();
        traces = g.Traces().size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["elements"] = double(m->NELTu);
    state.counters["traits"] = double(traces);
}

}  // namespace

// First argument: the kind (12 lattice truss, 31 plane stress); second: 1 data, 2 results.
BENCHMARK(BM_DessinPlan)
    ->Args({12, 1})
    ->Args({12, 2})
    ->Args({31, 1})
    ->Args({31, 2})
    ->ArgNames({"genre", "vue"})
    ->Unit(benchmark::kMillisecond);
