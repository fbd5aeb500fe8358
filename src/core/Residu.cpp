#include "core/Residu.h"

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

// How many rows ahead the copy of the system asks for the cells it will read.
constexpr int64_t kAvance = 8;

double Rapport(double num, double den)
{
    if (num == 0.0) return 0.0;
    return den > 0.0 ? num / den : std::numeric_limits<double>::infinity();
}

}  // namespace

void Residu::Garde(const ElemFin& m, const matrice& systeme)
{
    debut_.assign(1, 0);
    colonnes_.clear();
    valeurs_.clear();
    charges_.clear();
    complet_ = true;
    const int64_t n = systeme.NbLignes;
    const int64_t ndln = m.NDLN;
    if (systeme.NbColonnes != n + 1 || n > std::numeric_limits<int32_t>::max() || !m.cIVK || !m.cCONEC ||
        ndln < 1 || m.cIVK->NbColonnes < 1)
        return;
    // The equation of each dof, and the dof of each equation.
    const int64_t noeuds = m.cIVK->NbLignes / ndln;
    if (noeuds > std::numeric_limits<int32_t>::max()) return;
    std::vector<int32_t> eq(static_cast<size_t>(noeuds * ndln) + 1, 0);
    std::vector<int64_t> ddl(static_cast<size_t>(n) + 1, 0);
    for (int64_t g = 1; g <= noeuds * ndln; ++g) {
        const int64_t q = TronqueVersZero(m.cIVK->Val(g, 1));
        if (q < 1 || q > n) continue;
        eq[static_cast<size_t>(g)] = static_cast<int32_t>(q);
        ddl[static_cast<size_t>(q)] = g;
    }
    // The nodes each node shares an element with, itself included (compressed rows):
    // the only columns its equations can hold, the assembly adding nothing else.
    const int64_t nnel = std::min(m.NNEL, m.cCONEC->NbColonnes);
    const int64_t nelt = std::min(m.NELT, m.cCONEC->NbLignes);
    // Node numbers fit in 32 bits: half the memory to fill and read.
    std::vector<int64_t> premier(static_cast<size_t>(noeuds) + 2, 0);
    std::vector<int32_t> voisins, liste;
    auto noeudsElement = [&](int64_t e) {
        liste.clear();
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t k = TronqueVersZero(m.cCONEC->Val(e, i));
            if (k >= 1 && k <= noeuds)
                liste.push_back(static_cast<int32_t>(k));
            else
                complet_ = false;
        }
    };
    for (int64_t e = 1; e <= nelt; ++e) {
        noeudsElement(e);
        for (int32_t a : liste) premier[static_cast<size_t>(a) + 1] += static_cast<int64_t>(liste.size());
    }
    for (int64_t k = 1; k <= noeuds + 1; ++k) premier[static_cast<size_t>(k)] += premier[static_cast<size_t>(k) - 1];
    voisins.resize(static_cast<size_t>(premier[static_cast<size_t>(noeuds) + 1]));
    std::vector<int64_t> pos(premier.begin(), premier.end() - 1);
    for (int64_t e = 1; e <= nelt; ++e) {
        noeudsElement(e);
        for (int32_t a : liste)
            for (int32_t b : liste) voisins[static_cast<size_t>(pos[static_cast<size_t>(a)]++)] = b;
    }
    // Each node's neighbours without repeats, kept in place: a stamp per node tells
    // the ones already met.
    std::vector<int64_t> fin(static_cast<size_t>(noeuds) + 1, 0);
    std::vector<int32_t> vu(static_cast<size_t>(noeuds) + 1, 0);
    for (int64_t k = 1; k <= noeuds; ++k) {
        int64_t w = premier[static_cast<size_t>(k)];
        for (int64_t p = w; p < premier[static_cast<size_t>(k) + 1]; ++p) {
            const int32_t v = voisins[static_cast<size_t>(p)];
            if (vu[static_cast<size_t>(v)] == k) continue;
            vu[static_cast<size_t>(v)] = static_cast<int32_t>(k);
            voisins[static_cast<size_t>(w++)] = v;
        }
        fin[static_cast<size_t>(k)] = w;
    }
    // At most each row's node's neighbours times their dofs: sized once.
    size_t place = 0;
    for (int64_t q = 1; q <= n; ++q) {
        const int64_t g = ddl[static_cast<size_t>(q)];
        if (g > 0) {
            const int64_t noeud = (g - 1) / ndln + 1;
            place += static_cast<size_t>((fin[static_cast<size_t>(noeud)] - premier[static_cast<size_t>(noeud)]) * ndln);
        }
    }
    colonnes_.reserve(place);
    valeurs_.reserve(place);
    debut_.reserve(static_cast<size_t>(n) + 1);
    charges_.reserve(static_cast<size_t>(n));
    // The cells of a row a few rows ahead are asked for while this one is read.
    auto demande = [&](int64_t q) {
        const int64_t g = ddl[static_cast<size_t>(q)];
        if (g <= 0) return;
        const int64_t noeud = (g - 1) / ndln + 1;
        for (int64_t k = premier[static_cast<size_t>(noeud)]; k < fin[static_cast<size_t>(noeud)]; ++k)
            for (int64_t d = 1; d <= ndln; ++d) {
                const int64_t c = eq[static_cast<size_t>(ndln * (voisins[static_cast<size_t>(k)] - 1) + d)];
                if (c >= 1) systeme.Precharge(q, c);
            }
    };
    for (int64_t q = 1; q <= std::min(n, kAvance); ++q) demande(q);
    for (int64_t q = 1; q <= n; ++q) {
        if (q + kAvance <= n) demande(q + kAvance);
        const int64_t g = ddl[static_cast<size_t>(q)];
        if (g > 0) {
            const int64_t noeud = (g - 1) / ndln + 1;
            for (int64_t k = premier[static_cast<size_t>(noeud)]; k < fin[static_cast<size_t>(noeud)]; ++k)
                for (int64_t d = 1; d <= ndln; ++d) {
                    const int64_t c = eq[static_cast<size_t>(ndln * (voisins[static_cast<size_t>(k)] - 1) + d)];
                    if (c < 1) continue;
                    const double v = systeme.Val(q, c);
                    if (v == 0.0) continue;
                    colonnes_.push_back(static_cast<int32_t>(c));
                    valeurs_.push_back(v);
                }
        }
        debut_.push_back(static_cast<int64_t>(valeurs_.size()));
        charges_.push_back(systeme.Val(q, n + 1));
    }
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
    double r2 = 0.0, f2 = 0.0, rmax = -1.0;
    for (int64_t q = 1; q <= neq; ++q) {
        double s = 0.0;
        for (int64_t k = debut_[static_cast<size_t>(q - 1)]; k < debut_[static_cast<size_t>(q)]; ++k)
            s = valeurs_[static_cast<size_t>(k)] * u.Val(colonnes_[static_cast<size_t>(k)], 1) + s;
        const double f = charges_[static_cast<size_t>(q - 1)];
        const double r = s - f;
        r2 += r * r;
        f2 += f * f;
        // A residual that is not a number is the worst of all.
        const double a = std::isnan(r) ? std::numeric_limits<double>::infinity() : std::fabs(r);
        if (a > rmax) {
            rmax = a;
            pire = q;
        }
    }
    relatif = std::isnan(r2) ? std::numeric_limits<double>::infinity() : Rapport(std::sqrt(r2), std::sqrt(f2));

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

