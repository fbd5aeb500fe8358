/*
 * Turns a finite element model into screen strokes seen through a rotatable perspective view.
 * iGraphique3D binds the model and creates the matrices, initGraph fits the view and finds a free
 * place for the axis marker, and MakeProj copies the rows needed for drawing into p_, which the
 * projections read. The two DrawGraph methods then walk elements, nodes, supports and loads,
 * projecting points and adding strokes to the list they are given. Symbols keep their pixel size
 * by dividing by echX, so the fit must come before drawing. Node positions in noeuds_ and the
 * section axes in rotG_ are shared working state, refilled before use.
 */
#include "ui/drawing/DessinEspace.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Poutres.h"

#include <cmath>
#include <cstring>

namespace {

// Used for the moment arcs, where the rounding in the tenth digit is far below a pixel at a radius
// of 50 pixels.
constexpr double kPi = 3.141592654;
// A full turn at double precision, since TourneVue reduces the accumulated angles with it and an
// error here would add up over many turns.
constexpr double kTour = 6.283185307179586;
// Canvas points are kept within this many pixels: far beyond any canvas, and two of
// them still subtract without overflow.
constexpr double kBorne = 1125899906842624.0;  // 2^50

// Callers often pass a sum of several values: one infinity or not-a-number among them makes the
// whole sum fail the test, and so does a sum that overflows.
bool Fini(double v) { return std::isfinite(v); }

// Rows and columns of the result are addressed from 1 to 4, as the Put calls below show.
std::shared_ptr<matrice> Matrice4()
{
    auto m = std::make_shared<matrice>();
    m->imatrice(4, 4);
    return m;
}

// The clamp comes before the conversion because a double outside the integer range has no defined
// integer value. A not-a-number argument would come out as the upper bound, as the comparison in
// std::min fails.
int64_t Borne(double v) { return TronqueVersZero(std::max(-kBorne, std::min(kBorne, v))); }

// Whether the segment from a to b meets the box (its edges included).
bool SegmentCoupe(const BoiteDessin& r, PointDessin a, PointDessin b)
{
    // The part of the segment inside the box is kept as the interval t0 to t1 and cut by one side
    // at a time. From (0,5) to (10,5) with a box spanning x 2 to 4 and y 0 to 10, the left side
    // raises t0 to 0.2 and the right one lowers t1 to 0.4, so they meet.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {a.x - r.x0, r.x1 - a.x, a.y - r.y0, r.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly beyond it or not limited by
        // it, and the division below must be avoided. A segment reduced to a point passes through
        // here four times.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means that the segment enters through this side, a positive one that it
        // leaves.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Strictly greater, so that a segment touching just an edge or a corner still counts as
        // meeting the box.
        if (t0 > t1) return false;
    }
    return true;
}

// Whether a polyline (closed and filled when `plein`) meets the box.
bool CoupeContour(const BoiteDessin& r, const std::vector<PointDessin>& s, bool plein)
{
    // A filled outline has n sides, the last one returning to the first point; an open line has n
    // - 1. Writing the bound as i + 1 < n keeps an empty list from wrapping the unsigned count.
    const size_t n = s.size();
    for (size_t i = 0; i + 1 < n + (plein ? 1 : 0); ++i)
        if (SegmentCoupe(r, s[i], s[(i + 1) % n])) return true;
    // An open line has no inside, and a segment lying within the box was already found above.
    if (!plein) return false;
    // No side crosses it: the box lies wholly inside or outside; its corner tells.
    bool dedans = false;
    // Even-odd count of the sides crossed to the right of the corner. For a square from 0 to 10
    // and a corner at (5,5), just the side at x = 10 toggles, giving inside. The first condition
    // also guarantees that the divisor is not zero, because the two ends lie on different sides of
    // the corner's height.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if ((s[i].y > r.y0) != (s[j].y > r.y0) &&
            r.x0 < (s[j].x - s[i].x) * (r.y0 - s[i].y) / (s[j].y - s[i].y) + s[i].x)
            dedans = !dedans;
    return dedans;
}

// The ground under a support symbol at depth g, in the figure's (a, d) axes.
void Hachures(double g, double (*s)[4])
{
    // The first stroke is the ground line, 20 wide, and the other five are hatches reaching 5
    // deeper. With g = 10 the line lies at depth 10 and the hatches end at 15.
    const double t[6][4] = {{-10, g, 10, g},        {-5, g, -10, g + 5}, {0, g, -5, g + 5},
                            {5, g, 0, g + 5},       {10, g, 5, g + 5},   {10, g + 4, 9, g + 5}};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) s[i][j] = t[i][j];
}

// Puts the pen back to thin black, so that whatever is drawn after a red or green symbol does not
// inherit its colour or width.
void FinSymbole(ListeDessin& g)
{
    g.SetCouleur(DessinModele::BlackColor());
    g.SetPlume(1);
}

}  // namespace

// ---- view -----------------------------------------------------------------------

void DessinEspace::iGraphique3D(const std::shared_ptr<ElemFin>& modele, int64_t genre)
{
    // The steps are ordered: the matrices must exist before initGraph, which gives up without
    // cProj, and the model's extent must be scanned before the fit reads it. With a null model the
    // matrices are made but no view is computed.
    cElFin = modele;
    TypeAff = genre;
    // Margins in pixels on the four sides; Ajuste adds 10 to each, so the model starts 50 pixels
    // from the edge.
    dXEg = dXEd = dYEh = dYEb = 40;
    Marge = 200;
    cTrans = Matrice4();
    cRotX = Matrice4();
    cRotY = Matrice4();
    cRotZ = Matrice4();
    cRotG = Matrice4();
    cEch = Matrice4();
    cProj = Matrice4();
    cPint = Matrice4();
    cPers = Matrice4();
    if (cElFin) cElFin->ScanMinMax();
    initGraph();
}

// Fits the model to the whole canvas, then tries the marker in five places and keeps the first
// that is inside the canvas and covers nothing. If none is free, the model is fitted again in a
// smaller area that leaves the lower-left corner to the marker.
void DessinEspace::initGraph()
{
    Ajuste(0, 0);
    // Without a model the default place remains, rather than the one found for an earlier drawing.
    repere_ = PlaceRepere{};
    if (!cElFin || !cProj) return;
    // Measured about an origin at (0,0), so x0 and y0 are negative and tell how far the marker
    // reaches left of and above its origin.
    const BoiteDessin b = BoiteRepere(0, 0);
    // Width kept at the right for the colour bar, never negative and at most half of the canvas.
    const int64_t reserve = std::max<int64_t>(0, std::min(ReserveDroite, Largeur / 2));
    // Truncation can lose a fraction of a pixel on the left and top sides; the 10 pixels of bord
    // absorb it. With x0 = -20.6 the origin is put at 30 and the box starts at 9.4.
    const int64_t x0 = TronqueVersZero(b.x0), x1 = TronqueVersZero(std::ceil(b.x1));
    const int64_t y0 = TronqueVersZero(b.y0), y1 = TronqueVersZero(std::ceil(b.y1));
    constexpr int64_t bord = 10;
    // In order of preference. The fields are right side, bottom side, and the distances in pixels
    // of the marker's origin from those sides.
    const PlaceRepere coins[] = {
        {false, true, 100, 100},
        {false, true, bord - x0, bord + y1},
        {false, false, bord - x0, bord - y0},
        {true, true, bord + x1, bord + y1},
        {true, false, bord + x1, bord - y0},
    };
    for (const PlaceRepere& c : coins) {
        // The scale top and its unit stand in the upper-right corner beside the bar.
        if (c.droite && !c.bas && reserve > 0) continue;
        // Set before the test because OrigineRepere reads it; on success it is already the chosen
        // place.
        repere_ = c;
        int64_t ox = 0, oy = 0;
        OrigineRepere(ox, oy);
        const BoiteDessin ici = BoiteRepere(ox, oy);
        // A place that runs off the canvas or under the colour bar is passed over before the
        // costlier search for obstacles.
        if (ici.x0 < 0 || ici.y0 < 0 || ici.x1 > double(Largeur - reserve) || ici.y1 > double(Hauteur)) continue;
        if (BoiteLibre(ici)) return;
    }
    // The model beside the marker tucked into the lower-left corner, unless the canvas
    // is too small for both (less than twice the marker's size, or the model shrunk
    // below a third): the marker then stays at its first place over it.
    const double plein = echX;
    if (Largeur - reserve < 2 * (x1 - x0) || Hauteur < 2 * (y1 - y0)) {
        repere_ = coins[0];
        return;
    }
    // Width and height of the strips the marker needs, with 2 pixels of gap: a marker 90 wide
    // gives a left cut of 102 pixels.
    const int64_t gauche = bord + (x1 - x0) + 2, bas = bord + (y1 - y0) + 2;
    // Both cuts are tried, beside the marker and above it. Each fit overwrites echX, hence the
    // copies taken between the calls.
    Ajuste(gauche, 0);
    const double aDroite = echX;
    Ajuste(0, bas);
    const double dessus = echX;
    if (std::max(aDroite, dessus) < plein / 3) {
        // Neither cut is worth its loss of size, so the full fit is computed again: the view still
        // holds the last trial.
        Ajuste(0, 0);
        repere_ = coins[0];
        return;
    }
    repere_ = coins[1];
    // The view currently holds the fit above the marker, so it has to be redone just when the fit
    // beside it is larger.
    if (aDroite > dessus) Ajuste(gauche, 0);
}

