#pragma once
// The material of a solid of revolution: Young's modulus, Poisson's ratio and density
// for the whole model, typed or taken from the material library. One shared, non-modal
// instance: CaractMatiereInstance() builds it when there is none, init binds it to a
// model (shared with the document window, not copied). OK stores the changed values
// once every field is accepted; Cancel, File > Close and the close box store nothing.
#include <QDialog>
#include <QPointer>

#include <initializer_list>
#include <memory>

class ElemFin;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the plate and material dialogs do alike.
namespace CaractCommun {

// The library's materials, once each in library order, French names when the
// language is "fr"; no entry selected.
void RemplitMateriaux(QComboBox* menu);
// The selected material: E converted from MPa to the current units, Poisson's ratio
// and the density as the library holds them. False when no material is selected.
bool Materiau(const QComboBox* menu, double& E, double& nu, double& densite);
// The plain shortest text that reads back to exactly the value.
void EcritValeur(QLineEdit* champ, double valeur);

struct Champ {
    QLineEdit* champ;
    double* valeur;
};
// Checks every field first: one refused leaves the model untouched (a beep, false).
// Then stores each value that differs from the model's, marking it modified and its
// results out of date; `change` tells whether anything was stored.
bool Stocke(ElemFin& m, std::initializer_list<Champ> champs, bool& change);
// The document window a dialog was bound to (it sets a property on the dialog), or
// null when none.
QObject* FenetreLiee(QObject* dialogue);
// Tells the document window (if it still shows `m`) that its results are out of date.
void Previent(QObject* fenetre, const ElemFin* m);

}  // namespace CaractCommun

class CaractMatiere : public QDialog {
    Q_OBJECT
public:
    explicit CaractMatiere(QWidget* parent = nullptr);

    // The model edited; null until init.
    std::shared_ptr<ElemFin> myElemFin;

    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QGroupBox* Placard1() const { return placard1_; }
    QLabel* Label1() const { return label1_; }
    QLineEdit* TFyoung() const { return tfYoung_; }
    QLabel* Label2() const { return label2_; }
    QLineEdit* TFpoisson() const { return tfPoisson_; }
    QLabel* UniteYoung() const { return uniteYoung_; }
    QComboBox* PopMenuMaterial() const { return popMenuMaterial_; }
    QLineEdit* TFdensite() const { return tfDensite_; }
    QLabel* Label3() const { return label3_; }

    void PushAnnuler_Pressed();
    void PushButton2_Pressed();
    void PopMenuMaterial_SelectionChanged();
    bool _FileClose_Action();
    void init(const std::shared_ptr<ElemFin>& modele);
    void initMaterial();
    // The document window held, or null once it is gone.
    QObject* Fenetre() const { return pFenetre_; }

protected:
    bool event(QEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();
    void Event_Opening();

    QPointer<QObject> pFenetre_;
    QPushButton* pushAnnuler_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QGroupBox* placard1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* tfYoung_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* tfPoisson_ = nullptr;
    QLabel* uniteYoung_ = nullptr;
    QComboBox* popMenuMaterial_ = nullptr;
    QLineEdit* tfDensite_ = nullptr;
    QLabel* label3_ = nullptr;
};

// The one shared instance, built when there is none; never shown by this call.
CaractMatiere* CaractMatiereInstance();
