#pragma once
// Preferences of one document window's model (data check, what the drawings show,
// amplification of the deformed shape) and of the whole program (units, digits).
// One instance at a time: PreferencesInstance() builds it when there is none; its
// buttons hide it, its close box ends it.
#include "ui/dialogs/DialogueDocument.h"

#include <QDialog>
#include <QPoint>

class ElemFin;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Preferences : public QDialog, public DialogueDocument {
    Q_OBJECT
public:
    explicit Preferences(QWidget* parent = nullptr);

    // Largest accepted amplification (the digit counts are bounded by
    // Module1::NbDigitMax).
    static constexpr int64_t AmpliMax = 1000000000;

    QPushButton* PushButton1() const { return pushButton1_; }
    QCheckBox* CheckVerif() const { return checkVerif_; }
    QLabel* StaticVisuGraph() const { return staticVisuGraph_; }
    QCheckBox* CheckAffNoeud() const { return checkAffNoeud_; }
    QCheckBox* CheckAffElem() const { return checkAffElem_; }
    QCheckBox* CheckAffFext() const { return checkAffFext_; }
    QCheckBox* CheckAffReac() const { return checkAffReac_; }
    QLabel* StaticCoef() const { return staticCoef_; }
    QLineEdit* EditAmpli() const { return editAmpli_; }
    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QCheckBox* CheckAffInit() const { return checkAffInit_; }
    QFrame* Separator1() const { return separator1_; }
    QLabel* StaticUniteLg() const { return staticUniteLg_; }
    QLabel* StaticUniteF() const { return staticUniteF_; }
    QComboBox* PopUniteF() const { return popUniteF_; }
    QComboBox* PopUniteLg() const { return popUniteLg_; }
    QFrame* Separator2() const { return separator2_; }
    QFrame* Separator3() const { return separator3_; }
    QLineEdit* EditNbEntier() const { return editNbEntier_; }
    QLineEdit* EditNbDeci() const { return editNbDeci_; }
    QLabel* StaticUniteF1() const { return staticUniteF1_; }
    QLabel* StaticUniteF11() const { return staticUniteF11_; }
    QFrame* Separator4() const { return separator4_; }

    // Fills the controls from the window's model and the program-wide settings;
    // does not show the window.
    void Init(IFenetre1* fenetre);
    IFenetre1* myFenetre() const { return FenetreDocument(); }

    void PushButton1_Pressed();
    void PushAnnuler_Pressed();

    // Reopens where it was last: the place is kept as the frame's, and given back as
    // the frame's (mixing it with the client area moved it down at every opening).
    void setVisible(bool visible) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPoint placeCadre_;
    bool placeGardee_ = false;
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Event_Opening();
    void SelectionneUnites();
    ElemFin* Modele() const;

    QPushButton* pushButton1_ = nullptr;
    QCheckBox* checkVerif_ = nullptr;
    QLabel* staticVisuGraph_ = nullptr;
    QCheckBox* checkAffNoeud_ = nullptr;
    QCheckBox* checkAffElem_ = nullptr;
    QCheckBox* checkAffFext_ = nullptr;
    QCheckBox* checkAffReac_ = nullptr;
    QLabel* staticCoef_ = nullptr;
    QLineEdit* editAmpli_ = nullptr;
    QPushButton* pushAnnuler_ = nullptr;
    QCheckBox* checkAffInit_ = nullptr;
    QFrame* separator1_ = nullptr;
    QLabel* staticUniteLg_ = nullptr;
    QLabel* staticUniteF_ = nullptr;
    QComboBox* popUniteF_ = nullptr;
    QComboBox* popUniteLg_ = nullptr;
    QFrame* separator2_ = nullptr;
    QFrame* separator3_ = nullptr;
    QLineEdit* editNbEntier_ = nullptr;
    QLineEdit* editNbDeci_ = nullptr;
    QLabel* staticUniteF1_ = nullptr;
    QLabel* staticUniteF11_ = nullptr;
    QFrame* separator4_ = nullptr;
};

// The one instance, built when there is none.
Preferences* PreferencesInstance();
