#include "core/BorneErreur.h"

#include "common/EnParallele.h"
#include "common/PagesLarges.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// +1 or -1 as LAPACK's SIGN(1, x) gives it (+1 for a zero).
double Signe(double x) { return std::signbit(x) ? -1.0 : 1.0; }

// The largest |x| of those seen and its index: the first of equals, a NaN counted
// largest. Ranges seen apart are joined in their order.
struct PlusGrande {
    double m = -1.0;
    int64_t k = 0;
    void Voit(double x, int64_t i)
    {
        const double a = std::isnan(x) ? std::numeric_limits<double>::infinity() : std::fabs(x);
        if (a > m) {
            m = a;
            k = i;
        }
    }
    void Joint(const PlusGrande& p)
    {
        if (p.m > m) *this = p;
    }
};

// The index of the largest |x_i| of n.
int64_t PlusGrand(const double* x, size_t n)
{
    PlusGrande p;
    for (size_t i = 0; i < n; ++i) p.Voit(x[i], int64_t(i));
    return p.k;
}

// Σ w_i·|x_i|: the 1-norm of diag(w)·x.
double NormePonderee(size_t n, const double* w, const double* x)
{
    double s = 0.0;
    for (size_t i = 0; i < n; ++i) s += w[i] * std::fabs(x[i]);
    return s;
}

// The index of the largest w_i·|x_i|.
int64_t LignePonderee(size_t n, const double* w, const double* x)
{
    PlusGrande p;
    for (size_t i = 0; i < n; ++i) p.Voit(w[i] * x[i], int64_t(i));
    return p.k;
}

// What the search reads first of the vectors solved before it, in one pass: Σ w|kx0|
// and Σ w|kAlterne|, the largest |kx0| and |premier| (first of equals, NaN largest),
// and whether premier is all numbers. In a fixed count of ranges, summed in their
// order: the same bits whatever the threads.
struct Lecture {
    double est = 0.0, alterne = 0.0;
    int64_t plusGrandX0 = 0, plusGrandPremier = 0;
    bool fini = true;
};

Lecture Lit(size_t n, const double* w, const double* kx0, const double* kAlterne, const double* premier)
{
    constexpr size_t kParts = 8;
    const size_t parts = n >= 8192 ? kParts : 1;
    struct Part {
        double est = 0.0, alterne = 0.0;
        PlusGrande x0, pas;
        bool fini = true;
    };
    std::vector<Part> lues(parts);
    EnTranches(int64_t(n), parts, [&](size_t k, int64_t debut, int64_t fin) {
        Part p;
        for (int64_t i = debut; i < fin; ++i) {
            p.est += w[i] * std::fabs(kx0[i]);
            p.alterne += w[i] * std::fabs(kAlterne[i]);
            p.x0.Voit(kx0[i], i);
            p.fini = p.fini && std::isfinite(premier[i]);
            p.pas.Voit(premier[i], i);
        }
        lues[k] = p;
    });
    Lecture l;
    PlusGrande x0, pas;
    for (const Part& p : lues) {
        l.est += p.est;
        l.alterne += p.alterne;
        l.fini = l.fini && p.fini;
        x0.Joint(p.x0);
        pas.Joint(p.pas);
    }
    l.plusGrandX0 = x0.k;
    l.plusGrandPremier = pas.k;
    return l;
}

}  // namespace

void BorneErreur::Depart(int64_t n, double* x0, double* alterne, size_t debut, size_t fin)
{
    for (int64_t i = int64_t(debut), z = int64_t(std::min(fin, size_t(std::max<int64_t>(n, 0)))); i < z; ++i) {
        if (x0) x0[i] = 1.0 / double(n);
        const double v = 1.0 + (n > 1 ? double(i) / double(n - 1) : 0.0);
        alterne[i] = i % 2 == 0 ? v : -v;
    }
}

void BorneErreur::PremierPas(const double* w, const double* kx0, double* z, size_t debut, size_t fin)
{
    for (size_t i = debut; i < fin; ++i) z[i] = w[i] * Signe(w[i] * kx0[i]);
}

