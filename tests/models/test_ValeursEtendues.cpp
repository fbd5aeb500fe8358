// End forces and reactions of plane and space frames where statics fixes them: short
// overhangs, stiff links, long chains of short beams. A free end's shear is its load, an
// unloaded link carries the rafter's shear at both ends, a cantilever's section carries
// the weight outboard of it, the reactions of a symmetric girder are half its load. Each
// value is checked to 1e-6 of the largest magnitude of its column (the same quantity over
// every end of every beam, or over every support row).
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sections in N and mm, steel.
struct Section {
    double A, I, v;
};
constexpr double kE = 210000, kG = 81000, kSg = 7.85;
constexpr Section kIpe400{8446, 2.313e8, 200}, kIpe600{15600, 9.208e8, 300}, kHeb300{14910, 2.517e8, 150},
    kTube{707.5, 2.818e5, 30.15};
// The weight per mm of a steel section: 7.85 x A mm2 x 9810 N/m3 / 1e9.
double Poids(const Section& s) { return kSg * s.A * 9810 / 1e9; }

// A frame described once for both kinds: space coordinates (z unused in the plane),
// loads and supports over six dofs (the plane takes x, y and the rotation about z).
struct Cadre {
    struct Poutre {
        int n1, n2;
        Section s;
        double raideur = 1;  // E and G times this: a stiff link
    };
    struct Repartie {
        int poutre;
        double qx, qy, qz;
    };
    std::vector<std::array<double, 3>> noeuds;
    std::vector<Poutre> poutres;
    std::vector<std::pair<int, std::array<double, 6>>> charges, appuis;
    std::vector<Repartie> reparties;
    bool poids = false;

    // n beams of section s from node `debut` (already there) to p, the new nodes added.
    void Chaine(int debut, const std::array<double, 3>& p, int n, const Section& s)
    {
        const std::array<double, 3> a = noeuds[size_t(debut - 1)];
        int prec = debut;
        for (int i = 1; i <= n; ++i) {
            std::array<double, 3> x{};
            for (size_t k = 0; k < 3; ++k) x[k] = i == n ? p[k] : a[k] + (p[k] - a[k]) * i / n;
            noeuds.push_back(x);
            const int nouveau = int(noeuds.size());
            poutres.push_back({prec, nouveau, s});
            prec = nouveau;
        }
    }

    void Pose(ElemFin& m, bool espace) const
    {
        if (espace) {
            Portique3D p;
            for (const auto& n : noeuds) p.noeuds.push_back({n[0], n[1], n[2]});
            for (const Poutre& b : poutres)
                p.barres.push_back({b.n1, b.n2, kE * b.raideur, kG * b.raideur, b.s.A, b.s.I, b.s.I, b.s.v, b.s.v,
                                    b.s.v, kSg});
            for (const auto& [n, f] : charges) p.charges.push_back({n, f});
            for (const Repartie& r : reparties) p.reparties.push_back({r.poutre, r.qx, r.qy, r.qz});
            for (const auto& [n, b] : appuis) p.appuis.push_back({n, b});
            p.Pose(m);
        } else {
            Portique2D p;
            for (const auto& n : noeuds) p.noeuds.push_back({n[0], n[1]});
            for (const Poutre& b : poutres) p.barres.push_back({b.n1, b.n2, kE * b.raideur, b.s.A, b.s.I, b.s.v, kSg});
            for (const auto& [n, f] : charges) p.charges.push_back({n, f[0], f[1], f[5]});
            for (const Repartie& r : reparties) p.reparties.push_back({r.poutre, r.qx, r.qy});
            for (const auto& [n, b] : appuis) p.appuis.push_back({n, b[0], b[1], b[5]});
            p.Pose(m);
        }
        m.Pesanteur = poids ? 1 : 0;
    }
};

constexpr std::array<double, 6> kEncastre{1, 1, 1, 1, 1, 1};

// What a beam's end carries, as magnitudes: the axial force, the shear and the bending
// moment (their resultants in space) and the torsion.
enum class Grandeur { N, V, M, T };
int Groupe(Grandeur g) { return g == Grandeur::N || g == Grandeur::V ? 0 : 1; }

