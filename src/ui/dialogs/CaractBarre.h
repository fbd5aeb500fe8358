/*
 * Connects one fixed-size window to one bar of the model. iCaractElem loads the bar's values and
 * shows the dialog. From then on, typing a dimension runs the calculation of its shape, and the
 * resulting area lands in TFsection, where it is read like the other characteristics. A material
 * picked from the menu arrives separately through MateriauChoisi. The shape dimensions therefore
 * only serve to work out the area, and the shapes share that one result field.
 */
#pragma once
// The characteristics of one bar of a plane or space truss: Young's modulus, section
// area and density (columns 3, 4 and 5 of its row in cCONECu), with the material menu
// and an area calculator of four section shapes. A new window for every request.
#include "ui/dialogs/CaractElement.h"

// Forward declarations are enough because this header only stores and returns pointers; a source
// file that calls into these widgets must include their headers.
class Canevas;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class CaractBarre : public CaractElement {
    Q_OBJECT
public:
    // Create it with new: the shared dialog base sets WA_DeleteOnClose, so closing deletes the
    // object, which would be fatal for an instance on the stack.
    explicit CaractBarre(QWidget* parent = nullptr);

    // Content size in pixels. Controls are placed at absolute window coordinates in a window that
    // cannot be resized, so a control reaching past 962 by 334 would be cut off.
    static constexpr int kLargeur = 962, kHauteur = 334;

    // A new dialog on bar `element` of the window, shown (the registered opener).
    static QWidget* Ouvre(IFenetre1* fenetre, int64_t element);

