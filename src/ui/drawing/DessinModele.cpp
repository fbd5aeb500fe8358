/*
 * Turns a model into a list of strokes and holds what the plane and space drawings share. Dessine
 * keys the model, view and canvas and repaints only when that key or the list's mark differs;
 * Event_Paint then picks the data or the results hook, empty here and left to derived classes.
 * Those hooks can draw with the symbol primitives, read the tables through the bounds-checked
 * readers and queue labels for PoseEtiquettes to place at the end. ContrainteEcrite reads what
 * ContraintesDessinees stored, so that one has to run first. The fit methods remember what they
 * fitted, which later bounds the zoom and tells when to fit again.
 */
#include "ui/drawing/DessinModele.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/Poutres.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Half of the 6.283185308 that DrawArc divides into steps: the two must keep the same rounding, or
// an arc's end test can gain or lose its last chord.
constexpr double kPi = 3.141592654;
// 300 degrees out of 360, as a fraction of the hue circle.
constexpr double kBas = 0.8333333333333334;  // magenta, the bottom of the scale

// A point of a symbol in its own axes (u away from the node), turned by a and put at
// the node.
PointDessin Tourne(int64_t x, int64_t y, double u, double v, double a)
{
    // The rotation changes u and v in place; they are copies, so the caller's offsets stay as they
    // were.
    Module1::RotationPlan(u, v, a);
    return {double(x) + u, double(y) + v};
}

void Trait(ListeDessin& g, int64_t x, int64_t y, double u1, double v1, double u2, double v2, double a)
{
    const PointDessin p = Tourne(x, y, u1, v1, a), q = Tourne(x, y, u2, v2, a);
    g.Ligne(p.x, p.y, q.x, q.y);
}

void FinSymbole(ListeDessin& g)
{
    // Symbols set their own colour and a wider pen; going back to black and width 1 keeps the next
    // strokes from inheriting them.
    g.SetCouleur(DessinModele::BlackColor());
    g.SetPlume(1);
}

uint64_t Bits(double v)
{
    // Keys compare bit patterns rather than values, so a NaN equals itself and does not force a
    // repaint each time, while 0.0 and -0.0 count as different.
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

void Table(std::vector<uint64_t>& cle, const matrice* t)
{
    // An absent table still takes four entries, so that whatever follows in the key keeps its
    // position.
    if (!t) {
        cle.insert(cle.end(), {0, 0, 0, 0});
        return;
    }
    cle.insert(cle.end(), {t->Identite(), t->Revision(), uint64_t(t->NbLignes), uint64_t(t->NbColonnes)});
}

}  // namespace

DessinModele::DessinModele() = default;
DessinModele::~DessinModele() = default;

// ---- drawing --------------------------------------------------------------------

bool DessinModele::Dessine(ListeDessin& g)
{
    EtatDessin(cleVue_, g);
    // An equal key is not enough: the mark also has to show that g is still the list filled last
    // time.
    if (listeFaite_ == g.Marque() && cleVue_ == cleDessin_) return false;
    // The covered boxes go in after the emptying and before the paint, because the labels ask the
    // list for free room while they are being placed.
    g.Vide();
    for (const BoiteDessin& b : Couverts) g.Couvre(b);
    // Drops labels queued by a paint that never reached PoseEtiquettes.
    etiquettes_.clear();
    Event_Paint(g);
    // The paint may have set the automatic scale's top: the state after it is kept.
    EtatDessin(cleDessin_, g);
    listeFaite_ = g.Marque();
    return true;
}

// This key also guards the stress cache of ContraintesDessinees, so an entry added here makes the
// stresses be computed again whenever it changes.
void DessinModele::EtatModele(std::vector<uint64_t>& cle) const
{
    cle.clear();
    const ElemFin* m = cElFin.get();
    cle.push_back(uint64_t(reinterpret_cast<uintptr_t>(m)));
    if (m) cle.push_back(m->Revision());
}

void DessinModele::EtatDessin(std::vector<uint64_t>& cle, const ListeDessin& g) const
{
    // Has to come first, as EtatModele clears the key before filling it.
    EtatModele(cle);
    if (const ElemFin* m = cElFin.get()) {
        for (int64_t v : {m->PrefAffNumElem, m->PrefAffFext, m->PrefAffReac, m->PrefAffResinit, m->PrefAffNumNoeud,
                          m->PrefAffContrainte})
            cle.push_back(uint64_t(v));
        // contrainte4 is in the key although a paint may write it. If the automatic top goes from
        // 0 to 120 during a paint, the key taken afterwards holds 120 and the next call finds
        // nothing changed.
        for (double v : {m->ampli, m->contrainte4, m->contrainte5, m->Xmini, m->Xmaxi, m->Ymini, m->Ymaxi, m->Zmini,
                         m->Zmaxi})
            cle.push_back(Bits(v));
    }
    cle.push_back(uint64_t(int64_t(Module1::NbDigitEntier)));
    cle.push_back(uint64_t(int64_t(Module1::NbDigitDeci)));
    for (int64_t v : {g.Largeur(), g.Hauteur(), TypeAff, Largeur, Hauteur, XEcran, YEcran, Marge, dXEg, dXEd, dYEh, dYEb})
        cle.push_back(uint64_t(v));
    cle.push_back(g.Metrique().identite);
    for (const BoiteDessin& b : Couverts)
        for (double v : {b.x0, b.y0, b.x1, b.y1}) cle.push_back(Bits(v));
    for (double v : {echX, echY, VueX, VueY, VueZ}) cle.push_back(Bits(v));
}

