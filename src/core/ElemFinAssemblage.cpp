// Equation numbering, sizing of the system, assembly and loads.
#include "core/ElemFin.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <vector>

namespace {

// Support rows of each computation node (1..NNT), in increasing row order; rows whose
// node lies outside match nothing.
std::vector<std::vector<int64_t>> LignesParNoeud(cArray& reac, int64_t nreac, int64_t nnt)
{
    std::vector<std::vector<int64_t>> par(static_cast<size_t>(std::max<int64_t>(nnt, 0) + 1));
    for (int64_t k = 1; k <= nreac; ++k) {
        const int64_t n = TronqueVersZero(reac.Get(k, 1));
        if (n >= 1 && n <= nnt) par[static_cast<size_t>(n)].push_back(k);
    }
    return par;
}

} // namespace

int64_t ElemFin::NbBlocages() const
{
    if (!cREAC) return 0;
    const auto par = LignesParNoeud(*cREAC, NREAC, NNT);
    int64_t nb = 0;
    for (int64_t j = 1; j <= NNT; ++j)
        for (int64_t k : par[static_cast<size_t>(j)])
            for (int64_t l = 1; l <= NDLN; ++l)
                if (Module1::EgalApprox(cREAC->Get(k, l + 1), 1.0)) ++nb;
    return nb;
}

bool ElemFin::DimSysteme()
{
    const int64_t nddl = NNT * NDLN;
    if (!cIVK) cIVK = std::make_shared<matrice>();
    if (!cVKG) cVKG = std::make_shared<matrice>();
    if (!cVKR) cVKR = std::make_shared<matrice>();
    if (!cUNO) cUNO = std::make_shared<matrice>();
    if (!cIVK->Dimensionner(nddl, 1)) return false;
    const int64_t nb = NbBlocages();
    // Duplicated supports (checks off) may block more than there are dofs.
    const int64_t neq = std::max<int64_t>(nddl - nb, 0);
    // Fresh storage comes zeroed: no Zero pass over the dense system.
    if (!cVKG->Dimensionner(neq, neq + 1)) return false;
    if (!cVKR->Dimensionner(nb, neq)) return false;
    if (!cUNO->Dimensionner(neq, 1)) return false;
    return true;
}

void ElemFin::ConstIVK()
{
    matrice& ivk = *cIVK;
    const int64_t n = ivk.NbLignes;
    // Work on a copy of the column, written back once.
    std::vector<double> v(static_cast<size_t>(n) + 1, 0.0);
    for (int64_t r = 1; r <= n; ++r) v[static_cast<size_t>(r)] = static_cast<double>(r);

    const auto par = LignesParNoeud(*cREAC, NREAC, NNT);
    int64_t count = 0;
    for (int64_t j = 1; j <= NNT; ++j) {
        for (int64_t k : par[static_cast<size_t>(j)]) {
            for (int64_t l = 1; l <= NDLN; ++l) {
                if (!Module1::EgalApprox(cREAC->Get(k, l + 1), 1.0)) continue;
                ++count;
                const int64_t m = NDLN * (j - 1) + l;
                if (m < 1 || m > n) {
                    // Outside the column: the reads and writes fail their range check.
                    ivk.Get(m, 1);
                    ivk.Put(m, 1, static_cast<double>(-count));
                    continue;
                }
                // Row m takes -count; the rows after it move down by one, the last
                // value being dropped.
                // (Every value here is already whole.)
                std::move_backward(v.begin() + m, v.end() - 1, v.end());
                v[static_cast<size_t>(m)] = static_cast<double>(-count);
            }
        }
    }
    for (int64_t r = 1; r <= n; ++r) ivk.Put(r, 1, v[static_cast<size_t>(r)]);
}

void ElemFin::ConstRaid()
{
    for (int64_t e = 1; e <= NELT; ++e) {
        CalculKe(e);
        Assemble(e);
    }
}

