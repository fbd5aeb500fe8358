#include "models/Poutres.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/cArray.h"
#include "core/matrice.h"

#include <algorithm>
#include <cmath>

namespace {

bool Fini(double x) { return std::isfinite(x); }

// Length of user beam e over the user nodes; NaN when a node is outside the table.
double LongueurU(const ElemFin& m, int64_t e)
{
    const int64_t p = TronqueVersZero(m.cCONECu->Get(e, 1));
    const int64_t q = TronqueVersZero(m.cCONECu->Get(e, 2));
    const int64_t n = Poutres::Lignes(m.NNTu, m.cCORGu.get());
    if (p < 1 || p > n || q < 1 || q > n) return std::nan("");
    double s = 0.0;
    for (int64_t d = 1; d <= m.NDIM; ++d) {
        const double delta = m.cCORGu->Get(q, d) - m.cCORGu->Get(p, d);
        s = s + std::pow(delta, 2);
    }
    return std::sqrt(s);
}

// Appends one row to a computation table and returns its number.
int64_t Ajoute(cArray& t, int64_t& compte)
{
    compte = compte + 1;
    t.AddLigne(compte);
    return compte;
}

}  // namespace

int64_t Poutres::Lignes(int64_t compte, const cArray* t)
{
    if (!t || compte < 0) return 0;
    return std::min(compte, t->NbLignes);
}

// ---------------------------------------------------------------------------------
// Computation model
// ---------------------------------------------------------------------------------

void Poutres::Vide(ElemFin& m, Index& idx)
{
    auto vide = [](std::shared_ptr<cArray>& t, int64_t colonnes) {
        if (!t) t = std::make_shared<cArray>();
        t->iArray(0, colonnes);
    };
    m.NNT = 0;
    vide(m.cCORG, m.NDIM);
    m.NELT = 0;
    vide(m.cCONEC, m.NNEL + 1);
    m.NFEXT = 0;
    vide(m.cFEXT, m.NDLN + 1);
    m.NREAC = 0;
    vide(m.cREAC, m.NDLN + 1);
    idx.Vide();
}

void Poutres::LieRepartis(ElemFin& m, const Disposition& d)
{
    const int64_t n = Lignes(m.NFREPu, m.cFREPu.get());
    const int64_t elements = Lignes(m.NELTu, m.cCONECu.get());
    for (int64_t r = 1; r <= n; ++r) {
        const int64_t e = TronqueVersZero(m.cFREPu->Get(r, 1));
        if (e >= 1 && e <= elements) m.cCONECu->Put(e, d.lienElem, static_cast<double>(r));
    }
}

int64_t Poutres::NoeudCalcul(ElemFin& m, int64_t u)
{
    if (u < 1 || u > Lignes(m.NNTu, m.cCORGu.get())) return 0;
    const int64_t col = ColLienNoeud(m);
    const int64_t c = TronqueVersZero(m.cCORGu->Get(u, col));
    if (c != 0) return c;
    const int64_t n = Ajoute(*m.cCORG, m.NNT);
    for (int64_t k = 1; k <= m.NDIM; ++k) m.cCORG->Put(n, k, m.cCORGu->Get(u, k));
    m.cCORGu->Put(u, col, static_cast<double>(n));
    return n;
}

void Poutres::ConstElem(ElemFin& m, const Disposition& d, int64_t e)
{
    const int64_t u1 = TronqueVersZero(m.cCONECu->Get(e, 1));
    const int64_t u2 = TronqueVersZero(m.cCONECu->Get(e, 2));
    const int64_t c1 = NoeudCalcul(m, u1);
    const int64_t c2 = NoeudCalcul(m, u2);
    const int64_t k = Ajoute(*m.cCONEC, m.NELT);
    m.cCONEC->Put(k, 1, static_cast<double>(c1));
    m.cCONEC->Put(k, 2, static_cast<double>(c2));
    m.cCONEC->Put(k, 3, static_cast<double>(e));
    m.cCONECu->Put(e, d.lienElem, static_cast<double>(k));
}

