// Key changes in place: every kind of change on a tag of each key type keeps
// the tags current and the file a valid compact index whose pages are each
// used once (headers, tree nodes, free list); a change leaves the pages of
// other tags alone; emptied pages are taken again; a damaged page refuses
// the change and leaves the files as they were.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine_test_support.h"
#include "platform/table/byte_order.h"
#include "platform/table/cdx_node.h"
#include "platform/table/index_file.h"
#include "platform/table/index_pages.h"
#include "platform/table/tag_tree.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// The pages of a compound index: each tag's tree nodes and the free pages.
struct Census {
    std::map<std::string, std::set<uint32_t>> nodes;  // by tag name
    size_t free_pages = 0;
};

void collect(const std::string& file, uint32_t offset, uint16_t key_length, std::set<uint32_t>& out,
             std::set<uint32_t>& seen) {
    auto node = table::decode_node(file, offset, key_length, ' ');
    ASSERT_FALSE(table::fault_of(node)) << table::fault_of(node)->text();
    EXPECT_TRUE(seen.insert(offset).second) << "page " << offset << " used twice";
    out.insert(offset);
    for (uint32_t child : std::get<table::IndexNode>(node).children)
        collect(file, child, key_length, out, seen);
}

// Reads the file back with the file-format layer (the keys are the engine's
// verify to read); every page is a header, a node of one tree or on the free
// list, once.
Census census(const std::string& file) {
    Census c;
    auto parsed = table::IndexFile::parse_cdx(file);
    if (auto* f = table::fault_of(parsed)) {
        ADD_FAILURE() << f->text();
        return c;
    }
    const auto& index = std::get<table::IndexFile>(parsed);
    std::set<uint32_t> seen = {0, 512};
    auto directory = std::get<table::TagHeader>(table::parse_tag_header(file, 0));
    std::set<uint32_t> dir_nodes;
    collect(file, directory.root, 10, dir_nodes, seen);
    for (const auto& tag : index.tags()) {
        seen.insert(tag.header_offset);
        seen.insert(tag.header_offset + 512);
        collect(file, tag.header.root, tag.header.key_length, c.nodes[tag.name], seen);
    }
    for (uint32_t at = uint32_t(table::bytes::le(file, 4, 4)); !table::no_page(at);
         at = uint32_t(table::bytes::le(file, at + 4, 4))) {
        EXPECT_EQ(table::bytes::le(file, at, 2), 0xFFu) << "free page " << at;
        EXPECT_TRUE(seen.insert(at).second) << "free page " << at << " used twice";
        if (++c.free_pages > file.size() / 512) break;
    }
    EXPECT_EQ(seen.size(), file.size() / 512) << "pages neither used nor free";
    return c;
}

struct KeyKind {
    const char* name;
    table::FieldSpec field;
    std::function<rt::Value(int)> value;
};

void PrintTo(const KeyKind& c, std::ostream* os) {
    test_cases::print_fields(os, c.name);
}

class KeyChange : public ::testing::TestWithParam<KeyKind> {
protected:
    static constexpr int kKeys = 200;
    void SetUp() override { s.make_current(); }
    void TearDown() override { table::Session::default_session().make_current(); }
    // 2 * kKeys records, each key twice; tags on the key (plain, unique and
    // FOR !DELETED()) and one on another field.
    table::Table* make(const KeyKind& kind) {
        table::FieldSpec key = kind.field;
        key.name = "K";
        EXPECT_GT(s.create(dir.path("keys.dbf"), "", {key, {"OTHER", 'C', 6}}), 0);
        table::Table* t = s.table();
        for (int i = 0; i < 2 * kKeys; ++i) append(t, kind.value(i % kKeys), i);
        for (auto [tag, unique, filter] :
             {std::tuple{"K", false, ""}, {"KU", true, ""}, {"KF", false, "!DELETED()"}}) {
            table::IndexRequest r;
            r.expression = "K";
            r.tag = tag;
            r.unique = unique;
            r.for_expression = filter;
            EXPECT_TRUE(t->index_on(r));
        }
        table::IndexRequest other;
        other.expression = "OTHER";
        other.tag = "O";
        EXPECT_TRUE(t->index_on(other));
        s.close();
        s.use({dir.path("keys.dbf"), "", 0, true, false});
        return s.table();
    }
    static void append(table::Table* t, const rt::Value& key, int n) {
        ASSERT_TRUE(t->append_blank());
        ASSERT_TRUE(t->replace("K", key));
        ASSERT_TRUE(t->replace("OTHER", rt::Value("o" + std::to_string(n))));
    }
    std::string cdx() const { return test_files::read_bytes(dir.path("keys.cdx")); }
    void expect_sound(table::Table* t) {
        const auto problems = t->verify_indexes();
        EXPECT_TRUE(problems.empty()) << problems.front();
        census(cdx());
    }
    test_files::TempDir dir;
    table::Session s;
};

