/*
 * Builds one set of menus and actions, shares it among the bars of several windows, and routes a
 * chosen action to a handler found by the action's object name. The window used last is remembered
 * in fenetreUtilisee_, and FenetreDevant turns it into the window to serve. MenuBarSelected
 * disables the items and lets the handlers enable what applies; Choisi then runs Execute and
 * recomputes. Code that acts for a given window must set fenetreUtilisee_ before calling
 * MenuBarSelected, or availability and handler would be those of another window.
 */
#include "ui/shell/Menu.h"

#include "common/TextesLocalises.h"
#include "ui/shell/Commande.h"
#include "ui/shell/MenusAccessibles.h"
#include "ui/shell/StyleMenus.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Dynamic property that marks an action as exempt from the disabling in MenuBarSelected; Quit
// alone gets true.
const char* const kAutoEnable = "autoEnable";

QString Q(const std::string& s) { return QString::fromStdString(s); }

Menu* instance = nullptr;

// The menus are widgets: they must go while the QApplication still exists.
void DetruitInstance()
{
    // Clearing the pointer lets a later application in the same process build a new menu bar.
    delete instance;
    instance = nullptr;
}

}  // namespace

Menu* MenuBarInstance()
{
    if (!instance) {
        auto* bar = new Menu();
        instance = bar;  // kept only once fully built
        // Qt runs the routine while the application object is being destroyed.
        qAddPostRoutine(DetruitInstance);
    }
    return instance;
}

Menu::Menu()
{
    setObjectName(QStringLiteral("Menu"));
    // The call order is the left-to-right order of the menus in each bar, since each builder
    // appends to menus_.
    Untitled0();
    Untitled1();
    Untitled2();
    // Nothing is available until a MenuBarSelected handler says so.
    for (QAction* item : Items())
        if (!AutoEnable(item) && !menus_.contains(item->menu())) item->setEnabled(false);

    MenusAccessibles::Installe();
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        // When the focus leaves the program there is no active window; the last one used then
        // stays remembered.
        if (QWidget* active = QApplication::activeWindow()) fenetreUtilisee_ = active;
        MenuBarSelected();
    });
}

Menu::~Menu()
{
    // The application may already be gone, and qApp is then null.
    if (qApp) qApp->removeEventFilter(this);
    // Sub-menu first: its menu action belongs to the File menu.
    for (int i = tousMenus_.size() - 1; i >= 0; --i) delete tousMenus_[i];
}

// Creates a menu without a parent widget, because several bars share it; tousMenus_ owns it and
// the destructor deletes it. With a `parent` it becomes a sub-menu and stays out of menus_, so the
// bars do not show it at top level.
QMenu* Menu::NouveauMenu(const QString& nom, const QString& texte, QMenu* parent)
{
    auto* m = new QMenu(texte);
    m->setObjectName(nom);
    if (!style_) {
        style_ = new StyleMenus;
        // setStyle does not take ownership. As a child of this object the style is deleted after
        // the destructor's body, once the menus that use it are gone.
        style_->setParent(this);
    }
    m->setStyle(style_);
    QAction* a = m->menuAction();
    a->setObjectName(nom);
    a->setProperty(kAutoEnable, false);
    a->setMenuRole(QAction::NoRole);
    a->setVisible(true);
    // The menu's own action is registered like an item, so Items, Item and GenreItem treat both
    // alike.
    genres_.insert(a, Genre::Simple);
    tousMenus_.append(m);
    if (parent)
        parent->addMenu(m);
    else
        menus_.append(m);
    connect(m, &QMenu::aboutToShow, this, [this] {
        // Opened from a window's bar: that window serves the commands, active or not.
        if (QWidget* f = FenetreDeLaBarreOuverte()) fenetreUtilisee_ = f;
        MenuBarSelected();
    });
    return m;
}

