// The select: columns, conditions with bound values, the shorter-length text
// comparison, orders, the cursor it leaves open and its errors.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "platform/runtime/setting_override.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Runs table::select against a small tree of six records and checks the cursor it leaves open.
// query() gives a basic select of NAME and ID into qTest, the tests add conditions, columns or
// orders to it, and names() reads the first column of the result, so the expected rows can be
// written as lists of names. Text comparison, the deleted setting, ordering, opening a source by
// name and the errors each have a test. Since the queries share one cursor alias, a new result
// replaces the one before, so rows must be read before the next select.
struct Rec {
    const char* id;
    const char* parent;
    const char* type;
    const char* name;
    double amount;
};

// IDs 1 and 12 share a first character, as do the parents that point to them. folderx needs upper
// case to match FOLDER, and FOLD is shorter than it. The length comparisons depend on these pairs.
const Rec kRecords[] = {
    {"1", "", "FOLDER", "Alpha", 7},  {"12", "", "folderx", "Beta", 3},
    {"3", "1", "ITEM", "Gamma", 9},   {"4", "12", "ITEM", "Delta", 1},
    {"5", "1", "FOLD", "Epsilon", 5}, {"6", "", "ITEM", "Zeta", 2},
};

expr::Expression parsed(const char* text) {
    // A text that does not parse makes std::get throw, so a wrong test expression fails at once.
    return std::get<expr::Expression>(expr::Expression::try_parse(text));
}

class Select : public ::testing::Test {
protected:
    void SetUp() override {
        s.make_current();
        path = dir.path("tree.dbf");
        const int area = s.create(path, "tree",
                                  {{"ID", 'C', 4},
                                   {"PARENT", 'C', 4},
                                   {"TYPE", 'C', 8},
                                   {"NAME", 'C', 10},
                                   {"AMOUNT", 'N', 5}},
                                  0);
        ASSERT_GT(area, 0);
        table::Table& t = *s.table(area);
        for (const Rec& r : kRecords) {
            t.append_blank();
            t.replace("ID", rt::Value(r.id));
            t.replace("PARENT", rt::Value(r.parent));
            t.replace("TYPE", rt::Value(r.type));
            t.replace("NAME", rt::Value(r.name));
            t.replace("AMOUNT", rt::Value(r.amount, 0));
        }
        // A place that is neither top nor end, so a test can tell whether a select moved the
        // source's pointer.
        t.go_to(2);
    }
    void TearDown() override { table::Session::default_session().make_current(); }

    table::SelectQuery query(std::vector<table::Condition> where = {}) {
        table::SelectQuery q;
        q.source = "tree";
        // NAME must stay the first column, as names() reads column 0. An empty expression means a
        // plain field.
        q.columns = {{"NAME", {}}, {"ID", {}}};
        q.where = std::move(where);
        q.into_cursor = "qTest";
        return q;
    }
    // Column 1 of every cursor row, trailing blanks cut.
    std::vector<std::string> names(int area) {
        std::vector<std::string> seen;
        table::Table& c = *s.table(area);
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string v = c.field_at(0).as_text();
            // For a value of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the result is empty.
            seen.push_back(v.substr(0, v.find_last_not_of(' ') + 1));
        }
        return seen;
    }
    static table::Condition parent_is(const char* id) {
        return table::Comparison{
            {table::FieldRef{"PARENT"}}, table::CompareOp::Equal, {rt::Value(id)}};
    }

    test_files::TempDir dir;
    table::Session s;
    std::string path;
};

