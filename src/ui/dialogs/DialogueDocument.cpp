#include "ui/dialogs/DialogueDocument.h"

#include <QWidget>

void DialogueDocument::LieFenetre(IFenetre1* fenetre)
{
    QObject::disconnect(fermeture_);
    fermeture_ = {};
    fenetre_.Set(fenetre);
    // A dialog that edits the window's model does not outlive it; the connection goes
    // with the dialog, and with the next binding.
    auto* dialogue = dynamic_cast<QWidget*>(this);
    auto* objet = dynamic_cast<QObject*>(fenetre);
    if (dialogue && objet) fermeture_ = QObject::connect(objet, &QObject::destroyed, dialogue, &QWidget::close);
}
