// The library's byte codecs: the cases it shares with the repair tool's, the
// big-endian writer, numbers beyond 53 bits, and hexadecimal text.
#include "proclib/byte_codecs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/byte_string.h"
#include "tests/proclib/problem_recorder.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/byte_codec_cases.h"
#include "tests/support/case_printing.h"

namespace {

using codec_cases::ByteRead;
using codec_cases::bytes;
using codec_cases::ByteWrite;
using proclib_test::ProblemRecorder;
using rt::Value;

// Checks the codecs between numbers and bytes in both orders, then hexadecimal text. dez2byte and
// byte2dez put the low byte first, idez2byte and ibyte2dez the high byte first, so a single
// expected string, reversed where needed, serves both pairs. Shared tables supply the ordinary
// reads, writes and overflows. A recorder in the writer fixtures collects the problems the writers
// report, and two tests replace that setup by removing the error object or installing one that
// throws.
Value binary(std::string b) {
    return Value(rt::Binary{std::move(b)});
}

std::string reversed(std::string s) {
    return std::string(s.rbegin(), s.rend());
}

// The shared tables write 0 for "no width given"; the codecs get an empty Value in that case, not
// the number 0.
Value width_of(int width) {
    return width == 0 ? Value() : Value(width);
}

class ByteReaders : public ::testing::TestWithParam<ByteRead> {};

TEST_P(ByteReaders, ReadBothByteOrdersFromBinaryAndText) {
    const ByteRead& c = GetParam();
    // The same bytes go in once as binary and once as text, and the kind of the value must not
    // change the number.
    for (const Value& in : {binary(c.in), rt::byte_text(c.in)}) {
        EXPECT_EQ(proclib::byte2dez(in, c.is_signed).as_number(), c.little);
        EXPECT_EQ(proclib::ibyte2dez(in, c.is_signed).as_number(), c.big);
    }
}

INSTANTIATE_TEST_SUITE_P(Shared, ByteReaders, ::testing::ValuesIn(codec_cases::byte_reads()));

TEST(ByteReaders, WithoutArgumentOrBytesGiveZero) {
    EXPECT_EQ(proclib::byte2dez().as_number(), 0);
    EXPECT_EQ(proclib::ibyte2dez().as_number(), 0);
    // A number is no byte source, so it reads as 0 and not as 12.
    EXPECT_EQ(proclib::byte2dez(Value(12)).as_number(), 0);
}

class ByteWriters : public ::testing::TestWithParam<ByteWrite> {
protected:
    ProblemRecorder log;
};

TEST_P(ByteWriters, WriteExactlyTheWidthInBothOrders) {
    const ByteWrite& c = GetParam();
    EXPECT_EQ(proclib::dez2byte(c.number, width_of(c.width)), binary(c.little));
    EXPECT_EQ(proclib::idez2byte(c.number, width_of(c.width)), binary(reversed(c.little)));
    // A write that fits must not report anything; the recorder is new for each test, so no earlier
    // problem can show here.
    EXPECT_TRUE(log.problems.empty());
}

INSTANTIATE_TEST_SUITE_P(Shared, ByteWriters, ::testing::ValuesIn(codec_cases::byte_writes()));

class ByteWriterOverflow : public ::testing::TestWithParam<ByteWrite> {
protected:
    ProblemRecorder log;
};

TEST_P(ByteWriterOverflow, LogsUnderTheWritersNameAndGivesTheEmptyText) {
    const ByteWrite& c = GetParam();
    // An overflow gives an empty text, where a successful write gives a binary value.
    EXPECT_EQ(proclib::dez2byte(c.number, width_of(c.width)), Value(""));
    EXPECT_EQ(proclib::idez2byte(c.number, width_of(c.width)), Value(""));
    const std::string text = "Eingabe kann nicht in angegebene Bytezahl übersetzt werden!";
    // Comparing the whole list checks order and number as well: one problem for each call, under
    // the name of the writer that met it.
    EXPECT_EQ(log.problems,
              (std::vector<ProblemRecorder::Problem>{{text, "dez2byte"}, {text, "idez2byte"}}));
}

INSTANTIATE_TEST_SUITE_P(Shared, ByteWriterOverflow,
                         ::testing::ValuesIn(codec_cases::byte_overflows()));

TEST(ByteWriters, OverflowWithoutAnErrorObjectGoesOn) {
    // Takes away installed host objects, so the overflow of 256 in one byte has nowhere to report
    // to and must still return.
    proclib::host::remove_all();
    EXPECT_EQ(proclib::dez2byte(256, 1), Value(""));
}

TEST(ByteWriters, FailingErrorObjectIsPassedOver) {
    auto errors = std::make_shared<proclib::HostObject>("oError");
    // Throws from inside the report. The writer has to swallow this and still give its usual
    // overflow result.
    errors->define("logproblem", [](const std::vector<rt::Value>&) -> rt::Value {
        throw std::runtime_error("log down");
    });
    proclib::host::install(proclib::host::kError, errors);
    EXPECT_EQ(proclib::idez2byte(-3), Value(""));
    // The installed object outlives this test unless removed, and later overflows would run into
    // its exception.
    proclib::host::remove_all();
}

// Sixty-four bits written and read back without a bit lost.
struct WideCase {
    Value number;
    std::string little;
};

void PrintTo(const WideCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.little);
}

