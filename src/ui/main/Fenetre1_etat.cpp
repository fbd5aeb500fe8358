// Window state and adaptation to the model: opening, resizing, filling, result buttons.
#include "ui/main/Fenetre1.h"

void Fenetre1::Event_Opening() {}

void Fenetre1::Event_Resized()
{
    MajTab();
}

void Fenetre1::MajWin() {}

void Fenetre1::Calculfait(bool) {}
