/*
 * Checks the basic helpers of Module1: alerts, typed numbers, conversions, settings, unit factors
 * and plane geometry. Most tests run a table of cases and print the failing one. Typed text goes
 * first through VerifReel, which cleans it in place, and then through ValReel, which gives the
 * number. Settings travel in a Reglages, which AppliqueReglages corrects and writes to
 * program-wide variables and ReglagesCourants reads back. Tests that touch those variables use the
 * fixture, and an IhmRecorder that is alive during the calls collects beeps and message boxes.
 */
#include "common/Module1.h"

#include "IhmRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Module1;

namespace {

const double inf = std::numeric_limits<double>::infinity();
// The underscore keeps this apart from the nan function that <cmath> may also put in the global
// namespace.
const double nan_ = std::numeric_limits<double>::quiet_NaN();

// Keeps the program-wide settings of one test from leaking into the next.
class Module1Reglages : public ::testing::Test {
protected:
    void SetUp() override { sauve_ = ReglagesCourants(); }
    // The variables are written back directly, because AppliqueReglages would correct some values,
    // such as an integer digit count below 5. A setting added to Reglages needs its line here too,
    // or it leaks into later tests.
    void TearDown() override
    {
        PrefFenLeft = sauve_.PrefFenLeft;
        PrefFenTop = sauve_.PrefFenTop;
        PrefFenHauteur = sauve_.PrefFenHauteur;
        PrefFenLargeur = sauve_.PrefFenLargeur;
        PrefGraphLeft = sauve_.PrefGraphLeft;
        PrefGraphTop = sauve_.PrefGraphTop;
        PrefGraphHauteur = sauve_.PrefGraphHauteur;
        PrefGraphLargeur = sauve_.PrefGraphLargeur;
        UniteForce = sauve_.UniteForce;
        UniteLongueur = sauve_.UniteLongueur;
        NbDigitEntier = sauve_.NbDigitEntier;
        NbDigitDeci = sauve_.NbDigitDeci;
    }
    Reglages sauve_;
};

} // namespace

// ---- messages --------------------------------------------------------------------

TEST(Module1Messages, BeepComesBeforeTheBoxAndNumbersAreAppended)
{
    // The recorder has to exist before the first alert for that alert to be collected.
    IhmRecorder rec;
    AfficheErreur("Incorrect numerical value");
    AfficheErreurNum("A reaction has an impossible number of node", -7);
    AfficheErreurNum2("There are two elements defined with same nodes.", 3, 5);
    // The lowest int64_t has no positive counterpart, so a text built by negating the number would
    // go wrong here.
    AfficheErreurNum("Big", std::numeric_limits<int64_t>::min());
    const std::vector<std::string> attendu = {
        "Beep", "MsgBox:Incorrect numerical value",
        "Beep", "MsgBox:A reaction has an impossible number of node: -7",
        "Beep", "MsgBox:There are two elements defined with same nodes.: \n3\n5",
        "Beep", "MsgBox:Big: -9223372036854775808",
    };
    EXPECT_EQ(rec.Alerts(), attendu);
}

TEST(Module1Messages, CarriageReturnsOfATextBecomeLineBreaks)
{
    IhmRecorder rec;
    // A lone CR and a CRLF pair each give one line break, so "second\r\nthird" must not gain an
    // empty line.
    AfficheErreur("first\rsecond\r\nthird\nfourth");
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "first\nsecond\nthird\nfourth");
    EXPECT_EQ(rec.beeps, 1);
}

// ---- typed numbers ---------------------------------------------------------------

TEST(Module1Saisie, EstChiffreIsExactlyTheTenDigits)
{
    for (char c = '0'; c <= '9'; ++c) EXPECT_TRUE(EstChiffre(std::string(1, c))) << c;
    // "/" and ":" are the ASCII neighbours of "0" and "9", and "05" fails because it is more than
    // one character.
    for (const char* s : {"", "a", "/", ":", " ", "-", ".", "05", "\xC3\xA9"})
        EXPECT_FALSE(EstChiffre(std::string(s))) << s;
}

