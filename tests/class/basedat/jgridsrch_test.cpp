// The search grid: its settings, a double click with and without a default
// action, header sorting, and the search column's header colour.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "class/basedat/basedat.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/people_table.h"

namespace {

// NAME sorts and searches by its tag, CITY has none.
class PeoplePicker : public basedat::jgridsrch {
protected:
    // The columns, their tags and header colours and the record source are set first and the base
    // on_init runs last, so that it meets a finished grid.
    bool on_init() override {
        set(ui::Prop::MemberClass, rt::Value("Column"));  // gCOLUMN is the framework's
        set(ui::Prop::ColumnCount, rt::Value(2));
        const char* sources[] = {"people.name", "people.city"};
        for (size_t i = 0; i < 2; ++i) {
            ui::Column* column = columns()[i];
            column->set(ui::Prop::ControlSource, rt::Value(sources[i]));
            // The tag separates the two columns in the tests: "NAME" makes the first one sortable
            // and searchable, and the empty text leaves CITY out.
            column->add_property("cordertag", rt::Value(i == 0 ? "NAME" : ""));
            column->header()->add_property("BackColor", rt::Value(0.0));
            auto* box = column->add_object<basedat::jtxingrid>("Jtxingrid1");
            box->set(ui::Prop::ControlSource, rt::Value(sources[i]));
        }
        set(ui::Prop::RecordSource, rt::Value("people"));
        return jgridsrch::on_init();
    }
};

class PickerForm : public test_forms::PlainForm {
public:
    // The grid binds to "people" while the form is being built, so a test must create its
    // PeopleTable before this form.
    PickerForm() : PlainForm("frmPick") { grid = add_object<PeoplePicker>("grdPick"); }
    PeoplePicker* grid;
};

TEST(SearchGrid, CarriesItsSettings) {
    // A grid without columns on a plain form shows the class's own values, free of what
    // PeoplePicker sets.
    auto form = ui::create_form<test_forms::PlainForm>("frmEmpty");
    auto* grid = form->add_object<basedat::jgridsrch>("grdEmpty");
    EXPECT_TRUE(grid->get_property("lheaderindex").as_logical());
    EXPECT_TRUE(grid->get_property("ljtxingridseek").as_logical());
    EXPECT_EQ(grid->get_property("cdefaultproc").as_text(), "");
    EXPECT_EQ(grid->get_property("nheaderbcolor").as_number(),
              13160660);  // no columns to take it from
    EXPECT_EQ(grid->get_property("nheaderindexcol").as_number(), 11184810);
    EXPECT_FALSE(grid->logical(ui::Prop::DeleteMark));
    EXPECT_FALSE(grid->logical(ui::Prop::Highlight));
    EXPECT_TRUE(grid->logical(ui::Prop::ReadOnly));
    form->release();
}

TEST(SearchGrid, ADoubleClickRunsTheDefaultActionInsteadOfTheToolkits) {
    test_tables::PeopleTable people;
    int runs = 0;
    // The procedure registry is shared beyond this test and the lambda holds a reference to the
    // local runs, so the entry has to be removed before the test ends.
    rt::procedures().add("pickperson", [&](rt::Arguments&) {
        ++runs;
        return rt::Value(true);
    });
    auto form = ui::create_form<PickerForm>();
    struct Case {
        const char* command;
        bool toolkit_runs;
        // The total so far, not the calls of this case alone, because runs is not reset between
        // cases.
        int runs;
    };
    for (const Case& c : {Case{"", true, 0}, Case{"DO pickperson", false, 1}}) {
        SCOPED_TRACE(c.command);
        form->grid->set_property("cdefaultproc", rt::Value(c.command));
        // runs_default reports whether the toolkit's own handling would still follow the double
        // click. With an empty cdefaultproc it does and runs stays 0; with "DO pickperson" it is
        // suppressed and runs becomes 1.
        EXPECT_EQ(form->grid->runs_default([&] { form->grid->dbl_click(); }), c.toolkit_runs);
        EXPECT_EQ(runs, c.runs);
    }
    rt::procedures().remove("pickperson");
    form->release();
}

TEST(SearchGrid, HeadersSortAndTheSearchColumnShowsItsColour) {
    test_tables::PeopleTable people;
    auto form = ui::create_form<PickerForm>();
    basedat::jgrid& grid = *form->grid;
    ui::Header* name = grid.columns()[0]->header();
    ui::Header* city = grid.columns()[1]->header();
    EXPECT_TRUE(name->logical(ui::Prop::FontBold));
    // Sorting by the header has two visible results: the table's order becomes the column's tag,
    // and the header gets the arrow picture.
    grid.sethindex(name);
    EXPECT_EQ(people.table()->order(), "NAME");
    EXPECT_EQ(name->text(ui::Prop::Picture), "..\\bmps\\dnarrow.bmp");

    // Read from the grid before any focus change, so the later comparison for CITY does not depend
    // on a fixed colour number.
    const double resting = grid.get_property("nheaderbcolor").as_number();
    auto* box = grid.columns()[0]->current_control();
    box->got_focus();  // the text column with a tag takes the type-ahead keys
    EXPECT_EQ(name->get_property("BackColor").as_number(), 11184810);
    // Only the header of the focused search column changes; its neighbour keeps the resting
    // colour.
    EXPECT_EQ(city->get_property("BackColor").as_number(), resting);
    box->lost_focus();
    form->release();
}

}  // namespace