void Poutres::ConstElemDecomp(ElemFin& m, const Disposition& d, Index& idx, int64_t e,
                              const std::array<double, 3>& q, bool poids)
{
    const int64_t u1 = TronqueVersZero(m.cCONECu->Get(e, 1));
    const int64_t u2 = TronqueVersZero(m.cCONECu->Get(e, 2));
    const int64_t nd = m.NDIM;
    std::array<double, 3> p1{}, delta{};
    double s = 0.0;
    for (int64_t k = 1; k <= nd; ++k) {
        p1[size_t(k - 1)] = m.cCORGu->Get(u1, k);
        delta[size_t(k - 1)] = m.cCORGu->Get(u2, k) - p1[size_t(k - 1)];
        s = s + std::pow(delta[size_t(k - 1)], 2);
    }
    const double L = std::sqrt(s);

    // One ninth of the beam's load on each interior node, along the global axes.
    std::array<double, 6> f{};
    for (int64_t k = 0; k < nd; ++k) f[size_t(k)] = L * q[size_t(k)] / 9;
    if (poids) {
        m.section = m.cCONECu->Get(e, d.section);
        m.Densite = m.cCONECu->Get(e, d.densite);
        // Volume in m3 times 9810 N/m3 per unit of specific gravity, in the model's
        // force unit.
        const double W = m.Densite * L * m.section * 9810 /
                         (Module1::FacteurForce(m.Unites()) * std::pow(Module1::FacteurLongueur(m.Unites()), 3));
        f[1] = f[1] - W / 9;
    }

    int64_t prec = NoeudCalcul(m, u1);
    std::array<double, 3> x{};
    for (int64_t k = 0; k < nd; ++k) x[size_t(k)] = p1[size_t(k)] + delta[size_t(k)] / 18;
    for (int64_t i = 1; i <= 9; ++i) {
        const int64_t n = Ajoute(*m.cCORG, m.NNT);
        for (int64_t k = 1; k <= nd; ++k) m.cCORG->Put(n, k, x[size_t(k - 1)]);
        AddFext(m, idx, n, f);
        const int64_t el = Ajoute(*m.cCONEC, m.NELT);
        m.cCONEC->Put(el, 1, static_cast<double>(prec));
        m.cCONEC->Put(el, 2, static_cast<double>(n));
        m.cCONEC->Put(el, 3, static_cast<double>(e));
        if (i == 1) m.cCONECu->Put(e, d.lienElem, static_cast<double>(-el));
        prec = n;
        // A running position, as the sub-element ends have always been placed.
        for (int64_t k = 0; k < nd; ++k) x[size_t(k)] = x[size_t(k)] + delta[size_t(k)] / 9;
    }
    const int64_t c2 = NoeudCalcul(m, u2);
    const int64_t el = Ajoute(*m.cCONEC, m.NELT);
    m.cCONEC->Put(el, 1, static_cast<double>(prec));
    m.cCONEC->Put(el, 2, static_cast<double>(c2));
    m.cCONEC->Put(el, 3, static_cast<double>(e));
}

void Poutres::AddFext(ElemFin& m, Index& idx, int64_t n, const std::array<double, 6>& f)
{
    const int64_t nd = std::min<int64_t>(m.NDLN, 6);
    const auto it = idx.fext.find(n);
    if (it != idx.fext.end()) {
        for (int64_t k = 1; k <= nd; ++k)
            m.cFEXT->Put(it->second, k + 1, m.cFEXT->Get(it->second, k + 1) + f[size_t(k - 1)]);
        return;
    }
    const int64_t r = Ajoute(*m.cFEXT, m.NFEXT);
    m.cFEXT->Put(r, 1, static_cast<double>(n));
    for (int64_t k = 1; k <= nd; ++k) m.cFEXT->Put(r, k + 1, f[size_t(k - 1)]);
    idx.fext.emplace(n, r);
}

