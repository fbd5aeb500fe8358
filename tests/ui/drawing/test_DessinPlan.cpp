// The plane drawing without any toolkit: the fit and the projection, the support and
// load symbols chosen for each kind, the beam's deflected curve, and what the data and
// results views draw for a truss and a frame, damaged models included.
#include "DessinTest.h"

#include "SelonTypePb.h"
#include "core/ElemFin.h"
#include "models/SolideRevolution.h"
#include "models/TableGenres.h"
#include "ui/drawing/DessinPlan.h"

#include <algorithm>

#include <cmath>
#include <limits>

using namespace dessin_test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A plane truss holding only the given nodes (its kind follows its TypePb).
std::shared_ptr<Barre2D> Noeuds(const std::vector<std::vector<double>>& xy)
{
    auto m = std::make_shared<SelonTypePb<Barre2D>>();
    m->iElemFin();
    m->NNTu = int64_t(xy.size());
    m->NELTu = m->NFEXTu = m->NREACu = 0;
    Remplit(*m->cCORGu, 2, xy);
    m->cCONECu->iArray(0, m->cCONECu->NbColonnes);
    return m;
}

struct CasAjustement {
    const char* nom;
    std::vector<std::vector<double>> noeuds;
    int64_t w, h;
    double echX;
    int64_t XEcran, YEcran;
    std::vector<std::array<int64_t, 2>> ecran;  // where each node is drawn
};

TEST(VuePlan, AjustementEtProjection)
{
    const CasAjustement cas[] = {
        // Box 800 x 200 in 400 x 300 usable pixels: trial extents 80000 and 20000.
        {"boite", {{0, 0}, {800, 200}}, 500, 400, 0.5, 250, 200, {{50, 250}, {450, 150}}},
        {"tronque", {{0, 0}, {800, 200}}, 501, 401, 0.50125, 250, 200, {{49, 250}, {450, 149}}},
        // No width: it counts as 10 trial pixels, the height decides.
        {"verticale", {{5, 0}, {5, 300}}, 500, 400, 1, 250, 200, {{250, 350}, {250, 50}}},
        {"point", {{7, 7}}, 500, 400, 3000, 250, 200, {{250, 200}}},
    };
    for (const CasAjustement& k : cas) {
        auto d = Plan(Noeuds(k.noeuds), 1, k.w, k.h);
        EXPECT_EQ(d->Marge, 100) << k.nom;
        EXPECT_NEAR(d->echX, k.echX, 1e-12) << k.nom;
        EXPECT_EQ(d->XEcran, k.XEcran) << k.nom;
        EXPECT_EQ(d->YEcran, k.YEcran) << k.nom;
        for (size_t i = 0; i < k.ecran.size(); ++i) {
            int64_t px = 0, py = 0;
            ASSERT_TRUE(d->Project(px, py, k.noeuds[i][0], k.noeuds[i][1]));
            EXPECT_EQ(px, k.ecran[i][0]) << k.nom << " node " << i + 1;
            EXPECT_EQ(py, k.ecran[i][1]) << k.nom << " node " << i + 1;
        }
    }
    auto d = Plan(Noeuds({{0, 0}, {800, 200}}), 1);
    EXPECT_EQ(d->dXEcran, 400);
    EXPECT_EQ(d->dYEcran, 300);
    EXPECT_DOUBLE_EQ(d->VueX, 400);
    EXPECT_DOUBLE_EQ(d->VueY, 100);
    EXPECT_DOUBLE_EQ(d->echY, 1.5);
}

TEST(VuePlan, ZoomAutourDuCentreEtRetourAuRedimensionnement)
{
    auto d = Plan(Noeuds({{0, 0}, {800, 200}}), 1);
    d->Deplace(20, 0);
    d->Zoom(1.1);
    int64_t px = 0, py = 0;
    d->Project(px, py, d->VueX, d->VueY);
    EXPECT_EQ(px, 270);  // the centre stays where the pan put it
    EXPECT_EQ(py, 200);
    d->initGraph();
    EXPECT_DOUBLE_EQ(d->echX, 0.5);
    EXPECT_EQ(d->XEcran, 250);
}

