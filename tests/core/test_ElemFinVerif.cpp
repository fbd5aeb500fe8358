// Data checks: each fault with its messages and row numbers, through the recorder.
#include "IhmRecorder.h"
#include "ModeleRessort.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"

#include <gtest/gtest.h>

#include "common/Nombres.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

// The recorder notes a message box as "MsgBox:" and its text, so expected texts need the same
// prefix to compare equal.
std::string Msg(const std::string& t) { return "MsgBox:" + t; }
// The refusal of loads too small, with the rows it names.
std::string Tiny(const std::string& ponctuelles, const std::string& reparties = "")
{
    std::string t = Module1::ChargesTropPetites();
    // The text must contain %1: if find returned npos, replace would throw std::out_of_range.
    t.replace(t.find("%1"), 2, "1e-292");
    if (!ponctuelles.empty()) t += " Point loads: " + ponctuelles;
    // The separator depends on what comes before: Tiny("", "2") ends in " Distributed loads: 2",
    // while after point loads a full stop comes first.
    if (!reparties.empty()) t += (ponctuelles.empty() ? " " : ". ") + std::string("Distributed loads: ") + reparties;
    return t;
}
// The one-number message as the shared routine shows it.
std::string Msg1(const std::string& t, int64_t n)
{
    // The expected text is made by the routine that shows it, so a change in how it joins text and
    // number needs no change here. The message is the last event, after any beep.
    IhmRecorder rec;
    Module1::AfficheErreurNum(t, n);
    return rec.events.back();
}

// A triangle model sharing the spring model's tables (three nodes per element).
class ModeleTriangles : public ModeleRessort {
public:
    void iElemFin() override
    {
        // The base goes first so that the three nodes per element set next stand, whatever NNEL it
        // chose.
        ModeleRessort::iElemFin();
        NNEL = 3;
    }
};

// One row of the table: prepare spoils a sound model, then check is called through its member
// pointer. The result and the messages are separate expectations, because a warning shows a
// message and still returns true.
struct CasVerif {
    const char* nom;
    std::function<void(ModeleRessort&)> prepare;
    bool (ElemFin::*check)();
    bool attendu;
    std::vector<std::string> messages;  // expected MsgBox texts (a beep before each)
    bool triangles = false;
};

