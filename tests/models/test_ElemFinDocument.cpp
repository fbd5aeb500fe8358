// The model document: round trips, older versions built byte by byte, damaged
// documents and documents wrong for their kind, results that reopen, and the save
// command's temporary file.
#include "IhmRecorder.h"
#include "../core/ModeleRessort.h"
#include "LocaleNumerique.h"
#include "LimiteMemoire.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/Poutre2D.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#ifndef KV_SANS_LIMITE_MEMOIRE
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kIllisible =
    "The document cannot be read: it is damaged, incomplete or not a document of this program.";

// Little-endian bytes of a document, written field by field.
struct Octets {
    std::vector<uint8_t> b;
    int largeur = 8;  // width of the record integers
    void Brut(uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
    }
    void I32(int32_t v) { Brut(uint32_t(v), 4); }
    void I64(int64_t v) { Brut(uint64_t(v), 8); }
    void I(int64_t v) { Brut(uint64_t(v), largeur); }
    void D(double v)
    {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        Brut(u, 8);
    }
    void T(const std::string& s)
    {
        b.push_back(uint8_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    }
    // A table record whose cell (r, c) holds base + 10 r + c.
    void Table(int64_t lignes, int64_t cols, double base, int64_t quoi)
    {
        I(lignes);
        I(cols);
        I(1);
        for (int64_t k = 0; k <= cols; ++k) {
            T("05-###0");
            T(k == 0 ? "title" : "c" + std::string(1, char('0' + k)));
            I(40 + k);
        }
        I(quoi);
        I(0);
        for (int64_t r = 1; r <= lignes; ++r)
            for (int64_t c = 1; c <= cols; ++c) D(base + 10 * r + c);
    }
};

// Columns of the user tables a document of DocumentAncien holds.
struct ColonnesAnciennes {
    int64_t noeuds = 3, elements = 6, charges = 3, reparties = 3, appuis = 3;
};

// A document of the given type and version as that version laid it out, with its
// kind's sizes: 2 nodes, 2 elements (or `elements`), 1 load, 1 distributed load (from
// 200), 1 support, of the columns `cols`; units "in" / "lbf" (from 150), a perimeter of
// 4 points (from 310), no results.
std::vector<uint8_t> DocumentAncien(int32_t type, int32_t v, int64_t elements = 2, ColonnesAnciennes cols = {})
{
    Octets o;
    o.largeur = v < 320 ? 4 : 8;
    o.I32(type);
    o.I32(v);
    for (int i = 0; i < 6; ++i) o.I(0);
    if (v >= 340) o.I64(0);
    for (double x : {2.5, 0.0, 0.0, 0.0, 0.0, 44.0, 0.0}) o.D(x);
    const GenreModele* g = TableGenres::De(type);
    for (int64_t x : {g->NDIM, int64_t(2), g->NNEL, elements, g->NDLN, int64_t(1)}) o.I(x);  // NDIM NNTu NNEL NELTu NDLN NFEXTu
    if (v >= 200) o.I(1);
    o.I(1);
    for (double x : {210000.0, 3.0, 7.8, 0.1, 0.2, 0.3, 0.25, 1.0, 4.0, 5.0, 6.0}) o.D(x);
    o.Table(2, cols.noeuds, 1000, 1);
    o.b.reserve(size_t(elements * cols.elements) * 8 + 1000);
    o.Table(elements, cols.elements, 2000, 2);
    o.Table(1, cols.charges, 3000, 3);
    if (v >= 200) o.Table(1, cols.reparties, 4000, 5);
    o.Table(1, cols.appuis, 5000, 4);
    if (v >= 150) {
        o.T("in");
        o.T("lbf");
    }
    if (v >= 310) {
        o.Table(4, 2, 6000, 6);
        o.D(0.75);
    }
    if (v >= 370) o.I32(0);
    return o.b;
}

// The tests' springs posing as kind `type`: its sizes, and user tables of the columns
// that the documents of DocumentAncien have once upgraded.
void PoseEnGenre(ModeleRessort& m, int32_t type, int64_t colsNoeuds = 3, int64_t colsElements = 6,
                 int64_t colsRep = 3)
{
    m.iElemFin();
    const GenreModele* g = TableGenres::De(type);
    m.pose = g;
    m.TypePb = type;
    m.NDIM = g->NDIM;
    m.NNEL = g->NNEL;
    m.NDLN = g->NDLN;
    m.cCORGu->iArray(0, colsNoeuds);
    m.cCONECu->iArray(0, colsElements);
    m.cFREPu->iArray(0, colsRep);
}

std::vector<uint8_t> Ecrit(ElemFin& m)
{
    FluxBinaire f;
    EXPECT_TRUE(m.PutTo(f));
    return f.Octets();
}

bool Lit(ElemFin& m, const std::vector<uint8_t>& octets)
{
    FluxBinaire f(octets);
    return m.GetFrom(f);
}

void MemeTable(const cArray& a, const cArray& b)
{
    ASSERT_EQ(a.NbLignes, b.NbLignes);
    ASSERT_EQ(a.NbColonnes, b.NbColonnes);
    EXPECT_EQ(a.quoi, b.quoi);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.bEditable, b.bEditable);
    EXPECT_EQ(a.TitreCol, b.TitreCol);
    EXPECT_EQ(a.FormatCol, b.FormatCol);
    EXPECT_EQ(a.largCol, b.largCol);
    for (int64_t r = 1; r <= a.NbLignes; ++r)
        for (int64_t c = 1; c <= a.NbColonnes; ++c) EXPECT_EQ(a.Get(r, c), b.Get(r, c));
}

// The same tables but for the last digits: a document that did not hold the refined
// solution's low parts shows what the double solution gives, to its rounding.
void ProcheTable(const cArray& a, const cArray& b)
{
    ASSERT_EQ(a.NbLignes, b.NbLignes);
    ASSERT_EQ(a.NbColonnes, b.NbColonnes);
    EXPECT_EQ(a.TitreCol, b.TitreCol);
    for (int64_t c = 1; c <= a.NbColonnes; ++c) {
        double plus = 0.0;
        for (int64_t r = 1; r <= b.NbLignes; ++r) plus = std::max(plus, std::fabs(b.Get(r, c)));
        for (int64_t r = 1; r <= a.NbLignes; ++r) EXPECT_NEAR(a.Get(r, c), b.Get(r, c), 1e-12 * plus);
    }
}

