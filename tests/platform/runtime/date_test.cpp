// Dates and date-times: the calendar, steps, order and both storage forms.
#include "platform/runtime/date.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/support/case_printing.h"

namespace rt {
namespace {

// The optional is dereferenced without a test, so the arguments must form a valid date. Dates that
// may be refused go through Date::from_ymd directly.
Date ymd(int y, int m, int d) {
    return *Date::from_ymd(y, m, d);
}

struct CalendarCase {
    int y, m, d;
    int32_t julian;
    int dow;  // 1 Sunday
};

// GoogleTest finds this overload through the namespace of the argument, so it has to stay in the
// same namespace as the type. Without it a failing case would be shown as raw bytes.
void PrintTo(const CalendarCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.y, c.m, c.d, c.julian, c.dow);
}

class Calendar : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(Calendar, DayNumberAndBack) {
    const auto& c = GetParam();
    const Date date = ymd(c.y, c.m, c.d);
    EXPECT_EQ(date.julian(), c.julian);
    EXPECT_EQ(date.year(), c.y);
    EXPECT_EQ(date.month(), c.m);
    EXPECT_EQ(date.day(), c.d);
    EXPECT_EQ(date.dow(), c.dow);
}

// The Gregorian rules reach back to year 1. 28 February and 1 March 1900 have adjacent numbers,
// 2415079 and 2415080, because 1900 was no leap year. The weekday follows from the number:
// (2460375 + 1) % 7 + 1 = 3, a Tuesday, for 5 March 2024.
INSTANTIATE_TEST_SUITE_P(
    Dates, Calendar,
    ::testing::Values(CalendarCase{1, 1, 1, 1721426, 2}, CalendarCase{1582, 10, 15, 2299161, 6},
                      CalendarCase{1900, 2, 28, 2415079, 4}, CalendarCase{1900, 3, 1, 2415080, 5},
                      CalendarCase{2000, 1, 1, 2451545, 7}, CalendarCase{2000, 2, 29, 2451604, 3},
                      CalendarCase{2024, 3, 5, 2460375, 3},
                      CalendarCase{9999, 12, 31, 5373484, 6}));

TEST(Date, RangeConstantsMatchTheCalendar) {
    EXPECT_EQ(ymd(1, 1, 1).julian(), Date::first_julian);
    EXPECT_EQ(ymd(9999, 12, 31).julian(), Date::last_julian);
}

TEST(Date, InvalidDatesAreRefused) {
    // A century year is a leap year just when 400 divides it, so 29 February is refused for 1900
    // and accepted for 2000. Years 0 and 10000 lie one step outside the range on either side.
    const std::array<std::array<int, 3>, 7> invalid{{{1900, 2, 29},
                                                     {2023, 2, 29},
                                                     {2024, 4, 31},
                                                     {0, 12, 31},
                                                     {10000, 1, 1},
                                                     {2024, 13, 1},
                                                     {2024, 1, 0}}};
    for (const auto& [y, m, d] : invalid)
        EXPECT_FALSE(Date::from_ymd(y, m, d)) << y << "-" << m << "-" << d;
    EXPECT_TRUE(Date::from_ymd(2000, 2, 29));
    EXPECT_TRUE(Date::from_ymd(2024, 2, 29));
}

// The empty date is a value, not an error: it takes part in comparisons, sorts first, and stays
// empty when days or months are added.
TEST(Date, EmptyIsBelowEveryRealDate) {
    EXPECT_TRUE(Date().is_empty());
    EXPECT_LT(Date(), ymd(1, 1, 1));
    EXPECT_LT(DateTime(), *DateTime::from_parts(1, 1, 1));
    EXPECT_EQ(Date().add_days(5), Date());
    EXPECT_EQ(Date().add_months(1), Date());
}

struct StepCase {
    Date from;
    int64_t months;
    Date expected;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.from, c.months, c.expected);
}

class MonthSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(MonthSteps, ClampToMonthEnd) {
    EXPECT_EQ(GetParam().from.add_months(GetParam().months), GetParam().expected);
}

// The day is cut to the length of the target month and the year is carried both ways: 17 months
// back from May 2024 is December 2022. A step that leaves the years 1 to 9999 gives the empty
// date.
INSTANTIATE_TEST_SUITE_P(Dates, MonthSteps,
                         ::testing::Values(StepCase{ymd(2024, 1, 31), 1, ymd(2024, 2, 29)},
                                           StepCase{ymd(2023, 1, 31), 1, ymd(2023, 2, 28)},
                                           StepCase{ymd(1900, 1, 31), 1, ymd(1900, 2, 28)},
                                           StepCase{ymd(2024, 3, 31), -1, ymd(2024, 2, 29)},
                                           StepCase{ymd(2020, 2, 29), 12, ymd(2021, 2, 28)},
                                           StepCase{ymd(2024, 5, 15), -17, ymd(2022, 12, 15)},
                                           StepCase{ymd(9999, 12, 1), 1, Date()},
                                           StepCase{ymd(1, 1, 31), -1, Date()}));

