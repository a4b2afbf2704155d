// The month display on a form, driven with the mouse: its grid's texts and
// painted colours, the selected day in the highlight colour only in its month,
// the move buttons by movertype with their captions, an empty date, presses
// on days, initials and blank cells, and the move buttons under the mouse.
#include "class/calendar/calmonth.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "class/calendar/calday.h"
#include "platform/runtime/clock.h"
#include "platform/ui/form.h"
#include "platform/ui/shapes.h"
#include "tests/class/calendar/calendar_driving.h"
#include "tests/support/hover.h"

namespace {

using calendar::calmonth;
using calendar_tests::ymd;
using rt::Value;

// Each fixture test gets a display on a new form from show(), drives it through the calendar_tests
// helpers and reads the outcome back from its parts: the grid's cells, the date in Calengine1, the
// caption and buttons of Calmonthmover1. Cells are counted from 0 as row:column, with the initials
// in row 0 and Monday in column 0. With the 1st in column s, day d has the offset s + d - 1 and
// lies in row offset / 7 + 1, column offset % 7. The date shown and the date selected are
// separate, so moving changes the first and leaves the second.
class MonthForm : public ui::Form {
public:
    explicit MonthForm(Value date) {
        set(ui::Prop::AutoCenter, Value(false));
        move(20, 20, 300, 300);
        month = add_object<calmonth>("Calmonth1", std::move(date));
    }
    calmonth* month;
};

// Keeps the form alive between show() and the end of the test. A test that releases its form early
// must also reset the pointer, because TearDown releases whatever is still set.
class MonthDisplay : public ::testing::Test {
protected:
    // The clock is cleared whether or not the test set it, so a fixed today cannot carry over into
    // the next test.
    void TearDown() override {
        if (form) form->release();
        rt::clear_test_clock();
    }
    // Puts a new form in the fixture and returns the display on it; the reference is into that
    // form and is not to be used after its release.
    calmonth& show(Value date) {
        form = ui::create_form<MonthForm>(std::move(date));
        form->show(0);
        return *form->month;
    }
    std::shared_ptr<MonthForm> form;
};

TEST_F(MonthDisplay, TheGridShowsTheMonthWithItsColours) {
    const calmonth& month = show(Value(ymd(2023, 10, 17)));
    const std::vector<std::string> initials = {"M", "D", "M", "D", "F", "S", "S"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(calendar_tests::shown_text(month, 0, column), initials[size_t(column)]);
        EXPECT_EQ(calendar_tests::painted(month, 0, column, false), calendar::kLightBlue);
        EXPECT_EQ(calendar_tests::painted(month, 0, column, true), calendar::kWhite);
    }
    // 1 October 2023 is a Sunday, so s is 6: the 1st has offset 6 and lands in 1:6, the 31st has
    // offset 36 and lands in 6:1.
    EXPECT_EQ(calendar_tests::shown_text(month, 1, 6), "1");
    EXPECT_EQ(calendar_tests::shown_text(month, 6, 1), "31");
    EXPECT_EQ(calendar_tests::painted(month, 1, 6, false), calendar::kBlack);
    // Row 7 lies below the 31st and holds no day, yet it has the same text colour as the day
    // cells.
    EXPECT_EQ(calendar_tests::painted(month, 7, 0, false), calendar::kBlack);
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "4:1");  // the 17th
    EXPECT_EQ(month.Calmonthmover1()->txtDateCaption()->value().as_text(), "Oktober 2023");
}

TEST_F(MonthDisplay, TheSelectedDayIsHighlightedOnlyInItsMonth) {
    calmonth& month = show(Value(ymd(2024, 1, 17)));
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "3:2");
    calendar_tests::click_mover(month, 2);
    // The date shown is now also a 17th, so the empty list that follows proves that the highlight
    // compares whole dates and not day numbers.
    EXPECT_EQ(month.Calengine1()->currentdate(), ymd(2024, 2, 17));
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "");
    EXPECT_TRUE(month.get_property("datesmatch").as_logical());  // moving leaves it
    // Going back brings the highlight back without a new press: the selection was kept while
    // February was shown.
    calendar_tests::click_mover(month, 1);
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "3:2");
}

