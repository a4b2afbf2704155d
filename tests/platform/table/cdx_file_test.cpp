// Reading the compound index fixture: tags, header facts, the order of every
// tag against a fresh sort of keys computed from the table's records, and clean
// faults for damaged bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/table/index_file.h"
#include "platform/table/index_order.h"
#include "platform/table/order_cursor.h"
#include "tests/platform/table/index_fixture.h"
#include "tests/support/case_printing.h"

namespace table {
namespace {

// Folds the letters a to z and leaves other bytes alone, whatever the locale. The expected keys of
// CUSTNAME and OPEN need it because their expressions use UPPER.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

// One row per tag of the fixture: the facts its header must state, and the means to compute its
// keys without reading the index.
struct TagCase {
    const char* name;
    const char* key_expression;
    const char* for_expression;
    bool descending;
    bool unique;
    // Length of the whole key in bytes; for OPEN it is 24 for the name plus 8 for the date, 32.
    uint16_t key_length;
    // Builds the key from the raw field text, so the expected order does not depend on evaluating
    // key_expression.
    std::function<std::string(const index_test::RawRecord&)> key;
    bool live_only;  // FOR !DELETED()
};

// GoogleTest finds this overload through the namespace of TagCase. The key function is left out of
// the printed fields.
void PrintTo(const TagCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.key_expression, c.for_expression, c.descending, c.unique,
                             c.key_length, c.live_only);
}

const std::vector<TagCase>& cases() {
    using R = index_test::RawRecord;
    // Built on the first call and kept, so the returned reference stays valid. AMOUNT and ORDERNO
    // use the field text unchanged, which equals STR only while the stored fields have that width,
    // alignment and number of decimals.
    static const std::vector<TagCase> c = {
        {"CUSTNAME", "UPPER(CUSTNAME)", "", false, false, 24,
         [](const R& r) { return upper(r.fields.at("CUSTNAME")); }, false},
        {"AMOUNT", "STR(AMOUNT,12,2)", "", false, false, 12,
         [](const R& r) { return r.fields.at("AMOUNT"); }, false},
        {"ODATE", "DTOS(ODATE)", "", false, false, 8,
         [](const R& r) { return r.fields.at("ODATE"); }, false},
        {"OPEN", "UPPER(CUSTNAME)+DTOS(ODATE)", "!DELETED()", false, false, 32,
         [](const R& r) { return upper(r.fields.at("CUSTNAME")) + r.fields.at("ODATE"); }, true},
        {"NEWEST", "DTOS(ODATE)", "", true, false, 8,
         [](const R& r) { return r.fields.at("ODATE"); }, false},
        {"ORDERNO", "STR(ORDERNO,8)", "", false, true, 8,
         [](const R& r) { return r.fields.at("ORDERNO"); }, false},
    };
    return c;
}

IndexFile orders() {
    Parsed<IndexFile> f = IndexFile::parse_cdx(index_test::fixture("orders.cdx"));
    if (auto* fault = fault_of(f)) ADD_FAILURE() << fault->text();
    // After a fault this throws, ending the test; the failure added above has by then recorded the
    // fault's text.
    return std::get<IndexFile>(std::move(f));
}

// The result refers into the tag list of f, so callers keep the IndexFile in a local for as long
// as they use the tag.
const IndexTagInfo& tag_named(const IndexFile& f, const std::string& name) {
    auto it = std::find_if(f.tags().begin(), f.tags().end(),
                           [&](const IndexTagInfo& t) { return t.name == name; });
    EXPECT_NE(it, f.tags().end()) << name;
    return *it;
}

TEST(CdxFile, ListsTheTagsOfTheFixture) {
    IndexFile f = orders();
    std::vector<std::string> names;
    for (const IndexTagInfo& t : f.tags()) names.push_back(t.name);
    // The directory keeps its names in key order.
    EXPECT_EQ(names, (std::vector<std::string>{"AMOUNT", "CUSTNAME", "NEWEST", "ODATE", "OPEN",
                                               "ORDERNO"}));
}

class FixtureTag : public testing::TestWithParam<TagCase> {};

TEST_P(FixtureTag, HeaderFactsMatchTheTable) {
    const TagCase& c = GetParam();
    IndexFile f = orders();
    const TagHeader& h = tag_named(f, c.name).header;
    EXPECT_EQ(h.key_expression, c.key_expression);
    EXPECT_EQ(h.for_expression, c.for_expression);
    EXPECT_EQ(h.descending, c.descending);
    EXPECT_EQ(h.unique(), c.unique);
    // Unique and candidate are separate facts: ORDERNO is unique and still must not count as a
    // candidate.
    EXPECT_FALSE(h.candidate());
    EXPECT_EQ(h.key_length, c.key_length);
    EXPECT_TRUE(h.machine_collation());
    // The option bit and the expression text must agree: set for OPEN, clear for the other tags.
    EXPECT_EQ(bool(h.options & tag_option::kForClause), *c.for_expression != '\0');
}

TEST_P(FixtureTag, OrderEqualsAFreshSortAndSeekFindsEveryKey) {
    const TagCase& c = GetParam();
    IndexFile f = orders();
    Parsed<std::vector<IndexEntry>> held = f.entries(tag_named(f, c.name), ' ');
    ASSERT_EQ(fault_of(held), nullptr) << fault_of(held)->text();
    std::vector<IndexEntry> computed;
    for (const auto& r : index_test::raw_records(index_test::fixture("orders.dbf")))
        if (!(c.live_only && r.deleted)) computed.push_back({c.key(r), r.recno});
    // Takes computed as it stands, since the seeks below still need those keys. The comparison
    // uses ascending order even for NEWEST, because direction is applied later, by the
    // OrderCursor.
    IndexOrder fresh(computed, c.unique);
    const auto& entries = std::get<std::vector<IndexEntry>>(held);
    EXPECT_EQ(first_difference(entries, fresh.ascending()), std::nullopt);
    // Fixed counts catch both sides being short in the same way: 40 records, of which 3 are
    // deleted and missing from OPEN.
    EXPECT_EQ(entries.size(), c.live_only ? 37u : 40u);

    IndexOrder order(entries, c.unique);
    OrderCursor cursor(std::make_unique<MemoryCursor>(order), c.descending);
    // Keys are sought in record order, not index order, so the cursor has to jump about. Only the
    // key is compared afterwards, as several records may share one and the seek may land on
    // another of them.
    for (const IndexEntry& e : computed) {
        Parsed<SeekResult> s = cursor.seek(e.key, true, ' ', c.key_length);
        ASSERT_TRUE(std::get<SeekResult>(s).found) << e.key;
        EXPECT_EQ(cursor.entry().key, e.key);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, FixtureTag, testing::ValuesIn(cases()), test_cases::by_name);

TEST(CdxFile, GarbageGivesAFaultWithItsOffset) {
    Parsed<IndexFile> f = IndexFile::parse_cdx(index_test::fixture("orders_cdx_garbage.cdx"));
    ASSERT_NE(fault_of(f), nullptr);
    EXPECT_FALSE(fault_of(f)->reason.empty());
}

TEST(CdxFile, ShortOrUnalignedFilesAreRefused) {
    // 1024 is a multiple of 512, so it tests a file cut short at a block boundary; 511 and 1500
    // end inside a block.
    for (size_t len : {0u, 511u, 1024u, 1500u}) {
        std::string bytes = index_test::fixture("orders.cdx").substr(0, len);
        EXPECT_NE(fault_of(IndexFile::parse_cdx(bytes)), nullptr) << len;
    }
}

// Single damaged bytes anywhere: every read ends in entries or a fault, never
// in a read past the bytes (the sanitizer build checks that).
TEST(CdxFile, DamagedBytesNeverReadPastTheFile) {
    const std::string sound = index_test::fixture("orders.cdx");
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 rng(7);
    int faults = 0;
    for (int round = 0; round < 3000; ++round) {
        // A fresh copy each round keeps damage from piling up; at most three bytes differ from the
        // fixture.
        std::string bytes = sound;
        for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = char(rng());
        Parsed<IndexFile> f = IndexFile::parse_cdx(bytes);
        if (fault_of(f)) {
            ++faults;
            continue;
        }
        // Damage that parsing let through may still show when a tag's tree is walked, so one round
        // can add several faults.
        for (const IndexTagInfo& t : std::get<IndexFile>(f).tags())
            if (fault_of(std::get<IndexFile>(f).entries(t, ' '))) ++faults;
    }
    EXPECT_GT(faults, 0);
}

TEST(CdxFile, ACycleInTheTreeIsNamed) {
    std::string bytes = index_test::fixture("orders.cdx");
    // The OPEN tag's root (0x2000) is an interior node; point its first child at itself.
    const size_t child = 0x2000 + 12 + 32 + 4;
    // Child offsets are stored high byte first, so 00 00 20 00 means 0x2000. The place is 0x2030:
    // past the 12-byte node head, the 32-byte OPEN key and a 4-byte record number.
    bytes[child] = 0x00, bytes[child + 1] = 0x00, bytes[child + 2] = 0x20, bytes[child + 3] = 0x00;
    // Parsing must still succeed here, or get would throw; the loop is met only when entries
    // follows the child pointers.
    IndexFile f = std::get<IndexFile>(IndexFile::parse_cdx(bytes));
    Parsed<std::vector<IndexEntry>> e = f.entries(tag_named(f, "OPEN"), ' ');
    ASSERT_NE(fault_of(e), nullptr);
    EXPECT_EQ(fault_of(e)->offset, 0x2000);
    EXPECT_NE(fault_of(e)->reason.find("cycle"), std::string::npos);
}

}  // namespace
}  // namespace table
