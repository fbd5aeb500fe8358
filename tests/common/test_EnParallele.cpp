#include "common/EnParallele.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Both pieces run to their end whichever throws, and the exception reaches the caller.
TEST(EnParallele, BothRunAndAnExceptionOfEitherReachesTheCaller)
{
    for (int qui = 0; qui < 3; ++qui) {
        SCOPED_TRACE(qui);
        bool a = false, b = false;
        auto lance = [&](int moi, bool& fait) {
            fait = true;
            if (qui == moi) throw std::runtime_error("x");
        };
        auto deux = [&] { EnParallele([&] { lance(1, a); }, [&] { lance(2, b); }); };
        if (qui == 0)
            EXPECT_NO_THROW(deux());
        else
            EXPECT_THROW(deux(), std::runtime_error);
        EXPECT_TRUE(a);
        EXPECT_TRUE(b);
    }
}

}  // namespace
