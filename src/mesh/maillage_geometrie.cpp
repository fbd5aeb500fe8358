// The mesher's plane geometry: rounded products, angles, crossings, the in-triangle
// tests and the inside test against the perimeter with its walks.
#include "mesh/maillage.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>

// Reduces the mesher's questions of place to signs of products and to angles. A cross product is
// positive to the left of the line from point 1 to point 2, so a position is in a
// counter-clockwise triangle when its three products are >= 0. The triangle tests look through a
// grid of idx_ when there is one, else through the whole table. InterieurPerimetre takes the
// nearest unmarked perimeter row, CoinDeLigne gives the corner there, and the table of rules turns
// four signs into 1 (inside) or -1 (outside or on the perimeter). Corners and cell verdicts are
// kept in idx_ until IndexePerimetre empties them.
double maillage::ProduitVectoriel(double x, double y, double x1, double y1, double x2, double y2)
{
    return Arrondi12((x2 - x1) * (y - y1) - (x - x1) * (y2 - y1));
}

// Measured from point 1: positive when the position lies ahead of it towards point 2, 0 at a right
// angle, negative behind. From (0, 0) to (2, 0), the position (3, 1) gives 6.
double maillage::ProduitScalaire(double x, double y, double x1, double y1, double x2, double y2)
{
    return Arrondi12((x2 - x1) * (x - x1) + (y2 - y1) * (y - y1));
}

// The direction's angle, counter-clockwise from the x axis. The arctangent is taken in the first
// quadrant and then folded into the right one: (1, -1) gives 2pi - pi/4 = 7pi/4.
double maillage::Orientation(double dx, double dy)
{
    if (dx >= 0) {
        // A dx near 0 is answered before the division; a null vector also ends here and reads as a
        // quarter turn.
        if (dy >= 0) return Module1::EgalApprox(dx, 0) ? DemiPiM : std::atan(dy / dx);
        return Module1::EgalApprox(dx, 0) ? TroisDemiPiM : DeuxPiM - std::atan(std::fabs(dy / dx));
    }
    if (dy >= 0) return PiM - std::atan(std::fabs(dy / dx));
    return PiM + std::atan(std::fabs(dy / dx));
}

// The angle at point 2, turned counter-clockwise from the direction of point 1 to that of point 3,
// so the order of the ends matters. With 2 at the origin, 1 at (1, 0) and 3 at (0, 1) it is pi/2;
// with 1 and 3 swapped, -pi/2 becomes 3pi/2.
double maillage::angle3ptsXY(double x1, double y1, double x2, double y2, double x3, double y3)
{
    double m = Orientation(x3 - x2, y3 - y2) - Orientation(x1 - x2, y1 - y2);
    // Both directions lie in [0, 2pi]: one turn at most either way.
    while (m >= DeuxPiM) m -= DeuxPiM;
    while (m < 0) m += DeuxPiM;
    return Arrondi12(m);
}

double maillage::angle3pts(int64_t a, int64_t b, int64_t c)
{
    return angle3ptsXY(X(a), Y(a), X(b), Y(b), X(c), Y(c));
}

