// Triangle creation: sweeps of ever finer scan grids, each uncovered position inside
// the perimeter getting the best acceptable triangle of its nearest points.
#include "mesh/maillage.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>
#include <vector>

void maillage::AjoutElement(int64_t a, int64_t b, int64_t c)
{
    Elements->AddLigne(Elements->NbLignes + 1);
    const int64_t r = Elements->NbLignes;
    Elements->Put(r, 1, double(a));
    Elements->Put(r, 2, double(b));
    Elements->Put(r, 3, double(c));
    if (idx_ && idx_->elements) {
        const double m = idx_->marge;
        const std::array<double, 4> boite = {std::min({X(a), X(b), X(c)}) - m, std::min({Y(a), Y(b), Y(c)}) - m,
                                             std::max({X(a), X(b), X(c)}) + m, std::max({Y(a), Y(b), Y(c)}) + m};
        if (idx_->boites.size() <= size_t(r)) idx_->boites.resize(size_t(r) + 1);
        idx_->boites[size_t(r)] = boite;
        idx_->plusGrandElement = std::max({idx_->plusGrandElement, boite[2] - boite[0], boite[3] - boite[1]});
        idx_->elements->Ajoute(r, boite[0], boite[1], boite[2], boite[3]);
        std::array<int64_t, 4> k = {a, b, c, 0};
        std::sort(k.begin(), k.begin() + 3);
        idx_->coins.emplace(k, r);
    }
}

int64_t maillage::ElementCite2fois(int64_t a, int64_t b, int64_t c)
{
    if (idx_ && idx_->elements) {
        std::array<int64_t, 4> k = {a, b, c, 0};
        std::sort(k.begin(), k.begin() + 3);
        auto it = idx_->coins.find(k);
        return it == idx_->coins.end() ? 0 : it->second;
    }
    for (int64_t i = 1; i <= Elements->NbLignes; ++i) {
        const int64_t u = Coin(i, 1), v = Coin(i, 2),
                      w = Coin(i, 3);
        if ((u == a && v == b && w == c) || (u == a && v == c && w == b) || (u == b && v == a && w == c) ||
            (u == b && v == c && w == a) || (u == c && v == a && w == b) || (u == c && v == b && w == a))
            return i;
    }
    return 0;
}

namespace {

double AireSignee(double xa, double ya, double xb, double yb, double xc, double yc)
{
    return ((xb * yc - xc * yb) - (xa * yc - xc * ya) + (xa * yb - xb * ya)) / 2;
}

} // namespace

int64_t maillage::ElementSensTrigoSAV(int64_t a, int64_t b, int64_t c)
{
    return Arrondi12(AireSignee(X(a), Y(a), X(b), Y(b), X(c), Y(c))) < 0 ? -1 : 1;
}

double maillage::SurfaceElementSAV(int64_t a, int64_t b, int64_t c)
{
    return AireSignee(X(a), Y(a), X(b), Y(b), X(c), Y(c));
}

int64_t maillage::PointDansTriangle(double x, double y, int64_t& a, int64_t& b, int64_t& c)
{
    double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    if (Arrondi12(AireSignee(xa, ya, xb, yb, xc, yc)) < 0) {
        std::swap(b, c);
        std::swap(xb, xc);
        std::swap(yb, yc);
    }
    return (ProduitVectoriel(x, y, xa, ya, xb, yb) > 0 && ProduitVectoriel(x, y, xb, yb, xc, yc) > 0 &&
            ProduitVectoriel(x, y, xc, yc, xa, ya) > 0)
               ? 1
               : 0;
}

double maillage::QualiteTriangle(int64_t a, int64_t b, int64_t c)
{
    const double xa = X(a), ya = Y(a), xb = X(b), yb = Y(b), xc = X(c), yc = Y(c);
    const double V = ProduitVectoriel(xa, ya, xb, yb, xc, yc);
    const double S = (xb - xa) * (xb - xa) + (yb - ya) * (yb - ya) + (xc - xa) * (xc - xa) + (yc - ya) * (yc - ya) +
                     (xc - xb) * (xc - xb) + (yc - yb) * (yc - yb);
    if (S == 0) return 10;
    return Arrondi12(V / S);
}

double maillage::SommeCoordonnees(int64_t a, int64_t b, int64_t c)
{
    return X(b) + X(a) + X(c) + Y(a) + Y(b) + Y(c);
}

