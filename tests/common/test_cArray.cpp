/*
 * Exercises the table class: inserting and deleting rows and columns, copying, formatting a cell,
 * saving, and solving the linear system it holds. Helpers build a table from nested vectors and
 * read it back, so each operation is checked as a whole table before and after. Rows and columns
 * count from 1, while entry 0 of the titles, formats and widths belongs to the table itself. A
 * long pseudo-random run compares the table with a plain vector of rows, bit by bit, and the last
 * test solves a system whose rows were moved.
 */
#include "common/cArray.h"

#include "IhmRecorder.h"
#include "common/Module1.h"
#include "common/FluxBinaire.h"

#include <gtest/gtest.h>

#include <new>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Lignes = std::vector<std::vector<double>>;
using Textes = std::vector<std::string>;
using Largeurs = std::vector<int64_t>;

// A table of the given values with columns "T", "A", "B", ... (entry 0 is the table).
cArray Table(const Lignes& v, int64_t colonnes)
{
    cArray t;
    t.iArray(int64_t(v.size()), colonnes);
    // Each entry gets a different title, format and width (column 2 has "B", "02-#0" and 30), so
    // one that lands in the wrong place is noticed.
    for (int64_t k = 0; k <= colonnes; ++k) {
        t.TitreCol[size_t(k)] = k == 0 ? "T" : std::string(1, char('A' + k - 1));
        t.FormatCol[size_t(k)] = "0" + std::to_string(k) + "-#0";
        t.largCol[size_t(k)] = 10 * (k + 1);
    }
    // With no rows, v leaves a table that has its columns and their entries but no values.
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = 0; j < v[i].size(); ++j) t.Put(int64_t(i) + 1, int64_t(j) + 1, v[i][j]);
    return t;
}

Lignes Valeurs(const matrice& m)
{
    // Parentheses matter here: they give a size, where braces could make a list of values.
    Lignes v(size_t(m.NbLignes), std::vector<double>(size_t(m.NbColonnes)));
    for (int64_t i = 1; i <= m.NbLignes; ++i)
        for (int64_t j = 1; j <= m.NbColonnes; ++j) v[size_t(i - 1)][size_t(j - 1)] = m.Get(i, j);
    return v;
}

}  // namespace

TEST(cArray, NouvelleTableATroisEntreesVides)
{
    cArray t;
    EXPECT_EQ(t.NbLignes, 0);
    EXPECT_EQ(t.NbColonnes, 0);
    EXPECT_EQ(t.type, 0);
    EXPECT_EQ(t.quoi, 0);
    EXPECT_FALSE(t.bEditable);
    // The three entries exist even with no columns. Largeurs(3, 0) below is three zeros, whereas
    // Largeurs{3, 0} would be the two widths 3 and 0.
    EXPECT_EQ(t.TitreCol, Textes(3));
    EXPECT_EQ(t.FormatCol, Textes(3));
    EXPECT_EQ(t.largCol, Largeurs(3, 0));
}