// Sets the default angles, projects the model's box at scale 1, derives the scale from its size on
// screen, then moves the origin so that the box's centre falls in the middle of the free area. The
// arguments are pixels to keep clear at the left and at the bottom; 0 means the ordinary margin.
// Any rotation or pan made before is lost.
void DessinEspace::Ajuste(int64_t gauche, int64_t bas)
{
    // The area beside the colour bar; a canvas smaller than its margins still has one
    // usable pixel each way.
    const int64_t reserve = std::max<int64_t>(0, std::min(ReserveDroite, Largeur / 2));
    // The margins, 40 and 10 more on each side: a cut takes the place of its side's.
    const int64_t g = std::max(gauche, dXEg + 10), d = Largeur - reserve - (dXEd + 10);
    // A canvas 600 high with no cut gives h = 50 and b = 550, so 500 usable pixels.
    const int64_t h = dYEh + 10, b = Hauteur - std::max(bas, dYEb + 10);
    // At least 1, because a zero or negative size would give a scale that collapses or mirrors the
    // model.
    dXEcran = std::max<int64_t>(1, d - g);
    dYEcran = std::max<int64_t>(1, b - h);
    if (!cElFin || !cProj) return;
    // With the origin at zero, the points projected below are offsets in pixels, which the final
    // centring relies on.
    XEcran = 0;
    YEcran = 0;
    // The starting view in radians: 10 degrees about X and -20 degrees about Y.
    ROTX = 0.17453292522222222;
    ROTY = -0.34906585044444444;
    ROTZ = 0;
    const ElemFin& m = *cElFin;
    double x0 = m.Xmini, x1 = m.Xmaxi, y0 = m.Ymini, y1 = m.Ymaxi, z0 = m.Zmini, z1 = m.Zmaxi;
    // A box that is not finite (a node that is not a number) is not fitted: the unit
    // box stands in for it.
    if (!Fini(x0 + x1 + y0 + y1 + z0 + z1) || !Fini((x1 - x0) * (y1 - y0) * (z1 - z0))) {
        // The product of the sides is tested too: sides of 1e150 are finite, but their product is
        // not, and such a model also gets the unit box.
        x0 = y0 = z0 = 0;
        x1 = y1 = z1 = 1;
    }
    {
        // A deformed shape beyond the range of the view's arithmetic is drawn from
        // the initial box.
        double e[6] = {x0, x1, y0, y1, z0, z1};
        // Works on a copy, so that the initial box survives when the extended one is refused
        // below.
        EtendDeformee(e[0], e[1], e[2], e[3], e[4], e[5]);
        const double d = (e[1] - e[0]) * (e[1] - e[0]) + (e[3] - e[2]) * (e[3] - e[2]) + (e[5] - e[4]) * (e[5] - e[4]);
        if (Fini(1000 * std::sqrt(d)) && Fini(e[0] + e[1] + e[2] + e[3] + e[4] + e[5])) {
            x0 = e[0], x1 = e[1], y0 = e[2], y1 = e[3], z0 = e[4], z1 = e[5];
        }
    }
    // The view is aimed at the middle of the box in X and Y, from a distance of 1000 diagonals. At
    // that distance the perspective is very weak, close to a parallel projection.
    VueX = (x0 + x1) / 2;
    VueY = (y0 + y1) / 2;
    VueZ = 1000 * std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
    // Scale 1 first: the size measured with it is what the real scale is computed from.
    MakeProj(ROTX, ROTY, ROTZ, VueX, VueY, VueZ, 1.0);
    const double xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    int64_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // The first corner that projects sets all four limits. Starting from the zeros instead would
    // wrongly include the point (0,0) in the measured size.
    bool premier = true;
    for (double x : xs)
        for (double y : ys)
            for (double z : zs) {
                int64_t px = 0, py = 0;
                if (!Project(px, py, x, y, z)) continue;
                if (premier || px < xmin) xmin = px;
                if (premier || px > xmax) xmax = px;
                if (premier || py < ymin) ymin = py;
                if (premier || py > ymax) ymax = py;
                premier = false;
            }
    double dx = double(xmax) - double(xmin), dy = double(ymax) - double(ymin);
    // A model seen with no width or height would divide by zero; 10 pixels stand in for the
    // missing size.
    if (Module1::EgalApprox(dx, 0)) dx = 10.0;
    if (Module1::EgalApprox(dy, 0)) dy = 10.0;
    // For 700 by 500 usable pixels and a box measured as 10 by 5, the scales are 70 and 100, and
    // the smaller one, 70, is kept.
    echX = double(dXEcran) / dx;
    echY = double(dYEcran) / dy;
    // One scale serves both directions, which preserves the proportions. From here on echX alone
    // counts.
    if (echX > echY) echX = echY;
    // Written as a negated comparison so that a not-a-number scale is replaced as well.
    if (!(echX > 0) || !Fini(echX)) echX = 1;
    // The loads' arrows, of a fixed length in pixels, are fitted in with the box: their
    // places and directions as drawn at scale 1, from the box's centre.
    double mx = 0, my = 0;
    double ox = 0, oy = 0;
    if (m.PrefAffFext == 1 && ProjetteReel(ox, oy, (x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)) {
        std::vector<PointAjuste> points;
        for (double x : xs)
            for (double y : ys)
                for (double z : zs) {
                    double px = 0, py = 0;
                    // The first pair is an offset that grows with the scale, the second a length
                    // fixed in pixels. A corner of the box has no fixed part.
                    if (ProjetteReel(px, py, x, y, z)) points.push_back({px - ox, py - oy, 0, 0});
                }
        // Remembered to tell whether a load was added: without one, the scale found from the box
        // stands.
        const size_t coins = points.size();
        PointsAjustes(points, ox, oy, std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0)));
        // The scale can change to make room for the arrows, and mx and my receive the shift in
        // pixels that is taken off the origin below.
        if (points.size() > coins) echX = EchelleAjustee(points, double(dXEcran), double(dYEcran), echX, mx, my);
    }
    echAjuste_ = echX;
    // The projection still holds scale 1 and must be rebuilt with the final one before the centre
    // is measured.
    RefaitProjection();
    int64_t cx = 0, cy = 0;
    if (!Project(cx, cy, (x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)) cx = cy = 0;
    // A centre off the integer range (a node near the end of the doubles) puts the
    // origin at its bound, where a pan can still move it.
    XEcran = OrigineBornee(TronqueVersZero(double(g + d) / 2 - double(cx) - mx));
    // With h = 50, b = 550 and a centre projected 20 pixels below the origin, the origin goes to
    // 280 and the centre is drawn at 300, the middle of the area.
    YEcran = OrigineBornee(TronqueVersZero(double(h + b) / 2 - double(cy) - my));
    xAjuste_ = XEcran;
    yAjuste_ = YEcran;
}

// Adds a point for the foot of each nodal load, and two for each distributed load, carrying the
// arrow as a fixed pixel length. Must be called while the projection is at scale 1, with ox and oy
// the projected centre of the box.
void DessinEspace::PointsAjustes(std::vector<PointAjuste>& points, double ox, double oy, double diagonale) const
{
    const ElemFin& m = *cElFin;
    // The screen direction of a unit length along the load, from two points a
    // thousandth of the model's size apart.
    const double h = diagonale > 0 && Fini(diagonale) ? diagonale / 1000 : 1.0;
    // Uses the same threshold of 0.01 as DrawFext, below which a nodal force gets no arrow and
    // therefore needs no room. Node 0 stands for a node that does not exist.
    auto fleche = [&](int64_t n, double fx, double fy, double fz) {
        const double f = std::sqrt(fx * fx + fy * fy + fz * fz);
        if (n == 0 || !(f > 0.01) || !Fini(f)) return;
        double x = 0, y = 0, z = 0, px = 0, py = 0, qx = 0, qy = 0;
        // From where the node is drawn, displaced in a results drawing.
        if (deformeeAjustee_)
            PositionDeformee(n, x, y, z);
        else
            Position(n, x, y, z);
        if (!ProjetteReel(px, py, x, y, z)) return;
        if (!ProjetteReel(qx, qy, x + h * fx / f, y + h * fy / f, z + h * fz / f)) return;
        // At scale 1 a model unit seen full on measures about one pixel, so the quotient is the
        // foreshortening of the load's direction. A load seen at half its length gives an arrow of
        // 50 pixels instead of 100.
        points.push_back({px - ox, py - oy, 100 * (qx - px) / h, 100 * (qy - py) / h});
    };
    for (int64_t i = 1; i <= m.NFEXTu; ++i) {
        const std::array<double, 6> c = Composantes(i);
        fleche(NoeudU(m.cFEXTu.get(), i, 1), c[0], c[1], c[2]);
    }
    const cArray* q = m.cFREPu.get();
    for (int64_t i = 1; i <= m.NFREPu; ++i) {
        const int64_t e = TronqueVersZero(Cellule(q, i, 1));
        // The element number comes from the table of loads and is checked before it is used as a
        // row of the connectivity.
        if (e < 1 || e > m.NELTu) continue;
        // The two end nodes suffice: DrawFrep spreads its other arrows, all parallel, on the
        // straight line between them.
        for (int64_t k = 1; k <= 2; ++k)
            fleche(NoeudU(m.cCONECu.get(), e, k), Cellule(q, i, 2), Cellule(q, i, 3), Cellule(q, i, 4));
    }
}

// Adds to the base key what this view depends on: the marker's place and the twelve projection
// coefficients, so that a rotation or a change of scale gives a different key.
void DessinEspace::EtatDessin(std::vector<uint64_t>& cle, const ListeDessin& g) const
{
    DessinModele::EtatDessin(cle, g);
    cle.insert(cle.end(), {uint64_t(repere_.droite), uint64_t(repere_.bas), uint64_t(repere_.dx), uint64_t(repere_.dy)});
    for (const auto& ligne : p_)
        for (double v : ligne) {
            uint64_t b = 0;
            // The bits are copied rather than the value converted, so the smallest change of a
            // coefficient shows in the key.
            std::memcpy(&b, &v, sizeof b);
            cle.push_back(b);
        }
}

