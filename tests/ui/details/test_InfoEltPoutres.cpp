// The detail window of either frame kind on its example, the cantilever of the engine
// tests: its end values, its deflection curves and its stress curve with the cursor's
// read-outs. What differs per kind comes from its traits.
#include "DetailFixture.h"

#include "common/Module1.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"
#include "ui/details/InfoElt2D.h"
#include "ui/details/InfoElt3D.h"
#include "ui/dialogs/Preferences.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The example beam: L = 1000 along x, E = 200000, I = 13333 (about both axes in space),
// A = 400, fibres 10, a load P at its free end.
constexpr double kE = 200000, kI = 13333, kA = 400, kL = 1000;

// Plane: P = -100 down. The support holds the load, shear 100 and moment 100 x 1000 at
// node 1; the tip moves by P L^3 / 3EI = -12.500 and turns by P L^2 / 2EI = -0.019.
struct FenetrePlan {
    using Modele = Poutre2D;
    using Fenetre = InfoElt2D;
    static constexpr double P = -100;
    static std::vector<const char*> Champs() { return {"Efx1", "Efy1", "Efm1", "Efx2", "Efy2", "Efm2"}; }
    static std::vector<QString> Efforts() { return {"0.000", "100.000", "100000.000", "0.000", "-100.000", "0.000"}; }
    static std::vector<QString> Deplacements() { return {"0.000", "0.000", "0.000", "0.000", "-12.500", "-0.019"}; }
    // Its deflection curves: the button that shows each and the read-out's name.
    static std::vector<std::pair<const char*, std::string>> Allures() { return {{"RBAllure", "dv="}}; }
    // The bending terms that add up at a section.
    static constexpr int flexions = 1;
};

// Space: P = -10 down along y and z. The support holds (+10, +10) and the moments
// (0, -10000, +10000); the tip moves by P L^3 / 3EI = -1.250 along v and w and turns
// by P L^2 / 2EI = 0.001875 (θw = -0.002, θv = +0.002).
struct FenetreEspace {
    using Modele = Poutre3D;
    using Fenetre = InfoElt3D;
    static constexpr double P = -10;
    static std::vector<const char*> Champs()
    {
        return {"Efx1", "Efy1", "Efz1", "EfRx1", "EfRy1", "EfRz1", "Efx2", "Efy2", "Efz2", "EfRx2", "EfRy2", "EfRz2"};
    }
    static std::vector<QString> Efforts()
    {
        return {"0.000",  "10.000",  "10.000",  "0.000", "-10000.000", "10000.000",
                "0.000", "-10.000", "-10.000", "0.000", "0.000",      "0.000"};
    }
    static std::vector<QString> Deplacements()
    {
        return {"0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000", "-1.250", "-1.250", "0.000", "0.002",
                "-0.002"};
    }
    static std::vector<std::pair<const char*, std::string>> Allures()
    {
        return {{"RBAllureY", "dv="}, {"RBAllureZ", "dw="}};
    }
    static constexpr int flexions = 2;
};

template <class G>
class InfoEltPoutre : public DetailFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<typename G::Modele>(); }
    // The deflection P x^2 (3L - x) / 6EI.
    static double Fleche(double x) { return G::P * x * x * (3 * kL - x) / (6 * kE * kI); }
    static void AttendChamps(QWidget* f, const std::vector<QString>& attendu)
    {
        const std::vector<const char*> champs = G::Champs();
        ASSERT_EQ(champs.size(), attendu.size());
        for (size_t i = 0; i < champs.size(); ++i) EXPECT_EQ(Texte(f, champs[i]), attendu[i]) << champs[i];
    }
};
using GenresFenetre = ::testing::Types<FenetrePlan, FenetreEspace>;
TYPED_TEST_SUITE(InfoEltPoutre, GenresFenetre);

}  // namespace

