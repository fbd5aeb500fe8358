#pragma once
// What the three triangle kinds (plane stress, plane strain, solid of revolution)
// compute alike: the soundness of their triangles, the computation tables with the self
// weight, the blocked count, the displacement and reaction tables, the largest stress
// and the presentation of their data tables. Each kind supplies its axis names.
#include "core/ElemFin.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class cArray;
class matrice;

namespace Triangles {

// A new table sized rows x columns with its editable flag and kind.
std::shared_ptr<cArray> NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi);
std::shared_ptr<matrice> NouvelleMatrice(int64_t lignes, int64_t colonnes);
// Reshapes m only when its shape differs.
void Taille(matrice& m, int64_t lignes, int64_t colonnes);
// Calls f(std::integral_constant<int, I>{}) for I = 0 .. N-1, unrolled, so that the
// indices are known where f is compiled.
template <class F, int... I>
void PourSuite(F& f, std::integer_sequence<int, I...>)
{
    (f(std::integral_constant<int, I>{}), ...);
}
template <int N, class F>
void Pour(F f)
{
    PourSuite(f, std::make_integer_sequence<int, N>{});
}
// The index that Pour passed, as a constant.
template <class I>
constexpr int Indice = std::decay_t<I>::value;

// Where a matrix of `colonnes` columns may hold non-zeros, one text per row ("101" for
// cells 1 and 3), as bits colonnes·i + j.
constexpr uint32_t Motif(std::initializer_list<const char*> lignes, int colonnes)
{
    uint32_t m = 0;
    int i = 0;
    for (const char* l : lignes) {
        for (int j = 0; j < colonnes; ++j)
            if (l[j] == '1') m |= 1u << (colonnes * i + j);
        ++i;
    }
    return m;
}
constexpr bool Plein(uint32_t motif, int colonnes, int i, int j) { return (motif >> (colonnes * i + j) & 1u) != 0; }

// The zeros of the kinds' D and B, wherever the element lies: the plane triangle's
// strains (εx, εy, γxy) and the ring's (εr, εz, εθ, γrz) over the dofs (u1, v1, ... v3).
constexpr uint32_t kPleinDPlan = Motif({"110", "110", "001"}, 3);
constexpr uint32_t kPleinBPlan = Motif({"101010", "010101", "111111"}, 6);
constexpr uint32_t kPleinDAnneau = Motif({"1110", "1110", "1110", "0001"}, 4);
constexpr uint32_t kPleinBAnneau = Motif({"101010", "010101", "101010", "111111"}, 6);

