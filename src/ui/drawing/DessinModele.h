#pragma once
// What every drawing of a model shares, without any toolkit: the view state (margins,
// screen origin, scale, view centre, the work matrices of the projection, the display
// kind and the visibility band), the fixed colours, the stress colour scale, the symbol
// primitives (node discs, labels, supports, arrows, arcs, framed values) and the silent
// reading of the model that the drawings go through. The plane drawing (DessinPlan) and
// the space drawing derive from it; a canvas (cGraphique) holds one and paints the
// ListeDessin that it fills.
//
// A canvas asks Dessine for its strokes: they are made anew only when what they show
// changed (the model's tables, results, amplification, scale or display options, the
// view or the canvas), so a repaint of the same view costs the painting alone; the
// element stresses are kept for the model's tables and results as they stand.
//
// Stress colour: hue 300 * (1 - s / c) degrees, clamped to 0 (red, s >= c) .. 300
// (magenta, s <= 0), c the model's contrainte4; a top of 0 or a stress that is not
// finite gives the bottom of the scale. A kind whose stress has a sign (a bar's normal
// stress) is coloured by it over -c .. c, tension red, compression magenta, zero in the
// middle of the bar.
#include "ui/drawing/ListeDessin.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ElemFin;
class cArray;
class matrice;

class DessinModele {
public:
    DessinModele();
    virtual ~DessinModele();
    DessinModele(const DessinModele&) = delete;
    DessinModele& operator=(const DessinModele&) = delete;

    // ---- view state ----
    int64_t dXEg = 0, dXEcran = 0, dXEd = 0;
    int64_t dYEh = 0, dYEcran = 0, dYEb = 0;
    int64_t XEcran = 0, YEcran = 0;
    double echX = 0, echY = 0, echZ = 0;
    // The model drawn, shared with its document window and every other window on it.
    std::shared_ptr<ElemFin> cElFin;
    std::shared_ptr<matrice> cTrans, cRotX, cRotZ, cRotY, cEch, cProj, cPint;
    int64_t TypeAff = 0;  // 1 the model's data, 2 its results
    std::shared_ptr<matrice> cRotG;
    double VueX = 0, VueY = 0, VueZ = 0;
    int64_t Marge = 0;
    // The canvas in pixels; its widget sets it before fitting and before each paint.
    int64_t Largeur = 0, Hauteur = 0;
    // Pixels along the canvas's right edge that the fit leaves to the colour bar.
    int64_t ReserveDroite = 0;
    // Parts of the canvas that its window covers (the colour bar, its top, unit and
    // caption): the labels keep clear of them, so that none is cut or run into them.
    std::vector<BoiteDessin> Couverts;

    // ---- drawing ----
    // The strokes of the picture into g (emptied first), unless g already holds them
    // for the model and the view as they stand: true when they were made anew.
    bool Dessine(ListeDessin& g);
    // The whole picture of one paint: the data (kind 1) or the results (kind 2). A
    // results drawing of a model whose results are out of date shows its data.
    virtual void Event_Paint(ListeDessin& g);
    virtual void DrawGraphDonnee(ListeDessin& g);
    virtual void DrawGraphResult(ListeDessin& g);
    // Binds the model and the kind and fits the view (the kinds' own initialisers).
    virtual void iGraphique(const std::shared_ptr<ElemFin>& modele, int64_t genre);
    // Fits the view to the canvas.
    virtual void initGraph();
    // Where the axes marker stands on the canvas (empty for none).
    virtual BoiteDessin BoiteAxes() const { return {}; }
    // After a resize: fits the view to the canvas's new size and puts back what the
    // user made of the last fit, its zoom, its pan from the fitted place and (space)
    // its turns.
    void AjusteEnGardantLaVue();

