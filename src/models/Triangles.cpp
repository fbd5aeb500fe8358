/*
 * Does the work shared by the three-node triangle models, as functions that take the model and
 * read or fill its tables directly. The checks read the user tables, whose names end in u.
 * CopieDonnees makes the computation tables from them and has to come before AjoutePoids, which
 * takes the self weight off the loads of the copy. RigiditeBtDB needs the strain and elasticity
 * matrices already filled. The result functions all refill the one table cResult, so each replaces
 * what the previous one left, and the stress functions call the model's own ContElem, which writes
 * into TorCont.
 */
#include "models/Triangles.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "common/cArray.h"
#include "common/matrice.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

int64_t LargeurChiffres()
{
    // Seven width units for each digit, whole or decimal, plus two more places: 6 and 4 digits
    // give 7 x 12 = 84, just above the floor of 80 that the callers apply.
    return 7 * (static_cast<int64_t>(Module1::NbDigitEntier) + static_cast<int64_t>(Module1::NbDigitDeci) + 2);
}

std::string FormatR() { return Module1::FormatColonne(Module1::NbDigitEntier, 0); }
std::string FormatI() { return Module1::FormatColonne(Module1::NbDigitEntier + 4, 0); }
std::string FormatD() { return Module1::FormatColonne(Module1::NbDigitEntier, Module1::NbDigitDeci); }

// Node numbers start at 1, so 0 and negative numbers, which a truncated cell can give, are refused
// along with those past the table.
bool NoeudPossible(int64_t n, int64_t nnt) { return n >= 1 && n <= nnt; }

}  // namespace

void Triangles::Entete(cArray& t, int64_t col, const std::string& titre, const std::string& format, int64_t larg)
{
    const auto i = static_cast<size_t>(col);
    // Each of the three arrays is tested, since their lengths may differ. The sign test is needed
    // as well, because a negative column converted to size_t becomes a huge index.
    if (col < 0 || i >= t.TitreCol.size() || i >= t.FormatCol.size() || i >= t.largCol.size()) return;
    t.TitreCol[i] = titre;
    t.FormatCol[i] = format;
    t.largCol[i] = larg;
}

// The kinds given to `quoi` in these functions are 1 nodes, 2 elements, 3 loads, 4 supports and 6
// for cCORP; the result table starts at 0 and then takes 11, 12 or 13.
std::shared_ptr<cArray> Triangles::NouvelleTable(int64_t lignes, int64_t colonnes, bool editable, int64_t quoi)
{
    auto t = std::make_shared<cArray>();
    t->iArray(lignes, colonnes);
    t->bEditable = editable;
    t->quoi = quoi;
    return t;
}

std::shared_ptr<matrice> Triangles::NouvelleMatrice(int64_t lignes, int64_t colonnes)
{
    auto m = std::make_shared<matrice>();
    m->imatrice(lignes, colonnes);
    return m;
}

void Triangles::Taille(matrice& m, int64_t lignes, int64_t colonnes)
{
    // A matrix that already has the right shape keeps its old entries, so the caller must not
    // count on finding zeros.
    if (m.NbLignes != lignes || m.NbColonnes != colonnes) m.imatrice(lignes, colonnes);
}

bool Triangles::MatriceFinie(const matrice& d, int64_t n)
{
    bool fini = true;
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = 1; j <= n; ++j) fini = fini && std::isfinite(d.Get(i, j));
    return fini;
}

