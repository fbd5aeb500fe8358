/*
 * Keeps the cells row by row in one calloc block, and widens a row and a column extent each time a
 * non-zero value is written. The elimination of an augmented system loops only within these
 * extents, so an extent may be wider than the non-zero cells but must not be narrower. Resolution
 * triangulates the n x (n+1) system in place, then substitutes back into X, so the matrix has to
 * be filled again before another solve. Sizing and record reading prepare their new storage or
 * values aside first, so that a refusal leaves the matrix as it was.
 */
#include "core/matrice.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/FluxBinaire.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace {

// Pivots below this magnitude fail whatever the other coefficients.
constexpr double kPivotAbsolu = 1e-18;
// A pivot this small beside the largest coefficient of its row as assembled is
// rounding noise (a mechanism), not a stiffness.
constexpr double kPivotRelatif = 1e-14;
// Below this size an allocation is simply tried: reading the system's figures for
// every small element matrix would cost more than it saves.
constexpr uint64_t kSeuilVerifMemoire = 64ull << 20;

// Bytes the system says it can still give, or 0 when it says nothing.
uint64_t MemoireDisponible()
{
#if defined(_WIN32)
    // dwLength has to be set before the call, which fails otherwise. ullAvailPageFile is what the
    // process can still commit, page file included, and not just the free physical memory.
    MEMORYSTATUSEX etat;
    etat.dwLength = sizeof(etat);
    if (GlobalMemoryStatusEx(&etat)) return etat.ullAvailPageFile;
    return 0;
#else
    uint64_t dispo = 0, swap = 0;
    bool trouve = false;
    std::ifstream meminfo("/proc/meminfo");
    std::string cle;
    uint64_t kio = 0;
    std::string unite;
    while (meminfo >> cle >> kio) {
        // Taking the rest of the line, rather than one more word, keeps the loop in step on lines
        // that have no unit: there a word read would swallow the next key.
        std::getline(meminfo, unite);
        if (cle == "MemAvailable:") {
            dispo = kio * 1024;
            trouve = true;
        } else if (cle == "SwapFree:") {
            swap = kio * 1024;
        }
    }
    // Swap counts as memory that can be given. Without a MemAvailable line, the free physical
    // pages serve instead where sysconf can tell them.
    if (trouve) return dispo + swap;
#if defined(_SC_AVPHYS_PAGES) && defined(_SC_PAGESIZE)
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long taille = sysconf(_SC_PAGESIZE);
    if (pages > 0 && taille > 0) return uint64_t(pages) * uint64_t(taille);
#endif
    return 0;
#endif
}

// The finiteness test comes first because a NaN makes both comparisons false and would pass as a
// good pivot. With 2e5 as the row's largest coefficient the relative limit is 2e-9, so a pivot of
// 1e-9 fails although it is far above 1e-18. For a row of zeros the relative limit is 0 and only
// the absolute one catches it.
bool PivotFaible(double p, double ampleurLigne)
{
    if (!std::isfinite(p)) return true;
    const double a = std::fabs(p);
    return a < kPivotAbsolu || a < kPivotRelatif * ampleurLigne;
}

// rj[k] -= ri[k] * c over n cells: the one hot loop of the elimination. Each lane is
// the same IEEE multiply then subtract whatever the vector width, so the wider clone
// gives the very same numbers.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void SoustraitLigne(double* __restrict rj, const double* __restrict ri, double c, int64_t n)
{
    // __restrict requires that the two rows do not overlap; the elimination keeps to this by
    // passing a row j strictly below the pivot row i.
    for (int64_t k = 0; k < n; ++k) rj[k] = rj[k] - ri[k] * c;
}

}  // namespace

// ---------------------------------------------------------------- storage

matrice::matrice() : NbLignes(lignes_), NbColonnes(colonnes_) {}

// Written out because NbLignes and NbColonnes are references: a default copy would bind them to
// the fields of `autre`, here they must follow this object's own.
matrice::matrice(const matrice& autre) : NbLignes(lignes_), NbColonnes(colonnes_)
{
    *this = autre;
}

