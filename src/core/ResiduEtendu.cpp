#include "core/ResiduEtendu.h"

#include "common/EnParallele.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/ElemFin.h"
#include "core/GenreModele.h"
#include "core/SystemeCreux.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

namespace {

// The most dofs an element of any kind has.
constexpr int64_t kDdlMax = 24;
// The bytes that hold a long double's value (x87 extended: the rest is padding).
constexpr size_t kOctetsEtendu = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

// Table cell (r, c) when it lies in the table, 0 otherwise.
double Cellule(const matrice& t, int64_t r, int64_t c)
{
    return r >= 1 && r <= t.NbLignes && c >= 1 && c <= t.NbColonnes ? t.Val(r, c) : 0.0;
}

// Lower triangle cell (i, j), 0-based, of a symmetric matrix kept row by row.
constexpr int64_t Triangle(int64_t i, int64_t j) { return i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i; }

// r and termes of the free rows of an element of n dofs with stiffness k(i, j) and
// loads f(i), for its displacements ue: each row its load less its n products in order,
// summed with their magnitudes in one pass (two chains that overlap). N the dofs when
// known where compiled (0 otherwise), so that a kept kernel's cells are found without a
// sum.
template <int64_t N, class K, class F>
void Produits(int64_t n, const int32_t* q, const long double* ue, K k, F f, long double* r, double* termes)
{
    if constexpr (N > 0) n = N;
    for (int64_t i = 0; i < n; ++i) {
        if (q[i] <= 0) continue;
        const long double fi = f(i);
        long double s = fi, t = std::fabs(fi);
#pragma GCC unroll 24
        for (int64_t j = 0; j < n; ++j) {
            const long double p = k(i, j) * ue[j];
            s -= p;
            t += std::fabs(p);
        }
        r[q[i] - 1] += s;
        if (termes) termes[q[i] - 1] += static_cast<double>(t);
    }
}

template <class K, class F>
void ProduitsDe(int64_t n, const int32_t* q, const long double* ue, K k, F f, long double* r, double* termes)
{
    if (n == 6)
        Produits<6>(n, q, ue, k, f, r, termes);
    else if (n == 12)
        Produits<12>(n, q, ue, k, f, r, termes);
    else
        Produits<0>(n, q, ue, k, f, r, termes);
}

// The bits of x spread over the whole word, so that numbers that differ only in their
// leading bits (round numbers) land apart in a table indexed by the low ones.
uint64_t Melange(uint64_t x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

// Whether x and y are the same number to the bit (a long double's padding apart).
bool Memes(const long double& x, const long double& y)
{
    if constexpr (kOctetsEtendu == 10) {
        uint64_t a, b;
        uint16_t c, d;
        std::memcpy(&a, &x, sizeof a);
        std::memcpy(&b, &y, sizeof b);
        std::memcpy(&c, reinterpret_cast<const char*>(&x) + sizeof a, sizeof c);
        std::memcpy(&d, reinterpret_cast<const char*>(&y) + sizeof b, sizeof d);
        return a == b && c == d;
    } else {
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
}

// x as a sum of two doubles that gives it back to the bit (a zero keeps its sign): a
// kept kernel's numbers are read back faster so than as long doubles. False when x
// cannot be (beyond double's range, or its low part too small for one).
bool EnDeux(const long double& x, double* deux)
{
    deux[0] = static_cast<double>(x);
    deux[1] = deux[0] == 0.0 ? deux[0] : static_cast<double>(x - deux[0]);
    return Memes(static_cast<long double>(deux[0]) + deux[1], x);
}

long double DeDeux(const double* deux) { return static_cast<long double>(deux[0]) + deux[1]; }

// x[j] = v[q[j] - 1] (0 for q[j] <= 0) for j < n: the numbers' bytes moved as they are,
// which costs less than loading and storing them as long doubles.
void Copie(int64_t n, const int32_t* q, const long double* v, long double* x)
{
    static const long double zero = 0.0L;
    for (int64_t j = 0; j < n; ++j) std::memcpy(&x[j], q[j] > 0 ? &v[q[j] - 1] : &zero, sizeof(long double));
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
    partsPossibles_ = 1;
    etendu_ = forces_ = charges_ = false;
    // A new numbering, or a model changed since: nothing kept holds.
    Oublie();
    cellules_ = longueur_ = entrees_ = octetsSysteme_ = 0;
    complet_ = true;
    ndln_ = m.NDLN;
    nnel_ = m.NNEL;
    if (!m.cIVK || !m.cUNO || !m.cCONEC || ndln_ < 1 || nnel_ < 1 || ndln_ * nnel_ > kDdlMax || m.cIVK->NbColonnes < 1)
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
    rigide_.assign(size_t(ndln_), 0);
    for (const int64_t d : m.Genre().ddlRigides)
        if (d >= 1 && d <= ndln_) rigide_[size_t(d - 1)] = 1;

    // Shares per row: each element's, then each load's. And the most free dofs of an
    // element on each row: the row of the assembled system couples at least those. An
    // element touches every free row of each node it names: both are counted by node,
    // with the rows each part of the elements touches (for the rows its thread sums
    // into; the parts they would be shared into with extended kernels).
    struct Noeud {
        int32_t libres = 0, fois = 0, couples = 0;
        // Its free rows' range [premiere, derniere) (0-based).
        int32_t premiere = std::numeric_limits<int32_t>::max(), derniere = 0;
    };
    VecteurPages<Noeud> parNoeud(static_cast<size_t>(noeuds_));
    for (int64_t k = 0; k < noeuds_; ++k) {
        Noeud& x = parNoeud[size_t(k)];
        for (int64_t d = 0; d < ndln_; ++d) {
            const int32_t c = equations_[size_t(k * ndln_ + d)];
            if (c <= 0) continue;
            ++x.libres;
            x.premiere = std::min(x.premiere, c - 1);
            x.derniere = std::max(x.derniere, c);
        }
    }
    const int64_t n = ndln_ * nnel_;
    const int64_t parts = nelt_ >= 2 * kElementsParFil ? int64_t(PartsCalcul()) : 1;
    partsPossibles_ = parts;
    fenetres_.assign(size_t(parts), {neq_, 0});
    int64_t noeuds[kDdlMax];
    for (int64_t e = 1, k = 0; e <= nelt_; ++e) {
        while (e > (k + 1) * nelt_ / parts) ++k;
        auto& [debut, fin] = fenetres_[size_t(k)];
        int32_t libres = 0;
        for (int64_t i = 0; i < nnel_; ++i) {
            const int64_t p = TronqueVersZero(Cellule(*m.cCONEC, e, i + 1));
            noeuds[i] = p >= 1 && p <= noeuds_ ? p - 1 : -1;
            if (noeuds[i] < 0) {
                complet_ = false;
                continue;
            }
            const Noeud& x = parNoeud[size_t(noeuds[i])];
            libres += x.libres;
            if (x.libres == 0) continue;
            debut = std::min<int64_t>(debut, x.premiere);
            fin = std::max<int64_t>(fin, x.derniere);
        }
        for (int64_t i = 0; i < nnel_; ++i)
            if (noeuds[i] >= 0) {
                Noeud& x = parNoeud[size_t(noeuds[i])];
                ++x.fois;
                x.couples = std::max(x.couples, libres);
            }
    }
    // By row (two nodes may share one).
    VecteurPages<int32_t> termes(size_t(neq_), 0), couples(size_t(neq_), 0);
    for (int64_t k = 0; k < noeuds_; ++k)
        for (int64_t d = 0; d < ndln_; ++d) {
            const int32_t c = equations_[size_t(k * ndln_ + d)];
            if (c <= 0) continue;
            termes[size_t(c - 1)] += parNoeud[size_t(k)].fois;
            couples[size_t(c - 1)] = std::max(couples[size_t(c - 1)], parNoeud[size_t(k)].couples);
        }
    std::vector<long double> ke, fe;
    long double zero[kDdlMax] = {}, f[kDdlMax], t[kDdlMax];
    forces_ = nelt_ >= 1 && m.ForcesEtendues(1, zero, nullptr, f, t, fe) && int64_t(fe.size()) == n;
    etendu_ = forces_ ||
              (nelt_ >= 1 && m.CalculKeEtendu(1, ke, fe) && int64_t(ke.size()) == n * n && int64_t(fe.size()) == n);
    if (etendu_ && !forces_) {
        cellules_ = n * (n + 1) / 2;
        charges_ = std::any_of(fe.begin(), fe.end(), [](long double f) { return f != 0.0L; });
        long double x[ElemFin::kEntreesNoyauEtendu];
        entrees_ = std::clamp<int64_t>(m.EntreesNoyauEtendu(1, x), 0, ElemFin::kEntreesNoyauEtendu);
        longueur_ = cellules_ + (charges_ ? n : 0) + entrees_;
        // Of those, the triangle with the diagonal: less than the system takes.
        int64_t cellules = 0;
        for (const int32_t c : couples) cellules += (c + 1) / 2;
        octetsSysteme_ = int64_t(
            std::min<uint64_t>(SystemeCreux::Octets(neq_, cellules), uint64_t(std::numeric_limits<int64_t>::max())));
    }
    for (auto& [debut, fin] : fenetres_) debut = std::min(debut, fin);
    // Each part sums into rows of its own: where the parts' elements touch rows far
    // apart (a numbering unlike the elements' order), several parts a thread would take
    // several times the rows; then one part a thread, each the union of its parts' rows.
    if (parts > int64_t(FilsCalcul()) && LignesDesParts() > 2 * neq_) {
        const int64_t groupe = parts / int64_t(FilsCalcul());
        std::vector<std::pair<int64_t, int64_t>> unies(FilsCalcul(), {0, 0});
        for (int64_t k = 0; k < parts; ++k) {
            const auto [debut, fin] = fenetres_[size_t(k)];
            auto& u = unies[size_t(k / groupe)];
            if (fin <= debut) continue;
            u = u.second <= u.first ? std::pair<int64_t, int64_t>(debut, fin)
                                    : std::pair<int64_t, int64_t>(std::min(u.first, debut), std::max(u.second, fin));
        }
        fenetres_.swap(unies);
        partsPossibles_ = int64_t(FilsCalcul());
    }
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

void ResiduEtendu::Oublie()
{
    std::vector<Somme>().swap(sommes_);
    noyaux_.reset();
    noyau_ = {};
    remplis_ = {};
    parPart_ = 0;
    parts_ = 1;
    reserve_ = false;
}

int64_t ResiduEtendu::Parts() const { return etendu_ ? PartsPossibles() : 1; }

int64_t ResiduEtendu::LignesDesParts() const
{
    int64_t lignes = 0;
    for (const auto& [debut, fin] : fenetres_) lignes += fin - debut;
    return lignes;
}

void ResiduEtendu::Reserve()
{
    if (reserve_ || longueur_ == 0) return;
    reserve_ = true;
    parts_ = Parts();
    const int64_t budget = budget_ >= 0 ? budget_ : octetsSysteme_;
    // Each element's record number, then the records: those the numbers of a part fill
    // alone take memory (the store is not written beforehand), at most the budget.
    const int64_t octetsRecord = 2 * longueur_ * int64_t(sizeof(double));
    const int64_t records = (budget - nelt_ * int64_t(sizeof(int32_t))) / octetsRecord;
    parPart_ = std::min(records / parts_, (nelt_ + parts_ - 1) / parts_);
    if (parPart_ < 1) {
        parPart_ = 0;
        return;
    }
    try {
        noyaux_.reset(new double[size_t(2 * parts_ * parPart_ * longueur_)]);
        noyau_.assign(size_t(nelt_), kInconnu);
        remplis_.assign(size_t(parts_), 0);
    } catch (const std::bad_alloc&) {
        // Without the memory, every residual works its kernels out.
        Oublie();
        reserve_ = true;
    }
}

int64_t ResiduEtendu::Gardes() const
{
    return std::count_if(noyau_.begin(), noyau_.end(), [](int32_t k) { return k >= 0; });
}

int64_t ResiduEtendu::OctetsGardes() const
{
    int64_t records = 0;
    for (const int64_t r : remplis_) records += r;
    return records * 2 * longueur_ * int64_t(sizeof(double)) + int64_t(noyau_.size() * sizeof(int32_t));
}

bool ResiduEtendu::Gardable(const std::vector<long double>& ke, const std::vector<long double>& fe) const
{
    const int64_t n = ndln_ * nnel_;
    // Symmetric to the bit: the cells above the diagonal are those kept below it.
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < i; ++j)
            if (!Memes(ke[size_t(i * n + j)], ke[size_t(j * n + i)])) return false;
    if (!charges_)
        for (int64_t i = 0; i < n; ++i)
            if (fe[size_t(i)] != 0.0L) return false;
    return true;
}

int32_t ResiduEtendu::Ajoute(int64_t part, const std::vector<long double>& ke, const std::vector<long double>& fe,
                             const long double* entrees)
{
    int64_t& remplis = remplis_[size_t(part)];
    if (remplis == parPart_) return -1;
    const int64_t n = ndln_ * nnel_, nouveau = part * parPart_ + remplis;
    double* noyau = &noyaux_[size_t(2 * nouveau * longueur_)];
    bool exact = true;
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j <= i; ++j) exact = EnDeux(ke[size_t(i * n + j)], &noyau[2 * Triangle(i, j)]) && exact;
    if (charges_)
        for (int64_t i = 0; i < n; ++i) exact = EnDeux(fe[size_t(i)], &noyau[2 * (cellules_ + i)]) && exact;
    for (int64_t i = 0; i < entrees_; ++i) exact = EnDeux(entrees[i], &noyau[2 * (longueur_ - entrees_ + i)]) && exact;
    if (!exact) return -1;
    ++remplis;
    return int32_t(nouveau);
}

int32_t ResiduEtendu::Garde(int64_t part, std::vector<int32_t>& index, const std::vector<long double>& ke,
                            const std::vector<long double>& fe)
{
    if (!Gardable(ke, fe)) return -1;
    const int64_t n = ndln_ * nnel_;
    auto meme = [&](const double* k) {
        for (int64_t i = 0; i < n; ++i)
            for (int64_t j = 0; j <= i; ++j)
                if (!Memes(DeDeux(&k[2 * Triangle(i, j)]), ke[size_t(i * n + j)])) return false;
        if (charges_)
            for (int64_t i = 0; i < n; ++i)
                if (!Memes(DeDeux(&k[2 * (cellules_ + i)]), fe[size_t(i)])) return false;
        return true;
    };
    // Found by its diagonal, which tells most kernels apart, then compared whole.
    uint64_t cle = 0;
    for (int64_t i = 0; i < n; ++i) {
        uint64_t x;
        std::memcpy(&x, &ke[size_t(i * n + i)], sizeof x);
        cle = Melange(cle ^ x);
    }
    const size_t masque = index.size() - 1;
    for (size_t k = size_t(cle) & masque;; k = (k + 1) & masque) {
        const int32_t r = index[k];
        if (r < 0) return index[k] = Ajoute(part, ke, fe, nullptr);
        if (meme(&noyaux_[size_t(2 * r * longueur_)])) return r;
    }
}

int32_t ResiduEtendu::Cherche(const std::vector<int32_t>& index, const long double* entrees, size_t& place) const
{
    uint64_t cle = 0;
    for (int64_t i = 0; i < entrees_; ++i) {
        uint64_t x;
        uint16_t y;
        std::memcpy(&x, &entrees[i], sizeof x);
        std::memcpy(&y, reinterpret_cast<const char*>(&entrees[i]) + sizeof x, sizeof y);
        cle = Melange(cle ^ Melange(x ^ y));
    }
    const size_t masque = index.size() - 1;
    for (size_t k = size_t(cle) & masque;; k = (k + 1) & masque) {
        const int32_t r = index[k];
        if (r < 0) {
            place = k;
            return kInconnu;
        }
        const double* e = &noyaux_[size_t(2 * ((r + 1) * longueur_ - entrees_))];
        bool memes = true;
        for (int64_t i = 0; i < entrees_ && memes; ++i) memes = Memes(DeDeux(&e[2 * i]), entrees[i]);
        if (memes) return r;
    }
}

template <int64_t L, int64_t N>
void ResiduEtendu::Forces(ElemFin& m, int64_t premier, int64_t dernier, const long double* u,
                          const long double* uBas, long double* r, double* termes, int64_t decalage) const
{
    constexpr int64_t n = L * N;
    std::vector<long double> fe;
    int32_t q[n];
    long double ue[n], bas[n], f[n], t[n];
    for (int64_t e = premier; e <= dernier; ++e) {
        bool libre = false;
        for (int64_t i = 0; i < N; ++i) {
            const int64_t k = TronqueVersZero(Cellule(*m.cCONEC, e, i + 1));
            const bool connu = k >= 1 && k <= noeuds_;
            for (int64_t d = 0; d < L; ++d) {
                q[i * L + d] = connu ? equations_[size_t((k - 1) * L + d)] : 0;
                libre = libre || q[i * L + d] > 0;
            }
        }
        if (!libre) continue;
        Copie(n, q, u, ue);
        if (uBas) Copie(n, q, uBas, bas);
        if (!m.ForcesEtendues(e, ue, uBas ? bas : nullptr, f, t, fe) || int64_t(fe.size()) != n) continue;
        for (int64_t i = 0; i < n; ++i) {
            // The rows written: r holds those from row decalage + 1 on.
            const int64_t k = q[i] - 1 - decalage;
            if (q[i] <= 0 || k < 0) continue;
            r[k] += fe[size_t(i)] - f[i];
            if (termes) termes[k] += static_cast<double>(std::fabs(fe[size_t(i)]) + t[i]);
        }
    }
}

void ResiduEtendu::Elements(ElemFin& m, int64_t part, int64_t premier, int64_t dernier, const long double* u,
                            const long double* uBas, long double* r, double* termes, int64_t decalage)
{
    const int64_t n = ndln_ * nnel_;
    std::vector<long double> ke, fe;
    // While the part's kernels are first kept, where its records are found: twice as
    // many places as it can fill, so that a search ends soon.
    std::vector<int32_t> index;
    const bool garde = parPart_ > 0 && premier <= dernier && noyau_[size_t(premier - 1)] == kInconnu;
    if (garde) {
        size_t places = 1;
        while (places < size_t(2 * std::min(parPart_, dernier - premier + 1))) places *= 2;
        index.assign(places, -1);
    }
    int32_t q[kDdlMax];
    long double ue[kDdlMax], bas[kDdlMax];
    for (int64_t e = premier; e <= dernier; ++e) {
        EquationsElement(m, e, q);
        bool libre = false;
        for (int64_t i = 0; i < n; ++i) libre = libre || q[i] > 0;
        if (garde && !libre) noyau_[size_t(e - 1)] = -1;
        if (!libre) continue;
        // The rows written: r holds those from row decalage + 1 on.
        int32_t qr[kDdlMax];
        for (int64_t j = 0; j < n; ++j) qr[j] = q[j] > 0 ? static_cast<int32_t>(q[j] - decalage) : 0;
        if (forces_) {
            Copie(n, q, u, ue);
            if (uBas) Copie(n, q, uBas, bas);
            long double f[kDdlMax], t[kDdlMax];
            if (!m.ForcesEtendues(e, ue, uBas ? bas : nullptr, f, t, fe) || int64_t(fe.size()) != n) continue;
            for (int64_t i = 0; i < n; ++i) {
                if (qr[i] <= 0) continue;
                r[qr[i] - 1] += fe[size_t(i)] - f[i];
                if (termes) termes[qr[i] - 1] += static_cast<double>(std::fabs(fe[size_t(i)]) + t[i]);
            }
            continue;
        }
        int32_t record = parPart_ > 0 ? noyau_[size_t(e - 1)] : -1;
        // A kind that names what its kernels are worked out from: an element of the
        // same numbers as one kept takes its kernel without working it out.
        long double entrees[ElemFin::kEntreesNoyauEtendu];
        size_t place = 0;
        if (garde && record == kInconnu && entrees_ > 0) {
            record = m.EntreesNoyauEtendu(e, entrees) == entrees_ ? Cherche(index, entrees, place) : -1;
            if (record != kInconnu) noyau_[size_t(e - 1)] = record;
        }
        if (record < 0) {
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
            if (int64_t(ke.size()) != n * n || int64_t(fe.size()) != n) {
                if (garde) noyau_[size_t(e - 1)] = -1;
                continue;
            }
        }
        // The displacements less the first node's along the rigid dofs, both parts apart;
        // the others' high parts alone.
        long double t[kDdlMax], b[kDdlMax];
        for (int64_t d = 0; d < ndln_; ++d) {
            if (!rigide_[size_t(d)]) continue;
            t[d] = q[d] > 0 ? u[q[d] - 1] : 0.0L;
            b[d] = q[d] > 0 && uBas ? uBas[q[d] - 1] : 0.0L;
        }
        Copie(n, q, u, ue);
        for (int64_t i = 0, j = 0; i < nnel_; ++i)
            for (int64_t d = 0; d < ndln_; ++d, ++j) {
                if (!rigide_[size_t(d)]) continue;
                const long double xb = q[j] > 0 && uBas ? uBas[q[j] - 1] : 0.0L;
                ue[j] = (ue[j] - t[d]) + (xb - b[d]);
            }
        if (record >= 0) {
            const double* h = &noyaux_[size_t(2 * record * longueur_)];
            auto k = [h](int64_t i, int64_t j) { return DeDeux(&h[2 * Triangle(i, j)]); };
            if (charges_)
                ProduitsDe(n, qr, ue, k, [h, this](int64_t i) { return DeDeux(&h[2 * (cellules_ + i)]); }, r, termes);
            else
                ProduitsDe(n, qr, ue, k, [](int64_t) { return 0.0L; }, r, termes);
            continue;
        }
        if (garde && record == kInconnu) {
            if (entrees_ == 0)
                noyau_[size_t(e - 1)] = Garde(part, index, ke, fe);
            else if (Gardable(ke, fe))
                noyau_[size_t(e - 1)] = index[place] = Ajoute(part, ke, fe, entrees);
            else
                noyau_[size_t(e - 1)] = -1;
        }
        ProduitsDe(
            n, qr, ue, [&ke, n](int64_t i, int64_t j) { return ke[size_t(i * n + j)]; },
            [&fe](int64_t i) { return fe[size_t(i)]; }, r, termes);
    }
}

void ResiduEtendu::Calcule(ElemFin& m, const long double* u, const long double* uBas, long double* r, double* termes)
{
    if (etendu_) Reserve();
    // The extended kernels write nothing of the model: the elements are shared out
    // between threads, each summing into rows of its own that are added at the end (in
    // the same order every time). Without them, CalculKe writes cVKE: one thread. The
    // same parts every time: each keeps the kernels of its own elements.
    const int64_t parts = Parts();
    // Each thread clears its own rows, and they are kept from one residual to the next:
    // fresh memory every time cost its page faults on one thread.
    sommes_.resize(size_t(parts - 1));
    auto borne = [&](int64_t k) { return k * nelt_ / parts; };
    // Bytes of 0 are +0.0L and +0.0: rows cleared so are not stored as long doubles one
    // by one.
    auto efface = [&](long double* rk, double* tk, int64_t a, int64_t z) {
        if (z <= a) return;
        std::memset(static_cast<void*>(rk + a), 0, size_t(z - a) * sizeof(long double));
        if (tk) std::memset(tk + a, 0, size_t(z - a) * sizeof(double));
    };
    // Part 0 sums into r itself, and clears only the rows its elements touch; the others
    // are cleared with the threads' rows added (rows it alone cleared held its thread up).
    const std::pair<int64_t, int64_t> fenetre0 = parts > 1 ? fenetres_[0] : std::pair<int64_t, int64_t>(0, neq_);
    auto part = [&](int64_t k, long double* rk, double* tk, int64_t debut, int64_t fin) {
        if (k == 0)
            efface(rk, tk, fenetre0.first, fenetre0.second);
        else
            efface(rk, tk, 0, fin - debut);
        const int64_t a = borne(k) + 1, z = borne(k + 1);
        // The bars' and frames' shapes, their loops compiled for them.
        if (forces_ && nnel_ == 2 && ndln_ == 2) return Forces<2, 2>(m, a, z, u, uBas, rk, tk, debut);
        if (forces_ && nnel_ == 2 && ndln_ == 3) return Forces<3, 2>(m, a, z, u, uBas, rk, tk, debut);
        if (forces_ && nnel_ == 2 && ndln_ == 6) return Forces<6, 2>(m, a, z, u, uBas, rk, tk, debut);
        Elements(m, k, a, z, u, uBas, rk, tk, debut);
    };
    for (int64_t k = 1; k < parts; ++k) {
        Somme& p = sommes_[size_t(k - 1)];
        // Cleared by the part's thread for each residual, and so first touched there.
        const auto [debut, fin] = fenetres_[size_t(k)];
        if (p.r.size() != size_t(fin - debut) || p.debut != debut || p.fin != fin) {
            p.r = TablePages<long double>(size_t(fin - debut));
            p.termes = TablePages<double>();
            p.debut = debut;
            p.fin = fin;
        }
        if (termes && p.termes.size() != size_t(fin - debut)) p.termes = TablePages<double>(size_t(fin - debut));
    }
    EnParts(size_t(parts), [&](size_t k) {
        if (k == 0) return part(0, r, termes, 0, neq_);
        Somme& p = sommes_[k - 1];
        part(int64_t(k), p.r.data(), termes ? p.termes.data() : nullptr, p.debut, p.fin);
    });
    const int64_t lances = parts - 1;
    // The parts' rows added to part 0's in part order, the rows shared out between the
    // threads again: the same sums in the same order whatever their number.
    auto ajoute = [&](int64_t premiere, int64_t fin) {
        efface(r, termes, premiere, std::min(fin, fenetre0.first));
        efface(r, termes, std::max(premiere, fenetre0.second), fin);
        for (int64_t k = 0; k < lances; ++k) {
            const Somme& p = sommes_[size_t(k)];
            const int64_t a = std::max(premiere, p.debut), b = std::min(fin, p.fin);
            for (int64_t q = a; q < b; ++q) r[q] += p.r[size_t(q - p.debut)];
            if (termes)
                for (int64_t q = a; q < b; ++q) termes[q] += p.termes[size_t(q - p.debut)];
        }
    };
    EnTranches(neq_, size_t(lances + 1), [&](size_t, int64_t premiere, int64_t fin) { ajoute(premiere, fin); });
    PourCharges(m, [&](int32_t c, double f) {
        r[c - 1] += f;
        if (termes) termes[c - 1] += std::fabs(f);
    });
}
