// The triangle kinds build their element stiffness in fixed arrays: the very numbers
// of the products through matrice (Multiplication, then MultipliK).
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/matrice.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/SolideRevolution.h"
#include "models/Triangles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

uint64_t Bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}

void Sommets(ElemFin& m, int64_t e, double x[3], double y[3])
{
    for (int64_t k = 0; k < 3; ++k) {
        const int64_t n = int64_t(m.cCONEC->Get(e, k + 1));
        x[k] = m.cCORG->Get(n, 1);
        y[k] = m.cCORG->Get(n, 2);
    }
}

// The element's scale as each kind writes it: thickness x det / 2, or
// 2 pi r_mean x delta / 2.
double Plan(ElemFin& m, int64_t e)
{
    double x[3], y[3];
    Sommets(m, e, x, y);
    return m.section * Triangles::Determinant(x[0], y[0], x[1], y[1], x[2], y[2]) / 2;
}

double Revolution(ElemFin& m, int64_t e)
{
    double r[3], z[3];
    Sommets(m, e, r, z);
    const double rm = (r[0] + r[1] + r[2]) / 3;
    const double delta = (r[1] * z[2] + r[2] * z[0] + r[0] * z[1]) - (r[1] * z[0] + r[0] * z[2] + r[2] * z[1]);
    return 6.2831853 * rm * delta / 2;
}

struct Cas {
    const char* nom;
    std::unique_ptr<ElemFin> (*fabrique)();
    int64_t deformations;
    double (*facteur)(ElemFin& m, int64_t e);
};

TEST(RigiditeTriangles, MemesNombresQueLesProduitsDeMatrices)
{
    IhmRecorder rec;
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    const Cas cas[] = {
        {"plane stress", [] { return modeles::Bande<ContPlane>(3, 2); }, 3, &Plan},
        {"plane strain", [] { return modeles::Bande<DefPlane>(3, 2); }, 3, &Plan},
        {"solid of revolution", [] { return modeles::Bande<SolideRevolution>(3, 2, 100); }, 4, &Revolution},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        // Skewed nodes, so that no product is round.
        for (int64_t n = 1; n <= m->NNTu; ++n) m->cCORGu->Put(n, 1, m->cCORGu->Get(n, 1) + 3.7 * double(n * n) / 11.0);
        ASSERT_TRUE(m->DimMatCalcul());
        for (int64_t e = 1; e <= m->NELT; ++e) {
            m->CalculKe(e);
            // Again through the matrices, from the same D, B and B^T.
            matrice db, k;
            db.imatrice(c.deformations, 6);
            k.imatrice(6, 6);
            ASSERT_EQ(db.Multiplication(*m->cD, *m->cB), 0);
            ASSERT_EQ(k.Multiplication(*m->cBT, db), 0);
            k.MultipliK(c.facteur(*m, e));
            for (int64_t i = 1; i <= 6; ++i)
                for (int64_t j = 1; j <= 6; ++j)
                    ASSERT_EQ(Bits(m->cVKE->Get(i, j)), Bits(k.Get(i, j))) << e << " (" << i << "," << j << ")";
            EXPECT_NE(m->cVKE->Get(1, 1), 0.0);
        }
    }
    EXPECT_EQ(rec.beeps, 0);
}

}  // namespace
