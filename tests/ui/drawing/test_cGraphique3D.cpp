// The space canvas in its window as the user drives it: opened from the document window
// for every built space kind, data and results, painted into an image; the plate drawn
// on a hand-made model; turning by the buttons and by a press and drag, zooming by the
// key, and the view kept over a resize.
//
// With KV_CAPTURES set to a folder, the drawings are also saved there as PNG pictures,
// for a look by eye.
#include "../main/FenetreFixture.h"
#include "BoutonsAccessibles.h"
#include "test_DessinEspace.h"

#include "models/TableGenres.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/EchelleCouleurs.h"
#include "ui/drawing/cGraphique3D.h"
#include "ui/drawing/winGraph3D.h"
#include "ui/drawing/winGraph2D.h"
#include "models/Barre2D.h"

#include <QDir>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <set>

using namespace dessin_test;

namespace {

std::set<QWidget*> Dessins()
{
    std::set<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<winGraph3D*>(w)) s.insert(w);
    return s;
}

QImage Image(QWidget* w)
{
    QImage im(w->size(), QImage::Format_RGB32);
    im.fill(Qt::white);
    w->render(&im);
    return im;
}

void Capture(QWidget* w, const QString& nom)
{
    const QString dossier = qEnvironmentVariable("KV_CAPTURES");
    if (dossier.isEmpty()) return;
    QDir().mkpath(dossier);
    Image(w).save(dossier + "/" + nom + ".png");
}

int Pixels(const QImage& im, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += im.pixelColor(x, y) == c;
    return n;
}

class DessinEspaceFenetre : public ::testing::Test {
protected:
    void SetUp() override { Module1::AppliqueReglages(Module1::ReglagesParDefaut()); }
    void TearDown() override
    {
        for (QWidget* d : Dessins()) delete d;
        delete doc.data();
        if (QWidget* c = CodeCouleursInstance()) delete c;
    }

    winGraph3D* Ouvre(bool resultats)
    {
        const std::set<QWidget*> avant = Dessins();
        if (resultats)
            doc->ButGraphResult_Pressed(doc->ButGraphResult());
        else
            doc->ButGraphData_Pressed(doc->ButGraphData());
        for (QWidget* d : Dessins())
            if (!avant.count(d)) {
                auto* w = static_cast<winGraph3D*>(d);
                EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
                QCoreApplication::processEvents();
                return w;
            }
        return nullptr;
    }

    ReglagesSauves reglages;
    IhmRecorder ihm;
    QPointer<Fenetre1> doc;
};

TEST_F(DessinEspaceFenetre, ChaqueGenreDEspaceSOuvreEnDonneesEtEnResultats)
{
    for (int64_t typePb : {13, 23, 41}) {
        const GenreModele* g = TableGenres::De(typePb);
        if (!g || !g->Construit()) continue;
        SCOPED_TRACE(typePb);
        doc = OuvreDocumentNeuf(g->cree());
        winGraph3D* donnees = Ouvre(false);
        ASSERT_NE(donnees, nullptr);
        ASSERT_NE(qobject_cast<cGraphique3D*>(donnees->Pict()), nullptr);
        EXPECT_EQ(donnees->windowTitle(), "Graphic - Datas — Untitled");
        const ListeDessin& l = donnees->Pict()->DernierDessin();
        EXPECT_GT(Compte(l, S::Disque, DessinModele::blueColor()), 0);
        EXPECT_NE(PremierTexte(l, "Z"), nullptr);
        EXPECT_GT(Pixels(Image(donnees->Pict()), QColor(0, 0, 0)), 50);
        Capture(donnees, QString("espace%1-donnees").arg(typePb));

        doc->ButCalcul_Pressed(doc->ButCalcul());
        ASSERT_TRUE(doc->itsContents->bCalcul) << ihm.messages.size();
        winGraph3D* resultats = Ouvre(true);
        ASSERT_NE(resultats, nullptr);
        EXPECT_EQ(resultats->windowTitle(), "Graphic - Results — Untitled");
        EXPECT_TRUE(resultats->EchCouleurs()->isVisible());
        EXPECT_GT(Compte(resultats->Pict()->DernierDessin(), S::Valeur), 0);
        // A new example's scale is automatic: its top is its largest stress, drawn red.
        EXPECT_EQ(doc->itsContents->contrainte5, 1);
        EXPECT_GT(doc->itsContents->contrainte4, 0);
        EXPECT_DOUBLE_EQ(doc->itsContents->contrainte4, DessinModele::EchelleAutomatique(*doc->itsContents));
        Capture(resultats, QString("espace%1-resultats").arg(typePb));
        EXPECT_TRUE(ihm.messages.empty());
        delete donnees;
        delete resultats;
        delete doc.data();
        ihm.Clear();
    }
}

