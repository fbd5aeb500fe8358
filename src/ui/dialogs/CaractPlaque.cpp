#include "ui/dialogs/CaractPlaque.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/dialogs/CaractMatiere.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <string>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Positions are the window's, whatever the parent.
QLabel* Etiquette(QWidget* parent, const QPoint& origine, const char* nom, const QRect& r, const QString& texte,
                  int taille)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(r.translated(-origine));
    l->setFont(PoliceSysteme(taille));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("color: black;"));
    return l;
}

QLineEdit* Saisie(QWidget* parent, const QPoint& origine, const char* nom, const QRect& r, int taille)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nom));
    e->setGeometry(r.translated(-origine));
    e->setFont(PoliceSysteme(taille));
    e->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; }"));
    return e;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QRect& r, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(r);
    b->setFont(PoliceSysteme(12));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CaractPlaque::CaractPlaque(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
}

void CaractPlaque::Layout()
{
    setObjectName(QStringLiteral("CaractPlaque"));
    setWindowTitle(Q(Module1::Titre64()));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    // Not resizable; the designed height is below the minimum of 300, which wins.
    setFixedSize(449, 300);
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CaractPlaque::CreateControls() { _CreateControls0(); }

void CaractPlaque::_CreateControls0()
{
    const QPoint fenetre(0, 0);
    staticEpaisseur_ = Etiquette(this, fenetre, "StaticEpaisseur", QRect(52, 198, 115, 16), Q(Module1::FpEpaisseur()), 12);
    tfEpaisseur_ = Saisie(this, fenetre, "TFEpaisseur", QRect(154, 196, 80, 22), 12);
    tfEpaisseur_->setToolTip(Q(HelpCaract::HelpEfEpaisseur()));
    pushAnnuler_ = Bouton(this, "PushAnnuler", QRect(246, 257, 71, 20), Q(Module1::FpAnnuler()));
    pushButtonOK_ = Bouton(this, "PushButtonOK", QRect(344, 257, 71, 20), QStringLiteral("OK"));
    pushButtonOK_->setDefault(true);
    uniteEpaisseur_ = Etiquette(this, fenetre, "UniteEpaisseur", QRect(245, 198, 92, 20), QStringLiteral("PrefUniteLg"), 0);
    rectangle1_ = new QFrame(this);
    rectangle1_->setObjectName(QStringLiteral("Rectangle1"));
    rectangle1_->setGeometry(20, 20, 417, 155);
    rectangle1_->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid black; }"));
    const QPoint r = rectangle1_->pos();
    popMenuMaterial_ = new QComboBox(rectangle1_);
    popMenuMaterial_->setObjectName(QStringLiteral("PopMenuMaterial"));
    popMenuMaterial_->setGeometry(QRect(61, 40, 317, 20).translated(-r));
    popMenuMaterial_->setFocusPolicy(Qt::NoFocus);
    label1_ = Etiquette(rectangle1_, r, "Label1", QRect(49, 75, 106, 20), QStringLiteral("Young"), 0);
    label2_ = Etiquette(rectangle1_, r, "Label2", QRect(49, 106, 106, 20), Q(Module1::FpCoefPoisson()), 0);
    label3_ = Etiquette(rectangle1_, r, "Label3", QRect(49, 140, 95, 20), Q(Module1::Titre14()), 0);
    uniteYoung_ = Etiquette(rectangle1_, r, "UniteYoung", QRect(334, 75, 92, 20), QStringLiteral("PrefUniteLg"), 0);
    tfYoung_ = Saisie(rectangle1_, r, "TFyoung", QRect(167, 74, 145, 22), 0);
    tfPoisson_ = Saisie(rectangle1_, r, "TFpoisson", QRect(167, 105, 145, 22), 0);
    tfDensite_ = Saisie(rectangle1_, r, "TFdensite", QRect(167, 139, 145, 22), 0);

    QWidget* ordre[] = {tfYoung_, tfPoisson_, tfDensite_, tfEpaisseur_, pushAnnuler_, pushButtonOK_};
    for (size_t i = 0; i + 1 < std::size(ordre); ++i) setTabOrder(ordre[i], ordre[i + 1]);

    connect(pushAnnuler_, &QPushButton::clicked, this, &CaractPlaque::PushAnnuler_Pressed);
    connect(pushButtonOK_, &QPushButton::clicked, this, &CaractPlaque::PushButtonOK_Pressed);
    connect(popMenuMaterial_, qOverload<int>(&QComboBox::activated), this,
            &CaractPlaque::PopMenuMaterial_SelectionChanged);
}

void CaractPlaque::AddMenuHandlers()
{
    // File > Close while the dialog is in front (it has no menu bar of its own).
    auto* fermer = new QShortcut(QKeySequence::Close, this);
    connect(fermer, &QShortcut::activated, this, [this] { _FileClose_Action(); });
}

void CaractPlaque::Event_Opening()
{
    uniteEpaisseur_->setText(Q(Module1::UniteLongueur));
    uniteYoung_->setText(Q(Module1::UniteForce + "/" + Module1::UniteLongueur + "2"));
}


void CaractPlaque::init(const std::shared_ptr<ElemFin>& modele)
{
    myElemFin = modele;
    if (!modele) return;
    switch (modele->TypePb) {
    case 31: setWindowTitle(Q(Module1::TitrePb31())); break;
    case 32: setWindowTitle(Q(Module1::TitrePb32())); break;
    case 41: setWindowTitle(Q(Module1::TitrePb41())); break;
    default: break;
    }
    CaractCommun::EcritValeur(tfYoung_, modele->Young);
    CaractCommun::EcritValeur(tfPoisson_, modele->poisson);
    CaractCommun::EcritValeur(tfEpaisseur_, modele->section);
    CaractCommun::EcritValeur(tfDensite_, modele->Densite);
    initMaterial();
    tfEpaisseur_->setSelection(0, 255);
    tfEpaisseur_->setFocus();
}

void CaractPlaque::initMaterial() { CaractCommun::RemplitMateriaux(popMenuMaterial_); }

void CaractPlaque::PopMenuMaterial_SelectionChanged()
{
    double E = 0, nu = 0, densite = 0;
    if (!CaractCommun::Materiau(popMenuMaterial_, E, nu, densite)) return;
    CaractCommun::EcritValeur(tfYoung_, E);
    CaractCommun::EcritValeur(tfPoisson_, nu);
    tfDensite_->setText(Q(Module1::FormatNombre(densite)));
}

void CaractPlaque::PushButtonOK_Pressed()
{
    if (!myElemFin) return;
    ElemFin& m = *myElemFin;
    bool change = false;
    if (!CaractCommun::Stocke(m,
                              {{tfYoung_, &m.Young}, {tfPoisson_, &m.poisson}, {tfEpaisseur_, &m.section},
                               {tfDensite_, &m.Densite}},
                              change))
        return;
    if (change) CaractCommun::Previent(pFenetre_, myElemFin.get());
    close();
}

void CaractPlaque::PushAnnuler_Pressed() { close(); }

bool CaractPlaque::_FileClose_Action()
{
    close();
    return false;
}

bool CaractPlaque::event(QEvent* e)
{
    if (e->type() == QEvent::DynamicPropertyChange) pFenetre_ = CaractCommun::FenetreLiee(this);
    return QDialog::event(e);
}

void CaractPlaque::reject() {}

void CaractPlaque::closeEvent(QCloseEvent* e) { e->accept(); }

CaractPlaque* CaractPlaqueInstance()
{
    static QPointer<CaractPlaque> instance;
    if (!instance) instance = new CaractPlaque;
    return instance;
}
