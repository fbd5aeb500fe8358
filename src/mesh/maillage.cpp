/*
 * Runs one meshing from refusal checks to finished tables. doMaillage checks the perimeter and
 * mesh size, moves both into a local frame, runs the stages through Etapes and then restores the
 * typed coordinates. Etapes empties the tables, divides the perimeter, adds inner points and joins
 * them into elements; each stage reads what the previous one left in the shared tables, so their
 * order is fixed. Progress window, wait cursor and running flag are members too, and each ending
 * has to release them.
 */
#include "mesh/maillage.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>

namespace {

// A few repaints a second keep the window alive without costing the mesh its time.
constexpr int64_t IntervalleEvenementsMs = 250;

// A steady clock, so a change of the system time can neither stall the repaints nor flood them.
int64_t MaintenantMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// Both are defined here because the header only declares IndexMaillage, and the unique_ptr holding
// it needs the complete type to destroy it.
maillage::maillage() = default;
maillage::~maillage() = default;

int64_t maillage::PointDeLigne(int64_t r) const
{
    // Rows inside the table take the direct read; others fall back to the checked one.
    const cArray& t = *PointsPerimetre;
    return TronqueVersZero((r >= 1 && r <= t.NbLignes && t.NbColonnes >= 1) ? t.Val(r, 1) : t.Get(r, 1));
}

void maillage::Marque(int64_t r, double v) { PointsPerimetre->Put(r, 2, v); }

void maillage::Evenements()
{
    const int64_t t = MaintenantMs();
    if (t - dernierEvenement_ < IntervalleEvenementsMs) return;
    dernierEvenement_ = t;
    ihm().DoEvents();
}

void maillage::Etape(const std::string& texte)
{
    Ihm& ui = ihm();
    if (!progression_) {
        ui.ProgressBegin();
        progression_ = true;
    }
    ui.ProgressText(texte);
    ui.ProgressShow();
    ui.DoEvents();
    // Events were just handled, so the interval of Evenements restarts from here.
    dernierEvenement_ = MaintenantMs();
}

void maillage::CacheProgression()
{
    if (enCours_ && progression_) ihm().ProgressHide();
}

void maillage::MontreProgression()
{
    if (enCours_ && progression_) ihm().ProgressShow();
}

// Separate from the C++ constructor, which leaves the four table pointers null; the methods here
// dereference them without a test.
void maillage::Constructor()
{
    auto table = [] {
        auto t = std::make_shared<cArray>();
        t->iArray(1, 2);
        return t;
    };
    Perimetre = table();
    Points = table();
    Elements = table();
    PointsPerimetre = table();
}

void maillage::RAZ()
{
    Elements->Raz();
    PointsPerimetre->Raz();
    Points->Raz();
    // These entries describe rows of PointsPerimetre, so they must go when that table is emptied.
    // Perimetre is input and stays.
    origines_.clear();
}

int64_t maillage::VerifTailleMaille()
{
    const double T = TailleMaille;
    const cArray& p = *Perimetre;
    // Not a number and infinity fail the first test, zero and negative sizes the second. The
    // coordinates are checked next, before the box is measured from them.
    if (!std::isfinite(T) || !(T > 0)) {
        Module1::AfficheErreur(Module1::erreur54());
        return 1;
    }
    for (int64_t i = 1; i <= p.NbLignes; ++i) {
        const double x = p.Get(i, 1), y = p.Get(i, 2);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            Module1::AfficheErreur(Module1::erreur55());
            return 1;
        }
        if (std::fabs(x) > CoordonneeMax || std::fabs(y) > CoordonneeMax) {
            Module1::AfficheErreur(Module1::erreur61());
            return 1;
        }
    }
    if (TailleDansLaLimite(T)) return 0;
    Module1::AfficheErreur(Module1::erreur56() + " " + Module1::TexteReelAffiche(Arrondi3(TailleMinimale(), 1)) + ".");
    return 1;
}

void maillage::Etendue(double& w, double& h, double& longueur) const
{
    const cArray& p = *Perimetre;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    longueur = 0;
    for (int64_t i = 1; i <= p.NbLignes; ++i) {
        const double x = p.Get(i, 1), y = p.Get(i, 2);
        // The first row seeds all four bounds; starting from 0 would stretch the box to the
        // origin.
        if (i == 1 || x < x0) x0 = x;
        if (i == 1 || x > x1) x1 = x;
        if (i == 1 || y < y0) y0 = y;
        if (i == 1 || y > y1) y1 = y;
        if (i > 1) longueur += DistancePoints(p.Get(i - 1, 1), p.Get(i - 1, 2), x, y);
    }
    w = x1 - x0, h = y1 - y0;
}

