// Byte-order marks and texts brought into the application page.
#include "proclib/text_encodings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/codepage.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// Wraps raw bytes as a binary value, which encoded2ANSI may decode, unlike a text value that is
// already in the application's form.
Value bytes(std::string b) {
    return Value(rt::Binary{std::move(b)});
}

// Leading bytes and the encoding number expected for them; 1 stands for no mark.
struct MarkCase {
    std::string leading;
    int encoding;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.leading, c.encoding);
}

class StringEncoding : public ::testing::TestWithParam<MarkCase> {};

TEST_P(StringEncoding, ByTheLeadingBytes) {
    EXPECT_EQ(proclib::getStringencoding(bytes(GetParam().leading)), GetParam().encoding);
}

// FF FE begins two marks: followed by two zero bytes it gives 6, otherwise 3, so the longer mark
// has to be tried first. A mark cut short, such as EF BB, counts as none. Explicit lengths keep
// the zero bytes in the strings.
INSTANTIATE_TEST_SUITE_P(
    Marks, StringEncoding,
    ::testing::Values(MarkCase{"\xEF\xBB\xBFtext", 2}, MarkCase{std::string("\0\0\xFE\xFF", 4), 5},
                      MarkCase{std::string("\xFF\xFE\0\0", 4), 6},
                      MarkCase{std::string("\xFF\xFE\x41\0", 4), 3}, MarkCase{"\xFE\xFF", 4},
                      MarkCase{"\xFF\xFE", 3}, MarkCase{"abc", 1}, MarkCase{"", 1},
                      MarkCase{"\xEF\xBB", 1}, MarkCase{std::string("\0\0\xFE", 3), 1}));

struct ConversionCase {
    Value in;
    std::string text;
};

void PrintTo(const ConversionCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.text);
}

class Encoded2Ansi : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Encoded2Ansi, InTheApplicationPage) {
    EXPECT_EQ(proclib::encoded2ANSI(GetParam().in), GetParam().text);
}

// UTF-8 is recognised with or without its mark, and bytes that are not valid UTF-8, like the
// single FC, are kept as page characters. What the page lacks becomes a question mark. After FE FF
// nothing is decoded: each byte, even the zero, comes out as a character. A number gives an empty
// text. The literal for Größe is split because the e would otherwise be read as part of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Encoded2Ansi,
    ::testing::Values(
        ConversionCase{bytes("\xEF\xBB\xBFM\xC3\xBCller \xE2\x82\xAC \xE2\x84\xA2 \xE2\x86\x92"),
                       "Müller € ™ ?"},
        ConversionCase{bytes("Gr\xC3\xB6\xC3\x9F"
                             "e"),
                       "Größe"},
        ConversionCase{bytes("M\xFCller"), "Müller"}, ConversionCase{bytes("plain"), "plain"},
        ConversionCase{bytes(std::string("\xFF\xFEM\0\xFC\0\x22\x21", 8)), "Mü™"},
        ConversionCase{bytes(std::string("\xFF\xFE\x92\x21", 4)), "?"},
        ConversionCase{bytes(std::string("\xFE\xFF\0M", 4)),
                       "\xC3\xBE\xC3\xBF" + std::string(1, '\0') + "M"},
        ConversionCase{bytes(""), ""}, ConversionCase{Value("Bär"), "Bär"},
        ConversionCase{Value(5), ""}));

}  // namespace
