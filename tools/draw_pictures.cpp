// Draws the program's button icons and sketches into a folder (normally resources/).
// Run once after a change; the images are committed beside this tool.
//   draw_pictures <output folder> [<preview folder>]
// The preview folder, when given, receives copies of the element sketches with the
// text fields of the detail windows laid over them, to check that no label hides under
// a field.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QColor kTrait(25, 25, 25);
const QColor kBleu(30, 70, 150);
const QColor kCote(20, 90, 170);       // dimension lines
const QColor kLettre(170, 20, 20);     // dimension letters
const QColor kTranslation(0, 125, 40); // along an axis: the fields behind are green
const QColor kRotation(180, 30, 90);   // about an axis: the fields behind are pink
const QColor kMatiere(200, 205, 215);  // section fill

// Set once in main before the first image is drawn; Enregistre reads it for every file it writes.
QString gSortie;
// Stays empty when the second argument is not given, and Apercu then returns at once.
QString gApercu;

// The name is a bare pointer that the struct does not own. The callers pass string literals, so
// copies of a Champ remain valid for the whole run.
struct Champ {
    const char* nom;
    QRectF r;
};

// The fill is needed because a QImage built from a size and a format starts with undefined pixels.
// Callers that ask for a transparent ground save under a .png name, since JPEG has no alpha
// channel.
QImage Nouvelle(int w, int h, bool transparente)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(transparente ? Qt::transparent : Qt::white);
    return img;
}

// The ending of `nom` picks the format, and the test is case-sensitive: anything but ".jpg" is
// written as PNG. A failed save is reported on stderr and does not stop the run.
void Enregistre(const QImage& img, const QString& nom)
{
    const QString chemin = QDir(gSortie).filePath(nom);
    const bool jpg = nom.endsWith(".jpg");
    // The alpha channel is dropped before a JPEG is written. Quality 95 limits the smudging around
    // thin lines and letters; -1 leaves PNG at its default setting.
    QImage aEcrire = jpg ? img.convertToFormat(QImage::Format_RGB32) : img;
    if (!aEcrire.save(chemin, jpg ? "JPG" : "PNG", jpg ? 95 : -1))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
}