TEST(VuePlan, CanevasMinusculeEtPointsExtremes)
{
    // Smaller than its margins: one usable pixel, a positive finite scale.
    for (int64_t taille : {100, 50, 0}) {
        auto d = Plan(Noeuds({{0, 0}, {800, 200}}), 1, taille, taille);
        EXPECT_EQ(d->dXEcran, 1);
        EXPECT_GT(d->echX, 0);
        EXPECT_TRUE(std::isfinite(d->echX));
    }
    // A node beyond the integer range of pixels saturates; one that is not a number is
    // not projected, and the others are still fitted.
    auto d = Plan(Noeuds({{0, 0}, {1e300, -1e300}, {kNaN, 5}, {100, 100}}), 1);
    EXPECT_TRUE(std::isfinite(d->echX));
    EXPECT_GT(d->echX, 0);
    int64_t px = 0, py = 0;
    EXPECT_TRUE(d->Project(px, py, 1e300, 0));
    EXPECT_EQ(px, std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(d->InAffichage(px, py));
    EXPECT_FALSE(d->Project(px, py, kNaN, 0));
    auto n = Plan(Noeuds({{kNaN, 0}, {0, 0}, {400, 100}}), 1);
    EXPECT_DOUBLE_EQ(n->VueX, 200);
    EXPECT_DOUBLE_EQ(n->VueY, 50);
    IhmRecorder ihm;
    const ListeDessin g = Peint(*n);
    EXPECT_EQ(ihm.beeps, 0);
    EXPECT_EQ(Compte(g, S::Disque), 2);
}

// A node near the end of the doubles puts the fitted centre off the integer range of
// pixels: the origin stands at its bound, and pans move it from there, both ways,
// without overflowing.
TEST(VuePlan, PanAvecUnNoeudAuBoutDesDoubles)
{
    const std::vector<std::vector<double>> cas[] = {
        {{0, 0}, {1e308, 0}},
        {{1e308, 1e308}},
        {{-1e308, 0}, {0, -1.5e308}},
    };
    const int64_t borne = DessinModele::BorneEcran;
    for (const auto& noeuds : cas) {
        auto d = Plan(Noeuds(noeuds), 1);
        SCOPED_TRACE(noeuds[0][0]);
        for (int64_t xy : {d->XEcran, d->YEcran}) {
            EXPECT_LE(xy, borne);
            EXPECT_GE(xy, -borne);
        }
        const int64_t x0 = d->XEcran, y0 = d->YEcran;
        d->Deplace(20, 20);
        EXPECT_EQ(d->XEcran, std::min(borne, x0 + 20));
        EXPECT_EQ(d->YEcran, std::min(borne, y0 + 20));
        d->Deplace(-40, -40);
        EXPECT_EQ(d->XEcran, std::min(borne, x0 + 20) - 40);
        EXPECT_EQ(d->YEcran, std::min(borne, y0 + 20) - 40);
        // A pan of any size is held at the bound.
        d->Deplace(std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min());
        EXPECT_EQ(d->XEcran, borne);
        EXPECT_EQ(d->YEcran, -borne);
    }
}

TEST(VuePlan, AjusteACoteDeLaReserveEtJusquALAxeDeRevolution)
{
    // Box 800 x 200 beside a reserve of 100 on a 500 x 400 canvas: 300 usable pixels
    // across, centred at 200.
    auto m = Noeuds({{0, 0}, {800, 200}});
    DessinPlan d;
    d.Largeur = 500;
    d.Hauteur = 400;
    d.ReserveDroite = 100;
    d.iGraphique2D(m, 1);
    EXPECT_EQ(d.dXEcran, 300);
    EXPECT_DOUBLE_EQ(d.echX, 300.0 / 800);
    int64_t px = 0, py = 0;
    d.Project(px, py, 800, 200);
    EXPECT_EQ(px, 350);
    d.Project(px, py, 0, 0);
    EXPECT_EQ(px, 50);

    // The solid of revolution's example lies between r = 50 and 100: its axis r = 0
    // is fitted in with it, at the left margin, and drawn on the canvas.
    const GenreModele* g = TableGenres::De(52);
    ASSERT_TRUE(g && g->Construit());
    std::shared_ptr<ElemFin> r = g->cree();
    r->iElemFin();
    auto v = Plan(r, 1, 411, 380);
    int64_t axe = 0, qy = 0;
    v->Project(axe, qy, 0, r->Ymini);
    EXPECT_GE(axe, 40);
    v->Project(px, py, 100, r->Ymini);
    EXPECT_LE(px, 411 - 40);
    // Its chain line: dashes of 10 and 5 pixels down the whole height.
    const ListeDessin l = Peint(*v);
    int tirets = 0;
    for (const auto& t : l.Traces())
        tirets += t.sorte == S::Ligne && t.x1 == double(axe) && t.x2 == double(axe) && t.y2 - t.y1 == 10;
    EXPECT_GT(tirets, 10);
}

TEST(VuePlan, PointsDesNoeudsSeulementSIlsSontEspaces)
{
    // Nodes 1, 2, 3 10 model units apart on a chain of bars, node 4 in no bar, the bar
    // 5-6 100 long; fitted at one pixel per unit.
    auto m = Noeuds({{0, 0}, {10, 0}, {20, 0}, {0, 200}, {100, 100}, {200, 100}});
    m->NELTu = 3;
    Remplit(*m->cCONECu, m->cCONECu->NbColonnes, {{1, 2, 1, 1, 0}, {2, 3, 1, 1, 0}, {5, 6, 1, 1, 0}});
    m->PrefAffNumNoeud = 1;
    m->PrefAffNumElem = 0;
    auto d = Plan(m, 1, 500, 300);
    ASSERT_DOUBLE_EQ(d->echX, 1);
    auto points = [&] {
        std::vector<int64_t> n;
        const ListeDessin g = Peint(*d);
        for (int64_t i = 1; i <= 6; ++i) {
            int64_t px = 0, py = 0;
            d->Project(px, py, m->cCORGu->Get(i, 1), m->cCORGu->Get(i, 2));
            for (const auto& t : g.Traces())
                if (t.sorte == S::Disque && t.x1 == double(px) - 3 && t.y1 == double(py) - 3) n.push_back(i);
        }
        return n;
    };
    EXPECT_EQ(points(), (std::vector<int64_t>{4, 5, 6}));
    // The node numbers stay on their switch, on the nodes told apart by their dots.
    EXPECT_EQ(Textes(Peint(*d)), (std::vector<std::string>{"4", "5", "6", "X", "Y"}));
    m->PrefAffNumNoeud = 0;
    EXPECT_EQ(Textes(Peint(*d)), (std::vector<std::string>{"X", "Y"}));
    // Zoomed in, the chain's nodes are 15 pixels apart: each has its dot, and its
    // number where it keeps a line's height from the others (not the middle one's).
    d->Zoom(1.5);
    EXPECT_EQ(points(), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
    m->PrefAffNumNoeud = 1;
    EXPECT_EQ(Textes(Peint(*d)), (std::vector<std::string>{"1", "3", "4", "5", "6", "X", "Y"}));
}

// ---- supports and loads ----

struct CasAppui {
    int64_t typePb, bx, by, br;
    int lignes, cercles;  // roller 9 + 3, pin 17 + 0, clamp 6 + 0, rotation 5 + 0
};

TEST(Appuis, SymboleSelonLeGenre)
{
    const CasAppui cas[] = {
        {12, 1, 1, 0, 17, 0}, {12, 1, 1, 1, 17, 0}, {12, 1, 0, 0, 9, 3},  {12, 0, 1, 1, 9, 3},
        {12, 2, -1, 0, 0, 0}, {22, 1, 1, 1, 6, 0},  {22, 1, 1, 0, 17, 0}, {22, 0, 0, 1, 5, 0},
        {22, 1, 0, 1, 14, 3}, {22, 1, 0, 0, 9, 3},  {31, 1, 1, 0, 6, 0},  {32, 0, 1, 0, 9, 3},
        {52, 1, 1, 1, 6, 0},  {13, 1, 1, 1, 0, 0},  {0, 1, 1, 1, 0, 0},
    };
    IhmRecorder ihm;
    for (const CasAppui& k : cas) {
        auto m = Noeuds({{0, 0}, {800, 200}});
        auto d = Plan(m, 1);
        m->TypePb = k.typePb;
        ListeDessin g(500, 400);
        d->DrawReact(g, 0, 0, k.bx, k.by, k.br, 0.3);
        EXPECT_EQ(Compte(g, S::Ligne), k.lignes) << k.typePb << " " << k.bx << k.by << k.br;
        EXPECT_EQ(Compte(g, S::Cercle), k.cercles) << k.typePb << " " << k.bx << k.by << k.br;
    }
    // Not a plane kind: nothing drawn and nothing said from inside the paint.
    EXPECT_EQ(ihm.beeps, 0);
    EXPECT_TRUE(ihm.messages.empty());
}

// The corner's axis names are the kind's, the solid's "Z" 5 pixels right of a "Y"; only
// the solid of revolution draws its axis r = 0.
TEST(Repere, AxesEtAxeDeRevolutionSelonLeGenre)
{
    const struct {
        int64_t typePb;
        const char *horizontal, *vertical;
        double xVertical;
    } cas[] = {{12, "X", "Y", 15}, {22, "X", "Y", 15}, {31, "X", "Y", 15}, {32, "X", "Y", 15}, {52, "R", "Z", 20}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.typePb);
        auto m = TableGenres::De(k.typePb)->cree();
        m->iElemFin();
        auto d = Plan(m, 1);
        const ListeDessin g = Peint(*d);
        const ListeDessin::Trace* h = PremierTexte(g, k.horizontal);
        const ListeDessin::Trace* v = PremierTexte(g, k.vertical);
        ASSERT_TRUE(h && v);
        EXPECT_EQ(h->x1, 105);
        EXPECT_EQ(h->y1, 400 - 20 + 5);
        EXPECT_EQ(v->x1, k.xVertical);
        EXPECT_EQ(v->y1, 400 - 20 - 95);
    }
    // The solid's example drawn as its own kind and as another meshed kind: the axis
    // adds its dashes.
    auto solide = std::make_shared<SelonTypePb<SolideRevolution>>();
    solide->iElemFin();
    auto d = Plan(solide, 1);
    const int avecAxe = Compte(Peint(*d), S::Ligne);
    solide->TypePb = 31;
    const int sansAxe = Compte(Peint(*d), S::Ligne);
    EXPECT_GT(avecAxe, sansAxe + 5);
}

TEST(Charges, FlecheDeCentPixelsEtMoment)
{
    struct {
        double fx, fy, m;
        int fleches, arcs;
        int64_t x2, y2;
    } cas[] = {
        {0, -5, 0, 1, 0, 50, 350}, {3, 4, 0, 1, 0, 110, 170}, {0.01, 0, 0, 0, 0, 0, 0},
        {0.02, 0, 0, 1, 0, 150, 250}, {0, 0, 4e-11, 0, 0, 0, 0}, {0, 0, 2, 0, 1, 0, 0}, {0, 0, -2, 0, 1, 0, 0}, {3, 4, 2, 1, 1, 110, 170},
    };
    for (const auto& k : cas) {
        auto d = Plan(Noeuds({{0, 0}, {800, 200}}), 1);
        ListeDessin g(500, 400);
        d->DrawFext(g, 0, 0, k.fx, k.fy, k.m);
        const int vertes = Compte(g, S::Ligne, DessinModele::GreenColor());
        EXPECT_EQ(vertes, k.fleches * 3 + k.arcs * 17) << k.fx << " " << k.fy << " " << k.m;
        if (k.fleches) {
            const auto& tige = g.Traces()[0];
            EXPECT_EQ(tige.x1, 50);
            EXPECT_EQ(tige.y1, 250);
            EXPECT_EQ(tige.x2, k.x2);
            EXPECT_EQ(tige.y2, k.y2);
            EXPECT_EQ(tige.plume, 2);
        }
    }
    // A node far outside the band draws neither arrow nor moment.
    auto d = Plan(Noeuds({{0, 0}, {800, 200}}), 1);
    ListeDessin g(500, 400);
    d->DrawFext(g, -1000, 0, 0, -5, 3);
    EXPECT_TRUE(g.Traces().empty());
}

// ---- the beam's curve ----

TEST(Poutre, CourbeDeflechie)
{
    std::array<DessinPlan::PointModele, 11> p;
    // No displacement, no rotation: the chord in ten equal steps.
    ASSERT_TRUE(DessinPlan::CourbePoutre(0, 0, 100, 50, 100, 50, 0, 0, p));
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].x, 10.0 * double(i), 1e-9);
        EXPECT_NEAR(p[i].y, 5.0 * double(i), 1e-9);
    }
    // Ends turned by +0.1 and -0.1, not moved: the cubic Hermite arc with slopes
    // +-sin 0.1 rises to L sin(0.1) / 4 at mid-span and ends on the second node.
    ASSERT_TRUE(DessinPlan::CourbePoutre(0, 0, 100, 0, 100, 0, 0.1, -0.1, p));
    EXPECT_NEAR(p[5].x, 50, 1e-9);
    EXPECT_NEAR(p[5].y, 25 * std::sin(0.1), 1e-9);
    EXPECT_NEAR(p[10].x, 100, 1e-9);
    EXPECT_NEAR(p[10].y, 0, 1e-9);
    // At a quarter: h10(1/4) L m0 + h11(1/4) L m1 = (9/64 + 3/64) 100 sin 0.1 ... with
    // t sampled at L/10 steps, check t = 0.2 L: (0.128 + 0.032) 100 sin 0.1.
    EXPECT_NEAR(p[2].y, (0.128 + 0.032) * 100 * std::sin(0.1), 1e-9);
    // A translation alone moves the chord.
    ASSERT_TRUE(DessinPlan::CourbePoutre(0, 7, 100, 7, 100, 0, 0, 0, p));
    for (const auto& q : p) EXPECT_NEAR(q.y, 7, 1e-9);
    // Deformed ends that coincide, or a value that is not a number: no curve.
    EXPECT_FALSE(DessinPlan::CourbePoutre(3, 3, 3, 3, 100, 0, 0, 0, p));
    EXPECT_FALSE(DessinPlan::CourbePoutre(0, 0, 100, 0, 100, 0, kNaN, 0, p));
}

