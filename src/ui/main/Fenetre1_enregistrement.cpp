// Saving and closing.
#include "ui/main/Fenetre1.h"

void Fenetre1::Enregistre() {}
void Fenetre1::EnregistreSous() {}

bool Fenetre1::_FileSave_Action()
{
    return false;
}

bool Fenetre1::_FileSaveAs_Action()
{
    return false;
}

bool Fenetre1::_FileClose_Action()
{
    return false;
}

bool Fenetre1::Event_CancelClosing(bool)
{
    return false;
}

void Fenetre1::Event_Closing() {}
