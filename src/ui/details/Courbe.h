#pragma once
// The curve canvas of the detail windows: it paints its CourbeDonnees as they stand.
// The windows' curve operations write the stations, the length and the labels, the
// slider writes the cursor, and each then asks for a repaint (update()).
#include "ui/details/CourbeDonnees.h"

#include <QWidget>

class Courbe : public QWidget, public CourbeDonnees {
    Q_OBJECT
public:
    explicit Courbe(QWidget* parent = nullptr);

    // The strokes of a paint at the canvas's present size, in its font.
    ListeDessin Dessin() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};
