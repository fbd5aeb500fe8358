/*
 * Builds the common window of the characteristics dialogs and carries values between the model,
 * the fields and the user. Numbers put in a field through MontreCalcul or MontreValeur are
 * remembered in calculs_ at full precision, and LitChamps later prefers them to the displayed text
 * as long as the field is unedited. A material choice goes from the menu through LitMateriau,
 * which converts units, to the derived class's MateriauChoisi. Controls are positioned in window
 * coordinates, and those on tab pages are recorded in surPages_ so that Replace can put them back
 * whenever a page moves. MenuMateriaux must run before InitMaterial and LieCommandes.
 */
#include "ui/dialogs/CaractDialogue.h"

#include "ui/shell/Commande.h"
#include "ui/shell/Menu.h"
#include "ui/shell/Pictures.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/shell/Canevas.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace {

// fromStdString reads the bytes as UTF-8, so the program's texts must be in that encoding for
// accents to survive.
QString Q(const std::string& s) { return QString::fromStdString(s); }

void Couleur(QWidget* w, QPalette::ColorRole role, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// The named sketches have their own loaders; other names go to ChargeRessource. The result can be
// null, which Croquis tests before using it.
Pictures::Image ImageDe(const QString& fichier)
{
    if (fichier == QLatin1String("Rond1.jpg")) return Pictures::Rond1();
    if (fichier == QLatin1String("Tube1.jpg")) return Pictures::Tube1();
    if (fichier == QLatin1String("Rectangulaire.jpg")) return Pictures::Rectangulaire();
    if (fichier == QLatin1String("TubeRectangulaire.jpg")) return Pictures::TubeRectangulaire();
    if (fichier == QLatin1String("TubeRectangulaireL.jpg")) return Pictures::TubeRectangulaireL();
    return Pictures::ChargeRessource(fichier);
}

}  // namespace

CaractDialogue::CaractDialogue(const char* nom, int largeur, int hauteur, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(nom));
    Layout(largeur, hauteur);
}

void CaractDialogue::Layout(int largeur, int hauteur)
{
    setWindowTitle(Q(Module1::Titre64()));
    // An ordinary window with a close box only; the other windows stay usable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::NonModal);
    // There is no layout manager: the controls sit at fixed pixels and would not follow a resize.
    setFixedSize(largeur, hauteur);
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_DeleteOnClose);
}

// The menu's callbacks capture `this`. They are withdrawn in this body because it runs before the
// Qt base destructors delete the child controls.
CaractDialogue::~CaractDialogue()
{
    // No menu command may reach the dialog once its controls start to go.
    if (Menu* m = MenuBarInstance()) m->RetireFenetre(this);
}

// ---- material library ----------------------------------------------------------

int64_t CaractDialogue::NombreMateriaux()
{
    const auto& t = Module1::TabMateriaux;
    if (t.empty()) return 0;
    // Cell [0][0] holds the count as text, and the remaining rows hold the materials. A count of
    // 12.9 is cut to 12.
    const int64_t n = TronqueVersZero(Module1::ValReel(t[0][0]));
    const int64_t lignes = int64_t(t.size()) - 1;
    // The declared count is not relied on alone: with 31 rows in the table and a count of 50 the
    // result is 30, and a count of -3 gives 0. Loops up to this number therefore stay inside the
    // table.
    return n < 0 ? 0 : (n > lignes ? lignes : n);
}

// With a force factor of 1 and a length factor of 1000, 200000 MPa becomes 2e11 / (1 * 1000^2) =
// 200000; with both factors at 1 it is 2e11.
double CaractDialogue::ModuleUnites(double mpa, const Module1::Unites& unites)
{
    const double f = Module1::FacteurForce(unites);
    const double l = Module1::FacteurLongueur(unites);
    return mpa * 1000000 / (f * std::pow(l, 2));
}

bool CaractDialogue::LitMateriau(int64_t ligne, const Module1::Unites& unites, Materiau& m)
{
    // Checked before the table is indexed; on false `m` is left untouched. Row 0 is refused
    // because it carries the count, not a material.
    if (ligne < 1 || ligne > NombreMateriaux()) return false;
    const Module1::LigneMateriau& l = Module1::TabMateriaux[size_t(ligne)];
    m.young = ModuleUnites(Module1::ValReel(l[2]), unites);
    m.trans = ModuleUnites(Module1::ValReel(l[3]), unites);
    m.poisson = Module1::ValReel(l[4]);
    m.densite = Module1::ValReel(l[5]);
    return true;
}

