#pragma once
// The factorization K = L·Lᵀ of a free equations' stiffness (SystemeCreux) by a
// supernodal sparse Cholesky (CHOLMOD), after a fill-reducing ordering of its equations,
// and the solves with the factors it keeps. The stiffness of every kind is symmetric
// and, once the rigid-motion check has passed, positive definite: no pivoting is needed.
#include "core/ResoutFacteurs.h"

#include <cstdint>
#include <memory>

class SystemeCreux;

class SolveurCreux {
public:
    // Sets the library up: its memory on the calculation's allocator, its threads, and
    // the BLAS's work buffer taken while the memory is there. Called once at start
    // (again does nothing); a solver made before it calls it.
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
    // The equation (1..n) of the column the factorization stopped at, 0 when none.
    int64_t EquationRefusee() const { return refusee_; }

    // K·x = b for `nrhs` right-hand sides of n values one after the other in b,
    // overwritten by the solutions. False (b unchanged) without factors. Throws
    // std::bad_alloc when the work space cannot be had. May be called from several
    // threads: the library's calls, of every solver, are made one at a time.
    bool Resout(double* b, int64_t nrhs) const;
    // The same through the seam the refinement calls (the solver must outlive it).
    ResoutFacteurs Resolveur() const;

    // The factorization's operations from which its factor is supernodal, through the
    // BLAS; below, simplicial (tests change it).
    static double FlopsSupernodal;

private:
    struct Etat;
    std::unique_ptr<Etat> etat_;
    int64_t refusee_ = 0;
};
