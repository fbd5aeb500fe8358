/*
 * Shows error messages, checks and converts typed numbers, holds the program's settings, and
 * computes unit factors and small plane geometry. A typed real goes through VerifReel, which
 * rewrites it with the locale's separator, then through ValReel, which takes either separator.
 * TexteReel and TexteEntier write numbers back without reading the locale. Settings enter the
 * globals through AppliqueReglages, which has CorrigeReglages repair them first, and are gathered
 * again by ReglagesCourants. Messages, and the beep for an unknown unit name, go to the interface
 * that ihm() gives the calling thread.
 */
#include "common/Module1.h"

#include "common/Ihm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Module1 {

// ---- messages --------------------------------------------------------------------

namespace {

// The texts may carry the carriage returns of their origin; this platform breaks
// lines on "\n".
std::string FinsDeLigne(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            r += '\n';
            // Skips the second half of a CR LF pair, so that it gives one line break and not two;
            // a lone CR still gives its own.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

void Affiche(const std::string& texte)
{
    const std::string t = FinsDeLigne(texte);
    // The beep has to come first: the box is modal, so a beep placed after it would wait until the
    // user closes it.
    ihm().Beep();
    ihm().MsgBox(t);
}

bool EstLettreE(char c) { return c == 'e' || c == 'E'; }

} // namespace

void AfficheErreur(const std::string& message) { Affiche(message); }

void AfficheErreurNum(const std::string& message, int64_t n)
{
    Affiche(message + ": " + TexteEntier(n));
}

void AfficheErreurNum2(const std::string& message, int64_t n1, int64_t n2)
{
    Affiche(message + ": \n" + TexteEntier(n1) + "\n" + TexteEntier(n2));
}

// ---- typed numbers ---------------------------------------------------------------

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

bool EstChiffre(const std::string& c) { return c.size() == 1 && EstChiffre(c[0]); }

char SeparateurDecimal()
{
    // The one place where the C library's locale is read on purpose. Only "." and ","
    // are known to the program's texts: any other mark (none in the usual locales)
    // counts as ".".
    char b[16] = {};
    std::snprintf(b, sizeof b, "%.1f", 0.1);
    return b[1] == ',' ? ',' : '.';
}

// The result is built in r and copied to s only at the very end, so every refusal leaves the text
// as typed. Under a point locale " 1,5 e-3" becomes "1.5e-3".
bool VerifReel(std::string& s)
{
    const char separateur = SeparateurDecimal();
    std::string r;
    r.reserve(s.size());
    bool separateurVu = false;
    size_t e = 0;  // position (from 1) of the exponent letter in r, 0 when none
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (EstChiffre(c)) {
            r += c;
        } else if (c == ' ') {
            continue;
        } else if (c == '.' || c == ',') {
            if (separateurVu) return false;
            separateurVu = true;
            r += separateur;
        } else if (c == '-' || c == '+') {
            // Looks at the last character kept, not the last one typed: "1e -5" passes as "1e-5",
            // while "1-5" and "--5" are refused.
            if (!r.empty() && !EstLettreE(r.back())) return false;
            r += c;
        } else if (EstLettreE(c)) {
            // Trailing blanks count as characters after the letter here.
            if (r.empty() || i + 1 == s.size() || e > 0) return false;
            r += c;
            e = r.size();
        } else {
            return false;
        }
    }
    // For "1e " the blank gets the letter past the test in the loop; here e and r.size() are both
    // 2, so it is refused. For a blank text both are 0.
    if (e == r.size()) return false;  // nothing counted, or ends on the letter
    s = r;
    return true;
}

// A sign is refused like any letter, so the result can only be digits: "1 000" becomes "1000",
// "-5" fails and stays as it was.
bool VerifEntier(std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        if (EstChiffre(c)) r += c;
        else if (c != ' ') return false;
    }
    s = r;
    return true;
}

// ---- locale-free conversions -----------------------------------------------------