TEST(Module1Saisie, VerifReelAcceptsAndRewrites)
{
    // On success the text is rewritten: spaces go and a comma becomes a point, so "1 000" gives
    // "1000". The order of the signs is checked rather than the presence of digits, which is why
    // "-", "." and "-e5" pass.
    struct Cas { const char* tape; const char* apres; } cas[] = {
        {" 12.5 ", "12.5"}, {"1,5", "1.5"}, {"1 000", "1000"},
        {"-3e-2", "-3e-2"}, {"2e+5", "2e+5"}, {".5", ".5"}, {"5.", "5."}, {",5", ".5"},
        {"5e+", "5e+"}, {"-e5", "-e5"},
        {"-", "-"}, {"+", "+"}, {".", "."}, {",", "."},
        {"+1.5E3", "+1.5E3"}, {"1E-3", "1E-3"}, {"0", "0"},
    };
    for (const auto& c : cas) {
        std::string s = c.tape;
        EXPECT_TRUE(VerifReel(s)) << '"' << c.tape << '"';
        EXPECT_EQ(s, c.apres) << '"' << c.tape << '"';
    }
}

TEST(Module1Saisie, VerifReelRefusesAndLeavesTheTextAlone)
{
    // Only ordinary spaces are dropped: a tab or a no-break space is refused. The literal of the
    // latter is split so that the 5 does not join the \xA0 escape.
    for (const char* tape : {"", "   ", "1.2,3", "1..2", "5-", "5e3-", "--5", "+-5", "++5", "e5",
                             "5e", "5e  ", "5e5e5", "12a", "1\t2", "1_000", "\xC2\xA0" "5", "0x10"}) {
        std::string s = tape;
        EXPECT_FALSE(VerifReel(s)) << '"' << tape << '"';
        // A refused text keeps even its spaces and commas, so "1.2,3" does not come back as
        // "1.2.3".
        EXPECT_EQ(s, tape);
    }
}

TEST(Module1Saisie, VerifEntierKeepsOnlyDigits)
{
    // An empty or blank text is accepted here, unlike in VerifReel, and leaves an empty string.
    // Leading zeros stay, signs are refused, and " 1 2,5" keeps its spaces because the refusal
    // leaves the text alone.
    struct Cas { const char* tape; bool ok; const char* apres; } cas[] = {
        {"", true, ""}, {"   ", true, ""}, {" 4 2 ", true, "42"}, {"007", true, "007"},
        {"-3", false, "-3"}, {"3.0", false, "3.0"}, {"1e3", false, "1e3"}, {"+3", false, "+3"},
        {"4\t2", false, "4\t2"}, {" 1 2,5", false, " 1 2,5"},
    };
    for (const auto& c : cas) {
        std::string s = c.tape;
        EXPECT_EQ(VerifEntier(s), c.ok) << '"' << c.tape << '"';
        EXPECT_EQ(s, c.apres) << '"' << c.tape << '"';
    }
}

// ---- conversions -----------------------------------------------------------------

TEST(Module1Conversions, ValReelReadsWhatVerifReelLeaves)
{
    // Reading stops where the number ends: "3x" gives 3, and the unfinished exponent of "5e+" is
    // ignored. A text without digits gives 0. Too large a value becomes an infinity of the same
    // sign, but a zero mantissa stays 0 whatever the exponent.
    struct Cas { const char* texte; double valeur; } cas[] = {
        {"12.5", 12.5}, {"1.5", 1.5}, {"1,5", 1.5}, {"1000", 1000}, {"-3e-2", -0.03},
        {"2e+5", 200000}, {"+1.5E3", 1500}, {".5", 0.5}, {"5.", 5}, {"5e+", 5}, {"5e", 5},
        {"-e5", 0}, {"-", 0}, {"+", 0}, {".", 0}, {"", 0}, {"  7", 7}, {"3x", 3},
        {"0.1", 0.1}, {"1e-3", 0.001}, {"123456789012345678901234567890", 1.2345678901234568e29},
        {"1e999", inf}, {"-1e999", -inf}, {"1e-999", 0}, {"0e99999999999999999999", 0},
        {"1e99999999999999999999", inf},
    };
    for (const auto& c : cas) EXPECT_EQ(ValReel(c.texte), c.valeur) << '"' << c.texte << '"';
}

