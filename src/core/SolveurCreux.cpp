// The only file that sees CHOLMOD.
#include "core/SolveurCreux.h"

#include "common/matrice.h"
#include "core/SystemeCreux.h"

#include <cholmod.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The library's memory. Its large blocks (the factor, the permuted copy of the system
// it factors) are written once per calculation on fresh pages, and on a virtual machine
// each first touch of a page costs a fault: a quarter of the calculation of the plate
// at the mesher's limit went to them. Those blocks are mapped from the kernel and asked
// for huge pages, 512 times fewer faults; the others come from malloc. Each block
// starts with a header that tells which, and its size.
struct Entete {
    size_t octets;   // asked for
    size_t mappe;    // the mapping's length, 0 for malloc
    void* debut;     // the mapping's start
    size_t reserve;  // keeps the block 16-byte aligned
};
static_assert(sizeof(Entete) % 16 == 0, "the blocks stay 16-byte aligned");

constexpr size_t kGrande = size_t(2) << 20;
// From two huge pages on: below, the faults cost less than what a mapping wastes.
constexpr size_t kSeuilMappe = 2 * kGrande;

void* Alloue(size_t octets, bool zero)
{
    if (octets > SIZE_MAX / 2) return nullptr;
    const size_t total = octets + sizeof(Entete);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (total >= kSeuilMappe) {
        // A huge page longer, then trimmed to start on one: each of its huge pages can
        // be one. A mapping reads 0.
        const size_t l = (total + kGrande - 1) / kGrande * kGrande;
        void* brut = mmap(nullptr, l + kGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (brut != MAP_FAILED) {
            const uintptr_t b = reinterpret_cast<uintptr_t>(brut);
            const uintptr_t a = (b + kGrande - 1) / kGrande * kGrande;
            if (a > b) munmap(brut, a - b);
            if (kGrande > a - b) munmap(reinterpret_cast<void*>(a + l), kGrande - (a - b));
            void* p = reinterpret_cast<void*>(a);
            madvise(p, l, MADV_HUGEPAGE);
            Entete* e = static_cast<Entete*>(p);
            *e = Entete{octets, l, p, 0};
            return e + 1;
        }
    }
#endif
    Entete* e = static_cast<Entete*>(zero ? std::calloc(1, total) : std::malloc(total));
    if (!e) return nullptr;
    *e = Entete{octets, 0, e, 0};
    return e + 1;
}

void Libere(void* p)
{
    if (!p) return;
    Entete* e = static_cast<Entete*>(p) - 1;
#if defined(__linux__)
    if (e->mappe > 0) {
        munmap(e->debut, e->mappe);
        return;
    }
#endif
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

}  // namespace

struct SolveurCreux::Etat {
    cholmod_common c;
    cholmod_factor* L = nullptr;
    // The solves' work space, kept from one solve to the next.
    cholmod_dense *X = nullptr, *Y = nullptr, *E = nullptr;
    std::mutex verrou;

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

SolveurCreux::SolveurCreux() : etat_(std::make_unique<Etat>()) {}
SolveurCreux::~SolveurCreux() = default;

bool SolveurCreux::Factorise(const SystemeCreux& s)
{
    Etat& e = *etat_;
    std::lock_guard<std::mutex> garde(e.verrou);
    refusee_ = 0;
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
    return true;
}

bool SolveurCreux::Resout(double* b, int64_t nrhs) const
{
    Etat& e = *etat_;
    std::lock_guard<std::mutex> garde(e.verrou);
    if (!e.L || nrhs < 1) return false;
    const size_t n = e.L->n;
    if (n == 0) return true;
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

ResoutFacteurs SolveurCreux::Resolveur() const
{
    return [this](double* b, int64_t nrhs) { Resout(b, nrhs); };
}
