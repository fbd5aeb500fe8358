#pragma once
// The calculation's one allocator for large tables. A calculation writes its large
// tables on fresh pages, and on a virtual machine each first touch of a page costs a
// fault and the kernel's clearing of it (about 1 ms per MB here, 7 times less on huge
// pages): blocks of half a huge page and more are mapped on huge pages where the system
// has them, and within a step that takes and gives back many (Reutilise), a block given
// back is kept, its pages already there, for the next; the others come from the heap.
#include <cstddef>
#include <new>
#include <vector>

namespace pages {

// The size of a huge page, and of the rounding of the blocks mapped.
constexpr size_t kGrande = size_t(2) << 20;
// From this size on a block is mapped: it wastes at most half of what it takes.
constexpr size_t kSeuil = kGrande / 2;

// Whether blocks are mapped here (Linux).
bool Disponibles();

// A block of at least `octets`, nullptr when the memory cannot be had. Its contents are
// not cleared. Given back by Rend with the same size.
void* Prend(size_t octets);
void Rend(void* p, size_t octets) noexcept;

// The same for a C library's malloc, calloc, realloc and free (the size is kept in the
// block).
void* PrendC(size_t octets, bool zero);
void* ReprendC(void* p, size_t octets);
void RendC(void* p) noexcept;

// For its length, the large blocks given back are kept for the next ones taken, and
// given back to the system when the last such scope ends. Outside, a block given back
// goes back to the system at once: kept while other tables come from the heap, it
// would raise the peak.
class Reutilise {
public:
    Reutilise();
    ~Reutilise();
    Reutilise(const Reutilise&) = delete;
    Reutilise& operator=(const Reutilise&) = delete;
};

// Gives the kept blocks back to the system (also done before a mapping that would
// otherwise be refused).
void Relache() noexcept;
// What the kept blocks take (bytes).
size_t Gardes() noexcept;

}  // namespace pages

// A standard allocator on pages::Prend. Throws std::bad_alloc.
template <class T>
struct AllocateurPages {
    using value_type = T;

    AllocateurPages() = default;
    template <class U>
    AllocateurPages(const AllocateurPages<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > size_t(-1) / 2 / sizeof(T)) throw std::bad_alloc();
        void* p = pages::Prend(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept { pages::Rend(p, n * sizeof(T)); }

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
};

template <class T>
using VecteurPages = std::vector<T, AllocateurPages<T>>;

// n values of a trivial T on pages::Prend, not cleared: the thread that first writes them
// touches their pages, where a vector's clearing would on the thread that sizes it.
// Throws std::bad_alloc.
template <class T>
class TablePages {
public:
    TablePages() = default;
    explicit TablePages(size_t n) : n_(n)
    {
        if (n == 0) return;
        if (n > size_t(-1) / 2 / sizeof(T)) throw std::bad_alloc();
        p_ = static_cast<T*>(pages::Prend(n * sizeof(T)));
        if (!p_) throw std::bad_alloc();
    }
    TablePages(TablePages&& autre) noexcept : p_(autre.p_), n_(autre.n_)
    {
        autre.p_ = nullptr;
        autre.n_ = 0;
    }
    TablePages& operator=(TablePages&& autre) noexcept
    {
        if (this != &autre) {
            Lache();
            p_ = autre.p_;
            n_ = autre.n_;
            autre.p_ = nullptr;
            autre.n_ = 0;
        }
        return *this;
    }
    TablePages(const TablePages&) = delete;
    TablePages& operator=(const TablePages&) = delete;
    ~TablePages() { Lache(); }
    T* data() { return p_; }
    const T* data() const { return p_; }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }

private:
    void Lache() noexcept
    {
        if (p_) pages::Rend(p_, n_ * sizeof(T));
        p_ = nullptr;
        n_ = 0;
    }
    T* p_ = nullptr;
    size_t n_ = 0;
};