// Creates an action, records its kind and connects it. `nom` is the key under which handlers are
// registered, so renaming an item here cuts it off from its handler.
QAction* Menu::NouvelItem(QMenu* parent, const QString& nom, const QString& texte,
                          const QString& raccourci, Genre genre)
{
    auto* a = new QAction(this);
    a->setObjectName(nom);
    a->setProperty(kAutoEnable, genre == Genre::Quitter);
    a->setText(texte);
    a->setVisible(true);
    // Portable text reads "Ctrl+O" the same in any interface language; on macOS Qt maps Ctrl to
    // the Command key.
    if (!raccourci.isEmpty()) a->setShortcut(QKeySequence(raccourci, QKeySequence::PortableText));
    // On macOS the roles move Quit, Preferences and About into the application menu; NoRole keeps
    // Qt from moving an item because of its caption.
    switch (genre) {
    case Genre::Quitter: a->setMenuRole(QAction::QuitRole); break;
    case Genre::Preferences: a->setMenuRole(QAction::PreferencesRole); break;
    case Genre::Application: a->setMenuRole(QAction::AboutRole); break;
    case Genre::Simple: a->setMenuRole(QAction::NoRole); break;
    }
    genres_.insert(a, genre);
    parent->addAction(a);
    // Quit skips Choisi and Execute, so a handler registered under its name would not run from the
    // menu.
    if (genre == Genre::Quitter)
        connect(a, &QAction::triggered, this, [this] { Quitter(); });
    else
        connect(a, &QAction::triggered, this, [this, a] { Choisi(a); });
    return a;
}

QAction* Menu::NouveauSeparateur(QMenu* parent, const QString& nom)
{
    // Going through NouvelItem gives the separator a name and a kind too; Choisi and ChoisiDepuis
    // refuse to run it.
    QAction* a = NouvelItem(parent, nom, QStringLiteral("-"));
    a->setSeparator(true);
    return a;
}

// Searches tousMenus_, not menus_, so that the New sub-menu is found as well.
QMenu* Menu::SousMenu(const QString& nom) const
{
    for (QMenu* m : tousMenus_)
        if (m->objectName() == nom) return m;
    return nullptr;
}

void Menu::Untitled0()
{
    using namespace ItemsMenus;
    // The File menu must exist before the next line looks it up as the parent of New. Adding New
    // at once also makes it the first entry.
    NouveauMenu(QStringLiteral("FileMenu"), Q(Mfichier()), nullptr);
    NouveauMenu(QStringLiteral("FileNew"), Q(Mnouveau()), SousMenu(QStringLiteral("FileMenu")));
    // Pairs each item name with the function that gives its caption. A function pointer carries no
    // default argument, so the loop passes one explicitly.
    const struct {
        const char* nom;
        std::string (*texte)(const std::string&);
    } modeles[] = {
        {"FileNewB2D", Mbarres2D},
        {"FileNewB3D", Mbarres3D},
        {"FileNewP2D", Mpoutres2D},
        {"FileNewP3D", Mpoutres3D},
        {"FileNewContPlane", Mcontraintesplanes},
        {"FileNewDefplane", Mdeformationsplanes},
        {"FileNewFlexPlaque", MFlexPlaque},
        {"FileNewSolideRevolution", MsolideRevolution},
    };
    for (const auto& m : modeles)
        NouvelItem(SousMenu(QStringLiteral("FileNew")), QString::fromLatin1(m.nom), Q(m.texte({})));
    NouvelItem(SousMenu(QStringLiteral("FileNew")), QStringLiteral("UntitledMenu9"), QString());

    QMenu* f = SousMenu(QStringLiteral("FileMenu"));
    NouvelItem(f, QStringLiteral("FileOpen"), Q(Mouvrir()), QStringLiteral("Ctrl+O"));
    NouveauSeparateur(f, QStringLiteral("UntitledMenu2"));
    NouvelItem(f, QStringLiteral("FileClose"), Q(Mfermer()), QStringLiteral("Ctrl+W"));
    NouvelItem(f, QStringLiteral("FileSave"), Q(Msauvegarder()), QStringLiteral("Ctrl+S"));
    NouvelItem(f, QStringLiteral("FileSaveAs"), Q(Msauvegardersous()));
    NouveauSeparateur(f, QStringLiteral("UntitledMenu1"));
    NouvelItem(f, QStringLiteral("FilePrintFt"), Q(MformatImpression()));
    NouvelItem(f, QStringLiteral("FilePrint"), Q(Mimpression()), QStringLiteral("Ctrl+P"));
    NouvelItem(f, QStringLiteral("FileQuit"), Q(Mquitter()), QStringLiteral("Ctrl+Q"), Genre::Quitter);
    NouvelItem(f, QStringLiteral("UntitledMenu8"), QString());
}

