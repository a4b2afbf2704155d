// Digit texts over the built-in alphabets and over the caller's own.
#include "proclib/digit_codecs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/runtime/codepage.h"
#include "tests/proclib/problem_recorder.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/byte_codec_cases.h"
#include "tests/support/case_printing.h"

namespace {

using proclib_test::ProblemRecorder;
using rt::Value;

// Serves for inputs and for expectations, so a text read back is compared with a Value built in
// the same way.
Value number(double n) {
    return Value(n, 0);
}

struct DigitCase {
    Value number;
    // Digits to write. Shorter numbers are filled with the zero digit at the high end: 5 in three
    // digits of the default alphabet is "&  ", where the space is zero.
    int length;
    // An empty Value takes the default alphabet, a number picks a built-in one, and a text lists
    // the caller's own digits in rising order.
    Value alphabet;
    // True takes the space out of the digits, which lowers the base by one and shifts the others:
    // in alphabet 4, ten is "9" with the space as zero and "A" without it.
    bool nospace;
    std::string low_first;  // DEZ2STR; iDEZ2STR writes it reversed
};

void PrintTo(const DigitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.length, c.alphabet, c.nospace, c.low_first);
}

class DigitTexts : public ::testing::TestWithParam<DigitCase> {
protected:
    ProblemRecorder log;
};

// Runs both writers and both readers on one case. The writers differ in digit order alone, so the
// expected text of the second is the first one turned round.
TEST_P(DigitTexts, WrittenAndReadBack) {
    const DigitCase& c = GetParam();
    // Turned round by code points, not bytes, because digits such as "ü" take more than one byte
    // in the text and a byte reversal would tear them apart.
    const std::u32string points = rt::to_code_points(c.low_first);
    const std::string high_first =
        rt::from_code_points(std::u32string(points.rbegin(), points.rend()));
    EXPECT_EQ(proclib::DEZ2STR(c.number, c.length, c.alphabet, c.nospace), Value(c.low_first));
    EXPECT_EQ(proclib::iDEZ2STR(c.number, c.length, c.alphabet, c.nospace), Value(high_first));
    EXPECT_EQ(proclib::Str2Dez(c.low_first, c.alphabet, c.nospace), c.number);
    EXPECT_EQ(proclib::iStr2Dez(high_first, c.alphabet, c.nospace), c.number);
    EXPECT_TRUE(log.problems.empty());
}

// Digits named by their character codes. The last three are the highest digits: 81 in the default
// alphabet, 102 in alphabet 1 and 211 in alphabet 2, each counted with the space as a digit.
const std::string kEuro = rt::chr(0x80), kLastDefault = rt::chr(0xDF), kLastFirst = rt::chr(0xFC),
                  kLastSecond = rt::chr(0xFF);

