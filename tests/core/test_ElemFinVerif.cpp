// Data checks: each fault with its messages and row numbers, through the recorder.
#include "IhmRecorder.h"
#include "ModeleRessort.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Msg(const std::string& t) { return "MsgBox:" + t; }
// The one-number message as the shared routine shows it.
std::string Msg1(const std::string& t, int64_t n)
{
    IhmRecorder rec;
    Module1::AfficheErreurNum(t, n);
    return rec.events.back();
}

// A triangle model sharing the spring model's tables (three nodes per element).
class ModeleTriangles : public ModeleRessort {
public:
    void iElemFin() override
    {
        ModeleRessort::iElemFin();
        NNEL = 3;
    }
};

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
        {"no element", [](ModeleRessort& m) { m.Ressorts({}); }, &E::VerifElem, false, {Msg(Module1::erreur28())}},
        {"bars reversed", [](ModeleRessort& m) { m.Ressorts({{1, 2, 1, 1}, {2, 1, 1, 1}}); }, &E::VerifElem, false,
         {two(Module1::erreur05(), 1, 2)}},
        {"both nodes equal",
         [](ModeleRessort& m) {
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
             m.Noeuds({{0, 0}, {1, 0}, {0, 1}});
             m.Ressorts({{1, 3, 2, 0}});
         },
         &E::VerifElem, true, {Msg1(Module1::Erreur12(), 1)}, true},
        {"no load at all warns", [](ModeleRessort& m) { m.Charges({}); }, &E::VerifFext, true,
         {Msg(Module1::erreur29())}},
        {"distributed loads only",
         [](ModeleRessort& m) {
             m.Charges({});
             m.Reparties({{1, 0, 0}, {2, 0, 0}});
         },
         &E::VerifFext, true, {}},
        {"loads 5, 5, 99",
         [](ModeleRessort& m) {
             std::vector<std::vector<double>> n;
             for (int i = 0; i < 10; ++i) n.push_back({double(i), 0});
             m.Noeuds(n);
             m.Charges({{5, 1, 0}, {5, 1, 0}, {99, 1, 0}});
         },
         &E::VerifFext, false, {two(Module1::erreur19(), 1, 2), Msg1(Module1::erreur20(), 3)}},
        {"loads 9, 2, 8 of 5 nodes",
         [](ModeleRessort& m) {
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
             m.Noeuds({{0, 0}, {0, 0}, {2, 0}});
             m.Appuis({});
         },
         &E::VerifData, false, {two(Module1::erreur04(), 1, 2)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<ModeleRessort> m;
        if (c.triangles) {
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
        IhmRecorder rec;
        EXPECT_EQ(((*m).*(c.check))(), c.attendu);
        std::vector<std::string> attendus;
        for (const auto& t : c.messages) {
            attendus.push_back("Beep");
            attendus.push_back(t);
        }
        EXPECT_EQ(rec.Alerts(), attendus);
    }
}

} // namespace
