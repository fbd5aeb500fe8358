#pragma once
// Matrices from and to rows of plain values, for the matrix and solver tests.
#include "common/matrice.h"

#include <cstdint>
#include <vector>

using Lignes = std::vector<std::vector<double>>;

// `colonnesSiVide`: the column count given to an empty list of rows.
inline matrice Fait(const Lignes& v, int64_t colonnesSiVide = 0)
{
    matrice m;
    m.imatrice(int64_t(v.size()), v.empty() ? colonnesSiVide : int64_t(v[0].size()));
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = 0; j < v[i].size(); ++j) m.Put(int64_t(i) + 1, int64_t(j) + 1, v[i][j]);
    return m;
}

inline Lignes Valeurs(const matrice& m)
{
    Lignes v(size_t(m.NbLignes), std::vector<double>(size_t(m.NbColonnes)));
    for (int64_t i = 1; i <= m.NbLignes; ++i)
        for (int64_t j = 1; j <= m.NbColonnes; ++j) v[size_t(i - 1)][size_t(j - 1)] = m.Get(i, j);
    return v;
}
