// jgrid: header clicks cycling the record source's order with the header
// pictures and the record kept; header colours at rest and for the search
// column; the font-size menu's bars by font size; the current-row marking;
// Init's cell-selection rule and a grid without columns; the default action
// of the cells; the trace line of a click without a header.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QMouseEvent>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/debug_output.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/settings.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/people_table.h"

namespace {

// In the cases below the down arrow stands for ascending and the up arrow for descending order.
// The point marks a column that has a tag but does not set the order; a column without a tag has
// no picture.
constexpr const char* kUp = "..\\bmps\\uparrow.bmp";
constexpr const char* kDown = "..\\bmps\\dnarrow.bmp";
constexpr const char* kPoint = "..\\bmps\\point.bmp";

// Three columns over the people: NAME and CITY sort by their cordertag, the
// third has none.
class PeopleGrid : public basedat::jgrid {
public:
    using Setup = std::function<void(PeopleGrid&)>;
    // The number of tags decides the number of columns, and an empty tag makes a column that
    // cannot be sorted. Both arguments are only stored here and used in on_init.
    PeopleGrid(std::vector<std::string> tags, Setup setup)
        : tags_(std::move(tags)), setup_(std::move(setup)) {}
    int column_focus_calls = 0;
    void columngotfocus() override { ++column_focus_calls; }

protected:
    // Columns, tags, cells and record source are all put in place before the base class's Init,
    // which derives header pictures, colours and fonts from them.
    bool on_init() override {
        set(ui::Prop::MemberClass, rt::Value("Column"));  // gCOLUMN is the framework's
        set(ui::Prop::ColumnCount, rt::Value(int(tags_.size())));
        // Header clicks do nothing while this is off.
        set_property("lheaderindex", rt::Value(true));
        for (size_t i = 0; i < tags_.size(); ++i) {
            // The index is valid because ColumnCount was set to the number of tags just above.
            ui::Column* column = columns()[i];
            column->add_property("cordertag", rt::Value(tags_[i]));
            auto* cell = column->add_object<basedat::jtextbox>("Jtxingrid1");
            // The cell carries the same tag as its column.
            cell->add_property("cordertag", rt::Value(tags_[i]));
        }
        set(ui::Prop::RecordSource, rt::Value("people"));
        // Runs after the columns exist and before the base Init, so a test can change a column or
        // header and see what Init makes of it. An empty function is skipped.
        if (setup_) setup_(*this);
        return jgrid::on_init();
    }

private:
    std::vector<std::string> tags_;
    Setup setup_;
};

class GridForm : public test_forms::PlainForm {
public:
    GridForm(std::vector<std::string> tags, PeopleGrid::Setup setup) : PlainForm("frmPeople") {
        // The grid's Init names people as its record source, so each test that calls people_form
        // makes a PeopleTable first.
        grid = add_object<PeopleGrid>("grdPeople", std::move(tags), std::move(setup));
    }
    PeopleGrid* grid;
};

// The default tags cover three kinds of column: an upper-case tag, a lower-case one that has to
// match the order CITY, and none.
std::shared_ptr<GridForm> people_form(std::vector<std::string> tags = {"NAME", "city", ""},
                                      PeopleGrid::Setup setup = {}) {
    return ui::create_form<GridForm>(std::move(tags), std::move(setup));
}

std::shared_ptr<GridForm> people_form(PeopleGrid::Setup setup) {
    return people_form({"NAME", "city", ""}, std::move(setup));
}

// One entry per column from left to right, empty where the header has no picture.
std::vector<std::string> pictures(const basedat::jgrid& grid) {
    std::vector<std::string> r;
    for (ui::Column* c : grid.columns()) r.push_back(c->header()->text(ui::Prop::Picture));
    return r;
}

// After one header click.
struct AfterClick {
    // Empty when the table is in no order; otherwise in upper case, even if the column's tag is
    // not.
    std::string order;
    bool descending;
    std::vector<std::string> pictures;
    std::string name;  // of the current record
};

// clicks and after belong together by index, so after needs at least as many entries as clicks.
struct ClickCase {
    const char* name;
    std::vector<std::string> tags;
    int start_record;         // 0: past the last record
    std::vector<int> clicks;  // columns, 1-based
    std::vector<AfterClick> after;
    // Texts of the message boxes the clicks should raise; it defaults to none, so most cases leave
    // it out.
    std::vector<std::string> boxes{};
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its
// bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(HeaderClicks, CycleTheOrderAndShowItInThePictures) {
    const ClickCase& c = GetParam();
    test_tables::PeopleTable people;
    ui::GTestResponder responder;
    // The boxes are announced before any click, since a box is raised, and needs its answer, in
    // the middle of sethindex.
    for (const std::string& text : c.boxes) responder.expect_box(text, 4112, "", 10000);
    auto form = people_form(c.tags);
    table::Table* t = people.table();
    if (c.start_record) {
        ASSERT_TRUE(t->go_to(uint32_t(c.start_record)));
    } else {
        // Going to the last record and one further leaves the table at its end, with no current
        // record for the click to keep.
        t->go_bottom();
        t->skip(1);
    }
    // Taken as the base value, so the check after the loop finds a lock that a click took and did
    // not give back, whatever the depth was at the start.
    const int locks = form->lock_depth();
    for (size_t i = 0; i < c.clicks.size(); ++i) {
        SCOPED_TRACE("click " + std::to_string(i + 1));
        // Calls the click's handler directly with the header; the case counts columns from 1, the
        // vector from 0.
        form->grid->sethindex(form->grid->columns()[size_t(c.clicks[i] - 1)]->header());
        const AfterClick& want = c.after[i];
        EXPECT_EQ(t->order(), want.order);
        EXPECT_EQ(t->order_descending(), want.descending);
        // The grid's own note of the tag must follow the table's order, also back to empty.
        EXPECT_EQ(basedat::text_of(*form->grid, "cindextag"), want.order);
        EXPECT_EQ(pictures(*form->grid), want.pictures);
        // Changing the order must not move the table off its record, so the name stays the same
        // from click to click.
        EXPECT_EQ(people.name(), want.name);
    }
    EXPECT_EQ(form->lock_depth(), locks);
    responder.verify();
    form->release();
}

// On one header the clicks go round in three steps: ascending with the down arrow, descending with
// the up arrow, no order with the point, then ascending again, all on Emil. Another header starts
// afresh: after NAME descending, a click on city gives CITY ascending. With the missing tag NOSUCH
// the box appears and the order CITY set by the click before is dropped too, so both tagged
// headers show the point. Past the end there is no record to keep, so the click ends on Anna, the
// first by NAME.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderClicks,
    ::testing::Values(ClickCase{"FourClicksOnOneHeader",
                                {"NAME", "city", ""},
                                3,
                                {1, 1, 1, 1},
                                {{"NAME", false, {kDown, kPoint, ""}, "Emil"},
                                 {"NAME", true, {kUp, kPoint, ""}, "Emil"},
                                 {"", false, {kPoint, kPoint, ""}, "Emil"},
                                 {"NAME", false, {kDown, kPoint, ""}, "Emil"}}},
                      ClickCase{"DescendingByAThenBAscendingWithALowerCaseTag",
                                {"NAME", "city", ""},
                                2,
                                {1, 1, 2},
                                {{"NAME", false, {kDown, kPoint, ""}, "Anna"},
                                 {"NAME", true, {kUp, kPoint, ""}, "Anna"},
                                 {"CITY", false, {kPoint, kDown, ""}, "Anna"}}},
                      ClickCase{"AColumnWithoutTagChangesNothing",
                                {"NAME", "city", ""},
                                4,
                                {3},
                                {{"", false, {kPoint, kPoint, ""}, "Berta"}}},
                      ClickCase{"AMissingTagLeavesNoOrder",
                                {"NOSUCH", "city", ""},
                                5,
                                {2, 1},
                                {{"CITY", false, {kPoint, kDown, ""}, "Dora"},
                                 {"", false, {kPoint, kPoint, ""}, "Dora"}},
                                {"Kann Index nicht setzen"}},
                      ClickCase{"PastTheLastRecordEndsOnTheFirst",
                                {"NAME", "city", ""},
                                0,
                                {1},
                                {{"NAME", false, {kDown, kPoint, ""}, "Anna"}}}),
    test_cases::by_name);

