#pragma once
// The application object: one for the whole run. It answers the application-level
// events (Opening, DocumentCreated, DocumentOpened, MenuBarSelected, Closing) and the
// twelve menu commands that belong to the application rather than to a window: a new
// document of each model kind, opening a document, page set-up and About.
//
// Sources by concern: Capplication.cpp (object, version, events, start-up),
// Capplication_documents.cpp (new and opened documents), Capplication_prefs.cpp (the
// preferences file), Capplication_commandes.cpp (page set-up, About, material library).
#include "common/Module1.h"

#include <QObject>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class ElemFin;
class Fenetre1;
class QIODevice;

class Capplication : public QObject {
    Q_OBJECT
public:
    Capplication();
    ~Capplication() override;

    // The page set-up last confirmed in the page set-up dialog, in text form; empty
    // until then.
    QString PageSetupSave;

    // ---- version data, given at creation ----
    int MajorVersion = 0, MinorVersion = 0, BugVersion = 0, NonReleaseVersion = 0, StageCode = 0;
    QString LongVersion, ShortVersion, PackageInfo;

    // ---- application events ----
    void Event_Closing();
    void Event_Opening();
    // Opens the document given at start; false when it was refused (or none given).
    bool Event_DocumentOpened(const QString& fichier);
    void Event_MenuBarSelected();
    void Event_DocumentCreated();

    // ---- menu commands: every one returns false ----
    bool _FileOpen_Action();
    bool _FileNew_Action();
    bool _FileNewB2D_Action();
    bool _FileNewB3D_Action();
    bool _FileNewP2D_Action();
    bool _FileNewP3D_Action();
    bool _FileNewContPlane_Action();
    bool _FileNewDefplane_Action();
    bool _aproposkalvendora_Action();
    bool _FilePrintFt_Action();
    bool _FileNewFlexPlaque_Action();
    bool _FileNewSolideRevolution_Action();

    // ---- methods ----
    void ReadPrefs();
    void SavePrefs();
    void NewDocB2D();
    void LoadMaterial();
    int64_t ReadMaterial();

    // True for the five application events handled here.
    static bool IsEventImplemented(const QString& nomEvenement);

    // The start of the event loop: Opening, then the document given at start or, when
    // there is none or it is refused, the first new document.
    void Demarre(const QStringList& documents);
    // Demarre, the event loop until the program quits, then Closing; the loop's code.
    int RunApplication(const QStringList& documents);

    // A new document window holding the example of the kind, or nullptr when the kind
    // has no model in this program (nothing is opened then).
    Fenetre1* NouveauDocument(int64_t typePb);
    // NouveauDocument for the kind that the New item of that name makes.
    Fenetre1* NouveauDocumentItem(const char* itemNew);
    // Opens a saved document in a new window. The document is read and checked whole
    // first: a refused one is reported and opens no window; nullptr then.
    Fenetre1* OuvreDocument(const QString& chemin);

    // A bare model of the problem type (not yet set up by iElemFin), nullptr for a
    // type that has no model here.
    static std::shared_ptr<ElemFin> NouveauModele(int64_t typePb);
    // True when the kind served by the New item of that name has a model.
    static bool ModeleExiste(const QString& itemNew);

    // ---- the preferences file ----
    // "Kalvendora prefs" in the user's configuration folder.
    static QString CheminPrefs();
    // The twelve values as the file holds them, kept on the screen: `ecran` the main
    // screen's available area, `bureau` that of the whole desktop (empty ones skip the
    // screen rules). Missing lines, text that is not a number and over-long lines
    // never fail. The common corrections (defaults, digit counts) come after.
    static Module1::Reglages LitReglages(QIODevice& source, const QRect& ecran, const QRect& bureau = QRect());
    // The settings as the file's twelve lines.
    static QByteArray TexteReglages(const Module1::Reglages& r);
    // The available area of the main screen, and of the whole desktop; empty without
    // a screen.
    static QRect ZoneEcranPrincipal();
    static QRect ZoneBureau();

    // ---- page set-up as text ----
    static QString TextePageSetup(const QPageLayout& mise);
    // The layout the text describes; `ok` false (and the default layout) when it does
    // not describe one.
    static QPageLayout PageSetupDepuisTexte(const QString& texte, bool* ok = nullptr);

    // The dialogs, replaceable (tests): the open dialog answers a path or empty on
    // cancel; the page set-up dialog edits the layout and answers whether confirmed.
    std::function<QString()> DialogueOuvrir;
    std::function<bool(QPageLayout&)> DialoguePageSetup;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Fenetre1* NouvelleFenetre(std::shared_ptr<ElemFin> modele);
    // Ends the loop when no window is left on screen.
    void QuitteSansFenetre();

    bool enBoucle_ = false;
};

// The application object; nullptr before CreateApplicationObject and after its end.
Capplication* App();

// The program's own initialisation: the document file type, the application object
// (returned: the caller owns it) and its menu bindings.
std::unique_ptr<Capplication> InitialiseProgram();
// Creates the application object with its version data and the menu bar, and
// registers it; the caller owns it (it unregisters itself when destroyed).
std::unique_ptr<Capplication> CreateApplicationObject();
// Binds the twelve application-level menu commands, each calling App().
void AddApplicationMenuHandlers();
