/*
 * Checks that numbers, texts, matrices and tables survive being written to a binary stream and
 * read back, and that damaged records are refused. Expected bytes are built by hand with Ecrit,
 * compared with what PutTo and its variants produce, then fed to a second FluxBinaire for reading.
 * The Flux fixture holds the one piece of shared state, the global file version that sets the
 * width of integers on reading, and restores it after each test. Round trips go through
 * RelueDansUnDocument and damaged records through RefuseTous, both taking the read method as a
 * member pointer so that one check serves several record forms.
 */
#include "common/FluxBinaire.h"

#include "IhmRecorder.h"
#include "common/Module1.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Octets = std::vector<uint8_t>;

// Builds records byte by byte, little-endian, as the format lays them out.
struct Ecrit {
    Octets o;
    Ecrit& i32(int32_t v)
    {
        // The cast to unsigned comes before the shift, so a negative value gives its two's
        // complement bytes: -2 becomes FE FF FF FF, lowest byte first.
        for (int k = 0; k < 4; ++k) o.push_back(uint8_t(uint32_t(v) >> (8 * k)));
        return *this;
    }
    Ecrit& i64(int64_t v)
    {
        for (int k = 0; k < 8; ++k) o.push_back(uint8_t(uint64_t(v) >> (8 * k)));
        return *this;
    }
    Ecrit& d(double v)
    {
        // Copying the bits rather than converting the value keeps the sign of -0.0 and the exact
        // pattern of the smallest numbers.
        uint64_t b;
        std::memcpy(&b, &v, 8);
        return i64(int64_t(b));
    }
    Ecrit& t(const std::string& s)
    {
        // The length takes a single byte, so this helper suits texts of at most 255 bytes; a
        // longer one would have its length cut to the low 8 bits while all its bytes still went
        // in.
        o.push_back(uint8_t(s.size()));
        o.insert(o.end(), s.begin(), s.end());
        return *this;
    }
};

// VersionFichierLu is global and outlives a test, so it is saved and put back around each one. The
// value 370 selects 8-byte integers on reading, which is what Ecrit::i64 lays out; a test of older
// files sets its own version in its body.
class Flux : public ::testing::Test {
protected:
    void SetUp() override { versionAvant_ = Module1::VersionFichierLu; Module1::VersionFichierLu = 370; }
    void TearDown() override { Module1::VersionFichierLu = versionAvant_; }
    IhmRecorder rec;

private:
    int32_t versionAvant_ = 0;
};

// The three description lists have one entry more than there are columns: entry 0 comes before
// those of columns 1 and 2. The cells are chosen to be hard to keep: a -0.0, a very large value
// and the smallest denormal, which only a comparison of bits tells apart from near neighbours.
cArray TableExemple()
{
    cArray t;
    t.iArray(2, 2);
    t.FormatCol = {"05-###0", "12-######0.000", "12-######0.000"};
    t.TitreCol = {"Nodes", "N\xC2\xB0", "X [m]"};  // "N°" as its UTF-8 bytes
    t.largCol = {80, 100, 120};
    t.quoi = 1;
    t.type = -3;
    t.bEditable = true;
    t.Put(1, 1, 1.5);
    t.Put(1, 2, -0.0);
    t.Put(2, 1, 1e300);
    t.Put(2, 2, std::numeric_limits<double>::denorm_min());
    return t;
}

}  // namespace

TEST_F(Flux, NombresEnPetitBoutiste)
{
    FluxBinaire f;
    f.EcrireInt32(0x01020304);
    f.EcrireInt64(-2);
    f.EcrireDouble(1.0);
    f.EcrireTexte("ab");
    // In order: the 4 bytes of the Int32, the 8 of -2, the 8 of 1.0 (bits 3FF0000000000000, so F0
    // 3F come last), then the text as its length 2 and its letters.
    const Octets attendu = {4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                            0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 2, 'a', 'b'};
    EXPECT_EQ(f.Octets(), attendu);

    FluxBinaire l(attendu);
    int32_t a = 0;
    int64_t b = 0;
    double c = 0;
    std::string s;
    EXPECT_TRUE(l.LireInt32(a) && l.LireInt64(b) && l.LireDouble(c) && l.LireTexte(s));
    EXPECT_EQ(a, 0x01020304);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, 1.0);
    EXPECT_EQ(s, "ab");
    EXPECT_EQ(l.Restant(), 0);
    // The variable held 0x01020304 before this call, so the 0 found afterwards shows that a
    // refused read clears its result rather than leaving the old value.
    EXPECT_FALSE(l.LireInt32(a));  // past the end: refused, and it stays refused
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(l.Ok());
}