void Poutres::AddReac(ElemFin& m, Index& idx, int64_t n, const std::array<double, 6>& flags)
{
    if (idx.reac.count(n)) return;  // the first support of a node stays
    const int64_t nd = std::min<int64_t>(m.NDLN, 6);
    const int64_t r = Ajoute(*m.cREAC, m.NREAC);
    m.cREAC->Put(r, 1, static_cast<double>(n));
    for (int64_t k = 1; k <= nd; ++k) m.cREAC->Put(r, k + 1, static_cast<double>(TronqueVersZero(flags[size_t(k - 1)])));
    idx.reac.emplace(n, r);
}

namespace {

// Computation node of the user node named in column 1 of row r of a user table.
int64_t NoeudDeLigne(const ElemFin& m, const cArray& t, int64_t r)
{
    const int64_t u = TronqueVersZero(t.Get(r, 1));
    if (u < 1 || u > Poutres::Lignes(m.NNTu, m.cCORGu.get())) return 0;
    return TronqueVersZero(m.cCORGu->Get(u, Poutres::ColLienNoeud(m)));
}

}  // namespace

void Poutres::ConstFext(ElemFin& m, Index& idx)
{
    const int64_t n = Lignes(m.NFEXTu, m.cFEXTu.get());
    const int64_t nd = std::min<int64_t>(m.NDLN, 6);
    for (int64_t r = 1; r <= n; ++r) {
        std::array<double, 6> f{};
        for (int64_t k = 1; k <= nd; ++k) f[size_t(k - 1)] = m.cFEXTu->Get(r, k + 1);
        AddFext(m, idx, NoeudDeLigne(m, *m.cFEXTu, r), f);
    }
}

void Poutres::ConstReac(ElemFin& m, Index& idx)
{
    const int64_t n = Lignes(m.NREACu, m.cREACu.get());
    const int64_t nd = std::min<int64_t>(m.NDLN, 6);
    for (int64_t r = 1; r <= n; ++r) {
        std::array<double, 6> f{};
        for (int64_t k = 1; k <= nd; ++k) f[size_t(k - 1)] = m.cREACu->Get(r, k + 1);
        AddReac(m, idx, NoeudDeLigne(m, *m.cREACu, r), f);
    }
}

void Poutres::ConstDonnees(ElemFin& m, const Disposition& d, Index& idx)
{
    Vide(m, idx);
    LieRepartis(m, d);
    const int64_t elements = Lignes(m.NELTu, m.cCONECu.get());
    const int64_t repartis = Lignes(m.NFREPu, m.cFREPu.get());
    const bool poids = m.Pesanteur == 1;
    for (int64_t e = 1; e <= elements; ++e) {
        const int64_t r = TronqueVersZero(m.cCONECu->Get(e, d.lienElem));
        if (poids || r != 0) {
            std::array<double, 3> q{};
            if (r >= 1 && r <= repartis)
                for (int64_t k = 1; k <= m.NDIM; ++k) q[size_t(k - 1)] = m.cFREPu->Get(r, k + 1);
            ConstElemDecomp(m, d, idx, e, q, poids);
        } else {
            ConstElem(m, d, e);
        }
    }
    ConstFext(m, idx);
    ConstReac(m, idx);
}

bool Poutres::DimMatCalcul(ElemFin& m, const Disposition& d)
{
    const int64_t colNoeud = ColLienNoeud(m);
    // A table read without its work column gets it back (hidden, width 0): without it
    // no user node would keep its computation node and the beams would fall apart.
    while (m.cCORGu->NbColonnes < colNoeud) m.cCORGu->AddColonne(m.cCORGu->NbColonnes + 1);
    while (m.cCONECu->NbColonnes < d.lienElem) m.cCONECu->AddColonne(m.cCONECu->NbColonnes + 1);
    for (int64_t i = 1, n = Lignes(m.NNTu, m.cCORGu.get()); i <= n; ++i) m.cCORGu->Put(i, colNoeud, 0.0);
    for (int64_t i = 1, n = Lignes(m.NELTu, m.cCONECu.get()); i <= n; ++i) m.cCONECu->Put(i, d.lienElem, 0.0);
    m.ConstDonnees();
    const int64_t n = m.NDLN * m.NNEL;
    if (!m.cVKE->Dimensionner(n, n)) return false;
    if (!m.cBT->Dimensionner(n, n)) return false;
    if (!m.cB->Dimensionner(n, n)) return false;
    return m.DimSysteme();
}

