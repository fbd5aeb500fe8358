// Result access: displacements, loads, elements of a node, stresses and extents.
#include "core/ElemFin.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

double ElemFin::FindDeplacement(int64_t noeud, int64_t ddl)
{
    const int64_t k = NumeroEquation(noeud, ddl);
    if (k > 0) return cUNO->Get(k, 1);
    return 0.0;
}

double ElemFin::FindDeplacementU(int64_t noeud, int64_t ddl) { return FindDeplacement(noeud, ddl); }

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

int64_t ElemFin::FindElement(int64_t noeud)
{
    const int64_t lignes = cCONECu->NbLignes;
    for (int64_t i = 1; i <= lignes; ++i)
        for (int64_t j = 1; j <= NNEL; ++j)
            if (TronqueVersZero(cCONECu->Get(i, j)) == noeud) return i;
    return 0;
}

double ElemFin::ReactionDdl(int64_t noeud, int64_t ddl)
{
    const int64_t k = NumeroEquation(noeud, ddl);
    if (k >= 0) return 0.0;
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

std::string ElemFin::DefautResultats()
{
    if (!cUNO || !cIVK || !cVKR) return std::string();
    for (int64_t q = 1; q <= cUNO->NbLignes; ++q)
        if (!std::isfinite(cUNO->Get(q, 1))) return Module1::erreur39();
    const int64_t noeuds = NDLN >= 1 ? cIVK->NbLignes / NDLN : 0;
    for (int64_t n = 1; n <= noeuds; ++n)
        for (int64_t d = 1; d <= NDLN; ++d)
            if (!std::isfinite(ReactionDdl(n, d))) return Module1::erreur41();
    // The stresses of each element, from a cleared array, as the stress table computes
    // them: the kinds work them out of the element's end displacements and forces,
    // so that an end value that overflows gives a stress that does.
    // The element it stops at, or the last, leaves the kind's scratch matrices as
    // ContElem leaves them.
    std::array<double, 21> T{};
    for (int64_t e = 1; e <= NELT; ++e) {
        T.fill(0.0);
        if (e < NELT)
            ContElemBalayage(e, T);
        else
            ContElem(e, T);
        bool fini = true;
        for (double v : T) fini = fini && std::isfinite(v);
        if (!fini) {
            if (e < NELT) {
                T.fill(0.0);
                ContElem(e, T);
            }
            return Module1::erreur40();
        }
        RetientContraintes(e, T);
    }
    return std::string();
}

void ElemFin::RetientContraintes(int64_t, const std::array<double, 21>&) {}

void ElemFin::ContElemBalayage(int64_t element, std::array<double, 21>& valeurs) { ContElem(element, valeurs); }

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
    uint64_t z = h + 0x9e3779b97f4a7c15ULL + v;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    h = z ^ (z >> 31);
}

uint64_t Mot(double v)
{
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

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
