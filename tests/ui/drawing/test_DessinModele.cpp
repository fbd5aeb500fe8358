// The shared part of the drawings, without any toolkit: the stress colour scale and the
// colour bar's rows, the visibility band, the symbols' strokes, and the view commands
// (zoom bounds, wheel notches, held arrows).
#include "DessinTest.h"

#include "core/ElemFin.h"
#include "ui/drawing/DessinModele.h"

#include <cmath>
#include <limits>

using namespace dessin_test;

namespace {

constexpr double kBas = 0.8333333333333334;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct CasTeinte {
    double s, c, degres;
};

TEST(EchelleCouleurs, TeinteDeLaContrainte)
{
    const CasTeinte cas[] = {
        {100, 100, 0},   {150, 100, 0},   {50, 100, 150},  {0, 100, 300},   {-20, 100, 300}, {20, 100, 240},
        {80, 100, 60},
        // A top of 0 (automatic scale, nothing stressed) or values that are not numbers:
        // the bottom of the scale, never an undefined hue.
        {0, 0, 300},     {10, 0, 300},    {-10, 0, 300},   {kNaN, 100, 300}, {50, kNaN, 300}, {50, kInf, 300},
        {kInf, 100, 300},
    };
    for (const CasTeinte& k : cas) {
        const double h = DessinModele::TeinteContrainte(k.s, k.c);
        EXPECT_FALSE(std::isnan(h)) << k.s << " / " << k.c;
        EXPECT_NEAR(h * 360, k.degres, 1e-9) << k.s << " / " << k.c;
    }
}

TEST(EchelleCouleurs, CouleursDesTeintes)
{
    struct {
        double h;
        Couleur c;
    } cas[] = {{0, {255, 0, 0}},       {1.0 / 6, {255, 255, 0}}, {1.0 / 3, {0, 255, 0}}, {0.5, {0, 255, 255}},
               {2.0 / 3, {0, 0, 255}}, {kBas, {255, 0, 255}},    {kNaN, {255, 0, 0}}};
    for (const auto& k : cas) EXPECT_EQ(CouleurTeinte(k.h), k.c) << k.h;

    EXPECT_EQ(DessinModele::blueColor(), (Couleur{22, 33, 204}));
    EXPECT_EQ(DessinModele::magentacolor(), (Couleur{130, 84, 209}));
    EXPECT_EQ(DessinModele::graycolor(), (Couleur{190, 190, 190}));
    EXPECT_EQ(DessinModele::yellowColor(), (Couleur{255, 234, 22}));
}

TEST(EchelleCouleurs, LignesDeLaBarre)
{
    // Row y of a bar H high stands for the stress c (1 - y / H): the same scale.
    EXPECT_DOUBLE_EQ(DessinModele::TeinteEchelle(0, 370), 0.0);
    EXPECT_NEAR(DessinModele::TeinteEchelle(185, 370) * 360, 150, 1e-9);
    EXPECT_NEAR(DessinModele::TeinteEchelle(369, 370) * 360, 299.19, 0.01);
    EXPECT_NEAR(DessinModele::TeinteEchelle(205, 206) * 360, 298.54, 0.01);
    EXPECT_NEAR(DessinModele::TeinteEchelle(185, 370), DessinModele::TeinteContrainte(50, 100), 1e-12);
    EXPECT_DOUBLE_EQ(DessinModele::TeinteEchelle(3, 0), 0.0);
}

TEST(Visibilite, BandeAutourDuCanevas)
{
    DessinModele d;
    d.Marge = 100;
    d.Largeur = 400;
    d.Hauteur = 300;
    EXPECT_TRUE(d.InAffichage(-100, 0));
    EXPECT_TRUE(d.InAffichage(500, 400));
    EXPECT_FALSE(d.InAffichage(-101, 0));
    EXPECT_FALSE(d.InAffichage(501, 0));
    EXPECT_FALSE(d.InAffichage(0, 401));
    EXPECT_FALSE(d.InAffichage(std::numeric_limits<int64_t>::min(), 0));
}

// ---- symbols ----

std::vector<ListeDessin::Trace> Lignes(const ListeDessin& l)
{
    std::vector<ListeDessin::Trace> v;
    for (const auto& t : l.Traces())
        if (t.sorte == S::Ligne) v.push_back(t);
    return v;
}

TEST(Symboles, ArcParCordesTronquees)
{
    DessinModele d;
    ListeDessin g(400, 400);
    d.DrawArc(g, 100, 100, 5, 180, 360);
    const double attendus[11][2] = {{95, 100},  {95, 101},  {95, 102},  {97, 104}, {98, 104}, {100, 105},
                                    {101, 104}, {102, 104}, {104, 102}, {104, 101}, {105, 99}};
    const auto l = Lignes(g);
    ASSERT_EQ(l.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(l[i].x1, attendus[i][0]) << i;
        EXPECT_EQ(l[i].y1, attendus[i][1]) << i;
        EXPECT_EQ(l[i].x2, attendus[i + 1][0]) << i;
        EXPECT_EQ(l[i].y2, attendus[i + 1][1]) << i;
    }
    ListeDessin vide(400, 400);
    d.DrawArc(vide, 100, 100, 5, 300, 200);
    EXPECT_TRUE(vide.Traces().empty());
    ListeDessin grand(400, 400);
    d.DrawArc(grand, 100, 100, 18, 45, 315);
    const auto lg = Lignes(grand);
    ASSERT_EQ(lg.size(), 15u);
    EXPECT_EQ(lg.front().x1, 112);
    EXPECT_EQ(lg.front().y1, 87);
    EXPECT_EQ(lg.back().x2, 112);
    EXPECT_EQ(lg.back().y2, 112);
}

TEST(Symboles, FlecheEtSesBarbes)
{
    DessinModele d;
    ListeDessin g(400, 400);
    d.DrawFleche(g, 0, 0, 100, 0);
    const auto l = Lignes(g);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].x1, 0);
    EXPECT_EQ(l[0].x2, 100);
    // 75 turned by +10 and -10 degrees: 75 cos 10 = 73.86, 75 sin 10 = 13.02.
    EXPECT_NEAR(l[1].x1, 73.86, 0.005);
    EXPECT_NEAR(l[1].y1, 13.02, 0.005);
    EXPECT_NEAR(l[2].x1, 73.86, 0.005);
    EXPECT_NEAR(l[2].y1, -13.02, 0.005);
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(l[i].x2, 100);

    // No length: three strokes on the point, nothing divided.
    ListeDessin z(400, 400);
    d.DrawFleche(z, 50, 50, 50, 50);
    for (const auto& t : Lignes(z)) EXPECT_TRUE(t.x1 == 50 && t.y1 == 50 && t.x2 == 50 && t.y2 == 50);
}

