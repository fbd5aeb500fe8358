#include "common/PagesLarges.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pages {

#if defined(__linux__) && defined(MADV_HUGEPAGE)

bool Disponibles() { return true; }

void* Mappe(size_t octets)
{
    if (octets == 0 || octets > SIZE_MAX / 2) return nullptr;
    // A huge page longer, then trimmed to start on one, so that each of its huge pages
    // can be one.
    void* brut = mmap(nullptr, octets + kGrande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (brut == MAP_FAILED) return nullptr;
    const uintptr_t b = reinterpret_cast<uintptr_t>(brut);
    const uintptr_t a = (b + kGrande - 1) / kGrande * kGrande;
    if (a > b) munmap(brut, a - b);
    if (kGrande > a - b) munmap(reinterpret_cast<void*>(a + octets), kGrande - (a - b));
    void* p = reinterpret_cast<void*>(a);
    madvise(p, octets, MADV_HUGEPAGE);
    return p;
}

void Demappe(void* p, size_t octets)
{
    if (p) munmap(p, octets);
}

#else

bool Disponibles() { return false; }
void* Mappe(size_t) { return nullptr; }
void Demappe(void*, size_t) {}

#endif

}  // namespace pages
