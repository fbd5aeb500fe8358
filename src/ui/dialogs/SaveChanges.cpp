#include "ui/dialogs/SaveChanges.h"

#include "common/TextesLocalises.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Legendes.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* Bouton(QWidget* parent, const char* nom, const QRect& r, const std::string& texte)
{
    auto* b = new QPushButton(QString::fromStdString(texte), parent);
    b->setObjectName(nom);
    b->setGeometry(r);
    b->setFont(PoliceSysteme());
    // Return presses the default button only, whichever button has the focus.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

SaveChanges::SaveChanges(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("SaveChanges");
    Layout();
    CreateControls();
    AjusteLegendes(this);
}

void SaveChanges::Layout()
{
    setWindowTitle("Sans titre");
    // No close box: the buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(341, 110);
    setSizeGripEnabled(false);
}

void SaveChanges::CreateControls() { _CreateControls0(); }

void SaveChanges::_CreateControls0()
{
    staticEnregitrer_ =
        new QLabel(QString::fromStdString(Module1::FpEnregistModifAvantFermer()), this);
    staticEnregitrer_->setObjectName("StaticEnregitrer");
    staticEnregitrer_->setGeometry(70, 20, 257, 30);
    staticEnregitrer_->setWordWrap(true);
    staticEnregitrer_->setFont(PoliceSysteme());
    staticEnregitrer_->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette p = staticEnregitrer_->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    staticEnregitrer_->setPalette(p);

    pushEnregistrer_ = Bouton(this, "PushEnregistrer", QRect(234, 80, 87, 20), Module1::FpEnregistrer());
    pushEnregistrer_->setDefault(true);
    pushAnnuler_ = Bouton(this, "PushAnnuler", QRect(154, 80, 71, 20), Module1::FpAnnuler());

    canvas1_ = new QLabel(this);
    canvas1_->setObjectName("Canvas1");
    canvas1_->setGeometry(13, 13, 46, 46);
    canvas1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas1_->setFocusPolicy(Qt::NoFocus);
    const QIcon icone = style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this);
    canvas1_->setPixmap(icone.pixmap(QSize(46, 46)));

    pushNoSave_ = Bouton(this, "PushNoSave", QRect(13, 80, 135, 20), Module1::FpNePasEnregister());

    setTabOrder(pushEnregistrer_, pushAnnuler_);
    setTabOrder(pushAnnuler_, pushNoSave_);

    connect(pushEnregistrer_, &QPushButton::clicked, this, Commande([this] { PushEnregistrer_Pressed(); }));
    connect(pushNoSave_, &QPushButton::clicked, this, &SaveChanges::PushNoSave_Pressed);
    connect(pushAnnuler_, &QPushButton::clicked, this, &SaveChanges::PushAnnuler_Pressed);
}

void SaveChanges::NommeDocument(const QString& nom)
{
    setWindowTitle(nom);
    // Two lines, beside the icon.
    staticEnregitrer_->setGeometry(70, 13, 257, 46);
    // The name on its own line, shortened to the line when it is long; the question
    // below it as the program words it.
    const QString ligne = staticEnregitrer_->fontMetrics().elidedText(QStringLiteral("\u201C%1\u201D").arg(nom),
                                                                       Qt::ElideMiddle, staticEnregitrer_->width());
    staticEnregitrer_->setText(ligne + QLatin1Char('\n') + QString::fromStdString(Module1::FpEnregistModifAvantFermer()));
}

// The answer is stored before the dialog hides, so a caller's exec() finds it set.
void SaveChanges::Repond(const char* reponse, int code)
{
    ButtonPressed = reponse;
    done(code);
}

void SaveChanges::PushEnregistrer_Pressed() { Repond("Save", QDialog::Accepted); }
void SaveChanges::PushNoSave_Pressed() { Repond("NoSave", QDialog::Accepted); }
void SaveChanges::PushAnnuler_Pressed() { Repond("Cancel", QDialog::Rejected); }

// Escape and any close by the window manager keep the document open.
void SaveChanges::setVisible(bool visible)
{
    if (visible && !isVisible() && placeGardee_) move(placeCadre_);
    if (!visible && isVisible()) {
        placeCadre_ = pos();
        placeGardee_ = true;
    }
    QDialog::setVisible(visible);
}

void SaveChanges::reject() { PushAnnuler_Pressed(); }

void SaveChanges::showEvent(QShowEvent* e)
{
    // An answer left from an earlier document must not decide for this one. (A
    // spontaneous show is a restore from the task bar, not a new question.)
    if (!e->spontaneous()) ButtonPressed.clear();
    QDialog::showEvent(e);
}

void SaveChanges::hideEvent(QHideEvent* e)
{
    if (!e->spontaneous() && ButtonPressed.isEmpty()) ButtonPressed = "Cancel";
    QDialog::hideEvent(e);
}

SaveChanges* SaveChangesInstance()
{
    static QPointer<SaveChanges> instance;
    if (!instance) instance = new SaveChanges;
    return instance;
}
