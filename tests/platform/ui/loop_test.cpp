// The event loop: timers driven by the clock, popup choices, message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/settings.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/ui.h"
#include "tests/support/gtest_responder.h"

namespace {

// Runs code that normally waits for time or for a user, without either: the test moves the clock
// that drives the timers, a queued callback picks from the popup, and a responder or the default
// button answers the message box. Two further tests cover a list filled from an array property and
// the screen and font measurements. The clock and the headless flag are shared beyond one test, so
// the tests that change them put them back.
class CountingTimer : public ui::Timer {
public:
    int ticks = 0;

protected:
    void on_timer() override {
        ++ticks;
        if (ticks == 2) set_enabled(false);  // changed inside its own event
    }
};

class TimerForm : public ui::Form {
public:
    TimerForm() { timer = add_object<CountingTimer>("Tmr"); }
    CountingTimer* timer;
};

TEST(Loop, TimerTicksWhenTheClockPassesItsInterval) {
    rt::set_test_clock(*rt::DateTime::from_parts(2024, 5, 1, 10, 0, 0));
    auto form = ui::create_form<TimerForm>();
    form->timer->set(ui::Prop::Interval, rt::Value(1000));
    ui::process_events();
    EXPECT_EQ(form->timer->ticks, 0);
    // Stops one millisecond short of the interval, so the next step of 1 shows that the tick comes
    // at exactly 1000.
    rt::advance_test_clock(999);
    ui::process_events();
    EXPECT_EQ(form->timer->ticks, 0);
    rt::advance_test_clock(1);
    ui::process_events();
    EXPECT_EQ(form->timer->ticks, 1);
    rt::advance_test_clock(1000);
    ui::process_events();
    rt::advance_test_clock(5000);
    ui::process_events();
    EXPECT_EQ(form->timer->ticks, 2);  // disabled in its second tick
    form->release();
    rt::clear_test_clock();
}

// Picks the visible popup's bar whose text is given, once the popup is open.
void choose_later(const QString& text) {
    // The callback runs only when events are processed, which happens inside the blocking show_at,
    // so it has to be queued before that call.
    QTimer::singleShot(0, [text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* a : menu->actions())
            if (a->text() == text) menu->setActiveAction(a);
        // Return triggers the active entry and closes the menu, which lets show_at return.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
}

TEST(Loop, PopupRunsTheChosenBarsAction) {
    std::string ran;
    ui::Popup popup;
    popup.add_bar("\\<Ausschneiden", [&] { ran = "cut"; });
    popup.add_bar("\\-");
    popup.add_bar(
        "\\<Markieren", [&] { ran = "select"; }, true, true);
    popup.add_bar(
        "Gesperrt", [&] { ran = "disabled"; }, false);
    // Qt marks the access key with "&", so this is the text the menu shows for "\<Markieren".
    choose_later("&Markieren");
    ui::ensure_toolkit();
    bool headless = rt::run_modes().headless;
    rt::run_modes().headless = false;  // the real menu, shown offscreen
    int chosen = popup.show_at(10, 10);
    rt::run_modes().headless = headless;
    // The separator counts as a bar, so the chosen one is number 3.
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(ran, "select");
    EXPECT_EQ(ui::Popup().show_at(10, 10), 0);  // no bars: not shown
}

TEST(Loop, MessageBoxGoesToTheResponderOrGivesItsDefault) {
    {
        ui::GTestResponder r;
        r.expect_box("Weiter?", 4132, "Tavolix", 6000).answer(7);
        EXPECT_EQ(ui::message_box("Weiter?", 4 + 32 + 4096, "Tavolix", 6000), 7);
    }
    // 4 + 256 asks for Yes and No with the second button as default, so the answer is 7, No.
    EXPECT_EQ(ui::message_box("Weiter?", 4 + 256, "Tavolix"), 7);  // offscreen: the default button
    EXPECT_EQ(ui::default_answer(0), 1);
    // With Yes, No and Cancel, 512 makes the third button the default, so the answer is 2, Cancel.
    EXPECT_EQ(ui::default_answer(3 + 512), 2);
}

class ListForm : public ui::Form {
public:
    ListForm() {
        auto items = std::make_shared<rt::Array>(3);
        items->at(1) = rt::Value("eins");
        items->at(2) = rt::Value("zwei");
        items->at(3) = rt::Value("drei");
        // The property must exist before RowSource names it, and the rows must be there before a
        // value can choose one.
        add_property("aitems", rt::Value(items));
        list = add_object<ui::ListBox>("List1");
        list->set(ui::Prop::RowSourceType, rt::Value(5));
        list->set(ui::Prop::RowSource, rt::Value("Thisform.aitems"));
        list->set_value(rt::Value("zwei"));
    }
    ui::ListBox* list;
};

TEST(Loop, ListFromAnArrayPropertyChoosesByText) {
    auto form = ui::create_form<ListForm>();
    EXPECT_EQ(form->list->list_count(), 3);
    EXPECT_EQ(form->list->list(3), "drei");
    EXPECT_EQ(form->list->get(ui::Prop::ListIndex).as_number(), 2);
    form->list->add_item("null", 1);
    // The choice stays with "zwei", which the inserted row moves from 2 to 3.
    EXPECT_EQ(form->list->get(ui::Prop::ListIndex).as_number(), 3);
    form->release();
}

TEST(Loop, ScreenMetricsAndTextWidths) {
    ui::ScreenMetrics m = ui::screen_metrics();
    EXPECT_GT(m.usable_width, 0);
    EXPECT_LE(m.usable_width, m.screen_width);
    ui::FontDesc font{"DejaVu Sans", 10};
    EXPECT_GT(ui::text_width("WWWW", font), ui::text_width("iiii", font));
    EXPECT_GT(ui::average_char_width(font), 0);
}

}  // namespace
