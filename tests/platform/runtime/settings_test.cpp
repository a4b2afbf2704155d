// Settings: by typed member and by command name, copies, and date texts.
#include "platform/runtime/settings.h"

#include <gtest/gtest.h>

#include "platform/runtime/date_text.h"
#include "tests/support/case_printing.h"

namespace rt {
namespace {

// Checks rt::Settings through its typed members and through set and get by command name, then how
// dates and date-times are written and read under given settings. Nearly all tests work on a local
// Settings object and pass it along, so they leave nothing to restore; the one that switches the
// current settings switches back itself. Expected dates come from this helper, which dereferences
// the optional unchecked and so needs a real calendar date.
Date ymd(int y, int m, int d) {
    return *Date::from_ymd(y, m, d);
}

// Names are looked up without regard to case, as "collate" and "Exact" show. An unset mark reads
// as an empty text.
TEST(Settings, Defaults) {
    const Settings s;
    EXPECT_EQ(s.get("TABLEVALIDATE").as_number(), 3);
    EXPECT_EQ(s.get("DECIMALS").as_number(), 2);
    EXPECT_EQ(s.get("collate").as_text(), "MACHINE");
    EXPECT_EQ(s.get("Exact").as_logical(), false);
    EXPECT_EQ(s.get("SAFETY").as_logical(), true);
    EXPECT_EQ(s.get("POINT").as_text(), ".");
    EXPECT_EQ(s.get("MARK").as_text(), "");
    EXPECT_EQ(s.get("DATE").as_text(), "AMERICAN");
}

// In rows that are refused, read_back is not looked at, since the value from before the call must
// still stand; they just leave it null.
struct ByNameCase {
    const char* name;
    Value value;
    bool accepted;
    Value read_back;  // what get gives afterwards
};

void PrintTo(const ByNameCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.value, c.accepted, c.read_back);
}

class ByName : public ::testing::TestWithParam<ByNameCase> {};

// The letter is compared as well as the value, because compare treats an integer and a number of
// equal size as the same.
TEST_P(ByName, SetAndGet) {
    Settings s;
    const auto& c = GetParam();
    const Value before = s.get(c.name);
    EXPECT_EQ(s.set(c.name, c.value), c.accepted);
    const Value after = s.get(c.name);
    const Value& expected = c.accepted ? c.read_back : before;
    EXPECT_EQ(after.type_letter(), expected.type_letter()) << c.name;
    // A null needs its own branch: compare gives no result for nulls, so it could not equal 0.
    if (expected.is_null())
        EXPECT_TRUE(after.is_null()) << c.name;  // an unknown name
    else
        EXPECT_EQ(compare(after, expected, TextCompare::Strict), 0) << c.name;
}

// Logical settings take a logical or ON and OFF in any case, but not the number 1. "DECI" is
// accepted as a short form of DECIMALS while "DEC" is too short. Integers read back as numbers
// without decimals, and the date format reads back in capitals. Out-of-range values such as 19
// decimals or 18 hours are refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, ByName,
    ::testing::Values(ByNameCase{"EXACT", Value(true), true, Value(true)},
                      ByNameCase{"exact", Value("ON"), true, Value(true)},
                      ByNameCase{"DELETED", Value("on"), true, Value(true)},
                      ByNameCase{"EXCLUSIVE", Value("off"), true, Value(false)},
                      ByNameCase{"SAFETY", Value(1), false, Value()},
                      ByNameCase{"DECIMALS", Value(4), true, Value(4.0, 0)},
                      ByNameCase{"DECI", Value(4), true, Value(4.0, 0)},
                      ByNameCase{"DEC", Value(4), false, Value()},
                      ByNameCase{"DECIMALS", Value(19), false, Value()},
                      ByNameCase{"DECIMALS", Value("4"), false, Value()},
                      ByNameCase{"TABLEVALIDATE", Value(0), true, Value(0.0, 0)},
                      ByNameCase{"DATE", Value("german"), true, Value("GERMAN")},
                      ByNameCase{"DATE", Value("KLINGON"), false, Value()},
                      ByNameCase{"CENTURY", Value(true), true, Value(true)},
                      ByNameCase{"MARK", Value("-"), true, Value("-")},
                      ByNameCase{"MARK", Value(""), true, Value("")},
                      ByNameCase{"POINT", Value(","), true, Value(",")},
                      ByNameCase{"POINT", Value(""), false, Value()},
                      ByNameCase{"SEPARATOR", Value("7"), false, Value()},
                      ByNameCase{"HOURS", Value(24), true, Value(24.0, 0)},
                      ByNameCase{"HOURS", Value(18), false, Value()},
                      ByNameCase{"REPROCESS", Value(1.5), true, Value(1.5, 0)},
                      ByNameCase{"REPROCESS", Value(-1), false, Value()},
                      ByNameCase{"MEMOWIDTH", Value(8192), true, Value(8192.0, 0)},
                      ByNameCase{"NOSUCHSETTING", Value(true), false, Value()}));