bool maillage::TailleDansLaLimite(double T) const
{
    // Points of the grid over the box and of the divided sides; the sweeps that make
    // the elements scan the same box at 5 to 14 times that density.
    double w, h, longueur;
    Etendue(w, h, longueur);
    const double L = double(MaxPoints);
    // For a 10 by 10 box, T = 0.1 gives 101 * 101 = 10201 grid points and passes; T = 0.03 gives
    // about 111800 and is refused.
    const double grille = (w / T + 1) * (h / T + 1), cotes = longueur / T;
    return std::isfinite(grille) && grille <= L && std::isfinite(cotes) && cotes <= L;
}

double maillage::TailleMinimale() const
{
    // The smallest T with (w/T + 1)(h/T + 1) <= L and longueur/T <= L.
    double w, h, longueur;
    Etendue(w, h, longueur);
    const double L = double(MaxPoints);
    double u;  // 1 / T
    if (w * h > 0) {
        // With u = 1/T the grid limit becomes w*h*u² + (w+h)*u + 1 - L <= 0, and the positive root
        // is the largest u allowed. For a 10 by 10 box u is about 31.5, so T is about 0.0317.
        const double b = w + h, c = 1 - L;
        u = (-b + std::sqrt(b * b - 4 * w * h * c)) / (2 * w * h);
    } else if (w + h > 0) {
        // A box without width or height has one row of points, so the condition is linear.
        u = (L - 1) / (w + h);
    } else {
        u = INFINITY;
    }
    return std::max(1 / u, longueur / L);
}

double maillage::AirePerimetre() const
{
    const cArray& p = *Perimetre;
    // About the first point, so that coordinates far from the origin keep their digits.
    const double x0 = p.Get(1, 1), y0 = p.Get(1, 2);
    double a = 0;
    // Cross products of successive corners, halved at the end: a counter-clockwise unit square
    // sums to 2 and gives 1. The closing row supplies the last side.
    for (int64_t i = 1; i < p.NbLignes; ++i)
        a += (p.Get(i, 1) - x0) * (p.Get(i + 1, 2) - y0) - (p.Get(i + 1, 1) - x0) * (p.Get(i, 2) - y0);
    return a / 2;
}

// Hands r back so that a caller can end with return Fin(r). It does not restore the typed
// coordinates; doMaillage does that.
int64_t maillage::Fin(int64_t r)
{
    LibereIndex();
    if (progression_) ihm().ProgressHide();
    ihm().WaitCursor(false);
    enCours_ = false;
    return r;
}

int64_t maillage::doMaillage()
{
    Ihm& ui = ihm();
    RatioMax = 0.13;
    progression_ = false;
    enCours_ = true;
    ElementsConstruits = false;
    const int64_t t0 = ui.Ticks();
    ui.WaitCursor(true);
    NbreErreurs = 0;

    const int64_t n = Perimetre->NbLignes;
    // A triangle plus its closing row is the smallest perimeter, hence four rows.
    if (n < 4) {
        // Fin comes before the message so that neither the progress window nor the wait cursor
        // stays up behind it.
        Fin(1);
        Module1::AfficheErreur(Module1::erreur59());
        return 1;
    }
    const double x1 = Perimetre->Get(1, 1), y1 = Perimetre->Get(1, 2);
    const double xn = Perimetre->Get(n, 1), yn = Perimetre->Get(n, 2);
    Etape(Module1::Message04());
    if (!(Module1::EgalApprox(x1, xn) && Module1::EgalApprox(y1, yn))) {
        Fin(1);
        Module1::AfficheErreur(Module1::erreur34());
        return 1;
    }
    // Refused before anything is emptied, so the model keeps its tables.
    CacheProgression();
    if (VerifTailleMaille() != 0) return Fin(1);
    // From here on Perimetre and TailleMaille may be local values, so each exit below goes through
    // DepuisRepereLocal first.
    VersRepereLocal();
    if (VerifPerimetreCroise() != 0 || VerifCoinsPerimetre() != 0) {
        // The stages have not run, so Points still holds its earlier contents, which must not be
        // shifted or scaled.
        DepuisRepereLocal(false);
        return Fin(1);
    }
    MontreProgression();
    try {
        const int64_t r = Etapes(t0);
        DepuisRepereLocal(true);
        return r;
    } catch (const std::bad_alloc&) {
        DepuisRepereLocal(true);
        // Nothing half built goes back to the model.
        ElementsConstruits = false;
        Fin(1);
        Module1::AfficheErreur(Module1::erreur06());
        return 1;
    }
}

