#pragma once
// Bucket grid of element rows by their bounding boxes, for the mesher's "in which
// element" and "does it cross" tests. It only narrows the rows to examine: the caller
// applies the exact test to each, so the answers stay those of a full scan.
#include "mesh/DecoupageGrille.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GrilleElements : private DecoupageGrille {
public:
    GrilleElements(double x0, double y0, double x1, double y1, double pas);

    void Ajoute(int64_t ligne, double xa, double ya, double xb, double yb);
    void Retire(int64_t ligne, double xa, double ya, double xb, double yb);

    // Rows whose box was put in the cell of (x, y).
    const std::vector<int64_t>& Case(double x, double y) const { return cases_[size_t(Lig(y) * nc_ + Col(x))]; }

    // Calls f(ligne) once for every row whose box meets the box (xa, ya)-(xb, yb).
    template <class F>
    void Parcourt(double xa, double ya, double xb, double yb, F&& f)
    {
        ++marque_;
        const int64_t c0 = Col(xa), c1 = Col(xb), l0 = Lig(ya), l1 = Lig(yb);
        for (int64_t l = l0; l <= l1; ++l)
            for (int64_t c = c0; c <= c1; ++c)
                for (int64_t r : cases_[size_t(l * nc_ + c)]) {
                    if (size_t(r) >= vu_.size()) vu_.resize(size_t(r) + 1, 0);
                    if (vu_[size_t(r)] == marque_) continue;
                    vu_[size_t(r)] = marque_;
                    f(r);
                }
    }

private:
    std::vector<std::vector<int64_t>> cases_;
    std::vector<uint64_t> vu_;
    uint64_t marque_ = 0;
};