namespace {

// The name of dof `d`: the title of its column in the support table.
std::string NomDirection(const ElemFin& m, int64_t d)
{
    if (m.cREACu && d >= 1 && d + 1 < static_cast<int64_t>(m.cREACu->TitreCol.size()) &&
        !m.cREACu->TitreCol[static_cast<size_t>(d + 1)].empty())
        return m.cREACu->TitreCol[static_cast<size_t>(d + 1)];
    return std::to_string(d);
}

// The user node at the place of computation node `n` (the nearest one: a frame's
// intermediate nodes have none of their own); `n` itself when the tables do not tell.
int64_t NoeudUtilisateur(const ElemFin& m, int64_t n)
{
    if (!m.cCORG || !m.cCORGu || n < 1 || n > m.cCORG->NbLignes) return n;
    const int64_t dim = std::min({m.NDIM, m.cCORG->NbColonnes, m.cCORGu->NbColonnes});
    int64_t meilleur = n;
    double proche = std::numeric_limits<double>::infinity();
    for (int64_t i = 1, lignes = std::min(m.NNTu, m.cCORGu->NbLignes); i <= lignes; ++i) {
        double d2 = 0.0;
        for (int64_t c = 1; c <= dim; ++c) d2 += std::pow(m.cCORGu->Val(i, c) - m.cCORG->Val(n, c), 2);
        if (d2 < proche) {
            proche = d2;
            meilleur = i;
        }
    }
    return meilleur;
}

}  // namespace

std::string Residu::Refus(const ElemFin& m) const
{
    if (!(relatif <= kBorne)) {
        std::string lieu;
        const int64_t ndln = m.NDLN;
        if (m.cIVK && ndln >= 1 && m.cIVK->NbColonnes >= 1 && pire > 0)
            for (int64_t g = 1; g <= m.cIVK->NbLignes; ++g)
                if (TronqueVersZero(m.cIVK->Val(g, 1)) == pire) {
                    lieu = std::to_string(NoeudUtilisateur(m, (g - 1) / ndln + 1)) + ", " +
                           NomDirection(m, (g - 1) % ndln + 1);
                    break;
                }
        return Module1::erreur57() + lieu;
    }
    if (!(desequilibre <= kBorne)) return Module1::erreur58() + NomDirection(m, ddlDesequilibre);
    return std::string();
}
