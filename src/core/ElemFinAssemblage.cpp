// Equation numbering, sizing of the system, assembly and loads.
#include "core/ElemFin.h"

#include "common/Ihm.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "core/SystemeCreux.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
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

// The columns each coupling row of a blocked dof reaches, by the numbering ConstIVK
// gives sound supports (one row per node): only a reservation, the storage grows past
// it if need be.
struct Profil {
    std::vector<int64_t> debutR, finR;  // cVKR rows 1..nb
    int64_t cellulesR = 0;
};

// `eq`: the equation number of each global dof 1..NNT*NDLN (entry 0 unused), blocked
// ones negative, as ConstIVK writes them.
Profil ProfilCouplages(const ElemFin& m, const std::vector<int64_t>& eq, int64_t neq, int64_t nb)
{
    const int64_t nddl = static_cast<int64_t>(eq.size()) - 1;
    Profil p;
    p.debutR.assign(static_cast<size_t>(nb), neq + 1);
    p.finR.assign(static_cast<size_t>(nb), 0);

    const cArray* conec = m.cCONEC.get();
    const int64_t nnel = conec ? std::min(m.NNEL, conec->NbColonnes) : 0;
    const int64_t nelt = conec ? std::min(m.NELT, conec->NbLignes) : 0;
    std::vector<int64_t> bloques;
    for (int64_t e = 1; e <= nelt; ++e) {
        bloques.clear();
        int64_t mn = neq + 1, mx = 0;
        for (int64_t i = 1; i <= nnel; ++i) {
            const int64_t n = TronqueVersZero(conec->Val(e, i));
            if (n < 1 || n > m.NNT) continue;
            for (int64_t d = 1; d <= m.NDLN; ++d) {
                const int64_t g = m.NDLN * (n - 1) + d;
                const int64_t q = g <= nddl ? eq[static_cast<size_t>(g)] : 0;
                if (q == 0 || q > neq || -q > nb) continue;
                if (q < 0) {
                    bloques.push_back(-q);
                } else {
                    mn = std::min(mn, q);
                    mx = std::max(mx, q);
                }
            }
        }
        if (mx == 0) continue;  // no free dof: the element adds nothing
        for (int64_t b : bloques) {
            const size_t k = static_cast<size_t>(b - 1);
            p.debutR[k] = std::min(p.debutR[k], mn);
            p.finR[k] = std::max(p.finR[k], mx);
        }
    }
    for (size_t k = 0; k < p.finR.size(); ++k)
        if (p.finR[k] >= p.debutR[k]) p.cellulesR += p.finR[k] - p.debutR[k] + 1;
    return p;
}

} // namespace

namespace {

// The equation numbers of dofs 1..n by the numbering rule: each blocked dof, taken node
// by node and support row by support row, takes the next negative number at its row,
// and the rows after it move down by one (the last value dropped). Supports met in
// increasing dof order (sound supports: one row per node) do that in one pass; others
// (checks off) shift the tail for each. `hors` is called for a blocked dof outside
// 1..n, which has no row.
template <class Hors>
std::vector<int64_t> NumerotationBrute(const ElemFin& m, int64_t n, Hors hors)
{
    std::vector<int64_t> v(static_cast<size_t>(std::max<int64_t>(n, 0)) + 1, 0);
    const auto par = LignesParNoeud(*m.cREAC, m.NREAC, m.NNT);
    std::vector<int64_t> bloques;
    bool croissant = true;
    for (int64_t j = 1; j <= m.NNT; ++j)
        for (int64_t k : par[static_cast<size_t>(j)])
            for (int64_t l = 1; l <= m.NDLN; ++l) {
                if (!Module1::EgalApprox(m.cREAC->Get(k, l + 1), 1.0)) continue;
                const int64_t g = m.NDLN * (j - 1) + l;
                if (g < 1 || g > n || (!bloques.empty() && g <= bloques.back())) croissant = false;
                bloques.push_back(g);
            }
    if (croissant) {
        int64_t libre = 0, bloque = 0;
        size_t b = 0;
        for (int64_t r = 1; r <= n; ++r) {
            if (b < bloques.size() && bloques[b] == r) {
                v[static_cast<size_t>(r)] = -++bloque;
                ++b;
            } else {
                v[static_cast<size_t>(r)] = ++libre;
            }
        }
        return v;
    }
    for (int64_t r = 1; r <= n; ++r) v[static_cast<size_t>(r)] = r;
    int64_t count = 0;
    for (int64_t g : bloques) {
        ++count;
        if (g < 1 || g > n) {
            hors(g, count);
            continue;
        }
        std::move_backward(v.begin() + g, v.end() - 1, v.end());
        v[static_cast<size_t>(g)] = -count;
    }
    return v;
}

}  // namespace

