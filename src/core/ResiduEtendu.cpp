#include "core/ResiduEtendu.h"

#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>

namespace {

// The most dofs an element of any kind has.
constexpr int64_t kDdlMax = 24;

// Table cell (r, c) when it lies in the table, 0 otherwise.
double Cellule(const matrice& t, int64_t r, int64_t c)
{
    return r >= 1 && r <= t.NbLignes && c >= 1 && c <= t.NbColonnes ? t.Val(r, c) : 0.0;
}

}  // namespace

template <class F>
void ResiduEtendu::PourCharges(const ElemFin& m, F&& f) const
{
    // The typed point loads (or, without extended kernels, every load of cFEXT).
    const cArray* table = etendu_ ? m.cFEXTu.get() : m.cFEXT.get();
    const int64_t lignes = table ? std::min(etendu_ ? m.NFEXTu : m.NFEXT, table->NbLignes) : 0;
    for (int64_t i = 1; i <= lignes; ++i) {
        const int64_t u = TronqueVersZero(table->Val(i, 1));
        const int64_t k = etendu_ ? m.NoeudDeCalcul(u) : u;
        if (k < 1 || k > noeuds_) continue;
        for (int64_t d = 0; d < ndln_; ++d) {
            const int32_t c = equations_[size_t((k - 1) * ndln_ + d)];
            if (c > 0) f(c, Cellule(*table, i, d + 2));
        }
    }
}

void ResiduEtendu::Prepare(ElemFin& m)
{
    equations_.clear();
    neq_ = noeuds_ = nelt_ = termesParLigne_ = 0;
    etendu_ = forces_ = false;
    complet_ = true;
    ndln_ = m.NDLN;
    nnel_ = m.NNEL;
    if (!m.cIVK || !m.cUNO || !m.cCONEC || ndln_ < 1 || nnel_ < 1 || ndln_ * nnel_ > kDdlMax ||
        m.cIVK->NbColonnes < 1)
        return;
    neq_ = m.cUNO->NbLignes;
    if (neq_ > std::numeric_limits<int32_t>::max()) {
        neq_ = 0;
        return;
    }
    noeuds_ = m.cIVK->NbLignes / ndln_;
    equations_.assign(size_t(noeuds_ * ndln_), 0);
    for (int64_t g = 1; g <= noeuds_ * ndln_; ++g) {
        const int64_t q = TronqueVersZero(m.cIVK->Val(g, 1));
        if (q >= 1 && q <= neq_) equations_[size_t(g - 1)] = static_cast<int32_t>(q);
    }
    nelt_ = std::min(m.NELT, m.cCONEC->NbLignes);
    rigides_.clear();
    for (const int64_t d : m.Genre().ddlRigides)
        if (d >= 1 && d <= ndln_) rigides_.push_back(d - 1);

    // Shares per row: each element's, then each load's.
    std::vector<int32_t> termes(size_t(neq_), 0);
    int32_t q[kDdlMax];
    const int64_t n = ndln_ * nnel_;
    for (int64_t e = 1; e <= nelt_; ++e) {
        if (!EquationsElement(m, e, q)) complet_ = false;
        for (int64_t i = 0; i < n; ++i)
            if (q[i] > 0) ++termes[size_t(q[i] - 1)];
    }
    std::vector<long double> ke, fe;
    long double zero[kDdlMax] = {}, f[kDdlMax], t[kDdlMax];
    forces_ = nelt_ >= 1 && m.ForcesEtendues(1, zero, nullptr, f, t, fe) && int64_t(fe.size()) == n;
    etendu_ = forces_ ||
              (nelt_ >= 1 && m.CalculKeEtendu(1, ke, fe) && int64_t(ke.size()) == n * n && int64_t(fe.size()) == n);
    PourCharges(m, [&](int32_t c, double) { ++termes[size_t(c - 1)]; });
    // A row sums its elements' and loads' shares, each element's its n products and
    // its load; the kernels' own rounding is the caller's.
    for (const int32_t c : termes) termesParLigne_ = std::max<int64_t>(termesParLigne_, c);
    termesParLigne_ += n + 2;
}

bool ResiduEtendu::EquationsElement(const ElemFin& m, int64_t e, int32_t* q) const
{
    bool dedans = true;
    for (int64_t i = 0; i < nnel_; ++i) {
        const int64_t k = TronqueVersZero(Cellule(*m.cCONEC, e, i + 1));
        const bool connu = k >= 1 && k <= noeuds_;
        dedans = dedans && connu;
        for (int64_t d = 0; d < ndln_; ++d) q[i * ndln_ + d] = connu ? equations_[size_t((k - 1) * ndln_ + d)] : 0;
    }
    return dedans;
}

