// The ordered grid on the framework's columns, over five rows A ... E with a
// running number: its settings and members, the renumbering at creation,
// drags by the platform's drag from a row's button onto cells and record
// marks, typed numbers, the order kept or left, a condition, a field that is
// not numeric, a move that would overflow the field, and a candidate index on
// the numbers (a failed move with its box).
#include "class/basedat/jgridmove.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QImageReader>
#include <QTableView>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "baseclasslib/gcolumn.h"
#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "platform/ui/drag.h"
#include "platform/ui/form.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/index_requests.h"

namespace {

// The text of the box after a failed move, in three lines parted by carriage returns. The tests
// with a candidate index expect it.
constexpr const char* kFailedMove =
    "Verschieben misslungen!\rVersuchen Sie es noch einmal oder\rändern Sie die "
    "Reihenfolge durch manuelle Änderung der Ordnungszahl";

// Describes the table for one test, which names just the fields that differ from these defaults.
// The numbers need at least five entries, one for each of the rows A to E.
struct RowsShape {
    std::vector<double> numbers{1, 2, 3, 4, 5};  // of A ... E, records 1 ... 5
    int width = 5;                               // of the number field
    bool candidate = false;                      // the number tag refuses a number taken
};

// Rows A ... E with a number NORDER (tag NORDER), a group GRP (1 for A and
// C, 2 for the others) and their NAME (tag NAME), open as "rows".
class RowsTable {
public:
    // Fills the five rows first and builds the tags afterwards, then leaves the table without an
    // order and on its first record.
    explicit RowsTable(const RowsShape& shape) {
        table::Session& s = table::Session::current();
        area = s.create(dir_.path("rows.dbf"), "rows",
                        {{.name = "NAME", .type = 'C', .width = 1},
                         {.name = "NORDER", .type = 'N', .width = uint8_t(shape.width)},
                         {.name = "GRP", .type = 'N', .width = 1}},
                        0);
        table::Table* t = table();
        const std::string names = "ABCDE";
        // Appending in the order of the letters makes A record 1 and E record 5, which record_of
        // relies on.
        for (size_t i = 0; i < names.size(); ++i) {
            t->append_blank();
            t->replace("NAME", rt::Value(names.substr(i, 1)));
            t->replace("NORDER", rt::Value(shape.numbers[i]));
            t->replace("GRP", rt::Value(names[i] == 'A' || names[i] == 'C' ? 1 : 2));
        }
        table::IndexRequest numbers = test_tables::tag_on("NORDER", "NORDER");
        numbers.candidate = shape.candidate;
        // The rows exist by now, so with a candidate tag their numbers must already differ from
        // one another, as the default 1 to 5 do.
        t->index_on(numbers);
        t->index_on(test_tables::tag_on("NAME", "NAME"));
        // No order is set when the grid is created, so a test can see whether the grid chose the
        // number tag itself.
        t->set_order("");
        t->go_top();
        s.select(area);
    }
    // The body runs before the members are destroyed, so the table is closed before its temporary
    // directory goes.
    ~RowsTable() { table::Session::current().close(area); }
    // A copy would close the same work area a second time.
    RowsTable(const RowsTable&) = delete;
    RowsTable& operator=(const RowsTable&) = delete;

