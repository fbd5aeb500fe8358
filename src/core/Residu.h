#pragma once
// How well a solution satisfies the system it solves. The residual r = K·u − F of the
// free equations, from a copy of the assembled system's non-zero coefficients and
// loads kept before the elimination overwrites them, taken as ‖r‖ / ‖F‖; and the
// balance of the reactions with the loads along each direction in which the elements
// move rigidly, |Σ(R + F)| against the magnitude of the terms summed (|R|, |F| and the
// products the reactions add up). A mechanism, or a system too badly conditioned for
// double precision, fails one of them.
#include <cstdint>
#include <string>
#include <vector>

class ElemFin;
class matrice;

class Residu {
public:
    // Both bounds, relative. The elimination with partial pivoting solves
    // (K + E)·u = F with |E| of the order of b·eps·|K| (b the band, eps = 1.1e-16), so
    // a sound model leaves ‖K·u − F‖ / ‖F‖ about b·eps·‖K‖·‖u‖ / ‖F‖. That grows with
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

    // Keeps the non-zero coefficients and the loads of the model's assembled augmented
    // system (n x n+1), before its elimination: the columns of the nodes each node
    // shares an element with. May throw std::bad_alloc.
    void Garde(const ElemFin& m, const matrice& systeme);

    // Checks the model's solution (cUNO, cVKR, cFEXT as the calculation left them)
    // against the kept system; the refusal message (Refus), empty when it holds.
    // The kind's row tells the rigid directions.
    std::string Verifie(ElemFin& m);

    // The message that refuses the solution, naming the node (the user node at the
    // place of the worst equation's node) and the direction of the worst equation, or
    // the direction that is out of balance; empty when the solution holds.
    std::string Refus(const ElemFin& m) const;

private:
    // The kept system by rows (compressed): row r's coefficients are
    // valeurs_[debut_[r-1] .. debut_[r]-1] in columns colonnes_[same]; charges_[r-1]
    // its load.
    std::vector<int64_t> debut_;
    std::vector<int32_t> colonnes_;
    std::vector<double> valeurs_, charges_;
    // Whether every element stands on nodes of the numbering.
    bool complet_ = true;
};