TEST_P(KeyChange, EveryKindOfChangeKeepsAValidCompactIndex) {
    const KeyKind& kind = GetParam();
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    expect_sound(t);
    auto at = [&](uint32_t n) { ASSERT_TRUE(t->go_to(n)); };
    struct Case {
        const char* name;
        bool other_field;  // whether the change reaches the other tag
        std::function<void()> change;
    };
    const std::vector<Case> changes = {
        {"append", true, [&] { append(t, kind.value(57), 1000); }},
        {"replace moving a key", false,
         [&] {
             at(10);
             ASSERT_TRUE(t->replace("K", kind.value(190)));
         }},
        {"delete under a FOR filter", false,
         [&] {
             at(20);
             ASSERT_TRUE(t->delete_record());
         }},
        {"recall under a FOR filter", false, [&] { ASSERT_TRUE(t->recall()); }},
        // Record 6 holds its key in the unique tag; record 206 takes it over.
        {"unique key taken over", false,
         [&] {
             at(6);
             ASSERT_TRUE(t->replace("K", kind.value(199)));
         }},
        {"unique key taken back", false, [&] { ASSERT_TRUE(t->replace("K", kind.value(5))); }},
        {"page splits", true,
         [&] {
             for (int i = 0; i < 300; ++i) append(t, kind.value(100 + i % 3), 2000 + i);
         }},
        {"every record of a key leaves", false,
         [&] {
             for (uint32_t n = 1; n <= t->record_count(); ++n) {
                 at(n);
                 if (rt::compare(t->field("K"), kind.value(100), rt::TextCompare::Strict) == 0) {
                     ASSERT_TRUE(t->replace("K", kind.value(7)));
                 }
             }
         }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.name);
        const Census before = census(cdx());
        const std::string file_before = cdx();
        c.change();
        expect_sound(t);
        if (c.other_field) continue;
        const std::string file_after = cdx();
        for (uint32_t page : before.nodes.at("O"))
            EXPECT_TRUE(file_after.substr(page, 512) == file_before.substr(page, 512))
                << "page " << page << " of the other tag changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    KeyTypes, KeyChange,
    ::testing::Values(
        KeyKind{"Character",
                {"K", 'C', 12},
                [](int i) { return rt::Value("k" + std::to_string(10000 + i)); }},
        KeyKind{"Numeric", {"K", 'N', 10}, [](int i) { return rt::Value(double(i) - 50.0); }},
        KeyKind{"Date",
                {"K", 'D'},
                [](int i) { return rt::Value(rt::Date::from_julian(2451545 + i * 3)); }},
        KeyKind{"Integer", {"K", 'I'}, [](int i) { return rt::Value(i * 1000 - 7); }},
        KeyKind{"Logical", {"K", 'L'}, [](int i) { return rt::Value(i % 2 == 1); }},
        // NULL and back: the field's bytes may stay as they are.
        KeyKind{"Nullable",
                {"K", 'C', 12, 0, true},
                [](int i) {
                    return i % 7 == 3 ? rt::Value::null(rt::Kind::Text)
                                      : rt::Value("k" + std::to_string(10000 + i));
                }}),
    test_cases::by_name);

class KeyPages : public KeyChange {
protected:
    // The root page of tag made unreadable in the file; gives its offset.
    uint32_t damage_root(const std::string& tag) {
        std::string file = cdx();
        const auto index = std::get<table::IndexFile>(table::IndexFile::parse_cdx(file));
        uint32_t root = 0;
        for (const auto& info : index.tags())
            if (info.name == tag) root = info.header.root;
        file[root] = char(9);
        test_files::write_bytes(dir.path("keys.cdx"), file);
        return root;
    }
    static std::string offset_text(uint32_t offset) {
        char text[32];
        std::snprintf(text, sizeof text, "offset 0x%x", offset);
        return text;
    }
    const KeyKind kind{"Character", {"K", 'C', 12}, [](int i) {
                           return rt::Value("k" + std::to_string(10000 + i));
                       }};
};

TEST_F(KeyPages, APageThatFallsEmptyIsTakenAgain) {
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    // The FOR tag loses its first keys: its first leaves fall empty.
    for (uint32_t n = 1; n <= t->record_count(); ++n) {
        ASSERT_TRUE(t->go_to(n));
        if ((n - 1) % kKeys < 80) {
            ASSERT_TRUE(t->delete_record());
        }
    }
    expect_sound(t);
    const size_t freed = census(cdx()).free_pages;
    EXPECT_GT(freed, 0u);
    const size_t length = cdx().size();
    for (uint32_t n = 1; n <= t->record_count(); ++n) {
        ASSERT_TRUE(t->go_to(n));
        ASSERT_TRUE(t->recall());
    }
    expect_sound(t);
    // Freed pages are taken before the file grows.
    const size_t left = census(cdx()).free_pages;
    EXPECT_LT(left, freed);
    if (cdx().size() > length) {
        EXPECT_EQ(left, 0u);
    }
}

TEST_F(KeyPages, ATreeGrowsLevelsFromEmptyAndShrinksToAnEmptyRoot) {
    // Long keys: four to an interior node, so a few hundred make several levels.
    ASSERT_GT(s.create(dir.path("deep.dbf"), "", {{"K", 'C', 100}}), 0);
    table::Table* t = s.table();
    table::IndexRequest r;
    r.expression = "K";
    r.tag = "K";
    r.for_expression = "!DELETED()";
    ASSERT_TRUE(t->index_on(r));
    auto sound = [&](size_t nodes_at_least) {
        const auto problems = t->verify_indexes();
        EXPECT_TRUE(problems.empty()) << problems.front();
        const Census c = census(test_files::read_bytes(dir.path("deep.cdx")));
        EXPECT_GE(c.nodes.at("K").size(), nodes_at_least);
        return c;
    };
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(t->append_blank());
        ASSERT_TRUE(t->replace("K", rt::Value(std::to_string((i * 7919) % 1000) + "-" +
                                              std::string(80, char('a' + i % 26)))));
    }
    const Census grown = sound(50);
    for (uint32_t n = 1; n <= 300; ++n) {
        ASSERT_TRUE(t->go_to(n));
        ASSERT_TRUE(t->delete_record());
    }
    const Census emptied = sound(1);
    EXPECT_EQ(emptied.nodes.at("K").size(), 1u);
    EXPECT_EQ(emptied.free_pages, grown.nodes.at("K").size() - 1 + grown.free_pages);
    const size_t length = test_files::read_bytes(dir.path("deep.cdx")).size();
    for (uint32_t n = 300; n >= 1; --n) {
        ASSERT_TRUE(t->go_to(n));
        ASSERT_TRUE(t->recall());
    }
    sound(50);
    if (test_files::read_bytes(dir.path("deep.cdx")).size() > length) {
        EXPECT_EQ(census(test_files::read_bytes(dir.path("deep.cdx"))).free_pages, 0u);
    }
}

