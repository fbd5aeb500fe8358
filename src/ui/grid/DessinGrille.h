#pragma once
// What the grid and its header strips paint, in pixels of the control's own space.
// The logic classes compute it without Qt; paintEvent only walks it with QPainter.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TraitGrille {
    int64_t x1, y1, x2, y2;
};

struct RectGrille {
    int64_t x, y, largeur, hauteur;
};

// A text placed by the left end of its baseline.
struct TexteGrille {
    double x, ligneBase;
    std::string texte;
};

struct DessinGrille {
    std::vector<TraitGrille> cadre;   // initial drawing colour
    bool ombre = false;               // selection shading, RGB (180, 180, 180)
    RectGrille rectOmbre{0, 0, 0, 0};
    std::vector<TraitGrille> traits;  // grid lines, pen width 1
    std::vector<TexteGrille> textes;
};

// Text measures of the surface being painted on.
struct MesureTexte {
    std::function<double(const std::string&)> largeur;
    double hauteurLigne = 0;
};

// The four edges of a w x h control.
inline std::vector<TraitGrille> CadreGrille(int64_t w, int64_t h)
{
    return {{0, 0, w - 1, 0}, {w - 1, 0, w - 1, h - 1}, {w - 1, h - 1, 0, h - 1}, {0, h - 1, 0, 0}};
}
