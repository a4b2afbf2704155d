// Installing a set of files in place of another: every step failed in turn
// leaves the old set, a crash after any step leaves whole files that the
// clean-up makes the old or the new set, a failed undo is reported,
// leftovers never block.
#include "platform/files/install.h"

#include <atomic>
#include <cstring>
#include <thread>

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

    std::map<std::string, std::string> new_set() {
        return {{"kunden.dbf", "new table"},
                {"kunden.fpt", "new memo"},
                {"kunden.DBO", "old table"},
                {"kunden.FPO", "old memo"}};
    }

    void restore(const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : folder()) std::filesystem::remove(temp.path(name));
        for (const auto& [name, bytes] : files) put(name, bytes);
    }

    static std::string describe(const std::map<std::string, std::string>& files) {
        std::string out;
        for (const auto& [name, bytes] : files) out += name + "=" + bytes + "; ";
        return out;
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
    EXPECT_EQ(folder(), new_set());
}

TEST_F(Install, EachFailedStepLeavesTheOldSetAsItWas) {
    const auto before = folder();
    std::map<Operation, int> steps;
    {
        FaultPlan counting;
        ASSERT_FALSE(rt::failed(files::install(rescue_set())));
        for (Operation op :
             {Operation::Write, Operation::Flush, Operation::Link, Operation::Rename})
            steps[op] = counting.attempts(op);
    }
    // The record written and flushed twice (the set, then its ready mark); the
    // three old files linked, two of them again on their way to the backups,
    // which take them and the new pair their names in four renames.
    EXPECT_EQ(steps, (std::map<Operation, int>{{Operation::Write, 2},
                                               {Operation::Flush, 2},
                                               {Operation::Link, 5},
                                               {Operation::Rename, 4}}));
    for (const auto& [op, count] : steps) {
        for (int n = 1; n <= count; ++n) {
            restore(before);
            FaultPlan refused({{op, n, EACCES}});
            auto r = files::install(rescue_set());
            ASSERT_TRUE(rt::failed(r)) << int(op) << " " << n;
            const rt::Fault& f = std::get<rt::Fault>(r);
            EXPECT_EQ(f.number, 1705) << n;
            EXPECT_NE(f.message.find(std::strerror(EACCES)), std::string::npos) << f.message;
            EXPECT_TRUE(f.further.empty()) << n;
            EXPECT_EQ(folder(), before) << int(op) << " " << n;
        }
    }
}

TEST_F(Install, AFailedUndoIsReportedWithItsReasonAndTheSetMadeWholeLater) {
    // The new memo file cannot move in (rename 4), and the undo cannot give
    // the old table its name back (link 6, after the new table moved out).
    FaultPlan refused({{Operation::Rename, 4, EACCES}, {Operation::Link, 6, EIO}});
    auto r = files::install(rescue_set());
    ASSERT_TRUE(rt::failed(r));
    const rt::Fault& f = std::get<rt::Fault>(r);
    EXPECT_EQ(f.number, 1705);
    ASSERT_EQ(f.further.size(), 1u);
    EXPECT_EQ(f.further[0].number, 1105);
    EXPECT_NE(f.further[0].message.find(std::strerror(EIO)), std::string::npos);
    EXPECT_NE(f.further[0].message.find("linking to " + temp.path("kunden.dbf")), std::string::npos)
        << f.further[0].message;
    EXPECT_FALSE(on_disk("kunden.dbf"));  // the old table lies aside, as the report says
    EXPECT_EQ(get("kunden_New.DBF"), "new table");
    // The record stays for the clean-up, which finishes the set: every old file was saved.
    files::set_fault_hook(nullptr);
    const files::FolderCleanup c = files::finish_interrupted(temp.path());
    EXPECT_TRUE(c.faults.empty());
    ASSERT_EQ(c.sets.size(), 1u);
    EXPECT_TRUE(c.sets[0].finished);
    EXPECT_EQ(folder(), new_set());
}

// Stopped as a crash would after each file operation in turn, with and
// without second names in the folder: every name holds a whole file or, only
// where the folder has no second names, none; the clean-up then leaves the
// whole old set or the whole new one and no hidden file.
TEST_F(Install, ACrashAtAnyStepLeavesAWholeSet) {
    // The rescue's pair with its backups, and an index that goes with it.
    put("kunden.cdx", "old index");
    put("kunden_New.CDX", "new index");
    std::vector<files::Placement> set = rescue_set();
    set.push_back({temp.path("kunden_New.CDX"), temp.path("kunden.cdx"), {}});
    std::map<std::string, std::string> expected = new_set();
    expected["kunden.cdx"] = "new index";
    const auto before = folder();
    const std::map<std::string, std::pair<std::string, std::string>> whole{
        {"kunden.dbf", {"old table", "new table"}},
        {"kunden.fpt", {"old memo", "new memo"}},
        {"kunden.cdx", {"old index", "new index"}},
        {"kunden.DBO", {"earlier table backup", "old table"}}};
    for (bool links : {true, false}) {
        restore(before);
        int attempts = 0;
        files::set_fault_hook([&](const files::Attempt& a) {
            ++attempts;
            return !links && a.operation == Operation::Link ? EPERM : 0;
        });
        ASSERT_FALSE(rt::failed(files::install(set)));
        files::set_fault_hook(nullptr);
        ASSERT_EQ(folder(), expected) << links;
        for (int n = 1; n <= attempts; ++n) {
            restore(before);
            int seen = 0;
            files::set_fault_hook([&](const files::Attempt& a) {
                if (++seen == n) return files::kCrash;
                return !links && a.operation == Operation::Link ? EPERM : 0;
            });
            (void)files::install(set);  // after the last rename the set stands
            files::set_fault_hook(nullptr);
            for (const auto& [name, versions] : whole) {
                const std::string now = get(name);
                if (!links && now == "<missing>") continue;
                EXPECT_TRUE(now == versions.first || now == versions.second)
                    << name << " after step " << n << ": " << now;
            }
            const files::FolderCleanup c = files::finish_interrupted(temp.path());
            EXPECT_TRUE(c.faults.empty()) << n;
            const auto after = folder();
            EXPECT_TRUE(after == before || after == expected)
                << "links " << links << ", crash at step " << n << ": " << describe(after);
        }
    }
}

