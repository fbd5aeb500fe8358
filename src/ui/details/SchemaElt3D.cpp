/*
 * Works out the sketch's geometry once and paints it into a pixmap shared by its users. Construit
 * places nodes, arrows, turns, fields and labels in canvas pixels, and Calcule keeps that result
 * for the painter and for code that positions the fields. Axis vectors pass through Direction, so
 * the oblique z axis and the downward canvas y are handled in one place. Image needs a running GUI
 * application and drops its own reference to the pixmap when that application ends.
 */
#include "ui/details/SchemaElt3D.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace SchemaElt3D {

namespace {

const QColor kTrait(25, 25, 25);
const QColor kTranslation(0, 125, 40);  // along an axis: the fields beside are green
const QColor kRotation(180, 30, 90);    // about an axis: the fields beside are pink

// Half the square root of 2, so that the drawn z axis has length 1 and a length given to Sur is in
// pixels along each axis.
constexpr double kDemiRacine = 0.70710678118654752;

QPointF Sur(QPointF n, Axe a, double longueur) { return n + Direction(a) * longueur; }

// The two axes that turn into each other about `a`, in the right-hand order.
void Plan(Axe a, Axe& u, Axe& v)
{
    // The cyclic step gives the right-hand order: about Y (1) it yields u = Z (2) and v = X (0),
    // so a positive turn goes from z to x.
    u = Axe((a + 1) % 3);
    v = Axe((a + 2) % 3);
}

// A label beside a field: to its left (cote -1), to its right (1), above (0) or below
// (2) its left or right end.
void Place(Valeur& v, int cote, bool finDroite, double decalage = 0)
{
    // Shifts only the label; the field's own rectangle stays where it is.
    const QRectF c = v.rect.translated(decalage, 0);
    const Qt::Alignment cotes = finDroite ? Qt::AlignRight : Qt::AlignLeft;
    switch (cote) {
    case -1:
        // For Efy1, whose field starts at x = 231 in the canvas, the text runs from 187 to 228,
        // right-aligned 3 pixels before the field.
        v.rectTexte = QRectF(c.left() - 44, c.top(), 41, c.height());
        v.alignement = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case 1:
        v.rectTexte = QRectF(c.right() + 3, c.top(), 44, c.height());
        v.alignement = Qt::AlignLeft | Qt::AlignVCenter;
        break;
    case 2:
        v.rectTexte = QRectF(c.left(), c.bottom() + 1, c.width(), 17);
        v.alignement = cotes | Qt::AlignTop;
        break;
    default:
        v.rectTexte = QRectF(c.left(), c.top() - 18, c.width(), 17);
        v.alignement = cotes | Qt::AlignBottom;
        break;
    }
}

Geometrie Construit()
{
    Geometrie g;
    g.taille = QSize(740, 185);
    g.noeuds = {QPointF(180, 95), QPointF(575, 95)};
    for (int e = 0; e < 2; ++e) {
        const QPointF n = g.noeuds[size_t(e)];
        auto& t = g.translations[size_t(e)];
        // x outside the member at both ends, pointing along +x.
        t[X] = e == 0 ? Fleche{Sur(n, X, -156), Sur(n, X, -7)} : Fleche{Sur(n, X, 7), Sur(n, X, 140)};
        // Starts just beyond the node's circle of radius 5: at end 1, y runs from (180, 89) up to
        // (180, 37).
        t[Y] = {Sur(n, Y, 6), Sur(n, Y, 58)};
        t[Z] = {Sur(n, Z, 5.7), Sur(n, Z, 59.4)};
        auto& r = g.tours[size_t(e)];
        // 5.2 radians is about 298 degrees, which leaves a gap of some 62 degrees so that the
        // turn's direction can be read.
        constexpr double debut = 0.6, etendue = 5.2;
        // About x at end 1 out by the field of its value, left of the oblique arrow.
        r[X] = {X, Sur(n, X, e == 0 ? -34 : 18), 9, debut, etendue};
        r[Y] = {Y, Sur(n, Y, 45), 12, debut, etendue};
        r[Z] = {Z, Sur(n, Z, 30), 10, debut, etendue};
    }
    g.origineTriade = QPointF(328, 166);
    g.triade = {Fleche{g.origineTriade, Sur(g.origineTriade, X, 30)},
                Fleche{g.origineTriade, Sur(g.origineTriade, Y, 26)},
                Fleche{g.origineTriade, Sur(g.origineTriade, Z, 19)}};
    g.lettres = {g.origineTriade + QPointF(37, 0), g.origineTriade + QPointF(9, -24),
                 g.origineTriade + QPointF(-21, 11)};

    // Each field beside its arrow or turn; the rectangles are the window's, moved into
    // the canvas.
    struct Ligne {
        const char* champ;
        const char* etiquette;
        int extremite;
        Axe axe;
        bool rotation;
        QRectF dansFenetre;
        int cote;
        bool finDroite;
        double decalage;
    };
    const Ligne lignes[12] = {
        {"Efx1", "X1", 0, X, false, {14, 102, 130, 22}, 0, false, 0},
        {"Efy1", "Y1", 0, Y, false, {236, 98, 130, 22}, -1, false, 0},
        {"Efy2", "Y2", 1, Y, false, {420, 89, 130, 22}, -1, false, 0},
        {"Efx2", "X2", 1, X, false, {603, 102, 130, 22}, 0, true, 0},
        {"Efz2", "Z2", 1, Z, false, {419, 192, 130, 22}, -1, false, 0},
        // The oblique arrow stands between the node and this field: the label goes beyond.
        {"Efz1", "Z1", 0, Z, false, {80, 192, 130, 22}, -1, false, -30},
        {"EfRx1", "RX1", 0, X, true, {9, 141, 130, 22}, 2, false, 0},
        {"EfRx2", "RX2", 1, X, true, {587, 147, 130, 22}, 2, true, 0},
        {"EfRz1", "RZ1", 0, Z, true, {221, 150, 130, 22}, -1, false, 0},
        {"EfRz2", "RZ2", 1, Z, true, {398, 150, 130, 22}, -1, false, 0},
        {"EfRy1", "RY1", 0, Y, true, {126, 44, 130, 22}, -1, false, 0},
        {"EfRy2", "RY2", 1, Y, true, {572, 44, 130, 22}, -1, false, 0},
    };
    for (size_t i = 0; i < 12; ++i) {
        const Ligne& l = lignes[i];
        Valeur& v = g.valeurs[i];
        v.champ = l.champ;
        v.etiquette = QString::fromLatin1(l.etiquette);
        v.extremite = l.extremite;
        v.axe = l.axe;
        v.rotation = l.rotation;
        // Efx1's (14, 102) becomes (9, 63). Place reads this rectangle, so it must be set first.
        v.rect = l.dansFenetre.translated(-kGauche, -kHaut);
        Place(v, l.cote, l.finDroite, l.decalage);
    }
    return g;
}

void Tete(QPainter& p, QPointF pointe, QPointF dir, double longueur, const QColor& c)
{
    const double n = std::hypot(dir.x(), dir.y());
    // A zero vector has no direction, and dividing by its length would give invalid coordinates.
    if (n == 0) return;
    const QPointF u = dir / n, v(-u.y(), u.x());
    const QPointF base = pointe - u * longueur;
    const double l = longueur * 0.42;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{pointe, base + v * l, base - v * l});
    p.restore();
}