TEST_F(Select, ColumnsComputedColumnAndTheCursorLeftOpen) {
    table::SelectQuery q = query();
    q.columns.push_back({"RECNO", parsed("STR(RECNO(),8)")});
    const int area = table::select(s, q);
    ASSERT_GT(area, 0);
    EXPECT_EQ(s.current_area(), area);
    // The alias is kept in upper case, whatever case the query used.
    EXPECT_EQ(s.alias(), "QTEST");
    table::Table& c = *s.table(area);
    ASSERT_EQ(c.fields().size(), 3u);
    EXPECT_EQ(c.fields()[0]->name, "NAME");
    EXPECT_EQ(c.fields()[1]->width, 4);
    EXPECT_EQ(c.fields()[2]->name, "RECNO");
    EXPECT_EQ(c.fields()[2]->type, 'C');
    // The width of a computed column follows from its expression: STR(..., 8) gives eight
    // characters.
    EXPECT_EQ(c.fields()[2]->width, 8);
    EXPECT_EQ(c.record_count(), 6u);
    c.go_to(5);
    EXPECT_EQ(c.field("ID").as_text(), "5   ");
    // RECNO() is evaluated on the source's record, padded on the left by STR.
    EXPECT_EQ(c.field("RECNO").as_text(), "       5");
    // The source's pointer is where it was.
    EXPECT_EQ(s.table(s.area_of("tree"))->recno(), 2u);

    // Every field when none is named; the same cursor alias again replaces it.
    q.columns.clear();
    EXPECT_EQ(table::select(s, q), area);
    EXPECT_EQ(s.table(area)->fields().size(), 5u);
}

TEST_F(Select, ConditionsCompareOverTheShorterLength) {
    using table::CompareOp;
    const auto upper_type = [](CompareOp op, const char* v) {
        // The true in the field operand compares the field in upper case, so folderx counts as
        // FOLDERX.
        return table::Condition{
            table::Comparison{{table::FieldRef{"tree.TYPE"}, true}, op, {rt::Value(v)}}};
    };
    struct Case {
        const char* what;
        std::vector<table::Condition> where;
        std::vector<std::string> names;
    };
    // Both texts are cut to the shorter length. Value 1 looks at one character and so fits parents
    // 1 and 12, while 1 with three blanks looks at four and fits parent 1 alone. FOLDER fits
    // FOLDERX over six characters, but not FOLD, whose field goes on with blanks. Ep is compared
    // with two letters, so Epsilon counts as equal and Delta as less. With AMOUNT * 2 below 10,
    // Epsilon's 5 gives exactly 10 and is left out.
    const Case cases[] = {
        {"four blanks match the blank parents", {parent_is("    ")}, {"Alpha", "Beta", "Zeta"}},
        {"a padded id is no prefix of a longer one", {parent_is("1   ")}, {"Gamma", "Epsilon"}},
        {"a short id matches over its length", {parent_is("1")}, {"Gamma", "Delta", "Epsilon"}},
        {"a longer type begins with the value; a field counts with its blanks",
         {upper_type(CompareOp::Equal, "FOLDER")},
         {"Alpha", "Beta"}},
        {"not equal",
         {upper_type(CompareOp::NotEqual, "FOLDER")},
         {"Gamma", "Delta", "Epsilon", "Zeta"}},
        {"a value longer than the field", {parent_is("12  and more")}, {"Delta"}},
        {"ordering over the shorter length",
         {table::Comparison{{table::FieldRef{"NAME"}}, CompareOp::GreaterEqual, {rt::Value("Ep")}}},
         {"Gamma", "Epsilon", "Zeta"}},
        {"a filter expression with the others",
         {parsed("AMOUNT > 4"), parent_is("    ")},
         {"Alpha"}},
        {"a comparison of expressions",
         {table::Comparison{{parsed("AMOUNT * 2")}, CompareOp::Less, {parsed("10")}}},
         {"Beta", "Delta", "Zeta"}},
    };
    for (const Case& c : cases) {
        const int area = table::select(s, query(c.where));
        ASSERT_GT(area, 0) << c.what;
        EXPECT_EQ(names(area), c.names) << c.what;
    }
    // The exact setting does not change the comparison.
    rt::SettingOverride exact(s.settings(), &rt::Settings::exact, true);
    EXPECT_EQ(names(table::select(s, query({parent_is("1")}))),
              (std::vector<std::string>{"Gamma", "Delta", "Epsilon"}));
}

TEST_F(Select, DeletedRecordsFollowTheSetting) {
    s.table(s.area_of("tree"))->go_to(3);
    s.table(s.area_of("tree"))->delete_record();
    s.settings().deleted = false;
    // Gamma, record 3, is marked deleted but still counts while the setting is off.
    EXPECT_EQ(names(table::select(s, query({parent_is("1")}))).size(), 3u);
    s.settings().deleted = true;
    EXPECT_EQ(names(table::select(s, query({parent_is("1")}))),
              (std::vector<std::string>{"Delta", "Epsilon"}));
}