void Menu::Untitled1()
{
    using namespace ItemsMenus;
    NouveauMenu(QStringLiteral("Edition"), Q(Medition()), nullptr);
    QMenu* e = SousMenu(QStringLiteral("Edition"));
    NouvelItem(e, QStringLiteral("EditUndo"), Q(Mannuler()), QStringLiteral("Ctrl+Z"));
    NouveauSeparateur(e, QStringLiteral("UntitledMenu0"));
    NouvelItem(e, QStringLiteral("EditCut"), Q(Mcouper()), QStringLiteral("Ctrl+X"));
    NouvelItem(e, QStringLiteral("EditCopy"), Q(Mcopier()), QStringLiteral("Ctrl+C"));
    NouvelItem(e, QStringLiteral("EditPaste"), Q(Mcoller()), QStringLiteral("Ctrl+V"));
    // The desktop's Delete key clears, as in every table editor; in the cell editor
    // the line keeps it for its own text.
    NouvelItem(e, QStringLiteral("EditClear"), Q(Meffacer()))->setShortcuts(QKeySequence::Delete);
    NouvelItem(e, QStringLiteral("UntitledMenu7"), QString());
}

void Menu::Untitled2()
{
    using namespace ItemsMenus;
    NouveauMenu(QStringLiteral("Saisie"), Q(Msaisie()), nullptr);
    QMenu* s = SousMenu(QStringLiteral("Saisie"));
    NouvelItem(s, QStringLiteral("SaisieAddLine"), Q(MajoutLigne()), QStringLiteral("Ctrl+L"));
    NouvelItem(s, QStringLiteral("SaisieInsLine"), Q(Minsererligne()), QStringLiteral("Ctrl+I"));
    NouvelItem(s, QStringLiteral("SaisieDelLine"), Q(Msuppressionligne()), QStringLiteral("Ctrl+D"));
    NouvelItem(s, QStringLiteral("CopieVersbas"), Q(MCopieVersBas()), QStringLiteral("Ctrl+B"));
    NouveauSeparateur(s, QStringLiteral("b"));
    NouvelItem(s, QStringLiteral("SaisieCaract"), Q(Mcaracteristiquesplaques()));
    NouvelItem(s, QStringLiteral("SaisieCodecouleurs"), Q(Mcodecouleurs()));
    NouveauSeparateur(s, QStringLiteral("d"));
    // Its kind gives it a platform role but no exemption: like a plain item it stays disabled
    // until a handler enables it.
    NouvelItem(s, QStringLiteral("SaisiePref"), Q(Mpreferences()), QString(), Genre::Preferences);
    NouvelItem(s, QStringLiteral("aproposkalvendora"), Q(Mapropos()), QString(), Genre::Application);
}

QMenuBar* Menu::NouvelleBarre(QWidget* parent) const
{
    auto* barre = new BarreMenus(parent);
    barre->setObjectName(QStringLiteral("Menu"));
    // addMenu does not take ownership: a bar that is destroyed leaves the shared menus to the
    // others.
    for (QMenu* m : menus_) barre->addMenu(m);
    // Bars destroyed with their windows have become null pointers and are dropped here. Appending
    // keeps creation order, which FenetreDevant reads backwards to find the newest.
    barres_.removeAll(QPointer<QMenuBar>());
    barres_.append(barre);
    return barre;
}

