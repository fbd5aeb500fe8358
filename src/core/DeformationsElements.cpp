/*
 * Measures how far a correction changes the deformation of each element, relative to that
 * deformation, by taking the first node's rigid motion off the element's dofs. Prepare turns the
 * model's numbering and kind into flat tables and must run before any measure. Mesure and
 * PlusGrande then go through Parcourt, which picks a loop compiled for the element's shape, and
 * Parcours, which splits the elements into slices and merges their results. Within a slice, each
 * element goes either to Deux or to EquationsElement followed by Maxima. The tables are only read
 * during a measure, so the slices share them without locking.
 */
#include "core/DeformationsElements.h"

#include "common/EnParallele.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

// The most dofs an element of any kind has.
constexpr int64_t kDdlMax = 24;

}  // namespace

// Leaves the object empty when the model lacks what is needed, and the measures then return zeros.
// The connectivity and place tables are borrowed, not copied: they must outlive this object's use
// of them, and a change to them calls for another Prepare.
void DeformationsElements::Prepare(const ElemFin& m)
{
    equations_.clear();
    rigides_.clear();
    rotations_.clear();
    deplacements_.clear();
    roles_.clear();
    conec_ = corg_ = nullptr;
    ndln_ = nnel_ = nelt_ = noeudsNumerotes_ = ndim_ = 0;
    // The bound on NDLN x NNEL is what lets Parcours use fixed arrays: 24 equations, and 3 x 24
    // place values, enough even for 24 nodes of one dof.
    if (!m.cIVK || !m.cCONEC || m.NDLN < 1 || m.NNEL < 1 || m.NDLN * m.NNEL > kDdlMax || m.cIVK->NbColonnes < 1)
        return;
    ndln_ = m.NDLN;
    // Capped by the table's real size, as is the element count below, so that no node number is
    // read outside cCONEC.
    nnel_ = std::min<int64_t>(m.NNEL, m.cCONEC->NbColonnes);
    nelt_ = std::min(m.NELT, m.cCONEC->NbLignes);
    conec_ = m.cCONEC.get();
    // The integer division drops an incomplete last node: 20 rows at 3 dofs a node number 6 nodes,
    // and the last 2 rows are not read.
    noeudsNumerotes_ = m.cIVK->NbLignes / ndln_;
    const int64_t neq = m.cUNO ? m.cUNO->NbLignes : 0;
    equations_.assign(size_t(noeudsNumerotes_ * ndln_), 0);
    for (int64_t g = 1; g <= noeudsNumerotes_ * ndln_; ++g) {
        const int64_t q = TronqueVersZero(m.cIVK->Val(g, 1));
        // A number outside 1..neq leaves the 0 of a blocked dof. The loops index u[q - 1] without
        // any other check, so this test is what keeps them inside the solution's values.
        if (q >= 1 && q <= neq && q <= std::numeric_limits<int32_t>::max()) equations_[size_t(g - 1)] = int32_t(q);
    }
    const GenreModele& g = m.Genre();
    for (const int64_t d : g.ddlRigides)
        if (d >= 1 && d <= ndln_) rigides_.push_back(d - 1);
    // The rotations the nodes carry about the axes the whole structure turns about: the
    // first node's turns the element with it, moving the others by θ × (x − x1). Set
    // aside where the kind's kernels set it aside, the frames': a plate's take their
    // products over the displacements less the translations alone, and resolve no
    // finer a correction than against those.
    for (int64_t d = 1; g.portique && d <= ndln_ && d <= 6; ++d) {
        // The size of sens gives the axis, 1 to 3 for a translation and 4 to 6 for a rotation, and
        // its sign the direction. A value of -6 on the third dof, with 3 among rotationsRigides,
        // is stored as {2, 2, -1}.
        const int64_t sens = g.sensDdl[d - 1], axe = std::llabs(sens);
        const bool tourne = axe >= 4 && std::find(std::begin(g.rotationsRigides), std::end(g.rotationsRigides),
                                                  axe - 3) != std::end(g.rotationsRigides);
        if (tourne) rotations_.push_back({d - 1, axe - 4, sens < 0 ? -1 : 1});
    }
    // Without places the lever arms x − x1 are unknown, so the rotations are dropped altogether
    // and only the rigid translations are taken off. Elsewhere a non-empty rotations_ therefore
    // implies that corg_ is set.
    if (!rotations_.empty() && m.cCORG && m.cCORG->NbColonnes >= 1) {
        corg_ = m.cCORG.get();
        ndim_ = std::min<int64_t>({m.NDIM, m.cCORG->NbColonnes, 3});
        for (int64_t d = 1; d <= ndln_ && d <= 6; ++d) {
            const int64_t sens = g.sensDdl[d - 1], axe = std::llabs(sens);
            if (axe >= 1 && axe <= 3) deplacements_.push_back({d - 1, axe - 1, sens < 0 ? -1 : 1});
        }
        // A rotation common to the whole element does not strain it, so the first node's rotation
        // is also subtracted from the rotation dofs of the others.
        for (const Ddl& r : rotations_) rigides_.push_back(r.ddl);
    } else {
        rotations_.clear();
    }
    // The lists are folded into one entry per dof, so the inner loops make a single lookup.
    // Rotation dofs keep axe at -1: their first-node value is taken off, but no cross product is
    // applied to them.
    roles_.assign(size_t(ndln_), Role());
    for (const int64_t d : rigides_) roles_[size_t(d)].rigide = true;
    for (const Ddl& t : deplacements_) {
        roles_[size_t(t.ddl)].axe = t.axe;
        roles_[size_t(t.ddl)].signe = t.signe;
    }
}