void CaractDialogue::InitMaterial()
{
    // Emptied first: entry k stands for library row k + 1 however often it is filled.
    popMenuMaterial_->clear();
    const size_t colonne = Module1::langage() == "fr" ? 0 : 1;
    const int64_t n = NombreMateriaux();
    for (int64_t i = 1; i <= n; ++i) popMenuMaterial_->addItem(Q(Module1::TabMateriaux[size_t(i)][colonne]));
    // Adding the first item to an empty combo box selects it, so the selection is cleared
    // afterwards. None of this fills a field, since LieCommandes listens to activated, which only
    // a user's choice emits.
    popMenuMaterial_->setCurrentIndex(-1);
}

void CaractDialogue::PopMenuMaterial_SelectionChanged(QComboBox*, int index)
{
    // Converted to the units of the document edited.
    Materiau m;
    // Menu entry 0 is library row 1. An index of -1 (no selection) becomes row 0, which
    // LitMateriau refuses, so the fields stay as they are.
    if (LitMateriau(int64_t(index) + 1, UnitesEditees(), m)) MateriauChoisi(m);
}

// ---- numbers and units -----------------------------------------------------------

bool CaractDialogue::LitNombre(const QString& texte, double& v)
{
    std::string s = texte.toStdString();
    if (!Module1::VerifReel(s)) return false;
    // Splits at the exponent mark; without one, `e` is npos and substr takes the whole text. "1e5"
    // passes with mantissa "1", ".e5" fails on the mantissa and "1e" on the exponent.
    const size_t e = s.find_first_of("eE");
    if (s.substr(0, e).find_first_of("0123456789") == std::string::npos) return false;
    if (e != std::string::npos && s.find_first_of("0123456789", e) == std::string::npos) return false;
    const double x = Module1::ValReel(s);
    // Stops a number too large for a double, read as infinity, from reaching the calculation; `v`
    // is written only on success.
    if (!std::isfinite(x)) return false;
    v = x;
    return true;
}

QString CaractDialogue::TexteExact(double x) { return Q(Module1::TexteReelAffiche(x)); }
QString CaractDialogue::TexteFormat(double x) { return Q(Module1::FormatNombre(x)); }

QString CaractDialogue::UniteLg(const Module1::Unites& unites, const char* suffixe)
{
    return Q(unites.longueur) + QString::fromLatin1(suffixe);
}

QString CaractDialogue::UniteModule(const Module1::Unites& unites) { return Q(unites.Contrainte()); }

Module1::Unites CaractDialogue::UnitesEditees() const
{
    // The model is asked afresh on each call, so the units follow whatever ModeleEdite returns at
    // that moment.
    const ElemFin* m = ModeleEdite();
    return m ? m->Unites() : Module1::UnitesDefaut();
}

bool CaractDialogue::Accepte::Admet(double v) const
{
    switch (sorte) {
    case NonNul: return v != 0.0;
    case Positif: return v > 0.0;
    // Both bounds are excluded: between 0 and 0.5, 0.25 is accepted while 0 and 0.5 are refused.
    case Entre: return v > mini && v < maxi;
    default: return true;
    }
}

QString CaractDialogue::Accepte::Refus(const QString& nom) const
{
    switch (sorte) {
    case NonNul: return Q(Module1::erreur65()).arg(nom);
    case Positif: return Q(Module1::erreur66()).arg(nom);
    // The three-argument form of arg substitutes in one pass, so a percent sign inside the label
    // is not taken for a placeholder. The bounds are written in full so that rounding cannot
    // misstate the limit.
    case Entre: return Q(Module1::erreur67()).arg(nom, TexteExact(mini), TexteExact(maxi));
    default: return Q(Module1::erreur64()).arg(nom);
    }
}

void CaractDialogue::Refuse(QLineEdit* champ, const QString& message)
{
    Module1::AfficheErreur(message.toStdString());
    // Focus and selection follow the message, so the next keystroke replaces the refused text.
    champ->setFocus();
    champ->selectAll();
}