TEST(cArray, LignesInsereesEtSupprimees)
{
    // Built before the tables so that it is the interface in place when they beep; the count is
    // checked at the end.
    IhmRecorder rec;
    const Lignes trois = {{1, 2}, {3, 4}, {5, 6}};
    struct Cas {
        const char* nom;
        Lignes depart;
        void (*op)(cArray&);
        Lignes attendu;
    };
    // A row may be added at 1 to NbLignes + 1, so 4 appends to three rows. Deleting row 4 of three
    // changes nothing and does not beep. Raz drops the rows but keeps the two columns, as the {0,
    // 0} added after it shows.
    const Cas cas[] = {
        {"AddLigne at the end", trois, [](cArray& t) { t.AddLigne(4); }, {{1, 2}, {3, 4}, {5, 6}, {0, 0}}},
        {"AddLigne first", {{1, 2}, {3, 4}}, [](cArray& t) { t.AddLigne(1); }, {{0, 0}, {1, 2}, {3, 4}}},
        {"AddLigne in the middle", trois, [](cArray& t) { t.AddLigne(2); }, {{1, 2}, {0, 0}, {3, 4}, {5, 6}}},
        {"AddLigne on no rows", {}, [](cArray& t) { t.AddLigne(1); }, {{0, 0}}},
        {"SupLigne first", trois, [](cArray& t) { t.SupLigne(1); }, {{3, 4}, {5, 6}}},
        {"SupLigne last", trois, [](cArray& t) { t.SupLigne(3); }, {{1, 2}, {3, 4}}},
        {"SupLigne out of range", trois, [](cArray& t) { t.SupLigne(4); }, trois},
        {"Raz then AddLigne", trois, [](cArray& t) { t.Raz(); t.AddLigne(1); }, {{0, 0}}},
        {"SetMatZero", trois, [](cArray& t) { t.SetMatZero(); }, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Cas& c : cas) {
        cArray t = Table(c.depart, 2);
        t.quoi = 4;
        t.bEditable = true;
        // Taken before the operation, as row operations must leave the column entries alone.
        const cArray avant = t;
        c.op(t);
        EXPECT_EQ(Valeurs(t), c.attendu) << c.nom;
        EXPECT_EQ(t.NbColonnes, 2) << c.nom;
        EXPECT_EQ(t.TitreCol, avant.TitreCol) << c.nom;
        EXPECT_EQ(t.FormatCol, avant.FormatCol) << c.nom;
        EXPECT_EQ(t.largCol, avant.largCol) << c.nom;
        EXPECT_EQ(t.quoi, 4) << c.nom;
        EXPECT_TRUE(t.bEditable) << c.nom;
    }
    EXPECT_EQ(rec.beeps, 0);
}

TEST(cArray, ColonnesInsereesEtSupprimeesAvecLeursEntrees)
{
    IhmRecorder rec;
    struct Cas {
        const char* nom;
        int64_t colonnes;
        void (*op)(cArray&);
        Lignes attendu;
        Textes titres;
        Textes formats;
        Largeurs largeurs;
    };
    // Titles, formats and widths move with their columns. AddColonne(2) sends B's entries from 2
    // to 3 and leaves entry 2 blank with width 0; SupColonne(1) removes entry 1, never the table's
    // own entry 0.
    const Cas cas[] = {
        {"AddColonne(2) between A and B", 2, [](cArray& t) { t.AddColonne(2); }, {{1, 0, 2}, {3, 0, 4}},
         {"T", "A", "", "B"}, {"00-#0", "01-#0", "", "02-#0"}, {10, 20, 0, 30}},
        {"AddColonne at the end", 2, [](cArray& t) { t.AddColonne(3); }, {{1, 2, 0}, {3, 4, 0}},
         {"T", "A", "B", ""}, {"00-#0", "01-#0", "02-#0", ""}, {10, 20, 30, 0}},
        {"SupColonne(1) of A, B, C", 3, [](cArray& t) { t.SupColonne(1); }, {{2, 5}, {4, 6}},
         {"T", "B", "C"}, {"00-#0", "02-#0", "03-#0"}, {10, 30, 40}},
        {"SupColonne of the last", 3, [](cArray& t) { t.SupColonne(3); }, {{1, 2}, {3, 4}},
         {"T", "A", "B"}, {"00-#0", "01-#0", "02-#0"}, {10, 20, 30}},
    };
    for (const Cas& c : cas) {
        cArray t = Table(c.colonnes == 2 ? Lignes{{1, 2}, {3, 4}} : Lignes{{1, 2, 5}, {3, 4, 6}}, c.colonnes);
        c.op(t);
        EXPECT_EQ(Valeurs(t), c.attendu) << c.nom;
        EXPECT_EQ(t.TitreCol, c.titres) << c.nom;
        EXPECT_EQ(t.FormatCol, c.formats) << c.nom;
        EXPECT_EQ(t.largCol, c.largeurs) << c.nom;
    }
    EXPECT_EQ(rec.beeps, 0);
}

TEST(cArray, UneTableModifieeSeResoutToujours)
{
    // The moved cells stay visible to the solver: an augmented system built by
    // inserting its load column and a row.
    cArray t = Table({{2, 1}, {4, 3}}, 2);
    // The new column holds the right-hand side: 2x + y = 3 and 4x + 3y = 7, so x = y = 1.
    t.AddColonne(3);
    t.Put(1, 3, 3);
    t.Put(2, 3, 7);
    // Adding a row and deleting it again leaves the same values but has moved the rows, which the
    // solver must follow.
    t.AddLigne(1);
    t.SupLigne(1);
    cArray x;
    x.iArray(2, 1);
    ASSERT_TRUE(t.Resolution(x));
    EXPECT_EQ(Valeurs(x), (Lignes{{1}, {1}}));
}

TEST(cArray, CopieDeToutLaTableSansRienPartager)
{
    // No rows but four columns: the copy must take the column count and entries even when there
    // are no values to copy.
    cArray source = Table({}, 4);
    source.quoi = 11;
    source.type = 7;
    source.bEditable = true;
    cArray copie = Table({{9, 9}}, 2);
    // The error count is not part of what Copie takes over, so it is still 5 afterwards.
    copie.NbreErreurs = 5;
    copie.Copie(source);
    EXPECT_EQ(copie.NbLignes, 0);
    EXPECT_EQ(copie.NbColonnes, 4);
    EXPECT_EQ(copie.TitreCol, source.TitreCol);
    EXPECT_EQ(copie.FormatCol, source.FormatCol);
    EXPECT_EQ(copie.largCol, source.largCol);
    EXPECT_EQ(copie.quoi, 11);
    EXPECT_EQ(copie.type, 7);
    EXPECT_TRUE(copie.bEditable);
    EXPECT_EQ(copie.NbreErreurs, 5);

    cArray s2 = Table({{1, 2}, {3, 4}}, 2), c2;
    c2.Copie(s2);
    // Changing the copy's cell and title must not reach the source, so neither values nor texts
    // are shared.
    c2.Put(1, 1, 8);
    c2.TitreCol[1] = "changed";
    EXPECT_EQ(s2.Get(1, 1), 1.0);
    EXPECT_EQ(s2.TitreCol[1], "A");
    EXPECT_EQ(Valeurs(c2), (Lignes{{8, 2}, {3, 4}}));
}

// A copy that cannot have its memory says so and leaves the table as it was: a mesh
// copied into the node table must not empty it.
TEST(cArray, UneCopieSansMemoireLaisseLaTableIntacte)
{
    const cArray source = Table({{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 2);
    cArray t = Table({{9, 9}}, 2);
    t.TitreCol[1] = "kept";
    // Caps the memory at that of a 2 by 2 table, while the source needs 4 by 2, so the copy fails
    // for certain.
    matrice::PlafondEssai = matrice::Octets(2, 2);
    EXPECT_THROW(t.Copie(source), std::bad_alloc);
    // Zero lifts the cap. It is static, so leaving it set would make later tables fail too;
    // EXPECT_THROW is not fatal, so this line is reached even if the check fails.
    matrice::PlafondEssai = 0;
    EXPECT_EQ(Valeurs(t), (Lignes{{9, 9}}));
    EXPECT_EQ(t.TitreCol[1], "kept");
    t.Copie(source);
    EXPECT_EQ(Valeurs(t), Valeurs(source));
}

TEST(cArray, PrintfParLeFormatDeLaColonne)
{
    IhmRecorder rec;
    cArray t;
    t.iArray(1, 3);
    // The digits before the first dash are the width and the rest, dash included, is the mask:
    // "12-######0.000" right-aligns in 12 characters, six spaces and "-3.142".
    t.FormatCol = {"05-###0", "12-######0.000", "", "x"};
    t.Put(1, 1, -3.14159);
    t.Put(1, 2, 2.5);
    EXPECT_EQ(t.Printf(1, 1), Module1::FormatDroite(-3.14159, 12, "-######0.000"));
    EXPECT_EQ(t.Printf(1, 1), "      -3.142");
    EXPECT_EQ(t.Printf(1, 2), "");  // no format yet
    EXPECT_EQ(t.Printf(1, 3), "");  // not a format
    EXPECT_EQ(rec.beeps, 0);
    // Column 0 lies outside the values: a beep, and 0 in the row-number format.
    EXPECT_EQ(t.Printf(1, 0), "    0");
    EXPECT_EQ(rec.beeps, 1);
}

namespace {

uint64_t Bits(double v)
{
    // Copying the bytes is the defined way to read a double's bits. Unlike ==, comparing them
    // tells -0.0 from 0.0.
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Same size and every cell the same bits (so -0.0 is not 0.0).
::testing::AssertionResult MemesBits(const cArray& t, const Lignes& modele)
{
    // The row count is checked first, so that Get below stays within the table.
    if (t.NbLignes != int64_t(modele.size())) return ::testing::AssertionFailure() << t.NbLignes << " rows";
    for (size_t i = 0; i < modele.size(); ++i)
        for (size_t j = 0; j < modele[i].size(); ++j)
            if (Bits(t.Get(int64_t(i) + 1, int64_t(j) + 1)) != Bits(modele[i][j]))
                return ::testing::AssertionFailure() << "cell (" << i + 1 << ", " << j + 1 << ") "
                                                     << t.Get(int64_t(i) + 1, int64_t(j) + 1) << " for "
                                                     << modele[i][j];
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(cArray, ManyRowsAddedInsertedAndDeletedMatchAPlainListOfRows)
{
    IhmRecorder rec;
    constexpr int64_t M = 3;
    cArray t = Table({}, M);
    Lignes modele;
    // A fixed seed gives the same operations on every run, so a failing step can be reproduced.
    uint64_t graine = 12345;
    auto tirage = [&graine](uint64_t n) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        // The high bits are used because the low ones of such a generator repeat quickly. The
        // result lies in 0 to n - 1, and n must not be 0.
        return (graine >> 33) % n;
    };
    const double valeurs[] = {1.5, -0.0, 0.0, -2.25e300, 4.9e-324, 7.0};
    for (int pas = 0; pas < 7000; ++pas) {
        const int64_t N = int64_t(modele.size());
        // Mostly appends at first, mostly deletions later, so that the table grows,
        // shrinks to a few rows and grows again over rows that held values.
        const uint64_t op = tirage(10);
        // Phases of 1500 steps: growth for steps 0 to 1499, 3000 to 4499 and from 6000, shrinking
        // in between.
        const bool croissance = (pas / 1500) % 2 == 0;
        // Upper limits for op, drawn from 0 to 9. When growing they are 4, 5 and 8: four chances
        // in ten to append, one to insert, three to write, two to delete. When shrinking they are
        // 1, 2 and 5, which leaves five for deletion.
        const uint64_t ajout = croissance ? 4 : 1, insertion = ajout + 1, ecriture = insertion + 3;
        if (op < ajout) {
            t.AddLigne(N + 1);
            modele.emplace_back(size_t(M), 0.0);
        } else if (op < insertion) {
            // Draws 1 to N + 1, so an insertion can also fall after the last row or into an empty
            // table.
            const int64_t n = 1 + int64_t(tirage(uint64_t(N) + 1));
            t.AddLigne(n);
            modele.insert(modele.begin() + (n - 1), std::vector<double>(size_t(M), 0.0));
        } else if (op < ecriture) {
            // Without rows there is nothing to write, and tirage(0) would divide by zero.
            if (N == 0) continue;
            const int64_t r = 1 + int64_t(tirage(uint64_t(N)));
            for (int64_t c = 1; c <= M; ++c) {
                const double v = valeurs[tirage(6)] * double(r);
                t.Put(r, c, v);
                modele[size_t(r - 1)][size_t(c - 1)] = v;
            }
        } else {
            // Growth deletes the last row, so the next append reuses a place that held values;
            // shrinking deletes anywhere.
            const int64_t n = croissance ? int64_t(N) : 1 + int64_t(tirage(uint64_t(N) + 1));
            t.SupLigne(n);  // N + 1 (or 0 on no rows) is out of range: nothing changes
            if (n >= 1 && n <= N) modele.erase(modele.begin() + (n - 1));
        }
        if (pas % 97 == 0) {
            ASSERT_TRUE(MemesBits(t, modele)) << "step " << pas;
        }
    }
    ASSERT_TRUE(MemesBits(t, modele));
    // Makes sure the run really ended with a large table, as a comparison of a few rows would
    // prove little.
    ASSERT_GT(modele.size(), 100u);

    // Rows whose values were deleted come back as zeros.
    for (int64_t r = 1; r <= t.NbLignes; ++r)
        for (int64_t c = 1; c <= M; ++c) t.Put(r, c, 9.0);
    const int64_t avant = t.NbLignes;
    while (t.NbLignes > 2) t.SupLigne(t.NbLignes);
    // Adds as many rows as there were before the deletions, so the table ends at avant + 2 rows,
    // past every row that held a 9.
    for (int64_t k = 0; k < avant; ++k) t.AddLigne(t.NbLignes + 1);
    for (int64_t r = 3; r <= t.NbLignes; ++r)
        for (int64_t c = 1; c <= M; ++c) ASSERT_EQ(Bits(t.Get(r, c)), Bits(0.0)) << r << ", " << c;

    // The record is the one of a table built afresh with the same values.
    Lignes valeurs2(size_t(t.NbLignes), std::vector<double>(size_t(M), 0.0));
    // Only the two rows that were never deleted still hold 9.
    for (size_t i = 0; i < 2; ++i) valeurs2[i].assign(size_t(M), 9.0);
    cArray neuve = Table(valeurs2, M);
    FluxBinaire a, b;
    ASSERT_TRUE(t.PutTo(a));
    ASSERT_TRUE(neuve.PutTo(b));
    // Equal bytes mean that the record depends on the contents alone, not on how the rows came to
    // be there.
    EXPECT_EQ(a.Octets(), b.Octets());
    EXPECT_EQ(rec.beeps, 0);
}

TEST(cArray, AnAugmentedSystemWhoseRowsWereMovedByInsertionsAndDeletionsSolves)
{
    IhmRecorder rec;
    // 4x + y = 6, x + 5y + z = 14, y + 6z + w = 24, z + 7w = 31: x = 1, y = 2, z = 3, w = 4.
    const Lignes systeme = {{4, 1, 0, 0, 6}, {1, 5, 1, 0, 14}, {0, 1, 6, 1, 24}, {0, 0, 1, 7, 31}};
    cArray t;
    t.iArray(2, 5);
    for (int64_t c = 1; c <= 5; ++c) {
        // The last two equations are written first, as rows 1 and 2.
        t.Put(1, c, systeme[2][size_t(c - 1)]);
        t.Put(2, c, systeme[3][size_t(c - 1)]);
    }
    // Padding rows on both sides, then the first two equations written above the
    // others: the two rows set first end up two rows lower than where they were written.
    t.AddLigne(3);
    // A marker in the padding row: if the wrong row were deleted below, 99 would remain in the
    // table.
    t.Put(3, 5, 99.0);
    // Three rows on top put the two equations at 4 and 5 and the marker at 6. Deleting row 1 moves
    // these to 3, 4 and 5, and deleting row 5 then removes the marker, leaving four rows with the
    // first two free.
    t.AddLigne(1);
    t.AddLigne(1);
    t.AddLigne(1);
    t.SupLigne(1);
    t.SupLigne(5);
    for (int64_t c = 1; c <= 5; ++c) {
        t.Put(1, c, systeme[0][size_t(c - 1)]);
        t.Put(2, c, systeme[1][size_t(c - 1)]);
    }
    ASSERT_TRUE(MemesBits(t, systeme));
    matrice x;
    // The result is sized beforehand, one row for each unknown.
    x.imatrice(4, 1);
    ASSERT_TRUE(t.Resolution(x));
    // Elimination rounds, so the solution is compared within a tolerance and not exactly.
    for (int64_t r = 1; r <= 4; ++r) EXPECT_NEAR(x.Get(r, 1), double(r), 1e-12) << r;
    EXPECT_EQ(rec.beeps, 0);
}
