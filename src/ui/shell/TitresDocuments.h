#pragma once
// The drawing and detail windows of a model name, in their titles, the document that
// holds it: "Graphic - Results — beam.dat". A document renamed (saved under another
// name) renames them.
#include <QString>

#include <functional>

class ElemFin;
class QWidget;

namespace TitresDocuments {

// The name of the document that holds the model (its window's title without the
// modified mark); empty when no document holds it. Set by the document windows.
extern std::function<QString(const ElemFin*)> NomDe;

// `titre` followed by the name of the model's document, when it has one.
QString Compose(const QString& titre, const ElemFin* modele);
// Titles the window with `titre` and the name of the model's document, and keeps both
// for a renaming.
void Titre(QWidget* fenetre, const QString& titre, const ElemFin* modele);
// The same with the window's present title, unless Titre composed it already.
void NommeDocument(QWidget* fenetre, const ElemFin* modele);
// Every window titled so on `modele` takes the present name of its document.
void Renomme(const ElemFin* modele);

}  // namespace TitresDocuments
