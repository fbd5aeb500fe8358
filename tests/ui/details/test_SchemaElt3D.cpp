// The space element's sketch against the models' own local axes: its arrows along x, y
// and z point where the element's local axes do, as the program shows global axes (X to
// the right, Y up, Z toward the viewer drawn down and to the left); its small axis
// symbol is right-handed; each end value's field and label stand by its own arrow.
#include "DetailFixture.h"

#include "models/Barre3D.h"
#include "models/Poutre3D.h"
#include "ui/details/InfoElt3D.h"
#include "ui/details/SchemaElt3D.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using SchemaElt3D::Axe;

// The models' local frames: rows x, y, z in global coordinates.
struct Repere {
    long double Q[3][3];
};

class AxesBarre : public Barre3D {
public:
    using Barre3D::AxesEtendus;
};
class AxesPoutre : public Poutre3D {
public:
    using Poutre3D::AxesEtendus;
};

template <class M>
Repere AxesDe(double dx, double dy, double dz)
{
    M m;
    Repere r{};
    const long double d[3] = {dx, dy, dz};
    m.AxesEtendus(d, r.Q);
    return r;
}

Repere Axes(bool poutre, double dx, double dy, double dz)
{
    return poutre ? AxesDe<AxesPoutre>(dx, dy, dz) : AxesDe<AxesBarre>(dx, dy, dz);
}

// A global vector on the screen (y down) as the program's axes picture draws it.
QPointF Ecran(const long double (&v)[3])
{
    const double s = std::sqrt(0.5);
    return QPointF(double(v[0]) - s * double(v[2]), -double(v[1]) + s * double(v[2]));
}

QPointF Vecteur(const SchemaElt3D::Fleche& f) { return f.a - f.de; }

double Cosinus(QPointF a, QPointF b)
{
    return (a.x() * b.x() + a.y() * b.y()) / (std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y()));
}

// z of the cross product of two drawn vectors, y taken up as on paper: positive when b
// is counter-clockwise of a, so that a × b points toward the viewer.
double Vers(QPointF a, QPointF b) { return a.x() * (-b.y()) - (-a.y()) * b.x(); }

// The distance from a rectangle to a polyline, sampled along the polyline.
double Distance(const QRectF& r, const std::vector<QPointF>& ligne)
{
    double d = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i + 1 < ligne.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            const QPointF p = ligne[i] + (ligne[i + 1] - ligne[i]) * (k / 20.0);
            const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
            const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
            d = std::min(d, std::hypot(dx, dy));
        }
    return d;
}

struct Membre {
    const char* nom;
    bool poutre;
};

class SchemaElt3DAxes : public ::testing::TestWithParam<Membre> {};

}  // namespace

// A horizontal member along X, as the sketch shows one: each arrow along local x, y, z
// at both ends, and the symbol's, is drawn as the model's local axis is on screen.
TEST_P(SchemaElt3DAxes, ArrowsPointAlongTheElementsLocalAxes)
{
    const Repere r = Axes(GetParam().poutre, 4000, 0, 0);
    const SchemaElt3D::Geometrie& g = SchemaElt3D::Calcule();
    const char* const noms[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        SCOPED_TRACE(noms[a]);
        const QPointF attendu = Ecran(r.Q[a]);
        for (int e = 0; e < 2; ++e) EXPECT_GT(Cosinus(Vecteur(g.translations[size_t(e)][size_t(a)]), attendu), 0.999);
        EXPECT_GT(Cosinus(Vecteur(g.triade[size_t(a)]), attendu), 0.999);
        // Each letter by the head of its arrow.
        const QPointF lettre = g.lettres[size_t(a)] - g.origineTriade;
        EXPECT_GT(Cosinus(lettre, attendu), 0.9) << lettre.x() << " " << lettre.y();
        // Each turn about the axis, centred on it.
        for (int e = 0; e < 2; ++e)
            EXPECT_GT(std::fabs(Cosinus(g.tours[size_t(e)][size_t(a)].centre - g.noeuds[size_t(e)], attendu)), 0.999);
    }
    // Local y is up on a horizontal member: the vertical shear's arrow and the y letter.
    EXPECT_LT(Vecteur(g.translations[0][SchemaElt3D::Y]).y(), 0);
    EXPECT_LT(g.lettres[SchemaElt3D::Y].y(), g.origineTriade.y() - 15);
    EXPECT_NEAR(g.lettres[SchemaElt3D::Y].x(), g.origineTriade.x(), 12);
    // Right-handed: x × y comes toward the viewer, where z is drawn.
    EXPECT_GT(Vers(Vecteur(g.triade[0]), Vecteur(g.triade[1])), 0);
}

