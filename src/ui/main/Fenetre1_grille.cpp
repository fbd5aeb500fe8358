// Binding a table to the grid, its header strips and scroll bars; scrolling.
#include "ui/main/Fenetre1.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "ui/grid/CTableau.h"
#include "ui/grid/CTitreCol.h"
#include "ui/grid/CTitreRangees.h"
#include "ui/shell/Commande.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// Scroll bars count in int; offsets are pixels and never come near its bounds.
int EnEntierBarre(int64_t v)
{
    // A negative value becomes 0: a 300 pixel table in a 500 pixel view gives -200, so the bar has
    // nothing to scroll.
    return int(std::clamp<int64_t>(v, 0, INT_MAX));
}

// Limits an offset to 0..maxi. A negative maxi counts as 0, because std::clamp needs its lower
// bound not above its upper one.
int64_t Borne(int64_t v, int64_t maxi)
{
    return std::clamp<int64_t>(v, 0, std::max<int64_t>(0, maxi));
}

}  // namespace

// Binds the table to the title, both strips and the grid. MajTab comes last because it reads the
// table and widths back from the grid. A null table leaves the current one shown.
void Fenetre1::SetTab(std::shared_ptr<cArray> t)
{
    if (!t) return;
    TitreTab_->setText(t->TitreCol.empty() ? QString() : QString::fromStdString(t->TitreCol[0]));
    TitreRan_->ITitreRangees(t->NbLignes, TableauLogique::HauteurRangee);
    TitreCol_->ITitreCol(t->NbColonnes, t->largCol, t->TitreCol);
    Tableau_->ITableau(t);
    Tableau_->AjusteLargeurs();
    // Replaces the document widths given above with those the grid settled on, so titles stay
    // aligned with their columns.
    TitreCol_->SetLargeurs(Tableau_->LargColonnes());
    MajTab();
}

// Links widths both ways: a drag in the title strip sets the grid's column, and the grid's change
// signal brings the final widths back through MajLargeurs. Call it once per window, since each
// call adds another pair of connections.
void Fenetre1::LieLargeurs()
{
    connect(TitreCol_, &CTitreCol::LargeurGlissee, this, [this](qint64 colonne, qint64 largeur) {
        ProtegeCommande([&] { Tableau_->ImposeLargeur(colonne, largeur); });
    });
    connect(Tableau_, &CTableau::LargeursChangees, this, [this] { ProtegeCommande([&] { MajLargeurs(); }); });
}

namespace {

// Negative widths count as 0 and the sum saturates instead of overflowing: 40, -1 and 60 give 100.
int64_t LargeurTotale(const CTableau& t)
{
    int64_t largeur = 0;
    for (int64_t w : t.LargColonnes()) largeur = SommeSaturee(largeur, std::max<int64_t>(0, w));
    return largeur;
}

}  // namespace

// Unlike MajTab, this keeps the scroll position and the cell editor. If the new maximum falls
// below the current value, Qt lowers the value itself.
void Fenetre1::MajLargeurs()
{
    TitreCol_->SetLargeurs(Tableau_->LargColonnes());
    ScrollBarHori_->setMaximum(EnEntierBarre(LargeurTotale(*Tableau_) - Tableau_->width()));
    TitreCol_->update();
    Tableau_->update();
}

// Rebuilds the scroll ranges, returns to the origin and reloads the cell editor. Resizing the
// window comes through here too, so it also scrolls back to the start.
void Fenetre1::MajTab()
{
    const std::shared_ptr<cArray> t = Tableau_->Data();
    if (!t) return;

    // The grid's widths: the document's, widened to the contents or as the user set them.
    const int64_t largeur = LargeurTotale(*Tableau_);

    // Value first, then the range: the value handlers bring the grid and the strips
    // back to the origin.
    ScrollBarHori_->setValue(0);
    ScrollBarHori_->setMaximum(EnEntierBarre(largeur - Tableau_->width()));
    ScrollBarHori_->setMinimum(0);
    ScrollBarHori_->setPageStep(std::max(1, Tableau_->width()));
    ScrollBarHori_->setSingleStep(10);
    ScrollBarVert_->setValue(0);
    MajScrollBarVert();
    // Already at 0, the bars raise nothing: the offsets are set here as well.
    Tableau_->SetXpos(0);
    Tableau_->SetYpos(0);
    TitreCol_->SetXpos(0);
    TitreRan_->SetYpos(0);

    Tableau_->update();
    TitreCol_->update();
    TitreRan_->update();

    if (t->bEditable) {
        EditCell_->setEnabled(true);
        ChargeTexteEditeur(Tableau_->xCell(), Tableau_->yCell());
    } else {
        EditCell_->clear();
        // Emptied along with the field, so no text of the previous table stays behind.
        texteCharge_.clear();
        ButEditCell_->setEnabled(false);
        EditCell_->setEnabled(false);
    }
    FocusGrille();
}