// Answers 1 for a crossing strictly within both segments, 0 for none, and 2 when they share a
// point number. The test on elements looks for 1 alone, so neighbours that share a corner do not
// count as crossed.
int64_t maillage::IntersectionSegments(int64_t a, int64_t b, int64_t c, int64_t d)
{
    if (a == c || a == d || b == c || b == d) return 2;
    const double xA = X(a), yA = Y(a), xB = X(b), yB = Y(b), xC = X(c), yC = Y(c), xD = X(d), yD = Y(d);
    const double d1x = xB - xA, d1y = yB - yA, d2x = xD - xC, d2y = yD - yC;
    const double t = d1x * d2y - d1y * d2x;
    // Nearly parallel (an angle below 1e-9) counts as parallel too: the quotients of such
    // a pair are rounding only, whatever the size of the coordinates.
    if (Module1::EgalApprox(t, 0) || std::fabs(t) <= 1e-9 * (std::fabs(d1x) + std::fabs(d1y)) * (std::fabs(d2x) + std::fabs(d2y)))
        return 0;
    // r is the place of the crossing along cd and s its place along ab, as fractions. With ab from
    // (0, 0) to (2, 0) and cd from (1, -1) to (1, 3), t = 8, r = 2/8 = 0.25 and s = 4/8 = 0.5.
    const double r = Arrondi12((d1y * (xC - xA) - d1x * (yC - yA)) / t);
    const double s = Arrondi12(((xC - xA) * d2y - d2x * (yC - yA)) / t);
    // The bounds are strict, and the quotients are already rounded to 12 decimals: an end that
    // just touches the other segment gives 0 or 1 exactly and is not a crossing.
    return (r > 0 && r < 1 && s > 0 && s < 1) ? 1 : 0;
}

// Compares the three sides of a, b, c with the three sides of each element. A triangle lying
// wholly inside another crosses no side, so this answers 0 for it.
int64_t maillage::ElementsCroises(int64_t a, int64_t b, int64_t c)
{
    auto croise = [&](int64_t r) {
        const int64_t u = Coin(r, 1), v = Coin(r, 2),
                      w = Coin(r, 3);
        const int64_t cotes[3][2] = {{a, b}, {a, c}, {b, c}};
        for (const auto& s : cotes)
            if (IntersectionSegments(u, v, s[0], s[1]) == 1 || IntersectionSegments(v, w, s[0], s[1]) == 1 ||
                IntersectionSegments(w, u, s[0], s[1]) == 1)
                return true;
        return false;
    };
    if (idx_ && idx_->elements) {
        // Only triangles near the candidate can cross it. The pairs that the crossing test
        // divides for are at an angle of 1e-9 at least, so its quotients are off by a few
        // 1e-7 at most, and a crossing it reports lies within 1e-6 of the two sides'
        // lengths from both: well inside this margin.
        double x0 = std::min({X(a), X(b), X(c)}), x1 = std::max({X(a), X(b), X(c)});
        double y0 = std::min({Y(a), Y(b), Y(c)}), y1 = std::max({Y(a), Y(b), Y(c)});
        // The longest length in play sets the margin. With TailleMaille 2, a candidate box 3 by 2
        // and a largest element of 2.5, L is 3 and m is marge + 0.002 + 0.0003.
        const double L = std::max({x1 - x0, y1 - y0, TailleMaille, idx_->plusGrandElement});
        const double m = idx_->marge + 1e-3 * TailleMaille + 1e-4 * L;
        x0 -= m, x1 += m, y0 -= m, y1 += m;
        bool trouve = false;
        const auto& boites = idx_->boites;
        idx_->elements->Parcourt(x0, y0, x1, y1, [&](int64_t r) {
            if (trouve) return;
            // A row beyond the stored boxes skips this quick refusal and goes straight to the full
            // test.
            if (size_t(r) < boites.size()) {
                const auto& b = boites[size_t(r)];
                if (b[2] < x0 || b[0] > x1 || b[3] < y0 || b[1] > y1) return;
            }
            if (croise(r)) trouve = true;
        });
        return trouve ? 1 : 0;
    }
    for (int64_t r = 1; r <= Elements->NbLignes; ++r)
        if (croise(r)) return 1;
    return 0;
}