// Leading or trailing zeros move the value's order away from what the exponent says:
// whether a text is too large or too small is its value's, not its exponent sign's.
TEST(Module1Conversions, ValReelTellsOverflowFromUnderflowByTheValue)
{
    const std::string z330(330, '0'), z320(320, '0'), z400(400, '0'), z300(300, '0');
    // The value's order combines zeros and exponent. A 1 followed by 400 zeros with e-5 is 1e395
    // and overflows despite the negative exponent, while 400 zeros after the point, then 1e500,
    // give 1e-401 * 1e500 = 1e99, well in range.
    struct Cas { std::string texte; double valeur; } cas[] = {
        {"0." + z330 + "1", 0.0},            // 1e-331, under the smallest double
        {"-0." + z330 + "1", -0.0},
        {"0." + z320 + "1", 1e-321},         // subnormal, in range
        {"1" + z400 + "e-5", inf},           // 1e395
        {"-1" + z400 + "e-5", -inf},
        {"1" + z300 + "e-5", 1e295},
        {"0." + z400 + "1e500", 1e99},
        {"0." + z400 + "1e+300", 1e-101},
        {"1" + z400 + "e-700", 1e-300},
        {"0.00001e-320", 0.0},               // 1e-325
        {"12e306", 1.2e307},
        {"0.1e-99999999999999999999", 0.0},
    };
    for (const auto& c : cas) {
        const double v = ValReel(c.texte);
        EXPECT_EQ(v, c.valeur) << '"' << c.texte.substr(0, 12) << "...\" (" << c.texte.size() << " chars)";
        // Since -0.0 == 0.0, the comparison above cannot see a lost minus sign, hence this
        // separate check.
        EXPECT_EQ(std::signbit(v), std::signbit(c.valeur)) << c.texte.substr(0, 12);
    }
}

TEST(Module1Conversions, ValEntierSaturatesAtTheBounds)
{
    constexpr int64_t maxi = std::numeric_limits<int64_t>::max();
    constexpr int64_t mini = std::numeric_limits<int64_t>::min();
    // Decimals are cut, not rounded, so "3.7" gives 3. One past either end of the range, such as
    // 9223372036854775808, gives the bound itself instead of wrapping to the other sign.
    struct Cas { const char* texte; int64_t valeur; } cas[] = {
        {"42", 42}, {"007", 7}, {"", 0}, {"-3", -3}, {" 16", 16}, {"3.7", 3}, {"x", 0},
        {"9223372036854775807", maxi}, {"9223372036854775808", maxi},
        {"99999999999999999999999", maxi}, {"-9223372036854775808", mini},
        {"-9223372036854775809", mini},
    };
    for (const auto& c : cas) EXPECT_EQ(ValEntier(c.texte), c.valeur) << '"' << c.texte << '"';
}

TEST(Module1Conversions, TextsOfNumbersReadBackExactly)
{
    EXPECT_EQ(TexteEntier(0), "0");
    EXPECT_EQ(TexteEntier(-418), "-418");
    EXPECT_EQ(TexteEntier(std::numeric_limits<int64_t>::max()), "9223372036854775807");
    // The list includes the smallest subnormal and the largest double, where a text with too few
    // digits would read back as another number.
    for (double x : {0.1, -2.5, 1e300, 5e-324, 1.7976931348623157e308, 123456.789})
        EXPECT_EQ(ValReel(TexteReel(x)), x) << TexteReel(x);
    for (double x : {1e5, 1.5e-5, 99999999999999.9, 1e15, 9.99e-6, -0.0, 1.0 / 3.0})
        EXPECT_EQ(ValReel(TexteReel(x)), x) << TexteReel(x);
    // The text is no longer than reading back needs, so the stored 0.1000000000000000055... is not
    // spelled out.
    EXPECT_EQ(TexteReel(0.1), "0.1");
    // Plain decimals in the everyday range, the exponent beyond it.
    EXPECT_EQ(TexteReel(100000), "100000");
    EXPECT_EQ(TexteReel(-2.5e-5), "-0.000025");
    // This product is 2.1e11, still plain decimals, whereas 1e15 just below already takes an
    // exponent.
    EXPECT_EQ(TexteReel(210000.0 * 1e6), "210000000000");
    EXPECT_EQ(TexteReel(1e15), "1e+15");
    EXPECT_EQ(TexteReel(1e-6), "1e-06");
    EXPECT_EQ(TexteReel(nan_), "nan");
    EXPECT_EQ(TexteReel(-inf), "-inf");
}

