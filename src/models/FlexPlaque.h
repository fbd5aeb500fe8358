#pragma once
// Thin plate in bending on four-node rectangles with sides along x and y, three
// degrees of freedom per node: θx = −∂w/∂y, θy = ∂w/∂x and the deflection w. The
// element is the non-conforming 12-term rectangle (w in 1, x, y, x², xy, y², x³, x²y,
// xy², y³, x³y, xy³): its stiffness is the exact bending energy of that field for
// D = E·t³/(12(1 − ν²)), and ConstHe gives the exact corner moments
// Mx = −D(w,xx + ν·w,yy), My = −D(w,yy + ν·w,xx), Mxy = D(1 − ν)·w,xy.
// Corners: 1 at (x0, y0), 2 at (x0, y1) above it, 3 at (x1, y0), 4 at (x1, y1); node 3
// may lie left of node 1, the element then being the mirror image of the standard one.
#include "models/ModeleMaille.h"

#include <cmath>
#include <vector>

class FlexPlaque : public ModeleMaille {
public:
    void iElemFin() override;
    const GenreModele& Genre() const override;
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifNoeud() override;
    bool VerifElem() override;
    bool Verifreac() override;
    bool VerifDDL() override;
    void CalculKe(int64_t element) override;
    bool CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe) override;
    // The sides of the rectangle from node 1 to node 4 (dx, dy), in extended precision.
    int64_t EntreesNoyauEtendu(int64_t element, long double* entrees) const override;
    void ScanMinMax() override;
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    bool ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const override;
    bool GetFrom(FluxBinaire& flux) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double ContrainteMax() override;
    bool VerifSurete() override;

    // The 12 x 12 corner-moment matrix of a rectangle of sides a (along x) and b (along
    // y), standard layout: rows Mx, My, Mxy at corners 1 to 4, columns the 12 nodal
    // values. He must already be 12 x 12; every entry is written.
    virtual void ConstHe(matrice& He, double a, double b);
    // The same matrix into a fixed array, in the precision of the calculation or of the
    // extended results.
    template <class T>
    void MomentsCoins(T (&he)[12][12], T a, T b) const;

    // The flexural rigidity of the model's material and thickness.
    double Rigidite() const;

    // The weight each corner of a rectangle of sides dx and dy carries: a quarter of the
    // element's.
    template <class T>
    static T PoidsCoin(T dx, T dy, T densite, T epaisseur, T unites)
    {
        using std::fabs;
        return fabs(dx * dy) * densite * epaisseur * 9810 / unites / 4;
    }

protected:
    // The corner moments of the element (corners x, y) from its solution and low parts
    // in extended precision, rounded once, their rounding noted; false where the
    // solution is not at hand.
    bool MomentsEtendus(int64_t element, const double (&x)[4], const double (&y)[4], double (&mc)[12],
                        Incertitudes& notes) const;
    // The element's result array from its corner moments and thickness t: the corner of
    // largest von Mises stress.
    static void Valeurs(const double (&mc)[12], double t, std::array<double, 21>& valeurs);

private:
    // What CalculKe last wrote into cVKE (the matrix, its revision then, and the
    // numbers the stiffness is worked out from): an element of the same numbers, to
    // the bit, finds it there still. A regular mesh has few different elements.
    struct DernierKe {
        uint64_t identite = 0;
        uint64_t revision = 0;
        double entrees[5] = {};
    };
    DernierKe dernierKe_;
};
