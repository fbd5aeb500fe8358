#pragma once
// What bars and beams share: straight two-node elements whose stiffness is written in
// the element's own axes (ConstKe) and turned into the global axes by the rotation B of
// both end nodes (the kind's ConstB): Ke = Bᵀ·K·B. The end displacements in element
// axes are B·u, u those of the nodes in global axes; the end forces are K times them.
// The kinds' result arrays keep 3 entries per node in the plane and 6 in space (a
// frame node's dofs), then the length. B and K of one element live in fixed arrays;
// cB, cBT and cVKE get copies, for the windows and the documents.
#include "common/matrice.h"
#include "core/ElemFin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class cArray;

class Filaire : public ElemFin {
public:
    // Builds the computation model (the kind's ConstDonnees), then sizes the element
    // matrices and the system.
    bool DimMatCalcul() override;
    // The kind's rotation and ConstKe(e, L), then cVKE ← Bᵀ·(K·B), each product summed
    // from 0.0 over k in order as matrice's Multiplication sums it.
    void CalculKe(int64_t element) override;
    // The same stiffness from the typed data in extended precision, through the kind's
    // kernels over long double, with the loads the kind derives from the element.
    bool CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe) override;
    // Bᵀ·(K·(B·u)) with u the displacements less the element's rigid motion with its
    // first node (its translation, and for a beam its rotation about that node), which
    // K leaves unstrained: the products are of the size of the element's strains, not
    // of how far it moved and turned, and the terms are |Bᵀ|·(|K|·(|B|·|u|)), |u| with
    // what rounding the rigid rotation's θ × d can leave in the second node's place.
    bool ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                        long double* termes, std::vector<long double>& fe) override;
    // The end displacements of computation element e in its own axes at the entries of
    // its nodes (0 where the kind has no dof), then its length.
    void DpltElem(int64_t element, std::array<double, 21>& valeurs) override;
    // The end forces in element axes: from the solution (cUNO and its low parts) by the
    // kind's extended kernels (ForcesLocalesEtendues), rounded once, where it has them;
    // else ConstKe(e, L) times the end displacements and length that DpltElem leaves.
    // The local stiffness and those displacements stay in cVKE and cVEE either way.
    void EffortElem(int64_t element, std::array<double, 21>& valeurs) override;
    // The end forces in element axes K·(B·u) of computation element e for the
    // displacements ue + ueBas of its dofs (global axes, ueBas null or their low parts),
    // in extended precision, with each one's Σ|terms|: the same products as
    // ForcesEtendues, before they are turned back into the global axes. False when the
    // kind has no such form.
    virtual bool ForcesLocalesEtendues(int64_t element, const long double* ue, const long double* ueBas,
                                       long double* forces, long double* termes) const;
    // EffortElem's end forces from the solution and its low parts into their entries,
    // their rounding noted in `notes`, writing nothing of the model: for a sweep shared
    // between threads. False where the kind has no extended form, or where the solution
    // has no low parts and the notes are taken (their rounding needs the rotation).
    bool EffortsSeuls(int64_t element, std::array<double, 21>& valeurs, Incertitudes& notes) const;
    // The length of computation element e, as Oriente works it out.
    virtual double Longueur(int64_t element) const = 0;
    bool GetFrom(FluxBinaire& flux) override;
    // The assembly of every element, cB and cBT written by the last one's CalculKe
    // only (or by the one whose assembly throws): the others' copies would be
    // overwritten unread.
    void ConstRaid() override;

    // Local stiffness of computation element `element` for the length L into
    // raideur_ (the rest of it 0).
    virtual void ConstKe(int64_t element, double L) = 0;

    // Most dofs an element of these kinds has (two nodes of six).
    static constexpr int64_t kDdlMax = 12;
    // An element's square matrix over its dofs, in the scalar type of the kernel.
    template <class T>
    using Carre = T[kDdlMax][kDdlMax];

    // One non-zero cell of a local stiffness: its row and column, the kind's coefficient
    // it holds, negated or not. A kind's table lists them row by row, columns rising.
    struct CelluleRaideur {
        int8_t i, j, c;
        bool moins;
    };
    static constexpr int64_t kCoefficientsMax = 10;
    // The cells of a table into K with the coefficients c, the zero values left out or
    // not.
    template <class T>
    static void PoseCellules(const CelluleRaideur* cellules, int64_t nombre, const T* c, Carre<T>& K, bool sansZeros)
    {
        for (int64_t k = 0; k < nombre; ++k) {
            const CelluleRaideur& x = cellules[k];
            const T v = x.moins ? -c[x.c] : c[x.c];
            if (!sansZeros || v != 0) K[x.i][x.j] = v;
        }
    }
    // f = K·b and ft = |K|·bt over the N rows of a table's K, b and bt given from column
    // Debut on (the columns before multiply zeros): each row's sum begun at 0 in the
    // order of its columns. Unrolled, the table's indices and signs are constants.
    template <const auto& Table, int64_t N, int64_t Debut>
    static void ProduitCellules(const long double* c, const long double* b, const long double* bt, long double* f,
                                long double* ft)
    {
        constexpr int64_t K = int64_t(sizeof Table / sizeof Table[0]);
        long double s = 0.0L, t = 0.0L;
        int64_t ligne = 0;
#pragma GCC unroll 64
        for (int64_t k = 0; k < K; ++k) {
            const CelluleRaideur& x = Table[k];
            for (; ligne < x.i; ++ligne) {
                f[ligne] = s;
                ft[ligne] = t;
                s = t = 0.0L;
            }
            if (x.j < Debut) continue;
            const long double v = x.moins ? -c[x.c] : c[x.c];
            s += v * b[x.j - Debut];
            t += std::fabs(v) * bt[x.j - Debut];
        }
        for (; ligne < N; ++ligne) {
            f[ligne] = s;
            ft[ligne] = t;
            s = t = 0.0L;
        }
    }
    // The axes of a plane member at sine s and cosine c.
    template <class T>
    static void AxesPlans(T s, T c, T (&Q)[3][3])
    {
        Q[0][0] = c;
        Q[0][1] = s;
        Q[1][0] = -s;
        Q[1][1] = c;
    }

    // m.Get(r, c) without its call where (r, c) lies in the matrix: the same value
    // there, and Get's beep where it does not. For the loops over every element.
    static double Lit(const matrice& m, int64_t r, int64_t c)
    {
        return r >= 1 && r <= m.NbLignes && c >= 1 && c <= m.NbColonnes ? m.Val(r, c) : m.Get(r, c);
    }

