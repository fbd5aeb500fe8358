/*
 * Draws a plane finite element model into a drawing list, either as entered or deformed and
 * coloured by stress. iGraphique2D attaches the model and builds the matrices, and initGraph then
 * fits scale and origin to the model's box. MakeProj stores that scale as six coefficients which
 * Project applies to turn model coordinates into pixels. DrawGraphDonnee and DrawGraphResult paint
 * in layers: elements first, then nodes, supports, loads and axes. The results view keeps each
 * element's label aside until all elements are drawn. Elements share one scratch path, chemin_,
 * and nodes one projected table, noeuds_, so each is refilled before it is read.
 */
#include "ui/drawing/DessinPlan.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Poutres.h"

#include <cmath>
#include <cstring>

namespace {

// Angles in radians given to the support symbols in DrawReact: pi for a block along x, half of pi
// for one along y, a quarter of pi for a blocked rotation.
constexpr double kPi = 3.141592654;
constexpr double kDemiPi = 1.570796327;
constexpr double kQuartPi = 0.7853981635;

bool Fini(double v) { return std::isfinite(v); }

std::shared_ptr<matrice> Matrice3()
{
    auto m = std::make_shared<matrice>();
    m->imatrice(3, 3);
    return m;
}

}  // namespace

// ---- view -----------------------------------------------------------------------

void DessinPlan::iGraphique2D(const std::shared_ptr<ElemFin>& modele, int64_t genre)
{
    cElFin = modele;
    TypeAff = genre;
    dXEg = dXEd = dYEh = dYEb = 40;
    Marge = 200;
    cTrans = Matrice3();
    cRotX = Matrice3();
    cRotY = Matrice3();
    cRotZ = Matrice3();
    cEch = Matrice3();
    cProj = Matrice3();
    cPint = Matrice3();
    if (cElFin) cElFin->ScanMinMax();
    initGraph();
}

// Fits the view in two passes. The box is first projected at a trial scale of 100, its size in
// pixels gives the real scale, and the projection is then rebuilt and centred. A box 4 units wide
// measures 400 trial pixels, so with 800 pixels available echX becomes 800 / 400 * 100 = 200, and
// 4 * 200 fills the 800.
void DessinPlan::initGraph()
{
    // The area beside the colour bar; a canvas smaller than its margins still has one
    // usable pixel each way.
    const int64_t reserve = std::max<int64_t>(0, std::min(ReserveDroite, Largeur / 2));
    // With a canvas 800 wide and 100 reserved, 700 are left, and dXEcran is 700 - 40 - 40 - 20 =
    // 600. The reserve is capped at half the canvas so that the bar cannot take all of a narrow
    // one.
    const int64_t largeur = Largeur - reserve;
    dXEcran = std::max<int64_t>(1, largeur - dXEg - dXEd - 20);
    dYEcran = std::max<int64_t>(1, Hauteur - dYEh - dYEb - 20);
    Marge = 100;
    if (!cElFin || !cProj) return;
    // Project adds the origin to its result, so it is zeroed here. The final origin is worked out
    // further down from a projection of the centre that must not include the previous one.
    XEcran = 0;
    YEcran = 0;
    double x0 = cElFin->Xmini, x1 = cElFin->Xmaxi, y0 = cElFin->Ymini, y1 = cElFin->Ymaxi;
    if (!Fini(x0) || !Fini(x1) || !Fini(y0) || !Fini(y1)) {
        // A node that is not a number: fit the nodes that are.
        x0 = y0 = 0;
        x1 = y1 = 0;
        // The first finite node sets all four limits whatever its sign; starting from the zeros
        // alone would force the origin into the box. If no node is finite, the box stays the
        // single point (0, 0).
        bool premier = true;
        const cArray* t = cElFin->cCORGu.get();
        for (int64_t i = 1; t && i <= std::min(cElFin->NNTu, t->NbLignes); ++i) {
            const double x = Cellule(t, i, 1), y = Cellule(t, i, 2);
            if (!Fini(x) || !Fini(y)) continue;
            if (premier || x < x0) x0 = x;
            if (premier || x > x1) x1 = x;
            if (premier || y < y0) y0 = y;
            if (premier || y > y1) y1 = y;
            premier = false;
        }
    }
    // The depth limits are only there to satisfy the call; the plane fit does not read them
    // afterwards.
    double z0 = 0, z1 = 0;
    EtendDeformee(x0, x1, y0, y1, z0, z1);
    // The axis of revolution r = 0 is part of what is shown.
    if (Revolution()) {
        x0 = std::min(x0, 0.0);
        x1 = std::max(x1, 0.0);
    }
    VueX = (x0 + x1) / 2;
    VueY = (y0 + y1) / 2;
    if (!Fini(VueX)) VueX = 0;  // a box wider than the range of doubles
    if (!Fini(VueY)) VueY = 0;
    // The centre is passed already multiplied by the scale, because MakeProj subtracts it after
    // scaling. Model point (VueX, VueY) therefore lands at zero.
    MakeProj(100 * VueX, 100 * VueY, 100);
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    Project(ax, ay, x0, y0);
    Project(bx, by, x1, y1);
    double dx = std::fabs(double(std::max(ax, bx)) - double(std::min(ax, bx)));
    double dy = std::fabs(double(std::max(ay, by)) - double(std::min(ay, by)));
    // A model with no extent along one axis, such as a single horizontal bar, would divide by
    // zero. Ten trial pixels stand in for the missing size, and the smaller of the two scales is
    // then kept.
    if (dx == 0) dx = 10;
    if (dy == 0) dy = 10;
    echX = double(dXEcran) / dx * 100;
    echY = double(dYEcran) / dy * 100;
    // One scale serves both axes so that shapes keep their proportions; the tighter direction
    // decides. From here on echX is the scale in pixels per model unit, and the load arrows rely
    // on it for their length.
    if (echX > echY) echX = echY;
    // Written as a negated comparison so that a NaN scale also falls back to 1.
    if (!(echX > 0) || !Fini(echX)) echX = 1;
    // The loads' arrows, of a fixed length in pixels, are fitted in with the box.
    double mx = 0, my = 0;
    std::vector<PointAjuste> points;
    PointsAjustes(points, x0, x1, y0, y1);
    // The first four points are the corners of the box, so more than four means that at least one
    // arrow has to be fitted. The corrections mx and my then shift the origin to make room for
    // arrows sticking out on one side.
    if (points.size() > 4) echX = EchelleAjustee(points, double(dXEcran), double(dYEcran), echX, mx, my);
    echAjuste_ = echX;
    MakeProj(echX * VueX, echX * VueY, echX);
    int64_t p = 0, q = 0;
    Project(p, q, VueX, VueY);
    // A centre off the integer range (a node near the end of the doubles) puts the
    // origin at its bound, where a pan can still move it.
    XEcran = OrigineBornee(TronqueVersZero(double(largeur) / 2 - double(p) - mx));
    YEcran = OrigineBornee(TronqueVersZero(double(Hauteur) / 2 - double(q) - my));
    // The fitted origin is kept beside echAjuste_, apart from XEcran and YEcran, so the fit stays
    // known once the current view has moved.
    xAjuste_ = XEcran;
    yAjuste_ = YEcran;
}

