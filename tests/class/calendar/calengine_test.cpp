// The month engine: the month table of a month that begins on Monday, of one
// that begins on Sunday and of a four-week February; its colours; the month's
// first and last day; and the table selected after the engine is destroyed.
#include "class/calendar/calengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/table/session.h"
#include "platform/table/table.h"

namespace {

using rt::Value;

// For valid dates only: the optional is dereferenced without a check.
rt::Date ymd(int y, int m, int d) {
    return *rt::Date::from_ymd(y, m, d);
}

// Text fields come back padded with blanks to their width, so the padding is cut before comparing.
std::string trimmed(const Value& v) {
    std::string s = v.as_text();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

table::Table* month_table(const calendar::calengine& engine) {
    table::Session& session = table::Session::current();
    return session.table(session.area_of(engine.monthcursor()));
}

// The rows of the month table, each as its seven texts joined by "|".
std::vector<std::string> shown_rows(const calendar::calengine& engine) {
    // Moves the table's record pointer and leaves it on the last row, so a check of the position
    // has to come before this call.
    table::Table* t = month_table(engine);
    std::vector<std::string> rows;
    // Without a table the result is empty, so the comparison fails with a readable message instead
    // of a crash.
    if (!t) return rows;
    for (uint32_t r = 1; r <= t->record_count(); ++r) {
        t->go_to(r);
        std::string row;
        for (int n = 1; n <= 7; ++n)
            row += (n > 1 ? "|" : "") + trimmed(t->field("daynum" + std::to_string(n)));
        rows.push_back(row);
    }
    return rows;
}

class Engine : public ::testing::Test {
protected:
    // Every test's engine is destroyed here, which also closes its month table, so nothing stays
    // open in the shared session.
    void TearDown() override { engine->destroy(); }
    std::shared_ptr<calendar::calengine> engine = std::make_shared<calendar::calengine>();
};

struct MonthCase {
    const char* name;
    rt::Date date;
    std::vector<std::string> rows;
};

// The table has eight rows whatever the month: the initials and six weeks, plus one more that
// stays blank even for October 2023, which needs all six.
TEST_F(Engine, TheMonthTableHoldsTheWeekdaysAndOneWeekARow) {
    // Six separators stand for seven empty texts.
    const std::string blank = "||||||";
    const std::string initials = "M|D|M|D|F|S|S";
    const std::vector<MonthCase> cases = {
        {"January 2024, begins on Monday",
         ymd(2024, 1, 17),
         {initials, "1|2|3|4|5|6|7", "8|9|10|11|12|13|14", "15|16|17|18|19|20|21",
          "22|23|24|25|26|27|28", "29|30|31||||", blank, blank}},
        {"October 2023, 31 days, begins on Sunday",
         ymd(2023, 10, 31),
         {initials, "||||||1", "2|3|4|5|6|7|8", "9|10|11|12|13|14|15", "16|17|18|19|20|21|22",
          "23|24|25|26|27|28|29", "30|31|||||", blank}},
        {"February 2021, four weeks",
         ymd(2021, 2, 1),
         {initials, "1|2|3|4|5|6|7", "8|9|10|11|12|13|14", "15|16|17|18|19|20|21",
          "22|23|24|25|26|27|28", blank, blank, blank}},
    };
    // One engine serves all cases, so each month must also wipe what the last one left: February
    // 2021 has to blank the rows where October had its 23rd to 31st.
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the date is what fills the table; no separate call is needed.
        engine->set_property("currentdate", Value(c.date));
        EXPECT_EQ(month_table(*engine)->recno(), 1u);  // positioned on its first row
        EXPECT_EQ(shown_rows(*engine), c.rows);
    }
}

TEST_F(Engine, TheTableIsMadeOnceAndRefilledUnderItsNameInTheSelectedArea) {
    // No table exists until a date is assigned for the first time.
    EXPECT_EQ(engine->monthcursor(), "");
    engine->set_property("currentdate", Value(ymd(2024, 1, 1)));
    const std::string name = engine->monthcursor();
    ASSERT_EQ(name.size(), 10u);
    EXPECT_EQ(table::Session::current().alias(), name);  // selected
    EXPECT_EQ(month_table(*engine)->record_count(), 8u);
    engine->set_property("currentdate", Value(ymd(2024, 2, 1)));
    EXPECT_EQ(engine->monthcursor(), name);
    // Still 8 and not 16: the second month replaces the rows instead of being appended to them.
    EXPECT_EQ(month_table(*engine)->record_count(), 8u);
}

TEST_F(Engine, EveryCellTakesTheEnginesColours) {
    // Four different numbers, set before the date that fills the table, so that a mixed-up column
    // shows.
    engine->set_property("weekdayscolor", Value(111));
    engine->set_property("daycolor", Value(222));
    engine->set_property("backcolor", Value(333));
    engine->set_property("overlaycolor", Value(444));
    engine->set_property("currentdate", Value(ymd(2023, 10, 1)));
    table::Table* t = month_table(*engine);
    // Covers the initials, the first week and the blank last row. As 1 October 2023 is a Sunday,
    // row 2 has an empty first cell and a day in its seventh, so cells without a day are checked
    // for colours too.
    for (uint32_t r : {1u, 2u, 8u}) {
        SCOPED_TRACE(r);
        t->go_to(r);
        for (int n : {1, 7}) {
            const std::string col = std::to_string(n);
            EXPECT_EQ(t->field("daycolor" + col).as_number(), r == 1 ? 111 : 222);
            EXPECT_EQ(t->field("backcolor" + col).as_number(), 333);
            EXPECT_EQ(t->field("overcolor" + col).as_number(), 444);
            EXPECT_EQ(trimmed(t->field("overlay" + col)), "");
        }
    }
}

// A value that is no date falls back to currentdate, here in a leap year, hence 29 February;
// February 2021 gives the 28th.
TEST_F(Engine, FirstAndLastDayOfAMonth) {
    engine->set_property("currentdate", Value(ymd(2024, 2, 10)));
    struct Case {
        Value given;
        rt::Date first, last;
    };
    const std::vector<Case> cases = {
        {Value(false), ymd(2024, 2, 1), ymd(2024, 2, 29)},  // none: currentdate
        {Value("no date"), ymd(2024, 2, 1), ymd(2024, 2, 29)},
        {Value(ymd(2023, 12, 31)), ymd(2023, 12, 1), ymd(2023, 12, 31)},
        {Value(*rt::DateTime::from_parts(2021, 2, 14, 13, 30)), ymd(2021, 2, 1), ymd(2021, 2, 28)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine->monthfirstday(c.given), c.first);
        EXPECT_EQ(engine->monthlastday(c.given), c.last);
    }
}

TEST(EngineDestroy, ClosesTheTableAndLeavesAnotherSelectedTableSelected) {
    table::Session& session = table::Session::current();
    for (bool month_selected : {true, false}) {
        SCOPED_TRACE(month_selected);
        auto engine = std::make_shared<calendar::calengine>();
        const int other = session.create("", "othertable", {{"name", 'C', 5}}, 0);
        session.select(other);
        // Filling the table also selects it, which is why the second round has to select the other
        // table again.
        engine->set_property("currentdate", Value(ymd(2024, 1, 1)));
        const std::string name = engine->monthcursor();
        if (!month_selected) session.select(other);
        engine->destroy();
        EXPECT_EQ(session.area_of(name), 0);
        // With the month table selected, closing it leaves the current area empty. Otherwise the
        // other table stays selected, and its alias reads in capitals although it was created in
        // small letters.
        EXPECT_EQ(session.alias(), month_selected ? "" : "OTHERTABLE");
        // Closed in each round, so that the next one can create a table of the same name.
        session.close(other);
    }
}

}  // namespace
