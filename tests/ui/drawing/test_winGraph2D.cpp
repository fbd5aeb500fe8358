// The plane drawing window driven as the user drives it: opened from the document
// window for every plane kind, painted into an image, its controls laid out and
// anchored, the switches, the pan and zoom buttons, the wheel by notches, the click on
// the scale top, the results turned back into the data view by an edit, the model
// kept alive after its document window closed, and the place and size it keeps.
//
// With KV_CAPTURES set to a folder, the data and results drawings of every kind are
// also saved there as PNG pictures, for a look by eye.
#include "../main/FenetreFixture.h"
#include "BoutonsAccessibles.h"
#include "DessinTest.h"

#include "models/TableGenres.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/EchelleCouleurs.h"
#include "ui/drawing/cGraphique2D.h"
#include "ui/drawing/winGraph2D.h"

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <set>

using namespace dessin_test;

namespace {

std::set<QWidget*> Dessins()
{
    std::set<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<winGraph2D*>(w)) s.insert(w);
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

QColor Qc(Couleur c) { return QColor(c.r, c.g, c.b); }

// The colours of the drawn strokes of a kind, in drawing order.
std::vector<int> Couleurs(const ListeDessin& l, S sorte)
{
    std::vector<int> v;
    for (const auto& t : l.Traces())
        if (t.sorte == sorte) v.push_back(t.couleur.r << 16 | t.couleur.g << 8 | t.couleur.b);
    return v;
}

// Whether the colour is painted within a pixel of (x, y): a slanted line's pixels lie
// on either side of its exact course.
bool Autour(const QImage& im, int64_t x, int64_t y, const QColor& c)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (im.pixelColor(int(x) + dx, int(y) + dy) == c) return true;
    return false;
}

class DessinFenetre : public ::testing::Test {
protected:
    void SetUp() override { Module1::AppliqueReglages(Module1::ReglagesParDefaut()); }
    void TearDown() override
    {
        for (QWidget* d : Dessins()) delete d;
        delete doc.data();
        if (QWidget* c = CodeCouleursInstance()) delete c;
    }

    // A document window on a new example of the kind.
    void Document(int64_t typePb)
    {
        const GenreModele* g = TableGenres::De(typePb);
        ASSERT_TRUE(g && g->Construit());
        doc = OuvreDocumentNeuf(g->cree());
    }