namespace {

// Depth first: a sub-menu's action comes just before its entries, so File, New, the entries of
// New, then Open.
void Parcourt(const QList<QAction*>& actions, QList<QAction*>& sortie)
{
    for (QAction* a : actions) {
        sortie.append(a);
        if (QMenu* sous = a->menu()) Parcourt(sous->actions(), sortie);
    }
}

}  // namespace

QList<QAction*> Menu::Items() const
{
    QList<QAction*> tous;
    for (QMenu* m : menus_) {
        tous.append(m->menuAction());
        Parcourt(m->actions(), tous);
    }
    return tous;
}

// Returns the first match in menu order, so names must be unique across menus and items together.
QAction* Menu::Item(const QString& nom) const
{
    for (QAction* a : Items())
        if (a->objectName() == nom) return a;
    return nullptr;
}

Menu::Genre Menu::GenreItem(const QAction* item) const
{
    // An action that was not built here counts as a plain item.
    return genres_.value(item, Genre::Simple);
}

bool Menu::AutoEnable(const QAction* item) const
{
    return item && item->property(kAutoEnable).toBool();
}

void Menu::AddMenuHandler(QWidget* fenetre, const QString& nom, Handler handler)
{
    if (!fenetre) return;
    // Connects the clean-up only when the window is in neither table, so a window with many
    // handlers gets one connection. The lambda uses the pointer only as a key, since the window is
    // already being destroyed.
    if (!handlersFenetre_.contains(fenetre) && !selectionFenetre_.contains(fenetre))
        connect(fenetre, &QObject::destroyed, this, [this, fenetre] {
            handlersFenetre_.remove(fenetre);
            selectionFenetre_.remove(fenetre);
        });
    // Registering the same name again replaces the earlier handler.
    handlersFenetre_[fenetre].insert(nom, std::move(handler));
}

void Menu::AddApplicationMenuHandler(const QString& nom, Handler handler)
{
    handlersApplication_.insert(nom, std::move(handler));
}

void Menu::SetMenuBarSelected(QWidget* fenetre, std::function<void()> handler)
{
    if (!fenetre) return;
    if (!handlersFenetre_.contains(fenetre) && !selectionFenetre_.contains(fenetre))
        connect(fenetre, &QObject::destroyed, this, [this, fenetre] {
            handlersFenetre_.remove(fenetre);
            selectionFenetre_.remove(fenetre);
        });
    selectionFenetre_.insert(fenetre, std::move(handler));
}

void Menu::SetApplicationMenuBarSelected(std::function<void()> handler)
{
    selectionApplication_ = std::move(handler);
}

void Menu::SetQuestionQuitter(QWidget* fenetre, std::function<bool()> question)
{
    // RetireFenetre takes the question out again; the clean-up on destruction covers only the two
    // handler tables.
    questionsQuitter_.insert(fenetre, std::move(question));
}

void Menu::RetireFenetre(QWidget* fenetre)
{
    handlersFenetre_.remove(fenetre);
    selectionFenetre_.remove(fenetre);
    questionsQuitter_.remove(fenetre);
}

QWidget* Menu::FenetreDevant() const
{
    // A hidden window is passed over even if it was used last, so a closed document does not keep
    // receiving commands.
    if (fenetreUtilisee_ && fenetreUtilisee_->isVisible()) return fenetreUtilisee_;
    if (QWidget* active = QApplication::activeWindow()) return active;
    // None active (at start, or driven by a screen reader): the newest window on screen
    // with a bar, so that the items show what its bar would offer.
    for (int i = barres_.size() - 1; i >= 0; --i)
        if (barres_[i] && barres_[i]->window()->isVisible()) return barres_[i]->window();
    return nullptr;
}

// The order matters: the window is remembered, availability is computed for it, and only then is
// the item tested and triggered. Triggering leads to Choisi, whose Execute finds the same window
// through FenetreDevant.
void Menu::ChoisiDepuis(QWidget* fenetre, QAction* item)
{
    if (!item || item->menu() || item->isSeparator()) return;
    if (fenetre) fenetreUtilisee_ = fenetre;
    // The availability is that of this window's bar, whatever was in front before.
    MenuBarSelected();
    if (item->isEnabled()) item->trigger();
}

