#pragma once
// Space models made for the space drawing tests: a plate lying in z = 0 whose results
// are written by hand, and a calculated-ready space frame (a column, a beam under a
// distributed load that the calculation splits in ten, a skew member).
#include "DessinTest.h"

#include "models/Barre3D.h"
#include "models/Poutre3D.h"
#include "ui/drawing/DessinEspace.h"

namespace dessin_test {

// A plate lying in z = 0: its box is flat, whatever its node table holds.
class PlaqueMain : public SelonTypePb<> {
public:
    PlaqueMain()
    {
        iElemFin0();
        TypePb = 41;
        NDIM = 2;
        NNEL = 4;
        NDLN = 3;
    }
    void ScanMinMax() override
    {
        ElemFin::ScanMinMax();
        Zmini = Zmaxi = 0;
    }
    void ContElem(int64_t e, std::array<double, 21>& s) override
    {
        s.fill(0);
        s[7] = contrainte.at(size_t(e));
    }
    std::vector<double> contrainte;
};

// A space frame: a column, a loaded beam (split in ten) and a skew member, calculated;
// its kind follows its TypePb.
inline std::shared_ptr<Poutre3D> Portique3D()
{
    auto m = std::make_shared<SelonTypePb<Poutre3D>>();
    m->iElemFin();
    m->NNTu = 4;
    m->NELTu = 3;
    m->NREACu = 2;
    m->NFEXTu = 1;
    m->NFREPu = 1;
    Remplit(*m->cCORGu, 4, {{0, 0, 0}, {0, 3000, 0}, {2000, 3000, 0}, {2000, 3000, 1500}});
    // Stiff enough that the amplified deflection stays on the canvas.
    const std::vector<double> car = {200000, 80000, 10000, 1e8, 1e8, 100, 100, 100, 7.8};
    std::vector<std::vector<double>> e = {{1, 2}, {2, 3}, {3, 4}};
    for (auto& l : e) l.insert(l.end(), car.begin(), car.end());
    Remplit(*m->cCONECu, 13, e);
    Remplit(*m->cREACu, 7, {{1, 1, 1, 1, 1, 1, 1}, {4, 1, 1, 1, 0, 0, 0}});
    Remplit(*m->cFEXTu, 7, {{3, 0, -100, 0, 0, 0, 5000}});
    Remplit(*m->cFREPu, 7, {{2, 0, -1, 0}});
    return m;
}

// Two plate elements of 1000 x 1000 on six nodes (corners 1, 2 share x, 1 and 3 share
// y), clamped at node 1, held in z at node 2, a load along -z at node 6.
inline std::shared_ptr<PlaqueMain> DeuxPlaques()
{
    auto p = std::make_shared<PlaqueMain>();
    p->NNTu = 6;
    p->NELTu = 2;
    p->NREACu = 2;
    p->NFEXTu = 1;
    p->cCORGu = std::make_shared<cArray>();
    Remplit(*p->cCORGu, 2, {{0, 0}, {0, 1000}, {1000, 0}, {1000, 1000}, {2000, 0}, {2000, 1000}});
    p->cCONECu = std::make_shared<cArray>();
    Remplit(*p->cCONECu, 4, {{1, 2, 3, 4}, {3, 4, 5, 6}});
    p->cREACu = std::make_shared<cArray>();
    Remplit(*p->cREACu, 4, {{1, 1, 1, 1}, {2, 0, 0, 1}});
    p->cFEXTu = std::make_shared<cArray>();
    Remplit(*p->cFEXTu, 4, {{6, 0, 0, -50}});
    p->cFREPu = std::make_shared<cArray>();
    return p;
}

// Results written by hand: node 6 sinks by `fleche`, the others stay; element
// stresses 0 and 8.
inline void ResultatsPlaques(PlaqueMain& p, double fleche)
{
    p.NNT = 6;
    p.NELT = 2;
    p.cCORG = p.cCORGu;
    p.cCONEC = p.cCONECu;
    p.cIVK = std::make_shared<matrice>();
    p.cIVK->imatrice(18, 1);
    p.cIVK->Put(18, 1, 1);
    p.cUNO = std::make_shared<matrice>();
    p.cUNO->imatrice(1, 1);
    p.cUNO->Put(1, 1, fleche);
    p.contrainte = {0, 0, 8};
    p.bCalcul = true;
}

}  // namespace dessin_test
