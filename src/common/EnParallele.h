#pragma once
// Two pieces of work that write nothing the other reads, side by side: `a` on a thread
// of its own, `b` on the caller's. Where no thread can be had, one after the other.
// An exception from either is thrown again once both have ended.
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

template <class A, class B>
void EnParallele(A&& a, B&& b)
{
    std::exception_ptr erreurA;
    std::thread t;
    try {
        t = std::thread([&a, &erreurA] {
            try {
                a();
            } catch (...) {
                erreurA = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        a();
        b();
        return;
    }
    try {
        b();
    } catch (...) {
        t.join();
        throw;
    }
    t.join();
    if (erreurA) std::rethrow_exception(erreurA);
}

// part(k) for k = 0..parts-1, part 0 on the caller's thread, the others on threads of
// their own where they can be had (on the caller's otherwise). `part` must not throw.
template <class F>
void EnParts(size_t parts, F&& part)
{
    std::vector<std::thread> fils;
    size_t lances = 0;
    try {
        fils.reserve(parts > 0 ? parts - 1 : 0);
        for (size_t k = 1; k < parts; ++k) {
            fils.emplace_back([&part, k] { part(k); });
            ++lances;
        }
    } catch (const std::exception&) {
    }
    if (parts > 0) part(0);
    for (size_t k = lances + 1; k < parts; ++k) part(k);
    for (std::thread& f : fils) f.join();
}

// f(k, debut, fin) for the k-th of `parts` ranges [debut, fin) that cut [0, n), as
// EnParts runs them: for loops whose ranges write nothing the others read.
template <class F>
void EnTranches(int64_t n, size_t parts, F&& f)
{
    if (parts < 1) parts = 1;
    EnParts(parts, [&](size_t k) { f(k, int64_t(k) * n / int64_t(parts), int64_t(k + 1) * n / int64_t(parts)); });
}
