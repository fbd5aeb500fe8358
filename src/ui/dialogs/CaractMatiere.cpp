#include "ui/dialogs/CaractMatiere.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/dialogs/IFenetre1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <string>
#include <vector>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The property a document window sets on the dialogs it binds.
constexpr const char* kFenetreDocument = "kvFenetreDocument";

}  // namespace

// ---------------------------------------------------------------- shared

void CaractCommun::RemplitMateriaux(QComboBox* menu)
{
    const bool bloque = menu->blockSignals(true);
    menu->clear();
    const auto& t = Module1::TabMateriaux;
    if (!t.empty()) {
        int64_t n = static_cast<int64_t>(Module1::ValReel(t[0][0]));
        const size_t colonne = Module1::langage() == "fr" ? 0 : 1;
        if (n > static_cast<int64_t>(t.size()) - 1) n = static_cast<int64_t>(t.size()) - 1;
        for (int64_t i = 1; i <= n; ++i) menu->addItem(Q(t[static_cast<size_t>(i)][colonne]));
    }
    menu->setCurrentIndex(-1);
    menu->blockSignals(bloque);
}

bool CaractCommun::Materiau(const QComboBox* menu, double& E, double& nu, double& densite)
{
    const int r = menu->currentIndex() + 1;
    const auto& t = Module1::TabMateriaux;
    if (r < 1 || static_cast<size_t>(r) >= t.size()) return false;
    const auto& l = t[static_cast<size_t>(r)];
    const double fl = Module1::FacteurLongueur();
    E = Module1::ValReel(l[2]) * 1000000 / (Module1::FacteurForce() * (fl * fl));
    nu = Module1::ValReel(l[4]);
    densite = Module1::ValReel(l[5]);
    return true;
}

void CaractCommun::EcritValeur(QLineEdit* champ, double valeur) { champ->setText(Q(Module1::TexteReel(valeur))); }

bool CaractCommun::Stocke(ElemFin& m, std::initializer_list<Champ> champs, bool& change)
{
    change = false;
    std::vector<double> lus;
    for (const Champ& c : champs) {
        std::string copie = c.champ->text().toStdString();
        if (!Module1::VerifReel(copie)) {
            ihm().Beep();
            return false;
        }
        lus.push_back(Module1::ValReel(copie));
    }
    size_t i = 0;
    for (const Champ& c : champs) {
        const double v = lus[i++];
        if (v != *c.valeur) {
            *c.valeur = v;
            m.bCalcul = false;
            m.bModif = true;
            change = true;
        }
    }
    return true;
}

QObject* CaractCommun::FenetreLiee(QObject* dialogue) { return dialogue->property(kFenetreDocument).value<QObject*>(); }

void CaractCommun::Previent(QObject* fenetre, const ElemFin* m)
{
    auto* f = dynamic_cast<IFenetre1*>(fenetre);
    if (f && f->ModeleDocument() == m) f->DonneesChangees();
}

// ---------------------------------------------------------------- window

namespace {

QLabel* Etiquette(QWidget* parent, const QPoint& origine, const char* nom, const QRect& r, const QString& texte,
                  int taille = 0)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(r.translated(-origine));
    l->setFont(PoliceSysteme(taille));
    l->setStyleSheet(QStringLiteral("color: black;"));
    return l;
}

QLineEdit* Saisie(QWidget* parent, const QPoint& origine, const char* nom, const QRect& r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nom));
    e->setGeometry(r.translated(-origine));
    e->setFont(PoliceSysteme(0));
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

CaractMatiere::CaractMatiere(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Opening();
}

