// The Mesh button on each meshed kind that is built: a perimeter pasted into its table,
// a mesh step typed, then Mesh fills the node and element tables with a valid mesh.
#include "GrilleFenetreFixture.h"

#include "common/TextesLocalises.h"
#include "mesh/VerifMaillage.h"

#include "models/TableGenres.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <functional>

namespace {

class Fenetre1MaillagePlan : public GrilleFenetreFixture, public ::testing::WithParamInterface<int64_t> {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return TableGenres::De(GetParam())->cree(); }

    void TapePas(const QString& texte)
    {
        QLineEdit* champ = w->FdPasMaille();
        champ->setFocus();
        champ->selectAll();
        QTest::keyClicks(champ, texte);
        w->EditCell()->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_P(Fenetre1MaillagePlan, MeshButtonFillsTheTablesWithAValidMesh)
{
    const GenreModele* g = TableGenres::De(GetParam());
    ASSERT_TRUE(g && g->maille);
    Clique("ButEditPerimetre");
    ASSERT_EQ(TableAffichee(), Modele().cCORP);
    CliqueCellule(1, 1);
    // An L shape, counter-clockwise, closed on its first point.
    PressePapiers("0\t0\n40\t0\n40\t20\n20\t20\n20\t40\n0\t40\n0\t0\n");
    Commande("EditPaste");
    ASSERT_EQ(Modele().cCORP->NbLignes, 7);
    TapePas("5");
    ASSERT_EQ(Modele().TailleMaille, 5);
    ihm.Clear();
    Clique("ButMaillage");
    // The example's supports and loads stay on nodes 1, 2 and 3 of the new mesh: said.
    EXPECT_EQ(ihm.Alerts(),
              (std::vector<std::string>{"Beep", "MsgBox:" + Module1::MaillageNumerosGardes(), "Beep"}));
    EXPECT_FALSE(ihm.progressVisible);
    EXPECT_FALSE(ihm.waitCursor);
    const ElemFin& m = Modele();
    EXPECT_GT(m.NELTu, 20);
    EXPECT_EQ(w->NbreNoeuds()->text().toLongLong(), m.NNTu);
    EXPECT_EQ(w->NbreElts()->text().toLongLong(), m.NELTu);
    EXPECT_FALSE(w->tfDureeCalcul()->text().isEmpty());
    EXPECT_TRUE(m.bModif);
    EXPECT_FALSE(m.bCalcul);
    const auto v = VerifMaillage(*m.cCORP, *m.cCORGu, *m.cCONECu, int(m.NNEL));
    EXPECT_TRUE(v.Valide()) << v.Texte();
    // The element table shows the new triangles.
    Clique("ButEditElts");
    EXPECT_EQ(TableAffichee(), m.cCONECu);
    EXPECT_EQ(G()->NbRangees(), m.NELTu);
}

// Plane stress, as a new user tries it: a circular plate and a perimeter that crosses
// itself.
class Fenetre1MaillageCercle : public GrilleFenetreFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return TableGenres::De(31)->cree(); }

    void ColleEtMaille(const QString& perimetre, const QString& pas)
    {
        Clique("ButEditPerimetre");
        CliqueCellule(1, 1);
        PressePapiers(perimetre);
        Commande("EditPaste");
        QLineEdit* champ = w->FdPasMaille();
        champ->setFocus();
        champ->selectAll();
        QTest::keyClicks(champ, pas);
        w->EditCell()->setFocus();
        QCoreApplication::processEvents();
        ihm.Clear();
        Clique("ButMaillage");
    }
};

// A 200-sided polygon of radius 500 at size 12.5 (about 5,000 nodes) used to end in
// "There was an error during the mesh." with a hole of about 94 mm2 by the perimeter.
TEST_F(Fenetre1MaillageCercle, ACircularPlateMeshesValidly)
{
    QString texte;
    for (int i = 0; i <= 200; ++i) {
        const double a = 2 * M_PI * (i % 200) / 200;
        texte += QString::number(500 * std::cos(a), 'g', 17) + "\t" + QString::number(500 * std::sin(a), 'g', 17) + "\n";
    }
    ColleEtMaille(texte, "12.5");
    const ElemFin& m = Modele();
    ASSERT_EQ(m.cCORP->NbLignes, 201);
    EXPECT_EQ(ihm.Alerts(),
              (std::vector<std::string>{"Beep", "MsgBox:" + Module1::MaillageNumerosGardes(), "Beep"}));
    EXPECT_GT(m.NNTu, 5000);
    EXPECT_GT(m.NELTu, 10000);
    const auto v = VerifMaillage(*m.cCORP, *m.cCORGu, *m.cCONECu, 3);
    EXPECT_TRUE(v.Valide()) << v.Texte();
}

