/*
 * Holds what the dialogs on one element's row have in common: binding to a document window,
 * reading cells, checking and storing fields, and turning typed dimensions into a section.
 * LieElement has to come first, since Valeur and Stocke work through the window and row number it
 * sets. The model is looked up again through the window at each use, so a closed window shows up
 * as a null model instead of a stale pointer. The Section functions share one contract: true with
 * s filled, or false with the field to blame and its message in cause.
 */
#include "ui/dialogs/CaractElement.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/dialogs/CaractSection.h"
#include "ui/shell/Placement.h"

#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

ElemFin* CaractElement::Modele() const
{
    IFenetre1* w = pFenetre();
    return w ? w->ModeleDocument() : nullptr;
}

std::string CaractElement::MessageElementDisparu(int64_t element)
{
    return Module1::Titre81() + Module1::TexteEntier(element) +
           ": this element no longer exists. Nothing was stored.";
}

void CaractElement::LieElement(IFenetre1* fenetre, int64_t element)
{
    setWindowTitle(QString::fromStdString(Module1::Titre81() + Module1::TexteEntier(element)));
    // A dialog on a closed document would edit a model no window shows: it closes with it.
    LieFenetre(fenetre);
    pElem = element;
}

// A missing window or table reads as 0, so a caller cannot tell it from a stored 0.
double CaractElement::Valeur(int64_t colonne) const
{
    const ElemFin* m = Modele();
    return m && m->cCONECu ? m->cCONECu->Get(pElem, colonne) : 0.0;
}

void CaractElement::Montre(QLineEdit* premier)
{
    // The old text is selected so that typing replaces it.
    premier->setSelection(0, 255);
    premier->setFocus();
    // IFenetre1 is an interface, so the cross-cast looks for the widget behind it and gives null
    // when there is none.
    CentreSurFenetre(this, dynamic_cast<QWidget*>(FenetreDocument()));
    show();
    raise();
    activateWindow();
}

CaractDialogue::Accepte CaractElement::AccepteColonne(int64_t colonne) const
{
    const ElemFin* m = Modele();
    if (!m) return {};
    // The bars' modulus and area; a frame's columns as its layout lists them.
    const GenreModele::Disposition* portique = m->Genre().portique;
    // With a frame whose list holds 3, 4 and 5, column 4 must not be 0 while column 7 takes any
    // number. Without a frame layout, only columns 3 and 4 of a bar are held to that.
    const bool nonNul = portique ? std::find(portique->carac.begin(), portique->carac.end(), colonne) !=
                                       portique->carac.end()
                                 : m->Genre().caract == GenreModele::Caract::Barre && (colonne == 3 || colonne == 4);
    return nonNul ? Accepte{Accepte::NonNul} : Accepte{};
}

