// Numbering, assembly and the calculation driver, on the tests' spring model.
#include "IhmRecorder.h"
#include "ModeleRessort.h"

#include "common/Module1.h"
#include "common/Nombres.h"
#include "common/TextesLocalises.h"
#include "core/SystemeCreux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <numeric>
#include <random>

namespace {

std::vector<double> Colonne(matrice& m)
{
    std::vector<double> v;
    for (int64_t r = 1; r <= m.NbLignes; ++r) v.push_back(m.Get(r, 1));
    return v;
}

TEST(ElemFinDefauts, InitialStateAndPlaceholders)
{
    IhmRecorder rec;
    Module1::VersionFichier = 0;
    ModeleRessort m;
    m.iElemFin();
    EXPECT_FALSE(m.bCalcul);
    EXPECT_FALSE(m.bModif);
    EXPECT_EQ(Module1::VersionFichier, 410);
    EXPECT_EQ(m.ampli, 10.0);
    EXPECT_EQ(m.contrainte4, 4.0);
    EXPECT_EQ(m.contrainte5, 1.0);  // the automatic scale
    for (int64_t p : {m.PrefVerifData, m.PrefAffResinit, m.PrefAffNumNoeud, m.PrefAffNumElem, m.PrefAffFext,
                      m.PrefAffReac, m.PrefAffContrainte})
        EXPECT_EQ(p, 1);
    EXPECT_EQ(m.TorCont.size(), 21u);
    for (matrice* x : {static_cast<matrice*>(m.cB.get()), m.cBT.get(), static_cast<matrice*>(m.cCONEC.get()),
                       static_cast<matrice*>(m.cCORG.get()), static_cast<matrice*>(m.cFEXT.get()), m.cIVK.get(),
                       static_cast<matrice*>(m.cREAC.get()), m.cUNO.get(), m.cVEE.get(), m.cVKE.get(),
                       m.cVKG.get(), m.cVKR.get(), m.cD.get()}) {
        EXPECT_EQ(x->NbLignes, 2);
        EXPECT_EQ(x->NbColonnes, 2);
    }
    // The mesher is the meshed kinds' own.
    EXPECT_FALSE(m.cMaillage);
    ElemFin& base = m;
    EXPECT_FALSE(base.ElemFin::DimMatCalcul());
    EXPECT_EQ(base.Maillage(), 1);
    EXPECT_FALSE(m.bModif);
    EXPECT_EQ(rec.beeps, 0);
}

// Equation numbers of three nodes with two dofs, for several support tables.
struct CasNumerotation {
    const char* nom;
    std::vector<std::vector<double>> appuis;
    std::vector<double> ivk;
};

TEST(ElemFinNumerotation, BlockedDofsAndSizesAgree)
{
    const std::vector<CasNumerotation> cas = {
        {"node 1 fully blocked", {{1, 1, 1}}, {-1, -2, 1, 2, 3, 4}},
        {"dof 2 of node 2", {{2, 0, 1}}, {1, 2, 3, -1, 4, 5}},
        {"rows out of node order", {{3, 1, 0}, {1, 0, 1}}, {1, -1, 2, 3, -2, 4}},
        {"node outside the model blocks nothing", {{7, 1, 1}, {2, 1, 0}}, {1, 2, -1, 3, 4, 5}},
        {"flags other than 1", {{1, 0.5, 2}, {2, 1.00000000001, 0.99}}, {1, 2, -1, 3, 4, 5}},
        {"every dof blocked", {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}}, {-1, -2, -3, -4, -5, -6}},
        // Checks off: one node in two rows. Each block shifts the tail of the column.
        {"node in two support rows", {{1, 1, 0}, {1, 1, 0}}, {-2, -1, 1, 2, 3, 4}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        auto m = ChaineRessorts();
        m->Appuis(c.appuis);
        ASSERT_TRUE(m->DimMatCalcul());
        m->ConstIVK();
        EXPECT_EQ(Colonne(*m->cIVK), c.ivk);
        // The sizes follow the numbering: equations 1..neq, blocked -1..-nb.
        const auto& v = c.ivk;
        const int64_t neq = static_cast<int64_t>(std::count_if(v.begin(), v.end(), [](double x) { return x > 0; }));
        const int64_t nb = static_cast<int64_t>(v.size()) - neq;
        EXPECT_EQ(m->NbBlocages(), nb);
        ASSERT_NE(m->Systeme(), nullptr);
        EXPECT_EQ(m->Systeme()->Equations(), neq);
        EXPECT_EQ(m->Systeme()->Charges().size(), size_t(neq));
        EXPECT_EQ(m->cVKR->NbLignes, nb);
        EXPECT_EQ(m->cVKR->NbColonnes, neq);
        EXPECT_EQ(m->cUNO->NbLignes, neq);
        EXPECT_EQ(rec.beeps, 0);
    }
}

TEST(ElemFinAssemblage, SpringChainSystemByHand)
{
    IhmRecorder rec;
    auto m = ChaineRessorts();
    ASSERT_TRUE(m->DimMatCalcul());
    m->ConstIVK();
    m->ConstRaid();
    m->ConstForce();
    // Equations: 2x, 2y, 3x, 3y.
    const double kg[4][5] = {{300, 0, -200, 0, 0},
                             {0, 100, 0, -50, 0},
                             {-200, 0, 200, 0, 10},
                             {0, -50, 0, 50, 5}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(c < 4 ? m->Systeme()->Val(r + 1, c + 1) : m->Systeme()->Charges()[size_t(r)], kg[r][c])
                << r << "," << c;
    const double kr[2][4] = {{-100, 0, 0, 0}, {0, -50, 0, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m->cVKR->Get(r + 1, c + 1), kr[r][c]);
    EXPECT_EQ(rec.beeps, 0);
}

TEST(ElemFinAssemblage, LoadsOnBlockedDofsAndSelfWeight)
{
    IhmRecorder rec;
    auto m = ChaineRessorts();
    m->Charges({{1, 7, 7}, {3, 10, 5}});
    m->Pesanteur = 1;
    ASSERT_TRUE(m->DimMatCalcul());
    // Node 2 had no load row: one added at the end; nodes 1 and 3 changed in place.
    ASSERT_EQ(m->NFEXT, 3);
    EXPECT_EQ(m->cFEXT->Get(1, 3), 7 - 3.9);
    EXPECT_EQ(m->cFEXT->Get(2, 3), 5 - 3.9);
    EXPECT_EQ(m->cFEXT->Get(3, 1), 2);
    EXPECT_EQ(m->cFEXT->Get(3, 3), -7.8);
    m->ConstIVK();
    m->ConstRaid();
    m->ConstForce();
    EXPECT_EQ(m->Systeme()->Charges(), (std::vector<double>{0.0, -7.8, 10.0, 5 - 3.9}));
}

TEST(ElemFinAssemblage, ElementOnMissingNodeIsAbsorbed)
{
    IhmRecorder rec;
    auto m = ChaineRessorts();
    m->Ressorts({{1, 2, 100, 50}, {2, 3, 200, 50}, {3, 9, 1000, 1000}});
    m->PrefVerifData = 0;
    m->CalculSysteme();
    // The missing node's dofs read as blocked (with a beep each): only the stray
    // spring's term on node 3 itself stays. By hand along X: 300 u2 - 200 u3 = 0 and
    // -200 u2 + 1200 u3 = 10, so u3 = 3/320.
    EXPECT_GT(rec.beeps, 1);
    ASSERT_TRUE(m->bCalcul);
    EXPECT_NEAR(m->FindDeplacement(3, 1), 3.0 / 320, 1e-15);
    EXPECT_NEAR(m->FindDeplacement(2, 1), 2.0 / 320, 1e-15);
}

TEST(ElemFinCalcul, SolvesTheChainWithItsStages)
{
    IhmRecorder rec;
    rec.ticks = 1000;
    rec.ticksStep = 2;
    auto m = ChaineRessorts();
    EXPECT_EQ(m->CalculSysteme(), 1);
    EXPECT_TRUE(m->bCalcul);
    EXPECT_NEAR(m->FindDeplacement(2, 1), 0.1, 1e-12);
    EXPECT_NEAR(m->FindDeplacement(2, 2), 0.1, 1e-12);
    EXPECT_NEAR(m->FindDeplacement(3, 1), 0.15, 1e-12);
    EXPECT_NEAR(m->FindDeplacement(3, 2), 0.2, 1e-12);
    EXPECT_EQ(m->FindDeplacement(1, 1), 0.0);
    // Reactions from the coupling rows: cVKR u - F at node 1.
    double rx = 0, ry = 0;
    for (int64_t j = 1; j <= 4; ++j) {
        rx += m->cVKR->Get(1, j) * m->cUNO->Get(j, 1);
        ry += m->cVKR->Get(2, j) * m->cUNO->Get(j, 1);
    }
    EXPECT_NEAR(rx - m->FindFext(1, 1), -10, 1e-9);
    EXPECT_NEAR(ry - m->FindFext(1, 2), -5, 1e-9);

    EXPECT_EQ(rec.Alerts(), std::vector<std::string>{"Beep"});
    EXPECT_FALSE(rec.progressVisible);
    EXPECT_EQ(m->TempsCalcul, 2);  // the start and the end each read the ticks once
    const std::vector<std::string> etapes = {
        "ProgressBegin", "ProgressText:" + Module1::Message01(), "ProgressShow",
        "ProgressText:" + Module1::Message02(), "ProgressShow", "DoEvents",
        "ProgressText:" + Module1::Message03(), "ProgressRefresh", "DoEvents"};
    std::vector<std::string> vus;
    for (const auto& e : rec.events)
        if (vus.size() < etapes.size()) vus.push_back(e);
    EXPECT_EQ(vus, etapes);
    EXPECT_EQ(rec.events.back(), "ProgressHide");

    // A second run rebuilds everything and gives the same numbers.
    const auto avant = Colonne(*m->cUNO);
    EXPECT_EQ(m->CalculSysteme(), 1);
    EXPECT_EQ(Colonne(*m->cUNO), avant);
}

TEST(ElemFinCalcul, FailuresLeaveNoResults)
{
    struct Cas {
        const char* nom;
        int64_t verif;
        std::vector<std::vector<double>> appuis;
        // The springs when not those of the chain.
        std::vector<std::vector<double>> ressorts;
        int64_t resultat;
        std::vector<std::string> alertes;
    };
    const std::string b = "Beep";
    const std::vector<Cas> cas = {
        {"refused by the checks", 1, {}, {}, 0, {b, "MsgBox:" + Module1::erreur30()}},
        // Free along Y: the whole chain slides, refused before the solve.
        {"free as a rigid body, checks off", 0, {{1, 1, 0}}, {}, 0,
         {b, "MsgBox:" + Module1::erreur62() + Module1::MouvementTranslation() + "Y"}},
        // Node 3 hangs on a spring without stiffness along Y: a mechanism within the
        // chain, that the solver meets as a zero pivot.
        {"mechanism within, checks off", 0, {{1, 1, 1}}, {{1, 2, 100, 50}, {2, 3, 200, 0}}, 1,
         {b, "MsgBox:" + Module1::erreur70() + "3, 2"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        IhmRecorder rec;
        rec.ticksStep = 3;
        auto m = ChaineRessorts();
        ASSERT_EQ(m->CalculSysteme(), 1);  // a good run first
        ASSERT_TRUE(m->bCalcul);
        rec.Clear();
        m->Appuis(c.appuis);
        if (!c.ressorts.empty()) m->Ressorts(c.ressorts);
        m->PrefVerifData = c.verif;
        EXPECT_EQ(m->CalculSysteme(), c.resultat);
        EXPECT_FALSE(m->bCalcul);
        // The sparse system goes with the calculation, whatever way it ended.
        EXPECT_EQ(m->Systeme(), nullptr);
        EXPECT_EQ(rec.Alerts(), c.alertes);
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_EQ(m->TempsCalcul, 3);
        // The solution is solved into cUNO: a system the solver refuses leaves it as
        // sized, all 0.
        if (c.resultat == 1) {
            for (int64_t r = 1; r <= m->cUNO->NbLignes; ++r) EXPECT_EQ(m->cUNO->Get(r, 1), 0.0) << r;
        }
    }
}

// A kind whose factors cannot be had: refused once the ordering tells their size,
// before they are allocated. Its computation model is a ring of 300000 springs with as
// many chords between nodes drawn at random, node 1 held: a random graph has no small
// separators, and its factors would take some tens of gigabytes whatever the ordering.
class ModeleEnorme : public ModeleRessort {
public:
    void ConstDonnees() override
    {
        ModeleRessort::ConstDonnees();
        NNT = 300000;
        NELT = 2 * NNT;
        cCONEC->iArray(NELT, 4);
        std::mt19937 gen(7);
        std::uniform_int_distribution<int64_t> noeud(1, NNT);
        for (int64_t k = 1; k <= NELT; ++k) {
            cCONEC->Put(k, 1, double(k <= NNT ? k : noeud(gen)));
            cCONEC->Put(k, 2, double(k <= NNT ? k % NNT + 1 : noeud(gen)));
            cCONEC->Put(k, 3, 1.0);
            cCONEC->Put(k, 4, 1.0);
        }
    }
};

TEST(ElemFinCalcul, SystemTooLargeReportsMemory)
{
    IhmRecorder rec;
    ModeleEnorme m;
    m.iElemFin();
    m.Noeuds({{0, 0}, {1, 0}, {2, 0}});
    m.Ressorts({{1, 2, 100, 50}, {2, 3, 200, 50}});
    m.Appuis({{1, 1, 1}});
    m.Charges({{3, 10, 5}});
    EXPECT_EQ(m.CalculSysteme(), 0);
    EXPECT_FALSE(m.bCalcul);
    EXPECT_EQ(m.Systeme(), nullptr);
    EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur06()}));
    EXPECT_FALSE(rec.progressVisible);
}

// A kind whose memory runs out on the way, in its sizing or while its elements are
// assembled: reported like a system too large, never the end of the program.
class ModeleSansMemoire : public ModeleRessort {
public:
    bool auDimensionnement = false;
    bool DimMatCalcul() override
    {
        if (auDimensionnement) throw std::bad_alloc();
        return ModeleRessort::DimMatCalcul();
    }
    void CalculKe(int64_t e) override
    {
        if (e == 2) throw std::bad_alloc();
        ModeleRessort::CalculKe(e);
    }
};

TEST(ElemFinCalcul, MemoryRefusedOnTheWayReportsMemory)
{
    for (bool auDimensionnement : {true, false}) {
        SCOPED_TRACE(auDimensionnement ? "sizing" : "assembly");
        IhmRecorder rec;
        rec.ticksStep = 4;
        ModeleSansMemoire m;
        m.iElemFin();
        m.auDimensionnement = auDimensionnement;
        m.Noeuds({{0, 0}, {1, 0}, {2, 0}});
        m.Ressorts({{1, 2, 100, 50}, {2, 3, 200, 50}});
        m.Charges({{3, 10, 5}});
        m.Appuis({{1, 1, 1}});
        m.bCalcul = true;
        EXPECT_EQ(m.CalculSysteme(), 0);
        EXPECT_FALSE(m.bCalcul);
        EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur06()}));
        EXPECT_FALSE(rec.progressVisible);
        EXPECT_EQ(m.TempsCalcul, 4);
    }
}

