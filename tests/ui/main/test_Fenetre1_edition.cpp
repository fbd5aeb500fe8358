// Editing cells of the shown table through the cell editor, the keys that move the
// current cell, and the double click.
#include "GrilleFenetreFixture.h"

#include <QMenu>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

class Fenetre1Edition : public GrilleFenetreFixture {};

enum class Valide { Retour, Entree, Tab, Bouton };

}  // namespace

TEST_F(Fenetre1Edition, ATypedNumberIsStoredAndPutsTheResultsOutOfDateAnInvalidOneIsSaidAndKeptForCorrecting)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct Cas {
        const char* tape;
        Valide valide;
        double attendu;  // NaN: refused
    } cas[] = {
        {"1,5", Valide::Retour, 1.5},
        {" -2.5e3 ", Valide::Bouton, -2500.0},
        {"250", Valide::Entree, 250.0},
        {"7", Valide::Tab, 7.0},
        {"abc", Valide::Retour, nan},
        {"12abc", Valide::Bouton, nan},
        {"12abc", Valide::Retour, nan},
        {"12abc", Valide::Tab, nan},
        {"1..2", Valide::Entree, nan},
        {"1e999", Valide::Retour, nan},
        {"-1e999", Valide::Bouton, nan},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tape);
        Calcule();
        // Y of node 2.
        CliqueCellule(2, 2);
        ASSERT_TRUE(Editeur()->hasFocus());
        ASSERT_TRUE(w->ButEditCell()->isEnabled());
        const double avant = Modele().cCORGu->Get(2, 2);
        Tape(QString::fromLatin1(c.tape));
        switch (c.valide) {
        case Valide::Retour: ToucheEditeur(Qt::Key_Return); break;
        case Valide::Entree: ToucheEditeur(Qt::Key_Enter); break;
        case Valide::Tab: ToucheEditeur(Qt::Key_Tab); break;
        case Valide::Bouton: QTest::mouseClick(w->ButEditCell(), Qt::LeftButton); break;
        }
        if (std::isnan(c.attendu)) {
            // Said, not only beeped; the current cell stays, the editor keeps the text
            // selected and the focus, nothing is stored or marked.
            EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:Incorrect numerical value"}));
            EXPECT_EQ(Modele().cCORGu->Get(2, 2), avant);
            EXPECT_FALSE(Modele().bModif);
            EXPECT_TRUE(Modele().bCalcul);
            EXPECT_TRUE(w->ButDeplts()->isEnabled());
            EXPECT_EQ(G()->xCell(), 2);
            EXPECT_EQ(G()->yCell(), 2);
            EXPECT_EQ(Editeur()->text(), QString::fromLatin1(c.tape));
            EXPECT_EQ(Editeur()->selectedText(), QString::fromLatin1(c.tape));
            EXPECT_TRUE(Editeur()->hasFocus());
            EXPECT_TRUE(w->ButEditCell()->isEnabled());
            continue;
        }
        EXPECT_TRUE(ihm.Alerts().empty());
        EXPECT_EQ(Modele().cCORGu->Get(2, 2), c.attendu);
        AttendPerime(c.tape);
        switch (c.valide) {
        case Valide::Bouton:
            // The button leaves the current cell and gives the focus to the grid.
            EXPECT_EQ(G()->yCell(), 2);
            EXPECT_TRUE(G()->hasFocus());
            EXPECT_FALSE(w->ButEditCell()->isEnabled());
            break;
        case Valide::Tab:
            // Tab from the last column wraps to the next row's first, selected.
            EXPECT_EQ(G()->xCell(), 1);
            EXPECT_EQ(G()->yCell(), 3);
            EXPECT_EQ(Editeur()->selectedText(), Editeur()->text());
            break;
        default:
            // Return and Enter move down, the editor holding the next cell, selected.
            EXPECT_EQ(G()->yCell(), 3);
            EXPECT_EQ(Editeur()->text(), "400");
            EXPECT_EQ(Editeur()->selectedText(), "400");
        }
    }
}

TEST_F(Fenetre1Edition, ARefusedTextCorrectedInTheEditorIsStoredAndMovesOn)
{
    CliqueCellule(2, 2);
    Tape("12abc");
    ToucheEditeur(Qt::Key_Return);
    ASSERT_EQ(ihm.Alerts().size(), 2u);
    ihm.Clear();
    // The refused text is selected: what is typed now replaces it.
    Tape("12.5");
    ToucheEditeur(Qt::Key_Return);
    EXPECT_TRUE(ihm.Alerts().empty());
    EXPECT_EQ(Modele().cCORGu->Get(2, 2), 12.5);
    EXPECT_TRUE(Modele().bModif);
    EXPECT_EQ(G()->yCell(), 3);
}

