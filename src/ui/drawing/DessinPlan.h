#pragma once
// The drawing of a plane model (NDIM 2: plane truss, plane frame, plane stress and
// strain, solid of revolution), without any toolkit. The view is a uniform scale and a
// translation: a model point (x, y) is drawn at
//   px = XEcran + echX (x - VueX),  py = YEcran - echX (y - VueY),
// truncated toward zero (saturating), (VueX, VueY) the centre of the model's bounding
// box. The data view draws the elements, nodes, numbers, supports, loads and axes; the
// results view the amplified deformed shape over the grey initial shape, each element
// in the colour of its von Mises stress, a frame's beams as cubic deflected curves.
#include "ui/drawing/DessinModele.h"

#include <array>

class DessinPlan : public DessinModele {
public:
    // Binds the model and the kind (1 data, 2 results), makes the work matrices, has
    // the model compute its bounding box and fits the view to Largeur x Hauteur.
    void iGraphique2D(const std::shared_ptr<ElemFin>& modele, int64_t genre);
    void iGraphique(const std::shared_ptr<ElemFin>& modele, int64_t genre) override { iGraphique2D(modele, genre); }
    // The fit: the bounding box centred in the canvas beside the reserve on its right,
    // as large as that area less its margins allows (a usable size of at least one
    // pixel); for a solid of revolution the box reaches the axis r = 0, and the arrows
    // of the loads shown are fitted in with it. Discards any zoom and pan.
    void initGraph() override;

    void MakeProj(double a, double b, double c);
    void MakeTrans(double tx, double ty, double tz);
    void MakeEch(double ex, double ey);
    void MakeRotZ(double a);
    // The canvas point of a model point; false (and the point left far outside) when
    // either coordinate is not finite.
    bool Project(int64_t& px, int64_t& py, double x, double y) const;

    void DrawGraphDonnee(ListeDessin& g) override;
    void DrawGraphResult(ListeDessin& g) override;

    void DrawReact(ListeDessin& g, double x, double y, int64_t bx, int64_t by, int64_t br, double angle) const;
    void DrawFext(ListeDessin& g, double x, double y, double fx, double fy, double m) const;
    void DrawElemDon(ListeDessin& g, int64_t element, int64_t numero, bool initiale) const;
    void DrawElemRes(ListeDessin& g, int64_t element, double contrainte) const;
    void DrawElemPoutreU(ListeDessin& g, int64_t element, double contrainte) const;
    void DrawElemPoutre(ListeDessin& g, int64_t element, int64_t numero, double contrainte) const;
    // The arrows of DrawRepere and their letters.
    BoiteDessin BoiteAxes() const override { return {0, double(Hauteur - 130), 125, double(Hauteur)}; }
    // The canvas point of end `bout` (1 or 2) of computation element `element`, displaced.
    bool BoutDeforme(int64_t element, int64_t bout, PointDessin& p) const;
    void DrawFrep(ListeDessin& g, int64_t element, double qx, double qy) const;
    void DrawFrepRes(ListeDessin& g, int64_t premier, double qx, double qy) const;
    void DrawRepere(ListeDessin& g) const;
    void DrawAxePiece(ListeDessin& g) const;

    // The deflected beam: the cubic through the deformed ends (X1, Y1) and (X2, Y2)
    // leaving each end along the undeformed chord (vx, vy) turned by that end's
    // rotation, sampled at t = 0, L/10, ..., L (L the deformed chord). False, and
    // nothing, when the deformed ends coincide or a value is not finite.
    struct PointModele {
        double x = 0, y = 0;
    };
    static bool CourbePoutre(double X1, double Y1, double X2, double Y2, double vx, double vy, double rot1,
                             double rot2, std::array<PointModele, 11>& points);

    void EtatDessin(std::vector<uint64_t>& cle, const ListeDessin& g) const override;

protected:
    void RefaitProjection() override { MakeProj(echX * VueX, echX * VueY, echX); }

private:
    // The support's orientation: toward the other node of the first element at it.
    double AngleAppui(int64_t noeud, const std::vector<int64_t>& premierElement) const;
    std::vector<int64_t> PremiersElements() const;
    void Appuis(ListeDessin& g, bool deforme) const;
    void ForcesPonctuelles(ListeDessin& g, bool deforme) const;
    // The displaced place of user node n (model units).
    void PositionDeformee(int64_t n, double& x, double& y) const;
    // The canvas points of the user nodes as entered or displaced, into noeuds_.
    void ProjetteNoeuds(bool deforme);
    // The dots of the user nodes as entered or displaced, where they have room, and
    // there with the node numbers when asked.
    void Noeuds(ListeDessin& g, bool deforme, bool numeros);
    // Whether the model is drawn about an axis of revolution.
    bool Revolution() const;
    // The corners of the box and, while the loads are shown, their arrows' tips.
    void PointsAjustes(std::vector<PointAjuste>& points, double x0, double x1, double y0, double y1) const;
    // The element's nodes projected into chemin_ (displaced by ampli when `deforme`), sx
    // and sy their sums; false when a node is missing or unprojectable, or all lie outside.
    bool CheminElement(int64_t element, bool deforme, double& sx, double& sy) const;
    // The projection's coefficients, kept from MakeProj for the point-by-point work.
    // The outline of the element being drawn, kept from one element to the next.
    mutable std::vector<PointDessin> chemin_;
    std::vector<PointNoeud> noeuds_;
    double p11_ = 0, p12_ = 0, p13_ = 0, p21_ = 0, p22_ = 0, p23_ = 0;
};