void DessinModele::Event_Paint(ListeDessin& g)
{
    // A kind other than 1 or 2 calls neither hook and leaves the picture without strokes.
    if (TypeAff == 1) DrawGraphDonnee(g);
    if (TypeAff == 2) {
        // Results of data that changed since are not drawn: the data stand in for them
        // until the next calculation.
        if (ResultatsValides())
            DrawGraphResult(g);
        else
            DrawGraphDonnee(g);
    }
}

void DessinModele::DrawGraphDonnee(ListeDessin&) {}
void DessinModele::DrawGraphResult(ListeDessin&) {}
void DessinModele::iGraphique(const std::shared_ptr<ElemFin>&, int64_t) {}
void DessinModele::initGraph() {}

// ---- view commands --------------------------------------------------------------

void DessinModele::AjusteEnGardantLaVue()
{
    // The user's zoom is the ratio to the last fit, 1 when nothing was fitted yet. With a fitted
    // scale of 10 and a present one of 25 it is 2.5, and a new fit at 8 then gives 20. Zoom, pan
    // and turns are all read before initGraph, which may replace the values they are measured
    // against.
    const double zoom = echAjuste_ > 0 && std::isfinite(echX / echAjuste_) ? echX / echAjuste_ : 1.0;
    const int64_t dx = SommeSaturee(XEcran, -xAjuste_), dy = SommeSaturee(YEcran, -yAjuste_);
    double rx = 0, ry = 0;
    const bool tourne = Angles(rx, ry);
    initGraph();
    if (!cElFin) return;
    // The angles go back before RefaitProjection, so that the rebuilt projection takes them in.
    if (tourne) PoseAngles(rx, ry);
    if (zoom != 1.0 || tourne) {
        if (echAjuste_ > 0) echX = echAjuste_ * zoom;
        RefaitProjection();
    }
    // The pan is put back as the same number of pixels, whatever the new scale.
    XEcran = OrigineBornee(SommeSaturee(XEcran, dx));
    YEcran = OrigineBornee(SommeSaturee(YEcran, dy));
}

void DessinModele::Zoom(double facteur)
{
    // Written as a negation so that a NaN is refused too.
    if (!(facteur > 0.0) || !std::isfinite(facteur)) return;
    double e = echX * facteur;
    // The limits exist only once a fit has set echAjuste_. A fitted scale of 2 keeps the zoom
    // between 0.002 and 200000.
    if (echAjuste_ > 0.0) {
        if (e < echAjuste_ * ZoomMin) e = echAjuste_ * ZoomMin;
        if (e > echAjuste_ * ZoomMax) e = echAjuste_ * ZoomMax;
    }
    // Without a fit to bound it, the product can underflow to 0 or overflow; the present scale
    // then stays.
    if (!(e > 0.0) || !std::isfinite(e)) return;
    echX = e;
    RefaitProjection();
}

void DessinModele::Deplace(int64_t dx, int64_t dy)
{
    XEcran = OrigineBornee(SommeSaturee(XEcran, dx));
    YEcran = OrigineBornee(SommeSaturee(YEcran, dy));
}

void DessinModele::Molette(int64_t cransX, int64_t cransY, bool alt)
{
    constexpr int64_t plus = 50;  // a flick of the wheel, not thousands of notches
    cransX = std::max(-plus, std::min(plus, cransX));
    cransY = std::max(-plus, std::min(plus, cransY));
    if (alt) {
        const int64_t n = cransY != 0 ? cransY : cransX;
        // Notches compound: three away from the user give 1.1 cubed, 1.331, and two toward give
        // 0.81. With n at 0 the scale is left alone.
        if (n > 0) Zoom(std::pow(1.1, double(n)));
        if (n < 0) Zoom(std::pow(0.9, double(-n)));
    } else {
        Deplace(20 * cransX, 20 * cransY);
    }
}

bool DessinModele::Touche(bool gauche, bool droite, bool bas, bool haut, const std::string& texte)
{
    // The keys are tested independently: opposite arrows held together cancel out, and two at
    // right angles pan diagonally.
    if (gauche) Deplace(-20, 0);
    if (droite) Deplace(20, 0);
    if (bas) Deplace(0, 20);
    if (haut) Deplace(0, -20);
    if (texte == "+") Zoom(1.1);
    if (texte == "-") Zoom(0.9);
    return true;
}

// ---- colours --------------------------------------------------------------------

double DessinModele::TeinteContrainte(double s, double c)
{
    // A top of 0 (an automatic scale with nothing stressed) has no scale to read.
    if (c == 0.0 || !std::isfinite(c) || !std::isfinite(s)) return kBas;
    // Linear from magenta at s = 0 to red at s = c. With s at half of c, h is -300 / 720 + 0.8333
    // = 0.4167, or 150 degrees.
    double h = -300.0 * s / (360.0 * c) + kBas;
    // Two finite arguments can still overflow to infinity over infinity when both are huge.
    if (std::isnan(h)) return kBas;
    if (h < 0) h = 0;
    if (h > kBas) h = kBas;
    return h;
}

double DessinModele::TeinteEchelle(int64_t ligne, int64_t hauteur)
{
    if (hauteur <= 0) return 0.0;
    // The divisor is 1.2 times the height, so that the full height would reach 300 degrees. For
    // 300 rows, row 0 gives 0 and row 299 gives 299 / 360 = 0.8306, just under kBas.
    return double(ligne) / (double(hauteur * 360) / 300.0);
}