// Adds to the view angles, in radians, and rebuilds the projection. A step that is not finite is
// refused, since it would spoil the angles for the following calls.
void DessinEspace::TourneVue(double dRotX, double dRotY)
{
    if (!Fini(dRotX) || !Fini(dRotY)) return;
    // Whole turns are dropped so that a long drag keeps the angles' precision.
    ROTX = std::remainder(ROTX + dRotX, kTour);
    // The result lies between minus and plus half a turn: 3.1 + 0.2 = 3.3 becomes about -2.983,
    // which is the same direction.
    ROTY = std::remainder(ROTY + dRotY, kTour);
    RefaitProjection();
}

// Starts from the identity and fills the Y-Z block. A positive angle turns +Y towards +Z: at 90
// degrees (0,1,0) becomes (0,0,1).
void DessinEspace::MakeRotX(double a)
{
    matrice& r = *cRotX;
    const double c = std::cos(a), s = std::sin(a);
    r.Unite();
    r.Put(2, 2, c);
    r.Put(2, 3, -s);
    r.Put(3, 2, s);
    r.Put(3, 3, c);
}

// The minus sign sits in the lower row here, unlike in the other two rotations, because a positive
// turn about Y brings +Z towards +X.
void DessinEspace::MakeRotY(double a)
{
    matrice& r = *cRotY;
    const double c = std::cos(a), s = std::sin(a);
    r.Unite();
    r.Put(1, 1, c);
    r.Put(1, 3, s);
    r.Put(3, 1, -s);
    r.Put(3, 3, c);
}

// A positive angle turns +X towards +Y.
void DessinEspace::MakeRotZ(double a)
{
    matrice& r = *cRotZ;
    const double c = std::cos(a), s = std::sin(a);
    r.Unite();
    r.Put(1, 1, c);
    r.Put(1, 2, -s);
    r.Put(2, 1, s);
    r.Put(2, 2, c);
}

// The shift is in the fourth column, which acts on a point through its fourth coordinate. MakeProj
// passes the centre negated to bring it onto the view's axis.
void DessinEspace::MakeTrans(double tx, double ty, double tz)
{
    matrice& t = *cTrans;
    t.Unite();
    t.Put(1, 4, tx);
    t.Put(2, 4, ty);
    t.Put(3, 4, tz);
}

// Cleared rather than set to the identity, since the whole diagonal is written. The 1 in the last
// cell keeps the scale from touching the fourth coordinate, which would cancel it in the division.
void DessinEspace::MakeEch(double ex, double ey, double ez)
{
    matrice& e = *cEch;
    e.Zero();
    e.Put(1, 1, ex);
    e.Put(2, 2, ey);
    e.Put(3, 3, ez);
    e.Put(4, 4, 1);
}

// Puts -1/d in the fourth row, so that a point's fourth coordinate becomes 1 - z/d. With d = 1000
// and z = 100 it is 0.9, and the division enlarges the point by about 1.11.
void DessinEspace::MakePers(double d)
{
    matrice& p = *cPers;
    p.Unite();
    // All nodes at one point give no distance: no perspective rather than a term
    // that is not finite.
    const double t = -1.0 / d;
    p.Put(4, 3, Fini(t) ? t : 0.0);
}

// Builds RotX RotY RotZ Trans Pers Ech from left to right, so a point is scaled first and rotated
// last. The result must end in cProj, and p_ is refreshed here: changing cProj elsewhere without
// this copy would not move the drawing.
void DessinEspace::MakeProj(double rx, double ry, double rz, double tx, double ty, double d, double e)
{
    if (!cProj) return;
    cProj->Unite();
    MakeRotX(rx);
    // The product goes back and forth between cPint and cProj, so that no multiplication writes
    // into a matrix it is reading.
    cPint->Multiplication(*cProj, *cRotX);
    MakeRotY(ry);
    cProj->Multiplication(*cPint, *cRotY);
    MakeRotZ(rz);
    cPint->Multiplication(*cProj, *cRotZ);
    MakeTrans(-tx, -ty, 0);
    cProj->Multiplication(*cPint, *cTrans);
    MakePers(d);
    cPint->Multiplication(*cProj, *cPers);
    MakeEch(e, e, e);
    cProj->Multiplication(*cPint, *cEch);
    // Row 3 would give a depth that nothing on screen uses; rows 1, 2 and 4 give x, y and the
    // divisor.
    const int64_t lignes[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) p_[i][j] = cProj->Val(lignes[i], j + 1);
}

// Gives the unrounded screen position. When it returns false the outputs can be infinite or not a
// number and must not be used.
bool DessinEspace::ProjetteReel(double& sx, double& sy, double x, double y, double z) const
{
    // cProj times (x, y, z, 1), summed in the matrix product's order.
    const double w1 = ((p_[0][0] * x + p_[0][1] * y) + p_[0][2] * z) + p_[0][3];
    const double w2 = ((p_[1][0] * x + p_[1][1] * y) + p_[1][2] * z) + p_[1][3];
    const double w4 = ((p_[2][0] * x + p_[2][1] * y) + p_[2][2] * z) + p_[2][3];
    // The division is done before w4 is tested: a zero divisor yields a value that the final test
    // refuses.
    sx = double(XEcran) + w1 / w4;
    // Subtracted because screen y grows downwards while the model's goes up.
    sy = double(YEcran) - w2 / w4;
    // At or behind the eye the point would be drawn mirrored: it has no place.
    return w4 > 0 && Fini(sx) && Fini(sy);
}

// The integer form of ProjetteReel, truncated and bounded. A point without a place gives (0,0) and
// false, so callers have to look at the result and not at the coordinates.
bool DessinEspace::Project(int64_t& px, int64_t& py, double x, double y, double z) const
{
    double sx = 0, sy = 0;
    if (!ProjetteReel(sx, sy, x, y, z)) {
        px = py = 0;
        return false;
    }
    px = Borne(sx);
    py = Borne(sy);
    return true;
}

// ---- reading the model ------------------------------------------------------------

bool DessinEspace::EchelleAuto() const { return cElFin && Module1::EgalApprox(cElFin->contrainte5, 1); }

std::vector<int64_t> DessinEspace::OrdreContour() const
{
    // A plate's rectangle lists its corners two by two.
    if (Plaque() && cElFin->NNEL == 4) return {1, 2, 4, 3};
    // Empty means the model's own node order; BoiteLibre then falls back on k + 1.
    return {};
}

bool DessinEspace::Plaque() const { return cElFin && cElFin->Genre().dessin == GenreModele::Dessin::Plaque; }

// The caller must have checked the model. A plate lies in the plane z = 0, so its third column is
// not read.
void DessinEspace::Position(int64_t n, double& x, double& y, double& z) const
{
    const cArray* c = cElFin->cCORGu.get();
    x = Cellule(c, n, 1);
    y = Cellule(c, n, 2);
    z = Plaque() ? 0.0 : Cellule(c, n, 3);
}

// A plate moves out of its plane only; other models move along the three axes. The displacement is
// multiplied by ampli, so 0.002 with an amplification of 100 shifts the drawn node by 0.2.
void DessinEspace::PositionDeformee(int64_t n, double& x, double& y, double& z) const
{
    Position(n, x, y, z);
    const double a = cElFin->ampli;
    if (Plaque()) {
        z = a * DeplacementCalcul(n, 3);
        return;
    }
    x = a * DeplacementUtilisateur(n, 1) + x;
    y = a * DeplacementUtilisateur(n, 2) + y;
    z = a * DeplacementUtilisateur(n, 3) + z;
}

// Puts the table's columns into one order for DrawReact: translations along X, Y and Z, then
// rotations about them. Column 1 holds the node, so the flags begin at column 2.
std::array<int64_t, 6> DessinEspace::Blocages(int64_t i) const
{
    const cArray* r = cElFin->cREACu.get();
    auto b = [r, i](int64_t c) { return TronqueVersZero(Cellule(r, i, c)); };
    // A plate stores its two rotations in columns 2 and 3 and the vertical translation in column
    // 4. The movements it does not have are reported as blocked.
    if (Plaque()) return {1, 1, b(4), b(2), b(3), 1};
    if (cElFin->NDLN > 3) return {b(2), b(3), b(4), b(5), b(6), b(7)};
    // With three degrees of freedom or fewer there are no rotations to block.
    return {b(2), b(3), b(4), 0, 0, 0};
}

// Same order as Blocages, forces then moments, with zeros for the components a plate does not
// have, so that they draw nothing.
std::array<double, 6> DessinEspace::Composantes(int64_t i) const
{
    const cArray* f = cElFin->cFEXTu.get();
    auto c = [f, i](int64_t k) { return Cellule(f, i, k); };
    if (Plaque()) return {0, 0, c(4), c(2), c(3), 0};
    if (cElFin->NDLN > 3) return {c(2), c(3), c(4), c(5), c(6), c(7)};
    return {c(2), c(3), c(4), 0, 0, 0};
}

// ---- drawings ---------------------------------------------------------------------

void DessinEspace::ProjetteNoeuds(bool deforme)
{
    const ElemFin& m = *cElFin;
    // One slot more than there are nodes, as numbers begin at 1 and slot 0 stands for no node. The
    // list is replaced at each call, so it holds the shape asked for last.
    noeuds_.assign(size_t(std::max<int64_t>(0, m.NNTu)) + 1, PointNoeud{});
    for (int64_t i = 1; i <= m.NNTu; ++i) {
        double x = 0, y = 0, z = 0;
        if (deforme)
            PositionDeformee(i, x, y, z);
        else
            Position(i, x, y, z);
        PointNoeud& p = noeuds_[size_t(i)];
        p.ok = Project(p.x, p.y, x, y, z);
    }
}

