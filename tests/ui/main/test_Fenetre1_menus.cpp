// The document window's ties to the shared menu bar: which items it makes available
// for its model and table, the caption of the characteristics item, and dispatch of
// the commands to the window in front.
#include "ui/main/Fenetre1.h"

#include "SansDialogues.h"
#include "PresseMenu.h"
#include "SelonTypePb.h"

#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/Barre2D.h"
#include "ui/grid/CTableau.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Sets just the two model fields the menu rules are tried on, the kind of problem and the modified
// mark. iElemFin is not called, so the model holds nothing more than its construction gives it.
std::shared_ptr<ElemFin> Modele(int64_t typePb, bool modifie)
{
    auto m = std::make_shared<SelonTypePb<>>();
    m->TypePb = typePb;
    m->bModif = modifie;
    return m;
}

// A 3 x 2 table, 20-pixel rows, 60-pixel columns.
std::shared_ptr<cArray> Table(bool editable)
{
    auto t = std::make_shared<cArray>();
    t->iArray(3, 2);
    // Three widths for two columns: cells are numbered from 1, so entry 0 is not one of the two
    // 60-pixel columns.
    t->largCol = {30, 60, 60};
    t->bEditable = editable;
    return t;
}

// The caller owns the window. The tests keep it in a QPointer, which turns null if the window is
// destroyed some other way, and delete it themselves at the end.
Fenetre1* Ouvre(int64_t typePb, bool modifie, bool editable)
{
    auto* f = new Fenetre1();
    f->itsContents = Modele(typePb, modifie);
    f->Tableau()->ITableau(Table(editable));
    return f;
}

// The assertion returns from this helper alone: if the activation fails, the failure is recorded
// but the calling test runs on.
void Active(QWidget* w)
{
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Keyed by object name. The tests read it with at(), so a name missing from the menu bar throws
// and fails the test instead of passing for a disabled item.
std::map<std::string, bool> Etats()
{
    std::map<std::string, bool> e;
    for (QAction* a : MenuBarInstance()->Items()) e[a->objectName().toStdString()] = a->isEnabled();
    return e;
}

// Items the window always makes available, and those it never touches.
const char* const kToujours[] = {"FileQuit", "FileSaveAs", "FileClose", "FilePrint", "SaisiePref",
                                 "EditCopy", "SaisieCodecouleurs"};
// The table test enables these items, then expects them disabled after the recompute, so leaving
// them alone would not be enough.
const char* const kApplication[] = {"FileNew", "FileNewB2D", "FileNewSolideRevolution", "FileOpen",
                                    "FilePrintFt", "aproposkalvendora"};
const char* const kJamais[] = {"EditUndo", "UntitledMenu0", "UntitledMenu1", "UntitledMenu2", "UntitledMenu7",
                               "UntitledMenu8", "UntitledMenu9", "b", "d"};

}  // namespace

