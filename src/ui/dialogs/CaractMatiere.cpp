/*
 * Edits the material constants that hold for a whole model, and supplies the storing step of the
 * CaractModele dialogs. init binds a model and fills the fields, a library material only refills
 * them, and OK hands Stocke each field paired with the ElemFin member it feeds. Stocke checks
 * everything before it writes, then closes the dialog and tells the window. The model is held by
 * shared pointer, so it outlives its window for as long as the dialog is bound to it.
 */
#include "ui/dialogs/CaractMatiere.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Commande.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------- CaractModele

CaractDialogue::Accepte CaractModele::AcceptePoisson() const
{
    // Without a model there are no bounds to apply, so the default acceptance is returned.
    if (!myElemFin) return {};
    const std::pair<double, double> b = myElemFin->BornesPoisson();
    return {Accepte::Entre, b.first, b.second};
}

void CaractModele::Stocke(const std::vector<Propriete>& champs)
{
    std::vector<ChampLu> lus;
    for (const Propriete& c : champs) lus.push_back(c.lu);
    std::vector<double> valeurs;
    // The fields are checked before the model is looked for, so a refused field keeps the dialog
    // open even when no model is bound.
    if (!LitChamps(lus, valeurs)) return;
    const std::shared_ptr<ElemFin> m = myElemFin;
    if (!m) {
        close();
        return;
    }
    bool ecrit = false;
    for (size_t i = 0; i < champs.size(); ++i) {
        // The member pointer makes v a reference into the model itself: for the entry with
        // &ElemFin::Young, assigning v changes the model's Young.
        double& v = (*m).*(champs[i].valeur);
        if (valeurs[i] != v) {
            v = valeurs[i];
            ecrit = true;
        }
    }
    if (ecrit) {
        m->bCalcul = false;
        m->bModif = true;
    }
    // Taken before close(), so that the window can still be reached afterwards if its document is
    // alive.
    const RefFenetre1 fenetre(pFenetre());
    close();
    // The window's result commands and tables follow the results now out of date.
    IFenetre1* w = fenetre.DocumentVivant();
    // The window may hold another model by now; it is marked only if it still shows the one
    // written.
    if (ecrit && w && w->ModeleDocument() == m.get()) w->MarqueModifie();
}

// ---------------------------------------------------------------- CaractMatiere

CaractMatiere::CaractMatiere(QWidget* parent) : CaractModele("CaractMatiere", 449, 311, parent)
{
    CreateControls();
    Event_Opening();
}

void CaractMatiere::CreateControls() { _CreateControls0(); }

void CaractMatiere::_CreateControls0()
{
    using namespace Module1;
    pushAnnuler_ = Bouton("PushAnnuler", QRect(187, 271, 71, 20), Q(FpAnnuler()));
    pushAnnuler_->setFont(PoliceSysteme(12));
    pushButton2_ = Bouton("PushButton2", QRect(342, 271, 71, 20), QStringLiteral("OK"));
    pushButton2_->setFont(PoliceSysteme(12));
    pushButton2_->setDefault(true);
    placard1_ = Groupe("Placard1", QRect(20, 14, 409, 225));
    label1_ = Etiquette(placard1_, "Label1", QRect(32, 85, 106, 20), QStringLiteral("Young"));
    tfYoung_ = Champ(placard1_, "TFyoung", QRect(150, 84, 145, 22));
    label2_ = Etiquette(placard1_, "Label2", QRect(32, 116, 106, 20), Q(FpCoefPoisson()));
    tfPoisson_ = Champ(placard1_, "TFpoisson", QRect(150, 115, 145, 22));
    // This text is a placeholder: Event_Opening replaces it with the modulus unit.
    uniteYoung_ = Etiquette(placard1_, "UniteYoung", QRect(307, 86, 92, 20), QStringLiteral("PrefUniteLg"));
    QComboBox* menu = MenuMateriaux("PopMenuMaterial", QRect(44, 27, 317, 20));
    // A child's position counts from its parent, so with the box at (20, 14) the menu moves from
    // (44, 27) to (24, 13). Changing the parent hides a widget, hence the show() below.
    menu->setParent(placard1_);
    menu->setGeometry(QRect(44, 27, 317, 20).translated(-placard1_->pos()));
    menu->show();
    tfDensite_ = Champ(placard1_, "TFdensite", QRect(150, 149, 145, 22));
    label3_ = Etiquette(placard1_, "Label3", QRect(32, 150, 95, 20), Q(Titre14()));

    connect(pushButton2_, &QPushButton::clicked, this, Commande([this] { PushButton2_Pressed(pushButton2_); }));
    LieCommandes(pushAnnuler_);
    OrdreTab({tfYoung_, tfPoisson_, tfDensite_});
}

void CaractMatiere::Event_Opening() { uniteYoung_->setText(UniteModule(UnitesEditees())); }

void CaractMatiere::init(const std::shared_ptr<ElemFin>& modele)
{
    myElemFin = modele;
    // The shared instance may have shown another document's units.
    Event_Opening();
    // A null model unbinds the dialog and leaves the old texts in the fields.
    if (!modele) return;
    const GenreModele& genre = modele->Genre();
    // A model of another kind leaves the title as it was.
    if (genre.caract == GenreModele::Caract::Matiere) setWindowTitle(Q(genre.titre(std::string())));
    MontreValeur(tfYoung_, modele->Young);
    MontreValeur(tfPoisson_, modele->poisson);
    MontreValeur(tfDensite_, modele->Densite);
    initMaterial();
    tfYoung_->setSelection(0, 255);
    tfYoung_->setFocus();
}

// Only the fields change here; the model keeps its values until OK.
void CaractMatiere::MateriauChoisi(const Materiau& m)
{
    MontreValeur(tfYoung_, m.young);
    MontreValeur(tfPoisson_, m.poisson);
    MontreValeur(tfDensite_, m.densite);
}

// Each field is named by its own label in messages. Density carries no condition beyond being a
// number.
void CaractMatiere::PushButton2_Pressed(QPushButton*)
{
    Stocke({{{tfYoung_, label1_->text(), AccepteModule()}, &ElemFin::Young},
            {{tfPoisson_, label2_->text(), AcceptePoisson()}, &ElemFin::poisson},
            {{tfDensite_, label3_->text(), {}}, &ElemFin::Densite}});
}

CaractMatiere* CaractMatiereInstance()
{
    // QPointer turns null by itself when the dialog is destroyed, so the next call builds a new
    // one instead of returning a dangling pointer.
    static QPointer<CaractMatiere> instance;
    if (!instance) instance = new CaractMatiere;
    return instance;
}