// Refills noeuds_ itself, then draws dots and, on request, numbers. The spacing is judged on the
// projected points, so which nodes are shown depends on the scale.
void DessinEspace::Noeuds(ListeDessin& g, bool deforme, bool numeros)
{
    const ElemFin& m = *cElFin;
    ProjetteNoeuds(deforme);
    const std::vector<uint8_t>& place = PointsEspaces(noeuds_);
    for (int64_t i = 1; i <= m.NNTu; ++i) {
        const PointNoeud& p = noeuds_[size_t(i)];
        // A node too close to another for its dot has no number either.
        if (!p.ok || !InAffichage(p.x, p.y) || !place[size_t(i)]) continue;
        DrawPoint(g, p.x, p.y);
        if (numeros) DrawNum(g, p.x + 4, p.y - 1, i);
    }
}

void DessinEspace::Appuis(ListeDessin& g, bool deforme) const
{
    const ElemFin& m = *cElFin;
    // Set before the early return, so the caller gets black back whether the supports are shown or
    // not.
    g.SetCouleur(BlackColor());
    if (m.PrefAffReac != 1) return;
    for (int64_t i = 1; i <= m.NREACu; ++i) {
        const int64_t n = NoeudU(m.cREACu.get(), i, 1);
        // A support at no node has nowhere to stand.
        if (n == 0) continue;
        double x = 0, y = 0, z = 0;
        if (deforme)
            PositionDeformee(n, x, y, z);
        else
            Position(n, x, y, z);
        DrawReact(g, x, y, z, Blocages(i));
    }
}

void DessinEspace::Forces(ListeDessin& g, bool deforme) const
{
    const ElemFin& m = *cElFin;
    for (int64_t i = 1; i <= m.NFEXTu; ++i) {
        const int64_t n = NoeudU(m.cFEXTu.get(), i, 1);
        // A load whose node does not exist has no foot and is skipped, like a support.
        if (n == 0) continue;
        double x = 0, y = 0, z = 0;
        if (deforme)
            PositionDeformee(n, x, y, z);
        else
            Position(n, x, y, z);
        DrawFext(g, x, y, z, Composantes(i));
    }
}

// The order is the stacking order: elements at the bottom, then the border, nodes, supports and
// loads, and the axis marker on top.
void DessinEspace::DrawGraphDonnee(ListeDessin& g)
{
    if (!cElFin) return;
    const ElemFin& m = *cElFin;
    for (int64_t e = 1; e <= m.NELTu; ++e) DrawElemDon(g, e, m.PrefAffNumElem, false);
    // DrawBord works from noeuds_, which can still hold the points of another view or shape.
    ProjetteNoeuds(false);
    DrawBord(g, noeuds_, OrdreContour());
    g.SetCouleur(blueColor());
    Noeuds(g, false, m.PrefAffNumNoeud == 1);
    Appuis(g, false);
    if (m.PrefAffFext == 1) {
        Forces(g, false);
        // Numbers are passed on unchecked, since DrawFrep tests the element's range itself.
        const cArray* q = m.cFREPu.get();
        for (int64_t i = 1; i <= m.NFREPu; ++i)
            DrawFrep(g, TronqueVersZero(Cellule(q, i, 1)), Cellule(q, i, 2), Cellule(q, i, 3), Cellule(q, i, 4));
    }
    DrawRepere(g);
}

// Like the data drawing, but on the deformed shape and coloured by stress, with the initial shape
// drawn first in grey so that it stays underneath.
void DessinEspace::DrawGraphResult(ListeDessin& g)
{
    if (!cElFin) return;
    // Each element's stress once a paint; with the automatic scale the top is the
    // largest of the very values that colour the elements.
    const std::vector<double>& s = ContraintesDessinees();
    const ElemFin& m = *cElFin;
    if (m.PrefAffResinit == 1) {
        for (int64_t e = 1; e <= m.NELTu; ++e) DrawElemDon(g, e, 0, true);
        g.SetCouleur(graycolor());
        Noeuds(g, false, false);
    }
    // Beams are drawn as curves from the calculated pieces; the other kinds are drawn straight
    // from the user's elements.
    const bool poutres = m.Genre().portique != nullptr;
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        if (poutres)
            DrawElemPoutreU(g, e, s[size_t(e)]);
        else
            DrawElemRes(g, e, s[size_t(e)]);
    }
    // Drawing the elements only queued their labels. Placing them here, after the last element,
    // keeps a later element from covering an earlier label.
    PoseEtiquettes(g);
    g.SetCouleur(blueColor());
    Noeuds(g, true, m.PrefAffNumNoeud == 1);
    Appuis(g, true);
    if (m.PrefAffFext == 1) {
        Forces(g, true);
        const cArray* q = m.cFREPu.get();
        for (int64_t i = 1; i <= m.NFREPu; ++i) {
            const int64_t e = TronqueVersZero(Cellule(q, i, 1));
            if (e < 1 || e > m.NELTu) continue;
            int64_t premier = 0, nombre = 0;
            // DrawFrepRes reads ten consecutive pieces from the first one, so a beam left in one
            // piece must not reach it.
            if (Poutres::ElementsDe(m, e, premier, nombre) && nombre > 1)
                DrawFrepRes(g, premier, Cellule(q, i, 2), Cellule(q, i, 3), Cellule(q, i, 4));
        }
    }
    DrawRepere(g);
}

// ---- elements ---------------------------------------------------------------------

void DessinEspace::DrawElemDon(ListeDessin& g, int64_t e, int64_t numeros, bool gris)
{
    const ElemFin& m = *cElFin;
    const int64_t nnel = m.NNEL;
    // Also guarantees the two points that the strokes below read from chemin_.
    if (nnel < 2) return;
    // In the table's order the outline of a four-node plate would cross itself like a bow tie;
    // exchanging the last two corners goes round the rectangle.
    static const int64_t ordrePlaque[4] = {1, 2, 4, 3};
    const bool plaque = Plaque() && nnel == 4;
    // A working buffer shared with DrawElemRes, to be emptied before each element.
    chemin_.clear();
    int64_t dehors = 0;
    double sx = 0, sy = 0;
    for (int64_t k = 1; k <= nnel; ++k) {
        const int64_t n = NoeudU(m.cCONECu.get(), e, plaque ? ordrePlaque[k - 1] : k);
        // An element naming a node that does not exist is left out, silently.
        if (n == 0) return;
        double x = 0, y = 0, z = 0;
        Position(n, x, y, z);
        int64_t px = 0, py = 0;
        if (!Project(px, py, x, y, z)) return;
        if (!InAffichage(px, py)) ++dehors;
        chemin_.push_back({double(px), double(py)});
        sx += double(px);
        sy += double(py);
    }
    // Left out only when all of its nodes are off the canvas; one node inside is enough to draw
    // the whole element.
    if (dehors == nnel) return;
    // Elements too small to be told apart: a grey area whose outline and number would
    // only darken the mesh (its outline is drawn round it after the elements).
    const bool distinct = Distinct(chemin_);
    // The initial shape under a result: outlines only, so that no grey area competes with the
    // stress colours.
    if (gris) {
        g.SetCouleur(graycolor());
        if (nnel == 2)
            g.Ligne(chemin_[0].x, chemin_[0].y, chemin_[1].x, chemin_[1].y);
        else
            g.Contour(chemin_);
    } else {
        // A bar keeps its black line however short it is, since it has no area to show in grey.
        g.SetCouleur(nnel == 2 || distinct ? BlackColor() : graycolor());
        if (nnel == 2)
            g.Ligne(chemin_[0].x, chemin_[0].y, chemin_[1].x, chemin_[1].y);
        else
            g.Bordee(chemin_, graycolor());  // a grey area with a black border
    }
    // The mean of the projected nodes: corners at (10,10), (20,10), (20,30) and (10,30) give
    // (15,20).
    const int64_t cx = TronqueVersZero(sx / double(nnel)), cy = TronqueVersZero(sy / double(nnel));
    if (numeros == 1 && distinct) {
        g.SetCouleur(blueColor());
        DrawNum(g, cx - 10, cy + 10, e);
    }
    // Frames also show their cross-section at the middle, except in the grey initial shape.
    if (!gris && m.Genre().portique) {
        g.SetCouleur(BlackColor());
        DrawSectionU(g, e, cx, cy);
    }
}

void DessinEspace::DrawElemRes(ListeDessin& g, int64_t e, double contrainte)
{
    const ElemFin& m = *cElFin;
    const int64_t nnel = m.NNEL;
    if (nnel < 2) return;
    static const int64_t ordrePlaque[4] = {1, 2, 4, 3};
    const bool plaque = Plaque() && nnel == 4;
    chemin_.clear();
    int64_t dehors = 0;
    double sx = 0, sy = 0;
    for (int64_t k = 1; k <= nnel; ++k) {
        const int64_t n = NoeudU(m.cCONECu.get(), e, plaque ? ordrePlaque[k - 1] : k);
        if (n == 0) return;
        double x = 0, y = 0, z = 0;
        Position(n, x, y, z);
        const double a = m.ampli;
        // The deflection is the third component; x and y stay those of the initial shape.
        if (plaque) {
            z = a * DeplacementCalcul(n, 3);
        } else {
            x = a * DeplacementCalcul(n, 1) + x;
            y = a * DeplacementCalcul(n, 2) + y;
            z = a * DeplacementCalcul(n, 3) + z;
        }
        int64_t px = 0, py = 0;
        if (!Project(px, py, x, y, z)) return;
        if (!InAffichage(px, py)) ++dehors;
        chemin_.push_back({double(px), double(py)});
        sx += double(px);
        sy += double(py);
    }
    if (dehors == nnel) return;
    // Must come before the fill, which reads the current colour back for its border so that
    // neighbouring elements join without a dark line.
    SelectCouleur(g, contrainte);
    if (nnel > 2)
        g.Bordee(chemin_, g.CouleurCourante());
    else
        g.Ligne(chemin_[0].x, chemin_[0].y, chemin_[1].x, chemin_[1].y);
    const int64_t cx = TronqueVersZero(sx / double(nnel)), cy = TronqueVersZero(sy / double(nnel));
    // The number and the value of one element, placed together once all are drawn.
    EtiquetteElement t;
    // Zero stands for no number to write.
    t.numero = m.PrefAffNumElem == 1 ? e : 0;
    t.valeur = m.PrefAffContrainte == 1;
    // The value written comes from its own call; the contrainte argument serves only for the
    // colour.
    t.v = ContrainteEcrite(e);
    t.decalageNumero = t.decalageValeur = {-10, 10};
    // A bar offers several places along its length for its label, an area just its centre.
    if (nnel == 2)
        t.ancres = AncresLeLong(chemin_[0], chemin_[1]);
    else
        t.ancres = {{double(cx), double(cy)}};
    g.SetCouleur(BlackColor());
    DiffereEtiquette(std::move(t));
}

