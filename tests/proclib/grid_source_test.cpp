// jChngGridSource on a grid of a form: the new rows under the same column
// sources, a query that makes no cursor, a wrong argument, the public array
// of the saved sources and the overwrite setting.
#include "proclib/grid_source.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <string>
#include <vector>

#include "platform/runtime/setting_override.h"
#include "platform/runtime/variables.h"
#include "platform/table/select_text.h"
#include "platform/table/table.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "tests/support/fixture_files.h"

namespace {

using rt::Value;

// A test starts with a form whose grid already shows the cursor cuPeople, built from a people
// table in the test's own directory. It then only has to change the source and compare the visible
// rows, the column sources, the form's lock depth and the public array.
class ChangeGridSource : public ::testing::Test {
protected:
    void SetUp() override {
        // jChngGridSource is handed no session, so the fixture's session has to be the current one
        // before a query runs.
        s.make_current();
        const int made = s.create(dir.path("people.dbf"), "PEOPLE",
                                  {{"IID", 'I'}, {"NAME", 'C', 8}, {"AGE", 'N', 3}}, 0);
        ASSERT_GT(made, 0);
        rt::Object row;
        // The properties are added once with a placeholder 0; the loop below overwrites them, so
        // one object serves for the three inserts.
        for (const char* f : {"IID", "NAME", "AGE"}) row.add_property(f, Value(0));
        int id = 0;
        for (const auto& [name, age] :
             std::vector<std::pair<std::string, int>>{{"Anna", 30}, {"Bert", 50}, {"Carla", 70}}) {
            // The id is raised before it is used: Anna gets 1, Bert 2 and Carla 3.
            row.set_property("IID", Value(++id));
            row.set_property("NAME", Value(name));
            row.set_property("AGE", Value(age));
            ASSERT_TRUE(s.table(made)->insert_from(row));
        }
        run(first_query);
        grid = form->add_object<ui::Grid>("grdPeople");
        ASSERT_NE(grid, nullptr);
        grid->set(ui::Prop::RecordSource, Value("cuPeople"));
        // The columns are bound in another order than the query's fields (iid, name, age). A grid
        // that fell back to the cursor's own order would show "1|Anna|30" instead of "Anna|30|1",
        // so the tests can tell a restored source from a default one.
        grid->columns()[0]->set(ui::Prop::ControlSource, Value("cuPeople.name"));
        grid->columns()[1]->set(ui::Prop::ControlSource, Value("cuPeople.age"));
        grid->columns()[2]->set(ui::Prop::ControlSource, Value("cuPeople.iid"));
        grid->refresh();
    }
    // TearDown runs before the members are destroyed, so the session s is no longer current when
    // it goes.
    void TearDown() override { table::Session::default_session().make_current(); }

    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    void run(const std::string& query) {
        auto q = table::parse_select(query);
        ASSERT_TRUE(std::holds_alternative<table::SelectQuery>(q));
        ASSERT_GT(table::select(s, std::get<table::SelectQuery>(q)), 0);
    }

