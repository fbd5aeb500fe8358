// Data checks of the user tables. Each stops the calculation when it returns false;
// every fault is reported with a beep and a message holding the user's row numbers.
#include "core/ElemFin.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/EnParallele.h"
#include "common/PagesLarges.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "core/GenreModele.h"
#include "core/MouvementsRigides.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The checks' large tables, on the calculation's allocator: given back, they leave no
// free space on the heap for what follows.
using Numerotation = VecteurPages<int64_t>;

// Column `c` of rows 1..n of a table, truncated toward zero, read once.
Numerotation Numeros(cArray& t, int64_t n, int64_t c)
{
    Numerotation v(static_cast<size_t>(n > 0 ? n : 0) + 1, 0);
    for (int64_t r = 1; r <= n; ++r) v[static_cast<size_t>(r)] = TronqueVersZero(t.Get(r, c));
    return v;
}

// The first pair of rows with equal numbers that comparing every pair in order finds:
// the lowest row that has a twin after it, with its lowest twin. Sorting the rows by
// number puts each set of twins in one run, in increasing order.
void PremierePaire(const Numerotation& n, int64_t lignes, int64_t& j1, int64_t& j2)
{
    j1 = j2 = 0;
    VecteurPages<std::pair<int64_t, int64_t>> ordre;
    ordre.reserve(static_cast<size_t>(lignes > 0 ? lignes : 0));
    for (int64_t r = 1; r <= lignes; ++r) ordre.emplace_back(n[static_cast<size_t>(r)], r);
    TrieEnParallele(ordre.begin(), ordre.end(), std::less<std::pair<int64_t, int64_t>>());
    for (size_t k = 0; k + 1 < ordre.size(); ++k) {
        if (ordre[k].first != ordre[k + 1].first) continue;
        if (j1 == 0 || ordre[k].second < j1) {
            j1 = ordre[k].second;
            j2 = ordre[k + 1].second;
        }
        while (k + 1 < ordre.size() && ordre[k + 1].first == ordre[k].first) ++k;
    }
}

// Range pass and pair pass over the node numbers of a load or support table: the last
// row with an impossible node, and the first pair of rows on one node. The pair pass
// ends at the first comparison after which either fault is known, so with a faulty
// row only rows 1 and 2 are compared.
void PassesNoeuds(const Numerotation& n, int64_t lignes, int64_t nnt,
                  int64_t& fautive, int64_t& j1, int64_t& j2)
{
    fautive = 0;
    j1 = j2 = 0;
    for (int64_t r = 1; r <= lignes; ++r) {
        const int64_t v = n[static_cast<size_t>(r)];
        if (v < 1 || v > nnt) fautive = r;
    }
    if (fautive == 0) {
        PremierePaire(n, lignes, j1, j2);
    } else if (lignes >= 2 && n[1] == n[2]) {
        j1 = 1;
        j2 = 2;
    }
}

// A check that cannot have its working memory says so and fails, like a calculation
// whose system cannot be had.
template <class F>
bool SousMemoire(F&& verif)
{
    try {
        return verif();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    Module1::AfficheErreur(Module1::erreur06());
    return false;
}

} // namespace

bool ElemFin::VerifData()
{
    return SousMemoire([this] {
        bool ok = VerifNoeud();
        if (ok) ok = VerifElem();
        if (ok) ok = VerifFext();
        if (ok) ok = VerifFrep();
        if (ok) ok = Verifreac();
        if (ok) ok = VerifDDL();
        if (ok) ok = VerifCarac();
        return ok;
    });
}

