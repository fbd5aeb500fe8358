#include "core/DeformationsElements.h"

#include "common/EnParallele.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The most dofs an element of any kind has.
constexpr int64_t kDdlMax = 24;

}  // namespace

void DeformationsElements::Prepare(const ElemFin& m)
{
    equations_.clear();
    rigides_.clear();
    conec_ = nullptr;
    ndln_ = nnel_ = nelt_ = noeudsNumerotes_ = 0;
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
    for (const int64_t d : m.Genre().ddlRigides)
        if (d >= 1 && d <= ndln_) rigides_.push_back(d - 1);
}

bool DeformationsElements::EquationsElement(int64_t e, int32_t* q) const
{
    bool libre = false;
    for (int64_t i = 0; i < nnel_; ++i) {
        const int64_t k = TronqueVersZero(conec_->Val(e, i + 1));
        const bool connu = k >= 1 && k <= noeudsNumerotes_;
        for (int64_t d = 0; d < ndln_; ++d) {
            q[i * ndln_ + d] = connu ? equations_[size_t((k - 1) * ndln_ + d)] : 0;
            libre = libre || q[i * ndln_ + d] > 0;
        }
    }
    return libre;
}

size_t DeformationsElements::Tranches() const
{
    return nelt_ >= kTranchesDes ? FilsCalcul() : 1;
}

namespace {

// x less its first node's value along the rigid translations, in place (n dofs, ndln a node).
template <class T>
void SansTranslation(T* x, int64_t n, int64_t ndln, const std::vector<int64_t>& rigides)
{
    for (const int64_t d : rigides) {
        const T t = x[d];
        for (int64_t i = d; i < n; i += ndln) x[i] -= t;
    }
}

// The deformation of element dofs q of u + uBas, into x (the two parts subtracted apart,
// so that a deformation far below the displacements keeps its digits).
void Deformation(const int32_t* q, int64_t n, int64_t ndln, const std::vector<int64_t>& rigides, const long double* u,
                 const long double* uBas, long double* x)
{
    long double bas[kDdlMax];
    for (int64_t i = 0; i < n; ++i) {
        x[i] = q[i] > 0 ? u[q[i] - 1] : 0.0L;
        bas[i] = q[i] > 0 && uBas ? uBas[q[i] - 1] : 0.0L;
    }
    for (const int64_t d : rigides) {
        const long double t = x[d], b = bas[d];
        for (int64_t i = d; i < n; i += ndln) x[i] = (x[i] - t) + (bas[i] - b);
    }
    if (rigides.empty())
        for (int64_t i = 0; i < n; ++i) x[i] += bas[i];
}

long double PlusGrand(const long double* x, int64_t n)
{
    long double m = 0.0L;
    for (int64_t i = 0; i < n; ++i)
        m = std::max(m, std::isnan(x[i]) ? std::numeric_limits<long double>::infinity() : std::fabs(x[i]));
    return m;
}

}  // namespace

long double DeformationsElements::PlusGrande(const long double* u, const long double* uBas) const
{
    const int64_t n = ndln_ * nnel_;
    const size_t tranches = Tranches();
    std::vector<long double> parts(tranches, 0.0L);
    EnTranches(nelt_, tranches, [&](size_t k, int64_t a, int64_t z) {
        int32_t q[kDdlMax];
        long double x[kDdlMax];
        long double m = 0.0L;
        for (int64_t e = a + 1; e <= z; ++e) {
            if (!EquationsElement(e, q)) continue;
            Deformation(q, n, ndln_, rigides_, u, uBas, x);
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
        long double x[kDdlMax], d[kDdlMax];
        Ecart& p = parts[k];
        for (int64_t e = a + 1; e <= z; ++e) {
            if (!EquationsElement(e, q)) continue;
            Deformation(q, n, ndln_, rigides_, u, uBas, x);
            for (int64_t i = 0; i < n; ++i) d[i] = q[i] > 0 ? delta[q[i] - 1] : 0.0L;
            SansTranslation(d, n, ndln_, rigides_);
            const long double propre = PlusGrand(x, n), change = PlusGrand(d, n);
            p.plusGrande = std::max(p.plusGrande, propre);
            const long double sur = std::max(propre, plancher);
            long double r = change == 0.0L ? 0.0L
                            : sur > 0.0L    ? change / sur
                                            : std::numeric_limits<long double>::infinity();
            // An infinite deformation (a solution that overflowed) changes by anything.
            if (std::isnan(r)) r = std::numeric_limits<long double>::infinity();
            if (double(r) > p.relatif) {
                p.relatif = double(r);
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