// The safety check runs whatever the check preference: a load or a support on a node
// outside the table (1e300 included, which saturates to the largest whole number),
// two supports on one node and a non-finite load are refused with the data checks'
// messages and row numbers, before anything is sized.
TEST(ElemFinCalcul, SafetyCheckRefusesWhateverThePreference)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Cas {
        const char* nom;
        std::vector<std::vector<double>> charges, appuis;
        std::vector<std::string> alertes;
    };
    auto un = [](const std::string& t, int64_t n) {
        IhmRecorder r;
        Module1::AfficheErreurNum(t, n);
        return std::vector<std::string>{"Beep", r.events.back()};
    };
    auto deux = [](const std::string& t, int64_t a, int64_t b) {
        IhmRecorder r;
        Module1::AfficheErreurNum2(t, a, b);
        return std::vector<std::string>{"Beep", r.events.back()};
    };
    std::vector<Cas> cas = {
        {"load on node 9 of 3", {{3, 10, 5}, {9, 1, 1}}, {{1, 1, 1}}, un(Module1::erreur20(), 2)},
        {"load on node 4 of 3", {{3, 10, 5}, {4, 1, 1}}, {{1, 1, 1}}, un(Module1::erreur20(), 2)},
        {"load on node 0", {{0.9, 10, 5}}, {{1, 1, 1}}, un(Module1::erreur20(), 1)},
        {"load on node 1e300", {{1e300, 10, 5}}, {{1, 1, 1}}, un(Module1::erreur20(), 1)},
        {"load on node -1e300", {{-1e300, 10, 5}}, {{1, 1, 1}}, un(Module1::erreur20(), 1)},
        {"support on node 7", {{3, 10, 5}}, {{1, 1, 1}, {7, 1, 1}}, un(Module1::erreur08(), 2)},
        {"support on node 4 of 3", {{3, 10, 5}}, {{1, 1, 1}, {4, 1, 1}}, un(Module1::erreur08(), 2)},
        {"support on node 0", {{3, 10, 5}}, {{-0.5, 1, 1}, {1, 1, 1}}, un(Module1::erreur08(), 1)},
        {"support on node 1e300", {{3, 10, 5}}, {{1e300, 1, 1}, {1, 1, 1}}, un(Module1::erreur08(), 1)},
        {"two supports on node 1", {{3, 10, 5}}, {{1, 1, 0}, {2, 0, 0}, {1, 0, 1}}, deux(Module1::erreur07(), 1, 3)},
        {"infinite load", {{3, 10, -inf}}, {{1, 1, 1}}, un(Module1::erreur01(), 1)},
        {"NaN load", {{2, 0, 0}, {3, std::nan(""), 5}}, {{1, 1, 1}}, un(Module1::erreur01(), 2)},
    };
    for (int64_t verif : {0, 1})
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (verif ? ", checks on" : ", checks off"));
            IhmRecorder rec;
            auto m = ChaineRessorts();
            m->Charges(c.charges);
            m->Appuis(c.appuis);
            m->PrefVerifData = verif;
            EXPECT_EQ(m->CalculSysteme(), 0);
            EXPECT_FALSE(m->bCalcul);
            EXPECT_EQ(rec.Alerts(), c.alertes);
            EXPECT_EQ(m->NNT, 0);  // nothing was sized
        }
}