class WideBytes : public ::testing::TestWithParam<WideCase> {
protected:
    ProblemRecorder log;
};

TEST_P(WideBytes, KeepEveryBit) {
    const WideCase& c = GetParam();
    EXPECT_EQ(proclib::dez2byte(c.number, 8), binary(c.little));
    EXPECT_EQ(proclib::idez2byte(c.number, 8), binary(reversed(c.little)));
    EXPECT_EQ(proclib::byte2dez(binary(c.little)), c.number);
    EXPECT_EQ(proclib::ibyte2dez(binary(reversed(c.little))), c.number);
    EXPECT_TRUE(log.problems.empty());
}

// The first number is 2 to the power 53 plus 1, the smallest positive whole number a double cannot
// hold; a detour through one would lose the low byte's 1. The next is the largest signed 64-bit
// value. The third has eight different bytes, so a swapped pair shows. The last starts as a double
// and must still equal what is read back.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideBytes,
    ::testing::Values(WideCase{Value(int64_t{9007199254740993}),
                               bytes({1, 0, 0, 0, 0, 0, 0x20, 0})},
                      WideCase{Value(std::numeric_limits<int64_t>::max()),
                               bytes({255, 255, 255, 255, 255, 255, 255, 0x7f})},
                      WideCase{Value(int64_t{0x0102030405060708}), bytes({8, 7, 6, 5, 4, 3, 2, 1})},
                      WideCase{Value(9007199254740992.0, 0), bytes({0, 0, 0, 0, 0, 0, 0x20, 0})}));

TEST(WideBytes, ReadsAboveSixtyThreeBitsAsTheNearestNumber) {
    const Value v = proclib::byte2dez(binary(std::string(8, '\xff')));
    // Eight bytes of 0xff make 2 to the power 64 minus 1, too large for a signed 64-bit integer.
    // The literal itself rounds to 2 to the power 64, the nearest double.
    EXPECT_EQ(v.as_number(), 18446744073709551615.0);
}

TEST(WideBytes, ReadAsAWholeNumber) {
    EXPECT_EQ(proclib::byte2dez(binary(bytes({1, 2}))).type_letter(), 'N');
    EXPECT_EQ(proclib::byte2dez(binary(bytes({1, 2}))).decimals(), 0);
}

struct HexCase {
    Value in;
    std::string hex;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.hex);
}

class HexText : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexText, TwoUpperCaseDigitsAByte) {
    EXPECT_EQ(proclib::Bin2Hex(GetParam().in), GetParam().hex);
}

// Each byte keeps its leading zero, so 0x0f gives "0F". Text is converted by its character codes,
// "AZ" to "415A". The number 10 is not a byte string and gives an empty text, not "0A".
INSTANTIATE_TEST_SUITE_P(Cases, HexText,
                         ::testing::Values(HexCase{binary(bytes({0, 0x0f, 0xa0, 0xff})),
                                                   "000FA0FF"},
                                           HexCase{Value("AZ"), "415A"}, HexCase{binary(""), ""},
                                           HexCase{Value(10), ""}));

TEST(HexText, DigitCharacters) {
    EXPECT_EQ(proclib::Hex2Char(0), "0");
    EXPECT_EQ(proclib::Hex2Char(9), "9");
    EXPECT_EQ(proclib::Hex2Char(10), "A");
    EXPECT_EQ(proclib::Hex2Char(15), "F");
    // One past either end of the range 0 to 15 gives an empty text instead of an error.
    EXPECT_EQ(proclib::Hex2Char(16), "");
    EXPECT_EQ(proclib::Hex2Char(-1), "");
}

}  // namespace