matrice& matrice::operator=(const matrice& autre)
{
    if (this == &autre) return *this;
    if (!Dimensionner(autre.lignes_, autre.colonnes_)) throw std::bad_alloc();
    // Dimensionner has just made the capacity equal to rows x columns, so 0 means there is no
    // block on either side to copy. The rows of `autre` are packed at its current width, even if
    // its own capacity is larger.
    if (capacite_ > 0) std::memcpy(cell_, autre.cell_, size_t(lignes_ * colonnes_) * sizeof(double));
    finLigne_ = autre.finLigne_;
    debutLigne_ = autre.debutLigne_;
    finColonne_ = autre.finColonne_;
    NbreErreurs = autre.NbreErreurs;
    return *this;
}

matrice::~matrice() { Libere(); }

// The sizes go to 0 together with the block, so that Get and Put refuse every index afterwards.
// NbreErreurs is kept.
void matrice::Libere()
{
    std::free(cell_);
    cell_ = nullptr;
    capacite_ = 0;
    lignes_ = colonnes_ = 0;
    finLigne_.clear();
    debutLigne_.clear();
    finColonne_.clear();
}

bool matrice::TailleAdmissible(int64_t r, int64_t c)
{
    if (r < 0 || c < 0) return false;
    // The cells and the extents (two entries per row, one per column), in bytes.
    const uint64_t borne = std::numeric_limits<size_t>::max() / 2;
    const uint64_t ur = uint64_t(r), uc = uint64_t(c);
    // These limits come before any product, so that the sum below cannot wrap: its three terms are
    // then at most borne, borne/2 and borne/4 bytes, 1.75 borne in all, which still fits in 64
    // bits.
    if (ur > borne / 32 || uc > borne / 32) return false;
    if (uc != 0 && ur > borne / sizeof(double) / uc) return false;
    const uint64_t octets = (ur * uc + 2 * ur + uc) * sizeof(double);
    if (octets > borne) return false;
    // A 2000 x 2001 system takes 32,064,008 bytes and passes here without asking the system; 3000
    // x 3001 takes 72,096,008, over the 67,108,864 of the threshold, and is compared with the
    // memory available.
    if (octets < kSeuilVerifMemoire) return true;
    const uint64_t dispo = MemoireDisponible();
    // An unknown figure (0) does not refuse the size: the allocation itself then decides.
    return dispo == 0 || octets <= dispo;
}

bool matrice::Dimensionner(int64_t r, int64_t c)
{
    r = std::max<int64_t>(r, 0);
    c = std::max<int64_t>(c, 0);
    if (!TailleAdmissible(r, c)) return false;
    const size_t n = size_t(r) * size_t(c);
    double* p = nullptr;
    if (n > 0) {
        // calloc: large blocks come straight from the system as zero pages that
        // cost nothing until they are written.
        p = static_cast<double*>(std::calloc(n, sizeof(double)));
        if (!p) return false;
    }
    // The new extents are built aside, and the old block is freed only once every allocation has
    // succeeded; from there on nothing can throw. An extent of 0 for the last column and c for the
    // first stands for a row without a non-zero cell.
    std::vector<int64_t> fl, dl, fc;
    try {
        fl.assign(size_t(r), 0);
        dl.assign(size_t(r), c);
        fc.assign(size_t(c), 0);
    } catch (const std::bad_alloc&) {
        std::free(p);
        return false;
    }
    std::free(cell_);
    cell_ = p;
    capacite_ = int64_t(n);
    lignes_ = r;
    colonnes_ = c;
    finLigne_.swap(fl);
    debutLigne_.swap(dl);
    finColonne_.swap(fc);
    return true;
}

void matrice::imatrice(int64_t r, int64_t c)
{
    if (!Dimensionner(r, c)) Libere();
}

// The two matrices trade blocks, sizes and extents, while NbreErreurs stays where it is. NbLignes
// and NbColonnes need no care, each being bound to a field of its own object.
void matrice::Echange(matrice& autre)
{
    std::swap(cell_, autre.cell_);
    std::swap(capacite_, autre.capacite_);
    std::swap(lignes_, autre.lignes_);
    std::swap(colonnes_, autre.colonnes_);
    finLigne_.swap(autre.finLigne_);
    debutLigne_.swap(autre.debutLigne_);
    finColonne_.swap(autre.finColonne_);
}

void matrice::RecalculeEtendues()
{
    // Note can only widen an extent, so all of them go back to empty before the cells are scanned.
    std::fill(finLigne_.begin(), finLigne_.end(), 0);
    std::fill(debutLigne_.begin(), debutLigne_.end(), colonnes_);
    std::fill(finColonne_.begin(), finColonne_.end(), 0);
    for (int64_t r = 1; r <= lignes_; ++r)
        for (int64_t c = 1; c <= colonnes_; ++c)
            if (Val(r, c) != 0.0) Note(r, c);
}

