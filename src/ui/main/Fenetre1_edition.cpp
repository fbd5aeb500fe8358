// Cell editing: the cell editor, its validate button, the grid events and the keys
// that reach the window.
#include "ui/main/Fenetre1.h"

#include <cmath>

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/grid/CTableau.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool ShiftEnfonce()
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool DansTable(const cArray& t, int64_t colonne, int64_t rangee)
{
    return rangee >= 1 && rangee <= t.NbLignes && colonne >= 1 && colonne <= t.NbColonnes;
}

}  // namespace

void Fenetre1::FocusGrille()
{
    // The button follows the focus; set here too, since a window that is not active
    // gets no focus events.
    Tableau_->setFocus();
    ButEditCell_->setEnabled(false);
}

void Fenetre1::FocusEditeur()
{
    if (!EditCell_->isEnabled()) return;
    EditCell_->setFocus();
    ButEditCell_->setEnabled(true);
}

void Fenetre1::ChargeTexteEditeur(int64_t colonne, int64_t rangee)
{
    // Every digit of the stored value: validating the text unchanged writes the very
    // same number back, never a rounded one.
    const std::shared_ptr<cArray>& t = Tableau_->Data();
    texteCharge_ = t && DansTable(*t, colonne, rangee)
                       ? QString::fromStdString(Module1::TexteReelAffiche(t->Get(rangee, colonne)))
                       : QString();
    EditCell_->setText(texteCharge_);
    EditCell_->setSelection(0, 255);
}

void Fenetre1::ChargeEditeur(int64_t colonne, int64_t rangee)
{
    const std::shared_ptr<cArray>& t = Tableau_->Data();
    if (Tableau_->MultipleSelect()) {
        EditCell_->clear();
        texteCharge_.clear();
        EditCell_->setEnabled(false);
        ButEditCell_->setEnabled(false);
        FocusGrille();
    } else if (t && t->bEditable) {
        ChargeTexteEditeur(colonne, rangee);
        EditCell_->setEnabled(true);
        FocusEditeur();
    } else {
        FocusGrille();
    }
}

void Fenetre1::Tableau_ClickCell(CTableau*, int64_t column, int64_t row)
{
    RendVisible(row);
    ChargeEditeur(column, row);
}

void Fenetre1::Tableau_EditionCell(CTableau*, int64_t column, int64_t row)
{
    RendVisible(row);
    ChargeEditeur(column, row);
}

bool Fenetre1::EditCell_Navigation(const QKeyEvent& e)
{
    const bool ctrl = e.modifiers().testFlag(Qt::ControlModifier);
    const bool page = e.key() == Qt::Key_PageDown || e.key() == Qt::Key_PageUp;
    const bool bout = ctrl && (e.key() == Qt::Key_Home || e.key() == Qt::Key_End);
    if (!page && !bout) return false;
    // While an entry is being typed, Ctrl+Home and Ctrl+End move in its text.
    if (bout && EditCell_->text() != texteCharge_) return false;
    if (!ValideEditeur()) return true;
    if (page)
        Tableau_->PageRangees(e.key() == Qt::Key_PageDown ? Tableau_->RangeesParPage() : -Tableau_->RangeesParPage());
    else
        Tableau_->Extremite(e.key() == Qt::Key_End);
    return true;
}

void Fenetre1::Tableau_DbleClickCell(CTableau* control, int64_t, int64_t row)
{
    const std::shared_ptr<cArray>& t = control->Data();
    if (!t || row < 1 || row > control->NbRangees()) return;
    if (t->quoi == 12)
        AfficheDetailElem(row);
    else if (t->quoi == 2)
        AfficheCaractElem(row);
    else
        Module1::AfficheErreur(HelpCaract::PasEditionPossible());
}

void Fenetre1::ButEditCell_Pressed(QPushButton*)
{
    ValideEditeur();
}

bool Fenetre1::ValideEditeur()
{
    const QString texte = EditCell_->text();
    const std::shared_ptr<cArray>& t = Tableau_->Data();
    // The text as it was loaded: nothing was typed, nothing is written.
    if (texte == texteCharge_ || !t || !t->bEditable) {
        FocusGrille();
        return true;
    }
    std::string copie = texte.toStdString();
    // A number beyond the range of a double ("1e999") is refused like any bad entry:
    // an infinite coordinate or load would only fail later, far from its cause.
    if (!Module1::VerifReel(copie) || !std::isfinite(Module1::ValReel(copie))) {
        // A beep alone goes unheard on most desktops: the message says it, and the
        // text stays in the editor, selected, for correcting.
        Module1::AfficheErreur(Module1::erreur01());
        FocusEditeur();
        EditCell_->selectAll();
        return false;
    }
    const double v = Module1::ValReel(copie);
    const int64_t c = Tableau_->xCell(), r = Tableau_->yCell();
    if (!DansTable(*t, c, r)) {
        ihm().Beep();
        return true;
    }
    if (v != t->Get(r, c)) {
        t->Put(r, c, v);
        Tableau_->update();
        MarqueModifie();
    }
    // The editor now shows the stored value: typing the former text again is a change.
    texteCharge_ = texte;
    FocusGrille();
    return true;
}

bool Fenetre1::EditCell_KeyDown(QLineEdit*, const QString& key)
{
    const ushort k = key.isEmpty() ? 0 : key.at(0).unicode();
    if (k == 13 || k == 3) {
        if (ValideEditeur()) Tableau_->EditNextRangee();
        return true;
    }
    if (k == 9) {
        const bool arriere = ShiftEnfonce();
        if (!ValideEditeur()) return true;
        if (arriere)
            Tableau_->EditPrecColonne();
        else
            Tableau_->EditNextColonne();
        return true;
    }
    return false;
}

void Fenetre1::EditCell_FocusReceived(QLineEdit*)
{
    ButEditCell_->setEnabled(true);
}

void Fenetre1::EditCell_FocusLost(QLineEdit*) {}

void Fenetre1::Tableau_KeyUp(CTableau*, const QString&) {}

void Fenetre1::Tableau_FocusReceived(CTableau*)
{
    ButEditCell_->setEnabled(false);
}

bool Fenetre1::Event_KeyDown(const QString& key)
{
    const ushort k = key.isEmpty() ? 0 : key.at(0).unicode();
    if (k == 13 || k == 3) {
        Tableau_->EditNextRangee();
    } else if (k == 9) {
        if (ShiftEnfonce())
            Tableau_->EditPrecColonne();
        else
            Tableau_->EditNextColonne();
    } else if (k >= 32 && k != 127) {
        // A character typed on the grid starts a new entry for the current cell;
        // control keys (Escape, Backspace ...) start nothing.
        EditCell_->setText(key);
        FocusEditeur();
        EditCell_->setCursorPosition(int(EditCell_->text().size()));
    }
    return true;
}
