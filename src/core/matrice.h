#pragma once
// Dense matrix of doubles counted from 1, with range-checked Get/Put that beep, the
// algebra (status 0 = done, 1 = nothing done), Gaussian elimination with partial
// pivoting, and the matrix record of the documents.
#include <cstdint>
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
    virtual bool GetFrom(FluxBinaire& f);
    virtual int64_t CopieTranspose(const matrice& A);
    virtual int64_t Symetrise();
    // Reads a matrix record and takes its sizes; refuses (false, matrix unchanged) a
    // short, damaged or absurd record.
    virtual bool GetFromFile(FluxBinaire& f);

    // Sizes like imatrice but never throws: false (matrix unchanged) when the dense
    // storage cannot be had (more than the memory the system reports, or refused).
    bool Dimensionner(int64_t r, int64_t c);
    // Whether r x c cells could be allocated, judged from the memory the system reports.
    static bool TailleAdmissible(int64_t r, int64_t c);

    // Unchecked access for hot loops (elimination, assembly): 1 <= r <= NbLignes and
    // 1 <= c <= NbColonnes are the caller's duty. Writes go through Pose/Ajoute so
    // that the solver knows which cells may be non-zero.
    double Val(int64_t r, int64_t c) const { return cell_[(r - 1) * colonnes_ + (c - 1)]; }
    void Pose(int64_t r, int64_t c, double v)
    {
        cell_[(r - 1) * colonnes_ + (c - 1)] = v;
        if (v != 0.0) Note(r, c);
    }
    void Ajoute(int64_t r, int64_t c, double v)
    {
        double& x = cell_[(r - 1) * colonnes_ + (c - 1)];
        x = x + v;
        if (x != 0.0) Note(r, c);
    }

protected:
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
    double* Cellules() { return cell_; }
    const double* Cellules() const { return cell_; }
    // Takes the storage and sizes of `autre`, leaving it empty.
    void Echange(matrice& autre);

private:
    bool EliminationRapide();
    bool EliminationGenerale();
    void Libere();

    int64_t lignes_ = 0;
    int64_t colonnes_ = 0;
    double* cell_ = nullptr;   // lignes_ x colonnes_ row by row, from calloc
    int64_t capacite_ = 0;     // cells allocated
    // finLigne_[r-1] / debutLigne_[r-1]: last / first column (below the last one) of
    // row r that may be non-zero, 0 / colonnes_ when none; finColonne_[c-1]: last row
    // of column c that may be non-zero.
    std::vector<int64_t> finLigne_;
    std::vector<int64_t> debutLigne_;
    std::vector<int64_t> finColonne_;
};
