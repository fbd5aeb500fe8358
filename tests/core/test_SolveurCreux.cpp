// The sparse system's pattern and its factorization: a chain of springs whose inverse
// is known in closed form, solved for several right-hand sides at once; a column
// without a positive pivot or with a value that is not a number is named; factors too
// large for the memory are refused before they are taken.
#include "common/matrice.h"
#include "core/SolveurCreux.h"
#include "core/SystemeCreux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace {

// n nodes of one dof in a chain, node k at equation ordre[k-1], both ends held by a
// spring of stiffness 1 to the ground, each link of stiffness 1: K = tridiag(-1, 2, -1)
// in chain order.
SystemeCreux Chaine(int64_t n, const std::vector<int64_t>& ordre)
{
    std::vector<int64_t> eq(size_t(n) + 1, 0);
    for (int64_t k = 1; k <= n; ++k) eq[size_t(k)] = ordre[size_t(k - 1)];
    SystemeCreux s;
    s.Construit(n, eq, n, 1, n - 1, 2, [](int64_t e, int64_t i) { return e + i - 1; });
    for (int64_t k = 1; k < n; ++k) {
        const int64_t a = eq[size_t(k)], b = eq[size_t(k + 1)];
        // Both triangles offered, as the assembly does: the lower one is kept.
        s.Ajoute(a, a, 1);
        s.Ajoute(b, b, 1);
        s.Ajoute(a, b, -1);
        s.Ajoute(b, a, -1);
    }
    s.Ajoute(eq[1], eq[1], 1);
    s.Ajoute(eq[size_t(n)], eq[size_t(n)], 1);
    return s;
}

// The factor made supernodal (through the BLAS) or simplicial for the length of a
// scope, whatever its size.
struct Forme {
    explicit Forme(bool supernodal) : avant(SolveurCreux::FlopsSupernodal)
    {
        SolveurCreux::FlopsSupernodal = supernodal ? 0.0 : std::numeric_limits<double>::infinity();
    }
    ~Forme() { SolveurCreux::FlopsSupernodal = avant; }
    const double avant;
};

// (tridiag(-1, 2, -1)^-1)_ij = min(i, j) (n + 1 - max(i, j)) / (n + 1).
double Inverse(int64_t n, int64_t i, int64_t j)
{
    return double(std::min(i, j)) * double(n + 1 - std::max(i, j)) / double(n + 1);
}

TEST(SolveurCreux, ChainSolvedForSeveralRightHandSidesInAnyNumbering)
{
    const int64_t n = 2000;
    std::vector<int64_t> naturel(static_cast<size_t>(n)), melange(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) {
        naturel[size_t(k)] = k + 1;
        melange[size_t(k)] = (k * 7919) % n + 1;  // 7919 is prime to 2000: a permutation
    }
    for (const auto* ordre : {&naturel, &melange}) {
        const SystemeCreux s = Chaine(n, *ordre);
        // The chain's cells: n diagonals and n - 1 links, one triangle.
        EXPECT_EQ(s.Cellules(), 2 * n - 1);
        EXPECT_EQ(s.Val((*ordre)[0], (*ordre)[1]), -1.0);
        EXPECT_EQ(s.Val((*ordre)[1], (*ordre)[0]), -1.0);
        EXPECT_EQ(s.Val((*ordre)[0], (*ordre)[0]), 2.0);
        SolveurCreux solveur;
        ASSERT_TRUE(solveur.Factorise(s));
        EXPECT_EQ(solveur.EquationRefusee(), 0);
        // Unit loads at the first, a middle and the last node: the columns of K^-1.
        const int64_t noeuds[] = {1, n / 2, n};
        std::vector<double> b(size_t(3 * n), 0.0);
        for (int c = 0; c < 3; ++c) b[size_t(c * n + (*ordre)[size_t(noeuds[c] - 1)] - 1)] = 1.0;
        ASSERT_TRUE(solveur.Resout(b.data(), 3));
        double pire = 0.0;
        for (int c = 0; c < 3; ++c)
            for (int64_t k = 1; k <= n; ++k) {
                const double x = b[size_t(c * n + (*ordre)[size_t(k - 1)] - 1)];
                const double attendu = Inverse(n, k, noeuds[c]);
                pire = std::max(pire, std::fabs(x - attendu) / Inverse(n, noeuds[c], noeuds[c]));
            }
        EXPECT_LT(pire, 1e-10);
        // Through the seam the refinement calls, one right-hand side.
        std::vector<double> u(size_t(n), 0.0);
        u[size_t((*ordre)[0] - 1)] = 1.0;
        solveur.Resolveur()(u.data(), 1);
        EXPECT_NEAR(u[size_t((*ordre)[size_t(n - 1)] - 1)], Inverse(n, n, 1), 1e-10);
    }
}

