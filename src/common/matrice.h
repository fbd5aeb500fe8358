#pragma once
// Matrix of doubles counted from 1, with range-checked Get/Put that beep, the
// algebra (status 0 = done, 1 = nothing done), Gaussian elimination with partial
// pivoting, and the matrix record of the documents.
#include "common/GrandesPages.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

class FluxBinaire;

class matrice {
public:
    matrice();
    matrice(const matrice& autre);
    matrice& operator=(const matrice& autre);
    virtual ~matrice();

    // Read-only views of the sizes; imatrice (or the stream readers) change them.
    const int64_t& NbLignes;
    const int64_t& NbColonnes;
    int64_t NbreErreurs = 0;

    // Sizes the matrix to r x c fresh cells, all 0.0 (a size below 0 counts as 0).
    // Should the storage not be had, the matrix is left empty (0 x 0).
    virtual void imatrice(int64_t r, int64_t c);
    virtual bool EchangerLignes(int64_t r1, int64_t r2);
    virtual int64_t LignePivot(int64_t k);
    virtual int64_t Print();
    virtual bool Resolution(matrice& X);
    // How a resolution ended.
    enum class Issue { Resolue, Tailles, Pivot, Debordement };
    // Resolution without a beep or a message: Tailles (nothing changed) for sizes that
    // do not fit, Pivot when the elimination stopped (at EtapeRefusee()), Debordement
    // when the loads or the solution are not finite numbers; X is written only when
    // the system is solved. Resolution is this, with the beep and "Few pivots...".
    Issue ResolutionMuette(matrice& X);
    // The column whose pivot the last elimination refused (that equation's unknown is
    // left undetermined), 0 when none or when a load was not finite.
    int64_t EtapeRefusee() const { return etapeRefusee_; }
    // Solves the system again for the right-hand sides b (b[q-1] for equation q, the
    // solution in their place) from the factors the last successful Resolution kept:
    // the multipliers in the cells the elimination emptied below the diagonal, the row
    // exchanges, the triangle. False (b unchanged) when the matrix holds no such
    // factors (changed since, or never solved) or the sizes differ.
    bool ResolutionFacteurs(std::vector<double>& b) const { return ResolutionFacteurs(b.data(), b.size()); }
    // The same for two right-hand sides at once, side by side on two threads where the
    // machine gives one; each solution is the one the single solve gives, to the last
    // bit.
    bool ResolutionFacteurs(std::vector<double>& b, std::vector<double>& c) const
    {
        return b.size() == c.size() && ResolutionFacteurs(b.data(), c.data(), b.size());
    }
    // Both over arrays of n right-hand side values.
    bool ResolutionFacteurs(double* b, size_t n) const;
    bool ResolutionFacteurs(double* b, double* c, size_t n) const;
    virtual int64_t Trianguler();
    virtual int64_t Unite();
    virtual int64_t Zero();
    virtual double Get(int64_t r, int64_t c) const;
    virtual void Put(int64_t r, int64_t c, double v);
    virtual int64_t Transpose();
    virtual int64_t MultipliK(double x);
    virtual int64_t Addition(const matrice& A, const matrice& B);
    virtual int64_t Soustraction(const matrice& A, const matrice& B);
    virtual int64_t Multiplication(const matrice& A, const matrice& B);
    virtual int64_t Copie(const matrice& A);
    // Writes the matrix record; false when the stream failed.
    virtual bool PutTo(FluxBinaire& f) const;
    // Reads a matrix record into the storage the matrix has (no re-sizing); refuses
    // (false, matrix unchanged) a record that does not fit in it or is damaged.
    // The record readers throw std::bad_alloc (matrix unchanged, stream failed) when
    // a record that the stream does hold cannot be held in memory.
    virtual bool GetFrom(FluxBinaire& f);
    virtual int64_t CopieTranspose(const matrice& A);
    virtual int64_t Symetrise();
    // Reads a matrix record and takes its sizes; refuses (false, matrix unchanged) a
    // short, damaged or absurd record.
    virtual bool GetFromFile(FluxBinaire& f);
    // The profile record: I rows, I columns, then for each row I its first column,
    // I its count of cells and those cells, so that it grows with the non-zeros, not
    // with rows x columns. Written by PutToProfil, read (taking its sizes) by
    // GetFromProfil, which refuses like GetFromFile.
    bool PutToProfil(FluxBinaire& f) const;
    bool GetFromProfil(FluxBinaire& f);
    // The sparse record: I rows, I columns, then for each row I its count of cells and,
    // for each, I its column and the cell, columns increasing; a cell that reads +0.0
    // is left out, so that it grows with the non-zeros alone. Written by PutToCreux,
    // read (taking its sizes) by GetFromCreux, which refuses like GetFromProfil and
    // refuses columns out of order too.
    bool PutToCreux(FluxBinaire& f) const;
    bool GetFromCreux(FluxBinaire& f);
    // The same sparse record with Int32 counts and columns: 4 bytes less a row and a cell.
    // PutToCreux32 refuses (false, stream failed) a matrix of more columns than an
    // Int32 holds; GetFromCreux32 refuses like GetFromCreux.
    bool PutToCreux32(FluxBinaire& f) const;
    bool GetFromCreux32(FluxBinaire& f);
    // Columns debut..fin of row r (1..NbLignes) hold every cell of it that may be
    // non-zero; fin < debut when none may be.
    void EtendueLigne(int64_t r, int64_t& debut, int64_t& fin) const;

