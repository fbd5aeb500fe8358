// Section values of the four shapes against their closed forms, worked out here from
// the textbook formulas (circle: A = pi r^2, J = pi r^4 / 2; rectangle: I = b h^3 / 12;
// hollow sections as the outer minus the inner one).
#include "ui/dialogs/CaractSection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double pi = std::acos(-1.0);

struct Attendu {
    const char* nom;
    CaractSection obtenu;
    bool valide;
    double A, Iu, Iv, Iw, fu, fv, fw;
};

CaractSection TubeOuVide(double D, double E, bool& ok)
{
    CaractSection s;
    ok = CaractSection::Tube(D, E, s);
    return s;
}

CaractSection TubeRectOuVide(double H, double B, double E, bool& ok)
{
    CaractSection s;
    ok = CaractSection::TubeRectangle(H, B, E, s);
    return s;
}

void Compare(const Attendu& a)
{
    SCOPED_TRACE(a.nom);
    // The calculators' pi has ten digits: a relative gap of 1.3e-10 at most.
    auto proche = [](double obtenu, double attendu) {
        EXPECT_NEAR(obtenu, attendu, 1e-9 * std::max(1.0, std::fabs(attendu)));
    };
    proche(a.obtenu.aire, a.A);
    proche(a.obtenu.inertieU, a.Iu);
    proche(a.obtenu.inertieV, a.Iv);
    proche(a.obtenu.inertieW, a.Iw);
    proche(a.obtenu.fibreU, a.fu);
    proche(a.obtenu.fibreV, a.fv);
    proche(a.obtenu.fibreW, a.fw);
}

}  // namespace

TEST(CaractSection, EachShapeGivesItsClosedForms)
{
    bool t1 = false, t2 = false, t3 = false, t4 = false;
    const Attendu cas[] = {
        // r = 5: A = 25 pi, J = pi 5^4 / 2 = 312.5 pi, I = J / 2.
        {"round D 10", CaractSection::Rond(10), true, 25 * pi, 312.5 * pi, 156.25 * pi, 156.25 * pi, 5, 5, 5},
        // Outer r 5, inner r 4: A = pi (25 - 16), J = pi (625 - 256) / 2.
        {"round tube D 10 E 1", TubeOuVide(10, 1, t1), true, 9 * pi, 184.5 * pi, 92.25 * pi, 92.25 * pi, 5, 5, 5},
        // A wall of half the diameter is the full disc.
        {"round tube D 10 E 5", TubeOuVide(10, 5, t2), true, 25 * pi, 312.5 * pi, 156.25 * pi, 156.25 * pi, 5, 5, 5},
        // Iv = 6 * 4^3 / 12 = 32, Iw = 4 * 6^3 / 12 = 72, half-diagonal sqrt(36 + 16) / 2.
        {"rectangle 6 x 4", CaractSection::Rectangle(6, 4), true, 24, 104, 32, 72, std::sqrt(52.0) / 2, 3, 2},
        // Inner 4 x 2: A = 24 - 8, Iv = 32 - 4 * 8 / 12, Iw = 72 - 2 * 64 / 12.
        {"rectangular tube 6 x 4 E 1", TubeRectOuVide(6, 4, 1, t3), true, 16, 272.0 / 3, 88.0 / 3, 184.0 / 3,
         std::sqrt(52.0) / 2, 3, 2},
        // Inner width 0: the full rectangle.
        {"rectangular tube 6 x 4 E 2", TubeRectOuVide(6, 4, 2, t4), true, 24, 104, 32, 72, std::sqrt(52.0) / 2, 3, 2},
    };
    for (const Attendu& a : cas) Compare(a);
    EXPECT_TRUE(t1 && t2 && t3 && t4);
}

TEST(CaractSection, AWallThickerThanHalfTheSizeOrNegativeHasNoSection)
{
    struct Cas {
        const char* nom;
        bool ok;
    };
    CaractSection s;
    s.aire = 123;
    const Cas cas[] = {
        {"round tube D 10 E 6 (inner -2)", CaractSection::Tube(10, 6, s)},
        {"round tube D 10 E 10", CaractSection::Tube(10, 10, s)},
        {"round tube E -1 (inner above outer)", CaractSection::Tube(10, -1, s)},
        {"rectangular tube 6 x 4 E 2.5 (inner width -1)", CaractSection::TubeRectangle(6, 4, 2.5, s)},
        {"rectangular tube 20 x 10 E 6", CaractSection::TubeRectangle(20, 10, 6, s)},
        {"rectangular tube E -1", CaractSection::TubeRectangle(6, 4, -1, s)},
        {"round tube E NaN", CaractSection::Tube(10, std::nan(""), s)},
    };
    for (const Cas& c : cas) {
        EXPECT_FALSE(c.ok) << c.nom;
    }
    EXPECT_EQ(s.aire, 123) << "a refused tube leaves the values alone";
}