    // ---- view commands ----
    // Scale times `facteur` (ignored unless positive and finite), kept within
    // ZoomMin .. ZoomMax times the fitted scale; the projection follows.
    void Zoom(double facteur);
    static constexpr double ZoomMin = 1e-3, ZoomMax = 1e5;
    // Moves the drawing by (dx, dy) pixels.
    void Deplace(int64_t dx, int64_t dy);
    // The screen origin held within +-BorneEcran, far inside the integer range, so
    // that a fit on a node at the end of the doubles or any number of pans never
    // overflows it.
    static constexpr int64_t BorneEcran = int64_t(1) << 40;
    static int64_t OrigineBornee(int64_t x) { return std::max(-BorneEcran, std::min(BorneEcran, x)); }
    // The mouse wheel in whole notches (positive away from the user, and to the left):
    // 20 pixels a notch; with Alt a zoom of 1.1 a notch away from the user, 0.9 toward
    // (Alt turns a vertical wheel into a horizontal one on some systems: either serves).
    void Molette(int64_t cransX, int64_t cransY, bool alt);
    // The keyboard: each held arrow pans 20 pixels, "+" and "-" zoom by 1.1 and 0.9.
    // Always taken.
    bool Touche(bool gauche, bool droite, bool bas, bool haut, const std::string& texte);

    // ---- colours ----
    static Couleur redcolor() { return {255, 0, 0}; }
    static Couleur graycolor() { return {190, 190, 190}; }
    static Couleur BlackColor() { return {0, 0, 0}; }
    static Couleur GreenColor() { return {0, 255, 0}; }
    static Couleur magentacolor() { return {130, 84, 209}; }
    static Couleur blueColor() { return {22, 33, 204}; }
    static Couleur yellowColor() { return {255, 234, 22}; }
    // Hue (fraction of the circle) of stress s on a scale topped by c.
    static double TeinteContrainte(double s, double c);
    void SelectCouleur(ListeDessin& g, double s) const;
    // The hue of a signed stress s on the scale -c .. c.
    static double TeinteContrainteSignee(double s, double c);
    // Whether the model's elements are coloured by a signed stress: those whose written
    // stress is not the equivalent one.
    bool EchelleSignee() const { return cElFin && EchelleSignee(*cElFin); }
    static bool EchelleSignee(const ElemFin& m);
    // What the colours measure, as the stress table names it.
    static std::string TitreEchelle(const ElemFin& m);
    // Hue of row `ligne` (0 at the top) of a colour bar `hauteur` rows high: the same
    // scale, red at the top, the bottom row just short of magenta.
    static double TeinteEchelle(int64_t ligne, int64_t hauteur);
    // Whether a canvas point is within the canvas widened by Marge (bounds inclusive).
    bool InAffichage(int64_t x, int64_t y) const;