TEST_F(Install, ARecordCutWhileWrittenIsRemovedAndNothingElse) {
    const auto before = folder();
    FaultPlan cut({{Operation::Write, 1, files::kCrash}});
    EXPECT_TRUE(rt::failed(files::install(rescue_set())));
    files::set_fault_hook(nullptr);
    EXPECT_TRUE(on_disk(".kunden.dbf.install"));
    const files::FolderCleanup c = files::finish_interrupted(temp.path());
    EXPECT_TRUE(c.sets.empty());
    EXPECT_EQ(folder(), before);
}

TEST_F(Install, AnotherProgramsFileOfARecordsNameIsLeftAlone) {
    put(".notes.install", "settings of another program");
    const files::FolderCleanup c = files::finish_interrupted(temp.path());
    EXPECT_TRUE(c.sets.empty());
    EXPECT_TRUE(c.faults.empty());
    EXPECT_EQ(get(".notes.install"), "settings of another program");
}

TEST_F(Install, ASetBeingInstalledIsLeftAlone) {
    // Its installer holds the record's lock: here a second open file of it.
    auto pending = files::PendingSet::begin(temp.path("kunden.dbf"), {temp.path("_TEMP.dbf")});
    ASSERT_FALSE(rt::failed(pending));
    put("_TEMP.dbf", "being written");
    const files::FolderCleanup c = files::finish_interrupted(temp.path());
    EXPECT_TRUE(c.sets.empty());
    EXPECT_EQ(get("_TEMP.dbf"), "being written");
    EXPECT_TRUE(on_disk(".kunden.dbf.install"));
}

TEST_F(Install, ACleanUpBesideAnInstallerNeverCutsItsSet) {
    // Another process's clean-up looks at the folder at any instant, also
    // while a record has just been made and is still empty.
    std::atomic<bool> done{false};
    std::thread cleaner([&] {
        while (!done) (void)files::finish_interrupted(temp.path());
    });
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string t = "t" + std::to_string(i);
        auto pending = files::PendingSet::begin(
            temp.path(t + ".dbf"), {temp.path(t + "_New.dbf"), temp.path(t + "_New.fpt")});
        ASSERT_FALSE(rt::failed(pending));
        put(t + "_New.dbf", "table " + t);
        put(t + "_New.fpt", "memo " + t);
        failed += rt::failed(std::get<files::PendingSet>(pending).install(
            {{temp.path(t + "_New.dbf"), temp.path(t + ".dbf"), ""},
             {temp.path(t + "_New.fpt"), temp.path(t + ".fpt"), ""}}));
        EXPECT_EQ(get(t + ".dbf"), "table " + t);
        EXPECT_EQ(get(t + ".fpt"), "memo " + t);
    }
    done = true;
    cleaner.join();
    EXPECT_EQ(failed, 0);
}

TEST_F(Install, AFileThatTakesAFreePlaceMeanwhileIsKept) {
    // Another program makes neu.dbf after the set was planned, just before its
    // new file would take the name.
    put("neu_New.dbf", "new table");
    put("neu_New.fpt", "new memo");
    files::set_fault_hook([this](const files::Attempt& a) {
        if (a.operation == files::Operation::Rename && a.to == temp.path("neu.dbf") &&
            !on_disk("neu.dbf"))
            put("neu.dbf", "another's table");
        return 0;
    });
    auto r = files::install({{temp.path("neu_New.dbf"), temp.path("neu.dbf"), ""},
                             {temp.path("neu_New.fpt"), temp.path("neu.fpt"), ""}});
    files::set_fault_hook(nullptr);
    ASSERT_TRUE(rt::failed(r));
    EXPECT_EQ(std::get<rt::Fault>(r).number, rt::kErrFileExists);
    EXPECT_EQ(get("neu.dbf"), "another's table");
    EXPECT_FALSE(on_disk("neu.fpt"));
    EXPECT_EQ(get("neu_New.dbf"), "new table");
    EXPECT_EQ(get("neu_New.fpt"), "new memo");
}

TEST_F(Install, TheFilesOfASetCutShortWhileWrittenAreRemoved) {
    {
        FaultPlan crash({{Operation::Remove, 1, files::kCrash}});
        auto pending = files::PendingSet::begin(temp.path("kunden.dbf"), {temp.path("_TEMP.dbf")});
        ASSERT_FALSE(rt::failed(pending));
        put("_TEMP.dbf", "half written");
    }  // the record's removal is refused: the process is gone
    const files::FolderCleanup c = files::finish_interrupted(temp.path());
    ASSERT_EQ(c.sets.size(), 1u);
    EXPECT_FALSE(c.sets[0].finished);
    EXPECT_EQ(c.sets[0].first, temp.path("kunden.dbf"));
    EXPECT_FALSE(on_disk("_TEMP.dbf"));
    EXPECT_FALSE(on_disk(".kunden.dbf.install"));
    EXPECT_EQ(get("kunden.dbf"), "old table");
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
