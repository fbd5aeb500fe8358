#pragma once
// Mesher of a closed perimeter, owned by a model: divides the perimeter by the mesh
// size, fills the inside with a grid of points, joins the points into counter-clockwise
// triangles (or axis-parallel rectangles when Rectangles is set) by sweeps of ever
// finer scan grids, then improves the triangles by side exchanges and smoothing.
// Every search has a plain form that scans its tables and an indexed form (bucket
// grids, a tree of the perimeter) that gives the same answers in near-linear time.
#include "common/cArray.h"
#include "common/Nombres.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct IndexMaillage;
struct CoinPerimetre;

class maillage {
public:
    maillage();
    virtual ~maillage();
    maillage(const maillage&) = delete;
    maillage& operator=(const maillage&) = delete;

    // The typed perimeter (x, y), the last row repeating the first; input.
    std::shared_ptr<cArray> Perimetre;
    // The mesh points (x, y): perimeter points first, then the interior points.
    std::shared_ptr<cArray> Points;
    // The elements: three point numbers counter-clockwise, or four for a rectangle
    // (lower-left, upper-left, lower-right, upper-right).
    std::shared_ptr<cArray> Elements;
    // The walk along the divided perimeter: point number, link mark (0 or 1).
    std::shared_ptr<cArray> PointsPerimetre;
    double TailleMaille = 0.0;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
    // Joins the points into axis-parallel rectangles of four points instead of
    // triangles (and skips the improvement of triangles); set by the mesh request.
    bool Rectangles = false;
    int64_t NbreErreurs = 0;
    // A new triangle must be of a quality strictly above this.
    double RatioMax = 0.0;

    // True when a run has made elements: only then do Points and Elements hold a mesh
    // worth taking back.
    bool ElementsConstruits = false;
    // False: every search scans its tables, as the plain algorithm reads.
    bool Indexe = true;

    // The most points a mesh may be asked for: beyond it a mesh size is refused as too
    // small for its perimeter, before anything is built.
    static constexpr int64_t MaxPoints = 100000;

    // Up to five points nearest a scan position: number, x, y, distance.
    struct Candidats {
        int n = 0;
        std::array<std::array<double, 4>, 5> e{};
    };

