// Bit texts and single bits of numbers and byte strings.
#include "proclib/bit_strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/runtime/byte_string.h"
#include "platform/runtime/error.h"
#include "tests/proclib/value_equality.h"
#include "tests/support/byte_codec_cases.h"
#include "tests/support/case_printing.h"

namespace {

using codec_cases::bytes;
using rt::Value;

// Checks the bit functions on texts, numbers and byte strings. Bits count from 1 at the lowest,
// and a bit text puts that lowest bit leftmost, so 5 reads "10100000". The tables cover writing
// and reading bit texts, then testing and changing single bits, with an optional byte argument
// that shifts the count by whole bytes. The last tests tie the parts together by working out b_x a
// second time from the texts of num_bit and bit_num.
Value binary(std::string b) {
    return Value(rt::Binary{std::move(b)});
}

// Builds the whole-number results with 0 as second constructor argument, where the fractional
// setbit case passes 1 for 2.5 and expects it kept in 3.5.
Value number(double n) {
    return Value(n, 0);
}

TEST(BitTexts, OrPadsTheShorterWithZeros) {
    // The padding goes on the right, at the high end: "1" becomes "100", which joined with "001"
    // gives "101".
    EXPECT_EQ(proclib::BITSTROR("1", "001"), "101");
    EXPECT_EQ(proclib::BITSTROR("0110", "1"), "1110");
    EXPECT_EQ(proclib::BITSTROR("", ""), "");
    // A number is not read as a bit text and adds no ones, so the other text comes back unchanged.
    EXPECT_EQ(proclib::BITSTROR(Value(3), "01"), "01");
}

struct NumBitCase {
    Value number;
    Value bytes;
    std::string bits;
};

void PrintTo(const NumBitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.bytes, c.bits);
}

class NumBit : public ::testing::TestWithParam<NumBitCase> {};

TEST_P(NumBit, WritesEightPositionsAByte) {
    EXPECT_EQ(proclib::num_bit(GetParam().number, GetParam().bytes), GetParam().bits);
}

// The byte count is a minimum: 1 in two bytes fills 16 positions, while 65536 asked for in one
// byte still gets the three it needs. Fractions are cut, so 5.9 writes as 5, and -5 gives eight
// zeros. For 2 to the power 62 the one stands at position 63 of 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumBit,
    ::testing::Values(NumBitCase{5, {}, "10100000"}, NumBitCase{256, {}, "0000000010000000"},
                      NumBitCase{255, {}, "11111111"}, NumBitCase{0, {}, "00000000"},
                      NumBitCase{1, 2, "1000000000000000"},
                      NumBitCase{65536, 1, "000000000000000010000000"},
                      NumBitCase{5.9, {}, "10100000"}, NumBitCase{-5, {}, "00000000"},
                      NumBitCase{Value(int64_t{1} << 62), {}, std::string(62, '0') + "10"}));

struct BitNumCase {
    Value bits;
    Value number;
};

void PrintTo(const BitNumCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.bits, c.number);
}

class BitNum : public ::testing::TestWithParam<BitNumCase> {};

TEST_P(BitNum, SumsThePositionsThatHoldOne) {
    EXPECT_EQ(proclib::bit_num(GetParam().bits), GetParam().number);
}

// A character other than 1 adds nothing but keeps its place: "1x1" is 1 + 4 = 5. The length need
// not be a multiple of eight; a one at position 9 gives 256. Fifty-four ones exceed the 53 bits a
// double holds exactly, so that sum is expected as an integer. A number in place of a text gives
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitNum,
    ::testing::Values(BitNumCase{"101", number(5)}, BitNumCase{"", number(0)},
                      BitNumCase{"1x1", number(5)}, BitNumCase{"00000000100", number(256)},
                      BitNumCase{std::string(54, '1'), Value(int64_t{(int64_t{1} << 54) - 1})},
                      BitNumCase{Value(7), number(0)}));

