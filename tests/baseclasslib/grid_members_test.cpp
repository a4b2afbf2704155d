// The framework's grid column and header: their settings, the header class
// the column names, and what a header's clicks ask of its grid.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <string>
#include <vector>

#include "baseclasslib/gcolumn.h"
#include "baseclasslib/gheader.h"
#include "class/basedat/header_grid.h"
#include "platform/ui/form.h"
#include "tests/support/header_clicks.h"

namespace {

// A grid that offers its headers what the framework's grids offer.
class OrderingGrid : public ui::Grid, public basedat::HeaderGrid {
public:
    // Logs the name of the header's column, because that tells which header was clicked.
    void sethindex(ui::Header& toheader) override {
        log.push_back("sethindex " + toheader.parent()->name());
    }
    void ShowMenu() override { log.push_back("ShowMenu"); }
    std::vector<std::string> log;
};

// Puts two framework columns into a grid of type G on a shown form. The type is a parameter so
// that the same clicks can go to a grid that offers ordering and to a plain one.
template <class G>
struct GridOnForm {
    GridOnForm() {
        form = ui::create_form<ui::Form>();
        grid = form->add_object<G>("grdOrders");
        grid->template add_object<baseclasslib::gCOLUMN>("gCOLUMN1");
        grid->template add_object<baseclasslib::gCOLUMN>("gCOLUMN2");
        form->show(0);
        // Records the clicks the Qt header view reports itself, which shows whether its default
        // handling ran. The lambda holds this, so the object must stay where it was built.
        QObject::connect(ui_test::header_view(*grid), &QHeaderView::sectionClicked,
                         [this](int section) { view_clicks.push_back(section); });
    }
    // Releasing here covers a test that ends early too.
    ~GridOnForm() { form->release(); }
    // The index counts from 0 and the column names from 1: header(0) belongs to gCOLUMN1.
    ui::Header* header(int column) const { return grid->columns()[size_t(column)]->header(); }
    std::shared_ptr<ui::Form> form;
    G* grid = nullptr;
    std::vector<int> view_clicks;
};

TEST(GridColumn, HasTheFrameworksSettingsAndAgheaderHeader) {
    GridOnForm<OrderingGrid> g;
    ui::Column& column = *g.grid->columns()[0];
    EXPECT_EQ(column.class_chain().front(), "gcolumn");
    EXPECT_EQ(column.get_property("cordertag").as_text(), "");
    EXPECT_EQ(column.number(ui::Prop::BackColor), 15269887);
    EXPECT_EQ(column.get_property("nactivate").as_number(), 1);
    EXPECT_FALSE(column.logical(ui::Prop::Sparse));
    // No test adds a header; the column makes its own, and this property names the class.
    EXPECT_EQ(column.text(ui::Prop::HeaderClass), "gheader");

    ui::Header& header = *column.header();
    EXPECT_EQ(header.class_chain().front(), "gheader");
    EXPECT_EQ(header.name(), "Header1");
    EXPECT_EQ(header.caption(), "Header1");
    EXPECT_EQ(header.number(ui::Prop::Alignment), 2);
    EXPECT_EQ(header.get_property("nactivate").as_number(), 1);
}

TEST(GridHeader, KeepsItsBackColourFromInit) {
    GridOnForm<OrderingGrid> g;
    ui::Header& header = *g.header(0);
    const double own = header.number(ui::Prop::BackColor);
    // Rules out that the comparison below holds merely because both values are an unset 0.
    EXPECT_NE(own, 0);
    EXPECT_EQ(header.get_property("nbackcolororg").as_number(), own);
    // The kept colour is a copy from creation, so a later change of BackColor must not reach it.
    header.set(ui::Prop::BackColor, rt::Value(255));
    EXPECT_EQ(header.get_property("nbackcolororg").as_number(), own);
}

TEST(GridHeader, ClickAsksTheGridToOrderByItsHeaderAndRunsNoDefault) {
    GridOnForm<OrderingGrid> g;
    ui_test::click_header(*g.grid, 1);
    // Index 1 is the second column. Comparing the whole log also proves that the grid was asked
    // once and no menu came up.
    EXPECT_EQ(g.grid->log, std::vector<std::string>{"sethindex gCOLUMN2"});
    EXPECT_TRUE(g.view_clicks.empty());
}

TEST(GridHeader, RightClickShowsTheGridsMenu) {
    GridOnForm<OrderingGrid> g;
    ui_test::right_click_header(*g.grid, 0);
    EXPECT_EQ(g.grid->log, std::vector<std::string>{"ShowMenu"});
}

// A ui::Grid is no HeaderGrid, so the header has nothing to ask. The click must pass without harm,
// and the view's own click still must not be reported.
TEST(GridHeader, OnAGridWithoutOrderingTheClickChangesNothing) {
    GridOnForm<ui::Grid> g;
    ui_test::click_header(*g.grid, 0);
    ui_test::right_click_header(*g.grid, 0);
    EXPECT_TRUE(g.view_clicks.empty());
}

}  // namespace
