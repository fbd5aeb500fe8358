// The forces a bar or beam gives the residual of the model as typed, worked out node
// block by node block over its stiffness's non-zero cells, against the plain product
// Bᵀ·K·B·u of 2n x 2n matrices written here from the textbook's local axes and member
// stiffness, for members of every orientation; and their terms, at or above the
// magnitudes of that product's terms on the strained part of u.
#include "IhmRecorder.h"
#include "ModelesTypes.h"

#include "common/Module1.h"
#include "common/cArray.h"
#include "models/Barre2D.h"
#include "models/Barre3D.h"
#include "models/Poutre2D.h"
#include "models/Poutre3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace {

using modeles::Ligne;
using Vecteur = std::vector<long double>;
using Matrice = std::vector<Vecteur>;
using Direction = std::array<double, 3>;
using LongDirection = std::array<long double, 3>;

constexpr double kE = 210000, kG = 81000, kA = 6000, kIv = 2.5e7, kIw = 9.0e7;

// Members from (100, 200, 300) along each direction, one to a pair of nodes.
const Direction kDirections[] = {
    {1500, 0, 0},     {-1500, 0, 0},  {0, 2500, 0},     {0, -2500, 0},    {3000, 4000, 0},
    {-5000, 12000, 0}, {700, -2400, 0}, {2000, 1e-3, 0},  {0, 0, 1800},     {0, 0, -1800},
    {1000, 2000, 3000}, {-2000, 500, 1000}, {3000, 0, 4000}, {-1200, -900, 800}, {0, 3000, 4000},
};

// The local axes, rows x (along the member), y and z, as a textbook builds them: z
// horizontal, square to the member (+z for a vertical one), y = z × x; in the plane,
// y is x turned a quarter turn.
std::array<std::array<long double, 3>, 3> Axes(const LongDirection& d, int64_t ndim)
{
    std::array<std::array<long double, 3>, 3> r{};
    const long double dx = d[0], dy = d[1], dz = ndim == 3 ? d[2] : 0.0L;
    const long double L = std::sqrt(dx * dx + dy * dy + dz * dz), h = std::sqrt(dx * dx + dz * dz);
    r[0] = {dx / L, dy / L, dz / L};
    if (ndim == 2) {
        r[1] = {-dy / L, dx / L, 0};
        return r;
    }
    r[2] = h > 0 ? std::array<long double, 3>{-dz / h, 0, dx / h} : std::array<long double, 3>{0, 0, 1};
    r[1] = {r[2][1] * r[0][2] - r[2][2] * r[0][1], r[2][2] * r[0][0] - r[2][0] * r[0][2],
            r[2][0] * r[0][1] - r[2][1] * r[0][0]};
    return r;
}

Matrice Zeros(size_t n) { return Matrice(n, Vecteur(n, 0.0L)); }

// The Euler-Bernoulli member in its axes: per node (u, v, θ) in the plane, (u, v, w, θx,
// θy, θz) in space; bending in x-y with Iw, in x-z with Iv, torsion G·(Iv + Iw)/L.
Matrice Locale(int64_t ndim, bool poutre, long double L)
{
    const size_t m = !poutre ? size_t(ndim) : ndim == 2 ? 3 : 6;
    Matrice K = Zeros(2 * m);
    auto paire = [&](size_t a, long double k) {
        K[a][a] += k, K[m + a][m + a] += k, K[a][m + a] -= k, K[m + a][a] -= k;
    };
    paire(0, kE * kA / L);
    if (!poutre) return K;
    // One bending plane: translation t, rotation r, the sign s of the rotation's terms.
    auto flexion = [&](size_t t, size_t r, long double EI, long double s) {
        const size_t i[4] = {t, r, m + t, m + r};
        const long double k[4][4] = {
            {12, s * 6 * L, -12, s * 6 * L},
            {s * 6 * L, 4 * L * L, -s * 6 * L, 2 * L * L},
            {-12, -s * 6 * L, 12, -s * 6 * L},
            {s * 6 * L, 2 * L * L, -s * 6 * L, 4 * L * L},
        };
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) K[i[a]][i[b]] += EI / (L * L * L) * k[a][b];
    };
    if (ndim == 2) {
        flexion(1, 2, kE * kIw, 1);
        return K;
    }
    flexion(1, 5, kE * kIw, 1);
    flexion(2, 4, kE * kIv, -1);
    paire(3, kG * (kIv + kIw) / L);
    return K;
}