TEST(BitNum, ReadsBackWhatNumBitWrites) {
    // 65535 fills two bytes completely and 16777217 sets the lowest bit of both the first and the
    // fourth, so byte borders are crossed in both directions.
    for (const double n : {0.0, 1.0, 77.0, 65535.0, 16777217.0})
        EXPECT_EQ(proclib::bit_num(proclib::num_bit(n)), number(n)) << n;
}

struct IsBitCase {
    Value in;
    Value bit;
    Value byte;
    bool set;
    // Three outcomes: 1 or 0 for a bit that can be read, and logical false when the byte string
    // ends before it. isbit gives plain false for the last two alike.
    Value n;  // isbitn
};

void PrintTo(const IsBitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.bit, c.byte, c.set, c.n);
}

class IsBit : public ::testing::TestWithParam<IsBitCase> {};

TEST_P(IsBit, TestsOneBit) {
    const IsBitCase& c = GetParam();
    EXPECT_EQ(proclib::isbit(c.in, c.bit, c.byte), c.set);
    EXPECT_EQ(proclib::isbitn(c.in, c.bit, c.byte), c.n);
}

// Without a byte, the bit counts through the whole string: bit 9 of {0, 1} is bit 1 of byte 2. In
// the one-byte string {0} bit 9 is past the end. Numbers are tested by their whole part, and 2 to
// the power 60 has only bit 61 set. A logical value reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsBit,
    ::testing::Values(IsBitCase{binary(bytes({0, 1})), 9, {}, true, number(1)},
                      IsBitCase{binary(bytes({0, 1})), 1, 2, true, number(1)},
                      IsBitCase{binary(bytes({0, 1})), 2, 2, false, number(0)},
                      IsBitCase{binary(bytes({0})), 9, {}, false, Value(false)},
                      IsBitCase{binary(bytes({0x80})), 8, {}, true, number(1)},
                      IsBitCase{Value(bytes({1})), 1, {}, true, number(1)},
                      IsBitCase{binary(""), 1, {}, false, Value(false)},
                      IsBitCase{5, 1, {}, true, number(1)}, IsBitCase{5, 2, {}, false, number(0)},
                      IsBitCase{5, 3, {}, true, number(1)}, IsBitCase{256, 1, 2, true, number(1)},
                      IsBitCase{5.7, 1, {}, true, number(1)},
                      IsBitCase{Value(int64_t{1} << 60), 61, {}, true, number(1)},
                      IsBitCase{Value(int64_t{1} << 60), 60, {}, false, number(0)},
                      IsBitCase{Value(true), 1, {}, false, number(0)}));

// Leaving out "how" sets the bit, as 1 does, and 0 clears it.
struct SetBitCase {
    Value in;
    Value bit;
    Value how;
    Value byte;
    Value out;
};

void PrintTo(const SetBitCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.bit, c.how, c.byte, c.out);
}

class SetBit : public ::testing::TestWithParam<SetBitCase> {};

TEST_P(SetBit, SetsOrClearsOneBit) {
    const SetBitCase& c = GetParam();
    EXPECT_EQ(proclib::setbit(c.in, c.bit, c.how, c.byte), c.out);
}

