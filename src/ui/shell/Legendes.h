#pragma once
// Captions shown whole. The layouts give every control a fixed pixel box; with the
// platform's fonts some captions would lose their last letters, so a caption that does
// not fit its box gets a smaller font, down to a readable floor.
class QWidget;

// True when the control's caption stands whole in its box (labels, check boxes, radio
// buttons, push buttons; any other control counts as whole).
bool LegendeEntiere(const QWidget* controle);
// Makes every caption under `fenetre` whole, shrinking the font of those that need it.
void AjusteLegendes(QWidget* fenetre);