// Answers 1 when a point other than the three corners lies in the triangle or on its sides. The
// corners must turn counter-clockwise: in the other order a position inside gives negative
// products and is not seen.
int64_t maillage::NoeudDansElement(int64_t a, int64_t b, int64_t c)
{
    const double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    auto dedans = [&](double x, double y) {
        return ProduitVectoriel(x, y, xa, ya, xb, yb) >= 0 && ProduitVectoriel(x, y, xb, yb, xc, yc) >= 0 &&
               ProduitVectoriel(x, y, xc, yc, xa, ya) >= 0;
    };
    if (idx_ && idx_->points) {
        // This widening only chooses which points are tried; the three products still decide.
        const double m = 1e-6 * TailleMaille + 1e-9 * (1 + std::max({std::fabs(xa), std::fabs(xb), std::fabs(xc),
                                                                     std::fabs(ya), std::fabs(yb), std::fabs(yc)}));
        const double x0 = std::min({xa, xb, xc}) - m, x1 = std::max({xa, xb, xc}) + m;
        const double y0 = std::min({ya, yb, yc}) - m, y1 = std::max({ya, yb, yc}) + m;
        bool trouve = false;
        idx_->points->Parcourt((x0 + x1) / 2, (y0 + y1) / 2, std::max(x1 - x0, y1 - y0) / 2,
                               [&](const GrillePoints::Entree& e) {
                                   if (trouve || e.i == a || e.i == b || e.i == c) return;
                                   if (e.x < x0 || e.x > x1 || e.y < y0 || e.y > y1) return;
                                   if (dedans(e.x, e.y)) trouve = true;
                               });
        return trouve ? 1 : 0;
    }
    for (int64_t i = 1; i <= Points->NbLignes; ++i) {
        if (i == a || i == b || i == c) continue;
        if (dedans(X(i), Y(i))) return 1;
    }
    return 0;
}

// Answers -1 when some triangle holds the position, its sides included, and 1 when none does, as
// with an empty table.
int64_t maillage::ExterieurElements(double x, double y)
{
    auto contient = [&](int64_t r) {
        const int64_t p1 = Coin(r, 1), p2 = Coin(r, 2),
                      p3 = Coin(r, 3);
        return ProduitVectoriel(x, y, X(p1), Y(p1), X(p2), Y(p2)) >= 0 &&
               ProduitVectoriel(x, y, X(p2), Y(p2), X(p3), Y(p3)) >= 0 &&
               ProduitVectoriel(x, y, X(p3), Y(p3), X(p1), Y(p1)) >= 0;
    };
    if (idx_ && idx_->elements) {
        // The same test, its three signs read without the division of the rounding.
        auto tient = [&](const std::array<double, 6>& t) {
            return PositifArrondi(x, y, t[0], t[1], t[2], t[3]) && PositifArrondi(x, y, t[2], t[3], t[4], t[5]) &&
                   PositifArrondi(x, y, t[4], t[5], t[0], t[1]);
        };
        IndexMaillage& ix = *idx_;
        // The last triangle that held a position is tried first, since successive positions may
        // fall in the same one. Its coordinates are a copy, so DeplacePoint must forget it; 0
        // means none, rows starting at 1.
        if (ix.dernierContenant != 0 && tient(ix.dernierTriangle)) return -1;
        const auto& boites = ix.boites;
        // One cell is enough because IndexeTriangles files each triangle by its widened box, in
        // all the cells that box meets.
        for (int64_t r : ix.elements->Case(x, y)) {
            if (size_t(r) < boites.size()) {
                const auto& b = boites[size_t(r)];
                if (x < b[0] || x > b[2] || y < b[1] || y > b[3]) continue;
            }
            const int64_t p1 = Coin(r, 1), p2 = Coin(r, 2), p3 = Coin(r, 3);
            const std::array<double, 6> t = {X(p1), Y(p1), X(p2), Y(p2), X(p3), Y(p3)};
            if (tient(t)) {
                ix.dernierContenant = r;
                ix.dernierTriangle = t;
                return -1;
            }
        }
        return 1;
    }
    for (int64_t r = 1; r <= Elements->NbLignes; ++r)
        if (contient(r)) return -1;
    return 1;
}

