// A results drawing fits its deformed shape as well as its initial one, and says how
// much it magnifies the displacements. Every kind's example is calculated, then its
// amplification set (through the preferences, as the user sets it) so that the drawn
// displacements reach four times the model's size: every computation node, at its
// place and at its place plus the amplified displacement, must fall inside the canvas
// beside the colour bar, in the window already open (fitted again) and in a new one.
// At the default factor, a shape that moves less than a few pixels says so.
//
// With KV_CAPTURES set to a folder, the drawings are saved there as PNG pictures.
#include "../main/FenetreFixture.h"

#include "common/cArray.h"
#include "models/TableGenres.h"
#include "ui/dialogs/Preferences.h"
#include "ui/drawing/DessinEspace.h"
#include "ui/drawing/DessinPlan.h"
#include "ui/drawing/EchelleCouleurs.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/shell/Menu.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

std::set<FenetreDessin*> Dessins()
{
    std::set<FenetreDessin*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<FenetreDessin*>(w)) s.insert(d);
    return s;
}

void Capture(QWidget* w, const QString& nom)
{
    const QString dossier = qEnvironmentVariable("KV_CAPTURES");
    if (dossier.isEmpty()) return;
    QDir().mkpath(dossier);
    QImage im(w->size(), QImage::Format_RGB32);
    im.fill(Qt::white);
    w->render(&im);
    im.save(dossier + "/" + nom + ".png");
}

class DeformeeAjustee : public ::testing::TestWithParam<int64_t> {
protected:
    void SetUp() override
    {
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
        const GenreModele* g = TableGenres::De(GetParam());
        if (!g || !g->Construit()) GTEST_SKIP() << "kind not built";
        doc = OuvreDocumentNeuf(g->cree());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(doc));
        QTest::mouseClick(doc->ButCalcul(), Qt::LeftButton);
        ASSERT_TRUE(doc->itsContents->bCalcul);
    }
    void TearDown() override
    {
        for (FenetreDessin* d : Dessins()) delete d;
        if (Preferences* p = PreferencesInstance()) p->hide();
        delete doc.data();
    }

    ElemFin& M() const { return *doc->itsContents; }
    bool Plaque() const { return M().Genre().dessin == GenreModele::Dessin::Plaque; }

    // The place of computation node n, at rest or moved by ampli times its
    // displacement (a plate's node rises by its deflection, its third dof).
    std::array<double, 3> Point(int64_t n, bool deforme) const
    {
        ElemFin& m = M();
        const bool espace = m.NDIM >= 3 && !Plaque();
        std::array<double, 3> p{m.cCORG->Get(n, 1), m.cCORG->Get(n, 2), espace ? m.cCORG->Get(n, 3) : 0.0};
        if (!deforme) return p;
        if (Plaque()) {
            p[2] = m.ampli * m.FindDeplacement(n, 3);
        } else {
            for (int k = 0; k < (espace ? 3 : 2); ++k) p[size_t(k)] += m.ampli * m.FindDeplacement(n, k + 1);
        }
        return p;
    }

    // The amplification that takes the largest drawn displacement to four times the
    // model's size.
    double AmpliQuadruple() const
    {
        ElemFin& m = M();
        double plus = 0;
        const double a = m.ampli;
        m.ampli = 1;
        for (int64_t n = 1; n <= m.NNT; ++n) {
            const auto p0 = Point(n, false), p1 = Point(n, true);
            plus = std::max(plus, std::hypot(p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]));
        }
        m.ampli = a;
        const double taille = std::hypot(m.Xmaxi - m.Xmini, m.Ymaxi - m.Ymini, m.Zmaxi - m.Zmini);
        EXPECT_GT(plus, 0);
        return std::ceil(4 * taille / plus);
    }

    FenetreDessin* OuvreResultats()
    {
        const std::set<FenetreDessin*> avant = Dessins();
        QTest::mouseClick(doc->ButGraphResult(), Qt::LeftButton);
        for (FenetreDessin* d : Dessins())
            if (!avant.count(d)) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
                QCoreApplication::processEvents();
                return d;
            }
        return nullptr;
    }

    // The amplification typed into the preferences and confirmed.
    void Amplification(double a)
    {
        MenuBarInstance()->ChoisiDepuis(doc, doc->SaisiePref());
        Preferences* p = PreferencesInstance();
        ASSERT_TRUE(p->isVisible());
        p->EditAmpli()->selectAll();
        QTest::keyClicks(p->EditAmpli(), QString::number(a, 'f', 0));
        QTest::mouseClick(p->PushButton1(), Qt::LeftButton);
        ASSERT_EQ(M().ampli, a);
        QCoreApplication::processEvents();
    }

    // Every node, at rest and deformed, inside the canvas beside the colour bar.
    void ToutDedans(FenetreDessin* d)
    {
        const DessinModele& v = d->Pict()->Vue();
        const auto* plan = dynamic_cast<const DessinPlan*>(&v);
        const auto* espace = dynamic_cast<const DessinEspace*>(&v);
        ASSERT_TRUE(plan || espace);
        ASSERT_GT(v.ReserveDroite, 0);  // the colour bar shows
        int dehors = 0;
        for (int64_t n = 1; n <= M().NNT; ++n)
            for (bool deforme : {false, true}) {
                const auto p = Point(n, deforme);
                int64_t x = 0, y = 0;
                const bool ok = plan ? plan->Project(x, y, p[0], p[1]) : espace->Project(x, y, p[0], p[1], p[2]);
                if (!ok || x < 0 || y < 0 || x > v.Largeur - v.ReserveDroite || y > v.Hauteur) ++dehors;
            }
        EXPECT_EQ(dehors, 0);
    }

    // The largest move, in canvas pixels, from a node at rest to its deformed place.
    double EcartDessine(FenetreDessin* d) const
    {
        const DessinModele& v = d->Pict()->Vue();
        const auto* plan = dynamic_cast<const DessinPlan*>(&v);
        const auto* espace = dynamic_cast<const DessinEspace*>(&v);
        double plus = 0;
        for (int64_t n = 1; n <= M().NNT; ++n) {
            int64_t x[2] = {0, 0}, y[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                const auto p = Point(n, k == 1);
                if (plan) plan->Project(x[k], y[k], p[0], p[1]);
                if (espace) espace->Project(x[k], y[k], p[0], p[1], p[2]);
            }
            plus = std::max(plus, std::hypot(double(x[1] - x[0]), double(y[1] - y[0])));
        }
        return plus;
    }

    QString Legende(double a) const
    {
        return QString::fromUtf8("Deformations × ") + QString::number(a, 'f', 0);
    }

    ReglagesSauves reglages;
    IhmRecorder ihm;
    QPointer<Fenetre1> doc;
};

}  // namespace