double ValReel(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negatif = false;
    // The sign is kept apart because from_chars does not accept a leading "+". It is applied on
    // return, so "-0" gives -0.0.
    if (i < n && (s[i] == '-' || s[i] == '+')) negatif = s[i++] == '-';

    // Clean ASCII copy of the mantissa for from_chars, which never reads the locale.
    // `ordre` is the decimal exponent of its first non-zero digit (1 for "10", -2 for
    // "0.01"), so that a value out of range is known to be too large or too small.
    std::string m;
    bool chiffres = false, nonNul = false;
    int64_t ordre = 0, entiers = 0;
    while (i < n && EstChiffre(s[i])) {
        if (s[i] != '0' && !nonNul) nonNul = true;
        // Leading zeros do not count: "0010" has two integer digits from its first non-zero one,
        // hence an order of 1.
        if (nonNul) ++entiers;
        m += s[i++];
        chiffres = true;
    }
    if (nonNul) ordre = entiers - 1;
    if (i < n && (s[i] == '.' || s[i] == ',')) {
        m += '.';
        ++i;
        int64_t rang = 0;
        while (i < n && EstChiffre(s[i])) {
            ++rang;
            if (s[i] != '0' && !nonNul) {
                nonNul = true;
                ordre = -rang;
            }
            m += s[i++];
            chiffres = true;
        }
    }
    if (!chiffres) return 0.0;

    if (i < n && EstLettreE(s[i])) {
        size_t j = i + 1;
        bool expNegatif = false;
        if (j < n && (s[j] == '-' || s[j] == '+')) expNegatif = s[j++] == '-';
        // An exponent letter with no digit behind it is dropped, not treated as an error: "5e+",
        // which VerifReel lets through, reads as 5.
        if (j < n && EstChiffre(s[j])) {
            // Saturated far beyond any mantissa's length: the sum with `ordre` keeps
            // its sign and cannot overflow.
            constexpr int64_t plafond = int64_t(1) << 50;
            int64_t ex = 0;
            while (j < n && EstChiffre(s[j])) {
                // Tested before multiplying: ex is then below 2^50, so the product stays near
                // 1.1e16 at most, well inside int64_t. Further digits are still consumed but
                // change nothing.
                if (ex < plafond) ex = ex * 10 + (s[j] - '0');
                ++j;
            }
            if (ex > plafond) ex = plafond;
            m += expNegatif ? "e-" : "e";
            m += TexteEntier(ex);
            // With "123e400" the order goes from 2 to 402, so the range error below gives
            // infinity; with "0.01e-400" it goes from -2 to -402 and gives 0.
            ordre += expNegatif ? -ex : ex;
        }
    }

    double v = 0.0;
    if (std::from_chars(m.data(), m.data() + m.size(), v).ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone then: a value of order 0 or more is beyond the
        // largest double, one below is under the smallest.
        v = ordre >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negatif ? -v : v;
}

int64_t ValEntier(const std::string& s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool negatif = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) negatif = s[i++] == '-';
    // Accumulate as a negative number: its range holds the magnitude of INT64_MIN.
    constexpr int64_t mini = std::numeric_limits<int64_t>::min();
    int64_t v = 0;
    bool sature = false;
    while (i < n && EstChiffre(s[i])) {
        const int d = s[i++] - '0';
        // Checks that v * 10 - d still fits before computing it. The division truncates toward
        // zero, which for a negative number rounds up, so the bound is exact: with v at
        // -922337203685477580, a digit 8 is accepted and lands on INT64_MIN, while a 9 saturates.
        if (v < (mini + d) / 10) { sature = true; break; }
        v = v * 10 - d;
    }
    if (sature) return negatif ? mini : std::numeric_limits<int64_t>::max();
    if (negatif) return v;
    // INT64_MIN has no positive counterpart and negating it would overflow, so
    // "9223372036854775808" without a minus gives INT64_MAX.
    return v == mini ? std::numeric_limits<int64_t>::max() : -v;
}

std::string TexteEntier(int64_t n)
{
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, n);
    // to_chars writes no terminating null, so the end comes from r.ptr. The longest result,
    // INT64_MIN, takes 20 characters.
    return std::string(b, r.ptr);
}

std::string TexteReel(double x)
{
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    // Shortest digits that read back exactly; plain decimals where a person would
    // write them (100000 rather than 1e+05), the exponent form for the very large or small.
    char b[64];
    const double m = std::fabs(x);
    // The bounds also keep the fixed form within b: 1e300 written out would need 301 digits. Zero
    // is tested apart because it lies below 1e-5.
    const bool plain = m == 0.0 || (m >= 1e-5 && m < 1e15);
    const auto r = plain ? std::to_chars(b, b + sizeof b, x, std::chars_format::fixed)
                         : std::to_chars(b, b + sizeof b, x);
    return std::string(b, r.ptr);
}

std::string TexteReelAffiche(double x)
{
    std::string s = TexteReel(x);
    const char separateur = SeparateurDecimal();
    if (separateur != '.')
        for (char& c : s)
            if (c == '.') c = separateur;
    return s;
}

