#pragma once
// Models and readers shared by the drawing tests: a two-bar truss whose bar forces are
// worked out by hand, a plane frame made by hand (its computation tables and results
// written directly, as the frame model leaves them), a plate of many triangles, and
// counts of the strokes of a ListeDessin by kind and colour.
#include "IhmRecorder.h"
#include "ModelesTypes.h"
#include "SelonTypePb.h"

#include "common/Module1.h"
#include "core/ElemFin.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Barre2D.h"
#include "models/ContPlane.h"
#include "ui/drawing/DessinPlan.h"
#include "ui/drawing/ListeDessin.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace dessin_test {

inline void Remplit(cArray& t, int64_t colonnes, const std::vector<std::vector<double>>& lignes)
{
    t.iArray(int64_t(lignes.size()), colonnes);
    for (size_t i = 0; i < lignes.size(); ++i)
        for (size_t c = 0; c < lignes[i].size(); ++c) t.Put(int64_t(i) + 1, int64_t(c) + 1, lignes[i][c]);
}

// Node 3 at (400, 0) hangs on bar 1 to node 1 at (0, 0) and bar 2 to node 2 at (0, 300),
// both pinned; a load (0, fy) at node 3. Equilibrium at node 3 (bar 2 pulls along
// (-0.8, 0.6), 500 long): N2 = -fy / 0.6, N1 = -0.8 N2. With fy = 1000 and A = 10:
// sigma1 = 133.333 (tension), sigma2 = -166.667 (compression); node 3 moves by
// ux = N1 L1 / EA = 0.266667 and, from 0.8 ux - 0.6 uy = N2 L2 / EA = -0.416667,
// uy = 1.05.
inline std::shared_ptr<Barre2D> DeuxBarres(double fy, bool calcule = true)
{
    auto m = std::make_shared<Barre2D>();
    m->iElemFin();
    m->NNTu = 3;
    m->NELTu = 2;
    m->NFEXTu = 1;
    m->NREACu = 2;
    Remplit(*m->cCORGu, 2, {{0, 0}, {0, 300}, {400, 0}});
    Remplit(*m->cCONECu, m->cCONECu->NbColonnes, {{1, 3, 200000, 10, 0}, {2, 3, 200000, 10, 0}});
    Remplit(*m->cFEXTu, 3, {{3, 0, fy}});
    Remplit(*m->cREACu, 3, {{1, 1, 1}, {2, 1, 1}});
    if (calcule) {
        IhmRecorder silence;
        m->CalculSysteme();
    }
    return m;
}

