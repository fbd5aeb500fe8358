// The plane-stress, plane-strain and solid-of-revolution kinds in the document window:
// their examples calculated and shown, a perimeter meshed and calculated, and their
// material edited in the characteristics dialogs.
#include "FenetreFixture.h"

#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/SolideRevolution.h"
#include "ui/dialogs/CaractMatiere.h"
#include "ui/dialogs/CaractPlaque.h"

#include <QCheckBox>
#include <QLineEdit>

#include <cmath>
#include <functional>

namespace {

struct Genre {
    const char* nom;
    std::function<std::shared_ptr<ElemFin>()> cree;
    const char* colonne1;  // first stress column
};
void PrintTo(const Genre& g, std::ostream* os) { *os << g.nom; }

class Fenetre1Elasticite : public FenetreFixture, public ::testing::WithParamInterface<Genre> {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return GetParam().cree(); }

    // Rows of the node table at abscissa x, in increasing y.
    std::vector<int64_t> NoeudsA(double x) const
    {
        std::vector<int64_t> n;
        for (int64_t i = 1; i <= Modele().NNTu; ++i)
            if (std::fabs(Modele().cCORGu->Get(i, 1) - x) < 1e-9) n.push_back(i);
        std::sort(n.begin(), n.end(), [this](int64_t a, int64_t b) {
            return Modele().cCORGu->Get(a, 2) < Modele().cCORGu->Get(b, 2);
        });
        return n;
    }
};

const Genre kGenres[] = {
    {"ContPlane", [] { return std::make_shared<ContPlane>(); }, "Cx [N/mm2]"},
    {"DefPlane", [] { return std::make_shared<DefPlane>(); }, "Cx [N/mm2]"},
    {"SolideRevolution", [] { return std::make_shared<SolideRevolution>(); }, "Cr [N/mm2]"},
};

TEST_P(Fenetre1Elasticite, ExampleCalculatedAndItsTablesShown)
{
    EXPECT_TRUE(Actif("ButMaillage"));
    EXPECT_FALSE(Actif("ButDeplts"));
    Clique("ButCalcul");
    ASSERT_TRUE(Modele().bCalcul);
    EXPECT_EQ(TableAffichee()->quoi, 11);
    ASSERT_TRUE(Actif("ButContraintes"));
    Clique("ButContraintes");
    ASSERT_EQ(TableAffichee()->quoi, 12);
    EXPECT_EQ(TableAffichee()->TitreCol[1], GetParam().colonne1);
    Clique("ButReacts");
    ASSERT_EQ(TableAffichee()->quoi, 13);
    // Without self weight the supports take the whole load.
    double s = 0;
    for (int64_t i = 1; i <= TableAffichee()->NbLignes; ++i) s += TableAffichee()->Get(i, 3);
    EXPECT_NEAR(s, -Modele().cFEXTu->Get(1, 3), 1e-9);

    // With the self-weight box ticked the supports also carry the example's weight:
    // 50 mm² x 1 mm of 7.8 t/m³, or the ring of 2500 mm² about the radius 200/3 mm.
    QTest::mouseClick(w->CBpoids(), Qt::LeftButton);
    ASSERT_TRUE(w->CBpoids()->isChecked());
    Clique("ButCalcul");
    ASSERT_TRUE(Modele().bCalcul);
    Clique("ButReacts");
    const double poids = Modele().TypePb == 52 ? 2500 * 7.8 * 2 * 3.141592654 * (200.0 / 3) * 9810 / 1e9
                                               : 50 * 7.8 * 1.0 * 9810 / 1e9;
    s = 0;
    for (int64_t i = 1; i <= TableAffichee()->NbLignes; ++i) s += TableAffichee()->Get(i, 3);
    EXPECT_NEAR(s, -Modele().cFEXTu->Get(1, 3) + poids, 1e-9);
}

