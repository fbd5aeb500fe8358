/*
 * Edits the thickness and material of a whole model, leaving the checks and the storing to
 * CaractModele. The constructor builds the controls, then writes the unit labels; init binds a
 * model and copies its values into the fields. From there the user's typing and the material
 * library touch the fields alone, and OK sends the four of them to Stocke with the members they
 * feed. The thickness is kept in the model's member named section.
 */
#include "ui/dialogs/CaractPlaque.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Commande.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A control of the frame placed at its window position.
template <class W>
W* DansCadre(W* w, QFrame* cadre, const QRect& r)
{
    // Changing the parent hides a widget, so show() must follow. Positions count from the parent:
    // with the frame at (20, 20), the Young field given at (167, 74) lands at (147, 54).
    w->setParent(cadre);
    w->setGeometry(r.translated(-cadre->pos()));
    w->show();
    return w;
}

}  // namespace

// The designed height is 297; the minimum of 300 wins, and the window does not resize.
CaractPlaque::CaractPlaque(QWidget* parent) : CaractModele("CaractPlaque", 449, 300, parent)
{
    // The controls come first, because Event_Opening writes into labels that are null until then.
    CreateControls();
    Event_Opening();
}

void CaractPlaque::CreateControls() { _CreateControls0(); }

void CaractPlaque::_CreateControls0()
{
    using namespace Module1;
    staticEpaisseur_ = Etiquette(this, "StaticEpaisseur", QRect(52, 198, 115, 16), Q(FpEpaisseur()));
    staticEpaisseur_->setFont(PoliceSysteme(12));
    tfEpaisseur_ = Champ(this, "TFEpaisseur", QRect(154, 196, 80, 22));
    tfEpaisseur_->setFont(PoliceSysteme(12));
    tfEpaisseur_->setToolTip(Q(HelpCaract::HelpEfEpaisseur()));
    pushAnnuler_ = Bouton("PushAnnuler", QRect(246, 257, 71, 20), Q(FpAnnuler()));
    pushAnnuler_->setFont(PoliceSysteme(12));
    pushButtonOK_ = Bouton("PushButtonOK", QRect(344, 257, 71, 20), QStringLiteral("OK"));
    pushButtonOK_->setFont(PoliceSysteme(12));
    pushButtonOK_->setDefault(true);
    // A placeholder text, as for UniteYoung below; Event_Opening puts the real units in.
    uniteEpaisseur_ = Etiquette(this, "UniteEpaisseur", QRect(245, 198, 92, 20), QStringLiteral("PrefUniteLg"));
    // The frame must have its geometry before the DansCadre calls, which subtract its position.
    rectangle1_ = new QFrame(this);
    rectangle1_->setObjectName(QStringLiteral("Rectangle1"));
    rectangle1_->setGeometry(20, 20, 417, 155);
    // The selector needs the object name set above. It keeps the border to this frame: QLabel
    // derives from QFrame, so a plain QFrame rule would also draw a box round each label inside.
    rectangle1_->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid black; }"));
    // The empty rectangles given to the builders here do not matter, since DansCadre sets the
    // final geometry.
    DansCadre(MenuMateriaux("PopMenuMaterial", QRect()), rectangle1_, QRect(61, 40, 317, 20));
    label1_ = DansCadre(Etiquette(this, "Label1", QRect(), QStringLiteral("Young")), rectangle1_, QRect(49, 75, 106, 20));
    label2_ = DansCadre(Etiquette(this, "Label2", QRect(), Q(FpCoefPoisson())), rectangle1_, QRect(49, 106, 106, 20));
    label3_ = DansCadre(Etiquette(this, "Label3", QRect(), Q(Titre14())), rectangle1_, QRect(49, 140, 95, 20));
    uniteYoung_ =
        DansCadre(Etiquette(this, "UniteYoung", QRect(), QStringLiteral("PrefUniteLg")), rectangle1_, QRect(334, 75, 92, 20));
    tfYoung_ = DansCadre(Champ(this, "TFyoung", QRect()), rectangle1_, QRect(167, 74, 145, 22));
    tfPoisson_ = DansCadre(Champ(this, "TFpoisson", QRect()), rectangle1_, QRect(167, 105, 145, 22));
    tfDensite_ = DansCadre(Champ(this, "TFdensite", QRect()), rectangle1_, QRect(167, 139, 145, 22));

    connect(pushButtonOK_, &QPushButton::clicked, this, Commande([this] { PushButtonOK_Pressed(pushButtonOK_); }));
    LieCommandes(pushAnnuler_);
    OrdreTab({tfYoung_, tfPoisson_, tfDensite_, tfEpaisseur_});
}

// Thickness is shown in a length unit and Young in a modulus unit, both taken from the same Unites
// so that they agree.
void CaractPlaque::Event_Opening()
{
    const Module1::Unites u = UnitesEditees();
    uniteEpaisseur_->setText(UniteLg(u));
    uniteYoung_->setText(UniteModule(u));
}

void CaractPlaque::init(const std::shared_ptr<ElemFin>& modele)
{
    myElemFin = modele;
    // The shared instance may have shown another document's units.
    Event_Opening();
    // With a null model only the units are refreshed; the fields keep their former texts.
    if (!modele) return;
    const GenreModele& genre = modele->Genre();
    // The title follows the kind only for plate characteristics; otherwise the former one stays.
    if (genre.caract == GenreModele::Caract::Plaque) setWindowTitle(Q(genre.titre(std::string())));
    MontreValeur(tfYoung_, modele->Young);
    MontreValeur(tfPoisson_, modele->poisson);
    MontreValeur(tfEpaisseur_, modele->section);
    MontreValeur(tfDensite_, modele->Densite);
    initMaterial();
    // The thickness is the one value the material library does not fill, and typing replaces it at
    // once.
    tfEpaisseur_->setSelection(0, 255);
    tfEpaisseur_->setFocus();
}

// The thickness field is left alone, so changing the material keeps what was typed there.
void CaractPlaque::MateriauChoisi(const Materiau& m)
{
    MontreValeur(tfYoung_, m.young);
    MontreValeur(tfPoisson_, m.poisson);
    MontreValeur(tfDensite_, m.densite);
}

// Young and thickness must be above 0, Poisson's ratio must lie within the model's bounds, and
// density may be any number.
void CaractPlaque::PushButtonOK_Pressed(QPushButton*)
{
    // A plate or a plane part needs a thickness, as its material a modulus.
    Stocke({{{tfYoung_, label1_->text(), AccepteModule()}, &ElemFin::Young},
            {{tfPoisson_, label2_->text(), AcceptePoisson()}, &ElemFin::poisson},
            {{tfEpaisseur_, staticEpaisseur_->text(), {Accepte::Positif}}, &ElemFin::section},
            {{tfDensite_, label3_->text(), {}}, &ElemFin::Densite}});
}

CaractPlaque* CaractPlaqueInstance()
{
    // The pointer clears itself when the dialog is destroyed, and the next call then builds
    // another. The dialog has no parent, so no window deletes it as its child.
    static QPointer<CaractPlaque> instance;
    if (!instance) instance = new CaractPlaque;
    return instance;
}