// Each point has a part that grows with the scale, measured from the view centre with y turned
// downwards as on screen, and a part fixed in pixels. The corners have no fixed part. VueX and
// VueY must already be set.
void DessinPlan::PointsAjustes(std::vector<PointAjuste>& points, double x0, double x1, double y0, double y1) const
{
    for (double x : {x0, x1})
        for (double y : {y0, y1}) points.push_back({x - VueX, VueY - y, 0, 0});
    const ElemFin& m = *cElFin;
    if (m.PrefAffFext != 1) return;
    // An arrow 100 pixels long from the node, along the load; from where the node is
    // drawn, displaced in a results drawing.
    auto fleche = [&](int64_t n, double fx, double fy) {
        const double f = std::sqrt(fx * fx + fy * fy);
        double x = Cellule(m.cCORGu.get(), n, 1), y = Cellule(m.cCORGu.get(), n, 2);
        if (deformeeAjustee_ && n != 0) PositionDeformee(n, x, y);
        if (n == 0 || !(f > 0.01) || !Fini(f) || !Fini(x) || !Fini(y)) return;
        // The direction is normalised and then given 100 pixels: a force of (3, 4) has f = 5 and
        // adds (60, -80), the minus sign because screen rows grow downwards.
        points.push_back({x - VueX, VueY - y, 100 * fx / f, -100 * fy / f});
    };
    const cArray* f = m.cFEXTu.get();
    for (int64_t i = 1; i <= m.NFEXTu; ++i) fleche(NoeudU(f, i, 1), Cellule(f, i, 2), Cellule(f, i, 3));
    const cArray* q = m.cFREPu.get();
    for (int64_t i = 1; i <= m.NFREPu; ++i) {
        const int64_t e = TronqueVersZero(Cellule(q, i, 1));
        if (e < 1 || e > m.NELTu) continue;
        // Only the two end nodes are fitted. In the data view the arrows between them stand on the
        // straight line joining the ends and share the same offset, so they cannot reach outside
        // what the end arrows cover.
        for (int64_t k = 1; k <= 2; ++k) fleche(NoeudU(m.cCONECu.get(), e, k), Cellule(q, i, 2), Cellule(q, i, 3));
    }
}

bool DessinPlan::Revolution() const { return cElFin && cElFin->Genre().revolution; }

// Adds the projection to the key that describes the drawing's state. The coefficients go in as raw
// bit patterns, so even a change in the last digit of one gives a different key, with no tolerance
// to choose.
void DessinPlan::EtatDessin(std::vector<uint64_t>& cle, const ListeDessin& g) const
{
    DessinModele::EtatDessin(cle, g);
    for (double v : {p11_, p12_, p13_, p21_, p22_, p23_}) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        cle.push_back(b);
    }
}

// Fills noeuds_ with one entry per user node, indexed by node number from 1, which leaves entry 0
// unused. Nodes that cannot be projected keep their place with ok false, so the numbering never
// shifts. A negative node count is taken as zero before it becomes an unsigned size.
void DessinPlan::ProjetteNoeuds(bool deforme)
{
    const ElemFin& m = *cElFin;
    noeuds_.assign(size_t(std::max<int64_t>(0, m.NNTu)) + 1, PointNoeud{});
    for (int64_t n = 1; n <= m.NNTu; ++n) {
        double x = Cellule(m.cCORGu.get(), n, 1), y = Cellule(m.cCORGu.get(), n, 2);
        if (deforme) PositionDeformee(n, x, y);
        PointNoeud& p = noeuds_[size_t(n)];
        p.ok = Project(p.x, p.y, x, y);
    }
}

