// The space drawing without a display: the projection and the fit checked against the
// figures worked by hand (the 1000-unit box on a 588 x 449 canvas and the smaller
// cases), points at or behind the eye, a beam's cross-section frame against the frame
// the space frame model turns its beams by, and the paint of each space kind, data and
// results, read back from the stroke list.
#include "test_DessinEspace.h"

#include "models/TableGenres.h"


#include <cmath>
#include <functional>
#include <limits>

using namespace dessin_test;

namespace {

// A projection-only drawing: the work matrices, no model.
std::unique_ptr<DessinEspace> Vide()
{
    auto d = std::make_unique<DessinEspace>();
    d->iGraphique3D(nullptr, 1);
    return d;
}

std::unique_ptr<DessinEspace> Espace(const std::shared_ptr<ElemFin>& m, int64_t genre, int64_t w = 588,
                                     int64_t h = 449)
{
    auto d = std::make_unique<DessinEspace>();
    d->Largeur = w;
    d->Hauteur = h;
    d->iGraphique3D(m, genre);
    return d;
}

// A space truss of two nodes at the corners of a box, one bar between them.
std::shared_ptr<Barre3D> Boite(double x0, double y0, double z0, double x1, double y1, double z1)
{
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    m->NNTu = 2;
    m->NELTu = 1;
    m->NFEXTu = m->NREACu = 0;
    Remplit(*m->cCORGu, 3, {{x0, y0, z0}, {x1, y1, z1}});
    Remplit(*m->cCONECu, m->cCONECu->NbColonnes, {{1, 2, 200000, 10, 0}});
    return m;
}

// ---- projection -----------------------------------------------------------------------

struct CasProjection {
    const char* nom;
    double rx, ry, rz, tx, ty, d, e;
    double x, y, z;
    int64_t px, py;
};

TEST(ProjectionEspace, ExemplesTravaillesALaMain)
{
    const double q = 1.5707963267948966;
    const CasProjection cas[] = {
        {"face", 0, 0, 0, 0, 0, 1000, 1, 10, 20, 0, 10, -20},
        {"moitieChemin", 0, 0, 0, 0, 0, 1000, 1, 10, 20, 500, 20, -40},
        {"derriere", 0, 0, 0, 0, 0, 1000, 1, 10, 20, -1000, 5, -10},
        {"tronquePositif", 0, 0, 0, 0, 0, 1000, 1, 2.9, -2.9, 0, 2, 2},
        {"tronqueNegatif", 0, 0, 0, 0, 0, 1000, 1, -2.9, 2.9, 0, -2, -2},
        {"echelle2", 0, 0, 0, 0, 0, 1000, 2, 10, 20, 0, 20, -40},
        {"echelle2Profond", 0, 0, 0, 0, 0, 1000, 2, 10, 20, 250, 40, -80},
        {"translation", 0, 0, 0, 5, 5, 1000, 1, 10, 20, 0, 5, -15},
        {"translationProfonde", 0, 0, 0, 5, 5, 1000, 1, 10, 20, 500, 15, -35},
        {"quartDeTourZ", 0, 0, q, 0, 0, 1e12, 1, 10, 0, 0, 0, -10},
        {"quartDeTourY", 0, q, 0, 0, 0, 1e12, 1, 0, 0, 10, 10, 0},
        {"quartDeTourX", q, 0, 0, 0, 0, 1e12, 1, 0, 0, 10, 0, 10},
    };
    auto d = Vide();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        d->MakeProj(c.rx, c.ry, c.rz, c.tx, c.ty, c.d, c.e);
        int64_t px = 99, py = 99;
        ASSERT_TRUE(d->Project(px, py, c.x, c.y, c.z));
        EXPECT_EQ(px, c.px);
        EXPECT_EQ(py, c.py);
    }
}

