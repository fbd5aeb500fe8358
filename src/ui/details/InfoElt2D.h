#pragma once
// The detail window of one element of a plane truss or a plane frame: its six end
// forces or end displacements in local axes over a sketch of the element, and its
// deflection or Von Mises stress along it with a cursor that the slider moves.
#include "ui/details/FenetreDetail.h"

#include <cstdint>
#include <memory>

class InfoElt2D : public FenetreDetail {
    Q_OBJECT
public:
    InfoElt2D();

    // The user element shown, from 1.
    int64_t pelem = 0;

    QLabel* CvsEffortDef() const { return CvsEffortDef_; }
    QLineEdit* Efx1() const { return Efx1_; }
    QLineEdit* Efy1() const { return Efy1_; }
    QLineEdit* Efy2() const { return Efy2_; }
    QLineEdit* Efx2() const { return Efx2_; }
    QLineEdit* Efm2() const { return Efm2_; }
    QLineEdit* Efm1() const { return Efm1_; }
    QGroupBox* Placard1() const { return Placard1_; }
    QRadioButton* RBeffort() const { return RBeffort_; }
    QRadioButton* RBdef() const { return RBdef_; }
    Courbe* CourbeElem() const { return CourbeElem_; }
    QSlider* Curseur() const { return Curseur_; }
    QGroupBox* Placard2() const { return Placard2_; }
    QRadioButton* RBAllure() const { return RBAllure_; }
    QRadioButton* RBMises() const { return RBMises_; }

    virtual void RBeffort_ValueChanged(QRadioButton*);
    virtual void RBdef_ValueChanged(QRadioButton*);
    virtual void Curseur_ValueChanged(QSlider*);
    virtual void RBAllure_ValueChanged(QRadioButton*);
    virtual void RBMises_ValueChanged(QRadioButton*);

    // Binds the window to the model's user element n, fills it and shows it.
    virtual void iInfoElt2D(const std::shared_ptr<ElemFin>& modele, int64_t n);
    virtual void AffEffort();
    virtual void AffDeplt();
    virtual void CalculDef();
    virtual void CalculCont();
    void Remplit() override;

    // A new window on the model's user element n (the document window's entry).
    static void Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t n);

private:
    void _CreateControls0();
    std::vector<QLineEdit*> Champs() const;

    QLabel* CvsEffortDef_ = nullptr;
    QLineEdit *Efx1_ = nullptr, *Efy1_ = nullptr, *Efy2_ = nullptr, *Efx2_ = nullptr, *Efm2_ = nullptr,
              *Efm1_ = nullptr;
    QGroupBox* Placard1_ = nullptr;
    QRadioButton *RBeffort_ = nullptr, *RBdef_ = nullptr;
    Courbe* CourbeElem_ = nullptr;
    QSlider* Curseur_ = nullptr;
    QGroupBox* Placard2_ = nullptr;
    QRadioButton *RBAllure_ = nullptr, *RBMises_ = nullptr;
};
