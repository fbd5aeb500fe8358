// After the sweeps: the places they left uncovered, closed by triangles cut from their
// outlines, and the points they left out taken in. The sweeps look at the five points
// nearest a position, so a place whose corners are farther stays open whatever the
// size; a complete mesh has no such place and is left as it is.
#include "mesh/maillage.h"

#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Cote = std::pair<int64_t, int64_t>;

bool Contient(const std::vector<Cote>& v, int64_t a, int64_t b)
{
    return std::binary_search(v.begin(), v.end(), Cote{a, b});
}

} // namespace

void maillage::RemplaceElement(int64_t r, int64_t a, int64_t b, int64_t c)
{
    const int64_t u = Coin(r, 1), v = Coin(r, 2), w = Coin(r, 3);
    if (idx_ && idx_->elements) {
        IndexMaillage& ix = *idx_;
        ix.dernierContenant = 0;
        if (size_t(r) < ix.boites.size()) {
            const auto& b0 = ix.boites[size_t(r)];
            ix.elements->Retire(r, b0[0], b0[1], b0[2], b0[3]);
        }
        std::array<int64_t, 4> k = {u, v, w, 0};
        std::sort(k.begin(), k.begin() + 3);
        auto it = ix.coins.find(k);
        if (it != ix.coins.end() && it->second == r) ix.coins.erase(it);
    }
    Elements->Put(r, 1, double(a));
    Elements->Put(r, 2, double(b));
    Elements->Put(r, 3, double(c));
    if (idx_ && idx_->elements) {
        IndexMaillage& ix = *idx_;
        const double m = ix.marge;
        const std::array<double, 4> boite = {std::min({X(a), X(b), X(c)}) - m, std::min({Y(a), Y(b), Y(c)}) - m,
                                             std::max({X(a), X(b), X(c)}) + m, std::max({Y(a), Y(b), Y(c)}) + m};
        if (ix.boites.size() <= size_t(r)) ix.boites.resize(size_t(r) + 1);
        ix.boites[size_t(r)] = boite;
        ix.plusGrandElement = std::max({ix.plusGrandElement, boite[2] - boite[0], boite[3] - boite[1]});
        ix.elements->Ajoute(r, boite[0], boite[1], boite[2], boite[3]);
        std::array<int64_t, 4> k = {a, b, c, 0};
        std::sort(k.begin(), k.begin() + 3);
        ix.coins.emplace(k, r);
    }
}

int64_t maillage::BoucheTrous()
{
    const int64_t ne = Elements->NbLignes, nb = Points->NbLignes, N = PointsPerimetre->NbLignes;
    if (nb < 3 || N < 4 || Elements->NbColonnes < 3) return 0;

    // The directed sides of the triangles and of the walk along the perimeter.
    std::vector<Cote> cotes, bord;
    std::vector<char> utilise(size_t(nb) + 1, 0);
    cotes.reserve(size_t(3 * ne));
    for (int64_t r = 1; r <= ne; ++r) {
        const int64_t a = Coin(r, 1), b = Coin(r, 2), c = Coin(r, 3);
        if (a < 1 || b < 1 || c < 1 || a > nb || b > nb || c > nb) return 1;
        cotes.insert(cotes.end(), {{a, b}, {b, c}, {c, a}});
        utilise[size_t(a)] = utilise[size_t(b)] = utilise[size_t(c)] = 1;
    }
    std::sort(cotes.begin(), cotes.end());
    // A side run twice the same way: two triangles overlap, which no filling mends.
    if (std::adjacent_find(cotes.begin(), cotes.end()) != cotes.end()) return 1;
    for (int64_t r = 1; r < N; ++r) {
        const int64_t u = PointDeLigne(r), v = PointDeLigne(r + 1);
        if (u < 1 || v < 1 || u > nb || v > nb) return 1;
        if (u != v) bord.push_back({u, v});
    }
    std::sort(bord.begin(), bord.end());

    // The outline of the open places, each edge with the place on its left: a triangle
    // side that nothing lies beyond (reversed), and a perimeter side that no triangle
    // lies along.
    std::vector<Cote> contour;
    for (const Cote& s : cotes)
        if (!Contient(cotes, s.second, s.first) && !Contient(bord, s.first, s.second))
            contour.push_back({s.second, s.first});
    for (const Cote& s : bord)
        if (!Contient(cotes, s.first, s.second)) contour.push_back(s);
    std::sort(contour.begin(), contour.end());
    if (std::adjacent_find(contour.begin(), contour.end()) != contour.end()) return 1;

    int64_t ouverts = 0;
    std::vector<char> surContour(size_t(nb) + 1, 0);
    for (const Cote& s : contour) surContour[size_t(s.first)] = surContour[size_t(s.second)] = 1;
    // Points that no triangle uses and no outline passes through: taken in afterwards.
    std::vector<char> libres(size_t(nb) + 1, 0);
    for (int64_t i = 1; i <= nb; ++i) libres[size_t(i)] = !utilise[size_t(i)] && !surContour[size_t(i)];

    // The outline in loops. At a point where two places touch, the next edge is the
    // first clockwise from the way back, which keeps each loop around one place.
    std::vector<char> pris(contour.size(), 0);
    std::vector<std::vector<int64_t>> boucles;
    for (size_t e0 = 0; e0 < contour.size(); ++e0) {
        if (pris[e0]) continue;
        std::vector<int64_t> boucle;
        size_t e = e0;
        bool ferme = false;
        for (size_t pas = 0; pas <= contour.size(); ++pas) {
            pris[e] = 1;
            const int64_t u = contour[e].first, v = contour[e].second;
            boucle.push_back(u);
            const double retour = std::atan2(Y(u) - Y(v), X(u) - X(v));
            auto r = std::equal_range(contour.begin(), contour.end(), Cote{v, INT64_MIN},
                                      [](const Cote& p, const Cote& q) { return p.first < q.first; });
            size_t suivant = contour.size();
            double meilleur = 0;
            for (auto it = r.first; it != r.second; ++it) {
                const size_t k = size_t(it - contour.begin());
                if (pris[k] && k != e0) continue;
                const int64_t w = it->second;
                double tour = retour - std::atan2(Y(w) - Y(v), X(w) - X(v));
                while (tour <= 0) tour += 2 * M_PI;
                while (tour > 2 * M_PI) tour -= 2 * M_PI;
                if (suivant == contour.size() || tour < meilleur) {
                    suivant = k;
                    meilleur = tour;
                }
            }
            if (suivant == contour.size()) break;
            if (suivant == e0) {
                ferme = true;
                break;
            }
            e = suivant;
        }
        if (ferme) boucles.push_back(std::move(boucle));
        else ++ouverts;
    }
    for (const auto& b : boucles)
        if (!BoucheBoucle(b, libres)) ++ouverts;

    for (int64_t i = 1; i <= nb; ++i)
        if (libres[size_t(i)] && !InserePoint(i)) ++ouverts;
    return ouverts;
}

