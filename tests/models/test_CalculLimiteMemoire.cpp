// The program under an address-space limit: a plane-stress strip of about 8,000
// equations opened and calculated headless in a process of its own (the program's
// start-up included) ends within 30 s at every limit, shown when the limit leaves the
// room its calculation needs, refused with "Memory insufficient." otherwise: never a
// hang in the BLAS waiting for a work buffer it cannot have, nor a crash, its factor
// simplicial as its size makes it or supernodal.
#include "LimiteMemoire.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "models/ContPlane.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#if !defined(KV_SANS_LIMITE_MEMOIRE)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#if !defined(KV_SANS_LIMITE_MEMOIRE)
struct Fin {
    std::string sortie;
    bool tue = false;
    int code = -1;
};

// The driver on `document` under RLIMIT_AS = `mo` MB, killed after `secondes`.
Fin SousLimite(const std::string& document, long mo, int secondes, bool supernodal = false)
{
    Fin f;
    int tube[2];
    if (::pipe(tube) != 0) return f;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(tube[1], 1);
        ::close(tube[0]);
        ::close(tube[1]);
        const rlim_t octets = rlim_t(mo) << 20;
        const struct rlimit l = {octets, octets};
        ::setrlimit(RLIMIT_AS, &l);
        ::execl(KV_CALCUL_SOUS_LIMITE, KV_CALCUL_SOUS_LIMITE, document.c_str(), supernodal ? "supernodal" : "",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(tube[1]);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
    int etat = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &etat, WNOHANG);
        if (r == pid) break;
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &etat, 0);
            f.tue = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    char tampon[512];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof(tampon))) > 0;) f.sortie.append(tampon, size_t(n));
    ::close(tube[0]);
    if (WIFEXITED(etat)) f.code = WEXITSTATUS(etat);
    return f;
}
#endif

TEST(CalculLimiteMemoire, EndsWithinSecondsAtEveryLimitShownFromTwoHundredMegabytes)
{
#if defined(KV_SANS_LIMITE_MEMOIRE)
    GTEST_SKIP() << "no address-space limit here";
#else
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    // 250 x 16 nodes of two dofs, one column of 16 clamped: 7,968 equations.
    auto m = modeles::Bande<ContPlane>(249, 15);
    const std::string document =
        (std::filesystem::temp_directory_path() / ("kv_limite_" + std::to_string(::getpid()) + ".dat")).string();
    ASSERT_TRUE(m->Enregistre(document));
    // Unlimited, to tell the driver's own faults apart.
    {
        const Fin f = SousLimite(document, 1L << 20, 60);
        ASSERT_EQ(f.sortie, "shown 7968\n");
    }
    const std::string refus = "MsgBox:" + Module1::erreur06() + "\n";
    for (const long mo : {120L, 160L, 200L, 250L, 400L}) {
        SCOPED_TRACE(std::to_string(mo) + " MB");
        const Fin f = SousLimite(document, mo, 30);
        EXPECT_FALSE(f.tue) << "still running after 30 s";
        if (mo >= 200)
            EXPECT_EQ(f.sortie, "shown 7968\n");
        else
            EXPECT_TRUE(f.sortie == "shown 7968\n" || f.sortie == refus) << f.sortie;
        EXPECT_TRUE(f.code == 0 || f.code == 1) << f.code;
    }
    // Its factor through the BLAS, whose work buffer takes 128 MB: refused while the
    // limit leaves no room for it, never waiting for it.
    for (const long mo : {120L, 160L, 200L, 400L}) {
        SCOPED_TRACE(std::to_string(mo) + " MB, supernodal");
        const Fin f = SousLimite(document, mo, 30, true);
        EXPECT_FALSE(f.tue) << "still running after 30 s";
        if (mo >= 400)
            EXPECT_EQ(f.sortie, "shown 7968\n");
        else
            EXPECT_TRUE(f.sortie == "shown 7968\n" || f.sortie == refus) << f.sortie;
    }
    std::error_code ec;
    std::filesystem::remove(document, ec);
#endif
}

}  // namespace
