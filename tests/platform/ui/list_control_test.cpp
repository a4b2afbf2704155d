// Combo and list boxes: the open list and its row count, columns put into a
// row, the text in a combo box's edit field; a list box's columns side by
// side, its item ids, rows and cleared selection, and its key moves reported
// as clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "platform/ui/keyboard.h"
#include "platform/ui/metrics.h"
#include "platform/ui/ui.h"

namespace {

// Sets up small forms with a combo box and list boxes, then either changes a control and reads the
// Qt widget behind it, or sends keys and clicks to the widget and reads the control. Controls
// count rows and columns from 1, the Qt tree from 0, and ListIndex 0 means no row is chosen. Boxes
// fills only its combo box; Lists holds one list of four rows and three columns. Both release
// their form in the destructor, so a failed assertion that leaves the test early still cleans up.
struct Boxes {
    // Members are initialised in the order declared, so the form has to stay ahead of the controls
    // added to it.
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    ui::ComboBox* combo = form->add_object<ui::ComboBox>("cboProbe");
    ui::ListBox* list = form->add_object<ui::ListBox>("lstProbe");
    Boxes() {
        for (const char* text : {"Apfel", "Birne", "Kirsche"}) combo->add_item(text);
        form->show();
    }
    ~Boxes() { form->release(); }
    QComboBox* widget() const { return static_cast<QComboBox*>(combo->widget()); }
};

TEST(ComboBox, OpensItsListOnRequest) {
    Boxes b;
    EXPECT_FALSE(b.combo->list_open());
    b.combo->open_list();
    EXPECT_TRUE(b.combo->list_open());
    // Closes the list through Qt and not through the control, so list_open has to notice a closing
    // it did not cause.
    b.widget()->hidePopup();
    EXPECT_FALSE(b.combo->list_open());
}

struct DisplayCountCase {
    double assigned;
    int rows;
};

class DisplayCount : public ::testing::TestWithParam<DisplayCountCase> {};

TEST_P(DisplayCount, SetsTheRowsOfTheOpenList) {
    Boxes b;
    b.combo->set(ui::Prop::DisplayCount, rt::Value(GetParam().assigned));
    EXPECT_EQ(b.widget()->maxVisibleItems(), GetParam().rows);
}

// Numbers above and below the default are taken as they are; 0 stands for the default of seven
// rows.
INSTANTIATE_TEST_SUITE_P(Rows, DisplayCount,
                         ::testing::Values(DisplayCountCase{15, 15}, DisplayCountCase{3, 3},
                                           DisplayCountCase{0, 7}));

TEST(ComboBox, ShowsTheToolkitsSevenRowsByDefault) {
    Boxes b;
    // The property itself stays 0: the seven rows are applied to the widget and not written back.
    EXPECT_EQ(b.combo->number(ui::Prop::DisplayCount), 0);
    EXPECT_EQ(b.widget()->maxVisibleItems(), 7);
}

TEST(ComboBox, DisplayValueIsTheTypedTextOrTheChosenRow) {
    Boxes b;
    b.combo->set_value(rt::Value("Birne"));
    EXPECT_EQ(b.combo->display_value(), "Birne");
    // Empties the field first, as typed text would otherwise be added to "Birne".
    b.widget()->lineEdit()->clear();
    // A line edit inserts the text an event carries, so one event with an unknown key can type the
    // whole word.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "Pflaume");
    QApplication::sendEvent(b.widget()->lineEdit(), &key);
    EXPECT_EQ(b.combo->display_value(), "Pflaume");
    // Typing changes only what is displayed; the value stays with the row chosen last.
    EXPECT_EQ(b.combo->value().as_text(), "Birne");
}

struct SetListCase {
    const char* name;
    int row;
    int column;
    std::string second_column_of_row_2;
};

void PrintTo(const SetListCase& c, std::ostream* os) {
    *os << c.name;
}

class SetList : public ::testing::TestWithParam<SetListCase> {};

TEST_P(SetList, PutsTextIntoAColumnOfARow) {
    Boxes b;
    for (ui::ListControl* l :
         {static_cast<ui::ListControl*>(b.combo), static_cast<ui::ListControl*>(b.list)}) {
        l->set(ui::Prop::ColumnCount, rt::Value(2));
        // The combo box got its three rows in the constructor of Boxes, so only the list needs
        // filling.
        if (l == b.list)
            for (const char* text : {"Apfel", "Birne", "Kirsche"}) l->add_item(text);
        l->set_list(GetParam().row, GetParam().column, "rot");
        EXPECT_EQ(l->list(2, 2), GetParam().second_column_of_row_2) << l->name();
        EXPECT_EQ(l->list(2, 1), "Birne") << l->name();
    }
}

// Only the first case writes the cell that is read. Column 3 is past the two columns and row 4
// past the three rows, and neither may fail or spill into row 2; the last case writes row 1 and
// must leave row 2 alone.
INSTANTIATE_TEST_SUITE_P(Cells, SetList,
                         ::testing::Values(SetListCase{"second_column", 2, 2, "rot"},
                                           SetListCase{"past_the_column_count", 2, 3, ""},
                                           SetListCase{"past_the_rows", 4, 2, ""},
                                           SetListCase{"other_row", 1, 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A list box that counts its clicks and key presses.
class CountingList : public ui::ListBox {
public:
    std::vector<int> clicked;  // ListIndex at each click
    std::vector<int> keys;

protected:
    // Reads the index inside the event, so an entry also proves that ListIndex was already updated
    // when the click was raised.
    void on_click() override { clicked.push_back(int(number(ui::Prop::ListIndex))); }
    void on_key_press(int code, int) override { keys.push_back(code); }
};

struct Lists {
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    CountingList* list = form->add_object<CountingList>("lstRows");
    Lists() {
        list->set(ui::Prop::ColumnCount, rt::Value(3));
        for (const char* text : {"Apfel", "Birne", "Kirsche", "Pflaume"}) {
            list->add_item(text);
            // Right after add_item the row count is the new row's number, so these calls fill the
            // row just added. The third row gets "Ki", "x" and the id 30.
            list->set_list(list->list_count(), 2, std::string(text).substr(0, 2));
            list->set_list(list->list_count(), 3, "x");
            list->set_item_id(list->list_count(), 10 * list->list_count());
        }
        list->move(0, 0, 300, 200);
        form->show();
    }
    ~Lists() { form->release(); }
    QTreeWidget* widget() const { return static_cast<QTreeWidget*>(list->widget()); }
};

TEST(ListBox, ShowsItsColumnsSideBySide) {
    Lists l;
    struct Case {
        const char* widths;
        std::vector<int> shown;  // -1 hidden
    };
    // A width of 0 hides its column, and a column given no width gets 100, as the third does in
    // the last case. The widths are not squeezed to fit the box, which is 300 wide.
    const Case cases[] = {
        {"", {100, 100, 100}},
        {"40,0,60", {40, -1, 60}},
        {"1000,20", {1000, 20, 100}},
    };
    for (const Case& c : cases) {
        l.list->set(ui::Prop::ColumnWidths, rt::Value(c.widths));
        ASSERT_EQ(l.widget()->columnCount(), 3) << c.widths;
        for (int col = 0; col < 3; ++col) {
            const int shown = l.widget()->isColumnHidden(col) ? -1 : l.widget()->columnWidth(col);
            EXPECT_EQ(shown, c.shown[size_t(col)]) << c.widths << " column " << col + 1;
        }
    }
    EXPECT_EQ(l.widget()->topLevelItem(2)->text(1).toStdString(), "Ki");
    EXPECT_EQ(l.widget()->topLevelItem(2)->text(2).toStdString(), "x");
}

TEST(ListBox, OneColumnFillsTheBox) {
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    auto* list = form->add_object<ui::ListBox>("lstOne");
    list->add_item("Apfel");
    EXPECT_EQ(static_cast<QTreeWidget*>(list->widget())->columnCount(), 1);
    EXPECT_TRUE(static_cast<QTreeWidget*>(list->widget())->header()->stretchLastSection());
    form->release();
}

TEST(ListBox, ItemIdsGoWithTheirRows) {
    Lists l;
    EXPECT_EQ(l.list->item_id(2), 20);
    // "Birne" moves up to row 1 and keeps its id 20, so ids belong to the items and not to
    // positions.
    l.list->remove_item(1);
    EXPECT_EQ(l.list->item_id(1), 20);
    // Inserting at row 1 pushes "Birne" back to row 2 with its id and columns; the new row has id
    // 0.
    l.list->add_item("Quitte", 1);
    EXPECT_EQ(l.list->item_id(1), 0);
    EXPECT_EQ(l.list->item_id(2), 20);
    EXPECT_EQ(l.widget()->topLevelItem(0)->text(0).toStdString(), "Quitte");
    EXPECT_EQ(l.widget()->topLevelItem(1)->text(1).toStdString(), "Bi");
    // Row numbers outside the list also give 0, so 0 does not tell a missing row from one without
    // an id.
    EXPECT_EQ(l.list->item_id(0), 0);
    EXPECT_EQ(l.list->item_id(9), 0);
}

TEST(ListBox, RowsAreTheFontsListRowHigh) {
    Lists l;
    // Two sizes are tried, so a fixed row height could not pass for both.
    for (double size : {9.0, 14.0}) {
        l.list->set(ui::Prop::FontSize, rt::Value(size));
        l.list->set(ui::Prop::ColumnWidths, rt::Value("100"));  // shows the rows again
        const int row = int(ui::list_row_height(ui::font_of(*l.list)));
        EXPECT_EQ(l.widget()->visualItemRect(l.widget()->topLevelItem(1)).height(), row) << size;
    }
}

TEST(ListBox, NoSelectionAtListIndexZero) {
    Lists l;
    l.list->set(ui::Prop::ListIndex, rt::Value(2));
    EXPECT_EQ(l.widget()->currentItem(), l.widget()->topLevelItem(1));
    l.list->set(ui::Prop::ListIndex, rt::Value(0));
    EXPECT_EQ(l.widget()->currentItem(), nullptr);
    EXPECT_TRUE(l.widget()->selectedItems().isEmpty());
    // Setting ListIndex from code raises no click event.
    EXPECT_TRUE(l.list->clicked.empty());
}

// Arrow, page, Home and End moves are clicks on the row reached; letters go
// to the KeyPress code only, and the mouse clicks as before.
TEST(ListBox, KeyMovesAreReportedAsClicks) {
    Lists l;
    struct Step {
        Qt::Key key;
        std::vector<int> clicked;
    };
    // Each step starts on the row the one before it reached, so their order matters. The first
    // Down starts with nothing chosen and lands on row 1; PageDown goes from row 1 to row 4, since
    // all four rows fit on one page.
    const Step steps[] = {
        {Qt::Key_Down, {1}}, {Qt::Key_Down, {2}},     {Qt::Key_End, {4}},    {Qt::Key_Up, {3}},
        {Qt::Key_Home, {1}}, {Qt::Key_PageDown, {4}}, {Qt::Key_PageUp, {1}}, {Qt::Key_K, {}},
        {Qt::Key_Up, {}},  // already at the top: no move, no click
    };
    for (const Step& s : steps) {
        l.list->clicked.clear();
        QTest::keyClick(l.widget(), s.key);
        EXPECT_EQ(l.list->clicked, s.clicked) << QTest::toString(s.key);
    }
    EXPECT_EQ(l.list->number(ui::Prop::ListIndex), 1);  // "K" searched no row
    // 5 is the code of the final Up: the key press is reported even though the selection did not
    // move.
    EXPECT_EQ(l.list->keys.back(), 5);
    EXPECT_EQ(ui::last_key(), 5);

    l.list->clicked.clear();
    const QRect third = l.widget()->visualItemRect(l.widget()->topLevelItem(2));
    // Only the height matters for finding the row; tree item 2 is row 3 for the control.
    QTest::mouseClick(l.widget()->viewport(), Qt::LeftButton, {}, QPoint(5, third.center().y()));
    EXPECT_EQ(l.list->clicked, std::vector<int>{3});
}

}  // namespace
