// Copy, cut, clear and paste of grid cells through the clipboard, with text copied
// from this program and from spreadsheet programs.
#include "GrilleFenetreFixture.h"

#include <cstring>

namespace {

using Lignes = std::vector<std::vector<double>>;

// Drives the grid window with clicks, drags, keys and menu commands, then compares the model's
// table, the clipboard text and the recorded alerts with exact expectations. Most tests loop over
// cases that start again from the same three nodes, already computed, so what one paste leaves
// cannot reach the next. An accepted edit must put the results out of date. A refused one must
// leave the values, the row count, bModif and bCalcul as they were.
class Fenetre1PressePapiers : public GrilleFenetreFixture {
protected:
    // The example's three nodes again, shown and computed.
    void NoeudsExemple()
    {
        // The loop only takes away rows an earlier case appended, last first. The Put calls below
        // therefore need a table that already has three rows.
        cArray& t = *Modele().cCORGu;
        while (t.NbLignes > 3) t.SupLigne(t.NbLignes);
        const Lignes exemple{{0, 0}, {400, 200}, {0, 400}};
        // Table rows and columns count from 1 and the vectors from 0, hence the two subtractions.
        for (int64_t r = 1; r <= 3; ++r)
            for (int64_t c = 1; c <= 2; ++c) t.Put(r, c, exemple[size_t(r - 1)][size_t(c - 1)]);
        // The node count is held apart from the table, so trimming rows here calls for setting it
        // too.
        Modele().NNTu = 3;
        w->SetTab(Modele().cCORGu);
        // Computed last, so that each case has valid results to lose: a refused paste must leave
        // bCalcul true.
        Calcule();
    }
    // The text pasted at row 3 of the example's nodes, from the column given.
    void ColleDansLesNoeuds(const QString& texte, int64_t colonne = 1)
    {
        NoeudsExemple();
        // Clicks and drags take the column first, then the row, the reverse of Put and Get.
        CliqueCellule(colonne, 3);
        PressePapiers(texte);
        Commande("EditPaste");
    }
};

}  // namespace

