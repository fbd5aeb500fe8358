// Perimeter preparation: the plate's side checks, the division of the sides, the
// refusal of points too close and the link marks.
#include "mesh/maillage.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "mesh/GeometrieMaillage.h"
#include "mesh/GrilleElements.h"
#include "mesh/IndexMaillage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

int64_t maillage::VerifPerimetreFlexPlaque()
{
    const cArray& p = *Perimetre;
    const double T = TailleMaille;
    // The sides that are not whole numbers of mesh sizes, said together once all are
    // known: a side refused outright ends the check first.
    std::string multiples;
    int64_t prec = 1;
    for (int64_t i = 2; i <= p.NbLignes; ++i) {
        const double dx = p.Get(i, 1) - p.Get(prec, 1), dy = p.Get(i, 2) - p.Get(prec, 2);
        const double L = std::sqrt(dx * dx + dy * dy);
        if (Module1::EgalApprox(L, 0)) {
            CacheProgression();
            Module1::AfficheErreurNum2(Module1::erreur35(), i - 1, i);
            return 1;
        }
        if (!Module1::EgalApprox(dx, 0) && !Module1::EgalApprox(dy, 0)) {
            CacheProgression();
            Module1::AfficheErreurNum2(Module1::erreur36(), i - 1, i);
            return 1;
        }
        const double r = L / T;
        if (!Module1::EgalApprox(r, std::round(r)))
            multiples += (multiples.empty() ? "" : ", ") + Module1::TexteEntier(i - 1) + "-" + Module1::TexteEntier(i);
        prec = i;
    }
    if (!multiples.empty()) {
        CacheProgression();
        Module1::AfficheErreur(Module1::MaillagePlaqueMultiples() + multiples);
        MontreProgression();
    }
    return 0;
}

namespace {

// Direction angle of (dx, dy), from 0 to 2 pi.
double Direction(double dx, double dy)
{
    const double a = std::atan2(dy, dx);
    return a < 0 ? a + 2 * M_PI : a;
}

// Counter-clockwise turn from direction a to direction b, from 0 to 2 pi.
double Tour(double a, double b) { return b >= a ? b - a : b - a + 2 * M_PI; }

// Two passages of the perimeter through one point, each given by the directions it
// comes from and goes to: they cross when the second has one direction on each side
// of the first. One that shares a direction with the other touches it and goes on
// beside it (a link to a hole, travelled out and back).
bool PassagesCroises(double a1, double b1, double a2, double b2)
{
    auto confondues = [](double u, double v) {
        const double t = Tour(u, v);
        return t < 1e-9 || t > 2 * M_PI - 1e-9;
    };
    for (double u : {a2, b2})
        for (double v : {a1, b1})
            if (confondues(u, v)) return false;
    const double ouverture = Tour(b1, a1);
    return (Tour(b1, a2) < ouverture) != (Tour(b1, b2) < ouverture);
}

} // namespace

