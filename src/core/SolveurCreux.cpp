// The only file that sees CHOLMOD.
#include "core/SolveurCreux.h"

#include "common/EnParallele.h"
#include "common/PagesLarges.h"
#include "common/matrice.h"
#include "core/SystemeCreux.h"

#include <cholmod.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace {

// The library's memory. Its large blocks (the factor, the permuted copy of the system
// it factors) are written once per calculation on fresh pages: a quarter of the
// calculation of the plate at the mesher's limit went to their faults. Those blocks
// are mapped on huge pages; the others come from malloc. Each block starts with a
// header that tells which, and its size.
struct Entete {
    size_t octets;   // asked for
    size_t mappe;    // the mapping's length, 0 for malloc
    void* debut;     // the mapping's start
    size_t reserve;  // keeps the block 16-byte aligned
};
static_assert(sizeof(Entete) % 16 == 0, "the blocks stay 16-byte aligned");

// From two huge pages on: below, the faults cost less than what a mapping wastes.
constexpr size_t kSeuilMappe = 2 * pages::kGrande;

void* Alloue(size_t octets, bool zero)
{
    if (octets > SIZE_MAX / 2) return nullptr;
    const size_t total = octets + sizeof(Entete);
    if (total >= kSeuilMappe) {
        // A mapping reads 0.
        const size_t l = pages::Arrondi(total);
        if (void* p = pages::Mappe(l)) {
            Entete* e = static_cast<Entete*>(p);
            *e = Entete{octets, l, p, 0};
            return e + 1;
        }
    }
    Entete* e = static_cast<Entete*>(zero ? std::calloc(1, total) : std::malloc(total));
    if (!e) return nullptr;
    *e = Entete{octets, 0, e, 0};
    return e + 1;
}

void Libere(void* p)
{
    if (!p) return;
    Entete* e = static_cast<Entete*>(p) - 1;
    if (e->mappe > 0) {
        pages::Demappe(e->debut, e->mappe);
        return;
    }
    std::free(e);
}

extern "C" void* MallocBibliotheque(size_t octets) { return Alloue(octets, false); }
extern "C" void* CallocBibliotheque(size_t n, size_t taille)
{
    if (taille != 0 && n > SIZE_MAX / 2 / taille) return nullptr;
    return Alloue(n * taille, true);
}
extern "C" void FreeBibliotheque(void* p) { Libere(p); }
extern "C" void* ReallocBibliotheque(void* p, size_t octets)
{
    if (!p) return Alloue(octets, false);
    Entete* e = static_cast<Entete*>(p) - 1;
    // An ordinary block that stays one grows in place where malloc can.
    if (e->mappe == 0 && octets + sizeof(Entete) < kSeuilMappe) {
        Entete* n = static_cast<Entete*>(std::realloc(e, octets + sizeof(Entete)));
        if (!n) return nullptr;
        n->octets = octets;
        n->debut = n;
        return n + 1;
    }
    void* q = Alloue(octets, false);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(octets, e->octets));
    Libere(p);
    return q;
}

// Installed once, before the library allocates anything: every block it frees is then
// one of these.
void InstalleAllocateur()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        SuiteSparse_config.malloc_func = MallocBibliotheque;
        SuiteSparse_config.calloc_func = CallocBibliotheque;
        SuiteSparse_config.realloc_func = ReallocBibliotheque;
        SuiteSparse_config.free_func = FreeBibliotheque;
    });
}

// The optimised BLAS takes its work buffer (an address-space block of about 128 MB) at
// its first call and keeps it, but at that first call, refused the memory, it retries
// for ever: a calculation refused for memory would hang the program. A small dense
// factorization at start-up, while the memory is there, hands it the buffer for good.
bool PrepareBlas()
{
    InstalleAllocateur();
    cholmod_common c;
    cholmod_l_start(&c);
    c.print = 0;
    c.supernodal = CHOLMOD_SUPERNODAL;
    cholmod_sparse* a = cholmod_l_allocate_sparse(3, 3, 6, 1, 1, -1, CHOLMOD_REAL, &c);
    if (a) {
        auto* p = static_cast<SuiteSparse_long*>(a->p);
        auto* i = static_cast<SuiteSparse_long*>(a->i);
        auto* x = static_cast<double*>(a->x);
        const SuiteSparse_long debut[] = {0, 3, 5, 6}, lignes[] = {0, 1, 2, 1, 2, 2};
        const double valeurs[] = {4, 1, 1, 4, 1, 4};
        std::copy(std::begin(debut), std::end(debut), p);
        std::copy(std::begin(lignes), std::end(lignes), i);
        std::copy(std::begin(valeurs), std::end(valeurs), x);
        omp_set_max_active_levels(0);
        cholmod_factor* L = cholmod_l_analyze(a, &c);
        if (L) cholmod_l_factorize(a, L, &c);
        cholmod_l_free_factor(&L, &c);
        cholmod_l_free_sparse(&a, &c);
    }
    cholmod_l_finish(&c);
    return true;
}
const bool blasPret = PrepareBlas();

