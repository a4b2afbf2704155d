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
#include <cstdlib>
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
#include "tests/platform/files/temp_folder.h"
#include "tests/tavolix/repair_test_support.h"

namespace {

std::string env_or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string with_separator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

std::string with_deleted(uint64_t count, uint64_t deleted) {
    return std::to_string(count) + " (" + std::to_string(deleted) + " deleted)";
}

// The header's record count and how many of the records it counts that the
// file holds begin with the deletion mark; "-" when the file has no header.
std::string header_count(const std::string& path) {
    const auto bytes = files::read_all(path);
    if (!bytes || bytes->size() < 12) return "-";
    const uint64_t count = tavolix_test::read_le(*bytes, 4, 4);
    const uint64_t header_length = tavolix_test::read_le(*bytes, 8, 2);
    const uint64_t reclen = tavolix_test::read_le(*bytes, 10, 2);
    uint64_t deleted = 0;
    for (uint64_t n = 0; reclen && n < count; ++n) {
        const uint64_t at = header_length + n * reclen;
        if (at >= bytes->size()) break;
        if ((*bytes)[at] == '*') ++deleted;
    }
    return with_deleted(count, deleted);
}

// Opens the table on its own and reads every record with its memo fields;
// the count it holds with its deleted records, or "-" when it does not open
// or a record does not read.
std::string opens_and_reads(const std::string& path, bool* whole) {
    table::Session& s = table::Session::current();
    s.close_all_tables();
    rt::TryScope scope;
    *whole = false;
    try {
        table::Table* t = s.table(s.use({path, "check", 1, true, true}));
        uint64_t deleted = 0;
        for (t->go_top(); !t->eof(); t->skip()) {
            t->scatter(true);
            if (t->deleted()) ++deleted;
        }
        *whole = true;
        const std::string count = with_deleted(t->record_count(), deleted);
        s.close_all_tables();
        return count;
    } catch (const rt::RuntimeError& e) {
        s.close_all_tables();
        return "- (error " + std::to_string(e.number()) + ")";
    }
}

std::string step(bool ran, int result) {
    return ran ? std::to_string(result) : "-";
}

// Copies the table and every file of the same stem into a folder of its own.
std::string copy_table(const std::string& from_folder, const std::string& name,
                       const std::string& to_folder) {
    files::create_folder(to_folder);
    const std::string stem = files::stem(name);
    for (const std::string& f : files::list_files(from_folder + stem + ".*"))
        if (files::stem(f) == stem) files::copy(from_folder + f, to_folder + f);
    return to_folder + name;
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
    const std::string tables = with_separator(env_or("TAVOLIX_TABLES", TAVOLIX_FIXTURES));
    ASSERT_TRUE(files::folder_exists(tables)) << tables;
    test_files::TempDir temp;
    const std::string work = with_separator(env_or("TAVOLIX_WORK", temp.path()));
    ASSERT_TRUE(files::create_folder(work)) << work;

    ui::set_dialog_responder(ui::neutral_answer);
    const std::string previous = files::current_folder();
    const auto template_memo = files::read_all(std::string(TAVOLIX_BINARY_DIR) + "/repair.fpt");
    ASSERT_TRUE(template_memo);
    ASSERT_TRUE(files::write_all(work + tavolix::kTemplateMemoFile, *template_memo));
    ASSERT_TRUE(files::set_current_folder(work));

    int count = 0;
    for (const std::string& name : files::list_files(tables + "*.dbf")) {
        const std::string copy = copy_table(tables, name, work + files::stem(name) + "/");
        std::printf("%s\n", repair_one(name, copy).c_str());
        std::fflush(stdout);
        ++count;
    }
    table::Session::current().close_all_tables();
    files::set_current_folder(previous);
    ui::set_dialog_responder(nullptr);
    std::printf("%d tables\n", count);
}

}  // namespace