    // Presses a drawing button of the document window; the new drawing window.
    winGraph2D* Ouvre(bool resultats)
    {
        const std::set<QWidget*> avant = Dessins();
        if (resultats)
            doc->ButGraphResult_Pressed(doc->ButGraphResult());
        else
            doc->ButGraphData_Pressed(doc->ButGraphData());
        for (QWidget* d : Dessins())
            if (!avant.count(d)) {
                auto* w = static_cast<winGraph2D*>(d);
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

// ---- every plane kind, data and results ----

TEST_F(DessinFenetre, ChaqueGenrePlanSOuvreEnDonneesEtEnResultats)
{
    for (int64_t typePb : {12, 22, 31, 32, 52}) {
        const GenreModele* g = TableGenres::De(typePb);
        if (!g || !g->Construit()) continue;
        SCOPED_TRACE(typePb);
        Document(typePb);
        winGraph2D* donnees = Ouvre(false);
        ASSERT_NE(donnees, nullptr);
        EXPECT_EQ(donnees->windowTitle(), "Graphic - Datas — Untitled");
        EXPECT_FALSE(donnees->EchCouleurs()->isVisible());
        EXPECT_FALSE(donnees->ButContrainte()->isVisible());
        // Something of the model is drawn: node discs in blue, the axes.
        EXPECT_GT(Compte(donnees->Pict()->DernierDessin(), S::Disque, DessinModele::blueColor()), 0);
        Capture(donnees, QString("plan%1-donnees").arg(typePb));

        doc->ButCalcul_Pressed(doc->ButCalcul());
        ASSERT_TRUE(doc->itsContents->bCalcul) << ihm.messages.size();
        winGraph2D* resultats = Ouvre(true);
        ASSERT_NE(resultats, nullptr);
        EXPECT_EQ(resultats->windowTitle(), "Graphic - Results — Untitled");
        EXPECT_TRUE(resultats->EchCouleurs()->isVisible());
        EXPECT_TRUE(resultats->TFContMax()->isVisible());
        const ListeDessin& l = resultats->Pict()->DernierDessin();
        EXPECT_GT(Compte(l, S::Valeur), 0);
        // A new example's scale is automatic: its top is its largest stress, and the
        // elements of one of several elements, stressed unequally, show in more than
        // one colour.
        EXPECT_EQ(doc->itsContents->contrainte5, 1);
        EXPECT_DOUBLE_EQ(doc->itsContents->contrainte4, DessinModele::EchelleAutomatique(*doc->itsContents));
        std::set<int> teintes;
        for (const auto& t : l.Traces())
            if ((t.sorte == S::Bordee || t.sorte == S::Ligne) && t.couleur != DessinModele::graycolor() &&
                t.couleur != DessinModele::BlackColor() && t.couleur != DessinModele::GreenColor() &&
                t.couleur != DessinModele::blueColor())
                teintes.insert(t.couleur.r << 16 | t.couleur.g << 8 | t.couleur.b);
        // Red, the top (and the supports), and a hue below it where there are others.
        EXPECT_TRUE(teintes.count(0xff0000));
        EXPECT_GE(teintes.size(), doc->itsContents->NELTu > 1 ? 2u : 1u);
        Capture(resultats, QString("plan%1-resultats").arg(typePb));
        EXPECT_TRUE(ihm.messages.empty());
        delete donnees;
        delete resultats;
        delete doc.data();
        ihm.Clear();
    }
}

// Under the colour bar, what its colours measure, named as the stress table names it;
// shown with the bar only.
TEST_F(DessinFenetre, LaBarreDitCeQueMesurentSesCouleurs)
{
    const struct Cas {
        int64_t typePb;
        const char* critere;
    } cas[] = {{12, "normal"}, {31, "von Mises"}, {32, "von Mises without Cz"}, {52, "von Mises"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.typePb);
        Document(c.typePb);
        winGraph2D* donnees = Ouvre(false);
        ASSERT_NE(donnees, nullptr);
        EXPECT_FALSE(donnees->Critere()->isVisible());
        doc->ButCalcul_Pressed(doc->ButCalcul());
        ASSERT_TRUE(doc->itsContents->bCalcul);
        winGraph2D* r = Ouvre(true);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Critere()->isVisible());
        EXPECT_EQ(r->Critere()->text(), c.critere);
        // The stress table's column of that stress bears the same name: a truss's signed
        // normal stress, the others' von Mises stress.
        doc->itsContents->Contraintes();
        const std::string titre = doc->itsContents->cResult->TitreCol.back();
        EXPECT_EQ(titre.substr(0, titre.find(" [")), c.critere);
        // In the gap under the bar, flush with its right edge, whole in the canvas.
        const QRect barre = r->EchCouleurs()->geometry(), legende = r->Critere()->geometry();
        EXPECT_GT(legende.top(), barre.bottom());
        EXPECT_EQ(legende.right(), barre.right());
        EXPECT_LE(legende.bottom(), r->Pict()->height() - 1);
        EXPECT_GE(r->Critere()->width(), r->Critere()->fontMetrics().horizontalAdvance(r->Critere()->text()));
        Capture(r, QString("plan%1-critere").arg(c.typePb));
        delete donnees;
        delete r;
        delete doc.data();
    }
}

// ---- painting ----

TEST_F(DessinFenetre, LesBarresPeintesDansLaCouleurDeLeurContrainte)
{
    // The automatic top is the largest |stress|, bar 2's (-166.667, in compression):
    // bar 2 at the bottom of the signed scale (magenta), bar 1 (133.333, in tension) at
    // (133.333 + 166.667) / 333.333 = 0.9 of it, hue 30 (orange).
    auto m = DeuxBarres(1000);
    m->ampli = 0;
    m->contrainte5 = 1;
    m->PrefAffReac = m->PrefAffFext = m->PrefAffNumElem = m->PrefAffNumNoeud = m->PrefAffContrainte = 0;
    m->PrefAffResinit = 0;
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QImage im = Image(f->Pict());
    DessinPlan& p = f->Pict2D()->Plan();
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    p.Project(ax, ay, 200, 0);    // middle of bar 1
    p.Project(bx, by, 200, 150);  // middle of bar 2
    const QColor orange = im.pixelColor(int(ax), int(ay));
    EXPECT_EQ(orange.red(), 255);
    EXPECT_NEAR(orange.green(), 127.5, 0.5);
    EXPECT_EQ(orange.blue(), 0);
    EXPECT_TRUE(Autour(im, bx, by, QColor(255, 0, 255)));
    EXPECT_FALSE(Autour(im, bx, by, orange));
    // Once the paint is over the scale top shows the value it computed.
    QCoreApplication::processEvents();
    EXPECT_EQ(f->TFContMax()->text().toStdString(), Module1::FormatNombre(1000 / 0.6 / 10));
}

TEST_F(DessinFenetre, BarreDeCouleurs)
{
    EchelleCouleurs barre;
    barre.resize(25, 370);
    const QImage im = Image(&barre);
    EXPECT_EQ(im.pixelColor(12, 0), QColor(255, 0, 0));
    // Row 185 of 370: hue 150 degrees, the colour of half the top.
    EXPECT_EQ(im.pixelColor(0, 185), Qc(CouleurTeinte(150.0 / 360)));
    EXPECT_EQ(im.pixelColor(24, 185), Qc(CouleurTeinte(DessinModele::TeinteContrainte(50, 100))));
    // No row of pure magenta: the last line falls below the picture.
    EXPECT_NE(im.pixelColor(12, 369), QColor(255, 0, 255));
}

// The whole bar within the window at every height: 370 pixels from y = 50 where the
// window is 440 high or more, else 20 pixels short of its foot (310 at the default 380,
// 180 at the least 250); 8 pixels from the right edge whatever the width.
TEST_F(DessinFenetre, LaBarreTientDansSaFenetre)
{
    auto m = DeuxBarres(1000);
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const struct {
        int largeur, hauteur, barre;
    } cas[] = {{459, 380, 310}, {300, 250, 180}, {545, 440, 370}, {900, 700, 370}, {545, 439, 369}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.largeur) + " x " + std::to_string(c.hauteur));
        f->resize(c.largeur, c.hauteur);
        QCoreApplication::processEvents();
        const QRect b(f->EchCouleurs()->mapTo(f, QPoint(0, 0)), f->EchCouleurs()->size());
        EXPECT_EQ(b, QRect(c.largeur - 8 - 25, 50, 25, c.barre));
        EXPECT_TRUE(f->rect().contains(b));
        EXPECT_EQ(FenetreDessin::HauteurBarre(370, 50, 20, c.hauteur), c.barre);
        // Its foot is the scale's foot: just short of magenta, the colour of a stress of 0.
        const QImage im = Image(f->EchCouleurs());
        EXPECT_EQ(im.pixelColor(12, 0), QColor(255, 0, 0));
        EXPECT_EQ(im.pixelColor(12, c.barre - 1),
                  Qc(CouleurTeinte(DessinModele::TeinteEchelle(c.barre - 1, c.barre))));
        EXPECT_NEAR(im.pixelColor(12, c.barre - 1).hsvHue(), 300, 2);
        // The drawing fitted beside it and beside the signed scale's bottom and zero
        // left of it (a truss's).
        ASSERT_TRUE(f->TFContMin()->isVisible());
        const int64_t bord = f->Pict()->width() - f->Pict()->Vue().ReserveDroite;
        EXPECT_LE(bord, f->EchCouleurs()->x());
        for (QLabel* l : {f->TFContMin(), f->TFContZero()})
            EXPECT_LE(bord, l->geometry().right() + 1 - l->fontMetrics().horizontalAdvance(l->text()));
        EXPECT_GT(bord, f->Pict()->width() / 2);
    }
}

