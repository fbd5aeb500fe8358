// The calculation driver on the program's own kinds: the loads reach the system and the
// reactions alike however their node is written and however many rows a node has, and
// a solution that overflows is refused, naming what overflowed.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/SolideRevolution.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<ElemFin> Exemple(int64_t type)
{
    auto m = TableGenres::De(type)->cree();
    m->iElemFin();
    return m;
}

void Charges(ElemFin& m, std::initializer_list<std::vector<double>> lignes)
{
    m.NFEXTu = int64_t(lignes.size());
    m.cFEXTu->iArray(m.NFEXTu, m.cFEXTu->NbColonnes);
    int64_t i = 1;
    for (const auto& l : lignes) {
        for (size_t c = 0; c < l.size(); ++c) m.cFEXTu->Put(i, int64_t(c) + 1, l[c]);
        ++i;
    }
}

// The reaction table's value of support row `ligne` along dof `ddl`.
double Reaction(ElemFin& m, int64_t ligne, int64_t ddl)
{
    m.Reactions();
    return m.cResult->Get(ligne, ddl + 1);
}

class CalculGenres : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    IhmRecorder rec;
};

// Every node of the plane truss's example held both ways leaves no equation: the
// supports take the loads where they stand (node 2 loaded 300 along x and -1000 along
// y, no self weight), the other reactions read 0.
TEST_F(CalculGenres, EveryDofHeldLeavesNoEquationAndTheSupportsTakeTheLoads)
{
    auto m = Exemple(12);
    m->Pesanteur = 0;
    Charges(*m, {{2, 300, -1000}});
    m->NREACu = 3;
    m->cREACu->iArray(3, 3);
    for (int64_t n = 1; n <= 3; ++n)
        for (int64_t c = 1; c <= 3; ++c) m->cREACu->Put(n, c, c == 1 ? double(n) : 1.0);
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    EXPECT_EQ(m->cUNO->NbLignes, 0);
    const double attendu[3][2] = {{0, 0}, {-300, 1000}, {0, 0}};
    for (int64_t n = 1; n <= 3; ++n)
        for (int64_t d = 1; d <= 2; ++d) EXPECT_DOUBLE_EQ(Reaction(*m, n, d), attendu[n - 1][d - 1]) << n << " " << d;
}

// The plane truss's example: nodes (0, 0), (400, 200), (0, 400); node 1 held along x,
// node 3 along x and y. By statics, moments about node 3 give R1x = -F2y - F2x / 2;
// then R3x = -F2x - F3x - R1x and R3y = -F2y - F3y.
struct ReactionsTreillis {
    double r1x, r3x, r3y;
};
ReactionsTreillis Statique(double f2x, double f2y, double f3x, double f3y)
{
    const double r1x = -f2y - f2x / 2;
    return {r1x, -f2x - f3x - r1x, -f2y - f3y};
}

// A load written on node 3.5 (the checks let it pass: it truncates to node 3) is node
// 3's load for the system and for the reactions alike.
TEST_F(CalculGenres, ALoadOnANodeWrittenWithDecimalsIsThatNodesEverywhere)
{
    auto m = Exemple(12);
    Charges(*m, {{2, 0, -1000}, {3.5, 100, 50}});
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
    const ReactionsTreillis r = Statique(0, -1000, 100, 50);
    EXPECT_NEAR(Reaction(*m, 1, 1), r.r1x, 1e-9);
    EXPECT_NEAR(Reaction(*m, 2, 1), r.r3x, 1e-9);
    EXPECT_NEAR(Reaction(*m, 2, 2), r.r3y, 1e-9);
}

// With the checks off, rows on one node add up in the system and in the reactions:
// the plane truss with two rows on the free node 2 and two on the support node 3.
TEST_F(CalculGenres, RowsOnOneNodeAddUpWithTheChecksOff)
{
    auto m = Exemple(12);
    m->PrefVerifData = 0;
    Charges(*m, {{2, 0, -1000}, {3, 100, 0}, {2, 0, -500}, {3, 20, 50}});
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul);
    const ReactionsTreillis r = Statique(0, -1500, 120, 50);
    EXPECT_NEAR(Reaction(*m, 1, 1), r.r1x, 1e-9);
    EXPECT_NEAR(Reaction(*m, 2, 1), r.r3x, 1e-9);
    EXPECT_NEAR(Reaction(*m, 2, 2), r.r3y, 1e-9);
    // The same loads in one row per node give the same displacements.
    auto u = Exemple(12);
    Charges(*u, {{2, 0, -1500}, {3, 120, 50}});
    ASSERT_EQ(u->CalculSysteme(), 1);
    m->Deplacements();
    u->Deplacements();
    for (int64_t i = 1; i <= 3; ++i)
        for (int64_t d = 1; d <= 2; ++d) EXPECT_EQ(m->cResult->Get(i, d), u->cResult->Get(i, d)) << i << "," << d;
}

