#pragma once
// The drawing window of the plane models: a cGraphique2D canvas to the right of a strip
// of zoom, pan and display buttons, with the colour bar over its top-right corner.
#include "ui/drawing/FenetreDessin.h"

class cGraphique2D;

class winGraph2D : public FenetreDessin {
    Q_OBJECT
public:
    // Laid out, placed at the stored drawing-window geometry; not shown.
    winGraph2D();

    cGraphique2D* Pict2D() const;

    // Binds the window to the model with the drawing kind (1 data, 2 results).
    void iwinGraph2D(const std::shared_ptr<ElemFin>& modele, int64_t genre) { Lie(modele, genre); }

    // A new bound window, for the document window's drawing commands.
    static QWidget* Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t genre);
};
