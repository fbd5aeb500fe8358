/*
 * Checks the table of interface texts against the getters that return them. The getters are listed
 * by expanding the same .def file with a local KV_TEXTE macro, so each one is paired with its
 * "module.name" key and compared with the default held under that key. Other tests fix the exact
 * characters of chosen texts, the numbering and case of the error keys, and the labels built by
 * joining a title and a unit.
 */
#include "common/TextesLocalises.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Getter = std::string (*)(const std::string&);

// Pairs a key with a plain function pointer, so that getters from different modules can be called
// in one loop.
struct GetterParCle {
    const char* cle;
    Getter getter;
};

// Every getter, paired with the key it must look up.
const GetterParCle kGetters[] = {
#define KV_TEXTE(module, nom, defaut) {#module "." #nom, &module::nom},
#include "common/TextesLocalises.def"
#undef KV_TEXTE
};

TEST(TextesLocalises, TableHoldsEachModuleCountWithUniqueWellFormedKeys)
{
    std::map<std::string, int> parModule;
    std::set<std::string> cles;
    for (const TexteLocalise& t : TousLesTextes()) {
        ++parModule[t.module];
        // insert() reports false in second when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(cles.insert(t.cle).second) << "duplicate key " << t.cle;
        EXPECT_EQ(t.cle, t.module + "." + t.nom);
        EXPECT_FALSE(t.defaut.empty()) << t.cle;
    }
    // Adding or removing a text means changing its module's count here. Comparing whole maps also
    // fails on a module that is not listed.
    const std::map<std::string, int> attendu = {
        {"Module1", 209}, {"ItemsMenus", 33}, {"HelpPrefs", 9}, {"HelpCaract", 2}, {"HelpFenetre", 55}};
    EXPECT_EQ(parModule, attendu);
}

TEST(TextesLocalises, EveryGetterReturnsTheDefaultOfItsKeyOnEachCall)
{
    // Equal sizes ensure that no text in the table goes without a getter in the loop below.
    ASSERT_EQ(std::size(kGetters), TousLesTextes().size());
    for (const GetterParCle& g : kGetters) {
        const TexteLocalise* t = TexteParCle(g.cle);
        // Fatal, since t is dereferenced just after.
        ASSERT_NE(t, nullptr) << g.cle;
        EXPECT_EQ(g.getter(std::string()), t->defaut) << g.cle;
        EXPECT_EQ(g.getter(std::string()), t->defaut) << g.cle << " (second call)";
        // A language without a translation must fall back to the default text, not to an empty
        // one.
        EXPECT_EQ(g.getter("fr"), t->defaut) << g.cle << " (no translation held)";
    }
}

TEST(TextesLocalises, TextsKeepTheirEdgeCharacters)
{
    struct Cas {
        std::string obtenu;
        std::string attendu;
    };
    // Compared byte for byte, so a trailing space, tab or quote is part of the text. \xC2\xB0 is
    // the degree sign in UTF-8, and the space after it also ends the hex escape.
    const Cas cas[] = {
        {Module1::erreur38(), "Two points are too close or overlapping. Lines: "},
        {Module1::FpDefPerimetre(), "Def. perimeter\t"},
        {Module1::Message05(), "Adding nodes to the entire domain\""},
        {Module1::Titre09(), "Page "},
        {Module1::Titre81(), "Element N\xC2\xB0 "},
        {Module1::Erreur10(), "Few pivots are too small to solve the system."},
        {Module1::Erreur12(), "The element is not enumerate properly"},
        {Module1::langage(), "en"},
        {ItemsMenus::Mapropos(), "About Kalvendora..."},
        {HelpPrefs::HelpCbVerifDonnees(),
         "If on: the program will check the coherence of the data before undertaking calculation. "},
        {HelpFenetre::HelpRBmise(), "Draw the  von Mise stresse curve of element."},
        {HelpFenetre::HelpButLoupe(),
         "Zoom the graph. The key \"+\" of KeyBoard, and , alt-scroll has the same effcet."},
        {HelpFenetre::HelpButLoupe1(),
         "diZoom the graph. The Key \"-\" of KeyBoard, and alt-scroll has the same effect."},
        {HelpFenetre::HelpBtMaillage(),
         "Generates nodes and elements inside the perimeter defined. The area defined by perimeter "
         "becomes meshed with the size of the \tmesh.\t"},
    };
    for (const Cas& c : cas) EXPECT_EQ(c.obtenu, c.attendu);
    // 14 visible characters and the tab.
    EXPECT_EQ(Module1::FpDefPerimetre().size(), 15u);
    EXPECT_EQ(Module1::Message05().size(), 34u);
}

