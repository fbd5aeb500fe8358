#include "common/EnParallele.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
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
