#include "common/matrice.h"

#include "IhmRecorder.h"
#include "MatriceTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string kPivots = "MsgBox:Few pivots are too small to solve the system.";


// The textbook algorithm, step for step, on a plain array: pivot search over the whole
// column, exchange from column i, every row below, every column up to N + 1, the
// pivot column included (its cells below the diagonal keep the residue of the
// subtraction), back substitution over the whole row. The reference the solver must match bit for bit.
struct Litteral {
    int64_t n;
    std::vector<double> a;  // n x (n + 1)
    int64_t echanges = 0;
    double& R(int64_t r, int64_t c) { return a[size_t((r - 1) * (n + 1) + (c - 1))]; }

    bool Resoudre(std::vector<double>& x)
    {
        for (int64_t i = 1; i <= n; ++i) {
            int64_t best = i;
            for (int64_t r = i + 1; r <= n; ++r)
                if (std::fabs(R(r, i)) > std::fabs(R(best, i))) best = r;
            if (best != i) {
                ++echanges;
                for (int64_t c = i; c <= n + 1; ++c) std::swap(R(i, c), R(best, c));
            }
            const double p = R(i, i);
            if (std::fabs(p) < 1e-18) return false;
            for (int64_t j = i + 1; j <= n; ++j) {
                const double C = R(j, i) / p;
                for (int64_t k = i; k <= n + 1; ++k) R(j, k) = R(j, k) - R(i, k) * C;
            }
        }
        x.assign(size_t(n) + 1, 0.0);
        for (int64_t r = n; r >= 1; --r) {
            double s = 0.0;
            for (int64_t i = r + 1; i <= n; ++i) s = x[size_t(i)] * R(r, i) + s;
            x[size_t(r)] = (R(r, n + 1) - s) / R(r, r);
        }
        return true;
    }
};

struct Forme {
    const char* nom;
    int64_t n;
    int64_t sous, sur;       // band below / above the diagonal (n - 1: dense)
    double diagonale;        // added to |a(i,i)|; small values force exchanges
    double trous;            // share of in-band cells left exactly 0
    bool fleche;             // plus a full last row and column
    bool diagonaleCreuse = false;  // the diagonal has holes too
    bool lignesMelangees = false;  // the rows in a random order
};

Litteral Tire(const Forme& f, uint32_t graine)
{
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> u(-1.0, 1.0), p(0.0, 1.0);
    Litteral L{f.n, std::vector<double>(size_t(f.n * (f.n + 1)), 0.0)};
    for (int64_t r = 1; r <= f.n; ++r) {
        for (int64_t c = std::max<int64_t>(1, r - f.sous); c <= std::min(f.n, r + f.sur); ++c)
            if (p(gen) >= f.trous) L.R(r, c) = u(gen);
        if (!f.diagonaleCreuse || p(gen) >= f.trous) L.R(r, r) = u(gen) + f.diagonale;
        if (f.fleche) {
            L.R(r, f.n) = u(gen);
            L.R(f.n, r) = u(gen);
        }
        L.R(r, f.n + 1) = u(gen);
    }
    if (f.lignesMelangees) {
        std::vector<int64_t> ordre(size_t(f.n));
        for (int64_t r = 0; r < f.n; ++r) ordre[size_t(r)] = r;
        std::shuffle(ordre.begin(), ordre.end(), gen);
        std::vector<double> a(L.a.size());
        for (int64_t r = 0; r < f.n; ++r)
            std::copy_n(L.a.begin() + ordre[size_t(r)] * (f.n + 1), f.n + 1, a.begin() + r * (f.n + 1));
        L.a.swap(a);
    }
    return L;
}

uint64_t Bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}

}  // namespace

