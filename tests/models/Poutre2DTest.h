/*
 * Lets a plane frame test state its nodes, beams, loads and supports as short lists and run the
 * model on them. Pose replaces the user tables and their counts with these lists, so it comes
 * after SetUp and before Calcule, which runs the calculation and fails the test when there is no
 * result. Element then reads the table cCONEC of the calculated model.
 */
#pragma once
// Plane frame test helpers: a fixture on a new example model with the default settings,
// and a frame described in a few lines.
#include "BarresTest.h"
#include "IhmRecorder.h"
#include "core/cArray.h"
#include "models/Poutre2D.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

struct Portique2D {
    struct Noeud {
        double x, y;
    };
    struct Barre {
        // Node numbers count from 1: n1 = 1 is noeuds[0], since Pose writes noeuds[i - 1] to row
        // i.
        int n1, n2;
        double E, A, I, v, sg;
    };
    struct Charge {
        int noeud;
        double fx, fy, mz;
    };
    struct Repartie {
        int element;
        double qx, qy;
    };
    struct Appui {
        int noeud;
        double bx, by, br;
    };
    std::vector<Noeud> noeuds;
    std::vector<Barre> barres;
    std::vector<Charge> charges;
    std::vector<Repartie> reparties;
    std::vector<Appui> appuis;

    // Puts the frame into the user tables of m (the link columns left at 0).
    void Pose(ElemFin& m) const
    {
        // Each table is sized along with its count, so an empty list gives a count of 0 instead of
        // keeping earlier rows.
        m.NNTu = int64_t(noeuds.size());
        m.cCORGu->iArray(m.NNTu, 3);
        for (int64_t i = 1; i <= m.NNTu; ++i) {
            m.cCORGu->Put(i, 1, noeuds[size_t(i - 1)].x);
            m.cCORGu->Put(i, 2, noeuds[size_t(i - 1)].y);
        }
        m.NELTu = int64_t(barres.size());
        m.cCONECu->iArray(m.NELTu, 8);
        for (int64_t i = 1; i <= m.NELTu; ++i) {
            const Barre& b = barres[size_t(i - 1)];
            // The order must match the table's columns: E lands in column 3, sg in column 7, and
            // column 8 gets no value here.
            const double v[7] = {double(b.n1), double(b.n2), b.E, b.A, b.I, b.v, b.sg};
            for (int64_t c = 1; c <= 7; ++c) m.cCONECu->Put(i, c, v[c - 1]);
        }
        m.NFEXTu = int64_t(charges.size());
        m.cFEXTu->iArray(m.NFEXTu, 4);
        for (int64_t i = 1; i <= m.NFEXTu; ++i) {
            const Charge& c = charges[size_t(i - 1)];
            m.cFEXTu->Put(i, 1, c.noeud);
            m.cFEXTu->Put(i, 2, c.fx);
            m.cFEXTu->Put(i, 3, c.fy);
            m.cFEXTu->Put(i, 4, c.mz);
        }
        m.NFREPu = int64_t(reparties.size());
        m.cFREPu->iArray(m.NFREPu, 4);
        for (int64_t i = 1; i <= m.NFREPu; ++i) {
            const Repartie& r = reparties[size_t(i - 1)];
            m.cFREPu->Put(i, 1, r.element);
            m.cFREPu->Put(i, 2, r.qx);
            m.cFREPu->Put(i, 3, r.qy);
        }
        m.NREACu = int64_t(appuis.size());
        m.cREACu->iArray(m.NREACu, 4);
        for (int64_t i = 1; i <= m.NREACu; ++i) {
            const Appui& a = appuis[size_t(i - 1)];
            m.cREACu->Put(i, 1, a.noeud);
            m.cREACu->Put(i, 2, a.bx);
            m.cREACu->Put(i, 3, a.by);
            m.cREACu->Put(i, 4, a.br);
        }
    }
};

class Poutre2DTest : public ReglagesTest {
protected:
    void SetUp() override
    {
        ReglagesTest::SetUp();
        m.iElemFin();
    }
    // Calculates and expects success.
    void Calcule()
    {
        m.CalculSysteme();
        // A failed ASSERT leaves this method only, and the calling test runs on. front() needs a
        // non-empty list, hence the check.
        ASSERT_TRUE(m.bCalcul) << (rec.messages.empty() ? std::string() : rec.messages.front());
    }
    // The computation element rows of cCONEC.
    std::array<int64_t, 3> Element(int64_t e) const
    {
        return {int64_t(m.cCONEC->Get(e, 1)), int64_t(m.cCONEC->Get(e, 2)), int64_t(m.cCONEC->Get(e, 3))};
    }
    // Declared before m, so it is built first and still there while m is destroyed.
    IhmRecorder rec;
    Poutre2D m;
};
