// Rigid motions the supports do not hold: the kinds' rigid motions strain none of
// their elements, a model whose supports leave one free is refused before the solve
// naming it, whatever the data checks and the equation ordering, and sound models,
// far from the origin or in any units, are not.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/MouvementsRigides.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/SolideRevolution.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using modeles::Ligne;
using Fabrique = std::function<std::shared_ptr<ElemFin>()>;

std::shared_ptr<ElemFin> Exemple(int64_t type)
{
    auto m = TableGenres::De(type)->cree();
    m->iElemFin();
    return m;
}

// Rows of a user table, its count with them.
void Remplit(cArray& t, int64_t& n, const std::vector<std::vector<double>>& lignes)
{
    n = int64_t(lignes.size());
    t.iArray(n, t.NbColonnes);
    for (int64_t i = 1; i <= n; ++i) {
        int64_t c = 1;
        for (double v : lignes[size_t(i - 1)]) t.Put(i, c++, v);
    }
}

std::shared_ptr<ElemFin> Partage(std::unique_ptr<ElemFin> m) { return std::shared_ptr<ElemFin>(std::move(m)); }

// Every node turned by `degres` about the origin, then moved by (dx, dy).
void Tourne(ElemFin& m, double degres, double dx = 0, double dy = 0)
{
    const double a = degres * std::acos(-1.0) / 180, c = std::cos(a), s = std::sin(a);
    for (int64_t n = 1; n <= m.NNTu; ++n) {
        const double x = m.cCORGu->Get(n, 1), y = m.cCORGu->Get(n, 2);
        m.cCORGu->Put(n, 1, c * x - s * y + dx);
        m.cCORGu->Put(n, 2, s * x + c * y + dy);
    }
}

// A lattice of 4 x 8 nodes (ModelesTypes) held by a pin at (2000, 0) and, along x
// only, at (3000, 0): it turns about the pin. In space, every node also held along z.
std::shared_ptr<ElemFin> TreillisPivotant(std::unique_ptr<ElemFin> m)
{
    const bool espace = m->NDIM == 3;
    const int64_t pivot = 2 * 8 + 1, rouleau = 3 * 8 + 1;
    const int64_t lignes = espace ? m->NNTu : 2;
    m->NREACu = lignes;
    m->cREACu->iArray(lignes, m->NDLN + 1);
    for (int64_t i = 1, n = 1; i <= lignes; ++i, ++n) {
        const int64_t noeud = espace ? n : (i == 1 ? pivot : rouleau);
        m->cREACu->Put(i, 1, double(noeud));
        m->cREACu->Put(i, 2, noeud == pivot || noeud == rouleau ? 1 : 0);
        m->cREACu->Put(i, 3, noeud == pivot ? 1 : 0);
        if (espace) m->cREACu->Put(i, 4, 1);
    }
    return Partage(std::move(m));
}

std::shared_ptr<ElemFin> BandeTenue(std::unique_ptr<ElemFin> m, const std::vector<std::vector<double>>& appuis)
{
    m->cREACu->iArray(0, m->NDLN + 1);
    Remplit(*m->cREACu, m->NREACu, appuis);
    return Partage(std::move(m));
}

// A strip of 60 x 4 cells at 30°, held in x and y at its node 1 only, pulled at the far
// end of its lower side towards node 1: it can turn about node 1.
template <class M>
std::shared_ptr<ElemFin> BandeInclinee()
{
    auto m = modeles::Bande<M>(60, 4);
    Tourne(*m, 30);
    const int64_t bout = 60 * 5 + 1;
    m->cFEXTu->iArray(0, 3);
    const double a = std::acos(-1.0) / 6;
    Remplit(*m->cFEXTu, m->NFEXTu, {{double(bout), -1000 * std::cos(a), -1000 * std::sin(a)}});
    m->Pesanteur = 0;
    return BandeTenue(std::move(m), {{1, 1, 1}});
}

