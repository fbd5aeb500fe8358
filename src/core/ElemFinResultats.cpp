// Result access: displacements, loads, elements of a node, stresses and extents.
#include "core/ElemFin.h"

#include "common/EnParallele.h"
#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Bounding box of the user nodes, one pass over cCORGu. With no node or no table the sentinels
// stay, so a minimum of 999999 above a maximum of -999999 marks an empty box. An axis beyond NDIM
// keeps them too: a plane model leaves Zmini and Zmaxi as they were set. Nodes at x = 4, -2 and 7
// give Xmini = -2 and Xmaxi = 7.
void ElemFin::ScanMinMax()
{
    Xmini = Ymini = Zmini = 999999;
    Xmaxi = Ymaxi = Zmaxi = -999999;
    if (NNTu < 1 || !cCORGu) return;
    // Start from the first node so that coordinates beyond the sentinels count too.
    const int64_t nd = NDIM;
    const double x1 = cCORGu->Get(1, 1);
    Xmini = Xmaxi = x1;
    if (nd >= 2) Ymini = Ymaxi = cCORGu->Get(1, 2);
    if (nd == 3) Zmini = Zmaxi = cCORGu->Get(1, 3);
    for (int64_t i = 2; i <= NNTu; ++i) {
        const double x = cCORGu->Get(i, 1);
        if (Xmini > x) Xmini = x;
        if (x > Xmaxi) Xmaxi = x;
        if (nd >= 2) {
            const double y = cCORGu->Get(i, 2);
            if (Ymini > y) Ymini = y;
            if (y > Ymaxi) Ymaxi = y;
        }
        if (nd == 3) {
            const double z = cCORGu->Get(i, 3);
            if (Zmini > z) Zmini = z;
            if (z > Zmaxi) Zmaxi = z;
        }
    }
}

// NumeroEquation gives a positive number for a dof that was solved for, its row in cUNO. Zero or a
// negative number means there is no solved value, and the displacement reads 0.
double ElemFin::FindDeplacement(int64_t noeud, int64_t ddl)
{
    const int64_t k = NumeroEquation(noeud, ddl);
    if (k > 0) return cUNO->Get(k, 1);
    return 0.0;
}

double ElemFin::FindDeplacementU(int64_t noeud, int64_t ddl) { return FindDeplacement(noeud, ddl); }

// Sum of the loads on one dof of a node. parNoeud gives the node's first row in cFEXT and suivant
// the next one, 0 ending the chain: rows are numbered from 1, so 0 is free for that. With a chain
// 2, 5, 0 holding 10 and -4, the result is 6. The value for ddl is in column ddl + 1.
double ElemFin::FindFext(int64_t noeud, int64_t ddl)
{
    // Through the map that the self weight keeps, so the reactions cost no scan per
    // support.
    const CarteFext& carte = CarteFextAJour();
    const auto it = carte.parNoeud.find(noeud);
    if (it == carte.parNoeud.end()) return 0.0;
    double f = 0.0;
    for (int64_t i = it->second; i != 0; i = carte.suivant[static_cast<size_t>(i)]) f = f + cFEXT->Get(i, ddl + 1);
    return f;
}

// Lowest-numbered user element that names the node, or 0 when none does. It scans the whole table
// up to the match, so a call inside a loop over nodes costs nodes times elements. The table holds
// reals, hence the truncation before comparing.
int64_t ElemFin::FindElement(int64_t noeud)
{
    const int64_t lignes = cCONECu->NbLignes;
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t j = 1; j <= NNEL; ++j)
            if (TronqueVersZero(cCONECu->Get(i, j)) == noeud) return i;
    return 0;
}

