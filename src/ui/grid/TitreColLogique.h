#pragma once
// The column-title strip above the grid, without its widget: it follows the grid's
// horizontal geometry so that separators and titles stand against the grid's lines.
#include "ui/grid/DessinGrille.h"

#include <cstdint>
#include <string>
#include <vector>

class TitreColLogique {
public:
    // `largeurs` and `noms` are indexed like a table's column lists: entry 0 is the
    // row-number column and is not used; a missing entry counts as width 0, no title.
    void ITitreCol(int64_t n, const std::vector<int64_t>& largeurs, const std::vector<std::string>& noms);

    // New widths, column 1 first (the grid's after it sized or the user dragged them);
    // the scroll offset stays.
    void SetLargeurs(const std::vector<int64_t>& largeurs);
    // The column whose right border lies within ToleranceBord pixels of x (strip
    // coordinates), the nearest one; 0 when none does.
    int64_t BordSous(int64_t x) const;
    static constexpr int64_t ToleranceBord = 3;

    DessinGrille Dessin(int64_t largeur, int64_t hauteur, const MesureTexte& mesure) const;

    int64_t NbColonnes() const { return NbColonnes_; }
    // Column 1 first.
    const std::vector<int64_t>& LargColonnes() const { return LargColonnes_; }
    const std::vector<std::string>& NomColonnes() const { return NomColonnes_; }
    int64_t Xpos() const { return Xpos_; }
    void SetXpos(int64_t x) { Xpos_ = x; }

private:
    int64_t NbColonnes_ = 0;
    std::vector<int64_t> LargColonnes_;
    int64_t Xpos_ = 0;
    std::vector<std::string> NomColonnes_;
};
