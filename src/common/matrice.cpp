#include "common/matrice.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/FluxBinaire.h"

#include <algorithm>
#include <atomic>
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
#include <sys/mman.h>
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
        std::getline(meminfo, unite);
        if (cle == "MemAvailable:") {
            dispo = kio * 1024;
            trouve = true;
        } else if (cle == "SwapFree:") {
            swap = kio * 1024;
        }
    }
    if (trouve) return dispo + swap;
#if defined(_SC_AVPHYS_PAGES) && defined(_SC_PAGESIZE)
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long taille = sysconf(_SC_PAGESIZE);
    if (pages > 0 && taille > 0) return uint64_t(pages) * uint64_t(taille);
#endif
    return 0;
#endif
}

bool PivotFaible(double p, double ampleurLigne)
{
    if (!std::isfinite(p)) return true;
    const double a = std::fabs(p);
    return a < kPivotAbsolu || a < kPivotRelatif * ampleurLigne;
}

}  // namespace

// ---------------------------------------------------------------- storage

namespace {

// From this many columns on, rows are kept over their stored extents: a row of a
// dense block this wide fills a page of its own.
constexpr int64_t kColonnesLarges = 512;

bool Large(int64_t r, int64_t c) { return r > 0 && c >= kColonnesLarges; }


uint64_t NouvelleIdentite()
{
    static std::atomic<uint64_t> compteur{0};
    return ++compteur;
}

}  // namespace

matrice::matrice() : NbLignes(lignes_), NbColonnes(colonnes_), identite_(NouvelleIdentite()) {}

matrice::matrice(const matrice& autre) : NbLignes(lignes_), NbColonnes(colonnes_), identite_(NouvelleIdentite())
{
    *this = autre;
}

matrice& matrice::operator=(const matrice& autre)
{
    if (this == &autre) return *this;
    matrice t;
    if (!t.Dimensionner(autre.lignes_, autre.colonnes_)) throw std::bad_alloc();
    if (t.cell_) {
        std::memcpy(t.cell_, autre.cell_, size_t(t.lignes_ * t.colonnes_) * sizeof(double));
    } else if (!t.lignesLarges_.empty()) {
        for (size_t r = 0; r < t.lignesLarges_.size(); ++r) {
            const int64_t ligne = int64_t(r) + 1;
            autre.PourMorceaux(ligne, 1, autre.colonnes_ - 1, [&](int64_t c, const double* v, int64_t k) {
                std::memcpy(t.Etend(ligne, c, c + k - 1), v, size_t(k) * sizeof(double));
            });
        }
        t.dernier_ = autre.dernier_;
    }
    t.finLigne_ = autre.finLigne_;
    t.debutLigne_ = autre.debutLigne_;
    t.finColonne_ = autre.finColonne_;
    Echange(t);
    NbreErreurs = autre.NbreErreurs;
    return *this;
}

matrice::~matrice() { Libere(); }

void matrice::Libere()
{
    ++revision_;
    std::free(cell_);
    cell_ = nullptr;
    for (Ligne& l : lignesLarges_) LibereCellules(l);
    lignesLarges_.clear();
    std::free(bloc_);
    bloc_ = nullptr;
    blocCellules_ = 0;
    dernier_.clear();
    capacite_ = 0;
    reserveLignes_ = 0;
    lignes_ = colonnes_ = 0;
    finLigne_.clear();
    debutLigne_.clear();
    finColonne_.clear();
}

uint64_t matrice::Octets(int64_t r, int64_t c, int64_t cellules)
{
    constexpr uint64_t absurde = std::numeric_limits<uint64_t>::max();
    if (r < 0 || c < 0 || cellules < 0) return absurde;
    const uint64_t borne = std::numeric_limits<size_t>::max() / 2;
    const uint64_t ur = uint64_t(r), uc = uint64_t(c);
    if (ur > borne / 64 || uc > borne / 64) return absurde;
    // The extents: two entries per row, one per column.
    const uint64_t etendues = (2 * ur + uc) * sizeof(int64_t);
    if (!Large(r, c)) {
        if (uc != 0 && ur > borne / sizeof(double) / uc) return absurde;
        return ur * uc * sizeof(double) + etendues;
    }
    // A wide row: its record, its last-column cell and, once it stores cells, the
    // allocator's own header.
    constexpr uint64_t parLigne = sizeof(Ligne) + sizeof(double) + 16;
    const uint64_t uk = uint64_t(cellules);
    if (uk > borne / sizeof(double)) return absurde;
    const uint64_t octets = ur * parLigne + etendues + uk * sizeof(double);
    return octets > borne ? absurde : octets;
}

