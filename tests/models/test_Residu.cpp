// The check of a solution against its system after the solve: mechanisms and systems
// too badly conditioned are refused naming the worst equation's node and direction,
// sound models, badly scaled ones included, still calculate.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/BorneErreur.h"
#include "core/Residu.h"
#include "core/SolveurCreux.h"
#include "core/SystemeCreux.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/ContPlane.h"
#include "models/DefPlane.h"
#include "models/FlexPlaque.h"
#include "models/Poutre2D.h"
#include "models/SolideRevolution.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using modeles::Ligne;
using Table = std::vector<std::vector<double>>;

std::shared_ptr<ElemFin> Exemple(int64_t type)
{
    auto m = TableGenres::De(type)->cree();
    m->iElemFin();
    return m;
}

std::shared_ptr<ElemFin> Modele(int64_t type, const Table& noeuds, const Table& elements, const Table& charges,
                                const Table& appuis)
{
    return modeles::DeTables(type, noeuds, elements, charges, appuis);
}

// The model checked, then its system assembled with its loads, not yet eliminated.
bool Assemble(ElemFin& m)
{
    m.PrefVerifData = 1;
    if (!m.VerifData() || !m.DimMatCalcul()) return false;
    m.ConstIVK();
    m.ConstRaid();
    m.ConstForce();
    return true;
}

// The assembled system factored and solved into X (its rows, one column), as the
// calculation does; false when the factorization stops.
bool Resout(const ElemFin& m, matrice& X, SolveurCreux& solveur)
{
    const SystemeCreux& k = *m.Systeme();
    if (!solveur.Factorise(k)) return false;
    std::vector<double> x = k.Charges();
    solveur.Resout(x.data(), 1);
    for (int64_t q = 1; q <= X.NbLignes; ++q) X.Put(q, 1, x[size_t(q - 1)]);
    return true;
}

bool Resout(const ElemFin& m, matrice& X)
{
    SolveurCreux solveur;
    return Resout(m, X, solveur);
}

// The calculation's own steps, the system kept and the solution then checked against
// it: what the check measured.
Residu Controle(ElemFin& m)
{
    Residu r;
    if (!Assemble(m)) return r;
    if (Resout(m, *m.cUNO)) r.Verifie(m);
    return r;
}

class Residus : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    // The model calculated with the data checks on, its messages recorded afresh.
    int64_t Calcule(ElemFin& m)
    {
        m.PrefVerifData = 1;
        rec.Clear();
        return m.CalculSysteme();
    }
    IhmRecorder rec;
};

struct Cas {
    const char* nom;
    std::shared_ptr<ElemFin> (*fabrique)();
    // The user node the message must name (0: any node of the model).
    int64_t noeud;
};

// A frame too badly conditioned for double precision. (Mechanisms that the supports
// let move as a rigid body are refused before the solve: test_MouvementsRigides.)
const Cas kRefuses[] = {
    // A portal whose first, inclined member has G = 1e21: at its joint (node 2) the
    // torsion stiffness swamps the bending terms by 1e16, so that the rounding of the
    // displacements in extended precision alone leaves a residual of the order of the
    // loads. (With G = 1e18 the refined solutions of G = 1e14 … 1e20 differ as 1/G does,
    // 4e-11, 4e-13, 4e-15: that portal is solved right.)
    {"space frame, one beam of shear modulus 1e21",
     [] {
         return Modele(23, {{0, 0, 0}, {1000, 170, 300}, {1300, 400, 1000}, {0, 0, 1000}},
                       {{1, 2, 200000, 1e21, 400, 13333, 13333, 10, 10, 10, 0},
                        {2, 3, 200000, 80000, 400, 13333, 13333, 10, 10, 10, 0},
                        {3, 4, 200000, 80000, 400, 13333, 13333, 10, 10, 10, 0}},
                       {{3, 0, -10, 0, 0, 0, 0}}, {{1, 1, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 1, 1, 1}});
     },
     0},
};

TEST_F(Residus, MechanismsAndIllConditionedSystemsAreRefusedNamingTheWorstEquation)
{
    for (const Cas& c : kRefuses) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        EXPECT_EQ(Calcule(*m), 1);
        EXPECT_FALSE(m->bCalcul);
        if (rec.messages.size() != 1) {
            ADD_FAILURE() << rec.messages.size() << " messages, " << (rec.messages.empty() ? "" : rec.messages[0]);
            continue;
        }
        const std::string& msg = rec.messages.front();
        // By the check of the refined solution, or by its error bound.
        std::string debut = Module1::erreur57();
        if (msg.compare(0, debut.size(), debut) != 0) debut = Module1::erreur69();
        if (msg.compare(0, debut.size(), debut) != 0) {
            ADD_FAILURE() << msg;
            continue;
        }
        // "<node>, <direction>": a user node, and a direction the support table names.
        const std::string lieu = msg.substr(debut.size());
        const size_t virgule = lieu.find(", ");
        if (virgule == std::string::npos) {
            ADD_FAILURE() << msg;
            continue;
        }
        const int64_t noeud = std::stoll(lieu.substr(0, virgule));
        if (c.noeud != 0) {
            EXPECT_EQ(noeud, c.noeud) << msg;
        }
        EXPECT_GE(noeud, 1);
        EXPECT_LE(noeud, m->NNTu);
        const auto& titres = m->cREACu->TitreCol;
        EXPECT_NE(std::find(titres.begin() + 2, titres.end(), lieu.substr(virgule + 2)), titres.end()) << msg;
    }
}

