// Cell editing: the cell editor, its validate button, the grid events and the keys
// that reach the window.
#include "ui/main/Fenetre1.h"

bool Fenetre1::EditCell_KeyDown(QLineEdit*, const QString&)
{
    return false;
}

void Fenetre1::EditCell_FocusReceived(QLineEdit*) {}
void Fenetre1::EditCell_FocusLost(QLineEdit*) {}
void Fenetre1::ButEditCell_Pressed(QPushButton*) {}
void Fenetre1::Tableau_DbleClickCell(CTableau*, int64_t, int64_t) {}
void Fenetre1::Tableau_ClickCell(CTableau*, int64_t, int64_t) {}
void Fenetre1::Tableau_EditionCell(CTableau*, int64_t, int64_t) {}
void Fenetre1::Tableau_KeyUp(CTableau*, const QString&) {}
void Fenetre1::Tableau_FocusReceived(CTableau*) {}

bool Fenetre1::Event_KeyDown(const QString&)
{
    return false;
}