// ---------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------

bool Poutres::Bloque(double flag) { return Module1::EgalApprox(static_cast<double>(TronqueVersZero(flag)), 1.0); }

bool Poutres::VerifDDL(ElemFin& m)
{
    int64_t b = 0;
    const int64_t n = Lignes(m.NREACu, m.cREACu.get());
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t u = TronqueVersZero(m.cREACu->Get(i, 1));
        if (u < 1 || u > m.NNTu) continue;
        for (int64_t l = 1; l <= m.NDLN; ++l)
            if (Bloque(m.cREACu->Get(i, l + 1))) ++b;
    }
    if (m.NDLN * m.NELTu + b < m.NDLN * m.NNTu) {
        Module1::AfficheErreur(Module1::erreur09());
        return false;
    }
    return true;
}

bool Poutres::VerifCarac(ElemFin& m, const Disposition& d)
{
    const int64_t n = Lignes(m.NELTu, m.cCONECu.get());
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t c : d.carac)
            if (m.cCONECu->Get(i, c) == 0.0) {
                Module1::AfficheErreurNum(Module1::erreur16(), i);
                return false;
            }
    return true;
}

bool Poutres::Surete(ElemFin& m, const Disposition& d)
{
    const int64_t nnt = Lignes(m.NNTu, m.cCORGu.get());
    const int64_t nelt = Lignes(m.NELTu, m.cCONECu.get());
    const cArray& conec = *m.cCONECu;
    std::vector<char> utilise(static_cast<size_t>(nnt) + 1, 0);
    std::vector<double> longueur(static_cast<size_t>(nelt) + 1, 0.0);
    const double poidsUnites = 9810.0;
    for (int64_t i = 1; i <= nelt; ++i) {
        const int64_t p = TronqueVersZero(conec.Get(i, 1));
        const int64_t q = TronqueVersZero(conec.Get(i, 2));
        if (p < 1 || p > nnt || q < 1 || q > nnt || p == q) {
            Module1::AfficheErreurNum(Module1::erreur17(), i);
            return false;
        }
        utilise[size_t(p)] = utilise[size_t(q)] = 1;
        const double L = LongueurU(m, i);
        longueur[size_t(i)] = L;
        bool ok = L > 0.0 && Fini(L);
        // The modulus, section and inertias: non-zero, finite, and every stiffness
        // term E·X/l, 6·E·X/l², 12·E·X/l³ finite (l = L/18, the shortest sub-element).
        const double E = d.raideur.empty() ? 1.0 : conec.Get(i, d.raideur.front());
        const double l = L / 18;
        for (size_t k = 0; ok && k < d.raideur.size(); ++k) {
            const double X = conec.Get(i, d.raideur[k]);
            ok = X != 0.0 && Fini(X);
            if (ok && k > 0)
                ok = Fini(E * X / l) && Fini(6 * E * X / std::pow(l, 2)) && Fini(12 * E * X / std::pow(l, 3));
        }
        // Torsion: G·J/l with J the sum of the inertias, the twist's only stiffness.
        if (ok && d.moduleG != 0) {
            const double G = conec.Get(i, d.moduleG);
            double J = 0.0;
            for (int64_t c : d.torsion) J = J + conec.Get(i, c);
            ok = G != 0.0 && Fini(G) && J != 0.0 && Fini(J) && Fini(G * J / l);
        }
        for (size_t k = 0; ok && k < d.finies.size(); ++k) ok = Fini(conec.Get(i, d.finies[k]));
        if (ok && m.Pesanteur == 1)
            ok = Fini(conec.Get(i, d.densite)) &&
                 Fini(conec.Get(i, d.densite) * L * conec.Get(i, d.section) * poidsUnites);
        if (!ok) {
            Module1::AfficheErreurNum(Module1::erreur16(), i);
            return false;
        }
    }

    // Distributed loads: on an existing beam, one per beam, finite once spread.
    if (!m.VerifFrep()) return false;
    const int64_t nrep = Lignes(m.NFREPu, m.cFREPu.get());
    for (int64_t r = 1; r <= nrep; ++r) {
        const int64_t e = TronqueVersZero(m.cFREPu->Get(r, 1));
        const double L = (e >= 1 && e <= nelt) ? longueur[size_t(e)] : 1.0;
        for (int64_t k = 1; k <= m.NDIM; ++k) {
            const double qk = m.cFREPu->Get(r, k + 1);
            if (!Fini(qk) || !Fini(L * qk)) {
                Module1::AfficheErreurNum(Module1::erreur01(), r);
                return false;
            }
        }
    }

    // Point loads and supports: on a node some beam uses, else they would be dropped.
    auto surNoeud = [&](const cArray& t, int64_t r) {
        const int64_t u = TronqueVersZero(t.Get(r, 1));
        return u >= 1 && u <= nnt && utilise[size_t(u)];
    };
    const int64_t nfext = Lignes(m.NFEXTu, m.cFEXTu.get());
    for (int64_t r = 1; r <= nfext; ++r) {
        if (!surNoeud(*m.cFEXTu, r)) {
            Module1::AfficheErreurNum(Module1::erreur20(), r);
            return false;
        }
        for (int64_t k = 2; k <= m.NDLN + 1; ++k)
            if (!Fini(m.cFEXTu->Get(r, k))) {
                Module1::AfficheErreurNum(Module1::erreur01(), r);
                return false;
            }
    }
    const int64_t nreac = Lignes(m.NREACu, m.cREACu.get());
    for (int64_t r = 1; r <= nreac; ++r)
        if (!surNoeud(*m.cREACu, r)) {
            Module1::AfficheErreurNum(Module1::erreur08(), r);
            return false;
        }
    return true;
}

