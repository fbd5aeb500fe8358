// Window state and adaptation to the model: opening, resizing, filling, result buttons,
// the modified mark and the long-work guard.
#include "ui/main/Fenetre1.h"

#include "common/Module1.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "core/GenreModele.h"
#include "common/matrice.h"
#include "ui/grid/CTableau.h"
#include "ui/main/FenetresLiees.h"
#include "ui/shell/Placement.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cstring>

namespace {

// Calculations and meshes running now, in all windows. They run on the one thread, so a
// plain counter is enough; it only has to outlive the nested event processing.
int travauxEnCours = 0;
// The window of the work that runs (the innermost one).
QPointer<Fenetre1> fenetreAuTravail;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Fenetre1::TravailEnCours::TravailEnCours(Fenetre1* fenetre) : avant_(fenetreAuTravail)
{
    ++travauxEnCours;
    fenetreAuTravail = fenetre;
}

Fenetre1::TravailEnCours::~TravailEnCours()
{
    --travauxEnCours;
    fenetreAuTravail = avant_;
}

Fenetre1* Fenetre1::FenetreAuTravail() { return fenetreAuTravail; }

bool Fenetre1::Occupe() { return travauxEnCours > 0; }

const GenreModele* Fenetre1::GenreDocument() const
{
    return itsContents ? &itsContents->Genre() : nullptr;
}

void Fenetre1::Event_Opening()
{
    EditCell_->setFocus();
    // The stored values as they are: the preferences reader has already replaced the
    // unusable ones. A size under the minimum is raised to it by the content area.
    SetTailleContenu(int(Module1::PrefFenLargeur), int(Module1::PrefFenHauteur));
    // From the kept place on, clear of the document windows already open.
    OuvreEnCascade(this, QPoint(int(Module1::PrefFenLeft), int(Module1::PrefFenTop)),
                   [](const QWidget* w) { return qobject_cast<const Fenetre1*>(w) != nullptr; });
    // The default until the window's model is shown (MajWin).
    UniteMaille_->setText(Q(Module1::UnitesDefaut().longueur));
}

void Fenetre1::Event_Resized()
{
    MajTab();
}

void Fenetre1::MajWin()
{
    const ElemFin* m = itsContents.get();
    if (!m) return;
    Titre_->setText(Q(m->TitrePb));
    NbreNoeuds_->setText(Q(Module1::TexteEntier(m->NNTu)));
    NbreElts_->setText(Q(Module1::TexteEntier(m->NELTu)));
    NbreFponct_->setText(Q(Module1::TexteEntier(m->NFEXTu)));
    NbreFrepart_->setText(Q(Module1::TexteEntier(m->NFREPu)));
    NbreReacts_->setText(Q(Module1::TexteEntier(m->NREACu)));
    UniteMaille_->setText(Q(m->UniteLongueur));
    // setChecked raises no click: filling the window marks nothing.
    CBpoids_->setChecked(m->Pesanteur == 1);

    const GenreModele* genre = GenreDocument();
    const bool reparti = genre && genre->portique;
    StaticNbreFrepart_->setVisible(reparti);
    NbreFrepart_->setVisible(reparti);
    ButEditFrepart_->setVisible(reparti);

    const bool maille = genre && genre->maille;
    for (QWidget* c : {static_cast<QWidget*>(StaticDefPerimetre_), static_cast<QWidget*>(ButEditPerimetre_),
                       static_cast<QWidget*>(ButMaillage_), static_cast<QWidget*>(StaticPasMaillage_),
                       static_cast<QWidget*>(FdPasMaille_), static_cast<QWidget*>(UniteMaille_)})
        c->setVisible(maille);
    PlacardMaillage_->setVisible(maille);

    // The plain conversion, which the field's own check reads back exactly.
    FdPasMaille_->setText(Q(Module1::TexteReelAffiche(m->TailleMaille)));
    Calculfait(m->bCalcul);
}

void Fenetre1::Calculfait(bool b)
{
    if (itsContents && Liees().ModeleModifie) Liees().ModeleModifie(itsContents.get());
    if (b) {
        ButDeplts_->setEnabled(true);
        ButContraintes_->setEnabled(true);
        ButReacts_->setEnabled(true);
        ButGraphResult_->setEnabled(true);
        // Only the kinds with a detail window have element details.
        const GenreModele* genre = GenreDocument();
        if (genre && genre->detail != GenreModele::Detail::Aucun) ButDetails_->setEnabled(true);
    } else {
        ButDeplts_->setEnabled(false);
        ButContraintes_->setEnabled(false);
        ButReacts_->setEnabled(false);
        ButGraphResult_->setEnabled(false);
        ButDetails_->setEnabled(false);
    }
}

void Fenetre1::MarqueModifie()
{
    ElemFin* m = itsContents.get();
    if (!m) return;
    m->bModif = true;
    m->bCalcul = false;
    Calculfait(false);
    // Results of the old data are not left in view: the grid goes back to the nodes.
    const std::shared_ptr<cArray>& shown = Tableau_->Data();
    if (shown && !shown->bEditable && m->cCORGu) SetTab(m->cCORGu);
}

void Fenetre1::SuitModele()
{
    const ElemFin* m = itsContents.get();
    if (windowTitle().contains(QLatin1String("[*]"))) setWindowModified(m && m->bModif);
    if (donneesVerifiees_.empty()) return;
    std::vector<uint64_t> cle;
    EtatDonnees(cle);
    if (cle == donneesVerifiees_) return;
    donneesVerifiees_.clear();
    EtatVerif_->clear();
}

void Fenetre1::EtatDonnees(std::vector<uint64_t>& cle) const
{
    cle.clear();
    const ElemFin* m = itsContents.get();
    cle.push_back(uint64_t(reinterpret_cast<uintptr_t>(m)));
    if (!m) return;
    // What the data check reads: the user tables, each by its identity and revision
    // (every change of a cell or a size moves it), their counts and the model-wide
    // characteristics. The perimeter too: the check does not read it, but a verdict left
    // beside a perimeter edited since reads as one on it.
    for (const cArray* t : {m->cCORGu.get(), m->cCONECu.get(), m->cFEXTu.get(), m->cFREPu.get(), m->cREACu.get(),
                            m->cCORP.get()}) {
        cle.push_back(t ? t->Identite() : 0);
        cle.push_back(t ? t->Revision() : 0);
    }
    for (int64_t n : {m->NNTu, m->NELTu, m->NFEXTu, m->NFREPu, m->NREACu}) cle.push_back(uint64_t(n));
    for (double v : {m->Young, m->poisson, m->trans, m->section, m->Densite, m->inertiex, m->inertiey, m->inertiez,
                     m->fibreexty, m->fibreextz}) {
        uint64_t b = 0;
        std::memcpy(&b, &v, sizeof b);
        cle.push_back(b);
    }
}
