#include "common/Module1.h"

#include "common/cArray.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Module1 {

namespace {

// |x| rounded to `decimales` places, halves away from zero, as "digits.digits"
// ("digits" alone when decimales is 0). Exact: to_chars gives the correctly rounded
// decimal text, with ties to even; a true tie is fixed up here.
std::string Arrondi(double ax, int64_t decimales)
{
    std::vector<char> b(static_cast<size_t>(decimales) + 340);
    auto r = std::to_chars(b.data(), b.data() + b.size(), ax, std::chars_format::fixed,
                           static_cast<int>(decimales));
    std::string s(b.data(), r.ptr);

    // A double is m / 2^f with m odd: its decimal expansion has exactly f fractional
    // digits, the last being 5. So x lies exactly halfway when f == decimales + 1.
    int ex = 0;
    double mant = std::frexp(ax, &ex);  // ax = mant * 2^ex, 0.5 <= mant < 1
    if (mant == 0.0) return s;
    uint64_t m = static_cast<uint64_t>(std::ldexp(mant, 53));
    int64_t f = 53 - ex;
    while ((m & 1u) == 0) { m >>= 1; --f; }
    if (f != decimales + 1) return s;

    // Exact text with one more digit (a 5), then round its magnitude up.
    r = std::to_chars(b.data(), b.data() + b.size(), ax, std::chars_format::fixed,
                      static_cast<int>(decimales + 1));
    s.assign(b.data(), r.ptr);
    s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    int64_t i = static_cast<int64_t>(s.size()) - 1;
    for (; i >= 0; --i) {
        if (s[i] == '.') continue;
        if (s[i] == '9') { s[i] = '0'; continue; }
        ++s[i];
        break;
    }
    if (i < 0) s.insert(s.begin(), '1');
    return s;
}

} // namespace

std::string FormatMasque(double x, const std::string& masque)
{
    // Split the mask at its first point; the first "-" or "+" is the sign's place.
    const size_t point = masque.find('.');
    const std::string masqueEnt = masque.substr(0, point);
    const std::string masqueDec = point == std::string::npos ? std::string() : masque.substr(point + 1);
    const size_t posSigne = masque.find_first_of("+-");
    const bool signeToujours = posSigne != std::string::npos && masque[posSigne] == '+';

    int64_t decimales = 0;
    for (char c : masqueDec) if (c == '0' || c == '#') ++decimales;

    std::string chiffresEnt, chiffresDec;
    bool negatif = std::signbit(x);
    std::string special;
    if (std::isnan(x)) {
        special = "NaN";
        negatif = false;
    } else if (std::isinf(x)) {
        special = "Inf";
    } else {
        const std::string a = Arrondi(std::fabs(x), decimales);
        const size_t p = a.find('.');
        chiffresEnt = a.substr(0, p);
        if (p != std::string::npos) chiffresDec = a.substr(p + 1);
        // No sign on a value that shows as zero.
        if (a.find_first_of("123456789") == std::string::npos) negatif = false;
        // Significant integer digits only: "#" shows nothing for a zero integer part.
        size_t z = chiffresEnt.find_first_not_of('0');
        chiffresEnt = z == std::string::npos ? std::string() : chiffresEnt.substr(z);
    }

    std::string signe;
    if (negatif) signe = "-";
    else if (signeToujours) signe = "+";

    if (!special.empty()) {
        if (posSigne == std::string::npos && negatif) return "-" + special;
        return signe + special;
    }

    std::string r;
    bool signePlace = false;
    auto placeSigne = [&](size_t pos) {
        if (pos == posSigne) { r += signe; signePlace = true; return true; }
        return false;
    };

    // Integer part: digit positions filled from the right; digits beyond the positions
    // all go at the first one, so the integer part is never cut.
    int64_t positions = 0;
    for (char c : masqueEnt) if (c == '0' || c == '#') ++positions;
    const int64_t nbChiffres = static_cast<int64_t>(chiffresEnt.size());
    int64_t rang = 0;        // index of the digit position being written
    bool commence = false;   // once a digit or a forced zero is out, every position shows
    for (size_t i = 0; i < masqueEnt.size(); ++i) {
        const char c = masqueEnt[i];
        if (placeSigne(i)) continue;
        if (c != '0' && c != '#') { r += c; continue; }
        const int64_t depuisDroite = positions - 1 - rang;  // digits to the right of this one
        if (rang == 0 && nbChiffres > positions) {
            r += chiffresEnt.substr(0, static_cast<size_t>(nbChiffres - positions + 1));
            commence = true;
        } else if (depuisDroite < nbChiffres) {
            r += chiffresEnt[static_cast<size_t>(nbChiffres - 1 - depuisDroite)];
            commence = true;
        } else if (c == '0' || commence) {
            r += '0';
            commence = true;
        }
        ++rang;
    }
    if (positions == 0) r += chiffresEnt;

    if (point != std::string::npos) {
        r += SeparateurDecimal();
        // Trailing "#" decimals drop their zeros.
        std::string genres;
        for (char c : masqueDec) if (c == '0' || c == '#') genres += c;
        size_t garde = chiffresDec.size();
        while (garde > 0 && genres[garde - 1] == '#' && chiffresDec[garde - 1] == '0') --garde;
        size_t j = 0;
        for (size_t i = 0; i < masqueDec.size(); ++i) {
            const char c = masqueDec[i];
            if (placeSigne(point + 1 + i)) continue;
            if (c == '0' || c == '#') {
                if (j < garde) r += chiffresDec[j];
                ++j;
            } else {
                r += c;
            }
        }
    }
    if (!signePlace) r.insert(0, signe);
    return r;
}

