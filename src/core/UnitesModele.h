#pragma once
// For as long as it lives, the program's current unit names (Module1::UniteForce and
// Module1::UniteLongueur) are those of one model: the titles of its tables, its unit
// factors and its self weight all take its own units, whatever other documents are
// open. The names in force before come back when it ends. Between two operations the
// current names are the default that new documents take. Guards nest (last made, first
// ended); a null model changes nothing.
#include <string>
#include <vector>

class ElemFin;

class UnitesModele {
public:
    explicit UnitesModele(const ElemFin* modele);
    ~UnitesModele();
    UnitesModele(const UnitesModele&) = delete;
    UnitesModele& operator=(const UnitesModele&) = delete;

    // Sets the default for new documents, which is what the current names are once
    // every guard has ended: set under a guard, it is not undone when the guard ends.
    static void PoseDefaut(const std::string& force, const std::string& longueur);

private:
    std::string force_, longueur_;  // the names in force before
    bool pose_ = false;
    static std::vector<UnitesModele*>& Pile();
};
