// Combo and list boxes: the open list and its row count, columns put into a
// row, the text in a combo box's edit field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>

#include "platform/ui/ui.h"

namespace {

struct Boxes {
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

INSTANTIATE_TEST_SUITE_P(Rows, DisplayCount,
                         ::testing::Values(DisplayCountCase{15, 15}, DisplayCountCase{3, 3},
                                           DisplayCountCase{0, 7}));

TEST(ComboBox, ShowsTheToolkitsSevenRowsByDefault) {
    Boxes b;
    EXPECT_EQ(b.combo->number(ui::Prop::DisplayCount), 0);
    EXPECT_EQ(b.widget()->maxVisibleItems(), 7);
}

TEST(ComboBox, DisplayValueIsTheTypedTextOrTheChosenRow) {
    Boxes b;
    b.combo->set_value(rt::Value("Birne"));
    EXPECT_EQ(b.combo->display_value(), "Birne");
    b.widget()->lineEdit()->clear();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "Pflaume");
    QApplication::sendEvent(b.widget()->lineEdit(), &key);
    EXPECT_EQ(b.combo->display_value(), "Pflaume");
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
        if (l == b.list)
            for (const char* text : {"Apfel", "Birne", "Kirsche"}) l->add_item(text);
        l->set_list(GetParam().row, GetParam().column, "rot");
        EXPECT_EQ(l->list(2, 2), GetParam().second_column_of_row_2) << l->name();
        EXPECT_EQ(l->list(2, 1), "Birne") << l->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, SetList,
                         ::testing::Values(SetListCase{"second_column", 2, 2, "rot"},
                                           SetListCase{"past_the_column_count", 2, 3, ""},
                                           SetListCase{"past_the_rows", 4, 2, ""},
                                           SetListCase{"other_row", 1, 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
