/*
 * Joins the grid's logic to Qt: mouse, key and paint events are turned into calls on logique_,
 * which holds the table, the selection, the scroll and the column widths. What the logic reports
 * comes back through relais_ as signals or update(). Text is measured here, with the widget's font
 * or the painter, and handed to the logic, which decides the widths.
 */
#include "ui/grid/CTableau.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/grid/PeintureGrille.h"

CTableau::CTableau(QWidget* parent) : QWidget(parent)
{
    setObjectName("Tableau");
    setFocusPolicy(Qt::StrongFocus);
    // relais_ is declared before logique_, so it is destroyed after it and the logic's listener
    // outlives the logic.
    logique_.SetEcouteur(&relais_);
}

void CTableau::ITableau(std::shared_ptr<cArray> t) { logique_.ITableau(std::move(t)); }

QString CTableau::GetStr(int64_t rangee, int64_t colonne) const
{
    return QString::fromStdString(logique_.GetStr(rangee, colonne));
}

void CTableau::Put2ClipBoard()
{
    const std::string texte = logique_.TexteClipBoard();
    // An empty or unbound grid has nothing to copy: the clipboard keeps what it had.
    if (texte.empty()) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(texte));
}

int64_t CTableau::RangeesParPage() const
{
    // A row height of 0 counts as 1, to avoid dividing by zero. A height of 205 with rows of 20
    // gives 10; a grid lower than one row still gives 1, so a page key moves.
    const int64_t h = std::max<int64_t>(1, logique_.HautRangees());
    return std::max<int64_t>(1, height() / h);
}

void CTableau::AjusteLargeurs()
{
    const QFontMetricsF fm(font());
    MesureTexte m;
    m.hauteurLigne = fm.height();
    // fm is captured by value, so the function stays valid wherever m is copied.
    m.largeur = [fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); };
    if (logique_.AjusteLargeurs(m)) emit LargeursChangees();
}

void CTableau::ImposeLargeur(int64_t j, int64_t largeur)
{
    logique_.ImposeLargeur(j, largeur);
    // Emitted even when the width is the one the column already had, unlike in AjusteLargeurs.
    emit LargeursChangees();
}

void CTableau::SetXpos(int64_t x)
{
    logique_.SetXpos(x);
    update();
}

void CTableau::SetYpos(int64_t y)
{
    logique_.SetYpos(y);
    update();
}

void CTableau::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    logique_.MouseDown(p.x(), p.y(), e->modifiers().testFlag(Qt::ShiftModifier));
    e->accept();
    // Qt sends no move for a click without movement: show the new shading now.
    update();
}

void CTableau::mouseMoveEvent(QMouseEvent* e)
{
    // With no button down this is mere hovering, which must not extend the block.
    if (e->buttons() == Qt::NoButton) return;
    const QPoint p = e->position().toPoint();
    logique_.MouseDrag(p.x(), p.y());
}

void CTableau::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    logique_.MouseUp();
}

void CTableau::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::SelectAll)) {
        logique_.SelectionneTout();
        e->accept();
        return;
    }
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    switch (e->key()) {
    case Qt::Key_PageDown: logique_.PageRangees(RangeesParPage()); e->accept(); return;
    case Qt::Key_PageUp: logique_.PageRangees(-RangeesParPage()); e->accept(); return;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Without Ctrl, Home and End leave both switches with touche at 0 and end up ignored.
        if (ctrl) {
            logique_.Extremite(e->key() == Qt::Key_End);
            e->accept();
            return;
        }
        break;
    default: break;
    }
    int touche = 0;
    switch (e->key()) {
    case Qt::Key_Left: touche = TableauLogique::ToucheGauche; break;
    case Qt::Key_Right: touche = TableauLogique::ToucheDroite; break;
    case Qt::Key_Up: touche = TableauLogique::ToucheHaut; break;
    case Qt::Key_Down: touche = TableauLogique::ToucheBas; break;
    default: break;
    }
    // An arrow that KeyDown refuses is passed on like any other unused key.
    if (touche != 0 && logique_.KeyDown(touche)) {
        e->accept();
        return;
    }
    // Left to the window.
    e->ignore();
}

// LargeursChangees can be emitted from inside the paint: a directly connected slot runs before the
// cells are drawn and must not call repaint() on the grid, which would recurse.
void CTableau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A value typed or pasted wider than its column widens it before it is painted.
    if (logique_.AjusteLargeurs(MesureTextePeintre(p))) emit LargeursChangees();
    PeintDessinGrille(p, logique_.Dessin(width(), height(), MesureTextePeintre(p)));
}