// Reprojects the nodes itself, so noeuds_ afterwards holds the positions asked for by deforme,
// whatever it held before. The caller chooses the colour beforehand.
void DessinPlan::Noeuds(ListeDessin& g, bool deforme, bool numeros)
{
    const ElemFin& m = *cElFin;
    ProjetteNoeuds(deforme);
    const std::vector<uint8_t>& place = PointsEspaces(noeuds_);
    for (int64_t n = 1; n <= m.NNTu; ++n) {
        const PointNoeud& p = noeuds_[size_t(n)];
        if (!p.ok || !InAffichage(p.x, p.y) || !place[size_t(n)]) continue;
        // A node too close to another for its dot has no number either.
        DrawPoint(g, p.x, p.y);
        if (numeros) DrawNum(g, p.x + 4, p.y - 1, n);
    }
}

void DessinPlan::MakeTrans(double tx, double ty, double)
{
    matrice& t = *cTrans;
    t.Zero();
    t.Put(1, 1, 1);
    t.Put(1, 3, tx);
    t.Put(2, 2, 1);
    t.Put(2, 3, ty);
    t.Put(3, 3, 1);
}

void DessinPlan::MakeEch(double ex, double ey)
{
    matrice& e = *cEch;
    e.Zero();
    e.Put(1, 1, ex);
    e.Put(2, 2, ey);
    e.Put(3, 3, 1);
}

// Turns anticlockwise for a positive angle in model axes: with a quarter turn, (1, 0) becomes (0,
// 1).
void DessinPlan::MakeRotZ(double a)
{
    matrice& r = *cRotZ;
    r.Zero();
    r.Put(1, 1, std::cos(a));
    r.Put(1, 2, -std::sin(a));
    r.Put(2, 1, std::sin(a));
    r.Put(2, 2, std::cos(a));
    r.Put(3, 3, 1);
}

// Builds the map x -> c * x - a, y -> c * y - b. The translation stands to the left of the scale
// in the product, so a and b are in scaled units: with c = 2 and a = 10, x = 7 gives 4. Callers
// wanting to centre on a model point must multiply it by c first.
void DessinPlan::MakeProj(double a, double b, double c)
{
    if (!cProj) return;
    cProj->Unite();
    MakeTrans(-a, -b, 0);
    cPint->Multiplication(*cProj, *cTrans);
    MakeEch(c, c);
    cProj->Multiplication(*cPint, *cEch);
    // Project reads these copies and not the matrix, so code that changes cProj must refresh them
    // or the drawing keeps the former view.
    p11_ = cProj->Val(1, 1);
    p12_ = cProj->Val(1, 2);
    p13_ = cProj->Val(1, 3);
    p21_ = cProj->Val(2, 1);
    p22_ = cProj->Val(2, 2);
    p23_ = cProj->Val(2, 3);
}

// Maps a model point to whole pixels, adding the screen origin and turning y over: with YEcran =
// 300 and w2 = 50 the row is 250. When the result is not finite, both outputs get the lowest
// integer and false is returned. A true result says nothing about visibility, which callers test
// with InAffichage.
bool DessinPlan::Project(int64_t& px, int64_t& py, double x, double y) const
{
    // cProj times (x, y, 1), summed in the matrix product's order.
    const double w1 = p11_ * x + p12_ * y + p13_;
    const double w2 = p21_ * x + p22_ * y + p23_;
    const double sx = double(XEcran) + w1, sy = double(YEcran) - w2;
    if (!Fini(sx) || !Fini(sy)) {
        px = py = std::numeric_limits<int64_t>::min();
        return false;
    }
    px = TronqueVersZero(sx);
    py = TronqueVersZero(sy);
    return true;
}

// ---- supports and point loads ---------------------------------------------------

void DessinPlan::DrawReact(ListeDessin& g, double x, double y, int64_t bx, int64_t by, int64_t br, double angle) const
{
    int64_t px = 0, py = 0;
    if (!Project(px, py, x, y) || !InAffichage(px, py)) return;
    // Only the plane kinds' supports: nothing for another, and nothing said from inside
    // a paint.
    if (!cElFin) return;
    const GenreModele& genre = cElFin->Genre();
    if (genre.dessin != GenreModele::Dessin::Plan) return;
    switch (genre.appuis) {
    case GenreModele::Appuis::Barres:
        if (bx == 1 && by == 1) {
            DrawRotule(g, px, py);
        } else {
            if (bx == 1) DrawAppui(g, px, py, kPi);
            if (by == 1) DrawAppui(g, px, py, kDemiPi);
        }
        break;
    case GenreModele::Appuis::Portique:
        // The full fixing must be tested before the pair, since a node with all three blocked also
        // passes the hinge test. A node with x and the rotation blocked but y free falls to the
        // last branch and gets two separate symbols.
        if (bx == 1 && by == 1 && br == 1) {
            DrawMasse(g, px, py, angle);
        } else if (bx == 1 && by == 1) {
            DrawRotule(g, px, py);
        } else {
            if (bx == 1) DrawAppui(g, px, py, kPi);
            if (by == 1) DrawAppui(g, px, py, kDemiPi);
            if (br == 1) DrawRrot(g, px, py, kQuartPi);
        }
        break;
    case GenreModele::Appuis::Massif:
        if (bx == 1 && by == 1) {
            // Nodes of these models get the fixed symbol as soon as both translations are blocked;
            // br is not consulted.
            DrawMasse(g, px, py, 0);
        } else {
            if (bx == 1) DrawAppui(g, px, py, kPi);
            if (by == 1) DrawAppui(g, px, py, kDemiPi);
        }
        break;
    case GenreModele::Appuis::Plaque:
    case GenreModele::Appuis::Aucun: break;
    }
}

