#pragma once
// The cells the mesher's bucket grids share: a box (x0, y0)-(x1, y1) cut in square cells
// of about `pas`, a box that is not finite or is reversed taken as a point, and the cell
// count bounded by taking larger cells. A coordinate outside the box (or NaN) falls in a
// border cell, so that a query never misses an entry.
#include <cstdint>

class DecoupageGrille {
protected:
    DecoupageGrille(double x0, double y0, double x1, double y1, double pas);

    int64_t Col(double x) const;
    int64_t Lig(double y) const;

    // The box as kept, after the checks above.
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, pas_ = 1;
    int64_t nc_ = 1, nl_ = 1;
};