// The arrays set the limits on the counts: at most three nodes and two supports, at least one
// element and one load row, and NDLN equal to 2 so that a load or support row has three cells.
void Triangles::TablesExemple(ElemFin& m, const double noeuds[3][2], const int64_t conec[3], const double charge[3],
                              const double appuis[2][3])
{
    m.cCORP = NouvelleTable(0, m.NDIM, true, 6);
    m.cCORGu = NouvelleTable(m.NNTu, m.NDIM, true, 1);
    for (int64_t i = 1; i <= m.NNTu; ++i)
        for (int64_t d = 1; d <= m.NDIM; ++d) m.cCORGu->Put(i, d, noeuds[i - 1][d - 1]);
    m.cCORG = std::make_shared<cArray>();
    m.cCONECu = NouvelleTable(m.NELTu, m.NNEL, true, 2);
    for (int64_t k = 1; k <= 3; ++k) m.cCONECu->Put(1, k, static_cast<double>(conec[k - 1]));
    m.cCONEC = std::make_shared<cArray>();
    m.cFEXTu = NouvelleTable(m.NFEXTu, m.NDLN + 1, true, 3);
    for (int64_t c = 1; c <= 3; ++c) m.cFEXTu->Put(1, c, charge[c - 1]);
    m.cFEXT = std::make_shared<cArray>();
    // Made without NouvelleTable, so its editable flag and its kind stay as cArray sets them.
    m.cFREPu = std::make_shared<cArray>();
    m.cFREPu->iArray(0, 3);
    m.cREACu = NouvelleTable(m.NREACu, m.NDLN + 1, true, 4);
    for (int64_t i = 1; i <= m.NREACu; ++i)
        for (int64_t c = 1; c <= m.NDLN + 1; ++c) m.cREACu->Put(i, c, appuis[i - 1][c - 1]);
    m.cREAC = std::make_shared<cArray>();
    m.cResult = NouvelleTable(m.NNTu, m.NDLN, false, 0);
}

// Stops at the first refused element, so a single message is shown. The node numbers are judged
// before they serve as rows of the coordinate table.
bool Triangles::VerifTriangles(ElemFin& m)
{
    const cArray& conec = *m.cCONECu;
    const cArray& corg = *m.cCORGu;
    for (int64_t e = 1; e <= m.NELTu; ++e) {
        int64_t n[3];
        for (int64_t k = 0; k < 3; ++k) n[k] = TronqueVersZero(conec.Get(e, k + 1));
        if (!NoeudPossible(n[0], m.NNTu) || !NoeudPossible(n[1], m.NNTu) || !NoeudPossible(n[2], m.NNTu) ||
            n[0] == n[1] || n[0] == n[2] || n[1] == n[2]) {
            Module1::AfficheErreurNum(Module1::erreur17(), e);
            return false;
        }
        double x[3], y[3];
        for (int64_t k = 0; k < 3; ++k) {
            x[k] = corg.Get(n[k], 1);
            y[k] = corg.Get(n[k], 2);
        }
        // For corners (0,0), (4,0), (0,3) the determinant is 12 and the squared sides add up to 16
        // + 25 + 9 = 50, so 12 is compared with 5e-11 and passes; with corners 2 and 3 swapped it
        // is -12 and fails. Both sides grow as a length squared, so the verdict does not depend on
        // the unit.
        const double det = Determinant(x[0], y[0], x[1], y[1], x[2], y[2]);
        double cotes = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double dx = x[(k + 1) % 3] - x[k], dy = y[(k + 1) % 3] - y[k];
            cotes = cotes + dx * dx + dy * dy;
        }
        // NaN coordinates fail the comparison too.
        if (!(det > 1e-12 * cotes) || !std::isfinite(det) || !std::isfinite(cotes)) {
            Module1::AfficheErreurNum(Module1::Erreur12(), e);
            return false;
        }
    }
    return true;
}

bool Triangles::VerifElem(ElemFin& m)
{
    bool numerosPossibles = m.NELTu >= 1;
    for (int64_t e = 1; e <= m.NELTu && numerosPossibles; ++e) {
        int64_t n[3];
        for (int64_t k = 0; k < 3; ++k) n[k] = TronqueVersZero(m.cCONECu->Get(e, k + 1));
        numerosPossibles = NoeudPossible(n[0], m.NNTu) && NoeudPossible(n[1], m.NNTu) &&
                           NoeudPossible(n[2], m.NNTu) && n[0] != n[1] && n[0] != n[2] && n[1] != n[2];
    }
    // The core reports impossible numbers; with none, the triangles are judged first,
    // so the core's own orientation warning never shows for a triangle refused here.
    if (numerosPossibles && !VerifTriangles(m)) return false;
    // The qualified name calls the core's version directly. A plain m.VerifElem() would go to the
    // model's override and, where that override calls this function, never end.
    return m.ElemFin::VerifElem();
}

