// Held key changes: what goes in and leaves again cancels out, in any order
// of holding, and a held entry is found by its key until it cancels out.
#include "platform/table/held_keys.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using table::HeldKeys;
using table::IndexEntry;
using table::IndexTag;

const IndexTag* const kTag = reinterpret_cast<const IndexTag*>(0x10);

void hold(HeldKeys& h, IndexEntry e, bool in) {
    h.stage(kTag, std::move(e), in);
    h.hold_staged();
}

TEST(HeldKeys, WhatGoesInAndLeavesAgainCancelsOut) {
    struct Case {
        std::vector<std::tuple<std::string, uint32_t, bool>> held;  // key, record, in
        std::vector<IndexEntry> out, in;
    };
    const std::vector<Case> cases = {
        {{{"B", 2, true}, {"A", 1, true}}, {}, {{"A", 1}, {"B", 2}}},
        {{{"A", 1, true}, {"A", 1, false}}, {}, {}},
        {{{"A", 1, false}, {"A", 1, true}}, {}, {}},
        {{{"A", 1, true}, {"A", 1, false}, {"A", 1, true}}, {}, {{"A", 1}}},
        {{{"A", 1, false}, {"B", 1, true}, {"B", 1, false}, {"C", 1, true}},
         {{"A", 1}},
         {{"C", 1}}},
        {{{"A", 2, false}, {"A", 1, false}, {"A", 1, true}, {"A", 3, true}},
         {{"A", 2}},
         {{"A", 3}}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        HeldKeys h;
        for (const auto& [key, recno, in] : cases[k].held) hold(h, {key, recno}, in);
        const HeldKeys::Changes c = h.take(kTag);
        EXPECT_EQ(c.out, cases[k].out) << k;
        EXPECT_EQ(c.in, cases[k].in) << k;
        EXPECT_EQ(h.size(), 0u) << k;
    }
}

TEST(HeldKeys, AHeldEntryIsFoundByItsKeyUntilItCancelsOut) {
    HeldKeys h;
    hold(h, {"K", 7}, true);
    hold(h, {"K", 3}, true);
    EXPECT_EQ(h.first_of(kTag, "K"), (IndexEntry{"K", 3}));
    // Found once, the entries held next are found as well.
    hold(h, {"K", 3}, false);
    EXPECT_EQ(h.first_of(kTag, "K"), (IndexEntry{"K", 7}));
    hold(h, {"K", 1}, true);
    EXPECT_EQ(h.first_of(kTag, "K"), (IndexEntry{"K", 1}));
    hold(h, {"K", 1}, false);
    hold(h, {"K", 7}, false);
    EXPECT_EQ(h.first_of(kTag, "K"), std::nullopt);
    EXPECT_EQ(h.first_of(kTag, "L"), std::nullopt);
    // A change dropped before it is done holds nothing.
    h.stage(kTag, {"K", 9}, true);
    h.drop_staged();
    h.hold_staged();
    EXPECT_EQ(h.first_of(kTag, "K"), std::nullopt);
    const HeldKeys::Changes c = h.take(kTag);
    EXPECT_TRUE(c.out.empty() && c.in.empty());
}

}  // namespace