int64_t maillage::VerifPerimetreCroise()
{
    const cArray& p = *Perimetre;
    const int64_t n = p.NbLignes;
    auto x = [&](int64_t k) { return p.Get(k, 1); };
    auto y = [&](int64_t k) { return p.Get(k, 2); };
    auto confondus = [&](int64_t a, int64_t b) { return x(a) == x(b) && y(a) == y(b); };
    // Side k runs from line k to line k + 1; one of no length crosses nothing.
    std::vector<int64_t> cotes;
    double x0 = x(1), y0 = y(1), x1 = x0, y1 = y0;
    for (int64_t k = 1; k <= n; ++k) {
        x0 = std::min(x0, x(k)), x1 = std::max(x1, x(k));
        y0 = std::min(y0, y(k)), y1 = std::max(y1, y(k));
        if (k < n && !confondus(k, k + 1)) cotes.push_back(k);
    }
    const double taille = std::max(x1 - x0, y1 - y0);
    GrilleElements grille(x0, y0, x1, y1, std::max(taille / std::sqrt(double(cotes.size()) + 1), 1e-300));
    for (int64_t k : cotes)
        grille.Ajoute(k, std::min(x(k), x(k + 1)), std::min(y(k), y(k + 1)), std::max(x(k), x(k + 1)),
                      std::max(y(k), y(k + 1)));

    // The crossing to name: the one whose lines come first.
    std::pair<int64_t, int64_t> premiere{0, 0};
    std::string lignes;
    auto cote = [](int64_t k) { return Module1::TexteEntier(k) + "-" + Module1::TexteEntier(k + 1); };
    auto retient = [&](int64_t a, std::string ta, int64_t b, std::string tb) {
        if (a > b) std::swap(a, b), std::swap(ta, tb);
        if (premiere.first != 0 && std::make_pair(a, b) >= premiere) return;
        premiere = {a, b};
        lignes = ta + ", " + tb;
    };

    // Two sides crossing at a point inside both.
    for (int64_t i : cotes)
        grille.Parcourt(std::min(x(i), x(i + 1)), std::min(y(i), y(i + 1)), std::max(x(i), x(i + 1)),
                        std::max(y(i), y(i + 1)), [&](int64_t j) {
                            if (j > i && CroisementFranc(x(i), y(i), x(i + 1), y(i + 1), x(j), y(j), x(j + 1), y(j + 1)))
                                retient(i, cote(i), j, cote(j));
                        });

    // The perimeter passing through a point of itself: the directions of the passage
    // at line k of the closed walk over lines 1 to n - 1, its repeats at once skipped.
    const int64_t m = n - 1;
    auto voisin = [&](int64_t k, int64_t pas) {
        for (int64_t v = k, t = 0; t < m; ++t) {
            v = (v - 1 + pas + m) % m + 1;
            if (!confondus(v, k)) return v;
        }
        return int64_t(0);
    };
    struct Passage {
        int64_t ligne;
        double vient, va;
    };
    std::map<std::pair<double, double>, std::vector<Passage>> parPoint;
    for (int64_t k = 1; k <= m; ++k) {
        const int64_t a = voisin(k, -1), b = voisin(k, 1);
        if (a == 0 || confondus(k, k == 1 ? m : k - 1)) continue;
        const Passage ps{k, Direction(x(a) - x(k), y(a) - y(k)), Direction(x(b) - x(k), y(b) - y(k))};
        parPoint[{x(k), y(k)}].push_back(ps);
        // Through a side, between its ends.
        grille.Parcourt(x(k), y(k), x(k), y(k), [&](int64_t i) {
            if (confondus(k, i) || confondus(k, i + 1)) return;
            if (CoteDeLigne(x(k), y(k), x(i), y(i), x(i + 1), y(i + 1)) != 0 ||
                !(ScalaireArrondi(x(k), y(k), x(i), y(i), x(i + 1), y(i + 1)) > 0) ||
                !(ScalaireArrondi(x(k), y(k), x(i + 1), y(i + 1), x(i), y(i)) > 0))
                return;
            if (PassagesCroises(Direction(x(i) - x(k), y(i) - y(k)), Direction(x(i + 1) - x(k), y(i + 1) - y(k)),
                                ps.vient, ps.va))
                retient(k, Module1::TexteEntier(k), i, cote(i));
        });
    }
    // Through a point typed twice.
    for (const auto& [point, passages] : parPoint)
        for (size_t u = 0; u < passages.size(); ++u)
            for (size_t v = u + 1; v < passages.size(); ++v)
                if (PassagesCroises(passages[u].vient, passages[u].va, passages[v].vient, passages[v].va))
                    retient(passages[u].ligne, Module1::TexteEntier(passages[u].ligne), passages[v].ligne,
                            Module1::TexteEntier(passages[v].ligne));

    if (premiere.first == 0) return 0;
    Module1::AfficheErreur(Module1::erreur60() + lignes);
    return 1;
}

int64_t maillage::PointTresProche(double x, double y)
{
    return PointTresProcheSi(x, y, [](int64_t) { return true; });
}

