/*
 * Replaces the current user interface for as long as the object lives, logging calls as text in
 * one ordered list instead of showing anything. The clock is a plain counter, so timing is
 * repeatable.
 */
#include "IhmRecorder.h"

IhmRecorder::IhmRecorder()
{
    previous_ = &ihm();
    SetIhm(this);
}

// Recorders that overlap must end in reverse order of creation, or a dead one is put back.
IhmRecorder::~IhmRecorder() { SetIhm(previous_); }

void IhmRecorder::Beep()
{
    ++beeps;
    events.push_back("Beep");
}

void IhmRecorder::MsgBox(const std::string& texte)
{
    messages.push_back(texte);
    events.push_back("MsgBox:" + texte);
    // The box counts as open for ticksParBoite, which enDialogue totals separately.
    ticks += ticksParBoite;
    enDialogue += ticksParBoite;
}

void IhmRecorder::ProgressBegin() { events.push_back("ProgressBegin"); }
void IhmRecorder::ProgressText(const std::string& texte) { events.push_back("ProgressText:" + texte); }

void IhmRecorder::ProgressShow()
{
    progressVisible = true;
    events.push_back("ProgressShow");
}

void IhmRecorder::ProgressRefresh() { events.push_back("ProgressRefresh"); }

void IhmRecorder::ProgressHide()
{
    progressVisible = false;
    events.push_back("ProgressHide");
}

void IhmRecorder::DoEvents()
{
    ++doEvents;
    events.push_back("DoEvents");
}

void IhmRecorder::WaitCursor(bool actif)
{
    waitCursor = actif;
    events.push_back(actif ? "WaitCursor:on" : "WaitCursor:off");
}

int64_t IhmRecorder::Ticks()
{
    int64_t t = ticks;
    // Steps after the read: from 1000 with step 10, calls give 1000, then 1010.
    ticks += ticksStep;
    return t;
}

void IhmRecorder::Clear()
{
    // The clock, enDialogue and the cursor and progress flags keep their values.
    events.clear();
    messages.clear();
    beeps = 0;
    doEvents = 0;
}

std::vector<std::string> IhmRecorder::Alerts() const
{
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e == "Beep" || e.rfind("MsgBox:", 0) == 0) out.push_back(e);
    return out;
}
