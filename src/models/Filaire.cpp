#include "models/Filaire.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace {

// Sizes a working matrix that does not have the sizes a step needs (a document may
// hold others).
void Taille(matrice& m, int64_t lignes, int64_t colonnes)
{
    if (m.NbLignes != lignes || m.NbColonnes != colonnes) m.imatrice(lignes, colonnes);
}

template <class T>
using Carre = Filaire::Carre<T>;

// The first n x n cells of a into m, sized n x n first.
void Ecrit(matrice& m, const Carre<double>& a, int64_t n)
{
    Taille(m, n, n);
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) m.Pose(i + 1, j + 1, a[i][j]);
}

template <class T>
bool Finie(const Carre<T>& a, int64_t n)
{
    bool fini = true;
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) fini = fini && std::isfinite(a[i][j]);
    return fini;
}

// c = a·b over the first n rows and columns, each cell summed from 0.0 over k in order
// as matrice's Multiplication sums it. A term whose factor of a is 0 is left out when
// b is finite: it is ±0, and adding ±0 to a sum begun at +0.0 never changes it. N, when
// not 0, is n known when compiled (the usual element sizes): the same sums, unrolled.
template <class T, int64_t N>
void ProduitTaille(const Carre<T>& a, const Carre<T>& b, Carre<T>& c, int64_t n, bool sauter)
{
    const int64_t m = N ? N : n;
    for (int64_t j = 0; j < m; ++j) {
        T s[Filaire::kDdlMax] = {};
        for (int64_t k = 0; k < m; ++k) {
            const T x = a[j][k];
            if (sauter && x == 0.0) continue;
            for (int64_t i = 0; i < m; ++i) s[i] = s[i] + x * b[k][i];
        }
        for (int64_t i = 0; i < m; ++i) c[j][i] = s[i];
    }
}

template <class T>
void Produit(const Carre<T>& a, const Carre<T>& b, Carre<T>& c, int64_t n)
{
    const bool sauter = Finie(b, n);
    switch (n) {
    case 4: ProduitTaille<T, 4>(a, b, c, n, sauter); break;
    case 6: ProduitTaille<T, 6>(a, b, c, n, sauter); break;
    case 12: ProduitTaille<T, 12>(a, b, c, n, sauter); break;
    default: ProduitTaille<T, 0>(a, b, c, n, sauter); break;
    }
}

// The first n rows of a to 0, in one stretch (row by row, each its own memset).
template <class T>
void Efface(Carre<T>& a, int64_t n)
{
    std::fill(&a[0][0], &a[0][0] + n * Filaire::kDdlMax, T(0));
}

// ke = Bᵀ·(K·B) over the first n rows and columns.
template <class T>
void Tourne(const Carre<T>& K, const Carre<T>& B, Carre<T>& ke, int64_t n)
{
    Carre<T> bt, kb;
    for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < n; ++i) bt[j][i] = B[i][j];
    Produit(K, B, kb, n);
    Produit(bt, kb, ke, n);
}

std::shared_ptr<matrice> NouvelleMatrice(int64_t lignes, int64_t colonnes)
{
    auto m = std::make_shared<matrice>();
    m->imatrice(lignes, colonnes);
    return m;
}

std::shared_ptr<cArray> Remplie(std::shared_ptr<cArray> t, const std::vector<std::vector<double>>& lignes)
{
    for (size_t i = 0; i < lignes.size(); ++i)
        for (size_t c = 0; c < lignes[i].size(); ++c)
            t->Put(static_cast<int64_t>(i) + 1, static_cast<int64_t>(c) + 1, lignes[i][c]);
    return t;
}

}  // namespace

Filaire::Sources Filaire::SourcesNoyaux() const
{
    Sources s{};
    size_t k = 0;
    for (const matrice* t : {static_cast<const matrice*>(cCONEC.get()), static_cast<const matrice*>(cCORG.get()),
                             static_cast<const matrice*>(cCONECu.get()), static_cast<const matrice*>(cCORGu.get())}) {
        s[k++] = t ? t->Identite() : 0;
        s[k++] = t ? t->Revision() : 0;
    }
    s[k++] = uint64_t(NELT);
    s[k++] = uint64_t(NELTu);
    s[k++] = uint64_t(Pesanteur);
    s[k++] = MotDouble(facteurForce_);
    s[k] = MotDouble(facteurLongueur_);
    return s;
}

