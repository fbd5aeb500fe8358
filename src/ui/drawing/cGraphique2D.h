#pragma once
// The canvas of the plane drawings: a cGraphique showing a DessinPlan.
#include "ui/drawing/DessinPlan.h"
#include "ui/drawing/cGraphique.h"

class cGraphique2D : public cGraphique {
    Q_OBJECT
public:
    explicit cGraphique2D(QWidget* parent = nullptr);

    DessinPlan& Plan() { return static_cast<DessinPlan&>(Vue()); }
    const DessinPlan& Plan() const { return static_cast<const DessinPlan&>(Vue()); }

    void iGraphique2D(const std::shared_ptr<ElemFin>& modele, int64_t genre) { iGraphique(modele, genre); }
};