// Sound models calculate, and their solution satisfies its equations and balances far
// below the bound: every kind's example, and models whose magnitudes or stiffnesses
// span many orders.
const Cas kSains[] = {
    {"plane truss example", [] { return Exemple(12); }, 0},
    {"space truss example", [] { return Exemple(13); }, 0},
    {"plane frame example", [] { return Exemple(22); }, 0},
    {"space frame example", [] { return Exemple(23); }, 0},
    {"plane stress example", [] { return Exemple(31); }, 0},
    {"plane strain example", [] { return Exemple(32); }, 0},
    {"plate example", [] { return Exemple(41); }, 0},
    {"solid of revolution example", [] { return Exemple(52); }, 0},
    // Metres and pascals: E = 2.1e11, I = 3e-4, loads of 1e4 N and 2e4 N/m.
    {"plane frame in metres and pascals",
     [] {
         auto m = modeles::PortiquePlan(3, 4);
         for (int64_t n = 1; n <= m->NNTu; ++n)
             for (int64_t c = 1; c <= 2; ++c) m->cCORGu->Put(n, c, m->cCORGu->Get(n, c) / 1000);
         for (int64_t e = 1; e <= m->NELTu; ++e) {
             m->cCONECu->Put(e, 3, 2.1e11);
             m->cCONECu->Put(e, 4, m->cCONECu->Get(e, 4) * 1e-6);
             m->cCONECu->Put(e, 5, m->cCONECu->Get(e, 5) * 1e-12);
             m->cCONECu->Put(e, 6, m->cCONECu->Get(e, 6) / 1000);
         }
         for (int64_t i = 1; i <= m->NFREPu; ++i) m->cFREPu->Put(i, 3, -2e4);
         for (int64_t i = 1; i <= m->NFEXTu; ++i) m->cFEXTu->Put(i, 2, 1e4);
         m->Pesanteur = 0;
         return std::shared_ptr<ElemFin>(std::move(m));
     },
     0},
    // Every third bar 1e4 times stiffer than the others, loads of a micronewton.
    {"space truss of mixed stiffness and tiny loads",
     [] {
         auto m = modeles::Treillis<Barre3D>(8, 3, 3);
         for (int64_t e = 1; e <= m->NELTu; e += 3) m->cCONECu->Put(e, 3, 2.1e9);
         for (int64_t i = 1; i <= m->NFEXTu; ++i) m->cFEXTu->Put(i, 3, -1e-6);
         m->Pesanteur = 0;
         return std::shared_ptr<ElemFin>(std::move(m));
     },
     0},
    // A tower of 40 storeys, 140 m tall, in mm, with its self weight.
    {"space frame tower", [] { return std::shared_ptr<ElemFin>(modeles::Tour(40)); }, 0},
    // The same, 10 storeys, with wind along x alone on both columns of its windward
    // face: symmetric about its mid-plane and nothing loading it along y or z, its
    // reactions there are rounding.
    {"space frame tower loaded along one axis only",
     [] {
         auto m = modeles::Tour(10);
         m->NFEXTu = 20;
         m->cFEXTu->iArray(m->NFEXTu, 7);
         for (int64_t s = 1; s <= 10; ++s)
             for (int64_t k = 0; k <= 1; ++k) Ligne(*m->cFEXTu, 2 * s - 1 + k, {double(s * 4 + k * 2 + 1), 5000});
         m->NFREPu = 0;
         m->cFREPu->iArray(0, m->cFREPu->NbColonnes);
         m->Pesanteur = 0;
         return std::shared_ptr<ElemFin>(std::move(m));
     },
     0},
};

TEST_F(Residus, SoundModelsCalculateWithResidualsFarBelowTheBound)
{
    for (const Cas& c : kSains) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        EXPECT_EQ(Calcule(*m), 1);
        EXPECT_TRUE(m->bCalcul);
        EXPECT_TRUE(rec.messages.empty()) << rec.messages.front();
        const Residu r = Controle(*m);
        EXPECT_LE(r.relatif, Residu::kBorne * 1e-4);
        EXPECT_LE(r.desequilibre, Residu::kBorne * 1e-4);
        EXPECT_TRUE(r.Refus(*m).empty());
    }
}

// The reactions balance the loads along each kind's rigid dofs: a displacement the
// same at every node along one of them strains no element of the kind's example, and
// along any other dof it strains some element (for the space frame, whose example has
// no member across x, of a tower too).
TEST_F(Residus, TheKindsRigidDofsStrainNoElementAndTheOthersStrainSome)
{
    for (const GenreModele& g : TableGenres()) {
        SCOPED_TRACE(g.TypePb);
        std::vector<std::shared_ptr<ElemFin>> cas;
        cas.push_back(Exemple(g.TypePb));
        if (g.TypePb == 23) cas.push_back(std::shared_ptr<ElemFin>(modeles::Tour(1)));
        const int64_t ndln = g.NDLN, nloc = ndln * g.NNEL;
        std::vector<bool> table(size_t(ndln) + 1, false), tendu(size_t(ndln) + 1, false);
        for (const int64_t d : g.ddlRigides)
            if (d != 0) table.at(size_t(d)) = true;
        for (auto& m : cas) {
            ASSERT_LE(Controle(*m).relatif, Residu::kBorne);
            for (int64_t e = 1; e <= m->NELT; ++e) {
                m->CalculKe(e);
                const matrice& ke = *m->cVKE;
                for (int64_t a = 1; a <= nloc; ++a) {
                    std::vector<double> somme(size_t(ndln) + 1, 0.0);
                    double max = 0.0;
                    for (int64_t b = 1; b <= nloc; ++b) {
                        somme[size_t((b - 1) % ndln + 1)] += ke.Get(a, b);
                        max = std::max(max, std::fabs(ke.Get(a, b)));
                    }
                    for (int64_t d = 1; d <= ndln; ++d)
                        if (std::fabs(somme[size_t(d)]) > 1e-12 * max) tendu[size_t(d)] = true;
                }
            }
        }
        for (int64_t d = 1; d <= ndln; ++d) EXPECT_EQ(tendu[size_t(d)], !table[size_t(d)]) << "dof " << d;
    }
}

// The reactions shown, and balanced against the loads, are the elements' own forces at
// the supports, not the coupling rows times the solution: the plane truss example (a
// load of -1000 along y at node 2, node 3 held along y) with its coupling rows scaled by
// 1.5 after the solve still shows R3y = 1000, by statics, and balances.
TEST_F(Residus, ReactionsAreTheElementsForcesNotTheCouplingRows)
{
    auto m = Exemple(12);
    Residu r;
    ASSERT_TRUE(m->DimMatCalcul());
    m->ConstIVK();
    m->ConstRaid();
    m->ConstForce();
    matrice X;
    X.imatrice(m->cUNO->NbLignes, 1);
    ASSERT_TRUE(Resout(*m, X));
    m->cUNO->Copie(X);
    m->bCalcul = true;
    EXPECT_EQ(r.Verifie(*m), "");
    matrice& kr = *m->cVKR;
    for (int64_t i = 1; i <= kr.NbLignes; ++i)
        for (int64_t j = 1; j <= kr.NbColonnes; ++j) kr.Put(i, j, kr.Get(i, j) * 1.5);
    EXPECT_EQ(r.Verifie(*m), "");
    EXPECT_NEAR(m->ReactionDdl(3, 2), 1000.0, 1e-9);
    EXPECT_LE(r.desequilibre, 1e-12);
}

}  // namespace

