#pragma once
// Solid of revolution under axisymmetric loads, on three-node triangles of the
// meridian half-plane (r, z), two displacements per node (radial, axial). Strains
// (εr, εz, εθ, γrz) with the hoop strain u/r taken at the centroid; the stiffness is
// Bᵀ·D·B over the ring volume 2π·rm·A.
#include "models/ModeleMaille.h"

class SolideRevolution : public ModeleMaille {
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
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(int64_t element) override;
    bool CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe) override;
    // The radii (r1, r2, r3) and the heights of corners 2 and 3 over corner 1 (z2, z3),
    // in extended precision.
    int64_t EntreesNoyauEtendu(int64_t element, long double* entrees) const override;
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    bool ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const override;
    bool GetFrom(FluxBinaire& flux) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double ContrainteMax() override;
    bool VerifSurete() override;

    // He (4 x 6) = cD × cB of computation element e, rebuilding cB and cBT.
    virtual void ConstHe(matrice& He, int64_t element);
    // The axisymmetric elasticity matrix into cD (4 x 4).
    virtual void ConstD();
    // Strain matrix cB (4 x 6) of the triangle and its transpose cBT.
    virtual void ConstB(double r1, double z1, double r2, double z2, double r3, double z3);

protected:
    // σr, σz, σθ, τrz of the element from its solution and low parts in extended
    // precision, rounded once, their rounding noted; false where the solution is not at
    // hand.
    bool ContraintesEtendues(int64_t element, double (&sigma)[4], Incertitudes& notes) const;
    // The element's result array from its stresses.
    static void Valeurs(const double (&sigma)[4], std::array<double, 21>& valeurs);
    // The extended elasticity matrix, worked out once for a sweep shared between threads.
    void DebutBalayage() override;
    void FinBalayage(bool complet) override;

private:
    // That matrix while a shared sweep runs (the model does not change then), and
    // whether its cells are finite.
    struct DBalayage {
        bool pret = false, fini = false;
        long double d[4][4] = {};
    };
    DBalayage dBalayage_;
};
