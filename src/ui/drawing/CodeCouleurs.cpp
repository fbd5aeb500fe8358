/*
 * Edits the top of the stress colour scale for one model: a typed value, or an automatic one taken
 * from the results. Ouvre binds the single instance to a model through init and returns it for the
 * caller to show. The check box writes its mode to the model at once, whereas the typed top is
 * stored on OK, which also has the model's drawings repainted. The model is held weakly, so the
 * handlers lock it first and leave it alone if it has gone.
 */
#include "ui/drawing/CodeCouleurs.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/PoliceSysteme.h"
#include "ui/drawing/DessinModele.h"
#include "ui/drawing/EchelleCouleurs.h"
#include "ui/drawing/FenetreDessin.h"
#include "ui/shell/Commande.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Shown when the scale is automatic but nothing has been calculated. PushButton1_Pressed
// recognises the same text and stores no number, so both must use this constant.
const char* const kAutomatiqueSansResultats = "---";

// The heading names the stress the colours show, as the model's stress table does.
QString Titre(const std::string& critere) { return Q(Module1::FpDefCouleursCritere()).arg(Q(critere)); }

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, QRect r, Qt::Alignment a)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(r);
    l->setFont(PoliceSysteme(12));
    l->setAlignment(a);
    return l;
}

}  // namespace