// ---- data view ----

TEST(VueDonnees, TreillisParDefaut)
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    auto d = Plan(m, 1);
    IhmRecorder ihm;
    const ListeDessin g = Peint(*d);
    EXPECT_EQ(ihm.beeps, 0);
    // Three black bars, three blue nodes, their numbers, the element numbers in blue.
    EXPECT_EQ(Compte(g, S::Ligne, DessinModele::BlackColor()) >= 3, true);
    EXPECT_EQ(Compte(g, S::Disque, DessinModele::blueColor()), 3);
    const std::vector<std::string> t = Textes(g);
    for (const char* n : {"1", "2", "3"}) EXPECT_EQ(std::count(t.begin(), t.end(), n), 2) << n;
    // The load: one green arrow; the supports: one roller (x only at node 1) and the pin
    // at node 3; the axes last, labelled X and Y.
    EXPECT_EQ(Compte(g, S::Ligne, DessinModele::GreenColor()), 3);
    EXPECT_EQ(Compte(g, S::Cercle, DessinModele::redcolor()), 3);
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "X");
    EXPECT_EQ(t.back(), "Y");
    const auto* x = PremierTexte(g, "X");
    EXPECT_EQ(x->x1, 105);
    EXPECT_EQ(x->y1, 400 - 20 + 5);

    // Switches other than exactly 1 hide their layer.
    m->PrefAffNumNoeud = 2;
    m->PrefAffNumElem = -1;
    m->PrefAffFext = 0;
    m->PrefAffReac = 0;
    const ListeDessin h = Peint(*d);
    EXPECT_EQ(Textes(h), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(Compte(h, S::Ligne, DessinModele::GreenColor()), 0);
    EXPECT_EQ(Compte(h, S::Ligne, DessinModele::redcolor()), 0);
}

