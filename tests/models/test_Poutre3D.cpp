// Space frame: user table headers, computation model (the split of a loaded beam),
// member axes and beam stiffness, and the refusals of its own that hold with the checks
// off. Figures are worked out by hand.
#include "PoutreTest.h"

#include "common/Module1.h"
#include "common/matrice.h"

#include <cmath>
#include <string>

namespace {

// The 3 x 3 rotation block b that cB holds (the four diagonal blocks are equal).
std::array<std::array<double, 3>, 3> Rotation(const Poutre3D& m, int64_t bloc)
{
    std::array<std::array<double, 3>, 3> R{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) R[size_t(i)][size_t(j)] = m.cB->Get(3 * bloc + i + 1, 3 * bloc + j + 1);
    return R;
}

TEST_F(Poutre3DTest, HeadersWithDefaultSettings)
{
    const std::string lien = "N\xC2\xAC\xE2\x88\x9E noeud cCORG";
    EXPECT_EQ(lien.size(), 18u);
    EXPECT_EQ(Titres(*m.cCORGu), (std::vector<std::string>{"Nodes", "x [mm]", "y [mm]", "z [mm]", lien}));
    EXPECT_EQ(Largeurs(*m.cCORGu), (std::vector<int64_t>{80, 91, 91, 91, 0}));
    EXPECT_EQ(m.cCORGu->FormatCol, (std::vector<std::string>{"08-######0", "12-######0.000", "12-######0.000",
                                                             "12-######0.000", "08-######0"}));

    EXPECT_EQ(Titres(*m.cCONECu),
              (std::vector<std::string>{"Elements", "Node 1", "Node 2", "Young [N/mm2]", "G modulus [N/mm2]",
                                        "Section [mm2]", "Inertia to v [mm4]", "Inertia to w [mm4]",
                                        "Ext. fibre/u [mm]", "Ext. fibre/v [mm]", "Ext. fibre/w [mm]", "SpecG",
                                        "1er elem", ""}));
    EXPECT_EQ(Largeurs(*m.cCONECu),
              (std::vector<int64_t>{80, 80, 80, 120, 140, 100, 120, 120, 110, 110, 110, 91, 0, 0}));
    EXPECT_EQ(m.cCONECu->FormatCol,
              (std::vector<std::string>{"08-######0", "12-##########0", "12-##########0", "12-##########0",
                                        "12-##########0", "12-######0.000", "16-##########0.000",
                                        "16-##########0.000", "12-######0.000", "12-######0.000", "12-######0.000",
                                        "12-######0.000", "12-##########0", ""}));

    EXPECT_EQ(Titres(*m.cFEXTu),
              (std::vector<std::string>{"Pt Load", "Node", "Fx [N]", "Fy [N]", "Fz [N]", "Mx [N.mm]", "My [N.mm]", "Mz [N.mm]"}));
    EXPECT_EQ(Largeurs(*m.cFEXTu), (std::vector<int64_t>{80, 80, 91, 91, 91, 100, 100, 100}));
    EXPECT_EQ(m.cFEXTu->FormatCol[4], "12-######0.000");
    EXPECT_EQ(m.cFEXTu->FormatCol[5], "16-##########0.000");
    EXPECT_EQ(m.cFEXTu->FormatCol[7], "16-##########0.000");

    EXPECT_EQ(Titres(*m.cFREPu), (std::vector<std::string>{"Repart. L.", "Elements", "Fx [N/mm]", "Fy [N/mm]",
                                                           "Fz [N/mm]", "", "", ""}));
    EXPECT_EQ(Largeurs(*m.cFREPu), (std::vector<int64_t>{80, 80, 91, 91, 91, 0, 0, 0}));
    EXPECT_EQ(m.cFREPu->FormatCol[1], "12-##########0");
    EXPECT_EQ(m.cFREPu->FormatCol[5], "");

    EXPECT_EQ(Titres(*m.cREACu), (std::vector<std::string>{"Reactions", "Node", "Rx", "Ry", "Rz", "RMx", "RMy", "RMz"}));
    EXPECT_EQ(Largeurs(*m.cREACu), (std::vector<int64_t>{80, 80, 91, 91, 91, 91, 91, 91}));
    EXPECT_EQ(m.cREACu->FormatCol[1], "12-##########0");
    for (int c = 2; c <= 7; ++c) EXPECT_EQ(m.cREACu->FormatCol[size_t(c)], "08-######0") << c;
}

TEST_F(Poutre3DTest, HeadersFollowTheUnitsAndTheDigitCounts)
{
    const char* forces[] = {"N", "Kg", "ton", "lbf"};
    const char* longueurs[] = {"mm", "cm", "dm", "m", "in", "ft", "yd"};
    for (const char* F : forces)
        for (const char* L : longueurs) {
            SCOPED_TRACE(std::string(F) + "/" + L);
            m.UniteForce = F;
            m.UniteLongueur = L;
            m.InitEntete();
            const std::string f(F), l(L);
            EXPECT_EQ(m.cCORGu->TitreCol[3], "z [" + l + "]");
            EXPECT_EQ(m.cCONECu->TitreCol[3], "Young [" + f + "/" + l + "2]");
            EXPECT_EQ(m.cCONECu->TitreCol[4], "G modulus [" + f + "/" + l + "2]");
            EXPECT_EQ(m.cCONECu->TitreCol[7], "Inertia to w [" + l + "4]");
            EXPECT_EQ(m.cCONECu->TitreCol[10], "Ext. fibre/w [" + l + "]");
            EXPECT_EQ(m.cFEXTu->TitreCol[2], "Fx [" + f + "]");
            EXPECT_EQ(m.cFEXTu->TitreCol[6], "My [" + f + "." + l + "]");
            EXPECT_EQ(m.cFREPu->TitreCol[4], "Fz [" + f + "/" + l + "]");
            // Presentation only: cells unchanged.
            EXPECT_EQ(m.cCONECu->Get(1, 3), 200000);
        }

    struct Cas {
        int64_t ent, dec;
        int64_t valeur, young, g, inertie, section, drapeau;
        const char* formatR;
        const char* formatI;
        const char* formatD;
        const char* formatID;
    } cas[] = {
        {8, 3, 91, 120, 140, 120, 100, 91, "08-######0", "12-##########0", "12-######0.000", "16-##########0.000"},
        {10, 4, 112, 120, 140, 120, 112, 112, "10-########0", "14-############0", "15-########0.0000",
         "19-############0.0000"},
        // Below 5 the integer count is 5, but the long formats add 4 to the raw count.
        {3, 0, 80, 120, 140, 120, 100, 40, "05-###0", "07-#####0", "05-###0", "07-#####0"},
    };
    m.UniteForce = "N";
    m.UniteLongueur = "mm";
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ent);
        Module1::NbDigitEntier = c.ent;
        Module1::NbDigitDeci = c.dec;
        m.InitEntete();
        m.InitEntete();  // twice leaves the same lists
        EXPECT_EQ(m.cCORGu->largCol[1], c.valeur);
        EXPECT_EQ(m.cCONECu->largCol[3], c.young);
        EXPECT_EQ(m.cCONECu->largCol[4], c.g);
        EXPECT_EQ(m.cCONECu->largCol[6], c.inertie);
        EXPECT_EQ(m.cCONECu->largCol[5], c.section);
        EXPECT_EQ(m.cREACu->largCol[2], c.drapeau);
        EXPECT_EQ(m.cCONECu->largCol[1], 80);
        EXPECT_EQ(m.cCONECu->largCol[12], 0);
        EXPECT_EQ(m.cCONECu->FormatCol[0], c.formatR);
        EXPECT_EQ(m.cCONECu->FormatCol[3], c.formatI);
        EXPECT_EQ(m.cCONECu->FormatCol[5], c.formatD);
        EXPECT_EQ(m.cCONECu->FormatCol[7], c.formatID);
        EXPECT_EQ(m.cCONECu->NbColonnes, 13);
        EXPECT_EQ(m.cResult->quoi, 0);
    }
}