// The data drawing of the same 10,000 triangles, every switch on: a grey plate in its
// black outline, not a black one; its supports red along its left side.
TEST_F(DessinFenetre, DixMilleTrianglesEnDonneesGrisDansLeurContour)
{
    auto m = PlaqueTriangles(100, 50);
    m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffReac = m->PrefAffFext = 1;
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 1));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->resize(849, 600);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    DessinPlan& p = f->Pict2D()->Plan();
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    p.Project(x0, y0, 0, 500);
    p.Project(x1, y1, 1000, 0);
    const QImage im = Image(f->Pict());
    Capture(f, "plaque10000-donnees");
    int64_t pixels = 0, gris = 0, noirs = 0;
    for (int64_t y = y0 + 30; y < y1 - 2; ++y)
        for (int64_t x = x0 + 30; x < x1 - 2; ++x) {
            const QColor c = im.pixelColor(int(x), int(y));
            ++pixels;
            gris += c == QColor(190, 190, 190);
            noirs += c == QColor(0, 0, 0);
        }
    EXPECT_GT(gris, pixels * 95 / 100);
    EXPECT_LT(noirs, pixels / 100);
    // The outline along the top and the bottom, a pin at the foot of the left side.
    EXPECT_TRUE(Autour(im, (x0 + x1) / 2, y0, QColor(0, 0, 0)));
    EXPECT_TRUE(Autour(im, (x0 + x1) / 2, y1, QColor(0, 0, 0)));
    int rouges = 0;
    for (int y = int(y1) - 5; y <= int(y1) + 15; ++y)
        for (int x = int(x0) - 12; x <= int(x0) + 12; ++x) rouges += im.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(rouges, 10);
}