// The fields reprocess and tries count only when accepted is true.
struct ReprocessCase {
    Value value;
    bool accepted;
    double reprocess;
    bool tries;
};

void PrintTo(const ReprocessCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.value, c.accepted, c.reprocess, c.tries);
}

class Reprocess : public ::testing::TestWithParam<ReprocessCase> {};

// Set by name over a count of tries: what stands afterwards.
TEST_P(Reprocess, ByNameTakesSecondsOrTries) {
    const auto& c = GetParam();
    Settings s;
    // Starting from 9 tries makes both outcomes visible: a refused value must leave 9 and true,
    // and an accepted value in seconds must also clear the flag.
    s.reprocess = 9;
    s.reprocess_tries = true;
    EXPECT_EQ(s.set("REPROCESS", c.value), c.accepted);
    EXPECT_EQ(s.reprocess, c.accepted ? c.reprocess : 9);
    EXPECT_EQ(s.reprocess_tries, c.accepted ? c.tries : true);
    // Reading by name gives the bare number; whether it means seconds or tries is told only by
    // reprocess_tries.
    EXPECT_EQ(s.get("REPROCESS").as_number(), s.reprocess);
}

// A number value means seconds. A text must have both a number and a unit, so "3" and "TRIES" are
// refused, while case and extra blanks between them do not matter. Tries must be whole and not
// negative: "2.5 TRIES" is refused, "2.5 Seconds" is not.
INSTANTIATE_TEST_SUITE_P(Settings, Reprocess,
                         ::testing::Values(ReprocessCase{Value(1.5), true, 1.5, false},
                                           ReprocessCase{Value(0), true, 0, false},
                                           ReprocessCase{Value("3 TRIES"), true, 3, true},
                                           ReprocessCase{Value("3  tries"), true, 3, true},
                                           ReprocessCase{Value("0 TRIES"), true, 0, true},
                                           ReprocessCase{Value("2.5 Seconds"), true, 2.5, false},
                                           ReprocessCase{Value("2.5 TRIES"), false, 0, false},
                                           ReprocessCase{Value("-1 TRIES"), false, 0, false},
                                           ReprocessCase{Value("3"), false, 0, false},
                                           ReprocessCase{Value("3 "), false, 0, false},
                                           ReprocessCase{Value("TRIES"), false, 0, false},
                                           ReprocessCase{Value("3 MINUTES"), false, 0, false},
                                           ReprocessCase{Value("3x TRIES"), false, 0, false},
                                           ReprocessCase{Value(true), false, 0, false}));

TEST(Settings, ReprocessIsUnsetAndInSecondsAtFirst) {
    const Settings s;
    EXPECT_EQ(s.reprocess, 0);
    EXPECT_FALSE(s.reprocess_tries);
}

// use_settings keeps the address it is given, not a copy, so the object must live for as long as
// it is current. A null pointer brings back the process-wide one, which has to happen here before
// session goes out of scope.
TEST(Settings, CurrentOneCanBeACopy) {
    Settings& global = settings();
    Settings session = global;
    // Negating the flag makes the two objects differ whatever the global value is.
    session.exact = !global.exact;
    use_settings(&session);
    EXPECT_EQ(&settings(), &session);
    EXPECT_NE(settings().exact, global.exact);
    use_settings(nullptr);
    EXPECT_EQ(&settings(), &global);
}

// A mark of '\0' leaves the separator to the format; another character replaces it. The text in
// empty is what an empty date looks like: blanks in place of digits, with the separators kept.
struct DateTextCase {
    DateFormat format;
    bool century;
    char mark;
    const char* date;
    const char* empty;
};