TEST_F(Poutre3DTest, HeadersOfAnOldDocumentsLoadTableAndOfShortTables)
{
    // The distributed-load table an old document gets: 4 columns, no kind.
    m.cFREPu = std::make_shared<cArray>();
    m.cFREPu->iArray(0, 4);
    m.cCONECu->iArray(1, 6);  // far fewer columns than the kind needs
    m.InitEntete();
    EXPECT_EQ(m.cFREPu->quoi, 5);
    EXPECT_TRUE(m.cFREPu->bEditable);
    EXPECT_EQ(Titres(*m.cFREPu), (std::vector<std::string>{"Repart. L.", "Elements", "Fx [N/mm]", "Fy [N/mm]",
                                                           "Fz [N/mm]"}));
    // Nothing past a table is written, nothing is widened.
    EXPECT_EQ(m.cCONECu->TitreCol.size(), 7u);
    EXPECT_EQ(m.cCONECu->TitreCol[6], "Inertia to v [mm4]");
    EXPECT_EQ(m.cCONECu->NbColonnes, 6);
    EXPECT_EQ(rec.beeps, 0);
}

// ---------------------------------------------------------------------------------
// Computation model
// ---------------------------------------------------------------------------------

TEST_F(Poutre3DTest, WorkedSplitOfALoadedBeamWithSelfWeight)
{
    // 1800 long, q = (0, -0.5, 0), self weight on.
    m.cCORGu->Put(2, 1, 1800);
    Remplit(*m.cFREPu, {{1, 0, -0.5, 0}});
    m.NFREPu = 1;
    m.Pesanteur = 1;
    ASSERT_TRUE(m.DimMatCalcul());
    ASSERT_EQ(m.NNT, 11);
    ASSERT_EQ(m.NELT, 10);
    EXPECT_EQ(m.NFEXT, 10);
    EXPECT_EQ(m.NREAC, 1);
    EXPECT_EQ(m.cCORGu->Get(1, 4), 1);
    EXPECT_EQ(m.cCORGu->Get(2, 4), 11);
    EXPECT_EQ(m.cCONECu->Get(1, 12), -1);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_NEAR(m.cCORG->Get(k + 1, 1), 100.0 + 200.0 * (k - 1), 1e-9) << k;
        EXPECT_EQ(m.cCORG->Get(k + 1, 2), 0);
        EXPECT_EQ(m.cCORG->Get(k + 1, 3), 0);
    }
    for (int e = 1; e <= 10; ++e) EXPECT_EQ(Element(e), (std::array<int64_t, 3>{e, e + 1, 1})) << e;
    // W = 7.8 x 1800 x 400 x 9810 / 1000³ = 55.09296; each interior node -100 - W/9.
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.cFEXT->Get(k, 1), k + 1);
        EXPECT_NEAR(m.cFEXT->Get(k, 3), -106.12144, 1e-9);
        for (int c : {2, 4, 5, 6, 7}) EXPECT_EQ(m.cFEXT->Get(k, c), 0) << c;
    }
    const double fin[7] = {11, 0, -10, -10, 0, 0, 0};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(m.cFEXT->Get(10, c), fin[c - 1]) << c;
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(m.cREAC->Get(1, c), 1) << c;
    EXPECT_EQ(m.section, 400);
    EXPECT_EQ(m.Densite, 7.8);
    // 66 dofs, 6 blocked.
    EXPECT_EQ(m.cIVK->NbLignes, 66);
    EXPECT_EQ(m.cUNO->NbLignes, 60);
    EXPECT_EQ(m.cVKR->NbColonnes, 60);

    // Calculating twice without changes gives the same tables and links.
    const cArray corg = *m.cCORG, conec = *m.cCONEC, fext = *m.cFEXT;
    ASSERT_TRUE(m.DimMatCalcul());
    for (int i = 1; i <= 11; ++i)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(m.cCORG->Get(i, c), corg.Get(i, c));
    for (int i = 1; i <= 10; ++i) {
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(m.cCONEC->Get(i, c), conec.Get(i, c));
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(m.cFEXT->Get(i, c), fext.Get(i, c));
    }
    EXPECT_EQ(m.cCONECu->Get(1, 12), -1);
}

