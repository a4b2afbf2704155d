// Grid columns and headers: the column class a grid names, the header class a
// column names, the header's
// clicks in the view with and without the view's own handling, and the
// settings the grid keeps.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"
#include "tests/support/header_clicks.h"

namespace {

// Headers and the grid write to the same list, so a test sees both the order of events and which
// object received them.
std::vector<std::string> g_log;

// Logs its mouse events under the name of its column, since the headers themselves share the name
// "Header1". The two switches let a test suppress the view's own handling or release the form in
// the middle of a click.
class CountingHeader : public ui::Header {
public:
    CountingHeader() { add_class("countingheader"); }
    bool suppress = false;  // its Click calls no_default
    bool releases_form = false;

protected:
    void on_click() override {
        g_log.push_back(parent()->name() + ".Click");
        if (suppress) no_default();
        // The header whose code is running belongs to the form being released, so its destruction
        // has to wait until this method has ended.
        if (releases_form) form()->release();
    }
    void on_right_click() override { g_log.push_back(parent()->name() + ".RightClick"); }
    void on_dbl_click() override { g_log.push_back(parent()->name() + ".DblClick"); }
};

// Only there to show up in the log if a right click on a header were passed on to the grid.
class LoggingGrid : public ui::Grid {
protected:
    void on_right_click() override { g_log.push_back("Grid.RightClick"); }
};

// Gives each test a shown form with an empty grid and the counting header class defined under its
// name.
struct GridFixture : testing::Test {
    void SetUp() override {
        g_log.clear();
        // Must be defined before a column names it; an unknown name raises an error.
        ui::define_header_class("CountingHeader",
                                [] { return std::make_shared<CountingHeader>(); });
        form = ui::create_form<ui::Form>();
        grid = form->add_object<LoggingGrid>("grdList");
        form->show(0);
    }
    void TearDown() override {
        // Empty when a test has given up its pointer to the form.
        if (form) form->release();
        // An empty maker withdraws the name. Definitions are not tied to a form, so they would
        // otherwise carry over to the next test.
        ui::define_header_class("CountingHeader", {});
    }
    ui::Column* counted_column(const std::string& name) {
        auto* c = grid->add_object<ui::Column>(name);
        // Written in lower case although the class was defined with capitals: class names are
        // matched without regard to case.
        c->set(ui::Prop::HeaderClass, rt::Value("countingheader"));
        return c;
    }
    std::shared_ptr<ui::Form> form;
    LoggingGrid* grid = nullptr;
};

using HeaderClasses = GridFixture;

TEST_F(HeaderClasses, ColumnMakesItsHeaderByTheClassItNames) {
    auto* plain = grid->add_object<ui::Column>("colPlain");
    EXPECT_EQ(plain->text(ui::Prop::HeaderClass), "Header");
    EXPECT_EQ(plain->header()->class_chain().front(), "header");

    // Joining the grid first gives the column a plain header; naming the class replaces it under
    // the same name, "Header1".
    auto* counted = counted_column("colCounted");
    ASSERT_NE(counted->header(), nullptr);
    EXPECT_EQ(counted->header()->class_chain().front(), "countingheader");
    EXPECT_EQ(counted->header()->name(), "Header1");
    EXPECT_EQ(counted->objects().size(), 1u);  // the plain one made on joining is gone

    counted->header()->set_caption("Amount");
    // Section 1 is the second column, as colPlain has section 0.
    EXPECT_EQ(ui_test::header_view(*grid)->model()->headerData(1, Qt::Horizontal).toString(),
              "Amount");
    // The new header starts afresh: the caption "Amount" goes with the old one and the view shows
    // the default "Header1".
    counted->set(ui::Prop::HeaderClass, rt::Value("Header"));
    EXPECT_EQ(counted->header()->class_chain().front(), "header");
    EXPECT_EQ(ui_test::header_view(*grid)->model()->headerData(1, Qt::Horizontal).toString(),
              "Header1");
}

TEST_F(HeaderClasses, AnUndefinedClassRaisesTheClassErrorAndKeepsTheHeader) {
    auto* c = counted_column("colCounted");
    int error = 0;
    {
        // The error is expected as an exception in this scope; the number stays 0 if none arrives,
        // and the check below then fails.
        rt::TryScope scope;
        try {
            c->set(ui::Prop::HeaderClass, rt::Value("nosuchheader"));
        } catch (const rt::RuntimeError& e) {
            error = e.number();
        }
    }
    EXPECT_EQ(error, rt::kErrClassNotFound);
    // The failed change leaves the column with the header it had.
    EXPECT_EQ(c->header()->class_chain().front(), "countingheader");
}

class TaggedColumn : public ui::Column {
public:
    TaggedColumn() { add_class("taggedcolumn"); }
};

TEST_F(HeaderClasses, GridMakesItsColumnsByTheMemberClassItNames) {
    ui::define_column_class("TaggedColumn", [] { return std::make_shared<TaggedColumn>(); });
    EXPECT_EQ(grid->text(ui::Prop::MemberClass), "Column");
    // Made before the member class changes, so this column keeps the plain class while the two
    // added later take the new one.
    grid->set(ui::Prop::ColumnCount, rt::Value(1));
    grid->set(ui::Prop::MemberClass, rt::Value("taggedcolumn"));
    grid->set(ui::Prop::ColumnCount, rt::Value(3));
    std::vector<std::string> classes;
    for (ui::Column* c : grid->columns())
        classes.push_back(c->name() + " " + c->class_chain().front());
    EXPECT_EQ(classes, (std::vector<std::string>{"Column1 column", "Column2 taggedcolumn",
                                                 "Column3 taggedcolumn"}));

    int error = 0;
    // Unlike HeaderClass on a column, an unknown name is accepted here; the error comes only when
    // the count grows and a column has to be made.
    grid->set(ui::Prop::MemberClass, rt::Value("nosuchcolumn"));
    {
        rt::TryScope scope;
        try {
            grid->set(ui::Prop::ColumnCount, rt::Value(4));
        } catch (const rt::RuntimeError& e) {
            error = e.number();
        }
    }
    EXPECT_EQ(error, rt::kErrClassNotFound);
    // The fourth column was not added, not even as a plain one.
    EXPECT_EQ(grid->columns().size(), 3u);
    // The failed making leaves the grid able to drop and make columns.
    grid->set(ui::Prop::ColumnCount, rt::Value(2));
    EXPECT_EQ(grid->columns().size(), 2u);
    // Withdrawn here because TearDown() only withdraws the header class.
    ui::define_column_class("TaggedColumn", {});
}

struct ClickCase {
    const char* name;
    bool suppress;  // the header's code calls no_default
    // How often the view's own click signal is expected, 0 or 1.
    int view_clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderClicks : public GridFixture, public testing::WithParamInterface<ClickCase> {};

TEST_P(HeaderClicks, ClickRaisesTheHeadersClickAndTheViewsOwnOnlyWithoutNoDefault) {
    const ClickCase& c = GetParam();
    counted_column("colFirst");
    // The cast holds because counted_column() has just replaced the header with one of this class.
    static_cast<CountingHeader*>(counted_column("colSecond")->header())->suppress = c.suppress;
    std::vector<int> view_clicks;
    // Stands for the view's own handling, which no_default() is to hold back.
    QObject::connect(ui_test::header_view(*grid), &QHeaderView::sectionClicked,
                     [&](int section) { view_clicks.push_back(section); });
    ui_test::click_header(*grid, 1);
    EXPECT_EQ(g_log, std::vector<std::string>{"colSecond.Click"});
    // A vector of view_clicks copies of section number 1: {1} when the default runs, empty when it
    // is suppressed.
    EXPECT_EQ(view_clicks, std::vector<int>(size_t(c.view_clicks), 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderClicks,
                         testing::Values(ClickCase{"DefaultRuns", false, 1},
                                         ClickCase{"NoDefault", true, 0}),
                         test_cases::by_name);

TEST_F(HeaderClicks, ClickWhoseCodeReleasesTheFormEndsQuietly) {
    static_cast<CountingHeader*>(counted_column("colFirst")->header())->releases_form = true;
    // Watches the form without keeping it alive.
    std::weak_ptr<ui::Form> held = form;
    form.reset();  // the screen alone holds it now
    ASSERT_FALSE(held.expired());
    // The click destroys the form, and the grid with it, so the grid pointer must not be used
    // after this line.
    ui_test::click_header(*grid, 0);
    EXPECT_EQ(g_log, std::vector<std::string>{"colFirst.Click"});
    // The form is gone once the click has ended, not merely marked as released.
    EXPECT_TRUE(held.expired());
}

TEST_F(HeaderClicks, RightClickRaisesTheHeadersRightClickNotTheGrids) {
    counted_column("colFirst");
    counted_column("colSecond");
    ui_test::right_click_header(*grid, 0);
    // A single entry: the grid's own RightClick would have been logged as well.
    EXPECT_EQ(g_log, std::vector<std::string>{"colFirst.RightClick"});
}

TEST_F(HeaderClicks, DoubleClickRaisesTheHeadersClickThenItsDblClick) {
    counted_column("colFirst");
    counted_column("colSecond");
    ui_test::double_click_header(*grid, 1);
    // Just one Click, although the mouse button goes down twice.
    EXPECT_EQ(g_log, (std::vector<std::string>{"colSecond.Click", "colSecond.DblClick"}));
}

using GridSettings = GridFixture;

TEST_F(GridSettings, AGridMadeWithoutColumnsShowsItsHeaders) {
    // The grid has no columns at this point, yet its header row already has a height.
    EXPECT_GT(grid->number(ui::Prop::HeaderHeight), 0);
    EXPECT_FALSE(ui_test::header_view(*grid)->isHidden());
}

TEST_F(GridSettings, SparseBackColorAndCellSelectionKeepWhatIsSet) {
    auto* c = grid->add_object<ui::Column>("colFirst");
    // The defaults are checked first, so that the opposite values set below are real changes.
    EXPECT_TRUE(c->logical(ui::Prop::Sparse));
    EXPECT_TRUE(grid->logical(ui::Prop::AllowCellSelection));
    EXPECT_TRUE(c->get(ui::Prop::BackColor).is_numeric());
    EXPECT_TRUE(c->header()->get(ui::Prop::BackColor).is_numeric());
    c->set(ui::Prop::Sparse, rt::Value(false));
    c->set(ui::Prop::BackColor, rt::Value(15269887));
    c->header()->set(ui::Prop::BackColor, rt::Value(255));
    grid->set(ui::Prop::AllowCellSelection, rt::Value(false));
    // Read back by name in lower case, so the general property access must reach the same setting
    // that set() changed.
    EXPECT_FALSE(c->get_property("sparse").as_logical());
    EXPECT_EQ(c->number(ui::Prop::BackColor), 15269887);
    EXPECT_EQ(c->header()->number(ui::Prop::BackColor), 255);
    EXPECT_FALSE(grid->get_property("allowcellselection").as_logical());
}

}  // namespace
