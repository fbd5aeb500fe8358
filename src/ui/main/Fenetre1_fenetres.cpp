// Commands that open other windows: drawings, element details, characteristics,
// colour code and preferences.
#include "ui/main/Fenetre1.h"

void Fenetre1::ButGraphData_Pressed(QPushButton*) {}
void Fenetre1::ButGraphResult_Pressed(QPushButton*) {}
void Fenetre1::ButDetails_Pressed(QPushButton*) {}
void Fenetre1::AfficheDetailElem(int64_t) {}
void Fenetre1::Reponse(int64_t) {}
void Fenetre1::AfficheCaractElem(int64_t) {}

bool Fenetre1::_SaisiePref_Action()
{
    return false;
}

bool Fenetre1::_SaisieCodecouleurs_Action()
{
    return false;
}

bool Fenetre1::_SaisieCaract_Action()
{
    return false;
}