void CaractMatiere::Layout()
{
    setObjectName(QStringLiteral("CaractMatiere"));
    setWindowTitle(Q(Module1::Titre64()));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(449, 311);
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

void CaractMatiere::CreateControls() { _CreateControls0(); }

void CaractMatiere::_CreateControls0()
{
    pushAnnuler_ = Bouton(this, "PushAnnuler", QRect(187, 271, 71, 20), Q(Module1::FpAnnuler()));
    pushButton2_ = Bouton(this, "PushButton2", QRect(342, 271, 71, 20), QStringLiteral("OK"));
    pushButton2_->setDefault(true);
    placard1_ = new QGroupBox(this);
    placard1_->setObjectName(QStringLiteral("Placard1"));
    placard1_->setGeometry(20, 14, 409, 225);
    const QPoint p = placard1_->pos();
    label1_ = Etiquette(placard1_, p, "Label1", QRect(32, 85, 106, 20), QStringLiteral("Young"));
    tfYoung_ = Saisie(placard1_, p, "TFyoung", QRect(150, 84, 145, 22));
    label2_ = Etiquette(placard1_, p, "Label2", QRect(32, 116, 106, 20), Q(Module1::FpCoefPoisson()));
    tfPoisson_ = Saisie(placard1_, p, "TFpoisson", QRect(150, 115, 145, 22));
    uniteYoung_ = Etiquette(placard1_, p, "UniteYoung", QRect(307, 86, 92, 20), QStringLiteral("PrefUniteLg"));
    popMenuMaterial_ = new QComboBox(placard1_);
    popMenuMaterial_->setObjectName(QStringLiteral("PopMenuMaterial"));
    popMenuMaterial_->setGeometry(QRect(44, 27, 317, 20).translated(-p));
    popMenuMaterial_->setFocusPolicy(Qt::NoFocus);
    tfDensite_ = Saisie(placard1_, p, "TFdensite", QRect(150, 149, 145, 22));
    label3_ = Etiquette(placard1_, p, "Label3", QRect(32, 150, 95, 20), Q(Module1::Titre14()));

    QWidget* ordre[] = {tfYoung_, tfPoisson_, tfDensite_, pushAnnuler_, pushButton2_};
    for (size_t i = 0; i + 1 < std::size(ordre); ++i) setTabOrder(ordre[i], ordre[i + 1]);

    connect(pushAnnuler_, &QPushButton::clicked, this, &CaractMatiere::PushAnnuler_Pressed);
    connect(pushButton2_, &QPushButton::clicked, this, &CaractMatiere::PushButton2_Pressed);
    connect(popMenuMaterial_, qOverload<int>(&QComboBox::activated), this,
            &CaractMatiere::PopMenuMaterial_SelectionChanged);
}

void CaractMatiere::AddMenuHandlers()
{
    // File > Close while the dialog is in front (it has no menu bar of its own).
    auto* fermer = new QShortcut(QKeySequence::Close, this);
    connect(fermer, &QShortcut::activated, this, [this] { _FileClose_Action(); });
}

void CaractMatiere::Event_Opening()
{
    uniteYoung_->setText(Q(Module1::UniteForce + "/" + Module1::UniteLongueur + "2"));
}


void CaractMatiere::init(const std::shared_ptr<ElemFin>& modele)
{
    myElemFin = modele;
    if (!modele) return;
    if (modele->TypePb == 52) setWindowTitle(Q(Module1::TitrePb52()));
    CaractCommun::EcritValeur(tfYoung_, modele->Young);
    CaractCommun::EcritValeur(tfPoisson_, modele->poisson);
    CaractCommun::EcritValeur(tfDensite_, modele->Densite);
    initMaterial();
    tfYoung_->setSelection(0, 255);
    tfYoung_->setFocus();
}

void CaractMatiere::initMaterial() { CaractCommun::RemplitMateriaux(popMenuMaterial_); }

void CaractMatiere::PopMenuMaterial_SelectionChanged()
{
    double E = 0, nu = 0, densite = 0;
    if (!CaractCommun::Materiau(popMenuMaterial_, E, nu, densite)) return;
    CaractCommun::EcritValeur(tfYoung_, E);
    CaractCommun::EcritValeur(tfPoisson_, nu);
    tfDensite_->setText(Q(Module1::FormatNombre(densite)));
}

void CaractMatiere::PushButton2_Pressed()
{
    if (!myElemFin) return;
    ElemFin& m = *myElemFin;
    bool change = false;
    if (!CaractCommun::Stocke(m, {{tfYoung_, &m.Young}, {tfPoisson_, &m.poisson}, {tfDensite_, &m.Densite}}, change))
        return;
    if (change) CaractCommun::Previent(pFenetre_, myElemFin.get());
    close();
}

void CaractMatiere::PushAnnuler_Pressed() { close(); }

bool CaractMatiere::_FileClose_Action()
{
    close();
    return false;
}

bool CaractMatiere::event(QEvent* e)
{
    if (e->type() == QEvent::DynamicPropertyChange) pFenetre_ = CaractCommun::FenetreLiee(this);
    return QDialog::event(e);
}

void CaractMatiere::reject() {}

void CaractMatiere::closeEvent(QCloseEvent* e) { e->accept(); }

CaractMatiere* CaractMatiereInstance()
{
    static QPointer<CaractMatiere> instance;
    if (!instance) instance = new CaractMatiere;
    return instance;
}