// Bᵀ·K·B, B the axes on each node's translations (and rotations), 1 on a plane
// member's rotation.
Matrice Globale(const Matrice& K, const std::array<std::array<long double, 3>, 3>& r, int64_t ndim)
{
    const size_t n = K.size(), m = n / 2, nd = size_t(ndim);
    Matrice B = Zeros(n);
    for (size_t o = 0; o < n; o += m) {
        size_t g = 0;
        for (; g + nd <= m; g += nd)
            for (size_t i = 0; i < nd; ++i)
                for (size_t j = 0; j < nd; ++j) B[o + g + i][o + g + j] = r[i][j];
        for (; g < m; ++g) B[o + g][o + g] = 1;
    }
    Matrice G = Zeros(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            for (size_t k = 0; k < n; ++k)
                for (size_t l = 0; l < n; ++l) G[i][j] += B[k][i] * K[k][l] * B[l][j];
    return G;
}

struct Genre {
    const char* nom;
    std::unique_ptr<ElemFin> (*fabrique)();
    int64_t ndim;
    bool poutre;
};

// One member per direction of the table that the kind's dimension has, nodes 2e-1 and
// 2e; no load, no weight.
void Membres(ElemFin& m, const Genre& g, std::vector<Direction>& directions)
{
    for (const Direction& d : kDirections)
        if (g.ndim == 3 || d[2] == 0) directions.push_back(d);
    const int64_t n = int64_t(directions.size());
    m.NNTu = 2 * n;
    m.cCORGu->iArray(m.NNTu, g.poutre ? g.ndim + 1 : g.ndim);
    m.NELTu = n;
    m.cCONECu->iArray(n, m.cCONECu->NbColonnes);
    for (int64_t e = 1; e <= n; ++e) {
        const Direction& d = directions[size_t(e - 1)];
        Ligne(*m.cCORGu, 2 * e - 1, {100, 200, 300});
        Ligne(*m.cCORGu, 2 * e, {100 + d[0], 200 + d[1], 300 + d[2]});
        const double a = double(2 * e - 1), b = double(2 * e);
        if (!g.poutre)
            Ligne(*m.cCONECu, e, {a, b, kE, kA, 7.8});
        else if (g.ndim == 2)
            Ligne(*m.cCONECu, e, {a, b, kE, kA, kIw, 200, 7.8});
        else
            Ligne(*m.cCONECu, e, {a, b, kE, kG, kA, kIv, kIw, 200, 200, 200, 7.8});
    }
    m.NFEXTu = m.NREACu = m.NFREPu = 0;
    m.cFEXTu->iArray(0, m.NDLN + 1);
    m.cREACu->iArray(0, m.NDLN + 1);
    if (m.cFREPu) m.cFREPu->iArray(0, m.cFREPu->NbColonnes);
    m.Pesanteur = 0;
}

TEST(ForcesFilaires, TheFastProductsAreTheFullMatrixProductOfTheTextbookMember)
{
    IhmRecorder rec;
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    const Genre genres[] = {
        {"plane truss", [] { return std::unique_ptr<ElemFin>(new Barre2D); }, 2, false},
        {"space truss", [] { return std::unique_ptr<ElemFin>(new Barre3D); }, 3, false},
        {"plane frame", [] { return std::unique_ptr<ElemFin>(new Poutre2D); }, 2, true},
        {"space frame", [] { return std::unique_ptr<ElemFin>(new Poutre3D); }, 3, true},
    };
    for (const Genre& g : genres) {
        SCOPED_TRACE(g.nom);
        auto m = g.fabrique();
        m->iElemFin();
        std::vector<Direction> directions;
        Membres(*m, g, directions);
        ASSERT_TRUE(m->DimMatCalcul());
        ASSERT_EQ(m->NELT, int64_t(directions.size()));
        const size_t nd = size_t(g.ndim), ndln = size_t(m->NDLN), n = 2 * ndln;
        for (int64_t e = 1; e <= m->NELT; ++e) {
            const Direction& typee = directions[size_t(e - 1)];
            SCOPED_TRACE(::testing::Message() << "along " << typee[0] << ", " << typee[1] << ", " << typee[2]);
            // The member as typed: its nodes' coordinates as the table holds them.
            LongDirection d{};
            for (size_t k = 0; k < nd; ++k)
                d[k] = (long double)m->cCORGu->Get(2 * e, int64_t(k) + 1) - m->cCORGu->Get(2 * e - 1, int64_t(k) + 1);
            const long double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            const Matrice G = Globale(Locale(g.ndim, g.poutre, L), Axes(d, g.ndim), g.ndim);
            // A strained state w on top of a rigid motion larger than it: a translation
            // and (for a beam) a turn about the first node, θ × d at the second.
            Vecteur u(n), s(n, 0.0L);
            for (size_t i = 0; i < n; ++i) u[i] = (i % ndln < nd ? 0.01L : 1e-5L) * ((i * 7 + 3) % 11 - 5.0L);
            const long double dl[3] = {d[0], d[1], d[2]};
            long double th[3] = {0, 0, 0};
            if (g.poutre) {
                th[2] = 1.5e-3L;
                if (g.ndim == 3) th[0] = 1e-3L, th[1] = -2e-3L;
            }
            const long double tourne[3] = {th[1] * dl[2] - th[2] * dl[1], th[2] * dl[0] - th[0] * dl[2],
                                           th[0] * dl[1] - th[1] * dl[0]};
            const long double t[3] = {5, -4, 3};
            for (size_t k = 0; k < nd; ++k) u[k] += t[k], u[ndln + k] += t[k] + tourne[k];
            for (size_t k = nd; k < ndln; ++k) {
                const long double a = g.ndim == 3 ? th[k - nd] : th[2];
                u[k] += a, u[ndln + k] += a;
            }
            // What strains the member: the second node's motion less the rigid motion
            // of the first's, the first node's none.
            for (size_t k = 0; k < ndln; ++k) s[ndln + k] = u[ndln + k] - u[k];
            if (g.poutre)
                for (size_t k = 0; k < nd; ++k) {
                    const long double a[3] = {u[nd], g.ndim == 3 ? u[nd + 1] : 0, g.ndim == 3 ? u[nd + 2] : u[nd]};
                    const long double x[3] = {a[1] * dl[2] - a[2] * dl[1], a[2] * dl[0] - a[0] * dl[2],
                                              a[0] * dl[1] - a[1] * dl[0]};
                    const long double plan[2] = {-u[nd] * dl[1], u[nd] * dl[0]};
                    s[ndln + k] -= g.ndim == 3 ? x[k] : plan[k];
                }
            long double f[24], termes[24];
            std::vector<long double> fe;
            ASSERT_TRUE(m->ForcesEtendues(e, u.data(), nullptr, f, termes, fe));
            ASSERT_EQ(fe.size(), n);
            for (size_t i = 0; i < n; ++i) {
                long double attendu = 0, ampleur = 0, grandeur = 0;
                for (size_t j = 0; j < n; ++j) {
                    attendu += G[i][j] * u[j];
                    ampleur += std::fabs(G[i][j] * u[j]);
                    grandeur += std::fabs(G[i][j] * s[j]);
                }
                EXPECT_NEAR(double(f[i]), double(attendu), double(1e-14L * ampleur)) << "row " << i;
                EXPECT_GE(double(termes[i]), double(grandeur * (1 - 1e-12L))) << "row " << i;
                EXPECT_EQ(fe[i], 0.0L);
            }
        }
    }
}

}  // namespace

