// The mesh commands.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "core/ElemFin.h"
#include "core/cArray.h"
#include "ui/grid/CTableau.h"

#include <QLineEdit>

#include <cmath>

void Fenetre1::ButMaillage_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    tfDureeCalcul_->clear();
    int64_t r = 0;
    Reversible({m->cCORGu, m->cCONECu}, [&] {
        TravailEnCours travail;
        r = m->Maillage();
    });
    tfDureeCalcul_->setText(QString::fromStdString(Module1::FormatDuree(r)));
    MajWin();
    // The node and element tables may have new rows: the grid is bound again to the
    // model's table of the kind it showed, so it shows the mesh as it is now.
    const std::shared_ptr<cArray> shown = Tableau_->Data();
    if (shown) {
        switch (shown->quoi) {
        case 1: SetTab(m->cCORGu); break;
        case 2: SetTab(m->cCONECu); break;
        default:
            // Results of the replaced mesh are not left in view.
            if (!shown->bEditable && !m->bCalcul && m->cCORGu) SetTab(m->cCORGu);
            else MajTab();
            break;
        }
    }
    ihm().Beep();
}

void Fenetre1::FdPasMaille_FocusLost(QLineEdit*)
{
    // The mesher reads the step when it starts: it cannot change under a run.
    if (Occupe() || !itsContents) return;
    std::string texte = FdPasMaille_->text().toStdString();
    // Read from the checked, normalised copy: the text as typed may carry blanks or the
    // other decimal mark. A mesh step has to be a finite length above 0.
    const bool valide = Module1::VerifReel(texte);
    const double pas = valide ? Module1::ValReel(texte) : 0.0;
    if (valide && std::isfinite(pas) && pas > 0) {
        itsContents->TailleMaille = pas;
        return;
    }
    ihm().Beep();
    FdPasMaille_->setText(QString::fromStdString(Module1::TexteReelAffiche(itsContents->TailleMaille)));
}