// The refinement alternates one and two right-hand sides, and the bound may add more:
// whatever the counts before, each solve gives the bits a fresh solver gives, and the
// columns of the chain's inverse.
TEST(SolveurCreux, SolvesAlternatingTheirCountsGiveWhatFreshSolversGive)
{
    const int64_t n = 700;
    std::vector<int64_t> ordre(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) ordre[size_t(k)] = (k * 13) % n + 1;  // 13 is prime to 700
    const SystemeCreux s = Chaine(n, ordre);
    // Column c holds a unit load at node noeud(c).
    auto noeud = [n](int64_t essai, int64_t c) { return (essai * 211 + c * 97) % n + 1; };
    auto charges = [&](int64_t essai, int64_t colonnes) {
        std::vector<double> b(size_t(colonnes * n), 0.0);
        for (int64_t c = 0; c < colonnes; ++c) b[size_t(c * n + ordre[size_t(noeud(essai, c) - 1)] - 1)] = 1.0;
        return b;
    };
    for (const bool supernodal : {false, true}) {
        SCOPED_TRACE(supernodal ? "supernodal" : "simplicial");
        const Forme forme(supernodal);
        SolveurCreux solveur;
        ASSERT_TRUE(solveur.Factorise(s));
        const int64_t suite[] = {2, 1, 2, 1, 1, 3, 2, 1, 5, 1};
        for (int64_t essai = 0; essai < int64_t(std::size(suite)); ++essai) {
            const int64_t colonnes = suite[essai];
            SCOPED_TRACE(essai);
            std::vector<double> x = charges(essai, colonnes), frais = x;
            ASSERT_TRUE(solveur.Resout(x.data(), colonnes));
            SolveurCreux neuf;
            ASSERT_TRUE(neuf.Factorise(s));
            ASSERT_TRUE(neuf.Resout(frais.data(), colonnes));
            EXPECT_EQ(x, frais);
            double pire = 0.0;
            for (int64_t c = 0; c < colonnes; ++c)
                for (int64_t k = 1; k <= n; ++k)
                    pire = std::max(pire, std::fabs(x[size_t(c * n + ordre[size_t(k - 1)] - 1)] -
                                                    Inverse(n, k, noeud(essai, c))) /
                                              Inverse(n, noeud(essai, c), noeud(essai, c)));
            EXPECT_LT(pire, 1e-10);
        }
    }
}

// n nodes of one dof, each held to the ground by a spring of stiffness 1 and joined by
// springs of stiffness 1 along `liens` (0-based nodes): K = I + the links' Laplacian.
SystemeCreux Ressorts(int64_t n, const std::vector<std::pair<int64_t, int64_t>>& liens)
{
    std::vector<int64_t> eq(size_t(n) + 1, 0);
    for (int64_t k = 1; k <= n; ++k) eq[size_t(k)] = k;
    SystemeCreux s;
    s.Construit(n, eq, n, 1, int64_t(liens.size()), 2, [&](int64_t e, int64_t i) {
        return (i == 1 ? liens[size_t(e - 1)].first : liens[size_t(e - 1)].second) + 1;
    });
    for (int64_t k = 1; k <= n; ++k) s.Ajoute(k, k, 1);
    for (const auto& [a, b] : liens) {
        s.Ajoute(a + 1, a + 1, 1);
        s.Ajoute(b + 1, b + 1, 1);
        s.Ajoute(std::max(a, b) + 1, std::min(a, b) + 1, -1);
    }
    return s;
}

// A grid of c x c nodes of one dof, each linked to its neighbours by springs of
// stiffness 1 and to the ground by one of stiffness 1: a system whose tree of
// supernodes branches as a mesh's does. Node k (0-based, row by row) at equation k+1.
SystemeCreux Grille(int64_t c)
{
    const int64_t n = c * c;
    std::vector<std::pair<int64_t, int64_t>> liens;
    for (int64_t i = 0; i < c; ++i)
        for (int64_t j = 0; j < c; ++j) {
            if (j + 1 < c) liens.emplace_back(i * c + j, i * c + j + 1);
            if (i + 1 < c) liens.emplace_back(i * c + j, (i + 1) * c + j);
        }
    return Ressorts(n, liens);
}