uint64_t matrice::PlafondEssai = 0;

bool matrice::MemoireSuffisante(uint64_t octets)
{
    if (PlafondEssai != 0 && octets > PlafondEssai) return false;
    if (octets > std::numeric_limits<size_t>::max() / 2) return false;
    if (octets < kSeuilVerifMemoire) return true;
    const uint64_t dispo = MemoireDisponible();
    return dispo == 0 || octets <= dispo;
}

bool matrice::TailleAdmissible(int64_t r, int64_t c, int64_t cellules)
{
    return MemoireSuffisante(Octets(r, c, cellules));
}

bool matrice::Dimensionner(int64_t r, int64_t c)
{
    r = std::max<int64_t>(r, 0);
    c = std::max<int64_t>(c, 0);
    if (!TailleAdmissible(r, c)) return false;
    const size_t n = size_t(r) * size_t(c);
    const bool large = Large(r, c);
    double* p = nullptr;
    if (n > 0 && !large) {
        p = static_cast<double*>(std::calloc(n, sizeof(double)));
        if (!p) return false;
    }
    std::vector<Ligne> lignes;
    std::vector<double> dernier;
    std::vector<int64_t> fl, dl, fc;
    try {
        if (large) {
            lignes.resize(size_t(r));
            dernier.assign(size_t(r), 0.0);
        }
        fl.assign(size_t(r), 0);
        dl.assign(size_t(r), c);
        fc.assign(size_t(c), 0);
    } catch (const std::bad_alloc&) {
        std::free(p);
        return false;
    }
    Libere();
    cell_ = p;
    lignesLarges_.swap(lignes);
    dernier_.swap(dernier);
    capacite_ = int64_t(n);
    reserveLignes_ = p ? r : 0;
    lignes_ = r;
    colonnes_ = c;
    finLigne_.swap(fl);
    debutLigne_.swap(dl);
    finColonne_.swap(fc);
    return true;
}

bool matrice::DimensionnerProfil(int64_t r, int64_t c, const std::vector<int64_t>& debut,
                                 const std::vector<int64_t>& fin)
{
    r = std::max<int64_t>(r, 0);
    c = std::max<int64_t>(c, 0);
    const bool large = Large(r, c);
    const size_t n = size_t(r);
    // The cells of each row's profile, below the last column.
    auto etendue = [&](size_t k, int64_t& c0, int64_t& c1) {
        c0 = std::max<int64_t>(k < debut.size() ? debut[k] : 1, 1);
        c1 = std::min<int64_t>(k < fin.size() ? fin[k] : 0, c - 1);
        return c1 >= c0 ? c1 - c0 + 1 : 0;
    };
    int64_t cellules = 0;
    if (large) {
        for (size_t k = 0; k < n; ++k) {
            int64_t c0, c1;
            const int64_t t = etendue(k, c0, c1);
            if (t > std::numeric_limits<int64_t>::max() - cellules) return false;
            cellules += t;
        }
    }
    if (!TailleAdmissible(r, c, cellules)) return false;
    matrice t;
    if (!t.Dimensionner(r, c)) return false;
    if (large && cellules > 0) {
        // One zeroed block for every row's cells, each row a slice of it.
        t.bloc_ = static_cast<double*>(std::calloc(size_t(cellules), sizeof(double)));
        if (!t.bloc_) return false;
        t.blocCellules_ = size_t(cellules);
        double* v = t.bloc_;
        for (size_t k = 0; k < n; ++k) {
            int64_t c0, c1;
            const int64_t taille = etendue(k, c0, c1);
            if (taille == 0) continue;
            t.lignesLarges_[k] = Ligne{v, c0, taille};
            v += taille;
        }
    }
    Echange(t);
    return true;
}

