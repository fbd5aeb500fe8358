/*
 * Files each row in every cell its box reaches and takes it out by walking the same cells again.
 */
#include "mesh/GrilleElements.h"

#include <algorithm>
#include <cmath>

GrilleElements::GrilleElements(double x0, double y0, double x1, double y1, double pas)
    : DecoupageGrille(x0, y0, x1, y1, pas)
{
    cases_.resize(size_t(nc_ * nl_));
}

void GrilleElements::Ajoute(int64_t ligne, double xa, double ya, double xb, double yb)
{
    const int64_t c0 = Col(xa), c1 = Col(xb), l0 = Lig(ya), l1 = Lig(yb);
    for (int64_t l = l0; l <= l1; ++l)
        for (int64_t c = c0; c <= c1; ++c) {
            auto& v = cases_[size_t(l * nc_ + c)];
            // A cell ends with a handful of rows: one allocation instead of several.
            if (v.capacity() == 0) v.reserve(8);
            v.push_back(ligne);
        }
}

void GrilleElements::Retire(int64_t ligne, double xa, double ya, double xb, double yb)
{
    // The box must be the one given to Ajoute: the cells are worked out from it again, and a
    // different box could leave the row behind in some of them.
    const int64_t c0 = Col(xa), c1 = Col(xb), l0 = Lig(ya), l1 = Lig(yb);
    for (int64_t l = l0; l <= l1; ++l)
        for (int64_t c = c0; c <= c1; ++c) {
            auto& v = cases_[size_t(l * nc_ + c)];
            // A cell without the row is passed over.
            auto it = std::find(v.begin(), v.end(), ligne);
            if (it != v.end()) v.erase(it);
        }
}