protected:
    // ContElem without the copies into cB, cBT, cVEE and cVKE.
    void ContElemBalayage(int64_t element, std::array<double, 21>& valeurs) override;

    // The rotation of the element's dofs that the kind's ConstB leaves, and the local
    // stiffness that ConstKe leaves, over the first NDLN·NNEL rows and columns.
    double rotation_[kDdlMax][kDdlMax] = {};
    double raideur_[kDdlMax][kDdlMax] = {};
    // Both arrays to 0 (the kinds fill them from there).
    void EffaceRotation();
    void EffaceRaideur();
    // The rotation's first n rows and columns into cB and its transpose into cBT, cell
    // for cell (each sized n x n first).
    void EcritRotation(int64_t n);
    // NDLN·NNEL when it fits in the arrays, else 0.
    int64_t DdlElement() const;

    // The length of computation element e, its rotation put into cB and cBT by the
    // kind's ConstB.
    virtual double Oriente(int64_t element) = 0;
    // What rounding can change in the end forces fl (their terms ft, and `locaux` more
    // for a solution without low parts), noted entry by entry as EffortElem lays them.
    void NoteEfforts(const long double* fl, const long double* ft, const long double* locaux,
                     Incertitudes& notes) const;

    // The extended forms, for CalculKeEtendu. They write nothing of the model: the
    // refinement works them out while the element values are worked out beside.
    // The vector from element e's first node to its second: their coordinates'
    // difference (a split beam's sub-element takes its share of the beam instead).
    virtual void VecteurEtendu(int64_t element, long double (&d)[3]) const;
    // That difference in double, of the computation tables' nodes always (the axes and
    // lengths of the element matrices and values).
    void Vecteur(int64_t element, double (&d)[3]) const;
    // The kind's rotation for the vector d into R (all 0 but it), and the length: its
    // axes on each node's translations (and a space frame's rotations), 1 on the dofs
    // left (a plane frame's rotation), the zero cells of the axes left as R has them.
    long double RotationEtendue(const long double (&d)[3], Carre<long double>& R) const;
    // The kind's axes for the vector d, the rows of the block its rotation repeats
    // (its first NDIM rows and columns, every one written), into Q; returns the length.
    virtual long double AxesEtendus(const long double (&d)[3], long double (&Q)[3][3]) const = 0;
    // AxesEtendus for d, the cells it leaves 0, kept by each thread for the last few
    // vectors it met (a regular frame has few different members).
    long double AxesRetenus(const long double (&d)[3], long double (&Q)[3][3]) const;
    // The kind's local stiffness for the length L into K (all 0 but it).
    virtual void ConstKeEtendu(int64_t element, long double L, Carre<long double>& K) const = 0;

    // f = K·b and ft = |K|·bt, K the kind's local stiffness for the length L (0 for a
    // length that gives none), b and bt given on the second node's dofs, the first
    // node's being 0. None by default, and ForcesEtendues is then refused (the residual
    // takes CalculKeEtendu instead).
    virtual bool ProduitEtendu(int64_t element, long double L, const long double* b, const long double* bt,
                               long double* f, long double* ft) const;
    // The loads the calculation derives from element e, added onto fe at its dofs (node
    // 1's first): none by default.
    virtual void ChargesEtendues(int64_t element, std::vector<long double>& fe) const;
    // f = K·b and ft = |K|·bt of one element, K worked out from what `contexte` holds.
    using ProduitLocal = bool (*)(const void* contexte, const long double* b, const long double* bt, long double* f,
                                  long double* ft);
    // ForcesSelon's forces and terms for the axes Q and length that AxesEtendus gives for
    // d, already worked out, the local product by `produit`; `forces` null for the forces
    // in element axes alone (into locales and termesLocaux).
    bool ForcesAxes(const long double (&Q)[3][3], const long double (&d)[3], const long double* ue,
                    const long double* ueBas, ProduitLocal produit, const void* contexte, long double* forces,
                    long double* termes, long double* locales, long double* termesLocaux) const;
    // fe sized n, every entry 0 (its storage kept when it has the size).
    static void Vide(std::vector<long double>& fe, int64_t n);
    // ForcesEtendues for the vector d from the first node to the second, fe sized and 0
    // (the loads the caller's).
    bool ForcesSelon(int64_t element, const long double (&d)[3], const long double* ue, const long double* ueBas,
                     long double* forces, long double* termes, std::vector<long double>& fe) const;

    // What the element kernels read of the model beyond the solution: the identity and
    // revision of the element and node tables (computation and user), the counts, the
    // self weight and its units; and whether they are still those of `sources`, word by
    // word (every element may ask).
    using Sources = std::array<uint64_t, 13>;
    Sources SourcesNoyaux() const;
    bool SourcesInchangees(const Sources& sources) const;
    static uint64_t MotDouble(double x)
    {
        uint64_t m = 0;
        std::memcpy(&m, &x, sizeof m);
        return m;
    }

    // The values a thread worked out last from N words of inputs, found again by those
    // inputs to the bit, for the S last sets of inputs (the oldest let go): the elements
    // of a regular frame, one after the other, work the same axes, coefficients and
    // loads out from a few sets of numbers, in turn.
    template <size_t N, size_t M, size_t S = 1>
    struct Derniers {
        std::array<std::array<uint64_t, N>, S> cles{};
        std::array<std::array<long double, M>, S> valeurs{};
        size_t pleines = 0, prochaine = 0;
        // The values kept for c, or null.
        const long double* Trouve(const std::array<uint64_t, N>& c) const
        {
            for (size_t k = 0; k < pleines; ++k) {
                bool memes = true;
                for (size_t i = 0; i < N && memes; ++i) memes = cles[k][i] == c[i];
                if (memes) return valeurs[k].data();
            }
            return nullptr;
        }
        void Garde(const std::array<uint64_t, N>& c, const long double* v)
        {
            cles[prochaine] = c;
            Copie(v, valeurs[prochaine].data(), M);
            prochaine = (prochaine + 1) % S;
            if (pleines < S) ++pleines;
        }
    };
    // n long doubles from x to y, their bytes moved as they are: loading and storing them
    // as long doubles costs several times more.
    static void Copie(const long double* x, long double* y, size_t n) { std::memcpy(y, x, n * sizeof(long double)); }
    // The words of x: a double's 8 bytes, a long double's 10 (its padding left out).
    static uint64_t Mot(double x) { return MotDouble(x); }
    static void Mots(long double x, uint64_t* m)
    {
        m[0] = m[1] = 0;
        std::memcpy(&m[0], &x, sizeof m[0]);
        const size_t reste = std::min<size_t>(sizeof x - sizeof m[0], 2);
        std::memcpy(&m[1], reinterpret_cast<const char*>(&x) + sizeof m[0], reste);
    }

    // The force and length unit factors of the model (Module1::FacteurForce,
    // FacteurLongueur) as its ConstDonnees found them with the self weight on: the
    // weights, worked out element by element, read them here.
    double facteurForce_ = 1.0, facteurLongueur_ = 1.0;
    void RetientUnites();
    // The factors of the model's units, when the self weight is on and they are not
    // those retained: a document read with its results has had no ConstDonnees.
    void PrepareValeurs() override;

    // Entries of a result array per node: 3 in the plane, 6 in space.
    size_t Pas() const { return NDIM == 3 ? 6 : 3; }

    // A kind's example model, after iElemFin0: its sizes, its material (the modulus,
    // section, fibre distance and inertia given, specific gravity 7.8, Poisson's ratio
    // 0.2, the rest 0), the user tables from rows of values (columns past a row's
    // values stay 0), the perimeter table empty, the result table one row per node,
    // and the working matrices. The distributed load table and the headers are the
    // caller's.
    struct DonneesExemple {
        int64_t typePb, ndim, nnel, ndln;
        double young, section, fibre, inertie;
        int64_t colonnesNoeuds, colonnesElements;
        std::vector<std::vector<double>> noeuds, elements, charges, appuis;
    };
    void ModeleExemple(const DonneesExemple& d);

    static std::shared_ptr<cArray> NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi);
    // Writes one column header; a table read with fewer columns than designed keeps its
    // arrays as they are.
    static void Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg);
    // Digit width 7 x (NbDigitEntier + NbDigitDeci + 2), and the larger of it and a floor.
    static int64_t LargeurChiffres();
    static int64_t Largeur(int64_t plancher);
    // Column formats: whole, whole with four more digits, decimal, both.
    static std::string FormatR();
    static std::string FormatI();
    static std::string FormatD();
    static std::string FormatID();