double* matrice::Etend(int64_t r, int64_t c0, int64_t c1, bool avecMarge)
{
    Ligne& l = lignesLarges_[size_t(r - 1)];
    const int64_t largeur = colonnes_ - 1;  // the last column is kept apart
    int64_t debut = c0, fin = c1;
    if (l.taille > 0) {
        const int64_t lFin = l.base + l.taille - 1;
        if (c0 >= l.base && c1 <= lFin) return l.v + (c0 - l.base);
        // Room to spare on the side that grows, so that growing a row cell by cell
        // costs a copy now and then, not one each time.
        const int64_t marge = avecMarge ? std::max<int64_t>(8, l.taille / 2) : 0;
        debut = c0 < l.base ? c0 - marge : l.base;
        fin = c1 > lFin ? c1 + marge : lFin;
    }
    debut = std::max<int64_t>(debut, 1);
    fin = std::min(fin, largeur);
    const int64_t taille = fin - debut + 1;
    double* v = static_cast<double*>(std::calloc(size_t(taille), sizeof(double)));
    if (!v) throw std::bad_alloc();
    if (l.taille > 0) std::memcpy(v + (l.base - debut), l.v, size_t(l.taille) * sizeof(double));
    LibereCellules(l);
    l.v = v;
    l.base = debut;
    l.taille = taille;
    return l.v + (c0 - l.base);
}

void matrice::imatrice(int64_t r, int64_t c)
{
    if (!Dimensionner(r, c)) Libere();
}

void matrice::Echange(matrice& autre)
{
    ++revision_;
    ++autre.revision_;
    std::swap(cell_, autre.cell_);
    std::swap(bloc_, autre.bloc_);
    std::swap(blocCellules_, autre.blocCellules_);
    lignesLarges_.swap(autre.lignesLarges_);
    dernier_.swap(autre.dernier_);
    std::swap(capacite_, autre.capacite_);
    std::swap(reserveLignes_, autre.reserveLignes_);
    std::swap(lignes_, autre.lignes_);
    std::swap(colonnes_, autre.colonnes_);
    finLigne_.swap(autre.finLigne_);
    debutLigne_.swap(autre.debutLigne_);
    finColonne_.swap(autre.finColonne_);
}

void matrice::InsereLigne(int64_t n)
{
    ++revision_;
    const int64_t N = lignes_, M = colonnes_;
    if (n < 1 || n > N + 1) n = N + 1;
    if (!TailleAdmissible(N + 1, M)) throw std::bad_alloc();
    if (M == 0 || Large(N + 1, M)) {
        // Wide rows (or none): a fresh matrix, the rows moved over.
        matrice t;
        if (!t.Dimensionner(N + 1, M)) throw std::bad_alloc();
        for (int64_t r = 1; r <= N; ++r)
            for (int64_t c = 1; c <= M; ++c) t.Pose(r < n ? r : r + 1, c, Val(r, c));
        Echange(t);
        return;
    }
    const size_t m = size_t(M);
    if (N + 1 > reserveLignes_) {
        // Half again as many rows, or just the one when that much cannot be had.
        int64_t reserve = std::max<int64_t>(N + 1, N + N / 2);
        reserve = std::max<int64_t>(reserve, 16);
        if (!TailleAdmissible(reserve, M)) reserve = N + 1;
        void* p = std::realloc(cell_, size_t(reserve) * m * sizeof(double));
        if (!p && reserve > N + 1) {
            reserve = N + 1;
            p = std::realloc(cell_, size_t(reserve) * m * sizeof(double));
        }
        if (!p) throw std::bad_alloc();
        cell_ = static_cast<double*>(p);
        reserveLignes_ = reserve;
    }
    for (std::vector<int64_t>* v : {&finLigne_, &debutLigne_})
        if (v->capacity() <= v->size()) v->reserve(std::max<size_t>(16, v->size() * 2));
    // Nothing below throws.
    double* ligne = cell_ + size_t(n - 1) * m;
    std::memmove(ligne + m, ligne, size_t(N - n + 1) * m * sizeof(double));
    std::memset(ligne, 0, m * sizeof(double));
    finLigne_.insert(finLigne_.begin() + (n - 1), 0);
    debutLigne_.insert(debutLigne_.begin() + (n - 1), M);
    for (int64_t& f : finColonne_)
        if (f >= n) ++f;
    lignes_ = N + 1;
    capacite_ = lignes_ * M;
}