    // ---- plane geometry ----
    virtual int64_t ElementsCroises(int64_t a, int64_t b, int64_t c);
    virtual int64_t IntersectionSegments(int64_t a, int64_t b, int64_t c, int64_t d);
    virtual int64_t NoeudDansElement(int64_t a, int64_t b, int64_t c);
    virtual double ProduitVectoriel(double x, double y, double x1, double y1, double x2, double y2);
    virtual double ProduitScalaire(double x, double y, double x1, double y1, double x2, double y2);
    virtual double Orientation(double dx, double dy);
    virtual int64_t NoeudCite2fois(int64_t p, int64_t& premier, int64_t& second);
    virtual int64_t PointPerimetrePrecedent(int64_t r);
    virtual int64_t PointPerimetreSuivant(int64_t r);
    virtual int64_t DistanceTrou(int64_t r);
    virtual double angle3pts(int64_t a, int64_t b, int64_t c);
    virtual double angle3ptsXY(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual int64_t ExterieurElements(double x, double y);
    virtual int64_t InterieurPerimetre(double x, double y);

    virtual void Constructor();
    virtual int64_t CalculPerimetreDetail();
    virtual int64_t AjoutPointsMaillage();
    virtual int64_t PointProche(double x, double y);
    virtual void SupPointExternePerimetre();
    // One run: the ticks (1/60 s) it took, or 1 when it stopped early.
    virtual int64_t doMaillage();
    virtual int64_t AjoutElements();
    virtual void AjoutElement(int64_t a, int64_t b, int64_t c);
    virtual int64_t PointTresProche(double x, double y);
    virtual int64_t ElementCite2fois(int64_t a, int64_t b, int64_t c);
    virtual int64_t ElementSensTrigoSAV(int64_t a, int64_t b, int64_t c);
    virtual double SurfaceElementSAV(int64_t a, int64_t b, int64_t c);
    virtual void RAZ();
    virtual int64_t PointDansTriangle(double x, double y, int64_t& a, int64_t& b, int64_t& c);
    virtual int64_t MarquagePointsLiaisons();
    virtual int64_t VerifPerimetreFlexPlaque();
    virtual int64_t AjoutElementsFlexPlaque();
    virtual int64_t ExterieurElementsFlexPlaque(double x, double y);
    virtual int64_t Cherche4ptsProches(double x, double y, int64_t& c1, int64_t& c2, int64_t& c3, int64_t& c4);
    virtual int64_t ElementCite2fois(int64_t a, int64_t b, int64_t c, int64_t d);
    virtual void AjoutElement(int64_t c1, int64_t c2, int64_t c3, int64_t c4);
    virtual double QualiteTriangle(int64_t a, int64_t b, int64_t c);
    virtual double SommeCoordonnees(int64_t a, int64_t b, int64_t c);
    virtual int64_t NoeudProcheElt(int64_t a, int64_t b, int64_t c);
    virtual int64_t NoeudProcheDansElement(int64_t a, int64_t b, int64_t c, const Candidats& candidats);
    virtual int64_t NoeudProchePresElt(int64_t a, int64_t b, int64_t c, const Candidats& candidats);
    virtual int64_t NoeudPerimetrePrecedent(int64_t p);
    virtual int64_t noeudPerimetreSuivant(int64_t p);
    virtual int64_t Cherche3ptsProches(double x, double y, int64_t& p1, int64_t& p2, int64_t& p3);
    virtual int64_t OptimisationElements();
    virtual int64_t Verif2noeudsTropProche();
    virtual int64_t OptimisationPoints();

    // The refusal of a mesh size before a run: 0 when the size suits the perimeter,
    // else 1 after a message that says why (and, when it is too small, the limit and
    // the smallest size that would do).
    int64_t VerifTailleMaille();
    // The refusal of a perimeter whose sides cross: 0 when no two typed sides cross at
    // a point inside both, else 1 after a message naming the first such pair by the
    // lines of the typed perimeter.
    int64_t VerifPerimetreCroise();
    // The refusal of a perimeter that runs back along itself (a slit or a spike of no
    // width), of a corner sharper than AngleMinimal and of a clockwise perimeter: 0 when
    // none applies, else 1 after a message naming the lines.
    int64_t VerifCoinsPerimetre();
    // The coordinates of the perimeter may not exceed this size: their differences
    // squared and summed stay finite.
    static constexpr double CoordonneeMax = 1e150;
    // The sharpest corner meshed, in degrees: sharper ones are refused by name.
    static constexpr double AngleMinimal = 10;

private:
    // Coordinates of point i; outside the table, the checked read (a beep and 0).
    double X(int64_t i) const
    {
        return (i >= 1 && i <= Points->NbLignes) ? Points->Val(i, 1) : Points->Get(i, 1);
    }
    double Y(int64_t i) const
    {
        return (i >= 1 && i <= Points->NbLignes && Points->NbColonnes >= 2) ? Points->Val(i, 2) : Points->Get(i, 2);
    }
    // Corner c of element row r, fraction dropped.
    int64_t Coin(int64_t r, int64_t c) const
    {
        const cArray& e = *Elements;
        return TronqueVersZero((r >= 1 && r <= e.NbLignes && c >= 1 && c <= e.NbColonnes) ? e.Val(r, c) : e.Get(r, c));
    }
    // Point number of row r of PointsPerimetre (column 1, fraction dropped).
    int64_t PointDeLigne(int64_t r) const;
    void Marque(int64_t r, double v);
    // The stages of a run after its checks; every early end goes through Fin.
    int64_t Etapes(int64_t t0);
    // Signed area of the typed perimeter: positive when it runs counter-clockwise.
    double AirePerimetre() const;
    int64_t Fin(int64_t r);
    // A run works on coordinates taken from a point of the perimeter when that is exact
    // (far from the origin, where absolute ones lose their digits), and scaled by a
    // power of two (exact as well) when the part is smaller than 1: every rounding and
    // margin of the stages then sees a part of size 1 or more with digits to spare.
    void VersRepereLocal();
    // Back to the typed coordinates; the points too once the stages have made them.
    void DepuisRepereLocal(bool pointsLocaux);
    // The line of the typed perimeter that row r of PointsPerimetre comes from, as a
    // user reads it: "k" for the point of line k, "j-k" for a point dividing a side.
    std::string LigneTapee(int64_t r) const;

    // Lets the window repaint a few times a second at most.
    void Evenements();
    void Etape(const std::string& texte);
    // The progress window steps aside for a message of a stage, and comes back when the
    // run goes on.
    void CacheProgression();
    void MontreProgression();

    // Indexes of the current stage (none outside a stage).
    void LibereIndex();
    void IndexePoints();
    void IndexePerimetre();
    void IndexeTriangles();
    void IndexeRectangles();
    void DeplacePoint(int64_t i, double x, double y);
    // Whether (x, y) lies in a plate rectangle: strictly inside, or on a side too.
    bool DansUnRectangle(double x, double y, bool cotesCompris);
    bool PerimetreIndexe();
    void Voisins(int64_t p, int64_t& precedent, int64_t& suivant);
    int64_t InterieurCoin(double x, double y, int64_t k);
    CoinPerimetre CoinDeLigne(int64_t k);
    signed char VerdictCellule(int64_t cellule);

    // The guards of a new triangle (counter-clockwise a, b, c): one that holds a node
    // (inside or on a side, the points marked free aside) or crosses a side of the
    // perimeter cannot belong to a sound mesh.
    bool TriangleAdmis(int64_t a, int64_t b, int64_t c, const std::vector<char>* libres);
    bool NoeudSurTriangle(int64_t a, int64_t b, int64_t c, const std::vector<char>* libres);
    bool CoupePerimetre(int64_t a, int64_t b, int64_t c);
    void IndexeCotesPerimetre();
    // After the sweeps: closes the places they left uncovered and takes in the points
    // they left out; returns how many places are still open.
    int64_t BoucheTrous();
    bool BoucheBoucle(std::vector<int64_t> boucle, const std::vector<char>& libres);
    bool InserePoint(int64_t p);
    void RemplaceElement(int64_t r, int64_t a, int64_t b, int64_t c);

    // For each row of PointsPerimetre: k when it holds the point of typed line k, -k
    // when it holds a point dividing the side that ends at line k.
    std::vector<int64_t> origines_;
    // The same for each row of Points on the perimeter: where the point was made.
    std::vector<int64_t> originesPoints_;
    // The sides of the typed perimeter, each numbered by the line it ends at (2 to n):
    // for side i the next side of some length on the closed walk and the angle in
    // degrees the two make at their corner, and for line k the sides of some length
    // that end and start there (0 where there is none).
    std::vector<int64_t> coteSuivant_, coteArrivee_, coteDepart_;
    std::vector<double> angleCoin_;
    // Below this angle the points of a corner's two sides, at their ordinary spacing,
    // come within half a size of each other; above it only short sides bring them that
    // close, and those are refused.
    static constexpr double AngleCoinAigu = 60;
    void AnalyseCotes();
    // PointTresProche among the points `admis` accepts.
    int64_t PointTresProcheSi(double x, double y, const std::function<bool(int64_t)>& admis);
    // Whether two points made at origines o1 and o2 (as in origines_) lie on two sides
    // that meet at a sharp corner and share no side: the points that corner needs,
    // however close, and never one point.
    bool DeuxCotesDUnCoin(int64_t o1, int64_t o2) const;
    // The closest pair of rows of PointsPerimetre (below the last) holding different
    // points within `seuil` of each other, the pairs at a corner aside; false when none.
    bool PaireProche(double seuil, int64_t& i, int64_t& j, double& d);
    // The width and height of the perimeter's box, and its length.
    void Etendue(double& w, double& h, double& longueur) const;
    // Whether a mesh of size T keeps its grid and its divided sides within MaxPoints,
    // and the smallest size that does.
    bool TailleDansLaLimite(double T) const;
    double TailleMinimale() const;
    // The largest mesh size, in the typed units and to three digits, at which no two
    // points of the divided perimeter are within half a size of each other, starting
    // from a pair `d` apart; -1 when none was found.
    double TailleSansProches(double d);
    std::shared_ptr<cArray> perimetreTape_;
    double origineX_ = 0, origineY_ = 0, echelle_ = 1, tailleTapee_ = 0;

    std::unique_ptr<IndexMaillage> idx_;
    bool enCours_ = false;
    bool progression_ = false;
    int64_t dernierEvenement_ = 0;
};