TEST(Symboles, DisqueNumeroEtValeur)
{
    DessinModele d;
    ListeDessin g(400, 400);
    g.SetCouleur(DessinModele::blueColor());
    d.DrawPoint(g, 50, 60);
    d.DrawNum(g, 50, 60, 12);
    d.DrawDble(g, 5, 6, 123);
    ASSERT_EQ(g.Traces().size(), 3u);
    const auto& disque = g.Traces()[0];
    EXPECT_EQ(disque.sorte, S::Disque);
    EXPECT_EQ(disque.x1, 47);
    EXPECT_EQ(disque.y1, 57);
    EXPECT_EQ(disque.x2, 6);
    EXPECT_EQ(disque.couleur, DessinModele::blueColor());
    EXPECT_EQ(g.Texte(g.Traces()[1]), "12");
    EXPECT_EQ(g.Traces()[1].x1, 50);
    EXPECT_EQ(g.Traces()[1].y1, 57);
    EXPECT_EQ(g.Traces()[2].sorte, S::Valeur);
    EXPECT_EQ(g.Texte(g.Traces()[2]), Module1::FormatNombre(123));
    // The value is written in the caller's colour.
    EXPECT_EQ(g.Traces()[2].couleur, DessinModele::blueColor());
}

// With the stand-in figures: 7 pixels a character, ascent 11, descent 3, a line of 15,
// so labels keep 15 pixels apart.
struct CasEtiquette {
    const char* nom;
    double x, y;  // the second label's baseline, the first "123" at (100, 100)
    bool valeur;  // the second is a value in its box
    bool groupe;  // both of one thing
    bool place;
};