void MemeMatrice(matrice& a, matrice& b)
{
    ASSERT_EQ(a.NbLignes, b.NbLignes);
    ASSERT_EQ(a.NbColonnes, b.NbColonnes);
    for (int64_t r = 1; r <= a.NbLignes; ++r)
        for (int64_t c = 1; c <= a.NbColonnes; ++c) EXPECT_EQ(a.Get(r, c), b.Get(r, c));
}

class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    void TearDown() override
    {
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
        Module1::VersionFichierLu = 370;
        Module1::VersionFichierLu = 370;
    }
    IhmRecorder rec;
};

TEST_F(Document, CalculatedModelRoundTrip)
{
    auto a = ChaineRessorts();
    a->Reparties({{2, 1.5, 0}});
    a->cCORGu->TitreCol[1] = "N\xC2\xB0";
    a->cCORP->iArray(4, 2);
    a->cCORP->Put(4, 2, 9.5);
    a->TailleMaille = 0.25;
    a->contrainte4 = 12.5;
    a->contrainte5 = 1.0;
    a->Pesanteur = 1;
    a->PrefAffContrainte = 0;
    a->PrefAffFext = 0;
    a->ampli = 3.0;
    a->poisson = 0.3;
    rec.ticksStep = 5;
    ASSERT_EQ(a->CalculSysteme(), 1);
    ASSERT_TRUE(a->bCalcul);
    // The model's own units are written, not the program's current ones.
    a->UniteLongueur = "in";
    a->UniteForce = "lbf";
    const auto octets = Ecrit(*a);
    // The fixed part is 272 bytes; the node table's row count comes next.
    int64_t lignes = 0;
    std::memcpy(&lignes, &octets[272], 8);
    EXPECT_EQ(lignes, 3);

    Module1::UniteLongueur = "m";
    Module1::UniteForce = "Kg";
    ModeleRessort b;
    b.iElemFin();
    ASSERT_TRUE(Lit(b, octets));
    EXPECT_EQ(b.UniteLongueur, "in");
    EXPECT_EQ(b.UniteForce, "lbf");
    // Reading gives the document's units to its model alone.
    EXPECT_EQ(Module1::UniteLongueur, "m");
    EXPECT_EQ(Module1::UniteForce, "Kg");
    EXPECT_EQ(Module1::VersionFichierLu, 410);
    EXPECT_TRUE(b.bCalcul);
    EXPECT_EQ(b.contrainte4, 12.5);
    EXPECT_EQ(b.contrainte5, 0.0);  // the automatic scale is not kept
    EXPECT_EQ(b.contrainte0, 0.0);
    EXPECT_EQ(b.Pesanteur, 1);
    EXPECT_EQ(b.PrefAffContrainte, 0);
    EXPECT_EQ(b.PrefAffFext, 0);
    EXPECT_EQ(b.ampli, 3.0);
    EXPECT_EQ(b.poisson, 0.3);
    EXPECT_EQ(b.TailleMaille, 0.25);
    EXPECT_EQ(b.TempsCalcul, a->TempsCalcul);
    for (auto p : {&ElemFin::NNTu, &ElemFin::NELTu, &ElemFin::NFEXTu, &ElemFin::NREACu, &ElemFin::NFREPu,
                   &ElemFin::NNT, &ElemFin::NELT, &ElemFin::NFEXT, &ElemFin::NREAC, &ElemFin::NDIM,
                   &ElemFin::NNEL, &ElemFin::NDLN})
        EXPECT_EQ(b.*p, (*a).*p);
    for (auto p : {&ElemFin::cCORGu, &ElemFin::cCONECu, &ElemFin::cFEXTu, &ElemFin::cFREPu, &ElemFin::cREACu,
                   &ElemFin::cCORP, &ElemFin::cCONEC, &ElemFin::cCORG, &ElemFin::cFEXT, &ElemFin::cREAC})
        MemeTable(*(b.*p), *((*a).*p));
    for (auto p : {&ElemFin::cB, &ElemFin::cBT, &ElemFin::cIVK, &ElemFin::cUNO, &ElemFin::cVEE, &ElemFin::cVKE,
                   &ElemFin::cVKR, &ElemFin::cD})
        MemeMatrice(*(b.*p), *((*a).*p));
    // The eliminated system is not kept.
    EXPECT_EQ(b.cVKG->NbLignes, 0);
    EXPECT_EQ(b.cVKG->NbColonnes, 0);
    EXPECT_EQ(b.FindDeplacement(3, 2), a->FindDeplacement(3, 2));
    // Written again, the same bytes (contrainte5 was written 0.0 the first time too).
    EXPECT_EQ(Ecrit(b), octets);
    EXPECT_EQ(rec.Alerts(), std::vector<std::string>{"Beep"});  // the calculation's beep only
}