TEST(VueDonnees, ReferencesInvalidesSautéesSansBip)
{
    auto m = DeuxBarres(1000, false);
    // A bar on node 9, a support on node 0, a load on node 7, a support on an unused
    // node 4 (added without an element): no beep, no box; the rest is drawn.
    Remplit(*m->cCORGu, 2, {{0, 0}, {0, 300}, {400, 0}, {200, 200}});
    m->NNTu = 4;
    Remplit(*m->cCONECu, m->cCONECu->NbColonnes, {{1, 3, 1, 1, 0}, {2, 9, 1, 1, 0}});
    Remplit(*m->cREACu, 3, {{0, 1, 1}, {4, 1, 1}});
    Remplit(*m->cFEXTu, 3, {{7, 0, -10}});
    m->NELTu = 3;  // one row more than the table holds
    m->NFEXTu = 2;
    auto d = Plan(m, 1);
    IhmRecorder ihm;
    const ListeDessin g = Peint(*d);
    EXPECT_EQ(ihm.beeps, 0);
    EXPECT_TRUE(ihm.messages.empty());
    EXPECT_EQ(Compte(g, S::Disque, DessinModele::blueColor()), 4);
    EXPECT_EQ(Compte(g, S::Ligne, DessinModele::GreenColor()), 0);
    // Only the pin at node 4 (17 strokes), drawn with the symbols' own orientation.
    EXPECT_EQ(Compte(g, S::Ligne, DessinModele::redcolor()), 17);
}

