#pragma once
// Small helpers shared by the grid tests: a filled table and a recorder of events.
#include "common/cArray.h"
#include "ui/grid/TableauLogique.h"

#include <memory>
#include <string>
#include <vector>

// A table of `largeurs.size()` columns and `rangees` rows holding 10 * r + c.
inline std::shared_ptr<cArray> TableTest(int64_t rangees, const std::vector<int64_t>& largeurs)
{
    auto t = std::make_shared<cArray>();
    const auto n = static_cast<int64_t>(largeurs.size());
    t->iArray(rangees, n);
    t->largCol[0] = 80;  // the row-number column: never used by the grid
    t->FormatCol[0] = "05-###0";
    for (int64_t j = 1; j <= n; ++j) {
        t->largCol[static_cast<size_t>(j)] = largeurs[static_cast<size_t>(j - 1)];
        t->FormatCol[static_cast<size_t>(j)] = "08-###0.00";
        t->TitreCol[static_cast<size_t>(j)] = "C" + std::to_string(j);
    }
    for (int64_t r = 1; r <= rangees; ++r)
        for (int64_t c = 1; c <= n; ++c) t->Put(r, c, static_cast<double>(10 * r + c));
    return t;
}

struct EcouteurTest : EcouteurTableau {
    std::vector<std::string> evenements;
    int repeints = 0;
    void ClickCell(int64_t c, int64_t r) override { Note("Click", c, r); }
    void DbleClickCell(int64_t c, int64_t r) override { Note("Dble", c, r); }
    void EditionCell(int64_t c, int64_t r) override { Note("Edition", c, r); }
    void Repeindre() override { ++repeints; }
    void Note(const char* nom, int64_t c, int64_t r)
    {
        evenements.push_back(std::string(nom) + "(" + std::to_string(c) + "," + std::to_string(r) + ")");
    }
    void Vide()
    {
        evenements.clear();
        repeints = 0;
    }
};

// Pixel at the middle of cell (c, r) with no scrolling, for rows of 20 pixels.
inline void MilieuCellule(const std::vector<int64_t>& largeurs, int64_t c, int64_t r, int64_t& x, int64_t& y)
{
    int64_t g = 0;
    for (int64_t k = 1; k < c; ++k) g += largeurs[static_cast<size_t>(k - 1)];
    x = g + largeurs[static_cast<size_t>(c - 1)] / 2;
    y = (r - 1) * 20 + 10;
}
