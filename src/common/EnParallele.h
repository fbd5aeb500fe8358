#pragma once
// Two pieces of work that write nothing the other reads, side by side: `a` on a thread
// of its own, `b` on the caller's. Where no thread can be had, one after the other.
// An exception from either is thrown again once both have ended.
#include <exception>
#include <system_error>
#include <thread>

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
