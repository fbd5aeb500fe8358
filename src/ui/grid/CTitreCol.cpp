#include "ui/grid/CTitreCol.h"

#include "ui/grid/PeintureGrille.h"

#include <QPainter>

CTitreCol::CTitreCol(QWidget* parent) : QWidget(parent) { setObjectName("TitreCol"); }

void CTitreCol::SetXpos(int64_t x)
{
    logique_.SetXpos(x);
    update();
}

void CTitreCol::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeintDessinGrille(p, logique_.Dessin(width(), height(), MesureTextePeintre(p)));
}
