// The shared menu bar: its entries, their lookup, availability and dispatch to the
// window in front.
#include "ui/shell/Menu.h"
#include "ui/shell/MenuItems.h"

#include "PresseMenu.h"

#include <QAccessible>
#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What one entry of the bar must look like. The test walks this table and Menu::Items() side by
// side, so a row's position matters as much as its contents.
struct Entree {
    const char* nom;
    const char* parent;  // "" for a menu of the bar
    const char* texte;
    const char* raccourci;
    Menu::Genre genre;
    bool separateur;
};

// Short name that keeps the rows of the table on one line.
constexpr Menu::Genre S = Menu::Genre::Simple;

// The whole bar in menu order.
const Entree kBarre[] = {
    {"FileMenu", "", "File", "", S, false},
    {"FileNew", "FileMenu", "New", "", S, false},
    {"FileNewB2D", "FileNew", "Bars 2D", "", S, false},
    {"FileNewB3D", "FileNew", "Bars 3D", "", S, false},
    {"FileNewP2D", "FileNew", "Beams 2D", "", S, false},
    {"FileNewP3D", "FileNew", "Beams 3D", "", S, false},
    {"FileNewContPlane", "FileNew", "Plane stresses", "", S, false},
    {"FileNewDefplane", "FileNew", "Plane deformations", "", S, false},
    {"FileNewFlexPlaque", "FileNew", "Board flexion", "", S, false},
    {"FileNewSolideRevolution", "FileNew", "Solid of revolution", "", S, false},
    {"UntitledMenu9", "FileNew", "", "", S, false},
    {"FileOpen", "FileMenu", "Open...", "Ctrl+O", S, false},
    {"UntitledMenu2", "FileMenu", "-", "", S, true},
    {"FileClose", "FileMenu", "Close", "Ctrl+W", S, false},
    {"FileSave", "FileMenu", "Save", "Ctrl+S", S, false},
    {"FileSaveAs", "FileMenu", "Save as...", "", S, false},
    {"UntitledMenu1", "FileMenu", "-", "", S, true},
    {"FilePrintFt", "FileMenu", "Page setup...", "", S, false},
    {"FilePrint", "FileMenu", "Print...", "Ctrl+P", S, false},
    {"FileQuit", "FileMenu", "Quit", "Ctrl+Q", Menu::Genre::Quitter, false},
    {"UntitledMenu8", "FileMenu", "", "", S, false},
    {"Edition", "", "Edit", "", S, false},
    {"EditUndo", "Edition", "Undo", "Ctrl+Z", S, false},
    {"UntitledMenu0", "Edition", "-", "", S, true},
    {"EditCut", "Edition", "Cut", "Ctrl+X", S, false},
    {"EditCopy", "Edition", "Copy", "Ctrl+C", S, false},
    {"EditPaste", "Edition", "Paste", "Ctrl+V", S, false},
    {"EditClear", "Edition", "Clear", "Del", S, false},
    {"UntitledMenu7", "Edition", "", "", S, false},
    {"Saisie", "", "Data entry", "", S, false},
    {"SaisieAddLine", "Saisie", "Add a line", "Ctrl+L", S, false},
    {"SaisieInsLine", "Saisie", "Insert line(s)", "Ctrl+I", S, false},
    {"SaisieDelLine", "Saisie", "Delete line(s)", "Ctrl+D", S, false},
    {"CopieVersbas", "Saisie", "Copy down", "Ctrl+B", S, false},
    {"b", "Saisie", "-", "", S, true},
    {"SaisieCaract", "Saisie", "Charact of plates...", "", S, false},
    {"SaisieCodecouleurs", "Saisie", "Colors code...", "", S, false},
    {"d", "Saisie", "-", "", S, true},
    {"SaisiePref", "Saisie", "Preferences...", "", Menu::Genre::Preferences, false},
    {"aproposkalvendora", "Saisie", "About Kalvendora...", "", Menu::Genre::Application, false},
};

// The name of the menu that holds an entry ("" for the bar's own menus).
QString Parent(QAction* a)
{
    // An action is associated with each widget it was added to. The bar's own menus were added to
    // menu bars only, which the cast rejects, so they fall through to the empty name.
    for (QObject* w : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(w)) return m->objectName();
    return QString();
}