// When corg_ is null, r is left unwritten. Maxima does not read it then, because no dof has a
// translation axis in its role.
bool DeformationsElements::EquationsElement(int64_t e, int32_t* q, long double* r) const
{
    bool libre = false;
    double premier[3] = {0.0, 0.0, 0.0};
    for (int64_t i = 0; i < nnel_; ++i) {
        const int64_t k = TronqueVersZero(conec_->Val(e, i + 1));
        const bool connu = k >= 1 && k <= noeudsNumerotes_;
        for (int64_t d = 0; d < ndln_; ++d) {
            // A node number outside the numbered range gives blocked dofs, which count as zero
            // displacement.
            q[i * ndln_ + d] = connu ? equations_[size_t((k - 1) * ndln_ + d)] : 0;
            libre = libre || q[i * ndln_ + d] > 0;
        }
        if (!corg_) continue;
        // A node without a place gets a zero offset, so the first node's rotation does not move
        // it.
        const bool place = connu && k <= corg_->NbLignes;
        for (int64_t j = 0; j < 3; ++j) {
            const double c = place && j < ndim_ ? corg_->Val(k, j + 1) : 0.0;
            if (i == 0) premier[j] = c;
            r[3 * i + j] = place ? static_cast<long double>(c) - premier[j] : 0.0L;
        }
    }
    return libre;
}

size_t DeformationsElements::Tranches() const
{
    // Below 16384 elements a single slice does the work.
    return nelt_ >= kTranchesDes ? PartsCalcul() : 1;
}

namespace {

long double Grandeur(long double x)
{
    // std::max(m, NaN) keeps m, so a NaN would vanish from the maxima. As infinity it survives to
    // the end.
    return std::isnan(x) ? std::numeric_limits<long double>::infinity() : std::fabs(x);
}

}  // namespace

template <bool Bas, bool Delta>
void DeformationsElements::Rotation(const int32_t* q, const long double* u, const long double* uBas,
                                    const double* delta, long double (&w)[3], long double (&wd)[3]) const
{
        // q starts with the first node's equations, so a.ddl indexes that node directly. Axes
        // without a rotation keep the zeros the caller put in w and wd, and a.signe turns each
        // value to the axis's own direction.
        for (const Ddl& a : rotations_) {
            const int32_t c = q[a.ddl];
            const long double x = c > 0 ? u[c - 1] : 0.0L;
            w[a.axe] = a.signe * (Bas ? x + (c > 0 ? uBas[c - 1] : 0.0L) : x);
            if constexpr (Delta) wd[a.axe] = a.signe * (c > 0 ? static_cast<long double>(delta[c - 1]) : 0.0L);
        }
}