TEST(VueDonnees, ChargeRepartieOnzeFleches)
{
    auto m = std::make_shared<PortiqueMain>();
    m->bCalcul = false;
    auto d = Plan(m, 1);
    ListeDessin g(500, 400);
    d->DrawFrep(g, 1, 0, -2);
    const auto& l = g.Traces();
    ASSERT_EQ(Compte(g, S::Ligne, DessinModele::blueColor()), 33);
    int64_t p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    d->Project(p1x, p1y, 0, 0);
    d->Project(p2x, p2y, 1000, 0);
    // Tails at tenths of the projected beam, the first and last on its ends; heads 100
    // pixels below (a load along -y hangs down the screen).
    EXPECT_EQ(l[0].x1, p1x);
    EXPECT_EQ(l[30].x1, p2x);
    for (size_t i = 0; i < l.size(); i += 3) {
        EXPECT_EQ(l[i].y1, p1y);
        EXPECT_NEAR(l[i].y2 - l[i].y1, 100, 1);
        EXPECT_EQ(l[i].x2, l[i].x1);
    }
    // No magnitude, no direction: nothing; an element that does not exist: nothing.
    ListeDessin z(500, 400);
    d->DrawFrep(z, 1, 0, 0);
    d->DrawFrep(z, 5, 0, -2);
    EXPECT_TRUE(z.Traces().empty());
}

