// A table made through the engine in lower, upper and mixed case whose memo
// file went missing, through the open step twice: the folder then holds
// exactly the table, one memo file and one index, named by the case of the
// table's extension, compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "tavolix/dbf_load.h"
#include "tests/support/case_printing.h"
#include "tests/tavolix/table_copies.h"

namespace {

struct CaseOfNames {
    std::string table, memo, index;
};

void PrintTo(const CaseOfNames& c, std::ostream* os) {
    test_cases::print_fields(os, c.table, c.memo, c.index);
}

class CompanionCase : public tavolix_test::TableCopyTest,
                      public ::testing::WithParamInterface<CaseOfNames> {
protected:
    std::vector<std::string> listing() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(temp.path("daten")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(CompanionCase, AMemoFileFromTheTemplateTakesTheCaseOfTheTable) {
    const CaseOfNames& c = GetParam();
    ASSERT_TRUE(files::create_folder(temp.path("daten")));
    const std::string path = temp.path("daten/" + c.table);
    {
        rt::TryScope scope;
        const int area = session().create(path, "maker", {{"NAME", 'C', 10}, {"NOTES", 'M'}}, 0);
        table::IndexRequest r;
        r.expression = "NAME";
        r.tag = "NAME";
        session().table(area)->index_on(r);
        session().close(area);
    }
    std::vector<std::string> expected{c.table, c.memo, c.index};
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(listing(), expected);
    ASSERT_TRUE(std::filesystem::remove(temp.path("daten/" + c.memo)));
    use_template_here();

    EXPECT_EQ(tavolix::DBF_load(path), -2);
    EXPECT_EQ(tavolix::DBF_load(path), 0);
    EXPECT_EQ(listing(), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, CompanionCase,
                         ::testing::Values(CaseOfNames{"stock.dbf", "stock.fpt", "stock.cdx"},
                                           CaseOfNames{"STOCK.DBF", "STOCK.FPT", "STOCK.CDX"},
                                           CaseOfNames{"Stock.Dbf", "Stock.fpt", "Stock.cdx"}));

}  // namespace
