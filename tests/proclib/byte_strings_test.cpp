// Every procedure that takes a byte string reads a text by its code page
// bytes: characters from 128 up are one byte each, and a character the page
// cannot hold is refused with its name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/byte_string.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/error.h"
#include "proclib/bit_strings.h"
#include "proclib/byte_codecs.h"
#include "proclib/digit_codecs.h"
#include "proclib/text_encodings.h"
#include "tests/proclib/date_cases.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using proclib_test::ContinueAfterErrors;
using rt::Value;

// Both tables build their expected numbers here, so a result and its expectation are compared as
// Values of the same make. The second argument stays 0 for whole numbers.
Value number(double n) {
    return Value(n, 0);
}

// One row of either table. The call member hides a procedure's own signature and result type
// behind Value in, Value out, which lets procedures with extra arguments share one test body. In
// the first suite out is the plain result; in the second it is what the call answers once the
// error has been passed over.
struct ByteCase {
    const char* name;
    std::function<Value(const Value&)> call;
    Value in;
    Value out;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ByteCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const ByteCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.in, c.out);
}

// Holds no state of its own; it exists to bind the rows of kCases to the one test body below.
class TextAsBytes : public ::testing::TestWithParam<ByteCase> {};

// The call runs inside error_of, so a raised error shows up as a failed expectation. In that case
// out keeps its default value, and the second expectation reports the row's missing result as
// well.
TEST_P(TextAsBytes, ReadsEachCharacterAsItsCodePageByte) {
    const ByteCase& c = GetParam();
    Value out;
    EXPECT_FALSE(rt::error_of([&] { out = c.call(c.in); }));
    EXPECT_EQ(out, c.out);
}

// Code page bytes behind the results: "€ä" is 80 E4 with the high byte first, hence 0x80E4, and
// "ÿÿ" read as signed is -1. Bits count from 1 at the low end: setting bit 1 turns E4 (ä) into E5
// (å), and bit 9 lies in a second byte, so E4 grows to E4 01. "Ã¼" is C3 BC, the UTF-8 form of ü,
// and is converted, while a lone "°" (B0) is not valid UTF-8 and stays. The Ω in the
// four-character row stands fifth and is therefore not refused.
const ByteCase kCases[] = {
    {"byte2dez_chr228", [](const Value& v) { return proclib::byte2dez(v); }, Value(rt::chr(228)),
     number(228)},
    {"ibyte2dez_two_high_bytes", [](const Value& v) { return proclib::ibyte2dez(v); }, Value("€ä"),
     number(0x80E4)},
    {"byte2dez_signed_high_bytes", [](const Value& v) { return proclib::byte2dez(v, Value(true)); },
     Value("ÿÿ"), number(-1)},
    {"Bin2Hex_umlaut", [](const Value& v) { return Value(proclib::Bin2Hex(v)); }, Value("ä"),
     Value("E4")},
    {"setbit_clears_bit_1_of_y_umlaut",
     [](const Value& v) { return proclib::setbit(v, Value(1), Value(0)); }, Value("ÿ"),
     rt::byte_text("\xFE")},
    {"setbit_sets_bit_1_of_a_umlaut", [](const Value& v) { return proclib::setbit(v, Value(1)); },
     Value("ä"), Value("å")},
    {"setbit_beyond_a_high_byte", [](const Value& v) { return proclib::setbit(v, Value(9)); },
     Value("ä"), rt::byte_text("\xE4\x01")},
    {"isbit_high_bit_of_euro", [](const Value& v) { return Value(proclib::isbit(v, Value(8))); },
     Value("€"), Value(true)},
    {"isbitn_second_byte", [](const Value& v) { return proclib::isbitn(v, Value(1), Value(2)); },
     Value("äå"), number(1)},
    {"isbit_beyond_one_high_byte",
     [](const Value& v) { return Value(proclib::isbit(v, Value(9))); }, Value("ä"), Value(false)},
    {"Str2Dez_alphabet_3", [](const Value& v) { return proclib::Str2Dez(v, Value(3)); }, Value("ä"),
     number(228)},
    {"iStr2Dez_alphabet_3", [](const Value& v) { return proclib::iStr2Dez(v, Value(3)); },
     Value("äÿ"), number(0xE4FF)},
    {"Str2Dez_alphabet_1_umlaut", [](const Value& v) { return proclib::Str2Dez(v, Value(1)); },
     Value("ä"), number(100)},
    {"encoded2ANSI_degree_unchanged",
     [](const Value& v) { return Value(proclib::encoded2ANSI(v)); }, Value("25°"), Value("25°")},
    {"encoded2ANSI_umlaut_unchanged",
     [](const Value& v) { return Value(proclib::encoded2ANSI(v)); }, Value("Bär"), Value("Bär")},
    {"encoded2ANSI_utf8_bytes_in_a_text",
     [](const Value& v) { return Value(proclib::encoded2ANSI(v)); }, Value("MÃ¼ller"),
     Value("Müller")},
    {"encoded2ANSI_utf8_mark_in_a_text",
     [](const Value& v) { return Value(proclib::encoded2ANSI(v)); }, Value("ï»¿GrÃ¶ÃŸe"),
     Value("Größe")},
    {"getStringencoding_utf16le_mark",
     [](const Value& v) { return number(proclib::getStringencoding(v)); }, Value("ÿþ…"), number(3)},
    {"getStringencoding_utf16be_mark",
     [](const Value& v) { return number(proclib::getStringencoding(v)); }, Value("þÿ"), number(4)},
    {"getStringencoding_utf8_mark",
     [](const Value& v) { return number(proclib::getStringencoding(v)); }, Value("ï»¿x"),
     number(2)},
    {"getStringencoding_reads_four_characters",
     [](const Value& v) { return number(proclib::getStringencoding(v)); },
     Value("ÿþ" + std::string(2, '\0') + "Ω"), number(6)},
    {"getStringencoding_no_mark",
     [](const Value& v) { return number(proclib::getStringencoding(v)); }, Value("ÿ"), number(1)},
};
// The names given by by_name become part of the test names. googletest accepts only unique ones
// made of letters, digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, TextAsBytes, ::testing::ValuesIn(kCases), test_cases::by_name);