// Two strips of 6 x 2 cells side by side, not joined: the first clamped, the second
// held along y only at its first node, so it slides along x.
std::shared_ptr<ElemFin> DeuxBandes()
{
    auto m = modeles::Bande<ContPlane>(6, 2);
    auto b = modeles::Bande<ContPlane>(6, 2, 1000);
    const int64_t n0 = m->NNTu, e0 = m->NELTu;
    m->cCORGu->iArray(2 * n0, 2);
    for (int64_t n = 1; n <= n0; ++n) {
        Ligne(*m->cCORGu, n, {50.0 * double((n - 1) / 3), 50.0 * double((n - 1) % 3)});
        Ligne(*m->cCORGu, n0 + n, {b->cCORGu->Get(n, 1), b->cCORGu->Get(n, 2)});
    }
    m->NNTu = 2 * n0;
    std::vector<std::vector<double>> elements;
    for (int64_t e = 1; e <= e0; ++e) elements.push_back({b->cCONECu->Get(e, 1), b->cCONECu->Get(e, 2), b->cCONECu->Get(e, 3)});
    for (int64_t e = 1; e <= e0; ++e)
        elements.push_back({b->cCONECu->Get(e, 1) + n0, b->cCONECu->Get(e, 2) + n0, b->cCONECu->Get(e, 3) + n0});
    Remplit(*m->cCONECu, m->NELTu, elements);
    std::vector<std::vector<double>> appuis;
    for (int64_t j = 1; j <= 3; ++j) appuis.push_back({double(j), 1, 1});
    appuis.push_back({double(n0 + 1), 0, 1});
    m->Pesanteur = 0;
    return BandeTenue(std::move(m), appuis);
}

// A plane-frame beam at 30°, pinned at node 1 and pushed along itself towards it.
std::shared_ptr<ElemFin> PoutreSurPivot()
{
    auto m = Exemple(22);
    Remplit(*m->cCORGu, m->NNTu, {{0, 0}, {3000 * std::sqrt(0.75), 1500}});
    Remplit(*m->cCONECu, m->NELTu, {{1, 2, 210000, 2000, 3e6, 100, 7.8}});
    Remplit(*m->cFEXTu, m->NFEXTu, {{2, -1000 * std::sqrt(0.75), -500, 0}});
    Remplit(*m->cREACu, m->NREACu, {{1, 1, 1, 0}});
    Remplit(*m->cFREPu, m->NFREPu, {});
    m->Pesanteur = 0;
    return m;
}

// A ring of 8 x 4 cells on radii 100 to 500, held radially along its inner face only,
// under equal and opposite axial loads at its two ends.
std::shared_ptr<ElemFin> AnneauLibreAxialement()
{
    auto m = modeles::Bande<SolideRevolution>(8, 4, 100);
    std::vector<std::vector<double>> appuis;
    for (int64_t j = 1; j <= 5; ++j) appuis.push_back({double(j), 1, 0});
    Remplit(*m->cFEXTu, m->NFEXTu, {{5, 0, 1000}, {8 * 5 + 1, 0, -1000}});
    m->Pesanteur = 0;
    return BandeTenue(std::move(m), appuis);
}

// A plate of 10 x 6 cells held along w on its side x = 0 only, under a moment at its
// far corner: it can turn about that side.
std::shared_ptr<ElemFin> PlaqueSurUneLigne()
{
    auto m = modeles::Bande<FlexPlaque>(10, 6);
    std::vector<std::vector<double>> appuis;
    for (int64_t j = 1; j <= 7; ++j) appuis.push_back({double(j), 0, 0, 1});
    Remplit(*m->cFEXTu, m->NFEXTu, {{double(m->NNTu), 1e5, 0, 0}});
    m->Pesanteur = 0;
    return BandeTenue(std::move(m), appuis);
}

// A space-frame portal of one storey (ModelesTypes) held by ball joints at two feet on
// the x axis: it turns about that axis.
std::shared_ptr<ElemFin> PortiqueSurDeuxRotules()
{
    auto m = modeles::Tour(1);
    Remplit(*m->cREACu, m->NREACu, {{1, 1, 1, 1, 0, 0, 0}, {2, 1, 1, 1, 0, 0, 0}});
    return Partage(std::move(m));
}

