#include "ui/drawing/PeintureDessin.h"

#include "common/Nombres.h"
#include "ui/drawing/ListeDessin.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

namespace {

QColor Qc(const Couleur& c) { return QColor(c.r, c.g, c.b); }

}  // namespace

void PeintDessin(QPainter& p, const ListeDessin& liste)
{
    using S = ListeDessin::Sorte;
    const std::vector<PointDessin>& points = liste.Points();
    QPolygonF poly;
    // The pen changes only when a stroke asks for another one.
    Couleur couleur{};
    int plume = -1;
    auto stylo = [&](const ListeDessin::Trace& t) {
        if (plume == t.plume && couleur == t.couleur) return;
        couleur = t.couleur;
        plume = t.plume;
        QPen pen(Qc(couleur));
        pen.setWidth(plume);
        p.setPen(pen);
    };
    auto sansStylo = [&] {
        p.setPen(Qt::NoPen);
        plume = -1;
    };
    for (const ListeDessin::Trace& t : liste.Traces()) {
        switch (t.sorte) {
        case S::Ligne:
            stylo(t);
            p.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
            break;
        case S::Contour:
        case S::Surface:
            poly.clear();
            for (int32_t i = 0; i < t.nombre; ++i) {
                const PointDessin& q = points[size_t(t.debut + i)];
                poly << QPointF(q.x, q.y);
            }
            if (t.sorte == S::Surface) {
                sansStylo();
                p.setBrush(Qc(t.couleur));
                p.drawPolygon(poly);
                p.setBrush(Qt::NoBrush);
            } else {
                stylo(t);
                p.drawPolygon(poly);
            }
            break;
        case S::Disque:
            sansStylo();
            p.setBrush(Qc(t.couleur));
            p.drawEllipse(QRectF(t.x1, t.y1, t.x2, t.y2));
            p.setBrush(Qt::NoBrush);
            break;
        case S::Cercle:
            stylo(t);
            p.drawEllipse(QRectF(t.x1, t.y1, t.x2, t.y2));
            break;
        case S::Texte:
            stylo(t);
            p.drawText(QPointF(t.x1, t.y1), QString::fromStdString(t.texte));
            break;
        case S::Valeur: {
            const QString texte = QString::fromStdString(t.texte);
            const QFontMetrics fm = p.fontMetrics();
            const double w = double(TronqueVersZero(fm.horizontalAdvance(texte)));
            const double h = double(TronqueVersZero(fm.height()));
            const QRectF boite(t.x1, t.y1, w + 6, h + 6);
            p.fillRect(boite, Qt::white);
            QPen cadre(Qt::black);
            cadre.setWidth(1);
            p.setPen(cadre);
            p.drawRect(boite);
            plume = -1;
            stylo(t);
            p.drawText(QPointF(t.x1 + 3, t.y1 + h), texte);
            break;
        }
        }
    }
}
