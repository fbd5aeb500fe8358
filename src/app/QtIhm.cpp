#include "app/QtIhm.h"

#include "ui/dialogs/FenetreInfo.h"
#include "ui/main/Fenetre1.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>

QtIhm::QtIhm() { clock_.start(); }

QtIhm::~QtIhm()
{
    while (waitDepth_ > 0) WaitCursor(false);
    delete info_;
}

void QtIhm::Beep() { QApplication::beep(); }

void QtIhm::MsgBox(const std::string& texte)
{
    QString t = QString::fromStdString(texte);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    // A wait cursor over a message box would tell the user to wait instead of answering.
    const bool attente = waitDepth_ > 0;
    if (attente) QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), t, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("MsgBox");
    const int64_t debut = Ticks();
    box.exec();
    enDialogue_ += Ticks() - debut;
    if (attente) QApplication::restoreOverrideCursor();
}

FenetreInfo* QtIhm::progressWindow() const { return info_.data(); }

FenetreInfo* QtIhm::fenetre()
{
    if (!info_) info_ = new FenetreInfo;
    return info_;
}

void QtIhm::ProgressBegin()
{
    // One window per run: the previous one, hidden at the end of its run, is dropped.
    delete info_;
    info_ = new FenetreInfo;
    info_->setAttribute(Qt::WA_DeleteOnClose);
    // Over the document window that runs the work, not at the corner of the screen.
    QWidget* devant = Fenetre1::FenetreAuTravail();
    if (!devant) devant = QApplication::activeWindow();
    info_->CentreSur(devant);
    info_->show();
}

void QtIhm::ProgressText(const std::string& texte) { fenetre()->Message()->setText(QString::fromStdString(texte)); }

void QtIhm::ProgressShow()
{
    fenetre()->show();
    info_->raise();
}

void QtIhm::ProgressRefresh()
{
    if (info_) info_->update();
}

void QtIhm::ProgressHide()
{
    if (info_) info_->hide();
}

void QtIhm::DoEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void QtIhm::WaitCursor(bool actif)
{
    if (actif) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitDepth_;
    } else if (waitDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --waitDepth_;
    }
}

int64_t QtIhm::Ticks() { return clock_.elapsed() * 60 / 1000; }