// The solves with the supernodal factor, done here rather than by the library: they
// only read the factor, so several can run at once from different threads, and they
// stream it from memory (a solve reads each of its values twice, about 10 GB/s for one
// thread here), so several right-hand sides go through it together, interleaved, and
// one solve of a large factor is shared out between threads over independent subtrees
// of the supernodes' tree, each of which reads its own part.
struct PlanDescente {
    const cholmod_factor* L = nullptr;
    // Per part, the ranges [debut, fin) of supernodes it solves: whole subtrees, which
    // the postorder keeps contiguous. A single part when the solve is not shared out.
    std::vector<std::vector<std::pair<int64_t, int64_t>>> parts;
    // The supernodes above the subtrees (ascending), solved by one thread once the
    // parts have added what they owe to its columns.
    std::vector<int64_t> haut;
    // The columns of those supernodes; each column's place among them, -1 elsewhere.
    std::vector<int64_t> colonnesHaut;
    std::vector<int32_t> placeHaut;
    // The most rows below a supernode's own columns.
    int64_t maxBas = 0;
    // The threads the top's large supernodes are shared between (1: none), which those
    // are (their places in `haut`, ascending), and the most columns of one.
    int equipe = 1;
    std::vector<size_t> grands;
    int64_t maxColonnesHaut = 0;
};

struct Supernoeud {
    int64_t k1, nscol, psi, nsrow;
    const double* a;
};

inline Supernoeud Lit(const cholmod_factor* L, int64_t s)
{
    const auto* super = static_cast<const SuiteSparse_long*>(L->super);
    const auto* pi = static_cast<const SuiteSparse_long*>(L->pi);
    const auto* px = static_cast<const SuiteSparse_long*>(L->px);
    return Supernoeud{super[s], super[s + 1] - super[s], pi[s], pi[s + 1] - pi[s],
                      static_cast<const double*>(L->x) + px[s]};
}

// Forward: L·z = y for supernode s, its columns' values solved in y and what they owe
// the rows below subtracted there, or from the part's own copy of the top's columns.
template <int R>
void Descend(const PlanDescente& p, int64_t s, double* y, double* t, double* haut)
{
    const Supernoeud n = Lit(p.L, s);
    const auto* ls = static_cast<const SuiteSparse_long*>(p.L->s) + n.psi + n.nscol;
    const int64_t nb = n.nsrow - n.nscol;
    // Columns still all 0 owe nothing: a right-hand side of few values (a unit vector
    // of the error bound's search) goes forward along its path to the root alone.
    bool nul = true;
    for (int64_t j = 0; j < n.nscol * R && nul; ++j) nul = y[n.k1 * R + j] == 0.0;
    if (nul) return;
    std::fill(t, t + nb * R, 0.0);
    for (int64_t j = 0; j < n.nscol; ++j) {
        const double* c = n.a + j * n.nsrow;
        double x[R];
        for (int r = 0; r < R; ++r) x[r] = y[(n.k1 + j) * R + r] /= c[j];
        for (int64_t i = j + 1; i < n.nscol; ++i)
            for (int r = 0; r < R; ++r) y[(n.k1 + i) * R + r] -= c[i] * x[r];
        const double* cb = c + n.nscol;
        for (int64_t i = 0; i < nb; ++i)
            for (int r = 0; r < R; ++r) t[i * R + r] += cb[i] * x[r];
    }
    for (int64_t i = 0; i < nb; ++i) {
        const int64_t q = ls[i];
        const int32_t h = haut ? p.placeHaut[size_t(q)] : -1;
        double* cible = h >= 0 ? haut + int64_t(h) * R : y + q * R;
        for (int r = 0; r < R; ++r) cible[r] -= t[i * R + r];
    }
}

// Asks for the values [de, a) of a column ahead of their use: a triangle reads a short
// run of each column, and the backward solve the columns last to first, neither of
// which the processor sees coming (the backward solve took a quarter longer).
inline void Prefetche(const double* colonne, int64_t de, int64_t a)
{
    for (int64_t i = de; i < a; i += 8) __builtin_prefetch(colonne + i);
}
constexpr int64_t kAvance = 4;

// Σ a[i]·x(i, r) for i < n into s[r], each right-hand side's over four partial sums,
// so that the adds need not wait for each other.
template <int R, class X>
inline void Produit(const double* a, int64_t n, X&& x, double (&s)[R])
{
    double q[4][R] = {};
    int64_t i = 0;
    for (; i + 3 < n; i += 4)
        for (int r = 0; r < R; ++r) {
            q[0][r] += a[i] * x(i, r);
            q[1][r] += a[i + 1] * x(i + 1, r);
            q[2][r] += a[i + 2] * x(i + 2, r);
            q[3][r] += a[i + 3] * x(i + 3, r);
        }
    for (; i < n; ++i)
        for (int r = 0; r < R; ++r) q[0][r] += a[i] * x(i, r);
    for (int r = 0; r < R; ++r) s[r] = (q[0][r] + q[1][r]) + (q[2][r] + q[3][r]);
}

