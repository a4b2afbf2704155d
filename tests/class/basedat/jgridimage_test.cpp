// The grid picture templates in a grid column drawn in every row: unchanged
// they show the same empty picture in every row; an instance that sets the
// picture in backstyle_access shows each row's own, read once per painted row.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QTableView>
#include <memory>
#include <string>

#include "class/basedat/basedat.h"
#include "platform/ui/ui.h"
#include "tests/support/people_table.h"

namespace {

constexpr const char* kPicture = "..\\bmps\\fopend.bmp";
// Must match the number of records in the people table, because the tests walk this many view rows
// and expect one accessor read for each.
constexpr int kRows = 5;

// The row's picture: one for the people of Bonn, none for the others.
std::string picture_of_row(table::Table& t) {
    // Reads the record the table stands on, so the caller must be on the row being drawn.
    // Comparing only the beginning lets blanks after the city go unnoticed.
    return t.field("CITY").as_text().starts_with("Bonn") ? kPicture : "";
}

class RowContainer : public basedat::jgridcontainerimage {
public:
    explicit RowContainer(table::Table* t) : t_(t) {}
    int reads = 0;
    // The picture goes into Image1 before the base accessor runs, so whatever is drawn after this
    // call already has the current record's picture.
    rt::Value backstyle_access() override {
        ++reads;
        member("Image1")->set(ui::Prop::Picture, rt::Value(picture_of_row(*t_)));
        return jgridcontainerimage::backstyle_access();
    }

private:
    table::Table* t_;
};

class RowImage : public basedat::jgridimage {
public:
    explicit RowImage(table::Table* t) : t_(t) {}
    int reads = 0;
    rt::Value backstyle_access() override {
        ++reads;
        set(ui::Prop::Picture, rt::Value(picture_of_row(*t_)));
        return jgridimage::backstyle_access();
    }

private:
    table::Table* t_;
};

class GridPictures : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<ui::Form>();
        form->move(30, 30, 500, 400);
        grid = form->add_object<ui::Grid>("grdPeople");
        grid->move(10, 10, 300, 200);
        grid->set(ui::Prop::ColumnCount, rt::Value(2));
        grid->set(ui::Prop::RowHeight, rt::Value(20.0));
        grid->set(ui::Prop::RecordSource, rt::Value("people"));
        column = grid->columns()[1];
        // With Sparse off the column draws its control in every row; otherwise only the active
        // cell would show it.
        column->set(ui::Prop::Sparse, rt::Value(false));
        view = static_cast<QTableView*>(grid->widget());
    }
    void TearDown() override { form->release(); }

    bool shows_picture(int row) const {
        // A cell without a decoration and a cell with a null pixmap both count as showing no
        // picture, since either converts to a null QPixmap.
        return !view->model()->index(row, 1).data(Qt::DecorationRole).value<QPixmap>().isNull();
    }
    void expect_pictures_of_bonn_only() {
        for (int row = 0; row < kRows; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(shows_picture(row), row == 1);  // Anna of Bonn is record 2
        }
        EXPECT_EQ(people.table()->recno(), 1u);  // the pointer is put back
    }

    // Constructed before SetUp runs, so "people" is open when the grid takes it as its
    // RecordSource.
    test_tables::PeopleTable people;
    std::shared_ptr<ui::Form> form;
    ui::Grid* grid = nullptr;
    ui::Column* column = nullptr;
    QTableView* view = nullptr;
};

TEST_F(GridPictures, AnUnchangedTemplateShowsTheSameEmptyPictureInEveryRow) {
    column->add_object<basedat::jgridcontainerimage>("Cimg1");
    for (int row = 0; row < kRows; ++row) EXPECT_FALSE(shows_picture(row));
    auto* image = grid->columns()[0]->add_object<basedat::jgridimage>("Img1");
    grid->columns()[0]->set(ui::Prop::Sparse, rt::Value(false));
    ASSERT_EQ(grid->columns()[0]->current_control(), image);
    // Stricter than shows_picture: the plain image must give no decoration at all, not merely a
    // null one.
    for (int row = 0; row < kRows; ++row) {
        EXPECT_FALSE(view->model()->index(row, 0).data(Qt::DecorationRole).isValid());
    }
}

TEST_F(GridPictures, TheContainersAccessorSetsEachRowsPictureOncePerPaintedRow) {
    auto* cell = column->add_object<RowContainer>("Cimg1", people.table());
    expect_pictures_of_bonn_only();
    // The check above asked the model for each row and so ran the accessor already. Counting
    // restarts here to see the painting alone.
    cell->reads = 0;
    view->resize(300, 200);
    view->grab();
    // Five rows of height 20 take 100 of the view's 200, so all are painted. A second read per row
    // would give 10.
    EXPECT_EQ(cell->reads, kRows);
}

TEST_F(GridPictures, TheImagesAccessorSetsEachRowsPictureOncePerPaintedRow) {
    auto* cell = column->add_object<RowImage>("Img1", people.table());
    expect_pictures_of_bonn_only();
    // Drops the reads caused by the model queries in the check above.
    cell->reads = 0;
    view->grab();
    EXPECT_EQ(cell->reads, kRows);
}

}  // namespace