// Render hints belong to one painter, so each drawing function calls this again right after it
// opens its own.
void Peintre(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// The size is in pixels, not points, so that lettering keeps its proportion to the fixed-size
// images whatever the screen resolution.
QFont Police(int pixels, bool gras)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

// Filled arrow head with its tip at `pointe`, pointing along `dir`.
void Tete(QPainter& p, QPointF pointe, QPointF dir, double longueur, double demiLargeur,
          const QColor& c)
{
    const double n = std::hypot(dir.x(), dir.y());
    // A null direction gives no heading and would divide by zero below, so no head is drawn.
    if (n == 0) return;
    const QPointF u(dir.x() / n, dir.y() / n);
    // v is u turned a quarter, which gives the two rear corners. With the tip at (10, 0), dir (5,
    // 0), length 4 and half width 2, u is (1, 0), the base is (6, 0) and the corners are (6, 2)
    // and (6, -2).
    const QPointF v(-u.y(), u.x());
    const QPointF base = pointe - u * longueur;
    QPolygonF tri;
    tri << pointe << base + v * demiLargeur << base - v * demiLargeur;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(tri);
    p.restore();
}

// `de` and `a` must be distinct points, because their distance is used as a divisor. The head's
// tip falls exactly on `a`.
void Fleche(QPainter& p, QPointF de, QPointF a, const QColor& c, double epaisseur = 2.0,
            double tete = 10.0)
{
    const QPointF d = a - de;
    const double n = std::hypot(d.x(), d.y());
    // The shaft stops short of the tip so that its flat end does not show beside the point. With a
    // head of 10 it ends 8 before the tip, while the head begins 10 before it: the overlap of 2
    // leaves no gap.
    const QPointF finTrait = a - d * ((tete * 0.8) / n);
    p.save();
    p.setPen(QPen(c, epaisseur, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(de, finTrait);
    p.restore();
    Tete(p, a, d, tete, tete * 0.4, c);
}

// Arc of an ellipse centred on the origin of the painter, from `debut` degrees over
// `etendue` degrees (positive: counter-clockwise on screen), ending in an arrow head.
void ArcFleche(QPainter& p, double rx, double ry, double debut, double etendue, const QColor& c,
               double epaisseur, double tete)
{
    // The curve is a polyline of 48 chords. The caller first translates the painter to the centre,
    // and may also rotate it to tilt the ellipse.
    const double deg = 3.141592653589793 / 180.0;
    QPainterPath chemin;
    const int pas = 48;
    for (int k = 0; k <= pas; ++k) {
        const double a = (debut + etendue * k / pas) * deg;
        const QPointF pt(rx * std::cos(a), -ry * std::sin(a));
        if (k == 0) chemin.moveTo(pt);
        else chemin.lineTo(pt);
    }
    p.save();
    p.setPen(QPen(c, epaisseur, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chemin);
    p.restore();
    const double a = (debut + etendue) * deg;
    // The sign turns the tangent round for a clockwise arc, so that the head points the way the
    // arc is travelled.
    const double s = etendue >= 0 ? 1.0 : -1.0;
    const QPointF fin(rx * std::cos(a), -ry * std::sin(a));
    // Derivative of the point with respect to the angle; both terms are negative because screen y
    // grows downwards. For radii of 26 ending at 155 degrees, the end is about (-23.6, -11) and
    // the tangent about (-11, 23.6): to the left and down, which is counter-clockwise there.
    const QPointF tangente(-s * rx * std::sin(a), -s * ry * std::cos(a));
    // The tip is pushed half a head length past the end of the arc, so the head straddles that
    // end: with a head of 10, 5 lie beyond it and 5 cover the stroke.
    Tete(p, fin + tangente * (tete * 0.5 / std::hypot(tangente.x(), tangente.y())), tangente,
         tete, tete * 0.42, c);
}

void Texte(QPainter& p, QPointF ligneDeBase, const QString& t, const QFont& f, const QColor& c)
{
    p.save();
    p.setFont(f);
    p.setPen(c);
    p.drawText(ligneDeBase, t);
    p.restore();
}

// Text centred on a point, on a white patch so that it reads over lines.
void TexteCentre(QPainter& p, QPointF centre, const QString& t, const QFont& f, const QColor& c,
                 bool fond)
{
    p.save();
    p.setFont(f);
    // The 80 x 40 box only serves to centre the text. The patch uses the smaller rectangle that
    // the text really takes up, measured with the font set just above, and must be painted before
    // the text.
    const QRectF r(centre.x() - 40, centre.y() - 20, 80, 40);
    const QRectF occupe = p.boundingRect(r, Qt::AlignCenter, t);
    if (fond) p.fillRect(occupe.adjusted(-2, 0, 2, 0), Qt::white);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
    p.restore();
}

// Label beside a text field of a detail window: to its left (cote -1), to its right
// (cote 1), just above (cote 0) or just below (cote 2) its left or right end.
void Etiquette(QPainter& p, const QRectF& champ, const QString& t, const QColor& c, int cote,
               bool finDroite = false)
{
    // `finDroite` only matters above and below the field; beside it, the alignment is fixed
    // towards the field.
    const QFont f = Police(13, true);
    p.save();
    p.setFont(f);
    p.setPen(c);
    if (cote < 0) {
        // The box ends 3 pixels before the field (left - 44 + 41), and the text is pushed against
        // that end. It is as tall as the field, which centres the label on its row.
        p.drawText(QRectF(champ.left() - 44, champ.top(), 41, champ.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    } else if (cote == 1) {
        p.drawText(QRectF(champ.right() + 3, champ.top(), 44, champ.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, t);
    } else if (cote == 2) {
        p.drawText(QRectF(champ.left(), champ.bottom() + 1, champ.width(), 17),
                   (finDroite ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, t);
    } else {
        // A strip of 17 that ends 1 pixel above the field: for a field whose top is at 29 it runs
        // from 11 to 28.
        p.drawText(QRectF(champ.left(), champ.top() - 18, champ.width(), 17),
                   (finDroite ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom, t);
    }
    p.restore();
}

// The white fill hides whatever is already drawn under the disc, so nodes are drawn after the bars
// that meet there.
void Noeud(QPainter& p, QPointF c, double r)
{
    p.save();
    p.setPen(QPen(kTrait, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.restore();
}

void Apercu(const QImage& img, const std::vector<Champ>& champs, const QString& nom)
{
    if (gApercu.isEmpty()) return;
    // The fields go on a copy; the picture itself keeps its labels uncovered. They are painted
    // opaque, so a label lying under one visibly disappears.
    QImage copie = img.copy();
    QPainter p(&copie);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (const Champ& c : champs) {
        // The windows' colours: pink for the values about an axis, green for the others.
        const QString nom(c.nom);
        // In the names used here "EfR" covers the rotations of the space element and "Efm" the
        // moments of the plane one; the comparison is case-sensitive.
        const bool autour = nom.startsWith("EfR") || nom.startsWith("Efm");
        p.setBrush(autour ? QColor(255, 191, 191) : QColor(130, 255, 127));
        // The pen is 1 wide and centred on the edge, so moving each edge in by a half keeps the
        // outline within the field's own area.
        p.drawRect(c.r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.end();
    copie.save(QDir(gApercu).filePath(nom), "PNG");
}

// ---------------------------------------------------------------- button icons (24 x 24)

void FlecheIcone(const QString& nom, double angleDeg)
{
    QImage img = Nouvelle(24, 24, false);
    QPainter p(&img);
    Peintre(p);
    // Moving the origin to the middle first makes the turn happen about the centre of the icon.
    // Positive angles turn clockwise on screen: at 90 degrees the tip (0, -9) goes to (9, 0),
    // which is (21, 12) in the image, so the arrow points right.
    p.translate(12, 12);
    p.rotate(angleDeg);  // drawn pointing up, then turned
    QPolygonF f;
    f << QPointF(0, -9) << QPointF(8, -0.5) << QPointF(3, -0.5) << QPointF(3, 9)
      << QPointF(-3, 9) << QPointF(-3, -0.5) << QPointF(-8, -0.5);
    p.setPen(QPen(kBleu.darker(130), 1.0));
    p.setBrush(kBleu);
    p.drawPolygon(f);
    p.end();
    Enregistre(img, nom);
}

void LoupeIcone(const QString& nom, bool plus)
{
    QImage img = Nouvelle(24, 24, false);
    QPainter p(&img);
    Peintre(p);
    const QPointF c(9.5, 9.5);
    // The handle comes before the lens, whose disc then covers the handle's rounded inner end.
    p.setPen(QPen(kTrait, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(kTrait, 2.0));
    p.setBrush(QColor(225, 238, 255));
    p.drawEllipse(c, 7, 7);
    p.setPen(QPen(kBleu, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
    // The horizontal stroke is common to both icons; this second one turns the minus into a plus.
    if (plus) p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
    p.end();
    Enregistre(img, nom);
}

// A turn about the vertical (autourDeY) or horizontal axis, in one sense or the other.
void RotationIcone(const QString& nom, bool autourDeY, bool positif)
{
    QImage img = Nouvelle(24, 24, false);
    QPainter p(&img);
    Peintre(p);
    p.translate(12, 12);
    // Both axes share one drawing made for the vertical. The quarter turn is clockwise, so the
    // axis arrow that points up ends up pointing right.
    if (!autourDeY) p.rotate(90);
    p.setPen(QPen(QColor(110, 110, 110), 1.4, Qt::DashLine));
    p.drawLine(QPointF(0, -11), QPointF(0, 11));
    p.setPen(QPen(kTrait, 1.6));
    Tete(p, QPointF(0, -11.5), QPointF(0, -1), 4, 2.2, kTrait);
    // The flat ellipse is a circle seen at a slant. Both senses leave the same 60 degree gap at
    // its top, behind the axis: 120 + 300 stops at 420, that is 60, and 60 - 300 stops at -240,
    // that is 120. Only the end that carries the head changes.
    ArcFleche(p, 9, 4, positif ? 120 : 60, positif ? 300 : -300, kBleu, 2.0, 6.5);
    p.end();
    Enregistre(img, nom);
}

void NumNoeudIcone()
{
    QImage img = Nouvelle(24, 24, true);
    QPainter p(&img);
    Peintre(p);
    p.setPen(QPen(kTrait, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 21), QPointF(9, 19));
    p.drawLine(QPointF(9, 19), QPointF(16, 23));
    // Drawn after the two bars so that its disc covers their joint.
    Noeud(p, QPointF(9, 19), 2.6);
    p.setPen(QPen(kBleu, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15, 8.5), 7.5, 7.5);
    // No patch is needed: the balloon is already filled with white.
    TexteCentre(p, QPointF(15, 8.5), "1", Police(11, true), kBleu, false);
    p.end();
    Enregistre(img, "NumNoeud.png");
}

void NumEltIcone()
{
    QImage img = Nouvelle(24, 24, true);
    QPainter p(&img);
    Peintre(p);
    p.setPen(QPen(kTrait, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 20), QPointF(21, 20));
    Noeud(p, QPointF(3, 20), 2.4);
    Noeud(p, QPointF(21, 20), 2.4);
    p.setPen(QPen(kBleu, 1.6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 1.5, 11, 13));
    // (12, 8) is the centre of the box above: 6.5 + 11 / 2 and 1.5 + 13 / 2.
    TexteCentre(p, QPointF(12, 8), "1", Police(11, true), kBleu, false);
    p.end();
    Enregistre(img, "NumElt.png");
}

void ReactIcone()
{
    QImage img = Nouvelle(24, 24, true);
    QPainter p(&img);
    Peintre(p);
    // A pinned support under a node, the reaction pushing up beside it.
    QPolygonF tri;
    tri << QPointF(9, 8) << QPointF(3, 16) << QPointF(15, 16);
    p.setPen(QPen(kTrait, 1.6));
    p.setBrush(QColor(235, 235, 235));
    p.drawPolygon(tri);
    p.drawLine(QPointF(1, 17.5), QPointF(17, 17.5));
    // Ground hatching: four strokes, starting at x = 3, 7, 11 and 15, each leaning 3 to the left
    // over a drop of 4.
    for (double x = 3; x <= 17; x += 4) p.drawLine(QPointF(x, 18), QPointF(x - 3, 22));
    Noeud(p, QPointF(9, 7), 2.4);
    Fleche(p, QPointF(20, 21), QPointF(20, 2), QColor(200, 30, 30), 2.0, 7);
    p.end();
    Enregistre(img, "React.png");
}

void ForceIcone()
{
    QImage img = Nouvelle(24, 24, true);
    QPainter p(&img);
    Peintre(p);
    p.setPen(QPen(kTrait, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 20), QPointF(22, 20));
    // The tip stops at y = 17 while the bar's upper edge is at 18.8 (20 less half of 2.4), so the
    // arrow and the bar stay distinct.
    Fleche(p, QPointF(12, 1), QPointF(12, 17), QColor(200, 30, 30), 2.4, 8);
    p.end();
    Enregistre(img, "Force.png");
}

void ContrainteIcone()
{
    QImage img = Nouvelle(24, 24, true);
    QPainter p(&img);
    Peintre(p);
    // A bar coloured from the least stress (blue) to the most (red).
    const int n = 5;
    for (int i = 0; i < n; ++i) {
        // t runs from 0 to 1 inclusive, so the hue falls through 0.66, 0.495, 0.33, 0.165 and 0.
        // Five cells of 4 fill the 20 wide frame drawn below; changing n means changing the cell
        // width too, and n must stay above 1.
        const double t = double(i) / (n - 1);
        p.fillRect(QRectF(2 + i * 4, 7, 4, 10), QColor::fromHsvF(0.66 * (1.0 - t), 0.9, 0.95));
    }
    p.setPen(QPen(kTrait, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 7, 20, 10));
    p.end();
    Enregistre(img, "Contrainte.png");
}

// ------------------------------------------------------------ section sketches (200 x 200)

// Dimension line between a and b with its arrows and its letter in the middle.
void Cote(QPainter& p, QPointF a, QPointF b, const QString& lettre)
{
    p.save();
    p.setPen(QPen(kCote, 1.2));
    p.drawLine(a, b);
    p.restore();
    // Each head points away from the other end, with its tip exactly on the measured limit. The
    // letter comes last because its white patch interrupts the line.
    Tete(p, a, a - b, 8, 3, kCote);
    Tete(p, b, b - a, 8, 3, kCote);
    TexteCentre(p, (a + b) / 2, lettre, Police(17, true), kLettre, true);
}

// Extension line that carries a measured edge out to its dimension line. The callers run it 6 past
// that line.
void Rappel(QPainter& p, QPointF a, QPointF b)
{
    p.save();
    p.setPen(QPen(kCote, 1.0));
    p.drawLine(a, b);
    p.restore();
}

// Thickness of a wall: two arrows pointing at it from either side, the letter outside.
void Epaisseur(QPainter& p, QPointF exterieur, QPointF interieur, QPointF lettre)
{
    // d crosses the wall from outside to inside, and the tails are multiples of it, so the arrows
    // lengthen with the wall. For the rectangular tube, d is (-13, 0): the outer arrow runs from x
    // = 188.6 to 160 and the inner one from 123.6 to 147. The two points must differ, as Fleche
    // requires.
    const QPointF d = interieur - exterieur;
    Fleche(p, exterieur - d * 2.2, exterieur, kCote, 1.2, 8);
    Fleche(p, interieur + d * 1.8, interieur, kCote, 1.2, 8);
    TexteCentre(p, lettre, "E", Police(17, true), kLettre, true);
}

// There is no save and restore here on purpose of use: the pen and brush must remain set for the
// shapes the caller draws next.
void Contour(QPainter& p)
{
    p.setPen(QPen(kTrait, 2.0));
    p.setBrush(kMatiere);
}

void SectionRonde(bool tube)
{
    QImage img = Nouvelle(200, 200, false);
    QPainter p(&img);
    Peintre(p);
    // The centre sits above the middle of the image: the circle ends at y = 154, which leaves room
    // for the dimension line at 182 and its extension lines down to 188.
    const QPointF c(100, 92);
    const double R = 62, r = 48;
    Contour(p);
    p.drawEllipse(c, R, R);
    if (tube) {
        // The hole is a white disc laid over the full section; only the brush changes, so the
        // inner edge gets the same outline. The wall is 62 - 48 = 14 thick.
        p.setBrush(Qt::white);
        p.drawEllipse(c, r, r);
    }
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashDotLine));
    p.drawLine(QPointF(c.x() - R - 8, c.y()), QPointF(c.x() + R + 8, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - R - 8), QPointF(c.x(), c.y() + R + 8));
    const double yc = 182;
    Rappel(p, QPointF(c.x() - R, c.y() + 4), QPointF(c.x() - R, yc + 6));
    Rappel(p, QPointF(c.x() + R, c.y() + 4), QPointF(c.x() + R, yc + 6));
    Cote(p, QPointF(c.x() - R, yc), QPointF(c.x() + R, yc), "D");
    if (tube) {
        // Thickness measured on the upper right of the wall, along a radius at 45 degrees.
        const double a = 3.141592653589793 / 4;
        // The sine is negated because y grows downwards, which sends u to the upper right. The
        // outer point of the wall is then about (143.8, 48.2).
        const QPointF u(std::cos(a), -std::sin(a));
        Epaisseur(p, c + u * R, c + u * r, c + u * (R + 26));
    }
    p.end();
    Enregistre(img, tube ? "Tube1.jpg" : "Rond1.jpg");
}

void SectionRectangle(bool tube)
{
    QImage img = Nouvelle(200, 200, false);
    QPainter p(&img);
    Peintre(p);
    const QRectF r(70, 22, 90, 136);
    const double e = 13;
    Contour(p);
    p.drawRect(r);
    if (tube) {
        p.setBrush(Qt::white);
        // Taking e off every side leaves a hole of 64 x 110 in the 90 x 136 section.
        p.drawRect(r.adjusted(e, e, -e, -e));
    }
    // Height on the left, width underneath.
    const double xc = 40, yc = 182;
    Rappel(p, QPointF(r.left() - 4, r.top()), QPointF(xc - 6, r.top()));
    Rappel(p, QPointF(r.left() - 4, r.bottom()), QPointF(xc - 6, r.bottom()));
    Cote(p, QPointF(xc, r.top()), QPointF(xc, r.bottom()), "H");
    Rappel(p, QPointF(r.left(), r.bottom() + 4), QPointF(r.left(), yc + 6));
    Rappel(p, QPointF(r.right(), r.bottom() + 4), QPointF(r.right(), yc + 6));
    Cote(p, QPointF(r.left(), yc), QPointF(r.right(), yc), "B");
    if (tube) {
        const double y = r.center().y();
        // The arrows lie at mid-height, and the letter is raised by 14 so as not to sit on the
        // outer one.
        Epaisseur(p, QPointF(r.right(), y), QPointF(r.right() - e, y),
                  QPointF(r.right() + 22, y - 14));
    }
    p.end();
    Enregistre(img, tube ? "TubeRectangulaire.jpg" : "Rectangulaire.jpg");
}

// ------------------------------------------------------------------- the axes (150 x 150)

void Repere3D()
{
    QImage img = Nouvelle(150, 150, false);
    QPainter p(&img);
    Peintre(p);
    const QPointF o(62, 88);
    const QFont f = Police(16, true);
    Fleche(p, o, QPointF(138, 88), QColor(190, 30, 30), 2.4, 12);
    Fleche(p, o, QPointF(62, 12), QColor(0, 130, 40), 2.4, 12);
    // The third axis is drawn obliquely at 45 degrees, down and to the left, to suggest that it
    // comes towards the viewer.
    Fleche(p, o, QPointF(14, 136), kBleu, 2.4, 12);
    TexteCentre(p, QPointF(132, 104), "X", f, QColor(190, 30, 30), false);
    TexteCentre(p, QPointF(78, 16), "Y", f, QColor(0, 130, 40), false);
    TexteCentre(p, QPointF(34, 138), "Z", f, kBleu, false);
    p.setPen(QPen(kTrait, 1.4));
    p.setBrush(kTrait);
    // Drawn last to cover the point where the three shafts start.
    p.drawEllipse(o, 3, 3);
    p.end();
    Enregistre(img, "repere3D.jpg");
}

// ------------------------------------------------------------- element sketches

// A small triad of the element's local axes.
void Triade(QPainter& p, QPointF o, bool espace)
{
    const QFont f = Police(12, false);
    // In space, y takes the oblique direction and z points up, unlike Repere3D where Y is the
    // upward axis. Extremite3D draws its arrows along these same directions, so the two must
    // change together.
    if (espace) {
        Fleche(p, o, o + QPointF(30, 0), kTrait, 1.4, 8);
        TexteCentre(p, o + QPointF(37, 0), "x", f, kTrait, false);
        Fleche(p, o, o + QPointF(-13, 13), kTrait, 1.4, 8);
        TexteCentre(p, o + QPointF(-21, 11), "y", f, kTrait, false);
        Fleche(p, o, o + QPointF(0, -26), kTrait, 1.4, 8);
        TexteCentre(p, o + QPointF(8, -25), "z", f, kTrait, false);
        return;
    }
    Fleche(p, o, o + QPointF(40, 0), kTrait, 1.4, 8);
    TexteCentre(p, o + QPointF(48, 0), "x", f, kTrait, false);
    Fleche(p, o, o + QPointF(0, -40), kTrait, 1.4, 8);
    TexteCentre(p, o + QPointF(9, -38), "y", f, kTrait, false);
}

void Barre(QPainter& p, QPointF a, QPointF b)
{
    p.save();
    p.setPen(QPen(QColor(90, 90, 90), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.restore();
    // The discs, 5 in radius, hide the flat ends of the bar, which stop at the node centres.
    Noeud(p, a, 5);
    Noeud(p, b, 5);
}

// Rectangles of the text fields over the sketch, in the canvas's own coordinates: the
// windows give them from their content area, where the canvas begins at `origine`.
std::vector<Champ> Champs(QPointF origine, const std::vector<Champ>& dansLaFenetre)
{
    std::vector<Champ> v;
    // With the canvas starting at (6, 37), a field at (12, 66) in the window lands at (6, 29) on
    // the sketch. Its size does not change.
    for (const Champ& c : dansLaFenetre) v.push_back({c.nom, c.r.translated(-origine)});
    return v;
}

QRectF Trouve(const std::vector<Champ>& v, const char* nom)
{
    for (const Champ& c : v)
        if (QString(c.nom) == nom) return c.r;
    // An unknown name does not stop the drawing: the message tells of it, and the caller receives
    // an empty rectangle at the origin.
    std::fprintf(stderr, "no field %s\n", nom);
    return {};
}

void Element2D()
{
    // These rectangles are the fields' places in the window, so moving a field or the canvas there
    // means updating them here. They place the labels as well as the preview.
    const std::vector<Champ> champs = Champs(QPointF(6, 37), {
        {"Efx1", QRectF(12, 66, 130, 22)},  {"Efy1", QRectF(177, 153, 130, 22)},
        {"Efy2", QRectF(376, 153, 130, 22)}, {"Efx2", QRectF(539, 66, 130, 22)},
        {"Efm2", QRectF(347, 59, 130, 22)},  {"Efm1", QRectF(200, 59, 130, 22)},
    });
    QImage img = Nouvelle(670, 150, false);
    QPainter p(&img);
    Peintre(p);
    const QPointF n1(150, 92), n2(520, 92);
    Triade(p, QPointF(14, 140), false);

    // End 1: along x, across (y), and the turn about the normal to the plane.
    Fleche(p, QPointF(40, 92), n1 - QPointF(6, 0), kTranslation, 2.2, 11);
    // The arrow stops 6 from the node centre, just clear of the disc of radius 5 that Barre draws
    // later.
    Fleche(p, QPointF(150, 148), n1 + QPointF(0, 6), kTranslation, 2.2, 11);
    p.save();
    p.translate(n1);
    // From 25 to 155 degrees, the arc passes over the node and stays above the bar.
    ArcFleche(p, 26, 26, 25, 130, kRotation, 2.2, 10);
    p.restore();
    // End 2, the same directions.
    Fleche(p, n2 + QPointF(6, 0), QPointF(630, 92), kTranslation, 2.2, 11);
    Fleche(p, QPointF(520, 148), n2 + QPointF(0, 6), kTranslation, 2.2, 11);
    p.save();
    p.translate(n2);
    ArcFleche(p, 26, 26, 25, 130, kRotation, 2.2, 10);
    p.restore();
    Barre(p, n1, n2);
    TexteCentre(p, n1 + QPointF(-12, 16), "1", Police(13, false), kTrait, false);
    TexteCentre(p, n2 + QPointF(12, 16), "2", Police(13, false), kTrait, false);

    Etiquette(p, Trouve(champs, "Efx1"), "X1", kTranslation, 0);
    // The vertical arrows stand between the nodes and these fields: the label goes beyond.
    Etiquette(p, Trouve(champs, "Efy1").translated(-30, 0), "Y1", kTranslation, -1);
    Etiquette(p, Trouve(champs, "Efm1"), "M1", kRotation, -1);
    Etiquette(p, Trouve(champs, "Efx2"), "X2", kTranslation, 0, true);
    // The arrow stands at x = 520 and this field ends at 500 on the canvas. Shifted by 28, the
    // label starts at 531, past the arrow; without the shift it would start at 503 and run into
    // it.
    Etiquette(p, Trouve(champs, "Efy2").translated(28, 0), "Y2", kTranslation, 1);
    Etiquette(p, Trouve(champs, "Efm2"), "M2", kRotation, 1);
    p.end();
    Enregistre(img, "PictElt2D.jpg");
    Apercu(img, champs, "PictElt2D_fields.png");
}

// The six components at one end of a space element: along x, y, z and about each.
void Extremite3D(QPainter& p, QPointF n, bool fin)
{
    const double sx = fin ? 1.0 : -1.0;  // the x arrow lies outside the element
    // The arrow points to the right at both ends: it leaves the node at the second and arrives at
    // it at the first.
    if (fin) Fleche(p, n + QPointF(7, 0), QPointF(n.x() + 140, n.y()), kTranslation, 2.2, 11);
    else Fleche(p, QPointF(n.x() - 156, n.y()), n - QPointF(7, 0), kTranslation, 2.2, 11);
    Fleche(p, n + QPointF(-4, 4), n + QPointF(-42, 42), kTranslation, 2.2, 11);
    Fleche(p, n + QPointF(0, -6), n + QPointF(0, -58), kTranslation, 2.2, 11);
    p.save();
    // The ellipse is narrow across and tall, as a circle about the x axis looks from the side; sx
    // puts it on the outer x arrow rather than on the bar.
    p.translate(n + QPointF(sx * 16, 0));
    ArcFleche(p, 4.5, 10, 120, 300, kRotation, 1.8, 8);
    p.restore();
    p.save();
    // (-21, 21) is halfway along the oblique arrow. The 45 degree turn sets the ellipse's long
    // axis square to that arrow.
    p.translate(n + QPointF(-21, 21));
    p.rotate(45);
    ArcFleche(p, 11, 4.5, 120, 300, kRotation, 1.8, 8);
    p.restore();
    p.save();
    p.translate(n + QPointF(0, -47));
    // Starting at 210 and ending at 510, that is 150, leaves the gap on the left, whereas the
    // other two arcs have it at the top of their own frame.
    ArcFleche(p, 14, 5, 210, 300, kRotation, 1.8, 8);
    p.restore();
}

void Element3D()
{
    // Same rule as in Element2D, with this window's own canvas origin: Efx1 goes from (14, 102) to
    // (9, 63).
    const std::vector<Champ> champs = Champs(QPointF(5, 39), {
        {"Efx1", QRectF(14, 102, 130, 22)},  {"Efy1", QRectF(80, 192, 130, 22)},
        {"Efy2", QRectF(419, 192, 130, 22)}, {"Efx2", QRectF(603, 102, 130, 22)},
        {"Efz2", QRectF(420, 89, 130, 22)},  {"Efz1", QRectF(236, 98, 130, 22)},
        {"EfRx1", QRectF(34, 141, 130, 22)}, {"EfRx2", QRectF(587, 147, 130, 22)},
        {"EfRz1", QRectF(126, 44, 130, 22)}, {"EfRz2", QRectF(572, 44, 130, 22)},
        {"EfRy1", QRectF(221, 150, 130, 22)}, {"EfRy2", QRectF(398, 150, 130, 22)},
    });
    QImage img = Nouvelle(740, 185, false);
    QPainter p(&img);
    Peintre(p);
    const QPointF n1(180, 95), n2(575, 95);
    // The triad sits under the bar between the two ends. Its z arrow reaches up to y = 140, just
    // below the RY fields, which end at 133.
    Triade(p, QPointF(328, 166), true);
    Extremite3D(p, n1, false);
    Extremite3D(p, n2, true);
    Barre(p, n1, n2);

    Etiquette(p, Trouve(champs, "Efx1"), "X1", kTranslation, 0);
    Etiquette(p, Trouve(champs, "EfRx1"), "RX1", kRotation, 2);
    Etiquette(p, Trouve(champs, "EfRz1"), "RZ1", kRotation, -1);
    Etiquette(p, Trouve(champs, "Efz1"), "Z1", kTranslation, -1);
    Etiquette(p, Trouve(champs, "EfRy1"), "RY1", kRotation, -1);
    // The vertical arrows stand between the nodes and these fields: the label goes beyond.
    Etiquette(p, Trouve(champs, "Efy1").translated(-30, 0), "Y1", kTranslation, -1);
    Etiquette(p, Trouve(champs, "Efx2"), "X2", kTranslation, 0, true);
    // At the second end the X and RX labels go to the right of their fields, mirroring the first
    // end where they go to the left.
    Etiquette(p, Trouve(champs, "EfRx2"), "RX2", kRotation, 2, true);
    Etiquette(p, Trouve(champs, "EfRz2"), "RZ2", kRotation, -1);
    Etiquette(p, Trouve(champs, "Efz2"), "Z2", kTranslation, -1);
    Etiquette(p, Trouve(champs, "EfRy2"), "RY2", kRotation, -1);
    Etiquette(p, Trouve(champs, "Efy2"), "Y2", kTranslation, -1);
    p.end();
    Enregistre(img, "PictElt3D.jpg");
    // Called after Enregistre and with the very rectangles that placed the labels, so the preview
    // shows the saved picture under its fields.
    Apercu(img, champs, "PictElt3D_fields.png");
}

}  // namespace

int main(int argc, char** argv)
{
    // Must exist before any text is drawn, since Qt's fonts depend on it. The constructor also
    // removes Qt's own options from argc and argv, which is why the arguments are counted
    // afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder> [<preview folder>]\n");
        return 2;
    }
    gSortie = QString::fromLocal8Bit(argv[1]);
    if (argc > 2) gApercu = QString::fromLocal8Bit(argv[2]);
    // Saving an image does not create folders, so the path is made first, missing parents
    // included; a folder that already exists is fine.
    QDir().mkpath(gSortie);
    if (!gApercu.isEmpty()) QDir().mkpath(gApercu);

    // Angles are clockwise from up: 90 points right, 180 down and 270 left.
    FlecheIcone("FlecheH.jpg", 0);
    FlecheIcone("FlecheD.jpg", 90);
    FlecheIcone("FlechaB.jpg", 180);
    FlecheIcone("FlechaG.jpg", 270);
    LoupeIcone("Loupe.jpg", true);
    LoupeIcone("Loupe1.jpg", false);
    RotationIcone("RotationY1.jpg", true, true);
    RotationIcone("RotationY.jpg", true, false);
    RotationIcone("RotationX1.jpg", false, true);
    RotationIcone("RotationX.jpg", false, false);
    NumNoeudIcone();
    NumEltIcone();
    ReactIcone();
    ForceIcone();
    ContrainteIcone();
    SectionRonde(false);
    SectionRonde(true);
    SectionRectangle(false);
    SectionRectangle(true);
    Repere3D();
    Element2D();
    Element3D();
    return 0;
}