bool Triangles::VerifChargesFinies(ElemFin& m)
{
    const cArray& fext = *m.cFEXTu;
    // Column 1 holds the node number, so the force components begin at column 2.
    for (int64_t i = 1; i <= m.NFEXTu; ++i)
        for (int64_t c = 2; c <= m.NDLN + 1; ++c)
            if (!std::isfinite(fext.Get(i, c))) {
                Module1::AfficheErreurNum(Module1::erreur01(), i);
                return false;
            }
    return true;
}

int64_t Triangles::BlocagesU(const ElemFin& m, int64_t direction)
{
    int64_t nb = 0;
    for (int64_t i = 1; i <= m.NREACu; ++i) {
        if (!NoeudPossible(TronqueVersZero(m.cREACu->Get(i, 1)), m.NNTu)) continue;
        // A support row (2, 1, 0) adds 1 for direction 0 or 1 and nothing for direction 2.
        for (int64_t j = 1; j <= m.NDLN; ++j)
            if ((direction == 0 || direction == j) && Module1::EgalApprox(m.cREACu->Get(i, j + 1), 1.0)) ++nb;
    }
    return nb;
}

// The later weight subtraction works on cFEXT and not on cFEXTu, so calling this again before each
// calculation starts from the loads as entered and does not count the weight twice.
void Triangles::CopieDonnees(ElemFin& m)
{
    m.NNT = m.NNTu;
    m.cCORG = std::make_shared<cArray>();
    m.cCORG->Copie(*m.cCORGu);
    m.NELT = m.NELTu;
    m.cCONEC = std::make_shared<cArray>();
    m.cCONEC->Copie(*m.cCONECu);
    m.NREAC = m.NREACu;
    m.cREAC = std::make_shared<cArray>();
    m.cREAC->Copie(*m.cREACu);
    m.NFEXT = m.NFEXTu;
    m.cFEXT = std::make_shared<cArray>();
    m.cFEXT->Copie(*m.cFEXTu);
}

// With one load row (2, 0, -10), column 3 and weights (2, 3), (3, 5), (3, 1), row 1 goes to -13,
// then node 3 gets a new row 2 that goes from 0 to -5 and then -6.
void Triangles::AjoutePoids(ElemFin& m, const std::vector<std::pair<int64_t, double>>& poids, int64_t col)
{
    if (poids.empty()) return;
    cArray& fext = *m.cFEXT;
    std::unordered_map<int64_t, int64_t> ligneDuNoeud;
    ligneDuNoeud.reserve(static_cast<size_t>(m.NFEXT) + poids.size());
    std::vector<double> f;
    f.reserve(static_cast<size_t>(m.NFEXT) + poids.size());
    for (int64_t i = 1; i <= m.NFEXT; ++i) {
        // emplace leaves an existing key alone, so when a node has several load rows the first one
        // receives the weight.
        ligneDuNoeud.emplace(TronqueVersZero(fext.Get(i, 1)), i);
        f.push_back(fext.Get(i, col));
    }
    const int64_t lignesAvant = m.NFEXT;
    for (const auto& [noeud, w] : poids) {
        auto it = ligneDuNoeud.find(noeud);
        if (it == ligneDuNoeud.end()) {
            m.NFEXT = m.NFEXT + 1;
            fext.AddLigne(m.NFEXT);
            fext.Put(m.NFEXT, 1, static_cast<double>(noeud));
            f.push_back(0.0);
            it = ligneDuNoeud.emplace(noeud, m.NFEXT).first;
        }
        // Row numbers start at 1 and f at 0. The reference is taken after the push_back above,
        // which could otherwise move the element it names.
        double& v = f[static_cast<size_t>(it->second - 1)];
        v = v - w;
    }
    // Only now is the table written: appended rows in every case, the others only where their
    // value has changed.
    for (int64_t i = 1; i <= m.NFEXT; ++i)
        if (i > lignesAvant || f[static_cast<size_t>(i - 1)] != fext.Get(i, col)) fext.Put(i, col, f[static_cast<size_t>(i - 1)]);
}