TEST(GridHeaders, ClicksAndPicturesWaitForLheaderindex) {
    test_tables::PeopleTable people;
    auto form = people_form();
    // Switched off only after Init, which has already set the pictures; that is why the second
    // header still shows the point.
    form->grid->set_property("lheaderindex", rt::Value(false));
    // Emptied by hand, so that the check below would notice if sethindex set the picture again.
    form->grid->columns()[0]->header()->set(ui::Prop::Picture, rt::Value(""));
    form->grid->sethindex(form->grid->columns()[0]->header());
    EXPECT_EQ(people.table()->order(), "");
    EXPECT_EQ(pictures(*form->grid), (std::vector<std::string>{"", kPoint, ""}));
    form->release();
}

TEST(GridHeaders, SortableColumnsHaveBoldHeaders) {
    test_tables::PeopleTable people;
    auto form = people_form();
    std::vector<bool> bold;
    for (ui::Column* c : form->grid->columns())
        bold.push_back(c->header()->logical(ui::Prop::FontBold));
    // The third column has no tag, and only the tagged ones get bold headers.
    EXPECT_EQ(bold, (std::vector<bool>{true, true, false}));
    form->release();
}

TEST(GridHeaders, AClickWithoutHeaderWritesOneTraceLine) {
    test_tables::PeopleTable people;
    auto form = people_form();
    // The run modes are shared by the whole process, so the value is kept and put back for the
    // tests that follow.
    const bool compiled = rt::run_modes().compiled;
    rt::run_modes().compiled = false;
    // Capturing starts after the form is created, so that only the output of this one call is
    // compared.
    testing::internal::CaptureStderr();
    form->grid->sethindex(nullptr);
    const std::string written = testing::internal::GetCapturedStderr();
    rt::run_modes().compiled = compiled;
    EXPECT_EQ(written, "jgrid.sethindex: no header object\n");
    EXPECT_EQ(people.table()->order(), "");
    form->release();
}