bool Filaire::SourcesInchangees(const Sources& s) const
{
    // Word by word in line: every element of a split beam asks.
    const Sources t = SourcesNoyaux();
    uint64_t ecart = 0;
    for (size_t k = 0; k < t.size(); ++k) ecart |= s[k] ^ t[k];
    return ecart == 0;
}

bool Filaire::DimMatCalcul()
{
    ConstDonnees();
    const int64_t n = NDLN * NNEL;
    if (!cVKE->Dimensionner(n, n)) return false;
    if (!cBT->Dimensionner(n, n)) return false;
    if (!cB->Dimensionner(n, n)) return false;
    return DimSysteme();
}

int64_t Filaire::DdlElement() const
{
    const int64_t n = NDLN * NNEL;
    return n >= 1 && n <= kDdlMax && NDLN >= 1 && NNEL >= 1 ? n : 0;
}

void Filaire::EffaceRotation()
{
    for (auto& ligne : rotation_)
        for (double& v : ligne) v = 0.0;
}

void Filaire::EffaceRaideur()
{
    for (auto& ligne : raideur_)
        for (double& v : ligne) v = 0.0;
}

void Filaire::EcritRotation(int64_t n)
{
    if (n < 1 || n > kDdlMax) return;
    if (sansCopies_) {
        rotationTaille_ = n;
        return;
    }
    Taille(*cB, n, n);
    Taille(*cBT, n, n);
    cB->Zero();
    cBT->Zero();
    // After Zero every cell reads +0.0: only the others are written.
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
            const double v = rotation_[i][j];
            if (v == 0.0 && !std::signbit(v)) continue;
            cB->Pose(i + 1, j + 1, v);
            cBT->Pose(j + 1, i + 1, v);
        }
}

void Filaire::ConstRaid()
{
    rotationTaille_ = 0;
    for (int64_t e = 1; e <= NELT; ++e) {
        sansCopies_ = e < NELT;
        try {
            CalculKe(e);
            Assemble(e);
        } catch (...) {
            // The copies of the element the calculation stops at, as it made them.
            if (sansCopies_) {
                sansCopies_ = false;
                EcritRotation(rotationTaille_);
            }
            throw;
        }
    }
    sansCopies_ = false;
}

void Filaire::ContElemBalayage(int64_t element, std::array<double, 21>& valeurs)
{
    sansCopies_ = true;
    try {
        ContElem(element, valeurs);
    } catch (...) {
        sansCopies_ = false;
        throw;
    }
    sansCopies_ = false;
}

void Filaire::CalculKe(int64_t element)
{
    const double L = Oriente(element);
    ConstKe(element, L);
    const int64_t n = DdlElement();
    if (n == 0) return;
    Carre<double> ke;
    Tourne(raideur_, rotation_, ke, n);
    Ecrit(*cVKE, ke, n);
}

bool Filaire::CalculKeEtendu(int64_t element, std::vector<long double>& ke, std::vector<long double>& fe)
{
    const int64_t n = DdlElement();
    if (n == 0) return false;
    long double d[3] = {};
    VecteurEtendu(element, d);
    Carre<long double> R, K, G;
    Efface(R, n);
    Efface(K, n);
    const long double L = RotationEtendue(d, R);
    ConstKeEtendu(element, L, K);
    Tourne(K, R, G, n);
    ke.resize(size_t(n * n));
    for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) ke[size_t(i * n + j)] = G[i][j];
    Vide(fe, n);
    ChargesEtendues(element, fe);
    return true;
}

