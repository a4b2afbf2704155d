// A fresh folder under the system's temporary folder for one test, removed with
// everything in it at the end. Also closes leftover handles and removes the
// write-fault hook, so no test leaks into the next.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace files_test {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("tavolix_files_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of `name` inside the folder ("" gives the folder with its separator).
    std::string path(std::string_view name = "") const {
        return root_.string() + "/" + std::string(name);
    }

private:
    std::filesystem::path root_;
};

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override {
        files::set_write_fault_hook(nullptr);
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

    TempFolder temp;
};

}  // namespace files_test