// The five user tables must exist. The order of the columns here is the one the checks and copies
// rely on: node number first in loads and supports, then one column per axis.
void Triangles::InitEntete(ElemFin& m, const std::string& a1, const std::string& a2)
{
    const int64_t W = std::max<int64_t>(80, LargeurChiffres());
    const std::string L = m.UniteLongueur;
    const std::string F = m.UniteForce;
    const std::string R = FormatR(), I = FormatI(), D = FormatD();

    Entete(*m.cCORP, 0, Module1::Titre97(), R, 80);
    Entete(*m.cCORP, 1, a1 + " [" + L + "]", D, W);
    Entete(*m.cCORP, 2, a2 + " [" + L + "]", D, W);

    Entete(*m.cCORGu, 0, Module1::Titre17(), R, 80);
    Entete(*m.cCORGu, 1, a1 + " [" + L + "]", D, W);
    Entete(*m.cCORGu, 2, a2 + " [" + L + "]", D, W);

    Entete(*m.cCONECu, 0, Module1::Titre18(), R, 80);
    Entete(*m.cCONECu, 1, Module1::Titre22(), I, 80);
    Entete(*m.cCONECu, 2, Module1::Titre23(), I, 80);
    Entete(*m.cCONECu, 3, Module1::Titre24(), I, 80);

    Entete(*m.cFEXTu, 0, Module1::Titre19(), R, 80);
    Entete(*m.cFEXTu, 1, Module1::Titre219(), I, 80);
    Entete(*m.cFEXTu, 2, "F" + a1 + " [" + F + "]", D, W);
    Entete(*m.cFEXTu, 3, "F" + a2 + " [" + F + "]", D, W);

    Entete(*m.cREACu, 0, Module1::Titre20(), R, 80);
    Entete(*m.cREACu, 1, Module1::Titre219(), I, 80);
    Entete(*m.cREACu, 2, "R" + a1, I, 40);
    Entete(*m.cREACu, 3, "R" + a2, I, 40);
}

void Triangles::Deplacements(ElemFin& m, const std::string& a1, const std::string& a2)
{
    // Leaves largeurMin at its default of 80 for both axes.
    Deplacements(m, {{a1, m.UniteLongueur}, {a2, m.UniteLongueur}});
}

void Triangles::Reactions(ElemFin& m, const std::string& a1, const std::string& a2)
{
    Reactions(m, {{a1, m.UniteForce}, {a2, m.UniteForce}});
}

void Triangles::Deplacements(ElemFin& m, const std::vector<AxeUnite>& axes)
{
    const int64_t W = std::max<int64_t>(80, LargeurChiffres());
    cArray& r = *m.cResult;
    r.iArray(m.NNT, m.NDLN);
    r.quoi = 11;
    Entete(r, 0, Module1::Titre21(), FormatR(), 80);
    // Column 0 is the header column, so axis k goes to column k + 1. An axis beyond the table's
    // columns is dropped by Entete.
    for (size_t k = 0; k < axes.size(); ++k)
        Entete(r, static_cast<int64_t>(k) + 1, "d" + axes[k].axe + " [" + axes[k].unite + "]", FormatD(),
               std::max(W, axes[k].largeurMin));
    for (int64_t i = 1; i <= m.NNT; ++i)
        for (int64_t j = 1; j <= m.NDLN; ++j) {
            // An equation number of 0 or less marks a blocked direction, which has no row in the
            // solution and is shown as 0.
            const int64_t k = m.NumeroEquation(i, j);
            r.Put(i, j, k > 0 ? m.cUNO->Get(k, 1) : 0.0);
        }
}

void Triangles::Reactions(ElemFin& m, const std::vector<AxeUnite>& axes)
{
    const int64_t W = std::max<int64_t>(80, LargeurChiffres());
    cArray& r = *m.cResult;
    r.iArray(m.NREAC, m.NDLN + 1);
    r.quoi = 13;
    Entete(r, 0, Module1::Titre20(), FormatR(), 80);
    Entete(r, 1, Module1::Titre219(), FormatI(), 80);
    // Shifted by 2 because column 1 holds the node number here, unlike in the displacement table.
    for (size_t k = 0; k < axes.size(); ++k)
        Entete(r, static_cast<int64_t>(k) + 2, "R" + axes[k].axe + " [" + axes[k].unite + "]", FormatD(),
               std::max(W, axes[k].largeurMin));

    for (int64_t i = 1; i <= m.NREAC; ++i) {
        const int64_t n = TronqueVersZero(m.cREAC->Get(i, 1));
        r.Put(i, 1, static_cast<double>(n));
        // A support on an impossible node keeps its row, filled with zeros, so that row i of the
        // result still matches row i of cREAC.
        for (int64_t j = 1; j <= m.NDLN; ++j) r.Put(i, j + 1, NoeudPossible(n, m.NNT) ? m.ReactionDdl(n, j) : 0.0);
    }
}

