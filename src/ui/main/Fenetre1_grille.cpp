// Binding a table to the grid, its header strips and scroll bars; scrolling.
#include "ui/main/Fenetre1.h"

void Fenetre1::SetTab(std::shared_ptr<cArray>) {}
void Fenetre1::MajTab() {}
void Fenetre1::MajScrollBarVert() {}
void Fenetre1::SetScrollTableau(int64_t, int64_t) {}
void Fenetre1::ScrollBarVert_ValueChanged(QScrollBar*) {}
void Fenetre1::ScrollBarHori_ValueChanged(QScrollBar*) {}

bool Fenetre1::Tableau_MouseWheel(CTableau*, int64_t, int64_t, int64_t, int64_t)
{
    return false;
}
