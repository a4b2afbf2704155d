// Copies of the shared test tables with their memo and index files in a
// temporary folder, the box recorder, and a work-area session that is emptied
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/table/session.h"
#include "tests/tavolix/repair_test_support.h"

namespace tavolix_test {

inline std::string fixture_bytes(const std::string& name) {
    return files::read_all(std::string(TAVOLIX_FIXTURES) + "/" + name).value_or("<missing>");
}

class TableCopyTest : public RepairTest {
protected:
    void TearDown() override {
        table::Session::current().close_all_tables();
        RepairTest::TearDown();
    }

    // Copies the table and the files of the same stem that exist (.fpt,
    // .cdx); gives the copy's path.
    std::string copy_table(const std::string& dbf) {
        const std::string stem = files::stem(dbf);
        for (const char* ext : {".dbf", ".fpt", ".cdx"})
            if (files::exists(std::string(TAVOLIX_FIXTURES) + "/" + stem + ext))
                put(stem + ext, fixture_bytes(stem + ext));
        return temp.path(dbf);
    }

    // The template memo file the build writes, placed in the folder that
    // stands in for the program's.
    void use_template_here() {
        put("repair.fpt",
            files::read_all(std::string(TAVOLIX_BINARY_DIR) + "/repair.fpt").value_or(""));
        program_.emplace(temp.path());
    }

    table::Session& session() { return table::Session::current(); }

private:
    std::optional<ProgramFolder> program_;
};

}  // namespace tavolix_test
