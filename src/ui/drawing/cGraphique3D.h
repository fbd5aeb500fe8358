#pragma once
// The canvas of the space drawings: a cGraphique showing a DessinEspace, turned by its
// window's buttons and drag.
#include "ui/drawing/DessinEspace.h"
#include "ui/drawing/cGraphique.h"

class cGraphique3D : public cGraphique {
    Q_OBJECT
public:
    explicit cGraphique3D(QWidget* parent = nullptr);

    DessinEspace& Espace() { return static_cast<DessinEspace&>(Vue()); }
    const DessinEspace& Espace() const { return static_cast<const DessinEspace&>(Vue()); }

    void iGraphique3D(const std::shared_ptr<ElemFin>& modele, int64_t genre) { iGraphique(modele, genre); }
    void TourneVue(double dRotX, double dRotY) override { Espace().TourneVue(dRotX, dRotY); }
};
