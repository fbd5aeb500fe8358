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
// column, exchange from column i, every row below, every column up to N + 1, each
// non-zero cell of the pivot column then holding its multiplier, back substitution
// over the whole row. The reference the solver must match bit for bit.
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
                const bool multiplicateur = R(j, i) != 0.0;
                for (int64_t k = i; k <= n + 1; ++k) R(j, k) = R(j, k) - R(i, k) * C;
                if (multiplicateur) R(j, i) = C;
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
            // The eliminated matrix too, multipliers below the diagonal included.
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
    EXPECT_EQ(K.Get(1, 1), 4.0);
    EXPECT_EQ(K.Get(2, 2), -0.5);
    EXPECT_EQ(K.Get(2, 3), -0.5);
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

// Rows reserved once over the fill the exchanges can bring (FinsAvecEchanges of the
// assembled profile) are never given new storage by the elimination, however often it
// exchanges, and the numbers stay those of the plain array.
TEST(Resolution, LignesReserveesSansReallocation)
{
    const Forme formes[] = {
        {"wide band with holes", 600, 9, 5, 0.0, 0.5, false},
        {"wide band, holes on the diagonal", 600, 7, 7, 0.0, 0.4, false, true},
        {"wide band with its rows shuffled", 600, 3, 3, 2.0, 0.3, false, false, true},
        {"wide band with an arrow", 560, 4, 4, 0.0, 0.3, true},
    };
    IhmRecorder rec;
    for (const Forme& f : formes) {
        bool resolu = false;
        for (uint32_t graine = 1; !resolu && graine < 20; ++graine) {
            Litteral L = Tire(f, graine);
            std::vector<int64_t> debut(size_t(f.n), f.n + 1), fin(size_t(f.n), 0);
            for (int64_t r = 1; r <= f.n; ++r)
                for (int64_t c = 1; c <= f.n; ++c)
                    if (L.R(r, c) != 0.0) {
                        debut[size_t(r - 1)] = std::min(debut[size_t(r - 1)], c);
                        fin[size_t(r - 1)] = std::max(fin[size_t(r - 1)], c);
                    }
            const std::vector<int64_t> bornes = matrice::FinsAvecEchanges(debut, fin);
            // A row that starts right of its diagonal still takes a pivot there.
            std::vector<int64_t> reserve = debut;
            for (int64_t r = 1; r <= f.n; ++r) reserve[size_t(r - 1)] = std::min(reserve[size_t(r - 1)], r);
            matrice K;
            ASSERT_TRUE(K.DimensionnerProfil(f.n, f.n + 1, reserve, bornes));
            for (int64_t r = 1; r <= f.n; ++r)
                for (int64_t c = 1; c <= f.n + 1; ++c)
                    if (L.R(r, c) != 0.0) K.Ajoute(r, c, L.R(r, c));
            ASSERT_EQ(K.Agrandissements(), 0);
            std::vector<double> xl;
            matrice X;
            X.imatrice(f.n, 1);
            if (!L.Resoudre(xl)) continue;
            resolu = true;
            EXPECT_GT(L.echanges, f.n / 4) << f.nom << " needs exchanges";
            ASSERT_TRUE(K.Resolution(X)) << f.nom << " " << graine;
            EXPECT_EQ(K.Agrandissements(), 0) << f.nom;
            for (int64_t r = 1; r <= f.n; ++r)
                ASSERT_EQ(Bits(X.Get(r, 1)), Bits(xl[size_t(r)])) << f.nom << " " << graine << " row " << r;
        }
        EXPECT_TRUE(resolu) << f.nom;
    }
    // A band of half-width b: the upper band grows by the lower one, as in banded LU.
    const int64_t n = 50, b = 4;
    std::vector<int64_t> debut(static_cast<size_t>(n)), fin(static_cast<size_t>(n));
    for (int64_t r = 1; r <= n; ++r) {
        debut[size_t(r - 1)] = std::max<int64_t>(1, r - b);
        fin[size_t(r - 1)] = std::min(n, r + b);
    }
    const std::vector<int64_t> bornes = matrice::FinsAvecEchanges(debut, fin);
    for (int64_t r = 1; r <= n; ++r) EXPECT_EQ(bornes[size_t(r - 1)], std::min(n, r + 2 * b)) << r;
    // Two blocks that share no column: the second starts afresh.
    const std::vector<int64_t> blocs = matrice::FinsAvecEchanges({1, 1, 3, 3}, {2, 2, 4, 4});
    EXPECT_EQ(blocs, (std::vector<int64_t>{2, 2, 4, 4}));
}

