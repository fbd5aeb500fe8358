#pragma once
// ‖ |K⁻¹|·w ‖∞ for a weight w ≥ 0, estimated the way LAPACK's refinement estimates its
// forward error (xGERFS's FERR through xLACN2): it is ‖K⁻¹·diag(w)‖∞ = ‖diag(w)·K⁻¹‖₁
// for K symmetric, and Hager's method with Higham's refinements finds a lower bound on
// that 1-norm, nearly always within a factor of 3 and most often exact, from a few
// solves with K's factors. With w the componentwise residual of a solution u plus what
// rounding that residual can change in it, the result bounds |u − K⁻¹F| componentwise.
#include "core/ResoutFacteurs.h"

#include <cstddef>
#include <cstdint>

class BorneErreur {
public:
    // The two starting vectors, which do not depend on w (n values each): x0 = 1/n (not
    // written when null), and the alternating test vector (-1)^i·(1 + i/(n-1)). Their
    // solutions may be solved before w is known, beside other work. Their rows
    // [debut, fin) alone, when given.
    static void Depart(int64_t n, double* x0, double* alterne, size_t debut = 0, size_t fin = SIZE_MAX);

    // The estimate for w, given K⁻¹·x0 and K⁻¹·alterne (n values each). Any x0 with ‖x0‖₁ = 1
    // may start the search: only the signs of w∘(K⁻¹·x0) steer it.
    struct Estimation {
        // False when a solve gave what is not a number.
        bool reussie = false;
        double norme = 0.0;
        // The row (0-based) of |K⁻¹|·w that the estimate found largest.
        int64_t equation = 0;
        // The solves it made.
        int solves = 0;
    };
    // `premier`, when given, is the first step's solution K⁻¹·(w∘s), its right-hand
    // side as PremierPas gives it, solved beside other work.
    // With `assez` ≥ 0, the search solves no column when the largest lower bound its
    // first step gives (that step's largest entry, the start's and the alternating
    // vector's estimates) is at most `assez`: that bound is then the estimate.
    static Estimation Estime(const ResoutFacteurs& resout, int64_t n, const double* w, const double* kx0,
                             const double* kAlterne, const double* premier = nullptr, double assez = -1.0);
    // The first step's right-hand side w∘s, s the signs of w∘(K⁻¹·x0), into z: its rows
    // [debut, fin).
    static void PremierPas(const double* w, const double* kx0, double* z, size_t debut, size_t fin);

    // The most steps of the search for the largest column (LAPACK's ITMAX).
    static constexpr int kIterationsMax = 5;
};