// Reaction at a restrained dof, which NumeroEquation marks with a negative number; a solved or
// unnumbered dof has none and gives 0. The extended path is tried first, and the rest is the
// fallback in double: row -k of cVKR times the solution, less the applied load.
double ElemFin::ReactionDdl(int64_t noeud, int64_t ddl)
{
    const int64_t k = NumeroEquation(noeud, ddl);
    if (k >= 0) return 0.0;
    // From the elements' forces in extended precision where the kind has them: the
    // coupling row times the double solution is a difference of large numbers.
    long double etendue = 0.0L, ecart = 0.0L;
    // Adding +0 turns a -0 left by the conversion into +0, as the fallback below also takes care
    // to do.
    if (ReactionEtendue(noeud, ddl, etendue, ecart)) return 0.0 + static_cast<double>(etendue);
    // NumeroEquation keeps -k within the rows of cVKR.
    const int64_t b = -k;
    const matrice& kr = *cVKR;
    const matrice& u = *cUNO;
    // From +0, so that a dof with no load and no stiffness term reads 0, not -0.
    double R = 0.0 - FindFext(noeud, ddl);
    if (u.NbColonnes < 1) return R;
    // In equation order over the columns the row holds: the cells outside are exact
    // zeros and add nothing.
    int64_t debut = 1, fin = 0;
    kr.EtendueLigne(b, debut, fin);
    fin = std::min(fin, u.NbLignes);
    for (int64_t q = debut; q <= fin; ++q) R = kr.Val(b, q) * u.Val(q, 1) + R;
    return R;
}

namespace {

// The most dofs an element of any kind has.
constexpr int64_t kDdlElementMax = 24;

template <class T>
uint64_t Identite(const std::shared_ptr<T>& t)
{
    return t ? t->Identite() : 0;
}
template <class T>
uint64_t RevisionDe(const std::shared_ptr<T>& t)
{
    return t ? t->Revision() : 0;
}

}  // namespace

// Fills the first NDLN * NNEL entries of both arrays with the element's end displacements, node by
// node: ue from the double solution, ueBas the low part to add to it. Dof d of node n is read at
// row (n - 1) * NDLN + d + 1 of cIVK, so with 3 dofs a node, node 5 and d = 1 use row 14. Dofs
// without an equation read 0. On false the arrays may be partly filled and must not be used.
bool ElemFin::SolutionElement(int64_t element, long double* ue, long double* ueBas) const
{
    // The callers pass arrays of kDdlElementMax entries, so a larger element has to be refused
    // before anything is written.
    if (!cUNO || !cIVK || !cCONEC || NDLN < 1 || NNEL < 1 || NDLN * NNEL > kDdlElementMax) return false;
    if (element < 1 || element > NELT || element > cCONEC->NbLignes || cCONEC->NbColonnes < NNEL) return false;
    if (cIVK->NbColonnes < 1 || cUNO->NbColonnes < 1) return false;
    const int64_t noeuds = cIVK->NbLignes / NDLN, neq = cUNO->NbLignes;
    // The low parts count only if there is one for each equation; otherwise they read 0 and the
    // double solution stands alone.
    const bool bas = int64_t(cUNOBas.size()) == neq;
    for (int64_t i = 0; i < NNEL; ++i) {
        const int64_t n = TronqueVersZero(cCONEC->Val(element, i + 1));
        if (n < 1 || n > noeuds) return false;
        for (int64_t d = 0; d < NDLN; ++d) {
            const int64_t q = TronqueVersZero(cIVK->Val((n - 1) * NDLN + d + 1, 1));
            const bool libre = q >= 1 && q <= neq;
            ue[i * NDLN + d] = libre ? static_cast<long double>(cUNO->Val(q, 1)) : 0.0L;
            ueBas[i * NDLN + d] = libre && bas ? static_cast<long double>(cUNOBas[size_t(q - 1)]) : 0.0L;
        }
    }
    return true;
}

