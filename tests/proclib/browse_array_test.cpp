// BrowArray offscreen: the columns and rows the browse window shows while the
// call waits for it to close, the cursor, the current table and the array's
// shape afterwards.
#include "proclib/browse_array.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"
#include "tests/proclib/array_values.h"
#include "tests/support/fixture_files.h"

namespace {

using proclib_test::array_of;
using proclib_test::list_of;
using rt::Value;

// The grid of the browse window up now, as rows of cell texts under the titles.
struct Shown {
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
};

Shown shown_grid() {
    Shown shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != "browse_window" || !w->isVisible()) continue;
        auto* view = w->findChild<QTableView*>("browse_grid");
        if (!view) continue;
        QAbstractItemModel* m = view->model();
        for (int c = 1; c < m->columnCount(); ++c)
            shown.titles.push_back(m->headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < m->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 1; c < m->columnCount(); ++c)
                row.push_back(m->data(m->index(r, c)).toString().toStdString());
            shown.rows.push_back(row);
        }
        w->close();
    }
    return shown;
}

class BrowArray : public ::testing::Test {
protected:
    void SetUp() override {
        session.make_current();
        area = session.create(dir.path("keep.dbf"), "KEEP", {{"CODE", 'C', 4}}, 0);
        ASSERT_GT(area, 0);
        ASSERT_TRUE(session.select(area));
    }
    void TearDown() override { table::Session::default_session().make_current(); }

    // Runs BrowArray, reading the window once it is up and closing it.
    Shown browse(const Value& array, bool keep) {
        Shown shown;
        QTimer::singleShot(0, [&] { shown = shown_grid(); });
        QTimer guard;  // a window that was never read would keep the call waiting
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the browse window was not read";
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "browse_window") w->close();
        });
        guard.start(20000);
        EXPECT_TRUE(proclib::BrowArray(array, Value(keep)));
        return shown;
    }

    ui_test::ShowWindows show;
    test_files::TempDir dir;
    table::Session session;
    int area = 0;
};

TEST_F(BrowArray, AOneDimensionalArrayIsOneColumnAndKeepsItsShape) {
    const Value a = list_of({"a", "b", "c", "d", "e"});
    const Shown shown = browse(a, false);
    EXPECT_EQ(shown.titles, std::vector<std::string>{"A"});
    EXPECT_EQ(shown.rows,
              (std::vector<std::vector<std::string>>{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}}));
    EXPECT_FALSE(a.as_array()->two_dimensional());
    EXPECT_EQ(a.as_array()->count(), 5u);
    EXPECT_EQ(session.current_area(), area);
    EXPECT_EQ(session.area_of("BrowArray"), 0);
}

TEST_F(BrowArray, ATwoDimensionalArrayShowsAColumnPerArrayColumn) {
    const Value a = array_of(2, 3, {1, "x", true, 2, "y", false});
    const Shown shown = browse(a, true);
    EXPECT_EQ(shown.titles, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(shown.rows,
              (std::vector<std::vector<std::string>>{{"1", "x", ".T."}, {"2", "y", ".F."}}));
    EXPECT_EQ(session.current_area(), area);
    const int cursor = session.area_of("BrowArray");
    ASSERT_GT(cursor, 0);  // kept
    EXPECT_EQ(session.table(cursor)->record_count(), 2u);
    EXPECT_EQ(browse(a, false).rows.size(), 2u);  // the kept cursor is made anew
    EXPECT_EQ(session.area_of("BrowArray"), 0);
}

TEST_F(BrowArray, NothingIsShownWithoutAFirstElement) {
    EXPECT_FALSE(proclib::BrowArray(Value(std::make_shared<rt::Array>(0, 0))));
    EXPECT_FALSE(proclib::BrowArray(Value("no array")));
}

}  // namespace
