#include "app/EnregistreFenetres.h"

#include "ui/dialogs/CaractBarre.h"
#include "ui/dialogs/CaractMatiere.h"
#include "ui/dialogs/CaractPlaque.h"
#include "ui/dialogs/CaractPoutre.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/drawing/winGraph2D.h"
#include "ui/drawing/winGraph3D.h"
#include "ui/main/FenetresLiees.h"

// Each window part registers itself here with one line.
void EnregistreFenetres()
{
    FenetresLiees& l = Liees();
    l.CaractPlaque = [](const std::shared_ptr<ElemFin>& m) -> QWidget* { auto* d = CaractPlaqueInstance(); d->init(m); return d; };
    l.CaractMatiere = [](const std::shared_ptr<ElemFin>& m) -> QWidget* { auto* d = CaractMatiereInstance(); d->init(m); return d; };
    l.CaractBarre = &CaractBarre::Ouvre;
    l.CaractPoutre = &CaractPoutre::Ouvre;
    l.winGraph2D = winGraph2D::Ouvre;
    l.winGraph3D = winGraph3D::Ouvre;
    l.ModeleModifie = FenetreDessin::ModeleModifie;
    l.CodeCouleurs = CodeCouleurs::Ouvre;
}
