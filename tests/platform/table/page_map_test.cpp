// The page map against an ordered map, through inserts that grow it, erasures
// that leave gaps in its probe runs, and places taken again; values keep
// their address while other pages come and go.
#include "platform/table/page_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

using table::PageMap;

void expect_same(PageMap<std::string>& m, const std::map<uint32_t, std::string>& want) {
    ASSERT_EQ(m.size(), want.size());
    std::map<uint32_t, std::string> seen;
    m.for_each([&](uint32_t offset, const std::string& v) { seen[offset] = v; });
    EXPECT_EQ(seen, want);
    for (const auto& [offset, v] : want) {
        const std::string* found = m.find(offset);
        ASSERT_NE(found, nullptr) << offset;
        EXPECT_EQ(*found, v);
    }
}

TEST(PageMap, HoldsWhatAnOrderedMapHolds) {
    PageMap<std::string> m;
    std::map<uint32_t, std::string> want;
    EXPECT_EQ(m.find(0), nullptr);
    std::mt19937 random(7);
    // Offsets from a narrow range collide in the probe table; misaligned ones
    // must stay apart from the pages they lie in.
    std::uniform_int_distribution<uint32_t> page(0, 3000);
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 150; ++i) {
            const uint32_t offset = page(random) * 512 + (i % 17 == 0 ? 3 : 0);
            const std::string v = std::to_string(round) + "/" + std::to_string(i);
            m[offset] = v;
            want[offset] = v;
        }
        const uint32_t cut = round % 4;
        m.erase_if([&](uint32_t offset, const std::string&) { return offset / 512 % 4 == cut; });
        std::erase_if(want, [&](const auto& p) { return p.first / 512 % 4 == cut; });
        expect_same(m, want);
        for (const auto& [offset, v] : want) EXPECT_EQ(m.find(offset + 512 * 4096), nullptr);
    }
    m.clear();
    EXPECT_EQ(m.size(), 0u);
    EXPECT_EQ(m.find(512), nullptr);
    m[512] = "again";
    expect_same(m, {{512, "again"}});
}

TEST(PageMap, ValuesKeepTheirAddressWhileOthersComeAndGo) {
    PageMap<std::string> m;
    std::string& kept = m[4096];
    kept = "kept";
    for (uint32_t p = 0; p < 5000; ++p)
        if (p != 8) m[p * 512] = "other";
    m.erase_if(
        [](uint32_t offset, const std::string&) { return offset != 4096 && offset % 1024 == 0; });
    for (uint32_t p = 5000; p < 6000; ++p) m[p * 512] = "more";
    EXPECT_EQ(&kept, m.find(4096));
    EXPECT_EQ(kept, "kept");
}

}  // namespace
