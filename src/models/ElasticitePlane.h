#pragma once
// What plane stress and plane strain share: the three-node constant-strain triangle,
// two displacements per node, one material and one thickness for the whole model.
// Ke = t·A·Bᵀ·D·B with B the constant strain-displacement matrix (1/det)·[b, c] and D
// the kind's elasticity matrix (ConstD); the stress of an element is D·B·u.
#include "models/ModeleMaille.h"

#include <string>
#include <utility>
#include <vector>

class ElasticitePlane : public ModeleMaille {
public:
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    bool DimMatCalcul() override;
    bool VerifElem() override;
    bool VerifCarac() override;
    bool VerifDDL() override;
    void CalculKe(int64_t element) override;
    bool CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe) override;
    // The corners 2 and 3 as seen from corner 1 (x2, y2, x3, y3), in extended precision.
    int64_t EntreesNoyauEtendu(int64_t element, long double* entrees) const override;
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    bool ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const override;
    bool GetFrom(FluxBinaire& flux) override;
    void InitEntete() override;
    void ConstDonnees() override;
    double ContrainteMax() override;
    bool VerifSurete() override;

    // Strain-displacement matrix cB (3 x 6) of the triangle and its transpose cBT.
    virtual void ConstB(double x1, double y1, double x2, double y2, double x3, double y3);
    // The kind's elasticity matrix into cD (3 x 3), from Young and poisson.
    virtual void ConstD();
    // The same matrix in the precision of the kernel that asks for it.
    virtual void MatriceD(double (&d)[3][3]) const = 0;
    virtual void MatriceD(long double (&d)[3][3]) const = 0;
    // [[a, b, 0], [b, a, 0], [0, 0, g]], the form of both kinds' D.
    template <class T>
    static void Isotrope(T a, T b, T g, T (&d)[3][3])
    {
        const T m[3][3] = {{a, b, 0}, {b, a, 0}, {0, 0, g}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) d[i][j] = m[i][j];
    }

protected:
    // σx, σy, τxy of the element from its solution and low parts in extended precision,
    // rounded once, their rounding noted; false where the solution is not at hand.
    bool ContraintesEtendues(int64_t element, double (&sigma)[3], Incertitudes& notes) const;
    // The element's result array from its stresses.
    static void Valeurs(const double (&sigma)[3], std::array<double, 21>& valeurs);
    // The extended elasticity matrix, worked out once for a sweep shared between threads.
    void DebutBalayage() override;
    void FinBalayage(bool complet) override;
    // The kind's title, from its localised text.
    virtual std::string TitreModele() const = 0;
    // The example every new model holds, for the kind's problem type.
    void Exemple(int64_t typePb);
    // The title of the stress table's von Mises column, and its least width: the
    // title whole in any unit.
    virtual std::pair<std::string, int64_t> ColonneVonMises() const { return {TitreContrainteEquivalente(), 135}; }

private:
    // MatriceD's extended matrix while a shared sweep runs (the model does not change
    // then), and whether its cells are finite.
    struct DBalayage {
        bool pret = false, fini = false;
        long double d[3][3] = {};
    };
    DBalayage dBalayage_;
};
