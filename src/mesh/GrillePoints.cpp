/*
 * Keeps each point, with its number and coordinates, in the one cell it falls in.
 */
#include "mesh/GrillePoints.h"

#include <algorithm>
#include <cmath>

GrillePoints::GrillePoints(double x0, double y0, double x1, double y1, double pas)
    : DecoupageGrille(x0, y0, x1, y1, pas)
{
    marge_ = 1e-9 * (std::fabs(x0_) + std::fabs(x1_) + std::fabs(y0_) + std::fabs(y1_) + pas_);
    cases_.resize(size_t(nc_ * nl_));
}

void GrillePoints::Ajoute(int64_t i, double x, double y)
{
    cases_[size_t(Lig(y) * nc_ + Col(x))].push_back({i, x, y});
}

void GrillePoints::Deplace(int64_t i, double xa, double ya, double x, double y)
{
    // The old position picks the cell to search: if it leads to another cell, the old entry stays
    // and the point ends up filed twice.
    auto& c = cases_[size_t(Lig(ya) * nc_ + Col(xa))];
    for (size_t k = 0; k < c.size(); ++k)
        if (c[k].i == i) {
            c.erase(c.begin() + std::ptrdiff_t(k));
            break;
        }
    Ajoute(i, x, y);
}
