#include "app/Capplication.h"
#include "app/QtIhm.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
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
        // Before the event loop runs: a message box closed at start cannot end the
        // program while its first window does not exist yet.
        app->Demarre(documents);
        rc = QApplication::exec();
        app->Event_Closing();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    SetIhm(nullptr);
    return rc;
}
