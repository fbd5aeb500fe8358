// Commands that open other windows: drawings, element details, characteristics,
// colour code and preferences.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "ui/dialogs/FDemandeNum.h"
#include "ui/dialogs/Preferences.h"
#include "ui/main/FenetresLiees.h"

#include <QVariant>

namespace {

// The document window a dialog was last bound to.
constexpr const char* kFenetreDocument = "kvFenetreDocument";

// Controls of a drawing window that belong to the colour scale of the results.
const char* const kEchelle[] = {"TFContMax", "Unite1", "STcarre", "EchCouleurs"};

void Visible(QWidget* fenetre, const char* nom, bool visible)
{
    if (QWidget* c = fenetre->findChild<QWidget*>(QString::fromLatin1(nom))) c->setVisible(visible);
}

// Titles the drawing window, sets its colour-scale controls for the kind of drawing and
// shows it.
void MontreDessin(QWidget* dessin, int64_t genre)
{
    if (!dessin) return;
    const bool resultats = genre == 2;
    dessin->setWindowTitle(QString::fromStdString(resultats ? Module1::Titre02() : Module1::Titre01()));
    for (const char* nom : kEchelle) Visible(dessin, nom, resultats);
    // The stress-colour switch keeps its layout's visibility on a result drawing.
    if (!resultats) Visible(dessin, "ButContrainte", false);
    dessin->update();
    dessin->show();
}

}  // namespace

void Fenetre1::LieDialogue(QWidget* dialogue)
{
    if (!dialogue) return;
    QObject* moi = this;
    dialogue->setProperty(kFenetreDocument, QVariant::fromValue(moi));
    QPointer<QWidget> d(dialogue);
    // moi is only compared, never used, once the window is gone.
    connect(this, &QObject::destroyed, dialogue, [d, moi] {
        if (d && d->property(kFenetreDocument).value<QObject*>() == moi) d->close();
    });
}

void Fenetre1::ButGraphData_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    AttenteCurseur attente;
    // Reported, not binding: the drawing shows the data as they are.
    m->VerifData();
    if (m->NDIM == 2 && Liees().winGraph2D) MontreDessin(Liees().winGraph2D(m, 1), 1);
    if (m->NDIM == 3 && Liees().winGraph3D) MontreDessin(Liees().winGraph3D(m, 1), 1);
}

void Fenetre1::ButGraphResult_Pressed(QPushButton*)
{
    // Results of the current data only.
    if (Occupe() || !itsContents || !itsContents->bCalcul) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    AttenteCurseur attente;
    if (m->NDIM == 2 && Liees().winGraph2D) MontreDessin(Liees().winGraph2D(m, 2), 2);
    if (m->NDIM == 3 && Liees().winGraph3D) MontreDessin(Liees().winGraph3D(m, 2), 2);
}

void Fenetre1::ButDetails_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents || !itsContents->bCalcul) return;
    FDemandeNum* demande = FDemandeNumInstance();
    demande->iFDemandeNum(this, QStringLiteral("Donner le numéro de l'élément que vous souhaitez voir :"), 1,
                          itsContents->NELTu);
    LieDialogue(demande);
}

void Fenetre1::Reponse(int64_t nombre)
{
    AfficheDetailElem(nombre);
}

void Fenetre1::AfficheDetailElem(int64_t element)
{
    // Details read the results of a user element: both must exist.
    if (Occupe() || !itsContents || !itsContents->bCalcul) return;
    if (element < 1 || element > itsContents->NELTu) return;
    switch (itsContents->TypePb) {
    case 12:
    case 22:
        if (Liees().InfoElt2D) Liees().InfoElt2D(itsContents, element);
        break;
    case 13:
    case 23:
        if (Liees().InfoElt3D) Liees().InfoElt3D(itsContents, element);
        break;
    default: break;
    }
}

void Fenetre1::AfficheCaractElem(int64_t element)
{
    if (Occupe() || !itsContents) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    const bool dansTable = element >= 1 && element <= m->NELTu;
    switch (m->TypePb) {
    case 22:
    case 23:
        if (dansTable && Liees().CaractPoutre) LieDialogue(Liees().CaractPoutre(this, element));
        break;
    case 12:
    case 13:
        if (dansTable && Liees().CaractBarre) LieDialogue(Liees().CaractBarre(this, element));
        break;
    case 31:
    case 32:
    case 41:
        // The characteristics are the model's: the element number is not used.
        if (Liees().CaractPlaque)
            if (QWidget* d = Liees().CaractPlaque(m)) {
                LieDialogue(d);
                d->show();
            }
        break;
    case 52:
        if (Liees().CaractMatiere)
            if (QWidget* d = Liees().CaractMatiere(m)) {
                LieDialogue(d);
                d->show();
            }
        break;
    default: break;
    }
}

bool Fenetre1::_SaisiePref_Action()
{
    if (Occupe() || !itsContents) return false;
    Preferences* p = PreferencesInstance();
    p->Init(this);
    LieDialogue(p);
    p->show();
    itsContents->bModif = true;
    return false;
}

bool Fenetre1::_SaisieCodecouleurs_Action()
{
    if (Occupe() || !itsContents) return false;
    if (Liees().CodeCouleurs)
        if (QWidget* d = Liees().CodeCouleurs(itsContents)) {
            LieDialogue(d);
            d->show();
        }
    itsContents->bModif = true;
    return false;
}

bool Fenetre1::_SaisieCaract_Action()
{
    if (Occupe() || !itsContents) return false;
    const std::shared_ptr<ElemFin> m = itsContents;
    const auto ouvre = [this, &m](const std::function<QWidget*(const std::shared_ptr<ElemFin>&)>& fabrique) {
        if (fabrique)
            if (QWidget* d = fabrique(m)) {
                LieDialogue(d);
                d->show();
            }
        m->bModif = true;
    };
    if (m->TypePb == 31 || m->TypePb == 32 || m->TypePb == 41) ouvre(Liees().CaractPlaque);
    if (m->TypePb == 52) ouvre(Liees().CaractMatiere);
    // The dialog does not wait for the user: the window is refreshed while it is open.
    MajWin();
    MajTab();
    return false;
}
