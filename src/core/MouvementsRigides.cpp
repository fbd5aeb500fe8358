#include "core/MouvementsRigides.h"

#include "common/Nombres.h"
#include "common/PagesLarges.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

using Colonne = std::vector<double>;

double Scalaire(const Colonne& a, const Colonne& b)
{
    double s = 0.0;
    for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// s[i] = x[i]·y[i] over n rows, in row order, for M pairs of columns in one pass.
template <size_t M>
void Produits(const double* const* x, const double* const* y, size_t n, double* s)
{
    double somme[M] = {};
    for (size_t r = 0; r < n; ++r)
        for (size_t i = 0; i < M; ++i) somme[i] += x[i][r] * y[i][r];
    for (size_t i = 0; i < M; ++i) s[i] = somme[i];
}

// y[i] -= c[i]·u over n rows, for M columns in one pass.
template <size_t M>
void Retranche(const double* u, double* const* y, const double* c, size_t n)
{
    for (size_t r = 0; r < n; ++r) {
        const double v = u[r];
        for (size_t i = 0; i < M; ++i) y[i][r] -= c[i] * v;
    }
}

// f(M, debut) over [0, m) in groups of at most four, M known when compiled.
template <class F>
void ParGroupes(size_t m, F&& f)
{
    for (size_t debut = 0; debut < m; debut += 4) {
        switch (std::min<size_t>(m - debut, 4)) {
        case 1: f(std::integral_constant<size_t, 1>(), debut); break;
        case 2: f(std::integral_constant<size_t, 2>(), debut); break;
        case 3: f(std::integral_constant<size_t, 3>(), debut); break;
        default: f(std::integral_constant<size_t, 4>(), debut); break;
        }
    }
}

// The nodes' representatives, joined along the elements.
int64_t Racine(std::vector<int64_t>& parent, int64_t n)
{
    while (parent[static_cast<size_t>(n)] != n) {
        parent[static_cast<size_t>(n)] = parent[static_cast<size_t>(parent[static_cast<size_t>(n)])];
        n = parent[static_cast<size_t>(n)];
    }
    return n;
}

// The smallest singular value of the columns `h` and its right singular vector, by
// one-sided Jacobi rotations (accurate for the small values that matter here). `h` is
// overwritten.
double PlusPetiteValeur(std::vector<Colonne>& h, std::vector<double>& vecteur)
{
    const size_t k = h.size();
    std::vector<std::vector<double>> v(k, std::vector<double>(k, 0.0));
    for (size_t i = 0; i < k; ++i) v[i][i] = 1.0;
    for (int balayage = 0; balayage < 60; ++balayage) {
        bool tourne = false;
        for (size_t i = 0; i + 1 < k; ++i)
            for (size_t j = i + 1; j < k; ++j) {
                const double a = Scalaire(h[i], h[i]), b = Scalaire(h[j], h[j]), g = Scalaire(h[i], h[j]);
                if (g == 0.0 || std::fabs(g) <= 1e-15 * std::sqrt(a * b)) continue;
                tourne = true;
                const double z = (b - a) / (2 * g);
                const double t = (z >= 0 ? 1.0 : -1.0) / (std::fabs(z) + std::sqrt(1 + z * z));
                const double c = 1 / std::sqrt(1 + t * t), s = c * t;
                for (size_t r = 0; r < h[i].size(); ++r) {
                    const double x = h[i][r], y = h[j][r];
                    h[i][r] = c * x - s * y;
                    h[j][r] = s * x + c * y;
                }
                for (size_t r = 0; r < k; ++r) {
                    const double x = v[i][r], y = v[j][r];
                    v[i][r] = c * x - s * y;
                    v[j][r] = s * x + c * y;
                }
            }
        if (!tourne) break;
    }
    size_t p = 0;
    double plus = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < k; ++i) {
        const double s = std::sqrt(Scalaire(h[i], h[i]));
        if (s < plus) {
            plus = s;
            p = i;
        }
    }
    vecteur = k > 0 ? v[p] : std::vector<double>();
    return plus;
}

}  // namespace