void Triangles::Contraintes(ElemFin& m, const std::vector<ColonneContrainte>& colonnes)
{
    const int64_t DW = LargeurChiffres();
    cArray& r = *m.cResult;
    const int64_t nc = static_cast<int64_t>(colonnes.size());
    r.iArray(m.NELT, nc);
    r.quoi = 12;
    // The closing bracket is already in S; the opening one is added with each title.
    const std::string S = m.Unites().Contrainte() + "]";
    Entete(r, 0, Module1::Titre35(), FormatR(), 80);
    for (int64_t c = 1; c <= nc; ++c) {
        const ColonneContrainte& k = colonnes[static_cast<size_t>(c - 1)];
        Entete(r, c, std::string(k.titre) + " [" + S, FormatD(), std::max(k.largeurMin, DW));
    }
    for (int64_t e = 1; e <= m.NELT; ++e) {
        // TorCont is overwritten for each element, so its values must be copied into the row
        // before the next turn. Each `indice` has to be below the array's 21 entries, as it is not
        // checked.
        m.ContElem(e, m.TorCont);
        for (int64_t c = 1; c <= nc; ++c) r.Put(e, c, m.TorCont[colonnes[static_cast<size_t>(c - 1)].indice]);
    }
}

// Works the stresses out again and does not read cResult, so it needs no stress table. Afterwards
// TorCont holds the last element, not the one with the largest stress.
double Triangles::ContrainteMax(ElemFin& m)
{
    double mx = 0.0;
    for (int64_t e = 1; e <= m.NELT; ++e) {
        m.ContElem(e, m.TorCont);
        if (m.TorCont[7] > mx) mx = m.TorCont[7];
    }
    return mx;
}

// On false, x and y may be partly written: a bad third node leaves the first two corners filled.
bool Triangles::CoordonneesElement(const ElemFin& m, int64_t e, double x[3], double y[3])
{
    if (!m.cCONEC || !m.cCORG || e < 1 || e > m.NELT || e > m.cCONEC->NbLignes) return false;
    const cArray& conec = *m.cCONEC;
    const cArray& corg = *m.cCORG;
    // Unchecked where the rows and columns are known to be there; else the checked
    // reads, which beep.
    const bool sommets = conec.NbColonnes >= 3, plan = corg.NbColonnes >= 2;
    for (int64_t k = 0; k < 3; ++k) {
        const int64_t n = TronqueVersZero(sommets ? conec.Val(e, k + 1) : conec.Get(e, k + 1));
        // Has to come before the coordinate reads, since Val does not check its row.
        if (n < 1 || n > corg.NbLignes) return false;
        x[k] = plan ? corg.Val(n, 1) : corg.Get(n, 1);
        y[k] = plan ? corg.Val(n, 2) : corg.Get(n, 2);
    }
    return true;
}

bool Triangles::ElementCalcule(const ElemFin& m, int64_t e)
{
    if (!m.cCONEC || !m.cIVK || !m.cUNO || e < 1 || e > m.NELT || e > m.cCONEC->NbLignes) return false;
    for (int64_t k = 0; k < 3; ++k) {
        const int64_t n = TronqueVersZero(m.cCONEC->Get(e, k + 1));
        // cIVK has NDLN rows per node, so 10 rows with NDLN 2 cover nodes 1 to 5 and node 6 is
        // refused. Testing NDLN first also keeps the division away from zero.
        if (n < 1 || n > m.NNT || m.NDLN < 2 || n > m.cIVK->NbLignes / m.NDLN) return false;
    }
    return true;
}

