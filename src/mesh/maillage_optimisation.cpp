// Mesh optimisation: exchanges of the common side of two triangles when both new ones
// are better, then each interior point moved to the mean of its neighbours.
#include "mesh/maillage.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Improves a triangle mesh in place, in two independent steps. The first rewrites only rows of
// Elements, in passes over pairs of triangles that share a side, until a pass changes nothing or
// ten have run. The second leaves Elements alone and moves points. Each has a quick path through a
// table and a plain scan, and both paths take their candidates in the same order. The key of a
// directed side holds its start in the upper 32 bits and its end in the lower, so a side and its
// reverse have different keys.
uint64_t CleCote(int64_t u, int64_t v) { return (uint64_t(uint32_t(u)) << 32) | uint64_t(uint32_t(v)); }

} // namespace

int64_t maillage::OptimisationElements()
{
    cArray& E = *Elements;
    const int64_t n = E.NbLignes;
    auto coins = [&](int64_t r, int64_t& a, int64_t& b, int64_t& c) {
        a = TronqueVersZero(E.Get(r, 1));
        b = TronqueVersZero(E.Get(r, 2));
        c = TronqueVersZero(E.Get(r, 3));
    };
    // The pair (j, k): on a common side run in opposite directions, the exchange when
    // both new triangles are better. True when it was made.
    auto paire = [&](int64_t j, int64_t k, int64_t Aj, int64_t Bj, int64_t Cj, double qj) {
        const int64_t r0[3] = {Aj, Bj, Cj};
        int64_t r1[3];
        coins(k, r1[0], r1[1], r1[2]);
        const double qk = QualiteTriangle(r1[0], r1[1], r1[2]);
        for (int rk = 0; rk < 3; ++rk) {
            const int64_t D = r1[rk], Ee = r1[(rk + 1) % 3], F = r1[(rk + 2) % 3];
            for (int rj = 0; rj < 3; ++rj) {
                const int64_t A = r0[rj], B = r0[(rj + 1) % 3], C = r0[(rj + 2) % 3];
                if (!(A == Ee && B == D)) continue;
                const double q1 = std::fabs(QualiteTriangle(C, F, B));
                const double q2 = std::fabs(QualiteTriangle(A, F, C));
                if (q1 > qj && q2 > qk && NoeudDansElement(C, F, B) != 1 && NoeudDansElement(A, F, C) != 1) {
                    // The quadrilateral changes diagonal, from A-B to C-F, and both rows keep
                    // their direction of travel. With j = (1, 2, 3) and k = (2, 1, 4), A = 1, B =
                    // 2, C = 3 and F = 4, giving j = (3, 4, 2) and k = (1, 4, 3).
                    E.Put(j, 1, double(C));
                    E.Put(j, 2, double(F));
                    E.Put(j, 3, double(B));
                    E.Put(k, 1, double(A));
                    E.Put(k, 2, double(F));
                    E.Put(k, 3, double(C));
                    return true;
                }
                // The first common side found settles the pair, whether or not the exchange is
                // made.
                return false;
            }
        }
        return false;
    };

    LibereIndex();
    IndexePoints();
    bool horsCle = false;
    for (int64_t r = 1; r <= n && !horsCle; ++r)
        for (int c = 1; c <= 3; ++c) {
            // A key keeps 32 bits of each number: 4294967297 would share the key of 1. One number
            // out of range sends the whole run to the plain scan.
            const int64_t v = TronqueVersZero(E.Get(r, c));
            horsCle = horsCle || v < 0 || v > int64_t(UINT32_MAX);
        }
    const bool parCotes = Indexe && !horsCle;
    // Rows by directed side, for finding the partners of a row without a full scan.
    std::unordered_map<uint64_t, std::vector<int64_t>> cotes;
    // Files row r under its three sides, or takes it out, from the corners it has in Elements at
    // the time of the call. The lists stay in ascending order, which the binary search for the
    // next partner needs.
    auto range = [&](int64_t r, bool ajoute) {
        int64_t a, b, c;
        coins(r, a, b, c);
        for (uint64_t cle : {CleCote(a, b), CleCote(b, c), CleCote(c, a)}) {
            auto& v = cotes[cle];
            if (ajoute) v.insert(std::upper_bound(v.begin(), v.end(), r), r);
            else {
                auto it = std::find(v.begin(), v.end(), r);
                if (it != v.end()) v.erase(it);
            }
        }
    };
    if (parCotes)
        for (int64_t r = 1; r <= n; ++r) range(r, true);

    for (int passe = 0;;) {
        bool echange = false;
        for (int64_t j = 1; j <= n - 1; ++j) {
            int64_t A, B, C;
            coins(j, A, B, C);
            double qj = QualiteTriangle(A, B, C);
            if (!parCotes) {
                for (int64_t k = j + 1; k <= n; ++k)
                    if (paire(j, k, A, B, C, qj)) {
                        // Row j is a new triangle: read again before the next pair.
                        echange = true;
                        coins(j, A, B, C);
                        qj = QualiteTriangle(A, B, C);
                    }
                continue;
            }
            int64_t kcur = j;
            for (;;) {
                // The next row after kcur holding a side of row j reversed.
                int64_t k = 0;
                // Only a row that runs a side of j backwards can be exchanged with it, so the
                // smallest such row after kcur is the next one where the full scan could act.
                // After an exchange the search goes on from k with the new sides of j, as the scan
                // does.
                for (uint64_t cle : {CleCote(B, A), CleCote(C, B), CleCote(A, C)}) {
                    auto it = cotes.find(cle);
                    if (it == cotes.end()) continue;
                    auto p = std::upper_bound(it->second.begin(), it->second.end(), kcur);
                    if (p != it->second.end() && (k == 0 || *p < k)) k = *p;
                }
                if (k == 0) break;
                // Both rows leave the table before the exchange, while Elements still gives the
                // sides they are filed under; afterwards the old entries could not be found again.
                range(j, false);
                range(k, false);
                const bool fait = paire(j, k, A, B, C, qj);
                range(j, true);
                range(k, true);
                if (fait) {
                    echange = true;
                    coins(j, A, B, C);
                    qj = QualiteTriangle(A, B, C);
                }
                kcur = k;
            }
        }
        ++passe;
        if (!echange || passe >= 10) break;
    }
    LibereIndex();
    return 0;
}