// K·x for the grid, from its springs: the loads of a known solution.
std::vector<double> ProduitGrille(int64_t c, const std::vector<double>& x)
{
    std::vector<double> b(x);
    for (int64_t i = 0; i < c; ++i)
        for (int64_t j = 0; j < c; ++j) {
            const int64_t k = i * c + j;
            for (const int64_t v : {j > 0 ? k - 1 : -1, j + 1 < c ? k + 1 : -1, i > 0 ? k - c : -1,
                                    i + 1 < c ? k + c : -1})
                if (v >= 0) b[size_t(k)] += x[size_t(k)] - x[size_t(v)];
        }
    return b;
}

// One right-hand side and several, dense or a unit load, solved right and to the same
// bits every time, several solves asked at once from different threads.
TEST(SolveurCreux, GridSolvedForSeveralRightHandSidesAlikeEveryTimeAndFromSeveralThreads)
{
    const int64_t c = 80, n = c * c;
    const SystemeCreux s = Grille(c);
    const int64_t nrhs = 6;
    std::vector<double> attendu(size_t(n * nrhs)), b(size_t(n * nrhs));
    for (int64_t r = 0; r < nrhs; ++r) {
        std::vector<double> x(static_cast<size_t>(n));
        for (int64_t k = 0; k < n; ++k) x[size_t(k)] = std::cos(double(k * (r + 1))) + double(k) / double(n);
        const std::vector<double> f = ProduitGrille(c, x);
        std::copy(x.begin(), x.end(), attendu.begin() + r * n);
        std::copy(f.begin(), f.end(), b.begin() + r * n);
    }
    for (const bool supernodal : {false, true}) {
        SCOPED_TRACE(supernodal ? "supernodal" : "simplicial");
        const Forme forme(supernodal);
        SolveurCreux solveur;
        ASSERT_TRUE(solveur.Factorise(s));
        // K = I + the grid's Laplacian: its condition number is below 9, so each solution
        // is right to a few roundings.
        std::vector<std::vector<double>> premieres;
        for (int fois = 0; fois < 2; ++fois) {
            std::vector<std::vector<double>> solutions;
            for (const int64_t colonnes : {int64_t(1), int64_t(2), int64_t(3), nrhs}) {
                std::vector<double> x(b.begin(), b.begin() + colonnes * n);
                ASSERT_TRUE(solveur.Resout(x.data(), colonnes));
                for (int64_t i = 0; i < n * colonnes; ++i) ASSERT_NEAR(x[size_t(i)], attendu[size_t(i)], 1e-13) << i;
                solutions.push_back(x);
            }
            // Unit loads: K·x gives them back.
            for (const int64_t j : {int64_t(0), n / 2 + 17, n - 1}) {
                std::vector<double> x(static_cast<size_t>(n), 0.0);
                x[size_t(j)] = 1.0;
                ASSERT_TRUE(solveur.Resout(x.data(), 1));
                const std::vector<double> kx = ProduitGrille(c, x);
                for (int64_t i = 0; i < n; ++i) ASSERT_NEAR(kx[size_t(i)], i == j ? 1.0 : 0.0, 1e-14) << j << " " << i;
                solutions.push_back(x);
            }
            if (fois == 0) premieres = solutions;
            else EXPECT_EQ(solutions, premieres);
        }
        // Four solves at once, each of its own right-hand sides.
        std::vector<std::vector<double>> x(4, b);
        std::vector<std::thread> fils;
        for (auto& v : x) fils.emplace_back([&solveur, &v, nrhs] { solveur.Resout(v.data(), nrhs); });
        for (auto& f : fils) f.join();
        for (const auto& v : x) EXPECT_EQ(v, premieres[3]);
    }
}

