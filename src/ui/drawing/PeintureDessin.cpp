#include "ui/drawing/PeintureDessin.h"

#include "common/Nombres.h"
#include "ui/drawing/ListeDessin.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QImage>
#include <QStaticText>

#include <cmath>

#include <unordered_map>

namespace {

QColor Qc(const Couleur& c) { return QColor(c.r, c.g, c.b); }

// Numbers and values come back at every repaint: each text is laid out once for the
// painter's font and kept, so that a drawing of thousands of labels repaints quickly.
class Textes {
public:
    struct Mise {
        QStaticText texte;
        double largeur;
    };
    // The texts laid out for this font from now on.
    void Police(const QFont& police)
    {
        const QString cle = police.key();
        if (cle != police_ || cache_.size() > 50000 || images_.size() > 50000) {
            cache_.clear();
            images_.clear();
            memo_.clear();
            police_ = cle;
        }
    }
    const Mise& De(const std::string& s, const QFont& police)
    {
        auto it = cache_.find(s);
        if (it != cache_.end()) return it->second;
        QStaticText t(QString::fromStdString(s));
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), police);
        const double largeur = QFontMetricsF(police).horizontalAdvance(t.text());
        return cache_.emplace(s, Mise{t, largeur}).first->second;
    }

    // The text in its colour on a transparent image, or, for a value, the whole box
    // (white, black frame, the text) on an opaque one: one copy per label at paint.
    // The image of the k-th label of a paint: the same as at the last paint when that
    // label has not changed, which spares the search at every repaint.
    const QImage& Image(size_t k, std::string_view s, const Couleur& c, bool boite, const QFont& police, double ascent,
                        double hauteur)
    {
        if (k >= memo_.size()) memo_.resize(k + 1);
        Memo& m = memo_[k];
        if (m.image && m.couleur == c && m.boite == boite && m.texte == s) return *m.image;
        const QImage& im = Image(std::string(s), c, boite, police, ascent, hauteur);
        m.texte.assign(s);
        m.couleur = c;
        m.boite = boite;
        m.image = &im;
        return im;
    }

    const QImage& Image(const std::string& s, const Couleur& c, bool boite, const QFont& police, double ascent,
                        double hauteur)
    {
        std::string cle = s;
        cle += char(boite ? 1 : 0);
        cle += char(c.r);
        cle += char(c.g);
        cle += char(c.b);
        auto it = images_.find(cle);
        if (it != images_.end()) return it->second;
        const Mise& m = De(s, police);
        const double w = double(TronqueVersZero(m.largeur));
        QImage im;
        if (boite) {
            im = QImage(int(w) + 7, int(hauteur) + 7, QImage::Format_RGB32);
            im.fill(Qt::white);
        } else {
            im = QImage(int(std::ceil(m.largeur)) + 4, int(std::ceil(QFontMetricsF(police).height())) + 2,
                        QImage::Format_ARGB32_Premultiplied);
            im.fill(Qt::transparent);
        }
        QPainter p(&im);
        p.setFont(police);
        if (boite) {
            QPen cadre(Qt::black);
            cadre.setWidth(1);
            p.setPen(cadre);
            p.drawRect(QRectF(0, 0, w + 6, hauteur + 6));
        }
        p.setPen(QColor(c.r, c.g, c.b));
        p.drawStaticText(boite ? QPointF(3, hauteur - ascent) : QPointF(0, 0), m.texte);
        p.end();
        return images_.emplace(std::move(cle), std::move(im)).first->second;
    }

private:
    struct Memo {
        std::string texte;
        Couleur couleur;
        bool boite = false;
        const QImage* image = nullptr;  // in images_, whose nodes stay put until cleared
    };
    std::vector<Memo> memo_;
    QString police_;
    std::unordered_map<std::string, Mise> cache_;
    std::unordered_map<std::string, QImage> images_;
};

Textes& Cache()
{
    static Textes t;
    return t;
}

}  // namespace

void PeintDessin(QPainter& p, const ListeDessin& liste)
{
    using S = ListeDessin::Sorte;
    const std::vector<PointDessin>& points = liste.Points();
    const QFont police = p.font();
    Cache().Police(police);
    const QFontMetricsF fm(police);
    const double ascent = fm.ascent();
    const double hauteur = double(TronqueVersZero(QFontMetrics(police).height()));
    QPolygonF poly;
    size_t etiquette = 0;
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
    // Consecutive lines of one pen go to the painter together, in their order.
    std::vector<QLineF> lignes;
    auto vide = [&] {
        if (lignes.empty()) return;
        p.drawLines(lignes.data(), int(lignes.size()));
        lignes.clear();
    };
    auto sansStylo = [&] {
        vide();
        p.setPen(Qt::NoPen);
        plume = -1;
    };
    for (const ListeDessin::Trace& t : liste.Traces()) {
        if (t.sorte != S::Ligne || t.plume != plume || t.couleur != couleur) vide();
        switch (t.sorte) {
        case S::Ligne:
            stylo(t);
            lignes.emplace_back(t.x1, t.y1, t.x2, t.y2);
            break;
        case S::Contour:
        case S::Surface:
        case S::Bordee:
            poly.resize(t.nombre);
            for (int32_t i = 0; i < t.nombre; ++i) {
                const PointDessin& q = points[size_t(t.debut + i)];
                poly[i] = QPointF(q.x, q.y);
            }
            if (t.sorte == S::Surface) {
                sansStylo();
                p.setBrush(Qc(t.couleur));
                p.drawPolygon(poly);
                p.setBrush(Qt::NoBrush);
            } else if (t.sorte == S::Bordee) {
                stylo(t);
                p.setBrush(Qc(t.fond));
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
        case S::Texte: {
            // The point is the left end of the baseline.
            p.drawImage(QPointF(t.x1, t.y1 - ascent), Cache().Image(etiquette++, liste.VueTexte(t), t.couleur, false, police, ascent, hauteur));
            break;
        }
        case S::Valeur: {
            p.drawImage(QPointF(t.x1, t.y1), Cache().Image(etiquette++, liste.VueTexte(t), t.couleur, true, police, ascent, hauteur));
            break;
        }
        }
    }
    vide();
}
