/*
 * Fills the plane element's window in two independent halves, six end values above and a curve
 * below, each driven by its own pair of radio buttons. Ouvre creates the window and iInfoElt2D
 * gives it a model and an element number, which the later readings use. A button's handler
 * refreshes its own half, while Remplit refreshes both from the buttons checked at that moment.
 * The slider changes neither half's values and moves only the curve's cursor.
 */
#include "ui/details/InfoElt2D.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/details/Courbe.h"
#include "ui/details/DetailElement.h"
#include "ui/shell/Pictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

InfoElt2D::InfoElt2D() : FenetreDetail(682, 450)
{
    _CreateControls0();
    AddMenuHandlers();
}

void InfoElt2D::_CreateControls0()
{
    CvsEffortDef_ = PoseCanevas("CvsEffortDef", {6, 37, 670, 150}, Pictures::PictElt2D(),
                                HelpFenetre::HelpCvsEffortDef());
    // The rectangles stay in window coordinates although the canvas is the parent: Efx1 at (12,
    // 66) lies 6 right of and 29 below the canvas corner (6, 37).
    Efx1_ = PoseChamp(CvsEffortDef_, "Efx1", {12, 66, 130, 22}, false);
    Efy1_ = PoseChamp(CvsEffortDef_, "Efy1", {177, 153, 130, 22}, false);
    Efy2_ = PoseChamp(CvsEffortDef_, "Efy2", {376, 153, 130, 22}, false);
    Efx2_ = PoseChamp(CvsEffortDef_, "Efx2", {539, 66, 130, 22}, false);
    Efm2_ = PoseChamp(CvsEffortDef_, "Efm2", {347, 59, 130, 22}, true);
    Efm1_ = PoseChamp(CvsEffortDef_, "Efm1", {200, 59, 130, 22}, true);
    Placard1_ = PosePlacard("Placard1", {6, 2, 669, 32});
    RBeffort_ = PoseBouton(Placard1_, "RBeffort", {26, 9, 315, 20}, Module1::Titre79(), HelpFenetre::HelpRBeffort(),
                           true);
    RBdef_ = PoseBouton(Placard1_, "RBdef", {353, 9, 316, 20}, Module1::Titre80(), HelpFenetre::HelpRBDef(), false);
    CourbeElem_ = PoseCourbe({6, 240, 669, 159}, HelpFenetre::HelpCourbeElem());
    Curseur_ = PoseCurseur({56, 411, 563, 19}, HelpFenetre::HelpCurseur());
    Placard2_ = PosePlacard("Placard2", {6, 205, 669, 32});
    RBAllure_ = PoseBouton(Placard2_, "RBAllure", {26, 211, 304, 20}, Module1::Titre82(), HelpFenetre::HelpRBallure(),
                           true);
    RBMises_ = PoseBouton(Placard2_, "RBMises", {353, 211, 316, 20}, Module1::Titre83(), HelpFenetre::HelpRBmise(),
                          false);
    // Bound last, so that the initial values raise nothing.
    LieBouton(RBeffort_, [this](QRadioButton* b) { RBeffort_ValueChanged(b); });
    LieBouton(RBdef_, [this](QRadioButton* b) { RBdef_ValueChanged(b); });
    LieCurseur(Curseur_, [this](QSlider* s) { Curseur_ValueChanged(s); });
    LieBouton(RBAllure_, [this](QRadioButton* b) { RBAllure_ValueChanged(b); });
    LieBouton(RBMises_, [this](QRadioButton* b) { RBMises_ValueChanged(b); });
}

// Ecrit receives fields and values as two separate lists, so this order, x, y and m of end 1 then
// of end 2, must match that of ValeursExtremites. The creation order is different.
std::vector<QLineEdit*> InfoElt2D::Champs() const { return {Efx1_, Efy1_, Efm1_, Efx2_, Efy2_, Efm2_}; }

void InfoElt2D::Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t n)
{
    auto* f = new InfoElt2D();
    f->iInfoElt2D(modele, n);
}

void InfoElt2D::iInfoElt2D(const std::shared_ptr<ElemFin>& modele, int64_t n)
{
    setWindowTitle(QString::fromStdString(Module1::Titre81() + std::to_string(n)));
    pElemFin = modele;
    pelem = n;
    Remplit();
    // The slider's handler runs only on a later change, so the cursor takes the starting position
    // here, before the window appears.
    CourbeElem_->t = Curseur_->value();
    Apparait();
}

void InfoElt2D::Remplit()
{
    if (RBdef_->isChecked()) AffDeplt();
    if (RBeffort_->isChecked()) AffEffort();
    if (RBAllure_->isChecked()) CalculDef();
    if (RBMises_->isChecked()) CalculCont();
    CourbeElem_->update();
}

void InfoElt2D::AffEffort()
{
    // Without a model the list is empty, which clears the six fields; the last argument asks for
    // forces when true and displacements when false.
    Ecrit(Champs(), pElemFin ? DetailElement::ValeursExtremites(*pElemFin, pelem, true) : std::vector<double>{});
}

void InfoElt2D::AffDeplt()
{
    Ecrit(Champs(), pElemFin ? DetailElement::ValeursExtremites(*pElemFin, pelem, false) : std::vector<double>{});
}

void InfoElt2D::CalculDef()
{
    // Fills the curve without repainting it; Remplit and the button handler call update
    // afterwards.
    if (pElemFin)
        DetailElement::CalculDef(*pElemFin, pelem, DetailElement::Axe::V, *CourbeElem_);
    else
        CourbeElem_->Vide();
}

void InfoElt2D::CalculCont()
{
    if (pElemFin)
        DetailElement::CalculCont(*pElemFin, pelem, *CourbeElem_);
    else
        CourbeElem_->Vide();
}

void InfoElt2D::RBeffort_ValueChanged(QRadioButton*) { AffEffort(); }
void InfoElt2D::RBdef_ValueChanged(QRadioButton*) { AffDeplt(); }

void InfoElt2D::Curseur_ValueChanged(QSlider* s)
{
    CourbeElem_->t = s->value();
    CourbeElem_->update();
}

void InfoElt2D::RBAllure_ValueChanged(QRadioButton*)
{
    CalculDef();
    CourbeElem_->update();
}

void InfoElt2D::RBMises_ValueChanged(QRadioButton*)
{
    CalculCont();
    CourbeElem_->update();
}
