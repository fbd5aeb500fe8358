// The mesher over many perimeters and sizes: each run gives a sound mesh, or no mesh and
// one message that names the cause; never a hole, an overlap or a stray beep.
#include "IhmRecorder.h"
#include "PerimetresTest.h"

#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/VerifMaillage.h"
#include "mesh/maillage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

using namespace mailleur;

namespace {

// The messages a run may end on instead of a mesh: the perimeter's own faults.
bool CauseNommee(const std::string& m)
{
    for (const std::string& t : {Module1::erreur38(), Module1::erreur52(), Module1::erreur53()})
        if (m.rfind(t, 0) == 0) return true;
    return false;
}

// One run judged as the mesh request would take it; true when it gave a mesh.
bool Juge(const std::vector<Pt>& poly, double taille)
{
    IhmRecorder rec;
    auto m = Mailleur(poly, taille);
    m->doMaillage();
    if (m->ElementsConstruits) {
        const VerifMaillage v(*m->Perimetre, *m->Points, *m->Elements, 3);
        EXPECT_TRUE(v.Valide()) << v.Texte();
        EXPECT_TRUE(rec.Alerts().empty());
        return true;
    }
    EXPECT_EQ(rec.messages.size(), 1u);
    for (const std::string& m : rec.messages) EXPECT_TRUE(CauseNommee(m)) << m;
    EXPECT_EQ(rec.beeps, 1);
    return false;
}

// A test name from a row name: letters and digits only.
std::string Nom(const std::string& s)
{
    std::string r;
    bool majuscule = true;
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            r += majuscule ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            majuscule = false;
        } else {
            majuscule = true;
        }
    }
    return r;
}

class MaillageProprietes : public ::testing::TestWithParam<Perimetre> {};

// The finest size of a shape: a thirtieth of it, or finer where its sides are shorter,
// so that the points of every side lie more than half a mesh size apart.
double PasFin(const std::vector<Pt>& p)
{
    double fin = 1.0 / 30;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt a = p[i], b = p[(i + 1) % p.size()];
        fin = std::min(fin, 1.9 * std::hypot(b.x - a.x, b.y - a.y));
    }
    return fin;
}

TEST_P(MaillageProprietes, AtEverySizeASoundMeshOrTheCause)
{
    const Perimetre& f = GetParam();
    struct Pas {
        double k, fraction;
    };
    // From coarse to fine; the large ones off the origin.
    const double fin = PasFin(f.poly);
    const Pas pas[] = {{10, 1.0 / 4}, {10, 1.0 / 10}, {10, fin}, {1000, 1.0 / 10}, {1000, fin}};
    int maillages = 0;
    for (const Pas& p : pas) {
        SCOPED_TRACE("size " + std::to_string(p.k) + ", mesh size " + std::to_string(p.k * p.fraction));
        const double d = p.k > 100 ? 1 : 0;
        maillages += Juge(Deplace(f.poly, p.k, 300 * d, -200 * d), p.k * p.fraction);
    }
    EXPECT_GE(maillages, 2);
}

INSTANTIATE_TEST_SUITE_P(Perimetres, MaillageProprietes, ::testing::ValuesIn(Perimetres()),
                         [](const ::testing::TestParamInfo<Perimetre>& i) { return Nom(i.param.nom); });

// The runs that failed, each with its story in one line.
struct Echec {
    const char* nom;
    std::vector<Pt> poly;
    double taille;
};
void PrintTo(const Echec& e, std::ostream* os) { *os << e.nom; }

const std::vector<Echec>& Echecs()
{
    static const std::vector<Echec> cas = {
        // "There was an error during the mesh.": a place by the perimeter whose corners
        // were never among the five points nearest a position stayed open (94 mm2).
        {"200-gon of radius 500 at 12.5", Polygone(200, 500), 12.5},
        // The same kind of place, at small coordinates.
        {"7-gon of radius 5 at 0.125", Polygone(7, 5), 0.125},
        {"100-gon of radius 5 at 0.3125", Polygone(100, 5), 0.3125},
        {"5-pointed star at a thirtieth of its size", Deplace(Etoile(5, 0.4), 10, 0, 0), 10.0 / 30},
        {"12-pointed star at 0.25", Deplace(Etoile(12, 0.7), 10, 0, 0), 0.25},
        {"U at 1000 with two places left open",
         {{-88.5, 0}, {911.5, 0}, {911.5, 1000}, {576.3, 1000}, {576.3, 588.7}, {246.75, 588.7}, {246.75, 1000}, {-88.5, 1000}},
         136.2},
        // Coordinates of 1000: the rounding of the inside test kept a grid point lying on
        // a side (a hole beside it) and beeped 49 times.
        {"triangle at 1000 and 12.5", {{0, 0}, {1000, 0}, {300, 800}}, 12.5},
        // The same rounding: 84 beeps and 25 inside points dropped, in a sound mesh.
        {"diamond at 1000 off the origin", Deplace(Polygone(4, 0.5), 1000, 300, -200), 1000.0 / 30},
        // Near the limit of 100,000 points (94 % of it).
        {"strip 1000 x 10 at 0.33", Rectangle(0, 0, 1000, 10), 0.33},
    };
    return cas;
}

class MaillageEchecs : public ::testing::TestWithParam<Echec> {};

TEST_P(MaillageEchecs, NowMeshesSoundly) { EXPECT_TRUE(Juge(GetParam().poly, GetParam().taille)); }

INSTANTIATE_TEST_SUITE_P(Cas, MaillageEchecs, ::testing::ValuesIn(Echecs()),
                         [](const ::testing::TestParamInfo<Echec>& i) { return Nom(i.param.nom); });

} // namespace
