/*
 * Paints the strip of row labels from logique_, handing it the widget's size and the painter's
 * text measures; removing rows or scrolling changes logique_ first and then schedules a repaint.
 */
#include "ui/grid/CTitreRangees.h"

#include "ui/grid/PeintureGrille.h"

#include <QPainter>

CTitreRangees::CTitreRangees(QWidget* parent) : QWidget(parent) { setObjectName("TitreRan"); }

void CTitreRangees::SupRangee(int64_t n)
{
    logique_.SupRangee(n);
    update();
}

QString CTitreRangees::TitreRangeePlus(const QString& s)
{
    return QString::fromStdString(TitreRangeesLogique::TitreRangeePlus(s.toStdString()));
}

void CTitreRangees::SetYpos(int64_t y)
{
    logique_.SetYpos(y);
    update();
}

void CTitreRangees::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeintDessinGrille(p, logique_.Dessin(width(), height(), MesureTextePeintre(p)));
}
