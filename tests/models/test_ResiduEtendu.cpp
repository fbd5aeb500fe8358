// The kernels the extended residual keeps: a later residual of the same numbering,
// from the kernels its first one kept, is to the bit the residual and the row
// magnitudes worked out afresh, whatever share of them the memory allowed, and so is
// one after they were let go; a numbering prepared anew after the model changed uses
// nothing kept before it; and a model calculated twice, edited in between, is right to
// the closed form both times.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/EnParallele.h"
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/ResiduEtendu.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/SolideRevolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using modeles::Bande;
using modeles::Irregulier;
using modeles::Ligne;

// The model checked and numbered, its system assembled, as the calculation leaves it
// for the refinement.
bool Numerote(ElemFin& m)
{
    m.PrefVerifData = 1;
    if (!m.VerifData() || !m.DimMatCalcul()) return false;
    m.ConstIVK();
    m.ConstRaid();
    m.ConstForce();
    return true;
}

struct Residuel {
    std::vector<long double> r;
    std::vector<double> termes;
};

// A displacement of every equation, with low parts, that strains every element.
struct Deplacement {
    std::vector<long double> u, bas;
};

Deplacement Champ(int64_t neq, double phase)
{
    Deplacement d{std::vector<long double>(size_t(neq)), std::vector<long double>(size_t(neq))};
    for (int64_t q = 0; q < neq; ++q) {
        d.u[size_t(q)] = 1e-3L * std::sin(0.37L * q + phase) + 2e-3L;
        d.bas[size_t(q)] = d.u[size_t(q)] * 1e-21L;
    }
    return d;
}

Residuel Calcule(ResiduEtendu& e, ElemFin& m, const Deplacement& d)
{
    Residuel x{std::vector<long double>(size_t(e.Equations())), std::vector<double>(size_t(e.Equations()))};
    e.Calcule(m, d.u.data(), d.bas.data(), x.r.data(), x.termes.data());
    return x;
}

// Bit for bit (a long double's padding apart).
bool Memes(const Residuel& a, const Residuel& b)
{
    if (a.r.size() != b.r.size() || a.termes != b.termes) return false;
    for (size_t q = 0; q < a.r.size(); ++q)
        if (std::memcmp(&a.r[q], &b.r[q], 10) != 0) return false;
    return true;
}

// Every residual worked out afresh.
Residuel Frais(ElemFin& m, const Deplacement& d)
{
    ResiduEtendu e;
    e.Budget(0);
    e.Prepare(m);
    const Residuel x = Calcule(e, m, d);
    EXPECT_EQ(e.Gardes(), 0);
    return x;
}

struct Cas {
    const char* nom;
    std::unique_ptr<ElemFin> (*fabrique)();
    int64_t ny;
};

// About 10,000 elements, enough for the residual to share them between threads; with
// their self weight, so that the kernels carry loads too.
const Cas kCas[] = {
    {"plane stress", [] { return Bande<ContPlane>(100, 50); }, 50},
    {"plane strain", [] { return Bande<DefPlane>(100, 50); }, 50},
    {"plate", [] { return Bande<FlexPlaque>(100, 100); }, 100},
    {"solid of revolution", [] { return Bande<SolideRevolution>(100, 50, 100); }, 50},
};

class ResiduEtenduGarde : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    IhmRecorder rec;
};

