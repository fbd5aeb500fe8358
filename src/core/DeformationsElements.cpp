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

namespace {

// The most dofs an element of any kind has.
constexpr int64_t kDdlMax = 24;

}  // namespace

void DeformationsElements::Prepare(const ElemFin& m)
{
    equations_.clear();
    rigides_.clear();
    rotations_.clear();
    deplacements_.clear();
    autres_.clear();
    conec_ = corg_ = nullptr;
    ndln_ = nnel_ = nelt_ = noeudsNumerotes_ = ndim_ = 0;
    if (!m.cIVK || !m.cCONEC || m.NDLN < 1 || m.NNEL < 1 || m.NDLN * m.NNEL > kDdlMax || m.cIVK->NbColonnes < 1)
        return;
    ndln_ = m.NDLN;
    nnel_ = std::min<int64_t>(m.NNEL, m.cCONEC->NbColonnes);
    nelt_ = std::min(m.NELT, m.cCONEC->NbLignes);
    conec_ = m.cCONEC.get();
    noeudsNumerotes_ = m.cIVK->NbLignes / ndln_;
    const int64_t neq = m.cUNO ? m.cUNO->NbLignes : 0;
    equations_.assign(size_t(noeudsNumerotes_ * ndln_), 0);
    for (int64_t g = 1; g <= noeudsNumerotes_ * ndln_; ++g) {
        const int64_t q = TronqueVersZero(m.cIVK->Val(g, 1));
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
        const int64_t sens = g.sensDdl[d - 1], axe = std::llabs(sens);
        const bool tourne = axe >= 4 && std::find(std::begin(g.rotationsRigides), std::end(g.rotationsRigides),
                                                  axe - 3) != std::end(g.rotationsRigides);
        if (tourne) rotations_.push_back({d - 1, axe - 4, sens < 0 ? -1 : 1});
    }
    if (!rotations_.empty() && m.cCORG && m.cCORG->NbColonnes >= 1) {
        corg_ = m.cCORG.get();
        ndim_ = std::min<int64_t>({m.NDIM, m.cCORG->NbColonnes, 3});
        for (int64_t d = 1; d <= ndln_ && d <= 6; ++d) {
            const int64_t sens = g.sensDdl[d - 1], axe = std::llabs(sens);
            if (axe >= 1 && axe <= 3) deplacements_.push_back({d - 1, axe - 1, sens < 0 ? -1 : 1});
        }
        for (const Ddl& r : rotations_) rigides_.push_back(r.ddl);
    } else {
        rotations_.clear();
    }
    for (int64_t d = 0; d < ndln_; ++d)
        if (std::find(rigides_.begin(), rigides_.end(), d) == rigides_.end()) autres_.push_back(d);
}