void DessinEspace::DrawElemPoutreU(ListeDessin& g, int64_t e, double contrainte)
{
    const ElemFin& m = *cElFin;
    int64_t k0 = 0, nombre = 0;
    // Translates the user's element into the run of calculated ones, from k0 over nombre pieces.
    // Without such a run nothing is drawn.
    if (Poutres::ElementsDe(m, e, k0, nombre)) {
        if (nombre == 1) {
            DrawElemPoutre(g, k0, e, contrainte);
        } else {
            // All ten pieces carry the beam's colour (a piece drawn at stress 0 would
            // say the beam is unstressed there); the labels go by the sixth, or in the
            // places along the whole beam.
            const size_t avant = etiquettes_.size();
            // Passing 0 tells DrawElemPoutre to draw the curve alone, so the section and the
            // labels appear once for a beam and not ten times.
            for (int64_t k = k0; k < k0 + nombre; ++k) DrawElemPoutre(g, k, k == k0 + 5 ? e : 0, contrainte);
            PointDessin a, b;
            // The size is compared first because the sixth piece may have queued nothing, and
            // back() would then be the label of another beam.
            if (etiquettes_.size() > avant && BoutDeforme(k0, 1, a) && BoutDeforme(k0 + nombre - 1, 2, b)) {
                // The middle found on the curve is kept as the first choice, ahead of the places
                // spread between the beam's two ends.
                const PointDessin milieu = etiquettes_.back().ancres.front();
                etiquettes_.back().ancres = AncresLeLong(a, b);
                etiquettes_.back().ancres.insert(etiquettes_.back().ancres.begin(), milieu);
            }
        }
    }
    g.SetCouleur(BlackColor());
}

// Projects the displaced end, 1 or 2, of a calculated element. It uses the calculation's own node
// tables, not the user's, and returns false for a node outside 1 to NNT or a point without a
// place.
bool DessinEspace::BoutDeforme(int64_t element, int64_t bout, PointDessin& p) const
{
    const ElemFin& m = *cElFin;
    const int64_t n = TronqueVersZero(Cellule(m.cCONEC.get(), element, bout));
    if (n < 1 || n > m.NNT) return false;
    double q[3];
    for (int j = 0; j < 3; ++j) q[j] = Cellule(m.cCORG.get(), n, j + 1) + m.ampli * DeplacementCalcul(n, j + 1);
    int64_t px = 0, py = 0;
    if (!Project(px, py, q[0], q[1], q[2])) return false;
    p = {double(px), double(py)};
    return true;
}

// Draws calculated element k as a cubic curve in ten strokes through its displaced ends,
// respecting their rotations. e is the user's number for the labels, or 0 for a piece that has
// none.
void DessinEspace::DrawElemPoutre(ListeDessin& g, int64_t k, int64_t e, double contrainte)
{
    const ElemFin& m = *cElFin;
    const cArray* conec = m.cCONEC.get();
    const cArray* corg = m.cCORG.get();
    const int64_t i1 = TronqueVersZero(Cellule(conec, k, 1)), i2 = TronqueVersZero(Cellule(conec, k, 2));
    if (i1 < 1 || i2 < 1 || i1 > m.NNT || i2 > m.NNT) return;
    const double a = m.ampli;
    double p1[3], p2[3], r1[3], r2[3], c[3];
    for (int j = 0; j < 3; ++j) {
        const double x1 = Cellule(corg, i1, j + 1), x2 = Cellule(corg, i2, j + 1);
        p1[j] = x1 + a * DeplacementCalcul(i1, j + 1);
        p2[j] = x2 + a * DeplacementCalcul(i2, j + 1);
        // Components 4 to 6 are the rotations, amplified like the displacements so that the slopes
        // agree with the exaggerated shape.
        r1[j] = a * DeplacementCalcul(i1, j + 4);
        r2[j] = a * DeplacementCalcul(i2, j + 4);
        // The chord before deformation, which the end rotations turn.
        c[j] = x2 - x1;
    }
    int64_t P1x = 0, P1y = 0, P2x = 0, P2y = 0;
    const bool v1 = Project(P1x, P1y, p1[0], p1[1], p1[2]), v2 = Project(P2x, P2y, p2[0], p2[1], p2[2]);
    int64_t dehors = 0;
    if (!v1 || !InAffichage(P1x, P1y)) ++dehors;
    if (!v2 || !InAffichage(P2x, P2y)) ++dehors;
    // The first end must project, as the curve starts from it. The second may fail: the curve then
    // stops where its points lose their place.
    if (dehors == m.NNEL || !v1) return;
    SelectCouleur(g, contrainte);
    // The straight distance between the displaced ends; the curve's parameter runs from 0 to this
    // value.
    const double L = std::sqrt((p2[0] - p1[0]) * (p2[0] - p1[0]) + (p2[1] - p1[1]) * (p2[1] - p1[1]) +
                               (p2[2] - p1[2]) * (p2[2] - p1[2]));
    // The section and label stand at the first end unless the curve reaches its fifth point, the
    // middle.
    int64_t X = P1x, Y = P1y;
    // Deformed ends that coincide have no curve to draw.
    if (L > 0 && Fini(L)) {
        // Each end's slope: the undeformed chord turned by RotX RotY RotZ of the end's
        // amplified rotations, over the deformed length.
        auto pente = [&c, L](const double r[3], double t[3]) {
            const double cx = std::cos(r[0]), sx = std::sin(r[0]), cy = std::cos(r[1]), sy = std::sin(r[1]),
                         cz = std::cos(r[2]), sz = std::sin(r[2]);
            // The turn about Z is applied first, then Y, then X. With a turn of 0.1 about Z alone,
            // a chord (2,0,0) and L = 2, the slope is about (0.995, 0.0998, 0).
            const double a1 = cz * c[0] - sz * c[1], b1 = sz * c[0] + cz * c[1], c1 = c[2];  // RotZ
            const double a2 = cy * a1 + sy * c1, b2 = b1, c2 = -sy * a1 + cy * c1;          // RotY
            t[0] = a2 / L;
            t[1] = (cx * b2 - sx * c2) / L;  // RotX
            t[2] = (sx * b2 + cx * c2) / L;
        };
        double t1[3], t2[3];
        pente(r1, t1);
        pente(r2, t2);
        double cc[3], dd[3];
        for (int j = 0; j < 3; ++j) {
            // Coefficients of p1 + t1 s + cc s² + dd s³, chosen so that at s = L the curve passes
            // through p2 with slope t2. In one coordinate, with both ends at 0, slopes 1 and -1
            // and L = 2, cc is -0.5 and dd is 0, which gives a height of 0.5 in the middle.
            cc[j] = (3 * p2[j] - 3 * p1[j] - 2 * t1[j] * L - t2[j] * L) / (L * L);
            dd[j] = (t2[j] - t1[j] - 2 * cc[j] * L) / (3 * L * L);
        }
        double ax = double(P1x), ay = double(P1y);
        double s = L / 10;
        for (int j = 1; j <= 10; ++j) {
            double q[3];
            for (int i = 0; i < 3; ++i) q[i] = ((dd[i] * s + cc[i]) * s + t1[i]) * s + p1[i];
            int64_t qx = 0, qy = 0;
            // Stops rather than skips: going on would join two points across the gap with a false
            // stroke.
            if (!Project(qx, qy, q[0], q[1], q[2])) break;
            if (j == 5) {
                X = qx;
                Y = qy;
            }
            g.Ligne(ax, ay, double(qx), double(qy));
            ax = double(qx);
            ay = double(qy);
            s += L / 10;
        }
    }
    g.SetCouleur(BlackColor());
    // The colour has already been put back to black, so a piece without labels can leave here.
    if (e == 0) return;
    DrawSection(g, k, X, Y);
    // The number and the value of one beam, placed together once all are drawn; its
    // middle first.
    EtiquetteElement t;
    t.numero = m.PrefAffNumElem == 1 ? e : 0;
    t.valeur = m.PrefAffContrainte == 1;
    t.v = contrainte;
    t.decalageNumero = {10, -2};
    t.decalageValeur = {5, 2};
    t.ancres = AncresLeLong({double(P1x), double(P1y)}, {double(P2x), double(P2y)});
    // The first place along the chord is replaced by the middle of the curve, where the section
    // stands.
    t.ancres.front() = {double(X), double(Y)};
    DiffereEtiquette(std::move(t));
}

// ---- cross-sections ---------------------------------------------------------------

