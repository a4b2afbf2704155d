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

TEST(MainWindow, MenuBarTakesPadsInOrderAndIsCleared) {
    ui::MenuBar& bar = ui::main_window().menu_bar();
    bar.clear();
    bar.set_automatic();
    EXPECT_TRUE(bar.automatic());
    ui::Popup& file = bar.add_pad("\\<Datei");
    bar.add_pad("\\<Extras").add_bar("Optionen");
    file.add_bar("\\<Beenden");
    ASSERT_EQ(bar.pads().size(), 2u);
    EXPECT_EQ(bar.pads()[0].prompt, "\\<Datei");
    EXPECT_EQ(bar.pads()[1].popup.bar(1).prompt, "Optionen");
    ASSERT_TRUE(bar.pad("\\<DATEI"));
    EXPECT_EQ(bar.pad("\\<DATEI")->popup.bar_count(), 1);
    EXPECT_EQ(bar.pad("Hilfe"), nullptr);
    bar.clear();
    EXPECT_TRUE(bar.pads().empty());
    EXPECT_TRUE(bar.automatic());
}

}  // namespace