// The plane stress example, one triangle (0, 0), (0, 10), (10, 5) held at nodes 1 and
// 2: rows on the free node 3 and on the support node 1 add up. Moments about node 1
// give -10 R2x + 10 F3y - 5 F3x = 0; the horizontal and vertical sums close it.
TEST_F(CalculGenres, RowsOnOneNodeAddUpInAPlaneStressModel)
{
    auto m = Exemple(31);
    m->PrefVerifData = 0;
    Charges(*m, {{3, 1000, 0}, {1, 50, 30}, {3, 0, -200}, {1, 10, 0}});
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul);
    m->Reactions();
    const cArray& r = *m->cResult;
    ASSERT_EQ(r.Get(1, 1), 1.0);
    ASSERT_EQ(r.Get(2, 1), 2.0);
    const double r2x = (10 * -200.0 - 5 * 1000.0) / 10;
    EXPECT_NEAR(r.Get(2, 2), r2x, 1e-9);
    EXPECT_NEAR(r.Get(1, 2), -(1000.0 + 60) - r2x, 1e-9);
    EXPECT_NEAR(r.Get(1, 3) + r.Get(2, 3), -(30.0 - 200), 1e-9);
}

// What a solution overflowed in, with the checks on: a value that makes it overflow is
// refused with the message naming it and the results stay invalid; a smaller one of
// the same model calculates.
struct CasDebordement {
    const char* nom;
    int64_t type;
    void (*pose)(ElemFin& m, double v);
    double grand, modere;
    std::string (*message)(const std::string&);
};

const CasDebordement kDebordements[] = {
    // The fibre distance multiplies the bending stress only: |M v / I| = 1e308 x 1e5 / 13333.
    {"plane frame, fibre distance", 22, [](ElemFin& m, double v) { m.cCONECu->Put(1, 6, v); }, -1e308, -10,
     &Module1::erreur40},
    // Huge but finite deflections (F L^3 / 3 E I = 1.25e159) and reactions (F L = 1e163):
    // the bending stress F L c / I = 7.5e159 squares past the range in the von Mises.
    {"space frame, tip load", 23, [](ElemFin& m, double v) { m.cFEXTu->Put(1, 4, v); }, 1e160, -10,
     &Module1::erreur40},
    // By statics R3x = F2y - F2x / 2 - F3x = 2e308 (a load at support 3).
    {"plane truss, support load", 12,
     [](ElemFin& m, double v) { Charges(m, {{2, 0, v}, {3, -v, 0}}); }, 1e308, 1000, &Module1::erreur41},
    // Bars of E = 1e308 and a section of 1e-306: the stiffness E A / L and the
    // deflections are ordinary, the stress N / A (N about 1000) is beyond the range.
    {"plane truss, section", 12,
     [](ElemFin& m, double v) {
         for (int64_t e = 1; e <= m.NELTu; ++e) {
             m.cCONECu->Put(e, 3, 1e308);
             m.cCONECu->Put(e, 4, v);
         }
     },
     1e-306, 1, &Module1::erreur40},
    // Self weight of about 1e190 per corner: moments that large square past the range
    // in the von Mises stress.
    {"plate, self weight", 41,
     [](ElemFin& m, double v) {
         m.Pesanteur = 1;
         m.Densite = v;
     },
     1.9e174, 7.8, &Module1::erreur40},
    {"solid of revolution, axial load", 52, [](ElemFin& m, double v) { m.cFEXTu->Put(1, 3, v); }, 3.9e267, 10,
     &Module1::erreur40},
    {"plane stress, load", 31, [](ElemFin& m, double v) { m.cFEXTu->Put(1, 2, v); }, 1e300, 1000,
     &Module1::erreur40},
};

TEST_F(CalculGenres, SolutionsThatOverflowAreRefusedNamingWhatOverflowed)
{
    for (const CasDebordement& c : kDebordements) {
        SCOPED_TRACE(c.nom);
        auto m = Exemple(c.type);
        c.pose(*m, c.modere);
        rec.Clear();
        ASSERT_EQ(m->CalculSysteme(), 1);
        EXPECT_TRUE(m->bCalcul);
        EXPECT_TRUE(rec.messages.empty()) << rec.messages.front();

        c.pose(*m, c.grand);
        rec.Clear();
        EXPECT_EQ(m->CalculSysteme(), 1);
        EXPECT_FALSE(m->bCalcul);
        EXPECT_EQ(rec.messages, std::vector<std::string>{c.message(std::string())});
    }
}

