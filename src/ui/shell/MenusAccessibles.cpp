/*
 * Builds the accessible tree of each window's menu bar, going from bar to entry to menu to entry
 * again. The tree is made on demand: asking for a child finds or creates a relay object under the
 * bar, and Qt then asks the factory for the interface that wraps that relay. Interfaces keep no
 * state of their own; they read the shared QAction or QMenu at each call, and use the relay's bar
 * to tell which window is meant. The factory must be installed before Qt first asks for these
 * interfaces.
 */
#include "ui/shell/MenusAccessibles.h"

#include "ui/shell/Menu.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QWindow>

namespace {

// After a removal the next character slides to i and the ++i steps over it, which is what saves
// the second of a pair. "R&&D" loses the "&" at 1, the loop goes on at 2, and "R&D" remains;
// "&File" becomes "File".
QString SansEsperluette(QString t)
{
    // "&&" stays one ampersand; a single one only marks the mnemonic.
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i) == u'&') t.remove(i, 1);
    return t;
}

// Finds the relay of this action in this container, or makes one. Reusing it keeps an entry's
// identity stable, since Qt ties an interface to its object. The container is part of the key, so
// the same action in two menus gets two relays. The bar is the QObject parent and deletes them.
RelaisEntree* Entree(BarreMenus* barre, QAction* action, QMenu* contenant)
{
    for (RelaisEntree* r : barre->findChildren<RelaisEntree*>(Qt::FindDirectChildrenOnly))
        if (r->action == action && r->contenant == contenant) return r;
    return new RelaisEntree(barre, action, contenant);
}

// As Entree, but keyed by the menu alone: a bar has one relay per menu.
RelaisMenu* MenuDe(BarreMenus* barre, QMenu* menu)
{
    for (RelaisMenu* r : barre->findChildren<RelaisMenu*>(Qt::FindDirectChildrenOnly))
        if (r->menu == menu) return r;
    return new RelaisMenu(barre, menu);
}

// The entry that opens the menu in this bar: one of the bar's own, or a sub-menu's
// entry in the menu that shows it.
RelaisEntree* Porteur(BarreMenus* barre, QMenu* menu)
{
    // A sub-menu is tied to its opener through its menuAction. The bar's own entries are tried
    // first, then the first other menu that lists the action; nullptr means that nothing in view
    // of this bar opens it.
    QAction* a = menu->menuAction();
    if (barre->actions().contains(a)) return Entree(barre, a, nullptr);
    for (QObject* o : a->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o); m && m != menu) return Entree(barre, a, m);
    return nullptr;
}

// Qt caches the interface and owns it, so callers must not delete it.
QAccessibleInterface* Interface(QObject* o) { return o ? QAccessible::queryAccessibleInterface(o) : nullptr; }

// Only the corner is mapped, as the size is the same on the screen. An empty rectangle stays empty
// instead of gaining a position.
QRect Globale(QWidget* w, const QRect& r)
{
    return r.isEmpty() ? QRect() : QRect(w->mapToGlobal(r.topLeft()), r.size());
}

// Root of the tree. Child indexes are positions in the bar's actions(), so separators and hidden
// entries count too.
class BarreAccessible : public QAccessibleWidget {
public:
    explicit BarreAccessible(BarreMenus* barre) : QAccessibleWidget(barre, QAccessible::MenuBar) {}
    BarreMenus* Barre() const { return static_cast<BarreMenus*>(widget()); }