// Backward: Lᵀ·x = z for supernode s, the rows below already solved.
template <int R>
void Remonte(const PlanDescente& p, int64_t s, double* y, double* t)
{
    const Supernoeud n = Lit(p.L, s);
    const auto* ls = static_cast<const SuiteSparse_long*>(p.L->s) + n.psi + n.nscol;
    const int64_t nb = n.nsrow - n.nscol;
    for (int64_t i = 0; i < nb; ++i)
        for (int r = 0; r < R; ++r) t[i * R + r] = y[ls[i] * R + r];
    for (int64_t j = n.nscol; j-- > 0;) {
        const double* c = n.a + j * n.nsrow;
        if (j >= 1) Prefetche(c - n.nsrow, 0, n.nsrow);
        double bas[R], tri[R];
        Produit<R>(c + n.nscol, nb, [t](int64_t i, int r) { return t[i * R + r]; }, bas);
        const double* yt = y + (n.k1 + j + 1) * R;
        Produit<R>(c + j + 1, n.nscol - j - 1, [yt](int64_t i, int r) { return yt[i * R + r]; }, tri);
        for (int r = 0; r < R; ++r) y[(n.k1 + j) * R + r] = (y[(n.k1 + j) * R + r] - bas[r] - tri[r]) / c[j];
    }
}

// The products of the top's large supernodes as tasks, which any thread of the solve
// may take: the top is a chain, each supernode waiting for the one before, and on one
// thread it read half the factor of a space truss at one thread's pace. Threads that
// waited for each other at every supernode, on a machine whose cores were all busy,
// waited there for one not running, and the solve took twenty times as long: here a
// thread waits only for work started, and the thread that leads takes what no other
// has, so that it ends alone at worst.
class Taches {
public:
    Taches(int64_t etapes, int parEtape)
        : parEtape_(parEtape), prises_(new std::atomic<char>[size_t(etapes * parEtape)]()),
          faites_(new std::atomic<int>[size_t(etapes)]())
    {
    }
    int ParEtape() const { return parEtape_; }
    // Lets step s's tasks be taken: what the leader wrote before is theirs to read.
    void Ouvre(int64_t s) { ouverte_.store(s, std::memory_order_release); }
    void AttendOuverte(int64_t s) const
    {
        Patiente([&] { return ouverte_.load(std::memory_order_acquire) >= s; });
    }
    // Whether this thread has task k of step s to do, which it then reports done.
    bool Prend(int64_t s, int k)
    {
        std::atomic<char>& p = prises_[size_t(s * parEtape_ + k)];
        return p.load(std::memory_order_relaxed) == 0 && p.exchange(1, std::memory_order_acq_rel) == 0;
    }
    void Fait(int64_t s) { faites_[size_t(s)].fetch_add(1, std::memory_order_release); }
    // Until every task of step s is done, what they wrote the leader's.
    void AttendFaites(int64_t s) const
    {
        Patiente([&] { return faites_[size_t(s)].load(std::memory_order_acquire) == parEtape_; });
    }

private:
    // Briefly on the spot, then giving the core away.
    template <class C>
    static void Patiente(C&& pret)
    {
        for (int i = 0; !pret(); ++i)
            if (i >= 256) std::this_thread::yield();
    }
    const int parEtape_;
    std::unique_ptr<std::atomic<char>[]> prises_;
    std::unique_ptr<std::atomic<int>[]> faites_;
    std::atomic<int64_t> ouverte_{-1};
};

// The top's large supernodes, each one's columns cut into the plan's `equipe` tasks
// (each reads its columns whole, in the order they are stored): forward, the triangle
// (the leader), each task's products of its columns into rows of its own, then their
// sums (the leader, in task order) off the rows below; backward, each task's sums of
// its columns, then the triangle (the leader). The values do not depend on which
// thread does which task.
template <int R>
struct Haut {
    const PlanDescente& p;
    double* y;
    // Each task's rows (maxBas·R values each), task 0's also the small supernodes'.
    double* t;
    // Per column of the supernode, its backward sums.
    double* sommes;
    bool nul = false;

    int ParSupernoeud() const { return p.equipe; }
    double* Lignes(int k) const { return t + int64_t(k) * p.maxBas * R; }
    int64_t Debut(const Supernoeud& n, int k) const { return n.nscol * k / ParSupernoeud(); }

