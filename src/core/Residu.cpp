#include "core/Residu.h"

#include "common/EnParallele.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// How many rows the copy of the system reads at a time.
constexpr int64_t kBloc = 32;

double Rapport(double num, double den)
{
    if (num == 0.0) return 0.0;
    return den > 0.0 ? num / den : std::numeric_limits<double>::infinity();
}

}  // namespace

void Residu::Garde(const ElemFin& m, const matrice& systeme)
{
    // Emptied, not freed: a copy kept before lends its pages to this one.
    debut_.assign(1, 0);
    bande_ = 0;
    colonnes_.clear();
    valeurs_.clear();
    charges_.clear();
    complet_ = true;
    const int64_t n = systeme.NbLignes;
    const int64_t ndln = m.NDLN;
    if (systeme.NbColonnes != n + 1 || n > std::numeric_limits<int32_t>::max() || !m.cIVK || !m.cCONEC ||
        ndln < 1 || m.cIVK->NbColonnes < 1)
        return;
    // The equation of each dof, and the dof of each equation (both fit in 32 bits:
    // half the memory to fill and read).
    const int64_t noeuds = m.cIVK->NbLignes / ndln;
    if (noeuds * ndln > std::numeric_limits<int32_t>::max()) return;
    std::vector<int32_t> eq(static_cast<size_t>(noeuds * ndln) + 1, 0);
    std::vector<int32_t> ddl(static_cast<size_t>(n) + 1, 0);
    for (int64_t g = 1; g <= noeuds * ndln; ++g) {
        const int64_t q = TronqueVersZero(m.cIVK->Val(g, 1));
        if (q < 1 || q > n) continue;
        eq[static_cast<size_t>(g)] = static_cast<int32_t>(q);
        ddl[static_cast<size_t>(q)] = static_cast<int32_t>(g);
    }
    // Each node's first and last equation (0 for a node without one) and how many.
    std::vector<int32_t> premiere(static_cast<size_t>(noeuds) + 1, 0), derniere(premiere.size(), 0);
    std::vector<int32_t> libres(premiere.size(), 0);
    for (int64_t k = 1; k <= noeuds; ++k) {
        for (int64_t d = 1; d <= ndln; ++d) {
            const int32_t c = eq[static_cast<size_t>(ndln * (k - 1) + d)];
            if (c < 1) continue;
            int32_t& p = premiere[static_cast<size_t>(k)];
            if (p == 0 || c < p) p = c;
            derniere[static_cast<size_t>(k)] = std::max(derniere[static_cast<size_t>(k)], c);
            ++libres[static_cast<size_t>(k)];
        }
    }
    // For each node, the nodes it shares an element with whose equations reach its
    // first one, itself included (compressed rows): the only columns its rows can hold
    // from the diagonal on, the assembly adding nothing else.
    const int64_t nnel = std::min(m.NNEL, m.cCONEC->NbColonnes);
    const int64_t nelt = std::min(m.NELT, m.cCONEC->NbLignes);
    std::vector<int64_t> premier(static_cast<size_t>(noeuds) + 2, 0);
    std::vector<int32_t> voisins;
    std::vector<int32_t> liste;
    auto noeudsElement = [&](int64_t e) {
        liste.clear();
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t k = TronqueVersZero(m.cCONEC->Val(e, i));
            if (k < 1 || k > noeuds)
                complet_ = false;
            else if (libres[static_cast<size_t>(k)] > 0)
                liste.push_back(static_cast<int32_t>(k));
        }
    };
    auto atteint = [&](int32_t a, int32_t b) { return derniere[static_cast<size_t>(b)] >= premiere[static_cast<size_t>(a)]; };
    for (int64_t e = 1; e <= nelt; ++e) {
        noeudsElement(e);
        for (int32_t a : liste)
            for (int32_t b : liste)
                if (atteint(a, b)) ++premier[static_cast<size_t>(a) + 1];
    }
    for (int64_t k = 1; k <= noeuds + 1; ++k) premier[static_cast<size_t>(k)] += premier[static_cast<size_t>(k) - 1];
    voisins.resize(static_cast<size_t>(premier[static_cast<size_t>(noeuds) + 1]));
    {
        std::vector<int64_t> pos(premier.begin(), premier.end() - 1);
        for (int64_t e = 1; e <= nelt; ++e) {
            noeudsElement(e);
            for (int32_t a : liste)
                for (int32_t b : liste)
                    if (atteint(a, b)) voisins[static_cast<size_t>(pos[static_cast<size_t>(a)]++)] = b;
        }
    }
    // Each node's list without repeats, kept in place (a stamp per node tells the ones
    // already met), by first equation: a row's cells are then read in the order they
    // lie in its storage. Its rows hold at most its free dofs times theirs.
    std::vector<int64_t> fin(static_cast<size_t>(noeuds) + 1, 0);
    size_t place = 0;
    {
        std::vector<int32_t> vu(static_cast<size_t>(noeuds) + 1, 0);
        for (int64_t k = 1; k <= noeuds; ++k) {
            const int64_t w0 = premier[static_cast<size_t>(k)];
            int64_t w = w0;
            size_t colonnes = 0;
            for (int64_t p = w; p < premier[static_cast<size_t>(k) + 1]; ++p) {
                const int32_t v = voisins[static_cast<size_t>(p)];
                if (vu[static_cast<size_t>(v)] == k) continue;
                vu[static_cast<size_t>(v)] = static_cast<int32_t>(k);
                voisins[static_cast<size_t>(w++)] = v;
                colonnes += static_cast<size_t>(libres[static_cast<size_t>(v)]);
            }
            std::sort(voisins.begin() + w0, voisins.begin() + w, [&](int32_t x, int32_t y) {
                return premiere[static_cast<size_t>(x)] < premiere[static_cast<size_t>(y)];
            });
            fin[static_cast<size_t>(k)] = w;
            place += colonnes * static_cast<size_t>(libres[static_cast<size_t>(k)]);
        }
    }
    // Sized once: the pages are then touched once, as the cells are written.
    colonnes_.reserve(place);
    valeurs_.reserve(place);
    debut_.reserve(static_cast<size_t>(n) + 1);
    charges_.reserve(static_cast<size_t>(n));
    // The stiffness is symmetric: each element's is, and the assembly adds a_ij and
    // a_ji alike. So the cells from the diagonal on are the whole system, Verifie taking
    // each a_ij (j > i) for a_ji too: half the reads and half the copy. Cells that
    // differ from their mirror by rounding change the residual by rounding.
    // A few rows at a time: their columns listed first, then their cells read in one
    // tight loop, then the non-zero ones kept. The system's rows lie far apart in
    // memory; read among the bookkeeping, each cell would wait for the one before.
    std::vector<int32_t> cols;
    std::vector<size_t> bornes(static_cast<size_t>(kBloc));
    std::vector<double> vals;
    for (int64_t q0 = 1; q0 <= n; q0 += kBloc) {
        const int64_t q1 = std::min(n, q0 + kBloc - 1);
        cols.clear();
        for (int64_t q = q0; q <= q1; ++q) {
            const int64_t g = ddl[static_cast<size_t>(q)];
            if (g > 0) {
                const int64_t noeud = (g - 1) / ndln + 1;
                for (int64_t k = premier[static_cast<size_t>(noeud)]; k < fin[static_cast<size_t>(noeud)]; ++k) {
                    const int32_t* e = &eq[static_cast<size_t>(ndln * (voisins[static_cast<size_t>(k)] - 1) + 1)];
                    for (int64_t d = 0; d < ndln; ++d)
                        if (e[d] >= q) cols.push_back(e[d]);
                }
            }
            bornes[static_cast<size_t>(q - q0)] = cols.size();
        }
        vals.resize(cols.size());
        size_t i = 0;
        for (int64_t q = q0; q <= q1; ++q)
            for (const size_t f = bornes[static_cast<size_t>(q - q0)]; i < f; ++i) vals[i] = systeme.Val(q, cols[i]);
        i = 0;
        for (int64_t q = q0; q <= q1; ++q) {
            for (const size_t f = bornes[static_cast<size_t>(q - q0)]; i < f; ++i) {
                if (vals[i] == 0.0) continue;
                colonnes_.push_back(cols[i]);
                valeurs_.push_back(vals[i]);
                bande_ = std::max<int64_t>(bande_, cols[i] - q);
            }
            debut_.push_back(static_cast<int64_t>(valeurs_.size()));
        }
    }
    for (int64_t q = 1; q <= n; ++q) charges_.push_back(systeme.Val(q, n + 1));
    // The pages reserved but not used (zeros dropped) go back now: the copy is kept
    // through the elimination, when memory is at its highest.
    auto rend = [](auto& v) { grandes_pages::RendSurplus(v.data(), v.size() * sizeof(v[0]), v.capacity() * sizeof(v[0])); };
    rend(colonnes_);
    rend(valeurs_);
    rend(debut_);
    rend(charges_);
}