// A load row of the computation table on a node outside it reaches no equation,
// whatever its number: a beep per dof, as a checked read outside cIVK gives.
TEST(ElemFinAssemblage, LoadOnANodeOutsideReachesNoEquation)
{
    for (double n : {0.0, 4.0, 1e300, -1e300, std::nan("")}) {
        SCOPED_TRACE(n);
        IhmRecorder rec;
        auto m = ChaineRessorts();
        ASSERT_TRUE(m->DimMatCalcul());
        m->ConstIVK();
        m->cFEXT->Put(1, 1, n);
        rec.Clear();
        m->ConstForce();
        EXPECT_EQ(rec.beeps, 2);
        for (const double f : m->Systeme()->Charges()) EXPECT_EQ(f, 0.0);
        EXPECT_EQ(m->FindDeplacement(INT64_MAX, 1), 0.0);
    }
}

// The self weight and the load lookup go through a node-to-row map: it answers as
// the scan of the rows does (the node truncated toward zero for both; addPoids adds to
// the node's first row, FindFext sums all its rows) and follows the table when the
// table is changed behind it.
TEST(ElemFinAssemblage, LoadRowMapAnswersAsTheScan)
{
    IhmRecorder rec;
    auto m = ChaineRessorts();
    m->Charges({{2.7, 1, 1}, {3, 10, 5}, {2, 4, 4}});
    m->Pesanteur = 1;
    ASSERT_TRUE(m->DimMatCalcul());
    // Node 1 had no row: appended; node 2's weight went to row 1 (2.7 truncates to 2).
    ASSERT_EQ(m->NFEXT, 4);
    EXPECT_EQ(m->cFEXT->Get(1, 3), 1 - 3.9 - 3.9);
    EXPECT_EQ(m->cFEXT->Get(3, 3), 4.0);
    EXPECT_EQ(m->cFEXT->Get(4, 1), 1.0);
    EXPECT_EQ(m->cFEXT->Get(4, 3), -3.9);
    // Node 2 is rows 1 and 3, as the system is given it.
    EXPECT_EQ(m->FindFext(2, 1), 1.0 + 4.0);
    EXPECT_EQ(m->FindFext(2, 2), (1 - 3.9 - 3.9) + 4.0);
    EXPECT_EQ(m->FindFext(3, 2), 5 - 3.9);
    EXPECT_EQ(m->FindFext(1, 2), -3.9);
    // Changed in place: the map follows.
    m->cFEXT->Put(3, 1, 5);
    EXPECT_EQ(m->FindFext(2, 1), 1.0);
    EXPECT_EQ(m->FindFext(5, 1), 4.0);
    // A second calculation copies new user loads into the same table.
    m->Charges({{1, 7, 7}});
    ASSERT_TRUE(m->DimMatCalcul());
    EXPECT_EQ(m->NFEXT, 3);
    EXPECT_EQ(m->FindFext(1, 2), 7 - 3.9);
    EXPECT_EQ(m->FindFext(3, 2), -3.9);
    EXPECT_EQ(rec.beeps, 0);
}

