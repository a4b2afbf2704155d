// Case-blind lookup of names and "\" separators, through resolve and through
// the operations that use it.
#include "temp_folder.h"

namespace files_test {
namespace {

// A path as a caller may spell it and the path resolve has to return, both below the test folder.
struct LookupCase {
    std::string asked;
    std::string found;  // relative to the test folder
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.asked;
}

class LookupTest : public FilesTest, public ::testing::WithParamInterface<LookupCase> {
protected:
    void SetUp() override {
        put("Daten/kunden.dbf", "dbf");
        put("Daten/kunden.fpt", "fpt");
        put("Daten/Archiv/ALT.TXT", "alt");
        put("Daten/Größe.txt", "umlaut");
    }
};

TEST_P(LookupTest, FindsTheNameOnDisk) {
    const LookupCase c = GetParam();
    // The expected path need not exist: resolve also answers for names that are not there, which
    // is what creating a file relies on.
    EXPECT_EQ(files::resolve(temp.path(c.asked)), temp.path(c.found));
}

// Each part of the path is matched on its own. In daten/NEU.dbf the folder is found as Daten,
// while the missing file keeps the spelling asked for; below the missing folder fehlt the rest
// stays as asked too. Doubled separators become one, while a trailing one and a "." part are kept.
// Ö matches ö, but SS does not match ß, since letters are compared one for one.
INSTANTIATE_TEST_SUITE_P(
    Names, LookupTest,
    ::testing::Values(LookupCase{"Daten/kunden.fpt", "Daten/kunden.fpt"},
                      LookupCase{"Daten/kunden.FPT", "Daten/kunden.fpt"},
                      LookupCase{"DATEN/KUNDEN.DBF", "Daten/kunden.dbf"},
                      LookupCase{"daten\\archiv\\alt.txt", "Daten/Archiv/ALT.TXT"},
                      LookupCase{"daten\\archiv\\", "Daten/Archiv/"},
                      LookupCase{"daten//archiv", "Daten/Archiv"},
                      LookupCase{"DATEN/GRÖSSE.TXT",
                                 "Daten/GRÖSSE.TXT"},  // no letter-for-letter match
                      LookupCase{"DATEN/GRÖßE.TXT", "Daten/Größe.txt"},
                      LookupCase{"daten/NEU.dbf", "Daten/NEU.dbf"},
                      LookupCase{"daten/fehlt/Kunden.DBF", "Daten/fehlt/Kunden.DBF"},
                      LookupCase{"daten/./kunden.DBF", "Daten/./kunden.dbf"}));

TEST_F(LookupTest, PrefersTheExactNameAndChoosesStablyAmongOthers) {
    put("Daten/KUNDEN.FPT", "upper");
    EXPECT_EQ(files::resolve(temp.path("Daten/kunden.fpt")), temp.path("Daten/kunden.fpt"));
    EXPECT_EQ(files::resolve(temp.path("Daten/KUNDEN.FPT")), temp.path("Daten/KUNDEN.FPT"));
    // Neither file is spelled this way, so both match equally. The answer must not depend on the
    // order in which the folder happens to be listed; here it is the name that comes first in byte
    // order.
    EXPECT_EQ(files::resolve(temp.path("Daten/Kunden.Fpt")), temp.path("Daten/KUNDEN.FPT"));
}

TEST_F(LookupTest, NamesInAnOldCodePageStayApart) {
    // A lone byte FC is not valid UTF-8. The ASCII letters around it are still matched in any
    // case, but E4 on the last line must not match FC merely because neither can be decoded.
    put("Daten/K\xfc.txt", "latin1 u-umlaut");
    EXPECT_EQ(files::resolve(temp.path("daten/k\xfc.TXT")), temp.path("Daten/K\xfc.txt"));
    EXPECT_EQ(files::resolve(temp.path("daten/k\xe4.TXT")), temp.path("Daten/k\xe4.TXT"));
}

TEST_F(LookupTest, EveryOperationFindsNamesInAnyCase) {
    const std::string asked = temp.path("DATEN\\KUNDEN.FPT");
    EXPECT_TRUE(files::exists(asked));
    // The name matches a folder, and exists answers for files only.
    EXPECT_FALSE(files::exists(temp.path("DATEN")));
    EXPECT_EQ(files::read_all(asked), "fpt");
    const files::Handle h = files::fopen(asked, 0);
    EXPECT_EQ(files::fread(h, 3), "fpt");
    // The target's folder is looked up in any case, while the new file keeps the spelling given
    // here.
    EXPECT_TRUE(files::copy(asked, temp.path("daten\\Kopie.fpt")));
    EXPECT_EQ(get("Daten/Kopie.fpt"), "fpt");
    EXPECT_TRUE(
        files::rename(temp.path("DATEN\\KOPIE.FPT"), temp.path("daten\\archiv\\kopie.fpt")));
    EXPECT_EQ(get("Daten/Archiv/kopie.fpt"), "fpt");
    EXPECT_TRUE(files::remove(temp.path("DATEN\\ARCHIV\\KOPIE.FPT")));
    EXPECT_FALSE(on_disk("Daten/Archiv/kopie.fpt"));
}

// This runs on shared tables and not in a temporary folder, so it only reads.
TEST(FixtureLookup, FindsTheSharedTablesInAnyCase) {
    const std::string table = std::string(TAVOLIX_FIXTURES) + "/CUSTOMERS.DBF";
    ASSERT_TRUE(files::exists(table));
    const files::Handle h = files::fopen(table, 0);
    ASSERT_GT(h, 0);
    const std::string first = files::fread(h, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(files::fseek(h, 0, files::Origin::End), files::flength(h));
    EXPECT_EQ(files::read_all(table)->substr(0, 1), first);
    EXPECT_TRUE(files::fclose(h));
    // The name on disk is in lower case, which proves that the upper-case path above was found by
    // the case-blind lookup.
    EXPECT_EQ(files::file_name(files::resolve(table)), "customers.dbf");
}

}  // namespace
}  // namespace files_test
