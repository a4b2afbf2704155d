// The tool's byte codecs: readers of both byte orders and the little-endian writer.
#include "tavolix/byte_codecs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/byte_string.h"
#include "tests/proclib/box_recorder.h"
#include "tests/support/byte_codec_cases.h"

namespace {

using tavolix::byte2dez;
using tavolix::dez2byte;
using tavolix::ibyte2dez;
using ui::BoxRequest;

using codec_cases::ByteRead;
using codec_cases::ByteWrite;

class ByteReaders : public ::testing::TestWithParam<ByteRead> {};

// Each case goes in twice, once as binary and once as text holding the same bytes, so both forms
// have to give the same number in either byte order.
TEST_P(ByteReaders, ReadBothByteOrdersFromBinaryAndText) {
    const ByteRead& c = GetParam();
    for (const rt::Value& in : {rt::Value(rt::Binary{c.in}), rt::byte_text(c.in)}) {
        EXPECT_EQ(byte2dez(in, c.is_signed), c.little);
        EXPECT_EQ(ibyte2dez(in, c.is_signed), c.big);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteReaders, ::testing::ValuesIn(codec_cases::byte_reads()));

TEST(ByteReaders, ReadATextByItsCodePageBytes) {
    // A text is read by its code page bytes, not by the UTF-8 bytes of this source: "ä" is the one
    // byte 0xE4, 228. "€ÿ" is 0x80 0xFF, highest first 0x80FF = 33023, and with the sign bit set
    // 33023 - 65536 = -32513.
    EXPECT_EQ(byte2dez(rt::Value("ä")), 228);
    EXPECT_EQ(ibyte2dez(rt::Value("€ÿ"), true), 0x80FF - 65536);
}

TEST(ByteReaders, WithoutArgumentGiveZero) {
    EXPECT_EQ(byte2dez(), 0);
    EXPECT_EQ(ibyte2dez(), 0);
}

class ByteWriter : public ::testing::TestWithParam<ByteWrite> {
protected:
    proclib_test::BoxRecorder rec;
};

TEST_P(ByteWriter, WritesExactlyTheWidthLowestFirst) {
    const ByteWrite& c = GetParam();
    EXPECT_EQ(dez2byte(c.number, c.width), c.little);
    // A number that fits its width must leave the recorder empty; the overflow cases below expect
    // exactly one box.
    EXPECT_TRUE(rec.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteWriter, ::testing::ValuesIn(codec_cases::byte_writes()));

class ByteWriterOverflow : public ::testing::TestWithParam<ByteWrite> {
protected:
    proclib_test::BoxRecorder rec;
};

TEST_P(ByteWriterOverflow, ShowsTheBoxAndGivesNothing) {
    // The empty result tells a caller that nothing was written, since a number that fits gives
    // exactly its width in bytes.
    EXPECT_EQ(dez2byte(GetParam().number, GetParam().width), "");
    EXPECT_EQ(
        rec.boxes,
        (std::vector<BoxRequest>{{"Eingabe kann nicht in angegebene Bytezahl übersetzt werden!",
                                  4144, "dez2byte", 60000}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteWriterOverflow,
                         ::testing::ValuesIn(codec_cases::byte_overflows()));

}  // namespace