// Counts the rows holding p, leaving out row N, which closes the walk on the first point. With
// rows 5, 7, 5, 8, 5 the point 5 is counted twice, at rows 1 and 3. The two outputs are written
// only when found, so callers set them to 0 first.
int64_t maillage::NoeudCite2fois(int64_t p, int64_t& premier, int64_t& second)
{
    const int64_t N = PointsPerimetre->NbLignes;
    int64_t n = 0;
    for (int64_t r = 1; r <= N - 1; ++r)
        if (PointsPerimetre->Get(r, 1) == double(p)) {
            ++n;
            if (n == 1) premier = r;
            else if (n == 2) second = r;
        }
    return n;
}

// First and second rows among 1 to N - 1 holding point p (0 when none).
void maillage::Voisins(int64_t p, int64_t& f, int64_t& s)
{
    f = s = 0;
    // IndexePerimetre fills these tables under the same limit of N - 1. They hold rows, which
    // moving a point does not change, so perimetreSale does not matter here.
    if (idx_ && idx_->perimetre && p >= 1 && size_t(p) < idx_->premiere.size()) {
        f = idx_->premiere[size_t(p)];
        s = idx_->seconde[size_t(p)];
        return;
    }
    const int64_t N = PointsPerimetre->NbLignes;
    for (int64_t r = 1; r <= N - 1; ++r)
        if (PointsPerimetre->Get(r, 1) == double(p)) {
            if (f == 0) f = r;
            else {
                s = r;
                break;
            }
        }
}

// The point before that of row r on the walk. A point cited twice has two predecessors: the one
// before its first row is taken unless its mark in column 2 is 1, and then the one before its
// second row.
int64_t maillage::PointPerimetrePrecedent(int64_t r)
{
    const int64_t N = PointsPerimetre->NbLignes;
    int64_t f, s;
    Voisins(PointDeLigne(r), f, s);
    // Before row 1 comes row N - 1, as row N is the first point again.
    const int64_t fp = f == 1 ? N - 1 : f - 1;
    if (s == 0 || PointsPerimetre->Get(fp, 2) != 1) return PointDeLigne(fp);
    // s comes after f, so it is at least 2 and needs no wrap.
    return PointDeLigne(s - 1);
}

// The mirror of PointPerimetrePrecedent: it tests the mark of the row after the first visit. After
// row N - 1 the walk goes on at row 1, whose mark is the one read, not that of row N.
int64_t maillage::PointPerimetreSuivant(int64_t r)
{
    const int64_t N = PointsPerimetre->NbLignes;
    int64_t f, s;
    Voisins(PointDeLigne(r), f, s);
    const int64_t fs = f == N - 1 ? 1 : f + 1;
    if (s == 0 || PointsPerimetre->Get(fs, 2) != 1) return PointDeLigne(fs);
    return PointDeLigne(s == N - 1 ? 1 : s + 1);
}

// The number of rows from r to the next row holding the same point, going round the end if needed,
// or 0 when there is none. With N = 8, r = 6 and the point again at row 2, the answer is 7 - 6 + 2
// = 3.
int64_t maillage::DistanceTrou(int64_t r)
{
    const int64_t N = PointsPerimetre->NbLignes;
    const int64_t p = PointDeLigne(r);
    for (int64_t k = r + 1; k <= N; ++k)
        if (PointDeLigne(k) == p) return k - r;
    for (int64_t k = 1; k <= r - 1; ++k)
        if (PointDeLigne(k) == p) return N - 1 - r + k;
    return 0;
}

// Starts from a point number instead of a row. p must stand on the perimeter: when no row holds
// it, depart stays 0 and there is no row to step back from.
int64_t maillage::NoeudPerimetrePrecedent(int64_t p)
{
    const int64_t N = PointsPerimetre->NbLignes;
    int64_t premier = 0, second = 0;
    const int64_t n = NoeudCite2fois(p, premier, second);
    int64_t depart = premier;
    // For a point cited twice, the mark of the row after the first visit picks the visit.
    // noeudPerimetreSuivant reads the same mark and takes the opposite visit.
    if (n == 2 && PointsPerimetre->Get(premier + 1, 2) != 1) depart = second;
    return PointDeLigne(depart == 1 ? N - 1 : depart - 1);
}

