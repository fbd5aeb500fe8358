// The plate's data checks and the refusals that hold even with the checks off.
#include "models/FlexPlaque.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "models/Triangles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

using Module1::EgalApprox;

bool NoeudPossible(int64_t n, int64_t nnt) { return n >= 1 && n <= nnt; }

// The four node numbers of user element e.
std::array<int64_t, 4> Noeuds(const ElemFin& m, int64_t e)
{
    std::array<int64_t, 4> n{};
    for (int64_t k = 0; k < 4; ++k) n[size_t(k)] = TronqueVersZero(m.cCONECu->Get(e, k + 1));
    return n;
}

bool NumerosPossibles(const std::array<int64_t, 4>& n, int64_t nnt)
{
    for (size_t k = 0; k < 4; ++k) {
        if (!NoeudPossible(n[k], nnt)) return false;
        for (size_t l = k + 1; l < 4; ++l)
            if (n[k] == n[l]) return false;
    }
    return true;
}

struct Coins {
    double x[4], y[4];
};

Coins CoinsDe(const ElemFin& m, const std::array<int64_t, 4>& n)
{
    Coins c{};
    for (size_t k = 0; k < 4; ++k) {
        c.x[k] = m.cCORGu->Get(n[k], 1);
        c.y[k] = m.cCORGu->Get(n[k], 2);
    }
    return c;
}

// Node 2 straight above node 1.
bool DeuxAuDessusDeUn(const Coins& c) { return EgalApprox(c.x[1], c.x[0]) && c.y[1] - c.y[0] > 0; }

// A rectangle with sides along the axes, its corners in the element's order (node 3
// beside node 1 on either side, node 4 above node 3), of sides that are not zero. The
// stiffness reads only nodes 1 and 4: anything else would be computed as some other
// rectangle. NaN coordinates fail every comparison.
bool RectangleOrdonne(const Coins& c)
{
    for (size_t k = 0; k < 4; ++k)
        if (!std::isfinite(c.x[k]) || !std::isfinite(c.y[k])) return false;
    return DeuxAuDessusDeUn(c) && !EgalApprox(c.y[1], c.y[0]) && EgalApprox(c.y[2], c.y[0]) &&
           EgalApprox(c.x[3], c.x[2]) && EgalApprox(c.y[3], c.y[1]) && !EgalApprox(c.x[2], c.x[0]);
}

}  // namespace

bool FlexPlaque::VerifNoeud()
{
    if (NNTu < 4) {
        Module1::AfficheErreur(Module1::erreur31());
        return false;
    }
    if (!VerifCoordonnees()) return false;
    // Nodes at one place share their keys: the first pair of the pairwise scan is the
    // lowest node with a twin and its lowest twin.
    using Cle = std::array<Module1::CleApprox, 2>;
    std::map<Cle, int64_t> premier;
    int64_t i1 = 0, j1 = 0;
    for (int64_t j = 1; j <= NNTu; ++j) {
        const Cle k = {Module1::CleEgalApprox(cCORGu->Get(j, 1)), Module1::CleEgalApprox(cCORGu->Get(j, 2))};
        if (!k[0].Valide() || !k[1].Valide()) continue;
        const auto r = premier.emplace(k, j);
        if (r.second) continue;
        const int64_t i = r.first->second;
        if (i1 == 0 || i < i1) {
            i1 = i;
            j1 = j;
        }
    }
    if (i1 != 0) {
        Module1::AfficheErreurNum2(Module1::erreur04(), i1, j1);
        return false;
    }
    return true;
}

