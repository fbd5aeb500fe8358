// Results of both frame kinds alike against beam theory: the example cantilever with and
// without its weight, the envelope of a compressed column, and results read only from
// the last valid calculation. What differs per kind comes from its traits.
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/matrice.h"

#include <cmath>
#include <string>

namespace {

template <class G>
class PoutresResultats : public PoutreTest<G> {};
TYPED_TEST_SUITE(PoutresResultats, GenresPoutre);

using namespace Exemple;

// Entry by entry, to 1e-12 of the entry's size (at least 1).
void Attendu(const cArray& t, int64_t ligne, const std::vector<double>& attendu)
{
    ASSERT_EQ(t.NbColonnes, int64_t(attendu.size()));
    for (size_t j = 0; j < attendu.size(); ++j)
        EXPECT_NEAR(t.Get(ligne, int64_t(j) + 1), attendu[j], 1e-12 * std::max(1.0, std::fabs(attendu[j])))
            << ligne << "," << j + 1;
}

TYPED_TEST(PoutresResultats, ExampleCantileverMatchesBeamTheory)
{
    using G = TypeParam;
    auto& m = this->m;
    this->Calcule();
    EXPECT_EQ(this->rec.beeps, 1);  // the end of a successful calculation
    m.Deplacements();
    const cArray& d = *m.cResult;
    ASSERT_EQ(d.NbLignes, 2);
    EXPECT_EQ(d.quoi, 11);
    Attendu(d, 1, std::vector<double>(size_t(G::NDLN), 0.0));
    Attendu(d, 2, G::DeplacementsBout());
    EXPECT_NEAR(d.Get(2, 2), G::flecheChiffree, 1e-8);

    m.Reactions();
    const cArray& r = *m.cResult;
    ASSERT_EQ(r.NbLignes, 1);
    EXPECT_EQ(r.quoi, 13);
    Attendu(r, 1, G::ReactionsExemple());

    m.Contraintes();
    const cArray& s = *m.cResult;
    ASSERT_EQ(s.NbLignes, 1);
    EXPECT_EQ(s.quoi, 12);
    const std::vector<double> contraintes = G::ContraintesExemple();
    Attendu(s, 1, contraintes);
    EXPECT_NEAR(s.Get(1, s.NbColonnes - 1), G::flexionChiffree, 1e-6);
    EXPECT_NEAR(s.Get(1, s.NbColonnes), G::misesChiffree, 1e-6);
    // The largest bending is at the clamp.
    EXPECT_EQ(m.TorCont[6], 0.0);
    EXPECT_NEAR(m.ContrainteMax(), contraintes.back(), 1e-12 * contraintes.back());
}

TYPED_TEST(PoutresResultats, ExampleWithSelfWeight)
{
    using G = TypeParam;
    auto& m = this->m;
    m.Pesanteur = 1;
    this->Calcule();
    const double P = G::P, fleche = P * L * L * L / (3 * E * I);
    m.Deplacements();
    EXPECT_EQ(m.cResult->NbLignes, 2);  // the user nodes only
    EXPECT_NEAR(m.cResult->Get(2, 2), -fleche - FlecheConsole(L, E * I, PositionsInterieures(L), W / 9), 1e-9);
    m.Reactions();
    EXPECT_NEAR(m.cResult->Get(1, 3), P + W, 1e-9);
    // The nine shares are symmetric about the middle: their moment is W L / 2.
    EXPECT_NEAR(m.cResult->Get(1, G::NDLN + 1), P * L + W * L / 2, 1e-6);
    if constexpr (G::NDIM == 3) {
        // The weight is along y only.
        m.Deplacements();
        EXPECT_NEAR(m.cResult->Get(2, 3), -fleche, 1e-9);
        m.Reactions();
        EXPECT_NEAR(m.cResult->Get(1, 4), P, 1e-9);
        EXPECT_NEAR(m.cResult->Get(1, 6), -P * L, 1e-6);
    }
}

TYPED_TEST(PoutresResultats, EnvelopeOfACompressedColumnKeepsTheSign)
{
    // A clamped column under its weight and a top load of 1000 N: the bottom
    // sub-element carries the load and the nine shares of the weight.
    using G = TypeParam;
    auto& m = this->m;
    typename G::Portique p;
    p.noeuds = {G::Noeud(0, 0), G::Noeud(0, L)};
    p.barres = {G::Poutre(1, 2, 7.8)};
    p.charges = {G::Charge(2, 0, -1000)};
    p.appuis = {G::Encastre(1)};
    p.Pose(m);
    m.Pesanteur = 1;
    this->Calcule();
    std::array<double, 21> T{};
    m.ContElemU(1, T);
    EXPECT_NEAR(T[0], -(1000 + W) / A, 1e-9);
    // No shear, no torsion, no bending.
    for (size_t k = 1; k <= G::flexion; ++k) EXPECT_NEAR(T[k], 0, 1e-9) << k;
    EXPECT_NEAR(T[7], (1000 + W) / A, 1e-9);
    // The top sub-element alone carries the top load only.
    std::array<double, 21> haut{};
    m.ContElem(10, haut);
    EXPECT_NEAR(haut[0], -1000 / A, 1e-9);
}

TYPED_TEST(PoutresResultats, ResultsReadOnlyTheLastValidCalculation)
{
    using G = TypeParam;
    auto& m = this->m;
    auto& rec = this->rec;
    const size_t longueur = size_t(2 * G::NDLN);
    this->Calcule();
    rec.Clear();
    // Rows added after the calculation have no computation node: 0, never a read
    // outside the solution.
    Remplit(*m.cCORGu, {{0, 0}, {1000, 0}, {2000, 0}});
    m.cCORGu->Put(1, G::NDIM + 1, 1);
    m.cCORGu->Put(2, G::NDIM + 1, 2);
    m.cCORGu->Put(3, G::NDIM + 1, 99);
    m.NNTu = 3;
    EXPECT_EQ(m.FindDeplacementU(3, 2), 0);
    m.Deplacements();
    EXPECT_EQ(m.cResult->NbLignes, 3);
    EXPECT_EQ(m.cResult->Get(3, 2), 0);
    EXPECT_NE(m.cResult->Get(2, 2), 0);
    // A link that no longer names this beam's computation elements gives zeros.
    std::array<double, 21> T{};
    m.cCONECu->Put(1, G::lien, -5);
    T.fill(7);
    m.ContElemU(1, T);
    EXPECT_EQ(T[7], 0);
    T.fill(7);
    m.DpltElemU(1, T);
    EXPECT_EQ(T[longueur], 0);
    m.cCONECu->Put(1, G::lien, 1);
    // So does a computation element outside the last calculation.
    T.fill(7);
    m.ContElem(2, T);
    EXPECT_EQ(T[7], 0);
    T.fill(7);
    m.DpltElem(2, T);
    EXPECT_EQ(T[longueur], 0);

    // Once out of date (an edit), nothing is read, though every table is still there.
    m.bCalcul = false;
    EXPECT_EQ(m.FindDeplacementU(2, 2), 0);
    m.ContElemU(1, T);
    EXPECT_EQ(T[G::flexion], 0);
    m.DpltElem(1, T);
    EXPECT_EQ(T[longueur], 0);
    m.ContElemX(1, T, 0.5);
    EXPECT_EQ(T[7], 0);
    m.EffortElemU(1, T);
    EXPECT_EQ(T[1], 0);
    EXPECT_EQ(m.ContrainteMax(), 0);
    m.Reactions();
    EXPECT_EQ(m.cResult->Get(1, 1), 1);
    for (int64_t j = 2; j <= G::NDLN + 1; ++j) EXPECT_EQ(m.cResult->Get(1, j), 0) << j;
    m.bCalcul = true;
    m.Reactions();
    EXPECT_NEAR(m.cResult->Get(1, 3), G::P, 1e-9);

    // A calculation that fails (a mechanism, checks off) leaves nothing to read.
    m.PrefVerifData = 0;
    m.cREACu->Put(1, G::NDLN + 1, 0);
    m.CalculSysteme();
    EXPECT_FALSE(m.bCalcul);
    EXPECT_EQ(m.FindDeplacementU(2, 2), 0);
    m.ContElemU(1, T);
    EXPECT_EQ(T[7], 0);
    // Only the failure's messages beeped, never a read.
    EXPECT_EQ(rec.beeps, int64_t(rec.messages.size()));
}

// Three clamped cantilevers of the same length and section side by side, split by
// their distributed loads: the second carries another load, the third has twice the
// modulus. The clamp holds q L and q L² / 2 (the nine shares are symmetric about the
// middle); the tip moves by the cantilever formula over the nine shares. Beams alike in
// all but one number each keep their own answers.
TYPED_TEST(PoutresResultats, LikeBeamsKeepTheirOwnLoadsAndModuli)
{
    using G = TypeParam;
    auto& m = this->m;
    const double q[3] = {-2, -5, -2}, module[3] = {E, E, 2 * E};
    typename G::Portique p;
    for (int k = 0; k < 3; ++k) {
        p.noeuds.push_back(G::Noeud(0, 2000.0 * k));
        p.noeuds.push_back(G::Noeud(L, 2000.0 * k));
        auto b = G::Poutre(2 * k + 1, 2 * k + 2, 7.8);
        b.E = module[k];
        p.barres.push_back(b);
        typename G::Portique::Repartie r{};
        r.element = k + 1;
        r.qy = q[k];
        p.reparties.push_back(r);
        p.appuis.push_back(G::Encastre(2 * k + 1));
    }
    p.Pose(m);
    this->Calcule();
    m.Reactions();
    const cArray r = *m.cResult;
    m.Deplacements();
    const cArray d = *m.cResult;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.Get(k + 1, 3), -q[k] * L, 1e-9 * L);
        EXPECT_NEAR(r.Get(k + 1, G::NDLN + 1), -q[k] * L * L / 2, 1e-9 * L * L);
        const double fleche = FlecheConsole(L, module[k] * I, PositionsInterieures(L), q[k] * L / 9);
        EXPECT_NEAR(d.Get(2 * k + 2, 2), fleche, 1e-9 * std::fabs(fleche));
    }
}

// The example under its weight (split into ten parts), its end forces after its modulus
// is doubled in the beam table with no new calculation: the same displacements through
// twice the stiffness, twice the clamp's shear P + W. Nothing kept from the calculation
// outlives the table it came from.
TYPED_TEST(PoutresResultats, EndForcesFollowTheBeamTableAsItIsNow)
{
    using G = TypeParam;
    auto& m = this->m;
    m.Pesanteur = 1;
    this->Calcule();
    std::array<double, 21> T{};
    m.EffortElemU(1, T);
    EXPECT_NEAR(std::fabs(T[1]), G::P + W, 1e-9 * G::P);
    m.cCONECu->Put(1, 3, 2 * E);
    m.EffortElemU(1, T);
    EXPECT_NEAR(std::fabs(T[1]), 2 * (G::P + W), 1e-9 * G::P);
}

}  // namespace
