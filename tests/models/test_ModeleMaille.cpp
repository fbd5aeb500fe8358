// The meshed kinds' mesh request: the copies the mesher gets, and the mesh it gives back
// into the model's tables only when elements were built.
#include "IhmRecorder.h"
#include "SelonTypePb.h"
#include "../mesh/MailleurTest.h"

#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"
#include "models/Barre2D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/ModeleMaille.h"
#include "models/SolideRevolution.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace mailleur;

namespace {

// A meshed kind of the tests' own: nodes (x, y), three-node elements, a perimeter; or
// the plate's four-node elements.
class ModelePlan : public SelonTypePb<ModeleMaille> {
public:
    explicit ModelePlan(int64_t typePb) : typePb_(typePb) {}
    void iElemFin() override
    {
        iElemFin0();
        TypePb = typePb_;
        NDIM = 2;
        NNEL = typePb_ == 41 ? 4 : 3;
        NDLN = typePb_ == 41 ? 3 : 2;
        auto table = [](int64_t cols, int64_t quoi, const char* titre) {
            auto t = std::make_shared<cArray>();
            t->iArray(0, cols);
            t->quoi = quoi;
            t->bEditable = true;
            t->TitreCol[0] = titre;
            return t;
        };
        cCORGu = table(2, 1, "Nodes");
        cCONECu = table(NNEL, 2, "Elements");
        cCORP = table(2, 6, "Perimeter");
        cResult = std::make_shared<cArray>();
        NNTu = NELTu = 0;
    }

private:
    int64_t typePb_;
};

std::shared_ptr<ModelePlan> Modele(int64_t typePb, const std::vector<Pt>& poly, double taille)
{
    auto m = std::make_shared<ModelePlan>(typePb);
    m->iElemFin();
    std::vector<std::vector<double>> rows;
    for (const Pt& p : poly) rows.push_back({p.x, p.y});
    rows.push_back({poly.front().x, poly.front().y});
    Remplit(*m->cCORP, rows);
    Remplit(*m->cCORGu, {{1, 2}, {3, 4}});
    m->NNTu = 2;
    m->TailleMaille = taille;
    return m;
}

// The cells of a table, row by row.
std::vector<std::vector<double>> Cellules(const cArray& t)
{
    std::vector<std::vector<double>> r(size_t(t.NbLignes));
    for (int64_t i = 1; i <= t.NbLignes; ++i)
        for (int64_t j = 1; j <= t.NbColonnes; ++j) r[size_t(i - 1)].push_back(t.Get(i, j));
    return r;
}

TEST(ModeleMaille, OnlyTheMeshedKindsHaveAMesher)
{
    IhmRecorder rec;
    const std::vector<std::shared_ptr<ElemFin>> mailles = {std::make_shared<ContPlane>(), std::make_shared<DefPlane>(),
                                                           std::make_shared<FlexPlaque>(),
                                                           std::make_shared<SolideRevolution>()};
    for (const auto& m : mailles) {
        m->iElemFin();
        SCOPED_TRACE(m->TypePb);
        ASSERT_TRUE(m->cMaillage);
        for (cArray* t : {m->cMaillage->Perimetre.get(), m->cMaillage->Points.get(), m->cMaillage->Elements.get(),
                          m->cMaillage->PointsPerimetre.get()}) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->NbLignes, 1);
            EXPECT_EQ(t->NbColonnes, 2);
        }
        // A new document gets a new mesher.
        const maillage* avant = m->cMaillage.get();
        m->iElemFin();
        EXPECT_NE(m->cMaillage.get(), avant);
    }
    // A frame has none, and its mesh request changes nothing.
    Barre2D b;
    b.iElemFin();
    EXPECT_FALSE(b.cMaillage);
    const auto noeuds = Cellules(*b.cCORGu);
    EXPECT_EQ(b.Maillage(), 1);
    EXPECT_EQ(Cellules(*b.cCORGu), noeuds);
    EXPECT_FALSE(b.bModif);
    EXPECT_TRUE(rec.Alerts().empty());
}