TEST(GridInit, AGridWithoutColumnsKeepsItsHeaderColour) {
    auto form = ui::create_form<test_forms::PlainForm>("frmEmpty");
    // Without columns Init leaves nheaderbcolor at its own value; a grid with columns takes over
    // its back colour there, as the colours test shows. No record source is set, so no table is
    // needed.
    auto* grid = form->add_object<basedat::jgrid>("grdEmpty");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->get_property("nheaderbcolor").as_number(), 14215660);
    EXPECT_FALSE(grid->logical(ui::Prop::Highlight));
    EXPECT_EQ(grid->number(ui::Prop::HighlightRowLineWidth), 3);
    EXPECT_EQ(grid->number(ui::Prop::RowHeight), 18);
    form->release();
}

// The font menu: which bars are enabled at a font size, and what bar 6 does.
struct FontCase {
    double size;
    std::vector<bool> enabled;  // bars 1 to 6, the separator counted as enabled
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << "size " << c.size;
}

class FontMenu : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMenu, DisablesTheBarsThatWouldPassTheLimits) {
    test_tables::PeopleTable people;
    auto form = people_form();
    form->grid->set_property("lfontresize", rt::Value(true));
    // The size is set after Init and read when the menu opens.
    form->grid->set(ui::Prop::FontSize, rt::Value(GetParam().size));
    ui::GTestResponder responder;
    responder
        .expect_popup("shortcut",
                      std::vector<std::string>{"\\<Schriftgröße + 1", "\\<Schriftgröße + 2",
                                               "\\<Schriftgröße - 1", "\\<Schriftgröße - 2", "\\-",
                                               "\\<Standard Wiederherstellen"})
        .answer(0);
    form->grid->right_click();
    // Stops the test here if no menu came up, as the code below reads the first popup.
    ASSERT_TRUE(responder.verify());
    std::vector<bool> enabled;
    // Kept in a named vector, so that the bars the loop runs over stay alive until it ends.
    const std::vector<ui::DialogRequest> popups = responder.seen(ui::DialogKind::Popup);
    for (const ui::PopupBar& bar : popups.at(0).bars) enabled.push_back(bar.enabled);
    EXPECT_EQ(enabled, GetParam().enabled);
    form->release();
}

// At 16 both larger sizes are off, at 15 both are on. Downwards the resulting size decides: from 9
// one step gives 8 and stays enabled, two give 7 and do not; from 8 both steps would go below 8.
// The separator and the restore bar stay enabled at every size here.
INSTANTIATE_TEST_SUITE_P(Sizes, FontMenu,
                         ::testing::Values(FontCase{16, {false, false, true, true, true, true}},
                                           FontCase{15, {true, true, true, true, true, true}},
                                           FontCase{9, {true, true, true, false, true, true}},
                                           FontCase{8, {true, true, false, false, true, true}}));