// k (36 cells, by rows) = facteur x (Bᵀ . (D . B)) for an element of 6 dofs and N
// strains, in the scalar of the kernel: each product summed from zero over k in order
// and each cell then scaled, as matrice's Multiplication and MultipliK compute it, so
// the double numbers are theirs. The products with a cell that PleinD or PleinB says
// is always zero are left out: with finite factors they are zeros, which leave a sum
// begun at +0 as it is.
template <class T, int N, uint32_t PleinD, uint32_t PleinB>
void ProduitBtDB(const T (&d)[N][N], const T (&b)[N][6], T facteur, T* k)
{
    T db[N][6];
    Pour<N>([&](auto i) {
        Pour<6>([&](auto j) {
            T s = 0;
            Pour<N>([&](auto l) {
                if constexpr (Plein(PleinD, N, Indice<decltype(i)>, Indice<decltype(l)>) &&
                              Plein(PleinB, 6, Indice<decltype(l)>, Indice<decltype(j)>))
                    s = s + d[i][l] * b[l][j];
            });
            db[i][j] = s;
        });
    });
    // D is symmetric, and so is k: the extended kernel, which need not repeat matrice's
    // numbers, works out the upper triangle and mirrors it.
    constexpr bool miroir = !std::is_same_v<T, double>;
    Pour<6>([&](auto i) {
        Pour<6>([&](auto j) {
            if constexpr (miroir && Indice<decltype(j)> < Indice<decltype(i)>) {
                k[6 * i + j] = k[6 * j + i];
            } else {
                T s = 0;
                Pour<N>([&](auto l) {
                    if constexpr (Plein(PleinB, 6, Indice<decltype(l)>, Indice<decltype(i)>)) s = s + b[l][i] * db[l][j];
                });
                k[6 * i + j] = s * facteur;
            }
        });
    });
}
// The stresses D·(B·v) of a triangle's 6 dofs v and N strains in extended precision,
// and each one's Σ|D·B·v| over the products summed: what rounding can change in it.
template <int N>
void ContraintesDBv(const long double (&d)[N][N], const long double (&b)[N][6], const long double (&v)[6],
                    long double (&sigma)[N], long double (&termes)[N])
{
    long double eps[N];
    for (int i = 0; i < N; ++i) {
        long double e = 0.0L;
        for (int k = 0; k < 6; ++k) e += b[i][k] * v[k];
        eps[i] = e;
    }
    for (int i = 0; i < N; ++i) {
        long double t = 0.0L, m = 0.0L;
        for (int k = 0; k < N; ++k) {
            t += d[i][k] * eps[k];
            for (int j = 0; j < 6; ++j) m += std::fabs(d[i][k] * b[k][j] * v[j]);
        }
        sigma[i] = t;
        termes[i] = m;
    }
}
// The same where D and B may hold non-zeros only where PleinD and PleinB say, and
// `facteursFinis` tells that every cell of d and b is a finite number: the products with
// the others are then zeros, which leave a sum begun at +0 as it is, and are left out
// when the displacements and strains are finite too (all are taken otherwise).
template <int N, uint32_t PleinD, uint32_t PleinB>
void ContraintesDBv(const long double (&d)[N][N], const long double (&b)[N][6], const long double (&v)[6],
                    bool facteursFinis, long double (&sigma)[N], long double (&termes)[N])
{
    bool finis = facteursFinis;
    for (int k = 0; k < 6; ++k) finis = finis && std::isfinite(v[k]);
    if (!finis) return ContraintesDBv(d, b, v, sigma, termes);
    long double eps[N];
    Pour<N>([&](auto i) {
        long double e = 0.0L;
        Pour<6>([&](auto k) {
            if constexpr (Plein(PleinB, 6, Indice<decltype(i)>, Indice<decltype(k)>)) e += b[i][k] * v[k];
        });
        eps[i] = e;
        finis = finis && std::isfinite(e);
    });
    if (!finis) return ContraintesDBv(d, b, v, sigma, termes);
    Pour<N>([&](auto i) {
        long double t = 0.0L, m = 0.0L;
        Pour<N>([&](auto k) {
            if constexpr (Plein(PleinD, N, Indice<decltype(i)>, Indice<decltype(k)>)) {
                t += d[i][k] * eps[k];
                Pour<6>([&](auto j) {
                    if constexpr (Plein(PleinB, 6, Indice<decltype(k)>, Indice<decltype(j)>))
                        m += std::fabs(d[i][k] * b[k][j] * v[j]);
                });
            }
        });
        sigma[i] = t;
        termes[i] = m;
    });
}
// Whether every cell of an extended matrix is a finite number.
template <int L, int C>
bool Finie(const long double (&a)[L][C])
{
    bool fini = true;
    for (int i = 0; i < L; ++i)
        for (int j = 0; j < C; ++j) fini = fini && std::isfinite(a[i][j]);
    return fini;
}
// The same numbers, to the bit (the padding of an x87 extended number aside).
inline bool MemesBits(long double x, long double y)
{
    constexpr size_t octets = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    return std::memcmp(&x, &y, octets) == 0;
}
inline bool MemesBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }
// The strain matrices (N strains) this thread last worked out, by the corners they
// were worked out from, with whether their cells are finite: the two triangles of a
// regular mesh's cells find theirs here.
template <int N>
class DerniersB {
public:
    // The matrix of the corners x, y, worked out by calcule(x, y, b) when not here.
    template <class F>
    const long double (&De(const long double (&x)[3], const long double (&y)[3], F calcule, bool& fini))[N][6]
    {
        for (Place& p : places_)
            if (p.pret && Memes(p, x, y)) {
                fini = p.fini;
                return p.b;
            }
        Place& p = places_[prochaine_];
        prochaine_ = 1 - prochaine_;
        calcule(x, y, p.b);
        p.fini = Finie(p.b);
        for (int k = 0; k < 3; ++k) {
            p.x[k] = x[k];
            p.y[k] = y[k];
        }
        p.pret = true;
        fini = p.fini;
        return p.b;
    }

private:
    struct Place {
        bool pret = false, fini = false;
        long double x[3] = {}, y[3] = {};
        long double b[N][6] = {};
    };
    static bool Memes(const Place& p, const long double (&x)[3], const long double (&y)[3])
    {
        bool memes = true;
        for (int k = 0; k < 3; ++k) memes = memes && MemesBits(p.x[k], x[k]) && MemesBits(p.y[k], y[k]);
        return memes;
    }
    Place places_[2];
    int prochaine_ = 0;
};
// cVKE = facteur x (cBT . (cD . cB)) for the plane triangle's 3 strains or the ring's 4
// (`nc`), through ProduitBtDB. False (nothing changed) when a matrix has other sizes.
bool RigiditeBtDB(ElemFin& m, int64_t nc, double facteur);
// The corners of computation element e in extended precision, along an axis whose
// flag (relatifX, relatifY) is set as seen from corner 1, which lies there at 0: a
// kernel worked out from them then depends on the triangle's shape along that axis,
// not on where it lies, and rounds as its size does, not as its coordinates. False
// when the element or one of its nodes lies outside the calculation's tables.
bool Sommets(const ElemFin& m, int64_t e, bool relatifX, bool relatifY, long double (&x)[3], long double (&y)[3]);
// The extended kernel's start: ke sized to 36 cells, fe to 6 zeros, and the corners as
// Sommets gives them; false, ke all zeros, when Sommets has none.
bool SommetsEtendus(const ElemFin& m, int64_t e, bool relatifX, bool relatifY, long double (&x)[3],
                    long double (&y)[3], std::vector<long double>& ke, std::vector<long double>& fe);
