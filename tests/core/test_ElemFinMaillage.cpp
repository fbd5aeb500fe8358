// The mesh request and the mesher's perimeter checks.
#include "IhmRecorder.h"
#include "ModeleRessort.h"

#include "common/TextesLocalises.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

namespace {

TEST(ElemFinMaillage, UserTablesStayWhenNoMeshIsBuilt)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> perimetre;
        std::vector<std::string> alertes;
        int64_t pointsMailleur;  // rows of the mesher's point table afterwards
        int64_t elementsMailleur;
    };
    const std::vector<Cas> cas = {
        {"three points", {{0, 0}, {1, 0}, {0, 0}}, {}, 3, 2},
        {"not closed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {"Beep", "MsgBox:" + Module1::erreur34()}, 3, 2},
        // Stopped on its perimeter: 0.2 between (1, 1) and (0.8, 1), within half a step.
        {"two perimeter points too close",
         {{0, 0}, {1, 0}, {1, 1}, {0.8, 1}, {0, 1}, {0, 0.00000000001}},
         {"Beep", "MsgBox:" + Module1::erreur38() + ": \n5\n6"},
         9,
         0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = ChaineRessorts();
        ASSERT_EQ(m->CalculSysteme(), 1);
        rec.Clear();
        int64_t n = 0;
        ModeleRessort::Remplit(*m->cCORP, c.perimetre, n);
        m->TailleMaille = 0.5;
        m->cMaillage->Rectangles = true;
        m->bModif = false;
        EXPECT_EQ(m->Maillage(), 1);
        EXPECT_EQ(rec.Alerts(), c.alertes);
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_FALSE(rec.waitCursor);
        // The user's tables, counts and results are as they were.
        EXPECT_EQ(m->NNTu, 3);
        EXPECT_EQ(m->cCORGu->NbLignes, 3);
        EXPECT_EQ(m->cCORGu->Get(3, 1), 2.0);
        EXPECT_EQ(m->NELTu, 2);
        EXPECT_EQ(m->cCONECu->Get(2, 3), 200.0);
        EXPECT_TRUE(m->bCalcul);
        EXPECT_FALSE(m->bModif);
        // The mesher was handed copies of the tables, the step and the kind's choice
        // of triangles.
        maillage& mm = *m->cMaillage;
        EXPECT_EQ(mm.TailleMaille, 0.5);
        EXPECT_FALSE(mm.Rectangles);
        EXPECT_EQ(mm.Perimetre->NbLignes, int64_t(c.perimetre.size()));
        EXPECT_NE(mm.Points.get(), m->cCORGu.get());
        EXPECT_EQ(mm.Points->NbLignes, c.pointsMailleur);
        EXPECT_EQ(mm.Points->NbColonnes, 2);
        EXPECT_EQ(mm.Elements->NbLignes, c.elementsMailleur);
        EXPECT_EQ(mm.Elements->NbColonnes, 4);
    }
}

} // namespace
