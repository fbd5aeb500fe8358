#pragma once
// Asked before a modified document closes: save, do not save, or stay open. It only
// records the answer; the caller shows it modally (exec) and reads ButtonPressed.
#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;
class QPushButton;

class SaveChanges : public QDialog {
    Q_OBJECT
public:
    explicit SaveChanges(QWidget* parent = nullptr);

    // "Save", "NoSave" or "Cancel"; empty until the dialog has been shown. Leaving it
    // any other way than by its buttons answers "Cancel".
    QString ButtonPressed;

    QLabel* StaticEnregitrer() const { return staticEnregitrer_; }
    QPushButton* PushEnregistrer() const { return pushEnregistrer_; }
    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QLabel* Canvas1() const { return canvas1_; }
    QPushButton* PushNoSave() const { return pushNoSave_; }

    // The document asked about: the title is its name, and the question names it too.
    void NommeDocument(const QString& nom);

    void PushEnregistrer_Pressed();
    void PushNoSave_Pressed();
    void PushAnnuler_Pressed();

    // Reopens where it was last: the place is kept as the frame's, and given back as
    // the frame's (mixing it with the client area moved it down at every opening).
    void setVisible(bool visible) override;

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QPoint placeCadre_;
    bool placeGardee_ = false;
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void Repond(const char* reponse, int code);

    QLabel* staticEnregitrer_ = nullptr;
    QPushButton* pushEnregistrer_ = nullptr;
    QPushButton* pushAnnuler_ = nullptr;
    QLabel* canvas1_ = nullptr;
    QPushButton* pushNoSave_ = nullptr;
};

// The one shared instance, built on first use; never shown by this call.
SaveChanges* SaveChangesInstance();