// In the cases below, Save follows the modified mark and the line and paste items follow the
// table's editable mark. Copy down needs both an editable table and a selection over several rows.
// The characteristics item depends on the kind alone: it stays enabled for kind 31 although that
// table is not editable.
TEST(Fenetre1Menus, ItemsFollowTheModelTheTableAndTheSelection)
{
    const struct Cas {
        const char* nom;
        int64_t typePb;
        bool modifie, editable, plusieursRangees;
        bool save, lignes, caract, copieBas;
        const char* caption;
    } cas[] = {
        {"new truss, data table", 12, false, true, false, false, true, false, false, "Charact of plates..."},
        {"modified frame", 22, true, true, false, true, true, false, false, "Charact of plates..."},
        {"result table", 31, true, false, false, true, false, true, false, "Charact of plates..."},
        {"selection over two rows", 41, false, true, true, false, true, true, true, "Charact of plates..."},
        {"result table, two rows", 13, false, false, true, false, false, false, false, "Charact of plates..."},
        {"solid of revolution", 52, false, true, false, false, true, true, false, "Characteristic of material"},
        {"plane strain", 32, false, true, false, false, true, true, false, "Charact of plates..."},
        {"unknown kind", 99, false, true, false, false, true, false, false, "Charact of plates..."},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new window for each case, so that no selection or table carries over from the case
        // before.
        QPointer<Fenetre1> f = Ouvre(c.typePb, c.modifie, c.editable);
        Active(f);
        if (c.plusieursRangees) {
            // Press on row 1, shift-press on row 3 of column 1.
            f->Tableau()->Logique().MouseDown(40, 5, false);
            // With 20-pixel rows, y = 45 falls in row 3 (40 to 59), as y = 5 fell in row 1. The
            // assertion below makes sure the selection really spans rows; without it the copy-down
            // cases would prove nothing.
            f->Tableau()->Logique().MouseDown(40, 45, true);
            ASSERT_NE(f->Tableau()->yCell(), f->Tableau()->PrevYcell());
        }
        // Everything on first, as a stale state from another window would leave it.
        for (QAction* a : MenuBarInstance()->Items()) a->setEnabled(true);
        MenuBarInstance()->MenuBarSelected();
        const auto e = Etats();
        for (const char* n : kToujours) EXPECT_TRUE(e.at(n)) << n;
        for (const char* n : kApplication) EXPECT_FALSE(e.at(n)) << n;
        for (const char* n : kJamais) EXPECT_FALSE(e.at(n)) << n;
        EXPECT_EQ(e.at("FileSave"), c.save);
        for (const char* n : {"SaisieAddLine", "SaisieInsLine", "SaisieDelLine", "EditPaste", "EditCut", "EditClear"})
            EXPECT_EQ(e.at(n), c.lignes) << n;
        EXPECT_EQ(e.at("SaisieCaract"), c.caract);
        EXPECT_EQ(e.at("CopieVersbas"), c.copieBas);
        // Checked in every case because the item is shared: the plane strain case, coming after
        // the solid of revolution, shows that the usual caption is put back.
        EXPECT_EQ(f->SaisieCaract()->text(), QString::fromLatin1(c.caption));
        delete f.data();
    }
}

// Here itsContents is never set and no table is given, so the rules must cope with both being
// absent: whatever depends on a model or a table is disabled.
TEST(Fenetre1Menus, WindowWithoutModelOrTableStillOffersItsAlwaysItems)
{
    QPointer<Fenetre1> f = new Fenetre1();
    Active(f);
    MenuBarInstance()->MenuBarSelected();
    const auto e = Etats();
    for (const char* n : kToujours) EXPECT_TRUE(e.at(n)) << n;
    for (const char* n : {"FileSave", "SaisieAddLine", "EditPaste", "SaisieCaract", "CopieVersbas"})
        EXPECT_FALSE(e.at(n)) << n;
    delete f.data();
}

// MenuBarSelected is not called here: activating a window must be enough to recompute the items.
// The two windows differ in kind, modified mark and editable mark, so each state checked has to
// flip at every switch.
TEST(Fenetre1Menus, ActivatingAWindowRecomputesTheSharedItemsForIt)
{
    QPointer<Fenetre1> revolution = Ouvre(52, true, true);
    QPointer<Fenetre1> plaque = Ouvre(41, false, false);
    // Both windows show the same item objects.
    EXPECT_EQ(revolution->FileSave(), plaque->FileSave());

    Active(revolution);
    EXPECT_TRUE(revolution->FileSave()->isEnabled());
    EXPECT_TRUE(revolution->SaisieAddLine()->isEnabled());
    EXPECT_EQ(revolution->SaisieCaract()->text(), "Characteristic of material");

    Active(plaque);
    EXPECT_FALSE(plaque->FileSave()->isEnabled());
    EXPECT_FALSE(plaque->SaisieAddLine()->isEnabled());
    EXPECT_EQ(plaque->SaisieCaract()->text(), "Charact of plates...");

    // A state set through one window stays for the other until its menus are used.
    plaque->FileSave()->setEnabled(false);
    // The item was just disabled through the other window. This model is still modified, so the
    // activation has to enable Save again.
    Active(revolution);
    EXPECT_TRUE(revolution->FileSave()->isEnabled());
    delete revolution.data();
    delete plaque.data();
}

