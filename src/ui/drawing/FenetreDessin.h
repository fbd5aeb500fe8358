#pragma once
// What the plane and the space drawing windows share: the model they show (they close
// with its document window), the canvas Pict
// with the colour bar, the scale-top label and the stress unit over its top-right
// corner (the drawing fitted beside the bar while it shows), the amplification of the
// results under the drawing, the zoom and pan buttons
// and the five display switches (named for screen readers by their tooltips), the
// mouse wheel (pan, or zoom with Alt), the click on the scale top (the colour-code
// dialog), File > Close and the place and size kept for the next drawing window.
#include "ui/drawing/cGraphique.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ElemFin;
class EchelleCouleurs;
class QLabel;
class QPixmap;
class QPushButton;

class FenetreDessin : public QWidget {
    Q_OBJECT
public:
    ~FenetreDessin() override;

    // The model shown, shared with its document window and the other windows on it.
    std::shared_ptr<ElemFin> myElemFin;

    cGraphique* Pict() const { return Pict_; }
    EchelleCouleurs* EchCouleurs() const { return EchCouleurs_; }
    QLabel* TFContMax() const { return TFContMax_; }
    QLabel* Unite1() const { return Unite1_; }
    QLabel* STcarre() const { return STcarre_; }
    // Under the colour bar: what its colours measure, as the stress table names it.
    QLabel* Critere() const { return Critere_; }
    // Left of the bar's foot and of its middle, for a signed scale (bars): the stress
    // at its bottom, -top, and 0.
    QLabel* TFContMin() const { return TFContMin_; }
    QLabel* TFContZero() const { return TFContZero_; }
    // Under a results drawing: the factor its displacements are drawn magnified by.
    QLabel* Amplification() const { return Amplification_; }
    QPushButton* ButLoupe() const { return Bouton("ButLoupe"); }
    QPushButton* ButLoupe1() const { return Bouton("ButLoupe1"); }
    QPushButton* ButFlecheH() const { return Bouton("ButFlecheH"); }
    QPushButton* ButFlecheG() const { return Bouton("ButFlecheG"); }
    QPushButton* ButFlecheD() const { return Bouton("ButFlecheD"); }
    QPushButton* ButFlecheB() const { return Bouton("ButFlecheB"); }
    QPushButton* ButNumNoeud() const { return Bouton("ButNumNoeud"); }
    QPushButton* ButNumElt() const { return Bouton("ButNumElt"); }
    QPushButton* ButReact() const { return Bouton("ButReact"); }
    QPushButton* ButForce() const { return Bouton("ButForce"); }
    QPushButton* ButContrainte() const { return Bouton("ButContrainte"); }

    // ---- commands ----
    void ButLoupe_Pressed();
    void ButLoupe1_Pressed();
    void ButFlecheH_Pressed();
    void ButFlecheB_Pressed();
    void ButFlecheG_Pressed();
    void ButFlecheD_Pressed();
    void ButNumNoeud_Pressed();
    void ButNumElt_Pressed();
    void ButReact_Pressed();
    void ButForce_Pressed();
    void ButContrainte_Pressed();
    // The wheel in whole notches (positive away from the user, and to the left):
    // pans 20 pixels a notch, or with Alt zooms by 1.1 a notch (0.9 the other way).
    bool Pict_MouseWheel(int64_t cransX, int64_t cransY, bool alt);
    // Opens the colour-code dialog on the window's model; only what the dialog then
    // changes marks the document modified.
    bool TFContMax_MouseDown();
    bool _FileClose_Action();

    // The colour bar's height on a canvas `hauteurCanevas` high: as laid out
    // (`hauteur`, its top at `haut`), shortened so that its lower end keeps the gap
    // `bas` to the canvas's bottom edge; at least one pixel.
    static int HauteurBarre(int hauteur, int haut, int bas, int hauteurCanevas);

    // Shows the top of the colour scale in TFContMax, and the amplification.
    void MajEchelle();

    // Every drawing window on the model repaints: its data or results changed. A results
    // drawing whose results went out of date shows itself as the data view, title and
    // colour scale included, until the next calculation.
    static void ModeleModifie(const ElemFin* modele);
    // The title and the colour-scale controls of the view the canvas paints; the view
    // is fitted again when its deformed shape is not the one fitted.
    void MontreVue();

protected:
    FenetreDessin();
    // The binding of iwinGraph2D / iwinGraph3D: the model, the canvas, the unit label
    // and the states of the display switches.
    void Lie(const std::shared_ptr<ElemFin>& modele, int64_t genre);

    struct Place {
        int x, y, w, h;
    };
    // Laid out by the window classes, in their creation order.
    void PoseCanevas(cGraphique* pict, Place p, const std::string& bulle);
    // The colour bar, the scale top and the unit over the canvas, at their places in
    // the window as laid out for a window `largeur` wide; they keep their distance
    // from its right edge.
    void PoseEchelle(int largeur, Place barre, Place maximum, Place unite, Place carre);
    // A screen reader names the button `lu`, or by its tooltip's first sentence when `lu`
    // is empty: buttons that share a tooltip need their own names.
    QPushButton* PoseBouton(const char* nom, Place p, const std::shared_ptr<const QPixmap>& icone, const std::string& bulle,
                            void (FenetreDessin::*commande)(), bool bascule, const std::string& lu = std::string());
    // The stored place and size of the drawing windows.
    void Ouverture();

    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // The space window turns its view with the mouse; nothing in the plane window.
    virtual bool Pict_MouseDown(int, int) { return false; }
    virtual void Pict_MouseDrag(int, int) {}

private:
    QPushButton* Bouton(const char* nom) const;
    void Bascule(int64_t ElemFin::*drapeau, QPushButton* b);
    // Shows a switch pressed or not, without running its command.
    static void Montre(QPushButton* b, bool enfonce);
    void Range();
    // Tells the drawing which parts of the canvas the bar and the labels over it cover.
    void Couvertures();
    // Shows the signed scale's labels with the bar, for a model coloured by signed stress.
    void MontreSigne();
    void EnregistreGeometrie();

    cGraphique* Pict_ = nullptr;
    Place placePict_{0, 0, 0, 0};
    EchelleCouleurs* EchCouleurs_ = nullptr;
    Place barre_{0, 0, 0, 0};  // as laid out, in the canvas
    int basBarre_ = 0;
    QLabel* TFContMax_ = nullptr;
    QLabel* Unite1_ = nullptr;
    QLabel* STcarre_ = nullptr;
    QLabel* Critere_ = nullptr;
    QLabel* TFContMin_ = nullptr;
    QLabel* TFContZero_ = nullptr;
    QLabel* Amplification_ = nullptr;
    int largeurAmplification_ = 240;  // what its text asks
    struct Ancre {
        QWidget* w;
        int droite, y;
    };
    std::vector<Ancre> ancres_;
    int resteX_ = 0, resteY_ = 0;  // wheel units short of a notch
    int64_t genre_ = 0;  // as opened: 1 data, 2 results
};
