// The date text box: its shortcut keys and limits, today from the current-date
// service, the year check, date-only mode with its source, and the calendar
// trip, driven through a calendar form of the test's own while it is shown
// modally, and the calendar's placement.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "class/basedat/calendar_trip.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/class_libraries.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/variables.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/ui/container.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/ui.h"
#include "proclib/form_launchers.h"
#include "proclib/host_objects.h"
#include "tests/class/basedat/counting_date_box.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/dates.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/typing.h"

namespace {

using rt::Value;

using test_dates::D;
using test_dates::same_value;
using test_dates::T;

// Compared as a whole with the text of the wait window, so it must match the box's message to the
// letter.
constexpr char kLimit[] = "Datumsgrenzwert erreicht!";
// Bits of the shift argument that can be added: Shift with Ctrl is 3, which the box must tell from
// Shift alone.
constexpr int kShift = 1, kCtrl = 2;

// The test's calendar: what it saw when shown, and what it does then.
struct CalendarSeen {
    int shown = 0;
    Value start;
    int selected_area = 0;
    double left = 0, top = 0;
    bool positioning = false;
};

// Stands in for the calendar form that the box opens. It takes its start date from a shared
// record, notes its surroundings when shown, and then lets the test's `act` pick or cancel.
class TestCalendar : public ui::Form {
public:
    using Act = std::function<void(TestCalendar&)>;
    // Static because the box creates the calendar through the class library and the test gets no
    // hold of the instance. The fixture's SetUp resets both members.
    static inline Act act;
    static inline CalendarSeen seen;

    // The second argument is the record shared with the box: the start date is read from it and
    // the result written to it.
    explicit TestCalendar(rt::Arguments& args) : start_(args[0]), record_(args[1].as_object()) {
        set_name("calcalendar");
        // Starts as false, so a true value seen in on_show must have been set by the caller before
        // showing.
        add_property("positioning", Value(false));
        move(0, 0, 180, 160);
    }
    // The calendar's month table, selected while it is open, as the real one has.
    void pick(const Value& d) {
        // The date is stored before the release, because the release ends the modal show and lets
        // the waiting box read the record.
        record_->set_property("pdSelectedDate", d);
        release();
    }
    void cancel() {
        // Cancelling marks the action and leaves pdSelectedDate at the start date, so the box has
        // to look at pncalaction to tell a cancel from picking the shown day.
        record_->set_property("pncalaction", Value(1));
        release();
    }

protected:
    void on_show(int style) override {
        ui::Form::on_show(style);
        ++seen.shown;
        seen.start = record_->get_property("pdSelectedDate");
        // Read before the month table is created below, since afterwards the current area is no
        // longer sure to be the one the box left selected.
        seen.selected_area = table::Session::current().current_area();
        seen.left = left();
        seen.top = top();
        seen.positioning = get_property("positioning").as_logical();
        table::Session& s = table::Session::current();
        month_area_ = s.create("", "calmonth", {{.name = "TAG", .type = 'D', .width = 8}}, 0);
        // The zero timer puts the action off until the modal loop runs; called directly, it would
        // release the form in the middle of its own on_show. With the widget as its context, the
        // timer lapses if the widget is gone first.
        QTimer::singleShot(0, widget(), [this] {
            ui::dispatch([this] {
                // Without an action the calendar stays open, so a test that opens it must set
                // `act` beforehand.
                if (act) act(*this);
            });
        });
    }
    void finish_release() override {
        table::Session& s = table::Session::current();
        if (month_area_) s.close(month_area_);
        // Leaves no table selected on purpose. A box that resolves a bare field name after the
        // trip must have remembered the area from before it.
        s.select(0);
        ui::Form::finish_release();
    }

private:
    Value start_;
    rt::ObjectRef record_;
    int month_area_ = 0;
};

using Box = test_controls::CountingDateBox;

// A form with a box designed on it: its settings given before its Init.
class DesignedForm : public test_forms::PlainForm {
public:
    explicit DesignedForm(const std::function<void(Box&)>& design) : PlainForm("frmDesigned") {
        box = add_object<Box>("txtDate");
        // Runs inside the constructor, so Init finds the settings made, whereas DateBoxTest::box()
        // makes its settings after Init.
        design(*box);
    }
    Box* box;
};

// Gives the tests a shown form, a fixed clock and the test calendar in place of the real one.
// Boxes come from box() and tables from cursor(); TearDown takes back what is global.
class DateBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes now at 10 March 2026, 09:15:20. The expected values that depend on today are
        // counted from it, such as 11 March for "t" in an empty box.
        rt::set_test_clock(*rt::DateTime::from_parts(2026, 3, 10, 9, 15, 20));
        // Registers TestCalendar under the library and class names the box uses, so the box's own
        // loading and creating code runs unchanged. It must be defined before the first box is
        // created.
        rt::define_class_library(basedat::kCalendarLibrary, [] {
            proclib::add_form_class<TestCalendar>(basedat::kCalendarClass);
        });
        TestCalendar::act = {};
        TestCalendar::seen = {};
        form = ui::create_form<test_forms::PlainForm>("frmDate");
        form->move(20, 20, 400, 300);
        form->show(0);
    }
    void TearDown() override {
        // The form goes first, so that no box is left with a source in one of the cursors when
        // their areas are closed.
        form->release();
        rt::clear_test_clock();
        proclib::host::remove_all();
        rt::variables().release("dtest");
        for (int area : areas) table::Session::current().close(area);
    }
    Box* box(const Value& start = Value(rt::Date()), bool datetime = false) {
        auto* b = form->add_object<Box>("txtDate");
        b->move(10, 10, 150, 20);
        b->set_value(start);
        // Set after the value, so a test can pair a date with date-time mode, as the case
        // "hour_key_takes_a_date_at_midnight" does.
        b->set_property("lzeitvalue", Value(datetime));
        return b;
    }
    // A cursor with one record under the alias, its field FELD of the kind.
    table::Table* cursor(const std::string& alias, const std::string& field = "FELD",
                         char type = 'D') {
        table::Session& s = table::Session::current();
        int area = s.create("", alias, {{.name = field, .type = type, .width = 8}}, 0);
        // Remembered for closing in TearDown, in order of creation; PickSources relies on the
        // first entry being its first table.
        areas.push_back(area);
        table::Table* t = s.table(area);
        // The blank record gives the tests a row to write to, with an empty field that any saved
        // date can be told from.
        t->append_blank();
        return t;
    }
    std::vector<std::string> waits() const { return responder.texts(ui::DialogKind::Wait); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    std::vector<int> areas;
};