namespace {

// A 100 x 50 rectangle meshed at size 10, its left side clamped and its right side
// pulled down: triangles of every shape the mesher gives.
std::shared_ptr<ElemFin> RectangleMaille()
{
    auto m = TableGenres::De(31)->cree();
    m->iElemFin();
    m->cCORP->iArray(5, 2);
    const double p[5][2] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
    for (int64_t i = 0; i < 5; ++i) Ligne(*m->cCORP, i + 1, {p[i][0], p[i][1]});
    m->TailleMaille = 10;
    m->Maillage();
    Table appuis, charges;
    for (int64_t n = 1; n <= m->NNTu; ++n) {
        if (m->cCORGu->Get(n, 1) == 0) appuis.push_back({double(n), 1, 1});
        if (m->cCORGu->Get(n, 1) == 100) charges.push_back({double(n), 0, -100});
    }
    m->NREACu = int64_t(appuis.size());
    m->cREACu->iArray(m->NREACu, 3);
    for (size_t k = 0; k < appuis.size(); ++k) Ligne(*m->cREACu, int64_t(k) + 1, {appuis[k][0], 1, 1});
    m->NFEXTu = int64_t(charges.size());
    m->cFEXTu->iArray(m->NFEXTu, 3);
    for (size_t k = 0; k < charges.size(); ++k) Ligne(*m->cFEXTu, int64_t(k) + 1, {charges[k][0], 0, -100});
    return m;
}

const Cas kAssembles[] = {
    {"plane truss example", [] { return Exemple(12); }, 0},
    {"space truss example", [] { return Exemple(13); }, 0},
    {"plane frame example", [] { return Exemple(22); }, 0},
    {"space frame example", [] { return Exemple(23); }, 0},
    {"plane stress example", [] { return Exemple(31); }, 0},
    {"plane strain example", [] { return Exemple(32); }, 0},
    {"plate example", [] { return Exemple(41); }, 0},
    {"solid of revolution example", [] { return Exemple(52); }, 0},
    {"meshed rectangle", RectangleMaille, 0},
    // Larger ones, whose rows couple many nodes.
    {"plane truss lattice", [] { return std::shared_ptr<ElemFin>(modeles::Treillis<Barre2D>(6, 4, 1)); }, 0},
    {"space truss lattice", [] { return std::shared_ptr<ElemFin>(modeles::Treillis<Barre3D>(4, 3, 3)); }, 0},
    {"plane frame", [] { return std::shared_ptr<ElemFin>(modeles::PortiquePlan(2, 3)); }, 0},
    {"space frame tower", [] { return std::shared_ptr<ElemFin>(modeles::Tour(2)); }, 0},
    {"plane stress strip", [] { return std::shared_ptr<ElemFin>(modeles::Bande<ContPlane>(8, 4)); }, 0},
    {"plane strain strip", [] { return std::shared_ptr<ElemFin>(modeles::Bande<DefPlane>(8, 4)); }, 0},
    {"plate strip", [] { return std::shared_ptr<ElemFin>(modeles::Bande<FlexPlaque>(6, 4)); }, 0},
    {"solid of revolution strip", [] { return std::shared_ptr<ElemFin>(modeles::Bande<SolideRevolution>(8, 4, 100)); }, 0},
};

// The assembly keeps one triangle of the stiffness and the check takes each cell for
// its mirror: every kind's element stiffness is symmetric, up to rounding beside its
// row's largest term.
TEST_F(Residus, EveryKindAssemblesASymmetricStiffness)
{
    for (const Cas& c : kAssembles) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        ASSERT_TRUE(Assemble(*m));
        ASSERT_GT(m->NELT, 0);
        double pire = 0.0;
        for (int64_t e = 1; e <= m->NELT; ++e) {
            m->CalculKe(e);
            const matrice& k = *m->cVKE;
            const int64_t n = m->NDLN * m->NNEL;
            for (int64_t i = 1; i <= n; ++i) {
                double max = 0.0;
                for (int64_t j = 1; j <= n; ++j) max = std::max(max, std::fabs(k.Get(i, j)));
                for (int64_t j = 1; j <= n; ++j) {
                    const double ecart = std::fabs(k.Get(i, j) - k.Get(j, i));
                    if (ecart > 0.0) pire = std::max(pire, max > 0.0 ? ecart / max : 1.0);
                }
            }
        }
        EXPECT_LE(pire, 1e-13);
    }
}

// The residual from the elements equals K·u − F over the whole assembled system, for a
// solution put off by a part in a thousand so that the residual is well above rounding:
// an element's share dropped or taken twice shows at once.
TEST_F(Residus, TheResidualFromTheElementsIsThatOfTheAssembledSystem)
{
    for (const Cas& c : kAssembles) {
        SCOPED_TRACE(c.nom);
        auto m = c.fabrique();
        ASSERT_TRUE(Assemble(*m));
        const SystemeCreux& k = *m->Systeme();
        const int64_t n = k.Equations();
        std::vector<std::vector<double>> entier(size_t(n), std::vector<double>(size_t(n) + 1));
        for (int64_t i = 1; i <= n; ++i) {
            for (int64_t j = 1; j <= n; ++j) entier[size_t(i - 1)][size_t(j - 1)] = k.Val(i, j);
            entier[size_t(i - 1)][size_t(n)] = k.Charges()[size_t(i - 1)];
        }
        Residu r;
        matrice X;
        X.imatrice(n, 1);
        ASSERT_TRUE(Resout(*m, X));
        for (int64_t i = 1; i <= n; ++i) X.Put(i, 1, X.Get(i, 1) * (1.0 + 1e-3 * std::sin(double(i))));
        m->cUNO->Copie(X);
        r.Verifie(*m);
        double r2 = 0.0, f2 = 0.0, rmax = -1.0;
        int64_t pire = 0;
        for (int64_t i = 1; i <= n; ++i) {
            double s = -entier[size_t(i - 1)][size_t(n)];
            for (int64_t j = 1; j <= n; ++j) s += entier[size_t(i - 1)][size_t(j - 1)] * X.Get(j, 1);
            r2 += s * s;
            f2 += std::pow(entier[size_t(i - 1)][size_t(n)], 2);
            if (std::fabs(s) > rmax) {
                rmax = std::fabs(s);
                pire = i;
            }
        }
        const double attendu = std::sqrt(r2) / std::sqrt(f2);
        EXPECT_GT(attendu, 1e-9);
        EXPECT_NEAR(r.relatif, attendu, 1e-9 * attendu);
        EXPECT_EQ(r.pire, pire);
    }
}

}  // namespace

