// The calculation driver: checks, sizing, numbering, assembly, solution.
#include "core/ElemFin.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/Residu.h"
#include "common/matrice.h"

#include <new>

int64_t ElemFin::CalculSysteme()
{
    NbreErreurs = 0;
    Ihm& ui = ihm();
    ui.ProgressBegin();
    TempsCalcul = ui.Ticks();
    ui.ProgressText(Module1::Message01());
    ui.ProgressShow();
    bCalcul = false;

    auto arret = [&] {
        ui.ProgressHide();
        TempsCalcul = ui.Ticks() - TempsCalcul;
        return int64_t{0};
    };

    if (PrefVerifData == 1 && !VerifData()) return arret();
    if (!VerifSurete()) return arret();

    ui.ProgressText(Module1::Message02());
    ui.ProgressShow();
    ui.DoEvents();

    auto memoire = [&] {
        Module1::AfficheErreur(Module1::erreur06());
        return arret();
    };
    matrice::Issue issue = matrice::Issue::Tailles;
    Residu residu;
    // The system's rows take their cells as the assembly and the elimination fill
    // them: memory refused then is reported like a system too large to size, not
    // left to end the program.
    try {
        if (!DimMatCalcul()) return memoire();

        ConstIVK();
        // A rigid motion that no support holds is refused before any element is assembled.
        if (!VerifMouvements()) return arret();
        ConstRaid();
        ConstForce();

        ui.ProgressText(Module1::Message03());
        ui.ProgressRefresh();
        ui.DoEvents();

        // Solved into cUNO itself, which the solver writes only once the solution is
        // found (left as sized, all 0, otherwise): no second column of the solution
        // held through the elimination.
        issue = cVKG->ResolutionMuette(*cUNO);
    } catch (const std::bad_alloc&) {
        return memoire();
    }

    if (issue == matrice::Issue::Resolue) {
        // The result queries read the solution only while bCalcul holds.
        bCalcul = true;
        // The solution is refined to the model's answer and its error bounded; the
        // refined one, with its element values worked out once beside the bound, is then
        // checked against the model (a mechanism, ill-conditioning) and shown. What
        // overflowed is named before the check's word, since an overflow fails the
        // check too.
        std::string defaut;
        try {
            std::string depassement;
            defaut = residu.Affine(*this, Residu::Facteurs(*cVKG), [&] { depassement = DefautResultats(); });
            const std::string verifie = residu.Verifie(*this);
            if (!verifie.empty()) defaut = verifie;
            if (!depassement.empty()) defaut = depassement;
        } catch (const std::bad_alloc&) {
            bCalcul = false;
            return memoire();
        }
        if (defaut.empty()) {
            ui.Beep();
        } else {
            bCalcul = false;
            Module1::AfficheErreur(defaut);
        }
    } else if (issue == matrice::Issue::Pivot) {
        Module1::AfficheErreur(Module1::erreur70() + Residu::Lieu(*this, cVKG->EtapeRefusee()));
    } else if (issue == matrice::Issue::Debordement) {
        Module1::AfficheErreur(Module1::erreur39());
    } else {
        Module1::AfficheErreur(Module1::erreur13());
    }
    ui.ProgressHide();
    TempsCalcul = ui.Ticks() - TempsCalcul;
    return 1;
}
