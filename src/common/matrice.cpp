#include "common/matrice.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/FluxBinaire.h"
#include "common/EnParallele.h"
#include "common/GrandesPages.h"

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

// The widest panel of pivots the elimination applies in one pass over a row.
constexpr int kPanneauMax = 8;

// r[k] -= P[0][k] * C[0], then P[1][k] * C[1], ... over n cells, each cell kept in a
// register over the M pivots: the row is read and written once instead of M times.
template <int M>
inline __attribute__((always_inline)) void NoyauPivots(double* __restrict r, const double* const* P,
                                                       const double* C, int64_t n)
{
    const double* p[M];
    double c[M];
    for (int m = 0; m < M; ++m) {
        p[m] = P[m];
        c[m] = C[m];
    }
    for (int64_t k = 0; k < n; ++k) {
        double x = r[k];
        for (int m = 0; m < M; ++m) x = x - p[m][k] * c[m];
        r[k] = x;
    }
}

// The one hot loop of the elimination: m (1..kPanneauMax) pivot rows subtracted from
// row r in pivot order. Each lane is the same IEEE multiply then subtract whatever the
// vector width (no fused multiply-add is compiled), so the wider clones give the very
// same numbers.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void SoustraitPivots(double* __restrict r, const double* const* P, const double* C, int m, int64_t n)
{
    switch (m) {
    case 1: NoyauPivots<1>(r, P, C, n); break;
    case 2: NoyauPivots<2>(r, P, C, n); break;
    case 3: NoyauPivots<3>(r, P, C, n); break;
    case 4: NoyauPivots<4>(r, P, C, n); break;
    case 5: NoyauPivots<5>(r, P, C, n); break;
    case 6: NoyauPivots<6>(r, P, C, n); break;
    case 7: NoyauPivots<7>(r, P, C, n); break;
    case 8: NoyauPivots<8>(r, P, C, n); break;
    default: break;
    }
}
static_assert(kPanneauMax == 8, "SoustraitPivots handles up to 8 pivots");

// One pivot on the rows below it in the panel, row i + w at offset w (1..lignes) of
// each array: in the panel's buffer (kPanneauMax cells a row, the pivot's row at 0),
// each row whose cell q is not 0 gets its multiplier C = cell q / p there, its cells
// q + 1..fin lose the pivot row's times C, its load bi times C, and its last column
// reaches e; masque and multiplicateurs (when given) note what the columns past the
// panel still owe, row i + w's at entry decalage + w. The rows whose storage ends
// before e go to `courtes`.
struct EtapePivot {
    double* tampon;
    int64_t lignes;
    int q, fin;
    double p, bi;
    double* charges;  // row i + w's load at charges[w * pas]
    int64_t pas;
    int64_t* finLignes;
    const int64_t* finStockee;  // the last column each row stores
    int64_t e;
    uint8_t* masque;
    double* multiplicateurs;  // kPanneauMax an entry
    int64_t decalage;
    int64_t* courtes;
};

struct IssueEtape {
    int64_t derniere;  // the last row touched (0: none)
    int64_t courtes;   // how many went to `courtes`
};

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
IssueEtape ElimineSousPivot(const EtapePivot& a)
{
    const double* pivot = a.tampon;
    const int q = a.q;
    IssueEtape issue{0, 0};
    for (int64_t w = 1; w <= a.lignes; ++w) {
        double* r = a.tampon + w * kPanneauMax;
        if (r[q] == 0.0) continue;
        const double C = r[q] / a.p;
        for (int k = q + 1; k <= a.fin; ++k) r[k] = r[k] - pivot[k] * C;
        r[q] = C;
        double& b = a.charges[w * a.pas];
        b = b - a.bi * C;
        if (a.finLignes[w] < a.e) a.finLignes[w] = a.e;
        if (a.finStockee[w] < a.e) a.courtes[issue.courtes++] = w;
        if (a.masque) {
            const int64_t m = a.decalage + w;
            a.masque[m] = uint8_t(a.masque[m] | 1u << q);
            a.multiplicateurs[m * kPanneauMax + q] = C;
        }
        issue.derniere = w;
    }
    return issue;
}

// f[k] = max(f[k], v) over n entries: the column bounds each pivot raises over its
// row's width, on vector lanes where the machine has 64-bit comparisons.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
void Releve(int64_t* f, int64_t n, int64_t v)
{
    for (int64_t k = 0; k < n; ++k) f[k] = f[k] > v ? f[k] : v;
}

// The largest magnitude of v[0..n), not finite when one of them is not: on the bits
// without their sign, whose order as integers is that of the magnitudes (infinities and
// NaNs above every finite value), so that the loop runs on vector integer lanes.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("avx512f", "avx2", "default")))
#endif
double Ampleur(const double* v, int64_t n)
{
    int64_t m = 0;
    for (int64_t k = 0; k < n; ++k) {
        int64_t b;
        std::memcpy(&b, v + k, sizeof b);
        b &= std::numeric_limits<int64_t>::max();
        m = b > m ? b : m;
    }
    double a;
    std::memcpy(&a, &m, sizeof a);
    return a;
}