// Own alphabets get a leading space as zero unless they hold one: "ab" has base 3, so 6 = 0 + 2*3
// is " b ". In "x y" the space keeps its place as digit 1, so 3 = 0 + 1*3 is "x "; with nospace it
// drops out, y becomes 1 and 2 is "xy".
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitTexts,
    ::testing::Values(
        DigitCase{number(5), 3, {}, false, "&  "}, DigitCase{number(0), 2, {}, false, "  "},
        DigitCase{number(1), 1, {}, false, "!"}, DigitCase{number(81), 1, {}, false, kLastDefault},
        DigitCase{number(66), 1, {}, false, kEuro}, DigitCase{number(82), 2, {}, false, " !"},
        DigitCase{number(10), 2, 4, false, "9 "}, DigitCase{number(10), 2, 4, true, "A0"},
        DigitCase{number(36), 2, 4, false, "Z "}, DigitCase{number(35), 1, 4, true, "Z"},
        DigitCase{number(0), 1, 4, true, "0"}, DigitCase{number(81), 1, 5, false, kLastDefault},
        DigitCase{number(0), 1, 5, true, "!"}, DigitCase{number(102), 1, 1, false, kLastFirst},
        DigitCase{number(101), 1, 1, true, kLastFirst},
        DigitCase{number(211), 1, 2, false, kLastSecond},
        DigitCase{number(210), 1, 2, true, kLastSecond}, DigitCase{number(6), 3, "01", true, "011"},
        DigitCase{number(6), 3, "ab", false, " b "}, DigitCase{number(3), 2, "x y", false, "x "},
        DigitCase{number(2), 2, "x y", true, "xy"}, DigitCase{number(3), 1, "äöü", false, "ü"}));

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
// anywhere in the writers or readers would turn it into its neighbour. Fourteen digits suffice
// even in base 37, where the largest 64-bit integer takes thirteen.
TEST(DigitTexts, KeepEveryBitBeyondFiftyThree) {
    ProblemRecorder log;
    for (const int64_t n :
         {int64_t{9007199254740993}, int64_t{9007199254740992}, int64_t{0x7fffffffffffffff}}) {
        for (const Value& alphabet : {Value(), Value(2), Value(4)}) {
            const Value low = proclib::DEZ2STR(Value(n), 14, alphabet);
            const Value high = proclib::iDEZ2STR(Value(n), 14, alphabet);
            EXPECT_EQ(proclib::Str2Dez(low, alphabet), proclib::iStr2Dez(high, alphabet));
            const Value back = proclib::Str2Dez(low, alphabet);
            // The reader may answer with an integer or a floating number, so both kinds are
            // brought to int64_t before comparing. 2^53 survives either way; 2^53 + 1 passes only
            // as an integer.
            EXPECT_EQ(
                back.kind() == rt::Kind::Integer ? back.as_integer() : int64_t(back.as_number()),
                n);
        }
    }
    // Compares the texts themselves, since a loss in the writer would give both neighbours the
    // same digits. Both numbers need eleven digits in base 37.
    EXPECT_NE(proclib::DEZ2STR(Value(int64_t{9007199254740993}), 11, 4),
              proclib::DEZ2STR(Value(int64_t{9007199254740992}), 11, 4));
    EXPECT_TRUE(log.problems.empty());
}

TEST(DigitTexts, BasesOfTheAlphabets) {
    // The largest number of one digit is the base less one.
    const struct {
        // The number 9 gets the same bases as the empty Value, 82 and 81.
        Value alphabet;
        bool nospace;
        double base;
    } bases[] = {{Value(), false, 82}, {Value(), true, 81}, {1, false, 103}, {1, true, 102},
                 {2, false, 212},      {2, true, 211},      {4, false, 37},  {4, true, 36},
                 {9, false, 82},       {9, true, 81}};
    ProblemRecorder log;
    for (const auto& b : bases) {
        EXPECT_NE(proclib::DEZ2STR(b.base - 1, 1, b.alphabet, b.nospace), Value(""));
        EXPECT_EQ(proclib::DEZ2STR(b.base, 1, b.alphabet, b.nospace), Value(""));
    }
    // One problem per row: base - 1 still fits in one digit and logs nothing, while the base
    // itself needs two and logs once.
    EXPECT_EQ(log.problems.size(), std::size(bases));
}

TEST(DigitTexts, NoBuiltInAlphabetHoldsAQuoteACommaOrASemicolon) {
    for (const Value& alphabet : {Value(), Value(1), Value(2), Value(4), Value(7)}) {
        // Walks the alphabet digit by digit. The bound lies above 211, the largest base without
        // the space that is tested above, and the loop normally ends earlier at the first number
        // that no longer fits.
        for (int n = 0; n < 250; ++n) {
            const Value digit = proclib::DEZ2STR(n, 1, alphabet, true);
            if (digit == Value("")) break;
            EXPECT_EQ(digit.as_text().find_first_of("\",;"), std::string::npos);
        }
    }
}

// Two digits in base 82 reach up to 82*82 - 1 = 6723, the last number here. The pairs 64 and 65,
// and 81 and 82, check the neighbours before the euro sign's digit and at the carry into the high
// digit.
TEST(DigitTexts, SortLikeTheirNumbersMostSignificantFirst) {
    ProblemRecorder log;
    std::string previous;
    for (const double n : {0.0, 1.0, 64.0, 65.0, 81.0, 82.0, 500.0, 6723.0}) {
        const std::string text = proclib::iDEZ2STR(n, 2).as_text();
        // The order holds for character codes, not for the text's own bytes: the euro sign has
        // code 0x80 but a higher code point than "ß", so the digits are mapped back to codes
        // before comparing. std::string compares them as unsigned bytes.
        std::string codes;
        for (const char32_t c : rt::to_code_points(text))
            codes += char(*rt::asc(rt::from_code_points(std::u32string(1, c))));
        EXPECT_LT(previous, codes) << n;
        previous = codes;
    }
}

