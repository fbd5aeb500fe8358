// One repaint of a plane drawing of 10,000 elements into an 800 x 600 offscreen image:
// the strokes of the whole view made from the model, then painted. A lattice truss
// (68 columns of 50 nodes, horizontals, verticals and one diagonal per cell: 9,965
// bars) and a plane-stress plate of 100 x 50 cells of two triangles (10,000 triangles),
// both calculated, drawn as their data (1) and as their results (2).
#include "ModelesTypes.h"

#include "common/cArray.h"
#include "models/Barre2D.h"
#include "models/ContPlane.h"
#include "models/Barre3D.h"
#include "models/Poutre3D.h"
#include "ui/drawing/DessinEspace.h"
#include "ui/drawing/DessinPlan.h"
#include "ui/drawing/ListeDessin.h"
#include "ui/drawing/PeintureDessin.h"
#include "ui/drawing/cGraphique.h"
#include "ui/drawing/winGraph2D.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// Texts need the toolkit's font database, the windows a widget application: one
// offscreen application for the run.
void Application()
{
    static int argc = 1;
    static char nom[] = "kv_bench";
    static char* argv[] = {nom, nullptr};
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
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

void BM_DessinPlan(benchmark::State& state)
{
    Application();
    const bool plaque = state.range(0) == 31;
    const int64_t genre = state.range(1);
    std::shared_ptr<ElemFin> m = plaque ? modeles::PlaqueTriangles(100, 50) : Treillis(68, 50);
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

// A space tower of square levels 3000 across and 4000 high on four pinned feet: per
// level four columns and four beams (a frame: 8 members), or for a truss also four face
// diagonals and one plan diagonal (13 bars); a sideways load at the top corners.
std::shared_ptr<ElemFin> Tour(bool portique, int64_t niveaux)
{
    std::shared_ptr<ElemFin> m;
    if (portique)
        m = std::make_shared<Poutre3D>();
    else
        m = std::make_shared<Barre3D>();
    m->iElemFin();
    const double coins[4][2] = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
    auto noeud = [](int64_t niveau, int64_t c) { return niveau * 4 + c + 1; };
    m->NNTu = 4 * (niveaux + 1);
    m->cCORGu->iArray(m->NNTu, portique ? 4 : 3);
    for (int64_t n = 0; n <= niveaux; ++n)
        for (int64_t c = 0; c < 4; ++c) {
            m->cCORGu->Put(noeud(n, c), 1, coins[c][0]);
            m->cCORGu->Put(noeud(n, c), 2, 4000.0 * double(n));
            m->cCORGu->Put(noeud(n, c), 3, coins[c][1]);
        }
    std::vector<std::array<int64_t, 2>> barres;
    for (int64_t n = 1; n <= niveaux; ++n)
        for (int64_t c = 0; c < 4; ++c) {
            barres.push_back({noeud(n - 1, c), noeud(n, c)});
            barres.push_back({noeud(n, c), noeud(n, (c + 1) % 4)});
            if (!portique) barres.push_back({noeud(n - 1, c), noeud(n, (c + 1) % 4)});
            if (!portique && c == 0) barres.push_back({noeud(n, 0), noeud(n, 2)});
        }
    m->NELTu = int64_t(barres.size());
    const int64_t colonnes = m->cCONECu->NbColonnes;
    m->cCONECu->iArray(m->NELTu, colonnes);
    const std::vector<double> barre = {210000, 5000, 7.8};
    const std::vector<double> poutre = {210000, 80000, 10000, 1e8, 1e8, 100, 100, 100, 7.8};
    for (int64_t e = 1; e <= m->NELTu; ++e) {
        m->cCONECu->Put(e, 1, double(barres[size_t(e - 1)][0]));
        m->cCONECu->Put(e, 2, double(barres[size_t(e - 1)][1]));
        const std::vector<double>& car = portique ? poutre : barre;
        for (size_t k = 0; k < car.size(); ++k) m->cCONECu->Put(e, int64_t(k) + 3, car[k]);
    }
    const int64_t ddl = m->NDLN;
    m->NREACu = 4;
    m->cREACu->iArray(4, ddl + 1);
    for (int64_t c = 0; c < 4; ++c) {
        m->cREACu->Put(c + 1, 1, double(noeud(0, c)));
        for (int64_t k = 2; k <= ddl + 1; ++k) m->cREACu->Put(c + 1, k, 1);
    }
    m->NFEXTu = 4;
    m->cFEXTu->iArray(4, ddl + 1);
    for (int64_t c = 0; c < 4; ++c) {
        m->cFEXTu->Put(c + 1, 1, double(noeud(niveaux, c)));
        m->cFEXTu->Put(c + 1, 2, 1000);
    }
    m->NFREPu = 0;
    return m;
}

// One repaint of a space drawing of about 10,000 elements into an 800 x 600 image: a
// truss tower (769 levels, 9,997 bars) and a frame tower (1,250 levels, 10,000 beams
// with their section symbols), calculated, as their data (1) and results (2). With a
// third argument of 1, each repaint follows a turn of the view by one degree, as a drag
// does.
void BM_DessinEspace(benchmark::State& state)
{
    Application();
    const bool portique = state.range(0) == 23;
    const int64_t genre = state.range(1);
    const bool tourne = state.range(2) == 1;
    std::shared_ptr<ElemFin> m = Tour(portique, portique ? 1250 : 769);
    m->contrainte5 = 1;
    m->PrefAffReac = m->PrefAffFext = 1;
    m->CalculSysteme();
    if (!m->bCalcul) {
        state.SkipWithError("calculation failed");
        return;
    }
    DessinEspace d;
    d.Largeur = 800;
    d.Hauteur = 600;
    d.iGraphique3D(m, genre);
    QImage image(800, 600, QImage::Format_RGB32);
    size_t traces = 0;
    ListeDessin g(800, 600);
    for (auto _ : state) {
        if (tourne) d.TourneVue(0.0174532925, 0.0174532925);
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

// The plane drawing window of the 10,000-triangle plate, 800 x 600, with its node
// numbers, element numbers and stress values switched on, as the user meets it: 0 a
// repaint of the same view, 1 a display switch (node numbers off or on) and its
// repaint, 2 the opening of a new window and its first paint; of its results (vue 2)
// or its data (vue 1). The canvas paints into an image, as it paints on the screen.
void BM_FenetreResultats(benchmark::State& state)
{
    Application();
    const int64_t quoi = state.range(0);
    const int64_t vue = state.range(1);
    std::shared_ptr<ElemFin> m = modeles::PlaqueTriangles(100, 50);
    m->contrainte5 = 1;
    m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffContrainte = 1;
    m->PrefAffReac = m->PrefAffFext = 1;
    m->CalculSysteme();
    if (!m->bCalcul) {
        state.SkipWithError("calculation failed");
        return;
    }
    auto ouvre = [&] {
        auto* w = static_cast<winGraph2D*>(winGraph2D::Ouvre(m, vue));
        w->resize(849, 600);
        return w;
    };
    QImage image(800, 600, QImage::Format_RGB32);
    auto peint = [&](winGraph2D* w) {
        image.fill(Qt::white);
        w->Pict()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    };
    // The first paint of the run meets every cache empty: run one case alone to read it.
    QElapsedTimer chrono;
    chrono.start();
    winGraph2D* w = ouvre();
    peint(w);
    const double premiere = double(chrono.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        if (quoi == 2) {
            delete w;
            w = ouvre();
        }
        if (quoi == 1) w->ButNumNoeud_Pressed();
        peint(w);
    }
    state.counters["traits"] = double(w->Pict()->DernierDessin().Traces().size());
    state.counters["premiere_ms"] = premiere;
    delete w;
}

}  // namespace

BENCHMARK(BM_FenetreResultats)
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({0, 1})
    ->Args({1, 1})
    ->ArgNames({"quoi", "vue"})
    ->Unit(benchmark::kMillisecond);

// First argument: the kind (13 space truss, 23 space frame); second: 1 data, 2 results;
// third: 1 to turn the view before each repaint.
BENCHMARK(BM_DessinEspace)
    ->Args({13, 1, 0})
    ->Args({13, 2, 0})
    ->Args({23, 1, 0})
    ->Args({23, 2, 0})
    ->Args({23, 2, 1})
    ->ArgNames({"genre", "vue", "tourne"})
    ->Unit(benchmark::kMillisecond);

// First argument: the kind (12 lattice truss, 31 plane stress); second: 1 data, 2 results.
BENCHMARK(BM_DessinPlan)
    ->Args({12, 1})
    ->Args({12, 2})
    ->Args({31, 1})
    ->Args({31, 2})
    ->ArgNames({"genre", "vue"})
    ->Unit(benchmark::kMillisecond);
