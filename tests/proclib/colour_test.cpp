// Colour numbers read from colour texts and made lighter or darker.
#include "proclib/colour.h"

#include <gtest/gtest.h>

#include "tests/proclib/value_equality.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// Red takes the lowest byte, then green, then blue: rgb(1, 2, 3) is 1 + 512 + 196608 = 197121. The
// expectations use it so that the tables can be read by channel.
double rgb(int r, int g, int b) {
    return r + 256.0 * g + 65536.0 * b;
}

// The fallback is a colour text too, read in the same form as text.
struct RgbCase {
    Value text;
    Value fallback;
    double colour;
};

void PrintTo(const RgbCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.fallback, c.colour);
}

class GetRgb : public ::testing::TestWithParam<RgbCase> {};

TEST_P(GetRgb, ReadsRedGreenAndBlue) {
    EXPECT_EQ(proclib::getrgb(GetParam().text, GetParam().fallback), Value(GetParam().colour, 0));
}

// The fallback counts only when the text is empty or blank, and if it is empty as well the result
// is the grey 127,127,127. Channels are cut to whole numbers and held within 0 to 255, so
// "300,-4,7.9" gives 255, 0, 7. A missing channel is 0. Reading a channel stops at the first
// character that is no digit: "RGB(1" gives 0 and "3)" gives 3.
INSTANTIATE_TEST_SUITE_P(Cases, GetRgb,
                         ::testing::Values(RgbCase{"", {}, rgb(127, 127, 127)},
                                           RgbCase{"1,2,3", {}, rgb(1, 2, 3)},
                                           RgbCase{" 255, 0 ,128", {}, rgb(255, 0, 128)},
                                           RgbCase{"", "10,20,30", rgb(10, 20, 30)},
                                           RgbCase{"  ", "", rgb(127, 127, 127)},
                                           RgbCase{"4,5,6", "10,20,30", rgb(4, 5, 6)},
                                           RgbCase{"300,-4,7.9", {}, rgb(255, 0, 7)},
                                           RgbCase{"9", {}, rgb(9, 0, 0)},
                                           RgbCase{"RGB(1,2,3)", {}, rgb(0, 2, 3)},
                                           RgbCase{Value(12), {}, rgb(127, 127, 127)}));

// The level is a percentage: above 0 it moves each channel towards 255, below 0 towards 0.
struct BrightCase {
    double colour;
    double level;
    double result;
};

void PrintTo(const BrightCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.colour, c.level, c.result);
}

class ColorBrigt : public ::testing::TestWithParam<BrightCase> {};

TEST_P(ColorBrigt, MovesEveryChannel) {
    EXPECT_EQ(proclib::color_brigt(Value(GetParam().colour, 0), Value(GetParam().level, 0)),
              Value(GetParam().result, 0));
}

// Half the way from 0 to 255 is 127.5, which rounds up to 128. At -50 a channel keeps half its
// value, so 100, 0, 200 becomes 50, 0, 100. Levels beyond 100 in either direction act like 100 and
// -100, ending in white or black.
INSTANTIATE_TEST_SUITE_P(Cases, ColorBrigt,
                         ::testing::Values(BrightCase{0, 50, rgb(128, 128, 128)},
                                           BrightCase{rgb(10, 200, 255), -100, 0},
                                           BrightCase{rgb(10, 200, 255), 0, rgb(10, 200, 255)},
                                           BrightCase{rgb(100, 0, 200), -50, rgb(50, 0, 100)},
                                           BrightCase{rgb(0, 255, 55), 100, rgb(255, 255, 255)},
                                           BrightCase{rgb(100, 100, 100), 200, rgb(255, 255, 255)},
                                           BrightCase{rgb(100, 100, 100), -150, 0}));

}  // namespace