namespace {

// A plane-frame cantilever along x, clamped at node 1, of `poutres` equal beams of a
// section (E 210000; N and mm), with its self weight (each beam split into ten) and a
// tip load Fx 5, Fy -10, M 2e4. Its slenderness grows with the count: the double
// system it assembles is 1e-6 to 1e-1 off from 40 beams on.
struct Section {
    const char* nom;
    double A, I;
};
// A tube 168.3 x 8 and an HEB300.
const Section kTube{"tube", 4029, 1.297e7}, kHEB300{"HEB300", 14910, 2.517e8};

std::shared_ptr<ElemFin> Console(int64_t poutres, double longueur, const Section& s = kHEB300)
{
    Table noeuds, elements;
    for (int64_t i = 0; i <= poutres; ++i) noeuds.push_back({longueur * double(i) / double(poutres), 0});
    for (int64_t e = 1; e <= poutres; ++e) elements.push_back({double(e), double(e + 1), 210000, s.A, s.I, 100, 7.85});
    auto m = Modele(22, noeuds, elements, {{double(poutres + 1), 5, -10, 2e4}}, {{1, 1, 1, 1}});
    m->Pesanteur = 1;
    return m;
}

// The tip's ux, uy and rotation by Euler-Bernoulli beam theory, which the cubic beam
// elements reproduce at their nodes: the tip loads, plus each beam's weight (specific
// gravity x 9810 N/m3 x its volume) as the program applies it, a ninth at each of the
// nine inner nodes of its ten sub-elements, at 1/18, 3/18, ..., 17/18 of it; a point
// load P at a gives v = P a^2 (3l - a) / 6EI and a rotation P a^2 / 2EI at the tip.
// Summed in long double, beam by beam at its exact share of the length.
std::array<double, 3> PointeConsole(int64_t poutres, long double l, const Section& s)
{
    const long double E = 210000, A = s.A, I = s.I, EI = E * I;
    const long double Fx = 5, Fy = -10, M = 2e4;
    const long double h = l / poutres;
    const long double P = -7.85L * 9810 * (h * A * 1e-9L) / 9;
    long double v = Fy * l * l * l / (3 * EI) + M * l * l / (2 * EI);
    long double t = Fy * l * l / (2 * EI) + M * l / EI;
    for (int64_t e = 0; e < poutres; ++e)
        for (int k = 1; k <= 9; ++k) {
            const long double a = (e + (2.0L * k - 1) / 18) * h;
            v += P * a * a * (3 * l - a) / (6 * EI);
            t += P * a * a / (2 * EI);
        }
    return {double(Fx * l / (E * A)), double(v), double(t)};
}

struct CasConsole {
    int64_t poutres;
    double longueur;
    const Section* section;
};

// 1 to 500 beams, 2 m to 200 m, both sections.
std::vector<CasConsole> Consoles()
{
    std::vector<CasConsole> cas;
    for (const Section* s : {&kTube, &kHEB300})
        for (const double l : {2000.0, 20000.0, 200000.0})
            for (const int64_t n : {1, 10, 40, 100, 200, 500}) cas.push_back({n, l, s});
    return cas;
}

std::string Nom(const CasConsole& c)
{
    return std::to_string(c.poutres) + " beams, " + std::to_string(c.longueur) + " mm, " + c.section->nom;
}

// The largest relative gap of the calculated tip to the closed form (infinite when not
// calculated).
double EcartPointe(ElemFin& m, const CasConsole& c)
{
    if (!m.bCalcul) return std::numeric_limits<double>::infinity();
    const std::array<double, 3> attendu = PointeConsole(c.poutres, c.longueur, *c.section);
    double ecart = 0.0;
    for (int64_t d = 1; d <= 3; ++d) {
        const double x = attendu[size_t(d - 1)];
        ecart = std::max(ecart, std::fabs(m.FindDeplacementU(c.poutres + 1, d) - x) / std::fabs(x));
    }
    return ecart;
}

// The same gap over the largest magnitude of the tip's three: the measure of the bound,
// which is of the error relative to the largest displacement.
double EcartPointeNormee(ElemFin& m, const CasConsole& c)
{
    if (!m.bCalcul) return std::numeric_limits<double>::infinity();
    const std::array<double, 3> attendu = PointeConsole(c.poutres, c.longueur, *c.section);
    double ecart = 0.0, grand = 0.0;
    for (int64_t d = 1; d <= 3; ++d) {
        const double x = attendu[size_t(d - 1)];
        ecart = std::max(ecart, std::fabs(m.FindDeplacementU(c.poutres + 1, d) - x));
        grand = std::max(grand, std::fabs(x));
    }
    return ecart / grand;
}

// Every cantilever up to 200 beams is shown, and right to the closed form of the model as
// typed to 1e-12, as far as the refinement goes (not to the solution of its rounded
// double system, 1e-6 to 1e-3 off there; a refinement that stopped one correction short
// left 1e-11);
// beyond, it is shown within 1e-6 or refused with one message naming a user node and
// direction. This fails when the residual comes from the assembled double system
// (refinement then reaches that system's solution) and when the bound is the old
// estimate of that system's rounding (which refuses from 40 beams on).
TEST_F(Residus, CantileversAreShownRightToTheModelAsTyped)
{
    for (const CasConsole& c : Consoles()) {
        SCOPED_TRACE(Nom(c));
        auto m = Console(c.poutres, c.longueur, *c.section);
        EXPECT_EQ(Calcule(*m), 1);
        if (m->bCalcul) {
            EXPECT_TRUE(rec.messages.empty());
            EXPECT_LE(EcartPointe(*m, c), c.poutres <= 200 ? 1e-12 : 1e-6);
            continue;
        }
        EXPECT_GT(c.poutres, 200) << (rec.messages.empty() ? "" : rec.messages[0]);
        ASSERT_EQ(rec.messages.size(), 1u);
        const std::string& msg = rec.messages[0];
        std::string debut = Module1::erreur69();
        if (msg.compare(0, debut.size(), debut) != 0) debut = Module1::erreur57();
        ASSERT_EQ(msg.compare(0, debut.size(), debut), 0) << msg;
        const std::string lieu = msg.substr(debut.size());
        const int64_t noeud = std::stoll(lieu.substr(0, lieu.find(", ")));
        EXPECT_GE(noeud, 1);
        EXPECT_LE(noeud, m->NNTu);
        EXPECT_NE(lieu.find(", "), std::string::npos) << lieu;
    }
}

// Without self weight or span loads no beam is split: 600 typed beams are 600 elements,
// and the tip loads alone give ux = Fx l / EA, uy = Fy l^3 / 3EI + M l^2 / 2EI and a
// rotation Fy l^2 / 2EI + M l / EI, which the cubic elements reproduce at their nodes.
// A 6 m tube and an HEB300 typed as 600 beams: the HEB300's double solution was right
// from the start, and its bound, of that solution's residual, was 1e11 times its error.
TEST_F(Residus, AnUnloadedSlenderCantileverIsShownRightToItsTipLoads)
{
    for (const Section* section : {&kTube, &kHEB300}) {
        SCOPED_TRACE(section == &kTube ? "tube" : "HEB300");
        rec.Clear();
        const Section& s = *section;
        const int64_t poutres = 600;
        const long double l = 6000, E = 210000, A = s.A, EI = E * s.I;
        const long double Fx = 5, Fy = -10, M = 2e4;
        auto m = Console(poutres, double(l), s);
        m->Pesanteur = 0;
        EXPECT_EQ(Calcule(*m), 1);
        ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages[0]);
        EXPECT_TRUE(rec.messages.empty());
        const long double attendu[3] = {Fx * l / (E * A), Fy * l * l * l / (3 * EI) + M * l * l / (2 * EI),
                                        Fy * l * l / (2 * EI) + M * l / EI};
        for (int64_t d = 1; d <= 3; ++d) {
            const long double x = attendu[d - 1];
            EXPECT_LE(std::fabs((m->FindDeplacementU(poutres + 1, d) - x) / x), 1e-6L) << "direction " << d;
        }
    }
}

