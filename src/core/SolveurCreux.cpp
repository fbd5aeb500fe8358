// The only file that sees CHOLMOD.
#include "core/SolveurCreux.h"

#include "common/PagesLarges.h"
#include "common/matrice.h"
#include "core/SystemeCreux.h"

#include <cholmod.h>
#include <malloc.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

extern "C" void* MallocBibliotheque(size_t octets) { return pages::PrendC(octets, false); }
extern "C" void* CallocBibliotheque(size_t n, size_t taille)
{
    if (taille != 0 && n > SIZE_MAX / 4 / taille) return nullptr;
    return pages::PrendC(n * taille, true);
}
extern "C" void* ReallocBibliotheque(void* p, size_t octets) { return pages::ReprendC(p, octets); }
extern "C" void FreeBibliotheque(void* p) { pages::RendC(p); }

// The library's OpenMP regions run on the thread that calls it alone: its own threads
// gained nothing measured, and on a busy machine their spin-waits made the plate 5 to
// 40 times slower. libgomp keeps that setting per thread, hence at each entry.
inline void UnSeulFil() { omp_set_max_active_levels(0); }

void Demarre(cholmod_common& c)
{
    cholmod_l_start(&c);
    c.print = 0;
    c.supernodal = CHOLMOD_SUPERNODAL;
    c.quick_return_if_not_posdef = 1;
    // A simplicial factor as L·Lᵀ: a pivot that is not positive stops it.
    c.final_ll = 1;
}

// The BLAS (OpenBLAS, its one-thread build: no threads of its own to set) maps a work
// buffer of 128 MB at its first call and keeps it; refused it, it tries again for ever.
// Only a supernodal factor calls it, and it is first called only once that buffer could
// be mapped, a little more for what the call takes beside, on a small factorization that
// hands it the buffer for good; until then such a factor is refused for memory.
constexpr size_t kTamponBlas = (size_t(128) << 20) + (size_t(8) << 20);
// It maps one more buffer for a call made while another runs, and two of its level-3
// calls at once gave wrong solutions here (two halves of a 6-column solve, each on a
// thread of its own): one factorization or solve at a time, of any solver.
std::mutex verrouBibliotheque;
bool blasPrete = false;

