// Written index files read back: the fixture's tags rewritten byte for byte
// in content, multi-level trees, non-character pads, compact IDX files.
#include "platform/table/cdx_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/table/byte_order.h"
#include "platform/table/index_file.h"
#include "platform/table/index_key.h"
#include "tests/platform/table/index_fixture.h"
#include "tests/support/case_printing.h"

namespace table {
namespace {

TagContents tag_of(const IndexFile& f, const IndexTagInfo& t) {
    TagContents c;
    c.name = t.name;
    c.header = t.header;
    c.max_recno = 40;
    c.entries = std::get<std::vector<IndexEntry>>(f.entries(t, ' '));
    return c;
}

TEST(CdxWriter, RewrittenFixtureReadsBackTheSame) {
    IndexFile sound = std::get<IndexFile>(IndexFile::parse_cdx(index_test::fixture("orders.cdx")));
    std::vector<TagContents> tags;
    for (const IndexTagInfo& t : sound.tags()) tags.push_back(tag_of(sound, t));
    Parsed<std::string> bytes = build_cdx(tags);
    ASSERT_EQ(fault_of(bytes), nullptr);
    Parsed<IndexFile> again = IndexFile::parse_cdx(std::get<std::string>(bytes));
    ASSERT_EQ(fault_of(again), nullptr) << fault_of(again)->text();
    const IndexFile& f = std::get<IndexFile>(again);
    ASSERT_EQ(f.tags().size(), sound.tags().size());
    for (size_t i = 0; i < f.tags().size(); ++i) {
        const TagHeader& a = f.tags()[i].header;
        const TagHeader& b = sound.tags()[i].header;
        EXPECT_EQ(f.tags()[i].name, sound.tags()[i].name);
        EXPECT_EQ(a.key_expression, b.key_expression);
        EXPECT_EQ(a.for_expression, b.for_expression);
        EXPECT_EQ(a.options, b.options);
        EXPECT_EQ(a.descending, b.descending);
        EXPECT_EQ(std::get<std::vector<IndexEntry>>(f.entries(f.tags()[i], ' ')),
                  tag_of(sound, sound.tags()[i]).entries);
    }
    // The file header as the fixture's writer has it: compact, compound, directory.
    EXPECT_EQ(uint8_t(std::get<std::string>(bytes)[14]), 0xE0);
}

struct TreeCase {
    const char* name;
    uint16_t key_length;
    char pad;
    size_t count;
    uint32_t recno_step;
};

void PrintTo(const TreeCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.key_length, c.pad, c.count, c.recno_step);
}

class TreeRoundTrip : public testing::TestWithParam<TreeCase> {};

// Keys shaped like the type: padded text, or ordered doubles with their zeros.
std::vector<IndexEntry> keys_for(const TreeCase& c) {
    std::vector<IndexEntry> v;
    for (size_t i = 0; i < c.count; ++i) {
        std::string key;
        if (c.pad == ' ') {
            key = index_key::character("K" + std::to_string(i * 7919 % 100003), c.key_length);
        } else {
            key = index_key::ordered_double(double(i % 997) * 0.5 - 100);
        }
        v.push_back({key, uint32_t(1 + i * c.recno_step)});
    }
    std::sort(v.begin(), v.end());
    return v;
}

TEST_P(TreeRoundTrip, EveryKeyComesBackInOrder) {
    const TreeCase& c = GetParam();
    TagContents t;
    t.name = "T";
    t.header.key_length = c.key_length;
    t.header.key_expression = "X";
    t.pad = c.pad;
    t.entries = keys_for(c);
    for (bool idx : {false, true}) {
        Parsed<std::string> bytes = idx ? build_idx(t) : build_cdx({t});
        ASSERT_EQ(fault_of(bytes), nullptr);
        Parsed<IndexFile> f = idx ? IndexFile::parse_idx(std::get<std::string>(bytes))
                                  : IndexFile::parse_cdx(std::get<std::string>(bytes));
        ASSERT_EQ(fault_of(f), nullptr) << fault_of(f)->text();
        const IndexFile& file = std::get<IndexFile>(f);
        ASSERT_EQ(file.tags().size(), 1u);
        EXPECT_EQ(file.kind(), idx ? IndexFileKind::CompactSingle : IndexFileKind::Compound);
        Parsed<std::vector<IndexEntry>> back = file.entries(file.tags()[0], c.pad);
        ASSERT_EQ(fault_of(back), nullptr) << fault_of(back)->text();
        EXPECT_EQ(std::get<std::vector<IndexEntry>>(back), t.entries);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TreeRoundTrip,
                         testing::Values(TreeCase{"empty", 10, ' ', 0, 1},
                                         TreeCase{"one_leaf", 10, ' ', 30, 1},
                                         TreeCase{"two_levels", 24, ' ', 2000, 1},
                                         TreeCase{"three_levels", 240, ' ', 3000, 1},
                                         TreeCase{"wide_record_numbers", 12, ' ', 5000, 40000},
                                         TreeCase{"numeric_pad", 8, '\0', 20000, 3}),
                         test_cases::by_name);

TEST(CdxWriter, RefusesWhatTheFormatCannotHold) {
    TagContents t;
    t.name = "ABCDEFGHIJK";  // 11 characters
    t.header.key_length = 4;
    EXPECT_NE(fault_of(build_cdx({t})), nullptr);
    t.name = "A";
    t.entries = {{"BBBB", 1}, {"AAAA", 2}};
    EXPECT_NE(fault_of(build_cdx({t})), nullptr);  // out of order
    t.entries = {{"AAA", 1}};
    EXPECT_NE(fault_of(build_cdx({t})), nullptr);  // wrong key length
    t.entries.clear();
    t.header.key_expression = std::string(600, 'X');
    EXPECT_NE(fault_of(build_cdx({t})), nullptr);
    TagContents u = t;
    u.header.key_expression = "X";
    EXPECT_NE(fault_of(build_cdx({u, u})), nullptr);  // same name twice
}

TEST(CdxWriter, ManyTagsGrowTheDirectory) {
    std::vector<TagContents> tags;
    for (int i = 0; i < 60; ++i) {
        TagContents t;
        t.name = "TAG" + std::to_string(i);
        t.header.key_length = 4;
        t.header.key_expression = "F" + std::to_string(i);
        t.entries = {{"AAAA", uint32_t(i + 1)}};
        tags.push_back(t);
    }
    IndexFile f = std::get<IndexFile>(IndexFile::parse_cdx(std::get<std::string>(build_cdx(tags))));
    ASSERT_EQ(f.tags().size(), 60u);
    for (const IndexTagInfo& t : f.tags())
        EXPECT_EQ(t.header.key_expression, "F" + t.name.substr(3));
}

}  // namespace
}  // namespace table