std::string Residu::Verifie(ElemFin& m)
{
    relatif = desequilibre = 0.0;
    pire = ddlDesequilibre = 0;
    if (!m.cUNO || !m.cIVK || !m.cVKR || !m.cFEXT) return std::string();
    const int64_t ndln = m.NDLN;
    const int64_t neq = m.cUNO->NbLignes;
    if (ndln < 1 || m.cUNO->NbColonnes < 1 || m.cIVK->NbColonnes < 1) return std::string();
    if (static_cast<int64_t>(charges_.size()) != neq) return std::string();
    const matrice& u = *m.cUNO;

    // The residual of the free equations on the kept system.
    Vecteur x(static_cast<size_t>(neq) + 1, 0.0);
    for (int64_t q = 1; q <= neq; ++q) x[static_cast<size_t>(q)] = u.Val(q, 1);
    double norme = 0.0, f2 = 0.0;
    Residuel(x, residuel_, pire, norme, &termes_);
    for (const double f : charges_) f2 += f * f;
    relatif = std::isnan(norme) ? std::numeric_limits<double>::infinity() : Rapport(norme, std::sqrt(f2));

    // The directions along which the elements move rigidly are the kind's: a sample of
    // elements cannot tell them, since a uniform rotation leaves a member along its
    // axis unstrained and strains the others.
    std::vector<char> rigide(static_cast<size_t>(ndln) + 1, 0);
    for (const int64_t d : m.Genre().ddlRigides)
        if (d >= 1 && d <= ndln) rigide[static_cast<size_t>(d)] = 1;
    // An element on a node outside the numbering carries load to a support that is not
    // there: no balance to check.
    if (!complet_) std::fill(rigide.begin(), rigide.end(), 0);

    // The loads as the reactions take them: every row of a node of the numbering.
    const int64_t noeuds = m.cIVK->NbLignes / ndln;
    auto equation = [&](int64_t n, int64_t d) { return n >= 1 && n <= noeuds ? m.NumeroEquation(n, d) : 0; };
    std::vector<double> bilan(static_cast<size_t>(ndln) + 1, 0.0), ampleur(static_cast<size_t>(ndln) + 1, 0.0);
    const int64_t cols = m.cFEXT->NbColonnes;
    for (int64_t i = 1, lignes = std::min(m.NFEXT, m.cFEXT->NbLignes); i <= lignes; ++i) {
        const int64_t n = TronqueVersZero(m.cFEXT->Val(i, 1));
        for (int64_t d = 1; d <= ndln && d + 1 <= cols; ++d) {
            if (equation(n, d) == 0) continue;
            const double v = m.cFEXT->Val(i, d + 1);
            bilan[static_cast<size_t>(d)] += v;
            ampleur[static_cast<size_t>(d)] += std::fabs(v);
        }
    }
    // The reactions as the tables give them, and the products their rows sum.
    const matrice& kr = *m.cVKR;
    for (int64_t n = 1; n <= noeuds; ++n)
        for (int64_t d = 1; d <= ndln; ++d) {
            const int64_t q = m.NumeroEquation(n, d);
            if (!rigide[static_cast<size_t>(d)] || q >= 0) continue;
            const double r = m.ReactionDdl(n, d);
            bilan[static_cast<size_t>(d)] += r;
            double t = std::fabs(r);
            int64_t c0 = 1, c1 = 0;
            kr.EtendueLigne(-q, c0, c1);
            for (int64_t c = c0, fin = std::min(c1, neq); c <= fin; ++c) t += std::fabs(kr.Val(-q, c) * u.Val(c, 1));
            ampleur[static_cast<size_t>(d)] += t;
        }
    // The rigid directions are all translations, in one unit: each one's imbalance is
    // weighed against the terms of them all. A direction that carries nothing (the
    // cross direction of a symmetric structure) sums rounding alone, as large as its own
    // terms.
    double terme = 0.0;
    for (int64_t d = 1; d <= ndln; ++d)
        if (rigide[static_cast<size_t>(d)]) terme += ampleur[static_cast<size_t>(d)];
    for (int64_t d = 1; d <= ndln; ++d) {
        if (!rigide[static_cast<size_t>(d)]) continue;
        const double x = Rapport(std::fabs(bilan[static_cast<size_t>(d)]), terme);
        if (!(x <= desequilibre)) {
            desequilibre = std::isnan(x) ? std::numeric_limits<double>::infinity() : x;
            ddlDesequilibre = d;
        }
    }
    return Refus(m);
}

