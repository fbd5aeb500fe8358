#pragma once
// A kind meshed from a perimeter (plane stress and strain, plate, solid of revolution):
// it owns a mesher, hands it copies of the perimeter, the nodes and the elements with
// the mesh step and the kind, and takes the mesh back into the user tables only when
// elements were built.
#include "core/ElemFin.h"

class ModeleMaille : public ElemFin {
public:
    // The default state of every model, with a new mesher of empty tables.
    void iElemFin0() override;
    int64_t Maillage() override;
};