bool maillage::BoucheBoucle(std::vector<int64_t> boucle, const std::vector<char>& libres)
{
    // Only a place on the left of its outline, of some area, is inside.
    double aire = 0;
    for (size_t i = 0; i < boucle.size(); ++i) {
        const int64_t a = boucle[i], b = boucle[(i + 1) % boucle.size()];
        aire += X(a) * Y(b) - X(b) * Y(a);
    }
    if (!(aire > 0)) return false;
    // Cut off the best ear at each step: a corner turning left whose triangle holds no
    // point and crosses nothing.
    while (boucle.size() >= 3) {
        const size_t n = boucle.size();
        size_t meilleure = n;
        double qMeilleure = 0;
        for (size_t i = 0; i < n; ++i) {
            const int64_t a = boucle[(i + n - 1) % n], b = boucle[i], c = boucle[(i + 1) % n];
            if (a == c || CoteDeLigne(X(c), Y(c), X(a), Y(a), X(b), Y(b)) <= 0) continue;
            if (!TriangleAdmis(a, b, c, &libres) || ElementsCroises(a, b, c) != 0 || ElementCite2fois(a, b, c) != 0)
                continue;
            const double q = QualiteTriangle(a, b, c);
            if (meilleure == n || q > qMeilleure) {
                meilleure = i;
                qMeilleure = q;
            }
        }
        if (meilleure == n) {
            // A spike out and back along a side with nothing on either hand: the side
            // goes, the place around it stays.
            bool pointe = false;
            for (size_t i = 0; i < n && !pointe && n > 3; ++i)
                if (boucle[(i + n - 1) % n] == boucle[(i + 1) % n]) {
                    boucle.erase(boucle.begin() + std::ptrdiff_t(i));
                    boucle.erase(boucle.begin() + std::ptrdiff_t(i < boucle.size() ? i : 0));
                    pointe = true;
                }
            if (pointe) continue;
            return false;
        }
        AjoutElement(boucle[(meilleure + n - 1) % n], boucle[meilleure], boucle[(meilleure + 1) % n]);
        boucle.erase(boucle.begin() + std::ptrdiff_t(meilleure));
        if (n == 3) return true;
    }
    return boucle.empty();
}

bool maillage::InserePoint(int64_t p)
{
    const double x = X(p), y = Y(p);
    // The triangle holding the point, and the side it lies on (-1 strictly inside).
    int64_t ligne = 0;
    int cote = -1;
    auto essaie = [&](int64_t r) {
        if (ligne != 0) return;
        const int64_t k[3] = {Coin(r, 1), Coin(r, 2), Coin(r, 3)};
        int zeros = 0, sur = -1;
        for (int s = 0; s < 3; ++s) {
            const int64_t u = k[s], v = k[(s + 1) % 3];
            const double d = VectorielArrondi(x, y, X(u), Y(u), X(v), Y(v));
            if (d < 0) return;
            if (d == 0) {
                ++zeros;
                sur = s;
            }
        }
        if (zeros > 1) return;  // at a corner: a duplicate point
        ligne = r;
        cote = sur;
    };
    if (idx_ && idx_->elements) {
        for (int64_t r : idx_->elements->Case(x, y)) essaie(r);
    } else {
        for (int64_t r = 1; r <= Elements->NbLignes && ligne == 0; ++r) essaie(r);
    }
    if (ligne == 0) return false;
    int64_t k[3] = {Coin(ligne, 1), Coin(ligne, 2), Coin(ligne, 3)};
    if (cote < 0) {
        RemplaceElement(ligne, k[0], k[1], p);
        AjoutElement(k[1], k[2], p);
        AjoutElement(k[2], k[0], p);
        return true;
    }
    // On the side u-v: that triangle and the one beyond the side are each cut in two.
    const int64_t u = k[cote], v = k[(cote + 1) % 3], w = k[(cote + 2) % 3];
    int64_t voisin = 0, d = 0;
    for (int64_t r = 1; r <= Elements->NbLignes && voisin == 0; ++r) {
        const int64_t q[3] = {Coin(r, 1), Coin(r, 2), Coin(r, 3)};
        for (int s = 0; s < 3; ++s)
            if (q[s] == v && q[(s + 1) % 3] == u) {
                voisin = r;
                d = q[(s + 2) % 3];
            }
    }
    RemplaceElement(ligne, u, p, w);
    AjoutElement(p, v, w);
    if (voisin != 0) {
        RemplaceElement(voisin, v, p, d);
        AjoutElement(p, u, d);
    }
    return true;
}
