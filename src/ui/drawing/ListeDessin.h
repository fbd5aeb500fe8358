#pragma once
// What a drawing of a model puts on its canvas, as a list of strokes in canvas pixels
// (x to the right, y downwards), each with the colour and pen width in force when it
// was given. The drawings fill it without any toolkit; the canvas then paints it as it
// stands. Strokes are clipped to the canvas widened by a wide band, so that a point
// projected thousands of screen widths away never reaches the painter, and a stroke
// with a coordinate that is not finite is dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Couleur {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Couleur& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Couleur& o) const { return !(*this == o); }
};

// The colour of a hue (a fraction of the full circle, 0 red, 1/3 green, 2/3 blue) at
// full saturation and value. A hue outside 0 to 1, or not finite, counts as 0.
Couleur CouleurTeinte(double teinte);

struct PointDessin {
    double x = 0, y = 0;
};

class ListeDessin {
public:
    enum class Sorte {
        Ligne,     // x1, y1 to x2, y2
        Contour,   // closed outline through the points
        Surface,   // filled polygon through the points
        Bordee,    // polygon filled in `fond`, then outlined in the stroke's colour
        Disque,    // filled ellipse in the box x1, y1, width x2, height y2
        Cercle,    // outlined ellipse in the same box
        Texte,     // texte with the left end of its baseline at x1, y1
        Valeur,    // texte in a white box with a black frame, its top-left corner at x1, y1
    };
    struct Trace {
        Sorte sorte = Sorte::Ligne;
        Couleur couleur;
        Couleur fond;
        int plume = 1;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int32_t debut = 0, nombre = 0;  // points of a Contour or Surface, characters of a text
    };

    // The canvas the strokes are for: clipping keeps a band of Bande pixels around it.
    static constexpr double Bande = 4000.0;
    explicit ListeDessin(int64_t largeur = 0, int64_t hauteur = 0);
    void Taille(int64_t largeur, int64_t hauteur);
    int64_t Largeur() const { return largeur_; }
    int64_t Hauteur() const { return hauteur_; }

    // The drawing state of the graphics context.
    void SetCouleur(Couleur c) { couleur_ = c; }
    Couleur CouleurCourante() const { return couleur_; }
    void SetPlume(int p) { plume_ = p; }
    int Plume() const { return plume_; }

    void Ligne(double x1, double y1, double x2, double y2);
    void Contour(const std::vector<PointDessin>& points);
    void Surface(const std::vector<PointDessin>& points);
    // Filled in `fond` and outlined in the current colour, as one stroke.
    void Bordee(const std::vector<PointDessin>& points, Couleur fond);
    void Disque(double x, double y, double l, double h);
    void Cercle(double x, double y, double l, double h);
    void Texte(double x, double y, const std::string& texte);
    void Valeur(double x, double y, const std::string& texte);

    const std::vector<Trace>& Traces() const { return traces_; }
    const std::vector<PointDessin>& Points() const { return points_; }
    // The text of a Texte or Valeur stroke.
    std::string Texte(const Trace& t) const { return textes_.substr(size_t(t.debut), size_t(t.nombre)); }
    std::string_view VueTexte(const Trace& t) const
    {
        return std::string_view(textes_).substr(size_t(t.debut), size_t(t.nombre));
    }
    // Empties the list for the next paint, keeping its storage.
    void Vide();

private:
    void Polygone(Sorte sorte, const std::vector<PointDessin>& points, Couleur fond = {});
    bool PointDansBande(double x, double y) const;
    Trace Nouveau(Sorte sorte) const;
    // A Texte or Valeur stroke at (x, y), its text appended to the shared store.
    void AjouteTexte(Sorte sorte, double x, double y, const std::string& texte);

    int64_t largeur_ = 0, hauteur_ = 0;
    Couleur couleur_;
    int plume_ = 1;
    std::vector<Trace> traces_;
    std::vector<PointDessin> points_;
    std::string textes_;
    std::vector<PointDessin> travail_, travail2_;
};
