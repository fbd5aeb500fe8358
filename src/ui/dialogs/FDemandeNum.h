#pragma once
// Asks for a whole number between two bounds (both accepted) and hands an accepted
// one to a document window's Reponse. A bad entry is refused with a message that gives
// the bounds, and the dialog stays open; Cancel, Escape and the close box leave without
// answering and end the instance.
#include "ui/dialogs/DialogueDocument.h"

#include <QDialog>

#include <cstdint>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class FDemandeNum : public QDialog, public DialogueDocument {
    Q_OBJECT
public:
    explicit FDemandeNum(QWidget* parent = nullptr);

    int64_t STValeurMini = 0;
    int64_t STValeurMaxi = 0;
    // The window that receives the answer, or nullptr once it is gone.
    IFenetre1* STWin() const { return FenetreDocument(); }

    QLineEdit* EfReponse() const { return efReponse_; }
    QLabel* STquestion() const { return stQuestion_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QFrame* Rectangle1() const { return rectangle1_; }
    QLabel* StaticText1() const { return staticText1_; }

    void iFDemandeNum(IFenetre1* fenetre, const QString& question, int64_t mini, int64_t maxi);
    void PushButton1_Pressed();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    QLineEdit* efReponse_ = nullptr;
    QLabel* stQuestion_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushAnnuler_ = nullptr;
    QFrame* rectangle1_ = nullptr;
    QLabel* staticText1_ = nullptr;
};

// The one shared instance, built when there is none; never shown by this call.
FDemandeNum* FDemandeNumInstance();
