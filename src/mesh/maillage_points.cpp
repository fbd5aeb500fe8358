// Interior points: a grid over the perimeter's box, kept where no point is near and
// where the inside test does not call it outside.
#include "mesh/maillage.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <vector>

// Returns the lowest-numbered point strictly nearer than half a mesh size, or -1. The table scan
// can stop at its first hit, while the index may visit points in another order, so that path keeps
// the smallest number seen.
int64_t maillage::PointProche(double x, double y)
{
    const double r = TailleMaille / 2;
    if (idx_ && idx_->points) {
        int64_t best = -1;
        idx_->points->Parcourt(x, y, r, [&](const GrillePoints::Entree& e) {
            if ((best < 0 || e.i < best) && DistancePoints(e.x, e.y, x, y) < r) best = e.i;
        });
        return best;
    }
    for (int64_t i = 1; i <= Points->NbLignes; ++i)
        if (DistancePoints(X(i), Y(i), x, y) < r) return i;
    return -1;
}

int64_t maillage::AjoutPointsMaillage()
{
    const cArray& p = *Perimetre;
    const double T = TailleMaille;
    // The box starts from row 1, so the perimeter needs at least one row. It is set before the
    // mesh size is checked, and AjoutElements scans the same box later.
    xmin = xmax = p.Get(1, 1);
    ymin = ymax = p.Get(1, 2);
    for (int64_t i = 2; i <= p.NbLignes; ++i) {
        const double x = p.Get(i, 1), y = p.Get(i, 2);
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }
    // Written as a negation so that a NaN mesh size is refused as well as zero or a negative one.
    if (!(T > 0)) return 0;
    const int64_t nx = ArrondiEntier((xmax - xmin) / T);
    const int64_t ny = ArrondiEntier((ymax - ymin) / T);
    if (ny < 1) return 0;
    // The step is stretched so that the last column falls on xmax: a width of 10 with a mesh size
    // of 3 gives 3 steps of 3.33. With nx at 0 this quotient is unusable, and the break in the
    // loop below keeps it from being read.
    const double sx = (xmax - xmin) / double(nx);
    const double sy = (ymax - ymin) / double(ny);
    LibereIndex();
    IndexePoints();
    int64_t u = Points->NbLignes;
    for (int64_t j = 0; j <= ny; ++j) {
        if (nx < 1) break;
        for (int64_t k = 0; k <= nx; ++k) {
            const double x = double(k) * sx + xmin;
            const double y = double(j) * sy + ymin;
            if (PointProche(x, y) < 0) {
                ++u;
                Points->AddLigne(u);
                Points->Put(u, 1, x);
                Points->Put(u, 2, y);
                // The new point joins the index at once, so that the following grid positions are
                // tested against it too.
                if (idx_ && idx_->points) idx_->points->Ajoute(u, x, y);
                Evenements();
            }
        }
    }
    LibereIndex();
    return 0;
}

void maillage::SupPointExternePerimetre()
{
    // P becomes the highest point number the perimeter uses. Rows up to P are never removed, since
    // the perimeter refers to points by number.
    int64_t P = 1;
    for (int64_t r = 1; r <= PointsPerimetre->NbLignes; ++r) {
        const int64_t p = PointDeLigne(r);
        if (p > P) P = p;
    }
    if (!Indexe) {
        int64_t i = P + 1;
        while (i <= Points->NbLignes) {
            // After a removal the next point takes row i, so i moves on only when the point is
            // kept.
            if (InterieurPerimetre(X(i), Y(i)) < 0) Points->SupLigne(i);
            else ++i;
        }
        return;
    }
    // The inside test reads the perimeter points only, which stay: the points are
    // judged in order, then the kept ones close up in one pass.
    LibereIndex();
    IndexePerimetre();
    const int64_t n = Points->NbLignes;
    int64_t garde = P;
    for (int64_t i = P + 1; i <= n; ++i) {
        const double x = X(i), y = Y(i);
        if (InterieurPerimetre(x, y) < 0) continue;
        // With P = 4, n = 8 and points 5 and 7 outside, 6 moves to row 5 and 8 to row 6, then rows
        // 8 and 7 go. Since garde never passes i, no row is overwritten before it is read.
        ++garde;
        if (garde != i)
            for (int64_t c = 1; c <= Points->NbColonnes; ++c) Points->Put(garde, c, Points->Get(i, c));
    }
    for (int64_t i = n; i > garde && i > P; --i) Points->SupLigne(i);
    LibereIndex();
}
