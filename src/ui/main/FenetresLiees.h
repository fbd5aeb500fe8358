#pragma once
// The windows of other parts of the program that the document window opens: drawings,
// element details, characteristics dialogs and the colour code. The part that provides
// a window fills its entry when the program starts; until then the entry is empty and
// the command that would open it opens nothing.
#include <cstdint>
#include <functional>
#include <memory>

class ElemFin;
class IFenetre1;
class QWidget;

struct FenetresLiees {
    // A new drawing window bound to the model with the drawing kind (1 data, 2 results)
    // by iwinGraph2D / iwinGraph3D, not yet shown; the document window sets its title and
    // its colour-scale controls, then shows it.
    std::function<QWidget*(const std::shared_ptr<ElemFin>&, int64_t genre)> winGraph2D, winGraph3D;
    // A new detail window of a user element, bound by iInfoElt2D / iInfoElt3D; it shows itself.
    std::function<void(const std::shared_ptr<ElemFin>&, int64_t element)> InfoElt2D, InfoElt3D;
    // A new bar or beam dialog on a user element of the window, bound by iCaractElem; it
    // shows itself.
    std::function<QWidget*(IFenetre1*, int64_t element)> CaractBarre, CaractPoutre;
    // The shared plate, material and colour-code dialogs bound again to the model by
    // init; the document window shows them.
    std::function<QWidget*(const std::shared_ptr<ElemFin>&)> CaractPlaque, CaractMatiere, CodeCouleurs;
    // The model's results became valid or out of date: the windows showing it redraw.
    std::function<void(const ElemFin*)> ModeleModifie;
    // The model's document window closed: the drawing and detail windows showing it
    // close too, as they show nothing else.
    std::function<void(const ElemFin*)> ModeleFerme;
};

// The program's one set of entries.
FenetresLiees& Liees();