    table::Table* table() const { return table::Session::current().table(area); }
    // Works because records were appended by letter: 'D' - 'A' + 1 is record 4.
    static uint32_t record_of(char name) { return uint32_t(name - 'A' + 1); }
    // The rows by their numbers, each with its number ("A1 C2 ..."); the
    // pointer is put back.
    std::string rows() const {
        table::Table* t = table();
        const uint32_t at = t->recno();
        // The end of the table is noted apart from the record number, since going to a record
        // would not bring that state back.
        const bool end = t->eof();
        // A multimap keeps rows that share a number, so a duplicate left by a faulty move shows up
        // in the text instead of vanishing. Such rows stand in record order.
        std::multimap<double, std::string> by_number;
        for (uint32_t n = 1; n <= t->record_count(); ++n) {
            t->go_to(n);
            const double number = t->field("NORDER").as_number();
            by_number.emplace(number, t->field("NAME").as_text() + std::to_string(int(number)));
        }
        std::string r;
        for (const auto& [number, row] : by_number) r += (r.empty() ? "" : " ") + row;
        if (end) {
            // Stepping one past the last record restores the end-of-file state.
            t->go_bottom();
            t->skip(1);
        } else {
            t->go_to(at);
        }
        return r;
    }
    int area = 0;

private:
    test_files::TempDir dir_;
};

// The grid under test, bound to the rows. A test can pass a function that changes its settings
// before the base class initializes.
class RowsGrid : public basedat::jgridmove {
public:
    using Setup = std::function<void(RowsGrid&)>;
    explicit RowsGrid(Setup setup) : setup_(std::move(setup)) {}

protected:
    // Binds the columns and boxes, then runs the test's setup, then the base class. The rows are
    // renumbered in that last step, so a setting made later would miss it.
    bool on_init() override {
        set(ui::Prop::RecordSource, rt::Value("rows"));
        // Columns count from 0, so the number stands in the second one and the name in the third.
        columns()[1]->set(ui::Prop::ControlSource, rt::Value("rows.norder"));
        columns()[2]->set(ui::Prop::ControlSource, rt::Value("rows.name"));
        Jtxingrid1->set(ui::Prop::ControlSource, rt::Value("rows.norder"));
        Jtxingrid1->set(ui::Prop::ReadOnly, rt::Value(false));
        Text1->set(ui::Prop::ControlSource, rt::Value("rows.name"));
        // A test may pass no function, and calling an empty std::function would throw.
        if (setup_) setup_(*this);
        return jgridmove::on_init();
    }

private:
    Setup setup_;
};

class RowsForm : public ui::Form {
public:
    explicit RowsForm(RowsGrid::Setup setup) {
        set(ui::Prop::AutoCenter, rt::Value(false));
        move(30, 30, 500, 400);
        grid = add_object<RowsGrid>("grdRows", std::move(setup));
        grid->move(10, 10, 300, 200);
        other = add_object<ui::TextBox>("txtOther");
        // Lies to the right of the grid, which ends at 310. Moving the focus here is how a test
        // leaves the number box.
        other->move(350, 10, 100, 23);
    }
    RowsGrid* grid;
    ui::TextBox* other;
};

class OrderedGrid : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, before its first grid makes columns.
    static void SetUpTestSuite() { baseclasslib::define_grid_classes(); }

    // A function for the tests to call and not a SetUp, since they need different tables and
    // settings and some announce expectations before the grid exists.
    void open(const RowsShape& shape = {}, RowsGrid::Setup setup = {}) {
        // The table comes first, because the grid takes "rows" as its record source while it is
        // created.
        rows = std::make_unique<RowsTable>(shape);
        form = ui::create_form<RowsForm>(std::move(setup));
        ASSERT_NE(form->grid, nullptr);
        form->show(0);
        grid = form->grid;
        view = static_cast<QTableView*>(grid->widget());
    }
    void TearDown() override {
        if (form) form->release();
    }

    table::Table* t() const { return rows->table(); }
    // Finds the row by its record number, since the place on screen depends on the order in force.
    // After a failure 0 is returned so the caller still has a valid row.
    int view_row_of(char name) const {
        for (int row = 0; row < 5; ++row)
            if (grid->record_of_row(row) == RowsTable::record_of(name)) return row;
        ADD_FAILURE() << name << " is not shown";
        return 0;
    }
    // A point 4 pixels inside the cell, turned from the coordinates of the view's viewport into
    // those of the form.
    QPoint cell_point(char name, int column) const {
        const int row = view_row_of(name);
        const QPoint inside(view->columnViewportPosition(column) + 4,
                            view->rowViewportPosition(row) + 4);
        return view->viewport()->mapTo(form->widget(), inside);
    }
    QPoint mark_point(char name) const {
        // The record marks are the view's vertical header, a widget with coordinates of its own,
        // so the mapping starts from there and not from the viewport.
        QHeaderView* marks = view->verticalHeader();
        return marks->mapTo(form->widget(),
                            QPoint(4, marks->sectionViewportPosition(view_row_of(name)) + 4));
    }
    // Presses the mouse on the drag button of a row and lets go at a point.
    void drag(char from, QPoint to) {
        // One button object serves all the rows, so the current record says which row is being
        // dragged.
        ASSERT_TRUE(t()->go_to(RowsTable::record_of(from)));
        grid->Jcommandbutton1->mouse_down(1, 0, 0, 0);
        // The press on the button starts a drag of the grid, not of the button.
        ASSERT_EQ(ui::dragged_object(), grid);
        // Ending the drag takes no point, so the drop place is given by the cursor, which needs
        // screen coordinates.
        QCursor::setPos(form->widget()->mapToGlobal(to));
        grid->drag(int(ui::DragAction::End));
        EXPECT_EQ(ui::dragged_object(), nullptr);
    }
    // Types a number into a row's number box and leaves the box.
    bool type_number(char into, double number) {
        EXPECT_TRUE(t()->go_to(RowsTable::record_of(into)));
        // Brings the box to the record just chosen before a value goes into it.
        grid->refresh();
        EXPECT_TRUE(grid->Jtxingrid1->set_focus());
        grid->Jtxingrid1->set_value(rt::Value(number));
        // Leaving the box is what makes the typed number count. The result is false when the box
        // refuses the number and keeps the focus.
        return form->other->set_focus();
    }

