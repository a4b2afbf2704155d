// Date and time texts: names, patterns, stamps, display texts, strict date
// literals (read back by the expression language) and the parsers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/runtime/error.h"
#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "proclib/date_literals.h"
#include "proclib/date_names.h"
#include "proclib/date_parsers.h"
#include "proclib/date_pattern.h"
#include "proclib/date_stamps.h"
#include "tests/platform/table/engine_test_support.h"
#include "tests/proclib/date_cases.h"
#include "tests/support/gtest_responder.h"

namespace {

using namespace proclib;
using namespace proclib_test;
using rt::Value;

// Checks the conversions between date values and texts in both directions: values become names,
// pattern texts, stamps and literals, and digit or masked texts become values again. Most tests
// run a table of inputs and expected results. Literals are also evaluated by the expression
// language, so they must have the right spelling and the right meaning. A GTestResponder records
// the boxes and wait windows that a call opens. Settings and the service flag are shared by the
// whole program, so tests that change them reset them at the end. The parts of this shared value,
// 5, 3, 14, 7 and 9, all differ, so swapped parts show up.
const Value kTuesday = T(2024, 3, 5, 14, 7, 9);

// The second argument picks the form: none or false gives the short name, 1 or true the long one,
// and 2 gives an empty text. An empty date has no name in either function.
TEST(DateNames, WeekdaysAndMonthsShortAndLong) {
    const char* short_days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const char* long_days[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                               "Freitag", "Samstag",  "Sonntag"};
    for (int i = 0; i < 7; ++i) {  // 4 March 2024 is a Monday
        EXPECT_EQ(Wochentag(D(2024, 3, 4 + i)), short_days[i]);
        EXPECT_EQ(Wochentag(D(2024, 3, 4 + i), Value(1)), long_days[i]);
    }
    const char* short_months[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                  "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    const char* long_months[] = {"Januar",    "Februar", "März",     "April",
                                 "Mai",       "Juni",    "Juli",     "August",
                                 "September", "Oktober", "November", "Dezember"};
    // The arrays start at 0, so month m is at m - 1. The short names take dates and the long ones
    // date-times, which covers both kinds of value.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(jCMonth(D(2024, m, 1)), short_months[m - 1]);
        EXPECT_EQ(jCMonth(T(2024, m, 1, 12, 0, 0), Value(1)), long_months[m - 1]);
    }
    // The last day of the week that began on 4 March, used to try the forms of the second
    // argument.
    const Value sunday = D(2024, 3, 10);
    EXPECT_EQ(Wochentag(sunday, Value(true)), "Sonntag");
    EXPECT_EQ(Wochentag(sunday), "So");
    EXPECT_EQ(Wochentag(sunday, Value(false)), "So");
    EXPECT_EQ(Wochentag(sunday, Value(2)), "");
    EXPECT_EQ(Wochentag(Value(rt::Date())), "");
    EXPECT_EQ(jCMonth(sunday, Value(2)), "");
    EXPECT_EQ(jCMonth(Value(rt::DateTime()), Value(1)), "");
}

struct PatternCase {
    Value value;
    const char* pattern;
    const char* text;
};

