// jgrid with the framework's columns: the columns it makes are gCOLUMNs; a real click on a gheader
// header sorts the record source and paints the pictures; a right click on a header shows the
// grid's font menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baseclasslib/gcolumn.h"
#include "class/basedat/jgrid.h"
#include "platform/ui/form.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/header_clicks.h"
#include "tests/support/people_table.h"

namespace {

class PeopleGrid : public basedat::jgrid {
protected:
    // Columns, their tags and the record source are set before the base class initializes, so that
    // jgrid::on_init finds them in place. Its result is passed on.
    bool on_init() override {
        for (const char* tag : {"NAME", "CITY"}) {
            auto* column = add_object<baseclasslib::gCOLUMN>(std::string("gCOLUMN") + tag);
            // Ties the column to the index tag that a click on its header orders by.
            column->set_property("cordertag", rt::Value(tag));
        }
        set_property("lheaderindex", rt::Value(true));
        set(ui::Prop::RecordSource, rt::Value("people"));
        return jgrid::on_init();
    }
};

TEST(GridWithFrameworkColumns, HeaderClicksSortAndRightClicksShowTheMenu) {
    test_tables::PeopleTable people;
    auto form = ui::create_form<ui::Form>();
    auto* grid = form->add_object<PeopleGrid>("grdPeople");
    form->show(0);
    // Reads the property anew on each call, since a click changes the pictures.
    auto picture = [&](int column) {
        return grid->columns()[size_t(column)]->header()->text(ui::Prop::Picture);
    };
    EXPECT_EQ(picture(0), "..\\bmps\\point.bmp");
    // Index 1 is the CITY column. The first click orders by its tag, and the second click on the
    // same header turns the order to descending.
    ui_test::click_header(*grid, 1);
    EXPECT_EQ(people.table()->order(), "CITY");
    EXPECT_EQ(picture(1), "..\\bmps\\dnarrow.bmp");
    ui_test::click_header(*grid, 1);
    EXPECT_TRUE(people.table()->order_descending());

    grid->set_property("lfontresize", rt::Value(true));
    ui::GTestResponder responder;
    // The menu opens within the click, so the expected popup has to be announced before it.
    responder.expect_popup("shortcut").answer(0);
    ui_test::right_click_header(*grid, 0);
    responder.verify();
    form->release();
}

TEST(GridWithFrameworkColumns, ColumnCountMakesgCOLUMNsWithgheaderHeaders) {
    // This test adds no column itself: ColumnCount makes them, so the framework's classes must be
    // defined beforehand for the grid to use.
    baseclasslib::define_grid_classes();
    auto form = ui::create_form<ui::Form>();
    auto* grid = form->add_object<basedat::jgrid>("grdPeople");
    grid->set(ui::Prop::ColumnCount, rt::Value(2));
    ASSERT_EQ(grid->columns().size(), 2u);
    for (ui::Column* column : grid->columns()) {
        EXPECT_EQ(column->class_chain().front(), "gcolumn");
        EXPECT_EQ(column->header()->class_chain().front(), "gheader");
    }
    form->release();
}

}  // namespace