TEST_F(Fenetre1PressePapiers, PasteReadsTheTextFromTheCurrentCellOnAppendingRows)
{
    // Row 3 is the current one, so the first pasted line overwrites (0, 400) and the second
    // appends row 4. A line end after the last line adds no row: "7\t8\n9\t10\n" gives four rows,
    // not five.
    const struct Cas {
        const char* nom;
        QString texte;
        Lignes attendu;
    } cas[] = {
        {"lines ended by CR", "7\t8\r9\t10\r", {{0, 0}, {400, 200}, {7, 8}, {9, 10}}},
        {"lines ended by LF", "7\t8\n9\t10\n", {{0, 0}, {400, 200}, {7, 8}, {9, 10}}},
        {"lines ended by CR LF", "7\t8\r\n9\t10\r\n", {{0, 0}, {400, 200}, {7, 8}, {9, 10}}},
        {"spreadsheet: decimal comma, blanks, trailing tab", "7,5\t 8 \r\n1 234,5\t-1E2\t\r\n",
         {{0, 0}, {400, 200}, {7.5, 8}, {1234.5, -100}}},
        {"spreadsheet: no-break space between thousands", QString::fromUtf8("1\u00a0234,5\t2\u202f000\n"),
         {{0, 0}, {400, 200}, {1234.5, 2000}}},
        {"no line end after the last line", "7\t8", {{0, 0}, {400, 200}, {7, 8}}},
        {"blank lines after the block", "7\t8\n\n\n", {{0, 0}, {400, 200}, {7, 8}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ColleDansLesNoeuds(c.texte);
        EXPECT_EQ(Valeurs(*Modele().cCORGu), c.attendu);
        const auto n = int64_t(c.attendu.size());
        EXPECT_EQ(Modele().NNTu, n);
        EXPECT_EQ(w->TitreRan()->NbRangees(), n);
        // With a single pasted line the count stays at 3, so the count field is compared only
        // where rows were appended.
        if (n > 3) {
            EXPECT_EQ(w->NbreNoeuds()->text().toLongLong(), n);
        }
        EXPECT_TRUE(ihm.Alerts().empty());
        AttendPerime(c.nom);
        // The current cell stays; the view is back at the top.
        EXPECT_EQ(G()->yCell(), 3);
        EXPECT_EQ(w->ScrollBarVert()->value(), 0);
    }
}

// Every cell of a block lands at its place: an empty one keeps its cell's value, and a
// message names the cells that did.
TEST_F(Fenetre1PressePapiers, EmptyCellsOfABlockKeepTheirValuesAndTheMessageNamesThem)
{
    // In "1\t\n\t3\n" the first line has no y, so row 3 keeps its 400. The second has no x, and
    // row 4 is new, so its x is the 0 of an appended row. Tabs that end a line do not widen the
    // block: "\t\t" still fits two columns.
    const struct Cas {
        const char* nom;
        QString texte;
        Lignes attendu;
        // Cells are named row by row, left to right, and the list stops at five: the last case
        // leaves six empty and ends with "and 1 more".
        std::string cellules;
    } cas[] = {
        {"a cell inside a line", "1\t\n\t3\n", {{0, 0}, {400, 200}, {1, 400}, {0, 3}},
         "row 3, y [mm]; row 4, x [mm]"},
        {"a line inside the block", "1\t2\n\n5\t6\n", {{0, 0}, {400, 200}, {1, 2}, {0, 0}, {5, 6}},
         "row 4, x [mm]; row 4, y [mm]"},
        {"a shorter line", "7\t8\n9\n", {{0, 0}, {400, 200}, {7, 8}, {9, 0}}, "row 4, y [mm]"},
        {"blanks only", "1\t 2\n  \t4\n", {{0, 0}, {400, 200}, {1, 2}, {0, 4}}, "row 4, x [mm]"},
        {"more than five", "\t\t\n\t\n\t\n9\t9\n", {{0, 0}, {400, 200}, {0, 400}, {0, 0}, {0, 0}, {9, 9}},
         "row 3, x [mm]; row 3, y [mm]; row 4, x [mm]; row 4, y [mm]; row 5, x [mm]; and 1 more"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ColleDansLesNoeuds(c.texte);
        EXPECT_EQ(Valeurs(*Modele().cCORGu), c.attendu);
        EXPECT_EQ(Modele().NNTu, int64_t(c.attendu.size()));
        // The whole list is compared, so a Beep would fail here: the paste succeeded and the
        // message only informs.
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{
                                    "MsgBox:These cells were empty in the pasted block and kept their former values: " +
                                    c.cellules + "."}));
        AttendPerime(c.nom);
    }
}

// A block wider than the columns from the current one on would put each value in the
// wrong column: it is refused whole and the table stays as it was.
TEST_F(Fenetre1PressePapiers, ABlockWiderThanTheTableIsRefusedWhole)
{
    // The room is counted from the current column: from column 2 of two, only 1 is left. The
    // widest line decides, so "7\t8" is not written when the line after it has three cells.
    const struct Cas {
        const char* nom;
        int64_t colonne;
        QString texte;
        const char* largeurs;
    } cas[] = {
        {"node, x, y into x, y", 1, "1\t0\t0\n2\t400\t200\n", "3 columns, but the table has only 2"},
        {"two columns into the last one", 2, "7\t8\n", "2 columns, but the table has only 1"},
        {"one line wider than the others", 1, "7\t8\n1\t2\t3\n", "3 columns, but the table has only 2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ColleDansLesNoeuds(c.texte, c.colonne);
        EXPECT_EQ(Valeurs(*Modele().cCORGu), (Lignes{{0, 0}, {400, 200}, {0, 400}}));
        EXPECT_EQ(Modele().NNTu, 3);
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{
                                    "Beep", std::string("MsgBox:The pasted block has ") + c.largeurs +
                                                " from the current cell rightwards: nothing was pasted. Copy only the "
                                                "columns this table takes, or paste from a cell further left."}));
        EXPECT_FALSE(Modele().bModif);
        EXPECT_TRUE(Modele().bCalcul);
    }
}

