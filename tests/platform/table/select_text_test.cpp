// Query texts read onto the select's structure: the parts each clause gives,
// and the texts that are no such query.
#include "platform/table/select_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads query texts with table::parse_select and checks the structure that comes out, without
// opening a table. The parser returns either a query or a fault rather than raising, and parsed()
// unwraps the query; on a fault it records a failure with the text and goes on with an empty
// query. names() flattens the columns into strings for the comparison. The second test takes the
// fault side.
table::SelectQuery parsed(const std::string& text) {
    auto r = table::parse_select(text);
    if (auto* f = std::get_if<rt::Fault>(&r)) {
        ADD_FAILURE() << text << ": error " << f->number;
        return {};
    }
    return std::get<table::SelectQuery>(std::move(r));
}

std::vector<std::string> names(const table::SelectQuery& q) {
    std::vector<std::string> out;
    for (const auto& c : q.columns)
        out.push_back(c.name + (c.expression ? "=" + c.expression->text() : ""));
    return out;
}

TEST(ParseSelect, ClausesGiveTheirParts) {
    const auto q = parsed(
        "select iid, UPPER(name) as big, amount * 2, \"a, from b\" AS lit From people "
        "WHERE amount > 3 AND name <> \"where\" order by 2 desc, iid INTO CURSOR cuPeople");
    EXPECT_EQ(q.source, "people");
    // The third column has no AS, so its name comes from its position: Exp_3. The comma and the
    // from inside quotes must not split the text.
    EXPECT_EQ(names(q), (std::vector<std::string>{"iid", "big=UPPER(name)", "Exp_3=amount * 2",
                                                  "lit=\"a, from b\""}));
    // The whole WHERE text becomes one expression, with its AND inside, rather than one condition
    // for each part.
    ASSERT_EQ(q.where.size(), 1u);
    EXPECT_EQ(std::get<expr::Expression>(q.where[0]).text(), "amount > 3 AND name <> \"where\"");
    ASSERT_EQ(q.order.size(), 2u);
    // A number in ORDER BY is kept as an int and a name as a string.
    EXPECT_EQ(std::get<int>(q.order[0].column), 2);
    EXPECT_TRUE(q.order[0].descending);
    EXPECT_EQ(std::get<std::string>(q.order[1].column), "iid");
    EXPECT_FALSE(q.order[1].descending);
    EXPECT_EQ(q.into_cursor, "cuPeople");

    const auto all = parsed("SELECT * FROM people INTO CURSOR c1");
    // The star gives an empty column list, which the select takes as all fields.
    EXPECT_TRUE(all.columns.empty());
    EXPECT_TRUE(all.where.empty());
    EXPECT_TRUE(all.order.empty());
}

TEST(ParseSelect, TextsThatAreNoQuery) {
    for (const char* text : {
             "",
             "DELETE FROM people",
             "SELECT * FROM people",                // no cursor
             "SELECT * INTO CURSOR c FROM people",  // clauses out of order
             "SELECT * FROM people ORDER BY iid WHERE x = 1 INTO CURSOR c",
             "SELECT * FROM people; ERASE x.dbf INTO CURSOR c",
             "SELECT * FROM people INTO CURSOR c; DO evil",
             "SELECT a AS 1x FROM people INTO CURSOR c",
             "SELECT * FROM people WHERE (a = INTO CURSOR c",
         }) {
        auto r = table::parse_select(text);
        ASSERT_TRUE(std::holds_alternative<rt::Fault>(r)) << text;
        // The fault is the same syntax error whether a clause is missing, misplaced or followed by
        // further text.
        EXPECT_EQ(std::get<rt::Fault>(r).number, rt::kErrSyntax) << text;
    }
}

}  // namespace