void matrice::SupprimeLigne(int64_t n)
{
    ++revision_;
    const int64_t N = lignes_, M = colonnes_;
    if (n < 1 || n > N) return;
    if (!cell_) {
        matrice t;
        if (!t.Dimensionner(N - 1, M)) throw std::bad_alloc();
        for (int64_t r = 1; r <= N; ++r)
            if (r != n)
                for (int64_t c = 1; c <= M; ++c) t.Pose(r < n ? r : r - 1, c, Val(r, c));
        Echange(t);
        return;
    }
    const size_t m = size_t(M);
    double* ligne = cell_ + size_t(n - 1) * m;
    std::memmove(ligne, ligne + m, size_t(N - n) * m * sizeof(double));
    finLigne_.erase(finLigne_.begin() + (n - 1));
    debutLigne_.erase(debutLigne_.begin() + (n - 1));
    // A column whose last row was n may now end on the row above: still a bound.
    for (int64_t& f : finColonne_)
        if (f >= n) --f;
    lignes_ = N - 1;
    capacite_ = lignes_ * M;
}

void matrice::RecalculeEtendues()
{
    std::fill(finLigne_.begin(), finLigne_.end(), 0);
    std::fill(debutLigne_.begin(), debutLigne_.end(), colonnes_);
    std::fill(finColonne_.begin(), finColonne_.end(), 0);
    for (int64_t r = 1; r <= lignes_; ++r) {
        int64_t c0 = 1, c1 = colonnes_ - 1;
        if (EstLarge()) {
            const Ligne& l = lignesLarges_[size_t(r - 1)];
            c0 = l.base;
            c1 = l.base + l.taille - 1;
        }
        for (int64_t c = c0; c <= c1; ++c)
            if (Val(r, c) != 0.0) Note(r, c);
        if (colonnes_ > 0 && Val(r, colonnes_) != 0.0) Note(r, colonnes_);
    }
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
    ++revision_;
    if (lignes_ == 0 || colonnes_ == 0) return 1;
    if (cell_) std::memset(cell_, 0, size_t(lignes_ * colonnes_) * sizeof(double));
    for (Ligne& l : lignesLarges_) {
        LibereCellules(l);
        l = Ligne();
    }
    std::fill(dernier_.begin(), dernier_.end(), 0.0);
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
    for (int64_t i = k + 1; i <= lignes_; ++i)
        if (std::fabs(Get(i, k)) > std::fabs(Get(best, k))) best = i;
    return best;
}

bool matrice::EchangerLignes(int64_t r1, int64_t r2)
{
    if (r1 < 1 || r1 > lignes_ || r2 < 1 || r2 > lignes_) {
        ihm().Beep();
        return true;
    }
    if (r1 == r2) return false;
    ++revision_;
    const int64_t haut = std::max(r1, r2);
    // From column r1 on, over the cells either row stores (the others are 0 in both).
    int64_t c0 = r1, c1 = colonnes_ - 1;
    if (EstLarge()) {
        const Ligne& a = lignesLarges_[size_t(r1 - 1)];
        const Ligne& b = lignesLarges_[size_t(r2 - 1)];
        int64_t lo = colonnes_, hi = 0;
        for (const Ligne* l : {&a, &b})
            if (l->taille > 0) {
                lo = std::min(lo, l->base);
                hi = std::max(hi, l->base + l->taille - 1);
            }
        c0 = std::max(c0, lo);
        c1 = hi;
        if (c0 <= c1) {
            Etend(r1, c0, c1);
            Etend(r2, c0, c1);
        }
    }
    for (int64_t c = c0; c <= colonnes_; ++c) {
        if (c > c1 && c < colonnes_) c = colonnes_;
        double& a = *Cellule(r1, c);
        double& b = *Cellule(r2, c);
        std::swap(a, b);
        if ((a != 0.0 || b != 0.0) && finColonne_[c - 1] < haut) finColonne_[c - 1] = haut;
    }
    const int64_t fin = std::max(finLigne_[r1 - 1], finLigne_[r2 - 1]);
    finLigne_[r1 - 1] = finLigne_[r2 - 1] = fin;
    const int64_t debut = std::min(debutLigne_[r1 - 1], debutLigne_[r2 - 1]);
    debutLigne_[r1 - 1] = debutLigne_[r2 - 1] = debut;
    return false;
}

