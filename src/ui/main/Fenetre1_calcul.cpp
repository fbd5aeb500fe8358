// The table buttons, the check and calculation commands, the result tables and the
// self-weight box.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void Fenetre1::ButEditNoeuds_Pressed(QPushButton*)
{
    if (!Occupe() && itsContents) SetTab(itsContents->cCORGu);
}

void Fenetre1::ButEditElts_Pressed(QPushButton*)
{
    if (!Occupe() && itsContents) SetTab(itsContents->cCONECu);
}

void Fenetre1::ButEditFponct_Pressed(QPushButton*)
{
    if (!Occupe() && itsContents) SetTab(itsContents->cFEXTu);
}

void Fenetre1::ButEditFrepart_Pressed(QPushButton*)
{
    if (!Occupe() && itsContents) SetTab(itsContents->cFREPu);
}

void Fenetre1::ButEditReac_Pressed(QPushButton*)
{
    if (!Occupe() && itsContents) SetTab(itsContents->cREACu);
}

void Fenetre1::ButEditPerimetre_Pressed(QPushButton*)
{
    if (!Occupe() && itsContents) SetTab(itsContents->cCORP);
}

void Fenetre1::ButVerif_Pressed(QPushButton*)
{
    // The model reports the first failing check itself; data found sound are said so
    // in the window, where no box waits to be dismissed.
    if (Occupe() || !itsContents) return;
    donneesVerifiees_.clear();
    EtatVerif_->clear();
    if (!itsContents->VerifData()) return;
    EtatDonnees(donneesVerifiees_);
    EtatVerif_->setText(QString::fromStdString(Module1::VerifSansErreur()));
}

void Fenetre1::ButCalcul_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents) return;
    // Held here: the model outlives anything the pending events might do to the window.
    const std::shared_ptr<ElemFin> m = itsContents;
    m->Pesanteur = CBpoids_->isChecked() ? 1 : 0;
    tfDureeCalcul_->clear();
    {
        AttenteCurseur attente;
        {
            TravailEnCours travail(this);
            const int64_t boites = ihm().TicksEnDialogue();
            m->CalculSysteme();
            // The time an error box waited for the user is no part of the calculation.
            m->TempsCalcul = std::max<int64_t>(0, m->TempsCalcul - (ihm().TicksEnDialogue() - boites));
        }
        Calculfait(m->bCalcul);
        tfDureeCalcul_->setText(QString::fromStdString(Module1::FormatDuree(m->TempsCalcul)));
    }
    if (m->bCalcul) {
        m->Deplacements();
        SetTab(m->cResult);
        m->bModif = true;
    } else {
        // No result of earlier data stays in the grid.
        MarqueModifie();
    }
}

void Fenetre1::ButDeplts_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents || !itsContents->bCalcul) return;
    itsContents->Deplacements();
    SetTab(itsContents->cResult);
}

void Fenetre1::ButContraintes_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents) return;
    AttenteCurseur attente;
    if (!itsContents->bCalcul) return;
    itsContents->Contraintes();
    SetTab(itsContents->cResult);
}

void Fenetre1::ButReacts_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents || !itsContents->bCalcul) return;
    itsContents->Reactions();
    SetTab(itsContents->cResult);
}

bool Fenetre1::CBpoids_MouseDown(QCheckBox*, int64_t, int64_t)
{
    // Claimed while a calculation runs: the box must not change under it.
    if (Occupe()) return true;
    MarqueModifie();
    return false;
}

void Fenetre1::CBpoids_Action(QCheckBox*)
{
    // Every toggle by the user, the keyboard's included: the next calculation reads
    // the box, so the results shown no longer match it.
    if (!Occupe()) MarqueModifie();
}
