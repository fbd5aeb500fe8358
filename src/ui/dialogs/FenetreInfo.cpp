/*
 * Builds a small fixed layout, a centred message above a busy bar, and leaves the text and the
 * moment of showing to the caller through the accessors.
 */
#include "ui/dialogs/FenetreInfo.h"

#include "ui/shell/Placement.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QScreen>

FenetreInfo::FenetreInfo(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("FenetreInfo");
    Layout();
    CreateControls();
}

void FenetreInfo::Layout()
{
    setWindowTitle("Information");
    resize(345, 106);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void FenetreInfo::CreateControls()
{
    message_ = new QLabel("Titre :", this);
    message_->setObjectName("Message");
    message_->setGeometry(20, 40, 310, 20);
    message_->setAlignment(Qt::AlignCenter);
    QFont f = message_->font();
    f.setPixelSize(12);  // sized in pixels, like the layout and the other windows
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    message_->setFont(f);
    QPalette p = message_->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    message_->setPalette(p);

    // Indeterminate: never given a value, it only shows that work goes on.
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName("ProgressBar1");
    progressBar1_->setGeometry(122, 72, 100, 20);
    // Equal bounds of 0 are what puts a QProgressBar in its busy state.
    progressBar1_->setRange(0, 0);
    progressBar1_->setTextVisible(false);
}

void FenetreInfo::CentreSur(const QWidget* fenetre)
{
    CentreSurFenetre(this, fenetre);
}
