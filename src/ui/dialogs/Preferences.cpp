/*
 * Shows and edits the settings of one document's model together with the program-wide units and
 * digit counts. The constructor lays out fixed-place controls; Init then binds a document window
 * and fills them from its model and from Module1. OK checks the typed numbers, writes the model
 * and Module1, then has the window refresh, while Cancel hides without storing. Modele() looks the
 * model up through the bound window at each use, and its callers handle null. A hidden instance
 * keeps its old contents, so Init has to run before it is shown again.
 */
#include "ui/dialogs/Preferences.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/dialogs/LitEntier.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Commande.h"
#include "ui/shell/Legendes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <cmath>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void TexteNoir(QWidget* w, QPalette::ColorRole role = QPalette::WindowText)
{
    QPalette p = w->palette();
    p.setColor(role, Qt::black);
    w->setPalette(p);
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QRect& r, const QString& texte,
                  bool souligne = false)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(r);
    l->setFont(PoliceSysteme(12, souligne));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    TexteNoir(l);
    return l;
}

QCheckBox* Case(QWidget* parent, const char* nom, const QRect& r, const QString& texte,
                const QString& aide)
{
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    c->setGeometry(r);
    c->setFont(PoliceSysteme());
    c->setToolTip(aide);
    c->setChecked(false);
    return c;
}

QLineEdit* Champ(QWidget* parent, const char* nom, const QRect& r, const QString& aide)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setGeometry(r);
    e->setFont(PoliceSysteme());
    e->setFrame(true);
    e->setToolTip(aide);
    // Base and text colours are set as a pair, so a dark theme cannot leave light text on the
    // white field.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    e->setPalette(p);
    return e;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QRect& r, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setGeometry(r);
    b->setFont(PoliceSysteme());
    // Return presses the default button only, whichever button has the focus.
    b->setAutoDefault(false);
    return b;
}

