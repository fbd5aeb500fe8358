#pragma once
// Space truss: two-node bars that carry axial force only, three translations per node.
// Same bar as the plane truss; its rotation keeps local z horizontal, local y in the
// vertical plane through the bar (undefined, and left zero, for a vertical bar).
#include "core/ElemFin.h"

class Barre3D : public ElemFin {
public:
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifCarac() override;
    bool VerifSurete() override;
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

    // Rotation from global to local axes: p1 = dy/L, p2 = w/L, p3 = (z1-z2)/w,
    // p4 = dx/w (w the horizontal projection); p5 and p6 are not used.
    virtual void ConstB(double p1, double p2, double p3, double p4, double p5, double p6);
    // Local axial stiffness of element `element` for the length L into cVKE.
    virtual void ConstKe(int64_t element, double L);
};