double matrice::Get(int64_t r, int64_t c) const
{
    if (r < 1 || r > lignes_ || c < 1 || c > colonnes_) {
        ihm().Beep();
        return 0.0;
    }
    return Val(r, c);
}

void matrice::Put(int64_t r, int64_t c, double v)
{
    if (r < 1 || r > lignes_ || c < 1 || c > colonnes_) {
        ihm().Beep();
        return;
    }
    Pose(r, c, v);
}

// ---------------------------------------------------------------- algebra

int64_t matrice::Zero()
{
    // An empty matrix may have no block at all, so it is turned away before memset.
    if (lignes_ == 0 || colonnes_ == 0) return 1;
    std::memset(cell_, 0, size_t(lignes_ * colonnes_) * sizeof(double));
    // Writing zeros one by one through Put would leave the extents wide. Resetting them here lets
    // the next elimination skip what is no longer filled.
    std::fill(finLigne_.begin(), finLigne_.end(), 0);
    std::fill(debutLigne_.begin(), debutLigne_.end(), colonnes_);
    std::fill(finColonne_.begin(), finColonne_.end(), 0);
    return 0;
}

int64_t matrice::Unite()
{
    if (lignes_ == 0 || colonnes_ == 0) return 1;
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) Put(i, j, i == j ? 1.0 : 0.0);
    return 0;
}

int64_t matrice::Transpose()
{
    if (lignes_ != colonnes_) {
        ihm().Beep();
        return 1;
    }
    // The transpose is built aside because writing in place would overwrite cells (j, i) that are
    // still to be read.
    matrice t;
    t.imatrice(colonnes_, lignes_);
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) t.Put(j, i, Get(i, j));
    return Copie(t);
}

int64_t matrice::MultipliK(double x)
{
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) Put(i, j, Get(i, j) * x);
    return 0;
}

int64_t matrice::Addition(const matrice& A, const matrice& B)
{
    // The result must already have the size of both operands, as nothing is resized here. A or B
    // may be this matrix itself, since each cell is computed from the same position only.
    if (A.NbLignes != lignes_ || B.NbLignes != lignes_ || A.NbColonnes != colonnes_ ||
        B.NbColonnes != colonnes_)
        return 1;
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) Put(i, j, A.Get(i, j) + B.Get(i, j));
    return 0;
}

int64_t matrice::Soustraction(const matrice& A, const matrice& B)
{
    if (A.NbLignes != lignes_ || B.NbLignes != lignes_ || A.NbColonnes != colonnes_ ||
        B.NbColonnes != colonnes_)
        return 1;
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) Put(i, j, A.Get(i, j) - B.Get(i, j));
    return 0;
}

int64_t matrice::Multiplication(const matrice& A, const matrice& B)
{
    // This matrix must already be sized A.NbLignes x B.NbColonnes, and be neither A nor B: cells
    // are written while later sums still read both operands.
    if (A.NbColonnes != B.NbLignes || A.NbLignes != lignes_ || B.NbColonnes != colonnes_) return 1;
    const int64_t m = A.NbColonnes;
    for (int64_t i = 1; i <= colonnes_; ++i)
        for (int64_t j = 1; j <= lignes_; ++j) {
            double s = 0.0;
            for (int64_t k = 1; k <= m; ++k) s = s + A.Get(j, k) * B.Get(k, i);
            Put(j, i, s);
        }
    return 0;
}

int64_t matrice::Copie(const matrice& A)
{
    if (A.NbLignes != lignes_ || A.NbColonnes != colonnes_) return 1;
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) Put(i, j, A.Get(i, j));
    return 0;
}

int64_t matrice::CopieTranspose(const matrice& A)
{
    if (A.NbLignes != colonnes_ || A.NbColonnes != lignes_) return 1;
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) Put(i, j, A.Get(j, i));
    return 0;
}

int64_t matrice::Symetrise()
{
    if (lignes_ != colonnes_) {
        ihm().Beep();
        return 1;
    }
    // The lower triangle is the source: each cell (i, j) above the diagonal takes the value of (j,
    // i), and what the upper triangle held is lost.
    for (int64_t i = 1; i < lignes_; ++i)
        for (int64_t j = i + 1; j <= lignes_; ++j) Put(i, j, Get(j, i));
    return 0;
}

