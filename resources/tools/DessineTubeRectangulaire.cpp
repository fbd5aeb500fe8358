// Draws the sketches of the rectangular tube: TubeRectangulaire.jpg with the letters
// H, B and E of the beam dialog, and TubeRectangulaireL.jpg with H, L and E, the
// letters of the bar dialog. Build and run from the resources folder:
//   g++ -std=c++17 -fPIC tools/DessineTubeRectangulaire.cpp -o /tmp/DessineTubeRectangulaire \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/DessineTubeRectangulaire
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace {

const QColor Fond(255, 255, 255), Matiere(199, 205, 217), Trait(24, 25, 30);
const QColor Cote(52, 96, 140), Rappel(150, 165, 180), Lettre(150, 28, 36);

// A filled arrow head at `pointe`, pointing along (dx, dy) (a unit vector).
void Pointe(QPainter& p, QPointF pointe, double dx, double dy)
{
    const double l = 7, e = 3;
    const QPointF base(pointe.x() - dx * l, pointe.y() - dy * l);
    const QPolygonF t{pointe, QPointF(base.x() - dy * e, base.y() + dx * e), QPointF(base.x() + dy * e, base.y() - dx * e)};
    p.setBrush(Cote);
    p.setPen(Qt::NoPen);
    p.drawPolygon(t);
}

// The letter of a dimension on a white patch, so that it breaks the line it names.
void Nom(QPainter& p, QPointF centre, const QString& lettre)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(17);
    f.setBold(true);
    p.setFont(f);
    const QRectF boite(centre.x() - 9, centre.y() - 10, 18, 20);
    p.fillRect(boite, Fond);
    p.setPen(Lettre);
    p.drawText(boite, Qt::AlignCenter, lettre);
}

QImage Croquis(const QString& largeur)
{
    QImage im(200, 200, QImage::Format_RGB32);
    im.fill(Fond);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const double g = 70, d = 160, h = 22, b = 157, e = 12;

    // The wall: the outer outline filled, the hollow white.
    p.setPen(QPen(Trait, 2));
    p.setBrush(Matiere);
    p.drawRect(QRectF(g, h, d - g, b - h));
    p.setBrush(Fond);
    p.drawRect(QRectF(g + e, h + e, d - g - 2 * e, b - h - 2 * e));

    // Extension lines to the dimensions.
    p.setPen(QPen(Rappel, 1));
    p.drawLine(QPointF(32, h), QPointF(g - 3, h));
    p.drawLine(QPointF(32, b), QPointF(g - 3, b));
    p.drawLine(QPointF(g, b + 3), QPointF(g, 190));
    p.drawLine(QPointF(d, b + 3), QPointF(d, 190));

    // H, the height, on the left; the width under the tube.
    p.setPen(QPen(Cote, 1.4));
    p.drawLine(QPointF(40, h + 2), QPointF(40, b - 2));
    Pointe(p, QPointF(40, h), 0, -1);
    Pointe(p, QPointF(40, b), 0, 1);
    p.setPen(QPen(Cote, 1.4));
    p.drawLine(QPointF(g + 2, 182), QPointF(d - 2, 182));
    Pointe(p, QPointF(g, 182), -1, 0);
    Pointe(p, QPointF(d, 182), 1, 0);
    Nom(p, QPointF(40, 90), QStringLiteral("H"));
    Nom(p, QPointF((g + d) / 2, 182), largeur);

    // E, the wall, between two arrows that point at it from either side.
    const double y = 90;
    p.setPen(QPen(Cote, 1.4));
    p.drawLine(QPointF(d - e - 22, y), QPointF(d - e - 2, y));
    Pointe(p, QPointF(d - e, y), 1, 0);
    p.setPen(QPen(Cote, 1.4));
    p.drawLine(QPointF(d + 2, y), QPointF(d + 24, y));
    Pointe(p, QPointF(d, y), -1, 0);
    Nom(p, QPointF(181, 76), QStringLiteral("E"));
    return im;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool ok = Croquis(QStringLiteral("B")).save(QStringLiteral("TubeRectangulaire.jpg"), "JPG", 92) &&
                    Croquis(QStringLiteral("L")).save(QStringLiteral("TubeRectangulaireL.jpg"), "JPG", 92);
    return ok ? 0 : 1;
}
