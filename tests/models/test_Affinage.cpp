// The refinement and its error bound against exact answers: cantilevers of the plane and
// space frames typed as many beams, with their self weight, whose every node's
// displacement is known in closed form from the loads as the program lumps them; and
// mechanisms within held structures, which stay refused.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/DeformationsElements.h"
#include "core/ElemFin.h"
#include "core/Residu.h"
#include "core/SolveurCreux.h"
#include "core/SystemeCreux.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Table = std::vector<std::vector<double>>;

std::shared_ptr<ElemFin> Modele(int64_t type, const Table& noeuds, const Table& elements, const Table& charges,
                                const Table& appuis)
{
    auto m = modeles::DeTables(type, noeuds, elements, charges, appuis);
    m->Pesanteur = 1;
    return m;
}

// A tube 168.3 x 8 (A 4029 mm2, I 1.297e7 mm4) and an HEB300 about its strong axis
// (14910 mm2, 2.517e8 mm4); E 210000 N/mm2, G 81000, specific gravity 7.85.
struct Section {
    const char* nom;
    long double A, I;
};
const Section kTube{"tube", 4029, 1.297e7L}, kHEB300{"HEB300", 14910, 2.517e8L};
constexpr long double kE = 210000, kG = 81000, kSpecG = 7.85L;
// The tip load (N, along y).
constexpr long double kFy = -10;

// A cantilever of `poutres` equal beams over `l` mm, clamped at node 1, along the global
// axis `axe` (1 x, 2 y, 3 z; the plane frame along x), its tip loaded with kFy.
struct Console {
    int64_t type;  // 22 plane frame, 23 space frame
    int axe;
    int64_t poutres;
    long double l;
    const Section* section;
};

std::string Nom(const Console& c)
{
    return std::string(c.type == 22 ? "plane" : "space") + " frame along " + "xyz"[c.axe - 1] + ", " +
           std::to_string(c.poutres) + " beams, " + std::to_string(int64_t(c.l)) + " mm, " + c.section->nom;
}

std::shared_ptr<ElemFin> Fabrique(const Console& c)
{
    Table noeuds, elements;
    const Section& s = *c.section;
    for (int64_t i = 0; i <= c.poutres; ++i) {
        std::vector<double> x(c.type == 22 ? 2 : 3, 0.0);
        x[size_t(c.axe - 1)] = double(c.l * i / c.poutres);
        noeuds.push_back(x);
    }
    for (int64_t e = 1; e <= c.poutres; ++e) {
        if (c.type == 22)
            elements.push_back({double(e), double(e + 1), double(kE), double(s.A), double(s.I), 100, double(kSpecG)});
        else
            elements.push_back({double(e), double(e + 1), double(kE), double(kG), double(s.A), double(s.I), double(s.I),
                                100, 100, 100, double(kSpecG)});
    }
    const double pointe = double(c.poutres + 1);
    if (c.type == 22) return Modele(22, noeuds, elements, {{pointe, 0, double(kFy), 0}}, {{1, 1, 1, 1}});
    return Modele(23, noeuds, elements, {{pointe, 0, double(kFy), 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}});
}

