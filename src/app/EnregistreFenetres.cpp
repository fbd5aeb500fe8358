#include "app/EnregistreFenetres.h"

#include "ui/dialogs/CaractMatiere.h"
#include "ui/dialogs/CaractPlaque.h"
#include "ui/main/FenetresLiees.h"

// Each window part registers itself here with one line.
void EnregistreFenetres()
{
    FenetresLiees& l = Liees();
    (void)l;
    l.CaractPlaque = [](const std::shared_ptr<ElemFin>& m) -> QWidget* { auto* d = CaractPlaqueInstance(); d->init(m); return d; };
    l.CaractMatiere = [](const std::shared_ptr<ElemFin>& m) -> QWidget* { auto* d = CaractMatiereInstance(); d->init(m); return d; };
}
