#pragma once
// Paints a ListeDessin with a QPainter: first the shapes, stroke by stroke in their
// order (lines and outlines in their colour and pen width, fills without outline),
// then the labels over them: the white framed boxes of the values, then every text
// with the left end of its baseline at its point. Labels are drawn from the glyphs of
// one font cache, in one run per colour, and only where they reach the canvas.
#include "ui/drawing/ListeDessin.h"

class QFont;
class QPainter;

void PeintDessin(QPainter& p, const ListeDessin& liste);

// How the font measures labels, as PeintDessin draws them (the same advances).
MetriqueTexte MesureTextes(const QFont& police);
