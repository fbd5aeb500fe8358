/*
 * Lays out the plane drawing window in fixed pixel rectangles: the canvas, the colour scale, then
 * a column of buttons. Each button is given a method of FenetreDessin to run, so this class adds
 * no drawing action of its own. Ouvre constructs the window first and binds its model afterwards.
 */
#include "ui/drawing/winGraph2D.h"

#include "ui/shell/Pictures.h"
#include "common/TextesLocalises.h"
#include "ui/drawing/cGraphique2D.h"

#include <QPushButton>

winGraph2D::winGraph2D()
{
    setWindowTitle(QString::fromStdString(Module1::FpGraphique()));
    resize(545, 440);
    // The canvas takes what the button strip leaves: 49 + 496 = 545, the window's width. A new
    // width in resize() has to be matched here and in PoseEchelle.
    PoseCanevas(new cGraphique2D(this), {49, 0, 496, 440}, HelpFenetre::HelpGraphique());
    PoseEchelle(545, {512, 50, 25, 370}, {424, 9, 120, 22}, {482, 34, 48, 18}, {530, 27, 8, 20});
    using F = FenetreDessin;
    // The four arrows share this help text, so each also passes a name of its own.
    const std::string fleche = HelpFenetre::HelpButFleche();
    PoseBouton("ButLoupe", {13, 7, 24, 24}, Pictures::Loupe(), HelpFenetre::HelpButLoupe(), &F::ButLoupe_Pressed, false);
    PoseBouton("ButLoupe1", {13, 31, 24, 24}, Pictures::Loupe1(), HelpFenetre::HelpButLoupe1(), &F::ButLoupe1_Pressed, false);
    PoseBouton("ButFlecheB", {13, 100, 24, 24}, Pictures::FlechaB(), fleche, &F::ButFlecheB_Pressed, false,
               HelpFenetre::NomButFlecheB());
    PoseBouton("ButFlecheD", {23, 77, 24, 24}, Pictures::FlecheD(), fleche, &F::ButFlecheD_Pressed, false,
               HelpFenetre::NomButFlecheD());
    PoseBouton("ButFlecheG", {0, 77, 24, 24}, Pictures::FlechaG(), fleche, &F::ButFlecheG_Pressed, false,
               HelpFenetre::NomButFlecheG());
    PoseBouton("ButFlecheH", {13, 55, 24, 24}, Pictures::FlecheH(), fleche, &F::ButFlecheH_Pressed, false,
               HelpFenetre::NomButFlecheH());
    PoseBouton("ButNumNoeud", {11, 145, 24, 24}, Pictures::NumNoeud(), HelpFenetre::HelpButNumNoeuds(), &F::ButNumNoeud_Pressed, true);
    QPushButton* elt = PoseBouton("ButNumElt", {13, 172, 22, 24}, Pictures::NumElt(), HelpFenetre::HelpButNumElem(),
                                  &F::ButNumElt_Pressed, true);
    // The colour goes through a copy of the palette, which keeps the button's other colours.
    QPalette pal = elt->palette();
    pal.setColor(QPalette::Button, QColor(0, 250, 146));
    elt->setPalette(pal);
    PoseBouton("ButReact", {11, 200, 24, 24}, Pictures::React(), HelpFenetre::HelpButReactions(), &F::ButReact_Pressed, true);
    PoseBouton("ButForce", {11, 228, 24, 24}, Pictures::Force(), HelpFenetre::HelpButForces(), &F::ButForce_Pressed, true);
    PoseBouton("ButContrainte", {13, 281, 24, 24}, Pictures::Contrainte(), HelpFenetre::HelpButAffContrainte(),
               &F::ButContrainte_Pressed, true);
    Ouverture();
}

// The cast is unchecked: it relies on the constructor having posed a cGraphique2D.
cGraphique2D* winGraph2D::Pict2D() const { return static_cast<cGraphique2D*>(Pict()); }

QWidget* winGraph2D::Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t genre)
{
    auto* w = new winGraph2D;
    w->iwinGraph2D(modele, genre);
    return w;
}