int64_t matrice::Print()
{
    if (lignes_ == 0 || colonnes_ == 0) return 1;
    std::string texte;
    for (int64_t i = 1; i <= lignes_; ++i) {
        for (int64_t j = 1; j <= colonnes_; ++j) texte += "  " + Module1::FormatMasque(Get(i, j), "+######0.000");
        texte += '\r';
    }
    ihm().MsgBox(texte);
    return 0;
}

// ---------------------------------------------------------------- elimination

int64_t matrice::LignePivot(int64_t k)
{
    int64_t best = k;
    // The strict comparison keeps the first row among equals: with -3 in row k and 3 below it, no
    // exchange takes place. A NaN in row k is never replaced either, and PivotFaible then rejects
    // it.
    for (int64_t i = k + 1; i <= lignes_; ++i)
        if (std::fabs(Get(i, k)) > std::fabs(Get(best, k))) best = i;
    return best;
}

// The result is true when the rows are refused and false when the exchange is done or not needed,
// the reverse of Trianguler's success test.
bool matrice::EchangerLignes(int64_t r1, int64_t r2)
{
    if (r1 < 1 || r1 > lignes_ || r2 < 1 || r2 > lignes_) {
        ihm().Beep();
        return true;
    }
    if (r1 == r2) return false;
    double* a = cell_ + (r1 - 1) * colonnes_;
    double* b = cell_ + (r2 - 1) * colonnes_;
    const int64_t haut = std::max(r1, r2);
    // The exchange starts at column r1, the pivot column when the elimination calls it: the cells
    // to its left are already eliminated and are not read again.
    for (int64_t c = r1; c <= colonnes_; ++c) {
        std::swap(a[c - 1], b[c - 1]);
        if ((a[c - 1] != 0.0 || b[c - 1] != 0.0) && finColonne_[c - 1] < haut) finColonne_[c - 1] = haut;
    }
    // As the cells left of r1 stay in place, both rows take the union of the two extents: rows
    // reaching columns 3 and 7 both end at 7. Too wide an extent costs time but changes no value.
    const int64_t fin = std::max(finLigne_[r1 - 1], finLigne_[r2 - 1]);
    finLigne_[r1 - 1] = finLigne_[r2 - 1] = fin;
    const int64_t debut = std::min(debutLigne_[r1 - 1], debutLigne_[r2 - 1]);
    debutLigne_[r1 - 1] = debutLigne_[r2 - 1] = debut;
    return false;
}

// The cells are overwritten, also when a weak pivot stops the work midway (status 1).
int64_t matrice::Trianguler()
{
    const bool ok = colonnes_ == lignes_ + 1 ? EliminationRapide() : EliminationGenerale();
    return ok ? 0 : 1;
}