// One key press: the start value, the key with its shift state, and what must come out. Empty
// limits stand for no limit, and `limit_waits` counts the wait windows expected.
struct KeyCase {
    const char* name;
    Value start;
    bool datetime;
    int code, shift;
    Value expected;
    bool typed = false;  // the key reaches the text
    Value lower{rt::Date()}, upper{rt::Date()};
    int limit_waits = 0;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.start, c.datetime, c.code, c.shift, c.expected, c.typed,
                             c.lower, c.upper, c.limit_waits);
}

class DateKeys : public DateBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DateKeys, MoveTheValueWithinTheLimits) {
    const KeyCase& c = GetParam();
    Box* b = box(c.start, c.datetime);
    b->set_property("dlowerdate", c.lower);
    b->set_property("dupperdate", c.upper);
    // runs_default tells whether the key press left the platform's default action in force. True
    // means the character goes on into the text, false that the box used or swallowed the key.
    const bool typed = b->runs_default([&] { b->key_press(c.code, c.shift); });
    EXPECT_EQ(typed, c.typed);
    EXPECT_TRUE(same_value(b->value(), c.expected));
    // A vector of `limit_waits` copies, so zero demands that no wait window came up at all.
    EXPECT_EQ(waits(), std::vector<std::string>(size_t(c.limit_waits), kLimit));
    for (const ui::DialogRequest& wait : responder.seen(ui::DialogKind::Wait))
        EXPECT_EQ(wait.timeout_ms, 0) << "until a key press or click";
}

const Value kEmpty{rt::Date()};

