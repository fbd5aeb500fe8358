/*
 * Turns a row count, one shared row height and a scroll offset into the strip's frame, separators
 * and centred row numbers, recomputed at each drawing.
 */
#include "ui/grid/TitreRangeesLogique.h"

#include "common/Module1.h"
#include "common/Nombres.h"

void TitreRangeesLogique::ITitreRangees(int64_t n, int64_t h)
{
    NbRangees_ = n;
    HautRangees_ = h;
    Ypos_ = 0;
}

void TitreRangeesLogique::SupRangee(int64_t n)
{
    NbRangees_ -= n;
    if (NbRangees_ < 0) NbRangees_ = 0;
}

std::string TitreRangeesLogique::TitreRangeePlus(const std::string& s)
{
    // Truncation comes after the addition: a value of 9.7 becomes 10.7, then "10".
    return Module1::TexteEntier(TronqueVersZero(Module1::ValReel(s) + 1.0));
}

DessinGrille TitreRangeesLogique::Dessin(int64_t W, int64_t H, const MesureTexte& mesure) const
{
    DessinGrille d;
    d.cadre = CadreGrille(W, H);
    for (int64_t r = 1; r <= NbRangees_; ++r) {
        const int64_t e = r * HautRangees_ - Ypos_;
        if (0 < e && e < H) d.traits.push_back({0, e, W - 1, e});
    }
    // Row r is labelled r; only the rows that show are measured and placed.
    for (int64_t r = 1; r <= NbRangees_; ++r) {
        const int64_t haut = (r - 1) * HautRangees_;
        const int64_t bas = haut + HautRangees_;
        // A row with a single pixel left at the top is skipped: height 20, offset 19, row 1 ends
        // at 1.
        if (!(haut - Ypos_ < H && bas - Ypos_ > 1)) continue;
        std::string s = Module1::TexteEntier(r);
        const double lt = mesure.largeur ? mesure.largeur(s) : 0.0;
        const double x = static_cast<double>(W - TronqueVersZero(lt)) / 2.0;
        // Centres the line in its row: row 2, height 20, line height 12, offset 0 give 6 + 10 + 20
        // = 36.
        const double base = mesure.hauteurLigne / 2.0 + static_cast<double>(HautRangees_) / 2.0 +
                            static_cast<double>(haut - Ypos_);
        d.textes.push_back({x, base, std::move(s)});
    }
    return d;
}
