// Clipboard commands on grid cells.
#include "ui/main/Fenetre1.h"

bool Fenetre1::_EditClear_Action()
{
    return true;
}

bool Fenetre1::_EditCopy_Action()
{
    return true;
}

bool Fenetre1::_EditCut_Action()
{
    return true;
}

bool Fenetre1::_EditPaste_Action()
{
    return true;
}
