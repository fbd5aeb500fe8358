// The calculation driver: checks, sizing, numbering, assembly, solution.
#include "core/ElemFin.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/matrice.h"

int64_t ElemFin::CalculSysteme()
{
    NbreErreurs = 0;
    Ihm& ui = ihm();
    ui.ProgressBegin();
    TempsCalcul = ui.Ticks();
    ui.ProgressText(Module1::Message01());
    ui.ProgressShow();
    matrice X;
    bCalcul = false;

    auto arret = [&] {
        ui.ProgressHide();
        TempsCalcul = ui.Ticks() - TempsCalcul;
        return int64_t{0};
    };

    if (PrefVerifData == 1 && !VerifData()) return arret();

    ui.ProgressText(Module1::Message02());
    ui.ProgressShow();
    ui.DoEvents();

    if (!DimMatCalcul()) {
        Module1::AfficheErreur(Module1::erreur06());
        return arret();
    }
    X.imatrice(cUNO->NbLignes, cUNO->NbColonnes);
    if (X.NbLignes != cUNO->NbLignes || X.NbColonnes != cUNO->NbColonnes) {
        Module1::AfficheErreur(Module1::erreur06());
        return arret();
    }

    ConstIVK();
    ConstRaid();
    ConstForce();

    ui.ProgressText(Module1::Message03());
    ui.ProgressRefresh();
    ui.DoEvents();

    if (cVKG->Resolution(X)) {
        ui.Beep();
        cUNO->Copie(X);
        bCalcul = true;
    } else {
        Module1::AfficheErreur(Module1::erreur13());
    }
    ui.ProgressHide();
    TempsCalcul = ui.Ticks() - TempsCalcul;
    return 1;
}