double Valeur(const std::array<double, 21>& t, bool espace, int bout, Grandeur g)
{
    const size_t o = size_t(bout - 1) * (espace ? 6 : 3);
    switch (g) {
    case Grandeur::N:
        return std::fabs(t[o]);
    case Grandeur::V:
        return espace ? std::hypot(t[o + 1], t[o + 2]) : std::fabs(t[o + 1]);
    case Grandeur::M:
        return espace ? std::hypot(t[o + 4], t[o + 5]) : std::fabs(t[o + 2]);
    case Grandeur::T:
        return espace ? std::fabs(t[o + 3]) : 0.0;
    }
    return 0.0;
}

struct Effort {
    int poutre, bout;
    Grandeur g;
    double attendu;
};
// The reaction of support row `ligne` along dof `ddl` (1..NDLN), or with `ligne` 0 the
// sum over every row; its magnitude the expected one, or that of row `egaleA` when > 0.
struct Reaction {
    int ligne, ddl;
    double attendu;
    int egaleA = 0;
};
struct Cas {
    std::string nom;
    bool espace;
    Cadre cadre;
    std::vector<Effort> efforts;
    std::vector<Reaction> reactions;
};

// ---- the frames ----

// Two 8 m IPE400 spans with 20 mm overhangs, 5 kN down at each free end, self weight.
Cas PorteAFaux()
{
    Cas c{"PorteAFaux", false, {}, {}, {}};
    Cadre& f = c.cadre;
    for (double x : {0.0, 20.0, 8020.0, 16020.0, 16040.0}) f.noeuds.push_back({x, 0, 0});
    for (int i = 1; i <= 4; ++i) f.poutres.push_back({i, i + 1, kIpe400});
    f.charges = {{1, {0, -5000, 0, 0, 0, 0}}, {5, {0, -5000, 0, 0, 0, 0}}};
    f.appuis = {{2, {1, 1, 0, 0, 0, 0}}, {3, {0, 1, 0, 0, 0, 0}}, {4, {0, 1, 0, 0, 0, 0}}};
    f.poids = true;
    const double w = Poids(kIpe400);
    c.efforts = {{1, 1, Grandeur::V, 5000},
                 {1, 1, Grandeur::M, 0},
                 {4, 2, Grandeur::V, 5000},
                 {1, 2, Grandeur::V, 5000 + w * 20},
                 {1, 2, Grandeur::M, 5000 * 20 + w * 20 * 20 / 2}};
    c.reactions = {{0, 2, 10000 + w * 16040}, {3, 2, 0, 1}};
    return c;
}

// A 30 m portal of HEB300, 6 m columns, 300 mm haunch links of E (and G) times `k`,
// 20 N/mm down on the rafter. Symmetric: each end of the rafter, and so each link at
// both its ends, carries half the rafter's load as shear. In space, the rafter along x,
// or along z (the frame then turns about x).
Cas Portique(bool espace, double k, bool selonZ = false)
{
    Cas c{std::string(espace ? "Espace" : "Plan") + "PortiqueLiens" + (selonZ ? "Z" : "") +
              std::to_string(int(std::log10(k))),
          espace, {}, {}, {}};
    Cadre& f = c.cadre;
    f.noeuds = {{0, 0, 0}, {0, 6000, 0}, {300, 6000, 0}, {29700, 6000, 0}, {30000, 6000, 0}, {30000, 0, 0}};
    if (selonZ)
        for (auto& n : f.noeuds) std::swap(n[0], n[2]);
    f.poutres = {{1, 2, kHeb300}, {2, 3, kHeb300, k}, {3, 4, kHeb300}, {4, 5, kHeb300, k}, {5, 6, kHeb300}};
    f.reparties = {{3, 0, -20, 0}};
    f.appuis = {{1, kEncastre}, {6, kEncastre}};
    const double V = 20.0 * 29400 / 2;
    c.efforts = {{2, 1, Grandeur::V, V}, {2, 2, Grandeur::V, V}, {4, 1, Grandeur::V, V},
                 {4, 2, Grandeur::V, V}, {3, 1, Grandeur::V, V}, {3, 2, Grandeur::V, V}};
    c.reactions = {{1, 2, V}, {2, 2, V}, {2, 1, 0, 1}};
    return c;
}

