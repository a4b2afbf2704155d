// The clock: today, now and the seconds since midnight, all read from one
// source. That source is the system's local time, or the test clock while one
// is set; the test clock stands still until a test advances it.
#pragma once

#include <cstdint>

#include "platform/runtime/date.h"

namespace rt {

// One reading: the local date-time to the second and the milliseconds past it.
struct ClockReading {
    DateTime at;
    int millisecond = 0;  // 0..999
};

ClockReading read_clock();
Date today();
DateTime now();
double seconds();  // since midnight, with milliseconds: 9:36:07.125 is 34567.125

void set_test_clock(DateTime at, int millisecond = 0);
// Moves a set test clock on (or back), over midnight too; without one it does nothing.
void advance_test_clock(int64_t milliseconds);
void clear_test_clock();

}  // namespace rt