    void TriangleAvant(size_t h)
    {
        const Supernoeud n = Lit(p.L, p.haut[h]);
        // Columns still all 0 owe nothing (a unit vector's path to the root alone).
        nul = true;
        for (int64_t j = 0; j < n.nscol * R && nul; ++j) nul = y[n.k1 * R + j] == 0.0;
        if (nul) return;
        for (int64_t j = 0; j < n.nscol; ++j) {
            const double* c = n.a + j * n.nsrow;
            if (j + kAvance < n.nscol) Prefetche(n.a + (j + kAvance) * n.nsrow, j + kAvance, n.nscol);
            double x[R];
            for (int r = 0; r < R; ++r) x[r] = y[(n.k1 + j) * R + r] /= c[j];
            for (int64_t i = j + 1; i < n.nscol; ++i)
                for (int r = 0; r < R; ++r) y[(n.k1 + i) * R + r] -= c[i] * x[r];
        }
    }
    void ProduitsAvant(size_t h, int k)
    {
        if (nul) return;
        const Supernoeud n = Lit(p.L, p.haut[h]);
        const int64_t nb = n.nsrow - n.nscol;
        double* tk = Lignes(k);
        std::fill(tk, tk + nb * R, 0.0);
        for (int64_t j = Debut(n, k), fin = Debut(n, k + 1); j < fin; ++j) {
            const double* cb = n.a + j * n.nsrow + n.nscol;
            double x[R];
            for (int r = 0; r < R; ++r) x[r] = y[(n.k1 + j) * R + r];
            for (int64_t i = 0; i < nb; ++i)
                for (int r = 0; r < R; ++r) tk[i * R + r] += cb[i] * x[r];
        }
    }
    void SommesAvant(size_t h)
    {
        if (nul) return;
        const Supernoeud n = Lit(p.L, p.haut[h]);
        const auto* ls = static_cast<const SuiteSparse_long*>(p.L->s) + n.psi + n.nscol;
        const int64_t nb = n.nsrow - n.nscol;
        for (int64_t i = 0; i < nb; ++i)
            for (int r = 0; r < R; ++r) {
                double v = t[i * R + r];
                for (int k = 1; k < ParSupernoeud(); ++k) v += Lignes(k)[i * R + r];
                y[ls[i] * R + r] -= v;
            }
    }
    void ProduitsArriere(size_t h, int k)
    {
        const Supernoeud n = Lit(p.L, p.haut[h]);
        const auto* ls = static_cast<const SuiteSparse_long*>(p.L->s) + n.psi + n.nscol;
        const int64_t nb = n.nsrow - n.nscol;
        const double* const lus = y;
        for (int64_t j = Debut(n, k), fin = Debut(n, k + 1); j < fin; ++j) {
            double bas[R];
            Produit<R>(n.a + j * n.nsrow + n.nscol, nb, [lus, ls](int64_t i, int r) { return lus[ls[i] * R + r]; }, bas);
            for (int r = 0; r < R; ++r) sommes[j * R + r] = bas[r];
        }
    }
    void TriangleArriere(size_t h)
    {
        const Supernoeud n = Lit(p.L, p.haut[h]);
        for (int64_t j = n.nscol; j-- > 0;) {
            const double* c = n.a + j * n.nsrow;
            if (j >= kAvance) Prefetche(n.a + (j - kAvance) * n.nsrow, j - kAvance, n.nscol);
            double tri[R];
            const double* yt = y + (n.k1 + j + 1) * R;
            Produit<R>(c + j + 1, n.nscol - j - 1, [yt](int64_t i, int r) { return yt[i * R + r]; }, tri);
            for (int r = 0; r < R; ++r) y[(n.k1 + j) * R + r] = (y[(n.k1 + j) * R + r] - sommes[j * R + r] - tri[r]) / c[j];
        }
    }

    // The steps: the large supernodes forward in order, then backward.
    int64_t Etapes() const { return 2 * int64_t(p.grands.size()); }
    void Tache(int64_t s, int k)
    {
        const int64_t g = int64_t(p.grands.size());
        if (s < g) ProduitsAvant(p.grands[size_t(s)], k);
        else ProduitsArriere(p.grands[size_t(2 * g - 1 - s)], k);
    }
    // Whatever tasks of step s are still there, from the k-th on.
    void Prend(Taches& taches, int64_t s, int k)
    {
        for (int i = 0; i < taches.ParEtape(); ++i) {
            const int tache = (k + i) % taches.ParEtape();
            if (!taches.Prend(s, tache)) continue;
            Tache(s, tache);
            taches.Fait(s);
        }
    }
    // The leader: the top, forward then backward, each large supernode's steps opened
    // to the others.
    void Mene(Taches& taches)
    {
        int64_t s = 0;
        for (size_t h = 0; h < p.haut.size(); ++h) {
            if (size_t(s) >= p.grands.size() || p.grands[size_t(s)] != h) {
                Descend<R>(p, p.haut[h], y, t, nullptr);
                continue;
            }
            TriangleAvant(h);
            taches.Ouvre(s);
            Prend(taches, s, 0);
            taches.AttendFaites(s);
            SommesAvant(h);
            ++s;
        }
        for (size_t h = p.haut.size(); h-- > 0;) {
            if (s >= Etapes() || p.grands[size_t(Etapes() - 1 - s)] != h) {
                Remonte<R>(p, p.haut[h], y, t);
                continue;
            }
            taches.Ouvre(s);
            Prend(taches, s, 0);
            taches.AttendFaites(s);
            TriangleArriere(h);
            ++s;
        }
    }
    // Another thread: each step's tasks as the leader opens it, from the k-th on.
    void Aide(Taches& taches, int k)
    {
        for (int64_t s = 0; s < Etapes(); ++s) {
            taches.AttendOuverte(s);
            Prend(taches, s, k);
        }
    }
};