// A simply supported 20 m IPE600 girder in n beams, self weight, 400 kN at midspan.
Cas Poutrelle(int n)
{
    Cas c{"Poutrelle" + std::to_string(n), false, {}, {}, {}};
    Cadre& f = c.cadre;
    f.noeuds = {{0, 0, 0}};
    f.Chaine(1, {20000, 0, 0}, n, kIpe600);
    f.charges = {{n / 2 + 1, {0, -400000, 0, 0, 0, 0}}};
    f.appuis = {{1, {1, 1, 0, 0, 0, 0}}, {n + 1, {0, 1, 0, 0, 0, 0}}};
    f.poids = true;
    const double w = Poids(kIpe600), L = 20000, P = 400000;
    // Left of midspan: the reaction less the weight of the half, and its moment.
    c.efforts = {{n / 2, 2, Grandeur::V, P / 2}, {n / 2, 2, Grandeur::M, P * L / 4 + w * L * L / 8}};
    c.reactions = {{1, 2, (P + w * L) / 2}, {2, 2, (P + w * L) / 2}, {1, 1, 0}};
    return c;
}

// A 2 m tube cantilever in n beams along axis `axe` (0 x, 1 y up, 2 z), clamped at
// node 1, self weight and a tip load P across it (down, or along -x for the upright
// one). A section at s from the clamp carries what is outboard of it.
Cas Console(bool espace, int axe, int n)
{
    static const char* const axes[3] = {"X", "Y", "Z"};
    Cas c{std::string(espace ? "Espace" : "Plan") + "Console" + axes[axe] + std::to_string(n), espace, {}, {}, {}};
    Cadre& f = c.cadre;
    const double L = 2000, P = 100, w = Poids(kTube);
    std::array<double, 3> bout{};
    bout[size_t(axe)] = L;
    f.noeuds = {{0, 0, 0}};
    f.Chaine(1, bout, n, kTube);
    std::array<double, 6> charge{};
    charge[axe == 1 ? 0 : 1] = -P;
    f.charges = {{n + 1, charge}};
    f.appuis = {{1, kEncastre}};
    f.poids = true;
    const bool debout = axe == 1;
    for (int b : {1, n / 2 + 1, n}) {
        const double s = L * (b - 1) / n, reste = L - s;
        c.efforts.push_back({b, 1, Grandeur::V, debout ? P : P + w * reste});
        c.efforts.push_back({b, 1, Grandeur::M, debout ? P * reste : P * reste + w * reste * reste / 2});
        c.efforts.push_back({b, 1, Grandeur::N, debout ? w * reste : 0});
        if (espace) c.efforts.push_back({b, 1, Grandeur::T, 0});
    }
    c.reactions = {{1, debout ? 1 : 2, P + (debout ? 0 : w * L)}, {1, debout ? 2 : 1, debout ? w * L : 0}};
    return c;
}

// An L-shaped cantilever in plan (y up): 2 m along x from the clamp, then 2 m along z,
// n beams a leg, self weight and P down at its tip.
Cas ConsoleL(int n)
{
    Cas c{"EspaceConsoleL" + std::to_string(n), true, {}, {}, {}};
    Cadre& f = c.cadre;
    const double L = 2000, P = 100, w = Poids(kTube);
    f.noeuds = {{0, 0, 0}};
    f.Chaine(1, {L, 0, 0}, n, kTube);
    f.Chaine(n + 1, {L, 0, L}, n, kTube);
    f.charges = {{2 * n + 1, {0, -P, 0, 0, 0, 0}}};
    f.appuis = {{1, kEncastre}};
    f.poids = true;
    for (int b : {1, n / 2 + 1, n}) {
        const double reste = L - L * (b - 1) / n;
        // Along the second leg: its outboard part and the tip load.
        c.efforts.push_back({n + b, 1, Grandeur::V, P + w * reste});
        c.efforts.push_back({n + b, 1, Grandeur::M, P * reste + w * reste * reste / 2});
        c.efforts.push_back({n + b, 1, Grandeur::T, 0});
        // Along the first: the whole second leg too, at the end of the first, which it
        // twists with its weight's moment about the first leg.
        c.efforts.push_back({b, 1, Grandeur::V, P + w * L + w * reste});
        c.efforts.push_back({b, 1, Grandeur::M, (P + w * L) * reste + w * reste * reste / 2});
        c.efforts.push_back({b, 1, Grandeur::T, P * L + w * L * L / 2});
    }
    c.reactions = {{1, 2, P + 2 * w * L}};
    return c;
}