TEST(Etiquettes, UneEtiquetteSeulementOuElleTrouvePlace)
{
    // "123" spans 100..121 across, 89..103 down.
    const CasEtiquette cas[] = {
        {"on top of it", 105, 100, false, false, false},
        {"touching on the right", 121, 100, false, false, false},
        {"14 pixels to the right", 135, 100, false, false, false},
        {"15 pixels to the right", 136, 100, false, false, true},
        {"15 pixels below", 100, 129, false, false, true},
        {"14 pixels below", 100, 128, false, false, false},
        {"value 15 pixels below", 100, 118, true, false, true},
        {"value 5 pixels below", 100, 108, true, false, false},
        {"value of the same element, 5 below", 100, 108, true, true, true},
        {"same element, overlapping", 105, 100, false, true, false},
        {"off the canvas", 105, -50, false, false, true},
    };
    for (const CasEtiquette& k : cas) {
        ListeDessin g(400, 300);
        std::unique_ptr<ListeDessin::Groupe> groupe;
        if (k.groupe) groupe = std::make_unique<ListeDessin::Groupe>(g);
        ASSERT_TRUE(g.TexteLibre(100, 100, "123")) << k.nom;
        const bool place = k.valeur ? g.ValeurLibre(k.x, k.y, "4.5") : g.TexteLibre(k.x, k.y, "45");
        EXPECT_EQ(place, k.place) << k.nom;
        EXPECT_EQ(g.Traces().size(), k.place ? 2u : 1u) << k.nom;
    }
}

TEST(Etiquettes, LesNumerosDUnNuageSEspacent)
{
    // A number every 5 pixels over the whole canvas: those kept never come within a
    // line of each other, and enough are kept to read the canvas by.
    DessinModele d;
    ListeDessin g(300, 200);
    int64_t n = 0;
    for (int64_t y = 0; y < 200; y += 5)
        for (int64_t x = 0; x < 300; x += 5) d.DrawNum(g, x, y, ++n);
    const std::vector<ListeDessin::Trace>& t = g.Traces();
    EXPECT_GT(t.size(), 20u);
    EXPECT_LT(t.size(), 200u);
    const BoiteDessin canevas{0, 0, 300, 200};
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = i + 1; j < t.size(); ++j) {
            BoiteDessin a = g.Boite(t[i]);
            const BoiteDessin b = g.Boite(t[j]);
            if (!a.Coupe(canevas) || !b.Coupe(canevas)) continue;
            a.x0 -= g.Ecart();
            a.y0 -= g.Ecart();
            a.x1 += g.Ecart();
            a.y1 += g.Ecart();
            EXPECT_FALSE(a.Coupe(b)) << i << " " << j;
        }
    // Emptied for the next paint, the canvas is free again; a plain text is never refused.
    g.Vide();
    EXPECT_TRUE(g.TexteLibre(100, 100, "1"));
    g.Texte(100, 100, "X");
    EXPECT_EQ(g.Traces().size(), 2u);
}

TEST(Symboles, MomentSousLeSeuil)
{
    DessinModele d;
    struct {
        double m;
        bool dessine;
        double yPointe;
    } cas[] = {{0.000005, false, 0}, {0, false, 0}, {kNaN, false, 0}, {0.00001, true, 112}, {-3, true, 88}};
    for (const auto& k : cas) {
        ListeDessin g(400, 400);
        g.SetCouleur(DessinModele::blueColor());
        g.SetPlume(3);
        d.DrawMom(g, 100, 100, k.m, 0);
        EXPECT_EQ(!g.Traces().empty(), k.dessine) << k.m;
        if (!k.dessine) {
            EXPECT_EQ(g.CouleurCourante(), DessinModele::blueColor());
            EXPECT_EQ(g.Plume(), 3);
            continue;
        }
        const auto l = Lignes(g);
        EXPECT_EQ(l[l.size() - 2].y1, k.yPointe) << k.m;
        EXPECT_EQ(l.front().couleur, DessinModele::GreenColor());
        EXPECT_EQ(g.CouleurCourante(), DessinModele::BlackColor());
        EXPECT_EQ(g.Plume(), 1);
    }
}

