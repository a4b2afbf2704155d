// Splitting a fuzz input into a table's files and writing them out.
#include "tests/fuzz/targets/table_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzz {

namespace {

// Converts between a table's four files on disk and the single byte string a fuzzer works on.
// read_table and join_files lead from disk to string, split_input and write_table back again. An
// empty part stands for a file that is not there, in both directions: a file that cannot be opened
// reads as empty here.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put_file(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    // Removing the file keeps one left by an earlier table from being taken for part of this one.
    if (bytes.empty()) {
        std::filesystem::remove(path, ec);
        return;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class WorkFolder {
public:
    WorkFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavolix_fuzz_XXXXXX").string();
        // mkdtemp fills in the X's in place; if it fails, path_ stays empty and the destructor
        // removes nothing.
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~WorkFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// Parts come in the order dbf, fpt, cdx, idx. Missing ones stay empty, and anything after a fourth
// separator is dropped.
TableFiles split_input(std::string_view input) {
    TableFiles files;
    std::string* parts[] = {&files.dbf, &files.fpt, &files.cdx, &files.idx};
    for (std::string* part : parts) {
        const size_t end = input.find(kFileSeparator);
        *part = std::string(input.substr(0, end));
        // Without a separator the part took all the rest; npos must not reach the sum below.
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + kFileSeparator.size());
    }
    return files;
}

std::string join_files(const TableFiles& files) {
    std::string input = files.dbf;
    for (const std::string* part : {&files.fpt, &files.cdx, &files.idx}) {
        input += kFileSeparator;
        input += *part;
    }
    return input;
}

TableFiles read_table(const std::string& dbf_path) {
    std::filesystem::path p(dbf_path);
    // Changes p itself, each call replacing the extension the last one set.
    auto beside = [&](const char* extension) { return read_file(p.replace_extension(extension)); };
    TableFiles files;
    files.dbf = read_file(dbf_path);
    files.fpt = beside(".fpt");
    files.cdx = beside(".cdx");
    files.idx = beside(".idx");
    return files;
}

std::string write_table(const TableFiles& files, const std::string& folder) {
    const std::filesystem::path f(folder);
    put_file(f / "t.dbf", files.dbf);
    put_file(f / "t.fpt", files.fpt);
    put_file(f / "t.cdx", files.cdx);
    put_file(f / "t.idx", files.idx);
    return (f / "t.dbf").string();
}

const std::string& work_folder() {
    // Created on the first call and kept until the process exits.
    static const WorkFolder folder;
    return folder.path();
}

}  // namespace fuzz
