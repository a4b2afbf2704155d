// Whole files: read, fresh write, line append, delete, rename, copy, replace,
// and what a failing write leaves behind.
#include "temp_folder.h"

namespace files_test {
namespace {

using WholeFilesTest = FilesTest;

// Exercises reading, writing, appending, copying, renaming and deleting whole files in a temporary
// folder. The fixture's put and get go straight to the disk, so the module's own reading and
// writing need not vouch for each other. Faults come from a hook that is shown an attempted
// operation and returns an errno value to make it fail or 0 to let it through. Several tests count
// the folder's entries afterwards, which exposes a temporary file left behind.
TEST_F(WholeFilesTest, WriteAllReplacesTheContentAndLeavesNoTemporaryFile) {
    // The explicit length of 11 keeps the embedded NUL; the bare literal would end after "first".
    EXPECT_TRUE(files::write_all(temp.path("a.txt"), std::string("first\0bytes", 11)));
    EXPECT_EQ(files::read_all(temp.path("a.txt")), std::string("first\0bytes", 11));
    EXPECT_TRUE(files::write_all(temp.path("a.txt"), "second"));
    EXPECT_EQ(files::read_all(temp.path("a.txt")), "second");
    EXPECT_TRUE(files::write_all(temp.path("a.txt"), ""));
    // An empty file reads as an empty string, which differs from the nullopt of a missing one.
    EXPECT_EQ(files::read_all(temp.path("a.txt")), "");
    EXPECT_EQ(files::list_files(temp.path("*")), std::vector<std::string>{"a.txt"});
    // list_files leaves out names that begin with a dot, as the temporary file's name does, so the
    // folder is also counted directly.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST_F(WholeFilesTest, ReadAllAndWriteAllFailWhereTheyCannotWork) {
    put("sub/x.txt", "x");
    EXPECT_EQ(files::read_all(temp.path("missing.txt")), std::nullopt);
    EXPECT_EQ(files::read_all(temp.path("sub")), std::nullopt);
    EXPECT_FALSE(files::write_all(temp.path("nowhere/a.txt"), "x"));
    EXPECT_FALSE(files::write_all(temp.path("sub"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path("sub")));
    // The one entry is sub; a second would be the remains of a failed write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST_F(WholeFilesTest, WriteFaultLeavesTheOldFileWhole) {
    put("log.txt", "old content");
    files::set_fault_hook([](const files::Attempt& a) {
        return a.operation == files::Operation::Write ? ENOSPC : 0;
    });
    EXPECT_FALSE(files::write_all(temp.path("log.txt"), "new content"));
    // An append works on the file itself and not on a temporary one, so the fault has to strike
    // before a byte is added.
    EXPECT_FALSE(files::append_line(temp.path("log.txt"), "more"));
    // put uses the C library directly, so the hook does not stop it.
    put("source.txt", "source");
    EXPECT_FALSE(files::copy(temp.path("source.txt"), temp.path("log.txt")));
    EXPECT_EQ(get("log.txt"), "old content");
    // The two entries are log.txt and source.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
}

TEST_F(WholeFilesTest, WriteFaultHookSeesTheTargetAndTheOffset) {
    put("log.txt", "12345");
    std::vector<std::pair<std::string, int64_t>> asked;
    files::set_fault_hook([&](const files::Attempt& a) {
        if (a.operation == files::Operation::Write)
            asked.emplace_back(files::file_name(a.path), a.offset);
        return 0;
    });
    // The path is given in capitals, but the hook sees the name as it stands on disk.
    EXPECT_TRUE(files::append_line(temp.path("LOG.TXT"), "x"));
    EXPECT_TRUE(files::write_all(temp.path("new.txt"), "abc"));
    ASSERT_EQ(asked.size(), 2u);
    // Offset 5 is the length of "12345": the append starts at the old end of the file.
    EXPECT_EQ(asked[0], (std::pair<std::string, int64_t>{"log.txt", 5}));
    EXPECT_TRUE(asked[1].first.starts_with(".new.txt.tmp")) << "written beside the target";
    EXPECT_EQ(asked[1].second, 0);
}

TEST_F(WholeFilesTest, AppendLineEndsEachLineWithCrLfAndCreatesTheFile) {
    EXPECT_TRUE(files::append_line(temp.path("log.txt"), "one"));
    EXPECT_TRUE(files::append_line(temp.path("log.txt"), ""));
    EXPECT_TRUE(files::append_line(temp.path("Log.TXT"), "three"));
    // The empty line still gets its own CR LF, and "Log.TXT" adds to the same file instead of
    // making a second one.
    EXPECT_EQ(get("log.txt"), "one\r\n\r\nthree\r\n");
    EXPECT_FALSE(files::append_line(temp.path("nowhere/log.txt"), "x"));
}

TEST_F(WholeFilesTest, PreservesThePermissionsOfARewrittenFile) {
    put("a.txt", "x");
    // write_all puts a new file in the place of the old one, so the mode has to be carried over to
    // it.
    std::filesystem::permissions(temp.path("a.txt"), std::filesystem::perms(0640));
    EXPECT_TRUE(files::write_all(temp.path("a.txt"), "y"));
    EXPECT_EQ(std::filesystem::status(temp.path("a.txt")).permissions(),
              std::filesystem::perms(0640));
}

TEST_F(WholeFilesTest, RemoveDeletesFilesOnly) {
    put("a.txt", "x");
    put("sub/b.txt", "x");
    EXPECT_TRUE(files::remove(temp.path("A.TXT")));
    EXPECT_FALSE(on_disk("a.txt"));
    EXPECT_FALSE(files::remove(temp.path("a.txt")));
    EXPECT_FALSE(files::remove(temp.path("sub")));
    EXPECT_TRUE(on_disk("sub/b.txt"));
}

struct RenameCase {
    std::string from;
    std::string to;
    bool renamed;
    std::string name_after;  // on disk afterwards, holding the source's bytes
};

void PrintTo(const RenameCase& c, std::ostream* os) {
    *os << c.from << " -> " << c.to;
}

// Adds only the parameter interface, because TestWithParam would bring in a second ::testing::Test
// base beside the one of FilesTest.
class RenameTest : public FilesTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, RenamesUnlessTheTargetExists) {
    const RenameCase c = GetParam();
    put("kunden.dbf", "table");
    put("other.dbf", "other");
    put("sub/inside.txt", "inside");
    EXPECT_EQ(files::rename(temp.path(c.from), temp.path(c.to)), c.renamed);
    EXPECT_EQ(get("other.dbf"), "other");  // never overwritten
    if (c.renamed) {
        EXPECT_EQ(get(c.name_after), "table");
        // The old spelling must be gone even when only the case changes.
        EXPECT_FALSE(c.from != c.name_after && on_disk(c.from));
    } else {
        EXPECT_EQ(get("kunden.dbf"), "table");
    }
}

// An existing target refuses the rename whatever its case, unless it is the source itself, which
// then just gets its new spelling. In "SUB/moved.dbf" the folder is found as sub.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameTest,
    ::testing::Values(RenameCase{"kunden.dbf", "kunden.dbo", true, "kunden.dbo"},
                      RenameCase{"KUNDEN.DBF", "kunden.dbo", true, "kunden.dbo"},
                      RenameCase{"kunden.dbf", "KUNDEN.DBF", true, "KUNDEN.DBF"},  // case only
                      RenameCase{"kunden.dbf", "SUB/moved.dbf", true, "sub/moved.dbf"},
                      RenameCase{"kunden.dbf", "other.dbf", false, ""},
                      RenameCase{"kunden.dbf", "OTHER.DBF", false, ""},  // same name in other case
                      RenameCase{"kunden.dbf", "sub", false, ""},
                      RenameCase{"missing.dbf", "new.dbf", false, ""},
                      RenameCase{"kunden.dbf", "nowhere/new.dbf", false, ""}));

// Runs once outside the table, so it has no row and must not call GetParam.
TEST_F(RenameTest, RenamesAFolderWithItsContents) {
    put("sub/inside.txt", "inside");
    // The closing backslash counts as a separator and does not become part of the new name.
    EXPECT_TRUE(files::rename(temp.path("SUB"), temp.path("moved\\")));
    EXPECT_EQ(get("moved/inside.txt"), "inside");
    EXPECT_FALSE(on_disk("sub"));
}

TEST_F(WholeFilesTest, CopyOverwritesTheTargetByteForByte) {
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // The product is cut to one byte, so i = 9 gives 279 and stores 23. The pattern repeats only
    // after 256 bytes, so a shift by fewer would show.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
    put("big.bin", big);
    put("target.bin", "old");
    EXPECT_TRUE(files::copy(temp.path("BIG.BIN"), temp.path("TARGET.bin")));
    EXPECT_EQ(get("target.bin"), big);
    EXPECT_EQ(get("big.bin"), big);
    EXPECT_TRUE(files::copy(temp.path("big.bin"), temp.path("fresh.bin")));
    EXPECT_EQ(get("fresh.bin"), big);
    EXPECT_FALSE(files::copy(temp.path("missing.bin"), temp.path("target.bin")));
    EXPECT_EQ(get("target.bin"), big);
}

TEST_F(WholeFilesTest, CopyFailsPartWayWithoutTouchingTheTarget) {
    put("big.bin", std::string(3 * 1024 * 1024, 'x'));
    put("target.bin", "old");
    files::set_fault_hook([](const files::Attempt& a) {
        // Lets the write at offset 0 pass and fails the later ones. This relies on the copy
        // writing 3 MiB in more than one piece; a single write would succeed.
        return a.operation == files::Operation::Write && a.offset > 0 ? EIO : 0;
    });
    EXPECT_FALSE(files::copy(temp.path("big.bin"), temp.path("target.bin")));
    EXPECT_EQ(get("target.bin"), "old");
}

TEST_F(WholeFilesTest, ReplaceMovesOntoAnExistingFile) {
    put("kunden.dbf", "old");
    put("fresh.tmp", "new");
    EXPECT_TRUE(files::replace(temp.path("fresh.tmp"), temp.path("KUNDEN.DBF")));
    EXPECT_EQ(get("kunden.dbf"), "new");
    EXPECT_FALSE(on_disk("fresh.tmp"));
    // The new content takes over the name as it stood on disk, not the spelling used in the call.
    EXPECT_FALSE(on_disk("KUNDEN.DBF"));
    // The first replace moved the source away, so this one has nothing to move and must leave the
    // target alone.
    EXPECT_FALSE(files::replace(temp.path("fresh.tmp"), temp.path("kunden.dbf")));
    EXPECT_EQ(get("kunden.dbf"), "new");
}

}  // namespace
}  // namespace files_test