// A space-frame beam along x, clamped at node 1 but free to twist there.
std::shared_ptr<ElemFin> PoutreLibreEnTorsion()
{
    auto m = Exemple(23);
    Remplit(*m->cCORGu, m->NNTu, {{0, 0, 0}, {3000, 0, 0}});
    Remplit(*m->cCONECu, m->NELTu, {{1, 2, 210000, 81000, 2000, 3e6, 3e6, 100, 100, 100, 7.8}});
    Remplit(*m->cFEXTu, m->NFEXTu, {{2, 0, -1000, 0, 0, 0, 0}});
    Remplit(*m->cREACu, m->NREACu, {{1, 1, 1, 1, 0, 1, 1}});
    Remplit(*m->cFREPu, m->NFREPu, {});
    m->Pesanteur = 0;
    return m;
}

// A space truss lattice of 3 x 2 x 2 nodes pinned at its two nodes on the y axis.
std::shared_ptr<ElemFin> TreillisSurUnAxe()
{
    auto m = modeles::Treillis<Barre3D>(3, 2, 2);
    Remplit(*m->cREACu, m->NREACu, {{1, 1, 1, 1}, {2, 1, 1, 1}});
    return Partage(std::move(m));
}

std::string Refus(const std::string& mouvement, int64_t partie = 0)
{
    return Module1::erreur62() + mouvement + (partie ? Module1::MouvementPartie() + std::to_string(partie) : "");
}
std::string Rotation(const char* axe) { return Module1::MouvementRotation() + axe; }
std::string Translation(const char* axe) { return Module1::MouvementTranslation() + axe; }

struct Mecanisme {
    const char* nom;
    Fabrique fabrique;
    // The motions the message may name (two where the free axis is a diagonal).
    std::vector<std::string> mouvements;
    // The user node of the part named (0: one part).
    int64_t partie;
    // With the data checks on, the check's own refusal when it comes first.
    std::string (*verification)(const std::string&);
};

const Mecanisme kMecanismes[] = {
    {"plane stress strip at 30°, one pin, load towards it", BandeInclinee<ContPlane>, {Rotation("Z")}, 0, nullptr},
    {"plane strain strip at 30°, one pin, load towards it", BandeInclinee<DefPlane>, {Rotation("Z")}, 0, nullptr},
    {"plate held along w on one side, moment at a far corner", PlaqueSurUneLigne, {Rotation("Y")}, 0, nullptr},
    {"plane-frame beam on a pin loaded towards it", PoutreSurPivot, {Rotation("Z")}, 0, Module1::erreur09},
    {"solid of revolution held radially only, self-balanced axial loads", AnneauLibreAxialement, {Translation("Z")}, 0,
     Module1::erreur09},
    {"plane truss on a pin and a roller in line with it", [] { return TreillisPivotant(modeles::Treillis<Barre2D>(4, 8, 1)); },
     {Rotation("Z")}, 0, nullptr},
    {"space truss on a pin and a roller, every node held along z",
     [] { return TreillisPivotant(modeles::Treillis<Barre3D>(4, 8, 1)); }, {Rotation("Z")}, 0, nullptr},
    {"space truss pinned at two nodes on the y axis", TreillisSurUnAxe, {Rotation("Y")}, 0, nullptr},
    // Four beams closed on themselves, pinned at node 1 only; a distributed load splits
    // one of them.
    {"plane frame, closed and held by one pin",
     [] {
         auto m = Exemple(22);
         Remplit(*m->cCORGu, m->NNTu, {{0, 0}, {3000, 700}, {2300, 3700}, {-700, 3000}});
         Remplit(*m->cCONECu, m->NELTu,
                 {{1, 2, 210000, 2000, 3e6, 100, 0}, {2, 3, 210000, 2000, 3e6, 100, 0},
                  {3, 4, 210000, 2000, 3e6, 100, 0}, {4, 1, 210000, 2000, 3e6, 100, 0}});
         Remplit(*m->cFEXTu, m->NFEXTu, {{3, 1000, 0, 0}});
         Remplit(*m->cREACu, m->NREACu, {{1, 1, 1, 0}});
         Remplit(*m->cFREPu, m->NFREPu, {{2, 0, -5}});
         m->Pesanteur = 0;
         return m;
     },
     {Rotation("Z")}, 0, nullptr},
    {"space-frame portal on two ball joints", PortiqueSurDeuxRotules, {Rotation("X")}, 0, nullptr},
    {"space-frame beam free to twist at its clamp", PoutreLibreEnTorsion, {Rotation("X")}, 0, Module1::erreur09},
    // Strips held at node 1 and, along x only, at the other end of their lower side.
    {"plane strain triangles, held at two nodes of a line along it",
     [] { return BandeTenue(modeles::Bande<DefPlane>(20, 10), {{1, 1, 1}, {20 * 11 + 1, 1, 0}}); }, {Rotation("Z")}, 0,
     nullptr},
    {"plane stress triangles, held at two nodes of a line along it",
     [] { return BandeTenue(modeles::Bande<ContPlane>(40, 10), {{1, 1, 1}, {40 * 11 + 1, 1, 0}}); }, {Rotation("Z")}, 0,
     nullptr},
    {"plate on three supports along its diagonal",
     [] { return BandeTenue(modeles::Bande<FlexPlaque>(10, 10), {{1, 0, 0, 1}, {61, 0, 0, 1}, {121, 0, 0, 1}}); },
     {Rotation("X"), Rotation("Y")}, 0, nullptr},
    {"two strips, the second held along y alone", DeuxBandes, {Translation("X")}, 22, nullptr},
};

