#include "app/EnregistreFenetres.h"

#include "ui/dialogs/CaractBarre.h"
#include "ui/dialogs/CaractPoutre.h"
#include "ui/main/FenetresLiees.h"

// Each window part registers itself here with one line.
void EnregistreFenetres()
{
    FenetresLiees& l = Liees();
    (void)l;
    l.CaractBarre = &CaractBarre::Ouvre;
    l.CaractPoutre = &CaractPoutre::Ouvre;
}