bool ElemFin::VerifNoeud()
{
    return SousMemoire([this] {
        if (NNTu < 2) {
            Module1::AfficheErreur(Module1::erreur27());
            return false;
        }
        if (!VerifCoordonnees()) return false;
        const int64_t nd = NDIM >= 3 ? 3 : (NDIM == 2 ? 2 : 1);
        // Nodes at the same place have the same coordinate keys: sort the nodes by their
        // keys, then each run of equal keys holds nodes at one place, in increasing order.
        // A coordinate without a key (NaN) equals nothing.
        using Cles = std::array<Module1::CleApprox, 3>;
        VecteurPages<Cles> cle(static_cast<size_t>(NNTu) + 1);
        Numerotation ordre;
        ordre.reserve(static_cast<size_t>(NNTu));
        for (int64_t i = 1; i <= NNTu; ++i) {
            bool valide = true;
            for (int64_t d = 0; d < nd; ++d) {
                const Module1::CleApprox k = Module1::CleEgalApprox(cCORGu->Get(i, d + 1));
                cle[static_cast<size_t>(i)][static_cast<size_t>(d)] = k;
                valide = valide && k.Valide();
            }
            if (valide) ordre.push_back(i);
        }
        TrieEnParallele(ordre.begin(), ordre.end(), [&cle](int64_t a, int64_t b) {
            const Cles& ka = cle[static_cast<size_t>(a)];
            const Cles& kb = cle[static_cast<size_t>(b)];
            return ka < kb || (ka == kb && a < b);
        });
        // The first pair of the pairwise scan: the lowest node that has a twin, with its
        // lowest twin after it.
        int64_t i1 = 0, j1 = 0;
        for (size_t k = 0; k + 1 < ordre.size(); ++k) {
            const int64_t a = ordre[k], b = ordre[k + 1];
            if (cle[static_cast<size_t>(a)] != cle[static_cast<size_t>(b)]) continue;
            if (i1 == 0 || a < i1) {
                i1 = a;
                j1 = b;
            }
            while (k + 1 < ordre.size() && cle[static_cast<size_t>(ordre[k + 1])] == cle[static_cast<size_t>(a)]) ++k;
        }
        if (i1 != 0) {
            Module1::AfficheErreurNum2(Module1::erreur04(), i1, j1);
            return false;
        }
        return true;
    });
}

