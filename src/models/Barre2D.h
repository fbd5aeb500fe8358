#pragma once
// Plane truss: two-node bars that carry axial force only, two translations per node.
// A bar's stiffness in global axes is (E·A/L)·[[r·rT, -r·rT], [-r·rT, r·rT]], r its
// unit vector; its stress is E·Δ/L, Δ the lengthening along the bar.
#include "core/ElemFin.h"

class Barre2D : public ElemFin {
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

    // Rotation from global to local axes of a bar at sine s and cosine c to x.
    virtual void ConstB(double s, double c);
    // Local axial stiffness of element `element` for the length L into cVKE.
    virtual void ConstKe(int64_t element, double L);
};
