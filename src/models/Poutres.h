#pragma once
// What the plane and space frames compute alike, written over NDIM/NDLN: the
// computation model (a beam copied whole, or split into ten sub-elements whose nine
// interior nodes carry its distributed load and weight), the two link columns, the
// node-to-row maps of the loads and supports, the safety refusals, the end values, the
// stresses at a section and the envelope of a split beam, and the bodies of the
// displacement and reaction tables. Results are read only while the calculation that
// made them is valid. Where the shared bodies read the user element table stands in
// the kind's row of the kind table (Portique).
#include "models/Filaire.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cArray;
class matrice;

class Poutres : public Filaire {
public:
    // Where a frame kind keeps what the shared bodies read in its user element table.
    using Disposition = GenreModele::Disposition;

    // Number of sub-elements of a split beam.
    static constexpr int64_t kSousElements = 10;
    // Most numbers a part's record holds (space: 3 + 9 + 1 + 10).
    static constexpr int64_t kPasNoyau = 3 + 9 + 1 + kCoefficientsMax;

    // Clears both link columns, builds the computation model (ConstDonnees) and sizes
    // the element matrices and the system.
    bool DimMatCalcul() override;
    // The computation model, in the order of its steps: the tables emptied, each
    // distributed load linked to its beam, each beam copied (ConstElem) or split
    // (ConstElemDecomp), then the point loads (ConstFext) and supports (ConstReac).
    void ConstDonnees() override;
    // First beam with a characteristic of the layout's `carac` exactly 0 (erreur16 and
    // its number).
    bool VerifCarac() override;
    // Counting test: NDLN x beams + blocked dofs >= NDLN x nodes, the blocked dofs
    // counted as the numbering will block them (first support row of each existing
    // node).
    bool VerifDDL() override;
    // The core's safety check, then what must be refused whatever the data-check
    // preference, first fault reported with its row: a beam on a node outside the table
    // or twice (erreur17), of zero or non-finite length or with a zero or non-finite
    // characteristic, an overflowing stiffness or weight (erreur16); a point load or
    // support on a node outside the table or used by no beam (erreur20, erreur08); a
    // distributed load on no beam or two on one (VerifFrep); a non-finite load
    // (erreur01).
    bool VerifSurete() override;
    // The user beam (column 3) of each computation element, each user node's link (0 or
    // a computation node) and each beam's link (0, its element, or minus the first of
    // ten elements) name rows of the tables read.
    bool ReferencesLues(const cArray& corgu, const cArray& conecu, const cArray& conec, int64_t nnt,
                        int64_t nelt) const override;