TEST(SolveurCreux, ColumnWithoutPositivePivotOrFiniteValueIsNamed)
{
    const int64_t n = 50;
    std::vector<int64_t> ordre(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) ordre[size_t(k)] = n - k;
    struct Cas {
        const char* nom;
        int64_t equation;
        double ajout;
    };
    const Cas cas[] = {
        // The ground spring of the last node taken off and more: the diagonal -1, a
        // column no Cholesky pivot can take.
        {"negative diagonal", 1, -3.0},
        {"not a number", 17, std::numeric_limits<double>::quiet_NaN()},
        {"infinite", 30, std::numeric_limits<double>::infinity()},
    };
    for (const bool supernodal : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (supernodal ? ", supernodal" : ", simplicial"));
            const Forme forme(supernodal);
            SystemeCreux s = Chaine(n, ordre);
            s.Ajoute(c.equation, c.equation, c.ajout);
            SolveurCreux solveur;
            EXPECT_FALSE(solveur.Factorise(s));
            EXPECT_EQ(solveur.EquationRefusee(), c.equation);
            std::vector<double> b(size_t(n), 1.0);
            EXPECT_FALSE(solveur.Resout(b.data(), 1));
            EXPECT_EQ(b, std::vector<double>(size_t(n), 1.0));
        }
    }
}

TEST(SolveurCreux, FactorsBeyondTheMemoryAreRefusedBeforeTheyAreTaken)
{
    const int64_t n = 1000;
    std::vector<int64_t> ordre(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) ordre[size_t(k)] = k + 1;
    const SystemeCreux s = Chaine(n, ordre);
    const uint64_t avant = matrice::PlafondEssai;
    matrice::PlafondEssai = 1000;  // bytes: the factor takes at least 8 n
    SolveurCreux solveur;
    EXPECT_THROW(solveur.Factorise(s), std::bad_alloc);
    matrice::PlafondEssai = avant;
    std::vector<double> b(size_t(n), 1.0);
    EXPECT_FALSE(solveur.Resout(b.data(), 1));
    EXPECT_TRUE(solveur.Factorise(s));
}

// The second ordering, from the nodes given, solves the chain in any numbering and from
// any of its nodes as the first does. It refuses, with no exception, what it cannot
// do: no node given, a pivot that is not positive (named), factors beyond the memory,
// and a wheel ordered from its hub, whose elimination first makes the rim a dense
// block of m^3/3 operations where the fill-reducing ordering takes a few per node.
TEST(SolveurCreux, TheSecondOrderingSolvesFromTheNodesGivenAndRefusesWhatItCannotDo)
{
    const int64_t n = 2000;
    std::vector<int64_t> melange(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) melange[size_t(k)] = (k * 7919) % n + 1;
    const SystemeCreux s = Chaine(n, melange);
    for (const int64_t depuis : {int64_t(1), n / 3, n}) {
        SCOPED_TRACE(depuis);
        SolveurCreux solveur;
        ASSERT_TRUE(solveur.Factorise(s));
        ASSERT_TRUE(solveur.FactoriseDepuis(s, {melange[size_t(depuis - 1)]}));
        EXPECT_EQ(solveur.EquationRefusee(), 0);
        for (const int64_t j : {int64_t(1), n / 2, n}) {
            std::vector<double> b(size_t(n), 0.0);
            b[size_t(melange[size_t(j - 1)] - 1)] = 1.0;
            ASSERT_TRUE(solveur.Resout(b.data(), 1));
            double pire = 0.0;
            for (int64_t k = 1; k <= n; ++k)
                pire = std::max(pire, std::fabs(b[size_t(melange[size_t(k - 1)] - 1)] - Inverse(n, k, j)));
            EXPECT_LT(pire / Inverse(n, j, j), 1e-10) << j;
        }
    }

    // After the first ordering (met or not), the second refused, and no factors left.
    auto refuse = [](const SystemeCreux& sys, const std::vector<int64_t>& departs, int64_t equation,
                     uint64_t plafond = matrice::PlafondEssai) {
        SolveurCreux solveur;
        solveur.Factorise(sys);
        const uint64_t avant = matrice::PlafondEssai;
        matrice::PlafondEssai = plafond;
        bool faite = true;
        EXPECT_NO_THROW(faite = solveur.FactoriseDepuis(sys, departs));
        matrice::PlafondEssai = avant;
        EXPECT_FALSE(faite);
        EXPECT_EQ(solveur.EquationRefusee(), equation);
        std::vector<double> b(size_t(sys.Equations()), 1.0);
        EXPECT_FALSE(solveur.Resout(b.data(), 1));
    };
    {
        SCOPED_TRACE("no node given");
        refuse(s, {}, 0);
        refuse(s, {0, n + 1}, 0);
    }
    {
        SCOPED_TRACE("negative diagonal");
        std::vector<int64_t> ordre(50);
        for (int64_t k = 0; k < 50; ++k) ordre[size_t(k)] = k + 1;
        SystemeCreux t = Chaine(50, ordre);
        t.Ajoute(20, 20, -3.0);
        refuse(t, {1}, 20);
    }
    {
        SCOPED_TRACE("beyond the memory");
        refuse(s, {melange[0]}, 0, 1000);  // bytes: the factor takes at least 8 n
    }
    {
        SCOPED_TRACE("a wheel from its hub");
        const int64_t m = 300;
        std::vector<std::pair<int64_t, int64_t>> liens;
        for (int64_t k = 1; k <= m; ++k) {
            liens.emplace_back(0, k);
            liens.emplace_back(k, k % m + 1);
        }
        const SystemeCreux roue = Ressorts(m + 1, liens);
        SolveurCreux solveur;
        ASSERT_TRUE(solveur.Factorise(roue));
        EXPECT_FALSE(solveur.FactoriseDepuis(roue, {1}));
        // From the rim the same: the hub is its second node.
        EXPECT_FALSE(solveur.FactoriseDepuis(roue, {2}));
        EXPECT_TRUE(solveur.Factorise(roue));
    }
}

