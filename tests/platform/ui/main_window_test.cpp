// The main window's active form: a released form never becomes active again,
// even when the window system still activates its window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/qt_glue.h"
#include "platform/ui/tool_window.h"
#include "platform/ui/ui.h"

namespace {

// Drives the application's one main window through ui::main_window() and checks what it keeps: the
// active form, the menu bar model with the QMenuBar that shows it, and the output window. Forms
// become active through show() and give that up in release(). The menu tests change the model and
// read the result back from the Qt widgets. Since the main window outlives each test, the
// ShownMenuBar fixture empties the model before and after its tests, and the other tests release
// their forms.
TEST(MainWindow, ReleasedFormIsNeverMadeActiveAgain) {
    auto form = ui::create_form<ui::Form>();
    form->show(0);
    EXPECT_EQ(ui::main_window().active_form(), form.get());
    QPointer<QWidget> window = form->widget();  // its deletion is still pending
    form->release();
    EXPECT_NE(ui::main_window().active_form(), form.get());
    QEvent activate(QEvent::WindowActivate);
    // The QPointer turns null if release() destroys the widget at once. The late activation can
    // only be sent while the widget still exists, so the test stops here otherwise.
    ASSERT_FALSE(window.isNull());
    QApplication::sendEvent(window, &activate);
    EXPECT_NE(ui::main_window().active_form(), form.get());
}

// The lookup by prompt ignores case, so "\\<DATEI" finds "\\<Datei", and it gives null for a
// prompt that no pad has.
TEST(MainWindow, MenuBarTakesPadsInOrderAndIsCleared) {
    ui::MenuBar& bar = ui::main_window().menu_bar();
    bar.clear();
    bar.set_automatic();
    EXPECT_TRUE(bar.automatic());
    ui::Popup& file = bar.add_pad("\\<Datei");
    bar.add_pad("\\<Extras").add_bar("Optionen");
    // This reference was taken before the second pad was added, so adding a pad must leave the
    // popups of earlier pads where they are.
    file.add_bar("\\<Beenden");
    ASSERT_EQ(bar.pads().size(), 2u);
    EXPECT_EQ(bar.pads()[0].prompt, "\\<Datei");
    // Bars are counted from 1, while pads() is an ordinary sequence counted from 0.
    EXPECT_EQ(bar.pads()[1].popup.bar(1).prompt, "Optionen");
    ASSERT_TRUE(bar.pad("\\<DATEI"));
    EXPECT_EQ(bar.pad("\\<DATEI")->popup.bar_count(), 1);
    EXPECT_EQ(bar.pad("Hilfe"), nullptr);
    bar.clear();
    EXPECT_TRUE(bar.pads().empty());
    // Clearing drops the pads but not the automatic handling.
    EXPECT_TRUE(bar.automatic());
}

// The Qt menu bar of the main window's frame, as the model holds it.
class ShownMenuBar : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Both steps are needed, because clear() leaves automatic handling as it was.
    static void reset() {
        model().clear();
        model().set_automatic(false);
    }
    static ui::MenuBar& model() { return ui::main_window().menu_bar(); }
    static QMenuBar* shown() {
        return ui::main_window().widget()->findChild<QMenuBar*>(QString(),
                                                                Qt::FindDirectChildrenOnly);
    }
    // The titles as Qt holds them: the "\\<" before the access key has become "&", so "E\\<xtras"
    // reads "E&xtras".
    static std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (QAction* a : shown()->actions()) out.push_back(ui::std_text(a->text()));
        return out;
    }
    // The pad's menu as it opens.
    static QMenu* open_pad(size_t pad) {
        QMenu* menu = shown()->actions().at(qsizetype(pad))->menu();
        // No menu is really popped up here. Emitting the signal by hand brings the menu up to date
        // with the model, so its actions are to be read after this.
        emit menu->aboutToShow();
        return menu;
    }
};

// The widget exists from the start but is hidden. It takes both automatic handling and at least
// one pad to show it, and while it is hidden the metrics report a height of 0.
TEST_F(ShownMenuBar, ShowsThePadsUnderAutomaticHandlingAndGoesWithTheirClearing) {
    ASSERT_TRUE(shown());
    EXPECT_TRUE(shown()->isHidden());
    EXPECT_EQ(ui::screen_metrics().menu_bar_height, 0);
    model().add_pad("\\<Datei");
    EXPECT_TRUE(shown()->isHidden());  // not under automatic handling yet
    model().set_automatic();
    EXPECT_FALSE(shown()->isHidden());
    model().add_pad("E\\<xtras");
    EXPECT_EQ(titles(), (std::vector<std::string>{"&Datei", "E&xtras"}));
    EXPECT_EQ(ui::screen_metrics().menu_bar_height, shown()->sizeHint().height());
    EXPECT_GT(ui::screen_metrics().menu_bar_height, 0);
    model().clear();
    EXPECT_TRUE(titles().empty());
    EXPECT_TRUE(shown()->isHidden());
    EXPECT_EQ(ui::screen_metrics().menu_bar_height, 0);
}

