// Names of the rescue run's files beside a table and the completion of table
// names.
#include "tavolix/companion_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_printing.h"

namespace {

// One table name and the three names derived from it; each derivation starts from the table name
// alone, without looking at the disk.
struct NameCase {
    std::string table, table_backup, memo_backup, rescue;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.table, c.table_backup, c.memo_backup, c.rescue);
}

class CompanionNames : public ::testing::TestWithParam<NameCase> {};

// The stem ends at the last dot of the file name, so "alt.dbf.bak" gives "alt.dbf.DBO". The
// backups take fixed upper-case extensions, while the rescue table keeps the table's own in upper
// case: "form.Scx" becomes "form_New.SCX". Without an extension the dot still stands, as in
// "kunden_New.".
TEST_P(CompanionNames, ShareTheFolderAndStem) {
    const NameCase& c = GetParam();
    EXPECT_EQ(tavolix::table_backup_name(c.table), c.table_backup);
    EXPECT_EQ(tavolix::memo_backup_name(c.table), c.memo_backup);
    EXPECT_EQ(tavolix::rescue_table_name(c.table), c.rescue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompanionNames,
    ::testing::Values(NameCase{"LISTE.FRX", "LISTE.DBO", "LISTE.FPO", "LISTE_New.FRX"},
                      NameCase{"kunden.dbf", "kunden.DBO", "kunden.FPO", "kunden_New.DBF"},
                      NameCase{"kunden", "kunden.DBO", "kunden.FPO", "kunden_New."},
                      NameCase{"daten/proj.pjx", "daten/proj.DBO", "daten/proj.FPO",
                               "daten/proj_New.PJX"},
                      NameCase{"C:\\daten.alt\\form.Scx", "C:\\daten.alt\\form.DBO",
                               "C:\\daten.alt\\form.FPO", "C:\\daten.alt\\form_New.SCX"},
                      NameCase{"lib.vcx", "lib.DBO", "lib.FPO", "lib_New.VCX"},
                      NameCase{"alt.dbf.bak", "alt.dbf.DBO", "alt.dbf.FPO", "alt.dbf_New.BAK"}));

// A dot anywhere stops the completion, even one in a folder: "C:\daten.alt\kunden" stays without
// an extension.
TEST(TableNames, HeaderProceduresCompleteOnlyNamesWithoutAnyDot) {
    EXPECT_EQ(tavolix::completed_table_name("kunden"), "kunden.dbf");
    EXPECT_EQ(tavolix::completed_table_name("daten/kunden.DBF"), "daten/kunden.DBF");
    EXPECT_EQ(tavolix::completed_table_name("C:\\daten.alt\\kunden"), "C:\\daten.alt\\kunden");
}

// Here the file name alone decides: the dot in "daten.alt/" does not count, so ".DBF" is added, in
// upper case unlike the completion above. An extension already there, such as ".tab", stays.
TEST(TableNames, IndexReleaseGivesAFileNameWithoutExtensionDbf) {
    EXPECT_EQ(tavolix::index_release_table_name("kunden"), "kunden.DBF");
    EXPECT_EQ(tavolix::index_release_table_name("daten.alt/kunden"), "daten.alt/kunden.DBF");
    EXPECT_EQ(tavolix::index_release_table_name("kunden.tab"), "kunden.tab");
}

}  // namespace
