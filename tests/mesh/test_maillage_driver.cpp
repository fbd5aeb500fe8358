// The driver of a mesh run: stages, progress window, cursor, messages, refusals of a
// mesh size, the result.
#include "IhmRecorder.h"
#include "MailleurTest.h"

#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mailleur;

namespace {

std::vector<std::string> Etapes(const IhmRecorder& rec)
{
    std::vector<std::string> r;
    for (const auto& e : rec.events)
        if (e.rfind("ProgressText:", 0) == 0) r.push_back(e.substr(13));
    return r;
}

size_t Position(const IhmRecorder& rec, const std::string& e, size_t depuis = 0)
{
    for (size_t i = depuis; i < rec.events.size(); ++i)
        if (rec.events[i] == e) return i;
    return std::string::npos;
}

TEST(MaillageDriver, TooFewPerimeterRowsStopAtOnceAndSayWhy)
{
    for (const std::vector<Pt>& poly : {std::vector<Pt>{}, std::vector<Pt>{{0, 0}, {1, 0}}}) {
        IhmRecorder rec;
        auto m = std::make_unique<maillage>();
        m->Constructor();
        m->Perimetre->iArray(0, 2);
        for (const Pt& p : poly) {
            m->Perimetre->AddLigne(m->Perimetre->NbLignes + 1);
            m->Perimetre->Put(m->Perimetre->NbLignes, 1, p.x);
        }
        if (!poly.empty()) m->Perimetre->AddLigne(m->Perimetre->NbLignes + 1);
        m->TailleMaille = 1;
        EXPECT_EQ(m->doMaillage(), 1);
        EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur59()}));
        EXPECT_TRUE(Etapes(rec).empty());
        EXPECT_FALSE(rec.waitCursor);
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_EQ(m->Points->NbLignes, 1);  // as the constructor left it
    }
}

TEST(MaillageDriver, StagesOfTrianglesAndOfThePlate)
{
    struct Cas {
        int64_t typePb;
        std::vector<std::string> etapes;
    };
    const Cas cas[] = {
        {31, {Module1::Message04(), Module1::Message05(), Module1::Message06(), Module1::Message07()}},
        {32, {Module1::Message04(), Module1::Message05(), Module1::Message06(), Module1::Message07()}},
        {52, {Module1::Message04(), Module1::Message05(), Module1::Message06(), Module1::Message07()}},
        {41, {Module1::Message04(), Module1::Message05(), Module1::Message06()}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.typePb);
        IhmRecorder rec;
        rec.ticks = 100;
        rec.ticksStep = 7;
        auto m = Mailleur(Rectangle(0, 0, 10, 10), 2.5, c.typePb);
        // The run's ticks: from its start to its end.
        EXPECT_EQ(m->doMaillage(), 7);
        EXPECT_EQ(Etapes(rec), c.etapes);
        EXPECT_TRUE(rec.Alerts().empty());
        // The first stage text is set before the window is first shown.
        EXPECT_LT(Position(rec, "ProgressText:" + Module1::Message04()), Position(rec, "ProgressShow"));
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_FALSE(rec.waitCursor);
        EXPECT_EQ(VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, c.typePb == 41 ? 4 : 3).Valide(),
                  true);
    }
    // Start and end within one tick: 0.
    IhmRecorder rec;
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 5);
    EXPECT_EQ(m->doMaillage(), 0);
}

TEST(MaillageDriver, ClosureIsJudgedAtTenDecimals)
{
    IhmRecorder rec;
    auto m = Mailleur({{10, 0}, {10, 10}, {0, 10}, {0, 0}}, 5);
    m->Perimetre->Put(m->Perimetre->NbLignes, 1, 10.00000000001);
    EXPECT_NE(m->doMaillage(), 1);
    EXPECT_TRUE(rec.Alerts().empty());
    EXPECT_EQ(m->Elements->NbLignes, 8);

    rec.Clear();
    m = Mailleur(Rectangle(0, 0, 10, 10), 5);
    m->Perimetre->Put(m->Perimetre->NbLignes, 2, 0.001);
    EXPECT_EQ(m->doMaillage(), 1);
    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur34()}));
    // The progress window is out of the way before the message.
    EXPECT_LT(Position(rec, "ProgressHide"), Position(rec, "MsgBox:" + Module1::erreur34()));
    EXPECT_EQ(m->Points->NbLignes, 0);  // the copy it was given, untouched
}