// Exclusive use holds the pages of its changes until a flush writes them
// once (the change counter one up); shared use writes each change at once.
TEST_F(KeyPages, ExclusiveChangesHoldTheirPagesUntilAFlush) {
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    auto counter = [&] { return table::bytes::le(cdx(), 8, 4); };
    const std::string before = cdx();
    for (int i = 0; i < 50; ++i) append(t, kind.value(i), 3000 + i);
    ASSERT_TRUE(t->go_to(7));
    ASSERT_TRUE(t->replace("K", kind.value(123)));
    ASSERT_TRUE(t->delete_record());
    EXPECT_TRUE(cdx() == before) << "pages were written before the flush";
    // A tag read now reads the held pages.
    ASSERT_TRUE(t->set_order("K"));
    uint32_t walked = 0;
    for (t->go_top(); !t->eof(); t->skip(1)) ++walked;
    EXPECT_EQ(walked, t->record_count());
    ASSERT_TRUE(t->set_order(""));
    ASSERT_TRUE(t->flush());
    EXPECT_EQ(counter(), table::bytes::le(before, 8, 4) + 1);
    EXPECT_FALSE(cdx() == before);
    expect_sound(t);
    s.close();
    ASSERT_GT(s.use({dir.path("keys.dbf"), "", 0, false, false}), 0);
    t = s.table();
    const uint64_t shared_before = counter();
    append(t, kind.value(3), 4000);
    EXPECT_EQ(counter(), shared_before + 3) << "an append and two replaces, each written";
    expect_sound(t);
}

