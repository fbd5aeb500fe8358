#include "Processus.h"

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstring>

#include <grp.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// Forks with a pipe from the child to the parent: each side gets its own end in
// `tube[0]` (the parent's, for reading) or `tube[1]` (the child's), the other closed.
// The child's pid (0 in the child), or -1 with `erreur` set.
pid_t FourcheAvecTube(int tube[2], std::string& erreur)
{
    if (::pipe(tube) != 0) {
        erreur = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        erreur = std::string("fork: ") + std::strerror(errno);
        ::close(tube[0]);
        ::close(tube[1]);
        return -1;
    }
    ::close(tube[pid == 0 ? 0 : 1]);
    return pid;
}

}  // namespace

std::string DansUnFils(const std::function<std::string()>& corps, unsigned secondes)
{
    int tube[2];
    std::string erreur;
    const pid_t pid = FourcheAvecTube(tube, erreur);
    if (pid < 0) return erreur;
    if (pid == 0) {
        ::alarm(secondes);
        std::string r;
        try {
            r = corps();
        } catch (...) {
            r = "exception in the child";
        }
        for (size_t fait = 0; fait < r.size();) {
            const ssize_t n = ::write(tube[1], r.data() + fait, r.size() - fait);
            if (n <= 0) break;
            fait += size_t(n);
        }
        ::_exit(0);  // no atexit handler nor buffer of the parent's runs twice
    }
    std::string r;
    char tampon[512];
    for (;;) {
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n > 0)
            r.append(tampon, size_t(n));
        else if (!(n < 0 && errno == EINTR))
            break;
    }
    ::close(tube[0]);
    int etat = 0;
    while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(etat)) return r + "killed by signal " + std::to_string(WTERMSIG(etat));
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) return r + "exit " + std::to_string(WEXITSTATUS(etat));
    return r;
}

std::string TueApres(const std::function<bool()>& corps, std::chrono::microseconds delai)
{
    // The child's end of the pipe closes as it ends: the wait for the kill stops there.
    int tube[2];
    std::string erreur;
    const pid_t pid = FourcheAvecTube(tube, erreur);
    if (pid < 0) return erreur;
    if (pid == 0) {
        bool ok = false;
        try {
            ok = corps();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    const auto fin = std::chrono::steady_clock::now() + delai;
    for (;;) {
        const auto reste = std::chrono::duration_cast<std::chrono::nanoseconds>(fin - std::chrono::steady_clock::now());
        if (reste.count() <= 0) break;
        const timespec t{time_t(reste.count() / 1000000000), long(reste.count() % 1000000000)};
        pollfd p{tube[0], POLLIN, 0};
        const int n = ::ppoll(&p, 1, &t, nullptr);
        if (n > 0 || (n < 0 && errno != EINTR)) break;
    }
    ::close(tube[0]);
    // A child that ended is a zombie until waited for: its pid names no other process.
    ::kill(pid, SIGKILL);
    int etat = 0;
    while (::waitpid(pid, &etat, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL) return "killed";
    return WIFEXITED(etat) && WEXITSTATUS(etat) == 0 ? "" : "failed";
}

std::string DevientUtilisateurOrdinaire()
{
    if (::geteuid() != 0) return std::string();
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUtilisateurOrdinaire) != 0 || ::setuid(kUtilisateurOrdinaire) != 0)
        return std::string("cannot become an ordinary user: ") + std::strerror(errno);
    return std::string();
}