void DessinModele::SelectCouleur(ListeDessin& g, double s) const
{
    // Without a model the top is 0, which TeinteContrainte answers with the bottom of the scale.
    const double c = cElFin ? cElFin->contrainte4 : 0.0;
    g.SetCouleur(CouleurTeinte(EchelleSignee() ? TeinteContrainteSignee(s, c) : TeinteContrainte(s, c)));
}

// Moves -c .. c onto 0 .. c and reuses the plain scale: s = -c reads as 0 (magenta), s = 0 as c /
// 2 (150 degrees) and s = c as c (red).
double DessinModele::TeinteContrainteSignee(double s, double c) { return TeinteContrainte((s + c) / 2, c); }

// Index 7 of the stress array is the equivalent stress, the one the automatic top is taken from;
// any other written index makes the scale signed.
bool DessinModele::EchelleSignee(const ElemFin& m) { return m.IndiceContrainteEcrite() != 7; }

std::string DessinModele::TitreEchelle(const ElemFin& m)
{
    return EchelleSignee(m) ? Module1::Titre36() : m.TitreContrainteEquivalente();
}

bool DessinModele::InAffichage(int64_t x, int64_t y) const
{
    if (x < -Marge || x > Largeur + Marge) return false;
    if (y < -Marge || y > Hauteur + Marge) return false;
    return true;
}

// ---- symbols --------------------------------------------------------------------

void DessinModele::DrawPoint(ListeDessin& g, int64_t x, int64_t y) const { g.Disque(double(x) - 3, double(y) - 3, 6, 6); }

void DessinModele::DrawPointGray(ListeDessin& g, int64_t x, int64_t y) const
{
    // The gray stays set after the dot, as DrawPoint neither sets nor restores a colour.
    g.SetCouleur(graycolor());
    DrawPoint(g, x, y);
}

void DessinModele::DrawNum(ListeDessin& g, int64_t x, int64_t y, int64_t n) const
{
    // PoseEtiquettes tests the number's box with the same lift of 3 pixels; change both together,
    // or the room tested is not the room used.
    g.TexteLibre(double(x), double(y) - 3, Module1::TexteEntier(n));
}

void DessinModele::DrawVal(ListeDessin& g, int64_t x, int64_t y, double v) const
{
    g.Texte(double(x), double(y), Module1::TexteReelAffiche(v));
}

void DessinModele::DrawAppui(ListeDessin& g, int64_t x, int64_t y, double angle) const
{
    // All offsets lie on the positive u side, from 3 near the node to 21 at the ends of the
    // hatching, so turning by angle swings the whole symbol around the node.
    g.SetPlume(2);
    g.SetCouleur(redcolor());
    Trait(g, x, y, 3, 1, 10, 5, angle);
    Trait(g, x, y, 10, -5, 3, -1, angle);
    Trait(g, x, y, 9, -10, 9, 10, angle);
    for (double v : {-8.0, 0.0, 8.0}) {
        // Only the circle's place is turned, since a circle looks the same at any angle.
        const PointDessin p = Tourne(x, y, 13, v, angle);
        g.Cercle(p.x - 2, p.y - 2, 6, 6);
    }
    Trait(g, x, y, 16, -10, 16, 10, angle);
    static const double hachures[5][4] = {{16, -5, 21, -10}, {16, 0, 21, -5}, {16, 5, 21, 0}, {16, 10, 21, 5}, {20, 10, 21, 9}};
    for (const auto& h : hachures) Trait(g, x, y, h[0], h[1], h[2], h[3], angle);
    FinSymbole(g);
}

void DessinModele::DrawMasse(ListeDessin& g, int64_t x, int64_t y, double angle) const
{
    g.SetPlume(2);
    g.SetCouleur(redcolor());
    static const double traits[6][4] = {{-3, 10, -3, -10}, {-8, 10, -13, 5}, {-3, 10, -13, 0},
                                        {-3, 5, -13, -5},  {-3, 0, -13, -10}, {-3, -5, -8, -10}};
    // The angle is read in model axes (y up): the symbol turns the other way on screen.
    for (const auto& t : traits) Trait(g, x, y, t[0], t[1], t[2], t[3], -angle);
    FinSymbole(g);
}

void DessinModele::DrawRotule(ListeDessin& g, int64_t x, int64_t y) const
{
    g.SetPlume(2);
    g.SetCouleur(redcolor());
    static const double traits[7][4] = {{0, 5, 0, 10},  {-10, 10, 10, 10}, {-5, 10, -10, 15}, {0, 10, -5, 15},
                                        {5, 10, 0, 15}, {10, 10, 5, 15},   {10, 14, 9, 15}};
    for (const auto& t : traits) g.Ligne(double(x) + t[0], double(y) + t[1], double(x) + t[2], double(y) + t[3]);
    // DrawArc subtracts the sine from y, so 180 to 360 degrees is the half circle below the node
    // on screen; its lowest point meets the stem that starts at offset (0, 5).
    DrawArc(g, x, y, 5, 180, 360);
    FinSymbole(g);
}

void DessinModele::DrawRrot(ListeDessin& g, int64_t x, int64_t y, double angle) const
{
    g.SetPlume(2);
    g.SetCouleur(redcolor());
    Trait(g, x, y, 0, 0, 14, 0, angle);
    Trait(g, x, y, 7, 3, 7, -3, angle);
    Trait(g, x, y, 7, -3, 12, -3, angle);
    Trait(g, x, y, 12, -3, 12, 3, angle);
    Trait(g, x, y, 12, 3, 7, 3, angle);
    FinSymbole(g);
}