void DessinPlan::DrawFext(ListeDessin& g, double x, double y, double fx, double fy, double m) const
{
    int64_t px = 0, py = 0;
    if (!Project(px, py, x, y) || !InAffichage(px, py)) return;
    const double F = std::sqrt(fx * fx + fy * fy);
    if (F > 0.01 && Fini(F)) {
        int64_t qx = 0, qy = 0;
        // The tip is placed 100 / echX model units away, so the arrow measures 100 pixels at
        // whatever scale: with echX = 50 it is 2 units long. Its length shows direction only, not
        // the size of the force.
        if (Project(qx, qy, x + 100 * fx / (F * echX), y + 100 * fy / (F * echX))) DrawCom(g, px, py, qx, qy);
    }
    if (!Module1::EgalApprox(m, 0)) DrawMom(g, px, py, m, 0);
}

// ---- data view ------------------------------------------------------------------

bool DessinPlan::CheminElement(int64_t element, bool deforme, double& sx, double& sy) const
{
    const ElemFin& m = *cElFin;
    const int64_t nnel = m.NNEL;
    if (nnel < 2) return false;
    chemin_.clear();
    int64_t dehors = 0;
    for (int64_t k = 1; k <= nnel; ++k) {
        const int64_t n = NoeudU(m.cCONECu.get(), element, k);
        // An element naming a node that does not exist is left out, silently.
        if (n == 0) return false;
        double x = Cellule(m.cCORGu.get(), n, 1), y = Cellule(m.cCORGu.get(), n, 2);
        if (deforme) {
            x = x + m.ampli * DeplacementCalcul(n, 1);
            y = y + m.ampli * DeplacementCalcul(n, 2);
        }
        int64_t px = 0, py = 0;
        if (!Project(px, py, x, y)) return false;
        if (!InAffichage(px, py)) ++dehors;
        chemin_.push_back({double(px), double(py)});
        sx += double(px);
        sy += double(py);
    }
    return dehors != nnel;
}

// Here numero is a switch, 1 to write the element's number, and the number written is element
// itself. The undeformed shape in a results drawing (initiale) is a grey outline without filling.
void DessinPlan::DrawElemDon(ListeDessin& g, int64_t element, int64_t numero, bool initiale) const
{
    const ElemFin& m = *cElFin;
    const int64_t nnel = m.NNEL;
    double sx = 0, sy = 0;
    if (!CheminElement(element, false, sx, sy)) return;
    // This refers to the shared scratch path, so it is valid only until the next call to
    // CheminElement.
    const std::vector<PointDessin>& chemin = chemin_;
    if (initiale) {
        g.SetCouleur(graycolor());
    } else {
        g.SetCouleur(BlackColor());
    }
    // Elements too small to be told apart: a grey area whose outline and number would
    // only darken the mesh (its outline is drawn round it after the elements).
    const bool distinct = Distinct(chemin);
    if (nnel == 2)
        g.Ligne(chemin[0].x, chemin[0].y, chemin[1].x, chemin[1].y);
    else if (initiale)
        g.Contour(chemin);
    else if (distinct)
        g.Bordee(chemin, graycolor());  // a grey area with a black border
    else {
        g.SetCouleur(graycolor());
        g.Bordee(chemin, graycolor());
    }
    if (numero == 1 && distinct) {
        g.SetCouleur(blueColor());
        // The number goes at the mean of the corners: pixel columns 100, 200, 200 and 100 add up
        // to 600, and 600 / 4 gives 150.
        DrawNum(g, TronqueVersZero(sx / double(nnel)), TronqueVersZero(sy / double(nnel)) - 1, element);
    }
}

// Builds the table in one pass so that supports need no search through the mesh. Walking the
// elements backwards lets lower numbers overwrite higher ones: a node held by elements 3 and 7
// gets 7 first and ends with 3. Nodes of no element keep 0.
std::vector<int64_t> DessinPlan::PremiersElements() const
{
    const ElemFin& m = *cElFin;
    std::vector<int64_t> premier(size_t(std::max<int64_t>(0, m.NNTu)) + 1, 0);
    const int64_t lignes = m.cCONECu ? m.cCONECu->NbLignes : 0;
    for (int64_t e = lignes; e >= 1; --e)
        for (int64_t k = m.NNEL; k >= 1; --k) {
            const int64_t n = NoeudU(m.cCONECu.get(), e, k);
            // The first element (and the first column) that holds the node.
            if (n > 0) premier[size_t(n)] = e;
        }
    return premier;
}

