// The kind table against the kinds themselves: every row's class answers that row and
// has its sizes, and what a row says about a kind's tables is what the kind's own
// tables hold.
#include "BarresTest.h"

#include "IhmRecorder.h"
#include "core/ElemFin.h"
#include "core/cArray.h"
#include "models/TableGenres.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