TEST(Resolution, MemesNombresQueLAlgorithmeLitteral)
{
    const Forme formes[] = {
        {"dense", 40, 39, 39, 0.0, 0.0, false},
        {"dense with holes", 35, 34, 34, 0.0, 0.4, false},
        {"band", 120, 7, 7, 0.0, 0.0, false},
        {"band with holes", 120, 9, 5, 0.0, 0.5, false},
        {"band, strong diagonal", 150, 6, 6, 8.0, 0.2, false},
        {"band with an arrow", 90, 4, 4, 0.0, 0.3, false},
        {"lower band only", 80, 10, 1, 0.0, 0.0, true},
        // Zeros on the diagonal: pivots come from rows below every other entry of
        // their columns, so the exchanges themselves widen the columns.
        {"sparse band, holes on the diagonal", 150, 9, 3, 0.0, 0.5, false, true},
        {"band with its rows shuffled", 100, 3, 3, 2.0, 0.3, false, false, true},
        {"sparse dense, holes on the diagonal", 60, 59, 59, 0.0, 0.8, false, true},
    };
    IhmRecorder rec;
    for (const Forme& f : formes) {
        int resolus = 0;
        for (uint32_t graine = 1; resolus < 3 && graine < 40; ++graine) {
            Litteral L = Tire(f, graine);
            matrice K;
            K.imatrice(f.n, f.n + 1);
            for (int64_t r = 1; r <= f.n; ++r)
                for (int64_t c = 1; c <= f.n + 1; ++c)
                    if (L.R(r, c) != 0.0) K.Put(r, c, L.R(r, c));
            std::vector<double> xl;
            matrice X;
            X.imatrice(f.n, 1);
            if (!L.Resoudre(xl)) {
                // A singular draw of the sparse shapes: refused by both.
                EXPECT_FALSE(K.Resolution(X)) << f.nom << " " << graine;
                continue;
            }
            ++resolus;
            if (f.diagonale == 0.0) {
                EXPECT_GT(L.echanges, f.n / 4) << f.nom << " needs exchanges";
            }

            rec.Clear();
            ASSERT_TRUE(K.Resolution(X)) << f.nom << " " << graine;
            EXPECT_EQ(rec.beeps, 0);
            EXPECT_EQ(rec.doEvents, f.n);
            for (int64_t r = 1; r <= f.n; ++r)
                ASSERT_EQ(Bits(X.Get(r, 1)), Bits(xl[size_t(r)])) << f.nom << " " << graine << " row " << r;
            // The eliminated matrix too, the residues below the diagonal included.
            for (int64_t r = 1; r <= f.n; ++r)
                for (int64_t c = 1; c <= f.n + 1; ++c)
                    ASSERT_EQ(K.Get(r, c), L.R(r, c)) << f.nom << " " << graine << " (" << r << "," << c << ")";
        }
        EXPECT_EQ(resolus, 3) << f.nom;
    }
}

TEST(Resolution, ResiduDUnSystemeBandeAssembleParAjoute)
{
    // Springs in a chain with every third node tied to the second next: a band of 2.
    const int64_t n = 300;
    matrice K, X;
    K.imatrice(n, n + 1);
    std::vector<std::vector<double>> A(n + 1, std::vector<double>(n + 2, 0.0));
    auto ressort = [&](int64_t a, int64_t b, double k) {
        const int64_t d[2] = {a, b};
        const double m[2][2] = {{k, -k}, {-k, k}};
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                if (d[i] >= 1 && d[j] >= 1) {  // 0: the fixed end
                    K.Ajoute(d[i], d[j], m[i][j]);
                    A[size_t(d[i])][size_t(d[j])] += m[i][j];
                }
    };
    for (int64_t i = 1; i <= n; ++i) ressort(i - 1, i, 1.0 + double(i % 7));
    for (int64_t i = 3; i + 2 <= n; i += 3) ressort(i, i + 2, 0.5);
    for (int64_t i = 1; i <= n; ++i) {
        K.Pose(i, n + 1, std::sin(double(i)));
        A[size_t(i)][size_t(n + 1)] = std::sin(double(i));
    }
    X.imatrice(n, 1);
    ASSERT_TRUE(K.Resolution(X));
    double r2 = 0.0, b2 = 0.0;
    for (int64_t i = 1; i <= n; ++i) {
        double s = A[size_t(i)][size_t(n + 1)];
        for (int64_t j = 1; j <= n; ++j) s -= A[size_t(i)][size_t(j)] * X.Get(j, 1);
        r2 += s * s;
        b2 += A[size_t(i)][size_t(n + 1)] * A[size_t(i)][size_t(n + 1)];
    }
    EXPECT_LT(std::sqrt(r2 / b2), 1e-12);
}

TEST(Resolution, PremierPivotEchangeSystemeResoluALaMain)
{
    IhmRecorder rec;
    // 2x + y = 3, 4x + 3y = 7: the second row leads; then (0, -0.5, -0.5); x = y = 1.
    matrice K = Fait({{2, 1, 3}, {4, 3, 7}}), X;
    X.imatrice(2, 1);
    ASSERT_TRUE(K.Resolution(X));
    EXPECT_EQ(Valeurs(X), (Lignes{{1}, {1}}));
    EXPECT_EQ(Valeurs(K), (Lignes{{4, 3, 7}, {0, -0.5, -0.5}}));
    EXPECT_EQ(rec.doEvents, 2);
    EXPECT_TRUE(rec.Alerts().empty());
}