// The elimination on an augmented system (N x N+1) straight on the storage. It skips
// only what changes no value: rows whose entry in the pivot column is exactly 0 (beyond
// the column's last possibly non-zero row), and the columns where the pivot row is 0
// (beyond the row's last non-zero column). Everything else is computed exactly as the
// plain algorithm does, in the same order, so the numbers are the same.
bool matrice::EliminationRapide()
{
    const int64_t n = lignes_;
    const int64_t ld = colonnes_;
    double* const a = cell_;
    auto ligne = [a, ld](int64_t r) { return a + (r - 1) * ld - 1; };  // ligne(r)[c], c from 1
    std::vector<int64_t>& fl = finLigne_;
    std::vector<int64_t>& fc = finColonne_;

    // Largest magnitude of each row as assembled; a value that is not finite makes
    // the system unsolvable.
    std::vector<double> ampleur(size_t(n), 0.0);
    bool fini = true;
    for (int64_t r = 1; r <= n && fini; ++r) {
        const double* lr = ligne(r);
        double m = 0.0;
        // Scanning the extent is enough to find a value that is not finite: a NaN differs from
        // 0.0, so Note has recorded it like any other. The right-hand side lies outside the row
        // extents, hence its own test below; it does not count in the magnitude, so the loads have
        // no say in which pivot is weak.
        for (int64_t c = debutLigne_[r - 1]; c <= fl[r - 1]; ++c) {
            const double v = lr[c];
            if (!std::isfinite(v)) fini = false;
            m = std::max(m, std::fabs(v));
        }
        if (!std::isfinite(lr[ld])) fini = false;
        ampleur[r - 1] = m;
    }
    if (!fini) {
        if (n > 0) ihm().DoEvents();
        return false;
    }

    for (int64_t i = 1; i <= n; ++i) {
        // The column extent can be less than i when the column holds nothing from the diagonal
        // down; the loops over r and j are then empty.
        const int64_t derniere = std::max(fc[i - 1], i);

        int64_t best = i;
        for (int64_t r = i + 1; r <= derniere; ++r)
            if (std::fabs(ligne(r)[i]) > std::fabs(ligne(best)[i])) best = r;

        if (best != i) {
            double* li = ligne(i);
            double* lb = ligne(best);
            const int64_t finI = fl[i - 1];
            const int64_t fin = std::max(finI, fl[best - 1]);
            // Beyond `fin` both rows hold zeros up to the right-hand side, which is exchanged
            // apart because the extents leave it out.
            for (int64_t c = i; c <= fin; ++c) std::swap(li[c], lb[c]);
            std::swap(li[ld], lb[ld]);
            // The old row i goes down to `best`: its columns now reach that row.
            for (int64_t c = i; c <= finI; ++c)
                if (fc[c - 1] < best) fc[c - 1] = best;
            std::swap(fl[i - 1], fl[best - 1]);
            const int64_t debut = std::min(debutLigne_[i - 1], debutLigne_[best - 1]);
            debutLigne_[i - 1] = debutLigne_[best - 1] = debut;
            // The magnitude travels with its row, so that a pivot is compared with the
            // coefficients its own row had as assembled.
            std::swap(ampleur[i - 1], ampleur[best - 1]);
        }

        const double* li = ligne(i);
        const double p = li[i];
        if (PivotFaible(p, ampleur[i - 1])) {
            ihm().DoEvents();
            return false;
        }

        // The subtraction covers columns i to e only: with i = 3 and a pivot row ending at column
        // 6, that is 4 cells. The right-hand side is again treated apart, through bi.
        const int64_t e = std::max(fl[i - 1], i);
        const int64_t largeur = e - i + 1;
        const double bi = li[ld];
        int64_t touchee = 0;
        for (int64_t j = i + 1; j <= derniere; ++j) {
            double* lj = ligne(j);
            if (lj[i] == 0.0) continue;
            const double C = lj[i] / p;
            SoustraitLigne(lj + i, li + i, C, largeur);
            lj[ld] = lj[ld] - bi * C;
            // Row j now has the pivot row's reach: if it ended at column 4 and the pivot row at 6,
            // columns 5 and 6 may have filled in.
            if (fl[j - 1] < e) fl[j - 1] = e;
            touchee = j;
        }
        // The same fill-in seen by columns: each column of the pivot row now reaches down to the
        // last row changed. Without this a later pivot would stop its search too high and leave
        // rows uneliminated.
        for (int64_t c = i + 1; c <= e; ++c)
            if (fc[c - 1] < touchee) fc[c - 1] = touchee;

        ihm().DoEvents();
    }
    return true;
}

// The plain elimination through Get/Put, for a matrix that is not an augmented system
// (only a direct call of Trianguler gets here).
bool matrice::EliminationGenerale()
{
    const int64_t n = lignes_;
    const int64_t nc = std::min(n, colonnes_);
    std::vector<double> ampleur(size_t(n), 0.0);
    for (int64_t r = 1; r <= n; ++r)
        for (int64_t c = 1; c <= nc; ++c) ampleur[r - 1] = std::max(ampleur[r - 1], std::fabs(Val(r, c)));
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t l = LignePivot(i);
        if (l != i) {
            EchangerLignes(i, l);
            std::swap(ampleur[i - 1], ampleur[l - 1]);
        }
        const double p = Get(i, i);
        if (PivotFaible(p, ampleur[i - 1])) {
            ihm().DoEvents();
            return false;
        }
        for (int64_t j = i + 1; j <= n; ++j) {
            // C is taken before the inner loop, whose first step (k = i) overwrites the very cell
            // (j, i) it is computed from.
            const double C = Get(j, i) / p;
            for (int64_t k = i; k <= n + 1; ++k) Put(j, k, Get(j, k) - Get(i, k) * C);
        }
        ihm().DoEvents();
    }
    return true;
}

