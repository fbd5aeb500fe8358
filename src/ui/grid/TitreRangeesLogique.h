#pragma once
// The row-number strip left of the grid, without its widget: it follows the grid's
// vertical geometry so that separators and numbers stand against the grid's lines.
#include "ui/grid/DessinGrille.h"

#include <cstdint>
#include <string>

class TitreRangeesLogique {
public:
    void ITitreRangees(int64_t n, int64_t h);
    void AddRangee() { ++NbRangees_; }
    // Never below 0 rows.
    void SupRangee(int64_t n);
    // The label after `s`: the number it holds plus 1, as a whole number ("9" gives "10").
    static std::string TitreRangeePlus(const std::string& s);

    DessinGrille Dessin(int64_t largeur, int64_t hauteur, const MesureTexte& mesure) const;

    int64_t NbRangees() const { return NbRangees_; }
    int64_t HautRangees() const { return HautRangees_; }
    int64_t Ypos() const { return Ypos_; }
    void SetYpos(int64_t y) { Ypos_ = y; }

private:
    int64_t NbRangees_ = 0;
    int64_t HautRangees_ = 0;
    int64_t Ypos_ = 0;
};
