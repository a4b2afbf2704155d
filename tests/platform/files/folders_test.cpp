// Folders: test, creation with parents, removal with contents, current folder.
#include "temp_folder.h"

namespace files_test {
namespace {

using FoldersTest = FilesTest;

TEST_F(FoldersTest, CreatesMissingParentsBesideExistingOnesOfAnyCase) {
    // Only the folder Daten exists beforehand, and the next call asks for it as DATEN with
    // backslashes. The existing folder has to be used under its own spelling, while Archiv and
    // 2024 are made below it as spelled in the call.
    put("Daten/kunden.dbf", "x");
    EXPECT_TRUE(files::create_folder(temp.path("DATEN\\Archiv\\2024")));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path("Daten/Archiv/2024")));
    EXPECT_FALSE(on_disk("DATEN"));
    EXPECT_TRUE(files::create_folder(temp.path("daten/archiv")));  // already there
    EXPECT_TRUE(files::folder_exists(temp.path("daten/ARCHIV/2024/")));
    EXPECT_FALSE(files::folder_exists(temp.path("daten/kunden.dbf")));
    EXPECT_FALSE(files::folder_exists(temp.path("missing")));
    // A file stands where a parent folder would be needed, so nothing can be created below it.
    EXPECT_FALSE(files::create_folder(temp.path("Daten/kunden.dbf/sub")));
    EXPECT_FALSE(files::create_folder(""));
}

TEST_F(FoldersTest, RemovesAFolderWithEverythingInIt) {
    put("Daten/Archiv/alt.txt", "x");
    put("Daten/kunden.dbf", "x");
    put("keep.txt", "x");
    std::filesystem::create_symlink(temp.path("keep.txt"), temp.path("Daten/link.txt"));
    EXPECT_TRUE(files::remove_folder(temp.path("DATEN")));
    EXPECT_FALSE(on_disk("Daten"));
    EXPECT_EQ(get("keep.txt"), "x");  // links are removed, not followed
    EXPECT_FALSE(files::remove_folder(temp.path("Daten")));
    EXPECT_FALSE(files::remove_folder(temp.path("keep.txt")));
    // The root and the empty name have to be refused outright, since a removal that went ahead
    // would reach far beyond the test folder.
    EXPECT_FALSE(files::remove_folder("/"));
    EXPECT_FALSE(files::remove_folder(""));
}

TEST_F(FoldersTest, CurrentFolderIsThePlaceOfRelativeNames) {
    put("Daten/kunden.dbf", "table");
    // The current folder belongs to the whole process, so it is kept here and put back below;
    // otherwise later tests would start inside a temporary folder.
    const std::string before = files::current_folder();
    EXPECT_TRUE(before.ends_with('/'));
    ASSERT_TRUE(files::set_current_folder(temp.path("DATEN")));
    // The system reports the folder with symbolic links resolved, hence canonical. Appending an
    // empty path adds the trailing slash that current_folder gives.
    EXPECT_EQ(std::filesystem::path(files::current_folder()),
              std::filesystem::canonical(temp.path("Daten")) / "");
    EXPECT_EQ(files::read_all("KUNDEN.DBF"), "table");
    EXPECT_TRUE(files::write_all("neu.txt", "new"));
    EXPECT_FALSE(files::set_current_folder(temp.path("missing")));
    EXPECT_FALSE(files::set_current_folder(""));
    EXPECT_TRUE(files::set_current_folder(before));
    EXPECT_EQ(files::current_folder(), before);
    EXPECT_EQ(get("Daten/neu.txt"), "new");
}

}  // namespace
}  // namespace files_test
