#pragma once
// How well a solution satisfies the model it solves. The residual r = F − K·u of the
// free equations, of the model as typed (from its elements in extended precision),
// taken as ‖r‖ / ‖F‖; and the balance of the reactions with the loads along each
// direction in which the elements move rigidly, |Σ(R + F)| against the magnitude of
// the terms summed (|R|, |F| and the products the reactions add up). A mechanism, or
// a model beyond what the arithmetic resolves, fails one of them, or else the
// refinement and its error bound that follow (Affine).
#include "common/PagesLarges.h"
#include "core/ResiduEtendu.h"
#include "core/ResoutFacteurs.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class ElemFin;

class Residu {
public:
    // Both bounds, relative. A factorization in double precision solves (K + E)·u = F
    // with |E| of the order of eps·|K| times the fill (eps = 1.1e-16), so a sound model's
    // solution as solved leaves ‖K·u − F‖ / ‖F‖ about eps·‖K‖·‖u‖ / ‖F‖: 1e-13 for the
    // examples, up to 1e-3 for the long strips and towers of 128,000 equations; refined,
    // far less. Along a mechanism the pivot is rounding, u about ‖F‖ / (eps·‖K‖), and the
    // residual of the order of the loads themselves (2e-2 to 4 measured), the reactions
    // missing what the mechanism does not carry. A solution that misses its loads by a
    // hundredth is no answer.
    static constexpr double kBorne = 1e-2;

    // ‖r‖ / ‖F‖ over the free equations (0 with no load and no residual; infinite
    // for a residual without load), and the equation of the largest |r_i| (0 for none).
    double relatif = 0.0;
    int64_t pire = 0;
    // The largest |Σ(R + F)| over the rigid directions, against the sum over all of
    // them of |R|, |F| and the |K·u| terms the reactions add up; and its dof (1..NDLN,
    // 0 for none).
    double desequilibre = 0.0;
    int64_t ddlDesequilibre = 0;

    // Checks the model's solution (cUNO, cVKR, cFEXT as the calculation left them)
    // against the model as typed: the residual from its elements in extended precision
    // (ResiduEtendu; that of the last Affine when it left this solution), the balance
    // from the coupling rows. The refusal message (Refus), empty when it holds. The
    // kind's row tells the rigid directions.
    std::string Verifie(ElemFin& m);

    // The message that refuses the solution, naming the node (the user node at the
    // place of the worst equation's node) and the direction of the worst equation, or
    // the direction that is out of balance; empty when the solution holds.
    std::string Refus(const ElemFin& m) const;

    // Refines the model's solution (cUNO) to the answer of the model as typed: r = F − K·u
    // from the elements in extended precision, K·δ = r solved with the kept factors,
    // u ← u + δ accumulated to twice the extended precision, until a correction is below
    // kPrecision of u (largest magnitudes) or stops shrinking; the refined u goes into
    // cUNO. Its forward error is then bounded as LAPACK's refinement bounds it (FERR):
    // w = |r| + γ·(|F| + |K|·|u|), γ what rounding the residual and the kernels can
    // change in it, and ‖|K⁻¹|·w‖∞ estimated from a few solves (BorneErreur), over the
    // largest |u|, from the residual before the last correction plus that correction;
    // where that refuses, from the residual of the solution kept. Shown when that is at most kErreurMax; otherwise the message names
    // the node and direction where the bound is largest. Empty when the solution holds.
    // `valeurs` works out the element values of the solution in cUNO: called once, for
    // the refined solution, beside the bound's solves.
    std::string Affine(ElemFin& m, const ResoutFacteurs& resout, const std::function<void()>& valeurs = {});
    // The most bytes the element kernels that the refinement's residuals keep may take
    // (below 0: what the residual takes for itself); the calculation gives what the
    // assembled system took, which it has let go by then.
    void BudgetNoyaux(int64_t octets) { etendu_.Budget(octets); }
    static constexpr double kPrecision = 1e-12;
    static constexpr double kErreurMax = 1e-6;
    // The unit roundoff of the residual's arithmetic, and what each row's terms add to
    // it beyond their count: the kernels' own products (a rotation and the stiffness).
    static constexpr long double kArrondiEtendu = std::numeric_limits<long double>::epsilon() / 2;
    static constexpr int64_t kTermesNoyau = 16;
    // The refinement's loops over the equations run on the calculation's threads from
    // kTranchesDes equations on.
    static constexpr size_t kTranchesDes = size_t(1) << 15;
    // The most corrections tried.
    static constexpr int kCorrectionsMax = 8;
    // How many corrections the last Affine added, its last |δ| / |u|, the bound of its
    // solution's error relative to the largest |u|, and the solves that bound made after
    // the refinement (its starting vectors go through the factor beside the first
    // residual, and from the second correction on its first step with each correction).
    int corrections = 0;
    double correction = 0.0;
    double borne = 0.0;
    int solvesBorne = 0;
    // Tests: the solution kept as eliminated, neither refined nor bounded.
    static bool SansAffinageEssai;

    // "<user node>, <direction>" of equation q, empty when the numbering does not tell.
    static std::string Lieu(const ElemFin& m, int64_t q);

private:
    ResiduEtendu etendu_;
    // The last residual the refinement worked out, ‖F‖², and the solution it was left
    // for (cUNO's identity and revision).
    VecteurPages<long double> residuel_;
    long double charges2_ = 0.0L;
    uint64_t identite_ = 0, revision_ = 0;
};