TEST(Resolution, PivotsAcceptesOuRefuses)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A real mechanism: two unequal springs whose sum rounds, so the last pivot is
    // rounding noise above the absolute threshold.
    const double a = 0.1 + 0.2;
    {
        const double C = -0.3 / a;
        const double bruit = 0.3 - (-0.3) * C;
        ASSERT_NE(bruit, 0.0);
        ASSERT_GE(std::fabs(bruit), 1e-18);  // the absolute test alone would pass it
    }
    struct Cas {
        const char* nom;
        Lignes K;
        bool resolu;
        Lignes x;       // expected solution when solved
        int doEvents;   // steps run, the failing one included
    };
    const Cas cas[] = {
        {"1e-17 beside 1e10 in another row", {{1e-17, 0, 1e-17}, {0, 1e10, 1e10}}, true, {{1}, {1}}, 2},
        {"exactly 1e-18 passes", {{1e-18, 2e-18}}, true, {{2}}, 1},
        {"1e-19 fails", {{1e-19, 1}}, false, {}, 1},
        {"the same equation twice", {{1, 1, 2}, {1, 1, 2}}, false, {}, 2},
        // Each pivot comes from a lower row and takes there an entry of the old row
        // into a column that had nothing below it.
        {"pivots from rows below",
         {{0, 1, 0, 0, 1}, {0, 0, 1, 0, 2}, {1, 0, 0, 0, 3}, {0, 0, 0, 1, 4}}, true, {{3}, {1}, {2}, {4}}, 4},
        {"2 and -2: no exchange", {{2, 1, 3}, {-2, 1, -1}}, true, {{1}, {1}}, 2},
        {"pivot tiny beside its own row", {{1e-15, 1, 1}, {0, 1, 1}}, false, {}, 1},
        {"mechanism solved into noise", {{a, -0.3, 1}, {-0.3, 0.3, 0}}, false, {}, 2},
        {"NaN pivot", {{nan, 1}}, false, {}, 1},
        {"infinite pivot", {{inf, 0, 1}, {0, 1, 1}}, false, {}, 1},
        {"NaN coefficient off the diagonal", {{1, nan, 1}, {0, 1, 1}}, false, {}, 1},
        {"infinite load", {{1, 0, inf}, {0, 1, 1}}, false, {}, 1},
        {"overflow in the substitution", {{1e-18, 1e300}}, false, {}, 1},
    };
    for (const Cas& c : cas) {
        IhmRecorder rec;
        matrice K = Fait(c.K, 1), X;
        X.imatrice(K.NbLignes, 1);
        X.Put(1, 1, 42.0);
        EXPECT_EQ(K.Resolution(X), c.resolu) << c.nom;
        EXPECT_EQ(rec.doEvents, c.doEvents) << c.nom;
        if (c.resolu) {
            EXPECT_EQ(Valeurs(X), c.x) << c.nom;
            EXPECT_TRUE(rec.Alerts().empty()) << c.nom;
        } else {
            EXPECT_EQ(X.Get(1, 1), 42.0) << c.nom << ": solution untouched";
            EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", kPivots})) << c.nom;
        }
    }
}

TEST(Resolution, EchecAuPremierPasAppelleDoEventsAvantLeMessage)
{
    IhmRecorder rec;
    matrice K = Fait({{0, 0, 1}, {0, 0, 1}}), X;
    X.imatrice(2, 1);
    EXPECT_FALSE(K.Resolution(X));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"DoEvents", "Beep", kPivots}));
}

TEST(Resolution, TaillesRefuseesParUnBipSeul)
{
    struct Cas {
        const char* nom;
        int64_t n, m, xl, xc;
    };
    const Cas cas[] = {
        {"solution with two columns", 2, 3, 2, 2},
        {"solution with N - 1 rows", 2, 3, 1, 1},
        {"augmented matrix N x N", 2, 2, 2, 1},
    };
    for (const Cas& c : cas) {
        IhmRecorder rec;
        matrice K, X;
        K.imatrice(c.n, c.m);
        K.Unite();
        X.imatrice(c.xl, c.xc);
        X.Put(1, 1, 5.0);
        const Lignes k0 = Valeurs(K), x0 = Valeurs(X);
        rec.Clear();
        EXPECT_FALSE(K.Resolution(X)) << c.nom;
        EXPECT_EQ(rec.events, std::vector<std::string>{"Beep"}) << c.nom;
        EXPECT_EQ(Valeurs(K), k0) << c.nom;
        EXPECT_EQ(Valeurs(X), x0) << c.nom;
    }
    IhmRecorder rec;
    matrice K0, X0;
    K0.imatrice(0, 1);
    X0.imatrice(0, 1);
    EXPECT_TRUE(K0.Resolution(X0));
    EXPECT_TRUE(rec.events.empty());
}