// Meshes, trusses and frames of thousands of elements, whose stresses the check works
// out on several threads: loads of 1e160 per node give stresses whose von Mises squares past
// the range (above 1.3e154) while the displacements and reactions stay finite; such a
// model is refused naming the stresses, the same with its loads of the size of a real
// one calculates.
TEST_F(CalculGenres, LargeMeshesWhoseStressesOverflowAreRefused)
{
    struct Cas {
        const char* nom;
        std::unique_ptr<ElemFin> (*fabrique)();
        int64_t colonne;
    };
    const Cas cas[] = {
        {"plane stress", [] { return modeles::Bande<ContPlane>(64, 32); }, 3},
        {"plane strain", [] { return modeles::Bande<DefPlane>(64, 32); }, 3},
        {"solid of revolution", [] { return modeles::Bande<SolideRevolution>(64, 32, 100); }, 3},
        {"plate", [] { return modeles::Bande<FlexPlaque>(64, 40); }, 4},
        {"plane truss", [] { return modeles::Treillis<Barre2D>(40, 30, 1); }, 3},
        {"space truss", [] { return modeles::Treillis<Barre3D>(16, 6, 6); }, 3},
        {"plane frame", [] { return modeles::PortiquePlan(4, 50); }, 2},
        {"space frame", [] { return modeles::Tour(60); }, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const double facteur : {1.0, 1e160}) {
            auto m = c.fabrique();
            m->PrefVerifData = 1;
            for (int64_t i = 1; i <= m->NFEXTu; ++i) m->cFEXTu->Put(i, c.colonne, -100 * facteur);
            rec.Clear();
            ASSERT_EQ(m->CalculSysteme(), 1);
            if (facteur == 1.0) {
                EXPECT_GE(m->NELT, ElemFin::kBalayageParallele);
                EXPECT_TRUE(m->bCalcul);
                EXPECT_TRUE(rec.messages.empty()) << rec.messages.front();
            } else {
                EXPECT_FALSE(m->bCalcul);
                EXPECT_EQ(rec.messages, std::vector<std::string>{Module1::erreur40()});
            }
        }
    }
}

// Thousands of bars, each pinned at one end and pulled along its axis at the other
// (held across it there): each carries its own load, so its stress is P/A by statics,
// positive in tension. The check's sweep shares them between threads, and the stress
// table shows what it kept.
TEST_F(CalculGenres, ThousandsOfPulledBarsShowTheirOwnLoadOverTheirSection)
{
    for (const bool espace : {false, true}) {
        SCOPED_TRACE(espace ? "space" : "plane");
        auto m = Exemple(espace ? 13 : 12);
        const int64_t barres = 3000, ndln = m->NDLN;
        const double section = 250.0;
        m->NNTu = 2 * barres;
        m->NELTu = barres;
        m->NFEXTu = barres;
        m->NREACu = 2 * barres;
        m->Pesanteur = 0;
        m->PrefVerifData = 1;
        m->cCORGu->iArray(m->NNTu, m->NDIM);
        m->cCONECu->iArray(barres, 5);
        m->cFEXTu->iArray(barres, ndln + 1);
        m->cREACu->iArray(2 * barres, ndln + 1);
        // Bar i along a direction of its own, from node 2i-1 (pinned) to node 2i (held
        // across the bar: only its axial dof stays free, so the bars run along x).
        for (int64_t i = 1; i <= barres; ++i) {
            const double y = 700.0 * double(i);
            m->cCORGu->Put(2 * i - 1, 1, 0.0);
            m->cCORGu->Put(2 * i - 1, 2, y);
            m->cCORGu->Put(2 * i, 1, 1500.0 + double(i % 7));
            m->cCORGu->Put(2 * i, 2, y);
            modeles::Ligne(*m->cCONECu, i, {double(2 * i - 1), double(2 * i), 210000, section, 0});
            m->cFEXTu->Put(i, 1, double(2 * i));
            m->cFEXTu->Put(i, 2, 10.0 * double(i) * (i % 2 == 0 ? 1 : -1));
            m->cREACu->Put(2 * i - 1, 1, double(2 * i - 1));
            m->cREACu->Put(2 * i, 1, double(2 * i));
            for (int64_t d = 1; d <= ndln; ++d) {
                m->cREACu->Put(2 * i - 1, d + 1, 1);
                m->cREACu->Put(2 * i, d + 1, d == 1 ? 0 : 1);
            }
        }
        ASSERT_GE(m->NELTu, ElemFin::kBalayageParallele);
        rec.Clear();
        ASSERT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages.front());
        m->Contraintes();
        for (int64_t i = 1; i <= barres; ++i) {
            const double p = 10.0 * double(i) * (i % 2 == 0 ? 1 : -1);
            ASSERT_NEAR(m->cResult->Get(i, 1), p / section, 1e-12 * std::fabs(p / section)) << "bar " << i;
        }
    }
}

}  // namespace
