#pragma once
// The drawing window of the space models: the same window as the plane one, with four
// turn buttons and a press-and-drag that turns the view. Its canvas comes from
// FabriqueCanevas, which the space drawing fills; without one no space window opens.
#include "ui/drawing/FenetreDessin.h"

#include <functional>

class winGraph3D : public FenetreDessin {
    Q_OBJECT
public:
    // The canvas of a new window (the window becomes its parent).
    static std::function<cGraphique*(QWidget* parent)> FabriqueCanevas;

    // Laid out on a canvas from FabriqueCanevas, placed at the stored drawing-window
    // geometry; not shown.
    explicit winGraph3D(cGraphique* canevas);

    void iwinGraph3D(const std::shared_ptr<ElemFin>& modele, int64_t genre) { Lie(modele, genre); }

    QPushButton* ButRotationY1() const;
    QPushButton* ButRotationY() const;
    QPushButton* ButRotationX1() const;
    QPushButton* ButRotationX() const;

    // Five degrees a press (with pi as 3.141592654).
    static constexpr double PasRotation = 0.08726646261111111;
    void ButRotationY1_Pressed();
    void ButRotationY_Pressed();
    void ButRotationX1_Pressed();
    void ButRotationX_Pressed();

    // A new bound window; none while no space canvas is provided.
    static QWidget* Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t genre);

protected:
    // One degree of turn per pixel moved: right turns about Y, down about X.
    bool Pict_MouseDown(int x, int y) override;
    void Pict_MouseDrag(int x, int y) override;

private:
    int Xdown_ = 0, Ydown_ = 0;
};