// Any member not along the vertical: its local frame is right-handed, y on the upper
// side and z horizontal, which is what the sketch shows of every member.
TEST_P(SchemaElt3DAxes, EveryMembersFrameIsTheSketchs)
{
    const double directions[][3] = {{4000, 0, 0}, {-3, 0, 4}, {3, 4, 12}, {-1, -2, 2}, {0, 5, -1}, {2, 0.5, 0}};
    for (const auto& d : directions) {
        SCOPED_TRACE(::testing::Message() << d[0] << " " << d[1] << " " << d[2]);
        const Repere r = Axes(GetParam().poutre, d[0], d[1], d[2]);
        const auto& Q = r.Q;
        const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(double(Q[0][k]), d[k] / L, 1e-15);
        const double det = double(Q[0][0] * (Q[1][1] * Q[2][2] - Q[1][2] * Q[2][1]) -
                                  Q[0][1] * (Q[1][0] * Q[2][2] - Q[1][2] * Q[2][0]) +
                                  Q[0][2] * (Q[1][0] * Q[2][1] - Q[1][1] * Q[2][0]));
        EXPECT_NEAR(det, 1.0, 1e-14);
        EXPECT_GT(double(Q[1][1]), 0.0);
        EXPECT_EQ(double(Q[2][1]), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Modeles, SchemaElt3DAxes,
                         ::testing::Values(Membre{"SpaceTruss", false}, Membre{"SpaceFrame", true}),
                         [](const auto& i) { return std::string(i.param.nom); });

// Each of the twelve values, labelled with its name, stands nearer its own arrow (or
// turn) than any other of the sketch: a reader takes it for the value along (or about)
// the axis drawn beside it.
TEST(SchemaElt3D, EachValueStandsByItsOwnArrowUnderItsName)
{
    const SchemaElt3D::Geometrie& g = SchemaElt3D::Calcule();
    const char* const lettres = "XYZ";
    for (const SchemaElt3D::Valeur& v : g.valeurs) {
        SCOPED_TRACE(v.champ);
        const QString nom = QString::fromLatin1(v.champ);
        const QString lettre = QChar(lettres[v.axe]), bout = QString::number(v.extremite + 1);
        EXPECT_EQ(v.etiquette, (v.rotation ? "R" : "") + lettre + bout);
        EXPECT_EQ(nom, (v.rotation ? "EfR" : "Ef") + lettre.toLower() + bout);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(g.taille)).contains(v.rectTexte));
        EXPECT_FALSE(v.rectTexte.intersects(v.rect));
        auto proche = [&](const std::vector<QPointF>& ligne) {
            return std::min(Distance(v.rect, ligne), Distance(v.rectTexte, ligne));
        };
        double sien = 0, autre = std::numeric_limits<double>::infinity();
        for (int e = 0; e < 2; ++e)
            for (int a = 0; a < 3; ++a) {
                const std::vector<QPointF> ligne =
                    v.rotation ? g.tours[size_t(e)][size_t(a)].Trace()
                               : std::vector<QPointF>{g.translations[size_t(e)][size_t(a)].de,
                                                      g.translations[size_t(e)][size_t(a)].a};
                const double d = proche(ligne);
                if (e == v.extremite && a == v.axe) sien = d;
                else autre = std::min(autre, d);
            }
        EXPECT_LT(sien, autre);
        EXPECT_LT(sien, 40);
    }
    // No label under another value's field.
    for (const auto& v : g.valeurs)
        for (const auto& w : g.valeurs) EXPECT_FALSE(v.rectTexte.intersects(w.rect)) << v.champ << " " << w.champ;
}

// The window on a real beam: a load down the program's vertical shows in the fields the
// sketch puts by its vertical arrows.
class SchemaElt3DFenetre : public DetailFixture {
protected:
    std::shared_ptr<ElemFin> Modele0() override { return std::make_shared<Poutre3D>(); }
};

TEST_F(SchemaElt3DFenetre, AVerticalLoadShowsBesideTheVerticalArrows)
{
    // The example's cantilever along X, its tip load now -10 along Y only: the support
    // holds +10 along y, the tip's end force is -10; nothing along z.
    Modele().cFEXTu->Put(1, 4, 0);
    w->MarqueModifie();
    Calcule();
    ASSERT_FALSE(HasFatalFailure());
    InfoElt3D* f = Details<InfoElt3D>(1);
    ASSERT_NE(f, nullptr);
    const SchemaElt3D::Geometrie& g = SchemaElt3D::Calcule();
    for (int e = 0; e < 2; ++e) {
        // The fields beside the arrow drawn up, and beside the oblique one.
        const auto vertical = std::find_if(g.valeurs.begin(), g.valeurs.end(), [&](const auto& v) {
            return !v.rotation && v.extremite == e && Vecteur(g.translations[size_t(e)][v.axe]).x() == 0;
        });
        const auto oblique = std::find_if(g.valeurs.begin(), g.valeurs.end(), [&](const auto& v) {
            const QPointF d = Vecteur(g.translations[size_t(e)][v.axe]);
            return !v.rotation && v.extremite == e && d.x() != 0 && d.y() != 0;
        });
        ASSERT_NE(vertical, g.valeurs.end());
        ASSERT_NE(oblique, g.valeurs.end());
        auto* champV = f->findChild<QLineEdit*>(vertical->champ);
        auto* champO = f->findChild<QLineEdit*>(oblique->champ);
        ASSERT_TRUE(champV && champO);
        EXPECT_EQ(champV->text(), e == 0 ? "10.000" : "-10.000") << vertical->champ;
        EXPECT_EQ(champO->text(), "0.000") << oblique->champ;
        // Where the sketch places them.
        EXPECT_EQ(QRectF(champV->mapTo(f->CvsEffortDef(), QPoint(0, 0)), champV->size()), vertical->rect);
    }
    // The backdrop is the sketch.
    EXPECT_EQ(f->CvsEffortDef()->pixmap().toImage(), SchemaElt3D::Image()->toImage());
}
