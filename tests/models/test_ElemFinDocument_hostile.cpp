// Calculated documents whose stored computation tables name what is not there: each
// kind's own document with one reference changed is refused as damaged, the model
// unchanged; the results of such tables read nothing past a table (run under the
// sanitizers); stored results that overflow open without being shown.
#include "IhmRecorder.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/FluxBinaire.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kIllisible =
    "The document cannot be read: it is damaged, incomplete or not a document of this program.";
constexpr double kInf = std::numeric_limits<double>::infinity();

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

// The kind's example, calculated; the frames with their self weight, so that their
// beams are split in ten (a link below 0).
std::shared_ptr<ElemFin> Calcule(const GenreModele& g)
{
    auto m = g.cree();
    m->iElemFin();
    if (g.portique) m->Pesanteur = 1;
    IhmRecorder silence;
    EXPECT_EQ(m->CalculSysteme(), 1);
    EXPECT_TRUE(m->bCalcul) << g.itemNew;
    return m;
}

// Every result query of the windows, the tables and the detail values of each element.
void ToutesLesQuestions(ElemFin& m)
{
    m.Deplacements();
    m.Contraintes();
    m.Reactions();
    m.ContrainteMax();
    std::array<double, 21> T{};
    for (int64_t e = 1; e <= m.NELT; ++e) {
        m.DpltElem(e, T);
        m.EffortElem(e, T);
        m.ContElem(e, T);
        m.ContElemX(e, T, 0.5);
    }
    for (int64_t u = 1; u <= m.NELTu; ++u) {
        m.DpltElemU(u, T);
        m.EffortElemU(u, T);
        m.ContElemU(u, T);
    }
    for (int64_t d = 1; d <= m.NDLN; ++d) {
        for (int64_t n = 1; n <= m.NNT; ++n) m.FindDeplacement(n, d);
        for (int64_t n = 1; n <= m.NNTu; ++n) m.FindDeplacementU(n, d);
    }
    m.DefautResultats();
}

// The first row of the numbering that is a blocked dof (bloque) or an equation.
int64_t LigneNumerotation(const ElemFin& m, bool bloque)
{
    for (int64_t g = 1; g <= m.cIVK->NbLignes; ++g)
        if ((m.cIVK->Get(g, 1) < 0) == bloque) return g;
    return 0;
}

// How many numbers of the numbering are blocked dofs (bloque) or equations.
double Compte(const ElemFin& m, bool bloque)
{
    int64_t n = 0;
    for (int64_t g = 1; g <= m.cIVK->NbLignes; ++g) n += m.cIVK->Get(g, 1) != 0 && (m.cIVK->Get(g, 1) < 0) == bloque;
    return double(n);
}

struct Retouche {
    const char* nom;
    bool portiqueSeul;
    // A dof numbered 0 (none) and a link of 0 (no element, no node) are what a
    // calculation may leave; every other reference must name a row.
    bool zeroAdmis;
    void (*pose)(ElemFin& m, double v);
    // The last number the reference may take at the far end of what it names (the
    // blocked dofs count down from -1), and the step past it.
    double (*borne)(const ElemFin& m);
    double pas;
};

double Noeuds(const ElemFin& m) { return double(m.NNT); }

const Retouche kRetouches[] = {
    {"an element's node", false, false, [](ElemFin& m, double v) { m.cCONEC->Put(1, 1, v); }, &Noeuds, 1},
    {"an element's last node", false, false, [](ElemFin& m, double v) { m.cCONEC->Put(m.NELT, m.NNEL, v); }, &Noeuds, 1},
    {"a load's node", false, false, [](ElemFin& m, double v) { m.cFEXT->Put(m.NFEXT, 1, v); }, &Noeuds, 1},
    {"a support's node", false, false, [](ElemFin& m, double v) { m.cREAC->Put(1, 1, v); }, &Noeuds, 1},
    {"a blocked dof's number", false, true, [](ElemFin& m, double v) { m.cIVK->Put(LigneNumerotation(m, true), 1, v); },
     [](const ElemFin& m) { return -Compte(m, true); }, -1},
    {"an equation's number", false, true, [](ElemFin& m, double v) { m.cIVK->Put(LigneNumerotation(m, false), 1, v); },
     [](const ElemFin& m) { return Compte(m, false); }, 1},
    {"a computation element's beam", true, false, [](ElemFin& m, double v) { m.cCONEC->Put(1, 3, v); },
     [](const ElemFin& m) { return double(m.NELTu); }, 1},
    {"a user node's link", true, true, [](ElemFin& m, double v) { m.cCORGu->Put(1, m.NDIM + 1, v); }, &Noeuds, 1},
    {"a beam's link", true, true, [](ElemFin& m, double v) { m.cCONECu->Put(1, m.Genre().portique->lienElem, v); },
     [](const ElemFin& m) { return double(m.NELT); }, 1},
    // Minus the first of its ten parts: the tenth part the last element.
    {"a split beam's link", true, true, [](ElemFin& m, double v) { m.cCONECu->Put(1, m.Genre().portique->lienElem, v); },
     [](const ElemFin& m) { return -double(m.NELT - 9); }, -1},
};