TEST_F(ShownMenuBar, APadShowsTheBarsItsPopupHoldsWhenItOpensAndRunsTheChosenOne) {
    model().set_automatic();
    std::vector<std::string> ran;
    ui::Popup& file = model().add_pad("\\<Datei");
    file.add_bar("\\<Öffnen", [&] { ran.push_back("open"); });
    QMenu* menu = open_pad(0);
    ASSERT_EQ(menu->actions().size(), 1);
    // These bars come after the first opening, so the menu has to pick them up when it opens
    // again: one action before, four after, the "\\-" among them as a separator.
    file.add_bar("\\-");
    file.add_bar(
        "Gesperrt", [&] { ran.push_back("locked"); }, false);
    file.add_bar("\\<Beenden", [&] { ran.push_back("quit"); });
    menu = open_pad(0);
    QList<QAction*> bars = menu->actions();
    ASSERT_EQ(bars.size(), 4);
    EXPECT_EQ(ui::std_text(bars[0]->text()), "&Öffnen");
    EXPECT_TRUE(bars[1]->isSeparator());
    EXPECT_FALSE(bars[2]->isEnabled());
    // Triggering the last bar before the first gives "quit", "open", which shows that each action
    // runs the code of its own bar.
    bars[3]->trigger();
    bars[0]->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"quit", "open"}));
}

TEST_F(ShownMenuBar, ABarMayReplaceThePadsWhileItsMenuIsOpen) {
    model().set_automatic();
    model().add_pad("\\<Datei").add_bar("Neu laden", [] {
        // The running code removes the pad it was chosen from, so the trigger has to get through
        // the loss of its own menu entry.
        model().clear();
        model().add_pad("\\<Kunden");
    });
    QMenu* menu = open_pad(0);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(titles(), (std::vector<std::string>{"&Kunden"}));
}

// A form in the main window counts from below the shown menu bar.
TEST_F(ShownMenuBar, FormsInTheMainWindowStartBelowIt) {
    ui::main_window().set_visible(true);
    auto form = ui::create_form<ui::Form>();
    form->show(0);
    form->move(10, 20, 200, 100);
    const QPoint before = form->widget()->pos();
    model().set_automatic();
    model().add_pad("\\<Datei");
    // The top is 20 already from move(). The form's own value stays the same, but its widget must
    // now stand lower by the height of the bar.
    form->set_top(20);
    EXPECT_EQ(form->widget()->pos(), before + QPoint(0, shown()->height()));
    EXPECT_EQ(ui::main_window().area().top(),
              ui::main_window().widget()->geometry().top() + shown()->height());
    form->release();
    // The main window is shared, so it is hidden again for the tests that follow.
    ui::main_window().set_visible(false);
}

// Makes open() public so that a test can call it with a bare widget.
class PlainToolWindow : public ui::ToolWindow {
public:
    using ToolWindow::open;
};

TEST(OutputWindow, AnActivatedFormHoldsItUntilCodeGivesItBackOrTheFormGoes) {
    ui::MainWindow& main = ui::main_window();
    EXPECT_EQ(&main.output_window(), &main);
    auto first = ui::create_form<ui::Form>();
    auto second = ui::create_form<ui::Form>();
    first->show(0);
    EXPECT_EQ(&main.output_window(), first.get());
    second->show(0);
    EXPECT_EQ(&main.output_window(), second.get());
    // Code can take the output away from a form that stays shown, and can hand it to a form that
    // was not the last one activated.
    main.set_output_window(main);
    EXPECT_EQ(&main.output_window(), &main);
    main.set_output_window(*first);
    EXPECT_EQ(&main.output_window(), first.get());
    first->release();
    // The holder has gone, so the output falls back to the main window and not to the second form,
    // although that one is still shown.
    EXPECT_EQ(&main.output_window(), &main);
    second->release();
}

// The place is taken from the output window at the moment of open(): first the form that show()
// made the output window, then the main window once it is set.
TEST(OutputWindow, AToolWindowOpensAtItsTopLeftCorner) {
    ui::MainWindow& main = ui::main_window();
    auto form = ui::create_form<ui::Form>();
    form->set(ui::Prop::ShowWindow, rt::Value(2));
    form->show(0);
    form->move(140, 90, 300, 200);
    auto over_form = std::make_shared<PlainToolWindow>();
    over_form->open(new QWidget);
    EXPECT_EQ(over_form->widget()->pos(), form->widget()->geometry().topLeft());
    main.set_output_window(main);
    auto over_main = std::make_shared<PlainToolWindow>();
    over_main->open(new QWidget);
    // The main window counts from its area, which starts below a shown menu bar, and not from its
    // outer corner.
    EXPECT_EQ(over_main->widget()->pos(), main.area().topLeft());
    over_form->close();
    over_main->close();
    form->release();
}

}  // namespace
