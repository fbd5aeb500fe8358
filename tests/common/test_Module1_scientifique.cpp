// Small values in scientific form: the text, and which columns need it.
#include "common/Module1.h"
#include "common/cArray.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Module1;

TEST(Module1Scientifique, TextHasTheDecimalsAndATwoDigitExponent)
{
    const struct {
        double x;
        int64_t decimales;
        const char* attendu;
    } cas[] = {
        {-0.000123, 3, "-1.230E-04"},
        {1.875046875e-4, 3, "1.875E-04"},
        {0.0, 3, "0.000E+00"},
        {123456, 2, "1.23E+05"},
        {1e-120, 1, "1.0E-120"},
        {7e-5, 0, "7E-05"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "NaN"},
        {-std::numeric_limits<double>::infinity(), 3, "-Inf"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormatScientifique(c.x, c.decimales), c.attendu) << c.x;
}

// A column goes to scientific form only when every value shows as zero at its
// decimals and one at least is not zero.
TEST(Module1Scientifique, OnlyAColumnOfValuesThatAllReadZero)
{
    const struct {
        const char* nom;
        const char* format;
        std::vector<double> valeurs;
        bool scientifique;
    } cas[] = {
        {"a tip rotation beside a clamp", "12-######0.000", {0, 1.875e-4}, true},
        {"zeros only", "12-######0.000", {0, 0, -0.0}, false},
        {"one value reads 0.001", "12-######0.000", {0.0004, 0.0006}, false},
        {"just under half a unit", "12-######0.000", {0.0004999, -0.0004999}, true},
        // 0.0005 is stored a little above its decimal value: it shows as 0.001.
        {"half a unit rounds away", "12-######0.000", {0.0005}, false},
        {"a value that is not a number", "12-######0.000", {-0.0004, std::numeric_limits<double>::quiet_NaN()}, false},
        {"no decimals", "05-###0", {0.3, -0.2}, true},
        {"ordinary values", "12-######0.000", {1.5, 0.0001}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        cArray t;
        t.iArray(int64_t(c.valeurs.size()), 1);
        t.FormatCol[1] = c.format;
        for (size_t i = 0; i < c.valeurs.size(); ++i) t.Put(int64_t(i) + 1, 1, c.valeurs[i]);
        EXPECT_EQ(ColonneEnScientifique(t, 1), c.scientifique);
        // The cell's text: the scientific form right-aligned in the format's width, or
        // the format's own.
        const std::string s = TexteCellule(t, 1, 1, c.scientifique);
        if (c.scientifique)
            EXPECT_EQ(s.find('E') != std::string::npos, true) << s;
        else
            EXPECT_EQ(s, t.Printf(1, 1));
    }
    cArray t;
    t.iArray(1, 1);
    t.FormatCol[1] = "12-######0.000";
    t.Put(1, 1, -1.875e-4);
    EXPECT_EQ(TexteCellule(t, 1, 1, true), "  -1.875E-04");
    // Outside the table, or with a column that has no format: no scientific form.
    EXPECT_FALSE(ColonneEnScientifique(t, 2));
    t.FormatCol[1] = "";
    EXPECT_FALSE(ColonneEnScientifique(t, 1));
}
