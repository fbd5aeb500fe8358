// Space truss: self weight, bar stiffness and rotation, the stability count and bar
// end values. Figures are worked out by hand; what both truss kinds do alike is in
// test_Barres.cpp.
#include "models/Barre3D.h"

#include "BarresTest.h"
#include "IhmRecorder.h"
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Barre3DTest = BarreTest<Treillis3D>;

void UneBarre(Barre3D& m, double x1, double y1, double z1, double x2, double y2, double z2)
{
    // Prepares a single bar for direct calls to CalculKe and the end value methods. No full
    // calculation runs here, so ConstDonnees has to fill the working tables first and the 6 x 6
    // element matrices are sized by hand.
    m.NNTu = 2;
    Remplit(*m.cCORGu, {{x1, y1, z1}, {x2, y2, z2}});
    m.NELTu = 1;
    Remplit(*m.cCONECu, {{1, 2, 200000, 12, 7.8}});
    m.NFEXTu = 0;
    Remplit(*m.cFEXTu, {});
    m.NREACu = 1;
    Remplit(*m.cREACu, {{1, 1, 1, 1}});
    m.ConstDonnees();
    m.cVKE->imatrice(6, 6);
    m.cB->imatrice(6, 6);
    m.cBT->imatrice(6, 6);
}

void DeplaceNoeud2(Barre3D& m, double ux, double uy, double uz)
{
    // Stands in for a solved system: negative entries of cIVK mark the blocked directions of node
    // 1, and positive ones give the row of cUNO that holds each displacement of node 2.
    Colonne(*m.cIVK, {-1, -2, -3, 1, 2, 3});
    Colonne(*m.cUNO, {ux, uy, uz});
}

TEST_F(Barre3DTest, SelfWeightRowsFollowTheLoadsInMeetingOrder)
{
    const double L12 = std::sqrt(400.0 * 400 + 200 * 200 + 200 * 200);
    const double L3 = std::sqrt(400.0 * 400 + 200 * 200);
    // Half of a bar's weight goes to each end: 489.90 x 7.8 x 12 x 9810 / 1e9 / 2 gives 0.2249 N.
    const double w12 = L12 * 7.8 * 12 * 9810 / 1e9 / 2;
    const double w3 = L3 * 7.8 * 12 * 9810 / 1e9 / 2;
    EXPECT_NEAR(w12, 0.2249161, 1e-7);
    m.Pesanteur = 1;
    m.ConstDonnees();
    ASSERT_EQ(m.NFEXT, 4);
    // Node 3 already has a load row, so its share of all three bars is added there. Nodes 1, 2 and
    // 4 then get new rows in the order the bars reach them.
    const double attendu[4][4] = {
        {3, 0, -1000 - 2 * w12 - w3, 0}, {1, 0, -w12, 0}, {2, 0, -w12, 0}, {4, 0, -w3, 0}};
    for (int i = 1; i <= 4; ++i)
        for (int c = 1; c <= 4; ++c) EXPECT_NEAR(m.cFEXT->Get(i, c), attendu[i - 1][c - 1], 1e-12) << i << "," << c;
    EXPECT_NEAR(m.cFEXT->Get(1, 3), -1000.6551515, 1e-7);
}

TEST_F(Barre3DTest, BarStiffnessIsTheAxialDyad)
{
    struct Cas {
        const char* nom;
        double a[3], b[3];
        double L;
    } cas[] = {
        {"2-3-6", {0, 0, 0}, {2, 3, 6}, 7},
        {"2-3-6 swapped", {2, 3, 6}, {0, 0, 0}, 7},
        {"along z", {1, 1, 1}, {1, 1, 5}, 4},
        {"vertical", {0, 0, 0}, {0, 3, 0}, 3},
        {"vertical downwards", {0, 3, 0}, {0, 0, 0}, 3},
    };
    // For 2-3-6 the direction is (2/7, 3/7, 6/7) and k = 342857, so the first term is k x 4/49 =
    // 27988. Swapping the ends flips every sign of v, which leaves the products unchanged.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        UneBarre(m, c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]);
        m.CalculKe(1);
        const double k = 200000.0 * 12 / c.L;
        double v[6];
        for (int i = 0; i < 3; ++i) {
            v[i] = (c.b[i] - c.a[i]) / c.L;
            v[i + 3] = -v[i];
        }
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                EXPECT_NEAR(m.cVKE->Get(i, j), k * v[i - 1] * v[j - 1], 1e-9 * k) << i << "," << j;
    }
}