// A chain of 70,000 springs has 139,998 equations: as a dense block its system
// would take some 157 GB, its sparse triangle and factors a few megabytes. The memory
// check prices those, so it is solved. By hand: every spring carries the end load, so node k moves
// (k - 1) F / k_spring along each axis.
TEST(ElemFinCalcul, LongChainIsPricedByItsNonZerosNotAsDense)
{
    IhmRecorder rec;
    const int64_t n = 70000;
    auto m = std::make_shared<ModeleRessort>();
    m->iElemFin();
    m->NNTu = n;
    m->cCORGu->iArray(n, 2);
    for (int64_t i = 1; i <= n; ++i) m->cCORGu->Put(i, 1, double(i));
    m->NELTu = n - 1;
    m->cCONECu->iArray(n - 1, 4);
    for (int64_t i = 1; i < n; ++i) {
        m->cCONECu->Put(i, 1, double(i));
        m->cCONECu->Put(i, 2, double(i + 1));
        m->cCONECu->Put(i, 3, 400.0);
        m->cCONECu->Put(i, 4, 800.0);
    }
    m->Charges({{double(n), 2, -4}});
    m->Appuis({{1, 1, 1}});
    ASSERT_EQ(m->CalculSysteme(), 1);
    ASSERT_TRUE(m->bCalcul);
    for (int64_t k : {int64_t{2}, int64_t{1001}, n}) {
        EXPECT_NEAR(m->FindDeplacement(k, 1), (k - 1) * 2.0 / 400, 1e-9 * k);
        EXPECT_NEAR(m->FindDeplacement(k, 2), (k - 1) * -4.0 / 800, 1e-9 * k);
    }
}

