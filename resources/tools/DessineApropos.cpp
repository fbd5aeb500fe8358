// Draws the About picture, Apropos.jpg: a loaded truss beside a plate meshed in
// triangles coloured by stress. Build and run from the resources folder:
//   g++ -std=c++17 -fPIC tools/DessineApropos.cpp -o /tmp/DessineApropos \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/DessineApropos
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <vector>

namespace {

// Blue for the least stress to red for the most, as the drawings colour them.
QColor Teinte(double t) { return QColor::fromHsvF(0.66 * (1.0 - t), 0.75, 0.95); }

void Truss(QPainter& p)
{
    // A Warren truss of four bays on two supports, with one load at mid-span.
    const double x0 = 22, y0 = 132, baie = 38, h = 44;
    std::vector<QPointF> bas, haut;
    for (int i = 0; i <= 4; ++i) bas.emplace_back(x0 + i * baie, y0);
    for (int i = 0; i < 4; ++i) haut.emplace_back(x0 + (i + 0.5) * baie, y0 - h);

    QPen barre(QColor(40, 70, 120), 2.2);
    p.setPen(barre);
    for (int i = 0; i < 4; ++i) {
        p.drawLine(bas[i], bas[i + 1]);
        p.drawLine(bas[i], haut[i]);
        p.drawLine(haut[i], bas[i + 1]);
        if (i < 3) p.drawLine(haut[i], haut[i + 1]);
    }
    // The deformed shape, amplified: the lower chord sags as a sine.
    QPen deforme(QColor(200, 40, 40), 1.4, Qt::DashLine);
    p.setPen(deforme);
    QPainterPath chemin;
    for (int k = 0; k <= 40; ++k) {
        const double s = k / 40.0;
        const QPointF q(x0 + s * 4 * baie, y0 + 9 * std::sin(M_PI * s));
        if (k == 0) chemin.moveTo(q); else chemin.lineTo(q);
    }
    p.drawPath(chemin);

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(250, 250, 250));
    for (const QPointF& n : bas) p.drawEllipse(n, 3.2, 3.2);
    for (const QPointF& n : haut) p.drawEllipse(n, 3.2, 3.2);

    // Supports: a fixed triangle on the left, a roller on the right.
    p.setBrush(QColor(120, 120, 120));
    for (const QPointF& a : {bas.front(), bas.back()}) {
        QPolygonF tri;
        tri << a + QPointF(0, 4) << a + QPointF(-9, 18) << a + QPointF(9, 18);
        p.drawPolygon(tri);
    }
    p.drawLine(bas.front() + QPointF(-13, 18), bas.front() + QPointF(13, 18));
    p.drawEllipse(bas.back() + QPointF(-5, 22), 3, 3);
    p.drawEllipse(bas.back() + QPointF(5, 22), 3, 3);

    // The load at mid-span, above the upper chord.
    const QPointF t = haut[1] + QPointF(baie / 2, 0);
    p.setPen(QPen(QColor(0, 130, 60), 2));
    p.drawLine(t + QPointF(0, -40), t + QPointF(0, -6));
    QPolygonF fleche;
    fleche << t + QPointF(0, -4) << t + QPointF(-5, -14) << t + QPointF(5, -14);
    p.setBrush(QColor(0, 130, 60));
    p.drawPolygon(fleche);
}

void Plaque(QPainter& p)
{
    // A plate with a hole at its left edge, meshed in triangles, each one coloured by
    // a stress that peaks beside the hole.
    const double gx = 196, gy = 104, l = 270, h = 160;
    const int nx = 12, ny = 7;
    auto noeud = [&](int i, int j) {
        double x = gx + l * i / nx, y = gy + h * j / ny;
        return QPointF(x, y);
    };
    const QPointF trou(gx, gy + h / 2);
    auto contrainte = [&](const QPointF& q) {
        const double d = std::hypot(q.x() - trou.x(), q.y() - trou.y()) / 40.0;
        return std::min(1.0, 1.0 / (1.0 + 0.35 * d * d));
    };
    p.setPen(QPen(QColor(60, 60, 60), 0.7));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const QPointF a = noeud(i, j), b = noeud(i + 1, j), c = noeud(i + 1, j + 1),
                          d = noeud(i, j + 1);
            for (const QPolygonF& tri : {QPolygonF({a, b, c}), QPolygonF({a, c, d})}) {
                const QPointF g = (tri[0] + tri[1] + tri[2]) / 3;
                if (std::hypot(g.x() - trou.x(), g.y() - trou.y()) < 30) continue;
                p.setBrush(Teinte(contrainte(g)));
                p.drawPolygon(tri);
            }
        }
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.drawPie(QRectF(trou.x() - 26, trou.y() - 26, 52, 52), -90 * 16, 180 * 16);

    // Colour bar under the plate.
    for (int k = 0; k < 120; ++k) {
        p.setPen(Teinte(k / 119.0));
        p.drawLine(QPointF(gx + 150 + k, gy + h + 8), QPointF(gx + 150 + k, gy + h + 14));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QImage image(479, 330, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // White, as the window's labels are: they lie over it as plain boxes.
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QColor(150, 170, 200));
    p.drawLine(0, 282, 478, 282);
    p.drawRect(0, 0, 478, 329);

    Truss(p);
    Plaque(p);
    p.end();
    return image.save("Apropos.jpg", "JPG", 92) ? 0 : 1;
}
