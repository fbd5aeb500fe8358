/*
 * Supplies text measures from a painter's font and draws a computed DessinGrille in layers: frame,
 * shading, grid lines, texts. Shading comes before lines and texts because it would cover them.
 */
#include "ui/grid/PeintureGrille.h"

#include <QFontMetricsF>
#include <QPainter>

MesureTexte MesureTextePeintre(const QPainter& p)
{
    const QFontMetricsF fm(p.font());
    MesureTexte m;
    m.hauteurLigne = fm.height();
    // The metrics are captured by value, so the function stays usable after this local fm is gone.
    m.largeur = [fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); };
    return m;
}

void PeintDessinGrille(QPainter& p, const DessinGrille& d)
{
    for (const TraitGrille& t : d.cadre) p.drawLine(int(t.x1), int(t.y1), int(t.x2), int(t.y2));
    if (d.ombre) {
        const RectGrille& r = d.rectOmbre;
        // In doubles: a block over columns of stored widths near the integer bounds
        // would not fit an int rectangle.
        p.fillRect(QRectF(double(r.x), double(r.y), double(r.largeur), double(r.hauteur)), QColor(180, 180, 180));
        p.setPen(QPen(QColor(0, 0, 0), 1));
    } else {
        // Only the width changes here; the painter's own colour is kept.
        QPen pen = p.pen();
        pen.setWidth(1);
        p.setPen(pen);
    }
    for (const TraitGrille& t : d.traits) p.drawLine(int(t.x1), int(t.y1), int(t.x2), int(t.y2));
    for (const TexteGrille& t : d.textes) p.drawText(QPointF(t.x, t.ligneBase), QString::fromStdString(t.texte));
}
