// The preferences file: twelve lines of text, read once at start and written at quit.
#include "app/Capplication.h"

#include "common/Module1.h"
#include "common/Nombres.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Longer lines are cut there: no value of the file needs more, and a garbled file
// (one endless line) must not fill the memory.
constexpr qint64 kLongueurLigneMax = 1024;

// The next line without its line end (LF, CRLF or CR); empty past the end of the file.
std::string LigneSuivante(QIODevice& source)
{
    std::string ligne;
    char c = 0;
    while (source.getChar(&c)) {
        if (c == '\n') break;
        if (c == '\r') {
            char suivant = 0;
            if (source.peek(&suivant, 1) == 1 && suivant == '\n') source.getChar(&suivant);
            break;
        }
        if (qint64(ligne.size()) < kLongueurLigneMax) ligne.push_back(c);
    }
    return ligne;
}

int64_t Entier(const std::string& ligne)
{
    return TronqueVersZero(Module1::ValReel(ligne));
}

}  // namespace

QString Capplication::CheminPrefs()
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dossier.isEmpty()) dossier = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dossier).filePath(QStringLiteral("Kalvendora prefs"));
}

QRect Capplication::ZoneEcranPrincipal()
{
    const QList<QScreen*> ecrans = QGuiApplication::screens();
    return ecrans.isEmpty() ? QRect() : ecrans.first()->availableGeometry();
}

QRect Capplication::ZoneBureau()
{
    const QList<QScreen*> ecrans = QGuiApplication::screens();
    return ecrans.isEmpty() ? QRect() : ecrans.first()->availableVirtualGeometry();
}

Module1::Reglages Capplication::LitReglages(QIODevice& source, const QRect& ecran, const QRect& bureau)
{
    Module1::Reglages r;
    r.PrefFenLeft = Entier(LigneSuivante(source));
    r.PrefFenTop = Entier(LigneSuivante(source));
    r.PrefFenHauteur = Entier(LigneSuivante(source));
    r.PrefFenLargeur = Entier(LigneSuivante(source));
    r.PrefGraphLeft = Entier(LigneSuivante(source));
    r.PrefGraphTop = Entier(LigneSuivante(source));
    r.PrefGraphHauteur = Entier(LigneSuivante(source));
    r.PrefGraphLargeur = Entier(LigneSuivante(source));
    r.UniteForce = LigneSuivante(source);
    r.UniteLongueur = LigneSuivante(source);
    r.NbDigitEntier = Entier(LigneSuivante(source));
    r.NbDigitDeci = Entier(LigneSuivante(source));

    if (!ecran.isEmpty()) {
        // A window must come up on the screen: a left or top edge before the main
        // screen's area or past the desktop's, or a size below 0, takes its default (0
        // here, turned into the default by the common corrections); a size above the
        // desktop is brought down to it.
        const QRect tout = bureau.isEmpty() ? ecran : bureau;
        const int64_t gauche = ecran.left(), haut = ecran.top();
        const int64_t droite = int64_t(tout.left()) + tout.width();
        const int64_t bas = int64_t(tout.top()) + tout.height();
        auto bord = [](int64_t& v, int64_t min, int64_t max) {
            if (v < min || v >= max) v = 0;
        };
        auto taille = [](int64_t& v, int64_t max) {
            if (v < 0) v = 0;
            else if (v > max) v = max;
        };
        bord(r.PrefFenLeft, gauche, droite);
        bord(r.PrefFenTop, haut, bas);
        bord(r.PrefGraphLeft, gauche, droite);
        bord(r.PrefGraphTop, haut, bas);
        taille(r.PrefFenLargeur, tout.width());
        taille(r.PrefFenHauteur, tout.height());
        taille(r.PrefGraphLargeur, tout.width());
        taille(r.PrefGraphHauteur, tout.height());
    } else {
        auto positive = [](int64_t& v) {
            if (v < 0) v = 0;
        };
        positive(r.PrefFenLargeur);
        positive(r.PrefFenHauteur);
        positive(r.PrefGraphLargeur);
        positive(r.PrefGraphHauteur);
    }
    return r;
}

QByteArray Capplication::TexteReglages(const Module1::Reglages& r)
{
    std::string t;
    auto ligne = [&t](const std::string& s) {
        t += s;
        t += '\n';
    };
    ligne(Module1::TexteEntier(r.PrefFenLeft));
    ligne(Module1::TexteEntier(r.PrefFenTop));
    ligne(Module1::TexteEntier(r.PrefFenHauteur));
    ligne(Module1::TexteEntier(r.PrefFenLargeur));
    ligne(Module1::TexteEntier(r.PrefGraphLeft));
    ligne(Module1::TexteEntier(r.PrefGraphTop));
    ligne(Module1::TexteEntier(r.PrefGraphHauteur));
    ligne(Module1::TexteEntier(r.PrefGraphLargeur));
    // A unit name comes from a document too: one holding a line end would shift every
    // later line of the file, so only what precedes it is written.
    auto nom = [](const std::string& s) { return s.substr(0, s.find_first_of("\r\n")); };
    ligne(nom(r.UniteForce));
    ligne(nom(r.UniteLongueur));
    ligne(Module1::TexteEntier(r.NbDigitEntier));
    ligne(Module1::TexteEntier(r.NbDigitDeci));
    return QByteArray::fromStdString(t);
}

void Capplication::ReadPrefs()
{
    QFile fichier(CheminPrefs());
    if (!fichier.exists()) {
        Module1::AppliqueReglages(Module1::ReglagesParDefaut());
        return;
    }
    if (!fichier.open(QIODevice::ReadOnly)) {
        // Nothing read: the corrections apply to the values as they stand.
        Module1::AppliqueReglages(Module1::ReglagesCourants());
        return;
    }
    const Module1::Reglages lus = LitReglages(fichier, ZoneEcranPrincipal(), ZoneBureau());
    fichier.close();
    Module1::AppliqueReglages(lus);
}

void Capplication::SavePrefs()
{
    const QString chemin = CheminPrefs();
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    // Written whole or not at all: a failed write leaves the previous file.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) return;
    fichier.write(TexteReglages(Module1::ReglagesCourants()));
    fichier.commit();
}
