// The real message box offscreen: buttons and default button, Escape, the
// time-out with its count-down, and the headless answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/gtest_responder.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"

namespace {

// Calls ui::message_box and its sibling dialogs and checks what they return. A real box blocks its
// caller, so a test first queues a callback with with_modal_later; the callback works on the open
// box, and the checks run once message_box has returned. StillClock holds the time, so a
// count-down moves only when a test advances it. The other tests put no box on the screen: the
// headless run gives the default answer, and a GTestResponder answers in place of the user. Each
// BoxCase row is one test of a box type with its expected code and number of buttons.
struct BoxCase {
    int type;
    bool escape;  // Escape instead of the default button
    int result;
    int buttons;
};

// GoogleTest finds this by its name and uses it to show the parameter of a failed case.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "type " << c.type << (c.escape ? ", Escape" : "");
}

class BoxButtons : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxButtons, DefaultButtonOrEscapeGivesItsCode) {
    const BoxCase c = GetParam();
    ui_test::ShowWindows show;
    ui_test::StillClock clock;  // the time-out never ends these boxes
    int buttons = 0;
    std::string title;
    ui_test::with_modal_later<QMessageBox>(20, [&](QMessageBox& box) {
        // The box can be looked at only while message_box is running, so its buttons and title are
        // copied out for the checks below.
        buttons = int(box.buttons().size());
        title = box.windowTitle().toStdString();
        if (c.escape) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&box, &esc);
        } else {
            box.defaultButton()->click();
        }
    });
    EXPECT_EQ(ui::message_box("Weiter?", c.type, "", 5000), c.result);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(title, ui::main_window().caption() + " (5)");  // no title: the main window's
}

// The type is a sum. Adding 256 makes the second button the default (1 + 256 gives 2, where 1 + 48
// gives 1) and 512 the third (2 + 512 gives 5). Escape goes by the cancel button whatever the
// default is.
INSTANTIATE_TEST_SUITE_P(
    Types, BoxButtons,
    ::testing::Values(BoxCase{0, false, 1, 1}, BoxCase{1 + 48, false, 1, 2},
                      BoxCase{1 + 256, false, 2, 2}, BoxCase{2 + 16, false, 3, 3},
                      BoxCase{2 + 512, false, 5, 3}, BoxCase{3 + 32 + 256, false, 7, 3},
                      BoxCase{4 + 32 + 4096, false, 6, 2}, BoxCase{5 + 256, false, 2, 2},
                      BoxCase{1, true, 2, 2}, BoxCase{3 + 512, true, 2, 3}),
    [](const auto& info) {
        // GoogleTest needs unique names of letters and digits, so type 1 + 48 becomes "Type49" and
        // the Escape cases get a suffix.
        return "Type" + std::to_string(info.param.type) + (info.param.escape ? "Escape" : "");
    });

TEST(MessageBox, TimeOutGivesMinusOneAndCountsDownInTheTitle) {
    ui_test::ShowWindows show;
    ui_test::StillClock clock;
    std::vector<std::string> titles;
    bool open_after_time = false;
    ui_test::with_modal_later<QMessageBox>(0, [&](QMessageBox& box) {
        titles.push_back(box.windowTitle().toStdString());
        // The title shows the seconds left, rounded up. Of 1500 ms, 1001 are left after the first
        // step (2), then 1000 (1), 500 (1) and 1 (1).
        for (int ms : {499, 1, 500, 499}) {
            clock.advance(ms);
            titles.push_back(box.windowTitle().toStdString());
        }
        open_after_time = box.isVisible();
        // The last millisecond ends the box, so its visibility is read before this.
        clock.advance(1);
    });
    EXPECT_EQ(ui::message_box("Keine Antwort", 4144, "Datenausgabe", 1500), -1);
    EXPECT_EQ(titles, (std::vector<std::string>{"Datenausgabe (2)", "Datenausgabe (2)",
                                                "Datenausgabe (1)", "Datenausgabe (1)",
                                                "Datenausgabe (1)"}));
    EXPECT_TRUE(open_after_time);
}

TEST(MessageBox, HeadlessRunShowsNothingAndGivesTheDefault) {
    ui::ensure_toolkit();
    ASSERT_TRUE(rt::run_modes().headless);  // offscreen tests run without a display
    // The third button is the default, so the answer is 2, given without waiting for the 60000 ms.
    EXPECT_EQ(ui::message_box("Weiter?", 3 + 512, "T", 60000), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ui::get_file({"DBF", "Tabelle", "Reparieren", ""}), "");
    EXPECT_EQ(ui::put_file({"Speichern als", "x.txt", "txt", ""}), "");
    EXPECT_EQ(ui::open_editor("nirgends.txt"), nullptr);
    ui::wait_window("bis zur Taste", {.seconds = 0.0});  // returns at once
    // Qt also lists hidden top-level widgets, so the check is for visible ones and not for an
    // empty list.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(
        std::none_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }));
}

TEST(MessageBox, ServiceModeLeavesThePlatformsBoxesAlone) {
    // The property stays on the shared main window after the test, which is why its value is set
    // to false at the end.
    ui::main_window().add_property("lIsService", rt::Value(true));
    ui::GTestResponder r;
    r.expect_box("Kopieren gelungen", 4096, "Tavolix", 60000).answer(1);
    EXPECT_EQ(ui::message_box("Kopieren gelungen", 4096, "Tavolix", 60000), 1);
    ui::main_window().set_property("lIsService", rt::Value(false));
}

TEST(MessageBox, ResponderCallbackAnswersBoxesAndLeavesTheRestNeutral) {
    ui::GTestResponder r;
    r.answer_with([](const ui::DialogRequest& q) {
        return q.kind == ui::DialogKind::Box ? ui::DialogAnswer{6} : ui::neutral_answer(q);
    });
    ui_test::ShowWindows show;  // the responder still keeps everything off the screen
    EXPECT_EQ(ui::get_file({"DBF", "", "", ""}), "");
    ui::wait_window("bitte warten", {.seconds = 5.0});
    EXPECT_EQ(ui::message_box("Weiter?", 4, "T", 10), 6);
    // Three dialogs were requested, but seen() picks them by kind, so just the box is counted. Its
    // time-out is recorded as passed.
    ASSERT_EQ(r.seen(ui::DialogKind::Box).size(), 1u);
    EXPECT_EQ(r.seen(ui::DialogKind::Box)[0].text, "Weiter?");
    EXPECT_EQ(r.seen(ui::DialogKind::Box)[0].timeout_ms, 10);
}

}  // namespace
