#pragma once
// The windows a test finds open: the visible top-level widgets of one class, so that a
// test can tell which one a click just opened.
#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

// The visible top-level windows of class D, oldest first.
template <class D>
std::vector<D*> FenetresOuvertes()
{
    std::vector<D*> d;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<D*>(t); c && c->isVisible()) d.push_back(c);
    return d;
}

// The first window of class D open now and not in `avant`; null when none opened.
template <class D>
D* FenetreNouvelle(const std::vector<D*>& avant)
{
    for (D* d : FenetresOuvertes<D>())
        if (std::find(avant.begin(), avant.end(), d) == avant.end()) return d;
    return nullptr;
}