TEST(Symboles, AppuiEtEncastrementTournes)
{
    DessinModele d;
    // The plate is the third stroke of a roller support; the wall the first of a clamp.
    struct {
        double angle;
        double x1, y1, x2, y2;
    } appui[] = {{0, 109, 90, 109, 110}, {3.141592654, 91, 110, 91, 90}, {1.570796327, 110, 109, 90, 109}};
    for (const auto& k : appui) {
        ListeDessin g(400, 400);
        d.DrawAppui(g, 100, 100, k.angle);
        EXPECT_EQ(Compte(g, S::Cercle), 3);
        const auto l = Lignes(g);
        ASSERT_EQ(l.size(), 9u);
        EXPECT_NEAR(l[2].x1, k.x1, 1e-6) << k.angle;
        EXPECT_NEAR(l[2].y1, k.y1, 1e-6) << k.angle;
        EXPECT_NEAR(l[2].x2, k.x2, 1e-6) << k.angle;
        EXPECT_NEAR(l[2].y2, k.y2, 1e-6) << k.angle;
        EXPECT_EQ(l[2].couleur, DessinModele::redcolor());
        EXPECT_EQ(l[2].plume, 2);
        EXPECT_EQ(g.CouleurCourante(), DessinModele::BlackColor());
        EXPECT_EQ(g.Plume(), 1);
    }
    ListeDessin m0(400, 400), m90(400, 400);
    d.DrawMasse(m0, 100, 100, 0);
    d.DrawMasse(m90, 100, 100, 1.570796327);
    ASSERT_EQ(Lignes(m0).size(), 6u);
    EXPECT_NEAR(Lignes(m0)[0].x1, 97, 1e-6);  // wall left of the node
    EXPECT_NEAR(Lignes(m0)[0].x2, 97, 1e-6);
    EXPECT_NEAR(Lignes(m90)[0].y1, 103, 1e-6);  // below it, model angle up means wall down
    EXPECT_NEAR(Lignes(m90)[0].y2, 103, 1e-6);
}

TEST(Symboles, TraitMixte)
{
    DessinModele d;
    ListeDessin g(400, 400);
    d.DrawMixteFin(g, 50, 300, 50, 100);
    const auto l = Lignes(g);
    // Periods start at y = 100, 125, ..., 300: nine of them, two dashes each.
    ASSERT_EQ(l.size(), 18u);
    EXPECT_EQ(l[0].y1, 100);
    EXPECT_EQ(l[0].y2, 110);
    EXPECT_EQ(l[1].y1, 115);
    EXPECT_EQ(l[1].y2, 120);
    EXPECT_EQ(l[2].y1, 125);
    EXPECT_EQ(l.back().y2, 320);
    // A point, or an endless line, draws nothing and returns.
    for (auto p : {std::array<int64_t, 4>{50, 50, 50, 50}, std::array<int64_t, 4>{80, 50, 20, 50},
                   std::array<int64_t, 4>{0, 0, 0, std::numeric_limits<int64_t>::min()}}) {
        ListeDessin z(400, 400);
        d.DrawMixteFin(z, p[0], p[1], p[2], p[3]);
        EXPECT_TRUE(Lignes(z).empty());
    }
}

