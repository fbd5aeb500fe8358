#pragma once
// Localised texts: one getter per text, in the namespace of its module, each one a
// fresh lookup of "<module>.<name>" with its English default. The texts themselves
// are data in TextesLocalises.def.
#include <cstdint>
#include <string>
#include <vector>

struct TexteLocalise {
    std::string module;  // "Module1", "ItemsMenus", "HelpPrefs", "HelpCaract", "HelpFenetre"
    std::string nom;     // "erreur01"
    std::string cle;     // "Module1.erreur01"
    std::string defaut;  // the English text, UTF-8
};

// The lookup behind every getter: the text of `cle` in `langue` where a translation
// exists, else `defaut`. The program holds English only, so this is `defaut`.
std::string Localise(const std::string& cle, const std::string& defaut, const std::string& langue);

// Every text, in the order of the table.
const std::vector<TexteLocalise>& TousLesTextes();

// The text of a key, or nullptr for an unknown key (letter case counts).
const TexteLocalise* TexteParCle(const std::string& cle);

#define KV_TEXTE(module, nom, defaut) \
    namespace module { std::string nom(const std::string& langue = std::string()); }
#include "common/TextesLocalises.def"
#undef KV_TEXTE

namespace Module1 {

// Name of a problem kind from its code (12, 13, 22, 23, 31, 32, 41, 52); empty for
// any other code.
std::string TitrePbCode(int64_t typePb, const std::string& langue = std::string());

// Unit suffixes of column titles, from the force unit F and length unit L:
// " [L]", " [L2]", " [L4]" and " [F/L2]".
std::string SuffixeL(const std::string& uniteLongueur);
std::string SuffixeL2(const std::string& uniteLongueur);
std::string SuffixeL4(const std::string& uniteLongueur);
std::string SuffixeFL2(const std::string& uniteForce, const std::string& uniteLongueur);

// Tab definition of the section calculator: the four shape names joined by CR LF.
std::string OngletsSections(const std::string& langue = std::string());

}  // namespace Module1
