// Test helpers for several processes on one shared table: the table with
// its tags, an old non-compact IDX beside it, and the other processes that
// open them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>

#include "platform/table/session.h"
#include "platform/table/table.h"
#include "tests/platform/table/classic_idx.h"
#include "tests/support/fixture_files.h"
#include "tests/support/table_process.h"

namespace shared_table {

constexpr uint32_t kFirstRecords = 50;

// A table with a plain tag, a unique one and one with a FOR filter.
inline std::string make_table(const test_files::TempDir& dir) {
    table::Session s;
    s.make_current();
    const std::string path = dir.path("shared.dbf");
    EXPECT_GT(s.create(path, "", {{"NAME", 'C', 10}, {"SERIAL", 'C', 12}}), 0);
    table::Table* t = s.table();
    for (uint32_t n = 1; n <= kFirstRecords; ++n) {
        EXPECT_TRUE(t->append_blank());
        EXPECT_TRUE(t->replace("NAME", rt::Value("n" + std::to_string(n * 37 % 101))));
        EXPECT_TRUE(t->replace("SERIAL", rt::Value("s" + std::to_string(n))));
    }
    for (auto [tag, expression, unique, filter] : {std::tuple{"NAME", "NAME", false, ""},
                                                   {"SERIAL", "SERIAL", true, ""},
                                                   {"OPEN", "NAME", false, "!DELETED()"}}) {
        table::IndexRequest r;
        r.expression = expression;
        r.tag = tag;
        r.unique = unique;
        r.for_expression = filter;
        EXPECT_TRUE(t->index_on(r));
    }
    s.close();
    table::Session::default_session().make_current();
    return path;
}

// An old non-compact IDX on NAME beside the table (its tag NAMES); its path.
inline std::string add_old_idx(const test_files::TempDir& dir, const std::string& table) {
    const std::string path = dir.path("names.idx");
    test_files::write_bytes(path,
                            index_test::classic_idx_on(test_files::read_bytes(table), "NAME"));
    return path;
}

// Another process with the table open shared, and the IDX when given.
inline std::unique_ptr<test_process::TableProcess> open_other(const std::string& path,
                                                              const std::string& idx = "") {
    auto other = std::make_unique<test_process::TableProcess>();
    EXPECT_EQ(other->ask("open shared " + path), "ok");
    if (!idx.empty()) {
        EXPECT_EQ(other->ask("index " + idx), "ok");
    }
    return other;
}

// Tells it to write to the table for the given time as writer number writer;
// it answers with the number of its appends.
inline void start_writing(test_process::TableProcess& other, int writer,
                          std::chrono::milliseconds time) {
    other.send("write " + std::to_string(writer) + " " + std::to_string(time.count()));
}

}  // namespace shared_table
