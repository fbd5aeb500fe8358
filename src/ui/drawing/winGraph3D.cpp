/*
 * Lays out the space drawing window around a canvas made elsewhere, and turns the view by buttons
 * or by dragging. Both ways end in the canvas's TourneVue, with angles in radians (about X first,
 * then about Y), followed by update() to have the new view painted. Zoom, pan and display buttons
 * run methods of FenetreDessin. FabriqueCanevas has to be filled before Ouvre is called, or no
 * window is made.
 */
#include "ui/drawing/winGraph3D.h"

#include "ui/shell/Pictures.h"
#include "common/TextesLocalises.h"

#include <QPushButton>

std::function<cGraphique*(QWidget*)> winGraph3D::FabriqueCanevas;

winGraph3D::winGraph3D(cGraphique* canevas)
{
    setWindowTitle(QStringLiteral("Graphique"));
    resize(636, 449);
    // With no canvas given, a plain cGraphique stands in: its TourneVue does nothing, so the turn
    // buttons then only repaint.
    if (!canevas) canevas = new cGraphique(nullptr);
    // Ouvre has the canvas made without a parent; from here the window owns it and deletes it with
    // itself.
    canevas->setParent(this);
    PoseCanevas(canevas, {48, 0, 588, 449}, std::string());
    PoseEchelle(636, {601, 59, 25, 370}, {512, 8, 120, 22}, {573, 33, 48, 18}, {623, 27, 8, 20});
    using F = FenetreDessin;
    using W = winGraph3D;
    const std::string fleche = HelpFenetre::HelpButFleche();
    const std::string tourY = HelpFenetre::HelpButRotationY(), tourX = HelpFenetre::HelpButRotationX();
    // PoseBouton is given methods of FenetreDessin, while the turns belong to winGraph3D. The cast
    // to a base member pointer is legal, but the result may only be called on an object that
    // really is a winGraph3D, as this one is.
    auto tour = [this](void (W::*c)()) { return static_cast<void (F::*)()>(c); };
    PoseBouton("ButLoupe", {24, 5, 24, 24}, Pictures::Loupe(), HelpFenetre::HelpButLoupe(), &F::ButLoupe_Pressed, false);
    PoseBouton("ButRotationY1", {1, 5, 24, 24}, Pictures::RotationY1(), tourY, tour(&W::ButRotationY1_Pressed), false,
               HelpFenetre::NomButRotationY1());
    PoseBouton("ButRotationY", {1, 28, 24, 24}, Pictures::RotationY(), tourY, tour(&W::ButRotationY_Pressed), false,
               HelpFenetre::NomButRotationY());
    PoseBouton("ButLoupe1", {24, 28, 24, 24}, Pictures::Loupe1(), HelpFenetre::HelpButLoupe1(), &F::ButLoupe1_Pressed, false);
    PoseBouton("ButRotationX", {1, 52, 24, 24}, Pictures::RotationX(), tourX, tour(&W::ButRotationX_Pressed), false,
               HelpFenetre::NomButRotationX());
    PoseBouton("ButRotationX1", {24, 52, 24, 24}, Pictures::RotationX1(), tourX, tour(&W::ButRotationX1_Pressed), false,
               HelpFenetre::NomButRotationX1());
    PoseBouton("ButFlecheH", {14, 76, 24, 24}, Pictures::FlecheH(), fleche, &F::ButFlecheH_Pressed, false,
               HelpFenetre::NomButFlecheH());
    PoseBouton("ButFlecheG", {1, 98, 24, 24}, Pictures::FlechaG(), fleche, &F::ButFlecheG_Pressed, false,
               HelpFenetre::NomButFlecheG());
    PoseBouton("ButFlecheD", {24, 98, 24, 24}, Pictures::FlecheD(), fleche, &F::ButFlecheD_Pressed, false,
               HelpFenetre::NomButFlecheD());
    PoseBouton("ButFlecheB", {14, 121, 24, 24}, Pictures::FlechaB(), fleche, &F::ButFlecheB_Pressed, false,
               HelpFenetre::NomButFlecheB());
    PoseBouton("ButNumNoeud", {13, 165, 24, 24}, Pictures::NumNoeud(), HelpFenetre::HelpButNumNoeuds(), &F::ButNumNoeud_Pressed, true);
    PoseBouton("ButNumElt", {13, 192, 24, 24}, Pictures::NumElt(), HelpFenetre::HelpButNumElem(), &F::ButNumElt_Pressed, true);
    PoseBouton("ButReact", {13, 220, 24, 24}, Pictures::React(), HelpFenetre::HelpButReactions(), &F::ButReact_Pressed, true);
    PoseBouton("ButForce", {13, 248, 24, 24}, Pictures::Force(), HelpFenetre::HelpButForces(), &F::ButForce_Pressed, true);
    PoseBouton("ButContrainte", {14, 296, 24, 24}, Pictures::Contrainte(), HelpFenetre::HelpButAffContrainte(),
               &F::ButContrainte_Pressed, true);
    Ouverture();
    // Set only now, so Ouverture runs while the title is still the fixed "Graphique".
    setWindowTitle(QString::fromStdString(Module1::FpGraphique()));
}

