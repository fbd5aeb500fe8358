#pragma once
// The motions of a model as a rigid body that its supports do not hold. Each part of
// the structure (the nodes its elements join) moves rigidly along the translations and
// about the axes its kind lists, straining none of its elements; such a motion that
// moves no blocked dof of the part leaves the system singular, whatever the loads.
// Per part, the rigid motions over its dofs, coordinates taken from the part's centre
// and divided by its size (rotations then move the nodes by about 1, and a node's
// rotation counts as much), are orthonormalised over the part (U, each motion of unit
// root mean square); a motion c is free when |H·c| is far below |c|, H the rows of U at
// the blocked dofs: the smallest singular value of H against a bound.
#include <cstdint>

class ElemFin;
struct GenreModele;

class MouvementsRigides {
public:
    // A unit motion that moves the blocked dofs by less than this (in units of the
    // part's size) is free. Far above the rounding of the coordinates, even a million
    // sizes away from the origin (1e-10); far below any layout of supports.
    static constexpr double kTolerance = 1e-8;

    // The motions: 1, 2, 3 the translations along x, y, z; 4, 5, 6 the rotations about
    // x, y, z through the origin (right-handed).
    // The value of dof `ddl` (1..NDLN) of a node at `r` (x, y, z) in the unit motion
    // `mouvement`, by the meaning the kind `g` gives its dofs (sensDdl); 0 for a dof that
    // does not see it.
    static double Composante(const GenreModele& g, int64_t mouvement, const double r[3], int64_t ddl);

    // Looks, after ConstIVK, through the parts of the model's computation tables for a
    // rigid motion that its supports do not hold. True when one was found, with
    // `mouvement` a free translation if there is one, else the rotation about the axis
    // the free motion turns most about, `noeud` the part's lowest computation node and
    // `parties` whether the model has more than one part. Nodes on no element are no
    // part of a structure.
    bool Cherche(const ElemFin& m);

    int64_t mouvement = 0;
    int64_t noeud = 0;
    bool parties = false;
    // Over the parts looked at, the least that a unit motion moves the blocked dofs
    // (the smallest singular value of H); infinite for none.
    double marge = 0.0;
};