TEST_F(Document, UncalculatedModelEndsAfterTheFlag)
{
    auto a = ChaineRessorts();
    const auto octets = Ecrit(*a);
    ASSERT_GE(octets.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(octets.end() - 4, octets.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
    ModeleRessort b;
    b.iElemFin();
    ASSERT_TRUE(Lit(b, octets));
    EXPECT_FALSE(b.bCalcul);
    MemeTable(*b.cCORGu, *a->cCORGu);
    EXPECT_EQ(b.cIVK->NbLignes, 2);  // the placeholder stays
}

struct CasVersion {
    int32_t type, version;
    int64_t colsNoeuds, colsElements, lignesRep, colsRep;
    bool unites, perimetre, contrainteLue;
    double cellElement;  // element row 1 of the last column after the upgrade
};

TEST_F(Document, OlderVersionsAreUpgraded)
{
    // Elements are written with columns c1..c6 holding 2000 + 10 r + c.
    const std::vector<CasVersion> cas = {
        {23, 140, 4, 7, 0, 4, false, false, false, 0.0},
        {12, 149, 3, 7, 0, 3, false, false, false, 0.0},
        {12, 150, 3, 6, 0, 3, true, false, false, 2016},
        {22, 190, 3, 6, 0, 3, true, false, false, 2016},
        {12, 199, 3, 6, 0, 3, true, false, false, 2016},
        {12, 200, 3, 6, 1, 3, true, false, false, 2016},
        {23, 249, 3, 5, 1, 3, true, false, false, 2015},
        {23, 250, 3, 6, 1, 3, true, false, false, 2016},
        {12, 309, 3, 6, 1, 3, true, false, false, 2016},
        {12, 310, 3, 6, 1, 3, true, true, false, 2016},
        {41, 319, 2, 6, 1, 3, true, true, false, 2016},
        {41, 320, 2, 6, 1, 3, true, true, false, 2016},
        {41, 329, 2, 6, 1, 3, true, true, false, 2016},
        {41, 330, 3, 6, 1, 3, true, true, false, 2016},
        {12, 339, 3, 6, 1, 3, true, true, false, 2016},
        {12, 340, 3, 6, 1, 3, true, true, true, 2016},
        {12, 369, 3, 6, 1, 3, true, true, true, 2016},
        {12, 370, 3, 6, 1, 3, true, true, true, 2016},
        {12, 380, 3, 6, 1, 3, true, true, true, 2016},
        {12, 390, 3, 6, 1, 3, true, true, true, 2016},
        {12, 400, 3, 6, 1, 3, true, true, true, 2016},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " version " << c.version);
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
        ModeleRessort m;
        PoseEnGenre(m, c.type, c.colsNoeuds, c.colsElements, c.colsRep);
        m.bCalcul = false;
        ASSERT_TRUE(Lit(m, DocumentAncien(c.type, c.version)));
        EXPECT_EQ(Module1::VersionFichierLu, c.version);
        EXPECT_EQ(m.TypePb, c.type);
        EXPECT_EQ(m.cCORGu->NbColonnes, c.colsNoeuds);
        EXPECT_EQ(m.cCONECu->NbColonnes, c.colsElements);
        EXPECT_EQ(m.cCONECu->Get(1, c.colsElements), c.cellElement);
        EXPECT_EQ(m.cCONECu->Get(2, 1), 2021.0);
        EXPECT_EQ(m.NFREPu, c.lignesRep);
        EXPECT_EQ(m.cFREPu->NbLignes, c.lignesRep);
        EXPECT_EQ(m.cFREPu->NbColonnes, c.colsRep);
        EXPECT_EQ(m.cFREPu->quoi, 5);
        EXPECT_EQ(m.UniteLongueur, c.unites ? "in" : "mm");
        EXPECT_EQ(m.UniteForce, c.unites ? "lbf" : "N");
        EXPECT_EQ(Module1::UniteLongueur, "mm");
        EXPECT_EQ(m.cCORP->NbLignes, c.perimetre ? 4 : 0);
        EXPECT_EQ(m.TailleMaille, c.perimetre ? 0.75 : 0.0);
        EXPECT_EQ(m.PrefAffContrainte, c.contrainteLue ? 0 : 1);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_EQ(m.Young, 210000.0);
        EXPECT_EQ(m.inertiez, 6.0);
        EXPECT_EQ(m.Pesanteur, 1);
        EXPECT_EQ(m.contrainte4, 44.0);
        EXPECT_EQ(m.cCORGu->Get(2, 2), 1022.0);
        EXPECT_EQ(m.cREACu->Get(1, 3), 5013.0);
        // Saved again, it is a current document that reads back the same.
        const auto neuf = Ecrit(m);
        ModeleRessort n;
        PoseEnGenre(n, c.type, c.colsNoeuds, c.colsElements, c.colsRep);
        ASSERT_TRUE(Lit(n, neuf));
        EXPECT_EQ(Module1::VersionFichierLu, 410);
        MemeTable(*n.cCONECu, *m.cCONECu);
        MemeTable(*n.cFREPu, *m.cFREPu);
        EXPECT_TRUE(rec.Alerts().empty());
    }
}

// Older documents of built kinds, laid out with the columns their version had, open
// with the kind's columns, and open again once saved with every table as it was read
// and the same bytes written: a frame before 200 gets the frame's own distributed-load
// table. Every kind goes through the upgrades of version 140 (a column added to the
// elements, the distributed loads made), the space frame and the plate through their
// own.
TEST_F(Document, OlderDocumentsOfBuiltKindsOpenAndReopen)
{
    const struct {
        int32_t type, version;
        ColonnesAnciennes cols;
    } cas[] = {
        {12, 140, {2, 4, 3, 3, 3}},
        {12, 200, {2, 5, 3, 3, 3}},
        {13, 149, {3, 4, 4, 3, 4}},
        {22, 140, {2, 6, 4, 4, 4}},
        {22, 190, {3, 8, 4, 4, 4}},
        {22, 310, {3, 8, 4, 4, 4}},
        {23, 140, {3, 12, 7, 7, 7}},
        {23, 249, {4, 14, 7, 7, 7}},
        {23, 250, {4, 13, 7, 7, 7}},
        {31, 140, {2, 2, 3, 3, 3}},
        {32, 140, {2, 2, 3, 3, 3}},
        {41, 140, {3, 3, 4, 3, 4}},
        {41, 329, {3, 4, 4, 3, 4}},
        {52, 140, {2, 2, 3, 3, 3}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " version " << c.version);
        const GenreModele* g = TableGenres::De(c.type);
        auto m = g->cree();
        m->iElemFin();
        ASSERT_TRUE(Lit(*m, DocumentAncien(c.type, c.version, 2, c.cols)));
        auto neuf = g->cree();
        neuf->iElemFin();
        for (auto p : {&ElemFin::cCORGu, &ElemFin::cCONECu, &ElemFin::cFEXTu, &ElemFin::cFREPu, &ElemFin::cREACu})
            EXPECT_EQ(((*m).*p)->NbColonnes, ((*neuf).*p)->NbColonnes);
        const auto ecrit = Ecrit(*m);
        ASSERT_TRUE(Lit(*neuf, ecrit));
        for (auto p : {&ElemFin::cCORGu, &ElemFin::cCONECu, &ElemFin::cFEXTu, &ElemFin::cFREPu, &ElemFin::cREACu,
                       &ElemFin::cCORP})
            MemeTable(*((*neuf).*p), *((*m).*p));
        EXPECT_EQ(Ecrit(*neuf), ecrit);
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    EXPECT_TRUE(rec.messages.empty());
}

// The model as bytes, to see that a refused document changed nothing.
std::vector<uint8_t> Empreinte(ElemFin& m)
{
    FluxBinaire f;
    m.PutTo(f);
    return f.Octets();
}

TEST_F(Document, TruncatedAtEveryOffsetIsRefused)
{
    auto a = ChaineRessorts();
    ASSERT_EQ(a->CalculSysteme(), 1);
    Module1::UniteLongueur = "in";
    Module1::UniteForce = "lbf";
    const auto complet = Ecrit(*a);
    Module1::UniteLongueur = "m";
    Module1::UniteForce = "Kg";
    Module1::VersionFichierLu = 250;
    Module1::VersionFichierLu = 250;

    ModeleRessort b;
    b.iElemFin();
    b.Noeuds({{5, 5}, {6, 6}});
    const auto avant = Empreinte(b);
    for (size_t n = 0; n < complet.size(); ++n) {
        rec.Clear();
        ASSERT_FALSE(Lit(b, std::vector<uint8_t>(complet.begin(), complet.begin() + long(n)))) << n;
        ASSERT_EQ(rec.messages.size(), 1u) << n;
        ASSERT_EQ(Module1::UniteLongueur, "m") << n;
        ASSERT_EQ(Module1::UniteForce, "Kg") << n;
        ASSERT_EQ(Module1::VersionFichierLu, 250) << n;
        ASSERT_EQ(b.NNTu, 2) << n;
        ASSERT_FALSE(b.bCalcul) << n;
    }
    EXPECT_EQ(Empreinte(b), avant);
    ASSERT_TRUE(Lit(b, complet));
}

TEST_F(Document, AbsurdDocumentsAreRefused)
{
    struct Cas {
        const char* nom;
        size_t offset;  // where to overwrite
        std::vector<uint8_t> octets;
    };
    // Offsets in a version 370 document: 0 type, 128 NNTu, 152 NDLN, 272 node rows.
    const auto ff = std::vector<uint8_t>{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    const std::vector<Cas> cas = {
        {"unknown problem type", 0, {99, 0, 0, 0}},
        {"a document of another kind than the model's", 0, {13, 0, 0, 0}},
        {"node count disagrees with its table", 128, {3, 0, 0, 0, 0, 0, 0, 0}},
        {"no dof per node", 152, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"negative row count", 272, ff},
        {"rows beyond the file", 272, {0, 0, 0, 0, 0, 1, 0, 0}},
    };
    const auto bon = DocumentAncien(12, 370);
    {
        ModeleRessort m;
        PoseEnGenre(m, 12);
        ASSERT_TRUE(Lit(m, bon));
        Module1::UniteLongueur = "mm";
        Module1::UniteForce = "N";
    }
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto doc = bon;
        std::copy(c.octets.begin(), c.octets.end(), doc.begin() + long(c.offset));
        ModeleRessort m;
        PoseEnGenre(m, 12);
        const auto avant = Empreinte(m);
        rec.Clear();
        EXPECT_FALSE(Lit(m, doc));
        EXPECT_EQ(rec.Alerts().size(), 2u);
        EXPECT_EQ(Empreinte(m), avant);
        EXPECT_EQ(Module1::UniteLongueur, "mm");
    }
}

// Plane-truss documents whose sizes are each in some kind's range but not the plane
// truss's, or whose tables do not have its columns: refused before anything changes
// (they used to index the three-name arrays of the tables' headers out of range).
TEST_F(Document, SizesAndColumnsOtherThanTheKindsAreRefused)
{
    struct Cas {
        const char* nom;
        void (*avant)(Barre2D&);  // what to do to the model before it is written
        size_t offset;            // a header field to overwrite, 0 for none
        int64_t valeur;
    };
    const Cas cas[] = {
        {"six dofs per node", nullptr, 152, 6},
        {"one dof per node", nullptr, 152, 1},
        {"three coordinates per node", nullptr, 120, 3},
        {"four nodes per element", nullptr, 136, 4},
        {"a node table of three columns", [](Barre2D& m) { m.cCORGu->AddColonne(3); }, 0, 0},
        {"an element table short of a column", [](Barre2D& m) { m.cCONECu->SupColonne(5); }, 0, 0},
        {"a support table of four columns", [](Barre2D& m) { m.cREACu->AddColonne(4); }, 0, 0},
        {"a perimeter of three columns", [](Barre2D& m) { m.cCORP->AddColonne(3); }, 0, 0},
        {"computation elements short of a column",
         [](Barre2D& m) {
             m.CalculSysteme();
             m.cCONEC->SupColonne(5);
         },
         0, 0},
        {"computation loads of six columns",
         [](Barre2D& m) {
             m.CalculSysteme();
             m.cFEXT->AddColonne(4);
             m.cFEXT->AddColonne(4);
             m.cFEXT->AddColonne(4);
         },
         0, 0},
        {"a numbering short of a dof",
         [](Barre2D& m) {
             m.CalculSysteme();
             m.cIVK->imatrice(m.cIVK->NbLignes - 1, 1);
         },
         0, 0},
        {"an element stiffness of 2 x 2",
         [](Barre2D& m) {
             m.CalculSysteme();
             m.cVKE->imatrice(2, 2);
         },
         0, 0},
        {"reactions of another equation count",
         [](Barre2D& m) {
             m.CalculSysteme();
             m.cVKR->imatrice(m.cVKR->NbLignes, m.cVKR->NbColonnes + 1);
         },
         0, 0},
    };
    for (bool calcul : {false, true}) {
        Barre2D m;
        m.iElemFin();
        if (calcul) {
            ASSERT_EQ(m.CalculSysteme(), 1);
        }
        Barre2D b;
        b.iElemFin();
        ASSERT_TRUE(Lit(b, Ecrit(m))) << "the kind's own document, calculated " << calcul;
        EXPECT_EQ(b.bCalcul, calcul);
    }
    rec.Clear();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Barre2D m;
        m.iElemFin();
        if (c.avant) c.avant(m);
        auto doc = Ecrit(m);
        if (c.offset) std::memcpy(&doc[c.offset], &c.valeur, 8);
        Barre2D b;
        b.iElemFin();
        const auto avant = Empreinte(b);
        rec.Clear();
        EXPECT_FALSE(Lit(b, doc));
        EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", std::string("MsgBox:") + kIllisible}));
        EXPECT_EQ(Empreinte(b), avant);
    }
    // A space-truss document is not a plane truss's.
    Barre3D espace;
    espace.iElemFin();
    Barre2D b;
    b.iElemFin();
    rec.Clear();
    EXPECT_FALSE(Lit(b, Ecrit(espace)));
    EXPECT_EQ(b.TypePb, 12);
    EXPECT_EQ(rec.messages.size(), 1u);
}

// The three result tables of a calculated model, in the order the window shows them.
std::vector<cArray> Resultats(ElemFin& m)
{
    std::vector<cArray> t(3);
    m.Deplacements();
    t[0].Copie(*m.cResult);
    m.Contraintes();
    t[1].Copie(*m.cResult);
    m.Reactions();
    t[2].Copie(*m.cResult);
    return t;
}

// Every built kind's own documents pass its checks: its example as made, and once
// calculated, with the same result tables after reading.
TEST_F(Document, EveryBuiltKindReadsItsOwnDocuments)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        if (!g->Construit()) continue;
        SCOPED_TRACE(g->itemNew);
        auto a = g->cree();
        a->iElemFin();
        auto b = g->cree();
        b->iElemFin();
        ASSERT_TRUE(Lit(*b, Ecrit(*a)));
        ASSERT_EQ(a->CalculSysteme(), 1);
        ASSERT_TRUE(a->bCalcul);
        const auto attendu = Resultats(*a);
        auto c = g->cree();
        c->iElemFin();
        ASSERT_TRUE(Lit(*c, Ecrit(*a)));
        ASSERT_TRUE(c->bCalcul);
        const auto lus = Resultats(*c);
        for (size_t k = 0; k < 3; ++k) MemeTable(lus[k], attendu[k]);
    }
    EXPECT_TRUE(rec.messages.empty());
}