std::string FormatNombre(double x)
{
    std::string masque = "-";
    const int64_t diese = int64_t(NbDigitEntier) - 2;
    if (diese > 0) masque.append(static_cast<size_t>(diese), '#');
    masque += "0.";
    if (NbDigitDeci > 0) masque.append(static_cast<size_t>(int64_t(NbDigitDeci)), '0');
    return FormatMasque(x, masque);
}

std::string FormatColonne(int64_t nbEnt, int64_t nbDec)
{
    if (nbEnt < 5) nbEnt = 5;
    if (nbDec < 0) nbDec = 2;
    nbEnt = BorneNbDigit(nbEnt);
    nbDec = BorneNbDigit(nbDec);
    const int64_t largeur = nbDec != 0 ? nbEnt + nbDec + 1 : nbEnt;
    std::string f = FormatMasque(static_cast<double>(largeur), "00");
    f += '-';
    f.append(static_cast<size_t>(nbEnt - 2), '#');
    f += '0';
    if (nbDec > 0) {
        f += '.';
        f.append(static_cast<size_t>(nbDec), '0');
    }
    return f;
}

std::string FormatDroite(double x, int64_t largeur, const std::string& masque)
{
    std::string s = FormatMasque(x, masque);
    if (largeur > static_cast<int64_t>(s.size())) s.insert(0, static_cast<size_t>(largeur) - s.size(), ' ');
    return s;
}

std::string FormatScientifique(double x, int64_t decimales)
{
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
    decimales = BorneNbDigit(decimales < 0 ? 0 : decimales);
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, x, std::chars_format::scientific, static_cast<int>(decimales));
    std::string s(b, r.ptr);
    const char separateur = SeparateurDecimal();
    for (char& c : s) {
        if (c == '.') c = separateur;
        else if (c == 'e') c = 'E';
    }
    return s;
}

namespace {

// A column format is its width on two digits, then its mask; false for anything else.
bool LitFormat(const cArray& t, int64_t c, int64_t& largeur, int64_t& decimales)
{
    if (c < 0 || c >= static_cast<int64_t>(t.FormatCol.size())) return false;
    const std::string& f = t.FormatCol[static_cast<size_t>(c)];
    if (f.size() < 2 || f[0] < '0' || f[0] > '9' || f[1] < '0' || f[1] > '9') return false;
    largeur = (f[0] - '0') * 10 + (f[1] - '0');
    decimales = 0;
    const size_t point = f.find('.', 2);
    if (point != std::string::npos)
        for (size_t i = point + 1; i < f.size(); ++i)
            if (f[i] == '0' || f[i] == '#') ++decimales;
    return true;
}

// Whether |x| shows only zeros at `decimales` places. Most values are decided by a
// comparison; those near half a unit of the last place are rounded as shown.
bool AffichageNul(double x, int64_t decimales, double pas)
{
    const double a = std::fabs(x);
    if (a >= pas) return false;
    if (a < 0.49 * pas) return true;
    return Arrondi(a, decimales).find_first_of("123456789") == std::string::npos;
}

} // namespace

bool ColonneEnScientifique(const cArray& t, int64_t colonne)
{
    int64_t largeur = 0, decimales = 0;
    if (colonne < 1 || colonne > t.NbColonnes || !LitFormat(t, colonne, largeur, decimales)) return false;
    const double pas = std::pow(10.0, -static_cast<double>(decimales));
    bool valeur = false;
    for (int64_t r = 1; r <= t.NbLignes; ++r) {
        const double v = t.Get(r, colonne);
        if (!std::isfinite(v) || !AffichageNul(v, decimales, pas)) return false;
        valeur = valeur || v != 0.0;
    }
    return valeur;
}

std::string TexteCellule(const cArray& t, int64_t rangee, int64_t colonne, bool scientifique)
{
    int64_t largeur = 0, decimales = 0;
    if (!scientifique || !LitFormat(t, colonne, largeur, decimales)) return t.Printf(rangee, colonne);
    std::string s = FormatScientifique(t.Get(rangee, colonne), decimales);
    if (largeur > static_cast<int64_t>(s.size())) s.insert(0, static_cast<size_t>(largeur) - s.size(), ' ');
    return s;
}

std::string FormatDuree(int64_t ticks)
{
    // Rounded down, also for a negative count.
    auto plancher = [](int64_t a, int64_t b) {
        int64_t q = a / b;
        if (a % b != 0 && a < 0) --q;
        return q;
    };
    const int64_t s = plancher(ticks, 60);
    const int64_t m = plancher(s, 60);
    const int64_t h = plancher(m, 60);
    return TexteEntier(h) + " h " + TexteEntier(m - 60 * h) + " m " + TexteEntier(s - 60 * m) + " s";
}

bool EgalApprox(double a, double b)
{
    if (a == b) return true;
    const double pa = a * 1e10;
    const double pb = b * 1e10;
    // Products beyond the range are whole numbers already: only a == b would do.
    if (!std::isfinite(pa) || !std::isfinite(pb)) return false;
    // Rounded in double precision: no conversion to an integer type can overflow.
    return std::round(pa) == std::round(pb);
}

// Follows EgalApprox step for step: a product beyond the range only equals itself,
// and +0.0 stands for both signed zeros.
CleApprox CleEgalApprox(double a)
{
    if (std::isnan(a)) return CleApprox{};
    const double p = a * 1e10;
    if (!std::isfinite(p)) return CleApprox{2, a};
    return CleApprox{1, std::round(p) + 0.0};
}

} // namespace Module1