    // The accessors lend the widgets without handing over ownership. A pointer is null until its
    // control has been created and dangles once the dialog has closed and deleted itself.
    QGroupBox* Placard1() const { return Placard1_; }
    QLabel* Label17() const { return Label17_; }
    QLineEdit* TFyoung() const { return TFyoung_; }
    QLabel* Label19() const { return Label19_; }
    QLineEdit* TFdensite() const { return TFdensite_; }
    QLabel* UniteYoung() const { return UniteYoung_; }
    QPushButton* BtOK() const { return BtOK_; }
    QTabWidget* TabPanel1() const { return TabPanel1_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* RondUniteLg() const { return RondUniteLg_; }
    QLineEdit* RondDiametre() const { return RondDiametre_; }
    Canevas* Canvas1() const { return Canvas1_; }
    QLabel* TubeDiaUniteLg() const { return TubeDiaUniteLg_; }
    QLineEdit* TubeDiametre() const { return TubeDiametre_; }
    QLabel* Label2() const { return Label2_; }
    QLabel* Label10() const { return Label10_; }
    QLineEdit* TubeEpaisseur() const { return TubeEpaisseur_; }
    QLabel* TubeEpUniteLg() const { return TubeEpUniteLg_; }
    Canevas* Canvas2() const { return Canvas2_; }
    QLabel* Label11() const { return Label11_; }
    QLabel* Label12() const { return Label12_; }
    Canevas* Canvas3() const { return Canvas3_; }
    QLineEdit* RectHauteur() const { return RectHauteur_; }
    QLabel* Label13() const { return Label13_; }
    QLabel* Label14() const { return Label14_; }
    QLabel* RectHauteurUniteLg() const { return RectHauteurUniteLg_; }
    QLineEdit* RectLargeur() const { return RectLargeur_; }
    QLabel* Label15() const { return Label15_; }
    QLabel* Label16() const { return Label16_; }
    QLabel* RectLargeurUniteLg() const { return RectLargeurUniteLg_; }
    Canevas* Canvas4() const { return Canvas4_; }
    QLineEdit* TubeRectHauteur() const { return TubeRectHauteur_; }
    QLabel* Label20() const { return Label20_; }
    QLabel* Label21() const { return Label21_; }
    QLabel* Label22() const { return Label22_; }
    QLabel* Label23() const { return Label23_; }
    QLineEdit* TubeRectLargeur() const { return TubeRectLargeur_; }
    QLabel* Label24() const { return Label24_; }
    QLabel* Label25() const { return Label25_; }
    QLineEdit* TubeRectEpaisseur() const { return TubeRectEpaisseur_; }
    QLabel* TubeRectHauteurUniteLg() const { return TubeRectHauteurUniteLg_; }
    QLabel* TubeRectLargeurUniteLg() const { return TubeRectLargeurUniteLg_; }
    QLabel* TubeRectEpaisseurUniteLg() const { return TubeRectEpaisseurUniteLg_; }
    QLabel* Label3() const { return Label3_; }
    QLabel* SectionUniteLg2() const { return SectionUniteLg2_; }
    QLineEdit* TFsection() const { return TFsection_; }
    QPushButton* PushButton1() const { return PushButton1_; }

    // ---- handlers ----
    void BtOK_Pressed(QPushButton* bouton);
    void TabPanel1_PanelChanged(QTabWidget* onglets);
    // The dimension handlers ignore the sender and redo the whole area of their shape, since a
    // tube or rectangle depends on several fields at once; changing either the diameter or the
    // wall thickness runs the same CalculTube.
    void RondDiametre_TextChanged(QLineEdit*) { CalculRond(); }
    void TubeDiametre_TextChanged(QLineEdit*) { CalculTube(); }
    void TubeEpaisseur_TextChanged(QLineEdit*) { CalculTube(); }
    void RectHauteur_TextChanged(QLineEdit*) { CalculRect(); }
    void RectLargeur_TextChanged(QLineEdit*) { CalculRect(); }
    void TubeRectHauteur_TextChanged(QLineEdit*) { CalculTubeRect(); }
    void TubeRectLargeur_TextChanged(QLineEdit*) { CalculTubeRect(); }
    void TubeRectEpaisseur_TextChanged(QLineEdit*) { CalculTubeRect(); }
    void Event_Opening();

    // Fills the fields from bar `element` of the window's model and shows the dialog.
    void iCaractElem(IFenetre1* fenetre, int64_t element);
    // The page's area into TFsection; emptied when a dimension is not a number or a
    // tube's wall is thicker than half its size.
    void CalculRond();
    void CalculTube();
    void CalculRect();
    void CalculTubeRect();

protected:
    // Called from the base's material menu handler with both moduli already in the units of the
    // edited model, so converting them again here would be wrong. The density comes exactly as the
    // library holds it.
    void MateriauChoisi(const Materiau& m) override;

private:
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    // Takes what MontreCalcul needs besides the field. When `valide` is false, `cause` should name
    // the guilty dimension, because LitChamps can only send the user there if `cause.champ` is
    // set.
    void AfficheAire(bool valide, double aire, const Cause& cause);

    QGroupBox* Placard1_ = nullptr;
    QLabel* Label17_ = nullptr;
    QLineEdit* TFyoung_ = nullptr;
    QLabel* Label19_ = nullptr;
    QLineEdit* TFdensite_ = nullptr;
    QLabel* UniteYoung_ = nullptr;
    QPushButton* BtOK_ = nullptr;
    QTabWidget* TabPanel1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* RondUniteLg_ = nullptr;
    QLineEdit* RondDiametre_ = nullptr;
    Canevas* Canvas1_ = nullptr;
    QLabel* TubeDiaUniteLg_ = nullptr;
    QLineEdit* TubeDiametre_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label10_ = nullptr;
    QLineEdit* TubeEpaisseur_ = nullptr;
    QLabel* TubeEpUniteLg_ = nullptr;
    Canevas* Canvas2_ = nullptr;
    QLabel* Label11_ = nullptr;
    QLabel* Label12_ = nullptr;
    Canevas* Canvas3_ = nullptr;
    QLineEdit* RectHauteur_ = nullptr;
    QLabel* Label13_ = nullptr;
    QLabel* Label14_ = nullptr;
    QLabel* RectHauteurUniteLg_ = nullptr;
    QLineEdit* RectLargeur_ = nullptr;
    QLabel* Label15_ = nullptr;
    QLabel* Label16_ = nullptr;
    QLabel* RectLargeurUniteLg_ = nullptr;
    Canevas* Canvas4_ = nullptr;
    QLineEdit* TubeRectHauteur_ = nullptr;
    QLabel* Label20_ = nullptr;
    QLabel* Label21_ = nullptr;
    QLabel* Label22_ = nullptr;
    QLabel* Label23_ = nullptr;
    QLineEdit* TubeRectLargeur_ = nullptr;
    QLabel* Label24_ = nullptr;
    QLabel* Label25_ = nullptr;
    QLineEdit* TubeRectEpaisseur_ = nullptr;
    QLabel* TubeRectHauteurUniteLg_ = nullptr;
    QLabel* TubeRectLargeurUniteLg_ = nullptr;
    QLabel* TubeRectEpaisseurUniteLg_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* SectionUniteLg2_ = nullptr;
    // Change its text through MontreCalcul rather than a plain setText: the base then keeps the
    // unrounded area beside the text, and LitChamps returns that value until the user types in the
    // field.
    QLineEdit* TFsection_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
};