// Nodes of a plane lattice of `n` panels (a x b) or of a space tower of `n` storeys
// (a x a, b high), with every bar, the supports and loads on the top nodes.
void Treillis(ElemFin& m, int64_t n, double a, double b)
{
    const bool espace = m.NDIM == 3;
    const int64_t parNiveau = espace ? 4 : 2;
    const int64_t niveaux = n + 1;
    m.NNTu = parNiveau * niveaux;
    m.cCORGu->iArray(m.NNTu, m.NDIM);
    auto noeud = [&](int64_t i, int64_t k) { return i * parNiveau + k + 1; };
    const double coin[4][2] = {{0, 0}, {a, 0}, {a, a}, {0, a}};
    for (int64_t i = 0; i < niveaux; ++i)
        for (int64_t k = 0; k < parNiveau; ++k) {
            const int64_t r = noeud(i, k);
            if (espace) {
                m.cCORGu->Put(r, 1, coin[k][0]);
                m.cCORGu->Put(r, 2, coin[k][1]);
                m.cCORGu->Put(r, 3, double(i) * b);
            } else {
                m.cCORGu->Put(r, 1, double(i) * a);
                m.cCORGu->Put(r, 2, double(k) * b);
            }
        }
    std::vector<std::pair<int64_t, int64_t>> barres;
    for (int64_t i = 0; i < niveaux; ++i) {
        if (espace) {
            for (int64_t k = 0; k < 4; ++k) barres.push_back({noeud(i, k), noeud(i, (k + 1) % 4)});
            barres.push_back({noeud(i, 0), noeud(i, 2)});
        } else {
            barres.push_back({noeud(i, 0), noeud(i, 1)});
        }
        if (i == 0) continue;
        for (int64_t k = 0; k < parNiveau; ++k) {
            barres.push_back({noeud(i - 1, k), noeud(i, k)});
            barres.push_back({noeud(i - 1, k), noeud(i, (k + 1) % parNiveau)});
        }
    }
    m.NELTu = int64_t(barres.size());
    m.cCONECu->iArray(m.NELTu, 5);
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        const auto& [p, q] = barres[size_t(e - 1)];
        m.cCONECu->Put(e, 1, double(p));
        m.cCONECu->Put(e, 2, double(q));
        m.cCONECu->Put(e, 3, 210000);
        m.cCONECu->Put(e, 4, 100 + double(e % 7));
        m.cCONECu->Put(e, 5, 7.8);
    }
    // Plane: the first and last bottom nodes; space: the four base nodes.
    m.NREACu = espace ? 4 : 2;
    m.cREACu->iArray(m.NREACu, m.NDLN + 1);
    for (int64_t r = 1; r <= m.NREACu; ++r) {
        m.cREACu->Put(r, 1, double(espace ? r : noeud(r == 1 ? 0 : n, 0)));
        for (int64_t d = 1; d <= m.NDLN; ++d) m.cREACu->Put(r, d + 1, espace || r == 1 || d == 2 ? 1 : 0);
    }
    m.NFEXTu = parNiveau;
    m.cFEXTu->iArray(m.NFEXTu, m.NDLN + 1);
    for (int64_t k = 0; k < parNiveau; ++k) {
        m.cFEXTu->Put(k + 1, 1, double(espace ? noeud(n, k) : noeud(k * n, 1)));
        for (int64_t d = 1; d <= m.NDLN; ++d) m.cFEXTu->Put(k + 1, d + 1, d == m.NDLN ? -1000.0 : 150.0 * double(k + d));
    }
}

