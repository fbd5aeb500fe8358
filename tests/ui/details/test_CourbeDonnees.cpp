// The curve canvas's geometry: scale, station points, cursor column, read-out and the
// strokes of one paint, on a 669 x 159 canvas with the margin of 80 (span 509 pixels,
// bar line at 79.5, largest value 49.5 pixels from it).
#include "common/Module1.h"
#include "ui/details/CourbeDonnees.h"
#include "ui/drawing/ListeDessin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int64_t W = 669, H = 159;

class CourbeDonneesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ent_ = Module1::NbDigitEntier;
        dec_ = Module1::NbDigitDeci;
        Module1::NbDigitEntier = 8;
        Module1::NbDigitDeci = 3;
        c.Event_Opening();
        c.lg = 1000;
        c.nameX = "u=";
        c.uniteX = "mm";
        c.nameY = "dv=";
        c.uniteY = "mm";
        for (int i = 0; i <= 10; ++i) c.abscisseX[size_t(i)] = 100.0 * i;
    }
    void TearDown() override
    {
        Module1::NbDigitEntier = ent_;
        Module1::NbDigitDeci = dec_;
    }
    void Valeurs(const std::vector<double>& v)
    {
        for (size_t i = 0; i < 11; ++i) c.DefY[i] = v[i];
    }
    // Texts 7 pixels a character, 15 high.
    ListeDessin Dessin() const
    {
        ListeDessin l(W, H);
        c.Dessine(l, [](const std::string& s, double& w, double& h) {
            w = 7.0 * double(s.size()) + 0.5;
            h = 15;
        });
        return l;
    }
    CourbeDonnees c;
    int64_t ent_ = 0, dec_ = 0;
};

}  // namespace

TEST(CourbeDonneesNeuve, StartsWithSixStationsAndOpensWithElevenAndTheMargin)
{
    CourbeDonnees c;
    EXPECT_EQ(c.abscisseX.size(), 6u);
    EXPECT_EQ(c.DefY.size(), 6u);
    EXPECT_EQ(c.marge, 0);
    EXPECT_FALSE(c.Trace());
    c.Event_Opening();
    EXPECT_EQ(c.abscisseX.size(), 11u);
    EXPECT_EQ(c.DefY.size(), 11u);
    EXPECT_EQ(c.marge, 80);
}