    // Displacement of user node n along dof k, 0 for a blocked dof or a node outside the
    // last calculation.
    double FindDeplacementU(int64_t noeud, int64_t ddl) override;
    // End values of a computation element of the last valid calculation (zeros for any
    // other): after the length, the NDIM coordinates of each node.
    void DpltElem(int64_t element, std::array<double, 21>& valeurs) override;
    void EffortElem(int64_t element, std::array<double, 21>& valeurs) override;
    // End displacements / end forces of user element u, laid out as DpltElem lays them
    // out: node 1's half from its first computation element, node 2's from the last;
    // DpltElemU gives the whole length, EffortElemU leaves the last sub-element's. Zeros
    // when u has no elements in the last valid calculation.
    void DpltElemU(int64_t element, std::array<double, 21>& valeurs) override;
    void EffortElemU(int64_t element, std::array<double, 21>& valeurs) override;
    // Stresses of a computation element: the normal stress -N/A (entry 0), the kind's
    // shear stresses, the bending stress (the kind's entry), the length (5) and von
    // Mises of |normal| + bending with the kind's shear (7). ContElem takes the largest
    // bending of eleven points 0, 0.1, ..., 1 and puts its abscissa into entry 6;
    // ContElemX takes the bending at the fraction x of the length.
    void ContElem(int64_t element, std::array<double, 21>& valeurs) override;
    // ContElem's values from the solution and its low parts alone, writing nothing of the
    // model: the check's sweep is then shared between threads.
    bool ContElemSeul(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const override;
    void ContElemX(int64_t element, std::array<double, 21>& valeurs, double x) override;
    // Stresses of user element u: for a split beam the largest magnitude, sign kept, of
    // each entry of the envelope, and the abscissa of the kept bending maximum from
    // node 1.
    void ContElemU(int64_t element, std::array<double, 21>& valeurs) override;
    // Largest entry 7 of ContElemU over the user elements (0 when none).
    double ContrainteMax() override;

    // The kind's local stiffness for the length L, from its table (RaideurEnCellules).
    void ConstKe(int64_t element, double L) override;
    // Filaire's, with what makes an element a part of a split beam found once, and what
    // the model alone fixes of such a part kept from the beam's part before
    // (PartDeRetenue).
    bool ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                        long double* termes, std::vector<long double>& fe) override;
    bool ForcesLocalesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                               long double* termes) const override;

    // ---- the steps of ConstDonnees ----
    // Beam e copied whole as one computation element.
    virtual void ConstElem(int64_t element);
    // Beam e split into ten sub-elements; q holds the distributed load per unit length
    // along the global axes (NDIM entries), `poids` adds the beam's weight along -y.
    virtual void ConstElemDecomp(int64_t element, const std::array<double, 3>& q, bool poids);
    // Every user point load / support onto its computation node.
    virtual void ConstFext();
    virtual void ConstReac();
    // Adds the NDLN components of f to node n's load row (made when it has none).
    virtual void AddFext(int64_t noeud, const std::array<double, 6>& f);
    // Node n's support row with the flags (truncated toward zero) unless n has one
    // already.
    virtual void AddReac(int64_t noeud, const std::array<double, 6>& drapeaux);

    // The typed point loads' node: the computation node of user node u (0 for none).
    int64_t NoeudDeCalcul(int64_t noeud) const override;

    // ---- for the windows ----
    // The computation elements a stored element link names, among the first `nelt`: a
    // positive link its one element, a negative one the first of ten; false (0 and 0)
    // for a link of 0 or one naming elements past `nelt`. Every reader of a link
    // decodes it here.
    static bool Lien(double lien, int64_t nelt, int64_t& premier, int64_t& nombre);
    // The computation elements of user element u of frame m: `premier` and `nombre` (1
    // or 10), or false when its link does not name elements of the last calculation.
    static bool ElementsDe(const ElemFin& m, const Disposition& d, int64_t u, int64_t& premier, int64_t& nombre);
    // The same for a model of any kind: false but for a frame.
    static bool ElementsDe(const ElemFin& m, int64_t u, int64_t& premier, int64_t& nombre);
    // Whether the computation tables and the solution of m are those of a successful
    // calculation that is still valid (bCalcul) and agree in size with each other.
    static bool ResultatsValides(const ElemFin& m);

protected:
    // The stress array's bending entry and the entries a split beam's envelope keeps.
    Poutres(size_t flexion, std::vector<size_t> enveloppe);

    // The example every new model holds: one beam 1-2 of length 1000 along x (its row
    // from column 3 on), one load row on node 2, node 1 clamped.
    void Exemple(int64_t typePb, int64_t ndim, int64_t ndln, int64_t colonnesElements,
                 const std::vector<double>& poutre, const std::vector<double>& charge);

    // The kind's layout of its user element table: its row's.
    const Disposition& Portique() const { return *Genre().portique; }

    // A computation element of the last valid calculation, its nodes in its node table.
    bool ElementCalcule(int64_t element) const;

    // What the stresses at any section of a computation element are worked out from:
    // its length, its end forces at node 1 in its own axes (as EffortElem leaves them)
    // and its user beam's section, in the kind's order (the area first).
    struct Coupe {
        double L = 0.0;
        std::array<double, 6> f{};
        std::array<double, 6> s{};
    };
    // The kind's section of the user beam of computation element e into c.s.
    virtual void Section(int64_t element, Coupe& c) const = 0;
    // The kind's bending stress at the fraction x of the length.
    virtual double Flexion(const Coupe& c, double x) const = 0;
    // Flexion at each of the n fractions x into f (a kind may give them in one call).
    virtual void Flexions(const Coupe& c, const double* x, double* f, int n) const;
    // The kind's shear stresses into their entries; returns the shear that enters von
    // Mises.
    virtual double Cisaillement(const Coupe& c, std::array<double, 21>& valeurs) const = 0;
    // Quotients whose divisor the checks refuse at 0: a document read with such a beam
    // gives no stress rather than an infinite one.
    static double Quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }

    // One column of a result table.
    struct Colonne {
        std::string titre;
        int64_t largeur;
        std::string format;
    };
    // Displacement table: one row per user node, NDLN columns (cols[0..NDLN]).
    void TableDeplacements(const std::vector<Colonne>& cols);
    // Reaction table: one row per user support row, its node then NDLN reactions.
    void TableReactions(const std::vector<Colonne>& cols);

    // A kind's local stiffness: its cells row by row, over the coefficients that
    // Coefficients gives for a length (false for a length that gives none), its zero
    // values left out of K or not, and the extended products over them that
    // ProduitCellules unrolls for its table.
    struct TableRaideur {
        const CelluleRaideur* cellules;
        int64_t nombre;
        bool sansZeros;
        void (*produit)(const long double* c, const long double* b, const long double* bt, long double* f,
                        long double* ft);
    };
    virtual const TableRaideur& RaideurEnCellules() const = 0;
    // The table of a kind's cells, over N dofs.
    template <const auto& Cellules, int64_t N, bool SansZeros>
    static const TableRaideur& TableDe()
    {
        static const TableRaideur table{Cellules, int64_t(sizeof Cellules / sizeof Cellules[0]), SansZeros,
                                        &ProduitCellules<Cellules, N, N / 2>};
        return table;
    }
    virtual bool Coefficients(int64_t element, double L, double* c) const = 0;
    virtual bool Coefficients(int64_t element, long double L, long double* c) const = 0;

    void ConstKeEtendu(int64_t element, long double L, Carre<long double>& K) const override;
    bool ProduitEtendu(int64_t element, long double L, const long double* b, const long double* bt, long double* f,
                       long double* ft) const override;

    // A split beam's sub-element is its share of the beam; an interior node's load is
    // taken by the sub-element it ends.
    void VecteurEtendu(int64_t element, long double (&d)[3]) const override;
    void ChargesEtendues(int64_t element, std::vector<long double>& fe) const override;

