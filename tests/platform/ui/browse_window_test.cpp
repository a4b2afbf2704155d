// The browse window offscreen: a fixture's records with their deletion marks,
// by the deleted setting, opened beside the caller with the pointer kept.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>
#include <set>
#include <string>

#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "tests/support/gtest_responder.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"
#include "tests/support/case_printing.h"

namespace {

// The orders fixture, read in place, in its own work area for one test.
class OrdersOpen {
public:
    // Opens in whichever session is current and selects the new area, so a browse without an alias
    // finds this table.
    OrdersOpen() {
        table::Session& s = table::Session::current();
        area = s.use({test_files::fixture("orders.dbf"), "", 0, false, true});
        s.select(area);
    }
    // Closes the area in the current session, which must therefore still be the one the
    // constructor used.
    ~OrdersOpen() { table::Session::current().close(area); }
    table::Table* table() const { return table::Session::current().table(area); }
    int area = 0;
};

// The fixture has 40 records, 3 of them deleted, so hiding them leaves 37 rows and no marks.
struct DeletedCase {
    const char* name;
    bool hide_deleted;
    int rows;
    std::set<std::string> marked;  // record numbers of the rows with a mark
};

void PrintTo(const DeletedCase& c, std::ostream* os) {
    *os << c.name;
}

class BrowseRecords : public ::testing::TestWithParam<DeletedCase> {};

TEST_P(BrowseRecords, ShowsTheRecordsWithTheirDeletionMarks) {
    const DeletedCase c = GetParam();
    ui_test::ShowWindows show;
    OrdersOpen orders;
    ASSERT_GT(orders.area, 0);
    // The setting is changed only while the window opens and put back before the checks. The
    // hidden case still has to count 37 rows afterwards.
    const bool saved_deleted = rt::settings().deleted;
    rt::settings().deleted = c.hide_deleted;
    ASSERT_TRUE(orders.table()->go_to(5));

    auto window = ui::open_browse();
    rt::settings().deleted = saved_deleted;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->is_open());
    EXPECT_EQ(window->title(), "ORDERS");
    EXPECT_EQ(orders.table()->recno(), 5u);  // the pointer is left where it was

    auto* view = window->widget()->findChild<QTableView*>("browse_grid");
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* m = view->model();
    ASSERT_EQ(m->rowCount(), c.rows);
    // Column 0 is the deletion mark and the table's eight fields follow, so ORDERNO is column 1
    // and REMARK column 8.
    ASSERT_EQ(m->columnCount(), 9);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "ORDERNO");
    EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), "REMARK");
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "500001");
    EXPECT_EQ(m->data(m->index(0, 2)).toString(), "Peter Albers");
    // A memo field shows this word and not its text.
    EXPECT_EQ(m->data(m->index(0, 8)).toString(), "Memo");
    std::set<std::string> marked;
    // The vertical header carries record numbers, not row numbers, so the marks can be compared
    // with the expected records even when rows are missing.
    for (int row = 0; row < m->rowCount(); ++row) {
        const QString mark = m->data(m->index(row, 0)).toString();
        if (!mark.isEmpty()) {
            EXPECT_EQ(mark, "■");
            marked.insert(m->headerData(row, Qt::Vertical).toString().toStdString());
        }
    }
    EXPECT_EQ(marked, c.marked);
    // Rows count from 0, so record 5 is in row 4. With deleted record 4 hidden it moves up to row
    // 3.
    const int current = c.hide_deleted ? 3 : 4;  // the row of record 5
    EXPECT_EQ(m->headerData(current, Qt::Vertical).toString(), "5");
    EXPECT_TRUE(view->selectionModel()->isRowSelected(current, {}));

    window->close();
}

INSTANTIATE_TEST_SUITE_P(DeletedSetting, BrowseRecords,
                         ::testing::Values(DeletedCase{"Shown", false, 40, {"4", "17", "33"}},
                                           DeletedCase{"Hidden", true, 37, {}}),
                         test_cases::by_name);