// Months and years clamp to the last day: 31 March 2024 back one month is 29 February. An empty
// box first becomes today, so a refused "t" leaves 10 March and not an empty value. H and h set
// today without regard to the limits. If value or limit is a plain date, the days are compared: 5
// May 18:00 passes the limit 5 May. Two date-times compare exactly: 18:00 plus a minute exceeds
// 18:00:30 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, DateKeys,
    ::testing::Values(
        KeyCase{"empty_t_is_tomorrow", kEmpty, false, 't', 0, D(2026, 3, 11)},
        KeyCase{"empty_text_t_is_tomorrow", Value(""), false, 't', 0, D(2026, 3, 11)},
        KeyCase{"empty_t_with_upper_today_stays_today", kEmpty, false, 't', 0, D(2026, 3, 10),
                false, kEmpty, D(2026, 3, 10), 1},
        KeyCase{"empty_datetime_T_is_now_a_day_earlier", Value(rt::DateTime()), true, 'T', 0,
                T(2026, 3, 9, 9, 15, 20)},
        KeyCase{"H_outside_the_limits_is_today", D(2026, 1, 1), false, 'H', 0, D(2026, 3, 10),
                false, D(2026, 6, 1), D(2026, 12, 31)},
        KeyCase{"h_below_the_upper_limit_is_today", D(2026, 1, 1), false, 'h', 0, D(2026, 3, 10),
                false, kEmpty, D(2026, 2, 1)},
        KeyCase{"h_in_datetime_mode_is_now", D(2026, 1, 1), true, 'h', 0,
                T(2026, 3, 10, 9, 15, 20)},
        KeyCase{"M_from_31_March_leap_year", D(2024, 3, 31), false, 'M', kShift, D(2024, 2, 29)},
        KeyCase{"M_from_31_March_common_year", D(2023, 3, 31), false, 'M', kShift, D(2023, 2, 28)},
        KeyCase{"m_keeps_the_time", T(2025, 1, 31, 14, 30, 0), true, 'm', 0,
                T(2025, 2, 28, 14, 30, 0)},
        KeyCase{"plus_with_shift_alone_is_an_hour", T(2026, 3, 10, 12), true, '+', kShift,
                T(2026, 3, 10, 13)},
        KeyCase{"plus_without_shift_is_a_minute", T(2026, 3, 10, 12), true, '+', 0,
                T(2026, 3, 10, 12, 1)},
        KeyCase{"plus_with_shift_and_ctrl_is_a_minute", T(2026, 3, 10, 12), true, '+',
                kShift + kCtrl, T(2026, 3, 10, 12, 1)},
        KeyCase{"minus_with_shift_alone_is_an_hour", T(2026, 3, 10, 12), true, '-', kShift,
                T(2026, 3, 10, 11)},
        KeyCase{"minus_without_shift_is_a_minute", T(2026, 3, 10, 12), true, '-', 0,
                T(2026, 3, 10, 11, 59)},
        KeyCase{"shift_up_is_a_month", D(2026, 1, 31), false, 56, kShift, D(2026, 2, 28)},
        KeyCase{"shift_down_is_a_month_back", D(2026, 3, 31), false, 50, kShift, D(2026, 2, 28)},
        KeyCase{"code_56_without_shift_types_8", D(2026, 1, 31), false, 56, 0, D(2026, 1, 31),
                true},
        KeyCase{"code_50_without_shift_types_2", D(2026, 1, 31), false, 50, 0, D(2026, 1, 31),
                true},
        KeyCase{"s_in_date_mode_is_typed", D(2026, 3, 1), false, 's', 0, D(2026, 3, 1), true},
        KeyCase{"n_in_date_mode_is_typed", D(2026, 3, 1), false, 'n', 0, D(2026, 3, 1), true},
        KeyCase{"k_in_date_mode_is_typed", D(2026, 3, 1), false, 'k', 0, D(2026, 3, 1), true},
        KeyCase{"plus_in_date_mode_is_typed", D(2026, 3, 1), false, '+', kShift, D(2026, 3, 1),
                true},
        KeyCase{"minus_in_date_mode_is_typed", D(2026, 3, 1), false, '-', 0, D(2026, 3, 1), true},
        KeyCase{"digit_is_typed", D(2026, 3, 1), false, '1', 0, D(2026, 3, 1), true},
        KeyCase{"up_is_a_day", D(2026, 2, 28), false, 5, 0, D(2026, 3, 1)},
        KeyCase{"down_is_a_day_back", D(2026, 3, 1), false, 24, 0, D(2026, 2, 28)},
        KeyCase{"ctrl_up_is_a_year", D(2024, 2, 29), false, 141, kCtrl, D(2025, 2, 28)},
        KeyCase{"ctrl_down_is_a_year_back", D(2026, 3, 1), false, 145, kCtrl, D(2025, 3, 1)},
        KeyCase{"j_keeps_the_time", T(2026, 3, 1, 8), true, 'j', 0, T(2027, 3, 1, 8)},
        KeyCase{"J_keeps_the_time", T(2026, 3, 1, 8), true, 'J', kShift, T(2025, 3, 1, 8)},
        KeyCase{"t_in_datetime_mode_is_a_day", T(2026, 3, 1, 8), true, 't', 0, T(2026, 3, 2, 8)},
        KeyCase{"s_is_an_hour", T(2026, 3, 1, 23, 30), true, 's', 0, T(2026, 3, 2, 0, 30)},
        KeyCase{"S_is_an_hour_back", T(2026, 3, 1, 8), true, 'S', kShift, T(2026, 3, 1, 7)},
        KeyCase{"n_is_a_minute", T(2026, 3, 1, 8), true, 'n', 0, T(2026, 3, 1, 8, 1)},
        KeyCase{"N_is_a_minute_back", T(2026, 3, 1, 8), true, 'N', kShift, T(2026, 3, 1, 7, 59)},
        KeyCase{"k_is_a_second", T(2026, 3, 1, 8), true, 'k', 0, T(2026, 3, 1, 8, 0, 1)},
        KeyCase{"K_is_a_second_back", T(2026, 3, 1, 0), true, 'K', kShift,
                T(2026, 2, 28, 23, 59, 59)},
        KeyCase{"hour_key_takes_a_date_at_midnight", D(2026, 3, 1), true, 's', 0, T(2026, 3, 1, 1)},
        KeyCase{"negative_code_is_swallowed", D(2026, 3, 1), false, -3, 0, D(2026, 3, 1)},
        KeyCase{"code_above_255_is_swallowed", D(2026, 3, 1), false, 300, 0, D(2026, 3, 1)},
        KeyCase{"below_the_lower_limit_returns", D(2026, 1, 2), false, 'T', kShift, D(2026, 1, 2),
                false, D(2026, 1, 2), kEmpty, 1},
        KeyCase{"datetime_passes_a_date_limit_on_its_day", T(2026, 5, 4, 18), true, 't', 0,
                T(2026, 5, 5, 18), false, kEmpty, D(2026, 5, 5)},
        KeyCase{"datetime_past_a_date_limit_returns", T(2026, 5, 5, 18), true, 't', 0,
                T(2026, 5, 5, 18), false, kEmpty, D(2026, 5, 5), 1},
        KeyCase{"date_meets_a_datetime_limit_on_its_day", D(2026, 5, 4), false, 't', 0,
                D(2026, 5, 5), false, kEmpty, T(2026, 5, 5, 8)},
        KeyCase{"date_below_a_datetime_lower_limit_day", D(2026, 5, 5), false, 'T', kShift,
                D(2026, 5, 5), false, T(2026, 5, 5, 20), kEmpty, 1},
        KeyCase{"datetime_limit_against_datetime_exactly", T(2026, 5, 5, 18), true, 'n', 0,
                T(2026, 5, 5, 18), false, kEmpty, T(2026, 5, 5, 18, 0, 30), 1}),
    test_cases::by_name);