TEST_P(Fenetre1Elasticite, PerimeterMeshedThenCalculatedUnderUniformTension)
{
    // A 100 x 50 rectangle, counter-clockwise and closed, step 10.
    ElemFin& m = Modele();
    m.cCORP->iArray(5, 2);
    const double pts[5][2] = {{10, 0}, {110, 0}, {110, 50}, {10, 50}, {10, 0}};
    for (int64_t i = 1; i <= 5; ++i)
        for (int64_t d = 1; d <= 2; ++d) m.cCORP->Put(i, d, pts[i - 1][d - 1]);
    QLineEdit* pas = w->FdPasMaille();
    pas->setText("10");
    m.TailleMaille = 10;
    Clique("ButMaillage");
    ASSERT_GT(m.NNTu, 20);
    ASSERT_GT(m.NELTu, 20);

    const double s = 20;
    if (m.TypePb == 52) {
        // Axial tension of the ring: the base slides on z = 0, the top carries s as ring
        // forces s·2π·∫r·N dr over each side.
        std::vector<int64_t> bas, haut;
        for (int64_t i = 1; i <= m.NNTu; ++i) {
            if (std::fabs(m.cCORGu->Get(i, 2)) < 1e-9) bas.push_back(i);
            if (std::fabs(m.cCORGu->Get(i, 2) - 50) < 1e-9) haut.push_back(i);
        }
        std::sort(haut.begin(), haut.end(), [&m](int64_t a, int64_t b) { return m.cCORGu->Get(a, 1) < m.cCORGu->Get(b, 1); });
        ASSERT_GE(haut.size(), 2u);
        m.NREACu = static_cast<int64_t>(bas.size());
        m.cREACu->iArray(m.NREACu, 3);
        for (size_t k = 0; k < bas.size(); ++k) {
            m.cREACu->Put(int64_t(k) + 1, 1, double(bas[k]));
            m.cREACu->Put(int64_t(k) + 1, 3, 1);
        }
        m.NFEXTu = static_cast<int64_t>(haut.size());
        m.cFEXTu->iArray(m.NFEXTu, 3);
        for (size_t k = 0; k < haut.size(); ++k) m.cFEXTu->Put(int64_t(k) + 1, 1, double(haut[k]));
        for (size_t k = 0; k + 1 < haut.size(); ++k) {
            const double ra = m.cCORGu->Get(haut[k], 1), rb = m.cCORGu->Get(haut[k + 1], 1), L = rb - ra;
            m.cFEXTu->Put(int64_t(k) + 1, 3, m.cFEXTu->Get(int64_t(k) + 1, 3) + s * 2 * M_PI * L * (2 * ra + rb) / 6);
            m.cFEXTu->Put(int64_t(k) + 2, 3, m.cFEXTu->Get(int64_t(k) + 2, 3) + s * 2 * M_PI * L * (ra + 2 * rb) / 6);
        }
    } else {
        // The left edge slides on x = 10 (its lowest node pinned), the right edge carries
        // a traction s shared by the lengths each node stands for.
        const std::vector<int64_t> gauche = NoeudsA(10), droite = NoeudsA(110);
        ASSERT_GE(gauche.size(), 2u);
        ASSERT_GE(droite.size(), 2u);
        m.NREACu = static_cast<int64_t>(gauche.size());
        m.cREACu->iArray(m.NREACu, 3);
        for (size_t k = 0; k < gauche.size(); ++k) {
            m.cREACu->Put(int64_t(k) + 1, 1, double(gauche[k]));
            m.cREACu->Put(int64_t(k) + 1, 2, 1);
            m.cREACu->Put(int64_t(k) + 1, 3, k == 0 ? 1 : 0);
        }
        m.NFEXTu = static_cast<int64_t>(droite.size());
        m.cFEXTu->iArray(m.NFEXTu, 3);
        for (size_t k = 0; k < droite.size(); ++k) {
            const double bas = k > 0 ? m.cCORGu->Get(droite[k], 2) - m.cCORGu->Get(droite[k - 1], 2) : 0;
            const double haut = k + 1 < droite.size() ? m.cCORGu->Get(droite[k + 1], 2) - m.cCORGu->Get(droite[k], 2) : 0;
            m.cFEXTu->Put(int64_t(k) + 1, 1, double(droite[k]));
            m.cFEXTu->Put(int64_t(k) + 1, 2, s * m.section * (bas + haut) / 2);
        }
    }
    w->MajWin();
    Clique("ButCalcul");
    ASSERT_TRUE(m.bCalcul) << (ihm.messages.empty() ? "" : ihm.messages[0]);
    // The loads' direction: x for the plane kinds, the axis for the solid.
    const int64_t dir = m.TypePb == 52 ? 2 : 1;
    Clique("ButReacts");
    double r = 0, f = 0;
    for (int64_t i = 1; i <= TableAffichee()->NbLignes; ++i) r += TableAffichee()->Get(i, dir + 1);
    for (int64_t i = 1; i <= m.NFEXTu; ++i) f += m.cFEXTu->Get(i, dir + 1);
    EXPECT_NEAR(r, -f, 1e-6 * f);
    // The patch test on the mesher's own triangles: the uniform stress everywhere.
    Clique("ButContraintes");
    const int64_t colonne = m.TypePb == 52 ? 2 : 1, autre = m.TypePb == 52 ? 1 : 2;
    for (int64_t e = 1; e <= TableAffichee()->NbLignes; ++e) {
        EXPECT_NEAR(TableAffichee()->Get(e, colonne), s, 1e-6) << e;
        EXPECT_NEAR(TableAffichee()->Get(e, autre), 0.0, 1e-6) << e;
    }
}

TEST_P(Fenetre1Elasticite, CharacteristicsDialogEditsTheModelAndPutsResultsOutOfDate)
{
    Clique("ButCalcul");
    ASSERT_TRUE(Actif("ButDeplts"));
    w->_SaisieCaract_Action();
    const bool matiere = Modele().TypePb == 52;
    QDialog* d = matiere ? static_cast<QDialog*>(CaractMatiereInstance()) : CaractPlaqueInstance();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle().toStdString(), Modele().TitrePb);
    auto* young = d->findChild<QLineEdit*>("TFyoung");
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->text().toStdString(), Module1::FormatNombre(Modele().Young));
    young->setText("123456.5");
    QPointer<QDialog> garde(d);
    QTest::mouseClick(d->findChild<QPushButton*>(matiere ? "PushButton2" : "PushButtonOK"), Qt::LeftButton);
    EXPECT_EQ(Modele().Young, 123456.5);
    EXPECT_FALSE(Modele().bCalcul);
    EXPECT_FALSE(Actif("ButDeplts"));
    EXPECT_EQ(TableAffichee(), Modele().cCORGu);
    // OK closed the dialog, which ends the instance.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
}

INSTANTIATE_TEST_SUITE_P(Genres, Fenetre1Elasticite, ::testing::ValuesIn(kGenres),
                         [](const ::testing::TestParamInfo<Genre>& i) { return std::string(i.param.nom); });

}  // namespace