// A leaf stores of each key what it does not share with the key before and
// what is not trailing pad: every length of shared start and of pad, for
// keys shorter and longer than a machine word.
TEST(LeafPacking, KeyCostCountsTheSharedStartAndThePad) {
    for (uint16_t length : {1, 7, 8, 9, 16, 24, 33}) {
        const table::NodeForm form{length, ' ', table::leaf_layout(length, 1000)};
        for (size_t shared = 0; shared <= length; ++shared)
            for (size_t pad = 0; pad + shared <= length; ++pad) {
                std::string previous(length, 'p');
                for (size_t i = 0; i < length; ++i) previous[i] = char('a' + i % 26);
                std::string key = previous;
                if (shared < length) key[shared] = 'Z';
                for (size_t i = 0; i < pad; ++i) key[length - 1 - i] = ' ';
                // A pad byte right before the run must not count with it.
                if (pad < length && key[length - 1 - pad] == ' ') continue;
                const table::KeyCost c = table::key_cost(previous, key, form);
                const size_t same = std::min(shared, size_t(length) - pad);
                EXPECT_EQ(c.trail, pad) << length << " " << shared << " " << pad;
                EXPECT_EQ(c.dup, same) << length << " " << shared << " " << pad;
                EXPECT_EQ(c.stored, length - same - pad);
                EXPECT_EQ(table::key_cost({}, key, form).dup, 0u);
            }
    }
}

