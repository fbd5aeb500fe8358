#include "core/SystemeCreux.h"

#include <algorithm>
#include <functional>
#include <limits>

uint64_t SystemeCreux::Octets(int64_t n, int64_t cellules)
{
    if (n < 0 || cellules < 0) return std::numeric_limits<uint64_t>::max();
    // Rows and values of the cells; the columns' starts and the loads.
    return uint64_t(cellules) * (sizeof(int64_t) + sizeof(double)) + uint64_t(n + 1) * sizeof(int64_t) +
           uint64_t(n) * sizeof(double);
}

void SystemeCreux::Construit(int64_t neq, const std::vector<int64_t>& eq, int64_t nnt, int64_t ndln,
                             const std::vector<int64_t>& debutElements, const std::vector<int64_t>& noeudsElements)
{
    n_ = 0;
    debut_.assign(1, 0);
    lignes_.clear();
    valeurs_.clear();
    charges_.clear();
    debutVoisins_.assign(1, 0);
    voisins_.clear();
    debutEquations_.assign(1, 0);
    equations_.clear();
    const int64_t nddl = static_cast<int64_t>(eq.size()) - 1;
    auto equation = [&](int64_t k, int64_t d) {
        const int64_t g = ndln * (k - 1) + d;
        const int64_t q = g >= 1 && g <= nddl ? eq[static_cast<size_t>(g)] : 0;
        return q >= 1 && q <= neq ? q : int64_t{0};
    };

    // The nodes that hold a free equation, numbered from 0, with their equations.
    std::vector<int64_t> indice(static_cast<size_t>(std::max<int64_t>(nnt, 0)) + 1, -1);
    std::vector<int64_t> noeudEquation(static_cast<size_t>(neq), -1);
    int64_t actifs = 0;
    equations_.reserve(static_cast<size_t>(neq));
    debutEquations_.reserve(static_cast<size_t>(std::max<int64_t>(nnt, 0)) + 1);
    for (int64_t k = 1; k <= nnt; ++k) {
        bool libre = false;
        for (int64_t d = 1; d <= ndln; ++d) {
            const int64_t q = equation(k, d);
            if (q == 0 || noeudEquation[static_cast<size_t>(q - 1)] >= 0) continue;
            noeudEquation[static_cast<size_t>(q - 1)] = actifs;
            equations_.push_back(q - 1);
            libre = true;
        }
        if (!libre) continue;
        indice[static_cast<size_t>(k)] = actifs++;
        debutEquations_.push_back(static_cast<int64_t>(equations_.size()));
    }

    // The links of each node, from the elements, without repeats.
    const int64_t nelt = static_cast<int64_t>(debutElements.size()) - 1;
    std::vector<int64_t> compte(static_cast<size_t>(actifs) + 1, 0);
    auto pourPaires = [&](auto&& f) {
        for (int64_t e = 0; e < nelt; ++e) {
            const int64_t e0 = debutElements[static_cast<size_t>(e)], e1 = debutElements[static_cast<size_t>(e) + 1];
            for (int64_t a = e0; a < e1; ++a) {
                const int64_t ia = indice[static_cast<size_t>(noeudsElements[static_cast<size_t>(a)])];
                if (ia < 0) continue;
                for (int64_t b = e0; b < e1; ++b) {
                    const int64_t ib = indice[static_cast<size_t>(noeudsElements[static_cast<size_t>(b)])];
                    if (ib >= 0 && ib != ia) f(ia, ib);
                }
            }
        }
    };
    pourPaires([&](int64_t a, int64_t) { ++compte[static_cast<size_t>(a) + 1]; });
    for (int64_t k = 0; k < actifs; ++k) compte[static_cast<size_t>(k) + 1] += compte[static_cast<size_t>(k)];
    std::vector<int64_t> liens(static_cast<size_t>(compte[static_cast<size_t>(actifs)]));
    {
        std::vector<int64_t> pos(compte.begin(), compte.end() - 1);
        pourPaires([&](int64_t a, int64_t b) { liens[static_cast<size_t>(pos[static_cast<size_t>(a)]++)] = b; });
    }
    {
        // Without repeats in place (what is kept never passes what is read), then
        // copied once at its size.
        std::vector<int64_t> vu(static_cast<size_t>(actifs), -1);
        debutVoisins_.resize(static_cast<size_t>(actifs) + 1);
        size_t garde = 0;
        for (int64_t k = 0; k < actifs; ++k) {
            for (int64_t p = compte[static_cast<size_t>(k)]; p < compte[static_cast<size_t>(k) + 1]; ++p) {
                const int64_t v = liens[static_cast<size_t>(p)];
                if (vu[static_cast<size_t>(v)] == k) continue;
                vu[static_cast<size_t>(v)] = k;
                liens[garde++] = v;
            }
            debutVoisins_[static_cast<size_t>(k) + 1] = static_cast<int64_t>(garde);
        }
        voisins_.assign(liens.begin(), liens.begin() + static_cast<std::ptrdiff_t>(garde));
    }
    liens = std::vector<int64_t>();

    // Column j holds the equations <= j of its node and of the nodes linked to it: the
    // equations of a node and its neighbours, sorted once per node, give each of its
    // columns as their head up to j.
    n_ = neq;
    debut_.assign(static_cast<size_t>(neq) + 1, 0);
    std::vector<int64_t> voisinage;
    auto rassemble = [&](int64_t k) {
        voisinage.clear();
        auto equationsDe = [&](int64_t v) {
            voisinage.insert(voisinage.end(), equations_.begin() + debutEquations_[static_cast<size_t>(v)],
                             equations_.begin() + debutEquations_[static_cast<size_t>(v) + 1]);
        };
        equationsDe(k);
        for (int64_t p = debutVoisins_[static_cast<size_t>(k)]; p < debutVoisins_[static_cast<size_t>(k) + 1]; ++p)
            equationsDe(voisins_[static_cast<size_t>(p)]);
        std::sort(voisinage.begin(), voisinage.end());
    };
    // Where the equations follow the nodes (each node's above all of the nodes before
    // it, as the numbering gives them), a column's rows are the equations of its lower
    // neighbours, in node order, then its node's own: only the few nodes are sorted.
    const bool enOrdre =
        std::adjacent_find(equations_.begin(), equations_.end(), std::greater_equal<int64_t>()) == equations_.end();
    std::vector<int64_t> bas;
    auto rassembleEnOrdre = [&](int64_t k) {
        voisinage.clear();
        bas.clear();
        for (int64_t p = debutVoisins_[static_cast<size_t>(k)]; p < debutVoisins_[static_cast<size_t>(k) + 1]; ++p)
            if (voisins_[static_cast<size_t>(p)] < k) bas.push_back(voisins_[static_cast<size_t>(p)]);
        std::sort(bas.begin(), bas.end());
        bas.push_back(k);
        for (const int64_t v : bas)
            voisinage.insert(voisinage.end(), equations_.begin() + debutEquations_[static_cast<size_t>(v)],
                             equations_.begin() + debutEquations_[static_cast<size_t>(v) + 1]);
    };
    // Each column's count, then its rows, node by node.
    auto pourColonnes = [&](auto&& f) {
        for (int64_t k = 0; k < actifs; ++k) {
            if (enOrdre)
                rassembleEnOrdre(k);
            else
                rassemble(k);
            for (int64_t p = debutEquations_[static_cast<size_t>(k)]; p < debutEquations_[static_cast<size_t>(k) + 1]; ++p) {
                const int64_t j = equations_[static_cast<size_t>(p)];
                f(j, voisinage.begin(), std::upper_bound(voisinage.begin(), voisinage.end(), j));
            }
        }
    };
    // The diagonal of an equation no element reaches.
    for (int64_t j = 0; j < neq; ++j)
        if (noeudEquation[static_cast<size_t>(j)] < 0) debut_[static_cast<size_t>(j) + 1] = 1;
    pourColonnes([&](int64_t j, auto de, auto a) { debut_[static_cast<size_t>(j) + 1] = a - de; });
    for (int64_t j = 0; j < neq; ++j) debut_[static_cast<size_t>(j) + 1] += debut_[static_cast<size_t>(j)];
    lignes_.resize(static_cast<size_t>(debut_[static_cast<size_t>(neq)]));
    for (int64_t j = 0; j < neq; ++j)
        if (noeudEquation[static_cast<size_t>(j)] < 0) lignes_[static_cast<size_t>(debut_[static_cast<size_t>(j)])] = j;
    pourColonnes([&](int64_t j, auto de, auto a) { std::copy(de, a, lignes_.begin() + debut_[static_cast<size_t>(j)]); });
    valeurs_.assign(lignes_.size(), 0.0);
    charges_.assign(static_cast<size_t>(neq), 0.0);
}

