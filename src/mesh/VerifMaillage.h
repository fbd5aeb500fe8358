#pragma once
// The judge of a finished mesh, independent of how it was made: elements
// counter-clockwise with positive area (plate rectangles axis-parallel in corner order),
// no two overlapping, areas summing to the polygon's, every perimeter vertex a node, no
// duplicate node, no node outside, every node used, no node hanging on a side, every
// inner side shared by exactly two elements and every other side on the perimeter.
#include <cstdint>
#include <string>
#include <vector>

class cArray;

class VerifMaillage {
public:
    struct Faute {
        // In the order of the messages' priority: the first fault found of the
        // earliest kind is the one a user is told.
        enum Genre {
            AucunElement,
            ElementInvalide,   // n1: element row (names no node, flat, clockwise, misshapen)
            SommetAbsent,      // n1: row of the typed perimeter
            NoeudsConfondus,   // n1, n2: nodes
            NoeudExterieur,    // n1: node
            Chevauchement,     // n1, n2: elements
            NoeudSurCote,      // n1: node, n2: element
            Trou,              // n1, n2: the nodes of a side with a hole beside it
            NoeudInutile,      // n1: node
            AireDifferente,
        };
        Genre genre;
        int64_t n1 = 0, n2 = 0;
        // A short English description, for tests and logs.
        std::string Texte() const;
    };

    // Judges the elements (3 corners: triangles; 4: plate rectangles lower-left,
    // upper-left, lower-right, upper-right) on the points, against the typed perimeter
    // whose last row repeats the first.
    VerifMaillage(const cArray& perimetre, const cArray& points, const cArray& elements, int coins);

    std::vector<Faute> fautes;
    bool Valide() const { return fautes.empty(); }
    // The first faults, one a line.
    std::string Texte() const;
    // The fault a user is told: the earliest kind, then the first found.
    const Faute* Principale() const;

    // The check before a mesh is stored: true when it is sound, else false after a
    // message that says what is wrong and that the tables stay as they were.
    static bool Accepte(const cArray& perimetre, const cArray& points, const cArray& elements, int coins);
    // The text of that message.
    static std::string TexteRefus(const Faute& f);

private:
    void Faut(Faute::Genre g, int64_t n1 = 0, int64_t n2 = 0);
};
