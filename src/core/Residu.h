#pragma once
// How well a solution satisfies the system it solves. The residual r = K·u − F of the
// free equations, from the assembled system, which the factorization leaves as it is,
// taken as ‖r‖ / ‖F‖; and the
// balance of the reactions with the loads along each direction in which the elements
// move rigidly, |Σ(R + F)| against the magnitude of the terms summed (|R|, |F| and the
// products the reactions add up). A mechanism, or a system too badly conditioned for
// double precision, fails one of them, or else the refinement that follows (Affine).
#include "core/ResoutFacteurs.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ElemFin;
class SystemeCreux;

class Residu {
public:
    // Both bounds, relative. The Cholesky factorization solves (K + E)·u = F with |E|
    // of the order of c·eps·|K| (c the length of the factor's columns, eps = 1.1e-16),
    // so a sound model leaves ‖K·u − F‖ / ‖F‖ about c·eps·‖K‖·‖u‖ / ‖F‖. That grows with
    // the model's size and slenderness: 1e-13 for the examples, 1e-9 for a 40-storey
    // tower, up to 1e-3 for the long strips and towers of 128,000 equations (their
    // deflections reach a thousand times their length). Along a mechanism the pivot is
    // rounding, u about ‖F‖ / (eps·‖K‖), and the residual of the order of the loads
    // themselves (2e-2 to 4 measured), the reactions missing what the mechanism does
    // not carry. A solution that misses its loads by a hundredth is no answer.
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

    // Keeps the model's assembled system (one triangle of the symmetric stiffness, which
    // is the whole of it) to check against, and its loads; the system must outlive the
    // checks. May throw std::bad_alloc.
    void Garde(const ElemFin& m, const SystemeCreux& systeme);

    // Checks the model's solution (cUNO, cVKR, cFEXT as the calculation left them)
    // against the kept system; the refusal message (Refus), empty when it holds.
    // The kind's row tells the rigid directions.
    std::string Verifie(ElemFin& m);

    // The message that refuses the solution, naming the node (the user node at the
    // place of the worst equation's node) and the direction of the worst equation, or
    // the direction that is out of balance; empty when the solution holds.
    std::string Refus(const ElemFin& m) const;

    // Refines the model's solution (cUNO) with the factors the factorization of its
    // system kept (`resout`): r = F − K·u on the kept system with each row's products summed in
    // extended precision, K·δ = r solved with the factors, u ← u + δ, while ‖δ‖
    // shrinks. The factorization's error is of the order of cond(K)·eps, and δ measures
    // it: the solution is kept once a correction is below kPrecision of ‖u‖ (largest
    // magnitudes), the first one added to it, a later one only confirming the solution
    // it corrects; otherwise the model is a mechanism or too badly conditioned for
    // double precision, the solution is put back as solved and the refusal message
    // names the node and direction of the largest correction. Empty when the solution
    // holds. Uses the residual of the last Verifie when it was of this solution.
    // `valeurs` works out the element values of the solution in cUNO: when the solution
    // is kept, its last call was for the solution kept (earlier calls, made beside the
    // solves, may have been for solutions not kept).
    std::string Affine(ElemFin& m, const ResoutFacteurs& resout, const std::function<void()>& valeurs = {});
    static constexpr double kPrecision = 1e-8;
    // The system itself was rounded as it was assembled, each row's terms by about eps
    // (kArrondi): refinement cannot undo that, it converges to the solution of the
    // rounded system. The error it makes in the largest displacement, estimated to
    // first order through the row of K⁻¹ the factors give for it (the rounding errors
    // of the rows taken as independent, their effects summed as a root sum of
    // squares), must stay below kErreurDonnees of it. On slender cantilevers the
    // estimate runs 2 to 40 times above the error measured against their closed form,
    // so what it lets through is within about 1e-6.
    static constexpr double kArrondi = 1.1102230246251565e-16;
    static constexpr double kErreurDonnees = 2e-6;
    // The most corrections tried.
    static constexpr int kCorrectionsMax = 8;
    // How many corrections the last Affine made, and its last |δ| / |u|.
    int corrections = 0;
    double correction = 0.0;
    // The bound on the rounded system's error in the largest displacement, relative.
    double erreurDonnees = 0.0;
    // Tests: the solution kept as solved, neither refined nor estimated.
    static bool SansAffinageEssai;

    // "<user node>, <direction>" of equation q, empty when the numbering does not tell.
    static std::string Lieu(const ElemFin& m, int64_t q);

private:
    // The system checked against (not owned: the calculation's, which outlives the
    // checks), read from the diagonal on by rows: its column j below the diagonal is
    // row j above it. Its loads, equation q at charges_[q-1].
    const SystemeCreux* systeme_ = nullptr;
    std::vector<double> charges_;
    // The largest c - q of a kept cell.
    int64_t bande_ = 0;
    // r = F − K·u (q = 1..n at r[q-1]) for the solution u[1..n] over the kept system, each
    // row's products summed in extended precision; the equation of the largest |r_q|
    // (a residual that is not a number counts largest) and ‖r‖2 in pire, norme.
    // With `termes`, also each row's |F_q| + Σ|a_qc·u_c|: what the rounding of its
    // coefficients can change in it.
    using Vecteur = std::vector<double>;
    void Residuel(const Vecteur& u, Vecteur& r, int64_t& pire, double& norme, Vecteur* termes = nullptr) const;
    // The residual of the solution the last Verifie checked and its rows' terms (empty
    // when none).
    Vecteur residuel_, termes_;
    // Whether every element stands on nodes of the numbering.
    bool complet_ = true;
};