// Each node's uy and its rotation (of the bending the loads along y cause; 0 along y,
// where they only stretch it) in long double, from the loads as the program lumps them:
// the tip load, and each beam's weight (specific gravity x 9810 N/m3 x its volume) a
// ninth at each of the nine inner nodes of its ten sub-elements, at 1/18, 3/18, ...,
// 17/18 of it. By Euler-Bernoulli theory, which the cubic elements reproduce at their
// nodes, a load P at a deflects x by P x^2 (3a - x) / 6EI below a, P a^2 (3x - a) / 6EI
// beyond, and turns it by P (2ax - x^2) / 2EI below a, P a^2 / 2EI beyond; along the
// axis it stretches x by P min(x, a) / EA. Summed by running sums over the loads.
struct Exacte {
    std::vector<long double> uy, rotation;
};
Exacte Reference(const Console& c)
{
    const Section& s = *c.section;
    const long double EI = kE * s.I, EA = kE * s.A;
    // The nodes as typed (rounded to double), each beam at its own length: the exact
    // shares of the length would differ from the model by the rounding of the nodes.
    std::vector<long double> x(size_t(c.poutres) + 1);
    for (int64_t i = 0; i <= c.poutres; ++i) x[size_t(i)] = double(c.l * i / c.poutres);
    // The loads, from the clamp outward.
    std::vector<std::pair<long double, long double>> charges;
    for (int64_t e = 0; e < c.poutres; ++e) {
        const long double h = x[size_t(e) + 1] - x[size_t(e)];
        const long double P = -static_cast<long double>(double(kSpecG)) * 9810 * (h * s.A * 1e-9L) / 9;
        for (int k = 1; k <= 9; ++k) charges.push_back({x[size_t(e)] + (2.0L * k - 1) / 18 * h, P});
    }
    charges.push_back({x.back(), kFy});
    // Below x: sums of P a^2 and P a^3 (bending), P a (axial); beyond x: sums of P and P a.
    long double p0 = 0, p1 = 0;
    for (const auto& [a, p] : charges) p0 += p, p1 += p * a;
    long double s1 = 0, s2 = 0, s3 = 0;
    Exacte r;
    size_t j = 0;
    for (int64_t i = 0; i <= c.poutres; ++i) {
        const long double xi = x[size_t(i)];
        while (j < charges.size() && charges[j].first < xi) {
            const auto [a, p] = charges[j++];
            s1 += p * a, s2 += p * a * a, s3 += p * a * a * a;
            p0 -= p, p1 -= p * a;
        }
        if (c.axe == 2) {
            r.uy.push_back((s1 + xi * p0) / EA);
            r.rotation.push_back(0);
        } else {
            r.uy.push_back((xi * xi * (3 * p1 - xi * p0) + 3 * xi * s2 - s3) / (6 * EI));
            r.rotation.push_back(((2 * xi * p1 - xi * xi * p0) + s2) / (2 * EI));
        }
    }
    return r;
}

// The largest gap of the shown displacements to the exact ones, over the largest exact
// magnitude (all dofs, as the bound is), and that of the tip's uy.
struct Ecarts {
    long double tous = 0, pointe = 0;
};
Ecarts Ecart(ElemFin& m, const Console& c, const Exacte& x)
{
    long double ecart = 0, umax = 0;
    // The rotation about z (plane frame dof 3; space frame dof 6 along x, 4 along z).
    const int64_t dy = 2, dr = c.type == 22 ? 3 : (c.axe == 1 ? 6 : 4);
    const long double signe = c.type == 23 && c.axe == 3 ? -1 : 1;
    for (int64_t n = 1; n <= c.poutres + 1; ++n) {
        const long double uy = x.uy[size_t(n - 1)], rz = signe * x.rotation[size_t(n - 1)];
        umax = std::max({umax, std::fabs(uy), std::fabs(rz)});
        ecart = std::max({ecart, std::fabs(m.FindDeplacementU(n, dy) - uy), std::fabs(m.FindDeplacementU(n, dr) - rz)});
        for (int64_t d = 1; d <= m.NDLN; ++d)
            if (d != dy && d != dr) ecart = std::max<long double>(ecart, std::fabs(m.FindDeplacementU(n, d)));
    }
    Ecarts e;
    e.tous = ecart / umax;
    e.pointe = std::fabs((m.FindDeplacementU(c.poutres + 1, dy) - x.uy.back()) / x.uy.back());
    return e;
}

class Affinages : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    IhmRecorder rec;
};

