#pragma once
// Matrix of doubles counted from 1, with range-checked Get/Put that beep, the
// algebra (status 0 = done, 1 = nothing done), Gaussian elimination with partial
// pivoting for small systems, and the matrix record of the documents.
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
    // Solves the augmented system (N x N+1) into X (N x 1) by Gaussian elimination with
    // partial pivoting and back substitution, in place: the matrix keeps its triangle.
    // Sizes that do not fit: a beep, nothing changed. A pivot too small beside its row,
    // a value that is not a number or a solution that overflows: a beep and "Few pivots
    // are too small...", X unchanged.
    virtual bool Resolution(matrice& X);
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
    // Sizes to r x c fresh cells like Dimensionner; a wide matrix also reserves each row
    // r over columns debut[r-1]..fin[r-1] (clamped below the last column), so that
    // writes inside that profile never reallocate. The profile is only a reservation:
    // cells outside it still grow on demand. False (matrix unchanged) when the memory
    // cannot be had.
    bool DimensionnerProfil(int64_t r, int64_t c, const std::vector<int64_t>& debut,
                            const std::vector<int64_t>& fin);
    // Changes whenever a cell, a size or the storage changes; with Identite, tells a
    // cache built on the contents whether it is still valid.
    uint64_t Revision() const { return revision_; }
    // Unique to this object over the run, whatever address it takes.
    uint64_t Identite() const { return identite_; }

    // Unchecked access for hot loops (elimination, assembly): 1 <= r <= NbLignes and
    // 1 <= c <= NbColonnes are the caller's duty. Writes go through Pose/Ajoute so
    // that the elimination knows which cells may be non-zero.
    double Val(int64_t r, int64_t c) const
    {
        if (cell_) return cell_[(r - 1) * colonnes_ + (c - 1)];
        const double* p = Case(r, c);
        return p ? *p : 0.0;
    }
    void Pose(int64_t r, int64_t c, double v)
    {
        ++revision_;
        double* p = Cellule(r, c);
        if (!p) {
            if (ZeroPositif(v)) return;  // what an unstored cell reads already
            p = Etend(r, c);
        }
        *p = v;
        if (v != 0.0) Note(r, c);
    }
    // Column c (1 <= c <= NbColonnes) of every row set to valeur(r), as Pose would row
    // by row: a whole solution written at once.
    template <class F>
    void PoseColonne(int64_t c, F&& valeur)
    {
        if (!cell_) {
            for (int64_t r = 1; r <= lignes_; ++r) Pose(r, c, valeur(r));
            return;
        }
        ++revision_;
        double* p = cell_ + (c - 1);
        for (int64_t r = 1; r <= lignes_; ++r, p += colonnes_) {
            const double v = valeur(r);
            *p = v;
            if (v != 0.0) Note(r, c);
        }
    }
    void Ajoute(int64_t r, int64_t c, double v)
    {
        ++revision_;
        double* p = Cellule(r, c);
        if (!p) {
            if (ZeroPositif(0.0 + v)) return;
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

    void Libere();
    // f(c, v, k) for each stretch of row r's stored cells within columns c0..c1 (below
    // the last), in column order: v[0..k) are columns c..c+k-1. The cells outside them
    // read 0.0. A narrow row stores every column.
    template <class F>
    void PourMorceaux(int64_t r, int64_t c0, int64_t c1, F&& f) const;

    int64_t lignes_ = 0;
    int64_t colonnes_ = 0;
    // Narrow matrices: lignes_ x colonnes_ cells row by row, from calloc. Wide ones
    // (cell_ null) keep each row over its stored extent and the last column apart, so
    // a row touches memory in proportion to the columns it holds, not to its width.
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
    static bool Dans(const double* p, const double* debut, size_t n)
    {
        return debut && !std::less<const double*>()(p, debut) && std::less<const double*>()(p, debut + n);
    }
    bool DansBloc(const double* p) const { return Dans(p, bloc_, blocCellules_); }
    void LibereCellules(Ligne& l)
    {
        if (!DansBloc(l.v)) std::free(l.v);
    }
    uint64_t identite_;
    uint64_t revision_ = 0;
};