// A plain top-level window that registers its handlers with the bar, as windows do.
struct FenetreEssai {
    // The handlers registered below capture this object, so it must stay at one address for as
    // long as the window lives.
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QMenuBar* barre = nullptr;
    int ajouts = 0;
    // Read each time availability is computed, so a test can change the answer without registering
    // the handler again.
    bool activeAjout = true;

    explicit FenetreEssai(const char* nom)
    {
        w->setObjectName(QString::fromLatin1(nom));
        barre = MenuBarInstance()->NouvelleBarre(w.get());
        w->resize(300, 200);
        // The handler only counts its runs, which tells a test which window received the command.
        MenuBarInstance()->AddMenuHandler(w.get(), "SaisieAddLine", [this] {
            ++ajouts;
            return false;
        });
        // Availability is written on the shared action itself: after this runs, every bar shows
        // this window's answer until another computation replaces it.
        MenuBarInstance()->SetMenuBarSelected(w.get(), [this] {
            MenuBarInstance()->Item("SaisieAddLine")->setEnabled(activeAjout);
        });
        w->show();
    }
    void Active()
    {
        // Activation is asynchronous on most platforms. Without the wait, a key sent next could
        // arrive while another window is still the active one.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
};

}  // namespace

TEST(Menu, BuiltOnceWithItsFortyEntriesInMenuOrder)
{
    Menu* bar = MenuBarInstance();
    // Both calls must give the same object, since windows share the actions and their state.
    ASSERT_EQ(bar, MenuBarInstance());
    ASSERT_EQ(bar->Menus().size(), 3);

    const QList<QAction*> items = bar->Items();
    // Fatal on a mismatch, because the loop below indexes kBarre with the positions of items.
    ASSERT_EQ(items.size(), int(std::size(kBarre)));
    QSet<QString> noms;
    // The order is depth first: a submenu's entries follow it directly. FileNew is at 1, its
    // entries run from 2 to 10, and FileOpen comes at 11.
    for (int i = 0; i < items.size(); ++i) {
        const Entree& e = kBarre[i];
        QAction* a = items[i];
        SCOPED_TRACE(e.nom);
        EXPECT_EQ(a->objectName(), QString::fromLatin1(e.nom));
        EXPECT_EQ(Parent(a), QString::fromLatin1(e.parent));
        EXPECT_EQ(a->text(), QString::fromLatin1(e.texte));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(e.raccourci)));
        EXPECT_EQ(bar->GenreItem(a), e.genre);
        EXPECT_EQ(a->isSeparator(), e.separateur);
        EXPECT_TRUE(a->isVisible());
        // Quit is the one entry the bar makes available by itself; the others wait for a handler.
        EXPECT_EQ(bar->AutoEnable(a), std::string(e.nom) == "FileQuit");
        noms.insert(a->objectName());
    }
    // Lookup goes by name, so a duplicate would hide an entry. The set drops duplicates and would
    // then be smaller than the list.
    EXPECT_EQ(noms.size(), items.size());
}

TEST(Menu, ShortcutsAreCtrlWithOneLetterAndAllDifferent)
{
    // Edit > Clear takes the desktop's Delete key, as table editors do.
    EXPECT_EQ(MenuItems::EditClear()->shortcuts(), QKeySequence::keyBindings(QKeySequence::Delete));
    QSet<QString> vus;
    for (QAction* a : MenuBarInstance()->Items()) {
        // Clear is left out because its Delete key has neither Ctrl nor a letter.
        if (a->shortcut().isEmpty() || a == MenuItems::EditClear()) continue;
        // One key press, not a sequence of several as QKeySequence allows.
        EXPECT_EQ(a->shortcut().count(), 1);
        const QKeyCombination k = a->shortcut()[0];
        EXPECT_EQ(k.keyboardModifiers(), Qt::ControlModifier) << a->objectName().toStdString();
        EXPECT_GE(k.key(), Qt::Key_A);
        EXPECT_LE(k.key(), Qt::Key_Z);
        vus.insert(a->shortcut().toString());
    }
    // Five in File (O, W, S, P, Q), four in Edit (Z, X, C, V) and four in Data entry (L, I, D, B).
    // Two entries sharing a key would give 12.
    EXPECT_EQ(vus.size(), 13);
}