bool matrice::Resolution(matrice& X)
{
    const int64_t n = lignes_;
    if (X.NbLignes != n || X.NbColonnes != 1 || colonnes_ != n + 1) {
        ihm().Beep();
        return false;
    }
    auto echec = [] {
        ihm().Beep();
        ihm().MsgBox(Module1::Erreur10());
        return false;
    };
    if (Trianguler() != 0) return echec();

    // Back substitution over each row's non-zero extent; the terms left out are
    // products by an exact 0 and add nothing to the sum.
    const int64_t ld = colonnes_;
    // One entry more than the unknowns, so that x counts from 1 like the matrix; x[0] is not used.
    std::vector<double> x(size_t(n) + 1, 0.0);
    for (int64_t r = n; r >= 1; --r) {
        const double* lr = cell_ + (r - 1) * ld - 1;
        const int64_t fin = std::min(finLigne_[r - 1], n);
        double s = 0.0;
        for (int64_t i = r + 1; i <= fin; ++i) s = x[size_t(i)] * lr[i] + s;
        x[size_t(r)] = (lr[ld] - s) / lr[r];
    }
    // An overflow in the substitution is no solution either.
    for (int64_t r = 1; r <= n; ++r)
        if (!std::isfinite(x[size_t(r)])) return echec();
    // X is written only once every value is known to be finite, so a failed solve leaves it as it
    // was.
    for (int64_t r = 1; r <= n; ++r) X.Put(r, 1, x[size_t(r)]);
    return true;
}

// ---------------------------------------------------------------- records

bool matrice::PutTo(FluxBinaire& f) const
{
    // The record is the two sizes, then the cells row by row; LitTailles and both readers rely on
    // this order.
    f.EcrireI(lignes_);
    f.EcrireI(colonnes_);
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) f.EcrireDouble(Get(i, j));
    return f.Ok();
}

namespace {

// Reads the two sizes of a record and checks that their cells fit in what is left.
bool LitTailles(FluxBinaire& f, int64_t& r, int64_t& c, int64_t octetsApres = 0)
{
    if (!f.LireI(r) || !f.LireI(c)) return false;
    if (r < 0 || c < 0) {
        f.Echec();
        return false;
    }
    const int64_t reste = f.Restant() - octetsApres;
    // Dividing instead of multiplying avoids an overflow of r * c * 8 on a damaged record. With
    // 100 bytes left and c = 5, 100 / 8 = 12 values make 2 full rows, so r = 3 is refused before
    // anything is allocated for it.
    if (reste < 0 || (c > 0 && r > reste / 8 / c)) {
        f.Echec();
        return false;
    }
    return true;
}

}  // namespace

bool matrice::GetFromFile(FluxBinaire& f)
{
    int64_t r = 0, c = 0;
    if (!LitTailles(f, r, c)) return false;
    // The cells go into a temporary matrix, so a read that fails halfway leaves this one alone.
    // After the exchange the temporary holds the old block and frees it on return.
    matrice t;
    if (!t.Dimensionner(r, c)) {
        f.Echec();
        return false;
    }
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) {
            double v = 0.0;
            if (!f.LireDouble(v)) return false;
            t.Pose(i, j, v);
        }
    Echange(t);
    return true;
}

bool matrice::GetFrom(FluxBinaire& f)
{
    int64_t r = 0, c = 0;
    if (!LitTailles(f, r, c)) return false;
    // The limit is the capacity, not the present sizes, so a matrix made smaller by one record can
    // take a larger one later. A block of 20 cells accepts 2 x 10 but not 3 x 7.
    if (c > 0 && r > capacite_ / c) {
        f.Echec();
        return false;
    }
    std::vector<double> v;
    try {
        v.resize(size_t(r * c));
    } catch (const std::bad_alloc&) {
        f.Echec();
        return false;
    }
    for (double& x : v)
        if (!f.LireDouble(x)) return false;
    // The extents are allocated before any field changes, and the sizes are set before the Put
    // loop, which needs them for its range check and for the row width. Since the width may differ
    // from the former one, every cell is written again, and Put rebuilds the extents along the
    // way.
    std::vector<int64_t> fl(size_t(r), 0), dl(size_t(r), c), fc(size_t(c), 0);
    lignes_ = r;
    colonnes_ = c;
    finLigne_.swap(fl);
    debutLigne_.swap(dl);
    finColonne_.swap(fc);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) Put(i, j, v[size_t((i - 1) * c + (j - 1))]);
    return true;
}
