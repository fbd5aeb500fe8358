#pragma once
// Storage for large arrays that the system backs with huge pages where it can. Fresh
// memory costs a fault on the first touch of each page, and on a virtual machine a
// fault costs tens of microseconds: a huge page stands for 512 of them. Small requests,
// and systems without huge pages, get ordinary memory.
#include <cstddef>
#include <new>

namespace grandes_pages {

// `octets` bytes, aligned for any type; throws std::bad_alloc when refused. On Linux,
// from a quarter of a huge page on, they are mapped from the kernel and read 0.
void* Alloue(size_t octets);
// Frees what Alloue(octets) gave.
void Libere(void* p, size_t octets) noexcept;
// Hands back to the system the huge pages of an Alloue(octets) block that lie wholly
// past its first `utiles` bytes; they read 0 if touched again. Nothing for ordinary
// memory.
void RendSurplus(void* p, size_t utiles, size_t octets) noexcept;
// Has every page of [p, p + octets) held now, from several threads at once when the
// range is large: on a virtual machine the first touch of a page costs a fault in the
// host too, and the processors take theirs side by side. `efface`: the range is set to
// 0; otherwise it must read 0 already (fresh memory), and still does.
void Engage(void* p, size_t octets, bool efface) noexcept;

}  // namespace grandes_pages

// The allocator of std::vector over that storage. Reserve the final size once: a
// growing vector would take fresh blocks and copy.
template <class T>
struct AllocGrandesPages {
    using value_type = T;
    AllocGrandesPages() = default;
    template <class U>
    AllocGrandesPages(const AllocGrandesPages<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(grandes_pages::Alloue(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { grandes_pages::Libere(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const AllocGrandesPages<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const AllocGrandesPages<U>&) const noexcept
    {
        return false;
    }
};
