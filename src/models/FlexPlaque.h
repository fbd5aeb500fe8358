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

#include <array>
#include <cmath>
#include <cstdint>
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

    // h of the corner-moment matrix He = D·h/(a·b), standard layout, and where it may
    // hold a non-zero whatever the sides and ν (bit j of row i for column j).
    template <class T>
    struct CellulesCoins {
        T h[12][12];
    };
    template <class T>
    static constexpr CellulesCoins<T> TableCoins(T a, T b, T nu)
    {
        const T m = 1 - nu;
        const T ab = a / b, ba = b / a;
        // Rows Mx, My, Mxy of corners 1 to 4.
        return {{
            {-4 * nu * a, 4 * b, 6 * nu * ab + 6 * ba, -2 * nu * a, 0, -6 * nu * ab, 0, 2 * b, -6 * ba, 0, 0, 0},
            {-4 * a, 4 * nu * b, 6 * ab + 6 * nu * ba, -2 * a, 0, -6 * ab, 0, 2 * nu * b, -6 * nu * ba, 0, 0, 0},
            {m * b, -m * a, -m, 0, m * a, m, -m * b, 0, m, 0, 0, -m},
            {2 * nu * a, 0, -6 * nu * ab, 4 * nu * a, 4 * b, 6 * nu * ab + 6 * ba, 0, 0, 0, 0, 2 * b, -6 * ba},
            {2 * a, 0, -6 * ab, 4 * a, 4 * nu * b, 6 * ab + 6 * nu * ba, 0, 0, 0, 0, 2 * nu * b, -6 * nu * ba},
            {0, -m * a, -m, m * b, m * a, m, 0, 0, m, -m * b, 0, -m},
            {0, -2 * b, -6 * ba, 0, 0, 0, -4 * nu * a, -4 * b, 6 * nu * ab + 6 * ba, -2 * nu * a, 0, -6 * nu * ab},
            {0, -2 * nu * b, -6 * nu * ba, 0, 0, 0, -4 * a, -4 * nu * b, 6 * ab + 6 * nu * ba, -2 * a, 0, -6 * ab},
            {m * b, 0, -m, 0, 0, m, -m * b, -m * a, m, 0, m * a, -m},
            {0, 0, 0, 0, -2 * b, -6 * ba, 2 * nu * a, 0, -6 * nu * ab, 4 * nu * a, -4 * b, 6 * nu * ab + 6 * ba},
            {0, 0, 0, 0, -2 * nu * b, -6 * nu * ba, 2 * a, 0, -6 * ab, 4 * a, -4 * nu * b, 6 * ab + 6 * nu * ba},
            {0, 0, -m, m * b, 0, m, 0, -m * a, m, -m * b, m * a, -m},
        }};
    }
    // Sides and a ratio for which no cell but the table's zeros vanishes.
    static constexpr std::array<uint16_t, 12> MotifCoins()
    {
        const CellulesCoins<double> c = TableCoins(1.1, 1.3, 0.3);
        std::array<uint16_t, 12> motif{};
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                if (c.h[i][j] != 0) motif[size_t(i)] = uint16_t(motif[size_t(i)] | 1u << j);
        return motif;
    }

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

// Where the corner-moment table may hold a non-zero (FlexPlaque::MotifCoins).
inline constexpr std::array<uint16_t, 12> kMotifCoins = FlexPlaque::MotifCoins();

