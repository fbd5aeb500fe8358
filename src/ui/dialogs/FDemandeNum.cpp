/*
 * Asks for a number and passes it on without blocking the caller. FDemandeNumInstance supplies the
 * dialog, iFDemandeNum binds it to a window, sets the bounds and shows it, and the answer arrives
 * later through the window's Reponse. The bounds and the bound window are the state kept between
 * these steps, and each new question replaces them. An accepted answer only hides the dialog, so
 * the same instance serves again, while closing it deletes it.
 */
#include "ui/dialogs/FDemandeNum.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "ui/dialogs/LitEntier.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Legendes.h"
#include "ui/shell/Placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <limits>

namespace {

// Changes one role on a copy of the palette and sets it back, so the widget's other colours stay
// as they were.
void Couleur(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

}  // namespace

FDemandeNum::FDemandeNum(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("FDemandeNum");
    Layout();
    CreateControls();
    AjusteLegendes(this);
}

void FDemandeNum::Layout()
{
    setWindowTitle("Sans titre");
    // Qt::CustomizeWindowHint turns off the default title bar hints, so each wanted button has to
    // be listed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Modality blocks input to the other windows, but show() still returns at once, unlike exec().
    setWindowModality(Qt::ApplicationModal);
    resize(524, 216);
    setMinimumSize(64, 64);
    // The close box ends the instance and sends no answer.
    setAttribute(Qt::WA_DeleteOnClose);
}

void FDemandeNum::CreateControls() { _CreateControls0(); }

void FDemandeNum::_CreateControls0()
{
    efReponse_ = new QLineEdit(this);
    efReponse_->setObjectName("EfReponse");
    efReponse_->setGeometry(36, 69, 228, 22);
    efReponse_->setFont(PoliceSysteme());
    efReponse_->setFrame(true);
    efReponse_->setToolTip(QString::fromStdString(HelpFenetre::HelpEfDdeNum()));
    Couleur(efReponse_, QPalette::Base, Qt::white);
    Couleur(efReponse_, QPalette::Text, Qt::black);

    stQuestion_ = new QLabel(this);
    stQuestion_->setObjectName("STquestion");
    stQuestion_->setGeometry(20, 14, 488, 43);
    stQuestion_->setWordWrap(true);
    stQuestion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stQuestion_->setFont(PoliceSysteme());
    stQuestion_->setTextInteractionFlags(Qt::NoTextInteraction);
    Couleur(stQuestion_, QPalette::WindowText, Qt::black);

    pushButton1_ = new QPushButton("OK", this);
    pushButton1_->setObjectName("PushButton1");
    pushButton1_->setGeometry(422, 154, 69, 20);
    pushButton1_->setFont(PoliceSysteme());
    pushButton1_->setAutoDefault(false);
    // With autoDefault off on both buttons, Enter triggers OK even while Cancel has the focus.
    pushButton1_->setDefault(true);

    // Above OK, beside the hint: the way out a user looks for, besides the close box.
    pushAnnuler_ = new QPushButton(QString::fromStdString(Module1::FpAnnuler()), this);
    pushAnnuler_->setObjectName("PushAnnuler");
    pushAnnuler_->setGeometry(422, 126, 69, 20);
    pushAnnuler_->setFont(PoliceSysteme());
    pushAnnuler_->setAutoDefault(false);

    rectangle1_ = new QFrame(this);
    rectangle1_->setObjectName("Rectangle1");
    rectangle1_->setGeometry(30, 103, 380, 73);
    rectangle1_->setStyleSheet(
        "QFrame#Rectangle1 { background-color: rgb(255, 255, 130); border: 1px solid black; }");

    staticText1_ = new QLabel(QString::fromStdString(HelpFenetre::HelpDdeNumElem()), this);
    staticText1_->setObjectName("StaticText1");
    staticText1_->setGeometry(36, 108, 367, 73);
    staticText1_->setWordWrap(true);
    staticText1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staticText1_->setFont(PoliceSysteme());
    staticText1_->setTextInteractionFlags(Qt::NoTextInteraction);
    Couleur(staticText1_, QPalette::WindowText, Qt::black);

    setTabOrder(efReponse_, pushButton1_);
    setTabOrder(pushButton1_, pushAnnuler_);
    connect(pushButton1_, &QPushButton::clicked, this, Commande([this] { PushButton1_Pressed(); }));
    // close(), not hide(): with WA_DeleteOnClose set, this is what ends the instance.
    connect(pushAnnuler_, &QPushButton::clicked, this, [this] { close(); });
}

void FDemandeNum::iFDemandeNum(IFenetre1* fenetre, const QString& question, int64_t mini,
                               int64_t maxi)
{
    // Binding again also drops the link to the previous window, whose deletion then no longer
    // closes this dialog.
    LieFenetre(fenetre);
    stQuestion_->setText(question);
    STValeurMini = mini;
    STValeurMaxi = maxi;
    efReponse_->setText(QString::fromStdString(Module1::TexteEntier(mini)));
    // Selects the whole entry, so that typing replaces it; 255 is simply more than the digits of a
    // 64-bit number, and Qt stops at the end of the text.
    efReponse_->setSelection(0, 255);
    CentreSurFenetre(this, dynamic_cast<QWidget*>(fenetre));
    show();
}

void FDemandeNum::PushButton1_Pressed()
{
    // Digits too many for a 64-bit number are refused like any number out of range.
    int64_t n = 0;
    // The parse is tested first, so n is compared only when it was read. With bounds 1 and 12,
    // both 1 and 12 pass, while 0 and 13 are refused.
    if (!LitEntierBorne(efReponse_->text().toStdString(), std::numeric_limits<int64_t>::max(), n) ||
        n < STValeurMini || n > STValeurMaxi) {
        // The bounds told: the user need not guess how many elements there are.
        Module1::AfficheErreur(QString::fromStdString(Module1::erreur63())
                                   .arg(QString::fromStdString(Module1::TexteEntier(STValeurMini)),
                                        QString::fromStdString(Module1::TexteEntier(STValeurMaxi)))
                                   .toStdString());
        return;
    }
    // Hidden first, so the dialog is gone before the detail window opens.
    hide();
    // The window may have been deleted since the question was asked; the answer is then dropped.
    if (IFenetre1* w = STWin()) w->Reponse(n);
}

// Escape and Cancel leave as the close box does.
void FDemandeNum::reject() { close(); }

// Accepts directly because QDialog's own handler calls reject(), which here calls close() again.
void FDemandeNum::closeEvent(QCloseEvent* e) { e->accept(); }

FDemandeNum* FDemandeNumInstance()
{
    // QPointer turns null when the closed dialog is deleted, so the next call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<FDemandeNum> instance;
    if (!instance) instance = new FDemandeNum;
    return instance;
}