std::array<std::array<double, 3>, 3> DessinEspace::Repere(double dx, double dy, double dz)
{
    // w is the length of the member's projection on the X-Z plane and gives the azimuth; dy
    // against L gives the elevation. For (3,4,0), w = 3 and L = 5, so the first column is (0.6,
    // 0.8, 0) and the second (-0.8, 0.6, 0).
    const double w = std::sqrt(dx * dx + dz * dz), L = std::sqrt(dx * dx + dy * dy + dz * dz);
    double cb = 1, sb = 0, ca = 1, sa = 0;
    if (!Module1::EgalApprox(L, 0) && Fini(L)) {
        cb = w / L;
        sb = dy / L;
    }
    // A vertical member has no azimuth and keeps angle 0: (0,5,0) gives the first column (0,1,0)
    // and the second (-1,0,0). A member of no length keeps the model's own axes.
    if (!Module1::EgalApprox(w, 0) && Fini(w)) {
        ca = dx / w;
        sa = dz / w;
    }
    // Azimuth A (about Y) times elevation E (about Z): the first column is the member's
    // direction, the second lies in the plane of the member and Y, on the +Y side.
    const double A[3][3] = {{ca, 0, -sa}, {0, 1, 0}, {sa, 0, ca}};
    const double E[3][3] = {{cb, -sb, 0}, {sb, cb, 0}, {0, 0, 1}};
    std::array<std::array<double, 3>, 3> r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            for (int k = 0; k < 3; ++k) v = A[i][k] * E[k][j] + v;
            r[size_t(i)][size_t(j)] = v;
        }
    return r;
}

// Fills rotG_, which Section reads, with the axes of one of the user's elements, and copies them
// into cRotG.
void DessinEspace::CalculRotGu(int64_t n)
{
    const ElemFin& m = *cElFin;
    const cArray* conec = m.cCONECu.get();
    const cArray* corg = m.cCORGu.get();
    const int64_t i1 = TronqueVersZero(Cellule(conec, n, 1)), i2 = TronqueVersZero(Cellule(conec, n, 2));
    const auto r = Repere(Cellule(corg, i2, 1) - Cellule(corg, i1, 1), Cellule(corg, i2, 2) - Cellule(corg, i1, 2),
                          Cellule(corg, i2, 3) - Cellule(corg, i1, 3));
    cRotG->Zero();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            rotG_[i][j] = r[size_t(i)][size_t(j)];
            cRotG->Put(i + 1, j + 1, rotG_[i][j]);
        }
}

// The same for a calculated element. It reads the coordinates without displacements, so the
// section drawn on a deformed beam keeps its initial orientation.
void DessinEspace::CalculRotG(int64_t n)
{
    const ElemFin& m = *cElFin;
    const cArray* conec = m.cCONEC.get();
    const cArray* corg = m.cCORG.get();
    const int64_t i1 = TronqueVersZero(Cellule(conec, n, 1)), i2 = TronqueVersZero(Cellule(conec, n, 2));
    const auto r = Repere(Cellule(corg, i2, 1) - Cellule(corg, i1, 1), Cellule(corg, i2, 2) - Cellule(corg, i1, 2),
                          Cellule(corg, i2, 3) - Cellule(corg, i1, 3));
    cRotG->Zero();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            rotG_[i][j] = r[size_t(i)][size_t(j)];
            cRotG->Put(i + 1, j + 1, rotG_[i][j]);
        }
}

// For the user's elements, in the data drawing. The axes must be computed first, since Section
// uses whatever rotG_ holds.
void DessinEspace::DrawSectionU(ListeDessin& g, int64_t n, int64_t X, int64_t Y)
{
    CalculRotGu(n);
    Section(g, X, Y);
}

// For the calculated elements, in the results drawing.
void DessinEspace::DrawSection(ListeDessin& g, int64_t n, int64_t X, int64_t Y)
{
    CalculRotG(n);
    Section(g, X, Y);
}

void DessinEspace::Section(ListeDessin& g, int64_t X, int64_t Y)
{
    // The local point (0, b, c) in model axes, projected.
    auto local = [this](double b, double c, int64_t& px, int64_t& py) {
        return Project(px, py, rotG_[0][1] * b + rotG_[0][2] * c, rotG_[1][1] * b + rotG_[1][2] * c,
                       rotG_[2][1] * b + rotG_[2][2] * c);
    };
    int64_t ox = 0, oy = 0, yx = 0, yy = 0, zx = 0, zy = 0;
    if (!local(0, 0, ox, oy) || !local(100, 0, yx, yy) || !local(0, 100, zx, zy)) return;
    const double ax = double(yx - ox), ay = double(yy - oy), bx = double(zx - ox), by = double(zy - oy);
    const double S = std::sqrt(ax * ax + ay * ay + bx * bx + by * by);
    // 100 model units within one pixel: no size can be drawn from it.
    if (!(S > 0) || !Fini(S)) return;
    const double h = 10 * (100 / S);
    const double traits[3][4] = {{h, 0, -h, 0}, {h, h, h, -h}, {-h, h, -h, -h}};
    for (const auto& t : traits) {
        int64_t qx = 0, qy = 0, rx = 0, ry = 0;
        if (!local(t[0], t[1], qx, qy) || !local(t[2], t[3], rx, ry)) continue;
        g.Ligne(double(X) + double(qx - ox), double(Y) + double(qy - oy), double(X) + double(rx - ox),
                double(Y) + double(ry - oy));
    }
}

// ---- supports ---------------------------------------------------------------------

void DessinEspace::DrawLine3D(ListeDessin& g, double x1, double y1, double z1, double x2, double y2, double z2) const
{
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    // If one end has no place the whole stroke is dropped, because its failed projection reads
    // (0,0) and would pull the line into the corner.
    if (!Project(ax, ay, x1, y1, z1) || !Project(bx, by, x2, y2, z2)) return;
    g.Ligne(double(ax), double(ay), double(bx), double(by));
}

// Draws a flat symbol given as strokes (u, v) in pixels, laid in the model's space at the node. It
// therefore turns with the view but keeps its size when the scale changes.
void DessinEspace::Figure(ListeDessin& g, double x, double y, double z, Pose pose, const double (*s)[4], size_t n) const
{
    // Pixels to model units: at 20 pixels per unit a depth of 10 becomes 0.5 unit.
    const double k = 1 / echX;
    auto place = [&](double u, double v, double& X, double& Y, double& Z) {
        X = x;
        Y = y;
        Z = z;
        // For the supports, depth v goes along -Y, +X or -Z. For the rotation symbols, the length
        // u follows the axis that names the pose.
        switch (pose) {
        case Pose::MoinsY: X += k * u; Y -= k * v; break;
        case Pose::X: X += k * v; Y += k * u; break;
        case Pose::MoinsZ: X += k * u; Z -= k * v; break;
        case Pose::Sx: X += k * u; Y += k * v; break;
        case Pose::Sy: X += k * v; Y += k * u; break;
        case Pose::Sz: X += k * v; Z += k * u; break;
        }
    };
    for (size_t i = 0; i < n; ++i) {
        double X1, Y1, Z1, X2, Y2, Z2;
        place(s[i][0], s[i][1], X1, Y1, Z1);
        place(s[i][2], s[i][3], X2, Y2, Z2);
        DrawLine3D(g, X1, Y1, Z1, X2, Y2, Z2);
    }
}

// The depth has to match the end of the figure above it: 10 for the hinge, 9 for the clamp and 17
// for the rollers.
void DessinEspace::Sol(ListeDessin& g, double x, double y, double z, Pose pose, double profondeur) const
{
    double s[6][4];
    Hachures(profondeur, s);
    Figure(g, x, y, z, pose, s, 6);
}

// Chooses the symbols from the six flags in the order given by Blocages. Only a flag equal to 1
// counts as blocked, and a node off the canvas shows no support.
void DessinEspace::DrawReact(ListeDessin& g, double x, double y, double z, const std::array<int64_t, 6>& b) const
{
    int64_t px = 0, py = 0;
    if (!Project(px, py, x, y, z) || !InAffichage(px, py)) return;
    auto translations = [&] {
        // Three blocked translations make one hinge instead of three rollers on top of one
        // another.
        if (b[0] == 1 && b[1] == 1 && b[2] == 1) {
            DrawRotule3D(g, x, y, z);
            return;
        }
        if (b[0] == 1) DrawAppui3Dx(g, x, y, z);
        if (b[1] == 1) DrawAppui3Dy(g, x, y, z);
        if (b[2] == 1) DrawAppui3Dz(g, x, y, z);
    };
    // Only the space kinds' supports: nothing for another, and nothing said from inside
    // a paint.
    const GenreModele& genre = cElFin->Genre();
    if (genre.dessin != GenreModele::Dessin::Espace && genre.dessin != GenreModele::Dessin::Plaque) return;
    switch (genre.appuis) {
    case GenreModele::Appuis::Barres:
        translations();
        break;
    case GenreModele::Appuis::Portique:
        // With everything blocked one clamp replaces the hinge and the three rotation symbols.
        if (b[0] == 1 && b[1] == 1 && b[2] == 1 && b[3] == 1 && b[4] == 1 && b[5] == 1) {
            DrawMasse3D(g, x, y, z);
            break;
        }
        translations();
        if (b[3] == 1) DrawRrot3Dx(g, x, y, z);
        if (b[4] == 1) DrawRrot3Dy(g, x, y, z);
        if (b[5] == 1) DrawRrot3Dz(g, x, y, z);
        break;
    case GenreModele::Appuis::Plaque:
        // Only the three movements a plate has are looked at, since Blocages reports the others as
        // blocked for any plate.
        if (b[2] == 1 && b[3] == 1 && b[4] == 1) {
            DrawMasse3D(g, x, y, z);
            break;
        }
        if (b[3] == 1) DrawRrot3Dx(g, x, y, z);
        if (b[4] == 1) DrawRrot3Dy(g, x, y, z);
        if (b[2] == 1) DrawAppui3Dz(g, x, y, z);
        break;
    case GenreModele::Appuis::Massif:
    case GenreModele::Appuis::Aucun: break;
    }
}

void DessinEspace::DrawRotule3D(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    // A cup open towards the node, with a stem from depth 5 down to the ground at 10.
    static const double s[6][4] = {{0, 5, 0, 10}, {-2, 5, 2, 5}, {-2, 5, -5, 2}, {2, 5, 5, 2}, {-5, 0, -5, 2}, {5, 0, 5, 2}};
    Figure(g, x, y, z, Pose::MoinsY, s, 6);
    Sol(g, x, y, z, Pose::MoinsY, 10);
    FinSymbole(g);
}

