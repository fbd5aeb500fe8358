// The row commands on the shown table: add, insert and delete lines, copy down; the
// model's counts and counter fields follow, and each change puts the results out of date.
#include "GrilleFenetreFixture.h"

namespace {

using Lignes = std::vector<std::vector<double>>;

class Fenetre1Lignes : public GrilleFenetreFixture {
protected:
    // The node table as rows (1, 1), (2, 2) ... (n, n), shown and computed.
    void Noeuds(int64_t n)
    {
        cArray& t = *Modele().cCORGu;
        while (t.NbLignes < n) t.AddLigne(t.NbLignes + 1);
        for (int64_t r = 1; r <= n; ++r)
            for (int64_t c = 1; c <= 2; ++c) t.Put(r, c, double(r));
        Modele().NNTu = n;
        w->SetTab(Modele().cCORGu);
    }

    // The point-load table of n loads on nodes 1 to n.
    void Charges(int64_t n)
    {
        cArray& t = *Modele().cFEXTu;
        while (t.NbLignes < n) t.AddLigne(t.NbLignes + 1);
        for (int64_t r = 1; r <= n; ++r) t.Put(r, 1, double(r));
        Modele().NFEXTu = n;
        w->SetTab(Modele().cFEXTu);
    }

    static std::vector<double> Colonne1(const cArray& t)
    {
        std::vector<double> v;
        for (int64_t r = 1; r <= t.NbLignes; ++r) v.push_back(t.Get(r, 1));
        return v;
    }
};

}  // namespace

TEST_F(Fenetre1Lignes, AddALineAppendsAZeroRowScrolledIntoViewAndReadyForTyping)
{
    Noeuds(10);
    SupposeCalcule();
    CliqueCellule(2, 1);
    Commande("SaisieAddLine");
    EXPECT_EQ(Modele().NNTu, 11);
    EXPECT_EQ(Modele().cCORGu->NbLignes, 11);
    EXPECT_EQ(w->NbreNoeuds()->text(), "11");
    EXPECT_EQ(w->TitreRan()->NbRangees(), 11);
    EXPECT_EQ(Valeurs(*Modele().cCORGu).back(), (std::vector<double>{0, 0}));
    // The new row is current, in sight, and its cell of the current column in the editor.
    EXPECT_EQ(G()->yCell(), 11);
    EXPECT_EQ(G()->xCell(), 2);
    EXPECT_EQ(w->ScrollBarVert()->value(), 11 * 20 - G()->height());
    EXPECT_EQ(G()->Ypos(), 11 * 20 - G()->height());
    EXPECT_EQ(Editeur()->text(), "0");
    EXPECT_TRUE(Editeur()->hasFocus());
    AttendPerime("add a line");
    // Typing goes into the new row.
    Tape("12");
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(Modele().cCORGu->Get(11, 2), 12.0);
}

TEST_F(Fenetre1Lignes, InsertPutsAsManyZeroRowsAsTheSelectionSpansBeforeIt)
{
    const struct Cas {
        const char* nom;
        int64_t ancre, courante;
        std::vector<double> attendu;
    } cas[] = {
        {"one row", 2, 2, {1, 0, 2, 3, 4}},
        {"dragged upwards", 3, 2, {1, 0, 0, 2, 3, 4}},
        {"first to last", 1, 4, {0, 0, 0, 0, 1, 2, 3, 4}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Noeuds(4);
        SupposeCalcule();
        Glisse(1, c.ancre, 1, c.courante);
        Commande("SaisieInsLine");
        EXPECT_EQ(Colonne1(*Modele().cCORGu), c.attendu);
        const auto n = int64_t(c.attendu.size());
        EXPECT_EQ(Modele().NNTu, n);
        EXPECT_EQ(w->NbreNoeuds()->text().toLongLong(), n);
        EXPECT_EQ(w->TitreRan()->NbRangees(), n);
        // The selection now covers the new zero rows.
        EXPECT_EQ(G()->PrevYcell(), c.ancre);
        EXPECT_EQ(G()->yCell(), c.courante);
        AttendPerime(c.nom);
        // Back to a 4-row table for the next case.
        while (Modele().cCORGu->NbLignes > 4) Modele().cCORGu->SupLigne(Modele().cCORGu->NbLignes);
    }
}

TEST_F(Fenetre1Lignes, DeleteRemovesTheSelectedRowsAndTheirCount)
{
    Charges(5);
    SupposeCalcule();
    Glisse(1, 2, 2, 4);
    Commande("SaisieDelLine");
    EXPECT_EQ(Colonne1(*Modele().cFEXTu), (std::vector<double>{1, 5}));
    EXPECT_EQ(Modele().NFEXTu, 2);
    EXPECT_EQ(w->NbreFponct()->text(), "2");
    EXPECT_EQ(w->TitreRan()->NbRangees(), 2);
    EXPECT_LE(G()->yCell(), 2);
    EXPECT_LE(G()->PrevYcell(), 2);
    EXPECT_TRUE(ihm.Alerts().empty());
    AttendPerime("delete");
}

TEST_F(Fenetre1Lignes, DeletingEveryRowIsRefusedAndChangesNothing)
{
    const char* const kMessage = "MsgBox:It isn't possible to del all lines, you must keep at least one line.";
    // All the supports; then the (empty) perimeter table.
    w->SetTab(Modele().cREACu);
    SupposeCalcule();
    Glisse(1, 1, 1, 2);
    const Lignes avant = Valeurs(*Modele().cREACu);
    Commande("SaisieDelLine");
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", kMessage}));
    EXPECT_EQ(Valeurs(*Modele().cREACu), avant);
    EXPECT_EQ(Modele().NREACu, 2);
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);

    ihm.Clear();
    w->SetTab(Modele().cCORP);
    Commande("SaisieDelLine");
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", kMessage}));
}

TEST_F(Fenetre1Lignes, ThePerimeterTableTakesRowsWithoutACount)
{
    w->SetTab(Modele().cCORP);
    // A click in the empty grid leaves row 0 current: the insertion goes to the top.
    CliqueCellule(1, 1);
    Commande("SaisieInsLine");
    Commande("SaisieAddLine");
    EXPECT_EQ(Modele().cCORP->NbLignes, 2);
    EXPECT_EQ(w->TitreRan()->NbRangees(), 2);
    EXPECT_EQ(Modele().NNTu, 3);
    EXPECT_TRUE(ihm.Alerts().empty());
    EXPECT_TRUE(Modele().bModif);
}

TEST_F(Fenetre1Lignes, CopyDownFillsTheBlockFromItsTopRow)
{
    Noeuds(4);
    SupposeCalcule();
    // A block inside one row offers no copy down.
    Glisse(1, 2, 2, 2);
    MenuBarInstance()->MenuBarSelected();
    EXPECT_FALSE(w->CopieVersbas()->isEnabled());

    Glisse(2, 4, 1, 2);  // made upwards: the top row is still the source
    Commande("CopieVersbas");
    EXPECT_EQ(Valeurs(*Modele().cCORGu), (Lignes{{1, 1}, {2, 2}, {2, 2}, {2, 2}}));
    EXPECT_EQ(Modele().NNTu, 4);
    AttendPerime("copy down");
}