TEST(Menu, LookupFindsEntriesAtAnyDepthAsTheSameObjects)
{
    Menu* bar = MenuBarInstance();
    QAction* b2d = bar->Item("FileNewB2D");
    ASSERT_NE(b2d, nullptr);
    EXPECT_EQ(Parent(b2d), "FileNew");
    EXPECT_EQ(b2d, MenuItems::FileNewB2D());
    EXPECT_EQ(MenuItems::FileOpen(), bar->Item("FileOpen"));
    EXPECT_EQ(MenuItems::FileNew(), bar->Item("FileNew"));
    ASSERT_NE(MenuItems::FileNew(), nullptr);
    EXPECT_NE(MenuItems::FileNew()->menu(), nullptr);

    // Function pointers rather than results, so that each lookup can be run twice and its two
    // answers compared.
    const struct {
        QAction* (*lookup)();
        const char* nom;
    } cas[] = {
        {MenuItems::FileNew, "FileNew"}, {MenuItems::FileNewB2D, "FileNewB2D"},
        {MenuItems::FileNewB3D, "FileNewB3D"}, {MenuItems::FileNewP2D, "FileNewP2D"},
        {MenuItems::FileNewP3D, "FileNewP3D"}, {MenuItems::FileNewContPlane, "FileNewContPlane"},
        {MenuItems::FileNewDefplane, "FileNewDefplane"},
        {MenuItems::FileNewFlexPlaque, "FileNewFlexPlaque"},
        {MenuItems::FileNewSolideRevolution, "FileNewSolideRevolution"},
        {MenuItems::FileOpen, "FileOpen"}, {MenuItems::FilePrintFt, "FilePrintFt"},
        {MenuItems::aproposkalvendora, "aproposkalvendora"}, {MenuItems::FileClose, "FileClose"},
        {MenuItems::SaisieAddLine, "SaisieAddLine"}, {MenuItems::SaisieInsLine, "SaisieInsLine"},
        {MenuItems::SaisieDelLine, "SaisieDelLine"}, {MenuItems::EditCut, "EditCut"},
        {MenuItems::EditCopy, "EditCopy"}, {MenuItems::EditPaste, "EditPaste"},
        {MenuItems::EditClear, "EditClear"},
    };
    for (const auto& c : cas) {
        QAction* a = c.lookup();
        ASSERT_NE(a, nullptr) << c.nom;
        EXPECT_EQ(a->objectName(), QString::fromLatin1(c.nom));
        EXPECT_EQ(a, c.lookup());
        // Quit and Preferences, which have kinds of their own, are not in this table, so About is
        // the sole exception here.
        EXPECT_EQ(bar->GenreItem(a), std::string(c.nom) == "aproposkalvendora"
                                         ? Menu::Genre::Application
                                         : Menu::Genre::Simple);
    }
    EXPECT_EQ(bar->Item("NoSuchItem"), nullptr);
}

TEST(Menu, EveryWindowShowsTheSameThreeMenus)
{
    QWidget a, b;
    QMenuBar* ba = MenuBarInstance()->NouvelleBarre(&a);
    QMenuBar* bb = MenuBarInstance()->NouvelleBarre(&b);
    ASSERT_EQ(ba->actions().size(), 3);
    ASSERT_EQ(bb->actions().size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The same action objects, not copies with equal texts: a change made through one window's
        // bar shows in the others.
        EXPECT_EQ(ba->actions()[i], bb->actions()[i]);
        EXPECT_EQ(ba->actions()[i]->menu(), MenuBarInstance()->Menus()[i]);
    }
    EXPECT_EQ(ba->actions()[0]->text(), "File");
    EXPECT_EQ(ba->actions()[1]->text(), "Edit");
    EXPECT_EQ(ba->actions()[2]->text(), "Data entry");
}