// The clamp: a single stem, begun 3 pixels from the node to leave its dot visible, standing on the
// ground at depth 9.
void DessinEspace::DrawMasse3D(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    static const double s[1][4] = {{0, 3, 0, 9}};
    Figure(g, x, y, z, Pose::MoinsY, s, 1);
    Sol(g, x, y, z, Pose::MoinsY, 9);
    FinSymbole(g);
}

namespace {

// The roller support in its (a, d) axes: two sides, the bar and three octagon rollers;
// the ground follows at depth 17.
struct Rouleau {
    // Three strokes for the frame and 3 times 8 for the rollers, 27 in all; the callers pass that
    // same number to Figure.
    double s[27][4];
    Rouleau()
    {
        const double t[3][4] = {{0, 4, 5, 9}, {0, 4, -5, 9}, {-10, 9, 10, 9}};
        int n = 0;
        for (const auto& l : t) {
            for (int j = 0; j < 4; ++j) s[n][j] = l[j];
            ++n;
        }
        const double o[8][2] = {{-1, -3}, {1, -3}, {3, -1}, {3, 1}, {1, 3}, {-1, 3}, {-3, 1}, {-3, -1}};
        // The rollers are centred at depth 13 and reach 3 either way, from 10 to 16, which leaves
        // one pixel to the bar at 9 and one to the ground at 17.
        for (double c : {-8.0, 0.0, 8.0})
            for (int i = 0; i < 8; ++i) {
                // Wraps from the last corner to the first to close the octagon.
                const int j = (i + 1) % 8;
                s[n][0] = c + o[i][0];
                s[n][1] = 13 + o[i][1];
                s[n][2] = c + o[j][0];
                s[n][3] = 13 + o[j][1];
                ++n;
            }
    }
};

// Built at the first call and kept for the life of the program, so that painting does not
// recompute the strokes.
const Rouleau& Rouleaux()
{
    static const Rouleau r;
    return r;
}

// A stem from 3 to 20 along the blocked axis, crossing a rectangle that spans 7 to 16 in length
// and 4 on either side.
const double kBlocRotation[5][4] = {{3, 0, 20, 0}, {7, -4, 7, 4}, {7, 4, 16, 4}, {16, 4, 16, -4}, {16, -4, 7, -4}};

}  // namespace

// The roller's depth runs along +X, so its ground is perpendicular to the blocked direction.
void DessinEspace::DrawAppui3Dx(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    Figure(g, x, y, z, Pose::X, Rouleaux().s, 27);
    Sol(g, x, y, z, Pose::X, 17);
    FinSymbole(g);
}

// Points down along -Y, like the hinge and the clamp.
void DessinEspace::DrawAppui3Dy(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    Figure(g, x, y, z, Pose::MoinsY, Rouleaux().s, 27);
    Sol(g, x, y, z, Pose::MoinsY, 17);
    FinSymbole(g);
}

// Points along -Z. It serves plates as well as space models.
void DessinEspace::DrawAppui3Dz(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    Figure(g, x, y, z, Pose::MoinsZ, Rouleaux().s, 27);
    Sol(g, x, y, z, Pose::MoinsZ, 17);
    FinSymbole(g);
}

// The block's long axis follows X, the axis of the blocked rotation.
void DessinEspace::DrawRrot3Dx(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    Figure(g, x, y, z, Pose::Sx, kBlocRotation, 5);
    FinSymbole(g);
}

// The same block with its length along Y.
void DessinEspace::DrawRrot3Dy(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    Figure(g, x, y, z, Pose::Sy, kBlocRotation, 5);
    FinSymbole(g);
}

// The same block with its length along Z, its width lying along X.
void DessinEspace::DrawRrot3Dz(ListeDessin& g, double x, double y, double z) const
{
    g.SetPlume(1);
    g.SetCouleur(redcolor());
    Figure(g, x, y, z, Pose::Sz, kBlocRotation, 5);
    FinSymbole(g);
}

// ---- loads ------------------------------------------------------------------------

void DessinEspace::DrawFext(ListeDessin& g, double x, double y, double z, const std::array<double, 6>& f) const
{
    int64_t px = 0, py = 0;
    if (!Project(px, py, x, y, z) || !InAffichage(px, py)) return;
    const double F = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    if (F > 0.01 && Fini(F)) {
        // The arrow shows direction, not size: about 100 pixels whatever the force. With F = 500
        // and 20 pixels per unit, k = 0.01 and the arrow is 5 units long, hence 100 pixels.
        const double k = 100 / (F * echX);
        int64_t qx = 0, qy = 0;
        if (Project(qx, qy, x + k * f[0], y + k * f[1], z + k * f[2])) DrawCom(g, px, py, qx, qy);
    }
    // Outside the force's test, so a node loaded by a moment alone still shows it.
    DrawMomX(g, x, y, z, f[3]);
    DrawMomY(g, x, y, z, f[4]);
    DrawMomZ(g, x, y, z, f[5]);
}

// The arc lies in the Y-Z plane, and the sign of m decides which of its ends carries the head.
void DessinEspace::DrawMomX(ListeDessin& g, double x, double y, double z, double m) const
{
    Moment(g, x, y, z, m, 1, 2, m > 0);
}

// The arc lies in the X-Z plane, with the head at the start for a negative moment.
void DessinEspace::DrawMomY(ListeDessin& g, double x, double y, double z, double m) const
{
    Moment(g, x, y, z, m, 0, 2, m < 0);
}

// Y is passed as the first axis and X as the second, so angles are counted from +X towards +Y.
void DessinEspace::DrawMomZ(ListeDessin& g, double x, double y, double z, double m) const
{
    Moment(g, x, y, z, m, 1, 0, m < 0);
}

// Draws three quarters of a circle around the node in the plane of axes u and v (0 for X, 1 for Y,
// 2 for Z), with a head at its first or last point.
void DessinEspace::Moment(ListeDessin& g, double x, double y, double z, double m, int u, int v, bool pointeAuDebut) const
{
    // The negated test drops a value that is not a number as well as a negligible moment.
    if (!(std::fabs(m) >= 0.00001)) return;
    g.SetPlume(2);
    g.SetCouleur(GreenColor());
    const double r = 50 / echX;
    auto point = [&](double du, double dv, int64_t& px, int64_t& py) {
        double p[3] = {x, y, z};
        p[u] += du;
        p[v] += dv;
        return Project(px, py, p[0], p[1], p[2]);
    };
    int64_t ax = 0, ay = 0, premierX = 0, premierY = 0;
    bool precedent = false;
    // From 45 to 315 degrees in steps of 15: 19 points and 18 strokes, leaving a gap of 90 degrees
    // around the v axis.
    for (int d = 45; d <= 315; d += 15) {
        const double a = double(d) * kPi / 180;
        int64_t bx = 0, by = 0;
        const bool ok = point(r * std::sin(a), r * std::cos(a), bx, by);
        // Both ends are needed, so a point without a place opens a gap instead of a stroke to
        // (0,0).
        if (ok && precedent) g.Ligne(double(ax), double(ay), double(bx), double(by));
        // Kept for the head, which may stand at the start of the arc.
        if (d == 45) {
            premierX = bx;
            premierY = by;
        }
        precedent = ok;
        ax = bx;
        ay = by;
    }
    // The sine of 315 degrees, about -0.707, so -s r and s r are the u coordinates of the arc's
    // two ends. With r equal to 50 pixels the first end is at (35.4, 35.4) and its head goes to
    // (35.4, 12.5) and (60.4, 25).
    const double s = std::sin(5.4977871445);
    int64_t tx = pointeAuDebut ? premierX : ax, ty = pointeAuDebut ? premierY : ay;
    const double su = pointeAuDebut ? -s * r : s * r;
    const double du2 = pointeAuDebut ? -s * r + r / 2 : s * r - r / 2;
    int64_t hx = 0, hy = 0;
    if (point(su, r / 4, hx, hy)) g.Ligne(double(tx), double(ty), double(hx), double(hy));
    if (point(du2, r / 2, hx, hy)) g.Ligne(double(tx), double(ty), double(hx), double(hy));
    FinSymbole(g);
}

// Draws eleven parallel arrows along the undeformed element. Both of its ends must be on the
// canvas, otherwise none is drawn.
void DessinEspace::DrawFrep(ListeDessin& g, int64_t e, double qx, double qy, double qz) const
{
    const ElemFin& m = *cElFin;
    if (e < 1 || e > m.NELTu) return;
    const int64_t n1 = NoeudU(m.cCONECu.get(), e, 1), n2 = NoeudU(m.cCONECu.get(), e, 2);
    if (n1 == 0 || n2 == 0) return;
    double x1, y1, z1, x2, y2, z2;
    Position(n1, x1, y1, z1);
    Position(n2, x2, y2, z2);
    int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    if (!Project(p1x, p1y, x1, y1, z1) || !InAffichage(p1x, p1y)) return;
    const double q = std::sqrt(qx * qx + qy * qy + qz * qz);
    // A load of no magnitude has no direction to show.
    if (!(q > 0) || !Fini(q)) return;
    const double k = 100 / (q * echX);
    int64_t ax = 0, ay = 0;
    if (!Project(ax, ay, x1 + k * qx, y1 + k * qy, z1 + k * qz)) return;
    if (!Project(p2x, p2y, x2, y2, z2) || !InAffichage(p2x, p2y)) return;
    // The arrow's offset is taken once, at the first node, and reused for the others, which makes
    // them exactly parallel on screen.
    const int64_t vx = ax - p1x, vy = ay - p1y;
    for (int i = 0; i <= 10; ++i) {
        // Interpolated in doubles before truncation: from 100 to 205, the fourth arrow (i = 3)
        // stands at 131.5, drawn at 131.
        const int64_t sx = TronqueVersZero(double(p1x) + double(i) * double(p2x - p1x) / 10);
        const int64_t sy = TronqueVersZero(double(p1y) + double(i) * double(p2y - p1y) / 10);
        DrawComRep(g, sx, sy, sx + vx, sy + vy);
    }
}

