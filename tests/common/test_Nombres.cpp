/*
 * Checks that conversions from double to integer, and 64-bit sums, differences and products, stop
 * at the nearest bound instead of overflowing. The cases sit on or next to the bounds, where a
 * result that just fits must stay exact and one a single unit further must saturate.
 */
#include "common/Nombres.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Nombres, TruncationSaturatesInsteadOfOverflowing)
{
    const double inf = std::numeric_limits<double>::infinity();
    // NaN gives 0. The last value is 2^63, one more than the largest int64_t, so a plain cast of
    // it would be undefined.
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

TEST(Nombres, SumsDifferencesAndProductsStopAtTheBounds)
{
    constexpr int64_t haut = std::numeric_limits<int64_t>::max(), bas = std::numeric_limits<int64_t>::min();
    const int64_t g = int64_t(1) << 62;
    // With g = 2^62, g + g is 2^63 and stops at haut, while -g - g is exactly bas and needs no
    // saturation. Likewise 0 - bas saturates, but -1 - bas is exactly haut.
    struct Cas { int64_t a, b, somme, difference, produit; } cas[] = {
        {3, 4, 7, -1, 12},
        {-3, 4, 1, -7, -12},
        {g, g, haut, 0, haut},
        {-g, -g, -2 * g, 0, haut},
        {-g, g, 0, bas, bas},
        {haut, 1, haut, haut - 1, haut},
        {bas, -1, bas, bas + 1, haut},
        {0, bas, bas, haut, 0},
        {-1, bas, bas, haut, haut},
        {haut, bas, -1, haut, bas},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(SommeSaturee(c.a, c.b), c.somme) << c.a << " + " << c.b;
        EXPECT_EQ(DifferenceSaturee(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(ProduitSature(c.a, c.b), c.produit) << c.a << " * " << c.b;
    }
}
