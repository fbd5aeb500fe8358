// Both frame kinds alike: the example model, the computation model of an unloaded
// beam, the data checks and the refusals that hold with the checks off. Figures are
// worked out by hand; what differs per kind comes from its traits (PoutreTest.h).
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/matrice.h"

#include <cmath>
#include <string>

namespace {

template <class G>
class Poutres : public PoutreTest<G> {};
TYPED_TEST_SUITE(Poutres, GenresPoutre);

const char* const kCarac = "One of elem characteristic is incorrect.: 1";

TYPED_TEST(Poutres, ExampleModel)
{
    using G = TypeParam;
    auto& m = this->m;
    const int64_t nd = G::NDIM, dl = G::NDLN;
    EXPECT_EQ(m.TypePb, G::typePb);
    EXPECT_EQ(m.TitrePb, G::titre);
    EXPECT_EQ(m.NDIM, nd);
    EXPECT_EQ(m.NNEL, 2);
    EXPECT_EQ(m.NDLN, dl);
    EXPECT_FALSE(m.bCalcul);
    EXPECT_FALSE(m.bModif);
    VerifieFormes({
        {"nodes", m.cCORGu.get(), 2, nd + 1, 1, true},      {"beams", m.cCONECu.get(), 1, G::colonnes, 2, true},
        {"loads", m.cFEXTu.get(), 1, dl + 1, 3, true},      {"distributed", m.cFREPu.get(), 0, dl + 1, 5, true},
        {"supports", m.cREACu.get(), 1, dl + 1, 4, true},   {"perimeter", m.cCORP.get(), 0, nd, 6, true},
        {"result", m.cResult.get(), 2, dl, 0, false},
    });
    EXPECT_EQ(m.NNTu, 2);
    EXPECT_EQ(m.NELTu, 1);
    EXPECT_EQ(m.NFEXTu, 1);
    EXPECT_EQ(m.NFREPu, 0);
    EXPECT_EQ(m.NREACu, 1);
    // Node 2 at x = 1000, everything else 0.
    for (int64_t i = 1; i <= 2; ++i)
        for (int64_t c = 1; c <= nd + 1; ++c)
            EXPECT_EQ(m.cCORGu->Get(i, c), i == 2 && c == 1 ? 1000 : 0) << i << "," << c;
    const std::vector<double> poutre = G::PoutreExemple(), charge = G::ChargeExemple();
    for (int64_t c = 1; c <= G::colonnes; ++c) EXPECT_EQ(m.cCONECu->Get(1, c), poutre[size_t(c - 1)]) << c;
    for (int64_t c = 1; c <= dl + 1; ++c) EXPECT_EQ(m.cFEXTu->Get(1, c), charge[size_t(c - 1)]) << c;
    for (int64_t c = 1; c <= dl + 1; ++c) EXPECT_EQ(m.cREACu->Get(1, c), 1) << c;
    EXPECT_EQ(m.cVEE->NbLignes, 2 * dl);
    EXPECT_EQ(m.cVEE->NbColonnes, 1);
    EXPECT_EQ(m.Young, 1);
    EXPECT_EQ(m.Densite, 7.8);
    EXPECT_EQ(m.poisson, 0.2);
    EXPECT_EQ(m.inertiez, 1);
    EXPECT_EQ(m.Pesanteur, 0);
    EXPECT_EQ(this->rec.beeps, 0);

    // A second initialisation replaces every table: no edited cell survives.
    m.cCORGu->Put(2, 1, 5);
    m.cCONECu->Put(1, 4, 5);
    m.iElemFin();
    EXPECT_EQ(m.cCORGu->Get(2, 1), 1000);
    EXPECT_EQ(m.cCONECu->Get(1, 4), poutre[3]);
}

// ---------------------------------------------------------------------------------
// Computation model
// ---------------------------------------------------------------------------------

TYPED_TEST(Poutres, ExampleWithoutSelfWeightIsCopiedWhole)
{
    using G = TypeParam;
    auto& m = this->m;
    const int64_t dl = G::NDLN;
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_EQ(m.NNT, 2);
    EXPECT_EQ(m.NELT, 1);
    EXPECT_EQ(this->Element(1), (std::array<int64_t, 3>{1, 2, 1}));
    EXPECT_EQ(m.cCORGu->Get(1, G::NDIM + 1), 1);
    EXPECT_EQ(m.cCORGu->Get(2, G::NDIM + 1), 2);
    EXPECT_EQ(m.cCONECu->Get(1, G::lien), 1);
    ASSERT_EQ(m.NFEXT, 1);
    const std::vector<double> charge = G::ChargeExemple();
    for (int64_t c = 1; c <= dl + 1; ++c) EXPECT_EQ(m.cFEXT->Get(1, c), charge[size_t(c - 1)]) << c;
    ASSERT_EQ(m.NREAC, 1);
    for (int64_t c = 1; c <= dl + 1; ++c) EXPECT_EQ(m.cREAC->Get(1, c), 1) << c;
    // Node 1 clamped: NDLN equations of the 2 NDLN dofs.
    EXPECT_EQ(m.cIVK->NbLignes, 2 * dl);
    EXPECT_EQ(m.cUNO->NbLignes, dl);
    EXPECT_EQ(m.cVKR->NbLignes, dl);
    EXPECT_EQ(m.cVKR->NbColonnes, dl);
    EXPECT_EQ(m.cUNO->NbLignes, dl);
    EXPECT_EQ(m.cVKE->NbLignes, 2 * dl);
    EXPECT_EQ(m.cB->NbColonnes, 2 * dl);
    EXPECT_EQ(m.cVEE->NbLignes, 2 * dl);
}

TYPED_TEST(Poutres, CountsBeyondTheTablesReadOnlyTheirRows)
{
    // Counts that say more rows than the tables hold: the rows that exist are read,
    // and nothing past them.
    auto& m = this->m;
    m.NFEXTu = 3;
    m.NREACu = 2;
    m.PrefVerifData = 0;
    m.CalculSysteme();
    ASSERT_TRUE(m.bCalcul);
    EXPECT_EQ(m.NFEXT, 1);
    EXPECT_EQ(m.NREAC, 1);
    EXPECT_EQ(m.NELT, 1);
    EXPECT_EQ(this->rec.beeps, 1);  // the calculation's own
}

// ---------------------------------------------------------------------------------
// Data checks
// ---------------------------------------------------------------------------------

TYPED_TEST(Poutres, ExamplePassesEveryCheck)
{
    EXPECT_TRUE(this->m.VerifData());
    EXPECT_TRUE(this->rec.messages.empty());
}

TYPED_TEST(Poutres, BlockedCountFollowsTheNumberingRule)
{
    using G = TypeParam;
    auto& m = this->m;
    auto& rec = this->rec;
    const int64_t dl = G::NDLN;
    const std::string trop = "The structure is too deformable, or not sufficiently blocked.";
    struct Cas {
        const char* nom;
        int64_t colonne;  // of the example's support row, 0 for none
        double drapeau;
        bool ok;
    } cas[] = {
        {"clamped", 0, 1, true},
        {"last rotation free", dl + 1, 0, false},
        // A flag of 2 blocks nothing in the numbering, so it is not counted either.
        {"flag of 2", dl + 1, 2, false},
        {"flag of 1.5 truncates to 1", dl + 1, 1.5, true},
        {"flag of 0.7 truncates to 0", 3, 0.7, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        rec.Clear();
        Remplit(*m.cREACu, {Encastrement(1, dl)});
        if (c.colonne) m.cREACu->Put(1, c.colonne, c.drapeau);
        EXPECT_EQ(m.VerifDDL(), c.ok);
        EXPECT_EQ(rec.messages, c.ok ? std::vector<std::string>{} : std::vector<std::string>{trop});
        // The sizes follow the same count as the numbering: of the example's 2 NDLN
        // dofs, NDLN blocked when clamped, one fewer otherwise.
        const int64_t equations = c.ok ? dl : dl + 1;
        ASSERT_TRUE(m.DimMatCalcul());
        EXPECT_EQ(m.cUNO->NbLignes, equations);
        m.ConstIVK();
        int64_t libres = 0;
        for (int64_t g = 1; g <= 2 * dl; ++g) libres += m.cIVK->Get(g, 1) > 0;
        EXPECT_EQ(libres, equations);
    }
    // Three nodes in a row, two beams, one clamped node: 2 NDLN + NDLN, not less than
    // 3 NDLN.
    typename G::Portique p;
    p.noeuds = {G::Noeud(0, 0), G::Noeud(500, 0), G::Noeud(1000, 0), G::Noeud(0, 9)};
    p.barres = {G::Unite(1, 2), G::Unite(2, 3)};
    p.appuis = {G::Encastre(1)};
    p.Pose(m);
    m.NNTu = 3;
    EXPECT_TRUE(m.VerifDDL());
    // A fourth node that no beam uses and nothing blocks: 3 NDLN < 4 NDLN.
    m.NNTu = 4;
    EXPECT_FALSE(m.VerifDDL());
    // Pinned instead of clamped.
    m.NNTu = 3;
    m.cREACu->Put(1, dl + 1, 0);
    EXPECT_FALSE(m.VerifDDL());
}

TYPED_TEST(Poutres, CharacteristicCheckNamesTheFirstZero)
{
    using G = TypeParam;
    auto& m = this->m;
    auto& rec = this->rec;
    // Each characteristic of the example at exactly 0 is refused; the specific gravity
    // and a negative value pass.
    for (int64_t c : G::Caracteristiques()) {
        SCOPED_TRACE(c);
        m.iElemFin();
        rec.Clear();
        m.cCONECu->Put(1, c, 0);
        EXPECT_FALSE(m.VerifCarac());
        EXPECT_EQ(rec.messages, (std::vector<std::string>{kCarac}));
    }
    for (int64_t c : {G::densite, int64_t(3)}) {
        SCOPED_TRACE(c);
        m.iElemFin();
        rec.Clear();
        m.cCONECu->Put(1, c, c == 3 ? -5 : 0);
        EXPECT_TRUE(m.VerifCarac());
        EXPECT_TRUE(rec.messages.empty());
    }
    // Beams 3 and 4 faulty, 2 negative: only 3 is named.
    typename G::Portique p;
    for (int i = 0; i <= 5; ++i) p.noeuds.push_back(G::Noeud(i, 0));
    for (int i = 1; i <= 5; ++i) p.barres.push_back(G::Unite(i, i + 1));
    p.Pose(m);
    m.cCONECu->Put(3, G::inertie, 0);
    m.cCONECu->Put(4, 3, 0);
    m.cCONECu->Put(2, 3, -5);
    m.cCONECu->Put(1, G::densite, 0);
    rec.Clear();
    EXPECT_FALSE(m.VerifCarac());
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"One of elem characteristic is incorrect.: 3"}));
}

