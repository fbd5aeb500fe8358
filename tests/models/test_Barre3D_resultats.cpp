// Space trusses computed end to end, and a saved file that reopens as the same kind.
#include "models/Barre2D.h"
#include "models/Barre3D.h"

#include "BarresTest.h"
#include "IhmRecorder.h"
#include "common/FluxBinaire.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using Barre3DCalcul = BarreTest<Treillis3D>;

double Residu(ElemFin& m, int64_t d)
{
    m.Reactions();
    double s = 0.0;
    for (int64_t i = 1; i <= m.cResult->NbLignes; ++i) s += m.cResult->Get(i, d + 1);
    for (int64_t i = 1; i <= m.NFEXT; ++i) s += m.cFEXT->Get(i, d + 1);
    return s;
}

TEST_F(Barre3DCalcul, ExampleTripod)
{
    ASSERT_EQ(m.CalculSysteme(), 1);
    ASSERT_TRUE(m.bCalcul);
    EXPECT_EQ(m.cIVK->NbLignes, 12);
    EXPECT_EQ(m.cVKE->NbLignes, 6);
    EXPECT_EQ(m.cUNO->NbLignes, 3);
    EXPECT_EQ(m.cVKR->NbLignes, 9);
    EXPECT_EQ(m.cVKR->NbColonnes, 3);

    m.Deplacements();
    const cArray& u = *m.cResult;
    EXPECT_EQ(Titres(u), (std::vector<std::string>{"Displts", "dx [mm]", "dy [mm]", "dz [mm]"}));
    EXPECT_EQ(Largeurs(u), (std::vector<int64_t>{80, 91, 91, 91}));
    ASSERT_EQ(u.NbLignes, 4);
    for (int i = 1; i <= 4; ++i)
        for (int d = 1; d <= 3; ++d) {
            if (i != 3) {
                EXPECT_EQ(u.Get(i, d), 0.0);
            }
        }
    EXPECT_NEAR(u.Get(3, 1), -0.0399153, 1e-7);
    EXPECT_NEAR(u.Get(3, 2), -0.3860169, 1e-7);
    EXPECT_NEAR(u.Get(3, 3), 0.0, 1e-12);

    // Node 3: bar 3 (from the origin, slope 1/2) in compression N3 = -1000·√5/2 carries
    // the load; the two wall bars share its horizontal push, N1 = N2 = 500·√6/2.
    m.Contraintes();
    const cArray& s = *m.cResult;
    EXPECT_EQ(Titres(s), (std::vector<std::string>{"Stresses", "normal [N/mm2]"}));
    EXPECT_EQ(Largeurs(s), (std::vector<int64_t>{80, 130}));
    ASSERT_EQ(s.NbLignes, 3);
    EXPECT_NEAR(s.Get(1, 1), 500 * std::sqrt(6.0) / 2 / 12, 1e-7);
    EXPECT_NEAR(s.Get(2, 1), 500 * std::sqrt(6.0) / 2 / 12, 1e-7);
    EXPECT_NEAR(s.Get(3, 1), -1000 * std::sqrt(5.0) / 2 / 12, 1e-7);
    EXPECT_NEAR(m.ContrainteMax(), 500 * std::sqrt(6.0) / 2 / 12, 1e-7);
    EXPECT_NEAR(m.TorCont[12], std::sqrt(200000.0), 1e-9);

    m.Reactions();
    const cArray& r = *m.cResult;
    EXPECT_EQ(Titres(r), (std::vector<std::string>{"Reactions", "Node", "Rx [N]", "Ry [N]", "Rz [N]"}));
    EXPECT_EQ(Largeurs(r), (std::vector<int64_t>{80, 80, 91, 91, 91}));
    const double attendu[3][4] = {{1, -500, 250, 250}, {2, -500, 250, -250}, {4, 1000, 500, 0}};
    for (int i = 1; i <= 3; ++i)
        for (int c = 1; c <= 4; ++c) EXPECT_NEAR(r.Get(i, c), attendu[i - 1][c - 1], 1e-7) << i << "," << c;
    EXPECT_EQ(rec.beeps, 1);
}

TEST_F(Barre3DCalcul, EquilibriumWithSelfWeight)
{
    m.Pesanteur = 1;
    ASSERT_EQ(m.CalculSysteme(), 1);
    for (int d = 1; d <= 3; ++d) EXPECT_NEAR(Residu(m, d), 0.0, 1e-9) << d;
    m.Reactions();
    EXPECT_NEAR(m.cResult->Get(3, 3), 500.5328951, 1e-6);
}

TEST_F(Barre3DCalcul, AVerticalMastWithGuys)
{
    // A mast from (0,0,0) to (0,1000,0) held by three horizontal guys at its top: a
    // vertical load is carried by the mast alone, which shortens by P·L/(E·A).
    m.NNTu = 5;
    Remplit(*m.cCORGu, {{0, 0, 0}, {0, 1000, 0}, {500, 1000, 0}, {-250, 1000, 433}, {-250, 1000, -433}});
    m.NELTu = 4;
    Remplit(*m.cCONECu,
            {{1, 2, 200000, 100, 7.8}, {2, 3, 200000, 10, 7.8}, {2, 4, 200000, 10, 7.8}, {2, 5, 200000, 10, 7.8}});
    m.NFEXTu = 1;
    Remplit(*m.cFEXTu, {{2, 0, -5000, 0}});
    m.NREACu = 4;
    Remplit(*m.cREACu, {{1, 1, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}, {5, 1, 1, 1}});
    ASSERT_EQ(m.CalculSysteme(), 1);
    ASSERT_TRUE(m.bCalcul);
    EXPECT_NEAR(m.FindDeplacement(2, 2), -5000.0 * 1000 / (200000 * 100), 1e-12);
    m.Contraintes();
    EXPECT_NEAR(m.cResult->Get(1, 1), -50, 1e-9);
    for (int e = 2; e <= 4; ++e) EXPECT_NEAR(m.cResult->Get(e, 1), 0, 1e-9);
    for (int d = 1; d <= 3; ++d) EXPECT_NEAR(Residu(m, d), 0.0, 1e-9);
}

