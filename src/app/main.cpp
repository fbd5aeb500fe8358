#include "app/Capplication.h"
#include "app/QtIhm.h"
#include "core/SolveurCreux.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // The solver's library is set up before anything allocates through it, and before
    // any thread starts.
    SolveurCreux::Initialise();
    // QApplication sets the C library's locale from the environment: the engine takes
    // the decimal separator of the numbers it shows from LC_NUMERIC, and converts
    // everything it stores without the locale.
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvendora"));
    QtIhm qtIhm;
    SetIhm(&qtIhm);

    int rc = 1;
    try {
        std::unique_ptr<Capplication> app = InitialiseProgram();
        // The document given at start: the first argument (Qt has taken its own).
        QStringList documents = QApplication::arguments();
        documents.removeFirst();
        rc = app->RunApplication(documents);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    SetIhm(nullptr);
    return rc;
}
