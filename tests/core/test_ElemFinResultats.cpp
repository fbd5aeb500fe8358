// Result access: displacements, loads, elements of a node, Von Mises and extents.
#include "IhmRecorder.h"
#include "ModeleRessort.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ElemFinResultats, LookupsOnTheSolvedChain)
{
    IhmRecorder rec;
    auto m = ChaineRessorts();
    // Elements 2 and 3 join the same two nodes in opposite order, a pair VerifElem refuses, and
    // both hold node 3 for the FindElement lookup below.
    m->Ressorts({{1, 2, 100, 50}, {2, 3, 200, 50}, {3, 2, 0, 0}});
    m->PrefVerifData = 0;
    ASSERT_EQ(m->CalculSysteme(), 1);
    rec.Clear();
    EXPECT_EQ(m->FindDeplacement(1, 2), 0.0);  // blocked: no beep
    EXPECT_EQ(rec.beeps, 0);
    // Rows of cUNO follow the equations, not the nodes: node 3 in direction 2 is at row 4, not at
    // (3 - 1) * 2 + 2 = 6.
    EXPECT_EQ(m->FindDeplacement(3, 2), m->cUNO->Get(4, 1));
    EXPECT_EQ(m->FindDeplacementU(3, 2), m->FindDeplacement(3, 2));
    EXPECT_EQ(m->FindDeplacement(9, 1), 0.0);  // beyond the numbering
    EXPECT_EQ(rec.beeps, 1);
    EXPECT_EQ(m->FindFext(3, 1), 10.0);
    EXPECT_EQ(m->FindFext(2, 1), 0.0);
    // Node 3 belongs to elements 2 and 3, and the lower number comes back.
    EXPECT_EQ(m->FindElement(3), 2);
    EXPECT_EQ(m->FindElement(1), 1);
    EXPECT_EQ(m->FindElement(8), 0);
    // The count NFEXT decides what is searched: at 0, the load of 10 just found at node 3 no
    // longer comes back.
    m->NFEXT = 0;
    EXPECT_EQ(m->FindFext(3, 1), 0.0);
}

TEST(ElemFinResultats, ElementArraysOfTheBase)
{
    ModeleRessort m;
    m.iElemFin();
    std::array<double, 21> v{};
    // The filler shows which cells a call writes: 1 to 8 become 0 while 0 and 9 keep their 5.
    v.fill(5.0);
    m.ContElem(1, v);
    EXPECT_EQ(v[0], 5.0);
    for (size_t i = 1; i <= 8; ++i) EXPECT_EQ(v[i], 0.0);
    EXPECT_EQ(v[9], 5.0);
    v.fill(6.0);
    m.ContElemU(1, v);
    EXPECT_EQ(v[0], 6.0);
    EXPECT_EQ(v[8], 0.0);
    v.fill(7.0);
    m.DpltElemU(1, v);
    m.EffortElemU(1, v);
    m.ContElemX(1, v, 0.5);
    for (double x : v) EXPECT_EQ(x, 7.0);
    EXPECT_EQ(m.ContrainteMax(), 0.0);
}

TEST(ElemFinResultats, VonMises)
{
    struct Cas {
        // The first three are normal stresses, whose equal values cancel out (50, 50, 50 gives 0);
        // the fourth is a shear, weighted by sqrt(3).
        double s[6];
        double attendu;
    };
    const Cas cas[] = {
        {{100, 0, 0, 0, 0, 0}, 100},
        {{-100, 0, 0, 0, 0, 0}, 100},
        {{0, 0, 0, 10, 0, 0}, std::sqrt(3.0) * 10},
        {{50, 50, 50, 0, 0, 0}, 0},
        // Plane stress 100, -100: sqrt((200^2 + 100^2 + 100^2) / 2).
        {{100, -100, 0, 0, 0, 0}, std::sqrt(30000.0)},
    };
    ModeleRessort m;
    for (const auto& c : cas)
        EXPECT_NEAR(m.VonMises(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5]), c.attendu, 1e-9);
}

TEST(ElemFinResultats, ScanMinMaxTrueExtents)
{
    struct Cas {
        const char* nom;
        int64_t ndim;
        std::vector<std::vector<double>> noeuds;
        double ext[6];  // Xmini, Xmaxi, Ymini, Ymaxi, Zmini, Zmaxi
    };
    // Extents with nothing to measure keep minimum S and maximum -S. Real coordinates may lie
    // beyond: a minimum begun at 999999 would never rise to the 2000000 of the third case.
    const double S = 999999;
    const std::vector<Cas> cas = {
        {"no node", 2, {}, {S, -S, S, -S, S, -S}},
        {"a single node", 2, {{3, 4}}, {3, 3, 4, 4, S, -S}},
        {"beyond the sentinels", 2, {{2000000, -3000000}, {2500000, -2000000}}, {2000000, 2500000, -3000000, -2000000, S, -S}},
        {"negative", 3, {{-5, -1, -7}, {-2, -3, -9}}, {-5, -2, -3, -1, -9, -7}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ModeleRessort m;
        m.iElemFin();
        m.NDIM = c.ndim;
        m.cCORGu->iArray(0, 3);
        m.Noeuds(c.noeuds);
        m.ScanMinMax();
        EXPECT_EQ(m.Xmini, c.ext[0]);
        EXPECT_EQ(m.Xmaxi, c.ext[1]);
        EXPECT_EQ(m.Ymini, c.ext[2]);
        EXPECT_EQ(m.Ymaxi, c.ext[3]);
        EXPECT_EQ(m.Zmini, c.ext[4]);
        EXPECT_EQ(m.Zmaxi, c.ext[5]);
    }
}

} // namespace
