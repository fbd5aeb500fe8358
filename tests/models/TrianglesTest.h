#pragma once
// Builders of the triangle-kind tests: rectangular grids cut into counter-clockwise
// triangles, supports and loads, and sums over the result tables.
#include "BarresTest.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <functional>
#include <vector>

// Node (i, j) of an (nx + 1) x (ny + 1) grid, numbered column by column.
inline int64_t NoeudGrille(int64_t ny, int64_t i, int64_t j) { return i * (ny + 1) + j + 1; }

// Fills the node and element tables with an nx x ny grid of [x0, x0 + L] x [y0, y0 + H],
// each cell cut along its rising diagonal; `deplace` moves a node (i, j) from its grid
// position (the tests keep edge nodes on their edges). Clears loads and supports.
inline void Grille(ElemFin& m, int64_t nx, int64_t ny, double L, double H, double x0 = 0.0, double y0 = 0.0,
                   const std::function<void(int64_t, int64_t, double&, double&)>& deplace = nullptr)
{
    m.NNTu = (nx + 1) * (ny + 1);
    m.cCORGu->iArray(m.NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) {
            double x = x0 + L * double(i) / double(nx), y = y0 + H * double(j) / double(ny);
            if (deplace) deplace(i, j, x, y);
            m.cCORGu->Put(NoeudGrille(ny, i, j), 1, x);
            m.cCORGu->Put(NoeudGrille(ny, i, j), 2, y);
        }
    m.NELTu = 2 * nx * ny;
    m.cCONECu->iArray(m.NELTu, 3);
    int64_t e = 1;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            const int64_t a = NoeudGrille(ny, i, j), b = NoeudGrille(ny, i + 1, j);
            const int64_t c = NoeudGrille(ny, i + 1, j + 1), d = NoeudGrille(ny, i, j + 1);
            const int64_t t[2][3] = {{a, b, c}, {a, c, d}};
            for (const auto& k : t) {
                for (int64_t col = 0; col < 3; ++col) m.cCONECu->Put(e, col + 1, double(k[col]));
                ++e;
            }
        }
    m.NFEXTu = 0;
    m.cFEXTu->iArray(0, 3);
    m.NREACu = 0;
    m.cREACu->iArray(0, 3);
}

inline void AjouteAppui(ElemFin& m, int64_t noeud, double bx, double by)
{
    m.NREACu += 1;
    m.cREACu->AddLigne(m.NREACu);
    m.cREACu->Put(m.NREACu, 1, double(noeud));
    m.cREACu->Put(m.NREACu, 2, bx);
    m.cREACu->Put(m.NREACu, 3, by);
}

// Adds (fx, fy) to the node's load row, appending one when it has none.
inline void AjouteCharge(ElemFin& m, int64_t noeud, double fx, double fy)
{
    for (int64_t i = 1; i <= m.NFEXTu; ++i)
        if (m.cFEXTu->Get(i, 1) == double(noeud)) {
            m.cFEXTu->Put(i, 2, m.cFEXTu->Get(i, 2) + fx);
            m.cFEXTu->Put(i, 3, m.cFEXTu->Get(i, 3) + fy);
            return;
        }
    m.NFEXTu += 1;
    m.cFEXTu->AddLigne(m.NFEXTu);
    m.cFEXTu->Put(m.NFEXTu, 1, double(noeud));
    m.cFEXTu->Put(m.NFEXTu, 2, fx);
    m.cFEXTu->Put(m.NFEXTu, 3, fy);
}

// Sum of column c over the rows of a table.
inline double SommeColonne(const cArray& t, int64_t c)
{
    double s = 0.0;
    for (int64_t i = 1; i <= t.NbLignes; ++i) s += t.Get(i, c);
    return s;
}

// The six unit pairs' force and length names.
inline const std::vector<std::string>& UnitesForce()
{
    static const std::vector<std::string> u = {"N", "Kg", "ton", "lbf"};
    return u;
}
inline const std::vector<std::string>& UnitesLongueur()
{
    static const std::vector<std::string> u = {"mm", "cm", "dm", "m", "in", "ft", "yd"};
    return u;
}