TEST(Symboles, TraitsLointainsRamenesAuCanevas)
{
    ListeDessin g(400, 300);
    g.Ligne(200, 150, 1e18, 150);
    g.Ligne(200, 150, kNaN, 150);
    g.Ligne(-1e12, -1e12, -1e12 + 5, -1e12);  // wholly outside
    ASSERT_EQ(g.Traces().size(), 1u);
    EXPECT_EQ(g.Traces()[0].x1, 200);
    EXPECT_NEAR(g.Traces()[0].x2, 400 + ListeDessin::Bande, 1e-6);
    g.Surface({{200, 150}, {1e15, 150}, {200, 1e15}});
    const auto& s = g.Traces().back();
    ASSERT_EQ(s.sorte, S::Surface);
    for (int32_t i = 0; i < s.nombre; ++i) {
        EXPECT_LE(g.Points()[size_t(s.debut + i)].x, 400 + ListeDessin::Bande);
        EXPECT_LE(g.Points()[size_t(s.debut + i)].y, 300 + ListeDessin::Bande);
    }
}

// ---- view commands ----

// A view with a fitted scale of 2 that counts its projection rebuilds.
class VueTest : public DessinModele {
public:
    VueTest()
    {
        echX = 2;
        echAjuste_ = 2;
    }
    int refaites = 0;

protected:
    void RefaitProjection() override { ++refaites; }
};

TEST(Vue, ZoomParPasEtBorne)
{
    VueTest v;
    v.Zoom(1.1);
    v.Zoom(0.9);
    EXPECT_NEAR(v.echX, 2 * 0.99, 1e-12);
    EXPECT_EQ(v.refaites, 2);
    for (int i = 0; i < 500; ++i) v.Zoom(0.9);
    EXPECT_DOUBLE_EQ(v.echX, 2 * DessinModele::ZoomMin);
    for (int i = 0; i < 1000; ++i) v.Zoom(1.1);
    EXPECT_DOUBLE_EQ(v.echX, 2 * DessinModele::ZoomMax);
    const double avant = v.echX;
    for (double f : {0.0, -1.0, kNaN, kInf}) v.Zoom(f);
    EXPECT_EQ(v.echX, avant);
}

TEST(Vue, MoletteParCrans)
{
    struct {
        int64_t cx, cy;
        bool alt;
        double ech;
        int64_t x, y;
    } cas[] = {
        {0, 1, true, 2.2, 0, 0},           // away from the user: closer
        {0, -1, true, 1.8, 0, 0},
        {1, 0, true, 2.2, 0, 0},           // Alt turned the vertical wheel horizontal
        {0, 2, true, 2 * 1.1 * 1.1, 0, 0},
        {2, -3, false, 2, 40, -60},        // pans 20 pixels a notch, scale untouched
        {0, 0, true, 2, 0, 0},
    };
    for (const auto& k : cas) {
        VueTest v;
        v.Molette(k.cx, k.cy, k.alt);
        EXPECT_NEAR(v.echX, k.ech, 1e-12) << k.cx << " " << k.cy;
        EXPECT_EQ(v.XEcran, k.x);
        EXPECT_EQ(v.YEcran, k.y);
    }
    // A flood of notches keeps a positive scale within its bounds.
    VueTest v;
    v.Molette(0, -1000000, true);
    EXPECT_GT(v.echX, 0);
    EXPECT_GE(v.echX, 2 * DessinModele::ZoomMin);
    v.Molette(1000000, 1000000, false);
    EXPECT_GT(v.XEcran, 0);
}

TEST(Vue, FlechesTenuesEtTouches)
{
    struct {
        bool g, d, b, h;
        const char* texte;
        int64_t x, y;
        double ech;
    } cas[] = {
        {true, false, false, true, "a", -20, -20, 2},
        {true, true, false, false, "", 0, 0, 2},
        {false, false, true, false, "", 0, 20, 2},
        {false, false, false, false, "+", 0, 0, 2.2},
        {false, false, false, false, "-", 0, 0, 1.8},
        {false, false, false, false, "x", 0, 0, 2},
    };
    for (const auto& k : cas) {
        VueTest v;
        EXPECT_TRUE(v.Touche(k.g, k.d, k.b, k.h, k.texte));
        EXPECT_EQ(v.XEcran, k.x) << k.texte;
        EXPECT_EQ(v.YEcran, k.y) << k.texte;
        EXPECT_NEAR(v.echX, k.ech, 1e-12) << k.texte;
    }
}

}  // namespace