TEST(Fenetre1Menus, OpeningAMenuOfTheFrontWindowAppliesItsRules)
{
    QPointer<Fenetre1> f = Ouvre(12, true, true);
    Active(f);
    f->itsContents->bModif = false;  // changed since the last recompute
    QMenu* fichier = MenuBarInstance()->Menus()[0];
    // popup() returns without waiting for a choice, unlike exec(), so the state can be read while
    // the menu is open.
    fichier->popup(f->mapToGlobal(QPoint(5, 5)));
    EXPECT_FALSE(f->FileSave()->isEnabled());
    fichier->hide();
    delete f.data();
}

TEST(Fenetre1Menus, CommandsGoToTheFrontWindowWithTheirResults)
{
    const SansDialogues sansDialogues;
    QPointer<Fenetre1> a = Ouvre(12, false, true);
    QPointer<Fenetre1> b = Ouvre(12, false, true);
    Active(b);
    // Both windows hold the same kind of model, so only the activation tells them apart.
    EXPECT_EQ(MenuBarInstance()->FenetreDevant(), b.data());
    // Clipboard commands count as handled, the others do not.
    const struct {
        const char* item;
        bool resultat;
    } cas[] = {
        {"EditCopy", true},       {"EditCut", true},        {"EditPaste", true},     {"EditClear", true},
        {"SaisieAddLine", false}, {"SaisieInsLine", false}, {"SaisieDelLine", false}, {"CopieVersbas", false},
        {"FileSave", false},      {"FileSaveAs", false},    {"FilePrint", false},    {"SaisiePref", false},
        {"SaisieCaract", false},  {"SaisieCodecouleurs", false},
    };
    for (const auto& c : cas) EXPECT_EQ(MenuBarInstance()->Execute(c.item), c.resultat) << c.item;
    // Items that no window binds run nothing here.
    for (const char* n : {"FileOpen", "FileNewB2D", "aproposkalvendora", "EditUndo", "b", "UntitledMenu8"})
        EXPECT_FALSE(MenuBarInstance()->Execute(n)) << n;

    delete b.data();
    // With the front window deleted, the one left must take over the commands once it is active.
    Active(a);
    EXPECT_TRUE(MenuBarInstance()->Execute("EditCopy"));
    delete a.data();
    // No document window left: nobody serves the window's items.
    EXPECT_FALSE(MenuBarInstance()->Execute("EditCopy"));
}

