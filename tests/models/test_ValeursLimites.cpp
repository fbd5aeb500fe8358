// Values a calculation cannot use, on a document of each kind: a coordinate that is not
// a number is named by its node's row before anything is read from it, and loads too
// small for their displacements to be held in doubles are refused naming their rows,
// never taken for a mechanism. Both with the data checks on and off.
#include "IhmRecorder.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Alerte(const std::string& texte) { return {"Beep", "MsgBox:" + texte}; }

std::string TropPetites(const std::string& ponctuelles, const std::string& reparties = "")
{
    std::string t = Module1::ChargesTropPetites();
    t.replace(t.find("%1"), 2, "1e-292");
    if (!ponctuelles.empty()) t += " Point loads: " + ponctuelles;
    if (!reparties.empty()) t += (ponctuelles.empty() ? " " : ". ") + std::string("Distributed loads: ") + reparties;
    return t;
}

class ValeursLimites : public ::testing::TestWithParam<int64_t> {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    // The kind's example document, without self weight.
    std::shared_ptr<ElemFin> Exemple() const
    {
        auto m = TableGenres::De(GetParam())->cree();
        m->iElemFin();
        m->Pesanteur = 0;
        return m;
    }
    // Calculates with the data checks on or off; the model must be refused with
    // exactly `attendu` and no result.
    static void Refuse(ElemFin& m, int64_t verif, const std::vector<std::string>& attendu)
    {
        m.PrefVerifData = verif;
        IhmRecorder rec;
        EXPECT_EQ(m.CalculSysteme(), 0);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_EQ(rec.Alerts(), attendu);
    }
};

// Node 2's first or last coordinate made NaN or infinite: "Incorrect numerical value"
// with row 2, however the elements and the supports would have read it.
TEST_P(ValeursLimites, ACoordinateThatIsNotANumberNamesItsNode)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf})
        for (const bool derniere : {false, true})
            for (const int64_t verif : {1, 0}) {
                SCOPED_TRACE(std::to_string(v) + (derniere ? " last column" : " x") + " checks " +
                             std::to_string(verif));
                auto m = Exemple();
                const int64_t c = derniere ? std::min(m->NDIM, m->cCORGu->NbColonnes) : 1;
                m->cCORGu->Put(2, c, v);
                Refuse(*m, verif, Alerte(Module1::erreur01() + ": 2"));
                // The check command says the same and leaves the value as typed.
                IhmRecorder rec;
                EXPECT_FALSE(m->VerifData());
                EXPECT_EQ(rec.Alerts(), Alerte(Module1::erreur01() + ": 2"));
                const double lu = m->cCORGu->Get(2, c);
                EXPECT_TRUE(std::isnan(v) ? std::isnan(lu) : lu == v);
            }
}

// The example's loads scaled so that the largest is 1e-300, 1e-310 or 1e-320, and a row
// of zeros added on a node without load: every loaded row is named, that one is not.
TEST_P(ValeursLimites, LoadsTooSmallForTheirDisplacementsAreRefusedByRow)
{
    for (const double f : {1e-300, 1e-310, 1e-320})
        for (const int64_t verif : {1, 0}) {
            SCOPED_TRACE(std::to_string(std::log10(f)) + " checks " + std::to_string(verif));
            auto m = Exemple();
            cArray& t = *m->cFEXTu;
            const int64_t n = m->NFEXTu;
            ASSERT_GE(n, 1);
            double plus = 0.0;
            for (int64_t r = 1; r <= n; ++r)
                for (int64_t c = 2; c <= t.NbColonnes; ++c) plus = std::max(plus, std::fabs(t.Get(r, c)));
            ASSERT_GT(plus, 0.0);
            std::string lignes;
            std::vector<bool> charge(size_t(m->NNTu) + 1, false);
            for (int64_t r = 1; r <= n; ++r) {
                bool nonNul = false;
                for (int64_t c = 2; c <= t.NbColonnes; ++c) {
                    nonNul = nonNul || t.Get(r, c) != 0.0;
                    t.Put(r, c, t.Get(r, c) / plus * f);
                }
                if (nonNul) lignes += (lignes.empty() ? "" : ", ") + std::to_string(r);
                charge[size_t(t.Get(r, 1))] = true;
            }
            int64_t libre = 1;
            while (libre <= m->NNTu && charge[size_t(libre)]) ++libre;
            ASSERT_LE(libre, m->NNTu);
            t.AddLigne(n + 1);
            t.Put(n + 1, 1, double(libre));
            m->NFEXTu = n + 1;
            Refuse(*m, verif, Alerte(TropPetites(lignes)));
        }
}

