// Header parsing on the shared fixtures and on damaged copies of their bytes.
#include "platform/table/dbf_header.h"

#include <gtest/gtest.h>

#include "platform/runtime/case_blind.h"
#include "platform/table/byte_order.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using test_files::fixture;
using test_files::read_bytes;

// Turns header bytes into a table::Header and back, and builds new headers from field lists. Sound
// fixtures must give the expected values and serialise to the very bytes they came from; copies
// with one byte changed or the end cut off must be refused with a telling reason. Headers laid out
// from field lists are checked for their sizes and flag bits. The last tests look fields up by
// name and compare the answers with a plain scan, also after a header is replaced.
struct SoundCase {
    const char* file;
    uint8_t version;
    uint32_t count;
    uint16_t record_length;
    size_t fields;  // _NullFlags included
    uint8_t mark;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.file, c.version, c.count, c.record_length, c.fields, c.mark);
}

class SoundHeader : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundHeader, ParsesAndWritesBackByteForByte) {
    const SoundCase& c = GetParam();
    std::string bytes = read_bytes(fixture(c.file));
    auto len = table::header_length_of(bytes);
    ASSERT_FALSE(table::failed(len));
    // The length is read first and the parser is given just that many bytes, so it has to manage
    // without the records behind them.
    auto r = table::parse_header(std::string_view(bytes).substr(0, std::get<uint16_t>(len)));
    ASSERT_FALSE(table::failed(r)) << std::get<rt::Fault>(r).message;
    const table::Header& h = std::get<table::Header>(r);
    EXPECT_EQ(h.version, c.version);
    EXPECT_EQ(h.record_count, c.count);
    EXPECT_EQ(h.record_length, c.record_length);
    EXPECT_EQ(h.fields.size(), c.fields);
    EXPECT_EQ(h.codepage_mark, c.mark);
    // Equal bytes show that parsing dropped nothing the writer needs, beyond the few values
    // checked above.
    EXPECT_EQ(table::serialise_header(h), bytes.substr(0, h.header_length));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SoundHeader,
                         ::testing::Values(SoundCase{"customers.dbf", 0x30, 30, 141, 10, 0},
                                           SoundCase{"customers_pydbf.dbf", 0x30, 30, 141, 10, 3},
                                           SoundCase{"types_pydbf.dbf", 0x30, 20, 61, 9, 3},
                                           SoundCase{"nullable_pydbf.dbf", 0x30, 12, 53, 7, 3},
                                           SoundCase{"varfields.dbf", 0x30, 25, 108, 12, 0},
                                           SoundCase{"orders.dbf", 0x30, 40, 83, 8, 0}));

TEST(NullBits, FollowFieldOrderWithVarlengthBeforeNull) {
    std::string bytes = read_bytes(fixture("varfields.dbf"));
    auto h = std::get<table::Header>(table::parse_header(bytes));
    // Use this just for fields that exist: a find of -1 cast to size_t would index far outside the
    // vector.
    auto bit = [&](const char* name) { return h.fields[size_t(h.find(name))]; };
    // TITLE and CODE take bits 0 and 1 for their varying length, and the null bit of WEIGHT comes
    // next as 2. A field without such a bit has -1.
    EXPECT_EQ(bit("TITLE").varlength_bit, 0);
    EXPECT_EQ(bit("CODE").varlength_bit, 1);
    EXPECT_EQ(bit("WEIGHT").null_bit, 2);
    EXPECT_EQ(bit("NOTES").null_bit, 5);
    EXPECT_EQ(bit("ITEMNO").null_bit, -1);
    EXPECT_EQ(h.find("_NullFlags"), -1);  // system fields are not user fields
}

struct DamageCase {
    const char* name;
    size_t offset;
    int value;  // byte written at offset; -1 cuts the bytes there
    const char* reason;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.offset, c.value, c.reason);
}

class DamagedHeader : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedHeader, IsNotATableWithItsReason) {
    const DamageCase& c = GetParam();
    // 616 is the whole header: 32 bytes of prefix, ten descriptors of 32, one terminator and 263
    // bytes after it. The terminator therefore lies at 32 + 10 * 32 = 352.
    std::string bytes = read_bytes(fixture("customers.dbf")).substr(0, 616);
    if (c.value < 0)
        bytes.resize(c.offset);
    else
        bytes[c.offset] = char(c.value);
    auto r = table::parse_header(bytes);
    ASSERT_TRUE(table::failed(r));
    const rt::Fault& f = std::get<rt::Fault>(r);
    EXPECT_EQ(f.number, 15);
    EXPECT_NE(f.message.find(c.reason), std::string::npos) << f.message;
}

