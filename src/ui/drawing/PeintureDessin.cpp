/*
 * Paints a stroke list in two stages: the shapes in their order, then the labels on top, frames
 * first and texts after. Glyph numbers and advances come from a small cache per font, which
 * MesureTextes also reads to give the list its figures. The list must have been measured with the
 * font set on the painter, or the texts will not match their boxes. The painter's pen is left
 * changed.
 */
#include "ui/drawing/PeintureDessin.h"

#include "common/Nombres.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QRawFont>

#include <cmath>
#include <memory>
#include <unordered_map>

namespace {

QColor Qc(const Couleur& c) { return QColor(c.r, c.g, c.b); }

// The glyphs of the ASCII characters in one font, with their advances: a label is laid
// out by adding advances, without the toolkit's text layout, and painted from the
// toolkit's glyph cache.
struct Glyphes {
    QRawFont brute;
    std::array<quint32, 128> indice{};
    MetriqueTexte metrique;
};

const Glyphes& GlyphesDe(const QFont& police)
{
    // Held by pointer so that an entry stays put when the map grows. A returned reference lasts
    // until a later call with a new font empties the cache, so callers copy from it or use it at
    // once.
    static std::unordered_map<uint64_t, std::unique_ptr<Glyphes>> cache;
    const QString cle = police.key();
    const uint64_t h = qHash(cle);
    auto it = cache.find(h);
    if (it != cache.end()) return *it->second;
    if (cache.size() > 16) cache.clear();
    auto g = std::make_unique<Glyphes>();
    const QFontMetricsF fm(police);
    MetriqueTexte& m = g->metrique;
    m.identite = h;
    m.ascent = fm.ascent();
    m.descent = fm.descent();
    m.hauteur = double(TronqueVersZero(QFontMetrics(police).height()));
    m.autre = float(fm.averageCharWidth());
    g->brute = QRawFont::fromFont(police);
    QString ascii;
    // Position in the string equals character code; control characters are replaced by spaces, so
    // they measure and paint as one.
    for (int c = 0; c < 128; ++c) ascii += QChar(c < 32 ? ' ' : c);
    if (g->brute.isValid()) {
        const QList<quint32> indices = g->brute.glyphIndexesForString(ascii);
        // Unless there is one glyph for each character, the codes would no longer index the table;
        // the raw font is then dropped and the labels go through drawText.
        if (indices.size() == 128) {
            const QList<QPointF> avances = g->brute.advancesForGlyphIndexes(indices);
            for (int c = 0; c < 128; ++c) {
                g->indice[size_t(c)] = indices[c];
                m.avance[size_t(c)] = float(avances.value(c).x());
            }
        } else {
            g->brute = QRawFont();
        }
    }
    // Without a raw font the labels still need widths for their boxes, so these come from the
    // ordinary metrics.
    if (!g->brute.isValid())
        for (int c = 0; c < 128; ++c) m.avance[size_t(c)] = float(fm.horizontalAdvance(ascii[c]));
    return *cache.emplace(h, std::move(g)).first->second;
}

bool Ascii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 128) return false;
    return true;
}

// The texts of one colour, as one run of glyphs.
struct Passe {
    Couleur couleur;
    // Filled in step with positions: one entry in each for a character.
    QList<quint32> indices;
    QList<QPointF> positions;
};

}  // namespace

MetriqueTexte MesureTextes(const QFont& police) { return GlyphesDe(police).metrique; }