// ---- results view ----

TEST(VueResultats, EchelleAutomatiqueSurLaMemeGrandeur)
{
    // Bar 2 in compression at 166.667, bar 1 in tension at 133.333. The top of the
    // scale is the largest |stress|, c = 166.667 (the truss's own largest stress counts
    // tension only, 133.333). Colours are signed over -c .. c: bar 2 at -c is the bottom
    // (magenta), bar 1 at (133.333 + c) / 2c = 0.9 of the scale, hue 300 x 0.1 = 30.
    auto m = DeuxBarres(1000);
    ASSERT_TRUE(m->bCalcul);
    EXPECT_NEAR(m->ContrainteMax(), 1000 * 0.8 / 0.6 / 10, 1e-6);
    m->contrainte5 = 1;
    m->ampli = 0;
    m->PrefAffReac = 0;
    // Three decimals, so that a value cut to its whole part would show.
    const auto decimales = Module1::NbDigitDeci;
    Module1::NbDigitDeci = 3;
    auto d = Plan(m, 2);
    const ListeDessin g = Peint(*d);
    EXPECT_NEAR(m->contrainte4, 1000 / 0.6 / 10, 1e-6);
    EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 0, 255}), 1);
    // Hue 30 is green 127.5: either side of the half, by rounding.
    EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 127, 0}) + Compte(g, S::Ligne, Couleur{255, 128, 0}), 1);
    EXPECT_NEAR(DessinModele::EchelleAutomatique(*m), 1000 / 0.6 / 10, 1e-6);
    // Labels: the stress itself in the program's number format (-1000/6 and 800/6 in
    // N/mm2), not its whole part, and with its sign.
    const std::vector<std::string> t = Textes(g);
    EXPECT_NE(std::find(t.begin(), t.end(), Module1::FormatNombre(-1000.0 / 6)), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), Module1::FormatNombre(1000.0 / 6)), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), Module1::FormatNombre(800.0 / 6)), t.end());
    EXPECT_EQ(Module1::FormatNombre(800.0 / 6), "133.333");
    Module1::NbDigitDeci = decimales;
}

TEST(VueResultats, SommetNulEtResultatsPerimes)
{
    auto m = DeuxBarres(1000);
    m->contrainte5 = 0;
    m->contrainte4 = 0;
    auto d = Plan(m, 2);
    const ListeDessin g = Peint(*d);
    // A top of 0: every bar at the bottom of the scale, a defined magenta.
    EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 0, 255}), 2);

    // An edit put the results out of date: the data view instead, no stress colour,
    // no stress value.
    m->bCalcul = false;
    const ListeDessin h = Peint(*d);
    EXPECT_EQ(Compte(h, S::Ligne, Couleur{255, 0, 255}), 0);
    EXPECT_EQ(Compte(h, S::Valeur), 0);
    EXPECT_EQ(Compte(h, S::Disque, DessinModele::blueColor()), 3);
    // Tables that no longer match the calculation count as out of date too.
    m->bCalcul = true;
    m->NELTu = 1;
    EXPECT_EQ(Compte(Peint(*d), S::Valeur), 0);
}

