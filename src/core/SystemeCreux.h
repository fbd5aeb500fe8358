#pragma once
// The stiffness of the free equations as one triangle of a symmetric matrix, stored by
// columns: column j (equations counted from 1) holds the rows i <= j that an element
// couples with it, increasing, its loads apart. The upper triangle is the one the
// factorization permutes in one pass (the lower one takes two). Its pattern is built once per
// numbering from the elements; the assembly then adds into cells that are there.
// It also keeps, for the ordering of the equations, the graph of the nodes that hold
// a free equation (two linked when an element joins them) and each one's equations.
#include "common/PagesLarges.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class SystemeCreux {
public:
    // The pattern of the elements `conec` (nelt x nnel node numbers 1..nnt; a node
    // outside adds nothing) under the numbering `eq` (global dof 1..nnt*ndln at
    // eq[g], entry 0 unused: > 0 a free equation at most neq, otherwise none), all its
    // cells 0. Throws std::bad_alloc when the memory cannot be had.
    template <class Noeud>
    void Construit(int64_t neq, const std::vector<int64_t>& eq, int64_t nnt, int64_t ndln, int64_t nelt,
                   int64_t nnel, Noeud noeud);

    int64_t Equations() const { return n_; }
    int64_t Cellules() const { return static_cast<int64_t>(lignes_.size()); }
    // Bytes the pattern of `cellules` cells over n equations takes, the node graph apart.
    static uint64_t Octets(int64_t n, int64_t cellules);

    // Adds v to K(r, c), 1 <= r, c <= n. Only r >= c is added: the stiffness being
    // symmetric, K(c, r) is the same cell (row c of column r), and the assembly adds
    // it once. A cell outside the pattern (none of the elements couples r and c) is
    // dropped; the pattern is built from the same elements, so none is.
    void Ajoute(int64_t r, int64_t c, double v)
    {
        if (r < c) return;
        if (double* p = Cellule(r, c)) *p += v;
    }
    // Adds v[k] to K(r, lignes[k]) for the k < m whose row is 1..r, the rows increasing
    // (a row may repeat: its values are added in turn): Ajoute for each, in one pass
    // down column r.
    void AjouteColonne(int64_t r, const int64_t* lignes, const double* v, size_t m);
    // K(r, c) = K(c, r): 0 outside the pattern.
    double Val(int64_t r, int64_t c) const;
    // The loads, equation q at [q-1].
    std::vector<double>& Charges() { return charges_; }
    const std::vector<double>& Charges() const { return charges_; }

    // Column j (0-based) over [Debut()[j], Debut()[j+1]) of Lignes() (0-based rows) and
    // Valeurs().
    const VecteurPages<int64_t>& Debut() const { return debut_; }
    const VecteurPages<int64_t>& Lignes() const { return lignes_; }
    const VecteurPages<double>& Valeurs() const { return valeurs_; }
    VecteurPages<double>& Valeurs() { return valeurs_; }
    // Gives the cells' rows and values back (Cellules() is then 0, Debut() stays): for a
    // factorization that has taken its own copy of them.
    void LacheCellules() noexcept
    {
        VecteurPages<int64_t>().swap(lignes_);
        VecteurPages<double>().swap(valeurs_);
    }

    // The node graph: node k (0-based, only nodes with a free equation) is linked to
    // VoisinsNoeud()[DebutVoisins()[k] .. DebutVoisins()[k+1]) (itself left out), and
    // holds the equations (0-based) EquationsNoeud()[DebutEquations()[k] ..
    // DebutEquations()[k+1]).
    int64_t Noeuds() const { return static_cast<int64_t>(debutEquations_.size()) - 1; }
    const std::vector<int64_t>& DebutVoisins() const { return debutVoisins_; }
    const std::vector<int64_t>& VoisinsNoeud() const { return voisins_; }
    const std::vector<int64_t>& DebutEquations() const { return debutEquations_; }
    const std::vector<int64_t>& EquationsNoeud() const { return equations_; }

private:
    double* Cellule(int64_t r, int64_t c);
    void Construit(int64_t neq, const std::vector<int64_t>& eq, int64_t nnt, int64_t ndln,
                   const std::vector<int64_t>& debutElements, const std::vector<int64_t>& noeudsElements);

    int64_t n_ = 0;
    // Its large tables on the calculation's allocator.
    VecteurPages<int64_t> debut_{0};
    VecteurPages<int64_t> lignes_;
    VecteurPages<double> valeurs_;
    std::vector<double> charges_;
    std::vector<int64_t> debutVoisins_{0}, voisins_;
    std::vector<int64_t> debutEquations_{0}, equations_;
};

template <class Noeud>
void SystemeCreux::Construit(int64_t neq, const std::vector<int64_t>& eq, int64_t nnt, int64_t ndln, int64_t nelt,
                             int64_t nnel, Noeud noeud)
{
    // Each element's nodes that lie in the model, listed once.
    std::vector<int64_t> debut(1, 0), noeuds;
    debut.reserve(static_cast<size_t>(std::max<int64_t>(nelt, 0)) + 1);
    noeuds.reserve(static_cast<size_t>(std::max<int64_t>(nelt, 0) * std::max<int64_t>(nnel, 0)));
    for (int64_t e = 1; e <= nelt; ++e) {
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t k = noeud(e, i);
            if (k >= 1 && k <= nnt) noeuds.push_back(k);
        }
        debut.push_back(static_cast<int64_t>(noeuds.size()));
    }
    Construit(neq, eq, nnt, ndln, debut, noeuds);
}