TEST(Module1Conversions, TypedTextThroughVerifReelAndValReel)
{
    // What a cell editor does with what the user typed.
    struct Cas { const char* tape; double valeur; } cas[] = {
        {" 210 000 ", 210000}, {"0,3", 0.3}, {"-1,25e-1", -0.125}, {"7.80", 7.8},
    };
    for (const auto& c : cas) {
        std::string s = c.tape;
        // The rewritten s is what ValReel must read: "-1,25e-1" becomes "-1.25e-1" and then
        // -0.125. A refusal ends the test, as there is no cleaned text to convert.
        ASSERT_TRUE(VerifReel(s)) << c.tape;
        EXPECT_EQ(ValReel(s), c.valeur) << c.tape;
    }
}

// ---- settings --------------------------------------------------------------------

TEST_F(Module1Reglages, AppliedDefaultsAndCorrections)
{
    // No file: the defaults.
    AppliqueReglages(ReglagesParDefaut());
    Reglages r = ReglagesCourants();
    EXPECT_EQ(r.PrefFenLeft, 20);
    EXPECT_EQ(r.PrefFenTop, 50);
    EXPECT_EQ(r.PrefFenHauteur, 418);
    EXPECT_EQ(r.PrefFenLargeur, 418);
    EXPECT_EQ(r.PrefGraphLeft, 80);
    EXPECT_EQ(r.PrefGraphTop, 50);
    EXPECT_EQ(r.PrefGraphHauteur, 380);
    EXPECT_EQ(r.PrefGraphLargeur, 459);
    EXPECT_EQ(r.UniteForce, "N");
    EXPECT_EQ(r.UniteLongueur, "mm");
    EXPECT_EQ(r.NbDigitEntier, 8);
    EXPECT_EQ(r.NbDigitDeci, 3);

    // A file of zeros and empty names gives the same.
    AppliqueReglages(Reglages{});
    // Zero sizes and positions return to their defaults, but a zero integer digit count rises only
    // to the minimum of 5, not to the default 8.
    r = ReglagesCourants();
    EXPECT_EQ(r.PrefFenLeft, 20);
    EXPECT_EQ(r.PrefGraphLargeur, 459);
    EXPECT_EQ(r.UniteLongueur, "mm");
    EXPECT_EQ(r.NbDigitEntier, 5);  // 0 is below 5
    EXPECT_EQ(r.NbDigitDeci, 0);    // 0 is a valid count of decimals
}

TEST_F(Module1Reglages, DigitCountsAreCorrectedAndBounded)
{
    // Applied integer counts are held between 5 and 30. A negative decimal count becomes 3, the
    // default, instead of the nearest bound, and one above 30 becomes 30. The int64_t extremes
    // check that the correction itself does not overflow.
    struct Cas { int64_t ent, deci, entAttendu, deciAttendu; } cas[] = {
        {4, -1, 5, 3}, {5, 0, 5, 0}, {12, 6, 12, 6}, {30, 30, 30, 30}, {31, 31, 30, 30},
        {std::numeric_limits<int64_t>::max(), 1000, 30, 30},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min(), 5, 3},
    };
    for (const auto& c : cas) {
        Reglages lus = ReglagesParDefaut();
        lus.NbDigitEntier = c.ent;
        lus.NbDigitDeci = c.deci;
        AppliqueReglages(lus);
        // The cast gives a plain integer to compare, since these variables limit what is assigned
        // to them.
        EXPECT_EQ(int64_t(NbDigitEntier), c.entAttendu) << c.ent;
        EXPECT_EQ(int64_t(NbDigitDeci), c.deciAttendu) << c.deci;
    }
    // Every direct writer is bounded too; small values stay as they are during a run.
    NbDigitEntier = 1000;
    NbDigitDeci = 31;
    EXPECT_EQ(int64_t(NbDigitEntier), 30);
    EXPECT_EQ(int64_t(NbDigitDeci), 30);
    // The minimum of 5 belongs to AppliqueReglages alone, so a direct assignment of 2 stays.
    NbDigitEntier = 2;
    NbDigitDeci = 0;
    EXPECT_EQ(int64_t(NbDigitEntier), 2);
    EXPECT_EQ(int64_t(NbDigitDeci), 0);
}