TEST(ProjectionEspace, VueParDefautDeLaBoiteDeMille)
{
    auto m = Boite(0, 0, 0, 1000, 1000, 1000);
    auto d = Espace(m, 1);
    EXPECT_EQ(d->dXEcran, 488);
    EXPECT_EQ(d->dYEcran, 349);
    EXPECT_DOUBLE_EQ(d->VueX, 500);
    EXPECT_DOUBLE_EQ(d->VueZ, 1000 * std::sqrt(3.0) * 1000);
    EXPECT_DOUBLE_EQ(d->echX, 0.2891466445733223);
    EXPECT_EQ(d->XEcran, 343);
    EXPECT_EQ(d->YEcran, 201);
    const double attendu[4][4] = {{0.2717089682, 0, -0.09887129743, -135.8544841},
                                  {-0.01717275886, 0.2847538573, -0.04715943235, -133.7905492},
                                  {0.09739155511, 0.05020978792, 0.2675934187, -73.80067151},
                                  {0, 0, -1.669388931e-07, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double v = d->cProj->Get(i + 1, j + 1);
            // Ten significant digits.
            EXPECT_NEAR(v, attendu[i][j], std::fabs(attendu[i][j]) * 1e-9 + 1e-15) << i + 1 << "," << j + 1;
        }
    const struct {
        double x, y, z;
        int64_t px, py;
    } coins[] = {{0, 0, 0, 207, 334}, {1000, 0, 0, 478, 351}, {0, 1000, 0, 207, 50}, {0, 0, 1000, 108, 381},
                 {1000, 1000, 1000, 379, 114}};
    for (const auto& c : coins) {
        int64_t px = 0, py = 0;
        ASSERT_TRUE(d->Project(px, py, c.x, c.y, c.z));
        EXPECT_EQ(px, c.px) << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(py, c.py) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(ProjectionEspace, AjustementsTravaillesALaMain)
{
    {
        SCOPED_TRACE("plaque de 3000 x 2000");
        auto p = std::make_shared<PlaqueMain>();
        p->NNTu = 2;
        p->cCORGu = std::make_shared<cArray>();
        Remplit(*p->cCORGu, 2, {{0, 0}, {3000, 2000}});
        auto d = Espace(p, 1);
        EXPECT_DOUBLE_EQ(d->echX, 0.16262814538676607);
        EXPECT_EQ(d->XEcran, 294);
        EXPECT_EQ(d->YEcran, 224);
    }
    {
        SCOPED_TRACE("petit modele, grandes unites");
        auto d = Espace(Boite(0, 0, 0, 1, 1, 1), 1);
        EXPECT_DOUBLE_EQ(d->echX, 34.9);
    }
    {
        SCOPED_TRACE("loin de z = 0");
        auto d = Espace(Boite(0, 0, 100, 10, 10, 110), 1);
        EXPECT_DOUBLE_EQ(d->echX, 29.083333333333332);
        EXPECT_EQ(d->XEcran, 1532);
        EXPECT_EQ(d->YEcran, -351);
        int64_t px = 0, py = 0;
        ASSERT_TRUE(d->Project(px, py, 5, 5, 105));
        EXPECT_EQ(px, 293);
        EXPECT_EQ(py, 225);
        d->TourneVue(0, 0.08726646261111111);
        ASSERT_TRUE(d->Project(px, py, 5, 5, 105));
        EXPECT_EQ(px, 602);
        EXPECT_EQ(py, 241);
    }
}

TEST(ProjectionEspace, ToucheZoomEtRetourALaVueParDefaut)
{
    auto d = Espace(Boite(0, 0, 0, 1000, 1000, 1000), 1);
    const double e = d->echX;
    d->Touche(false, false, false, false, "+");
    d->Touche(false, false, false, false, "-");
    EXPECT_DOUBLE_EQ(d->echX, e * 1.1 * 0.9);
    d->Touche(true, false, true, false, "a");
    EXPECT_EQ(d->XEcran, 323);
    EXPECT_EQ(d->YEcran, 221);
    d->TourneVue(0.3, -0.2);
    d->initGraph();
    EXPECT_DOUBLE_EQ(d->echX, e);
    EXPECT_DOUBLE_EQ(d->ROTX, 0.17453292522222222);
    EXPECT_DOUBLE_EQ(d->ROTY, -0.34906585044444444);
    EXPECT_EQ(d->XEcran, 343);
}

// ---- faults -------------------------------------------------------------------------

TEST(ProjectionEspace, PointALOeilOuDerriereNAPasDePlace)
{
    auto d = Vide();
    d->MakeProj(0, 0, 0, 0, 0, 1000, 1);
    int64_t px = 0, py = 0;
    EXPECT_FALSE(d->Project(px, py, 10, 20, 1000));   // w = 0
    EXPECT_FALSE(d->Project(px, py, 10, 20, 1500));   // w < 0: it would be drawn mirrored
    EXPECT_FALSE(d->Project(px, py, NAN, 0, 0));
    EXPECT_FALSE(d->Project(px, py, 0, INFINITY, 0));
    // Just in front of the eye: far away but bounded, so differences never overflow.
    ASSERT_TRUE(d->Project(px, py, 1e10, 0, 999.999999));
    EXPECT_LE(px, int64_t(1) << 50);
    // All nodes at one point: no distance, no perspective, still finite.
    auto un = Espace(Boite(5, 5, 5, 5, 5, 5), 1);
    EXPECT_EQ(un->VueZ, 0);
    EXPECT_TRUE(std::isfinite(un->echX));
    ASSERT_TRUE(un->Project(px, py, 5, 5, 5));
    EXPECT_NEAR(double(px), 294, 1);
    EXPECT_NEAR(double(py), 224, 1);
}

TEST(ProjectionEspace, ZoomBorneMemeRepete)
{
    auto d = Espace(Boite(0, 0, 0, 1000, 1000, 1000), 1);
    const double e = d->echX;
    for (int i = 0; i < 2000; ++i) d->Touche(false, false, false, false, "+");
    EXPECT_DOUBLE_EQ(d->echX, e * DessinModele::ZoomMax);
    for (int i = 0; i < 5000; ++i) d->Molette(0, -50, true);
    EXPECT_DOUBLE_EQ(d->echX, e * DessinModele::ZoomMin);
    ListeDessin g = Peint(*d);
    EXPECT_GT(g.Traces().size(), 0u);
}

// ---- cross-section frame ---------------------------------------------------------------

TEST(SectionPoutre, RepereDeLElementCommeLeModeleLeTourne)
{
    const struct {
        const char* nom;
        double dx, dy, dz;
        double x[3], y[3], z[3];  // expected local axes, in model axes
    } cas[] = {
        {"vertical montant", 0, 5, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"vertical descendant", 0, -5, 0, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {"selon +X", 7, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"selon -X", -7, 0, 0, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"selon +Z", 0, 0, 2, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"horizontal 3-0-4", 3, 0, 4, {0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}},
        // Skew: x' along the member; y' in the plane of the member and Y, on the +Y side:
        // y' = (-1, 2, -1) / sqrt(6); z' = x' x y' = (-1, 0, 1) / sqrt(2).
        {"biais 1-1-1",
         1,
         1,
         1,
         {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
         {-1 / std::sqrt(6.0), 2 / std::sqrt(6.0), -1 / std::sqrt(6.0)},
         {-1 / std::sqrt(2.0), 0, 1 / std::sqrt(2.0)}},
    };
    Poutre3D modele;
    modele.iElemFin();
    if (modele.cB->NbLignes != 12) modele.cB->imatrice(12, 12);
    if (modele.cBT->NbLignes != 12) modele.cBT->imatrice(12, 12);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = DessinEspace::Repere(c.dx, c.dy, c.dz);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r[size_t(i)][0], c.x[i], 1e-12);
            EXPECT_NEAR(r[size_t(i)][1], c.y[i], 1e-12);
            EXPECT_NEAR(r[size_t(i)][2], c.z[i], 1e-12);
        }
        // The model turns global into local axes by R: its rows are the frame's columns.
        const Poutre3D::Direction d = Poutre3D::Directions(c.dx, c.dy, c.dz);
        modele.ConstB(d.sb, d.cb, d.sa, d.ca, 0.0, 1.0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_NEAR(modele.cB->Get(j + 1, i + 1), r[size_t(i)][size_t(j)], 1e-12);
    }
}

// The web and the flanges of the symbol: about 20 pixels across at any zoom.
TEST(SectionPoutre, TailleFixeALEcranEtTroisTraits)
{
    auto m = std::make_shared<Poutre3D>();
    m->iElemFin();
    auto d = Espace(m, 1);
    for (double zoom : {1.0, 40.0, 0.5}) {
        SCOPED_TRACE(zoom);
        d->Zoom(zoom);
        ListeDessin g(588, 449);
        g.SetCouleur(DessinModele::BlackColor());
        d->DrawSectionU(g, 1, 300, 200);
        ASSERT_EQ(g.Traces().size(), 3u);
        double somme = 0;
        for (const auto& t : g.Traces()) {
            const double l2 = (t.x2 - t.x1) * (t.x2 - t.x1) + (t.y2 - t.y1) * (t.y2 - t.y1);
            somme += l2;
        }
        // Web squared plus one flange squared is 400; whole-pixel probes round it a little.
        const double web = (g.Traces()[0].x2 - g.Traces()[0].x1) * (g.Traces()[0].x2 - g.Traces()[0].x1) +
                           (g.Traces()[0].y2 - g.Traces()[0].y1) * (g.Traces()[0].y2 - g.Traces()[0].y1);
        const double aile = (somme - web) / 2;
        EXPECT_NEAR(web + aile, 400, 40);
        d->Zoom(1 / zoom);
    }
}

// ---- paints --------------------------------------------------------------------------

int Lignes(const ListeDessin& g, Couleur c) { return Compte(g, S::Ligne, c); }

TEST(PeintureEspace, TreillisDonneesEtResultats)
{
    // The truss's own example, calculated.
    auto m = std::make_shared<Barre3D>();
    m->iElemFin();
    {
        IhmRecorder silence;
        ASSERT_TRUE(m->CalculSysteme());
    }
    m->PrefAffNumNoeud = 1;
    m->PrefAffNumElem = 1;
    m->PrefAffReac = 1;
    m->PrefAffFext = 1;
    auto d = Espace(m, 1);
    ListeDessin g = Peint(*d);
    EXPECT_EQ(Compte(g, S::Disque, DessinModele::blueColor()), m->NNTu);
    EXPECT_EQ(Lignes(g, DessinModele::BlackColor()) - 9, m->NELTu);  // less the three axes' arrows
    std::vector<std::string> t = Textes(g);
    for (const char* a : {"X", "Y", "Z", "1"}) EXPECT_NE(std::find(t.begin(), t.end(), a), t.end()) << a;
    EXPECT_GT(Lignes(g, DessinModele::redcolor()), 0);    // supports
    EXPECT_EQ(Lignes(g, DessinModele::GreenColor()) % 3, 0);  // arrows: shaft and two barbs
    EXPECT_GT(Lignes(g, DessinModele::GreenColor()), 0);

    // Results: bars in their stress colours over the grey initial shape.
    m->PrefAffResinit = 1;
    m->PrefAffReac = 0;
    m->PrefAffFext = 0;
    m->contrainte5 = 1;
    auto r = Espace(m, 2);
    ListeDessin h = Peint(*r);
    EXPECT_EQ(Compte(h, S::Ligne, DessinModele::graycolor()), m->NELTu);
    EXPECT_EQ(Compte(h, S::Disque, DessinModele::graycolor()), m->NNTu);
    EXPECT_DOUBLE_EQ(m->contrainte4, DessinModele::EchelleAutomatique(*m));
    // Signed colours over -c .. c, c the largest |stress| (bar 3's, in compression):
    // bar 3 at the bottom (magenta), bars 1 and 2 at (N + N3) / 2 N3 of the scale.
    {
        const double N = 1000.0 * std::sqrt(240000.0) / 800.0, N3 = 2 * N * std::sqrt(200000.0 / 240000.0);
        EXPECT_NEAR(m->contrainte4, N3 / 12, 1e-9);
        EXPECT_EQ(Compte(h, S::Ligne, Couleur{255, 0, 255}), 1);
        EXPECT_EQ(Compte(h, S::Ligne, CouleurTeinte((1 - (N + N3) / (2 * N3)) * 300.0 / 360)), 2);
    }
    // Each bar's stress is written with its sign (section 12): bars 1 and 2 stretched
    // by N = 1000 x sqrt 240000 / 800 = 612.372, bar 3 shortened by 2 N sqrt(200000 /
    // 240000) = 1118.034 (the engine tests' statics); the colours show their sizes.
    m->PrefAffContrainte = 1;
    const double N = 1000.0 * std::sqrt(240000.0) / 800.0, N3 = 2 * N * std::sqrt(200000.0 / 240000.0);
    const std::vector<std::string> v = Textes(Peint(*r));
    for (const double sigma : {N / 12, -N3 / 12})
        EXPECT_NE(std::find(v.begin(), v.end(), Module1::FormatNombre(sigma)), v.end()) << sigma;
    EXPECT_EQ(std::find(v.begin(), v.end(), Module1::FormatNombre(N3 / 12)), v.end());
    // Out of date: the data stand in for the results.
    m->bCalcul = false;
    ListeDessin k = Peint(*r);
    EXPECT_EQ(Compte(k, S::Ligne, DessinModele::graycolor()), 0);
}

// Bar forces by hand: node 3 at (0, 0, 1000) hangs from node 1 at (0, 0, 0)... a single
// bar along x from node 1 (pinned) to node 2 on rollers in y and z, pulled by 1000 along
// x: sigma = 1000 / 10 = 100, the displacement N L / EA = 1000 * 1000 / (200000 * 10) = 0.5.
TEST(PeintureEspace, BarreTireeSaCouleurEtSaPlaceDeformee)
{
    auto m = Boite(0, 0, 0, 1000, 0, 0);
    m->NFEXTu = 1;
    m->NREACu = 2;
    Remplit(*m->cFEXTu, 4, {{2, 1000, 0, 0}});
    Remplit(*m->cREACu, 4, {{1, 1, 1, 1}, {2, 0, 1, 1}});
    {
        IhmRecorder silence;
        ASSERT_TRUE(m->CalculSysteme());
    }
    EXPECT_NEAR(m->FindDeplacement(2, 1), 0.5, 1e-9);
    m->ampli = 200;  // node 2 moves by 100 units
    m->contrainte5 = 5;
    m->contrainte4 = 200;  // tension 100 over -200 .. 200: 0.75 of the scale, hue 75 degrees
    m->PrefAffResinit = 0;
    m->PrefAffContrainte = 1;
    auto d = Espace(m, 2);
    ListeDessin g = Peint(*d);
    const Couleur moitie = CouleurTeinte(75.0 / 360.0);
    ASSERT_EQ(Compte(g, S::Ligne, moitie), 1);
    std::vector<std::string> t = Textes(g);
    EXPECT_NE(std::find(t.begin(), t.end(), Module1::FormatNombre(100)), t.end());
    // The displaced node 2 at (1100, 0, 0).
    int64_t px = 0, py = 0;
    ASSERT_TRUE(d->Project(px, py, 1100, 0, 0));
    bool trouve = false;
    for (const auto& tr : g.Traces())
        if (tr.sorte == S::Disque && tr.couleur == DessinModele::blueColor())
            trouve = trouve || (tr.x1 == double(px) - 3 && tr.y1 == double(py) - 3);
    EXPECT_TRUE(trouve);
}

TEST(PeintureEspace, PortiqueDonneesEtResultats)
{
    auto m = Portique3D();
    {
        IhmRecorder silence;
        ASSERT_TRUE(m->CalculSysteme());
    }
    m->PrefAffReac = 1;
    m->PrefAffFext = 1;
    m->PrefAffNumElem = 1;
    auto d = Espace(m, 1);
    ListeDessin g = Peint(*d);
    // Three beams and their three sections (three strokes each), three axes (three each).
    EXPECT_EQ(Lignes(g, DessinModele::BlackColor()), 3 + 3 * 3 + 3 * 3);
    // The clamp (7 strokes) at node 1, the pin (12) at node 4.
    EXPECT_EQ(Lignes(g, DessinModele::redcolor()), 7 + 12);
    // Eleven blue arrows of the distributed load (three strokes each).
    EXPECT_EQ(Lignes(g, DessinModele::blueColor()), 11 * 3);
    // The force arrow (3) and the moment about z: 18 arc segments and a head of two.
    EXPECT_EQ(Lignes(g, DessinModele::GreenColor()), 3 + 18 + 2);

    m->PrefAffResinit = 1;
    m->PrefAffContrainte = 1;
    m->PrefAffReac = 0;
    m->PrefAffFext = 0;
    m->contrainte5 = 1;
    auto r = Espace(m, 2);
    ListeDessin h = Peint(*r);
    // Grey initial beams, then ten segments per computation element: 1 + 10 + 1 pieces.
    EXPECT_EQ(Compte(h, S::Ligne, DessinModele::graycolor()), 3);
    int courbes = 0;
    for (const auto& t : h.Traces())
        if (t.sorte == S::Ligne && t.couleur != DessinModele::graycolor() && t.couleur != DessinModele::BlackColor())
            ++courbes;
    EXPECT_EQ(courbes, 12 * 10);
    // Three labelled pieces with their section symbols, and the axes.
    EXPECT_EQ(Compte(h, S::Ligne, DessinModele::BlackColor()), 3 * 3 + 3 * 3);
    EXPECT_EQ(Compte(h, S::Valeur), 3);  // one stress value per beam
    EXPECT_GT(m->contrainte4, 0);
}

// Beams whose stored links name no element of the calculation: none of their pieces
// nor the distributed load is drawn, and no link is negated or added to past its range.
TEST(PeintureEspace, LiensHorsDesElementsNeDessinentRien)
{
    // 0: the links as calculated, ten pieces per computation element.
    for (double lien : {0.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 13.0, -4.0}) {
        SCOPED_TRACE(lien);
        auto m = Portique3D();
        {
            IhmRecorder silence;
            ASSERT_TRUE(m->CalculSysteme());
        }
        if (lien != 0.0)
            for (int64_t e = 1; e <= m->NELTu; ++e) m->cCONECu->Put(e, 12, lien);
        m->PrefAffResinit = 0;
        m->PrefAffReac = 0;
        m->PrefAffFext = 1;
        m->contrainte5 = 1;
        auto r = Espace(m, 2);
        ListeDessin h = Peint(*r);
        int pieces = 0;
        for (const auto& t : h.Traces())
            if (t.sorte == S::Ligne && t.couleur != DessinModele::BlackColor() && t.couleur != DessinModele::GreenColor() &&
                t.couleur != DessinModele::blueColor())
                ++pieces;
        EXPECT_EQ(pieces, lien == 0.0 ? 12 * 10 : 0);
        EXPECT_EQ(Lignes(h, DessinModele::blueColor()), lien == 0.0 ? 11 * 3 : 0);
    }
}

TEST(PeintureEspace, PoutreSansDeplacementEstDroite)
{
    auto m = Portique3D();
    {
        IhmRecorder silence;
        ASSERT_TRUE(m->CalculSysteme());
    }
    m->ampli = 0;
    m->PrefAffResinit = 0;
    m->contrainte5 = 5;
    auto r = Espace(m, 2);
    ListeDessin h = Peint(*r);
    // With no amplification every segment of beam 1 (the column, one piece) lies on
    // its chord from (0, 0, 0) to (0, 3000, 0).
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    ASSERT_TRUE(r->Project(ax, ay, 0, 0, 0));
    ASSERT_TRUE(r->Project(bx, by, 0, 3000, 0));
    int surCorde = 0;
    for (const auto& t : h.Traces()) {
        if (t.sorte != S::Ligne) continue;
        const double c1 = (double(bx - ax)) * (t.y1 - double(ay)) - (double(by - ay)) * (t.x1 - double(ax));
        const double c2 = (double(bx - ax)) * (t.y2 - double(ay)) - (double(by - ay)) * (t.x2 - double(ax));
        const double l = std::hypot(double(bx - ax), double(by - ay));
        if (std::fabs(c1) / l < 1.5 && std::fabs(c2) / l < 1.5 && std::min(t.y1, t.y2) >= double(std::min(ay, by)) - 1)
            ++surCorde;
    }
    EXPECT_GE(surCorde, 10);
}

TEST(PeintureEspace, PlaqueDonneesEtResultats)
{
    auto p = DeuxPlaques();
    p->PrefAffReac = 1;
    p->PrefAffFext = 1;
    auto d = Espace(p, 1);
    ListeDessin g = Peint(*d);
    ASSERT_EQ(Compte(g, S::Bordee), 2);
    // The outline goes 1, 2, 4, 3: around the rectangle.
    const auto& t = g.Traces()[0];
    int64_t x4 = 0, y4 = 0;
    ASSERT_TRUE(d->Project(x4, y4, 1000, 1000, 0));
    EXPECT_EQ(g.Points()[size_t(t.debut) + 2].x, double(x4));
    EXPECT_EQ(g.Points()[size_t(t.debut) + 2].y, double(y4));
    // The clamp at node 1 (7 strokes), the roller toward -z at node 2 (33).
    EXPECT_EQ(Lignes(g, DessinModele::redcolor()), 7 + 33);
    EXPECT_EQ(Lignes(g, DessinModele::GreenColor()), 3);

    // Results made by hand: node 6 sinks by 2, every other node stays; stresses 0 and 8.
    ResultatsPlaques(*p, -2);
    p->ampli = 100;
    p->contrainte5 = 1;
    p->PrefAffResinit = 1;
    auto r = Espace(p, 2);
    // Automatic to ten decimals; 1.1 is not, and the user's top stays.
    p->contrainte5 = 1.1;
    p->contrainte4 = 3;
    Peint(*r);
    EXPECT_DOUBLE_EQ(p->contrainte4, 3);
    p->contrainte5 = 1.00000000001;
    ListeDessin h = Peint(*r);
    EXPECT_DOUBLE_EQ(p->contrainte4, 8);
    EXPECT_EQ(Compte(h, S::Contour, DessinModele::graycolor()), 2);
    EXPECT_EQ(Compte(h, S::Bordee, CouleurTeinte(0)), 1);            // the stressed one, red
    EXPECT_EQ(Compte(h, S::Bordee, CouleurTeinte(300.0 / 360.0)), 1);  // unstressed, magenta
    // Node 6 at (2000, 1000, -200).
    int64_t x6 = 0, y6 = 0;
    ASSERT_TRUE(r->Project(x6, y6, 2000, 1000, -200));
    bool trouve = false;
    for (const auto& tr : h.Traces())
        if (tr.sorte == S::Disque && tr.couleur == DessinModele::blueColor())
            trouve = trouve || (tr.x1 == double(x6) - 3 && tr.y1 == double(y6) - 3);
    EXPECT_TRUE(trouve);
}

// A damaged model (node numbers that name nothing, a support of a kind the drawing does
// not know) paints without a beep or a message.
TEST(PeintureEspace, ModeleAbimeSansBipNiMessage)
{
    auto m = Portique3D();
    m->cCONECu->Put(2, 2, 99);
    m->cREACu->Put(1, 1, -4);
    m->cFEXTu->Put(1, 1, 1e300);
    m->cFREPu->Put(1, 1, 77);
    m->PrefAffReac = m->PrefAffFext = m->PrefAffNumElem = m->PrefAffNumNoeud = 1;
    IhmRecorder r;
    auto d = Espace(m, 1);
    ListeDessin g = Peint(*d);
    m->TypePb = 99;
    ListeDessin h = Peint(*d);
    EXPECT_EQ(r.beeps, 0);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(Compte(g, S::Disque), 4);
}

// A canvas smaller than its margins still fits the model inside it.
TEST(PeintureEspace, PetitCanevas)
{
    auto d = Espace(Boite(0, 0, 0, 1000, 1000, 1000), 1, 30, 20);
    EXPECT_GT(d->echX, 0);
    int64_t px = 0, py = 0;
    ASSERT_TRUE(d->Project(px, py, 500, 500, 500));
    EXPECT_NEAR(double(px), 15, 1);
    EXPECT_NEAR(double(py), 10, 1);
}

// ---- the axes marker beside the model ----

// A new example of the kind, calculated when asked.
std::shared_ptr<ElemFin> Exemple(int64_t typePb, bool calcule)
{
    const GenreModele* g = TableGenres::De(typePb);
    if (!g || !g->Construit()) return nullptr;
    std::shared_ptr<ElemFin> m = g->cree();
    m->iElemFin();
    if (calcule) {
        IhmRecorder silence;
        m->CalculSysteme();
    }
    return m;
}

struct CasRepere {
    const char* nom;
    std::function<std::shared_ptr<ElemFin>()> modele;
    int64_t genre;
};

// The marker's box holds no point of the fitted drawing: sampled every quarter pixel
// along each node's dot, each bar and each load's 100-pixel arrow, and over each plate
// element's area; at the window's default and laid-out canvases, beside the
// colour bar for results, and a larger one. The box itself lies on the canvas, clear of
// the bar.
TEST(RepereEspace, NeCouvreRienDuModeleAjuste)
{
    const CasRepere cas[] = {
        {"treillis", [] { return Exemple(13, false); }, 1},
        {"treillis calcule", [] { return Exemple(13, true); }, 2},
        {"portique", [] { return Exemple(23, false); }, 1},
        {"portique calcule", [] { return Exemple(23, true); }, 2},
        {"plaque", [] { return Exemple(41, false); }, 1},
        {"plaque calculee", [] { return Exemple(41, true); }, 2},
        {"deux plaques", [] { return std::shared_ptr<ElemFin>(DeuxPlaques()); }, 1},
        {"portique a trois barres", [] {
             auto m = Portique3D();
             IhmRecorder silence;
             m->CalculSysteme();
             return std::shared_ptr<ElemFin>(m);
         }, 2},
    };
    const std::array<int64_t, 2> tailles[] = {{411, 380}, {588, 449}, {800, 600}};
    for (const CasRepere& c : cas)
        for (const auto& t : tailles) {
            SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(t[0]) + " x " + std::to_string(t[1]));
            std::shared_ptr<ElemFin> m = c.modele();
            ASSERT_TRUE(m);
            ASSERT_EQ(c.genre == 2, m->bCalcul);
            m->PrefAffReac = m->PrefAffFext = 1;
            auto d = std::make_unique<DessinEspace>();
            d->Largeur = t[0];
            d->Hauteur = t[1];
            d->ReserveDroite = c.genre == 2 ? 34 : 0;
            d->iGraphique3D(m, c.genre);
            int64_t ox = 0, oy = 0;
            d->OrigineRepere(ox, oy);
            const BoiteDessin b = d->BoiteRepere(ox, oy);
            EXPECT_GE(b.x0, 0);
            EXPECT_GE(b.y0, 0);
            EXPECT_LE(b.x1, double(t[0] - d->ReserveDroite));
            EXPECT_LE(b.y1, double(t[1]));
            int dedans = 0;
            auto point = [&](double x, double y, double z) {
                int64_t px = 0, py = 0;
                if (!d->Project(px, py, x, y, z)) return;
                for (double dx : {-3.0, 0.0, 3.0})
                    for (double dy : {-3.0, 0.0, 3.0}) {
                        const double X = double(px) + dx, Y = double(py) + dy;
                        dedans += X > b.x0 && X < b.x1 && Y > b.y0 && Y < b.y1;
                    }
            };
            auto place = [&](int64_t n) {
                std::array<double, 3> p{};
                if (c.genre == 2)
                    d->PositionDeformee(n, p[0], p[1], p[2]);
                else
                    d->Position(n, p[0], p[1], p[2]);
                return p;
            };
            auto segment = [&](std::array<double, 3> a, std::array<double, 3> e) {
                int64_t ax = 0, ay = 0, ex = 0, ey = 0;
                if (!d->Project(ax, ay, a[0], a[1], a[2]) || !d->Project(ex, ey, e[0], e[1], e[2])) return;
                const int pas = 4 * int(std::hypot(double(ex - ax), double(ey - ay))) + 1;
                for (int k = 0; k <= pas; ++k) {
                    const double u = double(k) / pas;
                    point(a[0] + u * (e[0] - a[0]), a[1] + u * (e[1] - a[1]), a[2] + u * (e[2] - a[2]));
                }
            };
            for (int64_t n = 1; n <= m->NNTu; ++n) {
                const auto p = place(n);
                point(p[0], p[1], p[2]);
            }
            for (int64_t e = 1; e <= m->NELTu; ++e) {
                std::array<std::array<double, 3>, 4> s{};
                for (int64_t k = 0; k < m->NNEL; ++k) s[size_t(k)] = place(int64_t(m->cCONECu->Get(e, k + 1)));
                if (m->NNEL == 2) {
                    segment(s[0], s[1]);
                    continue;
                }
                // Columns 1, 2 and 3, 4 of a plate element are its opposite sides.
                for (int k = 0; k <= 40; ++k) {
                    const double v = k / 40.0;
                    std::array<double, 3> a{}, f{};
                    for (int i = 0; i < 3; ++i) {
                        a[size_t(i)] = s[0][size_t(i)] + v * (s[1][size_t(i)] - s[0][size_t(i)]);
                        f[size_t(i)] = s[2][size_t(i)] + v * (s[3][size_t(i)] - s[2][size_t(i)]);
                    }
                    segment(a, f);
                }
            }
            for (int64_t i = 1; i <= m->NFEXTu; ++i) {
                const std::array<double, 6> f = d->Composantes(i);
                const double F = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
                if (!(F > 0.01)) continue;
                const auto p = place(int64_t(m->cFEXTu->Get(i, 1)));
                const double k = 100 / (F * d->echX);
                segment(p, {p[0] + k * f[0], p[1] + k * f[1], p[2] + k * f[2]});
            }
            EXPECT_EQ(dedans, 0);
            // The marker as drawn lies within its box.
            const ListeDessin g = Peint(*d);
            for (const char* l : {"X", "Y", "Z"}) {
                const ListeDessin::Trace* tr = PremierTexte(g, l);
                ASSERT_NE(tr, nullptr) << l;
                EXPECT_TRUE(tr->x1 >= b.x0 && tr->x1 <= b.x1 && tr->y1 >= b.y0 && tr->y1 <= b.y1) << l;
            }
        }
}

}  // namespace