TEST(FontMenu, BarsChangeTheManualDifferenceAndBarSixDropsIt) {
    test_tables::PeopleTable people;
    auto form = people_form();
    form->grid->set_property("lfontresize", rt::Value(true));
    ui::GTestResponder responder;
    // The answers are used in the order they are announced. Bar 2 adds 2 and bar 3 takes 1 away,
    // so the manual difference is 0 + 2 - 1 = 1 after two menus.
    responder.expect_popup("shortcut").answer(2);
    responder.expect_popup("shortcut").answer(3);
    form->grid->showmenu();
    form->grid->showmenu();
    EXPECT_EQ(form->grid->get_property("nmanfontdiff").as_number(), 1);
    // Restoring sets the difference back to 0 rather than undoing the last step, which would give
    // 2.
    responder.expect_popup("shortcut").answer(6);
    form->grid->showmenu();
    EXPECT_EQ(form->grid->get_property("nmanfontdiff").as_number(), 0);
    responder.verify();
    form->release();
}

TEST(FontMenu, WithoutLfontresizeAndHookNoMenuShows) {
    test_tables::PeopleTable people;
    auto form = people_form();
    ui::GTestResponder responder;
    // Both ways to the menu are tried, since showmenu can also be called without a right click.
    form->grid->right_click();
    form->grid->showmenu();
    EXPECT_TRUE(responder.seen(ui::DialogKind::Popup).empty());
    form->release();
}

// A cell's default action: the grid's cdefaultproc as a command.
TEST(GridDefaultAction, RunsTheCommandOfTheGrid) {
    int runs = 0;
    // The procedure counts its runs in a local variable by reference, so it must be removed from
    // the shared list before this test ends.
    rt::procedures().add("openperson", [&](rt::Arguments&) {
        ++runs;
        return rt::Value(true);
    });
    auto form = ui::create_form<test_forms::PlainForm>("frmAction");
    auto* grid = form->add_object<basedat::jgrid>("grdAction");
    EXPECT_FALSE(basedat::rundefaultproc(grid));  // empty: no action
    grid->set_property("cdefaultproc", rt::Value("DO openperson"));
    // The result says that an action was started; the count below shows that the command really
    // reached the procedure, and just once.
    EXPECT_TRUE(basedat::rundefaultproc(grid));
    EXPECT_EQ(runs, 1);
    auto* plain = form->add_object<ui::Container>("cntPlain");
    // A container without the property and a null pointer both count as having no action, and
    // neither raises an error.
    EXPECT_FALSE(basedat::rundefaultproc(plain));
    EXPECT_FALSE(basedat::rundefaultproc(nullptr));
    rt::procedures().remove("openperson");
    grid->set_property("cdefaultproc", rt::Value("DO openperson"));
    // With the procedure removed the command can no longer be carried out. That is an error for
    // the caller, unlike an empty command, which only gives false.
    const auto error = rt::error_of([&] { basedat::rundefaultproc(grid); });
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 1);
    form->release();
}

TEST(GridHeaders, ColoursRestAndShowTheSearchColumn) {
    constexpr double kGridBack = 16777215, kOwn = 255, kSearch = 65280;
    test_tables::PeopleTable people;
    // Set before Init, because Init reads the header colours and stores them as the colours at
    // rest.
    auto form = people_form([&](PeopleGrid& g) {
        g.set(ui::Prop::BackColor, rt::Value(kGridBack));
        g.set_property("nheaderindexcol", rt::Value(kSearch));
        g.columns()[0]->header()->add_property("BackColor", rt::Value(0.0));  // unset
        g.columns()[1]->header()->add_property("BackColor", rt::Value(kOwn));
        g.columns()[2]->header()->add_property("BackColor", rt::Value(kOwn));
    });
    basedat::jgrid& grid = *form->grid;
    auto colours = [&](const char* property) {
        std::vector<double> r;
        for (ui::Column* c : grid.columns())
            r.push_back(c->header()->get_property(property).as_number());
        return r;
    };
    EXPECT_EQ(grid.get_property("nheaderbcolor").as_number(), kGridBack);
    // Each header's colour at rest is stored in nBackcolororg. The first has 0 and so gets the
    // grid's 16777215; the other two keep their own 255.
    EXPECT_EQ(colours("nBackcolororg"), (std::vector<double>{kGridBack, kOwn, kOwn}));
    // Setting the search column does not recolour anything by itself; sethcolor has to follow.
    grid.set_property("osearchcol",
                      rt::Value(rt::ObjectRef(grid.columns()[1]->shared_from_this())));
    grid.sethcolor();
    // Only the second header changes, from 255 to the search colour 65280.
    EXPECT_EQ(colours("BackColor"), (std::vector<double>{kGridBack, kSearch, kOwn}));
    grid.set_property("osearchcol", rt::Value(rt::ObjectRef()));
    grid.sethcolor();
    // With no search column the second header returns to 255, which can only come from the stored
    // colour, as its BackColor was overwritten.
    EXPECT_EQ(colours("BackColor"), (std::vector<double>{kGridBack, kOwn, kOwn}));
    form->release();
}

