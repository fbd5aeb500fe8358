// Results drawings that cannot be misread, in their real windows: bars coloured by their
// signed normal stress under the stress table's own name, labels whole and clear of the
// colour bar and its captions, a crowded tower's values all written, a deformed shape
// too small to see said so.
//
// With KV_CAPTURES set to a folder, the drawings are also saved there as PNG pictures.
#include "../main/FenetreFixture.h"
#include "DessinTest.h"

#include "common/TextesLocalises.h"
#include "models/Barre3D.h"
#include "models/TableGenres.h"
#include "ui/drawing/CodeCouleurs.h"
#include "ui/drawing/EchelleCouleurs.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/drawing/winGraph2D.h"
#include "ui/drawing/winGraph3D.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <map>

using namespace dessin_test;

namespace {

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

// The two-bar truss of DeuxBarres in space: the same nodes in the plane z = 0, every
// node held along z. Bar 1 in tension at 800/6, bar 2 in compression at -1000/6.
std::shared_ptr<ElemFin> DeuxBarresEspace()
{
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    m->NNTu = 3;
    m->NELTu = 2;
    m->NFEXTu = 1;
    m->NREACu = 3;
    Remplit(*m->cCORGu, 3, {{0, 0, 0}, {0, 300, 0}, {400, 0, 0}});
    Remplit(*m->cCONECu, m->cCONECu->NbColonnes, {{1, 3, 200000, 10, 0}, {2, 3, 200000, 10, 0}});
    Remplit(*m->cFEXTu, 4, {{3, 0, 1000, 0}});
    Remplit(*m->cREACu, 4, {{1, 1, 1, 1}, {2, 1, 1, 1}, {3, 0, 0, 1}});
    IhmRecorder silence;
    m->CalculSysteme();
    return m;
}

// A 17-bar tower, 1000 wide, three panels of 1000 braced both ways, a roof to an apex
// 800 above: verticals 1-6, floors 7-9, braces 10-15 (the two of a panel cross at its
// middle), roof 16-17. Pinned at its feet, pushed sideways and down at the apex.
std::shared_ptr<ElemFin> Tour()
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    const std::vector<std::vector<double>> noeuds = {{0, 0},    {1000, 0},    {0, 1000},    {1000, 1000}, {0, 2000},
                                                     {1000, 2000}, {0, 3000}, {1000, 3000}, {500, 3800}};
    const int barres[17][2] = {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {3, 4}, {5, 6}, {7, 8},
                               {1, 4}, {2, 3}, {3, 6}, {4, 5}, {5, 8}, {6, 7}, {7, 9}, {8, 9}};
    std::vector<std::vector<double>> el;
    for (const auto& b : barres) el.push_back({double(b[0]), double(b[1]), 200000, 100 + 10.0 * double(el.size()), 0});
    m->NNTu = int64_t(noeuds.size());
    m->NELTu = 17;
    m->NFEXTu = 1;
    m->NREACu = 2;
    Remplit(*m->cCORGu, 2, noeuds);
    Remplit(*m->cCONECu, m->cCONECu->NbColonnes, el);
    Remplit(*m->cFEXTu, 3, {{9, 30000, -50000}});
    Remplit(*m->cREACu, 3, {{1, 1, 1}, {2, 1, 1}});
    IhmRecorder silence;
    m->CalculSysteme();
    return m;
}

class LisibiliteDessins : public ::testing::Test {
protected:
    void SetUp() override { Module1::AppliqueReglages(Module1::ReglagesParDefaut()); }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FenetreDessin*>(w)) delete w;
        if (QWidget* c = CodeCouleursInstance()) delete c;
    }

    // The results drawing of the model in a window of the given size, painted.
    FenetreDessin* Resultats(const std::shared_ptr<ElemFin>& m, QSize taille)
    {
        QWidget* w = m->NDIM == 3 ? winGraph3D::Ouvre(m, 2) : winGraph2D::Ouvre(m, 2);
        auto* f = qobject_cast<FenetreDessin*>(w);
        EXPECT_NE(f, nullptr);
        if (!f) return nullptr;
        f->resize(taille);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        QCoreApplication::processEvents();
        f->Pict()->repaint();
        QCoreApplication::processEvents();
        return f;
    }

    ReglagesSauves reglages;
    IhmRecorder ihm;
};

// The box of a label on the canvas, as it is painted.
BoiteDessin BoiteDe(const ListeDessin& l, const ListeDessin::Trace& t) { return l.Boite(t); }

bool Coupe(const BoiteDessin& b, const QRect& r)
{
    return b.x0 < r.right() + 1 && double(r.left()) < b.x1 && b.y0 < r.bottom() + 1 && double(r.top()) < b.y1;
}

