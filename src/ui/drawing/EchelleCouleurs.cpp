#include "ui/drawing/EchelleCouleurs.h"

#include "ui/drawing/DessinModele.h"

#include <QImage>
#include <QPainter>

EchelleCouleurs::EchelleCouleurs(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // It covers its whole area: a repaint of the bar needs none of the drawing under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EchelleCouleurs::EchCouleurs_Paint(QPainter& g, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        for (int n = h; n >= 0; --n) {
            const Couleur c = CouleurTeinte(DessinModele::TeinteEchelle(n, h));
            p.setPen(QColor(c.r, c.g, c.b));
            p.drawLine(-1, n, w + 1, n);
        }
    }
    g.drawImage(0, 0, image);
}

void EchelleCouleurs::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    EchCouleurs_Paint(p, width(), height());
}
