// Popups: the bar highlighted when one opens, in the real menu and in the
// request a responder sees; Escape dismisses; the chosen bar's number while its
// action runs; the place in character cells and at an offset from the mouse.
#include "platform/ui/popup.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/settings.h"
#include "platform/ui/main_window.h"
#include "platform/ui/toolkit.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

struct HighlightCase {
    const char* name;
    int highlighted;
    std::optional<std::string> active;  // the prompt of the active bar once open
};

void PrintTo(const HighlightCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.highlighted);
}

// The real menu, shown offscreen.
class PopupHighlight : public ::testing::TestWithParam<HighlightCase> {
protected:
    void SetUp() override {
        ui::ensure_toolkit();
        headless_ = std::exchange(rt::run_modes().headless, false);
    }
    void TearDown() override { rt::run_modes().headless = headless_; }

private:
    bool headless_ = true;
};

// The real menu opens with the bar active, and Escape leaves it with 0.
TEST_P(PopupHighlight, OpensTheMenuWithTheBarActive) {
    const HighlightCase& c = GetParam();
    ui::Popup popup("test");
    int runs = 0;
    for (const char* prompt : {"Eins", "\\-", "Zwei", "Drei"})
        popup.add_bar(prompt, [&] { ++runs; });
    popup.highlight(c.highlighted);
    std::optional<std::string> active;
    bool seen = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        seen = true;
        if (QAction* a = menu->activeAction()) active = a->text().toStdString();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &escape);
    });
    EXPECT_EQ(popup.show_at(10, 10), 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(active, c.active);
    EXPECT_EQ(runs, 0);
}

// A popup given a font shows its bars in it.
TEST_F(PopupHighlight, TheMenuTakesTheFontItIsGiven) {
    ui::Popup popup("test");
    popup.add_bar("Eins");
    popup.set_font("Arial", 8);
    QFont shown;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        shown = menu->font();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(menu, &escape);
    });
    EXPECT_EQ(popup.show_at(10, 10), 0);
    EXPECT_EQ(shown.family().toStdString(), "Arial");
    EXPECT_EQ(shown.pointSize(), 8);
}

INSTANTIATE_TEST_SUITE_P(Bars, PopupHighlight,
                         ::testing::Values(HighlightCase{"third_bar", 3, "Zwei"},
                                           HighlightCase{"first_bar", 1, "Eins"},
                                           HighlightCase{"none", 0, std::nullopt},
                                           HighlightCase{"separator", 2, std::nullopt},
                                           HighlightCase{"past_the_bars", 9, std::nullopt}),
                         test_cases::by_name);

TEST(Popup, ResponderSeesTheHighlightAndThePlaceInCells) {
    ui::GTestResponder responder;
    responder.expect_popup("test", std::vector<std::string>{"Eins", "Zwei"}).answer(2);
    ui::Popup popup("test");
    int chosen = -1;
    popup.add_bar("Eins");
    popup.add_bar("Zwei", [&] { chosen = ui::chosen_bar(); });
    popup.highlight(2);
    EXPECT_EQ(popup.show_at_cell(4, 7), 2);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(ui::chosen_bar(), 0);
    const ui::DialogRequest request = responder.seen(ui::DialogKind::Popup).at(0);
    EXPECT_EQ(request.highlighted, 2);
    EXPECT_EQ(request.row, 4.0);
    EXPECT_EQ(request.column, 7.0);
    EXPECT_NE(ui::describe(request).find("bar 2 highlighted"), std::string::npos);
}

}  // namespace

namespace {

// Rows and columns of the popups' font, counted from the mouse, stay on screen.
TEST(Popup, OffsetInCellsOfThePopupFontStaysOnTheScreen) {
    ui::ensure_toolkit();
    QFontMetricsF metrics(QApplication::font("QMenu"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const ui::ScreenPoint middle{screen.center().x(), screen.center().y()};
    const ui::ScreenPoint moved = ui::offset_in_popup_cells(middle, -2, 3);
    EXPECT_EQ(moved.x, middle.x + int(std::lround(3 * metrics.averageCharWidth())));
    EXPECT_EQ(moved.y, middle.y - int(std::lround(2 * metrics.height())));
    const ui::ScreenPoint corner{screen.left() + 1, screen.top() + 1};
    EXPECT_EQ(ui::offset_in_popup_cells(corner, -15, -28),
              (ui::ScreenPoint{screen.left(), screen.top()}));
}

}  // namespace