// These four find their button by object name: the string must stay the same as in PoseBouton, and
// findChild gives null when no child bears it.
QPushButton* winGraph3D::ButRotationY1() const { return findChild<QPushButton*>(QStringLiteral("ButRotationY1")); }
QPushButton* winGraph3D::ButRotationY() const { return findChild<QPushButton*>(QStringLiteral("ButRotationY")); }
QPushButton* winGraph3D::ButRotationX1() const { return findChild<QPushButton*>(QStringLiteral("ButRotationX1")); }
QPushButton* winGraph3D::ButRotationX() const { return findChild<QPushButton*>(QStringLiteral("ButRotationX")); }

// One press turns as much as a drag of 5 pixels to the right: 5 * 3.141592654 / 180 =
// 0.0872664626. ButRotationY_Pressed is the same turn backwards.
void winGraph3D::ButRotationY1_Pressed()
{
    Pict()->TourneVue(0, PasRotation);
    Pict()->update();
}

void winGraph3D::ButRotationY_Pressed()
{
    Pict()->TourneVue(0, -PasRotation);
    Pict()->update();
}

// Same sign as a drag downwards; ButRotationX_Pressed turns as a drag upwards does.
void winGraph3D::ButRotationX1_Pressed()
{
    Pict()->TourneVue(PasRotation, 0);
    Pict()->update();
}

void winGraph3D::ButRotationX_Pressed()
{
    Pict()->TourneVue(-PasRotation, 0);
    Pict()->update();
}

bool winGraph3D::Pict_MouseDown(int x, int y)
{
    // Starting point of the first drag step; without it the view would jump by the distance from
    // the previous drag's last point.
    Xdown_ = x;
    Ydown_ = y;
    return true;
}

void winGraph3D::Pict_MouseDrag(int x, int y)
{
    // Each step is measured from the last point, not from the press, because TourneVue adds to the
    // turns already made.
    const int dx = x - Xdown_, dy = y - Ydown_;
    Xdown_ = x;
    Ydown_ = y;
    // The axes cross: vertical movement turns about X, horizontal about Y. Ten pixels right and
    // none down give TourneVue(0, 0.1745).
    Pict()->TourneVue(dy * 3.141592654 / 180, dx * 3.141592654 / 180);
    Pict()->update();
}

QWidget* winGraph3D::Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t genre)
{
    // Calling an empty std::function would throw, so this is tested first; callers must expect
    // null.
    if (!FabriqueCanevas) return nullptr;
    auto* w = new winGraph3D(FabriqueCanevas(nullptr));
    w->iwinGraph3D(modele, genre);
    return w;
}