template <int64_t L, int64_t N, bool Tourne, bool Bas, bool Delta>
void DeformationsElements::Maxima(const int32_t* q, const long double* r, const long double* u,
                                  const long double* uBas, const double* delta, long double& propre,
                                  long double& change) const
{
    const int64_t ndln = L > 0 ? L : ndln_, nnel = N > 0 ? N : nnel_;
    long double w[3] = {0.0L, 0.0L, 0.0L}, wd[3] = {0.0L, 0.0L, 0.0L};
    if constexpr (Tourne) Rotation<Bas, Delta>(q, u, uBas, delta, w, wd);
    // Dof by dof, each node's value less the first's: few values live at once.
    long double m = 0.0L, md = 0.0L;
    for (int64_t d = 0; d < ndln; ++d) {
        const Role role = roles_[size_t(d)];
        const int32_t c0 = q[d];
        // Zero for a dof that is not rigid or is blocked at the first node, so the subtraction
        // below then changes nothing.
        const long double t = role.rigide && c0 > 0 ? u[c0 - 1] : 0.0L;
        const long double b = Bas && role.rigide && c0 > 0 ? uBas[c0 - 1] : 0.0L;
        const long double td = Delta && role.rigide && c0 > 0 ? static_cast<long double>(delta[c0 - 1]) : 0.0L;
        for (int64_t i = 0; i < nnel; ++i) {
            const int32_t c = q[i * ndln + d];
            long double x = c > 0 ? u[c - 1] : 0.0L;
            const long double xb = Bas && c > 0 ? uBas[c - 1] : 0.0L;
            if (role.rigide)
                x = (x - t) + (xb - b);
            else if (Bas)
                x += xb;
            // What the first node's rotation moves this one by along the translation:
            // a component of θ × (x − x1).
            long double v = 0.0L, vd = 0.0L;
            // The first node is the centre of the rotation, so it is left out, as is any dof that
            // is not a translation.
            const bool bouge = Tourne && i >= 1 && role.axe >= 0;
            if (bouge) {
                const long double* p = r + 3 * i;
                // The cyclic indices give component axe of the cross product. With θ = (0, 0,
                // 0.001) and an offset of (4, 0, 0), axe = 1 gives j = 2, k = 0 and v = 0.001 × 4
                // = 0.004.
                const int64_t j = (role.axe + 1) % 3, k = (role.axe + 2) % 3;
                v = w[j] * p[k] - w[k] * p[j];
                if constexpr (Delta) vd = wd[j] * p[k] - wd[k] * p[j];
                // v is along the axis, and role.signe brings it to the dof's own direction before
                // it is taken off.
                x -= role.signe * v;
            }
            m = std::max(m, Grandeur(x));
            if constexpr (Delta) {
                long double y = c > 0 ? static_cast<long double>(delta[c - 1]) : 0.0L;
                if (role.rigide) y = (y - td) + (0.0L - 0.0L);
                if (bouge) y -= role.signe * vd;
                md = std::max(md, Grandeur(y));
            }
        }
    }
    propre = m;
    change = md;
}

