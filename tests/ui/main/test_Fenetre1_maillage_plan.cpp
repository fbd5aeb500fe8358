// The Mesh button on each meshed kind that is built: a perimeter pasted into its table,
// a mesh step typed, then Mesh fills the node and element tables with a valid mesh.
#include "GrilleFenetreFixture.h"

#include "../../mesh/VerifMaillage.h"

#include "models/TableGenres.h"

#include <QLineEdit>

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
    EXPECT_EQ(ihm.Alerts(), std::vector<std::string>{"Beep"});
    EXPECT_FALSE(ihm.progressVisible);
    EXPECT_FALSE(ihm.waitCursor);
    const ElemFin& m = Modele();
    EXPECT_GT(m.NELTu, 20);
    EXPECT_EQ(w->NbreNoeuds()->text().toLongLong(), m.NNTu);
    EXPECT_EQ(w->NbreElts()->text().toLongLong(), m.NELTu);
    EXPECT_FALSE(w->tfDureeCalcul()->text().isEmpty());
    EXPECT_TRUE(m.bModif);
    EXPECT_FALSE(m.bCalcul);
    const auto v = verif::VerifieMaillage(*m.cCORP, *m.cCORGu, *m.cCONECu, int(m.NNEL));
    EXPECT_TRUE(v.Valide()) << v.Texte();
    // The element table shows the new triangles.
    Clique("ButEditElts");
    EXPECT_EQ(TableAffichee(), m.cCONECu);
    EXPECT_EQ(G()->NbRangees(), m.NELTu);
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