// ---- program-wide settings -------------------------------------------------------

int64_t PrefFenLeft = 0;
int64_t PrefFenTop = 0;
int64_t PrefFenHauteur = 0;
int64_t PrefFenLargeur = 0;
int64_t PrefGraphLeft = 0;
int64_t PrefGraphTop = 0;
int64_t PrefGraphHauteur = 0;
int64_t PrefGraphLargeur = 0;
std::string UniteForce;
std::string UniteLongueur;
NbChiffres NbDigitEntier;
NbChiffres NbDigitDeci;
int32_t VersionFichier = 0;
int32_t VersionFichierLu = 0;
int64_t DernierClic = 0;

Reglages ReglagesParDefaut()
{
    Reglages r;
    r.PrefFenLeft = 20;
    r.PrefFenTop = 50;
    r.PrefFenHauteur = 418;
    r.PrefFenLargeur = 418;
    r.PrefGraphLeft = 80;
    r.PrefGraphTop = 50;
    r.PrefGraphHauteur = 380;
    r.PrefGraphLargeur = 459;
    r.UniteForce = "N";
    r.UniteLongueur = "mm";
    r.NbDigitEntier = 8;
    r.NbDigitDeci = 3;
    return r;
}

// The order matters: the screen test runs first and may set a position to 0, which the next step
// turns into the default. With gauche at 0, a PrefFenLeft of -200 becomes 0, then 20. Without a
// zone a negative position is kept.
Reglages CorrigeReglages(Reglages r, const ZoneEcran* zone)
{
    if (zone) {
        if (r.PrefFenLeft < zone->gauche) r.PrefFenLeft = 0;
        if (r.PrefGraphLeft < zone->gauche) r.PrefGraphLeft = 0;
        if (r.PrefFenTop < zone->haut) r.PrefFenTop = 0;
        if (r.PrefGraphTop < zone->haut) r.PrefGraphTop = 0;
    }
    const Reglages d = ReglagesParDefaut();
    auto parDefaut = [](int64_t& v, int64_t def) { if (v == 0) v = def; };
    parDefaut(r.PrefFenLeft, d.PrefFenLeft);
    parDefaut(r.PrefFenTop, d.PrefFenTop);
    parDefaut(r.PrefFenHauteur, d.PrefFenHauteur);
    parDefaut(r.PrefFenLargeur, d.PrefFenLargeur);
    parDefaut(r.PrefGraphLeft, d.PrefGraphLeft);
    parDefaut(r.PrefGraphTop, d.PrefGraphTop);
    parDefaut(r.PrefGraphHauteur, d.PrefGraphHauteur);
    parDefaut(r.PrefGraphLargeur, d.PrefGraphLargeur);
    if (r.UniteForce.empty()) r.UniteForce = d.UniteForce;
    if (r.UniteLongueur.empty()) r.UniteLongueur = d.UniteLongueur;
    // A count of 0 is raised to 5 here, not to the default 8.
    if (r.NbDigitEntier < 5) r.NbDigitEntier = 5;
    // Zero decimals is a valid choice and stays; only a negative count is replaced.
    if (r.NbDigitDeci < 0) r.NbDigitDeci = 3;
    r.NbDigitEntier = BorneNbDigit(r.NbDigitEntier);
    r.NbDigitDeci = BorneNbDigit(r.NbDigitDeci);
    return r;
}

// Overwrites all twelve globals, so to change a single setting start from ReglagesCourants() and
// not from an empty Reglages, whose other fields would come out as defaults or minimums.
void AppliqueReglages(const Reglages& lus, const ZoneEcran* zone)
{
    const Reglages r = CorrigeReglages(lus, zone);
    PrefFenLeft = r.PrefFenLeft;
    PrefFenTop = r.PrefFenTop;
    PrefFenHauteur = r.PrefFenHauteur;
    PrefFenLargeur = r.PrefFenLargeur;
    PrefGraphLeft = r.PrefGraphLeft;
    PrefGraphTop = r.PrefGraphTop;
    PrefGraphHauteur = r.PrefGraphHauteur;
    PrefGraphLargeur = r.PrefGraphLargeur;
    UniteForce = r.UniteForce;
    UniteLongueur = r.UniteLongueur;
    NbDigitEntier = r.NbDigitEntier;
    NbDigitDeci = r.NbDigitDeci;
}