// The results counterpart of DrawFrep: the arrows follow the deformed beam, standing on the nodes
// of its ten pieces from element e0 on.
void DessinEspace::DrawFrepRes(ListeDessin& g, int64_t e0, double qx, double qy, double qz) const
{
    const ElemFin& m = *cElFin;
    // Only a beam split at the last calculation has the ten pieces to stand on.
    if (e0 < 1 || e0 > m.NELT - 9) return;
    const double q = std::sqrt(qx * qx + qy * qy + qz * qz);
    if (!(q > 0) || !Fini(q)) return;
    const double k = 100 / (q * echX);
    const cArray* conec = m.cCONEC.get();
    for (int64_t i = 0; i <= 10; ++i) {
        // The first node of each piece gives ten feet, and the second node of the last piece the
        // eleventh.
        const int64_t n = i < 10 ? TronqueVersZero(Cellule(conec, e0 + i, 1)) : TronqueVersZero(Cellule(conec, e0 + 9, 2));
        if (n < 1 || n > m.NNT) continue;
        double d[3];
        for (int j = 0; j < 3; ++j) d[j] = Cellule(m.cCORG.get(), n, j + 1) + m.ampli * DeplacementCalcul(n, j + 1);
        int64_t px = 0, py = 0, ax = 0, ay = 0;
        // Each arrow stands or not by where its foot is.
        if (!Project(px, py, d[0], d[1], d[2]) || !InAffichage(px, py)) continue;
        if (!Project(ax, ay, d[0] + k * qx, d[1] + k * qy, d[2] + k * qz)) continue;
        DrawComRep(g, px, py, ax, ay);
    }
}

// ---- axes -------------------------------------------------------------------------

std::array<bool, 3> DessinEspace::PointesRepere(std::array<std::array<int64_t, 2>, 3>& d) const
{
    std::array<bool, 3> ok{};
    // The axes are 90 pixels long before foreshortening, whatever the scale.
    const double k = 1 / echX;
    int64_t p0x = 0, p0y = 0;
    // Without a projected origin there is nothing to measure the tips from, and all three axes are
    // reported missing.
    if (!Project(p0x, p0y, 0, 0, 0)) return ok;
    const double axes[3][3] = {{90 * k, 0, 0}, {0, 90 * k, 0}, {0, 0, 90 * k}};
    for (int i = 0; i < 3; ++i) {
        int64_t px = 0, py = 0;
        if (!Project(px, py, axes[i][0], axes[i][1], axes[i][2])) continue;
        // Differences of bounded points, kept to a sane pixel range.
        d[size_t(i)] = {Borne(double(px - p0x)), Borne(double(py - p0y))};
        ok[size_t(i)] = true;
    }
    return ok;
}

// Turns the stored distances into a pixel position. They are measured from the chosen sides, so
// the marker follows its corner when the canvas changes size, and stays left of the colour bar.
void DessinEspace::OrigineRepere(int64_t& ox, int64_t& oy) const
{
    const int64_t reserve = std::max<int64_t>(0, std::min(ReserveDroite, Largeur / 2));
    ox = repere_.droite ? Largeur - reserve - repere_.dx : repere_.dx;
    oy = repere_.bas ? Hauteur - repere_.dy : repere_.dy;
}

// The rectangle that the marker's arrows and letters fill when its origin is at (ox, oy). It must
// follow DrawRepere: a longer arrow or a moved letter there needs the same change here.
BoiteDessin DessinEspace::BoiteRepere(int64_t ox, int64_t oy) const
{
    const double X = double(ox), Y = double(oy);
    BoiteDessin b{X, Y, X, Y};
    auto prend = [&b](double x, double y) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
    };
    std::array<std::array<int64_t, 2>, 3> d{};
    const std::array<bool, 3> ok = PointesRepere(d);
    const MetriqueTexte lettres;  // a letter of the canvas's font, about
    for (size_t i = 0; i < 3; ++i) {
        if (!ok[i]) continue;
        const double tx = X + double(d[i][0]), ty = Y + double(d[i][1]);
        prend(tx, ty);
        // The barbs' roots, as DrawFleche turns them.
        double vx = 3.0 * double(d[i][0]) / 4.0, vy = 3.0 * double(d[i][1]) / 4.0;
        Module1::RotationPlan(vx, vy, 0.17453292522222222);
        prend(X + vx, Y + vy);
        // Turned back by twice the first angle, which gives the barb on the other side of the
        // shaft.
        Module1::RotationPlan(vx, vy, -0.34906585044444444);
        prend(X + vx, Y + vy);
        // The letter is written 5 pixels right of and below the tip; its height above and below
        // that line is taken in, with 2 pixels to spare.
        prend(tx + 5, ty + 5 - lettres.ascent - 2);
        // Two letter widths are reserved, as the metrics are approximate.
        prend(tx + 5 + 2 * double(lettres.autre), ty + 5 + lettres.descent + 2);
    }
    constexpr double marge = 4;
    return {b.x0 - marge, b.y0 - marge, b.x1 + marge, b.y1 + marge};
}

void DessinEspace::DrawRepere(ListeDessin& g) const
{
    g.SetCouleur(BlackColor());
    g.SetPlume(1);
    int64_t ox = 0, oy = 0;
    OrigineRepere(ox, oy);
    std::array<std::array<int64_t, 2>, 3> d{};
    // The same tips as those measured by BoiteRepere, so the marker drawn fits the place that was
    // tested.
    const std::array<bool, 3> ok = PointesRepere(d);
    const char* noms[3] = {"X", "Y", "Z"};
    for (size_t i = 0; i < 3; ++i) {
        if (!ok[i]) continue;
        const int64_t tx = Borne(double(ox) + double(d[i][0])), ty = Borne(double(oy) + double(d[i][1]));
        DrawFleche(g, ox, oy, tx, ty);
        g.SetCouleur(blueColor());
        g.Texte(double(tx) + 5, double(ty) + 5, noms[i]);
        // Back to black for the next arrow, after the blue letter.
        g.SetCouleur(BlackColor());
    }
    g.SetPlume(1);
}

// Tells whether the marker could stand in b without covering nodes, supports, elements or nodal
// loads, in the shape about to be drawn. It refills noeuds_ with that shape and relies on the
// current scale, so it must be asked again after a new fit.
bool DessinEspace::BoiteLibre(const BoiteDessin& b)
{
    const ElemFin& m = *cElFin;
    // The deformed shape counts only in a results drawing whose results are valid; otherwise the
    // initial one is tested.
    const bool deforme = TypeAff == 2 && ResultatsValides();
    ProjetteNoeuds(deforme);
    const std::vector<PointNoeud>& p = noeuds_;
    // Nodes with their dots, and the supports' symbols about them.
    std::vector<uint8_t> appui(p.size(), 0);
    // A support whose node does not exist marks slot 0, which the loop below does not visit.
    // Hidden supports mark nothing.
    for (int64_t i = 1; m.PrefAffReac == 1 && i <= m.NREACu; ++i) appui[size_t(NoeudU(m.cREACu.get(), i, 1))] = 1;
    for (size_t n = 1; n < p.size(); ++n) {
        if (!p[n].ok) continue;
        // Half sizes in pixels. A bare node at (100,50) occupies 96 to 105 by 46 to 55, while a
        // supported one keeps 24 pixels around it for the symbol.
        const double r = appui[n] ? 24 : 4, x = double(p[n].x), y = double(p[n].y);
        if (b.Coupe({x - r, y - r, x + r + 1, y + r + 1})) return false;
    }
    // Elements: a bar's segment, a plate's filled outline.
    const std::vector<int64_t> ordre = OrdreContour();
    const int64_t nnel = std::min<int64_t>(m.NNEL, 8);
    std::vector<PointDessin> s;
    for (int64_t e = 1; e <= m.NELTu && nnel >= 2; ++e) {
        s.clear();
        for (int64_t k = 0; k < nnel; ++k) {
            const int64_t n = NoeudU(m.cCONECu.get(), e, size_t(k) < ordre.size() ? ordre[size_t(k)] : k + 1);
            // A missing node cuts the outline short, and the count below then drops the element
            // instead of testing a wrong shape.
            if (n == 0 || !p[size_t(n)].ok) break;
            s.push_back({double(p[size_t(n)].x), double(p[size_t(n)].y)});
        }
        if (int64_t(s.size()) != nnel) continue;
        // With more than two nodes the inside counts too, so a marker lying wholly within a large
        // plate is refused.
        if (CoupeContour(b, s, nnel > 2)) return false;
    }
    // The loads' arrows, 100 pixels along each load.
    for (int64_t i = 1; m.PrefAffFext == 1 && i <= m.NFEXTu; ++i) {
        const int64_t n = NoeudU(m.cFEXTu.get(), i, 1);
        const std::array<double, 6> f = Composantes(i);
        const double F = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        // The same conditions under which DrawFext draws no arrow: no node, no place on screen or
        // a negligible force.
        if (n == 0 || !p[size_t(n)].ok || !(F > 0.01) || !Fini(F)) continue;
        double x = 0, y = 0, z = 0;
        if (deforme)
            PositionDeformee(n, x, y, z);
        else
            Position(n, x, y, z);
        const double k = 100 / (F * echX);
        int64_t qx = 0, qy = 0;
        if (!Project(qx, qy, x + k * f[0], y + k * f[1], z + k * f[2])) continue;
        const std::vector<PointDessin> fleche = {{double(p[size_t(n)].x), double(p[size_t(n)].y)}, {double(qx), double(qy)}};
        if (CoupeContour(b, fleche, false)) return false;
    }
    return true;
}