TEST_F(CourbeDonneesTest, TheLargestMagnitudeStandsThirtyPixelsFromAnEdge)
{
    struct Cas {
        const char* nom;
        std::vector<double> v;
        int station;
        double y;  // expected pixel row of that station
    } cas[] = {
        {"rising to 10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 30.0},
        {"falling to -10", {0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10}, 10, 129.0},
        {"+5 and -5: the positive", {0, 0, 0, 5, 0, 0, 0, -5, 0, 0, 0}, 3, 30.0},
        {"+5 and -5: the negative", {0, 0, 0, 5, 0, 0, 0, -5, 0, 0, 0}, 7, 129.0},
        {"all zero: flat on the bar", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, 79.5},
        {"too small to tell from 0: scale 1", {0, 0, 0, 0, 0, 1e-12, 0, 0, 0, 0, 0}, 5, 79.5 - 1e-12},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        Valeurs(k.v);
        const double e = c.Echelle(H);
        EXPECT_TRUE(std::isfinite(e));
        EXPECT_NEAR(c.Station(k.station, W, H, e).y, k.y, 1e-9);
    }
    // Abscissa 0 at the left margin, the length at the right one.
    Valeurs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_DOUBLE_EQ(c.Station(0, W, H, 4.95).x, 80.0);
    EXPECT_DOUBLE_EQ(c.Station(10, W, H, 4.95).x, 589.0);
    EXPECT_DOUBLE_EQ(c.Station(3, W, H, 4.95).x, 80.0 + 300.0 * 509.0 / 1000.0);
}

TEST_F(CourbeDonneesTest, CursorStandsAtItsPercentageAndReadsTheStationsAroundIt)
{
    Valeurs({0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100});
    struct Cas {
        int64_t t;
        int64_t colonne;
        double x, y;
    } cas[] = {
        {0, 80, 0, 0},
        {30, 232, 300, 9},        // 509 x 0.3 + 80 = 232.7
        {35, 258, 350, 12.5},     // halfway between stations 3 and 4
        {37, 268, 370, 13.9},     // s = 3.7: 9 + 0.7 x 7
        {100, 589, 1000, 100},
        {150, 589, 1000, 100},    // beyond the slider: held at its end
        {-5, 80, 0, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.t);
        c.t = k.t;
        EXPECT_EQ(c.Curseur(W), k.colonne);
        double x = -1, y = -1;
        c.Lecture(x, y);
        EXPECT_NEAR(x, k.x, 1e-9);
        EXPECT_NEAR(y, k.y, 1e-9);
    }
}

TEST_F(CourbeDonneesTest, UnevenStationsReadTheirOwnAbscissaWhileTheCursorKeepsItsPercentage)
{
    // The stations of a beam split into ten: 0, L/18, 3L/18, ..., 17L/18, L.
    c.abscisseX[0] = 0;
    for (int i = 1; i <= 9; ++i) c.abscisseX[size_t(i)] = 1000.0 * (2 * i - 1) / 18.0;
    c.abscisseX[10] = 1000;
    c.t = 10;
    double x = 0, y = 0;
    c.Lecture(x, y);
    EXPECT_NEAR(x, 1000.0 / 18.0, 1e-9);
    EXPECT_EQ(c.Curseur(W), 130);  // 10 % of the span
    EXPECT_EQ(c.EtiquetteX(x), "u=55.556mm");
}

TEST_F(CourbeDonneesTest, LabelsJoinNameNumberAndUnitWithoutBlanks)
{
    EXPECT_EQ(c.EtiquetteX(500), "u=500.000mm");
    EXPECT_EQ(c.EtiquetteY(-125.0031), "dv=-125.003mm");
}

TEST_F(CourbeDonneesTest, APaintDrawsBarDiscsTenSegmentsTheCursorAndTwoCentredLabels)
{
    Valeurs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    c.t = 50;
    const ListeDessin l = Dessin();
    const auto& t = l.Traces();
    ASSERT_EQ(t.size(), 16u);
    const Couleur noir{0, 0, 0}, rouge{255, 0, 0};
    for (const auto& s : t) EXPECT_EQ(s.plume, 3);
    // The bar, 80 pixels from each side, and its discs.
    EXPECT_EQ(t[0].sorte, ListeDessin::Sorte::Ligne);
    EXPECT_EQ(t[0].couleur, noir);
    EXPECT_DOUBLE_EQ(t[0].x1, 80);
    EXPECT_DOUBLE_EQ(t[0].x2, 589);
    EXPECT_DOUBLE_EQ(t[0].y1, 79.5);
    EXPECT_EQ(t[1].sorte, ListeDessin::Sorte::Disque);
    EXPECT_DOUBLE_EQ(t[1].x1, 74);
    EXPECT_DOUBLE_EQ(t[1].y1, 73.5);
    EXPECT_DOUBLE_EQ(t[2].x1, 583);
    // The curve in red, station to station.
    for (size_t i = 3; i < 13; ++i) {
        EXPECT_EQ(t[i].sorte, ListeDessin::Sorte::Ligne);
        EXPECT_EQ(t[i].couleur, rouge);
    }
    EXPECT_DOUBLE_EQ(t[12].x2, 589);
    EXPECT_DOUBLE_EQ(t[12].y2, 30);
    // The cursor from 20 to H - 20 at 50 %: 509 / 2 + 80 = 334.5, truncated.
    EXPECT_DOUBLE_EQ(t[13].x1, 334);
    EXPECT_DOUBLE_EQ(t[13].y1, 20);
    EXPECT_DOUBLE_EQ(t[13].y2, 139);
    // "u=500.000mm" is 11 characters, 77.5 pixels measured, 77 kept.
    EXPECT_EQ(l.Texte(t[14]), "u=500.000mm");
    EXPECT_DOUBLE_EQ(t[14].x1, 334 - 38.5);
    EXPECT_DOUBLE_EQ(t[14].y1, 17);
    EXPECT_EQ(l.Texte(t[15]), "dv=5.000mm");
    EXPECT_DOUBLE_EQ(t[15].x1, 334 - 35);
    EXPECT_DOUBLE_EQ(t[15].y1, 154);
    // Painting again draws the same.
    EXPECT_EQ(Dessin().Traces().size(), t.size());
}

TEST_F(CourbeDonneesTest, NoLengthOrNoFiniteValueDrawsTheBareBar)
{
    struct Cas {
        const char* nom;
        double lg;
        double valeur;
    } cas[] = {
        {"not loaded yet", 0.0, 0.0},
        {"element of no length", 0.0, 3.0},
        {"infinite length", std::numeric_limits<double>::infinity(), 3.0},
        {"NaN value", 1000.0, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        c.lg = k.lg;
        c.DefY[4] = k.valeur;
        const ListeDessin l = Dessin();
        ASSERT_EQ(l.Traces().size(), 3u);
        EXPECT_EQ(l.Traces()[0].sorte, ListeDessin::Sorte::Ligne);
    }
    // A canvas laid out before it opened (six stations) draws the bar alone too.
    CourbeDonnees neuve;
    neuve.lg = 1000;
    ListeDessin l(W, H);
    neuve.Dessine(l, [](const std::string&, double& w, double& h) { w = h = 0; });
    EXPECT_EQ(l.Traces().size(), 3u);
}
