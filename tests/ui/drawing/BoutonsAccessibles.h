#pragma once
// The drawing windows' buttons as a screen reader meets them: their names, and a press.
#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dessin_test {

// Every button of a drawing window has a name for a screen reader, and no two share one.
inline void AttendNomsDistincts(QWidget* fenetre)
{
    std::map<std::string, std::string> noms;
    for (QPushButton* b : fenetre->findChildren<QPushButton*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        const std::string nom = a->text(QAccessible::Name).toStdString(), bouton = b->objectName().toStdString();
        EXPECT_FALSE(nom.empty()) << bouton;
        const auto [it, neuf] = noms.emplace(nom, bouton);
        EXPECT_TRUE(neuf) << bouton << " and " << it->second << " are both \"" << nom << "\"";
    }
}

// Presses a button as a screen reader does, and waits for its click (the press shows
// the button down for a moment first).
inline void PresseAccessible(QPushButton* b)
{
    QSignalSpy clic(b, &QPushButton::clicked);
    QAccessible::queryAccessibleInterface(b)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(clic.wait(2000)) << b->objectName().toStdString();
}

}  // namespace dessin_test