TEST(Date, DaySteps) {
    EXPECT_EQ(ymd(2024, 2, 28).add_days(1), ymd(2024, 2, 29));
    EXPECT_EQ(ymd(1900, 2, 28).add_days(1), ymd(1900, 3, 1));
    EXPECT_EQ(ymd(2000, 12, 31).add_days(1), ymd(2001, 1, 1));
    // A day step past either end of the range also gives the empty date, so a caller can test the
    // result with is_empty().
    EXPECT_EQ(ymd(9999, 12, 31).add_days(1), Date());
    EXPECT_EQ(ymd(1, 1, 1).add_days(-1), Date());
    // The count runs from the object to the argument and is negative when the argument is earlier.
    // 366 includes 29 February 2024.
    EXPECT_EQ(ymd(2024, 1, 1).days_between(ymd(2025, 1, 1)), 366);
    EXPECT_EQ(ymd(2025, 1, 1).days_between(ymd(2024, 1, 1)), -366);
}

TEST(DateTime, SecondsRollOverDays) {
    const DateTime t = *DateTime::from_parts(2024, 2, 28, 23, 59, 30);
    // 23:59:30 plus 45 seconds passes midnight by 15. Taking 16 off again gives -1, which borrows
    // a day and leaves second 86399.
    const DateTime next = t.add_seconds(45);
    EXPECT_EQ(next.date(), ymd(2024, 2, 29));
    EXPECT_EQ(next.seconds_of_day(), 15);
    EXPECT_EQ(next.add_seconds(-16), DateTime::from_date(ymd(2024, 2, 28), 86399));
    EXPECT_EQ(t.seconds_between(next), 45);
    // from_date carries surplus seconds into the date, here 86461 into 00:01:01 of the next day,
    // while from_parts refuses hour 24 and minute 60.
    EXPECT_EQ(DateTime::from_date(ymd(2024, 3, 5), 86400 + 61).date(), ymd(2024, 3, 6));
    EXPECT_EQ(DateTime::from_date(Date(), 100), DateTime());
    EXPECT_FALSE(DateTime::from_parts(2024, 3, 5, 24, 0, 0));
    EXPECT_FALSE(DateTime::from_parts(2024, 3, 5, 0, 60, 0));
}

struct DtosCase {
    std::string_view text;
    // No value means the text is refused; an empty Date means the text was read and stands for no
    // date.
    std::optional<Date> expected;
};

void PrintTo(const DtosCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.text, c.expected);
}

class DtosForm : public ::testing::TestWithParam<DtosCase> {};

TEST_P(DtosForm, Reads) {
    EXPECT_EQ(Date::from_dtos(GetParam().text), GetParam().expected);
}

// Eight blanks or eight zeros read as the empty date. Otherwise eight digits that form a real date
// are needed: "2024 305" and "2024-3-5" have the right length and are still refused.
INSTANTIATE_TEST_SUITE_P(
    Dates, DtosForm,
    ::testing::Values(DtosCase{"20240305", ymd(2024, 3, 5)}, DtosCase{"00010101", ymd(1, 1, 1)},
                      DtosCase{"99991231", ymd(9999, 12, 31)}, DtosCase{"        ", Date()},
                      DtosCase{"00000000", Date()}, DtosCase{"19000229", std::nullopt},
                      DtosCase{"2024 305", std::nullopt}, DtosCase{"2024030", std::nullopt},
                      DtosCase{"2024-3-5", std::nullopt}));

TEST(Date, DtosRoundTrip) {
    for (const Date d : {ymd(1, 1, 1), ymd(2000, 2, 29), ymd(9999, 12, 31), Date()})
        EXPECT_EQ(Date::from_dtos(d.to_dtos()), d);
    // The year is padded to four digits, which keeps the text at eight characters and makes its
    // order the order of the dates.
    EXPECT_EQ(ymd(33, 7, 4).to_dtos(), "00330704");
    // The empty date is written as blanks, so a field of zeros reads as empty but would not be
    // written back as zeros.
    EXPECT_EQ(Date().to_dtos(), "        ");
}

TEST(DateTime, StorageForm) {
    const DateTime t = *DateTime::from_parts(2024, 3, 5, 14, 7, 9);
    unsigned char bytes[8];
    t.to_storage(bytes);
    // Two 32-bit numbers, low byte first: the day number 0x00258AD7 = 2460375, then the
    // milliseconds since midnight, 14:07:09 = 50829 s, giving 0x030796C8 = 50829000.
    const unsigned char expected[8] = {0xD7, 0x8A, 0x25, 0x00, 0xC8, 0x96, 0x07, 0x03};
    EXPECT_EQ(std::memcmp(bytes, expected, 8), 0);  // 2460375 and 50829000 ms
    EXPECT_EQ(DateTime::from_storage(bytes), t);

    // The empty value is written as eight zero bytes, and a field of eight blanks is read as empty
    // too.
    DateTime().to_storage(bytes);
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 8), std::vector<unsigned char>(8, 0));
    EXPECT_EQ(DateTime::from_storage(bytes), DateTime());
    const unsigned char blanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(DateTime::from_storage(blanks), DateTime());
}

