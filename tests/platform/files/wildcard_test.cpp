// Wildcard patterns and the listing of a folder's files by them.
#include "temp_folder.h"

namespace files_test {
namespace {

// Checks wildcard matching on bare strings, then the listing of files and folders on a small tree
// that each test builds for itself. The listings take a path whose last part is the pattern, find
// the folder without regard to case and return bare names as spelled on disk. A folder that does
// not exist gives an empty list.
struct WildcardCase {
    std::string name;
    std::string pattern;
    bool matches;
};

void PrintTo(const WildcardCase& c, std::ostream* os) {
    *os << c.name << " ~ " << c.pattern;
}

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesWithoutRegardToCase) {
    const WildcardCase c = GetParam();
    EXPECT_EQ(files::matches_wildcard(c.name, c.pattern), c.matches);
}

// A closing ".*" also accepts a name without a dot, as "kunden1" shows, while ? takes exactly one
// character. For "abcbd" and "a*b?" the star must grow past the first b: it takes "bc", then b and
// d match. Case is compared letter by letter, so Ä equals ä but ß is not SS.
INSTANTIATE_TEST_SUITE_P(
    Patterns, WildcardTest,
    ::testing::Values(
        WildcardCase{"kunden.dbf", "*.dbf", true}, WildcardCase{"KUNDEN.DBF", "*.dbf", true},
        WildcardCase{"kunden.dbf.bak", "*.dbf", false},
        WildcardCase{"kunden1.fpt", "kunden?.*", true}, WildcardCase{"kunden1", "kunden?.*", true},
        WildcardCase{"kunden.fpt", "kunden?.*", false},
        WildcardCase{"kunden12.fpt", "kunden?.*", false}, WildcardCase{"readme", "*.*", true},
        WildcardCase{"a.b.c", "*.*", true}, WildcardCase{"", "*", true},
        WildcardCase{"abc", "", false}, WildcardCase{"aXbXc", "a*b*c", true},
        WildcardCase{"abcbd", "a*b?", true}, WildcardCase{"abc", "a*b", false},
        WildcardCase{"GRÖSSE.txt", "größe.*", false}, WildcardCase{"ÄPFEL.TXT", "äpfel.txt", true},
        WildcardCase{"x.dbf", "?.DBF", true}));

using ListingTest = FilesTest;

TEST_F(ListingTest, ListsMatchingFilesOnly) {
    for (const char* name : {"kunden.dbf", "Artikel.DBF", "kunden.fpt", "kunden1.fpt", "kunden2",
                             ".hidden.dbf", "notes.txt"}) {
        put(std::string("Daten/") + name, "x");
    }
    // Makes a folder whose own name fits *.dbf, which the listing must still leave out.
    put("Daten/folder.dbf/inside.txt", "x");
    std::filesystem::create_symlink(temp.path("Daten/notes.txt"), temp.path("Daten/link.dbf"));

    EXPECT_EQ(files::list_files(temp.path("daten\\*.dbf")),
              (std::vector<std::string>{"Artikel.DBF", "kunden.dbf", "link.dbf"}));
    EXPECT_EQ(files::list_files(temp.path("DATEN/kunden?.*")),
              (std::vector<std::string>{"kunden1.fpt", "kunden2"}));
    // Without a pattern everything counts: six visible files and the link, but neither .hidden.dbf
    // nor folder.dbf.
    EXPECT_EQ(files::list_files(temp.path("Daten/")).size(), 7u);
    EXPECT_TRUE(files::list_files(temp.path("Daten/*.xyz")).empty());
    EXPECT_TRUE(files::list_files(temp.path("missing/*.*")).empty());
}

TEST_F(ListingTest, ListsSubfoldersWithoutHiddenOnesOrLinks) {
    put("Daten/b/x.txt", "x");
    put("Daten/A/x.txt", "x");
    put("Daten/.git/x.txt", "x");
    put("Daten/file.txt", "x");
    // The link points back to its own parent; unlike a link to a file, it is not listed.
    std::filesystem::create_directory_symlink(temp.path("Daten"), temp.path("Daten/loop"));
    EXPECT_EQ(files::list_folders(temp.path("DATEN")), (std::vector<std::string>{"A", "b"}));
    EXPECT_TRUE(files::list_folders(temp.path("Daten/A")).empty());
    EXPECT_TRUE(files::list_folders(temp.path("missing")).empty());
}

TEST_F(ListingTest, ListsTheCurrentFolderForABarePattern) {
    put("one.dbf", "x");
    const std::string before = files::current_folder();
    ASSERT_TRUE(files::set_current_folder(temp.path()));
    EXPECT_EQ(files::list_files("*.DBF"), std::vector<std::string>{"one.dbf"});
    // The current folder belongs to the whole process, so later tests would otherwise start in
    // this one.
    EXPECT_TRUE(files::set_current_folder(before));
}

}  // namespace
}  // namespace files_test
