// The storage of large arrays on huge pages: small and large blocks hold what is
// written, and the pages handed back past the used part leave that part intact.
#include "common/GrandesPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(GrandesPages, BlocksOfEverySizeHoldWhatIsWrittenAndGiveBackTheirSurplus)
{
    // Below the threshold, across it, and over several huge pages with a part of one.
    for (size_t n : {size_t(1), size_t(1000), size_t(1) << 16, size_t(1) << 19, (size_t(9) << 20) / 8 + 3}) {
        SCOPED_TRACE(n);
        std::vector<int64_t, AllocGrandesPages<int64_t>> v;
        v.reserve(n);
        for (size_t i = 0; i < n / 2 + 1; ++i) v.push_back(int64_t(i) * 7 - 3);
        grandes_pages::RendSurplus(v.data(), v.size() * sizeof(int64_t), v.capacity() * sizeof(int64_t));
        bool intact = true;
        for (size_t i = 0; i < v.size(); ++i) intact = intact && v[i] == int64_t(i) * 7 - 3;
        EXPECT_TRUE(intact);
        // The capacity stays usable after the surplus went back.
        v.resize(n, 1);
        EXPECT_EQ(v.capacity(), n);
        EXPECT_EQ(v[n / 2], int64_t(n / 2) * 7 - 3);
        if (n > n / 2 + 1) {
            EXPECT_EQ(v.back(), 1);
        }
    }
}

// Engaged by one thread or by several in slices of huge pages, a range is zeroed to its
// last byte when asked, and fresh memory still reads 0; the bytes around are left alone.
TEST(GrandesPages, EngagedRangesAreZeroedWholeAndFreshOnesStayZero)
{
    for (size_t n : {size_t(1), size_t(5000), (size_t(33) << 20) + 4093, (size_t(70) << 20) + 8}) {
        SCOPED_TRACE(n);
        unsigned char* p = static_cast<unsigned char*>(grandes_pages::Alloue(n + 2));
        // Large blocks are mapped from the kernel, and read 0.
        if (n >= (size_t(1) << 20)) {
            grandes_pages::Engage(p, n + 2, false);
            bool zero = true;
            for (size_t i = 0; i < n + 2; ++i) zero = zero && p[i] == 0;
            EXPECT_TRUE(zero);
        }
        std::memset(p, 0xAB, n + 2);
        grandes_pages::Engage(p + 1, n, true);
        EXPECT_EQ(p[0], 0xAB);
        EXPECT_EQ(p[n + 1], 0xAB);
        size_t restes = 0;
        for (size_t i = 1; i <= n; ++i) restes += p[i] != 0;
        EXPECT_EQ(restes, 0u);
        grandes_pages::Libere(p, n + 2);
    }
}

}  // namespace
