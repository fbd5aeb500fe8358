#pragma once
// The calculation's threads: how many it uses (FilsCalcul), and the one launcher of its
// parallel loops, on threads started once and kept. A thread that waits (for work, or
// for the parts it shared out) sleeps, never spins: on a machine whose cores are all
// busy, a spinning thread waits for one not running.
#include "common/PagesLarges.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

// How many threads a parallel loop of the calculation is shared between: the cores
// this process may run on (its affinity, `taskset`), at most kFilsMax, at least 1.
// Decided once.
constexpr size_t kFilsMax = 6;
inline size_t FilsCalcul()
{
    static const size_t fils = [] {
        size_t coeurs = std::thread::hardware_concurrency();
#if defined(__linux__)
        cpu_set_t permis;
        CPU_ZERO(&permis);
        if (sched_getaffinity(0, sizeof(permis), &permis) == 0) coeurs = size_t(CPU_COUNT(&permis));
#endif
        return std::clamp<size_t>(coeurs, 1, kFilsMax);
    }();
    return fils;
}

// How many parts a parallel loop of the calculation is cut into: several a thread,
// which the kept threads take as they come free. A thread the system runs late (a busy
// machine; a virtual machine that packs its threads onto fewer cores, here for 1-2 ms)
// then leaves its share to the others instead of holding the loop up by a whole
// thread's share: a frame's residual took 4-6 ms in one part a thread, 3-4 in four.
constexpr size_t kPartsParFil = 4;
inline size_t PartsCalcul() { return FilsCalcul() > 1 ? kPartsParFil * FilsCalcul() : 1; }

namespace fils {

// Runs part(contexte, k) for k = 0..parts-1 and returns once all have ended: part 0 on
// the caller's thread, the others on the calculation's kept threads as they come free
// and on the caller's once it is done with its own. Exceptions are the part's to catch.
void Partage(size_t parts, void (*part)(void*, size_t), void* contexte);

}  // namespace fils

// part(k) for k = 0..parts-1, part 0 on the caller's thread, the others on the
// calculation's kept threads: a thread started for every part cost more than a loop
// over 100,000 equations takes. The parts must write nothing another reads, nor wait
// for one another: any of them may run after the others, on the caller's thread. The
// first exception of a part, in part order, is thrown again once all have ended.
template <class F>
void EnParts(size_t parts, F&& part)
{
    if (parts == 0) return;
    if (parts == 1) {
        part(size_t(0));
        return;
    }
    struct Contexte {
        F& part;
        std::vector<std::exception_ptr> erreurs;
    } c{part, std::vector<std::exception_ptr>(parts)};
    fils::Partage(
        parts,
        [](void* p, size_t k) {
            Contexte& c = *static_cast<Contexte*>(p);
            try {
                c.part(k);
            } catch (...) {
                c.erreurs[k] = std::current_exception();
            }
        },
        &c);
    for (const std::exception_ptr& e : c.erreurs)
        if (e) std::rethrow_exception(e);
}

// Two pieces of work that write nothing the other reads, side by side: `a` on a thread
// of its own (it may wait for `b`, which a kept thread could not promise), `b` on the
// caller's. Where no thread can be had, `a` then `b` (`b` may wait for `a`). An
// exception from either is thrown again once both have ended, `b`'s first.
template <class A, class B>
void EnParallele(A&& a, B&& b)
{
    std::exception_ptr erreurA, erreurB;
    auto lanceA = [&] {
        try {
            a();
        } catch (...) {
            erreurA = std::current_exception();
        }
    };
    std::thread fil;
    try {
        fil = std::thread(lanceA);
    } catch (const std::exception&) {
        lanceA();
    }
    try {
        b();
    } catch (...) {
        erreurB = std::current_exception();
    }
    if (fil.joinable()) fil.join();
    if (erreurB) std::rethrow_exception(erreurB);
    if (erreurA) std::rethrow_exception(erreurA);
}

// f(k, debut, fin) for the k-th of `parts` ranges [debut, fin) that cut [0, n), as
// EnParts runs them: for loops whose ranges write nothing the others read.
template <class F>
void EnTranches(int64_t n, size_t parts, F&& f)
{
    if (parts < 1) parts = 1;
    EnParts(parts, [&](size_t k) { f(k, int64_t(k) * n / int64_t(parts), int64_t(k + 1) * n / int64_t(parts)); });
}

// Sorts [debut, fin) by `moins`, a strict total order (then the result is the one a
// plain sort gives): in pieces on the calculation's threads, then merged two by two
// through a table taken here, from the calculation's allocator (a part that allocates
// would give its thread an arena of the C library's own, address space kept for good).
template <class It, class Moins>
void TrieEnParallele(It debut, It fin, Moins moins)
{
    const int64_t n = static_cast<int64_t>(fin - debut);
    const size_t parts = n >= (int64_t(1) << 15) ? FilsCalcul() : 1;
    if (parts <= 1) {
        std::sort(debut, fin, moins);
        return;
    }
    VecteurPages<typename std::iterator_traits<It>::value_type> tampon(static_cast<size_t>(n));
    std::vector<int64_t> bornes(parts + 1);
    for (size_t k = 0; k <= parts; ++k) bornes[k] = int64_t(k) * n / int64_t(parts);
    EnTranches(n, parts, [&](size_t, int64_t a, int64_t b) { std::sort(debut + a, debut + b, moins); });
    std::vector<int64_t> suivantes;
    while (bornes.size() > 2) {
        const size_t paires = (bornes.size() - 1) / 2;
        EnParts(paires, [&](size_t k) {
            const int64_t a = bornes[2 * k], m = bornes[2 * k + 1], b = bornes[2 * k + 2];
            std::merge(debut + a, debut + m, debut + m, debut + b, tampon.begin() + a, moins);
            std::copy(tampon.begin() + a, tampon.begin() + b, debut + a);
        });
        suivantes.clear();
        for (size_t k = 0; k < bornes.size(); k += 2) suivantes.push_back(bornes[k]);
        if (suivantes.back() != bornes.back()) suivantes.push_back(bornes.back());
        bornes.swap(suivantes);
    }
}