TEST(ModeleMaille, UserTablesStayWhenNoMeshIsBuilt)
{
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> perimetre;
        std::vector<std::string> alertes;
        int64_t pointsMailleur;  // rows of the mesher's point table afterwards
        int64_t elementsMailleur;
    };
    const std::vector<Cas> cas = {
        {"three points", {{0, 0}, {1, 0}, {0, 0}}, {"Beep", "MsgBox:" + Module1::erreur59()}, 3, 2},
        {"not closed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {"Beep", "MsgBox:" + Module1::erreur34()}, 3, 2},
        // Stopped on its perimeter: 0.2 between (1, 1) and (0.8, 1), lines 3 and 4,
        // within half a step.
        {"two perimeter points too close",
         {{0, 0}, {1, 0}, {1, 1}, {0.8, 1}, {0, 1}, {0, 0.00000000001}},
         {"Beep", "MsgBox:" + Module1::erreur38() + "3, 4" + Proches(Module1::MaillageProches(), "0.2", "0.399")},
         9,
         0},
        // Refused before anything is emptied.
        {"a perimeter that crosses itself",
         {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}},
         {"Beep", "MsgBox:" + Module1::erreur60() + "1-2, 3-4"},
         3,
         2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = Modele(31, Rectangle(0, 0, 1, 1), 0.5);
        Remplit(*m->cCORP, c.perimetre);
        Remplit(*m->cCORGu, {{0, 0}, {1, 0}, {2, 0}});
        m->NNTu = 3;
        Remplit(*m->cCONECu, {{1, 2, 3}, {3, 2, 1}});
        m->NELTu = 2;
        m->bCalcul = true;
        m->cMaillage->Rectangles = true;
        const auto noeuds = Cellules(*m->cCORGu), elements = Cellules(*m->cCONECu);
        EXPECT_EQ(m->Maillage(), 1);
        EXPECT_EQ(rec.Alerts(), c.alertes);
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_FALSE(rec.waitCursor);
        // The user's tables, counts and results are as they were.
        EXPECT_EQ(Cellules(*m->cCORGu), noeuds);
        EXPECT_EQ(m->NNTu, 3);
        EXPECT_EQ(Cellules(*m->cCONECu), elements);
        EXPECT_EQ(m->NELTu, 2);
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
        EXPECT_NE(mm.Elements.get(), m->cCONECu.get());
        EXPECT_EQ(mm.Elements->NbLignes, c.elementsMailleur);
        EXPECT_EQ(mm.Elements->NbColonnes, 3);
    }
}

TEST(ModeleMaille, TheModelTakesTheMeshOnlyWhenElementsWereBuilt)
{
    IhmRecorder rec;
    std::shared_ptr<ModelePlan> m;
    for (int64_t typePb : {31, 41}) {
        SCOPED_TRACE(typePb);
        m = Modele(typePb, Rectangle(0, 0, 10, 10), 5);
        m->bCalcul = true;
        EXPECT_NE(m->Maillage(), 1);
        const int64_t noeuds = typePb == 41 ? 9 : 9, elements = typePb == 41 ? 4 : 8;
        EXPECT_EQ(m->NNTu, noeuds);
        EXPECT_EQ(m->cCORGu->NbLignes, noeuds);
        EXPECT_EQ(m->NELTu, elements);
        EXPECT_EQ(m->cCONECu->NbLignes, elements);
        EXPECT_EQ(m->cCONECu->NbColonnes, typePb == 41 ? 4 : 3);
        EXPECT_TRUE(m->bModif);
        EXPECT_FALSE(m->bCalcul);
        // The tables keep the presentation they had.
        EXPECT_EQ(m->cCORGu->TitreCol[0], "Nodes");
        EXPECT_EQ(m->cCONECu->quoi, 2);
        EXPECT_TRUE(m->cCONECu->bEditable);
        EXPECT_TRUE(VerifMaillage(*m->cCORP, *m->cCORGu, *m->cCONECu, int(m->NNEL)).Valide());
    }
    // A perimeter listed clockwise: refused at once with a message that says why, and
    // the user's tables stay.
    rec.Clear();
    m = Modele(31, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2);
    EXPECT_EQ(m->Maillage(), 1);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{Module1::erreur53()}));
    EXPECT_EQ(m->cCORGu->NbLignes, 2);
    EXPECT_FALSE(m->bModif);
    // A hole listed the same way round as the outer boundary: a mesh is made, the
    // checks refuse it and say why, and the user's tables stay.
    rec.Clear();
    m = Modele(31,
               {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}, {10, 15}, {10, 10}, {20, 10}, {20, 20}, {10, 20},
                {10, 15}, {0, 15}},
               2);
    EXPECT_EQ(m->Maillage(), 1);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].rfind(Module1::erreur42() + "\n", 0), 0u) << rec.messages[0];
    EXPECT_EQ(m->NNTu, 2);
    EXPECT_EQ(m->cCORGu->NbLignes, 2);
    EXPECT_EQ(m->cCONECu->NbLignes, 0);
    EXPECT_FALSE(m->bModif);
    // A refused size: the user's tables stay.
    m = Modele(31, Rectangle(0, 0, 10, 10), -1);
    EXPECT_EQ(m->Maillage(), 1);
    EXPECT_EQ(m->NNTu, 2);
    EXPECT_EQ(m->cCORGu->Get(2, 2), 4);
    EXPECT_FALSE(m->bModif);
}