// Tokens are replaced wherever their letters stand, even inside words: in "hh:mm Uhr" the hh
// becomes 14, then the h of Uhr does too. A single T writes the day with its own period, so "T.M."
// gives "5..3.". A token is used up once, which leaves the fifth J of "JJJJJ" standing. Upper-case
// M is the month, lower-case m the minute.
TEST(DatePattern, EveryTokenInItsOrder) {
    const Value morning = T(2024, 3, 5, 9, 5, 3);
    const PatternCase cases[] = {
        {kTuesday, "TTTT, T. MMMM JJJJ, hh:mm", "Dienstag, 5.. März 2024, 14:07"},
        {kTuesday, "TT.MM.JJ", "05.03.24"},
        {kTuesday, "", "05.03.2024"},
        {kTuesday, "TT.MM.JJJJ hh:mm Uhr", "05.03.2024 14:07 U14r"},
        {kTuesday, "Datum TT", "Datu7 05"},  // the m of a word takes the minute
        {morning, "hh:mm:ss", "09:05:03"},
        {morning, "h:m:s", "9:5:3"},
        {morning, "TTT T MMM", "Di 5. Mrz"},
        {morning, "T.M.", "5..3."},
        {morning, "MMMM/MM", "März/MM"},  // only the first month token counts
        {morning, "MM/M", "03/M"},
        {morning, "JJJJJ", "2024J"},
        {D(2024, 3, 5), "hh:mm", "00:00"},
        {D(2024, 3, 9), "TTTT", "Samstag"},     // names are put in after h, m and s
        {D(2024, 12, 24), "MMMM", "Dezember"},  // and keep their letters
    };
    for (const auto& c : cases)
        EXPECT_EQ(jDateForm(c.value, Value(c.pattern)), c.text) << c.pattern;
    // A missing pattern falls back to day, month and four-digit year, like the empty pattern in
    // the table.
    EXPECT_EQ(jDateForm(kTuesday), "05.03.2024");
    EXPECT_EQ(jDateForm(kTuesday, Value(7)), "05.03.2024");  // a pattern that is no text
}

// A number is reported in a box and gives an empty text. An empty date or a missing value gives
// the same empty text silently.
TEST(DatePattern, JDateFormOfNoDateShowsItsMessage) {
    ui::GTestResponder responder;
    responder.expect_box("Übergabe an Funktion jDateFom ist kein Datum-/Zeitwert!", 4144, "Kalvio",
                         60000);
    EXPECT_EQ(jDateForm(Value(42), Value("TT")), "");
    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(jDateForm(Value(rt::Date())), "");
    EXPECT_EQ(jDateForm(Value()), "");
    // Still one box after three calls, so the two empty values opened none.
    EXPECT_TRUE(responder.seen().size() == 1);
}

// The same idea with the letters Y and D. A plain date supplies 00:00 for its time, and a second
// year token stays as text. A text is refused with an empty result even if its digits name a date.
TEST(DatePattern, FormatDtStampOfDatesAndDateTimes) {
    EXPECT_EQ(FormatDTStamp(D(2024, 3, 5), Value("YYYY-MM-DD hh:mm")), "2024-03-05 00:00");
    EXPECT_EQ(FormatDTStamp(D(2024, 3, 5), Value("YY.MM.DD")), "24.03.05");
    EXPECT_EQ(FormatDTStamp(kTuesday, Value("DDMMYYYYhhmmss")), "05032024140709");
    EXPECT_EQ(FormatDTStamp(kTuesday, Value("YYYY YY")), "2024 YY");
    EXPECT_EQ(FormatDTStamp(Value("20240305"), Value("YYYY")), "");
}

struct DisplayCase {
    Value value;
    int flags;
    const char* text;
};