bool Nomme(const Mecanisme& c, const std::string& msg)
{
    for (const std::string& mv : c.mouvements)
        if (msg == Refus(mv, c.partie)) return true;
    return false;
}

class MouvementsRigidesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    IhmRecorder rec;
};

TEST_F(MouvementsRigidesTest, FreeRigidMotionsAreRefusedBeforeTheSolveNamingThem)
{
    for (const Mecanisme& c : kMecanismes)
        for (const int64_t verif : {1, 0}) {
                SCOPED_TRACE(std::string(c.nom) + (verif ? ", checks on" : ", checks off"));
                auto m = c.fabrique();
                m->PrefVerifData = verif;
                rec.Clear();
                // 0: stopped before the solution step.
                EXPECT_EQ(m->CalculSysteme(), 0);
                EXPECT_FALSE(m->bCalcul);
                ASSERT_EQ(rec.messages.size(), 1u);
                const std::string& msg = rec.messages.front();
                if (verif && c.verification) {
                    EXPECT_EQ(msg, c.verification(std::string()));
                    continue;
                }
                EXPECT_TRUE(Nomme(c, msg)) << msg;
            }
}

// The same refusals from the check itself, in units a thousand times larger or smaller
// and a million sizes away from the origin: the structure is judged, not its numbers.
TEST_F(MouvementsRigidesTest, TheJudgementIgnoresUnitsAndPlace)
{
    struct Echelle {
        double facteur, decalage;
    };
    const Echelle echelles[] = {{1, 0}, {1e-3, 0}, {1e3, 0}, {1, 1e9}, {1e-3, 3e3}, {1e3, -4e11}};
    for (const Mecanisme& c : kMecanismes)
        for (const Echelle& e : echelles) {
            SCOPED_TRACE(std::string(c.nom) + ", x" + std::to_string(e.facteur) + " + " + std::to_string(e.decalage));
            auto m = c.fabrique();
            for (int64_t n = 1; n <= m->NNTu; ++n)
                for (int64_t k = 1; k <= std::min<int64_t>(m->NDIM, 2); ++k)
                    m->cCORGu->Put(n, k, m->cCORGu->Get(n, k) * e.facteur + (k == 1 ? e.decalage : 0.5 * e.decalage));
            ASSERT_TRUE(m->DimMatCalcul());
            m->ConstIVK();
            rec.Clear();
            EXPECT_FALSE(m->VerifMouvements());
            ASSERT_EQ(rec.messages.size(), 1u);
            EXPECT_TRUE(Nomme(c, rec.messages.front())) << rec.messages.front();
        }
}

// Sound models are not refused, and their supports hold every rigid motion by a wide
// margin. The margin is the least that a motion of unit root mean square over the part
// (lengths divided by its size) moves the blocked dofs.
struct Sain {
    const char* nom;
    Fabrique fabrique;
    // The margin worked out by hand (0: only far above the bound).
    double marge;
};