template <class Genre>
struct CasResultats {
    static std::shared_ptr<ElemFin> Calcule(int64_t n)
    {
        auto m = std::make_shared<Genre>();
        m->iElemFin();
        Treillis(*m, n, 1000, 800);
        m->Pesanteur = 1;
        EXPECT_EQ(m->CalculSysteme(), 1);
        EXPECT_TRUE(m->bCalcul);
        return m;
    }
    static std::shared_ptr<ElemFin> Neuf()
    {
        auto m = std::make_shared<Genre>();
        m->iElemFin();
        return m;
    }
};

// The bytes of a calculated model as documents held them before: a version 370
// document, the eliminated system whole in its record and the coupling rows of the
// blocked dofs as a full matrix record.
std::vector<uint8_t> AvecSystemeEntier(ElemFin& m)
{
    auto octets = Ecrit(m);
    FluxBinaire vide, creux, entier, apres;
    matrice().PutTo(vide);
    m.cVKR->PutToCreux32(creux);
    m.cD->PutTo(creux);
    creux.EcrireInt64(m.TempsCalcul);
    // The refined solution's low parts, which they did not hold.
    matrice bas;
    if (!m.cUNOBas.empty()) {
        bas.imatrice(int64_t(m.cUNOBas.size()), 1);
        for (size_t q = 0; q < m.cUNOBas.size(); ++q) bas.Pose(int64_t(q) + 1, 1, m.cUNOBas[q]);
    }
    bas.PutTo(creux);
    // The system as they held it, neq x (neq + 1).
    matrice systeme;
    systeme.imatrice(m.cUNO->NbLignes, m.cUNO->NbLignes + 1);
    systeme.PutTo(entier);
    m.cVKR->PutTo(apres);
    m.cD->PutTo(apres);
    apres.EcrireInt64(m.TempsCalcul);
    const size_t fin = octets.size() - creux.Octets().size();
    const size_t debut = fin - vide.Octets().size();
    EXPECT_EQ(std::vector<uint8_t>(octets.begin() + long(debut), octets.begin() + long(fin)), vide.Octets());
    octets.resize(debut);
    octets.insert(octets.end(), entier.Octets().begin(), entier.Octets().end());
    octets.insert(octets.end(), apres.Octets().begin(), apres.Octets().end());
    const int32_t version = 370;
    std::memcpy(&octets[4], &version, 4);
    return octets;
}