// Does the work of EquationsElement and Maxima in one pass. When it returns false, propre and
// change are untouched, so the caller must skip the element.
template <int64_t L, bool Tourne, bool Bas, bool Delta>
bool DeformationsElements::Deux(int64_t e, const long double* u, const long double* uBas, const double* delta,
                                long double& propre, long double& change) const
{
    constexpr int64_t ndln = L;
    const int64_t k0 = TronqueVersZero(conec_->Val(e, 1)), k1 = TronqueVersZero(conec_->Val(e, 2));
    const bool connu0 = k0 >= 1 && k0 <= noeudsNumerotes_, connu1 = k1 >= 1 && k1 <= noeudsNumerotes_;
    int32_t q[2 * ndln];
    bool libre = false;
    for (int64_t d = 0; d < ndln; ++d) {
        q[d] = connu0 ? equations_[size_t((k0 - 1) * ndln + d)] : 0;
        q[ndln + d] = connu1 ? equations_[size_t((k1 - 1) * ndln + d)] : 0;
        libre = libre || q[d] > 0 || q[ndln + d] > 0;
    }
    if (!libre) return false;
    // The second node's place less the first's (the first's own is not read).
    long double p[3] = {0.0L, 0.0L, 0.0L};
    if constexpr (Tourne) {
        // corg_ is read without a null test: Parcourt asks for Tourne with two nodes only when
        // rotations_ is not empty, which Prepare allows only with places.
        const bool place0 = connu0 && k0 <= corg_->NbLignes, place1 = connu1 && k1 <= corg_->NbLignes;
        if (place1)
            for (int64_t j = 0; j < 3; ++j) {
                const double a = place0 && j < ndim_ ? corg_->Val(k0, j + 1) : 0.0;
                const double b = j < ndim_ ? corg_->Val(k1, j + 1) : 0.0;
                p[j] = static_cast<long double>(b) - a;
            }
    }
    long double w[3] = {0.0L, 0.0L, 0.0L}, wd[3] = {0.0L, 0.0L, 0.0L};
    if constexpr (Tourne) Rotation<Bas, Delta>(q, u, uBas, delta, w, wd);
    // Both nodes at once, the values each takes read once: which comes first changes
    // no maximum.
    long double m = 0.0L, md = 0.0L;
    for (int64_t d = 0; d < ndln; ++d) {
        const Role role = roles_[size_t(d)];
        const int32_t a = q[d], b = q[ndln + d];
        const long double u0 = a > 0 ? u[a - 1] : 0.0L, u1 = b > 0 ? u[b - 1] : 0.0L;
        const long double b0 = Bas && a > 0 ? uBas[a - 1] : 0.0L, b1 = Bas && b > 0 ? uBas[b - 1] : 0.0L;
        long double x0 = u0, x1 = u1;
        if (role.rigide) {
            // Zero for finite values, but an infinite or NaN displacement gives NaN here, which
            // Grandeur turns into infinity, as in Maxima.
            x0 = (u0 - u0) + (b0 - b0);
            x1 = (u1 - u0) + (b1 - b0);
        } else if (Bas) {
            x0 = u0 + b0;
            x1 = u1 + b1;
        }
        long double vd = 0.0L;
        const bool bouge = Tourne && role.axe >= 0;
        if (bouge) {
            const int64_t j = (role.axe + 1) % 3, k = (role.axe + 2) % 3;
            const long double v = w[j] * p[k] - w[k] * p[j];
            if constexpr (Delta) vd = wd[j] * p[k] - wd[k] * p[j];
            // Only the second node moves, since the rotation is taken about the first.
            x1 -= role.signe * v;
        }
        m = std::max(m, std::max(Grandeur(x0), Grandeur(x1)));
        if constexpr (Delta) {
            const long double d0 = a > 0 ? static_cast<long double>(delta[a - 1]) : 0.0L;
            const long double d1 = b > 0 ? static_cast<long double>(delta[b - 1]) : 0.0L;
            long double y0 = d0, y1 = d1;
            if (role.rigide) {
                y0 = (d0 - d0) + (0.0L - 0.0L);
                y1 = (d1 - d0) + (0.0L - 0.0L);
            }
            if (bouge) y1 -= role.signe * vd;
            md = std::max(md, std::max(Grandeur(y0), Grandeur(y1)));
        }
    }
    propre = m;
    change = md;
    return true;
}

template <int64_t L, int64_t N, bool Tourne, bool Bas, bool Delta>
DeformationsElements::Ecart DeformationsElements::Parcours(const long double* u, const long double* uBas,
                                                           const double* delta, long double plancher) const
{
    const size_t tranches = Tranches();
    std::vector<Ecart> parts(tranches);
    // Each slice writes only its own entry of parts, and the merge runs once the loop is over.
    // Elements are numbered from 1 in the tables, hence the shift by one on a.
    EnTranches(nelt_, tranches, [&](size_t k, int64_t a, int64_t z) {
        int32_t q[kDdlMax];
        long double r[3 * kDdlMax];
        // Kept apart from the other threads' until the end: parts[k] shares its cache
        // line with its neighbours'.
        Ecart p;
        for (int64_t e = a + 1; e <= z; ++e) {
            long double propre = 0.0L, change = 0.0L;
            // Two-node kinds that turn take the combined path; all other shapes, the general one
            // included, go through the arrays q and r.
            if constexpr (N == 2 && L > 0 && Tourne) {
                if (!Deux<L, Tourne, Bas, Delta>(e, u, uBas, delta, propre, change)) continue;
            } else {
                if (!EquationsElement(e, q, r)) continue;
                Maxima<L, N, Tourne, Bas, Delta>(q, r, u, uBas, delta, propre, change);
            }
            p.plusGrande = std::max(p.plusGrande, propre);
            if constexpr (!Delta) continue;
            // With a largest deformation of 1e-2 the floor is 1e-8: an element deforming by 1e-10
            // and changed by 1e-14 counts as 1e-6, not 1e-4.
            const long double sur = std::max(propre, plancher);
            // No change is tested first, so an element with neither deformation nor change gives 0
            // rather than 0/0.
            long double ecart = change == 0.0L ? 0.0L
                                : sur > 0.0L    ? change / sur
                                                : std::numeric_limits<long double>::infinity();
            // An infinite deformation (a solution that overflowed) changes by anything.
            if (std::isnan(ecart)) ecart = std::numeric_limits<long double>::infinity();
            // The strict comparison keeps the first element met in a slice on a tie, and leaves
            // element at 0 when nothing changes.
            if (double(ecart) > p.relatif) {
                p.relatif = double(ecart);
                p.element = e;
            }
        }
        parts[k] = p;
    });
    Ecart resultat;
    for (const Ecart& p : parts) {
        if (p.relatif > resultat.relatif) {
            resultat.relatif = p.relatif;
            resultat.element = p.element;
        }
        resultat.plusGrande = std::max(resultat.plusGrande, p.plusGrande);
    }
    return resultat;
}

