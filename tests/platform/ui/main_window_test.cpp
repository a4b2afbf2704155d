// The main window's active form: a released form never becomes active again,
// even when the window system still activates its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/ui/ui.h"

namespace {

TEST(MainWindow, ReleasedFormIsNeverMadeActiveAgain) {
    auto form = ui::create_form<ui::Form>();
    form->show(0);
    EXPECT_EQ(ui::main_window().active_form(), form.get());
    QPointer<QWidget> window = form->widget();  // its deletion is still pending
    form->release();
    EXPECT_NE(ui::main_window().active_form(), form.get());
    QEvent activate(QEvent::WindowActivate);
    ASSERT_FALSE(window.isNull());
    QApplication::sendEvent(window, &activate);
    EXPECT_NE(ui::main_window().active_form(), form.get());
}

}  // namespace