#ifndef KV_SANS_LIMITE_MEMOIRE
// Holds the process's address space to what it uses now plus `marge` bytes, for the
// life of the object.
class LimiteMemoire {
public:
    explicit LimiteMemoire(int64_t marge)
    {
        getrlimit(RLIMIT_AS, &avant_);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit l = avant_;
        l.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(marge);
        pose_ = pages > 0 && setrlimit(RLIMIT_AS, &l) == 0;
    }
    ~LimiteMemoire() { setrlimit(RLIMIT_AS, &avant_); }
    bool Posee() const { return pose_; }

private:
    rlimit avant_{};
    bool pose_ = false;
};
#endif

// A document the file holds whole but the memory cannot is refused with the memory
// message, the model unchanged: an element table of a million rows (48 MB of cells,
// beyond what the allocator keeps for reuse, and 16 MB of extents) read with room for less than itself, and read with room for itself but
// not for the column that the upgrade of a version-140 document adds (which used to
// throw out of the reader).
TEST_F(Document, DocumentTooLargeForTheMemoryIsRefused)
{
#ifdef KV_SANS_LIMITE_MEMOIRE
    GTEST_SKIP() << "no address-space limit here";
#else
    const int64_t lignes = 1000000;
    const auto document = DocumentAncien(12, 140, lignes);
    const struct {
        const char* nom;
        int64_t marge;
    } cas[] = {
        {"the table itself", 24 << 20},
        {"the upgrade's added column", 90 << 20},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ModeleRessort m;
        PoseEnGenre(m, 12, 3, 7, 3);
        const auto avant = Empreinte(m);
        FluxBinaire f(document);
        rec.Clear();
        bool lu = true;
        {
            LimiteMemoire limite(c.marge);
            if (!limite.Posee()) GTEST_SKIP() << "the address space cannot be limited";
            lu = m.GetFrom(f);
        }
        EXPECT_FALSE(lu);
        EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur06()}));
        EXPECT_EQ(Empreinte(m), avant);
        EXPECT_EQ(Module1::UniteLongueur, "mm");
    }
    // With the memory it needs, the same document opens.
    ModeleRessort m;
    PoseEnGenre(m, 12, 3, 7, 3);
    FluxBinaire f(document);
    ASSERT_TRUE(m.GetFrom(f));
    EXPECT_EQ(m.NELTu, lignes);
    EXPECT_EQ(m.cCONECu->Get(lignes, 6), 2000.0 + 10.0 * double(lignes) + 6);
#endif
}

