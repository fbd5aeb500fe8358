#pragma once
// The material of a solid of revolution: Young's modulus, Poisson's ratio and density
// for the whole model, typed or taken from the material library. One shared, non-modal
// instance: CaractMatiereInstance() builds it when there is none, init binds it to a
// model (shared with the document window, not copied). OK stores the changed values
// once every field is accepted; Cancel, File > Close and the close box store nothing.
#include "ui/dialogs/CaractDialogue.h"
#include "ui/dialogs/DialogueDocument.h"

#include <memory>
#include <utility>
#include <vector>

class ElemFin;

// What the plate and the material dialogs share: the model edited, the document
// window that showed them (bound by it, reached through its interface) and the storing
// of model values.
class CaractModele : public CaractDialogue, public DialogueDocument {
    Q_OBJECT
public:
    using CaractDialogue::CaractDialogue;

    // The model edited; null until init.
    std::shared_ptr<ElemFin> myElemFin;
    // The document window that showed the dialog last; null once it is gone.
    IFenetre1* pFenetre() const { return FenetreDocument(); }

protected:
    // OK: checks every field (a refused one keeps the dialog open, nothing stored),
    // writes each value that differs exactly from the model's, and when something was
    // written marks the model modified and its results out of date in its window; then
    // closes.
    struct Propriete {
        ChampLu lu;
        double ElemFin::*valeur;
    };
    void Stocke(const std::vector<Propriete>& champs);
    // What the model's material law takes: a modulus greater than 0, a Poisson's ratio
    // within the kind's bounds.
    static Accepte AccepteModule() { return {Accepte::Positif}; }
    Accepte AcceptePoisson() const;
    const ElemFin* ModeleEdite() const override { return myElemFin.get(); }
};

class CaractMatiere : public CaractModele {
    Q_OBJECT
public:
    explicit CaractMatiere(QWidget* parent = nullptr);

    QPushButton* PushAnnuler() const { return pushAnnuler_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QGroupBox* Placard1() const { return placard1_; }
    QLabel* Label1() const { return label1_; }
    QLineEdit* TFyoung() const { return tfYoung_; }
    QLabel* Label2() const { return label2_; }
    QLineEdit* TFpoisson() const { return tfPoisson_; }
    QLabel* UniteYoung() const { return uniteYoung_; }
    QLineEdit* TFdensite() const { return tfDensite_; }
    QLabel* Label3() const { return label3_; }

    void PushAnnuler_Pressed(QPushButton* bouton) { PushButton1_Pressed(bouton); }
    void PushButton2_Pressed(QPushButton* bouton);
    void init(const std::shared_ptr<ElemFin>& modele);
    void initMaterial() { InitMaterial(); }

protected:
    void MateriauChoisi(const Materiau& m) override;

private:
    void CreateControls();
    void _CreateControls0();
    void Event_Opening();

    QPushButton* pushAnnuler_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QGroupBox* placard1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* tfYoung_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* tfPoisson_ = nullptr;
    QLabel* uniteYoung_ = nullptr;
    QLineEdit* tfDensite_ = nullptr;
    QLabel* label3_ = nullptr;
};

// The one shared instance, built when there is none; never shown by this call.
CaractMatiere* CaractMatiereInstance();
