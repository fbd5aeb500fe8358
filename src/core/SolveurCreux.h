#pragma once
// The factorization K = L·Lᵀ of a free equations' stiffness (SystemeCreux) by a
// supernodal sparse Cholesky (CHOLMOD), after a fill-reducing ordering of its equations,
// and the solves with the factors it keeps. The stiffness of every kind is symmetric
// and, once the rigid-motion check has passed, positive definite: no pivoting is needed.
#include "core/ResoutFacteurs.h"

#include <cstdint>
#include <memory>
#include <vector>

class SystemeCreux;

class SolveurCreux {
public:
    // Sets the library up: its memory on the calculation's allocator, its threads, and
    // the BLAS's work buffer taken while the memory is there; and one C-library heap for
    // all threads. Called once at start, before any thread (again does nothing); a
    // solver made before it calls it.
    static void Initialise();

    SolveurCreux();
    ~SolveurCreux();
    SolveurCreux(const SolveurCreux&) = delete;
    SolveurCreux& operator=(const SolveurCreux&) = delete;

    // Orders and factors the system (its values as they are; it is not kept). False
    // when a column's pivot is not positive (EquationRefusee() tells its equation) or a
    // coefficient is not a finite number. Throws std::bad_alloc when the factors cannot
    // be had, priced first against the memory the system reports.
    bool Factorise(const SystemeCreux& systeme);
    // The same, the system's cells given back (SystemeCreux::LacheCellules) once the
    // factorization has its own permuted copy of them, before the factor's values are
    // taken: its peak then holds the stiffness once, not twice. That copy is kept while
    // no factors are, and FactoriseDepuis works from it.
    bool FactoriseEtLache(SystemeCreux& systeme);
    // The same after another ordering, for a system whose fill-reducing one met a pivot
    // that was not positive: the nodes breadth first from those holding the equations
    // `departs` (1..n, those an element couples to a support), so that each pivot is a
    // node's own stiffness plus that of the part already eliminated, held by the
    // supports. The fill-reducing ordering of a chain of many short stiff members meets,
    // far from the supports, Schur complements of free stretches whose rigid motions are
    // zero but for a rounding as large as the stiffness of the whole. False as
    // Factorise, and also (nothing thrown) when no node is held, when its factor would
    // cost more than kSurcout times the last fill-reducing ordering's, or when its
    // memory cannot be had.
    bool FactoriseDepuis(const SystemeCreux& systeme, const std::vector<int64_t>& departs);
    static constexpr double kSurcout = 4.0;
    // The equation (1..n) of the column the factorization stopped at, 0 when none.
    int64_t EquationRefusee() const { return refusee_; }

    // K·x = b for `nrhs` right-hand sides of n values one after the other in b,
    // overwritten by the solutions. False (b unchanged) without factors. Throws
    // std::bad_alloc when the work space cannot be had; kept until the next
    // factorization at the most right-hand sides solved, so that solves alternating
    // their counts take nothing. May be called from several
    // threads: the library's calls, of every solver, are made one at a time. With b
    // null, the work space alone is taken, for a solve to come that other work will run
    // beside.
    bool Resout(double* b, int64_t nrhs) const;
    // The same through the seam the refinement calls (the solver must outlive it).
    ResoutFacteurs Resolveur() const;

    // The factorization's operations from which its factor is supernodal, through the
    // BLAS; below, simplicial (tests change it).
    static double FlopsSupernodal;

private:
    bool Factorise(const SystemeCreux& systeme, const std::vector<int64_t>* departs, SystemeCreux* lache);
    struct Etat;
    std::unique_ptr<Etat> etat_;
    int64_t refusee_ = 0;
};