// A bar from (x0, y0) to (x0 + 2h, y0) along x: pin at its start, roller along y at its
// end. About the centre, in units of h, the motions are tx (1, 0, 1, 0), ty (0, 1, 0, 1)
// and rz (0, -1, 0, 1), already orthogonal and of unit root mean square; at the blocked
// rows (x1, y1, y2) they are (1, 0, 0), (0, 1, 1), (0, -1, 1): singular values 1, √2, √2.
std::shared_ptr<ElemFin> Barre(double x0, double y0, double h)
{
    auto m = Exemple(12);
    Remplit(*m->cCORGu, m->NNTu, {{x0, y0}, {x0 + 2 * h, y0}});
    Remplit(*m->cCONECu, m->NELTu, {{1, 2, 210000, 100, 7.8}});
    Remplit(*m->cFEXTu, m->NFEXTu, {{2, 0, -1000}});
    Remplit(*m->cREACu, m->NREACu, {{1, 1, 1}, {2, 0, 1}});
    m->Pesanteur = 0;
    return m;
}

std::shared_ptr<ElemFin> DroiteEnEspace(double degres, bool tenue)
{
    auto m = Exemple(13);
    std::vector<std::vector<double>> noeuds, barres, appuis;
    for (int64_t i = 0; i < 5; ++i) noeuds.push_back({1000.0 * i, 0, 0});
    for (int64_t i = 1; i < 5; ++i) barres.push_back({double(i), double(i + 1), 210000, 100, 7.8});
    for (int64_t i = 1; i <= 5; ++i) appuis.push_back({double(i), i == 1 || tenue ? 1.0 : 0.0, 1, 1});
    Remplit(*m->cCORGu, m->NNTu, noeuds);
    Remplit(*m->cCONECu, m->NELTu, barres);
    Remplit(*m->cREACu, m->NREACu, appuis);
    Remplit(*m->cFEXTu, m->NFEXTu, {{5, 1000, 0, 0}});
    Tourne(*m, degres);
    m->Pesanteur = 0;
    return m;
}

const Sain kSains[] = {
    {"plane truss example", [] { return Exemple(12); }, 0},
    {"space truss example", [] { return Exemple(13); }, 0},
    {"plane frame example", [] { return Exemple(22); }, 0},
    {"space frame example", [] { return Exemple(23); }, 0},
    {"plane stress example", [] { return Exemple(31); }, 0},
    {"plane strain example", [] { return Exemple(32); }, 0},
    {"plate example", [] { return Exemple(41); }, 0},
    {"solid of revolution example", [] { return Exemple(52); }, 0},
    {"bar on a pin and a roller", [] { return Barre(0, 0, 1); }, 1},
    {"the same bar in kilometres, far away", [] { return Barre(4e9, -7e8, 1e6); }, 1},
    {"the same bar in microns", [] { return Barre(3e-3, 2e-3, 1e-6); }, 1},
    {"plane stress strip at 30°, a pin and a roller", [] {
         auto m = BandeInclinee<ContPlane>();
         Remplit(*m->cREACu, m->NREACu, {{1, 1, 1}, {5, 1, 0}});
         return m;
     }, 0},
    {"plate on three corners, a million sizes away", [] {
         auto m = modeles::Bande<FlexPlaque>(10, 6, 5e8);
         Remplit(*m->cREACu, m->NREACu, {{1, 0, 0, 1}, {7, 0, 0, 1}, {71, 0, 0, 1}});
         return Partage(std::move(m));
     }, 0},
    {"solid of revolution held axially at one node", [] {
         auto m = modeles::Bande<SolideRevolution>(8, 4, 100);
         Remplit(*m->cREACu, m->NREACu, {{1, 0, 1}});
         return Partage(std::move(m));
     }, 0},
    // Bars in line along x, every node held along y and z, node 1 along x too: the
    // turn about the line moves nothing.
    {"straight space truss held across it", [] { return DroiteEnEspace(0, false); }, 0},
    // The same line at 30° with every node held: the turn about it, a combination of
    // those about x and y, moves nothing either.
    {"straight space truss at 30°, every node held", [] { return DroiteEnEspace(30, true); }, 0},
    {"space-frame tower", [] { return Partage(modeles::Tour(4)); }, 0},
    {"plane frame", [] { return Partage(modeles::PortiquePlan(3, 4)); }, 0},
};

