#pragma once
// The boundary of a user command (a menu item or its shortcut, a button, a key, a
// dialog's OK): memory refused anywhere inside the command ends it there with
// "Memory insufficient." instead of unwinding through the toolkit's event loop. What
// the command had changed is its own to put back: it allocates before it changes
// anything, or restores what it changed before the refusal reaches here.
#include <functional>
#include <utility>

// Runs the command; false when memory was refused inside it (the message was shown).
bool ProtegeCommande(const std::function<void()>& commande);

// The command as a slot: connect(b, &QPushButton::clicked, this, Commande([this] { ... })).
template <class F>
auto Commande(F commande)
{
    return [commande = std::move(commande)] { ProtegeCommande(commande); };
}

// Runs `suite` each time a command ends (the outermost one, when commands nest), also
// after a refusal: the windows then show the state that any command left, whoever
// changed it (a window, a dialog, the engine).
void ApresChaqueCommande(std::function<void()> suite);
