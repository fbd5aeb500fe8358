// The pattern of the sparse system: which rows each column keeps, worked out by hand
// for a small model and from the links for a long chain numbered out of order; a cell
// offered from either side lands in the one kept.
#include "core/SystemeCreux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::vector<int64_t>> Colonnes(const SystemeCreux& s)
{
    std::vector<std::vector<int64_t>> c(size_t(s.Equations()));
    for (int64_t j = 0; j < s.Equations(); ++j)
        for (int64_t p = s.Debut()[size_t(j)]; p < s.Debut()[size_t(j) + 1]; ++p) c[size_t(j)].push_back(s.Lignes()[size_t(p)]);
    return c;
}

// Three nodes of two dofs, bars 1-2 and 2-3, numbered in node order: nodes 1 and 3 are
// not linked, so column 4 (node 3's first) keeps node 2's rows and its own only.
TEST(SystemeCreux, EachColumnKeepsTheRowsAboveItThatAnElementLinks)
{
    const std::vector<int64_t> eq = {0, 1, 2, 3, 4, 5, 6};
    const int64_t conec[2][2] = {{1, 2}, {2, 3}};
    SystemeCreux s;
    s.Construit(6, eq, 3, 2, 2, 2, [&](int64_t e, int64_t i) { return conec[e - 1][i - 1]; });
    const std::vector<std::vector<int64_t>> attendu = {{0}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {2, 3, 4}, {2, 3, 4, 5}};
    EXPECT_EQ(Colonnes(s), attendu);
    EXPECT_EQ(s.Cellules(), 1 + 2 + 3 + 4 + 3 + 4);
    // K(5, 3) offered from both sides is one cell, added once; nodes 1 and 3 share none.
    s.Ajoute(5, 3, 1.5);
    s.Ajoute(3, 5, 1.5);
    EXPECT_EQ(s.Val(3, 5), 1.5);
    EXPECT_EQ(s.Val(5, 3), 1.5);
    s.Ajoute(5, 2, 7.0);
    EXPECT_EQ(s.Val(2, 5), 0.0);
    // A row's cells at once: a repeated column adds in turn, one outside the pattern or
    // above the diagonal is dropped.
    const int64_t colonnes[] = {1, 3, 3, 4, 5, 6};
    const double v[] = {10, 1, 2, 4, 8, 100};
    s.AjouteColonne(5, colonnes, v, 6);
    EXPECT_EQ(s.Val(5, 1), 0.0);
    EXPECT_EQ(s.Val(5, 3), 1.5 + 3);
    EXPECT_EQ(s.Val(4, 5), 4.0);
    EXPECT_EQ(s.Val(5, 5), 8.0);
    EXPECT_EQ(s.Val(5, 6), 0.0);
}

// A chain of 6,000 one-dof nodes numbered out of order: column a keeps a itself and
// the equations below a of the nodes beside its own.
TEST(SystemeCreux, LongChainInAnyNumberingKeepsItsNeighboursBelow)
{
    const int64_t n = 6000;
    std::vector<int64_t> eq(size_t(n) + 1, 0);
    for (int64_t k = 1; k <= n; ++k) eq[size_t(k)] = (k * 2309) % n + 1;  // 2309 is prime to 6000
    SystemeCreux s;
    s.Construit(n, eq, n, 1, n - 1, 2, [](int64_t e, int64_t i) { return e + i - 1; });
    std::vector<std::vector<int64_t>> attendu(static_cast<size_t>(n));
    for (int64_t k = 1; k <= n; ++k) {
        const int64_t a = eq[size_t(k)];
        auto& c = attendu[size_t(a - 1)];
        c.push_back(a - 1);
        for (const int64_t v : {k - 1, k + 1})
            if (v >= 1 && v <= n && eq[size_t(v)] < a) c.push_back(eq[size_t(v)] - 1);
        std::sort(c.begin(), c.end());
    }
    EXPECT_EQ(Colonnes(s), attendu);
    EXPECT_EQ(s.Cellules(), n + (n - 1));
}

// Four nodes of two dofs, node 2's first one blocked (equations 1, 2 | - , 3 | 4, 5 |
// 6, 7), bars 4-1, 4-3, 2-4 and 1-4 again: node 4 meets its neighbours out of order,
// yet its columns keep their rows increasing, each once; the node graph lists each
// neighbour once, in the order the elements meet them.
TEST(SystemeCreux, ColumnsOfANodeMetOutOfOrderKeepTheirRowsIncreasing)
{
    const std::vector<int64_t> eq = {0, 1, 2, -1, 3, 4, 5, 6, 7};
    const int64_t conec[4][2] = {{4, 1}, {4, 3}, {2, 4}, {1, 4}};
    SystemeCreux s;
    s.Construit(7, eq, 4, 2, 4, 2, [&](int64_t e, int64_t i) { return conec[e - 1][i - 1]; });
    const std::vector<std::vector<int64_t>> attendu = {{0}, {0, 1}, {2}, {3}, {3, 4}, {0, 1, 2, 3, 4, 5},
                                                       {0, 1, 2, 3, 4, 5, 6}};
    EXPECT_EQ(Colonnes(s), attendu);
    EXPECT_EQ(s.Cellules(), 20);
    const std::vector<int64_t> debut = {0, 1, 2, 3, 6}, voisins = {3, 3, 3, 0, 2, 1};
    EXPECT_EQ(s.DebutVoisins(), debut);
    EXPECT_EQ(s.VoisinsNoeud(), voisins);
}

}  // namespace
