#pragma once
// Models of every kind built from a few sizes, for the tests and the benchmarks:
// lattice trusses, frames listed storey by storey, strips of triangles or rectangles,
// a dense plate of triangles.
// Their user numbering is a good one (across the short side); tests renumber them.
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/ContPlane.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "models/TableGenres.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace modeles {

inline void Ligne(cArray& t, int64_t r, std::initializer_list<double> v)
{
    int64_t c = 1;
    for (double x : v) t.Put(r, c++, x);
}

// A lattice of nx x ny (x nz) nodes, bars along each axis and one diagonal per face
// cell, pinned at the x = 0 end, loaded down at the other.
template <class M>
std::unique_ptr<ElemFin> Treillis(int64_t nx, int64_t ny, int64_t nz)
{
    auto m = std::make_unique<M>();
    m->iElemFin();
    const bool espace = m->NDIM == 3;
    auto noeud = [=](int64_t i, int64_t j, int64_t k) { return (i * nz + k) * ny + j + 1; };
    m->NNTu = nx * ny * nz;
    m->cCORGu->iArray(m->NNTu, m->NDIM);
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t k = 0; k < nz; ++k)
            for (int64_t j = 0; j < ny; ++j) {
                const int64_t n = noeud(i, j, k);
                m->cCORGu->Put(n, 1, 1000.0 * i);
                m->cCORGu->Put(n, 2, 800.0 * j);
                if (espace) m->cCORGu->Put(n, 3, 900.0 * k);
            }
    std::vector<std::pair<int64_t, int64_t>> b;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t k = 0; k < nz; ++k)
            for (int64_t j = 0; j < ny; ++j) {
                const int64_t n = noeud(i, j, k);
                if (j + 1 < ny) b.push_back({n, noeud(i, j + 1, k)});
                if (k + 1 < nz) b.push_back({n, noeud(i, j, k + 1)});
                if (i + 1 < nx) b.push_back({n, noeud(i + 1, j, k)});
                if (i + 1 < nx && j + 1 < ny) b.push_back({n, noeud(i + 1, j + 1, k)});
                if (i + 1 < nx && k + 1 < nz) b.push_back({n, noeud(i + 1, j, k + 1)});
                if (j + 1 < ny && k + 1 < nz) b.push_back({n, noeud(i, j + 1, k + 1)});
            }
    m->NELTu = int64_t(b.size());
    m->cCONECu->iArray(m->NELTu, 5);
    for (int64_t e = 1; e <= m->NELTu; ++e)
        Ligne(*m->cCONECu, e, {double(b[size_t(e - 1)].first), double(b[size_t(e - 1)].second), 210000, 5000, 7.8});
    m->NFEXTu = ny * nz;
    m->cFEXTu->iArray(m->NFEXTu, m->NDLN + 1);
    m->NREACu = ny * nz;
    m->cREACu->iArray(m->NREACu, m->NDLN + 1);
    int64_t r = 1;
    for (int64_t k = 0; k < nz; ++k)
        for (int64_t j = 0; j < ny; ++j, ++r) {
            m->cFEXTu->Put(r, 1, double(noeud(nx - 1, j, k)));
            m->cFEXTu->Put(r, 3, -10000);
            m->cREACu->Put(r, 1, double(noeud(0, j, k)));
            for (int64_t d = 2; d <= m->NDLN + 1; ++d) m->cREACu->Put(r, d, 1);
        }
    m->Pesanteur = 1;
    return m;
}