// Flag 1 asks for the time and flag 2 leaves out a midnight time, but only together with 1. So
// midnight gives "00:00 Uhr" with 1 and just the date with 3, while 2 alone never shows 14:07. A
// plain date gets no time even with flag 1.
TEST(DateStamps, JDtocInTheFrameworksFormatWhateverTheSetting) {
    // A copy of the shared settings, written back at the end so that later tests do not run with
    // the changed format.
    rt::Settings saved = rt::settings();
    rt::settings().date_format = rt::DateFormat::American;
    rt::settings().century = false;
    rt::settings().hours = 12;
    const DisplayCase cases[] = {
        {T(2024, 3, 5, 0, 0, 0), 3, "05.03.2024"},
        {T(2024, 3, 5, 0, 0, 0), 1, "05.03.2024 00:00 Uhr"},
        {kTuesday, 3, "05.03.2024 14:07 Uhr"},
        {kTuesday, 0, "05.03.2024"},
        {kTuesday, 2, "05.03.2024"},
        {D(2024, 3, 5), 1, "05.03.2024"},
        {Value(rt::Date()), 0, ""},
        {Value(), 0, ""},
        {Value("05.03.2024"), 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jDTOC(c.value, Value(c.flags)), c.text) << rt::canonical_text(c.value);
    // jTTOC takes no flags here and writes the seconds, even for a plain date, which becomes
    // midnight.
    EXPECT_EQ(jTTOC(kTuesday), "05.03.2024 14:07:09");
    EXPECT_EQ(jTTOC(D(2024, 3, 5)), "05.03.2024 00:00:00");
    rt::settings() = saved;
}

// An empty date-time still gives 14 characters, so the stamp keeps its width. TIMESTRING adds its
// third argument as minutes: 23:30 plus 45 is 00:15 on 6 March.
TEST(DateStamps, DigitStampsAndClockTexts) {
    EXPECT_EQ(digit_stamp(at(2024, 3, 5, 14, 7, 9)), "20240305140709");
    EXPECT_EQ(digit_stamp(rt::DateTime()), std::string(14, ' '));
    EXPECT_EQ(TIMESTRING(D(2024, 3, 5), Value("23:30"), Value(45)), "20240306001500");
    EXPECT_EQ(TIMESTRING(D(2024, 2, 29), Value("8:5")),
              "20240303130000");  // hour 85: three days and 13 hours
    struct ClockCase {
        int seconds;
        bool short_form;
        const char* text;
    };
    // For 90061 seconds one day of 86400 is taken off and 3661 remain, 01:01:01. The short form
    // cuts the seconds without rounding: 3725 is 1 hour, 2 minutes and 5 seconds, so "01:02".
    const ClockCase clocks[] = {
        {86400 + 3600 + 60 + 1, false, "01:01:01"},
        {3725, true, "01:02"},
        {2 * 86400, false, "24:00:00"},  // only one day is taken off
        {0, false, "00:00:00"},
        {86399, false, "23:59:59"},
        {86400, true, "00:00"},
    };
    for (const auto& c : clocks)
        EXPECT_EQ(Sec2TimeStr(Value(c.seconds), Value(c.short_form)), c.text) << c.seconds;
}

// The literal, and the value the expression language reads from it.
struct LiteralCase {
    std::string literal;
    Value value;
};

// jT2SQL writes a date unless 2 asks for the time. DateTime2Const follows the kind of its value
// unless 1 forces a date or 2 a date-time. Time2const writes a date-time unless its second
// argument is true. The expected value in a row therefore has the kind of the literal, not that of
// the input.
TEST(DateLiterals, WrittenAsTheExpressionLanguageReadsThem) {
    ui::GTestResponder responder;
    const LiteralCase cases[] = {
        {jT2SQL(D(2024, 3, 5)).as_text(), D(2024, 3, 5)},
        {jT2SQL(kTuesday).as_text(), D(2024, 3, 5)},
        {jT2SQL(kTuesday, Value(2)).as_text(), kTuesday},
        {jT2SQL(D(2024, 3, 5), Value(2)).as_text(), T(2024, 3, 5)},
        {DateTime2Const(D(2024, 3, 5)), D(2024, 3, 5)},
        {DateTime2Const(kTuesday), kTuesday},
        {DateTime2Const(kTuesday, Value(1)), D(2024, 3, 5)},
        {DateTime2Const(D(2024, 3, 5), Value(2)), T(2024, 3, 5)},
        {DateTime2Const(Value(rt::Date())), Value(rt::Date())},
        {DateTime2Const(Value(5)), Value(rt::DateTime())},
        {Time2const(kTuesday), kTuesday},
        {Time2const(kTuesday, Value(true)), D(2024, 3, 5)},
        {Time2const(D(2024, 2, 29)), T(2024, 2, 29)},
        {Time2const(Value(rt::DateTime()), Value(true)), Value(rt::Date())},
    };
    // Matched with the cases by position, so a new case needs its text at the same place; the loop
    // runs over the number of cases and would read past a shorter list.
    const char* texts[] = {"{^2024/03/05}",
                           "{^2024/03/05}",
                           "{^2024/03/05 14:07:09}",
                           "{^2024/03/05 00:00:00}",
                           "{^2024/03/05}",
                           "{^2024/03/05 14:07:09}",
                           "{^2024/03/05}",
                           "{^2024/03/05 00:00:00}",
                           "{}",
                           "{/:}",
                           "{^2024-03-05 14:07:09}",
                           "{^2024-03-05}",
                           "{^2024-02-29 00:00:00}",
                           "{}"};
    expr::Environment env;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].literal, texts[i]);
        std::optional<Value> read = expr::evaluate(cases[i].literal, env);
        // Stops the test before an empty result is dereferenced in the next check.
        ASSERT_TRUE(read) << cases[i].literal;
        EXPECT_TRUE(same_value(*read, cases[i].value)) << cases[i].literal;
    }
    // A year below 1000 is filled with a blank to four places. Only the spelling is checked here.
    EXPECT_EQ(DateTime2Const(D(999, 1, 2)), "{^ 999/01/02}");
    EXPECT_TRUE(responder.verify());
}