private:
    // The table's stiffness into K (left as it is for a length without stiffness).
    template <class T>
    void Raideur(int64_t element, T L, Carre<T>& K) const;
    // The load on each interior node of split beam e (q its distributed load along the
    // global axes, `poids` its weight along -y), over the scalar type of the
    // calculation or of the refinement's residual.
    template <class T>
    std::array<T, 6> ChargeNoeud(int64_t e, const std::array<double, 3>& q, bool poids) const;
    // The user beam of computation element e and its rank (1..10) in it, when that
    // beam is split; false otherwise.
    bool SousElement(int64_t element, int64_t& poutre, int64_t& rang) const;
    // Sub-element `rang` of split beam u: its share of the beam, and the load of the
    // interior node it ends, added onto fe.
    void Part(int64_t poutre, int64_t rang, long double (&d)[3]) const;
    void ChargeSous(int64_t poutre, int64_t rang, std::vector<long double>& fe) const;
    // The distributed load each user beam was split with, by ConstElemDecomp.
    std::vector<std::array<double, 3>> repartie_;

    // The computation load and support row of each computation node, kept while the
    // computation tables are built so that no row is found by scanning the table.
    struct Index {
        std::unordered_map<int64_t, int64_t> fext;
        std::unordered_map<int64_t, int64_t> reac;
    };

    // Entries the per-element queries fill: the end values, the length, the coordinates.
    size_t Entrees() const { return 2 * Pas() + 1 + 2 * static_cast<size_t>(NDIM); }
    // The computation node of user node u, made (with u's coordinates) when u has none.
    int64_t NoeudCalcul(int64_t u);
    // End forces and section of computation element e (Coupe); false, and the entries
    // cleared, when it is not of the last valid calculation.
    bool Efforts(int64_t element, std::array<double, 21>& valeurs, Coupe& c);
    // Normal, shear, bending, length and von Mises entries from c and the bending.
    void EcritContraintes(const Coupe& c, double flexion, std::array<double, 21>& valeurs) const;
    // The coordinates of the element's two nodes into their entries, after the length.
    void EcritCoordonnees(int64_t element, std::array<double, 21>& valeurs) const;
    // ContElem's entries from c: the largest bending of the eleven points and its abscissa.
    void ContraintesCoupe(const Coupe& c, std::array<double, 21>& valeurs) const;

    const size_t flexion_;
    const std::vector<size_t> enveloppe_;
    Index index_;

    // What the extended forces of a split beam's part are worked out from that the model
    // alone fixes, kept by each thread for the last beam it met (its parts come one after
    // the other): the part's record (RemplitPart) and the load of the interior node it
    // ends (null for none). False for an element that is not such a part.
    bool PartDeRetenue(int64_t element, const long double*& r, const long double*& charge) const;
    // The record of part `rang` of split beam u (element e) into r: the vector d (3), its
    // axes (3 x 3, the cells the kind leaves 0), its length, the kCoefficientsMax
    // coefficients.
    void RemplitPart(int64_t element, int64_t poutre, int64_t rang, long double* r) const;
    // The forces in both axes (forces null: in element axes alone) from a record.
    bool ForcesNoyau(const long double* noyau, const long double* ue, const long double* ueBas, long double* forces,
                     long double* termes, long double* locales, long double* termesLocaux) const;
};
