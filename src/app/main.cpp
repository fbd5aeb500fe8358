#include "app/QtIhm.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvendora");
    QtIhm qtIhm;
    SetIhm(&qtIhm);

    QMainWindow w;
    w.setWindowTitle("Kalvendora");
    w.resize(418, 418);
    w.show();
    const int rc = app.exec();
    SetIhm(nullptr);
    return rc;
}
