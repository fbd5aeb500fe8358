/*
 * Builds window titles from a caption and a document name, and keeps the caption and the model's
 * address as dynamic properties of the window itself. Renomme finds the windows again by that
 * address and rebuilds their titles, so no separate list of windows has to be kept up to date.
 */
#include "ui/shell/TitresDocuments.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {

const char* const kTitre = "titreVue";
const char* const kModele = "modeleVue";

}  // namespace

namespace TitresDocuments {

std::function<QString(const ElemFin*)> NomDe;

QString Compose(const QString& titre, const ElemFin* modele)
{
    const QString nom = modele && NomDe ? NomDe(modele) : QString();
    return nom.isEmpty() ? titre : titre + QStringLiteral(" \u2014 ") + nom;
}

void Titre(QWidget* fenetre, const QString& titre, const ElemFin* modele)
{
    if (!fenetre) return;
    fenetre->setProperty(kTitre, titre);
    fenetre->setProperty(kModele, QVariant::fromValue(quintptr(modele)));
    fenetre->setWindowTitle(Compose(titre, modele));
}

void NommeDocument(QWidget* fenetre, const ElemFin* modele)
{
    if (!fenetre) return;
    const QVariant avant = fenetre->property(kTitre);
    const QString titre = fenetre->windowTitle();
    // A title still equal to the composed one, say "Results — beam.dat", goes back to its caption
    // "Results"; otherwise the name would be appended a second time.
    const bool dejaCompose = avant.isValid() && titre == Compose(avant.toString(), modele);
    Titre(fenetre, dejaCompose ? avant.toString() : titre, modele);
}

void Renomme(const ElemFin* modele)
{
    if (!modele) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QVariant m = w->property(kModele);
        if (m.isValid() && m.value<quintptr>() == quintptr(modele))
            w->setWindowTitle(Compose(w->property(kTitre).toString(), modele));
    }
}

}  // namespace TitresDocuments