// A portal 6 m wide and 4 m high (tube columns, an HEB300 beam), clamped at both feet,
// each member typed as three beams:
// end zones of 300 mm with area and inertia 1e6 times the member's, the stiffness ratio
// that refused such frames, and the load at the left corner (node 4).
std::shared_ptr<ElemFin> PortiqueZonesRigides()
{
    const Table noeuds = {{0, 0},       {0, 300},      {0, 3700},     {0, 4000},  {300, 4000},
                          {5700, 4000}, {6000, 4000},  {6000, 3700},  {6000, 300}, {6000, 0}};
    Table elements;
    for (int64_t e = 1; e <= 9; ++e) {
        const double f = (e % 3 == 2) ? 1.0 : 1e6;
        const Section& s = (e >= 4 && e <= 6) ? kHEB300 : kTube;
        elements.push_back({double(e), double(e + 1), 210000, s.A * f, s.I * f, 100, 7.85});
    }
    return Modele(22, noeuds, elements, {{4, 2e4, -5e4, 3e7}}, {{1, 1, 1, 1}, {10, 1, 1, 1}});
}

// The model's displacements (dof 3(node-1) + d-1) as typed, by the textbook Euler-Bernoulli
// frame element (axial EA/L, bending 12EI/L^3, 6EI/L^2, 4EI/L, 2EI/L) rotated to the
// global axes, assembled dense and solved by Gaussian elimination with partial pivoting,
// all in long double: nothing of the program's.
std::vector<long double> ReferenceCadre(const ElemFin& m)
{
    const int64_t ndof = 3 * m.NNTu;
    std::vector<std::vector<long double>> K(size_t(ndof), std::vector<long double>(size_t(ndof), 0));
    std::vector<long double> F(size_t(ndof), 0);
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        const int64_t p = int64_t(m.cCONECu->Get(e, 1)), q = int64_t(m.cCONECu->Get(e, 2));
        const long double dx = (long double)m.cCORGu->Get(q, 1) - m.cCORGu->Get(p, 1);
        const long double dy = (long double)m.cCORGu->Get(q, 2) - m.cCORGu->Get(p, 2);
        const long double L = std::sqrt(dx * dx + dy * dy), c = dx / L, s = dy / L;
        const long double E = m.cCONECu->Get(e, 3), A = m.cCONECu->Get(e, 4), I = m.cCONECu->Get(e, 5);
        const long double a = E * A / L, b = 12 * E * I / (L * L * L), h = 6 * E * I / (L * L), k = 4 * E * I / L,
                          j = 2 * E * I / L;
        const long double kl[6][6] = {{a, 0, 0, -a, 0, 0},  {0, b, h, 0, -b, h},   {0, h, k, 0, -h, j},
                                      {-a, 0, 0, a, 0, 0},  {0, -b, -h, 0, b, -h}, {0, h, j, 0, -h, k}};
        // Local (axial, transverse, rotation) from global (x, y, rotation).
        long double T[6][6] = {};
        for (int o = 0; o < 6; o += 3) {
            T[o][o] = c, T[o][o + 1] = s, T[o + 1][o] = -s, T[o + 1][o + 1] = c, T[o + 2][o + 2] = 1;
        }
        const int64_t g[6] = {3 * (p - 1), 3 * (p - 1) + 1, 3 * (p - 1) + 2,
                              3 * (q - 1), 3 * (q - 1) + 1, 3 * (q - 1) + 2};
        for (int r = 0; r < 6; ++r)
            for (int t = 0; t < 6; ++t) {
                long double x = 0;
                for (int u = 0; u < 6; ++u)
                    for (int v = 0; v < 6; ++v) x += T[u][r] * kl[u][v] * T[v][t];
                K[size_t(g[r])][size_t(g[t])] += x;
            }
    }
    for (int64_t i = 1; i <= m.NFEXTu; ++i)
        for (int64_t d = 0; d < 3; ++d) F[size_t(3 * (int64_t(m.cFEXTu->Get(i, 1)) - 1) + d)] += m.cFEXTu->Get(i, d + 2);
    // A support replaces its row and column by the identity, its displacement zero.
    for (int64_t i = 1; i <= m.NREACu; ++i)
        for (int64_t d = 0; d < 3; ++d)
            if (m.cREACu->Get(i, d + 2) == 1) {
                const size_t g = size_t(3 * (int64_t(m.cREACu->Get(i, 1)) - 1) + d);
                for (size_t t = 0; t < size_t(ndof); ++t) K[g][t] = K[t][g] = 0;
                K[g][g] = 1, F[g] = 0;
            }
    const size_t n = size_t(ndof);
    for (size_t c = 0; c < n; ++c) {
        size_t piv = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(K[r][c]) > std::fabs(K[piv][c])) piv = r;
        std::swap(K[c], K[piv]);
        std::swap(F[c], F[piv]);
        for (size_t r = c + 1; r < n; ++r) {
            const long double f = K[r][c] / K[c][c];
            for (size_t t = c; t < n; ++t) K[r][t] -= f * K[c][t];
            F[r] -= f * F[c];
        }
    }
    std::vector<long double> u(n, 0);
    for (size_t r = n; r-- > 0;) {
        long double x = F[r];
        for (size_t t = r + 1; t < n; ++t) x -= K[r][t] * u[t];
        u[r] = x / K[r][r];
    }
    return u;
}

