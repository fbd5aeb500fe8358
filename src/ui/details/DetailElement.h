#pragma once
// What the detail windows read of one user element of a truss or a frame, free of the
// toolkit: whether its results can be read, its end values in local axes in the order
// of the window's fields, and its deflection and Von Mises stress curves at eleven
// stations. Plane or space, bar or beam, follow the model's kind.
//
// A deflection is the Hermite cubic of the end values and slopes on an undivided beam,
// the straight line between the ends on a bar, and the polyline through the nodes of a
// beam the calculation split into ten.
#include <cstdint>
#include <vector>

class CourbeDonnees;
class ElemFin;

namespace DetailElement {

// The model holds results of its present data (bCalcul) and n is one of its user
// elements that the last calculation computed: its element row exists and, for a
// frame, its link names the computation elements made from it.
bool Lisible(const ElemFin& m, int64_t n);

// End values in local axes, forces (true) or displacements, in the order of the fields:
// plane  Efx1 Efy1 Efm1 Efx2 Efy2 Efm2;
// space  Efx1 Efy1 Efz1 EfRx1 EfRy1 EfRz1 Efx2 Efy2 Efz2 EfRx2 EfRy2 EfRz2.
// Empty when the element cannot be read.
std::vector<double> ValeursExtremites(ElemFin& m, int64_t n, bool efforts);

// Deflection along the local v axis (the plane deflection) or w axis (space only).
enum class Axe { V, W };
// Load the curve, its length and its labels ("u=", "dv=" / "dw=", length unit) into c;
// an element that cannot be read, or of no length, leaves no curve (c.Vide()).
void CalculDef(ElemFin& m, int64_t n, Axe axe, CourbeDonnees& c);
// The same for the Von Mises stress ("s=", force / length unit squared).
void CalculCont(ElemFin& m, int64_t n, CourbeDonnees& c);

}  // namespace DetailElement
