/*
 * Loads pictures by file name and shares them through one cache. A getter passes its number to
 * Donne, which returns the cached picture or asks the current lookup, by default ChargeRessource,
 * and stores the result. The lookup can be replaced at run time without touching the cache, so
 * OublieTout must follow for pictures already loaded to come from the new one. The first
 * successful load made while an application object exists also arranges for the cache to be
 * emptied when that object ends.
 */
#include "ui/shell/Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

#include <array>

// Outside any namespace, as Qt requires. The resources live in a static library, whose
// resource tables are linked only when something names them.
static void EnregistreRessources()
{
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(kalvendora);  // holds the About picture
}

namespace Pictures {
namespace {

// Indexes both kFichiers and the cache, so a new picture goes at the same place in both lists,
// before kNombre. For example kLoupe is 11 and kFichiers[11] is "Loupe.jpg". A name left out at
// the end would still compile and leave a null pointer.
enum Numero {
    kRectangulaire, kRond1, kFlecheH, kFlechaG, kFlecheD, kFlechaB, kRotationY1, kRotationY,
    kRotationX1, kRotationX, kLoupe1, kLoupe, krepere3D, kPictElt3D, kPictElt2D, kApropos,
    kNumElt, kNumNoeud, kReact, kForce, kContrainte, kTube1, kTubeRectangulaire, kTubeRectangulaireL, kNombre
};

const char* const kFichiers[kNombre] = {
    "Rectangulaire.jpg", "Rond1.jpg", "FlecheH.jpg", "FlechaG.jpg", "FlecheD.jpg",
    "FlechaB.jpg", "RotationY1.jpg", "RotationY.jpg", "RotationX1.jpg", "RotationX.jpg",
    "Loupe1.jpg", "Loupe.jpg", "repere3D.jpg", "PictElt3D.jpg", "PictElt2D.jpg",
    "Apropos.jpg", "NumElt.png", "NumNoeud.png", "React.png", "Force.png", "Contrainte.png",
    "Tube1.jpg", "TubeRectangulaire.jpg", "TubeRectangulaireL.jpg",
};

// A local static is built on first use, so a call from another file's static initialisation finds
// it ready.
std::array<Image, kNombre>& Cache()
{
    static std::array<Image, kNombre> cache;
    return cache;
}

Chargeur& ChargeurCourant()
{
    static Chargeur chargeur;
    return chargeur;
}

// Pixmaps must go before the application object: they are released when it ends.
void LibereAvantLaFin()
{
    static bool enregistre = false;
    // Without an application the flag stays false, and a later load tries again. Once set, it
    // keeps OublieTout from being queued for each picture.
    if (!enregistre && QCoreApplication::instance()) {
        qAddPostRoutine(OublieTout);
        enregistre = true;
    }
}

Image Donne(Numero n)
{
    // A reference, so that the assignment below fills the cache itself. A null result leaves the
    // slot empty, which is what makes the next call look again.
    Image& entree = Cache()[n];
    if (!entree) {
        const QString nom = QString::fromLatin1(kFichiers[n]);
        const Chargeur& c = ChargeurCourant();
        entree = c ? c(nom) : ChargeRessource(nom);
        if (entree) LibereAvantLaFin();
    }
    return entree;
}

}  // namespace

Image ChargeRessource(const QString& nomFichier)
{
    // A pixmap needs the GUI application; without one there is nothing to show anyway.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    // The comma expression runs the registration once, on the first call that gets this far, and
    // before any path is tested.
    static const bool enregistrees = (EnregistreRessources(), true);
    (void)enregistrees;
    for (const char* dossier : {":/pictures/", ":/"}) {
        const QString chemin = QString::fromLatin1(dossier) + nomFichier;
        if (!QFile::exists(chemin)) continue;
        auto image = std::make_shared<QPixmap>();
        // A file that exists but can't be decoded doesn't end the search; the next folder is still
        // tried.
        if (image->load(chemin) && !image->isNull()) return image;
    }
    return nullptr;
}

Chargeur ChangeChargeur(Chargeur chargeur)
{
    Chargeur ancien = ChargeurCourant();
    ChargeurCourant() = std::move(chargeur);
    // An empty slot stands for the default lookup. Naming it here means that the caller always
    // receives something callable, which can be passed back later to restore the former state.
    if (!ancien) ancien = ChargeRessource;
    return ancien;
}

void OublieTout()
{
    // Drops only the cache's share: a pixmap still held by a caller lives on until that caller
    // lets it go.
    for (Image& entree : Cache()) entree.reset();
}

Image Rectangulaire() { return Donne(kRectangulaire); }
Image Rond1() { return Donne(kRond1); }
Image FlecheH() { return Donne(kFlecheH); }
Image FlechaG() { return Donne(kFlechaG); }
Image FlecheD() { return Donne(kFlecheD); }
Image FlechaB() { return Donne(kFlechaB); }
Image RotationY1() { return Donne(kRotationY1); }
Image RotationY() { return Donne(kRotationY); }
Image RotationX1() { return Donne(kRotationX1); }
Image RotationX() { return Donne(kRotationX); }
Image Loupe1() { return Donne(kLoupe1); }
Image Loupe() { return Donne(kLoupe); }
Image repere3D() { return Donne(krepere3D); }
Image PictElt3D() { return Donne(kPictElt3D); }
Image PictElt2D() { return Donne(kPictElt2D); }
Image Apropos() { return Donne(kApropos); }
Image NumElt() { return Donne(kNumElt); }
Image NumNoeud() { return Donne(kNumNoeud); }
Image React() { return Donne(kReact); }
Image Force() { return Donne(kForce); }
Image Contrainte() { return Donne(kContrainte); }
Image Tube1() { return Donne(kTube1); }
Image TubeRectangulaire() { return Donne(kTubeRectangulaire); }
Image TubeRectangulaireL() { return Donne(kTubeRectangulaireL); }

}  // namespace Pictures