TEST(DateTime, StorageRoundsMillisecondsAndRefusesGarbage) {
    const unsigned char almost_midnight[8] = {0xD7, 0x8A, 0x25, 0x00, 0xFF, 0x5B, 0x26, 0x05};
    // 86399999 ms rounds up into the next day
    EXPECT_EQ(DateTime::from_storage(almost_midnight), DateTime::from_date(ymd(2024, 3, 6)));
    // The range check applies to the stored milliseconds, before rounding: 86399999 is accepted
    // and carried into the next day, while 86400000 is refused although it would mean the same
    // moment.
    const unsigned char bad_ms[8] = {0xD7, 0x8A, 0x25, 0x00, 0x00, 0x5C, 0x26, 0x05};
    EXPECT_FALSE(DateTime::from_storage(bad_ms));  // 86400000 ms
    // Day number 1 lies below Date::first_julian, so it is refused and not taken for an empty
    // value.
    const unsigned char bad_day[8] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_FALSE(DateTime::from_storage(bad_day));
}

// The raw bytes of one field in every record of a fixture table.
std::vector<std::string> field_bytes(const char* table, std::string_view field) {
    // Binary mode keeps every byte in place; a translation of line ends would shift the offsets
    // used below.
    std::ifstream in(std::string(TAVOLIX_FIXTURES) + "/" + table, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u16 = [&](size_t at) {
        // Going through unsigned char stops bytes from 0x80 up being sign-extended where char is
        // signed.
        return size_t{static_cast<unsigned char>(file[at])} |
               size_t{static_cast<unsigned char>(file[at + 1])} << 8;
    };
    // The record count takes four bytes and is joined from two halves; the lengths of the header
    // and of one record take two bytes each.
    const size_t count = u16(4) | u16(6) << 16, header = u16(8), record = u16(10);
    size_t offset = 1, length = 0;  // after the deletion mark
    // Field descriptors are 32 bytes each, start at byte 32 and end at a 0x0D. at() throws if that
    // end mark is absent, where [] would read on past the file.
    for (size_t at = 32; file.at(at) != 0x0D; at += 32) {
        length = static_cast<unsigned char>(file[at + 16]);
        // The view ends at the first NUL of the name, and substr caps a name that fills its 11
        // bytes without one.
        if (std::string_view(file.data() + at).substr(0, 11) == field) break;
        offset += length;
    }
    std::vector<std::string> values;
    // Every record is taken, deleted ones included, as the deletion mark is skipped and not looked
    // at.
    for (size_t r = 0; r < count; ++r)
        values.push_back(file.substr(header + r * record + offset, length));
    return values;
}

TEST(DateTime, StorageOfRealTables) {
    for (const auto& [table, field] :
         {std::pair{"varfields.dbf", "CHANGED"}, {"types_pydbf.dbf", "STAMP"}}) {
        const auto values = field_bytes(table, field);
        ASSERT_FALSE(values.empty()) << table;
        for (const std::string& raw : values) {
            ASSERT_EQ(raw.size(), 8u);
            const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
            const auto t = DateTime::from_storage(bytes);
            ASSERT_TRUE(t) << table;
            unsigned char again[8];
            t->to_storage(again);
            // Writing back the same bytes shows that reading lost nothing, for empty fields as
            // well as filled ones.
            EXPECT_EQ(std::memcmp(again, bytes, 8), 0) << table;
        }
    }
    // The round trip would also pass if reading and writing shared the same mistake, so one value
    // is pinned to its known moment. The copy keeps the bytes alive after the temporary vector is
    // gone.
    const auto first = field_bytes("varfields.dbf", "CHANGED").front();
    EXPECT_EQ(DateTime::from_storage(reinterpret_cast<const unsigned char*>(first.data())),
              DateTime::from_parts(2024, 4, 28, 21, 42, 44));
}

TEST(Date, DtosOfRealTables) {
    for (const auto& [table, field] :
         {std::pair{"customers.dbf", "SINCE"}, {"varfields.dbf", "DUE"}}) {
        const auto values = field_bytes(table, field);
        ASSERT_FALSE(values.empty()) << table;
        for (const std::string& raw : values) {
            const auto d = Date::from_dtos(raw);
            ASSERT_TRUE(d) << table << " " << raw;
            EXPECT_EQ(d->to_dtos(), raw);
        }
    }
    EXPECT_EQ(Date::from_dtos(field_bytes("customers.dbf", "SINCE").front()), ymd(2007, 10, 3));
}

}  // namespace
}  // namespace rt