// Works out the stiffness times the end displacements in forces, and in termes the sum of the
// absolute products for each row, which tells how much cancelled: products 5 and -4 give a force
// of 1 and a termes of 9. The element's own load vector comes back apart in fe, for the caller to
// subtract. False means the kind has no extended values of the expected size, or the solution
// could not be read.
bool ElemFin::ForcesElement(int64_t element, long double* forces, long double* termes, std::vector<long double>& fe)
{
    long double ue[kDdlElementMax], bas[kDdlElementMax];
    if (!SolutionElement(element, ue, bas)) return false;
    const int64_t n = NDLN * NNEL;
    if (ForcesEtendues(element, ue, bas, forces, termes, fe)) return int64_t(fe.size()) == n;
    std::vector<long double> ke;
    if (!CalculKeEtendu(element, ke, fe) || int64_t(ke.size()) != n * n || int64_t(fe.size()) != n) return false;
    // Less the first node's displacement along the rigid translations, which the
    // stiffness leaves unstrained: the products are then of the size of the strains.
    for (const int64_t d : Genre().ddlRigides) {
        if (d < 1 || d > NDLN) continue;
        // Copied before the loops, because their first pass sets the first node's own entry to 0
        // and the other nodes still need the old value.
        const long double t = ue[d - 1], b = bas[d - 1];
        // High parts are subtracted from each other, then low parts, so that the small difference
        // keeps the digits of both. Displacements of 1000.25 and 1000.5 become 0 and 0.25.
        for (int64_t i = 0; i < NNEL; ++i) ue[i * NDLN + d - 1] = (ue[i * NDLN + d - 1] - t) + (bas[i * NDLN + d - 1] - b);
        // The low parts are now inside ue; left in place they would be added a second time in the
        // product below.
        for (int64_t i = 0; i < NNEL; ++i) bas[i * NDLN + d - 1] = 0.0L;
    }
    for (int64_t i = 0; i < n; ++i) {
        long double s = 0.0L, t = 0.0L;
        for (int64_t j = 0; j < n; ++j) {
            const long double p = ke[size_t(i * n + j)] * (ue[j] + bas[j]);
            s += p;
            t += std::fabs(p);
        }
        forces[i] = s;
        termes[i] = t;
    }
    return true;
}

// Bounds what each end force can be off by because the solution is held as plain doubles: the
// relative rounding of one double times the sum of the absolute products of the row. When the low
// parts are present there is no such error to count, and the result is false with zeros.
bool ElemFin::EcartsSolutionDouble(int64_t element, long double* ecarts)
{
    const int64_t n = NDLN * NNEL;
    // Cleared before any return, since ReactionsEtenduesNoeud adds these values without looking at
    // the result.
    for (int64_t i = 0; i < n && i < kDdlElementMax; ++i) ecarts[i] = 0.0L;
    if (!cUNO || int64_t(cUNOBas.size()) == cUNO->NbLignes) return false;
    long double ue[kDdlElementMax], bas[kDdlElementMax];
    if (!SolutionElement(element, ue, bas)) return false;
    std::vector<long double> ke, fe;
    if (!CalculKeEtendu(element, ke, fe) || int64_t(ke.size()) != n * n) return false;
    // Half of epsilon, 2^-53, is the largest relative error of rounding to the nearest double.
    const long double eps = std::numeric_limits<double>::epsilon() / 2;
    for (int64_t i = 0; i < n; ++i) {
        long double s = 0.0L;
        for (int64_t j = 0; j < n; ++j) s += std::fabs(ke[size_t(i * n + j)] * ue[j]);
        ecarts[i] = eps * s;
    }
    return true;
}

