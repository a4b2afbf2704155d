// Walks through orders by the place the pointer holds in the tag: a record
// whose key the index holds stale shows at its old place, every record once,
// and a walk costs the same per record however large the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "engine_test_support.h"
#include "platform/table/byte_order.h"
#include "platform/table/cdx_writer.h"
#include "platform/table/dbf_header.h"
#include "platform/table/index_file.h"
#include "tests/support/fixture_files.h"

namespace {

class OrderWalk : public ::testing::Test {
protected:
    void SetUp() override { s.make_current(); }
    void TearDown() override { table::Session::default_session().make_current(); }
    table::Table* use(const std::string& path) {
        s.close();
        s.use({path, "", 0, true, false});
        return s.table();
    }
    // The records in the current order, forward or backward; at most twice
    // the record count, so that a walk that cycles ends.
    static std::vector<uint32_t> walk(table::Table* t, bool forward) {
        std::vector<uint32_t> out;
        const size_t most = 2 * size_t(t->record_count()) + 2;
        for (forward ? t->go_top() : t->go_bottom(); !(forward ? t->eof() : t->bof());
             t->skip(forward ? 1 : -1)) {
            if (out.size() == most) break;
            out.push_back(t->recno());
        }
        return out;
    }
    static void expect_each_once(const std::vector<uint32_t>& walked, const std::string& label) {
        std::set<uint32_t> seen(walked.begin(), walked.end());
        EXPECT_EQ(seen.size(), walked.size()) << label;
    }
    // Every tag walked both ways: no record twice, backward the reverse of forward.
    void expect_sound_walks(table::Table* t, const std::string& label) {
        for (const table::TagInfo& tag : t->tags()) {
            ASSERT_TRUE(t->set_order(tag.name)) << label;
            const std::vector<uint32_t> forward = walk(t, true);
            std::vector<uint32_t> backward = walk(t, false);
            expect_each_once(forward, label + " " + tag.name);
            std::reverse(backward.begin(), backward.end());
            EXPECT_EQ(forward, backward) << label << " " << tag.name;
        }
    }
    // A table of count records with a NAME field of the given keys and a
    // tag on it, left open.
    void big_table(const std::string& path, uint32_t count,
                   const std::function<std::string(uint32_t)>& key) {
        ASSERT_GT(s.create(path, "", {{"NAME", 'C', 6}}), 0);
        table::Table* t = s.table();
        for (uint32_t n = 0; n < count; ++n) {
            ASSERT_TRUE(t->append_blank());
            ASSERT_TRUE(t->replace("NAME", rt::Value(key(n))));
        }
        table::IndexRequest r;
        r.expression = "NAME";
        r.tag = "NAME";
        ASSERT_TRUE(t->index_on(r));
    }
    test_files::TempDir dir;
    table::Session s;
};

// Writes text over a field of record n in the table file alone.
void overwrite_field(const std::string& dbf, uint32_t n, const std::string& field,
                     const std::string& text) {
    std::string bytes = test_files::read_bytes(dbf);
    const table::Header h = std::get<table::Header>(table::parse_header(bytes));
    const table::Field& f = h.fields[size_t(h.find(field))];
    std::string value = text;
    value.resize(f.width, ' ');
    bytes.replace(h.header_length + size_t(n - 1) * h.record_length + f.offset, f.width, value);
    test_files::write_bytes(dbf, bytes);
}

TEST_F(OrderWalk, AStaleKeyShowsTheRecordAtItsOldPlace) {
    const std::string sound = dir.copy_fixture("orders.dbf");
    table::Table* t = use(sound);
    ASSERT_TRUE(t && t->set_order("CUSTNAME"));
    const std::vector<uint32_t> forward = walk(t, true), backward = walk(t, false);
    const uint32_t count = t->record_count();
    ASSERT_EQ(forward.size(), count);
    s.close();
    for (uint32_t n = 1; n <= count; ++n) {
        const std::string folder = dir.path("stale" + std::to_string(n));
        std::filesystem::create_directory(folder);
        for (const char* ext : {".dbf", ".fpt", ".cdx"})
            std::filesystem::copy_file(dir.path(std::string("orders") + ext),
                                       folder + "/orders" + ext);
        overwrite_field(folder + "/orders.dbf", n, "CUSTNAME", "AAAA");
        t = use(folder + "/orders.dbf");
        ASSERT_TRUE(t && t->set_order("CUSTNAME"));
        EXPECT_EQ(walk(t, true), forward) << "record " << n;
        EXPECT_EQ(walk(t, false), backward) << "record " << n;
    }
}

TEST_F(OrderWalk, AMovedKeyTakesThePointerToItsNewPlace) {
    table::Table* t = use(dir.copy_fixture("orders.dbf"));
    ASSERT_TRUE(t && t->set_order("CUSTNAME"));
    const std::vector<uint32_t> forward = walk(t, true);
    t->go_to(forward[4]);
    ASSERT_TRUE(t->replace("CUSTNAME", rt::Value("ZZZZ")));
    ASSERT_TRUE(t->skip(-1));
    EXPECT_EQ(t->recno(), forward.back());
    ASSERT_TRUE(t->skip(1));
    EXPECT_EQ(t->recno(), forward[4]);
    t->skip(1);
    EXPECT_TRUE(t->eof());
}

TEST_F(OrderWalk, AMissedSeekLeavesTheWayOnFromARecord) {
    table::Table* t = use(dir.copy_fixture("orders.dbf"));
    ASSERT_TRUE(t && t->set_order("CUSTNAME"));
    const std::vector<uint32_t> forward = walk(t, true);
    t->go_top();
    ASSERT_TRUE(t->skip(3));
    // Every name sorts after "0": the seek stops before the first and misses.
    ASSERT_TRUE(t->seek(rt::Value(std::string("0"))));
    ASSERT_FALSE(t->found());
    t->go_to(forward[3]);
    ASSERT_TRUE(t->skip(1));
    EXPECT_EQ(t->recno(), forward[4]);
}

TEST_F(OrderWalk, StaleIndexesFromTheFuzzerWalkEveryRecordOnce) {
    const std::filesystem::path regressions =
        std::filesystem::path(TAVOLIX_FIXTURES).parent_path() / "fuzz" / "regressions";
    for (const char* input : {"stale-key-order", "stale-keys-several-orders"}) {
        const std::string folder = dir.path(input);
        std::filesystem::copy(regressions / input, folder);
        table::Table* t = use(folder + "/t.dbf");
        ASSERT_TRUE(t) << input;
        ASSERT_FALSE(t->tags().empty()) << input;
        expect_sound_walks(t, input);
    }
}

TEST_F(OrderWalk, ATagOfAnotherCollationIsWalkedInLinearWork) {
    constexpr uint32_t kRecords = 100000;
    const std::string path = dir.path("big.dbf");
    // Many records share a key, so the order is not the record order.
    big_table(path, kRecords, [](uint32_t n) { return std::to_string((n * 7919u) % 5000u); });
    s.close();
    // The same keys marked as weights of another collation.
    const std::string cdx = dir.path("big.cdx");
    auto file = std::get<table::IndexFile>(table::IndexFile::parse_cdx(test_files::read_bytes(cdx)));
    std::vector<table::TagContents> tags;
    for (const auto& info : file.tags()) {
        table::TagContents c{info.name, info.header, ' ', kRecords,
                             std::get<std::vector<table::IndexEntry>>(file.entries(info, ' '))};
        std::copy_n("GENERAL", 7, c.header.collation.begin());
        tags.push_back(std::move(c));
    }
    test_files::write_bytes(cdx, std::get<std::string>(table::build_cdx(tags)));

    table::Table* t = use(path);
    ASSERT_TRUE(t && t->set_order("NAME"));
    ASSERT_EQ(t->tags().front().collation, "GENERAL");
    const uint64_t before = t->order_pages_read();
    for (bool forward : {true, false}) {
        const std::vector<uint32_t> walked = walk(t, forward);
        EXPECT_EQ(walked.size(), kRecords);
        expect_each_once(walked, forward ? "forward" : "backward");
    }
    EXPECT_LE(t->order_pages_read() - before, uint64_t(kRecords));
}

// The depth of a tag's tree and the fewest keys a leaf holds, read from its file.
struct TreeShape {
    size_t depth = 0;
    size_t fewest_keys = SIZE_MAX;
    uint32_t first_leaf = 0, last_leaf = 0;
};

TreeShape shape_of(const std::string& cdx) {
    const std::string bytes = test_files::read_bytes(cdx);
    auto file = std::get<table::IndexFile>(table::IndexFile::parse_cdx(bytes));
    const table::TagHeader& h = file.tags().front().header;
    TreeShape shape;
    uint32_t at = h.root;
    for (;;) {
        auto n = std::get<table::IndexNode>(table::decode_node(bytes, at, h.key_length, ' '));
        ++shape.depth;
        if (n.leaf()) break;
        at = n.children.front();
    }
    shape.first_leaf = at;
    while (!table::no_page(at)) {
        auto n = std::get<table::IndexNode>(table::decode_node(bytes, at, h.key_length, ' '));
        shape.fewest_keys = std::min(shape.fewest_keys, n.entries.size());
        shape.last_leaf = at;
        at = n.right;
    }
    return shape;
}

TEST_F(OrderWalk, ASeekReadsTheTreeDepthAndASkipTheLeavesItPasses) {
    constexpr uint32_t kRecords = 100000;
    const std::string path = dir.path("keys.dbf");
    // Record n + 1 holds key (7919 n) mod 100000, six digits: every key once.
    const auto key = [](uint32_t n) {
        std::string k = std::to_string((n * 7919u) % kRecords);
        return std::string(6 - k.size(), '0') + k;
    };
    big_table(path, kRecords, key);
    s.close();
    const TreeShape shape = shape_of(dir.path("keys.cdx"));
    ASSERT_GE(shape.depth, 2u);
    ASSERT_GT(shape.fewest_keys, 10u);

    table::Table* t = use(path);
    ASSERT_TRUE(t);
    uint64_t before = t->order_pages_read();
    ASSERT_TRUE(t->set_order("NAME"));
    EXPECT_EQ(t->order_pages_read(), before) << "setting the order reads no page";

    // The tag header, one node a level, at most one sibling.
    before = t->order_pages_read();
    ASSERT_TRUE(t->seek(rt::Value(std::string("031337"))));
    EXPECT_LE(t->order_pages_read() - before, shape.depth + 2);
    EXPECT_EQ(t->field("NAME").as_text(), "031337");

    constexpr int64_t kSkip = 20000;
    for (int64_t n : {kSkip, -2 * kSkip}) {
        const std::string from = t->field("NAME").as_text();
        before = t->order_pages_read();
        ASSERT_TRUE(t->skip(n));
        const uint64_t read = t->order_pages_read() - before;
        EXPECT_LE(read, uint64_t(std::abs(n)) / shape.fewest_keys + shape.depth + 2) << n;
        EXPECT_EQ(std::stoi(t->field("NAME").as_text()), std::stoi(from) + n);
    }
}

// Sibling links of a damaged file that go round in a circle: the walk
// stops with 114 naming the file instead of going on for ever.
TEST_F(OrderWalk, SiblingLinksInACircleRaise114) {
    const std::string path = dir.path("circle.dbf");
    big_table(path, 2000, [](uint32_t n) { return std::to_string(100000 + n); });
    s.close();
    const std::string cdx = dir.path("circle.cdx");
    const TreeShape shape = shape_of(cdx);
    ASSERT_NE(shape.first_leaf, shape.last_leaf);
    std::string bytes = test_files::read_bytes(cdx);
    // The last leaf leads on to the first, the first back to the last.
    table::bytes::put_le(bytes, shape.last_leaf + 8, shape.first_leaf, 4);
    table::bytes::put_le(bytes, shape.first_leaf + 4, shape.last_leaf, 4);
    test_files::write_bytes(cdx, bytes);

    table::Table* t = use(path);
    ASSERT_TRUE(t && t->set_order("NAME"));
    for (bool forward : {true, false}) {
        rt::Error raised;
        EXPECT_EQ(table_test::error_of([&] { walk(t, forward); }, &raised), 114) << forward;
        EXPECT_NE(raised.message.find("circle.cdx"), std::string::npos) << raised.message;
    }
}

}  // namespace