// Entries going out of and into one leaf together, with one the tree does
// not hold and one whose record number lies past the table's (its leaf is
// laid out wider), leave the entries one change at a time would.
TEST_F(KeyPages, ChangesMetInOneLeafTogetherLeaveTheEntriesEachWould) {
    ASSERT_TRUE(make(kind));
    s.close();
    const auto index = std::get<table::IndexFile>(table::IndexFile::parse_cdx(cdx()));
    const table::IndexTagInfo info = *std::find_if(index.tags().begin(), index.tags().end(),
                                                   [](const auto& i) { return i.name == "K"; });
    const auto before = std::get<std::vector<table::IndexEntry>>(index.entries(info, ' '));
    // Around the tenth entry: two out, one the tree does not hold, three in
    // between and beside them.
    const auto key = [](int n) { return "k" + std::to_string(10000 + n) + std::string(6, ' '); };
    const std::vector<table::IndexEntry> out = {before[10], {key(5), 999}, before[12]};
    const std::vector<table::IndexEntry> in = {
        {key(5), 301}, {before[10].key, 302}, {before[11].key, 303}, {key(11), 70000}};
    std::vector<table::IndexEntry> expected;
    for (const table::IndexEntry& e : before)
        if (std::find(out.begin(), out.end(), e) == out.end()) expected.push_back(e);
    expected.insert(expected.end(), in.begin(), in.end());
    std::sort(expected.begin(), expected.end());
    auto pages = std::get<table::IndexPages>(table::IndexPages::open(dir.path("keys.cdx"), false));
    table::TagTree tree(pages, info.header_offset, info.header.key_length, ' ', 1000);
    std::vector<table::IndexEntry> sorted_out = out;
    std::sort(sorted_out.begin(), sorted_out.end());
    EXPECT_FALSE(tree.change_all(sorted_out, in));
    ASSERT_FALSE(table::failed(pages.write_staged()));
    census(cdx());
    const auto after = std::get<table::IndexFile>(table::IndexFile::parse_cdx(cdx()));
    for (const auto& i : after.tags())
        if (i.name == "K") {
            EXPECT_EQ(std::get<std::vector<table::IndexEntry>>(after.entries(i, ' ')), expected);
        }
}

TEST_F(KeyPages, ADamagedPageRefusesTheChangeAndLeavesTheFiles) {
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    // The root of tag KU made unreadable after the open.
    const uint32_t root = damage_root("KU");
    const std::string file = cdx();
    const std::string table_before = test_files::read_bytes(dir.path("keys.dbf"));
    ASSERT_TRUE(t->go_to(3));
    rt::TryScope scope;
    try {
        t->replace("K", kind.value(150));
        ADD_FAILURE() << "the change was written";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 114);
        EXPECT_NE(e.error().message.find(offset_text(root)), std::string::npos)
            << e.error().message << " " << offset_text(root);
    }
    EXPECT_EQ(test_files::read_bytes(dir.path("keys.dbf")), table_before);
    EXPECT_EQ(cdx(), file);
}

// Appends in exclusive use hold their keys back and put them into each tag
// together when the tag is read or the table flushed: the file is unchanged
// till then, a walk meanwhile sees every record, a unique tag keeps the
// first record of a key whose holder is still held, a candidate key held is
// taken.
TEST_F(KeyPages, ExclusiveAppendsHoldTheirKeysUntilATagIsRead) {
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    table::IndexRequest candidate;
    candidate.expression = "OTHER";
    candidate.tag = "OC";
    candidate.candidate = true;
    ASSERT_TRUE(t->index_on(candidate));
    ASSERT_TRUE(t->set_order(""));
    ASSERT_TRUE(t->flush());
    const std::string before = cdx();
    rt::Object o;
    o.add_property("K");
    o.add_property("OTHER");
    const uint32_t count = t->record_count();
    // Keys old and new, each new one several times, spread over the tree.
    for (int i = 0; i < 3000; ++i) {
        o.set_property("K", kind.value((i * 7919) % (3 * kKeys)));
        o.set_property("OTHER", rt::Value("n" + std::to_string(i)));
        ASSERT_TRUE(t->insert_from(o));
    }
    EXPECT_TRUE(cdx() == before) << "keys were written before the flush";
    // A candidate key an append holds is taken.
    o.set_property("OTHER", rt::Value("n17"));
    EXPECT_EQ(error_of([&] { t->insert_from(o); }), 1141);
    EXPECT_EQ(t->record_count(), count + 3000);
    for (const char* tag : {"K", "KU", "OC"}) {
        ASSERT_TRUE(t->set_order(tag));
        std::set<std::string> keys;
        uint32_t walked = 0;
        for (t->go_top(); !t->eof(); t->skip(1)) {
            ++walked;
            keys.insert(t->field("K").as_text());
        }
        if (std::string(tag) == "KU")
            EXPECT_EQ(walked, keys.size()) << "a key once";
        else
            EXPECT_EQ(walked, t->record_count()) << tag;
    }
    ASSERT_TRUE(t->set_order(""));
    expect_sound(t);
}