// For each calculation node, the elements on it and the load rows applied to it, packed in two
// flat arrays. Node k owns the entries from debut[k - 1] up to but not including debut[k], and
// likewise for charges with debutCharges. The map is kept while the identities, revisions and
// counts in sources are the same. The reference is to the member itself, so a later rebuild
// replaces what it shows.
ElemFin::CarteNoeuds& ElemFin::CarteNoeudsAJour()
{
    CarteNoeuds& c = carteNoeuds_;
    const std::array<uint64_t, 11> sources = {
        Identite(cCONEC),   RevisionDe(cCONEC), Identite(cIVK),   RevisionDe(cIVK),
        Identite(cFEXTu),   RevisionDe(cFEXTu), Identite(cCORGu), RevisionDe(cCORGu),
        uint64_t(NELT),     uint64_t(NFEXTu),   uint64_t(NDLN)};
    // A built map has at least one entry in debut, even with no node, so an empty debut means it
    // has yet to be built.
    if (c.sources == sources && !c.debut.empty()) return c;
    c = CarteNoeuds();
    const int64_t noeuds = cIVK && NDLN >= 1 ? cIVK->NbLignes / NDLN : 0;
    c.debut.assign(size_t(noeuds) + 1, 0);
    c.debutCharges.assign(size_t(noeuds) + 1, 0);
    const int64_t nelt = cCONEC ? std::min(NELT, cCONEC->NbLignes) : 0;
    const int64_t nnel = cCONEC ? std::min(NNEL, cCONEC->NbColonnes) : 0;
    const int64_t lignes = cFEXTu ? std::min(NFEXTu, cFEXTu->NbLignes) : 0;
    // Returns 0 for a node number out of range, which the counting and the placing both skip; they
    // must use the same test or the places would not match the counts.
    auto noeudElement = [&](int64_t e, int64_t i) {
        const int64_t k = TronqueVersZero(cCONEC->Val(e, i + 1));
        return k >= 1 && k <= noeuds ? k : 0;
    };
    // The load rows carry user node numbers, so they go through NoeudDeCalcul before being
    // compared with the calculation nodes.
    auto noeudCharge = [&](int64_t r) {
        const int64_t k = NoeudDeCalcul(TronqueVersZero(cFEXTu->Val(r, 1)));
        return k >= 1 && k <= noeuds ? k : 0;
    };
    // Counted, then placed: node k's entries in increasing order.
    for (int64_t e = 1; e <= nelt; ++e)
        for (int64_t i = 0; i < nnel; ++i)
            if (const int64_t k = noeudElement(e, i)) ++c.debut[size_t(k)];
    for (int64_t r = 1; r <= lignes; ++r)
        if (const int64_t k = noeudCharge(r)) ++c.debutCharges[size_t(k)];
    // Running sums turn the counts into starts. Counts of 2, 0 and 3 for nodes 1 to 3 give debut =
    // 0, 2, 2, 5: node 2 is empty and node 3 owns entries 2 to 4.
    for (int64_t k = 1; k <= noeuds; ++k) {
        c.debut[size_t(k)] += c.debut[size_t(k - 1)];
        c.debutCharges[size_t(k)] += c.debutCharges[size_t(k - 1)];
    }
    // Filled with 0, which is no element number: an entry counted for a repeated element but not
    // used stays 0, and the reader skips it.
    c.elements.assign(size_t(c.debut.back()), 0);
    c.charges.assign(size_t(c.debutCharges.back()), 0);
    std::vector<int64_t> place(c.debut.begin(), c.debut.end() - 1);
    for (int64_t e = 1; e <= nelt; ++e)
        for (int64_t i = 0; i < nnel; ++i)
            if (const int64_t k = noeudElement(e, i)) {
                // An element twice on one node counts once.
                const size_t p = size_t(place[size_t(k - 1)]);
                // Elements are placed in increasing order, so a repeat can only be in the entry
                // just before. The first test keeps that look back from reaching into the previous
                // node's entries.
                if (p > size_t(c.debut[size_t(k - 1)]) && c.elements[p - 1] == e) continue;
                c.elements[p] = e;
                ++place[size_t(k - 1)];
            }
    place.assign(c.debutCharges.begin(), c.debutCharges.end() - 1);
    // Load rows are not merged: two rows on one node are two loads, and both are added to the
    // reaction.
    for (int64_t r = 1; r <= lignes; ++r)
        if (const int64_t k = noeudCharge(r)) c.charges[size_t(place[size_t(k - 1)]++)] = r;
    c.sources = sources;
    return c;
}

