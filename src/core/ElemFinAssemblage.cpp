// Equation numbering, sizing of the system, assembly and loads.
#include "core/ElemFin.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
    // At most NDLN flags per support row: the count stays below NREAC x NDLN.
    int64_t nb = 0;
    for (int64_t j = 1; j <= NNT; ++j)
        for (int64_t k : par[static_cast<size_t>(j)])
            for (int64_t l = 1; l <= NDLN; ++l)
                if (Module1::EgalApprox(cREAC->Get(k, l + 1), 1.0)) ++nb;
    return nb;
}

namespace {

// The rows of the system each element touches, by the numbering ConstIVK gives sound
// supports (one row per node): the first and last column of each equation row as the
// assembly fills it, with the fill of the elimination, and the same for the coupling
// rows of the blocked dofs. Only a reservation: the storage grows past it if need be.
struct Profil {
    std::vector<int64_t> debut, fin;    // cVKG rows 1..neq
    std::vector<int64_t> debutR, finR;  // cVKR rows 1..nb
    int64_t cellules = 0, cellulesR = 0;
};

Profil ProfilSysteme(const ElemFin& m, int64_t neq, int64_t nb)
{
    const int64_t nddl = m.NNT * m.NDLN;
    // Equation number of each global dof, blocked ones negative.
    std::vector<int64_t> eq(static_cast<size_t>(nddl) + 1, 0);
    if (m.cREAC) {
        const auto par = LignesParNoeud(*m.cREAC, m.NREAC, m.NNT);
        for (int64_t j = 1; j <= m.NNT; ++j)
            for (int64_t k : par[static_cast<size_t>(j)])
                for (int64_t l = 1; l <= m.NDLN; ++l)
                    if (Module1::EgalApprox(m.cREAC->Get(k, l + 1), 1.0)) eq[static_cast<size_t>(m.NDLN * (j - 1) + l)] = -1;
    }
    int64_t libre = 0, bloque = 0;
    for (int64_t g = 1; g <= nddl; ++g) {
        int64_t& e = eq[static_cast<size_t>(g)];
        e = e < 0 ? (bloque < nb ? -++bloque : 0) : (libre < neq ? ++libre : 0);
    }

    Profil p;
    p.debut.resize(static_cast<size_t>(neq));
    p.fin.resize(static_cast<size_t>(neq));
    for (int64_t r = 1; r <= neq; ++r) p.debut[static_cast<size_t>(r - 1)] = p.fin[static_cast<size_t>(r - 1)] = r;
    p.debutR.assign(static_cast<size_t>(nb), neq + 1);
    p.finR.assign(static_cast<size_t>(nb), 0);

    const cArray* conec = m.cCONEC.get();
    const int64_t nnel = conec ? std::min(m.NNEL, conec->NbColonnes) : 0;
    const int64_t nelt = conec ? std::min(m.NELT, conec->NbLignes) : 0;
    std::vector<int64_t> ddl;
    for (int64_t e = 1; e <= nelt; ++e) {
        ddl.clear();
        int64_t mn = neq + 1, mx = 0;
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t n = TronqueVersZero(conec->Val(e, i));
            if (n < 1 || n > m.NNT) continue;
            for (int64_t d = 1; d <= m.NDLN; ++d) {
                const int64_t q = eq[static_cast<size_t>(m.NDLN * (n - 1) + d)];
                if (q == 0) continue;
                ddl.push_back(q);
                if (q > 0) {
                    mn = std::min(mn, q);
                    mx = std::max(mx, q);
                }
            }
        }
        if (mx == 0) continue;  // no free dof: the element adds nothing
        for (int64_t q : ddl) {
            const size_t k = static_cast<size_t>(q > 0 ? q - 1 : -q - 1);
            auto& d0 = q > 0 ? p.debut : p.debutR;
            auto& d1 = q > 0 ? p.fin : p.finR;
            d0[k] = std::min(d0[k], mn);
            d1[k] = std::max(d1[k], mx);
        }
    }

