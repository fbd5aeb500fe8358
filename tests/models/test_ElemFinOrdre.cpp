// The order of the equations: a model whose nodes are numbered at random gives the
// results of its twin numbered in order, the factorization ordering the equations
// itself; its document reopens with the same tables, also as older documents
// stored it; a mechanism is still refused.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/FluxBinaire.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "models/SolideRevolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace modeles;

struct Genre {
    const char* nom;
    std::unique_ptr<ElemFin> (*fabrique)();
    std::unique_ptr<ElemFin> (*neuf)();
};

template <class M>
std::unique_ptr<ElemFin> Neuf()
{
    auto m = std::make_unique<M>();
    m->iElemFin();
    return m;
}

const Genre kGenres[] = {
    {"plane truss", [] { return Treillis<Barre2D>(12, 3, 1); }, &Neuf<Barre2D>},
    {"space truss", [] { return Treillis<Barre3D>(6, 3, 2); }, &Neuf<Barre3D>},
    {"plane frame", [] { return PortiquePlan(2, 4); }, &Neuf<Poutre2D>},
    {"space frame", [] { return Tour(3); }, &Neuf<Poutre3D>},
    {"plane stress", [] { return Bande<ContPlane>(10, 3); }, &Neuf<ContPlane>},
    {"plane strain", [] { return Bande<DefPlane>(10, 3); }, &Neuf<DefPlane>},
    {"plate", [] { return Bande<FlexPlaque>(8, 3); }, &Neuf<FlexPlaque>},
    {"solid of revolution", [] { return Bande<SolideRevolution>(10, 3, 100); }, &Neuf<SolideRevolution>},
};

// The user tables with node n renamed nouveau[n]: the node rows moved, every node
// reference of the elements, loads and supports renamed.
void Renumerote(ElemFin& m, const std::vector<int64_t>& nouveau)
{
    cArray corg;
    corg.iArray(m.cCORGu->NbLignes, m.cCORGu->NbColonnes);
    for (int64_t n = 1; n <= m.NNTu; ++n)
        for (int64_t c = 1; c <= m.cCORGu->NbColonnes; ++c) corg.Put(nouveau[size_t(n)], c, m.cCORGu->Get(n, c));
    for (int64_t n = 1; n <= m.NNTu; ++n)
        for (int64_t c = 1; c <= m.cCORGu->NbColonnes; ++c) m.cCORGu->Put(n, c, corg.Get(n, c));
    auto renomme = [&](cArray& t, int64_t lignes, int64_t colonnes) {
        for (int64_t r = 1; r <= lignes; ++r)
            for (int64_t c = 1; c <= colonnes; ++c) {
                const int64_t n = int64_t(t.Get(r, c));
                if (n >= 1 && n <= m.NNTu) t.Put(r, c, double(nouveau[size_t(n)]));
            }
    };
    renomme(*m.cCONECu, m.NELTu, m.NNEL);
    renomme(*m.cFEXTu, m.NFEXTu, 1);
    renomme(*m.cREACu, m.NREACu, 1);
}

std::vector<int64_t> Hasard(int64_t n, uint32_t graine)
{
    std::vector<int64_t> v(size_t(n) + 1);
    std::iota(v.begin(), v.end(), 0);
    std::mt19937 gen(graine);
    std::shuffle(v.begin() + 1, v.end(), gen);
    return v;
}

// Whether the free equations run in the order of the dofs (the numbering as is).
bool DansLOrdreDesDdl(const ElemFin& m)
{
    int64_t avant = 0;
    for (int64_t g = 1; g <= m.cIVK->NbLignes; ++g) {
        const int64_t e = int64_t(m.cIVK->Val(g, 1));
        if (e <= 0) continue;
        if (e != avant + 1) return false;
        avant = e;
    }
    return true;
}

// The three result tables, rows and cells as the grid shows them.
std::vector<std::vector<double>> Tables(ElemFin& m)
{
    std::vector<std::vector<double>> t;
    for (int k = 0; k < 3; ++k) {
        if (k == 0) m.Deplacements();
        if (k == 1) m.Contraintes();
        if (k == 2) m.Reactions();
        std::vector<double> v;
        for (int64_t r = 1; r <= m.cResult->NbLignes; ++r)
            for (int64_t c = 1; c <= m.cResult->NbColonnes; ++c) v.push_back(m.cResult->Get(r, c));
        t.push_back(v);
    }
    return t;
}

// The same tables but for the last digits: what a document without the refined
// solution's low parts shows.
void Proches(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].size(), b[k].size()) << k;
        double plus = 0;
        for (double x : b[k]) plus = std::max(plus, std::fabs(x));
        for (size_t i = 0; i < a[k].size(); ++i) ASSERT_NEAR(a[k][i], b[k][i], 1e-12 * plus) << "table " << k << " cell " << i;
    }
}