    // Sizes like imatrice but never throws: false (matrix unchanged) when the dense
    // storage cannot be had (more than the memory the system reports, or refused).
    bool Dimensionner(int64_t r, int64_t c);
    // Whether an r x c matrix could be had, judged from the memory the system reports.
    // A narrow matrix is priced as its dense block. A wide one keeps each row over its
    // stored extent, so it is priced as its row records and extents plus `cellules`
    // stored cells: the profile it will hold when the caller knows it, none otherwise
    // (its rows then take their cells as they are written).
    static bool TailleAdmissible(int64_t r, int64_t c, int64_t cellules = 0);
    // Bytes an r x c matrix takes as TailleAdmissible prices it; UINT64_MAX when the
    // sizes are absurd.
    static uint64_t Octets(int64_t r, int64_t c, int64_t cellules = 0);
    // Whether `octets` bytes more can be had, from the memory the system reports.
    static bool MemoireSuffisante(uint64_t octets);
    // Tests: a ceiling on the bytes any one sizing may take (0, the default: none), so
    // that a command can be made to run out of memory where the system would give it.
    static uint64_t PlafondEssai;
    // Tests: the number of pivots the elimination applies per pass over a row (0, the
    // default: the widest it has, 8); any width gives the same numbers.
    static int PanneauEssai;
    // Sizes to r x c fresh cells like Dimensionner; a wide matrix also reserves each row
    // r over columns debut[r-1]..fin[r-1] (clamped below the last column), so that
    // writes inside that profile never reallocate. The profile is only a reservation:
    // cells outside it still grow on demand. False (matrix unchanged) when the memory
    // cannot be had.
    bool DimensionnerProfil(int64_t r, int64_t c, const std::vector<int64_t>& debut,
                            const std::vector<int64_t>& fin);
    // Empties the matrix (0 x 0) but keeps the block of its reserved profile, which
    // the next DimensionnerProfil takes again when it is large enough.
    void VideSaufBloc();
    // Bytes of that block (0 when none is held).
    uint64_t OctetsBloc() const { return uint64_t(blocCellules_) * sizeof(double); }
    // Given each row's first and last column as assembled (debut[r-1], fin[r-1]), the
    // last column that row r can reach through the elimination with row exchanges,
    // whatever the pivots: as in banded LU, the upper band grows by the lower one.
    // Rows reserved over min(debut, r)..this never reallocate in the elimination.
    // A system sized by DimensionnerProfil needs only its rows as assembled: a row the
    // fill outgrows gets new storage from the pivot column on, with room for what this
    // bound lets it reach, and from the first such row on the elimination moves each
    // finished row (its multipliers and its columns from the diagonal on) into one
    // store of its own, whose pages the kernel gives as they are written, and hands
    // back the pages of the profile block that no row uses any more.
    static std::vector<int64_t> FinsAvecEchanges(const std::vector<int64_t>& debut, const std::vector<int64_t>& fin);

    // Cells the matrix holds storage for (a wide one: its rows' stored cells, last
    // column apart). Once eliminated: its triangle's profile where the rows moved to
    // the store, else its rows as assembled.
    int64_t CellulesTenues() const;

    // How many times a wide row was given new storage since the matrix was sized.
    int64_t Agrandissements() const { return agrandissements_; }

    // Changes whenever a cell, a size or the storage changes; with Identite, tells a
    // cache built on the contents whether it is still valid.
    uint64_t Revision() const { return revision_; }
    // Unique to this object over the run, whatever address it takes.
    uint64_t Identite() const { return identite_; }

