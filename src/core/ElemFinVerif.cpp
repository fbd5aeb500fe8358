// Data checks of the user tables. Each stops the calculation when it returns false;
// every fault is reported with a beep and a message holding the user's row numbers.
#include "core/ElemFin.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"

#include <vector>

namespace {

// Column `c` of rows 1..n of a table, truncated toward zero, read once.
std::vector<int64_t> Numeros(cArray& t, int64_t n, int64_t c)
{
    std::vector<int64_t> v(static_cast<size_t>(n > 0 ? n : 0) + 1, 0);
    for (int64_t r = 1; r <= n; ++r) v[static_cast<size_t>(r)] = TronqueVersZero(t.Get(r, c));
    return v;
}

// Range pass and pair pass over the node numbers of a load or support table: the last
// row with an impossible node, and the first pair of rows on one node (the pair pass
// ends at the first comparison after which either fault is known).
void PassesNoeuds(const std::vector<int64_t>& n, int64_t lignes, int64_t nnt,
                  int64_t& fautive, int64_t& j1, int64_t& j2)
{
    fautive = 0;
    j1 = j2 = 0;
    for (int64_t r = 1; r <= lignes; ++r) {
        const int64_t v = n[static_cast<size_t>(r)];
        if (v < 1 || v > nnt) fautive = r;
    }
    for (int64_t j = 1; j <= lignes - 1; ++j)
        for (int64_t k = j + 1; k <= lignes; ++k) {
            if (n[static_cast<size_t>(j)] == n[static_cast<size_t>(k)]) {
                j1 = j;
                j2 = k;
            }
            if (j1 != 0 || fautive != 0) return;
        }
}

} // namespace

bool ElemFin::VerifData()
{
    bool ok = VerifNoeud();
    if (ok) ok = VerifElem();
    if (ok) ok = VerifFext();
    if (ok) ok = VerifFrep();
    if (ok) ok = Verifreac();
    if (ok) ok = VerifDDL();
    if (ok) ok = VerifCarac();
    return ok;
}

bool ElemFin::VerifNoeud()
{
    if (NNTu < 2) {
        Module1::AfficheErreur(Module1::erreur27());
        return false;
    }
    const int64_t nd = NDIM >= 3 ? 3 : (NDIM == 2 ? 2 : 1);
    std::vector<std::vector<double>> x(static_cast<size_t>(nd));
    for (int64_t d = 0; d < nd; ++d) {
        x[static_cast<size_t>(d)].resize(static_cast<size_t>(NNTu) + 1);
        for (int64_t i = 1; i <= NNTu; ++i) x[static_cast<size_t>(d)][static_cast<size_t>(i)] = cCORGu->Get(i, d + 1);
    }
    for (int64_t i = 1; i <= NNTu - 1; ++i)
        for (int64_t j = i + 1; j <= NNTu; ++j) {
            bool meme = true;
            for (int64_t d = 0; d < nd && meme; ++d)
                meme = Module1::EgalApprox(x[static_cast<size_t>(d)][static_cast<size_t>(i)],
                                           x[static_cast<size_t>(d)][static_cast<size_t>(j)]);
            if (meme) {
                Module1::AfficheErreurNum2(Module1::erreur04(), i, j);
                return false;
            }
        }
    return true;
}

