#pragma once
// What a drawing of a model puts on its canvas, as a list of strokes in canvas pixels
// (x to the right, y downwards), each with the colour and pen width in force when it
// was given. The drawings fill it without any toolkit; the canvas then paints it as it
// stands. Strokes are clipped to the canvas widened by a wide band, so that a point
// projected thousands of screen widths away never reaches the painter, and a stroke
// with a coordinate that is not finite is dropped. Labels placed with TexteLibre and
// ValeurLibre are kept only where they overlap no label placed so before on the canvas.
#include <array>
#include <cmath>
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

// How the canvas's font measures a label, in pixels: the advance of each ASCII
// character (any other byte counts as `autre`), the ascent and descent about the
// baseline and the height of a line. Without a canvas the stand-in figures serve.
struct MetriqueTexte {
    MetriqueTexte() { avance.fill(7.0f); }
    std::array<float, 128> avance;
    float autre = 7.0f;
    double ascent = 11, descent = 3, hauteur = 15;
    // Tells one font's figures from another's.
    uint64_t identite = 0;
    double Largeur(std::string_view texte) const
    {
        double l = 0;
        for (unsigned char c : texte) l += c < 128 ? avance[c] : autre;
        return l;
    }
};

// A box in canvas pixels, right and bottom excluded.
struct BoiteDessin {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Coupe(const BoiteDessin& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class ListeDessin {
public:
    // The labels of one thing, as a group while it lives (see DebutGroupe).
    struct Groupe {
        explicit Groupe(ListeDessin& g) : g_(g) { g_.DebutGroupe(); }
        ~Groupe() { g_.FinGroupe(); }
        Groupe(const Groupe&) = delete;
        Groupe& operator=(const Groupe&) = delete;

    private:
        ListeDessin& g_;
    };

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
    // The same labels, only where they fit beside the labels already placed so: one
    // that would come within Ecart() pixels of one of them on the canvas is left out
    // (false), so that what lies under the labels still shows between them. A label
    // wholly off the canvas is kept, unseen, and holds no place; one that the canvas's
    // edge or a covered part (Couvre) would cut is left out: a label shows whole or not.
    bool TexteLibre(double x, double y, const std::string& texte);
    bool ValeurLibre(double x, double y, const std::string& texte);
    // Whether a label of a thing of its own would be placed in box b now.
    bool Libre(const BoiteDessin& b);
    // A part of the canvas that something over it covers (the colour bar, its
    // captions): no label of TexteLibre or ValeurLibre comes into it. Until Vide.
    void Couvre(const BoiteDessin& b) { couverts_.push_back(b); }
    // The least distance between two such labels: the height of a line. The labels
    // of one thing (an element's number and its value) are placed as a group, between
    // DebutGroupe and FinGroupe: they keep that distance from the others, and only
    // must not overlap each other.
    double Ecart() const { return std::trunc(metrique_.hauteur); }
    void DebutGroupe() { enGroupe_ = true; ++groupe_; }
    void FinGroupe() { enGroupe_ = false; }

    // The font's figures that the labels are measured by; the canvas sets them before
    // the drawing fills the list.
    void Metrique(const MetriqueTexte& m) { metrique_ = m; }
    const MetriqueTexte& Metrique() const { return metrique_; }
    // Where a Texte or Valeur stroke paints, by those figures: a text from its ascent
    // to its descent, a value's box with its frame. The painter draws them there.
    BoiteDessin Boite(const Trace& t) const;
    // The box of a value at (x, y): the text's width and the line's height, whole
    // pixels, 3 pixels of white around the text, and the frame.
    BoiteDessin BoiteValeur(double x, double y, std::string_view texte) const;
    BoiteDessin BoiteTexte(double x, double y, std::string_view texte) const;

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
    // Unique over the run to this list as last emptied: a drawing that filled it
    // knows by this that it still holds its strokes.
    uint64_t Marque() const { return marque_; }

private:
    void Polygone(Sorte sorte, const std::vector<PointDessin>& points, Couleur fond = {});
    bool PointDansBande(double x, double y) const;
    Trace Nouveau(Sorte sorte) const;
    // A Texte or Valeur stroke at (x, y), its text appended to the shared store.
    void AjouteTexte(Sorte sorte, double x, double y, const std::string& texte);
    // Whether the box overlaps no placed label on the canvas; when so, and `pose`, it
    // is placed.
    bool Place(const BoiteDessin& b, bool pose = true);

    int64_t largeur_ = 0, hauteur_ = 0;
    Couleur couleur_;
    int plume_ = 1;
    std::vector<Trace> traces_;
    std::vector<PointDessin> points_;
    std::string textes_;
    std::vector<PointDessin> travail_, travail2_;
    MetriqueTexte metrique_;
    uint64_t marque_;
    // The labels placed with TexteLibre and ValeurLibre, by the cells of a grid over
    // the canvas that their boxes cover.
    static constexpr double kCase = 32;
    struct Placee {
        BoiteDessin boite;
        uint64_t groupe = 0;
    };
    std::vector<Placee> places_;
    std::vector<BoiteDessin> couverts_;
    uint64_t groupe_ = 0;
    bool enGroupe_ = false;
    std::vector<std::vector<int32_t>> cases_;
    int64_t colonnes_ = 0, rangees_ = 0;
};
