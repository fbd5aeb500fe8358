/*
 * Turns drawing calls into strokes appended to one vector, with polygon points and label
 * characters kept in two shared stores that a stroke refers to by start and count. Lines and
 * polygons are clipped on entry, while ellipses and labels are kept or dropped by their anchor
 * point. Labels that must not collide first go through Place, which searches a grid of the boxes
 * already placed. Vide also forgets the covered areas, so these have to be declared again before
 * the next labels.
 */
#include "ui/drawing/ListeDessin.h"

#include <algorithm>
#include <cmath>

namespace {

bool Fini(double v) { return std::isfinite(v); }

// Expects a fraction from 0 to 1 and rounds to the nearest step, a half upwards: 0.5 gives 127.5,
// hence 128.
uint8_t Octet(double f) { return static_cast<uint8_t>(std::lround(f * 255.0)); }

}  // namespace

// Splits the circle into six sectors in which one channel is full, one is nil and the third rises
// with f or falls with q. A hue of 0.25 gives h6 = 1.5, sector 1 and q = 0.5, so (128, 255, 0).
Couleur CouleurTeinte(double teinte)
{
    if (!Fini(teinte) || teinte < 0.0 || teinte > 1.0) teinte = 0.0;
    const double h6 = teinte * 6.0;
    int secteur = static_cast<int>(std::floor(h6));
    const double f = h6 - secteur;
    // A hue of exactly 1 lands in sector 6 with f at 0; folded to sector 0 it is red again, where
    // the default case would give magenta.
    secteur %= 6;
    const double q = 1.0 - f;
    switch (secteur) {
    case 0: return {255, Octet(f), 0};
    case 1: return {Octet(q), 255, 0};
    case 2: return {0, 255, Octet(f)};
    case 3: return {0, Octet(q), 255};
    case 4: return {Octet(f), 0, 255};
    default: return {255, 0, Octet(q)};
    }
}

namespace {

uint64_t NouvelleMarque()
{
    static uint64_t derniere = 0;
    return ++derniere;
}

}  // namespace

ListeDessin::ListeDessin(int64_t largeur, int64_t hauteur)
    : largeur_(largeur), hauteur_(hauteur), marque_(NouvelleMarque())
{
}

// Strokes already in the list keep the clipping of the old size; the label grid is adapted later,
// inside Place.
void ListeDessin::Taille(int64_t largeur, int64_t hauteur)
{
    largeur_ = largeur;
    hauteur_ = hauteur;
}

void ListeDessin::Vide()
{
    traces_.clear();
    points_.clear();
    textes_.clear();
    places_.clear();
    couverts_.clear();
    // The cells hold indices into places_, so both must be emptied together. Clearing cell by cell
    // keeps their storage and the grid's dimensions.
    for (std::vector<int32_t>& c : cases_) c.clear();
    marque_ = NouvelleMarque();
    couleur_ = Couleur{};
    plume_ = 1;
}

ListeDessin::Trace ListeDessin::Nouveau(Sorte sorte) const
{
    Trace t;
    t.sorte = sorte;
    t.couleur = couleur_;
    t.plume = plume_;
    return t;
}

bool ListeDessin::PointDansBande(double x, double y) const
{
    return Fini(x) && Fini(y) && x >= -Bande && x <= double(largeur_) + Bande && y >= -Bande &&
           y <= double(hauteur_) + Bande;
}

void ListeDessin::Ligne(double x1, double y1, double x2, double y2)
{
    if (!Fini(x1) || !Fini(y1) || !Fini(x2) || !Fini(y2)) return;
    // Liang-Barsky against the widened canvas: what lies inside is drawn as given.
    const double xmin = -Bande, ymin = -Bande, xmax = double(largeur_) + Bande, ymax = double(hauteur_) + Bande;
    // t0 and t1 bound the part of the line that is kept, as fractions of its length. On a canvas
    // 800 wide, a level line from x = -8000 to 8000 enters at t0 = 4000 / 16000 = 0.25 and leaves
    // at t1 = 12800 / 16000 = 0.8, so it is stored from -4000 to 4800.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: there is no crossing to divide for, and the line is either wholly
        // outside it or not limited by it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return;
            if (r < t1) t1 = r;
        }
    }
    Trace t = Nouveau(Sorte::Ligne);
    t.x1 = t0 > 0.0 ? x1 + t0 * dx : x1;
    t.y1 = t0 > 0.0 ? y1 + t0 * dy : y1;
    t.x2 = t1 < 1.0 ? x1 + t1 * dx : x2;
    t.y2 = t1 < 1.0 ? y1 + t1 * dy : y2;
    traces_.push_back(t);
}

