#include "ui/shell/Commande.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"

#include <new>

bool ProtegeCommande(const std::function<void()>& commande)
{
    try {
        commande();
        return true;
    } catch (const std::bad_alloc&) {
        Module1::AfficheErreur(Module1::erreur06());
        return false;
    }
}