TEST_F(MouvementsRigidesTest, SoundModelsHoldEveryRigidMotion)
{
    for (const Sain& c : kSains)
        {
            SCOPED_TRACE(c.nom);
            auto m = c.fabrique();
            m->PrefVerifData = 0;
            ASSERT_TRUE(m->DimMatCalcul());
            m->ConstIVK();
            MouvementsRigides libre;
            EXPECT_FALSE(libre.Cherche(*m)) << libre.mouvement;
            if (c.marge > 0)
                EXPECT_NEAR(libre.marge, c.marge, 1e-9 * c.marge);
            else
                EXPECT_GT(libre.marge, 1e-3);
            rec.Clear();
            EXPECT_EQ(m->CalculSysteme(), 1);
            EXPECT_TRUE(m->bCalcul);
            EXPECT_TRUE(rec.messages.empty()) << rec.messages.front();
        }
}

// Each kind's rigid motions, at the place of each node of its example (and of a tower
// for the space frame), are a null vector of every element's stiffness, and move some
// dof; a rotation the kind does not list, where its dofs see it, strains some element.
TEST_F(MouvementsRigidesTest, TheKindsRigidMotionsStrainNoElement)
{
    for (const GenreModele& g : TableGenres()) {
        SCOPED_TRACE(g.TypePb);
        std::vector<std::shared_ptr<ElemFin>> cas;
        cas.push_back(Exemple(g.TypePb));
        if (g.TypePb == 23) cas.push_back(Partage(modeles::Tour(2)));
        std::vector<bool> rigide(7, false);
        for (const int64_t d : g.ddlRigides)
            if (d != 0) rigide.at(size_t(std::llabs(g.sensDdl[d - 1]))) = true;
        for (const int64_t a : g.rotationsRigides)
            if (a != 0) rigide.at(size_t(a + 3)) = true;
        std::vector<bool> bouge(7, false), tend(7, false);
        for (auto& m : cas) {
            ASSERT_TRUE(m->DimMatCalcul());
            const int64_t nloc = g.NDLN * g.NNEL;
            for (int64_t e = 1; e <= m->NELT; ++e) {
                m->CalculKe(e);
                const matrice& ke = *m->cVKE;
                double kmax = 0.0;
                for (int64_t i = 1; i <= nloc; ++i)
                    for (int64_t j = 1; j <= nloc; ++j) kmax = std::max(kmax, std::fabs(ke.Get(i, j)));
                for (int64_t mv = 1; mv <= 6; ++mv) {
                    std::vector<double> u(size_t(nloc) + 1, 0.0);
                    double umax = 0.0;
                    for (int64_t k = 1; k <= g.NNEL; ++k) {
                        const int64_t n = int64_t(m->cCONEC->Get(e, k));
                        double r[3] = {0, 0, 0};
                        for (int64_t c = 1; c <= std::min<int64_t>(m->NDIM, m->cCORG->NbColonnes); ++c)
                            r[c - 1] = m->cCORG->Get(n, c);
                        for (int64_t d = 1; d <= g.NDLN; ++d) {
                            const double v = MouvementsRigides::Composante(g, mv, r, d);
                            u[size_t((k - 1) * g.NDLN + d)] = v;
                            umax = std::max(umax, std::fabs(v));
                        }
                    }
                    if (umax == 0.0) continue;
                    bouge[size_t(mv)] = true;
                    double f = 0.0;
                    for (int64_t i = 1; i <= nloc; ++i) {
                        double s = 0.0;
                        for (int64_t j = 1; j <= nloc; ++j) s += ke.Get(i, j) * u[size_t(j)];
                        f = std::max(f, std::fabs(s));
                    }
                    if (f > 1e-9 * kmax * umax) tend[size_t(mv)] = true;
                }
            }
        }
        for (int64_t mv = 1; mv <= 6; ++mv) {
            SCOPED_TRACE(mv);
            if (rigide[size_t(mv)]) {
                EXPECT_TRUE(bouge[size_t(mv)]);
                EXPECT_FALSE(tend[size_t(mv)]);
            } else if (mv >= 4 && bouge[size_t(mv)]) {
                EXPECT_TRUE(tend[size_t(mv)]);
            }
        }
    }
}

}  // namespace