// A plane frame of `baies` bays and `etages` storeys, listed storey by storey, its
// feet clamped, a side load at every floor and a uniform load on every beam.
inline std::unique_ptr<ElemFin> PortiquePlan(int64_t baies, int64_t etages)
{
    auto m = std::make_unique<Poutre2D>();
    m->iElemFin();
    auto noeud = [baies](int64_t s, int64_t j) { return s * (baies + 1) + j + 1; };
    m->NNTu = (etages + 1) * (baies + 1);
    m->cCORGu->iArray(m->NNTu, 3);
    for (int64_t s = 0; s <= etages; ++s)
        for (int64_t j = 0; j <= baies; ++j) Ligne(*m->cCORGu, noeud(s, j), {6000.0 * j, 3500.0 * s});
    std::vector<std::vector<double>> barres;
    std::vector<int64_t> poutres;
    for (int64_t s = 1; s <= etages; ++s) {
        for (int64_t j = 0; j <= baies; ++j)
            barres.push_back({double(noeud(s - 1, j)), double(noeud(s, j)), 210000, 20000, 3e8, 200, 7.8});
        for (int64_t j = 0; j < baies; ++j) {
            barres.push_back({double(noeud(s, j)), double(noeud(s, j + 1)), 210000, 8000, 2e8, 200, 7.8});
            poutres.push_back(int64_t(barres.size()));
        }
    }
    m->NELTu = int64_t(barres.size());
    m->cCONECu->iArray(m->NELTu, 8);
    for (int64_t e = 1; e <= m->NELTu; ++e)
        for (size_t c = 0; c < barres[size_t(e - 1)].size(); ++c) m->cCONECu->Put(e, int64_t(c) + 1, barres[size_t(e - 1)][c]);
    m->NFREPu = int64_t(poutres.size());
    m->cFREPu->iArray(m->NFREPu, 4);
    for (int64_t i = 1; i <= m->NFREPu; ++i) Ligne(*m->cFREPu, i, {double(poutres[size_t(i - 1)]), 0, -20});
    m->NFEXTu = etages;
    m->cFEXTu->iArray(etages, 4);
    for (int64_t s = 1; s <= etages; ++s) Ligne(*m->cFEXTu, s, {double(noeud(s, 0)), 5000});
    m->NREACu = baies + 1;
    m->cREACu->iArray(m->NREACu, 4);
    for (int64_t j = 0; j <= baies; ++j) Ligne(*m->cREACu, j + 1, {double(noeud(0, j)), 1, 1, 1});
    return m;
}

// A tower of `etages` storeys on one bay each way, listed storey by storey (columns,
// then beams), its feet clamped, wind at every floor and a uniform load on every beam.
inline std::unique_ptr<ElemFin> Tour(int64_t etages)
{
    auto m = std::make_unique<Poutre3D>();
    m->iElemFin();
    const int64_t parEtage = 4;
    auto noeud = [=](int64_t s, int64_t i, int64_t k) { return s * parEtage + k * 2 + i + 1; };
    m->NNTu = (etages + 1) * parEtage;
    m->cCORGu->iArray(m->NNTu, 4);
    for (int64_t s = 0; s <= etages; ++s)
        for (int64_t k = 0; k <= 1; ++k)
            for (int64_t i = 0; i <= 1; ++i) Ligne(*m->cCORGu, noeud(s, i, k), {6000.0 * i, 3500.0 * s, 5000.0 * k});
    std::vector<std::vector<double>> barres;
    std::vector<int64_t> poutres;
    auto barre = [&](int64_t a, int64_t b, double A, double Iv, double Iw) {
        barres.push_back({double(a), double(b), 210000, 81000, A, Iv, Iw, 200, 200, 200, 7.8});
    };
    for (int64_t s = 1; s <= etages; ++s) {
        for (int64_t k = 0; k <= 1; ++k)
            for (int64_t i = 0; i <= 1; ++i) barre(noeud(s - 1, i, k), noeud(s, i, k), 20000, 3e8, 3e8);
        for (int64_t k = 0; k <= 1; ++k) {
            barre(noeud(s, 0, k), noeud(s, 1, k), 8000, 1e8, 2e8);
            poutres.push_back(int64_t(barres.size()));
        }
        for (int64_t i = 0; i <= 1; ++i) {
            barre(noeud(s, i, 0), noeud(s, i, 1), 8000, 1e8, 2e8);
            poutres.push_back(int64_t(barres.size()));
        }
    }
    m->NELTu = int64_t(barres.size());
    m->cCONECu->iArray(m->NELTu, 13);
    for (int64_t e = 1; e <= m->NELTu; ++e)
        for (size_t c = 0; c < barres[size_t(e - 1)].size(); ++c) m->cCONECu->Put(e, int64_t(c) + 1, barres[size_t(e - 1)][c]);
    m->NFREPu = int64_t(poutres.size());
    m->cFREPu->iArray(m->NFREPu, 7);
    for (int64_t i = 1; i <= m->NFREPu; ++i) Ligne(*m->cFREPu, i, {double(poutres[size_t(i - 1)]), 0, -20});
    m->NFEXTu = etages;
    m->cFEXTu->iArray(etages, 7);
    for (int64_t s = 1; s <= etages; ++s) Ligne(*m->cFEXTu, s, {double(noeud(s, 0, 0)), 5000, 0, 3000});
    m->NREACu = parEtage;
    m->cREACu->iArray(m->NREACu, 7);
    for (int64_t n = 1; n <= parEtage; ++n) Ligne(*m->cREACu, n, {double(n), 1, 1, 1, 1, 1, 1});
    return m;
}

