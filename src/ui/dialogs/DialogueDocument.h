#pragma once
// A dialog that serves one document window at a time. It reaches the window only
// through IFenetre1, by a link that answers nullptr once the window is deleted, and it
// closes with that window unless another window has bound it since. A dialog given its
// window when it opens binds itself; the window binds the shared dialogs it shows
// (Fenetre1::LieDialogue).
#include "ui/dialogs/IFenetre1.h"

#include <QMetaObject>

class DialogueDocument {
public:
    virtual ~DialogueDocument() = default;
    DialogueDocument(const DialogueDocument&) = delete;
    DialogueDocument& operator=(const DialogueDocument&) = delete;

    // Binds the dialog to `fenetre` (nullptr: to no window).
    void LieFenetre(IFenetre1* fenetre);
    // The window bound last; nullptr when there is none or once it is gone.
    IFenetre1* FenetreDocument() const { return fenetre_.DocumentVivant(); }

protected:
    DialogueDocument() = default;

private:
    RefFenetre1 fenetre_;
    QMetaObject::Connection fermeture_;
};
