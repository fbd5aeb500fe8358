/*
 * Draws the stored picture unscaled from the top left corner and repaints when it is replaced.
 */
#include "ui/shell/Canevas.h"

#include <QPainter>

Canevas::Canevas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canevas::SetBackdrop(const QPixmap& image)
{
    backdrop_ = image;
    update();
}

void Canevas::paintEvent(QPaintEvent*)
{
    if (backdrop_.isNull()) return;
    QPainter p(this);
    p.drawPixmap(0, 0, backdrop_);
}