    // ---- symbols, at canvas points ----
    void DrawPoint(ListeDessin& g, int64_t x, int64_t y) const;
    void DrawPointGray(ListeDessin& g, int64_t x, int64_t y) const;
    // A number, and a value in its box (DrawDble), are written only where they fit
    // beside the labels already written (ListeDessin::TexteLibre, ValeurLibre).
    void DrawNum(ListeDessin& g, int64_t x, int64_t y, int64_t n) const;
    void DrawVal(ListeDessin& g, int64_t x, int64_t y, double v) const;
    void DrawAppui(ListeDessin& g, int64_t x, int64_t y, double angle) const;
    void DrawMasse(ListeDessin& g, int64_t x, int64_t y, double angle) const;
    void DrawRotule(ListeDessin& g, int64_t x, int64_t y) const;
    void DrawRrot(ListeDessin& g, int64_t x, int64_t y, double angle) const;
    void DrawMom(ListeDessin& g, int64_t x, int64_t y, double m, double angle) const;
    void DrawArc(ListeDessin& g, int64_t x, int64_t y, int64_t r, int64_t a1, int64_t a2) const;
    void DrawFleche(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const;
    void DrawCom(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const;
    void DrawComRep(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const;
    void DrawMixteFin(ListeDessin& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2) const;
    void DrawDble(ListeDessin& g, int64_t x, int64_t y, double v) const;

    // ---- element labels ----
    // An element's number (0 for none) and value, written together once every element
    // is drawn (PoseEtiquettes), over them all: the most stressed bar first, each at
    // the first of its anchors where both fit, so that a crowded bar tries other places
    // along itself before it goes without; a mesh's in the elements' order. The number is DrawNum's point and the value DrawDble's,
    // each at its offset from the anchor.
    struct EtiquetteElement {
        int64_t numero = 0;
        bool valeur = false;
        double v = 0;
        PointDessin decalageNumero, decalageValeur;
        std::vector<PointDessin> ancres;
    };
    void DiffereEtiquette(EtiquetteElement e) const { etiquettes_.push_back(std::move(e)); }
    void PoseEtiquettes(ListeDessin& g);
    // Anchors along the canvas segment a-b: its middle, then by turns on either side of
    // it out to a fifth of the way from its ends.
    static std::vector<PointDessin> AncresLeLong(PointDessin a, PointDessin b);

    // ---- fit ----
    // A point that the fit keeps in the canvas: a model point's place in pixels at
    // scale 1 from the view centre (x to the right, y down), and how far beyond it a
    // symbol of fixed pixel size (a load's arrow) reaches at any scale.
    struct PointAjuste {
        double x = 0, y = 0, ox = 0, oy = 0;
    };
    // The largest scale, at most `plus`, at which the points at scale * (x, y) + (ox,
    // oy) span at most largeur x hauteur pixels, but not below a third of `plus` (the
    // symbols then reach past the edge rather than the model shrink away); (mx, my) the
    // middle of their span at that scale.
    static double EchelleAjustee(const std::vector<PointAjuste>& points, double largeur, double hauteur, double plus,
                                 double& mx, double& my);
    // A results drawing fits the deformed shape with the initial one, so that a slender
    // model's deflection stays in the window: the box (x0..x1, y0..y1, z0..z1) grows to
    // hold every computation node at its place plus ampli times its displacement (a
    // plate's nodes rise by their deflection alone). Without valid results, or in a
    // data drawing, the box stays as it is. Remembers what it fitted.
    void EtendDeformee(double& x0, double& x1, double& y0, double& y1, double& z0, double& z1);
    // The largest displacement of a computation node as a results drawing shows it, in
    // pixels at the present scale and amplification (a plate's by its deflection); 0
    // without valid results.
    double DeplacementDessine();
    // Under this many pixels the deformed shape cannot be told from the initial one.
    static constexpr double DeplacementVisible = 3;
    // Whether the deformed shape drawn now is not the one last fitted (the results came
    // or went, or the amplification changed): the window then fits again.
    bool DeformeeChangee() const;

    // ---- node dots ----
    // A node's dot is drawn only when no other node of its elements lies within
    // EcartPoints pixels of it on the canvas, so that a dense mesh shows the colours
    // of its elements rather than a mat of dots; a node of no element keeps its dot.
    static constexpr double EcartPoints = 12;
    struct PointNoeud {
        int64_t x = 0, y = 0;
        bool ok = false;  // projected
    };
    // From the canvas points of user nodes 1..NNTu (entry 0 unused): which have room
    // for their dot.
    const std::vector<uint8_t>& PointsEspaces(const std::vector<PointNoeud>& points);

    // ---- outlines ----
    // Whether the canvas points of an element lie at least EcartPoints apart, each from
    // each: only then are its outline and its number told from its neighbours'.
    static bool Distinct(const std::vector<PointDessin>& sommets);
    // The sides (node pairs, the smaller first) that one user element alone has: the
    // outline of the mesh. `ordre` gives the columns of an element's NNEL nodes in the
    // order of its outline, or is empty for 1..NNEL. Kept while the tables stand.
    const std::vector<std::array<int64_t, 2>>& AretesBord(const std::vector<int64_t>& ordre);
    // Those sides in black between the canvas points of their nodes (entry 0 unused),
    // unless both ends lie off the band: a mesh too fine for its outlines keeps the
    // outline of its shape.
    void DrawBord(ListeDessin& g, const std::vector<PointNoeud>& points, const std::vector<int64_t>& ordre);

    // ---- reading the model, never beeping ----
    // Results that match the current tables: calculated, and the computation tables
    // and the solution sized for them.
    bool ResultatsValides() const;
    // The cell, or 0 (and ok false) outside the table.
    static double Cellule(const cArray* t, int64_t r, int64_t c, bool* ok = nullptr);
    // The node number in a cell, 0 unless it is a row of the user node table.
    int64_t NoeudU(const cArray* t, int64_t r, int64_t c) const;
    // Displacement of a computation node / of a user node along ddl; 0 when the
    // reference does not hold.
    double DeplacementCalcul(int64_t noeud, int64_t ddl) const;
    double DeplacementUtilisateur(int64_t noeud, int64_t ddl) const;
    // The stress array of user element e by the kind's rule (a frame's beam as a whole).
    void ContrainteElement(int64_t e, std::array<double, 21>& s) const;
    // The stress that colours each user element (index 7, von Mises, or the signed one
    // of EchelleSignee), once per paint; with the automatic scale, contrainte4 becomes
    // the largest von Mises stress (a bar's |normal stress|).
    const std::vector<double>& ContraintesDessinees();
    // The stress written on user element e, with its sign where the kind gives one (a
    // bar's); read from the values ContraintesDessinees made, 0 outside them.
    double ContrainteEcrite(int64_t e) const;
    // The automatic top: the largest von Mises stress of the model's user elements by
    // the same rule as the colours (0 without results).
    static double EchelleAutomatique(ElemFin& m);

    // What the stresses are computed from: the model's tables (each by its identity
    // and revision) and the figures that the calculation and the stresses read.
    void EtatModele(std::vector<uint64_t>& cle) const;
    // What the picture is made from: the model's state, its display options,
    // amplification and scale, the number format, the canvas, its font and the view.
    virtual void EtatDessin(std::vector<uint64_t>& cle, const ListeDessin& g) const;

protected:
    // Whether the model's colour scale is automatic: contrainte5 exactly 1.
    virtual bool EchelleAuto() const;
    // Rebuilds the projection after the scale changed.
    virtual void RefaitProjection() {}
    // The view's turns, for the space drawing: false for a plane one.
    virtual bool Angles(double&, double&) const { return false; }
    virtual void PoseAngles(double, double) {}
    // The screen origin of the last fit.
    int64_t xAjuste_ = 0, yAjuste_ = 0;
    // The scale of the last fit, which bounds the zoom.
    double echAjuste_ = 0;
    // The deformed shape the last fit held: none, or that of this amplification.
    bool deformeeAjustee_ = false;
    double ampliAjuste_ = 0;
    std::vector<double> contraintes_, ecrites_;
    // Gathered while the elements are drawn, written by PoseEtiquettes.
    mutable std::vector<EtiquetteElement> etiquettes_;

private:
    // The stresses of contraintes_ and their largest, for the model state cleContraintes_.
    std::vector<uint64_t> cleContraintes_, cleModele_, cleVue_;
    double plusGrande_ = 0;
    // The state that the list last filled by Dessine was made from, and that list.
    std::vector<uint64_t> cleDessin_;
    uint64_t listeFaite_ = 0;  // the Marque of that list when it was made
    std::vector<uint8_t> espaces_;
    std::vector<uint64_t> cleBord_;
    // The largest displacement, in model units, and the model's revision it is of.
    uint64_t revisionDeplacement_ = 0;
    double plusGrandDeplacement_ = 0;
    std::vector<std::array<int64_t, 2>> bord_;
    std::vector<double> proche_;
};