// A results drawing of 10,000 triangles on an 800 x 600 canvas, every switch on: the
// mesh is too fine for dots, so the stress colours fill the plate, with the labels that
// fit spread over it; zoomed in, the nodes get their dots again.
TEST_F(DessinFenetre, DixMilleTrianglesGardentLeursCouleurs)
{
    auto m = PlaqueTriangles(100, 50);
    {
        IhmRecorder silence;
        m->CalculSysteme();
    }
    ASSERT_TRUE(m->bCalcul);
    // A top that spreads the stresses along the clamp (up to about 33) over the scale.
    m->contrainte5 = 0;
    m->contrainte4 = 20;
    m->ampli = 0;
    m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffContrainte = m->PrefAffReac = m->PrefAffFext = 1;
    m->PrefAffResinit = 1;
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->resize(849, 600);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    DessinPlan& p = f->Pict2D()->Plan();
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    p.Project(x0, y0, 0, 500);
    p.Project(x1, y1, 1000, 0);
    ASSERT_GT(x1 - x0, 600);
    const QImage im = Image(f->Pict());
    Capture(f, "plaque10000-resultats");
    // Inside the plate: the pixels of the scale's colours (full saturation and value),
    // and which sixths of the hue circle they fall in.
    int64_t pixels = 0, couleurs = 0;
    std::array<int64_t, 6> sixiemes{};
    for (int64_t y = y0 + 2; y < y1 - 2; ++y)
        for (int64_t x = x0 + 2; x < x1 - 2; ++x) {
            const QColor c = im.pixelColor(int(x), int(y));
            ++pixels;
            const int hi = std::max({c.red(), c.green(), c.blue()}), lo = std::min({c.red(), c.green(), c.blue()});
            if (hi != 255 || lo != 0) continue;
            ++couleurs;
            ++sixiemes[size_t(std::min(5, c.hsvHue() / 60))];
        }
    EXPECT_GT(couleurs, pixels * 8 / 10);
    int parts = 0;
    for (int64_t n : sixiemes) parts += n > pixels / 1000;
    EXPECT_GE(parts, 4);
    // The switches still show and hide the labels.
    const ListeDessin& l = f->Pict()->DernierDessin();
    EXPECT_EQ(Compte(l, S::Disque, DessinModele::blueColor()), 0);
    EXPECT_GT(Compte(l, S::Texte, DessinModele::BlackColor()), 10);
    EXPECT_GT(Compte(l, S::Valeur), 0);
    for (QPushButton* b : {f->ButNumElt(), f->ButContrainte(), f->ButNumNoeud()}) {
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    f->Pict()->repaint();
    EXPECT_EQ(Compte(f->Pict()->DernierDessin(), S::Valeur), 0);
    EXPECT_EQ(Textes(f->Pict()->DernierDessin()), (std::vector<std::string>{"X", "Y"}));
    QTest::mouseClick(f->ButNumNoeud(), Qt::LeftButton);
    for (int i = 0; i < 8; ++i) QTest::mouseClick(f->ButLoupe(), Qt::LeftButton);
    f->Pict()->repaint();
    EXPECT_GT(Compte(f->Pict()->DernierDessin(), S::Disque, DessinModele::blueColor()), 50);
    EXPECT_GT(Compte(f->Pict()->DernierDessin(), S::Texte, DessinModele::blueColor()), 10);
}

// ---- layout ----

TEST_F(DessinFenetre, ControlesAncresAuBordDroit)
{
    auto m = DeuxBarres(1000);
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->resize(300, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Pict()->geometry(), QRect(49, 0, 251, 400));
    auto gauche = [&](QWidget* c) { return c->mapTo(f, QPoint(0, 0)).x(); };
    EXPECT_EQ(gauche(f->EchCouleurs()), 267);
    EXPECT_EQ(gauche(f->TFContMax()), 179);
    EXPECT_EQ(gauche(f->Unite1()), 237);
    EXPECT_EQ(gauche(f->STcarre()), 285);
    EXPECT_EQ(f->EchCouleurs()->mapTo(f, QPoint(0, 0)).y(), 50);
    EXPECT_EQ(f->ButNumElt()->geometry(), QRect(13, 172, 22, 24));
    EXPECT_EQ(f->ButContrainte()->geometry(), QRect(13, 281, 24, 24));
    EXPECT_EQ(f->Unite1()->text(), "N/mm");
    EXPECT_EQ(f->minimumSize(), QSize(300, 250));
    EXPECT_EQ(f->ButLoupe()->focusPolicy(), Qt::NoFocus);
}

// The results drawing is fitted in the canvas beside the colour bar; the data drawing,
// without a bar, in the whole canvas.
TEST_F(DessinFenetre, AjusteACoteDeLaBarreDesCouleurs)
{
    Document(31);
    doc->ButCalcul_Pressed(doc->ButCalcul());
    ASSERT_TRUE(doc->itsContents->bCalcul);
    const ElemFin& m = *doc->itsContents;
    for (bool resultats : {false, true}) {
        SCOPED_TRACE(resultats);
        winGraph2D* f = Ouvre(resultats);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->EchCouleurs()->isVisible(), resultats);
        DessinPlan& p = f->Pict2D()->Plan();
        const int largeur = resultats ? f->EchCouleurs()->x() : f->Pict()->width();
        int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        p.Project(x0, y0, m.Xmini, m.Ymini);
        p.Project(x1, y1, m.Xmaxi, m.Ymaxi);
        EXPECT_GE(x0, 40);
        EXPECT_LE(x1, largeur - 40);
        // Every stroke of the drawing, the load's arrow too, keeps clear of the bar.
        for (const auto& t : f->Pict()->DernierDessin().Traces())
            if (t.sorte == S::Ligne || t.sorte == S::Disque) { EXPECT_LT(std::max(t.x1, t.x2), largeur - 30); }
        // So after a resize too.
        f->resize(700, 500);
        QCoreApplication::processEvents();
        p.Project(x1, y1, m.Xmaxi, m.Ymaxi);
        EXPECT_LE(x1, (resultats ? f->EchCouleurs()->x() : f->Pict()->width()) - 40);
    }
}