// Row r's cells from column c0 on get the pivots of `masque` (bit q: the panel's pivot
// q, multiplier C[q]) in order. Pivot row q holds cells up to column fin[q] (from
// lignes[q], at c0): the range is cut at those ends so that each piece runs the pivots
// that reach it; padding with 0 * C would not always give the same numbers (signed
// zeros).
void AppliquePanneau(double* r, int64_t c0, unsigned masque, const double* C, const double* const* lignes,
                     const int64_t* fin)
{
    const double* P[kPanneauMax];
    double Cs[kPanneauMax];
    for (int64_t c = c0;;) {
        int m = 0;
        int64_t bout = std::numeric_limits<int64_t>::max();
        for (int q = 0; q < kPanneauMax; ++q) {
            if (!(masque >> q & 1u) || fin[q] < c) continue;
            P[m] = lignes[q] + (c - c0);
            Cs[m] = C[q];
            ++m;
            bout = std::min(bout, fin[q]);
        }
        if (m == 0) return;
        SoustraitPivots(r + (c - c0), P, Cs, m, bout - c + 1);
        c = bout + 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- storage

namespace {

// From this many columns on, rows are kept over their stored extents: a row of a
// dense block this wide fills a page of its own.
constexpr int64_t kColonnesLarges = 512;

bool Large(int64_t r, int64_t c) { return r > 0 && c >= kColonnesLarges; }


// From this size on, a profile block is mapped straight from the kernel and asked for
// huge pages: first touching it then faults once per 2 MB, not once per 4 kB.
constexpr size_t kSeuilGrandesPages = size_t(8) << 20;

// `n` zeroed doubles; `octets` tells how to give them back (0: std::free).
double* AlloueZero(size_t n, size_t& octets)
{
    octets = 0;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // A mapping from the kernel reads 0 already.
    const size_t taille = n * sizeof(double);
    if (taille >= kSeuilGrandesPages) {
        try {
            void* p = grandes_pages::Alloue(taille);
            octets = taille;
            return static_cast<double*>(p);
        } catch (const std::bad_alloc&) {
        }
    }
#endif
    return static_cast<double*>(std::calloc(n, sizeof(double)));
}

void LibereZero(double* p, size_t octets)
{
    if (p && octets > 0)
        grandes_pages::Libere(p, octets);
    else
        std::free(p);
}

// Gives the kernel back the pages of [p, p + octets) of a mapped block (p and octets
// multiples of the page size); they read 0.0 if touched again.
bool RendPages(double* p, size_t octets)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    return octets == 0 || madvise(p, octets, MADV_DONTNEED) == 0;
#else
    (void)p;
    (void)octets;
    return false;
#endif
}

// The profile block is handed back by steps of this many bytes (a huge page).
constexpr size_t kPasRendu = size_t(2) << 20;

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
    LibereZero(bloc_, blocOctets_);
    bloc_ = nullptr;
    blocCellules_ = 0;
    blocOctets_ = 0;
    blocRendu_ = false;
    LibereZero(faites_, faitesOctets_);
    faites_ = nullptr;
    faitesCellules_ = 0;
    faitesOctets_ = 0;
    compactes_ = 0;
    morceaux_.clear();
    premierMorceau_.clear();
    valeursLigne_.clear();
    agrandissements_ = 0;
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
int matrice::PanneauEssai = 0;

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
    // A block this matrix already holds is used again when it is large enough: its
    // pages are in memory already, and zeroing them costs less than fresh ones.
    const bool reprise = large && cellules > 0 && bloc_ && blocCellules_ >= size_t(cellules);
    if (!TailleAdmissible(r, c, reprise ? 0 : cellules)) return false;
    matrice t;
    if (!t.Dimensionner(r, c)) return false;
    if (reprise) {
        CedeBloc(t);
        // Pages handed back come again fresh, like those of a new block.
        grandes_pages::Engage(t.bloc_, size_t(cellules) * sizeof(double), !t.blocRendu_);
        t.blocRendu_ = false;
    }
    if (large && cellules > 0) {
        // One zeroed block for every row's cells, each row a slice of it.
        if (!reprise) {
            t.bloc_ = AlloueZero(size_t(cellules), t.blocOctets_);
            if (!t.bloc_) return false;
            t.blocCellules_ = size_t(cellules);
            // The assembly and the elimination write all over it: its pages are had
            // at once.
            if (t.blocOctets_ > 0) grandes_pages::Engage(t.bloc_, t.blocOctets_, false);
        }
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
    // A row written again takes its cells back from their pieces, the others too.
    if (r <= compactes_) Deploie();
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
    ++agrandissements_;
    if (l.taille > 0) std::memcpy(v + (l.base - debut), l.v, size_t(l.taille) * sizeof(double));
    LibereCellules(l);
    l.v = v;
    l.base = debut;
    l.taille = taille;
    return l.v + (c0 - l.base);
}

double* matrice::Deplace(int64_t r, int64_t c0, int64_t c1, int64_t largeur)
{
    Ligne& l = lignesLarges_[size_t(r - 1)];
    const int64_t derniere = colonnes_ - 1;  // the last column is kept apart
    const int64_t lFin = l.taille > 0 ? l.base + l.taille - 1 : 0;
    const int64_t fin = std::min(std::max({c1, lFin, c0 + largeur - 1}), derniere);
    // Left of the pivot column the row holds its multipliers: they go with it.
    const int64_t debut = l.taille > 0 ? std::min(c0, l.base) : c0;
    const int64_t taille = fin - debut + 1;
    double* v = static_cast<double*>(std::malloc(size_t(taille) * sizeof(double)));
    if (!v) throw std::bad_alloc();
    ++agrandissements_;
    // The kept cells debut..lFin (if any), the others 0.0.
    const int64_t k0 = std::max(debut, l.base);
    const int64_t k1 = l.taille > 0 ? std::max(lFin, k0 - 1) : k0 - 1;
    std::memset(v, 0, size_t(k0 - debut) * sizeof(double));
    if (k1 >= k0) std::memcpy(v + (k0 - debut), l.v + (k0 - l.base), size_t(k1 - k0 + 1) * sizeof(double));
    std::memset(v + (k1 + 1 - debut), 0, size_t(fin - k1) * sizeof(double));
    LibereCellules(l);
    l.v = v;
    l.base = debut;
    l.taille = taille;
    return v + (c0 - debut);
}

std::vector<int64_t> matrice::FinsAvecEchanges(const std::vector<int64_t>& debut, const std::vector<int64_t>& fin)
{
    // At step i the rows that may hold a non-zero in column i (those whose first column
    // is i or less, not yet pivots) may trade places, and each takes at most the
    // longest end among them; they all start at column i + 1 after it. So the rows
    // form one group while some row below still started at or before the step, and
    // the group's end bound only grows: each row ends by the bound at its own step.
    const size_t n = std::min(debut.size(), fin.size());
    std::vector<int64_t> finEntrant(n + 2, 0), dernierEntrant(n + 2, 0), bornes(n, 0);
    for (size_t k = 0; k < n; ++k) {
        const int64_t r = int64_t(k) + 1;
        const int64_t d = std::min(std::max<int64_t>(debut[k], 1), r);
        finEntrant[size_t(d)] = std::max({finEntrant[size_t(d)], fin[k], r});
        dernierEntrant[size_t(d)] = std::max(dernierEntrant[size_t(d)], r);
    }
    int64_t E = 0, L = 0;
    for (size_t k = 0; k < n; ++k) {
        const int64_t i = int64_t(k) + 1;
        if (L < i) E = 0;  // no row of the group above reaches row i
        E = std::max(E, finEntrant[size_t(i)]);
        L = std::max(L, dernierEntrant[size_t(i)]);
        bornes[k] = std::max(E, i);
    }
    return bornes;
}

int64_t matrice::CellulesTenues() const
{
    if (!EstLarge()) return lignes_ * colonnes_;
    int64_t n = 0;
    for (const Ligne& l : lignesLarges_) n += l.taille;
    for (const Morceau& m : morceaux_) n += m.taille;
    return n;
}

void matrice::CedeBloc(matrice& autre) noexcept
{
    for (Ligne& l : lignesLarges_) {
        LibereCellules(l);
        l = Ligne();
    }
    std::swap(autre.bloc_, bloc_);
    std::swap(autre.blocOctets_, blocOctets_);
    std::swap(autre.blocCellules_, blocCellules_);
    std::swap(autre.blocRendu_, blocRendu_);
}

void matrice::VideSaufBloc()
{
    matrice vide;
    CedeBloc(vide);
    Libere();
    std::swap(vide.bloc_, bloc_);
    std::swap(vide.blocOctets_, blocOctets_);
    std::swap(vide.blocCellules_, blocCellules_);
    std::swap(vide.blocRendu_, blocRendu_);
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
    std::swap(blocOctets_, autre.blocOctets_);
    std::swap(blocRendu_, autre.blocRendu_);
    std::swap(faites_, autre.faites_);
    std::swap(faitesCellules_, autre.faitesCellules_);
    std::swap(faitesOctets_, autre.faitesOctets_);
    std::swap(compactes_, autre.compactes_);
    morceaux_.swap(autre.morceaux_);
    premierMorceau_.swap(autre.premierMorceau_);
    valeursLigne_.swap(autre.valeursLigne_);
    std::swap(agrandissements_, autre.agrandissements_);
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
    Deploie();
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
    compactes_ = 0;
    morceaux_.clear();
    premierMorceau_.clear();
    valeursLigne_.clear();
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
    Deploie();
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
    Deploie();
    ++revision_;
    const int64_t n = lignes_;
    const int64_t ld = colonnes_;
    facteurs_ = false;
    etapeRefusee_ = 0;
    pivots_.assign(size_t(n), 0);
    // Views of the rows: those of a narrow matrix span every column below the last.
    std::vector<Ligne> vue;
    if (!EstLarge()) {
        vue.resize(size_t(n));
        for (int64_t r = 1; r <= n; ++r) vue[size_t(r - 1)] = Ligne{cell_ + (r - 1) * ld, 1, ld - 1};
    }
    Ligne* const L = EstLarge() ? lignesLarges_.data() : vue.data();
    auto lit = [L](int64_t r, int64_t c) {
        const Ligne& l = L[r - 1];
        const uint64_t k = uint64_t(c - l.base);
        return k < uint64_t(l.taille) ? l.v[k] : 0.0;
    };
    // A system sized on its profile moves its finished rows into a store of their own
    // (see FinsAvecEchanges), reserved for the most the exchanges can bring; `bornes`
    // tells each step how far its rows can reach.
    std::vector<int64_t> bornes;
    if (EstLarge() && bloc_ && !faites_) {
        std::vector<int64_t> debut(debutLigne_);
        for (int64_t r = 1; r <= n; ++r) debut[size_t(r - 1)] = std::min(debut[size_t(r - 1)], r);
        bornes = FinsAvecEchanges(debut, finLigne_);
        // Each row's multipliers too: a row never holds a non-zero left of where it
        // started as assembled (only pivots it meets there touch it, from their column).
        size_t cellules = 0;
        for (int64_t r = 1; r <= n; ++r)
            cellules += size_t(std::min(bornes[size_t(r - 1)], ld - 1) - debut[size_t(r - 1)] + 1);
        if (cellules > 0) {
            faites_ = AlloueZero(cellules, faitesOctets_);
            if (faites_) faitesCellules_ = cellules;
        }
        if (!faites_) bornes.clear();
    }
    const bool compacte = !bornes.empty();
    size_t faitesPleines = 0;  // cells of the store written
    uintptr_t blocRendu = 0;   // the address up to which the block went back
    int64_t premierDansBloc = 1;
    bool rendre = compacte;
    int64_t copiees = 0;  // rows 1..copiees are in the store
    const int64_t avant = agrandissements_;
    // Row r's cells of columns c0..c1 (c0 <= c1) as one array; only a wide row can
    // be short of them and grow, and none reserved over FinsAvecEchanges is. Called
    // with c0 the pivot column: in a compacted system the row grows from there.
    auto couvre = [this, L, compacte, &bornes](int64_t r, int64_t c0, int64_t c1) {
        const Ligne& l = L[r - 1];
        if (c0 >= l.base && c1 < l.base + l.taille) return l.v + (c0 - l.base);
        // Row r reaches no further than its own bound: it moves once.
        if (compacte) return Deplace(r, c0, c1, bornes[size_t(r - 1)] - c0 + 1);
        return Etend(r, c0, c1);
    };
    // The right-hand side: the last column of a narrow matrix, the column kept apart
    // of a wide one.
    double* const rhs = cell_ ? cell_ + (ld - 1) : dernier_.data();
    const int64_t pasRhs = cell_ ? ld : 1;
    auto charge = [rhs, pasRhs](int64_t r) -> double& { return rhs[(r - 1) * pasRhs]; };
    std::vector<int64_t>& fl = finLigne_;
    std::vector<int64_t>& fc = finColonne_;

    // Largest magnitude of each row as assembled; a value that is not finite makes
    // the system unsolvable.
    std::vector<double> ampleur(size_t(n), 0.0);
    bool fini = true;
    for (int64_t r = 1; r <= n && fini; ++r) {
        // Over the stored cells only: the others read 0.
        const Ligne& l = L[r - 1];
        const int64_t c0 = std::max(debutLigne_[r - 1], l.base);
        const int64_t c1 = std::min(fl[r - 1], l.base + l.taille - 1);
        const double m = c1 >= c0 ? Ampleur(l.v + (c0 - l.base), c1 - c0 + 1) : 0.0;
        if (!std::isfinite(m)) {
            etapeRefusee_ = r;
            fini = false;
        } else if (!std::isfinite(charge(r))) {
            fini = false;
        }
        ampleur[r - 1] = m;
    }
    if (!fini) {
        if (n > 0) ihm().DoEvents();
        return false;
    }

    // The pivots go by panels of b: each pivot is applied at once only to the panel's
    // columns (what the next pivot searches and the multipliers need), the columns
    // beyond the panel of each row it touches get all the panel's pivots in one pass
    // afterwards. Each cell still sees the same subtractions in the same order.
    const int64_t b = PanneauEssai > 0 ? std::min<int64_t>(PanneauEssai, kPanneauMax) : kPanneauMax;
    // What the panel's pivots still owe to the columns past it of row i0 + 1 + w:
    // masque[w] (bit q for pivot i0 + q) and their multipliers C[w * kPanneauMax + q].
    std::vector<uint8_t> masque;
    std::vector<double> multiplicateurs;
    static_assert(kPanneauMax <= 8, "a panel's pivots are bits of a byte");
    const double* pivotLigne[kPanneauMax];  // each pivot row from past the panel
    int64_t pivotFin[kPanneauMax];          // and its last column
    // Those cells copied, each copy starting on a cache line: the rows start anywhere,
    // and the vector loads of the row pass that straddle two lines cost twice.
    std::vector<double> copiesPivots[kPanneauMax];
    // Reserved once, like the panel's buffer below.
    for (std::vector<double>& c : copiesPivots) c.reserve(std::min(size_t(1) << 14, size_t(n) + 64 / sizeof(double)));
    auto copiePivot = [&copiesPivots](int q, const double* v, int64_t taille) {
        std::vector<double>& c = copiesPivots[q];
        const size_t parLigne = 64 / sizeof(double);
        if (c.size() < size_t(taille) + parLigne) c.resize(size_t(taille) + size_t(taille) / 2 + parLigne);
        double* d = c.data();
        d += (parLigne - reinterpret_cast<uintptr_t>(d) / sizeof(double) % parLigne) % parLigne;
        std::memcpy(d, v, size_t(taille) * sizeof(double));
        return d;
    };
    int64_t fenetre = 0;                    // the panel's rows noted in masque
    // Row r's columns from i1 + 1 on, brought up to date.
    auto rattrape = [&](int64_t r, int64_t i0, int64_t i1) {
        const size_t w = size_t(r - i0 - 1);
        const Ligne& l = L[r - 1];
        AppliquePanneau(l.v + (i1 + 1 - l.base), i1 + 1, masque[w], &multiplicateurs[w * kPanneauMax], pivotLigne,
                        pivotFin);
        masque[w] = 0;
    };

    // The panel's columns of rows i0..i0 + lignesTenues - 1, kPanneauMax cells a row
    // (a cache line): the pivot search, the multipliers and the panel's own columns
    // work there, not through each row's storage; a cell a row does not store reads
    // 0.0 there, as it does in the row, and is written back only once the row stores
    // it. The rows' own cells of the panel are out of date until `rend`.
    std::vector<double> tampon;
    int64_t i0Tampon = 1, lignesTenues = 0;
    // The last column each of those rows stores, and the rows a pivot reaches past it.
    std::vector<int64_t> finStockee;
    std::vector<int64_t> courtes;
    // Reserved once and large: grown step by step through the elimination, they
    // were seen to leave the heap larger by more than their size; blocks this large
    // are mapped apart, and only their pages in use count.
    const size_t rangees = std::min(size_t(1) << 14, size_t(n + kPanneauMax));
    tampon.reserve(rangees * kPanneauMax);
    finStockee.reserve(rangees);
    courtes.reserve(rangees);
    auto cellulesPanneau = [&](int64_t r) { return tampon.data() + size_t(r - i0Tampon) * kPanneauMax; };
    // Takes rows up to r into the buffer.
    auto prend = [&](int64_t r) {
        const int64_t premiere = i0Tampon + lignesTenues;
        if (r < premiere) return;
        tampon.resize(size_t(r - i0Tampon + 1) * kPanneauMax);
        finStockee.resize(size_t(r - i0Tampon + 1));
        for (int64_t k = premiere; k <= r; ++k) {
            double* t = cellulesPanneau(k);
            for (int q = 0; q < kPanneauMax; ++q) t[q] = lit(k, i0Tampon + q);
            finStockee[size_t(k - i0Tampon)] = L[k - 1].base + L[k - 1].taille - 1;
        }
        lignesTenues = r - i0Tampon + 1;
    };
    // Writes the buffer back into the rows, over the panel's columns up to i1 that
    // each row stores.
    auto rend = [&](int64_t i1) {
        for (int64_t k = i0Tampon; k < i0Tampon + lignesTenues; ++k) {
            const Ligne& l = L[k - 1];
            const double* t = cellulesPanneau(k);
            const int64_t c0 = std::max(i0Tampon, l.base), c1 = std::min(i1, l.base + l.taille - 1);
            for (int64_t c = c0; c <= c1; ++c) l.v[c - l.base] = t[c - i0Tampon];
        }
        lignesTenues = 0;
    };

    // Pivots i0..i1, each as the one-pivot elimination would do it, but for the
    // columns past i1 of the rows it touches: those it notes in `masque`. False on a
    // pivot refused.
    auto panneau = [&](int64_t i0, int64_t i1) {
        for (int64_t i = i0; i <= i1; ++i) {
            const int64_t derniere = std::max(fc[i - 1], i);
            if (size_t(derniere - i0) > masque.size()) {
                masque.resize(size_t(derniere - i0), 0);
                multiplicateurs.resize(masque.size() * kPanneauMax);
            }
            prend(derniere);
            const int q = int(i - i0);

            int64_t best = i;
            double plusGrand = std::fabs(cellulesPanneau(i)[q]);
            for (int64_t r = i + 1; r <= derniere; ++r) {
                const double a = std::fabs(cellulesPanneau(r)[q]);
                if (a > plusGrand) {
                    best = r;
                    plusGrand = a;
                }
            }

            if (best != i) {
                const int64_t finI = fl[i - 1];
                const int64_t fin = std::max(finI, fl[best - 1]);
                if (fin >= i) {
                    double* li = couvre(i, i, fin);
                    double* lb = couvre(best, i, fin);
                    // The panel's columns in the buffer, those past it in the rows.
                    std::swap_ranges(cellulesPanneau(i) + q, cellulesPanneau(i) + (std::min(fin, i1) - i0 + 1),
                                     cellulesPanneau(best) + q);
                    if (fin > i1) std::swap_ranges(li + (i1 + 1 - i), li + (fin - i + 1), lb + (i1 + 1 - i));
                }
                std::swap(charge(i), charge(best));
                // The old row i goes down to `best`: its columns now reach that row.
                if (finI >= i) Releve(&fc[size_t(i - 1)], finI - i + 1, best);
                std::swap(fl[i - 1], fl[best - 1]);
                const int64_t debut = std::min(debutLigne_[i - 1], debutLigne_[best - 1]);
                debutLigne_[i - 1] = debutLigne_[best - 1] = debut;
                std::swap(ampleur[i - 1], ampleur[best - 1]);
                // What is still owed to the rows' cells past the panel goes with them
                // (row i0 owes nothing: no pivot of the panel came before it).
                if (i > i0) {
                    const size_t wi = size_t(i - i0 - 1), wb = size_t(best - i0 - 1);
                    std::swap(masque[wi], masque[wb]);
                    fenetre = std::max(fenetre, best - i0);
                    std::swap_ranges(&multiplicateurs[wi * kPanneauMax], &multiplicateurs[wi * kPanneauMax] + kPanneauMax,
                                     &multiplicateurs[wb * kPanneauMax]);
                }
            }

            pivots_[size_t(i - 1)] = best;
            const double p = cellulesPanneau(i)[q];
            if (PivotFaible(p, ampleur[i - 1])) {
                etapeRefusee_ = i;
                return false;
            }

            // Row i is a pivot row from now on: its cells past the panel must be final.
            if (i > i0 && masque[size_t(i - i0 - 1)] != 0) rattrape(i, i0, i1);

            const int64_t e = std::max(fl[i - 1], i);
            const double* li = couvre(i, i, e);
            const double bi = charge(i);
            const int finPanneau = int(std::min(e, i1) - i0);
            if (e > i1) {
                pivotLigne[q] = copiePivot(q, li + (i1 + 1 - i), e - i1);
                pivotFin[q] = e;
            }
            // The cells emptied keep the multipliers, for solving again.
            if (courtes.size() < size_t(derniere - i)) courtes.resize(size_t(derniere - i));
            const bool audela = e > i1;
            const EtapePivot etape{cellulesPanneau(i),
                                   derniere - i,
                                   q,
                                   finPanneau,
                                   p,
                                   bi,
                                   &charge(i),
                                   pasRhs,
                                   &fl[size_t(i - 1)],
                                   &finStockee[size_t(i - i0Tampon)],
                                   e,
                                   audela ? masque.data() : nullptr,
                                   multiplicateurs.data(),
                                   i - i0 - 1,
                                   courtes.data()};
            const IssueEtape fait = ElimineSousPivot(etape);
            const int64_t touchee = fait.derniere > 0 ? i + fait.derniere : 0;
            // Rows short of the pivot's columns get them, for when they are written back.
            for (int64_t t = 0; t < fait.courtes; ++t) {
                const int64_t j = i + courtes[size_t(t)];
                couvre(j, i, e);
                const Ligne& l = L[j - 1];
                finStockee[size_t(j - i0Tampon)] = l.base + l.taille - 1;
            }
            if (e > i1) fenetre = std::max(fenetre, touchee - i0);
            if (e > i) Releve(&fc[size_t(i)], e - i, touchee);
            ihm().DoEvents();
        }
        return true;
    };

    for (int64_t i0 = 1; i0 <= n; i0 += b) {
        const int64_t i = std::min(n, i0 + b - 1);
        fenetre = 0;
        i0Tampon = i0;
        const bool ok = panneau(i0, i);
        rend(i);
        // The rows below the panel (and, on a refusal, those within it), brought up
        // to date: the matrix is then what the pivots before the refused one make it.
        for (int64_t w = 0; w < fenetre; ++w)
            if (masque[size_t(w)] != 0) rattrape(i0 + 1 + w, i0, i);
        if (!ok) {
            ihm().DoEvents();
            return false;
        }

        // Until a row outgrows the block, each stays in it (the block is then the
        // most the elimination holds). From then on the finished rows (those before
        // too) go to the store and the block is handed back behind them.
        if (rendre && agrandissements_ > avant) {
            for (int64_t r = copiees + 1; r <= i && rendre; ++r) {
                Ligne& l = L[r - 1];
                // Its multipliers from the first non-zero one, then the triangle's row.
                int64_t c0 = l.base;
                while (c0 < r && l.v[c0 - l.base] == 0.0) ++c0;
                const int64_t w = std::max(fl[r - 1], r) - c0 + 1;
                // A row the store cannot take (beyond its bound) stays where it is,
                // and the block is then kept whole.
                if (faitesPleines + size_t(w) > faitesCellules_) {
                    rendre = false;
                    break;
                }
                double* v = faites_ + faitesPleines;
                faitesPleines += Compacte(r, l.v + (c0 - l.base), c0, w, v);
                LibereCellules(l);
                l = Ligne{v, c0, 0};
                copiees = r;
            }
        }
        if (rendre && copiees == i) {
            // Rows leave the block in any order but never come back, and it holds
            // them in row order: the first row after i still in it only moves on.
            premierDansBloc = std::max(premierDansBloc, i + 1);
            while (premierDansBloc <= n && !DansBloc(L[premierDansBloc - 1].v)) ++premierDansBloc;
            if (blocOctets_ > 0) {
                // Whole huge pages only, by address: handing back part of one would
                // split it, and the block would fault back in small pages.
                const uintptr_t debut = reinterpret_cast<uintptr_t>(bloc_);
                const size_t vivant = premierDansBloc <= n ? size_t(L[premierDansBloc - 1].v - bloc_) : blocCellules_;
                const uintptr_t mort = (debut + vivant * sizeof(double)) / kPasRendu * kPasRendu;
                if (blocRendu == 0) blocRendu = (debut + kPasRendu - 1) / kPasRendu * kPasRendu;
                if (mort > blocRendu) {
                    RendPages(reinterpret_cast<double*>(blocRendu), mort - blocRendu);
                    blocRendu = mort;
                }
            }
        }
    }
    if (rendre && copiees == n && blocOctets_ > 0) {
        // No row is left in the block: all of it goes back, and it reads 0.0 when
        // the next system of this matrix takes it again.
        blocRendu_ = RendPages(bloc_, blocOctets_);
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
            const double C = Get(j, i) / p;
            for (int64_t k = i; k <= n + 1; ++k) Put(j, k, Get(j, k) - Get(i, k) * C);
        }
        ihm().DoEvents();
    }
    return true;
}

bool matrice::Resolution(matrice& X)
{
    switch (ResolutionMuette(X)) {
    case Issue::Resolue:
        return true;
    case Issue::Tailles:
        ihm().Beep();
        return false;
    default:
        ihm().Beep();
        ihm().MsgBox(Module1::Erreur10());
        return false;
    }
}

matrice::Issue matrice::ResolutionMuette(matrice& X)
{
    const int64_t n = lignes_;
    if (X.NbLignes != n || X.NbColonnes != 1 || colonnes_ != n + 1) return Issue::Tailles;
    facteurs_ = false;
    if (Trianguler() != 0) return etapeRefusee_ > 0 ? Issue::Pivot : Issue::Debordement;

    std::vector<double> x(size_t(n) + 1, 0.0);
    for (int64_t r = 1; r <= n; ++r) x[size_t(r)] = Val(r, n + 1);
    Remonte(x.data(), false);
    // An overflow in the substitution is no solution either.
    for (int64_t r = 1; r <= n; ++r)
        if (!std::isfinite(x[size_t(r)])) return Issue::Debordement;
    for (int64_t r = 1; r <= n; ++r) X.Put(r, 1, x[size_t(r)]);
    facteurs_ = true;
    revisionFacteurs_ = revision_;
    return Issue::Resolue;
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
    if (r > compactes_) {
        const Ligne& l = lignesLarges_[size_t(r - 1)];
        const int64_t a = std::max(c0, l.base), b = std::min(c1, l.base + l.taille - 1);
        if (b >= a) f(a, l.v + (a - l.base), b - a + 1);
        return;
    }
    const double* v = faites_ + valeursLigne_[size_t(r - 1)];
    for (size_t m = premierMorceau_[size_t(r - 1)], fin = premierMorceau_[size_t(r)]; m < fin; ++m) {
        const Morceau& p = morceaux_[m];
        const int64_t a = std::max(c0, p.colonne), b = std::min(c1, p.colonne + p.taille - 1);
        if (b >= a) f(a, v + (a - p.colonne), b - a + 1);
        if (p.colonne + p.taille > c1) break;
        v += p.taille;
    }
}

size_t matrice::Compacte(int64_t r, const double* v, int64_t c0, int64_t n, double* dest)
{
    // A run of +0.0 cells longer than this ends a piece; shorter ones are kept in it,
    // costing less than a piece's description.
    constexpr int64_t kTrou = 2;
    // Reading the cells for their zeros costs a pass of its own: once the first rows
    // show that the pieces save little (a plate's factors are dense), each row is kept
    // whole, as one piece.
    constexpr int64_t kEssai = 2000;
    if (premierMorceau_.empty()) {
        // Reserved at once: grown row by row, the copies and their fresh pages cost
        // more than the rows' scan.
        premierMorceau_.reserve(size_t(lignes_) + 1);
        valeursLigne_.reserve(size_t(lignes_));
        premierMorceau_.push_back(0);
        compacteLues_ = compacteEcrites_ = 0;
    } else if (r == kEssai) {
        // The pieces so far tell how many the rows will take (a quarter more to spare).
        const size_t attendus = morceaux_.size() * size_t(lignes_) / size_t(r) / 4 * 5 + 1024;
        if (attendus > morceaux_.capacity()) morceaux_.reserve(attendus);
    }
    valeursLigne_.push_back(size_t(dest - faites_));
    if (r > kEssai && compacteEcrites_ * 10 > compacteLues_ * 9) {
        std::memcpy(dest, v, size_t(n) * sizeof(double));
        morceaux_.push_back(Morceau{c0, n});
        premierMorceau_.push_back(morceaux_.size());
        compactes_ = r;
        return size_t(n);
    }
    auto nul = [v](int64_t k) {
        uint64_t x;
        std::memcpy(&x, v + k, sizeof x);
        return x == 0;  // +0.0 alone
    };
    size_t ecrites = 0;
    for (int64_t k = 0;;) {
        while (k < n && nul(k)) ++k;
        if (k == n) break;
        // The piece from k to its last cell that is not +0.0 before a longer run of them.
        int64_t fin = k;
        for (int64_t j = k + 1; j < n && j - fin <= kTrou + 1; ++j) fin = nul(j) ? fin : j;
        const int64_t taille = fin - k + 1;
        // A frame's pieces are a few cells each: copied in place of a call.
        if (taille <= 16)
            for (int64_t i = 0; i < taille; ++i) dest[ecrites + size_t(i)] = v[k + i];
        else
            std::memcpy(dest + ecrites, v + k, size_t(taille) * sizeof(double));
        morceaux_.push_back(Morceau{c0 + k, taille});
        ecrites += size_t(taille);
        k = fin + 1;
    }
    premierMorceau_.push_back(morceaux_.size());
    compactes_ = r;
    compacteLues_ += uint64_t(n);
    compacteEcrites_ += uint64_t(ecrites);
    return ecrites;
}

double matrice::ValCompactee(int64_t r, int64_t c) const
{
    double x = 0.0;
    PourMorceaux(r, c, c, [&x](int64_t, const double* v, int64_t) { x = *v; });
    return x;
}

void matrice::Deploie()
{
    if (compactes_ == 0) return;
    const int64_t n = compactes_;
    compactes_ = 0;
    Table<Morceau> morceaux;
    std::vector<size_t> premier, valeurs;
    morceaux.swap(morceaux_);
    premier.swap(premierMorceau_);
    valeurs.swap(valeursLigne_);
    for (int64_t r = 1; r <= n; ++r) {
        const size_t m0 = premier[size_t(r - 1)], m1 = premier[size_t(r)];
        lignesLarges_[size_t(r - 1)] = Ligne();
        if (m1 == m0) continue;
        const Morceau& dernier = morceaux[m1 - 1];
        double* d = Etend(r, morceaux[m0].colonne, dernier.colonne + dernier.taille - 1, false);
        const double* v = faites_ + valeurs[size_t(r - 1)];
        for (size_t m = m0; m < m1; ++m) {
            std::memcpy(d + (morceaux[m].colonne - morceaux[m0].colonne), v, size_t(morceaux[m].taille) * sizeof(double));
            v += morceaux[m].taille;
        }
    }
}

namespace {

// Σ v[k]·y[k] over the pieces of a row, in eight running sums: the single running sum
// of the substitutions waits on each addition in turn, these go at the speed of the
// reads. A piece's terms go to the sums in turn from the first, so that short pieces
// cost no more than their terms; the order is fixed, so a solve gives the same numbers
// every time.
struct Sommes {
    double a[8] = {};
    void Ajoute(const double* __restrict v, const double* __restrict y, int64_t n)
    {
        // Fixed indices only, so that the sums stay in registers.
        double b[8];
        for (int i = 0; i < 8; ++i) b[i] = a[i];
        int64_t k = 0;
        for (; k + 8 <= n; k += 8)
            for (int i = 0; i < 8; ++i) b[i] = b[i] + v[k + i] * y[k + i];
        const int64_t reste = n - k;
        for (int i = 0; i < 7; ++i)
            if (i < reste) b[i] = b[i] + v[k + i] * y[k + i];
        for (int i = 0; i < 8; ++i) a[i] = b[i];
    }
    double Total() const { return ((a[0] + a[1]) + (a[2] + a[3])) + ((a[4] + a[5]) + (a[6] + a[7])); }
};

// Asks for the cache lines of v[0..n) ahead of their use: the rows of the factors lie
// one after another but are read in pieces, so the hardware streams stop at each row
// and every row would start on a wait for memory. In assembly where it can be: the
// compiler takes a loop of prefetches alone for one doing nothing, and drops it.
inline void Annonce(const double* v, int64_t n)
{
    for (int64_t k = 0; k < n; k += 8) {
#if defined(__GNUC__) && defined(__x86_64__)
        asm volatile("prefetcht0 %0" : : "m"(v[k]));
#else
        __builtin_prefetch(v + k);
#endif
    }
}

// How many rows ahead the solves ask for their cells.
constexpr int64_t kAvance = 4;

}  // namespace

// Over each row's non-zero extent, through its pieces; the terms left out are products
// by an exact 0 and add nothing to the sum.
void matrice::Remonte(double* y, bool rapide) const
{
    const int64_t n = lignes_;
    auto fin = [&](int64_t r) { return std::min(finLigne_[size_t(r - 1)], n); };
    for (int64_t r = n; r >= 1; --r) {
        if (rapide && r > kAvance)
            PourMorceaux(r - kAvance, r - kAvance + 1, fin(r - kAvance),
                         [](int64_t, const double* v, int64_t k) { Annonce(v, k); });
        // Row r's cells from its diagonal on, in one walk over its pieces: the
        // diagonal, then each stretch past it to `ajoute`.
        double d = 0.0;
        bool diagonale = false;
        auto parcourt = [&](auto&& ajoute) {
            PourMorceaux(r, r, std::max(fin(r), r), [&](int64_t c, const double* v, int64_t k) {
                if (c == r) {
                    d = v[0];
                    diagonale = true;
                    ++c;
                    ++v;
                    --k;
                }
                if (k > 0) ajoute(c, v, k);
            });
        };
        double s = 0.0;
        if (rapide) {
            Sommes somme;
            parcourt([&](int64_t c, const double* v, int64_t k) { somme.Ajoute(v, y + c, k); });
            s = somme.Total();
        } else {
            parcourt([&](int64_t c, const double* v, int64_t k) {
                for (int64_t i = 0; i < k; ++i) s = y[c + i] * v[i] + s;
            });
        }
        y[r] = (y[r] - s) / (diagonale ? d : Val(r, r));
    }
}

bool matrice::ResolutionFacteurs(double* b, size_t taille) const
{
    const int64_t n = lignes_;
    if (!FacteursTenus() || taille != size_t(n)) return false;
    // The steps of the elimination on b, by rows: step k exchanged rows k and p_k,
    // then took m(j, k)·y_k from every row j below, m(j, k) kept in row j's column k.
    // A row's products are summed only when its value is needed (when it becomes a
    // pivot or is exchanged), over the multipliers it holds since it was last brought
    // up to date: each row's cells are then read in one run.
    std::vector<double> y(size_t(n) + 1, 0.0);
    std::vector<int64_t> depuis(size_t(n) + 1, 1);  // the first step not yet applied
    for (int64_t r = 1; r <= n; ++r) y[size_t(r)] = b[size_t(r - 1)];
    auto rattrape = [&](int64_t r, int64_t k) {
        Sommes somme;
        PourMorceaux(r, depuis[size_t(r)], k - 1,
                     [&](int64_t c, const double* v, int64_t m) { somme.Ajoute(v, &y[size_t(c)], m); });
        y[size_t(r)] = y[size_t(r)] - somme.Total();
        depuis[size_t(r)] = k;
    };
    for (int64_t k = 1; k <= n; ++k) {
        if (k + kAvance <= n)
            PourMorceaux(k + kAvance, depuis[size_t(k + kAvance)], k + kAvance - 1,
                         [](int64_t, const double* v, int64_t m) { Annonce(v, m); });
        const int64_t p = pivots_[size_t(k - 1)];
        rattrape(k, k);
        if (p != k) {
            rattrape(p, k);
            std::swap(y[size_t(k)], y[size_t(p)]);
        }
    }
    Remonte(y.data(), true);
    for (int64_t r = 1; r <= n; ++r) b[size_t(r - 1)] = y[size_t(r)];
    return true;
}

bool matrice::ResolutionFacteurs(double* b, double* c, size_t taille) const
{
    if (!FacteursTenus() || taille != size_t(lignes_)) return false;
    // Two solves that share nothing but the factors they read: both take the time of one.
    EnParallele([this, c, taille] { ResolutionFacteurs(c, taille); }, [this, b, taille] { ResolutionFacteurs(b, taille); });
    return true;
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
