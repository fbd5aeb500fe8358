#pragma once
// The unit names of one model: its data and results are numbers in this force unit and
// this length unit, and every title, label and conversion of that model is built from
// them. Each model holds its own (ElemFin::Unites()); the program-wide names in Module1
// are only the default that new documents take.
#include <string>

namespace Module1 {

struct Unites {
    std::string force;     // "N", "Kg", "ton", "lbf"
    std::string longueur;  // "mm", "cm", "dm", "m", "in", "ft", "yd"

    // Force per square length, the unit of a stress or a modulus: "N/mm2".
    std::string Contrainte() const { return force + "/" + longueur + "2"; }
    // Force times length, the unit of a moment: "N.mm".
    std::string Moment() const { return force + "." + longueur; }
    // Rotations are angles whatever the units: the solution holds them in radians.
    static std::string Rotation() { return "rad"; }

    bool operator==(const Unites& o) const { return force == o.force && longueur == o.longueur; }
    bool operator!=(const Unites& o) const { return !(*this == o); }
};

} // namespace Module1
