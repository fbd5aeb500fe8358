#include "core/Residu.h"

#include "common/EnParallele.h"
#include "common/Ihm.h"
#include "core/BorneErreur.h"
#include "core/DeformationsElements.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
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
// F is summed in f (neq values of any table of the calculation's).
long double NormeCharges2(const ElemFin& m, int64_t neq, long double* f)
{
    std::fill(f, f + neq, 0.0L);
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
    for (int64_t q = 0; q < neq; ++q) s += f[q] * f[q];
    return s;
}

}  // namespace

bool Residu::Anticipation::Lance(std::function<void()> f)
{
    Rejoint();
    erreur_ = nullptr;
    // What the work asks of the interface goes where the caller's would.
    Ihm* const ui = &ihm();
    try {
        fil_ = std::thread([this, f = std::move(f), ui] {
            SetIhmFil(ui);
            try {
                f();
            } catch (...) {
                erreur_ = std::current_exception();
            }
            SetIhmFil(nullptr);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Residu::Anticipation::Attends()
{
    if (fil_.joinable()) fil_.join();
    if (erreur_) std::rethrow_exception(std::exchange(erreur_, nullptr));
}

void Residu::Anticipation::Rejoint() noexcept
{
    if (fil_.joinable()) fil_.join();
}

void Residu::PoidsDe(const Affinage& a, double* w, int64_t debut, int64_t fin) const
{
    const long double gamma = static_cast<long double>(etendu_.TermesParLigne() + kTermesNoyau) * kArrondiEtendu;
    const double* const termes = a.Termes();
    for (int64_t q = debut; q < fin; ++q)
        w[size_t(q)] = static_cast<double>(Grandeur(a.r[size_t(q)]) + gamma * termes[size_t(q)]);
}

void Residu::Poids(const Affinage& a, double* w) const
{
    const size_t n = a.r.size();
    EnTranches(int64_t(n), n >= kTranchesDes ? PartsCalcul() : 1,
               [&](size_t, int64_t i, int64_t z) { PoidsDe(a, w, i, z); });
}

void Residu::EcritSolution(ElemFin& m, const Affinage& a)
{
    const int64_t neq = int64_t(a.u.size());
    // Taken uncleared: on fresh pages, one thread faulting them in took 3 ms.
    if (m.cUNOBas.size() != static_cast<size_t>(neq)) m.cUNOBas = TablePages<double>(static_cast<size_t>(neq));
    EnTranches(neq, size_t(neq) >= kTranchesDes ? PartsCalcul() : 1, [&](size_t, int64_t debut, int64_t fin) {
        for (int64_t q = debut; q < fin; ++q) {
            const size_t i = static_cast<size_t>(q);
            const double haut = static_cast<double>(a.u[i] + a.bas[i]);
            m.cUNOBas[i] = static_cast<double>((a.u[i] - haut) + a.bas[i]);
        }
    });
    m.cUNO->PoseColonne(1, [&a](int64_t q) {
        const size_t i = static_cast<size_t>(q - 1);
        return static_cast<double>(a.u[i] + a.bas[i]);
    });
}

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
        // Every row of it written by the residual.
        residuel_ = TablePages<long double>(static_cast<size_t>(neq));
        etendu_.Calcule(m, x.data(), nullptr, residuel_.data());
        charges2_ = NormeCharges2(m, neq, x.data());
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
int Residu::AnticipeEssai = 0;

bool Residu::Raffine(ElemFin& m, const ResoutFacteurs& resout, Affinage& a)
{
    a = Affinage();
    const int64_t neq = m.cUNO ? m.cUNO->NbLignes : 0;
    if (!resout || neq == 0 || m.cUNO->NbColonnes < 1) return false;
    const size_t n = static_cast<size_t>(neq);
    // The loops over the equations between the solves run on several threads: on one,
    // they took a tenth of a frame's refinement.
    const size_t tranches = n >= kTranchesDes ? PartsCalcul() : 1;
    // f(a, z, k) over the equations [a, z) of each range, k its range for what it sums.
    auto enTranches = [&](auto&& f) {
        EnTranches(neq, tranches, [&f](size_t k, int64_t a, int64_t z) { f(size_t(a), size_t(z), k); });
    };
    // u held to twice the extended precision (u + bas): rounded to one, its own
    // rounding would leave a residual far above what the model's answer has, however
    // well it were refined.
    TablePages<long double>&u = a.u, &bas = a.bas, &r = a.r;
    // The residual's reading of the model (one thread) beside the tables' taking.
    EnParts(2, [&](size_t k) {
        if (k == 0) {
            etendu_.Prepare(m);
            return;
        }
        // Every table of the refinement and of its bound taken here, once, and written
        // first on the calculation's threads: a fresh page costs more than the arithmetic
        // done in it, and faulted in on one thread they outlasted the model's reading.
        u = TablePages<long double>(n);
        bas = TablePages<long double>(n);
        r = TablePages<long double>(n);
        a.kp = TablePages<long double>(n);
        a.n = n;
        a.doubles = TablePages<double>(Affinage::kTables * n);
        // The solve's work space for the last correction's three columns, taken now:
        // taken beside the element values, whose pages fault in then, it waited for them
        // up to 9 ms.
        resout(nullptr, 3);
        enTranches([&](size_t i, size_t z, size_t) {
            for (size_t q = i; q < z; ++q) {
                u[q] = m.cUNO->Val(int64_t(q) + 1, 1);
                bas[q] = r[q] = a.kp[q] = 0.0L;
            }
            for (size_t t = 0; t < Affinage::kTables; ++t)
                std::fill(a.doubles.data() + t * n + i, a.doubles.data() + t * n + z, 0.0);
        });
    });
    if (etendu_.Equations() != neq) {
        a = Affinage();
        return false;
    }
    double* const delta = a.Delta();
    double* const kx0 = a.Kx0();
    etendu_.Calcule(m, u.data(), bas.data(), r.data(), a.Termes());

    // Each correction z = K̂⁻¹·r (K̂ the factors' stiffness) is a step of conjugate
    // gradients preconditioned by the factors: u ← u + α·p, p ← z + β·p, α and β from
    // r·z and p·K·p, K·p the difference of the residuals at u and at u + p. Where the
    // factors are close to the model, α is 1 and β 0: plain refinement; where their
    // rounding is of the order of the model's stiffness (slender members of many
    // elements), refinement would stall or diverge, the gradients still converge.
    double* const p = a.P();
    TablePages<long double>& kp = a.kp;
    long double rz = 0.0L;
    double plusPetiteX = std::numeric_limits<double>::infinity(), plusPetiteZ = plusPetiteX;
    int paliers = 0;
    long double plusGrande = 0.0L;
    std::vector<long double> sommes(tranches);
    auto somme = [&](auto&& terme) {
        enTranches([&](size_t i, size_t z, size_t k) {
            long double s = 0.0L;
            for (size_t q = i; q < z; ++q) s += terme(q);
            sommes[k] = s;
        });
        long double s = 0.0L;
        for (const long double x : sommes) s += x;
        return s;
    };
    std::vector<long double> dmaxs(tranches), umaxs(tranches);
    std::vector<size_t> ou(tranches);
    // The last two corrections added (|δ| / |u| and the elements' own), for the guess
    // of which will be the last.
    double ajouteeX = std::numeric_limits<double>::infinity(), ajouteeZ = ajouteeX;
    double avantAjouteeX = ajouteeX, avantAjouteeZ = ajouteeX;
    for (;;) {
        // Whether this correction will likely be the last: the corrections contract by
        // about the ratio of the last two (after the first, by the first's own size: the
        // factors' error is of the order of the first solution's), and one below
        // kPrecision ends the refinement. Its solve then carries the bound's first step,
        // and the element values of the solution as it stands are worked out beside it,
        // which takes one thread (the bound after it takes next to nothing).
        auto probable = [](double d, double avant) {
            const double rho = avant > 0.0 && std::isfinite(avant) ? d / avant : d;
            return d * rho <= kPrecision;
        };
        const bool derniere = a.corrections >= 1 && a.depart &&
                              (AnticipeEssai > 0 ? a.corrections == AnticipeEssai
                                                 : probable(ajouteeX, avantAjouteeX) && probable(ajouteeZ, avantAjouteeZ));
        long double normeX0 = 0.0L;
        if (a.corrections == 0) {
            // The bound's search may start from any x with ‖x‖₁ = 1: r / ‖r‖₁, whose
            // solution is this correction's over ‖r‖₁.
            const long double norme1 = somme([&](size_t q) {
                delta[q] = static_cast<double>(r[q]);
                return std::fabs(static_cast<long double>(delta[q]));
            });
            // The solve takes one thread: beside it, what the measure of its correction
            // needs (the elements read, the solution's largest deformation) and what
            // the check weighs the residual against (in K·p's pages, not yet used).
            EnParts(3, [&](size_t k) {
                if (k == 0) {
                    resout(delta, 1);
                } else if (k == 1) {
                    deformations_.Prepare(m);
                    plusGrande = deformations_.PlusGrande(u.data(), bas.data());
                } else {
                    a.charges2 = NormeCharges2(m, neq, a.kp.data());
                }
            });
            // K̂⁻¹x0 is written with the pass over the correction that follows.
            if (norme1 > 0.0L && std::isfinite(norme1)) {
                a.depart = true;
                normeX0 = norme1;
            }
        } else if (derniere) {
            // The bound's weights are those of this residual if the refinement ends here.
            // Its alternating vector depends on nothing: it goes through the factors here
            // too (a solve's third right-hand side costs a third to a half of what its
            // second does; the first correction's solve is then one column).
            enTranches([&](size_t i, size_t z, size_t) {
                PoidsDe(a, a.Poids(), int64_t(i), int64_t(z));
                BorneErreur::PremierPas(a.Poids(), a.Kx0(), a.Premier(), i, z);
                if (!a.alterne) BorneErreur::Depart(neq, nullptr, a.Alterne(), i, z);
            });
            // The solution as it stands written, then its values, beside the solve,
            // which reads neither.
            if (valeurs_ && !anticipation_.Lancee()) {
                a.valeurs = anticipation_.Lance([this, &m, &a] {
                    EcritSolution(m, a);
                    (*valeurs_)();
                });
            }
            resout(delta, a.alterne ? 2 : 3);
            a.pese = a.alterne = true;
        } else {
            // delta holds r rounded, from the step that left it.
            resout(delta, 1);
        }
        std::fill(dmaxs.begin(), dmaxs.end(), 0.0L);
        std::fill(umaxs.begin(), umaxs.end(), 0.0L);
        std::fill(ou.begin(), ou.end(), size_t(0));
        // With r·δ, for the next direction if the refinement goes on (and after the first
        // solve K̂⁻¹x0): one pass over δ.
        enTranches([&](size_t i, size_t z, size_t k) {
            long double d = -1.0L, v = 0.0L, rd = 0.0L;
            if (normeX0 > 0.0L)
                for (size_t q = i; q < z; ++q) kx0[q] = static_cast<double>(delta[q] / normeX0);
            for (size_t q = i; q < z; ++q) {
                if (Grandeur(delta[q]) > d) {
                    d = Grandeur(delta[q]);
                    ou[k] = q;
                }
                v = std::max(v, Grandeur(u[q] + bas[q]));
                rd += r[q] * delta[q];
            }
            dmaxs[k] = std::max(d, 0.0L);
            umaxs[k] = v;
            sommes[k] = rd;
        });
        long double rzNouveau = 0.0L;
        for (const long double x : sommes) rzNouveau += x;
        const size_t k = size_t(std::max_element(dmaxs.begin(), dmaxs.end()) - dmaxs.begin());
        const long double dmax = dmaxs[k];
        a.umax = *std::max_element(umaxs.begin(), umaxs.end());
        a.equation = int64_t(ou[k]) + 1;
        a.dx = dmax == 0.0L ? 0.0 : a.umax > 0.0L ? double(dmax / a.umax) : std::numeric_limits<double>::infinity();
        const DeformationsElements::Ecart ecart = deformations_.Mesure(u.data(), bas.data(), delta, plusGrande);
        plusGrande = ecart.plusGrande;
        a.dz = ecart.relatif;
        // Still working: a correction above kPrecision that shrank to kRapport of the
        // smallest before it (the first always does). The largest such ratio is how fast
        // the refinement converges, which bounds what the corrections not made would add.
        // Gradients need not shrink at every step: while u itself still moves by more
        // than kPrecision, a correction that does not is taken too, and the refinement
        // ends on the kPalier-th in a row; once u has settled, what is left of the
        // deformations is their rounding, and the first that does not shrink ends it.
        const double rx = a.dx / plusPetiteX, rzz = a.dz / plusPetiteZ;
        const bool encoreX = a.dx > kPrecision, encoreZ = a.dz > kPrecision;
        const bool seX = encoreX && !(rx > kRapport), seZ = encoreZ && !(rzz > kRapport);
        if (seX && std::isfinite(rx)) a.rapportX = std::max(a.rapportX, rx);
        if (seZ && std::isfinite(rzz)) a.rapportZ = std::max(a.rapportZ, rzz);
        paliers = seX || seZ ? 0 : paliers + 1;
        // Small enough, or no longer shrinking: the correction is not added, so that the
        // residual is that of the solution kept and the bound of its error holds.
        if ((!encoreX && !encoreZ) || paliers >= (encoreX ? kPalier : 1)) {
            a.aboutie = true;
            break;
        }
        if (a.corrections >= kCorrectionsMax) break;
        // Not the last after all: the values wait for the solution kept, the bound for
        // its residual.
        if (a.valeurs) {
            anticipation_.Attends();
            a.valeurs = false;
        }
        a.pese = false;
        avantAjouteeX = ajouteeX;
        avantAjouteeZ = ajouteeZ;
        ajouteeX = a.dx;
        ajouteeZ = a.dz;
        // The direction, then K·p from the residual at u + p (u itself moved there and
        // on to u + α·p after: no third vector held to twice the precision).
        const long double beta = a.corrections == 0 || !(rz != 0.0L) ? 0.0L : rzNouveau / rz;
        rz = rzNouveau;
        // u + bas + f·p as a sum of two (Knuth's TwoSum, then the parts renormalised):
        // rounded to one, the rounding of u would strain every element by far more than
        // its residual resolves.
        auto pas = [&](size_t q, long double f) {
            const long double d = f * p[q];
            const long double s = u[q] + d;
            const long double v = s - u[q];
            const long double e = (u[q] - (s - v)) + (d - v) + bas[q];
            u[q] = s + e;
            bas[q] = e - (u[q] - s);
        };
        auto avance = [&](long double f) {
            enTranches([&](size_t i, size_t z, size_t) {
                for (size_t q = i; q < z; ++q) pas(q, f);
            });
        };
        // The direction and the step to u + p in one pass.
        enTranches([&](size_t i, size_t z, size_t) {
            for (size_t q = i; q < z; ++q) {
                p[q] = static_cast<double>(delta[q] + beta * p[q]);
                pas(q, 1.0L);
            }
        });
        etendu_.Calcule(m, u.data(), bas.data(), kp.data(), a.Termes());
        const long double pkp = somme([&](size_t q) {
            kp[q] = r[q] - kp[q];
            return p[q] * kp[q];
        });
        const long double alpha = pkp > 0.0L ? rz / pkp : 0.0L;
        // A direction the model does not stiffen (rounding alone): no step to take.
        if (!(alpha > 0.0L) || !std::isfinite(alpha)) {
            avance(-1.0L);
            break;
        }
        // On to u + α·p, the residual there, and the next correction's right-hand side.
        enTranches([&](size_t i, size_t z, size_t) {
            for (size_t q = i; q < z; ++q) {
                pas(q, alpha - 1.0L);
                r[q] -= alpha * kp[q];
                delta[q] = static_cast<double>(r[q]);
            }
        });
        ++a.corrections;
        plusPetiteX = std::min(plusPetiteX, a.dx);
        plusPetiteZ = std::min(plusPetiteZ, a.dz);
    }
    // The kernels kept, and K·p, which the bound does not read, are let go before the
    // element values take their memory.
    etendu_.Libere();
    a.kp = TablePages<long double>();
    return true;
}

std::string Residu::Borne(const ElemFin& m, const ResoutFacteurs& resout, Affinage& a)
{
    borne = borneElements = std::numeric_limits<double>::infinity();
    confiance = 0.0;
    solvesBorne = 0;
    const int64_t neq = int64_t(a.u.size());
    // What rounding the shown double adds to the extended solution.
    constexpr double arrondi = std::numeric_limits<double>::epsilon() / 2;
    const bool converge = a.aboutie && a.rapportX <= kRapport && a.rapportZ <= kRapport;
    if (converge) {
        // The corrections contract by at most the largest ratio met, ρ: the error of the
        // solution kept, which the last correction would have taken away but for the
        // factors' own error, is below 1/(1 − ρ) of that correction. Beyond what the
        // corrections see, the kernels' own rounding, the same at every residual: a
        // part in kTermesNoyau·kArrondiEtendu of each element, adding up along as many
        // elements as a load goes through (a cantilever: all of them).
        const double noyaux = double(kTermesNoyau * kArrondiEtendu) * double(deformations_.Elements());
        borne = a.dx / (1.0 - a.rapportX) + noyaux + arrondi;
        borneElements = a.dz / (1.0 - a.rapportZ) + noyaux;
    }
    int64_t equation = a.equation;
    // The refinement reaches the answer of the residual as worked out: trusted where the
    // residual's own rounding, through |K⁻¹|, cannot take the solution far from it.
    if (converge && neq > 0 && resout) {
        const size_t n = static_cast<size_t>(neq);
        // The weights and the first step solved with the last correction, when it was
        // taken for the last: those of the residual kept.
        bool premier = a.pese;
        if (!premier) Poids(a, a.Poids());
        // What the corrections did not solve, solved together: the starting vectors, or
        // the first step and the alternating vector when no correction was taken for the
        // last.
        if (!a.depart) {
            BorneErreur::Depart(neq, a.Premier(), a.Alterne());
            resout(a.Premier(), 2);
            std::copy(a.Premier(), a.Premier() + n, a.Kx0());
            a.alterne = true;
            ++solvesBorne;
        } else if (!premier && !a.alterne) {
            BorneErreur::PremierPas(a.Poids(), a.Kx0(), a.Premier(), 0, n);
            BorneErreur::Depart(neq, nullptr, a.Alterne());
            resout(a.Premier(), 2);
            a.alterne = premier = true;
        }
        if (premier) ++solvesBorne;
        // Far below the threshold, the search's later steps, which refine the estimate
        // by a factor of a few, could not change the verdict: it ends on its first step.
        const double assez = a.umax > 0.0L ? double(kSeuilConfiance * a.umax / kMargeConfiance) : -1.0;
        const BorneErreur::Estimation e =
            BorneErreur::Estime(resout, neq, a.Poids(), a.Kx0(), a.Alterne(), premier ? a.Premier() : nullptr, assez);
        solvesBorne += e.solves;
        const double kappa = !e.reussie        ? std::numeric_limits<double>::infinity()
                             : e.norme == 0.0   ? 0.0
                             : a.umax > 0.0L    ? double(e.norme / a.umax)
                                                : std::numeric_limits<double>::infinity();
        confiance = kappa;
        if (!(kappa <= kSeuilConfiance)) {
            borne = borneElements = std::numeric_limits<double>::infinity();
            equation = e.equation + 1;
        }
    }
    if (!(borne <= kErreurMax)) return Module1::erreur69() + Lieu(m, equation);
    return std::string();
}

std::string Residu::Affine(ElemFin& m, const ResoutFacteurs& resout, const std::function<void()>& valeurs)
{
    corrections = 0;
    correction = borne = borneElements = 0.0;
    solvesBorne = 0;
    auto calculeValeurs = [&] {
        if (valeurs) valeurs();
    };
    Affinage a;
    // The values worked out beside the refinement are waited for whatever ends it.
    struct Fin {
        Residu& r;
        ~Fin()
        {
            r.valeurs_ = nullptr;
            r.anticipation_.Rejoint();
        }
    } fin{*this};
    if (valeurs) valeurs_ = &valeurs;
    if (SansAffinageEssai || !Raffine(m, resout, a)) {
        calculeValeurs();
        return std::string();
    }
    corrections = a.corrections;
    correction = a.dx;
    std::string refus;
    if (a.valeurs) {
        // The values were worked out beside the last solve, from the solution kept that
        // cUNO holds: the bound alone here, then they are waited for.
        refus = Borne(m, resout, a);
        anticipation_.Attends();
    } else {
        EcritSolution(m, a);
        // The bound's solves beside the element values and the check's measure of the
        // loads.
        EnParallele([&] { refus = Borne(m, resout, a); }, calculeValeurs);
    }
    charges2_ = a.charges2;
    // The residual is that of the solution kept, for the check that follows.
    std::swap(residuel_, a.r);
    identite_ = m.cUNO->Identite();
    revision_ = m.cUNO->Revision();
    return refus;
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
