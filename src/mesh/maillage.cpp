#include "mesh/maillage.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"

void maillage::Constructor()
{
    auto table = [] {
        auto t = std::make_shared<cArray>();
        t->iArray(1, 2);
        return t;
    };
    Perimetre = table();
    Points = table();
    Elements = table();
    PointsPerimetre = table();
}

int64_t maillage::doMaillage()
{
    Ihm& ui = ihm();
    const int64_t debut = ui.Ticks();
    ElementsConstruits = false;
    ui.ProgressBegin();
    ui.ProgressShow();
    ui.WaitCursor(true);
    auto fin = [&](int64_t resultat) {
        ui.ProgressHide();
        ui.WaitCursor(false);
        return resultat;
    };

    const int64_t n = Perimetre ? Perimetre->NbLignes : 0;
    if (n < 4) return fin(1);
    if (!Module1::EgalApprox(Perimetre->Get(1, 1), Perimetre->Get(n, 1)) ||
        !Module1::EgalApprox(Perimetre->Get(1, 2), Perimetre->Get(n, 2))) {
        Module1::AfficheErreur(Module1::erreur34());
        return fin(1);
    }
    Points->Raz();
    Elements->Raz();
    PointsPerimetre->Raz();
    ui.DoEvents();

    // The perimeter steps and the generation of the elements are not built yet: the
    // run stops here, as a failed perimeter step does.
    (void)debut;
    return fin(1);
}
