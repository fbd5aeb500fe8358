// Printing the data and result tables.
#include "ui/main/Fenetre1.h"

bool Fenetre1::_FilePrint_Action()
{
    return false;
}
