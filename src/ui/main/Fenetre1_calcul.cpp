// The table buttons, the check and calculation commands, the result tables and the
// self-weight box.
#include "ui/main/Fenetre1.h"

void Fenetre1::ButEditNoeuds_Pressed(QPushButton*) {}
void Fenetre1::ButEditElts_Pressed(QPushButton*) {}
void Fenetre1::ButEditFponct_Pressed(QPushButton*) {}
void Fenetre1::ButEditFrepart_Pressed(QPushButton*) {}
void Fenetre1::ButEditReac_Pressed(QPushButton*) {}
void Fenetre1::ButEditPerimetre_Pressed(QPushButton*) {}
void Fenetre1::ButVerif_Pressed(QPushButton*) {}
void Fenetre1::ButCalcul_Pressed(QPushButton*) {}
void Fenetre1::ButDeplts_Pressed(QPushButton*) {}
void Fenetre1::ButContraintes_Pressed(QPushButton*) {}
void Fenetre1::ButReacts_Pressed(QPushButton*) {}

bool Fenetre1::CBpoids_MouseDown(QCheckBox*, int64_t, int64_t)
{
    return false;
}
