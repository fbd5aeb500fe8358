#pragma once
// Records what the engine asks of the user interface, so tests can assert every
// beep and message. Installs itself for its lifetime.
#include "common/Ihm.h"

#include <string>
#include <vector>

class IhmRecorder : public Ihm {
public:
    IhmRecorder();
    ~IhmRecorder() override;

    void Beep() override;
    void MsgBox(const std::string& texte) override;
    void ProgressBegin() override;
    void ProgressText(const std::string& texte) override;
    void ProgressShow() override;
    void ProgressRefresh() override;
    void ProgressHide() override;
    void DoEvents() override;
    void WaitCursor(bool actif) override;
    int64_t Ticks() override;
    int64_t TicksEnDialogue() override { return enDialogue; }

    // Every call in order: "Beep", "MsgBox:<text>", "ProgressText:<text>", "DoEvents" ...
    std::vector<std::string> events;
    std::vector<std::string> messages;  // the texts of MsgBox only
    int beeps = 0;
    int doEvents = 0;
    bool progressVisible = false;
    bool waitCursor = false;
    int64_t ticks = 0;       // returned by Ticks()
    int64_t ticksStep = 0;   // added to ticks after each Ticks()
    int64_t ticksParBoite = 0;  // how long each message box stays open, in ticks
    int64_t enDialogue = 0;     // the ticks of the boxes so far

    void Clear();
    // The events without the DoEvents and progress noise: beeps and messages only.
    std::vector<std::string> Alerts() const;

private:
    Ihm* previous_ = nullptr;
};