// One dof taken from the node's reactions. Both outputs are 0 whenever the result is false, which
// is also the answer for a dof that is not restrained.
bool ElemFin::ReactionEtendue(int64_t noeud, int64_t ddl, long double& reaction, long double& ecart)
{
    reaction = ecart = 0.0L;
    if (NumeroEquation(noeud, ddl) >= 0 || ddl < 1 || ddl > NDLN) return false;
    long double R[kDdlElementMax], E[kDdlElementMax];
    if (!ReactionsEtenduesNoeud(noeud, R, E)) return false;
    reaction = R[ddl - 1];
    ecart = E[ddl - 1];
    return true;
}

// Reactions of all NDLN dofs of a node at once: the end forces less fe over its elements, less the
// loads applied to it. ecart receives the bound on the error of each. One element without extended
// forces makes the whole node false, and the outputs are then left untouched, since they are
// written at the very end.
bool ElemFin::ReactionsEtenduesNoeud(int64_t noeud, long double* reaction, long double* ecart)
{
    const CarteNoeuds& c = CarteNoeudsAJour();
    if (noeud < 1 || size_t(noeud) >= c.debut.size() || NDLN < 1 || NDLN > kDdlElementMax) return false;
    long double f[kDdlElementMax], t[kDdlElementMax];
    std::vector<long double> fe;
    long double R[kDdlElementMax] = {}, T[kDdlElementMax] = {}, representation[kDdlElementMax] = {};
    const bool ecarts = incertitudes_.actives;
    // Each element's forces once, for every dof of the node.
    for (int64_t p = c.debut[size_t(noeud - 1)]; p < c.debut[size_t(noeud)]; ++p) {
        const int64_t e = c.elements[size_t(p)];
        if (e == 0) continue;
        if (!ForcesElement(e, f, t, fe)) return false;
        long double d[kDdlElementMax];
        if (ecarts) EcartsSolutionDouble(e, d);
        for (int64_t i = 0; i < NNEL; ++i) {
            // An element that names the node at two of its ends adds both here, in one visit; this
            // is why the map must list it once.
            if (TronqueVersZero(cCONEC->Val(e, i + 1)) != noeud) continue;
            for (int64_t k = 0; k < NDLN; ++k) {
                const size_t j = size_t(i * NDLN + k);
                R[k] += f[j] - fe[j];
                T[k] += t[j] + std::fabs(fe[j]);
                if (ecarts) representation[k] += d[j];
            }
        }
    }
    for (int64_t p = c.debutCharges[size_t(noeud - 1)]; p < c.debutCharges[size_t(noeud)]; ++p) {
        const int64_t r = c.charges[size_t(p)];
        for (int64_t k = 0; k < NDLN; ++k) {
            // Column 1 holds the node, so dof k, counted from 0, is in column k + 2. A table with
            // fewer columns gives no load on the missing dofs.
            const long double F = k + 2 <= cFEXTu->NbColonnes ? cFEXTu->Val(r, k + 2) : 0.0;
            R[k] -= F;
            T[k] += std::fabs(F);
        }
    }
    // Each element's kernel, then the sum over the elements and loads.
    const int64_t sommes = 4 * kDdlElementMax + (c.debut[size_t(noeud)] - c.debut[size_t(noeud - 1)]) +
                           (c.debutCharges[size_t(noeud)] - c.debutCharges[size_t(noeud - 1)]);
    for (int64_t k = 0; k < NDLN; ++k) {
        reaction[k] = R[k];
        ecart[k] = EcartEtendu(R[k], T[k], sommes) + representation[k];
    }
    return true;
}