    // Unchecked access for hot loops (elimination, assembly): 1 <= r <= NbLignes and
    // 1 <= c <= NbColonnes are the caller's duty. Writes go through Pose/Ajoute so
    // that the solver knows which cells may be non-zero.
    double Val(int64_t r, int64_t c) const
    {
        if (cell_) return cell_[(r - 1) * colonnes_ + (c - 1)];
        const double* p = Case(r, c);
        return p ? *p : r <= compactes_ ? ValCompactee(r, c) : 0.0;
    }
    void Pose(int64_t r, int64_t c, double v)
    {
        ++revision_;
        double* p = Cellule(r, c);
        if (!p) {
            if (ZeroPositif(v) && r > compactes_) return;  // what an unstored cell reads already
            p = Etend(r, c);
        }
        *p = v;
        if (v != 0.0) Note(r, c);
    }
    void Ajoute(int64_t r, int64_t c, double v)
    {
        ++revision_;
        double* p = Cellule(r, c);
        if (!p) {
            if (ZeroPositif(0.0 + v) && r > compactes_) return;
            p = Etend(r, c);
        }
        double& x = *p;
        x = x + v;
        if (x != 0.0) Note(r, c);
    }

protected:
    // Sizes a matrix being read from a record to r x c fresh cells; when the memory is
    // refused, fails the stream and throws std::bad_alloc.
    void DimensionnePourLecture(FluxBinaire& f, int64_t r, int64_t c);
    // Reads the record's cells, row by row, into all the cells sized; false when the
    // stream ends first.
    bool LitCellules(FluxBinaire& f);
    // Marks (r, c) as possibly non-zero. The last column of a row is left out of the
    // row extents: it is the right-hand side of an augmented system.
    void Note(int64_t r, int64_t c)
    {
        if (c < colonnes_) {
            if (c > finLigne_[r - 1]) finLigne_[r - 1] = c;
            if (c < debutLigne_[r - 1]) debutLigne_[r - 1] = c;
        }
        if (r > finColonne_[c - 1]) finColonne_[c - 1] = r;
    }
    // Rebuilds the extents from the cells (after moving cells around directly).
    void RecalculeEtendues();
    // Takes the storage and sizes of `autre`, leaving it empty.
    void Echange(matrice& autre);
    // Inserts a row of 0.0 at n (1 to NbLignes + 1) / removes row n (1 to NbLignes),
    // moving the rows below. A narrow matrix keeps spare rows, so that growing it a
    // row at a time costs a copy now and then. Throws std::bad_alloc (matrix
    // unchanged) when the larger size cannot be had.
    void InsereLigne(int64_t n);
    void SupprimeLigne(int64_t n);
    // The records by rows, their reader and the sparse records' writer.
    enum class FormeLignes { Profil, Creux, Creux32 };
    bool LitParLignes(FluxBinaire& f, FormeLignes forme);
    bool EcritCreux(FluxBinaire& f, bool court) const;

private:
    // A row of a wide matrix: the cells of columns base .. base + taille - 1 (below
    // the last column), from one allocation; the other cells read 0.0.
    struct Ligne {
        double* v = nullptr;
        int64_t base = 1;
        int64_t taille = 0;
    };

    static bool ZeroPositif(double v) { return v == 0.0 && !std::signbit(v); }
    // The stored cell of a wide matrix, or nullptr when (r, c) holds no cell.
    const double* Case(int64_t r, int64_t c) const
    {
        if (c == colonnes_) return &dernier_[size_t(r - 1)];
        const Ligne& l = lignesLarges_[size_t(r - 1)];
        const uint64_t k = uint64_t(c - l.base);
        return k < uint64_t(l.taille) ? l.v + k : nullptr;
    }
    double* Case(int64_t r, int64_t c)
    {
        return const_cast<double*>(static_cast<const matrice&>(*this).Case(r, c));
    }
    // The cell of (r, c) in either storage, or nullptr when a wide row holds none.
    double* Cellule(int64_t r, int64_t c) { return cell_ ? cell_ + (r - 1) * colonnes_ + (c - 1) : Case(r, c); }
    bool EstLarge() const { return !lignesLarges_.empty(); }
    // Grows row r of a wide matrix over columns c0..c1 (below the last one), the new
    // cells 0.0, and gives the cell of c0; throws std::bad_alloc when refused.
    // `marge`: room to spare on the side that grows.
    double* Etend(int64_t r, int64_t c0, int64_t c1, bool marge = true);
    double* Etend(int64_t r, int64_t c) { return Etend(r, c, c); }