// Gives the direction from the support towards the other end of the first element that holds it.
// Undeformed coordinates are used even in the results view, so the symbol keeps its orientation
// when the node moves.
double DessinPlan::AngleAppui(int64_t noeud, const std::vector<int64_t>& premierElement) const
{
    const ElemFin& m = *cElFin;
    const int64_t e = noeud < int64_t(premierElement.size()) ? premierElement[size_t(noeud)] : 0;
    // A support at a node of no element keeps the symbols' own orientation.
    if (e == 0) return 0.0;
    int64_t autre = NoeudU(m.cCONECu.get(), e, 1);
    if (autre == noeud) autre = NoeudU(m.cCONECu.get(), e, 2);
    if (autre == 0) return 0.0;
    const cArray* c = m.cCORGu.get();
    return Module1::CalculAngle(Cellule(c, autre, 1) - Cellule(c, noeud, 1), Cellule(c, autre, 2) - Cellule(c, noeud, 2));
}

// Replaces x and y instead of adding to them, so their incoming values do not matter. The
// displacement is enlarged by ampli: a coordinate of 2 moved by 0.001 with ampli = 100 is drawn at
// 2.1. The node number belongs to the user's mesh, unlike in BoutDeforme.
void DessinPlan::PositionDeformee(int64_t n, double& x, double& y) const
{
    const ElemFin& m = *cElFin;
    x = Cellule(m.cCORGu.get(), n, 1) + m.ampli * DeplacementUtilisateur(n, 1);
    y = Cellule(m.cCORGu.get(), n, 2) + m.ampli * DeplacementUtilisateur(n, 2);
}

void DessinPlan::Appuis(ListeDessin& g, bool deforme) const
{
    const ElemFin& m = *cElFin;
    if (m.PrefAffReac != 1 || m.NREACu < 1) return;
    const std::vector<int64_t> premier = PremiersElements();
    const cArray* r = m.cREACu.get();
    for (int64_t i = 1; i <= m.NREACu; ++i) {
        const int64_t n = NoeudU(r, i, 1);
        if (n == 0) continue;
        const int64_t bx = TronqueVersZero(Cellule(r, i, 2));
        const int64_t by = TronqueVersZero(Cellule(r, i, 3));
        // The fourth column is read as a rotation only when nodes have three degrees of freedom;
        // otherwise the rotation counts as free. ForcesPonctuelles applies the same rule to
        // moments.
        const int64_t br = m.NDLN == 3 ? TronqueVersZero(Cellule(r, i, 4)) : 0;
        double x = Cellule(m.cCORGu.get(), n, 1), y = Cellule(m.cCORGu.get(), n, 2);
        if (deforme) PositionDeformee(n, x, y);
        DrawReact(g, x, y, bx, by, br, AngleAppui(n, premier));
    }
}

// Unlike Appuis, this does not look at the display preference, so callers test PrefAffFext first.
void DessinPlan::ForcesPonctuelles(ListeDessin& g, bool deforme) const
{
    const ElemFin& m = *cElFin;
    const cArray* f = m.cFEXTu.get();
    for (int64_t i = 1; i <= m.NFEXTu; ++i) {
        const int64_t n = NoeudU(f, i, 1);
        if (n == 0) continue;
        double x = Cellule(m.cCORGu.get(), n, 1), y = Cellule(m.cCORGu.get(), n, 2);
        if (deforme) PositionDeformee(n, x, y);
        const double moment = m.NDLN == 3 ? Cellule(f, i, 4) : 0.0;
        DrawFext(g, x, y, Cellule(f, i, 2), Cellule(f, i, 3), moment);
    }
}

// The filled elements come first, as they would otherwise cover the dots, symbols and arrows.
void DessinPlan::DrawGraphDonnee(ListeDessin& g)
{
    if (!cElFin) return;
    const ElemFin& m = *cElFin;
    g.SetCouleur(BlackColor());
    for (int64_t e = 1; e <= m.NELTu; ++e) DrawElemDon(g, e, m.PrefAffNumElem, false);
    // DrawBord takes its positions from noeuds_, which may still hold the deformed nodes of an
    // earlier results drawing, so the table is refilled with the undeformed ones before it.
    ProjetteNoeuds(false);
    DrawBord(g, noeuds_, {});

    g.SetCouleur(blueColor());
    Noeuds(g, false, m.PrefAffNumNoeud == 1);

    g.SetCouleur(BlackColor());
    Appuis(g, false);

    if (m.PrefAffFext == 1) {
        ForcesPonctuelles(g, false);
        const cArray* q = m.cFREPu.get();
        for (int64_t i = 1; i <= m.NFREPu; ++i)
            DrawFrep(g, TronqueVersZero(Cellule(q, i, 1)), Cellule(q, i, 2), Cellule(q, i, 3));
    }
    if (m.Genre().revolution) DrawAxePiece(g);
    DrawRepere(g);
}

// Placed directly in pixels from the bottom left corner, without Project, so panning and zooming
// leave it where it is. On a canvas 600 high the arrows start at row 580 and the vertical one ends
// at 490. Without a model the labels are X and Y.
void DessinPlan::DrawRepere(ListeDessin& g) const
{
    const int64_t y0 = Hauteur - 20;
    const GenreModele* genre = cElFin ? &cElFin->Genre() : nullptr;
    const bool revolution = genre && genre->revolution;
    g.SetCouleur(BlackColor());
    g.SetPlume(1);
    DrawFleche(g, 10, y0, 100, y0);
    g.SetCouleur(blueColor());
    g.Texte(105, double(y0 + 5), genre ? genre->axes[0] : "X");
    g.SetCouleur(BlackColor());
    DrawFleche(g, 10, y0, 10, y0 - 90);
    g.SetCouleur(blueColor());
    // The solid's "Z" stands 5 pixels further right than a "Y".
    g.Texte(revolution ? 20 : 15, double(y0 - 95), genre ? genre->axes[1] : "Y");
    g.SetCouleur(BlackColor());
    g.SetPlume(1);
}

