// The bar and beam kinds build their rotation, stiffness, end displacements and end
// forces in fixed arrays: the very numbers of the products through matrice
// (Multiplication), from the same B, Bᵀ and local stiffness.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"

#include <cmath>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

uint64_t Bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}

struct Cas {
    const char* nom;
    std::unique_ptr<ElemFin> (*fabrique)();
    bool biais;  // nodes moved off the grid, so that no member lies along an axis
};

TEST(RigiditeFilaires, MemesNombresQueLesProduitsDeMatrices)
{
    IhmRecorder rec;
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    const Cas cas[] = {
        {"plane truss", [] { return modeles::Treillis<Barre2D>(4, 3, 1); }, true},
        {"space truss", [] { return modeles::Treillis<Barre3D>(3, 2, 2); }, true},
        {"plane frame", [] { return modeles::PortiquePlan(2, 3); }, true},
        {"space frame", [] { return modeles::Tour(2); }, true},
        // Members along the axes (vertical columns too): rotations full of zeros.
        {"space truss on the grid", [] { return modeles::Treillis<Barre3D>(3, 2, 2); }, false},
        {"space frame on the grid", [] { return modeles::Tour(2); }, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        if (c.biais)
            for (int64_t n = 1; n <= m->NNTu; ++n)
                for (int64_t d = 1; d <= m->NDIM; ++d)
                    m->cCORGu->Put(n, d, m->cCORGu->Get(n, d) + 3.7 * double(n * n + 5 * d) / 11.0);
        m->PrefVerifData = 1;
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        // The calculation's own beep on success; none after it.
        const int64_t bips = rec.beeps;
        const int64_t n = m->NDLN * m->NNEL, ndln = m->NDLN;
        const size_t pas = m->NDIM == 3 ? 6 : 3;
        auto local = [&](const std::array<double, 21>& T, int64_t r) {
            return T[size_t((r - 1) / ndln) * pas + size_t((r - 1) % ndln)];
        };
        for (int64_t e = 1; e <= m->NELT; ++e) {
            m->CalculKe(e);
            const matrice ke = *m->cVKE, B = *m->cB, BT = *m->cBT;

            // End displacements in element axes: B times those of the nodes (cVEE).
            std::array<double, 21> T{};
            m->DpltElem(e, T);
            matrice u(*m->cVEE), du;
            du.imatrice(n, 1);
            ASSERT_EQ(du.Multiplication(*m->cB, u), 0);
            for (int64_t r = 1; r <= n; ++r) ASSERT_EQ(Bits(local(T, r)), Bits(du.Get(r, 1))) << e << " u" << r;

            // End forces: the local stiffness (left in cVKE) times the end displacements,
            // worked out from the solution in extended precision: the same to the rounding
            // of the double products, |K|·|u| times a few units.
            m->EffortElem(e, T);
            const matrice K = *m->cVKE;
            matrice f;
            f.imatrice(n, 1);
            ASSERT_EQ(f.Multiplication(K, *m->cVEE), 0);
            for (int64_t r = 1; r <= n; ++r) {
                double termes = 0.0;
                for (int64_t c = 1; c <= n; ++c) termes += std::fabs(K.Get(r, c) * m->cVEE->Get(c, 1));
                ASSERT_NEAR(local(T, r), f.Get(r, 1), 64 * 2.2e-16 * termes) << e << " f" << r;
            }

            // Global stiffness: Bᵀ·(K·B).
            matrice kb, attendu;
            kb.imatrice(n, n);
            attendu.imatrice(n, n);
            ASSERT_EQ(kb.Multiplication(K, B), 0);
            ASSERT_EQ(attendu.Multiplication(BT, kb), 0);
            bool nonNul = false;
            for (int64_t i = 1; i <= n; ++i)
                for (int64_t j = 1; j <= n; ++j) {
                    ASSERT_EQ(Bits(ke.Get(i, j)), Bits(attendu.Get(i, j))) << e << " (" << i << "," << j << ")";
                    nonNul = nonNul || ke.Get(i, j) != 0.0;
                }
            EXPECT_TRUE(nonNul) << e;
        }
        EXPECT_EQ(rec.beeps, bips);
    }
}

}  // namespace
