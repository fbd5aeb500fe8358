#pragma once
// Bucket grid of numbered points over a box, for the mesher's near-point searches.
// Points outside the box fall in its border cells, so a query never misses one; the
// caller measures the distances itself and keeps the answers a full scan would give.
#include "mesh/DecoupageGrille.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class GrillePoints : private DecoupageGrille {
public:
    struct Entree {
        int64_t i;
        double x, y;
    };

    // The box (x0, y0)-(x1, y1) cut in square cells of about `pas`; the cell count is
    // bounded, larger cells being taken when the box holds too many.
    GrillePoints(double x0, double y0, double x1, double y1, double pas);

    void Ajoute(int64_t i, double x, double y);
    // Point i moves from (xa, ya) to (x, y).
    void Deplace(int64_t i, double xa, double ya, double x, double y);
    double Pas() const { return pas_; }

    // Calls f(entree) for every point of the cells that meet the square of half side r
    // around (x, y) (r slightly enlarged so rounding never leaves a point out).
    template <class F>
    void Parcourt(double x, double y, double r, F&& f) const
    {
        const double m = r + r * 1e-9 + marge_;
        const int64_t c0 = Col(x - m), c1 = Col(x + m);
        const int64_t l0 = Lig(y - m), l1 = Lig(y + m);
        for (int64_t l = l0; l <= l1; ++l)
            for (int64_t c = c0; c <= c1; ++c)
                for (const Entree& e : cases_[size_t(l * nc_ + c)]) f(e);
    }

private:
    double marge_ = 0;
    std::vector<std::vector<Entree>> cases_;
};