int64_t matrice::Trianguler()
{
    const int64_t n = lignes_;
    const int64_t nc = std::min(n, colonnes_);
    // Each row's largest magnitude as it stands, which its pivot is weighed against; a
    // cell that is not a finite number makes the system unsolvable.
    std::vector<double> ampleur(size_t(n), 0.0);
    for (int64_t r = 1; r <= n; ++r) {
        for (int64_t c = 1; c <= colonnes_; ++c) {
            const double v = Val(r, c);
            if (!std::isfinite(v)) {
                ihm().DoEvents();
                return 1;
            }
            if (c <= nc) ampleur[size_t(r - 1)] = std::max(ampleur[size_t(r - 1)], std::fabs(v));
        }
    }
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t l = LignePivot(i);
        if (l != i) {
            EchangerLignes(i, l);
            std::swap(ampleur[size_t(i - 1)], ampleur[size_t(l - 1)]);
        }
        const double p = Get(i, i);
        if (PivotFaible(p, ampleur[size_t(i - 1)])) {
            ihm().DoEvents();
            return 1;
        }
        // Rows whose cell in the pivot column is 0, and the pivot row's columns past its
        // last non-zero one, would change by nothing. The pivot column itself keeps the
        // residue of its subtraction (0 or rounding), as the plain algorithm leaves it.
        const int64_t dernier = std::min(std::max(finLigne_[size_t(i - 1)], i), colonnes_);
        for (int64_t j = i + 1; j <= n; ++j) {
            const double rji = Val(j, i);
            if (rji == 0.0) continue;
            const double C = rji / p;
            for (int64_t k = i; k <= dernier; ++k) {
                const double rik = Val(i, k);
                if (rik != 0.0 || k == i) Pose(j, k, Val(j, k) - rik * C);
            }
            // The right-hand side: column N + 1, whatever the width.
            if (n + 1 > dernier) Put(j, n + 1, Get(j, n + 1) - Get(i, n + 1) * C);
        }
        ihm().DoEvents();
    }
    return 0;
}

bool matrice::Resolution(matrice& X)
{
    const int64_t n = lignes_;
    if (X.NbLignes != n || X.NbColonnes != 1 || colonnes_ != n + 1) {
        ihm().Beep();
        return false;
    }
    auto refus = [] {
        ihm().Beep();
        ihm().MsgBox(Module1::Erreur10());
        return false;
    };
    if (Trianguler() != 0) return refus();
    std::vector<double> x(size_t(n) + 1, 0.0);
    for (int64_t r = n; r >= 1; --r) {
        double s = 0.0;
        for (int64_t i = r + 1, fin = std::min(finLigne_[size_t(r - 1)], n); i <= fin; ++i)
            s = x[size_t(i)] * Val(r, i) + s;
        x[size_t(r)] = (Val(r, n + 1) - s) / Val(r, r);
    }
    // An overflow in the substitution is no solution either.
    for (int64_t r = 1; r <= n; ++r)
        if (!std::isfinite(x[size_t(r)])) return refus();
    for (int64_t r = 1; r <= n; ++r) X.Put(r, 1, x[size_t(r)]);
    return true;
}

template <class F>
void matrice::PourMorceaux(int64_t r, int64_t c0, int64_t c1, F&& f) const
{
    c1 = std::min(c1, colonnes_ - 1);
    if (c1 < c0) return;
    if (cell_) {
        f(c0, cell_ + (r - 1) * colonnes_ + (c0 - 1), c1 - c0 + 1);
        return;
    }
    const Ligne& l = lignesLarges_[size_t(r - 1)];
    const int64_t a = std::max(c0, l.base), b = std::min(c1, l.base + l.taille - 1);
    if (b >= a) f(a, l.v + (a - l.base), b - a + 1);
}

// ---------------------------------------------------------------- records

bool matrice::PutTo(FluxBinaire& f) const
{
    f.EcrireI(lignes_);
    f.EcrireI(colonnes_);
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) f.EcrireDouble(Get(i, j));
    return f.Ok();
}