// A leaf changed at one place keeps the bytes of the entries before it and
// of those after the one that follows it: the page is the one packing it
// anew would give, for every place of an insert or a removal; a page another
// writer packed less tightly still reads back as the entries, packed anew
// when its bytes leave no room.
TEST(LeafPacking, ALeafChangedAtOnePlaceKeepsTheBytesAroundIt) {
    const uint16_t length = 12;
    const table::NodeForm form{length, ' ', table::leaf_layout(length, 5000)};
    std::vector<table::IndexEntry> entries;
    for (uint32_t i = 0; i < 40; ++i)
        entries.push_back({"key" + std::to_string(1000 + i * 7) + std::string(5, ' '), i + 1});
    const std::string base =
        table::leaf_bytes(table::NodeEntries(length, entries), form, 0, 512, 1024);
    const size_t n = entries.size();
    for (size_t at = 0; at <= n; ++at)
        for (bool insert : {true, false}) {
            if (!insert && at == n) continue;
            std::vector<table::IndexEntry> changed = entries;
            if (insert)
                changed.insert(changed.begin() + std::ptrdiff_t(at),
                               {"key" + std::to_string(1000 + at * 7) + "x    ", 4000});
            else
                changed.erase(changed.begin() + std::ptrdiff_t(at));
            const size_t after = insert ? at : at + 1;  // the first entry of base past it
            const table::NodeEntries leaf(length, changed);
            // With the key bytes of base counted, and known.
            for (const auto suffix :
                 {std::optional<size_t>(), std::optional<size_t>(table::packed_suffix(base))}) {
                const table::KeptEntries kept{at, after < n ? n - after - 1 : 0, suffix};
                EXPECT_EQ(table::leaf_bytes(leaf, form, 0, 512, 1024, base, kept),
                          table::leaf_bytes(leaf, form, 0, 512, 1024))
                    << at << (insert ? " insert" : " removal") << suffix.has_value();
            }
        }
    // Another writer's page storing every key whole.
    const size_t width = size_t(form.layout.bytes_per_entry);
    const std::vector<table::IndexEntry> few(entries.begin(), entries.begin() + 30);
    std::string loose = table::leaf_bytes(table::NodeEntries(length, few), form, 0, 512, 1024);
    size_t end = 512;
    for (size_t i = 0; i < few.size(); ++i) {
        end -= length;
        loose.replace(end, length, few[i].key);
        table::bytes::put_le(loose, 24 + i * width, few[i].recno, int(width));
    }
    table::bytes::put_le(loose, 12, end - 24 - few.size() * width, 2);
    const auto decoded = [&](const std::string& page) {
        const auto node = table::decode_page(page, 512, length, ' ');
        return std::get<table::IndexNode>(node).entries.list();
    };
    ASSERT_EQ(decoded(loose), few);
    // Entries added after the loose ones, and before them.
    for (size_t more : {1u, 10u})
        for (bool before : {false, true}) {
            std::vector<table::IndexEntry> grown = few;
            for (size_t k = 0; k < more; ++k)
                grown.insert(before ? grown.begin() + std::ptrdiff_t(k) : grown.end(),
                             {(before ? "aa" : "zz") + std::to_string(k) + "         ", 4000});
            const std::optional<size_t> whole = few.size() * length;
            const table::KeptEntries kept = before ? table::KeptEntries{0, few.size() - 1, whole}
                                                   : table::KeptEntries{few.size(), 0, whole};
            const std::string page = table::leaf_bytes(table::NodeEntries(length, grown), form, 0,
                                                       512, 1024, loose, kept);
            EXPECT_EQ(decoded(page), grown) << more << before;
            EXPECT_EQ(page, table::leaf_bytes(table::NodeEntries(length, grown), form, 0, 512, 1024,
                                              loose, {kept.front, kept.back, std::nullopt}));
            // One more entry leaves room: the loose bytes stay.
            if (more == 1) {
                EXPECT_NE(page,
                          table::leaf_bytes(table::NodeEntries(length, grown), form, 0, 512, 1024));
            }
        }
}
