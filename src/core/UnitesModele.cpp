/*
 * Each guard swaps the global unit names when made and puts the saved ones back when it ends; a
 * static stack of live guards lets PoseDefaut reach the names saved by the outermost one.
 */
#include "core/UnitesModele.h"

#include "common/Module1.h"
#include "core/ElemFin.h"

std::vector<UnitesModele*>& UnitesModele::Pile()
{
    static std::vector<UnitesModele*> pile;
    return pile;
}

UnitesModele::UnitesModele(const ElemFin* modele)
{
    if (!modele) return;
    force_ = Module1::UniteForce;
    longueur_ = Module1::UniteLongueur;
    Module1::UniteForce = modele->UniteForce;
    Module1::UniteLongueur = modele->UniteLongueur;
    // With a null model pose_ stays false, so the destructor neither restores names it never saved
    // nor touches the stack.
    pose_ = true;
    Pile().push_back(this);
}

UnitesModele::~UnitesModele()
{
    if (!pose_) return;
    Module1::UniteForce = force_;
    Module1::UniteLongueur = longueur_;
    std::vector<UnitesModele*>& pile = Pile();
    if (!pile.empty() && pile.back() == this) pile.pop_back();
}

void UnitesModele::PoseDefaut(const std::string& force, const std::string& longueur)
{
    std::vector<UnitesModele*>& pile = Pile();
    if (pile.empty()) {
        Module1::UniteForce = force;
        Module1::UniteLongueur = longueur;
        return;
    }
    // The outermost guard holds the names that come back when all have ended.
    pile.front()->force_ = force;
    pile.front()->longueur_ = longueur;
}
