/*
 * Hands the base canvas a DessinEspace, which Espace() casts to unchecked.
 */
#include "ui/drawing/cGraphique3D.h"

cGraphique3D::cGraphique3D(QWidget* parent) : cGraphique(std::make_unique<DessinEspace>(), parent) {}
