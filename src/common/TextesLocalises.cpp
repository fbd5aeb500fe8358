/*
 * Includes the list in TextesLocalises.def twice, under two meanings of KV_TEXTE: first as the
 * rows of a table, then as the bodies of the getters. The getters pass their key and default to
 * Localise without consulting the table, which serves TousLesTextes and the index of TexteParCle.
 * The Module1 functions at the end pick or join getter results, or put unit names in brackets.
 */
#include "common/TextesLocalises.h"

#include <unordered_map>

std::string Localise(const std::string& cle, const std::string& defaut, const std::string& langue)
{
    // No translation table exists; the key and language only matter once one does.
    (void)cle;
    (void)langue;
    return defaut;
}

const std::vector<TexteLocalise>& TousLesTextes()
{
    // Adjacent literals join, so Module1 and erreur01 give "Module1.erreur01", spelled as in the
    // key the getters pass.
    static const std::vector<TexteLocalise> textes = {
#define KV_TEXTE(module, nom, defaut) {#module, #nom, #module "." #nom, defaut},
#include "common/TextesLocalises.def"
#undef KV_TEXTE
    };
    return textes;
}

const TexteLocalise* TexteParCle(const std::string& cle)
{
    // Built on the first call. Its pointers stay valid because the table is a static const vector;
    // emplace keeps the first row if a key occurs twice.
    static const std::unordered_map<std::string, const TexteLocalise*> index = [] {
        std::unordered_map<std::string, const TexteLocalise*> m;
        for (const TexteLocalise& t : TousLesTextes()) m.emplace(t.cle, &t);
        return m;
    }();
    auto it = index.find(cle);
    return it == index.end() ? nullptr : it->second;
}

#define KV_TEXTE(module, nom, defaut) \
    std::string module::nom(const std::string& langue) { return Localise(#module "." #nom, defaut, langue); }
#include "common/TextesLocalises.def"
#undef KV_TEXTE

namespace Module1 {

std::string TitrePbCode(int64_t typePb, const std::string& langue)
{
    switch (typePb) {
    case 12: return TitrePb12(langue);
    case 13: return TitrePb13(langue);
    case 22: return TitrePb22(langue);
    case 23: return TitrePb23(langue);
    case 31: return TitrePb31(langue);
    case 32: return TitrePb32(langue);
    case 41: return TitrePb41(langue);
    case 52: return TitrePb52(langue);
    default: return std::string();
    }
}

std::string SuffixeL(const std::string& uniteLongueur) { return " [" + uniteLongueur + "]"; }
std::string SuffixeL2(const std::string& uniteLongueur) { return " [" + uniteLongueur + "2]"; }
std::string SuffixeL4(const std::string& uniteLongueur) { return " [" + uniteLongueur + "4]"; }

std::string SuffixeFL2(const std::string& uniteForce, const std::string& uniteLongueur)
{
    return " [" + uniteForce + "/" + uniteLongueur + "2]";
}

std::string OngletsSections(const std::string& langue)
{
    // The separator stands between names only, with none after the last.
    const std::string crlf = "\r\n";
    return rond(langue) + crlf + tube(langue) + crlf + rectangle(langue) + crlf + tuberectangle(langue);
}

}  // namespace Module1