TEST_F(Flux, TexteTropLongCoupeSurUneFrontiereUtf8)
{
    // The length byte allows 255 bytes, and a character that would straddle that limit is dropped
    // whole. With 254 letters and a 2-byte é the text has 256 bytes; cutting at 255 would split
    // the é, so 254 are kept. The 300 bytes of 0x80 are all continuation bytes, with no character
    // start to go back to, and are simply cut at 255.
    struct Cas {
        const char* nom;
        std::string texte;
        size_t longueur;  // bytes written
    };
    const std::string e = "\xC3\xA9";          // é, 2 bytes
    const std::string euro = "\xE2\x82\xAC";   // €, 3 bytes
    const Cas cas[] = {
        {"255 bytes whole", std::string(255, 'a'), 255},
        {"256 ASCII bytes", std::string(256, 'a'), 255},
        {"a 2-byte letter across 255", std::string(254, 'a') + e, 254},
        {"a 3-byte sign across 255", std::string(253, 'a') + euro + "z", 253},
        {"ending exactly at 255", std::string(252, 'a') + euro + "z", 255},
        {"no UTF-8 at all", std::string(300, '\x80'), 255},
    };
    for (const Cas& c : cas) {
        FluxBinaire f;
        f.EcrireTexte(c.texte);
        // A number follows the text so that a length byte disagreeing with the bytes really
        // written would shift it and spoil the 7 read back.
        f.EcrireInt32(7);
        ASSERT_EQ(f.Octets().size(), 1 + c.longueur + 4) << c.nom;
        EXPECT_EQ(f.Octets()[0], c.longueur) << c.nom;
        FluxBinaire l(f.Octets());
        std::string s;
        int32_t v = 0;
        EXPECT_TRUE(l.LireTexte(s) && l.LireInt32(v)) << c.nom;
        EXPECT_EQ(s, c.texte.substr(0, c.longueur)) << c.nom;
        EXPECT_EQ(v, 7) << c.nom;
    }
}

TEST_F(Flux, MatriceAllerRetour)
{
    // An empty matrix still writes its two sizes, both 0, as 8-byte integers: 16 zero bytes.
    matrice vide;
    FluxBinaire f0;
    EXPECT_TRUE(vide.PutTo(f0));
    EXPECT_EQ(f0.Octets(), Octets(16, 0));

    matrice m;
    m.imatrice(2, 3);
    const double v[6] = {1, -2.5, 0, 1e-300, -1e300, 3};
    // Fills row by row, the order the record uses: k = 4 gives row 2, column 2, value -1e300.
    for (int k = 0; k < 6; ++k) m.Put(k / 3 + 1, k % 3 + 1, v[k]);
    FluxBinaire f;
    EXPECT_TRUE(m.PutTo(f));
    Ecrit attendu;
    attendu.i64(2).i64(3);
    for (double x : v) attendu.d(x);
    EXPECT_EQ(f.Octets(), attendu.o);

    // Read into a larger matrix: it takes the record's sizes.
    matrice r;
    r.imatrice(10, 10);
    // The error count is not part of the record, so reading must leave this 4 in place.
    r.NbreErreurs = 4;
    FluxBinaire l(f.Octets());
    ASSERT_TRUE(r.GetFromFile(l));
    EXPECT_EQ(r.NbLignes, 2);
    EXPECT_EQ(r.NbColonnes, 3);
    EXPECT_EQ(r.NbreErreurs, 4);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r.Get(k / 3 + 1, k % 3 + 1), v[k]);
    // The count is checked before and after one read outside the matrix. Cell (3, 1) existed in
    // the 10 x 10 matrix but not in the 2 x 3 one, so Get now returns 0 and beeps once; the reads
    // before it were silent.
    EXPECT_EQ(rec.beeps, 0);
    EXPECT_EQ(r.Get(3, 1), 0.0);
    EXPECT_EQ(rec.beeps, 1);

    // GetFrom keeps the storage: fits in a 3 x 2, not in a 2 x 2.
    matrice g;
    // What counts is the number of cells, not the shape: the record needs 2 x 3 = 6, a 3 x 2 has 6
    // and a 2 x 2 only 4. The refused matrix keeps its former sizes.
    g.imatrice(3, 2);
    FluxBinaire l2(f.Octets());
    ASSERT_TRUE(g.GetFrom(l2));
    EXPECT_EQ(g.NbLignes, 2);
    EXPECT_EQ(g.NbColonnes, 3);
    EXPECT_EQ(g.Get(2, 2), -1e300);
    matrice p;
    p.imatrice(2, 2);
    FluxBinaire l3(f.Octets());
    EXPECT_FALSE(p.GetFrom(l3));
    EXPECT_EQ(p.NbColonnes, 2);
}