    bool EliminationRapide();
    bool EliminationGenerale();
    void Libere();
    // y[1..n]: the transformed right-hand side in, the solution out, by back
    // substitution on the triangle of an eliminated system; `rapide`: each row's
    // products in several running sums (other roundings than Resolution's own).
    void Remonte(double* y, bool rapide) const;
    // Whether the factors of the last elimination are still those of the matrix.
    bool FacteursTenus() const
    {
        return facteurs_ && revisionFacteurs_ == revision_ && int64_t(pivots_.size()) == lignes_;
    }
    // f(c, v, k) for each stretch of row r's stored cells within columns c0..c1 (below
    // the last), in column order: v[0..k) are columns c..c+k-1. The cells outside them
    // read 0.0. A narrow row stores every column.
    template <class F>
    void PourMorceaux(int64_t r, int64_t c0, int64_t c1, F&& f) const;

    // What the last elimination kept: each step's pivot row, the step it stopped at,
    // and the revision the factors belong to (they hold while it is the matrix's).
    std::vector<int64_t> pivots_;
    int64_t etapeRefusee_ = 0;
    uint64_t revisionFacteurs_ = 0;
    bool facteurs_ = false;

    int64_t lignes_ = 0;
    int64_t colonnes_ = 0;
    // Narrow matrices: lignes_ x colonnes_ cells row by row, from calloc. Wide ones
    // (cell_ null) keep each row over its stored extent and the last column apart, so
    // a banded system touches memory in proportion to its band, not to its width.
    double* cell_ = nullptr;
    std::vector<Ligne> lignesLarges_;
    std::vector<double> dernier_;
    int64_t capacite_ = 0;     // cells the matrix was sized for
    int64_t reserveLignes_ = 0;  // rows the narrow block has room for (>= lignes_)
    // finLigne_[r-1] / debutLigne_[r-1]: last / first column (below the last one) of
    // row r that may be non-zero, 0 / colonnes_ when none; finColonne_[c-1]: last row
    // of column c that may be non-zero.
    std::vector<int64_t> finLigne_;
    std::vector<int64_t> debutLigne_;
    std::vector<int64_t> finColonne_;
    // The cells of a reserved profile, from one allocation: rows whose cells lie in it
    // are not freed one by one.
    double* bloc_ = nullptr;
    size_t blocCellules_ = 0;
    size_t blocOctets_ = 0;  // the mapping's length when the block was mapped, else 0
    // The block's pages were all handed back (every row left it): it reads 0.0.
    bool blocRendu_ = false;
    static bool Dans(const double* p, const double* debut, size_t n)
    {
        return debut && !std::less<const double*>()(p, debut) && std::less<const double*>()(p, debut + n);
    }
    bool DansBloc(const double* p) const { return Dans(p, bloc_, blocCellules_); }
    void LibereCellules(Ligne& l)
    {
        if (!DansBloc(l.v) && !Dans(l.v, faites_, faitesCellules_)) std::free(l.v);
    }
    // Frees every wide row's own storage and trades the profile block with `autre`'s.
    void CedeBloc(matrice& autre) noexcept;
    // The rows the elimination has finished, each over its columns from the diagonal
    // on, one after the other: reserved for the most they can take, the pages only
    // held once written. Freed with the matrix.
    double* faites_ = nullptr;
    size_t faitesCellules_ = 0;
    size_t faitesOctets_ = 0;
    // The finished rows the elimination moved to the store hold only their pieces of
    // cells other than +0.0 (their Ligne has no cells): rows 1..compactes_, row r's
    // pieces morceaux_[premierMorceau_[r-1] .. premierMorceau_[r]), their cells one
    // after the other from faites_ + valeursLigne_[r-1]. The rows of a frame's factors
    // are mostly zeros between the couplings of its nodes.
    struct Morceau {
        int64_t colonne;
        int64_t taille;
    };
    int64_t compactes_ = 0;
    // On huge pages: written once per elimination, mostly on fresh memory, and far
    // larger than a huge page.
    template <class T>
    using Table = std::vector<T, AllocGrandesPages<T>>;
    Table<Morceau> morceaux_;
    std::vector<size_t> premierMorceau_;
    std::vector<size_t> valeursLigne_;
    uint64_t compacteLues_ = 0, compacteEcrites_ = 0;  // cells of the rows compacted, and kept
    // Stores row r (the next one after compactes_), n cells of columns c0.. at v, as its
    // pieces from dest on; the count of cells written.
    size_t Compacte(int64_t r, const double* v, int64_t c0, int64_t n, double* dest);
    double ValCompactee(int64_t r, int64_t c) const;
    // Gives the compacted rows back their own storage, over their pieces' extent.
    void Deploie();
    // Gives row r (not yet a pivot) new storage over columns c0..c1 at least and up to
    // c0 + largeur - 1, keeping all its cells (those left of c0 are its multipliers).
    double* Deplace(int64_t r, int64_t c0, int64_t c1, int64_t largeur);
    uint64_t identite_;
    uint64_t revision_ = 0;
    int64_t agrandissements_ = 0;
};
