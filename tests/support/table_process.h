// The tests' other process (tests/support/table_process.cpp), so that the
// engine's real file and record locks stand against a second process.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/child_process.h"

namespace test_process {

class TableProcess {
public:
    TableProcess() : child_({TAVOLIX_TABLE_PROCESS}) {
        EXPECT_TRUE(child_.started()) << "cannot start " << TAVOLIX_TABLE_PROCESS;
    }
    // The process's answer to one command; "no answer" when none came in time.
    std::string ask(const std::string& command) { return send(command) ? answer() : "no answer"; }
    // A command whose answer the test takes later, doing its own work meanwhile.
    bool send(const std::string& command) { return child_.send(command); }
    std::string answer() { return child_.line().value_or("no answer"); }
    // Ends its input, so that it closes its table and ends; its exit status.
    std::optional<int> finish() { return child_.finish(); }

private:
    ChildProcess child_;
};

// Another process that opens a table, locks one record of it when
// lock_record is not 0, and holds both until this object goes.
class HoldingProcess {
public:
    HoldingProcess(const std::string& path, bool exclusive, uint32_t lock_record = 0) {
        EXPECT_EQ(other_.ask((exclusive ? "open exclusive " : "open shared ") + path), "ok")
            << "the other process could not open " << path;
        if (lock_record) {
            EXPECT_EQ(other_.ask("lock " + std::to_string(lock_record)), "ok")
                << "the other process could not lock record " << lock_record;
        }
    }
    ~HoldingProcess() { EXPECT_EQ(other_.finish(), 0); }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

private:
    TableProcess other_;
};

}  // namespace test_process
