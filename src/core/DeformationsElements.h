#pragma once
// How much a correction of a solution changes each element's deformation, against that
// element's own: what the refinement stops on. An element's deformation is its dofs'
// displacements less its first node's rigid motion, which strains nothing, as the
// residual takes its products: that node's values along the kind's rigid translations
// and, in the frames, its rotation and the θ × (x − x1) it moves the others by. A short
// or very stiff element deforms by a part in a million of how far it moves, a stiff
// link at the head of a column by a part in 1e9 of how far the column's turn carries
// its far end; a correction below 1e-12 of the largest displacement may still change
// its end forces by a part in a hundred.
// An element whose deformation is below kPlancher of the largest any element has is
// weighed against that floor: where nothing strains it, its deformation is of the order
// of what rounding leaves in the solution, which no correction makes smaller. A stiff
// link deforms as little however much it carries; the floor still holds its
// deformation to 1e-12 x kPlancher of the largest, and the corrections, shrinking
// by orders each, pass that well before they stop.
#include "common/PagesLarges.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ElemFin;
class matrice;

class DeformationsElements {
public:
    // Reads the model's elements and numbering (cCONEC, cIVK; a frame's places too, cCORG):
    // once per numbering.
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
    // A dof of a node (0-based) that measures along or about axis `axe` (0..2), counted
    // the other way where `signe` is -1.
    struct Ddl {
        int64_t ddl, axe, signe;
    };
    // The equation of each dof of computation node k at [(k-1)·NDLN + d-1] (0: blocked),
    // and the elements' nodes and places, read where they are.
    VecteurPages<int32_t> equations_;
    const matrice* conec_ = nullptr;
    const matrice* corg_ = nullptr;
    int64_t noeudsNumerotes_ = 0;
    // The dofs whose first node's value the element's others are taken from: the rigid
    // translations, and the rotations when the nodes carry them.
    std::vector<int64_t> rigides_;
    // The kind's rotation dofs about its rigid axes (none: the place is not read), and its
    // translations, which the first node's rotation moves.
    std::vector<Ddl> rotations_, deplacements_;
    int64_t ndln_ = 0, nnel_ = 0, nelt_ = 0, ndim_ = 0;
    // What each dof of a node is to the first node's motion: whether that node's value
    // is taken off it, and which translation (0..2, with its sign) its rotation moves
    // (-1: none).
    struct Role {
        bool rigide = false;
        int64_t axe = -1, signe = 1;
    };
    std::vector<Role> roles_;
    size_t Tranches() const;
    // The equations of element e's dofs (node 1's first; 0 for none), and when the kind
    // turns its elements each node's place less the first's (3 a node) into r; false
    // when it has no free dof.
    bool EquationsElement(int64_t e, int32_t* q, long double* r) const;
    // The first node's rotation (of u + uBas, and of delta) from an element's equations q,
    // read before its values are taken off.
    template <bool Bas, bool Delta>
    void Rotation(const int32_t* q, const long double* u, const long double* uBas, const double* delta,
                  long double (&w)[3], long double (&wd)[3]) const;
    // The largest magnitude of element dofs q's deformation of u + uBas, and with Delta
    // that of the correction's, NaN counted infinite: each dof less its first node's
    // rigid motion, that node's values along the rigid dofs (the two parts subtracted
    // apart, so that a deformation far below the displacements keeps its digits) and
    // its rotation's θ × (x − x1) along the translations (r the places from
    // EquationsElement). L and N the kind's NDLN and NNEL where compiled for them (0:
    // read), Tourne whether it may have rotations, Bas whether uBas is given.
    template <int64_t L, int64_t N, bool Tourne, bool Bas, bool Delta>
    void Maxima(const int32_t* q, const long double* r, const long double* u, const long double* uBas,
                const double* delta, long double& propre, long double& change) const;
    // Maxima's for a frame's two-node elements, from element e's numbers read where they are
    // (its places in double, the second's less the first's worked out here): false when
    // it has no free dof.
    template <int64_t L, bool Tourne, bool Bas, bool Delta>
    bool Deux(int64_t e, const long double* u, const long double* uBas, const double* delta, long double& propre,
              long double& change) const;
    // Mesure's loop over the elements (PlusGrande's without Delta: its plusGrande alone)
    // for the floor plancher, and its choice of the loop compiled for the kind's shape.
    template <int64_t L, int64_t N, bool Tourne, bool Bas, bool Delta>
    Ecart Parcours(const long double* u, const long double* uBas, const double* delta, long double plancher) const;
    template <bool Delta>
    Ecart Parcourt(const long double* u, const long double* uBas, const double* delta, long double plancher) const;
};
