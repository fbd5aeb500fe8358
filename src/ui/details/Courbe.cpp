#include "ui/details/Courbe.h"

#include "ui/drawing/PeintureDessin.h"

#include <QFontMetricsF>
#include <QPainter>

Courbe::Courbe(QWidget* parent) : QWidget(parent)
{
    // Transparent: the window's background shows wherever nothing is drawn.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground, false);
    setFocusPolicy(Qt::NoFocus);
    // Opened with its window: eleven stations and the margin.
    Event_Opening();
}

ListeDessin Courbe::Dessin() const
{
    ListeDessin l(width(), height());
    const QFontMetricsF fm(font());
    Dessine(l, [&fm](const std::string& texte, double& largeur, double& hauteur) {
        const QString q = QString::fromStdString(texte);
        largeur = fm.horizontalAdvance(q);
        hauteur = fm.boundingRect(QRectF(0, 0, 200, 1000), Qt::TextWordWrap, q).height();
    });
    return l;
}

void Courbe::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PeintDessin(p, Dessin());
}