// Drawn only when both ends are in view, so zooming in on part of the solid can make it disappear.
// The caller must have checked that there is a model.
void DessinPlan::DrawAxePiece(ListeDessin& g) const
{
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!Project(x1, y1, 0, cElFin->Ymini) || !InAffichage(x1, y1)) return;
    if (!Project(x2, y2, 0, cElFin->Ymaxi) || !InAffichage(x2, y2)) return;
    DrawMixteFin(g, x1, y1, x2, y2);
}

// ---- results view ---------------------------------------------------------------

void DessinPlan::DrawGraphResult(ListeDessin& g)
{
    if (!cElFin) return;
    // Each element's stress once; with the automatic scale the top is the largest of
    // the very values that colour the elements.
    const std::vector<double>& s = ContraintesDessinees();
    const ElemFin& m = *cElFin;

    // The undeformed shape goes underneath, so that the coloured deformed elements remain readable
    // over it.
    if (m.PrefAffResinit == 1) {
        for (int64_t e = 1; e <= m.NELTu; ++e) DrawElemDon(g, e, 0, true);
        g.SetCouleur(graycolor());
        Noeuds(g, false, false);
    }

    // A non-null layout selects the beam path, where elements bend between their nodes and may be
    // split into several calculation elements. Both paths take the stress from s by user element
    // number, starting at 1.
    const GenreModele::Disposition* portique = m.Genre().portique;
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        if (portique)
            DrawElemPoutreU(g, e, s[size_t(e)]);
        else
            DrawElemRes(g, e, s[size_t(e)]);
    }
    // Labels can be placed only now, when every element has put its own in the waiting list, so
    // that none is covered by an element drawn later.
    PoseEtiquettes(g);

    g.SetCouleur(blueColor());
    Noeuds(g, true, m.PrefAffNumNoeud == 1);

    g.SetCouleur(BlackColor());
    Appuis(g, true);

    if (m.PrefAffFext == 1) {
        ForcesPonctuelles(g, true);
        const cArray* q = m.cFREPu.get();
        for (int64_t i = 1; portique && i <= m.NFREPu; ++i) {
            const int64_t e = TronqueVersZero(Cellule(q, i, 1));
            if (e < 1 || e > m.NELTu) continue;
            int64_t premier = 0, nombre = 0;
            // Only beams split for the calculation show their distributed load here, because
            // DrawFrepRes stands its arrows on the nodes of the parts.
            if (Poutres::ElementsDe(m, e, premier, nombre) && nombre > 1)
                DrawFrepRes(g, premier, Cellule(q, i, 2), Cellule(q, i, 3));
        }
    }
    if (m.Genre().revolution) DrawAxePiece(g);
    DrawRepere(g);
}

// The colour comes from the stress passed in, while the written value is fetched separately
// through ContrainteEcrite. A number of 0 in the label means that none is written. Two-node
// elements offer several places along their length, the others only their centre.
void DessinPlan::DrawElemRes(ListeDessin& g, int64_t element, double contrainte) const
{
    const ElemFin& m = *cElFin;
    const int64_t nnel = m.NNEL;
    double sx = 0, sy = 0;
    if (!CheminElement(element, true, sx, sy)) return;
    const std::vector<PointDessin>& chemin = chemin_;
    SelectCouleur(g, contrainte);
    if (nnel > 2) {
        g.Bordee(chemin, g.CouleurCourante());
    } else {
        g.Ligne(chemin[0].x, chemin[0].y, chemin[1].x, chemin[1].y);
    }
    const int64_t cx = TronqueVersZero(sx / double(nnel)), cy = TronqueVersZero(sy / double(nnel));
    // The number and the value of one element, placed together once all are drawn.
    EtiquetteElement e;
    e.numero = m.PrefAffNumElem == 1 ? element : 0;
    e.valeur = m.PrefAffContrainte == 1;
    e.v = ContrainteEcrite(element);
    e.decalageNumero = {0, -10};
    if (nnel == 2)
        e.ancres = AncresLeLong(chemin[0], chemin[1]);
    else
        e.ancres = {{double(cx), double(cy)}};
    g.SetCouleur(BlackColor());
    DiffereEtiquette(std::move(e));
}

// Maps a user beam to its calculation elements, k0 being the first and nombre how many. For k0 =
// 21 and ten parts, 21 to 30 are drawn, 25 carries the label, and the anchors run from end 1 of 21
// to end 2 of 30.
void DessinPlan::DrawElemPoutreU(ListeDessin& g, int64_t element, double contrainte) const
{
    const ElemFin& m = *cElFin;
    int64_t k0 = 0, nombre = 0;
    if (Poutres::ElementsDe(m, element, k0, nombre)) {
        if (nombre == 1) {
            DrawElemPoutre(g, k0, element, contrainte);
        } else {
            // All ten parts carry the beam's stress colour; the number and the value are
            // written once, by the fifth part, or in the places along the whole beam.
            const size_t avant = etiquettes_.size();
            for (int64_t k = k0; k < k0 + nombre; ++k) DrawElemPoutre(g, k, k == k0 + 4 ? element : 0, contrainte);
            PointDessin a, b;
            // The fifth part adds no label when it is outside the view, so the list is compared
            // with its former size; otherwise back() could be the label of another beam.
            if (etiquettes_.size() > avant && BoutDeforme(k0, 1, a) && BoutDeforme(k0 + nombre - 1, 2, b)) {
                std::vector<PointDessin>& ancres = etiquettes_.back().ancres;
                // Copied by value because the next line replaces the list it comes from. It goes
                // back in front, which keeps the middle of the beam as the first place.
                const PointDessin milieu = ancres.front();
                ancres = AncresLeLong(a, b);
                ancres.insert(ancres.begin(), milieu);
            }
        }
    }
    g.SetCouleur(BlackColor());
}