INSTANTIATE_TEST_SUITE_P(Genres, ValeursLimites, ::testing::Values(12, 13, 22, 23, 31, 32, 41, 52),
                         [](const ::testing::TestParamInfo<int64_t>& i) { return "TypePb" + std::to_string(i.param); });

// A single bar along x, L = 400, E = 200000, A = 12 (E·A/L = 6000): node 1 pinned,
// node 2 held along y. Its stretch is Fx / 6000, however small Fx is down to the
// threshold, and a load far below it beside a normal one changes nothing.
TEST(ValeursLimitesBarre, SmallButNormalLoadsAreCalculatedRight)
{
    Module1::UniteLongueur = "mm";
    Module1::UniteForce = "N";
    struct Cas {
        const char* nom;
        double fx, fy;
    } cas[] = {{"at the threshold", 1e-292, 0}, {"just above", 3e-292, 1e-300}, {"beside a normal one", 1000, 1e-320}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = TableGenres::De(12)->cree();
        m->iElemFin();
        m->Pesanteur = 0;
        m->NNTu = 2;
        m->cCORGu->iArray(2, 2);
        m->cCORGu->Put(2, 1, 400);
        m->NELTu = 1;
        m->cCONECu->iArray(1, 5);
        const double barre[] = {1, 2, 200000, 12, 7.8};
        for (int64_t k = 0; k < 5; ++k) m->cCONECu->Put(1, k + 1, barre[k]);
        m->NFEXTu = 1;
        m->cFEXTu->iArray(1, 3);
        m->cFEXTu->Put(1, 1, 2);
        m->cFEXTu->Put(1, 2, c.fx);
        m->cFEXTu->Put(1, 3, c.fy);
        m->NREACu = 2;
        m->cREACu->iArray(2, 3);
        const double appuis[2][3] = {{1, 1, 1}, {2, 0, 1}};
        for (int64_t r = 0; r < 2; ++r)
            for (int64_t k = 0; k < 3; ++k) m->cREACu->Put(r + 1, k + 1, appuis[r][k]);
        IhmRecorder rec;
        ASSERT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
        EXPECT_TRUE(rec.messages.empty());
        m->Deplacements();
        EXPECT_NEAR(m->cResult->Get(2, 1) / (c.fx / 6000), 1.0, 1e-12);
        m->Reactions();
        EXPECT_NEAR(m->cResult->Get(1, 2) / -c.fx, 1.0, 1e-12);
    }
}

// Several rows, and distributed loads on a frame: every loaded row is named, each
// table apart.
TEST(ValeursLimitesLignes, EveryLoadedRowIsNamed)
{
    Module1::UniteLongueur = "mm";
    Module1::UniteForce = "N";
    IhmRecorder rec;
    {
        auto m = TableGenres::De(12)->cree();
        m->iElemFin();
        m->Pesanteur = 0;
        m->NFEXTu = 3;
        m->cFEXTu->iArray(3, 3);
        const double charges[3][3] = {{2, 0, -1e-310}, {1, 0, 0}, {3, 1e-320, 0}};
        for (int64_t r = 0; r < 3; ++r)
            for (int64_t k = 0; k < 3; ++k) m->cFEXTu->Put(r + 1, k + 1, charges[r][k]);
        rec.Clear();
        EXPECT_FALSE(m->VerifData());
        EXPECT_EQ(rec.Alerts(), Alerte(TropPetites("1, 3")));
    }
    {
        auto m = TableGenres::De(22)->cree();
        m->iElemFin();
        m->Pesanteur = 0;
        for (int64_t c = 2; c <= m->cFEXTu->NbColonnes; ++c) m->cFEXTu->Put(1, c, 0.0);
        m->NFREPu = 1;
        m->cFREPu->AddLigne(1);
        m->cFREPu->Put(1, 1, 1);
        m->cFREPu->Put(1, 3, -1e-310);
        rec.Clear();
        EXPECT_FALSE(m->VerifData());
        EXPECT_EQ(rec.Alerts(), Alerte(TropPetites("", "1")));
        m->cFEXTu->Put(1, 3, 1e-300);
        m->PrefVerifData = 0;
        rec.Clear();
        EXPECT_EQ(m->CalculSysteme(), 0);
        EXPECT_EQ(rec.Alerts(), Alerte(TropPetites("1", "1")));
    }
}

}  // namespace
