#pragma once
// The material and thickness of a plane-stress, plane-strain or plate model: Young's
// modulus, Poisson's ratio, density and thickness for the whole model, the first three
// typed or taken from the material library. One shared, non-modal instance:
// CaractPlaqueInstance() builds it when there is none, init binds it to a model (shared
// with the document window, not copied). OK stores the changed values once every field
// is accepted; Cancel, File > Close and the close box store nothing.
#include <QDialog>
#include <QPointer>

#include <memory>

class ElemFin;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class CaractPlaque : public QDialog {
    Q_OBJECT
public:
    explicit CaractPlaque(QWidget* parent = nullptr);

    // The model edited; null until init.
    std::shared_ptr<ElemFin> myElemFin;

    QLabel* StaticEpaisseur() const { return staticEpaisseur_; }
    QLineEdit* TFEpaisseur() const { return tfEpaisseur_; }
    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QPushButton* PushButtonOK() const { return pushButtonOK_; }
    QLabel* UniteEpaisseur() const { return uniteEpaisseur_; }
    QFrame* Rectangle1() const { return rectangle1_; }
    QComboBox* PopMenuMaterial() const { return popMenuMaterial_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* UniteYoung() const { return uniteYoung_; }
    QLineEdit* TFyoung() const { return tfYoung_; }
    QLineEdit* TFpoisson() const { return tfPoisson_; }
    QLineEdit* TFdensite() const { return tfDensite_; }

    void PushAnnuler_Pressed();
    void PushButtonOK_Pressed();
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
    QLabel* staticEpaisseur_ = nullptr;
    QLineEdit* tfEpaisseur_ = nullptr;
    QPushButton* pushAnnuler_ = nullptr;
    QPushButton* pushButtonOK_ = nullptr;
    QLabel* uniteEpaisseur_ = nullptr;
    QFrame* rectangle1_ = nullptr;
    QComboBox* popMenuMaterial_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* uniteYoung_ = nullptr;
    QLineEdit* tfYoung_ = nullptr;
    QLineEdit* tfPoisson_ = nullptr;
    QLineEdit* tfDensite_ = nullptr;
};

// The one shared instance, built when there is none; never shown by this call.
CaractPlaque* CaractPlaqueInstance();