int64_t maillage::PointTresProcheSi(double x, double y, const std::function<bool(int64_t)>& admis)
{
    const double r = TailleMaille / 5;
    if (idx_ && idx_->points) {
        int64_t best = 0;
        idx_->points->Parcourt(x, y, r, [&](const GrillePoints::Entree& e) {
            if ((best == 0 || e.i < best) && DistancePoints(e.x, e.y, x, y) <= r && admis(e.i)) best = e.i;
        });
        return best;
    }
    for (int64_t i = 1; i <= Points->NbLignes; ++i)
        if (DistancePoints(X(i), Y(i), x, y) <= r && admis(i)) return i;
    return 0;
}

int64_t maillage::CalculPerimetreDetail()
{
    const cArray& p = *Perimetre;
    const double T = TailleMaille;
    Points->Raz();
    PointsPerimetre->Raz();
    Points->AddLigne(1);
    PointsPerimetre->AddLigne(1);
    Points->Put(1, 1, p.Get(1, 1));
    Points->Put(1, 2, p.Get(1, 2));
    PointsPerimetre->Put(1, 1, 1);
    origines_.assign(2, 1);
    originesPoints_.assign(2, 1);
    AnalyseCotes();
    LibereIndex();
    IndexePoints();

    // Where each point was made: the side it divides (0 for a typed point), its rank on
    // it and the side's parts, and how far along the walk it lies.
    struct Division {
        int64_t cote, rang, parts;
    };
    std::vector<Division> divisions(2, Division{0, 0, 0});
    std::vector<double> abscisses(2, 0.0);
    double tour = 0;
    for (int64_t i = 2; i <= p.NbLignes; ++i)
        tour += DistancePoints(p.Get(i - 1, 1), p.Get(i - 1, 2), p.Get(i, 1), p.Get(i, 2));
    auto egaux = [&](int64_t k, int64_t l) { return p.Get(k, 1) == p.Get(l, 1) && p.Get(k, 2) == p.Get(l, 2); };

    auto place = [&](double x, double y, int64_t origine, double abscisse, const Division& division) {
        origines_.push_back(origine);
        // A point takes the number of one within T/5 only where the walk from that one is
        // as short (a short side, a vertex typed near the last), or where it is that point
        // (typed twice, or dividing the same side walked back). Two parts of the walk that
        // come that close from further along it are a notch or a strip too narrow to mesh:
        // kept apart, they are refused by their distance. The walk is measured from where
        // the earlier point was made, so that merges do not chain across a notch's end.
        auto admis = [&](int64_t i) {
            const size_t u = size_t(i);
            if (u >= originesPoints_.size()) return true;
            // Near a sharp corner the points of its two sides lie that close: they stay apart.
            if (DeuxCotesDUnCoin(origine, originesPoints_[u])) return false;
            if (X(i) == x && Y(i) == y) return true;
            const Division& d = divisions[u];
            if (d.cote > 0 && division.cote > 0 && d.parts == division.parts &&
                d.rang + division.rang == division.parts && egaux(d.cote - 1, division.cote) &&
                egaux(d.cote, division.cote - 1))
                return true;
            const double ecart = std::fabs(abscisse - abscisses[u]);
            return std::min(ecart, tour - ecart) <= T / 5;
        };
        const int64_t k = PointTresProcheSi(x, y, admis);
        int64_t num = k;
        if (k == 0) {
            Points->AddLigne(Points->NbLignes + 1);
            num = Points->NbLignes;
            Points->Put(num, 1, x);
            Points->Put(num, 2, y);
            originesPoints_.push_back(origine);
            divisions.push_back(division);
            abscisses.push_back(abscisse);
            if (idx_ && idx_->points) idx_->points->Ajoute(num, x, y);
        }
        PointsPerimetre->AddLigne(PointsPerimetre->NbLignes + 1);
        PointsPerimetre->Put(PointsPerimetre->NbLignes, 1, double(num));
    };

    int64_t prec = 1;
    double parcouru = 0;
    for (int64_t i = 2; i <= p.NbLignes; ++i) {
        const double xp = p.Get(prec, 1), yp = p.Get(prec, 2);
        const double xi = p.Get(i, 1), yi = p.Get(i, 2);
        const double dx = xi - xp, dy = yi - yp;
        const double L = std::sqrt(dx * dx + dy * dy);
        const int64_t n = T > 0 ? ArrondiEntier(L / T - 1) : 0;
        if (n >= 1) {
            const double qx = dx / double(n + 1), qy = dy / double(n + 1);
            for (int64_t j = 1; j <= n; ++j)
                place(xp + double(j) * qx, yp + double(j) * qy, -i, parcouru + L * double(j) / double(n + 1),
                      Division{i, j, n + 1});
        }
        parcouru += L;
        place(xi, yi, i, parcouru, Division{0, 0, 0});
        prec = i;
    }
    LibereIndex();
    return 0;
}