long double Filaire::RotationEtendue(const long double (&d)[3], Carre<long double>& R) const
{
    long double Q[3][3] = {};
    const long double L = AxesEtendus(d, Q);
    const int64_t m = NDLN, nd = std::min<int64_t>(NDIM, 3), n = DdlElement();
    for (int64_t o = 0; o + m <= n; o += m) {
        int64_t g = 0;
        for (; nd >= 1 && g + nd <= m; g += nd)
            for (int64_t i = 0; i < nd; ++i)
                for (int64_t j = 0; j < nd; ++j)
                    if (Q[i][j] != 0) R[o + g + i][o + g + j] = Q[i][j];
        for (; g < m; ++g) R[o + g][o + g] = 1;
    }
    return L;
}

bool Filaire::ProduitEtendu(int64_t, long double, const long double*, const long double*, long double*,
                            long double*) const
{
    return false;
}

namespace {

// y = Q·x (Qᵀ·x when transposed) and ym = |Q|·xm over ND dofs. A zero cell's term is
// ±0: it changes no sum of finite terms begun at +0.
template <int64_t ND, bool Transposee>
void Bloc(const long double (&Q)[3][3], const long double* x, const long double* xm, long double* y, long double* ym)
{
    for (int64_t i = 0; i < ND; ++i) {
        long double s = 0.0L, t = 0.0L;
        for (int64_t j = 0; j < ND; ++j) {
            const long double a = Transposee ? Q[j][i] : Q[i][j];
            s += a * x[j];
            t += std::fabs(a) * xm[j];
        }
        y[i] = s;
        ym[i] = t;
    }
}

// The same over one node's M dofs: the axes on its translations (and on its rotations
// when it has as many), 1 on the dofs left (a plane frame's rotation), as
// RotationEtendue places them.
template <int64_t ND, int64_t M, bool Transposee>
void Noeud(const long double (&Q)[3][3], const long double* x, const long double* xm, long double* y, long double* ym)
{
    Bloc<ND, Transposee>(Q, x, xm, y, ym);
    if (M == 2 * ND) {
        Bloc<ND, Transposee>(Q, x + ND, xm + ND, y + ND, ym + ND);
        return;
    }
    for (int64_t g = ND; g < M; ++g) {
        y[g] = x[g];
        ym[g] = xm[g];
    }
}

}  // namespace

bool Filaire::ForcesEtendues(int64_t element, const long double* ue, const long double* ueBas, long double* forces,
                             long double* termes, std::vector<long double>& fe)
{
    long double d[3] = {};
    VecteurEtendu(element, d);
    if (!ForcesSelon(element, d, ue, ueBas, forces, termes, fe)) return false;
    ChargesEtendues(element, fe);
    return true;
}

bool Filaire::ForcesSelon(int64_t element, const long double (&d)[3], const long double* ue, const long double* ueBas,
                          long double* forces, long double* termes, std::vector<long double>& fe) const
{
    const int64_t n = DdlElement();
    if (n == 0 || NNEL != 2) return false;
    bool fait = false;
    if (NDIM == 2 && NDLN == 3) fait = Forces<2, 3>(element, d, ue, ueBas, forces, termes);
    if (NDIM == 3 && NDLN == 6) fait = Forces<3, 6>(element, d, ue, ueBas, forces, termes);
    if (!fait) return false;
    Vide(fe, n);
    return true;
}

bool Filaire::ForcesLocalesEtendues(int64_t element, const long double* ue, const long double* ueBas,
                                    long double* forces, long double* termes) const
{
    const int64_t n = DdlElement();
    if (n == 0 || NNEL != 2) return false;
    long double d[3] = {};
    VecteurEtendu(element, d);
    // The forces in global axes are not asked for: nullptr.
    if (NDIM == 2 && NDLN == 3) return Forces<2, 3>(element, d, ue, ueBas, nullptr, nullptr, forces, termes);
    if (NDIM == 3 && NDLN == 6) return Forces<3, 6>(element, d, ue, ueBas, nullptr, nullptr, forces, termes);
    return false;
}