template <bool Delta>
DeformationsElements::Ecart DeformationsElements::Parcourt(const long double* u, const long double* uBas,
                                                           const double* delta, long double plancher) const
{
    // The kinds' shapes, their loops compiled for them; any other through the general one.
    auto selon = [&](auto l, auto n, auto tourne) {
        // The arguments carry their values in their types, which makes them usable as template
        // parameters.
        constexpr int64_t L = decltype(l)::value, N = decltype(n)::value;
        constexpr bool T = decltype(tourne)::value;
        // A null uBas selects the loops compiled without it, where it is not dereferenced.
        return uBas ? Parcours<L, N, T, true, Delta>(u, uBas, delta, plancher)
                    : Parcours<L, N, T, false, Delta>(u, uBas, delta, plancher);
    };
    using Faux = std::false_type;
    using Vrai = std::true_type;
    using Deux = std::integral_constant<int64_t, 2>;
    using Trois = std::integral_constant<int64_t, 3>;
    using Quatre = std::integral_constant<int64_t, 4>;
    using Six = std::integral_constant<int64_t, 6>;
    const bool tourne = !rotations_.empty();
    if (ndln_ == 2 && nnel_ == 2 && !tourne) return selon(Deux(), Deux(), Faux());
    if (ndln_ == 3 && nnel_ == 2 && !tourne) return selon(Trois(), Deux(), Faux());
    if (ndln_ == 3 && nnel_ == 2 && tourne) return selon(Trois(), Deux(), Vrai());
    if (ndln_ == 6 && nnel_ == 2 && tourne) return selon(Six(), Deux(), Vrai());
    if (ndln_ == 2 && nnel_ == 3 && !tourne) return selon(Deux(), Trois(), Faux());
    if (ndln_ == 3 && nnel_ == 4 && !tourne) return selon(Trois(), Quatre(), Faux());
    using Lu = std::integral_constant<int64_t, 0>;
    // Zero sizes make Maxima read ndln_ and nnel_ at run time. Tourne can be true even for a kind
    // without rotations: rotations_ is then empty and each role's axe is -1, so nothing is moved.
    return selon(Lu(), Lu(), Vrai());
}

long double DeformationsElements::PlusGrande(const long double* u, const long double* uBas) const
{
    if (nelt_ < 1 || !conec_) return 0.0L;
    // Without Delta the loop stops at each element's own deformation, so neither the null delta
    // nor the zero floor is used.
    return Parcourt<false>(u, uBas, nullptr, 0.0L).plusGrande;
}

DeformationsElements::Ecart DeformationsElements::Mesure(const long double* u, const long double* uBas,
                                                         const double* delta, long double plusGrande) const
{
    if (nelt_ < 1 || !conec_) return Ecart();
    // Written as a negation so that a NaN is also replaced. This costs a second pass over the
    // elements, which passing back the previous result's plusGrande avoids.
    if (!(plusGrande > 0.0L)) plusGrande = PlusGrande(u, uBas);
    return Parcourt<true>(u, uBas, delta, kPlancher * plusGrande);
}