TEST(Resolution, EchangerLignesEtLignePivot)
{
    IhmRecorder rec;
    matrice m = Fait({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    EXPECT_FALSE(m.EchangerLignes(3, 1));
    EXPECT_EQ(Valeurs(m), (Lignes{{1, 2, 11, 12}, {5, 6, 7, 8}, {9, 10, 3, 4}}));
    EXPECT_FALSE(m.EchangerLignes(2, 2));
    EXPECT_EQ(rec.beeps, 0);
    EXPECT_TRUE(m.EchangerLignes(0, 2));
    EXPECT_TRUE(m.EchangerLignes(1, 4));
    EXPECT_EQ(rec.beeps, 2);
    EXPECT_EQ(Valeurs(m), (Lignes{{1, 2, 11, 12}, {5, 6, 7, 8}, {9, 10, 3, 4}}));

    matrice p = Fait({{2, 0}, {-2, 0}, {1, 0}});
    EXPECT_EQ(p.LignePivot(1), 1);  // equal magnitudes keep the upper row
    matrice q = Fait({{1, 0}, {-3, 0}, {3, 0}});
    EXPECT_EQ(q.LignePivot(1), 2);
}

// Systems wide enough to be kept row by row over their stored cells: the rows grow
// under the exchanges and the fill-in, and the numbers stay those of the plain array.
TEST(Resolution, MemesNombresSurDesLignesLarges)
{
    const Forme formes[] = {
        {"wide band with its rows shuffled", 600, 3, 3, 2.0, 0.3, false, false, true},
        {"wide band with holes", 600, 9, 5, 0.0, 0.5, false},
        {"wide band with an arrow", 560, 4, 4, 0.0, 0.3, true},
    };
    IhmRecorder rec;
    for (const Forme& f : formes) {
        bool resolu = false;
        for (uint32_t graine = 1; !resolu && graine < 20; ++graine) {
            Litteral L = Tire(f, graine);
            matrice K;
            K.imatrice(f.n, f.n + 1);
            // Written from the last row up and the right-hand side first, so that
            // every row grows to the left as well.
            for (int64_t r = f.n; r >= 1; --r)
                for (int64_t c = f.n + 1; c >= 1; --c)
                    if (L.R(r, c) != 0.0) K.Ajoute(r, c, L.R(r, c));
            std::vector<double> xl;
            matrice X;
            X.imatrice(f.n, 1);
            if (!L.Resoudre(xl)) {
                EXPECT_FALSE(K.Resolution(X)) << f.nom << " " << graine;
                continue;
            }
            resolu = true;
            EXPECT_GT(L.echanges, f.n / 4) << f.nom << " needs exchanges";
            rec.Clear();
            ASSERT_TRUE(K.Resolution(X)) << f.nom << " " << graine;
            EXPECT_EQ(rec.beeps, 0);
            for (int64_t r = 1; r <= f.n; ++r)
                ASSERT_EQ(Bits(X.Get(r, 1)), Bits(xl[size_t(r)])) << f.nom << " " << graine << " row " << r;
            for (int64_t r = 1; r <= f.n; ++r)
                for (int64_t c = 1; c <= f.n + 1; ++c)
                    ASSERT_EQ(Bits(K.Get(r, c)), Bits(L.R(r, c))) << f.nom << " " << graine << " (" << r << "," << c << ")";
        }
        EXPECT_TRUE(resolu) << f.nom;
    }
}

// A wide matrix reserved over a profile (the coupling rows of the calculation) holds
// what is written inside it and outside it, and tells each row's extent.
TEST(Resolution, ProfilReserveTientCeQuOnYEcrit)
{
    const int64_t n = 3, m = 900;
    matrice K;
    ASSERT_TRUE(K.DimensionnerProfil(n, m, {10, 1, 600}, {20, 0, 899}));
    K.Ajoute(1, 15, 2.5);
    K.Ajoute(1, 700, -1.0);  // past the profile: the row grows
    K.Ajoute(3, 899, 4.0);
    K.Ajoute(3, 899, 1.0);
    K.Pose(2, 5, 3.0);      // a row reserved over nothing
    EXPECT_EQ(K.Get(1, 15), 2.5);
    EXPECT_EQ(K.Get(1, 700), -1.0);
    EXPECT_EQ(K.Get(1, 16), 0.0);
    EXPECT_EQ(K.Get(2, 5), 3.0);
    EXPECT_EQ(K.Get(3, 899), 5.0);
    EXPECT_EQ(K.Get(3, 600), 0.0);
    int64_t d = 0, f = 0;
    K.EtendueLigne(1, d, f);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(f, 700);
    K.EtendueLigne(3, d, f);
    EXPECT_EQ(d, 899);
    EXPECT_EQ(f, 899);
    const matrice copie = K;
    EXPECT_EQ(copie.Get(1, 700), -1.0);
    EXPECT_EQ(copie.Get(3, 899), 5.0);
}
