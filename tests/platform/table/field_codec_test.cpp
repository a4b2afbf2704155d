// Field reads of number and text bytes: every form a number field may hold,
// checked against the C library's reading of the same text, and text through
// the code page whether it is plain ASCII or not.
#include "platform/table/field_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A record holding only `bytes` as a field of the given type.
struct OneField {
    table::Header header;
    table::Field field;
    std::string record;

    // The width is kept in one byte, so bytes may be at most 255 long. An empty text makes a field
    // of width 0, which the number cases use.
    OneField(char type, std::string_view bytes) {
        field.name = "F";
        field.type = type;
        // Offset 0 belongs to the deletion mark, the blank that is put before the bytes in record.
        field.offset = 1;
        field.width = uint8_t(bytes.size());
        header.add_field(field);
        record = " " + std::string(bytes);
    }
    // The page must be one that find knows, since its result is dereferenced at once.
    rt::Value read(int codepage = 1252) const {
        return table::decode_field(header, field, record, *rt::CodePage::find(codepage));
    }
};

struct NumberCase {
    std::string bytes;
    double value;
};

TEST(FieldCodec, NumberFieldsReadEveryForm) {
    // A comma counts as a decimal point, so "1,234.5" stops at the second point and gives 1.234.
    // NUL bytes pass like blanks, and text without a digit gives 0, even "inf", which strtod would
    // read as infinity.
    const NumberCase cases[] = {
        {"      12.50", 12.5},
        {"  -0.37", -0.37},
        {"   ,5", 0.5},
        {"  +5", 5},
        {" -.25", -0.25},
        {"   5.", 5},
        {"0000000042", 42},
        {"999999999999.99", 999999999999.99},
        {"12345678.12345678", 12345678.12345678},  // past 15 digits
        {"1,234.5", 1.234},                        // the second point ends it
        {"  1e3", 1000},
        {"   5-", 5},
        {std::string("\0\0 7\0", 5), 7},
        {"     -", 0},
        {"     .", 0},
        {"   abc", 0},
        {"   inf", 0},
        {"", 0},
    };
    for (const NumberCase& c : cases) {
        const rt::Value v = OneField('N', c.bytes).read();
        // Compares exactly, with no tolerance: the 16 digits of 12345678.12345678 must round to
        // the same double as the literal.
        EXPECT_EQ(v.as_number(), c.value) << '"' << c.bytes << '"';
    }
}

TEST(FieldCodec, NumbersMatchTheCLibraryToTheLastBit) {
    char text[32];
    // Values run from -274 to about 274, each with 0, 3, 6 and 9 decimals. The longest text,
    // -274.000000000, has 14 characters, so each is padded to 15 and fits the buffer.
    for (int i = -20000; i <= 20000; i += 7) {
        for (int decimals = 0; decimals <= 9; decimals += 3) {
            std::snprintf(text, sizeof text, "%15.*f", decimals, i * 0.0137);
            const double expected = std::strtod(text, nullptr);
            EXPECT_EQ(OneField('N', text).read().as_number(), expected) << text;
        }
    }
}

struct TextCase {
    int codepage;
    std::string bytes;
    std::string text;
};

// Shared by the field and the memo test; the expected text is UTF-8. The third case has its only
// non-ASCII byte after sixteen plain ones, so looking at the start alone would not do. The literal
// with \xE1 is split because the e after it would be taken as a further hex digit.
const TextCase text_cases[] = {
    {1252, "plain ascii text of some length", "plain ascii text of some length"},
    {1252, "Gr\xFC\xDF", "Grüß"},
    {1252, "abcdefghijklmnop\xE4q", "abcdefghijklmnopäq"},
    {850,
     "M\x81ller, Stra\xE1"
     "e 12",
     "Müller, Straße 12"},
    {1252, std::string("a\0b", 3), std::string("a\0b", 3)},
};

TEST(FieldCodec, TextFieldsDecodeThroughThePage) {
    for (const TextCase& c : text_cases)
        EXPECT_EQ(OneField('C', c.bytes).read(c.codepage).as_text(), c.text) << c.text;
}

TEST(FieldCodec, MemoTextDecodesThroughThePage) {
    // decode_memo is handed the memo's bytes directly, so this field needs no name, offset or
    // width, only its type and later its flags.
    table::Field memo;
    memo.type = 'M';
    for (const TextCase& c : text_cases) {
        const rt::Value v = table::decode_memo(memo, c.bytes, *rt::CodePage::find(c.codepage));
        EXPECT_EQ(v.kind(), rt::Kind::Text);
        EXPECT_EQ(v.as_text(), c.text) << c.text;
    }
    // With the binary flag the same type 'M' gives the bytes back undecoded, whatever page is
    // passed.
    memo.flags = table::field_flag::kBinary;
    const rt::Value raw = table::decode_memo(memo, "Gr\xFC\xDF", rt::CodePage::application());
    EXPECT_EQ(raw.kind(), rt::Kind::Binary);
    EXPECT_EQ(raw.as_binary().bytes, "Gr\xFC\xDF");
}

struct PointerCase {
    std::string bytes;
    uint32_t block;
};

TEST(FieldCodec, AFourBytePointerIsTheNumberItHoldsAndDigitsMayBeBlank) {
    // The width decides the reading: four bytes are a little-endian number, so 08 00 00 00 is
    // block 8 and four blanks are 0x20202020. Ten bytes are digits, where all blanks mean block 0,
    // and so does a blank between two digits.
    const PointerCase cases[] = {
        {std::string("\0\0\0\0", 4), 0},
        {std::string("\x08\0\0\0", 4), 8},
        {"    ", 0x20202020},  // no blank: a block far past any memo file
        {"          ", 0},
        {"        12", 12},
        {"     1 2  ", 0},
    };
    for (const PointerCase& c : cases) {
        const OneField f('M', c.bytes);
        EXPECT_EQ(table::memo_block(f.field, f.record), c.block) << '"' << c.bytes << '"';
    }
}

}  // namespace