    // Reads the rows through the widget's model, as the view gets them, and joins the cells with
    // "|". Trimming keeps padding, as in the 8 wide NAME field, out of the comparison.
    std::vector<std::string> shown() const {
        auto* view = static_cast<QTableView*>(grid->widget());
        QAbstractItemModel* m = view->model();
        std::vector<std::string> rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            std::string row;
            for (int c = 0; c < m->columnCount(); ++c)
                row += (c ? "|" : "") + m->index(r, c).data().toString().trimmed().toStdString();
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> sources() const {
        std::vector<std::string> out;
        for (ui::Column* c : grid->columns()) out.push_back(c->text(ui::Prop::ControlSource));
        return out;
    }

    const std::string first_query = "SELECT iid, name, age FROM people INTO CURSOR cuPeople";
    // Members are destroyed in reverse order: the session goes before the directory that holds its
    // table files, so this one must stay declared first.
    test_files::TempDir dir;
    table::Session s;
    std::shared_ptr<ui::Form> form = ui::create_form<ui::Form>();
    ui::Grid* grid = nullptr;
};

TEST_F(ChangeGridSource, ARequeriedCursorShowsItsRowsUnderTheSameSources) {
    EXPECT_EQ(shown(), (std::vector<std::string>{"Anna|30|1", "Bert|50|2", "Carla|70|3"}));
    // The new query reuses the alias cuPeople. The condition age > 40 drops Anna, and the
    // descending order puts Carla (70) before Bert (50).
    EXPECT_TRUE(proclib::jChngGridSource(
        grid,
        "SELECT iid, name, age FROM people WHERE age > 40 ORDER BY age DESC "
        "INTO CURSOR cuPeople"));
    EXPECT_EQ(grid->text(ui::Prop::RecordSource), "cuPeople");
    EXPECT_EQ(sources(),
              (std::vector<std::string>{"cuPeople.name", "cuPeople.age", "cuPeople.iid"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Carla|70|3", "Bert|50|2"}));
    EXPECT_FALSE(rt::variables().exists("gaGrdSrcChng"));
    EXPECT_TRUE(rt::settings().safety);
    EXPECT_EQ(form->lock_depth(), 0);
}

// The setting is already off on entry and must still be off afterwards. Together with the previous
// test, which finds it on, this shows that the old value is put back and not a fixed one.
TEST_F(ChangeGridSource, TheOverwriteQuestionIsAsItWasBefore) {
    const rt::SettingOverride unconfirmed(rt::settings(), &rt::Settings::safety, false);
    EXPECT_TRUE(proclib::jChngGridSource(grid, first_query));
    EXPECT_FALSE(rt::settings().safety);
}

// The query succeeds but fills cuOther, so cuPeople has no work area afterwards. The public array
// and the form's lock must be cleared on this path too.
TEST_F(ChangeGridSource, AQueryWithoutTheCursorLeavesTheGridWithoutASource) {
    EXPECT_FALSE(proclib::jChngGridSource(grid, "SELECT * FROM people INTO CURSOR cuOther"));
    EXPECT_EQ(grid->text(ui::Prop::RecordSource), "");
    EXPECT_EQ(s.area_of("cuPeople"), 0);
    EXPECT_FALSE(rt::variables().exists("gaGrdSrcChng"));
    EXPECT_EQ(form->lock_depth(), 0);
}

TEST_F(ChangeGridSource, ANonGridRaisesItsError) {
    const auto e = rt::error_of([&] { proclib::jChngGridSource(form.get(), first_query); });
    ASSERT_TRUE(e) << "no error";
    EXPECT_EQ(e->number, rt::kErrUserDefined);
    EXPECT_EQ(e->message, "Parameter is not a Grid");
}

// Calls the two halves directly, because the state between them cannot be seen from outside
// jChngGridSource.
TEST_F(ChangeGridSource, TheSavedSourcesAreAPublicArrayUntilTheChangeEnds) {
    proclib::BeforeGridSrcChng(*grid, form.get());
    const std::optional<Value> saved = rt::variables().get("gaGrdSrcChng");
    ASSERT_TRUE(saved && saved->kind() == rt::Kind::Array);
    EXPECT_EQ(saved->as_array()->count(), 3u);
    // Array elements count from 1, so this is the source of the first column.
    EXPECT_EQ(saved->as_array()->at(1).as_text(), "cuPeople.name");
    EXPECT_EQ(grid->text(ui::Prop::RecordSource), "");
    EXPECT_EQ(form->lock_depth(), 1);
    // No query ran in between, so cuPeople is still open and can be bound again.
    EXPECT_TRUE(proclib::AfterGridSrcChng(*grid, form.get(), "cuPeople"));
    EXPECT_EQ(form->lock_depth(), 0);
    EXPECT_EQ(sources()[0], "cuPeople.name");

    auto empty = form->add_object<ui::Grid>("grdEmpty");
    proclib::BeforeGridSrcChng(*empty, form.get());
    // Even this grid, which was given no sources, leaves an array of one element.
    EXPECT_EQ(rt::variables().get("gaGrdSrcChng")->as_array()->count(), 1u);
    EXPECT_FALSE(proclib::AfterGridSrcChng(*empty, form.get(), "cuNone"));
}

}  // namespace
