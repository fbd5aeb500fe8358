// The numbers shown to the user follow the system's decimal separator; typed ones may
// use "." or ","; stored texts are the same under every locale.
#include "common/Module1.h"

#include "LocaleNumerique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>

using namespace Module1;

namespace {

struct Systeme {
    const char* nom;
    bool virgule;
    // GoogleTest finds this by argument lookup and prints the parameter's name in failure messages
    // instead of its raw bytes.
    friend void PrintTo(const Systeme& s, std::ostream* os) { *os << s.nom; }
};

class Separateur : public ::testing::TestWithParam<Systeme> {
protected:
    // The locale comes first, then the two digit settings are pinned, so the expected texts do not
    // depend on what an earlier test left in them.
    void SetUp() override
    {
        locale_ = std::make_unique<LocaleNumerique>(GetParam().virgule ? LocaleVirgule() : std::string("C"));
        // A fatal failure here skips the test body, but TearDown still runs and puts the settings
        // back.
        ASSERT_TRUE(locale_->Ok()) << kLocaleManquante;
        NbDigitEntier = 8;
        NbDigitDeci = 3;
    }
    void TearDown() override
    {
        locale_.reset();
        NbDigitEntier = sauves_.NbDigitEntier;
        NbDigitDeci = sauves_.NbDigitDeci;
    }

    char D() const { return GetParam().virgule ? ',' : '.'; }
    // The expected text: each "|" stands for the system's separator.
    std::string Avec(const char* modele) const
    {
        std::string s = modele;
        // "3|142" becomes "3,142" for the Comma system and "3.142" for Point, so one table of
        // cases serves both.
        for (char& c : s)
            if (c == '|') c = D();
        return s;
    }

    // Filled when the fixture is built, before SetUp changes the two settings; read any later, it
    // would hold the test's 8 and 3.
    const Reglages sauves_ = ReglagesCourants();
    std::unique_ptr<LocaleNumerique> locale_;
};

} // namespace

TEST_P(Separateur, FoundFromOneTenthAsTheSystemWritesIt)
{
    EXPECT_EQ(SeparateurDecimal(), D());
}

TEST_P(Separateur, ShownNumbersCarryTheSystemsSeparator)
{
    // A leading "-" in the mask shows nothing for a positive value, while "+" shows its sign.
    // Decimals are rounded (0.125 gives 0|13), and integer digits beyond the mask's places are
    // kept, as with 1234567|89.
    struct Cas { double x; const char* masque; const char* attendu; } cas[] = {
        {3.14159, "-######0.000", "3|142"}, {-2, "-######0.000", "-2|000"},
        {1234567.891, "-##0.00", "1234567|89"}, {5, "+######0.000", "+5|000"},
        {3, "-0.", "3|"}, {0.125, "0.0#", "0|13"}, {12.5, "0.0 kN", "12|5 kN"},
        // no point in the mask, no separator; no grouping of thousands either
        {1234567, "#", "1234567"}, {7, "00", "07"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormatMasque(c.x, c.masque), Avec(c.attendu)) << c.x << " with " << c.masque;
    EXPECT_EQ(FormatNombre(-2), Avec("-2|000"));
    // Three spaces and the three characters of "5|0" fill the width of 6.
    EXPECT_EQ(FormatDroite(5, 6, "-###0.0"), Avec("   5|0"));
    // A column format is a mask, not a number: its point stays.
    EXPECT_EQ(FormatColonne(8, 3), "12-######0.000");
    // The argument counts sixtieths of a second: 223500 / 60 = 3725 = 3600 + 2 * 60 + 5.
    EXPECT_EQ(FormatDuree(223500), "1 h 2 m 5 s");
}

TEST_P(Separateur, TypedPointOrCommaBecomesTheSystemsSeparator)
{
    // VerifReel rewrites its argument: spaces go, inside the number too, and the exponent stays. A
    // separator alone is accepted.
    struct Cas { const char* tape; const char* apres; } acceptes[] = {
        {" 12.5 ", "12|5"}, {"1,5", "1|5"}, {"1 000", "1000"}, {".5", "|5"}, {",", "|"},
        {"-3e-2", "-3e-2"}, {"-1,25e-1", "-1|25e-1"},
    };
    for (const auto& c : acceptes) {
        std::string s = c.tape;
        EXPECT_TRUE(VerifReel(s)) << c.tape;
        EXPECT_EQ(s, Avec(c.apres)) << c.tape;
    }
    // A second mark is refused whichever it is, and the refused text is left as typed.
    for (const char* tape : {"1.2,3", "1,2,3", "1,2.3"}) {
        std::string s = tape;
        EXPECT_FALSE(VerifReel(s)) << tape;
        EXPECT_EQ(s, tape);
    }
    // What an editor then reads, whichever mark was typed.
    struct Lu { const char* tape; double valeur; } lus[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" 210 000,25 ", 210000.25}, {"-1,25e-1", -0.125}, {"0.1", 0.1},
    };
    for (const auto& c : lus) {
        std::string s = c.tape;
        // Fatal, because ValReel is given the text as VerifReel rewrote it.
        ASSERT_TRUE(VerifReel(s)) << c.tape;
        EXPECT_EQ(ValReel(s), c.valeur) << c.tape;
    }
}

TEST_P(Separateur, PlainTextShownWithTheSeparatorStoredWithThePoint)
{
    // -2.5e-5 is written out in full, but 1e-6 takes an exponent and, having no decimals, reads
    // the same in both forms.
    struct Cas { double x; const char* affiche; const char* stocke; } cas[] = {
        {0.1, "0|1", "0.1"}, {-2.5e-5, "-0|000025", "-0.000025"}, {100000, "100000", "100000"},
        {1e-6, "1e-06", "1e-06"}, {1.0 / 3.0, "0|3333333333333333", "0.3333333333333333"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(TexteReelAffiche(c.x), Avec(c.affiche)) << c.x;
        EXPECT_EQ(TexteReel(c.x), c.stocke) << c.x;
    }
    // Compared exactly: the shown text must hold enough digits to give back the same double, even
    // for 5e-324, the smallest one above zero.
    for (double x : {0.1, -2.5, 1e300, 5e-324, 123456.789, 1.0 / 3.0}) {
        EXPECT_EQ(ValReel(TexteReelAffiche(x)), x) << TexteReelAffiche(x);
        // The shown text typed back goes through the editor's check unchanged.
        std::string s = TexteReelAffiche(x);
        EXPECT_TRUE(VerifReel(s));
        EXPECT_EQ(s, TexteReelAffiche(x));
    }
    EXPECT_EQ(TexteEntier(-1234567), "-1234567");
}

INSTANTIATE_TEST_SUITE_P(Locales, Separateur, ::testing::Values(Systeme{"Point", false}, Systeme{"Comma", true}),
                         [](const ::testing::TestParamInfo<Systeme>& i) { return std::string(i.param.nom); });
