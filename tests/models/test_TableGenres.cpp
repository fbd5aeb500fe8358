// The kind table against the kinds themselves: every row's class answers that row and
// has its sizes, and what a row says about a kind's tables is what the kind's own
// tables hold.
#include "BarresTest.h"

#include "IhmRecorder.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class TableGenresTest : public ReglagesTest {
protected:
    // A model of row g, initialised as its kind's example.
    static std::shared_ptr<ElemFin> Modele(const GenreModele& g)
    {
        std::shared_ptr<ElemFin> m = g.cree();
        m->iElemFin();
        return m;
    }
    IhmRecorder rec;
};

std::string Titre(const cArray& t, int64_t c) { return t.TitreCol.at(size_t(c)); }

bool Commence(const std::string& texte, const std::string& debut) { return texte.compare(0, debut.size(), debut) == 0; }

char Majuscule(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

TEST_F(TableGenresTest, EachKindAnswersItsOwnRow)
{
    ASSERT_EQ(TableGenres::end() - TableGenres::begin(), 8);
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->TypePb);
        ASSERT_TRUE(g->Construit());
        auto m = Modele(*g);
        EXPECT_EQ(&m->Genre(), g);
        EXPECT_EQ(m->TypePb, g->TypePb);
        EXPECT_EQ(m->NDIM, g->NDIM);
        EXPECT_EQ(m->NNEL, g->NNEL);
        EXPECT_EQ(m->NDLN, g->NDLN);
        EXPECT_EQ(TableGenres::De(g->TypePb), g);
        EXPECT_EQ(TableGenres::DeItem(g->itemNew), g);
    }
    EXPECT_EQ(TableGenres::De(0), nullptr);
    EXPECT_EQ(ElemFin().Genre().TypePb, 0);
    EXPECT_FALSE(ElemFin().Genre().Construit());
}

// The weight goes into a force column of the point-load table, along the second axis
// or beyond (never the first axis, never a moment).
TEST_F(TableGenresTest, SelfWeightColumnIsAVerticalForceOfTheLoadTable)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->TypePb);
        auto m = Modele(*g);
        const cArray& f = *m->cFEXTu;
        ASSERT_GE(f.NbColonnes, g->colonnePoids);
        EXPECT_GE(g->colonnePoids, 3);
        EXPECT_EQ(Titre(f, g->colonnePoids).substr(0, 1), "F") << Titre(f, g->colonnePoids);
    }
}

// What the windows and the mesher take from a row agrees with the kind's own model.
TEST_F(TableGenresTest, RowsAgreeWithTheirKindsTables)
{
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        SCOPED_TRACE(g->TypePb);
        auto m = Modele(*g);
        // The dialogs' title is the kind's own.
        EXPECT_EQ(g->titre(std::string()), m->TitrePb);
        // The plane drawing names its axes as the node table names its coordinates.
        const cArray& n = *m->cCORGu;
        for (int64_t k = 1; k <= 2; ++k) {
            ASSERT_FALSE(Titre(n, k).empty());
            EXPECT_EQ(std::string(1, Majuscule(Titre(n, k)[0])), g->axes[k - 1]) << Titre(n, k);
        }
        // Only the plate's drawing takes z as 0: its nodes have no third coordinate.
        EXPECT_EQ(g->dessin == GenreModele::Dessin::Plaque, n.NbColonnes < g->NDIM) << n.NbColonnes;
        EXPECT_EQ(g->dessin == GenreModele::Dessin::Plan, g->NDIM == 2);
        // The mesher makes elements of the kind's node count: rectangles for four.
        if (g->maille) {
            EXPECT_EQ(g->rectangles, g->NNEL == 4);
        }
        // Distributed loads, which the frames split their beams for, are theirs only.
        EXPECT_EQ(m->cFREPu->bEditable, g->portique != nullptr);
    }
}

// A frame row's layout is that of its kind's element table: the link is its hidden
// "1er elem" column; the area, the density, the moduli, the inertias of
// the torsion and the fibre distances are where the table names them; every
// characteristic but the density is refused at 0.
TEST_F(TableGenresTest, FrameLayoutIsThatOfTheFrameElementTable)
{
    int portiques = 0;
    for (const GenreModele* g = TableGenres::begin(); g != TableGenres::end(); ++g) {
        if (!g->portique) continue;
        ++portiques;
        SCOPED_TRACE(g->TypePb);
        const GenreModele::Disposition& d = *g->portique;
        auto m = Modele(*g);
        const cArray& e = *m->cCONECu;
        ASSERT_GE(e.NbColonnes, d.lienElem);
        EXPECT_EQ(Titre(e, d.lienElem), "1er elem");
        EXPECT_EQ(e.largCol.at(size_t(d.lienElem)), 0);
        EXPECT_TRUE(Commence(Titre(e, d.section), Module1::Titre66())) << Titre(e, d.section);
        EXPECT_EQ(Titre(e, d.densite), Module1::Titre14());
        ASSERT_FALSE(d.raideur.empty());
        EXPECT_TRUE(Commence(Titre(e, d.raideur.front()), "Young")) << Titre(e, d.raideur.front());
        if (d.moduleG != 0) {
            EXPECT_TRUE(Commence(Titre(e, d.moduleG), Module1::Titre67())) << Titre(e, d.moduleG);
        }
        EXPECT_EQ(d.moduleG != 0, g->NDIM == 3);
        for (int64_t c : d.torsion) EXPECT_TRUE(Commence(Titre(e, c), "Inertia")) << Titre(e, c);
        for (int64_t c : d.finies) EXPECT_TRUE(Commence(Titre(e, c), "Ext. fibre")) << Titre(e, c);
        std::vector<int64_t> caracteristiques;
        for (int64_t c = 3; c < d.lienElem; ++c)
            if (c != d.densite) caracteristiques.push_back(c);
        EXPECT_EQ(d.carac, caracteristiques);
        for (int64_t c : d.raideur)
            EXPECT_NE(std::find(d.carac.begin(), d.carac.end(), c), d.carac.end()) << c;
    }
    EXPECT_EQ(portiques, 2);
}

}  // namespace
