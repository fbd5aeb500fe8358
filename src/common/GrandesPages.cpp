#include "common/GrandesPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__) && defined(MADV_HUGEPAGE)
constexpr size_t kGrande = size_t(2) << 20;
// From a quarter of a huge page on: below, the page faults cost less than zeroing one.
constexpr size_t kSeuil = kGrande / 4;
bool Mappe(size_t octets) { return octets >= kSeuil && octets <= SIZE_MAX / 2; }
// The mapping of `octets` bytes: whole huge pages.
size_t Longueur(size_t octets) { return (octets + kGrande - 1) / kGrande * kGrande; }
#endif

// From this size on a range is engaged by several threads; below, starting them costs
// more than it saves.
constexpr size_t kSeuilParallele = size_t(32) << 20;
// More threads than this gain little: the host's faults then wait on one another.
constexpr unsigned kFilsMax = 4;

// Touches (or zeroes) [debut, fin) of p, page by page.
void EngageTranche(char* p, size_t debut, size_t fin, bool efface)
{
    if (efface) {
        std::memset(p + debut, 0, fin - debut);
        return;
    }
    volatile char* v = p;
    for (size_t o = debut; o < fin; o += 4096) v[o] = 0;
}

}  // namespace

namespace grandes_pages {

void* Alloue(size_t octets)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (Mappe(octets)) {
        // Mapped a huge page longer, then trimmed to start on a huge page: each huge
        // page of it can then be one.
        const size_t l = Longueur(octets);
        void* brut = mmap(nullptr, l + kGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (brut == MAP_FAILED) throw std::bad_alloc();
        const uintptr_t b = reinterpret_cast<uintptr_t>(brut);
        const uintptr_t a = (b + kGrande - 1) / kGrande * kGrande;
        if (a > b) munmap(brut, a - b);
        if (kGrande - (a - b) > 0) munmap(reinterpret_cast<void*>(a + l), kGrande - (a - b));
        void* p = reinterpret_cast<void*>(a);
        madvise(p, l, MADV_HUGEPAGE);
        return p;
    }
#endif
    void* p = std::malloc(octets > 0 ? octets : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void Libere(void* p, size_t octets) noexcept
{
    if (!p) return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (Mappe(octets)) {
        munmap(p, Longueur(octets));
        return;
    }
#endif
    std::free(p);
}

void RendSurplus(void* p, size_t utiles, size_t octets) noexcept
{
#if defined(__linux__) && defined(MADV_HUGEPAGE) && defined(MADV_DONTNEED)
    if (!p || !Mappe(octets)) return;
    // Whole huge pages only: splitting one costs more than its unused part is worth
    // (the kernel maps it again page by page on the next reads).
    const size_t debut = Longueur(utiles);
    const size_t l = Longueur(octets);
    if (debut < l) madvise(static_cast<char*>(p) + debut, l - debut, MADV_DONTNEED);
#else
    (void)p;
    (void)utiles;
    (void)octets;
#endif
}

void Engage(void* p, size_t octets, bool efface) noexcept
{
    if (!p || octets == 0) return;
    char* c = static_cast<char*>(p);
    const unsigned coeurs = std::thread::hardware_concurrency();
    const unsigned fils = octets < kSeuilParallele ? 1 : std::clamp(coeurs, 1u, kFilsMax);
    // Slices of whole huge pages, so that no two threads fault the same one.
    const size_t pas = size_t(2) << 20;
    const size_t tranche = (octets / fils + pas - 1) / pas * pas;
    std::vector<std::thread> aides;
    size_t debut = tranche;
    for (unsigned k = 1; k < fils && debut < octets; ++k, debut += tranche) {
        const size_t fin = std::min(octets, debut + tranche);
        try {
            aides.emplace_back(EngageTranche, c, debut, fin, efface);
        } catch (const std::exception&) {
            // No thread to be had: this one does that slice too.
            EngageTranche(c, debut, fin, efface);
        }
    }
    EngageTranche(c, 0, std::min(octets, tranche), efface);
    for (std::thread& t : aides) t.join();
}

}  // namespace grandes_pages
