/*
 * Decides which Ihm object ihm() returns: the calling thread's own if it has one, else the shared
 * one, which is the silent muette until SetIhm installs another.
 */
#include "common/Ihm.h"

#include <atomic>
#include <chrono>

namespace {

class IhmMuette final : public Ihm {
public:
    void Beep() override {}
    void MsgBox(const std::string&) override {}
    void ProgressBegin() override {}
    void ProgressText(const std::string&) override {}
    void ProgressShow() override {}
    void ProgressRefresh() override {}
    void ProgressHide() override {}
    void DoEvents() override {}
    void WaitCursor(bool) override {}
    int64_t Ticks() override
    {
        using namespace std::chrono;
        // Multiplying before dividing keeps short times: 50 ms give 3000 / 1000 = 3 ticks.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() * 60 / 1000;
    }
};

IhmMuette muette;
Ihm* courante = &muette;
thread_local Ihm* duFil = nullptr;
// A count, not a flag: when two works overlap, the first to end leaves 1.
std::atomic<int> travauxAcote{0};

} // namespace

Ihm& ihm() { return duFil ? *duFil : *courante; }

void SetIhm(Ihm* i) { courante = i ? i : &muette; }

void SetIhmFil(Ihm* i) { duFil = i; }

bool TravailAcote() { return travauxAcote.load() > 0; }

void MarqueTravailAcote(bool debut) { travauxAcote.fetch_add(debut ? 1 : -1); }