namespace {

// The forces of element e of m, and its derived loads and forces in element axes, as
// the bytes of their values.
std::vector<unsigned char> Empreinte(ElemFin& m, Filaire& f, int64_t e, const long double* u, const long double* bas)
{
    long double forces[24] = {}, termes[24] = {}, locales[24] = {}, termesLocaux[24] = {};
    std::vector<long double> fe;
    std::vector<unsigned char> octets;
    auto ajoute = [&](const long double* x, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned char* c = reinterpret_cast<const unsigned char*>(&x[i]);
            octets.insert(octets.end(), c, c + 10);
        }
    };
    const size_t n = size_t(2 * m.NDLN);
    if (!m.ForcesEtendues(e, u, bas, forces, termes, fe) || fe.size() != n) return {};
    if (!f.ForcesLocalesEtendues(e, u, bas, locales, termesLocaux)) return {};
    ajoute(forces, n);
    ajoute(termes, n);
    ajoute(fe.data(), n);
    ajoute(locales, n);
    ajoute(termesLocaux, n);
    return octets;
}

}  // namespace

// Each thread keeps the axes, coefficients and loads it worked out last: members of a
// frame with the same vector that differ in one of their modulus, section, weight or
// load alone, met one after the other in every order, must each get their own, as a
// thread that meets the member first works them out.
TEST(ForcesFilaires, WhatEachThreadKeepsIsFoundByAllItsInputs)
{
    IhmRecorder rec;
    Module1::UniteForce = "N";
    Module1::UniteLongueur = "mm";
    std::vector<std::unique_ptr<ElemFin>> modeles;
    modeles.push_back(modeles::PortiquePlan(3, 2));
    modeles.push_back(modeles::Tour(2));
    for (auto& m : modeles) {
        SCOPED_TRACE(m->NDIM == 2 ? "plane frame" : "space frame");
        // Member e differs from the plain one in one input, by e mod 5: none, its
        // modulus, its section, its density, its load.
        const int64_t section = m->NDIM == 2 ? 4 : 5, densite = m->NDIM == 2 ? 7 : 11;
        for (int64_t e = 1; e <= m->NELTu; ++e) {
            const int64_t v = e % 5;
            if (v == 1) m->cCONECu->Put(e, 3, m->cCONECu->Get(e, 3) + 1000.0);
            if (v == 2) m->cCONECu->Put(e, section, m->cCONECu->Get(e, section) + 500.0);
            if (v == 3) m->cCONECu->Put(e, densite, m->cCONECu->Get(e, densite) + 0.1);
        }
        for (int64_t i = 1; i <= m->NFREPu; ++i)
            if (int64_t(m->cFREPu->Get(i, 1)) % 5 == 4) m->cFREPu->Put(i, 3, m->cFREPu->Get(i, 3) - 5.0);
        m->Pesanteur = 1;
        ASSERT_TRUE(m->DimMatCalcul());
        auto* f = dynamic_cast<Filaire*>(m.get());
        ASSERT_NE(f, nullptr);
        const size_t n = size_t(2 * m->NDLN);
        std::vector<long double> u(n), bas(n);
        for (size_t i = 0; i < n; ++i) {
            u[i] = 1e-3L * ((i * 5 + 2) % 9 - 4.0L);
            bas[i] = 1e-22L * double(i % 3);
        }
        // Each element's on a thread of its own, that has kept nothing.
        std::vector<std::vector<unsigned char>> seuls(size_t(m->NELT) + 1);
        for (int64_t e = 1; e <= m->NELT; ++e) {
            std::thread([&] { seuls[size_t(e)] = Empreinte(*m, *f, e, u.data(), bas.data()); }).join();
            ASSERT_FALSE(seuls[size_t(e)].empty()) << "element " << e;
        }
        // Then every element right after every other.
        for (int64_t a = 1; a <= m->NELT; ++a)
            for (int64_t b = 1; b <= m->NELT; ++b) {
                Empreinte(*m, *f, a, u.data(), bas.data());
                ASSERT_EQ(Empreinte(*m, *f, b, u.data(), bas.data()), seuls[size_t(b)])
                    << "element " << b << " after " << a;
            }
    }
}