// A perimeter whose hole runs the way its outer boundary does: the mesh is refused
// with its reason; one that crosses itself is refused before meshing, naming the sides
// by their lines. The node and element tables stay those of the example.
TEST_F(Fenetre1MaillageCercle, AMeshThatFailsTheChecksIsNotStored)
{
    const struct {
        const char* nom;
        const char* perimetre;
        const char* pas;
        std::string debut;
    } cas[] = {
        {"bow tie", "0\t0\n10\t10\n10\t0\n0\t10\n0\t0\n", "3", Module1::erreur60() + "1-2, 3-4"},
        {"hole the wrong way round",
         "0\t0\n30\t0\n30\t30\n0\t30\n0\t15\n10\t15\n10\t10\n20\t10\n20\t20\n10\t20\n10\t15\n0\t15\n0\t0\n", "2",
         Module1::erreur42() + "\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const ElemFin& m = Modele();
        const int64_t noeuds = m.NNTu, elements = m.NELTu;
        ihm.Clear();
        ColleEtMaille(c.perimetre, c.pas);
        ASSERT_EQ(ihm.messages.size(), 1u);
        EXPECT_EQ(ihm.messages[0].rfind(c.debut, 0), 0u) << ihm.messages[0];
        EXPECT_EQ(m.NNTu, noeuds);
        EXPECT_EQ(m.NELTu, elements);
        EXPECT_EQ(w->NbreNoeuds()->text().toLongLong(), noeuds);
    }
}

// After a mesh refused, the field keeps the size typed and the next Mesh runs at it: a
// size put back unseen would mesh at one the user never typed.
TEST_F(Fenetre1MaillageCercle, ARefusedMeshKeepsTheSizeTypedForTheNextMesh)
{
    const QString L = "0\t0\n40\t0\n40\t20\n20\t20\n20\t40\n0\t40\n0\t0\n";
    ColleEtMaille(L, "5");
    const ElemFin& m = Modele();
    const int64_t noeuds = m.NNTu;
    ASSERT_GT(noeuds, 40);
    // At 50 the sides are not cut, and their ends lie within 25 of each other.
    ColleEtMaille(L, "50");
    ASSERT_EQ(ihm.messages.size(), 1u);
    EXPECT_EQ(ihm.messages[0].rfind(Module1::erreur38(), 0), 0u) << ihm.messages[0];
    EXPECT_EQ(m.NNTu, noeuds);
    EXPECT_EQ(w->FdPasMaille()->text(), "50");
    EXPECT_EQ(m.TailleMaille, 50);
    // Mesh again, nothing typed: refused again at 50, not meshed at 5 behind the user's back.
    ihm.Clear();
    Clique("ButMaillage");
    ASSERT_EQ(ihm.messages.size(), 1u);
    EXPECT_EQ(ihm.messages[0].rfind(Module1::erreur38(), 0), 0u) << ihm.messages[0];
    EXPECT_EQ(m.NNTu, noeuds);
    EXPECT_EQ(w->FdPasMaille()->text(), "50");
    // Refused before meshing, typed with a trailing zero: the text stays as typed.
    ColleEtMaille("0\t0\n10\t0\n10\t10\n5\t10\n5\t4\n5\t10\n0\t10\n0\t0\n", "2.50");
    EXPECT_EQ(ihm.messages, (std::vector<std::string>{Module1::MaillageFente() + "4-5, 5-6"}));
    EXPECT_EQ(w->FdPasMaille()->text(), "2.50");
    EXPECT_EQ(m.TailleMaille, 2.5);
    EXPECT_EQ(m.NNTu, noeuds);
    // The perimeter mended (as many rows), the size typed meshes it: a 10 x 10 square at
    // 2.5 has its sides cut in four, so at least the 16 perimeter nodes.
    ColleEtMaille("0\t0\n5\t0\n10\t0\n10\t5\n10\t10\n5\t10\n0\t10\n0\t0\n", "");
    EXPECT_EQ(m.TailleMaille, 2.5);
    EXPECT_NE(m.NNTu, noeuds);
    EXPECT_GE(m.NNTu, 16);
}

// The window's "no error" verdict speaks of the data as they were checked: an edit of
// the perimeter takes it away, as an edit of any other table does.
TEST_F(Fenetre1MaillageCercle, AnEditOfThePerimeterTakesTheChecksVerdictAway)
{
    const QString sain = QString::fromStdString(Module1::VerifSansErreur());
    const struct {
        const char* quoi;
        std::function<void()> change;
    } cas[] = {
        {"a cell typed", [this] {
             CliqueCellule(1, 2);
             Tape("45");
             ToucheEditeur(Qt::Key_Return);
         }},
        {"a paste", [this] {
             CliqueCellule(1, 1);
             PressePapiers("0\t0\n50\t0\n");
             Commande("EditPaste");
         }},
        {"a line added", [this] { Commande("SaisieAddLine"); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Clique("ButEditPerimetre");
        CliqueCellule(1, 1);
        PressePapiers("0\t0\n40\t0\n40\t40\n0\t40\n0\t0\n");
        Commande("EditPaste");
        ihm.Clear();
        Clique("ButVerif");
        ASSERT_TRUE(ihm.messages.empty()) << ihm.messages[0];
        ASSERT_EQ(w->EtatVerif()->text(), sain);
        // Another table shown leaves the data as they were.
        Clique("ButEditNoeuds");
        Clique("ButEditPerimetre");
        EXPECT_EQ(w->EtatVerif()->text(), sain);
        c.change();
        EXPECT_EQ(w->EtatVerif()->text(), QString());
    }
}

std::vector<int64_t> GenresMailles()
{
    std::vector<int64_t> r;
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g)
        if (g->maille && g->Construit()) r.push_back(g->TypePb);
    return r;
}

INSTANTIATE_TEST_SUITE_P(Genres, Fenetre1MaillagePlan, ::testing::ValuesIn(GenresMailles()),
                         [](const ::testing::TestParamInfo<int64_t>& i) { return "TypePb" + std::to_string(i.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Fenetre1MaillagePlan);

} // namespace