// The unit's exponent: smaller than the unit, raised above its baseline, and clear of
// the maximum's label above it, as painted.
TEST_F(DessinFenetre, LExposantDeLUniteSEleveSansToucherLeMaximum)
{
    auto m = DeuxBarres(1000);
    m->contrainte5 = 0;
    m->contrainte4 = 8888;
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    ASSERT_EQ(f->TFContMax()->text(), QString::fromStdString(Module1::FormatNombre(8888)));
    const QImage im = Image(f->Pict());
    // The rows with dark pixels over columns x0..x1 and rows y0..y1.
    auto encre = [&](int x0, int x1, int y0, int y1) {
        std::vector<int> lignes;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (qGray(im.pixel(x, y)) < 128) {
                    lignes.push_back(y);
                    break;
                }
        return lignes;
    };
    const QRect carre = f->STcarre()->geometry(), unite = f->Unite1()->geometry(), maxi = f->TFContMax()->geometry();
    const std::vector<int> chiffres = encre(maxi.left(), carre.left() - 1, maxi.top(), maxi.bottom());
    const std::vector<int> deux = encre(carre.left(), carre.right(), maxi.bottom() + 1, carre.bottom());
    const std::vector<int> mm = encre(unite.right() - 8, unite.right(), unite.top(), unite.bottom());
    ASSERT_FALSE(chiffres.empty());
    ASSERT_FALSE(deux.empty());
    ASSERT_FALSE(mm.empty());
    // Smaller than the figures, well below them, its foot above the unit's baseline.
    EXPECT_LT(deux.back() - deux.front(), chiffres.back() - chiffres.front() - 1);
    EXPECT_GE(deux.front() - chiffres.back(), 6);
    EXPECT_LE(deux.back(), mm.back() - 2);
}