TEST_F(MonthDisplay, TheMoveButtonsStepByTheirUnit) {
    struct Case {
        int button;
        int movertype;
        rt::Date shown;
        const char* caption;
    };
    // Buttons 1 and 2 go back and forward by the movertype's unit (1 a day, 2 a month, 3 a year);
    // 3 and 4 go back and forward a year whatever the movertype. The movertype also sets the
    // caption's form: the full date as digits, month and year, or the year alone.
    const std::vector<Case> cases = {
        {2, 2, ymd(2024, 2, 29), "Februar 2024"},  // the 31st: the last day of February
        {1, 2, ymd(2023, 12, 31), "Dezember 2023"}, {1, 1, ymd(2024, 1, 30), "20240130"},
        {2, 1, ymd(2024, 2, 1), "20240201"},        {1, 3, ymd(2023, 1, 31), "2023"},
        {2, 3, ymd(2025, 1, 31), "2025"},           {3, 1, ymd(2023, 1, 31), "20230131"},
        {4, 2, ymd(2025, 1, 31), "Januar 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + ", movertype " +
                     std::to_string(c.movertype));
        calmonth& month = show(Value(ymd(2024, 1, 31)));
        // Set after the form is shown, so the click has to work with the movertype as it is then.
        month.Calmonthmover1()->set_property("movertype", Value(c.movertype));
        calendar_tests::click_mover(month, c.button);
        EXPECT_EQ(month.Calengine1()->currentdate(), c.shown);
        EXPECT_EQ(month.Calmonthmover1()->txtDateCaption()->value().as_text(), c.caption);
        // Every case starts from 31 January on a form of its own. The reset leaves the pointer
        // null after the last case, so TearDown does not release that form again.
        form->release();
        form.reset();
    }
}

TEST_F(MonthDisplay, TheNextMonthsTableIsShown) {
    calmonth& month = show(Value(ymd(2024, 1, 31)));
    calendar_tests::click_mover(month, 2);
    EXPECT_EQ(calendar_tests::shown_text(month, 1, 3), "1");  // 1 February 2024 is a Thursday
    // The 29th has offset 3 + 28 = 31, hence 5:3; the cell after it must be blank because the leap
    // February ends there.
    EXPECT_EQ(calendar_tests::shown_text(month, 5, 3), "29");
    EXPECT_EQ(calendar_tests::shown_text(month, 5, 4), "");
}

TEST_F(MonthDisplay, AnEmptyDateShowsTodaysMonthWithNothingHighlighted) {
    // Must come before show(), since the display takes today's date from the clock when it is
    // given an empty one.
    rt::set_test_clock(*rt::DateTime::from_parts(2024, 3, 5, 10, 0));
    calmonth& month = show(Value(rt::Date()));
    EXPECT_EQ(month.Calengine1()->currentdate(), ymd(2024, 3, 5));
    EXPECT_EQ(month.Calmonthmover1()->txtDateCaption()->value().as_text(), "März 2024");
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "");
    // Today only decides which month is shown; it does not become the selected date, which is why
    // no cell is orange.
    EXPECT_TRUE(month.get_property("dateselected").as_date().is_empty());
}