TEST_P(DeformeeAjustee, TheDeformedShapeStaysInTheWindowWhichStatesItsFactor)
{
    FenetreDessin* ouverte = OuvreResultats();
    ASSERT_NE(ouverte, nullptr);
    EXPECT_TRUE(ouverte->Amplification()->isVisible());
    // At the default factor a shape that moves less than 3 pixels says so, and where
    // the factor is set; one that moves more states its factor alone.
    const QString dit = ouverte->Amplification()->text();
    if (EcartDessine(ouverte) < 2) {
        EXPECT_TRUE(dit.startsWith(Legende(10) + ": ")) << dit.toStdString();
        EXPECT_TRUE(dit.contains("too small to see")) << dit.toStdString();
        EXPECT_TRUE(dit.endsWith("Data entry > Preferences...")) << dit.toStdString();
        // Whole in the canvas, clear of the colour bar.
        const QRect r = ouverte->Amplification()->geometry();
        EXPECT_TRUE(ouverte->Pict()->rect().contains(r));
        EXPECT_FALSE(r.intersects(ouverte->EchCouleurs()->geometry()));
        EXPECT_GE(r.height(), ouverte->Amplification()->heightForWidth(r.width()));
    } else if (EcartDessine(ouverte) > 4) {
        EXPECT_EQ(dit, Legende(10));
    }

    double a = AmpliQuadruple();
    if (a > 1e6) {
        // Stiff enough to need more than the preferences take: loads a hundred thousand
        // times the need larger, displacements with them.
        const double f = a / 1e5;
        for (cArray* t : {M().cFEXTu.get(), M().cFREPu.get()})
            for (int64_t r = 1; t && r <= t->NbLignes; ++r)
                for (int64_t c = 2; c <= t->NbColonnes; ++c) t->Put(r, c, f * t->Get(r, c));
        QTest::mouseClick(doc->ButCalcul(), Qt::LeftButton);
        ASSERT_TRUE(M().bCalcul);
        a = AmpliQuadruple();
    }
    Amplification(a);
    // The window open takes the new factor and fits the shape again.
    EXPECT_EQ(ouverte->Amplification()->text(), Legende(a));
    ToutDedans(ouverte);
    Capture(ouverte, QString("deformee%1").arg(GetParam()));
    FenetreDessin* nouvelle = OuvreResultats();
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_EQ(nouvelle->Amplification()->text(), Legende(a));
    ToutDedans(nouvelle);

    // A data drawing states no factor; nor does the results one once its results are
    // out of date.
    const std::set<FenetreDessin*> avant = Dessins();
    QTest::mouseClick(doc->ButGraphData(), Qt::LeftButton);
    for (FenetreDessin* d : Dessins())
        if (!avant.count(d)) {
            EXPECT_FALSE(d->Amplification()->isVisible());
        }
    doc->MarqueModifie();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ouverte->Amplification()->isVisible());
    EXPECT_TRUE(ihm.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Genres, DeformeeAjustee, ::testing::Values(12, 13, 22, 23, 31, 32, 41, 52),
                         [](const ::testing::TestParamInfo<int64_t>& i) { return "TypePb" + std::to_string(i.param); });