void ListeDessin::Polygone(Sorte sorte, const std::vector<PointDessin>& points, Couleur fond)
{
    for (const PointDessin& p : points)
        if (!Fini(p.x) || !Fini(p.y)) return;
    // Sutherland-Hodgman against the four sides of the widened canvas.
    const double bornes[4] = {-Bande, double(largeur_) + Bande, -Bande, double(hauteur_) + Bande};
    travail_ = points;
    // Each pass cuts the polygon left by the previous one against one side: left, right, top, then
    // bottom.
    for (int cote = 0; cote < 4 && !travail_.empty(); ++cote) {
        const bool surX = cote < 2;
        const bool mini = cote % 2 == 0;
        const double b = bornes[cote];
        auto dedans = [&](const PointDessin& p) {
            const double v = surX ? p.x : p.y;
            return mini ? v >= b : v <= b;
        };
        // Called only for two points on opposite sides of the limit, so the divisor is never zero.
        auto coupe = [&](const PointDessin& a, const PointDessin& c) {
            const double va = surX ? a.x : a.y, vc = surX ? c.x : c.y;
            const double t = (b - va) / (vc - va);
            return surX ? PointDessin{b, a.y + t * (c.y - a.y)} : PointDessin{a.x + t * (c.x - a.x), b};
        };
        travail2_.clear();
        const size_t n = travail_.size();
        for (size_t i = 0; i < n; ++i) {
            const PointDessin& cur = travail_[i];
            // The point before the first is the last one, which closes the polygon.
            const PointDessin& prec = travail_[(i + n - 1) % n];
            const bool dc = dedans(cur), dp = dedans(prec);
            // Entering adds the crossing and then the point, staying inside adds the point,
            // leaving adds the crossing alone.
            if (dc) {
                if (!dp) travail2_.push_back(coupe(prec, cur));
                travail2_.push_back(cur);
            } else if (dp) {
                travail2_.push_back(coupe(prec, cur));
            }
        }
        travail_.swap(travail2_);
    }
    if (travail_.empty()) return;
    Trace t = Nouveau(sorte);
    t.fond = fond;
    t.debut = static_cast<int32_t>(points_.size());
    t.nombre = static_cast<int32_t>(travail_.size());
    points_.insert(points_.end(), travail_.begin(), travail_.end());
    traces_.push_back(t);
}

void ListeDessin::Contour(const std::vector<PointDessin>& points) { Polygone(Sorte::Contour, points); }
void ListeDessin::Surface(const std::vector<PointDessin>& points) { Polygone(Sorte::Surface, points); }
void ListeDessin::Bordee(const std::vector<PointDessin>& points, Couleur fond) { Polygone(Sorte::Bordee, points, fond); }

void ListeDessin::Disque(double x, double y, double l, double h)
{
    // Tests the corner of the box alone; the size is stored unclipped, in x2 and y2.
    if (!PointDansBande(x, y)) return;
    Trace t = Nouveau(Sorte::Disque);
    t.x1 = x;
    t.y1 = y;
    t.x2 = l;
    t.y2 = h;
    traces_.push_back(t);
}

void ListeDessin::Cercle(double x, double y, double l, double h)
{
    if (!PointDansBande(x, y)) return;
    Trace t = Nouveau(Sorte::Cercle);
    t.x1 = x;
    t.y1 = y;
    t.x2 = l;
    t.y2 = h;
    traces_.push_back(t);
}

void ListeDessin::AjouteTexte(Sorte sorte, double x, double y, const std::string& texte)
{
    if (!PointDansBande(x, y)) return;
    Trace t = Nouveau(sorte);
    t.x1 = x;
    t.y1 = y;
    t.debut = static_cast<int32_t>(textes_.size());
    t.nombre = static_cast<int32_t>(texte.size());
    textes_ += texte;
    traces_.push_back(t);
}

void ListeDessin::Texte(double x, double y, const std::string& texte) { AjouteTexte(Sorte::Texte, x, y, texte); }
void ListeDessin::Valeur(double x, double y, const std::string& texte) { AjouteTexte(Sorte::Valeur, x, y, texte); }

BoiteDessin ListeDessin::BoiteTexte(double x, double y, std::string_view texte) const
{
    return {x, y - metrique_.ascent, x + metrique_.Largeur(texte), y + metrique_.descent};
}

