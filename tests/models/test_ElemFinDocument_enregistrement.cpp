// Saving over what is already there, as root and as an ordinary user: a file the
// user may not write, a file of several names, a file of another owner, what is no
// regular file, a file-size limit, a full disk, and names at the length limit of a
// folder entry, each refusal with its cause.
// Each save runs in a child process, so that a save that would block or kill the
// program fails the test instead.
#include "IhmRecorder.h"
#include "ModelesTypes.h"
#include "Processus.h"

#include "common/FluxBinaire.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "models/Barre2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> kAncien = {'o', 'l', 'd'};

std::vector<uint8_t> Contenu(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Ecrit(const fs::path& p, const std::vector<uint8_t>& octets)
{
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
}

// Who saves: the uid and gid the save runs under, and the owner of a file of
// another (none when the tests do not run as root and cannot make one).
struct Qui {
    const char* nom;
    uid_t uid;
    gid_t gid;
    bool ordinaire;  // a child of root that drops to the ordinary user
    uid_t autre;
    bool autreExiste;
};

std::vector<Qui> Sauveurs()
{
    if (::geteuid() == 0)
        return {{"root", 0, 0, false, kUtilisateurOrdinaire, true},
                {"an ordinary user", kUtilisateurOrdinaire, kUtilisateurOrdinaire, true, 0, true}};
    return {{"the user", ::getuid(), ::getgid(), false, 0, false}};
}

class Enregistrement : public ::testing::Test {
protected:
    void SetUp() override
    {
        dossier = fs::temp_directory_path() /
                  ("kv_enregistrement_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        modele = modeles::Treillis<Barre2D>(40, 3, 1);
        FluxBinaire f;
        ASSERT_TRUE(modele->PutTo(f));
        document = f.Octets();
    }
    void TearDown() override { fs::remove_all(dossier); }

    // A new folder of `q`'s, as its documents' folder.
    void Dossier(const Qui& q)
    {
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        ASSERT_EQ(::chown(dossier.c_str(), q.uid, q.gid), 0);
    }

    // The names in the folder, sorted.
    std::vector<std::string> Entrees() const
    {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dossier)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }

    // Saves the model to `cible` in a child as `q`, after `avant` (in the child);
    // the child's report: whether it saved, and the messages it showed, which must be
    // none, or `refus` alone for a save that must fail.
    std::string Sauve(const Qui& q, const fs::path& cible, const std::string& refus, const std::function<void()>& avant = {})
    {
        return DansUnFils([&] {
            if (q.ordinaire) {
                const std::string r = DevientUtilisateurOrdinaire();
                if (!r.empty()) return r;
            }
            if (avant) avant();
            IhmRecorder rec;
            const bool ok = modele->Enregistre(cible.string());
            std::string r;
            if (ok != refus.empty()) r += ok ? "saved; " : "not saved; ";
            const std::vector<std::string> messages = refus.empty() ? std::vector<std::string>{} : std::vector<std::string>{refus};
            if (rec.messages != messages) {
                r += "messages:";
                for (const std::string& m : rec.messages) r += " [" + m + "]";
                r += "; ";
            }
            return r;
        });
    }

    fs::path dossier;
    std::unique_ptr<ElemFin> modele;
    std::vector<uint8_t> document;
};

// The message of a save refused for `cause`.
std::string Refus(std::string (*cause)(const std::string&)) { return Module1::erreur02() + "\n" + cause(std::string()); }

// What stands at "doc.dat" before the save, and what must stand there after it.
struct Cible {
    const char* nom;
    enum Genre { Fichier, DeuxNoms, Fifo, DossierVide, Peripherique } genre;
    mode_t mode;
    bool aAutrui;              // owned by the other owner, group 65534 (the user's: the saver's)
    bool sauveRoot, sauveUtilisateur;
    std::string (*cause)(const std::string&);  // of a refusal
};

const Cible kCibles[] = {
    {"a file of the user's, 0644", Cible::Fichier, 0644, false, true, true, nullptr},
    {"a file of the user's, 0600", Cible::Fichier, 0600, false, true, true, nullptr},
    // No write bit: the owner protected it, and root respects that too.
    {"a file of the user's, 0444", Cible::Fichier, 0444, false, false, false, &Module1::EnregFichierProtege},
    {"a file of the user's, 0400", Cible::Fichier, 0400, false, false, false, &Module1::EnregFichierProtege},
    // Writable by its owner only: root keeps the owner and group, a user may not.
    {"another's file, 0640", Cible::Fichier, 0640, true, true, false, &Module1::EnregFichierProtege},
    // Writable by anyone: the owner is kept where the system allows (root); a user's
    // save makes the file the user's, as any file the user makes.
    {"another's file, 0666", Cible::Fichier, 0666, true, true, true, nullptr},
    {"a file of two names", Cible::DeuxNoms, 0644, false, true, true, nullptr},
    {"a FIFO", Cible::Fifo, 0666, false, false, false, &Module1::EnregPasUnFichier},
    {"a folder", Cible::DossierVide, 0777, false, false, false, &Module1::EnregPasUnFichier},
    {"a character device", Cible::Peripherique, 0666, false, false, false, &Module1::EnregPasUnFichier},
};

TEST_F(Enregistrement, WhatStandsAtTheNameDecidesTheSave)
{
    for (const Qui& q : Sauveurs())
        for (const Cible& c : kCibles) {
            SCOPED_TRACE(std::string(c.nom) + ", saved by " + q.nom);
            if ((c.aAutrui || c.genre == Cible::Peripherique) && !q.autreExiste) continue;  // needs root to make
            Dossier(q);
            const fs::path cible = dossier / "doc.dat", autre = dossier / "autre.dat";
            const uid_t proprio = c.aAutrui ? q.autre : q.uid;
            const gid_t groupe = c.aAutrui ? kUtilisateurOrdinaire : q.gid;
            switch (c.genre) {
            case Cible::Fichier:
            case Cible::DeuxNoms: Ecrit(cible, kAncien); break;
            case Cible::Fifo: ASSERT_EQ(::mkfifo(cible.c_str(), c.mode), 0); break;
            case Cible::DossierVide: fs::create_directory(cible); break;
            case Cible::Peripherique: ASSERT_EQ(::mknod(cible.c_str(), S_IFCHR | c.mode, ::makedev(1, 3)), 0); break;
            }
            ASSERT_EQ(::chown(cible.c_str(), proprio, groupe), 0);
            ASSERT_EQ(::chmod(cible.c_str(), c.mode), 0);
            if (c.genre == Cible::DeuxNoms) fs::create_hard_link(cible, autre);
            struct stat avant {};
            ASSERT_EQ(::lstat(cible.c_str(), &avant), 0);

            const bool attendu = q.ordinaire ? c.sauveUtilisateur : c.sauveRoot;
            EXPECT_EQ(Sauve(q, cible, attendu ? std::string() : Refus(c.cause)), "");

            struct stat apres {};
            ASSERT_EQ(::lstat(cible.c_str(), &apres), 0);
            EXPECT_EQ(apres.st_mode, avant.st_mode);  // kind and permissions
            const std::vector<std::string> noms =
                c.genre == Cible::DeuxNoms ? std::vector<std::string>{"autre.dat", "doc.dat"} : std::vector<std::string>{"doc.dat"};
            EXPECT_EQ(Entrees(), noms);  // no temporary file left
            if (c.genre == Cible::Fichier || c.genre == Cible::DeuxNoms) {
                EXPECT_EQ(Contenu(cible), attendu ? document : kAncien);
            }
            if (!attendu) {
                EXPECT_EQ(apres.st_ino, avant.st_ino);
                EXPECT_EQ(apres.st_uid, proprio);
                continue;
            }
            // Replaced by a new file. A file of two names is too: the other name keeps
            // the old document, on its own now.
            EXPECT_NE(apres.st_ino, avant.st_ino);
            EXPECT_EQ(apres.st_nlink, 1u);
            if (c.genre == Cible::DeuxNoms) {
                struct stat lien {};
                ASSERT_EQ(::lstat(autre.c_str(), &lien), 0);
                EXPECT_EQ(lien.st_ino, avant.st_ino);
                EXPECT_EQ(lien.st_nlink, 1u);
                EXPECT_EQ(Contenu(autre), kAncien);
            }
            const bool garde = !c.aAutrui || !q.ordinaire;
            EXPECT_EQ(apres.st_uid, garde ? proprio : q.uid);
            EXPECT_EQ(apres.st_gid, garde ? groupe : q.gid);
        }
}

// A name may be as long as a folder entry allows (255 bytes here), whatever the
// temporary file adds; one byte more cannot be a name at all.
TEST_F(Enregistrement, NamesUpToTheLongestAFolderTakes)
{
    const Qui q = Sauveurs().back();
    const std::string e = "é";  // two bytes, so that a cut could fall inside one
    const struct {
        std::string nom;
        bool existe, sauve;
    } cas[] = {
        {std::string(246, 'm') + ".dat", false, true},
        {std::string(246, 'm') + ".dat", true, true},
        {std::string(251, 'm') + ".dat", true, true},
        {std::string(1, 'm') + [&] { std::string s; for (int i = 0; i < 125; ++i) s += e; return s; }() + ".dat", true, true},
        {std::string(252, 'm') + ".dat", false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.nom.size()) + " bytes" + (c.existe ? ", over a file" : ""));
        Dossier(q);
        const fs::path cible = dossier / c.nom;
        if (c.existe) {
            Ecrit(cible, kAncien);
            ASSERT_EQ(::chown(cible.c_str(), q.uid, q.gid), 0);
        }
        EXPECT_EQ(Sauve(q, cible, c.sauve ? std::string() : Refus(&Module1::EnregNomTropLong)), "");
        EXPECT_EQ(Entrees(), c.sauve || c.existe ? std::vector<std::string>{c.nom} : std::vector<std::string>{});
        if (c.sauve) {
            EXPECT_EQ(Contenu(cible), document);
        }
    }
}