TEST_F(Poutre3DTest, ComputationNodesFollowFirstUse)
{
    const Portique3D::Barre b{0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    Portique3D p;
    p.noeuds = {{0, 0, 0}, {1000, 0, 0}, {0, 0, 1000}, {5, 5, 5}};
    p.barres = {b, b};
    p.barres[0].n1 = 3, p.barres[0].n2 = 1;
    p.barres[1].n1 = 1, p.barres[1].n2 = 2;
    p.Pose(m);
    m.PrefVerifData = 0;
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_EQ(m.NNT, 3);  // node 4 is used by no beam
    EXPECT_EQ(m.cCORGu->Get(3, 4), 1);
    EXPECT_EQ(m.cCORGu->Get(1, 4), 2);
    EXPECT_EQ(m.cCORGu->Get(2, 4), 3);
    EXPECT_EQ(m.cCORGu->Get(4, 4), 0);
    EXPECT_EQ(Element(1), (std::array<int64_t, 3>{1, 2, 1}));
    EXPECT_EQ(Element(2), (std::array<int64_t, 3>{2, 3, 2}));
    EXPECT_EQ(m.cCORG->Get(1, 3), 1000);

    // Two split beams in a row share their middle node's single row.
    p.noeuds = {{0, 0, 0}, {0, 0, 900}, {900, 0, 900}};
    p.barres[0].n1 = 1, p.barres[0].n2 = 2;
    p.barres[1].n1 = 2, p.barres[1].n2 = 3;
    p.Pose(m);
    m.Pesanteur = 1;
    ASSERT_TRUE(m.DimMatCalcul());
    EXPECT_EQ(m.NNT, 21);
    EXPECT_EQ(m.NELT, 20);
    EXPECT_EQ(m.cCORGu->Get(1, 4), 1);
    EXPECT_EQ(m.cCORGu->Get(2, 4), 11);
    EXPECT_EQ(m.cCORGu->Get(3, 4), 21);
    EXPECT_EQ(m.cCONECu->Get(1, 12), -1);
    EXPECT_EQ(m.cCONECu->Get(2, 12), -11);
    EXPECT_EQ(Element(11), (std::array<int64_t, 3>{11, 12, 2}));
    EXPECT_EQ(Element(20), (std::array<int64_t, 3>{20, 21, 2}));
    // Interior nodes at the centres of the ninths; a specific gravity of 0 weighs
    // nothing, but its rows are there.
    EXPECT_NEAR(m.cCORG->Get(2, 3), 50, 1e-9);
    EXPECT_NEAR(m.cCORG->Get(20, 1), 850, 1e-9);
    EXPECT_EQ(m.NFEXT, 18);
    EXPECT_EQ(m.cFEXT->Get(18, 1), 20);
    EXPECT_EQ(m.cFEXT->Get(1, 3), 0);
}

// ---------------------------------------------------------------------------------
// Member axes and stiffness
// ---------------------------------------------------------------------------------

TEST_F(Poutre3DTest, MemberAxes)
{
    const double r = 1 / std::sqrt(2.0);
    using R3 = std::array<std::array<double, 3>, 3>;
    struct Cas {
        const char* nom;
        double x2, y2, z2;
        R3 R;
    } cas[] = {
        {"along x", 1000, 0, 0, R3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
        // u = +z, v = +y, w = -x.
        {"along z", 0, 0, 700, R3{{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}},
        {"skew in x-z", 3, 0, 4, R3{{{0.6, 0, 0.8}, {0, 1, 0}, {-0.8, 0, 0.6}}}},
        {"rising in x-y", 1, 1, 0, R3{{{r, r, 0}, {-r, r, 0}, {0, 0, 1}}}},
        {"vertical upward", 0, 2, 0, R3{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}},
        {"vertical downward", 0, -2, 0, R3{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}},
        // A horizontal projection of 4e-11 counts as none: the member is vertical.
        {"nearly vertical", 4e-11, 2, 0, R3{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplit(*m.cCORGu, {{0, 0, 0}, {c.x2, c.y2, c.z2}});
        ASSERT_TRUE(m.DimMatCalcul());
        m.CalculKe(1);
        for (int64_t b = 0; b < 4; ++b) {
            const auto R = Rotation(m, b);
            for (size_t i = 0; i < 3; ++i)
                for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(R[i][j], c.R[i][j], 1e-10) << b << ":" << i << "," << j;
        }
        // Off the diagonal blocks cB is zero, and cBT is its transpose.
        EXPECT_EQ(m.cB->Get(1, 4), 0);
        EXPECT_EQ(m.cB->Get(4, 10), 0);
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 12; ++j) EXPECT_EQ(m.cBT->Get(i, j), m.cB->Get(j, i));
    }
    // The nearly vertical member's w has no x part at all: only the slope sees the
    // 4e-11, as the cosine 2e-11.
    const auto d = Poutre3D::Directions(4e-11, 2, 0);
    EXPECT_EQ(d.sa, 0);
    EXPECT_EQ(d.ca, 1);
    EXPECT_NEAR(d.cb, 2e-11, 1e-20);
    const auto nul = Poutre3D::Directions(0, 0, 0);
    EXPECT_EQ(nul.sb, 0);
    EXPECT_EQ(nul.cb, 1);
}

TEST_F(Poutre3DTest, ExampleStiffnessIsTheLocalMatrix)
{
    ASSERT_TRUE(m.DimMatCalcul());
    m.CalculKe(1);
    const double E = 200000, G = 80000, A = 400, I = 13333, L = 1000;
    const double a = E * A / L, t = G * 2 * I / L;
    const double k12 = 12 * E * I / (L * L * L), k6 = 6 * E * I / (L * L), k4 = 4 * E * I / L, k2 = 2 * E * I / L;
    EXPECT_EQ(a, 80000);
    EXPECT_NEAR(k12, 31.9992, 1e-12);
    // Along x the rotation is the identity and the global matrix the local one.
    struct Terme {
        int i, j;
        double v;
    } termes[] = {{1, 1, a},    {1, 7, -a},    {2, 2, k12},   {2, 6, k6},   {2, 8, -k12}, {2, 12, k6},
                  {3, 3, k12},  {3, 5, -k6},   {3, 9, -k12},  {3, 11, -k6}, {4, 4, t},    {4, 10, -t},
                  {5, 5, k4},   {5, 9, k6},    {5, 11, k2},   {6, 6, k4},   {6, 8, -k6},  {6, 12, k2},
                  {7, 7, a},    {8, 8, k12},   {8, 12, -k6},  {9, 9, k12},  {9, 11, k6},  {10, 10, t},
                  {11, 11, k4}, {12, 12, k4}};
    matrice attendu;
    attendu.imatrice(12, 12);
    for (const auto& k : termes) {
        attendu.Put(k.i, k.j, k.v);
        attendu.Put(k.j, k.i, k.v);
    }
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            EXPECT_NEAR(m.cVKE->Get(i, j), attendu.Get(i, j), 1e-9 * a) << i << "," << j;
}

// A skew member in global axes: rigid motions cost no force, a stretch along the member
// gives EA/L along it, a twist about it G(Iv + Iw)/L about it.
TEST_F(Poutre3DTest, SkewStiffnessRespectsRigidMotionsStretchAndTwist)
{
    const double E = 210000, G = 81000, A = 500, Iv = 2e4, Iw = 5e4;
    Portique3D p;
    p.noeuds = {{100, 200, -50}, {700, 1400, 350}};  // d = (600, 1200, 400), L = 1400
    p.barres = {{1, 2, E, G, A, Iv, Iw, 10, 10, 10, 0}};
    p.Pose(m);
    ASSERT_TRUE(m.DimMatCalcul());
    m.CalculKe(1);
    const double L = 1400, d[3] = {600 / L, 1200 / L, 400 / L};
    auto force = [&](const std::array<double, 12>& u) {
        std::array<double, 12> f{};
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) f[size_t(i)] += m.cVKE->Get(i + 1, j + 1) * u[size_t(j)];
        return f;
    };
    const double echelle = E * A / L;
    // Rigid translation, and rigid rotation theta about the axis (0.3, -0.5, 0.8)
    // through node 1: node 2 moves by theta x (x2 - x1).
    const double th[3] = {0.3e-3, -0.5e-3, 0.8e-3}, r[3] = {600, 1200, 400};
    std::array<double, 12> translation{}, rotation{};
    for (int k = 0; k < 3; ++k) translation[size_t(k)] = translation[size_t(k + 6)] = 0.7 * (k + 1);
    for (int k = 0; k < 3; ++k) rotation[size_t(3 + k)] = rotation[size_t(9 + k)] = th[k];
    rotation[6] = th[1] * r[2] - th[2] * r[1];
    rotation[7] = th[2] * r[0] - th[0] * r[2];
    rotation[8] = th[0] * r[1] - th[1] * r[0];
    for (const auto& u : {translation, rotation})
        for (double f : force(u)) EXPECT_NEAR(f, 0, echelle * 1e-9);
    // Stretch: node 2 moves by 1 along the member.
    std::array<double, 12> etire{};
    for (int k = 0; k < 3; ++k) etire[size_t(6 + k)] = d[k];
    const auto fe = force(etire);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(fe[size_t(6 + k)], echelle * d[k], echelle * 1e-9);
        EXPECT_NEAR(fe[size_t(k)], -echelle * d[k], echelle * 1e-9);
        EXPECT_NEAR(fe[size_t(9 + k)], 0, echelle * 1e-6);
    }
    // Twist: node 2 turns by 1e-3 about the member.
    std::array<double, 12> tord{};
    for (int k = 0; k < 3; ++k) tord[size_t(9 + k)] = 1e-3 * d[k];
    const auto ft = force(tord);
    const double couple = G * (Iv + Iw) / L * 1e-3;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(ft[size_t(9 + k)], couple * d[k], couple * 1e-9);
        EXPECT_NEAR(ft[size_t(k)], 0, couple * 1e-9);
    }
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) EXPECT_NEAR(m.cVKE->Get(i, j), m.cVKE->Get(j, i), echelle * 1e-9);
}

// ---------------------------------------------------------------------------------
// Data checks
// ---------------------------------------------------------------------------------

// What only a space frame has to refuse, even with the data checks off: its second
// inertia and its torsion (the cases of both kinds are in test_Poutres.cpp).
TEST_F(Poutre3DTest, SafetyRefusalsOfTheSecondInertiaAndTheTorsion)
{
    const char* carac = "One of elem characteristic is incorrect.: 1";
    struct Cas {
        const char* nom;
        int colonne;
        double valeur;
    } cas[] = {
        {"zero inertia about w", 7, 0},
        {"zero shear modulus", 4, 0},
        {"torsion constant Iv + Iw of 0", 7, -13333},
        {"infinite shear modulus", 4, INFINITY},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        m.iElemFin();
        m.PrefVerifData = 0;
        m.cCONECu->Put(1, c.colonne, c.valeur);
        rec.Clear();
        EXPECT_EQ(m.CalculSysteme(), 0);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_EQ(rec.messages, (std::vector<std::string>{carac}));
    }
}

}  // namespace
