#pragma once
// Captions shown whole, at one size per window. The layouts give every control a fixed
// pixel box; with the platform's fonts a caption may not fit its box. The window's
// captions then all take the largest size at which every one stands whole (down to a
// readable floor), so the window reads as one.
class QWidget;

// True when the control's caption stands whole in its box (labels, check boxes, radio
// buttons, push buttons; any other control counts as whole). Blanks and tabs that end a
// caption show nothing and take no room.
bool LegendeEntiere(const QWidget* controle);
// Gives the captions under `fenetre` one size at which all stand whole.
void AjusteLegendes(QWidget* fenetre);
