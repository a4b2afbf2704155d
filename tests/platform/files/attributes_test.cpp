// File attributes: R on the write bits, H from a leading "." or stored, S and
// A stored beside the file, D from the kind; and a file's owner.
#include "platform/files/attributes.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>

#include "tests/platform/files/temp_folder.h"

namespace {

using files_test::FilesTest;

// Checks how file attributes are read from and written to real files in a temporary folder, and
// who owns them. The small helpers turn the layer's results into plain values, so a test can
// compare in one line: a failed read becomes -1, which matches no expected attribute value, and a
// failed write becomes false. Permission bits are read straight from the system, as an independent
// check on what the layer did. Tests of stored attributes first probe whether the file system can
// keep them.
int attributes(const std::string& path) {
    rt::Result<int> a = files::file_attributes(path);
    return rt::failed(a) ? -1 : std::get<int>(a);
}

bool set(const std::string& path, int value) {
    return !rt::failed(files::set_file_attributes(path, value));
}

// The zeroed struct makes a failed stat read as mode 0. The mask drops the file-kind bits, leaving
// the permissions alone.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Whether the test folder's file system keeps extended attributes.
bool keeps_extended_attributes(const std::string& path) {
    // Linux lets ordinary programs store attributes on files under the "user." prefix. The file
    // must already exist and be writable; the probe is removed again afterwards.
    if (::setxattr(path.c_str(), "user.probe", "1", 1, 0) != 0) return false;
    ::removexattr(path.c_str(), "user.probe");
    return true;
}

class AttributesTest : public FilesTest {};

TEST_F(AttributesTest, AFileReadsByItsModeNameAndKind) {
    put("plain.txt", "x");
    put(".hidden", "x");
    std::filesystem::create_directory(temp.path("folder"));
    EXPECT_EQ(attributes(temp.path("plain.txt")), files::kAttrNormal);
    EXPECT_EQ(attributes(temp.path(".hidden")), files::kAttrHidden);
    EXPECT_EQ(attributes(temp.path("folder")), files::kAttrDirectory);
    EXPECT_EQ(attributes(temp.path("PLAIN.TXT")), files::kAttrNormal);  // any case
    ::chmod(temp.path("plain.txt").c_str(), 0444);
    // Equality, not a bit test: Normal must disappear once another attribute applies.
    EXPECT_EQ(attributes(temp.path("plain.txt")), files::kAttrReadOnly);
}

TEST_F(AttributesTest, MissingPathsAreFaultsNumberedOne) {
    // An empty path has to fail in the same way as a name that does not exist, for reading and for
    // setting.
    for (const std::string& path : {temp.path("none.txt"), std::string()}) {
        rt::Result<int> a = files::file_attributes(path);
        ASSERT_TRUE(rt::failed(a)) << path;
        EXPECT_EQ(std::get<rt::Fault>(a).number, rt::kErrFileNotFound) << path;
        EXPECT_FALSE(set(path, files::kAttrReadOnly)) << path;
    }
}

TEST_F(AttributesTest, ReadOnlyTakesAndGivesBackTheWriteBits) {
    put("a.txt", "x");
    const std::string a = temp.path("a.txt");
    ::chmod(a.c_str(), 0664);
    ASSERT_TRUE(set(a, files::kAttrReadOnly | files::kAttrDirectory | files::kAttrNormal));
    // All three write bits go: 0664 without 0222 is 0444.
    EXPECT_EQ(mode_of(a), 0444u);
    EXPECT_EQ(attributes(a), files::kAttrReadOnly);  // D and N are never set
    ASSERT_TRUE(set(a, 0));
    // Only the owner's bit returns, 0444 with 0200 being 0644; the group's write bit from 0664 is
    // not remembered.
    EXPECT_EQ(mode_of(a), 0644u);  // writable for its owner again
    ::chmod(a.c_str(), 0660);
    ASSERT_TRUE(set(a, 0));
    EXPECT_EQ(mode_of(a), 0660u);  // already writable: left as it was
}

TEST_F(AttributesTest, HiddenSystemAndArchiveAreStoredBesideTheFile) {
    put("a.txt", "x");
    put(".dot", "x");
    const std::string a = temp.path("a.txt");
    if (!keeps_extended_attributes(a)) {
        // With nowhere to store them, H and A must be refused and not silently lost, while R still
        // works because it needs only the mode.
        EXPECT_FALSE(set(a, files::kAttrHidden));
        EXPECT_FALSE(set(a, files::kAttrArchive));
        EXPECT_TRUE(set(a, files::kAttrReadOnly));
        GTEST_SKIP() << "the test folder's file system keeps no extended attributes";
    }
    const int hsa = files::kAttrHidden | files::kAttrSystem | files::kAttrArchive;
    ASSERT_TRUE(set(a, hsa));
    EXPECT_EQ(attributes(a), hsa);
    // Setting replaces the whole stored set, so H and S must be gone and not merged with A.
    ASSERT_TRUE(set(a, files::kAttrArchive));
    EXPECT_EQ(attributes(a), files::kAttrArchive);
    ASSERT_TRUE(set(a, 0));
    EXPECT_EQ(attributes(a), files::kAttrNormal);
    // A name beginning with "." stays hidden whatever is stored.
    ASSERT_TRUE(set(temp.path(".dot"), 0));
    EXPECT_EQ(attributes(temp.path(".dot")), files::kAttrHidden);
}

TEST_F(AttributesTest, PlainFilesAndOwners) {
    put("a.txt", "x");
    std::filesystem::create_directory(temp.path("folder"));
    std::filesystem::create_symlink(temp.path("a.txt"), temp.path("link.txt"));
    EXPECT_TRUE(files::is_plain_file(temp.path("a.txt")));
    EXPECT_TRUE(files::is_plain_file(temp.path("A.TXT")));
    EXPECT_FALSE(files::is_plain_file(temp.path("folder")));
    // The link itself is judged, although its target is a plain file.
    EXPECT_FALSE(files::is_plain_file(temp.path("link.txt")));
    EXPECT_FALSE(files::is_plain_file(temp.path("none.txt")));

    // The effective user, since that is who owns newly created files.
    const std::string me = ::getpwuid(::geteuid())->pw_name;
    EXPECT_EQ(files::owner_of(temp.path("a.txt")), me);
    EXPECT_EQ(files::owner_of(temp.path("folder")), me);
    EXPECT_EQ(files::owner_of(temp.path("none.txt")), std::nullopt);
    // Only root may give a file to another user, so other users skip this part.
    if (::geteuid() == 0) {
        // An account without a name is given by its number; a link by its own owner.
        ASSERT_EQ(::lchown(temp.path("link.txt").c_str(), 54321, 54321), 0);
        EXPECT_EQ(files::owner_of(temp.path("link.txt")), "54321");
        // lchown changed the link and left its target alone.
        EXPECT_EQ(files::owner_of(temp.path("a.txt")), me);
    }
}

}  // namespace
