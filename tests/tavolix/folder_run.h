// A run of the repair steps over every table of a folder, each on a copy of
// its own: TAVOLIX_TABLES names the folder (default: the test tables of
// tests/fixtures), TAVOLIX_WORK, when set, receives the copies and keeps them.
// The work folder is the current folder during the run and holds the
// template memo file. Also the counts the runs print for each table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/error.h"
#include "platform/table/session.h"
#include "tavolix/companion_files.h"
#include "tests/support/fixture_files.h"
#include "tests/tavolix/repair_test_support.h"

namespace tavolix_test {

inline std::string env_or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

inline std::string with_separator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

inline std::string with_deleted(uint64_t count, uint64_t deleted) {
    return std::to_string(count) + " (" + std::to_string(deleted) + " deleted)";
}

// The header's record count and how many of the records it counts that the
// file holds begin with the deletion mark; "-" when the file has no header.
inline std::string header_count(const std::string& path) {
    const auto bytes = files::read_all(path);
    if (!bytes || bytes->size() < 12) return "-";
    const uint64_t count = read_le(*bytes, 4, 4);
    const uint64_t header_length = read_le(*bytes, 8, 2);
    const uint64_t reclen = read_le(*bytes, 10, 2);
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
inline std::string opens_and_reads(const std::string& path, bool* whole) {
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

class FolderRun {
public:
    FolderRun() {
        tables_ = with_separator(env_or("TAVOLIX_TABLES", TAVOLIX_FIXTURES));
        work_ = with_separator(env_or("TAVOLIX_WORK", temp_.path()));
        previous_ = files::current_folder();
    }
    ~FolderRun() {
        table::Session::current().close_all_tables();
        files::set_current_folder(previous_);
    }
    FolderRun(const FolderRun&) = delete;
    FolderRun& operator=(const FolderRun&) = delete;

    // The work folder, current; false (with a failure) when it cannot be.
    bool begin() {
        EXPECT_TRUE(files::folder_exists(tables_)) << tables_;
        EXPECT_TRUE(files::create_folder(work_)) << work_;
        return files::folder_exists(tables_) && files::set_current_folder(work_);
    }

    std::vector<std::string> tables() const { return files::list_files(tables_ + "*.dbf"); }

    // Copies the table and every file of its stem into a folder of its own;
    // gives the copy's path.
    std::string copy(const std::string& name) const {
        const std::string to = work_ + files::stem(name) + "/";
        files::create_folder(to);
        const std::string stem = files::stem(name);
        for (const std::string& f : files::list_files(tables_ + stem + ".*"))
            if (files::stem(f) == stem) files::copy(tables_ + f, to + f);
        return to + name;
    }

private:
    test_files::TempDir temp_;
    std::string tables_, work_, previous_;
};

}  // namespace tavolix_test