// The top, forward then backward, its large supernodes' products shared out between
// as many threads as the plan's parts where they can be had: the values are the same
// whichever thread works out which. `t` holds the plan's parts' rows, `sommes` its
// maxColonnesHaut·R.
template <int R>
void ResoutHaut(const PlanDescente& p, double* y, double* t, double* sommes)
{
    Haut<R> haut{p, y, t, sommes};
    if (p.equipe < 2) {
        for (const int64_t s : p.haut) Descend<R>(p, s, y, t, nullptr);
        for (size_t i = p.haut.size(); i-- > 0;) Remonte<R>(p, p.haut[i], y, t);
        return;
    }
    Taches taches(haut.Etapes(), p.equipe);
    std::vector<std::thread> fils;
    try {
        fils.reserve(size_t(p.equipe - 1));
        for (int k = 1; k < p.equipe; ++k) fils.emplace_back([&haut, &taches, k] { haut.Aide(taches, k); });
    } catch (const std::exception&) {
        // Fewer helpers: the leader takes what they would have.
    }
    haut.Mene(taches);
    for (std::thread& f : fils) f.join();
}

// K·x = b for R right-hand sides interleaved in y (equation k's at [k·R, k·R + R)),
// in the factor's order.
template <int R>
void ResoutEntrelace(const PlanDescente& p, double* y)
{
    const size_t parts = p.parts.size();
    const size_t nh = p.colonnesHaut.size();
    // Every buffer before any thread starts: nothing below allocates or throws.
    std::vector<double> t(parts * size_t(p.maxBas) * R);
    std::vector<double> haut(parts > 1 ? parts * nh * R : 0, 0.0);
    std::vector<double> sommes(p.equipe > 1 ? size_t(p.maxColonnesHaut) * R : 0);
    EnParts(parts, [&](size_t k) {
        double* h = parts > 1 ? haut.data() + k * nh * R : nullptr;
        for (const auto& [debut, fin] : p.parts[k])
            for (int64_t s = debut; s < fin; ++s) Descend<R>(p, s, y, t.data() + k * size_t(p.maxBas) * R, h);
    });
    if (parts > 1) {
        for (size_t k = 0; k < parts; ++k)
            for (size_t c = 0; c < nh; ++c)
                for (int r = 0; r < R; ++r) y[p.colonnesHaut[c] * R + r] += haut[(k * nh + c) * R + r];
        ResoutHaut<R>(p, y, t.data(), sommes.data());
    }
    EnParts(parts, [&](size_t k) {
        for (size_t i = p.parts[k].size(); i-- > 0;) {
            const auto [debut, fin] = p.parts[k][i];
            for (int64_t s = fin; s-- > debut;) Remonte<R>(p, s, y, t.data() + k * size_t(p.maxBas) * R);
        }
    });
}

