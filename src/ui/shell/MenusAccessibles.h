#pragma once
// The menu bar as a screen reader meets it. The menus and their items are shared by
// every window's bar, so the toolkit would show one and the same tree under each
// window, and a press could not tell which window's bar was used. Each bar therefore
// shows its own tree: one relay object per menu and per entry, whose accessible
// interface reads the shared item and, when pressed, serves the bar's window.
#include <QMenuBar>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// A window's menu bar, with its own tree for a screen reader.
class BarreMenus : public QMenuBar {
    Q_OBJECT
public:
    explicit BarreMenus(QWidget* parent) : QMenuBar(parent) {}
};

// An entry of a bar's tree: `action` inside `contenant` (nullptr for the bar's menus).
class RelaisEntree : public QObject {
    Q_OBJECT
public:
    RelaisEntree(BarreMenus* barre, QAction* action, QMenu* contenant)
        : QObject(barre), barre(barre), action(action), contenant(contenant)
    {
    }
    QPointer<BarreMenus> barre;
    QPointer<QAction> action;
    QPointer<QMenu> contenant;
};

// A menu of a bar's tree, inside the entry that opens it.
class RelaisMenu : public QObject {
    Q_OBJECT
public:
    RelaisMenu(BarreMenus* barre, QMenu* menu) : QObject(barre), barre(barre), menu(menu) {}
    QPointer<BarreMenus> barre;
    QPointer<QMenu> menu;
};

namespace MenusAccessibles {

// Once, with the QApplication: the bars' trees are built from then on.
void Installe();

}  // namespace MenusAccessibles
