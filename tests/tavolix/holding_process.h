// A child process that opens a table through the engine and keeps it open
// until the test lets it go, so that the engine's real file locks stand
// against this process.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/table/table_file.h"

namespace tavolix_test {

class HoldingProcess {
public:
    HoldingProcess(const std::string& path, bool exclusive) {
        int to_child[2], to_parent[2];
        if (::pipe(to_child) != 0 || ::pipe(to_parent) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(to_child[1]);
            ::close(to_parent[0]);
            auto opened = table::Table::open(path, table::OpenOptions{exclusive, 3, false});
            const char held = std::holds_alternative<std::unique_ptr<table::Table>>(opened);
            (void)!::write(to_parent[1], &held, 1);
            char go;
            (void)!::read(to_child[0], &go, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(to_child[0]);
        ::close(to_parent[1]);
        release_ = to_child[1];
        char held = 0;
        EXPECT_EQ(::read(to_parent[0], &held, 1), 1);
        EXPECT_TRUE(held) << "the child could not open " << path;
        ::close(to_parent[0]);
    }
    ~HoldingProcess() {
        if (child_ <= 0) return;
        ::close(release_);
        ::waitpid(child_, nullptr, 0);
    }
    HoldingProcess(const HoldingProcess&) = delete;
    HoldingProcess& operator=(const HoldingProcess&) = delete;

private:
    pid_t child_ = -1;
    int release_ = -1;
};

}  // namespace tavolix_test