TEST_F(Fenetre1Edition, ReturnThroughCellsNeverRoundsOrMarksAnything)
{
    Calcule();
    // Values the column format (three decimals) would round or cut.
    cArray& t = *Modele().cCORGu;
    const double valeurs[3][2] = {{1.0 / 3.0, 123456.78901234567},
                                  {0.1 + 0.2, 1e-300},
                                  {-2.0 / 7.0, 9007199254740993.0}};
    for (int64_t r = 1; r <= 3; ++r)
        for (int64_t c = 1; c <= 2; ++c) t.Put(r, c, valeurs[r - 1][c - 1]);

    for (int64_t c = 1; c <= 2; ++c) {
        CliqueCellule(c, 1);
        for (int64_t r = 1; r <= 3; ++r) {
            ASSERT_EQ(G()->yCell(), r);
            // The editor holds the stored value, every digit of it.
            EXPECT_EQ(Module1::ValReel(Editeur()->text().toStdString()), valeurs[r - 1][c - 1]);
            ToucheEditeur(Qt::Key_Return);
        }
        EXPECT_EQ(G()->yCell(), 1) << "Return on the last row goes back to row 1";
    }
    for (int64_t r = 1; r <= 3; ++r)
        for (int64_t c = 1; c <= 2; ++c) {
            const double v = t.Get(r, c), attendu = valeurs[r - 1][c - 1];
            EXPECT_EQ(std::memcmp(&v, &attendu, sizeof v), 0) << r << "," << c;
        }
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    EXPECT_TRUE(w->ButDeplts()->isEnabled());
    EXPECT_TRUE(ihm.Alerts().empty());
}

TEST_F(Fenetre1Edition, ACellThatIsNoNumberIsPassedWithoutABeep)
{
    // A document may hold such values; walking past them must not complain.
    Modele().cCORGu->Put(1, 1, std::numeric_limits<double>::infinity());
    Modele().cCORGu->Put(2, 1, std::numeric_limits<double>::quiet_NaN());
    CliqueCellule(1, 1);
    ToucheEditeur(Qt::Key_Return);
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(G()->yCell(), 3);
    EXPECT_TRUE(ihm.Alerts().empty());
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(std::isinf(Modele().cCORGu->Get(1, 1)));
    EXPECT_TRUE(std::isnan(Modele().cCORGu->Get(2, 1)));
}

TEST_F(Fenetre1Edition, TheSameValueTypedAgainMarksNothing)
{
    Calcule();
    CliqueCellule(1, 2);
    Tape("400.000");
    QTest::mouseClick(w->ButEditCell(), Qt::LeftButton);
    EXPECT_FALSE(Modele().bModif);
    EXPECT_TRUE(Modele().bCalcul);
    EXPECT_TRUE(G()->hasFocus());
    EXPECT_FALSE(w->ButEditCell()->isEnabled());
}

TEST_F(Fenetre1Edition, TheFormerValueTypedAgainAfterAChangeIsWritten)
{
    // Validated with the button, the cell stays current: its old text is a new entry.
    CliqueCellule(1, 2);
    Tape("5");
    QTest::mouseClick(w->ButEditCell(), Qt::LeftButton);
    ASSERT_EQ(Modele().cCORGu->Get(2, 1), 5.0);
    QTest::keyClick(G(), Qt::Key_4);
    Tape("00");
    QTest::mouseClick(w->ButEditCell(), Qt::LeftButton);
    EXPECT_EQ(Modele().cCORGu->Get(2, 1), 400.0);

    // Cleared under the editor, likewise.
    CliqueCellule(1, 2);
    Commande("EditClear");
    EXPECT_EQ(Editeur()->text(), "0");
    Tape("400");
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(Modele().cCORGu->Get(2, 1), 400.0);
}