// The element matrices a document records (cB, cBT, cVKE, cVEE) are those of the
// element the calculation ended on: the last one, or the first whose stress overflows.
TEST_F(Barre3DCalcul, TheElementMatricesLeftAreThoseOfTheElementTheCalculationEndedOn)
{
    // Row 1 of a bar's rotation is its direction; the rotation is orthonormal.
    auto verifieAxe = [](const matrice& B, const matrice& BT, const double (&d)[3]) {
        ASSERT_EQ(B.NbLignes, 6);
        ASSERT_EQ(BT.NbLignes, 6);
        for (int o = 0; o <= 3; o += 3)
            for (int i = 1; i <= 3; ++i) {
                EXPECT_NEAR(B.Get(o + 1, o + i), d[i - 1], 1e-15) << o << "," << i;
                for (int j = 1; j <= 3; ++j) {
                    double s = 0.0;
                    for (int k = 1; k <= 3; ++k) s += B.Get(o + i, o + k) * B.Get(o + j, o + k);
                    EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-15);
                    EXPECT_EQ(BT.Get(o + j, o + i), B.Get(o + i, o + j));
                    EXPECT_EQ(B.Get(o + i, 3 - o + j), 0.0);
                }
            }
    };
    // Bar 3, from the origin to (400, 200, 0): axial stiffness E A / L with L = 200 √5,
    // shortened by N L / (E A) = (-1000 √5 / 2) L / (E A) at node 3, node 4 held.
    ASSERT_EQ(m.CalculSysteme(), 1);
    ASSERT_TRUE(m.bCalcul);
    const double L3 = 200 * std::sqrt(5.0), k3 = 200000 * 12 / L3;
    verifieAxe(*m.cB, *m.cBT, {2 / std::sqrt(5.0), 1 / std::sqrt(5.0), 0});
    ASSERT_EQ(m.cVKE->NbLignes, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            const double k = (i == 1 || i == 4) && (j == 1 || j == 4) ? (i == j ? k3 : -k3) : 0.0;
            EXPECT_NEAR(m.cVKE->Get(i, j), k, 1e-9 * k3) << i << "," << j;
        }
    ASSERT_EQ(m.cVEE->NbLignes, 6);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(m.cVEE->Get(i, 1), 0.0);
    EXPECT_NEAR(m.cVEE->Get(4, 1), -1000 * std::sqrt(5.0) / 2 * L3 / (200000 * 12), 1e-9);

    // Every stress beyond the range (E = 1e308, A = 1e-306): the calculation stops on
    // bar 1, from (0, 400, 200) to (400, 200, 0), of length 200 √6.
    for (int64_t e = 1; e <= 3; ++e) {
        m.cCONECu->Put(e, 3, 1e308);
        m.cCONECu->Put(e, 4, 1e-306);
    }
    ASSERT_EQ(m.CalculSysteme(), 1);
    EXPECT_FALSE(m.bCalcul);
    EXPECT_EQ(rec.messages.back(), Module1::erreur40());
    const double r6 = std::sqrt(6.0);
    verifieAxe(*m.cB, *m.cBT, {2 / r6, -1 / r6, -1 / r6});
    EXPECT_NEAR(m.cVKE->Get(1, 1), 100 / (200 * r6), 1e-12);

    // Bar 3 all but without stiffness: node 3 is held out of the plane of bars 1 and
    // 2 by nothing, and the elimination refuses its pivot: the assembly's last element,
    // bar 3, is what is left.
    for (int64_t e = 1; e <= 3; ++e) {
        m.cCONECu->Put(e, 3, e == 3 ? 1e-20 : 200000);
        m.cCONECu->Put(e, 4, 12);
    }
    ASSERT_EQ(m.CalculSysteme(), 1);
    EXPECT_FALSE(m.bCalcul);
    verifieAxe(*m.cB, *m.cBT, {2 / std::sqrt(5.0), 1 / std::sqrt(5.0), 0});
}

TEST_F(Barre3DCalcul, SavedFileReopensAsTheSameKind)
{
    ASSERT_EQ(m.CalculSysteme(), 1);
    const auto chemin = (std::filesystem::temp_directory_path() / "kv_truss_test.dat").string();
    ASSERT_TRUE(m.Enregistre(chemin));
    EXPECT_EQ(ElemFin::LitTypePb(chemin), 13);
    Barre3D r;
    r.iElemFin();
    ASSERT_TRUE(r.Ouvre(chemin));
    EXPECT_TRUE(r.bCalcul);
    r.Reactions();
    EXPECT_NEAR(r.cResult->Get(3, 2), 1000, 1e-7);
    std::filesystem::remove(chemin);
}

}  // namespace
