// Writes seed inputs for the fuzz targets: each table given (its table file,
// with the memo and index files of the same stem beside it) becomes one input
// file in the output folder, named after the table and its folder.
// Usage: fuzz_pack <output folder> <table file>...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/fuzz/targets/table_files.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_pack <output folder> <table file>...\n");
        return 2;
    }
    const std::filesystem::path out(argv[1]);
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path table(argv[i]);
        const std::string name =
            table.parent_path().filename().string() + "_" + table.stem().string();
        std::ofstream(out / name, std::ios::binary | std::ios::trunc)
            << fuzz::join_files(fuzz::read_table(table.string()));
    }
    return 0;
}