bool maillage::PaireProche(double seuil, int64_t& pi, int64_t& pj, double& pd)
{
    const int64_t N = PointsPerimetre->NbLignes;
    pi = pj = 0;
    pd = 0;
    const bool origines = origines_.size() == size_t(N) + 1;
    // Distances equal but for their rounding (the sides of a regular polygon) name the
    // pair met first along the walk.
    auto retient = [&](int64_t i, int64_t j, double d) {
        if (origines && DeuxCotesDUnCoin(origines_[size_t(i)], origines_[size_t(j)])) return;
        const bool egale = std::fabs(d - pd) <= 1e-9 * pd;
        if (pi == 0 || (d < pd && !egale) || (egale && std::make_pair(i, j) < std::make_pair(pi, pj)))
            pi = i, pj = j, pd = d;
    };
    const int64_t nb = Points->NbLignes;
    bool horsTable = false;
    for (int64_t r = 1; r <= N - 1 && !horsTable; ++r) {
        const int64_t p = PointDeLigne(r);
        horsTable = p < 1 || p > nb;
    }
    if (!Indexe || horsTable) {
        for (int64_t i = 1; i <= N - 2; ++i)
            for (int64_t j = i + 1; j <= N - 1; ++j) {
                const int64_t a = PointDeLigne(i), b = PointDeLigne(j);
                if (a == b) continue;
                const double d = DistancePoints(X(a), Y(a), X(b), Y(b));
                if (d <= seuil) retient(i, j, d);
            }
        return pi != 0;
    }
    // For each row, the later rows (below N) holding another point within the threshold.
    std::unordered_map<int64_t, std::vector<int64_t>> lignes;
    for (int64_t r = 1; r <= N - 1; ++r) lignes[PointDeLigne(r)].push_back(r);
    LibereIndex();
    IndexePoints();
    const GrillePoints& g = *idx_->points;
    for (int64_t i = 1; i <= N - 2; ++i) {
        const int64_t a = PointDeLigne(i);
        const double xa = X(a), ya = Y(a);
        g.Parcourt(xa, ya, seuil, [&](const GrillePoints::Entree& e) {
            if (e.i == a) return;
            const double d = DistancePoints(xa, ya, e.x, e.y);
            if (d > seuil) return;
            auto it = lignes.find(e.i);
            if (it == lignes.end()) return;
            for (auto j = std::upper_bound(it->second.begin(), it->second.end(), i); j != it->second.end(); ++j)
                retient(i, *j, d);
        });
    }
    LibereIndex();
    return pi != 0;
}