    // Declared before the form, so it is destroyed after it and the table outlives the grid that
    // shows it.
    std::unique_ptr<RowsTable> rows;
    std::shared_ptr<RowsForm> form;
    RowsGrid* grid = nullptr;
    QTableView* view = nullptr;
};

TEST_F(OrderedGrid, CarriesItsSettingsAndMembers) {
    open();
    EXPECT_EQ(grid->columns().size(), 3u);
    EXPECT_EQ(grid->text(ui::Prop::DragIcon), "..\\bmps\\dragmove.cur");
    EXPECT_EQ(grid->Jcommandbutton1->text(ui::Prop::DragIcon), "..\\bmps\\dragmove.cur");
    EXPECT_FALSE(grid->logical(ui::Prop::DeleteMark));
    EXPECT_EQ(grid->number(ui::Prop::HighlightRowLineWidth), 4);
    EXPECT_EQ(grid->number(ui::Prop::RowHeight), 20);
    std::vector<bool> sparse;
    std::vector<std::string> captions;
    for (ui::Column* c : grid->columns()) {
        sparse.push_back(c->logical(ui::Prop::Sparse));
        captions.push_back(c->header()->caption());
        EXPECT_EQ(c->header()->class_chain().front(), "gheader");
    }
    // Column 3 draws every row too, as every framework column does.
    EXPECT_EQ(sparse, (std::vector<bool>{false, false, false}));
    // The third caption is the header's default name, as this grid gives that column none.
    EXPECT_EQ(captions, (std::vector<std::string>{"", "Nr", "Header1"}));
    EXPECT_EQ(grid->Jcommandbutton1->caption(), "ô");
    EXPECT_EQ(grid->Jtxingrid1->range_low().as_number(), 1);
    EXPECT_EQ(grid->get_property("corderfield").as_text(), "nOrder");
    EXPECT_EQ(grid->get_property("corderindex").as_text(), "nOrder");
    EXPECT_EQ(grid->get_property("ndragnr").as_number(), 0);
    // The drag picture, beside the program's folder, is a cursor file the toolkit reads.
    const QString cursor = QCoreApplication::applicationDirPath() + "/../bmps/dragmove.cur";
    EXPECT_FALSE(QImageReader(cursor).read().isNull());
}

TEST_F(OrderedGrid, CreationNumbersTheRowsWithoutGapsInTheirOrder) {
    // By their numbers the rows stand as B 2, C 5, A 9, D 12, E 40; they keep that sequence and
    // become 1 to 5.
    open({.numbers = {9, 2, 5, 12, 40}});
    EXPECT_EQ(rows->rows(), "B1 C2 A3 D4 E5");
    EXPECT_EQ(t()->order(), "NORDER");  // no order before: ordered by the number tag
    EXPECT_EQ(t()->recno(), 2u);        // the first record in that order
}

struct DragCase {
    const char* name;
    char from, onto;
    bool on_mark;
    const char* rows;
};

// GoogleTest prints a failing case through this function, which it finds because it shares the
// namespace of DragCase.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class DragMoves : public OrderedGrid, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragMoves, PutTheRowInThePlaceOfTheRowItIsDroppedOn) {
    const DragCase& c = GetParam();
    open();
    // Column index 2 is the name column; a drop on a mark goes to the header beside the rows
    // instead.
    const QPoint at = c.on_mark ? mark_point(c.onto) : cell_point(c.onto, 2);
    drag(c.from, at);
    EXPECT_EQ(rows->rows(), c.rows);
    // The pointer follows the moved row, whatever number it got.
    EXPECT_EQ(t()->recno(), RowsTable::record_of(c.from));
    EXPECT_EQ(grid->get_property("ndragnr").as_number(), 0);
    EXPECT_TRUE(t()->verify_indexes().empty());
}

