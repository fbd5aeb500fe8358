#include "ui/shell/Commande.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"

#include <new>
#include <vector>

namespace {

// Never freed: a command may end after the program's statics went.
std::vector<std::function<void()>>& Suites()
{
    static auto* suites = new std::vector<std::function<void()>>;
    return *suites;
}

// Commands running now, one inside another (a key that presses a button).
int profondeur = 0;

bool Protege(const std::function<void()>& commande)
{
    try {
        commande();
        return true;
    } catch (const std::bad_alloc&) {
        Module1::AfficheErreur(Module1::erreur06());
        return false;
    }
}

struct Imbrique {
    Imbrique() { ++profondeur; }
    ~Imbrique() { --profondeur; }
    Imbrique(const Imbrique&) = delete;
    Imbrique& operator=(const Imbrique&) = delete;
};

}  // namespace

bool ProtegeCommande(const std::function<void()>& commande)
{
    bool fait = false;
    {
        const Imbrique dedans;
        fait = Protege(commande);
    }
    if (profondeur == 0) {
        // The follow-ups count as part of the command: one that runs a command does not
        // bring them back.
        const Imbrique dedans;
        for (size_t i = 0; i < Suites().size(); ++i) {
            const std::function<void()> suite = Suites()[i];
            Protege(suite);
        }
    }
    return fait;
}

void ApresChaqueCommande(std::function<void()> suite)
{
    if (suite) Suites().push_back(std::move(suite));
}