// Past the file-size limit (`ulimit -f 4`) the write fails: with SIGXFSZ ignored, as
// the program starts, the save says so and leaves the old file and no temporary one;
// without, the system ends the process, which is why the program ignores it.
TEST_F(Enregistrement, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile)
{
    ASSERT_GT(document.size(), 3 * 4096u);
    const Qui q = Sauveurs().back();
    const struct {
        const char* nom;
        Cible::Genre genre;
        bool existe;
        bool ignore;
    } cas[] = {
        {"new file", Cible::Fichier, false, true},
        {"over a file", Cible::Fichier, true, true},
        {"over a file of two names", Cible::DeuxNoms, true, true},
        {"over a file, the signal not ignored", Cible::Fichier, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier(q);
        const fs::path cible = dossier / "doc.dat", autre = dossier / "autre.dat";
        std::vector<std::string> noms;
        if (c.existe) {
            Ecrit(cible, kAncien);
            ASSERT_EQ(::chown(cible.c_str(), q.uid, q.gid), 0);
            noms.push_back("doc.dat");
        }
        if (c.genre == Cible::DeuxNoms) {
            fs::create_hard_link(cible, autre);
            noms.insert(noms.begin(), "autre.dat");
        }
        const std::string r = Sauve(q, cible, Refus(&Module1::EnregTropGrand), [&] {
            std::signal(SIGXFSZ, c.ignore ? SIG_IGN : SIG_DFL);
            const rlimit limite{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        });
        EXPECT_EQ(r, c.ignore ? "" : "killed by signal " + std::to_string(SIGXFSZ));
        if (!c.ignore) continue;
        EXPECT_EQ(Entrees(), noms);
        if (c.existe) {
            EXPECT_EQ(Contenu(cible), kAncien);
        }
        if (c.genre == Cible::DeuxNoms) {
            EXPECT_EQ(Contenu(autre), kAncien);
        }
    }
}

// A folder its user may not write to (0555): the save needs a file beside the
// document, so it is refused for a new document and over a file the user may write,
// and says why. Root writes any folder: only an ordinary user is refused.
TEST_F(Enregistrement, AFolderThatCannotBeWrittenFailsTheSaveAndSaysSo)
{
    int faits = 0;
    for (const Qui& q : Sauveurs()) {
        if (q.uid == 0) continue;
        for (const bool existe : {false, true}) {
            SCOPED_TRACE(std::string(existe ? "over a file" : "a new file") + ", saved by " + q.nom);
            Dossier(q);
            const fs::path cible = dossier / "doc.dat";
            if (existe) {
                Ecrit(cible, kAncien);
                ASSERT_EQ(::chown(cible.c_str(), q.uid, q.gid), 0);
            }
            ASSERT_EQ(::chmod(dossier.c_str(), 0555), 0);
            EXPECT_EQ(Sauve(q, cible, Refus(&Module1::EnregDossierProtege)), "");
            ASSERT_EQ(::chmod(dossier.c_str(), 0755), 0);
            EXPECT_EQ(Entrees(), existe ? std::vector<std::string>{"doc.dat"} : std::vector<std::string>{});
            if (existe) {
                EXPECT_EQ(Contenu(cible), kAncien);
            }
            ++faits;
        }
    }
    if (faits == 0) GTEST_SKIP() << "no ordinary user here";
}

// In a child: makes `dossier` a file system of its own of `octets` bytes, a tmpfs in a
// mount namespace of the child's (under a user namespace of its own when not root, as
// an ordinary user may). Empty, or why the system does not allow it.
std::string PetitDisque(const fs::path& dossier, size_t octets)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (uid != 0) {
        // A process that dropped root may not write its own maps until made dumpable again.
        (void)::prctl(PR_SET_DUMPABLE, 1);
        // The same ids inside: the save runs as the user it would.
        const std::pair<const char*, std::string> cartes[] = {{"/proc/self/setgroups", "deny"},
                                                              {"/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1"},
                                                              {"/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"}};
        for (const auto& c : cartes) {
            std::ofstream f(c.first);
            f << c.second;
            f.close();
            if (!f) return std::string("cannot write ") + c.first;
        }
    }
    // Nothing mounted here reaches the system's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return std::string("mount: ") + std::strerror(errno);
    const std::string taille = "size=" + std::to_string(octets);
    if (::mount("kv", dossier.c_str(), "tmpfs", 0, taille.c_str()) != 0) return std::string("tmpfs: ") + std::strerror(errno);
    return std::string();
}

// A disk without room for the document (a file system of 16 KB holding the old file):
// the save says so, the old file stays and no temporary file is left. Skipped where no
// process may make such a file system.
TEST_F(Enregistrement, ADiskWithoutRoomFailsTheSaveAndKeepsTheOldFile)
{
    auto grand = modeles::Treillis<Barre2D>(200, 3, 1);
    FluxBinaire f;
    ASSERT_TRUE(grand->PutTo(f));
    ASSERT_GT(f.Octets().size(), 4 * 16384u);
    int faits = 0;
    std::string sautes;
    for (const Qui& q : Sauveurs()) {
        SCOPED_TRACE(std::string("saved by ") + q.nom);
        Dossier(q);
        const fs::path cible = dossier / "doc.dat";
        const std::string r = DansUnFils([&] {
            if (q.ordinaire) {
                const std::string u = DevientUtilisateurOrdinaire();
                if (!u.empty()) return u;
            }
            const std::string d = PetitDisque(dossier, 16384);
            if (!d.empty()) return "skip: " + d;
            Ecrit(cible, kAncien);
            IhmRecorder rec;
            if (grand->Enregistre(cible.string())) return std::string("saved");
            std::string faute;
            if (rec.messages != std::vector<std::string>{Refus(&Module1::EnregDisquePlein)}) {
                faute += "messages:";
                for (const std::string& m : rec.messages) faute += " [" + m + "]";
                faute += "; ";
            }
            if (Contenu(cible) != kAncien) faute += "the old file changed; ";
            if (Entrees() != std::vector<std::string>{"doc.dat"}) faute += "a file left beside it; ";
            return faute;
        });
        if (r.rfind("skip: ", 0) == 0) {
            sautes += std::string(q.nom) + ": " + r + "; ";
            continue;
        }
        EXPECT_EQ(r, "");
        ++faits;
    }
    if (faits == 0) GTEST_SKIP() << sautes;
}

}  // namespace
