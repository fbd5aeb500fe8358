// Perimeter preparation: the plate's side checks, the division of the sides, the
// refusal of points too close and the link marks.
#include "mesh/maillage.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

int64_t maillage::VerifPerimetreFlexPlaque()
{
    const cArray& p = *Perimetre;
    const double T = TailleMaille;
    int64_t prec = 1;
    for (int64_t i = 2; i <= p.NbLignes; ++i) {
        const double dx = p.Get(i, 1) - p.Get(prec, 1), dy = p.Get(i, 2) - p.Get(prec, 2);
        const double L = std::sqrt(dx * dx + dy * dy);
        if (Module1::EgalApprox(L, 0)) {
            CacheProgression();
            Module1::AfficheErreurNum2(Module1::erreur35(), i - 1, i);
            return 1;
        }
        if (!Module1::EgalApprox(dx, 0) && !Module1::EgalApprox(dy, 0)) {
            CacheProgression();
            Module1::AfficheErreurNum2(Module1::erreur36(), i - 1, i);
            return 1;
        }
        const double r = L / T;
        if (!Module1::EgalApprox(r, std::round(r))) {
            CacheProgression();
            Module1::AfficheErreurNum2(Module1::erreur37(), i - 1, i);
            MontreProgression();
        }
        prec = i;
    }
    return 0;
}

int64_t maillage::PointTresProche(double x, double y)
{
    const double r = TailleMaille / 5;
    if (idx_ && idx_->points) {
        int64_t best = 0;
        idx_->points->Parcourt(x, y, r, [&](const GrillePoints::Entree& e) {
            if ((best == 0 || e.i < best) && DistancePoints(e.x, e.y, x, y) <= r) best = e.i;
        });
        return best;
    }
    for (int64_t i = 1; i <= Points->NbLignes; ++i)
        if (DistancePoints(X(i), Y(i), x, y) <= r) return i;
    return 0;
}

int64_t maillage::CalculPerimetreDetail()
{
    const cArray& p = *Perimetre;
    const double T = TailleMaille;
    Points->Raz();
    PointsPerimetre->Raz();
    Points->AddLigne(1);
    PointsPerimetre->AddLigne(1);
    Points->Put(1, 1, p.Get(1, 1));
    Points->Put(1, 2, p.Get(1, 2));
    PointsPerimetre->Put(1, 1, 1);
    LibereIndex();
    IndexePoints();

    auto place = [&](double x, double y) {
        const int64_t k = PointTresProche(x, y);
        int64_t num = k;
        if (k == 0) {
            Points->AddLigne(Points->NbLignes + 1);
            num = Points->NbLignes;
            Points->Put(num, 1, x);
            Points->Put(num, 2, y);
            if (idx_ && idx_->points) idx_->points->Ajoute(num, x, y);
        }
        PointsPerimetre->AddLigne(PointsPerimetre->NbLignes + 1);
        PointsPerimetre->Put(PointsPerimetre->NbLignes, 1, double(num));
    };

    int64_t prec = 1;
    for (int64_t i = 2; i <= p.NbLignes; ++i) {
        const double xp = p.Get(prec, 1), yp = p.Get(prec, 2);
        const double xi = p.Get(i, 1), yi = p.Get(i, 2);
        const double dx = xi - xp, dy = yi - yp;
        const double L = std::sqrt(dx * dx + dy * dy);
        const int64_t n = T > 0 ? ArrondiEntier(L / T - 1) : 0;
        if (n >= 1) {
            const double qx = dx / double(n + 1), qy = dy / double(n + 1);
            for (int64_t j = 1; j <= n; ++j) place(xp + double(j) * qx, yp + double(j) * qy);
        }
        place(xi, yi);
        prec = i;
    }
    LibereIndex();
    return 0;
}

int64_t maillage::Verif2noeudsTropProche()
{
    const int64_t N = PointsPerimetre->NbLignes;
    const double seuil = TailleMaille / 2;
    auto signale = [&](int64_t i, int64_t j) {
        CacheProgression();
        Module1::AfficheErreurNum2(Module1::erreur38(), i, j);
        return int64_t(1);
    };
    const int64_t nb = Points->NbLignes;
    bool horsTable = false;
    for (int64_t r = 1; r <= N - 1 && !horsTable; ++r) {
        const int64_t p = PointDeLigne(r);
        horsTable = p < 1 || p > nb;
    }
    if (!Indexe || horsTable) {
        for (int64_t i = 1; i <= N - 2; ++i)
            for (int64_t j = i + 1; j <= N - 1; ++j) {
                const int64_t a = PointDeLigne(i), b = PointDeLigne(j);
                if (a == b) continue;
                if (DistancePoints(X(a), Y(a), X(b), Y(b)) <= seuil) return signale(i, j);
            }
        return 0;
    }
    // For each row in order, the first later row (below N) holding another point
    // within the threshold: the pair a scan of all pairs would meet first.
    std::unordered_map<int64_t, std::vector<int64_t>> lignes;
    for (int64_t r = 1; r <= N - 1; ++r) lignes[PointDeLigne(r)].push_back(r);
    LibereIndex();
    IndexePoints();
    const GrillePoints& g = *idx_->points;
    for (int64_t i = 1; i <= N - 2; ++i) {
        const int64_t a = PointDeLigne(i);
        const double xa = X(a), ya = Y(a);
        int64_t jmin = 0;
        g.Parcourt(xa, ya, seuil, [&](const GrillePoints::Entree& e) {
            if (e.i == a || DistancePoints(xa, ya, e.x, e.y) > seuil) return;
            auto it = lignes.find(e.i);
            if (it == lignes.end()) return;
            auto j = std::upper_bound(it->second.begin(), it->second.end(), i);
            if (j != it->second.end() && (jmin == 0 || *j < jmin)) jmin = *j;
        });
        if (jmin != 0) {
            LibereIndex();
            return signale(i, jmin);
        }
    }
    LibereIndex();
    return 0;
}

int64_t maillage::MarquagePointsLiaisons()
{
    const int64_t N = PointsPerimetre->NbLignes;
    // First pass: a row is marked when its point occurs in another row.
    if (Indexe) {
        std::unordered_map<int64_t, int64_t> compte;
        for (int64_t r = 1; r <= N; ++r) ++compte[PointDeLigne(r)];
        for (int64_t r = 1; r <= N; ++r)
            if (compte[PointDeLigne(r)] > 1) Marque(r, 1);
    } else {
        for (int64_t i = 1; i <= N; ++i)
            for (int64_t j = 1; j <= N; ++j)
                if (i != j && PointDeLigne(i) == PointDeLigne(j)) {
                    Marque(i, 1);
                    Marque(j, 1);
                }
    }
    // Second pass: only the rows strictly inside a run of marked rows keep the mark.
    bool dansSuite = false;
    for (int64_t r = 1; r <= N; ++r) {
        if (PointsPerimetre->Get(r, 2) == 1) {
            if (!dansSuite) {
                Marque(r, 0);
                dansSuite = true;
            }
        } else if (dansSuite) {
            Marque(r - 1, 0);
            dansSuite = false;
        }
    }
    return 0;
}