// Works on the calculation mesh, whose nodes are numbered separately from the user's, and bout is
// the column of the connectivity, 1 or 2. It does not ask whether the end is in view.
bool DessinPlan::BoutDeforme(int64_t element, int64_t bout, PointDessin& p) const
{
    const ElemFin& m = *cElFin;
    const int64_t n = TronqueVersZero(Cellule(m.cCONEC.get(), element, bout));
    if (n < 1 || n > m.NNT) return false;
    const double x = Cellule(m.cCORG.get(), n, 1) + DeplacementCalcul(n, 1) * m.ampli;
    const double y = Cellule(m.cCORG.get(), n, 2) + DeplacementCalcul(n, 2) * m.ampli;
    int64_t px = 0, py = 0;
    if (!Project(px, py, x, y)) return false;
    p = {double(px), double(py)};
    return true;
}

// Passes a cubic through both deformed ends with the given end tangents and samples it at eleven
// points, t running from 0 to the deformed length L. (vx, vy) is the undeformed chord. For ends
// (0, 0) and (10, 0), vx = 10 and no rotation, the quadratic and cubic terms vanish and the points
// lie at 0, 1 ... 10. With rot1 = 0.1 the middle rises by about 0.125. On failure the points are
// left untouched.
bool DessinPlan::CourbePoutre(double X1, double Y1, double X2, double Y2, double vx, double vy, double rot1,
                              double rot2, std::array<PointModele, 11>& points)
{
    const double L = std::sqrt((X2 - X1) * (X2 - X1) + (Y2 - Y1) * (Y2 - Y1));
    if (!(L > 0) || !Fini(L) || !Fini(vx) || !Fini(vy) || !Fini(rot1) || !Fini(rot2)) return false;
    // End tangents: the chord turned by each end's rotation (cRotZ times the chord).
    const double t1x = (std::cos(rot1) * vx + -std::sin(rot1) * vy) / L;
    const double t1y = (std::sin(rot1) * vx + std::cos(rot1) * vy) / L;
    const double t2x = (std::cos(rot2) * vx + -std::sin(rot2) * vy) / L;
    const double t2y = (std::sin(rot2) * vx + std::cos(rot2) * vy) / L;
    const double L2 = L * L;
    // These coefficients follow from asking that the curve reach X2 with slope t2x at t = L; the
    // start point and first slope are already the two lower terms. The cubic coefficient uses the
    // quadratic one, so the order matters.
    const double cx2 = (3 * X2 - 3 * X1 - 2 * t1x * L - t2x * L) / L2;
    const double cy2 = (3 * Y2 - 3 * Y1 - 2 * t1y * L - t2y * L) / L2;
    const double cx3 = (t2x - t1x - 2 * cx2 * L) / (3 * L2);
    const double cy3 = (t2y - t1y - 2 * cy2 * L) / (3 * L2);
    double t = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i] = {cx3 * t * t * t + cx2 * t * t + t1x * t + X1, cy3 * t * t * t + cy2 * t * t + t1y * t + Y1};
        t += L / 10;
    }
    return true;
}

// Here element is a calculation element and numero the user's number for the label, 0 for a part
// that carries none. The rotations are enlarged by ampli like the displacements, so that the bend
// matches the exaggerated ends.
void DessinPlan::DrawElemPoutre(ListeDessin& g, int64_t element, int64_t numero, double contrainte) const
{
    const ElemFin& m = *cElFin;
    const cArray* conec = m.cCONEC.get();
    const cArray* corg = m.cCORG.get();
    const int64_t n1 = TronqueVersZero(Cellule(conec, element, 1));
    const int64_t n2 = TronqueVersZero(Cellule(conec, element, 2));
    if (n1 < 1 || n2 < 1 || n1 > m.NNT || n2 > m.NNT) return;
    const double x1 = Cellule(corg, n1, 1), y1 = Cellule(corg, n1, 2);
    const double x2 = Cellule(corg, n2, 1), y2 = Cellule(corg, n2, 2);
    const double X1 = x1 + DeplacementCalcul(n1, 1) * m.ampli, Y1 = y1 + DeplacementCalcul(n1, 2) * m.ampli;
    const double X2 = x2 + DeplacementCalcul(n2, 1) * m.ampli, Y2 = y2 + DeplacementCalcul(n2, 2) * m.ampli;
    const double r1 = DeplacementCalcul(n1, 3) * m.ampli, r2 = DeplacementCalcul(n2, 3) * m.ampli;
    int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    if (!Project(p1x, p1y, X1, Y1) || !Project(p2x, p2y, X2, Y2)) return;
    int64_t dehors = 0;
    if (!InAffichage(p1x, p1y)) ++dehors;
    if (!InAffichage(p2x, p2y)) ++dehors;
    if (dehors == m.NNEL) return;
    SelectCouleur(g, contrainte);
    std::array<PointModele, 11> courbe;
    // Deformed ends that coincide have no curve to draw.
    if (CourbePoutre(X1, Y1, X2, Y2, x2 - x1, y2 - y1, r1, r2, courbe)) {
        double ax = double(p1x), ay = double(p1y);
        // Point 0 is the first end, already projected, so ten segments are drawn from point 1 on.
        // A point that cannot be projected ends the curve there instead of joining its neighbours
        // across the gap.
        for (size_t i = 1; i < courbe.size(); ++i) {
            int64_t qx = 0, qy = 0;
            if (!Project(qx, qy, courbe[i].x, courbe[i].y)) break;
            g.Ligne(ax, ay, double(qx), double(qy));
            ax = double(qx);
            ay = double(qy);
        }
    }
    g.SetCouleur(BlackColor());
    if (numero == 0) return;
    // The number and the value of one beam, placed together once all are drawn, beside
    // its chord.
    EtiquetteElement e;
    e.numero = m.PrefAffNumElem == 1 ? numero : 0;
    e.valeur = m.PrefAffContrainte == 1;
    e.v = contrainte;
    e.decalageNumero = e.decalageValeur = {10, -10};
    e.ancres = AncresLeLong({double(p1x), double(p1y)}, {double(p2x), double(p2y)});
    DiffereEtiquette(std::move(e));
}

