// The wizard's chain of steps over every table of a folder, each on a copy:
// header check, header repair when the counts differ, the open step (twice on
// a negative result), the memo read test and the rescue run when the test
// found damaged records. Every box gets its default answer. One line per
// table: the steps' results, the record counts before and after, each with
// its deleted records, and whether the repaired table then opens and reads in
// full.
//
// TAVOLIX_TABLES names the folder (default: the test tables of tests/fixtures);
// TAVOLIX_WORK, when set, receives the copies and keeps them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "platform/ui/dialog_service.h"
#include "tavolix/companion_files.h"
#include "tavolix/dbf_load.h"
#include "tavolix/header_check.h"
#include "tavolix/header_repair.h"
#include "tavolix/log_file.h"
#include "tavolix/memo_read_test.h"
#include "tavolix/rescue_run.h"
#include "tests/tavolix/folder_run.h"

namespace {

using namespace tavolix_test;

std::string step(bool ran, int result) {
    return ran ? std::to_string(result) : "-";
}

// Runs the chain on one copy; gives the line to print.
std::string repair_one(const std::string& name, const std::string& path) {
    const std::string folder = files::folder_of(path);
    const std::string before = header_count(path);
    const int status = tavolix::DBF_status(path);
    const bool rett_ran = status == 0;
    const bool rett = rett_ran && tavolix::dbf_rett(path);
    int load = tavolix::DBF_load(path);
    const int first_load = load;
    if (load < 0) load = tavolix::DBF_load(path);
    const bool tested = load == 0;
    const bool sound = tested && tavolix::memo_read_test(path, folder + tavolix::kReadTestLog);
    const bool rescued = tested && !sound;
    const int rescue = rescued ? tavolix::rescue_run(path, folder + tavolix::kRescueLog) : 0;
    bool whole = false;
    const std::string after = opens_and_reads(path, &whole);
    return name + ": status " + std::to_string(status) + ", dbf_rett " +
           (rett_ran ? (rett ? "true" : "false") : "-") + ", DBF_load " +
           std::to_string(first_load) + (first_load < 0 ? "/" + std::to_string(load) : "") +
           ", read test " + (tested ? (sound ? "sound" : "damaged") : "-") + ", rescue " +
           step(rescued, rescue) + ", records " + before + " -> " + after +
           ", opens and reads in full: " + (whole ? "yes" : "no");
}

TEST(repair_on_folder, EveryTableGoesThroughTheWizardsStepsOnACopy) {
    FolderRun run;
    ASSERT_TRUE(run.begin());
    ui::set_dialog_responder(ui::neutral_answer);
    int count = 0;
    for (const std::string& name : run.tables()) {
        std::printf("%s\n", repair_one(name, run.copy(name)).c_str());
        std::fflush(stdout);
        ++count;
    }
    ui::set_dialog_responder(nullptr);
    std::printf("%d tables\n", count);
}

}  // namespace