// The plan of a supernodal factor: the tree's subtrees shared out between at most
// `fils` parts when the factor has at least `seuil` values, so that the parts' heaviest
// plus the top is least (Geist and Ng's splitting of the heaviest subtree). Throws
// std::bad_alloc.
void Planifie(PlanDescente& p, const cholmod_factor* L, int fils, int64_t seuil, int64_t seuilEquipe)
{
    p = PlanDescente();
    p.L = L;
    const int64_t ns = int64_t(L->nsuper), n = int64_t(L->n);
    for (int64_t s = 0; s < ns; ++s) {
        const Supernoeud sn = Lit(L, s);
        p.maxBas = std::max(p.maxBas, sn.nsrow - sn.nscol);
    }
    p.parts.assign(1, {{0, ns}});
    if (fils < 2 || int64_t(L->xsize) < seuil || ns < 2) return;
    // Each supernode's parent (the one holding its first row below), -1 for a root.
    const auto* super = static_cast<const SuiteSparse_long*>(L->super);
    std::vector<int64_t> de(static_cast<size_t>(n));
    for (int64_t s = 0; s < ns; ++s)
        for (int64_t k = super[s]; k < super[s + 1]; ++k) de[size_t(k)] = s;
    std::vector<int64_t> parent(static_cast<size_t>(ns), -1), premier(static_cast<size_t>(ns)), poids(static_cast<size_t>(ns));
    std::vector<std::vector<int64_t>> enfants(static_cast<size_t>(ns));
    std::vector<int64_t> racines;
    for (int64_t s = 0; s < ns; ++s) {
        const Supernoeud sn = Lit(L, s);
        premier[size_t(s)] = s;
        poids[size_t(s)] = sn.nsrow * sn.nscol;
        if (sn.nsrow > sn.nscol) {
            const int64_t q = static_cast<const SuiteSparse_long*>(L->s)[sn.psi + sn.nscol];
            parent[size_t(s)] = de[size_t(q)];
            // A parent before its child: not the postorder the ranges need.
            if (parent[size_t(s)] <= s) return;
        }
    }
    for (int64_t s = 0; s < ns; ++s) {
        const int64_t q = parent[size_t(s)];
        if (q < 0) {
            racines.push_back(s);
            continue;
        }
        enfants[size_t(q)].push_back(s);
        premier[size_t(q)] = std::min(premier[size_t(q)], premier[size_t(s)]);
        poids[size_t(q)] += poids[size_t(s)];
    }
    // Each subtree must be the range of supernodes just before its root.
    std::vector<int64_t> taille(static_cast<size_t>(ns), 1);
    for (int64_t s = 0; s < ns; ++s)
        if (parent[size_t(s)] >= 0) taille[size_t(parent[size_t(s)])] += taille[size_t(s)];
    for (int64_t s = 0; s < ns; ++s)
        if (s - premier[size_t(s)] + 1 != taille[size_t(s)]) return;

    auto plusLourd = [&](int64_t a, int64_t b) { return poids[size_t(a)] < poids[size_t(b)]; };
    std::vector<int64_t> reserve = racines, haut, meilleurHaut, meilleureReserve;
    std::make_heap(reserve.begin(), reserve.end(), plusLourd);
    int64_t poidsHaut = 0, meilleur = std::numeric_limits<int64_t>::max();
    const int64_t total = [&] {
        int64_t t = 0;
        for (const int64_t r : racines) t += poids[size_t(r)];
        return t;
    }();
    for (int tour = 0; tour < 4096 && !reserve.empty(); ++tour) {
        // The heaviest first, each to the lightest part so far.
        std::vector<int64_t> tries = reserve;
        std::sort(tries.begin(), tries.end(), [&](int64_t a, int64_t b) { return plusLourd(b, a); });
        std::vector<int64_t> charge(static_cast<size_t>(fils), 0);
        for (const int64_t r : tries) *std::min_element(charge.begin(), charge.end()) += poids[size_t(r)];
        const int64_t cout = poidsHaut + *std::max_element(charge.begin(), charge.end());
        if (cout < meilleur) {
            meilleur = cout;
            meilleurHaut = haut;
            meilleureReserve = reserve;
        }
        // Finer subtrees than a tenth of a part's share cannot balance better.
        std::pop_heap(reserve.begin(), reserve.end(), plusLourd);
        const int64_t s = reserve.back();
        if (poids[size_t(s)] * 10 * fils < total) break;
        reserve.pop_back();
        haut.push_back(s);
        const Supernoeud sn = Lit(L, s);
        poidsHaut += sn.nsrow * sn.nscol;
        for (const int64_t e : enfants[size_t(s)]) {
            reserve.push_back(e);
            std::push_heap(reserve.begin(), reserve.end(), plusLourd);
        }
    }
    // Not worth sharing out when the best plan saves less than a quarter.
    if (meilleurHaut.empty() || meilleur * 4 > total * 3) return;
    std::sort(meilleureReserve.begin(), meilleureReserve.end(), [&](int64_t a, int64_t b) { return plusLourd(b, a); });
    std::vector<int64_t> charge(static_cast<size_t>(fils), 0);
    p.parts.assign(size_t(fils), {});
    for (const int64_t r : meilleureReserve) {
        const size_t k = size_t(std::min_element(charge.begin(), charge.end()) - charge.begin());
        charge[k] += poids[size_t(r)];
        p.parts[k].emplace_back(premier[size_t(r)], r + 1);
    }
    for (auto& part : p.parts) std::sort(part.begin(), part.end());
    p.parts.erase(std::remove_if(p.parts.begin(), p.parts.end(), [](const auto& v) { return v.empty(); }), p.parts.end());
    p.haut = meilleurHaut;
    std::sort(p.haut.begin(), p.haut.end());
    for (size_t h = 0; h < p.haut.size(); ++h) {
        const Supernoeud sn = Lit(L, p.haut[h]);
        // Below that, handing its tasks out costs more than the threads save.
        if ((sn.nsrow - sn.nscol) * sn.nscol < seuilEquipe) continue;
        p.grands.push_back(h);
        p.equipe = int(p.parts.size());
        p.maxColonnesHaut = std::max(p.maxColonnesHaut, sn.nscol);
    }
    p.placeHaut.assign(size_t(n), -1);
    for (const int64_t s : p.haut)
        for (int64_t k = super[s]; k < super[s + 1]; ++k) {
            p.placeHaut[size_t(k)] = static_cast<int32_t>(p.colonnesHaut.size());
            p.colonnesHaut.push_back(k);
        }
}

}  // namespace

struct SolveurCreux::Etat {
    cholmod_common c;
    cholmod_factor* L = nullptr;
    // The solves' work space, kept from one solve to the next.
    cholmod_dense *X = nullptr, *Y = nullptr, *E = nullptr;
    PlanDescente plan;
    // The factorization alone (its solves share it).
    std::shared_mutex verrou;

    Etat()
    {
        InstalleAllocateur();
        cholmod_l_start(&c);
        c.print = 0;
        c.supernodal = CHOLMOD_SUPERNODAL;
        c.quick_return_if_not_posdef = 1;
    }
    ~Etat()
    {
        cholmod_l_free_dense(&X, &c);
        cholmod_l_free_dense(&Y, &c);
        cholmod_l_free_dense(&E, &c);
        cholmod_l_free_factor(&L, &c);
        cholmod_l_finish(&c);
    }
    // Whether the last call ran out of memory.
    bool Epuise() const { return c.status == CHOLMOD_OUT_OF_MEMORY || c.status == CHOLMOD_TOO_LARGE; }
};