// A system that gives its cells to the factorization is solved as one that keeps them,
// to the bit, supernodal or simplicial, and no longer holds them. Refused, the
// factorization keeps its copy, from which the second ordering starts: it meets the
// same column the system holds, from either end of the chain.
TEST(SolveurCreux, ASystemThatGivesItsCellsIsSolvedTheSameAndTheSecondOrderingStartsFromTheirCopy)
{
    const int64_t n = 2000;
    std::vector<int64_t> melange(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) melange[size_t(k)] = (k * 7919) % n + 1;
    for (const bool supernodal : {false, true}) {
        SCOPED_TRACE(supernodal ? "supernodal" : "simplicial");
        const Forme forme(supernodal);
        const SystemeCreux garde = Chaine(n, melange);
        SystemeCreux s = Chaine(n, melange);
        SolveurCreux avec, sans;
        ASSERT_TRUE(avec.Factorise(garde));
        ASSERT_TRUE(sans.FactoriseEtLache(s));
        EXPECT_EQ(s.Cellules(), 0);
        std::vector<double> b(size_t(3 * n));
        for (int64_t j = 0; j < 3; ++j)
            for (int64_t k = 1; k <= n; ++k) b[size_t(j * n + melange[size_t(k - 1)] - 1)] = double((k * (j + 2)) % 7) - 3.0;
        std::vector<double> x = b;
        ASSERT_TRUE(avec.Resout(b.data(), 3));
        ASSERT_TRUE(sans.Resout(x.data(), 3));
        EXPECT_EQ(x, b);
        // Against the closed form, a unit load at node n/2.
        std::fill(x.begin(), x.end(), 0.0);
        x[size_t(melange[size_t(n / 2 - 1)] - 1)] = 1.0;
        ASSERT_TRUE(sans.Resout(x.data(), 1));
        double pire = 0.0;
        for (int64_t k = 1; k <= n; ++k)
            pire = std::max(pire, std::fabs(x[size_t(melange[size_t(k - 1)] - 1)] - Inverse(n, k, n / 2)));
        EXPECT_LT(pire / Inverse(n, n / 2, n / 2), 1e-10);

        // Node 1500's diagonal made 2 - 4 = -2: eliminated from node 1 the pivots are
        // (k + 1) / k up to node 1499, then -2 - 1499/1500 at node 1500; from node n
        // the same at node 1500 from the other side, -2 - 500/501.
        for (const int64_t depuis : {int64_t(1), n}) {
            SCOPED_TRACE(depuis);
            SystemeCreux t = Chaine(n, melange);
            const int64_t fausse = melange[1499];
            t.Ajoute(fausse, fausse, -4.0);
            SolveurCreux solveur;
            EXPECT_FALSE(solveur.FactoriseEtLache(t));
            EXPECT_FALSE(solveur.FactoriseDepuis(t, {melange[size_t(depuis - 1)]}));
            EXPECT_EQ(solveur.EquationRefusee(), fausse);
            // Refused again, it kept its copy once more.
            EXPECT_FALSE(solveur.FactoriseDepuis(t, {melange[size_t(depuis - 1)]}));
            EXPECT_EQ(solveur.EquationRefusee(), fausse);
        }
    }
}

}  // namespace