// A system reserved only as assembled (each row from min(first column, diagonal) to
// max(last column, diagonal)), as the calculation sizes it: rows that the fill or the
// exchanges outgrow move once, finished rows leave the block for a store of their own,
// and the numbers stay those of the same system grown cell by cell (itself checked
// against the plain array above). The block, taken again for the next system, reads
// 0.0 whether the last elimination went through or stopped on a singular pivot. The
// large band's block is mapped and handed back to the kernel as the elimination goes.
TEST(Resolution, SystemeReserveTelQuAssemble)
{
    struct Cas {
        const char* nom;
        int64_t n, sous, sur;
        double diagonale, trous;
        bool singulier;  // the last rows repeat the ones above them
    };
    const Cas cas[] = {
        {"band needing exchanges", 700, 9, 5, 0.0, 0.5, false},
        {"band wider above", 650, 3, 11, 0.0, 0.2, false},
        {"large band needing exchanges", 20000, 30, 30, 0.0, 0.3, false},
        {"large band, singular at the end", 20000, 30, 30, 0.0, 0.3, true},
    };
    IhmRecorder rec;
    for (const Cas& k : cas) {
        bool vu = false;
        for (uint32_t graine = 1; !vu && graine < 20; ++graine) {
            std::mt19937 gen(graine);
            std::uniform_real_distribution<double> u(-1.0, 1.0), p(0.0, 1.0);
            struct Coef {
                int64_t r, c;
                double v;
            };
            std::vector<Coef> coefs;
            std::vector<int64_t> debut(size_t(k.n)), fin(size_t(k.n));
            for (int64_t r = 1; r <= k.n; ++r) {
                const int64_t c0 = std::max<int64_t>(1, r - k.sous), c1 = std::min(k.n, r + k.sur);
                const bool copie = k.singulier && r > k.n - 3;  // row r - 1 again
                int64_t d = r, f = r;
                for (int64_t c = c0; c <= c1; ++c) {
                    double v = 0.0;
                    if (copie) {
                        for (auto x = coefs.rbegin(); x != coefs.rend() && x->r >= r - 1; ++x)
                            if (x->r == r - 1 && x->c == c) v = x->v;
                    } else if (p(gen) >= k.trous || c == r) {
                        v = u(gen) + (c == r ? k.diagonale : 0.0);
                    }
                    if (v == 0.0) continue;
                    coefs.push_back({r, c, v});
                    d = std::min(d, c);
                    f = std::max(f, c);
                }
                coefs.push_back({r, k.n + 1, u(gen)});
                debut[size_t(r - 1)] = d;
                fin[size_t(r - 1)] = f;
            }
            auto remplit = [&](matrice& m) {
                for (const Coef& x : coefs) m.Ajoute(x.r, x.c, x.v);
            };
            matrice A, XA;
            A.imatrice(k.n, k.n + 1);
            remplit(A);
            XA.imatrice(k.n, 1);
            const bool resolu = A.Resolution(XA);
            if (resolu == k.singulier) continue;  // a draw singular by chance, or not when meant
            vu = true;

            matrice B, XB;
            ASSERT_TRUE(B.DimensionnerProfil(k.n, k.n + 1, debut, fin)) << k.nom;
            for (int passe = 1; passe <= 2; ++passe) {
                if (passe == 2) {
                    B.VideSaufBloc();
                    ASSERT_TRUE(B.DimensionnerProfil(k.n, k.n + 1, debut, fin)) << k.nom;
                    for (int64_t r = 1; r <= k.n; ++r)
                        for (int64_t c = debut[size_t(r - 1)]; c <= fin[size_t(r - 1)]; ++c)
                            ASSERT_EQ(Bits(B.Val(r, c)), Bits(0.0)) << k.nom << " (" << r << "," << c << ")";
                }
                remplit(B);
                ASSERT_EQ(B.Agrandissements(), 0) << k.nom;
                XB.imatrice(k.n, 1);
                ASSERT_EQ(B.Resolution(XB), resolu) << k.nom << " pass " << passe;
                if (!resolu) continue;
                // Rows moved (the exchanges need it), each at most once.
                EXPECT_GT(B.Agrandissements(), 0) << k.nom;
                EXPECT_LE(B.Agrandissements(), k.n) << k.nom;
                for (int64_t r = 1; r <= k.n; ++r)
                    ASSERT_EQ(Bits(XB.Get(r, 1)), Bits(XA.Get(r, 1))) << k.nom << " pass " << passe << " row " << r;
                // The finished rows are stored without their stretches of zeros: fewer
                // cells than the grown system's rows span. Copied, or written again
                // (which changes the system), they read as they did.
                EXPECT_LT(B.CellulesTenues(), A.CellulesTenues()) << k.nom;
                const int64_t bande = k.sous + 2 * k.sur + 2;
                auto pareil = [&](const matrice& x, const matrice& y, int64_t r0, int64_t c0) {
                    for (int64_t r = 1; r <= k.n; ++r)
                        for (int64_t c = std::max<int64_t>(1, r - bande); c <= std::min(k.n + 1, r + bande); ++c) {
                            if (r == r0 && c == c0) continue;
                            ASSERT_EQ(Bits(x.Val(r, c)), Bits(y.Val(r, c))) << k.nom << " (" << r << "," << c << ")";
                        }
                };
                const matrice C = B;
                pareil(C, B, 0, 0);
                int64_t r0 = 3;
                while (B.Val(r0, r0 + 1) == 0.0) ++r0;
                if (passe == 1) {
                    B.Pose(r0, r0 + 1, 0.0);
                    EXPECT_EQ(Bits(B.Val(r0, r0 + 1)), Bits(0.0)) << k.nom;
                    pareil(C, B, r0, r0 + 1);
                } else {
                    B.Ajoute(r0, r0 - 1, 1.0);
                    EXPECT_EQ(B.Val(r0, r0 - 1), C.Val(r0, r0 - 1) + 1.0) << k.nom;
                    pareil(C, B, r0, r0 - 1);
                }
            }
        }
        EXPECT_TRUE(vu) << k.nom;
    }
}