QFrame* Separateur(QWidget* parent, const char* nom, const QRect& r)
{
    auto* s = new QFrame(parent);
    s->setObjectName(nom);
    s->setGeometry(r);
    s->setFrameShape(QFrame::HLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

QComboBox* Menu(QWidget* parent, const char* nom, const QRect& r, const QStringList& lignes,
                const QString& aide)
{
    auto* m = new QComboBox(parent);
    m->setObjectName(nom);
    m->setGeometry(r);
    m->setFont(PoliceSysteme());
    m->addItems(lignes);
    m->setCurrentIndex(0);
    m->setToolTip(aide);
    return m;
}

// The row of the menu whose text equals the name; the last row when none does.
void SelectionneLigne(QComboBox* menu, const std::string& nom)
{
    const QString n = Q(nom);
    // Each step really moves the selection, which is why a name found nowhere leaves the last row
    // chosen. In the length menu "cm" stops at row 1, while "CM" runs on to row 6, "yd", since
    // case counts.
    for (int i = 0; i < menu->count(); ++i) {
        menu->setCurrentIndex(i);
        if (menu->currentText() == n) return;
    }
}

// A whole amplification as plain digits (the shortest text of 100000 would be
// "1e+05", which OK then refuses); any other value with its decimals.
QString TexteAmpli(double a)
{
    // Below 1e15 a double holds each whole number exactly and it fits 64 bits, so the conversion
    // loses nothing: 250.0 is written 250, while 2.5 takes the other path. Infinities and NaN go
    // there too.
    if (std::isfinite(a) && a == std::trunc(a) && std::fabs(a) < 1e15)
        return Q(Module1::TexteEntier(TronqueVersZero(a)));
    return Q(Module1::TexteReelAffiche(a));
}

}  // namespace

// The order matters: AjusteLegendes works on controls that must already exist, and Event_Opening
// selects rows in the two unit menus. No document is bound yet; Init does that.
Preferences::Preferences(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("Preferences");
    Layout();
    CreateControls();
    AjusteLegendes(this);
    Event_Opening();
}

void Preferences::Layout()
{
    setWindowTitle(QString::fromUtf8("Préférences"));
    // CustomizeWindowHint drops the default decorations, so the title, close box and minimise box
    // are each asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(305, 410);
    setSizeGripEnabled(false);
    // Closing by the close box ends the instance; the buttons only hide it.
    setAttribute(Qt::WA_DeleteOnClose);
}

void Preferences::CreateControls() { _CreateControls0(); }

void Preferences::_CreateControls0()
{
    pushButton1_ = Bouton(this, "PushButton1", QRect(196, 367, 71, 20), "OK");
    pushButton1_->setDefault(true);
    checkVerif_ = Case(this, "CheckVerif", QRect(13, 3, 274, 25),
                       Q(Module1::FpVerifDonneesAvantCalcul()), Q(HelpPrefs::HelpCbVerifDonnees()));
    staticVisuGraph_ = Etiquette(this, "StaticVisuGraph", QRect(20, 39, 167, 16),
                                 Q(Module1::FpVisualisationGraphique()), true);
    checkAffNoeud_ = Case(this, "CheckAffNoeud", QRect(13, 64, 274, 20),
                          Q(Module1::FpAffNumerosNoeuds()), Q(HelpPrefs::HelpCbAffNumNoeuds()));
    checkAffElem_ = Case(this, "CheckAffElem", QRect(13, 84, 274, 20),
                         Q(Module1::FpAffNumerosElts()), Q(HelpPrefs::HelpCbAffNumElts()));
    checkAffFext_ = Case(this, "CheckAffFext", QRect(13, 106, 274, 20),
                         Q(Module1::FpAffForcesExt()), Q(HelpPrefs::HelpCbAffFext()));
    checkAffReac_ = Case(this, "CheckAffReac", QRect(13, 132, 274, 20),
                         Q(Module1::FpAffAppuis()), Q(HelpPrefs::HelpCbAffAppuis()));
    staticCoef_ = Etiquette(this, "StaticCoef", QRect(13, 210, 169, 16),
                            Q(Module1::FpCoefMultiplicateur()));
    editAmpli_ = Champ(this, "EditAmpli", QRect(197, 207, 80, 22), Q(HelpPrefs::HelpEfCoef()));
    pushAnnuler_ = Bouton(this, "PushAnnuler", QRect(80, 367, 71, 20), Q(Module1::FpAnnuler()));
    checkAffInit_ = Case(this, "CheckAffInit", QRect(13, 170, 274, 20),
                         Q(Module1::FpAffStructureInit()), Q(HelpPrefs::HelpCbAffStructInit()));
    separator1_ = Separateur(this, "Separator1", QRect(4, 241, 292, 4));
    staticUniteLg_ = Etiquette(this, "StaticUniteLg", QRect(20, 257, 112, 20),
                               Q(Module1::FpUniteLongueur()));
    staticUniteF_ = Etiquette(this, "StaticUniteF", QRect(20, 283, 112, 20),
                              Q(Module1::FpUniteForce()));
    // The rows are matched by text in SelectionneLigne, and OK stores the chosen text in the
    // document. Respelling a row would keep documents that hold the old name from finding it.
    popUniteF_ = Menu(this, "PopUniteF", QRect(172, 283, 80, 25), {"N", "Kg", "ton", "lbf"},
                      Q(HelpPrefs::HelpPMForce()));
    popUniteLg_ = Menu(this, "PopUniteLg", QRect(172, 257, 80, 25),
                       {"mm", "cm", "dm", "m", "in", "ft", "yd"}, Q(HelpPrefs::HelpPMLong()));
    separator2_ = Separateur(this, "Separator2", QRect(4, 307, 292, 6));
    separator3_ = Separateur(this, "Separator3", QRect(4, 355, 292, 6));
    // No help text exists for the digit counts; the amplification's serves.
    editNbEntier_ = Champ(this, "EditNbEntier", QRect(141, 325, 35, 22), Q(HelpPrefs::HelpEfCoef()));
    editNbDeci_ = Champ(this, "EditNbDeci", QRect(264, 325, 32, 22), Q(HelpPrefs::HelpEfCoef()));
    // Two lines between the separators, wide enough for the window's caption size: on
    // one line the caption cannot be read whole at any legible size.
    staticUniteF1_ = Etiquette(this, "StaticUniteF1", QRect(13, 315, 126, 38),
                               Q(Module1::FpNbDigitEntier()));
    staticUniteF1_->setWordWrap(true);
    staticUniteF11_ = Etiquette(this, "StaticUniteF11", QRect(184, 326, 68, 20),
                                Q(Module1::FpNbDigitDeci()));
    separator4_ = Separateur(this, "Separator4", QRect(5, 32, 292, 4));

    QWidget* ordre[] = {pushButton1_,  checkVerif_,  checkAffNoeud_, checkAffElem_, checkAffFext_,
                        checkAffReac_, editAmpli_,   pushAnnuler_,   checkAffInit_, popUniteF_,
                        popUniteLg_,   editNbEntier_, editNbDeci_};
    // Makes 12 links for the 13 controls; testing i + 1 keeps the last step inside the array. The
    // order is the array's, not the one on screen.
    for (size_t i = 0; i + 1 < std::size(ordre); ++i) setTabOrder(ordre[i], ordre[i + 1]);

    connect(pushButton1_, &QPushButton::clicked, this, Commande([this] { PushButton1_Pressed(); }));
    connect(pushAnnuler_, &QPushButton::clicked, this, &Preferences::PushAnnuler_Pressed);
}

void Preferences::Event_Opening()
{
    setWindowTitle(Q(Module1::FpPreferences()));
    SelectionneUnites();
}

void Preferences::SelectionneUnites()
{
    // The units of the document the window edits; without one, the default.
    const ElemFin* m = Modele();
    const Module1::Unites u = m ? m->Unites() : Module1::UnitesDefaut();
    SelectionneLigne(popUniteF_, u.force);
    SelectionneLigne(popUniteLg_, u.longueur);
}

void Preferences::Init(IFenetre1* fenetre)
{
    // Binding comes first, since Modele() asks the bound window for its model.
    LieFenetre(fenetre);
    ElemFin* m = Modele();
    // A flag counts as set when it is exactly 1. Without a model the test stops at m and the box
    // is cleared, so no tick survives from an earlier document.
    auto coche = [m](QCheckBox* c, int64_t ElemFin::*flag) { c->setChecked(m && m->*flag == 1); };
    coche(checkVerif_, &ElemFin::PrefVerifData);
    coche(checkAffNoeud_, &ElemFin::PrefAffNumNoeud);
    coche(checkAffElem_, &ElemFin::PrefAffNumElem);
    coche(checkAffFext_, &ElemFin::PrefAffFext);
    coche(checkAffReac_, &ElemFin::PrefAffReac);
    coche(checkAffInit_, &ElemFin::PrefAffResinit);
    editAmpli_->setText(m ? TexteAmpli(m->ampli) : QString());
    editAmpli_->setSelection(0, 255);
    editNbEntier_->setText(Q(Module1::TexteEntier(Module1::NbDigitEntier)));
    editNbDeci_->setText(Q(Module1::TexteEntier(Module1::NbDigitDeci)));
    // The units may differ from those last shown (another document, an earlier
    // Cancel): show this document's.
    SelectionneUnites();
}

// Null when no window is bound or the window gives no model. Asking again each time avoids holding
// a pointer past the document's closing.
ElemFin* Preferences::Modele() const
{
    IFenetre1* w = myFenetre();
    return w ? w->ModeleDocument() : nullptr;
}

void Preferences::PushButton1_Pressed()
{
    // Every field is checked before anything is stored.
    int64_t ampli = 0, nbEntier = 0, nbDeci = 0;
    // The first field that fails ends the test, and the texts stay as typed. With the bound
    // 1000000000, "2500000000" is refused at its last digit, because 250000000 so far exceeds
    // (1000000000 - 0) / 10 = 100000000; "1000000000" itself passes.
    if (!LitEntierBorne(editAmpli_->text().toStdString(), AmpliMax, ampli) ||
        !LitEntierBorne(editNbEntier_->text().toStdString(), Module1::NbDigitMax, nbEntier) ||
        !LitEntierBorne(editNbDeci_->text().toStdString(), Module1::NbDigitMax, nbDeci)) {
        ihm().Beep();
        return;
    }

    // When the document window has gone meanwhile, only the program-wide settings
    // are kept.
    ElemFin* m = Modele();
    // The units are the document's, and the default for new documents.
    const std::string force = popUniteF_->currentText().toStdString();
    const std::string longueur = popUniteLg_->currentText().toStdString();
    if (m) {
        // Only a value the document stores that changed marks it modified.
        bool change = false;
        // Compares before writing, so OK on untouched settings leaves bModif as it was. An
        // amplification of 50 typed over a stored 50 changes nothing; over 20 it is stored and
        // sets change.
        auto prend = [&change](auto& champ, const auto& valeur) {
            if (champ == valeur) return;
            champ = valeur;
            change = true;
        };
        const auto drapeau = [](const QCheckBox* c) -> int64_t { return c->isChecked() ? 1 : 0; };
        prend(m->PrefVerifData, drapeau(checkVerif_));
        prend(m->PrefAffNumNoeud, drapeau(checkAffNoeud_));
        prend(m->PrefAffNumElem, drapeau(checkAffElem_));
        prend(m->PrefAffFext, drapeau(checkAffFext_));
        prend(m->PrefAffReac, drapeau(checkAffReac_));
        prend(m->PrefAffResinit, drapeau(checkAffInit_));
        prend(m->ampli, static_cast<double>(ampli));
        prend(m->UniteForce, force);
        prend(m->UniteLongueur, longueur);
        if (change) m->bModif = true;
    }
    // The program-wide values are set before the window is called below, so whatever it rebuilds
    // can already read the new units and digit counts.
    Module1::UniteForce = force;
    Module1::UniteLongueur = longueur;
    Module1::NbDigitEntier = nbEntier;
    Module1::NbDigitDeci = nbDeci;
    if (IFenetre1* w = myFenetre()) {
        w->AfficheUniteMaille(longueur);
        if (m) {
            m->InitEntete();
            w->AfficheTable(m->cCORGu);
        }
        w->ReformateFenetres();
    }
    // Hiding is not closing, so WA_DeleteOnClose does not act and the instance remains for the
    // next use.
    hide();
}

void Preferences::PushAnnuler_Pressed() { hide(); }

// Escape presses neither button.
void Preferences::setVisible(bool visible)
{
    // Before the first hide no place is kept, and the window system chooses one. show() and hide()
    // both come through this method.
    if (visible && !isVisible() && placeGardee_) move(placeCadre_);
    if (!visible && isVisible()) {
        placeCadre_ = pos();
        placeGardee_ = true;
    }
    QDialog::setVisible(visible);
}

// QDialog turns Escape into reject(); with an empty body the window stays open and keeps what was
// typed.
void Preferences::reject() {}

// Needed because reject() is empty: QDialog's own closeEvent calls reject() and ignores the event
// if the dialog is still visible, so the close box would do nothing.
void Preferences::closeEvent(QCloseEvent* e)
{
    // The close box stores nothing and ends the instance (WA_DeleteOnClose).
    e->accept();
}

Preferences* PreferencesInstance()
{
    // QPointer turns null when the closed window is deleted, so the next call builds a fresh one
    // instead of returning a dangling pointer. It does not own the dialog.
    static QPointer<Preferences> instance;
    if (!instance) instance = new Preferences;
    return instance;
}
