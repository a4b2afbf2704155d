// Test helpers: the shared fixtures read in place, and a temporary folder
// that receives copies before anything writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace test_files {

inline std::string fixture(const std::string& name) {
    return std::string(TAVOLIX_FIXTURES) + "/" + name;
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "tavolix_test_XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // The path of name inside the folder ("" gives the folder with its separator).
    std::string path(std::string_view name = "") const { return path_ + "/" + std::string(name); }
    // Copies a fixture and the files that belong to it (same stem) here.
    std::string copy_fixture(const std::string& dbf) const {
        std::string stem = dbf.substr(0, dbf.rfind('.'));
        for (const char* ext : {".dbf", ".fpt", ".cdx"}) {
            std::filesystem::path from = fixture(stem + ext);
            if (std::filesystem::exists(from)) {
                std::filesystem::copy_file(from, path(stem + ext));
                std::filesystem::permissions(path(stem + ext), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add);
            }
        }
        return path(dbf);
    }

private:
    std::string path_;
};

}  // namespace test_files