// Random plane networks of springs: the solution balances the loads at every free
// dof, the element forces being computed here from the springs themselves.
TEST(ElemFinCalcul, EquilibriumOfRandomNetworks)
{
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> k(10, 1000), f(-50, 50);
    for (int essai = 0; essai < 5; ++essai) {
        IhmRecorder rec;
        const int n = 40;
        auto m = std::make_shared<ModeleRessort>();
        m->iElemFin();
        std::vector<std::vector<double>> noeuds, ressorts, charges;
        for (int i = 1; i <= n; ++i) noeuds.push_back({double(i), double(i % 7)});
        for (int i = 1; i < n; ++i) ressorts.push_back({double(i), double(i + 1), k(gen), k(gen)});
        for (int i = 1; i + 5 <= n; i += 3) ressorts.push_back({double(i), double(i + 5), k(gen), k(gen)});
        for (int i = 2; i <= n; i += 2) charges.push_back({double(i), f(gen), f(gen)});
        m->Noeuds(noeuds);
        m->Ressorts(ressorts);
        m->Charges(charges);
        m->Appuis({{1, 1, 1}, {double(n), 0, 1}});
        ASSERT_EQ(m->CalculSysteme(), 1);
        ASSERT_TRUE(m->bCalcul);
        std::vector<double> r(2 * n + 2, 0.0);
        for (const auto& c : charges) {
            r[2 * size_t(c[0]) - 2] += c[1];
            r[2 * size_t(c[0]) - 1] += c[2];
        }
        double normeF = 0;
        for (double x : r) normeF += x * x;
        for (const auto& s : ressorts)
            for (int d = 1; d <= 2; ++d) {
                const auto a = int64_t(s[0]), b = int64_t(s[1]);
                const double t = s[1 + d] * (m->FindDeplacement(b, d) - m->FindDeplacement(a, d));
                r[2 * size_t(a) - 3 + d] += t;
                r[2 * size_t(b) - 3 + d] -= t;
            }
        double res = 0;
        for (int i = 1; i <= n; ++i)
            for (int d = 1; d <= 2; ++d) {
                const int64_t eq = int64_t(m->cIVK->Get(2 * (i - 1) + d, 1));
                if (eq > 0) res += r[size_t(2 * i - 3 + d)] * r[size_t(2 * i - 3 + d)];
            }
        EXPECT_LT(std::sqrt(res) / std::sqrt(normeF), 1e-12);
    }
}

