// Index on a character key of 200,000 records and 10,000 random seeks through
// the table engine, each timed beside std::sort of the same keys in the same
// run (the index and the sort in turn, best of five); prints the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "platform/table/table.h"

namespace {

using Clock = std::chrono::steady_clock;

// Measures index building and seeking against a plain sort of the same keys. main fills a table
// and a parallel vector with identical names, times sort and index in turn, then times one pass of
// seeks and verifies the index before the files are removed.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    constexpr size_t kRecords = 200000;
    constexpr size_t kSeeks = 10000;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "tavolix_index_bench";
    // Clears what an interrupted earlier run may have left, as the folder name is fixed.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "names.dbf").string();

    table::Session& session = table::Session::default_session();
    session.settings().safety = false;
    session.create(path, "NAMES", {{"NAME", 'C', 20}}, 1);
    table::Table* t = session.table();
    // The fixed seed gives the same keys and the same seeks in each run, which keeps results
    // comparable.
    std::mt19937 rng(42);
    std::vector<std::string> keys;
    keys.reserve(kRecords);
    rt::Object record;
    record.add_property("NAME", rt::Value(""));
    for (size_t i = 0; i < kRecords; ++i) {
        std::string name = "NAME" + std::to_string(rng() % 1000000);
        record.set_property("NAME", rt::Value(name));
        t->insert_from(record);
        // Padded to the field's width of 20, so the vector holds the keys as the table stores
        // them.
        name.resize(20, ' ');
        keys.push_back(name);
    }

    table::IndexRequest request;
    request.expression = "NAME";
    request.tag = "NAME";
    const std::vector<double> best = bench::best_in_turn({
        {nullptr,
         [&] {
             // Sorting a copy gives every round the same unsorted input; the copying is part of
             // the measured time.
             std::vector<std::string> sorted = keys;
             std::sort(sorted.begin(), sorted.end());
         }},
        {nullptr, [&] { t->index_on(request); }},
    });
    const double sort_time = best[0], index_time = best[1];

    std::vector<std::string> sought;
    // Drawn from keys that were inserted, so each seek has to succeed and a miss points to a
    // broken index.
    for (size_t i = 0; i < kSeeks; ++i) sought.push_back(keys[rng() % kRecords]);
    auto start = Clock::now();
    size_t found = 0;
    for (const std::string& k : sought) found += t->seek(rt::Value(k)) && t->found();
    // All 10,000 seeks together, run once and not as a best of five.
    const double seek_time = seconds_since(start);
    const bool sound = t->verify_indexes().empty();
    session.close_all_tables();
    fs::remove_all(folder);

    std::printf("records %zu, seeks found %zu of %zu, verify %s\n", kRecords, found, kSeeks,
                sound ? "passed" : "FAILED");
    std::printf("best of five, the index beside the sort in turn\n");
    std::printf("std::sort of the keys   %.4f s\n", sort_time);
    std::printf("index on (tag in CDX)   %.4f s  ratio %.2f (goal 2)\n", index_time,
                index_time / sort_time);
    std::printf("%zu seeks            %.4f s  ratio %.4f\n", kSeeks, seek_time,
                seek_time / sort_time);
    // The exit status reflects correctness only; a ratio above its goal does not fail the run.
    return found == kSeeks && sound ? 0 : 1;
}
