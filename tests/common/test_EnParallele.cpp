#include "common/EnParallele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both pieces run to their end whichever throws, and the exception reaches the caller.
TEST(EnParallele, BothRunAndAnExceptionOfEitherReachesTheCaller)
{
    for (int qui = 0; qui < 3; ++qui) {
        SCOPED_TRACE(qui);
        bool a = false, b = false;
        auto lance = [&](int moi, bool& fait) {
            fait = true;
            if (qui == moi) throw std::runtime_error("x");
        };
        auto deux = [&] { EnParallele([&] { lance(1, a); }, [&] { lance(2, b); }); };
        if (qui == 0)
            EXPECT_NO_THROW(deux());
        else
            EXPECT_THROW(deux(), std::runtime_error);
        EXPECT_TRUE(a);
        EXPECT_TRUE(b);
    }
}

// Every part runs once, part 0 on the caller's thread, whether the loop has fewer parts
// than kept threads or many more, is called from a part of another (nested) or from
// several threads at once; the first exception in part order reaches the caller once
// all have ended.
TEST(EnParallele, PartsRunOnceNestedAndFromSeveralCallers)
{
    for (const size_t parts : {size_t(2), size_t(5), size_t(64)}) {
        SCOPED_TRACE(parts);
        auto boucle = [parts](std::vector<int>& vus) {
            vus.assign(parts, 0);
            std::atomic<bool> zeroIci{false};
            const std::thread::id appelant = std::this_thread::get_id();
            EnParts(parts, [&](size_t k) {
                ++vus[k];
                if (k == 0) zeroIci = std::this_thread::get_id() == appelant;
            });
            EXPECT_TRUE(zeroIci);
        };
        std::vector<int> vus;
        boucle(vus);
        EXPECT_EQ(vus, std::vector<int>(parts, 1));

        // Nested: each outer part runs a loop of its own.
        std::vector<std::vector<int>> dedans(parts);
        EnParts(parts, [&](size_t k) { boucle(dedans[k]); });
        for (const auto& v : dedans) EXPECT_EQ(v, std::vector<int>(parts, 1));

        // Three callers at once.
        std::vector<std::vector<int>> trois(3);
        std::vector<std::thread> appelants;
        for (auto& v : trois) appelants.emplace_back([&] { boucle(v); });
        for (auto& t : appelants) t.join();
        for (const auto& v : trois) EXPECT_EQ(v, std::vector<int>(parts, 1));

        std::atomic<size_t> finies{0};
        try {
            EnParts(parts, [&](size_t k) {
                ++finies;
                if (k == parts - 1 || k == 1) throw std::runtime_error(std::to_string(k));
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "1");
        }
        EXPECT_EQ(finies.load(), parts);
    }
}

// A sort shared between the threads gives what one plain sort gives, for tables below
// and above the size it starts sharing at, in any number of pieces, equal keys told
// apart by their rows.
TEST(EnParallele, SortInPiecesEqualsOnePlainSort)
{
    for (const int64_t n : {0, 1, 1000, 40000, 100003}) {
        SCOPED_TRACE(n);
        std::vector<std::pair<int64_t, int64_t>> t;
        for (int64_t i = 0; i < n; ++i) t.emplace_back((i * 7919) % 997, n - i);
        auto attendu = t;
        std::sort(attendu.begin(), attendu.end());
        TrieEnParallele(t.begin(), t.end(), [](const auto& a, const auto& b) { return a < b; });
        EXPECT_EQ(t, attendu);
    }
}

}  // namespace