template <int64_t ND, int64_t M>
bool Filaire::Forces(int64_t element, const long double (&d)[3], const long double* ue, const long double* ueBas,
                     long double* forces, long double* termes, long double* locales, long double* termesLocaux) const
{
    long double Q[3][3];
    const long double L = AxesRetenus(d, Q);
    struct Contexte {
        const Filaire* m;
        int64_t e;
        long double L;
    } const contexte{this, element, L};
    auto produit = [](const void* c, const long double* b, const long double* bt, long double* f, long double* ft) {
        const Contexte& x = *static_cast<const Contexte*>(c);
        return x.m->ProduitEtendu(x.e, x.L, b, bt, f, ft);
    };
    return ForcesSur<ND, M>(Q, d, ue, ueBas, produit, &contexte, forces, termes, locales, termesLocaux);
}

template <int64_t ND, int64_t M>
bool Filaire::ForcesSur(const long double (&Q)[3][3], const long double (&d)[3], const long double* ue,
                       const long double* ueBas, ProduitLocal produit, const void* contexte, long double* forces,
                       long double* termes, long double* locales, long double* termesLocaux)
{
    // The second node's displacements less the first node's translation, and its
    // rotation about that node: θ, and θ × d in its place; then its low parts less the
    // first node's. The first node's are then all 0, and so are their products.
    // Each component worked out whole before it is written.
    long double u[M], um[M];
    auto pose = [&](int64_t i, long double x, long double mouvement) {
        if (ueBas) x += ueBas[M + i] - ueBas[i];
        u[i] = x;
        um[i] = mouvement + std::fabs(x);
    };
    // The rotation whole (its low part too): a solution read as two doubles has its
    // high part right to the double alone, and θ × d must cancel the second node's
    // motion down to the link's own deformation.
    if constexpr (ND == 2) {
        const long double a = ue[2] + (ueBas ? ueBas[2] : 0.0L);
        pose(0, (ue[M] - ue[0]) + a * d[1], std::fabs(a * d[1]));
        pose(1, (ue[M + 1] - ue[1]) - a * d[0], std::fabs(a * d[0]));
        pose(2, ue[M + 2] - ue[2], 0.0L);
    } else {
        long double a[3] = {ue[3], ue[4], ue[5]};
        if (ueBas)
            for (int64_t j = 0; j < 3; ++j) a[j] += ueBas[3 + j];
        pose(0, (ue[M] - ue[0]) - (a[1] * d[2] - a[2] * d[1]), std::fabs(a[1] * d[2]) + std::fabs(a[2] * d[1]));
        pose(1, (ue[M + 1] - ue[1]) - (a[2] * d[0] - a[0] * d[2]), std::fabs(a[2] * d[0]) + std::fabs(a[0] * d[2]));
        pose(2, (ue[M + 2] - ue[2]) - (a[0] * d[1] - a[1] * d[0]), std::fabs(a[0] * d[1]) + std::fabs(a[1] * d[0]));
        for (int64_t j = 3; j < 6; ++j) pose(j, ue[M + j] - ue[j], 0.0L);
    }
    // B·u, K·(B·u) over the kind's non-zero cells, Bᵀ·(K·(B·u)): the full products'
    // sums less their zero terms, in their order.
    long double b[M], bt[M], f[2 * M], ft[2 * M];
    Noeud<ND, M, false>(Q, u, um, b, bt);
    if (!produit(contexte, b, bt, f, ft)) return false;
    if (locales)
        for (int64_t i = 0; i < 2 * M; ++i) {
            locales[i] = f[i];
            termesLocaux[i] = ft[i];
        }
    if (!forces) return true;
    Noeud<ND, M, true>(Q, f, ft, forces, termes);
    Noeud<ND, M, true>(Q, f + M, ft + M, forces + M, termes + M);
    return true;
}

bool Filaire::ForcesAxes(const long double (&Q)[3][3], const long double (&d)[3], const long double* ue,
                         const long double* ueBas, ProduitLocal produit, const void* contexte, long double* forces,
                         long double* termes, long double* locales, long double* termesLocaux) const
{
    if (DdlElement() == 0 || NNEL != 2) return false;
    if (NDIM == 2 && NDLN == 3)
        return ForcesSur<2, 3>(Q, d, ue, ueBas, produit, contexte, forces, termes, locales, termesLocaux);
    if (NDIM == 3 && NDLN == 6)
        return ForcesSur<3, 6>(Q, d, ue, ueBas, produit, contexte, forces, termes, locales, termesLocaux);
    return false;
}

