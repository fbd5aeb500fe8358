#include "ui/dialogs/CaractElement.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "ui/dialogs/CaractSection.h"
#include "ui/shell/Placement.h"

#include <QLineEdit>
#include <QTabWidget>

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

double CaractElement::Valeur(int64_t colonne) const
{
    const ElemFin* m = Modele();
    return m && m->cCONECu ? m->cCONECu->Get(pElem, colonne) : 0.0;
}

void CaractElement::Montre(QLineEdit* premier)
{
    premier->setSelection(0, 255);
    premier->setFocus();
    CentreSurFenetre(this, dynamic_cast<QWidget*>(FenetreDocument()));
    show();
    raise();
    activateWindow();
}

void CaractElement::Stocke(const std::vector<std::pair<int64_t, QLineEdit*>>& colonnes)
{
    std::vector<QLineEdit*> champs;
    for (const auto& c : colonnes) champs.push_back(c.second);
    std::vector<double> valeurs;
    if (!LitChamps(champs, valeurs)) return;

    ElemFin* m = Modele();
    if (!m) {
        close();
        return;
    }
    const std::shared_ptr<cArray> t = m->cCONECu;
    int64_t derniere = 0;
    for (const auto& c : colonnes) derniere = std::max(derniere, c.first);
    // Rows deleted in the grid while the dialog was open.
    if (!t || pElem < 1 || pElem > t->NbLignes || derniere > t->NbColonnes) {
        Module1::AfficheErreur(MessageElementDisparu(pElem));
        close();
        return;
    }

    bool ecrit = false;
    for (size_t i = 0; i < colonnes.size(); ++i) {
        const int64_t col = colonnes[i].first;
        if (valeurs[i] != t->Get(pElem, col)) {
            t->Put(pElem, col, valeurs[i]);
            ecrit = true;
        }
    }
    const RefFenetre1 fenetre(pFenetre());
    close();
    IFenetre1* w = fenetre.DocumentVivant();
    if (!w) return;
    if (ecrit) w->MarqueModifie();
    w->MajTab();
    w->Redessine();
}

bool CaractElement::SectionRond(const QLineEdit* D, CaractSection& s)
{
    double d = 0;
    if (!LitNombre(D->text(), d)) return false;
    s = CaractSection::Rond(d);
    return true;
}

bool CaractElement::SectionTube(const QLineEdit* D, const QLineEdit* E, CaractSection& s)
{
    double d = 0, e = 0;
    return LitNombre(D->text(), d) && LitNombre(E->text(), e) && CaractSection::Tube(d, e, s);
}

bool CaractElement::SectionRect(const QLineEdit* H, const QLineEdit* B, CaractSection& s)
{
    double h = 0, b = 0;
    if (!LitNombre(H->text(), h) || !LitNombre(B->text(), b)) return false;
    s = CaractSection::Rectangle(h, b);
    return true;
}

bool CaractElement::SectionTubeRect(const QLineEdit* H, const QLineEdit* B, const QLineEdit* E, CaractSection& s)
{
    double h = 0, b = 0, e = 0;
    return LitNombre(H->text(), h) && LitNombre(B->text(), b) && LitNombre(E->text(), e) &&
           CaractSection::TubeRectangle(h, b, e, s);
}

void CaractElement::PremierChampPage(const QTabWidget* onglets, std::initializer_list<QLineEdit*> premiers)
{
    for (QLineEdit* c : premiers) c->setSelection(0, 255);
    const int page = onglets->currentIndex();
    if (page >= 0 && size_t(page) < premiers.size()) premiers.begin()[page]->setFocus();
}