TEST_F(Barre3DTest, RotationKeepsLocalZHorizontal)
{
    UneBarre(m, 0, 0, 0, 2, 3, 6);
    m.CalculKe(1);
    // w is the bar's projection on the horizontal X-Z plane, √(2² + 6²). The third row has no Y
    // component, which is what keeps local z horizontal.
    const double w = std::sqrt(40.0), L = 7;
    const double R[3][3] = {{2 / L, 3 / L, 6 / L}, {-2 * 3 / (w * L), w / L, -3 * 6 / (w * L)}, {-6 / w, 0, 2 / w}};
    // The same 3 x 3 block serves both ends, at offsets 0 and 3, and cBT holds its transpose.
    for (int o : {0, 3})
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(m.cB->Get(o + i, o + j), R[i - 1][j - 1], 1e-15);
                EXPECT_NEAR(m.cBT->Get(o + j, o + i), R[i - 1][j - 1], 1e-15);
            }
    EXPECT_EQ(m.cB->Get(1, 4), 0.0);
}

TEST_F(Barre3DTest, NearlyVerticalBarCountsAsVerticalBelowTheRoundingOfTenDecimals)
{
    // A projection of 3e-11 rounds to 0 at ten decimals: local x is then exactly Y.
    UneBarre(m, 0, 0, 0, 3e-11, 3, 0);
    m.CalculKe(1);
    EXPECT_EQ(m.cVKE->Get(1, 1), 0.0);
    EXPECT_EQ(m.cB->Get(3, 1), 0.0);
    EXPECT_EQ(m.cB->Get(3, 3), 0.0);
    // 1e-9 does not: local z is computed by dividing by the small projection.
    UneBarre(m, 0, 0, 0, 1e-9, 3, 0);
    m.CalculKe(1);
    // The term is tiny, k x (1e-9 / 3)², but not zero, which shows the bar was not treated as
    // exactly vertical.
    EXPECT_GT(m.cVKE->Get(1, 1), 0.0);
    EXPECT_NEAR(m.cB->Get(3, 3), 1.0, 1e-12);
}

TEST_F(Barre3DTest, EndValuesOfAVerticalBar)
{
    UneBarre(m, 0, 0, 0, 0, 3, 0);
    DeplaceNoeud2(m, 0, 0.003, 0);
    std::array<double, 21> D{};
    // Filling the array with 5 first shows which slots get written: index 13 must still hold 5
    // after the call.
    D.fill(5);
    m.DpltElem(1, D);
    const double dplt[13] = {0, 0, 0, 0, 0, 0, 0.003, 0, 0, 0, 0, 0, 3};
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(D[i], dplt[i], 1e-15) << i;
    EXPECT_EQ(D[13], 5);
    m.EffortElem(1, D);
    // k = 800000 N/mm, so a lengthening of 0.003 gives end forces of -2400 and +2400 N.
    const double k = 200000.0 * 12 / 3;
    EXPECT_NEAR(D[0], -0.003 * k, 1e-9);
    EXPECT_NEAR(D[6], 0.003 * k, 1e-9);
    EXPECT_EQ(D[12], 3);

    std::array<double, 21> S{};
    m.ContElem(1, S);
    // The stress is 200000 x 0.003 / 3 = 200. It appears at index 0 and again at index 7, and the
    // length at both 5 and 12.
    EXPECT_NEAR(S[0], 200, 1e-9);
    EXPECT_EQ(S[5], 3);
    EXPECT_EQ(S[12], 3);
    EXPECT_NEAR(S[7], 200, 1e-9);
    for (int i : {1, 2, 3, 4, 6, 8, 9, 10, 11}) EXPECT_EQ(S[i], 0.0) << i;
}

TEST_F(Barre3DTest, EndValuesOfAnObliqueBar)
{
    UneBarre(m, 0, 0, 0, 2, 3, 6);
    DeplaceNoeud2(m, 0.07, 0, 0);
    std::array<double, 21> D{};
    m.DpltElem(1, D);
    const double w = std::sqrt(40.0), L = 7;
    // The axial part of the 0.07 move along X is 0.07 x 2/7 = 0.02. The other two values are its
    // projections on local y and z.
    EXPECT_NEAR(D[6], 0.07 * 2 / L, 1e-15);
    EXPECT_NEAR(D[7], 0.07 * -6 / (w * L), 1e-15);
    EXPECT_NEAR(D[8], 0.07 * -6 / w, 1e-15);
    m.ContElem(1, D);
    EXPECT_NEAR(D[0], 200000 * (0.07 * 2 / L) / L, 1e-9);  // E·Δ/L
    EXPECT_NEAR(D[5], 7, 1e-15);
}

TEST_F(Barre3DTest, StabilityCountNeedsNineFlagsForFourNodesAndThreeBars)
{
    // Clearing one flag leaves 8 of 9. With three bars that makes 11, one short of the 4 x 3 = 12
    // directions to hold.
    m.cREACu->Put(3, 4, 0);
    EXPECT_FALSE(m.VerifDDL());
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"The structure is too deformable, or not sufficiently blocked."}));
}

}  // namespace
