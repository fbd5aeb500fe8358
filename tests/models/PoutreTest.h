#pragma once
// Frame test helpers: a fixture on a new example model of either frame kind with the
// default settings, frames described in a few lines, and what the tests run on both
// kinds need to know of each (its traits: Plan, Espace).
#include "BarresTest.h"
#include "IhmRecorder.h"
#include "common/cArray.h"
#include "common/matrice.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

// Puts rows of values into the five user tables of m (nodes, beams, point loads,
// distributed loads, supports), each table as wide as `colonnes` says; counts follow
// the rows, the columns past a row's values stay 0.
inline void PoseTables(ElemFin& m, const std::vector<std::vector<double>> (&lignes)[5], const int64_t (&colonnes)[5])
{
    const std::shared_ptr<cArray> ElemFin::*tables[5] = {&ElemFin::cCORGu, &ElemFin::cCONECu, &ElemFin::cFEXTu,
                                                         &ElemFin::cFREPu, &ElemFin::cREACu};
    int64_t ElemFin::*comptes[5] = {&ElemFin::NNTu, &ElemFin::NELTu, &ElemFin::NFEXTu, &ElemFin::NFREPu,
                                    &ElemFin::NREACu};
    for (size_t k = 0; k < 5; ++k) {
        cArray& t = *(m.*tables[k]);
        m.*comptes[k] = int64_t(lignes[k].size());
        t.iArray(m.*comptes[k], colonnes[k]);
        for (size_t i = 0; i < lignes[k].size(); ++i)
            for (size_t c = 0; c < lignes[k][i].size(); ++c) t.Put(int64_t(i) + 1, int64_t(c) + 1, lignes[k][i][c]);
    }
}

struct Portique2D {
    struct Noeud {
        double x, y;
    };
    struct Barre {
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
        std::vector<std::vector<double>> l[5];
        for (const Noeud& n : noeuds) l[0].push_back({n.x, n.y});
        for (const Barre& b : barres) l[1].push_back({double(b.n1), double(b.n2), b.E, b.A, b.I, b.v, b.sg});
        for (const Charge& c : charges) l[2].push_back({double(c.noeud), c.fx, c.fy, c.mz});
        for (const Repartie& r : reparties) l[3].push_back({double(r.element), r.qx, r.qy});
        for (const Appui& a : appuis) l[4].push_back({double(a.noeud), a.bx, a.by, a.br});
        PoseTables(m, l, {3, 8, 4, 4, 4});
    }
};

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

    static constexpr std::array<double, 6> Encastre() { return {1, 1, 1, 1, 1, 1}; }

    // Puts the frame into the user tables of m (the link columns left at 0).
    void Pose(ElemFin& m) const
    {
        auto ligne = [](int n, const std::array<double, 6>& v) {
            std::vector<double> r{double(n)};
            r.insert(r.end(), v.begin(), v.end());
            return r;
        };
        std::vector<std::vector<double>> l[5];
        for (const Noeud& n : noeuds) l[0].push_back({n.x, n.y, n.z});
        for (const Barre& b : barres)
            l[1].push_back({double(b.n1), double(b.n2), b.E, b.G, b.A, b.Iv, b.Iw, b.ru, b.cv, b.cw, b.sg});
        for (const Charge& c : charges) l[2].push_back(ligne(c.noeud, c.f));
        for (const Repartie& r : reparties) l[3].push_back({double(r.element), r.qx, r.qy, r.qz});
        for (const Appui& a : appuis) l[4].push_back(ligne(a.noeud, a.b));
        PoseTables(m, l, {4, 13, 7, 7, 7});
    }
};

// The example beam of both kinds: L = 1000 along x, E = 200000, A = 400, I = 13333
// (about both axes in space), fibre distance 10, a load P down at its free end (along
// y, and along z in space).
namespace Exemple {
constexpr double E = 200000, G = 80000, A = 400, I = 13333, L = 1000;
// Its weight with the self weight on: 7.8 x 1000 x 400 mm3 x 9810 N/m3 / 1e9 = 30.6072 N.
constexpr double W = 7.8 * L * A * 9810 / 1e9;
}  // namespace Exemple

// The plane frame in the tests of both kinds.
struct Plan {
    using Modele = Poutre2D;
    using Portique = Portique2D;
    static constexpr int64_t typePb = 22, NDIM = 2, NDLN = 3;
    static constexpr const char* titre = "Beams 2D";
    // Columns of the user beam table: all of them, the section, the inertia (about w),
    // the fibre distance, the specific gravity, the element link; those the data check
    // wants non-zero (E, A, I, v).
    static constexpr int64_t colonnes = 8, section = 4, inertie = 5, fibre = 6, densite = 7, lien = 8;
    static std::vector<int64_t> Caracteristiques() { return {3, 4, 5, 6}; }
    // The stress array's bending entry.
    static constexpr size_t flexion = 3;
    // The example's load at its free end, and its beam and load rows.
    static constexpr double P = 100;
    static std::vector<double> PoutreExemple() { return {1, 2, 200000, 400, 13333, 10, 7.8, 0}; }
    static std::vector<double> ChargeExemple() { return {2, 0, -100, 0}; }
    // The example calculated: the free end moves down by P L³ / 3EI = 12.500312507...
    // and turns by P L² / 2EI; the clamp holds P and P L; the stresses at the clamp are
    // normal 0, shear P / A, bending P L v / I = 75.001875... and von Mises from both.
    static std::vector<double> DeplacementsBout()
    {
        using namespace Exemple;
        return {0, -P * L * L * L / (3 * E * I), -P * L * L / (2 * E * I)};
    }
    static std::vector<double> ReactionsExemple() { return {1, 0, P, P * Exemple::L}; }
    static std::vector<double> ContraintesExemple()
    {
        using namespace Exemple;
        const double flexion = P * L * 10 / I, cis = P / A;
        return {0, cis, flexion, std::sqrt(flexion * flexion + 3 * cis * cis)};
    }
    // The same figures as stated: tip deflection, bending and von Mises stress.
    static constexpr double flecheChiffree = -12.500312507, flexionChiffree = 75.001875, misesChiffree = 75.003125;