void Residu::Residuel(const Vecteur& u, Vecteur& r, int64_t& pireEq, double& norme, Vecteur* termes) const
{
    const int64_t neq = static_cast<int64_t>(charges_.size());
    r.assign(static_cast<size_t>(neq), 0.0);
    if (termes) termes->assign(static_cast<size_t>(neq), 0.0);
    // Row q holds a_qc for c >= q, and a_cq is the same cell: its share of (K·u)_c
    // waits in slot c of a window wider than the band (a power of two, taken modulo),
    // the slot of a row handed on to the row that many further once it is read.
    // In extended precision: the residual of a solution good to cond·eps is what the
    // refinement corrects it by, and in double it would be rounding alone.
    size_t largeur = 1;
    while (largeur <= static_cast<size_t>(bande_)) largeur *= 2;
    const size_t masque = largeur - 1;
    std::vector<long double> miroir(largeur, 0.0L);
    std::vector<double> miroirTermes(termes ? largeur : 0, 0.0);
    double r2 = 0.0, rmax = -1.0;
    pireEq = 0;
    for (int64_t q = 1; q <= neq; ++q) {
        const long double uq = u[static_cast<size_t>(q)];
        long double& attente = miroir[static_cast<size_t>(q) & masque];
        long double s = attente;
        attente = 0.0L;
        const int64_t k0 = debut_[static_cast<size_t>(q - 1)], k1 = debut_[static_cast<size_t>(q)];
        for (int64_t k = k0; k < k1; ++k) {
            const int32_t c = colonnes_[static_cast<size_t>(k)];
            const long double a = valeurs_[static_cast<size_t>(k)];
            s += a * u[static_cast<size_t>(c)];
            if (c != q) miroir[static_cast<size_t>(c) & masque] += a * uq;
        }
        if (termes) {
            double& t = miroirTermes[static_cast<size_t>(q) & masque];
            double somme = t + std::fabs(charges_[static_cast<size_t>(q - 1)]);
            t = 0.0;
            const double aq = std::fabs(u[static_cast<size_t>(q)]);
            for (int64_t k = k0; k < k1; ++k) {
                const int32_t c = colonnes_[static_cast<size_t>(k)];
                const double a = std::fabs(valeurs_[static_cast<size_t>(k)]);
                somme += a * std::fabs(u[static_cast<size_t>(c)]);
                if (c != q) miroirTermes[static_cast<size_t>(c) & masque] += a * aq;
            }
            (*termes)[static_cast<size_t>(q - 1)] = somme;
        }
        const double rq = static_cast<double>(static_cast<long double>(charges_[static_cast<size_t>(q - 1)]) - s);
        r[static_cast<size_t>(q - 1)] = rq;
        r2 += rq * rq;
        // A residual that is not a number is the worst of all.
        const double a = std::isnan(rq) ? std::numeric_limits<double>::infinity() : std::fabs(rq);
        if (a > rmax) {
            rmax = a;
            pireEq = q;
        }
    }
    norme = std::isnan(r2) ? r2 : std::sqrt(r2);
}