// B dropped on D takes number 4, and C and D move up to 2 and 3. D dropped on B takes 2, and B and
// C move down to 3 and 4. A drop on a record mark sends the row to the end, whichever row the mark
// belongs to.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragMoves,
    ::testing::Values(DragCase{"BOntoD", 'B', 'D', false, "A1 C2 D3 B4 E5"},
                      DragCase{"DOntoB", 'D', 'B', false, "A1 D2 B3 C4 E5"},
                      DragCase{"BOntoItself", 'B', 'B', false, "A1 B2 C3 D4 E5"},
                      DragCase{"BOntoARecordMark", 'B', 'C', true, "A1 C2 D3 E4 B5"}),
    test_cases::by_name);

TEST_F(OrderedGrid, ADropOutsideTheRowsOrWithoutADragChangesNothingButEndsTheDrag) {
    open();
    // A point on the column headers: inside the grid, but on none of its rows.
    const QPoint header = view->horizontalHeader()->mapTo(form->widget(), QPoint(20, 4));
    drag('B', header);
    EXPECT_EQ(rows->rows(), "A1 B2 C3 D4 E5");
    EXPECT_EQ(grid->get_property("ndragnr").as_number(), 0);
    // A drop on a row with no drag under way.
    QCursor::setPos(form->widget()->mapToGlobal(cell_point('D', 2)));
    // Calls the drop handler directly while ndragnr is 0, so there is no row to move.
    grid->drag_drop(*grid, cell_point('D', 2).x(), cell_point('D', 2).y());
    EXPECT_EQ(rows->rows(), "A1 B2 C3 D4 E5");
}

struct TypedCase {
    const char* name;
    char into;
    double number;
    const char* rows;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

class TypedNumbers : public OrderedGrid, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedNumbers, MoveTheRowJustBeforeTheRowThatHeldTheNumber) {
    const TypedCase& c = GetParam();
    open();
    EXPECT_TRUE(type_number(c.into, c.number));
    EXPECT_EQ(rows->rows(), c.rows);
    EXPECT_EQ(t()->recno(), RowsTable::record_of(c.into));
    // The box shows the number the row ended up with, not the one typed: after 4 into B it reads
    // 3.
    EXPECT_EQ(grid->Jtxingrid1->value().as_number(), t()->field("NORDER").as_number());
}

// With 2 typed into D, the row goes before B and keeps 2. With 4 typed into B, it goes before D,
// but C has moved up to 2, so B ends as 3. No row holds 9, so B goes to the end and gets 5.
INSTANTIATE_TEST_SUITE_P(Cases, TypedNumbers,
                         ::testing::Values(TypedCase{"TwoIntoD", 'D', 2, "A1 D2 B3 C4 E5"},
                                           TypedCase{"FourIntoB", 'B', 4, "A1 C2 B3 D4 E5"},
                                           TypedCase{"NineIntoB", 'B', 9, "A1 C2 D3 E4 B5"}),
                         test_cases::by_name);

TEST_F(OrderedGrid, ANumberBelowOneIsRefusedByTheBox) {
    open();
    // The box's lower limit is 1, so 0 is refused on leaving and the numbers stay as they were.
    EXPECT_FALSE(type_number('C', 0));
    EXPECT_EQ(form->active_control(), grid->Jtxingrid1);
    EXPECT_EQ(rows->rows(), "A1 B2 C3 D4 E5");
}

TEST_F(OrderedGrid, AnOrderByAnotherTagComesBackAfterTheMove) {
    open();
    // Descending is chosen so that the direction has to come back along with the tag.
    ASSERT_TRUE(t()->set_order("NAME", true));
    drag('D', cell_point('B', 2));
    EXPECT_EQ(t()->order(), "NAME");
    EXPECT_TRUE(t()->order_descending());
    EXPECT_EQ(rows->rows(), "A1 D2 B3 C4 E5");
    EXPECT_EQ(t()->recno(), RowsTable::record_of('D'));
}

TEST_F(OrderedGrid, AConditionRenumbersOnlyTheRowsThatMeetIt) {
    open();
    // As a drop does, the moved row holds its new number when resort runs.
    ASSERT_TRUE(t()->go_to(RowsTable::record_of('E')));
    ASSERT_TRUE(t()->replace("NORDER", rt::Value(2)));
    // Of the rows with GRP 2, E and B hold number 2 and D holds 4. The moved row E goes before B,
    // which gives E 1, B 2 and D 3.
    grid->resort(rt::Value("GRP = 2"), rt::Value(2), rt::Value(5), rt::Value(5));
    std::string numbers;
    for (uint32_t n = 1; n <= 5; ++n) {
        t()->go_to(n);
        numbers += std::to_string(int(t()->field("NORDER").as_number()));
    }
    // The digits stand in record order, A to E.
    EXPECT_EQ(numbers, "12331");  // A and C as they were; E, B, D numbered 1 ... 3
}