void CaractElement::Stocke(const std::vector<Colonne>& colonnes)
{
    ElemFin* m = Modele();
    if (!m) {
        close();
        return;
    }
    // This copy of the pointer keeps the table alive until the end of the method, whatever happens
    // to the model meanwhile.
    const std::shared_ptr<cArray> t = m->cCONECu;
    int64_t derniere = 0;
    // The highest column asked for must exist in the table: columns 4, 5, 6, 3, 7 give 7. An empty
    // list leaves 0, which passes.
    for (const Colonne& c : colonnes) derniere = std::max(derniere, c.colonne);
    // Rows deleted in the grid while the dialog was open: told first, since no field
    // corrected would bring the element back.
    if (!t || pElem < 1 || pElem > t->NbLignes || derniere > t->NbColonnes) {
        Module1::AfficheErreur(MessageElementDisparu(pElem));
        close();
        return;
    }
    // Every field is read before the first write, so a refusal leaves the row as it was. The order
    // is kept: valeurs[i] belongs to colonnes[i].
    std::vector<ChampLu> champs;
    for (const Colonne& c : colonnes) champs.push_back(c.lu);
    std::vector<double> valeurs;
    if (!LitChamps(champs, valeurs)) return;

    bool ecrit = false;
    for (size_t i = 0; i < colonnes.size(); ++i) {
        const int64_t col = colonnes[i].colonne;
        if (valeurs[i] != t->Get(pElem, col)) {
            t->Put(pElem, col, valeurs[i]);
            ecrit = true;
        }
    }
    // Taken before close(), while the dialog still knows its window. After it only locals are
    // used, and DocumentVivant is asked whether the document is still there.
    const RefFenetre1 fenetre(pFenetre());
    close();
    IFenetre1* w = fenetre.DocumentVivant();
    if (!w) return;
    // Only a real change marks the document; the grid and the drawing are refreshed either way.
    if (ecrit) w->MarqueModifie();
    w->MajTab();
    w->Redessine();
}

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Reads a dimension; when it is no number, says so of the field named `nom`.
bool Dimension(QLineEdit* champ, const std::string& nom, double& v, CaractDialogue::Cause& cause)
{
    if (CaractDialogue::LitNombre(champ->text(), v)) return true;
    cause = {champ, Q(Module1::erreur64()).arg(Q(nom))};
    return false;
}

// A wall thicker than half the size it hollows, or below 0.
CaractDialogue::Cause Paroi(QLineEdit* E, const std::string& taille)
{
    // Both texts go in one arg call, so a percent marker inside the first could not be taken for
    // the second's place.
    return {E, Q(Module1::erreur68()).arg(Q(Module1::FpEpaisseur()), Q(taille))};
}

}  // namespace

bool CaractElement::SectionRond(QLineEdit* D, CaractSection& s, Cause& cause)
{
    double d = 0;
    if (!Dimension(D, Module1::FpDiametre(), d, cause)) return false;
    s = CaractSection::Rond(d);
    return true;
}

bool CaractElement::SectionTube(QLineEdit* D, QLineEdit* E, CaractSection& s, Cause& cause)
{
    double d = 0, e = 0;
    // The test stops at the first field that is no number, so cause names that one and the next is
    // not read.
    if (!Dimension(D, Module1::FpDiametre(), d, cause) || !Dimension(E, Module1::FpEpaisseur(), e, cause)) return false;
    if (CaractSection::Tube(d, e, s)) return true;
    cause = Paroi(E, Module1::FpDiametre());
    return false;
}

bool CaractElement::SectionRect(QLineEdit* H, QLineEdit* B, CaractSection& s, Cause& cause)
{
    double h = 0, b = 0;
    if (!Dimension(H, Module1::FpHauteur(), h, cause) || !Dimension(B, Module1::FpLargeur(), b, cause)) return false;
    s = CaractSection::Rectangle(h, b);
    return true;
}

bool CaractElement::SectionTubeRect(QLineEdit* H, QLineEdit* B, QLineEdit* E, CaractSection& s, Cause& cause)
{
    double h = 0, b = 0, e = 0;
    if (!Dimension(H, Module1::FpHauteur(), h, cause) || !Dimension(B, Module1::FpLargeur(), b, cause) ||
        !Dimension(E, Module1::FpEpaisseur(), e, cause))
        return false;
    if (CaractSection::TubeRectangle(h, b, e, s)) return true;
    // The smaller side is the one the wall would close.
    cause = Paroi(E, b < h ? Module1::FpLargeur() : Module1::FpHauteur());
    return false;
}

// The list must follow the order of the tabs, since the page index picks the field. An index of -1
// (no page) or one past the list moves no focus.
void CaractElement::PremierChampPage(const QTabWidget* onglets, std::initializer_list<QLineEdit*> premiers)
{
    for (QLineEdit* c : premiers) c->setSelection(0, 255);
    const int page = onglets->currentIndex();
    if (page >= 0 && size_t(page) < premiers.size()) premiers.begin()[page]->setFocus();
}
