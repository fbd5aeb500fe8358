#pragma once
// The drawing of a space model (space truss, space frame, plate lying in z = 0),
// without any toolkit, in perspective:
//   cProj = RotX(rx) RotY(ry) RotZ(rz) Trans(-tx, -ty, 0) Pers(d) Ech(e, e, e)
// applied to (x, y, z, 1) gives (w1, w2, w3, w4) and the canvas point
//   px = trunc(XEcran + w1 / w4),  py = trunc(YEcran - w2 / w4).
// A point with w4 <= 0 (at or behind the eye) or a value that is not finite has no
// canvas point; a finite one is kept within +-2^50 pixels so that differences of two
// never overflow. The view turns about (VueX, VueY, 0); VueZ is the eye's distance.
#include "ui/drawing/DessinModele.h"

#include <array>

class DessinEspace : public DessinModele {
public:
    double ROTX = 0, ROTY = 0, ROTZ = 0;
    std::shared_ptr<matrice> cPers;

    // Binds the model and the kind, makes the work matrices, has the model compute its
    // bounding box and fits the view.
    void iGraphique3D(const std::shared_ptr<ElemFin>& modele, int64_t genre);
    void iGraphique(const std::shared_ptr<ElemFin>& modele, int64_t genre) override { iGraphique3D(modele, genre); }
    // The default view (10 and -20 degrees) with the bounding box fitted and centred
    // in the canvas beside the reserve on its right, the arrows of the loads shown
    // fitted in with it.
    void initGraph() override;
    // Turns the view by the given angles (radians) about x and y.
    void TourneVue(double dRotX, double dRotY);

    void MakeRotX(double a);
    void MakeRotY(double a);
    void MakeRotZ(double a);
    void MakeTrans(double tx, double ty, double tz);
    void MakeEch(double ex, double ey, double ez);
    void MakePers(double d);
    void MakeProj(double rx, double ry, double rz, double tx, double ty, double d, double e);
    // The canvas point of a model point; false when it has none (see above).
    bool Project(int64_t& px, int64_t& py, double x, double y, double z) const;

    void DrawGraphDonnee(ListeDessin& g) override;
    void DrawGraphResult(ListeDessin& g) override;

    void DrawElemDon(ListeDessin& g, int64_t e, int64_t numeros, bool gris);
    void DrawElemRes(ListeDessin& g, int64_t e, double contrainte);
    void DrawElemPoutreU(ListeDessin& g, int64_t e, double contrainte);
    void DrawElemPoutre(ListeDessin& g, int64_t k, int64_t e, double contrainte);
    BoiteDessin BoiteAxes() const override
    {
        int64_t ox = 0, oy = 0;
        OrigineRepere(ox, oy);
        return BoiteRepere(ox, oy);
    }
    // The canvas point of end `bout` (1 or 2) of computation element `element`, displaced.
    bool BoutDeforme(int64_t element, int64_t bout, PointDessin& p) const;

    // The local frame of a beam (columns x', y', z' in model axes) into cRotG: the
    // azimuth about Y times the elevation about Z, the frame the space frame model
    // turns its beams by. From the user tables / from the computation tables.
    void CalculRotGu(int64_t n);
    void CalculRotG(int64_t n);
    void DrawSectionU(ListeDessin& g, int64_t n, int64_t X, int64_t Y);
    void DrawSection(ListeDessin& g, int64_t n, int64_t X, int64_t Y);
    // The frame that a beam from (x1, y1, z1) to (x2, y2, z2) gets.
    static std::array<std::array<double, 3>, 3> Repere(double dx, double dy, double dz);

    void DrawReact(ListeDessin& g, double x, double y, double z, const std::array<int64_t, 6>& bloque) const;
    void DrawRotule3D(ListeDessin& g, double x, double y, double z) const;
    void DrawMasse3D(ListeDessin& g, double x, double y, double z) const;
    void DrawAppui3Dx(ListeDessin& g, double x, double y, double z) const;
    void DrawAppui3Dy(ListeDessin& g, double x, double y, double z) const;
    void DrawAppui3Dz(ListeDessin& g, double x, double y, double z) const;
    void DrawRrot3Dx(ListeDessin& g, double x, double y, double z) const;
    void DrawRrot3Dy(ListeDessin& g, double x, double y, double z) const;
    void DrawRrot3Dz(ListeDessin& g, double x, double y, double z) const;
    void DrawLine3D(ListeDessin& g, double x1, double y1, double z1, double x2, double y2, double z2) const;