TEST_F(Select, OrdersByNumberAndByName) {
    struct Case {
        std::vector<table::OrderKey> order;
        std::vector<std::string> names;
    };
    // A key is a column number counted from 1 or a name, in any case and with or without the
    // alias. IDs sort as text, so 12 comes before 3. In the last case PARENT rises and ID falls
    // within it: the blank parents give 6, 12, 1, then parent 1 gives 5, 3, and parent 12 gives 4.
    const Case cases[] = {
        {{{1}}, {"Alpha", "Beta", "Delta", "Epsilon", "Gamma", "Zeta"}},
        {{{std::string("name"), true}}, {"Zeta", "Gamma", "Epsilon", "Delta", "Beta", "Alpha"}},
        {{{std::string("tree.ID")}}, {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}},
        {{{3}, {2, true}}, {"Zeta", "Beta", "Alpha", "Epsilon", "Gamma", "Delta"}},
    };
    for (const Case& c : cases) {
        table::SelectQuery q = query();
        q.columns.push_back({"PARENT", {}});
        q.order = c.order;
        EXPECT_EQ(names(table::select(s, q)), c.names);
    }
}

TEST_F(Select, OpensTheSourceByName) {
    s.close(s.area_of("tree"));
    table::SelectQuery q = query({parent_is("12")});
    // Cuts the four characters of .dbf, so the select has to complete the name itself.
    q.source = path.substr(0, path.size() - 4);
    EXPECT_EQ(names(table::select(s, q)), (std::vector<std::string>{"Delta"}));
    // The table the select opened stays open under its own alias.
    EXPECT_GT(s.area_of("tree"), 0);
}

TEST_F(Select, ErrorsAreRaised) {
    struct Case {
        const char* what;
        std::function<void(table::SelectQuery&)> change;
        int number;
        // Left empty where the number alone is checked.
        std::string message;
    };
    // The basic query has two columns, so order 3 is one too many. TYPE is a field of the table,
    // but an order must name a column of the result.
    const Case cases[] = {
        {"a field the table lacks",
         [](auto& q) {
             q.columns.push_back({"MISSING", {}});
         },
         1806, "SQL: Column \"MISSING\" is not found."},
        {"a field of another alias",
         [](auto& q) {
             q.columns.push_back({"other.ID", {}});
         },
         1806, "SQL: Column \"other.ID\" is not found."},
        {"a condition on a missing field",
         [](auto& q) {
             q.where.push_back(table::Comparison{
                 {table::FieldRef{"NOPE"}}, table::CompareOp::Equal, {rt::Value("x")}});
         },
         1806, "SQL: Column \"NOPE\" is not found."},
        {"an order past the columns", [](auto& q) { q.order.push_back({3}); }, 1808,
         "SQL: ORDER BY clause is invalid."},
        {"an order by a name not among the columns",
         [](auto& q) { q.order.push_back({std::string("TYPE")}); }, 1808,
         "SQL: ORDER BY clause is invalid."},
        {"a text against a number",
         [](auto& q) {
             q.where.push_back(table::Comparison{
                 {table::FieldRef{"AMOUNT"}}, table::CompareOp::Equal, {rt::Value("1")}});
         },
         107, "Operator/operand type mismatch."},
        {"a filter that is no logical", [](auto& q) { q.where.push_back(parsed("AMOUNT")); }, 9,
         ""},
        {"a missing table", [](auto& q) { q.source = "nowhere"; }, 1, ""},
    };
    for (const Case& c : cases) {
        table::SelectQuery q = query();
        c.change(q);
        rt::Error e;
        int area = -1;
        EXPECT_EQ(error_of([&] { area = table::select(s, q); }, &e), c.number) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(e.message, c.message) << c.what;
        }
        EXPECT_EQ(area, -1) << c.what;  // raised, never returned
        // No cursor may be left behind by a failed select. This holds across the loop because none
        // of the cases succeeds.
        EXPECT_EQ(s.area_of("qTest"), 0) << c.what;
    }
}

}  // namespace