// The portal with rigid end zones is shown, every displacement within 1e-6 of the
// largest of its kind (translations, rotations) against the long double reference.
TEST_F(Residus, AFrameWithRigidEndZonesIsShownRightToTheModelAsTyped)
{
    auto m = PortiqueZonesRigides();
    EXPECT_EQ(Calcule(*m), 1);
    ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? "" : rec.messages[0]);
    EXPECT_TRUE(rec.messages.empty());
    const std::vector<long double> ref = ReferenceCadre(*m);
    for (const int64_t d0 : {1, 3}) {
        long double ecart = 0, umax = 0;
        for (int64_t n = 1; n <= m->NNTu; ++n)
            for (int64_t d = d0; d <= (d0 == 1 ? 2 : 3); ++d) {
                const long double x = ref[size_t(3 * (n - 1) + d - 1)];
                ecart = std::max(ecart, std::fabs(m->FindDeplacementU(n, d) - x));
                umax = std::max(umax, std::fabs(x));
            }
        SCOPED_TRACE(d0 == 1 ? "translations" : "rotations");
        EXPECT_GT(umax, 0);
        EXPECT_LE(ecart / umax, 1e-6L);
    }
}

// The refinement and its bound, step by step: the bound is never below the error of
// what is shown, and a sound model refines in a few corrections.
TEST_F(Residus, TheBoundOfACantileverIsAtOrAboveItsError)
{
    for (const CasConsole& c : Consoles()) {
        if (c.poutres > 200) continue;
        SCOPED_TRACE(Nom(c));
        auto m = Console(c.poutres, c.longueur, *c.section);
        ASSERT_TRUE(Assemble(*m));
        SolveurCreux solveur;
        ASSERT_TRUE(Resout(*m, *m->cUNO, solveur));
        m->bCalcul = true;
        Residu r;
        EXPECT_EQ(r.Affine(*m, solveur.Resolveur()), "");
        EXPECT_EQ(r.Verifie(*m), "");
        // The closed form rounded to double is half a unit off itself: a bound of what
        // is shown as tight as its rounding may be half the gap measured.
        EXPECT_GE(2 * r.borne, EcartPointeNormee(*m, c));
        EXPECT_LE(r.borne, Residu::kErreurMax);
        // One beam's solve may already be its answer, which no correction changes.
        if (c.poutres > 1) {
            EXPECT_GE(r.corrections, 1);
        }
        EXPECT_LE(r.corrections, 6);
        // The search's first step rides with the last correction; a column at least follows.
        EXPECT_GE(r.solvesBorne, 1);
        EXPECT_LE(r.solvesBorne, 2 * BorneErreur::kIterationsMax);
    }
}

// Without the refinement and its bound, the same family shows wrong tips as results:
// the tests above would catch a calculation that lost them.
TEST_F(Residus, WithoutRefinementSlenderCantileversAreShownWrong)
{
    struct Sans {
        Sans() { Residu::SansAffinageEssai = true; }
        ~Sans() { Residu::SansAffinageEssai = false; }
    } sans;
    int faux = 0;
    for (const CasConsole& c : Consoles()) {
        if (c.poutres < 100) continue;
        auto m = Console(c.poutres, c.longueur, *c.section);
        Calcule(*m);
        // Shown wrong, or refused since its values could not be shown right.
        if (!m->bCalcul || EcartPointe(*m, c) > 1e-6) ++faux;
    }
    EXPECT_GT(faux, 0);
}

// The refinement works out the element values for the solution it leaves in cUNO,
// whether that solution is then shown or refused.
TEST_F(Residus, TheElementValuesAreThoseOfTheSolutionKept)
{
    auto bits = [](const matrice& u) {
        std::vector<uint64_t> b(size_t(u.NbLignes));
        for (int64_t q = 1; q <= u.NbLignes; ++q) {
            const double x = u.Get(q, 1);
            std::memcpy(&b[size_t(q - 1)], &x, sizeof x);
        }
        return b;
    };
    int montres = 0, refuses = 0;
    // A cantilever shown, and the portal the check refuses.
    for (auto m : {Console(100, 20000, kHEB300), kRefuses[0].fabrique()}) {
        Residu r;
        ASSERT_TRUE(Assemble(*m));
        SolveurCreux solveur;
        ASSERT_TRUE(Resout(*m, *m->cUNO, solveur));
        std::vector<std::vector<uint64_t>> vues;
        std::string refus = r.Affine(*m, solveur.Resolveur(), [&] { vues.push_back(bits(*m->cUNO)); });
        if (refus.empty()) refus = r.Verifie(*m);
        // Once, or a second time where they were worked out beside a correction taken
        // for the last that was not: the last are those of the solution kept.
        ASSERT_GE(vues.size(), 1u);
        EXPECT_LE(vues.size(), 2u);
        EXPECT_EQ(vues.back(), bits(*m->cUNO));
        (refus.empty() ? montres : refuses)++;
    }
    EXPECT_EQ(montres, 1);
    EXPECT_EQ(refuses, 1);
}

}  // namespace