bool CaractDialogue::LitChamps(const std::vector<ChampLu>& champs, std::vector<double>& valeurs)
{
    // Values gather in a local vector and reach the caller only when all fields pass, so a refusal
    // leaves `valeurs` unchanged.
    std::vector<double> lus;
    for (const ChampLu& c : champs) {
        const auto calcul = calculs_.find(c.champ);
        // The stored value counts only while the field still shows the stored text. This also
        // covers a text replaced by setText, which does not emit textEdited and so would not erase
        // the entry.
        const bool montre = calcul != calculs_.end() && calcul->second.texte == c.champ->text();
        double v = 0;
        if (montre && !calcul->second.valide && calcul->second.cause.champ) {
            // Emptied by a calculator: the dimension that did it is what to correct.
            Refuse(calcul->second.cause.champ, calcul->second.cause.message);
            return false;
        }
        if (montre && calcul->second.valide) {
            // If an area of 78.5398 is displayed as 78.54, the value returned is still the
            // unrounded one.
            v = calcul->second.valeur;
        } else if (!LitNombre(c.champ->text(), v)) {
            // A default Accepte is of kind Nombre, so the message says a number is expected rather
            // than quoting a range.
            Refuse(c.champ, Accepte{}.Refus(c.nom));
            return false;
        }
        // Applied to calculated values as well: a computed area of 0 is a valid number but is
        // refused by a field that must be positive.
        if (!c.accepte.Admet(v)) {
            Refuse(c.champ, c.accepte.Refus(c.nom));
            return false;
        }
        lus.push_back(v);
    }
    valeurs = lus;
    return true;
}

// Values loaded from the model go through the same record, so pressing OK without editing does not
// replace them with their rounded display.
void CaractDialogue::MontreValeur(QLineEdit* champ, double valeur) { MontreCalcul(champ, true, valeur, Cause()); }

void CaractDialogue::MontreCalcul(QLineEdit* champ, bool valide, double valeur, const Cause& cause)
{
    // insert reports true only the first time, so each field gets a single connection however
    // often it is refilled. textEdited fires for user edits and not for setText, so the program's
    // own writing does not erase the entry.
    if (suivis_.insert(champ).second)
        connect(champ, &QLineEdit::textEdited, this, [this, champ] { calculs_.erase(champ); });
    const QString texte = valide ? TexteFormat(valeur) : QString();
    champ->setText(texte);
    calculs_[champ] = {texte, valeur, valide, cause};
}

// ---- Cancel, closing and the menu --------------------------------------------------

void CaractDialogue::PushButton1_Pressed(QPushButton*) { close(); }

void CaractDialogue::Event_MenuBarSelected()
{
    if (Menu* m = MenuBarInstance())
        if (QAction* a = m->Item(QStringLiteral("FileClose"))) a->setEnabled(true);
}

bool CaractDialogue::_FileClose_Action()
{
    // WA_DeleteOnClose deletes through deleteLater, so the object still exists when this handler
    // returns to the menu.
    close();
    return true;
}

void CaractDialogue::LieCommandes(QPushButton* annuler)
{
    // activated also fires when the current entry is picked again, so choosing the same material
    // restores fields edited since.
    connect(popMenuMaterial_, &QComboBox::activated, this,
            [this](int index) { ProtegeCommande([&] { PopMenuMaterial_SelectionChanged(popMenuMaterial_, index); }); });
    connect(annuler, &QPushButton::clicked, this, [this, annuler] { PushButton1_Pressed(annuler); });
    AddMenuHandlers();
}

void CaractDialogue::AddMenuHandlers()
{
    Menu* m = MenuBarInstance();
    // Without a menu bar the dialog still works; it just has no File > Close command or shortcut.
    if (!m) return;
    m->AddMenuHandler(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    m->SetMenuBarSelected(this, [this] { Event_MenuBarSelected(); });
    // The dialog has no menu bar of its own: holding the item makes its shortcut
    // (Ctrl+W) work while the dialog is in front.
    if (QAction* a = m->Item(QStringLiteral("FileClose"))) addAction(a);
}

// Escape presses neither button.
void CaractDialogue::reject() {}

// Do not forward to QDialog::closeEvent: it calls reject() and ignores the event if the dialog is
// still visible afterwards. As reject() does nothing here, the window could then never be closed.
void CaractDialogue::closeEvent(QCloseEvent* e)
{
    // The close box stores nothing; the dialog then ends (WA_DeleteOnClose).
    e->accept();
}

// ---- controls ----------------------------------------------------------------------

void CaractDialogue::Place(QWidget* w, QWidget* parent, const QRect& r)
{
    if (parent == this) {
        w->setGeometry(r);
    } else if (qobject_cast<QGroupBox*>(parent)) {
        // Group boxes are direct children of the window, so their position is the offset to
        // remove: window place (30, 50) in a group at (10, 20) becomes (20, 30). The group must be
        // placed before its contents.
        w->setGeometry(r.translated(-parent->pos()));
    } else {
        // A tab page: its offset in the window is known once the panel is laid out.
        surPages_.emplace_back(w, r);
        w->setGeometry(r.translated(-parent->mapTo(this, QPoint(0, 0))));
    }
}

void CaractDialogue::Replace()
{
    // Starts from the recorded window rectangle, not the current geometry, so repeated calls do
    // not accumulate shifts. The list holds raw pointers: a control on a page must live as long as
    // the dialog.
    for (const auto& [w, r] : surPages_) {
        QWidget* page = w->parentWidget();
        w->setGeometry(r.translated(-page->mapTo(this, QPoint(0, 0))));
    }
}

void CaractDialogue::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Replace();
}

