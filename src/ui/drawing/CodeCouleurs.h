#pragma once
// The colour-code dialog: the stress drawn red (the model's contrainte4), typed, or the
// automatic scale (contrainte5 = 1), with which the result drawings take the largest
// stress as the top at each paint. One instance for the whole program, bound again to
// the caller's model by init each time it opens; OK and Cancel hide it. It closes with
// the document window that showed it last.
#include "ui/dialogs/DialogueDocument.h"

#include <QWidget>

#include <memory>

class ElemFin;
class EchelleCouleurs;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class CodeCouleurs : public QWidget, public DialogueDocument {
    Q_OBJECT
public:
    CodeCouleurs();

    QLabel* StaticTitre() const { return StaticTitre_; }
    QLineEdit* FldRouge() const { return FldRouge_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushAnnuler() const { return PushAnnuler_; }
    QLabel* Unite1() const { return Unite1_; }
    QLabel* StaticText16() const { return StaticText16_; }
    EchelleCouleurs* EchCouleur() const { return EchCouleur_; }
    QCheckBox* LevelAutomatic() const { return LevelAutomatic_; }
    QFrame* Line1() const { return Line1_; }

    // OK: stores the typed top when it is a positive finite number; anything else
    // beeps, says what the field accepts and stores nothing. "---" (automatic scale without results) only closes.
    // A changed top marks the document modified, as does a change of the automatic
    // box, which acts at once.
    void PushButton1_Pressed();
    void PushAnnuler_Pressed();
    void LevelAutomatic_ValueChanged();

    // Binds the model and shows its scale.
    void init(const std::shared_ptr<ElemFin>& modele);
    // The one dialog bound to the model, for the document window's command.
    static QWidget* Ouvre(const std::shared_ptr<ElemFin>& modele);
    // The model bound; null once no window holds it any more.
    std::shared_ptr<ElemFin> Modele() const { return myElemFin.lock(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The drawings of the dialog's document repaint with the scale it stored.
    void Redessine();
    // Not owned: the dialog never keeps a closed document's model alive.
    std::weak_ptr<ElemFin> myElemFin;
    QLabel* StaticTitre_ = nullptr;
    QLineEdit* FldRouge_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushAnnuler_ = nullptr;
    QLabel* Unite1_ = nullptr;
    QLabel* StaticText16_ = nullptr;
    EchelleCouleurs* EchCouleur_ = nullptr;
    QCheckBox* LevelAutomatic_ = nullptr;
    QFrame* Line1_ = nullptr;
};

// The one dialog, made when there is none (first use, or after its close box).
CodeCouleurs* CodeCouleursInstance();
