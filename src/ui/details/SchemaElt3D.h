#pragma once
// The sketch behind the twelve end values of a space truss bar or space frame beam: the
// member seen from the front as the element's local axes stand for a horizontal one,
// x along it to the right, y up and z toward the viewer drawn down and to the left, so
// that x × y = z as in the models' local frames. At each end an arrow along each axis
// and a turn about it by the right-hand rule, each beside the field of its value and
// labelled with its name (Y1, RZ2 …). The geometry is worked out here, in the canvas's
// coordinates (y down); Image paints it into the canvas's backdrop.
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace SchemaElt3D {

enum Axe { X = 0, Y = 1, Z = 2 };

// The drawn vector (y down) of the unit vector along a local axis.
QPointF Direction(Axe a);

struct Fleche {
    QPointF de, a;
};

// A turn about an axis: the circle of radius `rayon` about it, centred at `centre` on
// it, from `debut` over `etendue` (radians, positive by the right-hand rule), drawn
// through Direction; the arrow head ends the polyline.
struct Tour {
    Axe axe;
    QPointF centre;
    double rayon, debut, etendue;
    std::vector<QPointF> Trace() const;
};

// One end value: its field, in the order the detail window creates them, where its
// label is written, and the arrow or turn it stands for.
struct Valeur {
    const char* champ;  // "Efy1"
    QString etiquette;  // "Y1"
    int extremite;      // 0 or 1
    Axe axe;
    bool rotation;
    QRectF rect;       // the field, in the canvas
    QRectF rectTexte;  // its label
    Qt::Alignment alignement;
};

struct Geometrie {
    QSize taille;
    std::array<QPointF, 2> noeuds;
    // [end][axis]
    std::array<std::array<Fleche, 3>, 2> translations;
    std::array<std::array<Tour, 3>, 2> tours;
    // The small symbol of the axes, x, y, z, with the places of their letters.
    QPointF origineTriade;
    std::array<Fleche, 3> triade;
    std::array<QPointF, 3> lettres;
    std::array<Valeur, 12> valeurs;
};

// Where the canvas stands in the detail window's content area.
constexpr int kGauche = 5, kHaut = 39;

const Geometrie& Calcule();
// The sketch painted at the canvas's size; the same picture for every window.
std::shared_ptr<const QPixmap> Image();

}  // namespace SchemaElt3D
