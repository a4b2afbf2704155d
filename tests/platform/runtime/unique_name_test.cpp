// Unique names: format, no repeats, rising order, threads, tied to the time.
#include "platform/runtime/unique_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

// Draws many names from rt::unique_name, in one thread and in several, and checks their form,
// order and uniqueness. A name is an underscore and nine digits of base 36, which seconds_of turns
// back into a time so that the last test can hold it against the system clock.
bool well_formed(const std::string& name) {
    if (name.size() != 10 || name[0] != '_') return false;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Seconds since 2000-01-01 UTC that a name stands for.
double seconds_of(const std::string& name) {
    uint64_t value = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        // A to Z stand for 10 to 35. Nine digits stay below 36^9, about 1.0e14, so 64 bits cannot
        // overflow.
        value = value * 36 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return static_cast<double>(value) / 10'000.0;
}

TEST(UniqueName, WellFormedAndRisingOverManyCalls) {
    std::string previous = rt::unique_name();
    std::unordered_set<std::string> seen{previous};
    for (int i = 1; i < 100'000; ++i) {
        const std::string name = rt::unique_name();
        ASSERT_TRUE(well_formed(name)) << name;
        // Comparing as text gives the order of the numbers because the length is fixed and ASCII
        // puts digits before capitals.
        ASSERT_GT(name, previous);
        seen.insert(name);
        previous = name;
    }
    EXPECT_EQ(seen.size(), 100'000u);
}

TEST(UniqueName, NoRepeatsAcrossThreads) {
    constexpr int threads = 4, per_thread = 25'000;
    std::vector<std::vector<std::string>> names(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // Each thread appends only to its own list, and the outer vector has its full size
        // beforehand, so no lock is needed.
        workers.emplace_back([&names, t] {
            for (int i = 0; i < per_thread; ++i) names[t].push_back(rt::unique_name());
        });
    }
    for (auto& w : workers) w.join();
    std::unordered_set<std::string> seen;
    for (const auto& list : names) seen.insert(list.begin(), list.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * per_thread));
}

TEST(UniqueName, FollowsTheSystemClock) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double now_seconds = std::chrono::duration<double>(now).count() - 946'684'800.0;
    const double name_seconds = seconds_of(rt::unique_name());
    EXPECT_GE(name_seconds, now_seconds - 1.0);
    // The tests above draw 200,000 rising names, at least 20 seconds' worth at 10,000 steps a
    // second, well within the 120.
    EXPECT_LE(name_seconds, now_seconds + 120.0);  // earlier bursts may run ahead of the clock
}

}  // namespace