namespace {

// Reads the two sizes of a record and checks that their cells fit in what is left.
// Each size alone is bounded by the whole stream too: a record without cells (0 rows
// or 0 columns) still costs storage per row and per column, and no document holds
// more rows or columns than it holds cells of some other record (a matrix of 0
// columns has as many rows as blocked dofs, which the numbering stores).
bool LitTailles(FluxBinaire& f, int64_t& r, int64_t& c, int64_t octetsApres = 0)
{
    if (!f.LireI(r) || !f.LireI(c)) return false;
    const int64_t borne = f.Taille() / 8;
    if (r < 0 || c < 0 || r > borne || c > borne) {
        f.Echec();
        return false;
    }
    const int64_t reste = f.Restant() - octetsApres;
    if (reste < 0 || (c > 0 && r > reste / 8 / c)) {
        f.Echec();
        return false;
    }
    return true;
}

// A count or column of a sparse record: an Int32 in the short form (4 bytes), else I.
bool LitIndice(FluxBinaire& f, int largeur, int64_t& v)
{
    if (largeur != 4) return f.LireI(v);
    int32_t w = 0;
    const bool lu = f.LireInt32(w);
    v = w;
    return lu;
}

// Reads row k of a record of c columns and gives its extent: in a profile (largeur
// 0), its first column, its count and that many cells; in a sparse record, its count,
// then (column, cell) pairs in increasing columns, counts and columns of `largeur`
// bytes. Puts the cells into t when one is given (else passes over them). False, the
// stream failed, when the row does not fit in c columns or in what the stream holds.
bool LigneLue(FluxBinaire& f, int largeur, int64_t c, int64_t k, int64_t& debut, int64_t& fin, matrice* t)
{
    int64_t n = 0;
    if (largeur > 0) {
        if (!LitIndice(f, largeur, n)) return false;
        if (n < 0 || n > f.Restant() / (largeur + 8)) {
            f.Echec();
            return false;
        }
        debut = 1;
        fin = 0;
        for (int64_t i = 0; i < n; ++i) {
            int64_t j = 0;
            if (!LitIndice(f, largeur, j)) return false;
            if (j <= fin || j > c) {
                f.Echec();
                return false;
            }
            if (i == 0) debut = j;
            fin = j;
            double v = 0.0;
            if (!f.LireDouble(v)) return false;
            if (t) t->Pose(k, j, v);
        }
        return true;
    }
    int64_t d = 0;
    if (!f.LireI(d) || !f.LireI(n)) return false;
    if (n < 0 || n > f.Restant() / 8 || (n > 0 && (d < 1 || d > c || n > c - d + 1))) {
        f.Echec();
        return false;
    }
    debut = d;
    fin = d + n - 1;
    if (!t) {
        f.SetPosition(f.Position() + n * 8);
        return f.Ok();
    }
    for (int64_t j = d; j < d + n; ++j) {
        double v = 0.0;
        if (!f.LireDouble(v)) return false;
        t->Pose(k, j, v);
    }
    return true;
}

}  // namespace

bool matrice::GetFromFile(FluxBinaire& f)
{
    int64_t r = 0, c = 0;
    if (!LitTailles(f, r, c)) return false;
    matrice t;
    t.DimensionnePourLecture(f, r, c);
    if (!t.LitCellules(f)) return false;
    Echange(t);
    return true;
}

void matrice::DimensionnePourLecture(FluxBinaire& f, int64_t r, int64_t c)
{
    if (Dimensionner(r, c)) return;
    f.Echec();
    throw std::bad_alloc();
}

bool matrice::LitCellules(FluxBinaire& f)
{
    for (int64_t i = 1; i <= lignes_; ++i)
        for (int64_t j = 1; j <= colonnes_; ++j) {
            double v = 0.0;
            if (!f.LireDouble(v)) return false;
            Pose(i, j, v);
        }
    return true;
}

bool matrice::GetFrom(FluxBinaire& f)
{
    int64_t r = 0, c = 0;
    if (!LitTailles(f, r, c)) return false;
    if (c > 0 && r > capacite_ / c) {
        f.Echec();
        return false;
    }
    std::vector<double> v;
    try {
        v.resize(size_t(r * c));
    } catch (const std::bad_alloc&) {
        f.Echec();
        throw;
    }
    for (double& x : v)
        if (!f.LireDouble(x)) return false;
    matrice t;
    t.DimensionnePourLecture(f, r, c);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) t.Pose(i, j, v[size_t((i - 1) * c + (j - 1))]);
    // The storage the matrix was sized for stays what later records may fill.
    const int64_t capacite = capacite_;
    Echange(t);
    capacite_ = capacite;
    return true;
}