TEST(ElemFinVerif, EachCheckWithItsMessages)
{
    using E = ElemFin;
    IhmRecorder r0;
    // The two-number message text, as the recorder sees it.
    auto two = [](const std::string& t, int64_t a, int64_t b) {
        IhmRecorder rec;
        Module1::AfficheErreurNum2(t, a, b);
        return rec.events.back();
    };
    const std::vector<CasVerif> cas = {
        {"one node", [](ModeleRessort& m) { m.Noeuds({{0, 0}}); }, &E::VerifNoeud, false, {Msg(Module1::erreur27())}},
        {"nodes 1e-11 apart", [](ModeleRessort& m) { m.Noeuds({{0, 0}, {0, 0.00000000001}}); }, &E::VerifNoeud,
         false, {two(Module1::erreur04(), 1, 2)}},
        {"lowest pair first", [](ModeleRessort& m) { m.Noeuds({{0, 0}, {5, 5}, {0, 0}, {5, 5}}); }, &E::VerifNoeud,
         false, {two(Module1::erreur04(), 1, 3)}},
        {"distinct nodes", [](ModeleRessort& m) { m.Noeuds({{0, 0}, {0, 1e-9}}); }, &E::VerifNoeud, true, {}},
        {"a NaN coordinate named before twin nodes",
         [](ModeleRessort& m) { m.Noeuds({{0, 0}, {std::nan(""), 0}, {0, 0}, {1, -HUGE_VAL}}); }, &E::VerifNoeud,
         false, {Msg1(Module1::erreur01(), 2)}},
        {"an infinite coordinate", [](ModeleRessort& m) { m.Noeuds({{0, 0}, {1, 0}, {2, HUGE_VAL}}); },
         &E::VerifNoeud, false, {Msg1(Module1::erreur01(), 3)}},
        {"no element", [](ModeleRessort& m) { m.Ressorts({}); }, &E::VerifElem, false, {Msg(Module1::erreur28())}},
        {"bars reversed", [](ModeleRessort& m) { m.Ressorts({{1, 2, 1, 1}, {2, 1, 1, 1}}); }, &E::VerifElem, false,
         {two(Module1::erreur05(), 1, 2)}},
        {"both nodes equal",
         [](ModeleRessort& m) {
             // Five nodes make node 4 a valid number, so the only fault left is that both ends are
             // the same.
             m.Noeuds({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
             m.Ressorts({{4, 4, 1, 1}});
         },
         &E::VerifElem, false, {Msg1(Module1::erreur17(), 1)}},
        {"node beyond the table", [](ModeleRessort& m) { m.Ressorts({{1, 7, 1, 1}}); }, &E::VerifElem, false,
         {Msg1(Module1::erreur17(), 1)}},
        {"last faulty element reported",
         [](ModeleRessort& m) { m.Ressorts({{1, 2, 1, 1}, {0, 2, 1, 1}, {2, 3, 1, 1}, {3, 9, 1, 1}}); }, &E::VerifElem,
         false, {Msg1(Module1::erreur17(), 4)}},
        {"triangles in two orders",
         [](ModeleRessort& m) { m.Ressorts({{1, 2, 3, 0}, {3, 2, 1, 0}}); }, &E::VerifElem, false,
         {Msg1(Module1::Erreur12(), 2), two(Module1::erreur05(), 1, 2)}, true},
        {"clockwise triangle only warns",
         [](ModeleRessort& m) {
             // Taken in the order 1, 3, 2 the corners are (0, 0), (0, 1), (1, 0): the signed area
             // is -1/2, hence the warning without a refusal.
             m.Noeuds({{0, 0}, {1, 0}, {0, 1}});
             m.Ressorts({{1, 3, 2, 0}});
         },
         &E::VerifElem, true, {Msg1(Module1::Erreur12(), 1)}, true},
        {"no load at all warns", [](ModeleRessort& m) { m.Charges({}); }, &E::VerifFext, true,
         {Msg(Module1::erreur29())}},
        {"distributed loads only",
         [](ModeleRessort& m) {
             // Both rows hold zeros. Having rows at all is enough to avoid the warning about no
             // load, and an exact zero does not count as a load too small.
             m.Charges({});
             m.Reparties({{1, 0, 0}, {2, 0, 0}});
         },
         &E::VerifFext, true, {}},
        {"loads 5, 5, 99",
         [](ModeleRessort& m) {
             // With ten nodes, 5 is valid and 99 is not, so rows 1 and 2 form a pair and row 3 is
             // out of range. Both are reported, the pair first.
             std::vector<std::vector<double>> n;
             for (int i = 0; i < 10; ++i) n.push_back({double(i), 0});
             m.Noeuds(n);
             m.Charges({{5, 1, 0}, {5, 1, 0}, {99, 1, 0}});
         },
         &E::VerifFext, false, {two(Module1::erreur19(), 1, 2), Msg1(Module1::erreur20(), 3)}},
        {"loads below the normal doubles",
         [](ModeleRessort& m) { m.Charges({{2, 1e-310, 0}, {3, 0, -4e-320}}); }, &E::VerifFext, false,
         {Msg(Tiny("1, 2"))}},
        {"a tiny load beside a normal one", [](ModeleRessort& m) { m.Charges({{2, 1e-310, 0}, {3, 0, 1}}); },
         &E::VerifFext, true, {}},
        {"a NaN load beside a tiny one is left to the value check",
         [](ModeleRessort& m) { m.Charges({{2, 1e-310, 0}, {3, std::nan(""), 0}}); }, &E::VerifFext, true, {}},
        {"a tiny load with the weight on",
         [](ModeleRessort& m) {
             m.Charges({{2, 1e-310, 0}});
             // The weight loads the model as well, so the tiny point load is no longer the only
             // load and is let through.
             m.Pesanteur = 1;
         },
         &E::VerifFext, true, {}},
        {"tiny distributed loads only",
         [](ModeleRessort& m) {
             // Only row 2 is named: 1e-300 is below the 1e-292 limit, while the zeros of row 1 are
             // not tiny loads.
             m.Charges({});
             m.Reparties({{1, 0, 0}, {2, 0, 1e-300}});
         },
         &E::VerifFext, false, {Msg(Tiny("", "2"))}},
        {"loads 9, 2, 8 of 5 nodes",
         [](ModeleRessort& m) {
             // Rows 1 and 3 are both out of range and the last one is named. The distributed loads
             // of the next case hold the same numbers but name row 1, because their pair pass
             // looks at its own row again before comparing.
             m.Noeuds({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
             m.Charges({{9, 1, 0}, {2, 1, 0}, {8, 1, 0}});
         },
         &E::VerifFext, false, {Msg1(Module1::erreur20(), 3)}},
        {"distributed loads 9, 2, 8 of 5 elements",
         [](ModeleRessort& m) {
             m.Ressorts({{1, 2, 1, 1}, {2, 3, 1, 1}, {1, 3, 1, 1}, {1, 2, 2, 2}, {2, 3, 2, 2}});
             m.Reparties({{9, 0, 0}, {2, 0, 0}, {8, 0, 0}});
         },
         &E::VerifFrep, false, {Msg1(Module1::erreur25(), 1)}},
        {"two distributed loads on one element", [](ModeleRessort& m) { m.Reparties({{2, 0, 0}, {2, 1, 0}}); },
         &E::VerifFrep, false, {two(Module1::erreur26(), 1, 2)}},
        {"no support", [](ModeleRessort& m) { m.Appuis({}); }, &E::Verifreac, false, {Msg(Module1::erreur30())}},
        {"half blocks do not add up", [](ModeleRessort& m) { m.Appuis({{1, 0.5, 1}, {2, 0.5, 0}}); },
         &E::Verifreac, false, {Msg(Module1::erreur21())}},
        {"blocked along X only", [](ModeleRessort& m) { m.Appuis({{1, 1, 0}}); }, &E::Verifreac, false,
         {Msg(Module1::erreur22())}},
        {"two supports on a node, one outside",
         [](ModeleRessort& m) { m.Appuis({{1, 1, 0}, {1, 0, 1}, {4, 1, 1}}); }, &E::Verifreac, false,
         {two(Module1::erreur07(), 1, 2), Msg1(Module1::erreur08(), 3)}},
        {"the example passes", [](ModeleRessort&) {}, &E::VerifData, true, {}},
        {"first failing check only",
         [](ModeleRessort& m) {
             // Twin nodes and missing supports are two faults, but VerifData stops at the node
             // check, so the support message must not appear.
             m.Noeuds({{0, 0}, {0, 0}, {2, 0}});
             m.Appuis({});
         },
         &E::VerifData, false, {two(Module1::erreur04(), 1, 2)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<ModeleRessort> m;
        if (c.triangles) {
            // iElemFin is virtual, so NNEL becomes 3 here. The default triangle 1, 2, 3 runs
            // counterclockwise with area +1/2 and adds no warning of its own to the cases.
            m = std::make_shared<ModeleTriangles>();
            m->iElemFin();
            m->Noeuds({{0, 0}, {1, 0}, {1, 1}});
            m->Ressorts({{1, 2, 3, 0}});
            m->Charges({{3, 10, 5}});
            m->Appuis({{1, 1, 1}});
        } else {
            m = ChaineRessorts();
        }
        c.prepare(*m);
        // Created after prepare, so that only what the check itself shows is recorded.
        IhmRecorder rec;
        EXPECT_EQ(((*m).*(c.check))(), c.attendu);
        std::vector<std::string> attendus;
        for (const auto& t : c.messages) {
            attendus.push_back("Beep");
            attendus.push_back(t);
        }
        // The whole list is compared: a missing, extra or misplaced message fails the case even
        // when the returned value is right.
        EXPECT_EQ(rec.Alerts(), attendus);
    }
}

} // namespace

namespace {

// The node check comparing every pair, as the rules state it.
bool NoeudsParPaires(ElemFin& m)
{
    if (m.NNTu < 2) {
        Module1::AfficheErreur(Module1::erreur27());
        return false;
    }
    // The number of coordinates compared is held between 1 and 3, so an NDIM of 0 compares X alone
    // and one above 3 reads no fourth column.
    const int64_t nd = m.NDIM >= 3 ? 3 : (m.NDIM == 2 ? 2 : 1);
    // Every coordinate a number first, the first node that has one that is not named.
    for (int64_t i = 1; i <= m.NNTu; ++i)
        for (int64_t d = 1; d <= nd; ++d)
            if (!std::isfinite(m.cCORGu->Get(i, d))) {
                Module1::AfficheErreurNum(Module1::erreur01(), i);
                return false;
            }
    // Pairs go by lowest first node, then lowest second, and the first match ends the scan: with
    // nodes 1 and 3 equal and 2 and 4 equal, 1 and 3 are named.
    for (int64_t i = 1; i <= m.NNTu - 1; ++i)
        for (int64_t j = i + 1; j <= m.NNTu; ++j) {
            bool meme = true;
            for (int64_t d = 1; d <= nd; ++d)
                meme = meme && Module1::EgalApprox(m.cCORGu->Get(i, d), m.cCORGu->Get(j, d));
            if (meme) {
                Module1::AfficheErreurNum2(Module1::erreur04(), i, j);
                return false;
            }
        }
    return true;
}

// The element check comparing every pair, as the rules state it.
bool ElementsParPaires(ElemFin& m)
{
    const int64_t N = m.NELTu, nel = m.NNEL;
    if (N < 1) {
        Module1::AfficheErreur(Module1::erreur28());
        return false;
    }
    // Columns read for the pair test, between 1 and 3: elements of four nodes are refused further
    // down and their fourth column is not read.
    const int64_t lus = nel < 1 ? 1 : (nel > 3 ? 3 : nel);
    // The table holds doubles, and the part after the point is dropped before a node number is
    // used.
    auto noeud = [&](int64_t e, int64_t c) { return TronqueVersZero(m.cCONECu->Get(e, c)); };
    auto impossible = [&](int64_t n) { return n < 1 || n > m.NNTu; };
    // Two elements are the same when one's nodes are a reordering of the other's. Sorting first
    // lets next_permutation go through every order, at most 3! = 6: 3, 2, 1 sorted is 1, 2, 3 and
    // matches at once.
    auto memes = [&](int64_t a, int64_t b) {
        std::vector<int64_t> x, y;
        for (int64_t c = 1; c <= lus; ++c) {
            x.push_back(noeud(a, c));
            y.push_back(noeud(b, c));
        }
        std::sort(y.begin(), y.end());
        do
            if (x == y) return true;
        while (std::next_permutation(y.begin(), y.end()));
        return false;
    };
    // Row numbers start at 1, so 0 means that no fault or no pair has been found yet.
    int64_t fautif = 0, p1 = 0, p2 = 0;
    // A first pass over column 1 alone. It keeps the last faulty row, which the main loop may
    // still replace.
    for (int64_t j = 1; j <= N; ++j)
        if (impossible(noeud(j, 1))) fautif = j;
    for (int64_t i = 1; i <= N; ++i) {
        bool faute = false;
        for (int64_t c = 2; c <= std::min<int64_t>(nel, 3); ++c) {
            faute = faute || impossible(noeud(i, c));
            // A node repeated within one element is a fault too, even when its number is in range.
            for (int64_t d = 1; d < c; ++d) faute = faute || noeud(i, c) == noeud(i, d);
        }
        // The row in hand replaces any fault noted before, even one further down. The stop test
        // comes after it, so once a pair and a fault are known, the next row can still become the
        // one named.
        if (faute) fautif = i;
        if (p1 != 0 && fautif != 0) break;
        // Tested inside the loop, so it ends the check at the first element. The other messages
        // wait until after the loops, so this one is shown alone.
        if (nel > 3) {
            Module1::AfficheErreur(Module1::erreur18());
            return false;
        }
        for (int64_t k = i + 1; k <= N; ++k) {
            // Each row compared is also checked for range. For (1, 2), (0, 2), (2, 3), (3, 9) on
            // three nodes, the first pass notes row 2, then comparing 1 with 4 notes row 4.
            for (int64_t c = 1; c <= lus; ++c)
                if (impossible(noeud(k, c))) fautif = k;
            // A later pair replaces an earlier one as long as no fault is known: three identical
            // elements give 1-2, 1-3, then 2-3, and 2-3 is reported.
            if (memes(i, k)) {
                p1 = i;
                p2 = k;
            }
            // Leaves the inner loop only; the outer one stops at its own test, after looking at
            // one more row.
            if (p1 != 0 && fautif != 0) break;
        }
    }
    int64_t horaire = 0;
    for (int64_t i = 1; nel == 3 && i <= N && horaire == 0; ++i) {
        double x[3], y[3];
        for (int c = 0; c < 3; ++c) {
            x[c] = m.cCORGu->Get(noeud(i, c + 1), 1);
            y[c] = m.cCORGu->Get(noeud(i, c + 1), 2);
        }
        // Signed area of the triangle from its three corners, negative when they turn clockwise.
        // The loop ends at the first such element, unlike the faults above, where later rows take
        // over.
        if (((x[1] * y[2] - x[2] * y[1]) - (x[0] * y[2] - x[2] * y[0]) + (x[0] * y[1] - x[1] * y[0])) / 2 < 0)
            horaire = i;
    }
    if (horaire != 0) Module1::AfficheErreurNum(Module1::Erreur12(), horaire);
    if (p1 != 0) Module1::AfficheErreurNum2(Module1::erreur05(), p1, p2);
    if (fautif != 0) Module1::AfficheErreurNum(Module1::erreur17(), fautif);
    // The clockwise warning has no part in the result.
    return p1 == 0 && fautif == 0;
}

// Both checks on random models full of twins and faults: the same messages, in the
// same order, with the same row numbers, as comparing every pair.
TEST(ElemFinVerif, ChecksMatchThePairwiseScans)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Coordinates that are equal, nearly equal or never equal by EgalApprox.
    const double coords[] = {0.0, -0.0, 1e-11, 4e-11, 6e-11, 1.0, 1.0 + 1e-11, 1.0 + 1e-9, 0.1 + 0.2, 0.3,
                             1e300, inf, -inf, nan, 2.5e-10, std::nextafter(2.5e-10, 0.0)};
    // A constant seed repeats the same draws from run to run, so a trial number printed by a
    // failure can be found again.
    std::mt19937 gen(5);
    auto tire = [&gen](int64_t a, int64_t b) { return std::uniform_int_distribution<int64_t>(a, b)(gen); };
    int sansFaute = 0, avecPaire = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        auto m = std::make_shared<ModeleRessort>();
        m->iElemFin();
        m->NDIM = tire(1, 3);
        // One model in four on average takes 1 to 4 nodes per element, which reaches the refusal
        // of four; the others take 2 or 3, where the pair and orientation rules apply.
        m->NNEL = tire(0, 3) == 0 ? tire(1, 4) : 2 + tire(0, 1);
        const int64_t nn = tire(1, essai % 10 == 0 ? 40 : 8);
        const int64_t ne = tire(1, essai % 10 == 0 ? 60 : 10);
        const int64_t pool = tire(1, 6);  // few coordinate values: many twins
        m->NNTu = nn;
        // Three columns whatever NDIM is, so the unused coordinates hold values too and a check
        // that read them could give a different answer.
        m->cCORGu->iArray(nn, 3);
        for (int64_t i = 1; i <= nn; ++i)
            for (int64_t d = 1; d <= 3; ++d)
                m->cCORGu->Put(i, d, essai % 3 == 0 ? coords[tire(0, 15)] : double(tire(0, pool)));
        m->NELTu = ne;
        m->cCONECu->iArray(ne, 4);
        // About a third of the models may hold bad node numbers: one cell in ten is then drawn
        // from -1 to nn + 2. The other cells use nodes 1 to 4 at most, which keeps twin elements
        // frequent.
        const bool fautes = tire(0, 2) == 0;
        for (int64_t e = 1; e <= ne; ++e)
            for (int64_t c = 1; c <= 4; ++c)
                m->cCONECu->Put(e, c, double(fautes && tire(0, 9) == 0 ? tire(-1, nn + 2) : tire(1, std::min<int64_t>(nn, 4))));

        IhmRecorder rapide;
        const bool okNoeuds = m->VerifNoeud();
        const bool okElems = m->VerifElem();
        // Copied before the reference scans run under a second recorder, so that each list holds
        // the messages of one side only.
        const auto vus = rapide.events;
        IhmRecorder lent;
        // Nodes then elements, in the order of the calls above, since the two event lists are
        // compared in sequence.
        EXPECT_EQ(okNoeuds, NoeudsParPaires(*m)) << essai;
        EXPECT_EQ(okElems, ElementsParPaires(*m)) << essai;
        ASSERT_EQ(vus, lent.events) << essai;
        sansFaute += okElems ? 1 : 0;
        // Counts every failure of the node check, which can be a single node or a coordinate that
        // is not finite as well as a pair.
        avecPaire += !okNoeuds ? 1 : 0;
    }
    // The draws reach both outcomes of both checks.
    EXPECT_GT(sansFaute, 100);
    EXPECT_GT(avecPaire, 100);
}

}  // namespace

namespace {

// Range pass, then the pair pass that stops after the first comparison at which a
// pair or a faulty row is known, as the rules of the load and support checks state.
void PassesParPaires(cArray& t, int64_t n, int64_t borne, bool faussesDansLaPaire, int64_t& fautive, int64_t& j1,
                     int64_t& j2)
{
    // Numbers are truncated first: 2.9 counts as 2 and can pair with it, while 0.5 becomes 0 and
    // is out of range.
    auto num = [&](int64_t r) { return TronqueVersZero(t.Get(r, 1)); };
    auto impossible = [&](int64_t r) { return num(r) < 1 || num(r) > borne; };
    fautive = j1 = j2 = 0;
    for (int64_t r = 1; r <= n; ++r)
        if (impossible(r)) fautive = r;
    for (int64_t j = 1; j <= n - 1; ++j) {
        // For distributed loads, row j takes over from the last faulty row: numbers 9, 2, 8 with a
        // bound of 5 give row 3 in the range pass, then row 1 here.
        if (faussesDansLaPaire && impossible(j)) fautive = j;
        for (int64_t k = j + 1; k <= n; ++k) {
            if (num(j) == num(k)) {
                j1 = j;
                j2 = k;
            }
            // Tested after each comparison, found or not. With a fault already known, only rows 1
            // and 2 are compared: 5, 5, 99 reports both pair and fault, but twins further down
            // would go unnamed.
            if (j1 != 0 || fautive != 0) return;
        }
    }
}

bool FextParPaires(ElemFin& m)
{
    // Only a warning, so the check still passes. The refusal of tiny loads is not modelled here;
    // the random tables hold only 0 and 1 as load values.
    if (m.NFEXTu < 1 && m.NFREPu < 1) {
        Module1::AfficheErreur(Module1::erreur29());
        return true;
    }
    if (m.NFEXTu == 0) return true;
    int64_t f, j1, j2;
    PassesParPaires(*m.cFEXTu, m.NFEXTu, m.NNTu, false, f, j1, j2);
    if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur19(), j1, j2);
    if (f != 0) Module1::AfficheErreurNum(Module1::erreur20(), f);
    return j1 == 0 && f == 0;
}

bool FrepParPaires(ElemFin& m)
{
    if (m.NFREPu == 0) return true;
    int64_t f, j1, j2;
    // Column 1 holds element numbers here, so the bound is NELTu where loads and supports use
    // NNTu.
    PassesParPaires(*m.cFREPu, m.NFREPu, m.NELTu, true, f, j1, j2);
    if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur26(), j1, j2);
    if (f != 0) Module1::AfficheErreurNum(Module1::erreur25(), f);
    return j1 == 0 && f == 0;
}

bool ReacParPaires(ElemFin& m)
{
    if (m.NREACu < 1) {
        Module1::AfficheErreur(Module1::erreur30());
        return false;
    }
    int64_t s[3] = {0, 0, 0};
    // The sum is truncated after each addition, not at the end: 0.5 gives 0, and another 0.5 gives
    // 0 again, so two half blocks leave the direction unblocked.
    for (int64_t r = 1; r <= m.NREACu; ++r)
        for (int64_t d = 0; d < (m.NDIM == 3 ? 3 : 2); ++d)
            s[d] = TronqueVersZero(static_cast<double>(s[d]) + m.cREACu->Get(r, d + 2));
    const std::string manque[3] = {Module1::erreur21(), Module1::erreur22(), Module1::erreur23()};
    for (int64_t d = 0; d < (m.NDIM == 3 ? 3 : 2); ++d)
        if (s[d] == 0) {
            // The first direction without a block ends the check, so neither pairs nor faulty rows
            // are looked for after it.
            Module1::AfficheErreur(manque[d]);
            return false;
        }
    int64_t f, j1, j2;
    PassesParPaires(*m.cREACu, m.NREACu, m.NNTu, false, f, j1, j2);
    if (j1 != 0) Module1::AfficheErreurNum2(Module1::erreur07(), j1, j2);
    if (f != 0) Module1::AfficheErreurNum(Module1::erreur08(), f);
    return j1 == 0 && f == 0;
}

// The load, distributed-load and support checks on random tables full of twins and
// impossible numbers: the same messages, in the same order, with the same rows, as
// comparing every pair.
TEST(ElemFinVerif, LoadAndSupportChecksMatchThePairwiseScans)
{
    const double speciaux[] = {0.0, -1.0, 1e300, -1e300, std::nan(""), 2.9, 0.5};
    std::mt19937 gen(11);
    auto tire = [&gen](int64_t a, int64_t b) { return std::uniform_int_distribution<int64_t>(a, b)(gen); };
    int fautes = 0, paires = 0, sains = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        auto m = std::make_shared<ModeleRessort>();
        m->iElemFin();
        m->NDIM = tire(2, 3);
        m->NNTu = tire(1, 12);
        m->NELTu = tire(1, 12);
        const bool grand = essai % 10 == 0;
        auto remplit = [&](cArray& t, int64_t& compte, int64_t borne) {
            // The count may be 0, which reaches the paths for empty tables; every tenth trial
            // allows up to 80 rows.
            compte = tire(0, grand ? 80 : 10);
            t.iArray(compte, 4);
            // Half the tables draw from the full range, the others from a pool that is often
            // small, for more twins, and that may reach borne + 1, one number past the table.
            const int64_t pool = tire(0, 1) == 0 ? borne : tire(1, borne + 1);
            const bool avecFautes = tire(0, 2) == 0;
            for (int64_t r = 1; r <= compte; ++r) {
                t.Put(r, 1, avecFautes && tire(0, 7) == 0 ? speciaux[tire(0, 6)] : double(tire(1, pool)));
                // Zero about once in four, otherwise 1, so that some support tables leave a
                // direction unblocked.
                for (int64_t c = 2; c <= 4; ++c) t.Put(r, c, double(tire(0, 3) != 0));
            }
        };
        remplit(*m->cFEXTu, m->NFEXTu, m->NNTu);
        remplit(*m->cFREPu, m->NFREPu, m->NELTu);
        remplit(*m->cREACu, m->NREACu, m->NNTu);

        IhmRecorder rapide;
        // The declarators run from left to right, so the messages come in the order loads,
        // distributed loads, supports, which the reference calls below repeat.
        const bool f = m->VerifFext(), p = m->VerifFrep(), r = m->Verifreac();
        const auto vus = rapide.events;
        IhmRecorder lent;
        EXPECT_EQ(f, FextParPaires(*m)) << essai;
        EXPECT_EQ(p, FrepParPaires(*m)) << essai;
        EXPECT_EQ(r, ReacParPaires(*m)) << essai;
        ASSERT_EQ(vus, lent.events) << essai;
        for (const auto& e : vus) {
            // These tallies follow the load and support messages only; faults and pairs among
            // distributed loads are compared above but not counted.
            fautes += e.find(Module1::erreur08()) != std::string::npos || e.find(Module1::erreur20()) != std::string::npos;
            paires += e.find(Module1::erreur07()) != std::string::npos || e.find(Module1::erreur19()) != std::string::npos;
        }
        sains += f && r ? 1 : 0;
    }
    // The draws reach every outcome.
    EXPECT_GT(fautes, 100);
    EXPECT_GT(paires, 100);
    EXPECT_GT(sains, 100);
}

}  // namespace