TEST(VueResultats, FormeInitialeGriseEtNoeudsDeplaces)
{
    auto m = DeuxBarres(1000);
    m->contrainte5 = 1;
    auto d = Plan(m, 2);
    const ListeDessin g = Peint(*d);
    EXPECT_EQ(Compte(g, S::Ligne, DessinModele::graycolor()), 2);
    EXPECT_EQ(Compte(g, S::Disque, DessinModele::graycolor()), 3);
    // Node 3's dot stands at its place moved by ampli (10) times its displacement.
    const double ux = m->FindDeplacement(3, 1), uy = m->FindDeplacement(3, 2);
    EXPECT_NEAR(ux, 0.266667, 1e-6);
    EXPECT_NEAR(uy, 1.05, 1e-6);
    int64_t px = 0, py = 0;
    d->Project(px, py, 400 + 10 * ux, 10 * uy);
    bool trouve = false;
    for (const auto& t : g.Traces())
        trouve |= t.sorte == S::Disque && t.couleur == DessinModele::blueColor() && t.x1 == px - 3 && t.y1 == py - 3;
    EXPECT_TRUE(trouve);
    m->PrefAffResinit = 0;
    EXPECT_EQ(Compte(Peint(*d), S::Ligne, DessinModele::graycolor()), 0);
}

TEST(VueResultats, PoutreDecoupeeToutEntiereALaCouleurDeSaContrainte)
{
    auto m = std::make_shared<PortiqueMain>();
    m->contrainte5 = 0;
    m->contrainte4 = 100;
    m->contParPoutre = {0, 100, 50};  // beam 1 at the top of the scale, beam 2 at half
    m->PrefAffContrainte = 1;
    m->PrefAffNumElem = 1;
    m->PrefAffReac = 0;  // the clamp at node 1 is red too
    auto d = Plan(m, 2);
    IhmRecorder ihm;
    const ListeDessin g = Peint(*d);
    EXPECT_EQ(ihm.beeps, 0);
    // Ten parts of ten segments each, all red; the whole beam 2 at hue 150.
    EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 0, 0}), 100);
    EXPECT_EQ(Compte(g, S::Ligne, CouleurTeinte(150.0 / 360)), 10);
    // Numbered and valued once each.
    const std::vector<std::string> t = Textes(g);
    EXPECT_EQ(std::count(t.begin(), t.end(), Module1::FormatNombre(100)), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), Module1::FormatNombre(50)), 1);
    // The number of beam 1 stands by its fifth part, from 7/18 to 9/18 of its length.
    int64_t ax = 0, ay = 0, bx = 0, by = 0;
    d->Project(ax, ay, 1000.0 * 7 / 18, 0);
    d->Project(bx, by, 1000.0 * 9 / 18, 0);
    const auto* numero = PremierTexte(g, Module1::FormatNombre(100));
    ASSERT_NE(numero, nullptr);
    EXPECT_EQ(numero->x1, double((ax + bx) / 2 + 10));
}

TEST(VueResultats, PoutreCourbeeEtChargeSurLesNoeudsDeplaces)
{
    auto m = std::make_shared<PortiqueMain>();
    m->contrainte4 = 1;
    m->contrainte5 = 0;
    // Beam 2 turned at its foot, node 12 moved 10 along x.
    m->Deplacement(11, 3, 0.1);
    m->Deplacement(12, 1, 10);
    // Sub-element nodes of beam 1 moved down by 20.
    for (int64_t n = 2; n <= 10; ++n) m->Deplacement(n, 2, -20);
    auto d = Plan(m, 2);
    const ListeDessin g = Peint(*d);
    // Eleven blue arrows of the distributed load, at the displaced sub-element nodes.
    ASSERT_EQ(Compte(g, S::Ligne, DessinModele::blueColor()) >= 33, true);
    int64_t px = 0, py = 0;
    d->Project(px, py, 1000.0 * 5 / 18, -20);
    bool surNoeud = false;
    for (const auto& t : g.Traces())
        surNoeud |= t.sorte == S::Ligne && t.couleur == DessinModele::blueColor() && t.x1 == px && t.y1 == py;
    EXPECT_TRUE(surNoeud);
    // An unsplit beam with its computation element beyond the table: skipped silently.
    m->cCONECu->Put(2, 8, 40);
    IhmRecorder ihm;
    Peint(*d);
    EXPECT_EQ(ihm.beeps, 0);
}

}  // namespace

