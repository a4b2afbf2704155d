// Seek and moves in an in-memory order, ascending and descending, under the
// exact and near settings; changes that keep it sorted.
#include "platform/table/index_order.h"

#include <gtest/gtest.h>

#include "platform/table/order_cursor.h"
#include "tests/support/case_printing.h"

namespace table {
namespace {

// Keys of length 4: record r holds keys[r - 1].
IndexOrder order_of(std::vector<std::string> keys, bool unique = false) {
    // Entries go in unsorted, with record numbers counted from 1, so the order has to sort them
    // itself.
    std::vector<IndexEntry> e;
    for (size_t i = 0; i < keys.size(); ++i) e.push_back({keys[i], uint32_t(i + 1)});
    return IndexOrder(e, unique);
}

// The order is the same for both directions; only the cursor's flag turns it round.
OrderCursor cursor_on(const IndexOrder& o, bool descending) {
    return OrderCursor(std::make_unique<MemoryCursor>(o), descending);
}

// Record numbers start at 1, which leaves 0 free to stand for end of file.
struct SeekCase {
    const char* name;
    bool descending;
    const char* sought;
    bool exact;
    bool near;
    bool found;
    uint32_t recno;  // 0: end of file
};

void PrintTo(const SeekCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.descending, c.sought, c.exact, c.near, c.found, c.recno);
}

class OrderSeek : public testing::TestWithParam<SeekCase> {};

TEST_P(OrderSeek, StopsWhereThePlatformLeavesThePointer) {
    const SeekCase& c = GetParam();
    // Sorted, this is AA 2, BB 1, BB 4, BBX 5, DD 3: equal keys follow their record numbers. The
    // cases below count on both the tie of records 1 and 4 and the gap between BBX and DD.
    IndexOrder o = order_of({"BB  ", "AA  ", "DD  ", "BB  ", "BBX "});
    OrderCursor cursor = cursor_on(o, c.descending);
    Parsed<SeekResult> s = cursor.seek(c.sought, c.exact, ' ', 4);
    ASSERT_EQ(fault_of(s), nullptr);
    EXPECT_EQ(std::get<SeekResult>(s).found, c.found);
    // A miss may still leave the cursor on the neighbouring entry, so without near it is counted
    // as end of file here. Seeking CC upwards meets DD: record 3 with near, 0 without.
    const bool stays = std::get<SeekResult>(s).on && (c.found || c.near);
    EXPECT_EQ(stays ? cursor.entry().recno : 0u, c.recno);
}

// Descending cases read the same entries from DD down to AA. BB then meets record 4 before record
// 1, CC with near lands on BBX, record 5, and A0, which sorts below AA, runs off the end. Under
// exact, B is padded to the key length and equals no key, while loosely it matches the first BB.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderSeek,
    testing::Values(SeekCase{"first_of_equal_keys", false, "BB", true, false, true, 1},
                    SeekCase{"prefix_when_not_exact", false, "BBX", false, false, true, 5},
                    SeekCase{"exact_pads_the_key", false, "BBX", true, false, true, 5},
                    SeekCase{"exact_refuses_a_prefix", false, "B", true, false, false, 0},
                    SeekCase{"loose_takes_a_prefix", false, "B", false, false, true, 1},
                    SeekCase{"miss_goes_to_eof", false, "CC", false, false, false, 0},
                    SeekCase{"near_stops_at_next", false, "CC", false, true, false, 3},
                    SeekCase{"near_past_the_end", false, "ZZ", false, true, false, 0},
                    SeekCase{"descending_equal_keys_last_record_first", true, "BB  ", true, false,
                             true, 4},
                    SeekCase{"descending_near_goes_down", true, "CC", false, true, false, 5},
                    SeekCase{"descending_near_below_all", true, "A0", false, true, false, 0}),
    test_cases::by_name);

TEST(IndexOrder, DescendingRunsBackwards) {
    IndexOrder o = order_of({"B", "A", "C"});
    OrderCursor c = cursor_on(o, true);
    std::vector<uint32_t> walked;
    // A fault in place of the bool makes std::get throw, so a failed move cannot pass for the end
    // of the walk.
    for (auto on = c.top(false); std::get<bool>(on); on = c.step(1)) walked.push_back(c.entry().recno);
    EXPECT_EQ(walked, (std::vector<uint32_t>{3, 1, 2}));
    // Back from the end and on from an entry the order does not hold.
    EXPECT_TRUE(std::get<bool>(c.step(-1)));
    EXPECT_EQ(c.entry().recno, 2u);
    // The entry A 3 is not held, but its place is known: going down, the next one after it is A 2,
    // since record numbers also run backwards.
    EXPECT_TRUE(std::get<bool>(c.step_from({"A", 3}, 1)));
    EXPECT_EQ(c.entry().recno, 2u);
    // A 2 is the last entry in descending order, so nothing follows it.
    EXPECT_FALSE(std::get<bool>(c.step_from({"A", 2}, 1)));
}

// Of B 1 and B 3 only the lower record stays, leaving A 2 and B 1; at counts from 0. A later
// insert is refused if its key is already held, whatever its record number.
TEST(IndexOrder, UniqueKeepsTheFirstRecordOfAKey) {
    IndexOrder o = order_of({"B", "A", "B"}, true);
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o.at(1).recno, 1u);
    EXPECT_FALSE(o.insert({"A", 9}));
    EXPECT_TRUE(o.insert({"C", 9}));
}

// An order changed step by step must equal one built at once from the same entries. Removing C 1
// twice shows that an entry not held is reported by false.
TEST(IndexOrder, ChangesKeepTheOrderAndVerify) {
    IndexOrder o = order_of({"C", "A", "B"});
    EXPECT_TRUE(o.remove({"C", 1}));
    EXPECT_FALSE(o.remove({"C", 1}));
    EXPECT_TRUE(o.insert({"AB", 4}));
    IndexOrder fresh({{"A", 2}, {"AB", 4}, {"B", 3}}, false);
    EXPECT_EQ(first_difference(o.ascending(), fresh.ascending()), std::nullopt);
    // The expected list lacks AB 4, so the two part at the second entry, which the message counts
    // from 1.
    std::optional<std::string> d = first_difference(o.ascending(), {{"A", 2}, {"B", 3}});
    ASSERT_TRUE(d);
    EXPECT_NE(d->find("entry 2"), std::string::npos);
}

}  // namespace
}  // namespace table