bool ElemFin::DimSysteme()
{
    if (NNT < 0 || NDLN < 0 || (NDLN > 0 && NNT > std::numeric_limits<int64_t>::max() / NDLN)) return false;
    const int64_t nddl = NNT * NDLN;
    if (!cIVK) cIVK = std::make_shared<matrice>();
    if (!cVKG) cVKG = std::make_shared<matrice>();
    if (!cVKR) cVKR = std::make_shared<matrice>();
    if (!cUNO) cUNO = std::make_shared<matrice>();
    // The previous system goes first: its memory is what the new one is priced against.
    systeme_.reset();
    cVKG->imatrice(0, 0);
    cVKR->imatrice(0, 0);
    cUNO->imatrice(0, 0);
    cUNOBas = TablePages<double>();
    numerotation_.clear();
    if (!matrice::TailleAdmissible(nddl, 1)) return false;
    const int64_t nb = NbBlocages();
    // Duplicated supports (checks off) may block more than there are dofs.
    const int64_t neq = std::max<int64_t>(nddl - nb, 0);
    // The numbering follows the dofs: the factorization orders the equations itself.
    std::vector<int64_t> eq = NumerotationBrute(*this, nddl, [](int64_t, int64_t) {});
    const Profil p = ProfilCouplages(*this, eq, neq, nb);
    // The system's pattern, from the elements under this numbering.
    auto systeme = std::make_shared<SystemeCreux>();
    try {
        const cArray* conec = cCONEC.get();
        const int64_t nnel = conec ? std::min(NNEL, conec->NbColonnes) : 0;
        const int64_t nelt = conec ? std::min(NELT, conec->NbLignes) : 0;
        systeme->Construit(neq, eq, NNT, NDLN, nelt, nnel,
                           [conec](int64_t e, int64_t i) { return TronqueVersZero(conec->Val(e, i)); });
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Everything the calculation will hold at once beside the factors (which are priced
    // once the ordering tells their size): the numbering, the system, the coupling rows
    // over the columns they reach, the solution and the refinement's vectors.
    uint64_t total = 0;
    for (uint64_t o : {matrice::Octets(nddl, 1), SystemeCreux::Octets(neq, systeme->Cellules()),
                       matrice::Octets(nb, neq, p.cellulesR), matrice::Octets(neq, 1), matrice::Octets(neq, 1),
                       matrice::Octets(neq, 4)}) {
        if (o > std::numeric_limits<uint64_t>::max() - total) return false;
        total += o;
    }
    if (!matrice::MemoireSuffisante(total)) return false;
    if (!cIVK->Dimensionner(nddl, 1)) return false;
    if (!cVKR->DimensionnerProfil(nb, neq, p.debutR, p.finR)) return false;
    if (!cUNO->Dimensionner(neq, 1)) return false;
    numerotation_.swap(eq);
    systeme_ = std::move(systeme);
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
    std::vector<int64_t> v;
    if (static_cast<int64_t>(numerotation_.size()) == n + 1) {
        // The numbering the system was sized for.
        v.swap(numerotation_);
    } else {
        // Outside the column: the reads and writes fail their range check.
        v = NumerotationBrute(*this, n, [&ivk](int64_t g, int64_t count) {
            ivk.Get(g, 1);
            ivk.Put(g, 1, static_cast<double>(-count));
        });
    }
    numerotation_.clear();
    for (int64_t r = 1; r <= n; ++r) ivk.Put(r, 1, static_cast<double>(v[static_cast<size_t>(r)]));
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
    matrice& ke = *cVKE;

    // The equation numbers of the element's dofs, read once (no allocation for the
    // usual element sizes). A node outside the numbering sends the element through
    // AjoutCoef, coefficient by coefficient, whose checked reads answer it as they
    // should.
    int64_t petit[64];
    std::vector<int64_t> grand;
    if (nloc < 0 || nloc > 64) grand.resize(static_cast<size_t>(nloc));
    int64_t* const eq = grand.empty() ? petit : grand.data();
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

    // Same coefficients as AjoutCoef, without its checked reads: each cell of the system
    // gets them in the same order. A free row's columns, in increasing order, are added
    // in one pass down its column of the system.
    SystemeCreux* kg = systeme_.get();
    int64_t ordre[64];
    int64_t colonnes[64];
    double valeurs[64];
    size_t libres = 0;
    if (kg && nloc <= 64) {
        for (int64_t b = 1; b <= nloc; ++b)
            if (eq[static_cast<size_t>(b - 1)] > 0) ordre[libres++] = b;
        // In increasing equation order, ties in dof order: an insertion sort, which
        // takes no memory for these few.
        for (size_t k = 1; k < libres; ++k) {
            const int64_t b = ordre[k];
            const int64_t q = eq[static_cast<size_t>(b - 1)];
            size_t i = k;
            for (; i > 0 && eq[static_cast<size_t>(ordre[i - 1] - 1)] > q; --i) ordre[i] = ordre[i - 1];
            ordre[i] = b;
        }
        for (size_t k = 0; k < libres; ++k) colonnes[k] = eq[static_cast<size_t>(ordre[k] - 1)];
    }
    for (int64_t a = 1; a <= nloc; ++a) {
        const int64_t r = eq[static_cast<size_t>(a - 1)];
        if (r > 0 && kg && nloc <= 64) {
            for (size_t k = 0; k < libres; ++k) valeurs[k] = ke.Val(a, ordre[k]);
            kg->AjouteColonne(r, colonnes, valeurs, libres);
            continue;
        }
        for (int64_t b = 1; b <= nloc; ++b) {
            const int64_t c = eq[static_cast<size_t>(b - 1)];
            if (c <= 0) continue;
            const double v = ke.Val(a, b);
            if (r > 0) {
                if (kg) kg->Ajoute(r, c, v);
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
    if (r > 0 && c > 0) {
        if (systeme_) systeme_->Ajoute(r, c, v);
    } else if (r <= 0 && c > 0)
        cVKR->Put(-r, c, cVKR->Get(-r, c) + v);
}

void ElemFin::ConstForce()
{
    std::vector<double>* charges = systeme_ ? &systeme_->Charges() : nullptr;
    // Rows of one node (checks off) add up, in row order, as FindFext sums them.
    for (int64_t i = 1; i <= NFEXT; ++i) {
        const int64_t n = TronqueVersZero(cFEXT->Get(i, 1));
        for (int64_t j = 1; j <= NDLN; ++j) {
            // A node outside the table has no equation (a beep, as its checked read).
            const int64_t eq = NumeroEquation(n, j);
            if (eq > 0 && charges && eq <= static_cast<int64_t>(charges->size()))
                (*charges)[static_cast<size_t>(eq - 1)] += cFEXT->Get(i, j + 1);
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
