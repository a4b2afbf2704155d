// Zero-padded, blank-padded and trimmed number texts under the comma setting.
#include "proclib/number_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/error.h"
#include "platform/runtime/settings.h"
#include "tests/support/case_printing.h"

namespace {

using rt::Value;

// Checks three number formatters, mostly through tables of cases in which {} leaves an argument
// empty. This base class sets the decimal point to a comma before each case and restores the
// settings after it, since they are shared by the process. The suites inherit from it next to
// TestWithParam, while the two plain tests at the end do without it.
class CommaSetting {
protected:
    CommaSetting() { rt::settings().point = ','; }
    ~CommaSetting() { rt::settings() = saved_; }
    // Initialised before the constructor body runs, so it holds the settings from before the comma
    // was set.
    rt::Settings saved_ = rt::settings();
};

// With without_point true the decimal point is left out: 1.5 with one decimal becomes "15", then
// "015" at width 3.
struct Str0Case {
    Value in, width, decimals, without_point;
    std::string out;
};

void PrintTo(const Str0Case& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.width, c.decimals, c.without_point, c.out);
}

class Str0 : public CommaSetting, public ::testing::TestWithParam<Str0Case> {};

TEST_P(Str0, PadsWithZerosToTheWidth) {
    const Str0Case& c = GetParam();
    EXPECT_EQ(proclib::str_0(c.in, c.width, c.decimals, c.without_point), c.out);
}

// A number too large for its width turns into nines (5000 at 3 gives "999"), but a text is cut
// (12345 gives "123"). Decimals give way first: 123456 at width 6 with 2 decimals still fits as
// "123456", and one digit more gives "999,99". Zeros go before the sign, so -5 becomes "0-5".
// Without a width the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Str0,
    ::testing::Values(Str0Case{5, 2, {}, {}, "05"}, Str0Case{5000, 3, {}, {}, "999"},
                      Str0Case{"7", 3, {}, {}, "007"}, Str0Case{1.5, 3, 1, true, "015"},
                      Str0Case{5, {}, {}, {}, ""}, Str0Case{1.5, 5, 1, {}, "001,5"},
                      Str0Case{1.25, 6, 1, {}, "0001,3"}, Str0Case{123456, 6, 2, {}, "123456"},
                      Str0Case{1234567, 6, 2, {}, "999,99"}, Str0Case{-5, 3, {}, {}, "0-5"},
                      Str0Case{0, 4, {}, {}, "0000"}, Str0Case{2.5, 2, {}, {}, "03"},
                      Str0Case{"12345", 3, {}, {}, "123"}, Str0Case{1.55, 4, 1, true, "0016"},
                      Str0Case{12.345, 4, 3, true, "9999"}));

struct SpaceCase {
    Value in, width;
    std::string out;
};

void PrintTo(const SpaceCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.width, c.out);
}

class StrSpace : public CommaSetting, public ::testing::TestWithParam<SpaceCase> {};

TEST_P(StrSpace, PadsWithBlanksToTheWidth) {
    EXPECT_EQ(proclib::str_Space(GetParam().in, GetParam().width), GetParam().out);
}

// Zero becomes blanks with no digit. A missing width acts like 1: 7 fits, 12 turns into "9".
// Numbers are rounded to whole ones, so 4.6 gives 5, and texts are cut from the right.
INSTANTIATE_TEST_SUITE_P(Cases, StrSpace,
                         ::testing::Values(SpaceCase{0, 3, "   "}, SpaceCase{42, 4, "  42"},
                                           SpaceCase{12345, 3, "999"}, SpaceCase{"ab", 4, "  ab"},
                                           SpaceCase{7, {}, "7"}, SpaceCase{12, {}, "9"},
                                           SpaceCase{4.6, 3, "  5"}, SpaceCase{-4, 3, " -4"},
                                           SpaceCase{{}, 3, ""}, SpaceCase{"abcd", 2, "ab"}));

// keep is the number of decimals that stay even when they are zero: 12.5 with keep 2 gives
// "12,50".
struct DezCase {
    Value in, width, decimals, keep;
    std::string out;
};

void PrintTo(const DezCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.in, c.width, c.decimals, c.keep, c.out);
}

class Str0Dez : public CommaSetting, public ::testing::TestWithParam<DezCase> {};

TEST_P(Str0Dez, DropsTrailingZeroDecimals) {
    const DezCase& c = GetParam();
    EXPECT_EQ(proclib::str_0Dez(c.in, c.width, c.decimals, c.keep), c.out);
}

// At most six decimals appear: 0.1234567 is rounded to "0,123457", and keep 9 still gives six.
// Zeros before the point are not dropped, so 100 stays "100". A number too wide gives an empty
// text here, not nines: 1000 at width 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Str0Dez,
    ::testing::Values(DezCase{12.5, {}, {}, {}, "12,5"}, DezCase{100, {}, {}, {}, "100"},
                      DezCase{12.5, {}, {}, 2, "12,50"}, DezCase{12.5, {}, 2, {}, "12,5"},
                      DezCase{0.1234567, {}, {}, {}, "0,123457"}, DezCase{-3, {}, {}, {}, "-3"},
                      DezCase{100, 3, {}, {}, "100"}, DezCase{1000, 3, {}, {}, ""},
                      DezCase{12.5, {}, {}, 9, "12,500000"}, DezCase{0, {}, {}, {}, "0"},
                      DezCase{1.5, 20, 0, {}, "1,5"}));

TEST(Str0DezPoint, TakesThePointOfTheSettings) {
    // This test has no CommaSetting base, so it saves the settings and puts them back itself.
    const rt::Settings saved = rt::settings();
    rt::settings().point = '.';
    EXPECT_EQ(proclib::str_0Dez(12.5), "12.5");
    EXPECT_EQ(proclib::str_0Dez(100), "100");
    rt::settings() = saved;
}

TEST(Str0DezError, ANonNumberRaisesTheErrorWithItsMessage) {
    rt::TryScope scope;
    try {
        // Even a text of digits is refused here, whereas str_0 accepts "7" and gives "007".
        proclib::str_0Dez("12");
        // Reached when the call returns normally; without it a missing error would let the test
        // pass.
        FAIL() << "no error raised";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kErrUserDefined);
        // The whole message is compared, umlaut included, so the encoding of this source has to
        // match that of the library.
        EXPECT_EQ(e.error().message, "Keine num. Variable an STR_0Dez übergeben");
    }
}

}  // namespace
