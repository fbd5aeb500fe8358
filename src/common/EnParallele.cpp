#include "common/EnParallele.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace fils {

namespace {

// A loop shared out: its parts are taken in order, the caller's first.
struct Lot {
    size_t parts;
    void (*part)(void*, size_t);
    void* contexte;
    size_t suivante = 1;  // the next part not taken
    size_t finies = 0;
};

class Reserve {
public:
    static Reserve& Une()
    {
        // Never destroyed: a kept thread may still sleep on it while the process ends.
        static Reserve* const r = new Reserve;
        return *r;
    }

    void Partage(Lot& lot)
    {
        Demarre();
        std::unique_lock<std::mutex> l(verrou_);
        size_t reveils = 0;
        bool tous = false;
        if (gardes_ > 0) {
            try {
                attente_.push_back(&lot);
                reveils = std::min(lot.parts - 1, gardes_);
                tous = reveils == gardes_;
            } catch (const std::exception&) {
                // No room to offer it: the caller takes every part.
            }
        }
        l.unlock();
        // Every kept thread woken by one call when all are wanted: on a virtual machine
        // each wake-up the caller asks for held its own part back by 10-25 µs.
        if (tous)
            travail_.notify_all();
        else
            for (size_t i = 0; i < reveils; ++i) travail_.notify_one();
        lot.part(lot.contexte, 0);
        l.lock();
        ++lot.finies;
        while (lot.suivante < lot.parts) {
            const size_t k = Prends(lot);
            l.unlock();
            lot.part(lot.contexte, k);
            l.lock();
            ++lot.finies;
        }
        fin_.wait(l, [&] { return lot.finies == lot.parts; });
    }

private:
    // The next part of `lot`, which has one left; the lot leaves the queue with its last.
    // Under the lock.
    size_t Prends(Lot& lot)
    {
        const size_t k = lot.suivante++;
        if (lot.suivante == lot.parts)
            for (auto it = attente_.begin(); it != attente_.end(); ++it)
                if (*it == &lot) {
                    attente_.erase(it);
                    break;
                }
        return k;
    }

    void Demarre()
    {
        std::call_once(demarrage_, [this] {
            const size_t voulus = FilsCalcul() > 1 ? FilsCalcul() - 1 : 0;
            std::lock_guard<std::mutex> garde(verrou_);
            try {
                for (; gardes_ < voulus; ++gardes_) std::thread([this] { Sert(); }).detach();
            } catch (const std::exception&) {
                // Fewer threads than asked for: the callers take the parts left.
            }
        });
    }

    void Sert()
    {
        std::unique_lock<std::mutex> l(verrou_);
        for (;;) {
            travail_.wait(l, [&] { return !attente_.empty(); });
            Lot& lot = *attente_.front();
            const size_t k = Prends(lot);
            // Loops shared out at once take turns: one of many parts (the element values
            // beside a solve) would otherwise hold every kept thread while the loop that
            // follows the solve ran on its caller alone.
            if (lot.suivante < lot.parts && attente_.size() > 1) {
                attente_.pop_front();
                attente_.push_back(&lot);
            }
            l.unlock();
            lot.part(lot.contexte, k);
            l.lock();
            // The caller may return as soon as this is counted: `lot` is not touched after.
            if (++lot.finies == lot.parts) fin_.notify_all();
        }
    }

    std::once_flag demarrage_;
    std::mutex verrou_;
    std::condition_variable travail_, fin_;
    std::deque<Lot*> attente_;
    size_t gardes_ = 0;  // the kept threads
};

}  // namespace

void Partage(size_t parts, void (*part)(void*, size_t), void* contexte)
{
    if (parts == 0) return;
    Lot lot{parts, part, contexte};
    if (parts == 1) {
        part(contexte, 0);
        return;
    }
    Reserve::Une().Partage(lot);
}

}  // namespace fils
