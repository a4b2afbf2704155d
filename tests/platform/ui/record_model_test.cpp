// The lazy record model under grids and browse windows: a large table opens
// after reading a page of it, more rows come as the view asks, and closing
// the table leaves the rows read.
#include <gtest/gtest.h>

#include <QTableView>
#include <fstream>
#include <string>

#include "platform/table/table.h"
#include "platform/ui/record_model.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"

namespace {

// Checks that a grid, a bare record model and a browse window read a big table in pages and not as
// a whole. The table is generated once for the suite in a temporary folder, and each test opens it
// again in a work area of its own, standing on the first record. One test measures the cost by the
// kernel's count of read calls; the others ask for more rows, move the record pointer or close the
// table under the view.
constexpr int kRecords = 200000;

// The read calls this thread has made so far; a table opened shared reads
// each record with a call of its own.
int64_t read_calls() {
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    int64_t value = 0;
    // The file consists of pairs such as "syscr: 1234", so each turn reads a name and its number.
    // If it can't be opened or lacks the entry the result is -1, which the caller rules out before
    // it measures.
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return -1;
}

// A generated table of kRecords records, opened shared in an area of its own.
class LargeTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test_files::TempDir;
        path_ = dir_->path("large.dbf");
        table::Session& s = table::Session::current();
        rt::TryScope scope;
        s.create(path_, "large", {{"ID", 'I'}, {"NAME", 'C', 20}}, 0);
        table::Table* t = s.table();
        // One object serves all the inserts, its two properties overwritten each time. ID, the
        // number in NAME and the record number therefore agree, and the tests work out their
        // expected texts from that.
        rt::Object o;
        o.add_property("ID");
        o.add_property("NAME");
        for (int i = 1; i <= kRecords; ++i) {
            o.set_property("ID", rt::Value(i));
            o.set_property("NAME", rt::Value("Kunde " + std::to_string(i)));
            t->insert_from(o);
        }
        s.close();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        table::Session& s = table::Session::current();
        area_ = s.use({path_, "large", 0, false, true});
        ASSERT_GT(area_, 0);
        s.select(area_);
        ASSERT_TRUE(table()->go_top());
    }
    // The browse test closes this area itself, so this close may come second for the same number.
    void TearDown() override { table::Session::current().close(area_); }
    table::Table* table() const { return table::Session::current().table(area_); }

    // Static because the suite's setup fills them once for all tests, while area_ belongs to a
    // single test.
    static test_files::TempDir* dir_;
    static std::string path_;
    int area_ = 0;
};

test_files::TempDir* LargeTable::dir_ = nullptr;
std::string LargeTable::path_;

TEST_F(LargeTable, GridShowsItsFirstPageAfterReadingAFewHundredRecords) {
    auto form = ui::create_form<ui::Form>();
    form->show(0);
    auto* grid = form->add_object<ui::Grid>("grdLarge");
    grid->move(0, 0, 300, 400);
    ui::process_events();
    // Counted only after the empty form and grid have been shown and their events handled, so the
    // difference covers just the setting of RecordSource and the display that follows.
    const int64_t before = read_calls();
    ASSERT_GE(before, 0);
    grid->set(ui::Prop::RecordSource, rt::Value("large"));
    ui::process_events();
    const int64_t reads = read_calls() - before;
    EXPECT_LE(reads, 300);

    auto* view = static_cast<QTableView*>(grid->widget());
    QAbstractItemModel* rows = view->model();
    ASSERT_GT(rows->rowCount(), 0);
    EXPECT_LT(rows->rowCount(), 1000);
    EXPECT_EQ(rows->index(0, 1).data().toString(), "Kunde 1");
    EXPECT_EQ(view->currentIndex().row(), 0);
    EXPECT_EQ(table()->recno(), 1u);
    form->release();
}

TEST_F(LargeTable, RowsComeAsTheViewAsksAndThePointerStays) {
    ui::RecordModel model;
    model.reset({.alias = "large", .sources = {"NAME", "ID * 2"}, .titles = {"Name", "Doppelt"}});
    const int first = model.rowCount();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    ASSERT_GT(model.rowCount(), first);
    // The old row count is also the index of the first new row. Rows count from 0 and records from
    // 1: after a first page of 100 rows, row 100 would show "Kunde 101" and 202.
    EXPECT_EQ(model.index(first, 0).data().toString(),
              QString("Kunde %1").arg(first + 1));
    EXPECT_EQ(model.index(first, 1).data().toString().trimmed(), QString::number(2 * (first + 1)));
    EXPECT_EQ(model.record_of_row(first), uint32_t(first + 1));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
    // Reading further rows must leave the table's own record pointer where it was.
    EXPECT_EQ(table()->recno(), 1u);

    ASSERT_TRUE(table()->go_to(300));
    EXPECT_EQ(model.current_row(), 299);  // read on until found
    // Row 4 is the fifth record, as no record is left out here.
    model.move_pointer(4);
    EXPECT_EQ(table()->recno(), 5u);
}

TEST_F(LargeTable, BrowseKeepsTheRowsReadWhenTheTableCloses) {
    ui_test::ShowWindows show;
    auto window = ui::open_browse();
    ASSERT_NE(window, nullptr);
    auto* view = window->widget()->findChild<QTableView*>("browse_grid");
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* rows = view->model();
    const int read = rows->rowCount();
    ASSERT_GT(read, 0);
    ASSERT_LT(read, kRecords);

    table::Session::current().close(area_);
    ui::process_events();
    // With the table gone the model must report that nothing more can be fetched, and a fetch made
    // all the same must add no rows.
    EXPECT_FALSE(rows->canFetchMore({}));
    rows->fetchMore({});
    EXPECT_EQ(rows->rowCount(), read);
    // NAME is in column 2 of the browse window, whereas the grid above has it in column 1.
    EXPECT_EQ(rows->index(0, 2).data().toString(), "Kunde 1");
    EXPECT_EQ(rows->headerData(read - 1, Qt::Vertical).toString(), QString::number(read));
    // Scrolling to the end is what makes a view ask its model for more rows, so this does it once
    // with the table closed.
    view->scrollToBottom();
    ui::process_events();
    window->close();
}

}  // namespace
