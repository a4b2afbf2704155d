// The system's local time and the test clock that can stand in for it.
#include "platform/runtime/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace rt {

namespace {

std::mutex clock_mutex;
std::optional<ClockReading> test_clock;  // guarded by clock_mutex

// Seconds and milliseconds are both taken from one count, so they cannot come from different sides
// of a second boundary.
ClockReading system_reading() {
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // A leap second reads as the last second of its minute.
    const auto at = DateTime::from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                         local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
    // If from_parts gives no value, the reading falls back to a default DateTime.
    return ClockReading{at.value_or(DateTime{}), static_cast<int>(ms % 1000)};
}

// Adds the offset and carries whole seconds into the date-time, keeping the millisecond within
// 0..999. For a reading at .200 moved by -500 the total is -300: division gives 0 and remainder
// -300, so below is 1, one second is taken off and the millisecond becomes 700.
ClockReading shifted(ClockReading r, int64_t milliseconds) {
    const int64_t total = r.millisecond + milliseconds;
    const int64_t below = total % 1000 < 0 ? 1 : 0;  // floor division for earlier times
    return ClockReading{r.at.add_seconds(total / 1000 - below),
                        static_cast<int>(total % 1000 + below * 1000)};
}

}  // namespace

ClockReading read_clock() {
    {
        std::lock_guard lock(clock_mutex);
        // The reading is copied out while the lock is held, so another thread cannot change or
        // clear it halfway.
        if (test_clock) return *test_clock;
    }
    return system_reading();
}

Date today() {
    return read_clock().at.date();
}

DateTime now() {
    return read_clock().at;
}

double seconds() {
    // One reading serves both parts of the sum; two could straddle a second.
    const ClockReading r = read_clock();
    return r.at.seconds_of_day() + r.millisecond / 1000.0;
}

void set_test_clock(DateTime at, int millisecond) {
    std::lock_guard lock(clock_mutex);
    // Going through shifted lets a millisecond outside 0..999 carry: 1500 sets the clock one
    // second later at .500.
    test_clock = shifted(ClockReading{at, 0}, millisecond);
}

void advance_test_clock(int64_t milliseconds) {
    std::lock_guard lock(clock_mutex);
    if (test_clock) test_clock = shifted(*test_clock, milliseconds);
}

void clear_test_clock() {
    std::lock_guard lock(clock_mutex);
    test_clock.reset();
}

}  // namespace rt
