#pragma once
// What the plane and space trusses share: two-node bars that carry axial force only,
// one translation per axis at each node, written over NDIM/NDLN. A bar's local
// stiffness is (E·A/L)·[[1, -1], [-1, 1]] along its axis; its stress is -N/A, N the
// axial end force at its first node. The kinds give the rotation (ConstB, Oriente).
#include "models/Filaire.h"

#include <array>
#include <cstdint>
#include <vector>

class Barres : public Filaire {
public:
    void Deplacements() override;
    void Contraintes() override;
    void Reactions() override;
    // Bars of modulus or section exactly 0, then the model's safety check (VerifSurete),
    // so that the check command reports what the calculation would refuse.
    bool VerifCarac() override;
    // The core's safety check, then the bars': a bar naming a node outside the table or
    // twice, a bar of zero or non-finite length, a section of 0, a non-finite modulus,
    // section or density, a stiffness or (with self weight) a weight that overflows.
    // Reports the first faulty bar with its number.
    bool VerifSurete() override;
    // Counting test: blocked flags + bars >= NDLN x nodes.
    bool VerifDDL() override;
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    // ContElem's values from the solution and its low parts alone, writing nothing of
    // the model but the element's slot of the stresses kept (DebutBalayage): the check's
    // sweep is then shared between threads. False for a solution without its low parts
    // whose rounding is to be noted.
    bool ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const override;
    // Drawings write a bar's normal stress (entry 0), negative in compression.
    size_t IndiceContrainteEcrite() const override { return 0; }
    // Column headers of the four user tables.
    void InitEntete() override;
    // Computation tables from the user tables, with the self weight (half of each bar's
    // weight on each end node, along -Y, through addPoids) when Pesanteur is on.
    void ConstDonnees() override;
    // End forces whatever the array held: the end displacements first, then the forces.
    void EffortElemU(int64_t element, std::array<double, 21>& valeurs) override;
    double ContrainteMax() override;
    // The axial stiffness E·A/L between the first translations of both nodes.
    void ConstKe(int64_t element, double L) override;
    void ConstKeEtendu(int64_t element, long double L, Carre<long double>& K) const override;
    // Each end node's half of the bar's weight, along -y, with the self weight on.
    void ChargesEtendues(int64_t element, std::vector<long double>& fe) const override;
    // A bar's forces from its lengthening alone: N = (E·A/L)·(r·Δ), r its direction (the
    // first row of the kind's rotation), Δ its second node's displacement less its
    // first's; ∓N·r at its ends.
    bool ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                        long double* termes, std::vector<long double>& fe) override;
    // In element axes: -N and N on the first translations of its nodes, 0 elsewhere.
    bool ForcesLocalesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                               long double* termes) const override;

protected:
    // The direction of a bar along d, the first row of the kind's axes (AxesEtendus), into
    // r (its first NDIM entries); returns the length. The kinds work that row alone out.
    virtual long double DirectionEtendue(const long double (&d)[3], long double (&r)[3]) const;

    // The floors of the modulus column's width and of the stress column's.
    Barres(int64_t largeurYoung, int64_t largeurContrainte);

    // The example every new model holds: its nodes, its bars (node pairs, the default
    // material), one load row and the support rows.
    void Exemple(int64_t typePb, int64_t ndim, const std::vector<std::vector<double>>& noeuds,
                 const std::vector<std::array<double, 2>>& barres, const std::vector<double>& charge,
                 const std::vector<std::vector<double>>& appuis);

    // Keeps each bar's stress for the stress table.
    void RetientContraintes(int64_t element, const std::array<double, 21>& valeurs) override;
    void DebutBalayage() override;
    void FinBalayage(bool complet) override;

private:
    // The kernels, over the scalar type of the calculation (double) or of the
    // refinement's residual (long double).
    template <class T>
    void Raideur(int64_t element, T L, Carre<T>& K) const;
    // The axial stiffness E·A/L of computation bar e (0 without length).
    template <class T>
    T RaideurAxiale(int64_t element, T L) const;
    // Half the weight of user bar i, in the model's force unit; of length L when given
    // (its nodes' distance, as its other form works it out).
    template <class T>
    T DemiPoids(int64_t i) const;
    template <class T>
    T DemiPoids(int64_t i, T L) const;
    // The axial force N of the bar and its Σ|terms|, and its direction and length.
    bool Normal(int64_t element, const long double* ue, const long double* ueBas, long double& N, long double& t,
                long double (&r)[3], long double& L) const;
    // ChargesEtendues, the bar's length given or not.
    void Poids(int64_t element, const long double* L, std::vector<long double>& fe) const;

    const int64_t largeurYoung_, largeurContrainte_;
    // What a bar's stress is worked out from: the identity and revision of the solution,
    // the numbering, the bars and the nodes, and the bar count.
    std::array<uint64_t, 9> SourcesContraintes() const;
    // ContElem's stress entries of bar e from its end forces and length in D (as
    // EffortElem and DpltElem leave them); returns the stress.
    double EcritContrainte(int64_t element, std::array<double, 21>& D) const;
    // The stresses the last check of the results kept, bar by bar, and their sources.
    std::vector<double> retenues_;
    // The slots of retenues_ that a shared sweep fills, one per bar (null outside it).
    double* balayage_ = nullptr;
    std::array<uint64_t, 9> sourcesRetenues_{};
};