TEST_F(Fenetre1Edition, KeysOnTheGridMoveOrStartAnEntry)
{
    // Right after the table is shown the grid has the focus on cell (1, 1).
    ASSERT_TRUE(G()->hasFocus());
    ASSERT_FALSE(w->ButEditCell()->isEnabled());

    // Return moves without writing; Escape starts nothing.
    QTest::keyClick(G(), Qt::Key_Return);
    EXPECT_EQ(G()->yCell(), 2);
    EXPECT_EQ(Editeur()->text(), "400");
    G()->setFocus();
    QTest::keyClick(G(), Qt::Key_Escape);
    EXPECT_EQ(Editeur()->text(), "400");
    EXPECT_FALSE(Modele().bModif);

    // A digit starts a new entry, caret after it; Return stores it and moves on.
    G()->setFocus();
    QTest::keyClick(G(), Qt::Key_7);
    EXPECT_EQ(Editeur()->text(), "7");
    EXPECT_TRUE(Editeur()->hasFocus());
    EXPECT_EQ(Editeur()->cursorPosition(), 1);
    Tape("5");
    ToucheEditeur(Qt::Key_Return);
    EXPECT_EQ(Modele().cCORGu->Get(2, 1), 75.0);
    EXPECT_EQ(G()->yCell(), 3);
    EXPECT_TRUE(Modele().bModif);
}

TEST_F(Fenetre1Edition, TabAndShiftTabValidateAndMoveAcross)
{
    CliqueCellule(1, 1);
    Tape("5");
    ToucheEditeur(Qt::Key_Tab);
    EXPECT_EQ(Modele().cCORGu->Get(1, 1), 5.0);
    EXPECT_EQ(G()->xCell(), 2);
    EXPECT_EQ(G()->yCell(), 1);
    // From the last column to the first of the next row, and back.
    ToucheEditeur(Qt::Key_Tab);
    EXPECT_EQ(G()->xCell(), 1);
    EXPECT_EQ(G()->yCell(), 2);
    EXPECT_EQ(Editeur()->text(), "400");
    ToucheEditeur(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(G()->xCell(), 2);
    EXPECT_EQ(G()->yCell(), 1);
    EXPECT_EQ(Modele().cCORGu->Get(2, 1), 400.0);
}

TEST_F(Fenetre1Edition, TabOnTheGridMovesTheCurrentCellNotTheFocus)
{
    // Node 1 is (0, 0), node 2 (400, 200). Each move loads the editor with the new cell.
    const struct Cas {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers mod;
        int64_t colonne, rangee;
        const char* texte;
    } cas[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 2, 1, "0"},
        {"Tab wraps to the next row", Qt::Key_Tab, Qt::NoModifier, 1, 2, "400"},
        {"Shift+Tab wraps back", Qt::Key_Backtab, Qt::ShiftModifier, 2, 1, "0"},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, 1, 1, "0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        G()->setFocus();
        ASSERT_TRUE(G()->hasFocus());
        QTest::keyClick(G(), c.touche, c.mod);
        EXPECT_EQ(G()->xCell(), c.colonne);
        EXPECT_EQ(G()->yCell(), c.rangee);
        EXPECT_EQ(Editeur()->text(), c.texte);
        EXPECT_TRUE(Editeur()->hasFocus());
    }
    EXPECT_FALSE(Modele().bModif);
}

TEST_F(Fenetre1Edition, ABlockSelectionEmptiesAndDisablesTheEditor)
{
    Glisse(1, 1, 2, 3);
    EXPECT_TRUE(G()->MultipleSelect());
    EXPECT_TRUE(Editeur()->text().isEmpty());
    EXPECT_FALSE(Editeur()->isEnabled());
    EXPECT_FALSE(w->ButEditCell()->isEnabled());
    // The arrows do nothing then; a single click brings the editor back.
    QTest::keyClick(G(), Qt::Key_Down);
    EXPECT_EQ(G()->yCell(), 3);
    CliqueCellule(1, 3);
    EXPECT_TRUE(Editeur()->isEnabled());
    EXPECT_EQ(Editeur()->text(), "0");
    EXPECT_TRUE(Editeur()->hasFocus());
}

TEST_F(Fenetre1Edition, ADoubleClickOnTheNodeTableSaysThereIsNoEditingWindow)
{
    ihm.ticksStep = 10;  // the two releases come 10 ticks apart
    CliqueCellule(1, 2);
    CliqueCellule(1, 2);
    EXPECT_EQ(ihm.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:There is no specific editing window"}));
}

TEST_F(Fenetre1Edition, AltAndALetterOpensAMenuInsteadOfTypingIntoTheCell)
{
    CliqueCellule(1, 2);
    G()->setFocus();
    const QString avant = Editeur()->text();
    QMenu* fichier = MenuBarInstance()->Menus()[0];
    QTest::keyClick(G(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(fichier->isVisible());
    fichier->hide();
    EXPECT_EQ(Editeur()->text(), avant);
    // A letter with Alt that opens no menu starts no entry either.
    QTest::keyClick(G(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Editeur()->text(), avant);
    EXPECT_FALSE(Modele().bModif);
}
