#pragma once
// Large blocks mapped from the kernel on huge pages. A calculation writes its large
// tables once, on fresh pages, and on a virtual machine each first touch of a page costs
// a fault (about 1 ms per MB here, 7 times less on huge pages).
#include <cstddef>
#include <new>
#include <vector>

namespace pages {

// The size of a huge page, and of the rounding of the blocks mapped.
constexpr size_t kGrande = size_t(2) << 20;

// Whether blocks are mapped here (Linux).
bool Disponibles();
// A block of `octets` (a multiple of kGrande) starting on a huge page, reading 0;
// nullptr when the memory cannot be had.
void* Mappe(size_t octets);
void Demappe(void* p, size_t octets);

// What a block of `octets` takes when mapped: whole huge pages.
inline size_t Arrondi(size_t octets) { return (octets + kGrande - 1) / kGrande * kGrande; }

}  // namespace pages

// A standard allocator whose blocks of half a huge page and more are mapped on huge
// pages (a block wastes at most half of what it takes), the others from operator new.
// Throws std::bad_alloc.
template <class T>
struct AllocateurPages {
    using value_type = T;
    static constexpr size_t kSeuil = pages::kGrande / 2;

    AllocateurPages() = default;
    template <class U>
    AllocateurPages(const AllocateurPages<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > size_t(-1) / 2 / sizeof(T)) throw std::bad_alloc();
        const size_t octets = n * sizeof(T);
        if (!Mappee(octets)) return static_cast<T*>(::operator new(octets));
        void* p = pages::Mappe(pages::Arrondi(octets));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        const size_t octets = n * sizeof(T);
        if (Mappee(octets)) pages::Demappe(p, pages::Arrondi(octets));
        else ::operator delete(p);
    }

    template <class U>
    bool operator==(const AllocateurPages<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const AllocateurPages<U>&) const noexcept
    {
        return false;
    }

private:
    // Told by the size alone, the same at both ends.
    static bool Mappee(size_t octets) { return octets >= kSeuil && pages::Disponibles(); }
};

template <class T>
using VecteurPages = std::vector<T, AllocateurPages<T>>;
