#pragma once
// A standard allocator whose vectors leave the values they are sized to uninitialised
// (for trivial types): the threads that first write them touch their pages, where a
// vector's clearing would on the thread that sizes it, one fault after the other.
#include <memory>
#include <new>
#include <utility>

template <class T>
struct NonInitialise : std::allocator<T> {
    NonInitialise() = default;
    template <class U>
    NonInitialise(const NonInitialise<U>&) noexcept
    {
    }
    template <class U>
    struct rebind {
        using other = NonInitialise<U>;
    };
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
