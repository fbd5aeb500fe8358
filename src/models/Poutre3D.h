#pragma once
// Space frame: straight two-node beams in three dimensions, six dofs per node (three
// translations, three rotations), y vertical. Local stiffness with a = EA/L, torsion
// t = G(Iv + Iw)/L, bending in u-v with Iw and in u-w with Iv; global stiffness
// Bᵀ·K·B, B the rotation R = Rz(slope)·Ry(direction) on each of the four 3 x 3 blocks.
// A beam under a distributed load or self weight is computed as ten sub-elements
// whose nine interior nodes carry the load (Poutres). At a section x the bending stress
// is |Mv + Vw·L·x|·cw/Iv + |Mw - Vv·L·x|·cv/Iw, the torsion's r·Mt/(Iv + Iw).
#include "models/Poutres.h"

class Poutre3D : public Poutres {
public:
    Poutre3D();
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    void InitEntete() override;
    // The stresses at x, and x·L in entry 6.
    void ContElemX(int64_t element, std::array<double, 21>& valeurs, double x) override;

    // Rotation from global to local axes from the sine and cosine of the slope (sb, cb)
    // and of the horizontal direction (sa, ca); the roll (sr, cr) is always 0 and 1
    // and does not enter the matrix.
    virtual void ConstB(double sb, double cb, double sa, double ca, double sr, double cr);

    // Direction values of a member from (x1, y1, z1) to (x2, y2, z2): the slope's sine
    // and cosine (0 and 1 for a zero length) and those of the horizontal projection
    // (0 and 1 when it is zero: a vertical member), zero meaning EgalApprox to 0.
    struct Direction {
        double L, sb, cb, sa, ca;
    };
    static Direction Directions(double dx, double dy, double dz);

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
    // Area, inertias about v and w, the torsion's fibre distance and those along v and w.
    void Section(int64_t element, Coupe& c) const override;
    double Flexion(const Coupe& c, double x) const override;
    void Flexions(const Coupe& c, const double* x, double* f, int n) const override;
    // The shears |Vv|/A, |Vw|/A and the torsion's into entries 1 to 3; their sum for
    // von Mises is √(τv² + τw²) + |τt|.
    double Cisaillement(const Coupe& c, std::array<double, 21>& valeurs) const override;

private:
    // The local stiffness's coefficients a, t, w12, w6, w2, w4, v12, v6, v2, v4 into c,
    // over the scalar type of the calculation or of the refinement's residual; false
    // for a beam without length.
    template <class T>
    bool CoefficientsDe(int64_t element, T L, T* c) const;
    // The direction values of beam e.
    Direction Axe(int64_t element) const;
};
