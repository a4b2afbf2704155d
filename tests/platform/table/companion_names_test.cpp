// The names of a table's memo file and structural index: built from the case
// of the table's extension, or the file on disk in another case; and the
// files the engine makes beside new tables, listed byte for byte.
#include "platform/table/companion_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "platform/files/files.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"

namespace {

using table_test::error_of;

// Checks one naming rule in two ways with the same kind of case: first on bare path strings, then
// on files a session really makes. The second part creates a table with a memo and an index tag in
// a temporary folder and compares the folder's whole listing with the expected names. It then
// renames the companions to the opposite case and works on the table again, expecting the renamed
// files to be found and reused. The fixture's session has to be current while the tables are in
// use.
struct NameCase {
    std::string table, memo, index;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.table, c.memo, c.index);
}

class CompanionNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CompanionNames, FollowTheCaseOfTheTablesExtension) {
    const NameCase& c = GetParam();
    EXPECT_EQ(table::memo_path_for(c.table), c.memo);
    EXPECT_EQ(table::structural_index_path(c.table), c.index);
}

// One small letter in the extension is enough for small companions: Dbf and dBF both give fpt.
// With no small letter, as in DB2 or with no extension at all, they are capitals. Just the last
// extension is replaced, so alt.dbf.bak gives alt.dbf.fpt, and the dot in the folder a.b does not
// count as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionNames,
    ::testing::Values(NameCase{"stock.dbf", "stock.fpt", "stock.cdx"},
                      NameCase{"STOCK.DBF", "STOCK.FPT", "STOCK.CDX"},
                      NameCase{"Stock.Dbf", "Stock.fpt", "Stock.cdx"},
                      NameCase{"stock.dBF", "stock.fpt", "stock.cdx"},
                      NameCase{"LISTE.FRX", "LISTE.FRT", "LISTE.CDX"},
                      NameCase{"x.scx", "x.sct", "x.cdx"},
                      NameCase{"daten/proj.pjx", "daten/proj.pjt", "daten/proj.cdx"},
                      NameCase{"C:\\daten.alt\\form.Scx", "C:\\daten.alt\\form.sct",
                               "C:\\daten.alt\\form.cdx"},
                      NameCase{"lib.VCX", "lib.VCT", "lib.CDX"},
                      NameCase{"/a.b/kunden", "/a.b/kunden.FPT", "/a.b/kunden.CDX"},
                      NameCase{"alt.dbf.bak", "alt.dbf.fpt", "alt.dbf.cdx"},
                      NameCase{"data.DB2", "data.FPT", "data.CDX"}));

// The names in a folder, sorted, compared byte for byte.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so both sides of a comparison are
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
}

class CompanionFiles : public ::testing::TestWithParam<NameCase> {
protected:
    void SetUp() override { session.make_current(); }
    // Tables are closed while their folder still exists, and the default session becomes current
    // again because this one is destroyed with the fixture.
    void TearDown() override {
        session.close_all_tables();
        table::Session::default_session().make_current();
    }

    // A table with a memo field, one record with a memo, and an index tag.
    void make(const std::string& name) {
        // A failed assertion here leaves just this helper; the calling test goes on and then fails
        // on its listing as well.
        ASSERT_EQ(error_of([&] {
                      session.create(dir.path(name), "", {{"NAME", 'C', 10}, {"NOTES", 'M'}});
                      table::Table* t = session.table();
                      t->append_blank();
                      t->replace("NAME", rt::Value("Anna"));
                      t->replace("NOTES", rt::Value("Notiz"));
                      table::IndexRequest r;
                      r.expression = "NAME";
                      r.tag = "NAME";
                      t->index_on(r);
                      session.close();
                  }),
                  0);
    }

    // Declared before the session so that it outlives it: members are destroyed in reverse order.
    test_files::TempDir dir;
    table::Session session;
};

TEST_P(CompanionFiles, ANewTablesMemoAndIndexAreNamedByTheRule) {
    const NameCase& c = GetParam();
    make(c.table);
    std::vector<std::string> expected{c.table, c.memo, c.index};
    std::sort(expected.begin(), expected.end());
    // Comparing the whole listing catches a stray extra file as well as a wrongly spelt one.
    EXPECT_EQ(listing(dir.path()), expected);
}

TEST_P(CompanionFiles, OnesInAnotherCaseAreUsedAndNeverDoubled) {
    const NameCase& c = GetParam();
    make(c.table);
    // The other case: capitals for small letters, small for the rest.
    const auto other = [](std::string name) {
        // The extension is judged as a whole: fpt becomes FPT and FPT becomes fpt. The casts below
        // matter because toupper and tolower are undefined for negative char values.
        const bool small = std::any_of(name.begin(), name.end(), ::islower);
        for (char& ch : name)
            ch = char(small ? std::toupper(uint8_t(ch)) : std::tolower(uint8_t(ch)));
        return name;
    };
    // The stem keeps its spelling, so Stock.Dbf with Stock.fpt turns into Stock.Dbf with
    // Stock.FPT.
    const std::string memo = files::stem(c.table) + "." + other(files::extension(c.memo));
    const std::string index = files::stem(c.table) + "." + other(files::extension(c.index));
    std::filesystem::rename(dir.path(c.memo), dir.path(memo));
    std::filesystem::rename(dir.path(c.index), dir.path(index));
    // With a file on disk its spelling wins over the rule: the rule alone would give the name it
    // had before the renaming.
    EXPECT_EQ(table::memo_path_for(dir.path(c.table)), dir.path(memo));
    EXPECT_EQ(table::structural_index_path(dir.path(c.table)), dir.path(index));

    // A new memo, a second tag and a pack all touch the companions, so each step is a chance to
    // create a file under the rule's name instead.
    ASSERT_EQ(error_of([&] {
                  session.use({dir.path(c.table), "", -1, true, false});
                  table::Table* t = session.table();
                  t->append_blank();
                  t->replace("NOTES", rt::Value("zweite Notiz"));
                  table::IndexRequest r;
                  r.expression = "UPPER(NAME)";
                  r.tag = "UPPERNAME";
                  t->index_on(r);
                  t->pack();
                  session.close();
                  // A new table over the old one keeps the names found.
                  session.settings().safety = false;
                  session.create(dir.path(c.table), "", {{"NAME", 'C', 10}, {"NOTES", 'M'}});
                  // The request can be used again because the new table has a NAME field too.
                  session.table()->index_on(r);
                  session.close();
              }),
              0);
    std::vector<std::string> expected{c.table, memo, index};
    std::sort(expected.begin(), expected.end());
    // Still three files; a companion made under the rule's own name would show up as a fourth.
    EXPECT_EQ(listing(dir.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanionFiles,
                         ::testing::Values(NameCase{"stock.dbf", "stock.fpt", "stock.cdx"},
                                           NameCase{"STOCK.DBF", "STOCK.FPT", "STOCK.CDX"},
                                           NameCase{"Stock.Dbf", "Stock.fpt", "Stock.cdx"}));

}  // namespace