double* SystemeCreux::Cellule(int64_t r, int64_t c)
{
    if (c < 1 || r > n_) return nullptr;
    const auto b = lignes_.begin() + debut_[static_cast<size_t>(r - 1)];
    const auto e = lignes_.begin() + debut_[static_cast<size_t>(r)];
    const auto it = std::lower_bound(b, e, c - 1);
    return it != e && *it == c - 1 ? &valeurs_[static_cast<size_t>(it - lignes_.begin())] : nullptr;
}

void SystemeCreux::AjouteColonne(int64_t r, const int64_t* lignes, const double* v, size_t m)
{
    if (r < 1 || r > n_) return;
    int64_t p = debut_[static_cast<size_t>(r - 1)];
    const int64_t fin = debut_[static_cast<size_t>(r)];
    for (size_t k = 0; k < m && p < fin; ++k) {
        const int64_t c = lignes[k];
        if (c < 1) continue;
        if (c > r) break;
        // The column's rows are sorted, a node's in one run: the next row is most often
        // the one after, otherwise it is searched by halves.
        if (p < fin && lignes_[static_cast<size_t>(p)] < c - 1) {
            if (p + 1 < fin && lignes_[static_cast<size_t>(p) + 1] >= c - 1)
                ++p;
            else
                p = std::lower_bound(lignes_.begin() + p + 1, lignes_.begin() + fin, c - 1) - lignes_.begin();
        }
        if (p < fin && lignes_[static_cast<size_t>(p)] == c - 1) valeurs_[static_cast<size_t>(p)] += v[k];
    }
}

double SystemeCreux::Val(int64_t r, int64_t c) const
{
    if (r < c) std::swap(r, c);
    const double* p = const_cast<SystemeCreux*>(this)->Cellule(r, c);
    return p ? *p : 0.0;
}