TEST(Menu, NothingButQuitAndTheMenusIsAvailableUntilAHandlerEnablesIt)
{
    Menu* bar = MenuBarInstance();
    // The bar outlives each test, so a handler set elsewhere could still be in place and would
    // enable entries here.
    bar->SetApplicationMenuBarSelected({});
    // Start from everything enabled, so that the pass below has to switch entries off and cannot
    // succeed on their initial state.
    for (QAction* a : bar->Items()) a->setEnabled(true);
    bar->MenuBarSelected();
    for (QAction* a : bar->Items()) {
        // Menus() holds the three menus of the bar only. FileNew has a submenu but is not among
        // them, so it must be disabled like a plain command.
        const bool menu = bar->Menus().contains(a->menu());
        EXPECT_EQ(a->isEnabled(), menu || a->objectName() == "FileQuit")
            << a->objectName().toStdString();
    }

    bar->SetApplicationMenuBarSelected([bar] {
        bar->Item("FileOpen")->setEnabled(true);
        bar->Item("FileNew")->setEnabled(true);
    });
    bar->MenuBarSelected();
    EXPECT_TRUE(bar->Item("FileOpen")->isEnabled());
    EXPECT_TRUE(bar->Item("FileNew")->isEnabled());
    EXPECT_FALSE(bar->Item("EditUndo")->isEnabled());
    EXPECT_FALSE(bar->Item("FileSave")->isEnabled());
    // An empty function removes the handler, leaving the shared bar neutral for the next test.
    bar->SetApplicationMenuBarSelected({});
}

