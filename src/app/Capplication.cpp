#include "app/Capplication.h"

#include "app/EnregistreFenetres.h"
#include "ui/main/Fenetre1.h"
#include "ui/shell/BullesLisibles.h"
#include "ui/shell/FileType.h"
#include "ui/shell/Menu.h"
#include "ui/shell/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <csignal>

namespace {

Capplication* application = nullptr;

}  // namespace

Capplication* App()
{
    return application;
}

Capplication::Capplication()
{
    setObjectName(QStringLiteral("Capplication"));
}

Capplication::~Capplication()
{
    if (application == this) {
        application = nullptr;
        Fenetre1::MiseEnPage = nullptr;
        if (Menu* bar = MenuBarInstance()) bar->SetApplicationMenuBarSelected({});
    }
}

bool Capplication::IsEventImplemented(const QString& nomEvenement)
{
    static const QStringList evenements{QStringLiteral("Closing"), QStringLiteral("Opening"),
                                        QStringLiteral("DocumentOpened"), QStringLiteral("MenuBarSelected"),
                                        QStringLiteral("DocumentCreated")};
    return evenements.contains(nomEvenement);
}

void Capplication::Event_Opening()
{
    ReadPrefs();
    LoadMaterial();
}

void Capplication::Event_Closing()
{
    SavePrefs();
}

void Capplication::Event_DocumentCreated()
{
    NewDocB2D();
}

void Capplication::Event_MenuBarSelected()
{
    // The New items of the kinds that have no model stay unavailable.
    QAction* items[] = {
        MenuItems::FileNew(),          MenuItems::FileNewB2D(),        MenuItems::FileNewB3D(),
        MenuItems::FileNewP2D(),       MenuItems::FileNewP3D(),        MenuItems::FileNewContPlane(),
        MenuItems::FileNewDefplane(),  MenuItems::FileNewFlexPlaque(), MenuItems::FileNewSolideRevolution(),
        MenuItems::aproposkalvendora(), MenuItems::FileOpen(),         MenuItems::FilePrintFt(),
    };
    for (QAction* item : items) {
        if (!item) continue;
        const QString nom = item->objectName();
        if (nom.startsWith(QLatin1String("FileNew")) && nom != QLatin1String("FileNew") && !ModeleExiste(nom))
            continue;
        item->setEnabled(true);
    }
}

void Capplication::Demarre(const QStringList& documents)
{
    Event_Opening();
    // Only the first document is taken, as the one given at start.
    const bool ouvert = !documents.isEmpty() && Event_DocumentOpened(documents.first());
    // A refused document must not leave the program running without a window.
    if (!ouvert) Event_DocumentCreated();
}

int Capplication::RunApplication(const QStringList& documents)
{
    // Before the loop runs: a message box closed at start cannot end the program
    // while its first window does not exist yet.
    Demarre(documents);
    enBoucle_ = true;
    qApp->installEventFilter(this);
    const int rc = QApplication::exec();
    qApp->removeEventFilter(this);
    enBoucle_ = false;
    Event_Closing();
    return rc;
}

bool Capplication::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the last window ends the program, but a window that only hides (the
    // About box's button) does not: without this the program would run on unseen.
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        QTimer::singleShot(0, this, [this] { QuitteSansFenetre(); });
    return QObject::eventFilter(watched, event);
}

void Capplication::QuitteSansFenetre()
{
    if (!enBoucle_ || !QGuiApplication::quitOnLastWindowClosed()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        const Qt::WindowType genre = w->windowType();
        if (genre == Qt::Popup || genre == Qt::ToolTip || genre == Qt::SplashScreen) continue;
        return;
    }
    QCoreApplication::quit();
}

std::unique_ptr<Capplication> CreateApplicationObject()
{
    auto app = std::make_unique<Capplication>();
    app->MajorVersion = 3;
    app->MinorVersion = 7;
    app->BugVersion = 0;
    app->NonReleaseVersion = 0;
    app->StageCode = 3;
    app->LongVersion = QStringLiteral("Kalvendora 3.7.0");
    app->ShortVersion = QStringLiteral("3.7.0");
    app->PackageInfo = QString();
    // The About window reads the version text from here.
    QCoreApplication::setApplicationVersion(app->ShortVersion);

    Menu* bar = MenuBarInstance();
    application = app.get();
    bar->SetApplicationMenuBarSelected([] {
        if (App()) App()->Event_MenuBarSelected();
    });
    // Printing starts from the set-up that the page set-up command kept.
    Fenetre1::MiseEnPage = [] {
        bool lu = false;
        const QPageLayout mise = App() ? Capplication::PageSetupDepuisTexte(App()->PageSetupSave, &lu) : QPageLayout();
        return lu ? mise : QPageLayout();
    };
    return app;
}

void AddApplicationMenuHandlers()
{
    const struct {
        const char* item;
        bool (Capplication::*handler)();
    } liaisons[] = {
        {"FileOpen", &Capplication::_FileOpen_Action},
        {"FileNew", &Capplication::_FileNew_Action},
        {"FileNewB2D", &Capplication::_FileNewB2D_Action},
        {"FileNewB3D", &Capplication::_FileNewB3D_Action},
        {"FileNewP2D", &Capplication::_FileNewP2D_Action},
        {"FileNewP3D", &Capplication::_FileNewP3D_Action},
        {"FileNewContPlane", &Capplication::_FileNewContPlane_Action},
        {"FileNewDefplane", &Capplication::_FileNewDefplane_Action},
        {"aproposkalvendora", &Capplication::_aproposkalvendora_Action},
        {"FilePrintFt", &Capplication::_FilePrintFt_Action},
        {"FileNewFlexPlaque", &Capplication::_FileNewFlexPlaque_Action},
        {"FileNewSolideRevolution", &Capplication::_FileNewSolideRevolution_Action},
    };
    Menu* bar = MenuBarInstance();
    for (const auto& l : liaisons) {
        auto handler = l.handler;
        bar->AddApplicationMenuHandler(QString::fromLatin1(l.item), [handler] {
            Capplication* app = App();
            return app ? (app->*handler)() : false;
        });
    }
}

std::unique_ptr<Capplication> InitialiseProgram()
{
    // Once for the whole run: long tooltips wrap.
    static BullesLisibles* bulles = new BullesLisibles(qApp);
    (void)bulles;
#ifdef SIGXFSZ
    // A save past the file-size limit fails with a message (its write returns EFBIG)
    // instead of ending the program with every window's unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    InitFileTypeGroups();
    EnregistreFenetres();
    auto app = CreateApplicationObject();
    AddApplicationMenuHandlers();
    return app;
}