TEST_F(DessinEspaceFenetre, PlaquesDonneesEtResultats)
{
    auto p = DeuxPlaques();
    p->PrefAffReac = p->PrefAffFext = p->PrefAffNumNoeud = p->PrefAffNumElem = 1;
    std::unique_ptr<QWidget> w(winGraph3D::Ouvre(p, 1));
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* f = static_cast<winGraph3D*>(w.get());
    QImage im = Image(f->Pict());
    EXPECT_GT(Pixels(im, QColor(190, 190, 190)), 1000);  // the grey plates
    Capture(f, "plaques-donnees");

    ResultatsPlaques(*p, -2);
    p->ampli = 100;
    p->contrainte5 = 1;
    p->PrefAffResinit = 1;
    p->PrefAffContrainte = 1;
    std::unique_ptr<QWidget> r(winGraph3D::Ouvre(p, 2));
    r->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(r.get()));
    auto* g = static_cast<winGraph3D*>(r.get());
    im = Image(g->Pict());
    EXPECT_GT(Pixels(im, QColor(255, 0, 0)), 1000);    // the stressed plate, red
    EXPECT_GT(Pixels(im, QColor(255, 0, 255)), 1000);  // the other, magenta
    Capture(g, "plaques-resultats");
}

// The space frame example's results: the loaded tip and its arrow stand beside the
// colour bar, not under it, also after a resize; its data, without a bar, use the
// whole canvas.
TEST_F(DessinEspaceFenetre, LExempleDuPortiqueACoteDeLaBarre)
{
    doc = OuvreDocumentNeuf(TableGenres::De(23)->cree());
    doc->ButCalcul_Pressed(doc->ButCalcul());
    ASSERT_TRUE(doc->itsContents->bCalcul);
    for (bool resultats : {true, false}) {
        SCOPED_TRACE(resultats);
        winGraph3D* f = Ouvre(resultats);
        ASSERT_NE(f, nullptr);
        for (QSize taille : {f->size(), QSize(400, 300), QSize(900, 500)}) {
            f->resize(taille);
            QCoreApplication::processEvents();
            f->Pict()->repaint();
            const int bord = resultats ? f->EchCouleurs()->x() : f->Pict()->width();
            double droite = 0;
            for (const auto& t : f->Pict()->DernierDessin().Traces())
                if (t.sorte == S::Ligne) droite = std::max({droite, t.x1, t.x2});
            EXPECT_LT(droite, bord - 30) << taille.width();
            EXPECT_GT(droite, bord / 2) << taille.width();
        }
    }
}

TEST_F(DessinEspaceFenetre, PortiqueAvecSesChargesEnImage)
{
    auto m = Portique3D();
    {
        IhmRecorder silence;
        ASSERT_TRUE(m->CalculSysteme());
    }
    m->PrefAffReac = m->PrefAffFext = m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffContrainte = 1;
    m->PrefAffResinit = 1;
    m->ampli = 2000;
    m->contrainte5 = 1;
    for (int64_t genre : {1, 2}) {
        std::unique_ptr<QWidget> w(winGraph3D::Ouvre(m, genre));
        w->resize(900, 700);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QCoreApplication::processEvents();
        const QImage im = Image(static_cast<winGraph3D*>(w.get())->Pict());
        EXPECT_GT(Pixels(im, QColor(0, 255, 0)), 50);   // the load and the moment
        EXPECT_GT(Pixels(im, QColor(22, 33, 204)), 50);  // nodes and distributed load
        EXPECT_GT(Pixels(im, QColor(255, 0, 0)), 20);    // supports
        Capture(w.get(), QString("portique3d-%1").arg(genre));
    }
}