bool ElemFin::VerifElem()
{
    return SousMemoire([this] {
        if (NELTu < 1) {
            Module1::AfficheErreur(Module1::erreur28());
            return false;
        }
        const int64_t nel = NNEL;
        const int64_t lus = nel < 1 ? 1 : (nel > 3 ? 3 : nel);
        std::vector<Numerotation> nd(static_cast<size_t>(lus));
        for (int64_t c = 0; c < lus; ++c) nd[static_cast<size_t>(c)] = Numeros(*cCONECu, NELTu, c + 1);
        auto noeud = [&](int64_t e, int64_t c) { return nd[static_cast<size_t>(c - 1)][static_cast<size_t>(e)]; };
        auto impossible = [&](int64_t n) { return n < 1 || n > NNTu; };

        const int64_t N = NELTu;
        if (nel > 3) {
            // The scan stops at its first element, before any report.
            Module1::AfficheErreur(Module1::erreur18());
            return false;
        }
        // Per element: a node impossible, and a fault of its own (its later nodes
        // impossible or two of its nodes equal).
        std::vector<char> imp(static_cast<size_t>(N) + 2, 0), faute(static_cast<size_t>(N) + 2, 0);
        for (int64_t e = 1; e <= N; ++e) {
            for (int64_t c = 1; c <= lus; ++c)
                if (impossible(noeud(e, c))) imp[static_cast<size_t>(e)] = 1;
            const int64_t n1 = noeud(e, 1);
            bool f = false;
            if (nel >= 2) {
                const int64_t n2 = noeud(e, 2);
                f = impossible(n2) || n1 == n2;
                if (nel == 3) {
                    const int64_t n3 = noeud(e, 3);
                    f = f || impossible(n3) || n1 == n3 || n2 == n3;
                }
            }
            faute[static_cast<size_t>(e)] = f ? 1 : 0;
        }
        // suivImp[e]: the first impossible element after e; precImp[e]: the last one up to e.
        Numerotation suivImp(static_cast<size_t>(N) + 2, 0), precImp(static_cast<size_t>(N) + 2, 0);
        for (int64_t e = N - 1; e >= 0; --e)
            suivImp[static_cast<size_t>(e)] = imp[static_cast<size_t>(e + 1)] ? e + 1 : suivImp[static_cast<size_t>(e + 1)];
        for (int64_t e = 1; e <= N; ++e)
            precImp[static_cast<size_t>(e)] = imp[static_cast<size_t>(e)] ? e : precImp[static_cast<size_t>(e - 1)];

        // Elements on the same nodes in any order have the same sorted node list: sort the
        // elements by it, so each run of the order holds one set of twins, increasing. Each
        // key is sorted beside its element, not reached through it.
        using Cle = std::array<int64_t, 3>;
        struct Jumeau {
            Cle cle;
            int64_t e;
        };
        VecteurPages<Jumeau> tri(static_cast<size_t>(N));
        for (int64_t e = 1; e <= N; ++e) {
            Cle k = {0, 0, 0};
            for (int64_t c = 1; c <= lus; ++c) k[static_cast<size_t>(c - 1)] = noeud(e, c);
            std::sort(k.begin(), k.begin() + lus);
            tri[static_cast<size_t>(e - 1)] = Jumeau{k, e};
        }
        TrieEnParallele(tri.begin(), tri.end(), [](const Jumeau& a, const Jumeau& b) {
            return a.cle < b.cle || (a.cle == b.cle && a.e < b.e);
        });
        Numerotation ordre(static_cast<size_t>(N));
        VecteurPages<size_t> rang(static_cast<size_t>(N) + 1), finRun(static_cast<size_t>(N) + 1);
        for (size_t k = 0; k < tri.size(); ++k) ordre[k] = tri[k].e;
        for (size_t k = 0; k < tri.size();) {
            size_t f = k + 1;
            while (f < tri.size() && tri[f].cle == tri[k].cle) ++f;
            for (size_t q = k; q < f; ++q) {
                rang[static_cast<size_t>(ordre[q])] = q;
                finRun[static_cast<size_t>(ordre[q])] = f;
            }
            k = f;
        }
        tri = VecteurPages<Jumeau>();
        // The first and the last twin of e after it and up to t (0 when none).
        auto premierJumeau = [&](int64_t e) {
            const size_t q = rang[static_cast<size_t>(e)] + 1;
            return q < finRun[static_cast<size_t>(e)] ? ordre[q] : int64_t{0};
        };
        auto dernierJumeau = [&](int64_t e, int64_t t) {
            const auto debut = ordre.begin() + static_cast<std::ptrdiff_t>(rang[static_cast<size_t>(e)] + 1);
            const auto fin = ordre.begin() + static_cast<std::ptrdiff_t>(finRun[static_cast<size_t>(e)]);
            const auto q = std::upper_bound(debut, fin, t);
            return q == debut ? int64_t{0} : *(q - 1);
        };

        // The pair scan, element by element, jumping over the later elements to the one
        // where its inner loop would record or stop: it records the same rows in the same
        // order as comparing every pair.
        int64_t fautif = 0, paire1 = 0, paire2 = 0;
        for (int64_t j = 1; j <= N; ++j)
            if (impossible(noeud(j, 1))) fautif = j;
        for (int64_t i = 1; i <= N; ++i) {
            if (faute[static_cast<size_t>(i)]) fautif = i;
            if (paire1 != 0 && fautif != 0) break;
            const int64_t d = premierJumeau(i);
            const int64_t k0 = suivImp[static_cast<size_t>(i)];
            // Where the loop over the later elements ends.
            int64_t t = N;
            if (paire1 == 0 && fautif == 0) {
                if (d != 0 && k0 != 0) t = std::max(d, k0);
            } else if (paire1 == 0) {
                if (d != 0) t = d;
            } else if (k0 != 0) {
                t = k0;
            }
            const int64_t m = precImp[static_cast<size_t>(t)];
            if (m > i) fautif = m;
            const int64_t p = dernierJumeau(i, t);
            if (p != 0) {
                paire1 = i;
                paire2 = p;
            }
            if (paire1 != 0 && fautif != 0) {
                // The scan goes on to the next element's own fault, then ends.
                if (i + 1 <= N && faute[static_cast<size_t>(i + 1)]) fautif = i + 1;
                break;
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
    });
}

bool ElemFin::VerifFext()
{
    return SousMemoire([this] {
        if (NFEXTu < 1 && NFREPu < 1) {
            // A warning: the calculation goes on without loads.
            Module1::AfficheErreur(Module1::erreur29());
            return true;
        }
        if (NFEXTu == 0) return VerifChargesMinimes();
        int64_t fautive, j1, j2;
        PassesNoeuds(Numeros(*cFEXTu, NFEXTu, 1), NFEXTu, NNTu, fautive, j1, j2);
        if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur19(), j1, j2);
        if (fautive != 0) Module1::AfficheErreurNum(Module1::erreur20(), fautive);
        return j1 == 0 && fautive == 0 && VerifChargesMinimes();
    });
}

bool ElemFin::VerifFrep()
{
    return SousMemoire([this] {
        if (NFREPu == 0) return true;
        const Numerotation e = Numeros(*cFREPu, NFREPu, 1);
        auto impossible = [&](int64_t r) {
            const int64_t v = e[static_cast<size_t>(r)];
            return v < 1 || v > NELTu;
        };
        int64_t fautive = 0, j1 = 0, j2 = 0;
        for (int64_t r = 1; r <= NFREPu; ++r)
            if (impossible(r)) fautive = r;
        if (fautive == 0) {
            PremierePaire(e, NFREPu, j1, j2);
        } else if (NFREPu >= 2) {
            // The pair pass looks at row 1 and compares it with row 2, then stops.
            if (impossible(1)) fautive = 1;
            if (e[1] == e[2]) {
                j1 = 1;
                j2 = 2;
            }
        }
        if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur26(), j1, j2);
        if (fautive != 0) Module1::AfficheErreurNum(Module1::erreur25(), fautive);
        return j1 == 0 && fautive == 0;
    });
}