void DessinModele::DrawMom(ListeDessin& g, int64_t x, int64_t y, double m, double) const
{
    // The negated test drops a NaN moment along with those too small to show.
    if (!(std::fabs(m) >= 0.00001)) return;
    g.SetPlume(2);
    g.SetCouleur(GreenColor());
    DrawArc(g, x, y, 18, 45, 315);
    const double X = double(x), Y = double(y);
    // The arc runs counterclockwise on screen from 45 to 315 degrees, and 18 * cos 45 is about
    // 12.7, hence the offsets of 12. A positive moment has its head at the lower end, so it turns
    // counterclockwise; a negative one has it at the upper end.
    if (m >= 0) {
        g.Ligne(X + 12, Y + 12, X + 3, Y + 12);
        g.Ligne(X + 12, Y + 12, X + 10, Y + 22);
    } else {
        g.Ligne(X + 12, Y - 12, X + 3, Y - 12);
        g.Ligne(X + 12, Y - 12, X + 10, Y - 22);
    }
    FinSymbole(g);
}

void DessinModele::DrawArc(ListeDessin& g, int64_t x, int64_t y, int64_t r, int64_t a1, int64_t a2) const
{
    double t = double(a1) / 180 * kPi;
    const double fin = double(a2) / 180 * kPi;
    const double pas = 6.283185308 / 20;
    // A whole circle is 20 chords: anything longer is not an arc of a symbol.
    if (fin - t > 2 * 6.283185308) return;
    // The first point only starts the polyline; a chord needs the point before it.
    bool premier = true;
    double px = 0, py = 0;
    // Steps are 18 degrees, and an arc stops at the last whole step: 45 to 315 takes 15 chords,
    // while 0 to 50 would stop at 36. With a1 beyond a2 nothing is drawn.
    while (t <= fin) {
        const double qx = double(TronqueVersZero(double(x) + double(r) * std::cos(t)));
        const double qy = double(TronqueVersZero(double(y) - double(r) * std::sin(t)));
        if (!premier) g.Ligne(px, py, qx, qy);
        premier = false;
        px = qx;
        py = qy;
        t = t + pas;
    }
}