void Trait(QPainter& p, const Fleche& f, const QColor& c, double epaisseur, double tete)
{
    const QPointF d = f.a - f.de;
    const double n = std::hypot(d.x(), d.y());
    if (n == 0) return;
    p.save();
    p.setPen(QPen(c, epaisseur, Qt::SolidLine, Qt::FlatCap));
    // The shaft stops 0.8 of a head length before the tip: with a head of 11 it ends 8.8 pixels
    // back, inside the triangle whose base is 11 back, so neither a gap nor a blunt end shows.
    p.drawLine(f.de, f.a - d * (tete * 0.8 / n));
    p.restore();
    Tete(p, f.a, d, tete, c);
}

void Tourne(QPainter& p, const Tour& t)
{
    const std::vector<QPointF> pts = t.Trace();
    if (pts.size() < 2) return;
    p.save();
    p.setPen(QPen(kRotation, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // The last point is left out of the line; the head covers that final step and takes its
    // direction from it.
    p.drawPolyline(pts.data(), int(pts.size()) - 1);
    p.restore();
    Tete(p, pts.back(), pts.back() - pts[pts.size() - 2], 8, kRotation);
}

void Peint(QPainter& p, const Geometrie& g)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int e = 0; e < 2; ++e) {
        for (const Fleche& f : g.translations[size_t(e)]) Trait(p, f, kTranslation, 2.2, 11);
        for (const Tour& t : g.tours[size_t(e)]) Tourne(p, t);
    }
    // The member over its arrows, its nodes over the member.
    p.save();
    p.setPen(QPen(QColor(90, 90, 90), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(g.noeuds[0], g.noeuds[1]);
    p.setPen(QPen(kTrait, 1.6));
    p.setBrush(Qt::white);
    for (const QPointF& n : g.noeuds) p.drawEllipse(n, 5, 5);
    p.restore();

    QFont lettre = p.font();
    // Set in pixels, because the rectangles that hold the text are in pixels too and do not follow
    // the screen's resolution.
    lettre.setPixelSize(12);
    p.setFont(lettre);
    const char* const noms[3] = {"x", "y", "z"};
    for (size_t a = 0; a < 3; ++a) {
        Trait(p, g.triade[a], kTrait, 1.4, 8);
        p.setPen(kTrait);
        p.drawText(QRectF(g.lettres[a] - QPointF(10, 10), QSizeF(20, 20)), Qt::AlignCenter,
                   QString::fromLatin1(noms[a]));
    }
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    for (const Valeur& v : g.valeurs) {
        p.setPen(v.rotation ? kRotation : kTranslation);
        p.drawText(v.rectTexte, int(v.alignement), v.etiquette);
    }
}

}  // namespace

QPointF Direction(Axe a)
{
    switch (a) {
    case X: return {1, 0};
    case Y: return {0, -1};
    case Z: return {-kDemiRacine, kDemiRacine};
    }
    return {};
}

std::vector<QPointF> Tour::Trace() const
{
    Axe u, v;
    Plan(axe, u, v);
    const QPointF du = Direction(u), dv = Direction(v);
    constexpr int pas = 48;
    std::vector<QPointF> pts;
    pts.reserve(pas + 1);
    for (int k = 0; k <= pas; ++k) {
        // Both ends are included, giving 49 points, from 0.6 to 5.8 radians for the sketch's
        // turns.
        const double t = debut + etendue * k / pas;
        // The two axes need not be perpendicular on the canvas, so a circle about x or y comes out
        // as an ellipse; about z it stays round and runs anticlockwise.
        pts.push_back(centre + (du * std::cos(t) + dv * std::sin(t)) * rayon);
    }
    return pts;
}

const Geometrie& Calcule()
{
    static const Geometrie g = Construit();
    return g;
}

namespace {

std::shared_ptr<const QPixmap>& Garde()
{
    static std::shared_ptr<const QPixmap> image;
    return image;
}

// A pixmap must go before the application object.
void Oublie() { Garde().reset(); }

}  // namespace

std::shared_ptr<const QPixmap> Image()
{
    std::shared_ptr<const QPixmap>& image = Garde();
    // Without a GUI application no pixmap can be made, so the result is null and nothing is kept;
    // a later call tries again.
    if (!image && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qAddPostRoutine(Oublie);
        const Geometrie& g = Calcule();
        QImage img(g.taille, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so the fill comes before painting.
        img.fill(Qt::white);
        QPainter p(&img);
        Peint(p, g);
        // Painting must be finished before the image is converted.
        p.end();
        image = std::make_shared<const QPixmap>(QPixmap::fromImage(img));
    }
    return image;
}

}  // namespace SchemaElt3D
