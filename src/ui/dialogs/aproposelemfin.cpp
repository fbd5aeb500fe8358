/*
 * Builds a frameless About window of fixed size: a picture behind opaque text labels, and an OK
 * button that hides it. The constructor sets the window up, creates the labels, then fills in the
 * version and fits the name to its box, so those two are settled once, when the instance is built.
 * The instance function hands out that same window again after OK, and the caller shows it.
 */
#include "ui/dialogs/aproposelemfin.h"

#include "common/TextesLocalises.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Pictures.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

// Centred black text on an opaque white box.
QLabel* Etiquette(QWidget* parent, const char* nom, const QRect& r, const QString& texte,
                  int taille, bool lignes)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(r);
    l->setFont(PoliceSysteme(taille));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(lignes);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setBrush(QPalette::Window, Qt::white);
    l->setPalette(p);
    // Without this a child label does not paint its Window brush, and the picture behind would
    // show through the text.
    l->setAutoFillBackground(true);
    return l;
}

// The About picture as backdrop; plain white when it cannot be found.
void Fond(QWidget* w, const Pictures::Image& image)
{
    QPalette p = w->palette();
    // The first test guards the dereference in the second: there may be no image at all, or an
    // image with no pixels in it.
    if (image && !image->isNull())
        p.setBrush(QPalette::Window, QBrush(*image));
    else
        p.setBrush(QPalette::Window, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

aproposelemfin::aproposelemfin(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName("aproposelemfin");
    Layout();
    CreateControls();
    LabelVersion_Opening();
}

void aproposelemfin::Layout()
{
    setWindowTitle("Sans titre");
    // A plain box: no title bar and no close box; the window manager gives the shadow.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(479, 330);
    Fond(this, Pictures::Apropos());
}

void aproposelemfin::CreateControls() { _CreateControls0(); }

void aproposelemfin::_CreateControls0()
{
    pushButton1_ = new QPushButton("OK", this);
    pushButton1_->setObjectName("PushButton1");
    pushButton1_->setGeometry(433, 294, 42, 20);
    pushButton1_->setFont(PoliceSysteme(12));
    pushButton1_->setAutoDefault(false);
    pushButton1_->setDefault(false);

    canvas1_ = new QWidget(this);
    canvas1_->setObjectName("Canvas1");
    canvas1_->setGeometry(0, 0, 478, 282);
    canvas1_->setFocusPolicy(Qt::NoFocus);
    Fond(canvas1_, Pictures::Apropos());

    auto q = [](const std::string& s) { return QString::fromStdString(s); };
    texteAuteur1_ = Etiquette(canvas1_, "TexteAuteur1", QRect(192, 7, 279, 16),
                              q(Module1::Apropos01()), 12, true);
    staticText4_ = Etiquette(canvas1_, "StaticText4", QRect(192, 60, 279, 16),
                             q(Module1::Apropos02()), 12, true);
    staticText5_ = Etiquette(canvas1_, "StaticText5", QRect(192, 76, 279, 16),
                             q(Module1::Apropos03()), 12, true);
    labelKalvendora_ = Etiquette(canvas1_, "LabelKalvendora", QRect(20, 173, 111, 45),
                                 "Kalvendora", 0, false);
    // This box starts at y 205 while the name's box runs from 173 to 218. Created later, it lies
    // on top in the 13 shared rows; the reverse order would cover the version's upper part.
    labelVersion_ = Etiquette(canvas1_, "LabelVersion", QRect(20, 205, 111, 20), "version", 0,
                              false);
    titre1_ = Etiquette(this, "Titre1", QRect(0, 294, 431, 16), q(Module1::AproposVersion()), 12,
                        false);

    connect(pushButton1_, &QPushButton::clicked, this, &aproposelemfin::PushButton1_Pressed);
}

void aproposelemfin::LabelVersion_Opening()
{
    labelVersion_->setText(QCoreApplication::applicationVersion());
    QFont f = labelKalvendora_->font();
    f.setBold(true);
    // 24 px bold, smaller where the name would not stand whole in its box.
    for (int taille = 24; taille >= 8; --taille) {
        // The size is set before measuring, so the break leaves f at the size that fitted. If the
        // name were 120 px wide at 24 and 111 at 22, the loop would stop at 22, the box being 111
        // wide. At 8 the loop ends and that size is kept, even if still too wide.
        f.setPixelSize(taille);
        if (QFontMetrics(f).horizontalAdvance(labelKalvendora_->text()) <= labelKalvendora_->width()) break;
    }
    labelKalvendora_->setFont(f);
}

void aproposelemfin::PushButton1_Pressed() { hide(); }

aproposelemfin* aproposelemfinInstance()
{
    // OK hides the window without deleting it, so later calls find this pointer set. Should the
    // window be deleted, QPointer turns null and a new one is built.
    static QPointer<aproposelemfin> instance;
    if (!instance) instance = new aproposelemfin;
    return instance;
}
