#include "mesh/GrilleElements.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MaxCases = 4.0e6;

int64_t CaseDe(double v, double origine, double pas, int64_t n)
{
    const double k = std::floor((v - origine) / pas);
    if (!(k > 0)) return 0;
    if (k >= double(n - 1)) return n - 1;
    return int64_t(k);
}

} // namespace

GrilleElements::GrilleElements(double x0, double y0, double x1, double y1, double pas)
{
    if (!std::isfinite(x0) || !std::isfinite(x1) || x1 < x0) x0 = x1 = 0;
    if (!std::isfinite(y0) || !std::isfinite(y1) || y1 < y0) y0 = y1 = 0;
    const double w = x1 - x0, h = y1 - y0;
    if (!(pas > 0) || !std::isfinite(pas)) pas = std::max({w, h, 1.0});
    while ((w / pas + 1) * (h / pas + 1) > MaxCases) pas *= 2;
    x0_ = x0;
    y0_ = y0;
    pas_ = pas;
    nc_ = int64_t(w / pas) + 1;
    nl_ = int64_t(h / pas) + 1;
    cases_.resize(size_t(nc_ * nl_));
}

int64_t GrilleElements::Col(double x) const { return CaseDe(x, x0_, pas_, nc_); }
int64_t GrilleElements::Lig(double y) const { return CaseDe(y, y0_, pas_, nl_); }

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
    const int64_t c0 = Col(xa), c1 = Col(xb), l0 = Lig(ya), l1 = Lig(yb);
    for (int64_t l = l0; l <= l1; ++l)
        for (int64_t c = c0; c <= c1; ++c) {
            auto& v = cases_[size_t(l * nc_ + c)];
            auto it = std::find(v.begin(), v.end(), ligne);
            if (it != v.end()) v.erase(it);
        }
}
