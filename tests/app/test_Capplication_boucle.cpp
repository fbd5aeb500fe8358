// The event loop: quitting, the last window, and the preferences written at the end.
#include "AppTest.h"

#include "ui/dialogs/aproposelemfin.h"
#include "ui/shell/Menu.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace {

// Runs the program's loop; the steps run one after the other once it has started. A
// loop still running after a few seconds is ended and reported.
bool Boucle(Capplication& app, const QStringList& documents, std::vector<std::function<void()>> etapes)
{
    bool secours = false;
    int delai = 20;
    for (auto& e : etapes) {
        QTimer::singleShot(delai, e);
        delai += 20;
    }
    QTimer::singleShot(4000, [&] {
        secours = true;
        QCoreApplication::quit();
    });
    app.RunApplication(documents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !secours;
}

}  // namespace

TEST_F(AppTest, QuitClosesTheWindowsThenWritesThePreferences)
{
    bool ecritAvant = true;
    int fenetresAvant = 0;
    const bool fini = Boucle(*app, {},
                             {[] { MenuBarInstance()->Execute(QStringLiteral("FileNewB3D")); },
                              [&] {
                                  fenetresAvant = int(Fenetres().size());
                                  ecritAvant = QFile::exists(Capplication::CheminPrefs());
                                  MenuBarInstance()->Item(QStringLiteral("FileQuit"))->trigger();
                              }});
    EXPECT_TRUE(fini);
    EXPECT_EQ(fenetresAvant, 2);
    EXPECT_FALSE(ecritAvant);
    EXPECT_TRUE(Fenetres().isEmpty());
    QFile f(Capplication::CheminPrefs());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 12);
}

TEST_F(AppTest, TheProgramEndsWhenNoWindowIsLeftOnScreen)
{
    // The last document closed with the About box on screen: hiding the box ends it.
    EXPECT_TRUE(Boucle(*app, {},
                       {[this] { app->_aproposkalvendora_Action(); },
                        [] { Fenetres().first()->close(); },
                        [] { aproposelemfinInstance()->PushButton1()->click(); }}));
    EXPECT_TRUE(QFile::exists(Capplication::CheminPrefs()));

    // A window that hides while another stays does not end it.
    bool encore = false;
    EXPECT_TRUE(Boucle(*app, {},
                       {[this] { app->_aproposkalvendora_Action(); },
                        [] { aproposelemfinInstance()->PushButton1()->click(); },
                        [&] {
                            encore = Fenetres().size() == 1;
                            Fenetres().first()->close();
                        }}));
    EXPECT_TRUE(encore);
}