TEST(ModeleMaille, ARefusedMeshGivesBackTheStepOfTheTablesMesh)
{
    IhmRecorder rec;
    auto m = Modele(31, {{0, 0}, {40, 0}, {40, 20}, {20, 20}, {20, 40}, {0, 40}}, 5);
    // A step typed, then refused by the mesher: the model keeps the step it came with.
    m->PrendTailleMaille(50);
    EXPECT_EQ(m->TailleMaille, 50);
    EXPECT_EQ(m->Maillage(), 1);
    EXPECT_EQ(m->TailleMaille, 5);
    EXPECT_EQ(m->NNTu, 2);
    // A mesh at 4, then a step too small for the limit of points: back to 4.
    m->PrendTailleMaille(4);
    EXPECT_NE(m->Maillage(), 1);
    ASSERT_GT(m->NNTu, 2);
    m->PrendTailleMaille(0.01);
    rec.Clear();
    EXPECT_EQ(m->Maillage(), 1);
    EXPECT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(m->TailleMaille, 4);
}

TEST(ModeleMaille, SupportsAndLoadsKeptByNumberAreSaidOnce)
{
    struct Cas {
        const char* nom;
        int64_t appuis, charges;
        std::vector<std::string> messages;
    };
    const Cas cas[] = {
        {"none", 0, 0, {}},
        {"supports", 2, 0, {Module1::MaillageNumerosGardes()}},
        {"loads", 0, 1, {Module1::MaillageNumerosGardes()}},
        {"both", 2, 1, {Module1::MaillageNumerosGardes()}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = Modele(31, Rectangle(0, 0, 10, 10), 5);
        m->NREACu = c.appuis;
        m->NFEXTu = c.charges;
        EXPECT_NE(m->Maillage(), 1);
        EXPECT_EQ(m->NNTu, 9);  // the mesh is made all the same
        EXPECT_EQ(rec.messages, c.messages);
    }
    // Not said when the mesh is refused.
    IhmRecorder rec;
    auto m = Modele(31, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 5);
    m->NREACu = 2;
    EXPECT_EQ(m->Maillage(), 1);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{Module1::erreur53()}));
}

TEST(ModeleMaille, ASolidOfRevolutionsPerimeterCrossingTheAxisIsRefusedByItsLines)
{
    IhmRecorder rec;
    SolideRevolution m;
    m.iElemFin();
    // r from -20 to 50: lines 1, 4 and 5 (the first point again) lie below the axis.
    Remplit(*m.cCORP, {{-20, 0}, {50, 0}, {50, 30}, {-20, 30}, {-20, 0}});
    m.TailleMaille = 5;
    const auto noeuds = Cellules(*m.cCORGu);
    EXPECT_EQ(m.Maillage(), 1);
    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::MaillageAxe() + "1, 4, 5"}));
    EXPECT_EQ(Cellules(*m.cCORGu), noeuds);
    EXPECT_FALSE(m.bModif);
    // From the axis on, it is meshed; a plane kind takes r < 0 as any x.
    rec.Clear();
    Remplit(*m.cCORP, {{0, 0}, {50, 0}, {50, 30}, {0, 30}, {0, 0}});
    EXPECT_NE(m.Maillage(), 1);
    EXPECT_GT(m.NNTu, 50);
    auto plan = Modele(31, Rectangle(-20, 0, 50, 30), 5);
    EXPECT_NE(plan->Maillage(), 1);
    EXPECT_GT(plan->NNTu, 50);
}

} // namespace