// The model checked, assembled, factored and solved as the calculation does, then
// refined and bounded: the refusal of the bound, or of the check that follows.
std::string AffineEtVerifie(ElemFin& m, Residu& r, const std::function<void()>& valeurs = {})
{
    m.PrefVerifData = 1;
    if (!m.VerifData() || !m.DimMatCalcul()) return "not assembled";
    m.ConstIVK();
    m.ConstRaid();
    m.ConstForce();
    SolveurCreux solveur;
    // Factored again from the clamp (node 1) outward when the first ordering fails, as
    // the calculation does: from the free equations of the elements at node 1.
    std::vector<int64_t> departs;
    for (int64_t e = 1; e <= m.NELT; ++e)
        for (int64_t i = 1; i <= m.NNEL; ++i)
            if (m.cCONEC->Get(e, i) == 1)
                for (int64_t j = 1; j <= m.NNEL; ++j)
                    for (int64_t d = 1; d <= m.NDLN; ++d) {
                        const int64_t q = m.NumeroEquation(int64_t(m.cCONEC->Get(e, j)), d);
                        if (q > 0) departs.push_back(q);
                    }
    if (!solveur.Factorise(*m.Systeme()) && !solveur.FactoriseDepuis(*m.Systeme(), departs)) return "not factored";
    std::vector<double> x = m.Systeme()->Charges();
    solveur.Resout(x.data(), 1);
    for (int64_t q = 1; q <= m.cUNO->NbLignes; ++q) m.cUNO->Put(q, 1, x[size_t(q - 1)]);
    m.bCalcul = true;
    std::string refus = r.Affine(m, solveur.Resolveur(), valeurs);
    if (refus.empty()) refus = r.Verifie(m);
    return refus;
}

// Cantilevers with their self weight typed as up to 5,000 beams, of the plane frame and
// of the space frame along each axis: the double solution of the slenderest is half
// its size off, their factors' rounding of the order of their stiffness. Each is shown,
// right to the closed form, and the bound of its error is at least half the error of
// what is shown (all dofs, over the largest exact magnitude) and at most 1e3 times it.
TEST_F(Affinages, SlenderCantileversAreShownRightWithABoundThatTracksTheirError)
{
    const Console cas[] = {
        {22, 1, 100, 2000, &kTube},  {22, 1, 1000, 2000, &kTube},  {22, 1, 5000, 2000, &kTube},
        {23, 1, 530, 2000, &kTube},  {23, 2, 530, 2000, &kTube},   {23, 3, 530, 2000, &kTube},
        {23, 1, 5000, 2000, &kTube}, {23, 2, 5000, 2000, &kTube},  {23, 3, 5000, 2000, &kTube},
        {22, 1, 550, 20000, &kHEB300}, {22, 1, 2000, 20000, &kHEB300}, {22, 1, 5000, 20000, &kHEB300},
        {23, 1, 5000, 20000, &kHEB300}, {23, 2, 5000, 20000, &kHEB300}, {23, 3, 5000, 20000, &kHEB300},
    };
    for (const Console& c : cas) {
        SCOPED_TRACE(Nom(c));
        const Exacte x = Reference(c);
        auto m = Fabrique(c);
        m->PrefVerifData = 1;
        rec.Clear();
        EXPECT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages[0]);
        EXPECT_TRUE(rec.messages.empty());
        EXPECT_LE(Ecart(*m, c, x).pointe, 1e-6L);

        auto n = Fabrique(c);
        Residu r;
        ASSERT_EQ(AffineEtVerifie(*n, r), "");
        const long double erreur = Ecart(*n, c, x).tous;
        EXPECT_LE(erreur, 1e-6L);
        EXPECT_GE(2 * r.borne, erreur);
        EXPECT_LE(r.borne, 1e3L * erreur);
    }
}

// The element values are worked out beside a correction's solve when it looks like the
// last (where they take one thread: too few elements to share); when it was not, again
// from the solution kept. Here the second correction is taken for the last, and a
// cantilever of 200 beams (2,000 elements with its weight) takes more: the values are worked out beside it, then again
// from the solution shown, right to the closed form.
TEST_F(Affinages, ValuesBesideACorrectionThatWasNotTheLastAreWorkedOutAgain)
{
    struct Essai {
        Essai() { Residu::AnticipeEssai = 1; }
        ~Essai() { Residu::AnticipeEssai = 0; }
    } essai;
    const Console c{22, 1, 200, 2000, &kTube};
    const Exacte x = Reference(c);
    auto m = Fabrique(c);
    std::vector<std::vector<double>> vues;
    Residu r;
    ASSERT_EQ(AffineEtVerifie(*m, r, [&] {
                  std::vector<double> u;
                  for (int64_t q = 1; q <= m->cUNO->NbLignes; ++q) u.push_back(m->cUNO->Val(q, 1));
                  vues.push_back(u);
              }),
              "");
    ASSERT_LT(m->NELT, ElemFin::kBalayageParallele);
    ASSERT_GE(r.corrections, 2);
    EXPECT_EQ(vues.size(), 2u);
    std::vector<double> montree;
    for (int64_t q = 1; q <= m->cUNO->NbLignes; ++q) montree.push_back(m->cUNO->Val(q, 1));
    ASSERT_FALSE(vues.empty());
    EXPECT_EQ(vues.back(), montree);
    EXPECT_LE(Ecart(*m, c, x).tous, 1e-6L);
}