// ---- a mesh too fine for its outlines ----

// 10,000 triangles of 10 x 10 cells (100 x 50 of them) on an 800 x 600 canvas: 0.7 pixel
// a unit (700 / 1000 across, 500 / 500 down), so each cell is 7 pixels and no triangle
// is told from its neighbours. The plate shows as a grey area inside its 300 outline
// sides (2 x (700 + 350) = 2100 pixels), with the pins of its 51 supports along x = 0
// and its load at the top right; no dot, no number. Zoomed in four times, a cell is 28
// pixels: the triangles get their black outlines and numbers back.
TEST(VueDonnees, MailleTropFineGriseDansSonContour)
{
    auto m = PlaqueTriangles(100, 50);
    m->PrefAffNumNoeud = m->PrefAffNumElem = m->PrefAffReac = m->PrefAffFext = 1;
    auto d = Plan(m, 1, 800, 600);
    ASSERT_NEAR(d->echX, 0.7, 1e-12);
    const ListeDessin g = Peint(*d);
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    d->Project(x0, y0, 0, 500);
    d->Project(x1, y1, 1000, 0);
    EXPECT_EQ(Compte(g, S::Bordee, DessinModele::graycolor()), 10000);
    EXPECT_EQ(Compte(g, S::Bordee, DessinModele::BlackColor()), 0);
    EXPECT_EQ(Compte(g, S::Disque, DessinModele::blueColor()), 0);
    EXPECT_EQ(Textes(g), (std::vector<std::string>{"X", "Y"}));
    int cotes = 0;
    double longueur = 0;
    auto surLeBord = [&](double x, double y) {
        return ((x == x0 || x == x1) && y >= y0 && y <= y1) || ((y == y0 || y == y1) && x >= x0 && x <= x1);
    };
    for (const auto& t : g.Traces())
        if (t.sorte == S::Ligne && t.couleur == DessinModele::BlackColor() && surLeBord(t.x1, t.y1) &&
            surLeBord(t.x2, t.y2) && (t.x1 == t.x2) != (t.y1 == t.y2)) {
            ++cotes;
            longueur += std::fabs(t.x2 - t.x1) + std::fabs(t.y2 - t.y1);
        }
    EXPECT_EQ(cotes, 300);
    EXPECT_NEAR(longueur, 2100, 300 * 1.0);
    // Each support's pin and the load's arrow, red and green at their nodes.
    auto pres = [&](Couleur c, double x, double y) {
        for (const auto& t : g.Traces())
            if (t.sorte == S::Ligne && t.couleur == c && std::hypot(t.x1 - x, t.y1 - y) <= 16) return true;
        return false;
    };
    for (int64_t j = 0; j <= 50; ++j) {
        int64_t px = 0, py = 0;
        d->Project(px, py, 0, 10.0 * double(j));
        EXPECT_TRUE(pres(DessinModele::redcolor(), double(px), double(py))) << j;
    }
    EXPECT_TRUE(pres(DessinModele::GreenColor(), double(x1), double(y0)));

    d->Zoom(4);
    const ListeDessin proche = Peint(*d);
    EXPECT_GT(Compte(proche, S::Bordee, DessinModele::BlackColor()), 100);
    EXPECT_GT(Compte(proche, S::Disque, DessinModele::blueColor()), 100);
    EXPECT_GT(Textes(proche).size(), 100u);
}

// A coarse mesh keeps every outline and number: 16 triangles in cells of 175 pixels.
TEST(VueDonnees, MailleLargeGardeSesContoursEtSesNumeros)
{
    auto m = PlaqueTriangles(4, 2);
    m->PrefAffNumNoeud = m->PrefAffNumElem = 1;
    const ListeDessin g = Peint(*Plan(m, 1, 800, 600));
    EXPECT_EQ(Compte(g, S::Bordee, DessinModele::BlackColor()), 16);
    EXPECT_EQ(Compte(g, S::Disque, DessinModele::blueColor()), 15);
    for (int n = 1; n <= 16; ++n) {
        const std::vector<std::string> t = Textes(g);
        EXPECT_EQ(std::count(t.begin(), t.end(), std::to_string(n)), n <= 15 ? 2 : 1) << n;
    }
}
