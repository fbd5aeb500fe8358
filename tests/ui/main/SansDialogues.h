#pragma once
// For tests that run the Save, Save as or Print commands without caring about them: the
// save and printer dialogs answer "cancel" at once instead of waiting for a user.
#include "ui/main/Fenetre1.h"

#include <QPrinter>
#include <QString>

class SansDialogues {
public:
    SansDialogues()
        : choix_(Fenetre1::ChoixFichierEnregistrement), impression_(Fenetre1::DialogueImpression)
    {
        Fenetre1::ChoixFichierEnregistrement = [](QWidget*, const QString&) { return QString(); };
        Fenetre1::DialogueImpression = [](QPrinter&, QWidget*) { return false; };
    }
    ~SansDialogues()
    {
        Fenetre1::ChoixFichierEnregistrement = choix_;
        Fenetre1::DialogueImpression = impression_;
    }
    SansDialogues(const SansDialogues&) = delete;
    SansDialogues& operator=(const SansDialogues&) = delete;

private:
    decltype(Fenetre1::ChoixFichierEnregistrement) choix_;
    decltype(Fenetre1::DialogueImpression) impression_;
};