bool ElemFin::VerifElem()
{
    if (NELTu < 1) {
        Module1::AfficheErreur(Module1::erreur28());
        return false;
    }
    const int64_t nel = NNEL;
    const int64_t lus = nel < 1 ? 1 : (nel > 3 ? 3 : nel);
    std::vector<std::vector<int64_t>> nd(static_cast<size_t>(lus));
    for (int64_t c = 0; c < lus; ++c) nd[static_cast<size_t>(c)] = Numeros(*cCONECu, NELTu, c + 1);
    auto noeud = [&](int64_t e, int64_t c) { return nd[static_cast<size_t>(c - 1)][static_cast<size_t>(e)]; };
    auto impossible = [&](int64_t n) { return n < 1 || n > NNTu; };
    auto memesNoeuds = [&](int64_t a, int64_t b) {
        if (lus == 1) return noeud(a, 1) == noeud(b, 1);
        const int64_t a1 = noeud(a, 1), a2 = noeud(a, 2), b1 = noeud(b, 1), b2 = noeud(b, 2);
        if (lus == 2) return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
        const int64_t a3 = noeud(a, 3), b3 = noeud(b, 3);
        return (a1 == b1 && a2 == b2 && a3 == b3) || (a1 == b1 && a2 == b3 && a3 == b2) ||
               (a1 == b2 && a2 == b1 && a3 == b3) || (a1 == b2 && a2 == b3 && a3 == b1) ||
               (a1 == b3 && a2 == b1 && a3 == b2) || (a1 == b3 && a2 == b2 && a3 == b1);
    };

    int64_t fautif = 0, paire1 = 0, paire2 = 0;
    for (int64_t j = 1; j <= NELTu; ++j)
        if (impossible(noeud(j, 1))) fautif = j;

    for (int64_t i = 1; i <= NELTu; ++i) {
        const int64_t n1 = noeud(i, 1);
        bool faute = false;
        if (nel >= 2) {
            const int64_t n2 = noeud(i, 2);
            faute = impossible(n2) || n1 == n2;
            if (nel == 3) {
                const int64_t n3 = noeud(i, 3);
                faute = faute || impossible(n3) || n1 == n3 || n2 == n3;
            }
        }
        if (faute) fautif = i;
        if (paire1 != 0 && fautif != 0) break;
        if (nel > 3) {
            Module1::AfficheErreur(Module1::erreur18());
            return false;
        }
        for (int64_t k = i + 1; k <= NELTu; ++k) {
            for (int64_t c = 1; c <= lus; ++c)
                if (impossible(noeud(k, c))) fautif = k;
            if (memesNoeuds(i, k)) {
                paire1 = i;
                paire2 = k;
            }
            if (paire1 != 0 && fautif != 0) break;
        }
    }

    int64_t horaire = 0;
    if (nel == 3) {
        for (int64_t i = 1; i <= NELTu; ++i) {
            const double x1 = cCORGu->Get(noeud(i, 1), 1), y1 = cCORGu->Get(noeud(i, 1), 2);
            const double x2 = cCORGu->Get(noeud(i, 2), 1), y2 = cCORGu->Get(noeud(i, 2), 2);
            const double x3 = cCORGu->Get(noeud(i, 3), 1), y3 = cCORGu->Get(noeud(i, 3), 2);
            const double aire = ((x2 * y3 - x3 * y2) - (x1 * y3 - x3 * y1) + (x1 * y2 - x2 * y1)) / 2;
            if (aire < 0) {
                horaire = i;
                break;
            }
        }
    }

    if (horaire != 0) Module1::AfficheErreurNum(Module1::Erreur12(), horaire);
    if (paire1 != 0) Module1::AfficheErreurNum2(Module1::erreur05(), paire1, paire2);
    if (fautif != 0) Module1::AfficheErreurNum(Module1::erreur17(), fautif);
    return paire1 == 0 && fautif == 0;
}

bool ElemFin::VerifFext()
{
    if (NFEXTu < 1 && NFREPu < 1) {
        // A warning: the calculation goes on without loads.
        Module1::AfficheErreur(Module1::erreur29());
        return true;
    }
    if (NFEXTu == 0) return true;
    int64_t fautive, j1, j2;
    PassesNoeuds(Numeros(*cFEXTu, NFEXTu, 1), NFEXTu, NNTu, fautive, j1, j2);
    if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur19(), j1, j2);
    if (fautive != 0) Module1::AfficheErreurNum(Module1::erreur20(), fautive);
    return j1 == 0 && fautive == 0;
}

bool ElemFin::VerifFrep()
{
    if (NFREPu == 0) return true;
    const std::vector<int64_t> e = Numeros(*cFREPu, NFREPu, 1);
    auto impossible = [&](int64_t r) {
        const int64_t v = e[static_cast<size_t>(r)];
        return v < 1 || v > NELTu;
    };
    int64_t fautive = 0, j1 = 0, j2 = 0;
    for (int64_t r = 1; r <= NFREPu; ++r)
        if (impossible(r)) fautive = r;
    for (int64_t j = 1; j <= NFREPu - 1 && j1 == 0; ++j) {
        if (impossible(j)) fautive = j;
        bool fin = false;
        for (int64_t k = j + 1; k <= NFREPu; ++k) {
            if (e[static_cast<size_t>(j)] == e[static_cast<size_t>(k)]) {
                j1 = j;
                j2 = k;
            }
            if (j1 != 0 || fautive != 0) {
                fin = true;
                break;
            }
        }
        if (fin) break;
    }
    if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur26(), j1, j2);
    if (fautive != 0) Module1::AfficheErreurNum(Module1::erreur25(), fautive);
    return j1 == 0 && fautive == 0;
}

bool ElemFin::Verifreac()
{
    if (NREACu < 1) {
        Module1::AfficheErreur(Module1::erreur30());
        return false;
    }
    int64_t sx = 0, sy = 0, sz = 0;
    for (int64_t r = 1; r <= NREACu; ++r) {
        sx = TronqueVersZero(static_cast<double>(sx) + cREACu->Get(r, 2));
        sy = TronqueVersZero(static_cast<double>(sy) + cREACu->Get(r, 3));
        if (NDIM == 3) sz = TronqueVersZero(static_cast<double>(sz) + cREACu->Get(r, 4));
    }
    if (sx == 0) {
        Module1::AfficheErreur(Module1::erreur21());
        return false;
    }
    if (sy == 0) {
        Module1::AfficheErreur(Module1::erreur22());
        return false;
    }
    if (NDIM == 3 && sz == 0) {
        Module1::AfficheErreur(Module1::erreur23());
        return false;
    }
    int64_t fautive, j1, j2;
    PassesNoeuds(Numeros(*cREACu, NREACu, 1), NREACu, NNTu, fautive, j1, j2);
    if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur07(), j1, j2);
    if (fautive != 0) Module1::AfficheErreurNum(Module1::erreur08(), fautive);
    return j1 == 0 && fautive == 0;
}
