#pragma once
// Space frame: straight two-node beams in three dimensions, six dofs per node (three
// translations, three rotations), y vertical. Local stiffness with a = EA/L, torsion
// t = G(Iv + Iw)/L, bending in u-v with Iw and in u-w with Iv; global stiffness
// Bᵀ·K·B, B the rotation R = Rz(slope)·Ry(direction) on each of the four 3 x 3 blocks.
// A beam under a distributed load or self weight is computed as ten sub-elements
// whose nine interior nodes carry the load (Poutres).
#include "core/ElemFin.h"
#include "models/Poutres.h"

class Poutre3D : public ElemFin {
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

    // Rotation from global to local axes from the sine and cosine of the slope (sb, cb)
    // and of the horizontal direction (sa, ca); the roll (sr, cr) is always 0 and 1
    // and does not enter the matrix.
    virtual void ConstB(double sb, double cb, double sa, double ca, double sr, double cr);
    // Local stiffness of computation element `element` for the length L into cVKE.
    virtual void ConstKe(int64_t element, double L);
    virtual void ConstElem(int64_t element);
    virtual void ConstElemDecomp(int64_t element, double qx, double qy, double qz, bool poids);
    virtual void AddFext(int64_t noeud, double Fx, double Fy, double Fz, double Mx, double My, double Mz);
    virtual void AddReac(int64_t noeud, double fx, double fy, double fz, double fmx, double fmy, double fmz);
    virtual void ConstFext();
    virtual void ConstReac();

    // Direction values of a member from (x1, y1, z1) to (x2, y2, z2): the slope's sine
    // and cosine (0 and 1 for a zero length) and those of the horizontal projection
    // (0 and 1 when it is zero: a vertical member), zero meaning EgalApprox to 0.
    struct Direction {
        double L, sb, cb, sa, ca;
    };
    static Direction Directions(double dx, double dy, double dz);

    // Columns of the space frame's element table that the shared frame bodies read.
    static const Poutres::Disposition& Disposition();

private:
    // Load and support rows of the computation nodes while the tables are built.
    Poutres::Index index_;
};