// What the calculation refuses even with the data checks off, each with its message.
TYPED_TEST(Poutres, SafetyRefusalsHoldWithTheChecksOff)
{
    using G = TypeParam;
    using M = typename G::Modele;
    auto& m = this->m;
    auto& rec = this->rec;
    struct Cas {
        const char* nom;
        void (*faute)(M&);
        const char* message;
    } cas[] = {
        {"load on a node no beam uses",
         [](M& m) {
             Remplit(*m.cCORGu, {{0, 0}, {1000, 0}, {2000, 0}});
             m.NNTu = 3;
             Remplit(*m.cFEXTu, {{2, 0, -100, 0}, {3, 0, -5, 0}});
             m.NFEXTu = 2;
         },
         "A point load has a impossible node number.: 2"},
        {"support on a node no beam uses",
         [](M& m) {
             Remplit(*m.cCORGu, {{0, 0}, {1000, 0}, {2000, 0}});
             m.NNTu = 3;
             Remplit(*m.cREACu, {Encastrement(1, m.NDLN), Encastrement(3, m.NDLN)});
             m.NREACu = 2;
         },
         "A reaction has an impossible number of node: 2"},
        {"load on a node outside the table", [](M& m) { m.cFEXTu->Put(1, 1, 7); },
         "A point load has a impossible node number.: 1"},
        {"two distributed loads on one beam",
         [](M& m) {
             Remplit(*m.cFREPu, {{1, 0, -1}, {1, 0, -2}});
             m.NFREPu = 2;
         },
         "There are two repartee forces fixed on the same elem.: \n1\n2"},
        {"distributed load on no beam",
         [](M& m) {
             Remplit(*m.cFREPu, {{4, 0, -1}});
             m.NFREPu = 1;
         },
         "A repartee force has a impossible elem number.: 1"},
        {"beam of zero length", [](M& m) { m.cCORGu->Put(2, 1, 0); }, kCarac},
        {"infinite coordinate", [](M& m) { m.cCORGu->Put(2, m.NDIM, INFINITY); }, "Incorrect numerical value: 2"},
        {"length overflowing", [](M& m) { m.cCORGu->Put(2, m.NDIM, 1e300); }, kCarac},
        {"zero section", [](M& m) { m.cCONECu->Put(1, G::section, 0); }, kCarac},
        {"zero inertia", [](M& m) { m.cCONECu->Put(1, G::inertie, 0); }, kCarac},
        {"zero modulus", [](M& m) { m.cCONECu->Put(1, 3, 0); }, kCarac},
        {"infinite modulus", [](M& m) { m.cCONECu->Put(1, 3, INFINITY); }, kCarac},
        {"stiffness overflowing", [](M& m) { m.cCONECu->Put(1, G::inertie, 1e305); }, kCarac},
        {"NaN fibre distance", [](M& m) { m.cCONECu->Put(1, G::fibre, NAN); }, kCarac},
        {"beam on a node outside the table", [](M& m) { m.cCONECu->Put(1, 2, 3); },
         "A elem is fixed with a impossible node.: 1"},
        {"infinite moment about z", [](M& m) { m.cFEXTu->Put(1, m.NDLN + 1, INFINITY); },
         "Incorrect numerical value: 1"},
        {"NaN distributed load along the last axis",
         [](M& m) {
             std::vector<double> q(size_t(m.NDIM) + 1, 0.0);
             q[0] = 1;
             q[size_t(m.NDIM)] = NAN;
             Remplit(*m.cFREPu, {q});
             m.NFREPu = 1;
         },
         "Incorrect numerical value: 1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        m.iElemFin();
        m.PrefVerifData = 0;
        c.faute(m);
        rec.Clear();
        EXPECT_EQ(m.CalculSysteme(), 0);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_EQ(rec.messages, (std::vector<std::string>{c.message}));
    }
}

TYPED_TEST(Poutres, SafetyRefusalsAlsoFollowTheChecksWhenTheyAreOn)
{
    // The checks let an unused node's load through; the safety check still stops it.
    auto& m = this->m;
    Remplit(*m.cCORGu, {{0, 0}, {1000, 0}, {2000, 0}});
    m.NNTu = 3;
    Remplit(*m.cFEXTu, {{3, 0, -5, 0}});
    Remplit(*m.cREACu, {Encastrement(1, m.NDLN), Encastrement(3, m.NDLN)});
    m.NREACu = 2;
    m.CalculSysteme();
    EXPECT_FALSE(m.bCalcul);
    ASSERT_FALSE(this->rec.messages.empty());
    EXPECT_EQ(this->rec.messages.back(), "A point load has a impossible node number.: 1");
}

}  // namespace