TEST_F(Flux, TableAllerRetour)
{
    const cArray t = TableExemple();
    FluxBinaire f;
    ASSERT_TRUE(t.PutTo(f));
    // 40 + 8 x cells + per entry 10 and its two texts.
    EXPECT_EQ(f.Octets().size(), 40u + 8 * 4 + (10 + 7 + 5) + (10 + 14 + 3) + (10 + 14 + 5));

    cArray r;
    r.iArray(5, 7);
    FluxBinaire l(f.Octets());
    ASSERT_TRUE(r.GetFromFile(l));
    EXPECT_EQ(l.Restant(), 0);
    EXPECT_EQ(r.NbLignes, 2);
    EXPECT_EQ(r.NbColonnes, 2);
    EXPECT_EQ(r.TitreCol, t.TitreCol);
    EXPECT_EQ(r.FormatCol, t.FormatCol);
    EXPECT_EQ(r.largCol, t.largCol);
    EXPECT_EQ(r.quoi, 1);
    EXPECT_EQ(r.type, -3);
    EXPECT_TRUE(r.bEditable);
    for (int64_t i = 1; i <= 2; ++i)
        for (int64_t j = 1; j <= 2; ++j) {
            // Compared as bits, since == takes -0.0 and 0.0 as equal and would miss a lost sign.
            const double a = t.Get(i, j), b = r.Get(i, j);
            EXPECT_EQ(std::memcmp(&a, &b, 8), 0) << i << "," << j;
        }

    // 0 rows, 3 columns: four descriptions and no cell.
    cArray vide;
    // The descriptions follow the column count and not the rows, so the titles must come back
    // although there is no cell to read.
    vide.iArray(0, 3);
    vide.TitreCol = {"t", "a", "b", "c"};
    FluxBinaire f2;
    vide.PutTo(f2);
    cArray r2;
    FluxBinaire l2(f2.Octets());
    ASSERT_TRUE(r2.GetFrom(l2));
    EXPECT_EQ(r2.NbLignes, 0);
    EXPECT_EQ(r2.TitreCol, vide.TitreCol);
}

TEST_F(Flux, LargeurDesEntiersSelonLaVersionLue)
{
    // The same table record, integers 4 bytes wide (before 320) and 8 bytes wide.
    for (int32_t version : {310, 319, 320, 370}) {
        // The reader takes the integer width from this global, not from the record, so it must be
        // set before the read. The values 319 and 320 stand on either side of the change.
        Module1::VersionFichierLu = version;
        const bool court = version < 320;
        Ecrit e;
        // Writes one integer in the width of the version under test, so that the lines below
        // describe both layouts at once.
        auto I = [&](int64_t v) { court ? e.i32(int32_t(v)) : e.i64(v); };
        I(1);
        I(1);
        I(1);  // editable
        e.t("05-###0").t("Loads");
        I(80);
        e.t("12-######0.000").t("F");
        // A negative width checks the sign: four FF bytes must be read as -1, not as 4294967295.
        I(-1);
        I(3);   // quoi
        I(99);  // type
        e.d(4.25);
        cArray t;
        FluxBinaire l(e.o);
        ASSERT_TRUE(t.GetFrom(l)) << version;
        EXPECT_EQ(l.Restant(), 0) << version;
        EXPECT_EQ(t.Get(1, 1), 4.25) << version;
        EXPECT_EQ(t.largCol, (std::vector<int64_t>{80, -1})) << version;
        EXPECT_EQ(t.TitreCol[0], "Loads") << version;
        EXPECT_EQ(t.quoi, 3) << version;
        EXPECT_EQ(t.type, 99) << version;
        EXPECT_TRUE(t.bEditable) << version;

        Ecrit m;
        // The sizes of a matrix follow the same version rule as the integers of a table; the cells
        // stay 8 bytes wide in both.
        court ? m.i32(1).i32(2) : m.i64(1).i64(2);
        m.d(1).d(2);
        matrice x;
        FluxBinaire lm(m.o);
        ASSERT_TRUE(x.GetFromFile(lm)) << version;
        EXPECT_EQ(x.Get(1, 2), 2.0) << version;
    }
}