TEST_F(ResiduEtenduGarde, ALaterResidualFromTheKeptKernelsIsTheOneWorkedOutAfresh)
{
    for (const Cas& c : kCas)
        for (const bool irregulier : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (irregulier ? ", uneven grid" : ", even grid"));
            auto m = c.fabrique();
            if (irregulier) Irregulier(*m, c.ny);
            ASSERT_TRUE(Numerote(*m));
            const Deplacement d1 = Champ(m->cUNO->NbLignes, 0.0), d2 = Champ(m->cUNO->NbLignes, 1.0);
            const Residuel attendu1 = Frais(*m, d1), attendu2 = Frais(*m, d2);

            // All kept, then the memory of a third of them, then of none.
            ResiduEtendu tout;
            tout.Budget(int64_t(1) << 40);
            tout.Prepare(*m);
            ASSERT_TRUE(tout.Etendu());
            EXPECT_TRUE(Memes(Calcule(tout, *m, d1), attendu1));
            EXPECT_EQ(tout.Gardes(), m->NELT);
            EXPECT_TRUE(Memes(Calcule(tout, *m, d2), attendu2));
            EXPECT_TRUE(Memes(Calcule(tout, *m, d1), attendu1));
            // Let go, then kept anew by the next residual.
            tout.Libere();
            EXPECT_EQ(tout.Gardes(), 0);
            EXPECT_TRUE(Memes(Calcule(tout, *m, d2), attendu2));
            EXPECT_EQ(tout.Gardes(), m->NELT);
            EXPECT_TRUE(Memes(Calcule(tout, *m, d1), attendu1));
            // An even grid has a few different elements (rings: a few for each radius), an
            // uneven one none alike.
            if (irregulier)
                EXPECT_GT(tout.OctetsGardes(), m->NELT * 50);
            else
                EXPECT_LT(tout.OctetsGardes(), m->NELT * 50);

            for (const int64_t budget : {tout.OctetsGardes() / 3, int64_t(0)}) {
                SCOPED_TRACE("budget " + std::to_string(budget));
                ResiduEtendu part;
                part.Budget(budget);
                part.Prepare(*m);
                EXPECT_TRUE(Memes(Calcule(part, *m, d1), attendu1));
                EXPECT_TRUE(Memes(Calcule(part, *m, d2), attendu2));
                EXPECT_LE(part.OctetsGardes(), budget);
                if (budget > 0 && irregulier) {
                    EXPECT_GT(part.Gardes(), 0);
                    EXPECT_LT(part.Gardes(), m->NELT);
                }
            }
        }
}

// The model's material, its geometry, and then its supports (a new numbering) changed
// between two preparations of one residual: each time, its residual is the one of the
// model as it is now. The plate's kernels are found by its rectangles' sides, the
// triangles' by their numbers.
TEST_F(ResiduEtenduGarde, ANumberingPreparedAnewUsesNothingKeptBefore)
{
    for (const Cas& c : {kCas[0], kCas[2]}) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        ASSERT_TRUE(Numerote(*m));
        ResiduEtendu e;
        e.Budget(int64_t(1) << 40);
        e.Prepare(*m);
        const Residuel avant = Calcule(e, *m, Champ(m->cUNO->NbLignes, 0.5));
        ASSERT_GT(e.Gardes(), 0);

        const std::vector<void (*)(ElemFin&)> changements = {
            [](ElemFin& x) { x.Young *= 3; },
            [](ElemFin& x) {
                for (int64_t k = 1; k <= x.NNTu; ++k) x.cCORGu->Put(k, 1, 1.5 * x.cCORGu->Get(k, 1));
            },
            [](ElemFin& x) {
                // The strip's far corner held too: fewer equations.
                const int64_t n = x.NREACu + 1;
                x.cREACu->AddLigne(n);
                x.cREACu->Put(n, 1, double(x.NNTu));
                for (int64_t d = 1; d <= x.NDLN; ++d) x.cREACu->Put(n, d + 1, 1);
                x.NREACu = n;
            },
        };
        Residuel precedent = avant;
        for (size_t k = 0; k < changements.size(); ++k) {
            SCOPED_TRACE("change " + std::to_string(k + 1));
            changements[k](*m);
            ASSERT_TRUE(Numerote(*m));
            const Deplacement d = Champ(m->cUNO->NbLignes, 0.5);
            e.Prepare(*m);
            const Residuel apres = Calcule(e, *m, d);
            EXPECT_TRUE(Memes(apres, Frais(*m, d)));
            EXPECT_FALSE(Memes(apres, precedent));
            EXPECT_TRUE(Memes(Calcule(e, *m, d), apres));
            precedent = apres;
        }
    }
}