int64_t maillage::Cherche3ptsProches(double x, double y, int64_t& p1, int64_t& p2, int64_t& p3)
{
    const double rayon = 10 * TailleMaille;
    Candidats cand;
    auto insere = [&](int64_t i, double xi, double yi, double d) {
        if (!(d < rayon) || (cand.n == 5 && !(cand.e[4][3] > d))) return;
        int pos = 0;
        while (pos < cand.n && cand.e[size_t(pos)][3] <= d) ++pos;
        const int fin = std::min(cand.n, 4);
        for (int k = fin; k > pos; --k) cand.e[size_t(k)] = cand.e[size_t(k - 1)];
        cand.e[size_t(pos)] = {double(i), xi, yi, d};
        if (cand.n < 5) ++cand.n;
    };
    if (idx_ && idx_->points) {
        const std::vector<IndexMaillage::Trouve>& vus = idx_->vus;
        const size_t m = idx_->PlusProches(x, y, rayon, 5);
        for (size_t k = 0; k < m; ++k) cand.e[k] = {double(vus[k].i), vus[k].x, vus[k].y, vus[k].d};
        cand.n = int(m);
    } else {
        for (int64_t i = 1; i <= Points->NbLignes; ++i) insere(i, X(i), Y(i), DistancePoints(X(i), Y(i), x, y));
    }

    struct Accepte {
        int64_t a, b, c;
        double q;
    };
    Accepte acc[10];
    int nacc = 0;
    static const int triples[10][3] = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                       {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    for (const auto& t : triples) {
        if (t[2] >= cand.n) continue;
        int64_t a = TronqueVersZero(cand.e[size_t(t[0])][0]);
        int64_t b = TronqueVersZero(cand.e[size_t(t[1])][0]);
        int64_t c = TronqueVersZero(cand.e[size_t(t[2])][0]);
        if (PointDansTriangle(x, y, a, b, c) != 1) continue;
        if (NoeudProcheDansElement(a, b, c, cand) != 0) continue;
        if (NoeudProchePresElt(a, b, c, cand) != 0) continue;
        if (ElementCite2fois(a, b, c) != 0) continue;
        if (ElementsCroises(a, b, c) != 0) continue;
        const double q = QualiteTriangle(a, b, c);
        if (!(q > RatioMax)) continue;
        int pos = 0;
        while (pos < nacc && acc[pos].q >= q) ++pos;
        for (int k = nacc; k > pos; --k) acc[k] = acc[k - 1];
        acc[pos] = {a, b, c, q};
        ++nacc;
    }
    // The choice, then the guard: a chosen triangle across a side of the perimeter
    // cannot belong to a sound mesh (that side's ends may lie beyond the five nearest
    // points), so it is dropped and the choice made again among the others. A point
    // inside or on the triangle is nearer than its farthest corner: a candidate.
    for (;;) {
        if (nacc == 0) return 0;
        int choix = 0;
        if (nacc >= 2 && Module1::EgalApprox(acc[0].q, acc[1].q)) {
            const double s1 = SommeCoordonnees(acc[0].a, acc[0].b, acc[0].c);
            const double s2 = SommeCoordonnees(acc[1].a, acc[1].b, acc[1].c);
            choix = s2 > s1 ? 0 : 1;
        }
        if (!CoupePerimetre(acc[choix].a, acc[choix].b, acc[choix].c)) {
            p1 = acc[choix].a;
            p2 = acc[choix].b;
            p3 = acc[choix].c;
            return 1;
        }
        for (int k = choix; k + 1 < nacc; ++k) acc[k] = acc[k + 1];
        --nacc;
    }
}

int64_t maillage::AjoutElements()
{
    LibereIndex();
    IndexePoints();
    IndexePerimetre();
    IndexeTriangles();
    IndexeCotesPerimetre();
    const bool gardeOccupation = idx_ && idx_->elements;
    int64_t diviseur = 5, k = 0;
    int64_t resultat = 0;
    for (;;) {
        ++k;
        bool trouve = false;
        const double s = TailleMaille / double(diviseur);
        // A step that cannot move the scan on would never end the sweep.
        if (!(s > 0) || xmin + s == xmin || ymin + s == ymin || xmax + s == xmax || ymax + s == ymax) {
            resultat = 1;
            break;
        }
        for (double x = xmin; x <= xmax; x += s) {
            for (double y = ymin; y <= ymax; y += s) {
                // With the indexes the cheap test comes first: most positions lie in a
                // triangle already, and the perimeter search is the dearer one.
                if (gardeOccupation) {
                    if (ExterieurElements(x, y) != 1 || InterieurPerimetre(x, y) != 1) continue;
                } else if (InterieurPerimetre(x, y) != 1 || ExterieurElements(x, y) != 1) {
                    continue;
                }
                trouve = true;
                int64_t p1 = 0, p2 = 0, p3 = 0;
                if (Cherche3ptsProches(x, y, p1, p2, p3) == 1) {
                    AjoutElement(p1, p2, p3);
                    Evenements();
                }
            }
        }
        ++diviseur;
        RatioMax = 0.8 * RatioMax;
        if (!trouve || k == 10) {
            resultat = k == 10 ? 1 : 0;
            break;
        }
    }
    // The sweeps look at the five nearest points of a position: a place whose corners
    // are farther stays open, and a small one may fall between the positions. After a
    // complete mesh there is none, and nothing changes. The checks of the mesh request
    // judge what is left.
    BoucheTrous();
    LibereIndex();
    return resultat;
}
