/*
 * Hands the base canvas a DessinPlan, which Plan() casts to unchecked.
 */
#include "ui/drawing/cGraphique2D.h"

cGraphique2D::cGraphique2D(QWidget* parent) : cGraphique(std::make_unique<DessinPlan>(), parent) {}