// Init gives the toolkit's cell selection the wanted value while it is on,
// and takes over its being off.
struct SelectionCase {
    // toolkit is AllowCellSelection and wanted is lallowcellselection, both before Init; the next
    // line holds the same two afterwards.
    bool toolkit, wanted;
    bool toolkit_after, wanted_after;
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.toolkit, c.wanted);
}

class CellSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(CellSelection, InitAppliesTheWantedSelection) {
    const SelectionCase& c = GetParam();
    test_tables::PeopleTable people;
    // The values go in through the setup function, as Init is the step that settles them and runs
    // during creation.
    auto form = people_form([&](PeopleGrid& g) {
        g.add_property("AllowCellSelection", rt::Value(c.toolkit));
        g.set_property("AllowCellSelection", rt::Value(c.toolkit));
        g.set_property("lallowcellselection", rt::Value(c.wanted));
    });
    EXPECT_EQ(form->grid->get_property("AllowCellSelection").as_logical(), c.toolkit_after);
    EXPECT_EQ(form->grid->get_property("lallowcellselection").as_logical(), c.wanted_after);
    form->release();
}

// Selection stays on only if both values are on. With true and false the toolkit's value is turned
// off; with false and true it is the wanted value that gives way. In each case the two agree
// afterwards.
INSTANTIATE_TEST_SUITE_P(Cases, CellSelection,
                         ::testing::Values(SelectionCase{true, true, true, true},
                                           SelectionCase{true, false, false, false},
                                           SelectionCase{false, true, false, false}));

// The current-row marking over the two non-sparse columns.
class RowMarking : public ::testing::Test {
protected:
    static constexpr double kColumnBack = 15269887, kColumnFore = 0;

    void SetUp() override {
        form = people_form([](PeopleGrid& g) {
            // Switches the row marking on; it has to be set before Init, which binds the cells.
            g.set_property("lworkaroundsparse", rt::Value(true));
            for (ui::Column* c : g.columns()) {
                // Only the third column is sparse, so it is never marked in the checks below.
                c->add_property("Sparse", rt::Value(c == g.columns()[2]));
                c->add_property("BackColor", rt::Value(kColumnBack));
                c->add_property("ForeColor", rt::Value(kColumnFore));
            }
        });
        grid = form->grid;
        view = static_cast<QTableView*>(grid->widget());
    }
    // The form is released while the people table, a member of the fixture, still exists.
    void TearDown() override { form->release(); }

    // Counts columns from 0, as the view's model does.
    ui::Object* cell(int column) const {
        return grid->columns()[size_t(column)]->current_control();
    }
    // The rows whose back colour is the highlight colour, per column.
    std::vector<std::vector<int>> marked_rows() const {
        // The colour is read from the grid and converted the same way the view's colours are, so
        // the comparison is exact.
        const QColor highlight = ui::qt_color(grid->number(ui::Prop::HighlightBackColor));
        std::vector<std::vector<int>> r(3);
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 5; ++row) {
                const QVariant back = view->model()->index(row, column).data(Qt::BackgroundRole);
                // A cell without a back colour of its own gives an invalid value, which must not
                // be read as a brush.
                if (back.isValid() && back.value<QBrush>().color() == highlight)
                    r[size_t(column)].push_back(row + 1);
            }
        return r;
    }
    // Keeps the order of a real row change: the grid is told first, while the old record is still
    // current, and the table moves after that.
    void move_to_record(uint32_t record) {
        grid->before_row_col_change(1);
        people.table()->go_to(record);
    }

    // Declared before form, so it is destroyed after it and the grid's table outlives the grid.
    test_tables::PeopleTable people;
    std::shared_ptr<GridForm> form;
    PeopleGrid* grid = nullptr;
    QTableView* view = nullptr;
};