// What a label covers of the canvas: its text, right- or left-aligned in its box.
QRect TexteDe(const QLabel* l)
{
    const QRect r = l->geometry();
    // A text that wraps fills its box's width.
    const int w = std::min(r.width(), l->fontMetrics().horizontalAdvance(l->text()));
    return l->alignment() & Qt::AlignRight ? QRect(r.right() + 1 - w, r.top(), w, r.height())
                                           : QRect(r.left(), r.top(), w, r.height());
}

// Every label of a results drawing either off the canvas or whole on it, clear of the
// colour bar and of the texts over the canvas.
void EtiquettesLisibles(FenetreDessin* f)
{
    const ListeDessin& l = f->Pict()->DernierDessin();
    const double W = f->Pict()->width(), H = f->Pict()->height();
    std::vector<QRect> dessus = {f->EchCouleurs()->geometry()};
    for (QLabel* q : {f->TFContMax(), f->Unite1(), f->STcarre(), f->Critere(), f->Amplification(), f->TFContMin(),
                      f->TFContZero()})
        if (q->isVisible() && !q->text().isEmpty()) dessus.push_back(TexteDe(q));
    int vues = 0;
    for (const auto& t : l.Traces()) {
        if (t.sorte != S::Texte && t.sorte != S::Valeur) continue;
        const BoiteDessin b = BoiteDe(l, t);
        if (b.x1 <= 0 || b.x0 >= W || b.y1 <= 0 || b.y0 >= H) continue;
        ++vues;
        const std::string texte = l.Texte(t);
        EXPECT_TRUE(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= W && b.y1 <= H) << texte << " cut by the edge";
        for (const QRect& r : dessus) EXPECT_FALSE(Coupe(b, r)) << texte << " under a caption";
    }
    EXPECT_GT(vues, 0);
}

}  // namespace

// Tension and compression told apart: over the scale -c .. c, c the largest |stress|
// (bar 2's 1000/6, automatic), bar 2 at -c takes the bottom (magenta), bar 1 at 800/6
// takes (800/6 + c) / 2c = 0.9 of it, hue 30 (orange); the caption is the stress
// table's column name, the bar's foot reads -c and its middle 0.
TEST_F(LisibiliteDessins, LesBarresColoreesParLeurContrainteSignee)
{
    for (const bool espace : {false, true}) {
        SCOPED_TRACE(espace ? "space truss" : "plane truss");
        std::shared_ptr<ElemFin> m = espace ? DeuxBarresEspace() : std::shared_ptr<ElemFin>(DeuxBarres(1000));
        ASSERT_TRUE(m->bCalcul);
        m->contrainte5 = 1;
        m->ampli = 0;
        m->PrefAffReac = m->PrefAffFext = m->PrefAffResinit = 0;
        FenetreDessin* f = Resultats(m, QSize(600, 460));
        ASSERT_NE(f, nullptr);
        const double c = 1000.0 / 6;
        EXPECT_NEAR(m->contrainte4, c, 1e-6);
        const ListeDessin& l = f->Pict()->DernierDessin();
        int magenta = 0, orange = 0;
        for (const auto& t : l.Traces()) {
            if (t.sorte != S::Ligne) continue;
            magenta += t.couleur == Couleur{255, 0, 255};
            orange += t.couleur.r == 255 && std::abs(int(t.couleur.g) - 128) <= 1 && t.couleur.b == 0;
        }
        EXPECT_EQ(magenta, 1);
        EXPECT_EQ(orange, 1);
        // The caption names the colours as the stress table heads its column.
        m->Contraintes();
        const std::string titre = m->cResult->TitreCol.back();
        EXPECT_TRUE(f->Critere()->isVisible());
        EXPECT_EQ(f->Critere()->text().toStdString(), titre.substr(0, titre.find(" [")));
        EXPECT_EQ(f->Critere()->text(), "normal");
        EXPECT_TRUE(f->TFContMin()->isVisible());
        EXPECT_EQ(f->TFContMin()->text().toStdString(), Module1::FormatNombre(-c));
        EXPECT_EQ(f->TFContZero()->text(), "0");
        // Beside the bar's foot and its middle.
        const QRect barre = f->EchCouleurs()->geometry();
        EXPECT_LT(f->TFContMin()->geometry().right(), barre.left());
        EXPECT_NEAR(f->TFContMin()->geometry().center().y(), barre.bottom(), 2);
        EXPECT_NEAR(f->TFContZero()->geometry().center().y(), barre.center().y(), 2);
        EXPECT_TRUE(ihm.messages.empty());
        Capture(f, espace ? "signe-espace" : "signe-plan");
        delete f;
    }
    // A kind coloured by von Mises keeps its scale from 0, without those labels.
    auto p = std::make_shared<PortiqueMain>();
    p->contrainte5 = 0;
    FenetreDessin* f = Resultats(p, QSize(600, 460));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Critere()->text(), "von Mises");
    EXPECT_FALSE(f->TFContMin()->isVisible());
    EXPECT_FALSE(f->TFContZero()->isVisible());
}