void matrice::EtendueLigne(int64_t r, int64_t& debut, int64_t& fin) const
{
    debut = debutLigne_[size_t(r - 1)];
    fin = finLigne_[size_t(r - 1)];
    if (colonnes_ > 0 && Val(r, colonnes_) != 0.0) {
        debut = std::min(debut, colonnes_);
        fin = colonnes_;
    }
    // Without columns the "no cell" marks (first column colonnes_, last 0) meet at 0.
    if (fin < debut || debut < 1) {
        debut = 1;
        fin = 0;
    }
}

bool matrice::PutToProfil(FluxBinaire& f) const
{
    f.EcrireI(lignes_);
    f.EcrireI(colonnes_);
    for (int64_t r = 1; r <= lignes_; ++r) {
        int64_t debut = 1, fin = 0;
        EtendueLigne(r, debut, fin);
        f.EcrireI(debut);
        f.EcrireI(fin - debut + 1);
        for (int64_t c = debut; c <= fin; ++c) f.EcrireDouble(Val(r, c));
    }
    return f.Ok();
}

bool matrice::PutToCreux(FluxBinaire& f) const { return EcritCreux(f, false); }
bool matrice::PutToCreux32(FluxBinaire& f) const { return EcritCreux(f, true); }

bool matrice::EcritCreux(FluxBinaire& f, bool court) const
{
    // Columns, and so counts, past an Int32 cannot be written short.
    if (court && colonnes_ > std::numeric_limits<int32_t>::max()) {
        f.Echec();
        return false;
    }
    auto indice = [&](int64_t v) {
        if (court)
            f.EcrireInt32(int32_t(v));
        else
            f.EcrireI(v);
    };
    f.EcrireI(lignes_);
    f.EcrireI(colonnes_);
    for (int64_t r = 1; r <= lignes_; ++r) {
        int64_t debut = 1, fin = 0, n = 0;
        EtendueLigne(r, debut, fin);
        for (int64_t c = debut; c <= fin; ++c) n += ZeroPositif(Val(r, c)) ? 0 : 1;
        indice(n);
        for (int64_t c = debut; c <= fin; ++c) {
            const double v = Val(r, c);
            if (ZeroPositif(v)) continue;
            indice(c);
            f.EcrireDouble(v);
        }
    }
    return f.Ok();
}

bool matrice::GetFromProfil(FluxBinaire& f) { return LitParLignes(f, FormeLignes::Profil); }
bool matrice::GetFromCreux(FluxBinaire& f) { return LitParLignes(f, FormeLignes::Creux); }
bool matrice::GetFromCreux32(FluxBinaire& f) { return LitParLignes(f, FormeLignes::Creux32); }

bool matrice::LitParLignes(FluxBinaire& f, FormeLignes forme)
{
    int64_t r = 0, c = 0;
    if (!f.LireI(r) || !f.LireI(c)) return false;
    // Each row takes at least its integers: two in a profile, its count when sparse;
    // the short form's columns must fit its Int32.
    const int64_t borne = f.Taille() / 8;
    const int largeur = forme == FormeLignes::Profil ? 0 : forme == FormeLignes::Creux ? 8 : 4;
    if (r < 0 || c < 0 || r > f.Restant() / (largeur > 0 ? largeur : 16) || c > borne ||
        (forme == FormeLignes::Creux32 && c > std::numeric_limits<int32_t>::max())) {
        f.Echec();
        return false;
    }
    // A first pass for the rows' extents, checked against the bytes left; a second
    // for the cells, once the storage is sized to them.
    const int64_t depart = f.Position();
    std::vector<int64_t> debut(static_cast<size_t>(r)), fin(static_cast<size_t>(r));
    for (int64_t k = 0; k < r; ++k)
        if (!LigneLue(f, largeur, c, k + 1, debut[size_t(k)], fin[size_t(k)], nullptr)) return false;
    matrice t;
    if (!t.DimensionnerProfil(r, c, debut, fin)) {
        f.Echec();
        throw std::bad_alloc();
    }
    f.SetPosition(depart);
    for (int64_t k = 1; k <= r; ++k) {
        int64_t d = 0, e = 0;
        if (!LigneLue(f, largeur, c, k, d, e, &t)) return false;
    }
    Echange(t);
    return true;
}
