// The wait window offscreen: without waiting, for a time, until a key or
// click; its places; cleared by input, by the next one or on request.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>

#include "tests/support/gtest_responder.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"
#include "tests/support/case_printing.h"

namespace {

// The wait window is found by its object name among the visible top-level widgets, and the cast
// relies on that name belonging to a label. A still clock replaces real time, so a timed wait
// moves on only when a test advances it. Calls that block are prepared by a zero timer queued
// beforehand, whose callback runs inside the wait and ends it by time, key or click. The last test
// puts a responder in place of the window and reads what it recorded.
QLabel* shown_wait_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "wait_window" && w->isVisible()) return static_cast<QLabel*>(w);
    return nullptr;
}

void press_key(QWidget* target) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(target, &key);
}

// Sends the press without a release, as the press alone is what has to clear the window.
void click(QWidget* target) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class WaitWindow : public ::testing::Test {
protected:
    // Clears a window that a test left standing, so that it cannot be found by the next one. The
    // body runs before show_ is destroyed, so its setting still holds here.
    ~WaitWindow() override { ui::clear_wait_window(); }
    ui_test::ShowWindows show_;
};

TEST_F(WaitWindow, WithoutWaitStaysAtTheTopRightUntilAKey) {
    ui_test::StillClock clock;  // a wait would never end
    ui::wait_window("Text File Creation Completed");
    QLabel* w = shown_wait_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text(), "Text File Creation Completed");
    QWidget* main = ui::main_window().widget();
    QPoint main_origin = main->mapToGlobal(QPoint(0, 0));
    // QRect's right edge is its last pixel, left + width - 1, hence the extra 1 beside the gap of
    // 4. A main window at x 0 and 800 wide puts the edge at 795.
    EXPECT_EQ(w->geometry().right(), main_origin.x() + main->width() - 1 - 4);
    EXPECT_EQ(w->geometry().top(), main_origin.y() + 4);
    ui::process_events();
    EXPECT_NE(shown_wait_window(), nullptr);  // events alone do not clear it
    press_key(main);
    EXPECT_EQ(shown_wait_window(), nullptr);
}

TEST_F(WaitWindow, NextOneReplacesItAndClearRemovesIt) {
    ui::wait_window("erste\rzweite Zeile");
    ASSERT_NE(shown_wait_window(), nullptr);
    // The carriage return of the message arrives as the line feed that the label needs to break
    // the line.
    EXPECT_EQ(shown_wait_window()->text(), "erste\nzweite Zeile");
    ui::wait_window("dritte", {.centred = true});
    ASSERT_NE(shown_wait_window(), nullptr);
    EXPECT_EQ(shown_wait_window()->text(), "dritte");
    QWidget* main = ui::main_window().widget();
    QPoint centre = main->mapToGlobal(QPoint(0, 0)) + QPoint(main->width() / 2, main->height() / 2);
    // One pixel of slack, because halving an odd width rounds.
    EXPECT_LE(std::abs(shown_wait_window()->geometry().center().x() - centre.x()), 1);
    ui::clear_wait_window();
    EXPECT_EQ(shown_wait_window(), nullptr);
}

TEST_F(WaitWindow, PlacedAtARowAndColumnOfCharacterCells) {
    ui::wait_window("Zeile 3", {.row = 3.5, .column = 10.0});
    ASSERT_NE(shown_wait_window(), nullptr);
    QWidget* main = ui::main_window().widget();
    QFontMetricsF cell(main->font());
    // Row and column may be fractions and count from 0 at the main window's corner, in cells of
    // its font. With cells 8 wide and 16 high, column 10 and row 3.5 give an offset of 80,56.
    QPoint expected =
        main->mapToGlobal(QPoint(0, 0)) + QPoint(int(std::lround(10 * cell.averageCharWidth())),
                                                 int(std::lround(3.5 * cell.height())));
    EXPECT_EQ(shown_wait_window()->pos(), expected);
}

TEST_F(WaitWindow, TimedWaitReturnsAfterItsTimeAndIsGone) {
    ui_test::StillClock clock;
    bool seen_before = false;
    QTimer::singleShot(0, [&] {
        // The limit of 0.3 seconds is 300 ms: at 299 the window must still stand and one more ends
        // the wait. The look between the two steps is what pins the limit down.
        clock.advance(299);
        seen_before = shown_wait_window() != nullptr;
        clock.advance(1);
    });
    ui::wait_window("zwei Sekunden", {.seconds = 0.3});
    EXPECT_TRUE(seen_before);
    EXPECT_EQ(shown_wait_window(), nullptr);
}

struct InputCase {
    const char* name;
    // 0 waits without a time limit, so only input can end it; the 10 seconds of the timed case are
    // far beyond the 100 ms the test lets pass.
    double seconds;
    bool key;  // else a click
};

// Stands in the same namespace as InputCase, where gtest finds it by the argument's type and
// prints the case's name in place of its bytes.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitForInput : public WaitWindow, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WaitForInput, AKeyOrClickEndsTheWaitEarly) {
    const InputCase c = GetParam();
    ui_test::StillClock clock;
    bool still_waiting = false;
    QTimer::singleShot(0, [&] {
        clock.advance(100);
        QLabel* w = shown_wait_window();
        // A failure here leaves only the lambda, with still_waiting false, and not the test
        // itself.
        ASSERT_NE(w, nullptr);
        still_waiting = true;
        c.key ? press_key(w) : click(w);
    });
    ui::wait_window("Alias fehlt", {.seconds = c.seconds});
    EXPECT_TRUE(still_waiting);
    EXPECT_EQ(shown_wait_window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Inputs, WaitForInput,
                         ::testing::Values(InputCase{"UntilKey", 0, true},
                                           InputCase{"UntilClick", 0, false},
                                           InputCase{"TimedKey", 10, true}),
                         test_cases::by_name);

TEST_F(WaitWindow, ResponderRecordsAndNothingShows) {
    ui::GTestResponder r;
    // With a responder present even a wait without a limit returns at once, although no key or
    // click comes.
    ui::wait_window("Kein Objekt, Resize nicht möglich", {.seconds = 0.0});
    ui::wait_window("oben", {.row = 2.0, .column = 4.5});
    EXPECT_EQ(shown_wait_window(), nullptr);
    ASSERT_EQ(r.seen().size(), 2u);
    EXPECT_EQ(r.seen()[0].timeout_ms, 0);
    EXPECT_EQ(r.seen()[1].row, 2.0);
    EXPECT_EQ(r.seen()[1].column, 4.5);
    // Without seconds the call does not wait and is recorded as -1, which keeps it apart from 0,
    // the wait until input.
    EXPECT_EQ(r.seen()[1].timeout_ms, -1);
}

}  // namespace
