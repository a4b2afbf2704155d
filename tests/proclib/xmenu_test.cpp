// xmenu through the test responder: the bars it shows, the answer for a
// choice and for Escape, the bar highlighted first, its name, and where it
// opens beside the mouse in character cells of the main window.
#include "proclib/xmenu.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "platform/runtime/variables.h"
#include "platform/ui/main_window.h"
#include "platform/ui/metrics.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;
using ui::DialogKind;

// Items are separated by semicolons and trimmed, so "Neu " is expected as "Neu". The middle item
// is a backslash and a hyphen, which makes a separator.
constexpr const char* kItems = "Neu ;\\-; Löschen";
const std::vector<std::string> kBars = {"Neu", "\\-", "Löschen"};

class XmenuTest : public ::testing::Test {
protected:
    // The count is checked without stopping the test, so an empty list is answered with a default
    // request instead of reading its last element.
    ui::DialogRequest only_popup() const {
        const std::vector<ui::DialogRequest> popups = responder.seen(DialogKind::Popup);
        EXPECT_EQ(popups.size(), 1u);
        return popups.empty() ? ui::DialogRequest{} : popups.back();
    }
    ui::GTestResponder responder;
};

// The separator keeps its place in the count, so the third entry answers 3 and not 2. Without a
// second argument the first bar is highlighted. The variable nselect must not remain after the
// call.
TEST_F(XmenuTest, AnswersTheChosenItemSeparatorsCounted) {
    responder.expect_popup({}, kBars).answer(3);
    EXPECT_EQ(proclib::xmenu(Value(kItems)), 3);
    const ui::DialogRequest popup = only_popup();
    EXPECT_EQ(popup.bars[1], (ui::PopupBar{"\\-", true, false}));
    EXPECT_EQ(popup.highlighted, 1);
    EXPECT_FALSE(rt::variables().exists("nselect"));
}

// The two prepared answers are used in order: 0 for Escape, then 2, the separator's position.
// xmenu turns the latter into 0 as well, so a caller sees no choice in both cases.
TEST_F(XmenuTest, EscapeAndTheSeparatorAnswerNothing) {
    responder.expect_popup({}, kBars).answer(0);
    responder.expect_popup({}, kBars).answer(2);
    EXPECT_EQ(proclib::xmenu(Value(kItems)), 0);
    EXPECT_EQ(proclib::xmenu(Value(kItems)), 0);
}

TEST_F(XmenuTest, OpensWithTheAskedBarHighlighted) {
    responder.expect_popup({}, kBars).answer(1);
    EXPECT_EQ(proclib::xmenu(Value(kItems), Value(2)), 1);
    // The asked bar is passed on as it is, even though bar 2 is the separator here, and it has no
    // influence on the answer.
    EXPECT_EQ(only_popup().highlighted, 2);
}

TEST_F(XmenuTest, EachCallHasAPopupOfItsOwnName) {
    responder.expect_popup().answer(0);
    responder.expect_popup().answer(0);
    proclib::xmenu(Value("Eins"));
    proclib::xmenu(Value("Eins"));
    const std::vector<std::string> names = responder.texts(DialogKind::Popup);
    // Fatal, because both names are read by index below. The pattern has to match a whole name:
    // M_, nine digits or capitals, and an underscore.
    ASSERT_EQ(names.size(), 2u);
    const std::regex form("M_[0-9A-Z]{9}_");
    EXPECT_TRUE(std::regex_match(names[0], form)) << names[0];
    EXPECT_TRUE(std::regex_match(names[1], form)) << names[1];
    EXPECT_NE(names[0], names[1]);
}

// ---- Placement ------------------------------------------------------------

struct PlaceCase {
    const char* name;
    int rows, columns;            // the main window's area in cells
    int mouse_row, mouse_column;  // the mouse, in cells of the area
    int items;
    int row, column;  // where the menu opens
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.rows, c.columns, c.mouse_row, c.mouse_column, c.items);
}

class XmenuPlacement : public ::testing::TestWithParam<PlaceCase> {
protected:
    // The main window is shared by the whole process, so its place and size are set again after
    // each case.
    void TearDown() override { ui::main_window().move(0, 0, 1024, 768); }
    ui::GTestResponder responder;
};

TEST_P(XmenuPlacement, OpensBesideTheMouseInsideTheWindow) {
    const PlaceCase& c = GetParam();
    ui::MainWindow& main = ui::main_window();
    const ui::FontDesc font{main.text(ui::Prop::FontName), main.number(ui::Prop::FontSize),
                            main.logical(ui::Prop::FontBold), main.logical(ui::Prop::FontItalic)};
    const double width = ui::average_char_width(font), height = ui::text_height(font);
    // Half a cell more than the whole cells, so rounding to pixels keeps them.
    main.move(40, 30, (c.columns + 0.5) * width, (c.rows + 0.5) * height);
    const QRect area = main.area();
    // Aims at the middle of the cell, so rounding to pixels cannot land in a neighbour. With cells
    // 8 wide, column 20 gives 164, inside 160 to 167.
    QCursor::setPos(area.topLeft() + QPoint(int(std::lround((c.mouse_column + 0.5) * width)),
                                            int(std::lround((c.mouse_row + 0.5) * height))));
    // Checks the setup before xmenu is judged. If the mouse or the window did not end up in the
    // intended cells, the expected places would mean nothing.
    ASSERT_EQ(ui::mouse_cell(), (ui::Cell{c.mouse_row, c.mouse_column}));
    ASSERT_EQ(ui::main_window_cells(), (ui::Cell{c.rows, c.columns}));

    responder.expect_popup().answer(0);
    // Every item is one letter, so only the number of items varies between cases; 3 gives "A;A;A".
    std::string items = "A";
    for (int i = 1; i < c.items; ++i) items += ";A";
    proclib::xmenu(Value(items));
    const std::vector<ui::DialogRequest> popups = responder.seen(DialogKind::Popup);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].row, c.row);
    EXPECT_EQ(popups[0].column, c.column);
}

// With room the menu opens one row above and three columns left of the mouse: 10, 20 gives 9, 17.
// When mouse row plus items reaches the window's rows, it moves up to rows less items: 22 + 3
// reaches 25, so row 22. From column 70 of 80 it opens 13 columns to the left, so 70 gives 57,
// while 69 still gives 66.
INSTANTIATE_TEST_SUITE_P(
    Mouse, XmenuPlacement,
    ::testing::Values(PlaceCase{"middle", 25, 80, 10, 20, 3, 9, 17},
                      PlaceCase{"last_row_with_room", 25, 80, 21, 20, 3, 20, 17},
                      PlaceCase{"near_the_bottom", 25, 80, 22, 20, 3, 22, 17},
                      PlaceCase{"last_column_with_room", 25, 80, 10, 69, 3, 9, 66},
                      PlaceCase{"near_the_right", 25, 80, 10, 70, 3, 9, 57},
                      PlaceCase{"bottom_right_corner", 25, 80, 24, 79, 3, 22, 66},
                      PlaceCase{"many_items_small_window", 12, 30, 1, 5, 10, 0, 2},
                      PlaceCase{"many_items_low_mouse", 12, 30, 3, 5, 10, 2, 2}),
    test_cases::by_name);

}  // namespace