int64_t maillage::OptimisationPoints()
{
    // The points are about to move, so no index of their old positions is kept.
    LibereIndex();
    const cArray& E = *Elements;
    const int64_t N = PointsPerimetre->NbLignes, nb = Points->NbLignes, ne = E.NbLignes;
    // For each point from N on, its (row, column) places in Elements, in row order.
    std::vector<std::vector<std::pair<int64_t, int>>> places;
    if (Indexe && N >= 1 && nb >= N) {
        places.resize(size_t(nb - N + 1));
        for (int64_t k = 1; k <= ne; ++k)
            for (int c = 1; c <= 3; ++c) {
                const double v = E.Get(k, c);
                // Keeps just the whole numbers from N to nb, the values that the equality test of
                // the plain scan can match.
                if (v >= double(N) && v <= double(nb) && v == std::trunc(v)) places[size_t(v) - size_t(N)].push_back({k, c});
            }
    }
    auto ajoute = [&](int64_t k, int c, double& sx, double& sy) {
        for (int o = 1; o <= 3; ++o) {
            if (o == c) continue;
            const int64_t p = TronqueVersZero(E.Get(k, o));
            sx = sx + X(p);
            sy = sy + Y(p);
        }
    };
    for (int64_t i = N; i <= nb; ++i) {
        double sx = 0, sy = 0;
        int64_t n = 0;
        if (!places.empty()) {
            for (const auto& pl : places[size_t(i - N)]) {
                ajoute(pl.first, pl.second, sx, sy);
                ++n;
            }
        } else {
            for (int64_t k = 1; k <= ne; ++k)
                for (int c = 1; c <= 3; ++c)
                    if (E.Get(k, c) == double(i)) {
                        ajoute(k, c, sx, sy);
                        ++n;
                    }
        }
        if (n > 0) {
            // Each triangle adds its two other corners, hence 2 * n. Around a point enclosed by
            // four triangles, each of the four neighbours is counted twice and the sum divided by
            // 8, which is their plain mean. A point in no triangle stays where it is.
            Points->Put(i, 1, sx / double(2 * n));
            Points->Put(i, 2, sy / double(2 * n));
        }
    }
    return 0;
}
