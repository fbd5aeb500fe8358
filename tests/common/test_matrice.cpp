/*
 * Exercises the dense matrix class through its public calls: 1-based access, resizing, in-place
 * and two-operand algebra, copies, row exchange and column writes. IhmRecorder stands in for the
 * user interface and counts beeps and messages, so the tests check how a refusal is signalled as
 * well as its return code. Small cases are built with Fait and compared whole through Valeurs. The
 * wide cases instead drive a plain array with the same writes and compare bit patterns, which is
 * stricter than comparing values.
 */
#include "common/matrice.h"

#include "IhmRecorder.h"
#include "MatriceTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {


}  // namespace

TEST(matrice, NouvelleEstVideEtSesAccesBipent)
{
    IhmRecorder rec;
    matrice m;
    EXPECT_EQ(m.NbLignes, 0);
    EXPECT_EQ(m.NbColonnes, 0);
    EXPECT_EQ(m.Get(1, 1), 0.0);
    m.Put(1, 1, 5.0);
    // One beep for the Get and one for the Put: an access outside the matrix reads 0 or is
    // dropped, and Put does not enlarge the matrix.
    EXPECT_EQ(rec.beeps, 2);
    EXPECT_EQ(m.NbLignes, 0);
}

TEST(matrice, IndicesHorsBornesBipentUneFoisChacun)
{
    IhmRecorder rec;
    matrice m = Fait({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Resets the recorder after the matrix is built, so that the running total below starts from
    // zero.
    rec.Clear();
    // Indices start at 1, so 0 and 4 lie just outside a 3 x 3 matrix. The two extreme values would
    // overflow an offset computed before the bounds check.
    const int64_t hors[][2] = {{0, 1}, {4, 1}, {1, 0}, {1, 4}, {-1, 2}, {INT64_MIN, 1}, {1, INT64_MAX}};
    int attendus = 0;
    for (const auto& h : hors) {
        EXPECT_EQ(m.Get(h[0], h[1]), 0.0) << h[0] << "," << h[1];
        m.Put(h[0], h[1], 7.0);
        attendus += 2;
        EXPECT_EQ(rec.beeps, attendus) << h[0] << "," << h[1];
    }
    EXPECT_EQ(Valeurs(m), (Lignes{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
}

TEST(matrice, ImatriceDonneDesCellulesNulles)
{
    matrice m = Fait({{1, 2}, {3, 4}});
    m.imatrice(3, 1);
    EXPECT_EQ(Valeurs(m), (Lignes{{0}, {0}, {0}}));
    // A negative size counts as 0 for that dimension only; the other one is kept, giving 0 x 4.
    m.imatrice(-2, 4);
    EXPECT_EQ(m.NbLignes, 0);
    EXPECT_EQ(m.NbColonnes, 4);
}

TEST(matrice, VideRefuseZeroUnitePrintMaisPasMultipliK)
{
    IhmRecorder rec;
    matrice m;
    m.imatrice(0, 5);
    // With no cells, these three calls return 1, their refusal code, yet stay silent: the recorder
    // must hold no event at the end. MultipliK has nothing to scale and reports success.
    EXPECT_EQ(m.Zero(), 1);
    EXPECT_EQ(m.Unite(), 1);
    EXPECT_EQ(m.Print(), 1);
    EXPECT_EQ(m.MultipliK(2.0), 0);
    EXPECT_TRUE(rec.events.empty());
}

TEST(matrice, AlgebreCasParCas)
{
    IhmRecorder rec;
    // Unite on a non-square matrix: ones on the leading diagonal.
    matrice u = Fait({{5, 5, 5}, {5, 5, 5}});
    EXPECT_EQ(u.Unite(), 0);
    EXPECT_EQ(Valeurs(u), (Lignes{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(u.Zero(), 0);
    EXPECT_EQ(Valeurs(u), (Lignes{{0, 0, 0}, {0, 0, 0}}));

    matrice t = Fait({{1, 2}, {3, 4}});
    EXPECT_EQ(t.Transpose(), 0);
    EXPECT_EQ(Valeurs(t), (Lignes{{1, 3}, {2, 4}}));

    matrice s = Fait({{1, 2}, {3, 4}});
    EXPECT_EQ(s.Symetrise(), 0);
    // The lower triangle wins: cell (1,2) takes the 3 of cell (2,1), and the 2 is lost.
    EXPECT_EQ(Valeurs(s), (Lignes{{1, 3}, {3, 4}}));

    matrice k = Fait({{1, -2}, {0.5, 4}});
    EXPECT_EQ(k.MultipliK(-3.0), 0);
    EXPECT_EQ(Valeurs(k), (Lignes{{-3, 6}, {-1.5, -12}}));

    // (1 2 3; 4 5 6) x (7 8; 9 10; 11 12) = (58 64; 139 154)
    matrice A = Fait({{1, 2, 3}, {4, 5, 6}}), B = Fait({{7, 8}, {9, 10}, {11, 12}}), P;
    // The receiver must already have the size of the result, here 2 rows from A by 2 columns from
    // B; a receiver of another size is refused, as the next test checks.
    P.imatrice(2, 2);
    EXPECT_EQ(P.Multiplication(A, B), 0);
    EXPECT_EQ(Valeurs(P), (Lignes{{58, 64}, {139, 154}}));

    matrice R = Fait({{1, 2}, {3, 4}}), D = Fait({{10, 20}, {30, 40}});
    EXPECT_EQ(R.Addition(R, D), 0);  // the receiver as its own operand
    EXPECT_EQ(Valeurs(R), (Lignes{{11, 22}, {33, 44}}));
    EXPECT_EQ(R.Soustraction(R, D), 0);
    EXPECT_EQ(Valeurs(R), (Lignes{{1, 2}, {3, 4}}));

    matrice T;
    T.imatrice(3, 2);
    EXPECT_EQ(T.CopieTranspose(A), 0);
    EXPECT_EQ(Valeurs(T), (Lignes{{1, 4}, {2, 5}, {3, 6}}));

    matrice C;
    C.imatrice(2, 3);
    EXPECT_EQ(C.Copie(A), 0);
    EXPECT_EQ(Valeurs(C), Valeurs(A));

    // Inner size 0: every cell becomes 0.
    matrice A0, B0, P0 = Fait({{9, 9}, {9, 9}});
    // A 2 x 0 by 0 x 2 product sums no terms. P0 starts full of 9s so that any cell left unwritten
    // would show.
    A0.imatrice(2, 0);
    B0.imatrice(0, 2);
    EXPECT_EQ(P0.Multiplication(A0, B0), 0);
    EXPECT_EQ(Valeurs(P0), (Lignes{{0, 0}, {0, 0}}));
    EXPECT_EQ(rec.beeps, 0);
}

TEST(matrice, TaillesQuiNeConviennentPasNeChangentRien)
{
    IhmRecorder rec;
    const matrice A = Fait({{1, 2, 3}, {4, 5, 6}}), B = Fait({{7, 8}, {9, 10}, {11, 12}});
    const matrice M22 = Fait({{1, 2}, {3, 4}});
    struct Cas {
        const char* nom;
        Lignes depart;
        // One signature for every operation lets the table hold captureless lambdas as plain
        // function pointers; each takes the receiver, A, B and the 2 x 2 matrix and ignores what
        // it doesn't need.
        int64_t (*op)(matrice&, const matrice&, const matrice&, const matrice&);
        // Refusals by the two-operand and copy calls are silent; only Transpose and Symetrise,
        // which need a square receiver, beep.
        int bips;
    };
    const Cas cas[] = {
        {"Multiplication into 3x3", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
         [](matrice& r, const matrice& a, const matrice& b, const matrice&) { return r.Multiplication(a, b); }, 0},
        {"Addition 2x3 into 2x2", {{1, 1}, {1, 1}},
         [](matrice& r, const matrice& a, const matrice&, const matrice&) { return r.Addition(a, a); }, 0},
        {"Soustraction mixed sizes", {{1, 1, 1}, {1, 1, 1}},
         [](matrice& r, const matrice& a, const matrice&, const matrice& m) { return r.Soustraction(a, m); }, 0},
        {"Copie 2x3 into 2x2", {{1, 1}, {1, 1}},
         [](matrice& r, const matrice& a, const matrice&, const matrice&) { return r.Copie(a); }, 0},
        {"CopieTranspose 2x3 into 2x3", {{1, 1, 1}, {1, 1, 1}},
         [](matrice& r, const matrice& a, const matrice&, const matrice&) { return r.CopieTranspose(a); }, 0},
        {"Transpose 2x3", {{1, 2, 3}, {4, 5, 6}},
         [](matrice& r, const matrice&, const matrice&, const matrice&) { return r.Transpose(); }, 1},
        {"Symetrise 2x3", {{1, 2, 3}, {4, 5, 6}},
         [](matrice& r, const matrice&, const matrice&, const matrice&) { return r.Symetrise(); }, 1},
    };
    for (const Cas& c : cas) {
        matrice r = Fait(c.depart);
        rec.Clear();
        EXPECT_EQ(c.op(r, A, B, M22), 1) << c.nom;
        EXPECT_EQ(rec.beeps, c.bips) << c.nom;
        EXPECT_EQ(Valeurs(r), c.depart) << c.nom;
    }
}

TEST(matrice, PrintMontreChaqueValeurSigneeATroisDecimales)
{
    IhmRecorder rec;
    matrice m = Fait({{1.5, -2}, {0, 1234.5678}});
    EXPECT_EQ(m.Print(), 0);
    ASSERT_EQ(rec.messages.size(), 1u);
    // Two spaces precede each value and a carriage return ends each row. Zero carries a plus sign,
    // and 1234.5678 rounds to 1234.568.
    EXPECT_EQ(rec.messages[0], "  +1.500  -2.000\r  +0.000  +1234.568\r");
}

TEST(matrice, CopieEstProfonde)
{
    matrice a = Fait({{1, 2}, {3, 4}});
    a.NbreErreurs = 3;
    matrice b(a);
    b.Put(1, 1, 9.0);
    EXPECT_EQ(a.Get(1, 1), 1.0);
    EXPECT_EQ(b.NbLignes, 2);
    EXPECT_EQ(b.Get(2, 2), 4.0);
}

TEST(matrice, DimensionnerRefuseCeQueLaMemoireNePeutDonner)
{
    matrice m = Fait({{1, 2}, {3, 4}});
    // In the second pair, 2^32 x 2^32 is 2^64 cells, which wraps to 0 in 64 bits; a check on the
    // wrapped product would accept it as an empty matrix.
    const int64_t tropGrands[][2] = {
        {int64_t(1) << 40, 1},                 // 8 TiB
        {int64_t(1) << 32, int64_t(1) << 32},  // the byte count overflows
        {INT64_MAX, INT64_MAX},
    };
    for (const auto& t : tropGrands) {
        EXPECT_FALSE(matrice::TailleAdmissible(t[0], t[1])) << t[0];
        EXPECT_FALSE(m.Dimensionner(t[0], t[1])) << t[0];
        // A refused Dimensionner keeps both the old size and the old values, unlike imatrice
        // below.
        EXPECT_EQ(Valeurs(m), (Lignes{{1, 2}, {3, 4}})) << t[0];
    }
    // imatrice cannot report: it leaves an empty matrix rather than a wrong size.
    m.imatrice(int64_t(1) << 40, 1);
    EXPECT_EQ(m.NbLignes, 0);
    EXPECT_EQ(m.NbColonnes, 0);
    // A large system that fits is had at once, zeroed, without writing its pages.
    EXPECT_TRUE(m.Dimensionner(20000, 20001));
    EXPECT_EQ(m.NbLignes, 20000);
    EXPECT_EQ(m.Get(20000, 20001), 0.0);
}

namespace {

// Comparing bits tells 0.0 from -0.0, which == treats as equal.
uint64_t Bits(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}

// A plain array beside the matrix, both driven by the same writes.
struct Reference {
    int64_t r, c;
    std::vector<double> a;
    // Row-major with 1-based indices: for c = 600, R(2, 1) is a[600]. There is no bounds check, so
    // callers must stay within 1..r and 1..c.
    double& R(int64_t i, int64_t j) { return a[size_t((i - 1) * c + (j - 1))]; }
};

// ASSERT_* leaves only this function on failure, so the calling test carries on with its next
// step.
void MemesBits(const matrice& m, Reference& ref, const char* quand)
{
    ASSERT_EQ(m.NbLignes, ref.r) << quand;
    ASSERT_EQ(m.NbColonnes, ref.c) << quand;
    for (int64_t i = 1; i <= ref.r; ++i)
        for (int64_t j = 1; j <= ref.c; ++j) {
            ASSERT_EQ(Bits(m.Get(i, j)), Bits(ref.R(i, j))) << quand << " (" << i << "," << j << ")";
            ASSERT_EQ(Bits(m.Val(i, j)), Bits(ref.R(i, j))) << quand << " (" << i << "," << j << ")";
        }
}

}  // namespace

// Wide matrices keep each row over its stored cells only; they must read and write
// exactly as a full array would, signed zeros included, whatever the order of writes.
TEST(matrice, LignesLargesSeComportentCommeUnTableauPlein)
{
    IhmRecorder rec;
    std::mt19937 gen(11);
    for (const int64_t colonnes : {int64_t(600), int64_t(2000)}) {
        const int64_t lignes = 30;
        matrice m;
        m.imatrice(lignes, colonnes);
        Reference ref{lignes, colonnes, std::vector<double>(size_t(lignes * colonnes), 0.0)};
        std::uniform_int_distribution<int64_t> ligne(1, lignes), colonne(1, colonnes), sorte(0, 9);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (int op = 0; op < 4000; ++op) {
            // For 600 columns and row 10, the band below covers columns 180 to 219; the clamp
            // matters at the edges, where row 1 could give 0 and row 30 could give 619.
            const int64_t i = ligne(gen);
            // Mostly near a band, now and then anywhere, the last column included.
            int64_t j = std::clamp<int64_t>(i * (colonnes / lignes) + colonne(gen) % 40 - 20, 1, colonnes);
            if (op % 7 == 0) j = colonne(gen);
            if (op % 11 == 0) j = colonnes;
            // Draws 0 and 1 give the two signed zeros, and both fall in the Pose branch. Of ten
            // draws, four go to Pose, three to Ajoute, two to Put and one to a row exchange.
            const int64_t k = sorte(gen);
            const double v = k == 0 ? 0.0 : (k == 1 ? -0.0 : u(gen));
            if (k < 4) {
                m.Pose(i, j, v);
                ref.R(i, j) = v;
            } else if (k < 7) {
                m.Ajoute(i, j, v);
                ref.R(i, j) = ref.R(i, j) + v;
            } else if (k < 9) {
                m.Put(i, j, v);
                ref.R(i, j) = v;
            } else {
                const int64_t i2 = ligne(gen);
                EXPECT_FALSE(m.EchangerLignes(i, i2));
                // EchangerLignes swaps only from the column numbered like its first argument, so
                // the order of its arguments matters; false means success. When i2 equals i,
                // nothing changes.
                for (int64_t c = i; c <= colonnes; ++c) std::swap(ref.R(i, c), ref.R(i2, c));
            }
        }
        MemesBits(m, ref, "after the writes");
        // Keeps the state before scaling and clearing, to prove at the end that the copy shares no
        // cells with m.
        Reference avant = ref;
        const matrice copie(m);
        MemesBits(copie, ref, "copy");
        matrice affectee = Fait({{1, 2}, {3, 4}});
        affectee = m;
        MemesBits(affectee, ref, "assigned");
        EXPECT_EQ(m.MultipliK(-2.0), 0);
        // 0.0 * -2.0 is -0.0, so even cells never written must read back as negative zero after
        // MultipliK.
        for (double& x : ref.a) x = x * -2.0;
        MemesBits(m, ref, "MultipliK");
        EXPECT_EQ(m.Zero(), 0);
        std::fill(ref.a.begin(), ref.a.end(), 0.0);
        MemesBits(m, ref, "Zero");
        MemesBits(copie, avant, "the copy, untouched");
    }
    EXPECT_EQ(rec.beeps, 0);
}

// A whole column written at once reads, extends its rows and moves the revision as the
// same writes row by row do: narrow and wide matrices, middle and last columns, with
// zeros of both signs among the values.
TEST(matrice, UneColonneEcriteDUnCoupCommeLigneParLigne)
{
    for (const int64_t colonnes : {int64_t(3), int64_t(600)})
        for (const int64_t c : {int64_t(2), colonnes}) {
            const int64_t lignes = 40;
            // Multiples of 5 are tested first, so row 35 gets 0.0 while rows 7, 14, 21 and 28 get
            // -0.0.
            auto valeur = [](int64_t r) { return r % 5 == 0 ? 0.0 : r % 7 == 0 ? -0.0 : 1.0 / double(r) - 0.3; };
            matrice a, b;
            a.imatrice(lignes, colonnes);
            b.imatrice(lignes, colonnes);
            // Gives row 3 a cell in column 1 beforehand, so the column write also meets a row that
            // already holds something.
            a.Pose(3, 1, 4.0);
            b.Pose(3, 1, 4.0);
            for (int64_t r = 1; r <= lignes; ++r) a.Pose(r, c, valeur(r));
            const uint64_t avant = b.Revision();
            b.PoseColonne(c, valeur);
            EXPECT_NE(b.Revision(), avant);
            for (int64_t r = 1; r <= lignes; ++r) {
                for (int64_t j = 1; j <= colonnes; ++j) {
                    const double x = a.Val(r, j), y = b.Val(r, j);
                    EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << colonnes << " columns, cell " << r << ", " << j;
                }
                // The extents need only agree between the two ways of writing, including on rows
                // where the value written is a zero.
                int64_t d1 = 0, f1 = 0, d2 = 0, f2 = 0;
                a.EtendueLigne(r, d1, f1);
                b.EtendueLigne(r, d2, f2);
                EXPECT_EQ(d1, d2) << colonnes << " columns, row " << r;
                EXPECT_EQ(f1, f2) << colonnes << " columns, row " << r;
            }
        }
}
