#pragma once
// A menu item pressed as a screen reader presses it: found by its captions under one
// window's menu bar, pressed without opening its menu or activating the window.
#include <QAccessible>
#include <QMenuBar>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace menu_test {

// The item at that path of captions ({"Data entry", "Add a line"}) in this bar's tree;
// nullptr when there is none.
inline QAccessibleInterface* ItemAccessible(QMenuBar* barre, const QStringList& chemin)
{
    QAccessibleInterface* ici = QAccessible::queryAccessibleInterface(barre);
    for (const QString& nom : chemin) {
        if (!ici) return nullptr;
        // Below an item that opens a menu comes the menu, then its items.
        if (ici->role() == QAccessible::MenuItem && ici->childCount() == 1) ici = ici->child(0);
        QAccessibleInterface* trouve = nullptr;
        for (int i = 0; i < ici->childCount() && !trouve; ++i)
            if (QAccessibleInterface* c = ici->child(i); c && c->text(QAccessible::Name) == nom) trouve = c;
        ici = trouve;
    }
    return ici;
}

inline void Presse(QMenuBar* barre, const QStringList& chemin)
{
    QAccessibleInterface* item = ItemAccessible(barre, chemin);
    ASSERT_NE(item, nullptr) << chemin.join(QLatin1String(" > ")).toStdString();
    ASSERT_NE(item->actionInterface(), nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace menu_test