// The maximum is the hidden height: 100 rows of 20 in a view of 500 give 2000 - 500 = 1500.
void Fenetre1::MajScrollBarVert()
{
    const int64_t hauteur = Tableau_->NbRangees() * Tableau_->HautRangees();
    ScrollBarVert_->setMaximum(EnEntierBarre(hauteur - Tableau_->height()));
    ScrollBarVert_->setMinimum(0);
    ScrollBarVert_->setPageStep(std::max(1, Tableau_->height()));
    ScrollBarVert_->setSingleStep(10);
}

// Here xpos is in pixels but row counts the rows above the view: row 3 at height 20 gives y = 60.
// Both are limited by the bars' current maximums, so the ranges must be up to date first.
void Fenetre1::SetScrollTableau(int64_t xpos, int64_t row)
{
    const int64_t y = Borne(row * Tableau_->HautRangees(), ScrollBarVert_->maximum());
    const int64_t x = Borne(xpos, ScrollBarHori_->maximum());
    Tableau_->SetYpos(y);
    TitreRan_->SetYpos(y);
    ScrollBarVert_->setValue(EnEntierBarre(y));
    Tableau_->SetXpos(x);
    TitreCol_->SetXpos(x);
    ScrollBarHori_->setValue(EnEntierBarre(x));
    Tableau_->update();
    TitreRan_->update();
    TitreCol_->update();
}

void Fenetre1::ScrollBarVert_ValueChanged(QScrollBar* control)
{
    Tableau_->SetYpos(control->value());
    TitreRan_->SetYpos(control->value());
}

void Fenetre1::ScrollBarHori_ValueChanged(QScrollBar* control)
{
    Tableau_->SetXpos(control->value());
    TitreCol_->SetXpos(control->value());
}

// Scrolls just enough to show a row, numbered from 1. With height 20, a view of 100 and offset 0,
// row 7 spans 120 to 140, so the offset becomes 40; row 3 is already in view and nothing moves.
void Fenetre1::RendVisible(int64_t row)
{
    const int64_t h = Tableau_->HautRangees();
    if (h <= 0 || row < 1) return;
    const int64_t haut = (row - 1) * h, bas = row * h;
    int64_t y = Tableau_->Ypos();
    if (haut < y)
        y = haut;
    else if (bas > y + Tableau_->height())
        y = bas - Tableau_->height();
    else
        return;
    y = Borne(y, ScrollBarVert_->maximum());
    Tableau_->SetYpos(y);
    TitreRan_->SetYpos(y);
    ScrollBarVert_->setValue(EnEntierBarre(y));
}

bool Fenetre1::Tableau_MouseWheel(CTableau* control, int64_t, int64_t, int64_t deltaX, int64_t deltaY)
{
    // As many rows a notch as the desktop says (three unless the user changed it).
    const int64_t lignes = std::max(1, QApplication::wheelScrollLines());
    // The vertical delta is scaled by lines and row height, so 1 at three lines of 20 moves 60
    // pixels; the horizontal delta is added as pixels.
    const int64_t y =
        Borne(control->Ypos() + deltaY * lignes * control->HautRangees(), ScrollBarVert_->maximum());
    const int64_t x = Borne(control->Xpos() + deltaX, ScrollBarHori_->maximum());
    control->SetYpos(y);
    TitreRan_->SetYpos(y);
    ScrollBarVert_->setValue(EnEntierBarre(y));
    control->SetXpos(x);
    TitreCol_->SetXpos(x);
    ScrollBarHori_->setValue(EnEntierBarre(x));
    return true;
}