namespace {

// The triangle as CHOLMOD reads it: a view of the system's arrays, nothing copied.
cholmod_sparse Vue(const SystemeCreux& s)
{
    cholmod_sparse a;
    std::memset(&a, 0, sizeof(a));
    a.nrow = a.ncol = static_cast<size_t>(s.Equations());
    a.nzmax = static_cast<size_t>(s.Cellules());
    a.p = const_cast<int64_t*>(s.Debut().data());
    a.i = const_cast<int64_t*>(s.Lignes().data());
    a.x = const_cast<double*>(s.Valeurs().data());
    a.stype = -1;
    a.itype = CHOLMOD_LONG;
    a.xtype = CHOLMOD_REAL;
    a.dtype = CHOLMOD_DOUBLE;
    a.sorted = 1;
    a.packed = 1;
    return a;
}

// A minimum-degree ordering (AMD) of the node graph, each node's equations kept
// together in the order of the equations: the graph has a third of the dofs' vertices
// and a ninth of their links, so it is ordered in half the time the dofs take, for the
// same fill. Measured on the 128,000-equation strips and squares and the 300,000 of the
// mesher's limit, it also beats a nested dissection (METIS) of that graph: the same
// factorization time within a few per cent, for an ordering three to five times
// shorter. Empty when it cannot be had.
std::vector<SuiteSparse_long> OrdreNoeuds(const SystemeCreux& s, cholmod_common& c)
{
    const int64_t nn = s.Noeuds();
    std::vector<SuiteSparse_long> perm;
    if (nn < 1) return perm;
    // The links below the diagonal, by columns.
    const auto& dv = s.DebutVoisins();
    const auto& v = s.VoisinsNoeud();
    std::vector<SuiteSparse_long> p(static_cast<size_t>(nn) + 1, 0), i;
    i.reserve(v.size() / 2 + 1);
    for (int64_t k = 0; k < nn; ++k) {
        for (int64_t q = dv[static_cast<size_t>(k)]; q < dv[static_cast<size_t>(k) + 1]; ++q)
            if (v[static_cast<size_t>(q)] > k) i.push_back(v[static_cast<size_t>(q)]);
        std::sort(i.begin() + p[static_cast<size_t>(k)], i.end());
        p[static_cast<size_t>(k) + 1] = static_cast<SuiteSparse_long>(i.size());
    }
    if (i.empty()) i.push_back(0);
    cholmod_sparse g;
    std::memset(&g, 0, sizeof(g));
    g.nrow = g.ncol = static_cast<size_t>(nn);
    g.nzmax = i.size();
    g.p = p.data();
    g.i = i.data();
    g.stype = -1;
    g.itype = CHOLMOD_LONG;
    g.xtype = CHOLMOD_PATTERN;
    g.dtype = CHOLMOD_DOUBLE;
    g.sorted = 1;
    g.packed = 1;
    std::vector<SuiteSparse_long> ordreNoeuds(static_cast<size_t>(nn));
    if (!cholmod_l_amd(&g, nullptr, 0, ordreNoeuds.data(), &c)) return perm;
    perm.reserve(static_cast<size_t>(s.Equations()));
    const auto& de = s.DebutEquations();
    const auto& e = s.EquationsNoeud();
    for (const SuiteSparse_long k : ordreNoeuds)
        for (int64_t q = de[static_cast<size_t>(k)]; q < de[static_cast<size_t>(k) + 1]; ++q)
            perm.push_back(e[static_cast<size_t>(q)]);
    // Equations no element reaches come last.
    if (static_cast<int64_t>(perm.size()) != s.Equations()) {
        std::vector<char> pris(static_cast<size_t>(s.Equations()), 0);
        for (const SuiteSparse_long q : perm) pris[static_cast<size_t>(q)] = 1;
        for (int64_t q = 0; q < s.Equations(); ++q)
            if (!pris[static_cast<size_t>(q)]) perm.push_back(q);
    }
    return perm;
}

}  // namespace

int64_t SolveurCreux::SeuilFils = int64_t(1) << 20;
int64_t SolveurCreux::SeuilEquipe = int64_t(1) << 14;

SolveurCreux::SolveurCreux() : etat_(std::make_unique<Etat>()) {}
SolveurCreux::~SolveurCreux() = default;

