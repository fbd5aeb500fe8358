// Saving and closing.
#include "ui/main/Fenetre1.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "core/ElemFin.h"
#include "ui/dialogs/SaveChanges.h"
#include "ui/shell/FileType.h"
#include "ui/shell/Placement.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kExtension = QStringLiteral(".dat");

QString DialogueEnregistrement(QWidget* parent, const QString& nomPropose)
{
    QFileDialog d(parent);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    const std::shared_ptr<FileType> type = DocumentFileType();
    d.setNameFilter(type ? type->Filtre() : QStringLiteral("Document (*.dat)"));
    d.setDefaultSuffix(QStringLiteral("dat"));
    d.selectFile(nomPropose);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().constFirst();
}

}  // namespace

std::function<QString(QWidget*, const QString&)> Fenetre1::ChoixFichierEnregistrement = DialogueEnregistrement;

bool Fenetre1::EcritDocument(const QString& chemin)
{
    // The core writes beside the target and renames, reports a failure and its cause
    // itself, and clears bModif only when the document is on disk.
    if (!itsContents || chemin.isEmpty()) return false;
    const AttenteCurseur attente;  // a large model takes seconds
    return itsContents->Enregistre(chemin.toStdString());
}

void Fenetre1::Enregistre()
{
    if (myFile.isEmpty()) {
        EnregistreSous();
        return;
    }
    EcritDocument(myFile);
}

void Fenetre1::EnregistreSous()
{
    // The name proposed ends in ".dat"; the window keeps its title until a file is
    // written.
    QString titre = NomDocument();
    if (!titre.endsWith(kExtension, Qt::CaseInsensitive)) titre += kExtension;
    const QString chemin = ChoixFichierEnregistrement ? ChoixFichierEnregistrement(this, titre) : QString();
    if (chemin.isEmpty()) return;
    if (!EcritDocument(chemin)) return;
    myFile = chemin;
    NommeDocument(QFileInfo(chemin).fileName());
}

// Save and Save as leave the modified flag to the write: a cancelled or failed save
// keeps the changes marked, so closing still asks.
bool Fenetre1::_FileSave_Action()
{
    Enregistre();
    return false;
}

bool Fenetre1::_FileSaveAs_Action()
{
    EnregistreSous();
    return false;
}

bool Fenetre1::_FileClose_Action()
{
    close();
    return false;
}

void Fenetre1::GardeGeometrie() const
{
    // The size of the content area, as the next window's Opening applies it.
    const QSize taille = TailleContenu();
    Module1::PrefFenLargeur = taille.width();
    Module1::PrefFenHauteur = taille.height();
    Module1::PrefFenLeft = x();
    Module1::PrefFenTop = y();
}

bool Fenetre1::Event_CancelClosing(bool)
{
    GardeGeometrie();
    if (!itsContents || !itsContents->bModif) return false;

    SaveChanges* question = SaveChangesInstance();
    // Several documents may bear the same name: the one asked about comes to the front.
    raise();
    question->NommeDocument(NomDocument());
    CentreSurFenetre(question, this);
    question->exec();
    const QString reponse = question->ButtonPressed;
    if (reponse == QLatin1String("Cancel")) return true;
    if (reponse == QLatin1String("Save")) {
        Enregistre();
        // Close only when the document really went to disk.
        return itsContents->bModif;
    }
    return false;
}

bool Fenetre1::AccordeQuitter()
{
    // The window cannot close while a calculation or a mesh runs.
    quitterAccorde_ = !Occupe() && !Event_CancelClosing(true);
    return quitterAccorde_;
}

void Fenetre1::Event_Closing()
{
    GardeGeometrie();
}
