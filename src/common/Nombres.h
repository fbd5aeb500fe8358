#pragma once
// Conversions of doubles to whole numbers that never overflow: NaN gives 0, values
// beyond the range give its bound. Every truncation toward zero goes through here.
#include <cmath>
#include <cstdint>
#include <limits>

inline int64_t SatureEntier(double x)
{
    if (std::isnan(x)) return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double borne = 9223372036854775808.0;
    if (x >= borne) return std::numeric_limits<int64_t>::max();
    if (x < -borne) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// Truncation toward zero.
inline int64_t TronqueVersZero(double x) { return SatureEntier(std::trunc(x)); }

// Nearest whole number, halves away from zero.
inline int64_t ArrondiEntier(double x) { return SatureEntier(std::round(x)); }

inline int32_t SatureEntier32(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Sum and product of whole numbers, held at the bound instead of overflowing.
inline int64_t SommeSaturee(int64_t a, int64_t b)
{
    constexpr int64_t haut = std::numeric_limits<int64_t>::max(), bas = std::numeric_limits<int64_t>::min();
    if (b > 0 && a > haut - b) return haut;
    if (b < 0 && a < bas - b) return bas;
    return a + b;
}

inline int64_t DifferenceSaturee(int64_t a, int64_t b)
{
    constexpr int64_t haut = std::numeric_limits<int64_t>::max(), bas = std::numeric_limits<int64_t>::min();
    if (b < 0 && a > haut + b) return haut;
    if (b > 0 && a < bas + b) return bas;
    return a - b;
}

inline int64_t ProduitSature(int64_t a, int64_t b)
{
    constexpr int64_t haut = std::numeric_limits<int64_t>::max(), bas = std::numeric_limits<int64_t>::min();
    if (a == 0 || b == 0) return 0;
    if ((a < 0) != (b < 0)) {
        if (a > 0 ? b < bas / a : a < bas / b) return bas;
    } else if (a > 0 ? a > haut / b : a < haut / b) {
        return haut;
    }
    return a * b;
}
