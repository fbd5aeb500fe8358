/*
 * Turns eleven stations, a length and a cursor percentage into the strokes of one paint. Dessine
 * draws the bar first and goes on only if Trace() accepts the data; Echelle and Station then place
 * the curve, and Lecture and Curseur the read-outs. The fields are public and written from
 * outside, so the size and finiteness checks sit in Trace() and the cursor's clamp in TBorne().
 */
#include "ui/details/CourbeDonnees.h"

#include "common/Module1.h"
#include "common/Nombres.h"

#include <algorithm>
#include <cmath>

namespace {

const Couleur kRouge{255, 0, 0};
const Couleur kNoir{0, 0, 0};

}  // namespace

// Six entries are fewer than kStations, so Trace() refuses the curve until Event_Opening or Vide
// resizes both vectors.
CourbeDonnees::CourbeDonnees() : abscisseX(6, 0.0), DefY(6, 0.0) {}

void CourbeDonnees::Event_Opening()
{
    abscisseX.assign(kStations, 0.0);
    DefY.assign(kStations, 0.0);
    marge = 80;
}

void CourbeDonnees::Vide()
{
    abscisseX.assign(kStations, 0.0);
    DefY.assign(kStations, 0.0);
    // The zero length is what makes Trace() return false; the labels, margin and cursor keep their
    // values.
    lg = 0.0;
}

bool CourbeDonnees::Trace() const
{
    if (abscisseX.size() < size_t(kStations) || DefY.size() < size_t(kStations)) return false;
    if (lg == 0.0 || !std::isfinite(lg)) return false;
    for (int i = 0; i < kStations; ++i)
        if (!std::isfinite(abscisseX[size_t(i)]) || !std::isfinite(DefY[size_t(i)])) return false;
    return true;
}

double CourbeDonnees::Echelle(int64_t hauteur) const
{
    double m = 0.0;
    for (int i = 0; i < kStations && i < int(DefY.size()); ++i)
        if (std::fabs(DefY[size_t(i)]) > m) m = std::fabs(DefY[size_t(i)]);
    if (Module1::EgalApprox(m, 0.0)) return 1.0;
    // With a height of 200 and a largest magnitude of 4, (100 - 30) / 4 gives 17.5 pixels per
    // unit, so the value 4 lands at y = 30.
    return (double(hauteur) / 2.0 - 30.0) / m;
}

PointDessin CourbeDonnees::Station(int i, int64_t largeur, int64_t hauteur, double echelle) const
{
    const int64_t portee = largeur - 2 * marge;
    PointDessin p;
    // Divides by lg, so Trace() must have passed. With a width of 500, a margin of 80 and an
    // abscissa of lg / 2, x = 80 + 340 / 2 = 250.
    p.x = double(marge) + abscisseX[size_t(i)] * double(portee) / lg;
    p.y = double(hauteur) / 2.0 - DefY[size_t(i)] * echelle;
    return p;
}

int64_t CourbeDonnees::TBorne() const { return std::clamp<int64_t>(t, 0, 100); }

int64_t CourbeDonnees::Curseur(int64_t largeur) const
{
    return TronqueVersZero(double(largeur - 2 * marge) / 100.0 * double(TBorne()) + double(marge));
}

void CourbeDonnees::Lecture(double& x, double& y) const
{
    const double s = double(10 * TBorne()) / 100.0;
    const double i0 = std::floor(s), i1 = std::ceil(s);
    const size_t a = size_t(i0), b = size_t(i1);
    // On a station both indices agree and the slope below would divide by zero: t = 30 gives s = 3
    // and reads station 3 directly, while t = 25 gives s = 2.5, halfway between stations 2 and 3.
    if (Module1::EgalApprox(i0, i1)) {
        x = abscisseX[a];
        y = DefY[a];
        return;
    }
    x = abscisseX[a] + (abscisseX[a] - abscisseX[b]) / (i0 - i1) * (s - i0);
    y = DefY[a] + (DefY[a] - DefY[b]) / (i0 - i1) * (s - i0);
}

std::string CourbeDonnees::EtiquetteX(double x) const { return nameX + Module1::FormatNombre(x) + uniteX; }
std::string CourbeDonnees::EtiquetteY(double y) const { return nameY + Module1::FormatNombre(y) + uniteY; }

void CourbeDonnees::Dessine(ListeDessin& l, const Mesure& mesure) const
{
    const int64_t W = l.Largeur(), H = l.Hauteur();
    const double milieu = double(H) / 2.0;
    l.SetPlume(3);
    l.SetCouleur(kNoir);
    // The bar and its discs stand 80 pixels from the sides, whatever the margin.
    l.Ligne(80, milieu, double(W - 80), milieu);
    // The offset of 6, half the disc's size of 12, centres each disc on an end of the bar: 74 = 80
    // - 6 and W - 86 = (W - 80) - 6.
    l.Disque(74, milieu - 6, 12, 12);
    l.Disque(double(W - 86), milieu - 6, 12, 12);
    // Before a curve is loaded, or for an element without length, the bar alone.
    if (!Trace()) return;

    // The curve.
    l.SetCouleur(kRouge);
    const double echelle = Echelle(H);
    PointDessin avant = Station(0, W, H, echelle);
    for (int i = 1; i < kStations; ++i) {
        const PointDessin p = Station(i, W, H, echelle);
        l.Ligne(avant.x, avant.y, p.x, p.y);
        avant = p;
    }
    l.SetCouleur(kNoir);

    // The cursor and its read-outs.
    double x = 0.0, y = 0.0;
    Lecture(x, y);
    l.SetCouleur(kRouge);
    const double C = double(Curseur(W));
    l.Ligne(C, 20, C, double(H - 20));
    const std::string haut = EtiquetteX(x), bas = EtiquetteY(y);
    double w = 0.0, h = 0.0;
    mesure(haut, w, h);
    // Half the truncated width goes to the left of the cursor: a text 41.7 wide starts 20.5 pixels
    // before C.
    l.Texte(C - double(TronqueVersZero(w)) / 2.0, 2.0 + h, haut);
    mesure(bas, w, h);
    l.Texte(C - double(TronqueVersZero(w)) / 2.0, double(H - 20) + h, bas);
    l.SetCouleur(kNoir);
}