namespace {

// A Pratt girder of `panneaux` panels 2000 x 1500 mm (diagonals of 2500), pinned at its
// first bottom node and on a roller at its last, each top node loaded with 10 kN down,
// with its self weight: bottom node i is node 2i+1, top node i node 2i+2.
std::shared_ptr<ElemFin> Poutre_treillis(int64_t panneaux)
{
    Table noeuds, barres, charges;
    for (int64_t i = 0; i <= panneaux; ++i) {
        noeuds.push_back({2000.0 * double(i), 0});
        noeuds.push_back({2000.0 * double(i), 1500});
        charges.push_back({double(2 * i + 2), 0, -10000});
    }
    auto barre = [&](int64_t a, int64_t b, double A) { barres.push_back({double(a), double(b), 210000, A, 7.85}); };
    for (int64_t i = 0; i <= panneaux; ++i) {
        barre(2 * i + 1, 2 * i + 2, 1000);
        if (i == panneaux) break;
        barre(2 * i + 1, 2 * i + 3, 3000);
        barre(2 * i + 2, 2 * i + 4, 3000);
        // Diagonals falling toward the middle.
        if (2 * i < panneaux)
            barre(2 * i + 2, 2 * i + 3, 1500);
        else
            barre(2 * i + 1, 2 * i + 4, 1500);
    }
    auto m = Modele(12, noeuds, barres, charges, {{1, 1, 1}, {double(2 * panneaux + 1), 0, 1}});
    m->Pesanteur = 1;
    return m;
}

using Quad = __float128;

Quad RacineQuad(Quad x)
{
    if (x <= 0) return 0;
    Quad r = Quad(std::sqrt(static_cast<long double>(x)));
    for (int k = 0; k < 2; ++k) r = (r + x / r) / 2;
    return r;
}

// The girder's displacements (dof 2(node-1) + d-1) as typed, solved in quadruple
// precision by a banded Cholesky written here: the bars' stiffness and half weights
// from the typed numbers, nothing of the program's.
std::vector<Quad> ReferenceQuad(const ElemFin& m)
{
    const int64_t nn = m.NNTu, ndof = 2 * nn;
    std::vector<int64_t> eq(size_t(ndof), -1);
    std::vector<char> bloque(size_t(ndof), 0);
    for (int64_t i = 1; i <= m.NREACu; ++i)
        for (int64_t d = 0; d < 2; ++d)
            if (m.cREACu->Get(i, d + 2) == 1) bloque[size_t(2 * (int64_t(m.cREACu->Get(i, 1)) - 1) + d)] = 1;
    int64_t n = 0;
    for (int64_t g = 0; g < ndof; ++g)
        if (!bloque[size_t(g)]) eq[size_t(g)] = n++;
    const int64_t bande = 8;
    std::vector<Quad> K(size_t(n * (bande + 1)), 0), F(size_t(n), 0);
    auto cellule = [&](int64_t i, int64_t j) -> Quad& { return K[size_t(i * (bande + 1) + (j - i))]; };
    for (int64_t i = 1; i <= m.NFEXTu; ++i) {
        const int64_t g = 2 * (int64_t(m.cFEXTu->Get(i, 1)) - 1);
        for (int64_t d = 0; d < 2; ++d)
            if (eq[size_t(g + d)] >= 0) F[size_t(eq[size_t(g + d)])] += Quad(m.cFEXTu->Get(i, d + 2));
    }
    // N and mm: 1000 mm to the metre.
    const Quad mm3 = Quad(1000) * 1000 * 1000;
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        const int64_t p = int64_t(m.cCONECu->Get(e, 1)), q = int64_t(m.cCONECu->Get(e, 2));
        const Quad dx = Quad(m.cCORGu->Get(q, 1)) - Quad(m.cCORGu->Get(p, 1));
        const Quad dy = Quad(m.cCORGu->Get(q, 2)) - Quad(m.cCORGu->Get(p, 2));
        const Quad L = RacineQuad(dx * dx + dy * dy), c = dx / L, s = dy / L;
        const Quad k = Quad(m.cCONECu->Get(e, 3)) * Quad(m.cCONECu->Get(e, 4)) / L;
        const Quad demiPoids = L * Quad(m.cCONECu->Get(e, 5)) * Quad(m.cCONECu->Get(e, 4)) * 9810 / mm3 / 2;
        const int64_t g[4] = {2 * (p - 1), 2 * (p - 1) + 1, 2 * (q - 1), 2 * (q - 1) + 1};
        const Quad r[4] = {c, s, -c, -s};
        for (int64_t a = 0; a < 4; ++a) {
            const int64_t i = eq[size_t(g[a])];
            if (i < 0) continue;
            if (a % 2 == 1) F[size_t(i)] -= demiPoids;
            for (int64_t b = 0; b < 4; ++b) {
                const int64_t j = eq[size_t(g[b])];
                if (j >= i) cellule(i, j) += k * r[a] * r[b];
            }
        }
    }
    // K = Uᵀ·U, then Uᵀ·y = F and U·x = y.
    for (int64_t i = 0; i < n; ++i) {
        for (int64_t k = std::max<int64_t>(0, i - bande); k < i; ++k) {
            const Quad f = cellule(k, i);
            for (int64_t j = i; j <= std::min(n - 1, k + bande); ++j) cellule(i, j) -= f * cellule(k, j);
        }
        const Quad d = RacineQuad(cellule(i, i));
        for (int64_t j = i; j <= std::min(n - 1, i + bande); ++j) cellule(i, j) /= d;
    }
    for (int64_t i = 0; i < n; ++i) {
        for (int64_t k = std::max<int64_t>(0, i - bande); k < i; ++k) F[size_t(i)] -= cellule(k, i) * F[size_t(k)];
        F[size_t(i)] /= cellule(i, i);
    }
    for (int64_t i = n - 1; i >= 0; --i) {
        for (int64_t j = i + 1; j <= std::min(n - 1, i + bande); ++j) F[size_t(i)] -= cellule(i, j) * F[size_t(j)];
        F[size_t(i)] /= cellule(i, i);
    }
    std::vector<Quad> u(size_t(ndof), 0);
    for (int64_t g = 0; g < ndof; ++g)
        if (eq[size_t(g)] >= 0) u[size_t(g)] = F[size_t(eq[size_t(g)])];
    return u;
}