TEST(Menu, ShortcutRunsTheHandlerOfTheFrontWindowOnly)
{
    FenetreEssai a("A"), b("B");
    a.Active();
    // Both windows bind the same shared action, so the counters show whether the front window was
    // chosen: A gets one run here, then B gets two while A stays at one.
    QTest::keyClick(a.w.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(a.ajouts, 1);
    EXPECT_EQ(b.ajouts, 0);

    b.Active();
    QTest::keyClick(b.w.get(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(b.w.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(a.ajouts, 1);
    EXPECT_EQ(b.ajouts, 2);
}

TEST(Menu, ShortcutObeysTheStateAtTheMomentOfTheKey)
{
    FenetreEssai a("A");
    a.Active();
    // The key press must recompute availability before it decides, otherwise this leftover state
    // would let the command through.
    MenuBarInstance()->Item("SaisieAddLine")->setEnabled(true);  // stale: the handler says no
    a.activeAjout = false;
    QTest::keyClick(a.w.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(a.ajouts, 0);
    EXPECT_FALSE(MenuBarInstance()->Item("SaisieAddLine")->isEnabled());

    a.activeAjout = true;  // no menu was opened since: the key itself brings it up to date
    QTest::keyClick(a.w.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(a.ajouts, 1);
}

TEST(Menu, OpeningAMenuRecomputesAvailability)
{
    FenetreEssai a("A");
    a.Active();
    a.activeAjout = false;
    // Fixes the starting point: the entry is known to be disabled before the menu opens.
    MenuBarInstance()->MenuBarSelected();
    ASSERT_FALSE(MenuBarInstance()->Item("SaisieAddLine")->isEnabled());
    a.activeAjout = true;
    QMenu* saisie = MenuBarInstance()->Menus()[2];
    // Nothing but popup() is called after the flag changes, so the opening itself must trigger the
    // computation.
    saisie->popup(a.w->mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(MenuBarInstance()->Item("SaisieAddLine")->isEnabled());
    saisie->hide();
}

TEST(Menu, ApplicationHandlerServesItemsNoWindowBinds)
{
    FenetreEssai a("A");
    a.Active();
    int ouvertures = 0;
    Menu* bar = MenuBarInstance();
    // The handler refers to a local counter, so it must be removed before the test returns; the
    // empty function at the end does that.
    bar->AddApplicationMenuHandler("FileOpen", [&] {
        ++ouvertures;
        return false;
    });
    bar->SetApplicationMenuBarSelected([bar] { bar->Item("FileOpen")->setEnabled(true); });
    QTest::keyClick(a.w.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(ouvertures, 1);
    EXPECT_EQ(a.ajouts, 0);
    // An item nobody serves runs nothing.
    EXPECT_FALSE(bar->Execute("UntitledMenu7"));
    // Separators have names too and can be looked up, but no handler is bound to them.
    EXPECT_FALSE(bar->Execute("b"));
    bar->AddApplicationMenuHandler("FileOpen", {});
    bar->SetApplicationMenuBarSelected({});
}

TEST(Menu, AClosedWindowLeavesNoHandlerBehind)
{
    auto a = std::make_unique<FenetreEssai>("A");
    a->Active();

    // The window goes first, while the object its handlers captured still exists. Destroying the
    // window is what must unregister them, as no explicit call does it.
    a->w.reset();
    a.reset();
    // Would call into the destroyed window if its handlers were kept.
    MenuBarInstance()->MenuBarSelected();
    // False means that no handler was found for the command.
    EXPECT_FALSE(MenuBarInstance()->Execute("SaisieAddLine"));

}

namespace {

// A window that refuses to close, so that Quit must not end the program.
class Refuse : public QWidget {
public:
    int demandes = 0;
    bool enQuitter = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++demandes;
        // Read during the request, because the flag is back to false by the time the test regains
        // control.
        enQuitter = MenuBarInstance()->EnQuitter();
        // Refusing the event keeps the window open and cancels the quit.
        e->ignore();
    }
};

}  // namespace

TEST(Menu, QuitNeedsNoHandlerAndAsksEveryWindowToClose)
{
    Menu* bar = MenuBarInstance();
    // With no application handler and none from the window, Quit has to work on the bar's own
    // rule.
    bar->SetApplicationMenuBarSelected({});
    Refuse w;
    bar->NouvelleBarre(&w);
    w.resize(300, 200);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(bar->Item("FileQuit")->isEnabled());
    // Exactly one request: asking the same window twice could show a user the same question twice.
    EXPECT_EQ(w.demandes, 1);
    EXPECT_TRUE(w.enQuitter);
    // A refused quit must clear the flag, or a later ordinary close would be taken for part of a
    // quit.
    EXPECT_FALSE(bar->EnQuitter());
    EXPECT_TRUE(w.isVisible());
}

namespace {

// Leaves the program with no active window, as at start before any click or while a
// screen reader drives it: a window that took the activation goes away.
void AucuneFenetreActive()
{
    // Destroyed on return, and the activation goes with it. The windows of the test are shown but
    // not activated afterwards; tests that depend on this check activeWindow() themselves.
    QWidget passe;
    passe.resize(50, 50);
    passe.show();
    passe.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&passe));
}

}  // namespace

TEST(Menu, ACommandGoesToTheWindowWhoseMenuBarWasUsedActiveOrNot)
{
    FenetreEssai a("A"), b("B");
    a.activeAjout = false;  // A would not offer the command
    // With A active, the bar that was used must win over the active window. With none active, it
    // is the only clue to the target.
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "A active" : "no window active");
        a.ajouts = b.ajouts = 0;
        if (active)
            a.Active();
        else
            AucuneFenetreActive();
        ASSERT_EQ(QApplication::activeWindow(), active ? a.w.get() : nullptr);
        // B's Data entry menu opened from B's bar: B's rules make the item available.
        QMenu* saisie = MenuBarInstance()->Menus()[2];
        // Opens the menu as a click on B's bar would. Calling popup() on the shared menu would not
        // tell which bar was used.
        b.barre->setActiveAction(saisie->menuAction());
        ASSERT_TRUE(saisie->isVisible());
        QAction* ajout = MenuBarInstance()->Item("SaisieAddLine");
        EXPECT_TRUE(ajout->isEnabled());
        // Triggered while the menu is still open, as when a user picks the item.
        ajout->trigger();
        saisie->hide();
        EXPECT_EQ(b.ajouts, 1);
        EXPECT_EQ(a.ajouts, 0);
    }
}

TEST(Menu, WithNoWindowActiveTheItemsShowWhatTheNewestWindowsBarOffers)
{
    // The order of declaration matters: B is built last and so is the newest window, whose rules
    // are expected below.
    FenetreEssai a("A"), b("B");
    // A and B must give different answers, otherwise an enabled item would not show whose rules
    // were applied.
    a.activeAjout = false;
    // As at start, or under a screen reader: nobody has clicked a window.
    AucuneFenetreActive();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    MenuBarInstance()->MenuBarSelected();
    EXPECT_TRUE(MenuBarInstance()->Item("SaisieAddLine")->isEnabled());
    // B's rules say nothing of Save, so it stays disabled.
    EXPECT_FALSE(MenuBarInstance()->Item("FileSave")->isEnabled());
    EXPECT_TRUE(MenuBarInstance()->Item("FileQuit")->isEnabled());
}

TEST(Menu, AnItemPressedByAScreenReaderServesTheWindowWhoseBarHoldsIt)
{
    FenetreEssai a("A"), b("B");
    a.activeAjout = false;  // A's rules refuse the command, B's offer it
    const struct {
        const char* active;  // "" for none
        // The active window and the bar used vary independently. For {"A", true}, A is active but
        // B's bar is pressed: B's counter goes to 1 and A's stays at 0.
        bool parB;           // pressed in B's bar, else in A's
    } cas[] = {{"", true}, {"", false}, {"A", true}, {"B", false}, {"B", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string("active ") + c.active + (c.parB ? ", B's bar" : ", A's bar"));
        a.ajouts = b.ajouts = 0;
        if (std::string(c.active) == "A")
            a.Active();
        else if (std::string(c.active) == "B")
            b.Active();
        else
            AucuneFenetreActive();
        menu_test::Presse(c.parB ? b.barre : a.barre, {"Data entry", "Add a line"});
        // Pressing in A's bar runs nothing, whichever window is active, because A's rules refuse
        // the command. It must not fall back to B, which would accept it.
        EXPECT_EQ(b.ajouts, c.parB ? 1 : 0);
        EXPECT_EQ(a.ajouts, 0);
        // The shared item now shows what the bar that was used offers.
        EXPECT_EQ(MenuBarInstance()->Item("SaisieAddLine")->isEnabled(), c.parB);
        // The command runs without leaving a menu open on the screen.
        for (QMenu* m : MenuBarInstance()->Menus()) EXPECT_FALSE(m->isVisible());
    }
}

TEST(Menu, EachBarShowsAScreenReaderItsOwnTreeOfTheSharedItems)
{
    FenetreEssai a("A"), b("B");
    const QStringList chemin{"File", "New", "Bars 2D"};
    QAccessibleInterface* ia = menu_test::ItemAccessible(a.barre, chemin);
    QAccessibleInterface* ib = menu_test::ItemAccessible(b.barre, chemin);
    ASSERT_NE(ia, nullptr);
    ASSERT_NE(ib, nullptr);
    // One shared action needs an accessible object for each bar, since an object has a single
    // parent and could not lead back to two windows.
    EXPECT_NE(ia, ib);
    EXPECT_NE(QAccessible::uniqueId(ia), QAccessible::uniqueId(ib));
    // Up the tree: the item sits in B's bar, in B's window.
    QAccessibleInterface* haut = ib;
    QStringList noms;
    while (haut && haut->role() != QAccessible::MenuBar) {
        // The climb goes from leaf to root, so names are prepended to come out as File, New, Bars
        // 2D. The levels that are not menu items add no name.
        if (haut->role() == QAccessible::MenuItem) noms.prepend(haut->text(QAccessible::Name));
        QAccessibleInterface* p = haut->parent();
        ASSERT_NE(p, nullptr);
        // The links must agree both ways: a parent that does not list its child would break
        // navigation down the tree.
        EXPECT_GE(p->indexOfChild(haut), 0);
        haut = p;
    }
    ASSERT_NE(haut, nullptr);
    EXPECT_EQ(haut->object(), b.barre);
    EXPECT_EQ(noms, chemin);
    EXPECT_EQ(ib->window(), b.w->windowHandle());
    // Read from the shared item.
    EXPECT_EQ(ib->role(), QAccessible::MenuItem);
    QAction* b2d = MenuBarInstance()->Item("FileNewB2D");
    // The interface obtained earlier is not fetched again, so it has to read the action's state
    // live rather than keep a copy.
    b2d->setEnabled(false);
    EXPECT_TRUE(ib->state().disabled);
    b2d->setEnabled(true);
    EXPECT_FALSE(ib->state().disabled);
    EXPECT_EQ(menu_test::ItemAccessible(b.barre, {"File", "Open..."})->text(QAccessible::Accelerator),
              QKeySequence("Ctrl+O").toString(QKeySequence::NativeText));
    // An entry with a submenu can be opened but not pressed, so showing the menu is the one action
    // it announces.
    EXPECT_EQ(menu_test::ItemAccessible(b.barre, {"File", "New"})->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::showMenuAction()});
}

TEST(Menu, ShowingAMenuThroughAScreenReaderOpensItFromThatBar)
{
    Menu* bar = MenuBarInstance();
    // New must be available for its submenu to open, and the test windows do not enable it
    // themselves.
    bar->SetApplicationMenuBarSelected([bar] { bar->Item("FileNew")->setEnabled(true); });
    FenetreEssai a("A"), b("B");
    AucuneFenetreActive();
    QMenu* fichier = MenuBarInstance()->Menus()[0];
    QAccessibleInterface* nouveau = menu_test::ItemAccessible(b.barre, {"File", "New"});
    ASSERT_NE(nouveau, nullptr);
    nouveau->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(fichier->isVisible());
    EXPECT_EQ(b.barre->activeAction(), fichier->menuAction());
    // B counts as the front window through the use of its bar, although no window is active.
    EXPECT_EQ(MenuBarInstance()->FenetreDevant(), b.w.get());
    EXPECT_EQ(fichier->activeAction(), MenuBarInstance()->Item("FileNew"));
    EXPECT_TRUE(MenuBarInstance()->Item("FileNew")->menu()->isVisible());
    // The submenu is closed before the menu that holds it, then the application handler is
    // removed.
    MenuBarInstance()->Item("FileNew")->menu()->hide();
    fichier->hide();
    bar->SetApplicationMenuBarSelected({});
}

TEST(Menu, AltWithTheFirstLetterOfAMenuAndF10OpenTheMenusFromTheKeyboard)
{
    FenetreEssai a("A");
    // A focused text field would reveal a menu key that also typed its letter. The window owns the
    // field and deletes it.
    auto* champ = new QLineEdit(a.w.get());
    champ->move(10, 40);
    champ->show();
    a.Active();
    champ->setFocus();
    // Each row gives a key, its modifiers and the index of the menu it opens. F10 has no letter to
    // choose by and opens the first one, File.
    const struct {
        Qt::Key touche;
        Qt::KeyboardModifiers mods;
        int menu;
    } cas[] = {{Qt::Key_F, Qt::AltModifier, 0}, {Qt::Key_E, Qt::AltModifier, 1}, {Qt::Key_D, Qt::AltModifier, 2},
               {Qt::Key_F10, Qt::NoModifier, 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.menu);
        QMenu* m = MenuBarInstance()->Menus()[c.menu];
        // Sent to the field rather than the bar, as happens when a user is typing.
        QTest::keyClick(champ, c.touche, c.mods);
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(a.barre->activeAction(), m->menuAction());
        // Closed before the next row, since an open menu would take the following key itself.
        m->hide();
        EXPECT_TRUE(champ->text().isEmpty());  // the letter typed nothing
    }
    // The captions stay as they are shown.
    EXPECT_EQ(a.barre->actions()[0]->text(), "File");
    // No "&" mark was added to the texts to obtain the Alt keys.
    EXPECT_EQ(a.barre->actions()[2]->text(), "Data entry");
}

TEST(Menu, SeparatorsArePlainLinesAndEmptyItemsTakeNoRow)
{
    // The height of a plain separator, drawn by the same style without a caption.
    QMenu temoin;
    // Heights depend on the style, so the reference menu must use the one the real menus have.
    temoin.setStyle(MenuBarInstance()->Menus()[0]->style());
    temoin.addAction(QStringLiteral("New"));
    // Placed between two items because QMenu collapses separators at either end of a menu, which
    // would leave nothing to measure.
    QAction* ligne = temoin.addSeparator();
    temoin.addAction(QStringLiteral("Open..."));
    // Shown so that the rows are laid out before their geometry is read.
    temoin.popup(QPoint(10, 10));
    const int hauteurLigne = temoin.actionGeometry(ligne).height();
    ASSERT_GT(hauteurLigne, 0);

    for (QMenu* m : MenuBarInstance()->Menus()) {
        m->popup(QPoint(10, 10));
        // Starts empty and grows to enclose the real items; uniting an empty rectangle with a row
        // gives that row.
        QRect bas;
        for (QAction* a : m->actions()) {
            SCOPED_TRACE(a->objectName().toStdString());
            const QRect r = m->actionGeometry(a);
            // Tested first because the separators carry the text "-". A style that draws it as a
            // caption would make the row taller than the reference line.
            if (a->isSeparator()) {
                EXPECT_EQ(r.height(), hauteurLigne);
            } else if (a->text().isEmpty()) {
                // Entries without a text, such as UntitledMenu7 at the end of Edit, keep their
                // place in the list but must occupy no space.
                EXPECT_TRUE(r.isEmpty());
            } else {
                EXPECT_GT(r.height(), 0);
                bas = bas.united(r);
            }
        }
        // The menu ends with its last real item: no blank row below it.
        EXPECT_LE(m->height() - bas.bottom(), hauteurLigne + 12) << m->objectName().toStdString();
        m->hide();
    }
    temoin.hide();
}
