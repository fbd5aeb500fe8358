// Row commands: add, insert and delete lines, copy down.
#include "ui/main/Fenetre1.h"

bool Fenetre1::_SaisieAddLine_Action()
{
    return false;
}

bool Fenetre1::_SaisieInsLine_Action()
{
    return false;
}

bool Fenetre1::_SaisieDelLine_Action()
{
    return false;
}

bool Fenetre1::_CopieVersbas_Action()
{
    return false;
}

void Fenetre1::AjoutLigneTableau() {}