bool DeformationsElements::EquationsElement(int64_t e, int32_t* q, long double* r) const
{
    bool libre = false;
    double premier[3] = {0.0, 0.0, 0.0};
    for (int64_t i = 0; i < nnel_; ++i) {
        const int64_t k = TronqueVersZero(conec_->Val(e, i + 1));
        const bool connu = k >= 1 && k <= noeudsNumerotes_;
        for (int64_t d = 0; d < ndln_; ++d) {
            q[i * ndln_ + d] = connu ? equations_[size_t((k - 1) * ndln_ + d)] : 0;
            libre = libre || q[i * ndln_ + d] > 0;
        }
        if (!corg_) continue;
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
    return nelt_ >= kTranchesDes ? FilsCalcul() : 1;
}

void DeformationsElements::SansMouvement(long double* x, const long double* bas, const long double* r) const
{
    const int64_t n = ndln_ * nnel_;
    // The first node's rotation, read before its values are taken off.
    long double w[3] = {0.0L, 0.0L, 0.0L};
    for (const Ddl& t : rotations_) w[t.axe] = t.signe * (bas ? x[t.ddl] + bas[t.ddl] : x[t.ddl]);
    // Its values along the rigid dofs, the two parts subtracted apart so that a
    // deformation far below the displacements keeps its digits.
    for (const int64_t d : rigides_) {
        const long double t = x[d], b = bas ? bas[d] : 0.0L;
        for (int64_t i = d; i < n; i += ndln_) x[i] = (x[i] - t) + ((bas ? bas[i] : 0.0L) - b);
    }
    if (bas)
        for (const int64_t d : autres_)
            for (int64_t i = d; i < n; i += ndln_) x[i] += bas[i];
    if (rotations_.empty()) return;
    for (int64_t i = 1; i < nnel_; ++i) {
        const long double* p = r + 3 * i;
        const long double v[3] = {w[1] * p[2] - w[2] * p[1], w[2] * p[0] - w[0] * p[2], w[0] * p[1] - w[1] * p[0]};
        for (const Ddl& t : deplacements_) x[i * ndln_ + t.ddl] -= t.signe * v[t.axe];
    }
}

namespace {

long double PlusGrand(const long double* x, int64_t n)
{
    long double m = 0.0L;
    for (int64_t i = 0; i < n; ++i)
        m = std::max(m, std::isnan(x[i]) ? std::numeric_limits<long double>::infinity() : std::fabs(x[i]));
    return m;
}

}  // namespace

void DeformationsElements::Deformation(const int32_t* q, const long double* r, const long double* u,
                                       const long double* uBas, long double* x) const
{
    const int64_t n = ndln_ * nnel_;
    long double bas[kDdlMax];
    for (int64_t i = 0; i < n; ++i) {
        x[i] = q[i] > 0 ? u[q[i] - 1] : 0.0L;
        bas[i] = q[i] > 0 && uBas ? uBas[q[i] - 1] : 0.0L;
    }
    SansMouvement(x, uBas ? bas : nullptr, r);
}

long double DeformationsElements::PlusGrande(const long double* u, const long double* uBas) const
{
    const int64_t n = ndln_ * nnel_;
    const size_t tranches = Tranches();
    std::vector<long double> parts(tranches, 0.0L);
    EnTranches(nelt_, tranches, [&](size_t k, int64_t a, int64_t z) {
        int32_t q[kDdlMax];
        long double x[kDdlMax], r[3 * kDdlMax];
        long double m = 0.0L;
        for (int64_t e = a + 1; e <= z; ++e) {
            if (!EquationsElement(e, q, r)) continue;
            Deformation(q, r, u, uBas, x);
            m = std::max(m, PlusGrand(x, n));
        }
        parts[k] = m;
    });
    return parts.empty() ? 0.0L : *std::max_element(parts.begin(), parts.end());
}

DeformationsElements::Ecart DeformationsElements::Mesure(const long double* u, const long double* uBas,
                                                         const double* delta, long double plusGrande) const
{
    Ecart resultat;
    if (nelt_ < 1 || !conec_) return resultat;
    if (!(plusGrande > 0.0L)) plusGrande = PlusGrande(u, uBas);
    const long double plancher = kPlancher * plusGrande;
    const int64_t n = ndln_ * nnel_;
    const size_t tranches = Tranches();
    std::vector<Ecart> parts(tranches);
    EnTranches(nelt_, tranches, [&](size_t k, int64_t a, int64_t z) {
        int32_t q[kDdlMax];
        long double x[kDdlMax], d[kDdlMax], r[3 * kDdlMax];
        Ecart& p = parts[k];
        for (int64_t e = a + 1; e <= z; ++e) {
            if (!EquationsElement(e, q, r)) continue;
            Deformation(q, r, u, uBas, x);
            for (int64_t i = 0; i < n; ++i) d[i] = q[i] > 0 ? delta[q[i] - 1] : 0.0L;
            SansMouvement(d, nullptr, r);
            const long double propre = PlusGrand(x, n), change = PlusGrand(d, n);
            p.plusGrande = std::max(p.plusGrande, propre);
            const long double sur = std::max(propre, plancher);
            long double ecart = change == 0.0L ? 0.0L
                                : sur > 0.0L    ? change / sur
                                                : std::numeric_limits<long double>::infinity();
            // An infinite deformation (a solution that overflowed) changes by anything.
            if (std::isnan(ecart)) ecart = std::numeric_limits<long double>::infinity();
            if (double(ecart) > p.relatif) {
                p.relatif = double(ecart);
                p.element = e;
            }
        }
    });
    for (const Ecart& p : parts) {
        if (p.relatif > resultat.relatif) {
            resultat.relatif = p.relatif;
            resultat.element = p.element;
        }
        resultat.plusGrande = std::max(resultat.plusGrande, p.plusGrande);
    }
    return resultat;
}
