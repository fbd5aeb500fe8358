/*
 * Shows one space element's twelve end values above and one of three curves below. The layout of
 * the value fields comes from SchemaElt3D, so the picture and the fields placed over it share one
 * table. After construction, iInfoElt3D must set the model and the element number before Remplit,
 * because the Aff and Calcul methods read both. Each radio handler recomputes just the half it
 * governs, and the curve methods leave the repaint to their caller.
 */
#include "ui/details/InfoElt3D.h"

#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/details/Courbe.h"
#include "ui/details/DetailElement.h"
#include "ui/details/SchemaElt3D.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

InfoElt3D::InfoElt3D() : FenetreDetail(749, 492)
{
    _CreateControls0();
    AddMenuHandlers();
}

void InfoElt3D::_CreateControls0()
{
    // The sketch's fields beside their arrows, as it places them.
    const SchemaElt3D::Geometrie& schema = SchemaElt3D::Calcule();
    // The sketch's rectangles are relative to the canvas, so its corner is added back to reach
    // window coordinates: Efx1 at (9, 63) in the sketch goes to (14, 102) in the window.
    const QPoint coin(SchemaElt3D::kGauche, SchemaElt3D::kHaut);
    CvsEffortDef_ = PoseCanevas("CvsEffortDef", QRect(coin, schema.taille), SchemaElt3D::Image(),
                                HelpFenetre::HelpCvsEffortDef());
    for (size_t i = 0; i < 12; ++i) {
        const SchemaElt3D::Valeur& v = schema.valeurs[i];
        // The index ties this array to the sketch's table: the header's accessors return fixed
        // positions, such as champs_[5] for Efz1, so reordering the table would make them return
        // other fields.
        champs_[i] = PoseChamp(CvsEffortDef_, v.champ, v.rect.toRect().translated(coin), v.rotation);
    }
    Line1_ = PoseLigne("Line1", {0, 0, 64, 20});
    Placard1_ = PosePlacard("Placard1", {3, 5, 739, 29});
    RBeffort_ = PoseBouton(Placard1_, "RBeffort", {15, 10, 370, 20}, Module1::Titre79(), HelpFenetre::HelpRBeffort(),
                           true);
    RBdef_ = PoseBouton(Placard1_, "RBdef", {394, 10, 346, 20}, Module1::Titre80(), HelpFenetre::HelpRBDef(), false);
    CourbeElem_ = PoseCourbe({5, 281, 737, 159}, HelpFenetre::HelpCourbeElem());
    Curseur_ = PoseCurseur({83, 457, 563, 19}, HelpFenetre::HelpCurseur());
    Placard2_ = PosePlacard("Placard2", {5, 245, 740, 32});
    RBAllureY_ = PoseBouton(Placard2_, "RBAllureY", {27, 251, 240, 20}, Module1::Titre84(),
                            HelpFenetre::HelpRBallure(), true);
    RBMises_ = PoseBouton(Placard2_, "RBMises", {534, 251, 200, 20}, Module1::Titre83(), HelpFenetre::HelpRBmise(),
                          false);
    RBAllureZ_ = PoseBouton(Placard2_, "RBAllureZ", {279, 251, 240, 20}, Module1::Titre85(),
                            HelpFenetre::HelpRBallure(), false);
    // Bound last, so that the initial values raise nothing.
    LieBouton(RBeffort_, [this](QRadioButton* b) { RBeffort_ValueChanged(b); });
    LieBouton(RBdef_, [this](QRadioButton* b) { RBdef_ValueChanged(b); });
    LieCurseur(Curseur_, [this](QSlider* s) { Curseur_ValueChanged(s); });
    LieBouton(RBAllureY_, [this](QRadioButton* b) { RBAllureY_ValueChanged(b); });
    LieBouton(RBMises_, [this](QRadioButton* b) { RBMises_ValueChanged(b); });
    LieBouton(RBAllureZ_, [this](QRadioButton* b) { RBAllureZ_ValueChanged(b); });
}

std::vector<QLineEdit*> InfoElt3D::Champs() const
{
    // Goes through the accessors because the creation order does not follow the order of the
    // values: the first six entries are champs_ 0, 1, 5, 6, 10 and 8.
    return {Efx1(), Efy1(), Efz1(), EfRx1(), EfRy1(), EfRz1(), Efx2(), Efy2(), Efz2(), EfRx2(), EfRy2(), EfRz2()};
}

void InfoElt3D::Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t n)
{
    auto* f = new InfoElt3D();
    f->iInfoElt3D(modele, n);
}

void InfoElt3D::iInfoElt3D(const std::shared_ptr<ElemFin>& modele, int64_t n)
{
    setWindowTitle(QString::fromStdString(Module1::Titre81() + std::to_string(n)));
    pElemFin = modele;
    pElem = n;
    Remplit();
    Apparait();
}

void InfoElt3D::Remplit()
{
    // The first two tests choose the field values and the next three the curve, so one call renews
    // both halves after the model's results change.
    if (RBdef_->isChecked()) AffDeplt();
    if (RBeffort_->isChecked()) AffEffort();
    if (RBAllureY_->isChecked()) CalculDefY();
    if (RBAllureZ_->isChecked()) CalculDefZ();
    if (RBMises_->isChecked()) CalculCont();
    CourbeElem_->update();
}

void InfoElt3D::AffDeplt()
{
    Ecrit(Champs(), pElemFin ? DetailElement::ValeursExtremites(*pElemFin, pElem, false) : std::vector<double>{});
}

void InfoElt3D::AffEffort()
{
    Ecrit(Champs(), pElemFin ? DetailElement::ValeursExtremites(*pElemFin, pElem, true) : std::vector<double>{});
}

void InfoElt3D::CalculCont()
{
    if (pElemFin)
        DetailElement::CalculCont(*pElemFin, pElem, *CourbeElem_);
    else
        CourbeElem_->Vide();
}

void InfoElt3D::CalculDefY()
{
    if (pElemFin)
        DetailElement::CalculDef(*pElemFin, pElem, DetailElement::Axe::V, *CourbeElem_);
    else
        CourbeElem_->Vide();
}

void InfoElt3D::CalculDefZ()
{
    // Axe::W asks for the deflection in the other transverse direction than CalculDefY, which
    // passes Axe::V; both write into the same curve, so the last call decides what is shown.
    if (pElemFin)
        DetailElement::CalculDef(*pElemFin, pElem, DetailElement::Axe::W, *CourbeElem_);
    else
        CourbeElem_->Vide();
}

void InfoElt3D::RBeffort_ValueChanged(QRadioButton*) { AffEffort(); }
void InfoElt3D::RBdef_ValueChanged(QRadioButton*) { AffDeplt(); }

void InfoElt3D::Curseur_ValueChanged(QSlider* s)
{
    CourbeElem_->t = s->value();
    CourbeElem_->update();
}

void InfoElt3D::RBAllureY_ValueChanged(QRadioButton*)
{
    CalculDefY();
    CourbeElem_->update();
}

void InfoElt3D::RBMises_ValueChanged(QRadioButton*)
{
    CalculCont();
    CourbeElem_->update();
}

void InfoElt3D::RBAllureZ_ValueChanged(QRadioButton*)
{
    CalculDefZ();
    CourbeElem_->update();
}
