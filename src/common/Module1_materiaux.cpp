/*
 * Fills the table of materials, either from a semicolon-separated text file or from sixteen
 * built-in entries. ReadMaterial loads the whole file, brings its text to UTF-8, cuts it into
 * lines and then fields, and replaces TabMateriaux; LoadMaterial calls it and falls back on the
 * built-in rows when it returns 0. After a load, row 0 carries the number of materials as text in
 * its first field, and the materials follow from index 1.
 */
#include "common/Module1.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Module1 {

// Before a load there are three rows, and row 0 has no count written in it.
std::vector<LigneMateriau> TabMateriaux(3);

namespace {

// True when s is well-formed UTF-8 (no overlong forms, no surrogates).
bool EstUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t suite = 0;
        unsigned cp = 0;
        if (c < 0x80) { ++i; continue; }
        // C0 and C1 could only begin overlong forms, and F5 and above would pass 0x10FFFF, so
        // neither range is accepted as a lead byte.
        if (c >= 0xC2 && c <= 0xDF) { suite = 1; cp = c & 0x1Fu; }
        else if (c >= 0xE0 && c <= 0xEF) { suite = 2; cp = c & 0x0Fu; }
        else if (c >= 0xF0 && c <= 0xF4) { suite = 3; cp = c & 0x07u; }
        else return false;
        // i + suite is the index of the sequence's last byte: a sequence cut short by the end of
        // the text is refused before it is read.
        if (i + suite >= s.size()) return false;
        for (size_t k = 1; k <= suite; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Two-byte forms need no check here, since starting at C2 already gives at least 0x80. E0
        // 80 80 gives 0, below 0x800, and is refused.
        if ((suite == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (suite == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += suite + 1;
    }
    return true;
}

// Three bytes at most, enough for code points up to 0xFFFF, which covers what DepuisWindows1252
// passes. For example 0xE9 becomes C3 A9.
void AjouteUtf8(std::string& r, unsigned cp)
{
    if (cp < 0x80) {
        r += static_cast<char>(cp);
    } else if (cp < 0x800) {
        r += static_cast<char>(0xC0 | (cp >> 6));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        r += static_cast<char>(0xE0 | (cp >> 12));
        r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        r += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A file written by a Windows editor in its ANSI code page.
std::string DepuisWindows1252(const std::string& s)
{
    static const unsigned short de80a9F[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string r;
    r.reserve(s.size() + s.size() / 4);
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Outside 0x80 to 0x9F, the byte's value is its code point.
        if (c >= 0x80 && c <= 0x9F) AjouteUtf8(r, de80a9F[c - 0x80]);
        else AjouteUtf8(r, c);
    }
    return r;
}

// Lines split at CR, LF or CRLF; a last line without its end counts.
std::vector<std::string> Lignes(const std::string& texte)
{
    std::vector<std::string> lignes;
    std::string courante;
    for (size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '\r' || c == '\n') {
            lignes.push_back(courante);
            courante.clear();
            // The LF of a CRLF is skipped, or it would add an empty line, at which ReadMaterial
            // stops reading.
            if (c == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            courante += c;
        }
    }
    if (!courante.empty()) lignes.push_back(courante);
    return lignes;
}

// The six fields of a line; missing ones empty, extra ones ignored.
LigneMateriau Champs(const std::string& ligne)
{
    LigneMateriau champs;
    size_t debut = 0;
    for (size_t k = 0; k < champs.size(); ++k) {
        const size_t fin = ligne.find(';', debut);
        // After a final ';', debut equals the line's length, which substr accepts, giving an empty
        // field.
        champs[k] = ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    return champs;
}

} // namespace

// Returns the number of materials. 0 has two cases: an unreadable file leaves the table as it was,
// while a file without materials leaves row 0 alone, with a count of zero.
int64_t ReadMaterial(const std::string& chemin)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(chemin), ec)) return 0;
    std::ifstream f(std::filesystem::u8path(chemin), std::ios::binary);
    if (!f) return 0;
    std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return 0;
    // Removed before the split, or the mark would become part of the first material's name.
    if (texte.compare(0, 3, "\xEF\xBB\xBF") == 0) texte.erase(0, 3);
    // The choice is made for the whole text: one malformed sequence has every byte converted as
    // Windows-1252.
    if (!EstUtf8(texte)) texte = DepuisWindows1252(texte);

    std::vector<LigneMateriau> materiaux;
    for (const std::string& ligne : Lignes(texte)) {
        LigneMateriau champs = Champs(ligne);
        // The first line with an empty first field ends the list, even if others follow.
        if (champs[0].empty()) break;
        // The first two fields are kept as text; the others must pass VerifReel or become "0".
        for (size_t k = 2; k < champs.size(); ++k)
            if (!VerifReel(champs[k])) champs[k] = "0";
        materiaux.push_back(std::move(champs));
    }

    const int64_t n = static_cast<int64_t>(materiaux.size());
    TabMateriaux.assign(1, LigneMateriau{});
    TabMateriaux[0][0] = TexteEntier(n);
    TabMateriaux.insert(TabMateriaux.end(), materiaux.begin(), materiaux.end());
    return n;
}

void LoadMaterial(const std::string& chemin)
{
    if (ReadMaterial(chemin) > 0) return;
    // The escapes are UTF-8 bytes, the encoding ReadMaterial also stores.
    static const LigneMateriau integres[16] = {
        {"Acier XC10", "Steel C10xx", "216000", "86400", "0.29", "7.80"},
        {"Acier C45", "Steel C1045", "200000", "80000", "0.24", "7.80"},
        {"Acier 35NCD4", "Steel 35NCD4", "200000", "80000", "0.24", "7.80"},
        {"Fonte grise courante", "Cast Iron (current gray)", "90000", "36000", "0.29", "7.20"},
        {"Alliage AU 4 G", "Alloy AU 4 G", "72000", "28800", "0.32", "2.80"},
        {"Alliage AU 2 GN", "Alloy AU 2 GN", "75000", "30000", "0.34", "2.80"},
        {"Laiton Cu Zn 5", "Brass CU Zn 5", "125000", "50000", "0.38", "8.30"},
        {"Laiton Cu Zn 40", "Brass Cu Zn 40", "105000", "42000", "0.34", "8.30"},
        {"Bronze au beryllium", "Bronzes (with Beryllium)", "130000", "52000", "0.34", "8.25"},
        {"Beryllium", "Beryllium", "300000", "120000", "0.05", "1.85"},
        {"B\xC3\xA9ton", "Concrete", "27000", "11250", "0.20", "2.20"},
        {"Granit", "Granite", "60000", "23600", "0.27", "2.7012"},
        {"Bois Ch\xC3\xAAne", "Wood Oak", "10000", "500", "0.4", "0.80"},
        {"Bois pin Sylvestre", "Wood resinous", "17000", "1000", "0.45", "0.60"},
        {"Plexiglas", "Plexiglass", "2900", "1160", "0.40", "1.80"},
        {"Verre", "Glass", "60000", "24000", "0.20", "2.50"},
    };
    TabMateriaux.assign(1, LigneMateriau{});
    // Must agree with the size of integres: the insertion below follows the array, but this text
    // does not.
    TabMateriaux[0][0] = "16";
    TabMateriaux.insert(TabMateriaux.end(), std::begin(integres), std::end(integres));
}

} // namespace Module1
