#pragma once
// A kind meshed from a perimeter (plane stress and strain, plate, solid of revolution):
// it owns a mesher, hands it copies of the perimeter, the nodes and the elements with
// the mesh step and the kind, and takes the mesh back into the user tables only when
// elements were built.
#include "core/ElemFin.h"

#include <cmath>
#include <string>

class ModeleMaille : public ElemFin {
public:
    // The default state of every model, with a new mesher of empty tables.
    void iElemFin0() override;
    int64_t Maillage() override;
    // A mesh step typed for the next mesh. A mesh refused gives the model back the step
    // of the mesh its tables hold, which this remembers.
    void PrendTailleMaille(double taille);

protected:
    // What the self weight divides by, in extended precision: the force unit times the
    // cube of the length unit. Looked up again only when the model's units change, since
    // the extended kernels ask for it element after element.
    long double UnitesPoidsEtendues();

private:
    // The mesh request itself; `stocke` tells whether the tables took a mesh.
    int64_t MailleTables(bool& stocke);
    // The step of the tables' mesh, once a typed step or a mesh has replaced the one the
    // model came with (NaN before).
    double tailleTables_ = NAN;
    std::string forcePoids_, longueurPoids_;
    long double unitesPoids_ = 0;
};
