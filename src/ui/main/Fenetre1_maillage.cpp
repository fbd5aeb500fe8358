// The mesh commands.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "models/ModeleMaille.h"
#include "ui/grid/CTableau.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Runs `suite` once the mouse button that is down comes up and its click has reached
// its control: a message box opened in between would swallow the release.
class ApresClic : public QObject {
public:
    ApresClic(QObject* cible, std::function<void()> suite) : cible_(cible), suite_(std::move(suite))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            if (cible_) QTimer::singleShot(0, cible_, suite_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QObject> cible_;
    std::function<void()> suite_;
};

}  // namespace

bool Fenetre1::PrendPasMaille()
{
    // Read from the checked, normalised copy: the text as typed may carry blanks or the
    // other decimal mark. A mesh step has to be a finite length above 0.
    std::string texte = FdPasMaille_->text().toStdString();
    const bool valide = Module1::VerifReel(texte);
    const double pas = valide ? Module1::ValReel(texte) : 0.0;
    if (valide && std::isfinite(pas) && pas > 0) {
        // A meshed kind keeps the step of its tables' mesh for a mesh that is refused.
        if (auto* maille = dynamic_cast<ModeleMaille*>(itsContents.get())) maille->PrendTailleMaille(pas);
        else itsContents->TailleMaille = pas;
        return true;
    }
    FdPasMaille_->setText(QString::fromStdString(Module1::TexteReelAffiche(itsContents->TailleMaille)));
    return false;
}

void Fenetre1::MontreRefusPas()
{
    if (!refusPas_) return;
    refusPas_ = false;
    Module1::AfficheErreur(Module1::erreur54());
}

void Fenetre1::ButMaillage_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents) return;
    // The mesh takes the step the field shows: a refused one is said, and nothing is meshed.
    if (refusPas_ || !PrendPasMaille()) {
        refusPas_ = true;
        MontreRefusPas();
        return;
    }
    const std::shared_ptr<ElemFin> m = itsContents;
    const double pasTape = m->TailleMaille;
    const QString texteTape = FdPasMaille_->text();
    tfDureeCalcul_->clear();
    int64_t r = 0;
    const int64_t boites = ihm().TicksEnDialogue();
    Reversible({m->cCORGu, m->cCONECu}, [&] {
        TravailEnCours travail(this);
        r = m->Maillage();
    });
    // The mesh time, of which a message box waiting for the user is no part (a failed
    // run's code, a tick or so, shows no time either way).
    r = std::max<int64_t>(0, r - (ihm().TicksEnDialogue() - boites));
    tfDureeCalcul_->setText(QString::fromStdString(Module1::FormatDuree(r)));
    // A refused mesh gives the model back the step of the mesh its tables hold; the
    // user's step stays, in the field as typed, for the next Mesh after a correction:
    // a step put back unseen would mesh at a size nobody typed.
    const bool rendu = m->TailleMaille != pasTape;
    if (rendu) {
        if (auto* maille = dynamic_cast<ModeleMaille*>(m.get())) maille->PrendTailleMaille(pasTape);
        else m->TailleMaille = pasTape;
    }
    MajWin();
    if (rendu) FdPasMaille_->setText(texteTape);
    // The node and element tables may have new rows: the grid is bound again to the
    // model's table of the kind it showed, so it shows the mesh as it is now.
    const std::shared_ptr<cArray> shown = Tableau_->Data();
    if (shown) {
        switch (shown->quoi) {
        case 1: SetTab(m->cCORGu); break;
        case 2: SetTab(m->cCONECu); break;
        default:
            // Results of the replaced mesh are not left in view.
            if (!shown->bEditable && !m->bCalcul && m->cCORGu) SetTab(m->cCORGu);
            else MajTab();
            break;
        }
    }
    ihm().Beep();
}

void Fenetre1::FdPasMaille_FocusLost(QLineEdit*)
{
    // The mesher reads the step when it starts: it cannot change under a run.
    if (Occupe() || !itsContents) return;
    if (PrendPasMaille()) return;
    // Refused: the field is back to the stored step, and the message says why once the
    // focus has settled (and the click that moved it, if any, has ended).
    refusPas_ = true;
    const auto suite = [this] { MontreRefusPas(); };
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        new ApresClic(this, suite);
    else
        QTimer::singleShot(0, this, suite);
}