void ElemFin::Assemble(int64_t e)
{
    const int64_t nloc = NDLN * NNEL;
    matrice& ivk = *cIVK;
    matrice& kg = *cVKG;
    matrice& ke = *cVKE;

    // Global dofs of the element and their equation numbers, read once. A node outside
    // the numbering sends the element through AjoutCoef, coefficient by coefficient,
    // whose checked reads answer it as they should.
    std::vector<int64_t> glob(static_cast<size_t>(nloc));
    std::vector<int64_t> eq(static_cast<size_t>(nloc));
    bool direct = nloc > 0;
    for (int64_t i = 1; i <= NNEL && direct; ++i) {
        const int64_t ni = TronqueVersZero(cCONEC->Get(e, i));
        for (int64_t j = 1; j <= NDLN; ++j) {
            const int64_t g = NDLN * (ni - 1) + j;
            const size_t p = static_cast<size_t>(NDLN * (i - 1) + j - 1);
            glob[p] = g;
            if (g < 1 || g > ivk.NbLignes || ivk.NbColonnes < 1) {
                direct = false;
                break;
            }
            eq[p] = TronqueVersZero(ivk.Val(g, 1));
        }
    }
    if (!direct || ke.NbLignes < nloc || ke.NbColonnes < nloc) {
        for (int64_t i = 1; i <= NNEL; ++i) {
            const int64_t ni = TronqueVersZero(cCONEC->Get(e, i));
            for (int64_t j = 1; j <= NDLN; ++j)
                for (int64_t k = 1; k <= NNEL; ++k) {
                    const int64_t nk = TronqueVersZero(cCONEC->Get(e, k));
                    for (int64_t l = 1; l <= NDLN; ++l)
                        AjoutCoef(NDLN * (ni - 1) + j, NDLN * (nk - 1) + l,
                                  cVKE->Get(NDLN * (i - 1) + j, NDLN * (k - 1) + l));
                }
        }
        return;
    }

    // Same coefficients in the same order as AjoutCoef, straight on the storage.
    for (int64_t a = 1; a <= nloc; ++a) {
        const int64_t r = eq[static_cast<size_t>(a - 1)];
        for (int64_t b = 1; b <= nloc; ++b) {
            const int64_t c = eq[static_cast<size_t>(b - 1)];
            if (c <= 0) continue;
            const double v = ke.Val(a, b);
            if (r > 0) {
                if (r <= kg.NbLignes && c <= kg.NbColonnes)
                    kg.Ajoute(r, c, v);
                else
                    kg.Put(r, c, kg.Get(r, c) + v);
            } else {
                cVKR->Put(-r, c, cVKR->Get(-r, c) + v);
            }
        }
    }
}

void ElemFin::AjoutCoef(int64_t a, int64_t b, double v)
{
    const int64_t r = TronqueVersZero(cIVK->Get(a, 1));
    const int64_t c = TronqueVersZero(cIVK->Get(b, 1));
    if (r > 0 && c > 0)
        cVKG->Put(r, c, cVKG->Get(r, c) + v);
    else if (r <= 0 && c > 0)
        cVKR->Put(-r, c, cVKR->Get(-r, c) + v);
}

void ElemFin::ConstForce()
{
    const int64_t c = cVKG->NbColonnes;
    for (int64_t i = 1; i <= NFEXT; ++i) {
        const int64_t n = TronqueVersZero(cFEXT->Get(i, 1));
        for (int64_t j = 1; j <= NDLN; ++j) {
            const int64_t eq = TronqueVersZero(cIVK->Get(NDLN * (n - 1) + j, 1));
            if (eq > 0) cVKG->Put(eq, c, cFEXT->Get(i, j + 1));
        }
    }
}

void ElemFin::addPoids(int64_t noeud, double poids)
{
    const int64_t col = TypePb == 41 ? 4 : 3;
    for (int64_t i = 1; i <= NFEXT; ++i) {
        if (TronqueVersZero(cFEXT->Get(i, 1)) == noeud) {
            cFEXT->Put(i, col, cFEXT->Get(i, col) - poids);
            return;
        }
    }
    NFEXT = NFEXT + 1;
    cFEXT->AddLigne(NFEXT);
    cFEXT->Put(NFEXT, 1, static_cast<double>(noeud));
    cFEXT->Put(NFEXT, col, cFEXT->Get(NFEXT, col) - poids);
}
