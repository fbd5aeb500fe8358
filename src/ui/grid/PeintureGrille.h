#pragma once
// Walks a DessinGrille with a QPainter; shared by the grid and its header strips.
#include "ui/grid/DessinGrille.h"

class QPainter;

MesureTexte MesureTextePeintre(const QPainter& p);
void PeintDessinGrille(QPainter& p, const DessinGrille& d);