// Keys as the platform translates them from the keyboard.
TEST_F(DateBoxTest, ArrowKeysFromTheKeyboard) {
    Box* b = box(D(2026, 1, 31));
    ASSERT_TRUE(b->set_focus());
    // Each step starts from the result before it: 31 January with Shift+Up clamps to 28 February
    // 2026, Ctrl+Down goes back to 28 February 2025, and a plain Up reaches 1 March, as 2025 has
    // no 29th.
    typing::send_key(*b, Qt::Key_Up, "", Qt::ShiftModifier);
    EXPECT_TRUE(same_value(b->value(), D(2026, 2, 28)));
    typing::send_key(*b, Qt::Key_Down, "", Qt::ControlModifier);
    EXPECT_TRUE(same_value(b->value(), D(2025, 2, 28)));
    typing::send_key(*b, Qt::Key_Up, "");
    EXPECT_TRUE(same_value(b->value(), D(2025, 3, 1)));
    // Selects the whole date so that the typed 8 replaces it. Shift+Up arrives with code 56 too,
    // the character code of "8", and the shift state alone separates the two.
    static_cast<QLineEdit*>(b->widget())->selectAll();
    typing::send_key(*b, Qt::Key_8, "8");
    EXPECT_EQ(b->shown_text(), "8") << "without Shift, code 56 is typed";
}

TEST_F(DateBoxTest, InitLoadsTheCalendarLibraryOnce) {
    box();
    // Removing the first box lets a second one of the same name run its Init, where a repeated
    // load would leave a second entry in the list.
    form->remove_object("txtDate");
    box();
    const std::vector<std::string> loaded = rt::loaded_class_libraries();
    EXPECT_EQ(
        std::count_if(loaded.begin(), loaded.end(),
                      [](const std::string& name) { return rt::same_name(name, "calendar"); }),
        1);
}

TEST_F(DateBoxTest, ShowsTheDayFirst) {
    const rt::Settings saved = rt::settings();
    // Under this setting a date would read 01/31/2026, so the expected text can only come from the
    // box's own day-first format.
    rt::settings().date_format = rt::DateFormat::American;
    rt::settings().century = true;
    Box* b = box(D(2026, 1, 31));
    EXPECT_EQ(b->shown_text(), "31.01.2026");
    // The settings are global. The check above is an EXPECT, which does not leave the test, so
    // this line is reached even when it fails.
    rt::settings() = saved;
}

TEST_F(DateBoxTest, ReadOnlyAndDisabledBoxesSwallowEveryKeyAndOpenNoCalendar) {
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "read-only");
        Box* b = box(D(2026, 3, 1));
        if (disabled)
            b->set_enabled(false);
        else
            b->set(ui::Prop::ReadOnly, Value(true));
        // Shift is held for all of them, so that 56 stands for a month move and not for a typed 8.
        // The list mixes moves, the calendar key, a digit and a code out of range.
        for (const int code : std::vector<int>{'t', 'H', ' ', '1', 56, -3})
            EXPECT_FALSE(b->runs_default([&] { b->key_press(code, kShift); })) << code;
        EXPECT_FALSE(b->DblClick());
        // DblClick is called above for its result; this call takes the event's route, which must
        // not open the calendar either.
        b->dbl_click();
        EXPECT_TRUE(same_value(b->value(), D(2026, 3, 1)));
        EXPECT_EQ(TestCalendar::seen.shown, 0);
        // Frees the name for the second round, which needs a fresh box that is disabled but not
        // read-only.
        form->remove_object("txtDate");
    }
}

// The host's test date while its test mode is on; one of the wrong kind
// leaves it to the clock, without a message.
class TestDateBox : public DateBoxTest {
protected:
    // The switch sits on one host object and the two dates on another: `date` serves date mode,
    // `datetime` date-time mode.
    void configure(const Value& date, const Value& datetime) {
        auto config = std::make_shared<proclib::HostObject>("oconfig");
        config->add_property("ltestdate", Value(true));
        proclib::host::install(proclib::host::kConfig, config);
        auto app = std::make_shared<proclib::HostObject>("oappcnf");
        app->add_property("dtestdate", date);
        app->add_property("ttestdatetime", datetime);
        proclib::host::install(proclib::host::kAppConfig, app);
    }
};