bool SolveurCreux::Factorise(const SystemeCreux& s)
{
    Etat& e = *etat_;
    std::unique_lock<std::shared_mutex> garde(e.verrou);
    refusee_ = 0;
    e.plan = PlanDescente();
    cholmod_l_free_factor(&e.L, &e.c);
    const int64_t n = s.Equations();
    // A value that is not finite stops at its equation.
    const auto& debut = s.Debut();
    const auto& lignes = s.Lignes();
    const auto& valeurs = s.Valeurs();
    for (int64_t j = 0; j < n; ++j)
        for (int64_t p = debut[static_cast<size_t>(j)]; p < debut[static_cast<size_t>(j) + 1]; ++p)
            if (!std::isfinite(valeurs[static_cast<size_t>(p)])) {
                refusee_ = std::min(lignes[static_cast<size_t>(p)], j) + 1;
                return false;
            }
    if (n == 0) return true;

    cholmod_sparse a = Vue(s);
    std::vector<SuiteSparse_long> perm = OrdreNoeuds(s, e.c);
    if (perm.empty()) {
        if (e.Epuise()) throw std::bad_alloc();
        e.c.nmethods = 1;
        e.c.method[0].ordering = CHOLMOD_AMD;
        e.c.postorder = 1;
        e.L = cholmod_l_analyze(&a, &e.c);
    } else {
        e.c.nmethods = 1;
        e.c.method[0].ordering = CHOLMOD_GIVEN;
        e.c.postorder = 1;
        e.L = cholmod_l_analyze_p(&a, perm.data(), nullptr, 0, &e.c);
    }
    perm = std::vector<SuiteSparse_long>();
    if (!e.L) throw std::bad_alloc();
    // The factor's values and the largest update block, priced before they are taken.
    const uint64_t octets = (uint64_t(e.L->xsize) + uint64_t(e.L->maxcsize)) * sizeof(double);
    if (!matrice::MemoireSuffisante(octets)) {
        cholmod_l_free_factor(&e.L, &e.c);
        throw std::bad_alloc();
    }
    // One thread: the library's own four gained nothing measured on a machine half
    // busy, and on a fully busy one their spin-waits made the 128,000-equation plate 5
    // to 40 times slower. Parallel regions of this thread run on it alone.
    omp_set_max_active_levels(0);
    cholmod_l_factorize(&a, e.L, &e.c);
    if (e.Epuise()) {
        cholmod_l_free_factor(&e.L, &e.c);
        throw std::bad_alloc();
    }
    const SuiteSparse_long* P = static_cast<const SuiteSparse_long*>(e.L->Perm);
    if (e.c.status == CHOLMOD_NOT_POSDEF || e.L->minor < static_cast<size_t>(n)) {
        const size_t k = std::min<size_t>(e.L->minor, static_cast<size_t>(n - 1));
        refusee_ = P[k] + 1;
        cholmod_l_free_factor(&e.L, &e.c);
        return false;
    }
    if (e.L->is_super) {
        const unsigned coeurs = std::thread::hardware_concurrency();
        Planifie(e.plan, e.L, int(std::min<unsigned>(kFilsMax, std::max(1u, coeurs))), SeuilFils, SeuilEquipe);
    }
    return true;
}

bool SolveurCreux::Resout(double* b, int64_t nrhs) const
{
    Etat& e = *etat_;
    std::shared_lock<std::shared_mutex> garde(e.verrou);
    if (!e.L || nrhs < 1) return false;
    const size_t n = e.L->n;
    if (n == 0) return true;
    if (e.L->is_super && e.plan.L == e.L) {
        // Up to four right-hand sides per pass over the factor.
        const auto* P = static_cast<const SuiteSparse_long*>(e.L->Perm);
        std::vector<double> y(n * size_t(std::min<int64_t>(nrhs, 4)));
        for (int64_t c0 = 0; c0 < nrhs; c0 += 4) {
            const int R = int(std::min<int64_t>(4, nrhs - c0));
            double* bc = b + size_t(c0) * n;
            for (size_t k = 0; k < n; ++k)
                for (int r = 0; r < R; ++r) y[k * size_t(R) + size_t(r)] = bc[size_t(r) * n + size_t(P[k])];
            switch (R) {
            case 1: ResoutEntrelace<1>(e.plan, y.data()); break;
            case 2: ResoutEntrelace<2>(e.plan, y.data()); break;
            case 3: ResoutEntrelace<3>(e.plan, y.data()); break;
            default: ResoutEntrelace<4>(e.plan, y.data()); break;
            }
            for (size_t k = 0; k < n; ++k)
                for (int r = 0; r < R; ++r) bc[size_t(r) * n + size_t(P[k])] = y[k * size_t(R) + size_t(r)];
        }
        return true;
    }
    // A simplicial factor (not made here): the library's solve, one caller at a time.
    static std::mutex seul;
    std::lock_guard<std::mutex> un(seul);
    cholmod_dense B;
    std::memset(&B, 0, sizeof(B));
    B.nrow = n;
    B.ncol = static_cast<size_t>(nrhs);
    B.nzmax = n * B.ncol;
    B.d = n;
    B.x = b;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    omp_set_max_active_levels(0);
    if (!cholmod_l_solve2(CHOLMOD_A, e.L, &B, nullptr, &e.X, nullptr, &e.Y, &e.E, &e.c)) {
        if (e.Epuise()) throw std::bad_alloc();
        return false;
    }
    for (size_t k = 0; k < B.ncol; ++k)
        std::memcpy(b + k * n, static_cast<const double*>(e.X->x) + k * e.X->d, n * sizeof(double));
    return true;
}

int SolveurCreux::PartsDescente() const
{
    std::shared_lock<std::shared_mutex> garde(etat_->verrou);
    return int(etat_->plan.parts.size());
}

int SolveurCreux::EquipeHaut() const
{
    std::shared_lock<std::shared_mutex> garde(etat_->verrou);
    return etat_->plan.equipe;
}

ResoutFacteurs SolveurCreux::Resolveur() const
{
    return [this](double* b, int64_t nrhs) { Resout(b, nrhs); };
}
