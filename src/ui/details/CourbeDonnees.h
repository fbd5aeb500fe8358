#pragma once
// What the curve canvas of a detail window draws, kept free of the toolkit: eleven
// stations along one element (abscissa, value), the element's length, the cursor in
// percent of the length and the texts of the two read-outs. Dessine turns it into the
// strokes of one paint for a canvas of a given size: the element as a bar between two
// discs, the curve scaled so that its largest value stands 30 pixels from an edge, and
// the cursor with the abscissa and the value interpolated between the stations.
#include "ui/drawing/ListeDessin.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CourbeDonnees {
public:
    int64_t t = 0;                  // cursor, 0 to 100 % of the length
    std::vector<double> abscisseX;  // station abscissae, length unit
    std::vector<double> DefY;       // station values
    double lg = 0.0;                // the abscissa at the bar's right end
    int64_t marge = 0;              // pixels between each side and the abscissa range
    std::string nameY, nameX, uniteX, uniteY;

    static constexpr int kStations = 11;

    CourbeDonnees();
    // Eleven stations and the margin of 80 pixels, as the canvas opens.
    void Event_Opening();
    // No curve: every station at 0 and no length, which draws the bar alone.
    void Vide();

    // Whether there is a curve to draw: eleven stations, finite values and a finite
    // length other than 0 (the abscissae are divided by it).
    bool Trace() const;
    // Pixels per unit of value on a canvas `hauteur` high: 1 for a curve that is all
    // zeros (flat, on the bar), else so that the largest magnitude reaches 30 pixels
    // from an edge.
    double Echelle(int64_t hauteur) const;
    // Where station i is drawn.
    PointDessin Station(int i, int64_t largeur, int64_t hauteur, double echelle) const;
    // Column of the cursor: t % of the span between the margins, whatever the stations.
    int64_t Curseur(int64_t largeur) const;
    // Abscissa and value at the cursor, interpolated between the two stations around it.
    void Lecture(double& x, double& y) const;
    std::string EtiquetteX(double x) const;
    std::string EtiquetteY(double y) const;

    // Width and height of a text in the canvas's font, laid out for a 200-pixel width.
    using Mesure = std::function<void(const std::string& texte, double& largeur, double& hauteur)>;
    // The strokes of one paint of a canvas of the list's size.
    void Dessine(ListeDessin& l, const Mesure& mesure) const;

private:
    // The cursor clamped to the slider's range, so a station index stays within 0..10.
    int64_t TBorne() const;
};
