#pragma once
// The document window: one per open model document. It holds the model and its file,
// carries the controls through which the model's counts, tables and results are shown
// and edited, and receives every command that acts on one document, from its buttons,
// its grid and the shared menu bar.
//
// Sources by concern: Fenetre1.cpp (class, window attributes, content-area geometry),
// Fenetre1_controles.cpp (creation, places and wiring of the controls),
// Fenetre1_menus.cpp (menu items, handler bindings, availability), and one file per
// group of commands (Fenetre1_etat, _calcul, _fenetres, _maillage, _grille, _edition,
// _lignes, _pressepapiers, _enregistrement, _impression).
#include "ui/dialogs/IFenetre1.h"

#include <QMainWindow>
#include <QPageLayout>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CTableau;
class CTitreCol;
class CTitreRangees;
class Canevas;
class ElemFin;
struct GenreModele;
class Menu;
class cArray;
class QAction;
class QCheckBox;
class QFrame;
class QCloseEvent;
class QKeyEvent;
class QPainter;
class QPrinter;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Fenetre1 : public QMainWindow, public IFenetre1 {
    Q_OBJECT
public:
    // Lays the window out, creates its controls, binds its menu handlers, then raises
    // its Opening event and shows it.
    explicit Fenetre1(QWidget* parent = nullptr);
    ~Fenetre1() override;

    // ---- properties ----
    // The document's file; empty for a new document until it is saved under a name.
    QString myFile;
    // The model shown and edited; shared with the windows opened from this one.
    std::shared_ptr<ElemFin> itsContents;

    // The row of the model's kind in the kind table; null without a model or for a
    // problem type the table does not know.
    const GenreModele* GenreDocument() const;

    // ---- control accessors, in creation order ----
    QLineEdit* Titre() const { return Titre_; }
    QLabel* StaticNbreNoeuds() const { return StaticNbreNoeuds_; }
    QLabel* StaticNbreElts() const { return StaticNbreElts_; }
    QLabel* StaticNbreForces() const { return StaticNbreForces_; }
    QLabel* StaticNbreFrepart() const { return StaticNbreFrepart_; }
    QLineEdit* NbreNoeuds() const { return NbreNoeuds_; }
    QLineEdit* NbreElts() const { return NbreElts_; }
    QLineEdit* NbreFponct() const { return NbreFponct_; }
    QLineEdit* NbreFrepart() const { return NbreFrepart_; }
    QPushButton* ButEditNoeuds() const { return ButEditNoeuds_; }
    QPushButton* ButEditElts() const { return ButEditElts_; }
    QPushButton* ButEditFponct() const { return ButEditFponct_; }
    QPushButton* ButEditFrepart() const { return ButEditFrepart_; }
    QPushButton* ButVerif() const { return ButVerif_; }
    QPushButton* ButCalcul() const { return ButCalcul_; }
    QPushButton* ButDeplts() const { return ButDeplts_; }
    QPushButton* ButContraintes() const { return ButContraintes_; }
    QPushButton* ButReacts() const { return ButReacts_; }
    QPushButton* ButGraphData() const { return ButGraphData_; }
    QPushButton* ButGraphResult() const { return ButGraphResult_; }
    QLineEdit* EditCell() const { return EditCell_; }
    QPushButton* ButEditCell() const { return ButEditCell_; }
    CTableau* Tableau() const { return Tableau_; }
    CTitreRangees* TitreRan() const { return TitreRan_; }
    CTitreCol* TitreCol() const { return TitreCol_; }
    QScrollBar* ScrollBarVert() const { return ScrollBarVert_; }
    QScrollBar* ScrollBarHori() const { return ScrollBarHori_; }
    QCheckBox* CBpoids() const { return CBpoids_; }
    QLabel* StaticNbreReacts() const { return StaticNbreReacts_; }
    QLineEdit* NbreReacts() const { return NbreReacts_; }
    QPushButton* ButEditReac() const { return ButEditReac_; }
    QPushButton* ButDetails() const { return ButDetails_; }
    Canevas* Canvas1() const { return Canvas1_; }
    QLabel* StaticVisuGraph() const { return StaticVisuGraph_; }
    QLineEdit* tfDureeCalcul() const { return tfDureeCalcul_; }
    QLabel* TitreTab() const { return TitreTab_; }
    QFrame* PlacardMaillage() const { return PlacardMaillage_; }
    QLabel* StaticDefPerimetre() const { return StaticDefPerimetre_; }
    QPushButton* ButEditPerimetre() const { return ButEditPerimetre_; }
    QPushButton* ButMaillage() const { return ButMaillage_; }
    QLabel* StaticPasMaillage() const { return StaticPasMaillage_; }
    QLineEdit* FdPasMaille() const { return FdPasMaille_; }
    QLabel* UniteMaille() const { return UniteMaille_; }
    // What the last data check found, while the data stay as it checked them.
    QLabel* EtatVerif() const { return EtatVerif_; }