// Offsets from 32 on fall in the first descriptor, with the type at its byte 11 and the width at
// its byte 16. Zeroing byte 10 alone makes the record length 0, because 141 fits in its low byte.
// A space in place of the terminator makes the parser take what follows for another field.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DamagedHeader,
    ::testing::Values(DamageCase{"type", 0, 'K', "unknown file type"},
                      DamageCase{"prefix", 0, -1, "shorter than the header prefix"},
                      DamageCase{"cut", 300, -1, "shorter than its header"},
                      DamageCase{"reclen0", 10, 0, "record length too small"},
                      DamageCase{"width", 32 + 16, 200, "runs past the record length"},
                      DamageCase{"ftype", 32 + 11, 'Z', "unknown field type"},
                      DamageCase{"terminator", 352, ' ', "field"}),
    test_cases::by_name);

TEST(Layout, NewTableGetsVersionNullFlagsAndHeaderLength) {
    // After the name come type, width, decimals and flags; the fifth value makes a field nullable
    // and the seventh autoincrementing, here with 10 as its next value.
    std::vector<table::FieldSpec> specs = {{"ID", 'I', 0, 0, false, false, true, 10, 2},
                                           {"NAME", 'V', 20, 0, true},
                                           {"PRICE", 'N', 10, 2}};
    auto r = table::layout_table(specs, 0x03);
    ASSERT_FALSE(table::failed(r));
    const table::Header& h = std::get<table::Header>(r);
    EXPECT_EQ(h.version, 0x32);
    // Three fields were asked for; the fourth is the null-flags field, added because NAME needs a
    // length bit and a null bit.
    ASSERT_EQ(h.fields.size(), 4u);
    EXPECT_EQ(h.fields[3].type, '0');
    EXPECT_EQ(h.fields[1].varlength_bit, 0);
    EXPECT_EQ(h.fields[1].null_bit, 1);
    // One byte for the deletion mark, 4, 20 and 10 for the fields, and one flag byte, which has
    // room for both bits of NAME: 36.
    EXPECT_EQ(h.record_length, 1 + 4 + 20 + 10 + 1);
    // The added field has a descriptor too, hence four: 32 + 128 + 1 + 263 = 424.
    EXPECT_EQ(h.header_length, 32 + 4 * 32 + 1 + 263);
    auto back = table::parse_header(table::serialise_header(h));
    ASSERT_FALSE(table::failed(back));
    EXPECT_EQ(std::get<table::Header>(back).fields[0].autoinc_next, 10u);
}

TEST(Layout, RefusesBadFieldLists) {
    // In order: a name starting with a digit, no width, a numeric field too wide, an unknown type,
    // two names equal but for case, autoincrement on a character field, and no fields at all.
    for (auto specs :
         std::vector<std::vector<table::FieldSpec>>{{{"1BAD", 'C', 5}},
                                                    {{"A", 'C', 0}},
                                                    {{"A", 'N', 25}},
                                                    {{"A", 'X', 5}},
                                                    {{"A", 'C', 5}, {"a", 'N', 3}},
                                                    {{"A", 'C', 5, 0, false, false, true}},
                                                    {}}) {
        auto r = table::layout_table(specs, 3);
        ASSERT_TRUE(table::failed(r));
        // A bad request is fault 11, unlike the 15 that damaged file bytes give.
        EXPECT_EQ(std::get<rt::Fault>(r).number, 11);
    }
}