void MemesBits(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].size(), b[k].size()) << k;
        for (size_t i = 0; i < a[k].size(); ++i) {
            uint64_t x, y;
            std::memcpy(&x, &a[k][i], 8);
            std::memcpy(&y, &b[k][i], 8);
            ASSERT_EQ(x, y) << "table " << k << " cell " << i;
        }
    }
}

// The document as older versions wrote it: the coupling rows of the blocked dofs as a
// full matrix record in version 370, over their extents in version 380, as a sparse
// record of I counts and columns in version 390.
std::vector<uint8_t> CommeAvant(ElemFin& m, const std::vector<uint8_t>& octets, int32_t version = 370)
{
    FluxBinaire creux, avant;
    m.cVKR->PutToCreux32(creux);
    m.cD->PutTo(creux);
    creux.EcrireInt64(m.TempsCalcul);
    // The refined solution's low parts, which older documents did not hold.
    matrice bas;
    if (!m.cUNOBas.empty()) {
        bas.imatrice(int64_t(m.cUNOBas.size()), 1);
        for (size_t q = 0; q < m.cUNOBas.size(); ++q) bas.Pose(int64_t(q) + 1, 1, m.cUNOBas[q]);
    }
    bas.PutTo(creux);
    if (version < 380)
        m.cVKR->PutTo(avant);
    else if (version < 390)
        m.cVKR->PutToProfil(avant);
    else
        m.cVKR->PutToCreux(avant);
    m.cD->PutTo(avant);
    avant.EcrireInt64(m.TempsCalcul);
    std::vector<uint8_t> ancien(octets.begin(), octets.end() - long(creux.Octets().size()));
    ancien.insert(ancien.end(), avant.Octets().begin(), avant.Octets().end());
    std::memcpy(&ancien[4], &version, 4);
    return ancien;
}

class Ordre : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteForce = "N";
        Module1::UniteLongueur = "mm";
    }
    IhmRecorder rec;
};

TEST_F(Ordre, NoeudsAuHasardMemesResultatsQueLeSystemeNonOrdonne)
{
    for (const Genre& g : kGenres) {
        SCOPED_TRACE(g.nom);
        auto ref = g.fabrique();
        ref->PrefVerifData = 1;
        ASSERT_EQ(ref->CalculSysteme(), 1);
        ASSERT_TRUE(ref->bCalcul);
        EXPECT_TRUE(DansLOrdreDesDdl(*ref));
        const auto attendu = Tables(*ref);
        double umax = 0;
        for (int64_t n = 1; n <= ref->NNTu; ++n)
            for (int64_t d = 1; d <= ref->NDLN; ++d) umax = std::max(umax, std::fabs(ref->FindDeplacementU(n, d)));
        ASSERT_GT(umax, 0);

        for (uint32_t graine : {1u, 2u, 3u}) {
            SCOPED_TRACE(graine);
            auto m = g.fabrique();
            const auto nouveau = Hasard(m->NNTu, graine);
            Renumerote(*m, nouveau);
            m->PrefVerifData = 1;
            ASSERT_EQ(m->CalculSysteme(), 1);
            ASSERT_TRUE(m->bCalcul);
            // The equations follow the dofs whatever the node numbers: the factorization
            // orders them itself.
            EXPECT_TRUE(DansLOrdreDesDdl(*m));
            for (int64_t n = 1; n <= ref->NNTu; ++n)
                for (int64_t d = 1; d <= ref->NDLN; ++d)
                    ASSERT_NEAR(m->FindDeplacementU(nouveau[size_t(n)], d), ref->FindDeplacementU(n, d), 1e-10 * umax)
                        << "node " << n << " dof " << d;
            // Element and support rows keep their order: stresses and reactions row
            // for row (the support's node column renamed).
            const auto t = Tables(*m);
            for (int k = 1; k < 3; ++k) {
                ASSERT_EQ(t[size_t(k)].size(), attendu[size_t(k)].size());
                double amax = 0;
                for (double x : attendu[size_t(k)]) amax = std::max(amax, std::fabs(x));
                for (size_t i = 0; i < t[size_t(k)].size(); ++i) {
                    if (k == 2 && i % size_t(m->NDLN + 1) == 0) continue;  // the node number
                    ASSERT_NEAR(t[size_t(k)][i], attendu[size_t(k)][i], 1e-10 * amax) << "table " << k << " cell " << i;
                }
            }

            // Saved and read again: the very same tables; as older documents held
            // them (the coupling rows as they were, no low parts of the solution),
            // the same to the rounding of the double solution.
            FluxBinaire f;
            ASSERT_TRUE(m->PutTo(f));
            for (int32_t ancien : {0, 370, 380, 390}) {
                SCOPED_TRACE(testing::Message() << "version " << (ancien ? ancien : Module1::VersionFichier));
                auto b = g.neuf();
                FluxBinaire l(ancien ? CommeAvant(*m, f.Octets(), ancien) : f.Octets());
                ASSERT_TRUE(b->GetFrom(l));
                ASSERT_TRUE(b->bCalcul);
                if (ancien) Proches(Tables(*b), t);
                else MemesBits(Tables(*b), t);
            }
        }
        EXPECT_EQ(rec.messages, std::vector<std::string>{});
    }
}

