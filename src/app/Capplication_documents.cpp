// New documents of each model kind and opening saved documents.
#include "app/Capplication.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "models/TableGenres.h"
#include "ui/main/Fenetre1.h"
#include "ui/shell/FileType.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <new>

namespace {

// The program has no localised text of its own for a file that cannot be opened.
constexpr const char* kFichierIllisible = "The document cannot be opened for reading.";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The path as the engine's file streams take it.
std::string CheminNatif(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

// A window whose filling ran out of memory goes at once: no half-shown document stays.
template <class F>
Fenetre1* Remplit(Fenetre1* w, F remplissage)
{
    try {
        remplissage();
    } catch (const std::bad_alloc&) {
        w->hide();
        w->deleteLater();
        throw;
    }
    return w;
}

// Whether an open document window bears that name.
bool NomPris(const QString& nom)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const auto* f = qobject_cast<const Fenetre1*>(w); f && f->isVisible() && f->NomDocument() == nom) return true;
    return false;
}

}  // namespace

std::shared_ptr<ElemFin> Capplication::NouveauModele(int64_t typePb)
{
    const GenreModele* g = TableGenres::De(typePb);
    return g && g->Construit() ? g->cree() : nullptr;
}

bool Capplication::ModeleExiste(const QString& itemNew)
{
    const GenreModele* g = TableGenres::DeItem(itemNew.toLatin1().constData());
    return g && g->Construit();
}

Fenetre1* Capplication::NouveauDocumentItem(const char* itemNew)
{
    const GenreModele* g = TableGenres::DeItem(itemNew);
    return g ? NouveauDocument(g->TypePb) : nullptr;
}

Fenetre1* Capplication::NouvelleFenetre(std::shared_ptr<ElemFin> modele)
{
    auto* w = new Fenetre1();
    w->itsContents = std::move(modele);
    return w;
}

Fenetre1* Capplication::NouveauDocument(int64_t typePb)
{
    std::shared_ptr<ElemFin> modele = NouveauModele(typePb);
    if (!modele) return nullptr;
    modele->iElemFin();
    // Named apart from the new documents open now: "Untitled", then "Untitled 2" ...
    const QString sansTitre = Q(Module1::Titre08());
    QString nom = sansTitre;
    for (int n = 2; NomPris(nom); ++n) nom = sansTitre + QLatin1Char(' ') + QString::number(n);
    // The window always holds a model: it gets it as soon as it exists.
    Fenetre1* w = NouvelleFenetre(modele);
    return Remplit(w, [&] {
        w->NommeDocument(nom);
        w->MajWin();
        w->SetTab(modele->cCORGu);
        modele->bModif = false;
        // Unmarked also at start, where no command ends.
        w->SuitModele();
    });
}

Fenetre1* Capplication::OuvreDocument(const QString& chemin)
{
    const std::string natif = CheminNatif(chemin);
    const QFileInfo info(chemin);
    if (!info.isFile() || !QFile(chemin).open(QIODevice::ReadOnly)) {
        Module1::AfficheErreur(kFichierIllisible);
        return nullptr;
    }
    std::shared_ptr<ElemFin> modele;
    bool lu = false;
    {
        const AttenteCurseur attente;
        modele = NouveauModele(ElemFin::LitTypePb(natif));
        if (modele) {
            modele->iElemFin();
            // The whole document is read and checked before any window exists; a
            // refusal has been reported and leaves the program-wide units as they were.
            lu = modele->Ouvre(natif);
        }
    }
    if (!modele) {
        // No kind of this program starts so: the file is no document, or a damaged one.
        Module1::AfficheErreur(ElemFin::TexteDocumentIllisible());
        return nullptr;
    }
    if (!lu) return nullptr;

    // Filling the window with a large model takes its time too.
    const AttenteCurseur attente;
    Fenetre1* w = NouvelleFenetre(modele);
    return Remplit(w, [&] {
        w->myFile = info.absoluteFilePath();
        w->NommeDocument(info.fileName());
        w->MajWin();
        w->SetTab(modele->cCORGu);
        modele->bModif = false;
        w->SuitModele();
        if (modele->bCalcul) w->tfDureeCalcul()->setText(Q(Module1::FormatDuree(modele->TempsCalcul)));
    });
}

bool Capplication::Event_DocumentOpened(const QString& fichier)
{
    if (fichier.isEmpty()) return false;
    return OuvreDocument(fichier) != nullptr;
}

bool Capplication::_FileOpen_Action()
{
    QString chemin;
    if (DialogueOuvrir) {
        chemin = DialogueOuvrir();
    } else {
        const std::shared_ptr<FileType> type = DocumentFileType();
        chemin = QFileDialog::getOpenFileName(nullptr, QString(), QString(), type ? type->Filtre() : QString());
    }
    if (!chemin.isEmpty()) OuvreDocument(chemin);
    return false;
}

void Capplication::NewDocB2D()
{
    Fenetre1* w = NouveauDocumentItem("FileNewB2D");
    if (!w) return;
    // The first window always opens at the same place, at its minimum size.
    w->move(20, 50);
    w->SetTailleContenu(Fenetre1::kLargeurMin, Fenetre1::kHauteurMin);
}

bool Capplication::_FileNew_Action() { return false; }
bool Capplication::_FileNewB2D_Action() { NouveauDocumentItem("FileNewB2D"); return false; }
bool Capplication::_FileNewB3D_Action() { NouveauDocumentItem("FileNewB3D"); return false; }
bool Capplication::_FileNewP2D_Action() { NouveauDocumentItem("FileNewP2D"); return false; }
bool Capplication::_FileNewP3D_Action() { NouveauDocumentItem("FileNewP3D"); return false; }
bool Capplication::_FileNewContPlane_Action() { NouveauDocumentItem("FileNewContPlane"); return false; }
bool Capplication::_FileNewDefplane_Action() { NouveauDocumentItem("FileNewDefplane"); return false; }
bool Capplication::_FileNewFlexPlaque_Action() { NouveauDocumentItem("FileNewFlexPlaque"); return false; }
bool Capplication::_FileNewSolideRevolution_Action() { NouveauDocumentItem("FileNewSolideRevolution"); return false; }