// Under verrouBibliotheque.
bool PrepareBlas()
{
    if (blasPrete) return true;
#if defined(__linux__)
    void* essai = mmap(nullptr, kTamponBlas, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (essai == MAP_FAILED) return false;
    munmap(essai, kTamponBlas);
#endif
    UnSeulFil();
    cholmod_common c;
    Demarre(c);
    cholmod_sparse* a = cholmod_l_allocate_sparse(3, 3, 6, 1, 1, -1, CHOLMOD_REAL, &c);
    bool faite = false;
    if (a) {
        const SuiteSparse_long debut[] = {0, 3, 5, 6}, lignes[] = {0, 1, 2, 1, 2, 2};
        const double valeurs[] = {4, 1, 1, 4, 1, 4};
        std::copy(debut, debut + 4, static_cast<SuiteSparse_long*>(a->p));
        std::copy(lignes, lignes + 6, static_cast<SuiteSparse_long*>(a->i));
        std::copy(valeurs, valeurs + 6, static_cast<double*>(a->x));
        cholmod_factor* L = cholmod_l_analyze(a, &c);
        faite = L && cholmod_l_factorize(a, L, &c) && c.status == CHOLMOD_OK;
        cholmod_l_free_factor(&L, &c);
        cholmod_l_free_sparse(&a, &c);
    }
    cholmod_l_finish(&c);
    blasPrete = faite;
    return faite;
}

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
    a.stype = 1;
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
VecteurPages<SuiteSparse_long> OrdreNoeuds(const SystemeCreux& s, cholmod_common& c)
{
    const int64_t nn = s.Noeuds();
    VecteurPages<SuiteSparse_long> perm;
    if (nn < 1) return perm;
    // The links below the diagonal, by columns.
    const auto& dv = s.DebutVoisins();
    const auto& v = s.VoisinsNoeud();
    VecteurPages<SuiteSparse_long> p(static_cast<size_t>(nn) + 1, 0), i;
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
    VecteurPages<SuiteSparse_long> ordreNoeuds(static_cast<size_t>(nn));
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

// The nodes breadth first from those holding the equations `departs` (1-based), each
// node's equations together; a part not linked to them after, breadth first from its
// lowest node; the equations no element reaches last. Empty when no node is held.
VecteurPages<SuiteSparse_long> OrdreDepuis(const SystemeCreux& s, const std::vector<int64_t>& departs)
{
    const int64_t nn = s.Noeuds(), n = s.Equations();
    VecteurPages<SuiteSparse_long> perm;
    const auto& de = s.DebutEquations();
    const auto& e = s.EquationsNoeud();
    std::vector<int64_t> noeud(static_cast<size_t>(n), -1);
    for (int64_t k = 0; k < nn; ++k)
        for (int64_t q = de[static_cast<size_t>(k)]; q < de[static_cast<size_t>(k) + 1]; ++q)
            noeud[static_cast<size_t>(e[static_cast<size_t>(q)])] = k;
    std::vector<char> vu(static_cast<size_t>(nn), 0);
    std::vector<int64_t> ordre;
    ordre.reserve(static_cast<size_t>(nn));
    for (const int64_t q : departs) {
        const int64_t k = q >= 1 && q <= n ? noeud[static_cast<size_t>(q - 1)] : -1;
        if (k >= 0 && !vu[static_cast<size_t>(k)]) {
            vu[static_cast<size_t>(k)] = 1;
            ordre.push_back(k);
        }
    }
    if (ordre.empty()) return perm;
    const auto& dv = s.DebutVoisins();
    const auto& v = s.VoisinsNoeud();
    for (size_t h = 0, suivant = 0;; ++h) {
        if (h == ordre.size()) {
            while (suivant < vu.size() && vu[suivant]) ++suivant;
            if (suivant == vu.size()) break;
            vu[suivant] = 1;
            ordre.push_back(static_cast<int64_t>(suivant));
        }
        const size_t k = static_cast<size_t>(ordre[h]);
        for (int64_t q = dv[k]; q < dv[k + 1]; ++q) {
            const size_t j = static_cast<size_t>(v[static_cast<size_t>(q)]);
            if (!vu[j]) {
                vu[j] = 1;
                ordre.push_back(static_cast<int64_t>(j));
            }
        }
    }
    perm.reserve(static_cast<size_t>(n));
    for (const int64_t k : ordre)
        for (int64_t q = de[static_cast<size_t>(k)]; q < de[static_cast<size_t>(k) + 1]; ++q)
            perm.push_back(e[static_cast<size_t>(q)]);
    for (int64_t q = 0; q < n; ++q)
        if (noeud[static_cast<size_t>(q)] < 0) perm.push_back(q);
    return perm;
}

}  // namespace

double SolveurCreux::FlopsSupernodal = 3e7;

void SolveurCreux::Initialise()
{
    static std::once_flag fait;
    std::call_once(fait, [] {
        // One heap for every thread: each calculation runs on a thread of its own, and the
        // blocks a thread's heap kept once freed served no other, so a calculation's peak
        // carried the last one's leftovers (15 to 35 MB on the largest models).
        ::mallopt(M_ARENA_MAX, 1);
        // Before the library allocates anything: every block it frees is then one of these.
        SuiteSparse_config.malloc_func = MallocBibliotheque;
        SuiteSparse_config.calloc_func = CallocBibliotheque;
        SuiteSparse_config.realloc_func = ReallocBibliotheque;
        SuiteSparse_config.free_func = FreeBibliotheque;
    });
}

struct SolveurCreux::Etat {
    cholmod_common c;
    cholmod_factor* L = nullptr;
    // The system's cells, once the system has given them back and while no factors are:
    // a triangle of its permutation by `permCopie`, or the upper triangle itself when
    // that is empty.
    cholmod_sparse* copie = nullptr;
    VecteurPages<SuiteSparse_long> permCopie;
    // The solves' work space, kept from one solve to the next at the most right-hand
    // sides solved. The library takes a block again whenever its shape changes, even
    // for fewer columns than it holds (the refinement alternates one and three, and each
    // block taken anew faulted its pages in within the solve): a block whose room holds
    // the shape asked for is given that shape here, and the room it has is kept.
    struct Travail {
        cholmod_dense* d = nullptr;
        size_t place = 0;
        // Its whole room told to the library again.
        void Rend()
        {
            if (d) d->nzmax = place;
        }
    };
    Travail X, Y, E;
    // The block sized for `lignes` × `colonnes` values, taken again only when its room
    // cannot hold them. False when the memory cannot be had.
    bool Prend(Travail& t, size_t lignes, size_t colonnes)
    {
        t.Rend();
        if (t.d && lignes * colonnes <= t.place) {
            t.d->nrow = lignes;
            t.d->ncol = colonnes;
            t.d->d = lignes;
        }
        const bool agrandi = !t.d || lignes * colonnes > t.place;
        const bool pris = cholmod_l_ensure_dense(&t.d, lignes, colonnes, lignes, CHOLMOD_REAL, &c) != nullptr;
        if (agrandi || !pris) t.place = t.d ? t.d->nzmax : 0;
        return pris;
    }
    void LacheTravaux()
    {
        for (Travail* t : {&X, &Y, &E}) {
            t->Rend();
            cholmod_l_free_dense(&t->d, &c);
            t->place = 0;
        }
    }
    // The operations of the last fill-reducing ordering's factor.
    double flops = 0.0;

    Etat() { Demarre(c); }
    ~Etat()
    {
        LacheTravaux();
        cholmod_l_free_factor(&L, &c);
        LacheCopie();
        cholmod_l_finish(&c);
    }
    void LacheCopie()
    {
        cholmod_l_free_sparse(&copie, &c);
        VecteurPages<SuiteSparse_long>().swap(permCopie);
    }
    // Whether the last call ran out of memory.
    bool Epuise() const { return c.status == CHOLMOD_OUT_OF_MEMORY || c.status == CHOLMOD_TOO_LARGE; }
};

SolveurCreux::SolveurCreux()
{
    Initialise();
    etat_ = std::make_unique<Etat>();
}
SolveurCreux::~SolveurCreux() = default;

bool SolveurCreux::Factorise(const SystemeCreux& s) { return Factorise(s, nullptr, nullptr); }

bool SolveurCreux::FactoriseEtLache(SystemeCreux& s) { return Factorise(s, nullptr, &s); }

bool SolveurCreux::FactoriseDepuis(const SystemeCreux& s, const std::vector<int64_t>& departs)
{
    try {
        return Factorise(s, &departs, nullptr);
    } catch (const std::bad_alloc&) {
        // Every path that throws has let its factor go.
        return false;
    }
}

bool SolveurCreux::Factorise(const SystemeCreux& s, const std::vector<int64_t>* departs, SystemeCreux* lache)
{
    Etat& e = *etat_;
    std::lock_guard<std::mutex> garde(verrouBibliotheque);
    refusee_ = 0;
    cholmod_l_free_factor(&e.L, &e.c);
    // The last factor's solve space is not the next one's, and would add to its peak.
    e.LacheTravaux();
    const int64_t n = s.Equations();
    const auto& debut = s.Debut();
    // Cells given back: their copy stands in for them (its values were checked).
    const bool lachees = n > 0 && s.Cellules() != debut.back();
    if (lachees && !e.copie) return false;
    if (!lachees) {
        e.LacheCopie();
        // A value that is not finite stops at its equation.
        const auto& lignes = s.Lignes();
        const auto& valeurs = s.Valeurs();
        for (int64_t j = 0; j < n; ++j)
            for (int64_t p = debut[static_cast<size_t>(j)]; p < debut[static_cast<size_t>(j) + 1]; ++p)
                if (!std::isfinite(valeurs[static_cast<size_t>(p)])) {
                    refusee_ = std::min(lignes[static_cast<size_t>(p)], j) + 1;
                    return false;
                }
    }
    if (n == 0) return true;
    UnSeulFil();
    // The ordering's tables and the library's work blocks, taken and given back one
    // after the other, reuse each other's pages.
    const pages::Reutilise reutilise;

    // The upper triangle made again from the copy, which then goes; whatever ends this
    // call without factors keeps it as the copy again.
    struct Refaite {
        Etat& e;
        cholmod_sparse* a = nullptr;
        ~Refaite()
        {
            if (a && !e.L && !e.copie) e.copie = a;
            else cholmod_l_free_sparse(&a, &e.c);
        }
    } refaite{e};
    if (lachees) {
        if (e.permCopie.empty()) {
            std::swap(refaite.a, e.copie);
        } else {
            VecteurPages<SuiteSparse_long> inverse(static_cast<size_t>(n));
            for (int64_t k = 0; k < n; ++k) inverse[static_cast<size_t>(e.permCopie[static_cast<size_t>(k)])] = k;
            refaite.a = cholmod_l_ptranspose(e.copie, 2, inverse.data(), nullptr, 0, &e.c);
            if (!refaite.a) throw std::bad_alloc();
            e.LacheCopie();
            // A simplicial factor's copy is an upper triangle: the lower one it gave is
            // turned up.
            if (refaite.a->stype < 0) {
                cholmod_sparse* haut = cholmod_l_ptranspose(refaite.a, 2, nullptr, nullptr, 0, &e.c);
                cholmod_l_free_sparse(&refaite.a, &e.c);
                if (!haut) throw std::bad_alloc();
                refaite.a = haut;
            }
        }
    }
    cholmod_sparse a = refaite.a ? *refaite.a : Vue(s);
    e.c.nmethods = 1;
    e.c.postorder = 1;
    if (departs) {
        const VecteurPages<SuiteSparse_long> perm = OrdreDepuis(s, *departs);
        if (perm.empty()) return false;
        e.c.method[0].ordering = CHOLMOD_GIVEN;
        e.L = cholmod_l_analyze_p(&a, const_cast<SuiteSparse_long*>(perm.data()), nullptr, 0, &e.c);
        if (e.L && !(e.c.fl <= kSurcout * e.flops)) {
            cholmod_l_free_factor(&e.L, &e.c);
            return false;
        }
    } else {
        const VecteurPages<SuiteSparse_long> perm = OrdreNoeuds(s, e.c);
        if (perm.empty()) {
            if (e.Epuise()) throw std::bad_alloc();
            e.c.method[0].ordering = CHOLMOD_AMD;
            e.L = cholmod_l_analyze(&a, &e.c);
        } else {
            e.c.method[0].ordering = CHOLMOD_GIVEN;
            e.L = cholmod_l_analyze_p(&a, const_cast<SuiteSparse_long*>(perm.data()), nullptr, 0, &e.c);
        }
    }
    if (!e.L) throw std::bad_alloc();
    if (!departs) e.flops = e.c.fl;
    // A small factor is made column by column, without the BLAS: its dense blocks would
    // gain little, and the BLAS's work buffer would take more than the calculation.
    if (e.L->is_super && e.c.fl < FlopsSupernodal &&
        !cholmod_l_change_factor(CHOLMOD_PATTERN, 1, 0, 0, 0, e.L, &e.c)) {
        cholmod_l_free_factor(&e.L, &e.c);
        throw std::bad_alloc();
    }
    // The factor's values (and row numbers, simplicial), and the largest update block
    // (supernodal), priced before they are taken.
    const uint64_t octets = e.L->is_super ? (uint64_t(e.L->xsize) + uint64_t(e.L->maxcsize)) * sizeof(double)
                                          : uint64_t(e.c.lnz + double(n)) * (sizeof(double) + sizeof(SuiteSparse_long));
    if (!matrice::MemoireSuffisante(octets) || (e.L->is_super && !PrepareBlas())) {
        cholmod_l_free_factor(&e.L, &e.c);
        throw std::bad_alloc();
    }
    if (lache || refaite.a) {
        // The permuted triangle the library would make from the upper one (the lower
        // one, and for a simplicial factor the upper one of that), made here so that
        // the upper one can go first; factored as it stands (the ordering set aside for
        // the call), the factor is the same to the bit.
        cholmod_sparse* permutee = cholmod_l_ptranspose(&a, 2, static_cast<SuiteSparse_long*>(e.L->Perm), nullptr, 0, &e.c);
        if (permutee) {
            if (lache) lache->LacheCellules();
            cholmod_l_free_sparse(&refaite.a, &e.c);
        }
        if (permutee && !e.L->is_super) {
            cholmod_sparse* haut = cholmod_l_ptranspose(permutee, 2, nullptr, nullptr, 0, &e.c);
            cholmod_l_free_sparse(&permutee, &e.c);
            permutee = haut;
        }
        if (!permutee) {
            cholmod_l_free_factor(&e.L, &e.c);
            throw std::bad_alloc();
        }
        const int ordre = e.L->ordering;
        e.L->ordering = CHOLMOD_NATURAL;
        cholmod_l_factorize(permutee, e.L, &e.c);
        e.L->ordering = ordre;
        // A pivot that is not positive keeps the copy, for another ordering.
        if (!e.Epuise() && (e.c.status == CHOLMOD_NOT_POSDEF || e.L->minor < static_cast<size_t>(n))) {
            try {
                const auto* p = static_cast<const SuiteSparse_long*>(e.L->Perm);
                e.permCopie.assign(p, p + n);
                e.copie = permutee;
                permutee = nullptr;
            } catch (const std::bad_alloc&) {
                cholmod_l_free_sparse(&permutee, &e.c);
                cholmod_l_free_factor(&e.L, &e.c);
                throw;
            }
        }
        cholmod_l_free_sparse(&permutee, &e.c);
    } else {
        cholmod_l_factorize(&a, e.L, &e.c);
    }
    if (e.Epuise()) {
        cholmod_l_free_factor(&e.L, &e.c);
        throw std::bad_alloc();
    }
    if (e.c.status == CHOLMOD_NOT_POSDEF || e.L->minor < static_cast<size_t>(n)) {
        const size_t k = std::min<size_t>(e.L->minor, static_cast<size_t>(n - 1));
        refusee_ = static_cast<const SuiteSparse_long*>(e.L->Perm)[k] + 1;
        cholmod_l_free_factor(&e.L, &e.c);
        return false;
    }
    return true;
}

bool SolveurCreux::Resout(double* b, int64_t nrhs) const
{
    Etat& e = *etat_;
    std::lock_guard<std::mutex> garde(verrouBibliotheque);
    if (!e.L || nrhs < 1) return false;
    const size_t n = e.L->n;
    if (n == 0) return true;
    UnSeulFil();
    cholmod_dense B;
    std::memset(&B, 0, sizeof(B));
    B.nrow = n;
    B.ncol = static_cast<size_t>(nrhs);
    B.nzmax = n * B.ncol;
    B.d = n;
    B.x = b;
    B.xtype = CHOLMOD_REAL;
    B.dtype = CHOLMOD_DOUBLE;
    // The work space taken here, at the sizes the library's solve asks for: where that
    // solve could not take it, it went on with none (a crash under a memory limit).
    const size_t k = B.ncol, lignesY = std::max<size_t>(4, k);
    bool pris = e.Prend(e.X, n, k);
    if (e.L->is_super) pris = pris && e.Prend(e.Y, n, k) && e.Prend(e.E, k, e.L->maxesize);
    else pris = pris && e.Prend(e.Y, lignesY, n);
    if (!pris || e.c.status < CHOLMOD_OK) throw std::bad_alloc();
    if (!b) {
        for (Etat::Travail* t : {&e.X, &e.Y, &e.E}) t->Rend();
        return true;
    }
    // Sized as this solve asks, which they hold: the library takes nothing (a block it
    // took all the same is the room from then on).
    const void* avant[] = {e.X.d->x, e.Y.d->x, e.E.d ? e.E.d->x : nullptr};
    const bool resolu = cholmod_l_solve2(CHOLMOD_A, e.L, &B, nullptr, &e.X.d, nullptr, &e.Y.d, &e.E.d, &e.c);
    Etat::Travail* const travaux[] = {&e.X, &e.Y, &e.E};
    for (size_t i = 0; i < 3; ++i) {
        Etat::Travail& t = *travaux[i];
        if (t.d && t.d->x != avant[i]) t.place = t.d->nzmax;
        if (!t.d) t.place = 0;
        t.Rend();
    }
    if (resolu && e.X.d)
        for (size_t j = 0; j < B.ncol; ++j)
            std::memcpy(b + j * n, static_cast<const double*>(e.X.d->x) + j * e.X.d->d, n * sizeof(double));
    if (!resolu || !e.X.d) {
        if (e.Epuise()) throw std::bad_alloc();
        return false;
    }
    return true;
}

ResoutFacteurs SolveurCreux::Resolveur() const
{
    return [this](double* b, int64_t nrhs) { Resout(b, nrhs); };
}