    // The elimination subtracts pivot row i from each row j below it that has a
    // non-zero in column i, over the pivot row's extent: row j then reaches the end
    // of every row between its first column and itself. Rows with an increasing
    // index and a decreasing end give that maximum by a binary search.
    std::vector<int64_t> pile;
    for (int64_t j = 1; j <= neq; ++j) {
        const size_t k = static_cast<size_t>(j - 1);
        const auto q = std::lower_bound(pile.begin(), pile.end(), p.debut[k]);
        if (q != pile.end()) p.fin[k] = std::max(p.fin[k], p.fin[static_cast<size_t>(*q - 1)]);
        while (!pile.empty() && p.fin[static_cast<size_t>(pile.back() - 1)] <= p.fin[k]) pile.pop_back();
        pile.push_back(j);
        p.cellules += p.fin[k] - p.debut[k] + 1;
    }
    for (size_t k = 0; k < p.finR.size(); ++k)
        if (p.finR[k] >= p.debutR[k]) p.cellulesR += p.finR[k] - p.debutR[k] + 1;
    return p;
}

} // namespace

bool ElemFin::DimSysteme()
{
    if (NNT < 0 || NDLN < 0 || (NDLN > 0 && NNT > std::numeric_limits<int64_t>::max() / NDLN)) return false;
    const int64_t nddl = NNT * NDLN;
    if (!cIVK) cIVK = std::make_shared<matrice>();
    if (!cVKG) cVKG = std::make_shared<matrice>();
    if (!cVKR) cVKR = std::make_shared<matrice>();
    if (!cUNO) cUNO = std::make_shared<matrice>();
    // The previous system goes first: its memory is what the new one is priced against.
    cVKG->imatrice(0, 0);
    cVKR->imatrice(0, 0);
    cUNO->imatrice(0, 0);
    if (!matrice::TailleAdmissible(nddl, 1)) return false;
    const int64_t nb = NbBlocages();
    // Duplicated supports (checks off) may block more than there are dofs.
    const int64_t neq = std::max<int64_t>(nddl - nb, 0);
    const Profil p = ProfilSysteme(*this, neq, nb);
    // Everything the calculation will hold at once: the numbering, the system and the
    // coupling rows over their profiles, the solution and its copy, and the
    // elimination's own column of magnitudes and the substitution's values.
    uint64_t total = 0;
    for (uint64_t o : {matrice::Octets(nddl, 1), matrice::Octets(neq, neq + 1, p.cellules),
                       matrice::Octets(nb, neq, p.cellulesR), matrice::Octets(neq, 1), matrice::Octets(neq, 1),
                       matrice::Octets(neq, 2), matrice::Octets(neq, 1)}) {
        if (o > std::numeric_limits<uint64_t>::max() - total) return false;
        total += o;
    }
    if (!matrice::MemoireSuffisante(total)) return false;
    if (!cIVK->Dimensionner(nddl, 1)) return false;
    // Fresh storage comes zeroed: no Zero pass over the system.
    if (!cVKG->DimensionnerProfil(neq, neq + 1, p.debut, p.fin)) return false;
    if (!cVKR->DimensionnerProfil(nb, neq, p.debutR, p.finR)) return false;
    if (!cUNO->Dimensionner(neq, 1)) return false;
    return true;
}