// Field lookup by name is what a scan of the user fields with rt::same_name
// gives: case-blind by Unicode folding, bytes of an old code page as
// themselves, the first of equal names, system fields never.
TEST(FieldLookup, FindsWhatAScanBySameNameFinds) {
    struct Named {
        const char* name;
        char type;
        uint8_t flags;
    };
    // Positions matter to the answers below: these twelve fields are 0 to 11, and F1 to F40 follow
    // as 12 to 51, so F17 is at 12 + 16 = 28. The field at 7 is the Kelvin sign, which folds to k.
    std::vector<Named> named = {
        {"ID", 'I', 0},     {"name", 'C', 0},         {"_NullFlags", '0', 1},
        {"CODE", 'C', 1},   {"code", 'C', 0},         {"\xC3\x89T\xC3\x89", 'C', 0},
        {"\xE4RA", 'C', 0}, {"\xE2\x84\xAA", 'N', 0}, {"STRASSE", 'C', 0},
        {"@AT", 'C', 0},    {"NAME", 'N', 0},         {"k", 'L', 0}};
    std::vector<std::string> many;
    for (int i = 1; i <= 40; ++i) many.push_back("F" + std::to_string(i));
    // Pointers into the strings are taken after the list is complete; while it was still growing,
    // the strings could move and leave them dangling.
    for (const std::string& n : many) named.push_back({n.c_str(), 'C', 0});
    table::Header h;
    for (const Named& n : named) {
        table::Field f;
        f.name = n.name;
        f.type = n.type;
        f.flags = n.flags;
        h.add_field(f);
    }
    auto scan = [&](std::string_view name) {
        // Going from the front makes the first of equal names win: name at 1 hides NAME at 10. The
        // system field CODE at 3 is passed over, so code is found at 4.
        for (size_t i = 0; i < h.fields.size(); ++i)
            if (!h.fields[i].system() && h.fields[i].type != '0' &&
                rt::same_name(h.fields[i].name, name))
                return int(i);
        return -1;
    };
    struct Query {
        const char* name;
        int found;  // the scan's answer, spelt out
    };
    // The near misses matter most. A lone byte 0xC4 does not match 0xE4, though ASCII letters
    // beside it still fold. Sharp s is not expanded to ss. The backtick and @ differ by 0x20, as
    // small and capital letters do, so folding by that bit alone would wrongly match them.
    const Query queries[] = {{"name", 1},
                             {"NaMe", 1},
                             {"code", 4},
                             {"CODE", 4},
                             {"_nullflags", -1},
                             {"\xC3\xA9t\xC3\xA9", 5},
                             {"\xC3\x89T\xC3\x89", 5},
                             {"\xC4RA", -1},
                             {"\xE4ra", 6},
                             {"K", 7},
                             {"\xE2\x84\xAA", 7},
                             {"stra\u00dfe", -1},
                             {"strasse", 8},
                             {"`at", -1},
                             {"@at", 9},
                             {"[", -1},
                             {"", -1},
                             {"f17", 28},
                             {"F40", 51},
                             {"F41", -1},
                             {"a name longer than any field", -1}};
    for (const Query& q : queries) {
        SCOPED_TRACE(test_cases::quoted_text(q.name));
        // The scan is held to the written answer as well, so a mistake shared by scan and lookup
        // cannot pass.
        EXPECT_EQ(scan(q.name), q.found);
        EXPECT_EQ(h.find(q.name), q.found);
    }
    // Asking for a field's own name need not give its own position: NAME gives 1 and the system
    // field gives -1.
    for (const Named& n : named) EXPECT_EQ(h.find(n.name), scan(n.name)) << n.name;
}

// A header replaced by another, as a rewrite replaces it, finds the new fields.
TEST(FieldLookup, AReplacedHeaderFindsItsOwnFields) {
    auto layout = [](std::vector<table::FieldSpec> specs) {
        return std::get<table::Header>(table::layout_table(specs, 3));
    };
    table::Header h = layout({{"NAME", 'C', 10}, {"CODE", 'C', 5}});
    // Copied before the replacement, so it must go on finding the old fields: CODE stays at 1 here
    // while it moves to 0 in the new header.
    const table::Header copy = h;
    h = layout({{"CODE", 'C', 5}, {"AMOUNT", 'N', 8, 2}, {"NOTE", 'V', 20, 0, true}});
    EXPECT_EQ(h.find("name"), -1);
    EXPECT_EQ(h.find("code"), 0);
    EXPECT_EQ(h.find("amount"), 1);
    EXPECT_EQ(h.find("note"), 2);
    // NOTE brings a null-flags field into the header, but lookup does not show it.
    EXPECT_EQ(h.find("_NullFlags"), -1);
    EXPECT_EQ(copy.find("name"), 0);
    EXPECT_EQ(copy.find("code"), 1);
}

}  // namespace