TEST_F(Flux, SeulUnDonneEditable)
{
    // Only the exact value 1 makes the table editable; other non-zero flags, such as 2, -1 or one
    // with just bit 32 set, read as false.
    for (int64_t drapeau : {int64_t(1), int64_t(0), int64_t(2), int64_t(-1), int64_t(1) << 32}) {
        Ecrit e;
        // With 0 columns the record still carries one description, entry 0, before quoi and type.
        e.i64(0).i64(0).i64(drapeau).t("").t("").i64(0).i64(0).i64(0);
        cArray t;
        // Starts from the opposite of the expected result, so the test fails if the read leaves
        // the field alone.
        t.bEditable = drapeau != 1;
        FluxBinaire l(e.o);
        ASSERT_TRUE(t.GetFrom(l)) << drapeau;
        EXPECT_EQ(t.bEditable, drapeau == 1) << drapeau;
    }
}

TEST_F(Flux, EnregistrementTronqueAChaqueOctetRefuseSansRienChanger)
{
    FluxBinaire fm, ft;
    matrice m;
    m.imatrice(2, 2);
    m.Put(1, 1, 1);
    m.Put(2, 2, 2);
    m.PutTo(fm);
    TableExemple().PutTo(ft);
    // Tries each proper prefix, from no byte to one short of the whole: 0 to 47 for this matrix of
    // 16 + 4 x 8 = 48 bytes. The full length is left out because it is a valid record.
    for (size_t n = 0; n < fm.Octets().size(); ++n) {
        matrice r;
        r.imatrice(1, 1);
        r.Put(1, 1, 9);
        FluxBinaire l(Octets(fm.Octets().begin(), fm.Octets().begin() + long(n)));
        EXPECT_FALSE(r.GetFromFile(l)) << n;
        EXPECT_EQ(r.NbLignes, 1) << n;
        EXPECT_EQ(r.Get(1, 1), 9.0) << n;
    }
    for (size_t n = 0; n < ft.Octets().size(); ++n) {
        cArray r;
        r.iArray(1, 1);
        // Titles are read before the cells, so a cut among the cells comes after good titles; the
        // old ones must still be there, which means nothing may be stored until the whole record
        // has been read.
        r.TitreCol = {"keep", "me"};
        FluxBinaire l(Octets(ft.Octets().begin(), ft.Octets().begin() + long(n)));
        EXPECT_FALSE(r.GetFrom(l)) << n;
        EXPECT_EQ(r.NbLignes, 1) << n;
        EXPECT_EQ(r.TitreCol, (std::vector<std::string>{"keep", "me"})) << n;
    }
    // A refused record is reported by the return value alone, without a beep.
    EXPECT_EQ(rec.beeps, 0);
}

