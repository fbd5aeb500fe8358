// Work beside the user interface: the calling thread lets the windows repaint while
// the work runs, on its own thread, and stops once it ends; its exception comes back.
#include "common/PendantRepeinte.h"

#include "IhmRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

namespace {

// A recorder that also tells, safely for another thread, how many repaints it let run
// and whether each came on the thread that made it.
class IhmCompteuse : public IhmRecorder {
public:
    void DoEvents() override
    {
        IhmRecorder::DoEvents();
        if (std::this_thread::get_id() != fil) autreFil = true;
        repeintes.fetch_add(1);
    }
    void MsgBox(const std::string& texte) override
    {
        if (std::this_thread::get_id() != fil) autreFil = true;
        IhmRecorder::MsgBox(texte);
    }
    void ProgressText(const std::string& texte) override
    {
        if (std::this_thread::get_id() != fil) autreFil = true;
        IhmRecorder::ProgressText(texte);
    }
    std::atomic<int> repeintes{0};
    std::atomic<bool> autreFil{false};
    const std::thread::id fil = std::this_thread::get_id();
};

TEST(PendantRepeinte, TheWindowsRepaintWhileTheWorkRunsAndNotAfter)
{
    IhmCompteuse ui;
    std::thread::id filTravail;
    bool vu = false;
    // The work ends only once three repaints have run beside it (or after ten seconds,
    // which fails the test rather than hang it).
    PendantRepeinte(ui, [&] {
        filTravail = std::this_thread::get_id();
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ui.repeintes.load() < 3 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        vu = ui.repeintes.load() >= 3;
    });
    EXPECT_TRUE(vu);
    EXPECT_NE(filTravail, ui.fil);
    EXPECT_FALSE(ui.autreFil.load());
    const int apres = ui.repeintes.load();
    std::this_thread::sleep_for(kRepeinte * 3);
    EXPECT_EQ(ui.repeintes.load(), apres);
}

// What the work asks of the interface through ihm() is done on the interface's thread,
// in the work's order, while the windows go on repainting; the work reads what it
// asked for once it has been done, and ihm() is the installed one again after.
TEST(PendantRepeinte, TheWorksMessagesAreShownOnTheInterfacesThreadInItsOrder)
{
    IhmCompteuse ui;
    EXPECT_FALSE(TravailAcote());
    bool acote = false, vu = false;
    Ihm* pendant = nullptr;
    PendantRepeinte(ui, [&] {
        acote = TravailAcote();
        pendant = &ihm();
        ihm().ProgressText("one");
        ihm().MsgBox("two");
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ui.repeintes.load() < 2 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        vu = ui.repeintes.load() >= 2;
        ihm().MsgBox("three");
    });
    EXPECT_TRUE(acote);
    EXPECT_FALSE(TravailAcote());
    EXPECT_TRUE(vu);
    EXPECT_NE(pendant, &ui);
    EXPECT_EQ(&ihm(), &ui);
    EXPECT_FALSE(ui.autreFil.load());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"two", "three"}));
}

TEST(PendantRepeinte, AnExceptionOfTheWorkComesBack)
{
    IhmCompteuse ui;
    EXPECT_THROW(PendantRepeinte(ui, [] { throw std::bad_alloc(); }), std::bad_alloc);
    // Short work needs no repaint.
    int fait = 0;
    PendantRepeinte(ui, [&] { ++fait; });
    EXPECT_EQ(fait, 1);
}

}  // namespace