TEST_F(Module1Reglages, WindowsOutsideTheScreenAreaComeBackToTheirDefaults)
{
    Reglages lus = ReglagesParDefaut();
    lus.PrefFenLeft = -300;
    lus.PrefFenTop = 10;
    lus.PrefGraphLeft = 700;
    lus.PrefGraphTop = 24;
    lus.UniteForce = "lbf";
    // Here 0 is the lowest accepted left and 25 the lowest accepted top. Left -300 and tops 10 and
    // 24 fall back to 20, 50 and 50. Each coordinate is judged alone: the graph window keeps its
    // left of 700 although its top is corrected.
    const ZoneEcran zone{0, 25};
    AppliqueReglages(lus, &zone);
    EXPECT_EQ(PrefFenLeft, 20);
    EXPECT_EQ(PrefFenTop, 50);
    EXPECT_EQ(PrefGraphLeft, 700);
    EXPECT_EQ(PrefGraphTop, 50);
    EXPECT_EQ(UniteForce, "lbf");

    // Without a zone the positions are taken as they are.
    AppliqueReglages(lus);
    EXPECT_EQ(PrefFenLeft, -300);
    EXPECT_EQ(PrefFenTop, 10);
}

// ---- units -----------------------------------------------------------------------

TEST_F(Module1Reglages, UnitFactorsAndTheBeepOfAnUnknownName)
{
    // Factors are newtons per unit, so a ton is 1000 * 9.81 = 9810.
    struct Cas { const char* nom; double facteur; } forces[] = {
        {"N", 1}, {"Kg", 9.81}, {"kg", 9.81}, {"ton", 9810}, {"lbf", 4.4497405},
    };
    // Factors are units per metre: 1000 for mm, 1 for m.
    struct Cas2 { const char* nom; double facteur; } longueurs[] = {
        {"mm", 1000}, {"cm", 100}, {"dm", 10}, {"m", 1}, {"M", 1}, {"in", 39.370079},
        {"ft", 3.2808334}, {"yd", 1.0936133},
    };
    IhmRecorder rec;
    // The units given, never the default ones.
    UniteForce = "ton";
    // With ton and ft set program-wide, a lookup that ignored its argument would return 9810 for
    // "N" and fail.
    UniteLongueur = "ft";
    for (const auto& c : forces) EXPECT_DOUBLE_EQ(FacteurForce({c.nom, "m"}), c.facteur) << c.nom;
    for (const auto& c : longueurs) EXPECT_NEAR(FacteurLongueur({"N", c.nom}), c.facteur, 1e-7) << c.nom;
    EXPECT_EQ(rec.beeps, 0);

    // Names must match exactly, so the trailing space makes "mm " unknown. An unknown name counts
    // as factor 1.
    for (const char* nom : {"", "kN", "mm "}) {
        const Unites u{nom, nom};
        EXPECT_EQ(FacteurForce(u), 1.0) << nom;
        EXPECT_EQ(FacteurLongueur(u), 1.0) << nom;
    }
    // Three names, each looked up once as a force and once as a length, make six beeps.
    EXPECT_EQ(rec.beeps, 6);  // one per lookup, nothing cached
    EXPECT_TRUE(rec.messages.empty());
}

TEST_F(Module1Reglages, ModulusInMPaShownInTheGivenUnits)
{
    // E [F/L2] = E [MPa] * 1e6 / (FacteurForce * FacteurLongueur^2).
    IhmRecorder rec;
    // For N and mm the conversion cancels out: 210000 * 1e6 / (1 * 1000 * 1000) = 210000. For ton
    // and m only the force factor divides.
    struct Cas { const char* force; const char* longueur; double attendu; } cas[] = {
        {"N", "mm", 210000}, {"N", "m", 2.1e11}, {"ton", "m", 2.1e11 / 9810},
    };
    for (const auto& c : cas) {
        const Unites u{c.force, c.longueur};
        const double fl = FacteurLongueur(u);
        EXPECT_DOUBLE_EQ(210000 * 1e6 / (FacteurForce(u) * fl * fl), c.attendu);
        EXPECT_EQ(u.Contrainte(), std::string(c.force) + "/" + c.longueur + "2");
    }
}