bool ElemFin::Verifreac()
{
    return SousMemoire([this] {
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
    });
}

bool ElemFin::VerifCoordonnees()
{
    if (!cCORGu) return true;
    const int64_t nd = NDIM >= 3 ? 3 : (NDIM == 2 ? 2 : 1);
    // Only the rows and columns the kind reads (the plate keeps x and y only).
    const int64_t lignes = std::min(NNTu, cCORGu->NbLignes);
    const int64_t colonnes = std::min(nd, cCORGu->NbColonnes);
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t d = 1; d <= colonnes; ++d)
            if (!std::isfinite(cCORGu->Get(i, d))) {
                Module1::AfficheErreurNum(Module1::erreur01(), i);
                return false;
            }
    return true;
}

bool ElemFin::VerifChargesMinimes()
{
    // The weight is a load of its own, sized by the densities.
    if (Pesanteur != 0) return true;
    // The rows of a table holding a value other than 0, and the largest magnitude met;
    // a value that is not a number is left to the value checks.
    double plus = 0.0;
    bool finies = true;
    auto chargees = [&plus, &finies](const cArray* t, int64_t n, int64_t derniere) {
        std::vector<int64_t> rangs;
        if (!t) return rangs;
        const int64_t lignes = std::min(n, t->NbLignes);
        const int64_t colonnes = std::min(derniere, t->NbColonnes);
        for (int64_t i = 1; i <= lignes; ++i) {
            bool chargee = false;
            for (int64_t c = 2; c <= colonnes; ++c) {
                const double v = std::fabs(t->Get(i, c));
                finies = finies && std::isfinite(v);
                if (v > plus) plus = v;
                chargee = chargee || v > 0.0;
            }
            if (chargee) rangs.push_back(i);
        }
        return rangs;
    };
    const std::vector<int64_t> ponctuelles = chargees(cFEXTu.get(), NFEXTu, NDLN + 1);
    const std::vector<int64_t> reparties = chargees(cFREPu.get(), NFREPu, NDIM + 1);
    // A displacement is a load times a flexibility. ChargeMinimale is about the smallest
    // normal double over the double's precision (2^-1022 / 2^-52, 1.0e-292): from it a
    // displacement stays a normal double, all its digits kept, for any flexibility down
    // to that precision (2.2e-16, in whatever units). Below the normal doubles the
    // loads themselves have lost digits. A tiny load beside a normal one changes
    // nothing and is left alone.
    if (!finies || plus == 0.0 || plus >= ChargeMinimale) return true;
    auto liste = [](const std::vector<int64_t>& rangs) {
        std::string t;
        for (const int64_t r : rangs) t += (t.empty() ? "" : ", ") + Module1::TexteEntier(r);
        return t;
    };
    std::string texte = Module1::ChargesTropPetites();
    texte.replace(texte.find("%1"), 2, Module1::TexteReelAffiche(ChargeMinimale));
    if (!ponctuelles.empty()) texte += Module1::ChargesPonctuellesTropPetites() + liste(ponctuelles);
    if (!reparties.empty())
        texte += (ponctuelles.empty() ? "" : ".") + Module1::ChargesRepartiesTropPetites() + liste(reparties);
    Module1::AfficheErreur(texte);
    return false;
}

