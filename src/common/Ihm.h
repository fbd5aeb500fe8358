#pragma once
// The engine's only window on the user interface. The Qt application installs its
// implementation at start; tests install a recorder. Without either, a silent one
// answers (no beep, no box, ticks from the steady clock).
#include <cstdint>
#include <string>

class Ihm {
public:
    virtual ~Ihm() = default;

    virtual void Beep() = 0;
    // Modal message box with an OK button; the text's "\n" are line breaks.
    virtual void MsgBox(const std::string& texte) = 0;

    // Progress window of one run (calculation, meshing): a new window per run.
    virtual void ProgressBegin() = 0;
    virtual void ProgressText(const std::string& texte) = 0;
    virtual void ProgressShow() = 0;
    virtual void ProgressRefresh() = 0;
    virtual void ProgressHide() = 0;

    // Lets pending repaints run; user input stays held back until the work ends.
    virtual void DoEvents() = 0;
    virtual void WaitCursor(bool actif) = 0;
    // Tick counter, 1/60 s.
    virtual int64_t Ticks() = 0;
    // Ticks spent so far with a message box open, waiting for the user: what a timing
    // of work leaves out.
    virtual int64_t TicksEnDialogue() { return 0; }
};

// The installed interface (never null): the calling thread's own where it has one.
Ihm& ihm();
// Installs an interface (not owned); nullptr restores the silent one.
void SetIhm(Ihm* i);
// Installs an interface for the calling thread alone (nullptr: the installed one).
void SetIhmFil(Ihm* i);
// Whether long work runs beside the interface now (PendantRepeinte): a window that
// repaints then shows what it last drew, and reads nothing of a model the work may be
// writing. Marked by that work, begun (true) and ended (false).
bool TravailAcote();
void MarqueTravailAcote(bool debut);

// The wait cursor for the length of a scope, restored on every way out.
class AttenteCurseur {
public:
    AttenteCurseur() { ihm().WaitCursor(true); }
    ~AttenteCurseur() { ihm().WaitCursor(false); }
    AttenteCurseur(const AttenteCurseur&) = delete;
    AttenteCurseur& operator=(const AttenteCurseur&) = delete;
};