// True when every entry of the first n x n block of d is a finite number.
bool MatriceFinie(const matrice& d, int64_t n);

// The user tables of a one-triangle example (the counts already set): its three nodes,
// its element, one load row (node, F1, F2), two support rows (node, flag1, flag2), no
// distributed load, and the empty computation and result tables.
void TablesExemple(ElemFin& m, const double noeuds[3][2], const int64_t conec[3], const double charge[3],
                   const double appuis[2][3]);

// Twice the signed area of (1, 2, 3), positive counter-clockwise.
template <class T>
T Determinant(T x1, T y1, T x2, T y2, T x3, T y3)
{
    return (x2 * y3 - x3 * y2) - (x1 * y3 - x3 * y1) + (x1 * y2 - x2 * y1);
}

// Refuses, with the element number, a triangle of the user tables whose nodes lie
// outside the node table or repeat (erreur17), or whose corners are collinear,
// coincide or run clockwise (Erreur12): such a triangle divides by zero or gives a
// negative stiffness. Collinear is judged against the triangle's size, so that three
// points on a line that rounding leaves a hair apart count as collinear.
bool VerifTriangles(ElemFin& m);
// The kinds' element check: the triangle refusals first (when every node number is
// possible), then the core's checks.
bool VerifElem(ElemFin& m);
// Refuses a load that is not a finite number (erreur01 with its row).
bool VerifChargesFinies(ElemFin& m);

// Blocked directions of the user supports, counted as the numbering will block them
// (flag equal to 1 by EgalApprox on a support of an existing node). `direction` 0
// counts every direction, else only that one.
int64_t BlocagesU(const ElemFin& m, int64_t direction = 0);

// Computation tables as copies of the user tables (nodes, elements, supports, loads).
void CopieDonnees(ElemFin& m);
// Subtracts each weight from column `colonne` (the vertical load) of its node's load
// row in cFEXT, in order, the way addPoids does one at a time (the first row of the
// node; a node without a row gets one appended, in the order first met), through one
// map of the rows.
void AjoutePoids(ElemFin& m, const std::vector<std::pair<int64_t, double>>& poids, int64_t colonne = 3);

// One column header; a table read with fewer columns than designed keeps its arrays.
void Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg);

// Presentation of the five user tables; `a1`, `a2` the axis names ("x", "y" or "r",
// "z"): coordinates "x [", forces "Fx [", support flags "Rx".
void InitEntete(ElemFin& m, const std::string& a1, const std::string& a2);
// A result column of one degree of freedom: its axis name ("x", "Mx"), its unit and
// the floor of its width (a moment's unit is longer).
struct AxeUnite {
    std::string axe;
    std::string unite;
    int64_t largeurMin = 80;
};
// Displacement table ("dx [mm]") of the last calculation, one column per degree of
// freedom; the two-axis form takes the length unit for both.
void Deplacements(ElemFin& m, const std::vector<AxeUnite>& axes);
void Deplacements(ElemFin& m, const std::string& a1, const std::string& a2);
// Reaction table ("Rx [N]"): each blocked direction's stiffness row times the
// solution minus the load applied there (self weight included), so that reactions and
// loads balance. The two-axis form takes the force unit for both.
void Reactions(ElemFin& m, const std::vector<AxeUnite>& axes);
void Reactions(ElemFin& m, const std::string& a1, const std::string& a2);

// One stress column: its title fragment ("Cx"), the entry of the stress array it shows
// and the floor of its width.
struct ColonneContrainte {
    const char* titre;
    size_t indice;
    int64_t largeurMin;
};
// Stress table: one row per computation element, the columns as given.
void Contraintes(ElemFin& m, const std::vector<ColonneContrainte>& colonnes);
// Largest Von Mises stress (entry 7) over the computation elements; 0 when none is
// above 0, and a value that is not a number never counts.
double ContrainteMax(ElemFin& m);

// Whether computation element e and its nodes lie inside the last calculation's tables,
// as DeplacementsElement judges it, without reading its displacements.
bool ElementCalcule(const ElemFin& m, int64_t e);
// The six displacements of computation element e (0 for a blocked direction); false
// when the element or one of its nodes lies outside the last calculation's tables.
bool DeplacementsElement(const ElemFin& m, int64_t e, double u[6]);
// Coordinates of the nodes of computation element e; false when one lies outside.
bool CoordonneesElement(const ElemFin& m, int64_t e, double x[3], double y[3]);

}  // namespace Triangles