    void DrawFext(ListeDessin& g, double x, double y, double z, const std::array<double, 6>& f) const;
    void DrawMomX(ListeDessin& g, double x, double y, double z, double m) const;
    void DrawMomY(ListeDessin& g, double x, double y, double z, double m) const;
    void DrawMomZ(ListeDessin& g, double x, double y, double z, double m) const;
    void DrawFrep(ListeDessin& g, int64_t e, double qx, double qy, double qz) const;
    void DrawFrepRes(ListeDessin& g, int64_t e0, double qx, double qy, double qz) const;
    void DrawRepere(ListeDessin& g) const;
    // The marker's origin on the canvas. The fit puts it at the first of its places
    // (100 pixels from the lower-left corner, then tucked into the lower-left,
    // upper-left, lower-right and, beside no colour bar, upper-right corners) where it
    // covers nothing of the fitted model: elements, nodes with their supports, loads.
    // Where none is free the model is fitted beside it, to its right or above it,
    // whichever draws it larger. It keeps its distance to its corner's edges.
    void OrigineRepere(int64_t& ox, int64_t& oy) const;
    // What the marker covers, its origin at (ox, oy): its arrows and their letters, with
    // a few pixels to spare.
    BoiteDessin BoiteRepere(int64_t ox, int64_t oy) const;

    // The model point of user node n as entered / displaced (z = 0 on a plate).
    void Position(int64_t n, double& x, double& y, double& z) const;
    void PositionDeformee(int64_t n, double& x, double& y, double& z) const;
    // The six blocked flags (translations, then rotations) of support row i and the six
    // components of load row i, in model axes, by the kind's columns.
    std::array<int64_t, 6> Blocages(int64_t i) const;
    std::array<double, 6> Composantes(int64_t i) const;

    void EtatDessin(std::vector<uint64_t>& cle, const ListeDessin& g) const override;

protected:
    // Automatic when contrainte5 is 1 to ten decimals.
    bool EchelleAuto() const override;
    void RefaitProjection() override { MakeProj(ROTX, ROTY, ROTZ, echX * VueX, echX * VueY, VueZ, echX); }
    bool Angles(double& rx, double& ry) const override
    {
        rx = ROTX;
        ry = ROTY;
        return true;
    }
    void PoseAngles(double rx, double ry) override
    {
        ROTX = rx;
        ROTY = ry;
    }

private:
    // The fit of the model into the canvas less `gauche` pixels on its left and `bas`
    // at its foot (beside the colour bar's reserve).
    void Ajuste(int64_t gauche, int64_t bas);
    // The offsets from the marker's origin of the tips of its X, Y and Z arrows, as drawn
    // (false for an axis with no canvas point).
    std::array<bool, 3> PointesRepere(std::array<std::array<int64_t, 2>, 3>& d) const;
    // Whether the box covers nothing of the model as the present view draws it.
    bool BoiteLibre(const BoiteDessin& b);
    struct PlaceRepere {
        bool droite = false, bas = true;  // the corner it is measured from
        int64_t dx = 100, dy = 100;
    };
    PlaceRepere repere_;
    // A symbol segment in the figure's own axes, placed at a node.
    enum class Pose { MoinsY, X, MoinsZ, Sx, Sy, Sz };
    void Figure(ListeDessin& g, double x, double y, double z, Pose pose, const double (*segments)[4], size_t n) const;
    void Sol(ListeDessin& g, double x, double y, double z, Pose pose, double profondeur) const;
    void Moment(ListeDessin& g, double x, double y, double z, double m, int axeU, int axeV, bool pointeAuDebut) const;
    void Section(ListeDessin& g, int64_t X, int64_t Y);
    void Appuis(ListeDessin& g, bool deforme) const;
    void Forces(ListeDessin& g, bool deforme) const;
    // The canvas points of the user nodes as entered or displaced, into noeuds_.
    void ProjetteNoeuds(bool deforme);
    // The columns of an element's nodes in the order of its outline (empty: 1..NNEL).
    std::vector<int64_t> OrdreContour() const;
    // The dots of the user nodes where they have room, in the colour in force, there
    // with their numbers when asked.
    void Noeuds(ListeDessin& g, bool deforme, bool numeros);
    bool Plaque() const;
    // The canvas point of a model point, not truncated; false when it has none.
    bool ProjetteReel(double& sx, double& sy, double x, double y, double z) const;
    // The tips of the arrows of the loads shown, for the fit: from the point (ox, oy).
    void PointsAjustes(std::vector<PointAjuste>& points, double ox, double oy, double diagonale) const;

    // The projection's rows 1, 2 and 4, kept from MakeProj for the point-by-point work.
    double p_[3][4] = {};
    double rotG_[3][3] = {};
    std::vector<PointDessin> chemin_;
    std::vector<PointNoeud> noeuds_;
};