// Adds a shortcut action to the window itself, outside the shared menus. Call it once per window:
// two actions with the same key there would be ambiguous and neither would trigger.
void Menu::LieNouveau(QWidget* fenetre, std::function<QString()> item)
{
    if (!fenetre || !item) return;
    auto* nouveau = new QAction(fenetre);
    nouveau->setObjectName(QStringLiteral("NouveauDuGenre"));
    nouveau->setShortcut(QKeySequence::New);
    // Limits the key to its own window, so the same key in several windows does not clash.
    nouveau->setShortcutContext(Qt::WindowShortcut);
    fenetre->addAction(nouveau);
    connect(nouveau, &QAction::triggered, this, [this, fenetre, item = std::move(item)] {
        // Asked at each key press, so the answer follows the document shown at that moment. An
        // unknown name gives a null item, which ChoisiDepuis ignores.
        const QString nom = item();
        if (!nom.isEmpty()) ChoisiDepuis(fenetre, Item(nom));
    });
}

void Menu::OuvreDepuis(QWidget* fenetre)
{
    if (fenetre) fenetreUtilisee_ = fenetre;
}

bool Menu::PorteUneBarre(const QWidget* fenetre) const
{
    for (const QPointer<QMenuBar>& b : barres_)
        if (b && b->window() == fenetre) return true;
    return false;
}

QWidget* Menu::FenetreDeLaBarreOuverte() const
{
    for (const QPointer<QMenuBar>& b : barres_) {
        if (!b) continue;
        const QAction* a = b->activeAction();
        // The active action must be one of the shared top-level menus; other actions of a bar do
        // not count.
        if (a && menus_.contains(a->menu())) return b->window();
    }
    return nullptr;
}

bool Menu::OuvreAuClavier(QObject* watched, const QKeyEvent& e)
{
    if (!watched->isWidgetType()) return false;
    // Keeps the four real modifiers only, so that flags such as the keypad's do not spoil the
    // comparison.
    const Qt::KeyboardModifiers mods = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                        Qt::MetaModifier);
    const bool f10 = e.key() == Qt::Key_F10 && mods == Qt::NoModifier;
    const bool lettre = mods == Qt::AltModifier && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z;
    if (!f10 && !lettre) return false;
    QWidget* fenetre = static_cast<QWidget*>(watched)->window();
    QMenuBar* barre = nullptr;
    // A hidden bar does not count: the key then goes on to the control that has the focus.
    for (const QPointer<QMenuBar>& b : barres_)
        if (b && b->window() == fenetre && b->isVisible()) barre = b;
    if (!barre) return false;
    // The captions stay as they are: a menu answers to the first letter of its own.
    QMenu* cible = nullptr;
    for (QMenu* m : menus_) {
        const QString t = m->title();
        // Alt+E gives an offset of 4 from A, hence 'E', compared with the title's first letter in
        // upper case. The first menu that matches wins; F10 takes the first one outright.
        if (f10 || (!t.isEmpty() && t.at(0).toUpper() == QChar(u'A' + (e.key() - Qt::Key_A)))) {
            cible = m;
            break;
        }
    }
    if (!cible) return false;
    // Set before the menu opens, because opening it recomputes availability for this window.
    fenetreUtilisee_ = fenetre;
    barre->setActiveAction(cible->menuAction());
    return true;
}

void Menu::MenuBarSelected()
{
    // A handler that changes the focus would bring us back here.
    if (enSelection_) return;
    enSelection_ = true;
    // Starts from everything disabled, so a handler only has to enable what applies and nothing
    // stays on from the window served before.
    for (QAction* item : Items())
        if (!AutoEnable(item) && !menus_.contains(item->menu())) item->setEnabled(false);
    // The application goes first, so the window's handler has the last word on an item both set.
    if (selectionApplication_) selectionApplication_();
    QWidget* devant = FenetreDevant();
    auto it = selectionFenetre_.find(devant);
    if (devant && it != selectionFenetre_.end() && it.value()) it.value()();
    enSelection_ = false;
}

