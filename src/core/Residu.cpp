#include "core/Residu.h"

#include "common/EnParallele.h"
#include "core/BorneErreur.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace {

double Rapport(double num, double den)
{
    if (num == 0.0) return 0.0;
    return den > 0.0 ? num / den : std::numeric_limits<double>::infinity();
}

// |x| with a NaN counted infinite.
long double Grandeur(long double x) { return std::isnan(x) ? std::numeric_limits<long double>::infinity() : std::fabs(x); }

// ‖F‖² over the free equations, F the loads as the calculation assembled them (cFEXT):
// what the check weighs the residual against, for which their rounding is nothing.
long double NormeCharges2(const ElemFin& m, int64_t neq)
{
    VecteurPages<long double> f(static_cast<size_t>(neq), 0.0L);
    const int64_t cols = m.cFEXT ? m.cFEXT->NbColonnes : 0;
    const int64_t noeuds = m.cIVK && m.NDLN >= 1 ? m.cIVK->NbLignes / m.NDLN : 0;
    for (int64_t i = 1, lignes = cols > 0 ? std::min(m.NFEXT, m.cFEXT->NbLignes) : 0; i <= lignes; ++i) {
        const int64_t k = TronqueVersZero(m.cFEXT->Val(i, 1));
        if (k < 1 || k > noeuds) continue;
        for (int64_t d = 1; d <= m.NDLN && d + 1 <= cols; ++d) {
            const int64_t q = m.NumeroEquation(k, d);
            if (q >= 1 && q <= neq) f[static_cast<size_t>(q - 1)] += m.cFEXT->Val(i, d + 1);
        }
    }
    long double s = 0.0L;
    for (const long double c : f) s += c * c;
    return s;
}

}  // namespace

