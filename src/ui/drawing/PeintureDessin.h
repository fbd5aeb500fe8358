#pragma once
// Paints a ListeDessin with a QPainter, stroke by stroke in its order: lines and
// outlines in their colour and pen width, fills without outline, texts with the left
// end of their baseline at their point, and values in a white box with a black frame
// sized to the painter's font.
class QPainter;
class ListeDessin;

void PeintDessin(QPainter& p, const ListeDessin& liste);
