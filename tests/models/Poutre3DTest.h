/*
 * Turns lists of nodes, beams, loads and supports in space into the tables of a model, then
 * calculates it. A test fills a Portique3D, calls Pose on the fixture's model once SetUp has
 * prepared it, then Calcule; Element and Rotation read what the model worked out. Pose overwrites
 * five user tables together with their counts, so no earlier row is still counted.
 */
#pragma once
// Space frame test helpers: a fixture on a new example model with the default settings,
// and a frame described in a few lines.
#include "BarresTest.h"
#include "IhmRecorder.h"
#include "core/cArray.h"
#include "models/Poutre3D.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

struct Portique3D {
    struct Noeud {
        double x, y, z;
    };
    struct Barre {
        int n1, n2;
        double E, G, A, Iv, Iw, ru, cv, cw, sg;
    };
    struct Charge {
        int noeud;
        // Forces along x, y, z, then the moments about them, in the order of the dofs.
        std::array<double, 6> f;
    };
    struct Repartie {
        int element;
        double qx, qy, qz;
    };
    struct Appui {
        int noeud;
        std::array<double, 6> b;
    };
    std::vector<Noeud> noeuds;
    std::vector<Barre> barres;
    std::vector<Charge> charges;
    std::vector<Repartie> reparties;
    std::vector<Appui> appuis;

    // A clamp: one flag for each of the six dofs, all 1, ready to be the b of an Appui.
    static constexpr std::array<double, 6> Encastre() { return {1, 1, 1, 1, 1, 1}; }

    // Puts the frame into the user tables of m (the link columns left at 0).
    void Pose(ElemFin& m) const
    {
        m.NNTu = int64_t(noeuds.size());
        m.cCORGu->iArray(m.NNTu, 4);
        for (int64_t i = 1; i <= m.NNTu; ++i) {
            const Noeud& n = noeuds[size_t(i - 1)];
            m.cCORGu->Put(i, 1, n.x);
            m.cCORGu->Put(i, 2, n.y);
            m.cCORGu->Put(i, 3, n.z);
        }
        m.NELTu = int64_t(barres.size());
        m.cCONECu->iArray(m.NELTu, 13);
        for (int64_t i = 1; i <= m.NELTu; ++i) {
            const Barre& b = barres[size_t(i - 1)];
            // 11 values for 13 columns: G between E and A puts A in column 5 (4 in the plane
            // frame), and columns 12 and 13 get no value here.
            const double v[11] = {double(b.n1), double(b.n2), b.E, b.G, b.A, b.Iv, b.Iw, b.ru, b.cv, b.cw, b.sg};
            for (int64_t c = 1; c <= 11; ++c) m.cCONECu->Put(i, c, v[c - 1]);
        }
        m.NFEXTu = int64_t(charges.size());
        m.cFEXTu->iArray(m.NFEXTu, 7);
        for (int64_t i = 1; i <= m.NFEXTu; ++i) {
            const Charge& c = charges[size_t(i - 1)];
            m.cFEXTu->Put(i, 1, c.noeud);
            // Column 1 holds the node, so k = 0 goes to column 2 and k = 5 to column 7.
            for (int64_t k = 0; k < 6; ++k) m.cFEXTu->Put(i, k + 2, c.f[size_t(k)]);
        }
        m.NFREPu = int64_t(reparties.size());
        m.cFREPu->iArray(m.NFREPu, 7);
        for (int64_t i = 1; i <= m.NFREPu; ++i) {
            const Repartie& r = reparties[size_t(i - 1)];
            m.cFREPu->Put(i, 1, r.element);
            m.cFREPu->Put(i, 2, r.qx);
            m.cFREPu->Put(i, 3, r.qy);
            m.cFREPu->Put(i, 4, r.qz);
        }
        m.NREACu = int64_t(appuis.size());
        m.cREACu->iArray(m.NREACu, 7);
        for (int64_t i = 1; i <= m.NREACu; ++i) {
            const Appui& a = appuis[size_t(i - 1)];
            m.cREACu->Put(i, 1, a.noeud);
            for (int64_t k = 0; k < 6; ++k) m.cREACu->Put(i, k + 2, a.b[size_t(k)]);
        }
    }
};

class Poutre3DTest : public ReglagesTest {
protected:
    void SetUp() override
    {
        // m is already constructed when SetUp runs; iElemFin is called after the base class so
        // that the model is prepared under its settings.
        ReglagesTest::SetUp();
        m.iElemFin();
    }
    // Calculates and expects success.
    void Calcule()
    {
        m.CalculSysteme();
        ASSERT_TRUE(m.bCalcul) << (rec.messages.empty() ? std::string() : rec.messages.front());
    }
    // The computation element rows of cCONEC.
    std::array<int64_t, 3> Element(int64_t e) const
    {
        return {int64_t(m.cCONEC->Get(e, 1)), int64_t(m.cCONEC->Get(e, 2)), int64_t(m.cCONEC->Get(e, 3))};
    }
    // The 3 x 3 rotation block that cB holds (the four diagonal blocks are equal).
    std::array<std::array<double, 3>, 3> Rotation(int64_t bloc = 0) const
    {
        // bloc counts from 0 while cB counts from 1: bloc = 2 reads rows and columns 7 to 9. With
        // four blocks, bloc must stay within 0 to 3.
        std::array<std::array<double, 3>, 3> R{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) R[size_t(i)][size_t(j)] = m.cB->Get(3 * bloc + i + 1, 3 * bloc + j + 1);
        return R;
    }
    IhmRecorder rec;
    Poutre3D m;
};
