#pragma once
// How much a correction of a solution changes each element's deformation, against that
// element's own: what the refinement stops on. An element's deformation is its dofs'
// displacements less those of its first node along the kind's rigid translations, which
// strain nothing (as the residual takes its products): a short or very stiff element
// deforms by a part in a million of how far it moves, and a correction below 1e-12 of
// the largest displacement may still change its end forces by a part in a hundred.
// An element whose deformation is below kPlancher of the largest any element has is
// weighed against that floor: there its deformation is of the order of what rounding
// leaves in the solution, which no correction makes smaller, and it carries nothing the
// tables would show beside the others.
#include <cstddef>
#include <cstdint>
#include <vector>

class ElemFin;
class matrice;

class DeformationsElements {
public:
    // Reads the model's elements and numbering (cCONEC, cIVK): once per numbering.
    void Prepare(const ElemFin& m);

    // The largest over the elements of max|δ_e| / max(max|u_e|, kPlancher·D), δ_e and
    // u_e the deformations of the correction δ (n values) and of the solution u + uBas
    // (uBas may be null), D the largest max|u_e| of the solution (0 for none yet: it is
    // then worked out first). 0 where both are 0; infinite for a correction of an
    // element that does not deform. `element` (1-based, 0 for none) where it is largest.
    struct Ecart {
        double relatif = 0.0;
        int64_t element = 0;
        // The largest max|u_e| met, the D of the next call.
        long double plusGrande = 0.0L;
    };
    Ecart Mesure(const long double* u, const long double* uBas, const double* delta, long double plusGrande) const;

    // The largest max|u_e| of the solution alone.
    long double PlusGrande(const long double* u, const long double* uBas) const;

    int64_t Elements() const { return nelt_; }

    static constexpr double kPlancher = 1e-6;
    // The loops over the elements run on the calculation's threads from kTranchesDes
    // elements on.
    static constexpr int64_t kTranchesDes = int64_t(1) << 14;

private:
    // The equation of each dof of computation node k at [(k-1)·NDLN + d-1] (0: blocked),
    // and the elements' nodes, read where they are.
    std::vector<int32_t> equations_;
    const matrice* conec_ = nullptr;
    int64_t noeudsNumerotes_ = 0;
    std::vector<int64_t> rigides_;
    int64_t ndln_ = 0, nnel_ = 0, nelt_ = 0;
    size_t Tranches() const;
    // The equations of element e's dofs (node 1's first; 0 for none), false when it has
    // no free dof.
    bool EquationsElement(int64_t e, int32_t* q) const;
};
