#pragma once
// Plane frame: straight two-node Euler-Bernoulli beams with axial stretching, three
// dofs per node (u, v, rotation). Local stiffness with k1 = EA/L, k2 = 12EI/L³,
// k3 = 6EI/L², k4 = 2EI/L; global stiffness Bᵀ·K·B, B the rotation of both nodes. A
// beam under a distributed load or self weight is computed as ten sub-elements whose
// nine interior nodes carry the load (Poutres).
#include "core/ElemFin.h"
#include "models/Poutres.h"

class Poutre2D : public ElemFin {
public:
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(int64_t element) override;
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    bool GetFrom(FluxBinaire& flux) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double FindDeplacementU(int64_t noeud, int64_t ddl) override;
    void DpltElem(int64_t element, std::array<double, 21>& valeurs) override;
    void EffortElem(int64_t element, std::array<double, 21>& valeurs) override;
    void DpltElemU(int64_t element, std::array<double, 21>& valeurs) override;
    void EffortElemU(int64_t element, std::array<double, 21>& valeurs) override;
    void ContElemX(int64_t element, std::array<double, 21>& valeurs, double x) override;
    double ContrainteMax() override;
    void ContElemU(int64_t element, std::array<double, 21>& valeurs) override;
    bool VerifSurete() override;
    bool ReferencesLues(const cArray& corgu, const cArray& conecu, const cArray& conec, int64_t nnt,
                        int64_t nelt) const override;

    // Rotation from global to local axes, s and c the sine and cosine of the beam.
    virtual void ConstB(double s, double c);
    // Local stiffness of computation element `element` for the length L into cVKE.
    virtual void ConstKe(int64_t element, double L);
    virtual void ConstElemDecomp(int64_t element, double qx, double qy, bool poids);
    virtual void ConstFext();
    virtual void ConstReac();
    virtual void AddFext(int64_t noeud, double Fx, double Fy, double Mz);
    virtual void AddReac(int64_t noeud, int64_t fx, int64_t fy, int64_t fr);
    virtual void ConstElem(int64_t element);

    // Columns of the plane frame's element table that the shared frame bodies read: its
    // row's layout.
    static const Poutres::Disposition& Disposition();

private:
    // Load and support rows of the computation nodes while the tables are built.
    Poutres::Index index_;
};