double maillage::TailleSansProches(double d)
{
    // Sizes in the typed units, three digits: the division of the sides, and so the
    // pairs, change with the size, so each candidate is divided and checked in turn, as
    // long as its divided sides stay within the limit of points.
    const double k = echelle_;
    double w, h, longueur;
    Etendue(w, h, longueur);
    // The run's tables come back however the trials end.
    struct Reprise {
        maillage& m;
        const double taille;
        const std::shared_ptr<cArray> points, perimetre;
        const std::vector<int64_t> origines, originesPoints;
        ~Reprise()
        {
            m.TailleMaille = taille;
            m.Points = points;
            m.PointsPerimetre = perimetre;
            m.origines_ = origines;
            m.originesPoints_ = originesPoints;
        }
    } reprise{*this, TailleMaille, Points, PointsPerimetre, origines_, originesPoints_};
    Points = std::make_shared<cArray>();
    Points->iArray(0, std::max<int64_t>(reprise.points->NbColonnes, 2));
    PointsPerimetre = std::make_shared<cArray>();
    PointsPerimetre->iArray(0, std::max<int64_t>(reprise.perimetre->NbColonnes, 2));
    double resultat = -1, limite = 2 * d / k;
    for (int essai = 0; essai < 10; ++essai) {
        const double t = Arrondi3(limite, -1);
        if (!(t > 0) || !(longueur / (t * k) <= double(MaxPoints))) break;
        TailleMaille = t * k;
        CalculPerimetreDetail();
        int64_t i = 0, j = 0;
        double d2 = 0;
        if (!PaireProche(TailleMaille / 2, i, j, d2)) {
            resultat = t;
            break;
        }
        limite = std::min(t, 2 * d2 / k);
    }
    return resultat;
}

int64_t maillage::Verif2noeudsTropProche()
{
    int64_t i = 0, j = 0;
    double d = 0;
    if (!PaireProche(TailleMaille / 2, i, j, d)) return 0;
    CacheProgression();
    const double taille = TailleSansProches(d);
    std::string suite = !(taille > 0)                          ? Module1::MaillageProchesDistance()
                        : TailleDansLaLimite(taille * echelle_) ? Module1::MaillageProches()
                                                                : Module1::MaillageProchesLimite();
    auto remplace = [&](const char* cle, const std::string& valeur) {
        const size_t p = suite.find(cle);
        if (p != std::string::npos) suite.replace(p, 2, valeur);
    };
    remplace("%1", Module1::TexteReelAffiche(Arrondi3(d / echelle_)));
    remplace("%2", Module1::TexteReelAffiche(taille));
    Module1::AfficheErreur(Module1::erreur38() + LigneTapee(i) + ", " + LigneTapee(j) + suite);
    return 1;
}

std::string maillage::LigneTapee(int64_t r) const
{
    // Rows of a walk that this run did not divide are all that can be named.
    if (origines_.size() != size_t(PointsPerimetre->NbLignes) + 1 || r < 1 || size_t(r) >= origines_.size())
        return Module1::TexteEntier(r);
    const int64_t k = origines_[size_t(r)];
    return k > 0 ? Module1::TexteEntier(k) : Module1::TexteEntier(-k - 1) + "-" + Module1::TexteEntier(-k);
}

int64_t maillage::MarquagePointsLiaisons()
{
    const int64_t N = PointsPerimetre->NbLignes;
    // First pass: a row is marked when its point occurs in another row.
    if (Indexe) {
        std::unordered_map<int64_t, int64_t> compte;
        for (int64_t r = 1; r <= N; ++r) ++compte[PointDeLigne(r)];
        for (int64_t r = 1; r <= N; ++r)
            if (compte[PointDeLigne(r)] > 1) Marque(r, 1);
    } else {
        for (int64_t i = 1; i <= N; ++i)
            for (int64_t j = 1; j <= N; ++j)
                if (i != j && PointDeLigne(i) == PointDeLigne(j)) {
                    Marque(i, 1);
                    Marque(j, 1);
                }
    }
    // Second pass: only the rows strictly inside a run of marked rows keep the mark.
    bool dansSuite = false;
    for (int64_t r = 1; r <= N; ++r) {
        if (PointsPerimetre->Get(r, 2) == 1) {
            if (!dansSuite) {
                Marque(r, 0);
                dansSuite = true;
            }
        } else if (dansSuite) {
            Marque(r - 1, 0);
            dansSuite = false;
        }
    }
    return 0;
}