TEST(TextesLocalises, ErrorKeysFollowTheirNumberingAndCase)
{
    std::set<std::string> erreurs;
    // rfind(prefix, 0) looks only at position 0, so this is a "starts with" test. Both cases are
    // collected because the names differ in it.
    for (const TexteLocalise& t : TousLesTextes())
        if (t.module == "Module1" && (t.nom.rfind("erreur", 0) == 0 || t.nom.rfind("Erreur", 0) == 0))
            erreurs.insert(t.nom);
    std::set<std::string> attendu;
    // 39 to 41 name what of a solution overflowed, 42 to 53 why a mesh was not made, 54 to
    // 56 why a mesh size was refused, 57 and 58 why a solution was refused, 59 to 61 why
    // a perimeter was refused before its mesh, 62 why a structure is refused before its
    // solution, 63 to 68 what a number field accepts, 69 why a solution was refused after
    // its refinement, 70 where the elimination stopped.
    for (int n = 1; n <= 70; ++n) {
        // These four numbers have no text, which leaves 66 names out of 70.
        if (n == 3 || n == 14 || n == 15 || n == 32) continue;
        // Two digits with a leading zero: 7 gives "07" and 42 gives "42". This holds up to 99.
        const std::string num = std::string(1, char('0' + n / 10)) + char('0' + n % 10);
        // Only 10 and 12 take the capital. Lookup is case sensitive, so "erreur10" finds nothing
        // below although "Erreur10" exists.
        attendu.insert((n == 10 || n == 12 ? "Erreur" : "erreur") + num);
    }
    EXPECT_EQ(erreurs, attendu);
    EXPECT_EQ(TexteParCle("Module1.erreur10"), nullptr);
    EXPECT_EQ(TexteParCle("module1.erreur01"), nullptr);
}

TEST(TextesLocalises, ProblemKindNameByCode)
{
    // An unknown code gives an empty name, and a negative one is not read as its absolute value.
    const std::pair<int64_t, const char*> cas[] = {
        {12, "Bars 2D"}, {13, "Bars 3D"}, {22, "Beams 2D"}, {23, "Beams 3D"},
        {31, "Plane Stresses"}, {32, "Plane Deformations"}, {41, "Board flexion"},
        {52, "Solid of revolution"}, {0, ""}, {11, ""}, {-12, ""}};
    for (const auto& [code, nom] : cas) EXPECT_EQ(Module1::TitrePbCode(code), nom) << code;
}

TEST(TextesLocalises, TitlesWithUnitsAndSectionTabs)
{
    EXPECT_EQ(Module1::Titre67() + Module1::SuffixeFL2("Kg", "cm"), "G modulus [Kg/cm2]");
    EXPECT_EQ(Module1::Titre66() + Module1::SuffixeL2("cm"), "Section [cm2]");
    EXPECT_EQ(Module1::Titre70() + Module1::SuffixeL4("cm"), "Inertia to v [cm4]");
    EXPECT_EQ(Module1::Titre72() + Module1::SuffixeL("cm"), "Ext. fibre/u [cm]");
    // The axis letter goes between title and suffix, so the title must not carry the unit itself.
    EXPECT_EQ(Module1::Titre39() + " X" + Module1::SuffixeFL2("N", "mm"), "Max. bending X [N/mm2]");
    // The names are separated by CR LF, with none after the last, which would otherwise add an
    // empty entry.
    EXPECT_EQ(Module1::OngletsSections(), "Round\r\nRound Tube\r\nRectangular\r\nTube Rectangular");
}

}  // namespace