TEST_F(TestDateBox, TodayComesFromTheTestDate) {
    configure(D(2020, 2, 29), T(2020, 2, 29, 8, 15));
    Box* b = box();
    b->key_press('t', 0);
    // The empty box starts from the test date, 29 February 2020, and "t" adds a day.
    EXPECT_TRUE(same_value(b->value(), D(2020, 3, 1)));
    b->set_property("lzeitvalue", Value(true));
    b->key_press('H', kShift);
    // In date-time mode the other property is used, so the time 08:15 comes along with the day.
    EXPECT_TRUE(same_value(b->value(), T(2020, 2, 29, 8, 15)));
}

TEST_F(TestDateBox, ATestDateOfTheWrongKindLeavesItToTheClock) {
    // Both are wrong in their place: a text where a date belongs, and a date where a date-time
    // belongs. The expected values below are therefore the fixed clock's.
    configure(Value("heute"), D(2020, 2, 29));
    Box* b = box();
    b->key_press('t', 0);
    EXPECT_TRUE(same_value(b->value(), D(2026, 3, 11)));
    b->set_property("lzeitvalue", Value(true));
    b->key_press('h', 0);
    EXPECT_TRUE(same_value(b->value(), T(2026, 3, 10, 9, 15, 20)));
}

TEST_F(DateBoxTest, FocusFollowsTheValuesKindAndTheTooltipWithIt) {
    constexpr char kDate[] = "H heute, Tag tT, Monat mM, Jahr jJ, Pfeiltasten  allein/Shift/Strg";
    // The value is a date-time, but box() leaves the mode at date. The mismatch stays until the
    // box gets the focus and takes its mode from the value.
    Box* b = box(T(2026, 3, 1, 8));
    EXPECT_EQ(b->text(ui::Prop::ToolTipText), kDate);
    ASSERT_TRUE(b->set_focus());
    EXPECT_TRUE(b->get_property("lzeitvalue").as_logical());
    EXPECT_EQ(b->text(ui::Prop::ToolTipText),
              std::string(kDate) + "Stunde sS,  Minute nN,+/-, Sec kK");
    // Shows that the switched mode takes effect: in date mode "s" would be typed, here it adds an
    // hour.
    b->key_press('s', 0);
    EXPECT_TRUE(same_value(b->value(), T(2026, 3, 1, 9)));
    form->set_focus();
    auto* other = form->add_object<ui::TextBox>("txtOther");
    // The focus has to leave the box first, or the set_focus below would be no change and the mode
    // would not be worked out again.
    ASSERT_TRUE(other->set_focus());
    b->set_value(D(2026, 3, 1));
    ASSERT_TRUE(b->set_focus());
    EXPECT_FALSE(b->get_property("lzeitvalue").as_logical());
    // The time keys are gone again, so the tooltip is rebuilt from the date text and not merely
    // extended at each focus.
    EXPECT_EQ(b->text(ui::Prop::ToolTipText), kDate);
}

struct YearCase {
    const char* name;
    Value value;
    bool passes;
};

void PrintTo(const YearCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.value, c.passes);
}

class YearCheck : public DateBoxTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearCheck, RefusesYearsBefore1900) {
    const YearCase& c = GetParam();
    Box* b = box(c.value);
    // The message is expected for refused values alone; an accepted one must pass without any box.
    if (!c.passes) responder.expect_box("Ungültiges Datum", 4144, "Datumseingabe", 60000);
    EXPECT_EQ(b->Valid().as_logical(), c.passes);
}

// The limit lies between 31 December 1899 and 1 January 1900. Empty values pass, whether date or
// text, but a text that yields no year is refused.
INSTANTIATE_TEST_SUITE_P(Years, YearCheck,
                         ::testing::Values(YearCase{"year_1899", D(1899, 12, 31), false},
                                           YearCase{"datetime_in_1899", T(1899, 12, 31, 23, 59),
                                                    false},
                                           YearCase{"year_1900", D(1900, 1, 1), true},
                                           YearCase{"empty_date", Value(rt::Date()), true},
                                           YearCase{"empty_text", Value(""), true},
                                           YearCase{"text_without_a_year", Value("abc"), false}),
                         test_cases::by_name);