// ---------------------------------------------------------------------------------
// Results
// ---------------------------------------------------------------------------------

bool Poutres::Lien(double lien, int64_t nelt, int64_t& premier, int64_t& nombre)
{
    premier = nombre = 0;
    const int64_t k = TronqueVersZero(lien);
    // Bounded before it is negated or added to.
    if (k == 0 || k > nelt || k < -nelt) return false;
    const int64_t p = k > 0 ? k : -k, n = k > 0 ? 1 : kSousElements;
    if (p > nelt - n + 1) return false;
    premier = p;
    nombre = n;
    return true;
}

bool Poutres::ReferencesLues(const ElemFin& m, const Disposition& d, const cArray& corgu, const cArray& conecu,
                             const cArray& conec, int64_t nnt, int64_t nelt)
{
    // The user beam of each computation element.
    if (conec.NbColonnes < 3) return false;
    for (int64_t e = 1; e <= nelt; ++e) {
        const int64_t u = TronqueVersZero(conec.Get(e, 3));
        if (u < 1 || u > conecu.NbLignes) return false;
    }
    // A user node's computation node, 0 for a node no beam uses.
    const int64_t colNoeud = ColLienNoeud(m);
    if (corgu.NbColonnes >= colNoeud)
        for (int64_t i = 1; i <= corgu.NbLignes; ++i) {
            const int64_t c = TronqueVersZero(corgu.Get(i, colNoeud));
            if (c < 0 || c > nnt) return false;
        }
    // A beam's element, or minus the first of its ten parts.
    if (conecu.NbColonnes >= d.lienElem)
        for (int64_t i = 1; i <= conecu.NbLignes; ++i) {
            const double lien = conecu.Get(i, d.lienElem);
            int64_t premier = 0, nombre = 0;
            if (TronqueVersZero(lien) != 0 && !Lien(lien, nelt, premier, nombre)) return false;
        }
    return true;
}

bool Poutres::ResultatsValides(const ElemFin& m)
{
    if (!m.bCalcul || !m.cIVK || !m.cUNO || !m.cCORG || !m.cCONEC) return false;
    return m.NNT >= 0 && m.NELT >= 0 && m.cCORG->NbLignes == m.NNT && m.cCONEC->NbLignes == m.NELT &&
           m.cIVK->NbLignes == m.NDLN * m.NNT;
}

