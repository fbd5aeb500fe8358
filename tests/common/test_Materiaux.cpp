/*
 * Checks how a semicolon-separated material file is turned into the global TabMateriaux. Row 0 of
 * that table holds the number of materials as text in its first field, and the materials follow
 * from row 1. ReadMaterial returns the count, while LoadMaterial ends with the built-in list when
 * the file yields no material. Each test writes its file into a folder of its own through the
 * fixture, which also saves the shared table and puts it back afterwards.
 */
#include "common/Module1.h"

#include "IhmRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <filesystem>
#include <fstream>

using namespace Module1;
namespace fs = std::filesystem;

namespace {

class Materiaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter separates the tests of one process, and the random number, drawn once per
        // process, makes a clash between test programs running side by side unlikely.
        static std::atomic<int> numero{0};
        static const int64_t tirage = std::random_device{}();
        dossier_ = fs::temp_directory_path() /
                   ("kv_materiaux_" + TexteEntier(tirage) + "_" + TexteEntier(numero++));
        fs::create_directories(dossier_);
        // The copy is taken before the test body runs, so a test can also inspect the starting
        // value through it.
        sauve_ = TabMateriaux;
    }
    void TearDown() override
    {
        TabMateriaux = sauve_;
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dossier_, ec);
    }
    std::string Fichier(const std::string& contenu)
    {
        // The name is fixed, so a second call in the same test replaces the first file. Binary
        // mode keeps CR and LF exactly as given, and the stream is closed before the caller gets
        // to use the path.
        const fs::path p = dossier_ / "material.csv";
        std::ofstream f(p, std::ios::binary);
        f << contenu;
        return p.string();
    }
    std::string Absent() const { return (dossier_ / "material.csv").string(); }

    // A failed ASSERT leaves only this helper, not the calling test.
    static void ExpectIntegres()
    {
        ASSERT_EQ(TabMateriaux.size(), 17u);
        EXPECT_EQ(TabMateriaux[0], (LigneMateriau{"16", "", "", "", "", ""}));
        EXPECT_EQ(TabMateriaux[1], (LigneMateriau{"Acier XC10", "Steel C10xx", "216000", "86400", "0.29", "7.80"}));
        EXPECT_EQ(TabMateriaux[4], (LigneMateriau{"Fonte grise courante", "Cast Iron (current gray)", "90000", "36000", "0.29", "7.20"}));
        EXPECT_EQ(TabMateriaux[9], (LigneMateriau{"Bronze au beryllium", "Bronzes (with Beryllium)", "130000", "52000", "0.34", "8.25"}));
        EXPECT_EQ(TabMateriaux[11], (LigneMateriau{"B\xC3\xA9ton", "Concrete", "27000", "11250", "0.20", "2.20"}));
        EXPECT_EQ(TabMateriaux[12], (LigneMateriau{"Granit", "Granite", "60000", "23600", "0.27", "2.7012"}));
        EXPECT_EQ(TabMateriaux[13], (LigneMateriau{"Bois Ch\xC3\xAAne", "Wood Oak", "10000", "500", "0.4", "0.80"}));
        EXPECT_EQ(TabMateriaux[16], (LigneMateriau{"Verre", "Glass", "60000", "24000", "0.20", "2.50"}));
        // Row 0 is skipped because only its first field is filled.
        for (size_t r = 1; r <= 16; ++r)
            for (const std::string& cellule : TabMateriaux[r]) EXPECT_FALSE(cellule.empty()) << r;
    }

    fs::path dossier_;
    std::vector<LigneMateriau> sauve_;
};

} // namespace

// TearDown restores the table after each test, so this holds even when other tests of the fixture
// ran earlier in the process.
TEST_F(Materiaux, TableHasThreeEmptyRowsBeforeLoading)
{
    // Checked on the value the program starts with, kept by the fixture.
    ASSERT_EQ(sauve_.size(), 3u);
    for (const auto& ligne : sauve_)
        for (const auto& cellule : ligne) EXPECT_TRUE(cellule.empty());
}

TEST_F(Materiaux, MissingOrUselessFileGivesTheBuiltInList)
{
    IhmRecorder rec;
    // The "x" marks the old content: a missing file must return 0 without clearing the table.
    TabMateriaux.assign(3, LigneMateriau{"x", "", "", "", "", ""});
    EXPECT_EQ(ReadMaterial(Absent()), 0);
    EXPECT_EQ(TabMateriaux.size(), 3u);  // untouched
    EXPECT_EQ(TabMateriaux[0][0], "x");
    LoadMaterial(Absent());
    ExpectIntegres();

    // A folder of that name cannot be read as a file.
    fs::create_directories(Absent());
    EXPECT_EQ(ReadMaterial(Absent()), 0);
    // The folder has to go, or Fichier could not create a file under the same name.
    fs::remove(Absent());

    // The last text has a valid second line, but its first line has an empty name and ends the
    // list at once.
    for (const char* contenu : {"", "\n", "\r\n", ";Steel;1;2;3;4\nAcier;Steel;1;2;3;4\n"}) {
        const std::string p = Fichier(contenu);
        EXPECT_EQ(ReadMaterial(p), 0);
        // Unlike a missing file, one that opens replaces the table, leaving just the row with the
        // count "0".
        ASSERT_EQ(TabMateriaux.size(), 1u);
        EXPECT_EQ(TabMateriaux[0][0], "0");
        LoadMaterial(p);
        ExpectIntegres();
    }
    EXPECT_TRUE(rec.Alerts().empty());  // silent
}

