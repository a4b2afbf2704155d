// The grid beyond its rows: colour rules evaluated per row on that row's
// record, header pictures and fonts, the current row following the pointer
// when code moves it, the row and column change events, the hit test on
// known geometry, drags begun by code and dropped on the grid, and handlers
// bound to another object's events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/drag.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/row_rule.h"
#include "platform/ui/ui.h"
#include "tests/support/mouse_clicks.h"
#include "tests/support/people_table.h"

namespace {

// Gives each grid test a new form whose two-column grid shows the people table, acts on it through
// the grid, the table or the Qt view, and reads the result back through another of the three.
// Indexes differ between them: the model counts rows and columns from 0, while records and the
// grid's own rows and columns count from 1. The grid subclass logs the events it receives, so the
// tests can check their order and their absence. Tests that depend on focus or on pixels show the
// form first. The last test needs no grid and checks handlers bound to a text box.
constexpr double kRed = 255, kGreen = 65280, kBlue = 16711680;

// Records what reaches the grid's events.
class LoggingGrid : public ui::Grid {
public:
    std::vector<std::string> log;
    std::vector<ui::GridHit> drops;
    // Grows together with drops, but the drag test clears only drops between its cases, so it
    // reads the last entry here rather than the first.
    std::vector<ui::Object*> dropped;

protected:
    // The argument is the column being left, while the after event gets the column reached: a move
    // from column 1 to column 2 logs "before 1", then "after 2".
    void on_before_row_col_change(int column) override {
        log.push_back("before " + std::to_string(column));
    }
    void on_after_row_col_change(int column) override {
        log.push_back("after " + std::to_string(column));
    }
    void on_dbl_click() override { log.push_back("dblclick"); }
    // Runs the hit test inside the event, so the stored part and row also show that x and y arrive
    // in the coordinates hit_test expects.
    void on_drag_drop(ui::Object& source, double x, double y) override {
        dropped.push_back(&source);
        drops.push_back(hit_test(x, y));
    }
};

class GridForm : public ui::Form {
public:
    GridForm() {
        set(ui::Prop::AutoCenter, rt::Value(false));
        move(30, 30, 500, 400);
        grid = add_object<LoggingGrid>("grdPeople");
        // Covers 10 to 310 across and 10 to 210 down in the form, so the hit test's point (5, 5)
        // lies outside it and the button at 350 does not overlap it.
        grid->move(10, 10, 300, 200);
        grid->set(ui::Prop::ColumnCount, rt::Value(2));
        grid->set(ui::Prop::RowHeight, rt::Value(20.0));
        grid->set(ui::Prop::HeaderHeight, rt::Value(25.0));
        grid->set(ui::Prop::RecordSource, rt::Value("people"));
        button = add_object<ui::CommandButton>("cmdDrag");
        button->move(350, 10, 60, 25);
    }
    LoggingGrid* grid;
    ui::CommandButton* button;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<GridForm>();
        grid = form->grid;
        // The cast is unchecked and holds only while the grid's widget is a QTableView.
        view = static_cast<QTableView*>(grid->widget());
    }
    void TearDown() override { form->release(); }

    // Asks the model directly, so no paint is needed. An invalid answer means the cell leaves that
    // role to the view's default.
    QVariant look(int row, int column, int role) const {
        return view->model()->index(row, column).data(role);
    }
    // A point inside a cell of the view, in the form's pixels.
    QPoint form_point_of_cell(int row, int column) const {
        // Cell positions are relative to the viewport, which begins after the headers; mapping
        // from the viewport adds the headers' and the grid's offsets. The 4 pixels keep the point
        // off the cell's edge.
        const QPoint inside(view->columnViewportPosition(column) + 4,
                            view->rowViewportPosition(row) + 4);
        return view->viewport()->mapTo(form->widget(), inside);
    }
    // The record marks are the view's vertical header, so the point is taken from the section's
    // position there and not from a cell.
    QPoint form_point_of_mark(int row) const {
        QHeaderView* marks = view->verticalHeader();
        return marks->mapTo(form->widget(), QPoint(4, marks->sectionViewportPosition(row) + 4));
    }

    // Constructed with the fixture, before SetUp creates the form whose grid names this table as
    // its source, and destroyed only after TearDown has released that form.
    test_tables::PeopleTable people;
    std::shared_ptr<GridForm> form;
    LoggingGrid* grid = nullptr;
    QTableView* view = nullptr;
};