// The elimination applies its pivots by panels, each row's columns past a panel in one
// pass: whatever the panel width, with exchanges at most pivots, rows of uneven extents
// (shuffled, an arrow), wide rows that grow and move to the store, and a pivot refused
// within a panel, the numbers are those of the plain one-pivot-at-a-time array.
TEST(Resolution, PanneauxMemesNombresQuUnPivotALaFois)
{
    struct Largeur {
        explicit Largeur(int b) { matrice::PanneauEssai = b; }
        ~Largeur() { matrice::PanneauEssai = 0; }
    };
    struct Cas {
        Forme f;
        bool profil;      // sized on the assembled profile: rows move to the store
        int64_t refuse;   // a column made negligible, so its pivot is refused (0: none)
    };
    const Cas cas[] = {
        {{"band", 130, 7, 7, 0.0, 0.0, false}, false, 0},
        {{"band, holes on the diagonal", 150, 9, 3, 0.0, 0.5, false, true}, false, 0},
        {{"band with its rows shuffled", 100, 3, 3, 2.0, 0.3, false, false, true}, false, 0},
        {{"dense with holes", 45, 44, 44, 0.0, 0.4, false}, false, 0},
        {{"wide band with holes", 600, 9, 5, 0.0, 0.5, false}, true, 0},
        {{"wide band, rows shuffled", 600, 3, 3, 2.0, 0.3, false, false, true}, true, 0},
        {{"wide band, holes on the diagonal", 600, 7, 7, 0.0, 0.4, false, true}, true, 0},
        {{"wide band with an arrow, grown cell by cell", 560, 4, 4, 0.0, 0.3, true}, false, 0},
        {{"band, pivot 6 refused", 120, 9, 5, 0.0, 0.3, false}, false, 6},
        {{"band, pivot 43 refused", 120, 9, 5, 0.0, 0.3, false}, false, 43},
        {{"wide band, pivot 301 refused", 600, 9, 5, 0.0, 0.3, false}, true, 301},
    };
    IhmRecorder rec;
    for (const Cas& k : cas) {
        const Forme& f = k.f;
        bool vu = false;
        for (uint32_t graine = 1; !vu && graine < 20; ++graine) {
            Litteral L = Tire(f, graine);
            // Column `refuse` far below the pivot threshold: the pivot search still
            // exchanges on it, then the pivot is refused.
            if (k.refuse > 0)
                for (int64_t r = 1; r <= f.n; ++r) L.R(r, k.refuse) *= 1e-25;
            const Litteral avant = L;
            std::vector<double> xl;
            const bool resolu = L.Resoudre(xl);
            if (resolu != (k.refuse == 0)) continue;
            vu = true;
            if (f.diagonale == 0.0 && resolu) {
                EXPECT_GT(L.echanges, f.n / 4) << f.nom << " needs exchanges";
            }
            for (int b : {1, 2, 3, 4, 5, 8}) {
                const Largeur largeur(b);
                matrice K;
                if (k.profil) {
                    std::vector<int64_t> debut(size_t(f.n)), fin(size_t(f.n));
                    for (int64_t r = 1; r <= f.n; ++r) {
                        debut[size_t(r - 1)] = fin[size_t(r - 1)] = r;
                        for (int64_t c = 1; c <= f.n; ++c)
                            if (avant.a[size_t((r - 1) * (f.n + 1) + (c - 1))] != 0.0) {
                                debut[size_t(r - 1)] = std::min(debut[size_t(r - 1)], c);
                                fin[size_t(r - 1)] = std::max(fin[size_t(r - 1)], c);
                            }
                    }
                    ASSERT_TRUE(K.DimensionnerProfil(f.n, f.n + 1, debut, fin)) << f.nom;
                } else {
                    K.imatrice(f.n, f.n + 1);
                }
                for (int64_t r = 1; r <= f.n; ++r)
                    for (int64_t c = 1; c <= f.n + 1; ++c) {
                        const double v = avant.a[size_t((r - 1) * (f.n + 1) + (c - 1))];
                        if (v != 0.0) K.Ajoute(r, c, v);
                    }
                matrice X;
                X.imatrice(f.n, 1);
                rec.Clear();
                ASSERT_EQ(K.Resolution(X), resolu) << f.nom << " width " << b;
                const std::string ou = std::string(f.nom) + " seed " + std::to_string(graine) + " width " + std::to_string(b);
                if (resolu) {
                    EXPECT_EQ(rec.doEvents, f.n) << ou;
                    if (k.profil) {
                        EXPECT_GT(K.Agrandissements(), 0) << ou << ": no row moved";
                    }
                    for (int64_t r = 1; r <= f.n; ++r)
                        ASSERT_EQ(Bits(X.Get(r, 1)), Bits(xl[size_t(r)])) << ou << " row " << r;
                } else {
                    // The pivots before the refused one, each done; one DoEvents more.
                    EXPECT_EQ(rec.doEvents, k.refuse) << ou;
                    ASSERT_FALSE(rec.events.empty()) << ou;
                    EXPECT_EQ(rec.events.back(), kPivots) << ou;
                }
                // The triangle and the multipliers below it, rows moved to the store too.
                for (int64_t r = 1; r <= f.n; ++r)
                    for (int64_t c = 1; c <= f.n + 1; ++c)
                        ASSERT_EQ(K.Get(r, c), L.R(r, c)) << ou << " (" << r << "," << c << ")";
                if (!resolu) continue;
                // Solved again from the factors for other loads: as the plain array
                // solves the same system for them (summed in another order, so to
                // rounding).
                Litteral M = avant;
                std::mt19937 gen(graine + 100);
                std::uniform_real_distribution<double> u(-1.0, 1.0);
                std::vector<double> b(size_t(f.n));
                for (int64_t r = 1; r <= f.n; ++r) M.R(r, f.n + 1) = b[size_t(r - 1)] = u(gen);
                std::vector<double> xm;
                ASSERT_TRUE(M.Resoudre(xm));
                double xmax = 0.0;
                for (int64_t r = 1; r <= f.n; ++r) xmax = std::max(xmax, std::fabs(xm[size_t(r)]));
                const std::vector<double> charges = b;
                ASSERT_TRUE(K.ResolutionFacteurs(b)) << ou;
                for (int64_t r = 1; r <= f.n; ++r)
                    ASSERT_NEAR(b[size_t(r - 1)], xm[size_t(r)], 1e-11 * xmax) << ou << " row " << r;
                // Two loads in one pass, either column: the same bits as each solved alone,
                // the other one a unit load (a column of the inverse).
                for (int colonne = 0; colonne < 2; ++colonne) {
                    std::vector<double> unite(size_t(f.n), 0.0), seule(size_t(f.n), 0.0), p = charges;
                    const int64_t e = (f.n + 1) / 2;
                    unite[size_t(e - 1)] = seule[size_t(e - 1)] = 1.0;
                    ASSERT_TRUE(K.ResolutionFacteurs(seule)) << ou;
                    ASSERT_TRUE(colonne == 0 ? K.ResolutionFacteurs(p, unite) : K.ResolutionFacteurs(unite, p)) << ou;
                    Litteral I = avant;
                    for (int64_t r = 1; r <= f.n; ++r) I.R(r, f.n + 1) = r == e ? 1.0 : 0.0;
                    std::vector<double> xi;
                    ASSERT_TRUE(I.Resoudre(xi));
                    double imax = 0.0;
                    for (int64_t r = 1; r <= f.n; ++r) imax = std::max(imax, std::fabs(xi[size_t(r)]));
                    for (int64_t r = 1; r <= f.n; ++r) {
                        ASSERT_EQ(Bits(p[size_t(r - 1)]), Bits(b[size_t(r - 1)])) << ou << " row " << r;
                        ASSERT_EQ(Bits(unite[size_t(r - 1)]), Bits(seule[size_t(r - 1)])) << ou << " row " << r;
                        ASSERT_NEAR(unite[size_t(r - 1)], xi[size_t(r)], 1e-11 * imax) << ou << " row " << r;
                    }
                }
                // A system changed since holds no factors.
                K.Pose(1, f.n + 1, 1.0);
                EXPECT_FALSE(K.ResolutionFacteurs(b)) << ou;
                std::vector<double> autre(size_t(f.n), 1.0);
                EXPECT_FALSE(K.ResolutionFacteurs(b, autre)) << ou;
            }
        }
        EXPECT_TRUE(vu) << f.nom;
    }
}
