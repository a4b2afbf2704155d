// Every input that once broke a reader or a repair, replayed through each
// fuzz target: each case's files go in joined and split again as a fuzz
// input, and
// the target must come back without a crash or a stray exception. A cap on
// the size of the files this process writes turns a runaway repair into a
// failed test instead of a full disk.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/fuzz/targets/targets.h"

namespace {

constexpr rlim_t kFileSizeCap = 256 * 1024 * 1024;

struct Replay {
    std::string name;
    void (*target)(const fuzz::TableFiles&);
    std::string folder;
};

void PrintTo(const Replay& r, std::ostream* out) {
    *out << r.name;
}

std::vector<Replay> replays() {
    const std::pair<const char*, void (*)(const fuzz::TableFiles&)> targets[] = {
        {"table_read", fuzz::table_read},
        {"index_format", fuzz::index_format},
        {"repair_chain", fuzz::repair_chain}};
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TAVOLIX_SOURCE_DIR) / "tests/fuzz/regressions"))
        if (entry.is_directory()) folders.push_back(entry.path().string());
    std::sort(folders.begin(), folders.end());
    std::vector<Replay> all;
    for (const std::string& folder : folders) {
        std::string name = std::filesystem::path(folder).filename().string();
        std::replace(name.begin(), name.end(), '-', '_');
        for (const auto& [target_name, target] : targets)
            all.push_back({name + "_" + target_name, target, folder});
    }
    return all;
}

class Regressions : public ::testing::TestWithParam<Replay> {
protected:
    static void SetUpTestSuite() {
        const rlimit cap{kFileSizeCap, kFileSizeCap};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cap), 0);
    }
};

TEST_P(Regressions, ComeBackWithoutAFault) {
    const fuzz::TableFiles files = fuzz::read_table(GetParam().folder + "/t.dbf");
    ASSERT_FALSE(files.dbf.empty()) << GetParam().folder;
    GetParam().target(fuzz::split_input(fuzz::join_files(files)));
}

INSTANTIATE_TEST_SUITE_P(Inputs, Regressions, ::testing::ValuesIn(replays()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
