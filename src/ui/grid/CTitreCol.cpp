/*
 * Turns mouse drags on a strip of column titles into width requests and paints the strip from
 * logique_. A press near a border records the column, the pointer and the starting width; moves
 * and the release then emit LargeurGlissee. The strip's own widths stay as they are during the
 * drag until SetLargeurs is called.
 */
#include "ui/grid/CTitreCol.h"

#include "ui/grid/PeintureGrille.h"

#include <QMouseEvent>
#include <QPainter>

CTitreCol::CTitreCol(QWidget* parent) : QWidget(parent)
{
    setObjectName("TitreCol");
    // The cursor tells where a border can be dragged.
    setMouseTracking(true);
}

void CTitreCol::SetLargeurs(const std::vector<int64_t>& largeurs)
{
    logique_.SetLargeurs(largeurs);
    update();
}

void CTitreCol::mousePressEvent(QMouseEvent* e)
{
    const int64_t x = e->position().toPoint().x();
    colonneTiree_ = e->button() == Qt::LeftButton ? logique_.BordSous(x) : 0;
    if (colonneTiree_ != 0) {
        departX_ = x;
        largeurDepart_ = logique_.LargColonnes()[size_t(colonneTiree_ - 1)];
    }
    e->accept();
}

void CTitreCol::mouseMoveEvent(QMouseEvent* e)
{
    const int64_t x = e->position().toPoint().x();
    if (colonneTiree_ != 0 && (e->buttons() & Qt::LeftButton)) {
        // The width is counted from the press, not from the last move: pressed at 100 on a 60 wide
        // column, a pointer at 115 asks for 75.
        emit LargeurGlissee(qint64(colonneTiree_), qint64(largeurDepart_ + x - departX_));
        return;
    }
    if (logique_.BordSous(x) != 0)
        setCursor(Qt::SplitHCursor);
    else
        unsetCursor();
}

void CTitreCol::mouseReleaseEvent(QMouseEvent* e)
{
    if (colonneTiree_ != 0 && e->button() == Qt::LeftButton)
        emit LargeurGlissee(qint64(colonneTiree_), qint64(largeurDepart_ + e->position().toPoint().x() - departX_));
    colonneTiree_ = 0;
    e->accept();
}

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
