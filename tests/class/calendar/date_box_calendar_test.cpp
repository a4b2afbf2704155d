// The date text box and the real drop-down calendar together: the box on a
// form loads the calendar library itself, a double click opens the calendar,
// and the user acts on it while it is shown modally; the box's value and its
// data source are checked afterwards.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/calendar/calcalendar.h"
#include "class/calendar/calendar.h"
#include "platform/runtime/class_libraries.h"
#include "platform/runtime/clock.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/main_window.h"
#include "tests/class/basedat/counting_date_box.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/class/calendar/calendar_driving.h"
#include "tests/support/case_printing.h"
#include "tests/support/dates.h"

namespace {

using calendar::calcalendar;
using rt::Value;

using test_dates::D;
using test_dates::same_value;
using test_dates::T;

using Box = test_controls::CountingDateBox;

// A form with the box bound to kunden.geburt at design time.
class DateForm : public test_forms::PlainForm {
public:
    DateForm() : PlainForm("frmDate") {
        box = add_object<Box>("txtDate");
        box->move(10, 10, 150, 20);
        box->set(ui::Prop::ControlSource, Value("kunden.geburt"));
    }
    Box* box;
};

// What the user does on the open calendar.
enum class Act { PressCell, Esc, TodayThenPressToday };

struct UserCase {
    const char* name;
    Value start;
    Act act;
    int row = 0, column = 0;  // the cell pressed
    Value value;              // the box's and the field's afterwards
    int changes = 0;
};

void PrintTo(const UserCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.start, int(c.act), c.row, c.column, c.value, c.changes);
}

class DateBoxCalendar : public ::testing::TestWithParam<UserCase> {
protected:
    void SetUp() override {
        calendar::define_library();
        rt::set_test_clock(*rt::DateTime::from_parts(2024, 3, 5, 10, 0));
        table::Session& s = table::Session::current();
        const bool datetime = GetParam().start.kind() == rt::Kind::DateTime;
        area = s.create("", "kunden",
                        {{.name = "GEBURT", .type = datetime ? 'T' : 'D', .width = 8}}, 0);
        kunden = s.table(area);
        kunden->append_blank();
        kunden->replace("GEBURT", GetParam().start);
        form = ui::create_form<DateForm>();
        form->move(20, 20, 400, 300);
        form->show(0);
        form->refresh();  // the bound box pulls the field
    }
    void TearDown() override {
        form->release();
        table::Session::current().close(area);
        rt::clear_test_clock();
    }
    // The calendar open over the form; null when none is.
    static calcalendar* open_calendar() {
        return dynamic_cast<calcalendar*>(ui::main_window().active_form());
    }
    // Double-clicks the box and acts on the calendar once it is up; a
    // calendar still open a while later is closed as a failure. The timers
    // end with the call.
    void double_click_and(const std::function<void(calcalendar&)>& act) {
        bool acted = false;
        QTimer acting, guard;
        acting.setSingleShot(true);
        guard.setSingleShot(true);
        QObject::connect(&acting, &QTimer::timeout, [&] {
            ui::dispatch([&] {
                calcalendar* cal = open_calendar();
                ASSERT_NE(cal, nullptr) << "no calendar opened";
                acted = true;
                act(*cal);
            });
        });
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (calcalendar* cal = open_calendar()) {
                ADD_FAILURE() << "the calendar stayed open";
                cal->release();
            }
        });
        acting.start(0);
        guard.start(5000);
        QTest::mouseDClick(form->box->widget(), Qt::LeftButton);
        EXPECT_TRUE(acted);
    }

    int area = 0;
    table::Table* kunden = nullptr;
    std::shared_ptr<DateForm> form;
};

TEST_P(DateBoxCalendar, TheUsersActOnTheCalendarReachTheBoxAndItsSource) {
    const UserCase& c = GetParam();
    EXPECT_TRUE(rt::class_library_loaded("calendar"));
    Box* box = form->box;
    EXPECT_TRUE(same_value(box->value(), c.start));
    double_click_and([&](calcalendar& cal) {
        calendar::calmonth& month = *cal.Calmonth1();
        switch (c.act) {
            case Act::PressCell:
                calendar_tests::press_cell(month, c.row, c.column);
                break;
            case Act::Esc:
                QTest::keyClick(cal.widget(), Qt::Key_Escape);
                break;
            case Act::TodayThenPressToday:
                QTest::mouseClick(cal.Jcommandbutton1()->widget(), Qt::LeftButton);
                EXPECT_FALSE(cal.released());
                EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "2:1");
                calendar_tests::press_cell(month, 2, 1);
                break;
        }
    });
    EXPECT_EQ(open_calendar(), nullptr);
    EXPECT_EQ(ui::main_window().active_form(), form.get());
    EXPECT_TRUE(same_value(box->value(), c.value));
    EXPECT_TRUE(same_value(kunden->field("GEBURT"), c.value));
    EXPECT_EQ(box->changes, c.changes);
    EXPECT_EQ(form->active_control(), box);
    EXPECT_EQ(table::Session::current().current_area(), area);
}

// 17 January 2024 is a Wednesday in the fourth row (0-based 3:2); 26 January
// a Friday (4:4); today, 5 March 2024, a Tuesday (2:1).
INSTANTIATE_TEST_SUITE_P(
    Users, DateBoxCalendar,
    ::testing::Values(
        UserCase{"press_on_a_day", D(2024, 1, 17), Act::PressCell, 4, 4, D(2024, 1, 26), 1},
        UserCase{"press_on_the_shown_day", D(2024, 1, 17), Act::PressCell, 3, 2, D(2024, 1, 17), 0},
        UserCase{"datetime_box_takes_the_day_at_midnight", T(2024, 1, 17, 18, 30), Act::PressCell,
                 4, 4, T(2024, 1, 26), 1},
        UserCase{"esc_keeps_value_and_source", D(2024, 1, 17), Act::Esc, 0, 0, D(2024, 1, 17), 0},
        UserCase{"esc_keeps_the_time", T(2024, 1, 17, 18, 30), Act::Esc, 0, 0,
                 T(2024, 1, 17, 18, 30), 0},
        UserCase{"today_then_a_press_on_today", D(2023, 10, 17), Act::TodayThenPressToday, 0, 0,
                 D(2024, 3, 5), 1}),
    test_cases::by_name);

}  // namespace
