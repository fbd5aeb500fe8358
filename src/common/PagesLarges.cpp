#include "common/PagesLarges.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pages {

namespace {

inline size_t Arrondi(size_t octets) { return (octets + kGrande - 1) / kGrande * kGrande; }

#if defined(__linux__) && defined(MADV_HUGEPAGE)

constexpr bool kMappe = true;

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
    if (p && octets) munmap(p, octets);
}

#else

constexpr bool kMappe = false;
void* Mappe(size_t) { return nullptr; }
void Demappe(void*, size_t) {}

#endif

// The blocks given back, kept mapped. Whatever is kept was in use before: a request
// none of them can hold lets them all go before a fresh block is mapped, so keeping
// them never raises the peak above what the tables took without it.
struct Bloc {
    char* debut;
    size_t octets;
};
std::mutex verrou;
std::vector<Bloc> gardes;
size_t totalGarde = 0;
int reutilisations = 0;

void* Mappe(size_t octets, std::unique_lock<std::mutex>& garde)
{
    // The smallest kept block that holds it, its tail let go.
    auto meilleur = gardes.end();
    for (auto it = gardes.begin(); it != gardes.end(); ++it)
        if (it->octets >= octets && (meilleur == gardes.end() || it->octets < meilleur->octets)) meilleur = it;
    if (meilleur != gardes.end()) {
        const Bloc b = *meilleur;
        *meilleur = gardes.back();
        gardes.pop_back();
        totalGarde -= b.octets;
        garde.unlock();
        Demappe(b.debut + octets, b.octets - octets);
        return b.debut;
    }
    std::vector<Bloc> liberes;
    liberes.swap(gardes);
    totalGarde = 0;
    garde.unlock();
    for (const Bloc& b : liberes) Demappe(b.debut, b.octets);
    return Mappe(octets);
}

// Each C block starts with a header that tells its size and whether it is mapped.
struct Entete {
    size_t octets;  // asked for
    size_t mappe;   // the mapping's length, 0 for the heap
};
static_assert(sizeof(Entete) % 16 == 0, "the blocks stay 16-byte aligned");

}  // namespace

bool Disponibles() { return kMappe; }

void* Prend(size_t octets)
{
    if (octets > SIZE_MAX / 4) return nullptr;
    if (!kMappe || octets < kSeuil) return ::operator new(octets, std::nothrow);
    std::unique_lock<std::mutex> garde(verrou);
    return Mappe(Arrondi(octets), garde);
}

void Rend(void* p, size_t octets) noexcept
{
    if (!p) return;
    if (!kMappe || octets < kSeuil) {
        ::operator delete(p);
        return;
    }
    try {
        std::lock_guard<std::mutex> garde(verrou);
        if (reutilisations > 0) {
            gardes.push_back(Bloc{static_cast<char*>(p), Arrondi(octets)});
            totalGarde += Arrondi(octets);
            return;
        }
    } catch (...) {
    }
    Demappe(p, Arrondi(octets));
}

Reutilise::Reutilise()
{
    std::lock_guard<std::mutex> garde(verrou);
    ++reutilisations;
}

Reutilise::~Reutilise()
{
    bool fin = false;
    {
        std::lock_guard<std::mutex> garde(verrou);
        fin = --reutilisations == 0;
    }
    if (fin) Relache();
}

void Relache() noexcept
{
    std::vector<Bloc> liberes;
    {
        std::lock_guard<std::mutex> garde(verrou);
        liberes.swap(gardes);
        totalGarde = 0;
    }
    for (const Bloc& b : liberes) Demappe(b.debut, b.octets);
}

size_t Gardes() noexcept
{
    std::lock_guard<std::mutex> garde(verrou);
    return totalGarde;
}

void* PrendC(size_t octets, bool zero)
{
    if (octets > SIZE_MAX / 4) return nullptr;
    const size_t total = octets + sizeof(Entete);
    Entete* e = nullptr;
    if (kMappe && total >= kSeuil) {
        e = static_cast<Entete*>(Prend(total));
        if (!e) return nullptr;
        *e = Entete{octets, Arrondi(total)};
        // A kept block holds what its last table left.
        if (zero) std::memset(e + 1, 0, octets);
        return e + 1;
    }
    e = static_cast<Entete*>(zero ? std::calloc(1, total) : std::malloc(total));
    if (!e) return nullptr;
    *e = Entete{octets, 0};
    return e + 1;
}

void RendC(void* p) noexcept
{
    if (!p) return;
    Entete* e = static_cast<Entete*>(p) - 1;
    if (e->mappe > 0) Rend(e, e->mappe);
    else std::free(e);
}

void* ReprendC(void* p, size_t octets)
{
    if (!p) return PrendC(octets, false);
    Entete* e = static_cast<Entete*>(p) - 1;
    // A heap block that stays one grows in place where the heap can.
    if (e->mappe == 0 && octets + sizeof(Entete) < kSeuil) {
        Entete* n = static_cast<Entete*>(std::realloc(e, octets + sizeof(Entete)));
        if (!n) return nullptr;
        n->octets = octets;
        return n + 1;
    }
    // A mapped block that still holds it stays where it is.
    if (e->mappe > 0 && octets + sizeof(Entete) <= e->mappe && octets + sizeof(Entete) >= kSeuil) {
        e->octets = octets;
        return p;
    }
    void* q = PrendC(octets, false);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(octets, e->octets));
    RendC(p);
    return q;
}

}  // namespace pages