    // ---- control event handlers: the control that raised the event comes first ----
    void ButEditNoeuds_Pressed(QPushButton* control);
    void ButEditElts_Pressed(QPushButton* control);
    void ButEditFponct_Pressed(QPushButton* control);
    void ButEditFrepart_Pressed(QPushButton* control);
    void ButVerif_Pressed(QPushButton* control);
    void ButCalcul_Pressed(QPushButton* control);
    void ButDeplts_Pressed(QPushButton* control);
    void ButContraintes_Pressed(QPushButton* control);
    void ButReacts_Pressed(QPushButton* control);
    void ButGraphData_Pressed(QPushButton* control);
    void ButGraphResult_Pressed(QPushButton* control);
    // True when the key was handled here (it then goes no further).
    bool EditCell_KeyDown(QLineEdit* control, const QString& key);
    void EditCell_FocusReceived(QLineEdit* control);
    void EditCell_FocusLost(QLineEdit* control);
    void ButEditCell_Pressed(QPushButton* control);
    void Tableau_DbleClickCell(CTableau* control, int64_t column, int64_t row);
    void Tableau_ClickCell(CTableau* control, int64_t column, int64_t row);
    // True when the wheel was handled here.
    bool Tableau_MouseWheel(CTableau* control, int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
    void Tableau_EditionCell(CTableau* control, int64_t column, int64_t row);
    void Tableau_KeyUp(CTableau* control, const QString& key);
    void Tableau_FocusReceived(CTableau* control);
    void ScrollBarVert_ValueChanged(QScrollBar* control);
    void ScrollBarHori_ValueChanged(QScrollBar* control);
    // True claims the press: the box then does not toggle.
    bool CBpoids_MouseDown(QCheckBox* control, int64_t x, int64_t y);
    // Self-weight box: toggled by the user, by mouse or keyboard.
    void CBpoids_Action(QCheckBox* control);
    void ButEditReac_Pressed(QPushButton* control);
    void ButDetails_Pressed(QPushButton* control);
    void ButEditPerimetre_Pressed(QPushButton* control);
    void ButMaillage_Pressed(QPushButton* control);
    void FdPasMaille_FocusLost(QLineEdit* control);

    // ---- menu items, found by name in the shared menu bar ----
    QAction* Saisie() const;
    QAction* aproposkalvendora() const;
    QAction* SaisiePref() const;
    QAction* d() const;
    QAction* SaisieCodecouleurs() const;
    QAction* SaisieCaract() const;
    QAction* b() const;
    QAction* CopieVersbas() const;
    QAction* SaisieDelLine() const;
    QAction* SaisieInsLine() const;
    QAction* SaisieAddLine() const;
    QAction* Edition() const;
    QAction* UntitledMenu7() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu0() const;
    QAction* EditUndo() const;
    QAction* FileMenu() const;
    QAction* UntitledMenu8() const;
    QAction* FileQuit() const;
    QAction* FilePrint() const;
    QAction* FilePrintFt() const;
    QAction* UntitledMenu1() const;
    QAction* FileSaveAs() const;
    QAction* FileSave() const;
    QAction* FileClose() const;
    QAction* UntitledMenu2() const;
    QAction* FileOpen() const;
    QAction* FileNew() const;
    QAction* UntitledMenu9() const;
    QAction* FileNewSolideRevolution() const;
    QAction* FileNewFlexPlaque() const;
    QAction* FileNewDefplane() const;
    QAction* FileNewContPlane() const;
    QAction* FileNewP3D() const;
    QAction* FileNewP2D() const;
    QAction* FileNewB3D() const;
    QAction* FileNewB2D() const;

    // ---- handlers of the window's own events ----
    void Event_Resized();
    bool Event_KeyDown(const QString& key);
    // True refuses the closing.
    bool Event_CancelClosing(bool appQuitting);
    // Quit asks every document before any window closes: the closing question (saved
    // or not), false for Cancel. An answered window then closes without a second one.
    bool AccordeQuitter();
    void Event_Closing();
    // Makes this window's menu items available by the model's state.
    void Event_MenuBarSelected();
    void Event_Opening();

    // ---- menu handlers: true when the command counts as handled ----
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _SaisiePref_Action();
    bool _SaisieAddLine_Action();
    bool _SaisieInsLine_Action();
    bool _SaisieDelLine_Action();
    bool _SaisieCodecouleurs_Action();
    bool _SaisieCaract_Action();
    bool _FileClose_Action();
    bool _FilePrint_Action();
    bool _CopieVersbas_Action();
    bool _EditClear_Action();
    bool _EditCopy_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();

    // ---- methods ----
    void MajWin();
    void Calculfait(bool b);
    void Enregistre();
    void EnregistreSous();

    // Saving and closing
    // Asks where to save, proposing `nomPropose`; the chosen path, or empty when cancelled.
    // Replaceable, so tests answer without a dialog.
    static std::function<QString(QWidget* parent, const QString& nomPropose)> ChoixFichierEnregistrement;
    // Writes the model to `chemin` through the model core; true when the file was written
    // (the model is then no longer modified).
    bool EcritDocument(const QString& chemin);
    // Keeps this window's place and size for the next document window.
    void GardeGeometrie() const;

    // Printing
    struct SurfaceImpression;
    // Sets the printer up for the job (the printer dialog); false when cancelled.
    // Replaceable, so tests print to a PDF file without a dialog.
    static std::function<bool(QPrinter& imprimante, QWidget* parent)> DialogueImpression;
    // When set, every text printed is appended to it with its page number (tests).
    struct TexteImprime {
        int64_t page;
        double x, y;
        QString texte;
    };
    static std::vector<TexteImprime>* JournalImpression;
    // When set, every line printed is appended to it, with its pen width (tests).
    struct TraitImprime {
        int64_t page;
        double x1, y1, x2, y2, epaisseur;
    };
    static std::vector<TraitImprime>* JournalTraits;
    // The page set-up printing starts from, given by the application (the one its page
    // set-up command kept); unset, or answering an invalid layout, the printer's own.
    static std::function<QPageLayout()> MiseEnPage;
    // How long, in milliseconds, a printout runs before its progress and its Cancel
    // show (tests show them at once).
    static int DelaiProgresImpression;
    void PrintEntetePage(SurfaceImpression& s, int64_t& page, int64_t& ligne);
    void PrintPresentation(SurfaceImpression& s, int64_t& page, int64_t& ligne);
    void PrintArray(SurfaceImpression& s, const cArray& table, int64_t& page, int64_t& ligne);
    // The first column that did not fit, or 0 when every column of the block was printed.
    int64_t PrintEnteteTableau(SurfaceImpression& s, const cArray& table, int64_t& page, int64_t& ligne,
                               int64_t& colDebut);
    void PrintContenuTableau(SurfaceImpression& s, const cArray& table, int64_t& page, int64_t& ligne,
                             int64_t& colDebut);
    void MajScrollBarVert();
    void SetTab(std::shared_ptr<cArray> table);
    void MajTab() override;
    void AfficheDetailElem(int64_t element);
    void Reponse(int64_t nombre) override;
    void AfficheCaractElem(int64_t element);
    void AjoutLigneTableau();
    void SetScrollTableau(int64_t xpos, int64_t row);
    // The grid's column widths drive the title strip and the horizontal bar: connected
    // once, when the controls are made.
    void LieLargeurs();
    void MajLargeurs();
    // Scrolls the grid just enough to show `row` whole.
    void RendVisible(int64_t row);
    // PageUp/PageDown and Ctrl+Home/Ctrl+End typed in the cell editor move the grid's
    // current cell (a changed entry is validated first); true when the key was one.
    bool EditCell_Navigation(const QKeyEvent& e);

    // The document's name in the title, with the platform's modified mark while the
    // model is modified; the drawing and detail windows on the model follow.
    void NommeDocument(const QString& nom);
    // The name the title shows, without the mark.
    QString NomDocument() const { return nomDocument_; }
    // The title's mark and the check's verdict follow the model; run after every
    // command, whatever changed the model.
    void SuitModele();

    // Window state: every change to a user table calls MarqueModifie, which marks the
    // document modified and its results out of date and disables the result commands.
    void MarqueModifie() override;
    // True while a calculation or a mesh runs, in any window: the engine lets repaints
    // through meanwhile, and no command may start nor any window close until it ends.
    static bool Occupe();
    // Binds a dialog the window shows to it (DialogueDocument): the dialog reaches the
    // window through IFenetre1 and closes with it, unless another window has bound it
    // since. Any other widget is left as it is.
    void LieDialogue(QWidget* dialogue);
    // Held for the length of a calculation or a mesh of `fenetre`'s model.
    class TravailEnCours {
    public:
        explicit TravailEnCours(Fenetre1* fenetre);
        ~TravailEnCours();
        TravailEnCours(const TravailEnCours&) = delete;
        TravailEnCours& operator=(const TravailEnCours&) = delete;

    private:
        QPointer<Fenetre1> avant_;
    };
    // The window whose calculation or mesh runs now, if any: the progress window stands
    // over it.
    static Fenetre1* FenetreAuTravail();

    // ---- what the auxiliary dialogs reach of the window ----
    ElemFin* ModeleDocument() override { return itsContents.get(); }
    void AfficheUniteMaille(const std::string& unite) override;
    void AfficheTable(const std::shared_ptr<cArray>& table) override { SetTab(table); }
    void ReformateFenetres() override;
    void Redessine() override { update(); }

    // ---- geometry of the content area (below the menu bar), where the controls lie ----
    QSize TailleContenu() const;
    void SetTailleContenu(int largeur, int hauteur);

    // A key as the handlers take it: one character, by its character code (Return 13,
    // Enter 3, Tab 9, Backspace 8, Escape 27, arrows 28 to 31, Delete 127); empty for a
    // key that gives none (a modifier alone).
    static QString TexteTouche(const QKeyEvent& e);

    // Design size of the content area and its minimum.
    static constexpr int kLargeur = 724, kHauteur = 506;
    static constexpr int kLargeurMin = 700, kHauteurMin = 500;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The bodies of keyPressEvent, closeEvent and eventFilter, which run them at the
    // command boundary.
    void ToucheFenetre(QKeyEvent* e);
    void FermetureFenetre(QCloseEvent* e);
    bool FiltreControles(QObject* watched, QEvent* e);

    // Construction steps, each run once by the constructor.
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    static void AddMenuHandlers(QWidget* w);

    // Control factories: create, name, texts, colours, place, keyboard order.
    QLineEdit* NouveauChamp(const char* nom, QWidget* parent, QRect r, int tab, bool lectureSeule);
    QLabel* NouvelleEtiquette(const char* nom, QWidget* parent, QRect r, const QString& texte);
    QPushButton* NouveauBouton(const char* nom, QWidget* parent, QRect r, const QString& texte, int tab);
    QRect DansGroupe(QRect r) const;
    void Bulle(QWidget* w, const std::string& texte);
    void OrdreClavier();
    void AppliqueAncrages();

    // Grid editing: the cell editor, the row and clipboard commands
    // The editor's text becomes the value of the cell, every digit of it.
    void ChargeTexteEditeur(int64_t colonne, int64_t rangee);
    // The editor for the current cell, or emptied and disabled for a block.
    void ChargeEditeur(int64_t colonne, int64_t rangee);
    // Focus to the grid or the editor, the validate button following it.
    void FocusGrille();
    void FocusEditeur();
    // Validates the editor's text into the current cell. A text that is no number is
    // refused with a message, the editor keeping it and the focus: false then, and the
    // keys that validate do not move on.
    bool ValideEditeur();
    // The model and an editable table are there.
    bool TableEditable() const;
    // Runs `modification`, a change of the model's tables `tables` and of its counts.
    // Should memory be refused on the way, the tables, the counts and the marks are put
    // back as they were, and the window shows them, before the refusal goes on to the
    // command boundary. The copies are taken first: a refusal then changes nothing.
    void Reversible(const std::vector<std::shared_ptr<cArray>>& tables, const std::function<void()>& modification);
    // The count of the shown table's kind and its counter field follow a row change.
    void ChangeCompte(int64_t delta);
    // After Cut or Clear: the document is marked and the editor follows its cell.
    void ApresEffacement();
    // The clipboard holds more than one cell (a tab or a line end): pasted in the cell
    // editor it goes to the table, as Edit > Paste does.
    static bool CollerEnBloc();
    // The editor's text as it was loaded: validating it unchanged writes nothing.
    QString texteCharge_;

    // Mesh step: the step the field shows goes to the model, or the field is set back to
    // the model's step and false returned.
    bool PrendPasMaille();
    // Says why a typed step was refused, once: the field refused it and the message
    // waits for the focus change to end.
    void MontreRefusPas();
    bool refusPas_ = false;
    bool quitterAccorde_ = false;
    QString nomDocument_;

    // What the data were when the check last found nothing in them; the verdict goes
    // once they change.
    std::vector<uint64_t> donneesVerifiees_;
    void EtatDonnees(std::vector<uint64_t>& cle) const;

    // A control that keeps its distances to the edges of the content area it is
    // anchored to (left, top, right, bottom).
    struct Ancrage {
        QWidget* control;
        QRect design;
        bool gauche, haut, droite, bas;
    };
    std::vector<Ancrage> ancrages_;
    // Keyboard order: window-level (tab) and inside the mesh group (tab).
    std::vector<std::pair<int, QWidget*>> ordre_, ordreGroupe_;

    QWidget* contenu_ = nullptr;
    QPointer<Menu> menu_;

    QLineEdit* Titre_ = nullptr;
    QLabel* StaticNbreNoeuds_ = nullptr;
    QLabel* StaticNbreElts_ = nullptr;
    QLabel* StaticNbreForces_ = nullptr;
    QLabel* StaticNbreFrepart_ = nullptr;
    QLineEdit* NbreNoeuds_ = nullptr;
    QLineEdit* NbreElts_ = nullptr;
    QLineEdit* NbreFponct_ = nullptr;
    QLineEdit* NbreFrepart_ = nullptr;
    QPushButton* ButEditNoeuds_ = nullptr;
    QPushButton* ButEditElts_ = nullptr;
    QPushButton* ButEditFponct_ = nullptr;
    QPushButton* ButEditFrepart_ = nullptr;
    QPushButton* ButVerif_ = nullptr;
    QPushButton* ButCalcul_ = nullptr;
    QPushButton* ButDeplts_ = nullptr;
    QPushButton* ButContraintes_ = nullptr;
    QPushButton* ButReacts_ = nullptr;
    QPushButton* ButGraphData_ = nullptr;
    QPushButton* ButGraphResult_ = nullptr;
    QLineEdit* EditCell_ = nullptr;
    QPushButton* ButEditCell_ = nullptr;
    CTableau* Tableau_ = nullptr;
    CTitreRangees* TitreRan_ = nullptr;
    CTitreCol* TitreCol_ = nullptr;
    QScrollBar* ScrollBarVert_ = nullptr;
    QScrollBar* ScrollBarHori_ = nullptr;
    QCheckBox* CBpoids_ = nullptr;
    QLabel* StaticNbreReacts_ = nullptr;
    QLineEdit* NbreReacts_ = nullptr;
    QPushButton* ButEditReac_ = nullptr;
    QPushButton* ButDetails_ = nullptr;
    Canevas* Canvas1_ = nullptr;
    QLabel* StaticVisuGraph_ = nullptr;
    QLineEdit* tfDureeCalcul_ = nullptr;
    QLabel* TitreTab_ = nullptr;
    QFrame* PlacardMaillage_ = nullptr;
    QLabel* StaticDefPerimetre_ = nullptr;
    QPushButton* ButEditPerimetre_ = nullptr;
    QPushButton* ButMaillage_ = nullptr;
    QLabel* StaticPasMaillage_ = nullptr;
    QLineEdit* FdPasMaille_ = nullptr;
    QLabel* UniteMaille_ = nullptr;
    QLabel* EtatVerif_ = nullptr;
};
