/*
 * Works out the title strip's lines, centred titles and draggable borders from its column widths
 * and scroll offset. ITitreCol fixes the number of columns; SetLargeurs then replaces widths
 * without changing that number. BordSous and Dessin add up the widths in the same way, so a border
 * is found where it is drawn.
 */
#include "ui/grid/TitreColLogique.h"

#include "common/Nombres.h"

void TitreColLogique::ITitreCol(int64_t n, const std::vector<int64_t>& largeurs,
                                const std::vector<std::string>& noms)
{
    // A negative count would become a huge size in the casts below.
    NbColonnes_ = n < 0 ? 0 : n;
    LargColonnes_.assign(static_cast<size_t>(NbColonnes_), 0);
    NomColonnes_.assign(static_cast<size_t>(NbColonnes_), std::string());
    for (int64_t j = 1; j <= NbColonnes_; ++j) {
        const auto k = static_cast<size_t>(j);
        if (k < largeurs.size()) LargColonnes_[k - 1] = largeurs[k];
        if (k < noms.size()) NomColonnes_[k - 1] = noms[k];
    }
    Xpos_ = 0;
}

void TitreColLogique::SetLargeurs(const std::vector<int64_t>& largeurs)
{
    // Here the input counts from 0, unlike in ITitreCol. Missing widths become 0, which hides the
    // column, and extra ones are ignored.
    for (size_t k = 0; k < LargColonnes_.size(); ++k) LargColonnes_[k] = k < largeurs.size() ? largeurs[k] : 0;
}

int64_t TitreColLogique::BordSous(int64_t x) const
{
    // Starting one above the tolerance lets a distance equal to ToleranceBord still count. The
    // nearest border wins, the leftmost on a tie, and 0 means none.
    int64_t bord = 0, trouve = 0, ecart = ToleranceBord + 1;
    for (size_t k = 0; k < LargColonnes_.size(); ++k) {
        // A hidden column ends where the one before it does, so it must not claim that border.
        if (LargColonnes_[k] == 0) continue;
        bord = SommeSaturee(bord, LargColonnes_[k]);
        const int64_t d = DifferenceSaturee(bord, Xpos_) - x;
        const int64_t a = d < 0 ? -d : d;
        if (a < ecart) {
            ecart = a;
            trouve = static_cast<int64_t>(k) + 1;
        }
    }
    return trouve;
}

DessinGrille TitreColLogique::Dessin(int64_t W, int64_t H, const MesureTexte& mesure) const
{
    DessinGrille d;
    d.cadre = CadreGrille(W, H);
    // Widths come from the document as stored: their sums are held at the bounds.
    int64_t bord = 0;
    for (int64_t w : LargColonnes_) {
        if (w == 0) continue;
        bord = SommeSaturee(bord, w);
        const int64_t x = DifferenceSaturee(bord, Xpos_);
        if (0 < x && x < W) d.traits.push_back({x, 0, x, H - 1});
    }
    int64_t gauche = 0;
    for (size_t k = 0; k < LargColonnes_.size(); ++k) {
        const int64_t w = LargColonnes_[k];
        if (w == 0) continue;
        const int64_t droite = SommeSaturee(gauche, w);
        if (DifferenceSaturee(gauche, Xpos_) < W && DifferenceSaturee(droite, Xpos_) > 1) {
            const std::string& s = NomColonnes_[k];
            const double lt = mesure.largeur ? mesure.largeur(s) : 0.0;
            // Centred in the column: edges 100 and 200, a title 40.7 wide and Xpos_ 30 give 150 -
            // 20 - 30 = 100.
            const double x = (static_cast<double>(gauche) + static_cast<double>(droite)) / 2.0 -
                             static_cast<double>(TronqueVersZero(lt)) / 2.0 - static_cast<double>(Xpos_);
            const double base = mesure.hauteurLigne / 2.0 + static_cast<double>(H) / 2.0 - 4.0;
            d.textes.push_back({x, base, s});
        }
        gauche = droite;
    }
    return d;
}
