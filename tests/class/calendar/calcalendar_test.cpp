// The drop-down calendar form, made by name as its openers make it and shown
// modally: Esc, "Heute" alone and then a press on today, a pick of the start
// date, two deactivations after placing, by another form or by another
// application, and an empty start date, each with the result record checked
// afterwards.
#include "class/calendar/calcalendar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "class/calendar/calendar.h"
#include "platform/runtime/class_libraries.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/procedures.h"
#include "platform/table/session.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/main_window.h"
#include "tests/class/calendar/calendar_driving.h"
#include "tests/support/application_activation.h"

namespace {

using calendar::calcalendar;
using calendar_tests::ymd;
using rt::Value;

// Each test calls open, which makes the form and its record, and then show_and, which returns only
// when the form has closed. What the user does therefore has to be passed in as a function.
class DropDownCalendar : public ::testing::Test {
protected:
    void SetUp() override {
        // The library has to be defined before it can be loaded by name, and loaded before open
        // calls "calcalendar".
        calendar::define_library();
        rt::load_class_library("calendar");
        // Fixes today as 5 March 2024; the expected caption "März 2024" and the cell 2:1 follow
        // from it.
        rt::set_test_clock(*rt::DateTime::from_parts(2024, 3, 5, 10, 0));
    }
    void TearDown() override {
        if (form) form->release();
        rt::clear_test_clock();
    }

    // Made as an opener makes it: the result record, then the form by name.
    void open(Value start) {
        // Made anew on each call, so a test may open several forms in turn without seeing an
        // earlier result.
        record = std::make_shared<rt::Object>();
        record->add_property("pdSelectedDate", start);
        // Starts at 0, so an expected 1 proves that the form wrote it, while an expected 0 means
        // that no cancel was recorded.
        record->add_property("pncalaction", Value(0));
        // The record goes in as an object reference, so the form writes into the same object that
        // picked and action read.
        rt::Arguments args({start, Value(rt::ObjectRef(record))});
        const auto made = rt::procedures().call("calcalendar", args);
        ASSERT_TRUE(made.has_value());
        form = std::dynamic_pointer_cast<calcalendar>(made->as_object());
        ASSERT_NE(form, nullptr);
        // Kept as a copy of the name, because the form may be released by the time a test asks
        // whether the table is closed.
        month_table = form->Calmonth1()->Calengine1()->monthcursor();
    }
    // Shows the form modally and acts as the user once it is up; a form
    // still open a while later is closed as a failure.
    void show_and(const std::function<void()>& act) {
        // Queued before show, since show(1) blocks; the timer fires inside the modal loop. With
        // the widget as context, the call is dropped if the widget is destroyed first.
        QTimer::singleShot(0, form->widget(), [this, act] { ui::dispatch(act); });
        // Without this way out, a form that fails to close would keep show(1) from returning and
        // hang the whole run.
        QTimer::singleShot(5000, form->widget(), [this] {
            ADD_FAILURE() << "the calendar stayed open";
            form->release();
        });
        form->set_property("positioning", Value(true));  // as the opener places it
        form->show(1);
    }
    // Reads the record and not the form, so it works after the form has been released.
    Value picked() const { return record->get_property("pdSelectedDate"); }
    int action() const { return int(record->get_property("pncalaction").as_number()); }