private:
    // Set while a sweep leaves out the copies of each element's matrices (EcritRotation,
    // and EffortElem's cVKE and the cVEE writes); `rotationTaille_`: the size of the
    // last rotation so left out.
    bool sansCopies_ = false;
    int64_t rotationTaille_ = 0;
    // The unit names the factors were retained for.
    std::string forceRetenue_, longueurRetenue_;
    // The end displacements of computation element e in global axes into cVEE (0 for a
    // dof without equation), then B times them into `local`; returns the length.
    double DeplacementsLocaux(int64_t element, double (&local)[kDdlMax]);
    // ForcesSelon's forces and terms for a kind of ND axes and M dofs a node.
    // With `locales`, the forces in element axes and their terms into locales and
    // termesLocaux too; without `forces`, those alone.
    template <int64_t ND, int64_t M>
    bool Forces(int64_t element, const long double (&d)[3], const long double* ue, const long double* ueBas,
                long double* forces, long double* termes, long double* locales = nullptr,
                long double* termesLocaux = nullptr) const;
    // Forces for the axes Q that AxesEtendus gave for d, the local product by `produit`.
    template <int64_t ND, int64_t M>
    static bool ForcesSur(const long double (&Q)[3][3], const long double (&d)[3], const long double* ue,
                          const long double* ueBas, ProduitLocal produit, const void* contexte, long double* forces,
                          long double* termes, long double* locales, long double* termesLocaux);
};