// Looks for the name in the front window's table, then in the application's. A window handler that
// returns false is still the answer: the application's is not tried after it. An empty handler
// counts as none.
bool Menu::Execute(const QString& nom)
{
    QWidget* devant = FenetreDevant();
    auto itf = handlersFenetre_.constFind(devant);
    if (devant && itf != handlersFenetre_.constEnd()) {
        auto h = itf.value().constFind(nom);
        if (h != itf.value().constEnd() && h.value()) {
            // A copy: the handler may close its window and drop its table.
            Handler handler = h.value();
            // Stays false when memory is refused inside the handler, since the assignment is then
            // not reached.
            bool r = false;
            ProtegeCommande([&] { r = handler(); });
            return r;
        }
    }
    auto ha = handlersApplication_.constFind(nom);
    if (ha != handlersApplication_.constEnd() && ha.value()) {
        Handler handler = ha.value();
        bool r = false;
        ProtegeCommande([&] { r = handler(); });
        return r;
    }
    return false;
}

void Menu::Choisi(QAction* item)
{
    if (!item->isEnabled() || item->isSeparator()) return;
    Execute(item->objectName());
    // The command may have changed the document or closed its window, so availability is computed
    // anew.
    MenuBarSelected();
}

void Menu::Quitter()
{
    // Each window may refuse to close; the program ends only when all have closed.
    enQuitter_ = true;
    // The questions first (a document's save prompt): a Cancel closes nothing at all.
    QList<QPointer<QWidget>> fenetres;
    // Only visible windows with a question are asked; the guarded pointers matter because
    // answering one question may close or destroy another window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && questionsQuitter_.contains(w)) fenetres.append(w);
    for (const QPointer<QWidget>& w : fenetres) {
        if (!w || !w->isVisible()) continue;
        const std::function<bool()> question = questionsQuitter_.value(w);
        if (question && !question()) {
            // Cleared on a refusal too, or EnQuitter would go on reporting a quit that was
            // abandoned.
            enQuitter_ = false;
            return;
        }
    }
    // Each window still receives its close event and may refuse it, even after its question was
    // answered.
    QApplication::closeAllWindows();
    enQuitter_ = false;
    // A window still on screen means that a close was refused, so the program stays; an open menu
    // does not count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) return;
    QCoreApplication::quit();
}

bool Menu::eventFilter(QObject* watched, QEvent* event)
{
    // Before a shortcut is matched, items take the state that the menus would show,
    // for the window the key was typed in.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Keys without Ctrl or Meta skip the recomputation, which would otherwise run at each
        // letter typed. The enSelection_ test keeps the remembered window unchanged while handlers
        // run.
        if ((ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !enSelection_) {
            if (watched->isWidgetType()) {
                QWidget* f = static_cast<QWidget*>(watched)->window();
                // A popup menu is its own top-level window; remembering it would lose the document
                // window it was opened from.
                if (!qobject_cast<QMenu*>(f)) fenetreUtilisee_ = f;
            }
            MenuBarSelected();
        }
    }
    // A window with a bar that comes on screen while none is active (at start, under a
    // screen reader) is the one the items serve; one that goes hands them on.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && PorteUneBarre(w)) {
            if (event->type() == QEvent::Show && !QApplication::activeWindow()) fenetreUtilisee_ = w;
            if (event->type() == QEvent::Hide && fenetreUtilisee_ == w) fenetreUtilisee_ = nullptr;
            // Put off until the event loop runs again, because this filter sees the event before
            // the window has handled it. With `this` as context the call is dropped if the menu
            // bar is destroyed first.
            QTimer::singleShot(0, this, [this] { MenuBarSelected(); });
        }
    }
    // True consumes the key, so the letter that opened a menu does not also reach the focused
    // control.
    if (event->type() == QEvent::KeyPress && OuvreAuClavier(watched, *static_cast<QKeyEvent*>(event))) return true;
    return QObject::eventFilter(watched, event);
}