int64_t maillage::noeudPerimetreSuivant(int64_t p)
{
    const int64_t N = PointsPerimetre->NbLignes;
    int64_t premier = 0, second = 0;
    const int64_t n = NoeudCite2fois(p, premier, second);
    int64_t depart = second;
    // With a single visit second is still 0, so the first must be taken whatever the mark.
    if (n == 1 || (n == 2 && PointsPerimetre->Get(premier + 1, 2) != 1)) depart = premier;
    return PointDeLigne(depart == N - 1 ? 1 : depart + 1);
}

namespace {

// The rules of the inside test by quadrant of the corner's angle: the signs that D1,
// D2, L1 and L2 must have (+1: >= 0, -1: <= 0) and the answer.
struct Regle {
    signed char d1, d2, l1, l2, resultat;
};

// The order within a quadrant counts, as the first rule that holds wins. The rules answering -1
// come first in each, so a tie on a zero reads as not inside: in quadrant 0, D1 > 0, D2 > 0, L1 =
// 0 and L2 < 0 fit both of the first two rules, and the answer is -1.
const Regle Regles[4][8] = {
    {{1, 1, -1, -1, -1}, {1, 1, 1, -1, 1}, {1, -1, 1, -1, 1}, {-1, -1, 1, -1, 1},
     {-1, -1, 1, 1, 1}, {-1, -1, -1, 1, 1}, {-1, 1, -1, 1, 1}, {1, 1, -1, 1, 1}},
    {{-1, 1, -1, -1, -1}, {1, 1, -1, -1, -1}, {1, -1, -1, -1, -1}, {1, -1, 1, -1, 1},
     {1, -1, 1, 1, 1}, {-1, -1, 1, 1, 1}, {-1, 1, 1, 1, 1}, {-1, 1, -1, 1, 1}},
    {{-1, 1, 1, -1, -1}, {-1, 1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {1, -1, -1, -1, -1},
     {1, -1, -1, 1, -1}, {1, -1, 1, 1, 1}, {1, 1, 1, 1, 1}, {-1, 1, 1, 1, 1}},
    {{1, 1, 1, -1, -1}, {-1, 1, 1, -1, -1}, {-1, -1, 1, -1, -1}, {-1, -1, -1, -1, -1},
     {-1, -1, -1, 1, -1}, {1, -1, -1, 1, -1}, {1, 1, -1, 1, -1}, {1, 1, 1, 1, 1}},
};

// A zero satisfies both signs, so several rules may hold for one position.
bool Signe(double v, signed char s) { return s > 0 ? v >= 0 : v <= 0; }

} // namespace

IndexMaillage::Coin maillage::CoinDeLigne(int64_t k)
{
    // The corner at row k depends on the perimeter alone: with the index it is worked
    // out once.
    auto coin = [&] {
        // a is the point before the corner, b the one after, c the corner itself. On a square
        // walked counter-clockwise, the corner (1, 0) between (0, 0) and (1, 1) has the angle pi/2
        // - pi + 2pi = 3pi/2, hence quadrant 3. An angle that fits no range, such as NaN, leaves
        // -1.
        IndexMaillage::Coin c;
        const int64_t p = PointDeLigne(k);
        const int64_t a = PointPerimetrePrecedent(k), b = PointPerimetreSuivant(k);
        c.xa = X(a), c.ya = Y(a), c.xb = X(b), c.yb = Y(b), c.xc = X(p), c.yc = Y(p);
        const double angle = angle3ptsXY(c.xa, c.ya, c.xc, c.yc, c.xb, c.yb);
        if (angle >= 0 && angle < DemiPiM) c.quadrant = 0;
        else if (angle >= DemiPiM && angle < PiM) c.quadrant = 1;
        else if (angle >= PiM && angle < TroisDemiPiM) c.quadrant = 2;
        else if (angle >= TroisDemiPiM && angle < DeuxPiM) c.quadrant = 3;
        else c.quadrant = -1;
        c.pret = true;
        return c;
    };
    if (idx_ && idx_->perimetre && k >= 1 && size_t(k) < idx_->coinsPerimetre.size()) {
        // Worked out at the first request and kept; IndexePerimetre sets every pret back to false
        // when it rebuilds the table.
        IndexMaillage::Coin& e = idx_->coinsPerimetre[size_t(k)];
        if (!e.pret) e = coin();
        return e;
    }
    return coin();
}

namespace {

// The answer of the rules of a quadrant for four values; 0 when none holds.
int Reponse(int quadrant, double D1, double D2, double L1, double L2)
{
    for (const Regle& r : Regles[quadrant])
        if (Signe(D1, r.d1) && Signe(D2, r.d2) && Signe(L1, r.l1) && Signe(L2, r.l2)) return r.resultat;
    return 0;
}

} // namespace

// Judges the position by the corner at row k alone, which is sound only if that corner is the
// nearest one. L1 and L2 tell the side of the lines arriving at and leaving the corner, D1 and D2
// whether the position lies towards the previous and the next point.
int64_t maillage::InterieurCoin(double x, double y, int64_t k)
{
    const IndexMaillage::Coin c = CoinDeLigne(k);
    const double xa = c.xa, ya = c.ya, xb = c.xb, yb = c.yb, xc = c.xc, yc = c.yc;
    // Far from the origin the plain rounding leaves noise where exact values are 0,
    // which no rule expects: a position on the perimeter must read as on it.
    const double L1 = VectorielArrondi(x, y, xa, ya, xc, yc);
    const double L2 = VectorielArrondi(x, y, xc, yc, xb, yb);
    const double D1 = ScalaireArrondi(x, y, xc, yc, xa, ya);
    const double D2 = ScalaireArrondi(x, y, xc, yc, xb, yb);
    if (c.quadrant < 0) return -1;
    const int r = Reponse(c.quadrant, D1, D2, L1, L2);
    if (r != 0) return r;
    // No rule fits the four signs: a beep signals it and the position counts as not inside.
    ihm().Beep();
    return -1;
}

// Answers 1 or -1 when every corner that may be the nearest agrees over the whole cell, and 2 when
// the cell cannot be settled. It never answers 0, which in verdicts means not worked out yet.
signed char maillage::VerdictCellule(int64_t cellule)
{
    const ArbrePerimetre& arbre = *idx_->perimetre;
    const std::vector<uint32_t>& candidats = arbre.CandidatsCellule(cellule);
    if (candidats.empty()) return 2;
    double x0, y0, x1, y1;
    arbre.Carre(cellule, x0, y0, x1, y1);
    const double cx[4] = {x0, x1, x0, x1}, cy[4] = {y0, y0, y1, y1};
    int verdict = 0;
    for (uint32_t i : candidats) {
        const IndexMaillage::Coin c = CoinDeLigne(arbre.Entree(i).cle);
        int r = -1;
        if (c.quadrant >= 0) {
            // Each value is linear in the position: the same clear sign at the four
            // corners of the cell, beyond its rounding, holds over the whole cell.
            const double m = std::max(MaxAbs(c.xa, c.ya, c.xb, c.yb, c.xc, c.yc), MaxAbs(x0, y0, x1, y1, 0, 0));
            double v[4][4];
            for (int j = 0; j < 4; ++j) {
                const double x = cx[j], y = cy[j];
                v[0][j] = (c.xc - c.xa) * (y - c.ya) - (x - c.xa) * (c.yc - c.ya);  // L1
                v[1][j] = (c.xb - c.xc) * (y - c.yc) - (x - c.xc) * (c.yb - c.yc);  // L2
                v[2][j] = (c.xa - c.xc) * (x - c.xc) + (c.ya - c.yc) * (y - c.yc);  // D1
                v[3][j] = (c.xb - c.xc) * (x - c.xc) + (c.yb - c.yc) * (y - c.yc);  // D2
            }
            const double w = x1 - x0 + y1 - y0;
            const double ea = std::fabs(c.xc - c.xa) + std::fabs(c.yc - c.ya), eb = std::fabs(c.xb - c.xc) + std::fabs(c.yb - c.yc);
            const double da = MaxAbs(x0 - c.xa, x1 - c.xa, y0 - c.ya, y1 - c.ya, 0, 0) * 2 + w;
            const double dc = MaxAbs(x0 - c.xc, x1 - c.xc, y0 - c.yc, y1 - c.yc, 0, 0) * 2 + w;
            const double bruit[4] = {4 * BruitProduit(m, ea, da, da, ea) + 2e-12, 4 * BruitProduit(m, eb, dc, dc, eb) + 2e-12,
                                     4 * BruitProduit(m, ea, dc, dc, ea) + 2e-12, 4 * BruitProduit(m, eb, dc, dc, eb) + 2e-12};
            double signes[4];
            for (int q = 0; q < 4; ++q) {
                const bool positif = v[q][0] > 0;
                // Written as a negated comparison so that a NaN, like a value within its noise,
                // leaves the cell unsettled.
                for (int j = 0; j < 4; ++j)
                    if ((v[q][j] > 0) != positif || !(std::fabs(v[q][j]) > bruit[q])) return 2;
                signes[q] = positif ? 1 : -1;
            }
            // v is filled in the order L1, L2, D1, D2 while Reponse takes D1, D2, L1, L2, hence
            // the indices 2, 3, 0, 1.
            r = Reponse(c.quadrant, signes[2], signes[3], signes[0], signes[1]);
            if (r == 0) return 2;
        }
        // The first candidate sets the verdict; a single one that differs sends the cell to the
        // search.
        if (verdict == 0) verdict = r;
        else if (verdict != r) return 2;
    }
    return static_cast<signed char>(verdict);
}

int64_t maillage::InterieurPerimetre(double x, double y)
{
    if (std::isnan(x) || std::isnan(y)) return -1;
    // The nearest unmarked perimeter point, at any distance.
    int64_t k = 0;
    // This call comes before any read of the tree or the verdicts, because it rebuilds them if a
    // perimeter point has moved.
    if (PerimetreIndexe()) {
        if (idx_->perimetre->Vide()) return -1;
        // A cell where every corner that can be the nearest gives the same answer over
        // the whole cell needs no search: it is that answer.
        const int64_t cellule = idx_->perimetre->Cellule(x, y);
        if (cellule >= 0 && size_t(cellule) < idx_->verdicts.size()) {
            signed char& v = idx_->verdicts[size_t(cellule)];
            if (v == 0) v = VerdictCellule(cellule);
            // A 2 goes on to the search below, and being stored it is not worked out again.
            if (v == 1 || v == -1) return v;
        }
        double d;
        k = idx_->perimetre->PlusProche(x, y, d).cle;
    } else {
        double best = INFINITY;
        const int64_t N = PointsPerimetre->NbLignes;
        for (int64_t i = 1; i <= N; ++i) {
            if (PointsPerimetre->Get(i, 2) != 0) continue;
            const int64_t p = PointDeLigne(i);
            const double d = DistancePoints(X(p), Y(p), x, y);
            // Strictly nearer, so a point cited by several unmarked rows is taken at the first of
            // them, the same row that IndexePerimetre keeps as its key.
            if (d < best) {
                best = d;
                k = i;
            }
        }
        // No unmarked row, or a position no distance can be measured to.
        if (k == 0) return -1;
    }
    return InterieurCoin(x, y, k);
}