void DessinModele::DrawFleche(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const
{
    const double X1 = double(x1), Y1 = double(y1), X2 = double(x2), Y2 = double(y2);
    g.Ligne(X1, Y1, X2, Y2);
    // Each barb starts three quarters of the way along the shaft, so the head grows with the
    // arrow: a shaft of 40 pixels has barbs starting 30 pixels from its tail.
    double vx = 3.0 * (X2 - X1) / 4.0, vy = 3.0 * (Y2 - Y1) / 4.0;
    Module1::RotationPlan(vx, vy, 0.17453292522222222);
    g.Ligne(X1 + vx, Y1 + vy, X2, Y2);
    // The vector is already turned by 10 degrees; turning it back by 20 leaves it at -10, the
    // mirror of the first barb.
    Module1::RotationPlan(vx, vy, -0.34906585044444444);
    g.Ligne(X1 + vx, Y1 + vy, X2, Y2);
}

void DessinModele::DrawCom(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const
{
    g.SetPlume(2);
    g.SetCouleur(GreenColor());
    DrawFleche(g, x1, y1, x2, y2);
    FinSymbole(g);
}

void DessinModele::DrawComRep(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const
{
    g.SetPlume(1);
    g.SetCouleur(blueColor());
    DrawFleche(g, x1, y1, x2, y2);
    FinSymbole(g);
}

void DessinModele::DrawMixteFin(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const
{
    g.SetPlume(1);
    g.SetCouleur(BlackColor());
    const double X1 = double(x1), Y1 = double(y1), X2 = double(x2), Y2 = double(y2);
    // The pattern repeats every 25 pixels: a segment far longer than any canvas is not
    // walked.
    constexpr double longueurMax = 1e6;
    if (std::fabs(X2 - X1) > longueurMax || std::fabs(Y2 - Y1) > longueurMax) return;
    // This case walks down the screen from the second end, the other walks right from the first.
    // The ends have to be ordered to suit: y2 at most y1 here, x1 at most x2 there.
    if ((Y1 - Y2) >= (X2 - X1)) {
        if (Y2 == Y1) return;  // no length along the stepping axis
        // Horizontal advance per pixel of y. From (0, 100) to (50, 0) it is -0.5: the walk starts
        // at (50, 0), draws a dash to (45, 10), then a short one from (42.5, 15) to (40, 20).
        const double k = (X2 - X1) / (Y2 - Y1);
        double xc = X2, yc = Y2;
        while (yc <= Y1) {
            g.Ligne(xc, yc, xc + 10 * k, yc + 10);
            g.Ligne(xc + 15 * k, yc + 15, xc + 20 * k, yc + 20);
            // The start of each repeat is cut to a whole pixel: in that example 50 - 12.5 = 37.5
            // becomes 37.
            xc = double(TronqueVersZero(xc + 25 * k));
            yc = yc + 25;
        }
    } else {
        if (X2 == X1) return;
        const double m = (Y2 - Y1) / (X2 - X1);
        double xc = X1, yc = Y1;
        while (xc <= X2) {
            g.Ligne(xc, yc, xc + 10, yc + 10 * m);
            g.Ligne(xc + 15, yc + 15 * m, xc + 20, yc + 20 * m);
            xc = xc + 25;
            yc = double(TronqueVersZero(yc + 25 * m));
        }
    }
}

void DessinModele::DrawDble(ListeDessin& g, int64_t x, int64_t y, double v) const
{
    g.ValeurLibre(double(x), double(y), Module1::FormatNombre(v));
}

// ---- element labels -------------------------------------------------------------

std::vector<PointDessin> DessinModele::AncresLeLong(PointDessin a, PointDessin b)
{
    std::vector<PointDessin> p;
    // From (0, 0) to (100, 0) the anchors come at x = 50, 40, 60, 30, 70, 20 and 80.
    // PoseEtiquettes takes the first that fits, so this order is the order of preference.
    for (double t : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8})
        p.push_back({std::trunc(a.x + t * (b.x - a.x)), std::trunc(a.y + t * (b.y - a.y))});
    return p;
}

void DessinModele::PoseEtiquettes(ListeDessin& g)
{
    std::vector<size_t> ordre(etiquettes_.size());
    for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    // The bars' values the most stressed first, each of them telling; a mesh's, a
    // sample of the field its colours show, in the elements' order.
    auto poids = [&](size_t i) {
        const EtiquetteElement& e = etiquettes_[i];
        // Labels without a value or with a single anchor weigh 0, and so does a value that is not
        // finite, since a NaN would break the ordering that the sort needs.
        return e.valeur && e.ancres.size() > 1 && std::isfinite(e.v) ? std::fabs(e.v) : 0.0;
    };
    // The sort has to be stable: labels of equal weight, among them all those at 0, keep the order
    // in which they were queued.
    std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return poids(a) > poids(b); });
    for (size_t i : ordre) {
        const EtiquetteElement& e = etiquettes_[i];
        if (e.ancres.empty() || (e.numero == 0 && !e.valeur)) continue;
        const std::string numero = e.numero != 0 ? Module1::TexteEntier(e.numero) : std::string();
        const std::string valeur = e.valeur ? Module1::FormatNombre(e.v) : std::string();
        PointDessin a = e.ancres.front();
        for (const PointDessin& p : e.ancres) {
            // A part that the label does not have counts as fitting, so a label with only a number
            // is placed on the number alone.
            const bool n = e.numero == 0 ||
                           g.Libre(g.BoiteTexte(p.x + e.decalageNumero.x, p.y + e.decalageNumero.y - 3, numero));
            const bool v = !e.valeur || g.Libre(g.BoiteValeur(p.x + e.decalageValeur.x, p.y + e.decalageValeur.y, valeur));
            if (n && v) {
                a = p;
                break;
            }
        }
        // Where neither fits whole, the first place keeps whichever of the two fits.
        const ListeDessin::Groupe groupe(g);
        if (e.numero != 0) {
            g.SetCouleur(BlackColor());
            DrawNum(g, int64_t(a.x + e.decalageNumero.x), int64_t(a.y + e.decalageNumero.y), e.numero);
        }
        if (e.valeur) {
            g.SetCouleur(redcolor());
            DrawDble(g, int64_t(a.x + e.decalageValeur.x), int64_t(a.y + e.decalageValeur.y), e.v);
        }
    }
    g.SetCouleur(BlackColor());
    etiquettes_.clear();
}

// ---- reading the model ----------------------------------------------------------

double DessinModele::Cellule(const cArray* t, int64_t r, int64_t c, bool* ok)
{
    // Rows and columns count from 1. The null test comes first, so a missing table reads like a
    // cell outside it.
    const bool dedans = t && r >= 1 && r <= t->NbLignes && c >= 1 && c <= t->NbColonnes;
    if (ok) *ok = dedans;
    return dedans ? t->Val(r, c) : 0.0;
}

int64_t DessinModele::NoeudU(const cArray* t, int64_t r, int64_t c) const
{
    if (!cElFin || !cElFin->cCORGu) return 0;
    const int64_t n = TronqueVersZero(Cellule(t, r, c));
    // Bounded by both the declared count and the rows really present, so a number returned here
    // can serve as a row of the node table.
    const int64_t nb = std::min(cElFin->NNTu, cElFin->cCORGu->NbLignes);
    return n >= 1 && n <= nb ? n : 0;
}

bool DessinModele::ResultatsValides() const
{
    const ElemFin* m = cElFin.get();
    if (!m || !m->bCalcul) return false;
    if (!m->cIVK || !m->cUNO || !m->cCONEC || !m->cCORG || !m->cCORGu || !m->cCONECu) return false;
    // One row for each node and degree of freedom: 10 nodes with 3 each need 30 rows.
    if (m->NDLN < 1 || m->cIVK->NbLignes < m->NNT * m->NDLN) return false;
    if (m->cCONEC->NbLignes < m->NELT || m->cCORG->NbLignes < m->NNT) return false;
    if (m->cCORGu->NbLignes < m->NNTu || m->cCONECu->NbLignes < m->NELTu) return false;
    // Every kind but the frames computes on its user tables themselves.
    if (!m->Genre().portique && (m->NELT != m->NELTu || m->NNT != m->NNTu)) return false;
    return true;
}

double DessinModele::DeplacementCalcul(int64_t noeud, int64_t ddl) const
{
    ElemFin* m = cElFin.get();
    if (!m || !m->cIVK || !m->cUNO || noeud < 1 || noeud > m->NNT || ddl < 1 || ddl > m->NDLN) return 0.0;
    // A numbering short of the node: nothing to read, and no beep for it.
    if (noeud > m->cIVK->NbLignes / m->NDLN) return 0.0;
    const double d = m->FindDeplacement(noeud, ddl);
    // A displacement that is not finite becomes 0, which leaves the node at its initial place
    // along that axis.
    return std::isfinite(d) ? d : 0.0;
}

double DessinModele::DeplacementUtilisateur(int64_t noeud, int64_t ddl) const
{
    ElemFin* m = cElFin.get();
    if (!m || noeud < 1 || noeud > m->NNTu) return 0.0;
    // Outside the frames, user and computation nodes share one numbering, a match that
    // ResultatsValides requires.
    if (!m->Genre().portique) return DeplacementCalcul(noeud, ddl);
    // A frame keeps the computation node of each user node in the column after the
    // coordinates.
    bool ok = false;
    // For a plane frame, NDIM is 2 and the computation node is in column 3.
    const int64_t c = TronqueVersZero(Cellule(m->cCORGu.get(), noeud, m->NDIM + 1, &ok));
    if (!ok || c < 1) return 0.0;
    return DeplacementCalcul(c, ddl);
}

void DessinModele::ContrainteElement(int64_t e, std::array<double, 21>& s) const
{
    // Cleared before the early returns, so that a caller reusing one array never reads the
    // previous element's stresses.
    s.fill(0.0);
    ElemFin* m = cElFin.get();
    if (!m || e < 1 || e > m->NELTu) return;
    if (m->Genre().portique) {
        // The beam as a whole, through its one or ten computation elements.
        int64_t premier = 0, nombre = 0;
        // The range found is not used further; the call only establishes that the beam has
        // computation elements before ContElemU is asked.
        if (!Poutres::ElementsDe(*m, e, premier, nombre)) return;
        m->ContElemU(e, s);
    } else {
        if (e > m->NELT) return;
        m->ContElem(e, s);
    }
}

const std::vector<double>& DessinModele::ContraintesDessinees()
{
    EtatModele(cleModele_);
    // The stresses are recomputed only when the model's key changed or nothing has been stored
    // yet. This method does not ask ResultatsValides itself; Event_Paint does so before it calls
    // DrawGraphResult.
    if (cleModele_ != cleContraintes_ || contraintes_.empty()) {
        // One entry more than the elements, so that element e sits at index e and entry 0 stays
        // unused. Without a model the vector is a single 0, never empty.
        contraintes_.assign(cElFin ? size_t(std::max<int64_t>(0, cElFin->NELTu)) + 1 : 1, 0.0);
        ecrites_.assign(contraintes_.size(), 0.0);
        // The stress array has 21 entries, so the index is held to 20 at most.
        const size_t ecrite = cElFin ? std::min<size_t>(cElFin->IndiceContrainteEcrite(), 20) : 7;
        const bool signee = EchelleSignee();
        std::array<double, 21> s{};
        double plus = 0.0;
        for (int64_t e = 1; cElFin && e <= cElFin->NELTu; ++e) {
            ContrainteElement(e, s);
            const double v = s[7];
            contraintes_[size_t(e)] = signee ? s[ecrite] : v;
            ecrites_[size_t(e)] = s[ecrite];
            // The top comes from index 7 even when the colours are signed, as the signed scale
            // needs a magnitude for its -c .. c.
            if (std::isfinite(v) && v > plus) plus = v;
        }
        plusGrande_ = plus;
        // Swapping stores the new key and leaves the old vector as scratch space for the next
        // call.
        cleContraintes_.swap(cleModele_);
    }
    // Outside the cache test on purpose: the automatic scale may be switched on while the stored
    // stresses still stand.
    if (cElFin && EchelleAuto()) cElFin->contrainte4 = plusGrande_;
    return contraintes_;
}

double DessinModele::ContrainteEcrite(int64_t e) const
{
    return e >= 1 && size_t(e) < ecrites_.size() ? ecrites_[size_t(e)] : 0.0;
}

void DessinModele::EtendDeformee(double& x0, double& x1, double& y0, double& y1, double& z0, double& z1)
{
    const ElemFin* m = cElFin.get();
    // Recorded before the early returns, so that DeformeeChangee also has an answer when there was
    // no deformed shape to fit.
    deformeeAjustee_ = TypeAff == 2 && ResultatsValides();
    ampliAjuste_ = m ? m->ampli : 0.0;
    if (!deformeeAjustee_) return;
    const double a = m->ampli;
    if (!std::isfinite(a)) return;
    const bool plaque = m->Genre().dessin == GenreModele::Dessin::Plaque;
    const bool espace = m->NDIM >= 3 && !plaque;
    const cArray* c = m->cCORG.get();
    for (int64_t n = 1; n <= m->NNT; ++n) {
        double p[3] = {Cellule(c, n, 1), Cellule(c, n, 2), espace ? Cellule(c, n, 3) : 0.0};
        // A plate keeps x and y and takes its height from ddl 3. Elsewhere each axis moves by its
        // own displacement: at ampli 100, a node at (2, 0) displaced by (0.01, -0.02) is fitted at
        // (3, -2).
        if (plaque) {
            p[2] = a * DeplacementCalcul(n, 3);
        } else {
            for (int64_t k = 0; k < (espace ? 3 : 2); ++k) p[k] += a * DeplacementCalcul(n, k + 1);
        }
        // One overflowing node would stretch the box to infinity, so it is left out of the fit.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        x0 = std::min(x0, p[0]);
        x1 = std::max(x1, p[0]);
        y0 = std::min(y0, p[1]);
        y1 = std::max(y1, p[1]);
        if (!plaque && !espace) continue;
        z0 = std::min(z0, p[2]);
        z1 = std::max(z1, p[2]);
    }
}

double DessinModele::DeplacementDessine()
{
    const ElemFin* m = cElFin.get();
    if (!m || TypeAff != 2 || !ResultatsValides()) return 0.0;
    const uint64_t r = m->Revision();
    // Only the largest displacement in model units is kept. Amplification and scale are applied at
    // each call, so zooming does not cause another pass over the nodes.
    if (r != revisionDeplacement_) {
        revisionDeplacement_ = r;
        const bool plaque = m->Genre().dessin == GenreModele::Dessin::Plaque;
        const int64_t axes = plaque ? 1 : std::min<int64_t>(m->NDIM, 3);
        double plus = 0;
        for (int64_t n = 1; n <= m->NNT; ++n) {
            double d2 = 0;
            for (int64_t k = 1; k <= axes; ++k) {
                const double u = DeplacementCalcul(n, plaque ? 3 : k);
                // Squares are summed and compared as they are; a single root is taken after the
                // loop.
                d2 += u * u;
            }
            if (std::isfinite(d2)) plus = std::max(plus, d2);
        }
        plusGrandDeplacement_ = std::sqrt(plus);
    }
    // A largest displacement of 0.002 at ampli 500 and scale 40 shows as 40 pixels.
    const double p = plusGrandDeplacement_ * std::fabs(m->ampli) * echX;
    return std::isfinite(p) ? p : 0.0;
}

bool DessinModele::DeformeeChangee() const
{
    const bool deformee = TypeAff == 2 && ResultatsValides();
    if (deformee != deformeeAjustee_) return true;
    // Compared by bits, so that a NaN amplification does not ask for a new fit forever.
    return deformee && Bits(cElFin->ampli) != Bits(ampliAjuste_);
}

double DessinModele::EchelleAjustee(const std::vector<PointAjuste>& points, double largeur, double hauteur, double plus,
                                    double& mx, double& my)
{
    auto etendue = [&](double e, double& x0, double& x1, double& y0, double& y1) {
        x0 = y0 = std::numeric_limits<double>::infinity();
        x1 = y1 = -std::numeric_limits<double>::infinity();
        for (const PointAjuste& p : points) {
            // Only the model point scales; the symbol's reach (ox, oy) stays the same number of
            // pixels.
            const double x = e * p.x + p.ox, y = e * p.y + p.oy;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    };
    // Half a pixel of slack: the box alone, fitted on truncated pixels, still fits.
    auto tient = [&](double e) {
        double x0, x1, y0, y1;
        etendue(e, x0, x1, y0, y1);
        return x1 - x0 <= largeur + 0.5 && y1 - y0 <= hauteur + 0.5;
    };
    double e = plus;
    if (!points.empty() && !tient(plus)) {
        // The span grows with the scale beyond the symbols' own size.
        double bas = plus / 3, haut = plus;
        if (!tient(bas)) {
            e = bas;
        } else {
            for (int i = 0; i < 60; ++i) {
                const double milieu = (bas + haut) / 2;
                (tient(milieu) ? bas : haut) = milieu;
            }
            e = bas;
        }
    }
    mx = my = 0;
    if (!points.empty()) {
        double x0, x1, y0, y1;
        etendue(e, x0, x1, y0, y1);
        mx = (x0 + x1) / 2;
        my = (y0 + y1) / 2;
        if (!std::isfinite(mx) || !std::isfinite(my)) mx = my = 0;
    }
    return e;
}

const std::vector<uint8_t>& DessinModele::PointsEspaces(const std::vector<PointNoeud>& points)
{
    constexpr double infini = std::numeric_limits<double>::infinity();
    // Infinity stands for no neighbour met, which is how a node of no element passes the distance
    // test at the end.
    proche_.assign(points.size(), infini);
    const ElemFin* m = cElFin.get();
    const cArray* conec = m ? m->cCONECu.get() : nullptr;
    const int64_t nnel = m ? std::min<int64_t>(m->NNEL, 8) : 0;
    const int64_t lignes = conec ? std::min(m->NELTu, conec->NbLignes) : 0;
    std::array<int64_t, 8> n{};
    for (int64_t e = 1; e <= lignes; ++e) {
        for (int64_t k = 0; k < nnel; ++k) {
            n[size_t(k)] = NoeudU(conec, e, k + 1);
            // A node that has no canvas point is turned into 0, which the pair loop skips.
            if (n[size_t(k)] >= int64_t(points.size()) || !points[size_t(n[size_t(k)])].ok) n[size_t(k)] = 0;
        }
        for (int64_t a = 0; a < nnel; ++a)
            for (int64_t b = a + 1; b < nnel; ++b) {
                const int64_t i = n[size_t(a)], j = n[size_t(b)];
                // An element may name the same node twice; its distance of 0 to itself would
                // wrongly take away its dot.
                if (i == 0 || j == 0 || i == j) continue;
                // Converted before subtracting, so that far apart coordinates cannot overflow the
                // integers.
                const double dx = double(points[size_t(i)].x) - double(points[size_t(j)].x);
                const double dy = double(points[size_t(i)].y) - double(points[size_t(j)].y);
                const double d = dx * dx + dy * dy;
                if (d < proche_[size_t(i)]) proche_[size_t(i)] = d;
                if (d < proche_[size_t(j)]) proche_[size_t(j)] = d;
            }
    }
    espaces_.resize(points.size());
    // Distances are kept squared, so the limit is 12 * 12 = 144, and a neighbour at exactly 12
    // pixels still leaves room.
    for (size_t i = 0; i < points.size(); ++i) espaces_[i] = proche_[i] >= EcartPoints * EcartPoints ? 1 : 0;
    return espaces_;
}

bool DessinModele::Distinct(const std::vector<PointDessin>& sommets)
{
    for (size_t a = 0; a < sommets.size(); ++a)
        for (size_t b = a + 1; b < sommets.size(); ++b) {
            const double dx = sommets[a].x - sommets[b].x, dy = sommets[a].y - sommets[b].y;
            // The negated test makes a NaN coordinate count as too close. With fewer than two
            // points there is no pair to fail, and the answer is true.
            if (!(dx * dx + dy * dy >= EcartPoints * EcartPoints)) return false;
        }
    return true;
}

const std::vector<std::array<int64_t, 2>>& DessinModele::AretesBord(const std::vector<int64_t>& ordre)
{
    const ElemFin* m = cElFin.get();
    const cArray* conec = m ? m->cCONECu.get() : nullptr;
    std::vector<uint64_t> cle;
    Table(cle, conec);
    // These counts are in the key because NoeudU and the loops below are bounded by them: a change
    // in one can alter the outline while the connection table stands.
    if (m)
        for (int64_t v : {m->NNEL, m->NELTu, m->NNTu, m->cCORGu ? m->cCORGu->NbLignes : int64_t(0)})
            cle.push_back(uint64_t(v));
    for (int64_t k : ordre) cle.push_back(uint64_t(k));
    if (cle == cleBord_) return bord_;
    // The key is stored before the early return, so an empty outline is remembered like any other.
    cleBord_.swap(cle);
    bord_.clear();
    const int64_t nnel = m ? std::min<int64_t>(m->NNEL, 8) : 0;
    if (nnel < 3 || !conec) return bord_;
    const int64_t lignes = std::min(m->NELTu, conec->NbLignes);
    std::vector<std::array<int64_t, 2>> cotes;
    cotes.reserve(size_t(std::max<int64_t>(0, lignes)) * size_t(nnel));
    std::array<int64_t, 8> n{};
    for (int64_t e = 1; e <= lignes; ++e) {
        bool complet = true;
        for (int64_t k = 0; k < nnel && complet; ++k) {
            // Where ordre is shorter than the element's node count, the remaining places fall back
            // to the table's own column order.
            const int64_t colonne = size_t(k) < ordre.size() ? ordre[size_t(k)] : k + 1;
            n[size_t(k)] = NoeudU(conec, e, colonne);
            complet = n[size_t(k)] != 0;
        }
        // An element that the drawing leaves out has no sides either.
        if (!complet) continue;
        for (int64_t k = 0; k < nnel; ++k) {
            // The modulo closes the outline from the last node back to the first.
            const int64_t a = n[size_t(k)], b = n[size_t((k + 1) % nnel)];
            // Neighbours may list a shared side in opposite directions; with the smaller node
            // first both give the same pair. A side whose two ends are one node is dropped.
            if (a != b) cotes.push_back({std::min(a, b), std::max(a, b)});
        }
    }
    std::sort(cotes.begin(), cotes.end());
    // After the sort equal sides are adjacent, and a run of one is a side on the edge. Triangles
    // 1-2-3 and 2-4-3 give (2, 3) twice, which is dropped, and keep (1, 2), (1, 3), (2, 4) and (3,
    // 4).
    for (size_t i = 0; i < cotes.size();) {
        size_t j = i + 1;
        while (j < cotes.size() && cotes[j] == cotes[i]) ++j;
        if (j == i + 1) bord_.push_back(cotes[i]);
        i = j;
    }
    return bord_;
}

void DessinModele::DrawBord(ListeDessin& g, const std::vector<PointNoeud>& points, const std::vector<int64_t>& ordre)
{
    g.SetCouleur(BlackColor());
    for (const auto& c : AretesBord(ordre)) {
        // The second node is the larger of the pair, so this one test bounds both indices.
        if (c[1] >= int64_t(points.size())) continue;
        const PointNoeud& p = points[size_t(c[0])];
        const PointNoeud& q = points[size_t(c[1])];
        if (!p.ok || !q.ok || (!InAffichage(p.x, p.y) && !InAffichage(q.x, q.y))) continue;
        g.Ligne(double(p.x), double(p.y), double(q.x), double(q.y));
    }
}

bool DessinModele::EchelleAuto() const { return cElFin && cElFin->contrainte5 == 1; }

double DessinModele::EchelleAutomatique(ElemFin& m)
{
    // A temporary drawing lends its readers, so the top follows the same stress rule as the
    // colours. The result is only returned: contrainte4 is not written here.
    DessinModele d;
    // The model is not owned here: an aliasing pointer with no owner.
    d.cElFin = std::shared_ptr<ElemFin>(std::shared_ptr<ElemFin>(), &m);
    if (!d.ResultatsValides()) return 0.0;
    std::array<double, 21> s{};
    double plus = 0.0;
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        d.ContrainteElement(e, s);
        if (std::isfinite(s[7]) && s[7] > plus) plus = s[7];
    }
    return plus;
}
