#include "common/Module1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Module1;

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double nan_ = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(Module1Formats, MaskFormatter)
{
    struct Cas { double x; const char* masque; const char* attendu; } cas[] = {
        // the program-wide mask with the default counts
        {3.14159, "-######0.000", "3.142"}, {-2, "-######0.000", "-2.000"},
        {0.5, "-######0.000", "0.500"}, {0, "-######0.000", "0.000"},
        {-0.0004, "-######0.000", "0.000"}, {-0.0, "-######0.000", "0.000"},
        // the integer part is never cut
        {1234567.891, "-##0.00", "1234567.89"}, {-1234567.891, "-##0.00", "-1234567.89"},
        {1e20, "-######0.000", "100000000000000000000.000"},
        // "+": the sign is always written
        {5, "+######0.000", "+5.000"}, {-5, "+######0.000", "-5.000"}, {0, "+0.0", "+0.0"},
        {-1e-9, "+######0.000", "+0.000"},
        // "0" and "#" positions
        {7, "00", "07"}, {123, "00", "123"}, {0, "00", "00"}, {42, "#", "42"}, {0, "#", ""},
        {0.4, "#", ""}, {5, "##0", "5"}, {5, "0##", "005"},
        // no sign in the mask: a negative number keeps its minus
        {-7, "0", "-7"}, {-7, "#", "-7"},
        // rounding of the last decimal, halves away from zero
        {2.5, "#", "3"}, {-2.5, "#", "-3"}, {0.5, "0", "1"}, {0.0625, "0.000", "0.063"},
        {-0.0625, "0.000", "-0.063"}, {9.9996, "0.000", "10.000"}, {0.125, "0.0#", "0.13"},
        // 1.45 is 1.4499999999999999556 as a double: no rounding up
        {1.45, "0.0", "1.4"},
        // the exact double behind the text 0.1 + 0.2
        {0.1 + 0.2, "0.00000000000000000", "0.30000000000000004"},
        // optional decimals drop trailing zeros
        {0.5, "0.0#", "0.5"}, {2, "0.##", "2."},
        // a mask ending with the point, and other characters copied
        {3, "-0.", "3."}, {-3, "-0.", "-3."}, {12.5, "0.0 kN", "12.5 kN"},
        // NaN and infinities
        {nan_, "-######0.000", "NaN"}, {inf, "-######0.000", "Inf"}, {-inf, "-######0.000", "-Inf"},
        {inf, "+0.0", "+Inf"}, {-inf, "0", "-Inf"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormatMasque(c.x, c.masque), c.attendu) << c.x << " with " << c.masque;
}

TEST(Module1Formats, HugeAndTinyValuesFormatWithoutTrouble)
{
    const std::string grand = FormatMasque(1.7976931348623157e308, "-######0.000");
    EXPECT_EQ(grand.size(), 309u + 4u);
    EXPECT_EQ(grand.substr(0, 6), "179769");
    EXPECT_EQ(grand.substr(grand.size() - 4), ".000");
    EXPECT_EQ(FormatMasque(5e-324, "-######0.000"), "0.000");
    EXPECT_EQ(FormatMasque(-5e-324, "+0.0"), "+0.0");
}

TEST(Module1Formats, FormatNombreFollowsTheDigitCounts)
{
    const int64_t ent = NbDigitEntier, deci = NbDigitDeci;
    struct Cas { int64_t ent, deci; double x; const char* attendu; } cas[] = {
        {8, 3, 3.14159, "3.142"}, {8, 3, -2, "-2.000"}, {8, 3, 12345678.9, "12345678.900"},
        {2, 3, 1234.5, "1234.500"}, {0, 2, -0.25, "-0.25"}, {8, 0, 3.6, "4."},
        {5, 6, 1.0 / 3, "0.333333"},
    };
    for (const auto& c : cas) {
        NbDigitEntier = c.ent;
        NbDigitDeci = c.deci;
        EXPECT_EQ(FormatNombre(c.x), c.attendu) << c.ent << ", " << c.deci << ": " << c.x;
    }
    NbDigitEntier = ent;
    NbDigitDeci = deci;
}

TEST(Module1Formats, FormatColonne)
{
    struct Cas { int64_t ent, dec; const char* attendu; } cas[] = {
        {8, 3, "12-######0.000"}, {5, 0, "05-###0"}, {3, 0, "05-###0"}, {4, -1, "08-###0.00"},
        {6, -4, "09-####0.00"}, {8, 0, "08-######0"}, {12, 0, "12-##########0"},
        {4, 3, "09-###0.000"}, {12, 3, "16-##########0.000"},
        // bounded at 30 digits each: the width keeps its two digits
        {30, 30, "61-############################0.000000000000000000000000000000"},
        {1000, 1000, "61-############################0.000000000000000000000000000000"},
        {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
         "33-############################0.00"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormatColonne(c.ent, c.dec), c.attendu) << c.ent << ", " << c.dec;
}

TEST(Module1Formats, FormatDroitePadsButNeverCuts)
{
    struct Cas { double x; int64_t largeur; const char* masque; const char* attendu; } cas[] = {
        {5, 6, "-###0.0", "   5.0"}, {-5, 6, "-###0.0", "  -5.0"}, {5, 3, "-###0.0", "5.0"},
        // wider than the field: shown whole
        {123456.78, 6, "-###0.0", "123456.8"}, {-123456.78, 8, "-###0.0", "-123456.8"},
        {5, 0, "0", "5"}, {5, -3, "0", "5"},
        // a field wider than 27 more than the number is filled all the same
        {1, 40, "0", "                                       1"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FormatDroite(c.x, c.largeur, c.masque), c.attendu) << c.x << " in " << c.largeur;
}

TEST(Module1Formats, FormatDuree)
{
    struct Cas { int64_t ticks; const char* attendu; } cas[] = {
        {0, "0 h 0 m 0 s"}, {59, "0 h 0 m 0 s"}, {60, "0 h 0 m 1 s"}, {3600, "0 h 1 m 0 s"},
        {216000, "1 h 0 m 0 s"}, {223500, "1 h 2 m 5 s"}, {216000 * 25 + 3599, "25 h 0 m 59 s"},
        {-1, "-1 h 59 m 59 s"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormatDuree(c.ticks), c.attendu) << c.ticks;
    EXPECT_EQ(FormatDuree(std::numeric_limits<int64_t>::max()), "42700796466920 h 15 m 30 s");
    EXPECT_FALSE(FormatDuree(std::numeric_limits<int64_t>::min()).empty());
}

TEST(Module1Formats, EgalApproxNearItsLimits)
{
    const double grand = std::numeric_limits<double>::max();
    struct Cas { double a, b; bool egal; } cas[] = {
        {0.1 + 0.2, 0.3, true}, {1e-11, 0, true}, {-1e-11, 1e-11, true},
        {0.00000000004, 0.00000000006, false}, {0.12345678901, 0.12345678902, true},
        {0.12345678904, 0.12345678906, false}, {1.0, 1.0000000001, false},
        // products already whole: an exact comparison
        {1e9, 1e9 + 1e-6, false}, {1e9, 1e9, true},
        // products beyond the range of double
        {1e300, std::nextafter(1e300, inf), false}, {1e300, 1e300, true}, {grand, grand, true},
        {grand, -grand, false}, {1e300, inf, false}, {inf, inf, true}, {-inf, -inf, true},
        {inf, -inf, false}, {nan_, nan_, false}, {nan_, 0, false}, {0, nan_, false},
        {1e9, 1e9 * (1 + 1e-15), false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(EgalApprox(c.a, c.b), c.egal) << c.a << " vs " << c.b;
        EXPECT_EQ(EgalApprox(c.b, c.a), c.egal) << c.b << " vs " << c.a;
    }
}

// The key must agree with EgalApprox on every pair, or a check that sorts by keys
// would find other duplicates than one comparing pairs.
TEST(Module1Formats, CleEgalApproxAgreesWithEgalApprox)
{
    const double grand = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<double> v = {0.0, -0.0, tiny, -tiny, 1e-300, -1e-300, 1e-11, -1e-11, 0.1 + 0.2, 0.3,
                             1.0, 1.0000000001, 1e9, 1e9 + 1e-6, grand, -grand, inf, -inf, nan_, -nan_,
                             1e300, -1e300};
    // Either side of the rounding boundaries of the product and of the overflow of it.
    for (double x : {0.5, 1.5, 2.5, -0.5, -2.5, 1e6 + 0.5, 4503599627370495.5, grand})
        for (double a = x / 1e10, k = 0; k < 3; ++k) {
            v.push_back(a);
            v.push_back(std::nextafter(a, inf));
            v.push_back(std::nextafter(a, -inf));
            a = std::nextafter(std::nextafter(a, inf), inf);
        }
    for (double a : v)
        for (double b : v) {
            const CleApprox ka = CleEgalApprox(a), kb = CleEgalApprox(b);
            const bool parCle = ka.Valide() && kb.Valide() && ka == kb;
            EXPECT_EQ(EgalApprox(a, b), parCle) << a << " vs " << b;
            // The order of the keys ties exactly the equal ones.
            if (ka.Valide() && kb.Valide()) {
                EXPECT_EQ(!(ka < kb) && !(kb < ka), ka == kb) << a << " vs " << b;
            }
        }
    EXPECT_FALSE(CleEgalApprox(nan_).Valide());
    EXPECT_FALSE(std::signbit(CleEgalApprox(-1e-12).valeur));
}

TEST(Module1Formats, FormattedNumbersAreReadBackByTheValidators)
{
    // A dialog shows a value with FormatNombre and reads the field back when confirmed.
    const int64_t ent = NbDigitEntier, deci = NbDigitDeci;
    NbDigitEntier = 8;
    NbDigitDeci = 3;
    struct Cas { double x; double relu; } cas[] = {
        {-1234.5678, -1234.568}, {0.0004, 0}, {210000, 210000}, {7.8, 7.8}, {1e20, 1e20},
    };
    for (const auto& c : cas) {
        std::string s = FormatNombre(c.x);
        ASSERT_TRUE(VerifReel(s)) << s;
        EXPECT_EQ(ValReel(s), c.relu) << s;
    }
    NbDigitEntier = ent;
    NbDigitDeci = deci;
}
