#pragma once
// What the characteristics dialogs share: a non-modal window of fixed size whose
// controls lie at pixel places given from the top-left corner of the window (also on
// tab pages and in group boxes); the material menu filled from the material library
// and the copy of a chosen material into the fields; the unit texts; Cancel, the close
// box and File > Close, which store nothing; Return presses the default button and
// Escape presses none; and the check of typed numbers before anything is stored.
#include "common/Unites.h"

#include <QDialog>
#include <QRect>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Canevas;
class ElemFin;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class CaractDialogue : public QDialog {
    Q_OBJECT
public:
    // Lays the window out at the given content size, titled "Characteristic"; the
    // window starts hidden and ends (deletes itself) when it closes.
    CaractDialogue(const char* nom, int largeur, int hauteur, QWidget* parent = nullptr);
    ~CaractDialogue() override;

    // A material of the library, its moduli converted from MPa to the given force and
    // length units, the rest as the library holds it.
    struct Materiau {
        double young = 0, trans = 0, poisson = 0, densite = 0;
    };
    // Number of materials the library holds (row 0), bounded by its rows.
    static int64_t NombreMateriaux();
    // Row 1 to NombreMateriaux(); false for any other.
    static bool LitMateriau(int64_t ligne, const Module1::Unites& unites, Materiau& m);
    // A modulus in MPa in the given units: E * 1000000 / (force factor * length factor^2).
    static double ModuleUnites(double mpa, const Module1::Unites& unites);

    // A typed number: VerifReel, then digits in the mantissa (and after an "e"), and a
    // finite value. "-", "." or "1e" are refused, not read as 0.
    static bool LitNombre(const QString& texte, double& v);
    // Every digit of a value: read back, the text gives the very same double.
    static QString TexteExact(double x);
    // The program-wide number format.
    static QString TexteFormat(double x);
    // Unit texts: L + suffix, and F/L2.
    static QString UniteLg(const Module1::Unites& unites, const char* suffixe = "");
    static QString UniteModule(const Module1::Unites& unites);

    QComboBox* PopMenuMaterial() const { return popMenuMaterial_; }

    // What a field accepts: the values the calculation takes for it.
    struct Accepte {
        enum Sorte { Nombre, NonNul, Positif, Entre } sorte = Nombre;
        double mini = 0, maxi = 0;  // Entre: both excluded
        bool Admet(double v) const;
        // "Incorrect numerical value. <nom> must be a number ...".
        QString Refus(const QString& nom) const;
    };
    // A field read at OK, named by its label for the refusal.
    struct ChampLu {
        QLineEdit* champ;
        QString nom;
        Accepte accepte;
    };
    // Why a calculated field is empty: the dimension to correct and what to say.
    struct Cause {
        QLineEdit* champ = nullptr;
        QString message;
    };

    // ---- shared handlers ----
    // Empties the material menu, then lists the library's names (French when the
    // language is "fr"), none selected.
    void InitMaterial();
    void PopMenuMaterial_SelectionChanged(QComboBox* menu, int index);
    // Cancel: closes, stores nothing.
    void PushButton1_Pressed(QPushButton* bouton);
    virtual void Event_MenuBarSelected();
    bool _FileClose_Action();

protected:
    // The fields a chosen material fills.
    virtual void MateriauChoisi(const Materiau& m) = 0;
    // The model edited, whose units a chosen material is converted to; null for none.
    virtual const ElemFin* ModeleEdite() const { return nullptr; }
    // The units of the model edited; the default while the dialog edits none.
    Module1::Unites UnitesEditees() const;

    // Control factories; `r` is in window coordinates whatever the parent (the
    // window, a group box or a page of a tab panel).
    QLabel* Etiquette(QWidget* parent, const char* nom, const QRect& r, const QString& texte);
    QLineEdit* Champ(QWidget* parent, const char* nom, const QRect& r);
    QPushButton* Bouton(const char* nom, const QRect& r, const QString& texte);
    Canevas* Croquis(QWidget* parent, const char* nom, const QRect& r, const QString& fichier);
    QGroupBox* Groupe(const char* nom, const QRect& r);
    // Pages captioned by the texts of `captions` separated by CR LF.
    QTabWidget* Onglets(const char* nom, const QRect& r, const std::string& captions);
    QComboBox* MenuMateriaux(const char* nom, const QRect& r);
    // Binds the material menu's choice and Cancel, then the menu commands.
    void LieCommandes(QPushButton* annuler);
    // File > Close (and its shortcut) closes this dialog while it is in front.
    void AddMenuHandlers();

    // Reads every field in order. The first that is no number, or a number it does not
    // accept, is refused with a message naming it and what it accepts, its whole text
    // selected and the focus: false, nothing read. A field that shows a value the user
    // has not edited gives that value; one left empty by a calculator points at the
    // dimension that emptied it.
    bool LitChamps(const std::vector<ChampLu>& champs, std::vector<double>& valeurs);
    // Shows a calculated value in the program's number format (empty when `valide` is
    // false, `cause` saying why); until the user edits the field, reading it gives the
    // value itself, every digit, not its rounded text.
    void MontreCalcul(QLineEdit* champ, bool valide, double valeur, const Cause& cause);
    // A value of the model or of the library, shown as a calculated one is.
    void MontreValeur(QLineEdit* champ, double valeur);
    // The message, then the field's whole text selected and the focus.
    static void Refuse(QLineEdit* champ, const QString& message);

    // Tab order: the fields in this order; buttons, menus, tab strips never stop.
    void OrdreTab(const std::vector<QWidget*>& champs);

    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void Layout(int largeur, int hauteur);
    void Place(QWidget* w, QWidget* parent, const QRect& r);
    void Replace();

    // Controls on tab pages, kept at their window places whatever the page's offset.
    std::vector<std::pair<QWidget*, QRect>> surPages_;
    // The calculated values shown, with the text they show, until their field is edited.
    struct Calcul {
        QString texte;
        double valeur;
        bool valide;
        Cause cause;
    };
    std::map<const QLineEdit*, Calcul> calculs_;
    std::set<const QLineEdit*> suivis_;  // fields whose edits forget their value
    QComboBox* popMenuMaterial_ = nullptr;
};