double MouvementsRigides::Composante(const GenreModele& g, int64_t mouvement, const double r[3], int64_t ddl)
{
    if (ddl < 1 || ddl > 6 || mouvement < 1 || mouvement > 6) return 0.0;
    const int64_t sens = g.sensDdl[ddl - 1];
    const int64_t mesure = std::llabs(sens);
    if (mesure < 1 || mesure > 6) return 0.0;
    const double signe = sens < 0 ? -1.0 : 1.0;
    // A translation moves every node along its axis and turns none.
    if (mouvement <= 3) return mesure == mouvement ? signe : 0.0;
    // A rotation ω about axis a turns every node by ω and moves it by ω × r.
    const int64_t a = mouvement - 3;
    if (mesure >= 4) return mesure - 3 == a ? signe : 0.0;
    double w[3] = {0.0, 0.0, 0.0};
    w[a - 1] = 1.0;
    const double u[3] = {w[1] * r[2] - w[2] * r[1], w[2] * r[0] - w[0] * r[2], w[0] * r[1] - w[1] * r[0]};
    return signe * u[mesure - 1];
}

bool MouvementsRigides::Cherche(const ElemFin& m)
{
    mouvement = 0;
    noeud = 0;
    parties = false;
    marge = std::numeric_limits<double>::infinity();
    const GenreModele& g = m.Genre();
    const int64_t ndln = m.NDLN;
    if (!m.cCONEC || !m.cCORG || !m.cIVK || ndln < 1 || ndln > 6 || m.cIVK->NbColonnes < 1) return false;
    const int64_t nnt = std::min(m.NNT, m.cCORG->NbLignes);
    if (nnt < 1) return false;

    // The kind's motions: its rigid translations (by the axis their dof measures), then
    // its rigid rotations.
    std::vector<int64_t> mouvements;
    for (const int64_t d : g.ddlRigides) {
        const int64_t axe = d >= 1 && d <= ndln ? std::llabs(g.sensDdl[d - 1]) : 0;
        if (axe >= 1 && axe <= 3) mouvements.push_back(axe);
    }
    const size_t translations = mouvements.size();
    for (const int64_t a : g.rotationsRigides)
        if (a >= 1 && a <= 3) mouvements.push_back(3 + a);
    const size_t nm = mouvements.size();
    if (nm == 0) return false;

    // The parts: the nodes the elements join.
    std::vector<int64_t> parent(static_cast<size_t>(nnt) + 1);
    std::iota(parent.begin(), parent.end(), int64_t{0});
    std::vector<char> utilise(static_cast<size_t>(nnt) + 1, 0);
    const int64_t nnel = std::min(m.NNEL, m.cCONEC->NbColonnes);
    const int64_t nelt = std::min(m.NELT, m.cCONEC->NbLignes);
    for (int64_t e = 1; e <= nelt; ++e) {
        int64_t premier = 0;
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t n = TronqueVersZero(m.cCONEC->Val(e, i));
            if (n < 1 || n > nnt) continue;
            utilise[static_cast<size_t>(n)] = 1;
            if (premier == 0)
                premier = n;
            else
                parent[static_cast<size_t>(Racine(parent, n))] = Racine(parent, premier);
        }
    }
    // Each part's nodes, in increasing order, the parts by their lowest node.
    std::vector<int64_t> partie(static_cast<size_t>(nnt) + 1, -1);
    std::vector<std::vector<int64_t>> noeuds;
    for (int64_t n = 1; n <= nnt; ++n) {
        if (!utilise[static_cast<size_t>(n)]) continue;
        int64_t& p = partie[static_cast<size_t>(Racine(parent, n))];
        if (p < 0) {
            p = static_cast<int64_t>(noeuds.size());
            noeuds.emplace_back();
        }
        noeuds[static_cast<size_t>(p)].push_back(n);
    }
    parties = noeuds.size() > 1;

    const int64_t dim = std::min<int64_t>({m.NDIM, m.cCORG->NbColonnes, 3});
    const matrice& ivk = *m.cIVK;
    auto bloque = [&](int64_t n, int64_t d) {
        const int64_t gl = ndln * (n - 1) + d;
        return gl <= ivk.NbLignes && TronqueVersZero(ivk.Val(gl, 1)) < 0;
    };
    VecteurPages<double> bloc;
    std::vector<double*> a(nm);
    for (const std::vector<int64_t>& liste : noeuds) {
        // The part's centre and size.
        const double nn = static_cast<double>(liste.size());
        double centre[3] = {0.0, 0.0, 0.0};
        bool fini = true;
        for (const int64_t n : liste)
            for (int64_t c = 0; c < dim; ++c) {
                const double x = m.cCORG->Val(n, c + 1);
                fini = fini && std::isfinite(x);
                centre[c] += x / nn;
            }
        // Coordinates that are not numbers are refused elsewhere; nothing to judge here.
        if (!fini) continue;
        double taille = 0.0;
        for (const int64_t n : liste) {
            double d2 = 0.0;
            for (int64_t c = 0; c < dim; ++c) d2 += std::pow(m.cCORG->Val(n, c + 1) - centre[c], 2);
            taille = std::max(taille, std::sqrt(d2));
        }
        if (!(taille > 0.0) || !std::isfinite(taille)) taille = 1.0;

        // The motions over the part's dofs, each of unit root mean square per node
        // moved by 1; the rows of the blocked dofs noted. Each pass below reads every
        // motion of a row at once.
        const size_t lignes = liste.size() * static_cast<size_t>(ndln);
        // One block for all the motions, from the calculation's allocator: fresh pages
        // cost a fault each, and every cell is written below.
        if (bloc.size() < nm * lignes) bloc.resize(nm * lignes);
        for (size_t j = 0; j < nm; ++j) a[j] = bloc.data() + j * lignes;
        std::vector<size_t> tenues;
        const double echelle = 1 / std::sqrt(nn);
        for (size_t k = 0; k < liste.size(); ++k) {
            const int64_t n = liste[k];
            double r[3] = {0.0, 0.0, 0.0};
            for (int64_t c = 0; c < dim; ++c) r[c] = (m.cCORG->Val(n, c + 1) - centre[c]) / taille;
            for (int64_t d = 1; d <= ndln; ++d) {
                const size_t ligne = k * static_cast<size_t>(ndln) + static_cast<size_t>(d - 1);
                for (size_t j = 0; j < nm; ++j) a[j][ligne] = echelle * Composante(g, mouvements[j], r, d);
                if (bloque(n, d)) tenues.push_back(ligne);
            }
        }
        // For each motion j of `quelles`, a_u·a_j (a_j·a_j when u is nm), in row order:
        // one pass for up to four of them.
        std::vector<double> sommes(nm);
        std::vector<const double*> xs(nm), ys(nm);
        std::vector<double*> zs(nm);
        std::vector<double> cs(nm);
        auto produits = [&](const std::vector<size_t>& quelles, size_t u) {
            for (size_t i = 0; i < quelles.size(); ++i) {
                xs[i] = a[u == nm ? quelles[i] : u];
                ys[i] = a[quelles[i]];
            }
            ParGroupes(quelles.size(), [&](auto m, size_t debut) {
                double s[decltype(m)::value];
                Produits<decltype(m)::value>(xs.data() + debut, ys.data() + debut, lignes, s);
                for (size_t i = 0; i < decltype(m)::value; ++i) sommes[quelles[debut + i]] = s[i];
            });
        };

        // Orthonormalised, the translations first, then the rotations, the one that
        // stands out most from those already taken first. A combination of rotations
        // that moves nothing (about the line of a straight truss) is no motion.
        std::vector<size_t> toutes(nm);
        std::iota(toutes.begin(), toutes.end(), size_t{0});
        produits(toutes, nm);
        double plusGrande = 0.0;
        for (size_t j = 0; j < nm; ++j) plusGrande = std::max(plusGrande, std::sqrt(sommes[j]));
        std::vector<size_t> q;  // the motions taken, in order
        std::vector<std::vector<double>> coefs;  // each q over the kind's motions
        std::vector<char> pris(nm, 0);
        std::vector<std::vector<double>> t(nm, std::vector<double>(nm, 0.0));
        for (size_t j = 0; j < nm; ++j) t[j][j] = 1.0;
        std::vector<size_t> candidates, restes;
        for (size_t pas = 0; pas < nm; ++pas) {
            candidates.clear();
            for (size_t j = 0; j < nm; ++j)
                if (!pris[j] && (pas >= translations || j == pas)) candidates.push_back(j);
            produits(candidates, nm);
            size_t choix = nm;
            double reste = -1.0;
            for (const size_t j : candidates) {
                const double s = std::sqrt(sommes[j]);
                if (s > reste) {
                    reste = s;
                    choix = j;
                }
            }
            if (choix == nm || !(reste > kTolerance * plusGrande)) {
                // What is left moves nothing; a translation always moves the nodes.
                if (pas < translations) return false;
                break;
            }
            pris[choix] = 1;
            for (size_t r = 0; r < lignes; ++r) a[choix][r] /= reste;
            for (size_t r = 0; r < nm; ++r) t[choix][r] /= reste;
            q.push_back(choix);
            coefs.push_back(t[choix]);
            // The others without their part along it (twice, so that rounding leaves
            // them orthogonal).
            restes.clear();
            for (size_t j = 0; j < nm; ++j)
                if (!pris[j]) restes.push_back(j);
            for (int fois = 0; fois < 2 && !restes.empty(); ++fois) {
                produits(restes, choix);
                for (size_t i = 0; i < restes.size(); ++i) {
                    zs[i] = a[restes[i]];
                    cs[i] = sommes[restes[i]];
                }
                ParGroupes(restes.size(), [&](auto m, size_t debut) {
                    Retranche<decltype(m)::value>(a[choix], zs.data() + debut, cs.data() + debut, lignes);
                });
                for (const size_t j : restes)
                    for (size_t r = 0; r < nm; ++r) t[j][r] -= sommes[j] * coefs.back()[r];
            }
        }

        // The motions at the blocked dofs, of unit root mean square over the part:
        // first the translations alone, then all of them.
        for (const size_t k : {translations, q.size()}) {
            if (k == 0) continue;
            std::vector<Colonne> h(k, Colonne(std::max(tenues.size(), k), 0.0));
            const double s = std::sqrt(nn);
            for (size_t j = 0; j < k; ++j)
                for (size_t i = 0; i < tenues.size(); ++i) h[j][i] = s * a[q[j]][tenues[i]];
            std::vector<double> v;
            const double sigma = PlusPetiteValeur(h, v);
            if (k == q.size()) marge = std::min(marge, sigma);
            if (sigma >= kTolerance) continue;
            // The free motion over the kind's motions; named by its largest part, among
            // the translations when they alone are free.
            std::vector<double> c(nm, 0.0);
            for (size_t j = 0; j < k; ++j)
                for (size_t r = 0; r < nm; ++r) c[r] += v[j] * coefs[j][r];
            const size_t debut = k == translations ? 0 : translations, fin = k == translations ? translations : nm;
            size_t meilleur = debut;
            for (size_t r = debut; r < fin; ++r)
                if (std::fabs(c[r]) > std::fabs(c[meilleur])) meilleur = r;
            mouvement = mouvements[meilleur];
            noeud = liste.front();
            marge = sigma;
            return true;
        }
    }
    return false;
}