// A plane frame as the frame model leaves it after a calculation: user beam 1 from
// node 1 (0, 0) to node 2 (1000, 0), split into ten computation elements 1..10 over
// computation nodes 1..11 (column 8 of the beam = -1), and beam 2 from node 2 to node
// 3 (1000, 500) kept whole as computation element 11 (column 8 = 11). Every degree of
// freedom is free and numbered; the displacements are those given (zero by default).
// Stresses are given per computation element and per user beam.
class PortiqueMain : public SelonTypePb<> {
public:
    PortiqueMain()
    {
        iElemFin0();
        TypePb = 22;
        NDIM = 2;
        NNEL = 2;
        NDLN = 3;
        NNTu = 3;
        NELTu = 2;
        NREACu = 1;
        NFEXTu = 1;
        NFREPu = 1;
        cCORGu = std::make_shared<cArray>();
        Remplit(*cCORGu, 3, {{0, 0, 1}, {1000, 0, 11}, {1000, 500, 12}});
        cCONECu = std::make_shared<cArray>();
        Remplit(*cCONECu, 8, {{1, 2, 0, 0, 0, 0, 0, -1}, {2, 3, 0, 0, 0, 0, 0, 11}});
        cREACu = std::make_shared<cArray>();
        Remplit(*cREACu, 4, {{1, 1, 1, 1}});
        cFEXTu = std::make_shared<cArray>();
        Remplit(*cFEXTu, 4, {{3, 50, 0, 0}});
        cFREPu = std::make_shared<cArray>();
        Remplit(*cFREPu, 3, {{1, 0, -2}});
        // Computation nodes: 11 along beam 1 at 0, 1/18, 3/18 ... 17/18, 1 of its length,
        // then node 12 at (1000, 500).
        std::vector<std::vector<double>> noeuds;
        noeuds.push_back({0, 0});
        for (int k = 1; k <= 9; ++k) noeuds.push_back({1000.0 * (2 * k - 1) / 18.0, 0});
        noeuds.push_back({1000, 0});
        noeuds.push_back({1000, 500});
        NNT = 12;
        cCORG = std::make_shared<cArray>();
        Remplit(*cCORG, 2, noeuds);
        std::vector<std::vector<double>> elems;
        for (int k = 1; k <= 10; ++k) elems.push_back({double(k), double(k + 1), 1});
        elems.push_back({11, 12, 2});
        NELT = 11;
        cCONEC = std::make_shared<cArray>();
        Remplit(*cCONEC, 3, elems);
        cIVK = std::make_shared<matrice>();
        cIVK->imatrice(NNT * NDLN, 1);
        for (int64_t i = 1; i <= NNT * NDLN; ++i) cIVK->Put(i, 1, double(i));
        cUNO = std::make_shared<matrice>();
        cUNO->imatrice(NNT * NDLN, 1);
        contParElem.assign(size_t(NELT) + 1, 0.0);
        contParPoutre = {0, 0, 0};
        bCalcul = true;
        ampli = 1;
    }
    void Deplacement(int64_t noeud, int64_t ddl, double v) { cUNO->Put((noeud - 1) * NDLN + ddl, 1, v); }

    void ContElem(int64_t e, std::array<double, 21>& s) override
    {
        s.fill(0);
        s[7] = contParElem.at(size_t(e));
    }
    void ContElemU(int64_t e, std::array<double, 21>& s) override
    {
        s.fill(0);
        s[7] = contParPoutre.at(size_t(e));
    }
    double FindDeplacementU(int64_t n, int64_t ddl) override
    {
        return FindDeplacement(int64_t(cCORGu->Get(n, 3)), ddl);
    }

    std::vector<double> contParElem;
    std::vector<double> contParPoutre;
};

using modeles::PlaqueTriangles;

// ---- reading what was drawn ----

using S = ListeDessin::Sorte;

inline int Compte(const ListeDessin& l, S sorte)
{
    int n = 0;
    for (const auto& t : l.Traces()) n += t.sorte == sorte;
    return n;
}

inline int Compte(const ListeDessin& l, S sorte, Couleur c)
{
    int n = 0;
    for (const auto& t : l.Traces()) n += t.sorte == sorte && t.couleur == c;
    return n;
}

inline std::vector<std::string> Textes(const ListeDessin& l)
{
    std::vector<std::string> v;
    for (const auto& t : l.Traces())
        if (t.sorte == S::Texte || t.sorte == S::Valeur) v.push_back(l.Texte(t));
    return v;
}

inline const ListeDessin::Trace* PremierTexte(const ListeDessin& l, const std::string& texte)
{
    for (const auto& t : l.Traces())
        if ((t.sorte == S::Texte || t.sorte == S::Valeur) && l.Texte(t) == texte) return &t;
    return nullptr;
}

// A plane drawing of the model on a canvas of w x h pixels, bound with kind `genre`.
inline std::unique_ptr<DessinPlan> Plan(const std::shared_ptr<ElemFin>& m, int64_t genre, int64_t w = 500,
                                        int64_t h = 400)
{
    auto d = std::make_unique<DessinPlan>();
    d->Largeur = w;
    d->Hauteur = h;
    d->iGraphique2D(m, genre);
    return d;
}

inline ListeDessin Peint(DessinModele& d)
{
    ListeDessin g(d.Largeur, d.Hauteur);
    d.Event_Paint(g);
    return g;
}

}  // namespace dessin_test
