// Commands that open other windows: drawings, element details, characteristics,
// colour code and preferences.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"
#include "ui/dialogs/DialogueDocument.h"
#include "ui/dialogs/FDemandeNum.h"
#include "ui/dialogs/Preferences.h"
#include "ui/main/FenetresLiees.h"
#include "ui/shell/Placement.h"
#include "ui/shell/TitresDocuments.h"

#include <QApplication>

namespace {

// Controls of a drawing window that belong to the results: the colour scale and the
// amplification.
const char* const kEchelle[] = {"TFContMax", "Unite1", "STcarre", "EchCouleurs", "Amplification"};

void Visible(QWidget* fenetre, const char* nom, bool visible)
{
    if (QWidget* c = fenetre->findChild<QWidget*>(QString::fromLatin1(nom))) c->setVisible(visible);
}

// Titles the drawing window, its document named, sets its colour-scale controls for the
// kind of drawing and shows it.
void MontreDessin(QWidget* dessin, int64_t genre, const ElemFin* m)
{
    if (!dessin) return;
    const bool resultats = genre == 2;
    TitresDocuments::Titre(dessin, QString::fromStdString(resultats ? Module1::Titre02() : Module1::Titre01()), m);
    for (const char* nom : kEchelle) Visible(dessin, nom, resultats);
    // The stress-colour switch keeps its layout's visibility on a result drawing.
    if (!resultats) Visible(dessin, "ButContrainte", false);
    dessin->update();
    dessin->show();
}

// The drawing window of the model's kind, of that drawing kind (1 data, 2 results).
void OuvreDessin(const GenreModele* genre, const std::shared_ptr<ElemFin>& m, int64_t quoi)
{
    if (!genre || genre->dessin == GenreModele::Dessin::Aucun) return;
    const auto& fabrique = genre->dessin == GenreModele::Dessin::Plan ? Liees().winGraph2D : Liees().winGraph3D;
    if (fabrique) MontreDessin(fabrique(m, quoi), quoi, m.get());
}

// A dialog of the whole model (plate, material): bound to the window, then shown.
void MontreDialogue(Fenetre1* f, const std::function<QWidget*(const std::shared_ptr<ElemFin>&)>& fabrique,
                    const std::shared_ptr<ElemFin>& m)
{
    if (!fabrique) return;
    if (QWidget* d = fabrique(m)) {
        f->LieDialogue(d);
        CentreSurFenetre(d, f);
        d->show();
    }
}

// The dialog of the kind's characteristics when they belong to the whole model.
const std::function<QWidget*(const std::shared_ptr<ElemFin>&)>* DialogueDuModele(const GenreModele* genre)
{
    if (!genre) return nullptr;
    switch (genre->caract) {
    case GenreModele::Caract::Plaque: return &Liees().CaractPlaque;
    case GenreModele::Caract::Matiere: return &Liees().CaractMatiere;
    case GenreModele::Caract::Aucun:
    case GenreModele::Caract::Barre:
    case GenreModele::Caract::Poutre: break;
    }
    return nullptr;
}

}  // namespace

void Fenetre1::ReformateFenetres()
{
    // Units are each document's, digit counts the program's: every document's windows.
    if (!Liees().ModeleModifie) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Fenetre1*>(w))
            if (f->itsContents) Liees().ModeleModifie(f->itsContents.get());
}

void Fenetre1::LieDialogue(QWidget* dialogue)
{
    if (auto* d = dynamic_cast<DialogueDocument*>(dialogue)) d->LieFenetre(this);
}

void Fenetre1::ButGraphData_Pressed(QPushButton*)
{
    if (Occupe() || !itsContents) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    AttenteCurseur attente;
    // Reported, not binding: the drawing shows the data as they are.
    m->VerifData();
    OuvreDessin(GenreDocument(), m, 1);
}

void Fenetre1::ButGraphResult_Pressed(QPushButton*)
{
    // Results of the current data only.
    if (Occupe() || !itsContents || !itsContents->bCalcul) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    AttenteCurseur attente;
    OuvreDessin(GenreDocument(), m, 2);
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
    const GenreModele* genre = GenreDocument();
    if (!genre) return;
    switch (genre->detail) {
    case GenreModele::Detail::Plan:
        if (Liees().InfoElt2D) Liees().InfoElt2D(itsContents, element);
        break;
    case GenreModele::Detail::Espace:
        if (Liees().InfoElt3D) Liees().InfoElt3D(itsContents, element);
        break;
    case GenreModele::Detail::Aucun: break;
    }
}

void Fenetre1::AfficheCaractElem(int64_t element)
{
    if (Occupe() || !itsContents) return;
    const std::shared_ptr<ElemFin> m = itsContents;
    const bool dansTable = element >= 1 && element <= m->NELTu;
    const GenreModele* genre = GenreDocument();
    if (!genre) return;
    switch (genre->caract) {
    case GenreModele::Caract::Poutre:
        if (dansTable && Liees().CaractPoutre) LieDialogue(Liees().CaractPoutre(this, element));
        break;
    case GenreModele::Caract::Barre:
        if (dansTable && Liees().CaractBarre) LieDialogue(Liees().CaractBarre(this, element));
        break;
    case GenreModele::Caract::Plaque:
    case GenreModele::Caract::Matiere:
        // The characteristics are the model's: the element number is not used.
        MontreDialogue(this, *DialogueDuModele(genre), m);
        break;
    case GenreModele::Caract::Aucun: break;
    }
}

bool Fenetre1::_SaisiePref_Action()
{
    if (Occupe() || !itsContents) return false;
    Preferences* p = PreferencesInstance();
    p->Init(this);
    LieDialogue(p);
    CentreSurFenetre(p, this);
    p->show();
    // Opening changes nothing: the dialogs mark the document when they change it.
    return false;
}

bool Fenetre1::_SaisieCodecouleurs_Action()
{
    if (Occupe() || !itsContents) return false;
    MontreDialogue(this, Liees().CodeCouleurs, itsContents);
    return false;
}

bool Fenetre1::_SaisieCaract_Action()
{
    if (Occupe() || !itsContents) return false;
    const std::shared_ptr<ElemFin> m = itsContents;
    if (const auto* fabrique = DialogueDuModele(GenreDocument())) MontreDialogue(this, *fabrique, m);
    // The dialog does not wait for the user: the window is refreshed while it is open.
    MajWin();
    MajTab();
    return false;
}