// Buttons without captions are named for a screen reader by their tooltips, and a
// switch toggled through the accessibility interface acts as a click: the option
// changes and the drawing follows.
TEST_F(DessinFenetre, BoutonsNommesEtBasculesParLAccessibilite)
{
    auto m = DeuxBarres(1000);
    m->PrefAffNumNoeud = 1;
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QCoreApplication::processEvents();
    const std::vector<std::pair<QPushButton*, std::string>> noms = {
        {f->ButLoupe(), "Zoom the graph"},
        {f->ButLoupe1(), "diZoom the graph"},
        {f->ButFlecheH(), "Move the graph up"},
        {f->ButFlecheB(), "Move the graph down"},
        {f->ButFlecheG(), "Move the graph left"},
        {f->ButFlecheD(), "Move the graph right"},
        {f->ButNumNoeud(), "Show or not the number of the nodes"},
        {f->ButNumElt(), "Show or not the numbers of the elements"},
        {f->ButReact(), "Show or not the reactions"},
        {f->ButForce(), "Show or not the loads"},
        {f->ButContrainte(), "Displays stress value in elements"},
    };
    for (const auto& [b, nom] : noms) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), nom);
        EXPECT_TRUE(b->isEnabled());
    }
    auto numeros = [&] {
        f->Pict()->repaint();
        return Compte(f->Pict()->DernierDessin(), S::Texte, DessinModele::blueColor());
    };
    ASSERT_EQ(numeros(), 5);  // the three nodes', and the axes' "X" and "Y"
    QAccessibleActionInterface* bascule = QAccessible::queryAccessibleInterface(f->ButNumNoeud())->actionInterface();
    ASSERT_NE(bascule, nullptr);
    ASSERT_TRUE(bascule->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    bascule->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(m->PrefAffNumNoeud, 0);
    EXPECT_FALSE(f->ButNumNoeud()->isChecked());
    EXPECT_EQ(numeros(), 2);
    bascule->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(m->PrefAffNumNoeud, 1);
    EXPECT_TRUE(f->ButNumNoeud()->isChecked());
    EXPECT_EQ(numeros(), 5);
    // A plain button pressed there runs its command.
    const double e = f->Pict()->Vue().echX;
    PresseAccessible(f->ButLoupe());
    EXPECT_NEAR(f->Pict()->Vue().echX, e * 1.1, 1e-9);
    AttendNomsDistincts(f);
    // Each arrow moves the drawing the way its name says (screen y grows downward).
    const struct {
        QPushButton* b;
        int64_t dx, dy;
    } fleches[] = {{f->ButFlecheH(), 0, -20}, {f->ButFlecheB(), 0, 20}, {f->ButFlecheG(), -20, 0}, {f->ButFlecheD(), 20, 0}};
    for (const auto& c : fleches) {
        SCOPED_TRACE(c.b->objectName().toStdString());
        const DessinModele& v = f->Pict()->Vue();
        const int64_t x = v.XEcran, y = v.YEcran;
        PresseAccessible(c.b);
        EXPECT_EQ(v.XEcran - x, c.dx);
        EXPECT_EQ(v.YEcran - y, c.dy);
    }
}

// Each document keeps its own units: its drawing and the colour-code dialog bound to it
// show its stress unit, not the program's default.
TEST_F(DessinFenetre, LUniteDesContraintesEstCelleDuDocument)
{
    auto m = DeuxBarres(1000);
    m->UniteForce = "Kg";
    m->UniteLongueur = "cm";
    ASSERT_EQ(Module1::UniteForce + "/" + Module1::UniteLongueur, "N/mm");
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    EXPECT_EQ(static_cast<winGraph2D*>(w.get())->Unite1()->text(), "Kg/cm");
    QPointer<CodeCouleurs> d = CodeCouleursInstance();
    d->init(m);
    EXPECT_EQ(d->Unite1()->text(), "Kg/cm");
    delete d.data();
    // The document's units changed (Preferences): the open drawing follows.
    m->UniteForce = "ton";
    m->UniteLongueur = "m";
    FenetreDessin::ModeleModifie(m.get());
    EXPECT_EQ(static_cast<winGraph2D*>(w.get())->Unite1()->text(), "ton/m");
}

// ---- commands ----

TEST_F(DessinFenetre, InterrupteursDuModele)
{
    auto m = DeuxBarres(1000);
    m->PrefAffNumNoeud = 2;  // stored as neither 0 nor 1
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    EXPECT_FALSE(f->ButNumNoeud()->isChecked());
    EXPECT_TRUE(f->ButNumElt()->isChecked());
    QTest::mouseClick(f->ButNumNoeud(), Qt::LeftButton);
    EXPECT_EQ(m->PrefAffNumNoeud, 1);
    EXPECT_TRUE(f->ButNumNoeud()->isChecked());
    for (QPushButton* b : {f->ButNumElt(), f->ButReact(), f->ButForce(), f->ButContrainte()}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(b->isChecked());
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(b->isChecked());
    }
    QTest::mouseClick(f->ButForce(), Qt::LeftButton);
    EXPECT_EQ(m->PrefAffFext, 0);
    // A switch is not a change of the document.
    EXPECT_FALSE(m->bModif);
}