TEST_F(DateBoxTest, InitKeepsTheDesignedSourceAndBindsOutsideDateOnlyMode) {
    table::Table* kunden = cursor("kunden", "GEBURT");
    kunden->replace("GEBURT", D(1970, 5, 6));
    // The source is set before Init, which has to copy it to cControlSource and still leave the
    // platform's own binding in place.
    auto designed = ui::create_form<DesignedForm>(std::function<void(Box&)>(
        [](Box& b) { b.set(ui::Prop::ControlSource, Value("kunden.geburt")); }));
    Box* b = designed->box;
    EXPECT_EQ(b->get_property("cControlSource").as_text(), "kunden.geburt");
    EXPECT_EQ(b->text(ui::Prop::ControlSource), "kunden.geburt");
    // Assigning the same source once more must not clear the binding, as it would in date-only
    // mode.
    b->set(ui::Prop::ControlSource, Value("kunden.geburt"));
    EXPECT_EQ(b->text(ui::Prop::ControlSource), "kunden.geburt");
    designed->refresh();
    EXPECT_TRUE(same_value(b->value(), D(1970, 5, 6)));
    designed->release();
}

TEST_F(DateBoxTest, DateOnlyModeReadsTheDatePartAndSavesOnValid) {
    table::Table* kunden = cursor("kunden", "TERMIN", 'T');
    kunden->replace("TERMIN", T(2026, 4, 1, 10, 30));
    auto designed = ui::create_form<DesignedForm>(std::function<void(Box&)>([](Box& b) {
        // Date-only mode is chosen while designing, so Init already knows that the box has to
        // handle the source itself.
        b.set_property("ndatepict", Value(1));
        b.set(ui::Prop::ControlSource, Value("kunden.termin"));
    }));
    Box* b = designed->box;
    EXPECT_EQ(b->get_property("cControlSource").as_text(), "kunden.termin");
    designed->refresh();
    // The platform's binding is emptied because it would put the full date-time into the box. The
    // box reads the field itself, shows the date part and keeps the whole value in `dtvalue`.
    EXPECT_EQ(b->text(ui::Prop::ControlSource), "");
    EXPECT_TRUE(same_value(b->value(), D(2026, 4, 1)));
    EXPECT_TRUE(same_value(b->get_property("dtvalue"), T(2026, 4, 1, 10, 30)));
    b->set_value(D(2026, 4, 2));
    EXPECT_TRUE(b->Valid().as_logical());
    // Valid writes the field. The new day is stored at midnight, so the former time of 10:30 is
    // not carried over.
    EXPECT_TRUE(same_value(kunden->field("TERMIN"), T(2026, 4, 2)));
    designed->release();
}

TEST_F(DateBoxTest, DateOnlyModeTakesLaterSourcesItselfAndFallsBackToTheVariable) {
    rt::variables().declare_public("dtest", T(2026, 1, 1, 12));
    Box* b = box();
    b->set_property("ndatepict", Value(1));
    // Assigned after Init this time. The box takes the source over and loads it at once, as no
    // refresh is called before the checks.
    b->set(ui::Prop::ControlSource, Value("m.dtest"));
    EXPECT_EQ(b->get_property("cControlSource").as_text(), "m.dtest");
    EXPECT_EQ(b->text(ui::Prop::ControlSource), "");
    EXPECT_TRUE(same_value(b->value(), D(2026, 1, 1)));
    b->set_value(D(2026, 1, 5));
    b->save_value();
    // The variable held a date-time before, so the saved date is turned into one at midnight and
    // does not change the variable's kind.
    EXPECT_TRUE(same_value(*rt::variables().get("dtest"), T(2026, 1, 5)))
        << "a date-time stays one";
}

