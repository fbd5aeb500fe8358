/*
 * Edits the values of one beam and can work out its section from the dimensions of a solid or
 * hollow round or rectangle. Ouvre is the static way in, and iCaractElem ties a dialog to a window
 * and an element. From there an edited dimension goes through its TextChanged handler to one of
 * the four Calcul methods, which take no arguments and so depend on the controls themselves. The
 * control pointers are thus state shared by the handlers, and must be set before the first of them
 * runs.
 */
#pragma once
// The characteristics of one beam of a plane or space frame: moduli, density, section
// area, inertias and extreme-fibre distances (the columns of its row in cCONECu that
// its kind of frame uses), with the material menu and a calculator of the section
// values of four shapes. A plane frame hides the fields it does not use. A new window
// for every request.
#include "ui/dialogs/CaractElement.h"

// Forward declarations are enough here because the header only uses pointers and references to
// these types; code that reads a CaractSection or calls a control needs the full definition.
class CaractSection;
class Canevas;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class CaractPoutre : public CaractElement {
    Q_OBJECT
public:
    // Takes no window and no element: a dialog fresh from the constructor has nothing to edit
    // until iCaractElem names both.
    explicit CaractPoutre(QWidget* parent = nullptr);

    static constexpr int kLargeur = 974, kHauteur = 470;

    // A new dialog on element `element` of the window, shown (the registered opener).
    static QWidget* Ouvre(IFenetre1* fenetre, int64_t element);