// A clamped plate: the document holds its coupling rows as their non-zeros, not as
// blocked dofs x equations.
TEST_F(Ordre, DocumentEnProportionDuModele)
{
    auto m = Bande<FlexPlaque>(30, 30);
    auto noeud = [](int64_t i, int64_t j) { return i * 31 + j + 1; };
    std::vector<int64_t> bord;
    for (int64_t i = 0; i <= 30; ++i)
        for (int64_t j = 0; j <= 30; ++j)
            if (i == 0 || j == 0 || i == 30 || j == 30) bord.push_back(noeud(i, j));
    m->NREACu = int64_t(bord.size());
    m->cREACu->iArray(m->NREACu, 4);
    for (size_t k = 0; k < bord.size(); ++k) Ligne(*m->cREACu, int64_t(k) + 1, {double(bord[k]), 1, 1, 1});
    ASSERT_EQ(m->CalculSysteme(), 1);
    const int64_t nb = m->cVKR->NbLignes, neq = m->cVKR->NbColonnes;
    ASSERT_EQ(nb, 360);
    FluxBinaire f;
    ASSERT_TRUE(m->PutTo(f));
    // Each blocked dof couples to the dofs of its few neighbours: a few dozen cells a
    // row, where the full record took all neq of them.
    EXPECT_LT(f.Octets().size(), size_t(8 * nb * neq) / 10);
    const size_t plein = CommeAvant(*m, f.Octets()).size();
    EXPECT_GT(plein, size_t(8 * nb * neq));
    // Exactly its non-zeros: for each row its Int32 count, for each cell other than +0.0
    // its Int32 column and value; where the full record took the cells of nb x neq.
    int64_t cellules = 0;
    for (int64_t i = 1; i <= nb; ++i)
        for (int64_t j = 1; j <= neq; ++j) {
            const double v = m->cVKR->Get(i, j);
            cellules += v == 0.0 && !std::signbit(v) ? 0 : 1;
        }
    EXPECT_GT(cellules, nb);
    // Beside them, the record of the refined solution's low parts (two sizes, a value
    // an equation), which older documents did not hold.
    ASSERT_EQ(int64_t(m->cUNOBas.size()), neq);
    const size_t bas = 16 + 8 * size_t(neq);
    EXPECT_EQ(f.Octets().size(), plein - size_t(8 * nb * neq) + size_t(4 * nb + 12 * cellules) + bas);
    // Version 390 took 8 bytes for each count and column; over the rows' extents it
    // took more still.
    const auto large = CommeAvant(*m, f.Octets(), 390);
    EXPECT_EQ(large.size(), f.Octets().size() + size_t(4 * nb + 4 * cellules) - bas);
    EXPECT_GT(CommeAvant(*m, f.Octets(), 380).size(), large.size());

    // The version says how wide the record's integers are: either record under the
    // other's version is refused, the model unchanged.
    const int32_t versions[2] = {390, 400};
    const std::vector<uint8_t>* documents[2] = {&f.Octets(), &large};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(versions[k]);
        auto faux = *documents[k];
        std::memcpy(&faux[4], &versions[k], 4);
        auto b = Neuf<FlexPlaque>();
        rec.Clear();
        FluxBinaire l(faux);
        EXPECT_FALSE(b->GetFrom(l));
        EXPECT_FALSE(b->bCalcul);
        EXPECT_EQ(b->NNTu, Neuf<FlexPlaque>()->NNTu);
        EXPECT_EQ(rec.messages, std::vector<std::string>{ElemFin::TexteDocumentIllisible()});
    }
}

// A mechanism (checks off): still refused once the equations are reordered, before
// the solve.
TEST_F(Ordre, MecanismeToujoursRefuse)
{
    auto m = Treillis<Barre2D>(12, 3, 1);
    // Held along x only: nothing holds the lattice along y.
    for (int64_t r = 1; r <= m->NREACu; ++r) m->cREACu->Put(r, 3, 0);
    Renumerote(*m, Hasard(m->NNTu, 5));
    m->PrefVerifData = 0;
    rec.Clear();
    EXPECT_EQ(m->CalculSysteme(), 0);
    EXPECT_FALSE(m->bCalcul);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{Module1::erreur62() + Module1::MouvementTranslation() + "Y"}));
}

}  // namespace
