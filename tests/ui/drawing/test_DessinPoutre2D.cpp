// The plane frame as the frame model computes it: the deflected curve of the default
// cantilever against beam theory, and a beam split by its distributed load drawn in
// ten parts all in the beam's stress colour, its load on the displaced sub-nodes.
#include "DessinTest.h"

#include "models/Poutre2D.h"

#include <cmath>
#include <limits>

using namespace dessin_test;

namespace {

std::shared_ptr<Poutre2D> Console()
{
    auto m = std::make_shared<Poutre2D>();
    m->iElemFin();
    return m;
}

TEST(DessinPoutre2D, CourbeDeLaConsoleSelonLaTheorieDesPoutres)
{
    // L = 1000, E = 200000, I = 13333, tip load 100 down: tip deflection
    // P L^3 / 3EI = 12.5003, tip rotation -P L^2 / 2EI = -0.018751, and the elastic line
    // y(x) = -P x^2 (3L - x) / 6EI, -3.90634 at mid-span.
    auto m = Console();
    IhmRecorder ihm;
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    const double EI = 200000.0 * 13333;
    EXPECT_NEAR(m->FindDeplacementU(2, 2), -100 * 1e9 / (3 * EI), 1e-4);
    EXPECT_NEAR(m->FindDeplacementU(2, 3), -100 * 1e6 / (2 * EI), 1e-6);
    auto d = Plan(m, 2);
    // The view draws the cubic between the displaced ends, leaving each along the
    // chord turned by its rotation.
    std::array<DessinPlan::PointModele, 11> p;
    const double v2 = m->FindDeplacementU(2, 2), r2 = m->FindDeplacementU(2, 3);
    ASSERT_TRUE(DessinPlan::CourbePoutre(0, 0, 1000, v2, 1000, 0, 0, r2, p));
    const double x5 = p[5].x;
    EXPECT_NEAR(x5, 500, 0.1);
    EXPECT_NEAR(p[5].y, -100 * x5 * x5 * (3000 - x5) / (6 * EI), 0.01);
    // Drawn in one part of ten segments at the top of the automatic scale.
    m->contrainte5 = 1;
    m->PrefAffReac = 0;
    const ListeDessin g = Peint(*d);
    EXPECT_NEAR(m->contrainte4, std::sqrt(std::pow(100.0 * 1000 * 10 / 13333, 2) + 3 * std::pow(100.0 / 400, 2)), 1e-3);
    EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 0, 0}), 10);
    EXPECT_EQ(ihm.beeps, 1);  // the calculation's
}

TEST(DessinPoutre2D, PoutreDecoupeeParSaChargeRepartie)
{
    auto m = Console();
    m->NFREPu = 1;
    Remplit(*m->cFREPu, m->cFREPu->NbColonnes, {{1, 0, -0.1}});
    IhmRecorder ihm;
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul);
    ASSERT_LT(m->cCONECu->Get(1, 8), 0);  // split into ten
    m->contrainte5 = 1;
    m->PrefAffReac = 0;
    m->PrefAffFext = 1;
    auto d = Plan(m, 2);
    const ListeDessin g = Peint(*d);
    // All ten parts red: the beam's envelope is the scale's top.
    EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 0, 0}), 100);
    const std::vector<std::string> t = Textes(g);
    EXPECT_EQ(std::count(t.begin(), t.end(), Module1::FormatNombre(m->contrainte4)), 1);
    // Eleven load arrows (three strokes each) at the displaced sub-element nodes.
    EXPECT_EQ(Compte(g, S::Ligne, DessinModele::blueColor()), 33);
    EXPECT_EQ(ihm.beeps, 1);
}

// A beam whose stored link names no element of the calculation: neither the beam nor
// its load is drawn, and the link is never negated or added to past its range.
TEST(DessinPoutre2D, UnLienHorsDesElementsNeDessineRien)
{
    // 0: the link as calculated, the ten parts and their eleven arrows.
    for (double lien : {0.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -5.0, 11.0}) {
        SCOPED_TRACE(lien);
        auto m = Console();
        m->NFREPu = 1;
        Remplit(*m->cFREPu, m->cFREPu->NbColonnes, {{1, 0, -0.1}});
        IhmRecorder ihm;
        m->CalculSysteme();
        ASSERT_TRUE(m->bCalcul);
        if (lien != 0.0) m->cCONECu->Put(1, 8, lien);
        m->contrainte5 = 1;
        m->PrefAffReac = 0;
        m->PrefAffFext = 1;
        auto d = Plan(m, 2);
        const ListeDessin g = Peint(*d);
        EXPECT_EQ(Compte(g, S::Ligne, Couleur{255, 0, 0}), lien == 0.0 ? 100 : 0);
        EXPECT_EQ(Compte(g, S::Ligne, DessinModele::blueColor()), lien == 0.0 ? 33 : 0);
    }
}

}  // namespace