    // These accessors hand out the dialog's own controls, not copies, so a change made through one
    // shows in the dialog. They return nullptr until the control has been created.
    QGroupBox* Placard1() const { return Placard1_; }
    QTabWidget* TabPanel1() const { return TabPanel1_; }
    QLabel* Label3() const { return Label3_; }
    QLineEdit* TFsection() const { return TFsection_; }
    QLabel* SectionUniteLg2() const { return SectionUniteLg2_; }
    QLabel* LabelTFInertieU() const { return LabelTFInertieU_; }
    QLineEdit* TFinertieU() const { return TFinertieU_; }
    QLabel* InertieUniteLg4u() const { return InertieUniteLg4u_; }
    QLabel* LabelTfInertieV() const { return LabelTfInertieV_; }
    QLineEdit* TFinertieV() const { return TFinertieV_; }
    QLabel* InertieUniteLg4v() const { return InertieUniteLg4v_; }
    QLabel* LabelTfInertieW() const { return LabelTfInertieW_; }
    QLineEdit* TFinertieW() const { return TFinertieW_; }
    QLabel* InertieUniteLg4w() const { return InertieUniteLg4w_; }
    QLabel* LabelTffibreu() const { return LabelTffibreu_; }
    QLineEdit* TFfibreU() const { return TFfibreU_; }
    QLabel* UniteLgFibreU() const { return UniteLgFibreU_; }
    QLabel* LabelTffibrev() const { return LabelTffibrev_; }
    QLineEdit* TFfibreV() const { return TFfibreV_; }
    QLabel* UniteLgFibreV() const { return UniteLgFibreV_; }
    QLabel* LabelTffibrew() const { return LabelTffibrew_; }
    QLineEdit* TFfibreW() const { return TFfibreW_; }
    QLabel* UniteLgFibreW() const { return UniteLgFibreW_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* BtOK() const { return BtOK_; }
    QLabel* Label17() const { return Label17_; }
    QLineEdit* TFyoung() const { return TFyoung_; }
    QLabel* UniteYoung() const { return UniteYoung_; }
    QLabel* LabelTrans() const { return LabelTrans_; }
    QLineEdit* TFtrans() const { return TFtrans_; }
    QLabel* UniteTrans() const { return UniteTrans_; }
    QLabel* Label19() const { return Label19_; }
    QLineEdit* TFdensite() const { return TFdensite_; }
    Canevas* Canvas1() const { return Canvas1_; }
    QLabel* Label1() const { return Label1_; }
    QLineEdit* RondDiametre() const { return RondDiametre_; }
    QLabel* RondUniteLg() const { return RondUniteLg_; }
    Canevas* Canvas2() const { return Canvas2_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* Label11() const { return Label11_; }
    QLineEdit* TubeDiametre() const { return TubeDiametre_; }
    QLabel* TubeDiaUniteLg() const { return TubeDiaUniteLg_; }
    QLabel* Label10() const { return Label10_; }
    QLabel* Label12() const { return Label12_; }
    QLineEdit* TubeEpaisseur() const { return TubeEpaisseur_; }
    QLabel* TubeEpUniteLg() const { return TubeEpUniteLg_; }
    Canevas* Canvas3() const { return Canvas3_; }
    QLabel* Label14() const { return Label14_; }
    QLabel* Label13() const { return Label13_; }
    QLineEdit* RectHauteur() const { return RectHauteur_; }
    QLabel* RectHauteurUniteLg() const { return RectHauteurUniteLg_; }
    QLabel* Label16() const { return Label16_; }
    QLabel* Label15() const { return Label15_; }
    QLineEdit* RectLargeur() const { return RectLargeur_; }
    QLabel* RectLargeurUniteLg() const { return RectLargeurUniteLg_; }
    Canevas* Canvas4() const { return Canvas4_; }
    QLabel* Label20() const { return Label20_; }
    QLabel* Label21() const { return Label21_; }
    QLineEdit* TubeRectHauteur() const { return TubeRectHauteur_; }
    QLabel* TubeRectHauteurUniteLg() const { return TubeRectHauteurUniteLg_; }
    QLabel* Label23() const { return Label23_; }
    QLabel* Label25() const { return Label25_; }
    QLineEdit* TubeRectLargeur() const { return TubeRectLargeur_; }
    QLabel* TubeRectLargeurUniteLg() const { return TubeRectLargeurUniteLg_; }
    QLabel* Label24() const { return Label24_; }
    QLabel* Label26() const { return Label26_; }
    QLineEdit* TubeRectEpaisseur() const { return TubeRectEpaisseur_; }
    QLabel* TubeRectEpaisseurUniteLg() const { return TubeRectEpaisseurUniteLg_; }

    // ---- handlers ----
    void BtOK_Pressed(QPushButton* bouton);
    void TabPanel1_PanelChanged(QTabWidget* onglets);
    // The sender is ignored because the shape alone decides the calculator. For a diameter of 10,
    // CaractSection::Rond gives an area of 78.54, inertias of 490.87 about v and w and 981.75 in
    // torsion, and fibres of 5.
    void RondDiametre_TextChanged(QLineEdit*) { CalculRond(); }
    // Diameter and wall lead to the same calculator, since the section depends on both. Diameter
    // 10 with wall 1 leaves an inner diameter of 8 and an area of 28.27; wall 6 would leave -2,
    // which CaractSection::Tube refuses.
    void TubeDiametre_TextChanged(QLineEdit*) { CalculTube(); }
    void TubeEpaisseur_TextChanged(QLineEdit*) { CalculTube(); }
    // Height and width are not interchangeable: H = 4 and B = 2 give inertias of 2.67 about v and
    // 10.67 about w, and swapping the entries swaps these two results.
    void RectHauteur_TextChanged(QLineEdit*) { CalculRect(); }
    void RectLargeur_TextChanged(QLineEdit*) { CalculRect(); }
    // The wall is taken off twice in each direction. For 4 by 2, a wall of 0.5 leaves a 3 by 1
    // hole and an area of 5; a wall of 1 closes the hole and is still accepted; anything above 1
    // is refused because of the smaller side.
    void TubeRectHauteur_TextChanged(QLineEdit*) { CalculTubeRect(); }
    void TubeRectLargeur_TextChanged(QLineEdit*) { CalculTubeRect(); }
    void TubeRectEpaisseur_TextChanged(QLineEdit*) { CalculTubeRect(); }
    void Event_Opening();

    // Fills the fields from element `element` of the window's model and shows the dialog.
    void iCaractElem(IFenetre1* fenetre, int64_t element);
    // The page's seven section values into their fields; all emptied when a dimension
    // is not a number or a tube's wall is thicker than half its size.
    void CalculRond();
    void CalculTube();
    void CalculRect();
    void CalculTubeRect();

protected:
    // The signature has to follow the virtual method of CaractElement; the override keyword turns
    // a mismatch into a compile error.
    void MateriauChoisi(const Materiau& m) override;

private:
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    // NDIM of the model's kind when it is a frame, else 0.
    int64_t DimensionPortique() const;
    // The flag is needed because a CaractSection cannot say that it is invalid: one left at its
    // defaults holds seven zeros, and a refused tube leaves it as it was.
    void AfficheSection(bool valide, const CaractSection& s, const Cause& cause);

    QGroupBox* Placard1_ = nullptr;
    QTabWidget* TabPanel1_ = nullptr;
    QLabel* Label3_ = nullptr;
    // This field, the three inertias and the three fibre distances match the seven values of
    // CaractSection one for one. An area follows the square of the length unit: a unit ten times
    // larger divides the number by 100.
    QLineEdit* TFsection_ = nullptr;
    QLabel* SectionUniteLg2_ = nullptr;
    QLabel* LabelTFInertieU_ = nullptr;
    // Inertias follow the fourth power of the length unit, so a unit ten times larger divides them
    // by 10000, against 100 for the area and 10 for the fibres.
    QLineEdit* TFinertieU_ = nullptr;
    QLabel* InertieUniteLg4u_ = nullptr;
    QLabel* LabelTfInertieV_ = nullptr;
    QLineEdit* TFinertieV_ = nullptr;
    QLabel* InertieUniteLg4v_ = nullptr;
    QLabel* LabelTfInertieW_ = nullptr;
    QLineEdit* TFinertieW_ = nullptr;
    QLabel* InertieUniteLg4w_ = nullptr;
    QLabel* LabelTffibreu_ = nullptr;
    QLineEdit* TFfibreU_ = nullptr;
    QLabel* UniteLgFibreU_ = nullptr;
    QLabel* LabelTffibrev_ = nullptr;
    // A distance along v, so in bending it goes with the inertia about w: for a rectangle, H/2
    // belongs with B H^3/12.
    QLineEdit* TFfibreV_ = nullptr;
    QLabel* UniteLgFibreV_ = nullptr;
    QLabel* LabelTffibrew_ = nullptr;
    QLineEdit* TFfibreW_ = nullptr;
    QLabel* UniteLgFibreW_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* BtOK_ = nullptr;
    QLabel* Label17_ = nullptr;
    // The modulus has no counterpart in CaractSection, so no shape calculation can supply it.
    QLineEdit* TFyoung_ = nullptr;
    QLabel* UniteYoung_ = nullptr;
    QLabel* LabelTrans_ = nullptr;
    QLineEdit* TFtrans_ = nullptr;
    QLabel* UniteTrans_ = nullptr;
    QLabel* Label19_ = nullptr;
    QLineEdit* TFdensite_ = nullptr;
    Canevas* Canvas1_ = nullptr;
    QLabel* Label1_ = nullptr;
    // The dimension fields serve the calculator. CaractSection keeps results only, so the shape
    // and dimensions behind a set of values cannot be read back from it.
    QLineEdit* RondDiametre_ = nullptr;
    QLabel* RondUniteLg_ = nullptr;
    Canevas* Canvas2_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label11_ = nullptr;
    QLineEdit* TubeDiametre_ = nullptr;
    QLabel* TubeDiaUniteLg_ = nullptr;
    QLabel* Label10_ = nullptr;
    QLabel* Label12_ = nullptr;
    // Valid from 0 to half the diameter, both ends included: 0 gives an area of 0, and half the
    // diameter gives the solid round.
    QLineEdit* TubeEpaisseur_ = nullptr;
    QLabel* TubeEpUniteLg_ = nullptr;
    Canevas* Canvas3_ = nullptr;
    QLabel* Label14_ = nullptr;
    QLabel* Label13_ = nullptr;
    QLineEdit* RectHauteur_ = nullptr;
    QLabel* RectHauteurUniteLg_ = nullptr;
    QLabel* Label16_ = nullptr;
    QLabel* Label15_ = nullptr;
    QLineEdit* RectLargeur_ = nullptr;
    QLabel* RectLargeurUniteLg_ = nullptr;
    Canevas* Canvas4_ = nullptr;
    QLabel* Label20_ = nullptr;
    QLabel* Label21_ = nullptr;
    QLineEdit* TubeRectHauteur_ = nullptr;
    QLabel* TubeRectHauteurUniteLg_ = nullptr;
    QLabel* Label23_ = nullptr;
    QLabel* Label25_ = nullptr;
    QLineEdit* TubeRectLargeur_ = nullptr;
    QLabel* TubeRectLargeurUniteLg_ = nullptr;
    QLabel* Label24_ = nullptr;
    QLabel* Label26_ = nullptr;
    QLineEdit* TubeRectEpaisseur_ = nullptr;
    QLabel* TubeRectEpaisseurUniteLg_ = nullptr;
};
