// The storage of large arrays on huge pages: small and large blocks hold what is
// written, and the pages handed back past the used part leave that part intact.
#include "common/GrandesPages.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