bool ElemFin::VerifSurete()
{
    return SousMemoire([this] {
        if (!VerifCoordonnees()) return false;
        // Rows a count claims past its table are not read (the computation tables
        // take only the rows there are).
        const int64_t charges = cFEXTu ? std::min(NFEXTu, cFEXTu->NbLignes) : 0;
        const int64_t colonnes = cFEXTu ? std::min(NDLN + 1, cFEXTu->NbColonnes) : 0;
        for (int64_t i = 1; i <= charges; ++i) {
            const int64_t n = TronqueVersZero(cFEXTu->Get(i, 1));
            if (n < 1 || n > NNTu) {
                Module1::AfficheErreurNum(Module1::erreur20(), i);
                return false;
            }
            for (int64_t c = 2; c <= colonnes; ++c)
                if (!std::isfinite(cFEXTu->Get(i, c))) {
                    Module1::AfficheErreurNum(Module1::erreur01(), i);
                    return false;
                }
        }
        if (!VerifChargesMinimes()) return false;
        const int64_t appuis = cREACu ? std::min(NREACu, cREACu->NbLignes) : 0;
        if (appuis < 1) return true;
        const Numerotation n = Numeros(*cREACu, appuis, 1);
        for (int64_t i = 1; i <= appuis; ++i) {
            const int64_t v = n[static_cast<size_t>(i)];
            if (v < 1 || v > NNTu) {
                Module1::AfficheErreurNum(Module1::erreur08(), i);
                return false;
            }
        }
        int64_t j1 = 0, j2 = 0;
        PremierePaire(n, appuis, j1, j2);
        if (j1 != 0) {
            Module1::AfficheErreurNum2(Module1::erreur07(), j1, j2);
            return false;
        }
        return true;
    });
}

bool ElemFin::VerifMouvements()
{
    return SousMemoire([this] {
        MouvementsRigides libre;
        if (!libre.Cherche(*this)) return true;
        const GenreModele& g = Genre();
        const int64_t axe = libre.mouvement <= 3 ? libre.mouvement : libre.mouvement - 3;
        // The plane kinds name their two axes (r and z for a solid of revolution); the
        // third is z.
        const std::string nom = axe <= 2 && g.axes[axe - 1] ? g.axes[axe - 1] : "Z";
        std::string texte = Module1::erreur62() +
                            (libre.mouvement <= 3 ? Module1::MouvementTranslation() : Module1::MouvementRotation()) + nom;
        if (libre.parties) texte += Module1::MouvementPartie() + std::to_string(NoeudUtilisateur(libre.noeud));
        Module1::AfficheErreur(texte);
        return false;
    });
}