TEST(Browse, StaysOpenWhenTheCallerDropsItsHandle) {
    ui_test::ShowWindows show;
    OrdersOpen orders;
    // The returned handle is gone at the end of this statement. The lock below can only succeed if
    // the open window is kept alive elsewhere.
    std::weak_ptr<ui::ToolWindow> weak = ui::open_browse({.title = "BROWSE"});
    ui::process_events();
    auto window = weak.lock();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), "BROWSE");
    window->close();
    // The test's own handle would keep the window from expiring, so it is dropped, and pending
    // events run before the check.
    window.reset();
    ui::process_events();
    EXPECT_TRUE(weak.expired());  // gone with its window
}

TEST(Browse, ShowsTheColumnsGivenAndIsWaitedForUntilClosed) {
    ui_test::ShowWindows show;
    OrdersOpen orders;
    // Each column pairs a heading with an expression that is evaluated for the row's record. The
    // third names a field that doesn't exist.
    auto window = ui::open_browse(
        {.columns = {{"No", "ORDERNO"}, {"Twice", "RECNO() * 2"}, {"Broken", "NOSUCH + 1"}}});
    ASSERT_NE(window, nullptr);
    auto* view = window->widget()->findChild<QTableView*>("browse_grid");
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* m = view->model();
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "No");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Twice");
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "500001");
    // Row 2 is record 3, so RECNO() * 2 gives 6.
    EXPECT_EQ(m->data(m->index(2, 2)).toString(), "6");
    // An expression that can't be evaluated leaves its cell empty and doesn't keep the window from
    // opening.
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "");

    bool closed_in_wait = false;
    // The wait below blocks, so the close is queued beforehand and runs once the wait handles
    // events.
    QTimer::singleShot(0, [&] { closed_in_wait = window->close(); });
    ui::wait_until_closed(*window);
    EXPECT_TRUE(closed_in_wait);
    EXPECT_FALSE(window->is_open());
    ui::wait_until_closed(*window);  // closed already: returns at once
}

struct ErrorCase {
    const char* name;
    const char* alias;
    bool open_table;
    int error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class BrowseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(BrowseErrors, RaiseTheEngineNumber) {
    const ErrorCase c = GetParam();
    ui_test::ShowWindows show;
    // Optional, so that a case can run with no table open; when there is one, it is closed at the
    // end of the test.
    std::optional<OrdersOpen> orders;
    if (c.open_table) orders.emplace();
    table::Session::current().select(c.open_table ? orders->area : 0);  // 0: a free area
    int error = 0;
    {
        rt::TryScope scope;
        try {
            // If nothing is raised, error stays 0 and the last check fails, whatever this call
            // returned.
            EXPECT_EQ(ui::open_browse({.alias = c.alias}), nullptr);
        } catch (const rt::RuntimeError& e) {
            error = e.number();
        }
    }
    EXPECT_EQ(error, c.error);
}

// An alias that isn't in use gives 13 even though a table is open in the current area; no alias
// and an empty area give 52.
INSTANTIATE_TEST_SUITE_P(Cases, BrowseErrors,
                         ::testing::Values(ErrorCase{"AliasNotInUse", "kunden", true, 13},
                                           ErrorCase{"NoTableInTheArea", "", false, 52}),
                         test_cases::by_name);

// With a responder in place the request is recorded and null comes back instead of a window.
// Neither alias nor title was given, so both are taken from the table in the current area.
TEST(Browse, ResponderRecordsTheAliasAndNothingOpens) {
    OrdersOpen orders;
    ui::GTestResponder r;
    EXPECT_EQ(ui::open_browse(), nullptr);
    ASSERT_EQ(r.seen(ui::DialogKind::Browse).size(), 1u);
    EXPECT_EQ(r.seen()[0].text, "ORDERS");
    EXPECT_EQ(r.seen()[0].title, "ORDERS");
}

}  // namespace