// The elements listed out of the numbering's order, so that each part of them touches
// rows from one end of the system to the other: the parts' rows stay those of one part
// a thread at most, and the residual is the one of the elements listed in order, to
// the rounding of its rows' terms (their sums are taken in another order).
TEST_F(ResiduEtenduGarde, ElementsListedOutOfTheNumberingsOrderSumIntoFewRows)
{
    auto enOrdre = Bande<ContPlane>(100, 50);
    auto melange = Bande<ContPlane>(100, 50);
    const int64_t nelt = enOrdre->NELTu, colonnes = enOrdre->cCONECu->NbColonnes;
    // e -> 1 + (e - 1)·7919 mod nelt, a permutation (7919 is prime and nelt is not a
    // multiple of it).
    for (int64_t e = 1; e <= nelt; ++e)
        for (int64_t c = 1; c <= colonnes; ++c)
            melange->cCONECu->Put(1 + (e - 1) * 7919 % nelt, c, enOrdre->cCONECu->Get(e, c));
    ASSERT_TRUE(Numerote(*enOrdre));
    ASSERT_TRUE(Numerote(*melange));
    const int64_t neq = enOrdre->cUNO->NbLignes;
    ASSERT_EQ(melange->cUNO->NbLignes, neq);
    for (int64_t g = 1; g <= enOrdre->cIVK->NbLignes; ++g) ASSERT_EQ(melange->cIVK->Val(g, 1), enOrdre->cIVK->Val(g, 1));

    const Deplacement d = Champ(neq, 0.3);
    ResiduEtendu a, b;
    for (ResiduEtendu* e : {&a, &b}) e->Budget(int64_t(1) << 40);
    a.Prepare(*enOrdre);
    b.Prepare(*melange);
    EXPECT_LE(a.LignesDesParts(), 2 * neq);
    EXPECT_LE(b.LignesDesParts(), int64_t(FilsCalcul()) * neq);
    const Residuel x = Calcule(a, *enOrdre, d), y = Calcule(b, *melange, d);
    // Each row sums a few elements' products, each of a few terms.
    const long double arrondi = 64 * std::numeric_limits<long double>::epsilon();
    for (int64_t q = 0; q < neq; ++q) {
        ASSERT_LE(std::fabs(y.r[size_t(q)] - x.r[size_t(q)]), arrondi * x.termes[size_t(q)]) << q;
        ASSERT_NEAR(y.termes[size_t(q)], x.termes[size_t(q)], 1e-14 * x.termes[size_t(q)]) << q;
    }
    // And again from the kernels the first residuals kept.
    EXPECT_TRUE(Memes(Calcule(b, *melange, d), y));
}

// A plane-stress rectangle L x H, 1 thick, under a uniform tension s along x (its
// nodal shares on the far side), held along x on the near side and at one corner along
// y: u = s·x/E, v = −ν·s·y/E, which the constant-strain triangles give exactly.
std::unique_ptr<ElemFin> Traction(int64_t nx, int64_t ny, double L, double H, double s)
{
    auto m = std::make_unique<ContPlane>();
    m->iElemFin();
    auto noeud = [ny](int64_t i, int64_t j) { return i * (ny + 1) + j + 1; };
    m->NNTu = (nx + 1) * (ny + 1);
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i <= nx; ++i)
        for (int64_t j = 0; j <= ny; ++j) Ligne(*m->cCORGu, noeud(i, j), {L * double(i) / double(nx), H * double(j) / double(ny)});
    m->NELTu = 2 * nx * ny;
    m->cCONECu->iArray(m->NELTu, 3);
    int64_t e = 1;
    for (int64_t i = 0; i < nx; ++i)
        for (int64_t j = 0; j < ny; ++j) {
            const int64_t a = noeud(i, j), b = noeud(i + 1, j), c = noeud(i + 1, j + 1), d = noeud(i, j + 1);
            Ligne(*m->cCONECu, e++, {double(a), double(b), double(c)});
            Ligne(*m->cCONECu, e++, {double(a), double(c), double(d)});
        }
    m->NFEXTu = ny + 1;
    m->cFEXTu->iArray(ny + 1, 3);
    const double h = H / double(ny);
    for (int64_t j = 0; j <= ny; ++j)
        Ligne(*m->cFEXTu, j + 1, {double(noeud(nx, j)), s * h * (j == 0 || j == ny ? 0.5 : 1.0), 0});
    m->NREACu = ny + 1;
    m->cREACu->iArray(ny + 1, 3);
    for (int64_t j = 0; j <= ny; ++j) Ligne(*m->cREACu, j + 1, {double(noeud(0, j)), 1, j == 0 ? 1.0 : 0.0});
    m->section = 1;
    m->poisson = 0.3;
    m->Pesanteur = 0;
    return m;
}

TEST_F(ResiduEtenduGarde, AModelCalculatedTwiceEditedInBetweenIsRightBothTimes)
{
    const int64_t nx = 100, ny = 50;
    const double L = 1000, H = 500, s = 100;
    auto m = Traction(nx, ny, L, H, s);
    const int64_t coin = nx * (ny + 1) + ny + 1;  // (L, H)
    for (const double E : {200000.0, 70000.0, 1e7}) {
        SCOPED_TRACE("E " + std::to_string(E));
        m->Young = E;
        m->PrefVerifData = 1;
        rec.Clear();
        ASSERT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul);
        EXPECT_NEAR(m->FindDeplacementU(coin, 1), s * L / E, 1e-10 * s * L / E);
        EXPECT_NEAR(m->FindDeplacementU(coin, 2), -0.3 * s * H / E, 1e-10 * s * L / E);
    }
}

}  // namespace
