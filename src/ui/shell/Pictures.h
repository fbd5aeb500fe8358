#pragma once
// The program's button icons and sketches. Each getter looks its file up by name on
// its first call and hands the same picture to every later caller; a lookup that found
// nothing is tried again at the next call, without any message. A null pointer means
// the file is missing or unreadable: the control then shows no icon or backdrop.
//
// The files are compiled into the program as Qt resources and found under
// ":/pictures/<file name>", else ":/<file name>".
#include <QString>

#include <functional>
#include <memory>

class QPixmap;

namespace Pictures {

using Image = std::shared_ptr<const QPixmap>;

Image Rectangulaire();      // "Rectangulaire.jpg", 200 x 200: rectangular section, H and B
Image Rond1();              // "Rond1.jpg", 200 x 200: round section, D
Image FlecheH();            // "FlecheH.jpg", 24 x 24: moves the drawing up
Image FlechaG();            // "FlechaG.jpg", 24 x 24: moves the drawing left
Image FlecheD();            // "FlecheD.jpg", 24 x 24: moves the drawing right
Image FlechaB();            // "FlechaB.jpg", 24 x 24: moves the drawing down
Image RotationY1();         // "RotationY1.jpg", 24 x 24: turn about the vertical axis
Image RotationY();          // "RotationY.jpg", 24 x 24: the other way
Image RotationX1();         // "RotationX1.jpg", 24 x 24: turn about the horizontal axis
Image RotationX();          // "RotationX.jpg", 24 x 24: the other way
Image Loupe1();             // "Loupe1.jpg", 24 x 24: zoom out
Image Loupe();              // "Loupe.jpg", 24 x 24: zoom in
Image repere3D();           // "repere3D.jpg", 150 x 150: the axes
Image PictElt3D();          // "PictElt3D.jpg", 740 x 185: space element and its end values
Image PictElt2D();          // "PictElt2D.jpg", 670 x 150: plane element and its end values
Image Apropos();            // "Apropos.jpg": the About window's picture
Image NumElt();             // "NumElt.png", 24 x 24: element numbers switch
Image NumNoeud();           // "NumNoeud.png", 24 x 24: node numbers switch
Image React();              // "React.png", 24 x 24: supports and reactions switch
Image Force();              // "Force.png", 24 x 24: loads switch
Image Contrainte();         // "Contrainte.png", 24 x 24: stresses switch
Image Tube1();              // "Tube1.jpg", 200 x 200: round tube, D and E
Image TubeRectangulaire();  // "TubeRectangulaire.jpg", 200 x 200: rectangular tube, H, B, E
Image TubeRectangulaireL(); // "TubeRectangulaireL.jpg", 200 x 200: the same, H, L, E (the bar dialog's letters)

// The lookup of a picture by its file name: null when nothing is found.
using Chargeur = std::function<Image(const QString& nomFichier)>;

// The program's own lookup among its resources.
Image ChargeRessource(const QString& nomFichier);

// Puts another lookup in place (an empty one restores ChargeRessource) and returns the
// one it replaces. Pictures already loaded stay loaded.
Chargeur ChangeChargeur(Chargeur chargeur);

// Forgets every loaded picture, so that the next call of each getter looks again.
void OublieTout();

}  // namespace Pictures
