#pragma once
// The material and thickness of a plane-stress, plane-strain or plate model: Young's
// modulus, Poisson's ratio, density and thickness for the whole model, the first three
// typed or taken from the material library. One shared, non-modal instance:
// CaractPlaqueInstance() builds it when there is none, init binds it to a model (shared
// with the document window, not copied). OK stores the changed values once every field
// is accepted; Cancel, File > Close and the close box store nothing.
#include "ui/dialogs/CaractMatiere.h"

class QFrame;

class CaractPlaque : public CaractModele {
    Q_OBJECT
public:
    explicit CaractPlaque(QWidget* parent = nullptr);

    QLabel* StaticEpaisseur() const { return staticEpaisseur_; }
    QLineEdit* TFEpaisseur() const { return tfEpaisseur_; }
    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QPushButton* PushButtonOK() const { return pushButtonOK_; }
    QLabel* UniteEpaisseur() const { return uniteEpaisseur_; }
    QFrame* Rectangle1() const { return rectangle1_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QLabel* Label3() const { return label3_; }
    QLabel* UniteYoung() const { return uniteYoung_; }
    QLineEdit* TFyoung() const { return tfYoung_; }
    QLineEdit* TFpoisson() const { return tfPoisson_; }
    QLineEdit* TFdensite() const { return tfDensite_; }

    void PushAnnuler_Pressed(QPushButton* bouton) { PushButton1_Pressed(bouton); }
    void PushButtonOK_Pressed(QPushButton* bouton);
    void init(const std::shared_ptr<ElemFin>& modele);
    void initMaterial() { InitMaterial(); }

protected:
    void MateriauChoisi(const Materiau& m) override;

private:
    void CreateControls();
    void _CreateControls0();
    void Event_Opening();

    QLabel* staticEpaisseur_ = nullptr;
    QLineEdit* tfEpaisseur_ = nullptr;
    QPushButton* pushAnnuler_ = nullptr;
    QPushButton* pushButtonOK_ = nullptr;
    QLabel* uniteEpaisseur_ = nullptr;
    QFrame* rectangle1_ = nullptr;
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