TEST_F(Fenetre1PressePapiers, ACellThatIsNotANumberRefusesTheWholePasteWithAMessage)
{
    // Valid cells come before the bad one in several cases, so a paste that wrote while still
    // reading would leave 1 and 2 in row 3. "1e999" is well formed but beyond the range of a
    // double, and "1,234.5" holds both decimal marks.
    const struct Cas {
        QString texte;
        const char* message;
    } cas[] = {
        {"1\t2\n3\tabc\n", "Incorrect numerical value: \"abc\""},
        {"1\t2\n-\t4\n", "Incorrect numerical value: \"-\""},
        {"5\t1e\n", "Incorrect numerical value: \"1e\""},
        {"1,234.5\n", "Incorrect numerical value: \"1,234.5\""},
        {"12%\n", "Incorrect numerical value: \"12%\""},
        {"1\t1e999\n", "Incorrect numerical value: \"1e999\""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        ColleDansLesNoeuds(c.texte);
        EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", std::string("MsgBox:") + c.message}));
        EXPECT_EQ(Valeurs(*Modele().cCORGu), (Lignes{{0, 0}, {400, 200}, {0, 400}}));
        EXPECT_EQ(Modele().NNTu, 3);
        EXPECT_FALSE(Modele().bModif);
        EXPECT_TRUE(Modele().bCalcul);
        // The results are still valid, so the button that shows them must stay enabled.
        EXPECT_TRUE(w->ButDeplts()->isEnabled());
    }
}

TEST_F(Fenetre1PressePapiers, CopiedCellsPasteBackExactly)
{
    cArray& t = *Modele().cCORGu;
    // Values that a shortened text would change: 0.1 + 0.2 needs 17 significant digits to read
    // back the same, 1e-300 would vanish at fixed decimals, and -0.0 has a sign to keep.
    const Lignes valeurs{{1.0 / 3.0, -2.0 / 7.0}, {0.1 + 0.2, 1e-300}, {123456.78901234567, -0.0}};
    for (int64_t r = 1; r <= 3; ++r)
        for (int64_t c = 1; c <= 2; ++c) t.Put(r, c, valeurs[size_t(r - 1)][size_t(c - 1)]);
    Glisse(1, 1, 2, 3);
    Commande("EditCopy");
    // Cleared first, otherwise a paste that did nothing would leave the right values in place and
    // pass.
    Commande("EditClear");
    EXPECT_EQ(Valeurs(t), (Lignes{{0, 0}, {0, 0}, {0, 0}}));
    CliqueCellule(1, 1);
    Commande("EditPaste");
    for (int64_t r = 1; r <= 3; ++r)
        for (int64_t c = 1; c <= 2; ++c) {
            const double v = t.Get(r, c), attendu = valeurs[size_t(r - 1)][size_t(c - 1)];
            // Bytes are compared because == holds -0.0 and 0.0 equal and would miss a lost sign.
            EXPECT_EQ(std::memcmp(&v, &attendu, sizeof v), 0) << r << "," << c;
        }
    EXPECT_EQ(t.NbLignes, 3);
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(Fenetre1PressePapiers, CtrlASelectsTheWholeTableFromTheEditorOrTheGrid)
{
    for (const bool depuisEditeur : {true, false}) {
        SCOPED_TRACE(depuisEditeur ? "from the cell editor" : "from the grid");
        NoeudsExemple();
        CliqueCellule(2, 2);
        // A click puts the focus in the cell editor, where Ctrl+A could select the editor's text
        // instead of the table. The other case moves the focus to the grid by hand.
        ASSERT_TRUE(Editeur()->hasFocus());
        QWidget* cible = Editeur();
        if (!depuisEditeur) {
            G()->setFocus();
            cible = G();
        }
        QTest::keyClick(cible, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(G()->MultipleSelect());
        const BlocTableau b = G()->Bloc();
        EXPECT_EQ(b.c1, 1);
        EXPECT_EQ(b.c2, 2);
        EXPECT_EQ(b.r1, 1);
        EXPECT_EQ(b.r2, 3);
        // A block has no cell to edit.
        EXPECT_FALSE(Editeur()->isEnabled());
        Commande("EditCopy");
        // Cells are separated by tabs and each line ends with LF, the last one too.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "0\t0\n400\t200\n0\t400\n");
        // Selecting is no change.
        EXPECT_FALSE(Modele().bModif);
        EXPECT_TRUE(Modele().bCalcul);
    }
}

TEST_F(Fenetre1PressePapiers, CutAndClearZeroTheBlockAndPutTheResultsOutOfDate)
{
    for (const char* commande : {"EditCut", "EditClear"}) {
        SCOPED_TRACE(commande);
        NoeudsExemple();
        // A marker text shows whether the command wrote to the clipboard: Cut must replace it and
        // Clear must leave it.
        PressePapiers("unchanged");
        // Rows 2 and 3 are selected. Row 1 already holds zeros, so the whole table is expected to
        // read zero.
        Glisse(1, 2, 2, 3);
        Commande(commande);
        EXPECT_EQ(Valeurs(*Modele().cCORGu), (Lignes{{0, 0}, {0, 0}, {0, 0}}));
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  std::strcmp(commande, "EditCut") == 0 ? "400\t200\n0\t400\n" : "unchanged");
        AttendPerime(commande);
    }
}

TEST_F(Fenetre1PressePapiers, AResultTableCanOnlyBeCopied)
{
    Calcule();
    Modele().Deplacements();
    w->SetTab(Modele().cResult);
    // Run before the enabled states are read, because they are checked for the table shown just
    // before.
    MenuBarInstance()->MenuBarSelected();
    EXPECT_FALSE(w->EditCut()->isEnabled());
    EXPECT_FALSE(w->EditClear()->isEnabled());
    EXPECT_FALSE(w->EditPaste()->isEnabled());
    CliqueCellule(1, 1);
    Commande("EditCopy");
    const QString texte = QGuiApplication::clipboard()->text();
    // The copied text is that of the stored value through TexteReel. A single cell also ends with
    // a line end.
    EXPECT_EQ(texte, QString::fromStdString(Module1::TexteReel(Modele().cResult->Get(1, 1))) + "\n");
    EXPECT_TRUE(Modele().bCalcul);
}

TEST_F(Fenetre1PressePapiers, NothingToPasteChangesNothing)
{
    // Computed first, so that bCalcul is true and a paste that wrongly dropped the results would
    // show.
    Calcule();
    QGuiApplication::clipboard()->clear();
    Commande("EditPaste");
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    EXPECT_EQ(Modele().cCORGu->NbLignes, 3);
}

TEST_F(Fenetre1PressePapiers, APasteFillsTheColumnsBeforeAHiddenOneOnly)
{
    auto t = std::make_shared<cArray>();
    t->iArray(1, 4);
    // Entry j is the width of column j, and entry 0 belongs to none of the four columns. The width
    // 0 hides column 3, and its 9 would reveal a value written there.
    t->largCol = {60, 80, 80, 0, 80};
    t->Put(1, 3, 9);
    t->bEditable = true;
    w->SetTab(t);
    PressePapiers("1\t2\n");
    Commande("EditPaste");
    EXPECT_EQ(Valeurs(*t), (Lignes{{1, 2, 9, 0}}));
    EXPECT_TRUE(ihm.Alerts().empty());
    // Across the hidden column: refused.
    PressePapiers("5\t6\t7\n");
    // Column 4 is visible, yet the room ends at the hidden column: three values meet 2 columns,
    // and none may slip into column 3 or jump over it.
    Commande("EditPaste");
    EXPECT_EQ(Valeurs(*t), (Lignes{{1, 2, 9, 0}}));
    // The Beep comes first and the message second. The size is asserted because the next line
    // reads index 1.
    ASSERT_EQ(ihm.Alerts().size(), 2u);
    EXPECT_NE(ihm.Alerts()[1].find("3 columns, but the table has only 2"), std::string::npos);
}

TEST_F(Fenetre1PressePapiers, PasteIntoAnEmptyTableStartsAtItsFirstRow)
{
    // The perimeter table is empty: a click in it leaves row 0 current. Its columns
    // shown, as a meshed kind shows them.
    Modele().cCORP->largCol = {80, 80, 80};
    w->SetTab(Modele().cCORP);
    CliqueCellule(1, 1);
    // The precondition of the test: with row 0 current, the two pasted lines must become rows 1
    // and 2.
    ASSERT_EQ(G()->yCell(), 0);
    PressePapiers("0\t5\r\n100\t7\r\n");
    Commande("EditPaste");
    EXPECT_EQ(Valeurs(*Modele().cCORP), (Lignes{{0, 5}, {100, 7}}));
    EXPECT_EQ(w->TitreRan()->NbRangees(), 2);
    EXPECT_TRUE(ihm.Alerts().empty());
    EXPECT_TRUE(Modele().bModif);
    // Row 0 is no row: deleting then removes nothing the user did not select.
    Commande("SaisieDelLine");
    EXPECT_EQ(Modele().cCORP->NbLignes, 2);
    EXPECT_EQ(ihm.Alerts(), std::vector<std::string>{"Beep"});
}

TEST_F(Fenetre1PressePapiers, CtrlVInTheCellEditorAfterAClickPastesABlockIntoTheTable)
{
    // Cells from a spreadsheet: into the table at the clicked cell, as Edit > Paste.
    PressePapiers("7\t8\r\n9\t10\r\n");
    CliqueCellule(1, 2);
    ASSERT_TRUE(Editeur()->hasFocus());
    ToucheEditeur(Qt::Key_V, Qt::ControlModifier);
    // The block starts at row 2 and ends on the last row, so nothing is appended.
    EXPECT_EQ(Valeurs(*Modele().cCORGu), (Lignes{{0, 0}, {7, 8}, {9, 10}}));
    // The editor must take the pasted 7. If it still held the former 400, the Return below would
    // write that over the cell.
    EXPECT_EQ(Editeur()->text(), QStringLiteral("7"));
    AttendPerime("block pasted");
    // Return then keeps what was pasted.
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(Modele().cCORGu->Get(2, 1), 7);

    // A single value still goes into the editor, and into the cell on Return.
    PressePapiers("12.5");
    CliqueCellule(2, 1);
    ToucheEditeur(Qt::Key_V, Qt::ControlModifier);
    // The pasted value replaces the cell's former "0" instead of being inserted beside it.
    EXPECT_EQ(Editeur()->text(), QStringLiteral("12.5"));
    // The table still holds 0 here: only Return carries the editor's text into the cell.
    EXPECT_EQ(Modele().cCORGu->Get(1, 2), 0);
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(Modele().cCORGu->Get(1, 2), 12.5);
}