TEST_F(GridTest, ColourRulesAreEvaluatedOnEachRowsRecord) {
    const auto columns = grid->columns();
    // A rule given as text is evaluated as an expression. Model row 1 is record 2 and gets 255;
    // the other rows get 65280.
    columns[0]->set(ui::Prop::DynamicBackColor, rt::Value("IIF(RECNO() = 2, 255, 65280)"));
    table::Table* t = people.table();
    // A rule given as code reads whatever record is current when it is called, so its answers are
    // right only if the pointer stands on the painted row's record at that moment.
    columns[1]->set(
        ui::Prop::DynamicForeColor, ui::RowRule::make([t] {
            return rt::Value(t->field("CITY").as_text().starts_with("Bonn") ? kBlue : kRed);
        }));
    // Record 4 is none of the rows read below, which are records 1, 2 and 5. A rule evaluated on
    // the current record would give model row 1 green instead of red.
    ASSERT_TRUE(t->go_to(4));
    struct RowColours {
        int row;
        double back, fore;
    };
    for (const RowColours& r :
         {RowColours{0, kGreen, kRed}, RowColours{1, kRed, kBlue}, RowColours{4, kGreen, kRed}}) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(look(r.row, 0, Qt::BackgroundRole).value<QBrush>().color(), ui::qt_color(r.back));
        EXPECT_EQ(look(r.row, 1, Qt::ForegroundRole).value<QBrush>().color(), ui::qt_color(r.fore));
        EXPECT_FALSE(look(r.row, 1, Qt::BackgroundRole).isValid());  // no rule
    }
    EXPECT_EQ(t->recno(), 4u);  // every rule's walk put the pointer back

    columns[0]->set(ui::Prop::DynamicBackColor, rt::Value(""));
    EXPECT_FALSE(look(1, 0, Qt::BackgroundRole).isValid());
    columns[0]->set(ui::Prop::DynamicBackColor, rt::Value("nosuchfield + 1"));
    EXPECT_FALSE(look(1, 0, Qt::BackgroundRole).isValid());  // a failing rule paints the default
}

// A cell control whose back colour is read per row: the record's number.
class RowReadingBox : public ui::TextBox {
public:
    explicit RowReadingBox(table::Table* t) {
        // The function runs at each read of the property, so the colour follows the record current
        // at that read.
        on_access("BackColor", [t] { return rt::Value(double(t->recno())); });
    }
};

TEST_F(GridTest, AColumnDrawingEveryRowReadsItsControlOnEachRow) {
    const auto columns = grid->columns();
    // Both columns get the same control, so the difference seen below comes from Sparse alone.
    for (ui::Column* c : columns) c->add_object<RowReadingBox>("Text1", people.table());
    columns[1]->set(ui::Prop::Sparse, rt::Value(false));
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(look(row, 0, Qt::BackgroundRole).isValid());  // sparse: the view's own
        EXPECT_EQ(look(row, 1, Qt::BackgroundRole).value<QBrush>().color(), ui::qt_color(row + 1));
    }
    // The column's rule wins over its control's colour: the box would give 3 for model row 2, the
    // rule gives 255.
    columns[1]->set(ui::Prop::DynamicBackColor, rt::Value("255"));
    EXPECT_EQ(look(2, 1, Qt::BackgroundRole).value<QBrush>().color(), ui::qt_color(kRed));
}

TEST_F(GridTest, CellSelectionOffRefusesTheCellsTheFocus) {
    auto* cell = grid->columns()[0]->add_object<ui::TextBox>("Text1");
    form->show(0);
    ASSERT_TRUE(cell->set_focus());
    // Takes the focus away from the cell, so that the refusal below is of a new request and not of
    // a focus already held.
    ASSERT_TRUE(form->button->set_focus());
    grid->set(ui::Prop::AllowCellSelection, rt::Value(false));
    EXPECT_FALSE(cell->set_focus());
    grid->set(ui::Prop::AllowCellSelection, rt::Value(true));
    EXPECT_TRUE(cell->set_focus());
}