// Every kind's example with every label on, at the default size and in a small window,
// panned so that the drawing runs under the colour bar: no label is cut by the canvas's
// edge, none runs into the bar or the texts over the canvas.
TEST_F(LisibiliteDessins, LesEtiquettesEntieresEtHorsDeLaBarre)
{
    for (const GenreModele* k = TableGenres::begin(); k != TableGenres::end(); ++k) {
        if (!k->Construit()) continue;
        for (const QSize taille : {QSize(459, 380), QSize(330, 260)})
            for (const int pas : {0, 6}) {
                SCOPED_TRACE(testing::Message() << k->TypePb << " " << taille.width() << " panned " << pas);
                std::shared_ptr<ElemFin> m = k->cree();
                m->iElemFin();
                {
                    IhmRecorder silence;
                    m->CalculSysteme();
                }
                ASSERT_TRUE(m->bCalcul);
                m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffContrainte = 1;
                FenetreDessin* f = Resultats(m, taille);
                ASSERT_NE(f, nullptr);
                for (int i = 0; i < pas; ++i) QTest::mouseClick(f->ButFlecheD(), Qt::LeftButton);
                f->Pict()->repaint();
                QCoreApplication::processEvents();
                EtiquettesLisibles(f);
                if (pas && taille.width() == 459) Capture(f, QString("etiquettes%1").arg(k->TypePb));
                delete f;
            }
    }
}

// The tower's 17 values are all written, whole and apart, each as the stress table
// gives it: the braces that cross at a panel's middle move their values along
// themselves.
TEST_F(LisibiliteDessins, LesValeursDeLaTourToutesPlacees)
{
    auto m = Tour();
    ASSERT_TRUE(m->bCalcul);
    m->PrefAffNumNoeud = m->PrefAffNumElem = 0;
    m->PrefAffContrainte = 1;
    m->contrainte5 = 1;
    FenetreDessin* f = Resultats(m, QSize(700, 760));
    ASSERT_NE(f, nullptr);
    const ListeDessin& l = f->Pict()->DernierDessin();
    std::map<std::string, int> ecrites, table;
    for (const auto& t : l.Traces())
        if (t.sorte == S::Valeur) ++ecrites[l.Texte(t)];
    m->Contraintes();
    for (int64_t e = 1; e <= 17; ++e) ++table[Module1::FormatNombre(m->cResult->Get(e, 1))];
    EXPECT_EQ(ecrites, table);
    EtiquettesLisibles(f);
    Capture(f, "tour17");
}

// The switch of the value boxes says what it does and shows one: its tooltip, a picture
// of a framed white box with a red figure (not the colour bar's spectrum), and a press
// takes the values off the drawing and the next one puts them back, opening nothing.
TEST_F(LisibiliteDessins, LeBoutonDesValeursMontreCeQuIlFait)
{
    auto m = DeuxBarres(1000);
    m->PrefAffContrainte = 1;
    FenetreDessin* f = Resultats(m, QSize(600, 460));
    ASSERT_NE(f, nullptr);
    QPushButton* b = f->ButContrainte();
    EXPECT_EQ(b->toolTip(), "Displays stress value in elements.");
    EXPECT_TRUE(f->testAttribute(Qt::WA_AlwaysShowToolTips));
    const QImage icone = b->icon().pixmap(QSize(24, 24)).toImage();
    int rouges = 0, spectre = 0;
    for (int y = 0; y < icone.height(); ++y)
        for (int x = 0; x < icone.width(); ++x) {
            const QColor c = icone.pixelColor(x, y);
            if (c.alpha() < 200) continue;
            rouges += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            spectre += (c.green() > 150 && c.red() < 100) || (c.blue() > 150 && c.red() < 100);
        }
    EXPECT_GT(rouges, 5);
    EXPECT_EQ(spectre, 0);
    EXPECT_EQ(icone.pixelColor(3, 8), QColor(Qt::white));  // inside the box, beside the figure
    EXPECT_EQ(icone.pixelColor(1, 10), QColor(Qt::black));  // its frame
    auto valeurs = [&] {
        f->Pict()->repaint();
        int n = 0;
        for (const auto& t : f->Pict()->DernierDessin().Traces()) n += t.sorte == S::Valeur;
        return n;
    };
    EXPECT_EQ(valeurs(), 2);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(m->PrefAffContrainte, 0);
    EXPECT_EQ(valeurs(), 0);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(valeurs(), 2);
    EXPECT_FALSE(CodeCouleursInstance()->isVisible());
}