// ---- plane geometry --------------------------------------------------------------

TEST(Module1Geometrie, CalculAngleByQuadrant)
{
    // The function works with pi rounded to 3.141592654, about 4e-10 off, so expected values use
    // the same constants to meet the 1e-15 tolerance. A tiny positive x counts as vertical and
    // gives the rounded half pi, but x = -1e-12 still goes through the arctangent, which differs
    // by about 2e-10. The origin gives plus half pi.
    struct Cas { double x, y, angle; } cas[] = {
        {0, 0, 1.570796327}, {0, -2, -1.570796327}, {-1, 0, 3.141592654},
        {1, 1, std::atan(1.0)}, {4e-11, 1, 1.570796327}, {4e-11, -1, -1.570796327},
        {2, 0, 0}, {1, -1, -std::atan(1.0)}, {-1, 1, 3.141592654 - std::atan(1.0)},
        {-1, -1, std::atan(1.0) - 3.141592654}, {-1, -1e-9, 1e-9 - 3.141592654},
        {-1e-12, 1, 3.141592654 - std::atan(1e12)},
    };
    for (const auto& c : cas) EXPECT_NEAR(CalculAngle(c.x, c.y), c.angle, 1e-15) << c.x << ", " << c.y;
    // NaN compares unequal even to itself, so the result needs isnan.
    EXPECT_TRUE(std::isnan(CalculAngle(nan_, 1)));
}

TEST(Module1Geometrie, RotationPlanTurnsTowardTheYAxis)
{
    // A positive right angle takes (1, 0) to (0, 1). The rounded angle 1.570796327 leaves x near
    // -2e-10 instead of 0, which is why the checks below allow 1e-9.
    struct Cas { double x, y, a, x2, y2; } cas[] = {
        {1, 0, 1.570796327, 0, 1}, {0, 1, 1.570796327, -1, 0}, {2, 0, 3.141592654, -2, 0},
        {1, 1, -0.7853981634, std::sqrt(2.0), 0}, {3, 4, 0, 3, 4},
    };
    for (const auto& c : cas) {
        double x = c.x, y = c.y;
        // Both coordinates are replaced in place, hence the fresh copies for each case.
        RotationPlan(x, y, c.a);
        EXPECT_NEAR(x, c.x2, 1e-9);
        EXPECT_NEAR(y, c.y2, 1e-9);
    }
}

TEST(Module1Geometrie, CoefPolynome3MatchesEndValuesAndSlopes)
{
    // (0, 0, 1, 0, 1): 3s^2 - 2s^3. (1, -1, 7, 11, 2): s^3 - s + 1.
    std::vector<double> coef(6, 99.0);
    // The arguments are start value, start slope, end value, end slope and length. Coefficients
    // are stored from the cube down to the constant, and the 99s past the fourth place must
    // survive.
    CoefPolynome3(0, 0, 1, 0, 1, coef);
    EXPECT_EQ(coef, (std::vector<double>{-2, 3, 0, 0, 99, 99}));
    std::array<double, 4> c{};
    // For s^3 - s + 1, the value at 0 is 1 with slope -1, and at 2 it is 8 - 2 + 1 = 7 with slope
    // 3 * 4 - 1 = 11.
    CoefPolynome3(1, -1, 7, 11, 2, c);
    EXPECT_DOUBLE_EQ(c[0], 1);
    EXPECT_DOUBLE_EQ(c[1], 0);
    EXPECT_DOUBLE_EQ(c[2], -1);
    EXPECT_DOUBLE_EQ(c[3], 1);
    std::vector<double> court;
    // A vector that is too short is enlarged to the four coefficients.
    CoefPolynome3(0, 0, 1, 0, 1, court);
    EXPECT_EQ(court, (std::vector<double>{-2, 3, 0, 0}));
}