TEST(MaillageDriver, MeshSizesThatCannotGiveAMeshAreRefusedBeforeAnything)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Cas {
        const char* nom;
        double taille;
        const char* debut;
    };
    const Cas cas[] = {
        {"zero", 0, "The mesh size must be a number greater than 0."},
        {"negative", -2, "The mesh size must be a number greater than 0."},
        {"not a number", std::nan(""), "The mesh size must be a number greater than 0."},
        {"infinite", inf, "The mesh size must be a number greater than 0."},
        {"too small for the perimeter", 0.001,
         "The mesh size is too small for this perimeter: a mesh may have at most 100000 points. The smallest mesh "
         "size for this perimeter is 0.0318."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = Mailleur(Rectangle(0, 0, 10, 10), c.taille);
        Remplit(*m->Points, {{1, 2}});
        EXPECT_EQ(m->doMaillage(), 1);
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0], c.debut);
        EXPECT_EQ(m->Points->NbLignes, 1);
        EXPECT_FALSE(m->ElementsConstruits);
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_FALSE(rec.waitCursor);
    }
    // The smallest size said is one that is accepted; the limit holds just below it.
    IhmRecorder rec;
    // (10 / T + 1)^2 <= 100000 from T = 10 / 315.2278 = 0.031723 on.
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 0.0318);
    EXPECT_EQ(m->VerifTailleMaille(), 0);
    m->TailleMaille = 0.0317;
    EXPECT_EQ(m->VerifTailleMaille(), 1);
    // A long perimeter needs many points on its sides alone.
    m = Mailleur(Rectangle(0, 0, 1e6, 0.5), 1);
    EXPECT_EQ(m->VerifTailleMaille(), 1);
    // An infinite coordinate.
    m = Mailleur({{0, 0}, {inf, 0}, {0, 5}}, 1);
    rec.Clear();
    EXPECT_EQ(m->VerifTailleMaille(), 1);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"The coordinates of the perimeter must be finite numbers."}));
}

TEST(MaillageDriver, ElementCreationThatGivesUpIsOptimisedAndLeftToTheChecks)
{
    // A hole linked to the outside but listed counter-clockwise, as the outer boundary
    // is: every sweep meets positions that the inside test accepts and that no triangle
    // can cover. The run goes on to the optimisation in silence; the checks of the mesh
    // request refuse what it made.
    IhmRecorder rec;
    auto m = Mailleur({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 15}, {10, 15}, {10, 10}, {20, 10}, {20, 20}, {10, 20},
                       {10, 15}, {0, 15}},
                      2);
    const int64_t r = m->doMaillage();
    EXPECT_NE(r, 1);
    EXPECT_TRUE(rec.Alerts().empty());
    EXPECT_NE(Position(rec, "ProgressText:" + Module1::Message07()), std::string::npos);
    EXPECT_NEAR(m->RatioMax, 0.13 * std::pow(0.8, 10), 1e-15);
    EXPECT_TRUE(m->ElementsConstruits);
    EXPECT_FALSE(VerifMaillage(*m->Perimetre, *m->Points, *m->Elements, 3).Valide());
}

TEST(MaillageDriver, PlateSideRefusedEndsTheRunAfterItsMessage)
{
    IhmRecorder rec;
    auto m = Mailleur({{0, 0}, {30, 40}, {0, 40}}, 5, 41);
    EXPECT_EQ(m->doMaillage(), 1);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], Module1::erreur36() + ": \n1\n2");
    EXPECT_LT(Position(rec, "ProgressHide"), Position(rec, "MsgBox:" + rec.messages[0]));
    EXPECT_FALSE(m->ElementsConstruits);
}

// Repaints a few times a second, not once per point or triangle.
TEST(MaillageDriver, EventProcessingIsThrottled)
{
    IhmRecorder rec;
    auto m = Mailleur(Rectangle(0, 0, 10, 10), 0.25);
    EXPECT_NE(m->doMaillage(), 1);
    EXPECT_GT(m->Points->NbLignes, 1500);
    EXPECT_LT(rec.doEvents, 4 + 40);
}

} // namespace