bool Residu::SansAffinageEssai = false;

std::string Residu::Affine(ElemFin& m, const matrice& facteurs, const std::function<void()>& valeurs)
{
    corrections = 0;
    correction = erreurDonnees = 0.0;
    auto calculeValeurs = [&] {
        if (valeurs) valeurs();
    };
    const int64_t neq = static_cast<int64_t>(charges_.size());
    if (SansAffinageEssai || !m.cUNO || m.cUNO->NbLignes != neq || m.cUNO->NbColonnes < 1 || neq == 0) {
        calculeValeurs();
        return std::string();
    }
    Vecteur u(static_cast<size_t>(neq) + 1, 0.0);
    for (int64_t q = 1; q <= neq; ++q) u[static_cast<size_t>(q)] = m.cUNO->Val(q, 1);
    // The solution as solved, put back when refused.
    const Vecteur resolue = u;
    auto pose = [&](const Vecteur& x) {
        for (int64_t q = 1; q <= neq; ++q) m.cUNO->Pose(q, 1, x[static_cast<size_t>(q)]);
    };
    Vecteur r;
    int64_t pireEq = 0;
    double norme = 0.0;
    Vecteur termes;
    if (residuel_.size() == static_cast<size_t>(neq) && termes_.size() == residuel_.size()) {
        r.swap(residuel_);
        termes.swap(termes_);
    } else {
        Residuel(u, r, pireEq, norme, &termes);
    }
    residuel_.clear();
    termes_.clear();

    // The equation of the largest displacement (the first of them).
    auto plusGrandDeplacement = [&] {
        int64_t k = 1;
        for (int64_t q = 1; q <= neq; ++q)
            if (std::fabs(u[static_cast<size_t>(q)]) > std::fabs(u[static_cast<size_t>(k)])) k = q;
        return k;
    };
    // The row of K⁻¹ of the largest displacement, K being symmetric its column: solved
    // beside the first correction. The corrections are far below the solution once it
    // is kept, so it is nearly always still the largest displacement then; if not, the
    // row is solved for on its own.
    int64_t estime = plusGrandDeplacement();
    Vecteur g(static_cast<size_t>(neq), 0.0);
    g[static_cast<size_t>(estime - 1)] = 1.0;

    // u is kept once a correction finds it right to kPrecision: the first one is added
    // to it (u is then the refined solution), a later one only confirms the solution it
    // corrects, whose element values are worked out while it is solved for.
    double avant = std::numeric_limits<double>::infinity();
    int64_t plusGrande = 0;
    while (corrections < kCorrectionsMax) {
        bool resolu = false;
        if (corrections == 0) {
            resolu = facteurs.ResolutionFacteurs(r.data(), g.data(), r.size());
        } else {
            pose(u);
            EnParallele(
                [&] {
                    Residuel(u, r, pireEq, norme);
                    resolu = facteurs.ResolutionFacteurs(r.data(), r.size());
                },
                calculeValeurs);
        }
        if (!resolu) {
            // No factors to refine with: the solution stands as it is.
            if (corrections == 0) calculeValeurs();
            return std::string();
        }
        ++corrections;
        double dmax = 0.0, umax = 0.0;
        plusGrande = 0;
        for (int64_t q = 1; q <= neq; ++q) {
            const double d = r[static_cast<size_t>(q - 1)];
            const double a = std::isnan(d) ? std::numeric_limits<double>::infinity() : std::fabs(d);
            if (a > dmax || plusGrande == 0) {
                dmax = a;
                plusGrande = q;
            }
            umax = std::max(umax, std::fabs(u[static_cast<size_t>(q)] + d));
        }
        correction = Rapport(dmax, umax);
        const bool juste = correction <= kPrecision;
        if (corrections == 1 || !juste)
            for (int64_t q = 1; q <= neq; ++q) u[static_cast<size_t>(q)] = u[static_cast<size_t>(q)] + r[static_cast<size_t>(q - 1)];
        if (juste) {
            const int64_t k = plusGrandDeplacement();
            if (k != estime) {
                std::fill(g.begin(), g.end(), 0.0);
                g[static_cast<size_t>(k - 1)] = 1.0;
                if (!facteurs.ResolutionFacteurs(g.data(), g.size())) {
                    pose(resolue);
                    calculeValeurs();
                    return std::string();
                }
                estime = k;
            }
            // Rounding errors of independent terms add up as a root sum of squares.
            double borne = 0.0;
            for (int64_t q = 0; q < neq; ++q)
                borne += std::pow(g[static_cast<size_t>(q)] * termes[static_cast<size_t>(q)], 2);
            erreurDonnees = Rapport(kArrondi * std::sqrt(borne), std::fabs(u[static_cast<size_t>(k)]));
            if (!(erreurDonnees <= kErreurDonnees)) {
                pose(resolue);
                return Module1::erreur69() + Lieu(m, k);
            }
            if (corrections == 1) {
                pose(u);
                calculeValeurs();
            }
            return std::string();
        }
        // A correction that does not shrink: the elimination's error is not below
        // the solution itself.
        if (!(dmax < avant)) break;
        avant = dmax;
    }
    pose(resolue);
    return Module1::erreur69() + Lieu(m, plusGrande);
}