TEST_F(DateBoxTest, ASaveWithNowhereToGoGoesToTheErrorRouting) {
    Box* b = box(D(2026, 1, 5));
    b->set_property("ndatepict", Value(1));
    // The name has no alias and no variable of that name is declared, so save_value finds no
    // target and must raise instead of losing the date silently.
    b->set_property("cControlSource", Value("nirgends"));
    const std::optional<rt::Error> error = rt::error_of([&] { b->save_value(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, rt::kErrVariableNotFound);
}

// The calendar trip.

struct TripCase {
    const char* name;
    Value start;
    std::optional<Value> pick;  // none: cancelled
    Value value, field;         // the box's and the source's afterwards
    int changes;
};

void PrintTo(const TripCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.start, c.pick, c.value, c.field, c.changes);
}

class CalendarTrip : public DateBoxTest, public ::testing::WithParamInterface<TripCase> {};

// The box writes kunden.geburt (a date-time field for a date-time box),
// which is empty before.
TEST_P(CalendarTrip, TakesThePickWritesTheSourceAndRunsTheChange) {
    const TripCase& c = GetParam();
    // The field's type follows the kind of the start value, so a date-time box is tested against a
    // date-time field.
    table::Table* kunden = cursor("kunden", "GEBURT", c.start.kind() == rt::Kind::Date ? 'D' : 'T');
    Box* b = box(c.start);
    // Only the box's own property is set, not the platform's binding. The field can therefore be
    // filled by the trip alone, and an empty field afterwards proves that nothing was written.
    b->set_property("cControlSource", Value("kunden.geburt"));
    // Capturing the case by reference is sound because the calendar is shown modally: the action
    // runs before DblClick returns.
    TestCalendar::act = [&c](TestCalendar& cal) {
        if (c.pick)
            cal.pick(*c.pick);
        else
            cal.cancel();
    };
    // The result tells that the calendar was opened, not that a date was picked; it is true for
    // the cancelled case as well.
    EXPECT_TRUE(b->DblClick());
    EXPECT_EQ(TestCalendar::seen.shown, 1);
    EXPECT_TRUE(same_value(TestCalendar::seen.start, c.start));
    EXPECT_TRUE(same_value(b->value(), c.value));
    EXPECT_TRUE(same_value(kunden->field("GEBURT"), c.field));
    EXPECT_EQ(b->changes, c.changes);
    EXPECT_EQ(form->active_control(), b);
}

// Picking the day already shown still writes the empty field but counts as no change. In the
// date-time case 14:45 is dropped: the pick of 4 March arrives as midnight.
INSTANTIATE_TEST_SUITE_P(
    Trips, CalendarTrip,
    ::testing::Values(
        TripCase{"cancel", D(1970, 5, 6), std::nullopt, D(1970, 5, 6), kEmpty, 0},
        TripCase{"the_shown_date", D(1970, 5, 6), D(1970, 5, 6), D(1970, 5, 6), D(1970, 5, 6), 0},
        TripCase{"another_day", D(1970, 5, 6), D(1971, 6, 7), D(1971, 6, 7), D(1971, 6, 7), 1},
        TripCase{"datetime_box_takes_midnight", T(2026, 3, 1, 14, 45), D(2026, 3, 4), T(2026, 3, 4),
                 T(2026, 3, 4), 1}),
    test_cases::by_name);

TEST_F(DateBoxTest, SpaceOpensTheCalendarAndItsPickMeetsTheLimits) {
    Box* b = box(D(2026, 3, 1));
    // The pick of 2 April lies past this limit, so the box goes back to 1 March and shows the same
    // message as for a key.
    b->set_property("dupperdate", D(2026, 3, 31));
    TestCalendar::act = [](TestCalendar& c) { c.pick(D(2026, 4, 2)); };
    EXPECT_FALSE(b->runs_default([&] { b->key_press(' ', 0); }));
    EXPECT_EQ(TestCalendar::seen.shown, 1);
    EXPECT_TRUE(same_value(b->value(), D(2026, 3, 1)));
    EXPECT_EQ(waits(), std::vector<std::string>{kLimit});
}

struct SourceCase {
    const char* name;
    const char* source;
    const char* written;  // "alias.field" or "variable"
};

void PrintTo(const SourceCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.source, c.written);
}

class PickSources : public DateBoxTest, public ::testing::WithParamInterface<SourceCase> {};

// Tables kunden (GEBURT), m (FELD) and mtable (FELD), kunden selected when
// the calendar opens; the calendar selects its own month table meanwhile and
// leaves no table selected.
TEST_P(PickSources, TheTargetTakesThePick) {
    // The pick differs from the content of all four possible targets, the blank fields and the
    // variable's 1 January 2000, so a write to any of them can be seen.
    const SourceCase& c = GetParam();
    table::Table* kunden = cursor("kunden", "GEBURT");
    table::Table* m = cursor("m");
    table::Table* mtable = cursor("mtable");
    rt::variables().declare_public("dtest", D(2000, 1, 1));
    // Creating the other cursors may have moved the selection, and the bare name "geburt" depends
    // on kunden being the current table.
    table::Session::current().select("kunden");
    Box* b = box(D(2000, 1, 1));
    b->set_property("cControlSource", Value(c.source));
    TestCalendar::act = [](TestCalendar& cal) { cal.pick(D(2001, 2, 3)); };
    b->dbl_click();
    // The first cursor made is kunden, so this confirms which table was selected when the calendar
    // came up.
    EXPECT_EQ(TestCalendar::seen.selected_area, areas[0]);
    const std::string w = c.written;
    const Value pick = D(2001, 2, 3);
    // Both sides are compared as truth values, so the checks demand that the named target took the
    // pick and that the other three did not.
    EXPECT_EQ(bool(same_value(kunden->field("GEBURT"), pick)), w == "kunden.geburt");
    EXPECT_EQ(bool(same_value(m->field("FELD"), pick)), w == "m.feld");
    EXPECT_EQ(bool(same_value(mtable->field("FELD"), pick)), w == "mtable.feld");
    EXPECT_EQ(bool(same_value(*rt::variables().get("dtest"), pick)), w == "variable");
}

// The prefix "m." means a variable in either case, even though a table named m with a field is
// open. "mtable.feld" must not be mistaken for that prefix, and "geburt" must go to the table
// selected on opening, although the calendar leaves none selected.
INSTANTIATE_TEST_SUITE_P(
    Names, PickSources,
    ::testing::Values(SourceCase{"named_table", "kunden.geburt", "kunden.geburt"},
                      SourceCase{"memory_variable", "m.dtest", "variable"},
                      SourceCase{"memory_variable_upper_case", "M.dtest", "variable"},
                      SourceCase{"table_beginning_with_m", "mtable.feld", "mtable.feld"},
                      SourceCase{"field_of_the_table_selected_on_opening", "geburt",
                                 "kunden.geburt"},
                      SourceCase{"plain_variable", "dtest", "variable"}),
    test_cases::by_name);

