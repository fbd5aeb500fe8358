#include "app/EnregistreFenetres.h"

#include "ui/main/FenetresLiees.h"

// Each window part registers itself here with one line.
void EnregistreFenetres()
{
    FenetresLiees& l = Liees();
    (void)l;
}