long double Filaire::AxesRetenus(const long double (&d)[3], long double (&Q)[3][3]) const
{
    // The kind works them out: its type is part of what they are found by.
    std::array<uint64_t, 7> cle{};
    cle[0] = uint64_t(reinterpret_cast<uintptr_t>(&typeid(*this)));
    for (size_t k = 0; k < 3; ++k) Mots(d[k], &cle[1 + 2 * k]);
    thread_local Derniers<7, 10, 8> derniers;
    if (const long double* v = derniers.Trouve(cle)) {
        Copie(v, &Q[0][0], 9);
        return v[9];
    }
    long double v[10] = {};
    long double(&R)[3][3] = *reinterpret_cast<long double(*)[3][3]>(v);
    v[9] = AxesEtendus(d, R);
    derniers.Garde(cle, v);
    Copie(v, &Q[0][0], 9);
    return v[9];
}

void Filaire::Vide(std::vector<long double>& fe, int64_t n)
{
    if (fe.size() != size_t(n)) fe.resize(size_t(n));
    // Bytes of 0 are +0.0L: cleared so, they are not stored as long doubles one by one;
    // the usual sizes known when compiled, in a few stores.
    long double* f = fe.data();
    switch (fe.size()) {
    case 0: break;
    case 4: std::memset(f, 0, 4 * sizeof(long double)); break;
    case 6: std::memset(f, 0, 6 * sizeof(long double)); break;
    case 12: std::memset(f, 0, 12 * sizeof(long double)); break;
    default: std::memset(f, 0, fe.size() * sizeof(long double)); break;
    }
}

void Filaire::VecteurEtendu(int64_t element, long double (&d)[3]) const
{
    const int64_t p = TronqueVersZero(Lit(*cCONEC, element, 1));
    const int64_t q = TronqueVersZero(Lit(*cCONEC, element, 2));
    for (int64_t k = 0; k < 3; ++k)
        d[k] = k < NDIM ? static_cast<long double>(Lit(*cCORG, q, k + 1)) - Lit(*cCORG, p, k + 1) : 0.0L;
}

void Filaire::Vecteur(int64_t element, double (&d)[3]) const
{
    const int64_t p = TronqueVersZero(Lit(*cCONEC, element, 1));
    const int64_t q = TronqueVersZero(Lit(*cCONEC, element, 2));
    for (int64_t k = 0; k < 3; ++k) d[k] = k < NDIM ? Lit(*cCORG, q, k + 1) - Lit(*cCORG, p, k + 1) : 0.0;
}

void Filaire::ChargesEtendues(int64_t, std::vector<long double>&) const {}

void Filaire::RetientUnites()
{
    facteurForce_ = Module1::FacteurForce(Unites());
    facteurLongueur_ = Module1::FacteurLongueur(Unites());
    forceRetenue_ = UniteForce;
    longueurRetenue_ = UniteLongueur;
}

void Filaire::PrepareValeurs()
{
    if (Pesanteur == 1 && (forceRetenue_ != UniteForce || longueurRetenue_ != UniteLongueur)) RetientUnites();
}

double Filaire::DeplacementsLocaux(int64_t element, double (&local)[kDdlMax])
{
    const int64_t n = NDLN * NNEL;
    const int64_t nf = DdlElement();
    Taille(*cVEE, n, 1);
    Taille(*cB, n, n);
    Taille(*cBT, n, n);
    double u[kDdlMax] = {};
    for (int64_t i = 1; i <= NNEL; ++i) {
        const int64_t noeud = TronqueVersZero(Lit(*cCONEC, element, i));
        for (int64_t j = 1; j <= NDLN; ++j) {
            const int64_t q = NumeroEquation(noeud, j);
            const int64_t r = (i - 1) * NDLN + j;
            const double v = q > 0 ? Lit(*cUNO, q, 1) : 0.0;
            if (!sansCopies_) cVEE->Put(r, 1, v);
            if (r <= nf) u[r - 1] = v;
        }
    }
    const double L = Oriente(element);
    for (int64_t i = 0; i < kDdlMax; ++i) {
        double s = 0.0;
        if (i < nf)
            for (int64_t k = 0; k < nf; ++k) s = s + rotation_[i][k] * u[k];
        local[i] = s;
    }
    return L;
}