TEST_F(DessinFenetre, BoutonsEtMoletteParCrans)
{
    auto m = DeuxBarres(1000);
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 1));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    DessinModele& v = f->Pict()->Vue();
    const int64_t x0 = v.XEcran, y0 = v.YEcran;
    const double e0 = v.echX;
    QTest::mouseClick(f->ButFlecheD(), Qt::LeftButton);
    QTest::mouseClick(f->ButFlecheH(), Qt::LeftButton);
    EXPECT_EQ(v.XEcran, x0 + 20);
    EXPECT_EQ(v.YEcran, y0 - 20);
    QTest::mouseClick(f->ButLoupe(), Qt::LeftButton);
    QTest::mouseClick(f->ButLoupe1(), Qt::LeftButton);
    EXPECT_NEAR(v.echX, e0 * 0.99, 1e-12);

    auto molette = [&](QPoint delta, Qt::KeyboardModifiers mod) {
        QWheelEvent e(QPointF(100, 100), f->Pict()->mapToGlobal(QPointF(100, 100)), QPoint(), delta, Qt::NoButton, mod,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f->Pict(), &e);
    };
    const double e1 = v.echX;
    // One notch is 120 units: two half notches make one step of 20 pixels.
    molette(QPoint(0, 60), Qt::NoModifier);
    EXPECT_EQ(v.YEcran, y0 - 20);
    molette(QPoint(0, 60), Qt::NoModifier);
    EXPECT_EQ(v.YEcran, y0);
    molette(QPoint(-240, 0), Qt::NoModifier);
    EXPECT_EQ(v.XEcran, x0 + 20 - 40);
    EXPECT_EQ(v.echX, e1);
    // With Alt the wheel zooms, also when the system turned it horizontal.
    molette(QPoint(0, 120), Qt::AltModifier);
    EXPECT_NEAR(v.echX, e1 * 1.1, 1e-12);
    molette(QPoint(-120, 0), Qt::AltModifier);
    EXPECT_NEAR(v.echX, e1 * 1.1 * 0.9, 1e-12);
    // What a resize keeps of this view: UnRedimensionnementGardeLaVue.
}

TEST_F(DessinFenetre, ClavierDuCanevas)
{
    auto m = DeuxBarres(1000);
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 1));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    DessinModele& v = f->Pict()->Vue();
    const int64_t x0 = v.XEcran, y0 = v.YEcran;
    const double e0 = v.echX;
    QTest::keyClick(f->Pict(), Qt::Key_Left);
    EXPECT_EQ(v.XEcran, x0 - 20);
    // Held arrows act together, whatever key the event reports.
    QTest::keyPress(f->Pict(), Qt::Key_Up);
    QTest::keyPress(f->Pict(), Qt::Key_Right);
    EXPECT_EQ(v.XEcran, x0);
    EXPECT_EQ(v.YEcran, y0 - 40);
    QTest::keyRelease(f->Pict(), Qt::Key_Up);
    QTest::keyRelease(f->Pict(), Qt::Key_Right);
    QTest::keyClick(f->Pict(), '+');
    QTest::keyClick(f->Pict(), '-');
    EXPECT_NEAR(v.echX, e0 * 0.99, 1e-12);
    EXPECT_EQ(v.XEcran, x0);
}

TEST_F(DessinFenetre, ClicSurLeSommetOuvreLeCodeDesCouleurs)
{
    auto m = DeuxBarres(1000);
    m->contrainte4 = 250;
    m->contrainte5 = 0;
    m->bModif = false;
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 2));
    auto* f = static_cast<winGraph2D*>(w.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    QTest::mouseClick(f->TFContMax(), Qt::LeftButton);
    CodeCouleurs* d = CodeCouleursInstance();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Modele(), m);
    EXPECT_EQ(d->FldRouge()->text().toStdString(), Module1::FormatNombre(250));
    EXPECT_FALSE(m->bModif);  // opening the dialog changes nothing
    EXPECT_EQ(f->TFContMax()->text(), "250");
    d->hide();
}