// A damaged page met when held keys go in raises 114 naming the page and the
// keys left out; the appended records stay, and verify names the tag.
TEST_F(KeyPages, ADamagedPageMetByHeldKeysIsNamedAndTheRecordsStay) {
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    const uint32_t root = damage_root("K");
    const uint32_t count = t->record_count();
    rt::Object o;
    o.add_property("K", kind.value(5));
    o.add_property("OTHER", rt::Value("x"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t->insert_from(o));
    rt::Error raised;
    EXPECT_EQ(error_of([&] { t->flush(); }, &raised), 114);
    EXPECT_NE(raised.message.find(offset_text(root)), std::string::npos) << raised.message;
    EXPECT_NE(raised.message.find("3 key changes are not in it"), std::string::npos)
        << raised.message;
    s.close();
    ASSERT_GT(s.use({dir.path("keys.dbf"), "", 0, true, false}), 0);
    EXPECT_EQ(s.table()->record_count(), count + 3);
    const auto problems = s.table()->verify_indexes();
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("tag K"), std::string::npos) << problems.front();
}

// A file written whole while key changes are held (a tag made or deleted)
// takes them with it: they are not made a second time afterwards.
TEST_F(KeyPages, HeldKeyChangesGoWithAFileWrittenWhole) {
    table::Table* t = make(kind);
    ASSERT_TRUE(t);
    rt::Object o;
    o.add_property("K");
    o.add_property("OTHER");
    for (const char* step : {"index on", "index on", "delete tag"}) {
        for (int i = 0; i < 40; ++i) {
            o.set_property("K", kind.value(i * 3));
            o.set_property("OTHER", rt::Value(std::to_string(t->record_count())));
            ASSERT_TRUE(t->insert_from(o));
        }
        ASSERT_TRUE(t->go_to(5));
        ASSERT_TRUE(t->replace("K", kind.value(77)));
        if (std::string(step) == "index on") {
            table::IndexRequest r;
            r.expression = "OTHER";
            r.tag = t->tags().size() == 4 ? "O2" : "O3";
            ASSERT_TRUE(t->index_on(r));
        } else {
            ASSERT_TRUE(t->delete_tag("O2"));
        }
        expect_sound(t);
    }
}

// A unique tag keeps the first record of each key as records give keys up
// and take keys another record holds, however few records share a key:
// exclusive and shared.
TEST_F(KeyPages, AUniqueTagFindsTheNextHolderOfAKeyGivenUp) {
    for (bool exclusive : {true, false}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "shared");
        const std::string path = dir.path(exclusive ? "u1.dbf" : "u2.dbf");
        ASSERT_GT(s.create(path, "", {{"K", 'C', 8}}), 0);
        table::Table* t = s.table();
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(t->append_blank());
            ASSERT_TRUE(t->replace("K", rt::Value("k" + std::to_string(10 + i))));
        }
        table::IndexRequest r;
        r.expression = "K";
        r.tag = "U";
        r.unique = true;
        ASSERT_TRUE(t->index_on(r));
        s.close();
        ASSERT_GT(s.use({path, "", 0, exclusive, false}), 0);
        t = s.table();
        // Record n holds key "k" + (9 + n).
        const std::vector<std::pair<uint32_t, const char*>> steps = {
            {1, "x1"},    // a key no other record has
            {2, "k13"},   // takes over the key record 4 holds
            {2, "y2"},    // gives it up again: record 4 holds it once more
            {10, "k21"},  // takes over record 12's key
            {12, "z12"},  // the record it took the key from leaves it
            {10, "w10"},  // gives it up: no record has it now
        };
        for (const auto& [n, key] : steps) {
            SCOPED_TRACE(std::to_string(n) + " " + key);
            ASSERT_TRUE(t->go_to(n));
            ASSERT_TRUE(t->replace("K", rt::Value(std::string(key))));
            const auto problems = t->verify_indexes();
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
        ASSERT_TRUE(t->set_order("U"));
        ASSERT_TRUE(t->seek(rt::Value(std::string("k13"))));
        EXPECT_TRUE(t->found());
        EXPECT_EQ(t->recno(), 4u);
        ASSERT_TRUE(t->seek(rt::Value(std::string("k21"))));
        EXPECT_FALSE(t->found());
        s.close();
    }
}

}  // namespace
