#include "core/Residu.h"

#include "common/EnParallele.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/SystemeCreux.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

double Rapport(double num, double den)
{
    if (num == 0.0) return 0.0;
    return den > 0.0 ? num / den : std::numeric_limits<double>::infinity();
}

}  // namespace

void Residu::Garde(const ElemFin& m, const SystemeCreux& systeme)
{
    systeme_ = nullptr;
    bande_ = 0;
    charges_.clear();
    complet_ = true;
    const int64_t n = systeme.Equations();
    if (!m.cCONEC) return;
    // An element on a node outside the model carries load to no support.
    const int64_t nnel = std::min(m.NNEL, m.cCONEC->NbColonnes);
    const int64_t nelt = std::min(m.NELT, m.cCONEC->NbLignes);
    const int64_t noeuds = m.NDLN >= 1 && m.cIVK ? m.cIVK->NbLignes / m.NDLN : 0;
    for (int64_t e = 1; e <= nelt && complet_; ++e)
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t k = TronqueVersZero(m.cCONEC->Val(e, i));
            if (k < 1 || k > noeuds) complet_ = false;
        }
    const auto& debut = systeme.Debut();
    const auto& lignes = systeme.Lignes();
    for (int64_t q = 0; q < n; ++q)
        if (debut[static_cast<size_t>(q) + 1] > debut[static_cast<size_t>(q)])
            bande_ = std::max(bande_, lignes[static_cast<size_t>(debut[static_cast<size_t>(q) + 1]) - 1] - q);
    charges_ = systeme.Charges();
    systeme_ = &systeme;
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
    pireEq = 0;
    norme = 0.0;
    if (!systeme_ || systeme_->Equations() != neq) return;
    const auto& debut = systeme_->Debut();
    const auto& colonnes = systeme_->Lignes();
    const auto& valeurs = systeme_->Valeurs();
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
        const int64_t k0 = debut[static_cast<size_t>(q - 1)], k1 = debut[static_cast<size_t>(q)];
        for (int64_t k = k0; k < k1; ++k) {
            const int64_t c = colonnes[static_cast<size_t>(k)] + 1;
            const long double a = valeurs[static_cast<size_t>(k)];
            s += a * u[static_cast<size_t>(c)];
            if (c != q) miroir[static_cast<size_t>(c) & masque] += a * uq;
        }
        if (termes) {
            double& t = miroirTermes[static_cast<size_t>(q) & masque];
            double somme = t + std::fabs(charges_[static_cast<size_t>(q - 1)]);
            t = 0.0;
            const double aq = std::fabs(u[static_cast<size_t>(q)]);
            for (int64_t k = k0; k < k1; ++k) {
                const int64_t c = colonnes[static_cast<size_t>(k)] + 1;
                const double a = std::fabs(valeurs[static_cast<size_t>(k)]);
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

std::string Residu::Affine(ElemFin& m, const ResoutFacteurs& resout, const std::function<void()>& valeurs)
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
        if (!resout) {
        } else if (corrections == 0) {
            // The correction and the row of K⁻¹ in one solve of two right-hand sides.
            Vecteur deux(r);
            deux.insert(deux.end(), g.begin(), g.end());
            resout(deux.data(), 2);
            std::copy(deux.begin(), deux.begin() + neq, r.begin());
            std::copy(deux.begin() + neq, deux.end(), g.begin());
            resolu = true;
        } else {
            pose(u);
            EnParallele(
                [&] {
                    Residuel(u, r, pireEq, norme);
                    resout(r.data(), 1);
                    resolu = true;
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
                resout(g.data(), 1);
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
        // A correction that does not shrink: the factorization's error is not below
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