// The assembly straight on the storage gives what AjoutCoef, one checked coefficient
// at a time, gives.
TEST(ElemFinAssemblage, DirectAssemblyMatchesCheckedPath)
{
    IhmRecorder rec;
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> k(-5, 5);
    auto m = std::make_shared<ModeleRessort>();
    m->iElemFin();
    std::vector<std::vector<double>> noeuds, ressorts;
    for (int i = 1; i <= 12; ++i) noeuds.push_back({double(i), 0});
    for (int i = 0; i < 30; ++i)
        ressorts.push_back({double(1 + gen() % 12), double(1 + gen() % 12), k(gen), k(gen)});
    m->Noeuds(noeuds);
    m->Ressorts(ressorts);
    m->Appuis({{3, 1, 0}, {5, 0, 1}, {9, 1, 1}});
    ASSERT_TRUE(m->DimMatCalcul());
    m->ConstIVK();
    m->ConstRaid();
    const SystemeCreux direct = *m->Systeme();
    matrice reac;
    reac.imatrice(m->cVKR->NbLignes, m->cVKR->NbColonnes);
    reac.Copie(*m->cVKR);
    ASSERT_TRUE(m->DimMatCalcul());
    m->ConstIVK();
    for (int64_t e = 1; e <= m->NELT; ++e) {
        m->CalculKe(e);
        for (int64_t i = 1; i <= 2; ++i)
            for (int64_t j = 1; j <= 2; ++j)
                for (int64_t kk = 1; kk <= 2; ++kk)
                    for (int64_t l = 1; l <= 2; ++l)
                        m->AjoutCoef(2 * (int64_t(m->cCONEC->Get(e, i)) - 1) + j,
                                     2 * (int64_t(m->cCONEC->Get(e, kk)) - 1) + l,
                                     m->cVKE->Get(2 * (i - 1) + j, 2 * (kk - 1) + l));
    }
    EXPECT_GT(direct.Cellules(), direct.Equations());
    EXPECT_EQ(direct.Lignes(), m->Systeme()->Lignes());
    EXPECT_EQ(direct.Valeurs(), m->Systeme()->Valeurs());
    for (int64_t r = 1; r <= reac.NbLignes; ++r)
        for (int64_t c = 1; c <= reac.NbColonnes; ++c) ASSERT_EQ(reac.Get(r, c), m->cVKR->Get(r, c));
    EXPECT_EQ(rec.beeps, 0);
}

} // namespace