// A strip of nx x ny cells numbered across its depth: two triangles a cell (plane
// kinds, solid of revolution) or one rectangle (plate); clamped along x = x0.
template <class M>
std::unique_ptr<ElemFin> Bande(int64_t nx, int64_t ny, double x0 = 0)
{
    auto m = std::make_unique<M>();
    m->iElemFin();
    const bool plaque = m->TypePb == 41;
    auto noeud = [ny](int64_t i, int64_t j) { return i * (ny + 1) + j + 1; };
    m->NNTu = (nx + 1) * (ny + 1);
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) Ligne(*m->cCORGu, noeud(i, j), {x0 + 50.0 * i, 50.0 * j});
    m->NELTu = (plaque ? 1 : 2) * nx * ny;
    m->cCONECu->iArray(m->NELTu, m->cCONECu->NbColonnes);
    int64_t e = 1;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            const int64_t a = noeud(i, j), b = noeud(i + 1, j), c = noeud(i + 1, j + 1), d = noeud(i, j + 1);
            if (plaque) {
                Ligne(*m->cCONECu, e++, {double(a), double(d), double(b), double(c)});
            } else {
                Ligne(*m->cCONECu, e++, {double(a), double(b), double(c)});
                Ligne(*m->cCONECu, e++, {double(a), double(c), double(d)});
            }
        }
    m->NFEXTu = nx;
    m->cFEXTu->iArray(nx, m->NDLN + 1);
    for (int64_t i = 1; i <= nx; ++i) {
        m->cFEXTu->Put(i, 1, double(noeud(i, ny)));
        m->cFEXTu->Put(i, plaque ? 4 : 3, plaque ? -100 : -1000);
    }
    m->NREACu = ny + 1;
    m->cREACu->iArray(ny + 1, m->NDLN + 1);
    for (int64_t j = 0; j <= ny; ++j) {
        m->cREACu->Put(j + 1, 1, double(noeud(0, j)));
        for (int64_t d = 2; d <= m->NDLN + 1; ++d) m->cREACu->Put(j + 1, d, 1);
    }
    m->Pesanteur = 1;
    return m;
}

// A strip's grid lines moved apart unevenly (ny cells across its depth), so that no
// two elements are the same (rectangles stay rectangles): nothing is shared between
// elements.
inline void Irregulier(ElemFin& m, int64_t ny)
{
    for (int64_t k = 1; k <= m.NNTu; ++k) {
        const int64_t i = (k - 1) / (ny + 1), j = (k - 1) % (ny + 1);
        m.cCORGu->Put(k, 1, m.cCORGu->Get(k, 1) + 7.0 * std::sin(1.3 * double(i)));
        m.cCORGu->Put(k, 2, m.cCORGu->Get(k, 2) + 5.0 * std::cos(0.7 * double(j)));
    }
}

// A plane-stress plate of nx x ny square cells 10 across, two triangles each (2 nx ny
// triangles), clamped along x = 0 and pulled down at its far top corner; not calculated.
inline std::shared_ptr<ContPlane> PlaqueTriangles(int64_t nx, int64_t ny)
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

// A model of kind `type` typed row by row (nodes, elements, point loads, supports), no
// distributed load, no self weight.
using Table = std::vector<std::vector<double>>;
inline std::shared_ptr<ElemFin> DeTables(int64_t type, const Table& noeuds, const Table& elements,
                                         const Table& charges, const Table& appuis)
{
    auto m = TableGenres::De(type)->cree();
    m->iElemFin();
    auto remplit = [](cArray& t, int64_t& n, const Table& lignes) {
        n = int64_t(lignes.size());
        t.iArray(n, t.NbColonnes);
        for (int64_t i = 1; i <= n; ++i)
            for (size_t c = 0; c < lignes[size_t(i - 1)].size(); ++c) t.Put(i, int64_t(c) + 1, lignes[size_t(i - 1)][c]);
    };
    remplit(*m->cCORGu, m->NNTu, noeuds);
    remplit(*m->cCONECu, m->NELTu, elements);
    remplit(*m->cFEXTu, m->NFEXTu, charges);
    remplit(*m->cREACu, m->NREACu, appuis);
    m->NFREPu = 0;
    if (m->cFREPu) m->cFREPu->iArray(0, m->cFREPu->NbColonnes);
    m->Pesanteur = 0;
    return m;
}

}  // namespace modeles