// With 2 as "how", bit 2 of 5 stays off. Byte 0 acts like byte 1, while byte 2 turns bit 1 into
// 256. Setting a bit past the end lengthens a byte string with zero bytes, {1} becoming {1, 0, 1},
// but clearing one there leaves the length alone. In 2.5 only the whole part changes, from 2 to 3,
// giving 3.5. A logical value comes back as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetBit,
    ::testing::Values(
        SetBitCase{number(0), 3, {}, {}, number(4)}, SetBitCase{number(4), 3, 0, {}, number(0)},
        SetBitCase{number(5), 1, {}, {}, number(5)}, SetBitCase{number(5), 2, 0, {}, number(5)},
        SetBitCase{number(5), 2, 2, {}, number(5)}, SetBitCase{number(0), 1, 1, 2, number(256)},
        SetBitCase{number(0), 1, 1, 0, number(1)},
        SetBitCase{Value(""), 9, {}, {}, rt::byte_text(bytes({0, 1}))},
        SetBitCase{binary(bytes({7})), 9, 0, {}, binary(bytes({7}))},
        SetBitCase{binary(bytes({7})), 2, 0, {}, binary(bytes({5}))},
        SetBitCase{binary(bytes({7})), 8, 1, {}, binary(bytes({0x87}))},
        SetBitCase{binary(bytes({1})), 1, 1, 3, binary(bytes({1, 0, 1}))},
        SetBitCase{Value(int64_t{1} << 60), 1, {}, {}, Value(int64_t{(int64_t{1} << 60) + 1})},
        SetBitCase{Value(2.5, 1), 1, {}, {}, Value(3.5, 1)},
        SetBitCase{Value(true), 1, {}, {}, Value(true)}));

TEST(SetBit, LengthensAByteStringUpToTheLongestText) {
    // This bit number is the highest bit of byte 16777184, so the result must have exactly that
    // many bytes and end in 0x80.
    const Value last = proclib::setbit(binary(""), Value(int64_t{16777184} * 8));
    ASSERT_EQ(last.kind(), rt::Kind::Binary);
    EXPECT_EQ(last.as_binary().bytes.size(), 16777184u);
    // Without the cast, a platform with signed char would compare -128 with 128.
    EXPECT_EQ((unsigned char)last.as_binary().bytes.back(), 0x80);
    // The first pair asks for one bit more, which would need another byte. The second names a byte
    // number just beyond a signed 32-bit integer. Both must raise instead of growing the string.
    for (const auto& [bit, byte] : {std::pair{Value(int64_t{16777184} * 8 + 1), Value()},
                                    std::pair{Value(1), Value(int64_t{1} << 31)}}) {
        const auto error = rt::error_of([&] { proclib::setbit(binary(bytes({7})), bit, 1, byte); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, rt::kErrInvalidArgument);
    }
}

TEST(AgreeingBits, OverWholeBytes) {
    // Each differing bit is taken from a full set of whole bytes: 1 and 2 differ in two bits, so
    // 255 - 3 = 252. The larger number decides the width: 256 and 1 take two bytes, 65535 - 257 =
    // 65278.
    EXPECT_EQ(proclib::b_x(1, 2), number(252));
    EXPECT_EQ(proclib::b_x(5, 5), number(255));
    EXPECT_EQ(proclib::b_x(256, 1), number(65278));
    EXPECT_EQ(proclib::b_x(0, 0), number(255));
    EXPECT_EQ(proclib::b_x(65535, 0), number(0));
    EXPECT_EQ(proclib::b_x(Value(int64_t{1} << 50), 0),
              Value(int64_t{(int64_t{1} << 56) - 1 - (int64_t{1} << 50)}));
}

TEST(AgreeingBits, AsTheBitTextsGiveThem) {
    for (const auto& [a, b] : {std::pair{1, 2}, std::pair{300, 7}, std::pair{70000, 65535}}) {
        // Writes b at least as wide as a. The next line rewrites a at the wider of the two, so
        // both texts have equal length and can be compared position by position: 300 takes 16
        // positions, and 7 is padded to match.
        const std::string x = proclib::num_bit(a), y = proclib::num_bit(b, int(x.size() / 8));
        const std::string wide_x = proclib::num_bit(a, int(std::max(x.size(), y.size()) / 8));
        std::string agree(wide_x.size(), '0');
        for (size_t k = 0; k < agree.size(); ++k)
            if (wide_x[k] == y[k]) agree[k] = '1';
        EXPECT_EQ(proclib::b_x(a, b), proclib::bit_num(agree)) << a << " " << b;
    }
}

}  // namespace