TEST_F(DessinEspaceFenetre, TourneParBoutonsGlisserEtZoomParTouche)
{
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    std::unique_ptr<QWidget> w(winGraph3D::Ouvre(m, 1));
    auto* f = static_cast<winGraph3D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    auto* c = qobject_cast<cGraphique3D*>(f->Pict());
    ASSERT_NE(c, nullptr);
    DessinEspace& d = c->Espace();
    const double y0 = d.ROTY, x0 = d.ROTX, e0 = d.echX;
    QTest::mouseClick(f->ButRotationY1(), Qt::LeftButton);
    EXPECT_NEAR(d.ROTY, y0 + 0.08726646261111111, 1e-15);
    QTest::mouseClick(f->ButRotationX1(), Qt::LeftButton);
    EXPECT_NEAR(d.ROTX, x0 + 0.08726646261111111, 1e-15);
    // A drag of 10 pixels right and 4 down: 10 and 4 degrees more.
    QTest::mousePress(c, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent glisse(QEvent::MouseMove, QPointF(110, 104), c->mapToGlobal(QPointF(110, 104)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &glisse);
    EXPECT_NEAR(d.ROTY, y0 + 0.08726646261111111 + 10 * 3.141592654 / 180, 1e-12);
    EXPECT_NEAR(d.ROTX, x0 + 0.08726646261111111 + 4 * 3.141592654 / 180, 1e-12);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(d.echX, e0 * 1.1);
    // A resize keeps the turns.
    f->resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_NEAR(d.ROTY, y0 + 0.08726646261111111 + 10 * 3.141592654 / 180, 1e-12);
    EXPECT_NEAR(d.ROTX, x0 + 0.08726646261111111 + 4 * 3.141592654 / 180, 1e-12);
}

// A resize keeps the user's view: the view of a window zoomed twice (1.1 x 1.1), panned
// 20 pixels right and down and, in space, turned a step about Y, then resized, is that
// of a window opened at the new size and given the same commands there: its fitted
// scale times 1.21, its fitted origin moved by 20 and 20, its fitted angle plus a step.
TEST_F(DessinEspaceFenetre, UnRedimensionnementGardeLaVue)
{
    for (const bool espace : {false, true}) {
        SCOPED_TRACE(espace ? "space" : "plane");
        std::shared_ptr<ElemFin> m;
        if (espace)
            m = std::make_shared<Barre3D>();
        else
            m = std::make_shared<Barre2D>();
        m->iElemFin();
        auto ouvre = [&](QSize taille) {
            auto* f = static_cast<FenetreDessin*>(espace ? winGraph3D::Ouvre(m, 1) : winGraph2D::Ouvre(m, 1));
            f->resize(taille);
            f->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
            QCoreApplication::processEvents();
            return QPointer<FenetreDessin>(f);
        };
        auto angle = [](FenetreDessin& f) {
            auto* c = qobject_cast<cGraphique3D*>(f.Pict());
            return c ? c->Espace().ROTY : 0.0;
        };
        const QPointer<FenetreDessin> f = ouvre(QSize(520, 400));
        QTest::mouseClick(f->ButLoupe(), Qt::LeftButton);
        QTest::mouseClick(f->ButLoupe(), Qt::LeftButton);
        QTest::mouseClick(f->ButFlecheD(), Qt::LeftButton);
        QTest::mouseClick(f->ButFlecheB(), Qt::LeftButton);
        if (espace) QTest::mouseClick(static_cast<winGraph3D*>(f.data())->ButRotationY1(), Qt::LeftButton);
        f->resize(760, 560);
        QCoreApplication::processEvents();
        const QPointer<FenetreDessin> r = ouvre(QSize(760, 560));
        const DessinModele &v = f->Pict()->Vue(), &a = r->Pict()->Vue();
        ASSERT_EQ(f->Pict()->size(), r->Pict()->size());
        EXPECT_NEAR(v.echX, a.echX * 1.21, 1e-9 * a.echX);
        EXPECT_EQ(v.XEcran, a.XEcran + 20);
        EXPECT_EQ(v.YEcran, a.YEcran + 20);
        EXPECT_NEAR(angle(*f), angle(*r) + (espace ? winGraph3D::PasRotation : 0.0), 1e-12);
        delete f.data();
        delete r.data();
    }
}

// The turning buttons share a tooltip per axis, the arrows one for all four: a screen
// reader names each by what it does, and a press there turns the view that way. A point
// in front of the view's centre moves right when the graph turns to the right about
// the vertical axis, down when it turns downward about the horizontal one.
TEST_F(DessinEspaceFenetre, BoutonsDeTourNommesChacunParSonSens)
{
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    std::unique_ptr<QWidget> w(winGraph3D::Ouvre(m, 1));
    auto* f = static_cast<winGraph3D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    AttendNomsDistincts(f);
    auto* c = qobject_cast<cGraphique3D*>(f->Pict());
    ASSERT_NE(c, nullptr);
    DessinEspace& d = c->Espace();
    // The front point's place on the canvas, from the centre's.
    auto devant = [&d] {
        const double h = d.VueZ / 1000;
        int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        EXPECT_TRUE(d.Project(x0, y0, d.VueX, d.VueY, 0));
        EXPECT_TRUE(d.Project(x1, y1, d.VueX, d.VueY, h));
        return std::array<int64_t, 2>{x1 - x0, y1 - y0};
    };
    const struct {
        QPushButton* b;
        const char* nom;
        int sensX, sensY;  // the front point's move along x and y on the canvas
    } cas[] = {
        {f->ButRotationY1(), "Turn the graph to the right around Y axis", 1, 0},
        {f->ButRotationY(), "Turn the graph to the left around Y axis", -1, 0},
        {f->ButRotationX1(), "Turn the graph downward around X axis", 0, 1},
        {f->ButRotationX(), "Turn the graph upward around X axis", 0, -1},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(k.b)->text(QAccessible::Name).toStdString(), k.nom);
        const std::array<int64_t, 2> avant = devant();
        PresseAccessible(k.b);
        const std::array<int64_t, 2> apres = devant();
        if (k.sensX) {
            EXPECT_GT((apres[0] - avant[0]) * k.sensX, 0);
        } else {
            EXPECT_EQ(apres[0], avant[0]);
        }
        if (k.sensY) {
            EXPECT_GT((apres[1] - avant[1]) * k.sensY, 0);
        }
    }
    const DessinModele& v = d;
    const int64_t y = v.YEcran;
    PresseAccessible(f->ButFlecheH());
    EXPECT_EQ(v.YEcran - y, -20);
}

}  // namespace