class Fichiers : public Document {
protected:
    void SetUp() override
    {
        Document::SetUp();
        dossier = fs::temp_directory_path() / ("kv_elemfin_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override
    {
        fs::remove_all(dossier);
        Document::TearDown();
    }
    static std::vector<uint8_t> Contenu(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dossier;
};

TEST_F(Fichiers, SaveReplacesTheFileAndOpens)
{
    auto a = ChaineRessorts();
    const fs::path cible = dossier / "model.dat";
    { std::ofstream(cible) << "old"; }
    // A file of the user's whose name a fixed temporary name would take.
    { std::ofstream(dossier / "model.dat.kvtmp") << "mine"; }
    a->bModif = true;
    ASSERT_TRUE(a->Enregistre(cible.string()));
    EXPECT_FALSE(a->bModif);
    EXPECT_EQ(Contenu(cible), Ecrit(*a));
    EXPECT_EQ(Contenu(dossier / "model.dat.kvtmp"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 2);
    EXPECT_EQ(ElemFin::LitTypePb(cible.string()), 12);
    // Saved again over itself: still no file left behind.
    ASSERT_TRUE(a->Enregistre(cible.string()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 2);

    ModeleRessort b;
    b.iElemFin();
    ASSERT_TRUE(b.Ouvre(cible.string()));
    MemeTable(*b.cCONECu, *a->cCONECu);
    EXPECT_TRUE(rec.Alerts().empty());
}

TEST_F(Fichiers, FailedSaveKeepsTheOldFile)
{
    auto a = ChaineRessorts();
    // A file its owner made read-only.
    const fs::path cible = dossier / "model.dat";
    { std::ofstream(cible) << "old"; }
    fs::permissions(cible, fs::perms(0444));
    ASSERT_EQ(Contenu(cible), (std::vector<uint8_t>{'o', 'l', 'd'}));
    a->bModif = true;
    EXPECT_FALSE(a->Enregistre(cible.string()));
    EXPECT_TRUE(a->bModif);
    EXPECT_EQ(Contenu(cible), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur02() + "\n" + Module1::EnregFichierProtege()}));

    // A folder where the document should go: refused, the folder keeps its content,
    // and no temporary file is left.
    rec.Clear();
    fs::create_directories(dossier / "folder.dat");
    { std::ofstream(dossier / "folder.dat" / "x") << "x"; }
    EXPECT_FALSE(a->Enregistre((dossier / "folder.dat").string()));
    EXPECT_EQ(rec.messages, std::vector<std::string>{Module1::erreur02() + "\n" + Module1::EnregPasUnFichier()});
    EXPECT_EQ(Contenu(dossier / "folder.dat" / "x"), std::vector<uint8_t>{'x'});
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 2);

    rec.Clear();
    EXPECT_FALSE(a->Enregistre((dossier / "missing" / "model.dat").string()));
    EXPECT_EQ(rec.messages, std::vector<std::string>{Module1::erreur02() + "\n" + Module1::EnregDossierAbsent()});

    rec.Clear();
    ModeleRessort b;
    b.iElemFin();
    EXPECT_FALSE(b.Ouvre((dossier / "nothing.dat").string()));
    EXPECT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(ElemFin::LitTypePb((dossier / "nothing.dat").string()), 0);
}


// A save replaces the file a symbolic link points to, not the link, and the replaced
// file keeps its permissions whatever the umask.
TEST_F(Fichiers, SaveKeepsLinksAndPermissions)
{
    auto a = ChaineRessorts();
    const std::vector<uint8_t> ancien{'o', 'l', 'd'};
    fs::create_directories(dossier / "sous");
    struct Cas {
        const char* nom;
        fs::path cible, fichier;  // what is saved to, and the file that gets the document
        fs::perms mode;
        std::vector<std::pair<fs::path, fs::path>> liens;  // link, what it names
    };
    const fs::path sous = dossier / "sous";
    const Cas cas[] = {
        {"plain 0640", dossier / "a.dat", dossier / "a.dat", fs::perms(0640), {}},
        {"plain 0600", dossier / "b.dat", dossier / "b.dat", fs::perms(0600), {}},
        {"relative link", dossier / "lien.dat", sous / "c.dat", fs::perms(0640), {{dossier / "lien.dat", "sous/c.dat"}}},
        {"chain of links", dossier / "l1.dat", sous / "d.dat", fs::perms(0664),
         {{dossier / "l1.dat", sous / "l2.dat"}, {sous / "l2.dat", "d.dat"}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        { std::ofstream(c.fichier) << "old"; }
        fs::permissions(c.fichier, c.mode);
        for (const auto& l : c.liens) fs::create_symlink(l.second, l.first);
        rec.Clear();
        ASSERT_TRUE(a->Enregistre(c.cible.string()));
        EXPECT_TRUE(rec.Alerts().empty());
        EXPECT_EQ(Contenu(c.fichier), Ecrit(*a));
        EXPECT_EQ(fs::status(c.fichier).permissions() & fs::perms::mask, c.mode);
        for (const auto& l : c.liens) {
            ASSERT_TRUE(fs::is_symlink(l.first));
            EXPECT_EQ(fs::read_symlink(l.first), l.second);
        }
    }
    // Nothing left behind in either folder.
    for (const fs::path& d : {dossier, sous})
        for (const auto& e : fs::directory_iterator(d)) EXPECT_EQ(e.path().extension(), e.is_directory() ? "" : ".dat") << e.path();

    // A link to no file yet: the file it names is made, the link stays.
    fs::create_symlink("sous/neuf.dat", dossier / "pendant.dat");
    ASSERT_TRUE(a->Enregistre((dossier / "pendant.dat").string()));
    EXPECT_TRUE(fs::is_symlink(dossier / "pendant.dat"));
    EXPECT_EQ(Contenu(sous / "neuf.dat"), Ecrit(*a));

    // A loop of links names no file: refused, and the links are left as they were.
    fs::create_symlink("boucle2.dat", dossier / "boucle1.dat");
    fs::create_symlink("boucle1.dat", dossier / "boucle2.dat");
    rec.Clear();
    EXPECT_FALSE(a->Enregistre((dossier / "boucle1.dat").string()));
    EXPECT_EQ(rec.messages, std::vector<std::string>{Module1::erreur02() + "\n" + Module1::EnregPasUnFichier()});
    EXPECT_TRUE(fs::is_symlink(dossier / "boucle1.dat"));
    EXPECT_EQ(fs::read_symlink(dossier / "boucle1.dat"), "boucle2.dat");
}


// A calculated truss saved and opened again shows the same tables to the last bit;
// the document holds no square system, and documents that held it open the same.
TEST_F(Fichiers, CalculatedTrussesReopenWithTheSameResults)
{
    struct Cas {
        const char* nom;
        std::shared_ptr<ElemFin> (*calcule)(int64_t);
        std::shared_ptr<ElemFin> (*neuf)();
    };
    const Cas cas[] = {
        {"plane", &CasResultats<Barre2D>::Calcule, &CasResultats<Barre2D>::Neuf},
        {"space", &CasResultats<Barre3D>::Calcule, &CasResultats<Barre3D>::Neuf},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto a = c.calcule(30);
        const int64_t neq = a->cUNO->NbLignes;
        ASSERT_GT(neq, 100);
        const auto attendu = Resultats(*a);
        const fs::path cible = dossier / (std::string(c.nom) + ".dat");
        ASSERT_TRUE(a->Enregistre(cible.string()));
        // The eliminated system alone would take 8 neq (neq + 1) bytes.
        EXPECT_LT(fs::file_size(cible), uintmax_t(8 * neq * (neq + 1)) / 4);

        auto b = c.neuf();
        ASSERT_TRUE(b->Ouvre(cible.string()));
        ASSERT_TRUE(b->bCalcul);
        EXPECT_EQ(b->cVKG->NbLignes, 0);
        auto lus = Resultats(*b);
        for (size_t k = 0; k < 3; ++k) MemeTable(lus[k], attendu[k]);
        for (int64_t n : {int64_t(1), b->NNT})
            for (int64_t d = 1; d <= b->NDLN; ++d) EXPECT_EQ(b->FindDeplacement(n, d), a->FindDeplacement(n, d));
        // Calculated again, the reopened model solves as before.
        ASSERT_EQ(b->CalculSysteme(), 1);
        lus = Resultats(*b);
        for (size_t k = 0; k < 3; ++k) MemeTable(lus[k], attendu[k]);

        // As written before: the whole system in its record.
        auto ancien = c.neuf();
        const auto octets = AvecSystemeEntier(*a);
        EXPECT_GT(octets.size(), size_t(8 * neq * (neq + 1)));
        ASSERT_TRUE(Lit(*ancien, octets));
        EXPECT_EQ(ancien->cVKG->NbLignes, 0);
        lus = Resultats(*ancien);
        for (size_t k = 0; k < 3; ++k) ProcheTable(lus[k], attendu[k]);
        // ... but not with a system of other sizes than its equations'.
        auto faux = octets;
        const size_t pos = octets.size() - 8 - 16 - 8 * size_t(a->cD->NbLignes * a->cD->NbColonnes) - 16 -
                           8 * size_t(a->cVKR->NbLignes * a->cVKR->NbColonnes) - 16 - 8 * size_t(neq * (neq + 1));
        int64_t lignes = 0;
        std::memcpy(&lignes, &faux[pos], 8);
        ASSERT_EQ(lignes, neq);
        const int64_t autre = neq + 1, colonnes = neq;
        std::memcpy(&faux[pos], &autre, 8);
        std::memcpy(&faux[pos + 8], &colonnes, 8);
        auto refuse = c.neuf();
        rec.Clear();
        EXPECT_FALSE(Lit(*refuse, faux));
        EXPECT_EQ(rec.messages, std::vector<std::string>{kIllisible});
    }
}

// Every field a document holds, read back.
void MemeModele(ElemFin& lu, ElemFin& ecrit)
{
    EXPECT_EQ(lu.bCalcul, ecrit.bCalcul);
    for (auto p : {&ElemFin::TypePb, &ElemFin::NNTu, &ElemFin::NELTu, &ElemFin::NFEXTu, &ElemFin::NREACu,
                   &ElemFin::NFREPu, &ElemFin::NDIM, &ElemFin::NNEL, &ElemFin::NDLN, &ElemFin::Pesanteur,
                   &ElemFin::PrefVerifData, &ElemFin::PrefAffContrainte})
        EXPECT_EQ(lu.*p, ecrit.*p);
    for (auto p : {&ElemFin::Young, &ElemFin::section, &ElemFin::Densite, &ElemFin::poisson, &ElemFin::TailleMaille,
                   &ElemFin::ampli, &ElemFin::contrainte4})
        EXPECT_EQ(lu.*p, ecrit.*p);
    EXPECT_EQ(lu.UniteLongueur, ecrit.UniteLongueur);
    EXPECT_EQ(lu.UniteForce, ecrit.UniteForce);
    for (auto p : {&ElemFin::cCORGu, &ElemFin::cCONECu, &ElemFin::cFEXTu, &ElemFin::cFREPu, &ElemFin::cREACu,
                   &ElemFin::cCORP})
        MemeTable(*(lu.*p), *(ecrit.*p));
    if (!ecrit.bCalcul) return;
    for (auto p : {&ElemFin::NNT, &ElemFin::NELT, &ElemFin::NFEXT, &ElemFin::NREAC, &ElemFin::TempsCalcul})
        EXPECT_EQ(lu.*p, ecrit.*p);
    for (auto p : {&ElemFin::cCONEC, &ElemFin::cCORG, &ElemFin::cFEXT, &ElemFin::cREAC}) MemeTable(*(lu.*p), *(ecrit.*p));
    for (auto p : {&ElemFin::cB, &ElemFin::cBT, &ElemFin::cIVK, &ElemFin::cUNO, &ElemFin::cVEE, &ElemFin::cVKE,
                   &ElemFin::cVKR, &ElemFin::cD})
        MemeMatrice(*(lu.*p), *(ecrit.*p));
}

// Whatever the program writes reads back the same, and writes the same bytes again:
// every kind's example as made, calculated, and calculated with its self weight (the
// frames' beams split in ten).
TEST_F(Document, EveryKindsDocumentReadsBackTheSame)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        for (int etat = 0; etat < 3; ++etat) {
            SCOPED_TRACE(testing::Message() << g->itemNew << (etat == 0 ? " as made" : etat == 1 ? " calculated" : " with its self weight"));
            auto a = g->cree();
            a->iElemFin();
            if (etat == 2) a->Pesanteur = 1;
            if (etat > 0) {
                ASSERT_EQ(a->CalculSysteme(), 1);
                ASSERT_TRUE(a->bCalcul);
            }
            const auto octets = Ecrit(*a);
            auto b = g->cree();
            b->iElemFin();
            ASSERT_TRUE(Lit(*b, octets));
            MemeModele(*b, *a);
            EXPECT_EQ(Ecrit(*b), octets);
        }
    }
    EXPECT_EQ(rec.messages, std::vector<std::string>());
}

// A document the program read but writes smaller (its system held whole, now left
// out) with a work matrix of no cells and many columns: it reopens once saved. The
// work matrix's columns were bounded by the bytes of the document that held them, and
// the one written could no longer hold that many.
TEST_F(Document, ADocumentReadAndSavedSmallerReopens)
{
    Module1::VersionFichierLu = 370;
    for (auto p : {&ElemFin::cD, &ElemFin::cB, &ElemFin::cBT, &ElemFin::cVEE}) {
        auto a = std::make_shared<Poutre2D>();
        a->iElemFin();
        a->Pesanteur = 1;
        ASSERT_EQ(a->CalculSysteme(), 1);
        ((*a).*p)->imatrice(0, 1000);
        const auto ancien = AvecSystemeEntier(*a);
        ASSERT_GT(ancien.size(), size_t(8 * 1000));
        Poutre2D b;
        b.iElemFin();
        ASSERT_TRUE(Lit(b, ancien));
        const auto ecrit = Ecrit(b);
        EXPECT_LT(ecrit.size(), size_t(8 * 1000));
        Poutre2D c;
        c.iElemFin();
        rec.Clear();
        ASSERT_TRUE(Lit(c, ecrit));
        EXPECT_TRUE(c.bCalcul);
        MemeModele(c, b);
        EXPECT_TRUE(rec.messages.empty());
    }
}

} // namespace

// Documents are locale-free: every kind's calculated example saved under a locale with
// a decimal comma holds the very bytes it holds under the C locale, and reopens there
// the same.
TEST_F(Fichiers, ADocumentSavedUnderADecimalCommaReadsBackUnderTheCLocale)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->itemNew);
        auto a = g->cree();
        a->iElemFin();
        ASSERT_EQ(a->CalculSysteme(), 1);
        const fs::path cible = dossier / "comma.dat";
        {
            LocaleNumerique virgule(LocaleVirgule());
            ASSERT_TRUE(virgule.Ok()) << kLocaleManquante;
            ASSERT_EQ(Module1::SeparateurDecimal(), ',');
            ASSERT_TRUE(a->Enregistre(cible.string()));
        }
        ASSERT_EQ(Module1::SeparateurDecimal(), '.');
        EXPECT_EQ(Contenu(cible), Ecrit(*a));
        auto b = g->cree();
        b->iElemFin();
        ASSERT_TRUE(b->Ouvre(cible.string()));
        MemeModele(*b, *a);
    }
    EXPECT_EQ(rec.messages, std::vector<std::string>());
}