struct OverflowCase {
    Value number;
    // A Value rather than an int, so that a case can leave the length empty, which counts as
    // overflow too.
    Value length;
    Value alphabet;
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.length, c.alphabet);
}

class DigitOverflow : public ::testing::TestWithParam<OverflowCase> {
protected:
    ProblemRecorder log;
};

// The problems are compared as an ordered list, so DEZ2STR has to be called before iDEZ2STR.
TEST_P(DigitOverflow, LogsUnderTheWritersNameAndGivesTheEmptyText) {
    const OverflowCase& c = GetParam();
    EXPECT_EQ(proclib::DEZ2STR(c.number, c.length, c.alphabet), Value(""));
    EXPECT_EQ(proclib::iDEZ2STR(c.number, c.length, c.alphabet), Value(""));
    const std::string text = "Umwandlung Zahl in String mißlungen (außerhalb des Wertebereichs)";
    EXPECT_EQ(log.problems,
              (std::vector<ProblemRecorder::Problem>{{text, "DEZ2STR"}, {text, "iDEZ2STR"}}));
}

// The limits are base to the power of length: 82 in one digit, 82*82 = 6724 in two, 37 in one
// digit of alphabet 4. "01" gains the space as zero and so has base 3, which makes 9 = 3*3 too
// large for two digits.
INSTANTIATE_TEST_SUITE_P(Cases, DigitOverflow,
                         ::testing::Values(OverflowCase{82, 1, {}}, OverflowCase{6724, 2, {}},
                                           OverflowCase{-1, 3, {}}, OverflowCase{37, 1, 4},
                                           OverflowCase{1, Value(), {}}, OverflowCase{9, 2, "01"}));

TEST(DigitTexts, BadCharacterLogsUnderTheReadersName) {
    ProblemRecorder log;
    EXPECT_EQ(proclib::Str2Dez("a"), number(0));
    EXPECT_EQ(proclib::iStr2Dez("1,2"), number(0));
    // The space is the zero digit by default, so the result would be zero in either case; the
    // logged problem shows that nospace made it a foreign character.
    EXPECT_EQ(proclib::Str2Dez(" ", Value(), true), number(0));
    const std::string text = "Umwandlung String in Zahl mißlungen";
    EXPECT_EQ(log.problems, (std::vector<ProblemRecorder::Problem>{
                                {text, "Str2Dez"}, {text, "iStr2Dez"}, {text, "Str2Dez"}}));
}

// A number, an empty Value and the empty text read as zero without a problem, unlike a text with a
// foreign character.
TEST(DigitTexts, ReadersGiveZeroForNoTextAndTheEmptyText) {
    ProblemRecorder log;
    EXPECT_EQ(proclib::Str2Dez(Value(5)), number(0));
    EXPECT_EQ(proclib::iStr2Dez(Value()), number(0));
    EXPECT_EQ(proclib::Str2Dez(""), number(0));
    EXPECT_TRUE(log.problems.empty());
}

// Alphabet 3 writes raw bytes as a Binary: 258 = 1*256 + 2, so the low byte 2 comes first in
// DEZ2STR and last in iDEZ2STR.
TEST(DigitTexts, AlphabetThreeIsTheByteCodecs) {
    ProblemRecorder log;
    const Value little(rt::Binary{codec_cases::bytes({2, 1})});
    const Value big(rt::Binary{codec_cases::bytes({1, 2})});
    EXPECT_EQ(proclib::DEZ2STR(258, 2, 3), little);
    EXPECT_EQ(proclib::iDEZ2STR(258, 2, 3), big);
    EXPECT_EQ(proclib::Str2Dez(little, 3), number(258));
    EXPECT_EQ(proclib::iStr2Dez(big, 3), number(258));
    // 65536 = 256*256 needs a third byte. The problem carries the byte codec's own text and name,
    // not those of DEZ2STR.
    EXPECT_EQ(proclib::DEZ2STR(65536, 2, 3), Value(""));
    EXPECT_EQ(log.problems,
              (std::vector<ProblemRecorder::Problem>{
                  {"Eingabe kann nicht in angegebene Bytezahl übersetzt werden!", "dez2byte"}}));
}

}  // namespace