// A shortcut opens no menu, so the states must be brought up to date by the key press itself;
// otherwise it would act on those left by another window or an earlier table.
TEST(Fenetre1Menus, ShortcutsObeyTheRulesOfTheFrontWindow)
{
    const SansDialogues sansDialogues;
    QPointer<Fenetre1> f = Ouvre(12, false, false);  // a result table: no row commands
    Active(f);
    f->SaisieAddLine()->setEnabled(true);  // stale
    QTest::keyClick(f->Tableau(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(f->SaisieAddLine()->isEnabled());
    EXPECT_TRUE(f->EditCopy()->isEnabled());

    // The table and the modified mark change with no recompute in between: the next key press has
    // to notice both.
    f->Tableau()->ITableau(Table(true));
    f->itsContents->bModif = true;
    QTest::keyClick(f->Tableau(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(f->SaisieAddLine()->isEnabled());
    EXPECT_TRUE(f->FileSave()->isEnabled());
    delete f.data();
}

TEST(Fenetre1Menus, FileCommandsWithNoActiveWindowGoToTheWindowWhoseMenuBarWasUsed)
{
    const SansDialogues sansDialogues;
    QTemporaryDir dossier;
    // A filled Barre2D instead of the bare model used above, because this test writes the document
    // to a file. The QPointer lets the test see whether closing destroyed the window.
    const auto treillis = [] {
        auto m = std::make_shared<Barre2D>();
        m->iElemFin();
        auto* f = new Fenetre1();
        f->itsContents = m;
        f->MajWin();
        f->SetTab(m->cCORGu);
        return QPointer<Fenetre1>(f);
    };
    QPointer<Fenetre1> a = treillis();
    QPointer<Fenetre1> b = treillis();
    // Only B is modified, so Save can be enabled only if the rules were applied to B and not to A.
    b->itsContents->bModif = true;
    {
        // The window that had the activation goes: no window is active now.
        QWidget passe;
        passe.show();
        Active(&passe);
    }
    // A precondition of the whole test: with a window still active, the commands could reach B by
    // the activation and not by its menu bar.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QMenu* fichier = MenuBarInstance()->Menus()[0];
    // Chooses a File item through B's own menu bar, as a screen reader does.
    const auto choisit = [&](const char* nom) {
        // The File menu is shared by the windows, so the bar it is opened from is the only sign of
        // which document is meant. The item is then triggered directly, without going through
        // Execute.
        b->menuBar()->setActiveAction(fichier->menuAction());
        ASSERT_TRUE(fichier->isVisible());
        QAction* item = MenuBarInstance()->Item(QString::fromLatin1(nom));
        ASSERT_TRUE(item->isEnabled()) << nom;
        item->trigger();
        fichier->hide();
    };

    QWidget* pourImprimer = nullptr;
    // Records the window the dialog is opened for, which shows who received the command, and
    // returns false so that the dialog is not accepted.
    Fenetre1::DialogueImpression = [&](QPrinter&, QWidget* parent) {
        pourImprimer = parent;
        return false;
    };
    choisit("FilePrint");
    EXPECT_EQ(pourImprimer, b.data());

    const QString chemin = dossier.filePath(QStringLiteral("b.dat"));
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return chemin; };
    choisit("FileSave");
    EXPECT_EQ(b->myFile, chemin);
    EXPECT_FALSE(b->itsContents->bModif);
    EXPECT_TRUE(a->myFile.isEmpty());

    // Closing comes after saving, so B has no unsaved change left when it goes.
    choisit("FileClose");
    // Deletions put off with deleteLater wait for the event loop, which does not run here, so they
    // are delivered by hand. The next check accepts a window either destroyed or merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!b || !b->isVisible());
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isVisible());
    delete a.data();
    delete b.data();
}

TEST(Fenetre1Menus, ItemsPressedByAScreenReaderWithNoActiveWindowServeTheDocumentOfThatBar)
{
    const SansDialogues sansDialogues;
    QTemporaryDir dossier;
    const auto treillis = [] {
        auto m = std::make_shared<Barre2D>();
        m->iElemFin();
        auto* f = new Fenetre1();
        f->itsContents = m;
        f->MajWin();
        f->SetTab(m->cCORGu);
        return QPointer<Fenetre1>(f);
    };
    // A is the older window: the newest one is not where the commands must go.
    QPointer<Fenetre1> a = treillis();
    QPointer<Fenetre1> b = treillis();
    // Both are modified, so Save is available from either bar and a command sent to the wrong
    // window would show in that window's file name and mark.
    a->itsContents->bModif = b->itsContents->bModif = true;
    {
        QWidget passe;
        passe.show();
        Active(&passe);
    }
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const int64_t lignesA = a->Tableau()->Data()->NbLignes, lignesB = b->Tableau()->Data()->NbLignes;
    ASSERT_TRUE(a->Tableau()->Data()->bEditable);

    // Both line counts were taken beforehand: A must gain exactly one line and B none.
    menu_test::Presse(a->menuBar(), {"Data entry", "Add a line"});
    EXPECT_EQ(a->Tableau()->Data()->NbLignes, lignesA + 1);
    EXPECT_EQ(b->Tableau()->Data()->NbLignes, lignesB);

    const QString chemin = dossier.filePath(QStringLiteral("a.dat"));
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return chemin; };
    menu_test::Presse(a->menuBar(), {"File", "Save"});
    EXPECT_EQ(a->myFile, chemin);
    EXPECT_FALSE(a->itsContents->bModif);
    EXPECT_TRUE(b->myFile.isEmpty());
    EXPECT_TRUE(b->itsContents->bModif);
    // Saved, A offers no Save any more; B, still modified, does through its own bar.
    EXPECT_FALSE(MenuBarInstance()->Item("FileSave")->isEnabled());
    // A different path from A's, so that the last checks can tell whether B's save also renamed A.
    const QString cheminB = dossier.filePath(QStringLiteral("b.dat"));
    Fenetre1::ChoixFichierEnregistrement = [&](QWidget*, const QString&) { return cheminB; };
    menu_test::Presse(b->menuBar(), {"File", "Save"});
    EXPECT_EQ(b->myFile, cheminB);
    EXPECT_EQ(a->myFile, chemin);
    delete a.data();
    delete b.data();
}
