// Installing a set of files in place of another: every rename failed in turn
// leaves the old set, a failed undo is reported, leftovers never block.
#include "platform/files/install.h"

#include <cstring>

#include "fault_plan.h"
#include "temp_folder.h"

namespace files_test {
namespace {

using files::Operation;

class Install : public FilesTest {
protected:
    void SetUp() override {
        put("kunden.dbf", "old table");
        put("kunden.fpt", "old memo");
        put("kunden.DBO", "earlier table backup");
        put("kunden_New.DBF", "new table");
        put("kunden_New.FPT", "new memo");
    }

    // The rescue's set: the new pair in, the old pair kept as backups.
    std::vector<files::Placement> rescue_set() {
        return {{temp.path("kunden_New.DBF"), temp.path("kunden.dbf"), temp.path("kunden.DBO")},
                {temp.path("kunden_New.FPT"), temp.path("kunden.fpt"), temp.path("kunden.FPO")}};
    }

    std::map<std::string, std::string> folder() {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(temp.path()))
            out[e.path().filename().string()] = get(e.path().filename().string());
        return out;
    }
};

TEST_F(Install, PutsTheNewSetInAndKeepsTheOldOneWhereAsked) {
    ASSERT_FALSE(rt::failed(files::install(rescue_set())));
    EXPECT_EQ(folder(), (std::map<std::string, std::string>{{"kunden.dbf", "new table"},
                                                            {"kunden.fpt", "new memo"},
                                                            {"kunden.DBO", "old table"},
                                                            {"kunden.FPO", "old memo"}}));
}

TEST_F(Install, EachFailedRenameLeavesTheOldSetAsItWas) {
    const auto before = folder();
    int renames = 0;
    {
        FaultPlan counting;
        ASSERT_FALSE(rt::failed(files::install(rescue_set())));
        renames = counting.attempts(Operation::Rename);
    }
    EXPECT_EQ(renames, 7);  // three aside, two in, two to their keeps
    for (int n = 1; n <= renames; ++n) {
        for (const auto& [name, bytes] : folder()) std::filesystem::remove(temp.path(name));
        for (const auto& [name, bytes] : before) put(name, bytes);
        FaultPlan refused({{Operation::Rename, n, EACCES}});
        auto r = files::install(rescue_set());
        ASSERT_TRUE(rt::failed(r)) << "rename " << n;
        const rt::Fault& f = std::get<rt::Fault>(r);
        EXPECT_EQ(f.number, 1705) << n;
        EXPECT_NE(f.message.find(std::strerror(EACCES)), std::string::npos) << f.message;
        EXPECT_TRUE(f.further.empty()) << n;
        EXPECT_EQ(folder(), before) << "rename " << n;
    }
}

TEST_F(Install, AFailedUndoIsReportedWithItsReason) {
    // The second new file cannot move in (rename 5), and the undo of the
    // first move aside (the last undo, rename 9) fails too.
    FaultPlan refused({{Operation::Rename, 5, EACCES}, {Operation::Rename, 9, EIO}});
    auto r = files::install(rescue_set());
    ASSERT_TRUE(rt::failed(r));
    const rt::Fault& f = std::get<rt::Fault>(r);
    EXPECT_EQ(f.number, 1705);
    ASSERT_EQ(f.further.size(), 1u);
    EXPECT_EQ(f.further[0].number, 1105);
    EXPECT_NE(f.further[0].message.find(std::strerror(EIO)), std::string::npos);
    EXPECT_NE(f.further[0].message.find("renaming to " + temp.path("kunden.dbf")),
              std::string::npos)
        << f.further[0].message;
    EXPECT_FALSE(on_disk("kunden.dbf"));  // the old table lies aside, as the report says
    EXPECT_EQ(get("kunden_New.DBF"), "new table");
}

TEST_F(Install, LeftoversOfAnEarlierRunNeverBlock) {
    put("kunden_Alt.DBO", "leftover");
    put(".kunden.dbf_000000001", "leftover");
    ASSERT_FALSE(rt::failed(files::install(rescue_set())));
    EXPECT_EQ(get("kunden.dbf"), "new table");
    EXPECT_EQ(get("kunden_Alt.DBO"), "leftover");
}

TEST_F(Install, AFolderInTheWayIsNoOldFile) {
    std::filesystem::create_directory(temp.path("kopie.dbf"));
    put("kopie.fpt", "old memo");
    auto r = files::install({{temp.path("kunden_New.DBF"), temp.path("kopie.dbf"), {}},
                             {temp.path("kunden_New.FPT"), temp.path("kopie.fpt"), {}}});
    ASSERT_TRUE(rt::failed(r));
    EXPECT_TRUE(std::filesystem::is_directory(temp.path("kopie.dbf")));
    EXPECT_EQ(get("kopie.fpt"), "old memo");
    EXPECT_EQ(get("kunden_New.DBF"), "new table");
}

TEST_F(Install, AFileWithoutAnOldOneIsMovedIn) {
    ASSERT_FALSE(
        rt::failed(files::install({{temp.path("kunden_New.DBF"), temp.path("fresh.dbf"), {}},
                                   {temp.path("kunden_New.FPT"), temp.path("fresh.fpt"), {}}})));
    EXPECT_EQ(get("fresh.dbf"), "new table");
    EXPECT_EQ(get("fresh.fpt"), "new memo");
    EXPECT_FALSE(on_disk("kunden_New.DBF"));
}

}  // namespace
}  // namespace files_test