    // A beam of the example's section from n1 to n2 with specific gravity sg; one with
    // every characteristic 1.
    static Portique2D::Barre Poutre(int n1, int n2, double sg)
    {
        return {n1, n2, Exemple::E, Exemple::A, Exemple::I, 10, sg};
    }
    static Portique2D::Barre Unite(int n1, int n2) { return {n1, n2, 1, 1, 1, 1, 1}; }
    static Portique2D::Noeud Noeud(double x, double y) { return {x, y}; }
    static Portique2D::Charge Charge(int n, double fx, double fy) { return {n, fx, fy, 0}; }
    static Portique2D::Appui Encastre(int n) { return {n, 1, 1, 1}; }
};

// The space frame in the tests of both kinds.
struct Espace {
    using Modele = Poutre3D;
    using Portique = Portique3D;
    static constexpr int64_t typePb = 23, NDIM = 3, NDLN = 6;
    static constexpr const char* titre = "Beams 3D";
    // Columns of the user beam table: all of them, the section, the inertia about v,
    // the fibre distance along w, the specific gravity, the element link; those the
    // data check wants non-zero (E, G, A, Iv, Iw and the three fibre distances).
    static constexpr int64_t colonnes = 13, section = 5, inertie = 6, fibre = 10, densite = 11, lien = 12;
    static std::vector<int64_t> Caracteristiques() { return {3, 4, 5, 6, 7, 8, 9, 10}; }
    static constexpr size_t flexion = 4;
    static constexpr double P = 10;
    static std::vector<double> PoutreExemple() { return {1, 2, 200000, 80000, 400, 13333, 13333, 14, 10, 10, 7.8, 0, 0}; }
    static std::vector<double> ChargeExemple() { return {2, 0, -10, -10, 0, 0, 0}; }
    // The example calculated: the free end moves down by P L³ / 3EI = 1.25003125...
    // along y and z; the load along -z turns it about +y, the one along -y about -z.
    // The clamp holds P along y and z and the moments of the tip load about it; at the
    // clamp both shears are P / A, both bending terms P L v / I (15.000375 together).
    static std::vector<double> DeplacementsBout()
    {
        using namespace Exemple;
        const double fleche = P * L * L * L / (3 * E * I), pente = P * L * L / (2 * E * I);
        return {0, -fleche, -fleche, 0, pente, -pente};
    }
    static std::vector<double> ReactionsExemple() { return {1, 0, P, P, 0, -P * Exemple::L, P * Exemple::L}; }
    static std::vector<double> ContraintesExemple()
    {
        using namespace Exemple;
        const double flexion = 2 * P * L * 10 / I, cis = P / A;
        return {0, std::sqrt(2.0) * cis, 0, flexion, std::sqrt(flexion * flexion + 3 * 2 * cis * cis)};
    }
    static constexpr double flecheChiffree = -1.25003125, flexionChiffree = 15.000375, misesChiffree = 15.0005;

    static Portique3D::Barre Poutre(int n1, int n2, double sg)
    {
        return {n1, n2, Exemple::E, Exemple::G, Exemple::A, Exemple::I, Exemple::I, 14, 10, 10, sg};
    }
    static Portique3D::Barre Unite(int n1, int n2) { return {n1, n2, 1, 1, 1, 1, 1, 1, 1, 1, 1}; }
    static Portique3D::Noeud Noeud(double x, double y) { return {x, y, 0}; }
    static Portique3D::Charge Charge(int n, double fx, double fy) { return {n, {fx, fy, 0, 0, 0, 0}}; }
    static Portique3D::Appui Encastre(int n) { return {n, Portique3D::Encastre()}; }
};

template <class Genre>
class PoutreTest : public ReglagesTest {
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
        ASSERT_TRUE(m.bCalcul) << (rec.messages.empty() ? std::string() : rec.messages.front());
    }
    // The computation element rows of cCONEC.
    std::array<int64_t, 3> Element(int64_t e) const
    {
        return {int64_t(m.cCONEC->Get(e, 1)), int64_t(m.cCONEC->Get(e, 2)), int64_t(m.cCONEC->Get(e, 3))};
    }
    IhmRecorder rec;
    typename Genre::Modele m;
};

using Poutre2DTest = PoutreTest<Plan>;
using Poutre3DTest = PoutreTest<Espace>;
using GenresPoutre = ::testing::Types<Plan, Espace>;

// A support row of node n over `ndln` dofs, every flag 1.
inline std::vector<double> Encastrement(double n, int64_t ndln)
{
    std::vector<double> r(size_t(ndln) + 1, 1.0);
    r[0] = n;
    return r;
}

// Tip deflection of a cantilever of length l under point loads p at distances a from
// the clamp: sum of p a² (3l - a) / 6EI. Beam elements give it exactly at the nodes.
inline double FlecheConsole(double l, double EI, const std::vector<double>& a, double p)
{
    double f = 0;
    for (double x : a) f += p * x * x * (3 * l - x) / (6 * EI);
    return f;
}

// Where a split beam of length l puts its nine loads: (2k - 1) l / 18 from node 1.
inline std::vector<double> PositionsInterieures(double l)
{
    std::vector<double> a;
    for (int k = 1; k <= 9; ++k) a.push_back((2 * k - 1) * l / 18);
    return a;
}