class DocumentHostile : public ::testing::Test {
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
    }
    IhmRecorder rec;
};

TEST_F(DocumentHostile, ReferencesOutsideTheirTablesAreRefusedAsDamaged)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->itemNew);
        {
            // The kind's document as the program writes it opens with its results.
            auto b = g->cree();
            b->iElemFin();
            ASSERT_TRUE(Lit(*b, Ecrit(*Calcule(*g))));
            ASSERT_TRUE(b->bCalcul);
        }
        for (const Retouche& r : kRetouches) {
            if (r.portiqueSeul && !g->portique) continue;
            const double borne = r.borne(*Calcule(*g));
            // The last number admitted and one past it, then numbers far outside.
            std::vector<std::pair<double, bool>> valeurs = {{borne, true}, {borne + r.pas, false}};
            for (double v : {1e300, -1e300, kInf, -kInf, std::nan(""), 0.0, 1e6, -1e6})
                valeurs.push_back({v, r.zeroAdmis && TronqueVersZero(v) == 0});
            for (const auto& [v, admis] : valeurs) {
                SCOPED_TRACE(testing::Message() << r.nom << " = " << v);
                auto a = Calcule(*g);
                rec.Clear();
                r.pose(*a, v);
                ASSERT_EQ(rec.beeps, 0) << "the patch itself";
                const auto document = Ecrit(*a);
                auto b = g->cree();
                b->iElemFin();
                const auto avant = Ecrit(*b);
                EXPECT_EQ(Lit(*b, document), admis);
                if (!admis) {
                    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", std::string("MsgBox:") + kIllisible}));
                    EXPECT_EQ(Ecrit(*b), avant);
                }
                // The tables as they are: nothing is read past one of them.
                ToutesLesQuestions(*a);
            }
        }
    }
}

// The three result tables, in the order the window shows them.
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

// A stored number is read as every step reads it, truncated toward zero: an element
// on node 2.7 and a support on node 1.5 are on nodes 2 and 1, and the document opens
// with the results it had.
TEST_F(DocumentHostile, NumbersAreReadTruncatedTowardZero)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->itemNew);
        auto a = Calcule(*g);
        const auto attendu = Resultats(*a);
        a->cCONEC->Put(1, 1, a->cCONEC->Get(1, 1) + 0.7);
        a->cREAC->Put(1, 1, a->cREAC->Get(1, 1) + 0.5);
        auto b = g->cree();
        b->iElemFin();
        ASSERT_TRUE(Lit(*b, Ecrit(*a)));
        ASSERT_TRUE(b->bCalcul);
        const auto lus = Resultats(*b);
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(lus[k].NbLignes, attendu[k].NbLignes);
            ASSERT_EQ(lus[k].NbColonnes, attendu[k].NbColonnes);
            for (int64_t i = 1; i <= attendu[k].NbLignes; ++i)
                for (int64_t c = 1; c <= attendu[k].NbColonnes; ++c)
                    EXPECT_EQ(lus[k].Get(i, c), attendu[k].Get(i, c)) << k << " " << i << "," << c;
        }
    }
    EXPECT_TRUE(rec.Alerts().empty());
}

// Results stored as a calculation that overflowed left them open without being shown,
// with the message naming the displacements.
TEST_F(DocumentHostile, StoredResultsThatOverflowAreNotShown)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->itemNew);
        for (double v : {kInf, std::nan("")}) {
            auto a = Calcule(*g);
            a->cUNO->Put(a->cUNO->NbLignes, 1, v);
            auto b = g->cree();
            b->iElemFin();
            rec.Clear();
            ASSERT_TRUE(Lit(*b, Ecrit(*a)));
            EXPECT_FALSE(b->bCalcul);
            EXPECT_EQ(rec.messages, std::vector<std::string>{Module1::erreur39()});
            EXPECT_EQ(b->NELTu, a->NELTu);
        }
    }
}

}  // namespace