TEST_F(Flux, TaillesAbsurdesRefuseesSansAllouer)
{
    struct Cas {
        const char* nom;
        int64_t lignes, colonnes;
    };
    // Some products mislead if computed in 64 bits: 2^40 x 2^40 wraps to 0 and INT64_MAX x 2 to
    // -2, both seemingly small enough. The sizes must therefore be checked without relying on the
    // plain product, and before any storage is reserved.
    const Cas cas[] = {
        {"negative rows", -1, 2},
        {"negative columns", 2, -5},
        {"cells beyond the bytes left", 3, 3},
        {"huge", int64_t(1) << 40, int64_t(1) << 40},
        {"overflowing product", INT64_MAX, 2},
        {"huge columns, no rows", 0, int64_t(1) << 50},
        // No cell to check against the bytes left, yet storage per row.
        {"a billion rows, no columns", int64_t(1) << 30, 0},
        {"more rows than the stream has bytes, no columns", 200, 0},
    };
    for (const Cas& c : cas) {
        Ecrit e;
        e.i64(c.lignes).i64(c.colonnes);
        // These 64 bytes are also what the case of 200 rows without columns is measured against:
        // more rows than bytes left.
        for (int k = 0; k < 8; ++k) e.d(1.0);  // room for 8 cells, not 9
        matrice m;
        FluxBinaire l(e.o);
        EXPECT_FALSE(m.GetFromFile(l)) << c.nom;
        EXPECT_EQ(m.NbLignes, 0) << c.nom;

        Ecrit et;
        et.i64(c.lignes).i64(c.colonnes).i64(1);
        for (int k = 0; k < 8; ++k) et.d(1.0);
        cArray t;
        FluxBinaire lt(et.o);
        EXPECT_FALSE(t.GetFrom(lt)) << c.nom;
        EXPECT_EQ(t.NbColonnes, 0) << c.nom;
    }
    // A text whose length runs past the end.
    Ecrit e;
    // The first text of entry 0 is whole; the second announces 200 bytes and only one follows.
    e.i64(0).i64(0).i64(1).t("ab");
    e.o.push_back(200);
    e.o.push_back('x');
    cArray t;
    FluxBinaire l(e.o);
    EXPECT_FALSE(t.GetFrom(l));
}

TEST_F(Flux, FichierEcritPuisRelu)
{
    const std::string chemin = ::testing::TempDir() + "kv_flux_test.bin";
    const cArray t = TableExemple();
    {
        // The inner block ends the life of the writing stream before the file is opened again, and
        // Fermer confirms that the bytes went out.
        FluxBinaire f;
        ASSERT_TRUE(f.CreerFichier(chemin));
        f.EcrireInt32(370);
        t.PutTo(f);
        EXPECT_TRUE(f.Fermer());
    }
    // The same calls into memory give the size the file must have.
    FluxBinaire mem;
    mem.EcrireInt32(370);
    t.PutTo(mem);
    {
        FluxBinaire f;
        ASSERT_TRUE(f.OuvrirFichier(chemin));
        EXPECT_EQ(f.Taille(), int64_t(mem.Octets().size()));
        int32_t v = 0;
        ASSERT_TRUE(f.LireInt32(v));
        f.SetPosition(0);  // the document reader reads the kind, then starts over
        ASSERT_TRUE(f.LireInt32(v));
        EXPECT_EQ(v, 370);
        cArray r;
        ASSERT_TRUE(r.GetFrom(f));
        EXPECT_EQ(r.TitreCol, t.TitreCol);
        EXPECT_EQ(f.Restant(), 0);
        // The table ended exactly at the end of the file, so one more integer cannot be read.
        EXPECT_FALSE(f.LireInt32(v));
        EXPECT_TRUE(f.Fermer() == false);  // a failed read is reported at the end too
    }
    std::remove(chemin.c_str());

    // The path was valid a moment ago and its file has just been removed, so opening must now
    // fail.
    FluxBinaire absent;
    EXPECT_FALSE(absent.OuvrirFichier(chemin));
    FluxBinaire impossible;
    EXPECT_FALSE(impossible.CreerFichier(::testing::TempDir() + "no/such/folder/x.dat"));
}

TEST_F(Flux, EcritureQuiNAboutitPasSignaleeALaFermeture)
{
    // A device that takes no byte: the loss shows at the latest when flushing.
    std::ifstream existe("/dev/full");
    // Systems without this device skip the test instead of failing it.
    if (!existe) GTEST_SKIP() << "no /dev/full here";
    FluxBinaire f;
    ASSERT_TRUE(f.CreerFichier("/dev/full"));
    // The results of these writes are not checked: 80 bytes may well sit in a buffer, so only
    // closing is certain to show the loss.
    for (int k = 0; k < 10; ++k) f.EcrireDouble(1.0);
    EXPECT_FALSE(f.Fermer());
}

