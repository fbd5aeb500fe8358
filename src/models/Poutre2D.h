#pragma once
// Plane frame: straight two-node Euler-Bernoulli beams with axial stretching, three
// dofs per node (u, v, rotation). Local stiffness with k1 = EA/L, k2 = 12EI/L³,
// k3 = 6EI/L², k4 = 2EI/L; global stiffness Bᵀ·K·B, B the rotation of both nodes. A
// beam under a distributed load or self weight is computed as ten sub-elements whose
// nine interior nodes carry the load (Poutres). At a section x (a fraction of L) the
// stresses are N/A, |V|/A and |M - V·L·x|·v/I.
#include "models/Poutres.h"

class Poutre2D : public Poutres {
public:
    Poutre2D();
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    void InitEntete() override;

    // Rotation from global to local axes, s and c the sine and cosine of the beam.
    virtual void ConstB(double s, double c);

protected:
    double Oriente(int64_t element) override;
    double Longueur(int64_t element) const override;
    long double AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const override;
    const TableRaideur& RaideurEnCellules() const override;
    bool Coefficients(int64_t element, double L, double* c) const override { return CoefficientsDe(element, L, c); }
    bool Coefficients(int64_t element, long double L, long double* c) const override
    {
        return CoefficientsDe(element, L, c);
    }
    // Area, inertia and fibre distance.
    void Section(int64_t element, Coupe& c) const override;
    double Flexion(const Coupe& c, double x) const override;
    void Flexions(const Coupe& c, const double* x, double* f, int n) const override;
    // The shear |V|/A into entry 1.
    double Cisaillement(const Coupe& c, std::array<double, 21>& valeurs) const override;

private:
    // The local stiffness's coefficients k1, k2, k3, k4 and 2·k4 into c, over the scalar
    // type of the calculation or of the refinement's residual; false for a beam without
    // length.
    template <class T>
    bool CoefficientsDe(int64_t element, T L, T* c) const;
    // The sine and cosine of beam e to x; returns its length.
    double Axe(int64_t element, double& s, double& c) const;
};
