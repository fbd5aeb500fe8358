#pragma once
// Long work beside the user interface: `travail` runs on a thread of its own while the
// calling thread, the interface's, lets the windows repaint (Ihm::DoEvents, user input
// held back) every kRepeinte until it ends; both on the calling thread, one after the
// other, when no thread can be had. `travail` must not reach the interface. An
// exception from it is thrown again here once it has ended.
#include "common/EnParallele.h"
#include "common/Ihm.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

constexpr std::chrono::milliseconds kRepeinte{50};

template <class F>
void PendantRepeinte(Ihm& ui, F&& travail)
{
    std::mutex verrou;
    std::condition_variable signal;
    bool fini = false;
    EnParallele(
        [&] {
            struct Fin {
                std::mutex& verrou;
                std::condition_variable& signal;
                bool& fini;
                ~Fin()
                {
                    std::lock_guard<std::mutex> garde(verrou);
                    fini = true;
                    signal.notify_all();
                }
            } fin{verrou, signal, fini};
            travail();
        },
        [&] {
            std::unique_lock<std::mutex> attente(verrou);
            while (!signal.wait_for(attente, kRepeinte, [&] { return fini; })) {
                attente.unlock();
                ui.DoEvents();
                attente.lock();
            }
        });
}