// Regular girders up to 4,000 panels (16,000 equations), where the rounding of a double
// system adds up coherently along the chords: each is shown, and its bound is at or
// above its true error against the quadruple-precision solution of the model as typed.
TEST_F(Residus, LatticeGirdersAreShownWithABoundAtOrAboveTheirError)
{
    for (const int64_t panneaux : {10, 300, 4000}) {
        SCOPED_TRACE(std::to_string(panneaux) + " panels");
        auto m = Poutre_treillis(panneaux);
        ASSERT_TRUE(Assemble(*m));
        SolveurCreux solveur;
        ASSERT_TRUE(Resout(*m, *m->cUNO, solveur));
        m->bCalcul = true;
        Residu r;
        EXPECT_EQ(r.Affine(*m, solveur.Resolveur()), "");
        EXPECT_EQ(r.Verifie(*m), "");
        const std::vector<Quad> ref = ReferenceQuad(*m);
        Quad ecart = 0, umax = 0;
        for (int64_t n = 1; n <= m->NNTu; ++n)
            for (int64_t d = 1; d <= 2; ++d) {
                const Quad x = ref[size_t(2 * (n - 1) + d - 1)];
                const Quad e = Quad(m->FindDeplacement(n, d)) - x;
                ecart = std::max(ecart, e < 0 ? -e : e);
                umax = std::max(umax, x < 0 ? -x : x);
            }
        const double erreur = double(ecart / umax);
        EXPECT_GT(umax, 0);
        EXPECT_GE(r.borne, erreur);
        EXPECT_LE(r.borne, Residu::kErreurMax);
        // A bound that tracks the error, not one of the worst the rounding could do.
        EXPECT_LE(r.borne, 1e3 * erreur);
        // What is shown is that answer, not the rounded system's.
        EXPECT_LE(erreur, 1e-12);
    }
}

}  // namespace

namespace {

// Loads of 1e308 on a frame and a plate: the elimination's right-hand side or the
// solution overflows, and the one message says so.
TEST_F(Residus, LoadsOverflowingTheSolutionAreRefusedAsOverflow)
{
    for (const int64_t type : {22, 23, 41}) {
        SCOPED_TRACE(type);
        auto m = Exemple(type);
        for (int64_t i = 1; i <= m->NFEXTu; ++i)
            for (int64_t c = 2; c <= m->cFEXTu->NbColonnes; ++c)
                if (m->cFEXTu->Get(i, c) != 0.0) m->cFEXTu->Put(i, c, std::copysign(1e308, m->cFEXTu->Get(i, c)));
        EXPECT_EQ(Calcule(*m), 1);
        EXPECT_FALSE(m->bCalcul);
        ASSERT_EQ(rec.messages.size(), 1u);
        const std::string& msg = rec.messages[0];
        EXPECT_TRUE(msg == Module1::erreur39() || msg == Module1::erreur40() || msg == Module1::erreur41()) << msg;
    }
}

}  // namespace

namespace {

// A square plate of 150 x 150 rectangles 50 across, clamped along its four sides, under
// its self weight: symmetric about both mid-lines and both diagonals, which its
// numbering (row by row) is not. The exact answer is symmetric, so half the largest gap
// between a deflection and its mirror's is a lower bound of the true error: the bound
// must be at or above it. Regular meshes are where rounding adds up coherently.
TEST_F(Residus, ARegularPlateIsShownWithABoundAtOrAboveItsAsymmetry)
{
    const int64_t n = 150;
    auto m = TableGenres::De(41)->cree();
    m->iElemFin();
    auto noeud = [n](int64_t i, int64_t j) { return i * (n + 1) + j + 1; };
    m->NNTu = (n + 1) * (n + 1);
    m->cCORGu->iArray(m->NNTu, 2);
    for (int64_t i = 0; i <= n; ++i)
        for (int64_t j = 0; j <= n; ++j) Ligne(*m->cCORGu, noeud(i, j), {50.0 * double(i), 50.0 * double(j)});
    m->NELTu = n * n;
    m->cCONECu->iArray(m->NELTu, m->cCONECu->NbColonnes);
    int64_t e = 1;
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j)
            Ligne(*m->cCONECu, e++,
                  {double(noeud(i, j)), double(noeud(i, j + 1)), double(noeud(i + 1, j)), double(noeud(i + 1, j + 1))});
    m->NFEXTu = 0;
    m->cFEXTu->iArray(0, m->NDLN + 1);
    Table appuis;
    for (int64_t i = 0; i <= n; ++i)
        for (int64_t j = 0; j <= n; ++j)
            if (i == 0 || j == 0 || i == n || j == n) appuis.push_back({double(noeud(i, j)), 1, 1, 1});
    m->NREACu = int64_t(appuis.size());
    m->cREACu->iArray(m->NREACu, m->NDLN + 1);
    for (size_t k = 0; k < appuis.size(); ++k)
        for (size_t c = 0; c < appuis[k].size(); ++c) m->cREACu->Put(int64_t(k) + 1, int64_t(c) + 1, appuis[k][c]);
    m->Pesanteur = 1;

    ASSERT_TRUE(Assemble(*m));
    SolveurCreux solveur;
    ASSERT_TRUE(Resout(*m, *m->cUNO, solveur));
    m->bCalcul = true;
    Residu r;
    EXPECT_EQ(r.Affine(*m, solveur.Resolveur()), "");
    EXPECT_EQ(r.Verifie(*m), "");
    EXPECT_LE(r.borne, Residu::kErreurMax);
    double umax = 0.0, ecart = 0.0;
    for (int64_t q = 1; q <= m->cUNO->NbLignes; ++q) umax = std::max(umax, std::fabs(m->cUNO->Get(q, 1)));
    const int64_t w = 3;
    for (int64_t i = 0; i <= n; ++i)
        for (int64_t j = 0; j <= n; ++j) {
            const double x = m->FindDeplacement(noeud(i, j), w);
            for (const int64_t k : {noeud(j, i), noeud(n - i, j), noeud(i, n - j)})
                ecart = std::max(ecart, std::fabs(x - m->FindDeplacement(k, w)));
        }
    EXPECT_GT(umax, 0.0);
    EXPECT_GE(r.borne, ecart / 2 / umax);
}

}  // namespace
