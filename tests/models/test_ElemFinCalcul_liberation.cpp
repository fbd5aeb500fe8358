// A calculation refused, for memory or for any reason, gives back what it built: the
// model keeps only its user tables, the next calculation solves as before, and under a
// limit on the process's memory a save that fitted before the refused calculation
// still fits after it.
#include "IhmRecorder.h"
#include "LimiteMemoire.h"
#include "ModelesTypes.h"
#include "Processus.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre3D.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef KV_SANS_LIMITE_MEMOIRE
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Every cell of a table.
std::vector<double> Cellules(const cArray& t)
{
    std::vector<double> v;
    for (int64_t r = 1; r <= t.NbLignes; ++r)
        for (int64_t c = 1; c <= t.NbColonnes; ++c) v.push_back(t.Get(r, c));
    return v;
}

// The example of every kind, calculated, then refused with its supports taken away and
// the data checks off (the rigid-motion check refuses it once the system is sized):
// nothing the calculation built stays, the user tables are as they were, and with its
// supports back the model solves to the same displacements.
TEST(LiberationCalcul, ARefusedCalculationLeavesOnlyTheUserTablesAndTheNextOneSolves)
{
    Module1::UniteLongueur = "mm";
    Module1::UniteForce = "N";
    IhmRecorder rec;
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        if (!g->Construit()) continue;
        SCOPED_TRACE(g->TypePb);
        auto m = g->cree();
        m->iElemFin();
        rec.Clear();
        ASSERT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
        m->Deplacements();
        const std::vector<double> deplacements = Cellules(*m->cResult);
        ASSERT_FALSE(deplacements.empty());

        const std::shared_ptr<cArray> appuis = m->cREACu;
        const int64_t nreac = m->NREACu;
        m->cREACu = std::make_shared<cArray>();
        m->cREACu->iArray(0, appuis->NbColonnes);
        m->NREACu = 0;
        m->PrefVerifData = 0;
        const std::vector<double> noeuds = Cellules(*m->cCORGu), elements = Cellules(*m->cCONECu);
        rec.Clear();
        m->CalculSysteme();
        EXPECT_FALSE(m->bCalcul);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].rfind(Module1::erreur62(), 0), 0u) << rec.messages[0];
        const matrice* construits[] = {m->cVKG.get(), m->cVKR.get(), m->cUNO.get(), m->cIVK.get(),
                                       m->cCORG.get(), m->cCONEC.get(), m->cFEXT.get(), m->cREAC.get()};
        for (const matrice* t : construits) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->NbLignes, 0);
            EXPECT_EQ(t->NbColonnes, 0);
        }
        EXPECT_EQ(m->NNT + m->NELT + m->NFEXT + m->NREAC, 0);
        EXPECT_EQ(Cellules(*m->cCORGu), noeuds);
        EXPECT_EQ(Cellules(*m->cCONECu), elements);

        m->cREACu = appuis;
        m->NREACu = nreac;
        m->PrefVerifData = 1;
        rec.Clear();
        ASSERT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
        m->Deplacements();
        EXPECT_EQ(Cellules(*m->cResult), deplacements);
    }
}

#ifndef KV_SANS_LIMITE_MEMOIRE

// The process's address space now, and the most it has held, in bytes.
int64_t Taille()
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return int64_t(pages) * int64_t(::sysconf(_SC_PAGESIZE));
}
int64_t Pic()
{
    std::ifstream f("/proc/self/status");
    for (std::string ligne; std::getline(f, ligne);)
        if (ligne.rfind("VmPeak:", 0) == 0) return std::stoll(ligne.substr(7)) * 1024;
    return 0;
}

#endif

// A space truss of 32,000 nodes saved, calculated and saved again in a child whose
// address space is held to what it uses plus a margin, for margins from one too small
// for the save to one large enough for the calculation (steps of 30 %). Where the
// calculation is refused for memory, the second save fits as the first did; at some
// of those margins the calculation took most of the room before it was refused, so
// the refusal had much to give back. The margins follow the model's own needs,
// whatever the solver takes. Right at the margin the save itself barely fits, the
// allocator decides: what the messages leave above the freed blocks keeps the heap a
// few megabytes larger, and the document's buffer, which grows by doubling, may then
// not fit. From 1.6 times that margin on, nothing may be left to chance.
TEST(LiberationCalcul, ASaveAfterACalculationRefusedForMemoryStillFits)
{
#ifdef KV_SANS_LIMITE_MEMOIRE
    GTEST_SKIP() << "no address-space limit here";
#else
    auto m = modeles::Treillis<Barre3D>(1000, 4, 8);
    ASSERT_EQ(m->NNTu, 32000);
    const fs::path dossier = fs::temp_directory_path() / ("kv_liberation_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const std::string cible = (dossier / "treillis.dat").string();

    constexpr int64_t kMo = int64_t(1) << 20;
    bool resolu = false;
    int refus = 0;
    double plusLoin = 0;    // the largest share of its room a refused calculation took
    int64_t premiere = 0;  // the first margin the save fitted in
    for (int64_t marge = 8 * kMo; marge <= 8192 * kMo && !resolu; marge += marge * 3 / 10) {
        SCOPED_TRACE(std::to_string(marge / kMo) + " MB");
        const std::string r = DansUnFils(
            [&] {
                rlimit l{};
                ::getrlimit(RLIMIT_AS, &l);
                l.rlim_cur = rlim_t(Taille() + marge);
                if (::setrlimit(RLIMIT_AS, &l) != 0) return std::string("no limit");
                IhmRecorder rec;
                if (!m->Enregistre(cible)) return std::string("the save does not fit");
                const int64_t avant = Taille();
                rec.Clear();
                m->CalculSysteme();
                if (m->bCalcul) return std::string("solved");
                if (rec.messages != std::vector<std::string>{Module1::erreur06()})
                    return "refused otherwise: " + (rec.messages.empty() ? std::string() : rec.messages.front());
                const int64_t pris = Pic() - avant;
                rec.Clear();
                if (!m->Enregistre(cible))
                    return "refused, then not saved: " + (rec.messages.empty() ? std::string() : rec.messages.front());
                return "refused " + std::to_string(pris);
            },
            120);
        if (r == "the save does not fit") continue;
        if (premiere == 0) premiere = marge;
        if (r.rfind("refused, then not saved", 0) == 0 && 10 * marge < 16 * premiere) continue;
        if (r == "solved") {
            resolu = true;
        } else if (r.rfind("refused ", 0) == 0 && r.find_first_not_of("0123456789-", 8) == std::string::npos) {
            ++refus;
            plusLoin = std::max(plusLoin, double(std::stoll(r.substr(8))) / double(marge));
        } else {
            ADD_FAILURE() << r;
        }
    }
    fs::remove_all(dossier);
    EXPECT_TRUE(resolu) << "no margin let the calculation solve";
    EXPECT_GT(refus, 0);
    EXPECT_GT(plusLoin, 0.5) << "every refusal came before the calculation took its memory";
#endif
}

}  // namespace