// Checks a solved model and returns the message of the first defect, or an empty string if there
// is none or nothing has been solved. The order is displacements, reactions, stresses, then
// whether the noted errors are small enough; that last test needs the notes of all the steps
// before it.
std::string ElemFin::DefautResultats()
{
    if (!cUNO || !cIVK || !cVKR) return std::string();
    for (int64_t q = 1; q <= cUNO->NbLignes; ++q)
        if (!std::isfinite(cUNO->Get(q, 1))) return Module1::erreur39();
    PrepareValeurs();
    // What the values worked out below can be off by, noted as they are.
    incertitudes_ = Incertitudes();
    incertitudes_.actives = true;
    // Switches the notes off on every way out, so that later reaction queries do not pay for error
    // bounds.
    struct Fin {
        Incertitudes& i;
        ~Fin() { i.actives = false; }
    } fin{incertitudes_};
    const int64_t noeuds = NDLN >= 1 ? cIVK->NbLignes / NDLN : 0;
    for (int64_t n = 1; n <= noeuds; ++n) {
        // A node's reactions from its elements' forces worked out once.
        bool bloque = false;
        // Nodes without a restrained dof are passed over before any element force is worked out.
        for (int64_t d = 1; d <= NDLN; ++d) bloque = bloque || NumeroEquation(n, d) < 0;
        if (!bloque) continue;
        long double R[kDdlElementMax], ecart[kDdlElementMax];
        const bool etendues = NDLN <= kDdlElementMax && ReactionsEtenduesNoeud(n, R, ecart);
        for (int64_t d = 1; d <= NDLN; ++d) {
            if (NumeroEquation(n, d) >= 0) continue;
            double r = 0.0;
            if (etendues) {
                r = static_cast<double>(R[d - 1]);
                const bool translation = std::find(std::begin(Genre().ddlRigides), std::end(Genre().ddlRigides), d) !=
                                         std::end(Genre().ddlRigides);
                // Dofs 1 to 6 are noted in slots 21 to 26, and any beyond share slot 26: d = 3
                // goes to 23. Translations are group 0 and the other dofs group 1, so that each is
                // measured against its own sort.
                incertitudes_.Note(21 + size_t(std::min<int64_t>(d - 1, 5)), translation ? 0 : 1, R[d - 1],
                                   ecart[d - 1]);
            } else {
                r = ReactionDdl(n, d);
            }
            if (!std::isfinite(r)) return Module1::erreur41();
        }
    }
    // The stresses of each element, from a cleared array, as the stress table computes
    // them: the kinds work them out of the element's end displacements and forces,
    // so that an end value that overflows gives a stress that does.
    // The element it stops at, or the last, leaves the kind's scratch matrices as
    // ContElem leaves them.
    std::array<double, 21> T{};
    if (NELT >= 1) {
        const int64_t arret = BalayageParallele();
        // A negative result means the sweep was not done or not finished by the threads, and the
        // loop below does it all again from element 1.
        if (arret >= 0) {
            T.fill(0.0);
            ContElem(arret == 0 ? NELT : arret, T);
            if (arret > 0) return Module1::erreur40();
            if (!incertitudes_.Justes(kValeursRelatives)) return Module1::ValeursInexactes();
            return std::string();
        }
    }
    for (int64_t e = 1; e <= NELT; ++e) {
        T.fill(0.0);
        if (e < NELT)
            ContElemBalayage(e, T);
        else
            ContElem(e, T);
        bool fini = true;
        for (double v : T) fini = fini && std::isfinite(v);
        if (!fini) {
            // ContElemBalayage ran for this element, so ContElem is run on it as well to leave the
            // scratch matrices as promised above; the last element has already had it.
            if (e < NELT) {
                T.fill(0.0);
                ContElem(e, T);
            }
            return Module1::erreur40();
        }
        RetientContraintes(e, T);
    }
    if (!incertitudes_.Justes(kValeursRelatives)) return Module1::ValeursInexactes();
    return std::string();
}