BorneErreur::Estimation BorneErreur::Estime(const ResoutFacteurs& resout, int64_t n, const double* w,
                                            const double* kx0, const double* kAlterne, const double* premier,
                                            double assez)
{
    Estimation r;
    if (n <= 0) {
        r.reussie = true;
        return r;
    }
    if (!w || !kx0 || !kAlterne) return r;
    const size_t taille = static_cast<size_t>(n);
    double& norme = r.norme;
    int64_t& equation = r.equation;
    auto resous = [&](VecteurPages<double>& x) {
        ++r.solves;
        resout(x.data(), 1);
        for (const double v : x)
            if (!std::isfinite(v)) return false;
        return true;
    };
    // A = diag(w)·K⁻¹: A·x is w∘(K⁻¹x), Aᵀ·x is K⁻¹(w∘x). Every ‖A·x‖₁ / ‖x‖₁ met is a
    // lower bound of ‖A‖₁: the largest is kept.
    // The first step: z = K⁻¹(w∘sign(w∘K⁻¹x0)), read where it was solved when given
    // (the search's own vectors are taken only if it goes on), and then read with the
    // starting vectors' solutions in one pass.
    double est = 0.0, ponderee = 0.0;
    int64_t j = 0;
    VecteurPages<double> z;
    if (premier && n > 1) {
        const Lecture l = Lit(taille, w, kx0, kAlterne, premier);
        if (!l.fini) return r;
        est = l.est;
        equation = l.plusGrandX0;
        j = l.plusGrandPremier;
        ponderee = l.alterne;
    } else {
        est = NormePonderee(taille, w, kx0);
        equation = PlusGrand(kx0, taille);
        if (n == 1) {
            norme = est;
            r.reussie = std::isfinite(norme);
            return r;
        }
        z.resize(taille);
        PremierPas(w, kx0, z.data(), 0, taille);
        if (!resous(z)) return r;
        j = PlusGrand(z.data(), taille);
        ponderee = NormePonderee(taille, w, kAlterne);
    }
    const double* const pas1 = premier ? premier : z.data();
    // Higham's test vector guards against the rare matrices whose columns the search
    // misses: ‖alterne‖₁ = 3n/2.
    const double alterne = 2.0 * ponderee / (3.0 * double(n));
    auto fin = [&] {
        if (alterne > est) {
            est = alterne;
            equation = LignePonderee(taille, w, kAlterne);
        }
        norme = est;
        r.reussie = std::isfinite(norme);
        return r;
    };
    // |K⁻¹(w∘s)| ≤ |K⁻¹|·w row by row, ‖s‖∞ being 1: the first step's largest entry is a
    // lower bound too, which the column it points to can only raise.
    if (assez >= 0.0 && std::isfinite(est) && std::isfinite(alterne)) {
        const double pas = std::fabs(pas1[j]);
        if (std::max({est, pas, alterne}) <= assez) {
            if (pas > est) {
                est = pas;
                equation = j;
            }
            return fin();
        }
    }
    if (premier) z.assign(premier, premier + n);
    VecteurPages<double> signes(taille), x(taille);
    for (int64_t i = 0; i < n; ++i) signes[size_t(i)] = Signe(w[i] * kx0[i]);
    for (int iteration = 2;; ++iteration) {
        // The column j of A: w∘(K⁻¹e_j), K being symmetric the row j of |K⁻¹| weighted.
        std::fill(x.begin(), x.end(), 0.0);
        x[size_t(j)] = 1.0;
        if (!resous(x)) return r;
        const double precedente = est;
        const double colonne = NormePonderee(taille, w, x.data());
        if (colonne > est) {
            est = colonne;
            equation = j;
        }
        bool memes = true;
        for (int64_t i = 0; i < n; ++i) {
            const double s = Signe(w[i] * x[size_t(i)]);
            memes = memes && s == signes[size_t(i)];
            signes[size_t(i)] = s;
        }
        // The same signs again, or no growth: the search has converged (or cycles).
        if (memes || colonne <= precedente) break;
        for (int64_t i = 0; i < n; ++i) z[size_t(i)] = w[i] * signes[size_t(i)];
        if (!resous(z)) return r;
        const int64_t avant = j;
        j = PlusGrand(z.data(), taille);
        if (std::fabs(z[size_t(avant)]) == std::fabs(z[size_t(j)]) || iteration >= kIterationsMax) break;
    }
    return fin();
}
