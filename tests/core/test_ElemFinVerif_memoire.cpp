// Data checks whose working memory is refused: they say "Memory insufficient." and
// fail, nothing escapes them. The allocation is made to fail by this program's own
// operator new, which otherwise passes every request to malloc.
#include "IhmRecorder.h"
#include "ModeleRessort.h"

#include "common/Module1.h"
#include "common/TextesLocalises.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
// Allocations still granted before one is refused; negative: none is refused.
int gAccordees = -1;
}  // namespace

void* operator new(std::size_t n)
{
    if (gAccordees >= 0 && gAccordees-- == 0) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The forms that do not throw are this program's too: what they take is given back
// through the operator delete above.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    try {
        return operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(ElemFinVerif, CheckWithoutMemorySaysSo)
{
    struct Cas {
        const char* nom;
        bool (ElemFin::*check)();
    } cas[] = {
        {"nodes", &ElemFin::VerifNoeud},     {"elements", &ElemFin::VerifElem},
        {"loads", &ElemFin::VerifFext},      {"distributed loads", &ElemFin::VerifFrep},
        {"supports", &ElemFin::Verifreac},   {"safety", &ElemFin::VerifSurete},
        {"all checks", &ElemFin::VerifData},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto m = ChaineRessorts();
        m->Reparties({{1, 0, 0}});
        IhmRecorder rec;
        ASSERT_TRUE(((*m).*(c.check))());
        rec.Clear();
        bool ok = true;
        gAccordees = 0;
        try {
            ok = ((*m).*(c.check))();
        } catch (...) {
            gAccordees = -1;
            ADD_FAILURE() << "an exception left the check";
        }
        gAccordees = -1;
        EXPECT_FALSE(ok);
        EXPECT_EQ(rec.Alerts(), (std::vector<std::string>{"Beep", "MsgBox:" + Module1::erreur06()}));
    }
}

}  // namespace
