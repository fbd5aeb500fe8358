#pragma once
// The detail window of one element of a space truss or a space frame: its twelve end
// forces and moments, or end displacements and rotations, in local axes over a sketch
// of the element, and its deflection along v or w or its Von Mises stress along it
// with a cursor that the slider moves.
#include "ui/details/FenetreDetail.h"

#include <cstdint>
#include <memory>

class InfoElt3D : public FenetreDetail {
    Q_OBJECT
public:
    InfoElt3D();

    // The user element shown, from 1.
    int64_t pElem = 0;

    QLabel* CvsEffortDef() const { return CvsEffortDef_; }
    QLineEdit* Efx1() const { return champs_[0]; }
    QLineEdit* Efy1() const { return champs_[1]; }
    QLineEdit* Efy2() const { return champs_[2]; }
    QLineEdit* Efx2() const { return champs_[3]; }
    QLineEdit* Efz2() const { return champs_[4]; }
    QLineEdit* Efz1() const { return champs_[5]; }
    QLineEdit* EfRx1() const { return champs_[6]; }
    QLineEdit* EfRx2() const { return champs_[7]; }
    QLineEdit* EfRz1() const { return champs_[8]; }
    QLineEdit* EfRz2() const { return champs_[9]; }
    QLineEdit* EfRy1() const { return champs_[10]; }
    QLineEdit* EfRy2() const { return champs_[11]; }
    QWidget* Line1() const { return Line1_; }
    QGroupBox* Placard1() const { return Placard1_; }
    QRadioButton* RBeffort() const { return RBeffort_; }
    QRadioButton* RBdef() const { return RBdef_; }
    Courbe* CourbeElem() const { return CourbeElem_; }
    QSlider* Curseur() const { return Curseur_; }
    QGroupBox* Placard2() const { return Placard2_; }
    QRadioButton* RBAllureY() const { return RBAllureY_; }
    QRadioButton* RBMises() const { return RBMises_; }
    QRadioButton* RBAllureZ() const { return RBAllureZ_; }

    virtual void RBeffort_ValueChanged(QRadioButton*);
    virtual void RBdef_ValueChanged(QRadioButton*);
    virtual void Curseur_ValueChanged(QSlider*);
    virtual void RBAllureY_ValueChanged(QRadioButton*);
    virtual void RBMises_ValueChanged(QRadioButton*);
    virtual void RBAllureZ_ValueChanged(QRadioButton*);

    // Binds the window to the model's user element n, fills it and shows it.
    virtual void iInfoElt3D(const std::shared_ptr<ElemFin>& modele, int64_t n);
    virtual void AffDeplt();
    virtual void AffEffort();
    virtual void CalculCont();
    virtual void CalculDefY();
    virtual void CalculDefZ();
    void Remplit() override;

    // A new window on the model's user element n (the document window's entry).
    static void Ouvre(const std::shared_ptr<ElemFin>& modele, int64_t n);

private:
    void _CreateControls0();
    // The fields in the order the end values come: node 1 then node 2, each along
    // x, y, z then about x, y, z.
    std::vector<QLineEdit*> Champs() const;

    QLabel* CvsEffortDef_ = nullptr;
    QLineEdit* champs_[12] = {};  // in creation order
    QWidget* Line1_ = nullptr;
    QGroupBox* Placard1_ = nullptr;
    QRadioButton *RBeffort_ = nullptr, *RBdef_ = nullptr;
    Courbe* CourbeElem_ = nullptr;
    QSlider* Curseur_ = nullptr;
    QGroupBox* Placard2_ = nullptr;
    QRadioButton *RBAllureY_ = nullptr, *RBMises_ = nullptr, *RBAllureZ_ = nullptr;
};
