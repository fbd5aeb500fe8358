#pragma once
// Long work beside the user interface: `travail` runs on a thread of its own while the
// calling thread, the interface's, lets the windows repaint (Ihm::DoEvents, user input
// held back) at least every kRepeinte until it ends. What the work asks of the
// interface (ihm(): a message, the progress window's text) is done on the calling
// thread, the work waiting for it. Both on the calling thread, one after the other,
// when no thread can be had. An exception from the work is thrown again here once it
// has ended. While it runs beside, TravailAcote() holds.
#include "common/EnParallele.h"
#include "common/Ihm.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

constexpr std::chrono::milliseconds kRepeinte{50};

namespace repeinte {

// The meeting of the work and the interface's thread.
struct Rendezvous {
    std::mutex verrou;
    std::condition_variable signal;
    bool fini = false;
    // A call of the work's, waiting to be made on the interface's thread.
    const std::function<void()>* demande = nullptr;
    std::exception_ptr erreur;

    // Made on the interface's thread; the work waits for it.
    void Fais(const std::function<void()>& appel)
    {
        std::unique_lock<std::mutex> l(verrou);
        demande = &appel;
        erreur = nullptr;
        signal.notify_all();
        signal.wait(l, [&] { return demande == nullptr; });
        if (erreur) std::rethrow_exception(erreur);
    }
};

// The interface as the work's thread sees it: each call made on the interface's
// thread (a repaint it asks for too, beside those by time).
class Relais final : public Ihm {
public:
    Relais(Ihm& ui, Rendezvous& r) : ui_(ui), r_(r) {}
    void Beep() override { r_.Fais([&] { ui_.Beep(); }); }
    void MsgBox(const std::string& texte) override { r_.Fais([&] { ui_.MsgBox(texte); }); }
    void ProgressBegin() override { r_.Fais([&] { ui_.ProgressBegin(); }); }
    void ProgressText(const std::string& texte) override { r_.Fais([&] { ui_.ProgressText(texte); }); }
    void ProgressShow() override { r_.Fais([&] { ui_.ProgressShow(); }); }
    void ProgressRefresh() override { r_.Fais([&] { ui_.ProgressRefresh(); }); }
    void ProgressHide() override { r_.Fais([&] { ui_.ProgressHide(); }); }
    void DoEvents() override { r_.Fais([&] { ui_.DoEvents(); }); }
    void WaitCursor(bool actif) override { r_.Fais([&] { ui_.WaitCursor(actif); }); }
    int64_t Ticks() override
    {
        int64_t t = 0;
        r_.Fais([&] { t = ui_.Ticks(); });
        return t;
    }
    int64_t TicksEnDialogue() override
    {
        int64_t t = 0;
        r_.Fais([&] { t = ui_.TicksEnDialogue(); });
        return t;
    }

private:
    Ihm& ui_;
    Rendezvous& r_;
};

}  // namespace repeinte

template <class F>
void PendantRepeinte(Ihm& ui, F&& travail)
{
    repeinte::Rendezvous r;
    const std::thread::id appelant = std::this_thread::get_id();
    EnParallele(
        [&] {
            struct Fin {
                repeinte::Rendezvous& r;
                bool acote = false;
                ~Fin()
                {
                    SetIhmFil(nullptr);
                    if (acote) MarqueTravailAcote(false);
                    std::lock_guard<std::mutex> garde(r.verrou);
                    r.fini = true;
                    r.signal.notify_all();
                }
            } fin{r};
            if (std::this_thread::get_id() == appelant) {
                travail();
                return;
            }
            repeinte::Relais relais(ui, r);
            SetIhmFil(&relais);
            MarqueTravailAcote(true);
            fin.acote = true;
            travail();
        },
        [&] {
            using horloge = std::chrono::steady_clock;
            auto prochaine = horloge::now() + kRepeinte;
            std::unique_lock<std::mutex> l(r.verrou);
            for (;;) {
                r.signal.wait_until(l, prochaine, [&] { return r.fini || r.demande; });
                if (r.demande) {
                    l.unlock();
                    std::exception_ptr erreur;
                    try {
                        (*r.demande)();
                    } catch (...) {
                        erreur = std::current_exception();
                    }
                    l.lock();
                    r.erreur = erreur;
                    r.demande = nullptr;
                    r.signal.notify_all();
                    continue;
                }
                if (r.fini) break;
                if (horloge::now() >= prochaine) {
                    l.unlock();
                    ui.DoEvents();
                    l.lock();
                    prochaine = horloge::now() + kRepeinte;
                }
            }
        });
}