// Draws eleven parallel arrows evenly spaced between the two undeformed ends. Nothing is drawn
// unless both ends are in view, whereas DrawFrepRes decides arrow by arrow.
void DessinPlan::DrawFrep(ListeDessin& g, int64_t element, double qx, double qy) const
{
    const ElemFin& m = *cElFin;
    if (element < 1 || element > m.NELTu) return;
    const int64_t n1 = NoeudU(m.cCONECu.get(), element, 1), n2 = NoeudU(m.cCONECu.get(), element, 2);
    if (n1 == 0 || n2 == 0) return;
    const double x1 = Cellule(m.cCORGu.get(), n1, 1), y1 = Cellule(m.cCORGu.get(), n1, 2);
    const double x2 = Cellule(m.cCORGu.get(), n2, 1), y2 = Cellule(m.cCORGu.get(), n2, 2);
    int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    if (!Project(p1x, p1y, x1, y1) || !InAffichage(p1x, p1y)) return;
    if (!Project(p2x, p2y, x2, y2) || !InAffichage(p2x, p2y)) return;
    const double n = std::sqrt(qx * qx + qy * qy);
    // A load of no magnitude has no direction to show.
    if (!(n > 0) || !Fini(n)) return;
    int64_t qxe = 0, qye = 0;
    if (!Project(qxe, qye, x1 + 100 * qx / (n * echX), y1 + 100 * qy / (n * echX))) return;
    // The offset is measured once in pixels and reused for every foot, so all arrows have the same
    // length and direction. With ends at columns 100 and 300, k = 5 puts a foot at 200.
    const int64_t dx = qxe - p1x, dy = qye - p1y;
    for (double k = 0; k <= 10; k += 1) {
        const int64_t bx = TronqueVersZero(double(p1x) + k * double(p2x - p1x) / 10);
        const int64_t by = TronqueVersZero(double(p1y) + k * double(p2y - p1y) / 10);
        DrawComRep(g, bx, by, bx + dx, by + dy);
    }
}

void DessinPlan::DrawFrepRes(ListeDessin& g, int64_t premier, double qx, double qy) const
{
    const ElemFin& m = *cElFin;
    // Only a beam split at the last calculation has the ten parts to stand on.
    if (premier < 1 || premier > m.NELT - 9) return;
    const double n = std::sqrt(qx * qx + qy * qy);
    if (!(n > 0) || !Fini(n)) return;
    int64_t ox = 0, oy = 0, ex = 0, ey = 0;
    if (!Project(ox, oy, 0, 0) || !Project(ex, ey, 100 * qx / (n * echX), 100 * qy / (n * echX))) return;
    // Subtracting the projected origin removes the view's position and leaves only the load's
    // direction in pixels, 100 long and valid for every foot.
    const int64_t dx = ex - ox, dy = ey - oy;
    const cArray* conec = m.cCONEC.get();
    for (int64_t i = 0; i <= 10; ++i) {
        // Ten parts have eleven nodes: the first end of each part, then the second end of the last
        // one for i = 10. This takes the parts to be numbered one after another along the beam.
        const int64_t noeud = i < 10 ? TronqueVersZero(Cellule(conec, premier + i, 1))
                                     : TronqueVersZero(Cellule(conec, premier + 9, 2));
        if (noeud < 1 || noeud > m.NNT) continue;
        const double x = Cellule(m.cCORG.get(), noeud, 1) + DeplacementCalcul(noeud, 1) * m.ampli;
        const double y = Cellule(m.cCORG.get(), noeud, 2) + DeplacementCalcul(noeud, 2) * m.ampli;
        int64_t bx = 0, by = 0;
        // Each arrow stands or not by where its foot is.
        if (!Project(bx, by, x, y) || !InAffichage(bx, by)) continue;
        DrawComRep(g, bx, by, bx + dx, by + dy);
    }
}
