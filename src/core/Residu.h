#pragma once
// How well a solution satisfies the model it solves. The residual r = F − K·u of the
// free equations, of the model as typed (from its elements in extended precision),
// taken as ‖r‖ / ‖F‖; and the balance of the reactions with the loads along each
// direction in which the elements move rigidly, |Σ(R + F)| against the magnitude of
// the terms summed (|R|, |F| and the products the reactions add up). A mechanism, or
// a model beyond what the arithmetic resolves, fails one of them, or else the
// refinement and its error bound that follow (Affine).
#include "common/PagesLarges.h"
#include "core/DeformationsElements.h"
#include "core/ResiduEtendu.h"
#include "core/ResoutFacteurs.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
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

    // What the refinement leaves: the solution held to twice the extended precision
    // (u + bas), the residual of the model as typed for it (r; each row's terms those of
    // the last residual worked out, at the gradients' last trial point) and the
    // correction worked out last (Delta), which it did not add:
    // small enough to end on, or the kPalier-th in a row that did not shrink (the first,
    // once u moves by no more than kPrecision). dx its largest |δ| over the
    // largest |u|, dz the most it changes an element's deformation against that
    // element's own (DeformationsElements); rapportX, rapportZ the largest ratios of a
    // correction to the smallest before it, met where it shrank. Aboutie when it ended
    // so, not on the count.
    struct Affinage {
        // Every table below is sized once, as the refinement starts, and its pages reused
        // from one correction to the next and by the bound.
        TablePages<long double> u, bas, r;
        // The tables of doubles, n values each, in one block: one alone, for 128k
        // equations, is just below what is mapped on huge pages, and its small pages
        // cost more to fault in than the arithmetic done in them.
        // - Termes: the kernels' terms of each row of r.
        // - Kx0: K̂⁻¹ of the bound's first starting vector, solved as the first correction:
        //   the first residual over its 1-norm (that correction over the same; depart
        //   false for no residual).
        // - Poids: the bound's weights for the residual kept (Residu::Poids), when the
        //   last correction's solve carried the first step (pese); of no use otherwise.
        // - P: the gradients' direction.
        // - Three right-hand sides solved together: each correction (Delta) the first;
        //   with the last (when it looked like the last) the bound's first step
        //   (BorneErreur::PremierPas), whose K̂⁻¹ Premier then holds (pese true); and,
        //   once, the alternating vector (BorneErreur::Depart), whose K̂⁻¹ Alterne holds
        //   from then on (alterne true).
        TablePages<double> doubles;
        size_t n = 0;
        bool depart = false, pese = false, alterne = false;
        double* Termes() { return doubles.data(); }
        const double* Termes() const { return doubles.data(); }
        double* Kx0() { return doubles.data() + n; }
        double* Poids() { return doubles.data() + 2 * n; }
        double* P() { return doubles.data() + 3 * n; }
        double* Delta() { return doubles.data() + 4 * n; }
        double* Premier() { return doubles.data() + 5 * n; }
        double* Alterne() { return doubles.data() + 6 * n; }
        static constexpr size_t kTables = 7;
        // K·p of the gradients' steps (let go when the refinement ends).
        TablePages<long double> kp;
        // Whether the element values were worked out beside the last correction's solve
        // from the solution kept, which cUNO and cUNOBas then hold.
        bool valeurs = false;
        // ‖F‖² over the free equations, for the check.
        long double charges2 = 0.0L;
        int corrections = 0;
        double dx = 0.0, dz = 0.0, rapportX = 0.0, rapportZ = 0.0;
        long double umax = 0.0L;
        bool aboutie = false;
        // The equation (1-based) of the last correction's largest |δ|.
        int64_t equation = 0;
    };

    // Refines the model's solution (cUNO, left as it is but within Affine, where the
    // values worked out beside a correction read it) to the answer of the model as
    // typed, as extra-precise refinement does: r = F − K·u from the elements in extended
    // precision, the correction K̂·δ = r solved with the kept factors, u accumulated to
    // twice the extended precision, until a correction changes no element's deformation
    // by more than kPrecision of its own and u by no more than kPrecision of its largest,
    // or kPalier corrections in a row no longer shrink to kRapport of the smallest before
    // them, or kCorrectionsMax were made.
    // The steps are those of conjugate gradients with the factors as preconditioner:
    // plain refinement where the factors are close to the model, and still converging
    // where their rounding is of the order of its stiffness. False when it cannot (no
    // solution, no numbering the residual reads).
    bool Raffine(ElemFin& m, const ResoutFacteurs& resout, Affinage& a);

    // The bound of the refined solution's error relative to its largest |u| (borne), from
    // how its refinement converged: the last correction over 1 − the largest ratio met
    // where the corrections shrank, plus the kernels' own rounding (which no correction sees)
    // and the rounding of the double shown; the same of each element's deformation
    // (borneElements). Where the refinement cannot be trusted (it did not converge, or
    // the residual's own rounding, through |K⁻¹| (BorneErreur: a few solves, its first
    // step alone far below the threshold), could move the solution by kSeuilConfiance
    // of its largest |u|) the bound is infinite. The refusal message naming where the
    // error is largest, empty when borne ≤ kErreurMax. Works in a's tables (the weights
    // into a.poids when the refinement left none).
    std::string Borne(const ElemFin& m, const ResoutFacteurs& resout, Affinage& a);

    // The refinement, its solution into cUNO (its low parts into cUNOBas) and its last
    // residual kept for Verifie, then its bound beside `valeurs`, which works out the
    // element values of that solution (called once, also when nothing is refined; on a
    // thread of its own beside the last correction's solve when that looks like the
    // last, again after it when it was not).
    // Empty when the solution holds. Reaches nothing of the interface: may run on any
    // thread.
    std::string Affine(ElemFin& m, const ResoutFacteurs& resout, const std::function<void()>& valeurs = {});
    // The most bytes the element kernels that the refinement's residuals keep may take
    // (below 0: what the residual takes for itself); the calculation gives what the
    // assembled system took, which it has let go by then.
    void BudgetNoyaux(int64_t octets) { etendu_.Budget(octets); }
    static constexpr double kPrecision = 1e-12;
    static constexpr double kRapport = 0.5;
    static constexpr double kErreurMax = 1e-6;
    static constexpr double kSeuilConfiance = 1.0;
    // How far below kSeuilConfiance the bound's search may end on its first step (on
    // sound models within a part in 1e5 of what the whole search finds; the search is
    // nearly always within a factor of 3 of the truth).
    static constexpr double kMargeConfiance = 1e3;
    // The unit roundoff of the residual's arithmetic, and what each row's terms add to
    // it beyond their count: the kernels' own products (a rotation and the stiffness).
    static constexpr long double kArrondiEtendu = std::numeric_limits<long double>::epsilon() / 2;
    static constexpr int64_t kTermesNoyau = 16;
    // The refinement's loops over the equations run on the calculation's threads from
    // kTranchesDes equations on.
    static constexpr size_t kTranchesDes = size_t(1) << 15;
    // The corrections in a row that do not shrink on which the refinement ends while u
    // still moves by more than kPrecision (once it has settled, the first ends it).
    static constexpr int kPalier = 3;
    // The most corrections tried: a sound model's take 1 to 5, the slenderest ten.
    static constexpr int kCorrectionsMax = 16;
    // How many corrections the last Affine added, its last correction's |δ| / |u| (not
    // added), the bounds of its solution's error relative to the largest |u| and of its
    // elements' deformations, and the solves the trust in it took.
    int corrections = 0;
    double correction = 0.0;
    double borne = 0.0;
    double borneElements = 0.0;
    int solvesBorne = 0;
    // What the residual's rounding could move the solution by, relative to its largest
    // |u| (the estimate the trust is judged on; 0 when not worked out).
    double confiance = 0.0;
    // Tests: the solution kept as eliminated, neither refined nor bounded.
    static bool SansAffinageEssai;
    // Tests: the correction taken for the last (and no other); 0, those that look like it.
    static int AnticipeEssai;

    // "<user node>, <direction>" of equation q, empty when the numbering does not tell.
    static std::string Lieu(const ElemFin& m, int64_t q);

