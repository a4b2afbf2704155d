// The tool's byte codecs: readers of both byte orders and the little-endian writer.
#include "tavolix/byte_codecs.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/proclib/box_recorder.h"
#include "tests/support/case_printing.h"

namespace {

using tavolix::byte2dez;
using tavolix::dez2byte;
using tavolix::ibyte2dez;
using ui::BoxRequest;

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += char(b);
    return s;
}

struct ReadCase {
    std::string in;
    bool is_signed;
    double little, big;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.is_signed, c.little, c.big);
}

class ByteReaders : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ByteReaders, ReadBothByteOrders) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(byte2dez(c.in, c.is_signed), c.little);
    EXPECT_EQ(ibyte2dez(c.in, c.is_signed), c.big);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteReaders,
    ::testing::Values(ReadCase{bytes({0, 1, 0, 0}), false, 256, 65536},
                      ReadCase{bytes({255, 255}), true, -1, -1},
                      ReadCase{bytes({255, 255}), false, 65535, 65535},
                      // The sign rule takes 65536 off whatever the width.
                      ReadCase{bytes({0, 0, 1, 0}), true, 65536 - 65536, 256},
                      ReadCase{bytes({0x10, 0x27, 0, 0}), true, 10000, 270991360 - 65536},
                      ReadCase{bytes({0xff, 0x7f}), true, 32767, 65407 - 65536},
                      ReadCase{"", true, 0, 0}));

TEST(ByteReaders, WithoutArgumentGiveZero) {
    EXPECT_EQ(byte2dez(), 0);
    EXPECT_EQ(ibyte2dez(), 0);
}

struct WriteCase {
    double number;
    int width;
    std::string out;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.number, c.width, c.out);
}

class ByteWriter : public ::testing::TestWithParam<WriteCase> {
protected:
    proclib_test::BoxRecorder rec;
};

TEST_P(ByteWriter, WritesExactlyTheWidthLowestFirst) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(dez2byte(c.number, c.width), c.out);
    EXPECT_TRUE(rec.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteWriter,
                         ::testing::Values(WriteCase{255, 1, bytes({255})},
                                           WriteCase{1.9, 1, bytes({1})},
                                           WriteCase{26, 0, bytes({26, 0, 0, 0})},
                                           WriteCase{65535, 2, bytes({255, 255})},
                                           WriteCase{4294967295.0, 4, bytes({255, 255, 255, 255})},
                                           WriteCase{197121, 3, bytes({1, 2, 3})},
                                           WriteCase{0, 2, bytes({0, 0})}));

class ByteWriterOverflow : public ::testing::TestWithParam<WriteCase> {
protected:
    proclib_test::BoxRecorder rec;
};

TEST_P(ByteWriterOverflow, ShowsTheBoxAndGivesNothing) {
    EXPECT_EQ(dez2byte(GetParam().number, GetParam().width), "");
    EXPECT_EQ(
        rec.boxes,
        (std::vector<BoxRequest>{{"Eingabe kann nicht in angegebene Bytezahl übersetzt werden!",
                                  4144, "dez2byte", 60000}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteWriterOverflow,
                         ::testing::Values(WriteCase{256, 1, ""}, WriteCase{65536, 2, ""},
                                           WriteCase{4294967296.0, 0, ""}, WriteCase{-1, 4, ""}));

}  // namespace