// A character outside the page: error 11 naming it, then each procedure's
// neutral answer.
class OutsideThePage : public ::testing::TestWithParam<ByteCase> {};

// The first call must run before go_on exists, because it is expected to raise. ASSERT_TRUE guards
// the dereferences that follow it. With go_on in scope the same call is repeated and has to return
// the neutral answer instead.
TEST_P(OutsideThePage, RaisesError11NamingTheCharacter) {
    const ByteCase& c = GetParam();
    const auto error = rt::error_of([&] { c.call(c.in); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, rt::kErrInvalidArgument);
    EXPECT_EQ(error->message, "Character 2 (\"Ω\", U+03A9) has no byte in code page 1252");
    EXPECT_EQ(error->fault.parameter, "Ω");
    ContinueAfterErrors go_on;
    EXPECT_EQ(c.call(c.in), c.out);
}

// Each input has a character of the page first and Ω second, since the test body expects the fixed
// text "Character 2". The neutral answers differ: the number readers give 0, the text makers an
// empty text, setbit its input unchanged, the bit tests false, and getStringencoding 1, the same
// as for a text without a mark.
const ByteCase kOutside[] = {
    {"byte2dez", [](const Value& v) { return proclib::byte2dez(v); }, Value("aΩ"), number(0)},
    {"ibyte2dez", [](const Value& v) { return proclib::ibyte2dez(v); }, Value("aΩ"), number(0)},
    {"Bin2Hex", [](const Value& v) { return Value(proclib::Bin2Hex(v)); }, Value("aΩ"), Value("")},
    {"setbit", [](const Value& v) { return proclib::setbit(v, Value(1)); }, Value("bΩ"),
     Value("bΩ")},
    {"isbit", [](const Value& v) { return Value(proclib::isbit(v, Value(1))); }, Value("aΩ"),
     Value(false)},
    {"isbitn", [](const Value& v) { return proclib::isbitn(v, Value(1)); }, Value("aΩ"),
     Value(false)},
    {"Str2Dez", [](const Value& v) { return proclib::Str2Dez(v, Value(3)); }, Value("aΩ"),
     number(0)},
    {"getStringencoding", [](const Value& v) { return number(proclib::getStringencoding(v)); },
     Value("ÿΩ"), number(1)},
    {"encoded2ANSI", [](const Value& v) { return Value(proclib::encoded2ANSI(v)); }, Value("aΩ"),
     Value("")},
};
// The prefix Cases can be used again because the full test name also contains the fixture's name.
INSTANTIATE_TEST_SUITE_P(Cases, OutsideThePage, ::testing::ValuesIn(kOutside), test_cases::by_name);

}  // namespace