std::string Residu::Verifie(ElemFin& m)
{
    relatif = desequilibre = 0.0;
    pire = ddlDesequilibre = 0;
    if (!m.cUNO || !m.cIVK || !m.cVKR || !m.cFEXT) return std::string();
    const int64_t ndln = m.NDLN;
    const int64_t neq = m.cUNO->NbLignes;
    if (ndln < 1 || m.cUNO->NbColonnes < 1 || m.cIVK->NbColonnes < 1) return std::string();
    const matrice& u = *m.cUNO;

    // The residual of the free equations, of the model as typed: the refinement's last
    // when it refined this solution.
    if (!(residuel_.size() == size_t(neq) && identite_ == u.Identite() && revision_ == u.Revision())) {
        etendu_.Prepare(m);
        if (etendu_.Equations() != neq) return std::string();
        VecteurPages<long double> x(static_cast<size_t>(neq));
        for (int64_t q = 1; q <= neq; ++q) x[static_cast<size_t>(q - 1)] = u.Val(q, 1);
        residuel_.resize(static_cast<size_t>(neq));
        etendu_.Calcule(m, x.data(), nullptr, residuel_.data());
        charges2_ = NormeCharges2(m, neq);
    }
    long double r2 = 0.0L, rmax = -1.0L;
    const long double f2 = charges2_;
    for (int64_t q = 1; q <= neq; ++q) {
        const long double r = residuel_[static_cast<size_t>(q - 1)];
        r2 += r * r;
        // A residual that is not a number is the worst of all.
        if (Grandeur(r) > rmax) {
            rmax = Grandeur(r);
            pire = q;
        }
    }
    const double norme = static_cast<double>(std::sqrt(r2));
    relatif = std::isnan(norme) ? std::numeric_limits<double>::infinity()
                                : Rapport(norme, static_cast<double>(std::sqrt(f2)));

    // The directions along which the elements move rigidly are the kind's: a sample of
    // elements cannot tell them, since a uniform rotation leaves a member along its
    // axis unstrained and strains the others.
    std::vector<char> rigide(static_cast<size_t>(ndln) + 1, 0);
    for (const int64_t d : m.Genre().ddlRigides)
        if (d >= 1 && d <= ndln) rigide[static_cast<size_t>(d)] = 1;
    // An element on a node outside the numbering carries load to a support that is not
    // there: no balance to check.
    if (!etendu_.Complet()) std::fill(rigide.begin(), rigide.end(), 0);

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

bool Residu::SansAffinageEssai = false;

std::string Residu::Affine(ElemFin& m, const ResoutFacteurs& resout, const std::function<void()>& valeurs)
{
    corrections = 0;
    correction = borne = 0.0;
    solvesBorne = 0;
    auto calculeValeurs = [&] {
        if (valeurs) valeurs();
    };
    const int64_t neq = m.cUNO ? m.cUNO->NbLignes : 0;
    if (SansAffinageEssai || !resout || neq == 0 || m.cUNO->NbColonnes < 1) {
        calculeValeurs();
        return std::string();
    }
    etendu_.Prepare(m);
    if (etendu_.Equations() != neq) {
        calculeValeurs();
        return std::string();
    }
    const size_t n = static_cast<size_t>(neq);
    // The loops over the equations between the solves run on several threads: on one,
    // they took a tenth of a frame's refinement.
    const size_t tranches = n >= kTranchesDes ? FilsCalcul() : 1;
    // f(a, z) over the equations [a, z) of each range, k its range for what it sums.
    auto enTranches = [&](auto&& f) {
        EnTranches(neq, tranches, [&f](size_t k, int64_t a, int64_t z) { f(size_t(a), size_t(z), k); });
    };
    // u held to twice the extended precision (u + bas): rounded to one, its own
    // rounding would leave a residual far above what the model's answer has, however
    // well it were refined.
    VecteurPages<long double> u(n), bas(n, 0.0L), r(n);
    enTranches([&](size_t a, size_t z, size_t) {
        for (size_t q = a; q < z; ++q) u[q] = m.cUNO->Val(int64_t(q) + 1, 1);
    });
    VecteurPages<double> termes(n);
    // The bound's two starting vectors do not depend on the solution: they go through
    // the factor with the first correction.
    VecteurPages<double> kx0(n), kAlterne(n);
    etendu_.Calcule(m, u.data(), bas.data(), r.data(), termes.data());

    // What the corrections added since r was worked out (the last one, when it was small
    // enough to end on): the bound of u - δ, plus δ, bounds u.
    long double ecart = 0.0L;
    long double avant = std::numeric_limits<long double>::infinity();
    // w = |r| + γ·(|F| + |K|·|u|): the residual worked out, and what rounding it, and the
    // kernels that gave its terms, can have changed in the residual of the exact model.
    const long double gamma = static_cast<long double>(etendu_.TermesParLigne() + kTermesNoyau) * kArrondiEtendu;
    VecteurPages<double> w(n), b(3 * n);
    auto poids = [&](size_t a, size_t z, size_t = 0) {
        for (size_t q = a; q < z; ++q) w[q] = static_cast<double>(Grandeur(r[q]) + gamma * termes[q]);
    };
    // Whether b's second half holds the bound's first step for the weights of r. From
    // the second correction on, each correction goes through the factor with that step
    // for its residual: when the correction is the last one, or does not shrink, the
    // bound is of the solution that residual was worked out for, and has its first step.
    bool premierPas = false;
    for (;;) {
        premierPas = corrections >= 1;
        enTranches([&](size_t a, size_t z, size_t) {
            for (size_t q = a; q < z; ++q) b[q] = static_cast<double>(r[q]);
            if (!premierPas) return;
            poids(a, z);
            BorneErreur::PremierPas(w, kx0, b.data() + n, a, z);
        });
        if (corrections == 0) BorneErreur::Depart(neq, b.data() + n, b.data() + 2 * n);
        resout(b.data(), premierPas ? 2 : corrections == 0 ? 3 : 1);
        if (corrections == 0) {
            std::copy(b.begin() + neq, b.begin() + 2 * neq, kx0.begin());
            std::copy(b.begin() + 2 * neq, b.end(), kAlterne.begin());
        }
        std::vector<long double> dmaxs(tranches, 0.0L), umaxs(tranches, 0.0L);
        enTranches([&](size_t a, size_t z, size_t k) {
            long double d = 0.0L, v = 0.0L;
            for (size_t q = a; q < z; ++q) {
                d = std::max(d, Grandeur(b[q]));
                v = std::max(v, Grandeur(u[q] + bas[q] + b[q]));
            }
            dmaxs[k] = d;
            umaxs[k] = v;
        });
        const long double dmax = *std::max_element(dmaxs.begin(), dmaxs.end());
        const long double umax = *std::max_element(umaxs.begin(), umaxs.end());
        // A correction that does not shrink: the factors are too far from the model for
        // it; u stays as it is, with its residual.
        if (!(dmax < avant)) break;
        enTranches([&](size_t a, size_t z, size_t) {
            for (size_t q = a; q < z; ++q) {
                // u + bas + δ as a sum of two (Knuth's TwoSum, then the parts renormalised).
                const long double s = u[q] + b[q];
                const long double v = s - u[q];
                const long double e = (u[q] - (s - v)) + (b[q] - v) + bas[q];
                u[q] = s + e;
                bas[q] = e - (u[q] - s);
            }
        });
        ++corrections;
        correction = static_cast<double>(dmax / umax);
        avant = dmax;
        if (!(correction > kPrecision) || corrections >= kCorrectionsMax) {
            ecart = dmax;
            break;
        }
        etendu_.Calcule(m, u.data(), bas.data(), r.data(), termes.data());
    }
    // The kernels kept are let go before the element values take their memory.
    etendu_.Libere();
    m.cUNOBas.assign(static_cast<size_t>(neq), 0.0);
    for (int64_t q = 1; q <= neq; ++q) {
        const size_t i = static_cast<size_t>(q - 1);
        const long double total = u[i] + bas[i];
        const double haut = static_cast<double>(total);
        m.cUNO->Pose(q, 1, haut);
        m.cUNOBas[i] = static_cast<double>((u[i] - haut) + bas[i]);
    }

    std::vector<long double> umaxs(tranches, 0.0L);
    enTranches([&](size_t a, size_t z, size_t k) {
        poids(a, z);
        long double v = 0.0L;
        for (size_t q = a; q < z; ++q) v = std::max(v, Grandeur(u[q] + bas[q]));
        umaxs[k] = v;
    });
    const long double umax = *std::max_element(umaxs.begin(), umaxs.end());
    // The last residual, for the check that follows (of u − δ, δ the last correction).
    residuel_.swap(r);
    identite_ = m.cUNO->Identite();
    revision_ = m.cUNO->Revision();
    BorneErreur::Estimation e;
    // The check's measure of the loads, too, goes beside the bound's solves.
    EnParallele([&] { e = BorneErreur::Estime(resout, w, kx0, kAlterne, premierPas ? b.data() + n : nullptr); },
                [&] {
                    calculeValeurs();
                    charges2_ = NormeCharges2(m, neq);
                });
    solvesBorne = e.solves;
    // Beyond the bound of the extended solution, the rounding of the one shown.
    auto borneDe = [&](const BorneErreur::Estimation& est, long double plus) {
        const long double absolue = est.reussie ? static_cast<long double>(est.norme) + plus
                                                : std::numeric_limits<long double>::infinity();
        if (umax == 0.0L) return absolue == 0.0L ? 0.0 : std::numeric_limits<double>::infinity();
        return static_cast<double>(absolue / umax) + std::numeric_limits<double>::epsilon() / 2;
    };
    borne = borneDe(e, ecart);
    // Ended on a correction small enough, that bound is of the solution before it, whose
    // residual can weigh through |K⁻¹| far above its error (a slender member without span
    // loads, its double solution right already): the residual of the solution kept then
    // decides, a residual and a few solves more, only where the first bound refuses.
    if (!(borne <= kErreurMax) && ecart > 0.0L && e.reussie) {
        r.assign(n, 0.0L);
        etendu_.Calcule(m, u.data(), bas.data(), r.data(), termes.data());
        enTranches(poids);
        const BorneErreur::Estimation finale = BorneErreur::Estime(resout, w, kx0, kAlterne);
        solvesBorne += finale.solves;
        const double b2 = borneDe(finale, 0.0L);
        if (b2 < borne) {
            borne = b2;
            e = finale;
            residuel_.swap(r);
        }
    }
    if (!(borne <= kErreurMax)) return Module1::erreur69() + Lieu(m, e.equation + 1);
    return std::string();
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
