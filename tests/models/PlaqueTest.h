#pragma once
// Builders of the plate tests: rectangular grids of plate rectangles, supports and
// loads, and the sums that the equilibrium of a plate asks for.
#include "BarresTest.h"
#include "models/FlexPlaque.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

// Node (i, j) of an (nx + 1) x (ny + 1) grid, numbered column by column.
inline int64_t NoeudPlaque(int64_t ny, int64_t i, int64_t j) { return i * (ny + 1) + j + 1; }

// Fills the node and element tables with an nx x ny grid of [0, L] x [0, H], each cell
// one rectangle numbered (x0, y0), (x0, y1), (x1, y0), (x1, y1). Clears loads and
// supports.
inline void GrillePlaque(ElemFin& m, int64_t nx, int64_t ny, double L, double H)
{
    m.NNTu = (nx + 1) * (ny + 1);
    m.cCORGu->iArray(m.NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) {
            m.cCORGu->Put(NoeudPlaque(ny, i, j), 1, L * double(i) / double(nx));
            m.cCORGu->Put(NoeudPlaque(ny, i, j), 2, H * double(j) / double(ny));
        }
    m.NELTu = nx * ny;
    m.cCONECu->iArray(m.NELTu, 4);
    int64_t e = 1;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j, ++e) {
            const int64_t n[4] = {NoeudPlaque(ny, i, j), NoeudPlaque(ny, i, j + 1), NoeudPlaque(ny, i + 1, j),
                                  NoeudPlaque(ny, i + 1, j + 1)};
            for (int64_t k = 0; k < 4; ++k) m.cCONECu->Put(e, k + 1, double(n[k]));
        }
    m.NFEXTu = 0;
    m.cFEXTu->iArray(0, 4);
    m.NREACu = 0;
    m.cREACu->iArray(0, 4);
}

inline void AppuiPlaque(ElemFin& m, int64_t noeud, double rx, double ry, double w)
{
    m.NREACu += 1;
    m.cREACu->AddLigne(m.NREACu);
    const double v[4] = {double(noeud), rx, ry, w};
    for (int64_t c = 0; c < 4; ++c) m.cREACu->Put(m.NREACu, c + 1, v[c]);
}

// Adds (mx, my, fz) to the node's load row, appending one when it has none.
inline void ChargePlaque(ElemFin& m, int64_t noeud, double mx, double my, double fz)
{
    const double v[3] = {mx, my, fz};
    for (int64_t i = 1; i <= m.NFEXTu; ++i)
        if (m.cFEXTu->Get(i, 1) == double(noeud)) {
            for (int64_t c = 0; c < 3; ++c) m.cFEXTu->Put(i, c + 2, m.cFEXTu->Get(i, c + 2) + v[c]);
            return;
        }
    m.NFEXTu += 1;
    m.cFEXTu->AddLigne(m.NFEXTu);
    m.cFEXTu->Put(m.NFEXTu, 1, double(noeud));
    for (int64_t c = 0; c < 3; ++c) m.cFEXTu->Put(m.NFEXTu, c + 2, v[c]);
}

// What the three rigid-body motions of a plate do with nodal forces f (moment about x,
// moment about y, force along z at node n of (x, y)): w = 1 gives Σ fz; w = y, θx = −1
// gives Σ (y·fz − mx); w = x, θy = 1 gives Σ (x·fz + my). A force system in
// equilibrium gives 0 for all three.
struct Travaux {
    double z = 0, autourX = 0, autourY = 0;
    void Ajoute(double x, double y, double mx, double my, double fz)
    {
        z += fz;
        autourX += y * fz - mx;
        autourY += x * fz + my;
    }
};

// Loads of the computation load table (self weight included) plus the reactions.
inline Travaux ChargesEtReactions(FlexPlaque& m)
{
    Travaux t;
    for (int64_t i = 1; i <= m.NFEXT; ++i) {
        const int64_t n = int64_t(m.cFEXT->Get(i, 1));
        t.Ajoute(m.cCORG->Get(n, 1), m.cCORG->Get(n, 2), m.cFEXT->Get(i, 2), m.cFEXT->Get(i, 3), m.cFEXT->Get(i, 4));
    }
    m.Reactions();
    for (int64_t i = 1; i <= m.cResult->NbLignes; ++i) {
        const int64_t n = int64_t(m.cResult->Get(i, 1));
        t.Ajoute(m.cCORG->Get(n, 1), m.cCORG->Get(n, 2), m.cResult->Get(i, 2), m.cResult->Get(i, 3),
                 m.cResult->Get(i, 4));
    }
    return t;
}