void ResiduEtendu::Elements(ElemFin& m, int64_t premier, int64_t dernier, const long double* u, const long double* uBas,
                            long double* r, double* termes) const
{
    const int64_t n = ndln_ * nnel_;
    std::vector<long double> ke, fe;
    int32_t q[kDdlMax];
    long double ue[kDdlMax], bas[kDdlMax];
    for (int64_t e = premier; e <= dernier; ++e) {
        EquationsElement(m, e, q);
        bool libre = false;
        for (int64_t i = 0; i < n; ++i) libre = libre || q[i] > 0;
        if (!libre) continue;
        if (forces_) {
            for (int64_t j = 0; j < n; ++j) {
                ue[j] = q[j] > 0 ? u[q[j] - 1] : 0.0L;
                bas[j] = q[j] > 0 && uBas ? uBas[q[j] - 1] : 0.0L;
            }
            long double f[kDdlMax], t[kDdlMax];
            if (!m.ForcesEtendues(e, ue, uBas ? bas : nullptr, f, t, fe) || int64_t(fe.size()) != n) continue;
            for (int64_t i = 0; i < n; ++i) {
                if (q[i] <= 0) continue;
                r[q[i] - 1] += fe[size_t(i)] - f[i];
                if (termes) termes[q[i] - 1] += static_cast<double>(std::fabs(fe[size_t(i)]) + t[i]);
            }
            continue;
        }
        if (etendu_) {
            m.CalculKeEtendu(e, ke, fe);
        } else {
            m.CalculKe(e);
            const matrice& k = *m.cVKE;
            ke.assign(size_t(n * n), 0.0L);
            fe.assign(size_t(n), 0.0L);
            for (int64_t i = 0; i < n; ++i)
                for (int64_t j = 0; j < n; ++j) ke[size_t(i * n + j)] = Cellule(k, i + 1, j + 1);
        }
        if (int64_t(ke.size()) != n * n || int64_t(fe.size()) != n) continue;
        for (int64_t j = 0; j < n; ++j) {
            ue[j] = q[j] > 0 ? u[q[j] - 1] : 0.0L;
            bas[j] = q[j] > 0 && uBas ? uBas[q[j] - 1] : 0.0L;
        }
        for (const int64_t d : rigides_) {
            const long double t = ue[d], b = bas[d];
            for (int64_t i = 0; i < nnel_; ++i) ue[i * ndln_ + d] = (ue[i * ndln_ + d] - t) + (bas[i * ndln_ + d] - b);
        }
        for (int64_t i = 0; i < n; ++i) {
            if (q[i] <= 0) continue;
            const long double* ligne = &ke[size_t(i * n)];
            // Each product once, for the sum and its magnitude: two chains that overlap.
            long double s = fe[size_t(i)], t = std::fabs(fe[size_t(i)]);
            for (int64_t j = 0; j < n; ++j) {
                const long double p = ligne[j] * ue[j];
                s -= p;
                t += std::fabs(p);
            }
            r[q[i] - 1] += s;
            if (termes) termes[q[i] - 1] += static_cast<double>(t);
        }
    }
}

void ResiduEtendu::Calcule(ElemFin& m, const long double* u, const long double* uBas, long double* r,
                           double* termes) const
{
    std::fill(r, r + neq_, 0.0L);
    if (termes) std::fill(termes, termes + neq_, 0.0);
    // The extended kernels write nothing of the model: the elements are shared out
    // between threads, each summing into rows of its own that are added at the end (in
    // the same order every time). Without them, CalculKe writes cVKE: one thread.
    const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
    const int64_t parts = etendu_ && nelt_ >= 2 * kElementsParFil ? std::min<int64_t>(kFilsMax, coeurs) : 1;
    struct Part {
        std::vector<long double> r;
        std::vector<double> termes;
    };
    std::vector<Part> autres(size_t(parts - 1));
    std::vector<std::thread> fils;
    std::vector<std::exception_ptr> erreurs(size_t(parts - 1));
    auto borne = [&](int64_t k) { return k * nelt_ / parts; };
    auto attend = [&] {
        for (std::thread& f : fils) f.join();
    };
    int64_t lances = 0;
    try {
        for (int64_t k = 1; k < parts; ++k) {
            Part& p = autres[size_t(k - 1)];
            p.r.assign(size_t(neq_), 0.0L);
            if (termes) p.termes.assign(size_t(neq_), 0.0);
            fils.emplace_back([&, k] {
                try {
                    Elements(m, borne(k) + 1, borne(k + 1), u, uBas, p.r.data(), termes ? p.termes.data() : nullptr);
                } catch (...) {
                    erreurs[size_t(k - 1)] = std::current_exception();
                }
            });
            ++lances;
        }
    } catch (const std::system_error&) {
        // No more threads: the parts not started are summed on this one.
    } catch (...) {
        attend();
        throw;
    }
    try {
        Elements(m, 1, borne(1), u, uBas, r, termes);
        for (int64_t k = lances + 1; k < parts; ++k) Elements(m, borne(k) + 1, borne(k + 1), u, uBas, r, termes);
    } catch (...) {
        attend();
        throw;
    }
    attend();
    autres.resize(size_t(lances));
    for (const std::exception_ptr& e : erreurs)
        if (e) std::rethrow_exception(e);
    for (const Part& p : autres) {
        for (int64_t q = 0; q < neq_; ++q) r[q] += p.r[size_t(q)];
        if (termes)
            for (int64_t q = 0; q < neq_; ++q) termes[q] += p.termes[size_t(q)];
    }
    PourCharges(m, [&](int32_t c, double f) {
        r[c - 1] += f;
        if (termes) termes[c - 1] += std::fabs(f);
    });
}