TEST_F(GridTest, HeadersShowTheirPictureAndBoldOrUnderlinedFont) {
    ui::Header* header = grid->columns()[1]->header();
    auto header_look = [&](int role) { return view->model()->headerData(1, Qt::Horizontal, role); };
    EXPECT_FALSE(header_look(Qt::DecorationRole).isValid());
    header->set(ui::Prop::Picture, rt::Value("..\\bmps\\fopend.bmp"));
    EXPECT_FALSE(header_look(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_FALSE(header_look(Qt::FontRole).value<QFont>().bold());
    header->set(ui::Prop::FontBold, rt::Value(true));
    EXPECT_TRUE(header_look(Qt::FontRole).value<QFont>().bold());
    // Bold and underline are set separately on one font, so turning on the first must leave the
    // second off.
    EXPECT_FALSE(header_look(Qt::FontRole).value<QFont>().underline());
    header->set(ui::Prop::FontUnderline, rt::Value(true));
    EXPECT_TRUE(header_look(Qt::FontRole).value<QFont>().underline());
    header->set(ui::Prop::Picture, rt::Value(""));
    EXPECT_FALSE(header_look(Qt::DecorationRole).isValid());
}

TEST_F(GridTest, TheCurrentRowFollowsAPointerMovedByCode) {
    table::Table* t = people.table();
    EXPECT_EQ(grid->active_row(), 1);
    ASSERT_TRUE(t->go_to(4));
    EXPECT_EQ(grid->active_row(), 4);
    EXPECT_TRUE(grid->log.empty());  // no change events for the pointer's own moves

    form->show(0);
    ASSERT_TRUE(t->go_to(2));
    // Grabbing renders the view at once, without the event loop, so the current index must have
    // caught up by the end of this call: record 2 is model row 1.
    view->grab();  // a paint
    EXPECT_EQ(view->currentIndex().row(), 1);
    t->go_bottom();
    // One step past the last record leaves the pointer on no record, which active_row reports as
    // 0.
    t->skip(1);
    EXPECT_EQ(grid->active_row(), 0);  // at the end no row is current
}

TEST_F(GridTest, MovesToAnotherCellRaiseTheChangeEventsAndMoveThePointer) {
    view->setCurrentIndex(view->model()->index(2, 1));  // as the user does
    EXPECT_EQ(grid->log, (std::vector<std::string>{"before 1", "after 2"}));
    EXPECT_EQ(people.table()->recno(), 3u);
    // Cleared before the form is shown, so the comparison below also requires that showing it
    // raises no change event.
    grid->log.clear();
    form->show(0);
    // Counts from 1 in both arguments: row 5, column 1 is the model's (4, 0) and record 5.
    grid->activate_cell(5, 1);
    EXPECT_EQ(grid->log, (std::vector<std::string>{"before 2", "after 1"}));
    EXPECT_EQ(people.table()->recno(), 5u);
    EXPECT_EQ(grid->active_column(), 1);
}

TEST_F(GridTest, ADoubleClickOnTheCellsIsTheGrids) {
    form->show(0);
    // An item view receives its mouse input on the viewport, and the cell positions used here are
    // relative to it as well.
    QWidget* cells = view->viewport();
    const QPointF at(view->columnViewportPosition(0) + 4, view->rowViewportPosition(1) + 4);
    QMouseEvent click(QEvent::MouseButtonDblClick, at, cells->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cells, &click);
    // Counts this entry alone, since a click on another row may log row changes too; a count of 2
    // would mean the event was raised twice.
    EXPECT_EQ(std::count(grid->log.begin(), grid->log.end(), "dblclick"), 1);
}

// Notes the record under the pointer at each MouseDown.
class PressedBox : public ui::TextBox {
public:
    explicit PressedBox(table::Table* t) : t_(t) {}
    std::vector<uint32_t> pressed;

protected:
    void on_mouse_down(int, int, double, double) override { pressed.push_back(t_->recno()); }

private:
    table::Table* t_;
};

TEST_F(GridTest, APressOnACellIsTheMouseDownOfAControlDrawnInEveryRow) {
    const auto columns = grid->columns();
    auto* sparse = columns[0]->add_object<PressedBox>("Text1", people.table());
    auto* drawn = columns[1]->add_object<PressedBox>("Text1", people.table());
    columns[1]->set(ui::Prop::Sparse, rt::Value(false));
    form->show(0);
    const auto press = [&](int row, int column) { ui_test::click_cell(view, row, column); };
    press(3, 1);
    press(3, 1);  // the current cell again
    press(1, 1);
    // Column 1 is still sparse, so its box hears nothing, yet the click makes record 3 and column
    // 1 current.
    press(2, 0);
    // Model rows 3, 3 and 1 are records 4, 4 and 2, so the pointer has moved before the box gets
    // its event, and pressing the current cell counts again.
    EXPECT_EQ(drawn->pressed, (std::vector<uint32_t>{4, 4, 2}));
    EXPECT_TRUE(sparse->pressed.empty());
    EXPECT_EQ(grid->active_column(), 1);
    EXPECT_EQ(people.table()->recno(), 3u);
}

TEST_F(GridTest, HitTestNamesThePartRowAndColumnAtAPoint) {
    form->show(0);
    const QPoint header = view->horizontalHeader()->mapTo(
        form->widget(), QPoint(view->columnViewportPosition(1) + 4, 4));
    const QPoint cell = form_point_of_cell(2, 0);
    const QPoint mark = form_point_of_mark(3);
    // Three row heights below a point in the last row: 25 + 80 + 4 + 60 is about 169 of the grid's
    // 200 pixels, so the point is on the empty area and still inside the grid.
    const QPoint below = form_point_of_cell(4, 0) + QPoint(0, 3 * 20);
    struct Case {
        const char* name;
        QPoint at;
        ui::GridPart part;
        int row, column;
    };
    // The expected numbers count from 1, and 0 means none: a header has a column but no row, a
    // record mark a row but no column.
    for (const Case& c : {Case{"header", header, ui::GridPart::Header, 0, 2},
                          Case{"cell", cell, ui::GridPart::Cell, 3, 1},
                          Case{"record mark", mark, ui::GridPart::RecordMark, 4, 0},
                          Case{"below the rows", below, ui::GridPart::Other, 0, 0},
                          Case{"outside", QPoint(5, 5), ui::GridPart::Outside, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const ui::GridHit hit = grid->hit_test(c.at.x(), c.at.y());
        EXPECT_EQ(hit.part, c.part);
        EXPECT_EQ(hit.row, c.row);
        EXPECT_EQ(hit.column, c.column);
    }
}

TEST_F(GridTest, ADragBegunByCodeDropsOnTheObjectUnderThePointer) {
    form->show(0);
    form->button->set(ui::Prop::DragIcon, rt::Value("..\\bmps\\nosuch.cur"));
    struct Case {
        const char* name;
        QPoint at;
        ui::GridPart part;
        int row;
    };
    for (const Case& c :
         {Case{"data cell", form_point_of_cell(1, 1), ui::GridPart::Cell, 2},
          Case{"record mark", form_point_of_mark(4), ui::GridPart::RecordMark, 5}}) {
        SCOPED_TRACE(c.name);
        grid->drops.clear();
        // The argument picks the step: 1 begins the drag, 2 drops at the pointer, 0 cancels.
        form->button->drag(1);
        EXPECT_EQ(ui::dragged_object(), form->button);
        // The drop finds its target from the real pointer position, so the cursor has to be there,
        // in screen coordinates, before drag(2).
        QCursor::setPos(form->widget()->mapToGlobal(c.at));
        form->button->drag(2);
        EXPECT_EQ(ui::dragged_object(), nullptr);
        ASSERT_EQ(grid->drops.size(), 1u);
        EXPECT_EQ(grid->dropped.back(), form->button);
        EXPECT_EQ(grid->drops[0].part, c.part);
        EXPECT_EQ(grid->drops[0].row, c.row);
    }
    form->button->drag(1);
    form->button->drag(0);  // cancelled: no drop
    EXPECT_EQ(ui::dragged_object(), nullptr);
    // Still the single drop of the last loop pass, as the list is cleared only when a pass begins.
    EXPECT_EQ(grid->drops.size(), 1u);
}

TEST_F(GridTest, ScrollingByAPageMovesTheRowsShown) {
    // Leaves about 55 pixels under the 25 pixel header, too few for five rows of 20, so the view
    // has something to scroll.
    grid->set_height(80);
    form->show(0);
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    grid->scroll_page(true);
    EXPECT_GT(bar->value(), 0);
    grid->scroll_page(false);
    EXPECT_EQ(bar->value(), 0);
}

TEST(EventBinding, HandlersRunAfterTheEventWhileBoundAndTheirOwnerLives) {
    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::TextBox>("txtName");
    auto* owner = form->add_object<ui::Custom>("cusOwner");
    auto* other = form->add_object<ui::Custom>("cusOther");
    std::vector<std::string> log;
    ui::bind_event(*box, "GotFocus", *owner, [&] { log.push_back("owner"); });
    // Event names match whatever their case, so this joins the first handler on the same event and
    // runs after it, in the order of binding.
    ui::bind_event(*box, "gotfocus", *other, [&] { log.push_back("other"); });
    ui::bind_event(*box, "LostFocus", *owner, [&] { log.push_back("lost"); });
    box->got_focus();
    EXPECT_EQ(log, (std::vector<std::string>{"owner", "other"}));
    EXPECT_EQ(ui::bound_handlers(*box), 3);
    log.clear();
    // Removing the owner ends its binding, while the two handlers of the remaining owner stay.
    form->remove_object("cusOther");
    box->got_focus();
    box->lost_focus();
    EXPECT_EQ(log, (std::vector<std::string>{"owner", "lost"}));
    ui::unbind_events(*box);
    EXPECT_EQ(ui::bound_handlers(*box), 0);
    log.clear();
    box->got_focus();
    EXPECT_TRUE(log.empty());
    form->release();
}

}  // namespace
