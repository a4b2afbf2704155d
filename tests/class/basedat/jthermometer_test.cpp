// The progress bar's label switch and its self-running mode on the still
// test clock.
#include "class/basedat/jthermometer.h"

#include <gtest/gtest.h>

#include "platform/runtime/clock.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"

namespace {

using basedat::jthermometer;

// Holds a single bar whose two switches are chosen per test. They are set in the constructor, so
// they are in place before create_form hands the form back.
class BarForm : public test_forms::PlainForm {
public:
    explicit BarForm(bool show_label = true, bool self_running = false) : PlainForm("frmBar") {
        bar = add_object<jthermometer>("Jthermometer1");
        bar->set_property("lshowfortschritt", rt::Value(show_label));
        bar->set_property("lautoinc", rt::Value(self_running));
    }
    // A plain pointer to the object created through add_object; the tests use it only before
    // form->release().
    jthermometer* bar;
};

double nval(const jthermometer& bar) {
    return bar.get_property("nval").as_number();
}

TEST(Jthermometer, Defaults) {
    auto bar = std::make_shared<jthermometer>();
    EXPECT_EQ(nval(*bar), 0);
    EXPECT_TRUE(bar->get_property("lshowfortschritt").as_logical());
    EXPECT_FALSE(bar->get_property("lautoinc").as_logical());
    EXPECT_EQ(bar->get_property("nautostepintervall").as_number(), 500);
    EXPECT_EQ(bar->get_property("nautostepval").as_number(), 1);
    // A bar that was never put on a form still has the caption 100% and a stopped timer, although
    // its value is 0 and its step interval is 500. On a form the caption becomes 0%.
    EXPECT_EQ(bar->Jlabel1->caption(), "100%");
    EXPECT_EQ(bar->Jtimer1->number(ui::Prop::Interval), 0);
}

TEST(Jthermometer, TheLabelShowsOnlyWhenAskedFor) {
    for (bool show_label : {true, false}) {
        auto form = ui::create_form<BarForm>(show_label);
        EXPECT_EQ(form->bar->Jlabel1->visible(), show_label);
        EXPECT_EQ(form->bar->Jlabel1->caption(), "0%");
        EXPECT_EQ(nval(*form->bar), 0);
        form->release();
    }
}

TEST(Jthermometer, UpdateKeepsTheValue) {
    auto form = ui::create_form<BarForm>();
    form->bar->update(42.6);
    EXPECT_DOUBLE_EQ(nval(*form->bar), 42.6);
    form->release();
}

TEST(Jthermometer, WithoutSelfRunningTheTimerNeverSteps) {
    rt::set_test_clock(*rt::DateTime::from_parts(2026, 3, 2, 9));
    auto form = ui::create_form<BarForm>();
    // 60,000 ms are 120 of the default 500 ms intervals, so a running timer would have been due
    // long before.
    rt::advance_test_clock(60'000);
    ui::process_events();
    EXPECT_EQ(nval(*form->bar), 0);
    form->release();
    rt::clear_test_clock();
}

TEST(Jthermometer, SelfRunningStepsEveryIntervalAndStartsAgainPast100) {
    rt::set_test_clock(*rt::DateTime::from_parts(2026, 3, 2, 9));
    auto form = ui::create_form<BarForm>(true, true);
    jthermometer& bar = *form->bar;
    EXPECT_EQ(bar.Jtimer1->number(ui::Prop::Interval), 500);
    // Moving the clock alone runs nothing; process_events then lets the due timer fire.
    auto step = [](int64_t ms) {
        rt::advance_test_clock(ms);
        ui::process_events();
    };
    step(499);
    EXPECT_EQ(nval(bar), 0);
    step(1);
    EXPECT_EQ(nval(bar), 1);
    EXPECT_EQ(bar.Jlabel1->caption(), "1%");
    // The value is already 1, so the 99 steps from i = 2 to 100 bring it to exactly 100.
    for (int i = 2; i <= 100; ++i) step(500);
    EXPECT_EQ(nval(bar), 100);
    EXPECT_EQ(bar.Jlabel1->caption(), "100%");
    // 100 stays for one whole interval. The next step would give 101, so the value falls back to
    // 0, not to 1, and the timer keeps running.
    step(500);
    EXPECT_EQ(nval(bar), 0);
    EXPECT_EQ(bar.Jlabel1->caption(), "0%");
    EXPECT_EQ(bar.Jshape2->width(), 0);
    step(500);
    EXPECT_EQ(nval(bar), 1);
    EXPECT_TRUE(bar.Jtimer1->enabled());
    form->release();
    rt::clear_test_clock();
}

}  // namespace
