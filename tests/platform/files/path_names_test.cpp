// Name parts of paths with either separator.
#include <gtest/gtest.h>

#include "platform/files/files.h"

namespace {

// Runs tables of paths through the functions that split a path and through those that change its
// extension. Both suites work alike: a row holds the input and the expected results, the test body
// compares them, and PrintTo makes a failing row show its path. The functions get plain text, so
// no row needs a file on disk.
struct NameCase {
    std::string path;
    std::string folder;
    std::string name;
    std::string stem;
    std::string extension;
    // Also true for a trailing dot, which tells "kunden." from "kunden" although both have an
    // empty extension.
    bool dot;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.path;
}

class NamePartsTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamePartsTest, SplitsThePath) {
    const NameCase c = GetParam();
    EXPECT_EQ(files::folder_of(c.path), c.folder);
    EXPECT_EQ(files::file_name(c.path), c.name);
    EXPECT_EQ(files::stem(c.path), c.stem);
    EXPECT_EQ(files::extension(c.path), c.extension);
    EXPECT_EQ(files::has_dot(c.path), c.dot);
}

// Only a dot after the last separator counts, so "a.b/kunden" has no extension, and only the last
// such dot splits, so "archiv.tar.gz" gives "archiv.tar" and "gz".
INSTANTIATE_TEST_SUITE_P(
    Paths, NamePartsTest,
    ::testing::Values(
        NameCase{"kunden.dbf", "", "kunden.dbf", "kunden", "dbf", true},
        NameCase{"data/kunden.dbf", "data/", "kunden.dbf", "kunden", "dbf", true},
        NameCase{"C:\\daten\\kunden.DBF", "C:\\daten\\", "kunden.DBF", "kunden", "DBF", true},
        NameCase{"a.b/kunden", "a.b/", "kunden", "kunden", "", false},
        NameCase{"/x/archiv.tar.gz", "/x/", "archiv.tar.gz", "archiv.tar", "gz", true},
        NameCase{"daten/", "daten/", "", "", "", false},
        NameCase{"kunden.", "", "kunden.", "kunden", "", true},
        NameCase{".profile", "", ".profile", "", "profile", true},
        NameCase{"", "", "", "", "", false}));

struct ExtensionCase {
    std::string path;
    std::string ext;
    // An empty ext takes the dot away too: "kunden.dbf" becomes "kunden".
    std::string forced;
    // Changes only a name without a dot; "kunden." keeps its empty extension.
    std::string defaulted;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << c.path << " + " << c.ext;
}

class ExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionTest, ForcesOrAddsTheExtension) {
    const ExtensionCase c = GetParam();
    EXPECT_EQ(files::force_extension(c.path, c.ext), c.forced);
    EXPECT_EQ(files::default_extension(c.path, c.ext), c.defaulted);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, ExtensionTest,
    ::testing::Values(ExtensionCase{"kunden.dbf", "dbo", "kunden.dbo", "kunden.dbf"},
                      ExtensionCase{"kunden.dbf", ".DBO", "kunden.DBO", "kunden.dbf"},
                      ExtensionCase{"daten\\kunden", "fpt", "daten\\kunden.fpt",
                                    "daten\\kunden.fpt"},
                      ExtensionCase{"a.b/kunden", "cdx", "a.b/kunden.cdx", "a.b/kunden.cdx"},
                      ExtensionCase{"kunden.", "dbf", "kunden.dbf", "kunden."},
                      ExtensionCase{"archiv.tar.gz", "zip", "archiv.tar.zip", "archiv.tar.gz"},
                      ExtensionCase{"kunden.dbf", "", "kunden", "kunden.dbf"}));

TEST(NormaliseSeparators, TurnsEveryBackslashIntoASlash) {
    // In memory the input is a\b/c\\d; the doubled backslash becomes two slashes and is not merged
    // into one.
    EXPECT_EQ(files::normalise_separators("a\\b/c\\\\d"), "a/b/c//d");
}

}  // namespace