void PrintTo(const DateTextCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.format, c.century, c.mark, c.date, c.empty);
}

class DateTexts : public ::testing::TestWithParam<DateTextCase> {};

TEST_P(DateTexts, WrittenAndReadInTheSetting) {
    const auto& c = GetParam();
    Settings s;
    s.date_format = c.format;
    s.century = c.century;
    s.mark = c.mark;
    EXPECT_EQ(date_text(ymd(2024, 3, 5), s), c.date);
    EXPECT_EQ(date_text(Date(), s), c.empty);
    // Without the century the text holds only two year digits, and "24" is read back as 1924, so
    // writing and reading 2024 is not a round trip.
    EXPECT_EQ(read_date_text(c.date, s), c.century ? ymd(2024, 3, 5) : ymd(1924, 3, 5));
    EXPECT_EQ(read_date_text(c.empty, s), Date());
}

// Day 5 and month 3 differ, so the order of the fields shows in each text. The width of the year
// follows the century: four blanks or two in the empty text. The last two rows set a mark of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Settings, DateTexts,
    ::testing::Values(DateTextCase{DateFormat::German, true, '\0', "05.03.2024", "  .  .    "},
                      DateTextCase{DateFormat::German, false, '\0', "05.03.24", "  .  .  "},
                      DateTextCase{DateFormat::American, false, '\0', "03/05/24", "  /  /  "},
                      DateTextCase{DateFormat::British, true, '\0', "05/03/2024", "  /  /    "},
                      DateTextCase{DateFormat::Italian, true, '\0', "05-03-2024", "  -  -    "},
                      DateTextCase{DateFormat::Usa, true, '\0', "03-05-2024", "  -  -    "},
                      DateTextCase{DateFormat::Ansi, true, '\0', "2024.03.05", "    .  .  "},
                      DateTextCase{DateFormat::Japan, true, '\0', "2024/03/05", "    /  /  "},
                      DateTextCase{DateFormat::Ymd, true, '-', "2024-03-05", "    -  -  "},
                      DateTextCase{DateFormat::Dmy, true, '.', "05.03.2024", "  .  .    "}));

// A day the month does not have, too few parts and too many parts all give no value, which differs
// from the empty date that a blank text gives. Leading zeros are not needed for reading.
TEST(Settings, DateTextsRefuseWhatNamesNoDate) {
    Settings s;
    s.date_format = DateFormat::German;
    EXPECT_FALSE(read_date_text("31.02.2024", s));
    EXPECT_FALSE(read_date_text("05.03", s));
    EXPECT_FALSE(read_date_text("1.2.3.4", s));
    EXPECT_EQ(read_date_text("5.3.2024", s), ymd(2024, 3, 5));
}

// One Settings object is changed step by step, so the order of the lines matters: seconds are
// turned off for a single check and then on again. With 12 hours, 14:07:09 becomes 02:07:09 PM and
// midnight 12:00:00 AM.
TEST(Settings, DateTimeTexts) {
    Settings s;
    s.date_format = DateFormat::German;
    s.century = true;
    const DateTime t = *DateTime::from_parts(2024, 3, 5, 14, 7, 9);
    s.hours = 24;
    EXPECT_EQ(datetime_text(t, s), "05.03.2024 14:07:09");
    EXPECT_EQ(datetime_text(DateTime(), s), "  .  .       :  :  ");
    s.seconds = false;
    EXPECT_EQ(datetime_text(t, s), "05.03.2024 14:07");
    s.hours = 12;
    s.seconds = true;
    EXPECT_EQ(datetime_text(t, s), "05.03.2024 02:07:09 PM");
    EXPECT_EQ(datetime_text(DateTime::from_date(ymd(2024, 3, 5)), s), "05.03.2024 12:00:00 AM");
    // With 12 hours the empty text is three blanks longer, the room that " PM" takes.
    EXPECT_EQ(datetime_text(DateTime(), s), "  .  .       :  :     ");
}

// Comparing addresses shows that each call gives the same object. The expected modes hold only
// while no other test in the process changes them.
TEST(RunModes, OneForTheProcess) {
    EXPECT_EQ(&run_modes(), &run_modes());
    EXPECT_EQ(run_modes().start_mode, StartMode::Application);
    EXPECT_FALSE(run_modes().headless);
}

}  // namespace
}  // namespace rt
