// The base of the files tests: a fresh temporary folder for each test; closes
// leftover handles and removes the fault hook, so no test leaks into the next.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/fault_seam.h"
#include "platform/files/files.h"
#include "tests/support/fixture_files.h"

namespace files_test {

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override {
        files::set_fault_hook(nullptr);
        files::fclose_all();
    }

    // Writes a file directly, without the module under test.
    void put(std::string_view name, std::string_view bytes) {
        std::filesystem::create_directories(std::filesystem::path(temp.path(name)).parent_path());
        FILE* f = std::fopen(temp.path(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // Reads a file directly; "<missing>" when it cannot be opened.
    std::string get(std::string_view name) {
        FILE* f = std::fopen(temp.path(name).c_str(), "rb");
        if (!f) return "<missing>";
        std::string bytes;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
        std::fclose(f);
        return bytes;
    }

    bool on_disk(std::string_view name) { return std::filesystem::exists(temp.path(name)); }

    test_files::TempDir temp;
};

}  // namespace files_test