void Filaire::DpltElem(int64_t element, std::array<double, 21>& T)
{
    double local[kDdlMax];
    const double L = DeplacementsLocaux(element, local);
    const size_t pas = Pas(), ndln = static_cast<size_t>(NDLN);
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < pas; ++k) {
            const size_t r = i * ndln + k;
            T[i * pas + k] = k < ndln && r < size_t(kDdlMax) ? local[r] : 0.0;
        }
    T[2 * pas] = L;
}

void Filaire::EffortElem(int64_t element, std::array<double, 21>& T)
{
    const int64_t n = NDLN * NNEL;
    const int64_t nf = DdlElement();
    const size_t pas = Pas(), ndln = static_cast<size_t>(NDLN);
    Taille(*cVEE, n, 1);
    double u[kDdlMax] = {};
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < ndln; ++k) {
            const size_t r = i * ndln + k;
            if (!sansCopies_) cVEE->Put(static_cast<int64_t>(r) + 1, 1, T[i * pas + k]);
            if (r < size_t(nf)) u[r] = T[i * pas + k];
        }
    ConstKe(element, T[2 * pas]);
    // The local stiffness stays in cVKE, as a document saved now records it.
    if (nf > 0 && !sansCopies_) Ecrit(*cVKE, raideur_, nf);
    double f[kDdlMax] = {};
    long double ue[kDdlMax], bas[kDdlMax], fl[kDdlMax], ft[kDdlMax];
    if (nf > 0 && SolutionElement(element, ue, bas) && ForcesLocalesEtendues(element, ue, bas, fl, ft)) {
        // Every end force rounded once, and what rounding can change in it noted for the
        // check of the results.
        for (int64_t j = 0; j < nf; ++j) f[j] = static_cast<double>(fl[j]);
        // A solution without its low parts (a document read) adds its rounding, in
        // element axes: |B|·(|K_e|·ε|u|).
        long double globaux[kDdlMax], locaux[kDdlMax] = {};
        if (incertitudes_.actives && EcartsSolutionDouble(element, globaux))
            for (int64_t i = 0; i < nf; ++i)
                for (int64_t k = 0; k < nf; ++k) locaux[i] += std::fabs(rotation_[i][k]) * globaux[k];
        NoteEfforts(fl, ft, locaux, incertitudes_);
    } else {
        for (int64_t j = 0; j < kDdlMax; ++j) {
            double s = 0.0;
            if (j < nf)
                for (int64_t k = 0; k < nf; ++k) s = s + raideur_[j][k] * u[k];
            f[j] = s;
        }
    }
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < pas; ++k) {
            const size_t r = i * ndln + k;
            T[i * pas + k] = k < ndln && r < size_t(kDdlMax) ? f[r] : 0.0;
        }
}

void Filaire::NoteEfforts(const long double* fl, const long double* ft, const long double* locaux,
                          Incertitudes& notes) const
{
    const size_t pas = Pas(), ndln = static_cast<size_t>(NDLN);
    const int64_t translations = std::min(NDIM, NDLN);
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < ndln && k < pas; ++k) {
            const size_t r = i * ndln + k, colonne = i * pas + k;
            const int groupe = int64_t(k) < translations ? 0 : 1;
            // A force of 0 from no terms has no rounding (EcartEtendu gives +0 for it): its
            // note changes nothing once its column has its group (a bar's cross forces).
            const bool nulle = fl[r] == 0 && ft[r] == 0 && locaux[r] == 0;
            if (nulle && colonne < notes.groupe.size() && notes.groupe[colonne] == groupe) continue;
            notes.Note(colonne, groupe, fl[r], nulle ? 0.0L : EcartEtendu(fl[r], ft[r], 3 * kDdlMax) + locaux[r]);
        }
}

