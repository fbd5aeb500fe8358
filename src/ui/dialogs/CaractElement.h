#pragma once
// A characteristics dialog on one element of a document window's model (the bar and
// beam dialogs): it holds the window through its interface and closes with it, reaches
// the element's row of the user element table through the window at every read and
// write, and on OK stores only what changed, after every field has been checked.
#include "ui/dialogs/CaractDialogue.h"
#include "ui/dialogs/DialogueDocument.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CaractSection;
class ElemFin;
class QTabWidget;
class cArray;

class CaractElement : public CaractDialogue, public DialogueDocument {
    Q_OBJECT
public:
    using CaractDialogue::CaractDialogue;

    // The element edited (its row in cCONECu, from 1) and its document window.
    int64_t pElem = 0;
    IFenetre1* pFenetre() const { return FenetreDocument(); }

    // The window's model; null once the window is gone.
    ElemFin* Modele() const;

    // Told when OK finds the element's row gone.
    static std::string MessageElementDisparu(int64_t element);

protected:
    const ElemFin* ModeleEdite() const override { return Modele(); }
    // Binds the dialog to the window and the element and titles it "Element N° n".
    void LieElement(IFenetre1* fenetre, int64_t element);
    // The value at (pElem, colonne) of cCONECu (0, with the table's beep, outside it).
    double Valeur(int64_t colonne) const;
    // Shows the dialog, its first dimension field ready for typing.
    void Montre(QLineEdit* premier);

    // OK: checks that the element's row is still there (else tells the user and stores
    // nothing), checks every field (a refused one keeps the dialog open, nothing
    // stored), writes each value that differs exactly from the stored one, marks the
    // document modified and its results out of date only when something was written,
    // closes and brings the window's grid up to date.
    // A characteristic's column in the element's row, and its field.
    struct Colonne {
        int64_t colonne;
        ChampLu lu;
    };
    void Stocke(const std::vector<Colonne>& colonnes);
    // What the calculation takes in column `colonne` of the element table: a number
    // other than 0 for the columns its data check refuses at 0, any number otherwise.
    Accepte AccepteColonne(int64_t colonne) const;

    // The section of a shape page from its dimension fields, into s; false (s untouched)
    // and why, when a dimension is not a number or a tube's wall is thicker than half
    // its size.
    static bool SectionRond(QLineEdit* D, CaractSection& s, Cause& cause);
    static bool SectionTube(QLineEdit* D, QLineEdit* E, CaractSection& s, Cause& cause);
    static bool SectionRect(QLineEdit* H, QLineEdit* B, CaractSection& s, Cause& cause);
    static bool SectionTubeRect(QLineEdit* H, QLineEdit* B, QLineEdit* E, CaractSection& s, Cause& cause);
    // Selects each page's first field; the one of the page now shown takes the typing.
    static void PremierChampPage(const QTabWidget* onglets, std::initializer_list<QLineEdit*> premiers);
};
