// Controls over tables offscreen: a text box bound to a field writes into the
// file, combo and list boxes list the records of an alias or a field list, a
// grid follows the record pointer and moves it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <filesystem>
#include <string>

#include "platform/table/table.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"
#include "tests/support/case_printing.h"
#include "tests/support/typing.h"

namespace {

// Runs text boxes, list controls and a grid against the fixture tables customers and orders and
// compares what they show and write with the records. OpenTable makes its table's area the current
// one, so unqualified names in the controls mean that table until another is opened, and closes
// the area when it goes out of scope; the tests release their form before that. Field texts can
// end in blanks, which trimmed cuts off before a comparison; a value that is not text becomes an
// empty string.
std::string trimmed(const rt::Value& v) {
    std::string s = v.is_text() ? v.as_text() : std::string();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A table in a work area of its own for one test: a fixture read in place,
// or a writable copy of it in a temporary folder.
class OpenTable {
public:
    OpenTable(const std::string& name, bool copy) {
        std::string path =
            copy ? dir_.copy_fixture(name + ".dbf") : test_files::fixture(name + ".dbf");
        table::Session& s = table::Session::current();
        // The last flag is the reverse of copy: true for a fixture read in place, false for the
        // copy that a test may write to.
        area = s.use({path, "", 0, true, !copy});
        s.select(area);
    }
    // The body runs before the members are destroyed, so the table is closed while dir_ still
    // exists.
    ~OpenTable() { table::Session::current().close(area); }
    table::Table* table() const { return table::Session::current().table(area); }
    const test_files::TempDir& dir() const { return dir_; }
    // Above 0 once the table is open, which the tests assert first. A test may store a new number
    // here after reopening the table, and the destructor then closes that one.
    int area = 0;

private:
    test_files::TempDir dir_;
};

// One source names its table and the other does not, so both ways of finding a field are covered.
// The form can also be created with no table open, as the second test does.
class CustomerForm : public ui::Form {
public:
    CustomerForm() {
        name = add_object<ui::TextBox>("txtName");
        name->set(ui::Prop::ControlSource, rt::Value("customers.name"));
        balance = add_object<ui::TextBox>("txtBalance");
        balance->set(ui::Prop::ControlSource, rt::Value("balance"));  // the current area's
        balance->set(ui::Prop::TabIndex, rt::Value(2));
    }
    ui::TextBox* name;
    ui::TextBox* balance;
};

TEST(TableBinding, TextBoxReadsTheCurrentRecordAndWritesTheFieldWhenLeft) {
    OpenTable customers("customers", true);
    ASSERT_GT(customers.area, 0);
    ASSERT_TRUE(customers.table()->go_to(2));
    auto form = ui::create_form<CustomerForm>();
    form->show(0);
    form->refresh();
    EXPECT_EQ(trimmed(form->name->value()), "Meier");
    EXPECT_DOUBLE_EQ(form->balance->value().as_number(), 20061.59);

    form->name->set_focus();
    typing::type_over(*form->name, "Schulze");
    EXPECT_EQ(trimmed(customers.table()->field("NAME")), "Meier");  // not before leaving
    // Moving the focus to the other box is what writes "Schulze" into the field.
    form->balance->set_focus();
    EXPECT_EQ(trimmed(customers.table()->field("NAME")), "Schulze");
    typing::type_over(*form->balance, "99.5");
    // Back to the first box, so that the balance box is left too and 99.5 gets written.
    form->name->set_focus();
    form->release();

    // The values are in the file: read back after closing and opening again.
    const std::string path = customers.table()->path();
    // The path was fetched before this close because table() looks the table up by its open area.
    // The area returned next goes back into customers.area for the destructor to close.
    table::Session::current().close(customers.area);
    customers.area = table::Session::current().use({path, "", 0, true, true});
    ASSERT_GT(customers.area, 0);
    ASSERT_TRUE(customers.table()->go_to(2));
    EXPECT_EQ(trimmed(customers.table()->field("NAME")), "Schulze");
    EXPECT_DOUBLE_EQ(customers.table()->field("BALANCE").as_number(), 99.5);
    // The neighbouring record must keep its name, which shows that the write went to record 2
    // alone.
    ASSERT_TRUE(customers.table()->go_to(1));
    EXPECT_EQ(trimmed(customers.table()->field("NAME")), "Müller");
}

TEST(TableBinding, ASourceNamingNoOpenTableReadsNothing) {
    auto form = ui::create_form<CustomerForm>();
    form->name->set_value(rt::Value("kept"));
    form->refresh();
    EXPECT_EQ(form->name->value().as_text(), "kept");
    form->release();
}

// With type 2 the source is an alias whose fields are listed from the first one on; with type 6 it
// is a list of fields, with or without the table's name. An expected text is empty where the list
// has no such row or column.
struct RowSourceCase {
    const char* name;
    int type;
    const char* source;
    int column_count;
    bool hide_deleted;
    int rows;
    std::string first, first_second_column, last;
};

void PrintTo(const RowSourceCase& c, std::ostream* os) {
    *os << c.name;
}

class ListRowSource : public ::testing::TestWithParam<RowSourceCase> {};

TEST_P(ListRowSource, ListsTheRecordsOfTheWorkArea) {
    const RowSourceCase c = GetParam();
    OpenTable orders("orders", false);
    ASSERT_GT(orders.area, 0);
    ASSERT_TRUE(orders.table()->go_to(7));
    // The setting is shared by the whole run. Only EXPECT checks stand between here and the
    // restore, since a failing ASSERT would return early and leave the setting changed for later
    // tests.
    const bool saved = rt::settings().deleted;
    rt::settings().deleted = c.hide_deleted;
    auto form = ui::create_form<ui::Form>();
    // The casts to the common base let one loop put both kinds of control through the same steps.
    for (ui::ListControl* list :
         {static_cast<ui::ListControl*>(form->add_object<ui::ComboBox>("cbo")),
          static_cast<ui::ListControl*>(form->add_object<ui::ListBox>("lst"))}) {
        list->set(ui::Prop::ColumnCount, rt::Value(c.column_count));
        list->set(ui::Prop::RowSourceType, rt::Value(c.type));
        // Set last, when the column count and the type that say how to read it are in place.
        list->set(ui::Prop::RowSource, rt::Value(c.source));
        EXPECT_EQ(list->list_count(), c.rows);
        EXPECT_EQ(list->list(1), c.first);
        EXPECT_EQ(list->list(1, 2), c.first_second_column);
        // Rows count from 1, so the row count is also the number of the last row. For an alias not
        // in use this asks for row 0 and expects an empty text.
        EXPECT_EQ(list->list(c.rows), c.last);
    }
    rt::settings().deleted = saved;
    EXPECT_EQ(orders.table()->recno(), 7u);  // the pointer stays
    form->release();
}

// The table has 40 records, 3 of them deleted, which leaves 37 when those are hidden; the last
// one, 500040, is listed either way. A column count of 0 still lists the first column. The first
// field list turns the table's order round, so the name comes before the number.
INSTANTIATE_TEST_SUITE_P(
    Sources, ListRowSource,
    ::testing::Values(
        RowSourceCase{"alias", 2, "orders", 2, false, 40, "500001", "Peter Albers", "500040"},
        RowSourceCase{"alias_one_column", 2, "orders", 0, false, 40, "500001", "", "500040"},
        RowSourceCase{"alias_hiding_deleted", 2, "orders", 1, true, 37, "500001", "", "500040"},
        RowSourceCase{"fields", 6, "orders.custname,orderno", 2, false, 40, "Peter Albers",
                      "500001", "Bernd Graf"},
        RowSourceCase{"fields_of_current_area", 6, "orderno", 1, false, 40, "500001", "", "500040"},
        RowSourceCase{"alias_not_in_use", 2, "nosuch", 1, false, 0, "", "", ""}),
    test_cases::by_name);

TEST(TableBinding, ComboValueFollowsTheBoundColumnOfAnAliasRowSource) {
    OpenTable customers("customers", false);
    ASSERT_GT(customers.area, 0);
    auto form = ui::create_form<ui::Form>();
    auto* combo = form->add_object<ui::ComboBox>("cboCustomer");
    combo->set(ui::Prop::ColumnCount, rt::Value(2));
    combo->set(ui::Prop::ColumnWidths, rt::Value("0,120"));
    combo->set(ui::Prop::BoundColumn, rt::Value(1));
    combo->set(ui::Prop::RowSourceType, rt::Value(2));
    combo->set(ui::Prop::RowSource, rt::Value("customers"));
    // The value is looked up in the bound first column, although that column has no width and
    // can't be seen. It matches the third record, and the box shows that record's second column.
    combo->set_value(rt::Value("1003"));
    EXPECT_EQ(combo->number(ui::Prop::ListIndex), 3);
    auto* box = static_cast<QComboBox*>(combo->widget());
    EXPECT_EQ(box->currentText(), "meyer");  // the first column has width 0
    form->release();
}

TEST(TableBinding, GridRowsFollowTheRecordPointerAndMoveIt) {
    OpenTable orders("orders", false);
    ASSERT_GT(orders.area, 0);
    const bool saved = rt::settings().deleted;
    // Switched on before the grid gets its source, so the rows are read without the deleted
    // records.
    rt::settings().deleted = true;
    auto form = ui::create_form<ui::Form>();
    auto* grid = form->add_object<ui::Grid>("grdOrders");
    grid->set(ui::Prop::RecordSource, rt::Value("orders"));
    auto* view = static_cast<QTableView*>(grid->widget());
    QAbstractItemModel* rows = view->model();
    auto cell = [&](int row, int column) { return rows->index(row, column).data().toString(); };
    ASSERT_EQ(rows->rowCount(), 37);  // records 4, 17 and 33 are deleted
    ASSERT_EQ(grid->columns().size(), 8u);
    EXPECT_EQ(grid->columns()[0]->find("Header1")->caption(), "ORDERNO");
    EXPECT_EQ(rows->headerData(0, Qt::Horizontal).toString(), "ORDERNO");
    EXPECT_EQ(cell(0, 1), "Peter Albers");
    EXPECT_EQ(cell(0, 7), "Memo");
    EXPECT_EQ(view->currentIndex().row(), 0);

    // Of the records before 10 only number 4 is deleted, so record 10 is the ninth row, which is
    // index 8.
    ASSERT_TRUE(orders.table()->go_to(10));
    grid->refresh();
    EXPECT_EQ(view->currentIndex().row(), 8);  // the ninth row shown
    EXPECT_EQ(grid->record_of_row(8), 10u);

    view->setCurrentIndex(rows->index(3, 0));  // as the user moves to the fourth row
    // Row 3 is record 5 and not 4, because the deleted record 4 has no row.
    EXPECT_EQ(orders.table()->recno(), 5u);

    auto* custname = grid->columns()[1];
    // An expression's unqualified names read the record source, whichever area is current.
    custname->set(ui::Prop::ControlSource, rt::Value("UPPER(custname)"));
    // Opening this table makes its area the current one. The refresh must still evaluate custname
    // in orders, keep the row chosen above, and leave customers current afterwards.
    OpenTable customers("customers", false);
    const int current = table::Session::current().current_area();
    grid->refresh();
    EXPECT_EQ(cell(0, 1), "PETER ALBERS");
    EXPECT_EQ(view->currentIndex().row(), 3);
    EXPECT_EQ(table::Session::current().current_area(), current);
    rt::settings().deleted = saved;
    form->release();
}

}  // namespace