void maillage::VersRepereLocal()
{
    const cArray& p = *Perimetre;
    tailleTapee_ = TailleMaille;
    double x0 = p.Get(1, 1), y0 = p.Get(1, 2), x1 = x0, y1 = y0;
    // x - o is exact for every x when all lie within a factor 2 of o, same sign.
    auto exacte = [](double o, double v) { return o > 0 ? v >= o / 2 && v <= 2 * o : v <= o / 2 && v >= 2 * o; };
    // Zero has no range of a factor 2 around it, so it cannot serve as an origin. With 10 as
    // origin, values from 5 to 20 qualify; one outside leaves that axis unshifted.
    bool ex = x0 != 0, ey = y0 != 0;
    for (int64_t i = 1; i <= p.NbLignes; ++i) {
        const double x = p.Get(i, 1), y = p.Get(i, 2);
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
        ex = ex && exacte(p.Get(1, 1), x);
        ey = ey && exacte(p.Get(1, 2), y);
    }
    origineX_ = ex ? p.Get(1, 1) : 0;
    origineY_ = ey ? p.Get(1, 2) : 0;
    const double taille = std::max(x1 - x0, y1 - y0);
    // Brings the larger dimension into 1 to 2: 0.3 has binary exponent -2, so the scale is 4 and
    // the size 1.2. The cap at 1000 keeps the scale finite for minute sizes.
    echelle_ = taille > 0 && taille < 1 ? std::ldexp(1.0, std::min(-std::ilogb(taille), 1000)) : 1;
    if (origineX_ == 0 && origineY_ == 0 && echelle_ == 1) return;
    // The typed table is kept aside and a copy is changed, so its owner never sees local values. A
    // non-null perimetreTape_ also marks the local frame as active.
    perimetreTape_ = Perimetre;
    auto local = std::make_shared<cArray>();
    local->Copie(p);
    for (int64_t i = 1; i <= local->NbLignes; ++i) {
        local->Put(i, 1, (p.Get(i, 1) - origineX_) * echelle_);
        local->Put(i, 2, (p.Get(i, 2) - origineY_) * echelle_);
    }
    Perimetre = local;
    TailleMaille *= echelle_;
}

void maillage::DepuisRepereLocal(bool pointsLocaux)
{
    if (!perimetreTape_) return;
    const double k = 1 / echelle_;
    cArray& t = *Points;
    for (int64_t i = 1; pointsLocaux && i <= t.NbLignes; ++i) {
        // Undoes the steps in reverse: scale first, then origin.
        t.Put(i, 1, t.Get(i, 1) * k + origineX_);
        t.Put(i, 2, t.Get(i, 2) * k + origineY_);
    }
    xmin = xmin * k + origineX_, xmax = xmax * k + origineX_;
    ymin = ymin * k + origineY_, ymax = ymax * k + origineY_;
    Perimetre = perimetreTape_;
    perimetreTape_.reset();
    // Restored from the saved value rather than divided back.
    TailleMaille = tailleTapee_;
    origineX_ = origineY_ = 0;
    echelle_ = 1;
}

int64_t maillage::Etapes(int64_t t0)
{
    Ihm& ui = ihm();
    RAZ();
    int64_t r = 0;
    // When Rectangles is false the call is skipped and r stays 0.
    if (Rectangles && (r = VerifPerimetreFlexPlaque()) != 0) return Fin(r);
    if ((r = CalculPerimetreDetail()) != 0) return Fin(r);
    if ((r = Verif2noeudsTropProche()) != 0) return Fin(r);
    if ((r = MarquagePointsLiaisons()) != 0) return Fin(r);
    Etape(Module1::Message05());
    if ((r = AjoutPointsMaillage()) != 0) return Fin(r);
    SupPointExternePerimetre();
    Etape(Module1::Message06());
    r = Rectangles ? AjoutElementsFlexPlaque() : AjoutElements();
    // A run that made no element leaves the model's tables as they were, and says why.
    // The places an element stage leaves open are named by the checks of the mesh
    // request, which refuse such a mesh.
    ElementsConstruits = Elements->NbLignes > 0;
    ui.ProgressHide();
    ui.WaitCursor(false);
    // The sign of the area chooses the message; the local frame cannot alter it, since it only
    // shifts and scales by a positive factor.
    if (!ElementsConstruits) Module1::AfficheErreur(AirePerimetre() < 0 ? Module1::erreur53() : Module1::erreur52());
    if (!Rectangles) {
        Etape(Module1::Message07());
        OptimisationElements();
        r = OptimisationPoints();
        ui.ProgressHide();
        ui.WaitCursor(false);
        if (r != 0) Module1::AfficheErreur(Module1::erreur33());
    }
    // The normal end does the work of Fin itself, the window and cursor having been released
    // above.
    LibereIndex();
    enCours_ = false;
    const int64_t t1 = ui.Ticks();
    return t1 - t0;
}
