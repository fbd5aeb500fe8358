#include "mesh/DecoupageGrille.h"

#include <algorithm>
#include <cmath>

namespace {

// Enough cells for a fine grid, few enough to allocate them on any machine.
constexpr double MaxCases = 4.0e6;

int64_t Case(double v, double origine, double pas, int64_t n)
{
    const double k = std::floor((v - origine) / pas);
    if (!(k > 0)) return 0;  // NaN too
    if (k >= double(n - 1)) return n - 1;
    return int64_t(k);
}

} // namespace

DecoupageGrille::DecoupageGrille(double x0, double y0, double x1, double y1, double pas)
{
    if (!std::isfinite(x0) || !std::isfinite(x1) || x1 < x0) x0 = x1 = 0;
    if (!std::isfinite(y0) || !std::isfinite(y1) || y1 < y0) y0 = y1 = 0;
    const double w = x1 - x0, h = y1 - y0;
    if (!(pas > 0) || !std::isfinite(pas)) pas = std::max({w, h, 1.0});
    // Cell count bounded: (w / pas + 1) (h / pas + 1) <= MaxCases.
    while ((w / pas + 1) * (h / pas + 1) > MaxCases) pas *= 2;
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
    pas_ = pas;
    nc_ = int64_t(w / pas) + 1;
    nl_ = int64_t(h / pas) + 1;
}

int64_t DecoupageGrille::Col(double x) const { return Case(x, x0_, pas_, nc_); }
int64_t DecoupageGrille::Lig(double y) const { return Case(y, y0_, pas_, nl_); }