// Tries element 1 to learn whether the kind can work out values through the const ContElemSeul.
// The notes of the trial go to a local object, so that element 1 is not counted twice. Small
// models are turned down first, without the trial.
bool ElemFin::ValeursPartagees() const
{
    std::array<double, 21> T{};
    Incertitudes essai;
    return NELT >= kBalayageParallele && ContElemSeul(1, T, essai);
}

// Returns 0 when every element gave finite values, the number of the first element that did not,
// or -1 when the caller must sweep on its own thread.
int64_t ElemFin::BalayageParallele()
{
    const int64_t nelt = NELT;
    if (!ValeursPartagees()) return -1;
    // Several parts a thread: one held up by its elements leaves the rest to the others.
    const size_t parts = PartsCalcul();
    struct Part {
        Incertitudes notes;
        // The first element whose values are not finite (0: none), or that the kind
        // could not give so (-1 then).
        int64_t arret = 0;
        bool refuse = false;
    };
    std::vector<Part> part(parts);
    // Whatever ends the sweep, the kind lets go what it readied unless it went through.
    struct Fin {
        ElemFin& m;
        bool complet = false;
        ~Fin() { m.FinBalayage(complet); }
    } fin{*this};
    DebutBalayage();
    // Each slice writes to its own Part alone, so no lock is needed. The bounds count from 0 with
    // the end left out: a = 100 and z = 200 cover elements 101 to 200.
    EnTranches(nelt, parts, [&](size_t k, int64_t a, int64_t z) {
        Part& p = part[k];
        p.notes.actives = true;
        std::array<double, 21> v{};
        for (int64_t e = a + 1; e <= z; ++e) {
            v.fill(0.0);
            if (!ContElemSeul(e, v, p.notes)) {
                p.refuse = true;
                return;
            }
            bool fini = true;
            for (const double x : v) fini = fini && std::isfinite(x);
            if (!fini) {
                p.arret = e;
                return;
            }
        }
    });
    // In element order, as the sweep on one thread: the first part that stopped says.
    for (const Part& p : part) {
        if (p.refuse) return -1;
        if (p.arret > 0) return p.arret;
    }
    // Merged only once all the parts went through. Merging before a return of -1 would note the
    // same elements again in the sweep that follows.
    for (const Part& p : part) incertitudes_.Ajoute(p.notes);
    fin.complet = true;
    return 0;
}

void ElemFin::RetientContraintes(int64_t, const std::array<double, 21>&) {}

// False tells ValeursPartagees that the kind has no such calculation, which keeps the sweep on one
// thread.
bool ElemFin::ContElemSeul(int64_t, std::array<double, 21>&, Incertitudes&) const { return false; }

void ElemFin::ContElemBalayage(int64_t element, std::array<double, 21>& valeurs) { ContElem(element, valeurs); }

// Clears entries 1 to 8 only. The others keep what the caller had in them, which is why the sweeps
// fill the array with 0 before each call.
void ElemFin::ContElem(int64_t, std::array<double, 21>& valeurs)
{
    for (size_t i = 1; i <= 8; ++i) valeurs[i] = 0.0;
}

void ElemFin::ContElemU(int64_t, std::array<double, 21>& valeurs)
{
    // The base body of ContElem, not the kind's.
    for (size_t i = 1; i <= 8; ++i) valeurs[i] = 0.0;
}

double ElemFin::VonMises(double a, double b, double c, double d, double e, double f)
{
    return VonMisesDe(a, b, c, d, e, f);
}

// Equivalent stress from the normal stresses a, b, c and the shears d, e, f. A pull of 100 alone
// gives s = 20000 and a result of 100; a shear of 10 alone gives sqrt(600 / 2), about 17.32. Equal
// normal stresses without shear give 0.
double ElemFin::VonMisesDe(double a, double b, double c, double d, double e, double f)
{
    double s = std::pow(a - b, 2) + std::pow(b - c, 2);
    s = s + std::pow(c - a, 2);
    double t = std::pow(d, 2) + std::pow(e, 2);
    t = t + std::pow(f, 2);
    return std::sqrt(s + 6 * t) / std::sqrt(2.0);
}