// Copies without correcting, so a round trip through AppliqueReglages can change values: a global
// position of 0 comes back as its default.
Reglages ReglagesCourants()
{
    Reglages r;
    r.PrefFenLeft = PrefFenLeft;
    r.PrefFenTop = PrefFenTop;
    r.PrefFenHauteur = PrefFenHauteur;
    r.PrefFenLargeur = PrefFenLargeur;
    r.PrefGraphLeft = PrefGraphLeft;
    r.PrefGraphTop = PrefGraphTop;
    r.PrefGraphHauteur = PrefGraphHauteur;
    r.PrefGraphLargeur = PrefGraphLargeur;
    r.UniteForce = UniteForce;
    r.UniteLongueur = UniteLongueur;
    r.NbDigitEntier = NbDigitEntier;
    r.NbDigitDeci = NbDigitDeci;
    return r;
}

// ---- units and plane geometry ----------------------------------------------------

namespace {

bool MemeNom(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    // Both names must end together. Without this "m" would match "mm", which comes first in the
    // length table, and give 1000 instead of 1.
    return i == a.size() && !b[i];
}

struct Unite {
    const char* nom;
    double facteur;
};

// Returns the factor of the first entry that matches. An unknown name only beeps, so the caller
// cannot tell its 1.0 from that of "N" or "m".
double Facteur(const std::string& nom, const Unite* table, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (MemeNom(nom, table[i].nom)) return table[i].facteur;
    ihm().Beep();
    return 1.0;
}

} // namespace

Unites UnitesDefaut() { return {UniteForce, UniteLongueur}; }

// A multiplier toward newtons: 2 "ton" are 2 * 9810 = 19620 N.
double FacteurForce(const Unites& u)
{
    static const Unite forces[] = {{"N", 1.0}, {"Kg", 9.81}, {"ton", 9810.0}, {"lbf", 4.4497405}};
    return Facteur(u.force, forces, std::size(forces));
}

// Works the other way round from FacteurForce: a length in u is divided by it to get metres, so
// 2500 "mm" are 2500 / 1000 = 2.5 m.
double FacteurLongueur(const Unites& u)
{
    static const Unite longueurs[] = {{"mm", 1000.0}, {"cm", 100.0}, {"dm", 10.0}, {"m", 1.0},
                                      {"in", 39.370079}, {"ft", 1.0 / 0.3048006}, {"yd", 1.0 / 0.9144}};
    return Facteur(u.longueur, longueurs, std::size(longueurs));
}

double CalculAngle(double x, double y)
{
    // The program has always used these nine-decimal values.
    constexpr double demiPi = 1.570796327;
    constexpr double pi = 3.141592654;
    if (x >= 0) {
        // An x that EgalApprox takes for 0 counts as vertical, which avoids dividing by it; the
        // null vector (0, 0) therefore gives a quarter turn.
        if (y >= 0) return EgalApprox(x, 0.0) ? demiPi : std::atan(y / x);
        return EgalApprox(x, 0.0) ? -demiPi : -std::atan(std::fabs(y / x));
    }
    if (y >= 0) return pi - std::atan(std::fabs(y / x));
    return std::atan(std::fabs(y / x)) - pi;
}

void RotationPlan(double& x, double& y, double a)
{
    const double c = std::cos(a), s = std::sin(a);
    // Both results are computed before either is stored, since each formula needs the old x and y.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

// The conditions at 0 give the last two coefficients directly; those at L give c2 once c3 is
// eliminated, then c3 from the slope. L must not be 0, as both divide by its square. From (0, 0)
// to (1, 1) with zero slopes, c2 = 3 and c3 = -2.
void CoefPolynome3(double y0, double p0, double yL, double pL, double L, std::array<double, 4>& coef)
{
    const double c2 = (3 * yL - 3 * y0 - pL * L - 2 * p0 * L) / (L * L);
    const double c3 = (pL - p0 - 2 * c2 * L) / (3 * L * L);
    coef[0] = c3;
    coef[1] = c2;
    coef[2] = p0;
    coef[3] = y0;
}

void CoefPolynome3(double y0, double p0, double yL, double pL, double L, std::vector<double>& coef)
{
    std::array<double, 4> c{};
    CoefPolynome3(y0, p0, yL, pL, L, c);
    // A vector longer than four keeps its size and the elements after the fourth.
    if (coef.size() < 4) coef.resize(4);
    for (size_t i = 0; i < 4; ++i) coef[i] = c[i];
}

} // namespace Module1
