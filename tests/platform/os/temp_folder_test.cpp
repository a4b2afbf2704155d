// The temporary folder: $TMPDIR, else a private folder; fixed-name files never through links.
#include "platform/os/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/platform/os/os_test_support.h"
#include "tests/support/fixture_files.h"

namespace {

namespace fs = std::filesystem;

// Checks where temporary files go and who can reach them: the folder comes from $TMPDIR or is one
// of the user's own, a private folder gets mode 0700, and a file of fixed name is created without
// following a link. The helpers flatten a result to a text or a number, so a fault shows its
// number when a comparison fails. mode_of() asks lstat, not stat, because the tests must tell a
// link from its target. TMPDIR is set through the fixture's env, and the paths lie in its temp
// folder except for the user's own folder under /tmp.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

std::string folder_or_fault(const rt::Result<std::string>& r) {
    if (auto* e = std::get_if<rt::Fault>(&r)) return "fault " + std::to_string(e->number);
    return std::get<std::string>(r);
}

// 0 stands for success.
int fault_number(const rt::Result<rt::Ok>& r) {
    auto* e = std::get_if<rt::Fault>(&r);
    return e ? e->number : 0;
}

class TempFolderTest : public ::testing::Test {
protected:
    test_files::TempDir temp;
    os_test::Environment env;
};

TEST_F(TempFolderTest, TmpdirWhenSetWithASeparatorAtItsEnd) {
    // The test does not create this folder: the path is handed back whether or not it exists.
    env.set("TMPDIR", temp.path("given"));
    EXPECT_EQ(folder_or_fault(os::temp_folder()), temp.path("given/"));
    // A separator already there is not doubled.
    env.set("TMPDIR", temp.path("given/"));
    EXPECT_EQ(folder_or_fault(os::temp_folder()), temp.path("given/"));
}

TEST_F(TempFolderTest, WithoutTmpdirAPrivateFolderOfTheUser) {
    env.clear("TMPDIR");
    const std::string own = "/tmp/tavolix-" + std::to_string(::geteuid()) + "/";
    EXPECT_EQ(folder_or_fault(os::temp_folder()), own);
    // The second call finds the folder in place and must accept it as its own.
    EXPECT_EQ(folder_or_fault(os::temp_folder()), own);
    const mode_t mode = mode_of(own);
    EXPECT_TRUE(S_ISDIR(mode));
    // The mask 07777 takes in the set-id and sticky bits, so none of those may be set either.
    EXPECT_EQ(mode & 07777, 0700u);
    // An empty TMPDIR counts as not set.
    env.set("TMPDIR", "");
    EXPECT_EQ(folder_or_fault(os::temp_folder()), own);
}

TEST_F(TempFolderTest, APrivateFolderIsMadeOrMadePrivate) {
    const std::string fresh = temp.path("fresh");
    EXPECT_EQ(fault_number(os::make_private_folder(fresh)), 0);
    EXPECT_EQ(mode_of(fresh) & 07777, 0700u);

    const std::string open = temp.path("open");
    fs::create_directory(open);
    ::chmod(open.c_str(), 0777);
    // An existing folder of the user is tightened from 0777 to 0700, not refused.
    EXPECT_EQ(fault_number(os::make_private_folder(open)), 0);
    EXPECT_EQ(mode_of(open) & 07777, 0700u);
}

TEST_F(TempFolderTest, APlantedLinkOrAFileIsNoPrivateFolder) {
    const std::string target = temp.path("elsewhere");
    fs::create_directory(target);
    ::chmod(target.c_str(), 0755);
    const std::string planted = temp.path("planted");
    fs::create_directory_symlink(target, planted);
    // The link is refused although it leads to a real folder of the same user.
    EXPECT_EQ(fault_number(os::make_private_folder(planted)), rt::kErrAccessDenied);
    EXPECT_TRUE(S_ISLNK(mode_of(planted)));
    // A chmod through the link would have changed the target, so its old mode shows that the link
    // was not followed.
    EXPECT_EQ(mode_of(target) & 07777, 0755u);

    test_files::write_bytes(temp.path("file"), "x");
    EXPECT_EQ(fault_number(os::make_private_folder(temp.path("file"))), rt::kErrAccessDenied);
}

TEST_F(TempFolderTest, AFixedNameFileIsCreatedOrKept) {
    env.set("TMPDIR", temp.path());
    EXPECT_EQ(folder_or_fault(os::create_temp_file("kvlog.dbf")), temp.path("kvlog.dbf"));
    EXPECT_TRUE(S_ISREG(mode_of(temp.path("kvlog.dbf"))));
    // Group and others get no rights; the owner's bits are left open here.
    EXPECT_EQ(mode_of(temp.path("kvlog.dbf")) & 0077, 0u);

    test_files::write_bytes(temp.path("kept.idx"), "kept");
    // Creating a file that exists must not truncate it.
    EXPECT_EQ(folder_or_fault(os::create_temp_file("kept.idx")), temp.path("kept.idx"));
    EXPECT_EQ(test_files::read_bytes(temp.path("kept.idx")), "kept");
}

TEST_F(TempFolderTest, APlantedLinkAtAFixedNameIsNotFollowed) {
    env.set("TMPDIR", temp.path("tmp"));
    fs::create_directory(temp.path("tmp"));
    test_files::write_bytes(temp.path("victim"), "precious");
    fs::create_symlink(temp.path("victim"), temp.path("tmp/kunnr.idx"));
    // The target does not exist, so an open that followed this link would create it; the check on
    // "nowhere" below would see that.
    fs::create_symlink(temp.path("nowhere"), temp.path("tmp/dangling.idx"));

    EXPECT_EQ(folder_or_fault(os::create_temp_file("kunnr.idx")), "fault 1705");
    EXPECT_EQ(folder_or_fault(os::create_temp_file("dangling.idx")), "fault 1705");
    EXPECT_EQ(test_files::read_bytes(temp.path("victim")), "precious");
    EXPECT_FALSE(fs::exists(temp.path("nowhere")));
    EXPECT_TRUE(S_ISLNK(mode_of(temp.path("tmp/kunnr.idx"))));
}

}  // namespace
