// The calculation's allocator: within a step that reuses its blocks, a large block
// given back is kept and serves the next that fits in it, and a request it cannot hold
// lets the kept blocks go first (so keeping them never adds to the peak); outside, and
// once the step ends, nothing is kept. A block for a C library's calloc reads 0 even
// when it is one kept with another table's values, and its realloc keeps the values.
#include "common/PagesLarges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

TEST(PagesLarges, KeptBlocksServeTheNextTablesAndGoBeforeALargerOne)
{
    if (!pages::Disponibles()) GTEST_SKIP() << "no mapping here";
    pages::Relache();
    const size_t mo = size_t(1) << 20;
    {
        void* hors = pages::Prend(6 * mo);
        ASSERT_NE(hors, nullptr);
        pages::Rend(hors, 6 * mo);
        EXPECT_EQ(pages::Gardes(), size_t(0));
    }
    std::optional<pages::Reutilise> etape;
    etape.emplace();
    void* a = pages::Prend(6 * mo);
    ASSERT_NE(a, nullptr);
    std::memset(a, 7, 6 * mo);
    pages::Rend(a, 6 * mo);
    EXPECT_EQ(pages::Gardes(), 6 * mo);
    // A smaller table takes the same pages, their tail let go.
    void* b = pages::Prend(3 * mo);
    EXPECT_EQ(b, a);
    EXPECT_EQ(pages::Gardes(), size_t(0));
    EXPECT_EQ(static_cast<unsigned char*>(b)[3 * mo - 1], 7);
    pages::Rend(b, 3 * mo);
    EXPECT_EQ(pages::Gardes(), 4 * mo);  // whole huge pages
    // One it cannot hold: the kept block goes, a fresh one is mapped.
    void* c = pages::Prend(10 * mo);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pages::Gardes(), size_t(0));
    pages::Rend(c, 10 * mo);
    EXPECT_EQ(pages::Gardes(), 10 * mo);
    etape.reset();
    EXPECT_EQ(pages::Gardes(), size_t(0));
    // Small blocks come from the heap and are not kept.
    void* d = pages::Prend(1000);
    ASSERT_NE(d, nullptr);
    pages::Rend(d, 1000);
    EXPECT_EQ(pages::Gardes(), size_t(0));
}

TEST(PagesLarges, TheLibrarysCallocReadsZeroAndItsReallocKeepsTheValues)
{
    const pages::Reutilise etape;
    for (const size_t octets : {size_t(100), size_t(3) << 20}) {
        SCOPED_TRACE(octets);
        auto* p = static_cast<unsigned char*>(pages::PrendC(octets, false));
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xAB, octets);
        pages::RendC(p);
        auto* z = static_cast<unsigned char*>(pages::PrendC(octets, true));
        ASSERT_NE(z, nullptr);
        for (size_t i = 0; i < octets; i += 4093) ASSERT_EQ(z[i], 0) << i;
        EXPECT_EQ(z[octets - 1], 0);
        for (size_t i = 0; i < octets; ++i) z[i] = static_cast<unsigned char>(i % 251);
        // Grown across the mapping threshold and back: the values stay.
        auto* g = static_cast<unsigned char*>(pages::ReprendC(z, 2 * octets + (size_t(1) << 20)));
        ASSERT_NE(g, nullptr);
        for (size_t i = 0; i < octets; i += 997) ASSERT_EQ(g[i], i % 251) << i;
        auto* r = static_cast<unsigned char*>(pages::ReprendC(g, 50));
        ASSERT_NE(r, nullptr);
        for (size_t i = 0; i < 50; ++i) ASSERT_EQ(r[i], i % 251) << i;
        pages::RendC(r);
    }
}

}  // namespace