void PeintDessin(QPainter& p, const ListeDessin& liste)
{
    using S = ListeDessin::Sorte;
    const std::vector<PointDessin>& points = liste.Points();
    QPolygonF poly;
    // The pen changes only when a stroke asks for another one.
    Couleur couleur{};
    // Stands for no known pen, so the next outlined stroke sets its own.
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
    // Must run before the pen changes, because the waiting lines are drawn with the pen in force
    // at that moment.
    auto vide = [&] {
        if (lignes.empty()) return;
        p.drawLines(lignes.data(), int(lignes.size()));
        lignes.clear();
    };
    auto sansStylo = [&] {
        vide();
        p.setPen(Qt::NoPen);
        // Forgets the pen, otherwise a following stroke of the same colour and width would skip
        // setPen and be drawn without an outline.
        plume = -1;
    };
    bool etiquettes = false;
    for (const ListeDessin::Trace& t : liste.Traces()) {
        // Also flushes before any other kind of stroke, so that a surface given after some lines
        // covers them. Ten red lines followed by a blue one make one call of ten, then one of one.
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
                // Back to no fill, or the next contour or circle would be filled as well.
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
        case S::Texte:
        case S::Valeur: etiquettes = true; break;
        }
    }
    vide();
    if (!etiquettes) return;

    // The labels, over every shape, where they reach the canvas.
    const Glyphes& gl = GlyphesDe(p.font());
    const BoiteDessin canevas{0, 0, double(liste.Largeur()), double(liste.Hauteur())};
    // The list keeps labels anchored far into the band around the canvas; they are skipped here.
    auto visible = [&](const ListeDessin::Trace& t) { return liste.Boite(t).Coupe(canevas); };
    std::vector<QRectF> boites;
    for (const ListeDessin::Trace& t : liste.Traces())
        if (t.sorte == S::Valeur && visible(t)) {
            const BoiteDessin b = liste.Boite(t);
            // A one-pixel outline reaches one pixel past the rectangle at the right and bottom, so
            // a box of 35 by 22 is given as 34 by 21.
            boites.emplace_back(b.x0, b.y0, b.x1 - b.x0 - 1, b.y1 - b.y0 - 1);
        }
    if (!boites.empty()) {
        QPen cadre(Qt::black);
        cadre.setWidth(1);
        p.setPen(cadre);
        p.setBrush(Qt::white);
        // Drawn together before any text, so no frame hides a label's characters.
        p.drawRects(boites.data(), int(boites.size()));
        p.setBrush(Qt::NoBrush);
    }
    std::vector<Passe> passes;
    const double h = std::trunc(liste.Metrique().hauteur);
    for (const ListeDessin::Trace& t : liste.Traces()) {
        if ((t.sorte != S::Texte && t.sorte != S::Valeur) || !visible(t)) continue;
        const std::string_view s = liste.VueTexte(t);
        // The left end of the baseline; a value's text stands 3 pixels inside its box.
        const double x = t.sorte == S::Valeur ? t.x1 + 3 : t.x1, y = t.sorte == S::Valeur ? t.y1 + h : t.y1;
        // The glyph table stops at 127, so a text with other characters is laid out by the
        // toolkit. It is painted at once, beneath the glyph runs drawn at the end.
        if (!gl.brute.isValid() || !Ascii(s)) {
            p.setPen(Qc(t.couleur));
            p.drawText(QPointF(x, y), QString::fromUtf8(s.data(), int(s.size())));
            continue;
        }
        Passe* passe = nullptr;
        for (Passe& q : passes)
            if (q.couleur == t.couleur) passe = &q;
        if (!passe) {
            passes.push_back({t.couleur, {}, {}});
            // Taken after the insertion, which may move the vector, and not kept beyond this
            // label.
            passe = &passes.back();
        }
        double cx = x;
        for (unsigned char c : s) {
            passe->indices.push_back(gl.indice[c]);
            passe->positions.push_back(QPointF(cx, y));
            // The same sum as in MetriqueTexte::Largeur, so the text ends where its measured box
            // expects.
            cx += gl.metrique.avance[c];
        }
    }
    // One run for each colour, in order of first appearance; the positions are already canvas
    // coordinates, hence the origin at 0, 0.
    for (const Passe& q : passes) {
        QGlyphRun run;
        run.setRawFont(gl.brute);
        run.setGlyphIndexes(q.indices);
        run.setPositions(q.positions);
        p.setPen(Qc(q.couleur));
        p.drawGlyphRun(QPointF(0, 0), run);
    }
}
