// Saves killed at random moments (SIGKILL, in a child process) of a large document to
// a plain file, through a symbolic link and to a file of two names: every name reads
// as the old document or the new one after every kill. The temporary files the kills
// leave go at the next save or opening of their document, and nothing else does.
#include "IhmRecorder.h"
#include "ModelesTypes.h"
#include "Processus.h"

#include "common/FluxBinaire.h"
#include "models/Barre2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

std::vector<uint8_t> Contenu(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> octets(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(octets.data()), std::streamsize(octets.size()));
    return octets;
}

void Ecrit(const fs::path& p, const std::string& octets) { std::ofstream(p, std::ios::binary) << octets; }

bool FinitPar(const std::string& s, const std::string& fin)
{
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// The temporary files in `dossier`, and how many of them hold bytes.
struct Temporaires {
    std::vector<fs::path> tous;
    int pleins = 0;
};
Temporaires DansDossier(const fs::path& dossier)
{
    Temporaires t;
    for (const auto& e : fs::directory_iterator(dossier))
        if (FinitPar(e.path().filename().string(), ".kvtmp")) {
            t.tous.push_back(e.path());
            if (fs::file_size(e.path()) > 0) ++t.pleins;
        }
    return t;
}

// Sets the times of `p` back by `secondes`.
void Vieillit(const fs::path& p, int secondes)
{
    const timespec t[2] = {{::time(nullptr) - secondes, 0}, {::time(nullptr) - secondes, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
}

class Interruption : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = fs::temp_directory_path() /
                  ("kv_interruption_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier / "sous");
    }
    void TearDown() override { fs::remove_all(dossier); }

    fs::path dossier;
    IhmRecorder rec;
};

TEST_F(Interruption, AKilledSaveLeavesEveryNameTheOldDocumentOrTheNew)
{
    // Two documents of about 1 MB, of different sizes, saved in turn over each other.
    std::unique_ptr<ElemFin> modeles[2] = {modeles::Treillis<Barre2D>(400, 20, 1), modeles::Treillis<Barre2D>(380, 21, 1)};
    std::vector<uint8_t> octets[2];
    for (int k = 0; k < 2; ++k) {
        FluxBinaire f;
        ASSERT_TRUE(modeles[k]->PutTo(f));
        octets[k] = f.Octets();
    }
    ASSERT_NE(octets[0].size(), octets[1].size());
    ASSERT_GT(octets[0].size(), 1000000u);

    enum Genre { Fichier, Lien, DeuxNoms };
    const struct {
        const char* nom;
        Genre genre;
    } cas[] = {{"a plain file", Fichier}, {"a symbolic link", Lien}, {"a file of two names", DeuxNoms}};
    constexpr int kCoupures = 100;
    std::mt19937 alea(unsigned(::testing::UnitTest::GetInstance()->random_seed()));
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(dossier);
        fs::create_directories(dossier / "sous");
        const fs::path fichier = c.genre == Lien ? dossier / "sous" / "doc.dat" : dossier / "doc.dat";
        const fs::path cible = c.genre == Lien ? dossier / "lien.dat" : fichier;
        const fs::path autre = dossier / "autre.dat";
        Ecrit(fichier, std::string(octets[0].begin(), octets[0].end()));
        if (c.genre == Lien) fs::create_symlink("sous/doc.dat", cible);
        int actuel = 0;  // which document the file holds

        // How long a whole save takes here, from the fork to the end of the child (the
        // median of five): the kills fall anywhere within it.
        auto mesure = [&] {
            std::vector<Horloge::duration> durees;
            for (int k = 0; k < 5; ++k) {
                const auto debut = Horloge::now();
                if (TueApres([&] { return modeles[1 - actuel]->Enregistre(cible.string()); }, std::chrono::seconds(5)) != "")
                    return std::uniform_int_distribution<long>(0, 0);
                durees.push_back(Horloge::now() - debut);
                actuel = 1 - actuel;
            }
            std::sort(durees.begin(), durees.end());
            return std::uniform_int_distribution<long>(
                0, long(std::chrono::duration_cast<std::chrono::microseconds>(durees[2]).count()));
        };
        std::uniform_int_distribution<long> delai = mesure();
        ASSERT_GT(delai.max(), 0) << "a save failed";

        // Kills go on past kCoupures until enough of them fell within a write, the time a
        // save takes measured again every kCoupures: on a loaded machine it changes, and
        // the kills then miss the writes for a while.
        int pendant = 0;  // kills that left the save's temporary file: they fell within its write
        for (int i = 0; i < 5 * kCoupures && (i < kCoupures || pendant < kCoupures / 20); ++i) {
            if (i > 0 && i % kCoupures == 0) {
                delai = mesure();
                ASSERT_GT(delai.max(), 0) << "a save failed";
                if (c.genre == Lien) {
                    ASSERT_TRUE(fs::is_symlink(cible));
                }
            }
            if (c.genre == DeuxNoms) {
                fs::remove(autre);
                fs::create_hard_link(fichier, autre);
            }
            const int neuf = 1 - actuel;
            const std::string fin =
                TueApres([&] { return modeles[neuf]->Enregistre(cible.string()); }, std::chrono::microseconds(delai(alea)));
            ASSERT_TRUE(fin.empty() || fin == "killed") << fin;
            const std::vector<uint8_t> lu = Contenu(fichier);
            if (lu == octets[neuf])
                actuel = neuf;
            else
                ASSERT_TRUE(lu == octets[actuel]) << "kill " << i << ": neither document, " << lu.size() << " bytes";
            if (fin.empty()) {
                ASSERT_EQ(actuel, neuf);
            }
            if (c.genre == Lien) {
                ASSERT_TRUE(fs::is_symlink(cible));
                ASSERT_EQ(fs::read_symlink(cible), "sous/doc.dat");
            }
            // The other name keeps the document it had: the save's rename gave it up.
            if (c.genre == DeuxNoms) {
                ASSERT_TRUE(Contenu(autre) == octets[1 - neuf]) << "kill " << i;
            }
            // Each save removed what the kill before it left: at most the last one's.
            const Temporaires t = DansDossier(fichier.parent_path());
            ASSERT_LE(t.pleins, 1) << "kill " << i;
            if (t.pleins == 1) ++pendant;
        }
        EXPECT_GE(pendant, kCoupures / 20) << "the kills missed the writes";

        // The empty ones (a kill just after the file was made) go once old enough.
        for (const fs::path& p : DansDossier(fichier.parent_path()).tous) Vieillit(p, 3600);
        ASSERT_TRUE(modeles[1 - actuel]->Enregistre(cible.string()));
        actuel = 1 - actuel;
        EXPECT_TRUE(DansDossier(fichier.parent_path()).tous.empty());
        auto relu = std::make_unique<Barre2D>();
        relu->iElemFin();
        ASSERT_TRUE(relu->Ouvre(cible.string()));
        EXPECT_EQ(relu->NNTu, modeles[actuel]->NNTu);
        EXPECT_EQ(relu->NELTu, modeles[actuel]->NELTu);
    }
    EXPECT_TRUE(rec.messages.empty());
}

// A save and an opening remove what killed saves of their own document left beside
// it, and nothing else: not another document's, not a name of another shape, not what
// is no regular file, not a temporary file that a running save holds locked, nor an
// empty one too young to be told from a save that has just made it.
TEST_F(Interruption, TemporariesOfKilledSavesGoAtTheNextSaveOrOpeningOnly)
{
    auto modele = modeles::Treillis<Barre2D>(20, 3, 1);
    // A name as long as a folder entry allows: its temporary files' names cut it after
    // 242 bytes, to leave room for ".xxxxxx.kvtmp".
    const std::string long_ = std::string(251, 'n') + ".dat";
    const struct {
        const char* nom;
        std::string fichier;  // in the folder saved to (or that the link leads to)
        bool lien, ouvre;
    } cas[] = {
        {"saved", "doc.dat", false, false},
        {"opened", "doc.dat", false, true},
        {"saved through a link", "doc.dat", true, false},
        {"opened through a link", "doc.dat", true, true},
        {"saved, a name at the longest", long_, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(dossier);
        fs::create_directories(dossier / "sous");
        const fs::path ici = c.lien ? dossier / "sous" : dossier;
        const fs::path fichier = ici / c.fichier;
        ASSERT_TRUE(modele->Enregistre(fichier.string()));
        const fs::path cible = c.lien ? dossier / "lien.dat" : fichier;
        if (c.lien) fs::create_symlink("sous/" + c.fichier, cible);
        const std::string base = c.fichier.size() > 242 ? c.fichier.substr(0, 242) : c.fichier;

        const std::vector<std::string> perimes = {base + ".a1b2c3.kvtmp", base + ".zz09zz.kvtmp", base + ".000000.kvtmp"};
        for (const std::string& n : perimes) Ecrit(ici / n, "torn document");
        Ecrit(ici / (base + ".vieux0.kvtmp"), "");
        Vieillit(ici / (base + ".vieux0.kvtmp"), 120);
        std::vector<std::string> gardes = {
            base + ".neuf00.kvtmp",          // empty and young: a save may have just made it
            base + ".verrou.kvtmp",          // locked: a running save's
            base + ".A1B2C3.kvtmp",          // not our letters
            base + ".a1b2c.kvtmp",           // five of them
            base + ".a1b2c3d.kvtmp",         // seven
            base + ".a1b2c3.kvtmp.bak",      // another ending
            "x" + base + ".a1b2c3.kvtmp",    // another document's
            "autre.dat.a1b2c3.kvtmp",        // another document's
            base + ".dossie.kvtmp",          // a folder
            base + ".lienxx.kvtmp",          // a link, to a file of the user's
            "user.txt",
        };
        // Past the longest a folder entry takes, no such name can be.
        gardes.erase(std::remove_if(gardes.begin(), gardes.end(), [](const std::string& n) { return n.size() > 255; }),
                     gardes.end());
        for (const std::string& n : gardes)
            if (n != base + ".dossie.kvtmp" && n != base + ".lienxx.kvtmp" && n != base + ".neuf00.kvtmp")
                Ecrit(ici / n, "keep");
        Ecrit(ici / (base + ".neuf00.kvtmp"), "");
        fs::create_directory(ici / (base + ".dossie.kvtmp"));
        fs::create_symlink("user.txt", ici / (base + ".lienxx.kvtmp"));
        const int verrou = ::open((ici / (base + ".verrou.kvtmp")).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(verrou, 0);
        ASSERT_EQ(::flock(verrou, LOCK_EX), 0);

        rec.Clear();
        if (c.ouvre) {
            Barre2D lu;
            lu.iElemFin();
            EXPECT_TRUE(lu.Ouvre(cible.string()));
        } else {
            EXPECT_TRUE(modele->Enregistre(cible.string()));
        }
        ::close(verrou);
        EXPECT_TRUE(rec.messages.empty());

        std::vector<std::string> restent;
        for (const auto& e : fs::directory_iterator(ici)) restent.push_back(e.path().filename().string());
        gardes.push_back(c.fichier);
        if (!c.lien) gardes.push_back("sous");
        std::sort(restent.begin(), restent.end());
        std::sort(gardes.begin(), gardes.end());
        EXPECT_EQ(restent, gardes);
        EXPECT_EQ(Contenu(ici / "user.txt"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
        if (c.lien) {
            EXPECT_TRUE(fs::is_symlink(cible));
        }
    }
}

}  // namespace
