#include "common/Nombres.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Nombres, TruncationSaturatesInsteadOfOverflowing)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Cas { double x; int64_t attendu; } cas[] = {
        {2.9, 2}, {-2.9, -2}, {0.0, 0}, {-0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {inf, std::numeric_limits<int64_t>::max()},
        {-inf, std::numeric_limits<int64_t>::min()},
        {1e300, std::numeric_limits<int64_t>::max()},
        {-1e300, std::numeric_limits<int64_t>::min()},
        {9223372036854775808.0, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cas) EXPECT_EQ(TronqueVersZero(c.x), c.attendu) << c.x;
}

TEST(Nombres, RoundingGoesHalfAwayFromZeroAndSaturates)
{
    EXPECT_EQ(ArrondiEntier(2.5), 3);
    EXPECT_EQ(ArrondiEntier(-2.5), -3);
    EXPECT_EQ(ArrondiEntier(1e19), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SatureEntier32(int64_t(1) << 40), std::numeric_limits<int32_t>::max());
}