private:
    // Work on a thread of its own beside the refinement: joined by Attends, which throws
    // its exception again, or by the destructor.
    class Anticipation {
    public:
        Anticipation() = default;
        Anticipation(const Anticipation&) = delete;
        Anticipation& operator=(const Anticipation&) = delete;
        Anticipation(Anticipation&&) noexcept = default;
        Anticipation& operator=(Anticipation&& autre) noexcept
        {
            Rejoint();
            fil_ = std::move(autre.fil_);
            erreur_ = std::move(autre.erreur_);
            return *this;
        }
        ~Anticipation() { Rejoint(); }
        // False when no thread can be had (nothing is then run).
        bool Lance(std::function<void()> f);
        void Attends();
        // Joined, its exception dropped (a scope left by another one).
        void Rejoint() noexcept;
        bool Lancee() const { return fil_.joinable(); }

    private:
        std::thread fil_;
        std::exception_ptr erreur_;
    };
    // The element values Affine asks for, worked out beside the refinement's last solve
    // (not owned; null outside Affine).
    const std::function<void()>* valeurs_ = nullptr;
    Anticipation anticipation_;
    // The bound's weights: each row's |r| and what rounding can change in it, into w (of
    // as many rows as r); PoidsDe those of rows [debut, fin) alone.
    void Poids(const Affinage& a, double* w) const;
    void PoidsDe(const Affinage& a, double* w, int64_t debut, int64_t fin) const;
    // The solution u + bas into cUNO, its low parts into cUNOBas.
    static void EcritSolution(ElemFin& m, const Affinage& a);
    ResiduEtendu etendu_;
    DeformationsElements deformations_;
    // The last residual the refinement worked out, ‖F‖², and the solution it was left
    // for (cUNO's identity and revision).
    TablePages<long double> residuel_;
    long double charges2_ = 0.0L;
    uint64_t identite_ = 0, revision_ = 0;
};