BoiteDessin ListeDessin::BoiteValeur(double x, double y, std::string_view texte) const
{
    const double w = std::trunc(metrique_.Largeur(texte)), h = std::trunc(metrique_.hauteur);
    return {x, y, x + w + 7, y + h + 7};
}

BoiteDessin ListeDessin::Boite(const Trace& t) const
{
    return t.sorte == Sorte::Valeur ? BoiteValeur(t.x1, t.y1, VueTexte(t)) : BoiteTexte(t.x1, t.y1, VueTexte(t));
}

bool ListeDessin::Place(const BoiteDessin& b, bool pose)
{
    const double w = double(largeur_), h = double(hauteur_);
    // Written as a negation so that a box with a NaN edge also counts as off the canvas.
    if (!(b.x1 > 0 && b.x0 < w && b.y1 > 0 && b.y0 < h)) return true;
    // Cut by the edge, or under what covers the canvas: it would not be read whole.
    if (b.x0 < 0 || b.y0 < 0 || b.x1 > w || b.y1 > h) return false;
    for (const BoiteDessin& c : couverts_)
        if (c.Coupe(b)) return false;
    // Clamps to the grid, because the box widened by the gap may pass the canvas's edge: with 25
    // columns, x = 805 falls in column 24.
    auto borne = [](double v, int64_t n) { return std::max<int64_t>(0, std::min<int64_t>(n - 1, int64_t(v / kCase))); };
    auto cases = [&](const BoiteDessin& d, auto&& f) {
        const int64_t c0 = borne(d.x0, colonnes_), c1 = borne(d.x1, colonnes_);
        const int64_t r0 = borne(d.y0, rangees_), r1 = borne(d.y1, rangees_);
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c)
                if (!f(cases_[size_t(r * colonnes_ + c)])) return false;
        return true;
    };
    const int64_t colonnes = std::max<int64_t>(1, int64_t(std::ceil(w / kCase)));
    const int64_t rangees = std::max<int64_t>(1, int64_t(std::ceil(h / kCase)));
    // Cells are found by row times columns, so a change of either count makes the old layout
    // unusable.
    if (colonnes != colonnes_ || rangees != rangees_) {
        // Another canvas size: the grid is laid anew over the labels placed.
        colonnes_ = colonnes;
        rangees_ = rangees;
        cases_.assign(size_t(colonnes * rangees), {});
        for (size_t i = 0; i < places_.size(); ++i)
            cases(places_[i].boite, [i](std::vector<int32_t>& c) { c.push_back(int32_t(i)); return true; });
    }
    // A line's height of the canvas's colours between two labels of different things.
    // A trial stands for the first label of a thing of its own.
    const uint64_t groupe = pose && enGroupe_ ? groupe_ : groupe_ + 1;
    // A label outside a group takes a number of its own, so it keeps the full gap from the one
    // before; a trial leaves the counter alone.
    if (pose && !enGroupe_) ++groupe_;
    const double e = Ecart();
    const BoiteDessin large{b.x0 - e, b.y0 - e, b.x1 + e, b.y1 + e};
    // Labels are filed under their bare boxes and looked up with the widened one, so the gap
    // counts once. With a gap of 15, a box ending at x = 128 refuses another group's label
    // starting at 140 on the same row, but accepts one of its own group there.
    const bool libre = cases(large, [&](const std::vector<int32_t>& c) {
        for (int32_t i : c) {
            const Placee& p = places_[size_t(i)];
            if (p.boite.Coupe(p.groupe == groupe ? b : large)) return false;
        }
        return true;
    });
    if (!libre || !pose) return libre;
    const auto n = static_cast<int32_t>(places_.size());
    places_.push_back({b, groupe_});
    cases(b, [n](std::vector<int32_t>& c) { c.push_back(n); return true; });
    return true;
}

// Not const, since even a trial may lay the grid anew.
bool ListeDessin::Libre(const BoiteDessin& b) { return Place(b, false); }

bool ListeDessin::TexteLibre(double x, double y, const std::string& texte)
{
    // The band is tested before Place, otherwise a label that AjouteTexte then drops could keep
    // its place and block others.
    if (!PointDansBande(x, y) || !Place(BoiteTexte(x, y, texte))) return false;
    AjouteTexte(Sorte::Texte, x, y, texte);
    return true;
}

bool ListeDessin::ValeurLibre(double x, double y, const std::string& texte)
{
    if (!PointDansBande(x, y) || !Place(BoiteValeur(x, y, texte))) return false;
    AjouteTexte(Sorte::Valeur, x, y, texte);
    return true;
}