TEST_F(OrderedGrid, ARecordOutOfReachLeavesThePointerOnTheFirstRecord) {
    open();
    // 0 and 6 lie just outside the records 1 to 5.
    for (double record : {0.0, 6.0}) {
        SCOPED_TRACE(record);
        // Starts away from the first record, so that ending on it is a visible change.
        ASSERT_TRUE(t()->go_to(3));
        grid->resort(rt::Value(""), rt::Value(2), rt::Value(record), rt::Value(4));
        EXPECT_EQ(t()->recno(), 1u);
    }
}

TEST_F(OrderedGrid, AnEmptyOrderIndexSwitchesRenumberingOff) {
    // The setup runs before the base class initializes, so creation already finds the empty name
    // and leaves the gaps in the numbers.
    open({.numbers = {9, 2, 5, 12, 40}},
         [](RowsGrid& g) { g.set_property("corderindex", rt::Value("")); });
    EXPECT_EQ(rows->rows(), "B2 C5 A9 D12 E40");
}

TEST_F(OrderedGrid, AFieldThatIsNotNumericShowsTheWaitTextAndChangesNothing) {
    ui::GTestResponder responder;
    // Announced before open, because the text appears while the grid is being created.
    responder.expect_wait("Ordnungsfeld rows.NAME ist nicht numerische", 0);
    open({.numbers = {9, 2, 5, 12, 40}},
         [](RowsGrid& g) { g.set_property("corderfield", rt::Value("NAME")); });
    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(rows->rows(), "B2 C5 A9 D12 E40");
    EXPECT_EQ(t()->order(), "");
    // Giving up early must not leave the form locked.
    EXPECT_EQ(form->lock_depth(), 0);
}

TEST_F(OrderedGrid, AMoveWhoseNumbersWouldNotFitTheFieldWritesNothing) {
    // A field of width 2 holds numbers up to 99, which the move started from 60 would exceed.
    open({.width = 2});
    ASSERT_TRUE(t()->go_to(RowsTable::record_of('B')));
    ASSERT_TRUE(t()->replace("NORDER", rt::Value(60)));
    const auto error = rt::error_of(
        [&] { grid->resort(rt::Value(""), rt::Value(60), rt::Value(2), rt::Value(2)); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 39);
    // The 60 was written by the test itself; no row has a number from the move that failed.
    EXPECT_EQ(rows->rows(), "A1 C3 D4 E5 B60");
    EXPECT_EQ(form->lock_depth(), 0);
}

TEST_F(OrderedGrid, UnderACandidateIndexADropOnAMarkMovesTheRow) {
    open({.candidate = true});
    // As with the other record marks, B goes to the end and not to the place of A.
    drag('B', mark_point('A'));
    EXPECT_EQ(rows->rows(), "A1 C2 D3 E4 B5");
    EXPECT_TRUE(t()->verify_indexes().empty());
}

TEST_F(OrderedGrid, UnderACandidateIndexADropOnATakenNumberFailsWithItsBox) {
    open({.candidate = true});
    ui::GTestResponder responder;
    responder.expect_box(kFailedMove, 4144, "Verschieben", 60000);
    // The drop asks for number 4, which D still holds, so the candidate tag refuses it and the
    // move fails.
    drag('B', cell_point('D', 2));
    EXPECT_TRUE(responder.verify());
    EXPECT_EQ(rows->rows(), "A1 B2 C3 D4 E5");
    EXPECT_TRUE(t()->verify_indexes().empty());
    // A failed move ends the drag too, so the next drop does not act on B.
    EXPECT_EQ(grid->get_property("ndragnr").as_number(), 0);
}

TEST_F(OrderedGrid, UnderRowBufferingTheFailedMoveKeepsTheRowsNumber) {
    open({.candidate = true});
    // Switched on after the grid is open, so the renumbering at creation is not part of what is
    // tested.
    ASSERT_TRUE(t()->set_row_buffering(true));
    ui::GTestResponder responder;
    responder.expect_box(kFailedMove);
    drag('B', cell_point('D', 2));
    EXPECT_TRUE(responder.verify());
    // Buffering is off again before the rows are read, so the comparison is with the table and not
    // with a pending change.
    ASSERT_TRUE(t()->set_row_buffering(false));
    EXPECT_EQ(rows->rows(), "A1 B2 C3 D4 E5");
    EXPECT_TRUE(t()->verify_indexes().empty());
}

}  // namespace