// The bound's vectors go through the factors beside the correction that looks like the
// last, or in the bound's own solves when none did, or after one taken for the last
// that was not: the same estimate of what the residual's rounding could move, each way.
TEST_F(Affinages, TheBoundsEstimateIsTheSameWhicheverSolvesCarriedItsVectors)
{
    struct Essai {
        ~Essai() { Residu::AnticipeEssai = 0; }
    } essai;
    const Console c{22, 1, 200, 2000, &kTube};
    const Exacte x = Reference(c);
    double confiance[3] = {};
    int corrections[3] = {};
    const int anticipe[3] = {0, 1, Residu::kCorrectionsMax + 1};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(anticipe[k]);
        Residu::AnticipeEssai = anticipe[k];
        auto m = Fabrique(c);
        Residu r;
        ASSERT_EQ(AffineEtVerifie(*m, r), "");
        EXPECT_LE(Ecart(*m, c, x).tous, 1e-6L);
        confiance[k] = r.confiance;
        corrections[k] = r.corrections;
        EXPECT_GT(confiance[k], 0.0);
    }
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(corrections[k], corrections[0]);
        EXPECT_NEAR(confiance[k], confiance[0], 1e-6 * confiance[0]);
    }
}

// The change a correction makes to each element's deformation, against that element's
// own: a plane frame of two beams along x clamped at node 1, u at nodes 2 and 3 and
// the correction δ (ux, uy, rotation each), by hand. Element 1 deforms by u2, element
// 2 by u3 - u2 less node 2's turn θ2 (θ2 x 1000 along y); an element whose deformation
// is below 1e-6 of the largest (2 here) is weighed against that floor.
TEST_F(Affinages, ACorrectionIsWeighedAgainstEachElementsOwnDeformation)
{
    struct Cas {
        const char* nom;
        std::array<long double, 6> u;
        std::array<double, 6> delta;
        double attendu;
        int64_t element;
    };
    const Cas cas[] = {
        {"the second's stretch changed", {1, 2, 0, 1.001L, 2, 0}, {0, 0, 0, 5e-16, 0, 0}, 5e-13, 2},
        {"both moved alike: the first alone deforms", {1, 2, 0, 1.001L, 2, 0}, {1e-9, 1e-9, 0, 1e-9, 1e-9, 0},
         5e-10, 1},
        {"a rotation is a deformation", {1, 2, 0, 1.001L, 2, 0}, {0, 0, 0, 0, 0, 3e-16}, 3e-13, 2},
        {"the second not deformed: weighed against the floor", {1, 2, 0, 1, 2, 0}, {0, 0, 0, 1e-18, 0, 0}, 5e-13, 2},
        {"no change", {1, 2, 0, 1, 2, 0}, {0, 0, 0, 0, 0, 0}, 0, 0},
        // Node 2 turned by 1e-3, node 3 lifted by 1e-3 x 1000 with it: the second
        // stretches by 0.001 alone. A turn of the first by 1e-15 with the second, the
        // first alone deforms (1e-15 over 2); a lift of node 3 alone bends the second.
        {"the second turned with node 2: only the first deforms", {1, 2, 1e-3L, 1.001L, 3, 1e-3L},
         {0, 0, 1e-15, 0, 1e-12, 1e-15}, 5e-16, 1},
        {"the second turned, then bent", {1, 2, 1e-3L, 1.001L, 3, 1e-3L}, {0, 0, 0, 0, 1e-12, 0}, 1e-9, 2},
    };
    Table noeuds = {{0, 0}, {1000, 0}, {2000, 0}};
    auto m = Modele(22, noeuds, {{1, 2, 210000, 4029, 1.297e7, 100, 7.85}, {2, 3, 210000, 4029, 1.297e7, 100, 7.85}},
                    {{3, 0, -10, 0}}, {{1, 1, 1, 1}});
    m->Pesanteur = 0;
    m->PrefVerifData = 1;
    ASSERT_TRUE(m->VerifData());
    ASSERT_TRUE(m->DimMatCalcul());
    m->ConstIVK();
    ASSERT_EQ(m->cUNO->NbLignes, 6);
    DeformationsElements d;
    d.Prepare(*m);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<long double> u(6);
        std::vector<double> delta(6);
        for (int64_t n = 2; n <= 3; ++n)
            for (int64_t k = 1; k <= 3; ++k) {
                const int64_t q = m->NumeroEquation(n, k);
                ASSERT_GE(q, 1);
                u[size_t(q - 1)] = c.u[size_t(3 * (n - 2) + k - 1)];
                delta[size_t(q - 1)] = c.delta[size_t(3 * (n - 2) + k - 1)];
            }
        const DeformationsElements::Ecart e = d.Mesure(u.data(), nullptr, delta.data(), 0.0L);
        EXPECT_NEAR(e.relatif, c.attendu, 1e-9 * c.attendu);
        EXPECT_EQ(e.element, c.element);
        EXPECT_DOUBLE_EQ(double(e.plusGrande), 2.0);
    }
}