bool Triangles::DeplacementsElement(const ElemFin& m, int64_t e, double u[6])
{
    if (!ElementCalcule(m, e)) return false;
    for (int64_t k = 0; k < 3; ++k) {
        const int64_t n = TronqueVersZero(m.cCONEC->Get(e, k + 1));
        for (int64_t d = 1; d <= 2; ++d) {
            const int64_t q = m.NumeroEquation(n, d);
            // Stored as u1, v1, u2, v2, u3, v3, the column order of the strain matrix: the second
            // direction of the third node (k = 2, d = 2) goes to u[5].
            u[2 * k + d - 1] = q > 0 ? m.cUNO->Get(q, 1) : 0.0;
        }
    }
    return true;
}

namespace {

// The N x N matrix D and the N x 6 matrix B read, then K written.
template <int N, uint32_t PleinD, uint32_t PleinB>
void RigiditeLue(const matrice& D, const matrice& B, double facteur, matrice& K)
{
    double d[N][N], b[N][6], k[36];
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) d[i][j] = D.Val(i + 1, j + 1);
        for (int j = 0; j < 6; ++j) b[i][j] = B.Val(i + 1, j + 1);
    }
    // With double as the scalar, ProduitBtDB works out all 36 cells instead of mirroring the upper
    // triangle.
    Triangles::ProduitBtDB<double, N, PleinD, PleinB>(d, b, facteur, k);
    for (int64_t i = 0; i < 6; ++i)
        for (int64_t j = 0; j < 6; ++j) K.Pose(i + 1, j + 1, k[6 * i + j]);
}

}  // namespace

// The four matrices must exist. cBT is only checked for its size: the product reads the transpose
// from cB with its indices swapped, so the values of cB alone count.
bool Triangles::RigiditeBtDB(ElemFin& m, int64_t nc, double facteur)
{
    const matrice& D = *m.cD;
    const matrice& B = *m.cB;
    const matrice& BT = *m.cBT;
    matrice& K = *m.cVKE;
    if (nc < 3 || nc > 4 || D.NbLignes != nc || D.NbColonnes != nc || B.NbLignes != nc || B.NbColonnes != 6 ||
        BT.NbLignes != 6 || BT.NbColonnes != nc || K.NbLignes != 6 || K.NbColonnes != 6)
        return false;
    // The size and the zero patterns are template arguments, so each case is compiled apart. A
    // non-zero that a model put in a cell its pattern marks as zero would be left out of the
    // stiffness without any sign.
    if (nc == 3)
        RigiditeLue<3, kPleinDPlan, kPleinBPlan>(D, B, facteur, K);
    else
        RigiditeLue<4, kPleinDAnneau, kPleinBAnneau>(D, B, facteur, K);
    return true;
}

bool Triangles::Sommets(const ElemFin& m, int64_t e, bool relatifX, bool relatifY, long double (&x)[3],
                        long double (&y)[3])
{
    double xd[3], yd[3];
    if (!CoordonneesElement(m, e, xd, yd)) return false;
    for (int k = 0; k < 3; ++k) {
        // Widening before the subtraction keeps the difference from being rounded to double.
        // Corners at 1000, 1003 and 1001 become 0, 3 and 1 when relative and stay as they are
        // otherwise, as a ring needs for its radii.
        x[k] = relatifX ? static_cast<long double>(xd[k]) - xd[0] : xd[k];
        y[k] = relatifY ? static_cast<long double>(yd[k]) - yd[0] : yd[k];
    }
    return true;
}

// On success ke may still hold the cells of an earlier element, because resize does not clear a
// vector that already has 36, so the kernel must write every cell. fe is zeroed in both cases.
bool Triangles::SommetsEtendus(const ElemFin& m, int64_t e, bool relatifX, bool relatifY, long double (&x)[3],
                               long double (&y)[3], std::vector<long double>& ke, std::vector<long double>& fe)
{
    ke.resize(36);
    fe.assign(6, 0.0L);
    if (!Sommets(m, e, relatifX, relatifY, x, y)) {
        std::fill(ke.begin(), ke.end(), 0.0L);
        return false;
    }
    return true;
}