int64_t ElemFin::NumeroEquation(int64_t noeud, int64_t ddl) const
{
    const int64_t lignes = cIVK ? cIVK->NbLignes : 0;
    // Bounded first, so that NDLN * (noeud - 1) + ddl cannot overflow.
    if (NDLN < 1 || ddl < 1 || ddl > NDLN || noeud < 1 || noeud > lignes / NDLN || cIVK->NbColonnes < 1) {
        ihm().Beep();
        return 0;
    }
    const int64_t k = TronqueVersZero(cIVK->Val(NDLN * (noeud - 1) + ddl, 1));
    // A number outside the system (a damaged numbering) names no equation.
    const int64_t neq = cUNO ? cUNO->NbLignes : 0;
    const int64_t nb = cVKR ? cVKR->NbLignes : 0;
    return k <= neq && k >= -nb ? k : 0;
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
        if (ni < 1 || ni > NNT) {
            direct = false;
            break;
        }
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
        // A node outside the table gives dof 0, which no row of cIVK holds: its
        // coefficients are dropped by AjoutCoef's checked reads, and no index is
        // computed from an impossible node number.
        auto ddl = [this](int64_t n, int64_t j) { return n >= 1 && n <= NNT ? NDLN * (n - 1) + j : int64_t{0}; };
        for (int64_t i = 1; i <= NNEL; ++i) {
            const int64_t ni = TronqueVersZero(cCONEC->Get(e, i));
            for (int64_t j = 1; j <= NDLN; ++j)
                for (int64_t k = 1; k <= NNEL; ++k) {
                    const int64_t nk = TronqueVersZero(cCONEC->Get(e, k));
                    for (int64_t l = 1; l <= NDLN; ++l)
                        AjoutCoef(ddl(ni, j), ddl(nk, l), cVKE->Get(NDLN * (i - 1) + j, NDLN * (k - 1) + l));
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
    // Rows of one node (checks off) add up, in row order, as FindFext sums them.
    for (int64_t i = 1; i <= NFEXT; ++i) {
        const int64_t n = TronqueVersZero(cFEXT->Get(i, 1));
        for (int64_t j = 1; j <= NDLN; ++j) {
            // A node outside the table has no equation (a beep, as its checked read).
            const int64_t eq = NumeroEquation(n, j);
            if (eq > 0) cVKG->Put(eq, c, cVKG->Get(eq, c) + cFEXT->Get(i, j + 1));
        }
    }
}

ElemFin::CarteFext& ElemFin::CarteFextAJour()
{
    CarteFext& c = carteFext_;
    const int64_t lignes = std::max<int64_t>(NFEXT, 0);
    if (!cFEXT) {
        c = CarteFext();
        return c;
    }
    if (c.identite == cFEXT->Identite() && c.revision == cFEXT->Revision() && c.lignes == lignes) return c;
    c.parNoeud.clear();
    c.parNoeud.reserve(static_cast<size_t>(lignes));
    c.suivant.assign(static_cast<size_t>(lignes) + 1, 0);
    // From the last row up: each row goes before the rows of its node met so far.
    for (int64_t i = lignes; i >= 1; --i) {
        int64_t& premier = c.parNoeud[TronqueVersZero(cFEXT->Get(i, 1))];
        c.suivant[static_cast<size_t>(i)] = premier;
        premier = i;
    }
    c.identite = cFEXT->Identite();
    c.revision = cFEXT->Revision();
    c.lignes = lignes;
    return c;
}

void ElemFin::addPoids(int64_t noeud, double poids)
{
    const int64_t col = Genre().colonnePoids;
    CarteFext& carte = CarteFextAJour();
    const auto it = carte.parNoeud.find(noeud);
    if (it != carte.parNoeud.end()) {
        const int64_t i = it->second;
        cFEXT->Put(i, col, cFEXT->Get(i, col) - poids);
    } else {
        NFEXT = NFEXT + 1;
        cFEXT->AddLigne(NFEXT);
        cFEXT->Put(NFEXT, 1, static_cast<double>(noeud));
        cFEXT->Put(NFEXT, col, cFEXT->Get(NFEXT, col) - poids);
        carte.parNoeud.emplace(noeud, NFEXT);
        carte.suivant.resize(static_cast<size_t>(NFEXT) + 1, 0);
    }
    // Only the load cells and the new row changed: the map still tells the rows.
    carte.identite = cFEXT->Identite();
    carte.revision = cFEXT->Revision();
    carte.lignes = std::max<int64_t>(NFEXT, 0);
}
