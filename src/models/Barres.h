#pragma once
// What the plane and space trusses share: one body each, driven by NDIM/NDLN. The
// kinds' own classes (Barre2D, Barre3D) forward to these.
#include "core/ElemFin.h"

#include <array>
#include <cstdint>

namespace Barres {

// Computation tables from the user tables, with the self weight (half of each bar's
// weight on each end node, along -Y, through addPoids) when Pesanteur is on.
void ConstDonnees(ElemFin& m);
// The small working matrices of a new model, sized again by each calculation.
void MatricesDeTravail(ElemFin& m);
bool DimMatCalcul(ElemFin& m);
// Bars of modulus or section exactly 0, then the model's safety check (VerifSurete),
// so that the check command reports what the calculation would refuse.
bool VerifCarac(ElemFin& m);
// The bars' part of the safety check, run whatever the data check preference after
// the core's: a bar naming a node outside the table or twice, a bar of zero or
// non-finite length, a section of 0, a non-finite modulus, section or density, a
// stiffness or (with self weight) a weight that overflows. Reports the first faulty
// bar with its number.
bool Surete(ElemFin& m);
// Counting test: blocked flags + bars >= multiplicateur x nodes.
bool VerifDDL(ElemFin& m, int64_t multiplicateur);
void Deplacements(ElemFin& m);
void Reactions(ElemFin& m);
// Stress table; `largeurMin` the floor of the stress column's width.
void Contraintes(ElemFin& m, int64_t largeurMin);
double ContrainteMax(ElemFin& m);
// Stress array of bar e from its end forces; `indiceLongueur` where DpltElem leaves
// the length (6 plane, 12 space).
void ContElem(ElemFin& m, int64_t e, std::array<double, 21>& D, int64_t indiceLongueur);
// Column headers of the four user tables; `largeurYoung` the floor of the modulus column.
void InitEntete(ElemFin& m, int64_t largeurYoung);
// Length of computation bar e (0 when a node is outside cCORG).
double Longueur(const ElemFin& m, int64_t e);

}  // namespace Barres
