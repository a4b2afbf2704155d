// Unique names from the system clock and one shared counter.
#include "platform/runtime/unique_name.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace rt {

namespace {

// Turns the clock into a tick count, raises it past the last one handed out in a shared atomic,
// and spells the result in base 36. The atomic is the only state that calls share. The remainder
// by 36^9 keeps the value within nine digits.
constexpr uint64_t name_space = 101'559'956'668'416ULL;  // 36^9
constexpr int64_t ticks_per_second = 10'000;
constexpr int64_t epoch_seconds = 946'684'800;  // 2000-01-01 00:00:00 UTC

uint64_t current_tick() {
    const auto since_1970 = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const int64_t ticks = since_1970.count() / 100 - epoch_seconds * ticks_per_second;
    // A clock set before 2000 gives a negative count; without the clamp the cast would turn it
    // into a huge tick.
    return static_cast<uint64_t>(std::max<int64_t>(ticks, 0));
}

std::atomic<uint64_t> last_tick{0};

}  // namespace

std::string unique_name() {
    const uint64_t now = current_tick();
    uint64_t previous = last_tick.load(std::memory_order_relaxed);
    uint64_t next = 0;
    // A failed exchange reloads previous with what is stored now, so next is worked out afresh.
    // With 500 stored and a current tick of 480 the call takes 501.
    do {
        next = std::max(previous + 1, now);
    } while (!last_tick.compare_exchange_weak(previous, next, std::memory_order_relaxed));

    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string name(10, '0');
    name[0] = '_';
    uint64_t value = next % name_space;
    for (int i = 9; i >= 1; --i) {
        name[i] = digits[value % 36];
        value /= 36;
    }
    return name;
}

}  // namespace rt
