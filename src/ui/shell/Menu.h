#pragma once
// The program's one menu bar. Its menus and items are built once and shown in the menu
// bar of every window; a chosen item (from a menu or by its shortcut) runs the handler
// that the window whose menu bar (or keyboard) was used registered under the item's
// name, or else the application's; that window need not be the active one (a screen
// reader, a window not clicked yet). A screen reader sees each bar's own tree of the
// shared items (MenusAccessibles.h), so that its press names the window too. Alt with a
// menu's first letter and F10 open the menus from the keyboard.
// Items other than Quit start disabled each time the menus are used: availability is
// recomputed (MenuBarSelected) when a window activates, when a menu opens, before a
// shortcut is matched, after every command and when a window with a bar comes or goes,
// so shortcuts obey the same rules as the menus; with no window active it is that of
// the newest window on screen.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QStyle;
class QWidget;

class Menu : public QObject {
    Q_OBJECT
public:
    // Kinds of entry: the platform's quit, preferences and application (About) items,
    // and plain items (menus, commands, separators, empty items).
    enum class Genre { Simple, Quitter, Preferences, Application };
    using Handler = std::function<bool()>;

    // Builds the File, Edit and Data entry menus (Untitled0, Untitled1, Untitled2).
    Menu();
    ~Menu() override;

    // The three menus, left to right.
    QList<QMenu*> Menus() const { return menus_; }
    // A menu bar for a window, showing the shared menus (owned by `parent`).
    QMenuBar* NouvelleBarre(QWidget* parent) const;

    // The entry of that name anywhere in the bar, sub-menu included; a menu is found
    // as its menu action. nullptr for a name that is not in the bar.
    QAction* Item(const QString& nom) const;
    // Every entry, in menu order (each menu followed by its entries).
    QList<QAction*> Items() const;
    Genre GenreItem(const QAction* item) const;
    bool AutoEnable(const QAction* item) const;

    // Handlers: per window (the window in front is served) and application-wide.
    void AddMenuHandler(QWidget* fenetre, const QString& nom, Handler handler);
    void AddApplicationMenuHandler(const QString& nom, Handler handler);
    // MenuBarSelected handlers: the window's runs only while it is in front.
    void SetMenuBarSelected(QWidget* fenetre, std::function<void()> handler);
    void SetApplicationMenuBarSelected(std::function<void()> handler);
    // Quit asks each window that set a question before any window closes; a question
    // that answers false stops the quit, and nothing closes.
    void SetQuestionQuitter(QWidget* fenetre, std::function<bool()> question);
    // Forgets a window's handlers; a window calls it while it is being destroyed, before
    // its controls go (its destroyed signal comes too late for that).
    void RetireFenetre(QWidget* fenetre);

    // Ctrl+N, the platform's New, in that window: the New item that `item` names (the
    // kind of the document the window shows, empty for none) runs, when it is available
    // there, as if chosen from File > New. The items keep their own shortcuts (none).
    void LieNouveau(QWidget* fenetre, std::function<QString()> item);

    // The window whose handlers serve the menus: the one whose menu bar or keyboard was
    // used last, else the active top-level window, else the newest window shown with a
    // bar.
    QWidget* FenetreDevant() const;
    // An item pressed in that window's bar without its menu being opened (a screen
    // reader): availability is recomputed for that window, then the item runs if it is
    // available there.
    void ChoisiDepuis(QWidget* fenetre, QAction* item);
    // A menu about to be opened from that window's bar by a screen reader.
    void OuvreDepuis(QWidget* fenetre);
    // Recomputes availability: every item but Quit disabled, then the application's
    // MenuBarSelected handler, then that of the window in front.
    void MenuBarSelected();
    // What choosing an available item does: the front window's handler of that name,
    // else the application's; false when nobody serves it.
    bool Execute(const QString& nom);
    // True while the Quit command is closing the windows.
    bool EnQuitter() const { return enQuitter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();

    QMenu* NouveauMenu(const QString& nom, const QString& texte, QMenu* parent);
    QAction* NouvelItem(QMenu* parent, const QString& nom, const QString& texte,
                        const QString& raccourci = QString(), Genre genre = Genre::Simple);
    QAction* NouveauSeparateur(QMenu* parent, const QString& nom);
    QMenu* SousMenu(const QString& nom) const;
    void Choisi(QAction* item);
    void Quitter();
    // The window whose bar shows a menu now, when there is one.
    QWidget* FenetreDeLaBarreOuverte() const;
    bool PorteUneBarre(const QWidget* fenetre) const;
    // Alt with a menu's first letter, or F10, pressed in a window with one of the bars:
    // that menu (the first for F10) opens. False for any other key.
    bool OuvreAuClavier(QObject* watched, const QKeyEvent& e);

    QList<QMenu*> menus_;
    QList<QMenu*> tousMenus_;  // the three menus and the New sub-menu, owned here
    QHash<const QAction*, Genre> genres_;
    QHash<QWidget*, QHash<QString, Handler>> handlersFenetre_;
    QHash<QString, Handler> handlersApplication_;
    QHash<QWidget*, std::function<void()>> selectionFenetre_;
    QHash<QWidget*, std::function<bool()>> questionsQuitter_;
    std::function<void()> selectionApplication_;
    // Every window's bar, and the window whose bar or keyboard was used last.
    mutable QList<QPointer<QMenuBar>> barres_;
    QPointer<QWidget> fenetreUtilisee_;
    QStyle* style_ = nullptr;  // of the menus, owned here
    bool enSelection_ = false;
    bool enQuitter_ = false;
};

// The program's single menu bar, built on the first call; needs the QApplication.
Menu* MenuBarInstance();