// Mechanisms within a held structure, whose stiffness is rounding: a node that hangs
// between two collinear bars, pushed across, in a plane truss turned by an angle: two
// bars pinned at their far ends, or a lattice of 2 x `cellules` cells pinned at one end
// with such a node halfway along its lower chord. Whatever the factorization meets (a
// pivot not positive in either ordering, or a tiny positive one), each is refused with
// one message that names the hanging node.
TEST_F(Affinages, MechanismsWithinAHeldStructureAreStillRefused)
{
    for (const int64_t cellules : {0, 10, 200})
        for (double degres = 0; degres < 90; degres += 1.0) {
            SCOPED_TRACE(std::to_string(cellules) + " cells at " + std::to_string(degres) + " degrees");
            const double a = degres * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
            Table noeuds, elements, appuis;
            auto noeud = [&](double x, double y) {
                noeuds.push_back({x * c - y * s, x * s + y * c});
                return double(noeuds.size());
            };
            auto barre = [&](double n1, double n2) { elements.push_back({n1, n2, 210000, 5000, 7.85}); };
            double pendu = 0;
            if (cellules == 0) {
                const double n1 = noeud(0, 0);
                pendu = noeud(1000, 0);
                const double n3 = noeud(2000, 0);
                barre(n1, pendu), barre(pendu, n3);
                appuis = {{n1, 1, 1}, {n3, 1, 1}};
            } else {
                // Nodes 2i + 1 (y 0) and 2i + 2 (y 1000) at x = 1000 i, the hanging one last.
                for (int64_t i = 0; i <= cellules; ++i) noeud(1000.0 * double(i), 0), noeud(1000.0 * double(i), 1000);
                const int64_t milieu = cellules / 2;
                pendu = noeud(1000.0 * double(milieu) + 500, 0);
                for (int64_t i = 0; i < cellules; ++i) {
                    const double b = double(2 * i + 1);
                    barre(b, b + 1), barre(b + 1, b + 3), barre(b, b + 3);
                    if (i == milieu) barre(b, pendu), barre(pendu, b + 2);
                    else barre(b, b + 2);
                }
                barre(double(2 * cellules + 1), double(2 * cellules + 2));
                appuis = {{1, 1, 1}, {2, 1, 1}};
            }
            auto m = Modele(12, noeuds, elements, {{pendu, -1000 * s, 1000 * c}}, appuis);
            m->Pesanteur = 0;
            m->PrefVerifData = 1;
            rec.Clear();
            EXPECT_EQ(m->CalculSysteme(), 1);
            EXPECT_FALSE(m->bCalcul);
            const std::vector<std::string>& boites = rec.messages;
            ASSERT_EQ(boites.size(), 1u);
            std::string debut;
            for (const std::string& e : {Module1::erreur70(), Module1::erreur57(), Module1::erreur69()})
                if (boites[0].compare(0, e.size(), e) == 0) debut = e;
            ASSERT_FALSE(debut.empty()) << boites[0];
            EXPECT_EQ(std::stoll(boites[0].substr(debut.size())), int64_t(pendu)) << boites[0];
        }
}