bool CaractDialogue::eventFilter(QObject* objet, QEvent* e)
{
    // Receives the events of the tab pages. Replace moves the children and not the page itself, so
    // it does not set off this filter again, and the event continues on its normal way.
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) Replace();
    return QDialog::eventFilter(objet, e);
}

QLabel* CaractDialogue::Etiquette(QWidget* parent, const char* nom, const QRect& r, const QString& texte)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setFont(PoliceSysteme());
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setFocusPolicy(Qt::NoFocus);
    // Fixed colours here and in Champ keep the text black, and the fields white, under a dark
    // system theme.
    Couleur(l, QPalette::WindowText, Qt::black);
    Place(l, parent, r);
    return l;
}

QLineEdit* CaractDialogue::Champ(QWidget* parent, const char* nom, const QRect& r)
{
    auto* c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nom));
    c->setFont(PoliceSysteme());
    c->setFrame(true);
    c->setMaxLength(32767);
    Couleur(c, QPalette::Base, Qt::white);
    Couleur(c, QPalette::Text, Qt::black);
    Place(c, parent, r);
    return c;
}

QPushButton* CaractDialogue::Bouton(const char* nom, const QRect& r, const QString& texte)
{
    auto* b = new QPushButton(texte, this);
    b->setObjectName(QString::fromLatin1(nom));
    b->setFont(PoliceSysteme());
    // Return presses the default button only; Tab never stops on a button.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    Place(b, this, r);
    return b;
}

Canevas* CaractDialogue::Croquis(QWidget* parent, const char* nom, const QRect& r, const QString& fichier)
{
    auto* c = new Canevas(parent);
    c->setObjectName(QString::fromLatin1(nom));
    if (const Pictures::Image image = ImageDe(fichier)) c->SetBackdrop(*image);
    Place(c, parent, r);
    return c;
}

QGroupBox* CaractDialogue::Groupe(const char* nom, const QRect& r)
{
    auto* g = new QGroupBox(this);
    g->setObjectName(QString::fromLatin1(nom));
    g->setFont(PoliceSysteme());
    g->setFocusPolicy(Qt::NoFocus);
    Place(g, this, r);
    return g;
}

QTabWidget* CaractDialogue::Onglets(const char* nom, const QRect& r, const std::string& captions)
{
    auto* t = new QTabWidget(this);
    t->setObjectName(QString::fromLatin1(nom));
    t->setFont(PoliceSysteme());
    t->setFocusPolicy(Qt::NoFocus);
    t->tabBar()->setFocusPolicy(Qt::NoFocus);
    Place(t, this, r);
    // Empty parts are kept, so a trailing CR LF would add a page with a blank caption.
    const QStringList textes = Q(captions).split(QStringLiteral("\r\n"));
    for (const QString& texte : textes) {
        auto* page = new QWidget;
        // count() is read before the page is added, so numbering starts at 1: "TabPanel1_page1",
        // then "TabPanel1_page2". addTab then takes ownership of the page.
        page->setObjectName(QStringLiteral("%1_page%2").arg(QString::fromLatin1(nom)).arg(t->count() + 1));
        page->installEventFilter(this);
        t->addTab(page, texte);
    }
    t->setCurrentIndex(0);
    return t;
}

QComboBox* CaractDialogue::MenuMateriaux(const char* nom, const QRect& r)
{
    // The dialog keeps one material menu: a second call would redirect InitMaterial and
    // LieCommandes to the new box and leave the first on the window.
    popMenuMaterial_ = new QComboBox(this);
    popMenuMaterial_->setObjectName(QString::fromLatin1(nom));
    popMenuMaterial_->setFont(PoliceSysteme());
    // Reached by the mouse; the Tab key passes it by.
    popMenuMaterial_->setFocusPolicy(Qt::ClickFocus);
    Place(popMenuMaterial_, this, r);
    return popMenuMaterial_;
}

void CaractDialogue::OrdreTab(const std::vector<QWidget*>& champs)
{
    // Links neighbours in pairs: A, B, C gives A to B, then B to C. Writing i + 1 < size() avoids
    // the unsigned wrap that size() - 1 would cause on an empty list.
    for (size_t i = 0; i + 1 < champs.size(); ++i) setTabOrder(champs[i], champs[i + 1]);
}
