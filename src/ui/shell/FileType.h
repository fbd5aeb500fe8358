#pragma once
// A kind of file the program reads and writes, as it is offered in the file dialogs.
// The program has one: the model document (".dat"), set up once at start-up.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class FileType {
public:
    QString Name;
    QStringList Extensions;  // with their point: ".dat"
    QString MacType;         // four characters, kept for the record
    QString MacCreator;
    QString MIMEType;
    bool Imported = false;   // true for a type that another program declares
    QString ConformsTo;      // reverse-domain identifier
    QString UTI;             // ConformsTo in lower case

    // The dialogs' filter: "Document (*.dat)".
    QString Filtre() const;
    // True when the file name ends with one of the extensions (any letter case).
    bool Accepte(const QString& nomFichier) const;
};

// Sets up the document file type (InitDocumentFileTypes, nothing else).
void InitFileTypeGroups();
// Creates the document file type, replacing any earlier one, and appends it to the group.
void InitDocumentFileTypes();
// The document file type; null before start-up set it up.
std::shared_ptr<FileType> DocumentFileType();
// The program's file types, in order: after start-up, the document file type alone.
const QList<std::shared_ptr<FileType>>& DocumentFileTypes();