namespace {

// The name of dof `d`: the title of its column in the support table.
std::string NomDirection(const ElemFin& m, int64_t d)
{
    if (m.cREACu && d >= 1 && d + 1 < static_cast<int64_t>(m.cREACu->TitreCol.size()) &&
        !m.cREACu->TitreCol[static_cast<size_t>(d + 1)].empty())
        return m.cREACu->TitreCol[static_cast<size_t>(d + 1)];
    return std::to_string(d);
}

}  // namespace

std::string Residu::Lieu(const ElemFin& m, int64_t q)
{
    const int64_t ndln = m.NDLN;
    if (m.cIVK && ndln >= 1 && m.cIVK->NbColonnes >= 1 && q > 0)
        for (int64_t g = 1; g <= m.cIVK->NbLignes; ++g)
            if (TronqueVersZero(m.cIVK->Val(g, 1)) == q)
                return std::to_string(m.NoeudUtilisateur((g - 1) / ndln + 1)) + ", " +
                       NomDirection(m, (g - 1) % ndln + 1);
    return std::string();
}

std::string Residu::Refus(const ElemFin& m) const
{
    if (!(relatif <= kBorne)) return Module1::erreur57() + Lieu(m, pire);
    if (!(desequilibre <= kBorne)) return Module1::erreur58() + NomDirection(m, ddlDesequilibre);
    return std::string();
}