bool Filaire::EffortsSeuls(int64_t element, std::array<double, 21>& T, Incertitudes& notes) const
{
    const int64_t nf = DdlElement();
    if (nf == 0 || !cUNO || (notes.actives && int64_t(cUNOBas.size()) != cUNO->NbLignes)) return false;
    long double ue[kDdlMax], bas[kDdlMax], fl[kDdlMax], ft[kDdlMax];
    if (!SolutionElement(element, ue, bas) || !ForcesLocalesEtendues(element, ue, bas, fl, ft)) return false;
    const long double locaux[kDdlMax] = {};
    NoteEfforts(fl, ft, locaux, notes);
    const size_t pas = Pas(), ndln = static_cast<size_t>(NDLN);
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < pas; ++k) {
            const size_t r = i * ndln + k;
            T[i * pas + k] = k < ndln && r < size_t(nf) ? static_cast<double>(fl[r]) : 0.0;
        }
    return true;
}

bool Filaire::GetFrom(FluxBinaire& flux) { return LectureDocument(flux); }

void Filaire::ModeleExemple(const DonneesExemple& d)
{
    iElemFin0();
    Young = d.young;
    section = d.section;
    Densite = 7.8;
    fibreexty = d.fibre;
    fibreextz = 0;
    trans = 0;
    poisson = 0.2;
    Pesanteur = 0;
    inertiex = 0;
    inertiey = 0;
    inertiez = d.inertie;
    TypePb = d.typePb;
    NDIM = d.ndim;
    NNEL = d.nnel;
    NDLN = d.ndln;
    NNTu = static_cast<int64_t>(d.noeuds.size());
    NELTu = static_cast<int64_t>(d.elements.size());
    NFEXTu = static_cast<int64_t>(d.charges.size());
    NFREPu = 0;
    NREACu = static_cast<int64_t>(d.appuis.size());

    cCORP = NouvelleTable(0, NDIM, true, 6);
    cCORGu = Remplie(NouvelleTable(NNTu, d.colonnesNoeuds, true, 1), d.noeuds);
    cCORG = std::make_shared<cArray>();
    cCONECu = Remplie(NouvelleTable(NELTu, d.colonnesElements, true, 2), d.elements);
    cCONEC = std::make_shared<cArray>();
    cFEXTu = Remplie(NouvelleTable(NFEXTu, NDLN + 1, true, 3), d.charges);
    cFEXT = std::make_shared<cArray>();
    cREACu = Remplie(NouvelleTable(NREACu, NDLN + 1, true, 4), d.appuis);
    cREAC = std::make_shared<cArray>();
    cResult = NouvelleTable(NNTu, NDLN, false, 0);

    // Sized again by each calculation.
    cIVK = NouvelleMatrice(10, 1);
    cVKE = NouvelleMatrice(10, 10);
    cBT = NouvelleMatrice(10, 10);
    cB = NouvelleMatrice(10, 10);
    cVKG = NouvelleMatrice(10, 10);
    cVKR = NouvelleMatrice(2, 8);
    cUNO = NouvelleMatrice(8, 1);
    cVEE = NouvelleMatrice(NDLN * NNEL, 1);
}

std::shared_ptr<cArray> Filaire::NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi)
{
    auto t = std::make_shared<cArray>();
    t->iArray(lignes, colonnes);
    t->bEditable = editable;
    t->quoi = quoi;
    return t;
}

void Filaire::Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg)
{
    const auto i = static_cast<size_t>(col);
    if (col < 0 || i >= t.TitreCol.size() || i >= t.FormatCol.size() || i >= t.largCol.size()) return;
    t.TitreCol[i] = titre;
    t.FormatCol[i] = format;
    t.largCol[i] = larg;
}

int64_t Filaire::LargeurChiffres()
{
    return 7 * (static_cast<int64_t>(Module1::NbDigitEntier) + static_cast<int64_t>(Module1::NbDigitDeci) + 2);
}

int64_t Filaire::Largeur(int64_t plancher) { return std::max(plancher, LargeurChiffres()); }

std::string Filaire::FormatR() { return Module1::FormatColonne(Module1::NbDigitEntier, 0); }
std::string Filaire::FormatI() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, 0); }
std::string Filaire::FormatD() { return Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci); }
std::string Filaire::FormatID() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, Module1::NbDigitDeci); }