std::string ElemFin::TitreContrainteEquivalente() const { return "von Mises"; }
size_t ElemFin::IndiceContrainteEcrite() const { return 7; }

namespace {

// One 64-bit word folded into the revision (splitmix64's finaliser on the sum).
void Melange(uint64_t& h, uint64_t v)
{
    // The constant keeps zeros from being lost: without it, folding 0 into an h of 0 would leave
    // 0.
    uint64_t z = h + 0x9e3779b97f4a7c15ULL + v;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    h = z ^ (z >> 31);
}

// The bits of the double, not its value, so 0 and -0 count as different. memcpy reads them without
// breaking the aliasing rules.
uint64_t Mot(double v)
{
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

// Hash of the tables' identities, revisions and sizes and of the scalar data, to tell whether the
// model or its solution changed. Each word is folded into the result of the ones before, so the
// order of both lists matters. An absent table still folds four zeros.
uint64_t ElemFin::Revision() const
{
    uint64_t h = 0;
    const matrice* tables[] = {cCORGu.get(), cCONECu.get(), cFEXTu.get(), cREACu.get(), cFREPu.get(), cCORP.get(),
                               cCORG.get(),  cCONEC.get(),  cFEXT.get(),  cREAC.get(),  cUNO.get(),  cIVK.get()};
    for (const matrice* t : tables) {
        Melange(h, t ? t->Identite() : 0);
        Melange(h, t ? t->Revision() : 0);
        Melange(h, t ? uint64_t(t->NbLignes) : 0);
        Melange(h, t ? uint64_t(t->NbColonnes) : 0);
    }
    for (int64_t v : {TypePb, NDIM, NNEL, NDLN, NNTu, NELTu, NFEXTu, NREACu, NFREPu, NNT, NELT, NFEXT, NREAC, Pesanteur,
                      int64_t(bCalcul)})
        Melange(h, uint64_t(v));
    for (double v : {section, Densite, fibreexty, fibreextz, trans, poisson, inertiex, inertiey, inertiez, Young})
        Melange(h, Mot(v));
    return h;
}

void ElemFin::DpltElem(int64_t, std::array<double, 21>&) {}
void ElemFin::EffortElem(int64_t, std::array<double, 21>&) {}
void ElemFin::DpltElemU(int64_t element, std::array<double, 21>& valeurs) { DpltElem(element, valeurs); }
void ElemFin::EffortElemU(int64_t element, std::array<double, 21>& valeurs) { EffortElem(element, valeurs); }
void ElemFin::ContElemX(int64_t, std::array<double, 21>&, double) {}
double ElemFin::ContrainteMax() { return 0.0; }

// User node closest to a calculation node, by squared distance over the axes both tables have. The
// strict comparison gives a tie to the lowest number: for a node at (1, 0) and user nodes at (0,
// 0), (1, 0) and (1, 0), the answer is 2. A number outside cCORG, or a model without user nodes,
// gives the number back unchanged.
int64_t ElemFin::NoeudUtilisateur(int64_t noeud) const
{
    if (!cCORG || !cCORGu || noeud < 1 || noeud > cCORG->NbLignes) return noeud;
    const int64_t dim = std::min({NDIM, cCORG->NbColonnes, cCORGu->NbColonnes});
    int64_t meilleur = noeud;
    double proche = std::numeric_limits<double>::infinity();
    for (int64_t i = 1, lignes = std::min(NNTu, cCORGu->NbLignes); i <= lignes; ++i) {
        double d2 = 0.0;
        for (int64_t c = 1; c <= dim; ++c) d2 += std::pow(cCORGu->Val(i, c) - cCORG->Val(noeud, c), 2);
        if (d2 < proche) {
            proche = d2;
            meilleur = i;
        }
    }
    return meilleur;
}
