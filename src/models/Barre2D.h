#pragma once
// Plane truss: two-node bars that carry axial force only, two translations per node.
// A bar's stiffness in global axes is (E·A/L)·[[r·rT, -r·rT], [-r·rT, r·rT]], r its
// unit vector; its stress is E·Δ/L, Δ the lengthening along the bar.
#include "core/ElemFin.h"

class Barre2D : public ElemFin {
public:
    void iElemFin() override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifCarac() override;
    int64_t CalculSysteme() override;
    bool VerifDDL() override;
    void CalculKe(int64_t element) override;
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    bool GetFrom(FluxBinaire& flux) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double FindDeplacementU(int64_t noeud, int64_t ddl) override;
    void DpltElem(int64_t element, std::array<double, 21>& valeurs) override;
    void EffortElem(int64_t element, std::array<double, 21>& valeurs) override;
    // End forces whatever the array held: the end displacements first, then the forces.
    void EffortElemU(int64_t element, std::array<double, 21>& valeurs) override;
    double ContrainteMax() override;

    // Rotation from global to local axes of a bar at sine s and cosine c to x.
    virtual void ConstB(double s, double c);
    // Local axial stiffness of element `element` for the length L into cVKE.
    virtual void ConstKe(int64_t element, double L);
};

// What the plane and space trusses share: one body each, driven by NDIM/NDLN.
namespace Barres {

// Computation tables from the user tables, with the self weight (half of each bar's
// weight on each end node, along -Y) when Pesanteur is on.
void ConstDonnees(ElemFin& m);
// The small working matrices of a new model, sized again by each calculation.
void MatricesDeTravail(ElemFin& m);
bool DimMatCalcul(ElemFin& m);
// Bars of modulus or section exactly 0, then the soundness of every bar (see Surete).
bool VerifCarac(ElemFin& m);
// Refuses what would put an infinite or NaN value into the system, whatever the data
// check preference: a bar naming a node outside the table or twice, a bar of zero or
// non-finite length, a section of 0, a non-finite modulus, section or density, a
// stiffness or (with self weight) a weight that overflows, a non-finite load. Reports
// the first fault with the element (or load row) number.
bool Surete(ElemFin& m);
// The driver with the safety refusal in front of it when the data checks are off
// (when they are on, VerifCarac makes the same refusals inside VerifData).
int64_t CalculSysteme(ElemFin& m);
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