TEST_F(DessinFenetre, UneModificationRemplaceLesResultatsParLesDonnees)
{
    Document(12);
    doc->ButCalcul_Pressed(doc->ButCalcul());
    winGraph2D* r = Ouvre(true);
    ASSERT_NE(r, nullptr);
    ASSERT_GT(Compte(r->Pict()->DernierDessin(), S::Valeur), 0);
    doc->MarqueModifie();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    // Redrawn at once, without the stale values or colours, and shown as the data view:
    // its title, no colour scale, no stress switch.
    EXPECT_EQ(Compte(r->Pict()->DernierDessin(), S::Valeur), 0);
    EXPECT_GT(Compte(r->Pict()->DernierDessin(), S::Ligne, DessinModele::BlackColor()), 0);
    EXPECT_EQ(r->windowTitle(), "Graphic - Datas — Untitled");
    for (QWidget* c : {static_cast<QWidget*>(r->EchCouleurs()), static_cast<QWidget*>(r->TFContMax()),
                       static_cast<QWidget*>(r->Unite1()), static_cast<QWidget*>(r->STcarre()),
                       static_cast<QWidget*>(r->Critere()), static_cast<QWidget*>(r->ButContrainte())})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    doc->ButCalcul_Pressed(doc->ButCalcul());
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_GT(Compte(r->Pict()->DernierDessin(), S::Valeur), 0);
    EXPECT_EQ(r->windowTitle(), "Graphic - Results — Untitled");
    for (QWidget* c : {static_cast<QWidget*>(r->EchCouleurs()), static_cast<QWidget*>(r->TFContMax()),
                       static_cast<QWidget*>(r->Unite1()), static_cast<QWidget*>(r->STcarre()),
                       static_cast<QWidget*>(r->Critere()), static_cast<QWidget*>(r->ButContrainte())})
        EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
}

TEST_F(DessinFenetre, LeCodeDesCouleursRedessineLesDessinsDeSonDocument)
{
    Document(12);
    doc->ButCalcul_Pressed(doc->ButCalcul());
    winGraph2D* r = Ouvre(true);
    ASSERT_NE(r, nullptr);
    ElemFin& m = *doc->itsContents;
    m.contrainte5 = 0;
    m.contrainte4 = 1e9;  // every bar in the colour of the scale's foot
    r->Pict()->update();
    QTest::qWait(50);
    const std::vector<int> avant = Couleurs(r->Pict()->DernierDessin(), S::Ligne);
    // Typed in the dialog and OK: the open drawing takes the new top at once (the
    // dialog is not shown, so that nothing else repaints the drawing).
    CodeCouleurs* d = CodeCouleursInstance();
    d->init(doc->itsContents);
    d->FldRouge()->setText("1");
    d->PushButton1()->click();
    ASSERT_EQ(m.contrainte4, 1);
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_NE(Couleurs(r->Pict()->DernierDessin(), S::Ligne), avant);
    EXPECT_EQ(r->TFContMax()->text().toStdString(), Module1::FormatNombre(1));
}

TEST_F(DessinFenetre, LeDessinGardeSonModeleApresLaFermetureDuDocument)
{
    Document(12);
    winGraph2D* d = Ouvre(false);
    ASSERT_NE(d, nullptr);
    std::weak_ptr<ElemFin> modele = doc->itsContents;
    delete doc.data();
    ASSERT_FALSE(modele.expired());
    EXPECT_TRUE(d->isVisible());
    QTest::mouseClick(d->ButLoupe(), Qt::LeftButton);
    d->Pict()->repaint();
    EXPECT_GT(Compte(d->Pict()->DernierDessin(), S::Disque), 0);
    d->close();  // deletes itself, and with it the last holder of the model
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modele.expired());
}

TEST_F(DessinFenetre, PlaceEtTailleGardeesPourLeDessinSuivant)
{
    auto m = DeuxBarres(1000);
    // Without preferences: 459 x 380 at 80, 50.
    std::unique_ptr<QWidget> w(winGraph2D::Ouvre(m, 1));
    EXPECT_EQ(w->size(), QSize(459, 380));
    EXPECT_EQ(w->pos(), QPoint(80, 50));
    w->resize(500, 420);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->showMaximized();
    QCoreApplication::processEvents();
    w->close();
    w.release();
    // The normal size, not the maximised one.
    EXPECT_EQ(Module1::PrefGraphLargeur, 500);
    EXPECT_EQ(Module1::PrefGraphHauteur, 420);
    std::unique_ptr<QWidget> suivant(winGraph2D::Ouvre(m, 1));
    EXPECT_EQ(suivant->size(), QSize(500, 420));
}

}  // namespace
