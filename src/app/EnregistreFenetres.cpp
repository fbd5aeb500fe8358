/*
 * Fills the table returned by Liees() with functions that open windows for a model, plus two that
 * carry news the other way, telling the drawing and detail windows that a model has changed or
 * closed.
 */
#include "app/EnregistreFenetres.h"

#include "ui/dialogs/CaractBarre.h"
#include "ui/dialogs/CaractMatiere.h"
#include "ui/dialogs/CaractPlaque.h"
#include "ui/dialogs/CaractPoutre.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/drawing/winGraph2D.h"
#include "ui/drawing/cGraphique3D.h"
#include "ui/drawing/winGraph3D.h"
#include "ui/details/FenetreDetail.h"
#include "ui/details/InfoElt2D.h"
#include "ui/details/InfoElt3D.h"
#include "ui/main/FenetresLiees.h"

#include <QApplication>

// Each window part registers itself here with one line.
void EnregistreFenetres()
{
    FenetresLiees& l = Liees();
    // The dialog is initialised for m on every call, before its pointer goes back to the caller.
    l.CaractPlaque = [](const std::shared_ptr<ElemFin>& m) -> QWidget* { auto* d = CaractPlaqueInstance(); d->init(m); return d; };
    l.CaractMatiere = [](const std::shared_ptr<ElemFin>& m) -> QWidget* { auto* d = CaractMatiereInstance(); d->init(m); return d; };
    l.CaractBarre = &CaractBarre::Ouvre;
    l.CaractPoutre = &CaractPoutre::Ouvre;
    l.winGraph2D = winGraph2D::Ouvre;
    l.winGraph3D = winGraph3D::Ouvre;
    // winGraph3D gets its canvas through this hook as a plain cGraphique pointer, so the concrete
    // class is named here.
    winGraph3D::FabriqueCanevas = [](QWidget* p) -> cGraphique* { return new cGraphique3D(p); };
    l.ModeleModifie = [](const ElemFin* m) { FenetreDessin::ModeleModifie(m); FenetreDetail::ModeleModifie(m); };
    l.ModeleFerme = [](const ElemFin* m) {
        // topLevelWidgets() returns a list of its own, so closing a window does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const auto* dessin = qobject_cast<FenetreDessin*>(w);
            const auto* detail = qobject_cast<FenetreDetail*>(w);
            // Only the address of the model is compared; m is never dereferenced.
            if ((dessin && dessin->myElemFin.get() == m) || (detail && detail->pElemFin.get() == m)) w->close();
        }
    };
    l.InfoElt2D = &InfoElt2D::Ouvre;
    l.InfoElt3D = &InfoElt3D::Ouvre;
    l.CodeCouleurs = CodeCouleurs::Ouvre;
}