bool Poutres::ElementsDe(const ElemFin& m, const Disposition& d, int64_t u, int64_t& premier, int64_t& nombre)
{
    premier = nombre = 0;
    if (!ResultatsValides(m)) return false;
    if (u < 1 || u > Lignes(m.NELTu, m.cCONECu.get())) return false;
    if (!Lien(m.cCONECu->Get(u, d.lienElem), Lignes(m.NELT, m.cCONEC.get()), premier, nombre)) return false;
    // Elements of the last calculation that were made from this user element.
    if (TronqueVersZero(m.cCONEC->Get(premier, 3)) != u ||
        TronqueVersZero(m.cCONEC->Get(premier + nombre - 1, 3)) != u) {
        premier = nombre = 0;
        return false;
    }
    return true;
}

double Poutres::FindDeplacementU(const ElemFin& m, int64_t n, int64_t k)
{
    if (!ResultatsValides(m)) return 0.0;
    if (n < 1 || n > Lignes(m.NNTu, m.cCORGu.get()) || k < 1 || k > m.NDLN) return 0.0;
    const int64_t c = TronqueVersZero(m.cCORGu->Get(n, ColLienNoeud(m)));
    if (c < 1 || c > m.NNT) return 0.0;
    const int64_t q = m.NumeroEquation(c, k);
    return q > 0 ? m.cUNO->Get(q, 1) : 0.0;
}

void Poutres::ContElemU(ElemFin& m, const Disposition& d, int64_t u, std::array<double, 21>& T,
                        const std::vector<size_t>& entrees, size_t iFlexion, size_t iAbscisse, size_t iLongueur)
{
    int64_t premier = 0, nombre = 0;
    if (!ElementsDe(m, d, u, premier, nombre)) {
        for (size_t i : entrees) T[i] = 0.0;
        T[iAbscisse] = 0.0;
        return;
    }
    if (nombre == 1) {
        m.ContElem(premier, T);
        return;
    }
    std::array<double, 21> garde{};
    double abscisse = 0.0, parcouru = 0.0;
    for (int64_t e = premier; e < premier + nombre; ++e) {
        m.ContElem(e, T);
        for (size_t i : entrees) {
            if (std::fabs(T[i]) > std::fabs(garde[i])) {
                garde[i] = T[i];
                if (i == iFlexion) abscisse = parcouru + T[iAbscisse];
            }
        }
        parcouru = parcouru + T[iLongueur];
    }
    for (size_t i : entrees) T[i] = garde[i];
    T[iAbscisse] = abscisse;
}

double Poutres::ContrainteMax(ElemFin& m)
{
    double mx = 0.0;
    for (int64_t u = 1; u <= m.NELTu; ++u) {
        m.ContElemU(u, m.TorCont);
        if (m.TorCont[7] > mx) mx = m.TorCont[7];
    }
    return mx;
}

void Poutres::DpltElemU(ElemFin& m, const Disposition& d, int64_t u, std::array<double, 21>& T)
{
    // NDLN x NNEL displacements, the length, then the coordinates of node 1 and node 2.
    const size_t n = size_t(m.NDLN * m.NNEL), moitie = size_t(m.NDLN), nd = size_t(m.NDIM);
    int64_t premier = 0, nombre = 0;
    if (!ElementsDe(m, d, u, premier, nombre)) {
        for (size_t k = 0; k <= n + 2 * nd && k < T.size(); ++k) T[k] = 0.0;
        return;
    }
    m.DpltElem(premier, T);
    if (nombre == 1) return;
    const std::array<double, 21> debut = T;
    m.DpltElem(premier + nombre - 1, T);
    for (size_t k = 0; k < moitie; ++k) T[k] = debut[k];
    double s = 0.0;
    for (size_t k = 0; k < nd; ++k) s = s + std::pow(T[n + 1 + nd + k] - debut[n + 1 + k], 2);
    T[n] = std::sqrt(s);
}