TEST_F(Materiaux, ListEndsAtTheFirstEmptyFirstField)
{
    // The blank line after C stops the reading, so D and E are ignored although they are well
    // formed.
    const std::string p = Fichier("A;a;1;2;3;4\nB;b;1;2;3;4\nC;c;1;2;3;4\n\nD;d;1;2;3;4\nE;e;1;2;3;4\n");
    EXPECT_EQ(ReadMaterial(p), 3);
    ASSERT_EQ(TabMateriaux.size(), 4u);
    EXPECT_EQ(TabMateriaux[0][0], "3");
    EXPECT_EQ(TabMateriaux[3][0], "C");
    LoadMaterial(p);  // the file's materials stand
    EXPECT_EQ(TabMateriaux.size(), 4u);
}

TEST_F(Materiaux, FieldsAreSplitCheckedAndStored)
{
    // A heading line counts as a material, giving six in all. Spaces stay in names but leave
    // numbers, a decimal comma becomes a point, missing or refused numbers become "0", and fields
    // past the sixth are dropped.
    const std::string p = Fichier(
        "Nom;Name;E;G;nu;rho\n"
        " Acier doux ;Mild steel;210 000;81000;0,3;7.85\n"
        "Bois;Wood\n"
        "Verre;Glass;60000;24000;0.2;2.5;extra;more\n"
        "Alu;Aluminium;7e4;2.6E4;0.33;\n"
        "Faux;Bad;1.2.3;-;5e;12a\n");
    EXPECT_EQ(ReadMaterial(p), 6);
    ASSERT_EQ(TabMateriaux.size(), 7u);
    EXPECT_EQ(TabMateriaux[0], (LigneMateriau{"6", "", "", "", "", ""}));
    EXPECT_EQ(TabMateriaux[1], (LigneMateriau{"Nom", "Name", "0", "0", "0", "0"}));
    EXPECT_EQ(TabMateriaux[2], (LigneMateriau{" Acier doux ", "Mild steel", "210000", "81000", "0.3", "7.85"}));
    EXPECT_EQ(TabMateriaux[3], (LigneMateriau{"Bois", "Wood", "0", "0", "0", "0"}));
    EXPECT_EQ(TabMateriaux[4], (LigneMateriau{"Verre", "Glass", "60000", "24000", "0.2", "2.5"}));
    EXPECT_EQ(TabMateriaux[5], (LigneMateriau{"Alu", "Aluminium", "7e4", "2.6E4", "0.33", "0"}));
    // "-" passes VerifReel (it checks order, not digits); the others are refused.
    EXPECT_EQ(TabMateriaux[6], (LigneMateriau{"Faux", "Bad", "0", "-", "0", "0"}));
    EXPECT_EQ(ValReel(TabMateriaux[2][4]), 0.3);
    EXPECT_EQ(ValReel(TabMateriaux[2][2]), 210000.0);
}

TEST_F(Materiaux, EveryKindOfLineEnd)
{
    // Taking CRLF as two line ends would put an empty line after A and give 1 instead of 2. In the
    // last case the real empty line stops the list before C.
    struct Cas { const char* nom; const char* contenu; } cas[] = {
        {"LF", "A;a;1;2;3;4\nB;b;5;6;7;8\n"},
        {"CR", "A;a;1;2;3;4\rB;b;5;6;7;8\r"},
        {"CRLF", "A;a;1;2;3;4\r\nB;b;5;6;7;8\r\n"},
        {"no end on the last line", "A;a;1;2;3;4\nB;b;5;6;7;8"},
        {"mixed", "A;a;1;2;3;4\r\nB;b;5;6;7;8\r"},
        {"CRLF then an empty line", "A;a;1;2;3;4\r\nB;b;5;6;7;8\r\n\r\nC;c;1;1;1;1\r\n"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ReadMaterial(Fichier(c.contenu)), 2) << c.nom;
        ASSERT_EQ(TabMateriaux.size(), 3u) << c.nom;
        EXPECT_EQ(TabMateriaux[1], (LigneMateriau{"A", "a", "1", "2", "3", "4"})) << c.nom;
        EXPECT_EQ(TabMateriaux[2], (LigneMateriau{"B", "b", "5", "6", "7", "8"})) << c.nom;
    }
}

TEST_F(Materiaux, AccentedNamesInUtf8OrWindowsEncoding)
{
    // The byte-order mark must not end up in the first name. Its literal is split because B is a
    // hexadecimal digit and would otherwise extend the \xBF escape.
    struct Cas { const char* nom; const char* contenu; } cas[] = {
        {"UTF-8", "B\xC3\xA9ton;Concrete;27000;11250;0.2;2.2\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "B\xC3\xA9ton;Concrete;27000;11250;0.2;2.2\n"},
        {"Windows-1252", "B\xE9ton;Concrete;27000;11250;0.2;2.2\n"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(ReadMaterial(Fichier(c.contenu)), 1) << c.nom;
        ASSERT_EQ(TabMateriaux.size(), 2u);
        EXPECT_EQ(TabMateriaux[1][0], "B\xC3\xA9ton") << c.nom;
    }
    // Bytes 80 and 92 are the euro sign and the curly apostrophe in Windows-1252 but control codes
    // in Latin-1, so this tells the two encodings apart.
    EXPECT_EQ(ReadMaterial(Fichier("Acier \x80;Euro\x92s;1;2;3;4\n")), 1);
    EXPECT_EQ(TabMateriaux[1][0], "Acier \xE2\x82\xAC");
    EXPECT_EQ(TabMateriaux[1][1], "Euro\xE2\x80\x99s");
}