// For empty input jT2SQL returns an empty value instead of a literal, and the second argument
// decides its kind when there is no value at all.
TEST(DateLiterals, EmptyValuesAndValuesOfOtherKinds) {
    EXPECT_TRUE(same_value(jT2SQL(Value(rt::Date())), Value(rt::Date())));
    EXPECT_TRUE(same_value(jT2SQL(Value(rt::DateTime()), Value(2)), Value(rt::DateTime())));
    EXPECT_TRUE(same_value(jT2SQL(Value(), Value(2)), Value(rt::DateTime())));
    ui::GTestResponder responder;
    // Time2const names the refused value in its box and returns an empty text, whichever form was
    // asked for. The boxes are registered in the order of the calls below.
    responder.expect_box("Wert 5 kein Datum/Zeit", 0, "", 0);
    responder.expect_box("Wert abc kein Datum/Zeit", 0, "", 0);
    EXPECT_EQ(Time2const(Value(5)), "");
    EXPECT_EQ(Time2const(Value("abc"), Value(true)), "");
    EXPECT_TRUE(responder.verify());
}

struct Str2DtCase {
    const char* digits;
    Value type;
    Value expected;
};

// The number of digits decides the kind: 8 give a date, 12 a time to the minute, 14 one to the
// second. With 10 digits the result is already a date-time, but at midnight. A type of D or T
// overrides this. Zeros or a wrong length give an empty value, which is a date-time unless D asks
// for a date.
TEST(DateParsers, Str2DtOfDigitTexts) {
    const Str2DtCase cases[] = {
        {"20240305", Value(), D(2024, 3, 5)},
        {"202403051230", Value(), T(2024, 3, 5, 12, 30, 0)},
        {"20240305123045", Value("X"), T(2024, 3, 5, 12, 30, 45)},
        {"2024030512", Value(), T(2024, 3, 5)},  // the hour needs the minute's digits too
        {"  20240305  ", Value(), D(2024, 3, 5)},
        {"20240305", Value("T"), T(2024, 3, 5)},
        {"20240305", Value(""), D(2024, 3, 5)},  // an empty type is the default
        {"202403051230", Value("d"), D(2024, 3, 5)},
        {"00000000", Value(), Value(rt::DateTime())},
        {"00000000", Value("D"), Value(rt::Date())},
        {"2024035", Value(), Value(rt::DateTime())},
        {"", Value(), Value(rt::DateTime())},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(same_value(STR2DT(Value(c.digits), c.type), c.expected)) << c.digits;
}

// Digits of the right length that name no real day or hour raise an error, unlike zeros or a short
// text. Continuing after it gives an empty date.
TEST(DateParsers, Str2DtOfDigitsThatNameNoDateRaisesError11) {
    EXPECT_EQ(table_test::error_of([] { STR2DT(Value("20240230")); }), 11);
    EXPECT_EQ(table_test::error_of([] { STR2DT(Value("202403052400")); }), 11);
    ContinueAfterErrors go_on;
    EXPECT_TRUE(same_value(STR2DT(Value("20240230")), Value(rt::Date())));
}

struct MaskCase {
    const char* text;
    const char* mask;
    Value output;
    Value expected;
};

// The place of the letters in the mask says which characters are read. Output 2 asks for a
// date-time, otherwise a date comes back. The hour 25 therefore spoils only the date-time, and the
// same text still gives 5 March as a date. A bad part gives an empty value of the requested kind.
TEST(DateParsers, JStr2DtReadsThePartsTheMaskNames) {
    const MaskCase cases[] = {
        {"05.03.2024", "DD.MM.YYYY", Value(), D(2024, 3, 5)},
        {"31.02.2024", "DD.MM.YYYY", Value(), Value(rt::Date())},
        {"2024-03-05", "YYYY-MM-DD", Value(1), D(2024, 3, 5)},
        {"05.03.2024 14:07", "DD.MM.YYYY hh:mm", Value(2), T(2024, 3, 5, 14, 7, 0)},
        {"05.03.2024 14:07:09", "DD.MM.YYYY hh:mm:ss", Value(2), kTuesday},
        {"05.03.2024 25:07", "DD.MM.YYYY hh:mm", Value(2), Value(rt::DateTime())},
        {"05.03.2024 25:07", "DD.MM.YYYY hh:mm", Value(), D(2024, 3, 5)},
        {"0503", "DDMMYYYY", Value(), Value(rt::Date())},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(same_value(jSTR2DT(Value(c.text), Value(c.mask), c.output), c.expected))
            << c.text << " " << c.mask;
}

// The digits are read as year, month, day while the American format is set. A day that does not
// exist, such as 29 February 2023, gives an empty date without an error, and so does a number
// instead of a text.
TEST(DateParsers, StodWhateverTheDateSetting) {
    rt::Settings saved = rt::settings();
    rt::settings().date_format = rt::DateFormat::American;
    EXPECT_EQ(STOD(Value("20240305")), day(2024, 3, 5));
    EXPECT_EQ(STOD(Value("20240229")), day(2024, 2, 29));
    EXPECT_EQ(STOD(Value("20230229")), rt::Date());
    EXPECT_EQ(STOD(Value("")), rt::Date());
    EXPECT_EQ(STOD(Value(20240305)), rt::Date());
    rt::settings() = saved;
}

struct TimeCase {
    const char* text;
    const char* result;
    bool wrong;
};

// Hours are read from the first two places and filled up with a zero. A blank time passes
// unchanged and without a message. A time out of range comes back as that same blank time, so only
// the wait window tells the two apart.
TEST(DateParsers, ZeitValidReadsHoursAndMinutesByPlace) {
    const TimeCase cases[] = {
        {"7:5", "07:00", false},  // the minutes are characters 4-5
        {"08:30", "08:30", false}, {"23:59", "23:59", false}, {"  :  ", "  :  ", false},
        {"24:00", "  :  ", true},  {"12:60", "  :  ", true},
    };
    for (const auto& c : cases) {
        // A new responder for each row, so the count below covers this row's call alone.
        ui::GTestResponder responder;
        EXPECT_EQ(ZeitValid(Value(c.text)), c.result) << c.text;
        std::vector<ui::DialogRequest> waits = responder.seen(ui::DialogKind::Wait);
        // Has to stop the test on a wrong count, because the checks below read the first entry.
        ASSERT_EQ(waits.size(), c.wrong ? 1u : 0u) << c.text;
        if (c.wrong) {
            EXPECT_EQ(waits[0].text, "Falsches Zeitformat!");
            EXPECT_EQ(waits[0].timeout_ms, 2000);
        }
    }
}

// The two messages and the wait window go through the library's boxes and
// wait windows, which show nothing in service mode.
TEST(DateTexts, SilentInServiceMode) {
    // The flag sits on the main window, which other tests share. The same kinds of wrong input
    // that open a box or wait window elsewhere must give the same results here with nothing shown.
    ui::MainWindow& screen = ui::main_window();
    screen.add_property("lIsService", Value(true));
    screen.set_property("lIsService", Value(true));
    {
        ui::GTestResponder responder;
        EXPECT_EQ(jDateForm(Value(42)), "");
        EXPECT_EQ(Time2const(Value(42)), "");
        EXPECT_EQ(ZeitValid(Value("25:00")), "  :  ");
        EXPECT_TRUE(responder.seen().empty());
    }
    // Switches service mode off again; otherwise later tests that expect a message would see none.
    screen.set_property("lIsService", Value(false));
}

}  // namespace