void Poutres::EffortElemU(ElemFin& m, const Disposition& d, int64_t u, std::array<double, 21>& T)
{
    const size_t n = size_t(m.NDLN * m.NNEL), moitie = size_t(m.NDLN), nd = size_t(m.NDIM);
    int64_t premier = 0, nombre = 0;
    if (!ElementsDe(m, d, u, premier, nombre)) {
        for (size_t k = 0; k <= n + 2 * nd && k < T.size(); ++k) T[k] = 0.0;
        return;
    }
    // The element the link names, whatever the array held before.
    m.DpltElem(premier, T);
    m.EffortElem(premier, T);
    if (nombre == 1) return;
    const std::array<double, 21> debut = T;
    m.DpltElem(premier + nombre - 1, T);
    m.EffortElem(premier + nombre - 1, T);
    for (size_t k = 0; k < moitie; ++k) T[k] = debut[k];
}

int64_t Poutres::LargeurChiffres()
{
    return 7 * (static_cast<int64_t>(Module1::NbDigitEntier) + static_cast<int64_t>(Module1::NbDigitDeci) + 2);
}

int64_t Poutres::Largeur(int64_t plancher)
{
    return static_cast<int64_t>(std::max(static_cast<double>(plancher), static_cast<double>(LargeurChiffres())));
}

void Poutres::Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg)
{
    const auto i = static_cast<size_t>(col);
    if (col < 0 || i >= t.TitreCol.size() || i >= t.FormatCol.size() || i >= t.largCol.size()) return;
    t.TitreCol[i] = titre;
    t.FormatCol[i] = format;
    t.largCol[i] = larg;
}

namespace {

void Colonnes(cArray& r, const std::vector<Poutres::Colonne>& cols)
{
    for (size_t c = 0; c < cols.size(); ++c)
        Poutres::Entete(r, static_cast<int64_t>(c), cols[c].titre, cols[c].format, cols[c].largeur);
}

}  // namespace

void Poutres::Deplacements(ElemFin& m, const std::vector<Colonne>& cols)
{
    cArray& r = *m.cResult;
    r.iArray(m.NNTu, m.NDLN);
    r.quoi = 11;
    Colonnes(r, cols);
    for (int64_t i = 1; i <= m.NNTu; ++i)
        for (int64_t j = 1; j <= m.NDLN; ++j) r.Put(i, j, FindDeplacementU(m, i, j));
}

void Poutres::Reactions(ElemFin& m, const std::vector<Colonne>& cols)
{
    cArray& r = *m.cResult;
    r.iArray(m.NREACu, m.NDLN + 1);
    r.quoi = 13;
    Colonnes(r, cols);

    const int64_t nreac = Lignes(m.NREACu, m.cREACu.get());
    const int64_t nnt = Lignes(m.NNTu, m.cCORGu.get());
    const bool valides = ResultatsValides(m);
    for (int64_t i = 1; i <= nreac; ++i) {
        const int64_t p = TronqueVersZero(m.cREACu->Get(i, 1));
        r.Put(i, 1, static_cast<double>(p));
        const int64_t n = (p >= 1 && p <= nnt) ? TronqueVersZero(m.cCORGu->Get(p, ColLienNoeud(m))) : 0;
        if (!valides || n < 1 || n > m.NNT) continue;
        for (int64_t j = 1; j <= m.NDLN; ++j) r.Put(i, j + 1, m.ReactionDdl(n, j));
    }
}

// ---------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------

void Poutres::MatricesDeTravail(ElemFin& m)
{
    auto mat = [](int64_t r, int64_t c) {
        auto x = std::make_shared<matrice>();
        x->imatrice(r, c);
        return x;
    };
    m.cIVK = mat(10, 1);
    m.cVKE = mat(10, 10);
    m.cBT = mat(10, 10);
    m.cB = mat(10, 10);
    m.cVKG = mat(10, 10);
    m.cVKR = mat(2, 8);
    m.cUNO = mat(8, 1);
    m.cVEE = mat(m.NDLN * m.NNEL, 1);
}

std::shared_ptr<cArray> Poutres::NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi)
{
    auto t = std::make_shared<cArray>();
    t->iArray(lignes, colonnes);
    t->bEditable = editable;
    t->quoi = quoi;
    return t;
}