    int childCount() const override { return int(Barre()->actions().size()); }
    QAccessibleInterface* child(int i) const override
    {
        const QList<QAction*> a = Barre()->actions();
        return i >= 0 && i < a.size() ? Interface(Entree(Barre(), a[i], nullptr)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        auto* r = c ? qobject_cast<RelaisEntree*>(c->object()) : nullptr;
        // An entry of another window's bar, or one that sits inside a menu, is not a child here
        // even when its action is shared. indexOf also gives -1 for an action since removed from
        // the bar.
        return r && r->barre == Barre() && !r->contenant ? int(Barre()->actions().indexOf(r->action)) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
};

// One entry, either in the bar or in a menu. Its only possible child is the menu that it opens.
class EntreeAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit EntreeAccessible(RelaisEntree* r) : QAccessibleObject(r) {}
    RelaisEntree* R() const { return static_cast<RelaisEntree*>(object()); }

    // The relay can outlive the shared item; its QPointer then turns null. The other methods
    // dereference bar and action without a test, so they rely on this being true.
    bool isValid() const override { return QAccessibleObject::isValid() && R()->barre && R()->action; }
    QAccessible::Role role() const override
    {
        return R()->action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text t) const override
    {
        QAction* a = R()->action;
        if (t == QAccessible::Name) return a->isSeparator() ? QString() : SansEsperluette(a->text());
        if (t == QAccessible::Accelerator) return a->shortcut().toString(QKeySequence::NativeText);
        if (t == QAccessible::Description) return a->statusTip();
        return QString();
    }
    QAccessible::State state() const override
    {
        QAction* a = R()->action;
        QAccessible::State s;
        // An entry shows only if its holder does: an item of a closed menu is reported invisible
        // even though its action is visible.
        QWidget* porteur = R()->contenant ? static_cast<QWidget*>(R()->contenant.data()) : R()->barre.data();
        s.invisible = !a->isVisible() || !porteur || !porteur->isVisible();
        s.disabled = a->isSeparator() || !a->isEnabled();
        s.checkable = a->isCheckable();
        s.checked = a->isChecked();
        s.hasPopup = a->menu() != nullptr;
        if (R()->contenant)
            s.focused = R()->contenant->isVisible() && R()->contenant->activeAction() == a;
        else
            s.focused = R()->barre->activeAction() == a;
        return s;
    }
    QRect rect() const override
    {
        // A closed menu has no place on the screen, so its entries report an empty rectangle,
        // which no point can hit.
        if (QMenu* m = R()->contenant) return m->isVisible() ? Globale(m, m->actionGeometry(R()->action)) : QRect();
        return Globale(R()->barre, R()->barre->actionGeometry(R()->action));
    }
    QAccessibleInterface* parent() const override
    {
        // Goes up one level only: to the relay of the containing menu, or straight to the bar for
        // a top entry.
        return R()->contenant ? Interface(MenuDe(R()->barre, R()->contenant)) : Interface(R()->barre);
    }
    QWindow* window() const override { return R()->barre->window()->windowHandle(); }
    int childCount() const override { return R()->action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int i) const override
    {
        QMenu* m = R()->action->menu();
        return m && i == 0 ? Interface(MenuDe(R()->barre, m)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        auto* r = c ? qobject_cast<RelaisMenu*>(c->object()) : nullptr;
        // The menu is compared with the action's current one, so a relay left from a replaced menu
        // gives -1. The null test keeps a deleted menu from matching an entry that has none.
        return r && r->barre == R()->barre && r->menu && r->menu == R()->action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Qt reaches the actions only through this cast; without it the entry could be read but
        // not pressed.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        QAction* a = R()->action;
        if (a->isSeparator()) return {};
        // An entry offers exactly one action: showing its menu if it has one, a press otherwise.
        // doAction tests the same split, so a press asked of a menu entry does nothing.
        return {a->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& nom) override
    {
        QAction* a = R()->action;
        QWidget* fenetre = R()->barre->window();
        if (nom == pressAction() && !a->menu())
            MenuBarInstance()->ChoisiDepuis(fenetre, a);
        else if (nom == showMenuAction() && a->menu())
            Ouvre(R());
    }
    QStringList keyBindingsForAction(const QString& nom) const override
    {
        const QKeySequence k = R()->action->shortcut();
        return nom == pressAction() && !k.isEmpty() ? QStringList{k.toString(QKeySequence::NativeText)}
                                                     : QStringList{};
    }

private:
    // Opens the entry's menu from this bar, the menus that hold it first.
    static void Ouvre(RelaisEntree* r)
    {
        // Also ends the recursion when Porteur finds no holder.
        if (!r || !r->barre || !r->action) return;
        QMenu* m = r->contenant;
        if (!m) {
            MenuBarInstance()->OuvreDepuis(r->barre->window());
            r->barre->setActiveAction(r->action);
            return;
        }
        // Works from the outside in. For an entry of "New" inside "File", the call first opens
        // "File" from the bar, then activates "New" in it, then the entry itself. Visibility is
        // tested again afterwards, since the holder may have failed to open.
        if (!m->isVisible()) Ouvre(Porteur(r->barre, m));
        if (m->isVisible()) m->setActiveAction(r->action);
    }
};

// One menu, whose children are its actions in order, each paired with this menu as container.
class MenuAccessible : public QAccessibleObject {
public:
    explicit MenuAccessible(RelaisMenu* r) : QAccessibleObject(r) {}
    RelaisMenu* R() const { return static_cast<RelaisMenu*>(object()); }

    bool isValid() const override { return QAccessibleObject::isValid() && R()->barre && R()->menu; }
    QAccessible::Role role() const override { return QAccessible::PopupMenu; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? SansEsperluette(R()->menu->title()) : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !R()->menu->isVisible();
        s.disabled = !R()->menu->isEnabled();
        return s;
    }
    // A popup is a window of its own, so its geometry is already in screen coordinates and needs
    // no mapping.
    QRect rect() const override { return R()->menu->isVisible() ? R()->menu->geometry() : QRect(); }
    QAccessibleInterface* parent() const override
    {
        RelaisEntree* p = Porteur(R()->barre, R()->menu);
        // A menu that no entry opens hangs directly under the bar, so the way up still ends there.
        return p ? Interface(p) : Interface(R()->barre);
    }
    QWindow* window() const override { return R()->barre->window()->windowHandle(); }
    int childCount() const override { return int(R()->menu->actions().size()); }
    QAccessibleInterface* child(int i) const override
    {
        const QList<QAction*> a = R()->menu->actions();
        return i >= 0 && i < a.size() ? Interface(Entree(R()->barre, a[i], R()->menu)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        auto* r = c ? qobject_cast<RelaisEntree*>(c->object()) : nullptr;
        return r && r->barre == R()->barre && r->contenant == R()->menu ? int(R()->menu->actions().indexOf(r->action))
                                                                        : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
};

// Qt calls this with the object's class name, then those of its base classes. The strings must
// therefore follow any renaming of the three classes. Returning nullptr lets Qt go on to its other
// factories.
QAccessibleInterface* Fabrique(const QString& classe, QObject* o)
{
    if (classe == QLatin1String("BarreMenus"))
        if (auto* b = qobject_cast<BarreMenus*>(o)) return new BarreAccessible(b);
    if (classe == QLatin1String("RelaisEntree"))
        if (auto* r = qobject_cast<RelaisEntree*>(o)) return new EntreeAccessible(r);
    if (classe == QLatin1String("RelaisMenu"))
        if (auto* r = qobject_cast<RelaisMenu*>(o)) return new MenuAccessible(r);
    return nullptr;
}

}  // namespace

namespace MenusAccessibles {

void Installe()
{
    static bool fait = false;
    // A second call changes nothing, so the factory is not registered twice.
    if (fait) return;
    fait = true;
    QAccessible::installFactory(Fabrique);
}

}  // namespace MenusAccessibles