TYPED_TEST(InfoEltPoutre, CantileverShowsItsEndValuesCurvesAndReadOuts)
{
    using G = TypeParam;
    using F = typename G::Fenetre;
    F* f = this->template DoubleClicContrainte<F>(1);
    ASSERT_NE(f, nullptr);
    this->AttendChamps(f, G::Efforts());
    QTest::mouseClick(f->RBdef(), Qt::LeftButton);
    this->AttendChamps(f, G::Deplacements());

    // The cursor on each deflection curve; between two stations it reads between them.
    struct Cas {
        int t;
        double x, y;
    } cas[] = {{0, 0, 0},
               {30, 300, this->Fleche(300)},
               {35, 350, (this->Fleche(300) + this->Fleche(400)) / 2},
               {50, 500, this->Fleche(500)},
               {100, 1000, this->Fleche(1000)}};
    for (const auto& [bouton, nom] : G::Allures()) {
        SCOPED_TRACE(bouton);
        // Another curve keeps the cursor where it was.
        f->Curseur()->setValue(50);
        this->template De<QRadioButton>(f, bouton)->click();
        EXPECT_EQ(f->CourbeElem()->t, 50);
        for (const Cas& k : cas) {
            SCOPED_TRACE(k.t);
            f->Curseur()->setValue(k.t);
            EXPECT_EQ(f->CourbeElem()->t, k.t);
            EXPECT_EQ(this->Lectures(f->CourbeElem()),
                      (std::vector<std::string>{"u=" + Module1::FormatNombre(k.x) + "mm",
                                                nom + Module1::FormatNombre(k.y) + "mm"}));
        }
    }
    // The stress curve keeps the cursor and the fields; at 60 % each moment is
    // |P| x 400, each shear |P| / A.
    f->Curseur()->setValue(60);
    f->RBMises()->click();
    EXPECT_EQ(f->CourbeElem()->t, 60);
    const std::vector<const char*> champs = G::Champs();
    const size_t y2 = size_t(std::find(champs.begin(), champs.end(), std::string("Efy2")) - champs.begin());
    ASSERT_LT(y2, champs.size());
    EXPECT_EQ(f->Efy2()->text(), G::Deplacements()[y2]);
    const double s = G::flexions * std::fabs(G::P) * 400.0 * 10.0 / kI;
    const double tau = std::sqrt(double(G::flexions)) * std::fabs(G::P) / kA;
    EXPECT_EQ(this->Lectures(f->CourbeElem()),
              (std::vector<std::string>{"u=600.000mm",
                                        "s=" + Module1::FormatNombre(std::sqrt(s * s + 3 * tau * tau)) + "N/mm2"}));
}

// A pull F = +50 along the beam at its tip as well: the tip moves along x by
// F L / EA = 50 x 1000 / (200000 x 400) = 0.000625, as the displacement table says,
// and the end forces k·u along the axis are -F at the held end and +F at the tip.
TYPED_TEST(InfoEltPoutre, AnAxialPullReadsWithItsOwnSignAtEachEnd)
{
    using G = TypeParam;
    using F = typename G::Fenetre;
    Module1::NbDigitDeci = 5;
    this->Modele().cFEXTu->Put(1, 2, 50);
    this->Calcule();
    this->Clique("ButDeplts");
    const double dx2 = this->Modele().cResult->Get(2, 1);
    EXPECT_NEAR(dx2, 50.0 * kL / (kE * kA), 1e-12);
    F* f = this->template DoubleClicContrainte<F>(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Efx1()->text(), "-50.00000");
    EXPECT_EQ(f->Efx2()->text(), "50.00000");
    QTest::mouseClick(f->RBdef(), Qt::LeftButton);
    EXPECT_EQ(f->Efx1()->text(), "0.00000");
    EXPECT_EQ(f->Efx2()->text(), QString::fromStdString(Module1::FormatNombre(dx2)));
    EXPECT_EQ(f->Efx2()->text().left(6), "0.0006");
}

// Preferences change the document's units and the digits: the open detail window shows
// its values again, in the new units and digits, without converting them.
TYPED_TEST(InfoEltPoutre, AnOpenWindowTakesTheUnitsAndDigitsThatPreferencesSet)
{
    using G = TypeParam;
    using F = typename G::Fenetre;
    F* f = this->template DoubleClicContrainte<F>(1);
    ASSERT_NE(f, nullptr);
    f->Curseur()->setValue(60);
    f->RBMises()->click();
    ASSERT_EQ(f->Efy1()->text(), G::Efforts()[1]);
    Preferences* p = PreferencesInstance();
    p->Init(this->w);
    p->show();
    p->PopUniteF()->setCurrentText("ton");
    p->PopUniteLg()->setCurrentText("m");
    p->EditNbDeci()->setText("1");
    QTest::mouseClick(p->PushButton1(), Qt::LeftButton);
    ASSERT_EQ(this->Modele().UniteLongueur, "m");
    EXPECT_EQ(f->Efy1()->text(), QString::number(-G::P, 'f', 1));
    const double s = G::flexions * std::fabs(G::P) * 400.0 * 10.0 / kI;
    const double tau = std::sqrt(double(G::flexions)) * std::fabs(G::P) / kA;
    EXPECT_EQ(this->Lectures(f->CourbeElem()),
              (std::vector<std::string>{"u=600.0m", "s=" + Module1::FormatNombre(std::sqrt(s * s + 3 * tau * tau)) +
                                                       "ton/m2"}));
}