TEST_F(MonthDisplay, APressOnADaySelectsItAndOnAnInitialOrABlankCellNothing) {
    calmonth& month = show(Value(ymd(2024, 1, 17)));
    struct Case {
        const char* what;
        int row, column;
        rt::Date selected;
    };
    // The cases share one display and each selection carries over to the next. The three presses
    // that select nothing therefore come first and expect the starting 17th. January 2024 starts
    // on a Monday, so 5:6 would be day 35 and is blank, while 5:2 is day 31.
    const std::vector<Case> cases = {
        {"an initial", 0, 0, ymd(2024, 1, 17)},
        {"a blank cell after the last day", 5, 6, ymd(2024, 1, 17)},
        {"a blank row", 7, 3, ymd(2024, 1, 17)},
        {"the 5th", 1, 4, ymd(2024, 1, 5)},
        {"the 31st", 5, 2, ymd(2024, 1, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calendar_tests::press_cell(month, c.row, c.column);
        EXPECT_EQ(month.get_property("dateselected").as_date(), c.selected);
    }
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "5:2");
    calendar_tests::click_mover(month, 2);  // a press in another month selects there
    // The same cell held 4 January before the move; the press must select by the month now shown,
    // where it is 1 February.
    calendar_tests::press_cell(month, 1, 3);
    EXPECT_EQ(month.get_property("dateselected").as_date(), ymd(2024, 2, 1));
    EXPECT_EQ(calendar_tests::cells_in(month, calendar::kOrange), "1:3");
}

TEST_F(MonthDisplay, AMoveButtonUnderTheMouseIsDrawnInTheHighlightColour) {
    calmonth& month = show(Value(ymd(2024, 1, 17)));
    month.set_property("highlightcolor", Value(255));
    // Called with the same date after the property is set, so the colour is the only thing that
    // changes before the buttons are checked.
    month.setup(Value(ymd(2024, 1, 17)));
    // The picture is a widget of its own on the button, so the mouse can enter through either;
    // both must light the whole button. Leaving restores the plain look, from which the second
    // round starts.
    for (bool on_picture : {false, true}) {
        SCOPED_TRACE(on_picture ? "over its picture" : "over the button");
        calendar::calxpbutton* button = month.Calmonthmover1()->Calxpbutton(2);
        QWidget* under = on_picture ? button->Calimage1()->widget() : button->widget();
        ui_test::hover(under, true);
        EXPECT_EQ(button->number(ui::Prop::BackColor), 255);
        EXPECT_EQ(button->get_property("BackStyle").as_number(), 1);
        EXPECT_EQ(button->number(ui::Prop::BorderWidth), 1);
        ui_test::hover(under, false);
        EXPECT_EQ(button->get_property("BackStyle").as_number(), 0);
        EXPECT_EQ(button->number(ui::Prop::BorderWidth), 0);
    }
}

TEST_F(MonthDisplay, TheColoursGoToTheParts) {
    calmonth& month = show(Value(ymd(2024, 1, 17)));
    // Each property gets a different number, so a colour that reaches the wrong part shows up as
    // the wrong value.
    month.set_property("calendarbackcolor", Value(100));
    month.set_property("captionforecolor", Value(200));
    month.set_property("daysforecolor", Value(300));
    month.set_property("daysoftheweekforecolor", Value(400));
    month.set_property("highlightcolor", Value(500));
    month.setup(Value(ymd(2024, 1, 17)));
    // 2:0 is 8 January, an ordinary day that is not selected, so it shows the plain day colours
    // and not the highlight.
    EXPECT_EQ(calendar_tests::painted(month, 2, 0, true), 100);
    EXPECT_EQ(calendar_tests::painted(month, 2, 0, false), 300);
    EXPECT_EQ(calendar_tests::painted(month, 0, 0, false), 400);
    EXPECT_EQ(calendar_tests::cells_in(month, 500), "3:2");
    const auto& mover = *month.Calmonthmover1();
    EXPECT_EQ(mover.txtDateCaption()->number(ui::Prop::ForeColor), 200);
    EXPECT_EQ(mover.Calxpbutton(1)->number(ui::Prop::BackColor), 100);
    // The calendar's back colour reaches button 1 but not button 3.
    EXPECT_NE(mover.Calxpbutton(3)->number(ui::Prop::BackColor), 100);
    EXPECT_EQ(mover.get_property("highlightcolor").as_number(), 500);
    EXPECT_EQ(month.Line1()->number(ui::Prop::ForeColor), 200);
}

TEST_F(MonthDisplay, TheMoversFollowShowmovers) {
    calmonth& month = show(Value(ymd(2024, 1, 17)));
    // Checked before the change as well, so that the hidden state below can only come from
    // showmovers; no setup() call is needed for it.
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(month.Calmonthmover1()->Calxpbutton(n)->visible());
    month.Calmonthmover1()->set_property("showmovers", Value(false));
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(month.Calmonthmover1()->Calxpbutton(n)->visible());
}

TEST(MonthNames, GermanNamesAndTheEmptyDate) {
    const std::vector<std::string> names = {"Januar",    "Februar", "März",     "April",
                                            "Mai",       "Juni",    "Juli",     "August",
                                            "September", "Oktober", "November", "Dezember"};
    // getmonth is called on the class itself, so this test needs no form. Months count from 1 and
    // the list from 0.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(calendar::calmonthmover::getmonth(ymd(2024, m, 1)), names[size_t(m - 1)]);
    EXPECT_EQ(calendar::calmonthmover::getmonth(rt::Date()), "");
}

}  // namespace