TEST_F(RowMarking, MarksTheCurrentRowOutsideTheFocusedColumn) {
    using Rows = std::vector<std::vector<int>>;
    EXPECT_EQ(grid->get_property("nCurrentRecno").as_number(), 1);
    EXPECT_EQ(marked_rows(), (Rows{{1}, {1}, {}}));
    // Row index 1 is the second record, which is not current and so shows the plain colour of its
    // column.
    const QVariant other = view->model()->index(1, 0).data(Qt::BackgroundRole);
    EXPECT_EQ(other.value<QBrush>().color(), ui::qt_color(kColumnBack));
    // Init has bound two handlers to the cell; the destroy test expects them to be gone again.
    EXPECT_EQ(ui::bound_handlers(*cell(0)), 2);

    cell(0)->got_focus();
    EXPECT_EQ(marked_rows(), (Rows{{}, {1}, {}}));  // the focused column looks as the toolkit's
    move_to_record(3);
    EXPECT_EQ(marked_rows(), (Rows{{}, {}, {}}));  // none until a cell has the focus
    // The focus moves from the first to the second column. The second now looks as the toolkit
    // draws it and the third is sparse, which leaves row 3 marked in the first column only.
    cell(0)->lost_focus();
    cell(1)->got_focus();
    EXPECT_EQ(marked_rows(), (Rows{{3}, {}, {}}));

    // valid() lets the focus go and notes in lLeavingGrid that the grid is being left.
    EXPECT_TRUE(grid->valid().as_logical());  // the focus leaves the grid
    EXPECT_TRUE(grid->get_property("lLeavingGrid").as_logical());
    // While that flag is set, a row change does not clear the current record, so 3 is kept.
    grid->before_row_col_change(2);
    EXPECT_EQ(grid->get_property("nCurrentRecno").as_number(), 3);  // the last row stays marked
    // Coming back clears the flag, and row changes count again.
    EXPECT_TRUE(grid->when());
    EXPECT_FALSE(grid->get_property("lLeavingGrid").as_logical());
}

TEST_F(RowMarking, ValidPassesWhileAnotherFormIsActive) {
    auto other = ui::create_form<test_forms::PlainForm>("frmOther");
    // With another form active the focus has not moved inside this form, so valid() must not take
    // it for leaving the grid.
    ui::main_window().set_active_form(other.get());
    EXPECT_TRUE(grid->valid().as_logical());
    EXPECT_FALSE(grid->get_property("lLeavingGrid").as_logical());
    // Cleared before the release, so that the main window does not keep pointing at the released
    // form.
    ui::main_window().set_active_form(nullptr);
    other->release();
}

TEST_F(RowMarking, DestroyUnbindsTheCellsAndClearsTheHook) {
    // The hook refers back to the form that contains the grid; destroy has to clear it so that the
    // two do not hold each other.
    grid->set_property("ohook", rt::Value(rt::ObjectRef(form->shared_from_this())));
    // Fetched before destroy, so that the cell can still be asked for its handlers afterwards.
    ui::Object* first = cell(0);
    grid->destroy();
    EXPECT_EQ(ui::bound_handlers(*first), 0);
    EXPECT_TRUE(grid->get_property("ohook").is_null());
}

TEST(GridWhen, KeepsTheOrderInCindextag) {
    test_tables::PeopleTable people;
    auto form = people_form();
    // The order is changed behind the grid's back, not by a header click, and when() has to pick
    // it up.
    people.table()->set_order("CITY");
    EXPECT_TRUE(form->grid->when());
    EXPECT_EQ(basedat::text_of(*form->grid, "cindextag"), "CITY");
    form->release();
}

TEST(GridCells, ACellsErrorsGoToTheGridAndTheGridsToTheForm) {
    test_tables::PeopleTable people;
    auto form = people_form();
    ui::Object* box = form->grid->columns()[0]->current_control();
    // Errors climb one level at a time: from the cell past its column to the grid, and from the
    // grid to the form.
    EXPECT_EQ(form->FindErrorHandler(*box), form->grid);
    EXPECT_EQ(form->FindErrorHandler(*form->grid), form.get());
    form->release();
}

TEST(GridCells, ATextBoxInTheGridCallsColumngotfocus) {
    test_tables::PeopleTable people;
    auto form = people_form();
    auto* box = static_cast<basedat::jtextbox*>(form->grid->columns()[0]->current_control());
    box->got_focus();
    EXPECT_EQ(form->grid->column_focus_calls, 0);
    // The text box calls the grid only once this flag is set, which is why the first focus leaves
    // the count at 0.
    box->set_property("lcontainedingrid", rt::Value(true));
    box->got_focus();
    EXPECT_EQ(form->grid->column_focus_calls, 1);
    form->release();
}

}  // namespace