std::vector<Cas> TousLesCas()
{
    std::vector<Cas> cas = {PorteAFaux(), Poutrelle(200), Poutrelle(1000), Poutrelle(2000), ConsoleL(100)};
    for (double k : {1e3, 1e6, 1e7, 1e8}) {
        cas.push_back(Portique(false, k));
        cas.push_back(Portique(true, k));
    }
    cas.push_back(Portique(true, 1e8, true));
    for (int n : {100, 500, 1000, 2000}) cas.push_back(Console(false, 0, n));
    for (int axe : {0, 1, 2})
        for (int n : {100, 500, 1000}) cas.push_back(Console(true, axe, n));
    return cas;
}

std::unique_ptr<ElemFin> Calcule(const Cas& c)
{
    std::unique_ptr<ElemFin> m;
    if (c.espace)
        m = std::make_unique<Poutre3D>();
    else
        m = std::make_unique<Poutre2D>();
    m->iElemFin();
    c.cadre.Pose(*m, c.espace);
    m->CalculSysteme();
    return m;
}

// Every expected end force and reaction of the calculated case, to 1e-6 of its column.
void Statique(const Cas& c, ElemFin* m)
{
    // Every end of every beam, as the details window reads them.
    const int poutres = int(m->NELTu);
    std::vector<std::array<double, 21>> ends(size_t(poutres) + 1);
    for (int u = 1; u <= poutres; ++u) m->EffortElemU(u, ends[size_t(u)]);
    auto colonne = [&](Grandeur g) {
        double mx = 0;
        for (int u = 1; u <= poutres; ++u)
            for (int b : {1, 2}) mx = std::max(mx, Valeur(ends[size_t(u)], c.espace, b, g));
        return mx;
    };
    std::array<double, 2> groupes{};
    for (Grandeur g : {Grandeur::N, Grandeur::V, Grandeur::M, Grandeur::T})
        groupes[size_t(Groupe(g))] = std::max(groupes[size_t(Groupe(g))], colonne(g));
    for (const Effort& e : c.efforts) {
        // A column of zeros by statics is measured against its group's (forces, moments).
        const double echelle = std::max(colonne(e.g), 1e-6 * groupes[size_t(Groupe(e.g))]);
        EXPECT_NEAR(Valeur(ends[size_t(e.poutre)], c.espace, e.bout, e.g), e.attendu, 1e-6 * echelle)
            << "beam " << e.poutre << " end " << e.bout << " quantity " << int(e.g);
    }

    // The reaction table.
    m->Reactions();
    const cArray& r = *m->cResult;
    for (const Reaction& x : c.reactions) {
        double mx = 0, somme = 0;
        for (int64_t i = 1; i <= r.NbLignes; ++i) {
            mx = std::max(mx, std::fabs(r.Get(i, x.ddl + 1)));
            somme += r.Get(i, x.ddl + 1);
        }
        const double lue = x.ligne == 0 ? somme : r.Get(x.ligne, x.ddl + 1);
        const double attendu = x.egaleA > 0 ? std::fabs(r.Get(x.egaleA, x.ddl + 1)) : x.attendu;
        double total = 0;
        for (int64_t i = 1; i <= r.NbLignes; ++i) total = std::max(total, std::fabs(r.Get(i, 3)));
        EXPECT_NEAR(std::fabs(lue), attendu, 1e-6 * std::max(mx, 1e-6 * total))
            << "support row " << x.ligne << " dof " << x.ddl;
    }
}

class ValeursEtendues : public ReglagesTest, public ::testing::WithParamInterface<Cas> {
protected:
    IhmRecorder rec;
};

TEST_P(ValeursEtendues, StaticsHoldToTheColumn)
{
    const Cas& c = GetParam();
    const std::unique_ptr<ElemFin> m = Calcule(c);
    ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? std::string() : rec.messages.front());
    Statique(c, m.get());
}

INSTANTIATE_TEST_SUITE_P(Cadres, ValeursEtendues, ::testing::ValuesIn(TousLesCas()),
                         [](const ::testing::TestParamInfo<Cas>& i) { return i.param.nom; });

