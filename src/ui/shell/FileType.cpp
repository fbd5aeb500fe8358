/*
 * Builds the document file type once, keeps it both alone and in a list, and turns its extensions
 * into a dialog filter and a file name test.
 */
#include "ui/shell/FileType.h"

namespace {

// Shares its object with the list, so a change through either is seen in both.
std::shared_ptr<FileType> documentFileType;

QList<std::shared_ptr<FileType>>& Groupe()
{
    static QList<std::shared_ptr<FileType>> groupe;
    return groupe;
}

}  // namespace

QString FileType::Filtre() const
{
    QStringList motifs;
    // Each extension gets a star: ".dat" and ".txt" would give "Name (*.dat *.txt)".
    for (const QString& e : Extensions) motifs << QLatin1Char('*') + e;
    return Name + QStringLiteral(" (") + motifs.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool FileType::Accepte(const QString& nomFichier) const
{
    // Only the end counts: "A.DAT" passes, "a.dat.bak" does not.
    for (const QString& e : Extensions)
        if (nomFichier.endsWith(e, Qt::CaseInsensitive)) return true;
    return false;
}

void InitFileTypeGroups()
{
    InitDocumentFileTypes();
}

void InitDocumentFileTypes()
{
    auto t = std::make_shared<FileType>();
    documentFileType = t;
    t->Name = QStringLiteral("Document");
    t->Extensions = QStringList{QStringLiteral(".dat")};
    t->MacType = QStringLiteral("KDel");
    t->MacCreator = QStringLiteral("KDQW");
    t->MIMEType = QString();
    t->Imported = false;
    t->ConformsTo = QStringLiteral("com.kalvendora.Document");
    t->UTI = t->ConformsTo.toLower();
    // Set up again (a second start in one process): the group still holds one type.
    Groupe().clear();
    // Replacing the type leaves earlier holders with the old object, kept alive by their own
    // pointer.
    Groupe().append(t);
}

std::shared_ptr<FileType> DocumentFileType()
{
    return documentFileType;
}

const QList<std::shared_ptr<FileType>>& DocumentFileTypes()
{
    return Groupe();
}
