// A small table made at test time for the grid tests: five people with a
// name and a city, tagged NAME and CITY, open under the alias "people" in an
// area of its own for as long as the object lives.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/table/session.h"
#include "platform/table/table.h"
#include "tests/support/fixture_files.h"
#include "tests/support/index_requests.h"

namespace test_tables {

struct Person {
    const char* name;
    const char* city;
};

// Record numbers 1 to 5; by name: Anna 2, Berta 4, Carl 1, Dora 5, Emil 3.
inline constexpr Person kPeople[] = {
    {"Carl", "Essen"},    {"Anna", "Bonn"},  {"Emil", "Aachen"},
    {"Berta", "Dresden"}, {"Dora", "Celle"},
};

class PeopleTable {
public:
    PeopleTable() {
        table::Session& s = table::Session::current();
        area = s.create(dir_.path("people.dbf"), "people",
                        {{.name = "NAME", .type = 'C', .width = 10},
                         {.name = "CITY", .type = 'C', .width = 10}},
                        0);
        table::Table* t = table();
        for (const Person& p : kPeople) {
            t->append_blank();
            t->replace("NAME", rt::Value(p.name));
            t->replace("CITY", rt::Value(p.city));
        }
        t->index_on(tag_on("NAME", "NAME"));
        t->index_on(tag_on("CITY", "CITY"));
        t->set_order("");
        t->go_top();
        s.select(area);
    }
    ~PeopleTable() { table::Session::current().close(area); }
    PeopleTable(const PeopleTable&) = delete;
    PeopleTable& operator=(const PeopleTable&) = delete;

    table::Table* table() const { return table::Session::current().table(area); }
    std::string name() const {
        std::string s = table()->field("NAME").as_text();
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    int area = 0;

private:
    test_files::TempDir dir_;
};

}  // namespace test_tables
