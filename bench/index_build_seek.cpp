// Index on a character key of 200,000 records and 10,000 random seeks, each
// timed beside std::sort of the same keys in the same run; prints the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/table/cdx_writer.h"
#include "platform/table/index_file.h"
#include "platform/table/index_key.h"
#include "platform/table/index_order.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    constexpr size_t kRecords = 200000;
    constexpr size_t kSeeks = 10000;
    constexpr uint16_t kKeyLength = 20;
    std::mt19937 rng(42);
    std::vector<table::IndexEntry> entries;
    entries.reserve(kRecords);
    for (size_t i = 0; i < kRecords; ++i)
        entries.push_back(
            {table::index_key::character("NAME" + std::to_string(rng() % 1000000), kKeyLength),
             uint32_t(i + 1)});

    auto start = Clock::now();
    std::vector<std::string> plain;
    plain.reserve(kRecords);
    for (const auto& e : entries) plain.push_back(e.key);
    std::sort(plain.begin(), plain.end());
    double sort_time = seconds_since(start);

    // Index on: sort into an order, write the CDX, read it back.
    start = Clock::now();
    table::IndexOrder order(entries, false, false);
    table::TagContents tag;
    tag.name = "NAME";
    tag.header.key_length = kKeyLength;
    tag.header.key_expression = "NAME";
    tag.max_recno = kRecords;
    tag.entries = order.ascending();
    std::string bytes = std::get<std::string>(table::build_cdx({tag}));
    table::IndexFile file = std::get<table::IndexFile>(table::IndexFile::parse_cdx(bytes));
    auto back = std::get<std::vector<table::IndexEntry>>(file.entries(file.tags()[0], ' '));
    double index_time = seconds_since(start);

    table::IndexOrder read_back(std::move(back), false, false);
    std::vector<std::string> sought;
    for (size_t i = 0; i < kSeeks; ++i) sought.push_back(entries[rng() % kRecords].key);
    start = Clock::now();
    size_t found = 0;
    for (const std::string& k : sought) found += read_back.seek(k, true, false, ' ').found;
    double seek_time = seconds_since(start);

    std::printf("records %zu, file %zu bytes, seeks found %zu of %zu\n", kRecords, bytes.size(),
                found, kSeeks);
    std::printf("std::sort of the keys      %.4f s\n", sort_time);
    std::printf("index on (sort+write+read) %.4f s  ratio %.2f\n", index_time,
                index_time / sort_time);
    std::printf("%zu seeks                %.4f s  ratio %.4f\n", kSeeks, seek_time,
                seek_time / sort_time);
    return found == kSeeks ? 0 : 1;
}
