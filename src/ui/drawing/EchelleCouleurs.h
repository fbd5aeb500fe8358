#pragma once
// The colour bar of the stress scale: red at the top (the top of the scale), down to
// just short of magenta at the bottom (a stress of 0). It keeps no state and reads no
// model; the drawing windows and the colour-code dialog show one each.
#include <QWidget>

class QPainter;

class EchelleCouleurs : public QWidget {
    Q_OBJECT
public:
    explicit EchelleCouleurs(QWidget* parent = nullptr);

    // The bar in a w x h area of the painter, drawn off-screen first and copied whole.
    static void EchCouleurs_Paint(QPainter& g, int w, int h);

protected:
    void paintEvent(QPaintEvent* e) override;
};