// Links stiffer still: the calculation may refuse them, with one of its messages, but
// what it shows holds by statics.
std::vector<Cas> LiensTropRaides()
{
    std::vector<Cas> cas;
    for (double k : {1e9, 1e10, 1e11, 1e12, 1e14}) {
        cas.push_back(Portique(false, k));
        cas.push_back(Portique(true, k));
    }
    return cas;
}

class LiensRaides : public ValeursEtendues {};

TEST_P(LiensRaides, AreRefusedOrShownRight)
{
    const Cas& c = GetParam();
    const std::unique_ptr<ElemFin> m = Calcule(c);
    if (m->bCalcul) {
        Statique(c, m.get());
        return;
    }
    ASSERT_EQ(rec.messages.size(), 1u);
    const std::string& texte = rec.messages.front();
    bool connu = texte == Module1::ValeursInexactes();
    for (const std::string& debut : {Module1::erreur57(), Module1::erreur69(), Module1::erreur70()})
        connu = connu || texte.rfind(debut, 0) == 0;
    EXPECT_TRUE(connu) << texte;
}

INSTANTIATE_TEST_SUITE_P(Cadres, LiensRaides, ::testing::ValuesIn(LiensTropRaides()),
                         [](const ::testing::TestParamInfo<Cas>& i) { return i.param.nom; });

// A chain of bars along x, held across at every node, pinned at node 1, pulled by P at
// its far end: bars of 1 mm and E x 1e8 between bars of 1 m. Every bar carries P, its
// stress P / A; the pin holds -P.
class ChaineBarres : public ReglagesTest, public ::testing::WithParamInterface<int> {
protected:
    IhmRecorder rec;
};

TEST_P(ChaineBarres, EveryBarCarriesTheLoad)
{
    const int ndim = GetParam();
    std::unique_ptr<ElemFin> m;
    if (ndim == 3)
        m = std::make_unique<Barre3D>();
    else
        m = std::make_unique<Barre2D>();
    m->iElemFin();
    const double P = 1000, A = 100;
    const int barres = 40;
    std::vector<std::vector<double>> noeuds, elements, appuis;
    double x = 0;
    for (int i = 0; i <= barres; ++i) {
        noeuds.push_back(std::vector<double>(size_t(ndim), 0.0));
        noeuds.back()[0] = x;
        // y (and z) held; x too at node 1.
        std::vector<double> a(size_t(ndim) + 1, 1.0);
        a[0] = i + 1;
        a[1] = i == 0 ? 1 : 0;
        appuis.push_back(a);
        if (i < barres) {
            const bool raide = i % 2 == 1;
            elements.push_back({double(i + 1), double(i + 2), raide ? 2.1e13 : 210000, A, 7.85});
            x += raide ? 1 : 1000;
        }
    }
    std::vector<double> charge(size_t(ndim) + 1, 0.0);
    charge[0] = barres + 1;
    charge[1] = P;
    auto pose = [](cArray& t, int64_t& compte, const std::vector<std::vector<double>>& lignes) {
        compte = int64_t(lignes.size());
        t.iArray(compte, t.NbColonnes);
        for (size_t i = 0; i < lignes.size(); ++i)
            for (size_t c = 0; c < lignes[i].size(); ++c) t.Put(int64_t(i) + 1, int64_t(c) + 1, lignes[i][c]);
    };
    pose(*m->cCORGu, m->NNTu, noeuds);
    pose(*m->cCONECu, m->NELTu, elements);
    pose(*m->cFEXTu, m->NFEXTu, {charge});
    pose(*m->cREACu, m->NREACu, appuis);
    m->CalculSysteme();
    ASSERT_TRUE(m->bCalcul) << (rec.messages.empty() ? std::string() : rec.messages.front());
    m->Contraintes();
    for (int e = 1; e <= barres; ++e) EXPECT_NEAR(m->cResult->Get(e, 1), P / A, 1e-6 * P / A) << "bar " << e;
    m->Reactions();
    EXPECT_NEAR(m->cResult->Get(1, 2), -P, 1e-6 * P);
    for (int i = 1; i <= barres + 1; ++i)
        for (int d = 2; d <= ndim; ++d) EXPECT_NEAR(m->cResult->Get(i, d + 1), 0.0, 1e-6 * P) << i << "," << d;
}

INSTANTIATE_TEST_SUITE_P(Treillis, ChaineBarres, ::testing::Values(2, 3));

}  // namespace
