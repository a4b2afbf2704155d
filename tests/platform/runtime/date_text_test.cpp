// Date-time texts read in the date setting, as CTOT reads them.
#include "platform/runtime/date_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_printing.h"

namespace {

using rt::DateFormat;
using rt::DateTime;

struct ReadCase {
    DateFormat format;
    std::string text;
    // No value means the text is refused; an empty DateTime means the text is blank.
    std::optional<DateTime> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.format, c.text, c.expected);
}

// The optional is passed on untested, so a mistyped date in a row would turn that row into one
// that expects a refusal.
std::optional<DateTime> at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::from_parts(y, mo, d, h, mi, s);
}

class DateTimeTexts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateTimeTexts, ReadInTheDateSetting) {
    const ReadCase& c = GetParam();
    rt::Settings s;
    s.date_format = c.format;
    s.century = true;
    EXPECT_EQ(rt::read_datetime_text(c.text, s), c.expected) << c.text;
}

// A two-digit year falls in the 1900s here, even with century on: 24 is 1924. Missing time parts
// count as zero, but the date needs its three parts. With AM or PM the hour must be 1 to 12, where
// 12 am is 0 and 12 PM stays 12, so 13 PM and 00 AM are refused. Text with nothing but separators
// is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeTexts,
    ::testing::Values(
        ReadCase{DateFormat::German, "05.03.2024 14:07:09", at(2024, 3, 5, 14, 7, 9)},
        ReadCase{DateFormat::German, "05.03.2024 14:07", at(2024, 3, 5, 14, 7)},
        ReadCase{DateFormat::German, "05.03.2024 14", at(2024, 3, 5, 14)},
        ReadCase{DateFormat::German, "05.03.2024", at(2024, 3, 5)},
        ReadCase{DateFormat::German, "5.3.24 9:05", at(1924, 3, 5, 9, 5)},
        ReadCase{DateFormat::German, "05.03.2024 00:00:00", at(2024, 3, 5)},
        ReadCase{DateFormat::German, "05.03.2024 23:59:59", at(2024, 3, 5, 23, 59, 59)},
        ReadCase{DateFormat::German, "05.03.2024 02:07:09 PM", at(2024, 3, 5, 14, 7, 9)},
        ReadCase{DateFormat::German, "05.03.2024 12:00:00 am", at(2024, 3, 5, 0, 0, 0)},
        ReadCase{DateFormat::German, "05.03.2024 12:30:00 PM", at(2024, 3, 5, 12, 30, 0)},
        ReadCase{DateFormat::American, "03/05/2024 02:07:09 AM", at(2024, 3, 5, 2, 7, 9)},
        ReadCase{DateFormat::Ansi, "2024.03.05 14:07:09", at(2024, 3, 5, 14, 7, 9)},
        ReadCase{DateFormat::German, "  .  .       :  :  ", DateTime()},
        ReadCase{DateFormat::German, "", DateTime()},
        ReadCase{DateFormat::German, "31.02.2024 10:00:00", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 24:00:00", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 10:60:00", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 10:00:60", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 13:00:00 PM", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 00:10:00 AM", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 10:00:00:00", std::nullopt},
        ReadCase{DateFormat::German, "05.03", std::nullopt},
        ReadCase{DateFormat::German, "05.03.2024 10:00000", std::nullopt}));

TEST(DateTimeTexts, WrittenTextsReadBack) {
    rt::Settings s;
    s.date_format = DateFormat::German;
    s.century = true;
    const DateTime t = *DateTime::from_parts(2024, 3, 5, 14, 7, 9);
    for (int hours : {12, 24}) {
        // At 12 hours, 14:07:09 comes back right only if the written text tells afternoon from
        // morning and the reader honours it.
        s.hours = hours;
        EXPECT_EQ(rt::read_datetime_text(rt::datetime_text(t, s), s), t) << hours;
    }
    // Without seconds the text loses the 9, so the value read back is 14:07:00 and not t.
    s.seconds = false;
    EXPECT_EQ(rt::read_datetime_text(rt::datetime_text(t, s), s),
              DateTime::from_parts(2024, 3, 5, 14, 7, 0));
}

}  // namespace