bool FlexPlaque::VerifElem()
{
    if (NELTu < 1) {
        Module1::AfficheErreur(Module1::erreur28());
        return false;
    }
    for (int64_t e = 1; e <= NELTu; ++e)
        if (!NumerosPossibles(Noeuds(*this, e), NNTu)) {
            Module1::AfficheErreurNum(Module1::erreur17(), e);
            return false;
        }
    // Elements on the same four nodes in any order: the last pair of the pairwise scan
    // is, among the sets of twins, the one whose last-but-one member is the highest,
    // with its last member.
    int64_t d1 = 0, d2 = 0;
    {
        std::map<std::array<int64_t, 4>, std::pair<int64_t, int64_t>> derniers;
        for (int64_t e = 1; e <= NELTu; ++e) {
            std::array<int64_t, 4> k = Noeuds(*this, e);
            std::sort(k.begin(), k.end());
            auto r = derniers.emplace(k, std::make_pair(int64_t{0}, e));
            if (r.second) continue;
            r.first->second = {r.first->second.second, e};
            if (r.first->second.first > d1) {
                d1 = r.first->second.first;
                d2 = e;
            }
        }
    }
    for (int64_t e = 1; e <= NELTu; ++e)
        if (!DeuxAuDessusDeUn(CoinsDe(*this, Noeuds(*this, e)))) {
            Module1::AfficheErreurNum(Module1::Erreur12(), e);
            return false;
        }
    // Any other shape would be calculated as the rectangle of nodes 1 and 4: refused.
    bool forme = true;
    for (int64_t e = 1; e <= NELTu && forme; ++e)
        if (!RectangleOrdonne(CoinsDe(*this, Noeuds(*this, e)))) {
            Module1::AfficheErreurNum(Module1::Erreur12(), e);
            forme = false;
        }
    if (d1 != 0) {
        Module1::AfficheErreurNum2(Module1::erreur05(), d1, d2);
        return false;
    }
    return forme;
}

bool FlexPlaque::Verifreac()
{
    if (NREACu < 1) {
        Module1::AfficheErreur(Module1::erreur30());
        return false;
    }
    // Only the deflection must be held somewhere; counted as the numbering blocks, so
    // that flags other than 1 do not pass for a support.
    int64_t S = 0;
    for (int64_t i = 1; i <= NREACu; ++i)
        if (EgalApprox(cREACu->Get(i, 4), 1.0)) ++S;
    if (S == 0) {
        Module1::AfficheErreur(Module1::erreur23());
        return false;
    }
    int64_t b = 0;
    for (int64_t j = 1; j <= NREACu; ++j)
        if (!NoeudPossible(TronqueVersZero(cREACu->Get(j, 1)), NNTu)) b = j;
    // The first pair of the pairwise scan: the lowest row with a twin and its first
    // twin. When a row with an impossible node is known the scan ends after comparing
    // rows 1 and 2.
    int64_t a = 0, c = 0;
    if (b != 0) {
        if (NREACu >= 2 && TronqueVersZero(cREACu->Get(1, 1)) == TronqueVersZero(cREACu->Get(2, 1))) {
            a = 1;
            c = 2;
        }
    } else {
        std::map<int64_t, int64_t> premier;
        for (int64_t l = 1; l <= NREACu; ++l) {
            const auto r = premier.emplace(TronqueVersZero(cREACu->Get(l, 1)), l);
            if (!r.second && (a == 0 || r.first->second < a)) {
                a = r.first->second;
                c = l;
            }
        }
    }
    if (a == 0 && b == 0) return true;
    if (a != 0) Module1::AfficheErreurNum2(Module1::erreur07(), a, c);
    if (b != 0) Module1::AfficheErreurNum(Module1::erreur08(), b);
    return false;
}

bool FlexPlaque::VerifDDL()
{
    // A plate moves as a rigid body along w and about x and y.
    if (Triangles::BlocagesU(*this) < 3) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

bool FlexPlaque::VerifSurete()
{
    if (!ElemFin::VerifSurete()) return false;
    for (int64_t e = 1; e <= NELTu; ++e) {
        const std::array<int64_t, 4> n = Noeuds(*this, e);
        if (!NumerosPossibles(n, NNTu)) {
            Module1::AfficheErreurNum(Module1::erreur17(), e);
            return false;
        }
        if (!RectangleOrdonne(CoinsDe(*this, n))) {
            Module1::AfficheErreurNum(Module1::Erreur12(), e);
            return false;
        }
    }
    // D must be finite and positive; ν in (−1, 0.5) as for an isotropic solid.
    const bool ok = Young > 0.0 && std::isfinite(Young) && section > 0.0 && std::isfinite(section) &&
                    PoissonAdmis() && std::isfinite(Rigidite()) && Rigidite() > 0.0 &&
                    (Pesanteur == 0 || std::isfinite(Densite));
    if (!ok) {
        Module1::AfficheErreur(Module1::erreur16());
        return false;
    }
    return Triangles::VerifChargesFinies(*this);
}