TEST_F(DateBoxTest, APickToAPropertyAndAFailedWrite) {
    form->add_property("dgewaehlt", D(2000, 1, 1));
    Box* b = box(D(2000, 1, 1));
    // A source may also be a property path; thisform stands for the form that holds the box.
    b->set_property("cControlSource", Value("thisform.dgewaehlt"));
    TestCalendar::act = [](TestCalendar& c) { c.pick(D(2001, 2, 3)); };
    b->dbl_click();
    EXPECT_TRUE(same_value(form->get_property("dgewaehlt"), D(2001, 2, 3)));

    // No table has this alias, so the write fails. The user is told, but the box keeps the picked
    // date and its change still runs, which brings the count to 2.
    b->set_property("cControlSource", Value("nirgends.feld"));
    TestCalendar::act = [](TestCalendar& c) { c.pick(D(2002, 3, 4)); };
    responder.expect_box("Datum nicht gespeichert!", 4144, "Kalvio", 60000).answer(1);
    b->dbl_click();
    EXPECT_TRUE(same_value(b->value(), D(2002, 3, 4)));
    EXPECT_EQ(b->changes, 2);
}

TEST_F(DateBoxTest, TheCalendarIsPlacedBeforeItShows) {
    Box* b = box(D(2026, 3, 1));
    TestCalendar::act = [](TestCalendar& c) { c.cancel(); };
    b->dbl_click();
    // 160 is the height TestCalendar gives itself in its constructor, and the two must stay equal.
    // The positions in `seen` were taken in on_show, so a match means the calendar was placed
    // before it appeared.
    const basedat::CalendarPlace p = basedat::calendar_place(*b, 160, ui::screen_metrics());
    EXPECT_TRUE(TestCalendar::seen.positioning);
    EXPECT_EQ(TestCalendar::seen.left, p.left);
    EXPECT_EQ(TestCalendar::seen.top, p.top);
}

TEST_F(DateBoxTest, PositioncalendarWithoutACalendarDoesNothing) {
    Box* b = box();
    // No calendar is open here, so the call has to return without touching one and without opening
    // one.
    b->positioncalendar();
    EXPECT_EQ(TestCalendar::seen.shown, 0);
}

// Border style and title bar decide which frame sizes are added; the screen height decides whether
// the calendar fits under the box.
struct PlaceCase {
    const char* name;
    int border_style;
    int title_bar;
    int screen_height;
    double left, top;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.border_style, c.title_bar, c.screen_height, c.left,
                             c.top);
}

class CalendarPlacement : public DateBoxTest, public ::testing::WithParamInterface<PlaceCase> {};

// The form at 100, 50; a container at 5, 6 in it; the box at 10, 20 in the
// container, 22 high; the calendar 150 high. Sizable frame 4 x 5, dialog frame
// 2 x 3, caption 20.
TEST_P(CalendarPlacement, UnderTheBoxOrAboveIt) {
    const PlaceCase& c = GetParam();
    form->set(ui::Prop::BorderStyle, Value(c.border_style));
    form->set(ui::Prop::TitleBar, Value(c.title_bar));
    form->move(100, 50, 400, 300);
    // The container makes the position a sum over the parents: 5 + 10 = 15 across and 6 + 20 = 26
    // down, before the form's own share.
    auto* holder = form->add_object<ui::Container>("cntHolder");
    holder->move(5, 6, 200, 100);
    auto* b = holder->add_object<Box>("txtDate");
    b->move(10, 20, 150, 22);
    // Made-up metrics instead of the real screen's, so the expected numbers do not depend on the
    // machine running the test.
    ui::ScreenMetrics m;
    m.screen_height = c.screen_height;
    m.frame_width = 4;
    m.frame_height = 5;
    m.dialog_frame_width = 2;
    m.dialog_frame_height = 3;
    m.title_height = 20;
    const basedat::CalendarPlace p = basedat::calendar_place(*b, 150, m);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
}

// At a height of 274 the lower edge, 124 + 150, equals the screen height and still counts as
// fitting. Above the box the position is not held at zero: the case with 250 expects -50.
INSTANTIATE_TEST_SUITE_P(Places, CalendarPlacement,
                         ::testing::Values(
                             // 26 + 20 + 22 + 5 + 50 + 1; 15 + 4 + 100
                             PlaceCase{"sizable_with_title", 3, 1, 800, 119, 124},
                             // 26 + 22 + 3 + 50 + 1; 15 + 2 + 100
                             PlaceCase{"fixed_without_title", 2, 0, 800, 117, 102},
                             // 124 + 150 > 250: 124 - 150 - 22 - 6 + 4
                             PlaceCase{"above_the_box_at_the_bottom", 3, 1, 250, 119, -50},
                             PlaceCase{"just_fits", 3, 1, 274, 119, 124}),
                         test_cases::by_name);

}  // namespace