// A correction that turns the whole frame about a pinned node 1 strains none of its
// elements, however far it moves them: plane and space frames off the axes. u is any
// deformation, of dofs up to 5e-6; the turn moves the nodes by 1e-9 x their distance
// from node 1, up to 5e-6 too.
TEST_F(Affinages, ATurnAboutAPinDeformsNoElement)
{
    struct Cas {
        const char* nom;
        int64_t type;
        Table noeuds, elements, appuis;
    };
    const Cas cas[] = {
        {"plane frame", 22, {{0, 0}, {3000, 4000}, {7000, 4000}, {7000, -1000}},
         {{1, 2, 210000, 4029, 1.297e7, 100, 7.85}, {2, 3, 210000, 4029, 1.297e7, 100, 7.85},
          {3, 4, 210000, 4029, 1.297e7, 100, 7.85}},
         {{1, 1, 1, 0}}},
        {"space frame", 23, {{0, 0, 0}, {0, 3000, 0}, {2000, 3000, 1500}, {2000, -500, 4000}},
         {{1, 2, 210000, 81000, 4029, 1.297e7, 1.297e7, 100, 100, 100, 7.85},
          {2, 3, 210000, 81000, 4029, 1.297e7, 1.297e7, 100, 100, 100, 7.85},
          {3, 4, 210000, 81000, 4029, 1.297e7, 1.297e7, 100, 100, 100, 7.85}},
         {{1, 1, 1, 1, 0, 0, 0}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = Modele(c.type, c.noeuds, c.elements, {}, c.appuis);
        m->Pesanteur = 0;
        ASSERT_TRUE(m->DimMatCalcul());
        m->ConstIVK();
        const int64_t neq = m->cUNO->NbLignes;
        ASSERT_GT(neq, 0);
        DeformationsElements d;
        d.Prepare(*m);
        std::vector<long double> u(static_cast<size_t>(neq));
        std::vector<double> turn(static_cast<size_t>(neq), 0.0), bend;
        for (int64_t q = 1; q <= neq; ++q) u[size_t(q - 1)] = 1e-6L * (1 + (q * 7) % 5) * (q % 2 ? 1 : -1);
        // ω about x, y, z (rad), scaled by 1e-9.
        const double w[3] = {0.3e-9, -0.7e-9, 0.5e-9};
        const int64_t ndln = m->NDLN;
        for (int64_t n = 1; n <= m->NNT; ++n) {
            double r[3] = {0, 0, 0};
            for (int64_t k = 0; k < std::min<int64_t>(m->cCORG->NbColonnes, 3); ++k)
                r[k] = m->cCORG->Get(n, k + 1) - m->cCORG->Get(1, k + 1);
            std::vector<double> v;
            if (c.type == 22)
                v = {-w[2] * r[1], w[2] * r[0], w[2]};
            else
                v = {w[1] * r[2] - w[2] * r[1], w[2] * r[0] - w[0] * r[2], w[0] * r[1] - w[1] * r[0], w[0], w[1], w[2]};
            ASSERT_EQ(int64_t(v.size()), ndln);
            for (int64_t k = 1; k <= ndln; ++k) {
                const int64_t q = m->NumeroEquation(n, k);
                if (q >= 1) {
                    turn[size_t(q - 1)] = v[size_t(k - 1)];
                } else {
                    // A held dof: the turn about node 1 leaves it where it is.
                    ASSERT_EQ(v[size_t(k - 1)], 0.0) << "node " << n << " dof " << k;
                }
            }
        }
        const DeformationsElements::Ecart e = d.Mesure(u.data(), nullptr, turn.data(), 0.0L);
        EXPECT_LT(e.relatif, 1e-15);
        // The same turn with the last node's last dof moved by 1e-12 besides: its
        // element now deforms, by 1e-12 against its own of at most 5e-6 x (2 + 3 x 5000).
        const int64_t q = m->NumeroEquation(m->NNT, ndln);
        ASSERT_GE(q, 1);
        bend = turn;
        bend[size_t(q - 1)] += 1e-12;
        EXPECT_GT(d.Mesure(u.data(), nullptr, bend.data(), 0.0L).relatif, 1e-11);
    }
}

}  // namespace