    std::shared_ptr<rt::Object> record;
    std::shared_ptr<calcalendar> form;
    std::string month_table;
};

TEST_F(DropDownCalendar, TheFormIsATopLevelModalFormWithoutFrame) {
    open(Value(ymd(2024, 1, 17)));
    // Making the form must not show it, as the opener still has to place it first.
    EXPECT_FALSE(form->visible());
    EXPECT_EQ(form->number(ui::Prop::ShowWindow), 2);
    EXPECT_EQ(form->number(ui::Prop::WindowType), 1);
    EXPECT_TRUE(form->logical(ui::Prop::AlwaysOnTop));
    EXPECT_FALSE(form->logical(ui::Prop::ShowInTaskBar));
    EXPECT_EQ(form->number(ui::Prop::TitleBar), 0);
    EXPECT_FALSE(form->logical(ui::Prop::Closable));
    EXPECT_FALSE(form->get_property("positioning").as_logical());
    EXPECT_EQ(form->cmd_cancel()->caption(), "\\<Abbruch");
    EXPECT_EQ(form->Jcommandbutton1()->caption(), "\\<Heute");
    EXPECT_EQ(form->Jcommandbutton1()->text(ui::Prop::Picture), "..\\bmps\\today16.bmp");
    EXPECT_TRUE(form->Calmonth1()->get_property("delayedinitialization").as_logical());
}

TEST_F(DropDownCalendar, EscCancelsAndKeepsTheStartDate) {
    open(Value(ymd(2024, 1, 17)));
    show_and([&] { QTest::keyClick(form->widget(), Qt::Key_Escape); });
    EXPECT_TRUE(form->released());
    EXPECT_EQ(picked().as_date(), ymd(2024, 1, 17));
    EXPECT_EQ(action(), 1);
    // Area 0 means that no open table has this name any more.
    EXPECT_EQ(table::Session::current().area_of(month_table), 0);  // closed with the form
}

TEST_F(DropDownCalendar, TodayAlonePicksNothingThenAPressOnTodayPicksIt) {
    open(Value(ymd(2023, 10, 17)));
    bool open_after_today = false;
    show_and([&] {
        QTest::mouseClick(form->Jcommandbutton1()->widget(), Qt::LeftButton);
        // Noted while the form is up and checked after show_and returns, when the form has closed
        // in any case.
        open_after_today = !form->released();
        // "Heute" only turns the calendar to the current month; the record must still hold the
        // start date.
        EXPECT_EQ(picked().as_date(), ymd(2023, 10, 17));
        EXPECT_EQ(form->Calmonth1()->Calmonthmover1()->txtDateCaption()->value().as_text(),
                  "März 2024");
        // Row 0 holds the weekday initials and row 1 ends with Sunday 3 March, so Tuesday the 5th
        // is in row 2, column 1.
        EXPECT_EQ(calendar_tests::cells_in(*form->Calmonth1(), calendar::kOrange), "2:1");
        calendar_tests::press_cell(*form->Calmonth1(), 2, 1);  // 5 March 2024
    });
    EXPECT_TRUE(open_after_today);
    EXPECT_TRUE(form->released());
    EXPECT_EQ(picked().as_date(), ymd(2024, 3, 5));
    EXPECT_EQ(action(), 0);
}

TEST_F(DropDownCalendar, PickingTheStartDateClosesWithThatDate) {
    // The start value may be a date or a date with a time; either way the result must come back as
    // a plain date.
    for (const Value& start :
         {Value(ymd(2024, 1, 17)), Value(*rt::DateTime::from_parts(2024, 1, 17, 18, 30))}) {
        SCOPED_TRACE(start.type_letter());
        open(start);
        show_and([&] {
            // January 2024 begins on a Monday, so row 3 runs from the 15th to the 21st and
            // Wednesday the 17th is in column 2.
            EXPECT_EQ(calendar_tests::cells_in(*form->Calmonth1(), calendar::kOrange), "3:2");
            calendar_tests::press_cell(*form->Calmonth1(), 3, 2);
        });
        EXPECT_TRUE(form->released());
        EXPECT_EQ(picked().kind(), rt::Kind::Date);
        EXPECT_EQ(picked().as_date(), ymd(2024, 1, 17));
        EXPECT_EQ(action(), 0);
    }
}

TEST_F(DropDownCalendar, TheFirstDeactivationAfterPlacingKeepsItOpenTheNextClosesIt) {
    open(Value(ymd(2024, 1, 17)));
    auto other = ui::create_form<ui::Form>();
    bool open_after_first = false;
    show_and([&] {
        // The form has to be active first, or the next line would not deactivate it.
        ui::main_window().set_active_form(form.get());
        ui::main_window().set_active_form(other.get());
        open_after_first = !form->released() && form->visible();
        // The first deactivation uses up the positioning flag that show_and set, so the next one
        // closes the form.
        EXPECT_FALSE(form->get_property("positioning").as_logical());
        ui::main_window().set_active_form(form.get());
        ui::main_window().set_active_form(other.get());
    });
    EXPECT_TRUE(open_after_first);
    EXPECT_TRUE(form->released());
    EXPECT_EQ(picked().as_date(), ymd(2024, 1, 17));
    // Closing by deactivation is not recorded as a cancel, unlike Esc, which leaves 1.
    EXPECT_EQ(action(), 0);
    other->release();
}

// Takes the same two steps as the test before, but the focus leaves the application and no other
// form of it becomes active.
TEST_F(DropDownCalendar, SwitchingToAnotherApplicationTwiceClosesItWithoutAPick) {
    open(Value(ymd(2024, 1, 17)));
    bool open_after_first = false;
    show_and([&] {
        ui_test::activate_window(form->widget());
        ui_test::leave_application();
        open_after_first = !form->released() && form->visible();
        ui_test::activate_window(form->widget());
        ui_test::leave_application();
    });
    EXPECT_TRUE(open_after_first);
    EXPECT_TRUE(form->released());
    EXPECT_EQ(picked().as_date(), ymd(2024, 1, 17));
    EXPECT_EQ(action(), 0);
}

TEST_F(DropDownCalendar, AnEmptyStartDateShowsTodaysMonthWithNothingHighlighted) {
    open(Value(rt::Date()));
    show_and([&] {
        EXPECT_EQ(form->Calmonth1()->Calmonthmover1()->txtDateCaption()->value().as_text(),
                  "März 2024");
        // Today is highlighted after a press on "Heute", but not when the calendar merely falls
        // back to the current month.
        EXPECT_EQ(calendar_tests::cells_in(*form->Calmonth1(), calendar::kOrange), "");
        QTest::keyClick(form->widget(), Qt::Key_Escape);
    });
    EXPECT_TRUE(picked().as_date().is_empty());
    EXPECT_EQ(action(), 1);
}

TEST(CalcalendarLibrary, TheLibraryIsLoadedOnceByName) {
    // Runs without the fixture and so defines the library itself, possibly after other tests have
    // done so; a repeated definition must do no harm.
    calendar::define_library();
    // Names are matched without regard to case, and loading again must still report success.
    EXPECT_TRUE(rt::load_class_library("CALENDAR"));
    EXPECT_TRUE(rt::load_class_library("calendar"));
    EXPECT_TRUE(rt::class_library_loaded("Calendar"));
    EXPECT_TRUE(rt::procedures().has("CALCALENDAR"));
}

}  // namespace