namespace {

// A record read back within a document, as cVKR is (no size may exceed the cells the
// stream holds): the same sizes and every cell, bit for bit, the bytes after it left.
void RelueDansUnDocument(const Octets& record, bool (matrice::*lit)(FluxBinaire&), const matrice& m, matrice& r)
{
    // The padding is one cell per column, 4800 bytes for 600 columns. A sparse record is much
    // shorter than its matrix is wide, and without these bytes the column count would exceed the
    // cells in the stream and be refused. Exactly this padding must be left afterwards, which
    // shows that the reader stops at the end of its record.
    Octets document = record;
    document.resize(document.size() + 8 * size_t(m.NbColonnes), 0);
    FluxBinaire l(document);
    // An ASSERT that fails here leaves only this helper; the calling test goes on with its next
    // step.
    ASSERT_TRUE((r.*lit)(l));
    EXPECT_EQ(l.Restant(), 8 * m.NbColonnes);
    ASSERT_EQ(r.NbLignes, m.NbLignes);
    ASSERT_EQ(r.NbColonnes, m.NbColonnes);
    for (int64_t i = 1; i <= m.NbLignes; ++i)
        for (int64_t j = 1; j <= m.NbColonnes; ++j) {
            const double a = r.Val(i, j), b = m.Val(i, j);
            EXPECT_EQ(std::memcmp(&a, &b, 8), 0) << i << "," << j;
        }
}

struct RecordAbime {
    const char* nom;
    Octets o;
};

// Damaged records: each refused, the stream failed, the matrix unchanged.
void RefuseTous(bool (matrice::*lit)(FluxBinaire&), const std::vector<RecordAbime>& cas)
{
    for (const RecordAbime& c : cas) {
        SCOPED_TRACE(c.nom);
        matrice x;
        // The matrix starts with a known size and value, so a partial read before the refusal
        // would show in one or the other.
        x.imatrice(1, 1);
        x.Put(1, 1, 9.0);
        FluxBinaire lx(c.o);
        EXPECT_FALSE((x.*lit)(lx));
        EXPECT_FALSE(lx.Ok());
        EXPECT_EQ(x.NbLignes, 1);
        EXPECT_EQ(x.Get(1, 1), 9.0);
    }
}

// The wide matrix the sparse records are tried on: a -0.0 inside a row, a row without
// cells, the last column.
matrice MatriceCreuse()
{
    // The +0.0 put in column 599 must not appear in a sparse record, while the -0.0 in column 6
    // must. Row 2 gets no value.
    matrice m;
    m.imatrice(3, 600);
    m.Put(1, 5, 1.5);
    m.Put(1, 6, -0.0);
    m.Put(1, 7, -2.0);
    m.Put(3, 598, -1.0);
    m.Put(3, 599, 0.0);
    m.Put(3, 600, 4.0);
    return m;
}

// A narrow 2 x 3 matrix whose first row is empty.
matrice PetiteMatrice()
{
    matrice n;
    n.imatrice(2, 3);
    n.Put(2, 1, 7.0);
    n.Put(2, 3, 8.0);
    return n;
}

// The profile record of a 3 x 600 matrix (wide: rows kept over their extents), the
// last column included, and of a narrow 2 x 3 one.
TEST_F(Flux, ProfilAllerRetourEtRefus)
{
    matrice m;
    m.imatrice(3, 600);
    m.Put(1, 5, 1.5);
    m.Put(1, 7, -2.0);
    m.Put(3, 600, 4.0);
    m.Put(3, 598, -1.0);
    FluxBinaire f;
    ASSERT_TRUE(m.PutToProfil(f));
    Ecrit attendu;
    // After the sizes, each row gives its first column, the number of cells and the cells up to
    // its last non-zero one, zeros between them included. Row 1 has values in columns 5 and 7,
    // hence 5, 3 and then 1.5, 0, -2. A row without values is written as first column 1 and count
    // 0.
    attendu.i64(3).i64(600);
    attendu.i64(5).i64(3).d(1.5).d(0).d(-2.0);
    attendu.i64(1).i64(0);
    attendu.i64(598).i64(3).d(-1.0).d(0).d(4.0);
    EXPECT_EQ(f.Octets(), attendu.o);
    matrice r;
    RelueDansUnDocument(f.Octets(), &matrice::GetFromProfil, m, r);

    const matrice n = PetiteMatrice();
    FluxBinaire g;
    ASSERT_TRUE(n.PutToProfil(g));
    Ecrit petit;
    petit.i64(2).i64(3).i64(1).i64(0).i64(1).i64(3).d(7).d(0).d(8);
    EXPECT_EQ(g.Octets(), petit.o);

    // The last column of a row is first + count - 1 and may not pass the width: first 2 with count
    // 3 ends at 4 in a matrix of 3 columns. Each record breaks one such rule and is otherwise well
    // formed up to that point.
    RefuseTous(&matrice::GetFromProfil, {
        {"negative rows", Ecrit().i64(-1).i64(3).o},
        {"more rows than bytes", Ecrit().i64(5).i64(3).i64(1).i64(0).o},
        {"negative count", Ecrit().i64(1).i64(3).i64(1).i64(-1).o},
        {"past the last column", Ecrit().i64(1).i64(3).i64(2).i64(3).d(1).d(2).d(3).o},
        {"first column 0", Ecrit().i64(1).i64(3).i64(0).i64(1).d(1).o},
        {"cells missing", Ecrit().i64(1).i64(3).i64(1).i64(2).d(1).o},
        {"truncated header", Ecrit().i64(1).o},
        {"more columns than the stream holds cells", Ecrit().i64(1).i64(50).i64(1).i64(0).o},
    });
}

// The sparse record of the same wide matrix: only its cells other than +0.0, a -0.0
// inside a row kept with its sign; the last column included, a row without cells as
// its count alone.
TEST_F(Flux, CreuxAllerRetourEtRefus)
{
    const matrice m = MatriceCreuse();
    FluxBinaire f;
    ASSERT_TRUE(m.PutToCreux(f));
    // Each row is its count followed by pairs of column and value. Row 3 has two pairs, 598 and
    // 600; the zero between them is left out, where the profile record would write it.
    Ecrit attendu;
    attendu.i64(3).i64(600);
    attendu.i64(3).i64(5).d(1.5).i64(6).d(-0.0).i64(7).d(-2.0);
    attendu.i64(0);
    attendu.i64(2).i64(598).d(-1.0).i64(600).d(4.0);
    EXPECT_EQ(f.Octets(), attendu.o);
    matrice r;
    RelueDansUnDocument(f.Octets(), &matrice::GetFromCreux, m, r);
    // Written again, the same bytes.
    FluxBinaire g;
    // Equal bytes the second time show that reading added no cell and kept the sign of -0.0.
    ASSERT_TRUE(r.PutToCreux(g));
    EXPECT_EQ(g.Octets(), attendu.o);

    const matrice n = PetiteMatrice();
    FluxBinaire h;
    ASSERT_TRUE(n.PutToCreux(h));
    EXPECT_EQ(h.Octets(), Ecrit().i64(2).i64(3).i64(0).i64(2).i64(1).d(7).i64(3).d(8).o);

    // Columns within a row must strictly increase, so 3 then 2 and 2 then 2 are both refused. In
    // the last case the two Int32 values 1 and 2 are read as one 8-byte count, 1 + 2 x 2^32 =
    // 8589934593, far more than the bytes left can hold.
    RefuseTous(&matrice::GetFromCreux, {
        {"negative rows", Ecrit().i64(-1).i64(3).o},
        {"more rows than bytes", Ecrit().i64(5).i64(3).i64(0).o},
        {"negative count", Ecrit().i64(1).i64(3).i64(-1).o},
        {"more cells than bytes", Ecrit().i64(1).i64(3).i64(2).i64(1).d(1).o},
        {"column 0", Ecrit().i64(1).i64(3).i64(1).i64(0).d(1).o},
        {"past the last column", Ecrit().i64(1).i64(3).i64(1).i64(4).d(1).o},
        {"columns out of order", Ecrit().i64(1).i64(3).i64(2).i64(3).d(1).i64(2).d(2).o},
        {"a column twice", Ecrit().i64(1).i64(3).i64(2).i64(2).d(1).i64(2).d(2).o},
        {"truncated header", Ecrit().i64(1).o},
        {"more columns than the stream holds cells", Ecrit().i64(1).i64(50).i64(0).o},
        {"a record of Int32 counts and columns", Ecrit().i64(1).i64(3).i32(1).i32(2).d(1).o},
    });
}

// The same matrices as sparse records of Int32 counts and columns.
TEST_F(Flux, Creux32AllerRetourEtRefus)
{
    const matrice m = MatriceCreuse();
    FluxBinaire f;
    ASSERT_TRUE(m.PutToCreux32(f));
    // Only counts and columns shrink to 4 bytes; the two sizes stay 8 bytes wide. A cell takes 12
    // bytes instead of 16, and this record 88 instead of 120.
    Ecrit attendu;
    attendu.i64(3).i64(600);
    attendu.i32(3).i32(5).d(1.5).i32(6).d(-0.0).i32(7).d(-2.0);
    attendu.i32(0);
    attendu.i32(2).i32(598).d(-1.0).i32(600).d(4.0);
    EXPECT_EQ(f.Octets(), attendu.o);
    matrice r;
    RelueDansUnDocument(f.Octets(), &matrice::GetFromCreux32, m, r);
    FluxBinaire g;
    ASSERT_TRUE(r.PutToCreux32(g));
    EXPECT_EQ(g.Octets(), attendu.o);

    // Read from exactly its bytes: the last row's cells take all that is left.
    const matrice n = PetiteMatrice();
    FluxBinaire h;
    ASSERT_TRUE(n.PutToCreux32(h));
    // No padding is added here: 16 bytes of sizes, a count of 0, then a count of 2 and two cells
    // of 12 bytes make 48, all of which must be consumed.
    const Octets petit = Ecrit().i64(2).i64(3).i32(0).i32(2).i32(1).d(7).i32(3).d(8).o;
    EXPECT_EQ(h.Octets(), petit);
    FluxBinaire lp(petit);
    matrice p;
    ASSERT_TRUE(p.GetFromCreux32(lp));
    EXPECT_EQ(lp.Restant(), 0);
    EXPECT_EQ(p.Get(2, 1), 7.0);
    EXPECT_EQ(p.Get(2, 2), 0.0);
    EXPECT_EQ(p.Get(2, 3), 8.0);
    // Rows without cells, as many as the bytes left hold counts.
    FluxBinaire lv(Ecrit().i64(4).i64(3).i32(0).i32(0).i32(0).i32(0).o);
    // The 16 bytes after the sizes hold exactly four counts of 4 bytes, so four rows pass; the
    // same bytes with five rows announced are among the refusals below.
    matrice v;
    ASSERT_TRUE(v.GetFromCreux32(lv));
    EXPECT_EQ(v.NbLignes, 4);
    EXPECT_EQ(v.NbColonnes, 3);

    // The largest count, 2147483647, times 12 bytes per cell does not fit in 32 bits, so the check
    // against the bytes left needs wider arithmetic. In the case of the later row, row 1 is good
    // and row 2 names column 9; the matrix must still be unchanged. In the last case the high half
    // of the 8-byte count is taken as column 0 and refused.
    RefuseTous(&matrice::GetFromCreux32, {
        {"negative rows", Ecrit().i64(-1).i64(3).o},
        {"more rows than counts", Ecrit().i64(5).i64(3).i32(0).i32(0).i32(0).i32(0).o},
        {"negative columns", Ecrit().i64(1).i64(-3).i32(0).o},
        {"negative count", Ecrit().i64(1).i64(3).i32(-1).o},
        {"count with the high bit", Ecrit().i64(1).i64(3).i32(std::numeric_limits<int32_t>::min()).o},
        {"the largest count", Ecrit().i64(1).i64(3).i32(std::numeric_limits<int32_t>::max()).i32(1).d(1).o},
        {"more cells than bytes", Ecrit().i64(1).i64(3).i32(2).i32(1).d(1).i32(2).i32(0).o},
        {"column 0", Ecrit().i64(1).i64(3).i32(1).i32(0).d(1).o},
        {"negative column", Ecrit().i64(1).i64(3).i32(1).i32(-2).d(1).o},
        {"past the last column", Ecrit().i64(1).i64(3).i32(1).i32(4).d(1).o},
        {"columns out of order", Ecrit().i64(1).i64(3).i32(2).i32(3).d(1).i32(2).d(2).o},
        {"a column twice", Ecrit().i64(1).i64(3).i32(2).i32(2).d(1).i32(2).d(2).o},
        {"a later row out of range", Ecrit().i64(2).i64(3).i32(1).i32(1).d(1).i32(1).i32(9).d(2).o},
        {"truncated count", Ecrit().i64(1).i64(3).o},
        {"truncated cell", Ecrit().i64(1).i64(3).i32(1).i32(1).i32(0).o},
        {"truncated header", Ecrit().i64(1).o},
        {"more columns than the stream holds cells", Ecrit().i64(1).i64(50).i32(0).o},
        {"a record of I counts and columns", Ecrit().i64(1).i64(3).i64(1).i64(2).d(1).o},
    });
}

}  // namespace