CodeCouleurs::CodeCouleurs() : QWidget(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("CodeCouleurs"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(366, 320);
    setWindowTitle(QStringLiteral("Code des couleurs"));

    StaticTitre_ = Etiquette(this, "StaticTitre", Titre("von Mises"), QRect(7, 6, 327, 44), Qt::AlignCenter);
    StaticTitre_->setWordWrap(true);
    Line1_ = new QFrame(this);
    Line1_->setObjectName(QStringLiteral("Line1"));
    Line1_->setFrameShape(QFrame::HLine);
    Line1_->setGeometry(0, 32, 366, 20);
    EchCouleur_ = new EchelleCouleurs(this);
    EchCouleur_->setObjectName(QStringLiteral("EchCouleur"));
    EchCouleur_->setGeometry(73, 58, 26, 206);
    FldRouge_ = new QLineEdit(this);
    FldRouge_->setObjectName(QStringLiteral("FldRouge"));
    FldRouge_->setGeometry(119, 64, 80, 22);
    FldRouge_->setFont(PoliceSysteme(12));
    FldRouge_->setToolTip(Q(HelpFenetre::HelpEfEchCont()));
    Unite1_ = Etiquette(this, "Unite1", QStringLiteral("N/mm"), QRect(202, 66, 48, 18), Qt::AlignRight | Qt::AlignVCenter);
    // The exponent of the unit is a label of its own, set 6 pixels higher. The unit is
    // right-aligned and ends at x 250, so the 2 at 251 stays next to it whatever the unit's
    // length.
    StaticText16_ = Etiquette(this, "StaticText16", QStringLiteral("2"), QRect(251, 60, 8, 20), Qt::AlignLeft | Qt::AlignVCenter);
    LevelAutomatic_ = new QCheckBox(Q(Module1::EchAutomatic()), this);
    LevelAutomatic_->setObjectName(QStringLiteral("LevelAutomatic"));
    LevelAutomatic_->setGeometry(150, 133, 196, 20);
    PushAnnuler_ = new QPushButton(Q(Module1::FpAnnuler()), this);
    PushAnnuler_->setObjectName(QStringLiteral("PushAnnuler"));
    PushAnnuler_->setGeometry(111, 271, 71, 20);
    PushAnnuler_->setFont(PoliceSysteme(12));
    PushButton1_ = new QPushButton(QStringLiteral("OK"), this);
    PushButton1_->setObjectName(QStringLiteral("PushButton1"));
    PushButton1_->setGeometry(230, 271, 71, 20);
    PushButton1_->setFont(PoliceSysteme(12));
    PushButton1_->setDefault(true);
    setTabOrder(FldRouge_, PushButton1_);
    setTabOrder(PushButton1_, PushAnnuler_);
    setTabOrder(PushAnnuler_, LevelAutomatic_);

    connect(PushButton1_, &QPushButton::clicked, this, Commande([this] { PushButton1_Pressed(); }));
    connect(PushAnnuler_, &QPushButton::clicked, this, [this] { PushAnnuler_Pressed(); });
    // toggled also fires when code sets the box, which is why init blocks its signals.
    connect(LevelAutomatic_, &QCheckBox::toggled, this, [this] { LevelAutomatic_ValueChanged(); });
    connect(FldRouge_, &QLineEdit::returnPressed, this, Commande([this] { PushButton1_Pressed(); }));

    // Opening: the title, and the default units until a document is bound.
    setWindowTitle(Q(Module1::FpCodeCouleurs()));
    const Module1::Unites u = Module1::UnitesDefaut();
    Unite1_->setText(Q(u.force + "/" + u.longueur));
}

void CodeCouleurs::init(const std::shared_ptr<ElemFin>& modele)
{
    // Bound even when null, so the handlers cannot go on changing the model of an earlier call.
    myElemFin = modele;
    if (!modele) return;
    StaticTitre_->setText(Titre(DessinModele::TitreEchelle(*modele)));
    // The stress unit of the document this dialog edits, not of the front one.
    Unite1_->setText(Q(modele->UniteForce + "/" + modele->UniteLongueur));
    FldRouge_->setText(Q(Module1::FormatNombre(modele->contrainte4)));
    const bool automatique = modele->contrainte5 == 1;
    // Filling the box is not the user changing it.
    const QSignalBlocker bloque(LevelAutomatic_);
    LevelAutomatic_->setChecked(automatique);
    FldRouge_->setEnabled(!automatique);
}

void CodeCouleurs::LevelAutomatic_ValueChanged()
{
    // The lock keeps the model alive until the method ends, even if its document lets go of it
    // meanwhile.
    const std::shared_ptr<ElemFin> m = myElemFin.lock();
    if (!m) return;
    // The box acts on the model at once: a change of scale is a change of the document.
    const double avant = m->contrainte5;
    if (LevelAutomatic_->isChecked()) {
        m->contrainte5 = 1;
        FldRouge_->setEnabled(false);
        if (m->bCalcul) {
            AttenteCurseur attente;
            // The same top as the drawings take: the largest of the stresses they colour.
            FldRouge_->setText(Q(Module1::FormatNombre(DessinModele::EchelleAutomatique(*m))));
        } else {
            FldRouge_->setText(QString::fromLatin1(kAutomatiqueSansResultats));
        }
    } else {
        m->contrainte5 = 0;
        FldRouge_->setEnabled(true);
        // Ticking the box leaves contrainte4 alone, so unticking brings the stored top back: with
        // 235 stored, the field shows the automatic value or the dashes, then 235 again.
        FldRouge_->setText(Q(Module1::FormatNombre(m->contrainte4)));
    }
    if (m->contrainte5 != avant) m->bModif = true;
}

void CodeCouleurs::PushButton1_Pressed()
{
    const std::string lu = FldRouge_->text().toStdString();
    // There is no number to read here, but the mode may have changed, so the drawings are still
    // refreshed.
    if (lu == kAutomatiqueSansResultats) {
        Redessine();
        hide();
        return;
    }
    std::string verifie = lu;
    // The top divides every stress: it must be a positive finite number. The field
    // keeps what was typed, to be mended.
    const bool nombre = Module1::VerifReel(verifie);
    const double v = nombre ? Module1::ValReel(verifie) : 0.0;
    // Written as !(v > 0) so that NaN is refused along with 0 and negatives, which v <= 0 would
    // let through. Infinity passes that test and is caught by isfinite.
    if (!nombre || !(v > 0) || !std::isfinite(v)) {
        ihm().Beep();
        ihm().MsgBox(Q(Module1::CodeCouleursRefuse()).arg(FldRouge_->text()).toStdString());
        FldRouge_->setFocus();
        FldRouge_->selectAll();
        return;
    }
    // If the model has gone, nothing is stored and the window still hides. An equal value does not
    // mark the document modified.
    if (const std::shared_ptr<ElemFin> m = myElemFin.lock(); m && m->contrainte4 != v) {
        m->contrainte4 = v;
        m->bModif = true;
    }
    Redessine();
    hide();
}

void CodeCouleurs::Redessine()
{
    // The document's drawings take the scale now, not at their next repaint.
    if (const std::shared_ptr<ElemFin> m = myElemFin.lock()) FenetreDessin::ModeleModifie(m.get());
}

// Drops a typed top, which the next init overwrites. A mode switched by the check box is already
// in the model and stays.
void CodeCouleurs::PushAnnuler_Pressed() { hide(); }

// The window is a QWidget, not a QDialog, so no base class ties Return to the default button; that
// is done here. The call goes through ProtegeCommande because it does not pass by the button's
// wrapped signal.
void CodeCouleurs::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ProtegeCommande([this] { PushButton1_Pressed(); });
        return;
    }
    // Escape is not Cancel here.
    if (e->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(e);
}

CodeCouleurs* CodeCouleursInstance()
{
    // The close box deletes the window and empties this pointer, so the next call builds another;
    // after OK or Cancel the hidden one is reused.
    static QPointer<CodeCouleurs> instance;
    if (!instance) instance = new CodeCouleurs;
    return instance;
}

QWidget* CodeCouleurs::Ouvre(const std::shared_ptr<ElemFin>& modele)
{
    CodeCouleurs* d = CodeCouleursInstance();
    // The instance may still show an earlier document, so it is bound again at each opening,
    // before the caller shows it.
    d->init(modele);
    return d;
}
